#pragma once
// Textures for uploads of RDRAM images, handed out per frame and reused frame
// after frame. Sizes go in steps of 32 so images of nearly equal size share
// textures; ids only grow and the pool frees nothing until it is destroyed.
#include <cstdint>
#include <map>
#include <memory>

#include "renderer/rhi/render_interface.h"

namespace VE64 {

class RenderWorker;
struct FbChangesDrawDescriptorSet;
struct FbChangesOutputDescriptorSet;

struct PooledTexture {
    uint64_t id = 0;
    uint32_t depth = 0;  // holds a depth image
    uint32_t width = 0;  // multiples of 32
    uint32_t height = 0;
    std::unique_ptr<rhi::RenderTexture> texture;      // the converted image
    std::unique_ptr<rhi::RenderTexture> maskTexture;  // R8_UINT companion of the same size
    // The image twice and the mask, for reading (drawing the changed pixels) and
    // for writing (decoding an upload).
    std::unique_ptr<FbChangesDrawDescriptorSet> readSet;
    std::unique_ptr<FbChangesOutputDescriptorSet> writeSet;
    bool inUse = false;

    PooledTexture();
    ~PooledTexture();
    PooledTexture(PooledTexture&&) noexcept;
    PooledTexture& operator=(PooledTexture&&) noexcept;
};

class TexturePool {
public:
    // A free texture of the kind and rounded size, or a new one; null only when
    // the device cannot make it.
    PooledTexture* use(RenderWorker* worker, bool depth, uint32_t width, uint32_t height, bool highPrecision);
    PooledTexture* find(uint64_t id);
    void release(uint64_t id);
    void markAllUnused();
    size_t size() const { return textures_.size(); }

    // Sizes are rounded up to multiples of 32; 0 counts as 1.
    static uint32_t roundSize(uint32_t size);

private:
    uint64_t nextId_ = 1;
    std::map<uint64_t, PooledTexture> textures_;
};

}  // namespace VE64
