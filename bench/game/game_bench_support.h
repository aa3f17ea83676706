#pragma once
// What the game benchmarks share: an RDRAM, a context, the boot routines mapped,
// and a cartridge served by a host `rom_read`.
#include <cstdint>
#include <vector>

#include "runtime/vuderu_context.h"

namespace gamebench {

struct GameMachine {
    GameMachine();
    std::vector<uint8_t> rdram;
    vuderu_context ctx{};
    uint32_t run(uint32_t vram, std::initializer_list<uint32_t> args);
};

// The dump `rom_read` copies from, and the bytes it has copied so far.
std::vector<uint8_t>& bench_rom();
uint64_t& bench_rom_bytes_read();

// The double's conversion to u64 (f12 to v0:v1): truncation, values outside the
// range 0x7FFFFFFFFFFFFFFF (the values the benchmarks meet are in range).
void d_to_ull(uint8_t* rdram, vuderu_context* ctx);

}  // namespace gamebench
