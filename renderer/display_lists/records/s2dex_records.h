#pragma once
// The two records the S2DEX background and object-texture commands read from
// RDRAM, decoded from their bytes as they lie in the word-swapped RDRAM (a 16-bit
// field at its N64 offset XOR 2, a byte at XOR 3, a 32-bit field as a host word).
#include <cstdint>
#include <cstring>

namespace VE64 {

inline constexpr uint32_t kBackgroundBytes = 40;
inline constexpr uint32_t kObjectTextureBytes = 24;

struct Background {
    uint16_t imageX = 0;   // 10.5
    uint16_t imageW = 0;   // 10.2
    int16_t frameX = 0;    // 10.2
    uint16_t frameW = 0;   // 10.2
    uint16_t imageY = 0;   // 10.5
    uint16_t imageH = 0;   // 10.2
    int16_t frameY = 0;    // 10.2
    uint16_t frameH = 0;   // 10.2
    uint32_t imagePtr = 0; // segmented
    uint16_t imageLoad = 0;
    uint8_t imageFmt = 0;
    uint8_t imageSiz = 0;
    uint16_t imagePal = 0;
    uint16_t imageFlip = 0;  // bit 0: mirrored horizontally
    uint16_t scaleW = 0;     // 5.10 (one-cycle form); tmemW in the copy form
    uint16_t scaleH = 0;     // 5.10 (one-cycle form); tmemH in the copy form
    int32_t imageYorig = 0;  // 20.5 (one-cycle form)
    uint16_t tmemH() const { return scaleH; }
};

struct ObjectTexture {
    uint32_t type = 0;  // low 6 bits: 0x33 block, 0x34 tile, 0x30 palette
    uint32_t image = 0; // segmented
    uint16_t tmem = 0;
    uint16_t tsize = 0;
    uint16_t tline = 0;
    uint16_t sid = 0;
    uint32_t flag = 0;
    uint32_t mask = 0;
};

namespace s2dexrecord {
inline uint16_t u16(const uint8_t* p, uint32_t offset) {
    uint16_t v;
    std::memcpy(&v, p + (offset ^ 2), 2);
    return v;
}
inline uint32_t u32(const uint8_t* p, uint32_t offset) {
    uint32_t v;
    std::memcpy(&v, p + offset, 4);
    return v;
}
}  // namespace s2dexrecord

inline Background readBackground(const uint8_t* p) {
    using namespace s2dexrecord;
    Background b;
    b.imageX = u16(p, 0);
    b.imageW = u16(p, 2);
    b.frameX = static_cast<int16_t>(u16(p, 4));
    b.frameW = u16(p, 6);
    b.imageY = u16(p, 8);
    b.imageH = u16(p, 10);
    b.frameY = static_cast<int16_t>(u16(p, 12));
    b.frameH = u16(p, 14);
    b.imagePtr = u32(p, 16);
    b.imageLoad = u16(p, 20);
    b.imageFmt = p[22 ^ 3];
    b.imageSiz = p[23 ^ 3];
    b.imagePal = u16(p, 24);
    b.imageFlip = u16(p, 26);
    b.scaleW = u16(p, 28);
    b.scaleH = u16(p, 30);
    b.imageYorig = static_cast<int32_t>(u32(p, 32));
    return b;
}

inline ObjectTexture readObjectTexture(const uint8_t* p) {
    using namespace s2dexrecord;
    ObjectTexture t;
    t.type = u32(p, 0);
    t.image = u32(p, 4);
    t.tmem = u16(p, 8);
    t.tsize = u16(p, 10);
    t.tline = u16(p, 12);
    t.sid = u16(p, 14);
    t.flag = u32(p, 16);
    t.mask = u32(p, 20);
    return t;
}

}  // namespace VE64
