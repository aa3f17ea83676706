/*
 * Turns the framebuffer pairs of a workload into flat draw commands, with start vertices,
 * transforms, scissors and pipelines worked out for the target's resolution and aspect. beginFrame
 * has to run first: it empties the frame's lists and makes the dummy textures that stand in for
 * absent targets. Each drawCalls then takes the next pair record, fills its constants, descriptor
 * sets and buffer views, and appends to the shared command array. A record's lists hold indices
 * into that array, one list per projection that produced commands. No GPU draw is issued here.
 */
#include "renderer/frame/framebuffer_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "renderer/base/render_worker.h"
#include "renderer/frame/render_target.h"
#include "renderer/frame/render_target_manager.h"
#include "renderer/frame/viewport_conversions.h"
#include "renderer/frame/workload.h"
#include "renderer/shaders/raster_shader_cache.h"
#include "renderer/shaders/raster_shader_uber.h"
#include "renderer/shaders/shader_library.h"
#include "renderer/textures/pixel_conversions.h"

namespace VE64 {

namespace {

using Command = FramebufferRendererDrawCommand;

constexpr uint32_t kDepthModeDecal = 3u << 10;
constexpr uint32_t kDepthCompare = 0x10, kDepthUpdate = 0x20, kAlphaAdd = 0x100;

// Both bits of the depth mode field must be set; testing for a nonzero result would also accept
// the other two nonzero modes.
bool isDecal(uint32_t omL) { return (omL & kDepthModeDecal) == kDepthModeDecal; }

// Copies the bits unchanged, so 1.0 becomes 0x3F800000; fillValue turns them back into a float.
uint32_t floatBits(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return bits;
}

// The pixels two rectangles share; an empty result has right <= left or bottom <= top.
rhi::RenderRect intersectRects(const rhi::RenderRect& a, const rhi::RenderRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

}  // namespace

// For a colour fill, indices 0 to 3 are red, green, blue and alpha; for a depth fill only index 0
// carries a value.
float FramebufferRendererDrawCommand::fillValue(uint32_t i) const {
    float v;
    std::memcpy(&v, &values2[i], 4);
    return v;
}

// Picks the uber pipeline from the mode words alone. Copy cycle turns depth compare and update off
// whatever the low word says, and a decal draw keeps its update but loses the compare: a low word
// of 0xC30 outside copy cycle asks for no compare, update, and no alpha add. The result is null
// without an uber shader.
const rhi::RenderPipeline* RasterPipelineSource::pipeline(uint32_t otherModeH, uint32_t otherModeL) const {
    if (uber == nullptr) return nullptr;
    const bool copy = ((otherModeH >> 20) & 3u) == 2u;
    const bool compare = !copy && (otherModeL & kDepthCompare) != 0 && !isDecal(otherModeL);
    const bool update = !copy && (otherModeL & kDepthUpdate) != 0;
    return uber->getPipeline(compare, update, (otherModeL & kAlphaAdd) != 0);
}

// The source borrows raw pointers from the uber shader and the cache, so it must not be used after
// either is destroyed. Without an uber shader only the cache is set.
RasterPipelineSource rasterPipelineSource(const RasterShaderUber* uber, const RasterShaderCache* cache) {
    RasterPipelineSource pipelines;
    pipelines.cache = cache;
    if (uber != nullptr) {
        pipelines.uber = uber;
        pipelines.pipelineLayout = uber->pipelineLayout.get();
        pipelines.postBlend[0] = uber->postBlendNoiseAddPipeline.get();
        pipelines.postBlend[1] = uber->postBlendNoiseSubtractPipeline.get();
        pipelines.postBlend[2] = uber->postBlendNoiseNegativePipeline.get();
    }
    return pipelines;
}

// Prefers a specialised shader. One that is not in the cache, or has no pipeline yet, falls back
// to the uber pipeline instead of dropping the draw.
const rhi::RenderPipeline* RasterPipelineSource::pipeline(const RenderParams& params, bool ubershadersOnly) const {
    if (!ubershadersOnly && cache != nullptr) {
        const RasterShader* shader = cache->getRasterShader(params);
        if (shader != nullptr && shader->pipeline != nullptr) return shader->pipeline.get();
    }
    return pipeline(params.omH, params.omL);
}

FramebufferRenderer::FramebufferRenderer(RenderWorker* worker, bool flag, int32_t option, ShaderLibrary* shaderLibrary)
    : worker_(worker), flag_(flag), option_(option), shaderLibrary_(shaderLibrary) {}

FramebufferRenderer::~FramebufferRenderer() {
    // Sets before the buffers and textures they point at.
    pairs_.clear();
    vertexTestSet_.reset();
    textureSets_.clear();
    bufferSet_.reset();
}

// Views go before the textures they look at. beginFrame makes a dummy only where none exists, so a
// different multisampling setting reaches the dummies only after this call.
void FramebufferRenderer::releaseDummies() {
    colorDummyView_.reset();
    depthDummyView_.reset();
    colorDummy_.reset();
    depthDummy_.reset();
}

void FramebufferRenderer::beginFrame(bool ubershadersVisible, float frameValue,
                                     const rhi::RenderMultisampling& multisampling) {
    commands_.clear();
    drawCallInfo_.clear();
    gpuTiles_.clear();
    frameTextures_.clear();
    textureRuns_.assign(1, TextureRun{{FrameTexture{}}});
    commandRuns_.clear();
    pairCount_ = 0;
    specialisedDraws_ = 0;
    // The start table is cached by the workload's address. A workload refilled in place for
    // another frame has the same address, so without this its old vertex starts would be used.
    startsWorkload_ = nullptr;
    frameParams_.viewUbershaders = ubershadersVisible ? 1u : 0u;
    frameParams_.value = frameValue;
    // Without a device the frame's lists are still cleared; only the textures are skipped.
    if (worker_ == nullptr || worker_->device == nullptr) return;
    rhi::RenderDevice* device = worker_->device;
    if (colorDummy_ == nullptr || depthDummy_ == nullptr) {
        rhi::RenderTextureDesc desc = rhi::RenderTextureDesc::Texture2D(4, 4, 1, rhi::RenderFormat::UNKNOWN);
        desc.multisampling = multisampling;
        if (colorDummy_ == nullptr) {
            desc.format = ShaderLibrary::colorBufferFormat(shaderLibrary_ != nullptr && shaderLibrary_->usesHDR);
            desc.flags = rhi::RenderTextureFlag::RENDER_TARGET;
            colorDummy_ = device->createTexture(desc);
            if (colorDummy_ != nullptr) {
                colorDummy_->setName("Framebuffer Renderer Color Dummy");
                colorDummyView_ = fullTextureView(colorDummy_.get(), desc.format);
            }
            // A new texture has not been through its layout transition, whatever the one before it
            // had.
            colorDummyTransitioned_ = false;
        }
        if (depthDummy_ == nullptr) {
            desc.format = rhi::RenderFormat::D32_FLOAT;
            desc.flags = rhi::RenderTextureFlag::DEPTH_TARGET;
            depthDummy_ = device->createTexture(desc);
            if (depthDummy_ != nullptr) {
                depthDummy_->setName("Framebuffer Renderer Depth Dummy");
                depthDummyView_ = fullTextureView(depthDummy_.get(), desc.format);
            }
            depthDummyTransitioned_ = false;
        }
    }
}

// Grows the records to cover the index and gives the record its GPU objects once; later frames
// reuse them. Records are held by pointer, so a reference to one survives growth of the array.
// Without a device the record exists but its constants stay null, which drawCalls checks before
// writing.
void FramebufferRenderer::ensurePair(uint32_t index) {
    while (pairs_.size() <= index) pairs_.push_back(std::make_unique<PairRecord>());
    PairRecord& pair = *pairs_[index];
    if (pair.constants != nullptr || worker_ == nullptr || worker_->device == nullptr) return;
    rhi::RenderBufferDesc desc;
    desc.size = 256;
    desc.heapType = rhi::RenderHeapType::UPLOAD;
    desc.flags = rhi::RenderBufferFlag::CONSTANT;
    pair.constants = worker_->device->createBuffer(desc);
    pair.setA = std::make_unique<FramebufferDescriptorSet>(worker_->device);
    pair.setB = std::make_unique<FramebufferDescriptorSet>(worker_->device);
}

// Rectangles and screen triangles take their vertices from one CPU-built list
// in the order they were drawn: the first vertex of a pair's is the count of
// every such vertex of the pairs before it.
uint32_t FramebufferRenderer::screenVertexStart(const Workload& workload, uint32_t pairIndex) {
    // The table is built once per workload. Pairs with 2, 0 and 3 screen triangles get starts 0, 6
    // and 6, and the extra last entry holds the total, 15. Projections with RSP transforms add
    // nothing, as their vertices are not in this list.
    if (startsWorkload_ != &workload) {
        startsWorkload_ = &workload;
        screenStarts_.assign(workload.pairs.size() + 1, 0);
        uint32_t cursor = 0;
        for (size_t p = 0; p < workload.pairs.size(); ++p) {
            screenStarts_[p] = cursor;
            for (const Projection& projection : workload.pairs[p].projections) {
                if (projection.type != Projection::kRectangle && projection.type != Projection::kTriangle) continue;
                for (const DrawCall& call : projection.drawCalls) cursor += 3 * call.triangleCount;
            }
        }
        screenStarts_.back() = cursor;
    }
    return pairIndex < screenStarts_.size() ? screenStarts_[pairIndex] : 0;
}

// Builds the commands of one pair. Two counters run through the whole loop and must stay in step
// with data built elsewhere: screenCursor, the position in the CPU-built vertex list, and
// runningIndex, the position in the vertex test's index output. Any path that skips a screen draw
// still has to advance screenCursor.
void FramebufferRenderer::drawCalls(const DrawParams& params) {
    if (params.workload == nullptr || params.pairIndex >= params.workload->pairs.size()) return;
    Workload& workload = *params.workload;
    const FramebufferPair& pair = workload.pairs[params.pairIndex];
    const DrawData& data = workload.drawData;
    RenderTarget* colorTarget = params.storage != nullptr ? params.storage->colorTarget : nullptr;
    RenderTarget* depthTarget = params.storage != nullptr ? params.storage->depthTarget : nullptr;

    // Records are taken in call order, not by pairIndex, so drawing one pair twice in a frame
    // gives each call its own constants and sets.
    const uint32_t n = pairCount_++;
    ensurePair(n);
    PairRecord& record = *pairs_[n];
    record.storage = params.storage;
    record.pipelines = params.pipelines;
    record.width = params.targetWidth;
    record.height = params.targetHeight;
    for (auto& list : record.lists) list.clear();
    record.lists.clear();

    const float scale[2] = {params.resolutionScale[0], params.resolutionScale[1]};
    if (record.constants != nullptr) {
        // Target size in unscaled pixels, then the scales and the offset: a 1280 by 960 target at
        // scale 4 gives 320 by 240. The order has to match what the shaders read.
        const float constants[5] = {float(params.targetWidth) / scale[0], float(params.targetHeight) / scale[1],
                                    scale[0], scale[1], params.horizontalOffset};
        std::memcpy(record.constants->map(), constants, sizeof(constants));
        record.constants->unmap();
        // Both sets get the same constants and background colour. They differ in depth: set A
        // reads the real depth target when there is one, while set B has the dummy, which leaves
        // the depth target free of shader reads.
        for (FramebufferDescriptorSet* set : {record.setA.get(), record.setB.get()}) {
            set->get()->setBuffer(set->FbParams, record.constants.get(), sizeof(constants));
            const rhi::RenderTexture* color = colorTarget != nullptr ? colorTarget->readableTexture() : colorDummy_.get();
            const rhi::RenderTextureView* colorView =
                colorTarget != nullptr ? colorTarget->readableTextureView() : colorDummyView_.get();
            set->get()->setTexture(set->gBackgroundColor, color, rhi::RenderTextureLayout::SHADER_READ, colorView);
        }
        if (depthTarget != nullptr && depthTarget->texture != nullptr) {
            record.setA->get()->setTexture(record.setA->gBackgroundDepth, depthTarget->texture.get(),
                                           rhi::RenderTextureLayout::DEPTH_READ, depthTarget->textureView.get());
        } else {
            record.setA->get()->setTexture(record.setA->gBackgroundDepth, depthDummy_.get(),
                                           rhi::RenderTextureLayout::DEPTH_READ, depthDummyView_.get());
        }
        record.setB->get()->setTexture(record.setB->gBackgroundDepth, depthDummy_.get(),
                                       rhi::RenderTextureLayout::DEPTH_READ, depthDummyView_.get());
    }

    // Vertex and index views over the workload's buffers.
    const uint64_t vertexCount = data.vertexCount();
    // Bytes used by the three world vertex streams, at 16, 8 and 16 per vertex. Each view is cut
    // to its buffer's capacity, so it cannot reach past the end.
    const uint64_t worldSizes[3] = {vertexCount * 16, vertexCount * 8, vertexCount * 16};
    for (uint32_t i = 0; i < 3; ++i) {
        const OutputBuffer& out = workload.outputBuffers[i];
        record.worldViews[i] = {rhi::RenderBufferReference(out.buffer.get()),
                                uint32_t(std::min<uint64_t>(worldSizes[i], out.capacity))};
        const BufferPair& screen = workload.drawBuffers[DrawBufferIndex::triPosFloats + i];
        record.screenViews[i] = {rhi::RenderBufferReference(screen.destinationBuffer.get()),
                                 uint32_t(screen.capacity)};
    }
    record.screenPositions = workload.outputBuffers[0].buffer.get();
    const BufferPair& faces = workload.drawBuffers[11];
    record.faceIndices = faces.destinationBuffer.get();
    // The mask rounds the size down to whole 32-bit indices, which matters when the capacity is
    // the smaller value: 4098 bytes become 4096.
    record.faceView = {rhi::RenderBufferReference(faces.destinationBuffer.get()),
                       uint32_t(std::min<uint64_t>(data.faceIndices.size() * 4, faces.capacity) & ~3ull),
                       rhi::RenderFormat::R32_UINT};
    const OutputBuffer& testIndices = workload.outputBuffers[6];
    record.testIndexBuffer = testIndices.buffer.get();
    record.testView = {rhi::RenderBufferReference(testIndices.buffer.get()), uint32_t(testIndices.capacity),
                       rhi::RenderFormat::R32_UINT};

    // Pair viewport and the transforms built from it.
    const float W = scale[0] * float(params.width), H = float(params.targetHeight);
    record.viewport = {0.0f, 0.0f, W, H, 0.0f, 1.0f};
    const float half[2] = {0.5f * W, 0.5f * H};
    // Half the extra width gained by scaling horizontally by more than vertically. Width 320 at
    // scales 4 and 3 gives 640 - 480 = 160 pixels on each side.
    const float shift = 0.5f * W - 0.5f * scale[1] * float(params.width);
    // Half a pixel in normalised device coordinates, which span 2 across the viewport: a pixel of
    // a 1280-wide viewport is 2/1280, half of it 1/1280. Y is negative because it points up there.
    const float ndc[2] = {1.0f / W, -1.0f / H};

    float w = 1.0f;
    {
        const float sw = float(pair.scissorRect.width(true, true)), sh = float(pair.scissorRect.height(true, true));
        // Aspect correction applies only when the pair's scissor is within 10% of the native
        // shape. A 320 by 240 scissor with native 4:3 on a 16:9 target gives w = 0.75; a 320 by
        // 200 one is 20% off and keeps 1. The checks above zero also guard the divisions.
        if (sh > 0.0f && params.nativeAspect > 0.0f && params.targetAspect > 0.0f &&
            std::fabs((sw / sh) / params.nativeAspect - 1.0f) < 0.1f) {
            w = params.nativeAspect / params.targetAspect;
        }
    }

    const int32_t offsetInt = static_cast<int32_t>(params.horizontalOffset);
    uint32_t runningIndex = 0;
    // The open state lasts across projections of this pair, until a call with vertexTestMode 2
    // closes it.
    bool testOpen = false;
    uint32_t testCommand = 0;
    uint32_t handled = 0;
    uint32_t screenCursor = screenVertexStart(workload, params.pairIndex);
    const FixedRect& pairScissor = pair.scissorRect;

    for (const Projection& projection : pair.projections) {
        const bool screen = projection.type == Projection::kRectangle || projection.type == Projection::kTriangle;
        if (handled >= params.drawCallLimit) break;
        // Nothing of this projection can show, but its vertices are in the CPU-built list. Without
        // the skip, later rectangles would draw from the wrong start. Its calls do not count
        // towards the limit.
        if (projection.scissor.isEmpty()) {
            if (screen) {
                for (const DrawCall& call : projection.drawCalls) screenCursor += 3 * call.triangleCount;
            }
            continue;
        }
        float transformScale[2] = {1.0f, 1.0f};
        float transformOffset[2] = {ndc[0], ndc[1]};
        float v = w;
        rhi::RenderViewport clip{};
        const bool world = projection.usesTransforms();
        if (world) {
            const uint32_t t = projection.transformsIndex;
            const uint32_t origin = t < data.viewportOrigins.size() ? data.viewportOrigins[t] : kCenterOrigin;
            const FixedRect viewportRect = projectionViewportRect(data, t);
            // A viewport that fills the width is stretched with the target, so its transform stays
            // at scale 1 and its factor at 1.
            if (viewportFillsWidth(viewportRect, projection.scissor, pairScissor, origin)) {
                v = 1.0f;
            } else {
                // Undoes the wider horizontal scale about the centre: scales 4 and 3 squeeze x to
                // 0.75.
                transformScale[0] = scale[1] / scale[0];
                if (origin < kCenterOrigin) {
                    // Slides the squeezed picture towards its anchor. With alignment 1, origin 0
                    // and a shift of 160 in a half width of 640, the offset is -0.25, which moves
                    // the span -0.75..0.75 to -1..0.5, flush with the left edge. With alignment 0
                    // the shifts cancel and the picture stays centred.
                    transformOffset[0] = (float(origin) * shift / 512.0f * params.alignment +
                                          (1.0f - params.alignment) * shift - shift) /
                                             half[0] +
                                         ndc[0];
                }
                v = w;
            }
            clip = convertViewportRect(viewportRect, scale, params.width, v, params.alignment, 0.0f, origin, origin);
        }

        std::vector<uint32_t> list;
        for (const DrawCall& call : projection.drawCalls) {
            const uint32_t callVertices = 3 * call.triangleCount;
            if (handled >= params.drawCallLimit) break;
            ++handled;
            // Five words per handled call. Every path below appends exactly one command as well,
            // so the words of command i start at 5 * i.
            const uint32_t info[5] = {call.id, call.faceStart, call.firstTile, call.tileCount, call.highlightColor};
            drawCallInfo_.insert(drawCallInfo_.end(), std::begin(info), std::end(info));
            const uint32_t omH = call.otherModeH(), omL = call.otherModeL();
            Command command;
            // Fill cycle takes the branch at the end, which needs no pipeline and becomes a clear.
            if (((omH >> 20) & 3u) != 3u) {
                if (call.vertexTestMode == 1) {
                    command.kind = Command::kVertexTest;
                    std::memcpy(&command.values[0], &params.resolutionScale[0], 4);
                    std::memcpy(&command.values[1], &params.resolutionScale[1], 4);
                    command.values[2] = call.vertexTestIndex;
                    // Starts one triangle, or three indices, past the call's own faceStart.
                    command.values[3] = call.faceStart + 3;
                    command.values2[0] = runningIndex;
                    // The index count is not known yet; the world draws that follow add to it.
                    command.values2[1] = 0;
                    testOpen = true;
                    // An index is kept instead of a pointer because appending can move the
                    // commands.
                    testCommand = uint32_t(commands_.size());
                    if (screen) screenCursor += callVertices;
                    list.push_back(uint32_t(commands_.size()));
                    commands_.push_back(command);
                    continue;
                }
                if (call.vertexTestMode == 2) {
                    command.kind = Command::kVertexTestEnd;
                    testOpen = false;
                    if (screen) screenCursor += callVertices;
                    list.push_back(uint32_t(commands_.size()));
                    commands_.push_back(command);
                    continue;
                }
                // An id beyond the parameter list gets default parameters, and the pipeline is
                // then chosen from the call's own mode words.
                const RenderParams& rp = call.id < data.renderParams.size() ? data.renderParams[call.id]
                                                                            : RenderParams{};
                command.values[0] = rp.ccL;
                command.values[1] = rp.ccH;
                command.values[2] = rp.omL;
                command.values[3] = rp.omH;
                command.values2[0] = rp.flags;
                const rhi::RenderPipeline* uberPipeline = params.pipelines.pipeline(omH, omL);
                command.pipeline = call.id < data.renderParams.size()
                                       ? params.pipelines.pipeline(rp, params.ubershadersOnly)
                                       : uberPipeline;
                if (command.pipeline != uberPipeline) ++specialisedDraws_;
                command.triangleCount = call.triangleCount;
                if (testOpen) command.flags |= Command::kInsideVertexTest;
                float factor = v;
                float offset = 0.0f;
                uint32_t origins[2] = {call.scissorOrigins[0], call.scissorOrigins[1]};
                if (world) {
                    command.kind = Command::kWorldTriangles;
                    // Inside a vertex test the draw reads at the running position of the test's
                    // output; outside it, at the call's place in the face indices.
                    command.start = testOpen ? runningIndex : call.faceStart;
                    command.screenScale[0] = transformScale[0];
                    command.screenScale[1] = transformScale[1];
                    command.screenOffset[0] = transformOffset[0];
                    command.screenOffset[1] = transformOffset[1];
                } else if (projection.type == Projection::kRectangle) {
                    command.kind = Command::kRectangles;
                    command.start = screenCursor;
                    bool readsFramebuffer = false;
                    for (uint32_t t = 0; t < call.tileCount; ++t) {
                        const uint32_t tile = call.firstTile + t;
                        if (tile < data.callTiles.size() && data.callTiles[tile].fromFramebuffer)
                            readsFramebuffer = true;
                    }
                    // Only the horizontal extent is compared; the rectangle's height plays no part
                    // in whether it is stretched.
                    const bool spans = call.rect.ulx <= pairScissor.ulx && call.rect.lrx >= pairScissor.lrx;
                    const bool full = (call.rectOrigins[0] == kCenterOrigin && call.rectOrigins[1] == kCenterOrigin &&
                                       spans) ||
                                      readsFramebuffer;
                    // Mode 1 forces stretching across the target and mode 2 forces aspect
                    // correction. With other modes the rectangle is stretched if it spans the
                    // scissor with centred origins or samples a framebuffer tile.
                    if ((full && call.rectangleMode != 2) || (!full && call.rectangleMode == 1)) {
                        factor = 1.0f;
                        offset = 0.0f;
                    } else {
                        factor = w;
                        offset = params.horizontalOffset;
                    }
                    origins[0] = call.rectOrigins[0];
                    origins[1] = call.rectOrigins[1];
                    const rhi::RenderViewport f = convertViewportRect(call.rect, scale, params.width, factor,
                                                                      params.alignment, offset, origins[0], origins[1]);
                    // Expresses the converted rectangle as a scale and a centre offset in device
                    // coordinates. In a 1280 by 960 viewport, a 640 by 480 rectangle at (320, 240)
                    // gets scale 0.5 on both axes and no offset but the half pixel.
                    const float cx = f.x + 0.5f * f.width, cy = f.y + 0.5f * f.height;
                    command.screenScale[0] = f.width / W;
                    command.screenScale[1] = f.height / H;
                    command.screenOffset[0] = (cx - half[0]) / half[0] + ndc[0];
                    command.screenOffset[1] = (half[1] - cy) / half[1] + ndc[1];
                    // Dither mode 2 is noise; the pass is limited to rectangles that neither
                    // compare nor update depth.
                    if (params.postBlendNoise && ((omH >> 6) & 3u) == 2u && (omL & (kDepthCompare | kDepthUpdate)) == 0) {
                        command.flags |= Command::kPostBlend;
                    }
                    if (params.postBlendNoiseNegative) command.flags |= Command::kPostBlendNegative;
                    // The rectangle conversion used the rectangle's own origins. The scissor
                    // conversion below needs the scissor's, so they are put back.
                    origins[0] = call.scissorOrigins[0];
                    origins[1] = call.scissorOrigins[1];
                } else {
                    command.kind = Command::kScreenTriangles;
                    command.start = screenCursor;
                    factor = w;
                }
                // Advanced after start was taken, so the next screen draw begins just behind this
                // one.
                if (screen) screenCursor += callVertices;
                const rhi::RenderRect s = convertFixedRect(call.scissor, scale, params.width, factor, params.alignment,
                                                           int32_t(offset), origins[0], origins[1]);
                // World draws are also cut to their projection's viewport, which the scissor alone
                // may exceed.
                rhi::RenderRect clamped = world ? clampViewportScissor(s, clip) : s;
                command.scissor[0] = clamped.left;
                command.scissor[1] = clamped.top;
                command.scissor[2] = clamped.right;
                command.scissor[3] = clamped.bottom;
                if (testOpen && world) {
                    // Two calls of 4 and 2 triangles after a fresh test start at 0 and 12 and
                    // leave the test's count at 18.
                    commands_[testCommand].values2[1] += callVertices;
                    runningIndex += callVertices;
                }
            } else {
                // A fill draws no vertices, yet its share of the vertex list still has to be
                // passed over.
                if (screen) screenCursor += callVertices;
                command.kind = Command::kFill;
                rhi::RenderColor color;
                float depth = 0.0f;
                // The bound target decides what the fill means: with no colour target, the same
                // register value is a depth clear.
                const bool asColor = colorTarget != nullptr;
                if (asColor) {
                    // A 32-bit image uses the whole fill word, other sizes only its low 16 bits.
                    color = pair.colorSiz == 3 ? renderColor(unpackRGBA32(call.fillColor))
                                               : renderColor(unpackRGBA16(uint16_t(call.fillColor & 0xFFFFu)));
                } else {
                    depth = decodeDepth16(uint16_t(call.fillColor & 0xFFFFu));
                }
                const bool spans = call.rect.ulx <= pairScissor.ulx && call.rect.lrx >= pairScissor.lrx;
                const float fillFactor = spans ? 1.0f : w;
                const int32_t fillOffset = spans ? 0 : offsetInt;
                rhi::RenderRect r = convertFixedRect(call.rect, scale, params.width, fillFactor, params.alignment,
                                                     fillOffset, call.rectOrigins[0], call.rectOrigins[1]);
                // A clear ignores the GPU scissor: the fill is cut to the call's
                // scissor here, the scissor's right and bottom edges outside it.
                if (!call.scissor.isEmpty()) {
                    const rhi::RenderRect s =
                        convertFixedRect(call.scissor.fillReach(), scale, params.width, fillFactor, params.alignment,
                                         fillOffset, call.scissorOrigins[0], call.scissorOrigins[1]);
                    r = intersectRects(r, s);
                }
                // Edges are stored as raw bits, so a negative one must be cast back to signed when
                // read. An empty result is stored too, which keeps one command per handled call.
                command.values[0] = uint32_t(r.left);
                command.values[1] = uint32_t(r.top);
                command.values[2] = uint32_t(r.right);
                command.values[3] = uint32_t(r.bottom);
                if (asColor) {
                    command.values2[0] = floatBits(color.r);
                    command.values2[1] = floatBits(color.g);
                    command.values2[2] = floatBits(color.b);
                    command.values2[3] = floatBits(color.a);
                } else {
                    command.values2[0] = floatBits(depth);
                }
            }
            list.push_back(uint32_t(commands_.size()));
            commands_.push_back(command);
        }
        // Projections without commands leave no list, so a list's position is not its projection's
        // index.
        if (!list.empty()) record.lists.push_back(std::move(list));
    }
}

}  // namespace VE64
