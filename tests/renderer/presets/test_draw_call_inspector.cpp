// The draw-call inspector under an open call header: its lines as a table of
// calls (rectangle steps, changed attributes, texture coordinates, the blender's
// analysis, the fill colour), the key "Create draw call mod" makes, the dumps
// through the stand-in zenity, the blender analysis itself and the shader texts
// the dumps write. The GUI library alone; nodes are opened by the text capture.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "renderer/display_lists/modes/blender_analysis.h"
#include "renderer/frame/workload.h"
#include "renderer/presets/draw_call_inspector.h"
#include "renderer/presets/texture_replacement_panel.h"
#include "renderer/shaders/raster_shader_text.h"
#include "renderer/textures/texture_cache.h"
#include "renderer/display_lists/modes/workload_validation.h"
#include "tests/renderer/support/headless_gui.h"
#include "tests/support/fake_zenity.h"
#include "tests/support/temp_dir.h"

namespace {

using VE64::DrawCall;

// Other-mode words: the cycle type in H, force blend and the blender inputs in L.
constexpr uint32_t kOneCycle = 0u << 20, kTwoCycle = 1u << 20;
// Bit 14 lies below the blender inputs, which take bits 16 to 31 of L, so it can be ORed onto them
// without changing a selector.
constexpr uint32_t kForceBlend = 1u << 14;
// P = CC_OR_BLENDER, A = CC_ALPHA, M = FRAMEBUFFER_COLOR, B = ONE_MINUS_A in both cycles.
constexpr uint32_t kStandardBlend = (1u << 22) | (1u << 20);

// A workload, the debugger's record and a GUI for one inspector. A test fills the workload with
// add, may queue button presses in the record, and then calls text, which draws the frame in which
// those presses take effect.
struct Scene {
    VE64::Workload w;
    VE64::DebuggerRecord debugger;
    // One pair (16-bit colour unless said) with one projection of `type` holding `call`.
    void add(uint32_t type, const DrawCall& call, uint8_t colorSiz = 2) {
        // A colorSiz of 2 is a 16-bit colour image and 3 a 32-bit one. Each add opens a new pair,
        // so the first call added is {0, 0, 0}; a second call for the same projection has to go
        // through the pair's own addDrawCall.
        w.addFramebufferPair(0x100000, 0, colorSiz, 320, 0);
        w.pairs.back().addProjection(0, type);
        w.pairs.back().addDrawCall(call);
    }
    // Draws the inspector for one call and returns what it logged. The default indices pick the
    // first call of the first projection in the first pair.
    std::string text(const VE64::DrawCallInspectorLinks& links = {}, VE64::CallIndices call = {}) {
        std::string captured;
        gui.frame([&] {
            ImGui::SetNextWindowPos(ImVec2(0, 0));
            ImGui::SetNextWindowSize(ImVec2(1200, 900));
            ImGui::Begin("inspector");
            // The depth of 8 makes ImGui open the tree nodes down to that level, so lines inside
            // closed nodes are captured too.
            ImGui::LogToBuffer(8);
            VE64::drawCallInspector(debugger, w, call, links);
            // Has to be copied here, since LogFinish clears the buffer.
            captured = ImGui::GetCurrentContext()->LogBuffer.c_str();
            ImGui::LogFinish();
            ImGui::End();
        });
        return captured;
    }
    cvtest::HeadlessGui gui;
};

// A plain substring search. A text meant to match a whole value ends in a newline, or else Mask S
// 5 would also be found in a line showing 54.
bool has(const std::string& text, const std::string& line) { return text.find(line) != std::string::npos; }

TEST(DrawCallInspector, LinesOfTheSections) {
    // One call with the texts its inspector must and must not show. The pixel size comes last and
    // has a default, so a row names it only when the pair is not 16-bit.
    struct Case {
        const char* name;
        uint32_t type;
        DrawCall call;
        std::vector<std::string> present;
        std::vector<std::string> absent;
        uint8_t colorSiz = 2;
    };
    std::vector<Case> cases;
    {
        DrawCall c;
        // The step is printed twice: as an unsigned word, 2^32 - 1024 = 4294966272, and as a
        // signed value over 1024, which gives -1. In the same way 512 gives 0.5.
        c.dsdx = -1024;
        c.dtdy = 512;
        // The corners are in quarter pixels, so 4 8 1280 960 is shown beside as 1, 2, 320 and 240.
        c.rect = VE64::FixedRect(4, 8, 1280, 960);
        cases.push_back({"rectangle steps", VE64::Projection::kRectangle, c,
                         {"Dsdx: 4294966272 (-1.000000)", "Dtdy: 512 (0.500000)",
                          "Rect: 4 8 1280 960 (1.00 2.00 320.00 240.00)"},
                         {"Draw Attributes Changed", "Face Indices Start"}});
    }
    {
        DrawCall c;
        // Two bits of the mask are set and two attribute names are expected. The matrix range is
        // left untouched: its minimum starts at 65535 and its maximum at 0, so an empty range
        // prints with the minimum above the maximum.
        c.changes = (1u << 5) | (1u << 2);
        c.triangleCount = 0;
        cases.push_back({"changed attributes", VE64::Projection::kPerspective, c,
                         {"Draw Attributes Changed", "Tris", "Scissor", "Face Indices Start: 0",
                          "Min/Max model matrix: 65535/0"},
                         {"Rect:", "Triangle contents"}});
    }
    {
        DrawCall c;
        // H goes in the upper 32 bits and L in the lower. Without force blend the one cycle in use
        // is not computed, so the equation is printed without a division.
        c.otherMode = (uint64_t(kOneCycle) << 32) | kStandardBlend;
        cases.push_back({"1-cycle without force blend", VE64::Projection::kTriangle, c,
                         {"Blender cycles used: 1", "Blender cycles computed: 0", "Blender simple emulation: 1",
                          "Color = (CC_OR_BLENDER * CC_ALPHA + FRAMEBUFFER_COLOR * ONE_MINUS_A)", "Triangle contents"},
                         {"Blender approximation", "Passthrough", " / (", "Face Indices Start"}});
    }
    {
        DrawCall c;
        // Both cycles blend with the framebuffer and force blend is on, so both are computed. That
        // is past the simple emulation but matches approximation 1.
        c.otherMode = (uint64_t(kTwoCycle) << 32) | kStandardBlend | kForceBlend;
        cases.push_back({"the standard two-cycle framebuffer blend", VE64::Projection::kTriangle, c,
                         {"Blender cycles computed: 2", "Blender simple emulation: 0", "Blender approximation: 1",
                          "Passthrough: 0", "Uses framebuffer color: 1", "Force blender: 1",
                          "Cycle type: G_CYC_2CYCLE"},
                         {}});
    }
    {
        DrawCall c;
        // The word is 0xFF00F801. A 16-bit pair reads the low half, 0xF801: red 31 and alpha 1, so
        // opaque red.
        c.fillColor = 0xFF000000u | 0xF801u;  // red in RGBA32's top byte; low half red in RGBA16
        cases.push_back({"fill word of a 16-bit pair", VE64::Projection::kRectangle, c,
                         {"Fill color: 1.000000 0.000000 0.000000 1.000000"}, {}});
        // Read as four bytes this is opaque green. Its low half, 0x00FF, would give blue 31 and
        // green 3 as a 16-bit colour, so using the wrong pixel size shows.
        c.fillColor = 0x00FF00FFu;
        cases.push_back({"fill word of a 32-bit pair", VE64::Projection::kRectangle, c,
                         {"Fill color: 0.000000 1.000000 0.000000 1.000000"}, {}, 3});
    }
    // A new scene for each case keeps the call under test at {0, 0, 0}.
    for (const Case& c : cases) {
        Scene scene;
        scene.add(c.type, c.call, c.colorSiz);
        const std::string text = scene.text();
        for (const std::string& line : c.present) EXPECT_TRUE(has(text, line)) << c.name << ": " << line << "\n" << text;
        for (const std::string& line : c.absent) EXPECT_FALSE(has(text, line)) << c.name << ": " << line;
    }
}

TEST(DrawCallInspector, ARawCallsVerticesFollowThoseOfTheRawCallsBeforeIt) {
    Scene scene;
    DrawCall c;
    c.triangleCount = 2;
    scene.add(VE64::Projection::kRectangle, c);
    // The second call goes into the same projection as the first.
    scene.w.pairs.back().addDrawCall(c);
    // Two calls of two triangles need 12 vertices. Each vertex carries its own number as its
    // position, so a printed position tells which vertex was read.
    for (int v = 0; v < 12; ++v) {
        for (int i = 0; i < 4; ++i) scene.w.drawData.triPosFloats.push_back(float(v));
        for (int i = 0; i < 2; ++i) scene.w.drawData.triTcFloats.push_back(0.0f);
        for (int i = 0; i < 4; ++i) scene.w.drawData.triColorFloats.push_back(0.0f);
    }
    // The call before it has 2 triangles of 3 vertices, so this one starts at 6 and ends at 11.
    EXPECT_EQ(VE64::rawVertexStart(scene.w, {0, 0, 1}), 6u);
    const std::string text = scene.text({}, {0, 0, 1});
    EXPECT_TRUE(has(text, "#6: POS 6.000 6.000 6.000 6.000")) << text;
    EXPECT_TRUE(has(text, "#11: POS 11.000"));
    EXPECT_FALSE(has(text, "#5: POS"));
}

// Every value of a line in its own place: the vertices of a raw call, both
// model matrices with their groups, and the constant colours.
// Each field of "Other mode high" is named from its own bits: every value of
// each field alone, over a word of zeros and over one of ones (the field's own
// bits aside).
TEST(DrawCallInspector, EachOtherModeHighFieldIsNamedFromItsOwnBits) {
    // The names are indexed by the field's value, so a field of n bits needs 2^n of them, with
    // Unknown where a value has no name.
    const struct {
        const char* label;
        uint32_t shift, bits;
        std::vector<const char*> names;
    } fields[] = {
        {"Cycle type:", 20, 2, {"G_CYC_1CYCLE", "G_CYC_2CYCLE", "G_CYC_COPY", "G_CYC_FILL"}},
        {"Texture filtering:", 12, 2, {"G_TF_POINT", "Unknown", "G_TF_BILERP", "G_TF_AVERAGE"}},
        {"Texture detail:", 17, 2, {"G_TD_CLAMP", "G_TD_SHARPEN", "G_TD_DETAIL", "G_TD_SHARPEN | G_TD_DETAIL"}},
        {"Texture LUT:", 14, 2, {"G_TT_NONE", "Unknown", "G_TT_RGBA16", "G_TT_IA16"}},
        {"Alpha Dither:", 4, 2, {"G_AD_PATTERN", "G_AD_NOTPATTERN", "G_AD_NOISE", "G_AD_DISABLE"}},
        {"RGB Dither:", 6, 2, {"G_CD_MAGICSQ", "G_CD_BAYER", "G_CD_NOISE", "G_CD_DISABLE"}},
        {"Combiner key:", 8, 1, {"G_CK_NONE", "G_CK_KEY"}},
        {"Texture LOD:", 16, 1, {"G_TL_TILE", "G_TL_LOD"}},
        {"Texture perspective:", 19, 1, {"G_TP_NONE", "G_TP_PERSP"}},
    };
    for (const auto& field : fields) {
        // For the cycle type this is 3 << 20 = 0x300000.
        const uint32_t mask = ((1u << field.bits) - 1) << field.shift;
        // The zeros show that the field is read at all, and the ones that no neighbouring bit
        // leaks into it.
        for (const uint32_t around : {0u, ~mask}) {
            for (uint32_t value = 0; value < field.names.size(); ++value) {
                SCOPED_TRACE(testing::Message() << field.label << " " << value << (around ? " over ones" : ""));
                DrawCall c;
                c.otherMode = uint64_t(around | value << field.shift) << 32;
                Scene scene;
                scene.add(VE64::Projection::kTriangle, c);
                const std::string text = scene.text();
                // The newline tells G_TD_SHARPEN from G_TD_SHARPEN | G_TD_DETAIL, which begins
                // with the same text.
                const std::string line = std::string(field.label) + " " + field.names[value] + "\n";
                EXPECT_TRUE(has(text, line)) << line << "in\n" << text;
            }
        }
    }
}

TEST(DrawCallInspector, EachValueInItsPlace) {
    Scene raw;
    DrawCall r;
    r.triangleCount = 1;
    // Six different numbers, so two swapped ones would show, and a negative one, so an unsigned
    // print would too.
    r.convertK[0] = -3, r.convertK[1] = 5, r.convertK[2] = 7, r.convertK[3] = 11, r.convertK[4] = 13, r.convertK[5] = 17;
    r.keyCenter[0] = 0.25f, r.keyCenter[1] = 0.5f, r.keyCenter[2] = 0.75f;
    raw.add(VE64::Projection::kTriangle, r);
    // Each value encodes its vertex and its place: for vertex 1 the position is 10 to 13, the
    // texture coordinates 110 and 111 and the colour 210 to 213.
    for (int v = 0; v < 3; ++v) {
        for (int i = 0; i < 4; ++i) raw.w.drawData.triPosFloats.push_back(float(10 * v + i));
        for (int i = 0; i < 2; ++i) raw.w.drawData.triTcFloats.push_back(float(100 + 10 * v + i));
        for (int i = 0; i < 4; ++i) raw.w.drawData.triColorFloats.push_back(float(200 + 10 * v + i));
    }
    const std::string text = raw.text();
    EXPECT_TRUE(has(text, "#1: POS 10.000 11.000 12.000 13.000 TC 110.000 111.000 "
                          "COL 210.000 211.000 212.000 213.000")) << text;
    EXPECT_TRUE(has(text, "Convert K: -3 5 7 11 13 17"));
    EXPECT_TRUE(has(text, "Key center: 0.250000 0.500000 0.750000"));

    Scene perspective;
    DrawCall p;
    // The call spans matrices 0 and 1, so the minimum and maximum sections read different entries
    // of the lists below.
    p.minWorldTransform = 0;
    p.maxWorldTransform = 1;
    perspective.add(VE64::Projection::kPerspective, p);
    VE64::DrawData& d = perspective.w.drawData;
    d.worldTransformSegmentedAddresses = {0x06000040u, 0x06000080u};
    d.worldTransformPhysicalAddresses = {0x00200040u, 0x00200080u};
    // Matrix 0 belongs to group 1, which gets an ID below. Index 7 is beyond the two groups, so
    // the second matrix must show no group details and must not read past the list.
    d.worldTransformGroups = {1, 7};  // the second one's group is past the list
    d.transformGroups.resize(2);
    d.transformGroups[1].id = 0x12345678;
    VE64::Matrix4 m = VE64::Matrix4::identity();
    // The last row then reads 0 0 -5.5 1, which the final check expects in that order.
    m.m[3][2] = -5.5f;
    d.worldTransforms = {m, m};
    const std::string matrices = perspective.text();
    EXPECT_TRUE(has(matrices, "Min matrix segmented address: 0x06000040")) << matrices;
    EXPECT_TRUE(has(matrices, "Max matrix physical address: 0x00200080"));
    const size_t minGroup = matrices.find("Min matrix group:");
    const size_t maxGroup = matrices.find("Max matrix group:");
    ASSERT_NE(minGroup, std::string::npos);
    ASSERT_NE(maxGroup, std::string::npos);
    // The place of the group's text among the labels tells which matrix it belongs to. Were the
    // text missing, find would return npos, which passes the first comparison but fails the
    // second.
    const size_t line = matrices.find("0x12345678 (POS");
    EXPECT_GT(line, minGroup);
    EXPECT_LT(line, maxGroup) << "under the first matrix only";
    EXPECT_EQ(matrices.find("(POS", maxGroup), std::string::npos);
    EXPECT_TRUE(has(matrices, "0.000000 0.000000 -5.500000 1.000000"));
}

// The constant colours and the scissor, each channel in its place: no two
// values of a line alike, and the fill word's channels apart in both pixel sizes.
TEST(DrawCallInspector, EachChannelOfTheConstantColoursInItsPlace) {
    DrawCall c;
    // All are multiples of 1/16, so floats hold them exactly and six decimals print them without
    // rounding.
    const float prim[4] = {0.125f, 0.25f, 0.375f, 0.5f}, env[4] = {0.0625f, 0.1875f, 0.3125f, 0.4375f},
                fog[4] = {0.5625f, 0.6875f, 0.8125f, 0.9375f}, blend[4] = {1.0f, 0.75f, 0.625f, 0.0f};
    std::copy(prim, prim + 4, c.primColor);
    std::copy(env, env + 4, c.envColor);
    std::copy(fog, fog + 4, c.fogColor);
    std::copy(blend, blend + 4, c.blendColor);
    c.primLOD[0] = 0.25f, c.primLOD[1] = 0.75f;
    c.primDepth[0] = 0.5f, c.primDepth[1] = -0.125f;
    c.keyCenter[0] = 0.5f, c.keyCenter[1] = 0.25f, c.keyCenter[2] = 0.125f;
    c.keyScale[0] = 1.5f, c.keyScale[1] = 2.5f, c.keyScale[2] = 3.5f;
    c.scissor = VE64::FixedRect(4, 8, 1276, 956);
    c.scissorMode = 2;
    // RGBA5551 red 1, green 2, blue 3 (widened to 8, 16, 24), alpha 1; RGBA8888 0x11, 0x22, 0x08, 0x87.
    c.fillColor = 0x11220887u;
    // For 16 bits, 0x0887 is 00001 00010 00011 1, widened to 8, 16 and 24: 8/255 = 0.031373. For
    // 32 bits, the first byte 0x11 is 17/255 = 0.066667 and the last, 0x87, is 135/255 = 0.529412.
    const struct {
        uint8_t colorSiz;
        const char* fill;
    } sizes[] = {{2, "Fill color: 0.031373 0.062745 0.094118 1.000000"},
                 {3, "Fill color: 0.066667 0.133333 0.031373 0.529412"}};
    for (const auto& size : sizes) {
        Scene scene;
        scene.add(VE64::Projection::kTriangle, c, size.colorSiz);
        const std::string text = scene.text();
        for (const char* line : {"Prim color: 0.125000 0.250000 0.375000 0.500000\n",
                                 "Prim LOD (Frac/Min): 0.250000 0.750000\n", "Prim depth (Z/DZ): 0.500000 -0.125000\n",
                                 "Env color: 0.062500 0.187500 0.312500 0.437500\n",
                                 "Fog color: 0.562500 0.687500 0.812500 0.937500\n",
                                 "Blend color: 1.000000 0.750000 0.625000 0.000000\n",
                                 "Key center: 0.500000 0.250000 0.125000\n", "Key scale: 1.500000 2.500000 3.500000\n",
                                 "Scissor: 4 8 1276 956\n", "Scissor Mode: 2\n"})
            EXPECT_TRUE(has(text, line)) << line << " in\n" << text;
        EXPECT_TRUE(has(text, std::string(size.fill) + "\n")) << size.fill << " in\n" << text;
    }
}

// A perspective call's vertices, each value in its place; a vertex whose
// records fall short of its index shows its index only.
TEST(DrawCallInspector, VertexContentsOfATransformedCall) {
    // This call goes through the face indices and the per-vertex arrays, unlike the raw calls
    // above, which read the triPosFloats family directly.
    Scene scene;
    DrawCall c;
    c.triangleCount = 1;
    c.faceStart = 0;
    scene.add(VE64::Projection::kPerspective, c);
    VE64::DrawData& d = scene.w.drawData;
    // The order is reversed so that a corner's number differs from its vertex index: corner 0 uses
    // vertex 2. Corner 1 uses vertex 1 either way.
    d.faceIndices = {2, 1, 0};
    // The arrays have different strides per vertex (3 positions, 2 texture coordinates, 4 colour
    // bytes, 1 of each index) and start from different numbers, so a wrong stride or a wrong array
    // changes the line. Vertex 1 gets TC 40 41, colour 70 to 73 and WORLD 5.
    for (int v = 0; v < 3; ++v) {
        for (int i = 0; i < 3; ++i) d.posFloats.push_back(float(10 * v + i));
        for (int i = 0; i < 2; ++i) d.tcFloats.push_back(float(30 + 10 * v + i));
        for (int i = 0; i < 4; ++i) d.normColBytes.push_back(uint8_t(60 + 10 * v + i));
        for (int i = 0; i < 4; ++i) d.posTransformed.push_back(float(100 + 10 * v + i));
        for (int i = 0; i < 4; ++i) d.posScreen.push_back(float(200 + 10 * v + i));
        d.viewProjIndices.push_back(uint16_t(1 + v));
        d.worldIndices.push_back(uint16_t(4 + v));
        d.fogIndices.push_back(uint16_t(7 + v));
        d.lightIndices.push_back(uint16_t(10 + v));
        d.lightCounts.push_back(uint8_t(13 + v));
        d.lookAtIndices.push_back(uint16_t(16 + v));
    }
    // 11 bytes remain where three vertices need 12. Vertices 0 and 1 are still complete.
    d.normColBytes.resize(4 * 2 + 3);  // vertex 2's colour falls one byte short
    const std::string text = scene.text();
    // The light pair is the index and then the count, 11/14. The third screen value is printed
    // with more decimals than the values before it.
    EXPECT_TRUE(has(text, "#1: INDEX 1 POS 10.00 11.00 12.00 TC 40.00 41.00 NORM/COL 70 71 72 73 VIEWPROJ 2 WORLD 5 "
                          "FOG 8 LIGHT 11/14 LOOKAT 17 POS_TF 110.00 111.00 112.00 113.00 POS_SCR 210.00 211.00 212.0000"))
        << text;
    // The newline straight after the index shows that nothing else was printed for corner 0, whose
    // vertex 2 is incomplete.
    EXPECT_TRUE(has(text, "#0: INDEX 2\n")) << text;
    EXPECT_TRUE(has(text, "#2: INDEX 0 POS 0.00"));
}

TEST(DrawCallInspector, TheDivisionIsShownOnTheLastComputedCycleOnly) {
    Scene scene;
    DrawCall c;
    c.otherMode = (uint64_t(kTwoCycle) << 32) | kStandardBlend | kForceBlend;
    scene.add(VE64::Projection::kTriangle, c);
    const std::string text = scene.text();
    // The search starts at Other mode low so that it finds the blender's Cycle #1 heading and not
    // an earlier one. If either heading is missing the result is npos, and the comparison below
    // fails.
    const size_t cycle1 = text.find("Cycle #1:", text.find("Other mode low"));
    // The divisor is the sum of the two factors, A and B.
    const size_t division = text.find("/ (CC_ALPHA + ONE_MINUS_A)");
    ASSERT_NE(division, std::string::npos) << text;
    EXPECT_GT(division, cycle1);
    EXPECT_EQ(text.find("/ (", division + 1), std::string::npos) << "once";
}

TEST(DrawCallInspector, TileLinesAndTexcoordsOnlyWhenBothAxesWereRecorded) {
    // S is recorded in both rounds, from 0 to 31, while T changes.
    for (const bool bothAxes : {true, false}) {
        Scene scene;
        VE64::DrawCallTile tile;
        tile.tile.cms = 2;
        // 7 has no addressing name, so it must print as Unknown with its number.
        tile.tile.cmt = 7;
        tile.tile.uls = 8;
        tile.sampledWidth = 32;
        tile.textureReference = 0x1a2b;
        tile.minS = 0;
        tile.maxS = 31;
        tile.minT = 5;
        // With 4 the maximum is below the minimum of 5, which marks the T range as unrecorded.
        // Both texcoord lines must then disappear, although S has a range.
        tile.maxT = bothAxes ? 9 : 4;
        scene.w.drawData.callTiles.push_back(tile);
        DrawCall c;
        c.tileCount = 1;
        scene.add(VE64::Projection::kRectangle, c);
        // The hash line, the reference as 16 hex digits, comes from this panel, so the links have
        // to carry it.
        VE64::TextureReplacementPanel panel;
        VE64::DrawCallInspectorLinks links;
        links.panel = &panel;
        const std::string text = scene.text(links);
        EXPECT_TRUE(has(text, "Texture tile #0:")) << text;
        EXPECT_TRUE(has(text, "Addressing S G_TX_CLAMP")) << text;
        EXPECT_TRUE(has(text, "Addressing T Unknown (7)"));
        EXPECT_TRUE(has(text, "Upper left S 8 (2.00)"));
        EXPECT_TRUE(has(text, "Sample Width 32"));
        EXPECT_TRUE(has(text, "Hash: 0x0000000000001a2b")) << "the replacement panel";
        EXPECT_EQ(has(text, "Min Texcoord: 0 5"), bothAxes);
        EXPECT_EQ(has(text, "Max Texcoord: 31 9"), bothAxes);
    }
}

// Every field of a call's tile on its own line; the tile's corners are in 10.2
// fixed point, shown beside as texels.
TEST(DrawCallInspector, EachTileFieldIsShownOnItsLineAndTheCornersAlsoInTexels) {
    Scene scene;
    VE64::DrawCallTile tile;
    // The S and T values differ in every pair, so a line that shows the other axis fails.
    tile.tile.fmt = 2;
    tile.tile.siz = 1;
    tile.tile.line = 8;
    tile.tile.tmem = 256;
    tile.tile.palette = 3;
    tile.tile.cms = 1;
    tile.tile.cmt = 2;
    tile.tile.masks = 5;
    tile.tile.maskt = 4;
    tile.tile.shifts = 3;
    tile.tile.shiftt = 2;
    // The corners divide by 4: 8 is 2.00, 6 is 1.50, 124 is 31.00 and 61 is 15.25.
    tile.tile.uls = 8;
    tile.tile.ult = 6;
    tile.tile.lrs = 124;
    tile.tile.lrt = 61;
    scene.w.drawData.callTiles.push_back(tile);
    DrawCall c;
    c.tileCount = 1;
    scene.add(VE64::Projection::kRectangle, c);
    const std::string text = scene.text();
    for (const char* line : {"Addressing S G_TX_MIRROR", "Addressing T G_TX_CLAMP", "Mask S 5\n", "Mask T 4\n",
                             "Shift S 3\n", "Shift T 2\n", "Upper left S 8 (2.00)", "Upper left T 6 (1.50)",
                             "Lower right S 124 (31.00)", "Lower right T 61 (15.25)", "Format: G_IM_FMT_CI",
                             "Size: G_IM_SIZ_8b", "Line 8\n", "TMEM 256\n", "Palette 3\n"})
        EXPECT_TRUE(has(text, line)) << line << " in\n" << text;
}

TEST(DrawCallInspector, CreateDrawCallModKeepsZeroSlotsAndStopsAtEightTiles) {
    Scene scene;
    // The zero in slot 1 must stay where it is: closing the gap would move every later hash to
    // another slot. The last two, 8 and 9, go past the key's eight slots and are dropped.
    const uint64_t hashes[10] = {0xA, 0, 0xB, 3, 4, 5, 6, 7, 8, 9};
    for (uint64_t h : hashes) {
        VE64::DrawCallTile tile;
        tile.textureReference = h;
        scene.w.drawData.callTiles.push_back(tile);
    }
    DrawCall c;
    c.tileCount = 10;
    // The low 32 bits become combineL (7) and the high ones combineH (5); otherMode is split the
    // same way.
    c.combine = 0x0000000500000007ull;
    c.otherMode = 0x0000001200000034ull;
    c.geometryMode = 0x22;
    scene.add(VE64::Projection::kRectangle, c);
    // A label queued here acts as a press of that button when the inspector draws it.
    scene.debugger.testPresses = {"Create draw call mod"};
    // Called for the frame it draws; the returned text is not needed.
    scene.text();
    ASSERT_TRUE(scene.debugger.createPreset);
    const VE64::DrawCallKey& key = scene.debugger.presetKey;
    const uint64_t expected[8] = {0xA, 0, 0xB, 3, 4, 5, 6, 7};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(key.tmemHashes[i], expected[i]) << i;
    EXPECT_EQ(key.combineL, 7u);
    EXPECT_EQ(key.combineH, 5u);
    EXPECT_EQ(key.otherModeL, 0x34u);
    EXPECT_EQ(key.otherModeH, 0x12u);
    EXPECT_EQ(key.geometryMode, 0x22u);
    EXPECT_EQ(key.tail, 0u);
}

TEST(DrawCallInspector, BothShaderButtonsWriteThePixelTextThroughTheSaveDialog) {
    // Takes the place of the real dialog program, and records the arguments it was called with.
    cvtest::FakeZenity zenity;
    cvtest::TempDir dir;
    const std::filesystem::path out = dir.path() / "shader.hlsl";
    // The chosen path ends in a newline, as zenity prints it.
    zenity.answer(out.string() + "\n");
    Scene scene;
    DrawCall c;
    scene.add(VE64::Projection::kRectangle, c);
    VE64::RenderParams params;
    // The flags matter because they change the generated text, so the file can be matched against
    // the parameters of this very call.
    params.flags = 8;
    scene.w.drawData.renderParams.push_back(params);
    scene.debugger.testPresses = {"Dump Pixel Shader", "Dump Vertex Shader"};
    scene.text();
    // A button stores its request in the record, and the dialog runs after the frame has ended.
    // Both presses are made in the same frame, and the pixel shader's text is what ends up in the
    // file.
    ASSERT_TRUE(scene.debugger.dump.asked) << "recorded during the frame";
    EXPECT_FALSE(std::filesystem::exists(out)) << "nothing written inside the frame";
    VE64::runDebuggerDumpDialog(scene.debugger.dump);
    const std::vector<std::string> args = zenity.last_arguments();
    EXPECT_NE(std::find(args.begin(), args.end(), "--save"), args.end());
    EXPECT_NE(std::find(args.begin(), args.end(), "--file-filter=HLSL | *.hlsl"), args.end());
    // Opened as binary so that the bytes are compared as they were written.
    std::ifstream in(out, std::ios::binary);
    std::stringstream written;
    written << in.rdbuf();
    // generateRasterShaderText returns the vertex text first and the pixel text second.
    EXPECT_EQ(written.str(), VE64::generateRasterShaderText(params).second);
}

TEST(DrawCallInspector, DumpTMEMWritesNothingWhenTheCacheLacksTheTexture) {
    cvtest::FakeZenity zenity;
    zenity.answer("/nowhere/x.bin\n");
    Scene scene;
    VE64::DrawCallTile tile;
    // The cache below is empty, so this reference cannot be found in it.
    tile.textureReference = 0x55;
    scene.w.drawData.callTiles.push_back(tile);
    DrawCall c;
    c.tileCount = 1;
    scene.add(VE64::Projection::kRectangle, c);
    VE64::TextureCache cache;
    VE64::DrawCallInspectorLinks links;
    links.textureCache = &cache;
    scene.debugger.testPresses = {"Dump TMEM"};
    scene.text(links);
    // Drawing the button takes its label off the queue. An empty queue therefore shows that the
    // missing dump comes from the texture not being found and not from a button that was never
    // drawn.
    EXPECT_TRUE(scene.debugger.testPresses.empty()) << "the button was drawn";
    EXPECT_FALSE(scene.debugger.dump.asked);
}

TEST(BlenderAnalysis, CyclesFlagsEmulationAndApproximation) {
    // Packs the blender selectors, 2 bits each: cycle 0's start at bits 30, 26, 22 and 18, and
    // cycle 1's lie two bits below them. The standard blend above is l(0, 0, 1, 0, 0, 0, 1, 0).
    const auto l = [](uint32_t p0, uint32_t a0, uint32_t m0, uint32_t b0, uint32_t p1, uint32_t a1, uint32_t m1,
                      uint32_t b1) {
        return p0 << 30 | a0 << 26 | m0 << 22 | b0 << 18 | p1 << 28 | a1 << 24 | m1 << 20 | b1 << 16;
    };
    // The cycles used follow from the cycle type: 1, 2, or 0 for copy and fill. The cycles
    // computed are one fewer without force blend, as the two-cycle rows show with 2 used and 1
    // computed, and stay 0 for copy and fill even with it.
    struct Case {
        const char* name;
        uint32_t l, h;
        uint32_t used, computed;
        bool simple;
        uint32_t approximation;
    } const cases[] = {
        {"1-cycle, no force blend", l(0, 0, 1, 0, 0, 0, 1, 0), kOneCycle, 1, 0, true, 0},
        {"1-cycle forced, framebuffer with ONE", l(0, 0, 1, 2, 0, 0, 0, 0) | kForceBlend, kOneCycle, 1, 1, false, 0},
        {"1-cycle forced, ONE_MINUS_A", l(0, 0, 1, 0, 0, 0, 0, 0) | kForceBlend, kOneCycle, 1, 1, true, 0},
        {"copy", kForceBlend, 2u << 20, 0, 0, true, 0},
        {"fill", kForceBlend, 3u << 20, 0, 0, true, 0},
        {"2-cycle standard", kStandardBlend | kForceBlend, kTwoCycle, 2, 2, false, 1},
        {"2-cycle mix", l(2, 1, 1, 0, 0, 2, 1, 0) | kForceBlend, kTwoCycle, 2, 2, false, 2},
        {"2-cycle, cycle 0 P framebuffer", l(1, 1, 1, 1, 0, 2, 1, 0) | kForceBlend, kTwoCycle, 2, 2, false, 0},
        {"2-cycle passthrough", l(0, 3, 1, 0, 0, 0, 0, 0) | kForceBlend, kTwoCycle, 2, 2, true, 0},
        {"2-cycle unforced: one cycle", kStandardBlend, kTwoCycle, 2, 1, true, 0},
        {"2-cycle unforced, cycle 0 with ONE", l(1, 0, 0, 2, 0, 0, 1, 0), kTwoCycle, 2, 1, false, 0},
    };
    for (const Case& c : cases) {
        const VE64::BlenderAnalysis b = VE64::analyzeBlender(c.l, c.h);
        EXPECT_EQ(b.cyclesUsed, c.used) << c.name;
        EXPECT_EQ(b.cyclesComputed, c.computed) << c.name;
        EXPECT_EQ(b.simpleEmulation, c.simple) << c.name;
        EXPECT_EQ(b.approximation, c.approximation) << c.name;
        // The state's classification is the same analysis.
        const VE64::BlenderClass k = VE64::classifyBlender(uint64_t(c.h) << 32 | c.l);
        // An approximation and a non-zero flags value go together, and a blend is non-standard
        // when it is neither simple nor approximated. The two-cycle mix has flags and is not
        // non-standard; the forced one-cycle blend with ONE is non-standard and has no flags.
        EXPECT_EQ(k.flags != 0, c.approximation != 0) << c.name;
        EXPECT_EQ(k.nonStandard, !c.simple && c.approximation == 0) << c.name;
    }
}

TEST(RasterShaderText, StatementsHeaderAndTheFlatColourFlag) {
    VE64::RenderParams p;
    p.omL = 1;
    p.omH = 2;
    p.ccL = 3;
    p.ccH = 4;
    p.flags = 5;
    // The words carry a U suffix and the flags do not.
    EXPECT_EQ(p.toShaderText(), "RenderParams rp;rp.omL = 1U;rp.omH = 2U;rp.ccL = 3U;rp.ccH = 4U;rp.flags = 5;");
    // Pins the header's length, so any edit to that text has to change this number too.
    EXPECT_EQ(std::string(VE64::kRasterShaderTextHeader).size(), 353u);
    // 8 is the bit that leaves the flat colour out of the interface between the two shaders.
    for (const uint32_t flags : {0u, 8u}) {
        p.flags = flags;
        const auto [vertex, pixel] = VE64::generateRasterShaderText(p);
        // toShaderText already ends in a semicolon, so the joined text has two in a row before the
        // return; the second is an empty statement.
        const std::string prefix = std::string(VE64::kRasterShaderTextHeader) + "RenderParams getRenderParams() {" +
                                   p.toShaderText() + "; return rp; }";
        // rfind from position 0 can match only at the very start, which makes this a test for a
        // prefix.
        EXPECT_EQ(vertex.rfind(prefix, 0), 0u);
        EXPECT_EQ(pixel.rfind(prefix, 0), 0u);
        EXPECT_TRUE(has(vertex, "[shader(\"vertex\")]void VSMain("));
        EXPECT_TRUE(has(pixel, "[shader(\"pixel\")]void PSMain("));
        const bool noFlat = flags == 8;
        // Without the flat colour the vertex shader declares oFlatColor as a local in place of an
        // output, and the pixel shader fills vertexFlatColor from the smooth colour. The names
        // exist either way, so the RasterVS call checked below is the same in both rounds.
        EXPECT_EQ(has(vertex, ") { float4 oFlatColor;"), noFlat);
        EXPECT_EQ(has(vertex, ", out float4 oFlatColor : COLOR1) {"), !noFlat);
        EXPECT_EQ(has(pixel, "nointerpolation in float4 vertexFlatColor : COLOR1"), !noFlat);
        EXPECT_EQ(has(pixel, "float4 vertexFlatColor = vertexSmoothColor;"), noFlat);
        EXPECT_TRUE(has(vertex, "   RasterVS(getRenderParams(), iPosition, iUV, iColor, oPosition, oUV, oSmoothColor, "
                                "oFlatColor);}"));
        EXPECT_TRUE(has(pixel, "pixelColor = resultColor;   pixelAlpha = resultAlpha;}"));
    }
}

}  // namespace
