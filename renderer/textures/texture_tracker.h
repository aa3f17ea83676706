#pragma once
// Texture tracking: while the display-list state builds a workload, every draw's
// tiles reach the texture cache as textures named by a 64-bit hash. The tracker
// hashes what a tile needs, queues each hash once until the cache evicts it, and
// while dumping is on writes each newly seen texture's inputs to the dump folder
// ("%016llx.v%u" plus ".tmem", ".rice.rdram", ".rice.json", ".rice.palette.rdram",
// ".rice.palette.json" and ".tile.json") for texture-pack authors.
//
// Only the display-list thread calls it; it takes no lock.
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "renderer/base/rdp_types.h"
#include "renderer/textures/texture.h"

namespace VE64 {

class TextureCache;

// What tracking reads of the display-list state.
struct TextureTrackerSource {
    const uint8_t* rdram = nullptr;
    uint32_t rdramSize = 0;
    const uint8_t* tmem = nullptr;                    // the 4096 bytes of TMEM
    const LoadOperation* loadOperations = nullptr;    // 512: the last load of each TMEM word
    const std::filesystem::path* dumpDirectory = nullptr;  // null or empty: dumping is off

    bool dumping() const { return dumpDirectory != nullptr && !dumpDirectory->empty(); }
};

class TextureTracker {
public:
    // The hash version dump names carry.
    static constexpr uint32_t kDumpHashVersion = 5;

    // A tile decoded from TMEM: queued with the 4096 TMEM bytes, decoding on.
    uint64_t uploadTile(const TextureTrackerSource& source, const LoadTile& tile, TextureCache& cache, uint64_t frame,
                        uint32_t width, uint32_t height, uint32_t tlut);
    // Bytes [offset, offset + count) of TMEM that the shaders read as they are.
    uint64_t uploadTMEM(const TextureTrackerSource& source, const LoadTile& tile, TextureCache& cache, uint64_t frame,
                        uint32_t offset, uint32_t count, uint32_t width, uint32_t height, uint32_t tlut);
    // A tile named by the hash of the RDRAM image it loaded (a background): its
    // TMEM bytes are queued under that hash once, so that a replacement for the
    // image is found by it.
    void uploadNamed(const TextureTrackerSource& source, TextureCache& cache, uint64_t frame, uint32_t width,
                     uint32_t height, uint64_t hash, const LoadTile& tile, uint32_t tlut);
    // A tile that carries a hash from earlier. A hash the cache has evicted since
    // is queued again from the tile's bytes in TMEM, when they still give that
    // hash; otherwise it is not queued (its bytes are gone) and false is returned.
    bool uploadByHash(const TextureTrackerSource& source, TextureCache& cache, uint64_t frame, uint32_t width,
                      uint32_t height, uint64_t hash, const LoadTile& tile, uint32_t tlut);
    void dump(uint64_t hash, const TextureTrackerSource& source, const LoadTile& tile, uint32_t width,
              uint32_t height, uint32_t tlut);
    void forgetHashes(const std::vector<uint64_t>& hashes);

    // The hash of a raw TMEM range: XXH3 over the bytes, then offset and count.
    static uint64_t hashTMEMRange(const uint8_t* tmem, uint32_t offset, uint32_t count);
    // "%016llx.v%u" of a hash.
    static std::string dumpName(uint64_t hash);

    bool isUploaded(uint64_t hash) const { return uploadedHashes.count(hash) != 0; }

    std::set<uint64_t> uploadedHashes;
    std::set<uint64_t> dumpedHashes;
};

}  // namespace VE64
