#pragma once
// The texel formats every GPU user of the render hardware interface speaks, and
// their mapping to the native format codes of each graphics API.
#include <cstdint>

namespace rhi {

enum class RenderFormat : uint32_t {
    UNKNOWN = 0,
    R32G32B32A32_TYPELESS,
    R32G32B32A32_FLOAT,
    R32G32B32A32_UINT,
    R32G32B32A32_SINT,
    R32G32B32_TYPELESS,
    R32G32B32_FLOAT,
    R32G32B32_UINT,
    R32G32B32_SINT,
    R16G16B16A16_TYPELESS,
    R16G16B16A16_FLOAT,
    R16G16B16A16_UNORM,
    R16G16B16A16_UINT,
    R16G16B16A16_SNORM,
    R16G16B16A16_SINT,
    R32G32_TYPELESS,
    R32G32_FLOAT,
    R32G32_UINT,
    R32G32_SINT,
    R8G8B8A8_TYPELESS,
    R8G8B8A8_UNORM,
    R8G8B8A8_UINT,
    R8G8B8A8_SNORM,
    R8G8B8A8_SINT,
    B8G8R8A8_UNORM,
    R16G16_TYPELESS,
    R16G16_FLOAT,
    R16G16_UNORM,
    R16G16_UINT,
    R16G16_SNORM,
    R16G16_SINT,
    R32_TYPELESS,
    D32_FLOAT,
    D32_FLOAT_S8_UINT,
    R32_FLOAT,
    R32_UINT,
    R32_SINT,
    R8G8_TYPELESS,
    R8G8_UNORM,
    R8G8_UINT,
    R8G8_SNORM,
    R8G8_SINT,
    R16_TYPELESS,
    R16_FLOAT,
    D16_UNORM,
    R16_UNORM,
    R16_UINT,
    R16_SNORM,
    R16_SINT,
    R8_TYPELESS,
    R8_UNORM,
    R8_UINT,
    R8_SNORM,
    R8_SINT,
    BC1_TYPELESS,
    BC1_UNORM,
    BC1_UNORM_SRGB,
    BC2_TYPELESS,
    BC2_UNORM,
    BC2_UNORM_SRGB,
    BC3_TYPELESS,
    BC3_UNORM,
    BC3_UNORM_SRGB,
    BC4_TYPELESS,
    BC4_UNORM,
    BC4_SNORM,
    BC5_TYPELESS,
    BC5_UNORM,
    BC5_SNORM,
    BC6H_TYPELESS,
    BC6H_UF16,
    BC6H_SF16,
    BC7_TYPELESS,
    BC7_UNORM,
    BC7_UNORM_SRGB,
};

// Number of formats in the enumeration (UNKNOWN included).
constexpr uint32_t RenderFormatCount = 75;

// DXGI_FORMAT code of a format; values past the table give 0xFFFFFFFF.
uint32_t toDXGI(RenderFormat format);

// VkFormat code of a format; UNKNOWN and values past the table give 0 (undefined).
// Typeless formats give the float or unorm format of the same layout.
uint32_t toVkFormatCode(RenderFormat format);

// Bytes per texel, or per 4x4 block for the block-compressed formats; 1 for
// UNKNOWN and values past the table.
uint32_t RenderFormatSize(RenderFormat format);

// BC1 to BC7: sizes count blocks of 4x4 texels, rounded up.
bool RenderFormatIsBlockCompressed(RenderFormat format);

// D32_FLOAT, D32_FLOAT_S8_UINT and D16_UNORM.
bool RenderFormatIsDepth(RenderFormat format);

}  // namespace rhi
