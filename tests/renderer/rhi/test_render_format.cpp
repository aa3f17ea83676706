// The format table: every RenderFormat against the DXGI code, the VkFormat constant
// and its size, in one table.
#include <gtest/gtest.h>

#include <volk.h>

#include "renderer/rhi/render_format.h"

namespace rhitest {
namespace {

using rhi::RenderFormat;

// The expected values for one format. The size is in bytes per texel, or per 4x4 block for the BC
// formats: BC1 is 8, BC7 is 16.
struct FormatRow {
    RenderFormat format;
    uint32_t dxgi;
    VkFormat vk;
    uint32_t size;
};

// Rows follow the numeric value of RenderFormat, not the DXGI code, so the codes jump: 87 stands
// between 32 and 33, and 19 between 40 and 41. Vulkan has no typeless formats, so each TYPELESS
// row expects a concrete one: SFLOAT for 16-bit and 32-bit channels, UNORM for 8-bit channels and
// the BC families, except BC6H, which takes UFLOAT. A new format needs its row at the position of
// its enum value.
const FormatRow formatRows[] = {
    {RenderFormat::UNKNOWN, 0u, VK_FORMAT_UNDEFINED, 1u},
    {RenderFormat::R32G32B32A32_TYPELESS, 1u, VK_FORMAT_R32G32B32A32_SFLOAT, 16u},
    {RenderFormat::R32G32B32A32_FLOAT, 2u, VK_FORMAT_R32G32B32A32_SFLOAT, 16u},
    {RenderFormat::R32G32B32A32_UINT, 3u, VK_FORMAT_R32G32B32A32_UINT, 16u},
    {RenderFormat::R32G32B32A32_SINT, 4u, VK_FORMAT_R32G32B32A32_SINT, 16u},
    {RenderFormat::R32G32B32_TYPELESS, 5u, VK_FORMAT_R32G32B32_SFLOAT, 12u},
    {RenderFormat::R32G32B32_FLOAT, 6u, VK_FORMAT_R32G32B32_SFLOAT, 12u},
    {RenderFormat::R32G32B32_UINT, 7u, VK_FORMAT_R32G32B32_UINT, 12u},
    {RenderFormat::R32G32B32_SINT, 8u, VK_FORMAT_R32G32B32_SINT, 12u},
    {RenderFormat::R16G16B16A16_TYPELESS, 9u, VK_FORMAT_R16G16B16A16_SFLOAT, 8u},
    {RenderFormat::R16G16B16A16_FLOAT, 10u, VK_FORMAT_R16G16B16A16_SFLOAT, 8u},
    {RenderFormat::R16G16B16A16_UNORM, 11u, VK_FORMAT_R16G16B16A16_UNORM, 8u},
    {RenderFormat::R16G16B16A16_UINT, 12u, VK_FORMAT_R16G16B16A16_UINT, 8u},
    {RenderFormat::R16G16B16A16_SNORM, 13u, VK_FORMAT_R16G16B16A16_SNORM, 8u},
    {RenderFormat::R16G16B16A16_SINT, 14u, VK_FORMAT_R16G16B16A16_SINT, 8u},
    {RenderFormat::R32G32_TYPELESS, 15u, VK_FORMAT_R32G32_SFLOAT, 8u},
    {RenderFormat::R32G32_FLOAT, 16u, VK_FORMAT_R32G32_SFLOAT, 8u},
    {RenderFormat::R32G32_UINT, 17u, VK_FORMAT_R32G32_UINT, 8u},
    {RenderFormat::R32G32_SINT, 18u, VK_FORMAT_R32G32_SINT, 8u},
    {RenderFormat::R8G8B8A8_TYPELESS, 27u, VK_FORMAT_R8G8B8A8_UNORM, 4u},
    {RenderFormat::R8G8B8A8_UNORM, 28u, VK_FORMAT_R8G8B8A8_UNORM, 4u},
    {RenderFormat::R8G8B8A8_UINT, 30u, VK_FORMAT_R8G8B8A8_UINT, 4u},
    {RenderFormat::R8G8B8A8_SNORM, 31u, VK_FORMAT_R8G8B8A8_SNORM, 4u},
    {RenderFormat::R8G8B8A8_SINT, 32u, VK_FORMAT_R8G8B8A8_SINT, 4u},
    {RenderFormat::B8G8R8A8_UNORM, 87u, VK_FORMAT_B8G8R8A8_UNORM, 4u},
    {RenderFormat::R16G16_TYPELESS, 33u, VK_FORMAT_R16G16_SFLOAT, 4u},
    {RenderFormat::R16G16_FLOAT, 34u, VK_FORMAT_R16G16_SFLOAT, 4u},
    {RenderFormat::R16G16_UNORM, 35u, VK_FORMAT_R16G16_UNORM, 4u},
    {RenderFormat::R16G16_UINT, 36u, VK_FORMAT_R16G16_UINT, 4u},
    {RenderFormat::R16G16_SNORM, 37u, VK_FORMAT_R16G16_SNORM, 4u},
    {RenderFormat::R16G16_SINT, 38u, VK_FORMAT_R16G16_SINT, 4u},
    {RenderFormat::R32_TYPELESS, 39u, VK_FORMAT_R32_SFLOAT, 4u},
    {RenderFormat::D32_FLOAT, 40u, VK_FORMAT_D32_SFLOAT, 4u},
    {RenderFormat::D32_FLOAT_S8_UINT, 19u, VK_FORMAT_D32_SFLOAT_S8_UINT, 8u},
    {RenderFormat::R32_FLOAT, 41u, VK_FORMAT_R32_SFLOAT, 4u},
    {RenderFormat::R32_UINT, 42u, VK_FORMAT_R32_UINT, 4u},
    {RenderFormat::R32_SINT, 43u, VK_FORMAT_R32_SINT, 4u},
    {RenderFormat::R8G8_TYPELESS, 48u, VK_FORMAT_R8G8_UNORM, 2u},
    {RenderFormat::R8G8_UNORM, 49u, VK_FORMAT_R8G8_UNORM, 2u},
    {RenderFormat::R8G8_UINT, 50u, VK_FORMAT_R8G8_UINT, 2u},
    {RenderFormat::R8G8_SNORM, 51u, VK_FORMAT_R8G8_SNORM, 2u},
    {RenderFormat::R8G8_SINT, 52u, VK_FORMAT_R8G8_SINT, 2u},
    {RenderFormat::R16_TYPELESS, 53u, VK_FORMAT_R16_SFLOAT, 2u},
    {RenderFormat::R16_FLOAT, 54u, VK_FORMAT_R16_SFLOAT, 2u},
    {RenderFormat::D16_UNORM, 55u, VK_FORMAT_D16_UNORM, 2u},
    {RenderFormat::R16_UNORM, 56u, VK_FORMAT_R16_UNORM, 2u},
    {RenderFormat::R16_UINT, 57u, VK_FORMAT_R16_UINT, 2u},
    {RenderFormat::R16_SNORM, 58u, VK_FORMAT_R16_SNORM, 2u},
    {RenderFormat::R16_SINT, 59u, VK_FORMAT_R16_SINT, 2u},
    {RenderFormat::R8_TYPELESS, 60u, VK_FORMAT_R8_UNORM, 1u},
    {RenderFormat::R8_UNORM, 61u, VK_FORMAT_R8_UNORM, 1u},
    {RenderFormat::R8_UINT, 62u, VK_FORMAT_R8_UINT, 1u},
    {RenderFormat::R8_SNORM, 63u, VK_FORMAT_R8_SNORM, 1u},
    {RenderFormat::R8_SINT, 64u, VK_FORMAT_R8_SINT, 1u},
    {RenderFormat::BC1_TYPELESS, 70u, VK_FORMAT_BC1_RGBA_UNORM_BLOCK, 8u},
    {RenderFormat::BC1_UNORM, 71u, VK_FORMAT_BC1_RGBA_UNORM_BLOCK, 8u},
    {RenderFormat::BC1_UNORM_SRGB, 72u, VK_FORMAT_BC1_RGBA_SRGB_BLOCK, 8u},
    {RenderFormat::BC2_TYPELESS, 73u, VK_FORMAT_BC2_UNORM_BLOCK, 16u},
    {RenderFormat::BC2_UNORM, 74u, VK_FORMAT_BC2_UNORM_BLOCK, 16u},
    {RenderFormat::BC2_UNORM_SRGB, 75u, VK_FORMAT_BC2_SRGB_BLOCK, 16u},
    {RenderFormat::BC3_TYPELESS, 76u, VK_FORMAT_BC3_UNORM_BLOCK, 16u},
    {RenderFormat::BC3_UNORM, 77u, VK_FORMAT_BC3_UNORM_BLOCK, 16u},
    {RenderFormat::BC3_UNORM_SRGB, 78u, VK_FORMAT_BC3_SRGB_BLOCK, 16u},
    {RenderFormat::BC4_TYPELESS, 79u, VK_FORMAT_BC4_UNORM_BLOCK, 8u},
    {RenderFormat::BC4_UNORM, 80u, VK_FORMAT_BC4_UNORM_BLOCK, 8u},
    {RenderFormat::BC4_SNORM, 81u, VK_FORMAT_BC4_SNORM_BLOCK, 8u},
    {RenderFormat::BC5_TYPELESS, 82u, VK_FORMAT_BC5_UNORM_BLOCK, 16u},
    {RenderFormat::BC5_UNORM, 83u, VK_FORMAT_BC5_UNORM_BLOCK, 16u},
    {RenderFormat::BC5_SNORM, 84u, VK_FORMAT_BC5_SNORM_BLOCK, 16u},
    {RenderFormat::BC6H_TYPELESS, 94u, VK_FORMAT_BC6H_UFLOAT_BLOCK, 16u},
    {RenderFormat::BC6H_UF16, 95u, VK_FORMAT_BC6H_UFLOAT_BLOCK, 16u},
    {RenderFormat::BC6H_SF16, 96u, VK_FORMAT_BC6H_SFLOAT_BLOCK, 16u},
    {RenderFormat::BC7_TYPELESS, 97u, VK_FORMAT_BC7_UNORM_BLOCK, 16u},
    {RenderFormat::BC7_UNORM, 98u, VK_FORMAT_BC7_UNORM_BLOCK, 16u},
    {RenderFormat::BC7_UNORM_SRGB, 99u, VK_FORMAT_BC7_SRGB_BLOCK, 16u},
};

TEST(RenderFormat, TableCoversEveryFormatInOrder) {
    // Has to be a fatal check, since the loop below indexes the array up to RenderFormatCount and
    // would read past its end if rows were missing.
    ASSERT_EQ(std::size(formatRows), rhi::RenderFormatCount);
    for (uint32_t i = 0; i < rhi::RenderFormatCount; i++) {
        // Row i must hold the format of value i, so a swapped, repeated or skipped row is caught
        // here even when the count is right.
        EXPECT_EQ(static_cast<uint32_t>(formatRows[i].format), i);
    }
}

TEST(RenderFormat, MapsToDxgiVulkanAndSize) {
    // The checks do not stop at the first mismatch, so one run lists every wrong entry. The
    // numeric value in the message is also the index of the row in the table.
    for (const FormatRow& row : formatRows) {
        const uint32_t value = static_cast<uint32_t>(row.format);
        EXPECT_EQ(rhi::toDXGI(row.format), row.dxgi) << "format " << value;
        EXPECT_EQ(rhi::toVkFormatCode(row.format), static_cast<uint32_t>(row.vk)) << "format " << value;
        EXPECT_EQ(rhi::RenderFormatSize(row.format), row.size) << "format " << value;
    }
}

TEST(RenderFormat, ValuesPastTheTable) {
    // The table has 75 rows, values 0 to 74 with BC7_UNORM_SRGB last, so 75 is the first value
    // outside it. It has to move when a format is added.
    const auto past = static_cast<RenderFormat>(75);
    // The three lookups have different fallbacks: all bits set for the DXGI code, 0
    // (VK_FORMAT_UNDEFINED) for the Vulkan one, and 1 for the size, which keeps a division by the
    // size defined.
    EXPECT_EQ(rhi::toDXGI(past), 0xFFFFFFFFu);
    EXPECT_EQ(rhi::toVkFormatCode(past), 0u);
    EXPECT_EQ(rhi::RenderFormatSize(past), 1u);
    // The largest value catches a bound check that adds before comparing: 0xFFFFFFFF + 1 wraps to
    // 0 and would look like a valid index.
    EXPECT_EQ(rhi::toVkFormatCode(static_cast<RenderFormat>(0xFFFFFFFF)), 0u);
    // UNKNOWN lies inside the table but has the same size as values past it, so a size of 1 alone
    // does not tell the two apart, nor either from the 8-bit formats.
    EXPECT_EQ(rhi::RenderFormatSize(RenderFormat::UNKNOWN), 1u);
}

TEST(RenderFormat, BlockCompressedAndDepthClasses) {
    for (uint32_t i = 0; i < rhi::RenderFormatCount; i++) {
        const auto format = static_cast<RenderFormat>(i);
        // The block-compressed formats are one contiguous run, from BC1_TYPELESS at 54 to
        // BC7_UNORM_SRGB at 74; R8_SINT at 53 is the last value before it. A format inserted ahead
        // of the run shifts both bounds.
        EXPECT_EQ(rhi::RenderFormatIsBlockCompressed(format), i >= 54 && i <= 74) << i;
        // The depth formats are scattered (values 32, 33 and 44), so they are named rather than
        // given as a range. R32_TYPELESS and R16_TYPELESS must not count as depth.
        // DrawTest::makeTarget picks between the depth and render target flags by this predicate.
        const bool depth = format == RenderFormat::D32_FLOAT || format == RenderFormat::D32_FLOAT_S8_UINT ||
                           format == RenderFormat::D16_UNORM;
        EXPECT_EQ(rhi::RenderFormatIsDepth(format), depth) << i;
    }
    // The loop stops at 74, so a predicate that tests only the lower bound would pass it; this
    // value is what exposes a missing upper bound.
    EXPECT_FALSE(rhi::RenderFormatIsBlockCompressed(static_cast<RenderFormat>(75)));
}

}  // namespace
}  // namespace rhitest
