/*
 * Keeps the single set of counters that the generator's emitting code increments, and clears it on
 * request.
 */
#include "modcompiler/live/live_generator_counters.h"

namespace N64Vuderu {

LiveGeneratorCounters& live_generator_counters() {
    // Built on the first call, once even if threads race to it.
    static LiveGeneratorCounters counters;
    return counters;
}

void reset_live_generator_counters() {
    LiveGeneratorCounters& c = live_generator_counters();
    // Each store is atomic alone, not the group; a new counter needs its own line here.
    c.functions.store(0);
    c.labels.store(0);
    c.trampolines.store(0);
    c.byte_loops.store(0);
    c.byte_loop_ends.store(0);
    c.counted_loops.store(0);
    c.counted_host_layouts.store(0);
    c.counted_host_registers.store(0);
    c.counted_known_counters.store(0);
    c.indexed_loads.store(0);
    c.direct_accesses.store(0);
    c.carry_flags.store(0);
}

}  // namespace N64Vuderu
