#pragma once
// The texture cache in its least form: the set of content hashes for which a
// replacement texture is loaded. Uploads, packs and descriptors come with the
// texture subsystem, which replaces this.
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "renderer/rhi/render_interface.h"

namespace VE64 {

class TextureCache {
public:
    bool hasReplacement(uint64_t hash) const {
        std::lock_guard lock(mutex_);
        return replacements_.count(hash) != 0;
    }
    void addReplacement(uint64_t hash) {
        std::lock_guard lock(mutex_);
        replacements_.insert(hash);
    }

    // The GPU texture decoded for a TMEM hash (a palette, for reinterpretations),
    // marked used in `frame`; null when the cache holds none.
    rhi::RenderTexture* useTexture(uint64_t hash, uint64_t frame) {
        std::lock_guard lock(mutex_);
        auto it = textures_.find(hash);
        if (it == textures_.end()) return nullptr;
        it->second.lastFrame = frame;
        return it->second.texture;
    }
    // Registers a texture the caller keeps alive.
    void setTexture(uint64_t hash, rhi::RenderTexture* texture) {
        std::lock_guard lock(mutex_);
        textures_[hash] = {texture, 0};
    }

private:
    struct Entry {
        rhi::RenderTexture* texture = nullptr;
        uint64_t lastFrame = 0;
    };
    mutable std::mutex mutex_;
    std::unordered_set<uint64_t> replacements_;
    std::unordered_map<uint64_t, Entry> textures_;
};

}  // namespace VE64
