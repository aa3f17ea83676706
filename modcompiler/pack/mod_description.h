#pragma once
// The small JSON file that tells the packer what a mod's object means to the
// mod loader:
//
//   {
//     "exports":   ["fn"],                                  mod functions other mods may import
//     "imports":   {"dep_mod_id": ["fn", ...]},             functions imported, by dependency
//     "events":    ["ev"],                                  events this mod provides (calling one triggers it)
//     "callbacks": [{"dependency": "dep", "event": "ev", "function": "fn"}],
//     "calls":     [{"name": "game_fn", "section_rom": "0x1000", "section_vram": "0x80001000",
//                    "vram": "0x80001234"}],                game routines the code calls
//     "replacements": [{"function": "fn", "section_rom": ..., "vram": ...}],
//     "hooks":     [{"function": "fn", "section_rom": ..., "vram": ..., "at_return": false}]
//   }
//
// Numbers are JSON numbers or hexadecimal strings. Every key is optional.

#include <cstdint>
#include <string>
#include <vector>

namespace N64Vuderu::pack {

struct DescribedImport {
    std::string dependency;
    std::string name;
};

struct DescribedCallback {
    std::string dependency;
    std::string event;
    std::string function;
};

struct DescribedCall {
    std::string name;
    uint32_t section_rom = 0;
    uint32_t section_vram = 0;
    uint32_t vram = 0;
};

struct DescribedPatch {  // a replacement or a hook
    std::string function;
    uint32_t section_rom = 0;
    uint32_t vram = 0;
    bool at_return = false;
};

struct ModDescription {
    std::vector<std::string> exports;
    std::vector<DescribedImport> imports;  // in file order
    std::vector<std::string> events;
    std::vector<DescribedCallback> callbacks;
    std::vector<DescribedCall> calls;
    std::vector<DescribedPatch> replacements;
    std::vector<DescribedPatch> hooks;
};

// False, with the reason in `error`, for text that is not such a description.
bool parse_mod_description(const std::string& text, ModDescription& out, std::string& error);

// The link-time addresses the imports and events stand at (the game routines stand
// at their own vram): the packer recognises them by their relocations' symbols,
// so the values only have to keep jal's 26-bit field in range.
constexpr uint32_t kImportPlaceholderBase = 0x81000000;
constexpr uint32_t kEventPlaceholderBase = 0x81800000;

// The linker's options that define those symbols, one per line ("--defsym=name=0x...").
std::string linker_defsyms(const ModDescription& description);

}  // namespace N64Vuderu::pack
