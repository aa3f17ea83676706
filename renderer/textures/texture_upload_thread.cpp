// The texture cache's upload thread: each batch copies the queued TMEM bytes into
// one-dimensional textures on the copy queue, decodes the ones that ask for it on
// the direct queue, waits for the GPU and only then publishes the batch in the
// texture map.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>

#include "common/log.h"
#include "renderer/frame/render_worker.h"
#include "renderer/frame/thread_utilities.h"
#include "renderer/shaders/shader_library.h"
#include "renderer/textures/texture_cache.h"

namespace VE64 {
namespace {

std::atomic<uint64_t> tmemNameCounter{0};
std::atomic<uint64_t> rgbaNameCounter{0};

// The largest side of a decoded texture on this device.
uint64_t maxDecodedSize(const rhi::RenderDevice* device) {
    const uint64_t reported = device->getCapabilities().maxTextureSize;
    return reported != 0 ? reported : 16384;
}

struct BatchEntry {
    size_t index = 0;  // in the batch
    std::unique_ptr<Texture> texture;
};

}  // namespace

void TextureCache::uploadThreadLoop() {
    Thread::setCurrentThreadName("VE64 Texture");
    std::vector<TextureUpload> batch;
    while (uploadThreadRunning_) {
        batch.clear();
        {
            std::unique_lock lock(uploadQueueMutex_);
            uploadQueueChanged_.wait(lock, [&] { return !uploadThreadRunning_ || !uploadQueue_.empty(); });
            if (uploadQueue_.empty()) continue;
            batch = uploadQueue_;
        }
        runBatch(batch);
        {
            std::lock_guard lock(uploadQueueMutex_);
            uploadQueue_.erase(uploadQueue_.begin(),
                               uploadQueue_.begin() + static_cast<std::ptrdiff_t>(batch.size()));
        }
        uploadQueueFinished_.notify_all();
    }
}

void TextureCache::dropUpload(const TextureUpload& upload, const char* why) {
    static cvlog::Limiter limiter(1);
    if (limiter.allow())
        cvlog::log(cvlog::Renderer, "texture %016llx is not published: %s (further failures are not reported)",
                   static_cast<unsigned long long>(upload.hash), why);
    std::lock_guard lock(textureMapMutex_);
    droppedHashes_.push_back(upload.hash);
}

void TextureCache::runBatch(std::vector<TextureUpload>& batch) {
    const size_t n = batch.size();
    rhi::RenderDevice* copyDevice = copyWorker_->device;
    rhi::RenderDevice* directDevice = directWorker_->device;

    // Upload buffers and decode sets are kept between batches and only grow; one
    // the device failed to make is tried again.
    {
        std::lock_guard lock(uploadResourcesMutex_);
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
    const bool canDecode = decoder != nullptr && decoder->built();
    const uint64_t maxSize = maxDecodedSize(directDevice);

    std::vector<BatchEntry> entries;
    std::vector<rhi::RenderTextureBarrier> copyBarriers, decodeBarriers, finalBarriers;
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
        texture->format = rhi::RenderFormat::R8_UINT;

        rhi::RenderTextureDesc tmemDesc;
        tmemDesc.dimension = rhi::RenderTextureDimension::TEXTURE_1D;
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
                texture->decodeTMEM = false;
            } else if (!decodeDescriptorSets_[i]->get()) {
                dropUpload(upload, "the device could not make its decoding descriptor set");
                continue;
            } else {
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
        copyBarriers.push_back({texture->tmem.get(), rhi::RenderTextureLayout::COPY_DEST});
        entries.push_back({i, std::move(texture)});
    }

    if (!entries.empty()) {
        // Copies on the copy queue.
        rhi::RenderCommandList* copyList = copyWorker_->commandList.get();
        copyList->begin();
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
                src.placedFootprint = {rhi::RenderFormat::R8_UINT, size, 1, 1, size, 0};
                copyList->copyTextureRegion(dst, src);
            }
            decodeBarriers.push_back({texture.tmem.get(), rhi::RenderTextureLayout::SHADER_READ});
            if (texture.decodeTMEM) {
                TextureDecodeDescriptorSet& set = *decodeDescriptorSets_[entry.index];
                set.get()->setTexture(set.TMEM, texture.tmem.get(), rhi::RenderTextureLayout::SHADER_READ);
                set.get()->setTexture(set.RGBA32, texture.texture.get(), rhi::RenderTextureLayout::GENERAL);
                decodeBarriers.push_back({texture.texture.get(), rhi::RenderTextureLayout::GENERAL});
            }
        }
        copyList->end();
        rhi::RenderCommandSemaphore* semaphore = copySemaphore_.get();
        copyWorker_->commandQueue->executeCommandLists(&copyList, 1, nullptr, 0, &semaphore, 1, nullptr);

        // Decoding on the direct queue, after the copies.
        rhi::RenderCommandList* directList = directWorker_->commandList.get();
        directList->begin();
        const rhi::RenderBarrierStages stages = rhi::RenderBarrierStage::GRAPHICS | rhi::RenderBarrierStage::COMPUTE;
        directList->barriers(stages, nullptr, 0, decodeBarriers.data(), static_cast<uint32_t>(decodeBarriers.size()));
        for (const BatchEntry& entry : entries) {
            Texture& texture = *entry.texture;
            if (!texture.decodeTMEM) continue;
            const LoadTile& tile = texture.loadTile;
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
            directList->dispatch((texture.width + 7) / 8, (texture.height + 7) / 8, 1);
            finalBarriers.push_back({texture.texture.get(), rhi::RenderTextureLayout::SHADER_READ});
        }
        if (!finalBarriers.empty())
            directList->barriers(stages, nullptr, 0, finalBarriers.data(), static_cast<uint32_t>(finalBarriers.size()));
        directList->end();
        directWorker_->commandQueue->executeCommandLists(&directList, 1, &semaphore, 1, nullptr, 0,
                                                         directWorker_->commandFence.get());
        directWorker_->commandQueue->waitForCommandFence(directWorker_->commandFence.get());
    }

    // Published only now that the GPU has finished with them.
    std::lock_guard lock(textureMapMutex_);
    for (BatchEntry& entry : entries) {
        const uint64_t hash = batch[entry.index].hash;
        const uint64_t frame = entry.texture->creationFrame;
        textureMap_.add(hash, frame, std::move(entry.texture));
    }
}

}  // namespace VE64
