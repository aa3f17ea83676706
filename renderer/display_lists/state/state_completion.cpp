// Workload completion at full sync: validation, shader descriptions, textures,
// render-to-RAM batches, the hand-off to the workload queue and the early present.
#include <algorithm>
#include <bit>
#include <cstring>

#include <xxhash.h>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <set>

#include "renderer/base/render_worker.h"
#include "renderer/frame/buffer_uploader.h"
#include "renderer/frame/configuration.h"
#include "renderer/display_lists/state/preset_steps.h"
#include "renderer/display_lists/state/rdp.h"
#include "renderer/display_lists/state/rsp.h"
#include "renderer/shaders/raster_shader_cache.h"
#include "renderer/shaders/raster_shader_uber.h"
#include "renderer/shaders/shader_library.h"
#include "renderer/display_lists/state/state.h"
#include "renderer/textures/texture_cache.h"
#include "renderer/display_lists/state/workload_textures.h"
#include "renderer/display_lists/modes/workload_validation.h"

namespace VE64 {

void writeFramebufferBack(uint8_t* rdram, Framebuffer& framebuffer, uint32_t width, uint32_t rows) {
    const uint32_t address = framebuffer.addressStart;
    const size_t available = rdramBytesFrom(address, SIZE_MAX);
    if (available == 0) return;
    framebuffer.copyToRAM(rdram + address, available, width, 0, std::min(rows, framebuffer.height));
}

void State::pushValidationMessage(ValidationMessage message, uint32_t index) {
    message.type = 1;
    message.pairIndex = index;
    workload().messages.push_back(std::move(message));
}

void State::submitWorkload(Workload& w, bool repeated) {
    w.workloadId = ++workloadCounter;
    w.presentId = presentCounter;
    w.paused = repeated;
    lastWorkloadId = w.workloadId;
    workloadQueue().advanceWriteCursor();
}

void State::recordDrawDataCopies(rhi::RenderCommandList* list) {
    if (!drawDataCopiesPending_) return;
    drawDataCopiesPending_ = false;
    BufferUploader* uploaders[2] = {links_.bufferUploaders[0], links_.bufferUploaders[1]};
    for (BufferUploader* u : uploaders) u->recordBarriersBefore(list);
    for (BufferUploader* u : uploaders) u->recordCopies(list);
    for (BufferUploader* u : uploaders) u->recordBarriersAfter(list);
}

void State::submitDrawDataCopies() {
    if (!drawDataCopiesPending_) return;
    RenderWorkerExecution execution(links_.framebufferWorker);
    recordDrawDataCopies(links_.framebufferWorker->commandList.get());
}

void State::setupFramebufferReinterpretations(Workload& w) {
    std::vector<DrawCallTile>& tiles = w.drawData.callTiles;
    const bool any = std::any_of(tiles.begin(), tiles.end(), [](const DrawCallTile& t) {
        return t.valid && t.fromFramebuffer && t.needsReinterpretation;
    });
    if (!any) return;
    const bool fixULS = links_.enhancementConfig && links_.enhancementConfig->framebuffer.reinterpretationFixULS;
    const std::vector<LoadOperation>& loads = w.drawData.loadOperations;
    size_t replayed = 0;
    for (FramebufferPair& pair : w.pairs) {
        for (Projection& projection : pair.projections) {
            for (const DrawCall& call : projection.drawCalls) {
                const size_t end = std::min<size_t>(size_t(call.firstLoadOperation) + call.loadOperationCount, loads.size());
                if (end > replayed) {
                    rdp_->replayLoads(loads.data() + replayed, end - replayed);
                    replayed = end;
                }
                const size_t last = std::min<size_t>(size_t(call.firstTile) + call.tileCount, tiles.size());
                for (size_t t = call.firstTile; t < last; ++t) {
                    DrawCallTile& r = tiles[t];
                    if (!r.valid || !r.fromFramebuffer || !r.needsReinterpretation) continue;
                    struct Key {
                        uint64_t source;
                        uint64_t palette;
                        int32_t step, offset;
                        uint8_t sourceSiz, sourceFormat, siz, format, flag, pad[3];
                    } key;
                    std::memset(&key, 0, sizeof(key));
                    key.source = r.textureReference;
                    key.sourceSiz = r.framebufferFlags[0];
                    key.sourceFormat = r.framebufferFlags[1];
                    key.siz = r.tile.siz;
                    key.format = r.tile.fmt;
                    if (r.tlutMode != 0) {
                        // A 4-bit tile reads its own palette: 16 entries of 8 bytes
                        // (each entry four times) in the upper half of TMEM.
                        const bool fourBit = r.tile.siz == 0;
                        const size_t offset = fourBit ? 2048 + 128 * size_t(r.tile.palette & 15u) : 2048;
                        key.palette = XXH3_64bits(rdp_->tmem.data() + offset, fourBit ? 128 : 2048);
                    }
                    // A narrower pixel sampled with a whole power-of-two step: every
                    // step-th texel of the framebuffer's row.
                    const int32_t dsdx = call.dsdx;
                    const int32_t texels = dsdx >> 10;
                    if (r.tile.siz < key.sourceSiz && dsdx >= 2048 && (dsdx & 1023) == 0 && std::has_single_bit(uint32_t(texels))) {
                        key.step = -texels;
                        if ((r.tile.uls & 3) == 0) key.offset = int32_t(r.tile.uls / 4) % texels;
                        key.flag = 1;
                        if (fixULS && (1u << (key.sourceSiz - r.tile.siz)) >= uint32_t(r.tile.uls / 4)) key.flag = 0;
                    }
                    const uint64_t hash = XXH3_64bits(&key, sizeof(key));
                    auto& cache = framebufferManager.reinterpretCache();
                    auto found = cache.find(hash);
                    if (found != cache.end()) {
                        r.textureReference = found->second;
                        continue;
                    }
                    const uint64_t target = framebufferManager.allocateTileCopy(r.framebufferWidth, r.framebufferHeight);
                    // Sampling every step-th texel: the tile's integer texel coordinate
                    // keeps its multiple of the step (the mask, -step) and takes the
                    // offset within it (the shift). The flag switches this on.
                    uint32_t shift[2] = {0, 0};
                    uint32_t mask[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};
                    if (key.flag != 0) {
                        mask[0] = uint32_t(key.step);
                        shift[0] = uint32_t(key.offset);
                    }
                    // The conversion looks colours up in the palette half of TMEM
                    // as it is now, kept by the texture cache under the palette's hash.
                    if (key.palette != 0 && links_.textureCache && !textureTracker.isUploaded(key.palette)) {
                        textureTracker.uploadedHashes.insert(key.palette);
                        links_.textureCache->queueUpload(key.palette, frameCounter, rdp_->tmem.data(),
                                                         int32_t(rdp_->tmem.size()), uint32_t(rdp_->tmem.size()), 1, 0,
                                                         LoadTile{}, false);
                    }
                    // The conversion reads the palette entries as the tile's TLUT type.
                    pair.startOperations.push_back(FramebufferManager::makeReinterpretOperation(
                        key.source, key.sourceSiz, key.sourceFormat, target, key.siz, key.format, 1, 1, shift, mask,
                        key.palette, r.tlutMode << 14));
                    cache.emplace(hash, target);
                    r.textureReference = target;
                }
            }
        }
    }
}

std::vector<uint32_t> State::renderBatchEnds(Workload& w, bool copyWithGPU) {
    std::vector<uint32_t> ends;
    const uint32_t count = static_cast<uint32_t>(w.pairs.size());
    if (count == 0) return ends;
    if (!copyWithGPU) w.pairs[0].readsFramebuffer = false;
    // A first pair that reads a framebuffer closes the (empty) batch before it.
    if (w.pairs[0].readsFramebuffer) ends.push_back(0);
    for (uint32_t i = 1; i < count; ++i) {
        if (!copyWithGPU) w.pairs[i].readsFramebuffer = true;
        if (w.pairs[i].readsFramebuffer) ends.push_back(i);
    }
    ends.push_back(count);
    return ends;
}

void State::completeWorkload() {
    // Groups and ranges index this workload's draw calls: none stays open past it.
    endReplacementGroup();
    endDrawCallRange();
    flush();
    submitFramebufferPair(5);
    Workload& w = workload();
    if (hasPendingUploads()) {
        if (w.pairs.empty()) {
            const ImageDescriptor& color = rdp_->colorImage;
            w.addFramebufferPair(color.address, color.fmt, color.siz, color.width, rdp_->depthImage);
            w.closedPairCount = static_cast<uint32_t>(w.pairs.size());
        }
        movePendingUploads(w.pairs.back());
    }

    const UserConfiguration* user = links_.userConfig;
    const bool developerMode = user && user->developerMode;
    bool renderToRAM = renderToRAMOverride == 0xFF
                           ? (links_.emulatorConfig && links_.emulatorConfig->framebuffer.renderToRAM)
                           : renderToRAMOverride != 0;
    w.renderToRAM = renderToRAM;
    w.extendedScale = extendedScale;
    w.messages.clear();

    // Tiles: clamp coordinates, then the sampled extent of framebuffer and raw-TMEM tiles.
    std::vector<DrawCallTile>& tiles = w.drawData.callTiles;
    if (developerMode) validateTileCoordinates(tiles, w.messages);
    boundSampledExtents(tiles, w.drawData.rdpTiles, developerMode ? &w.messages : nullptr);

    // Draw calls: vertex starts, shader descriptions, blender fast paths.
    ShaderFlagSettings settings;
    if (user) {
        settings.threePointFiltering = user->threePointFiltering;
        settings.upscale2D = static_cast<int32_t>(user->upscale2D);
    }
    if (links_.enhancementConfig) settings.scaleLOD = links_.enhancementConfig->textures.scaleLOD;
    settings.highColorPrecision = links_.shaderLibrary && links_.shaderLibrary->usesHDR;
    settings.multisampleShift = multisampleShift;
    w.shaderDescriptions.clear();
    // Indices drawn while a vertex test is open, which the test copies into its
    // own index buffer: that buffer's size.
    uint64_t testedIndices = 0;
    bool testOpen = false;
    // Whether a draw takes a raster pipeline (fills and vertex tests do not).
    bool rasterDraws = false;
    // The preset steps: the world lights first, then per call its materials and
    // their object lights.
    addWorldLights(presets.lights, w.pointLights);
    for (uint32_t p = 0; p < w.pairs.size(); ++p) {
        FramebufferPair& pair = w.pairs[p];
        for (uint32_t j = 0; j < pair.projections.size(); ++j) {
            Projection& projection = pair.projections[j];
            for (uint32_t c = 0; c < projection.drawCalls.size(); ++c) {
                applyDrawCallPresets(presets, w, projection.drawCalls[c]);
                const DrawCall& call = projection.drawCalls[c];
                if (call.vertexTestMode == 1) testOpen = true;
                else if (call.vertexTestMode == 2) testOpen = false;
                else if (testOpen && projection.usesTransforms()) testedIndices += 3 * uint64_t{call.triangleCount};
                const bool hasTiles =
                    call.tileCount > 0 && size_t(call.firstTile) + call.tileCount <= tiles.size() &&
                    size_t(call.firstTile) + call.tileCount <= w.drawData.rdpTiles.size();
                const DrawCallTile* callTiles = hasTiles ? &tiles[call.firstTile] : nullptr;
                const RDPTile* callParams = hasTiles ? &w.drawData.rdpTiles[call.firstTile] : nullptr;
                ShaderDescription description;
                description.combine = call.combine;
                description.otherMode = call.otherMode;
                DrawCall flagged = call;
                if (!hasTiles) flagged.tileCount = 0;
                description.flags = shaderFlags(flagged, projection.type, callTiles, callParams, settings);
                const BlenderClass blender = classifyBlender(call.otherMode);
                description.flags |= blender.flags;
                if (blender.nonStandard && developerMode) {
                    ValidationMessage message;
                    message.type = 2;
                    message.text = kBlenderMessage;
                    message.pairIndex = p;
                    message.projectionIndex = j;
                    message.drawCallIndex = c;
                    w.messages.push_back(std::move(message));
                }
                if (hasTiles) {
                    for (uint32_t t = 0; t < call.tileCount; ++t)
                        if (callTiles[t].framebufferRead && !callTiles[t].fromFramebuffer) pair.readsFramebuffer = true;
                }
                const bool fill = ((call.otherModeH() >> 20) & 3) == 3;
                if (!fill && call.vertexTestMode != 1 && call.vertexTestMode != 2) rasterDraws = true;
                // The cache builds from the state the uber pipelines read for this draw.
                if (!fill && links_.rasterShaderCache && call.id < w.drawData.renderParams.size())
                    links_.rasterShaderCache->submit(w.drawData.renderParams[call.id]);
                w.shaderDescriptions.push_back(description);
            }
        }
    }
    if (!developerMode) w.messages.clear();
    w.rawIndexCount = uint32_t(std::min<uint64_t>(testedIndices, UINT32_MAX));

    if (sunLightEstimation) {
        for (FramebufferPair& pair : w.pairs) {
            for (Projection& projection : pair.projections) {
                if (projection.type != Projection::kPerspective) continue;
                projection.addPointLight(
                    projection.lightEstimator.estimateSunLight(sunLightIntensity, sunLightDistance));
            }
        }
    }
    if (links_.framebufferWorker && links_.bufferUploaders[0] && links_.bufferUploaders[1]) {
        w.uploadDrawData(links_.framebufferWorker, links_.bufferUploaders[0], links_.bufferUploaders[1]);
        // The slot's GPU buffers are complete before it is handed on: the
        // uploaders take the next workload's data while this one is drawn.
        // Rendered into RDRAM, the copies go at the head of the first batch's
        // submission (one submission and one wait less); otherwise, or when no
        // batch draws, they are submitted on their own.
        links_.bufferUploaders[0]->wait();
        links_.bufferUploaders[1]->wait();
        drawDataCopiesPending_ = true;
        if (!renderToRAM) submitDrawDataCopies();
    }

    // The uber pipelines go on being built behind workloads that draw without
    // them (the launcher's placeholder fills), so those are shown at once.
    if (rasterDraws && links_.rasterShaderCache && links_.rasterShaderCache->uber)
        links_.rasterShaderCache->uber->waitForDrawing();

    // Textures; rendering into RDRAM splits the pairs into batches that end where
    // a later pair reads what an earlier one drew.
    setupFramebufferReinterpretations(w);
    trackWorkloadTextures(*this, w);
    lastRenderBatches.clear();
    // The read-backs and uploads of the workload before were all consumed: each
    // framebuffer's latest slot carries over and its read-back items are reused.
    framebufferManager.nextFrame();
    if (renderToRAM) {
        const bool copyWithGPU = !links_.emulatorConfig || links_.emulatorConfig->framebuffer.copyWithGPU;
        lastRenderBatches = renderBatchEnds(w, copyWithGPU);
        renderWorkloadToRAM(w, lastRenderBatches);
    }
    submitDrawDataCopies();
    evictWorkloadTextures(*this, frameCounter);
    // The drawn framebuffers' bytes as they stand now: a later difference is
    // the CPU's, and only that is uploaded again.
    framebufferManager.hashDrawnRAM(rdram_);
    if (renderToRAM) checkFramebuffers = true;

    // Frame rate: the game's own hint, else what the VI history shows.
    w.gameRate = frameRateHint != 0xFFFF ? frameRateHint : viHistory.rate();
    w.texcoordWrapPeriod[0] = extendedPair[0];
    w.texcoordWrapPeriod[1] = extendedPair[1];
    w.viewWidth = w.viewHeight = 0;
    const VI& currentVI = viHistory.current().vi;
    if (currentVI.visible()) {
        const VI::Rectangle view = currentVI.viewRectangle();
        w.viewWidth = static_cast<uint32_t>(std::max(view.width, 0));
        w.viewHeight = static_cast<uint32_t>(std::max(view.height, 0));
    }
    displayListTimer.end();
    displayListTimer.log();
    screenUpdateTimer.log();
    screenUpdateTimer.clear();
    workloadSlotIndex = workloadQueue().writeCursor();
    inspectedWorkloadIndex = workloadSlotIndex;
    inspectedWorkloadReady = true;
    drawGameEditor();
    w.pairLimit = debugger.view.viewFramebufferIndex;
    w.drawCallLimit = debugger.view.viewDrawCallIndex;
    w.cameraOverride.enabled = debugger.camera.enabled;
    w.cameraOverride.group = debugger.camera.group;
    w.cameraOverride.view = debugger.camera.viewMatrix;
    w.cameraOverride.projection = debugger.camera.projMatrix;

    submitWorkload(w, false);
    displayListTimer.clear();
    displayListTimer.start();

    // Early present: the latest presentable pair that the VI shows.
    const bool presentEarly = !presentSlots.skip && links_.enhancementConfig &&
                              links_.enhancementConfig->presentation.mode ==
                                  EnhancementConfiguration::PresentationMode::PresentEarly;
    if (presentEarly && !w.pairs.empty()) {
        std::set<uint32_t> visited;
        bool shown = false;
        for (size_t i = w.pairs.size(); i-- > 0 && !shown;) {
            const FramebufferPair& pair = w.pairs[i];
            if (!visited.insert(pair.colorAddress).second) continue;
            if (!pair.isDisplayable()) continue;
            for (const VIHistory::Entry& entry : viHistory.entries) {
                const VI& vi = entry.vi;
                if (vi.fbAddress() == pair.colorAddress && static_cast<int32_t>(pair.colorWidth) == vi.viewRectangle().width &&
                    vi.fbSiz() == pair.colorSiz) {
                    updateScreen(vi, true);
                    shown = true;
                    break;
                }
            }
        }
    }

    workloadQueue().current().begin(++frameCounter);
    rsp_->beginWorkload();
    minWorldTransformIndex = UINT32_MAX;
    maxWorldTransformIndex = 0;
    // Tile-copy ids and conversions are handed out once per workload.
    framebufferManager.endFrame();
    framebufferManager.resetFrameCounters();
    loadOperationsAtTextureUpdate_ = 0;
    clearExtendedOpcode();
    resetExtended();
}

}  // namespace VE64
