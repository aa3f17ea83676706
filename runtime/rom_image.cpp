#include "runtime/rom_image.h"

#include <utility>

namespace vuderu {
namespace {
std::vector<uint8_t> g_rom;
}  // namespace

void set_rom_image(std::vector<uint8_t>&& bytes) { g_rom = std::move(bytes); }
std::span<const uint8_t> rom_image() { return g_rom; }
std::vector<uint8_t> exchange_rom_image(std::vector<uint8_t>&& bytes) { return std::exchange(g_rom, std::move(bytes)); }

}  // namespace vuderu
