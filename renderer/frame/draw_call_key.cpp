#include "renderer/frame/draw_call_key.h"

#include <xxhash.h>

#include "renderer/base/draw_data.h"
#include "renderer/frame/draw_call.h"

namespace VE64 {

DrawCallKey DrawCallKey::fromDrawCall(const DrawCall& call, const std::vector<DrawCallTile>& tiles) {
    DrawCallKey key;
    key.combineL = static_cast<uint32_t>(call.combine);
    key.combineH = static_cast<uint32_t>(call.combine >> 32);
    key.otherModeL = call.otherModeL();
    key.otherModeH = call.otherModeH();
    key.geometryMode = call.geometryMode;
    for (uint32_t i = 0; i < call.tileCount && i < kHashSlots; ++i) {
        const uint64_t index = uint64_t(call.firstTile) + i;
        if (index >= tiles.size()) break;
        const DrawCallTile& tile = tiles[index];
        if (tile.textureReference != 0 && !tile.fromFramebuffer) key.tmemHashes[i] = tile.textureReference;
    }
    return key;
}

bool DrawCallKey::hashesContainedIn(const DrawCallKey& other) const {
    for (uint64_t hash : tmemHashes) {
        if (hash == 0) continue;
        bool found = false;
        // A zero slot of the other key is a tile without a hash (a framebuffer
        // copy), not the end of its list: it is passed over.
        for (uint64_t candidate : other.tmemHashes) {
            if (candidate == hash) {
                found = true;
                break;
            }
        }
        if (!found) return false;
    }
    return true;
}

uint64_t DrawCallKeyHasher::operator()(const DrawCallKey& key) const { return XXH3_64bits(&key, sizeof(DrawCallKey)); }

}  // namespace VE64
