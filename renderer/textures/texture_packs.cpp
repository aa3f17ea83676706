// Texture-pack loading: a list of packs (folders or zip archives) replaces the
// loaded ones in one operation. Each pack gets a file system, its database and
// replacement map, its low-mip cache on the GPU; its preloaded images are read
// by the streaming threads before the load returns, and the upload thread then
// looks up replacements for every cached texture.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "common/log.h"
#include "common/printable.h"
#include "renderer/base/render_worker.h"
#include "renderer/textures/file_system_directory.h"
#include "renderer/textures/file_system_zip.h"
#include "renderer/textures/low_mip_cache.h"
#include "renderer/textures/texture_cache.h"

namespace VE64 {
namespace {

// The largest database and low-mip cache read (a zip entry's declared size
// never sizes a buffer beyond it).
constexpr uint64_t kMaxDatabaseSize = 256ull << 20;
constexpr uint64_t kMaxLowMipCacheSize = 1ull << 30;

// A file of a pack read whole; one that is there but refused is said in the log.
bool readWhole(FileSystem& fileSystem, const char* name, uint64_t limit, std::vector<uint8_t>& bytes,
               const std::string& pack) {
    const FileRead read = fileSystem.loadWhole(name, limit, bytes);
    if (read != FileRead::Ok && read != FileRead::Missing)
        cvlog::log(cvlog::Renderer, "texture pack \"%s\": \"%s\" is refused: %s", cvlog::printable(pack).c_str(),
                   name, describeFileRead(read, fileSystem.getSize(name), limit).c_str());
    return read == FileRead::Ok;
}

}  // namespace

bool TextureCache::loadReplacementDirectory(const ReplacementDirectory& directory) {
    return loadReplacementDirectories({directory});
}

bool TextureCache::loadReplacementDirectories(const std::vector<ReplacementDirectory>& directories) {
    // One load or clear at a time: a load's steps run without the map mutex.
    std::lock_guard loading(packLoadMutex_);
    clearPacks();
    // The packs' file systems, databases and maps are made before the map
    // mutex is taken: every frame's texture snapshot waits for it.
    PreparedPacks prepared;
    const bool opened = preparePacks(directories, prepared);
    std::lock_guard lock(textureMapMutex_);
    if (!opened) {
        textureMap_.replacementState.replacementDirectories = directories;
        return false;
    }
    return installPacksLocked(directories, prepared);
}

bool TextureCache::preparePacks(const std::vector<ReplacementDirectory>& directories, PreparedPacks& prepared) {
    const size_t n = directories.size();
    prepared.packs = std::make_shared<ReplacementPacks>();
    ReplacementPacks& packs = *prepared.packs;
    prepared.pathSets.assign(n, {});
    for (const ReplacementDirectory& directory : directories) {
        std::error_code error;
        const std::filesystem::path path(directory.dirOrZipPath);
        const std::filesystem::file_status status = std::filesystem::status(path, error);
        std::shared_ptr<FileSystem> fileSystem;
        if (!error && std::filesystem::is_regular_file(status)) {
            fileSystem = FileSystemZip::create(path, directory.zipBasePath);
            if (!fileSystem) {
                cvlog::verbatim(cvlog::Stream::Err, "Failed to load file system as a pack for replacements.\n");
                return false;
            }
        } else if (!error && std::filesystem::is_directory(status)) {
            fileSystem = FileSystemDirectory::create(path);
            if (!fileSystem) {
                cvlog::verbatim(cvlog::Stream::Err, "Failed to load file system as a directory for replacements.\n");
                return false;
            }
            prepared.editable = n == 1;
        } else {
            cvlog::verbatim(cvlog::Stream::Err, "Failed to identify what type of filesystem the path is.\n");
            return false;
        }
        packs.fileSystems.push_back(std::move(fileSystem));
        packs.names.push_back(directory.dirOrZipPath);
        packs.replacementMaps.emplace_back();
        packs.replacementMapHashVersions.push_back(0);
    }
    try {
        // From the last pack to the first, as their low mips are read.
        for (size_t d = n; d-- > 0;) {
            FileSystem& fileSystem = *packs.fileSystems[d];
            std::vector<uint8_t> bytes;
            prepared.databaseMissing =
                !readWhole(fileSystem, kDatabaseFileName, kMaxDatabaseSize, bytes, directories[d].dirOrZipPath);
            if (prepared.databaseMissing) continue;
            try {
                ReplacementDatabase database = readReplacementDatabase(bytes.data(), bytes.size());
                if (database.unknownEnumerations != 0)
                    cvlog::log(cvlog::Renderer,
                               "texture pack \"%s\": %u operation, shift or auto-path texts of its database are "
                               "unknown and read as \"preload\", \"none\" or \"ve64\"",
                               cvlog::printable(directories[d].dirOrZipPath).c_str(), database.unknownEnumerations);
                if (database.configuration.hashVersion <= kNativeHashVersion) {
                    database.resolvePaths(fileSystem, static_cast<uint32_t>(d), packs.replacementMaps[d],
                                          prepared.pathSets[d]);
                    packs.replacementMapHashVersions[d] = database.configuration.hashVersion;
                    prepared.versions.insert(database.configuration.hashVersion);
                    if (prepared.editable) prepared.editableDatabase = std::move(database);
                }
            } catch (const nlohmann::json::exception& e) {
                // The parser's message quotes the pack's bytes.
                cvlog::verbatim(cvlog::Stream::Err, "JSON parsing error: %s\n", cvlog::printable(e.what()).c_str());
            }
        }
    } catch (const std::exception& e) {
        // A file-system error (a folder that cannot be walked, say) fails the
        // load as a whole: nothing of it is kept.
        cvlog::log(cvlog::Renderer, "Failed to load the texture packs: %s\n", cvlog::printable(e.what()).c_str());
        return false;
    }
    return true;
}

bool TextureCache::installPacksLocked(const std::vector<ReplacementDirectory>& directories, PreparedPacks& prepared) {
    ReplacementState& state = textureMap_.replacementState;
    state.replacementDirectories = directories;
    const size_t n = directories.size();
    const std::shared_ptr<ReplacementPacks> packs = prepared.packs;
    packs->generation = ++packGenerations_;
    std::vector<ReplacementPathSet>& pathSets = prepared.pathSets;
    const bool editable = prepared.editable;
    std::set<uint32_t>& versions = prepared.versions;
    ReplacementDatabase& editableDatabase = prepared.editableDatabase;
    const bool databaseMissing = prepared.databaseMissing;  // of the last pack read (the first in the list)

    rhi::RenderCommandList* copyList = copyCommandList_.get();
    if (copyList != nullptr) copyList->begin();
    uint64_t lowMipBytes = 0;
    std::vector<std::unique_ptr<rhi::RenderBuffer>> uploadBuffers;
    LowMipTextureMap lowMips;
    std::vector<std::unique_ptr<Texture>> discarded;
    try {
        // From the last pack to the first: a later pack's low mips win.
        for (size_t d = n; d-- > 0;) {
            FileSystem& fileSystem = *packs->fileSystems[d];
            std::vector<uint8_t> bytes;
            if (copyList != nullptr && readWhole(fileSystem, kLowMipCacheFileName, kMaxLowMipCacheSize, bytes,
                                                 directories[d].dirOrZipPath)) {
                uploadBuffers.emplace_back();
                std::vector<std::string> refused;
                if (!loadLowMipCache(copyWorker_->device, copyList, bytes.data(), bytes.size(), uploadBuffers.back(),
                                     lowMips, lowMipBytes, discarded, refused)) {
                    cvlog::verbatim(cvlog::Stream::Err, "Failed to load low mip cache.\n");
                }
                for (const std::string& line : refused)
                    cvlog::log(cvlog::Renderer, "texture pack \"%s\": \"%s\": %s",
                               cvlog::printable(directories[d].dirOrZipPath).c_str(), kLowMipCacheFileName,
                               cvlog::printable(line).c_str());
            }
        }
    } catch (const std::exception& e) {
        // A file-system error (a folder that cannot be walked, say) fails the
        // load as a whole: nothing of it is kept.
        cvlog::log(cvlog::Renderer, "Failed to load the texture packs: %s\n", cvlog::printable(e.what()).c_str());
        if (copyList != nullptr) copyList->end();
        for (auto& [path, lowMip] : lowMips) textureMap_.texturesToDelete.push_back(std::move(lowMip.texture));
        for (auto& texture : discarded) textureMap_.texturesToDelete.push_back(std::move(texture));
        return false;
    }
    if (copyList != nullptr) {
        copyList->end();
        if (!lowMips.empty()) {
            copyWorker_->commandQueue->executeCommandLists(&copyList, 1, nullptr, 0, nullptr, 0,
                                                           copyCommandFence_.get());
            copyWorker_->commandQueue->waitForCommandFence(copyCommandFence_.get());
        }
    }
    uploadBuffers.clear();

    if (editable && databaseMissing) {
        // A folder without a database is edited with a fresh one, whose
        // hashes are of the native version: the pack's map is looked up so.
        packs->replacementMapHashVersions[0] = editableDatabase.configuration.hashVersion;
        versions.insert(editableDatabase.configuration.hashVersion);
    }
    packs->hashVersions.assign(versions.begin(), versions.end());
    for (auto& [path, lowMip] : lowMips) state.lowMipTextures[path] = std::move(lowMip);
    for (auto& texture : discarded) textureMap_.texturesToDelete.push_back(std::move(texture));
    state.usedTextureMemory += lowMipBytes;
    state.cachedTextureMemory += lowMipBytes;
    state.streamedPaths.assign(pathSets.begin(), pathSets.end());
    state.pendingResolvedPaths.assign(n, {});
    state.databaseEditable = editable;
    state.database = std::move(editableDatabase);
    publishPacks(packs);

    // The preloads, read by the streaming threads before the load returns.
    size_t queued = 0;
    if (!streamWorkers_.empty()) {
        std::lock_guard streamLock(streamMutex_);
        for (uint32_t d = 0; d < n; d++)
            for (const std::string& path : state.streamedPaths[d]) {
                streamQueue_.push_back({d, path, true, packs->generation});
                queued++;
            }
    }
    if (queued != 0) {
        streamCondition_.notify_all();
        waitForStreaming(false);
    }
    queueReplacementChecks(true, 0);
    return true;
}

bool TextureCache::loadReplacementSource(PackSource source, std::vector<ReplacementDirectory> directories,
                                         std::vector<ReplacementDirectory> switchedOff) {
    std::lock_guard lock(packSourcesMutex_);
    sourcePacks_[static_cast<size_t>(source)] = std::move(directories);
    if (source == PackSource::Mods) switchedOffPacks_ = std::move(switchedOff);
    // Paths compared in their normal form: one pack named twice loads once.
    auto same = [](const ReplacementDirectory& a, const ReplacementDirectory& b) {
        return a.zipBasePath == b.zipBasePath && std::filesystem::path(a.dirOrZipPath).lexically_normal() ==
                                                     std::filesystem::path(b.dirOrZipPath).lexically_normal();
    };
    auto among = [&](const std::vector<ReplacementDirectory>& list, const ReplacementDirectory& pack) {
        return std::any_of(list.begin(), list.end(), [&](const ReplacementDirectory& d) { return same(d, pack); });
    };
    std::vector<ReplacementDirectory> merged;
    for (const auto& list : sourcePacks_)
        for (const ReplacementDirectory& pack : list)
            if (!among(switchedOffPacks_, pack) && !among(merged, pack)) merged.push_back(pack);
    if (merged.empty()) {
        clearReplacementDirectories();
        return true;
    }
    {
        // Both sources naming the packs a mod switch turned on ask for the
        // list that is loaded already: reloading it would drop every bound
        // replacement and show the game's own textures until they came back.
        std::lock_guard lock(textureMapMutex_);
        const ReplacementState& state = textureMap_.replacementState;
        const bool loaded = state.packs != nullptr && state.packs->fileSystems.size() == merged.size() &&
                            state.replacementDirectories.size() == merged.size() &&
                            std::equal(merged.begin(), merged.end(), state.replacementDirectories.begin(), same);
        if (loaded) return true;
    }
    return loadReplacementDirectories(merged);
}

void TextureCache::clearReplacementDirectories() {
    std::lock_guard loading(packLoadMutex_);
    clearPacks();
}

void TextureCache::clearPacks() {
    waitForStreaming(true);
    resetStreamStats();
    std::vector<StreamResult> results;
    {
        std::lock_guard lock(uploadQueueMutex_);
        results.swap(streamResultQueue_);
        resolvedPathQueue_.clear();
    }
    results.clear();  // never bound: destroyed at once
    {
        std::lock_guard lock(refusedImagesMutex_);
        refusedImages_.clear();
    }
    std::shared_ptr<const ReplacementPacks> old;
    ReplacementDatabase oldDatabase;
    std::lock_guard lock(textureMapMutex_);
    ReplacementState& state = textureMap_.replacementState;
    textureMap_.clearReplacements();
    state.clear(textureMap_.texturesToDelete);
    state.streamedPaths.clear();
    state.pendingResolvedPaths.clear();
    // The old tables are freed after the mutex is released (unless a reader
    // still holds them): every frame's snapshot waits for this mutex.
    old = state.packs;
    auto empty = std::make_shared<ReplacementPacks>();
    empty->generation = ++packGenerations_;
    publishPacks(std::move(empty));
    oldDatabase = std::move(state.database);
    state.database = ReplacementDatabase();
}

bool TextureCache::hasReplacement(uint64_t hash) const { return findReplacementEntry(hash).has_value(); }

std::optional<ReplacementResolvedPath> TextureCache::findReplacementEntry(uint64_t hash) const {
    std::lock_guard lock(textureMapMutex_);
    const auto& maps = textureMap_.replacementState.packs->replacementMaps;
    for (size_t d = maps.size(); d-- > 0;) {
        const auto found = maps[d].find(hash);
        if (found != maps[d].end()) return found->second;
    }
    return std::nullopt;
}

void TextureCache::queueReplacementChecks(bool clearQueue, uint64_t onlyHash) {
    const std::shared_ptr<const ReplacementPacks> packs = textureMap_.replacementState.packs;
    std::vector<ReplacementResolvedPath> found;
    for (uint32_t s = 0; s < textureMap_.slotCount(); s++) {
        const Texture* t = textureMap_.textures[s].get();
        if (t == nullptr) continue;
        resolveReplacement(*packs, textureMap_.hashes[s], t->width, t->height, t->tlut, t->loadTile, t->bytes,
                           t->decodeTMEM, found, onlyHash);
    }
    {
        std::lock_guard lock(uploadQueueMutex_);
        if (clearQueue) resolvedPathQueue_.clear();
        resolvedPathQueue_.insert(resolvedPathQueue_.end(), std::make_move_iterator(found.begin()),
                                  std::make_move_iterator(found.end()));
    }
    uploadQueueChanged_.notify_all();
}

}  // namespace VE64
