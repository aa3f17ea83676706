/*
 * Keeps the ROM image in the current RuntimeSystem; do not use a span from rom_image() after
 * set_rom_image() replaces the bytes.
 */
#include "runtime/rom_image.h"

#include <utility>

#include "runtime/runtime_system.h"

namespace vuderu {

void set_rom_image(std::vector<uint8_t>&& bytes) { runtime_system().rom = std::move(bytes); }
std::span<const uint8_t> rom_image() { return runtime_system().rom; }
std::vector<uint8_t> exchange_rom_image(std::vector<uint8_t>&& bytes) { return std::exchange(runtime_system().rom, std::move(bytes)); }

}  // namespace vuderu
