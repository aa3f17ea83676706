#pragma once
// Turns a linked mod (a big-endian MIPS ELF that mips-linux-gnu-ld linked with
// --emit-relocs and mod.ld: .text, .rodata and .data in one output section
// ".text", .bss after it) and its description into a compiler context, the image
// ("mod_binary.bin") and the symbol file ("mod_syms.bin").
//
// Functions are the object's FUNC symbols. Relocations whose symbol is an import,
// an event or a called game routine (the description's names, defined at link
// time with linker_defsyms) become import, event and game-section relocations;
// every other one is local.

#include "modcompiler/decode/context.h"
#include "modcompiler/pack/mod_description.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace N64Vuderu::pack {

struct PackedMod {
    Context context;
    std::vector<uint8_t> image;    // mod_binary.bin
    std::vector<uint8_t> symbols;  // mod_syms.bin
};

// False, with the reason in `error`, when the object or the description cannot
// make a mod.
bool pack_mod(std::span<const uint8_t> elf_bytes, const ModDescription& description, PackedMod& out,
              std::string& error);

}  // namespace N64Vuderu::pack
