/*
 * Queues texture uploads for the upload thread, runs the threads that load pack images in the
 * background, and gives locked access to the texture map. An upload enters through `queueUpload`;
 * a pack image is taken from the stream queue, loaded and copied by a streaming thread, then
 * handed over as a result under the upload queue's mutex. Separate mutexes guard the upload queue,
 * the stream queue, the map, the readers' pack record, the load times and the refused images. Pack
 * requests carry a generation, so those made for earlier packs can be told apart.
 */
#include "renderer/textures/texture_cache.h"

#include <algorithm>
#include <iterator>
#include <chrono>
#include <cstring>
#include <system_error>

#include "common/log.h"
#include "common/printable.h"
#include "renderer/base/render_worker.h"
#include "renderer/base/thread_utilities.h"
#include "renderer/shaders/descriptor_sets.h"
#include "renderer/textures/texture_images.h"

namespace VE64 {

TextureCache::TextureCache(RenderWorker* directWorker, RenderWorker* copyWorker, uint32_t streamThreadCount,
                           const ShaderLibrary* shaderLibrary)
    : shaderLibrary_(shaderLibrary), directWorker_(directWorker), copyWorker_(copyWorker) {
    // Readers start with the map's own record, which is never null, so `currentPacks` has
    // something to return before any pack is loaded.
    readerPacks_ = textureMap_.replacementState.packs;
    if (directWorker_ == nullptr || copyWorker_ == nullptr) return;
    copyCommandList_ = copyWorker_->commandQueue ? copyWorker_->commandQueue->createCommandList() : nullptr;
    copyCommandFence_ = copyWorker_->device->createCommandFence();
    copySemaphore_ = directWorker_->device->createCommandSemaphore();
    rhi::RenderPoolDesc poolDesc;
    poolDesc.heapType = rhi::RenderHeapType::UPLOAD;
    poolDesc.useLinearAlgorithm = true;
    poolDesc.allowOnlyBuffers = true;
    uploadPool_ = directWorker_->device->createPool(poolDesc);
    if (!copyCommandList_ || !copyCommandFence_ || !copySemaphore_ || !uploadPool_ || !directWorker_->commandList ||
        !copyWorker_->commandList || !directWorker_->commandFence) {
        cvlog::log(cvlog::Renderer, "texture cache: the device could not make its upload objects; textures are not "
                                    "uploaded");
        return;
    }
    // Set before the thread starts: `waitForUploads` takes a false flag to mean that no thread
    // will empty the queue, and returns at once.
    uploadThreadRunning_ = true;
    uploadThread_ = std::thread([this] { uploadThreadLoop(); });

    // Every thread counts as active before it exists and subtracts itself on reaching its wait.
    // Starting at 0 would let `waitForStreaming` return while threads are still starting up.
    streamThreadsActive_ = static_cast<int32_t>(streamThreadCount);
    for (uint32_t i = 0; i < streamThreadCount; i++) {
        auto worker = std::make_unique<StreamWorker>();
        worker->worker = std::make_unique<RenderWorker>(directWorker_->device, "VE64 Stream Worker",
                                                        rhi::RenderCommandListType::COPY);
        worker->running = true;
        // The thread keeps this plain pointer. It stays valid when the vector grows, because only
        // the owning pointers move, and the destructor joins the thread before freeing the worker.
        StreamWorker* w = worker.get();
        worker->thread = std::thread([this, w] { streamThreadLoop(*w); });
        streamWorkers_.push_back(std::move(worker));
    }
}

void TextureCache::streamThreadLoop(StreamWorker& worker) {
    Thread::setCurrentThreadName("VE64 Stream");
    Thread::setCurrentThreadPriority(Thread::Priority::Low);
    while (worker.running) {
        StreamRequest request;
        {
            std::unique_lock lock(streamMutex_);
            // Parking and taking a request both happen under the stream mutex. `waitForStreaming`
            // therefore cannot see an empty queue and an idle count while a thread already has a
            // request in hand.
            streamThreadsActive_--;
            // While streaming is held only preloads are served, so that a load
            // still returns.
            const auto servable = [&] {
                if (!streamHeld_) return streamQueue_.empty() ? streamQueue_.end() : std::prev(streamQueue_.end());
                auto newest = std::find_if(streamQueue_.rbegin(), streamQueue_.rend(),
                                           [](const StreamRequest& r) { return r.preload; });
                // A reverse iterator's base lies one past its element, hence the step back. With
                // preloads P and others S in the queue P0 S1 P2 S3, the search stops at P2, its
                // base is S3, and the result is P2.
                return newest == streamQueue_.rend() ? streamQueue_.end() : std::prev(newest.base());
            };
            streamCondition_.wait(lock, [&] { return !worker.running || servable() != streamQueue_.end(); });
            streamThreadsActive_++;
            // The newest request first: what drawing needs now.
            if (auto next = servable(); next != streamQueue_.end()) {
                request = std::move(*next);
                streamQueue_.erase(next);
            }
        }
        // Nothing was taken when the thread was woken to stop; the loop condition then ends it.
        if (request.relativePath.empty()) continue;

        const auto start = std::chrono::steady_clock::now();
        // The snapshot is held for the whole load, so the file systems in it outlive a clear or
        // reload of the packs that happens meanwhile.
        const std::shared_ptr<const ReplacementPacks> packs = currentPacks();
        // A request of packs cleared since is dropped.
        if (packs->generation != request.generation || request.directoryIndex >= packs->fileSystems.size() ||
            !worker.worker->commandList) {
            continue;
        }
        rhi::RenderCommandList* list = worker.worker->commandList.get();
        list->begin();
        std::unique_ptr<Texture> texture = loadPackImage(*packs, request.directoryIndex, request.relativePath,
                                                         worker.worker->device, list, worker.bytes,
                                                         worker.uploadBuffer);
        list->end();
        // Covers reading the file and recording the copy, including loads that fail, but not the
        // GPU work waited for below.
        addStreamLoadTime(static_cast<uint64_t>(
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count()));
        // The buffer is kept for the next image only while it is small.
        if (worker.bytes.capacity() > (16u << 20)) std::vector<uint8_t>().swap(worker.bytes);
        if (!texture) continue;
        worker.worker->execute();
        // The copy must be finished before the texture is handed on, and also before the next
        // round records into the same command list and reuses the upload buffer.
        worker.worker->wait();
        {
            std::lock_guard lock(uploadQueueMutex_);
            streamResultQueue_.push_back({std::move(texture), request.directoryIndex, request.relativePath,
                                          request.preload, request.generation});
        }
        uploadQueueChanged_.notify_all();
    }
}

void TextureCache::addStreamLoadTime(uint64_t microseconds) {
    std::lock_guard lock(streamStatsMutex_);
    streamLoadTimeTotal_ += microseconds;
    streamLoadCount_ += 1;
}

void TextureCache::resetStreamStats() {
    std::lock_guard lock(streamStatsMutex_);
    streamLoadTimeTotal_ = 0;
    streamLoadCount_ = 0;
}

// The flag changes under the mutex the threads test it with, and all of them are woken because
// releasing the hold can make requests servable for several.
void TextureCache::holdStreaming(bool hold) {
    {
        std::lock_guard lock(streamMutex_);
        streamHeld_ = hold;
    }
    streamCondition_.notify_all();
}

std::shared_ptr<const ReplacementPacks> TextureCache::currentPacks() const {
    std::lock_guard lock(packsMutex_);
    return readerPacks_;
}

// The caller holds the map mutex, which covers the first assignment; the second has its own lock
// so that readers never wait for the map. The order is map mutex first, then this one.
void TextureCache::publishPacks(std::shared_ptr<const ReplacementPacks> packs) {
    textureMap_.replacementState.packs = packs;
    std::lock_guard lock(packsMutex_);
    readerPacks_ = std::move(packs);
}

TextureCache::~TextureCache() {
    // Drops the pending requests and lets those already taken finish. The streaming threads end
    // before the upload thread, since they still deliver results into its queue.
    waitForStreaming(true);
    for (auto& worker : streamWorkers_) {
        {
            // Changing the flag under the mutex closes the gap between a thread's test of it and
            // its going to sleep, in which the wake-up would be lost.
            std::lock_guard lock(streamMutex_);
            worker->running = false;
        }
        streamCondition_.notify_all();
        worker->thread.join();
    }
    streamWorkers_.clear();
    if (uploadThread_.joinable()) {
        {
            std::lock_guard lock(uploadQueueMutex_);
            uploadThreadRunning_ = false;
        }
        uploadQueueChanged_.notify_all();
        uploadThread_.join();
    }
    // Releases callers of `waitForUploads`, whose condition also holds once the thread no longer
    // runs.
    uploadQueueFinished_.notify_all();
    decodeDescriptorSets_.clear();
    tmemUploadBuffers_.clear();
    uploadPool_.reset();
    copySemaphore_.reset();
    copyCommandFence_.reset();
    copyCommandList_.reset();
}

// 16 hardware threads give 4, 7 give 1, and a reported count of 0 still gives 1.
uint32_t TextureCache::streamThreadCountFor(uint32_t hardwareThreads) {
    return hardwareThreads < 4 ? 1 : hardwareThreads / 4;
}

// 6 GiB of video memory gives 4 GiB; 600 MiB would give 400 MiB and is raised to 512 MiB.
uint64_t TextureCache::replacementBudgetFor(uint64_t dedicatedVideoMemory) {
    return std::max<uint64_t>(2 * dedicatedVideoMemory / 3, 0x20000000);
}

void TextureCache::queueUpload(uint64_t hash, uint64_t creationFrame, const uint8_t* bytes, int32_t byteCount,
                               uint32_t width, uint32_t height, uint32_t tlut, const LoadTile& loadTile,
                               bool decodeTMEM) {
    TextureUpload upload;
    upload.hash = hash;
    upload.creationFrame = creationFrame;
    upload.width = width;
    upload.height = height;
    upload.tlut = tlut;
    upload.loadTile = loadTile;
    upload.decodeTMEM = decodeTMEM;
    // A null pointer or a count of 0 or less still queues the upload, with an empty byte list.
    if (bytes != nullptr && byteCount > 0) {
        // TMEM holds 4096 bytes: an upload never carries more.
        if (byteCount > static_cast<int32_t>(kTMEMBytes)) {
            static cvlog::Limiter limiter(1);
            if (limiter.allow())
                cvlog::log(cvlog::Renderer, "texture %016llx: %d bytes queued, only the first 4096 are uploaded",
                           static_cast<unsigned long long>(hash), byteCount);
            byteCount = kTMEMBytes;
        }
        upload.bytes.assign(bytes, bytes + byteCount);
    }
    {
        // The bytes are copied before the lock is taken, so the queue is held only for the push.
        std::lock_guard lock(uploadQueueMutex_);
        uploadQueue_.push_back(std::move(upload));
    }
    uploadQueueChanged_.notify_all();
}

void TextureCache::waitForUploads() {
    std::unique_lock lock(uploadQueueMutex_);
    // An empty queue stands for finished work, so entries have to stay queued until their batch is
    // published, not just until it is picked up.
    uploadQueueFinished_.wait(lock, [&] { return uploadQueue_.empty() || !uploadThreadRunning_; });
}

bool TextureCache::useTexture(uint64_t hash, uint64_t frame, uint32_t& slot) {
    TextureUse use;
    const bool known = useTexture(hash, frame, use);
    slot = use.slot;
    return known;
}

bool TextureCache::useTexture(uint64_t hash, uint64_t frame, TextureUse& use) {
    std::lock_guard lock(textureMapMutex_);
    return textureMap_.use(hash, frame, use);
}

rhi::RenderTexture* TextureCache::useTexture(uint64_t hash, uint64_t frame) {
    std::lock_guard lock(textureMapMutex_);
    TextureUse use;
    if (!textureMap_.use(hash, frame, use)) return nullptr;
    // Asks the map directly: the cache's own `getTexture` would lock the same non-recursive mutex
    // again.
    const Texture* texture = textureMap_.getTexture(use.slot);
    if (texture == nullptr) return nullptr;
    return texture->texture ? texture->texture.get() : texture->tmem.get();
}

Texture* TextureCache::getTexture(uint32_t slot) {
    std::lock_guard lock(textureMapMutex_);
    return textureMap_.getTexture(slot);
}

bool TextureCache::evictUnusedTextures(uint64_t frame, std::vector<uint64_t>& evictedHashes) {
    std::lock_guard lock(textureMapMutex_);
    textureMap_.evict(frame, evictedHashes);
    // Handed out and emptied under one lock, so a dropped hash is reported once.
    evictedHashes.insert(evictedHashes.end(), droppedHashes_.begin(), droppedHashes_.end());
    droppedHashes_.clear();
    return !evictedHashes.empty();
}

void TextureCache::incrementLock() {
    std::lock_guard lock(textureMapMutex_);
    lockCounter_++;
}

void TextureCache::decrementLock() {
    std::lock_guard lock(textureMapMutex_);
    lockCounter_--;
    // With two frames in flight the first decrement leaves 1 and keeps the textures, the second
    // reaches 0 and destroys them. The test is for exactly 0, so each call must pair with an
    // earlier `incrementLock`.
    if (lockCounter_ == 0) textureMap_.destroyTexturesToDelete();
}

void TextureCache::snapshot(TextureMapSnapshot& out) {
    std::lock_guard lock(textureMapMutex_);
    textureMap_.snapshot(out);
}

// On return the loaded images may still sit in the result queue, not yet in the map. The mutex is
// released between polls, as the threads need it to park.
void TextureCache::waitForStreaming(bool clearQueue) {
    if (clearQueue) {
        std::lock_guard lock(streamMutex_);
        streamQueue_.clear();
    }
    for (;;) {
        {
            std::lock_guard lock(streamMutex_);
            // Without threads nothing is ever served: the queue stays as it is;
            // while streaming is held only preloads are.
            const bool waiting =
                streamHeld_ ? std::any_of(streamQueue_.begin(), streamQueue_.end(),
                                          [](const StreamRequest& r) { return r.preload; })
                            : !streamQueue_.empty();
            if (streamWorkers_.empty() || (streamThreadsActive_ <= 0 && !waiting)) return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Stores the limit only; images above a lowered budget stay until `evictOverBudget` runs.
void TextureCache::setReplacementMemoryBudget(uint64_t bytes) {
    std::lock_guard lock(textureMapMutex_);
    textureMap_.replacementState.maxTextureMemory = bytes;
}

void TextureCache::poolStatistics(uint64_t& used, uint64_t& cached, uint64_t& limit) {
    std::lock_guard lock(textureMapMutex_);
    used = textureMap_.replacementState.usedTextureMemory;
    cached = textureMap_.replacementState.cachedTextureMemory;
    limit = textureMap_.replacementState.maxTextureMemory;
}

uint64_t TextureCache::getAverageStreamLoadTime() {
    std::lock_guard lock(streamStatsMutex_);
    // The test also guards the division: without loads both values are 0. Three loads totalling 10
    // microseconds average 3.
    return streamLoadTimeTotal_ == 0 ? 0 : streamLoadTimeTotal_ / streamLoadCount_;
}

void TextureCache::setReplacementsEnabled(bool enabled) {
    std::lock_guard lock(textureMapMutex_);
    textureMap_.replacementsEnabled = enabled;
}

bool TextureCache::replacementsEnabled() {
    std::lock_guard lock(textureMapMutex_);
    return textureMap_.replacementsEnabled;
}

bool TextureCache::databaseEditable() const {
    std::lock_guard lock(textureMapMutex_);
    return textureMap_.replacementState.databaseEditable;
}

ReplacementDatabase TextureCache::replacementDatabase() const {
    std::lock_guard lock(textureMapMutex_);
    return textureMap_.replacementState.database;
}

uint32_t TextureCache::replacementDatabaseHashVersion() const {
    std::lock_guard lock(textureMapMutex_);
    const ReplacementState& state = textureMap_.replacementState;
    // `ReplacementState::clear` resets the flag but leaves the database in place, so the version
    // counts only while the flag is set.
    return state.databaseEditable ? state.database.configuration.hashVersion : 0;
}

std::vector<uint32_t> TextureCache::replacementHashVersions() const {
    std::lock_guard lock(textureMapMutex_);
    return textureMap_.replacementState.packs->hashVersions;
}

std::vector<ReplacementDirectory> TextureCache::replacementDirectories() const {
    std::lock_guard lock(textureMapMutex_);
    return textureMap_.replacementState.replacementDirectories;
}

size_t TextureCache::lowMipTextureCount() const {
    std::lock_guard lock(textureMapMutex_);
    return textureMap_.replacementState.lowMipTextures.size();
}

size_t TextureCache::loadedReplacementCount() const {
    std::lock_guard lock(textureMapMutex_);
    return textureMap_.replacementState.loadedTextureCount();
}

const Texture* TextureCache::boundReplacement(uint64_t hash) const {
    std::lock_guard lock(textureMapMutex_);
    auto found = textureMap_.hashMap.find(hash);
    // `hashMap` gives the slot, and `replacements` is indexed by slot.
    return found == textureMap_.hashMap.end() ? nullptr : textureMap_.replacements[found->second];
}

std::vector<uint64_t> TextureCache::queuedUploadHashes() const {
    std::lock_guard lock(uploadQueueMutex_);
    std::vector<uint64_t> hashes;
    for (const TextureUpload& upload : uploadQueue_) hashes.push_back(upload.hash);
    return hashes;
}

std::vector<TextureUpload> TextureCache::queuedUploads() const {
    std::lock_guard lock(uploadQueueMutex_);
    return uploadQueue_;
}

int32_t TextureCache::lockCount() const {
    std::lock_guard lock(textureMapMutex_);
    return lockCounter_;
}

size_t TextureCache::texturesWaitingForDeletion() const {
    std::lock_guard lock(textureMapMutex_);
    return textureMap_.texturesToDelete.size();
}

// The index is used unchecked, so the caller must have compared it with the pack count, as
// `streamThreadLoop` does. The copy is only recorded here: `uploadBuffer` has to live until the
// command list has run.
std::unique_ptr<Texture> TextureCache::loadPackImage(const ReplacementPacks& packs, uint32_t directoryIndex,
                                                     const std::string& relativePath, rhi::RenderDevice* device,
                                                     rhi::RenderCommandList* commandList, std::vector<uint8_t>& bytes,
                                                     std::unique_ptr<rhi::RenderBuffer>& uploadBuffer) {
    FileSystem& fileSystem = *packs.fileSystems[directoryIndex];
    const FileRead read = fileSystem.loadWhole(relativePath, kMaxReplacementFileSize, bytes);
    if (read != FileRead::Ok) {
        // A path the database names without a file is no refusal of an image.
        if (read != FileRead::Missing)
            reportRefusedImage(packs, directoryIndex, relativePath,
                               describeFileRead(read, fileSystem.getSize(relativePath), kMaxReplacementFileSize));
        return nullptr;
    }
    std::string why;
    std::unique_ptr<Texture> texture =
        createTextureFromBytes(device, commandList, bytes, uploadBuffer, kMaxImageSize, &why);
    if (!texture) reportRefusedImage(packs, directoryIndex, relativePath, why);
    return texture;
}

void TextureCache::reportRefusedImage(const ReplacementPacks& packs, uint32_t directoryIndex,
                                      const std::string& relativePath, const std::string& reason) {
    {
        std::lock_guard lock(refusedImagesMutex_);
        // The generation is part of the key, so a refusal is logged once per load of the packs and
        // again after a reload. Only the set needs the lock; the logging happens outside it.
        if (!refusedImages_.emplace(packs.generation, directoryIndex, relativePath).second) return;
    }
    const std::string name = directoryIndex < packs.names.size() ? packs.names[directoryIndex] : std::string();
    cvlog::log(cvlog::Renderer, "texture pack \"%s\": the image \"%s\" is refused: %s", cvlog::printable(name).c_str(),
               cvlog::printable(relativePath).c_str(), reason.c_str());
}

}  // namespace VE64
