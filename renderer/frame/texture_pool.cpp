/*
 * Hands out image textures, each paired with a mask and ready-made descriptor sets, and creates
 * one only when no idle entry fits. `use` marks an entry busy; `release` and `markAllUnused`
 * merely clear that mark, so the GPU objects stay for the next caller. Entries sit in a map and
 * are not erased here, so pointers to them stay valid while the pool grows.
 */
#include "renderer/frame/texture_pool.h"

#include "common/log.h"
#include "renderer/base/render_worker.h"
#include "renderer/frame/render_target.h"
#include "renderer/shaders/descriptor_sets.h"

namespace VE64 {

// These members are defined here because the header only forward-declares the descriptor set
// types, and unique_ptr needs the complete type to destroy them.
PooledTexture::PooledTexture() = default;
PooledTexture::~PooledTexture() = default;  // the sets go before the textures they bind
PooledTexture::PooledTexture(PooledTexture&&) noexcept = default;
PooledTexture& PooledTexture::operator=(PooledTexture&&) noexcept = default;

uint32_t TexturePool::roundSize(uint32_t size) {
    if (size == 0) size = 1;
    // Subtracting 1 first keeps exact multiples as they are: 32 stays 32, while 33 becomes 64.
    return ((size - 1) & ~31u) + 32;
}

PooledTexture* TexturePool::use(RenderWorker* worker, bool depth, uint32_t width, uint32_t height,
                                bool highPrecision) {
    width = roundSize(width);
    height = roundSize(height);
    // Sizes are compared after rounding, and the map's order makes the fitting idle entry with the
    // lowest id win.
    for (auto& [id, pooled] : textures_) {
        if (!pooled.inUse && pooled.depth == uint32_t(depth) && pooled.width == width && pooled.height == height) {
            pooled.inUse = true;
            return &pooled;
        }
    }

    rhi::RenderTextureDesc desc = rhi::RenderTextureDesc::Texture2D(width, height, 1, depth ? rhi::RenderFormat::R32_FLOAT : RenderTarget::colorBufferFormat(highPrecision));
    desc.flags = rhi::RenderTextureFlag::STORAGE | rhi::RenderTextureFlag::UNORDERED_ACCESS;
    auto texture = worker->device->createTexture(desc);
    desc.format = rhi::RenderFormat::R8_UINT;
    auto mask = texture ? worker->device->createTexture(desc) : nullptr;
    // Checked before the map is touched, so a failure leaves no half-built entry behind.
    if (!texture || !mask) {
        static cvlog::Limiter limiter(4);
        if (limiter.allow()) cvlog::log(cvlog::Renderer, "Texture pool: a %ux%u texture could not be created", width, height);
        return nullptr;
    }

    const uint64_t id = nextId_++;
    PooledTexture& pooled = textures_[id];
    pooled.id = id;
    pooled.depth = depth;
    pooled.width = width;
    pooled.height = height;
    pooled.texture = std::move(texture);
    pooled.maskTexture = std::move(mask);
    pooled.readSet = std::make_unique<FbChangesDrawDescriptorSet>(worker->device);
    pooled.writeSet = std::make_unique<FbChangesOutputDescriptorSet>(worker->device);
    const auto read = rhi::RenderTextureLayout::SHADER_READ, write = rhi::RenderTextureLayout::GENERAL;
    rhi::RenderDescriptorSet* readSet = pooled.readSet->get();
    // One image serves both the colour and the depth slot, so the same set fits either kind of
    // draw.
    readSet->setTexture(pooled.readSet->gColor, pooled.texture.get(), read);
    readSet->setTexture(pooled.readSet->gDepth, pooled.texture.get(), read);
    readSet->setTexture(pooled.readSet->gBoolean, pooled.maskTexture.get(), read);
    rhi::RenderDescriptorSet* writeSet = pooled.writeSet->get();
    writeSet->setTexture(pooled.writeSet->gOutputChangeColor, pooled.texture.get(), write);
    writeSet->setTexture(pooled.writeSet->gOutputChangeDepth, pooled.texture.get(), write);
    writeSet->setTexture(pooled.writeSet->gOutputChangeBoolean, pooled.maskTexture.get(), write);
    pooled.inUse = true;
    return &pooled;
}

PooledTexture* TexturePool::find(uint64_t id) {
    auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : &it->second;
}

void TexturePool::release(uint64_t id) {
    // An unknown id is ignored.
    if (PooledTexture* pooled = find(id)) pooled->inUse = false;
}

void TexturePool::markAllUnused() {
    for (auto& [id, pooled] : textures_) pooled.inUse = false;
}

}  // namespace VE64
