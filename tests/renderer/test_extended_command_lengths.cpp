// The renderer's extended commands: how many 8-byte commands each one takes (the
// commands it consumes never run, the one after it always does), the bits of
// each packed field read alone, at both of its ends (a transform group's settings
// word too), and the stacks a projection push copies.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "renderer/display_lists/state/rdp.h"
#include "renderer/display_lists/state/rsp.h"
#include "support/geometry_commands.h"
#include "support/renderer_fixture.h"

namespace extended_lengths {

using cvtest::RendererFixture;

constexpr uint32_t kList = 0x1000;
constexpr uint8_t kExtended = 0xD0;
constexpr uint32_t ext(uint32_t op) { return uint32_t(kExtended) << 24 | op; }
// The marker runs at opcode 0: every consumed command below has a first word
// whose opcode byte is 0, so it would be seen if it ran as a command.
constexpr uint8_t kMarker = 0x00;

// Each operation's length in commands, as the command set defines them.
uint32_t lengthOf(uint32_t op) {
    switch (op) {
        case 2:
        case 8: return 3;
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
        case 12:
        case 19:
        case 20:
        case 48:
        case 49: return 2;
        default: return 1;
    }
}

// Runs the enable, `commands`, a marker and the end of the list; returns the
// offsets (from the list's start) of the commands the marker saw.
std::vector<uint32_t> runMarked(RendererFixture& f, const std::vector<std::pair<uint32_t, uint32_t>>& commands) {
    f.addMarker(kMarker);
    uint32_t at = kList;
    f.command(at, cvtest::kHook, (1u << 28) | kExtended);
    at += 8;
    for (const auto& [w0, w1] : commands) {
        f.command(at, w0, w1);
        at += 8;
    }
    f.command(at, 0, 0);  // the marker
    f.command(at + 8, cvtest::kEndDL, 0);
    f.processor().processDisplayList(kList);
    std::vector<uint32_t> offsets;
    for (uint32_t v : f.visited()) offsets.push_back(v - kList);
    return offsets;
}

class ExtendedCommandLength : public testing::TestWithParam<uint32_t> {};

TEST_P(ExtendedCommandLength, ConsumesItsOwnCommandsAndNoneAfter) {
    const uint32_t op = GetParam();
    RendererFixture f;
    std::vector<std::pair<uint32_t, uint32_t>> commands{{ext(op), 0}};
    for (uint32_t k = 1; k < lengthOf(op); ++k) commands.push_back({0x00000004u * k, 0});
    const uint32_t after = 8 * (1 + lengthOf(op));
    EXPECT_EQ(runMarked(f, commands), (std::vector<uint32_t>{after}))
        << "op " << op << " is " << lengthOf(op) << " commands long";
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, ExtendedCommandLength, testing::Range(0u, 52u),
                         [](const testing::TestParamInfo<uint32_t>& info) {
                             return "Op" + std::to_string(info.param);
                         });

// ---- packed fields, each set alone to all ones and to its lowest bit ----

struct FieldRow {
    const char* name;
    std::vector<std::pair<uint32_t, uint32_t>> commands;  // after the enable
    void (*check)(RendererFixture&);
};

VE64::RDP& rdpOf(RendererFixture& f) { return *f.state().rdp(); }
VE64::RSP& rspOf(RendererFixture& f) { return *f.state().rsp(); }

const FieldRow kFieldRows[] = {
    // Op 8: origins 0..11 and 12..23, four signed offsets, four unsigned bounds.
    {"ScissorAlignLeftOriginAllOnes", {{ext(8), 0xFFFu}, {0, 0}, {0, 0}},
     [](RendererFixture& f) {
         EXPECT_EQ(rdpOf(f).scissorAlign.originLeft, 0xFFF);
         EXPECT_EQ(rdpOf(f).scissorAlign.originRight, 0);
     }},
    {"ScissorAlignRightOriginAllOnes", {{ext(8), 0xFFFu << 12}, {0, 0}, {0, 0}},
     [](RendererFixture& f) {
         EXPECT_EQ(rdpOf(f).scissorAlign.originLeft, 0);
         EXPECT_EQ(rdpOf(f).scissorAlign.originRight, 0xFFF);
     }},
    {"ScissorAlignOffsetsEachTheirHalf", {{ext(8), 0}, {0xFFFF0001u, 0x7FFF8000u}, {0, 0}},
     [](RendererFixture& f) {
         const VE64::AlignmentRecord& a = rdpOf(f).scissorAlign;
         EXPECT_EQ(a.offsetLeft, -1);
         EXPECT_EQ(a.offsetTop, 1);
         EXPECT_EQ(a.offsetRight, 0x7FFF);
         EXPECT_EQ(a.offsetBottom, -0x8000);
     }},
    {"ScissorAlignBoundsAllOnes", {{ext(8), 0}, {0, 0}, {0xFFFFFFFFu, 0xFFFFFFFFu}},
     [](RendererFixture& f) {
         const VE64::AlignmentRecord& a = rdpOf(f).scissorAlign;
         EXPECT_EQ(a.minX, 0xFFFF);
         EXPECT_EQ(a.minY, 0xFFFF);
         EXPECT_EQ(a.maxX, 0xFFFF);
         EXPECT_EQ(a.maxY, 0xFFFF);
     }},
    {"ScissorAlignBoundsLowestBits", {{ext(8), 0}, {0, 0}, {0x00010001u, 0x00010001u}},
     [](RendererFixture& f) {
         const VE64::AlignmentRecord& a = rdpOf(f).scissorAlign;
         EXPECT_EQ(a.minX, 1);
         EXPECT_EQ(a.minY, 1);
         EXPECT_EQ(a.maxX, 1);
         EXPECT_EQ(a.maxY, 1);
     }},
    // Op 6: the rectangles' alignment, bounds unlimited.
    {"RectAlignOriginsAllOnes", {{ext(6), 0xFFFFFFu}, {0, 0}},
     [](RendererFixture& f) {
         const VE64::AlignmentRecord& a = rdpOf(f).rectAlign;
         EXPECT_EQ(a.originLeft, 0xFFF);
         EXPECT_EQ(a.originRight, 0xFFF);
         EXPECT_EQ(a.minX, INT32_MIN);
         EXPECT_EQ(a.minY, INT32_MIN);
         EXPECT_EQ(a.maxY, INT32_MAX);
     }},
    {"RectAlignOriginsLowestBits", {{ext(6), 1u | 1u << 12}, {0, 0}},
     [](RendererFixture& f) {
         EXPECT_EQ(rdpOf(f).rectAlign.originLeft, 1);
         EXPECT_EQ(rdpOf(f).rectAlign.originRight, 1);
     }},
    // Op 7: origin 0..11, offsets unsigned.
    {"ViewportAlignAllOnes", {{ext(7), 0xFFFFFFFFu}, {0xFFFFFFFFu, 0}},
     [](RendererFixture& f) {
         EXPECT_EQ(rspOf(f).viewportOrigin, 0xFFF);
         EXPECT_EQ(uint16_t(rspOf(f).viewportOffsetX), 0xFFFF);
         EXPECT_EQ(uint16_t(rspOf(f).viewportOffsetY), 0xFFFF);
     }},
    // Op 5: mode 0..1, origins 2..13 and 14..25.
    {"ScissorAlignedModeAndOriginsAllOnes", {{ext(5), 0x3FFFFFFu}, {(8u << 16) | 12u, (100u << 16) | 80u}},
     [](RendererFixture& f) {
         EXPECT_EQ(rdpOf(f).scissorModes[0], 3);
         EXPECT_EQ(rdpOf(f).scissorOriginsLeft[0], 0xFFF);
         EXPECT_EQ(rdpOf(f).scissorOriginsRight[0], 0xFFF);
     }},
    {"ScissorAlignedOriginsLowestBits", {{ext(5), 1u << 2 | 1u << 14}, {(8u << 16) | 12u, (100u << 16) | 80u}},
     [](RendererFixture& f) {
         EXPECT_EQ(rdpOf(f).scissorModes[0], 0);
         EXPECT_EQ(rdpOf(f).scissorOriginsLeft[0], 1);
         EXPECT_EQ(rdpOf(f).scissorOriginsRight[0], 1);
     }},
    // Op 3: origins 0..11 and 12..23 reach the rectangle's draw call.
    {"FillRectAlignedOriginsLowestBits", {{0xEF300000u, 0}, {ext(3), 0x801u | 0x801u << 12}, {(4u << 16) | 8u, (40u << 16) | 60u}},
     [](RendererFixture& f) {
         EXPECT_EQ(f.state().pendingDrawCall.rectOrigins[0], 0x801);
         EXPECT_EQ(f.state().pendingDrawCall.rectOrigins[1], 0x801);
     }},
    // Op 2: tile 0..2, origins 3..14 and 15..26; steps from the third command.
    {"TexRectAlignedTileAndOrigins",
     {{ext(2), 7u | 0x801u << 3 | 0x801u << 15}, {(40u << 16) | 40u, (80u << 16) | 60u}, {0, 0x0401FC01u}},
     [](RendererFixture& f) {
         EXPECT_EQ(f.state().pendingDrawCall.textureTile, 7);
         EXPECT_EQ(f.state().pendingDrawCall.rectOrigins[0], 0x801);
         EXPECT_EQ(f.state().pendingDrawCall.rectOrigins[1], 0x801);
         EXPECT_EQ(f.state().pendingDrawCall.dsdx, 0x0401);
         EXPECT_EQ(f.state().pendingDrawCall.dtdy, -0x3FF);
     }},
    // Op 13: the count is w1 0..7, the projection flag w0 bit 8.
    {"PopTransformGroupsCountHasEightBits",
     {{ext(12), 1}, {1u, 0}, {ext(12), 2}, {1u, 0}, {ext(12), 3}, {3u, 0}, {ext(13), 0x101u}},
     [](RendererFixture& f) {
         EXPECT_EQ(rspOf(f).modelViewGroupStackSize, 2) << "one modelview level popped";
         EXPECT_EQ(rspOf(f).projectionGroupStackSize, 2) << "the projection's left alone";
     }},
    // Op 9 and 51: their fields' widths.
    {"RefreshRateHasSixteenBits", {{ext(9), 0xABCD1234u}},
     [](RendererFixture& f) { EXPECT_EQ(f.state().frameRateHint, 0x1234); }},
    {"RectangleModeHasTwoBits", {{ext(51), 0xFFFFFFFDu}},
     [](RendererFixture& f) { EXPECT_EQ(rdpOf(f).rectangleMode, 1); }},
};

class ExtendedCommandFields : public testing::TestWithParam<FieldRow> {};

TEST_P(ExtendedCommandFields, EachFieldIsReadFromItsOwnBits) {
    RendererFixture f;
    std::vector<std::pair<uint32_t, uint32_t>> commands{{cvtest::kHook, (1u << 28) | kExtended}};
    commands.insert(commands.end(), GetParam().commands.begin(), GetParam().commands.end());
    commands.push_back({cvtest::kEndDL, 0});
    f.run(kList, commands);
    GetParam().check(f);
}

INSTANTIATE_TEST_SUITE_P(Table, ExtendedCommandFields, testing::ValuesIn(kFieldRows),
                         [](const testing::TestParamInfo<FieldRow>& info) { return std::string(info.param.name); });

// ---- the settings word of a transform group (op 12; op 19 reads it alike) ----

// Each setting alone at all ones, then every other setting at all ones around
// it at zero: a field read from a neighbour's bits, shifted or too wide, shows.
struct GroupSetting {
    const char* name;
    uint32_t at, width;
    uint8_t VE64::TransformGroup::*member;
};

const GroupSetting kGroupSettings[] = {
    {"flag", 2, 1, &VE64::TransformGroup::decompose},
    {"POS", 3, 2, &VE64::TransformGroup::positionMode},
    {"ROT", 5, 2, &VE64::TransformGroup::rotationMode},
    {"SCA", 7, 2, &VE64::TransformGroup::scaleMode},
    {"SKEW", 9, 2, &VE64::TransformGroup::skewMode},
    {"PERSP", 11, 2, &VE64::TransformGroup::perspectiveMode},
    {"VERT", 13, 2, &VE64::TransformGroup::vertexMode},
    {"TILE", 15, 2, &VE64::TransformGroup::tileMode},
    {"ORDER", 17, 2, &VE64::TransformGroup::matchByDrawCall},
    {"EDIT", 19, 1, &VE64::TransformGroup::editable},
    {"ASPECT", 20, 2, &VE64::TransformGroup::aspectMode},
    {"TC", 22, 2, &VE64::TransformGroup::texcoordMode},
    {"LOOKAT", 24, 2, &VE64::TransformGroup::lookAtMode},
};

constexpr uint32_t onesOf(uint32_t at, uint32_t width) { return ((1u << width) - 1) << at; }

TEST(ExtendedTransformGroup, EachSettingIsReadFromItsOwnBits) {
    uint32_t everySetting = 0;
    for (const GroupSetting& s : kGroupSettings) everySetting |= onesOf(s.at, s.width);
    for (const GroupSetting& alone : kGroupSettings) {
        for (const bool others : {false, true}) {
            SCOPED_TRACE(testing::Message() << alone.name << (others ? " clear among the others" : " alone"));
            const uint32_t settings = others ? everySetting & ~onesOf(alone.at, alone.width) : onesOf(alone.at, alone.width);
            RendererFixture f;
            // Bit 0 pushes a level, bit 1 clear: the modelview's stack.
            f.run(kList, {{cvtest::kHook, (1u << 28) | kExtended}, {ext(12), 0x600D}, {settings | 1u, 0},
                          {cvtest::kEndDL, 0}});
            VE64::RSP& rsp = rspOf(f);
            ASSERT_EQ(rsp.modelViewGroupStackSize, 2);
            ASSERT_EQ(rsp.projectionGroupStackSize, 1);
            const VE64::TransformGroup& g = rsp.modelViewGroups[2];
            EXPECT_EQ(g.id, 0x600D);
            for (const GroupSetting& s : kGroupSettings) {
                const bool set = (s.member == alone.member) != others;
                EXPECT_EQ(g.*(s.member), set ? (1u << s.width) - 1 : 0u) << s.name;
            }
        }
    }
}

// A projection push copies every stack of the projection's top, not only the
// matrix vertices are transformed by: the view and projection parts, the
// inverse and both addresses. The level above holds other values first.
TEST(ExtendedProjectionPush, TheNewTopIsACopyOfEveryStackOfTheFormerOne) {
    RendererFixture f;
    VE64::RSP& rsp = rspOf(f);
    const auto matrix = [](float at) {
        VE64::Matrix4 m;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) m.m[r][c] = at + float(4 * r + c);
        return m;
    };
    rsp.viewStack[0] = matrix(100), rsp.viewStack[1] = matrix(-1);
    rsp.projStack[0] = matrix(200), rsp.projStack[1] = matrix(-2);
    rsp.viewProjStack[0] = matrix(300), rsp.viewProjStack[1] = matrix(-3);
    rsp.invViewProjStack[0] = matrix(400), rsp.invViewProjStack[1] = matrix(-4);
    rsp.projSegmentedAddresses[0] = 0x06000100u, rsp.projSegmentedAddresses[1] = 0xDEAD0001u;
    rsp.projPhysicalAddresses[0] = 0x00200100u, rsp.projPhysicalAddresses[1] = 0xDEAD0002u;
    f.run(kList, {{cvtest::kHook, (1u << 28) | kExtended}, {ext(29), 0}, {cvtest::kEndDL, 0}});
    ASSERT_EQ(rsp.projectionStackSize, 2);
    const auto same = [](const VE64::Matrix4& a, const VE64::Matrix4& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    };
    EXPECT_TRUE(same(rsp.viewStack[1], matrix(100))) << "view";
    EXPECT_TRUE(same(rsp.projStack[1], matrix(200))) << "projection";
    EXPECT_TRUE(same(rsp.viewProjStack[1], matrix(300))) << "view-projection";
    EXPECT_TRUE(same(rsp.invViewProjStack[1], matrix(400))) << "inverse";
    EXPECT_EQ(rsp.projSegmentedAddresses[1], 0x06000100u);
    EXPECT_EQ(rsp.projPhysicalAddresses[1], 0x00200100u);
    EXPECT_TRUE(same(rsp.viewProjStack[0], matrix(300))) << "the level below stays";
}

// A pushed projection is the one in force until its pop: vertices loaded under
// the pushed copy, after a modelview load that makes the RSP combine the two
// again, land where the same vertices landed before the push.
TEST(ExtendedProjectionPush, VerticesUnderThePushedCopyLandWhereTheyDidBefore) {
    RendererFixture f;
    VE64::RSP& rsp = *f.state().rsp();
    VE64::Matrix4 p;
    p.m[0][0] = 1.7f;
    p.m[1][1] = 1.7f;
    p.m[2][2] = -5010.0f / 4990.0f;
    p.m[2][3] = -1.0f;
    p.m[3][2] = -2.0f * 10.0f * 5000.0f / 4990.0f;
    rsp.applyMatrix(p, 0x4000, 0x4 | 0x2);
    rsp.applyMatrix(VE64::Matrix4::identity(), 0x4100, 0x2);
    rsp.viewportStack.top() = {{160, 120, 0.5f}, {160, 120, 0.5f}};
    rsp.viewportChanged = true;
    constexpr uint32_t kVertices = 0x10000, kIdentity = 0x30000;
    for (uint32_t k = 0; k < 4; ++k)
        cvtest::plantVertex(f.rdram(), kVertices + 16 * k,
                            {int16_t(40 * k - 60), int16_t(25 * k - 30), int16_t(-300 - 50 * k)});
    for (uint32_t k = 0; k < 16; ++k) {  // the fixed-point identity: integer halves, then fractions
        const int16_t integer = (k % 5 == 0) ? 1 : 0;
        std::memcpy(f.rdram() + kIdentity + 2 * (k ^ 1), &integer, 2);
    }
    f.run(kList, {{cvtest::kHook, (1u << 28) | kExtended},
                  {cvtest::vtxW0(4, 0), kVertices},
                  {ext(29), 0},                          // push the projection
                  {0xDA380000u | (0x2u ^ 1u), kIdentity},  // G_MTX: load the modelview
                  {cvtest::vtxW0(4, 4), kVertices},
                  {cvtest::kEndDL, 0}});
    const auto& screen = f.state().workload().drawData.posScreen;
    ASSERT_EQ(f.state().workload().drawData.vertexCount(), 8u);
    ASSERT_EQ(rsp.projectionStackSize, 2);
    for (uint32_t k = 0; k < 4; ++k)
        for (uint32_t c = 0; c < 3; ++c)
            EXPECT_FLOAT_EQ(screen[4 * (4 + k) + c], screen[4 * k + c]) << "vertex " << k << " component " << c;
    EXPECT_GT(screen[0], 0.0f);  // on the screen, not at the origin
}

// A rectangle's draw takes the origins of the scissor in force: those a pushed
// level was given while it is on top, the level below's again after the pop.
TEST(ExtendedScissorOrigins, ARectangleTakesTheOriginsOfTheScissorOnTop) {
    RendererFixture f;
    const uint32_t fillRect = 0xF6000000u | 60u << 12 | 60u, fillRectAt = 12u << 12 | 16u;  // inside (10.2)
    f.run(kList, {{cvtest::kHook, (1u << 28) | kExtended},
                  {0xEF300000u, 0},  // fill mode
                  {ext(5), (0x010u << 2) | (0x7F0u << 14)}, {(8u << 16) | 12u, (100u << 16) | 80u},
                  {ext(23), 0},
                  {ext(5), (0x100u << 2) | (0x200u << 14)}, {(8u << 16) | 12u, (100u << 16) | 80u},
                  {fillRect, fillRectAt},
                  {cvtest::kEndDL, 0}});
    const VE64::DrawCall& call = f.state().pendingDrawCall;
    ASSERT_GT(call.triangleCount, 0u);
    EXPECT_EQ(call.scissorOrigins[0], 0x100);
    EXPECT_EQ(call.scissorOrigins[1], 0x200);
    f.run(kList, {{cvtest::kHook, (1u << 28) | kExtended}, {ext(24), 0}, {fillRect, fillRectAt}, {cvtest::kEndDL, 0}});
    EXPECT_EQ(f.state().rdp()->scissorStack.size, 1);
    EXPECT_EQ(call.scissorOrigins[0], 0x010);
    EXPECT_EQ(call.scissorOrigins[1], 0x7F0);
}

}  // namespace extended_lengths
