#pragma once
// The mod symbol file ("mod_syms.bin", magic "N64RSYMS", version 1) beside the
// mod's image ("mod_binary.bin"): where each section lies in the image and in
// the address space, its functions and relocations, the mod's imports,
// dependency events, replacements, exports, callbacks, provided events and hooks.
// All integers are little-endian u32; every record is 4-byte aligned.
//
// A failure of the reader that the file's records show prints one line on
// standard output; the context is left reset (never half-filled).

#include "modcompiler/decode/context.h"

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace N64Vuderu {

enum class ModSymbolsResult : uint32_t {
    Good = 0,
    NotASymbolFile = 1,
    UnknownSymbolFileVersion = 2,
    CorruptSymbolFile = 3,
    FunctionOutOfBounds = 4,
};

// The runtime's map from the ROM address of each game code section to its index.
using SectionsByVrom = std::unordered_map<uint32_t, uint16_t>;

// Reads the symbol file and copies each function's words from the image into the
// context, which is overwritten. `why`, when given, receives why a file is
// refused, as one line (the printed line, its names as they stand), so that the
// player is told it too; empty on success.
ModSymbolsResult parse_mod_symbols(std::span<const uint8_t> symbol_file, std::span<const uint8_t> image,
                                   const SectionsByVrom& sections_by_vrom, Context& context,
                                   std::string* why = nullptr);

// Where one function's bytes lie in the image, as the body reader found them
// (64-bit, so that no sum wraps).
struct FunctionExtent {
    uint64_t image_offset = 0;
    uint32_t size = 0;
};

// The version-1 body, read from offset 12. Functions are left without words: their
// extents go to `extents`, in function order, for the caller to check against the
// image before anything is allocated. `why` receives why a file is refused.
bool parse_mod_symbols_v1(std::span<const uint8_t> symbol_file, const SectionsByVrom& sections_by_vrom,
                          Context& context, std::vector<FunctionExtent>& extents, std::string& why);

// The whole file for a context; empty on an internal error (printed).
std::vector<uint8_t> write_mod_symbols(const Context& context);

}  // namespace N64Vuderu
