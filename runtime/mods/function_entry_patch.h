#pragma once
// Patching the entry of a host function so that every call of it continues in
// another function: 12 bytes (mov rax, imm64; jmp rax) written over the entry.
// The unit that is saved and written back is the 16 bytes from the entry.
//
// Other host threads (audio, the window loop, the save writer) may run code on
// the same page while an entry is written, so the page is made readable,
// writable and executable for the write alone and read-execute after it; every
// protection change is checked, and nothing is written into a page whose
// protection could not be changed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/mods/generic_function.h"
#include "runtime/vuderu_context.h"

namespace vuderu::mods {

inline constexpr size_t kEntryPatchSize = 12;
using SavedEntry = std::array<uint8_t, 16>;

// The protection call (mprotect's form); tests put one that fails here. Null
// puts mprotect back.
using ProtectFunction = int (*)(void* page, size_t length, int protection);
void set_entry_protect_function(ProtectFunction protect);

// The 16 bytes at the entry.
SavedEntry read_function_entry(vuderu_func* entry);

// Writes the jump to `target` at `entry`. An empty target throws
// std::bad_variant_access before anything changes. False, with the reason in
// `error`, when a protection change failed (then nothing was written, or, when
// only the final change failed, the page stays writable and executable).
bool patch_function_entry(vuderu_func* entry, const GenericFunction& target, std::string& error);
// Writes the 16 saved bytes back, with the same protection steps.
bool unpatch_function_entry(vuderu_func* entry, const SavedEntry& saved, std::string& error);

// Which registered host functions may be patched: a host function that serves
// two addresses of the game's sections would take the jump to all of them, and one whose next
// registered host function starts fewer than 12 bytes after its entry would have
// that function's first bytes overwritten. Built from the section tables (the
// game's and the patch sections) as they stand.
class PatchableEntries {
public:
    PatchableEntries();
    // Empty when `entry` may be patched, else why not.
    std::string refusal(vuderu_func* entry) const;

private:
    std::unordered_map<vuderu_func*, std::vector<uint32_t>> addresses_;  // distinct game addresses
    std::vector<uintptr_t> starts_;                                            // sorted, distinct
};

}  // namespace vuderu::mods
