#pragma once
// What a draw-call preset compares a draw call by: the TMEM hashes of its first
// eight tiles, its combiner words, both other-mode words and its geometry mode.
// 88 bytes whose tail is always zero, so that two keys are equal exactly when
// their bytes are and the hash of the bytes names the key.
#include <cstdint>
#include <cstring>
#include <vector>

namespace VE64 {

struct DrawCall;
struct DrawCallTile;

struct DrawCallKey {
    static constexpr uint32_t kHashSlots = 8;
    uint64_t tmemHashes[kHashSlots] = {};
    uint32_t combineL = 0;
    uint32_t combineH = 0;
    uint32_t otherModeL = 0;
    uint32_t otherModeH = 0;
    uint32_t geometryMode = 0;
    uint32_t tail = 0;  // always 0

    // The key of a draw call; a tile that samples a framebuffer copy, or has no
    // hash, leaves its slot 0; tiles past the eighth are not recorded.
    static DrawCallKey fromDrawCall(const DrawCall& call, const std::vector<DrawCallTile>& tiles);
    // Every non-zero hash of this key occurs among the other key's hashes.
    bool hashesContainedIn(const DrawCallKey& other) const;
    bool operator==(const DrawCallKey& other) const { return std::memcmp(this, &other, sizeof(DrawCallKey)) == 0; }
    void clear() { *this = DrawCallKey(); }
};
static_assert(sizeof(DrawCallKey) == 88);

// XXH3 of the key's 88 bytes.
struct DrawCallKeyHasher {
    uint64_t operator()(const DrawCallKey& key) const;
};

}  // namespace VE64
