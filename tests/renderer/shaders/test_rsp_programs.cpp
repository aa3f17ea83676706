// The RSP vertex programs on the GPU against their CPU models: random vertices
// uploaded as a workload's draw data and processed, screen-position edits, world
// positions and normals, smoothed normals and the depth test of one vertex; and
// the cases where a detail decides (w of 0, fog index 0, attenuation wrapping,
// texture generation, an off-screen vertex in the depth test).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "renderer/base/render_worker.h"
#include "renderer/frame/interpolation.h"
#include "renderer/frame/workload.h"
#include "renderer/frame/workload_queue.h"
#include "renderer/frame/world_transform_pass.h"
#include "tests/renderer/shaders/rsp_models.h"
#include "tests/renderer/shaders/shader_fixture.h"
#include "tests/renderer/support/synthetic_workloads.h"
#include "tests/renderer/support/upload_fixture.h"

namespace shadertest {
namespace {

using namespace rhi;
using VE64::DrawData;
using VE64::Matrix4;

// The tolerance is relative for large values and absolute below 1: with `relative` 1e-4 an
// expected 200 allows 0.02, while an expected 0.001 allows 0.0001. Without the floor, values near
// zero would demand an almost exact match.
void expectNear(float actual, float expected, float relative, const std::string& what) {
    const float tolerance = relative * std::max(1.0f, std::fabs(expected));
    EXPECT_NEAR(actual, expected, tolerance) << what;
}

// Builds a rotation by two angles with one uniform scale, then a translation in row 3, as row
// vectors need it. The rows are orthogonal and the scale is at least 0.5, so the matrix can be
// inverted, which the world pass test relies on.
Matrix4 randomMatrix(std::mt19937& random) {
    std::uniform_real_distribution<float> angle(-3.1f, 3.1f), scale(0.5f, 2.0f), move(-20.0f, 20.0f);
    const float a = angle(random), b = angle(random), s = scale(random);
    Matrix4 m = Matrix4::identity();
    m.m[0][0] = std::cos(a) * s, m.m[0][1] = std::sin(a) * s;
    m.m[1][0] = -std::sin(a) * std::cos(b) * s, m.m[1][1] = std::cos(a) * std::cos(b) * s, m.m[1][2] = std::sin(b) * s;
    m.m[2][0] = std::sin(a) * std::sin(b) * s, m.m[2][1] = -std::cos(a) * std::sin(b) * s,
    m.m[2][2] = std::cos(b) * s;
    // The offset of -200 puts the model roughly 200 units along the viewing direction of
    // perspective().
    m.m[3][0] = move(random), m.m[3][1] = move(random), m.m[3][2] = move(random) - 200.0f;
    return m;
}

// A perspective whose w is the distance in front of the camera (-z).
Matrix4 perspective() {
    Matrix4 m;
    // For a row vector with z = -200 this gives w = 200 and a clip depth of 1.02 * 200 - 2 = 202.
    m.m[0][0] = 1.5f, m.m[1][1] = 2.0f, m.m[2][2] = -1.02f, m.m[2][3] = -1.0f, m.m[3][2] = -2.0f;
    return m;
}

// Runs the compute programs on the suite's device and reads their results back for comparison with
// the CPU models. A test fills DrawData through addVertex; process() then uploads it, binds the
// buffers, dispatches and unpacks the outputs, while tests of other programs bind their own sets
// and use storage() and read().
class RspProgramTest : public cvtest::UploadFixture<ShaderTest> {
protected:

    // Appends one vertex with every per-vertex array.
    static uint32_t addVertex(DrawData& d, std::array<float, 3> pos, std::array<float, 3> vel, std::array<float, 2> tc,
                              std::array<float, 2> tcVel, std::array<uint8_t, 4> normCol, uint16_t viewProj,
                              uint16_t world, uint16_t fog, uint16_t light, uint8_t lightCount, uint16_t lookAt) {
        // A vertex is identified by its position in these arrays, so all of them must grow
        // together: three floats each for position and velocity, two each for texture coordinate
        // and its velocity, four bytes for normal or colour, and one entry per index array.
        d.posFloats.insert(d.posFloats.end(), pos.begin(), pos.end());
        d.velFloats.insert(d.velFloats.end(), vel.begin(), vel.end());
        d.tcFloats.insert(d.tcFloats.end(), tc.begin(), tc.end());
        d.tcVelFloats.insert(d.tcVelFloats.end(), tcVel.begin(), tcVel.end());
        // The same four bytes serve as colour and as normal; the programs read them through two
        // views of one buffer.
        d.normColBytes.insert(d.normColBytes.end(), normCol.begin(), normCol.end());
        d.viewProjIndices.push_back(viewProj);
        d.fogIndices.push_back(fog);
        d.lightIndices.push_back(light);
        d.lightCounts.push_back(lightCount);
        d.lookAtIndices.push_back(lookAt);
        d.worldIndices.push_back(world);
        return d.vertexCount() - 1;
    }

    // Uploads the workload's draw data and sizes its output buffers.
    void uploadWorkload(VE64::Workload& w) {
        w.uploadDrawData(worker.get(), uploader.get(), transformUploader.get());
        // The uploads are recorded while this object is alive, since it brackets the use of the
        // worker's command list.
        VE64::RenderWorkerExecution execution(worker.get());
        recordUploads(worker->commandList.get());
    }

    // Runs the process program over every vertex and reads the three outputs.
    std::vector<ProcessedVertex> process(VE64::Workload& w, float curFrameWeight) {
        uploadWorkload(w);
        const uint32_t n = w.drawData.vertexCount();
        VE64::RSPProcessDescriptorSet set(device.get());
        auto& b = w.drawBuffers;
        RenderDescriptorSet* s = set.get();
        // The order must follow draw buffers 0 to 3, because the loop pairs the two by position.
        const uint32_t formatted[] = {set.srcPos, set.srcVel, set.srcTc, set.srcTcVel};
        for (uint32_t i = 0; i < 4; ++i) s->setBuffer(formatted[i], b[i].destinationBuffer.get(), 0, nullptr, b[i].views[0].get());
        // Draw buffer 4 is bound twice: view 0 reads its bytes as colour, view 1 as a normal.
        s->setBuffer(set.srcCol, b[4].destinationBuffer.get(), 0, nullptr, b[4].views[0].get());
        s->setBuffer(set.srcNorm, b[4].destinationBuffer.get(), 0, nullptr, b[4].views[1].get());
        // Follows draw buffers 5 to 10 in order. Swapping two entries would still bind, but the
        // program would read, for example, fog indices as world indices.
        const uint32_t indices[] = {set.srcViewProjIndices, set.srcWorldIndices, set.srcFogIndices,
                                    set.srcLightIndices,    set.srcLightCounts,  set.srcLookAtIndices};
        for (uint32_t i = 0; i < 6; ++i)
            s->setBuffer(indices[i], b[5 + i].destinationBuffer.get(), 0, nullptr, b[5 + i].views[0].get());
        s->setBuffer(set.rspViewportVector, b[VE64::DrawBufferIndex::rspViewports].destinationBuffer.get());
        s->setBuffer(set.rspFogVector, b[VE64::DrawBufferIndex::rspFogs].destinationBuffer.get());
        s->setBuffer(set.rspLightVector, b[VE64::DrawBufferIndex::rspLights].destinationBuffer.get());
        s->setBuffer(set.rspLookAtVector, b[VE64::DrawBufferIndex::rspLookAts].destinationBuffer.get());
        s->setBuffer(set.viewProjTransforms, b[VE64::DrawBufferIndex::viewProjTransforms].destinationBuffer.get());
        s->setBuffer(set.worldTransforms, b[VE64::DrawBufferIndex::worldTransforms].destinationBuffer.get());
        s->setBuffer(set.dstPos, w.outputBuffers[0].buffer.get());
        s->setBuffer(set.dstTc, w.outputBuffers[1].buffer.get());
        s->setBuffer(set.dstCol, w.outputBuffers[2].buffer.get());
        // The range starts at vertex 0 and covers n vertices. The CPU model takes just the last
        // weight, so a caller must pass the same `curFrameWeight` to both sides.
        const VE64::RSPProcessCB cb{0, n, 0.25f, curFrameWeight};
        // Rounds up to whole groups of 64 vertices: 300 vertices need (300 + 63) / 64 = 5 groups.
        // Plain division would give 4 and leave the last 44 unprocessed.
        run([&](RenderCommandList& list) { dispatch(list, library->rspProcess, &cb, {s}, (n + 63) / 64, 1); });
        const auto pos = readBuffer(w.outputBuffers[0].buffer.get(), 16ull * n);
        const auto tc = readBuffer(w.outputBuffers[1].buffer.get(), 8ull * n);
        const auto col = readBuffer(w.outputBuffers[2].buffer.get(), 16ull * n);
        std::vector<ProcessedVertex> out(n);
        for (uint32_t v = 0; v < n; ++v) {
            // The readback is plain bytes, so the strides here must match the sizes read above: 16
            // bytes for position and colour, 8 for the texture coordinate.
            memcpy(out[v].pos.data(), &pos[16 * v], 16);
            memcpy(out[v].tc, &tc[8 * v], 8);
            memcpy(out[v].col.data(), &col[16 * v], 16);
        }
        return out;
    }

    // Used for inputs and outputs alike, so the flags also allow writes from a shader.
    std::unique_ptr<RenderBuffer> storage(const void* bytes, uint64_t size) {
        return makeDeviceBuffer(bytes, size, RenderBufferFlag::STORAGE | RenderBufferFlag::UNORDERED_ACCESS);
    }
    // Copies raw bytes into the result, so T must be trivially copyable and have the layout the
    // shader writes.
    template <class T>
    std::vector<T> read(RenderBuffer* buffer, size_t count) {
        const auto bytes = readBuffer(buffer, count * sizeof(T));
        std::vector<T> out(count);
        memcpy(out.data(), bytes.data(), bytes.size());
        return out;
    }
};

TEST_F(RspProgramTest, ProcessMatchesTheModelOnRandomVertices) {
    // A fixed seed keeps a failure repeatable with the same build.
    std::mt19937 random(11);
    VE64::Workload w;
    DrawData& d = w.drawData;
    // Projections 1 and 2 (0 is the identity), each with its viewport.
    for (int k = 0; k < 2; ++k) {
        Matrix4 vp = perspective();
        // Shifts the second projection by one unit in x, so that a vertex using the wrong
        // projection gives a different position.
        vp.m[3][0] = static_cast<float>(k);
        d.viewProjTransforms.push_back(vp);
        d.rspViewports.push_back({{160.0f, 120.0f + k, 511.0f}, {160.0f, 120.0f, 511.0f}});
    }
    for (int k = 0; k < 3; ++k) d.worldTransforms.push_back(randomMatrix(random));
    // Fog indices on vertices count from 1, with 0 meaning no fog, so the values 0 to 2 drawn
    // below cover no fog and both of these entries.
    d.rspFogs = {{25.0f, -3000.0f}, {128.0f, 10.0f}};
    // Lights 0-3: two directional, one point, the ambient; light 4: a lone ambient.
    d.rspLights.resize(5);
    d.rspLights[0] = {{0.3f, 0.5f, -0.8f}, {0.6f, 0.2f, 0.1f}, {}, 0, 0, 0};
    d.rspLights[1] = {{-0.9f, 0.1f, 0.2f}, {0.1f, 0.4f, 0.7f}, {}, 0, 0, 0};
    // The point light alone has nonzero values in the last three fields, the attenuation, so it is
    // the light that depends on distance.
    d.rspLights[2] = {{10.0f, -30.0f, -180.0f}, {0.5f, 0.5f, 0.2f}, {}, 3, 40, 7};
    d.rspLights[3] = {{}, {0.1f, 0.1f, 0.15f}, {}, 0, 0, 0};
    d.rspLights[4] = {{}, {0.3f, 0.2f, 0.9f}, {}, 0, 0, 0};
    d.rspLookAts = {{{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}}, {{0.0f, 0.6f, 0.8f}, {0.8f, 0.0f, -0.6f}}};

    std::uniform_real_distribution<float> coord(-60.0f, 60.0f), small(-2.0f, 2.0f), texcoord(-2048.0f, 2048.0f);
    std::uniform_int_distribution<int> byte(0, 255), pick(0, 99);
    // Bit 0 turns texture generation on, bit 1 makes it linear, and the remaining bits select the
    // look-at entry. So 3 is linear with entry 0, and (1 << 2) | 1 = 5 is plain with entry 1.
    const uint16_t lookAts[] = {0, 1, 3, (1 << 2) | 1, (1 << 2) | 3};
    for (uint32_t k = 0; k < 300; ++k) {
        // Picks one of three lighting cases: 0 has no lights, 1 uses light 4 alone (ambient only),
        // and 2 uses lights 0 to 3, with the ambient last in the range.
        const int lighting = pick(random) % 3;
        // C++ does not fix the order in which function arguments are evaluated, so compilers may
        // hand the random values out differently. The comparison still holds, because the GPU and
        // the model read the same stored arrays.
        addVertex(d, {coord(random), coord(random), coord(random)}, {small(random), small(random), small(random)},
                  {texcoord(random), texcoord(random)}, {small(random), small(random)},
                  {uint8_t(byte(random)), uint8_t(byte(random)), uint8_t(byte(random)), uint8_t(byte(random))},
                  uint16_t(1 + pick(random) % 2), uint16_t(1 + pick(random) % 3), uint16_t(pick(random) % 3),
                  uint16_t(lighting == 1 ? 4 : 0), uint8_t(lighting == 0 ? 0 : lighting == 1 ? 1 : 4),
                  lookAts[pick(random) % 5]);
    }
    const auto gpu = process(w, 0.75f);
    for (uint32_t v = 0; v < d.vertexCount(); ++v) {
        // The weight must equal the one given to process(). The comparison is by tolerance, since
        // GPU and CPU arithmetic may round differently.
        const ProcessedVertex cpu = processVertex(d, v, 0.75f);
        const std::string at = "vertex " + std::to_string(v);
        for (int c = 0; c < 4; ++c) expectNear(gpu[v].pos[c], cpu.pos[c], 1e-4f, at + " position " + std::to_string(c));
        for (int c = 0; c < 2; ++c) expectNear(gpu[v].tc[c], cpu.tc[c], 1e-3f, at + " texcoord " + std::to_string(c));
        for (int c = 0; c < 4; ++c) expectNear(gpu[v].col[c], cpu.col[c], 1e-4f, at + " colour " + std::to_string(c));
    }
    // The validation layer reports misuse here, so a wrong binding or a missing barrier can fail
    // the test even when the numbers agree.
    EXPECT_EQ(log.errorCount(), 0u);
}

TEST_F(RspProgramTest, ProcessEdgeCases) {
    VE64::Workload w;
    DrawData& d = w.drawData;
    Matrix4 flat = Matrix4::identity();  // projection 1: its w column is 0
    flat.m[3][3] = 0.0f;
    d.viewProjTransforms.push_back(flat);
    // Scale 1 and translation 0 leave the divided position unchanged, so the screen x of this
    // projection's vertex is simply x / w.
    d.rspViewports.push_back({{1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}});
    // One fog entry, reached by fog index 1. At depth 0.5 it gives 0.5 * 256 + 100 = 228, which is
    // an alpha of 228 / 255, about 0.894.
    d.rspFogs = {{256.0f, 100.0f}};
    // Point lights at distance sqrt(200) straight ahead of the normal: full
    // intensity; kc 8 gives 1 / den = 1, kc 1 gives 1.777... which wraps to 0.777...
    d.rspLights = {{{0.0f, 0.0f, 10.0f}, {0.25f, 0.5f, 0.0f}, {}, 8, 0, 0}, {{}, {0.0f, 0.0f, 0.0f}, {}, 0, 0, 0},
                   {{0.0f, 0.0f, 10.0f}, {0.25f, 0.5f, 0.0f}, {}, 1, 0, 0}, {{}, {0.0f, 0.0f, 0.0f}, {}, 0, 0, 0},
                   {{}, {0.3f, 1.5f, 0.2f}, {}, 0, 0, 0}};
    d.rspLookAts = {{{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}}};
    // As a normal these bytes point along +z, towards the point lights; the last byte is the
    // alpha, 200 / 255 or about 0.784.
    const std::array<uint8_t, 4> up{0, 0, 127, 200};
    // Uses projection 1, so the row vector (3, 4, 5, 1) gets a w of exactly 0.
    const uint32_t wZero = addVertex(d, {3, 4, 5}, {}, {}, {}, up, 1, 0, 0, 0, 0, 0);
    const uint32_t ownAlpha = addVertex(d, {0, 0, 0.5f}, {}, {}, {}, up, 0, 0, 0, 0, 0, 0);
    // Differs from the vertex before it in the fog index alone, so a changed alpha can come from
    // nothing but the fog.
    const uint32_t fogged = addVertex(d, {0, 0, 0.5f}, {}, {}, {}, up, 0, 0, 1, 0, 0, 0);
    // Starts at light 4 with a count of 1: the single light is the ambient, whose green of 1.5 is
    // above the range and tests the clamp.
    const uint32_t ambientOnly = addVertex(d, {}, {}, {}, {}, up, 0, 0, 0, 4, 1, 0);
    // A count of 2 covers the point light and the black ambient that ends its range, so the result
    // is the point light's contribution alone.
    const uint32_t attenuationOne = addVertex(d, {}, {}, {}, {}, up, 0, 0, 0, 0, 2, 0);
    // Starts at light 2, the same point light with the smaller kc, to isolate the effect of the
    // attenuation.
    const uint32_t attenuationWraps = addVertex(d, {}, {}, {}, {}, up, 0, 0, 0, 2, 2, 0);
    // Texture generation with n . dx = 1, 0, -1 (and n . dy = 0), with and without linear.
    uint32_t generated[2][3];
    for (int linear = 0; linear < 2; ++linear) {
        const int8_t xs[3] = {127, 0, -127};
        for (int k = 0; k < 3; ++k) {
            // The middle case points along z: it is perpendicular to both look-at axes, yet still
            // has a length to normalise.
            const std::array<uint8_t, 4> normal{uint8_t(xs[k]), 0, uint8_t(k == 1 ? 127 : 0), 255};
            generated[linear][k] =
                addVertex(d, {}, {}, {65536.0f, 65536.0f}, {}, normal, 0, 0, 0, 0, 0, uint16_t(linear ? 3 : 1));
        }
    }
    const auto gpu = process(w, 1.0f);

    // A w of 0 is replaced by this small number before the division, so the position stays finite.
    // The exact comparison pins the replacement value itself.
    EXPECT_EQ(gpu[wZero].pos[3], 0.000001f);
    EXPECT_EQ(gpu[wZero].pos[0], 3.0f / 0.000001f);
    EXPECT_FLOAT_EQ(gpu[ownAlpha].col[3], 200.0f / 255.0f);
    EXPECT_NEAR(gpu[fogged].col[3], (0.5f * 256.0f + 100.0f) / 255.0f, 1e-6);
    EXPECT_NEAR(gpu[ambientOnly].col[0], 0.3f, 1e-6);
    // The ambient green of 1.5 has to come out clamped to 1.
    EXPECT_EQ(gpu[ambientOnly].col[1], 1.0f);
    EXPECT_NEAR(gpu[attenuationOne].col[0], 0.25f, 1e-6);
    EXPECT_NEAR(gpu[attenuationOne].col[1], 0.5f, 1e-6);
    // The denominator 0.5625 gives 1.7778. The part beyond the wrap is kept, about 0.7778, and
    // scales the red of 0.25 to about 0.1944; a clamp to 1 would have given 0.25.
    EXPECT_NEAR(gpu[attenuationWraps].col[0], 0.25f * (1.0f / 0.5625f - 1.0000009536743164f), 1e-5);
    for (int linear = 0; linear < 2; ++linear) {
        // The dot product from -1 to 1 maps to 0 to 1024, with 0 in the middle at 512. At these
        // three points the linear mode gives the same values as the plain one, so a single
        // expectation serves both.
        EXPECT_NEAR(gpu[generated[linear][0]].tc[0], 1024.0f, 0.05f) << linear;
        EXPECT_NEAR(gpu[generated[linear][1]].tc[0], 512.0f, 0.05f) << linear;
        EXPECT_NEAR(gpu[generated[linear][2]].tc[0], 0.0f, 0.05f) << linear;
        // The normal is perpendicular to the second look-at axis, so its dot product of 0 lands in
        // the middle.
        EXPECT_NEAR(gpu[generated[linear][0]].tc[1], 512.0f, 0.05f) << linear;
    }
    // Compares the colours of all the vertices with the model; positions and texture coordinates
    // are covered by the direct checks above.
    for (uint32_t v = 0; v < d.vertexCount(); ++v) {
        const ProcessedVertex cpu = processVertex(d, v, 1.0f);
        for (int c = 0; c < 4; ++c) expectNear(gpu[v].col[c], cpu.col[c], 1e-5f, "vertex " + std::to_string(v));
    }
    EXPECT_EQ(log.errorCount(), 0u);
}

TEST_F(RspProgramTest, ModifyEditsDepthOrQuarterPixelPositions) {
    std::vector<Vec4> positions(8);
    // Every vertex gets its own x and y, so an edit applied to the wrong vertex shows up.
    for (uint32_t v = 0; v < 8; ++v) positions[v] = {float(v), float(v) + 0.5f, 0.25f, 1.0f};
    // The edits are pairs of a target and a value. The target is twice the vertex index, plus 1
    // for depth: 7 is the depth of vertex 3, with 0x8000 / 65536 = 0.5. An even target holds x in
    // the high half and y in the low half, as signed quarter pixels: -4 / 4 = -1 and 8 / 4 = 2.
    const std::vector<uint32_t> edits = {7, 0x8000,                                    // vertex 3: z = 0.5
                                         6, (uint32_t(uint16_t(-4)) << 16) | 8u,       // vertex 3: x = -1, y = 2
                                         10, 0x7FFF8000u,                              // vertex 5: 8191.75, -8192
                                         1, 0xFFFFFFFFu};                              // vertex 0: z = 65535.99...
    auto screen = storage(positions.data(), positions.size() * 16);
    // The edits are read through a typed view, so this buffer needs the formatted flag, unlike the
    // positions, which the program changes in place.
    auto source = makeDeviceBuffer(edits.data(), edits.size() * 4, RenderBufferFlag::FORMATTED);
    auto view = source->createBufferFormattedView(RenderFormat::R32_UINT);
    VE64::RSPModifyDescriptorSet set(device.get());
    set.get()->setBuffer(set.srcModifyPos, source.get(), 0, nullptr, view.get());
    set.get()->setBuffer(set.screenPos, screen.get());
    // Counts pairs, not words: eight words make four edits.
    const VE64::RSPModifyCB cb{uint32_t(edits.size() / 2)};
    run([&](RenderCommandList& list) { dispatch(list, library->rspModify, &cb, {set.get()}, 1, 1); });
    const auto gpu = read<Vec4>(screen.get(), positions.size());
    std::vector<Vec4> expected = positions;
    modifyPositions(expected, edits);
    // An exact comparison, and over the whole array, so vertices that no edit names must come back
    // unchanged.
    EXPECT_EQ(gpu, expected);
    // Vertex 3 receives two edits, and the result shows that each keeps what the other set: x and
    // y from one, z from the other, and w from the upload.
    EXPECT_EQ(gpu[3], (Vec4{-1.0f, 2.0f, 0.5f, 1.0f}));
    EXPECT_EQ(log.errorCount(), 0u);
}

TEST_F(RspProgramTest, WorldMatchesTheModelAndAZeroNormalStaysFinite) {
    std::mt19937 random(5);
    VE64::Workload w;
    DrawData& d = w.drawData;
    // The three sets are drawn independently, so `invT` is not the real inverse of `worlds`.
    // Reading the wrong set for positions, normals or velocities therefore changes the result.
    // Entry 0 is the identity in each.
    std::vector<Matrix4> worlds = {Matrix4::identity()}, invT = {Matrix4::identity()}, prev = {Matrix4::identity()};
    for (int k = 0; k < 3; ++k) {
        worlds.push_back(randomMatrix(random));
        invT.push_back(randomMatrix(random));
        prev.push_back(randomMatrix(random));
    }
    std::uniform_real_distribution<float> coord(-60.0f, 60.0f), small(-2.0f, 2.0f);
    std::uniform_int_distribution<int> byte(0, 255), pick(0, 3);
    for (uint32_t k = 0; k < 150; ++k) {
        // Every tenth vertex gets a normal of zero length, which cannot be normalised by dividing
        // by its length.
        const bool zero = k % 10 == 0;
        addVertex(d, {coord(random), coord(random), coord(random)}, {small(random), small(random), small(random)}, {},
                  {}, {zero ? uint8_t(0) : uint8_t(byte(random)), zero ? uint8_t(0) : uint8_t(byte(random)),
                       zero ? uint8_t(0) : uint8_t(byte(random)), 255},
                  0, uint16_t(pick(random)), 0, 0, 0, 0);
    }
    uploadWorkload(w);
    const uint32_t n = d.vertexCount();
    // The matrices come from buffers made here rather than from the workload's draw data, so the
    // world indices 0 to 3 address these lists.
    auto mats = [&](const std::vector<Matrix4>& m) { return storage(m.data(), m.size() * sizeof(Matrix4)); };
    auto worldBuffer = mats(worlds), invTBuffer = mats(invT), prevBuffer = mats(prev);
    auto& b = w.drawBuffers;
    VE64::RSPWorldDescriptorSet set(device.get());
    RenderDescriptorSet* s = set.get();
    s->setBuffer(set.srcPos, b[0].destinationBuffer.get(), 0, nullptr, b[0].views[0].get());
    s->setBuffer(set.srcVel, b[1].destinationBuffer.get(), 0, nullptr, b[1].views[0].get());
    // View 1 of draw buffer 4 reads the four bytes as a normal, not as a colour.
    s->setBuffer(set.srcNorm, b[4].destinationBuffer.get(), 0, nullptr, b[4].views[1].get());
    s->setBuffer(set.srcIndices, b[6].destinationBuffer.get(), 0, nullptr, b[6].views[0].get());
    s->setBuffer(set.worldMats, worldBuffer.get());
    s->setBuffer(set.invTWorldMats, invTBuffer.get());
    s->setBuffer(set.prevWorldMats, prevBuffer.get());
    s->setBuffer(set.dstPos, w.outputBuffers[3].buffer.get());
    s->setBuffer(set.dstNorm, w.outputBuffers[4].buffer.get());
    s->setBuffer(set.dstVel, w.outputBuffers[5].buffer.get());
    // Vertex 0 onwards, n vertices, then the previous and current frame weights; the model below
    // must be given the same two weights.
    const VE64::RSPWorldCB cb{0, n, 0.25f, 0.75f};
    run([&](RenderCommandList& list) { dispatch(list, library->rspWorld, &cb, {s}, (n + 63) / 64, 1); });
    const auto pos = read<Vec4>(w.outputBuffers[3].buffer.get(), n);
    const auto norm = read<Vec4>(w.outputBuffers[4].buffer.get(), n);
    const auto vel = read<Vec4>(w.outputBuffers[5].buffer.get(), n);
    for (uint32_t v = 0; v < n; ++v) {
        const WorldVertex cpu = worldVertex(d, worlds, invT, prev, v, 0.25f, 0.75f);
        for (int c = 0; c < 4; ++c) {
            expectNear(pos[v][c], cpu.pos[c], 1e-5f, "position " + std::to_string(v));
            expectNear(norm[v][c], cpu.norm[c], 1e-5f, "normal " + std::to_string(v));
            expectNear(vel[v][c], cpu.vel[c], 1e-4f, "velocity " + std::to_string(v));
        }
        // A plain normalisation would divide 0 by 0 and store NaN. The normal has to stay zero
        // instead, with a w of 1.
        if (v % 10 == 0) {
            EXPECT_EQ(norm[v], (Vec4{0.0f, 0.0f, 0.0f, 1.0f})) << v;
        }
    }
    EXPECT_EQ(log.errorCount(), 0u);
}

// The world interpolator uploads the interpolated, previous and inverse
// transposed world transforms (3 x 64 bytes each) into draw buffers 23, 25 and
// 26, and the world-transform pass runs rspWorld over the workload's vertices
// from output buffer 3's counter on; a second pass in the frame starts where
// the first ended, and nothing moves for no new vertices.
TEST_F(RspProgramTest, TheWorldPassTransformsWhatTheWorldInterpolatorUploaded) {
    std::mt19937 random(9);
    auto queue = std::make_unique<VE64::WorkloadQueue>();
    VE64::Workload& w = queue->slot(0);
    DrawData& d = w.drawData;
    // These two join the identity already at index 0, which makes three transforms and explains
    // the world indices 0 to 2 picked below.
    for (int k = 0; k < 2; ++k) {
        d.worldTransforms.push_back(randomMatrix(random));
        d.worldTransformGroups.push_back(0);
        d.worldTransformVertexStarts.push_back(d.vertexCount());
    }
    std::uniform_real_distribution<float> coord(-60.0f, 60.0f);
    std::uniform_int_distribution<int> byte(0, 255), pick(0, 2);
    for (uint32_t k = 0; k < 100; ++k) {
        addVertex(d, {coord(random), coord(random), coord(random)}, {1.0f, -2.0f, 0.5f}, {}, {},
                  {uint8_t(byte(random)), uint8_t(byte(random)), uint8_t(byte(random)), 255}, 0,
                  uint16_t(pick(random)), 0, 0, 0, 0);
    }
    uploadWorkload(w);
    const uint32_t n = d.vertexCount();
    // The three lists are refilled from empty, so that entry k of each belongs to entry k of
    // `worldTransforms`.
    d.interpWorldTransforms.clear();
    d.prevWorldTransforms.clear();
    d.invTWorldTransforms.clear();
    for (const Matrix4& m : d.worldTransforms) {
        d.interpWorldTransforms.push_back(m);
        // A previous transform unrelated to the current one makes the velocity output depend on
        // reading the right buffer.
        d.prevWorldTransforms.push_back(randomMatrix(random));
        d.invTWorldTransforms.push_back(VE64::inverseTranspose(m));
    }

    VE64::FrameMatch current, previous;
    current.workloadIndices = {0};
    current.workloadMatches.resize(4);
    // Marks workload 0 as matched, so the interpolated transforms are uploaded rather than the
    // workload's own.
    current.workloadMatches[0].matched = true;
    VE64::InterpolationContext context;
    context.worker = worker.get();
    context.queue = queue.get();
    context.current = &current;
    context.curFrameWeight = 0.75f;
    context.prevFrameWeight = 0.25f;

    VE64::WorkloadInterpolator tiles(VE64::WorkloadInterpolator::Kind::tiles);
    tiles.createUploader(device.get());
    // Runs while `context.previous` is still null. The upload has to report that there is nothing
    // to record and copy no bytes.
    EXPECT_FALSE(tiles.upload(context)) << "no previous record: no tiles";
    EXPECT_EQ(tiles.uploader()->copiedBytes(), 0u);

    context.previous = &previous;
    VE64::WorkloadInterpolator world(VE64::WorkloadInterpolator::Kind::world);
    world.createUploader(device.get());
    ASSERT_TRUE(world.upload(context));
    // The copy has to be finished before its byte count is read and its commands are recorded.
    world.uploader()->wait();
    // Three arrays of three matrices with 64 bytes each, 576 bytes in all.
    EXPECT_EQ(world.uploader()->copiedBytes(), 3u * 3u * 64u);

    VE64::WorldTransformPass pass(device.get());
    w.clearWorldOutputCounters();
    // Works out the vertex range and advances the output counters before anything is dispatched,
    // which is why `produced` is already 16 * 100 = 1600 below. Calling it a second time without
    // new vertices yields an empty range.
    pass.prepare(w, context.prevFrameWeight, context.curFrameWeight);
    EXPECT_EQ(pass.vertexStart, 0u);
    EXPECT_EQ(pass.vertexCount, n);
    EXPECT_EQ(w.outputBuffers[5].produced, 16u * n);
    {
        VE64::RenderWorkerExecution execution(worker.get());
        rhi::RenderCommandList* list = worker->commandList.get();
        // The barriers and copies must precede the dispatch in the same command list, because the
        // program reads the transforms that these copies write.
        world.uploader()->recordBarriersBefore(list);
        world.uploader()->recordCopies(list);
        world.uploader()->recordBarriersAfter(list);
        pass.dispatch(worker.get(), library.get(), w);
    }
    const auto pos = read<Vec4>(w.outputBuffers[3].buffer.get(), n);
    const auto norm = read<Vec4>(w.outputBuffers[4].buffer.get(), n);
    const auto vel = read<Vec4>(w.outputBuffers[5].buffer.get(), n);
    for (uint32_t v = 0; v < n; ++v) {
        const WorldVertex cpu =
            worldVertex(d, d.interpWorldTransforms, d.invTWorldTransforms, d.prevWorldTransforms, v, 0.25f, 0.75f);
        for (int c = 0; c < 4; ++c) {
            expectNear(pos[v][c], cpu.pos[c], 1e-5f, "position " + std::to_string(v));
            expectNear(norm[v][c], cpu.norm[c], 1e-5f, "normal " + std::to_string(v));
            expectNear(vel[v][c], cpu.vel[c], 1e-4f, "velocity " + std::to_string(v));
        }
    }

    // The same frame again: nothing new, nothing recorded, the counters stay.
    pass.prepare(w, 0.0f, 1.0f);
    // The counter stands at 1600 bytes of 16 per vertex, so the next range starts at vertex 100
    // and has nothing left to cover.
    EXPECT_EQ(pass.vertexStart, n);
    EXPECT_EQ(pass.vertexCount, 0u);
    EXPECT_EQ(w.outputBuffers[3].produced, 16u * n);
    EXPECT_EQ(log.errorCount(), 0u);
}

// Each interpolator's uploader copies its arrays into the workload's draw
// buffers byte for byte: after three game frames of a scrolling tile, a turning
// look-at vector and a moving transform, the tiles (draw buffer 17), look-at
// vectors (22), the interpolated, previous and inverse transposed world
// transforms (23, 25, 26) and the view-projections (24) read back from the GPU
// as the interpolations left them on the CPU; an unmatched workload's own world
// transforms arrive in 23 and 25.
TEST_F(RspProgramTest, TheInterpolatorsUploadTheirArraysByteForByte) {
    auto queue = std::make_unique<VE64::WorkloadQueue>();
    Matrix4 perspective;
    perspective.m[0][0] = 1, perspective.m[1][1] = 1, perspective.m[2][2] = -1, perspective.m[2][3] = -1,
    perspective.m[3][2] = -2;
    bool tilesChanged = false, lookAtsChanged = false;
    // Three frames give the matching a history: each one fills its own queue slot and is matched
    // before the next is built.
    for (uint32_t frame = 0; frame < 3; ++frame) {
        cvtest::SyntheticWorkload w(queue->slot(frame));
        const float f = float(frame);
        w.data().rspLookAts.push_back({});
        // The look-at vector changes from frame to frame: x goes 0, 2, 4 and y goes 1, 0, -1.
        // Without a change the look-at case would have nothing to interpolate.
        w.data().rspLookAts.back().x[0] = 2.0f * f;
        w.data().rspLookAts.back().y[1] = 1.0f - f;
        w.world(cvtest::translation(3.0f * f, 1.0f, -5.0f), 0, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        w.projection(cvtest::translation(0, 0, -f), perspective);
        w.drawCall(1, 1, 0x1, 1, 0x60000);
        w.tile(4.0f * f, 2.0f * f);
        cvtest::buildAndMatch(*queue, frame, tilesChanged, lookAtsChanged);
    }
    // Checked after the last frame, since the tile and look-at cases below need data that changed.
    ASSERT_TRUE(tilesChanged);
    ASSERT_TRUE(lookAtsChanged);
    VE64::InterpolationContext context;
    context.worker = worker.get();
    context.queue = queue.get();
    context.current = &queue->frameMatches[queue->currentMatch];
    context.previous = &queue->frameMatches[queue->previousMatch];
    // A weight between 0 and 1 makes the interpolated values differ from the current frame's own,
    // which the checks further down require.
    context.curFrameWeight = 0.5f;
    context.prevFrameWeight = 0.25f;
    // These fill the CPU arrays that the uploaders merely copy, so they must run before the
    // expected bytes are taken.
    VE64::interpolateViewProjections(context);
    VE64::interpolateWorldTransforms(context);
    VE64::interpolateTiles(context);
    VE64::interpolateLookAts(context);

    // Slot 2 holds the last frame built. Its match record has the same index, which is the one the
    // cases below switch.
    VE64::Workload& w = queue->slot(2);
    const VE64::DrawData& d = w.drawData;
    // If interpolated and original values were equal, copying the wrong array would go unnoticed.
    ASSERT_NE(d.interpRdpTiles[0].uls, d.rdpTiles[0].uls) << "the tile is drawn between its frames";
    ASSERT_NE(d.interpWorldTransforms[1], d.worldTransforms[1]);
    using Kind = VE64::WorkloadInterpolator::Kind;
    // Takes the raw bytes of the first `count` elements, so the comparison is exact and includes
    // any padding inside them.
    const auto bytes = [](const auto& array, size_t count) {
        const auto* p = reinterpret_cast<const uint8_t*>(array.data());
        return std::vector<uint8_t>(p, p + count * sizeof(array[0]));
    };
    // Pairs each kind of interpolator with the draw buffers it must fill. The last case is
    // unmatched and expects the workload's own transforms as both the current and the previous
    // ones, which means no movement between frames.
    const struct {
        const char* name;
        Kind kind;
        bool matched;
        std::vector<std::pair<uint32_t, std::vector<uint8_t>>> expected;  // draw buffer, its bytes
    } cases[] = {
        {"tiles", Kind::tiles, true, {{VE64::DrawBufferIndex::rdpTiles, bytes(d.interpRdpTiles, d.rdpTiles.size())}}},
        {"look-ats", Kind::lookAts, true,
         {{VE64::DrawBufferIndex::rspLookAts, bytes(d.interpRspLookAts, d.rspLookAts.size())}}},
        {"world", Kind::world, true,
         {{VE64::DrawBufferIndex::worldTransforms, bytes(d.interpWorldTransforms, 2)},
          {VE64::DrawBufferIndex::prevWorldTransforms, bytes(d.prevWorldTransforms, 2)},
          {VE64::DrawBufferIndex::invTWorldTransforms, bytes(d.invTWorldTransforms, 2)}}},
        {"view-projections", Kind::viewProj, true,
         {{VE64::DrawBufferIndex::viewProjTransforms, bytes(d.interpViewProjTransforms, 2)}}},
        {"unmatched world", Kind::world, false,
         {{VE64::DrawBufferIndex::worldTransforms, bytes(d.worldTransforms, 2)},
          {VE64::DrawBufferIndex::prevWorldTransforms, bytes(d.worldTransforms, 2)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for every case, because the cases share one match record and the unmatched one would
        // otherwise affect those after it.
        queue->frameMatches[queue->currentMatch].workloadMatches[2].matched = c.matched;
        // A fresh interpolator per case makes `copiedBytes` count that case alone.
        VE64::WorkloadInterpolator interpolator(c.kind);
        interpolator.createUploader(device.get());
        ASSERT_TRUE(interpolator.upload(context));
        interpolator.uploader()->wait();
        {
            VE64::RenderWorkerExecution execution(worker.get());
            rhi::RenderCommandList* list = worker->commandList.get();
            interpolator.uploader()->recordBarriersBefore(list);
            interpolator.uploader()->recordCopies(list);
            interpolator.uploader()->recordBarriersAfter(list);
        }
        uint64_t total = 0;
        for (const auto& [index, expected] : c.expected) {
            total += expected.size();
            ASSERT_NE(w.drawBuffers[index].destinationBuffer, nullptr) << index;
            EXPECT_EQ(readBuffer(w.drawBuffers[index].destinationBuffer.get(), expected.size()), expected) << index;
        }
        // A lower bound, because a case need not list everything that is copied: the unmatched
        // world case names two buffers.
        EXPECT_GE(interpolator.uploader()->copiedBytes(), total);
    }
    EXPECT_EQ(log.errorCount(), 0u);
}

TEST_F(RspProgramTest, SmoothNormalsSumMatchingCornersOfTheRange) {
    // A fan of four triangles around a shared centre (two copies of the centre
    // a little apart, one in another colour), and a triangle outside the range.
    const std::vector<Vec4> worldPos = {{0, 0, 0, 1},  {0.5f, 0, 0, 1}, {0, 0, 0, 1},  {10, 0, 0, 1},
                                        {0, 10, 0, 1}, {-10, 0, 2, 1},  {0, -10, 5, 1}, {3, 3, 3, 1},
                                        {4, 3, 3, 1},  {3, 4, 3, 1}};
    // Vertices 0 and 2 lie at the same position but differ in colour, so they test whether the
    // colour separates the corners.
    const std::vector<uint32_t> colors = {1, 1, 2, 1, 1, 1, 1, 1, 1, 1};
    // The first triangle, 7, 8, 9, lies before the range. The other four meet at the centre
    // through its copies: vertex 0 in two of them, 1 and 2 in one each.
    const std::vector<uint32_t> faces = {7, 8, 9,  0, 3, 4,  1, 4, 5,  2, 5, 6,  0, 6, 3};
    // Both count indices, not triangles: 3 to 14 are the twelve corners of the fan.
    const uint32_t start = 3, count = 12;
    // A value no smoothed normal would have, so an entry that was not written can be recognised.
    const std::vector<Vec4> sentinel(worldPos.size(), Vec4{9, 9, 9, 9});
    auto posBuffer = storage(worldPos.data(), worldPos.size() * 16);
    auto colBuffer = storage(colors.data(), colors.size() * 4);
    auto faceBuffer = storage(faces.data(), faces.size() * 4);
    auto out = storage(sentinel.data(), sentinel.size() * 16);
    VE64::RSPSmoothNormalDescriptorSet set(device.get());
    set.get()->setBuffer(set.srcWorldPos, posBuffer.get());
    set.get()->setBuffer(set.srcCol, colBuffer.get());
    set.get()->setBuffer(set.srcFaceIndices, faceBuffer.get());
    set.get()->setBuffer(set.dstWorldNorm, out.get());
    const VE64::RSPSmoothNormalCB cb{start, count};
    run([&](RenderCommandList& list) { dispatch(list, library->rspSmoothNormal, &cb, {set.get()}, 1, 1); });
    const auto gpu = read<Vec4>(out.get(), worldPos.size());
    // The model starts from the same sentinel, so the loop also checks that vertices 8 and 9 are
    // untouched.
    const auto cpu = smoothNormals(worldPos, colors, faces, start, count, sentinel);
    for (size_t v = 0; v < gpu.size(); ++v)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(gpu[v][c], cpu[v][c], 1e-5) << v << "," << c;
    EXPECT_EQ(gpu[7], (Vec4{9, 9, 9, 9})) << "outside the range";
    EXPECT_NE(gpu[0], gpu[2]) << "the other colour is not smoothed with the centre";
    EXPECT_EQ(log.errorCount(), 0u);
}

TEST_F(RspProgramTest, VertexTestKeepsOrCollapsesTheGroupAndClampsToTheImage) {
    constexpr uint32_t kW = 8, kH = 4;
    std::vector<float> depth(kW * kH, 0.25f);
    // Row 1, column 2. Together with the two corners it is the only texel that differs from 0.25,
    // so reading a neighbour changes the outcome of a case.
    depth[1 * kW + 2] = 0.5f;
    depth[0] = 0.9f;              // top-left corner
    depth[kH * kW - 1] = 0.1f;    // bottom-right corner
    auto background = makeTexture(kW, kH, RenderFormat::R32_FLOAT, RenderTextureFlag::NONE);
    upload(background.get(), depth.data(), kW, kH, RenderFormat::R32_FLOAT);
    const std::vector<uint32_t> faces = {10, 11, 12, 13, 14, 15};

    struct Case {
        Vec4 screen;
        // The group collapses when the tested depth is equal to or greater than the stored one:
        // 0.5 against 0.5 does, 0.4999 does not, and 0.5 against the corner's 0.9 does not.
        bool collapses;
        const char* what;
    };
    // The resolution scale is 2: screen (1.4, 0.6) reads texel (2, 1).
    const Case cases[] = {
        {{1.4f, 0.6f, 0.5f, 1}, true, "equal depth collapses"},
        {{1.4f, 0.6f, 0.4999f, 1}, false, "the drawn depth slightly above keeps the group"},
        {{-30.0f, -2.0f, 0.5f, 1}, false, "off the top-left edge reads the corner (0.9)"},
        {{500.0f, 900.0f, 0.5f, 1}, true, "off the bottom-right edge reads the corner (0.1)"},
    };
    for (const Case& c : cases) {
        // Only vertex 3 holds the case. The others are zero, so testing the wrong vertex would
        // compare depth 0 and keep the group.
        std::vector<Vec4> screen(4, Vec4{});
        screen[3] = c.screen;
        auto screenBuffer = storage(screen.data(), screen.size() * 16);
        auto faceBuffer = storage(faces.data(), faces.size() * 4);
        // Eight entries for six results: the first and the last must still be 77 afterwards, which
        // catches a write outside the range.
        const std::vector<uint32_t> stale(8, 77);
        auto out = storage(stale.data(), stale.size() * 4);
        VE64::RSPVertexTestZDescriptorSet set(device.get());
        VE64::FramebufferDescriptorSet framebuffer(device.get());
        set.get()->setBuffer(set.screenPos, screenBuffer.get());
        set.get()->setBuffer(set.srcFaceIndices, faceBuffer.get());
        set.get()->setBuffer(set.dstFaceIndices, out.get());
        const std::vector<uint8_t> zeros(256, 0);
        auto params = makeDeviceBuffer(zeros.data(), zeros.size(), RenderBufferFlag::CONSTANT);
        framebuffer.get()->setBuffer(framebuffer.FbParams, params.get());
        // One image fills both slots; the expected results follow from its values taken as depth.
        framebuffer.get()->setTexture(framebuffer.gBackgroundColor, background.get(), RenderTextureLayout::SHADER_READ);
        framebuffer.get()->setTexture(framebuffer.gBackgroundDepth, background.get(), RenderTextureLayout::SHADER_READ);
        // Scale 2 in both directions, tested vertex 3, source indices from 0, destination indices
        // from 1, six indices.
        const VE64::RSPVertexTestZCB cb{{2.0f, 2.0f}, 3, 0, 1, 6};
        run([&](RenderCommandList& list) {
            // The image has to be in the layout the descriptors name before the compute program
            // samples it.
            RenderTextureBarrier read{background.get(), RenderTextureLayout::SHADER_READ};
            list.barriers(RenderBarrierStage::COMPUTE, nullptr, 0, &read, 1);
            dispatch(list, library->rspVertexTestZ, &cb, {set.get(), framebuffer.get()}, 1, 1);
        });
        const auto result = read<uint32_t>(out.get(), stale.size());
        // Collapsing writes the tested vertex into every corner. Such triangles have no area and
        // draw nothing, so the index count of the draw can stay the same.
        const std::vector<uint32_t> expected = c.collapses ? std::vector<uint32_t>{77, 3, 3, 3, 3, 3, 3, 77}
                                                           : std::vector<uint32_t>{77, 10, 11, 12, 13, 14, 15, 77};
        EXPECT_EQ(result, expected) << c.what;
    }
    EXPECT_EQ(log.errorCount(), 0u);
}

TEST_F(RspProgramTest, VertexTestOnAMultisampledDepthReadsItsFirstSample) {
    constexpr uint32_t kW = 8, kH = 4;
    auto background = makeTexture(kW, kH, RenderFormat::R32_FLOAT, RenderTextureFlag::RENDER_TARGET, 4);
    auto target = framebufferOf(background.get(), nullptr);
    run([&](RenderCommandList& list) {
        // Clearing through a framebuffer needs the colour target layout. This fills a multisampled
        // image without a pixel upload, and every sample gets 0.5.
        transition(list, background.get(), RenderTextureLayout::COLOR_WRITE);
        list.setFramebuffer(target.get());
        list.clearColor(0, RenderColor{0.5f, 0.0f, 0.0f, 0.0f}, nullptr, 0);
    });
    const std::vector<uint32_t> faces = {10, 11, 12};
    const std::vector<uint8_t> zeros(256, 0);
    auto params = makeDeviceBuffer(zeros.data(), zeros.size(), RenderBufferFlag::CONSTANT);
    struct Case {
        Vec4 screen;
        bool collapses;
    };
    // The scale is 1 here, so (3, 1) is read directly and (-9, 99) is clamped to the image.
    // Against the cleared 0.5, depths 0.5 and 0.6 collapse the group and 0.49 keeps it.
    for (const Case& c : {Case{{3, 1, 0.5f, 1}, true}, Case{{3, 1, 0.49f, 1}, false}, Case{{-9, 99, 0.6f, 1}, true}}) {
        const std::vector<Vec4> screen = {c.screen};
        auto screenBuffer = storage(screen.data(), 16);
        auto faceBuffer = storage(faces.data(), faces.size() * 4);
        auto out = storage(faces.data(), faces.size() * 4);
        VE64::RSPVertexTestZDescriptorSet set(device.get());
        VE64::FramebufferDescriptorSet framebuffer(device.get());
        set.get()->setBuffer(set.screenPos, screenBuffer.get());
        set.get()->setBuffer(set.srcFaceIndices, faceBuffer.get());
        set.get()->setBuffer(set.dstFaceIndices, out.get());
        framebuffer.get()->setBuffer(framebuffer.FbParams, params.get());
        framebuffer.get()->setTexture(framebuffer.gBackgroundDepth, background.get(), RenderTextureLayout::SHADER_READ);
        // Tests vertex 0, with source and destination both starting at index 0 and three indices
        // to write.
        const VE64::RSPVertexTestZCB cb{{1.0f, 1.0f}, 0, 0, 0, 3};
        run([&](RenderCommandList& list) {
            // The first pass takes the image from the colour target layout of the clear; the later
            // ones find it already readable.
            transition(list, background.get(), RenderTextureLayout::SHADER_READ, RenderBarrierStage::COMPUTE);
            dispatch(list, library->rspVertexTestZMultisampled, &cb, {set.get(), framebuffer.get()}, 1, 1);
        });
        const auto result = read<uint32_t>(out.get(), 3);
        // The tested vertex is 0, so a collapsed group is three zeros.
        EXPECT_EQ(result, c.collapses ? (std::vector<uint32_t>{0, 0, 0}) : faces) << c.screen[2];
    }
    EXPECT_EQ(log.errorCount(), 0u);
}

}  // namespace
}  // namespace shadertest
