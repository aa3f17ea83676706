#pragma once
// The dump that PI reads come from: the stored copy of the running game, in
// big-endian order.

#include <cstdint>
#include <span>
#include <vector>

namespace vuderu {

// Takes over `bytes` as the ROM image (replacing any earlier one).
void set_rom_image(std::vector<uint8_t>&& bytes);
std::span<const uint8_t> rom_image();
// Takes over `bytes` as the ROM image and hands back the one it replaces (whose
// bytes stay where they were).
std::vector<uint8_t> exchange_rom_image(std::vector<uint8_t>&& bytes);

}  // namespace vuderu
