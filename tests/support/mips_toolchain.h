#pragma once
// The MIPS cross toolchain (Debian's gcc-mips-linux-gnu and binutils-mips-linux-gnu,
// installed by tools/setup.sh) as the tests use it: finding a tool, disassembling
// words with objdump, compiling C into a relocatable object.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cvtest {

// The path of a tool such as "mips-linux-gnu-objdump" found through PATH, or nothing.
std::optional<std::filesystem::path> find_tool(const std::string& name);

// The flags a mod's C code is compiled with (the mod authors' flags).
const std::vector<std::string>& mod_cflags();

// Disassembles big-endian words placed at `base` with
// `mips-linux-gnu-objdump -D -b binary -m mips:4300 -EB -M no-aliases`; one text per
// word ("mnemonic\toperands"). Empty on any failure (the reason goes to `error`).
std::vector<std::string> objdump_words(const std::vector<uint32_t>& words, uint32_t base, std::string& error);

// Compiles a C source into an object file with mod_cflags() plus `extra_flags`.
// False (with the compiler's output in `error`) when it fails.
bool compile_mips_c(const std::filesystem::path& source, const std::filesystem::path& object,
                    const std::vector<std::string>& extra_flags, std::string& error);

// Links a mod object with the mod linker script (modcompiler/pack/mod.ld) and
// --emit-relocs; `defsyms` holds the linker options, one per line.
bool link_mod(const std::filesystem::path& object, const std::string& defsyms, const std::filesystem::path& elf,
              std::string& error);

// The big-endian words at [address, address + 4 * count) of an ELF's section, as
// `mips-linux-gnu-objdump -s -j SECTION` shows them. Empty on failure.
std::vector<uint32_t> objdump_section_words(const std::filesystem::path& elf, const std::string& section,
                                            uint32_t address, size_t count, std::string& error);

}  // namespace cvtest
