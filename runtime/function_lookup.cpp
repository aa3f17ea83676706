/*
 * Resolves an N64 address to its host function through the function map and ends the process when
 * there is none. Each successful lookup also goes into a ring kept per thread, where repeats of
 * the last address only raise its count. The miss hook runs on the thread that missed, so it can
 * copy out that thread's ring.
 */
#include <cstdio>

#include "common/log.h"
#include "common/log_file.h"
#include "runtime/fatal_exits.h"
#include "runtime/function_map.h"
#include "runtime/overlays.h"

namespace vuderu::overlays {
namespace {

// Zero-initialised, so a thread's first use needs no set-up.
struct RecentLookups {
    uint64_t count;
    RecentLookupEntry ring[kRecentLookupCount];
};
thread_local RecentLookups t_recent;

LookupMissHook g_miss_hook = nullptr;

[[noreturn, gnu::cold, gnu::noinline]] void lookup_miss(uint32_t vram) {
    cvlog::lift_log_bound();  // the report below is the process's last: the log takes it whole
    if (g_miss_hook != nullptr) g_miss_hook(vram);
    cvlog::verbatim(cvlog::Stream::Err, "Failed to find function at 0x%08X\n", vram);
    exit_process(1);
}

}  // namespace

void set_lookup_miss_hook(LookupMissHook hook) { g_miss_hook = hook; }

uint64_t copy_recent_lookups(RecentLookupEntry* out, uint64_t n) {
    const uint64_t total = t_recent.count;
    uint64_t k = n < total ? n : total;
    if (k > kRecentLookupCount) k = kRecentLookupCount;
    // Oldest first: with total 5, n 3 and a ring of at least 5, this copies slots 2, 3 and 4.
    for (uint64_t j = 0; j < k; ++j) out[j] = t_recent.ring[(total - k + j) % kRecentLookupCount];
    return k;
}

uint64_t recent_lookup_total() { return t_recent.count; }

}  // namespace vuderu::overlays

vuderu_func* get_function(int32_t vram) {
    using namespace vuderu::overlays;
    const uint32_t addr = static_cast<uint32_t>(vram);
    vuderu_func* func = function_map.find(addr);
    if (func == nullptr) [[unlikely]]
        lookup_miss(addr);
    RecentLookups& recent = t_recent;
    const uint64_t count = recent.count;
    // At count 0 the subtraction wraps, but the modulo keeps the index in range and the test below
    // ignores the entry.
    RecentLookupEntry& last = recent.ring[(count - 1) % kRecentLookupCount];
    if (count != 0 && last.vram == addr) {
        ++last.repeat_count;
    } else {
        recent.ring[count % kRecentLookupCount] = {addr, 1};
        recent.count = count + 1;
    }
    return func;
}
