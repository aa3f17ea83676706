// Recording of the framebuffer renderer: uploads and the vertex pass first, then
// pair by pair the framebuffer binding and the draw commands.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "common/log.h"
#include "renderer/base/render_worker.h"
#include "renderer/frame/buffer_uploader.h"
#include "renderer/frame/framebuffer_renderer.h"
#include "renderer/frame/render_target.h"
#include "renderer/frame/render_target_manager.h"
#include "renderer/frame/vertex_processor.h"
#include "renderer/frame/workload.h"
#include "renderer/shaders/raster_shader_uber.h"
#include "renderer/shaders/shader_library.h"

namespace VE64 {

namespace {

using Command = FramebufferRendererDrawCommand;
using rhi::RenderTextureBarrier;
using rhi::RenderTextureLayout;

// Swaps a missing buffer for the empty one, so a descriptor is written with a real buffer even
// when the workload has no such list.
const rhi::RenderBuffer* orEmpty(const rhi::RenderBuffer* buffer, const rhi::RenderBuffer* empty) {
    return buffer != nullptr ? buffer : empty;
}

}  // namespace

// Makes the buffer hold at least size bytes, growing with half as much again and rounding up to
// 256, so slowly rising sizes don't recreate it each frame. A size of 1000 gives 1000 + 500 + 255
// = 1755, cut down to 1536; a size of 20 ends at the minimum of 256. A new buffer replaces the old
// one without copying its contents, so the caller has to fill it and point the descriptors at it
// again.
void FramebufferRenderer::ensureHostBuffer(std::unique_ptr<rhi::RenderBuffer>& buffer, uint64_t& capacity,
                                           uint64_t size, rhi::RenderBufferFlags flags) {
    if (buffer != nullptr && capacity >= size) return;
    capacity = std::max<uint64_t>(256, (size + size / 2 + 255) & ~255ull);
    rhi::RenderBufferDesc desc;
    desc.size = capacity;
    desc.heapType = rhi::RenderHeapType::UPLOAD;
    desc.flags = flags;
    buffer = worker_->device->createBuffer(desc);
}

// The placeholders of the texture sets and the empty buffer bound in place of
// a list the workload has none of.
void FramebufferRenderer::ensureStaticResources() {
    rhi::RenderDevice* device = worker_->device;
    if (emptyBuffer_ == nullptr) {
        rhi::RenderBufferDesc desc;
        desc.size = 256;
        desc.heapType = rhi::RenderHeapType::UPLOAD;
        desc.flags = rhi::RenderBufferFlag::STORAGE | rhi::RenderBufferFlag::CONSTANT;
        emptyBuffer_ = device->createBuffer(desc);
        // The buffer stands in for lists of different record types, so it is zeroed once and a
        // read within its 256 bytes finds zeros rather than leftover memory.
        std::memset(emptyBuffer_->map(), 0, 256);
        emptyBuffer_->unmap();
        // The frame parameters get a fixed 256 bytes and are never grown, so frameParams_ has to
        // stay within that size for the copy in upload.
        desc.size = 256;
        desc.flags = rhi::RenderBufferFlag::CONSTANT;
        frameParamsBuffer_ = device->createBuffer(desc);
    }
    if (textureDummy_ == nullptr) {
        rhi::RenderTextureDesc desc = rhi::RenderTextureDesc::Texture2D(1, 1, 1, rhi::RenderFormat::R8G8B8A8_UNORM);
        textureDummy_ = device->createTexture(desc);
        // The description of the colour placeholder is reused with only the dimension, width and
        // format changed, giving a one-dimensional image of 4096 byte-sized integer texels.
        desc.dimension = rhi::RenderTextureDimension::TEXTURE_1D;
        desc.width = 4096;
        desc.format = rhi::RenderFormat::R8_UINT;
        tmemDummy_ = device->createTexture(desc);
        // New images still need their transition to the shader-read layout. Clearing the flag
        // makes the next recordSetup record it, and that has to happen before a draw samples them.
        textureDummiesTransitioned_ = false;
    }
    // One set (and its TMEM twin) per run of draws.
    const TextureArrayForm form = shaderLibrary_->textureArrayForm;
    // Even a frame without textures needs one run holding the placeholder, since the draws bind
    // texture sets whether or not they sample anything.
    if (textureRuns_.empty()) textureRuns_.assign(1, TextureRun{{FrameTexture{}}});
    // The list of sets only grows. Sets beyond the current number of runs are kept for later
    // frames, so its size may exceed that of textureRuns_.
    if (textureSets_.size() < textureRuns_.size()) textureSets_.resize(textureRuns_.size());
    for (size_t r = 0; r < textureRuns_.size(); ++r) {
        const std::vector<FrameTexture>& textures = textureRuns_[r].textures;
        TextureSets& sets = textureSets_[r];
        const uint32_t needed = std::max<uint32_t>(uint32_t(textures.size()), 1);
        // The limited form has one fixed capacity. The other form starts at 64 and grows with
        // slack: 10 textures make a set of 64, while 100 make one of max(100, 150) = 150.
        const uint32_t count = form == TextureArrayForm::Limited ? TextureArrayDescriptorSet::kLimitedCapacity
                                                                 : std::max<uint32_t>(needed, 64);
        // Capping the demand at count matters for the limited form: a run asking for more than the
        // fixed capacity would otherwise rebuild its sets each frame without gaining room.
        if (sets.textures == nullptr || sets.textures->textureCount < std::min(needed, count)) {
            const uint32_t made = form == TextureArrayForm::Limited ? count : std::max(count, needed + needed / 2);
            sets.textures = std::make_unique<TextureArrayDescriptorSet>(made, form, device);
            sets.tmem = std::make_unique<TextureArrayDescriptorSet>(made, form, device);
            // All slots have just been given placeholders, so no index above 0 holds a texture
            // that would need resetting below.
            sets.usedCount = 1;
            for (uint32_t i = 0; i < sets.textures->textureCount; ++i) {
                sets.textures->get()->setTexture(sets.textures->gTextures + i, textureDummy_.get(),
                                                 RenderTextureLayout::SHADER_READ);
                sets.tmem->get()->setTexture(sets.tmem->gTMEM + i, tmemDummy_.get(), RenderTextureLayout::SHADER_READ);
            }
        }
        // The run's textures at their indices (rewritten every frame: a texture
        // freed since may have left its address to another); indices a previous
        // frame used go back to the placeholders.
        const uint32_t used = std::min<uint32_t>(uint32_t(textures.size()), sets.textures->textureCount);
        // Index 0 is never overwritten and stays the placeholder. If the previous frame used 5
        // entries and this one 3, indices 1 and 2 get the new textures and 3 and 4 go back to
        // placeholders, so the set keeps no reference to an image that may be gone.
        for (uint32_t i = 1; i < std::max(used, sets.usedCount); ++i) {
            const FrameTexture texture = i < used ? textures[i] : FrameTexture{};
            rhi::RenderTexture* image = texture.image != nullptr ? texture.image : textureDummy_.get();
            rhi::RenderTexture* tmem = texture.tmem != nullptr ? texture.tmem : tmemDummy_.get();
            sets.textures->get()->setTexture(sets.textures->gTextures + i, image, RenderTextureLayout::SHADER_READ);
            sets.tmem->get()->setTexture(sets.tmem->gTMEM + i, tmem, RenderTextureLayout::SHADER_READ);
        }
        sets.usedCount = std::max<uint32_t>(used, 1);
    }
    if (bufferSet_ == nullptr) {
        bufferSet_ = std::make_unique<DrawDataDescriptorSet>(shaderLibrary_, device->getCapabilities().raytracing, device);
    }
    if (vertexTestSet_ == nullptr) vertexTestSet_ = std::make_unique<RSPVertexTestZDescriptorSet>(device);
}

// Copies the frame's CPU-side lists into host-visible buffers and points the descriptor sets at
// them. It reads the texture runs and GPU tiles that updateDrawCallTextures fills, so it has to
// run after that method. Without a worker, device or shader library it does nothing.
void FramebufferRenderer::upload(Workload& workload) {
    if (worker_ == nullptr || worker_->device == nullptr || shaderLibrary_ == nullptr) return;
    ensureStaticResources();
    // drawCallInfo_ is a flat list of 32-bit words with five words, 20 bytes, per draw. The lower
    // limit keeps room for one record when the list is empty, which matches the stride of 20 used
    // for its view.
    const uint64_t infoBytes = std::max<uint64_t>(drawCallInfo_.size() * 4, 20);
    ensureHostBuffer(drawInfoBuffer_, drawInfoCapacity_, infoBytes, rhi::RenderBufferFlag::STORAGE);
    if (!drawCallInfo_.empty()) {
        std::memcpy(drawInfoBuffer_->map(), drawCallInfo_.data(), drawCallInfo_.size() * 4);
        drawInfoBuffer_->unmap();
    }
    std::memcpy(frameParamsBuffer_->map(), &frameParams_, sizeof(frameParams_));
    frameParamsBuffer_->unmap();

    // Tiles without a texture of the cache sample the placeholder at index 0.
    const DrawData& data = workload.drawData;
    // The array follows the number of RDP tiles, with at least one entry. Entries beyond the end
    // of gpuTiles_ get unit scales and full masks, so no element is left with stale memory from an
    // earlier frame.
    const size_t tileCount = std::max<size_t>(data.rdpTiles.size(), 1);
    ensureHostBuffer(gpuTilesBuffer_, gpuTilesCapacity_, tileCount * sizeof(GPUTile), rhi::RenderBufferFlag::STORAGE);
    auto* tiles = static_cast<GPUTile*>(gpuTilesBuffer_->map());
    for (size_t i = 0; i < tileCount; ++i) {
        GPUTile t{};
        t.ulScale[0] = t.ulScale[1] = 1.0f;
        t.tcScale[0] = t.tcScale[1] = 1.0f;
        t.texelMask[0] = t.texelMask[1] = 0xFFFFFFFFu;
        t.textureDimensions[0] = t.textureDimensions[1] = t.textureDimensions[2] = 1.0f;
        tiles[i] = i < gpuTiles_.size() ? gpuTiles_[i] : t;
    }
    gpuTilesBuffer_->unmap();

    const rhi::RenderBuffer* empty = emptyBuffer_.get();
    rhi::RenderDescriptorSet* set = bufferSet_->get();
    // Every binding is written again on each upload, because ensureHostBuffer may have replaced a
    // buffer and the workload brings its own. The stride has to match the element type the view is
    // read as.
    const auto structured = [&](uint32_t index, const rhi::RenderBuffer* buffer, uint32_t stride) {
        const rhi::RenderBufferStructuredView view{stride, 0};
        set->setBuffer(index, orEmpty(buffer, empty), 0, &view);
    };
    set->setBuffer(bufferSet_->FrParams, frameParamsBuffer_.get(), sizeof(frameParams_));
    structured(bufferSet_->instanceRenderIndices, drawInfoBuffer_.get(), 20);
    structured(bufferSet_->DynamicRenderParams, workload.drawBuffers[DrawBufferIndex::renderParams].destinationBuffer.get(),
               sizeof(RenderParams));
    structured(bufferSet_->instanceRDPParams, workload.drawBuffers[DrawBufferIndex::rdpParams].destinationBuffer.get(),
               sizeof(RDPParams));
    structured(bufferSet_->RDPTiles, workload.drawBuffers[DrawBufferIndex::rdpTiles].destinationBuffer.get(),
               sizeof(RDPTile));
    structured(bufferSet_->GPUTiles, gpuTilesBuffer_.get(), sizeof(GPUTile));

    // The vertex tests read the processed positions and the face list.
    const rhi::RenderBufferStructuredView v16{16, 0}, v4{4, 0};
    vertexTestSet_->get()->setBuffer(vertexTestSet_->screenPos, orEmpty(workload.outputBuffers[0].buffer.get(), empty),
                                     0, &v16);
    vertexTestSet_->get()->setBuffer(vertexTestSet_->srcFaceIndices,
                                     orEmpty(workload.drawBuffers[11].destinationBuffer.get(), empty), 0, &v4);
    vertexTestSet_->get()->setBuffer(vertexTestSet_->dstFaceIndices,
                                     orEmpty(workload.outputBuffers[6].buffer.get(), empty), 0, &v4);
}

// Records the work that has to precede the draws: images go to layouts shaders can read, then the
// uploads are copied, then the vertex pass runs on the uploaded data. Swapping the last two would
// let the vertex pass read buffers before their copies.
void FramebufferRenderer::recordSetup(RenderWorker* worker, BufferUploader* const* uploaders, uint32_t uploaderCount,
                                      VertexProcessor* vertexProcessor, Workload* workload) {
    rhi::RenderCommandList* list = worker->commandList.get();
    // Both stages are named because the sets are not used by draws alone: the vertex test also
    // binds a pair's set in a compute dispatch.
    const rhi::RenderBarrierStages both = rhi::RenderBarrierStage::GRAPHICS | rhi::RenderBarrierStage::COMPUTE;
    // The placeholders are transitioned once. Their flags are set as soon as the barrier is
    // recorded, so this command list has to be submitted for the layouts to be true in later
    // frames.
    if (!colorDummyTransitioned_ && colorDummy_ != nullptr) {
        RenderTextureBarrier barrier{colorDummy_.get(), RenderTextureLayout::SHADER_READ};
        list->barriers(both, nullptr, 0, &barrier, 1);
        colorDummyTransitioned_ = true;
    }
    if (!depthDummyTransitioned_ && depthDummy_ != nullptr) {
        RenderTextureBarrier barrier{depthDummy_.get(), RenderTextureLayout::DEPTH_READ};
        list->barriers(both, nullptr, 0, &barrier, 1);
        depthDummyTransitioned_ = true;
    }
    if (!textureDummiesTransitioned_ && textureDummy_ != nullptr) {
        RenderTextureBarrier barriers[] = {{textureDummy_.get(), RenderTextureLayout::SHADER_READ},
                                           {tmemDummy_.get(), RenderTextureLayout::SHADER_READ}};
        list->barriers(both, nullptr, 0, barriers, 2);
        textureDummiesTransitioned_ = true;
    }
    std::vector<RenderTextureBarrier> textureBarriers;
    for (const FrameTexture& texture : frameTextures_) {
        // A frame texture may carry a sampled image, a TMEM image, both or neither, so each one
        // present gets its own barrier, and all of them go out in a single call.
        for (rhi::RenderTexture* image : {texture.image, texture.tmem}) {
            if (image != nullptr) textureBarriers.push_back({image, RenderTextureLayout::SHADER_READ, texture.cached});
        }
    }
    if (!textureBarriers.empty()) {
        list->barriers(both, nullptr, 0, textureBarriers.data(), uint32_t(textureBarriers.size()));
    }
    // The pointers are kept, not the uploaders themselves, so the uploaders have to stay alive
    // until waitForUploaders has run.
    uploaders_.assign(uploaders, uploaders + uploaderCount);
    // The three loops are kept apart so that the barriers of all uploaders come before the first
    // copy and the closing barriers after the last one. Merging them would interleave transitions
    // with copies.
    for (BufferUploader* u : uploaders_) u->recordBarriersBefore(list);
    for (BufferUploader* u : uploaders_) u->recordCopies(list);
    for (BufferUploader* u : uploaders_) u->recordBarriersAfter(list);
    if (vertexProcessor != nullptr && workload != nullptr) {
        vertexProcessor->recordCommands(worker, shaderLibrary_, *workload);
    }
}

// Waits for the uploaders of the last recordSetup and then forgets them, so a second call returns
// at once and no pointer outlives its use.
void FramebufferRenderer::waitForUploaders() {
    for (BufferUploader* u : uploaders_) u->wait();
    uploaders_.clear();
}

// Switches the pair's depth image between being written and being read by shaders, and binds the
// framebuffer that fits. It returns true only if a switch was recorded; the caller then has to
// bind the matching set 3, setA for reading or setB for writing. Without a depth texture nothing
// changes, current included.
bool FramebufferRenderer::setDepthReadOnly(RenderWorker* worker, PairRecord& pair, bool readOnly, bool& current) {
    if (readOnly == current) return false;
    FramebufferStorageEntry* entry = pair.storage;
    if (entry == nullptr || entry->depthTarget == nullptr || entry->depthTarget->texture == nullptr) return false;
    rhi::RenderCommandList* list = worker->commandList.get();
    RenderTextureBarrier barrier{entry->depthTarget->texture.get(),
                                 readOnly ? RenderTextureLayout::DEPTH_READ : RenderTextureLayout::DEPTH_WRITE};
    list->barriers(rhi::RenderBarrierStage::GRAPHICS, nullptr, 0, &barrier, 1);
    // A storage entry without a separate read-only framebuffer falls back to its normal one.
    rhi::RenderFramebuffer* framebuffer =
        readOnly && entry->readOnlyDepthFramebuffer != nullptr ? entry->readOnlyDepthFramebuffer.get()
                                                               : entry->framebuffer.get();
    list->setFramebuffer(framebuffer);
    current = readOnly;
    return true;
}

// Binds all the state a draw takes from descriptor sets, plus the viewport. It is used at the
// start of a list and again after a compute dispatch. textureSets_ must not be empty, since size()
// - 1 would wrap around; callers make sure of this through canDraw.
void FramebufferRenderer::bindGraphicsSets(rhi::RenderCommandList* list, PairRecord& pair, bool depthReadOnly,
                                           uint32_t run) {
    // A run beyond the last set falls back to the last one instead of reading past the end.
    const TextureSets& sets = textureSets_[std::min<size_t>(run, textureSets_.size() - 1)];
    list->setGraphicsPipelineLayout(pair.pipelines.pipelineLayout);
    list->setGraphicsDescriptorSet(bufferSet_->get(), 0);
    list->setGraphicsDescriptorSet(sets.textures->get(), 1);
    list->setGraphicsDescriptorSet(sets.tmem->get(), 2);
    list->setGraphicsDescriptorSet(depthReadOnly ? pair.setA->get() : pair.setB->get(), 3);
    list->setViewports(&pair.viewport, 1);
}

// Records one framebuffer pair: its targets go to their write layouts, the framebuffer is bound,
// and then the command lists are recorded in order. An index out of range or a pair without a
// framebuffer records nothing.
void FramebufferRenderer::recordFramebuffer(RenderWorker* worker, uint32_t index) {
    if (index >= pairCount_) return;
    PairRecord& pair = *pairs_[index];
    FramebufferStorageEntry* entry = pair.storage;
    if (entry == nullptr || entry->framebuffer == nullptr) return;
    rhi::RenderCommandList* list = worker->commandList.get();
    // Kept per thread so that its memory is reused from pair to pair; it must be cleared first, as
    // it still holds the previous pair's barriers.
    thread_local std::vector<RenderTextureBarrier> barriers;
    barriers.clear();
    if (entry->colorTarget != nullptr && entry->colorTarget->texture != nullptr) {
        barriers.push_back({entry->colorTarget->texture.get(), RenderTextureLayout::COLOR_WRITE});
    }
    if (entry->depthTarget != nullptr && entry->depthTarget->texture != nullptr) {
        barriers.push_back({entry->depthTarget->texture.get(), RenderTextureLayout::DEPTH_WRITE});
    }
    if (!barriers.empty()) {
        list->barriers(rhi::RenderBarrierStage::GRAPHICS, nullptr, 0, barriers.data(), uint32_t(barriers.size()));
    }
    list->setFramebuffer(entry->framebuffer.get());
    // Matches the DEPTH_WRITE barrier just recorded. From here on the variable mirrors the actual
    // depth layout and is changed only by setDepthReadOnly.
    bool depthReadOnly = false;
    for (const std::vector<uint32_t>& commands : pair.lists) {
        // The previous list may have ended with depth readable, so each list starts again from
        // writable depth and the normal framebuffer.
        setDepthReadOnly(worker, pair, false, depthReadOnly);
        recordDrawCommands(worker, pair, commands, depthReadOnly);
    }
    // Both targets are marked once the lists are recorded, whether or not any command in them
    // reached the target.
    if (entry->colorTarget != nullptr) entry->colorTarget->markDirty();
    if (entry->depthTarget != nullptr) entry->depthTarget->markDirty();
}

// Turns the commands into list calls in the order given, remembering the state last set so that
// equal state is not set again. The remembered values hold only as long as nothing else touches
// the list, so a branch that binds something of its own has to reset them. depthReadOnly is passed
// by reference because draws and tests may change the layout for what follows.
void FramebufferRenderer::recordDrawCommands(RenderWorker* worker, PairRecord& pair, const std::vector<uint32_t>& indices,
                                             bool& depthReadOnly) {
    rhi::RenderCommandList* list = worker->commandList.get();
    FramebufferStorageEntry* entry = pair.storage;
    const bool hasColor = entry->colorTarget != nullptr;
    // Triangles need a colour target. A pair with depth alone still runs its fills, as depth
    // clears, and its vertex tests.
    const bool canDraw = hasColor && pair.pipelines.pipelineLayout != nullptr && bufferSet_ != nullptr &&
                         !textureSets_.empty();
    // Starting from the first command's run often saves a change of texture sets at the first
    // draw.
    uint32_t boundRun = indices.empty() ? 0 : commandRun(indices.front());
    if (canDraw) bindGraphicsSets(list, pair, depthReadOnly, boundRun);
    // These starting values stand for nothing being set yet, so the first draw sets its buffers,
    // scissor and pipeline.
    uint32_t rememberedKind = UINT32_MAX;
    int rememberedIndexChoice = -1;
    int32_t rememberedScissor[4] = {INT32_MIN, 0, 0, 0};
    const rhi::RenderPipeline* rememberedPipeline = nullptr;
    uint32_t slotCount = 0;
    const rhi::RenderInputSlot* slots = rasterInputSlots(slotCount);

    for (uint32_t commandIndex : indices) {
        const Command& command = commands_[commandIndex];
        switch (command.kind) {
        case Command::kWorldTriangles:
        case Command::kScreenTriangles:
        case Command::kRectangles: {
            // This break leaves the switch, not the loop: the draw is skipped and the next command
            // is handled.
            if (!canDraw || command.pipeline == nullptr) break;
            // Set when the faces passed through a vertex test. The draw then takes its indices
            // from the test's output instead of the uploaded face list.
            const int indexChoice = command.flags & Command::kInsideVertexTest;
            if (command.kind == Command::kWorldTriangles) {
                if (rememberedKind != command.kind || indexChoice != rememberedIndexChoice) {
                    list->setVertexBuffers(0, pair.worldViews, 3, slots);
                    list->setIndexBuffer(indexChoice ? &pair.testView : &pair.faceView);
                    rememberedIndexChoice = indexChoice;
                }
            } else if (rememberedKind != command.kind) {
                list->setVertexBuffers(0, pair.screenViews, 3, slots);
                // Screen triangles and rectangles are drawn without indices, straight from the
                // screen vertices.
                list->setIndexBuffer(nullptr);
                rememberedIndexChoice = -1;
            }
            // Stored before the scissor check, because the buffers are already bound even if an
            // empty scissor skips the draw. A scissor of 10, 10, 10, 50 has no width and draws
            // nothing.
            rememberedKind = command.kind;
            if (!(command.scissor[0] < command.scissor[2] && command.scissor[1] < command.scissor[3])) break;
            const uint32_t run = commandRun(commandIndex);
            // A draw's texture indices are only valid within its own run, so sets 1 and 2 have to
            // follow the run. The other sets are the same for all runs.
            if (run != boundRun && run < textureSets_.size()) {
                list->setGraphicsDescriptorSet(textureSets_[run].textures->get(), 1);
                list->setGraphicsDescriptorSet(textureSets_[run].tmem->get(), 2);
                boundRun = run;
            }
            const uint32_t omL = command.values[2];
            // Both bits 10 and 11 ask for readable depth and win over 0x20, which asks for
            // writable depth. So 0xC20 reads, while 0x420 has only bit 10 and writes. A draw with
            // neither keeps the current layout, which saves a barrier.
            if ((omL & (3u << 10)) == (3u << 10)) {
                if (setDepthReadOnly(worker, pair, true, depthReadOnly)) {
                    // Needed only after an actual switch: set 3 has to agree with the depth layout
                    // in force.
                    list->setGraphicsDescriptorSet(pair.setA->get(), 3);
                }
            } else if (omL & 0x20u) {
                if (setDepthReadOnly(worker, pair, false, depthReadOnly)) {
                    list->setGraphicsDescriptorSet(pair.setB->get(), 3);
                }
            }
            if (std::memcmp(rememberedScissor, command.scissor, sizeof(rememberedScissor)) != 0) {
                const rhi::RenderRect rect{command.scissor[0], command.scissor[1], command.scissor[2],
                                           command.scissor[3]};
                list->setScissors(&rect, 1);
                std::memcpy(rememberedScissor, command.scissor, sizeof(rememberedScissor));
            }
            if (rememberedPipeline != command.pipeline) {
                list->setPipeline(command.pipeline);
                rememberedPipeline = command.pipeline;
            }
            RasterParams params;
            params.renderIndex = commandIndex;
            constexpr size_t kRecordWords = sizeof(RenderIndices) / 4;
            // The whole record has to lie inside the list. With records of five words, command 2
            // uses words 10 to 14 and needs a list of at least 15.
            if (kRecordWords * (size_t(commandIndex) + 1) <= drawCallInfo_.size()) {
                // The draw's RenderIndices record, word by word.
                const uint32_t* record = &drawCallInfo_[kRecordWords * size_t(commandIndex)];
                params.instanceIndex = record[offsetof(RenderIndices, instanceIndex) / 4];
                params.rdpTileIndex = record[offsetof(RenderIndices, rdpTileIndex) / 4];
                params.rdpTileCount = record[offsetof(RenderIndices, rdpTileCount) / 4];
            }
            std::memcpy(params.screenScale, command.screenScale, 8);
            std::memcpy(params.screenOffset, command.screenOffset, 8);
            list->setGraphicsPushConstants(0, &params);
            // Shared with the post-blend passes, which draw the same triangles again under another
            // pipeline. start is a first index for world triangles and a first vertex for the
            // others.
            const auto draw = [&] {
                if (command.kind == Command::kWorldTriangles) {
                    list->drawIndexedInstanced(3 * command.triangleCount, 1, command.start, 0, 0);
                } else {
                    list->drawInstanced(3 * command.triangleCount, 1, command.start, 0);
                }
            };
            draw();
            // The negative case takes one extra pass with pipeline 2. The other takes pipelines 0
            // and 1 in that order, and is left out unless both exist, so half of the pair is never
            // applied.
            if (command.flags & Command::kPostBlend) {
                if (command.flags & Command::kPostBlendNegative) {
                    if (pair.pipelines.postBlend[2] != nullptr) {
                        list->setPipeline(pair.pipelines.postBlend[2]);
                        draw();
                    }
                } else if (pair.pipelines.postBlend[0] != nullptr && pair.pipelines.postBlend[1] != nullptr) {
                    list->setPipeline(pair.pipelines.postBlend[0]);
                    draw();
                    list->setPipeline(pair.pipelines.postBlend[1]);
                    draw();
                }
                // The list may now have a post-blend pipeline bound. Without this reset, a next
                // draw with the same pipeline as this one would skip setPipeline and draw with the
                // wrong one.
                rememberedPipeline = nullptr;
            }
            break;
        }
        case Command::kFill: {
            const RenderTarget* target = hasColor ? entry->colorTarget : entry->depthTarget;
            if (target == nullptr) break;
            // Inside the target: a clear may not reach past it.
            const rhi::RenderRect rect{std::max(int32_t(command.values[0]), 0), std::max(int32_t(command.values[1]), 0),
                                       std::min(int32_t(command.values[2]), int32_t(target->width)),
                                       std::min(int32_t(command.values[3]), int32_t(target->height))};
            const bool whole = rect.left == 0 && rect.top == 0 && rect.right == int32_t(target->width) &&
                               rect.bottom == int32_t(target->height);
            // A fill lying fully outside the target ends up with its edges crossed or equal after
            // the clamping and is dropped.
            if (!whole && !(rect.left < rect.right && rect.top < rect.bottom)) break;
            if (hasColor) {
                const rhi::RenderColor color{command.fillValue(0), command.fillValue(1), command.fillValue(2),
                                             command.fillValue(3)};
                list->clearColor(0, color, whole ? nullptr : &rect, whole ? 0 : 1);
            } else {
                // A depth clear uses only the first fill value and leaves stencil alone.
                list->clearDepth(true, false, command.fillValue(0), 0, whole ? nullptr : &rect, whole ? 0 : 1);
            }
            break;
        }
        // Runs a compute dispatch between draws: it reads the depth drawn so far and writes the
        // index list that later world triangles with kInsideVertexTest use. The order of commands
        // therefore matters on both sides of it.
        case Command::kVertexTest: {
            const ShaderLibrary* library = shaderLibrary_;
            if (library == nullptr || pair.testIndexBuffer == nullptr || vertexTestSet_ == nullptr) break;
            // The depth switch comes first in the condition because the compute shader needs
            // readable depth even when the pair can't draw; only the graphics binding depends on
            // canDraw.
            if (setDepthReadOnly(worker, pair, true, depthReadOnly) && canDraw) {
                list->setGraphicsDescriptorSet(pair.setA->get(), 3);
            }
            // The index buffer is opened for compute writes here and handed back to the graphics
            // stage for reading after the dispatch, so a draw can't fetch indices before they are
            // written.
            rhi::RenderBufferBarrier toWrite{pair.testIndexBuffer, rhi::RenderBufferAccess::WRITE};
            list->barriers(rhi::RenderBarrierStage::COMPUTE, &toWrite, 1, nullptr, 0);
            // The multisampled test reads a multisampled depth image: only above one sample.
            const bool multisampled = hasColor && entry->colorTarget->multisampling.sampleCount > 1;
            const ShaderPipelineEntry& test =
                multisampled ? library->rspVertexTestZMultisampled : library->rspVertexTestZ;
            if (!test.built()) break;
            list->setPipeline(test.pipeline.get());
            list->setComputePipelineLayout(test.pipelineLayout.get());
            RSPVertexTestZCB constants;
            // The command's words carry the bits of the scale values, so they are copied as bytes;
            // an assignment would convert the integer instead.
            std::memcpy(&constants.resolutionScale[0], &command.values[0], 4);
            std::memcpy(&constants.resolutionScale[1], &command.values[1], 4);
            constants.vertexIndex = command.values[2];
            constants.srcIndexStart = command.values[3];
            constants.dstIndexStart = command.values2[0];
            constants.indexCount = command.values2[1];
            list->setComputePushConstants(0, &constants);
            list->setComputeDescriptorSet(vertexTestSet_->get(), 0);
            list->setComputeDescriptorSet(pair.setA->get(), 1);
            list->dispatch(1, 1, 1);
            rhi::RenderBufferBarrier toRead{pair.testIndexBuffer, rhi::RenderBufferAccess::READ};
            list->barriers(rhi::RenderBarrierStage::GRAPHICS, &toRead, 1, nullptr, 0);
            // The dispatch put its own pipeline and sets on the list, so the graphics state is
            // bound again and the remembered state is forgotten. The next draw then sets its
            // buffers, scissor and pipeline anew.
            if (canDraw) bindGraphicsSets(list, pair, depthReadOnly, boundRun);
            rememberedKind = UINT32_MAX;
            rememberedIndexChoice = -1;
            rememberedScissor[0] = INT32_MIN;
            rememberedPipeline = nullptr;
            break;
        }
        default:
            break;
        }
    }
}

}  // namespace VE64
