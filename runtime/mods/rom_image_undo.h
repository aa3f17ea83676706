#pragma once
// What a ROM patch changed in the ROM image, kept small: the image's size before
// the patch and the runs of bytes that differ, as they were. Unloading the mods
// writes them back, so the image is again the one the load began with without a
// second copy of the whole image living as long as the mods stay loaded.

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace vuderu::mods {

struct RomImageUndo {
    size_t size = 0;  // of the image before the change
    std::vector<std::pair<size_t, std::vector<uint8_t>>> runs;  // offset, bytes before
};

// What turns `after` back into `before`. Runs closer than a few bytes are joined.
RomImageUndo record_rom_change(std::span<const uint8_t> before, std::span<const uint8_t> after);
// Makes `image` (the `after` of the recording) the `before` again.
void undo_rom_change(const RomImageUndo& undo, std::vector<uint8_t>& image);

}  // namespace vuderu::mods
