// Preparing ray-tracing work on the Vulkan device without touching the GPU: the
// geometry and instance descriptions of acceleration structures in Vulkan's own
// layout, and the sizes the driver asks for them.
#include <cstring>
#include <vector>

#include "renderer/rhi/vulkan_command_list.h"
#include "renderer/rhi/vulkan_interface.h"
#include "renderer/rhi/vulkan_resources.h"

namespace rhi {
namespace {

// Triangle count of each mesh, filled by setBottomLevelASBuildInfo and read by sizeBuild within
// the same call; per thread, so concurrent calls do not disturb each other.
thread_local std::vector<uint32_t> primitiveCountScratch;

// Adding 255 and clearing the low eight bits gives the next multiple: 1 becomes 256, 257 becomes
// 512, while 0 and 256 stay as they are.
uint64_t roundUp256(uint64_t value) {
    return (value + 255) & ~uint64_t(255);
}

// Without a buffer the result is 0 and the offset is ignored.
uint64_t referenceAddress(const RenderBufferReference& reference) {
    return reference.ref != nullptr ? reference.ref->getDeviceAddress() + reference.offset : 0;
}

// Vulkan does not accept both preferences on one build, and both are passed through as given, so
// callers set at most one.
VkBuildAccelerationStructureFlagsKHR buildFlags(bool preferFastBuild, bool preferFastTrace) {
    return (preferFastBuild ? VK_BUILD_ACCELERATION_STRUCTURE_PREFER_FAST_BUILD_BIT_KHR : 0) |
           (preferFastTrace ? VK_BUILD_ACCELERATION_STRUCTURE_PREFER_FAST_TRACE_BIT_KHR : 0);
}

// Keeps a build's preferences and the sizes it needs: scratch and structure, each
// rounded up to 256 bytes. Only a device with ray tracing can say how large they
// will be; without it both stay 0.
template <typename BuildInfo>
void sizeBuild(BuildInfo& buildInfo, const VulkanDevice& device, VkAccelerationStructureTypeKHR type,
               bool preferFastBuild, bool preferFastTrace, const VkAccelerationStructureGeometryKHR* geometries,
               uint32_t geometryCount, const uint32_t* primitiveCounts) {
    buildInfo.preferFastBuild = preferFastBuild;
    buildInfo.preferFastTrace = preferFastTrace;
    // Cleared before the early return, so a reused buildInfo does not keep the sizes of an earlier
    // build.
    buildInfo.scratchSize = 0;
    buildInfo.accelerationStructureSize = 0;
    if (!device.capabilities.raytracing) {
        return;
    }
    // No source, destination or scratch address is set, because the size query does not read them.
    // It ignores the addresses inside the geometries too, apart from whether a transform is
    // present.
    VkAccelerationStructureBuildGeometryInfoKHR info{VK_STRUCTURE_TYPE_ACCELERATION_STRUCTURE_BUILD_GEOMETRY_INFO_KHR};
    info.type = type;
    info.flags = buildFlags(preferFastBuild, preferFastTrace);
    info.mode = VK_BUILD_ACCELERATION_STRUCTURE_MODE_BUILD_KHR;
    info.geometryCount = geometryCount;
    info.pGeometries = geometries;
    VkAccelerationStructureBuildSizesInfoKHR sizes{VK_STRUCTURE_TYPE_ACCELERATION_STRUCTURE_BUILD_SIZES_INFO_KHR};
    vkGetAccelerationStructureBuildSizesKHR(device.vk, VK_ACCELERATION_STRUCTURE_BUILD_TYPE_DEVICE_KHR, &info,
                                            primitiveCounts, &sizes);
    buildInfo.scratchSize = roundUp256(sizes.buildScratchSize);
    buildInfo.accelerationStructureSize = roundUp256(sizes.accelerationStructureSize);
}

}  // namespace

// The records below are written into plain byte vectors, the instances at fixed offsets, so a
// different struct size has to stop the build.
static_assert(sizeof(VkAccelerationStructureGeometryKHR) == 96);
static_assert(sizeof(VkAccelerationStructureInstanceKHR) == 64);

// Writes one geometry record per mesh into buildData, then asks for the sizes. The count per mesh
// lives just in the scratch vector; buildInfo keeps the sum.
void VulkanDevice::setBottomLevelASBuildInfo(RenderBottomLevelASBuildInfo& buildInfo,
                                             const RenderBottomLevelASMesh* meshes, uint32_t meshCount,
                                             bool preferFastBuild, bool preferFastTrace) {
    buildInfo.buildData.assign(size_t(meshCount) * sizeof(VkAccelerationStructureGeometryKHR), 0);
    // Points into buildData, so the vector must not be resized until sizeBuild has read the
    // records.
    auto* geometries = reinterpret_cast<VkAccelerationStructureGeometryKHR*>(buildInfo.buildData.data());
    primitiveCountScratch.clear();
    uint32_t primitiveCount = 0;
    for (uint32_t i = 0; i < meshCount; i++) {
        const RenderBottomLevelASMesh& mesh = meshes[i];
        VkAccelerationStructureGeometryKHR geometry{VK_STRUCTURE_TYPE_ACCELERATION_STRUCTURE_GEOMETRY_KHR};
        geometry.geometryType = VK_GEOMETRY_TYPE_TRIANGLES_KHR;
        VkAccelerationStructureGeometryTrianglesDataKHR& triangles = geometry.geometry.triangles;
        triangles.sType = VK_STRUCTURE_TYPE_ACCELERATION_STRUCTURE_GEOMETRY_TRIANGLES_DATA_KHR;
        triangles.vertexFormat = toVk(mesh.vertexFormat);
        triangles.vertexData.deviceAddress = referenceAddress(mesh.vertexBuffer);
        triangles.vertexStride = mesh.vertexStride;
        // The highest vertex index, not the count: 100 vertices give 99.
        triangles.maxVertex = mesh.vertexCount - 1;
        // The index buffer decides alone: without one, the vertices are taken three at a time in
        // order.
        const bool indexed = mesh.indexBuffer.ref != nullptr;
        if (indexed) {
            triangles.indexType = toIndexType(mesh.indexFormat, indexTypeUint8Supported);
            triangles.indexData.deviceAddress = referenceAddress(mesh.indexBuffer);
        } else {
            triangles.indexType = VK_INDEX_TYPE_NONE_KHR;
        }
        // Opaque geometry skips any-hit shaders. The second flag, set for every mesh, makes Vulkan
        // run them at most once per primitive for a ray.
        geometry.flags = (mesh.isOpaque ? VK_GEOMETRY_OPAQUE_BIT_KHR : 0) |
                         VK_GEOMETRY_NO_DUPLICATE_ANY_HIT_INVOCATION_BIT_KHR;
        memcpy(&geometries[i], &geometry, sizeof(geometry));
        // Integer division drops an unfinished triangle: 36 indices give 12, and so do 37.
        const uint32_t count = (indexed ? mesh.indexCount : mesh.vertexCount) / 3;
        primitiveCountScratch.push_back(count);
        primitiveCount += count;
    }
    buildInfo.meshCount = meshCount;
    buildInfo.primitiveCount = primitiveCount;
    sizeBuild(buildInfo, *this, VK_ACCELERATION_STRUCTURE_TYPE_BOTTOM_LEVEL_KHR, preferFastBuild, preferFastTrace,
              geometries, meshCount, primitiveCountScratch.data());
}

void VulkanDevice::setTopLevelASBuildInfo(RenderTopLevelASBuildInfo& buildInfo,
                                          const RenderTopLevelASInstance* instances, uint32_t instanceCount,
                                          bool preferFastBuild, bool preferFastTrace) {
    buildInfo.instancesBufferData.assign(size_t(instanceCount) * sizeof(VkAccelerationStructureInstanceKHR), 0);
    uint8_t* bytes = buildInfo.instancesBufferData.data();
    for (uint32_t i = 0; i < instanceCount; i++) {
        const RenderTopLevelASInstance& instance = instances[i];
        uint8_t* record = bytes + size_t(i) * 64;
        // The size of VkTransformMatrixKHR: three rows of four 4-byte floats.
        memcpy(record, instance.transform, 48);
        // The ID fills the low 24 bits and the mask the top 8: ID 5 with mask 0xFF gives
        // 0xFF000005. Higher bits of either are cut off, so they cannot spill into the other.
        const uint32_t idAndMask = (instance.instanceID & 0xFFFFFF) | (instance.instanceMask & 0xFF) << 24;
        // Packed the same way; flag bit 1 turns off triangle facing culling. Contribution 2 with
        // cullDisable gives 0x01000002.
        const uint32_t offsetAndFlags =
            (instance.instanceContributionToHitGroupIndex & 0xFFFFFF) | uint32_t(instance.cullDisable ? 1 : 0) << 24;
        // Where the bottom level structure's storage begins. An instance without one gets 0, which
        // Vulkan treats as inactive.
        const uint64_t address = referenceAddress(instance.bottomLevelAS);
        memcpy(record + 48, &idAndMask, 4);
        memcpy(record + 52, &offsetAndFlags, 4);
        memcpy(record + 56, &address, 8);
    }
    buildInfo.instanceCount = instanceCount;
    // A top level structure has a single geometry holding all the instances, so the instance count
    // is passed as its primitive count. The instances' address stays unset, since they are not on
    // the GPU yet and sizing does not need it.
    VkAccelerationStructureGeometryKHR geometry{VK_STRUCTURE_TYPE_ACCELERATION_STRUCTURE_GEOMETRY_KHR};
    geometry.geometryType = VK_GEOMETRY_TYPE_INSTANCES_KHR;
    geometry.geometry.instances.sType = VK_STRUCTURE_TYPE_ACCELERATION_STRUCTURE_GEOMETRY_INSTANCES_DATA_KHR;
    // The instances lie one after another, as packed above, rather than behind a list of pointers.
    geometry.geometry.instances.arrayOfPointers = VK_FALSE;
    sizeBuild(buildInfo, *this, VK_ACCELERATION_STRUCTURE_TYPE_TOP_LEVEL_KHR, preferFastBuild, preferFastTrace,
              &geometry, 1, &instanceCount);
}

// Binding tables hold the group handles of a ray-tracing pipeline, which this back
// end does not build yet: the table stays empty.
void VulkanDevice::setShaderBindingTableInfo(RenderShaderBindingTableInfo& tableInfo, const RenderShaderBindingGroups&,
                                             const RenderPipeline*, RenderDescriptorSet**, uint32_t) {
    // Also drops whatever an earlier call left in tableInfo.
    tableInfo = {};
}

}  // namespace rhi
