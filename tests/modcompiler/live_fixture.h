#pragma once
// Live-generated code for tests: MIPS snippets assembled by the cross assembler,
// placed in a hand-built compiler context, translated by the live generator with
// the runtime's functions, and the same context's C-generated build beside it.

#include "tests/modcompiler/live_generation.h"
#include "tests/modcompiler/translation_fixture.h"
#include "tests/support/mips_toolchain.h"
#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"

#include <optional>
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

}  // namespace cvtest
