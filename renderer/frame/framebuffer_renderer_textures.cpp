// The framebuffer renderer's tile textures: the texture cache's textures of the
// workload's draw-call tiles, given texture indices for the frame.
#include <algorithm>

#include "common/log.h"
#include "renderer/frame/framebuffer_renderer.h"
#include "renderer/frame/workload.h"
#include "renderer/shaders/descriptor_sets.h"
#include "renderer/shaders/shader_library.h"
#include "renderer/textures/texture_cache.h"

namespace VE64 {

namespace {

constexpr uint32_t kFreeCoordinate = 2u, kRawTMEM = 8u, kMipmaps = 16u, kHalfTexel = 32u;

GPUTile placeholderTile() {
    GPUTile t{};
    t.ulScale[0] = t.ulScale[1] = 1.0f;
    t.tcScale[0] = t.tcScale[1] = 1.0f;
    t.texelMask[0] = t.texelMask[1] = 0xFFFFFFFFu;
    t.textureDimensions[0] = t.textureDimensions[1] = t.textureDimensions[2] = 1.0f;
    return t;
}

}  // namespace

void FramebufferRenderer::updateDrawCallTextures(const Workload& workload, TextureCache* cache, uint64_t frame) {
    const DrawData& data = workload.drawData;
    gpuTiles_.assign(data.callTiles.size(), placeholderTile());
    if (frameTextures_.empty()) frameTextures_.assign(1, nullptr);
    if (cache == nullptr) return;
    const bool limited = shaderLibrary_ != nullptr && shaderLibrary_->textureArrayForm == TextureArrayForm::Limited;
    const uint32_t capacity = limited ? TextureArrayDescriptorSet::kLimitedCapacity
                                      : TextureArrayDescriptorSet::kBoundlessCapacity;
    static cvlog::Limiter overflowLimiter(1, 1000);
    for (size_t i = 0; i < data.callTiles.size(); ++i) {
        const DrawCallTile& tile = data.callTiles[i];
        // Framebuffer tiles are sampled through their tile copies, not the cache.
        if (!tile.valid || tile.fromFramebuffer) continue;
        TextureUse use;
        if (!cache->useTexture(tile.textureReference, frame, use)) continue;
        const Texture* texture = cache->getTexture(use.slot);
        if (texture == nullptr) continue;
        if (use.slot >= frameTextureIndices_.size()) frameTextureIndices_.resize(use.slot + 1, 0u);
        uint32_t& index = frameTextureIndices_[use.slot];
        if (index == 0) {
            if (frameTextures_.size() >= capacity) {
                if (overflowLimiter.allow()) {
                    cvlog::log(cvlog::Renderer, "frame uses more than %u textures: the rest sample a placeholder",
                               capacity - 1);
                }
                continue;
            }
            index = uint32_t(frameTextures_.size());
            frameTextures_.push_back(texture);
        }
        GPUTile& g = gpuTiles_[i];
        g.tcScale[0] = g.ulScale[0] = use.scale[0];
        g.tcScale[1] = g.ulScale[1] = use.scale[1];
        g.texelShift[0] = g.texelShift[1] = 0;
        g.texelMask[0] = g.texelMask[1] = 0xFFFFFFFFu;
        g.textureIndex = index;
        for (int c = 0; c < 3; ++c) g.textureDimensions[c] = use.dimensions[c];
        uint32_t flags = g.flags & ~(1u | kFreeCoordinate | 4u | kRawTMEM | kMipmaps | kHalfTexel);
        if (use.hasReplacement) flags |= kFreeCoordinate;
        else if (tile.rawTMEM) flags |= kRawTMEM;
        if (use.hasMipmaps) flags |= kMipmaps;
        if (use.halfShift) flags |= kHalfTexel;
        g.flags = flags;
    }
}

}  // namespace VE64
