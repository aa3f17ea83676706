#pragma once
// What the display-list side asks the render side to do to framebuffers around a
// pair's draws: patch CPU changes in (upload), copy a framebuffer region into a
// tile copy, or reinterpret a tile copy as another pixel size and format.
#include <cstdint>

#include "renderer/frame/framebuffer_region.h"

namespace VE64 {

struct FramebufferOperation {
    static constexpr uint32_t kUpload = 1;
    static constexpr uint32_t kCopy = 2;
    static constexpr uint32_t kReinterpret = 3;

    uint32_t type = 0;
    uint32_t address = 0;    // upload, copy
    uint64_t textureId = 0;  // upload: the pooled texture that received it
    uint64_t tileCopyId = 0; // copy
    FramebufferRegion region{};  // copy
    // Reinterpretation.
    uint64_t srcId = 0;
    uint8_t srcSiz = 0, srcFormat = 0;
    uint64_t dstId = 0;
    uint8_t dstSiz = 0, dstFormat = 0, ulScaleS = 0, ulScaleT = 0;
    uint32_t texelShift[2] = {};
    uint32_t texelMask[2] = {};
    uint64_t tlutHash = 0;  // 0: no palette
    uint32_t tlutIndex = 0;

    bool operator==(const FramebufferOperation&) const = default;
};

}  // namespace VE64
