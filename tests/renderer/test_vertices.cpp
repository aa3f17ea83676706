// Vertex loads into the draw data (clip and screen positions against a double
// precision reference, shared records, texture coordinates, lights), triangles
// (culling, winding, the drawn area), vertex edits, depth branches and the
// guards on indices and attribute sources.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "renderer/base/matrix_math.h"
#include "renderer/frame/configuration.h"
#include "renderer/display_lists/state/rdp.h"
#include "renderer/display_lists/state/rsp.h"
#include "support/geometry_commands.h"
#include "support/renderer_fixture.h"
#include "tests/renderer/support/rsp_views.h"

namespace {

using cvtest::TestVertex;
using VE64::Matrix4;

using cvtest::camera;
using cvtest::kMatrixLoad;
using cvtest::kMatrixPush;
using cvtest::perspective;
using cvtest::setUpView;
constexpr uint32_t kVertexData = 0x10000, kVertexList = 0x20000;

class Vertices : public testing::Test {
protected:
    VE64::RSP& rsp() { return *f.state().rsp(); }
    VE64::DrawData& data() { return f.state().workload().drawData; }
    void plant(uint32_t index, const TestVertex& v) { cvtest::plantVertex(f.rdram(), kVertexData + 16 * index, v); }

    cvtest::RendererFixture f;
};

TEST_F(Vertices, ClipAndScreenPositionsMatchADoublePrecisionReference) {
    const Matrix4 modelview = camera(0.7f, 3.5f, -20.25f, -400.0f);
    const Matrix4 projection = perspective(10.0f, 5000.0f, 1.7f);
    setUpView(rsp(), modelview, projection);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-2000, 2000);
    constexpr uint32_t kCount = 32;
    TestVertex planted[kCount];
    for (uint32_t k = 0; k < kCount; ++k) {
        planted[k] = {static_cast<int16_t>(coordinate(random)), static_cast<int16_t>(coordinate(random)),
                      static_cast<int16_t>(coordinate(random))};
        plant(k, planted[k]);
    }
    f.run(kVertexList, {{cvtest::vtxW0(kCount, 0), kVertexData}, {cvtest::kEndDL, 0}});
    ASSERT_EQ(data().vertexCount(), kCount);
    ASSERT_EQ(data().posTransformed.size(), 4 * kCount);
    // One index of each kind per vertex.
    const size_t perVertex[] = {data().viewProjIndices.size(), data().worldIndices.size(), data().fogIndices.size(),
                                data().lightIndices.size(),    data().lightCounts.size(),  data().lookAtIndices.size()};
    for (const size_t count : perVertex) EXPECT_EQ(count, kCount);

    double mvp[4][4] = {};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 4; ++k) mvp[r][c] += double(modelview.m[r][k]) * double(projection.m[k][c]);
    for (uint32_t k = 0; k < kCount; ++k) {
        const double p[4] = {double(planted[k].x), double(planted[k].y), double(planted[k].z), 1.0};
        double clip[4] = {};
        double magnitude[4] = {};
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) {
                clip[c] += p[r] * mvp[r][c];
                magnitude[c] += std::fabs(p[r] * mvp[r][c]);
            }
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(data().posTransformed[4 * k + c], clip[c], 2e-6 * magnitude[c] + 1e-6) << k << " " << c;
        const double screen[3] = {clip[0] / clip[3] * 160.0 + 160.0, clip[1] / -clip[3] * 120.0 + 120.0,
                                  clip[2] / clip[3] * 0.5 + 0.5};
        for (int c = 0; c < 3; ++c) {
            const double relative = (magnitude[c] + magnitude[3]) / std::fabs(clip[3]);
            EXPECT_NEAR(data().posScreen[4 * k + c], screen[c], 1e-5 * relative * 160.0 + 1e-4) << k << " " << c;
        }
        EXPECT_EQ(data().posScreen[4 * k + 3], 0.0f);
        EXPECT_EQ(data().posFloats[3 * k], float(planted[k].x));
    }
}

TEST_F(Vertices, SharedRecordsAreAppendedOncePerChange) {
    setUpView(rsp(), Matrix4::identity(), perspective(10, 100, 1));
    for (uint32_t k = 0; k < 4; ++k) plant(k, {static_cast<int16_t>(k), 0, -50});
    rsp().setVertex(kVertexData, 4, 0);
    rsp().setVertex(kVertexData, 4, 4);
    // Entry 0 of each array is the workload's identity; the RSP appends from 1.
    EXPECT_EQ(data().worldTransforms.size(), 2u);
    EXPECT_EQ(data().viewTransforms.size(), 2u);
    rsp().applyMatrix(camera(0.1f, 1, 2, 3), 0x4200, kMatrixLoad | kMatrixPush);
    rsp().setVertex(kVertexData, 0, 0);  // a zero-count load still records the change
    EXPECT_EQ(data().worldTransforms.size(), 3u);
    EXPECT_EQ(data().vertexCount(), 8u);
    EXPECT_EQ(data().worldTransformVertexStarts.back(), 8u);
    EXPECT_EQ(data().worldTransformPhysicalAddresses.back(), 0x4200u);
    rsp().popMatrices(1);  // a pop changes the combined matrix again
    rsp().setVertex(kVertexData, 1, 0);
    EXPECT_EQ(data().worldTransforms.size(), 4u);
    EXPECT_EQ(data().worldIndices.back(), 3u);
    EXPECT_EQ(data().transformsByAddress.count(0x4200), 1u);
    EXPECT_EQ(data().viewProjIndices.back(), 1u);

    // A load past the buffer's end changes nothing at all.
    rsp().applyMatrix(camera(0.2f, 1, 2, 3), 0x4300, kMatrixLoad);
    const size_t worlds = data().worldTransforms.size();
    rsp().setVertex(kVertexData, 32, 230);
    rsp().setVertex(kVertexData, 1, -1);
    EXPECT_EQ(data().worldTransforms.size(), worlds);
    EXPECT_EQ(data().vertexCount(), 9u);
}

TEST_F(Vertices, TextureCoordinatesColoursAndGeneration) {
    setUpView(rsp(), Matrix4::identity(), perspective(10, 100, 1));
    plant(0, {0, 0, -50, 32, -64, 0x11, 0x22, 0x33, 0x44});
    rsp().setTexture(0, 0, 1, 0x8000, 0xFFFF);
    rsp().setVertex(kVertexData, 1, 0);
    EXPECT_EQ(data().tcFloats[0], 0.5f);
    EXPECT_EQ(data().tcFloats[1], static_cast<float>(-64.0 * 65535.0 / 2097152.0));
    const uint8_t rgba[4] = {0x11, 0x22, 0x33, 0x44};
    EXPECT_EQ(std::memcmp(data().normColBytes.data(), rgba, 4), 0);

    // G_TEXTURE_GEN without G_LIGHTING: plain coordinates, no look-at.
    rsp().setGeometryMode(0x00040000);
    rsp().setVertex(kVertexData, 1, 0);
    EXPECT_EQ(data().lookAtIndices.back(), 0u);
    EXPECT_EQ(data().tcFloats[2], 0.5f);
    // With lighting: the scales go to the GPU, and the look-at pair is recorded.
    rsp().setGeometryMode(0x00020000 | 0x00080000);
    rsp().setVertex(kVertexData, 1, 0);
    EXPECT_EQ(data().lookAtIndices.back(), 3u);
    EXPECT_EQ(data().rspLookAts.size(), 1u);
    EXPECT_EQ(data().tcFloats[4], 32768.0f);
}

TEST_F(Vertices, LightsAreConvertedAndBoundedToTheTable) {
    setUpView(rsp(), Matrix4::identity(), perspective(10, 100, 1));
    plant(0, {0, 0, -50});
    for (uint32_t i = 0; i < 8; ++i) {
        const uint32_t at = 0x6000 + 16 * i;
        cvtest::putU8(f.rdram(), at + 0, static_cast<uint8_t>(255));
        cvtest::putU8(f.rdram(), at + 4, static_cast<uint8_t>(51 * (i % 6)));
        cvtest::putU8(f.rdram(), at + 8, static_cast<uint8_t>(i));
        cvtest::putU8(f.rdram(), at + 9, static_cast<uint8_t>(-2));
        cvtest::putU8(f.rdram(), at + 10, static_cast<uint8_t>(3 * i + 1));
        rsp().setLight(i, at);
    }
    rsp().setGeometryMode(0x00020000);
    rsp().setLightCount(2);
    rsp().setVertex(kVertexData, 1, 0);
    ASSERT_EQ(data().rspLights.size(), 3u);  // two lights and the ambient one
    EXPECT_EQ(data().lightCounts.back(), 3u);
    EXPECT_EQ(data().rspLights[2].col[0], 1.0f);
    EXPECT_EQ(data().rspLights[1].colc[0], 0.2f);
    EXPECT_EQ(data().rspLights[1].posDir[0], 1.0f);
    EXPECT_EQ(data().rspLights[1].posDir[1], -2.0f);
    EXPECT_EQ(data().rspLights[1].posDir[2], 4.0f);

    // G_MOVEWORD's count of w1 / 24 can name 255 lights: only the table's eight
    // records are read.
    f.run(kVertexList, {{cvtest::moveWordW0(2, 0), 255 * 24}, {cvtest::kEndDL, 0}});
    rsp().setVertex(kVertexData, 1, 0);
    EXPECT_EQ(data().rspLights.size(), 3u + 8u);
    EXPECT_EQ(data().lightCounts.back(), 8u);
    EXPECT_EQ(data().lightIndices.back(), 3u);

    // Without lighting the vertex has no lights.
    rsp().clearGeometryMode(0x00020000);
    rsp().setVertex(kVertexData, 1, 0);
    EXPECT_EQ(data().lightCounts.back(), 0u);
}

TEST_F(Vertices, LitDrawCallsFeedTheSunLightOfTheirProjection) {
    setUpView(rsp(), Matrix4::identity(), perspective(10, 100, 1));
    plant(0, {-10, -10, -50});
    plant(1, {10, -10, -50});
    plant(2, {0, 10, -50});
    // Light 0 red from +y, light 1 blue from +y, light 2 (the ambient) grey.
    const uint8_t colours[3][3] = {{255, 0, 0}, {0, 0, 255}, {40, 40, 40}};
    for (uint32_t i = 0; i < 3; ++i) {
        const uint32_t at = 0x6000 + 16 * i;
        for (uint32_t c = 0; c < 3; ++c) cvtest::putU8(f.rdram(), at + c, colours[i][c]);
        cvtest::putU8(f.rdram(), at + 9, static_cast<uint8_t>(127));
        rsp().setLight(i, at);
    }
    rsp().setGeometryMode(0x00020000);
    rsp().setLightCount(2);
    rsp().setVertex(kVertexData, 3, 0);
    rsp().drawIndexedTri(0, 1, 2);
    f.state().flush();
    const VE64::Projection& projection = f.state().workload().currentPair().projections.back();
    ASSERT_EQ(projection.lightEstimator.directionalLights.size(), 1u);  // one direction, merged
    EXPECT_FLOAT_EQ(projection.lightEstimator.directionalLights[0].weight, 2.0f);
    EXPECT_EQ(projection.lightEstimator.ambientCount, 1u);

    // At the end of the workload each perspective projection gets its sun, when asked.
    f.state().sunLightEstimation = true;
    f.state().sunLightIntensity = 2.0f;
    f.state().sunLightDistance = 50.0f;
    f.run(kVertexList, {{cvtest::kFullSyncW0, 0}, {cvtest::kEndDL, 0}});
    const VE64::Workload& done = f.state().workloadQueue().slot(0);
    const VE64::Projection& finished = done.pairs.at(0).projections.at(0);
    ASSERT_EQ(finished.pointLights.size(), 1u);
    EXPECT_FLOAT_EQ(finished.pointLights[0].diffuseColor[0], 1.0f);  // (0.5, 0, 0.5) x 2
    EXPECT_FLOAT_EQ(finished.pointLights[0].diffuseColor[2], 1.0f);
    EXPECT_FLOAT_EQ(finished.pointLights[0].position[1], 50.0f);
}

TEST_F(Vertices, TrianglesFollowCullingAndWinding) {
    setUpView(rsp(), Matrix4::identity(), perspective(10, 100, 1));
    plant(0, {-10, -10, -50});
    plant(1, {10, -10, -50});
    plant(2, {0, 10, -50});
    rsp().setVertex(kVertexData, 3, 0);
    rsp().setGeometryMode(0x200);  // cull front only: the winding reversed, the first vertex kept
    rsp().drawIndexedTri(0, 1, 2);
    ASSERT_EQ(data().faceIndices.size(), 3u);
    EXPECT_EQ(data().faceIndices, (std::vector<uint32_t>{0, 2, 1}));
    rsp().setGeometryMode(0x600);  // both faces culled
    rsp().drawIndexedTri(0, 1, 2);
    EXPECT_EQ(data().faceIndices.size(), 3u);
    rsp().clearGeometryMode(0x600);
    rsp().drawIndexedTri(0, 1, 2);
    EXPECT_EQ(data().faceIndices[3], 0u);
    // The mode change closed the first call: one triangle in each.
    const VE64::FramebufferPair& pair = f.state().workload().currentPair();
    EXPECT_EQ(f.state().pendingDrawCall.triangleCount, 1u);
    EXPECT_EQ(f.state().pendingDrawCall.faceStart, 3u);
    ASSERT_EQ(pair.drawCallCount, 1u);
    EXPECT_EQ(pair.projections.back().drawCalls[0].triangleCount, 1u);
    ASSERT_FALSE(pair.projections.empty());
    EXPECT_EQ(pair.projections.back().type, 1u);
}

// The cull bits of both numberings, as the console culls: either bit alone has
// the draw's pipelines cull (render flag 2 and the description's flag 2), and
// only cull-front alone reverses the winding (keeping the first vertex first,
// the one a flat triangle takes its colour from), so that the faces the pipelines
// cull are the ones the geometry mode names; both bits cull every triangle. A
// counter-clockwise triangle on the screen (a front face) adds its area to the
// pair's drawn area, a clockwise one only without culling. The RDP's own
// triangles are never culled.
// A face is judged by its winding on the screen whatever its first vertex: with
// back faces culled, (20, 200)-(30, 40)-(100, 210), clockwise, adds nothing to
// the pair's drawn area, and the same corners counter-clockwise add their box
// (80, 160)-(400, 840) in quarter pixels. No edge is level and the first
// corner's x and y differ, so each coordinate of the winding's sum counts.
TEST(CullModes, AFaceIsJudgedByItsWindingOnTheScreen) {
    cvtest::RendererFixture f;
    VE64::RSP& rsp = *f.state().rsp();
    cvtest::screenView(rsp);  // (x, y) on the screen is (160 + x, 120 - y)
    VE64::RDP& rdp = *f.state().rdp();
    rdp.setColorImage(0, 2, 320, 0x100000);
    rdp.setScissor(0, 0, 0, 320 * 4, 240 * 4);
    const cvtest::TestVertex corners[3] = {{-140, -80, 0}, {-130, 80, 0}, {-60, -90, 0}};
    for (uint32_t k = 0; k < 3; ++k) cvtest::plantVertex(f.rdram(), 0x10000 + 16 * k, corners[k]);
    rsp.setGeometryMode(0x400);  // cull back
    rsp.setVertex(0x10000, 3, 0);
    rsp.drawIndexedTri(0, 1, 2);
    EXPECT_TRUE(f.state().workload().currentPair().drawColorRect.isNull()) << "a back face added its area";
    rsp.drawIndexedTri(0, 2, 1);
    EXPECT_EQ(f.state().workload().currentPair().drawColorRect, VE64::FixedRect(80, 160, 400, 840));
}

TEST(CullModes, EitherCullBitCullsAndOnlyCullFrontReversesTheWinding) {
    using F = VE64::GBIFamily;
    struct Case {
        const char* name;
        F family;
        uint32_t geometryMode;
        bool drawn, culls, reversed;
    };
    const Case cases[] = {
        {"F3DEX2, no culling", F::F3DEX2, 0, true, false, false},
        {"F3DEX2, cull front", F::F3DEX2, 0x200, true, true, true},
        {"F3DEX2, cull back", F::F3DEX2, 0x400, true, true, false},
        {"F3DEX2, cull both", F::F3DEX2, 0x600, false, false, false},
        {"F3D, no culling", F::F3D, 0, true, false, false},
        {"F3D, cull front", F::F3D, 0x1000, true, true, true},
        {"F3D, cull back", F::F3D, 0x2000, true, true, false},
        {"F3D, cull both", F::F3D, 0x3000, false, false, false},
    };
    constexpr uint32_t kFront = 0x10000, kBack = 0x10100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cvtest::RendererFixture f;
        VE64::RSP& rsp = *f.state().rsp();
        cvtest::screenView(rsp);  // loaded under the F3DEX2 numbering, kept across the switch
        f.processor().gbiManager().setForcedFamily(c.family);
        f.processor().loadUcodeGBI(0x400000, 0x402000, true);
        ASSERT_EQ(f.processor().currentGBI()->family, c.family);
        VE64::RDP& rdp = *f.state().rdp();
        rdp.setColorImage(0, 2, 320, 0x100000);
        rdp.setScissor(0, 0, 0, 320 * 4, 240 * 4);
        // (60, 120)-(260, 120)-(160, 20) on the screen, counter-clockwise; the
        // same corners in the other order, clockwise, 100 pixels lower.
        cvtest::plantCentreTriangle(f.rdram(), kFront);
        const cvtest::TestVertex back[3] = {{-100, -100, 0}, {0, 0, 0}, {100, -100, 0}};
        for (uint32_t k = 0; k < 3; ++k) cvtest::plantVertex(f.rdram(), kBack + 16 * k, back[k]);
        rsp.setGeometryMode(c.geometryMode);
        rsp.setVertex(kFront, 3, 0);
        rsp.setVertex(kBack, 3, 3);
        rsp.drawIndexedTri(0, 1, 2);
        const VE64::FixedRect frontArea = f.state().workload().currentPair().drawColorRect;
        rsp.drawIndexedTri(3, 4, 5);
        const VE64::FixedRect area = f.state().workload().currentPair().drawColorRect;
        const float positions[12] = {10, 10, 0, 1, 10, 40, 0, 1, 40, 40, 0, 1};
        const float texcoords[6] = {}, colors[12] = {};
        rdp.drawTriangle(1, positions, texcoords, colors, 0, 0);
        const uint32_t endList = c.family == F::F3DEX2 ? cvtest::kEndDL : 0xB8000000u;
        f.run(0x20000, {{cvtest::kFullSyncW0, 0}, {endList, 0}});
        const VE64::Workload& done = f.state().workloadQueue().slot(0);
        const std::vector<uint32_t> faces = !c.drawn    ? std::vector<uint32_t>{}
                                            : c.reversed ? std::vector<uint32_t>{0, 2, 1, 3, 5, 4}
                                                         : std::vector<uint32_t>{0, 1, 2, 3, 4, 5};
        EXPECT_EQ(done.drawData.faceIndices, faces);
        // The world triangles' call (when drawn), then the raw triangle's.
        ASSERT_EQ(done.drawData.renderParams.size(), c.drawn ? 2u : 1u);
        ASSERT_EQ(done.shaderDescriptions.size(), done.drawData.renderParams.size());
        if (c.drawn) {
            EXPECT_EQ(done.drawData.renderParams[0].flags & 4u, c.culls ? 4u : 0u);
            EXPECT_EQ(done.shaderDescriptions[0].flags & 4u, c.culls ? 4u : 0u);
        }
        EXPECT_EQ(done.drawData.renderParams.back().flags & 4u, 0u) << "the RDP's triangle";
        EXPECT_EQ(done.shaderDescriptions.back().flags & 4u, 0u) << "the RDP's triangle";
        // Only the faces drawn add their boxes: the front face's (60, 20)-(260, 120),
        // the back face's (60, 120)-(260, 220) (within a quarter pixel: the
        // screen positions are floats).
        const bool frontDrawn = c.drawn && !(c.culls && c.reversed), backDrawn = c.drawn && (!c.culls || c.reversed);
        const auto expectBox = [](const VE64::FixedRect& r, int32_t top, int32_t bottom) {
            EXPECT_NEAR(r.ulx, 60 * 4, 1);
            EXPECT_NEAR(r.uly, top * 4, 1);
            EXPECT_NEAR(r.lrx, 260 * 4, 1);
            EXPECT_NEAR(r.lry, bottom * 4, 1);
        };
        if (frontDrawn) expectBox(frontArea, 20, 120);
        else EXPECT_TRUE(frontArea.isNull());
        if (frontDrawn || backDrawn) expectBox(area, frontDrawn ? 20 : 120, backDrawn ? 220 : 120);
        else EXPECT_TRUE(area.isNull());
    }
}

TEST_F(Vertices, DrawnAreaIsTheTriangleInsideScissorAndClipBox) {
    setUpView(rsp(), Matrix4::identity(), perspective(10, 100, 1));
    f.state().rdp()->setScissor(0, 0, 0, 320 * 4, 240 * 4);
    plant(0, {-10, -10, -50});
    plant(1, {10, -10, -50});
    plant(2, {0, 10, -50});
    rsp().setVertex(kVertexData, 3, 0);
    rsp().drawIndexedTri(0, 1, 2);
    const float* s = data().posScreen.data();
    const VE64::FixedRect& drawn = f.state().workload().currentPair().drawColorRect;
    EXPECT_EQ(drawn.ulx, static_cast<int32_t>(4 * std::min({s[0], s[4], s[8]})));
    EXPECT_EQ(drawn.lrx, static_cast<int32_t>(4 * std::ceil(std::max({s[0], s[4], s[8]}))));
    EXPECT_EQ(drawn.lry, static_cast<int32_t>(4 * std::ceil(std::max({s[1], s[5], s[9]}))));
}

TEST_F(Vertices, ModifyVertexDuplicatesAVertexATriangleUsed) {
    setUpView(rsp(), Matrix4::identity(), perspective(10, 100, 1));
    for (uint32_t k = 0; k < 3; ++k) plant(k, {static_cast<int16_t>(k * 10), 0, -50, 0, 0, 1, 2, 3, 4});
    rsp().setVertex(kVertexData, 3, 0);
    rsp().modifyVertex(1, 16, 0xAABBCCDD);  // unused: in place
    EXPECT_EQ(data().vertexCount(), 3u);
    EXPECT_EQ(data().normColBytes[4], 0xAA);
    rsp().drawIndexedTri(0, 1, 2);
    rsp().modifyVertex(1, 20, 0x0040FFE0);  // used: copied first
    ASSERT_EQ(data().vertexCount(), 4u);
    EXPECT_EQ(rsp().vertexDrawIndices[1], 3u);
    EXPECT_EQ(data().tcFloats[6], 2.0f);
    EXPECT_EQ(data().tcFloats[7], -1.0f);
    EXPECT_EQ(data().tcFloats[2], 0.0f);  // the triangle's copy is untouched
    EXPECT_EQ(data().normColBytes[12], 0xAA);
    rsp().modifyVertex(2, 24, 0xFFFC0008);
    rsp().modifyVertex(2, 28, 0x8000);
    EXPECT_EQ(data().posScreen[4 * 4], -1.0f);
    EXPECT_EQ(data().posScreen[4 * 4 + 1], 2.0f);
    EXPECT_EQ(data().posScreen[4 * 4 + 2], 0.5f);
    EXPECT_EQ(data().modifyPosUints, (std::vector<uint32_t>{8, 0xFFFC0008, 9, 0x8000}));
    // Out of the buffer: nothing.
    rsp().modifyVertex(300, 16, 0);
    EXPECT_EQ(data().vertexCount(), 5u);
}

// The copy is made for a used vertex anywhere in the buffer: after a triangle
// over buffer entries b, b + 1, b + 2, modifying entry b copies it to a new
// draw index (the triangle keeps the old one); entry b + 3, used before a load
// of the same entries and by no triangle since, is modified in place.
TEST_F(Vertices, ModifyVertexCopiesAUsedVertexInEveryPartOfTheBuffer) {
    setUpView(rsp(), Matrix4::identity(), perspective(10, 100, 1));
    for (uint32_t k = 0; k < 4; ++k) plant(k, {static_cast<int16_t>(k * 10), 0, -50, 0, 0, 1, 2, 3, 4});
    for (uint32_t b : {1u, 62u, 70u, 130u, 200u, 252u}) {
        SCOPED_TRACE(b);
        rsp().setVertex(kVertexData, 4, int32_t(b));
        rsp().drawIndexedTri(b + 1, b + 2, b + 3);
        rsp().setVertex(kVertexData, 4, int32_t(b));
        const uint32_t loaded = data().vertexCount();
        rsp().drawIndexedTri(b, b + 1, b + 2);
        rsp().modifyVertex(uint16_t(b), 16, 0xAABBCCDD);
        EXPECT_EQ(data().vertexCount(), loaded + 1) << "copied";
        EXPECT_EQ(rsp().vertexDrawIndices[b], loaded);
        EXPECT_EQ(data().faceIndices[data().faceIndices.size() - 3], loaded - 4) << "the triangle keeps its vertex";
        rsp().modifyVertex(uint16_t(b + 3), 16, 0xAABBCCDD);
        EXPECT_EQ(data().vertexCount(), loaded + 1) << "unused: in place";
    }
}

TEST_F(Vertices, IndicesPastTheBufferAreIgnored) {
    setUpView(rsp(), Matrix4::identity(), perspective(10, 100, 1));
    plant(0, {0, 0, -50});
    rsp().setVertex(kVertexData, 1, 0);
    rsp().addTriangle(0, 0, 256, false);
    rsp().addTriangle(0, 0x7FFFFFFF, 0, false);
    rsp().addTriangle(0, 0, 5, true);  // raw: past the loaded vertices
    EXPECT_TRUE(data().faceIndices.empty());
    const VE64::DisplayListCommand commands[2] = {};
    const VE64::DisplayListCommand* cursor = commands;
    rsp().setForceBranch(true);
    rsp().branchZ(kVertexList, 300, 0, cursor);
    rsp().branchW(kVertexList, 0x1FF, 0, cursor);
    EXPECT_EQ(cursor, commands);
    rsp().branchZ(kVertexList, 0, 0, cursor);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(cursor + 1), f.rdram() + kVertexList);
}

// A buffer entry not loaded in this workload has no draw data: a triangle that
// names it, as its first, second or third vertex, is refused.
TEST_F(Vertices, ATriangleOverAnEntryNotLoadedInThisWorkloadIsRefused) {
    setUpView(rsp(), Matrix4::identity(), perspective(10, 100, 1));
    for (uint32_t k = 0; k < 3; ++k) plant(k, {static_cast<int16_t>(k * 10), 0, -50});
    rsp().setVertex(kVertexData, 3, 0);
    f.run(kVertexList, {{cvtest::kFullSyncW0, 0}, {cvtest::kEndDL, 0}});
    rsp().setVertex(kVertexData, 2, 0);  // entries 0 and 1 again; entry 2 only in the last workload
    ASSERT_EQ(data().vertexCount(), 2u);
    const uint32_t orders[3][3] = {{2, 0, 1}, {0, 2, 1}, {0, 1, 2}};
    for (const auto& o : orders) {
        rsp().drawIndexedTri(o[0], o[1], o[2]);
        EXPECT_TRUE(data().faceIndices.empty()) << o[0] << ", " << o[1] << ", " << o[2];
    }
    rsp().drawIndexedTri(0, 1, 0);
    EXPECT_EQ(data().faceIndices.size(), 3u) << "a triangle over loaded entries";
}

TEST_F(Vertices, DepthBranchTakenWhenTheVertexIsNearer) {
    setUpView(rsp(), Matrix4::identity(), perspective(10, 100, 1));
    plant(0, {0, 0, -50});
    rsp().setVertex(kVertexData, 1, 0);
    const float screenZ = data().posScreen[2];
    const VE64::DisplayListCommand commands[2] = {};
    const VE64::DisplayListCommand* cursor = commands;
    const uint32_t nearer = static_cast<uint32_t>(1024.0f * screenZ * 65536.0f) - 4096;
    rsp().branchZ(kVertexList, 0, nearer, cursor);
    EXPECT_EQ(cursor, commands);
    rsp().branchZ(kVertexList, 0, nearer + 8192, cursor);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(cursor + 1), f.rdram() + kVertexList);
    VE64::EnhancementConfiguration enhancements;
    enhancements.f3dex.forceBranch = true;
    VE64::ComponentLinks links = f.state().links();
    links.enhancementConfig = &enhancements;
    f.state().setup(links);
    cursor = commands;
    rsp().branchZ(kVertexList, 0, 0, cursor);
    EXPECT_NE(cursor, commands);
}

// Branches before the workload loaded any vertex compare with nothing: not
// taken, whatever the depth or w given.
TEST_F(Vertices, BranchesBeforeAnyVertexIsLoadedAreNotTaken) {
    setUpView(rsp(), Matrix4::identity(), perspective(10, 100, 1));
    const VE64::DisplayListCommand commands[2] = {};
    const VE64::DisplayListCommand* cursor = commands;
    rsp().branchW(kVertexList, 9, 0xFFFFFFFFu, cursor);
    rsp().branchZ(kVertexList, 9, 0xFFFFFFFFu, cursor);
    EXPECT_EQ(cursor, commands);
}

TEST_F(Vertices, AttributeSourcesOverrideAndLoadsBelowTheBaseAreRefused) {
    setUpView(rsp(), Matrix4::identity(), perspective(10, 100, 1));
    for (uint32_t k = 0; k < 4; ++k) plant(k, {1, 2, -50});
    const float values[6] = {5.5f, 6.5f, -7.5f, 8.0f, 9.0f, -10.0f};
    std::memcpy(f.rdram() + 0x7000 + 12, values, sizeof(values));  // entries 1 and 2
    rsp().setVertexAttributeSource(true, 0, 0x7000, kVertexData);
    rsp().setVertex(kVertexData + 16, 2, 0);  // vertices 1 and 2 of the array
    EXPECT_EQ(data().posFloats[0], 5.5f);
    EXPECT_EQ(data().posFloats[5], -10.0f);
    EXPECT_EQ(data().posTransformed[0], 5.5f);  // the transform uses the override
    rsp().setVertex(kVertexData + 16, 2, 6);      // the same entries into buffer slots 6 and 7
    EXPECT_EQ(data().posFloats[6], 5.5f);
    EXPECT_EQ(data().posFloats[11], -10.0f);

    rsp().setVertexAttributeSource(true, 0, 0x7000, kVertexData + 0x100);
    rsp().setVertex(kVertexData, 1, 0);  // below the base: plain positions
    EXPECT_EQ(data().posFloats[12], 1.0f);
    rsp().setVertexAttributeSource(true, 0, 0x7FFFF0, 0);  // entries past RDRAM's end
    rsp().setVertex(kVertexData + 48, 1, 0);
    EXPECT_EQ(data().posFloats[15], 1.0f);
    EXPECT_EQ(data().vertexCount(), 6u);
    // Only the positions were overridden: every loaded vertex moves by nothing.
    EXPECT_EQ(std::vector<float>(data().velFloats.begin(), data().velFloats.end()), std::vector<float>(3 * 6, 0.0f));
}

// A vertex load after the projection changed registers the new projection
// before any triangle, and its vertices name it; the vertices loaded before keep
// the old one.
TEST_F(Vertices, ALoadAfterAProjectionChangeNamesTheNewProjection) {
    setUpView(rsp(), Matrix4::identity(), perspective(10, 100, 1));
    plant(0, {1, 2, -50});
    rsp().setVertex(kVertexData, 1, 0);
    const size_t projections = data().viewProjTransforms.size();
    rsp().applyMatrix(perspective(10, 200, 2), 0x4200, cvtest::kMatrixProjection | kMatrixLoad);
    rsp().setVertex(kVertexData, 1, 1);
    EXPECT_EQ(data().viewProjTransforms.size(), projections + 1);
    ASSERT_EQ(data().viewProjIndices.size(), 2u);
    EXPECT_EQ(data().viewProjIndices[1], projections);
    EXPECT_EQ(data().viewProjIndices[0], projections - 1);
    EXPECT_EQ(data().viewProjTransforms.back().m[1][1], 2.0f);
}

TEST_F(Vertices, ExtendedVerticesCarryTheirPreviousPositions) {
    setUpView(rsp(), Matrix4::identity(), perspective(10, 100, 1));
    plant(0, {10, 20, -30});
    cvtest::putS16(f.rdram(), kVertexData + 16, 7);
    cvtest::putS16(f.rdram(), kVertexData + 18, 20);
    cvtest::putS16(f.rdram(), kVertexData + 20, -32);
    rsp().setVertexWithPrevious(kVertexData, 1, 5);
    ASSERT_EQ(data().vertexCount(), 1u);
    EXPECT_EQ(std::vector<float>(data().velFloats.begin(), data().velFloats.end()),
              (std::vector<float>{3.0f, 0.0f, 2.0f}));
    EXPECT_EQ(data().tcVelFloats.size(), 2u);
    EXPECT_EQ(rsp().vertexDrawIndices[5], 0u);
}

TEST(ViewProjectionSplit, CameraTimesPerspectiveComesApart) {
    const Matrix4 view = camera(0.4f, 10.0f, -5.0f, -300.0f);
    const Matrix4 projection = perspective(5.0f, 2000.0f, 1.3f);
    // The same camera also tilted by 0.3 about x, so that every axis has parts
    // in all three rows.
    Matrix4 tilt = Matrix4::identity();
    tilt.m[1][1] = std::cos(0.3f), tilt.m[1][2] = -std::sin(0.3f);
    tilt.m[2][1] = std::sin(0.3f), tilt.m[2][2] = std::cos(0.3f);
    Matrix4 v, p;
    for (const Matrix4& turned : {view, tilt * view}) {
        VE64::splitViewProjection(turned * projection, v, p);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                EXPECT_NEAR(v.m[r][c], turned.m[r][c], 1e-3f * std::max(1.0f, std::fabs(turned.m[r][c]))) << r << c;
                EXPECT_NEAR(p.m[r][c], projection.m[r][c], 1e-4f * std::max(1.0f, std::fabs(projection.m[r][c])));
            }
    }
    // A combined matrix whose [0][3] is 0 (a camera axis without x, so [0][2]
    // is 0 too) divides 0 by 0: the split falls back to an identity view and
    // the matrix as the projection.
    Matrix4 flat = view * projection;
    flat.m[0][2] = flat.m[0][3] = 0.0f;
    VE64::splitViewProjection(flat, v, p);
    EXPECT_EQ(v, Matrix4::identity());
    EXPECT_EQ(p, flat);
}

}  // namespace

namespace {

TEST_F(Vertices, ANewWorkloadGetsTheSharedRecordsAgain) {
    setUpView(rsp(), camera(0.3f, 1, 2, 3), perspective(10, 100, 1));
    plant(0, {0, 0, -50});
    plant(1, {5, 0, -50});
    plant(2, {0, 5, -50});
    rsp().setGeometryMode(0x00030000);  // lighting and fog
    rsp().setVertex(kVertexData, 3, 0);
    const VE64::Matrix4 world = data().worldTransforms[data().worldIndices[0]];
    f.run(kVertexList, {{cvtest::kFullSyncW0, 0}, {cvtest::kEndDL, 0}});
    ASSERT_EQ(data().vertexCount(), 0u);
    rsp().drawIndexedTri(0, 1, 2);  // vertices of the previous workload: refused
    EXPECT_TRUE(data().faceIndices.empty());
    rsp().setVertex(kVertexData, 3, 0);
    // Index 0 of the world and projection arrays is the workload's identity entry.
    ASSERT_EQ(data().worldTransforms.size(), 2u);
    EXPECT_EQ(data().worldTransforms[1], world);
    EXPECT_EQ(data().viewTransforms.size(), 2u);
    EXPECT_EQ(data().rspLights.size(), 1u);
    EXPECT_EQ(data().rspFogs.size(), 1u);
    EXPECT_EQ(data().worldIndices[0], 1u);
    EXPECT_EQ(data().viewProjIndices[0], 1u);
    rsp().drawIndexedTri(0, 1, 2);
    EXPECT_EQ(data().faceIndices.size(), 3u);
}

}  // namespace

namespace {

// Under a point-lighting microcode and G_POINT_LIGHTING, a light whose kc byte
// (offset 3) is not 0 is a point light: its position the three s16 at offsets 8,
// 10 and 12, untransformed, with kc, kl (offset 7) and kq (offset 14) as they
// are. A light with kc 0 stays directional whatever its colour bytes hold; so
// does every light without the microcode's point lighting.
TEST_F(Vertices, PointLightsAreTheLightsWithAConstantAttenuation) {
    setUpView(rsp(), Matrix4::identity(), perspective(10, 100, 1));
    plant(0, {0, 0, -50});
    constexpr uint32_t kPoint = 0x6000, kDirectional = 0x6010, kAmbient = 0x6020;
    const uint8_t pointBytes[16] = {10, 0, 0, 8, 20, 20, 20, 16, 0, 100, 0xFF, 0x38, 1, 44, 32, 0};
    const uint8_t directionalBytes[16] = {30, 40, 50, 0, 30, 40, 50, 0, 1, 0xFE, 4, 0, 0, 0, 0, 0};
    for (uint32_t k = 0; k < 16; ++k) {
        cvtest::putU8(f.rdram(), kPoint + k, pointBytes[k]);
        cvtest::putU8(f.rdram(), kDirectional + k, directionalBytes[k]);
        cvtest::putU8(f.rdram(), kAmbient + k, 0);
    }
    rsp().setLight(0, kPoint);
    rsp().setLight(1, kDirectional);
    rsp().setLight(2, kAmbient);
    rsp().setLightCount(2);
    for (const bool microcodeHasPointLights : {true, false}) {
        SCOPED_TRACE(microcodeHasPointLights ? "point-lighting microcode" : "plain microcode");
        f.processor().currentGBI()->pointLighting = microcodeHasPointLights;
        rsp().setGeometryMode(0x00020000 | 0x00400000);
        rsp().lightsChanged = true;
        const size_t first = data().rspLights.size();
        rsp().setVertex(kVertexData, 1, 0);
        ASSERT_EQ(data().rspLights.size(), first + 3);
        const VE64::RSPLight& point = data().rspLights[first];
        if (microcodeHasPointLights) {
            EXPECT_EQ(point.posDir[0], 100.0f);
            EXPECT_EQ(point.posDir[1], -200.0f);
            EXPECT_EQ(point.posDir[2], 300.0f);
            EXPECT_EQ(point.kc, 8u);
            EXPECT_EQ(point.kl, 16u);
            EXPECT_EQ(point.kq, 32u);
        } else {
            EXPECT_EQ(point.kc, 0u);
            EXPECT_EQ(point.posDir[0], 0.0f);  // the direction bytes 0, 100, 0xFF
            EXPECT_EQ(point.posDir[1], 100.0f);
            EXPECT_EQ(point.posDir[2], -1.0f);
        }
        const VE64::RSPLight& directional = data().rspLights[first + 1];
        EXPECT_EQ(directional.kc, 0u);
        EXPECT_EQ(directional.posDir[0], 1.0f);
        EXPECT_EQ(directional.posDir[1], -2.0f);
        EXPECT_EQ(directional.posDir[2], 4.0f);
        EXPECT_EQ(directional.col[2], 50.0f / 255.0f);
    }
}

}  // namespace

namespace {

// Geometry turned by the modelview under a projection with w 1: the screen
// position is the turned point through the viewport, exactly, x as well as y.
TEST_F(Vertices, ScreenPositionsOfTurnedGeometry) {
    struct Case {
        const char* name;
        float angle;  // radians, about z
        float moveX, moveY;
    };
    const Case cases[] = {{"a quarter turn", 1.5707963f, 0, 0},
                          {"a twelfth of a turn, moved", 0.5235988f, 5, -7},
                          {"a half turn", 3.1415927f, 0, 3}};
    const TestVertex points[] = {{10, 0, 0}, {0, 20, 0}, {-30, 40, 100}, {64, -16, -200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cvtest::screenView(rsp());  // x and y are pixels about the centre (160, 120), y up
        Matrix4 turn = Matrix4::identity();
        const float cs = std::cos(c.angle), sn = std::sin(c.angle);
        turn.m[0][0] = cs, turn.m[0][1] = sn;
        turn.m[1][0] = -sn, turn.m[1][1] = cs;
        turn.m[3][0] = c.moveX, turn.m[3][1] = c.moveY;
        rsp().applyMatrix(turn, 0x4100, kMatrixLoad);
        for (uint32_t k = 0; k < std::size(points); ++k) plant(k, points[k]);
        const size_t first = data().vertexCount();
        rsp().setVertex(kVertexData, static_cast<uint32_t>(std::size(points)), 0);
        for (uint32_t k = 0; k < std::size(points); ++k) {
            const double x = points[k].x, y = points[k].y;
            const double turnedX = x * cs - y * sn + c.moveX, turnedY = x * sn + y * cs + c.moveY;
            const float* s = &data().posScreen[4 * (first + k)];
            EXPECT_NEAR(s[0], 160.0 + turnedX, 1e-3) << "point " << k;
            EXPECT_NEAR(s[1], 120.0 - turnedY, 1e-3) << "point " << k;
        }
    }
}

// An enabled attribute source replaces what its vertices load: source 0 their
// positions, source 1 their position deltas, each from the source's array at
// the index of the vertex's record counted from the source's base.
TEST_F(Vertices, EachAttributeSourceReplacesItsOwnArray) {
    struct Case {
        uint32_t source;
        uint32_t skipped;  // records between the base and the load
    };
    constexpr uint32_t kArray = 0x30000;
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{0, 2}, Case{1, 3}}) {
        SCOPED_TRACE(testing::Message() << "source " << c.source << ", " << c.skipped << " records in");
        cvtest::RendererFixture fresh;
        VE64::RSP& r = *fresh.state().rsp();
        cvtest::screenView(r);
        for (uint32_t k = 0; k < 8; ++k) {
            cvtest::plantVertex(fresh.rdram(), kVertexData + 16 * k, {int16_t(k), int16_t(2 * k), 0});
            const float entry[3] = {100.0f + float(k), 200.0f + float(k), 300.0f + float(k)};
            std::memcpy(fresh.rdram() + kArray + 12 * k, entry, sizeof(entry));
        }
        r.setVertexAttributeSource(true, c.source, kArray, kVertexData);
        r.setVertex(kVertexData + 16 * c.skipped, 3, 0);
        const VE64::DrawData& d = fresh.state().workload().drawData;
        const size_t first = d.vertexCount() - 3;
        for (uint32_t k = 0; k < 3; ++k) {
            const uint32_t record = c.skipped + k;
            const float replaced[3] = {100.0f + float(record), 200.0f + float(record), 300.0f + float(record)};
            const float loaded[3] = {float(record), float(2 * record), 0.0f};
            const float zero[3] = {0, 0, 0};
            const float* positions = c.source == 0 ? replaced : loaded;
            const float* deltas = c.source == 1 ? replaced : zero;
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(d.posFloats[3 * (first + k) + i], positions[i]) << "vertex " << k << " position " << i;
                EXPECT_EQ(d.velFloats[3 * (first + k) + i], deltas[i]) << "vertex " << k << " delta " << i;
            }
        }
    }
}

// The clip box takes its x edges from the viewport's x scale and its y edges
// from its y scale: translate -/+ ratio x scale, in 10.2. A triangle wider than
// the box on every side is drawn over the box alone.
TEST(ClipBox, EdgesFromTheirOwnAxisScale) {
    struct Case {
        int16_t ratio;
        float scaleX, scaleY;
        VE64::FixedRect box;
    };
    const Case cases[] = {
        {1, 80, 40, VE64::FixedRect(320 * 4, 260 * 4, 480 * 4, 340 * 4)},
        {2, 80, 40, VE64::FixedRect(240 * 4, 220 * 4, 560 * 4, 380 * 4)},
        {2, 30, 90, VE64::FixedRect(340 * 4, 120 * 4, 460 * 4, 480 * 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ratio " << c.ratio << ", scales " << c.scaleX << " x " << c.scaleY);
        cvtest::RendererFixture f;
        VE64::RSP& rsp = *f.state().rsp();
        cvtest::screenView(rsp);
        rsp.viewportStack.top() = {{c.scaleX, c.scaleY, 0.5f}, {400.0f, 300.0f, 0.5f}};
        rsp.viewportChanged = true;
        rsp.setClipRatioAll(c.ratio);
        f.state().rdp()->setScissor(0, 0, 0, 1000 * 4, 1000 * 4);
        // Clip x and y of +-10: far past every box above.
        const TestVertex corners[3] = {{-1600, -1200, 0}, {1600, -1200, 0}, {0, 1200, 0}};
        for (uint32_t k = 0; k < 3; ++k) cvtest::plantVertex(f.rdram(), kVertexData + 16 * k, corners[k]);
        rsp.setVertex(kVertexData, 3, 0);
        rsp.drawIndexedTri(0, 1, 2);
        EXPECT_EQ(f.state().workload().currentPair().drawColorRect, c.box);
    }
}

// F3D's G_MOVEWORD light count gives (n + 1) x 32 with the 0x80000000 marker:
// n lights besides the ambient one.
TEST(F3DLightCount, IsTheCommandsCount) {
    struct Case {
        uint32_t w1;
        uint32_t lights;
    };
    const Case cases[] = {{0x80000020u, 0}, {0x80000040u, 1}, {0x80000060u, 2}, {0x800000E0u, 6}, {0x80000100u, 7},
                          {0x00000040u, 1}};
    for (const Case c : cases) {
        SCOPED_TRACE(testing::Message() << "w1 0x" << std::hex << c.w1);
        cvtest::RendererFixture f;
        f.processor().gbiManager().setForcedFamily(VE64::GBIFamily::F3D);
        f.processor().loadUcodeGBI(0x400000, 0x402000, true);
        ASSERT_EQ(f.processor().currentGBI()->family, VE64::GBIFamily::F3D);
        f.state().rsp()->setLightCount(5);
        f.run(kVertexList, {{0xBC000002u, c.w1}, {0xB8000000u, 0}});
        EXPECT_EQ(f.state().rsp()->numLights, c.lights);
    }
}

// F3D's G_MOVEMEM of index 0x82 loads look-at Y and of 0x84 look-at X (the
// direction of bytes 8-10 of the record, made unit length); the other stays.
TEST(F3DLookAt, EachIndexLoadsItsOwnDirection) {
    struct Case {
        uint32_t index;
        int slot;
    };
    for (const Case c : {Case{0x82, 1}, Case{0x84, 0}}) {
        SCOPED_TRACE(testing::Message() << "index 0x" << std::hex << c.index);
        cvtest::RendererFixture f;
        f.processor().gbiManager().setForcedFamily(VE64::GBIFamily::F3D);
        f.processor().loadUcodeGBI(0x400000, 0x402000, true);
        ASSERT_EQ(f.processor().currentGBI()->family, VE64::GBIFamily::F3D);
        cvtest::putU8(f.rdram(), kVertexData + 10, 7);  // direction (0, 0, 7)
        const VE64::RSP& rsp = *f.state().rsp();
        float other[3];
        std::copy(rsp.lookAt[1 - c.slot], rsp.lookAt[1 - c.slot] + 3, other);
        f.run(kVertexList, {{0x03000010u | c.index << 16, kVertexData}, {0xB8000000u, 0}});
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(rsp.lookAt[c.slot][k], k == 2 ? 1.0f : 0.0f) << "its look-at [" << k << "]";
            EXPECT_EQ(rsp.lookAt[1 - c.slot][k], other[k]) << "the other look-at [" << k << "]";
        }
    }
}

}  // namespace
