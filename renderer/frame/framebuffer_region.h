#pragma once
// The part of a framebuffer that a TMEM load reads, in the framebuffer's pixels.
#include <cstdint>

#include "renderer/frame/framebuffer.h"

namespace VE64 {

struct FramebufferRegion {
    uint32_t address = 0;  // addressStart of the source framebuffer
    uint8_t siz = 0;
    uint8_t format = 0;  // 5: depth
    uint32_t left = 0;
    uint32_t top = 0;
    uint32_t right = 0;   // exclusive
    uint32_t bottom = 0;  // exclusive
    uint32_t lineWidth = 0;  // texels per TMEM line
    uint32_t counterIndex = 0;

    bool valid() const { return left < right && top < bottom; }
    bool isValid() const { return valid(); }
    bool operator==(const FramebufferRegion&) const = default;
};

// The 32-byte key a tile copy of the region is cached by (its fields but the counter).
uint64_t regionKeyHash(const FramebufferRegion& region);

// Index (0..3) of the greatest of the framebuffer's draw counters, the first on ties.
uint32_t counterIndex(const Framebuffer& fb);

// The region of `fb` that a load of RDRAM bytes [loadStart, loadEnd) covers, the
// load being `width` texels wide and `height` rows high (0: taken from the
// bytes). A load starting before the framebuffer is moved on by whole rows.
// False when the load misses the framebuffer, starts inside a pixel, spans rows
// without starting at column 0, or the framebuffer's rows hold no whole byte.
// A 4-bit framebuffer holds two pixels per byte.
bool computeRegion(const Framebuffer& fb, uint32_t loadStart, uint32_t loadEnd, uint32_t width, uint32_t height,
                   FramebufferRegion& region);

}  // namespace VE64
