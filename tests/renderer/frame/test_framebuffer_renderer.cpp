// Draw commands of the framebuffer renderer built from hand-made workloads (no
// GPU): fill colours and depths, the widescreen factor of 4:3 pairs (rectangles
// and their scissors included), vertex tests and their running index, the
// draw-call limit, empty projections, post-blend flags, the CPU vertex cursor of
// rectangles and the tile record of a framebuffer copy.
#include <gtest/gtest.h>

#include <cmath>

#include "renderer/frame/framebuffer_manager.h"
#include "renderer/frame/framebuffer_renderer.h"
#include "renderer/frame/render_target.h"
#include "renderer/frame/render_target_manager.h"
#include "renderer/frame/viewport_conversions.h"
#include "renderer/frame/workload.h"
#include "renderer/textures/pixel_conversions.h"

namespace {

using Command = VE64::FramebufferRendererDrawCommand;
using VE64::DrawCall;
using VE64::FixedRect;
using VE64::Projection;

constexpr uint64_t kFillCycle = uint64_t(0x00300000u) << 32;

FixedRect pixels(int32_t l, int32_t t, int32_t r, int32_t b) { return FixedRect(4 * l, 4 * t, 4 * r, 4 * b); }

class FramebufferRendererTest : public ::testing::Test {
protected:
    FramebufferRendererTest()
        : colorTarget(0x100000, VE64::RenderTarget::kUsageColor, {}, false),
          renderer(nullptr, true, 0, nullptr) {
        newPair();
        storage.colorTarget = &colorTarget;
        params.workload = &workload;
        params.storage = &storage;
        params.width = 320;
        params.targetWidth = 320;
        params.targetHeight = 240;
    }

    // A fresh workload of one 320 x 240 16-bit pair with no calls.
    void newPair(uint8_t colorSiz = 2) {
        workload.reset();
        workload.pairs.emplace_back();
        pair().colorWidth = 320;
        pair().colorSiz = colorSiz;
        pair().scissorRect = pixels(0, 0, 320, 240);
        nextId = 0;
    }
    // A 4:3 pair of 320 pixels in a 16:9 target 427 pixels wide.
    void wideTarget() {
        params.resolutionScale[0] = 4.0f / 3.0f;
        params.nativeAspect = 4.0f / 3.0f;
        params.targetAspect = 16.0f / 9.0f;
        params.targetWidth = 427;
    }
    VE64::FramebufferPair& pair() { return workload.pairs[0]; }
    DrawCall& add(uint32_t type, DrawCall call) {
        if (pair().projections.empty() || pair().projections.back().type != type) pair().addProjection(0, type);
        call.id = nextId++;
        workload.drawData.renderParams.push_back({0, 0, call.otherModeL(), call.otherModeH(), 0});
        pair().projections.back().addDrawCall(call);
        return pair().projections.back().drawCalls.back();
    }
    DrawCall fill(const FixedRect& rect, uint32_t color) {
        DrawCall call;
        call.otherMode = kFillCycle;
        call.rect = rect;
        call.scissor = pair().scissorRect;
        call.fillColor = color;
        call.triangleCount = 2;
        return call;
    }
    const std::vector<Command>& build() {
        renderer.beginFrame(false, 0.0f, {});
        renderer.drawCalls(params);
        return renderer.commands();
    }

    VE64::Workload workload;
    VE64::RenderTarget colorTarget;
    VE64::FramebufferStorageEntry storage;
    VE64::FramebufferRenderer renderer;
    VE64::DrawParams params;
    uint32_t nextId = 0;
};

TEST_F(FramebufferRendererTest, FillsCarryExactColoursOrTheDepthOfTheirWord) {
    struct Case {
        uint8_t siz;
        bool colorTarget;
        uint32_t word;
    };
    const Case cases[] = {{2, true, 0xF801F801u}, {2, true, 0x07C107C0u}, {3, true, 0x11223344u},
                          {2, false, 0xFFFCFFFCu}, {2, false, 0x00000000u}, {2, false, 0x5A5C5A5Cu}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.word << " siz " << int(c.siz));
        newPair(c.siz);
        add(Projection::kRectangle, fill(pixels(0, 0, 320, 240), c.word));
        storage.colorTarget = c.colorTarget ? &colorTarget : nullptr;
        const auto& commands = build();
        ASSERT_EQ(commands.size(), 1u);
        const Command& command = commands[0];
        EXPECT_EQ(command.kind, Command::kFill);
        EXPECT_EQ(command.values[0], 0u);
        EXPECT_EQ(command.values[2], 320u);
        EXPECT_EQ(command.values[3], 240u);
        if (c.colorTarget) {
            const rhi::RenderColor expected = c.siz == 3 ? VE64::renderColor(VE64::unpackRGBA32(c.word))
                                                         : VE64::renderColor(VE64::unpackRGBA16(uint16_t(c.word & 0xFFFF)));
            EXPECT_EQ(command.fillValue(0), expected.r);
            EXPECT_EQ(command.fillValue(1), expected.g);
            EXPECT_EQ(command.fillValue(2), expected.b);
            EXPECT_EQ(command.fillValue(3), expected.a);
        } else {
            EXPECT_EQ(command.fillValue(0), VE64::decodeDepth16(uint16_t(c.word & 0xFFFF)));
        }
    }
}

TEST_F(FramebufferRendererTest, AFourByThreePairInAWideTargetNarrowsPartialElementsOnly) {
    wideTarget();
    add(Projection::kRectangle, fill(pixels(0, 0, 320, 240), 0xFFFFFFFFu));  // spans: factor 1
    add(Projection::kRectangle, fill(pixels(0, 0, 40, 40), 0xFFFFFFFFu));    // narrowed about the centre
    const auto& commands = build();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].values[0], 0u);
    EXPECT_EQ(commands[0].values[2], 427u);
    // ((0 - 160) * 0.75 + 160) * 4/3 = 53.3 -> 53; ((40 - 160) * 0.75 + 160) * 4/3 = 93.3 -> 94.
    EXPECT_EQ(commands[1].values[0], 53u);
    EXPECT_EQ(commands[1].values[2], 94u);
    EXPECT_EQ(commands[1].values[3], 40u);

    // A square pair keeps every element at factor 1.
    pair().scissorRect = pixels(0, 0, 240, 240);
    const auto& square = build();
    EXPECT_EQ(square[1].values[0], 0u);
    EXPECT_EQ(square[1].values[2], 54u);  // 40 x 4/3, rounded up
}

TEST_F(FramebufferRendererTest, WorldProjectionsCoveringThePairKeepTheirScaleOthersAreNarrowed) {
    params.resolutionScale[0] = 4.0f / 3.0f;
    params.targetAspect = 16.0f / 9.0f;
    VE64::DrawData& data = workload.drawData;
    // Projection 1: viewport over the whole screen; projection 2: a 100x100 box.
    data.rspViewports.resize(3);
    data.clipRatios.assign(12, 0);
    data.viewportOrigins.assign(3, VE64::kCenterOrigin);
    data.rspViewports[1] = {{160, -120, 0.5f}, {160, 120, 0.5f}};
    data.rspViewports[2] = {{50, -50, 0.5f}, {100, 100, 0.5f}};
    for (int i = 1; i < 3; ++i) {
        const int16_t ratios[4] = {1, 1, -1, -1};
        std::copy(ratios, ratios + 4, &data.clipRatios[4 * i]);
    }
    DrawCall tri;
    tri.scissor = pair().scissorRect;
    tri.triangleCount = 4;
    tri.faceStart = 30;
    pair().addProjection(1, Projection::kPerspective);
    tri.id = nextId++;
    data.renderParams.push_back({});
    pair().projections.back().addDrawCall(tri);
    pair().addProjection(2, Projection::kPerspective);
    tri.id = nextId++;
    data.renderParams.push_back({});
    pair().projections.back().addDrawCall(tri);
    const auto& commands = build();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].kind, Command::kWorldTriangles);
    EXPECT_EQ(commands[0].start, 30u);
    EXPECT_FLOAT_EQ(commands[0].screenScale[0], 1.0f);
    EXPECT_EQ(commands[0].scissor[0], 0);
    EXPECT_EQ(commands[0].scissor[2], 427);
    EXPECT_FLOAT_EQ(commands[1].screenScale[0], 0.75f);  // scale y / scale x
    // Its scissor is clamped to its narrowed viewport: x 50..150 about 160 at 0.75,
    // then 4/3: 103..203; y 50..150.
    EXPECT_EQ(commands[1].scissor[0], 103);
    EXPECT_EQ(commands[1].scissor[1], 50);
    EXPECT_EQ(commands[1].scissor[2], 203);
    EXPECT_EQ(commands[1].scissor[3], 150);
}

// Elements anchored to an edge follow the alignment between the 4:3 frame and
// the 16:9 target (here halfway): a world projection whose viewport is anchored
// at the left edge (origin 0) moves its transform by (origin x shift / 512 x a +
// (1 - a) x shift - shift) / half + 1 / W, W = scale.x x width, shift = W / 2 -
// scale.y x width / 2;
// a fill is cut to its scissor, whose left edge is anchored at the left (anchor
// 0 x a + (1 - a) x 160 = 80) and right edge at the centre (160).
TEST_F(FramebufferRendererTest, EdgeAnchoredViewportsAndScissorsFollowTheAlignment) {
    params.resolutionScale[0] = 4.0f / 3.0f;
    params.resolutionScale[1] = 1.0f;
    params.nativeAspect = 4.0f / 3.0f;
    params.targetAspect = 16.0f / 9.0f;
    params.targetWidth = 427;
    params.alignment = 0.5f;
    VE64::DrawData& data = workload.drawData;
    data.rspViewports.resize(2);
    data.clipRatios.assign(8, 0);
    data.viewportOrigins.assign(2, VE64::kCenterOrigin);
    data.rspViewports[1] = {{50, -50, 0.5f}, {100, 100, 0.5f}};
    const int16_t ratios[4] = {1, 1, -1, -1};
    std::copy(ratios, ratios + 4, &data.clipRatios[4]);
    data.viewportOrigins[1] = 0;
    DrawCall tri;
    tri.scissor = pair().scissorRect;
    tri.triangleCount = 1;
    pair().addProjection(1, Projection::kPerspective);
    tri.id = nextId++;
    data.renderParams.push_back({});
    pair().projections.back().addDrawCall(tri);
    DrawCall clear = fill(pixels(0, 0, 200, 100), 0xFFFFFFFFu);
    clear.scissor = pixels(120, 0, 320, 240);
    clear.scissorOrigins[0] = 0;
    clear.scissorOrigins[1] = VE64::kCenterOrigin;
    add(Projection::kRectangle, clear);
    const auto& commands = build();
    ASSERT_EQ(commands.size(), 2u);
    const float W = 4.0f / 3.0f * 320.0f, shift = 0.5f * W - 0.5f * 320.0f;  // W: the pair's width in the target
    EXPECT_NEAR(commands[0].screenOffset[0], (0.5f * shift - shift) / (0.5f * W) + 1.0f / W, 1e-6f);
    EXPECT_FLOAT_EQ(commands[0].screenScale[0], 0.75f);
    // The scissor's left: floor(((120 - 80) x 0.75 + 80) x 4/3) = 146; the fill's
    // right: ceil(((200 - 160) x 0.75 + 160) x 4/3) = 254.
    EXPECT_EQ(commands[1].kind, Command::kFill);
    EXPECT_EQ(commands[1].values[0], 146u);
    EXPECT_EQ(commands[1].values[2], 254u);
}

// A 4:3 pair in a 16:9 target: a rectangle is stretched to the target's width
// (factor 1) when it spans the pair with both origins at the centre or reads a
// framebuffer, unless its mode (2) keeps it 4:3; one that does not is narrowed
// about the centre (factor 0.75), unless its mode (1) stretches it. The unit
// square's x scale is the converted width over the pair's width in the target.
TEST_F(FramebufferRendererTest, AWideTargetStretchesOnlyTheRectanglesThatSpanOrReadAFramebuffer) {
    wideTarget();
    const float W = 4.0f / 3.0f * 320.0f;
    // Converted widths (edges rounded): 0..320 at factor 1 gives 0..427, at 0.75
    // 53..373; 40..80 at factor 1 gives 53..107, at 0.75 93..133.
    const float spanStretched = 427.0f / W, spanNarrowed = 320.0f / W;
    const float partStretched = 54.0f / W, partNarrowed = 40.0f / W;
    const struct {
        const char* name;
        FixedRect rect;
        uint16_t origin;
        bool readsFramebuffer;
        uint8_t mode;
        float scaleX;
    } cases[] = {
        {"spans", pixels(0, 0, 320, 240), VE64::kCenterOrigin, false, 0, spanStretched},
        {"spans, stretched by its mode", pixels(0, 0, 320, 240), VE64::kCenterOrigin, false, 1, spanStretched},
        {"spans, kept 4:3 by its mode", pixels(0, 0, 320, 240), VE64::kCenterOrigin, false, 2, spanNarrowed},
        {"spans from an edge origin", pixels(0, 0, 320, 240), 0, false, 0, spanNarrowed},
        {"a part", pixels(40, 40, 80, 80), VE64::kCenterOrigin, false, 0, partNarrowed},
        {"a part stretched by its mode", pixels(40, 40, 80, 80), VE64::kCenterOrigin, false, 1, partStretched},
        {"a part reading a framebuffer", pixels(40, 40, 80, 80), VE64::kCenterOrigin, true, 0, partStretched},
        {"a part reading a framebuffer, kept 4:3", pixels(40, 40, 80, 80), VE64::kCenterOrigin, true, 2,
         partNarrowed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        newPair();
        VE64::DrawCallTile tile;
        tile.valid = true;
        tile.fromFramebuffer = c.readsFramebuffer;
        workload.drawData.callTiles.push_back(tile);
        DrawCall rect;
        rect.rect = c.rect;
        rect.scissor = pair().scissorRect;
        rect.triangleCount = 2;
        rect.rectOrigins[0] = rect.rectOrigins[1] = c.origin;
        rect.rectangleMode = c.mode;
        rect.firstTile = 0;
        rect.tileCount = 1;
        add(Projection::kRectangle, rect);
        const auto& commands = build();
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].kind, Command::kRectangles);
        EXPECT_NEAR(commands[0].screenScale[0], c.scaleX, 1e-5f);
    }
}

// A rectangle's scissor is converted with the scissor's own origins, not the
// rectangle's: here the scissor's left edge keeps to the left (origin 0) and
// its right edge to the right (1024) with full alignment, while the rectangle
// is centred; and the other way round.
TEST_F(FramebufferRendererTest, ARectanglesScissorTakesTheScissorsOrigins) {
    wideTarget();
    params.alignment = 1.0f;
    const struct {
        const char* name;
        uint16_t scissorOrigins[2], rectOrigins[2];
        int32_t left, right;
    } cases[] = {
        // Left: anchor 0, floor(20 x 0.75 x 4/3) = 20; right: anchor 320,
        // ceil(((300 - 320) x 0.75 + 320) x 4/3) = 407.
        {"edge-anchored scissor, centred rectangle", {0, 1024}, {VE64::kCenterOrigin, VE64::kCenterOrigin}, 20, 407},
        // Both about 160: floor(((20 - 160) x 0.75 + 160) x 4/3) = 73 and
        // ceil(((300 - 160) x 0.75 + 160) x 4/3) = 354.
        {"centred scissor, edge-anchored rectangle", {VE64::kCenterOrigin, VE64::kCenterOrigin}, {0, 1024}, 73, 354},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        newPair();
        DrawCall rect;
        rect.rect = pixels(40, 40, 80, 80);
        rect.scissor = pixels(20, 10, 300, 200);
        rect.scissorOrigins[0] = c.scissorOrigins[0];
        rect.scissorOrigins[1] = c.scissorOrigins[1];
        rect.rectOrigins[0] = c.rectOrigins[0];
        rect.rectOrigins[1] = c.rectOrigins[1];
        rect.triangleCount = 2;
        add(Projection::kRectangle, rect);
        const auto& commands = build();
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].kind, Command::kRectangles);
        EXPECT_EQ(commands[0].scissor[0], c.left);
        EXPECT_EQ(commands[0].scissor[1], 10);
        EXPECT_EQ(commands[0].scissor[2], c.right);
        EXPECT_EQ(commands[0].scissor[3], 200);
    }
}

// A tile reading a framebuffer copy takes the copy's texel step and offset: a
// copy of narrower pixels sampled every fourth texel from texel 3 of its row
// hands mask ~3 and shift 3 to the shader's tile record, with the scale from
// the framebuffer's texels to the copy's.
TEST_F(FramebufferRendererTest, ATileReadingAFramebufferCopyTakesTheCopysStepAndOffset) {
    struct Texture : rhi::RenderTexture {
        std::unique_ptr<rhi::RenderTextureView> createTextureView(const rhi::RenderTextureViewDesc&) override {
            return nullptr;
        }
        void setName(const std::string&) override {}
    };
    VE64::FramebufferManager framebuffers;
    const uint64_t id = framebuffers.allocateTileCopy(128, 32);
    VE64::TileCopy& copy = *framebuffers.findTileCopy(id);
    copy.texture = std::make_unique<Texture>();
    copy.width = 128;
    copy.height = 32;
    copy.textureWidth = 128;
    copy.textureHeight = 64;
    copy.texelShift[0] = 3;
    copy.texelMask[0] = 0xFFFFFFFCu;
    VE64::DrawCallTile tile;
    tile.valid = tile.fromFramebuffer = true;
    tile.textureReference = id;
    tile.framebufferWidth = 64;
    tile.framebufferHeight = 32;
    workload.drawData.callTiles.push_back(tile);
    DrawCall rect;
    rect.rect = pixels(10, 10, 74, 42);
    rect.scissor = pair().scissorRect;
    rect.triangleCount = 2;
    rect.tileCount = 1;
    add(Projection::kRectangle, rect);
    ASSERT_EQ(build().size(), 1u);
    renderer.updateDrawCallTextures(workload, nullptr, 0, &framebuffers);
    ASSERT_EQ(renderer.gpuTiles().size(), 1u);
    const VE64::GPUTile& g = renderer.gpuTiles()[0];
    EXPECT_EQ(g.texelShift[0], 3u);
    EXPECT_EQ(g.texelShift[1], 0u);
    EXPECT_EQ(g.texelMask[0], 0xFFFFFFFCu);
    EXPECT_EQ(g.texelMask[1], 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(g.tcScale[0], 2.0f);
    EXPECT_FLOAT_EQ(g.tcScale[1], 1.0f);
    EXPECT_FLOAT_EQ(g.textureDimensions[0], 128.0f);
    EXPECT_FLOAT_EQ(g.textureDimensions[1], 64.0f);
}

TEST_F(FramebufferRendererTest, VertexTestsCountTheIndicesDrawnWhileOpenAndTheLimitCutsAProjection) {
    pair().addProjection(1, Projection::kPerspective);
    workload.drawData.rspViewports.resize(2);
    workload.drawData.rspViewports[1] = {{160, -120, 0.5f}, {160, 120, 0.5f}};
    const auto addWorld = [&](uint8_t mode, uint32_t faceStart, uint32_t triangles) {
        DrawCall call;
        call.scissor = pair().scissorRect;
        call.vertexTestMode = mode;
        call.vertexTestIndex = 7;
        call.faceStart = faceStart;
        call.triangleCount = triangles;
        call.id = nextId++;
        workload.drawData.renderParams.push_back({});
        pair().projections.back().addDrawCall(call);
    };
    addWorld(0, 0, 2);   // before the test
    addWorld(1, 6, 1);   // begin: tests vertex 7, indices from 9
    addWorld(0, 9, 3);   // inside
    addWorld(0, 18, 2);  // inside
    addWorld(2, 24, 1);  // end
    addWorld(0, 27, 1);  // after
    const auto& commands = build();
    ASSERT_EQ(commands.size(), 6u);
    EXPECT_EQ(commands[0].kind, Command::kWorldTriangles);
    EXPECT_EQ(commands[0].flags & Command::kInsideVertexTest, 0);
    EXPECT_EQ(commands[1].kind, Command::kVertexTest);
    EXPECT_EQ(commands[1].values[2], 7u);
    EXPECT_EQ(commands[1].values[3], 9u);
    EXPECT_EQ(commands[1].values2[0], 0u);
    EXPECT_EQ(commands[1].values2[1], 15u);  // 3 x (3 + 2)
    EXPECT_EQ(commands[2].start, 0u);       // from the test's own index list
    EXPECT_EQ(commands[3].start, 9u);
    EXPECT_NE(commands[3].flags & Command::kInsideVertexTest, 0);
    EXPECT_EQ(commands[4].kind, Command::kVertexTestEnd);
    EXPECT_EQ(commands[5].start, 27u);
    EXPECT_EQ(commands[5].flags & Command::kInsideVertexTest, 0);
    EXPECT_EQ(renderer.drawCallInfo().size(), 6u * 5);

    params.drawCallLimit = 3;
    EXPECT_EQ(build().size(), 3u);
}

TEST_F(FramebufferRendererTest, EmptyProjectionsMakeNothingButRectanglesAfterThemKeepTheirVertices) {
    DrawCall hidden = fill(pixels(0, 0, 10, 10), 1);
    hidden.otherMode = 0;
    hidden.scissor = FixedRect();  // empty: the projection's scissor stays empty
    add(Projection::kTriangle, hidden).triangleCount = 3;
    DrawCall rect;
    rect.rect = pixels(10, 10, 20, 20);
    rect.scissor = pair().scissorRect;
    rect.triangleCount = 2;
    rect.otherMode = uint64_t(0x80u) << 32;  // RGB dither: noise
    add(Projection::kRectangle, rect);
    params.postBlendNoise = true;
    const auto& commands = build();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].kind, Command::kRectangles);
    EXPECT_EQ(commands[0].start, 9u);  // after the hidden triangles' 9 vertices
    EXPECT_NE(commands[0].flags & Command::kPostBlend, 0);
    // Unit square to (10, 10)-(20, 20) of 320 x 240.
    EXPECT_FLOAT_EQ(commands[0].screenScale[0], 10.0f / 320.0f);
    EXPECT_FLOAT_EQ(commands[0].screenScale[1], 10.0f / 240.0f);
    EXPECT_NEAR(commands[0].screenOffset[0], (15.0f - 160.0f) / 160.0f + 1.0f / 320.0f, 1e-6f);
    EXPECT_NEAR(commands[0].screenOffset[1], (120.0f - 15.0f) / 120.0f - 1.0f / 240.0f, 1e-6f);
}

}  // namespace
