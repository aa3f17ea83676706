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
// Texture packs (folders or zip archives with a "ve64.json" database) are
// loaded as one list: the later pack wins. Their images are loaded at once
// ("stall"), read in the background by the streaming threads ("VE64 Stream",
// "stream", drawn meanwhile with the pack's low mips) or while the packs load
// ("preload"). The packs' tables are one shared record (`ReplacementPacks`):
// the upload and streaming threads read a snapshot of it, so clearing or
// reloading packs never frees what they still read.
//
// Made without workers (tests of the display-list side) the cache keeps its
// queue and map but creates no GPU object and runs no upload or streaming thread.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <tuple>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "renderer/rhi/render_interface.h"
#include "renderer/textures/replacement_state.h"
#include "renderer/textures/texture.h"
#include "renderer/textures/texture_map.h"

namespace VE64 {

class RenderWorker;
class ShaderLibrary;
struct TextureDecodeDescriptorSet;

// Replacement files larger than this are not read (a zip entry's declared size
// never sizes a buffer beyond it).
inline constexpr uint64_t kMaxReplacementFileSize = 512ull << 20;

struct StreamRequest {
    uint32_t directoryIndex = 0;
    std::string relativePath;
    bool preload = false;
    uint64_t generation = 0;  // of the packs it was asked of
};

struct StreamResult {
    std::unique_ptr<Texture> texture;
    uint32_t directoryIndex = 0;
    std::string relativePath;
    bool preload = false;
    uint64_t generation = 0;
};

// One streaming thread with its own copy queue ("VE64 Stream Worker").
struct StreamWorker {
    std::unique_ptr<RenderWorker> worker;
    std::thread thread;
    std::atomic<bool> running{false};
    std::unique_ptr<rhi::RenderBuffer> uploadBuffer;
    std::vector<uint8_t> bytes;
};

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

    // With `clearQueue` the pending requests are dropped; then returns once no
    // request is queued and every streaming thread is parked.
    void waitForStreaming(bool clearQueue);
    void setReplacementMemoryBudget(uint64_t bytes);
    // The replacement images' memory: in use by textures, held in total, and the budget.
    void poolStatistics(uint64_t& used, uint64_t& cached, uint64_t& limit);
    uint64_t getAverageStreamLoadTime();
    void resetStreamStats();
    void setReplacementsEnabled(bool enabled);
    bool replacementsEnabled();

    // ---- texture packs (texture_packs.cpp) ----
    // Replaces every loaded pack by these; true when every pack could be
    // opened. One that cannot leaves no pack loaded.
    bool loadReplacementDirectories(const std::vector<ReplacementDirectory>& directories);
    bool loadReplacementDirectory(const ReplacementDirectory& directory);
    void clearReplacementDirectories();
    // The packs come from two places: the list the port names, in its mods'
    // load order, and the mods the frontend's switches turn on, by mod id.
    // Each call replaces one source's list and loads the merged list: the
    // port's packs, then the frontend's the port does not name (a later pack
    // wins); packs in `switchedOff` (the mods whose pack the frontend turns off
    // while they stay enabled) are left out of both. An empty merge clears the
    // packs. False when the merged list could not be loaded.
    enum class PackSource : uint8_t { Port = 0, Mods = 1 };
    bool loadReplacementSource(PackSource source, std::vector<ReplacementDirectory> directories,
                               std::vector<ReplacementDirectory> switchedOff = {});
    // Whether any loaded pack's map holds exactly this hash.
    bool hasReplacement(uint64_t hash) const;
    // The entry of the last loaded pack whose map holds exactly this hash.
    std::optional<ReplacementResolvedPath> findReplacementEntry(uint64_t hash) const;

    // ---- editing the one folder pack loaded alone (texture_pack_editing.cpp) ----
    // Each does nothing (false) unless the packs are one folder.
    bool addReplacement(uint64_t hash, const std::string& relativePath, ReplacementShift shift);
    void setReplacementOperation(uint64_t hash, ReplacementOperation operation);
    void setReplacementShift(uint64_t hash, ReplacementShift shift);
    void setReplacementDefaultOperation(ReplacementOperation operation);
    void setReplacementDefaultShift(ReplacementShift shift);
    void removeUnusedReplacements();
    // Writes "ve64.json" into the pack's folder through ".new" (synced), keeping
    // the previous file as ".old".
    bool saveReplacementDatabase();

    // Test seam: while held, the streaming threads take no request but preloads.
    void holdStreaming(bool hold);

    // ---- for tests and the debugger ----
    // The hashes of the uploads not yet published, oldest first.
    std::vector<uint64_t> queuedUploadHashes() const;
    std::vector<TextureUpload> queuedUploads() const;
    int32_t lockCount() const;
    size_t texturesWaitingForDeletion() const;
    bool runsUploadThread() const { return uploadThread_.joinable(); }
    size_t streamThreadCount() const { return streamWorkers_.size(); }
    bool databaseEditable() const;
    ReplacementDatabase replacementDatabase() const;
    // The hash version of the one folder pack's database (0 when none is editable).
    uint32_t replacementDatabaseHashVersion() const;
    std::vector<uint32_t> replacementHashVersions() const;
    std::vector<ReplacementDirectory> replacementDirectories() const;
    size_t lowMipTextureCount() const;
    size_t loadedReplacementCount() const;
    // The replacement bound to a hash's slot (null without one).
    const Texture* boundReplacement(uint64_t hash) const;

private:
    static constexpr uint64_t kTMEMBufferBytes = 4096;

    void uploadThreadLoop();
    // Copies, decodes and publishes one batch, with the replacements it finds.
    void runBatch(std::vector<TextureUpload>& batch, std::vector<ReplacementResolvedPath>& lookups,
                  std::vector<StreamResult>& results, const std::shared_ptr<const ReplacementPacks>& packs);
    void dropUpload(const TextureUpload& upload, const char* why);
    // Reads a pack's image whole (at most kMaxReplacementFileSize bytes) and makes
    // its texture; a refused image is logged once with the pack and the reason.
    std::unique_ptr<Texture> loadPackImage(const ReplacementPacks& packs, uint32_t directoryIndex,
                                           const std::string& relativePath, rhi::RenderDevice* device,
                                           rhi::RenderCommandList* commandList, std::vector<uint8_t>& bytes,
                                           std::unique_ptr<rhi::RenderBuffer>& uploadBuffer);
    void reportRefusedImage(const ReplacementPacks& packs, uint32_t directoryIndex, const std::string& relativePath,
                            const std::string& reason);
    struct ReplacementBinding {
        uint64_t hash = 0;
        const Texture* texture = nullptr;
        bool halfShift = false;
        bool holdReference = false;
    };
    // The look-ups of a batch: bound to loaded images, to low mips while their
    // image streams, or to images loaded now on `copyList`.
    void resolveLookups(std::vector<ReplacementResolvedPath>& lookups, const ReplacementPacks& packs,
                        rhi::RenderCommandList* copyList, std::vector<ReplacementBinding>& bindings,
                        std::vector<rhi::RenderTextureBarrier>& finalBarriers);
    void streamThreadLoop(StreamWorker& worker);
    void addStreamLoadTime(uint64_t microseconds);
    std::shared_ptr<const ReplacementPacks> currentPacks() const;
    // Under the map mutex: publishes new pack tables (also to the readers).
    void publishPacks(std::shared_ptr<const ReplacementPacks> packs);
    // Appends at most one look-up result for a texture to `results`.
    void resolveReplacement(const ReplacementPacks& packs, uint64_t hash, uint32_t width, uint32_t height,
                            uint32_t tlut, const LoadTile& loadTile, const std::vector<uint8_t>& tmem,
                            bool rehashNeeded, std::vector<ReplacementResolvedPath>& results, uint64_t onlyHash);
    // Under the map mutex: asks the upload thread to (re)attach replacements to
    // the cached textures.
    void queueReplacementChecks(bool clearQueue, uint64_t onlyHash);
    // A load in two steps: the packs' file systems, databases and maps made
    // without the map mutex (false when a pack cannot be opened or read), then
    // their low mips and tables installed under it.
    struct PreparedPacks {
        std::shared_ptr<ReplacementPacks> packs;
        std::vector<ReplacementPathSet> pathSets;  // the preloads per pack
        std::set<uint32_t> versions;
        ReplacementDatabase editableDatabase;
        bool editable = false;
        bool databaseMissing = false;  // of the first pack
    };
    bool preparePacks(const std::vector<ReplacementDirectory>& directories, PreparedPacks& prepared);
    bool installPacksLocked(const std::vector<ReplacementDirectory>& directories, PreparedPacks& prepared);
    void clearPacks();
    std::mutex packLoadMutex_;  // held by a whole load or clear
    // Each source's last list, and the packs the frontend turns off.
    std::mutex packSourcesMutex_;
    std::vector<ReplacementDirectory> sourcePacks_[2];
    std::vector<ReplacementDirectory> switchedOffPacks_;
    // Applies one database entry's change to the editable pack's map.
    void applyEntryChange(const ReplacementTexture& entry, uint64_t hash);

    const ShaderLibrary* shaderLibrary_;
    std::vector<TextureUpload> uploadQueue_;
    std::vector<ReplacementResolvedPath> resolvedPathQueue_;
    std::vector<StreamResult> streamResultQueue_;
    std::vector<std::unique_ptr<rhi::RenderBuffer>> tmemUploadBuffers_;
    std::vector<std::unique_ptr<rhi::RenderBuffer>> replacementUploadBuffers_;
    std::vector<std::unique_ptr<TextureDecodeDescriptorSet>> decodeDescriptorSets_;
    mutable std::mutex uploadQueueMutex_;
    std::condition_variable uploadQueueChanged_;
    std::condition_variable uploadQueueFinished_;
    std::thread uploadThread_;
    std::atomic<bool> uploadThreadRunning_{false};
    std::deque<StreamRequest> streamQueue_;
    mutable std::mutex streamMutex_;
    std::condition_variable streamCondition_;
    int32_t streamThreadsActive_ = 0;
    bool streamHeld_ = false;
    std::vector<std::unique_ptr<StreamWorker>> streamWorkers_;
    // A leaf lock over the readers' copy of the pack tables.
    mutable std::mutex packsMutex_;
    std::shared_ptr<const ReplacementPacks> readerPacks_;
    uint64_t packGenerations_ = 0;  // under the map mutex
    std::mutex streamStatsMutex_;
    // The images of the loaded packs refused so far (pack generation, pack, path).
    std::mutex refusedImagesMutex_;
    std::set<std::tuple<uint64_t, uint32_t, std::string>> refusedImages_;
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
