/*
 * Holds the images loaded from texture packs and picks the ones to unload. An evictable image
 * moves between use and the released list as `acquireTexture` and `releaseTexture` count its
 * references, and `evictOverBudget` takes from the back of that list. The maps, the list and the
 * two memory totals describe the same images and must change together. Nothing here locks, so
 * callers serialize the calls.
 */
#include "renderer/textures/replacement_state.h"

#include <cstring>

#include <xxhash.h>

namespace VE64 {

ReplacementState::ReplacementState() : packs(std::make_shared<ReplacementPacks>()) {}
ReplacementState::~ReplacementState() = default;

// The index takes a fixed four bytes ahead of the path, lowest byte first whatever the machine's
// byte order: index 258 becomes 02 01 00 00.
uint64_t ReplacementState::loadedTextureKey(uint32_t directoryIndex, const std::string& relativePath) {
    std::string bytes(4 + relativePath.size(), '\0');
    for (int i = 0; i < 4; i++) bytes[i] = static_cast<char>((directoryIndex >> (8 * i)) & 0xFF);
    std::memcpy(bytes.data() + 4, relativePath.data(), relativePath.size());
    return XXH3_64bits(bytes.data(), bytes.size());
}

Texture* ReplacementState::addLoadedTexture(std::unique_ptr<Texture> texture, uint32_t directoryIndex,
                                            const std::string& relativePath, bool evictable,
                                            std::vector<std::unique_ptr<Texture>>& texturesToDelete,
                                            const Texture** replaced) {
    if (replaced != nullptr) *replaced = nullptr;
    const uint64_t key = loadedTextureKey(directoryIndex, relativePath);
    LoadedTexture& entry = loadedTextureMap[key];
    if (entry.texture) {
        // The earlier image leaves every table it is in (it keeps no slot's
        // reference: slots bound to it keep pointing at it until rebound, and
        // it lives until the frames in flight are done).
        Texture* old = entry.texture.get();
        if (replaced != nullptr) *replaced = old;
        // Only evictable images are in this map, so the totals stay untouched for others. The list
        // position must go before the flag is reset, since the flag says whether the iterator may
        // be used.
        if (evictableTextureMap.erase(old) != 0) {
            if (entry.released) releasedTextureList.erase(entry.releasedPosition);
            cachedTextureMemory -= old->memorySize;
            if (entry.references > 0) usedTextureMemory -= old->memorySize;
        }
        entry.released = false;
        texturesToDelete.push_back(std::move(entry.texture));
    }
    entry.directoryIndex = directoryIndex;
    entry.relativePath = relativePath;
    entry.texture = std::move(texture);
    Texture* added = entry.texture.get();
    if (evictable) {
        // A replaced entry keeps its count, so the new image can be in use from the start: with 2
        // references and 8 MiB both totals grow by 8 MiB, with none only the cached one does.
        if (entry.references > 0) {
            usedTextureMemory += added->memorySize;
        } else {
            releasedTextureList.push_front(added);
            entry.releasedPosition = releasedTextureList.begin();
            entry.released = true;
        }
        evictableTextureMap[added] = key;
        cachedTextureMemory += added->memorySize;
    }
    return added;
}

Texture* ReplacementState::findLoadedTexture(uint32_t directoryIndex, const std::string& relativePath) const {
    auto found = loadedTextureMap.find(loadedTextureKey(directoryIndex, relativePath));
    return found == loadedTextureMap.end() ? nullptr : found->second.texture.get();
}

void ReplacementState::acquireTexture(const Texture* texture) {
    auto found = evictableTextureMap.find(texture);
    if (found == evictableTextureMap.end()) return;
    LoadedTexture& entry = loadedTextureMap.at(found->second);
    // Memory counts as used once per image, on the step from 0 to 1: three acquisitions of a 4 MiB
    // image add 4 MiB, not 12.
    if (entry.references == 0) {
        if (entry.released) releasedTextureList.erase(entry.releasedPosition);
        entry.released = false;
        usedTextureMemory += texture->memorySize;
    }
    entry.references++;
}

void ReplacementState::releaseTexture(const Texture* texture) {
    auto found = evictableTextureMap.find(texture);
    if (found == evictableTextureMap.end()) return;
    LoadedTexture& entry = loadedTextureMap.at(found->second);
    // The count is unsigned: a release without a matching acquire must stop here or it would wrap
    // around.
    if (entry.references == 0) return;
    if (--entry.references == 0) {
        releasedTextureList.push_front(entry.texture.get());
        entry.releasedPosition = releasedTextureList.begin();
        entry.released = true;
        usedTextureMemory -= texture->memorySize;
    }
}

uint32_t ReplacementState::referenceCount(const Texture* texture) const {
    auto found = evictableTextureMap.find(texture);
    return found == evictableTextureMap.end() ? 0 : loadedTextureMap.at(found->second).references;
}

void ReplacementState::evictOverBudget(std::vector<std::unique_ptr<Texture>>& texturesToDelete) {
    // With a budget of 100 and 130 cached, evicting an image of 40 leaves 90 and ends the loop.
    // Images in use are not on the list, so the total can stay above the budget. The used total
    // needs no change, as the last release already lowered it.
    while (cachedTextureMemory > maxTextureMemory && !releasedTextureList.empty()) {
        Texture* texture = releasedTextureList.back();
        releasedTextureList.pop_back();
        const uint64_t key = evictableTextureMap.at(texture);
        LoadedTexture& entry = loadedTextureMap.at(key);
        // Its path may be streamed again when a texture needs it.
        if (entry.directoryIndex < streamedPaths.size()) streamedPaths[entry.directoryIndex].erase(entry.relativePath);
        cachedTextureMemory -= texture->memorySize;
        evictableTextureMap.erase(texture);
        texturesToDelete.push_back(std::move(entry.texture));
        loadedTextureMap.erase(key);
    }
}

void ReplacementState::clear(std::vector<std::unique_ptr<Texture>>& texturesToDelete) {
    for (auto& [key, entry] : loadedTextureMap)
        if (entry.texture) texturesToDelete.push_back(std::move(entry.texture));
    for (auto& [path, lowMip] : lowMipTextures)
        if (lowMip.texture) texturesToDelete.push_back(std::move(lowMip.texture));
    loadedTextureMap.clear();
    evictableTextureMap.clear();
    releasedTextureList.clear();
    lowMipTextures.clear();
    replacementDirectories.clear();
    pendingResolvedPaths.clear();
    databaseEditable = false;
    usedTextureMemory = 0;
    cachedTextureMemory = 0;
}

}  // namespace VE64
