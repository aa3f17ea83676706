// The texture cache's upload thread: each batch copies the queued TMEM bytes into
// one-dimensional textures on the copy queue, decodes the ones that ask for it on
// the direct queue, waits for the GPU and only then publishes the batch in the
// texture map.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>

#include "common/log.h"
#include "renderer/base/render_worker.h"
#include "renderer/base/thread_utilities.h"
#include "renderer/shaders/shader_library.h"
#include "renderer/textures/texture_cache.h"
#include "renderer/textures/texture_images.h"
#include "renderer/textures/tmem_hash.h"

namespace VE64 {
namespace {

// These counters only number the resource names; they are atomic because they are shared by the
// whole process.
std::atomic<uint64_t> tmemNameCounter{0};
std::atomic<uint64_t> rgbaNameCounter{0};

// The largest side of a decoded texture on this device.
uint64_t maxDecodedSize(const rhi::RenderDevice* device) {
    // A device that reports 0 is taken to allow 16384; otherwise every tile would fail the size
    // test in runBatch.
    const uint64_t reported = device->getCapabilities().maxTextureSize;
    return reported != 0 ? reported : 16384;
}

// Dropped uploads leave no entry, so a position in the entries differs from one in the batch. If
// the second of three uploads is dropped, entries[1].index is 2, and that index picks the upload
// buffer and descriptor set.
struct BatchEntry {
    size_t index = 0;  // in the batch
    std::unique_ptr<Texture> texture;
};

}  // namespace

void TextureCache::uploadThreadLoop() {
    Thread::setCurrentThreadName("VE64 Texture");
    std::vector<TextureUpload> batch;
    std::vector<ReplacementResolvedPath> lookups;
    std::vector<StreamResult> results;
    while (uploadThreadRunning_) {
        batch.clear();
        lookups.clear();
        results.clear();
        std::shared_ptr<const ReplacementPacks> packs;
        {
            std::unique_lock lock(uploadQueueMutex_);
            uploadQueueChanged_.wait(lock, [&] {
                return !uploadThreadRunning_ || !uploadQueue_.empty() || !resolvedPathQueue_.empty() ||
                       !streamResultQueue_.empty();
            });
            // A stop with empty queues goes back to the loop condition and ends the thread. A stop
            // with work left still runs that one batch first.
            if (uploadQueue_.empty() && resolvedPathQueue_.empty() && streamResultQueue_.empty()) continue;
            // Copied and not moved: an upload stays in the queue until runBatch has published or
            // dropped it, so an empty queue means finished work. The look-ups and results are
            // moved out instead.
            batch = uploadQueue_;
            lookups = std::move(resolvedPathQueue_);
            // A moved-from vector has no guaranteed content, and the wait condition above needs
            // these to be empty.
            resolvedPathQueue_.clear();
            results = std::move(streamResultQueue_);
            streamResultQueue_.clear();
            // The pack tables this batch reads, taken with its look-ups.
            packs = currentPacks();
        }
        // The batch's command lists name images of the replacement state: a
        // clearing of the packs meanwhile must not destroy them before the
        // GPU is done, so the batch holds the lock count as a frame does.
        incrementLock();
        runBatch(batch, lookups, results, packs);
        decrementLock();
        {
            std::lock_guard lock(uploadQueueMutex_);
            // Removes as many entries from the front as the batch copied, so uploads that arrive
            // while the batch runs have to be appended at the back.
            uploadQueue_.erase(uploadQueue_.begin(),
                               uploadQueue_.begin() + static_cast<std::ptrdiff_t>(batch.size()));
        }
        uploadQueueFinished_.notify_all();
    }
}

// Looks one texture up in the pack tables and appends at most one result. Both new uploads and
// queueReplacementChecks, which goes over the textures already cached, come through here.
void TextureCache::resolveReplacement(const ReplacementPacks& packs, uint64_t hash, uint32_t width, uint32_t height,
                                      uint32_t tlut, const LoadTile& loadTile, const std::vector<uint8_t>& tmem,
                                      bool rehashNeeded, std::vector<ReplacementResolvedPath>& results,
                                      uint64_t onlyHash) {
    if (packs.replacementMaps.empty()) return;
    // Indexed by hash version; versions that no loaded pack uses keep 0.
    uint64_t hashes[kNativeHashVersion + 1] = {};
    for (uint32_t version : packs.hashVersions) {
        if (version > kNativeHashVersion) continue;
        // Older versions are computed again from the whole of TMEM.
        const bool rehash = rehashNeeded && version != kNativeHashVersion && tmem.size() >= 4096;
        // Without a rehash the cached hash stands in for this version too, as for a texture queued
        // without decoding, whose name was not made from a tile and a size.
        hashes[version] = rehash ? hashTMEM(tmem.data(), loadTile, width, height, tlut, version) : hash;
    }
    const ReplacementResolvedPath* found =
        findReplacement(packs.replacementMaps, packs.replacementMapHashVersions, hashes, onlyHash);
    if (found != nullptr) {
        // The entry is copied because its hash is rewritten next, and the pack tables are shared
        // and const.
        results.push_back(*found);
        // The look-up result names the texture by the hash it is cached under.
        results.back().hash = hash;
    }
}

// Gives up one upload and leaves the rest of the batch to go on. It takes textureMapMutex_ itself,
// and runBatch calls it with that mutex free. The upload still leaves the queue with its batch, so
// this thread does not retry it.
void TextureCache::dropUpload(const TextureUpload& upload, const char* why) {
    static cvlog::Limiter limiter(1);
    if (limiter.allow())
        cvlog::log(cvlog::Renderer, "texture %016llx is not published: %s (further failures are not reported)",
                   static_cast<unsigned long long>(upload.hash), why);
    std::lock_guard lock(textureMapMutex_);
    droppedHashes_.push_back(upload.hash);
}

// Runs one batch from start to finish. The map mutex is held only for short steps at the start,
// during look-ups and at the end, and not while resources are made or the GPU is waited for, so
// frames can take their snapshots meanwhile.
void TextureCache::runBatch(std::vector<TextureUpload>& batch, std::vector<ReplacementResolvedPath>& lookups,
                            std::vector<StreamResult>& results,
                            const std::shared_ptr<const ReplacementPacks>& packs) {
    const size_t n = batch.size();
    // Three moments: copyBarriers go before the copies on the copy list, decodeBarriers between
    // the copies and the dispatches on the direct list, and finalBarriers at the end of the direct
    // list.
    std::vector<rhi::RenderTextureBarrier> copyBarriers, decodeBarriers, finalBarriers;

    // Images the streaming threads loaded: registered, then the look-ups that
    // waited for them find them.
    if (!results.empty()) {
        std::lock_guard lock(textureMapMutex_);
        ReplacementState& state = textureMap_.replacementState;
        for (StreamResult& result : results) {
            // Every load or clear of packs takes a new generation, so a mismatch marks an image of
            // older packs. The index test keeps the access to pendingResolvedPaths below in range.
            if (result.generation != state.packs->generation ||
                result.directoryIndex >= state.pendingResolvedPaths.size()) {
                textureMap_.texturesToDelete.push_back(std::move(result.texture));  // of packs cleared since
                continue;
            }
            // Read before the move below, which leaves result.texture empty.
            const uint64_t memory = result.texture->memorySize;
            Texture* added = textureMap_.addLoadedTexture(std::move(result.texture), result.directoryIndex,
                                                          result.relativePath, !result.preload);
            if (result.preload) {
                state.usedTextureMemory += memory;
                state.cachedTextureMemory += memory;
            }
            finalBarriers.push_back({added->texture.get(), rhi::RenderTextureLayout::SHADER_READ});
            // Several textures may wait for one image. If three hashes wait for the same path,
            // three look-ups are added here, and resolveLookups then finds the image loaded for
            // each. Erasing them keeps them from being bound again by a later result.
            auto& pending = state.pendingResolvedPaths[result.directoryIndex];
            auto [first, last] = pending.equal_range(result.relativePath);
            for (auto it = first; it != last; ++it) lookups.push_back(it->second);
            pending.erase(first, last);
        }
    }
    // finalBarriers counts as work too: a preloaded image that no texture waits for still has to
    // reach SHADER_READ.
    if (batch.empty() && lookups.empty() && finalBarriers.empty()) return;

    rhi::RenderDevice* copyDevice = copyWorker_->device;
    rhi::RenderDevice* directDevice = directWorker_->device;

    // Upload buffers and decode sets are kept between batches and only grow; one
    // the device failed to make is tried again.
    {
        std::lock_guard lock(uploadResourcesMutex_);
        // Slot i serves batch[i]. It can be rewritten by the next batch because runBatch returns
        // only after the fence of the work it submitted.
        if (tmemUploadBuffers_.size() < n) tmemUploadBuffers_.resize(n);
        for (size_t i = 0; i < n; i++)
            if (!tmemUploadBuffers_[i])
                tmemUploadBuffers_[i] = uploadPool_->createBuffer({kTMEMBufferBytes, rhi::RenderHeapType::UPLOAD});
    }
    if (decodeDescriptorSets_.size() < n) decodeDescriptorSets_.resize(n);
    for (size_t i = 0; i < n; i++)
        if (!decodeDescriptorSets_[i] || !decodeDescriptorSets_[i]->get())
            decodeDescriptorSets_[i] = std::make_unique<TextureDecodeDescriptorSet>(directDevice);

    const ShaderPipelineEntry* decoder = shaderLibrary_ ? &shaderLibrary_->textureDecode : nullptr;
    // False without a shader library or a built pipeline. The decode flag is then cleared for each
    // texture below, so the dispatch loop does not reach the null decoder.
    const bool canDecode = decoder != nullptr && decoder->built();
    const uint64_t maxSize = maxDecodedSize(directDevice);

    std::vector<BatchEntry> entries;
    entries.reserve(n);
    for (size_t i = 0; i < n; i++) {
        const TextureUpload& upload = batch[i];
        auto texture = std::make_unique<Texture>();
        texture->creationFrame = upload.creationFrame;
        texture->width = upload.width;
        texture->height = upload.height;
        texture->tlut = upload.tlut;
        texture->loadTile = upload.loadTile;
        texture->bytes = upload.bytes;
        texture->decodeTMEM = upload.decodeTMEM;
        // The format of an undecoded texture; it changes below once a decoded image exists.
        texture->format = rhi::RenderFormat::R8_UINT;

        rhi::RenderTextureDesc tmemDesc;
        tmemDesc.dimension = rhi::RenderTextureDimension::TEXTURE_1D;
        // An upload without bytes still gets a texture of one texel, since a width of 0 is not a
        // valid size. Nothing is copied into it.
        tmemDesc.width = std::max<uint32_t>(static_cast<uint32_t>(upload.bytes.size()), 1);
        tmemDesc.height = 1;
        tmemDesc.depth = 1;
        tmemDesc.mipLevels = 1;
        tmemDesc.arraySize = 1;
        tmemDesc.format = rhi::RenderFormat::R8_UINT;
        texture->tmem = copyDevice->createTexture(tmemDesc);
        if (!texture->tmem) {
            dropUpload(upload, "the device could not make its TMEM copy");
            continue;
        }
        texture->tmem->setName("Texture Cache TMEM #" + std::to_string(tmemNameCounter++));
        if (!upload.bytes.empty()) {
            rhi::RenderBuffer* buffer = tmemUploadBuffers_[i].get();
            void* mapped = buffer ? buffer->map() : nullptr;
            if (mapped == nullptr) {
                dropUpload(upload, "the device could not make or map its upload buffer");
                continue;
            }
            std::memcpy(mapped, upload.bytes.data(), upload.bytes.size());
            buffer->unmap();
        }

        if (upload.decodeTMEM) {
            // A tile of no texels or more than the device allows, or without TMEM
            // bytes to decode, stays undecoded: the shaders read its TMEM copy.
            const bool sized = upload.width >= 1 && upload.height >= 1 && upload.width <= maxSize &&
                               upload.height <= maxSize;
            if (!sized || !canDecode || upload.bytes.empty()) {
                static cvlog::Limiter limiter(1);
                if (limiter.allow())
                    cvlog::log(cvlog::Renderer,
                               "texture %016llx of %ux%u texels is not decoded: %s (further cases are not reported)",
                               static_cast<unsigned long long>(upload.hash), upload.width, upload.height,
                               !sized         ? "the size is 0 or above the device's limit"
                               : !canDecode   ? "no decoding pipeline"
                                              : "no TMEM bytes came with it");
                // From here on the flag decides: no descriptors are written, no dispatch is
                // recorded and no final barrier is added for this texture.
                texture->decodeTMEM = false;
            } else if (!decodeDescriptorSets_[i]->get()) {
                dropUpload(upload, "the device could not make its decoding descriptor set");
                continue;
            } else {
                // The decoding shader writes the image, so it needs the storage and
                // unordered-access flags.
                rhi::RenderTextureDesc desc = rhi::RenderTextureDesc::Texture2D(upload.width, upload.height, 1, rhi::RenderFormat::R8G8B8A8_UNORM);
                desc.flags = rhi::RenderTextureFlag::STORAGE | rhi::RenderTextureFlag::UNORDERED_ACCESS;
                texture->texture = directDevice->createTexture(desc);
                if (!texture->texture) {
                    dropUpload(upload, "the device could not make its decoded image");
                    continue;
                }
                texture->format = rhi::RenderFormat::R8G8B8A8_UNORM;
                texture->texture->setName("Texture Cache RGBA32 #" + std::to_string(rgbaNameCounter++));
            }
        }
        // Reached only when everything for this upload was made. A texture dropped earlier is
        // destroyed at its continue, so a barrier recorded before that point would keep a dangling
        // pointer. Moving the texture into its entry leaves the pointer here valid.
        copyBarriers.push_back({texture->tmem.get(), rhi::RenderTextureLayout::COPY_DEST});
        entries.push_back({i, std::move(texture)});
    }

    for (const BatchEntry& entry : entries) {
        const TextureUpload& upload = batch[entry.index];
        // The flag is the upload's own, so a tile that was left undecoded is still looked up under
        // older hash versions.
        resolveReplacement(*packs, upload.hash, upload.width, upload.height, upload.tlut, upload.loadTile,
                           upload.bytes, upload.decodeTMEM, lookups, 0);
    }

    // Copies on the copy queue, with the replacement images loaded at once.
    rhi::RenderCommandList* copyList = copyWorker_->commandList.get();
    // Opened before the look-ups because resolveLookups records the copies of replacement images
    // on this list.
    copyList->begin();
    std::vector<ReplacementBinding> bindings;
    resolveLookups(lookups, *packs, copyList, bindings, finalBarriers);
    if (!entries.empty() || !bindings.empty() || !finalBarriers.empty()) {
        if (!copyBarriers.empty())
            copyList->barriers(rhi::RenderBarrierStage::COPY, nullptr, 0, copyBarriers.data(),
                               static_cast<uint32_t>(copyBarriers.size()));
        for (const BatchEntry& entry : entries) {
            const TextureUpload& upload = batch[entry.index];
            Texture& texture = *entry.texture;
            if (!upload.bytes.empty()) {
                rhi::RenderTextureCopyLocation dst;
                dst.texture = texture.tmem.get();
                dst.type = rhi::RenderTextureCopyType::SUBRESOURCE;
                dst.subresource = {0, 0};
                rhi::RenderTextureCopyLocation src;
                src.buffer = tmemUploadBuffers_[entry.index].get();
                src.type = rhi::RenderTextureCopyType::PLACED_FOOTPRINT;
                const auto size = static_cast<uint32_t>(upload.bytes.size());
                // One row of one-byte texels from the start of the buffer: 4096 bytes give a width
                // and a row width of 4096, a height and depth of 1 and an offset of 0.
                src.placedFootprint = {rhi::RenderFormat::R8_UINT, size, 1, 1, size, 0};
                copyList->copyTextureRegion(dst, src);
            }
            // Added even when nothing was copied, since an empty texture was also moved to
            // COPY_DEST.
            decodeBarriers.push_back({texture.tmem.get(), rhi::RenderTextureLayout::SHADER_READ});
            if (texture.decodeTMEM) {
                TextureDecodeDescriptorSet& set = *decodeDescriptorSets_[entry.index];
                set.get()->setTexture(set.TMEM, texture.tmem.get(), rhi::RenderTextureLayout::SHADER_READ);
                // GENERAL while the compute shader writes the image; the final barrier then moves
                // it to SHADER_READ.
                set.get()->setTexture(set.RGBA32, texture.texture.get(), rhi::RenderTextureLayout::GENERAL);
                decodeBarriers.push_back({texture.texture.get(), rhi::RenderTextureLayout::GENERAL});
            }
        }
        copyList->end();
        rhi::RenderCommandSemaphore* semaphore = copySemaphore_.get();
        // No fence is given here. The direct list waits for this semaphore, so the one fence on
        // the direct queue covers the copies as well.
        copyWorker_->commandQueue->executeCommandLists(&copyList, 1, nullptr, 0, &semaphore, 1, nullptr);

        // Decoding on the direct queue, after the copies.
        rhi::RenderCommandList* directList = directWorker_->commandList.get();
        directList->begin();
        const rhi::RenderBarrierStages stages = rhi::RenderBarrierStage::GRAPHICS | rhi::RenderBarrierStage::COMPUTE;
        if (!decodeBarriers.empty())
            directList->barriers(stages, nullptr, 0, decodeBarriers.data(),
                                 static_cast<uint32_t>(decodeBarriers.size()));
        for (const BatchEntry& entry : entries) {
            Texture& texture = *entry.texture;
            if (!texture.decodeTMEM) continue;
            const LoadTile& tile = texture.loadTile;
            // The tile counts in 64-bit words and the shader takes bytes: tmem 256 becomes 2048
            // and a line of 8 becomes 64.
            const TextureDecodeCB constants{{texture.width, texture.height},
                                            tile.fmt,
                                            tile.siz,
                                            uint32_t(tile.tmem) * 8,
                                            uint32_t(tile.line) * 8,
                                            texture.tlut,
                                            tile.palette};
            directList->setPipeline(decoder->pipeline.get());
            directList->setComputePipelineLayout(decoder->pipelineLayout.get());
            directList->setComputePushConstants(0, &constants);
            directList->setComputeDescriptorSet(decodeDescriptorSets_[entry.index]->get(), 0);
            // Rounded up to whole groups of 8 by 8 texels: 33 by 20 texels take 5 by 3 groups,
            // where plain division would leave the right and bottom edges undecoded.
            directList->dispatch((texture.width + 7) / 8, (texture.height + 7) / 8, 1);
            finalBarriers.push_back({texture.texture.get(), rhi::RenderTextureLayout::SHADER_READ});
        }
        if (!finalBarriers.empty())
            directList->barriers(stages, nullptr, 0, finalBarriers.data(), static_cast<uint32_t>(finalBarriers.size()));
        directList->end();
        directWorker_->commandQueue->executeCommandLists(&directList, 1, &semaphore, 1, nullptr, 0,
                                                         directWorker_->commandFence.get());
        directWorker_->commandQueue->waitForCommandFence(directWorker_->commandFence.get());
    } else {
        // The list was begun for the look-ups, so it has to be ended even when nothing is
        // submitted.
        copyList->end();
    }
    // Only after the fence wait, because the copy list reads from these buffers.
    replacementUploadBuffers_.clear();

    // Published only now that the GPU has finished with them.
    std::lock_guard lock(textureMapMutex_);
    for (BatchEntry& entry : entries) {
        const uint64_t hash = batch[entry.index].hash;
        // Read into a local first: the call below moves the texture away, and the order in which
        // arguments are evaluated is not fixed.
        const uint64_t frame = entry.texture->creationFrame;
        textureMap_.add(hash, frame, std::move(entry.texture));
    }
    // Bindings of packs cleared or replaced meanwhile are dropped: their images
    // are on their way to deletion.
    if (textureMap_.replacementState.packs->generation == packs->generation) {
        // Done after the additions above, since a binding can name a texture that this batch has
        // just published.
        for (const ReplacementBinding& b : bindings)
            textureMap_.setReplacement(b.hash, b.texture, b.halfShift, b.holdReference);
    }
    textureMap_.replacementState.evictOverBudget(textureMap_.texturesToDelete);
}

// Each look-up ends in one of three ways: an image already loaded is bound, a streamed one is
// requested and left pending, and any other is loaded on the spot. The copy list must be open, and
// the bindings are only collected here; runBatch applies them after the GPU is done.
void TextureCache::resolveLookups(std::vector<ReplacementResolvedPath>& lookups, const ReplacementPacks& packs,
                                  rhi::RenderCommandList* copyList, std::vector<ReplacementBinding>& bindings,
                                  std::vector<rhi::RenderTextureBarrier>& finalBarriers) {
    // Collected here and queued together at the end, so the stream mutex is not taken while the
    // map mutex is held. An early return discards them, as their packs are gone.
    std::vector<StreamRequest> requests;
    std::vector<uint8_t> bytes;
    for (const ReplacementResolvedPath& q : lookups) {
        if (q.directoryIndex >= packs.fileSystems.size()) continue;  // of packs cleared since
        const bool preload = q.resolvedOperation == ReplacementOperation::Preload;
        const bool halfShift = q.resolvedShift == ReplacementShift::Half;
        {
            std::lock_guard lock(textureMapMutex_);
            ReplacementState& state = textureMap_.replacementState;
            // The whole call reads one set of pack tables, so one mismatch makes the remaining
            // look-ups stale too.
            if (state.packs->generation != packs.generation) return;
            // This also finds an image that an earlier look-up of the same batch has just loaded,
            // so two textures with the same path load it once.
            if (Texture* loaded = state.findLoadedTexture(q.directoryIndex, q.relativePath)) {
                bindings.push_back({q.hash, loaded, halfShift, !preload});
                continue;
            }
            if (q.resolvedOperation == ReplacementOperation::Stream) {
                const Texture* lowMip = nullptr;
                auto low = state.lowMipTextures.find(q.relativePath);
                // Only a low mip with its image is drawn; without one the game's
                // own texture stays until the image has streamed.
                if (low != state.lowMipTextures.end() && low->second.texture && low->second.texture->texture) {
                    lowMip = low->second.texture.get();
                    if (!low->second.transitioned) {
                        finalBarriers.push_back({lowMip->texture.get(), rhi::RenderTextureLayout::SHADER_READ});
                        // Keeps the transition to a single barrier, however many textures use this
                        // low mip.
                        low->second.transitioned = true;
                    }
                }
                // Only the first look-up of a path makes a request; later ones just join the
                // pending list. The set starts out with the packs' preloaded paths, which
                // installPacksLocked queues itself.
                if (state.streamedPaths[q.directoryIndex].insert(q.relativePath).second)
                    requests.push_back({q.directoryIndex, q.relativePath, false, packs.generation});
                // Stored before the request is queued, so the result cannot arrive without finding
                // the texture that waits for it.
                state.pendingResolvedPaths[q.directoryIndex].emplace(q.relativePath, q);
                // Drawn until the full image arrives; the pending look-up is then run again and
                // binds that instead.
                if (lowMip != nullptr) bindings.push_back({q.hash, lowMip, halfShift, false});
                continue;
            }
        }
        // Any other operation: the image is loaded now.
        replacementUploadBuffers_.emplace_back();
        // Loaded without the map mutex, so frames do not wait for it. If the load fails, this
        // look-up is skipped and the texture gets no binding from it.
        std::unique_ptr<Texture> texture = loadPackImage(packs, q.directoryIndex, q.relativePath,
                                                         copyWorker_->device, copyList, bytes,
                                                         replacementUploadBuffers_.back());
        if (!texture) continue;
        std::lock_guard lock(textureMapMutex_);
        // Checked again because the packs may have been replaced during the load. The image goes
        // to the deletion list and is not destroyed here, as the copy list may already name it.
        if (textureMap_.replacementState.packs->generation != packs.generation) {
            textureMap_.texturesToDelete.push_back(std::move(texture));
            return;
        }
        Texture* added = textureMap_.addLoadedTexture(std::move(texture), q.directoryIndex, q.relativePath, true);
        finalBarriers.push_back({added->texture.get(), rhi::RenderTextureLayout::SHADER_READ});
        bindings.push_back({q.hash, added, halfShift, !preload});
    }
    if (!requests.empty()) {
        {
            std::lock_guard lock(streamMutex_);
            for (StreamRequest& request : requests) streamQueue_.push_back(std::move(request));
        }
        streamCondition_.notify_all();
    }
}

}  // namespace VE64
