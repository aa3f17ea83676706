#pragma once
// The texture cache: turns the TMEM bytes draw calls sample into GPU textures,
// keeps them under their 64-bit hash in the texture map (found by hash, bound by
// slot) and attaches replacement textures to them. Its upload thread ("VE64
// Texture") creates, fills and decodes the queued uploads in batches and publishes
// each batch in the map only once its GPU work has finished.
//
// Textures never leave the map straight away: evicted ones wait in the map's
// deletion list until the lock count, held by every frame in flight, is back at 0.
//
// Made without workers (tests of the display-list side) the cache keeps its
// queue and map but creates no GPU object and runs no upload thread.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "renderer/rhi/render_interface.h"
#include "renderer/textures/texture.h"
#include "renderer/textures/texture_map.h"

namespace VE64 {

class RenderWorker;
class ShaderLibrary;
struct TextureDecodeDescriptorSet;

// The bytes of TMEM, the most one upload takes from it.
inline constexpr uint32_t kTMEMBytes = 4096;

class TextureCache {
public:
    TextureCache(RenderWorker* directWorker, RenderWorker* copyWorker, uint32_t streamThreadCount,
                 const ShaderLibrary* shaderLibrary);
    // Without workers: queue and map only.
    TextureCache() : TextureCache(nullptr, nullptr, 0, nullptr) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // One streaming thread for every four hardware threads, at least one.
    static uint32_t streamThreadCountFor(uint32_t hardwareThreads);
    // Two thirds of the dedicated video memory, at least 512 MiB.
    static uint64_t replacementBudgetFor(uint64_t dedicatedVideoMemory);

    // Queues an upload; `bytes` may be null (no bytes are carried then).
    void queueUpload(uint64_t hash, uint64_t creationFrame, const uint8_t* bytes, int32_t byteCount, uint32_t width,
                     uint32_t height, uint32_t tlut, const LoadTile& loadTile, bool decodeTMEM);
    // Returns once every upload queued so far is in the texture map (at once when
    // the cache runs no upload thread).
    void waitForUploads();

    bool useTexture(uint64_t hash, uint64_t frame, uint32_t& slot);
    bool useTexture(uint64_t hash, uint64_t frame, TextureUse& use);
    // The GPU texture of a hash, marked used in `frame`: its decoded image, or its
    // TMEM copy when it has none (a palette the framebuffer reinterpretation reads);
    // null when the cache does not hold the hash. It stays alive while the caller
    // holds the lock count.
    rhi::RenderTexture* useTexture(uint64_t hash, uint64_t frame);
    // The texture in a slot `useTexture` returned; null for a free slot.
    Texture* getTexture(uint32_t slot);
    // Frees the textures not used for a while; `evictedHashes` receives their
    // hashes and those of uploads that could not be published, so that draw
    // processing queues them again. True when it holds any.
    bool evictUnusedTextures(uint64_t frame, std::vector<uint64_t>& evictedHashes);
    void incrementLock();
    // Back at 0, destroys every texture waiting for deletion.
    void decrementLock();
    // The frame pipeline's copy of the map (taken between the two lock calls).
    void snapshot(TextureMapSnapshot& out);

    void waitForStreaming(bool clearQueue);
    void setReplacementMemoryBudget(uint64_t bytes);
    void getReplacementMemoryStats(uint64_t& used, uint64_t& cached, uint64_t& limit);
    uint64_t getAverageStreamLoadTime();
    void setReplacementsEnabled(bool enabled);
    bool replacementsEnabled();
    // Whether a replacement exists for a hash of the loaded RDRAM image.
    bool hasReplacement(uint64_t hash) const;
    void addReplacement(uint64_t hash);

    // ---- for tests and the debugger ----
    // The hashes of the uploads not yet published, oldest first.
    std::vector<uint64_t> queuedUploadHashes() const;
    std::vector<TextureUpload> queuedUploads() const;
    int32_t lockCount() const;
    size_t texturesWaitingForDeletion() const;
    bool runsUploadThread() const { return uploadThread_.joinable(); }

private:
    static constexpr uint64_t kTMEMBufferBytes = 4096;

    void uploadThreadLoop();
    // Copies, decodes and publishes one batch.
    void runBatch(std::vector<TextureUpload>& batch);
    void dropUpload(const TextureUpload& upload, const char* why);

    const ShaderLibrary* shaderLibrary_;
    std::vector<TextureUpload> uploadQueue_;
    std::vector<std::unique_ptr<rhi::RenderBuffer>> tmemUploadBuffers_;
    std::vector<std::unique_ptr<TextureDecodeDescriptorSet>> decodeDescriptorSets_;
    mutable std::mutex uploadQueueMutex_;
    std::condition_variable uploadQueueChanged_;
    std::condition_variable uploadQueueFinished_;
    std::thread uploadThread_;
    std::atomic<bool> uploadThreadRunning_{false};
    std::mutex streamStatsMutex_;
    uint64_t streamLoadTimeTotal_ = 0;
    uint64_t streamLoadCount_ = 0;
    TextureMap textureMap_;
    mutable std::mutex textureMapMutex_;
    RenderWorker* directWorker_;
    RenderWorker* copyWorker_;
    std::unique_ptr<rhi::RenderCommandList> copyCommandList_;
    std::unique_ptr<rhi::RenderCommandFence> copyCommandFence_;
    std::unique_ptr<rhi::RenderCommandSemaphore> copySemaphore_;
    std::unique_ptr<rhi::RenderPool> uploadPool_;
    std::mutex uploadResourcesMutex_;
    int32_t lockCounter_ = 0;
    // Hashes of uploads dropped because the device could not make their objects
    // (under the map mutex); handed out with the next eviction.
    std::vector<uint64_t> droppedHashes_;
};

}  // namespace VE64
