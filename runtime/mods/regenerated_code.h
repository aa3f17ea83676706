#pragma once
// What the registry keeps of hooked game routines compiled again with their hook
// calls: the code handle of each pass and the entry bytes it overwrote, so that
// every entry can be written back before the code it jumps to goes away.
//
// Writing the jump over a host function's entry belongs to the entry patcher; the
// regeneration reaches it through `EntryPatcher`, which the loader fills with the
// patcher's pair and tests with a recording fake.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/vuderu_context.h"

namespace vuderu::mods {

class ModCodeHandle;

// One hook slot whose game routine is to be compiled again.
struct HookedFunctionRecord {
    uint32_t section_rom = 0;
    uint32_t function_vram = 0;
    bool at_return = false;
    uint64_t slot = 0;
};

// Orders by section_rom, then function_vram (both unsigned); the other fields take no part.
void sort_hooked_function_records(std::vector<HookedFunctionRecord>& records);

// Game routines whose host function a patch section also holds, with the patch
// row and routine index (vuderu::overlays::map_patched_functions).
using BasePatchedFunctions = std::unordered_map<vuderu_func*, std::pair<uint16_t, uint64_t>>;

// The bytes at a host function's entry that a patch covers and a write-back restores.
using EntryBytes = std::array<uint8_t, 16>;

struct PatchedEntry {
    vuderu_func* entry = nullptr;
    EntryBytes saved{};
};

struct EntryPatcher {
    // Makes calls of `entry` continue at `target`; false, with `error` saying why,
    // when the entry could not be written (it is then unchanged).
    std::function<bool(vuderu_func* entry, vuderu_func* target, std::string& error)> patch;
    // Writes `saved` back over `entry`.
    std::function<void(vuderu_func* entry, const EntryBytes& saved)> unpatch;
};

// One pass's compiled routines and the entries pointing into them.
struct RegeneratedCode {
    RegeneratedCode();
    ~RegeneratedCode();
    RegeneratedCode(RegeneratedCode&&) noexcept;
    RegeneratedCode& operator=(RegeneratedCode&&) noexcept;

    std::unique_ptr<ModCodeHandle> handle;
    std::vector<PatchedEntry> entries;  // patched now, in patch order
    std::function<void(vuderu_func* entry, const EntryBytes& saved)> unpatch;

    // Writes every recorded entry back (last patched first) and forgets them; the handle stays.
    void write_back_entries();
    // Writes the entries back, then releases the handle.
    void release();
};

}  // namespace vuderu::mods
