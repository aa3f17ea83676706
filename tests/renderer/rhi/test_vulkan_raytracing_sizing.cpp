// Acceleration-structure descriptions prepared by the Vulkan device in Vulkan's own
// binary layout.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/renderer/rhi/gpu_fixture.h"

namespace rhitest {
namespace {

using namespace rhi;

// Hands ray tracing geometry and instances to the device and reads back the bytes it prepares for
// Vulkan. No acceleration structure is built: the tests look at the counts, the sizes and the
// packed records in the build info. Both take their addresses from one small buffer, whose device
// address may be zero, so the address checks allow for that. The records are also checked on
// devices without ray tracing, where the bottom-level sizes must be zero.
class RaytracingSizingTest : public GpuTest {
protected:
    std::unique_ptr<RenderBuffer> addressedBuffer() {
        RenderBufferDesc desc;
        desc.size = 4096;
        desc.heapType = RenderHeapType::DEFAULT;
        desc.flags = RenderBufferFlag::CONSTANT;
        return device->createBuffer(desc);
    }
};

TEST_F(RaytracingSizingTest, BottomLevelMeshesCountTheirPrimitives) {
    auto buffer = addressedBuffer();
    ASSERT_NE(buffer, nullptr);
    RenderBottomLevelASMesh meshes[2];
    meshes[0].indexBuffer = RenderBufferReference(buffer.get(), 512);
    meshes[0].vertexBuffer = RenderBufferReference(buffer.get(), 1024);
    meshes[0].indexFormat = RenderFormat::R16_UINT;
    meshes[0].vertexFormat = RenderFormat::R32G32B32_FLOAT;
    meshes[0].indexCount = 300;
    meshes[0].vertexCount = 120;
    meshes[0].vertexStride = 12;
    meshes[0].isOpaque = true;
    meshes[1] = meshes[0];
    // Without an index buffer the mesh is drawn from its vertices in order. The index format and
    // count copied from the first mesh stay set and must be ignored.
    meshes[1].indexBuffer = {};
    meshes[1].isOpaque = false;
    RenderBottomLevelASBuildInfo info;
    device->setBottomLevelASBuildInfo(info, meshes, 2, true, true);
    EXPECT_EQ(info.meshCount, 2u);
    // The indexed mesh has 300 / 3 = 100 triangles and the other one 120 / 3 = 40, taken from its
    // vertex count.
    EXPECT_EQ(info.primitiveCount, 100u + 40u);
    EXPECT_TRUE(info.preferFastBuild);
    EXPECT_TRUE(info.preferFastTrace);
    // Zero is a multiple of 256 too, so this also holds on a device that reports no sizes.
    EXPECT_EQ(info.scratchSize % 256, 0u);
    EXPECT_EQ(info.accelerationStructureSize % 256, 0u);
    // One 96-byte geometry record for each mesh, the size of the Vulkan structure, so the copy
    // below takes in the whole data.
    ASSERT_EQ(info.buildData.size(), 2 * 96u);
    VkAccelerationStructureGeometryKHR geometries[2];
    // Copied out because a byte vector is not to be read through a pointer to another structure
    // type.
    memcpy(geometries, info.buildData.data(), sizeof(geometries));
    const uint64_t base = buffer->getDeviceAddress();
    const auto& indexed = geometries[0].geometry.triangles;
    EXPECT_EQ(geometries[0].geometryType, VK_GEOMETRY_TYPE_TRIANGLES_KHR);
    EXPECT_EQ(geometries[0].flags, VkGeometryFlagsKHR(VK_GEOMETRY_OPAQUE_BIT_KHR |
                                                      VK_GEOMETRY_NO_DUPLICATE_ANY_HIT_INVOCATION_BIT_KHR));
    EXPECT_EQ(indexed.indexType, VK_INDEX_TYPE_UINT16);
    EXPECT_EQ(indexed.vertexFormat, VK_FORMAT_R32G32B32_SFLOAT);
    // Vulkan wants the highest vertex index here, not the count: 120 vertices end at index 119.
    EXPECT_EQ(indexed.maxVertex, 119u);
    EXPECT_EQ(indexed.vertexStride, 12u);
    // A base of zero means the buffer has no device address, and then there is nothing to compare
    // the offsets with.
    if (base != 0) {
        EXPECT_EQ(indexed.indexData.deviceAddress, base + 512);
        EXPECT_EQ(indexed.vertexData.deviceAddress, base + 1024);
    }
    // The missing buffer decides the index type, although the mesh still names R16_UINT.
    EXPECT_EQ(geometries[1].geometry.triangles.indexType, VK_INDEX_TYPE_NONE_KHR);
    EXPECT_EQ(geometries[1].flags, VkGeometryFlagsKHR(VK_GEOMETRY_NO_DUPLICATE_ANY_HIT_INVOCATION_BIT_KHR));
    if (!device->getCapabilities().raytracing) {
        EXPECT_EQ(info.scratchSize, 0u) << "no sizes without ray tracing";
        EXPECT_EQ(info.accelerationStructureSize, 0u);
    }
}

TEST_F(RaytracingSizingTest, TopLevelInstancesIn64ByteRecords) {
    auto buffer = addressedBuffer();
    ASSERT_NE(buffer, nullptr);
    RenderTopLevelASInstance instances[2];
    for (int row = 0; row < 3; row++) {
        for (int column = 0; column < 4; column++) {
            // Each element holds its own position in row order, 0 to 11, so a transposed or
            // shifted matrix shows at once.
            instances[0].transform[row][column] = float(row * 4 + column);
        }
    }
    instances[0].instanceID = 0x123456;
    instances[0].instanceMask = 0xAB;
    instances[0].instanceContributionToHitGroupIndex = 0x000102;
    instances[0].cullDisable = true;
    instances[0].bottomLevelAS = RenderBufferReference(buffer.get(), 256);
    instances[1].instanceID = 0x7654321;  // wider than 24 bits: only the low 24 are kept
    RenderTopLevelASBuildInfo info;
    device->setTopLevelASBuildInfo(info, instances, 2, false, true);
    EXPECT_EQ(info.instanceCount, 2u);
    EXPECT_FALSE(info.preferFastBuild);
    EXPECT_TRUE(info.preferFastTrace);
    // Two instances of 64 bytes each.
    ASSERT_EQ(info.instancesBufferData.size(), 128u);
    const uint8_t* record = info.instancesBufferData.data();
    float transform[12];
    memcpy(transform, record, 48);
    for (int i = 0; i < 12; i++) {
        EXPECT_EQ(transform[i], float(i));
    }
    uint32_t words[2];
    memcpy(words, record + 48, 8);
    // The mask fills the top 8 bits and the instance ID the low 24: 0xAB << 24 | 0x123456.
    EXPECT_EQ(words[0], 0xAB123456u);
    // The same split for the second word: the flags on top, where disabled culling is bit 0, and
    // the hit group offset 0x000102 below.
    EXPECT_EQ(words[1], 0x01000102u);
    uint64_t address = 0;
    memcpy(&address, record + 56, 8);
    const uint64_t base = buffer->getDeviceAddress();
    // With no device address to add to, the record holds the bare offset.
    EXPECT_EQ(address, base != 0 ? base + 256 : 256u);
    // The second record starts at byte 64, and its two packed words sit 48 bytes in, behind the
    // transform.
    memcpy(words, record + 64 + 48, 8);
    // The ID 0x7654321 loses its top digit. Had it not been cut, the 7 would have spilled into the
    // mask.
    EXPECT_EQ(words[0], 0x654321u);
    EXPECT_EQ(words[1], 0u);

    RenderTopLevelASBuildInfo empty;
    // A null array goes with a count of 0 and must give an empty result.
    device->setTopLevelASBuildInfo(empty, nullptr, 0, true, false);
    EXPECT_TRUE(empty.instancesBufferData.empty());
    EXPECT_EQ(empty.instanceCount, 0u);
}

}  // namespace
}  // namespace rhitest
