// Editing the one folder pack loaded alone, while the game runs: a file of the
// pack made the replacement of a texture, one entry's operation or shift, the
// defaults, unused entries dropped, and the database saved back into the folder.
// The pack's map is changed as a copy that replaces the shared tables, so that
// the upload and streaming threads never see it half-changed.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "common/log.h"
#include "renderer/base/render_worker.h"
#include "renderer/textures/texture_cache.h"
#include "renderer/textures/texture_images.h"
#include "runtime/safe_file.h"

namespace VE64 {

// Makes a file of the pack the replacement for `hash`: reads it, uploads it if it is not loaded
// yet, then records it in the database and the pack's map and queues the binding. Each failure
// returns before the database, the map or the queues are changed.
bool TextureCache::addReplacement(uint64_t hash, const std::string& path, ReplacementShift shift) {
    // Both waits come before the map mutex is locked; a thread being waited for that needed the
    // mutex could otherwise never finish.
    waitForStreaming(false);
    waitForUploads();
    std::lock_guard lock(textureMapMutex_);
    ReplacementState& state = textureMap_.replacementState;
    if (!state.databaseEditable || state.packs->fileSystems.empty()) return false;
    // This copy of the shared pointer keeps the old tables, and the `fileSystem` reference into
    // them, alive after `publishPacks` has put the edited ones in place.
    const std::shared_ptr<const ReplacementPacks> packs = state.packs;
    FileSystem& fileSystem = *packs->fileSystems[0];
    std::string relativePath = path;
    // The path serves as a key below, so "walls\brick.png" and "walls/brick.png" must come out the
    // same.
    std::replace(relativePath.begin(), relativePath.end(), '\\', '/');
    const uint64_t size = fileSystem.getSize(relativePath);
    if (size == 0 || size > kMaxReplacementFileSize) return false;
    std::vector<uint8_t> bytes(size);
    if (!fileSystem.load(relativePath, bytes.data(), size)) return false;

    Texture* loaded = state.findLoadedTexture(0, relativePath);
    std::unique_ptr<Texture> created;
    if (loaded == nullptr) {
        if (copyCommandList_ == nullptr) return false;
        std::unique_ptr<rhi::RenderBuffer> staging;
        copyCommandList_->begin();
        created = createTextureFromBytes(copyWorker_->device, copyCommandList_.get(), bytes, staging);
        // Ended before the result is checked, so that a refused image does not leave the command
        // list open for the next `begin`.
        copyCommandList_->end();
        if (!created) return false;
        rhi::RenderCommandList* list = copyCommandList_.get();
        copyWorker_->commandQueue->executeCommandLists(&list, 1, nullptr, 0, nullptr, 0, copyCommandFence_.get());
        // Blocks until the GPU has finished the copy, because `staging` is destroyed at the end of
        // this block.
        copyWorker_->commandQueue->waitForCommandFence(copyCommandFence_.get());
    }

    ReplacementTexture entry;
    entry.path = ReplacementDatabase::removeKnownExtension(relativePath);
    entry.hashes.ve64 = ReplacementDatabase::hashToString(hash);
    entry.operation = ReplacementOperation::Auto;
    entry.shift = shift;
    state.database.addReplacement(entry);
    // Holds the entry's own operation and shift beside the resolved ones; `applyEntryChange` later
    // updates both in step. The path keeps its extension here, unlike in the database entry.
    const ReplacementResolvedPath resolved{0,
                                           hash,
                                           relativePath,
                                           state.database.resolveOperation(relativePath, ReplacementOperation::Auto),
                                           ReplacementOperation::Auto,
                                           state.database.resolveShift(relativePath, shift),
                                           shift};
    auto edited = std::make_shared<ReplacementPacks>(*packs);
    edited->replacementMaps[0][hash] = resolved;
    publishPacks(edited);
    {
        // The queue mutex is taken while the map mutex is held; code that needs both must keep
        // this order to avoid a deadlock.
        std::lock_guard queueLock(uploadQueueMutex_);
        // An image already loaded only needs its binding queued. A new one is handed over as a
        // stream result, with its binding stored under the same path; both are added under one
        // lock, so the result is never seen without it.
        if (loaded != nullptr) {
            resolvedPathQueue_.push_back(resolved);
        } else {
            streamResultQueue_.push_back({std::move(created), 0, relativePath, false, packs->generation});
            state.pendingResolvedPaths[0].emplace(relativePath, resolved);
        }
    }
    uploadQueueChanged_.notify_all();
    return true;
}

// The caller must hold the map mutex. The database takes the change even when the pack's map has
// nothing for the hash; in that case there is nothing to publish or check again.
void TextureCache::applyEntryChange(const ReplacementTexture& entry, uint64_t hash) {
    ReplacementState& state = textureMap_.replacementState;
    state.database.addReplacement(entry);
    if (state.packs->replacementMaps.empty() || !state.packs->replacementMaps[0].contains(hash)) return;
    auto edited = std::make_shared<ReplacementPacks>(*state.packs);
    ReplacementResolvedPath& value = edited->replacementMaps[0].at(hash);
    value.operation = entry.operation;
    value.shift = entry.shift;
    value.resolvedOperation = state.database.resolveOperation(value.relativePath, entry.operation);
    value.resolvedShift = state.database.resolveShift(value.relativePath, entry.shift);
    publishPacks(edited);
    queueReplacementChecks(false, hash);
}

void TextureCache::setReplacementOperation(uint64_t hash, ReplacementOperation operation) {
    std::lock_guard lock(textureMapMutex_);
    ReplacementState& state = textureMap_.replacementState;
    if (!state.databaseEditable) return;
    ReplacementTexture entry = state.database.getReplacement(hash);
    // An entry without a hash string means the database has none for this texture, so nothing is
    // created. Otherwise the whole entry is written back with one field changed, which keeps its
    // path and shift.
    if (entry.hashes.ve64.empty()) return;
    entry.operation = operation;
    applyEntryChange(entry, hash);
}

void TextureCache::setReplacementShift(uint64_t hash, ReplacementShift shift) {
    std::lock_guard lock(textureMapMutex_);
    ReplacementState& state = textureMap_.replacementState;
    if (!state.databaseEditable) return;
    ReplacementTexture entry = state.database.getReplacement(hash);
    if (entry.hashes.ve64.empty()) return;
    entry.shift = shift;
    applyEntryChange(entry, hash);
}

void TextureCache::setReplacementDefaultOperation(ReplacementOperation operation) {
    std::lock_guard lock(textureMapMutex_);
    ReplacementState& state = textureMap_.replacementState;
    if (!state.databaseEditable || state.packs->replacementMaps.empty()) return;
    // The new default must be in place before the refresh, or the map would be resolved against
    // the old one.
    state.database.configuration.defaultOperation = operation;
    auto edited = std::make_shared<ReplacementPacks>(*state.packs);
    state.database.refreshOperations(edited->replacementMaps[0]);
    publishPacks(edited);
    // Passes 0 instead of one texture's hash, since a changed default can affect many entries.
    queueReplacementChecks(false, 0);
}

void TextureCache::setReplacementDefaultShift(ReplacementShift shift) {
    std::lock_guard lock(textureMapMutex_);
    ReplacementState& state = textureMap_.replacementState;
    if (!state.databaseEditable || state.packs->replacementMaps.empty()) return;
    state.database.configuration.defaultShift = shift;
    auto edited = std::make_shared<ReplacementPacks>(*state.packs);
    state.database.refreshShifts(edited->replacementMaps[0]);
    publishPacks(edited);
    queueReplacementChecks(false, 0);
}

// Drops the database entries that have neither a path of their own nor a file in the pack's map.
// An entry with an empty path stays if the map found a file for its hash. The map itself needs no
// edit, as the dropped entries have no file there.
void TextureCache::removeUnusedReplacements() {
    std::lock_guard lock(textureMapMutex_);
    ReplacementState& state = textureMap_.replacementState;
    if (!state.databaseEditable || state.packs->replacementMaps.empty()) return;
    const ReplacementMap& map = state.packs->replacementMaps[0];
    std::vector<ReplacementTexture> kept;
    for (ReplacementTexture& texture : state.database.textures) {
        auto found = map.find(ReplacementDatabase::stringToHash(texture.hashes.ve64));
        if (!texture.path.empty() || (found != map.end() && !found->second.relativePath.empty()))
            kept.push_back(std::move(texture));
    }
    state.database.textures = std::move(kept);
    // The entries have moved to new positions, so the lookup by hash is built again.
    state.database.buildHashMap();
}

bool TextureCache::saveReplacementDatabase() {
    std::lock_guard lock(textureMapMutex_);
    ReplacementState& state = textureMap_.replacementState;
    if (!state.databaseEditable || state.replacementDirectories.empty()) return false;
    namespace fs = std::filesystem;
    const fs::path target = fs::path(state.replacementDirectories[0].dirOrZipPath) / kDatabaseFileName;
    const fs::path written = vuderu::path_with_suffix(target, ".new");
    const fs::path old = vuderu::path_with_suffix(target, ".old");
    // The text is made in memory first, so a database that cannot be written out touches no file.
    std::ostringstream text;
    if (!writeReplacementDatabase(state.database, text)) return false;
    // ".new" whole on the disk before anything is renamed: a crash leaves one
    // whole database, under its name or under ".old".
    if (const int error = vuderu::write_synced_file(written, text.str()); error != 0) {
        cvlog::verbatim(cvlog::Stream::Err, "%s\n", std::strerror(error));
        return false;
    }
    // One error code runs through the steps, and a rename happens only while it is clear. If the
    // previous ".old" cannot be removed, the current database keeps its name. On a first save
    // there is no target, and ".new" is renamed directly.
    std::error_code error;
    if (fs::exists(target, error)) {
        if (fs::exists(old, error)) fs::remove(old, error);
        if (!error) fs::rename(target, old, error);
    }
    if (!error) fs::rename(written, target, error);
    if (error) {
        cvlog::verbatim(cvlog::Stream::Err, "%s\n", error.message().c_str());
        return false;
    }
    // Renames change the folder's entries rather than the file's contents, so the folder is synced
    // as well.
    vuderu::sync_folder_of(target);
    return true;
}

}  // namespace VE64
