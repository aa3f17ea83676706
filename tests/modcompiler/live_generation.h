#pragma once
// Live generation with the runtime's functions, for the tests and the live
// generator's benchmark (no test framework here).

#include <cstddef>
#include <cstdint>
#include <limits>
#include <sstream>
#include <vector>

#include "modcompiler/live/live_generator.h"
#include "modcompiler/translate/translate.h"
#include "os/message_queue.h"
#include "runtime/cop1_cs.h"
#include "runtime/fatal_exits.h"
#include "runtime/overlays.h"
#include "runtime/status_register.h"

namespace cvtest {

// Generator inputs with the runtime's functions and the given section tables.
inline N64Vuderu::LiveGeneratorInputs runtime_inputs(const int32_t* local_sections) {
    N64Vuderu::LiveGeneratorInputs in;
    in.cop0_status_write = &cop0_status_write;
    in.cop0_status_read = &cop0_status_read;
    in.switch_error = &switch_error;
    in.do_break = &do_break;
    in.get_function = &get_function;
    in.pause_self = &n64os::pause_self;
    in.get_cop1_cs = &get_cop1_cs;
    in.set_cop1_cs = &set_cop1_cs;
    in.reference_section_addresses = section_addresses;
    in.local_section_addresses = local_sections;
    return in;
}

// Translates functions [0, count) of `context` live (all of them by default) and
// places the code; false when a function failed, or the output did when all
// functions were asked for.
inline bool generate_live(const N64Vuderu::Context& context, const N64Vuderu::LiveGeneratorInputs& inputs,
                          N64Vuderu::LiveGeneratorOutput& output,
                          size_t count = std::numeric_limits<size_t>::max()) {
    count = count < context.functions.size() ? count : context.functions.size();
    N64Vuderu::LiveGenerator generator(context.functions.size(), inputs);
    std::vector<std::vector<uint32_t>> static_funcs(context.sections.size());
    bool ok = true;
    std::ostringstream discarded;  // one for all functions, as the code handle's
    for (size_t i = 0; i < count && ok; ++i)
        ok = N64Vuderu::vuderuile_function_live(generator, context, i, discarded, static_funcs, true);
    output = generator.finish();
    return ok && (output.good || count < context.functions.size());
}

}  // namespace cvtest
