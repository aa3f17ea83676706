#pragma once
// The render targets of the display-list side, in their least form: the
// multisampling they are made with, the colour setting of the shader library and
// the release of every target. Targets themselves, keyed by address, width, pixel
// size and depth, come with the frame pipeline.
#include <cstdint>

#include "renderer/rhi/render_types.h"

namespace VE64 {

class RenderTarget {
public:
    explicit RenderTarget(const rhi::RenderMultisampling& multisampling) : multisampling_(multisampling) {}
    const rhi::RenderMultisampling& multisampling() const { return multisampling_; }

private:
    rhi::RenderMultisampling multisampling_;
};

class RenderTargetManager {
public:
    void setMultisampling(const rhi::RenderMultisampling& multisampling) { multisampling_ = multisampling; }
    const rhi::RenderMultisampling& multisampling() const { return multisampling_; }
    uint32_t sampleCount() const { return multisampling_.sampleCount; }
    void setColorFormat(int32_t colorFormat) { colorFormat_ = colorFormat; }
    int32_t colorFormat() const { return colorFormat_; }
    // Counts the releases: the targets are rebuilt at their next use.
    void releaseAll() { ++releaseCount_; }
    uint32_t releaseCount() const { return releaseCount_; }

private:
    rhi::RenderMultisampling multisampling_;
    int32_t colorFormat_ = 0;
    uint32_t releaseCount_ = 0;
};

// Textures of former targets, kept for reuse and swept each frame.
class TexturePool {};

}  // namespace VE64
