/*
 * Maps keys to render targets and to the framebuffers that combine them. The manager owns its
 * targets and makes them without textures, while aliases and framebuffer entries only borrow
 * pointers. Before a target is destroyed, removeTarget or clear must therefore drop the entries
 * that bind it, because a later lookup reads the generation through the stored pointer.
 */
#include "renderer/frame/render_target_manager.h"

#include <xxhash.h>

#include <iterator>

namespace VE64 {

// Hashes the raw bytes, which works only without padding; the size asserts in the header guard
// that for both keys.
uint64_t RenderTargetKey::hash() const { return XXH3_64bits(this, sizeof(*this)); }

uint64_t FramebufferKey::hash() const { return XXH3_64bits(this, sizeof(*this)); }

RenderTarget* RenderTargetManager::get(const RenderTargetKey& key, bool skipAliases) {
    if (!skipAliases) {
        auto alias = aliases_.find(key);
        if (alias != aliases_.end()) return alias->second;
    }
    // The map holds owning pointers, so the returned address stays valid when the table grows.
    std::unique_ptr<RenderTarget>& target = targets_[key];
    if (!target) target = std::make_unique<RenderTarget>(key.address, key.usage, multisampling_, usesHDR_);
    return target.get();
}

FramebufferStorageEntry& FramebufferStorage::get(const FramebufferKey& key, RenderTarget* color, RenderTarget* depth) {
    FramebufferStorageEntry& entry = entries_[key];
    const bool made = entry.colorTarget != nullptr || entry.depthTarget != nullptr;
    // A target grown without a removeTarget call leaves a framebuffer on its
    // old textures: its generation tells.
    const bool stale = made && ((entry.colorTarget && entry.colorTarget->textureGeneration != entry.colorGeneration) ||
                                (entry.depthTarget && entry.depthTarget->textureGeneration != entry.depthGeneration));
    if (made && !stale) return entry;

    // The old framebuffers are released before new ones are made for the current textures.
    entry.readOnlyDepthFramebuffer.reset();
    entry.framebuffer.reset();
    entry.key = key;
    entry.colorTarget = color;
    entry.depthTarget = depth;
    entry.colorGeneration = color ? color->textureGeneration : 0;
    entry.depthGeneration = depth ? depth->textureGeneration : 0;

    const rhi::RenderTexture* colors[] = {color ? color->texture.get() : nullptr};
    rhi::RenderFramebufferDesc desc;
    if (color) {
        desc.colorAttachments = colors;
        desc.colorAttachmentsCount = 1;
    }
    if (depth) desc.depthAttachment = depth->texture.get();
    entry.framebuffer = device_->createFramebuffer(desc);
    if (depth) {
        // The second framebuffer binds the same images and differs only in its read-only depth.
        desc.depthAttachmentReadOnly = true;
        entry.readOnlyDepthFramebuffer = device_->createFramebuffer(desc);
    }
    return entry;
}

void FramebufferStorage::removeTarget(const RenderTarget* target) {
    // Only the pointers are compared; the target itself is not read.
    std::erase_if(entries_, [target](const auto& item) {
        return item.second.colorTarget == target || item.second.depthTarget == target;
    });
}

}  // namespace VE64
