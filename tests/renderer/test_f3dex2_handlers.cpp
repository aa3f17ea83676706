// The F3DEX2 geometry commands, one row per opcode (and per G_MOVEWORD and
// G_MOVEMEM index), and the extended command set, one row per operation: each row
// runs a small display list and checks what the command changed.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "renderer/display_lists/handlers/gbi_handlers.h"
#include "renderer/display_lists/state/rdp.h"
#include "renderer/display_lists/state/rsp.h"
#include "support/geometry_commands.h"
#include "support/renderer_fixture.h"

namespace {

using Commands = std::vector<std::pair<uint32_t, uint32_t>>;
using cvtest::RendererFixture;

// The areas are spaced so that no row writes over another's data: a list at kHandlerList has
// 0x1000 bytes, or 512 commands, before it would run into the branch target at kTarget. kVertices
// gets eight planted vertices of 16 bytes; rows that load more than eight from there check indices
// or counts only, so the contents of the later ones do not matter.
constexpr uint32_t kHandlerList = 0x1000, kTarget = 0x2000, kVertices = 0x10000, kData = 0x30000;
// G_TEXTURE with tile 5: the mark a branch target leaves.
constexpr uint32_t kMarkW0 = 0xD7000000u | (5u << 8) | 2u, kMarkW1 = 0x12345678u;

// The commands come by value, so the terminator is added to a copy and the table row stays as
// written. The terminator has the F3DEX2 numbering; a list for another family has to end with its
// own before it gets here. A check may call this again, which runs a second list from the same
// address on the state the first one left.
void runList(RendererFixture& f, Commands commands) {
    commands.push_back({cvtest::kEndDL, 0});
    f.run(kHandlerList, commands);
}

// Eight vertices at kVertices (x = 10 k, colour 9, 8, 7, 6), a unit viewport and
// identity matrices.
void prepareGeometry(RendererFixture& f) {
    // Writing to the RSP directly keeps this setup independent of the command handlers under test.
    // Rows then count on one projection, one modelview and one viewport, each stack at size 1.
    VE64::RSP& rsp = *f.state().rsp();
    // Vectors multiply from the left, so this projection gives clip z = -z - 2 and clip w = -z. A
    // vertex at z -20 gets z 18 and w 20, and with the viewport's depth scale and offset of 0.5
    // its screen depth is 18 / 20 x 0.5 + 0.5 = 0.95. The depth branch rows are built on these
    // numbers, so changing an entry here moves their thresholds.
    VE64::Matrix4 p;
    p.m[0][0] = p.m[1][1] = 1.0f;
    p.m[2][2] = -1.0f;
    p.m[2][3] = -1.0f;
    p.m[3][2] = -2.0f;
    // Flag 0x4 picks the projection and 0x2 loads instead of multiplying; 0x1, absent here, would
    // push. These are the flags as applyMatrix takes them, with the push bit not inverted as it is
    // in the command word.
    rsp.applyMatrix(p, 0x4000, 0x4 | 0x2);
    rsp.applyMatrix(VE64::Matrix4::identity(), 0x4100, 0x2);
    rsp.viewportStack.top() = {{160, 120, 0.5f}, {160, 120, 0.5f}};
    // The viewport above was written straight into the stack's top, past any command that would
    // report it, so the change flag has to be raised by hand.
    rsp.viewportChanged = true;
    // Every vertex lies at z -20, in front of the eye at clip w 20. Colours are equal on purpose
    // of the checks: a row that modifies one vertex can tell it from its neighbours by any value
    // other than 9, 8, 7, 6. Vertex 1, for example, is (10, 2, -20), as 1 x 7 % 5 = 2.
    for (uint32_t k = 0; k < 8; ++k)
        cvtest::plantVertex(f.rdram(), kVertices + 16 * k,
                            {static_cast<int16_t>(k * 10), static_cast<int16_t>(k * 7 % 5), -20, 0, 0, 9, 8, 7, 6});
    // The mark is followed by its own end command, so a list that branches here stops cleanly
    // after leaving the mark. It is planted for every row, though only the branching ones go
    // there.
    f.command(kTarget, kMarkW0, kMarkW1);
    f.command(kTarget + 8, cvtest::kEndDL, 0);
}

// The upper half of kMarkW1 is the S scale of G_TEXTURE, 0x1234, so this turns true once a mark
// command has run and stays true until another G_TEXTURE. A row that uses the mark must not set
// that scale in some other way. It works for the F3D-numbered mark too, which has the same second
// word.
bool markReached(RendererFixture& f) { return f.state().rsp()->textureScaleS == 0x1234; }

// The N64's fixed-point matrix keeps sixteen integer halves in its first 32 bytes and sixteen
// fraction halves in the next 32. With every fraction at zero the result is a whole-number scale,
// so checks can compare floats exactly. The area needs 64 bytes.
void plantFixedIdentityScaled(uint8_t* rdram, uint32_t address, int16_t scale) {
    for (int k = 0; k < 16; ++k) {
        // Elements 0, 5, 10 and 15 are the diagonal of a 4 x 4 matrix, hence the test for
        // multiples of 5.
        const int16_t integer = (k % 5 == 0) ? scale : 0;
        // RDRAM is held as 32-bit words in host order, so the two halfwords of each word are
        // swapped and k ^ 1 finds the right one. Element 5 goes to halfword 4, byte 8, and is read
        // back as m[1][1]. Without the swap the diagonal would land beside itself.
        std::memcpy(rdram + address + 2 * (k ^ 1), &integer, 2);
        const uint16_t zero = 0;
        std::memcpy(rdram + address + 32 + 2 * (k ^ 1), &zero, 2);
    }
}

// One table entry. The prepare step runs after prepareGeometry and before the list; check runs
// after it on the same fixture. The name becomes part of the test's name, so it has to be unique
// within its table and made of letters, digits or underscores.
struct Row {
    const char* name;
    std::function<void(RendererFixture&)> prepare;
    Commands commands;
    std::function<void(RendererFixture&)> check;
};

// Both helpers look the state up anew at each call and return references, so a check sees the live
// state, and may change it. After a full sync the current workload is a new one, and what was
// drawn before has to be read from the queue instead.
VE64::RSP& rspOf(RendererFixture& f) { return *f.state().rsp(); }
VE64::DrawData& dataOf(RendererFixture& f) { return f.state().workload().drawData; }

std::vector<Row> f3dex2Rows() {
    const auto none = [](RendererFixture&) {};
    // G_VTX carries the count and the end of the range, not its start, so a count of 4 with an end
    // of 2 means start -2, and that row expects no vertex at all. The two G_BRANCH_Z rows give the
    // same depth of 0, far short of vertex 0's 972.8 (0.95 x 1024): the branch is refused by the
    // comparison and taken just because forceBranch is set.
    return {
        {"Vtx", none, {{cvtest::vtxW0(2, 3), kVertices}},
         [](RendererFixture& f) {
             // Two vertices loaded at slot 3 fill slots 3 and 4 of the vertex buffer but become
             // draw vertices 0 and 1. Slot 4 therefore maps to 1; faces are stored with these draw
             // indices, not with buffer slots.
             EXPECT_EQ(dataOf(f).vertexCount(), 2u);
             EXPECT_EQ(rspOf(f).vertexDrawIndices[4], 1u);
         }},
        {"VtxNegativeStartIgnored", none, {{0x01000000u | (4u << 12) | (2u << 1), kVertices}},
         [](RendererFixture& f) { EXPECT_EQ(dataOf(f).vertexCount(), 0u); }},
        {"ModifyVtx", none, {{cvtest::vtxW0(1, 0), kVertices}, {0x02000000u | (16u << 16) | 0u, 0x01020304u}},
         [](RendererFixture& f) { EXPECT_EQ(dataOf(f).normColBytes[0], 1u); }},
        // An offset the vertex view does not name (0x90 = 16 + 128) changes nothing.
        {"ModifyVtxOtherOffsetChangesNothing", none,
         {{cvtest::vtxW0(1, 0), kVertices}, {0x02000000u | (0x90u << 16) | 0u, 0x01020304u}},
         [](RendererFixture& f) { EXPECT_EQ(dataOf(f).normColBytes[0], 9u); }},
        {"CullDLDoesNothing", none, {{0x03000000u, 0x12}},
         [](RendererFixture& f) { EXPECT_EQ(f.processor().skippedCommands(), 0u); }},
        {"BranchZForced", [](RendererFixture& f) { rspOf(f).setForceBranch(true); },
         {{cvtest::vtxW0(1, 0), kVertices}, {0xE1000000u, kTarget}, {0x04000000u, 0}},
         [](RendererFixture& f) { EXPECT_TRUE(markReached(f)); }},
        {"BranchZNotTakenForAFarDepth", none,
         {{cvtest::vtxW0(1, 0), kVertices}, {0xE1000000u, kTarget}, {0x04000000u, 0}},
         [](RendererFixture& f) { EXPECT_FALSE(markReached(f)); }},
        {"Tri1", none, {{cvtest::vtxW0(3, 0), kVertices}, {cvtest::tri1W0(0, 1, 2), 0}},
         [](RendererFixture& f) { EXPECT_EQ(dataOf(f).faceIndices, (std::vector<uint32_t>{0, 1, 2})); }},
        {"Tri2", none,
         {{cvtest::vtxW0(3, 0), kVertices}, {cvtest::tri2W0(0, 1, 2), cvtest::triWord(2, 1, 0)}},
         [](RendererFixture& f) { EXPECT_EQ(dataOf(f).faceIndices, (std::vector<uint32_t>{0, 1, 2, 2, 1, 0})); }},
        // Both triangles of G_TRI2 read all three of their own indices.
        {"Tri2OfHigherIndices", none,
         {{cvtest::vtxW0(8, 0), kVertices}, {cvtest::tri2W0(3, 4, 5), cvtest::triWord(6, 7, 1)}},
         [](RendererFixture& f) { EXPECT_EQ(dataOf(f).faceIndices, (std::vector<uint32_t>{3, 4, 5, 6, 7, 1})); }},
        {"Tri1OfHigherIndices", none, {{cvtest::vtxW0(8, 0), kVertices}, {cvtest::tri1W0(7, 5, 3), 0}},
         [](RendererFixture& f) { EXPECT_EQ(dataOf(f).faceIndices, (std::vector<uint32_t>{7, 5, 3})); }},
        {"Quad", none,
         {{cvtest::vtxW0(4, 0), kVertices}, {0x07000000u | cvtest::triWord(0, 1, 2), cvtest::triWord(0, 2, 3)}},
         [](RendererFixture& f) { EXPECT_EQ(dataOf(f).faceIndices.size(), 6u); }},
        {"Line3DDoesNothing", none, {{0x08000000u | cvtest::triWord(0, 1, 2), 0}},
         [](RendererFixture& f) {
             // No faces and no rise of the skip count together tell a handler that deliberately
             // does nothing from a command the processor passes over.
             EXPECT_TRUE(dataOf(f).faceIndices.empty());
             EXPECT_EQ(f.processor().skippedCommands(), 0u);
         }},
        {"Special1WithoutHFlag", [](RendererFixture& f) { rspOf(f).modelViewProjChanged = true; },
         {{0xD5000001u, 0}}, [](RendererFixture& f) { EXPECT_TRUE(rspOf(f).modelViewProjChanged); }},
        {"Special1WithHFlag",
         [](RendererFixture& f) {
             // The flag is set on the GBI the processor is using now, before the list runs. The
             // same command word is used with and without it, so the different outcome for
             // modelViewProjChanged can come from the flag alone. Raising modelViewProjChanged
             // first is what makes the clearing visible.
             f.processor().currentGBI()->flags.hVariant = true;
             rspOf(f).modelViewProjChanged = true;
         },
         {{0xD5000001u, 0}}, [](RendererFixture& f) { EXPECT_FALSE(rspOf(f).modelViewProjChanged); }},
        {"DmaIODoesNothing", none, {{0xD6000000u, 0}},
         [](RendererFixture& f) { EXPECT_EQ(f.processor().skippedCommands(), 0u); }},
        {"Texture", none, {{0xD7000000u | (3u << 11) | (6u << 8) | 2u, 0x80004000u}},
         [](RendererFixture& f) {
             // The first word packs the level in bits 11 to 13, the tile in 8 to 10 and the on
             // switch in the low bits. The level field holds one less than the number of levels,
             // so 3 is stored as 4. The second word's halves are the S and T scales.
             EXPECT_EQ(rspOf(f).textureTile, 6);
             EXPECT_EQ(rspOf(f).textureLevels, 4);
             EXPECT_EQ(rspOf(f).textureOn, 1);
             EXPECT_EQ(rspOf(f).textureScaleS, 0x8000);
             EXPECT_EQ(rspOf(f).textureScaleT, 0x4000);
         }},
        {"PopMtxTwoNeverBelowOne",
         [](RendererFixture& f) {
             // Two pushes bring the modelview stack from 1 to 3. The command counts in bytes of
             // 64-byte matrices, so 128 pops two and leaves 1; the second command asks for two
             // more and must leave the last matrix in place.
             for (int k = 0; k < 2; ++k) rspOf(f).applyMatrix(VE64::Matrix4::identity(), 0x4200, 0x1);
         },
         {{0xD8380002u, 128}, {0xD8380002u, 128}},
         [](RendererFixture& f) { EXPECT_EQ(rspOf(f).modelViewStack.size, 1); }},
        {"GeometryMode", none, {{cvtest::geometryModeW0(~0x00800000u), 0x00020004u}},
         [](RendererFixture& f) { EXPECT_EQ(rspOf(f).geometryModeStack.top(), 0x00020004u); }},
        {"MtxLoadNoPush", [](RendererFixture& f) { plantFixedIdentityScaled(f.rdram(), kData, 3); },
         {{cvtest::mtxW0(0x2), kData}},
         [](RendererFixture& f) {
             // The stack still has one entry because the load replaced its top. The 3.0 comes from
             // an integer half of 3 and a fraction half of 0, the format plantFixedIdentityScaled
             // writes.
             EXPECT_EQ(rspOf(f).modelViewStack.size, 1);
             EXPECT_EQ(rspOf(f).modelViewStack.top().m[1][1], 3.0f);
         }},
        {"MtxPushBitIsInverted", [](RendererFixture& f) { plantFixedIdentityScaled(f.rdram(), kData, 2); },
         {{cvtest::mtxW0(0x2 | 0x1), kData}}, [](RendererFixture& f) { EXPECT_EQ(rspOf(f).modelViewStack.size, 2); }},
        {"MoveWordMatrix", [](RendererFixture& f) { rspOf(f).modelViewStack.top() = VE64::Matrix4{}; },
         {{cvtest::moveWordW0(0, 0xFF80 + 4 - 0xFF80 + 0xFF80), 0x00020003u}},
         [](RendererFixture& f) {
             // The offset expression adds up to 0xFF84, and the two halves of the second word are
             // expected as the integer parts of elements 2 and 3 of the first row. The matrix was
             // cleared beforehand, so 2.0 and 3.0 come from this command alone.
             EXPECT_EQ(rspOf(f).modelViewStack.top().m[0][2], 2.0f);
             EXPECT_EQ(rspOf(f).modelViewStack.top().m[0][3], 3.0f);
         }},
        {"MoveWordLightCount", none, {{cvtest::moveWordW0(2, 0), 3 * 24}},
         [](RendererFixture& f) { EXPECT_EQ(rspOf(f).numLights, 3u); }},
        {"MoveWordClipRatio", none, {{cvtest::moveWordW0(4, 4 + 8 * 2), 0xFFFD}},
         [](RendererFixture& f) { EXPECT_EQ(rspOf(f).clipRatios[2], -3); }},
        {"MoveWordSegment", none, {{cvtest::moveWordW0(6, 5 * 4), 0x123450}},
         [](RendererFixture& f) { EXPECT_EQ(rspOf(f).segment(5), 0x123450u); }},
        {"MoveWordFog", none, {{cvtest::moveWordW0(8, 0), 0x0100FF00u}},
         [](RendererFixture& f) {
             // Both halves are signed: 0x0100 is 256 and 0xFF00 is -256, not 65280.
             EXPECT_EQ(rspOf(f).fogMultiplier, 256.0f);
             EXPECT_EQ(rspOf(f).fogOffset, -256.0f);
         }},
        {"MoveWordLightColor", none, {{cvtest::moveWordW0(10, 2 * 24), 0xAABBCC00u}},
         [](RendererFixture& f) {
             // Light colours lie 24 bytes apart in the move-word offsets, so 2 x 24 names light 2,
             // just as the light count row turns 3 x 24 into 3. Copying four bytes into a host
             // word has to give the command's word back unchanged, which pins the word order in
             // which light bytes are stored.
             uint32_t color;
             std::memcpy(&color, rspOf(f).lights[2].bytes, 4);
             EXPECT_EQ(color, 0xAABBCC00u);
         }},
        {"MoveWordForceMatrix", [](RendererFixture& f) { rspOf(f).modelViewProjChanged = true; },
         {{cvtest::moveWordW0(12, 0), 1}}, [](RendererFixture& f) { EXPECT_FALSE(rspOf(f).modelViewProjChanged); }},
        {"MoveWordPerspectiveNormIgnored", none, {{cvtest::moveWordW0(14, 0), 0xFFFF}},
         [](RendererFixture& f) { EXPECT_EQ(rspOf(f).numLights, 0u); }},
        {"MoveMemViewport",
         [](RendererFixture& f) {
             // The record is four halfwords of scale followed by four of translation, with x and y
             // in quarter pixels: 640 / 4 = 160 and 480 / 4 = 120. The scale's x and the
             // translation's y are checked, one from each half of the record.
             const int16_t vp[8] = {640, 480, 511, 0, 640, 480, 511, 0};
             for (int k = 0; k < 8; ++k) cvtest::putS16(f.rdram(), kData + 2 * k, vp[k]);
         },
         {{cvtest::moveMemW0(8, 0), kData}},
         [](RendererFixture& f) {
             EXPECT_EQ(rspOf(f).viewportStack.top().scale[0], 160.0f);
             EXPECT_EQ(rspOf(f).viewportStack.top().translate[1], 120.0f);
         }},
        {"MoveMemLookAtY", [](RendererFixture& f) { cvtest::putU8(f.rdram(), kData + 9, 5); },
         {{cvtest::moveMemW0(10, 3), kData}}, [](RendererFixture& f) { EXPECT_EQ(rspOf(f).lookAt[1][1], 1.0f); }},
        {"MoveMemLight7", [](RendererFixture& f) { cvtest::putU8(f.rdram(), kData, 0x77); },
         {{cvtest::moveMemW0(10, 6 + 3 * 7), kData}},
         [](RendererFixture& f) { EXPECT_EQ(rspOf(f).lights[7].bytes[3], 0x77); }},
        // Every light at its own offset, light 0 right after look-at Y.
        {"MoveMemLightsZeroToSeven",
         [](RendererFixture& f) {
             // Offsets in this G_MOVEMEM count 8-byte units and a light takes 24 bytes, so each
             // light is 3 units on: look-at X at 0, Y at 3, light n at 6 + 3n, light 7 at 27. Each
             // source record has its own first byte, so a light loaded into the wrong slot shows
             // up as the wrong value.
             for (uint32_t n = 0; n < 8; ++n) cvtest::putU8(f.rdram(), kData + 0x40 * n, uint8_t(0x10 + n));
         },
         {{cvtest::moveMemW0(10, 6), kData}, {cvtest::moveMemW0(10, 9), kData + 0x40},
          {cvtest::moveMemW0(10, 12), kData + 0x80}, {cvtest::moveMemW0(10, 15), kData + 0xC0},
          {cvtest::moveMemW0(10, 18), kData + 0x100}, {cvtest::moveMemW0(10, 21), kData + 0x140},
          {cvtest::moveMemW0(10, 24), kData + 0x180}, {cvtest::moveMemW0(10, 27), kData + 0x1C0}},
         [](RendererFixture& f) {
             // The first byte of a record in RDRAM is found at bytes[3], since the light is kept
             // in the same word-swapped order as RDRAM.
             for (uint32_t n = 0; n < 8; ++n) EXPECT_EQ(rspOf(f).lights[n].bytes[3], 0x10 + n) << "light " << n;
         }},
        {"MoveMemLight8Refused", [](RendererFixture& f) { cvtest::putU8(f.rdram(), kData, 0x77); },
         {{cvtest::moveMemW0(10, 30), kData}, {cvtest::moveMemW0(10, 31), kData}},
         [](RendererFixture& f) {
             // Unit 30 would be light 8, one past the eight the table holds, and 31 is off the
             // 3-unit grid as well. Every light is looked at, so a refused load that still wrapped
             // round to an existing one would be seen.
             for (const auto& light : rspOf(f).lights) EXPECT_EQ(light.bytes[3], 0);
         }},
        {"MoveMemForceMatrix", [](RendererFixture& f) { plantFixedIdentityScaled(f.rdram(), kData, 4); },
         {{cvtest::moveMemW0(14, 0), kData}},
         [](RendererFixture& f) {
             // The planted matrix replaces the combined modelview-projection itself, and the flag
             // records that it was forced. The value 4.0 cannot come from multiplying the prepared
             // matrices, whose m[2][2] is -1.
             EXPECT_TRUE(rspOf(f).modelViewProjForced);
             EXPECT_EQ(rspOf(f).modelViewProj.m[2][2], 4.0f);
         }},
        {"SetOtherModeL", none, {{0xE2000000u | (28u << 8) | 1u, 0x0000000Cu}},
         [](RendererFixture& f) { EXPECT_EQ(rspOf(f).otherModeStack.top().l, 0x0000000Cu); }},
        {"SetOtherModeH", none, {{0xE3000000u | (12u << 8) | 1u, 0x00300000u}},
         [](RendererFixture& f) {
             // The mode lives in two places, the top of the RSP's stack and the RDP's own copy.
             // Both have to change with one command, or draws and a later push or pop would work
             // from different modes.
             EXPECT_EQ(rspOf(f).otherModeStack.top().h & 0x00300000u, 0x00300000u);
             EXPECT_EQ(f.state().rdp()->otherModeH() & 0x00300000u, 0x00300000u);
         }},
        {"RDPSetOtherModeThroughTheRSP", none, {{0xEF123456u, 0x89ABCDEFu}},
         [](RendererFixture& f) {
             // The full mode command replaces both words: the low 24 bits of the first word and
             // all of the second. It is checked on the RSP's stack so that a later partial change
             // starts from these values.
             EXPECT_EQ(rspOf(f).otherModeStack.top().h, 0x123456u);
             EXPECT_EQ(rspOf(f).otherModeStack.top().l, 0x89ABCDEFu);
         }},
    };
}

class F3DEX2Opcodes : public testing::TestWithParam<Row> {};

// Each row gets a fixture of its own, so rows cannot depend on one another or on the order they
// run in.
TEST_P(F3DEX2Opcodes, CommandChangesWhatItNames) {
    RendererFixture f;
    prepareGeometry(f);
    // The baseline is taken after the shared setup and before the row's own prepare step. Any
    // command of the row, its terminator included, that is counted as skipped then fails the test,
    // even if the row's check would still pass. A new row therefore needs commands that have a
    // handler.
    const uint64_t skipped = f.processor().skippedCommands();
    GetParam().prepare(f);
    runList(f, GetParam().commands);
    EXPECT_EQ(f.processor().skippedCommands(), skipped);
    GetParam().check(f);
}

// The generator names each case after its row; without it they would appear as plain numbers that
// shift when a row is inserted.
INSTANTIATE_TEST_SUITE_P(Table, F3DEX2Opcodes, testing::ValuesIn(f3dex2Rows()),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

TEST(F3DEX2Variants, F3DZEX2BranchesOnW) {
    RendererFixture f;
    prepareGeometry(f);
    // The handlers are replaced in the GBI already in use, so the command words stay the same and
    // opcode 0x04 now compares the vertex's clip w with the plain number in the second word.
    VE64::setUpF3DEX2Handlers(*f.processor().currentGBI(), VE64::GBIFamily::F3DZEX2);
    runList(f, {{cvtest::vtxW0(1, 0), kVertices}, {0xE1000000u, kTarget}, {0x04000000u, 0}});
    EXPECT_FALSE(markReached(f));  // w of 20 is not below 0
    // Vertex 0 has w 20, which is below 1000, so the same branch is taken now. Both runs share the
    // fixture: the mark was still missing after the first, so it can only come from this one.
    runList(f, {{cvtest::vtxW0(1, 0), kVertices}, {0xE1000000u, kTarget}, {0x04000000u, 1000}});
    EXPECT_TRUE(markReached(f));
}

// ---- the extended command set ----

constexpr uint8_t kExtended = 0xD0;
// An extended command has the routed opcode in its top byte and the operation in the lower 24
// bits. The opcode means this only after the enabling command has named it, with 1 << 28 | opcode
// in its second word.
constexpr uint32_t ext(uint32_t op) { return uint32_t(kExtended) << 24 | op; }

// Many operations are longer than one command: the entries after an ext(...) word are then its
// operands, and their top bytes are not opcodes. The aligned texture rectangle takes three
// entries, the alignment of rectangles two, the alignment of the scissor three. Leaving an operand
// out of a row would make the operation take the next command, or the terminator, in its place.
std::vector<Row> extendedRows() {
    const auto none = [](RendererFixture&) {};
    return {
        {"TexRectAlignedFlipsOnBit7", none,
         {{ext(2), 1u | (0x10u << 3) | (0x800u << 15)}, {(40u << 16) | 40u, (80u << 16) | 60u}, {0, 0x04000400u}},
         [](RendererFixture& f) {
             // The second word has the tile in bits 0 to 2, the left origin from bit 3 and the
             // right origin from bit 15. An origin of 0x10 shifted by 3 is 0x80, which is bit 7,
             // so this origin also asks for the flip.
             EXPECT_EQ(f.state().pendingDrawCall.rectOrigins[0], 0x10);  // bit 7 is the origin's bit 4
             EXPECT_EQ(f.state().pendingDrawCall.rectOrigins[1], 0x800);
             EXPECT_EQ(f.state().pendingDrawCall.textureTile, 1);
             // The same rectangle drawn flipped by the RDP directly.
             const std::vector<float> texcoords = dataOf(f).triTcFloats;
             // The coordinates of the list's rectangle were copied first; clearing the array
             // leaves just those of the direct draw to compare. The direct call passes true for
             // the flip and the same rectangle, tile and steps, so equal arrays show that the
             // list's draw was flipped.
             dataOf(f).triTcFloats.clear();
             VE64::AlignmentRecord a;
             a.originLeft = 0x10;
             f.state().rdp()->drawTexRectAligned(40, 40, 80, 60, 1, 0, 0, 0x400, 0x400, true, a);
             EXPECT_EQ(dataOf(f).triTcFloats, texcoords);
         }},
        {"FillRectAligned", none, {{ext(3), 0x800u | (0x400u << 12)}, {(4u << 16) | 8u, (40u << 16) | 60u}},
         [](RendererFixture& f) {
             // The origins sit in the low and high 12 bits of the second word, so 0x400 is the
             // right one. The operand's halves are x then y, which makes 4 the left edge and 8 the
             // top.
             EXPECT_EQ(f.state().pendingDrawCall.rectOrigins[1], 0x400);
             EXPECT_EQ(f.state().pendingDrawCall.rect.uly, 8);
         }},
        {"ViewportAligned",
         [](RendererFixture& f) {
             const int16_t vp[8] = {640, 480, 511, 0, 640, 480, 511, 0};
             for (int k = 0; k < 8; ++k) cvtest::putS16(f.rdram(), kData + 2 * k, vp[k]);
         },
         {{ext(4), 0x800u}, {0, kData}},
         [](RendererFixture& f) { EXPECT_EQ(rspOf(f).viewportStack.top().translate[0], 160.0f); }},
        {"ScissorAligned", none, {{ext(5), 2u | (0x800u << 2) | (0x800u << 14)}, {(8u << 16) | 12u, (100u << 16) | 80u}},
         [](RendererFixture& f) {
             // Here the mode takes bits 0 and 1, so the origins start at bits 2 and 14 instead of
             // 3 and 15 as in the texture rectangle. The last operand word is the lower right
             // corner, x 100 in its high half and y 80 in its low half.
             EXPECT_EQ(f.state().rdp()->scissorStack.top().lrx, 100);
             EXPECT_EQ(f.state().rdp()->scissorModes[0], 2);
         }},
        {"RectAlign", none, {{ext(6), 0x123u | (0x456u << 12)}, {0xFFFE0003u, 0x00040005u}},
         [](RendererFixture& f) {
             // The offsets are signed halves in the order left, top, right, bottom, so 0xFFFE is
             // -2 and the last half is 5. This operation carries no bounds, and the maximum is
             // expected to stay at the largest integer, which limits nothing.
             const VE64::AlignmentRecord& a = f.state().rdp()->rectAlign;
             EXPECT_EQ(a.originLeft, 0x123);
             EXPECT_EQ(a.originRight, 0x456);
             EXPECT_EQ(a.offsetLeft, -2);
             EXPECT_EQ(a.offsetBottom, 5);
             EXPECT_EQ(a.maxX, INT32_MAX);
         }},
        {"ViewportAlign", none, {{ext(7), 0x400u}, {0x00080011u, 0}},
         [](RendererFixture& f) {
             EXPECT_EQ(rspOf(f).viewportOrigin, 0x400);
             EXPECT_EQ(rspOf(f).viewportOffsetX, 8);
             EXPECT_EQ(rspOf(f).viewportOffsetY, 17);
         }},
        {"ScissorAlign", none, {{ext(8), 0x800u}, {0x00010002u, 0x00030004u}, {0x0005FFF0u, 0x01400100u}},
         [](RendererFixture& f) {
             // Three commands: the origins, the four signed offsets, then the four bounds as
             // minimum x and y and maximum x and y. The bound 0xFFF0 would read as -16 if it were
             // taken as signed like the offsets before it.
             const VE64::AlignmentRecord& a = f.state().rdp()->scissorAlign;
             EXPECT_EQ(a.offsetTop, 2);
             EXPECT_EQ(a.minX, 5);
             EXPECT_EQ(a.minY, 0xFFF0);  // bounds are unsigned
             EXPECT_EQ(a.maxX, 0x140);
             EXPECT_EQ(a.maxY, 0x100);
         }},
        {"RefreshRate", none, {{ext(9), 30}}, [](RendererFixture& f) { EXPECT_EQ(f.state().frameRateHint, 30); }},
        {"VertexTestBeginAndEnd", none,
         {{cvtest::vtxW0(3, 0), kVertices}, {ext(10), 2}, {ext(11), 0}},
         [](RendererFixture& f) {
             // The pair of commands leaves two triangles whose corners are all the named vertex,
             // which have no area but carry the vertex into the draw. The next row names vertex 3,
             // so an index whose low bit was dropped would give 2 and fail.
             EXPECT_EQ(dataOf(f).faceIndices, (std::vector<uint32_t>{2, 2, 2, 2, 2, 2}));
             EXPECT_EQ(f.state().pendingDrawCall.vertexTestMode, 2);
         }},
        {"VertexTestOfAnOddVertex", none,
         {{cvtest::vtxW0(4, 0), kVertices}, {ext(10), 3}, {ext(11), 0}},
         [](RendererFixture& f) { EXPECT_EQ(dataOf(f).faceIndices, (std::vector<uint32_t>{3, 3, 3, 3, 3, 3})); }},
        {"TransformGroupPushProjection", none, {{ext(12), 0xCAFE}, {3u | (1u << 19) | (3u << 24), 0}},
         [](RendererFixture& f) {
             // Bit 0 of the operand is push and bit 1 selects the projection. The pushed group is
             // found at index 2 with a stack size of 2, so the top of these group stacks is
             // indexed by the size itself, whereas projStack has its top at size minus one.
             EXPECT_EQ(rspOf(f).projectionGroupStackSize, 2);
             EXPECT_EQ(rspOf(f).projectionGroups[2].id, 0xCAFE);
             EXPECT_EQ(rspOf(f).projectionGroups[2].editable, 1);
             EXPECT_EQ(rspOf(f).projectionGroups[2].lookAtMode, 3);
         }},
        // Every setting of a group from its own bits: push 0, flag 2, position 3-4,
        // rotation 5-6, scale 7-8, skew 9-10, perspective 11-12, vertices 13-14,
        // tiles 15-16, order 17-18, edit 19, aspect 20-21, texture coordinates
        // 22-23, look-at 24-25.
        {"TransformGroupSettingsFromTheirBits", none,
         {{ext(12), 0xBEEF},
          {1u | 1u << 2 | 3u << 3 | 3u << 5 | 0u << 7 | 2u << 9 | 1u << 11 | 3u << 13 | 1u << 15 | 2u << 17 |
               0u << 19 | 3u << 20 | 1u << 22 | 2u << 24,
           0}},
         [](RendererFixture& f) {
             // The assertion stops the check before a group that was never pushed is read.
             ASSERT_EQ(rspOf(f).modelViewGroupStackSize, 2);
             const VE64::TransformGroup& g = rspOf(f).modelViewGroups[2];
             EXPECT_EQ(g.id, 0xBEEF);
             const uint8_t got[13] = {g.decompose,   g.positionMode, g.rotationMode, g.scaleMode,       g.skewMode,
                                      g.perspectiveMode, g.vertexMode, g.tileMode,   g.matchByDrawCall, g.editable,
                                      g.aspectMode,  g.texcoordMode, g.lookAtMode};
             // The values follow the order of the array above, which is the order of the bit
             // fields. Most neighbours differ, so a field read from a shifted position gives
             // another number; edit and scale are 0 while the fields around them are not, which
             // shows a mask that is too wide.
             const uint8_t want[13] = {1, 3, 3, 0, 2, 1, 3, 1, 2, 0, 3, 1, 2};
             for (int k = 0; k < 13; ++k) EXPECT_EQ(got[k], want[k]) << k;
         }},
        {"TransformGroupPop", none, {{ext(12), 1}, {1u, 0}, {ext(12), 2}, {1u, 0}, {ext(13), 5}},
         [](RendererFixture& f) { EXPECT_EQ(rspOf(f).modelViewGroupStackSize, 1); }},
        {"DrawFlags", none, {{ext(14), 1}, {ext(15), 3}, {ext(16), 1}},
         [](RendererFixture& f) { EXPECT_EQ(f.state().rdp()->extendedDrawFlags & 0xF, 0xFu); }},
        {"ForceBranch", none, {{ext(17), 1}}, [](RendererFixture& f) { EXPECT_TRUE(rspOf(f).forceBranch); }},
        {"RenderToRAM", none, {{ext(18), 1}}, [](RendererFixture& f) { EXPECT_EQ(f.state().renderToRAMOverride, 1); }},
        {"TransformGroupEdit",
         [](RendererFixture& f) {
             // The edit names a matrix address, 0x4400, so a matrix from that address has to be
             // applied first, given group 7, and then used by a vertex so that the group reaches
             // the workload. In another order the edit would find nothing to change.
             rspOf(f).applyMatrix(VE64::Matrix4::identity(), 0x4400, 0x2);
             const uint8_t editable[13] = {1, 2, 2, 2, 2, 2, 0, 0, 2, 2, 1, 0, 1};
             rspOf(f).setTransformGroup(7, false, false, editable, false, false);
             rspOf(f).setVertex(kVertices, 1, 0);
         },
         {{ext(19), 0x4400}, {(3u << 3), 0}},
         [](RendererFixture& f) {
             VE64::TransformGroup g;
             // at() throws if the group is missing, which fails the test instead of reading past
             // the end. The operand 3 << 3 has the position field at 3 and all other bits at 0, so
             // the edit field falls to 0 with it while the id, which the operand does not carry,
             // stays 7.
             g = dataOf(f).transformGroups.at(1);
             EXPECT_EQ(g.positionMode, 3);
             EXPECT_EQ(g.editable, 0);  // the edit bit is copied like the rest
             EXPECT_EQ(g.id, 7);
         }},
        {"VerticesWithPrevious", none, {{ext(20), (2u << 8) | 5u}, {0, kVertices}},
         [](RendererFixture& f) {
             // The first word holds the count in bits 8 and up and the first slot in the low byte:
             // two vertices from slot 5 fill slots 5 and 6, drawn as 0 and 1.
             EXPECT_EQ(dataOf(f).vertexCount(), 2u);
             EXPECT_EQ(rspOf(f).vertexDrawIndices[6], 1u);
         }},
        {"PushesAndPopsPairUp", none,
         {{ext(21), 0}, {ext(23), 0}, {ext(25), 0}, {ext(27), 0}, {ext(29), 0}, {ext(31), 0}, {ext(33), 0},
          {ext(35), 0}, {ext(37), 0}, {ext(39), 0}, {ext(41), 0}},
         [](RendererFixture& f) {
             // Each of the eleven stacks starts at size 1, and each push is sent once, so a push
             // that went to a neighbour's stack would leave one of them at 1.
             const VE64::RDP& rdp = *f.state().rdp();
             EXPECT_EQ(rspOf(f).viewportStack.size, 2);
             EXPECT_EQ(rdp.scissorStack.size, 2);
             EXPECT_EQ(rspOf(f).otherModeStack.size, 2);
             EXPECT_EQ(rdp.combineStack.size, 2);
             EXPECT_EQ(rspOf(f).projectionStackSize, 2);
             EXPECT_EQ(rdp.envColorStack.size, 2);
             EXPECT_EQ(rdp.blendColorStack.size, 2);
             EXPECT_EQ(rdp.fogColorStack.size, 2);
             EXPECT_EQ(rdp.fillColorStack.size, 2);
             EXPECT_EQ(rdp.primColorStack.size, 2);
             EXPECT_EQ(rspOf(f).geometryModeStack.size, 2);
             // The pops run as a second list inside the check, on the state the pushes left, and
             // the list enables the extended opcode itself. The geometry mode is popped twice: the
             // second pop meets a stack of size 1 and has to leave it so.
             runList(f, {{0xE0525464u, (1u << 28) | kExtended},
                         {ext(22), 0}, {ext(24), 0}, {ext(26), 0}, {ext(28), 0}, {ext(30), 0}, {ext(32), 0},
                         {ext(34), 0}, {ext(36), 0}, {ext(38), 0}, {ext(40), 0}, {ext(42), 0}, {ext(42), 0}});
             EXPECT_EQ(rspOf(f).viewportStack.size, 1);
             EXPECT_EQ(rdp.scissorStack.size, 1);
             EXPECT_EQ(rdp.primColorStack.size, 1);
             EXPECT_EQ(rspOf(f).projectionStackSize, 1);
             EXPECT_EQ(rspOf(f).geometryModeStack.size, 1);
         }},
        {"WorkloadScale", none, {{ext(43), 2048}}, [](RendererFixture& f) { EXPECT_EQ(f.state().extendedScale, 2.0f); }},
        {"ExtendedAddressingStaysInsideRDRAM", none,
         {{ext(44), 1}, {cvtest::vtxW0(1, 0), 0x80800000u}, {0xE0525464u, 0x00900000u & 0x0FFFFFFFu}},
         [](RendererFixture& f) {
             // With extended addressing on, an address with its top bit set is taken as it stands
             // instead of through a segment. 0x80800000 is the first byte after the 8 MB, so the
             // vertex load is refused. The command after it is a probe, which writes a word at its
             // address, here 0x00900000 and outside as well.
             EXPECT_TRUE(f.state().extendedAddressing);
             EXPECT_EQ(rspOf(f).fromSegmented(0x80800000u), 0x80800000u);
             EXPECT_EQ(dataOf(f).vertexCount(), 0u);  // past the 8 MB: refused
         }},
        {"ExtendedBranchTargetsAreWholeCommands", none,
         {{ext(44), 1}, {0xDE000000u, 0x80000000u | (kTarget + 3)}},  // a call three bytes into the mark
         [](RendererFixture& f) { EXPECT_TRUE(markReached(f)); }},
        {"ExtendedMatrices",
         [](RendererFixture& f) {
             // Float matrices are plain 32-bit values, so they are copied in as they are; the
             // halfword swap of the fixed-point matrices does not apply.
             float m[16] = {};
             m[0] = m[5] = m[10] = m[15] = 2.0f;
             std::memcpy(f.rdram() + kData, m, sizeof(m));
         },
         {{ext(45), kData}, {ext(46), kData}},
         [](RendererFixture& f) {
             // Both operations read the same matrix with 2 on its diagonal. Their product has 2 x
             // 2 = 4 there and the inverse of one has 1 / 2 = 0.5, so both derived matrices are
             // shown to be brought up to date after the loads.
             EXPECT_EQ(rspOf(f).extendedViewProj.m[0][0], 4.0f);
             EXPECT_EQ(rspOf(f).extendedInvProj.m[1][1], 0.5f);
             EXPECT_TRUE(rspOf(f).lightsChanged);
         }},
        {"NearClipping", none, {{ext(47), 0}}, [](RendererFixture& f) { EXPECT_TRUE(rspOf(f).noN); }},
        {"FloatMatrix",
         [](RendererFixture& f) {
             float m[16] = {};
             m[0] = m[5] = m[10] = m[15] = 5.0f;
             std::memcpy(f.rdram() + kData, m, sizeof(m));
         },
         {{ext(48), 0x2 ^ 0x1}, {0, kData}},
         [](RendererFixture& f) {
             // The push bit is inverted in the command: 0x2 ^ 0x1 is 3, whose set low bit means no
             // push, so the stack stays at 1. The matrix address comes in the operand.
             EXPECT_EQ(rspOf(f).modelViewStack.size, 1);
             EXPECT_EQ(rspOf(f).modelViewStack.top().m[3][3], 5.0f);
         }},
        {"AttributeSource", none, {{ext(49), 1u | (1u << 1)}, {0x7000, kVertices}},
         [](RendererFixture& f) {
             // Bit 0 of the second word enables the source and the bits above it are its index,
             // here 1. The operand's first word is the address of the attribute array, its second
             // the address of the vertices.
             EXPECT_TRUE(rspOf(f).attributeSources[1].enabled);
             EXPECT_EQ(rspOf(f).attributeSources[1].arrayAddress, 0x7000u);
         }},
        {"AttributeSourcePastTheTableRefused", none, {{ext(49), 1u | (2u << 1)}, {0x7000, kVertices},
                                                      {ext(49), 1u | (15u << 1)}, {0x7000, kVertices}},
         [](RendererFixture& f) {
             // Index 2 is the first past the table and 15 a far one. Neither may wrap onto an
             // existing source, and forceBranch stands for state outside the table that these
             // commands must leave alone.
             EXPECT_FALSE(rspOf(f).attributeSources[0].enabled);
             EXPECT_FALSE(rspOf(f).attributeSources[1].enabled);
             EXPECT_FALSE(rspOf(f).forceBranch);
         }},
        {"WorkloadVector", none, {{ext(50), 0x0008FFFCu}},
         [](RendererFixture& f) {
             // Each half is a signed number of quarters: 8 / 4 = 2.0 and 0xFFFC is -4, giving
             // -1.0. The workload scale above is in 1024ths, so its 2048 is 2.0.
             EXPECT_EQ(f.state().extendedPair[0], 2.0f);
             EXPECT_EQ(f.state().extendedPair[1], -1.0f);
         }},
        {"RectangleMode", none, {{ext(51), 2}}, [](RendererFixture& f) { EXPECT_EQ(f.state().rdp()->rectangleMode, 2); }},
        // The origins of an anchored scissor reach the draws under it, also after a
        // push: two pushes and a pop leave the pushed copy on top.
        {"ScissorOriginsReachTheDrawsAndFollowAPush", none,
         {{0xEF300000u, 0},  // fill mode
          {ext(5), 0u | (0x010u << 2) | (0x7F0u << 14)}, {(8u << 16) | 12u, (100u << 16) | 80u},
          {ext(23), 0}, {ext(23), 0}, {ext(24), 0},
          {0xF6000000u | 60u << 12 | 60u, 12u << 12 | 16u}},  // inside the scissor (10.2)
         [](RendererFixture& f) {
             // The stack goes from 1 to 3 with the two pushes and back to 2, so the draw works
             // from a copy made by a push, not from the entry the scissor command wrote. The
             // triangle count shows that the rectangle was really drawn; the origins alone would
             // prove little if it had been rejected.
             EXPECT_EQ(f.state().rdp()->scissorStack.size, 2);
             EXPECT_GT(f.state().pendingDrawCall.triangleCount, 0u);
             EXPECT_EQ(f.state().pendingDrawCall.scissorOrigins[0], 0x010);
             EXPECT_EQ(f.state().pendingDrawCall.scissorOrigins[1], 0x7F0);
         }},
        // A pushed projection comes back at its pop, whatever was loaded between.
        {"ProjectionPushKeepsTheProjectionForItsPop",
         [](RendererFixture& f) {
             // The diagonal of 5 differs from every entry of the prepared projection, so a pop
             // that kept the loaded matrix is told apart at once. The load's flags are 0x4 | 0x2
             // with the inverted push bit set, so it replaces the projection on top without adding
             // an entry.
             float m[16] = {};
             m[0] = m[5] = m[10] = m[15] = 5.0f;
             std::memcpy(f.rdram() + kData, m, sizeof(m));
         },
         {{ext(29), 0}, {ext(48), (0x4u | 0x2u) ^ 0x1u}, {0, kData}, {ext(30), 0}},
         [](RendererFixture& f) {
             const VE64::RSP& rsp = rspOf(f);
             ASSERT_EQ(rsp.projectionStackSize, 1);
             EXPECT_EQ(rsp.projStack[0].m[0][0], 1.0f);  // the projection prepareGeometry loaded
             EXPECT_EQ(rsp.projStack[0].m[3][2], -2.0f);
         }},
        // The wrap period of the texture coordinates (the workload vector's first
        // two floats, a quarter of w1's halves) reaches the workload handed on at
        // full sync, and the next workload starts from 8092 again.
        {"TheWrapPeriodReachesTheWorkload", none,
         {{ext(50), (256u << 16) | 128u}, {cvtest::kFullSyncW0, 0}},
         [](RendererFixture& f) {
             // Full sync hands the filled workload to the queue and moves on to the next slot, so
             // the values must be looked up one slot back: 256 / 4 = 64 and 128 / 4 = 32. The
             // state itself already belongs to the following workload.
             VE64::WorkloadQueue& queue = f.state().workloadQueue();
             const VE64::Workload& handed = queue.slot(queue.previousWriteIndex());
             EXPECT_EQ(handed.texcoordWrapPeriod[0], 64.0f);
             EXPECT_EQ(handed.texcoordWrapPeriod[1], 32.0f);
             EXPECT_EQ(f.state().extendedPair[0], 8092.0f);
             EXPECT_EQ(f.state().extendedPair[1], 8092.0f);
         }},
        // The vertices-with-previous-positions command is two commands long: its
        // second (a G_TEXTURE word here, whose w1 is the vertices' address) is not
        // run, the command after it is.
        // Its second command would lie past the end of RDRAM: skipped, nothing read.
        {"VerticesWithPreviousAtTheEndOfRDRAMAreSkipped",
         [](RendererFixture& f) { f.command(vuderu::kRdramSize - 8, ext(20), (3u << 8) | 0u); },
         {{0xDE010000u, vuderu::kRdramSize - 8}},
         [](RendererFixture& f) { EXPECT_EQ(dataOf(f).vertexCount(), 0u); }},
        // Each record's colour, all four channels, from its own 24 bytes.
        {"VerticesWithPreviousKeepTheirColours",
         [](RendererFixture& f) {
             // Records with a previous position are 24 bytes long and begin like an ordinary
             // 16-byte vertex, which is the part planted here. The second record's colours are
             // each one higher, so reading with a stride of 16 would miss them.
             for (uint32_t k = 0; k < 2; ++k)
                 cvtest::plantVertex(f.rdram(), 0x345678u + 24 * k,
                                     {0, 0, -20, 0, 0, uint8_t(0x11 + k), uint8_t(0x22 + k), uint8_t(0x33 + k),
                                      uint8_t(0x44 + k)});
         },
         {{ext(20), (2u << 8) | 0u}, {0, 0x345678u}},
         [](RendererFixture& f) {
             // The assertion guards the copy below, which takes the first eight colour bytes and
             // needs two vertices to be there.
             ASSERT_EQ(dataOf(f).vertexCount(), 2u);
             const std::vector<uint8_t> colours(dataOf(f).normColBytes.begin(), dataOf(f).normColBytes.begin() + 8);
             EXPECT_EQ(colours, (std::vector<uint8_t>{0x11, 0x22, 0x33, 0x44, 0x12, 0x23, 0x34, 0x45}));
         }},
        {"VerticesWithPreviousAreTwoCommandsLong",
         [](RendererFixture& f) {
             // The address is the lower 24 bits of kMarkW1, whose top byte selects segment 2, left
             // at its initial base. The operand in this row is thus the mark command itself: taken
             // as an operand it points at these vertices, run as a command it would leave the
             // mark.
             for (uint32_t k = 0; k < 3; ++k)
                 cvtest::plantVertex(f.rdram(), 0x345678u + 24 * k, {int16_t(10 * k), int16_t(5 * k), -20});
         },
         {{ext(20), (3u << 8) | 0u}, {kMarkW0, kMarkW1}, {cvtest::tri1W0(0, 1, 2), 0}},
         [](RendererFixture& f) {
             // The mark is missing, so the operand was not run, and the triangle is there, so the
             // walk went on with the command right after it. Consuming one command too many would
             // lose the face.
             EXPECT_FALSE(markReached(f));
             EXPECT_EQ(dataOf(f).vertexCount(), 3u);
             EXPECT_EQ(dataOf(f).faceIndices, (std::vector<uint32_t>{0, 1, 2}));
         }},
        {"OpcodeAbove51DoesNothing", none, {{ext(52), 0}, {ext(0xFFFFFF), 0}, {kMarkW0, kMarkW1}},
         [](RendererFixture& f) { EXPECT_TRUE(markReached(f)); }},
    };
}

// The plain tests further down use this name as well. The parameterised ones are registered with
// the Table/ prefix, so GoogleTest treats them as separate suites and does not see two fixture
// classes in one.
class ExtendedOperations : public testing::TestWithParam<Row> {};

TEST_P(ExtendedOperations, OperationChangesWhatItNames) {
    RendererFixture f;
    prepareGeometry(f);
    GetParam().prepare(f);
    // Without this first command the byte 0xD0 would go to the family's own handler and not to the
    // extended set. It runs after the row's prepare step, so a prepare step must change the state
    // directly and cannot use extended commands. Unlike the F3DEX2 table, this test does not check
    // the skip count.
    Commands commands{{0xE0525464u, (1u << 28) | kExtended}};
    commands.insert(commands.end(), GetParam().commands.begin(), GetParam().commands.end());
    runList(f, commands);
    GetParam().check(f);
}

INSTANTIATE_TEST_SUITE_P(Table, ExtendedOperations, testing::ValuesIn(extendedRows()),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

TEST(ExtendedOperations, ProbeOutsideRDRAMWritesNothing) {
    RendererFixture f;
    f.state().setExtendedAddressing(1);
    // Two ways of leaving RDRAM through a segment are set up: a base with the top bit set, which
    // extended addressing allows, and an ordinary base near the end of the 24-bit range, above
    // 0x7FFFFF. The two probes below have offset 0, so each goes exactly to its base.
    f.state().rsp()->setSegment(1, 0x80900000u);  // a 31-bit base past the 8 MB
    f.state().rsp()->setSegment(2, 0x00FFFFF8u);  // a 24-bit address past them
    f.command(kHandlerList, 0xE0525464u, 0x01000000u);
    f.command(kHandlerList + 8, 0xE0525464u, 0x02000000u);
    f.command(kHandlerList + 16, cvtest::kEndDL, 0);
    // The copy is taken after the commands have been planted, so the comparison sees just what
    // running them wrote. It covers all 8 MB, so an address that wrapped back inside would be
    // caught wherever it landed.
    const std::vector<uint8_t> before(f.rdram(), f.rdram() + (8u << 20));
    f.processor().processDisplayList(kHandlerList);
    // Comparing inside EXPECT_TRUE keeps the contents of both arrays out of a failure message.
    EXPECT_TRUE(std::vector<uint8_t>(f.rdram(), f.rdram() + (8u << 20)) == before);
    // With nothing in the top bits of the second word but an address, the command is a probe and
    // writes 1 there. This run shows that the unchanged memory above was due to the addresses and
    // not to a probe that never writes.
    runList(f, {{0xE0525464u, 0x00000100u}});  // inside: written
    EXPECT_EQ(f.word(0x100), 1u);
}

TEST(ExtendedOperations, LastCommandOfRDRAMDoesNotReadPastIt) {
    RendererFixture f;
    // The opcode is set on the processor directly because the list consists of the last 8 bytes of
    // RDRAM and has no room for an enabling command, nor for a terminator.
    f.processor().setExtendedOpcode(kExtended);
    const uint32_t last = (8u << 20) - 8;
    // The address is 0x7FFFF8. The operation needs 16 more bytes of operands, which would start at
    // 0x800000, so it must be given up without drawing, and the walk has to end although no end
    // command is met.
    f.command(last, ext(2), 0);  // needs two more commands that are not there
    f.processor().processDisplayList(last);
    EXPECT_EQ(f.state().pendingDrawCall.triangleCount, 0u);
}

}  // namespace

namespace {

TEST(ExtendedOperations, FullSyncResetsTheirPerWorkloadStateButNotTheStacks) {
    RendererFixture f;
    // Every setting is moved off its initial value first, since a reset that did nothing would
    // otherwise pass. The last command comes after the full sync on purpose: it would set
    // forceBranch again if 0xD0 were still routed to the extended set.
    runList(f, {{0xE0525464u, (1u << 28) | kExtended},
                {ext(7), 0x400u}, {0x00080010u, 0},             // viewport alignment
                {ext(6), 0x123u}, {0, 0},                       // rectangle alignment
                {ext(14), 1}, {ext(17), 1}, {ext(51), 1},       // draw flag, force branch, rectangle mode
                {ext(49), 1u}, {0x7000, 0x8000},                // attribute source
                {ext(12), 9}, {1u, 0},                          // a pushed transform group
                {ext(21), 0}, {ext(41), 0},                     // stacks
                {cvtest::kFullSyncW0, 0},
                {ext(17), 1}});                                 // no longer routed: the family's 0xD0
    VE64::RSP& rsp = *f.state().rsp();
    VE64::RDP& rdp = *f.state().rdp();
    // 0x800 is the origin value that the alignment goes back to, for the viewport and for
    // rectangles alike.
    EXPECT_EQ(rsp.viewportOrigin, 0x800);
    EXPECT_EQ(rsp.viewportOffsetX, 0);
    EXPECT_EQ(rdp.rectAlign.originLeft, 0x800);
    EXPECT_EQ(rdp.extendedDrawFlags, 0u);
    EXPECT_EQ(rdp.rectangleMode, 0);
    // This holds for two reasons at once: full sync cleared the flag, and the later command no
    // longer reached the operation that sets it.
    EXPECT_FALSE(rsp.forceBranch);
    EXPECT_FALSE(rsp.attributeSources[0].enabled);
    // The transform group stack belongs to the per-workload state and falls back to 1. The
    // viewport and geometry mode stacks, checked next, keep their pushed entry, so a list may push
    // before a full sync and pop after it.
    EXPECT_EQ(rsp.modelViewGroupStackSize, 1);
    EXPECT_EQ(rsp.viewportStack.size, 2);
    EXPECT_EQ(rsp.geometryModeStack.size, 2);
    EXPECT_EQ(f.processor().extendedOpcode(), 0);
}

}  // namespace

// ---- the F3D family and F3DEX, at the F3D numbering ----

namespace {

// There is no prepare step here: the test plants the same data for all rows, and a row says which
// family's numbering its commands are to be read with.
struct FamilyRow {
    const char* name;
    VE64::GBIFamily family;
    Commands commands;
    std::function<void(RendererFixture&)> check;
};

// G_TEXTURE at the F3D numbering with tile 5: the same mark as the F3DEX2 one.
constexpr uint32_t kF3DMarkW0 = 0xBB000000u | (5u << 8) | 2u;
// The count is stored minus one in bits 20 to 23 and the start in bits 16 to 19, so a load has 1
// to 16 vertices: two from slot 3 give 0x04130000. A count of 0 would wrap and overwrite the
// opcode.
constexpr uint32_t f3dVtxW0(uint32_t count, uint32_t start) { return 0x04000000u | (count - 1) << 20 | start << 16; }
// The start is stored doubled in bits 16 to 23 and the count as it is from bit 10, so two vertices
// from slot 3 give 0x04060800. The low ten bits stay 0.
constexpr uint32_t f3dexVtxW0(uint32_t count, uint32_t start) { return 0x04000000u | start << 17 | count << 10; }
// Each index is stored doubled in a byte of its own, which the shifts by 17, 9 and 1 do in one
// step: indices 1, 2, 0 give 0x00020400.
constexpr uint32_t exTri(uint32_t a, uint32_t b, uint32_t c) { return a << 17 | b << 9 | c << 1; }
// Index bytes of F3DIndex5 (index x 5) and of F3D (index x 10).
constexpr uint32_t by5(uint32_t a, uint32_t b, uint32_t c) { return a * 5 << 16 | b * 5 << 8 | c * 5; }
// What every row finds in RDRAM besides the fixed matrix at kData: four light
// records whose first byte (red) is 0x11, 0x33, 0x77 and 0x99; a vertex colour
// table of two entries; colour-indexed vertices naming its entries; three
// vertices at two depths; and the mark where F3D-numbered branches land.
constexpr uint32_t kLights = kData + 0x100, kColours = kData + 0x200, kIndexedVertices = kData + 0x300,
                   kF3DTarget = kTarget + 0x100, kBranchVertices = kData + 0x400;
// G_MTX at the F3D numbering: load and push the fixed matrix at kData.
constexpr uint32_t kF3DPushMatrixW0 = 0x01000000u | (0x4u | 0x2u) << 16;

std::vector<FamilyRow> familyRows() {
    using F = VE64::GBIFamily;
    // Builds the check for rows that only compare faces. The expected list is captured by value,
    // because the returned function is kept in the table long after this call has ended.
    const auto faces = [](std::vector<uint32_t> expected) {
        return [expected](RendererFixture& f) { EXPECT_EQ(dataOf(f).faceIndices, expected); };
    };
    // In the four-triangle command the second word gives each triangle two indices, lowest byte
    // first, and the first word's nibbles give the third. 0x21 with 3 is thus 1, 2, 3; the other
    // three triangles are all zeros there and are expected to be dropped. With 0x10213210 and
    // 0x123 the first triangle is 0, 1, 3 and the second 2, 3, 2.
    return {
        {"F3DVtx", F::F3D, {{f3dVtxW0(2, 3), kVertices}},
         [](RendererFixture& f) {
             EXPECT_EQ(dataOf(f).vertexCount(), 2u);
             EXPECT_EQ(rspOf(f).vertexDrawIndices[4], 1u);
         }},
        {"F3DTri1", F::F3D, {{f3dVtxW0(3, 0), kVertices}, {0xBF000000u, 0u << 16 | 10u << 8 | 20u}}, faces({0, 1, 2})},
        {"F3DQuadrangle", F::F3D, {{f3dVtxW0(4, 0), kVertices}, {0xB5000000u, 0u << 24 | 10u << 16 | 20u << 8 | 30u}},
         faces({0, 1, 2, 0, 2, 3})},
        // Indices are the vertex's byte offset / 10 past vertex 8 too.
        {"F3DQuadrangleOfHighIndices", F::F3D,
         {{f3dVtxW0(12, 0), kVertices}, {0xB5000000u, 90u << 24 | 100u << 16 | 110u << 8 | 0u}},
         faces({9, 10, 11, 9, 11, 0})},
        {"F3DTri1OfHighIndices", F::F3D, {{f3dVtxW0(12, 0), kVertices}, {0xBF000000u, 110u << 16 | 90u << 8 | 100u}},
         faces({11, 9, 10})},
        {"F3DMoveWordSegment", F::F3D, {{0xBC000000u | 5u << 10 | 6u, 0x123450}},
         [](RendererFixture& f) { EXPECT_EQ(rspOf(f).segment(5), 0x123450u); }},
        {"F3DMoveWordSegmentPastSeven", F::F3D, {{0xBC000000u | 13u << 10 | 6u, 0x123450}},
         [](RendererFixture& f) {
             // Segment 13 differs from 5 only in bit 3, so a segment number cut to three bits
             // would write to 5. Checking that 5 is still 0 catches that.
             EXPECT_EQ(rspOf(f).segment(13), 0x123450u);
             EXPECT_EQ(rspOf(f).segment(5), 0u);
         }},
        {"F3DTexture", F::F3D, {{kF3DMarkW0, kMarkW1}}, [](RendererFixture& f) { EXPECT_TRUE(markReached(f)); }},
        // The forced matrix's three following commands are consumed without running.
        {"F3DForcedMatrixConsumesThreeCommands", F::F3D,
         {{0x03000000u | 0x9Eu << 16, kData}, {kF3DMarkW0, kMarkW1}, {kF3DMarkW0, kMarkW1}, {kF3DMarkW0, kMarkW1}},
         [](RendererFixture& f) {
             // All three commands after the matrix are marks, so running any one of them would be
             // seen. The next row puts the mark fourth, which shows that no more than three are
             // consumed.
             EXPECT_TRUE(rspOf(f).modelViewProjForced);
             EXPECT_FALSE(markReached(f));
         }},
        {"F3DCommandAfterTheForcedMatrixRuns", F::F3D,
         {{0x03000000u | 0x9Eu << 16, kData}, {0, 0}, {0, 0}, {0, 0}, {kF3DMarkW0, kMarkW1}},
         [](RendererFixture& f) { EXPECT_TRUE(markReached(f)); }},
        {"F3DTri4OneTriangle", F::F3DTitleA, {{f3dVtxW0(4, 0), kVertices}, {0xB1000003u, 0x21u}}, faces({1, 2, 3})},
        {"F3DTri4FourTriangles", F::F3DTitleA, {{f3dVtxW0(4, 0), kVertices}, {0xB1000123u, 0x10213210u}},
         faces({0, 1, 3, 2, 3, 2, 1, 2, 1, 0, 1, 0})},
        {"F3DIndex5Tri1", F::F3DTitleC, {{0x04000000u | 0u << 16 | 4u << 9, kVertices}, {0xBF000000u, 5u << 16 | 10u << 8 | 15u}},
         faces({1, 2, 3})},
        {"F3DEXVtx", F::F3DEX, {{f3dexVtxW0(2, 3), kVertices}},
         [](RendererFixture& f) {
             EXPECT_EQ(dataOf(f).vertexCount(), 2u);
             EXPECT_EQ(rspOf(f).vertexDrawIndices[4], 1u);
         }},
        {"F3DEXTri2", F::F3DEX, {{f3dexVtxW0(3, 0), kVertices}, {0xB1000000u | exTri(0, 1, 2), exTri(2, 1, 0)}},
         faces({0, 1, 2, 2, 1, 0})},
        {"F3DEXTri1", F::F3DEX, {{f3dexVtxW0(3, 0), kVertices}, {0xBF000000u, exTri(2, 0, 1)}}, faces({2, 0, 1})},
        {"F3DEXTri1EachIndexFromItsOwnByte", F::F3DEX, {{f3dexVtxW0(3, 0), kVertices}, {0xBF000000u, exTri(1, 2, 0)}},
         faces({1, 2, 0})},
        {"F3DEXQuadrangle", F::F3DEX, {{f3dexVtxW0(4, 0), kVertices}, {0xB5000000u, 3u << 25 | 1u << 17 | 2u << 9 | 0u << 1}},
         faces({3, 1, 2, 3, 2, 0})},
        // G_POPMTX pops the modelview when w1 is 0 and nothing for the projection (1).
        {"F3DPopMtxPopsTheModelview", F::F3D, {{kF3DPushMatrixW0, kData}, {0xBD000000u, 0}},
         [](RendererFixture& f) { EXPECT_EQ(rspOf(f).modelViewStack.size, 1); }},
        {"F3DPopMtxOfTheProjectionDoesNothing", F::F3D, {{kF3DPushMatrixW0, kData}, {0xBD000000u, 1}},
         [](RendererFixture& f) { EXPECT_EQ(rspOf(f).modelViewStack.size, 2); }},
        // F3DTri4 has G_MOVEWORD where G_POPMTX was.
        {"F3DTri4MoveWordInsteadOfPopMtx", F::F3DTitleA, {{kF3DPushMatrixW0, kData}, {0xBD000000u | 5u << 10 | 6u, 0x123450}},
         [](RendererFixture& f) {
             // Opcode 0xBD is sent here with a segment's move-word data. The stack stays at 2, so
             // nothing was popped, and segment 5 has its base, so the word was read as G_MOVEWORD.
             EXPECT_EQ(rspOf(f).modelViewStack.size, 2);
             EXPECT_EQ(rspOf(f).segment(5), 0x123450u);
         }},
        // G_MOVEMEM 0x86-0x94 load lights 0-7 ((index - 0x86) / 2); 0x96 and odd
        // indices load none.
        {"F3DMoveMemLights", F::F3D,
         {{0x03860000u, kLights}, {0x038C0000u, kLights + 16}, {0x03940000u, kLights + 32},
          {0x03960000u, kLights + 48}, {0x03870000u, kLights + 48}, {0x03950000u, kLights + 48}},
         [](RendererFixture& f) {
             // Index 0x8C gives (0x8C - 0x86) / 2 = 3 and 0x94 gives 7, the last light. The
             // refused indices point at the fourth record, whose 0x99 must not turn up in any
             // slot; the zeros check the lights no command named.
             const uint8_t red[8] = {0x11, 0, 0, 0x33, 0, 0, 0, 0x77};
             for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(rspOf(f).lights[i].bytes[3], red[i]) << "light " << i;
         }},
        // F3DIndex5: the vertex start and every triangle index are bytes / 5.
        {"F3DIndex5VtxStartsAtTheByteBy5", F::F3DTitleC, {{0x04000000u | 20u << 16 | 2u << 9, kVertices}},
         [](RendererFixture& f) {
             // The byte 20 / 5 = 4 is the first slot, so slots 4 and 5 hold draw vertices 0 and 1.
             // Taken as a plain index or divided by 10 it would fill other slots.
             EXPECT_EQ(dataOf(f).vertexCount(), 2u);
             EXPECT_EQ(rspOf(f).vertexDrawIndices[4], 0u);
             EXPECT_EQ(rspOf(f).vertexDrawIndices[5], 1u);
         }},
        {"F3DIndex5Tri1PastIndex3", F::F3DTitleC,
         {{0x04000000u | 0u << 16 | 8u << 9, kVertices}, {0xBF000000u, by5(4, 7, 5)}}, faces({4, 7, 5})},
        {"F3DIndex5Tri2", F::F3DTitleC,
         {{0x04000000u | 0u << 16 | 8u << 9, kVertices}, {0xB1000000u | by5(6, 4, 1), by5(7, 5, 2)}},
         faces({6, 4, 1, 7, 5, 2})},
        // Indices past 25 take all eight bits of their byte (26 x 5 = 130).
        {"F3DIndex5Tri2OfHighIndices", F::F3DTitleC,
         {{0x04000000u | 0u << 16 | 30u << 9, kVertices}, {0xB1000000u | by5(29, 26, 27), by5(28, 25, 1)}},
         faces({29, 26, 27, 28, 25, 1})},
        {"F3DIndex5Quadrangle", F::F3DTitleC,
         {{0x04000000u | 0u << 16 | 8u << 9, kVertices}, {0xB5000000u, 4u * 5 << 24 | by5(6, 7, 5)}},
         faces({4, 6, 7, 4, 7, 5})},
        // F3DColorIndex: 12-byte vertices whose byte 7 names their colour in the
        // table G_SETVTXCOLORBASE (0x07) gave.
        {"F3DColorIndexVerticesTakeTheTablesColours", F::F3DTitleB,
         {{0x07000000u, kColours}, {0x04000000u | 1u << 20 | 0u << 16, kIndexedVertices}},
         [](RendererFixture& f) {
             // Vertex 0 has the table offset 4 and vertex 1 the offset 0, so the colours come out
             // in the reverse of the table's order and cannot match by reading the table straight
             // through. The positions have three floats per vertex: the second vertex's z of -21
             // also confirms the step of 12 bytes between records.
             ASSERT_EQ(dataOf(f).vertexCount(), 2u);
             const std::vector<uint8_t> colours(dataOf(f).normColBytes.begin(), dataOf(f).normColBytes.begin() + 8);
             EXPECT_EQ(colours, (std::vector<uint8_t>{50, 60, 70, 80, 10, 20, 30, 40}));
             EXPECT_EQ(dataOf(f).posFloats[0], 3.0f);
             EXPECT_EQ(dataOf(f).posFloats[4], 4.0f);
             EXPECT_EQ(dataOf(f).posFloats[5], -21.0f);
         }},
        {"F3DColorIndexFourTriangles", F::F3DTitleB,
         {{0x07000000u, kColours}, {0x04000000u | 3u << 20, kIndexedVertices}, {0xB1000003u, 0x21u}},
         faces({1, 2, 3})},
        // F3DEX G_MODIFYVTX: vertex w0 1..15, byte offset w0 16..23.
        {"F3DEXModifyVtxColour", F::F3DEX,
         {{f3dexVtxW0(3, 0), kVertices}, {0xB2000000u | 16u << 16 | 2u << 1, 0x01020304u}},
         [](RendererFixture& f) {
             // Byte offset 16 is the colour. All three vertices are compared, so a change that
             // also hit a neighbour, or took the doubled index 4 for the vertex, would be seen.
             const std::vector<uint8_t> colours(dataOf(f).normColBytes.begin(), dataOf(f).normColBytes.begin() + 12);
             EXPECT_EQ(colours, (std::vector<uint8_t>{9, 8, 7, 6, 9, 8, 7, 6, 1, 2, 3, 4}));
         }},
        {"F3DEXModifyVtxScreenPosition", F::F3DEX,
         {{f3dexVtxW0(3, 0), kVertices}, {0xB2000000u | 24u << 16 | 1u << 1, 0xFFFC0008u}},
         [](RendererFixture& f) {
             // Byte offset 24 is the screen x and y, signed and in quarter pixels: 0xFFFC is -4 /
             // 4 = -1 and 8 / 4 = 2. Screen positions take four floats per vertex, so vertex 1
             // starts at element 4.
             EXPECT_EQ(dataOf(f).posScreen[4], -1.0f);
             EXPECT_EQ(dataOf(f).posScreen[5], 2.0f);
         }},
        // F3DEX G_BRANCH_Z: to the last G_RDPHALF_1 when the given depth (/ 65536)
        // is beyond 1024 x the vertex's screen depth: vertex 2 of these at 0.975,
        // the others at 0.95 (998.4 and 972.8).
        {"F3DEXBranchZTakenForADepthBeyondTheVertex", F::F3DEX,
         {{f3dexVtxW0(3, 0), kBranchVertices}, {0xB4000000u, kF3DTarget}, {0xB0000000u | 2u << 1, 1000u << 16}},
         [](RendererFixture& f) { EXPECT_TRUE(markReached(f)); }},
        {"F3DEXBranchZNotTakenForADepthShortOfIt", F::F3DEX,
         {{f3dexVtxW0(3, 0), kBranchVertices}, {0xB4000000u, kF3DTarget}, {0xB0000000u | 2u << 1, 990u << 16}},
         [](RendererFixture& f) { EXPECT_FALSE(markReached(f)); }},
    };
}

class F3DFamilyOpcodes : public testing::TestWithParam<FamilyRow> {};

TEST_P(F3DFamilyOpcodes, CommandChangesWhatItNames) {
    // All data is planted before the family is chosen, and for every row, so each row may use any
    // of the areas in its commands. The plain vertices at kVertices come from prepareGeometry.
    RendererFixture f;
    prepareGeometry(f);
    plantFixedIdentityScaled(f.rdram(), kData, 4);
    const uint8_t reds[4] = {0x11, 0x33, 0x77, 0x99};
    for (uint32_t k = 0; k < 4; ++k) cvtest::putU8(f.rdram(), kLights + 16 * k, reds[k]);
    const uint8_t colours[8] = {10, 20, 30, 40, 50, 60, 70, 80};
    for (uint32_t k = 0; k < 8; ++k) cvtest::putU8(f.rdram(), kColours + k, colours[k]);
    // Even vertices name the second colour (offset 4) and odd ones the first. Bytes 6 and 8 to 11
    // are not written, as no row checks what they give.
    for (uint32_t k = 0; k < 4; ++k) {  // x, y, z; byte 7 the colour's offset; s, t
        const uint32_t at = kIndexedVertices + 12 * k;
        cvtest::putS16(f.rdram(), at, int16_t(3 + k));
        cvtest::putS16(f.rdram(), at + 2, int16_t(4));
        // k is unsigned, so the subtraction wraps and the conversion to 16 bits brings back the
        // negative number: -21 for k = 1.
        cvtest::putS16(f.rdram(), at + 4, int16_t(-20 - k));
        cvtest::putU8(f.rdram(), at + 7, uint8_t(k % 2 == 0 ? 4 : 0));
    }
    // Just vertex 2 lies farther away, at z -40. A handler that used another vertex would compare
    // with 972.8 instead of 998.4, and the given depth of 990 would then branch in the row that
    // expects no branch.
    for (uint32_t k = 0; k < 3; ++k)
        cvtest::plantVertex(f.rdram(), kBranchVertices + 16 * k, {0, 0, int16_t(k == 2 ? -40 : -20)});
    f.command(kF3DTarget, kF3DMarkW0, kMarkW1);
    // The target ends with the F3D-numbered end command, since these families would not read the
    // F3DEX2 one as an end.
    f.command(kF3DTarget + 8, 0xB8000000u, 0);
    // An unrecognised microcode read as the row's family.
    f.processor().gbiManager().setForcedFamily(GetParam().family);
    f.processor().loadUcodeGBI(0x400000, 0x402000, true);
    // These assertions stop the test when the load gave no GBI or another family's, where the
    // row's commands would be read with the wrong numbering and fail in misleading ways.
    ASSERT_NE(f.processor().currentGBI(), nullptr);
    ASSERT_EQ(f.processor().currentGBI()->family, GetParam().family);
    const uint64_t skipped = f.processor().skippedCommands();
    Commands commands = GetParam().commands;
    // This command ends the walk in these families. runList still adds the F3DEX2 terminator
    // behind it, which is never reached.
    commands.push_back({0xB8000000u, 0});  // G_ENDDL at the F3D numbering
    runList(f, commands);
    EXPECT_EQ(f.processor().skippedCommands(), skipped);
    GetParam().check(f);
}

INSTANTIATE_TEST_SUITE_P(Table, F3DFamilyOpcodes, testing::ValuesIn(familyRows()),
                         [](const testing::TestParamInfo<FamilyRow>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A forced matrix in the last two command slots of RDRAM: the commands it would
// consume are not there, and the walk stops inside RDRAM.
TEST(F3DFamily, AForcedMatrixAtTheEndOfRDRAMStaysInside) {
    RendererFixture f;
    f.processor().gbiManager().setForcedFamily(VE64::GBIFamily::F3D);
    f.processor().loadUcodeGBI(0x400000, 0x402000, true);
    plantFixedIdentityScaled(f.rdram(), kData, 4);
    // This is 0x7FFFF0: one slot for the matrix command and one for the mark. The matrix consumes
    // three commands, so two of them would lie past the end.
    const uint32_t last = (8u << 20) - 16;
    f.command(last, 0x03000000u | 0x9Eu << 16, kData);
    f.command(last + 8, kF3DMarkW0, kMarkW1);
    f.processor().processDisplayList(last);
    // The matrix itself must still take effect; only the advance over its missing commands is cut
    // short at the end of RDRAM.
    EXPECT_TRUE(rspOf(f).modelViewProjForced);
    EXPECT_FALSE(markReached(f)) << "consumed as part of the matrix";
}

}  // namespace

namespace {

// The branch on depth decides on the vertex its command names (w0 bits 1..11 for
// G_BRANCH_Z, 1..7 for F3DZEX2's G_BRANCH_W), whichever vertex of the buffer
// that is: the named one alone lies at the other depth, so reading any other
// vertex, or none, turns the decision. Vertices at z -20 lie at screen depth
// 0.95 (972.8 x 1/1024) and clip w 20, those at z -40 at 0.975 (998.4) and w 40;
// the given depth 985 (w 30) branches past the nearer ones only.
TEST(DepthBranch, DecidesOnTheVertexItsCommandNames) {
    using F = VE64::GBIFamily;
    // Each entry holds the command words of one family, so the loop body below is the same for
    // all. G_BRANCH_Z takes its depth in the upper 16 bits, hence 985 << 16, while G_BRANCH_W
    // compares with the plain number 30. The loaders capture nothing, which is what lets them be
    // stored as function pointers.
    const struct {
        const char* name;
        F family;
        uint32_t halfW0, branchW0, endW0, value, target, markW0;
        uint32_t (*load)(uint32_t count, uint32_t start);
    } families[] = {
        {"F3DEX2 G_BRANCH_Z", F::F3DEX2, 0xE1000000u, 0x04000000u, cvtest::kEndDL, 985u << 16, kTarget, kMarkW0,
         [](uint32_t count, uint32_t start) { return cvtest::vtxW0(count, start); }},
        {"F3DEX G_BRANCH_Z", F::F3DEX, 0xB4000000u, 0xB0000000u, 0xB8000000u, 985u << 16, kF3DTarget, kF3DMarkW0,
         [](uint32_t count, uint32_t start) { return f3dexVtxW0(count, start); }},
        {"F3DZEX2 G_BRANCH_W", F::F3DZEX2, 0xE1000000u, 0x04000000u, cvtest::kEndDL, 30u, kTarget, kMarkW0,
         [](uint32_t count, uint32_t start) { return cvtest::vtxW0(count, start); }},
    };
    // Two loads of 63: buffer entries 0..62 and 64..126.
    constexpr uint32_t kArea = 0x40000;
    for (const auto& family : families) {
        // In binary these indices set and clear each of the seven bits in different mixes: 85 is
        // 1010101 and 42 is 0101010. A field read with a bit missing or shifted therefore names
        // another vertex. 63 is left out since neither load fills it.
        for (const uint32_t named : {1u, 2u, 5u, 10u, 21u, 42u, 85u, 126u}) {
            for (const bool namedIsNearer : {true, false}) {
                SCOPED_TRACE(testing::Message() << family.name << ", vertex " << named
                                                << (namedIsNearer ? " nearer" : " farther") << " than the rest");
                // A new fixture for each case is needed, as the mark from a branch taken earlier
                // would otherwise still be there for the next one.
                RendererFixture f;
                prepareGeometry(f);
                f.command(kF3DTarget, kF3DMarkW0, kMarkW1);
                f.command(kF3DTarget + 8, 0xB8000000u, 0);
                // The fixture starts with F3DEX2, so only the other two families have to be
                // forced.
                if (family.family != F::F3DEX2) {
                    f.processor().gbiManager().setForcedFamily(family.family);
                    f.processor().loadUcodeGBI(0x400000, 0x402000, true);
                    ASSERT_EQ(f.processor().currentGBI()->family, family.family);
                }
                for (uint32_t v = 0; v < 127; ++v) {
                    // With the named vertex nearer, this is true for that vertex alone; otherwise
                    // it is true for all but that one. For named 5, vertex 5 is at z -20 and the
                    // rest at -40, then the other way round.
                    const bool near = (v == named) == namedIsNearer;
                    cvtest::plantVertex(f.rdram(), kArea + 16 * v, {0, 0, int16_t(near ? -20 : -40)});
                }
                // The list goes to run directly because each family brings its own end command.
                // The target must be given in the command before the branch, and the vertex index
                // is stored doubled, from bit 1.
                f.run(kHandlerList, {{family.load(63, 0), kArea},
                                     {family.load(63, 64), kArea + 16 * 64},
                                     {family.halfW0, family.target},
                                     {family.branchW0 | named << 1, family.value},
                                     {family.endW0, 0}});
                // If a load had been cut short, the named vertex might not be in the buffer and
                // the branch result would mean nothing, so this is asserted first.
                ASSERT_EQ(dataOf(f).vertexCount(), 126u);
                EXPECT_EQ(markReached(f), namedIsNearer);
            }
        }
    }
}

// Every index of a triangle command names its own vertex of the whole buffer:
// vertices 0 to 62 and 64 to 126 loaded (two loads of 63, draw indices 0 to 62
// and 63 to 125), then G_TRI1, both triangles of G_TRI2 and G_QUAD name vertices
// of each power of two up to 64 and the last ones in every position.
TEST(TriangleIndices, EveryIndexOfATriangleCommandNamesItsVertex) {
    constexpr uint32_t kArea = 0x40000;
    // Turns a buffer slot into the draw index. Slot 63 is left empty between the two loads, so
    // slots above it come one earlier: 62 stays 62, 64 becomes 63 and 126 becomes 125. It must not
    // be asked for 63.
    const auto drawn = [](uint32_t v) { return v < 63 ? v : v - 1; };
    // Every triple is paired with every other and with itself, 36 cases in all, so each index is
    // tried in the first and in the second triangle of the two-triangle commands.
    const uint32_t named[][3] = {{1, 2, 4}, {8, 16, 32}, {64, 65, 126}, {126, 64, 1}, {66, 100, 120}, {32, 96, 2}};
    for (const auto& a : named) {
        for (const auto& b : named) {
            SCOPED_TRACE(testing::Message() << a[0] << " " << a[1] << " " << a[2] << " / " << b[0] << " " << b[1]
                                            << " " << b[2]);
            RendererFixture f;
            prepareGeometry(f);
            for (uint32_t v = 0; v < 127; ++v)
                cvtest::plantVertex(f.rdram(), kArea + 16 * v, {int16_t(v), int16_t(2 * v), -20});
            // The second triangle of G_TRI2 takes the first triple rotated to third, first,
            // second. An index of a triple is thus tried in more than one position, and a handler
            // that swapped two positions would give a different order.
            f.run(kHandlerList, {{cvtest::vtxW0(63, 0), kArea},
                                 {cvtest::vtxW0(63, 64), kArea + 16 * 64},
                                 {cvtest::tri1W0(a[0], a[1], a[2]), 0},
                                 {cvtest::tri2W0(b[0], b[1], b[2]), cvtest::triWord(a[2], a[0], a[1])},
                                 {0x07000000u | cvtest::triWord(a[0], a[1], a[2]), cvtest::triWord(b[0], b[1], b[2])},
                                 {cvtest::kEndDL, 0}});
            ASSERT_EQ(dataOf(f).vertexCount(), 126u);
            // Faces are appended in the order of the commands, so the whole array of fifteen
            // indices, three for G_TRI1 and six for each of the others, is compared at once. A
            // missing or extra triangle fails as well as a wrong index.
            const std::vector<uint32_t> expected = {
                drawn(a[0]), drawn(a[1]), drawn(a[2]),  // G_TRI1
                drawn(b[0]), drawn(b[1]), drawn(b[2]), drawn(a[2]), drawn(a[0]), drawn(a[1]),  // G_TRI2
                drawn(a[0]), drawn(a[1]), drawn(a[2]), drawn(b[0]), drawn(b[1]), drawn(b[2])};  // G_QUAD
            EXPECT_EQ(dataOf(f).faceIndices, expected);
        }
    }
}

}  // namespace
