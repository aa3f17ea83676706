#pragma once
// Recorded copies between the first level and layer of a texture and a buffer of
// tightly packed rows, as the renderer tests fill textures and read them back.
#include <cstdint>

#include "renderer/rhi/render_interface.h"

namespace rhitest {

// Copies `buffer`'s rows into the texture, which must be in COPY_DEST.
inline void copyBufferToTexture(rhi::RenderCommandList& list, const rhi::RenderBuffer* buffer,
                                const rhi::RenderTexture* texture, rhi::RenderFormat format, uint32_t width,
                                uint32_t height) {
    rhi::RenderTextureCopyLocation dst;
    dst.texture = texture;
    dst.type = rhi::RenderTextureCopyType::SUBRESOURCE;
    dst.subresource = {0, 0};
    rhi::RenderTextureCopyLocation src;
    src.buffer = buffer;
    src.type = rhi::RenderTextureCopyType::PLACED_FOOTPRINT;
    src.placedFootprint = {format, width, height, 1, width, 0};
    list.copyTextureRegion(dst, src);
}

// Moves the texture to COPY_SOURCE, copies it into `readback`'s rows and makes
// the copy visible to the host.
inline void copyTextureToReadback(rhi::RenderCommandList& list, rhi::RenderTexture* texture,
                                  rhi::RenderBuffer* readback, rhi::RenderFormat format, uint32_t width,
                                  uint32_t height) {
    rhi::RenderTextureBarrier toCopy{texture, rhi::RenderTextureLayout::COPY_SOURCE};
    list.barriers(rhi::RenderBarrierStage::COPY, nullptr, 0, &toCopy, 1);
    rhi::RenderTextureCopyLocation dst;
    dst.buffer = readback;
    dst.type = rhi::RenderTextureCopyType::PLACED_FOOTPRINT;
    dst.placedFootprint = {format, width, height, 1, width, 0};
    rhi::RenderTextureCopyLocation src;
    src.texture = texture;
    src.type = rhi::RenderTextureCopyType::SUBRESOURCE;
    src.subresource = {0, 0};
    list.copyTextureRegion(dst, src);
    rhi::RenderBufferBarrier hostRead{readback, rhi::RenderBufferAccess::READ};
    list.barriers(rhi::RenderBarrierStage::COPY, &hostRead, 1, nullptr, 0);
}

}  // namespace rhitest
