#pragma once
// The raster shader cache, in its least form: specialised shaders are not built
// yet, so it keeps the descriptions workload completion asks for, each once, in
// the order they were first asked for. The uber pipelines draw everything
// meanwhile.
#include <cstdint>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "renderer/frame/workload.h"

namespace VE64 {

class RasterShaderUber;

class RasterShaderCache {
public:
    // The uber pipelines that draw while no specialised shader exists (not owned);
    // workload completion waits for their creation before drawing.
    RasterShaderUber* uber = nullptr;

    void submit(const ShaderDescription& description) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (known_.insert(Key{description}).second) descriptions_.push_back(description);
    }
    std::vector<ShaderDescription> descriptions() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return descriptions_;
    }

private:
    struct Key {
        ShaderDescription d;
        bool operator==(const Key& o) const { return d == o.d; }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            uint64_t h = k.d.combine * 0x9E3779B97F4A7C15ull;
            h ^= (k.d.otherMode + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
            h ^= static_cast<uint64_t>(k.d.flags) * 0x165667B19E3779F9ull;
            return static_cast<size_t>(h ^ (h >> 29));
        }
    };
    mutable std::mutex mutex_;
    std::unordered_set<Key, KeyHash> known_;
    std::vector<ShaderDescription> descriptions_;
};

}  // namespace VE64
