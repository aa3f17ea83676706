// Textures, views, samplers, shaders, pools and the failure path of the factories.
#include <gtest/gtest.h>

#include "renderer/rhi/vulkan_command_list.h"
#include "renderer/rhi/vulkan_resources.h"
#include "tests/renderer/rhi/gpu_fixture.h"
#include "tests/renderer/rhi/texture_copies.h"

namespace rhitest {
namespace {

using namespace rhi;

// Creates textures, views, samplers, shaders and pooled buffers through the device and checks both
// the objects and what is reported when creation fails. The fixture adds a base description for
// square RGBA8 textures, which the tests adjust with flags or another format. The copy test
// carries texels from an upload buffer through two textures into a readback buffer, and each step
// depends on the layouts set by the barriers before it. The failure tests capture stderr around a
// single factory call and expect both a null result and a message.
class ResourceTest : public GpuTest {
protected:
    RenderTextureDesc texture2D(uint32_t size, uint32_t mips, uint32_t layers) {
        RenderTextureDesc desc;
        desc.dimension = RenderTextureDimension::TEXTURE_2D;
        desc.width = desc.height = size;
        desc.depth = 1;
        desc.mipLevels = mips;
        desc.arraySize = layers;
        desc.format = RenderFormat::R8G8B8A8_UNORM;
        return desc;
    }
};

TEST_F(ResourceTest, CubeCompatibleTextureAndItsViews) {
    // Twelve layers make two cubes of six faces each, which allows both a cube view and a cube
    // array view below.
    RenderTextureDesc desc = texture2D(8, 2, 12);
    desc.flags = RenderTextureFlag::CUBE;
    auto texture = device->createTexture(desc);
    ASSERT_NE(texture, nullptr);
    auto* vulkanTexture = static_cast<VulkanTexture*>(texture.get());
    EXPECT_NE(vulkanTexture->imageView, VK_NULL_HANDLE);
    EXPECT_EQ(vulkanTexture->imageSubresourceRange.layerCount, 12u);
    // The field is an integer flag set and the constant an enum value, so the constant is
    // converted before the comparison.
    EXPECT_EQ(vulkanTexture->imageSubresourceRange.aspectMask, VkImageAspectFlags(VK_IMAGE_ASPECT_COLOR_BIT));

    RenderTextureViewDesc viewDesc;
    viewDesc.format = RenderFormat::R8G8B8A8_UNORM;
    viewDesc.dimension = RenderTextureViewDimension::TEXTURE_CUBE;
    viewDesc.mipLevels = 1;
    viewDesc.arraySize = 6;
    auto cube = texture->createTextureView(viewDesc);
    EXPECT_NE(cube, nullptr);
    // The dimension stays TEXTURE_CUBE. Twelve layers, more than the six of one cube, are what
    // call for a cube array view.
    viewDesc.arraySize = 12;
    viewDesc.mipLevels = 8;  // clamped to what the texture has
    auto cubeArray = texture->createTextureView(viewDesc);
    EXPECT_NE(cubeArray, nullptr);
    viewDesc.dimension = RenderTextureViewDimension::TEXTURE_2D;
    viewDesc.arraySize = 1;
    viewDesc.arrayIndex = 5;
    // The view starts at the second of two mips while mipLevels is still 8 from above, so the
    // clamp must count from the starting mip and leave one level.
    viewDesc.mipSlice = 1;
    // Swaps red and blue and makes alpha read as one.
    viewDesc.componentMapping = {RenderSwizzle::B, RenderSwizzle::G, RenderSwizzle::R, RenderSwizzle::ONE};
    auto slice = texture->createTextureView(viewDesc);
    EXPECT_NE(slice, nullptr);
}

TEST_F(ResourceTest, DepthTargetsAndTextureCopies) {
    RenderTextureDesc depthDesc = texture2D(16, 1, 1);
    depthDesc.format = RenderFormat::D32_FLOAT;
    depthDesc.flags = RenderTextureFlag::DEPTH_TARGET;
    auto depth = device->createTexture(depthDesc);
    ASSERT_NE(depth, nullptr);
    // D32_FLOAT has no stencil part, so depth must be the only aspect.
    EXPECT_EQ(static_cast<VulkanTexture*>(depth.get())->imageSubresourceRange.aspectMask,
              VkImageAspectFlags(VK_IMAGE_ASPECT_DEPTH_BIT));

    // Upload texels through a buffer, copy the texture, read it back.
    RenderTextureDesc desc = texture2D(4, 1, 1);
    desc.flags = RenderTextureFlag::RENDER_TARGET;
    auto source = device->createTexture(desc);
    auto destination = device->createTexture(desc);
    RenderBufferDesc bufferDesc;
    // Room for 4 x 4 texels of 4 bytes each.
    bufferDesc.size = 64;
    bufferDesc.heapType = RenderHeapType::UPLOAD;
    auto upload = device->createBuffer(bufferDesc);
    // The same description serves again with only the heap changed, so both buffers have the same
    // size.
    bufferDesc.heapType = RenderHeapType::READBACK;
    auto readback = device->createBuffer(bufferDesc);
    ASSERT_TRUE(source && destination && upload && readback);
    auto* texels = static_cast<uint32_t*>(upload->map());
    for (uint32_t i = 0; i < 16; i++) {
        // The multiplication never carries from one byte into the next, as the largest byte is 4 *
        // 16 = 64. Each texel is thus unique and its four channels differ, so a misplaced texel or
        // a swapped channel is noticed.
        texels[i] = 0x01020304u * (i + 1);
    }
    upload->unmap();

    auto queue = device->createCommandQueue(RenderCommandListType::DIRECT);
    auto list = queue->createCommandList();
    auto fence = device->createCommandFence();
    list->begin();
    // Both textures are made ready as copy targets at once, though the destination is written only
    // by the second copy.
    RenderTextureBarrier toCopy[] = {{source.get(), RenderTextureLayout::COPY_DEST},
                                     {destination.get(), RenderTextureLayout::COPY_DEST}};
    list->barriers(RenderBarrierStage::COPY, nullptr, 0, toCopy, 2);
    rhitest::copyBufferToTexture(*list, upload.get(), source.get(), RenderFormat::R8G8B8A8_UNORM, 4, 4);
    // The source was just written and is read next. The barrier orders the two copies and changes
    // the layout between them.
    RenderTextureBarrier toSource[] = {{source.get(), RenderTextureLayout::COPY_SOURCE}};
    list->barriers(RenderBarrierStage::COPY, nullptr, 0, toSource, 1);
    list->copyTexture(destination.get(), source.get());
    // Leaves the destination readable for the second recording further down, which issues no
    // barrier of its own.
    RenderTextureBarrier destinationToSource[] = {{destination.get(), RenderTextureLayout::COPY_SOURCE}};
    list->barriers(RenderBarrierStage::COPY, nullptr, 0, destinationToSource, 1);
    list->end();
    const RenderCommandList* lists[] = {list.get()};
    queue->executeCommandLists(lists, 1, nullptr, 0, nullptr, 0, fence.get());
    // The wait must be over before the list is recorded again and the fence is used for the second
    // submission.
    queue->waitForCommandFence(fence.get());
    // The texture object keeps track of the layout that the last recorded barrier gave it.
    EXPECT_EQ(static_cast<VulkanTexture*>(destination.get())->layout, RenderTextureLayout::COPY_SOURCE);

    // Texture to buffer has no operation of its own yet: read the destination back
    // through a raw copy.
    list->begin();
    // Zeroed fields matter here: a row length and image height of 0 mean that the rows are tightly
    // packed in the buffer, 16 bytes for each row of 4 texels.
    VkBufferImageCopy region{};
    region.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    region.imageExtent = {4, 4, 1};
    // The layout named in the raw call must be the one the image is really in, which the last
    // barrier of the first recording saw to.
    vkCmdCopyImageToBuffer(static_cast<VulkanCommandList*>(list.get())->vk,
                           static_cast<VulkanTexture*>(destination.get())->vk, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
                           static_cast<VulkanBuffer*>(readback.get())->vk, 1, &region);
    list->end();
    queue->executeCommandLists(lists, 1, nullptr, 0, nullptr, 0, fence.get());
    queue->waitForCommandFence(fence.get());
    const auto* result = static_cast<const uint32_t*>(readback->map());
    for (uint32_t i = 0; i < 16; i++) {
        EXPECT_EQ(result[i], 0x01020304u * (i + 1)) << "texel " << i;
    }
    readback->unmap();
}

TEST_F(ResourceTest, SamplersAndShaders) {
    RenderSamplerDesc samplerDesc;
    samplerDesc.addressU = RenderTextureAddressMode::CLAMP;
    samplerDesc.comparisonEnabled = true;
    EXPECT_NE(device->createSampler(samplerDesc), nullptr);

    // The smallest compute shader: an empty "main" with a 1x1x1 work group.
    const uint32_t spirv[] = {
        0x07230203, 0x00010000, 0, 5, 0,
        0x00020011, 1,                                  // OpCapability Shader
        0x0003000E, 0, 1,                               // OpMemoryModel Logical GLSL450
        0x0005000F, 5, 1, 0x6E69616D, 0,                // OpEntryPoint GLCompute %1 "main"
        0x00060010, 1, 17, 1, 1, 1,                     // OpExecutionMode %1 LocalSize 1 1 1
        0x00020013, 2,                                  // %2 = OpTypeVoid
        0x00030021, 3, 2,                               // %3 = OpTypeFunction %2
        0x00050036, 2, 1, 0, 3,                         // %1 = OpFunction %2 None %3
        0x000200F8, 4,                                  // %4 = OpLabel
        0x000100FD,                                     // OpReturn
        0x00010038,                                     // OpFunctionEnd
    };
    // The size is passed in bytes, not in words.
    auto shader = device->createShader(spirv, sizeof(spirv), "main", RenderShaderFormat::SPIRV);
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(static_cast<VulkanShader*>(shader.get())->entryPointName, "main");
    // A null entry point name is accepted and kept as an empty string.
    auto unnamed = device->createShader(spirv, sizeof(spirv), nullptr, RenderShaderFormat::SPIRV);
    ASSERT_NE(unnamed, nullptr);
    EXPECT_TRUE(static_cast<VulkanShader*>(unnamed.get())->entryPointName.empty());
}

TEST_F(ResourceTest, AFullPoolMakesNothingAndSaysWhy) {
    RenderPoolDesc desc;
    desc.heapType = RenderHeapType::READBACK;
    // With one block at the least and at the most, the pool cannot grow when that block is full.
    desc.minBlockCount = 1;
    desc.maxBlockCount = 1;
    auto pool = device->createPool(desc);
    ASSERT_NE(pool, nullptr);
    RenderBufferDesc bufferDesc;
    // The block has to hold one buffer of 600 KiB but not two.
    bufferDesc.size = 600 * 1024;
    bufferDesc.heapType = RenderHeapType::READBACK;
    auto first = pool->createBuffer(bufferDesc);
    ASSERT_NE(first, nullptr);
    // Capturing starts after the first buffer, so the text compared below comes from the failing
    // call alone.
    testing::internal::CaptureStderr();
    auto second = pool->createBuffer(bufferDesc);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(second, nullptr);
    // 0xFFFFFFFE is -2 as an unsigned number, VK_ERROR_OUT_OF_DEVICE_MEMORY. The whole line is
    // compared, so changing the wording of the message breaks this test.
    EXPECT_EQ(printed, "vmaCreateBuffer failed with error code 0xFFFFFFFE.\n");
}

TEST_F(ResourceTest, AccelerationStructuresNeedRayTracing) {
    // The failure can only be provoked where the extension is missing, so the test is skipped on
    // other devices.
    if (device->getCapabilities().raytracing) {
        GTEST_SKIP() << "the device has ray tracing";
    }
    RenderAccelerationStructureDesc desc;
    desc.type = RenderAccelerationStructureType::BOTTOM_LEVEL;
    desc.size = 256;
    testing::internal::CaptureStderr();
    auto structure = device->createAccelerationStructure(desc);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(structure, nullptr);
    // Only the start of the message is matched, which leaves the error code open.
    EXPECT_NE(printed.find("vkCreateAccelerationStructureKHR failed with error code 0x"), std::string::npos);
}

}  // namespace
}  // namespace rhitest
