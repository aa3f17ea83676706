// Translations of the interface's records into Vulkan create-infos and flags, and the
// memory-type choice, checked without a device.
#include <gtest/gtest.h>

#include "renderer/rhi/vulkan_command_list.h"
#include "renderer/rhi/vulkan_descriptor_set.h"
#include "renderer/rhi/vulkan_memory.h"
#include "renderer/rhi/vulkan_resources.h"

namespace rhitest {
namespace {

using namespace rhi;

// Sets a size, the heap and the flags, and leaves the other fields at their defaults, so a case
// differs from another by its heap and flags alone.
RenderBufferDesc bufferDesc(RenderHeapType heap, RenderBufferFlags flags) {
    RenderBufferDesc desc;
    desc.size = 64;
    desc.heapType = heap;
    desc.flags = flags;
    return desc;
}

// The expected usage is the union of what the flags, the heap and the device-address switch add.
// Cases on the UNKNOWN heap show the flags by themselves, since that heap adds no transfer bits.
TEST(VulkanBufferTranslation, UsageFromFlagsAndHeap) {
    struct Case {
        RenderHeapType heap;
        RenderBufferFlags flags;
        // Whether device addresses are available. That is not enough by itself: CONSTANT and the
        // scratch flag gain the address bit from it, while VERTEX stays as it was.
        bool deviceAddress;
        VkBufferUsageFlags expected;
    };
    // UPLOAD adds transfer source, READBACK transfer destination, DEFAULT and GPU_UPLOAD both.
    // FORMATTED gives a uniform texel buffer and, together with STORAGE, a storage texel buffer
    // too. UNORDERED_ACCESS adds no bit to the index buffer it is combined with.
    const Case cases[] = {
        {RenderHeapType::UPLOAD, RenderBufferFlag::VERTEX, false,
         VK_BUFFER_USAGE_VERTEX_BUFFER_BIT | VK_BUFFER_USAGE_TRANSFER_SRC_BIT},
        {RenderHeapType::UNKNOWN, RenderBufferFlag::STORAGE | RenderBufferFlag::FORMATTED, false,
         VK_BUFFER_USAGE_STORAGE_BUFFER_BIT | VK_BUFFER_USAGE_UNIFORM_TEXEL_BUFFER_BIT |
             VK_BUFFER_USAGE_STORAGE_TEXEL_BUFFER_BIT},
        {RenderHeapType::UNKNOWN, RenderBufferFlag::FORMATTED, false, VK_BUFFER_USAGE_UNIFORM_TEXEL_BUFFER_BIT},
        {RenderHeapType::UNKNOWN, RenderBufferFlag::CONSTANT, true,
         VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT | VK_BUFFER_USAGE_SHADER_DEVICE_ADDRESS_BIT},
        {RenderHeapType::UNKNOWN, RenderBufferFlag::CONSTANT, false, VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT},
        {RenderHeapType::UNKNOWN, RenderBufferFlag::VERTEX, true, VK_BUFFER_USAGE_VERTEX_BUFFER_BIT},
        {RenderHeapType::DEFAULT, RenderBufferFlag::INDEX | RenderBufferFlag::UNORDERED_ACCESS, false,
         VK_BUFFER_USAGE_INDEX_BUFFER_BIT | VK_BUFFER_USAGE_TRANSFER_SRC_BIT | VK_BUFFER_USAGE_TRANSFER_DST_BIT},
        {RenderHeapType::READBACK, RenderBufferFlag::ACCELERATION_STRUCTURE_SCRATCH, true,
         VK_BUFFER_USAGE_STORAGE_BUFFER_BIT | VK_BUFFER_USAGE_SHADER_DEVICE_ADDRESS_BIT |
             VK_BUFFER_USAGE_TRANSFER_DST_BIT},
        {RenderHeapType::GPU_UPLOAD, RenderBufferFlag::SHADER_BINDING_TABLE, false,
         VK_BUFFER_USAGE_SHADER_BINDING_TABLE_BIT_KHR | VK_BUFFER_USAGE_TRANSFER_SRC_BIT |
             VK_BUFFER_USAGE_TRANSFER_DST_BIT},
    };
    for (const Case& c : cases) {
        // The whole mask is compared, so a bit too many fails as well as one missing. The heap is
        // printed before std::hex takes effect and reads as decimal.
        EXPECT_EQ(vulkanBufferUsage(bufferDesc(c.heap, c.flags), c.deviceAddress), c.expected)
            << "heap " << uint32_t(c.heap) << " flags 0x" << std::hex << c.flags;
    }
}

// The heap type becomes a statement of how the CPU will use the memory, which chooseMemoryType
// later weighs against the types a device has.
TEST(VulkanBufferTranslation, AllocationFromHeap) {
    VulkanAllocationCreateInfo upload = vulkanBufferAllocation(bufferDesc(RenderHeapType::UPLOAD, 0));
    // An upload is written in order and not read back by the CPU, which suits uncached memory; a
    // read-back is read freely and asks for random access, which suits cached memory.
    EXPECT_EQ(upload.flags, uint32_t(VulkanAllocationFlag::HOST_ACCESS_SEQUENTIAL_WRITE));
    VulkanAllocationCreateInfo readback = vulkanBufferAllocation(bufferDesc(RenderHeapType::READBACK, 0));
    EXPECT_EQ(readback.flags, uint32_t(VulkanAllocationFlag::HOST_ACCESS_RANDOM));
    VulkanAllocationCreateInfo gpuUpload = vulkanBufferAllocation(bufferDesc(RenderHeapType::GPU_UPLOAD, 0));
    // Both properties are required and not just preferred, so a device without such a type yields
    // no choice instead of a slower one.
    EXPECT_EQ(gpuUpload.requiredFlags, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT | VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT);
    RenderBufferDesc committed = bufferDesc(RenderHeapType::DEFAULT, 0);
    // `committed` asks for a memory block of the buffer's own. Device-local memory is a preference
    // here, so another type may still serve.
    committed.committed = true;
    VulkanAllocationCreateInfo dedicated = vulkanBufferAllocation(committed);
    EXPECT_EQ(dedicated.flags, uint32_t(VulkanAllocationFlag::DEDICATED_MEMORY));
    EXPECT_EQ(dedicated.preferredFlags, VkMemoryPropertyFlags(VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT));
}

// Memory types of a discrete GPU: device-local, host-visible system memory, cached
// system memory, and a small device-local window the CPU can write.
VkPhysicalDeviceMemoryProperties discreteMemory() {
    // The braces zero the structure, so entries beyond the two counts below hold nothing.
    VkPhysicalDeviceMemoryProperties properties{};
    properties.memoryHeapCount = 2;
    // The shifts count in GiB: 8 << 30 bytes is 8 GiB of GPU memory, 16 << 30 is 16 GiB of system
    // memory.
    properties.memoryHeaps[0] = {8ull << 30, VK_MEMORY_HEAP_DEVICE_LOCAL_BIT};
    properties.memoryHeaps[1] = {16ull << 30, 0};
    properties.memoryTypeCount = 4;
    // In each entry the second number is the index of the heap it draws from: types 0 and 3 share
    // the GPU's heap, types 1 and 2 the system's.
    properties.memoryTypes[0] = {VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT, 0};
    properties.memoryTypes[1] = {VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT, 1};
    properties.memoryTypes[2] = {VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT |
                                     VK_MEMORY_PROPERTY_HOST_CACHED_BIT,
                                 1};
    properties.memoryTypes[3] = {VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT | VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT |
                                     VK_MEMORY_PROPERTY_HOST_COHERENT_BIT,
                                 0};
    return properties;
}

TEST(VulkanMemoryTypeChoice, ByUsage) {
    const VkPhysicalDeviceMemoryProperties memory = discreteMemory();
    // Bit i of `typeBits` allows memory type i, in the form Vulkan reports it for a resource. The
    // default allows every type.
    auto choose = [&](RenderHeapType heap, uint32_t typeBits = 0xFFFFFFFF) {
        // The request comes from vulkanBufferAllocation, so the heap's translation and the choice
        // are tested together, as one path.
        return chooseMemoryType(memory, typeBits, vulkanBufferAllocation(bufferDesc(heap, 0)));
    };
    EXPECT_EQ(choose(RenderHeapType::DEFAULT), 0u) << "GPU memory the CPU cannot see";
    EXPECT_EQ(choose(RenderHeapType::UPLOAD), 1u) << "uncached system memory for uploads";
    EXPECT_EQ(choose(RenderHeapType::READBACK), 2u) << "cached system memory for read-back";
    EXPECT_EQ(choose(RenderHeapType::GPU_UPLOAD), 3u) << "the device-local window";
    // 0b1110 rules out type 0. Type 3 is the other device-local one, so it wins although the CPU
    // can see it.
    EXPECT_EQ(choose(RenderHeapType::DEFAULT, 0b1110), 3u) << "device-local first when type 0 is not allowed";
    // Type 0 alone is allowed and the CPU cannot map it, so the answer is UINT32_MAX, which stands
    // for no type found.
    EXPECT_EQ(choose(RenderHeapType::READBACK, 0b0001), UINT32_MAX) << "no host-visible type allowed";
    // 0b0111 rules out type 3, the one type with both required properties. Types 0 to 2 have one
    // of them each and are not taken as a substitute.
    EXPECT_EQ(choose(RenderHeapType::GPU_UPLOAD, 0b0111), UINT32_MAX);
}

// The device-local window listed first: uploads and read-backs still go to system
// memory, so the small window is kept for GPU uploads, the one use that asks for it.
TEST(VulkanMemoryTypeChoice, TheDeviceLocalWindowIsLeftToThoseWhoAskForIt) {
    // The two swaps turn the table round, so that old type i becomes 3 - i. The answers must
    // follow the properties and not the position.
    VkPhysicalDeviceMemoryProperties memory = discreteMemory();
    std::swap(memory.memoryTypes[0], memory.memoryTypes[3]);  // window, system, cached system, device-local
    std::swap(memory.memoryTypes[1], memory.memoryTypes[2]);  // window, cached system, system, device-local
    // Taking the first host-visible type would give 0 for UPLOAD and READBACK. Expected are 2, the
    // uncached system memory, and 1, the cached one; DEFAULT passes over the window at 0 for type
    // 3.
    const struct {
        RenderHeapType heap;
        uint32_t type;
    } cases[] = {{RenderHeapType::DEFAULT, 3}, {RenderHeapType::UPLOAD, 2}, {RenderHeapType::READBACK, 1},
                 {RenderHeapType::GPU_UPLOAD, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(chooseMemoryType(memory, 0xFFFFFFFF, vulkanBufferAllocation(bufferDesc(c.heap, 0))), c.type)
            << "heap " << uint32_t(c.heap);
    }
}

// With one usable type for everything, the wishes that separated the heaps above must not turn it
// down: DEFAULT accepts memory the CPU can see and UPLOAD accepts cached memory.
TEST(VulkanMemoryTypeChoice, UnifiedMemoryAndProtectedTypes) {
    VkPhysicalDeviceMemoryProperties memory{};
    memory.memoryHeapCount = 1;
    memory.memoryHeaps[0] = {1ull << 30, VK_MEMORY_HEAP_DEVICE_LOCAL_BIT};
    memory.memoryTypeCount = 2;
    // The protected type comes first and is device-local, so a choice that ignored the protected
    // bit would take it for DEFAULT. Ordinary buffers cannot use such memory.
    memory.memoryTypes[0] = {VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT | VK_MEMORY_PROPERTY_PROTECTED_BIT, 0};
    memory.memoryTypes[1] = {VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT | VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT |
                                 VK_MEMORY_PROPERTY_HOST_COHERENT_BIT | VK_MEMORY_PROPERTY_HOST_CACHED_BIT,
                             0};
    for (RenderHeapType heap : {RenderHeapType::DEFAULT, RenderHeapType::UPLOAD, RenderHeapType::READBACK,
                                RenderHeapType::GPU_UPLOAD}) {
        EXPECT_EQ(chooseMemoryType(memory, 0xFFFFFFFF, vulkanBufferAllocation(bufferDesc(heap, 0))), 1u)
            << "heap " << uint32_t(heap);
    }
}

TEST(VulkanTextureTranslation, ImageCreateInfo) {
    RenderTextureDesc desc;
    desc.dimension = RenderTextureDimension::TEXTURE_2D;
    desc.width = 16;
    desc.height = 8;
    desc.depth = 1;
    desc.mipLevels = 3;
    desc.arraySize = 6;
    desc.format = RenderFormat::R8G8B8A8_UNORM;
    // Three flags at once: CUBE shows up in the create flags, RENDER_TARGET in the usage, and
    // UNORDERED_ACCESS in neither.
    desc.flags = RenderTextureFlag::CUBE | RenderTextureFlag::RENDER_TARGET | RenderTextureFlag::UNORDERED_ACCESS;
    VkImageCreateInfo info = vulkanImageCreateInfo(desc);
    EXPECT_EQ(info.flags, VkImageCreateFlags(VK_IMAGE_CREATE_CUBE_COMPATIBLE_BIT));
    EXPECT_EQ(info.imageType, VK_IMAGE_TYPE_2D);
    EXPECT_EQ(info.format, VK_FORMAT_R8G8B8A8_UNORM);
    EXPECT_EQ(info.mipLevels, 3u);
    EXPECT_EQ(info.arrayLayers, 6u);
    EXPECT_EQ(info.tiling, VK_IMAGE_TILING_OPTIMAL);
    // An exact match: transfer both ways and sampling are there without a flag asking for them,
    // and the storage bit is absent although UNORDERED_ACCESS is set.
    EXPECT_EQ(info.usage, VkImageUsageFlags(VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT |
                                            VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT));
    // The view of the whole image shows the six layers as a 2D array even for a cube; cube views
    // come from vulkanTextureViewType.
    EXPECT_EQ(vulkanWholeImageViewType(desc), VK_IMAGE_VIEW_TYPE_2D_ARRAY);

    // Assigning replaces the three earlier flags. STORAGE is the flag that brings the storage
    // usage bit.
    desc.flags = RenderTextureFlag::STORAGE;
    // Row-major order needs linear tiling; the description above left the arrangement at its
    // default and got optimal tiling.
    desc.textureArrangement = RenderTextureArrangement::ROW_MAJOR;
    info = vulkanImageCreateInfo(desc);
    EXPECT_TRUE(info.usage & VK_IMAGE_USAGE_STORAGE_BIT);
    EXPECT_EQ(info.tiling, VK_IMAGE_TILING_LINEAR);

    // Sample locations only make depth targets compatible.
    desc.multisampling.sampleCount = 4;
    // Stays on for both targets below, so the difference in the create flags comes from the target
    // flag alone.
    desc.multisampling.sampleLocationsEnabled = true;
    desc.flags = RenderTextureFlag::DEPTH_TARGET;
    EXPECT_EQ(vulkanImageCreateInfo(desc).flags, VkImageCreateFlags(VK_IMAGE_CREATE_SAMPLE_LOCATIONS_COMPATIBLE_DEPTH_BIT_EXT));
    EXPECT_EQ(vulkanImageCreateInfo(desc).samples, VK_SAMPLE_COUNT_4_BIT);
    // Still four samples with sample locations enabled, but a colour target must get no create
    // flag.
    desc.flags = RenderTextureFlag::RENDER_TARGET;
    EXPECT_EQ(vulkanImageCreateInfo(desc).flags, 0u);
}

// The number is the count of array layers. A cube takes six, so 6 is a single cube and 12 an array
// of two; for 1D, a second layer already makes an array.
TEST(VulkanTextureTranslation, ViewTypes) {
    EXPECT_EQ(vulkanTextureViewType(RenderTextureViewDimension::TEXTURE_CUBE, 6), VK_IMAGE_VIEW_TYPE_CUBE);
    EXPECT_EQ(vulkanTextureViewType(RenderTextureViewDimension::TEXTURE_CUBE, 12), VK_IMAGE_VIEW_TYPE_CUBE_ARRAY);
    EXPECT_EQ(vulkanTextureViewType(RenderTextureViewDimension::TEXTURE_1D, 1), VK_IMAGE_VIEW_TYPE_1D);
    EXPECT_EQ(vulkanTextureViewType(RenderTextureViewDimension::TEXTURE_1D, 2), VK_IMAGE_VIEW_TYPE_1D_ARRAY);
    EXPECT_EQ(vulkanTextureViewType(RenderTextureViewDimension::TEXTURE_3D, 1), VK_IMAGE_VIEW_TYPE_3D);
    // A dimension without a translation gives the MAX_ENUM value, which is no usable view type, so
    // it cannot pass for a real one.
    EXPECT_EQ(vulkanTextureViewType(RenderTextureViewDimension::UNKNOWN, 1), VK_IMAGE_VIEW_TYPE_MAX_ENUM);
}

// Neighbouring fields get different values, such as nearest against linear and three different
// address modes, so a translation that mixed up two of them would fail.
TEST(VulkanSamplerTranslation, Fields) {
    RenderSamplerDesc desc;
    desc.minFilter = RenderFilter::NEAREST;
    desc.magFilter = RenderFilter::LINEAR;
    desc.mipmapMode = RenderFilter::NEAREST;
    desc.addressU = RenderTextureAddressMode::MIRROR;
    desc.addressV = RenderTextureAddressMode::BORDER;
    desc.addressW = RenderTextureAddressMode::MIRROR_ONCE;
    desc.maxAnisotropy = 8;
    desc.comparisonFunc = RenderComparisonFunction::GREATER_EQUAL;
    desc.borderColor = RenderBorderColor::OPAQUE_WHITE;
    const VkSamplerCreateInfo info = vulkanSamplerCreateInfo(desc);
    EXPECT_EQ(info.minFilter, VK_FILTER_NEAREST);
    EXPECT_EQ(info.magFilter, VK_FILTER_LINEAR);
    EXPECT_EQ(info.mipmapMode, VK_SAMPLER_MIPMAP_MODE_NEAREST);
    EXPECT_EQ(info.addressModeU, VK_SAMPLER_ADDRESS_MODE_MIRRORED_REPEAT);
    EXPECT_EQ(info.addressModeV, VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_BORDER);
    EXPECT_EQ(info.addressModeW, VK_SAMPLER_ADDRESS_MODE_MIRROR_CLAMP_TO_EDGE);
    // The description's whole number 8 becomes a float, as Vulkan's field is one.
    EXPECT_EQ(info.maxAnisotropy, 8.0f);
    EXPECT_EQ(info.compareOp, VK_COMPARE_OP_GREATER_OR_EQUAL);
    EXPECT_EQ(info.borderColor, VK_BORDER_COLOR_FLOAT_OPAQUE_WHITE);
    // The rest of the description is kept; an unknown comparison must come out as an invalid value
    // and not as some working comparison.
    desc.comparisonFunc = RenderComparisonFunction::UNKNOWN;
    EXPECT_EQ(vulkanSamplerCreateInfo(desc).compareOp, VK_COMPARE_OP_MAX_ENUM);
}

// Descriptor types and image layouts treat the unknown differently: a descriptor type becomes the
// invalid MAX_ENUM, while a layout becomes UNDEFINED, which Vulkan accepts as the old layout of a
// transition.
TEST(VulkanDescriptorTranslation, RangeTypesAndLayouts) {
    EXPECT_EQ(toVk(RenderDescriptorRangeType::CONSTANT_BUFFER), VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER);
    // Formatted buffers are read through texel views, so they map to the texel buffer types; the
    // byte-address buffer further down is a plain storage buffer.
    EXPECT_EQ(toVk(RenderDescriptorRangeType::FORMATTED_BUFFER), VK_DESCRIPTOR_TYPE_UNIFORM_TEXEL_BUFFER);
    EXPECT_EQ(toVk(RenderDescriptorRangeType::READ_WRITE_FORMATTED_BUFFER), VK_DESCRIPTOR_TYPE_STORAGE_TEXEL_BUFFER);
    EXPECT_EQ(toVk(RenderDescriptorRangeType::TEXTURE), VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE);
    EXPECT_EQ(toVk(RenderDescriptorRangeType::READ_WRITE_TEXTURE), VK_DESCRIPTOR_TYPE_STORAGE_IMAGE);
    EXPECT_EQ(toVk(RenderDescriptorRangeType::SAMPLER), VK_DESCRIPTOR_TYPE_SAMPLER);
    EXPECT_EQ(toVk(RenderDescriptorRangeType::READ_WRITE_BYTE_ADDRESS_BUFFER), VK_DESCRIPTOR_TYPE_STORAGE_BUFFER);
    EXPECT_EQ(toVk(RenderDescriptorRangeType::ACCELERATION_STRUCTURE), VK_DESCRIPTOR_TYPE_ACCELERATION_STRUCTURE_KHR);
    EXPECT_EQ(toVk(RenderDescriptorRangeType::UNKNOWN), VK_DESCRIPTOR_TYPE_MAX_ENUM);

    EXPECT_EQ(toImageLayout(RenderTextureLayout::UNKNOWN), VK_IMAGE_LAYOUT_UNDEFINED);
    // Vulkan's resolve command works on images in the transfer layouts, so resolve source and
    // destination share those of a copy.
    EXPECT_EQ(toImageLayout(RenderTextureLayout::RESOLVE_SOURCE), VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL);
    EXPECT_EQ(toImageLayout(RenderTextureLayout::RESOLVE_DEST), VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL);
    EXPECT_EQ(toImageLayout(RenderTextureLayout::PRESENT), VK_IMAGE_LAYOUT_PRESENT_SRC_KHR);
    EXPECT_EQ(toImageLayout(static_cast<RenderTextureLayout>(11)), VK_IMAGE_LAYOUT_UNDEFINED);
}

// The two switches add stages for optional features, and a stage may be named only when its
// feature is on, so the masks must not hold those bits otherwise.
TEST(VulkanBarrierTranslation, StageMasks) {
    // NONE stays 0 with both switches on: they widen a stage that was asked for and do not add one
    // by themselves.
    EXPECT_EQ(toStageFlags(RenderBarrierStage::NONE, true, true), 0u);
    EXPECT_EQ(toStageFlags(RenderBarrierStage::GRAPHICS, false, false), 0x78Eu);
    // The first switch adds 0x40 to the graphics mask: 0x78E + 0x40 = 0x7CE.
    EXPECT_EQ(toStageFlags(RenderBarrierStage::GRAPHICS, true, false), 0x7CEu);
    EXPECT_EQ(toStageFlags(RenderBarrierStage::COMPUTE, false, false), 0x800u);
    // The second switch adds 0x2200000 to the compute mask, which is 0x800 without it.
    EXPECT_EQ(toStageFlags(RenderBarrierStage::COMPUTE, false, true), 0x2200800u);
    EXPECT_EQ(toStageFlags(RenderBarrierStage::COPY, false, false), 0x5000u);
}

}  // namespace
}  // namespace rhitest
