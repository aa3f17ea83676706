/*
 * Draws two triangles that cover a square target through Vulkan pipelines and reads the pixels
 * back, for comparison with a CPU model. The suite shares one device, queue, command list and
 * shader library through `gpu`; where no interface or device can be made it stays null and the
 * tests are skipped. `draw` turns a model state and a scene into buffers, textures and descriptor
 * sets, while `pixelOf` derives the model's inputs for one pixel from the same scene. Both must
 * keep the same corners, planes and depth default, or the two results no longer describe the same
 * picture.
 */
#include "tests/renderer/shaders/raster_fixture.h"

#include <cmath>
#include <cstring>

#include "renderer/shaders/multisampling.h"
#include "tests/renderer/rhi/host_buffer.h"
#include "tests/renderer/rhi/texture_copies.h"

namespace rastertest {

using namespace rhi;

GpuState* RasterTest::gpu = nullptr;

void RasterTest::SetUpTestSuite() {
    // Held locally until every part is made: an early return frees the half-built state and leaves
    // `gpu` null, which `SetUp` turns into a skip.
    auto state = std::make_unique<GpuState>();
    state->renderInterface = createVulkanInterface(rhitest::validatedOptions(&state->log));
    if (state->renderInterface == nullptr) return;
    state->device = state->renderInterface->createDevice();
    if (state->device == nullptr) return;
    state->queue = state->device->createCommandQueue(RenderCommandListType::DIRECT);
    state->list = state->queue->createCommandList();
    state->fence = state->device->createCommandFence();
    state->library = std::make_unique<VE64::ShaderLibrary>(false, false);
    state->library->setupCommonShaders(state->renderInterface.get(), state->device.get());
    state->library->setupMultisamplingShaders(state->renderInterface.get(), state->device.get(),
                                              RenderMultisampling{});
    // Each test draws a few states: only their pipelines are made.
    state->uber = std::make_unique<VE64::RasterShaderUber>(state->device.get(), RenderShaderFormat::SPIRV,
                                                           RenderMultisampling{}, state->library.get(), 3,
                                                           VE64::UberBuild::OnDemand);
    gpu = state.release();
}

// No submission from `run` is still going here, since each one is waited for. Clearing the pointer
// lets a later suite start from the null state.
void RasterTest::TearDownTestSuite() {
    delete gpu;
    gpu = nullptr;
}

void RasterTest::SetUp() {
    if (gpu == nullptr) GTEST_SKIP() << "no Vulkan device with the validation layer on this machine";
    // The log gathers messages for the whole suite, so a test is judged by the growth from here
    // on.
    errorsBefore = gpu->log.errorCount();
}

void RasterTest::TearDown() {
    // Also reached after a skip in `SetUp`, when there is no log to look at.
    if (gpu != nullptr) {
        EXPECT_EQ(gpu->log.errorCount(), errorsBefore) << "validation errors";
    }
}

// Records, submits and waits in one call. The single list and fence can therefore be used again at
// once, and whatever the commands refer to must live until this returns but no longer.
void RasterTest::run(const std::function<void(RenderCommandList&)>& record) {
    gpu->list->begin();
    record(*gpu->list);
    gpu->list->end();
    const RenderCommandList* lists[] = {gpu->list.get()};
    gpu->queue->executeCommandLists(lists, 1, nullptr, 0, nullptr, 0, gpu->fence.get());
    gpu->queue->waitForCommandFence(gpu->fence.get());
}

std::unique_ptr<RenderBuffer> RasterTest::hostBuffer(const void* bytes, uint64_t size, RenderBufferFlags flags) {
    auto buffer = rhitest::hostBuffer(*gpu->device, bytes, size, flags);
    EXPECT_NE(buffer, nullptr);
    return buffer;
}

// Uploads `width` x `height` x `bytesPerTexel` tightly packed bytes and leaves the texture in
// SHADER_READ, the layout in which `draw` binds it. `bytes` must hold that many: 4096 x 1 texels
// of one byte need 4096.
std::unique_ptr<RenderTexture> RasterTest::texture(uint32_t width, uint32_t height, RenderFormat format,
                                                   RenderTextureDimension dimension, const void* bytes,
                                                   uint32_t bytesPerTexel) {
    RenderTextureDesc desc = RenderTextureDesc::Texture2D(width, height, 1, format);
    desc.dimension = dimension;
    auto result = gpu->device->createTexture(desc);
    EXPECT_NE(result, nullptr);
    const uint64_t size = uint64_t(width) * height * bytesPerTexel;
    // Must stay in scope past `run`, as the GPU reads it during the copy.
    auto staging = hostBuffer(bytes, size, RenderBufferFlag::NONE);
    RenderTexture* raw = result.get();
    run([&](RenderCommandList& commands) {
        RenderTextureBarrier toCopy{raw, RenderTextureLayout::COPY_DEST};
        commands.barriers(RenderBarrierStage::COPY, nullptr, 0, &toCopy, 1);
        rhitest::copyBufferToTexture(commands, staging.get(), raw, format, width, height);
        RenderTextureBarrier toRead{raw, RenderTextureLayout::SHADER_READ};
        commands.barriers(RenderBarrierStage::GRAPHICS, nullptr, 0, &toRead, 1);
    });
    return result;
}

// Expects a kSize x kSize target of 4 bytes per pixel and leaves it in COPY_SOURCE. On a
// little-endian host red is the lowest byte of each word, the order `packColor` makes.
std::vector<uint32_t> RasterTest::readPixels(RenderTexture* target) {
    const uint64_t size = uint64_t(kSize) * kSize * 4;
    RenderBufferDesc desc;
    desc.size = size;
    desc.heapType = RenderHeapType::READBACK;
    auto readback = gpu->device->createBuffer(desc);
    run([&](RenderCommandList& commands) {
        rhitest::copyTextureToReadback(commands, target, readback.get(), RenderFormat::R8G8B8A8_UNORM, kSize, kSize);
    });
    std::vector<uint32_t> pixels(size_t(kSize) * kSize);
    memcpy(pixels.data(), readback->map(), size);
    readback->unmap();
    return pixels;
}

namespace {

shadertest::Float4 linearAt(const shadertest::Float4& origin, const shadertest::Float4& perX,
                            const shadertest::Float4& perY, float x, float y) {
    shadertest::Float4 r;
    for (int i = 0; i < 4; i++) r[i] = origin[i] + x * perX[i] + y * perY[i];
    return r;
}

// Rounds to nearest in the R, G, B, A order of R8G8B8A8_UNORM: 0.5 becomes 127.5 and then 128.
std::vector<uint8_t> textureBytes(const rastermodel::Texture& t) {
    std::vector<uint8_t> bytes;
    for (const auto& texel : t.texels) {
        for (float c : texel) bytes.push_back(uint8_t(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)));
    }
    return bytes;
}

}  // namespace

rastermodel::Pixel RasterTest::pixelOf(const Scene& scene, uint32_t x, uint32_t y, bool firstTriangle) {
    rastermodel::Pixel p;
    p.x = x;
    p.y = y;
    p.z = scene.z;
    // Attributes are sampled at pixel centres, so pixel 3 is evaluated at 3.5.
    const float cx = float(x) + 0.5f, cy = float(y) + 0.5f;
    for (int i = 0; i < 2; i++) {
        p.uv[i] = scene.uvOrigin[i] + cx * scene.uvPerX[i] + cy * scene.uvPerY[i];
        p.dx[i] = scene.uvPerX[i];
        p.dy[i] = scene.uvPerY[i];
    }
    p.smooth = linearAt(scene.colorOrigin, scene.colorPerX, scene.colorPerY, cx, cy);
    // The flat colour is that of a triangle's first vertex, which in `draw`'s list is the top left
    // corner (0, 0) for the first triangle and the bottom right (kSize, kSize) for the second.
    // Reordering the vertices there means changing this too.
    p.flat = firstTriangle ? linearAt(scene.colorOrigin, scene.colorPerX, scene.colorPerY, 0, 0)
                           : linearAt(scene.colorOrigin, scene.colorPerX, scene.colorPerY, kSize, kSize);
    // Both triangles run clockwise on the screen: front faces for the pipelines.
    p.frontFacing = true;
    // 1.0 is also what `draw` uploads when the scene gives no depths.
    p.backgroundDepth = scene.backgroundDepth.empty() ? 1.0f : scene.backgroundDepth[y * kSize + x];
    return p;
}

std::vector<uint32_t> RasterTest::draw(const rastermodel::Draw& state, const Scene& scene,
                                       std::vector<const RenderPipeline*> extra,
                                       const RenderPipeline* pipeline) {
    RenderDevice* device = gpu->device.get();
    const uint32_t instance = state.indices.instanceIndex;
    // Filled up to the instance's own index, so an index of 2 gets three equal entries and a
    // lookup by that index stays inside the buffer.
    std::vector<VE64::RDPParams> rdp(instance + 1, state.rdp);
    std::vector<VE64::RenderParams> params(instance + 1, state.rp);
    std::vector<VE64::RDPTile> rdpTiles = state.rdpTiles;
    std::vector<VE64::GPUTile> gpuTiles = state.gpuTiles;
    // Vulkan has no buffers of size zero, so an empty list still gets one default tile.
    rdpTiles.resize(std::max<size_t>(rdpTiles.size(), 1));
    gpuTiles.resize(std::max<size_t>(gpuTiles.size(), 1));
    auto rdpBuffer = hostBuffer(rdp.data(), rdp.size() * sizeof(VE64::RDPParams), RenderBufferFlag::STORAGE);
    auto paramsBuffer =
        hostBuffer(params.data(), params.size() * sizeof(VE64::RenderParams), RenderBufferFlag::STORAGE);
    auto rdpTileBuffer =
        hostBuffer(rdpTiles.data(), rdpTiles.size() * sizeof(VE64::RDPTile), RenderBufferFlag::STORAGE);
    auto gpuTileBuffer =
        hostBuffer(gpuTiles.data(), gpuTiles.size() * sizeof(VE64::GPUTile), RenderBufferFlag::STORAGE);
    auto indexBuffer = hostBuffer(&state.indices, sizeof(state.indices), RenderBufferFlag::STORAGE);
    auto frameBuffer = hostBuffer(&state.frame, sizeof(state.frame), RenderBufferFlag::CONSTANT);
    VE64::FramebufferParams fbParams = state.framebuffer;
    // The resolution always matches the real target; whatever the state holds for it is replaced.
    fbParams.resolution[0] = fbParams.resolution[1] = float(kSize);
    fbParams.resolutionScale[0] = fbParams.resolutionScale[1] = scene.resolutionScale;
    auto fbBuffer = hostBuffer(&fbParams, sizeof(fbParams), RenderBufferFlag::CONSTANT);

    VE64::DrawDataDescriptorSet set0(gpu->library.get(), device->getCapabilities().raytracing, device);
    set0.get()->setBuffer(set0.FrParams, frameBuffer.get());
    set0.get()->setBuffer(set0.instanceRDPParams, rdpBuffer.get());
    set0.get()->setBuffer(set0.RDPTiles, rdpTileBuffer.get());
    set0.get()->setBuffer(set0.GPUTiles, gpuTileBuffer.get());
    set0.get()->setBuffer(set0.instanceRenderIndices, indexBuffer.get());
    set0.get()->setBuffer(set0.DynamicRenderParams, paramsBuffer.get());

    const VE64::TextureArrayForm form = gpu->library->textureArrayForm;
    const uint32_t capacity = VE64::TextureArrayDescriptorSet::capacity(form);
    // At most the first 8 slots of each array get textures, so a state must not sample a slot
    // beyond them.
    const uint32_t used = std::min<uint32_t>(capacity, 8);
    VE64::TextureArrayDescriptorSet set1(capacity, form, device);
    VE64::TextureArrayDescriptorSet set2(capacity, form, device);
    std::vector<std::unique_ptr<RenderTexture>> textures, tmems;
    const uint8_t blank[4] = {0, 0, 0, 0};
    const std::vector<uint8_t> emptyTMEM(4096, 0);
    for (uint32_t i = 0; i < used; i++) {
        // A width of 0 marks a slot the state leaves out. It still gets a 1 x 1 texture of zeros,
        // so each slot below `used` has a descriptor set.
        if (i < state.textures.size() && state.textures[i].width > 0) {
            const std::vector<uint8_t> bytes = textureBytes(state.textures[i]);
            textures.push_back(texture(state.textures[i].width, state.textures[i].height,
                                       RenderFormat::R8G8B8A8_UNORM, RenderTextureDimension::TEXTURE_2D,
                                       bytes.data(), 4));
        } else {
            textures.push_back(texture(1, 1, RenderFormat::R8G8B8A8_UNORM, RenderTextureDimension::TEXTURE_2D,
                                       blank, 4));
        }
        // A given memory image must hold at least 4096 bytes, since the texture fixes the upload
        // size.
        const std::vector<uint8_t>& tmem = i < state.tmem.size() ? state.tmem[i] : emptyTMEM;
        tmems.push_back(texture(4096, 1, RenderFormat::R8_UINT, RenderTextureDimension::TEXTURE_1D, tmem.data(), 1));
        set1.get()->setTexture(set1.gTextures + i, textures.back().get(), RenderTextureLayout::SHADER_READ);
        set2.get()->setTexture(set2.gTMEM + i, tmems.back().get(), RenderTextureLayout::SHADER_READ);
    }
    std::vector<float> depth = scene.backgroundDepth;
    if (depth.empty()) depth.assign(size_t(kSize) * kSize, 1.0f);
    // This single-channel texture serves both background bindings below, so a read of the
    // background colour sees the depth in red.
    auto background = texture(kSize, kSize, RenderFormat::R32_FLOAT, RenderTextureDimension::TEXTURE_2D,
                              depth.data(), 4);
    VE64::FramebufferDescriptorSet set3(device);
    set3.get()->setBuffer(set3.FbParams, fbBuffer.get());
    set3.get()->setTexture(set3.gBackgroundColor, background.get(), RenderTextureLayout::SHADER_READ);
    set3.get()->setTexture(set3.gBackgroundDepth, background.get(), RenderTextureLayout::SHADER_READ);

    // Vertices: TL, TR, BL, BR, BL, TR.
    const float corners[6][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 1}, {1, 0}};
    std::vector<float> positions, uvs, colors;
    for (const auto& corner : corners) {
        const float px = corner[0] * kSize, py = corner[1] * kSize;
        // Rectangles are given in clip space with y pointing up: corner (0, 0) becomes (-1, 1) and
        // (1, 1) becomes (1, -1). Other draws keep positions in pixels.
        if (scene.rectangle) {
            positions.insert(positions.end(), {corner[0] * 2 - 1, 1 - corner[1] * 2, scene.z, 1.0f});
        } else {
            positions.insert(positions.end(), {px, py, scene.z, 1.0f});
        }
        // Coordinates and colours come from the pixel position in both cases, on the same planes
        // that `pixelOf` evaluates at the pixel centres.
        for (int i = 0; i < 2; i++) uvs.push_back(scene.uvOrigin[i] + px * scene.uvPerX[i] + py * scene.uvPerY[i]);
        const shadertest::Float4 c = linearAt(scene.colorOrigin, scene.colorPerX, scene.colorPerY, px, py);
        colors.insert(colors.end(), c.begin(), c.end());
    }
    auto positionBuffer = hostBuffer(positions.data(), positions.size() * 4, RenderBufferFlag::VERTEX);
    auto uvBuffer = hostBuffer(uvs.data(), uvs.size() * 4, RenderBufferFlag::VERTEX);
    auto colorBuffer = hostBuffer(colors.data(), colors.size() * 4, RenderBufferFlag::VERTEX);

    RenderTextureDesc targetDesc =
        RenderTextureDesc::Texture2D(kSize, kSize, 1, RenderFormat::R8G8B8A8_UNORM, RenderTextureFlag::RENDER_TARGET);
    auto target = device->createTexture(targetDesc);
    targetDesc.format = RenderFormat::D32_FLOAT;
    targetDesc.flags = RenderTextureFlag::DEPTH_TARGET;
    auto depthTarget = device->createTexture(targetDesc);
    const RenderTexture* colorsAttached[] = {target.get()};
    RenderFramebufferDesc fbDesc;
    fbDesc.colorAttachments = colorsAttached;
    fbDesc.colorAttachmentsCount = 1;
    fbDesc.depthAttachment = depthTarget.get();
    auto framebuffer = device->createFramebuffer(fbDesc);

    VE64::RenderParams rp = state.rp;
    // The value 2 in bits 20 and 21 of `omH` turns both depth flags off. Otherwise `omL` = 0x30
    // turns on compare and update, while 0xC30 has 3 in bits 10 and 11 and leaves only the update.
    const bool copy = ((rp.omH >> 20) & 3u) == 2u;
    const bool depthCompare = !copy && (rp.omL & 16u) && ((rp.omL >> 10) & 3u) != 3u;
    const bool depthUpdate = !copy && (rp.omL & 32u);
    // A pipeline given by the caller wins over this choice; it must be compatible with the uber
    // shader's layout, which is bound below either way.
    if (pipeline == nullptr) pipeline = gpu->uber->getPipeline(depthCompare, depthUpdate, (rp.omL & 256u) != 0);
    VE64::RasterParams constants;
    constants.renderIndex = state.renderIndex;
    constants.instanceIndex = state.indices.instanceIndex;
    constants.rdpTileIndex = state.indices.rdpTileIndex;
    constants.rdpTileCount = state.indices.rdpTileCount;
    run([&](RenderCommandList& commands) {
        RenderTextureBarrier toWrite[] = {{target.get(), RenderTextureLayout::COLOR_WRITE},
                                          {depthTarget.get(), RenderTextureLayout::DEPTH_WRITE}};
        // Both images must be in their attachment layouts before the clears and the draw.
        commands.barriers(RenderBarrierStage::GRAPHICS, nullptr, 0, toWrite, 2);
        commands.setFramebuffer(framebuffer.get());
        // The clear colour is what the first draw finds in the target and can blend with.
        commands.clearColor(0, {scene.memory[0], scene.memory[1], scene.memory[2], scene.memory[3]});
        commands.clearDepth(true, false, 1.0f, 0);
        const RenderViewport viewport{0, 0, float(kSize), float(kSize), 0, 1};
        const RenderRect scissor{0, 0, int32_t(kSize), int32_t(kSize)};
        commands.setViewports(&viewport, 1);
        commands.setScissors(&scissor, 1);
        uint32_t slotCount = 0;
        const RenderInputSlot* slots = VE64::rasterInputSlots(slotCount);
        // The sizes are bytes for six vertices: 6 x 16 for positions and colours, 6 x 8 for
        // coordinates. They must change with the vertex count.
        const RenderVertexBufferView views[] = {{RenderBufferReference(positionBuffer.get()), 96},
                                                {RenderBufferReference(uvBuffer.get()), 48},
                                                {RenderBufferReference(colorBuffer.get()), 96}};
        commands.setVertexBuffers(0, views, 3, slots);
        commands.setPipeline(pipeline);
        commands.setGraphicsPipelineLayout(gpu->uber->pipelineLayout.get());
        commands.setGraphicsPushConstants(0, &constants);
        commands.setGraphicsDescriptorSet(set0.get(), 0);
        commands.setGraphicsDescriptorSet(set1.get(), 1);
        commands.setGraphicsDescriptorSet(set2.get(), 2);
        commands.setGraphicsDescriptorSet(set3.get(), 3);
        commands.drawInstanced(6, 1, 0, 0);
        // Drawn in order over the first result with the same geometry, constants and sets, so
        // these pipelines must fit the same layout.
        for (const RenderPipeline* p : extra) {
            commands.setPipeline(p);
            commands.drawInstanced(6, 1, 0, 0);
        }
    });
    return readPixels(target.get());
}

// Puts red in the lowest byte: {1, 0.5, 0, 1} gives 255, 128, 0, 255 and so 0xFF0080FF.
uint32_t packColor(const shadertest::Float4& c) {
    uint32_t packed = 0;
    for (int i = 0; i < 4; i++) {
        const uint32_t v = uint32_t(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255.0f));
        packed |= v << (8 * i);
    }
    return packed;
}

// Takes the largest difference of a single channel, not a sum, so a tolerance holds per channel:
// 0xFF0080FF against 0xFF037EFF differs by 2 in green and 3 in blue and gives 3.
int channelDistance(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int i = 0; i < 4; i++) {
        worst = std::max(worst, std::abs(int((a >> (8 * i)) & 255u) - int((b >> (8 * i)) & 255u)));
    }
    return worst;
}

}  // namespace rastertest
