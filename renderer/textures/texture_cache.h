#pragma once
// The texture cache in its least form: the set of content hashes for which a
// replacement texture is loaded. Uploads, packs and descriptors come with the
// texture subsystem, which replaces this.
#include <cstdint>
#include <mutex>
#include <unordered_set>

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

private:
    mutable std::mutex mutex_;
    std::unordered_set<uint64_t> replacements_;
};

}  // namespace VE64
