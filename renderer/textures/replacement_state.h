#pragma once
// What the texture cache keeps about the loaded texture packs: the replacement
// images loaded from them (keyed per pack and path), the low-mip textures, the
// streaming bookkeeping, and a memory budget within which the images that may
// be unloaded are released least recently first. It lives in the texture map
// and is guarded by the cache's map mutex.
//
// The packs' read-only tables (file systems, replacement maps, hash versions)
// are one shared record, `ReplacementPacks`, replaced as a whole when packs are
// loaded, cleared or edited: the upload and streaming threads read a snapshot
// of it without the map mutex, and the snapshot keeps the file systems alive
// until the last reader is done, so clearing packs never frees what a reader
// still uses. Its generation tells results of earlier packs from current ones.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "renderer/textures/file_system.h"
#include "renderer/textures/replacement_map.h"
#include "renderer/textures/texture.h"

namespace VE64 {

// One pack in the list to load: a folder or a zip archive, and the folder inside
// a zip archive that serves as its root (empty: the archive's root).
struct ReplacementDirectory {
    std::string dirOrZipPath;
    std::string zipBasePath;
    bool operator==(const ReplacementDirectory&) const = default;
};

struct ReplacementPacks {
    uint64_t generation = 0;
    std::vector<std::shared_ptr<FileSystem>> fileSystems;  // by directory index
    std::vector<std::string> names;                        // the packs' paths, for the log
    std::vector<ReplacementMap> replacementMaps;
    std::vector<uint32_t> replacementMapHashVersions;  // 0 for a pack without a usable database
    std::vector<uint32_t> hashVersions;                // distinct, ascending
};

struct LoadedTexture {
    uint32_t directoryIndex = 0;
    std::string relativePath;
    std::unique_ptr<Texture> texture;
    uint32_t references = 0;
    std::list<Texture*>::iterator releasedPosition;
    bool released = false;  // `releasedPosition` is valid
};

struct LowMipTexture {
    std::unique_ptr<Texture> texture;
    bool transitioned = false;
};
using LowMipTextureMap = std::unordered_map<std::string, LowMipTexture>;

class ReplacementState {
public:
    ReplacementState();
    ~ReplacementState();

    // XXH3-64 of the directory index (4 little-endian bytes) and the path.
    static uint64_t loadedTextureKey(uint32_t directoryIndex, const std::string& relativePath);
    // Takes the image; an image already held under the key goes to
    // `texturesToDelete` (destroyed after the frames in flight) and `replaced`
    // names it, so that the texture map rebinds its slots. The entry keeps its
    // reference count. Not evictable: the caller counts the memory.
    Texture* addLoadedTexture(std::unique_ptr<Texture> texture, uint32_t directoryIndex,
                              const std::string& relativePath, bool evictable,
                              std::vector<std::unique_ptr<Texture>>& texturesToDelete,
                              const Texture** replaced = nullptr);
    Texture* findLoadedTexture(uint32_t directoryIndex, const std::string& relativePath) const;
    void acquireTexture(const Texture* texture);
    void releaseTexture(const Texture* texture);
    // References slots hold on an evictable image (0 for others).
    uint32_t referenceCount(const Texture* texture) const;
    // Releases unused evictable images, the one released longest ago first,
    // while the cached memory is above the budget.
    void evictOverBudget(std::vector<std::unique_ptr<Texture>>& texturesToDelete);
    // Hands every image and low-mip texture to deferred deletion and empties
    // the tables (the packs record is the loader's).
    void clear(std::vector<std::unique_ptr<Texture>>& texturesToDelete);
    size_t loadedTextureCount() const { return loadedTextureMap.size(); }

    std::unordered_map<uint64_t, LoadedTexture> loadedTextureMap;
    std::unordered_map<const Texture*, uint64_t> evictableTextureMap;  // to its key
    std::list<Texture*> releasedTextureList;                           // most recently released first
    LowMipTextureMap lowMipTextures;
    std::shared_ptr<const ReplacementPacks> packs;  // never null
    std::vector<std::set<std::string>> streamedPaths;
    std::vector<std::multimap<std::string, ReplacementResolvedPath>> pendingResolvedPaths;
    std::vector<ReplacementDirectory> replacementDirectories;
    uint64_t usedTextureMemory = 0;
    uint64_t cachedTextureMemory = 0;
    uint64_t maxTextureMemory = 0;
    ReplacementDatabase database;
    bool databaseEditable = false;
};

}  // namespace VE64
