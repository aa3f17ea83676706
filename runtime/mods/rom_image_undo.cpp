#include "runtime/mods/rom_image_undo.h"

#include <algorithm>

namespace vuderu::mods {
namespace {

// Equal bytes between two differing runs that are still kept in one run: a run
// costs more than this in bookkeeping.
constexpr size_t kJoinGap = 32;

}  // namespace

RomImageUndo record_rom_change(std::span<const uint8_t> before, std::span<const uint8_t> after) {
    RomImageUndo undo;
    undo.size = before.size();
    const size_t common = std::min(before.size(), after.size());
    size_t pos = 0;
    while (pos < common) {
        if (before[pos] == after[pos]) {
            ++pos;
            continue;
        }
        const size_t start = pos;
        size_t end = pos + 1;  // one past the last differing byte of the run
        for (size_t probe = end; probe < common && probe - end <= kJoinGap; ++probe) {
            if (before[probe] != after[probe]) end = probe + 1;
        }
        undo.runs.emplace_back(start, std::vector<uint8_t>(before.begin() + static_cast<std::ptrdiff_t>(start),
                                                           before.begin() + static_cast<std::ptrdiff_t>(end)));
        pos = end;
    }
    // The bytes a shorter image lost.
    if (before.size() > common) {
        undo.runs.emplace_back(common, std::vector<uint8_t>(before.begin() + static_cast<std::ptrdiff_t>(common),
                                                            before.end()));
    }
    return undo;
}

void undo_rom_change(const RomImageUndo& undo, std::vector<uint8_t>& image) {
    image.resize(undo.size);
    for (const auto& [offset, bytes] : undo.runs)
        std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(offset));
}

}  // namespace vuderu::mods
