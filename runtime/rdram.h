#pragma once
// RDRAM as game code sees it. The host pointer `rdram` corresponds to N64 address
// 0x80000000; address A lies at rdram + (A - 0x80000000) computed in 32 bits.
// Each big-endian 32-bit word is stored as a host word, so 16-bit accesses use
// A XOR 2 and 8-bit accesses A XOR 3. 64-bit values are two words, high first.

#include <bit>
#include <cstdint>
#include <cstring>

namespace vuderu {

inline constexpr uint32_t kRdramVramBase = 0x80000000u;
inline constexpr uint32_t kRdramSize = 0x800000u;  // 8 MB

inline uint8_t* rdram_at(uint8_t* rdram, uint32_t addr) {
    return rdram + static_cast<uint32_t>(addr - kRdramVramBase);
}

inline uint32_t load_u32(uint8_t* rdram, uint32_t addr) {
    uint32_t v;
    std::memcpy(&v, rdram_at(rdram, addr), 4);
    return v;
}
inline uint16_t load_u16(uint8_t* rdram, uint32_t addr) {
    uint16_t v;
    std::memcpy(&v, rdram_at(rdram, addr ^ 2), 2);
    return v;
}
inline uint8_t load_u8(uint8_t* rdram, uint32_t addr) {
    return *rdram_at(rdram, addr ^ 3);
}
inline int32_t load_s32(uint8_t* rdram, uint32_t addr) { return static_cast<int32_t>(load_u32(rdram, addr)); }
inline int16_t load_s16(uint8_t* rdram, uint32_t addr) { return static_cast<int16_t>(load_u16(rdram, addr)); }
inline int8_t load_s8(uint8_t* rdram, uint32_t addr) { return static_cast<int8_t>(load_u8(rdram, addr)); }
inline uint64_t load_u64(uint8_t* rdram, uint32_t addr) {
    return (uint64_t{load_u32(rdram, addr)} << 32) | load_u32(rdram, addr + 4);
}
inline float load_f32(uint8_t* rdram, uint32_t addr) { return std::bit_cast<float>(load_u32(rdram, addr)); }

inline void store_u32(uint8_t* rdram, uint32_t addr, uint32_t v) {
    std::memcpy(rdram_at(rdram, addr), &v, 4);
}
inline void store_u16(uint8_t* rdram, uint32_t addr, uint16_t v) {
    std::memcpy(rdram_at(rdram, addr ^ 2), &v, 2);
}
inline void store_u8(uint8_t* rdram, uint32_t addr, uint8_t v) {
    *rdram_at(rdram, addr ^ 3) = v;
}
inline void store_u64(uint8_t* rdram, uint32_t addr, uint64_t v) {
    store_u32(rdram, addr, static_cast<uint32_t>(v >> 32));
    store_u32(rdram, addr + 4, static_cast<uint32_t>(v));
}
inline void store_f32(uint8_t* rdram, uint32_t addr, float v) { store_u32(rdram, addr, std::bit_cast<uint32_t>(v)); }

}  // namespace vuderu
