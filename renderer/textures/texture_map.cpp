/*
 * Gives each texture a slot number and keeps the slot's data in parallel vectors, with a hash map
 * leading from a texture's hash to its slot. `add` fills a slot, `use` reports what to draw for a
 * hash and moves the slot to the front of the access list, and `evict` walks that list from the
 * back to free slots that have gone unused. Evicted textures are not destroyed there: they wait in
 * `texturesToDelete` until `destroyTexturesToDelete`. Binding, swapping or clearing a replacement
 * raises version numbers, which a snapshot carries to its reader.
 */
#include "renderer/textures/texture_map.h"

#include <algorithm>

namespace VE64 {

uint32_t TextureMap::add(uint64_t hash, uint64_t creationFrame, std::unique_ptr<Texture> texture) {
    uint32_t n;
    if (!freeSlots.empty()) {
        n = freeSlots.back();
        freeSlots.pop_back();
    } else {
        // `slotCount` reads the size of `hashes`, so the number is taken before the vectors grow.
        // Every per-slot vector must gain one element here, or the same index would no longer fit
        // all of them.
        n = slotCount();
        textures.emplace_back();
        cachedTextureDimensions.push_back({0.0f, 0.0f, 0.0f});
        replacements.push_back(nullptr);
        cachedReplacementDimensions.push_back({0.0f, 0.0f, 0.0f});
        replacementHalfShift.push_back(false);
        replacementReferenced.push_back(false);
        textureScales.push_back({1.0f, 1.0f});
        hashes.push_back(0);
        versions.push_back(0);
        creationFrames.push_back(0);
        // `end()` stands for "no node in the access list"; `use` and `evict` rely on it, and a
        // list's end iterator stays valid through inserts and erases.
        accessIterators.push_back(accessList.end());
    }
    // A hash should be added only while it has no slot: this points it at the new slot without
    // freeing an earlier one.
    hashMap[hash] = n;
    cachedTextureDimensions[n] = {static_cast<float>(texture->width), static_cast<float>(texture->height), 1.0f};
    textures[n] = std::move(texture);
    replacements[n] = nullptr;
    replacementHalfShift[n] = false;
    replacementReferenced[n] = false;
    textureScales[n] = {1.0f, 1.0f};
    hashes[n] = hash;
    // Counted up rather than reset, so a reused slot never shows the version its previous texture
    // had.
    versions[n] += 1;
    creationFrames[n] = creationFrame;
    globalVersion += 1;
    accessList.emplace_front(n, creationFrame);
    accessIterators[n] = accessList.begin();
    return n;
}

void TextureMap::setReplacement(uint64_t hash, const Texture* replacement, bool halfShift, bool holdReference) {
    auto found = hashMap.find(hash);
    if (found == hashMap.end() || replacement == nullptr) return;
    const uint32_t s = found->second;
    // Binding the same image again returns before the reference code, so no second reference is
    // taken.
    if (replacements[s] == replacement) {
        replacementHalfShift[s] = halfShift;
        return;
    }
    // The old image is released only if this slot took a reference, so this must run before the
    // flag is overwritten below.
    if (replacements[s] != nullptr && replacementReferenced[s]) replacementState.releaseTexture(replacements[s]);
    replacements[s] = replacement;
    replacementHalfShift[s] = halfShift;
    replacementReferenced[s] = holdReference;
    const Texture* own = textures[s].get();
    const float ownWidth = own ? static_cast<float>(own->width) : 1.0f;
    const float ownHeight = own ? static_cast<float>(own->height) : 1.0f;
    // A 128x64 replacement for a 32x32 texture gives the scale (4, 2).
    textureScales[s] = {static_cast<float>(replacement->width) / ownWidth,
                        static_cast<float>(replacement->height) / ownHeight};
    cachedReplacementDimensions[s] = {static_cast<float>(replacement->width),
                                      static_cast<float>(replacement->height),
                                      static_cast<float>(replacement->mipmaps)};
    versions[s] += 1;
    globalVersion += 1;
    if (holdReference) replacementState.acquireTexture(replacement);
}

bool TextureMap::use(uint64_t hash, uint64_t frame, TextureUse& out) {
    out.scale = {1.0f, 1.0f};
    out.hasMipmaps = false;
    out.halfShift = false;
    auto found = hashMap.find(hash);
    if (found == hashMap.end()) {
        out.slot = 0;
        out.dimensions = {1.0f, 1.0f, 1.0f};
        out.hasReplacement = false;
        return false;
    }
    const uint32_t s = found->second;
    out.slot = s;
    // With replacements switched off the binding stays in the slot, and the texture's own size and
    // scale (1, 1) are reported instead.
    const Texture* replacement = replacementsEnabled ? replacements[s] : nullptr;
    out.hasReplacement = replacement != nullptr;
    if (replacement) {
        out.scale = textureScales[s];
        out.dimensions = cachedReplacementDimensions[s];
        out.hasMipmaps = replacement->mipmaps > 1;
        out.halfShift = replacementHalfShift[s];
    } else {
        out.dimensions = cachedTextureDimensions[s];
    }
    // The slot's node moves to the front with this frame (no allocation).
    if (accessIterators[s] != accessList.end()) {
        accessList.splice(accessList.begin(), accessList, accessIterators[s]);
        accessList.front().second = frame;
    } else {
        accessList.emplace_front(s, frame);
    }
    accessIterators[s] = accessList.begin();
    return true;
}

// A texture that was in use for longer is kept for longer, between 8 and 128 frames. Created in
// frame 100 and last used in 105, it has age 5 and goes from frame 113 on; last used in 150, it
// has age 50 and goes from frame 200 on. `lastUse` must not be below `creationFrame`, as the
// unsigned difference would wrap.
uint64_t TextureMap::gracePeriod(uint64_t lastUse, uint64_t creationFrame) {
    const uint64_t age = lastUse - creationFrame;
    return age < 9 ? 8 : std::min<uint64_t>(age, 128);
}

void TextureMap::evict(uint64_t currentFrame, std::vector<uint64_t>& evictedHashes) {
    evictedHashes.clear();
    auto it = accessList.end();
    while (it != accessList.begin()) {
        --it;
        // The pair is copied, not referenced, because `s` is still needed after the node has been
        // erased.
        const auto [s, lastUse] = *it;
        if (currentFrame - lastUse >= gracePeriod(lastUse, creationFrames[s])) {
            texturesToDelete.push_back(std::move(textures[s]));
            textureScales[s] = {1.0f, 1.0f};
            const uint64_t hash = hashes[s];
            hashes[s] = 0;
            creationFrames[s] = 0;
            freeSlots.push_back(s);
            accessIterators[s] = accessList.end();
            hashMap.erase(hash);
            evictedHashes.push_back(hash);
            // `erase` returns the node after the erased one, so the `--it` at the top of the loop
            // lands on the next older candidate's neighbour towards the front.
            it = accessList.erase(it);
            if (replacementReferenced[s] && replacements[s] != nullptr) replacementState.releaseTexture(replacements[s]);
            replacements[s] = nullptr;
            replacementHalfShift[s] = false;
            replacementReferenced[s] = false;
        } else if (lastUse == currentFrame) {
            // The list is ordered by last use, so all nodes nearer the front were used in this
            // frame too.
            break;
        }
    }
}

// No references are given back one by one, because the replacement state that counts them is
// cleared right after.
void TextureMap::clearReplacements() {
    for (uint32_t s = 0; s < slotCount(); s++) {
        if (replacements[s] == nullptr) continue;
        replacements[s] = nullptr;
        replacementHalfShift[s] = false;
        replacementReferenced[s] = false;
        versions[s] += 1;
    }
    globalVersion += 1;
}

Texture* TextureMap::addLoadedTexture(std::unique_ptr<Texture> texture, uint32_t directoryIndex,
                                      const std::string& relativePath, bool evictable) {
    const Texture* replaced = nullptr;
    Texture* added = replacementState.addLoadedTexture(std::move(texture), directoryIndex, relativePath, evictable,
                                                       texturesToDelete, &replaced);
    if (replaced == nullptr) return added;
    // Several hashes may show the same image, so all slots are searched for the replaced pointer.
    for (uint32_t s = 0; s < slotCount(); s++) {
        if (replacements[s] != replaced) continue;
        // The entry's reference count already covers this slot's reference.
        replacements[s] = added;
        const Texture* own = textures[s].get();
        textureScales[s] = {static_cast<float>(added->width) / (own ? static_cast<float>(own->width) : 1.0f),
                            static_cast<float>(added->height) / (own ? static_cast<float>(own->height) : 1.0f)};
        cachedReplacementDimensions[s] = {static_cast<float>(added->width), static_cast<float>(added->height),
                                          static_cast<float>(added->mipmaps)};
        versions[s] += 1;
        globalVersion += 1;
    }
    return added;
}

Texture* TextureMap::getTexture(uint32_t slot) const { return slot < textures.size() ? textures[slot].get() : nullptr; }

void TextureMap::snapshot(TextureMapSnapshot& out) const {
    out.versions = versions;
    out.textures.resize(textures.size());
    // Plain pointers without ownership: they hold only as long as the map's textures are kept
    // alive.
    for (size_t i = 0; i < textures.size(); i++) out.textures[i] = textures[i].get();
    out.replacements = replacements;
    out.freeSlots = freeSlots;
    out.slotCount = slotCount();
    out.globalVersion = globalVersion;
    out.replacementsEnabled = replacementsEnabled;
}

}  // namespace VE64
