#pragma once
// The record of every texture the texture cache holds: an upload of TMEM bytes
// (kept as a one-dimensional R8_UINT copy and, when decoded, an RGBA image) or an
// image loaded from a file.
#include <cstdint>
#include <memory>
#include <vector>

#include "renderer/base/rdp_types.h"
#include "renderer/rhi/render_interface.h"

namespace VE64 {

// The RDP tile descriptor an upload is made with, copied whole.
using LoadTile = TileDescriptor;

struct Texture {
    uint64_t creationFrame = 0;                   // the frame given with the upload (0 for images)
    std::unique_ptr<rhi::RenderTexture> texture;  // decoded RGBA or the loaded image; empty when not decoded
    std::unique_ptr<rhi::RenderTexture> tmem;     // one texel per uploaded byte; empty for images
    rhi::RenderFormat format = rhi::RenderFormat::UNKNOWN;
    uint32_t width = 0;   // texels; whole blocks for block-compressed images
    uint32_t height = 0;
    uint32_t tlut = 0;    // the TLUT bits of the other modes (0, 0x8000 RGBA16, 0xC000 IA16)
    LoadTile loadTile;
    uint32_t mipmaps = 0;      // mip levels of an image; 0 for uploads
    uint64_t memorySize = 0;   // staging bytes of an image; 0 for uploads
    std::vector<uint8_t> bytes;
    bool decodeTMEM = false;
};

// One queued upload: the hash the draw processing names it by and the TMEM bytes.
struct TextureUpload {
    uint64_t hash = 0;
    uint64_t creationFrame = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t tlut = 0;
    LoadTile loadTile;
    std::vector<uint8_t> bytes;
    bool decodeTMEM = false;
};

}  // namespace VE64
