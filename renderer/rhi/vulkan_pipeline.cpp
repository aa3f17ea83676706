/*
 * Turns the renderer's pipeline descriptions into Vulkan pipeline layouts, compute pipelines and
 * graphics pipelines. Small conversion functions translate flags and enumerations, and the
 * constructors gather the results in create-info structures whose arrays live in per-thread
 * scratch vectors until the Vulkan call returns. A graphics pipeline also makes a render pass of
 * its own from its target formats, and this has to exist before the pipeline can be created.
 * Graphics pipelines that differ only in dynamic depth state can share one device pipeline through
 * a reference-counted record. Creation failures are printed and leave a null handle, so callers
 * check the handle instead of catching an error.
 */
#include "renderer/rhi/vulkan_pipeline.h"

#include <algorithm>
#include <cstdio>

#include "renderer/rhi/vulkan_descriptor_set.h"
#include "renderer/rhi/vulkan_interface.h"
#include "renderer/rhi/vulkan_resources.h"

namespace rhi {
namespace {

// Per-thread scratch arrays: pipeline creation allocates nothing once they have grown.
thread_local std::vector<VkDescriptorSetLayout> setLayoutScratch;
// This array and specDataScratch back the VkSpecializationInfo filled by fillSpecialization. They
// must not be refilled on the same thread until the pipeline using that info has been created.
thread_local std::vector<VkSpecializationMapEntry> specEntryScratch;
thread_local std::vector<uint32_t> specDataScratch;
thread_local std::vector<VkPipelineShaderStageCreateInfo> stageScratch;
thread_local std::vector<VkVertexInputBindingDescription> bindingScratch;
thread_local std::vector<VkVertexInputAttributeDescription> attributeScratch;
thread_local std::vector<VkSampleLocationEXT> sampleLocationScratch;
thread_local std::vector<VkPipelineColorBlendAttachmentState> blendScratch;
thread_local std::vector<VkDynamicState> dynamicStateScratch;
// Kept apart from attachmentScratch because createCompatibleRenderPass reads the formats from here
// while it refills the attachment arrays.
thread_local std::vector<VkFormat> targetFormatScratch;
thread_local std::vector<VkAttachmentDescription> attachmentScratch;
thread_local std::vector<VkAttachmentReference> colorReferenceScratch;

// Fills the specialisation info from the constants; false when there are none.
bool fillSpecialization(const RenderSpecConstant* constants, uint32_t count, VkSpecializationInfo& info) {
    specEntryScratch.clear();
    specDataScratch.clear();
    for (uint32_t i = 0; i < count; i++) {
        // Constants are packed as consecutive 32-bit words: the third one (i = 2) gets offset 8
        // and size 4, which matches its place in specDataScratch.
        specEntryScratch.push_back({constants[i].index, 4 * i, 4});
        specDataScratch.push_back(constants[i].value);
    }
    // The pointers are taken only after both arrays are complete, since a push_back may move their
    // storage.
    info.mapEntryCount = count;
    info.pMapEntries = specEntryScratch.data();
    info.dataSize = 4 * static_cast<size_t>(count);
    info.pData = specDataScratch.data();
    return count != 0;
}

// Describes one shader stage. The shader must not be null, and it must stay alive until the
// pipeline is created, because pName points into its entry point string. A null specialization
// means the shader keeps its default constants.
VkPipelineShaderStageCreateInfo stageInfo(VkShaderStageFlagBits stage, const RenderShader* shader,
                                          const VkSpecializationInfo* specialization) {
    const auto* vulkanShader = static_cast<const VulkanShader*>(shader);
    VkPipelineShaderStageCreateInfo info{VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO};
    info.stage = stage;
    info.module = vulkanShader->vk;
    info.pName = vulkanShader->entryPointName.c_str();
    info.pSpecializationInfo = specialization;
    return info;
}

// A null layout becomes VK_NULL_HANDLE instead of being dereferenced.
VkPipelineLayout layoutHandle(const RenderPipelineLayout* layout) {
    return layout != nullptr ? static_cast<const VulkanPipelineLayout*>(layout)->vk : VK_NULL_HANDLE;
}

}  // namespace

// Tests the flags one by one, so combinations carry over: VERTEX | PIXEL gives VERTEX_BIT |
// FRAGMENT_BIT. Bits without a test here are dropped, and no flags give 0.
VkShaderStageFlags toVkShaderStages(RenderShaderStageFlags flags) {
    VkShaderStageFlags stages = 0;
    if (flags & RenderShaderStageFlag::VERTEX) stages |= VK_SHADER_STAGE_VERTEX_BIT;
    if (flags & RenderShaderStageFlag::GEOMETRY) stages |= VK_SHADER_STAGE_GEOMETRY_BIT;
    if (flags & RenderShaderStageFlag::PIXEL) stages |= VK_SHADER_STAGE_FRAGMENT_BIT;
    if (flags & RenderShaderStageFlag::COMPUTE) stages |= VK_SHADER_STAGE_COMPUTE_BIT;
    if (flags & RenderShaderStageFlag::RAYGEN) stages |= VK_SHADER_STAGE_RAYGEN_BIT_KHR;
    if (flags & RenderShaderStageFlag::ANY_HIT) stages |= VK_SHADER_STAGE_ANY_HIT_BIT_KHR;
    if (flags & RenderShaderStageFlag::CLOSEST_HIT) stages |= VK_SHADER_STAGE_CLOSEST_HIT_BIT_KHR;
    if (flags & RenderShaderStageFlag::MISS) stages |= VK_SHADER_STAGE_MISS_BIT_KHR;
    if (flags & RenderShaderStageFlag::CALLABLE) stages |= VK_SHADER_STAGE_CALLABLE_BIT_KHR;
    return stages;
}

// The enumerations below list their Vulkan values in the order of the interface's
// enumerators (which start at 1); anything else is Vulkan's MAX_ENUM, which the
// driver rejects.
template <typename Vk, size_t N, typename E>
static Vk fromTable(const Vk (&table)[N], E value, Vk invalid) {
    // The unsigned conversion turns a negative value into a large index, so the one range test
    // below covers both ends. With the eight compare operations, value 2 reads table[1], while 0
    // and 9 give the invalid value.
    const auto index = static_cast<uint32_t>(value);
    return (index >= 1 && index <= N) ? table[index - 1] : invalid;
}

VkCompareOp toVk(RenderComparisonFunction function) {
    // An entry's position is its meaning: reordering or inserting entries here or in the tables
    // below changes the mapping without a compile error. New enumerators must be added in the
    // interface's order.
    static const VkCompareOp table[] = {VK_COMPARE_OP_NEVER,         VK_COMPARE_OP_LESS,
                                        VK_COMPARE_OP_EQUAL,         VK_COMPARE_OP_LESS_OR_EQUAL,
                                        VK_COMPARE_OP_GREATER,       VK_COMPARE_OP_NOT_EQUAL,
                                        VK_COMPARE_OP_GREATER_OR_EQUAL, VK_COMPARE_OP_ALWAYS};
    return fromTable(table, function, VK_COMPARE_OP_MAX_ENUM);
}

VkStencilOp toVk(RenderStencilOp op) {
    static const VkStencilOp table[] = {VK_STENCIL_OP_KEEP,
                                        VK_STENCIL_OP_ZERO,
                                        VK_STENCIL_OP_REPLACE,
                                        VK_STENCIL_OP_INCREMENT_AND_CLAMP,
                                        VK_STENCIL_OP_DECREMENT_AND_CLAMP,
                                        VK_STENCIL_OP_INVERT,
                                        VK_STENCIL_OP_INCREMENT_AND_WRAP,
                                        VK_STENCIL_OP_DECREMENT_AND_WRAP};
    return fromTable(table, op, VK_STENCIL_OP_MAX_ENUM);
}

VkBlendFactor toVk(RenderBlend blend) {
    // The four SRC1 factors at the end read a second colour output of the fragment shader, which
    // Vulkan allows only with the dualSrcBlend feature enabled.
    static const VkBlendFactor table[] = {VK_BLEND_FACTOR_ZERO,
                                          VK_BLEND_FACTOR_ONE,
                                          VK_BLEND_FACTOR_SRC_COLOR,
                                          VK_BLEND_FACTOR_ONE_MINUS_SRC_COLOR,
                                          VK_BLEND_FACTOR_SRC_ALPHA,
                                          VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA,
                                          VK_BLEND_FACTOR_DST_ALPHA,
                                          VK_BLEND_FACTOR_ONE_MINUS_DST_ALPHA,
                                          VK_BLEND_FACTOR_DST_COLOR,
                                          VK_BLEND_FACTOR_ONE_MINUS_DST_COLOR,
                                          VK_BLEND_FACTOR_SRC_ALPHA_SATURATE,
                                          VK_BLEND_FACTOR_CONSTANT_COLOR,
                                          VK_BLEND_FACTOR_ONE_MINUS_CONSTANT_COLOR,
                                          VK_BLEND_FACTOR_SRC1_COLOR,
                                          VK_BLEND_FACTOR_ONE_MINUS_SRC1_COLOR,
                                          VK_BLEND_FACTOR_SRC1_ALPHA,
                                          VK_BLEND_FACTOR_ONE_MINUS_SRC1_ALPHA};
    return fromTable(table, blend, VK_BLEND_FACTOR_MAX_ENUM);
}

VkBlendOp toVk(RenderBlendOperation op) {
    static const VkBlendOp table[] = {VK_BLEND_OP_ADD, VK_BLEND_OP_SUBTRACT, VK_BLEND_OP_REVERSE_SUBTRACT,
                                      VK_BLEND_OP_MIN, VK_BLEND_OP_MAX};
    return fromTable(table, op, VK_BLEND_OP_MAX_ENUM);
}

VkLogicOp toVk(RenderLogicOperation op) {
    // The order differs from Vulkan's own numbering, so a plain cast would not do: value 2 selects
    // VK_LOGIC_OP_SET, which is 15 in Vulkan.
    static const VkLogicOp table[] = {
        VK_LOGIC_OP_CLEAR,       VK_LOGIC_OP_SET,         VK_LOGIC_OP_COPY,         VK_LOGIC_OP_COPY_INVERTED,
        VK_LOGIC_OP_NO_OP,       VK_LOGIC_OP_INVERT,      VK_LOGIC_OP_AND,          VK_LOGIC_OP_NAND,
        VK_LOGIC_OP_OR,          VK_LOGIC_OP_NOR,         VK_LOGIC_OP_XOR,          VK_LOGIC_OP_EQUIVALENT,
        VK_LOGIC_OP_AND_REVERSE, VK_LOGIC_OP_AND_INVERTED, VK_LOGIC_OP_OR_REVERSE, VK_LOGIC_OP_OR_INVERTED};
    return fromTable(table, op, VK_LOGIC_OP_MAX_ENUM);
}

VkCullModeFlags toVk(RenderCullMode mode) {
    // The element type is the integer flags type and not an enumeration, hence the cast of the
    // invalid value below.
    static const VkCullModeFlags table[] = {VK_CULL_MODE_NONE, VK_CULL_MODE_FRONT_BIT, VK_CULL_MODE_BACK_BIT};
    return fromTable(table, mode, static_cast<VkCullModeFlags>(VK_CULL_MODE_FLAG_BITS_MAX_ENUM));
}

VkPrimitiveTopology toVk(RenderPrimitiveTopology topology) {
    static const VkPrimitiveTopology table[] = {VK_PRIMITIVE_TOPOLOGY_POINT_LIST,    VK_PRIMITIVE_TOPOLOGY_LINE_LIST,
                                                VK_PRIMITIVE_TOPOLOGY_LINE_STRIP,    VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST,
                                                VK_PRIMITIVE_TOPOLOGY_TRIANGLE_STRIP, VK_PRIMITIVE_TOPOLOGY_TRIANGLE_FAN};
    return fromTable(table, topology, VK_PRIMITIVE_TOPOLOGY_MAX_ENUM);
}

// Maps a grid position from -8 to 7 linearly onto the device's coordinate range, so that -8 lands
// on rangeMin and 7 on rangeMax. With a range of 0 to 0.9375, position 0 gives 8 * 0.9375 / 15 =
// 0.5, the pixel centre.
float toSampleLocationCoordinate(int8_t sixteenths, float rangeMin, float rangeMax) {
    return static_cast<float>(sixteenths + 8) * (rangeMax - rangeMin) / 15.0f + rangeMin;
}

// Replaces the contents of out with one position per sample, at most 16 whatever sampleCount says.
// The same range applies to x and y.
void mapSampleLocations(const RenderMultisampling& multisampling, const float range[2],
                        std::vector<VkSampleLocationEXT>& out) {
    out.clear();
    for (uint32_t i = 0; i < multisampling.sampleCount && i < 16; i++) {
        const RenderMultisamplingLocation& location = multisampling.sampleLocations[i];
        out.push_back({toSampleLocationCoordinate(location.x, range[0], range[1]),
                       toSampleLocationCoordinate(location.y, range[0], range[1])});
    }
}

// Loads and stores the contents and keeps the image in the colour attachment layout from start to
// end, so the render pass neither clears nor transitions it. The stencil operations have no effect
// on a colour format.
VkAttachmentDescription colorAttachmentDescription(VkFormat format, VkSampleCountFlagBits samples) {
    VkAttachmentDescription attachment{};
    attachment.format = format;
    attachment.samples = samples;
    attachment.loadOp = VK_ATTACHMENT_LOAD_OP_LOAD;
    attachment.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
    attachment.stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
    attachment.stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
    attachment.initialLayout = VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
    attachment.finalLayout = VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
    return attachment;
}

// Builds a render pass with one subpass from formats and sample count alone. Vulkan's
// compatibility rules ignore load and store operations and image layouts, so the pipeline can be
// used with other render passes whose attachments match in format and sample count. The caller
// owns the result; it is null on failure.
VkRenderPass createCompatibleRenderPass(VulkanDevice* device, const VkFormat* colorFormats, uint32_t colorFormatCount,
                                        VkFormat depthFormat, VkSampleCountFlagBits sampleCount) {
    attachmentScratch.clear();
    colorReferenceScratch.clear();
    for (uint32_t i = 0; i < colorFormatCount; i++) {
        // The index is read before the attachment is appended, so it names the attachment added on
        // the next line. Two colour formats get references 0 and 1, and a depth attachment would
        // follow as 2.
        colorReferenceScratch.push_back(
            {static_cast<uint32_t>(attachmentScratch.size()), VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL});
        attachmentScratch.push_back(colorAttachmentDescription(colorFormats[i], sampleCount));
    }
    VkSubpassDescription subpass{};
    subpass.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
    subpass.colorAttachmentCount = colorFormatCount;
    subpass.pColorAttachments = colorReferenceScratch.data();
    // Declared outside the branch because the subpass keeps a pointer to it, which must still be
    // valid when vkCreateRenderPass runs.
    VkAttachmentReference depthReference{};
    // VK_FORMAT_UNDEFINED stands for no depth target: the subpass then keeps its null depth
    // pointer and the render pass has colour attachments only.
    if (depthFormat != VK_FORMAT_UNDEFINED) {
        depthReference = {static_cast<uint32_t>(attachmentScratch.size()),
                          VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL};
        VkAttachmentDescription attachment{};
        attachment.format = depthFormat;
        attachment.samples = sampleCount;
        attachment.loadOp = VK_ATTACHMENT_LOAD_OP_LOAD;
        attachment.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
        // Unlike a colour attachment, stencil contents are preserved too, since the depth format
        // may have a stencil part.
        attachment.stencilLoadOp = VK_ATTACHMENT_LOAD_OP_LOAD;
        attachment.stencilStoreOp = VK_ATTACHMENT_STORE_OP_STORE;
        attachment.initialLayout = VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL;
        attachment.finalLayout = VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL;
        attachmentScratch.push_back(attachment);
        subpass.pDepthStencilAttachment = &depthReference;
    }
    VkRenderPassCreateInfo createInfo{VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO};
    createInfo.attachmentCount = static_cast<uint32_t>(attachmentScratch.size());
    createInfo.pAttachments = attachmentScratch.data();
    createInfo.subpassCount = 1;
    createInfo.pSubpasses = &subpass;
    VkRenderPass renderPass = VK_NULL_HANDLE;
    const VkResult res = vkCreateRenderPass(device->vk, &createInfo, nullptr, &renderPass);
    if (res != VK_SUCCESS) {
        printVulkanFailure("vkCreateRenderPass", res);
        return VK_NULL_HANDLE;
    }
    return renderPass;
}

// ---- Pipeline layout ----

VulkanPipelineLayout::VulkanPipelineLayout(VulkanDevice* owner, const RenderPipelineLayoutDesc& desc)
    : device(owner) {
    // The converted ranges are stored in the member, and the create info below points straight at
    // that storage, so the member must not change before the layout is created.
    for (uint32_t i = 0; i < desc.pushConstantRangesCount; i++) {
        const RenderPushConstantRange& range = desc.pushConstantRanges[i];
        pushConstantRanges.push_back({toVkShaderStages(range.stageFlags), range.offset, range.size});
    }
    setLayoutScratch.clear();
    // The position in descriptorSetDescs becomes the set number in shaders. The set layout objects
    // are kept in descriptorSetLayouts, which owns them, while the scratch array holds just the
    // raw handles in the same order.
    for (uint32_t i = 0; i < desc.descriptorSetDescsCount; i++) {
        auto setLayout = std::make_unique<VulkanDescriptorSetLayout>(device, desc.descriptorSetDescs[i]);
        setLayoutScratch.push_back(setLayout->vk);
        descriptorSetLayouts.push_back(std::move(setLayout));
    }
    VkPipelineLayoutCreateInfo createInfo{VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
    createInfo.setLayoutCount = static_cast<uint32_t>(setLayoutScratch.size());
    createInfo.pSetLayouts = setLayoutScratch.empty() ? nullptr : setLayoutScratch.data();
    createInfo.pushConstantRangeCount = static_cast<uint32_t>(pushConstantRanges.size());
    createInfo.pPushConstantRanges = pushConstantRanges.empty() ? nullptr : pushConstantRanges.data();
    const VkResult res = vkCreatePipelineLayout(device->vk, &createInfo, nullptr, &vk);
    // A failed creation leaves vk null, which the destructor tests; the set layouts built so far
    // stay owned by this object.
    if (res != VK_SUCCESS) {
        printVulkanFailure("vkCreatePipelineLayout", res);
        vk = VK_NULL_HANDLE;
    }
}

// Destroys the pipeline layout first and then the set layouts it was made from. The device is used
// here, so it must outlive the layout.
VulkanPipelineLayout::~VulkanPipelineLayout() {
    if (vk != VK_NULL_HANDLE) {
        vkDestroyPipelineLayout(device->vk, vk, nullptr);
    }
    descriptorSetLayouts.clear();
}

// ---- Pipelines ----

VulkanPipeline::VulkanPipeline(VulkanDevice* owner, RenderPipelineType pipelineType)
    : device(owner), type(pipelineType) {}

// Frees the pipeline of derived classes that leave vk set, such as the compute pipeline. The
// graphics pipeline's destructor runs earlier and sets vk to null when it has destroyed the handle
// or does not own it, which prevents a second destroy here.
VulkanPipeline::~VulkanPipeline() {
    if (vk != VK_NULL_HANDLE) {
        vkDestroyPipeline(device->vk, vk, nullptr);
    }
}

void VulkanPipeline::setName(const std::string&) const {}

RenderPipelineProgram VulkanPipeline::getProgram(const std::string&) const {
    return {};
}

// Compiles the single compute stage during construction. The specialization info is a local that
// the create info points to, so it has to live until vkCreateComputePipelines returns.
VulkanComputePipeline::VulkanComputePipeline(VulkanDevice* owner, const RenderComputePipelineDesc& desc)
    : VulkanPipeline(owner, RenderPipelineType::COMPUTE) {
    VkSpecializationInfo specialization{};
    const bool specialized = fillSpecialization(desc.specConstants, desc.specConstantsCount, specialization);
    VkComputePipelineCreateInfo createInfo{VK_STRUCTURE_TYPE_COMPUTE_PIPELINE_CREATE_INFO};
    // Without constants the stage gets a null pointer instead of an empty specialization info.
    createInfo.stage =
        stageInfo(VK_SHADER_STAGE_COMPUTE_BIT, desc.computeShader, specialized ? &specialization : nullptr);
    createInfo.layout = layoutHandle(desc.pipelineLayout);
    const VkResult res = vkCreateComputePipelines(device->vk, VK_NULL_HANDLE, 1, &createInfo, nullptr, &vk);
    if (res != VK_SUCCESS) {
        printVulkanFailure("vkCreateComputePipelines", res);
        vk = VK_NULL_HANDLE;
    }
}

// Runs when the last graphics pipeline holding the record lets go of it, so the pipeline that
// first created the handles may be destroyed before those that borrowed them.
VulkanSharedGraphicsPipeline::~VulkanSharedGraphicsPipeline() {
    if (vk != VK_NULL_HANDLE) {
        vkDestroyPipeline(device->vk, vk, nullptr);
    }
    if (renderPass != VK_NULL_HANDLE) {
        vkDestroyRenderPass(device->vk, renderPass, nullptr);
    }
}

// Takes one of three paths: compile a pipeline owned by this object, compile one and hand it to a
// new shared record, or borrow the record of a base pipeline. In the borrowing case only the depth
// fields of desc are used; the remaining state comes from the base.
VulkanGraphicsPipeline::VulkanGraphicsPipeline(VulkanDevice* owner, const RenderGraphicsPipelineDesc& desc)
    : VulkanPipeline(owner, RenderPipelineType::GRAPHICS) {
    // Needs both the request and the device capability. Without the capability the depth state is
    // baked in and a full pipeline is compiled, even if desc names a base.
    dynamicDepthState = desc.dynamicDepthStateEnabled && device->capabilities.dynamicDepthState;
    if (!dynamicDepthState) {
        create(desc);
        return;
    }
    // Kept on this object because the shared device pipeline leaves these three values open; two
    // pipelines with one record can differ only here.
    depthState = {desc.depthEnabled, desc.depthWriteEnabled, toVk(desc.depthFunction)};
    const auto* base = static_cast<const VulkanGraphicsPipeline*>(desc.dynamicDepthStateBase);
    if (base != nullptr) {
        // Another depth state of the base's device pipeline: nothing is compiled.
        if (base->type == RenderPipelineType::GRAPHICS && base->dynamicDepthState && base->device == device &&
            base->shared != nullptr) {
            // Sharing requires a base that is itself a graphics pipeline with dynamic depth state
            // on the same device. Otherwise shared stays null and this pipeline ends with null
            // handles; it does not fall back to compiling.
            shared = base->shared;
        }
    } else {
        create(desc);
        // The record is made only for a complete pipeline. If compilation failed after the render
        // pass was made, the render pass is destroyed here, because the handle is overwritten with
        // null below and the destructor would no longer find it.
        if (vk != VK_NULL_HANDLE) {
            shared = std::make_shared<VulkanSharedGraphicsPipeline>();
            shared->device = device;
            shared->vk = vk;
            shared->renderPass = renderPass;
        } else if (renderPass != VK_NULL_HANDLE) {
            vkDestroyRenderPass(device->vk, renderPass, nullptr);
        }
    }
    // The shared record owns the handles; this pipeline only uses them.
    vk = shared != nullptr ? shared->vk : VK_NULL_HANDLE;
    renderPass = shared != nullptr ? shared->renderPass : VK_NULL_HANDLE;
}

// Fills the create infos, then makes the render pass and the pipeline, storing both in members.
// Needs dynamicDepthState to be set beforehand, as it decides which states are left dynamic. On
// failure vk is null, but renderPass may still be set and is left to the constructor or destructor
// to free.
void VulkanGraphicsPipeline::create(const RenderGraphicsPipelineDesc& desc) {
    // The clamp bounds the loop over the per-target blend and format arrays further down.
    const uint32_t targetCount = std::min(desc.renderTargetCount, RenderMaxRenderTargets);
    VkSpecializationInfo specialization{};
    const bool specialized = fillSpecialization(desc.specConstants, desc.specConstantsCount, specialization);
    // One specialization info serves all stages. A constant whose index a shader does not declare
    // has no effect on that stage.
    const VkSpecializationInfo* specializationInfo = specialized ? &specialization : nullptr;

    stageScratch.clear();
    // Absent stages are skipped, so a depth-only pipeline can go without a pixel shader.
    if (desc.vertexShader != nullptr) {
        stageScratch.push_back(stageInfo(VK_SHADER_STAGE_VERTEX_BIT, desc.vertexShader, specializationInfo));
    }
    if (desc.geometryShader != nullptr) {
        stageScratch.push_back(stageInfo(VK_SHADER_STAGE_GEOMETRY_BIT, desc.geometryShader, specializationInfo));
    }
    if (desc.pixelShader != nullptr) {
        stageScratch.push_back(stageInfo(VK_SHADER_STAGE_FRAGMENT_BIT, desc.pixelShader, specializationInfo));
    }

    bindingScratch.clear();
    for (uint32_t i = 0; i < desc.inputSlotsCount; i++) {
        const RenderInputSlot& slot = desc.inputSlots[i];
        // An unknown classification keeps this invalid value, in line with what fromTable does for
        // the other enumerations.
        VkVertexInputRate rate = VK_VERTEX_INPUT_RATE_MAX_ENUM;
        if (slot.classification == RenderInputSlotClassification::PER_VERTEX) {
            rate = VK_VERTEX_INPUT_RATE_VERTEX;
        } else if (slot.classification == RenderInputSlotClassification::PER_INSTANCE) {
            rate = VK_VERTEX_INPUT_RATE_INSTANCE;
        }
        bindingScratch.push_back({slot.index, slot.stride, rate});
    }
    attributeScratch.clear();
    for (uint32_t i = 0; i < desc.inputElementsCount; i++) {
        const RenderInputElement& element = desc.inputElements[i];
        attributeScratch.push_back({element.location, element.slotIndex, toVk(element.format), element.alignedByteOffset});
    }
    VkPipelineVertexInputStateCreateInfo vertexInput{VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO};
    vertexInput.vertexBindingDescriptionCount = static_cast<uint32_t>(bindingScratch.size());
    vertexInput.pVertexBindingDescriptions = bindingScratch.data();
    vertexInput.vertexAttributeDescriptionCount = static_cast<uint32_t>(attributeScratch.size());
    vertexInput.pVertexAttributeDescriptions = attributeScratch.data();

    VkPipelineInputAssemblyStateCreateInfo inputAssembly{VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO};
    inputAssembly.topology = toVk(desc.primitiveTopology);
    // Restart applies to line and triangle strips, where an index with all bits set (0xFFFF for
    // 16-bit indices) begins a new strip. In the other topologies that index gets no special
    // treatment.
    inputAssembly.primitiveRestartEnable = desc.primitiveTopology == RenderPrimitiveTopology::LINE_STRIP ||
                                           desc.primitiveTopology == RenderPrimitiveTopology::TRIANGLE_STRIP;

    const bool hasDepthTarget = desc.depthTargetFormat != RenderFormat::UNKNOWN;
    VkPipelineViewportStateCreateInfo viewport{VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO};
    // One viewport and scissor per colour target: three targets give 3, a depth-only pipeline
    // gives 1, and no target at all gives 0. The rectangles stay null because both states are
    // dynamic, but the counts are fixed in the pipeline.
    viewport.viewportCount = targetCount != 0 ? targetCount : (hasDepthTarget ? 1 : 0);
    viewport.scissorCount = viewport.viewportCount;

    VkPipelineRasterizationStateCreateInfo rasterization{VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO};
    // Vulkan has no separate clip switch in this structure: enabling depth clamp turns clipping
    // off, so the flag is the inverse of depthClipEnabled.
    rasterization.depthClampEnable = !desc.depthClipEnabled;
    rasterization.rasterizerDiscardEnable = VK_FALSE;
    rasterization.polygonMode = VK_POLYGON_MODE_FILL;
    rasterization.cullMode = toVk(desc.cullMode);
    rasterization.frontFace = desc.frontFace == RenderFrontFace::COUNTER_CLOCKWISE ? VK_FRONT_FACE_COUNTER_CLOCKWISE
                                                                                 : VK_FRONT_FACE_CLOCKWISE;
    // Any width other than 1.0 would need the wideLines feature.
    rasterization.lineWidth = 1.0f;
    // The enable bit is still static, so it must be on for a bias set while recording to work. The
    // three factors are ignored when the bias is dynamic and stay at zero.
    if (desc.dynamicDepthBiasEnabled) {
        rasterization.depthBiasEnable = VK_TRUE;
    } else {
        // Any nonzero term turns the bias on: a slope factor of 1.5 with the other two at zero is
        // enough.
        rasterization.depthBiasEnable =
            desc.depthBias != 0 || desc.depthBiasClamp != 0.0f || desc.slopeScaledDepthBias != 0.0f;
        rasterization.depthBiasConstantFactor = static_cast<float>(desc.depthBias);
        rasterization.depthBiasClamp = desc.depthBiasClamp;
        rasterization.depthBiasSlopeFactor = desc.slopeScaledDepthBias;
    }

    // Vulkan's sample count bits equal the counts themselves, for example VK_SAMPLE_COUNT_4_BIT is
    // 4, so a power-of-two count can be cast directly.
    const auto sampleCount = static_cast<VkSampleCountFlagBits>(desc.multisampling.sampleCount);
    VkPipelineMultisampleStateCreateInfo multisample{VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO};
    multisample.rasterizationSamples = sampleCount;
    multisample.alphaToCoverageEnable = desc.alphaToCoverageEnabled;
    // Lives outside the branch below because multisample.pNext may point to it until the pipeline
    // is created. When the branch is not taken it stays unchained and the standard sample
    // positions apply.
    VkPipelineSampleLocationsStateCreateInfoEXT sampleLocations{
        VK_STRUCTURE_TYPE_PIPELINE_SAMPLE_LOCATIONS_STATE_CREATE_INFO_EXT};
    // Custom positions need the device's sample-locations extension.
    if (desc.multisampling.sampleLocationsEnabled && device->capabilities.sampleLocations) {
        mapSampleLocations(desc.multisampling, device->sampleLocationProperties.sampleLocationCoordinateRange,
                           sampleLocationScratch);
        sampleLocations.sampleLocationsEnable = VK_TRUE;
        sampleLocations.sampleLocationsInfo.sType = VK_STRUCTURE_TYPE_SAMPLE_LOCATIONS_INFO_EXT;
        sampleLocations.sampleLocationsInfo.sampleLocationsPerPixel = sampleCount;
        // A 1 by 1 grid repeats one pattern in all pixels, so the number of locations is the
        // number of samples per pixel.
        sampleLocations.sampleLocationsInfo.sampleLocationGridSize = {1, 1};
        sampleLocations.sampleLocationsInfo.sampleLocationsCount = static_cast<uint32_t>(sampleLocationScratch.size());
        sampleLocations.sampleLocationsInfo.pSampleLocations = sampleLocationScratch.data();
        multisample.pNext = &sampleLocations;
    }

    VkPipelineDepthStencilStateCreateInfo depthStencil{VK_STRUCTURE_TYPE_PIPELINE_DEPTH_STENCIL_STATE_CREATE_INFO};
    // With dynamic depth state the test, write and compare values here are ignored in favour of
    // those set while recording.
    depthStencil.depthTestEnable = desc.depthEnabled;
    depthStencil.depthWriteEnable = desc.depthWriteEnabled;
    depthStencil.depthCompareOp = toVk(desc.depthFunction);
    depthStencil.depthBoundsTestEnable = VK_FALSE;
    depthStencil.minDepthBounds = 0.0f;
    depthStencil.maxDepthBounds = 1.0f;
    depthStencil.stencilTestEnable = desc.stencilEnabled;
    // The operations and the compare function differ per face, but both faces share the read mask,
    // write mask and reference of desc.
    auto stencilFace = [&](const RenderStencilFace& face) {
        return VkStencilOpState{toVk(face.failOp),          toVk(face.passOp),      toVk(face.depthFailOp),
                                toVk(face.compareFunction), desc.stencilReadMask,  desc.stencilWriteMask,
                                desc.stencilReference};
    };
    depthStencil.front = stencilFace(desc.stencilFrontFace);
    depthStencil.back = stencilFace(desc.stencilBackFace);

    blendScratch.clear();
    targetFormatScratch.clear();
    for (uint32_t i = 0; i < targetCount; i++) {
        const RenderBlendDesc& blend = desc.renderTargetBlend[i];
        VkPipelineColorBlendAttachmentState attachment{};
        attachment.blendEnable = blend.blendEnabled;
        attachment.srcColorBlendFactor = toVk(blend.srcBlend);
        attachment.dstColorBlendFactor = toVk(blend.dstBlend);
        attachment.colorBlendOp = toVk(blend.blendOp);
        attachment.srcAlphaBlendFactor = toVk(blend.srcBlendAlpha);
        attachment.dstAlphaBlendFactor = toVk(blend.dstBlendAlpha);
        attachment.alphaBlendOp = toVk(blend.blendOpAlpha);
        // Copied without conversion, so the interface's mask bits have to coincide with Vulkan's
        // colour component bits.
        attachment.colorWriteMask = blend.renderTargetWriteMask;
        blendScratch.push_back(attachment);
        targetFormatScratch.push_back(toVk(desc.renderTargetFormat[i]));
    }
    VkPipelineColorBlendStateCreateInfo colorBlend{VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO};
    colorBlend.logicOpEnable = desc.logicOpEnabled;
    colorBlend.logicOp = toVk(desc.logicOp);
    // Must equal the colour attachment count of the subpass; both follow from targetCount.
    colorBlend.attachmentCount = static_cast<uint32_t>(blendScratch.size());
    colorBlend.pAttachments = blendScratch.data();

    // assign discards the list of the previous pipeline, so the optional states below are appended
    // to a fresh pair. A state listed here must be set in the command buffer before drawing.
    dynamicStateScratch.assign({VK_DYNAMIC_STATE_VIEWPORT, VK_DYNAMIC_STATE_SCISSOR});
    if (desc.dynamicDepthBiasEnabled) {
        dynamicStateScratch.push_back(VK_DYNAMIC_STATE_DEPTH_BIAS);
    }
    if (dynamicDepthState) {
        dynamicStateScratch.push_back(VK_DYNAMIC_STATE_DEPTH_TEST_ENABLE_EXT);
        dynamicStateScratch.push_back(VK_DYNAMIC_STATE_DEPTH_WRITE_ENABLE_EXT);
        dynamicStateScratch.push_back(VK_DYNAMIC_STATE_DEPTH_COMPARE_OP_EXT);
    }
    VkPipelineDynamicStateCreateInfo dynamic{VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO};
    dynamic.dynamicStateCount = static_cast<uint32_t>(dynamicStateScratch.size());
    dynamic.pDynamicStates = dynamicStateScratch.data();

    // Uses the same formats and sample count as the pipeline state above. An unknown depth format
    // is passed on as VK_FORMAT_UNDEFINED, which leaves out the depth attachment.
    renderPass = createCompatibleRenderPass(device, targetFormatScratch.data(), targetCount,
                                            hasDepthTarget ? toVk(desc.depthTargetFormat) : VK_FORMAT_UNDEFINED,
                                            sampleCount);
    // The failure has already been printed, and vk is still null, which tells the constructor that
    // nothing was built.
    if (renderPass == VK_NULL_HANDLE) {
        return;
    }
    // From here to the call, the structure refers to locals of this function and to the scratch
    // arrays, so none of them may be refilled in between.
    VkGraphicsPipelineCreateInfo createInfo{VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO};
    createInfo.stageCount = static_cast<uint32_t>(stageScratch.size());
    createInfo.pStages = stageScratch.data();
    createInfo.pVertexInputState = &vertexInput;
    createInfo.pInputAssemblyState = &inputAssembly;
    createInfo.pViewportState = &viewport;
    createInfo.pRasterizationState = &rasterization;
    createInfo.pMultisampleState = &multisample;
    createInfo.pDepthStencilState = &depthStencil;
    createInfo.pColorBlendState = &colorBlend;
    createInfo.pDynamicState = &dynamic;
    createInfo.layout = layoutHandle(desc.pipelineLayout);
    createInfo.renderPass = renderPass;
    createInfo.subpass = 0;
    // No pipeline cache is passed, so the call cannot reuse results through one.
    const VkResult res = vkCreateGraphicsPipelines(device->vk, VK_NULL_HANDLE, 1, &createInfo, nullptr, &vk);
    if (res != VK_SUCCESS) {
        printVulkanFailure("vkCreateGraphicsPipelines", res);
        vk = VK_NULL_HANDLE;
    }
}

// Handles of a shared record are only forgotten here; releasing the shared pointer afterwards
// destroys them if this was the last user. Without a record this object owns both handles and
// destroys them itself.
VulkanGraphicsPipeline::~VulkanGraphicsPipeline() {
    if (shared != nullptr) {
        vk = VK_NULL_HANDLE;
        renderPass = VK_NULL_HANDLE;
        return;
    }
    if (vk != VK_NULL_HANDLE) {
        vkDestroyPipeline(device->vk, vk, nullptr);
        // Cleared so that the base class destructor, which runs next, does not destroy the
        // pipeline again.
        vk = VK_NULL_HANDLE;
    }
    if (renderPass != VK_NULL_HANDLE) {
        vkDestroyRenderPass(device->vk, renderPass, nullptr);
    }
}

}  // namespace rhi
