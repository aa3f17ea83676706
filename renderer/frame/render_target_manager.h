#pragma once
// Finds and creates render targets by RDRAM address, width, pixel size and
// usage, and lets the render side alias a key to another target for a while.
// FramebufferStorage keeps the rhi framebuffers binding a colour target and an
// optional depth target together.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "renderer/frame/render_target.h"
#include "renderer/rhi/render_interface.h"

namespace VE64 {

struct RenderTargetKey {
    uint32_t address = 0;
    uint32_t width = 0;
    uint32_t siz = 0;
    uint32_t usage = 0;

    bool isEmpty() const { return width == 0 || usage == 0; }
    uint64_t hash() const;
    bool operator==(const RenderTargetKey&) const = default;
};
static_assert(sizeof(RenderTargetKey) == 16);

struct FramebufferKey {
    RenderTargetKey color;
    RenderTargetKey depth;  // all zero without depth
    uint32_t extra = 0;     // set by the workload side, 0 otherwise

    uint64_t hash() const;
    bool operator==(const FramebufferKey&) const = default;
};
static_assert(sizeof(FramebufferKey) == 36);

struct RenderTargetKeyHasher {
    size_t operator()(const RenderTargetKey& key) const { return key.hash(); }
};
struct FramebufferKeyHasher {
    size_t operator()(const FramebufferKey& key) const { return key.hash(); }
};

class RenderTargetManager {
public:
    void setMultisampling(const rhi::RenderMultisampling& multisampling) { multisampling_ = multisampling; }
    const rhi::RenderMultisampling& multisampling() const { return multisampling_; }
    uint32_t sampleCount() const { return multisampling_.sampleCount; }
    void setUsesHDR(bool usesHDR) { usesHDR_ = usesHDR; }
    bool usesHDR() const { return usesHDR_; }
    // The colour setting as the shader library's (1: high precision).
    void setColorFormat(int32_t colorFormat) { usesHDR_ = colorFormat != 0; }
    int32_t colorFormat() const { return usesHDR_ ? 1 : 0; }

    // The target for the key (created without textures when missing); unless
    // skipAliases, an alias set for the key answers instead. Never null.
    RenderTarget* get(const RenderTargetKey& key, bool skipAliases = false);
    void setAlias(const RenderTargetKey& key, RenderTarget* target) { aliases_[key] = target; }
    void removeAlias(const RenderTargetKey& key) { aliases_.erase(key); }
    void destroyAll() { targets_.clear(); }
    // Destroys every target: the next use makes them again (after a change of
    // multisampling). Counted for the inspector.
    void releaseAll() {
        destroyAll();
        ++releaseCount_;
    }
    uint32_t releaseCount() const { return releaseCount_; }
    size_t targetCount() const { return targets_.size(); }

private:
    // Keyed by the whole key: two keys of one hash stay apart.
    std::unordered_map<RenderTargetKey, std::unique_ptr<RenderTarget>, RenderTargetKeyHasher> targets_;
    std::unordered_map<RenderTargetKey, RenderTarget*, RenderTargetKeyHasher> aliases_;
    rhi::RenderMultisampling multisampling_;
    bool usesHDR_ = false;
    uint32_t releaseCount_ = 0;
};

struct FramebufferStorageEntry {
    FramebufferKey key;
    RenderTarget* colorTarget = nullptr;
    RenderTarget* depthTarget = nullptr;
    std::unique_ptr<rhi::RenderFramebuffer> framebuffer;
    std::unique_ptr<rhi::RenderFramebuffer> readOnlyDepthFramebuffer;
    uint64_t colorGeneration = 0;
    uint64_t depthGeneration = 0;
};

class FramebufferStorage {
public:
    explicit FramebufferStorage(rhi::RenderDevice* device) : device_(device) {}

    // The entry for the key, made (again) when missing or when a target's
    // textures were remade since it was made.
    FramebufferStorageEntry& get(const FramebufferKey& key, RenderTarget* color, RenderTarget* depth);
    void clear() { entries_.clear(); }
    // Drops every entry binding the target.
    void removeTarget(const RenderTarget* target);
    size_t size() const { return entries_.size(); }

private:
    rhi::RenderDevice* device_;
    std::unordered_map<FramebufferKey, FramebufferStorageEntry, FramebufferKeyHasher> entries_;
};

}  // namespace VE64
