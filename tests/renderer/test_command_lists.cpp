// The processor's two walks with the shared and RDP command handlers: raw RDP
// lists (a command split over two submissions, edge-walker triangles), microcode
// loads inside a list, half words, the segmented image commands, and commands
// that have no handler yet being counted.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "renderer/display_lists/state/rdp.h"
#include "renderer/display_lists/state/rsp.h"
#include "support/renderer_fixture.h"
#include "tests/renderer/support/rdp_commands.h"

namespace {

std::vector<VE64::DrawCall> commandDrawCallsOf(const VE64::Workload& w) {
    std::vector<VE64::DrawCall> calls;
    for (const auto& pair : w.pairs)
        for (const auto& projection : pair.projections)
            calls.insert(calls.end(), projection.drawCalls.begin(), projection.drawCalls.end());
    return calls;
}

TEST(RDPList, TextureRectangleSplitOverTwoSubmissionsRunsOnceWhenComplete) {
    cvtest::RendererFixture f;
    const uint32_t at = 0x2000;
    // Raw texture rectangle (4, 4)-(20, 12) on tile 1, then full sync.
    f.command(at, 0x24000000u | (80u << 12) | 48u, (1u << 24) | (16u << 12) | 16u);
    f.command(at + 8, 0x00200040u, 0x04000400u);
    f.command(at + 16, 0x29000000u, 0);
    f.processor().processRDPList(at, at, at + 5);
    EXPECT_EQ(f.state().rdp()->pendingCommandBytes, 5u);
    EXPECT_EQ(f.state().rdp()->pendingCommandRemaining, 11u);
    EXPECT_TRUE(f.state().workload().drawData.triPosFloats.empty());
    f.processor().processRDPList(at + 5, at + 5, at + 24);
    ASSERT_EQ(f.state().workloadQueue().handedOn(), 1u);
    const VE64::Workload& done = f.state().workloadQueue().slot(0);
    const auto calls = commandDrawCallsOf(done);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].rect, VE64::FixedRect(16, 16, 80, 48));
    EXPECT_EQ(calls[0].textureTile, 1);
    EXPECT_EQ(done.drawData.triTcFloats.at(0), 1.0f);  // s = 0x20 / 32
    EXPECT_EQ(done.drawData.triTcFloats.at(1), 2.0f);
    EXPECT_EQ(f.miIntr() & VE64::State::kMiIntrDp, VE64::State::kMiIntrDp);
    EXPECT_EQ(f.state().rdp()->pendingCommandRemaining, 0u);
}

// With the extended set on, a raw RDP list runs the extended commands under
// their opcode and every other command as the RDP's own.
TEST(RDPList, ExtendedCommandsRunBesideTheRDPsOwn) {
    cvtest::RendererFixture f;
    f.processor().setExtendedOpcode(0x10);
    const uint32_t at = 0x2000;
    f.command(at, 0x3B000000u, 0x11223344u);       // environment colour
    f.command(at + 8, 0x10000000u | 51u, 2u);      // extended op 51: rectangle mode 2
    f.command(at + 16, 0x3B000000u, 0xFF8000FFu);  // environment colour again
    f.processor().processRDPList(at, at, at + 24);
    const VE64::RDP& rdp = *f.state().rdp();
    EXPECT_EQ(rdp.rectangleMode, 2);
    EXPECT_EQ(rdp.envColorStack.top(), (VE64::Color4{1.0f, 128 / 255.0f, 0.0f, 1.0f}));
}

TEST(RDPList, EmptyOrInvertedRangeInterpretsNothing) {
    cvtest::RendererFixture f;
    f.command(0x2000, 0x29000000u, 0);
    f.processor().processRDPList(0x2000, 0x2000, 0);
    f.processor().processRDPList(0x2000, 0x2008, 0x2000);
    EXPECT_EQ(f.state().workloadQueue().handedOn(), 0u);
    EXPECT_EQ(f.state().displayListCounter, 2u);
}

void planeWords(cvtest::RendererFixture& f, uint32_t at, const std::vector<uint32_t>& words) {
    std::memcpy(f.rdram() + at, words.data(), words.size() * 4);
}

TEST(RDPList, EdgeWalkerTriangleWithoutShadeTextureOrDepth) {
    cvtest::RendererFixture f;
    // yl 20, ym 15, yh 10.75 (quarter pixels), xl 120, xh 100, dxh/dy 2.
    planeWords(f, 0x2000,
               {0x08000000u | (2u << 16) | 80u, (60u << 16) | 43u, 120u << 16, 0, 100u << 16, 2u << 16, 0, 0});
    f.processor().processRDPList(0x2000, 0x2000, 0x2020);
    f.state().flush();
    const VE64::Workload& w = f.state().workload();
    const auto& p = w.drawData.triPosFloats;
    ASSERT_EQ(p.size(), 12u);
    EXPECT_FLOAT_EQ(p[0], 101.5f);  // xh + 0.75 dxh/dy
    EXPECT_FLOAT_EQ(p[1], 10.75f);
    EXPECT_FLOAT_EQ(p[4], 120.0f);  // xh + (20 - 10) dxh/dy
    EXPECT_FLOAT_EQ(p[5], 20.0f);
    EXPECT_FLOAT_EQ(p[8], 120.0f);
    EXPECT_FLOAT_EQ(p[9], 15.0f);
    for (int v = 0; v < 3; ++v) {
        EXPECT_EQ(p[4 * v + 2], 0.0f);
        EXPECT_EQ(p[4 * v + 3], 1.0f);
    }
    for (float c : w.drawData.triColorFloats) EXPECT_EQ(c, 0.0f);
    for (float t : w.drawData.triTcFloats) EXPECT_EQ(t, 0.0f);
    const auto calls = commandDrawCallsOf(w);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].triangleCount, 1u);
    EXPECT_EQ(calls[0].textureTile, 2);
    EXPECT_EQ(w.pairs.at(0).projections.at(0).type, 4u);
    // Drawn area: the vertices' box within the reset scissor.
    EXPECT_EQ(w.pairs[0].drawColorRect, VE64::FixedRect(406, 43, 480, 80));
}

// Each vertex of a raw triangle that has no shade, texture or depth starts from
// nothing: after a shaded, textured (with perspective) and depth-tested triangle
// (0x0F) in the same list, a plain one (0x08) has colours and texture
// coordinates of 0, depth 0 and w 1 at all three of its vertices.
TEST(RDPList, APlainTriangleAfterAFullOneKeepsNothingOfIt) {
    cvtest::RendererFixture f;
    const std::vector<uint32_t> edges = {80u, (60u << 16) | 40u, 120u << 16, 0, 100u << 16, 0, 0, 0};
    std::vector<uint32_t> words = {0xEF000000u | 0x80000u, 0};  // perspective on
    words.push_back(0x0F000000u | edges[0]);
    words.insert(words.end(), edges.begin() + 1, edges.end());
    const float shade[4] = {200, 100, 50, 255}, texture[4] = {64, 32, 2, 0}, none[4] = {}, step[4] = {1, 1, 1, 1};
    cvtest::appendAttributeBlock(words, shade, step, step);
    cvtest::appendAttributeBlock(words, texture, none, step);
    words.insert(words.end(), {0x40000000u, 0x10000u, 0x20000u, 0x20000u});  // z, dz/dx, dz/de, dz/dy
    words.push_back(0x08000000u | edges[0]);
    words.insert(words.end(), edges.begin() + 1, edges.end());
    planeWords(f, 0x2000, words);
    f.processor().processRDPList(0x2000, 0x2000, 0x2000 + 4 * uint32_t(words.size()));
    const VE64::DrawData& d = f.state().workload().drawData;
    ASSERT_EQ(d.triPosFloats.size(), 24u);
    ASSERT_EQ(d.triTcFloats.size(), 12u);
    ASSERT_EQ(d.triColorFloats.size(), 24u);
    // The full triangle carried each of its attributes.
    EXPECT_NE(d.triColorFloats[0], 0.0f);
    EXPECT_NE(d.triTcFloats[1], 0.0f);
    EXPECT_NE(d.triPosFloats[2], 0.0f);
    EXPECT_NE(d.triPosFloats[3], 1.0f);
    for (uint32_t v = 3; v < 6; ++v) {
        SCOPED_TRACE(testing::Message() << "vertex " << v - 3 << " of the plain triangle");
        EXPECT_EQ(d.triPosFloats[4 * v + 2], 0.0f);
        EXPECT_EQ(d.triPosFloats[4 * v + 3], 1.0f);
        EXPECT_EQ(d.triTcFloats[2 * v], 0.0f);
        EXPECT_EQ(d.triTcFloats[2 * v + 1], 0.0f);
        for (uint32_t k = 0; k < 4; ++k) EXPECT_EQ(d.triColorFloats[4 * v + k], 0.0f) << "channel " << k;
    }
}

TEST(RDPList, TriangleFarOutsideTheScreenIsClippedToTheScissor) {
    cvtest::RendererFixture f;
    // Largest x and x slope, the lowest y: vertices billions of pixels away.
    planeWords(f, 0x2000, {0x08000000u | 0x7FFFu, (0x7FFFu << 16) | 0x8000u, 0x7FFFFFFFu, 0, 0x7FFFFFFFu,
                           0x7FFFFFFFu, 0, 0});
    f.processor().processRDPList(0x2000, 0x2000, 0x2020);
    const VE64::FixedRect& drawn = f.state().workload().pairs.at(0).drawColorRect;
    EXPECT_LE(drawn.lrx, 8192);
    EXPECT_LE(drawn.lry, 8192);
}

// The middle vertex P2 (at ym, on the xl edge) takes its colour from the edge
// gradient over dm rows and the x gradient over dx2 columns: yh 10, ym 15, yl 20,
// xh 100, xl 120, dxh/dy 0, R from 255 with dR/de -10 and dR/dx 2 is
// 255 + 5 x (-10) + 20 x 2 = 245 at P2; G from 0 with dG/dx 1 is 20 there.
TEST(RDPList, TheMiddleVertexTakesTheXGradientAcrossTheTriangle) {
    cvtest::RendererFixture f;
    std::vector<uint32_t> words = {0x0C000000u | 80u, (60u << 16) | 40u, 120u << 16, 0, 100u << 16, 0, 0, 0};
    const float start[4] = {255, 0, 0, 255}, dx[4] = {2, 1, 0, 0}, de[4] = {-10, 0, 0, 0};
    cvtest::appendAttributeBlock(words, start, dx, de);
    planeWords(f, 0x2000, words);
    f.processor().processRDPList(0x2000, 0x2000, 0x2000 + 4 * uint32_t(words.size()));
    const auto& c = f.state().workload().drawData.triColorFloats;
    ASSERT_EQ(c.size(), 12u);
    EXPECT_FLOAT_EQ(c[0], 255 * 0.003921569f);        // P0
    EXPECT_FLOAT_EQ(c[4], 155 * 0.003921569f);        // P1, 10 rows down the major edge
    EXPECT_FLOAT_EQ(c[8], 245 * 0.003921569f);        // P2
    EXPECT_FLOAT_EQ(c[9], 20 * 0.003921569f);
    EXPECT_FLOAT_EQ(c[5], 0.0f);
}

TEST(RDPList, ShadedTriangleInterpolatesColourAlongTheEdge) {
    cvtest::RendererFixture f;
    std::vector<uint32_t> words = {0x0C000000u | 80u, (60u << 16) | 40u, 120u << 16, 0, 100u << 16, 0, 0, 0};
    std::vector<uint32_t> shade(16, 0);
    shade[0] = (255u << 16) | 0u;  // R 255, G 0
    shade[1] = (0u << 16) | 255u;  // B 0, A 255
    shade[8] = (static_cast<uint32_t>(-10 & 0xFFFF) << 16);  // dR/de = -10
    words.insert(words.end(), shade.begin(), shade.end());
    planeWords(f, 0x2000, words);
    f.processor().processRDPList(0x2000, 0x2000, 0x2000 + 8 * 12);
    const auto& c = f.state().workload().drawData.triColorFloats;
    ASSERT_EQ(c.size(), 12u);
    EXPECT_FLOAT_EQ(c[0], 255 * 0.003921569f);          // P0 at the top edge
    EXPECT_FLOAT_EQ(c[4], (255 - 100) * 0.003921569f);  // P1, 10 rows down
    EXPECT_FLOAT_EQ(c[3], 255 * 0.003921569f);
}

// A textured edge-walker triangle (0x0A): yh 10, ym 15, yl 20, xh 100, xl 120, s
// 64 + d (one a row down the major edge), t 32, w 2. Without perspective the
// texture coordinates are (s, t) x 1024 x 2^-14 and w is 1; with it (s, t) / w x
// 1024, and w becomes 65536000 / w.
TEST(RDPList, TexturedTriangleCoordinatesWithAndWithoutPerspective) {
    for (const bool perspective : {false, true}) {
        SCOPED_TRACE(perspective ? "perspective" : "no perspective");
        cvtest::RendererFixture f;
        std::vector<uint32_t> words = {0xEF000000u | (perspective ? 0x80000u : 0u), 0,
                                       0x0A000000u | 80u, (60u << 16) | 40u, 120u << 16, 0, 100u << 16, 0, 0, 0};
        const float start[4] = {64, 32, 2, 0}, dx[4] = {}, de[4] = {1, 0, 0, 0};
        cvtest::appendAttributeBlock(words, start, dx, de);
        planeWords(f, 0x2000, words);
        f.processor().processRDPList(0x2000, 0x2000, 0x2000 + 4 * uint32_t(words.size()));
        const auto& tc = f.state().workload().drawData.triTcFloats;
        const auto& p = f.state().workload().drawData.triPosFloats;
        ASSERT_EQ(tc.size(), 6u);
        // s at the three vertices: 64 (top), 74 (ten rows down), 69 (five rows down).
        const float s[3] = {64, 74, 69};
        for (int v = 0; v < 3; ++v) {
            const float scale = perspective ? 1024.0f / 2.0f : 1024.0f / 16384.0f;
            EXPECT_FLOAT_EQ(tc[2 * v], s[v] * scale) << v;
            EXPECT_FLOAT_EQ(tc[2 * v + 1], 32.0f * scale) << v;
            EXPECT_FLOAT_EQ(p[4 * v + 3], perspective ? 32768000.0f : 1.0f) << v;
        }
    }
}

TEST(CommonSet, HalfWordsImagesAndSkippedCommands) {
    cvtest::RendererFixture f;
    f.state().rsp()->setSegment(1, 0x300000);
    const uint64_t skippedBefore = f.processor().skippedCommands();
    f.run(0x1000, {{0xE1000000u, 0x12345678u},
                   {0xF1000000u, 0x9ABCDEF0u},
                   {0xFF10013Fu, 0x01000100u},  // colour image through segment 1
                   {0xFE000000u, 0x01020000u},
                   {0xFD500000u | 63u, 0x01004000u},
                   {0x09000000u, 0},  // no command of the family
                   {0xD0000000u, 0},  // nor this
                   {cvtest::kEndDL, 0}});
    VE64::RDP& rdp = *f.state().rdp();
    EXPECT_EQ(f.state().rdpHalf1, 0x12345678u);
    EXPECT_EQ(f.state().rdpHalf2, 0x9ABCDEF0u);
    EXPECT_EQ(rdp.colorImage, (VE64::ImageDescriptor{0x300100, 0, 2, 320}));
    EXPECT_EQ(rdp.depthImage, 0x320000u);
    EXPECT_EQ(rdp.textureImage, (VE64::ImageDescriptor{0x304000, 2, 2, 64}));
    EXPECT_EQ(f.processor().skippedCommands() - skippedBefore, 2u);
}

// A processor whose databases know two builds: the fixture's F3DEX2 one and an
// S2DEX2 one, so that a list can switch between them.
class UcodeSwitch : public testing::Test {
protected:
    static constexpr uint32_t kText2 = 0x110000, kData2 = 0x112000;
    UcodeSwitch()
        : rdram_(vuderu::kRdramSize, 0), state_(rdram_.data(), &miIntr_, nullptr) {
        cvtest::plantMicrocode(rdram_.data(), cvtest::kTestText, cvtest::kTestTextSize, 1);
        cvtest::plantMicrocode(rdram_.data(), cvtest::kTestData, cvtest::kTestDataSize, 2);
        cvtest::plantMicrocode(rdram_.data(), kText2, cvtest::kTestTextSize, 3);
        cvtest::plantMicrocode(rdram_.data(), kData2, cvtest::kTestDataSize, 4);
        auto hash = [&](uint32_t a, uint32_t n) { return cvtest::hashOf(rdram_.data(), a, n); };
        std::vector<VE64::GBIDatabaseEntry> text{
            {cvtest::kTestTextSize, hash(cvtest::kTestText, cvtest::kTestTextSize), {&cvtest::kTestF3DEX2}},
            {cvtest::kTestTextSize, hash(kText2, cvtest::kTestTextSize), {&kS2DEX2}}};
        std::vector<VE64::GBIDatabaseEntry> data{
            {cvtest::kTestDataSize, hash(cvtest::kTestData, cvtest::kTestDataSize), {&cvtest::kTestF3DEX2}},
            {cvtest::kTestDataSize, hash(kData2, cvtest::kTestDataSize), {&kS2DEX2}}};
        processor_ = std::make_unique<VE64::DisplayListProcessor>(std::move(text), std::move(data));
        processor_->setState(&state_);
        VE64::ComponentLinks links;
        links.displayListProcessor = processor_.get();
        state_.setup(links);
    }
    void command(uint32_t address, uint32_t w0, uint32_t w1) {
        std::memcpy(rdram_.data() + address, &w0, 4);
        std::memcpy(rdram_.data() + address + 4, &w1, 4);
    }

    static inline const VE64::GBIDescription kS2DEX2{"S2DEX2 test build", VE64::GBIFamily::S2DEX2,
                                                      false, true, false, false, false};
    std::vector<uint8_t> rdram_;
    uint32_t miIntr_ = 0;
    VE64::State state_;
    std::unique_ptr<VE64::DisplayListProcessor> processor_;
};

TEST_F(UcodeSwitch, LoadInsideAListFlushesRedetectsAndRunsTheMidListReset) {
    processor_->loadUcodeGBI(cvtest::kTestText, cvtest::kTestData, true);
    ASSERT_EQ(processor_->currentGBI()->family, VE64::GBIFamily::F3DEX2);
    EXPECT_EQ(state_.rsp()->clipRatios[0], 2);  // the F3DEX2 task-start reset
    state_.rsp()->objTextureState = 0;
    // A fill rectangle left pending, then half word 1 = data, load = text.
    command(0x1000, 0xF6000000u | (40u << 12) | 40u, 0);
    command(0x1008, 0xE1000000u, kData2);
    command(0x1010, 0xDD000000u, kText2);
    command(0x1018, 0xDF000000u, 0);  // S2DEX2 numbering: G_ENDDL as well
    processor_->processDisplayList(0x1000);
    ASSERT_NE(processor_->currentGBI(), nullptr);
    EXPECT_EQ(processor_->currentGBI()->family, VE64::GBIFamily::S2DEX2);
    EXPECT_EQ(state_.workload().drawCallCounter, 1u);   // flushed before the switch
    EXPECT_EQ(state_.rsp()->objTextureState, 0x80);     // S2DEX2's mid-list reset ran
    EXPECT_TRUE(state_.rsp()->noN);                     // the build's flag reached the RSP
    EXPECT_EQ(state_.rsp()->shadingSmoothMask, 0x200000u);

    // The same addresses again: no detection, but the reset runs again.
    state_.rsp()->objTextureState = 1;
    processor_->loadUcodeGBI(kText2, kData2, true);
    EXPECT_EQ(state_.rsp()->objTextureState, 0x80);
}

TEST_F(UcodeSwitch, UnknownMicrocodeSkipsListsWithoutDispatching) {
    testing::internal::CaptureStderr();
    processor_->loadUcodeGBI(0x400000, 0x402000, true);
    command(0x1000, 0xFF10013Fu, 0x00100000u);
    command(0x1008, 0xDF000000u, 0);
    processor_->processDisplayList(0x1000);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(processor_->currentGBI(), nullptr);
    EXPECT_EQ(state_.rdp()->colorImage.width, 0);
}

}  // namespace

namespace {

// Runs the family's entry at `opcode` (the command's w1 = `w1`) on a fixture state.
void runEntry(cvtest::RendererFixture& f, const VE64::GBI& gbi, uint8_t opcode, uint32_t w1) {
    const VE64::DisplayListCommand c{static_cast<uint32_t>(opcode) << 24, w1};
    const VE64::DisplayListCommand* cursor = &c;
    ASSERT_NE(gbi.handlers[opcode], nullptr) << std::hex << int(opcode);
    gbi.handlers[opcode](&f.state(), cursor);
}

TEST(FamilySetUp, SharedEntriesConstantsAndResetsPerFamily) {
    struct Case {
        VE64::GBIFamily family;
        uint8_t half1, half2;
        bool loadUcode;      // at 0xAF (F3D numbering) or 0xDD (F3DEX2 numbering)
        uint32_t cullBoth;   // constant 10
        bool resetOnLoad;
    };
    const Case cases[] = {
        {VE64::GBIFamily::F3D, 0xB4, 0xB3, false, 0x3000, false},
        {VE64::GBIFamily::F3DTitleC, 0xB3, 0xB2, false, 0x3000, false},
        {VE64::GBIFamily::F3DEX, 0xB4, 0xB3, true, 0x3000, true},
        {VE64::GBIFamily::S2DEX, 0xB4, 0xB3, true, 0x3000, false},
        {VE64::GBIFamily::F3DEX2, 0xE1, 0xF1, true, 0x600, true},
        {VE64::GBIFamily::S2DEX2, 0xE1, 0xF1, true, 0x600, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(VE64::gbiFamilyName(c.family)));
        cvtest::RendererFixture f;
        VE64::GBI gbi;
        testing::internal::CaptureStderr();
        VE64::setUpFamily(gbi, c.family);
        testing::internal::GetCapturedStderr();
        runEntry(f, gbi, c.half1, 0x11);
        runEntry(f, gbi, c.half2, 0x22);
        EXPECT_EQ(f.state().rdpHalf1, 0x11u);
        EXPECT_EQ(f.state().rdpHalf2, 0x22u);
        const bool f3dex2 = c.half1 == 0xE1;
        EXPECT_EQ(gbi.handlers[f3dex2 ? 0xDD : 0xAF] != nullptr, c.loadUcode);
        EXPECT_NE(gbi.handlers[f3dex2 ? 0xDE : 0x06], nullptr);
        EXPECT_NE(gbi.handlers[0xFF], nullptr);
        EXPECT_EQ(gbi.constants.at(10), c.cullBoth);
        EXPECT_NE(gbi.resetHandlers[0], nullptr);
        EXPECT_EQ(gbi.resetHandlers[1] != nullptr, c.resetOnLoad);
        if (c.family == VE64::GBIFamily::F3DTitleC) {
            EXPECT_EQ(gbi.handlers[0xB4], nullptr);
        }
    }
}

TEST(FamilySetUp, F3DResetSetsLookAtAndFog) {
    cvtest::RendererFixture f;
    VE64::GBI gbi;
    testing::internal::CaptureStderr();
    VE64::setUpFamily(gbi, VE64::GBIFamily::F3D);
    testing::internal::GetCapturedStderr();
    const VE64::DisplayListCommand* none = nullptr;
    gbi.resetHandlers[0](&f.state(), none);
    const VE64::RSP& rsp = *f.state().rsp();
    EXPECT_EQ(rsp.lookAt[0][1], 1.0f);  // X is (0, 1, 0)
    EXPECT_EQ(rsp.lookAt[1][0], 1.0f);
    EXPECT_EQ(rsp.fogMultiplier, 256.0f);
    EXPECT_EQ(rsp.fogOffset, 0.0f);
}

}  // namespace
