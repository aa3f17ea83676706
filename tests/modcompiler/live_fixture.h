#pragma once
// Live-generated code for tests: MIPS snippets assembled by the cross assembler,
// placed in a hand-built compiler context, translated by the live generator with
// the runtime's functions, and the same context's C-generated build beside it.

#include "modcompiler/live_generator.h"
#include "modcompiler/translate.h"
#include "os/message_queue.h"
#include "runtime/cop1_cs.h"
#include "runtime/fatal_exits.h"
#include "runtime/overlays.h"
#include "runtime/status_register.h"

#include "tests/modcompiler/translation_fixture.h"
#include "tests/support/mips_toolchain.h"
#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace cvtest {

inline bool mips_assembler_present() {
    return find_tool("mips-linux-gnu-as") && find_tool("mips-linux-gnu-objcopy");
}

// The words of `body` (MIPS assembly, numeric register names, no macros).
inline std::optional<std::vector<uint32_t>> assemble(const std::string& body, std::string& error) {
    TempDir dir;
    write_file(dir / "s.s", ".set noreorder\n.set noat\n.set nomacro\n.text\n" + body + "\n");
    RunOptions as;
    as.args = {"-march=vr4300", "-mabi=n32", "-EB", (dir / "s.s").string(), "-o", (dir / "s.o").string()};
    RunResult r = run_program(*find_tool("mips-linux-gnu-as"), as);
    if (r.exit_status != 0) {
        error = r.err;
        return std::nullopt;
    }
    RunOptions copy;
    copy.args = {"-O", "binary", "-j", ".text", (dir / "s.o").string(), (dir / "s.bin").string()};
    r = run_program(*find_tool("mips-linux-gnu-objcopy"), copy);
    if (r.exit_status != 0) {
        error = r.err;
        return std::nullopt;
    }
    const std::string bytes = read_file(dir / "s.bin");
    std::vector<uint32_t> words;
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4)
        words.push_back((uint32_t(uint8_t(bytes[i])) << 24) | (uint32_t(uint8_t(bytes[i + 1])) << 16) |
                        (uint32_t(uint8_t(bytes[i + 2])) << 8) | uint32_t(uint8_t(bytes[i + 3])));
    return words;
}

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

// Translates every function of `context` live; false when a function or the output failed.
inline bool generate_live(const N64Vuderu::Context& context, const N64Vuderu::LiveGeneratorInputs& inputs,
                          N64Vuderu::LiveGeneratorOutput& output) {
    N64Vuderu::LiveGenerator generator(context.functions.size(), inputs);
    std::vector<std::vector<uint32_t>> static_funcs(context.sections.size());
    bool ok = true;
    for (size_t i = 0; i < context.functions.size() && ok; ++i) {
        std::ostringstream discarded;
        ok = N64Vuderu::vuderuile_function_live(generator, context, i, discarded, static_funcs, true);
    }
    output = generator.finish();
    return ok && output.good;
}

}  // namespace cvtest
