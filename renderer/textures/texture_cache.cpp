#include "renderer/textures/texture_cache.h"

#include <algorithm>
#include <cstring>

#include "common/log.h"
#include "renderer/frame/render_worker.h"
#include "renderer/shaders/descriptor_sets.h"

namespace VE64 {

TextureCache::TextureCache(RenderWorker* directWorker, RenderWorker* copyWorker, uint32_t streamThreadCount,
                           const ShaderLibrary* shaderLibrary)
    : shaderLibrary_(shaderLibrary), directWorker_(directWorker), copyWorker_(copyWorker) {
    // Replacement images are not streamed by this build: no streaming thread is
    // made, whatever count is asked for.
    (void)streamThreadCount;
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
    uploadThreadRunning_ = true;
    uploadThread_ = std::thread([this] { uploadThreadLoop(); });
}

TextureCache::~TextureCache() {
    waitForStreaming(true);
    if (uploadThread_.joinable()) {
        {
            std::lock_guard lock(uploadQueueMutex_);
            uploadThreadRunning_ = false;
        }
        uploadQueueChanged_.notify_all();
        uploadThread_.join();
    }
    uploadQueueFinished_.notify_all();
    decodeDescriptorSets_.clear();
    tmemUploadBuffers_.clear();
    uploadPool_.reset();
    copySemaphore_.reset();
    copyCommandFence_.reset();
    copyCommandList_.reset();
}

uint32_t TextureCache::streamThreadCountFor(uint32_t hardwareThreads) {
    return hardwareThreads < 4 ? 1 : hardwareThreads / 4;
}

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
        std::lock_guard lock(uploadQueueMutex_);
        uploadQueue_.push_back(std::move(upload));
    }
    uploadQueueChanged_.notify_all();
}

void TextureCache::waitForUploads() {
    std::unique_lock lock(uploadQueueMutex_);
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
    if (lockCounter_ == 0) textureMap_.destroyTexturesToDelete();
}

void TextureCache::snapshot(TextureMapSnapshot& out) {
    std::lock_guard lock(textureMapMutex_);
    textureMap_.snapshot(out);
}

void TextureCache::waitForStreaming(bool clearQueue) {
    // No streaming thread runs in this build: nothing is queued or being read.
    (void)clearQueue;
}

void TextureCache::setReplacementMemoryBudget(uint64_t bytes) {
    std::lock_guard lock(textureMapMutex_);
    textureMap_.replacementState.maxTextureMemory = bytes;
}

void TextureCache::getReplacementMemoryStats(uint64_t& used, uint64_t& cached, uint64_t& limit) {
    std::lock_guard lock(textureMapMutex_);
    used = textureMap_.replacementState.usedTextureMemory;
    cached = textureMap_.replacementState.cachedTextureMemory;
    limit = textureMap_.replacementState.maxTextureMemory;
}

uint64_t TextureCache::getAverageStreamLoadTime() {
    std::lock_guard lock(streamStatsMutex_);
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

bool TextureCache::hasReplacement(uint64_t hash) const {
    std::lock_guard lock(textureMapMutex_);
    return textureMap_.replacementState.replacementHashes.count(hash) != 0;
}

void TextureCache::addReplacement(uint64_t hash) {
    std::lock_guard lock(textureMapMutex_);
    textureMap_.replacementState.replacementHashes.insert(hash);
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

}  // namespace VE64
