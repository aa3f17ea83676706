#pragma once
// The texture map: the slot table of the texture cache. Every uploaded texture
// gets a slot (the index the frame pipeline binds it by, the same whatever form
// the raster pipelines' texture array takes); the map finds a slot by the
// texture's hash, keeps the bound replacement, the sizes and scale the shaders
// need, a version per slot that changes whenever what the slot shows changes, and
// the frame each slot was last used in, so that old textures can be evicted.
// Every operation runs under the cache's map mutex: the map has no lock of its own.
#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "renderer/textures/replacement_state.h"
#include "renderer/textures/texture.h"

namespace VE64 {

// What `use` answers for one hash.
struct TextureUse {
    uint32_t slot = 0;
    std::array<float, 2> scale{1.0f, 1.0f};
    std::array<float, 3> dimensions{1.0f, 1.0f, 1.0f};
    bool hasReplacement = false;
    bool hasMipmaps = false;
    bool halfShift = false;
};

// The frame pipeline's copy of the map, taken under the map mutex while the lock
// count is held (the textures stay alive until it is released).
struct TextureMapSnapshot {
    std::vector<uint32_t> versions;
    std::vector<const Texture*> textures;
    std::vector<const Texture*> replacements;
    std::vector<uint32_t> freeSlots;
    uint32_t slotCount = 0;
    uint32_t globalVersion = 0;
    bool replacementsEnabled = true;
};

class TextureMap {
public:
    TextureMap() = default;
    TextureMap(const TextureMap&) = delete;
    TextureMap& operator=(const TextureMap&) = delete;

    // Gives the texture a slot (the last freed one first) and returns it.
    uint32_t add(uint64_t hash, uint64_t creationFrame, std::unique_ptr<Texture> texture);
    // Binds a replacement to the slot of a hash; an unknown hash is ignored.
    void setReplacement(uint64_t hash, const Texture* replacement, bool halfShift, bool holdReference);
    // Whether the hash has a slot; marks it used in `frame`. Every output is set:
    // an unknown hash answers slot 0, scale (1, 1), dimensions (1, 1, 1) and no
    // replacement.
    bool use(uint64_t hash, uint64_t frame, TextureUse& out);
    // Frees the slots not used for longer than their grace period; `evictedHashes`
    // receives their hashes.
    void evict(uint64_t currentFrame, std::vector<uint64_t>& evictedHashes);
    // Unbinds every replacement (the replacement state is cleared right after).
    void clearReplacements();
    // The replacement state's addLoadedTexture; slots bound to an image it
    // replaces are bound to the new one.
    Texture* addLoadedTexture(std::unique_ptr<Texture> texture, uint32_t directoryIndex,
                              const std::string& relativePath, bool evictable);
    // Null for a free slot or a slot number never given.
    Texture* getTexture(uint32_t slot) const;
    void snapshot(TextureMapSnapshot& out) const;

    // Destroys every texture waiting for deletion.
    void destroyTexturesToDelete() { texturesToDelete.clear(); }

    uint32_t slotCount() const { return static_cast<uint32_t>(hashes.size()); }
    // The grace period of a texture, in frames after its last use.
    static uint64_t gracePeriod(uint64_t lastUse, uint64_t creationFrame);

    using AccessList = std::list<std::pair<uint32_t, uint64_t>>;

    std::unordered_map<uint64_t, uint32_t> hashMap;
    std::vector<std::unique_ptr<Texture>> textures;
    std::vector<std::array<float, 3>> cachedTextureDimensions;
    std::vector<const Texture*> replacements;
    std::vector<std::array<float, 3>> cachedReplacementDimensions;
    std::vector<bool> replacementHalfShift;
    std::vector<bool> replacementReferenced;
    std::vector<std::array<float, 2>> textureScales;
    std::vector<uint64_t> hashes;
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> versions;
    std::vector<uint64_t> creationFrames;
    uint32_t globalVersion = 0;
    AccessList accessList;
    std::vector<AccessList::iterator> accessIterators;
    std::vector<std::unique_ptr<Texture>> texturesToDelete;
    ReplacementState replacementState;
    bool replacementsEnabled = true;
};

}  // namespace VE64
