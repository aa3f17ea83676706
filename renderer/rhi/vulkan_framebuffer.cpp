/*
 * Turns a list of colour and depth attachments into a render pass plus a matching framebuffer, and
 * reads GPU timestamps back as nanoseconds. The framebuffer constructor fills parallel per-thread
 * scratch lists of views, descriptions and references, then makes the render pass first, because
 * the framebuffer is created against it. Failed creation is logged and leaves a null handle, which
 * isComplete() reports and the destructors skip. The query pool sizes its results once at
 * construction, and queryResults() later overwrites them in place.
 */
#include "renderer/rhi/vulkan_framebuffer.h"
#include "renderer/rhi/vulkan_pipeline.h"

#include "renderer/rhi/vulkan_interface.h"
#include "renderer/rhi/vulkan_resources.h"

namespace rhi {
namespace {

// Kept between calls so that building a framebuffer or reading queries reuses earlier allocations.
// Being thread_local, they need no lock. Vulkan reads the arrays only during the create call, so
// the next constructor on the same thread may clear them.
thread_local std::vector<VkImageView> attachmentViewScratch;
thread_local std::vector<VkAttachmentDescription> framebufferAttachmentScratch;
thread_local std::vector<VkAttachmentReference> framebufferColorReferenceScratch;
thread_local std::vector<uint64_t> queryScratch;

// Used where a depth view must be built for a texture that came without one. A dimension outside
// the three cases gives UNKNOWN.
RenderTextureViewDimension wholeViewDimension(RenderTextureDimension dimension) {
    switch (dimension) {
    case RenderTextureDimension::TEXTURE_1D:
        return RenderTextureViewDimension::TEXTURE_1D;
    case RenderTextureDimension::TEXTURE_2D:
        return RenderTextureViewDimension::TEXTURE_2D;
    case RenderTextureDimension::TEXTURE_3D:
        return RenderTextureViewDimension::TEXTURE_3D;
    default:
        return RenderTextureViewDimension::UNKNOWN;
    }
}

}  // namespace

VulkanFramebuffer::VulkanFramebuffer(VulkanDevice* owner, const RenderFramebufferDesc& desc)
    : device(owner), depthAttachmentReadOnly(desc.depthAttachmentReadOnly) {
    // The lists still hold the previous framebuffer's entries, and attachment indices are taken
    // from their sizes, so they must be empty before the loop.
    attachmentViewScratch.clear();
    framebufferAttachmentScratch.clear();
    framebufferColorReferenceScratch.clear();
    for (uint32_t i = 0; i < desc.colorAttachmentsCount; i++) {
        const VulkanTexture* texture = nullptr;
        VkImageView view = VK_NULL_HANDLE;
        VkFormat format = VK_FORMAT_UNDEFINED;
        const auto* given = desc.colorAttachmentViews != nullptr
                                ? static_cast<const VulkanTextureView*>(desc.colorAttachmentViews[i])
                                : nullptr;
        // An explicit view wins over the plain texture and brings its own format, which may differ
        // from the texture's. Without a view, colorAttachments[i] must be non-null, since it is
        // dereferenced at once.
        if (given != nullptr) {
            texture = given->texture;
            view = given->vk;
            format = toVk(given->desc.format);
        } else {
            texture = static_cast<const VulkanTexture*>(desc.colorAttachments[i]);
            view = texture->imageView;
            format = texture->imageFormat;
        }
        colorAttachments.push_back(texture);
        // The first colour attachment alone decides the framebuffer size.
        if (i == 0) {
            width = texture->desc.width;
            height = texture->desc.height;
        }
        // The size before the push is the index this view is about to get, so reference, view and
        // description stay aligned. This has to run ahead of the push_back calls below.
        framebufferColorReferenceScratch.push_back(
            {static_cast<uint32_t>(attachmentViewScratch.size()), VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL});
        attachmentViewScratch.push_back(view);
        framebufferAttachmentScratch.push_back(colorAttachmentDescription(
            format, static_cast<VkSampleCountFlagBits>(texture->desc.multisampling.sampleCount)));
    }

    VkAttachmentReference depthReference{};
    // Depth follows the same rule as colour, a view before a texture, but may be absent
    // altogether. In that case the subpass gets a null depth reference.
    const auto* depthView = static_cast<const VulkanTextureView*>(desc.depthAttachmentView);
    const VulkanTexture* depthTexture =
        depthView != nullptr ? depthView->texture : static_cast<const VulkanTexture*>(desc.depthAttachment);
    if (depthTexture != nullptr) {
        depthAttachment = depthTexture;
        const VkImageLayout depthLayout = depthAttachmentReadOnly ? VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL
                                                                  : VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL;
        VkImageView view = depthView != nullptr ? depthView->vk : depthTexture->imageView;
        VkFormat format = depthView != nullptr ? toVk(depthView->desc.format) : depthTexture->imageFormat;
        // For this combined depth and stencil format the framebuffer makes a view of its own and
        // attaches that in place of the caller's view or the texture's. It copies the caller's
        // view description, or else covers all mip levels and array layers. The attachment format
        // chosen above is kept.
        if (depthTexture->desc.format == RenderFormat::D32_FLOAT_S8_UINT) {
            RenderTextureViewDesc viewDesc;
            if (depthView != nullptr) {
                viewDesc = depthView->desc;
            } else {
                viewDesc.format = depthTexture->desc.format;
                viewDesc.dimension = wholeViewDimension(depthTexture->desc.dimension);
                viewDesc.mipLevels = depthTexture->desc.mipLevels;
                viewDesc.arraySize = depthTexture->desc.arraySize;
            }
            depthAttachmentView =
                std::make_unique<VulkanTextureView>(const_cast<VulkanTexture*>(depthTexture), viewDesc);
            view = depthAttachmentView->vk;
        }
        // Depth sets the size only for a depth-only framebuffer; otherwise the first colour
        // attachment has already done so.
        if (desc.colorAttachmentsCount == 0) {
            width = depthTexture->desc.width;
            height = depthTexture->desc.height;
        }
        // Depth goes after the colours: with two colour attachments it gets index 2.
        depthReference = {static_cast<uint32_t>(attachmentViewScratch.size()), depthLayout};
        attachmentViewScratch.push_back(view);
        // A STORE operation counts as a write to the attachment even when the layout is read-only.
        // NONE avoids that access and leaves the contents as they are, but it is used only when
        // the device supports it; otherwise LOAD and STORE are the fallback.
        const bool none = depthAttachmentReadOnly && device->loadStoreOpNoneSupported;
        VkAttachmentDescription attachment{};
        attachment.format = format;
        attachment.samples = static_cast<VkSampleCountFlagBits>(depthTexture->desc.multisampling.sampleCount);
        attachment.loadOp = none ? VK_ATTACHMENT_LOAD_OP_NONE_EXT : VK_ATTACHMENT_LOAD_OP_LOAD;
        attachment.storeOp = none ? VK_ATTACHMENT_STORE_OP_NONE : VK_ATTACHMENT_STORE_OP_STORE;
        attachment.stencilLoadOp = attachment.loadOp;
        attachment.stencilStoreOp = attachment.storeOp;
        // Equal initial and final layouts mean the pass makes no transition, so the texture must
        // already be in this layout when the pass begins.
        attachment.initialLayout = depthLayout;
        attachment.finalLayout = depthLayout;
        framebufferAttachmentScratch.push_back(attachment);
    }

    VkSubpassDescription subpass{};
    subpass.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
    subpass.colorAttachmentCount = static_cast<uint32_t>(framebufferColorReferenceScratch.size());
    subpass.pColorAttachments = framebufferColorReferenceScratch.data();
    subpass.pDepthStencilAttachment = depthTexture != nullptr ? &depthReference : nullptr;
    VkRenderPassCreateInfo passInfo{VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO};
    passInfo.attachmentCount = static_cast<uint32_t>(framebufferAttachmentScratch.size());
    passInfo.pAttachments = framebufferAttachmentScratch.data();
    passInfo.subpassCount = 1;
    passInfo.pSubpasses = &subpass;
    VkResult res = vkCreateRenderPass(device->vk, &passInfo, nullptr, &renderPass);
    if (res != VK_SUCCESS) {
        printVulkanFailure("vkCreateRenderPass", res);
        renderPass = VK_NULL_HANDLE;
        // vk is still null here, so isComplete() returns false.
        return;
    }
    VkFramebufferCreateInfo createInfo{VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO};
    createInfo.renderPass = renderPass;
    createInfo.attachmentCount = static_cast<uint32_t>(attachmentViewScratch.size());
    createInfo.pAttachments = attachmentViewScratch.data();
    createInfo.width = width;
    createInfo.height = height;
    createInfo.layers = 1;
    res = vkCreateFramebuffer(device->vk, &createInfo, nullptr, &vk);
    if (res != VK_SUCCESS) {
        printVulkanFailure("vkCreateFramebuffer", res);
        vk = VK_NULL_HANDLE;
    }
}

VulkanFramebuffer::~VulkanFramebuffer() {
    // The framebuffer goes before the view it refers to, hence the explicit reset of the owned
    // depth view at the end.
    if (vk != VK_NULL_HANDLE) {
        vkDestroyFramebuffer(device->vk, vk, nullptr);
    }
    if (renderPass != VK_NULL_HANDLE) {
        vkDestroyRenderPass(device->vk, renderPass, nullptr);
    }
    depthAttachmentView.reset();
}

uint32_t VulkanFramebuffer::getWidth() const {
    return width;
}

uint32_t VulkanFramebuffer::getHeight() const {
    return height;
}

// ---- Query pools ----

uint64_t timestampToNanoseconds(uint64_t ticks, float period) {
    // The period is scaled by 65536 and truncated to an integer, and the final shift by 16 undoes
    // the scaling. With a period of 0.5, the multiplier is 32768 and 1000 ticks become 32768000 >>
    // 16 = 500 ns. The product needs 128 bits: at a period of 1.0, 64 bits would overflow from
    // 2^48 ticks on.
    const auto multiplier = static_cast<uint64_t>(static_cast<double>(period) * 65536.0);
    const unsigned __int128 product = static_cast<unsigned __int128>(ticks) * multiplier;
    return static_cast<uint64_t>(product >> 16);
}

VulkanQueryPool::VulkanQueryPool(VulkanDevice* owner, uint32_t queryCount) : device(owner) {
    VkQueryPoolCreateInfo createInfo{VK_STRUCTURE_TYPE_QUERY_POOL_CREATE_INFO};
    createInfo.queryType = VK_QUERY_TYPE_TIMESTAMP;
    createInfo.queryCount = queryCount;
    const VkResult res = vkCreateQueryPool(device->vk, &createInfo, nullptr, &vk);
    if (res != VK_SUCCESS) {
        printVulkanFailure("vkCreateQueryPool", res);
        vk = VK_NULL_HANDLE;
        return;
    }
    // Sized only on success, so a failed pool has a count of 0 and queryResults() returns early.
    // Until the first successful read the values are zero.
    results.assign(queryCount, 0);
}

VulkanQueryPool::~VulkanQueryPool() {
    if (vk != VK_NULL_HANDLE) {
        vkDestroyQueryPool(device->vk, vk, nullptr);
    }
}

void VulkanQueryPool::queryResults() {
    if (results.empty()) {
        return;
    }
    const auto count = static_cast<uint32_t>(results.size());
    // Read into scratch first: a failure (or queries not ready) keeps the last results whole.
    queryScratch.resize(count);
    // No wait flag is passed, so a single unfinished query makes the call return VK_NOT_READY,
    // which takes the failure path below, log line included.
    const VkResult res = vkGetQueryPoolResults(device->vk, vk, 0, count, count * sizeof(uint64_t),
                                               queryScratch.data(), sizeof(uint64_t), VK_QUERY_RESULT_64_BIT);
    if (res != VK_SUCCESS) {
        printVulkanFailure("vkGetQueryPoolResults", res);
        return;
    }
    const float period = device->physicalDeviceProperties.limits.timestampPeriod;
    for (uint32_t i = 0; i < count; i++) {
        results[i] = timestampToNanoseconds(queryScratch[i], period);
    }
}

const uint64_t* VulkanQueryPool::getResults() const {
    // The pointer stays the same across queryResults() calls, which change the values behind it
    // but not the vector's size.
    return results.data();
}

uint32_t VulkanQueryPool::getCount() const {
    return static_cast<uint32_t>(results.size());
}

}  // namespace rhi
