#pragma once
// The functions mod code imports from the runtime by name to read its options,
// learn its version, paths and dependencies, and choose its own save file
// (declared and registered from the listing, runtime_exports.h).
// Arguments come in a0 to a2 of the caller's context; integers go back in v0
// (32-bit values sign-extended), doubles in f0, strings as blocks of the mod heap
// that the mod frees.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "runtime/mods/runtime_exports.h"
#include "runtime/vuderu_context.h"

namespace vuderu::mods {

// The longest string read from mod memory, zero byte excluded.
inline constexpr size_t kMaxModString = 4096;

// Reads the zero-terminated string at N64 address `address` (byte i at
// (address + i) XOR 3). False when it does not end inside the RDRAM window
// within kMaxModString bytes.
bool read_mod_string(uint8_t* rdram, uint64_t address, std::string& out);

// Copies `text` and a zero byte into a new mod-heap block (its size the length
// rounded down to 16, plus 16); the block's N64 address, or 0 when the heap has
// no room.
uint32_t copy_string_to_mod_heap(uint8_t* rdram, const std::string& text);

// A save name a mod may use: not empty, "." or "..", and without "/", "\" or a
// control character.
bool is_safe_save_name(const std::string& name);

// What a save name gets at its end, and the longest name that leaves room for
// it and for every file kept beside the save in `folder`'s file system.
inline constexpr const char* kSaveFileEnding = ".bin";
size_t longest_save_name(const std::filesystem::path& folder);

}  // namespace vuderu::mods
