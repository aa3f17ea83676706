#pragma once
// The replacement state in its least form: the reference counts the texture map
// holds on bound replacement images, the memory figures of the debugger and the
// hashes for which a replacement exists. Loading packs fills it in full later.
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "renderer/textures/texture.h"

namespace VE64 {

struct ReplacementState {
    uint64_t maxTextureMemory = 0;
    uint64_t usedTextureMemory = 0;
    uint64_t cachedTextureMemory = 0;
    std::unordered_map<const Texture*, uint32_t> references;
    std::unordered_set<uint64_t> replacementHashes;

    void acquire(const Texture* texture) { ++references[texture]; }
    // A release without a matching acquire does nothing.
    void release(const Texture* texture) {
        auto it = references.find(texture);
        if (it == references.end()) return;
        if (--it->second == 0) references.erase(it);
    }
    uint32_t referenceCount(const Texture* texture) const {
        auto it = references.find(texture);
        return it == references.end() ? 0 : it->second;
    }
};

}  // namespace VE64
