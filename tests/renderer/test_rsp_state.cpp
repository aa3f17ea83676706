// The geometry state the family handlers drive: matrices (fixed-point decoding,
// the projection split, stacks, G_MW_MATRIX), addresses, viewports, lights,
// modes and transform groups.
#include <gtest/gtest.h>

#include <cstring>

#include "renderer/base/matrix.h"
#include "renderer/display_lists/state/rdp.h"
#include "renderer/display_lists/state/rsp.h"
#include "support/geometry_commands.h"
#include "support/renderer_fixture.h"

namespace {

using VE64::Matrix4;

// Fills the matrix row by row, so a translation sits in values 12 to 14, the last row, as the
// row-vector products below expect. Pass at most sixteen values: a seventeenth would be written to
// row 4, past the end.
Matrix4 fromRows(std::initializer_list<float> values) {
    Matrix4 m;
    int i = 0;
    for (float v : values) m.m[i / 4][i % 4] = v, ++i;
    return m;
}

// The F3DEX2 parameter bits.
constexpr uint8_t kPush = 0x1, kLoad = 0x2, kProjection = 0x4;

// The expected value is built independently of fixedToFloat, by joining the two halves into one
// signed 16.16 number.
TEST(FixedMatrix, HalvesDecodeToTheExactRationalRoundedOnce) {
    struct Case {
        uint16_t integer, fraction;
    };
    const Case cases[] = {{0, 0},      {1, 0},      {0, 1},      {0xFFFF, 0x8000}, {0x7FFF, 0xFFFF},
                          {0x8000, 0}, {0x1234, 0x5678}, {0xFFFF, 0xFFFF}, {0x0100, 0x0001}};
    for (const Case& c : cases) {
        // The halves are joined as unsigned and only then read as signed, so the sign covers the
        // whole number: 0xFFFF:8000 becomes 0xFFFF8000, or -32768, which over 65536 is -0.5.
        const int64_t raw = static_cast<int32_t>((uint32_t(c.integer) << 16) | c.fraction);
        // A double holds any 32-bit integer exactly and dividing by a power of two loses nothing,
        // so the cast to float is the only rounding. 0x7FFF:FFFF needs 31 bits and does round, to
        // 32768.
        const float expected = static_cast<float>(static_cast<double>(raw) / 65536.0);
        EXPECT_EQ(VE64::fixedToFloat(static_cast<int16_t>(c.integer), c.fraction), expected)
            << std::hex << c.integer << ":" << c.fraction;
    }
    EXPECT_EQ(VE64::fixedToFloat(-1, 0x8000), -0.5f);
}

TEST(FixedMatrix, MatrixCommandLoadsAndMultipliesTheModelview) {
    cvtest::RendererFixture f;
    VE64::RSP& rsp = *f.state().rsp();
    int32_t values[16] = {};
    // 0x18000 is 1.5 in 16.16, so element 0 is -12 and element 15 is 10.5 plus 15/65536.
    for (int k = 0; k < 16; ++k) values[k] = (k - 8) * 0x18000 + k;  // mixed signs and fractions
    cvtest::plantFixedMatrix(f.rdram(), 0x3000, values);
    rsp.matrix(0x3000, kLoad);
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(rsp.modelViewStack.top().m[k / 4][k % 4], static_cast<float>(values[k] / 65536.0)) << k;
    EXPECT_EQ(rsp.modelViewPhysicalAddresses[0], 0x3000u);
    EXPECT_TRUE(rsp.modelViewProjChanged);

    // Scales x, y and z by 2 and leaves w at 1. Because the planted modelview has non-zero values
    // in its last row and column, multiplying in the wrong order would give a different matrix.
    const int32_t two[16] = {0x20000, 0, 0, 0, 0, 0x20000, 0, 0, 0, 0, 0x20000, 0, 0, 0, 0, 0x10000};
    cvtest::plantFixedMatrix(f.rdram(), 0x3040, two);
    // Taken by value before the push, since top() names the new entry afterwards.
    const Matrix4 before = rsp.modelViewStack.top();
    rsp.matrix(0x3040, kPush);  // multiply onto a copy
    EXPECT_EQ(rsp.modelViewStack.size, 2);
    EXPECT_EQ(rsp.modelViewStack.entries[0], before);
    // The new matrix goes on the left of the old one: it applies to a row vector first. The entry
    // below must stay as it was, which the check above covers.
    EXPECT_EQ(rsp.modelViewStack.top(), VE64::decodeFixedMatrix(f.rdram() + 0x3040) * before);
    // Popping more than was pushed stops at one entry, so the stack never becomes empty.
    rsp.popMatrices(5);
    EXPECT_EQ(rsp.modelViewStack.size, 1);
}

TEST(FixedMatrix, ModelviewPushAtDepth32OverwritesTheTop) {
    cvtest::RendererFixture f;
    VE64::RSP& rsp = *f.state().rsp();
    const Matrix4 id = Matrix4::identity();
    // The stack starts with one entry, so 31 pushes fill it to 32 and the other nine replace entry
    // 31. The addresses differ by 8 to show which call wrote last: i = 39.
    for (int i = 0; i < 40; ++i) rsp.applyMatrix(id, 0x100 + 8 * i, kPush | kLoad);
    EXPECT_EQ(rsp.modelViewStack.size, 32);
    EXPECT_EQ(rsp.modelViewSegmentedAddresses[31], 0x100u + 8 * 39);
}

TEST(ProjectionMatrix, LoadSplitsOnlyMatricesThatAreNeitherPerspectiveNorOrthographic) {
    cvtest::RendererFixture f;
    VE64::RSP& rsp = *f.state().rsp();
    // Perspective form: w comes from -z through element (2, 3), and element (3, 3) is 0.
    const Matrix4 perspective = fromRows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, -1, 0, 0, -2, 0});
    rsp.applyMatrix(perspective, 0x4000, kProjection | kLoad);
    EXPECT_EQ(rsp.projStack[0], perspective);
    EXPECT_EQ(rsp.viewStack[0], Matrix4::identity());
    EXPECT_EQ(rsp.viewProjStack[0], perspective);
    EXPECT_TRUE(rsp.projectionChanged);

    // Orthographic form: the last column is 0, 0, 0, 1, so w stays 1. The load must also replace
    // the earlier perspective rather than multiply with it.
    const Matrix4 ortho = fromRows({0.01f, 0, 0, 0, 0, 0.01f, 0, 0, 0, 0, -0.001f, 0, -1, 1, 0, 1});
    rsp.applyMatrix(ortho, 0x4000, kProjection | kLoad);
    EXPECT_EQ(rsp.projStack[0], ortho);
    EXPECT_EQ(rsp.viewStack[0], Matrix4::identity());

    Matrix4 combined = perspective;
    combined.m[3][3] = 0.5f;  // a view already folded in
    rsp.applyMatrix(combined, 0x4000, kProjection | kLoad);
    // Only the product of the two factors is checked, so the split may divide the matrix in any
    // way that multiplies back to what was loaded.
    EXPECT_EQ(rsp.viewStack[0] * rsp.projStack[0], combined);
    EXPECT_EQ(rsp.viewProjStack[0], combined);
}

TEST(ProjectionMatrix, MultiplyByTranslationGoesToTheViewAndByIdentityToTheProjection) {
    cvtest::RendererFixture f;
    VE64::RSP& rsp = *f.state().rsp();
    const Matrix4 perspective = fromRows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, -1, 0, 0, -2, 0});
    rsp.applyMatrix(perspective, 0x4000, kProjection | kLoad);
    const Matrix4 translate = fromRows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1});
    rsp.applyMatrix(translate, 0x4040, kProjection);
    EXPECT_EQ(rsp.viewStack[0], translate);
    EXPECT_EQ(rsp.projStack[0], perspective);
    // With row vectors the view stands on the left. The last row of the product is 5, 6, -9, -7,
    // where -9 is 7 * -1 + 1 * -2.
    EXPECT_EQ(rsp.viewProjStack[0], translate * perspective);
    rsp.applyMatrix(Matrix4::identity(), 0x4080, kProjection | kPush);  // push means nothing here
    EXPECT_EQ(rsp.projStack[0], perspective);
    EXPECT_EQ(rsp.projectionStackSize, 1);
    EXPECT_EQ(rsp.modelViewStack.size, 1);
    rsp.pushProjectionMatrix();
    // A push copies the current top, so the new level starts with the same matrices.
    EXPECT_EQ(rsp.viewProjStack[1], rsp.viewProjStack[0]);
    rsp.popProjectionMatrix();
    // The second pop finds only the base level and leaves it in place.
    rsp.popProjectionMatrix();
    EXPECT_EQ(rsp.projectionStackSize, 1);
}

TEST(ModifyMatrix, OffsetsPickTheMatrixAndTheHalf) {
    cvtest::RendererFixture f;
    VE64::RSP& rsp = *f.state().rsp();
    rsp.modelViewStack.top() = fromRows({0.5f, 1.25f, 2.75f, -3.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // 0xFF80 + 4: d = 4, the integer halves of (0, 2) and (0, 3).
    rsp.modifyMatrix(0xFF84, 0x00070009);
    // 2.75 is 0x0002:C000; replacing its integer half with 7 keeps the fraction, giving 7.75.
    EXPECT_EQ(rsp.modelViewStack.top().m[0][2], 7.75f);
    EXPECT_EQ(rsp.modelViewStack.top().m[0][3], 9.5f);  // -3.5 = 0xFFFC:8000, fraction kept
    EXPECT_FALSE(rsp.modelViewProjForced);

    // 0x20: d = 160 -> the combined matrix, fraction halves of row 0, columns 0-1.
    rsp.modelViewProj = fromRows({1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    rsp.modifyMatrix(0x20, 0x80004000);
    // 0x8000 / 65536 adds 0.5 to the integer 1, and 0x4000 / 65536 adds 0.25 to the integer 2
    // beside it.
    EXPECT_EQ(rsp.modelViewProj.m[0][0], 1.5f);
    EXPECT_EQ(rsp.modelViewProj.m[0][1], 2.25f);
    // Only a write to the combined matrix itself raises this flag; the modelview edit above left
    // it clear.
    EXPECT_TRUE(rsp.modelViewProjForced);

    const Matrix4 before = rsp.modelViewProj;
    rsp.modifyMatrix(0x40, 0xFFFFFFFF);  // d = 192: nothing
    EXPECT_EQ(rsp.modelViewProj, before);
}

// G_MW_MATRIX at each edge of its range: d = (offset + 128) & 0xFFFF names the
// modelview top (d 0-63), the view-projection top (64-127) or the combined
// matrix (128-191), integer halves below 32 of each block and fraction halves
// from 32; d 191, offset 0x3F, is the last byte it may touch (the fraction of
// the combined matrix's (3, 3)) and d 192, offset 0x40, touches nothing. The
// value 0x00030004 puts 3 in the first element's half and 4 in the next one's.
TEST(ModifyMatrix, EachEdgeOfItsRange) {
    // The first three values index expected[] below, so their order must match the checks. Nothing
    // would index past its end and is kept out by a test.
    enum Target { ModelView, ViewProj, Combined, Nothing };
    struct Case {
        uint16_t offset;
        Target target;
        int row, column;  // the first element written; column 3 has no second
        bool integer;
    };
    // Odd offsets lose their low bit: 0xFF9F gives d 31, element 15, which is (3, 3). 0x7F80 gives
    // d 0x8000, far past the last block.
    const Case cases[] = {
        {0xFF80, ModelView, 0, 0, true},  {0xFF9F, ModelView, 3, 3, true}, {0xFFA0, ModelView, 0, 0, false},
        {0xFFBF, ModelView, 3, 3, false}, {0xFFC0, ViewProj, 0, 0, true},  {0xFFFF, ViewProj, 3, 3, false},
        {0x0000, Combined, 0, 0, true},   {0x003F, Combined, 3, 3, false}, {0x0040, Nothing, 0, 0, false},
        {0x7F80, Nothing, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset 0x" << std::hex << c.offset);
        cvtest::RendererFixture f;
        VE64::RSP& rsp = *f.state().rsp();
        // The reset leaves all three matrices zero, so a written half shows up as its exact value
        // and a stray write elsewhere is seen.
        rsp.reset();
        rsp.modifyMatrix(c.offset, 0x00030004);
        Matrix4 expected[3] = {};
        if (c.target != Nothing) {
            const float unit = c.integer ? 1.0f : 1.0f / 65536.0f;
            expected[c.target].m[c.row][c.column] = 3 * unit;
            // In column 3 the second half is dropped; it must not run on into the next row or
            // block.
            if (c.column < 3) expected[c.target].m[c.row][c.column + 1] = 4 * unit;
        }
        EXPECT_EQ(rsp.modelViewStack.top(), expected[ModelView]);
        EXPECT_EQ(rsp.viewProjStack[0], expected[ViewProj]);
        EXPECT_EQ(rsp.modelViewProj, expected[Combined]);
        // A view-projection edit marks the projection as changed, while a combined edit raises the
        // forced flag instead. Each flag must stay clear for the other targets.
        EXPECT_EQ(rsp.projectionChanged, c.target == ViewProj);
        EXPECT_EQ(rsp.modelViewProjForced, c.target == Combined);
    }
}

TEST(RSPAddresses, SegmentsAndExtendedAddressing) {
    cvtest::RendererFixture f;
    VE64::RSP& rsp = *f.state().rsp();
    // Bits 24-27 of an address pick the segment, whose base is added to the low 24 bits:
    // 0x06000123 gives 0x200000 + 0x123.
    rsp.setSegment(6, 0x200000);
    EXPECT_EQ(rsp.fromSegmented(0x06000123), 0x200123u);
    EXPECT_EQ(rsp.fromSegmentedMasked(0x06000127), 0x200120u);
    EXPECT_EQ(rsp.fromSegmentedMaskedWord(0x06000127), 0x200124u);
    // Bit 31 without extended addressing: segment 6 of 0x86...
    EXPECT_EQ(rsp.fromSegmented(0x86000010), 0x200010u);
    f.state().setExtendedAddressing(1);
    // With extended addressing on, an address with bit 31 set skips the segment table and comes
    // back whole; the masked forms below also drop bit 31.
    EXPECT_EQ(rsp.fromSegmented(0x86000010), 0x86000010u);
    EXPECT_EQ(rsp.fromSegmentedMasked(0x86000010), 0x06000010u);
    // Aligned as the RSP reads: commands and matrices to 8 bytes, words to 4.
    EXPECT_EQ(rsp.fromSegmentedMasked(0x80001237), 0x00001230u);
    EXPECT_EQ(rsp.fromSegmentedMaskedWord(0x80001237), 0x00001234u);
}

TEST(RSPViewport, OriginMovesTheTranslationByTheImageWidth) {
    cvtest::RendererFixture f;
    VE64::RSP& rsp = *f.state().rsp();
    f.state().rdp()->setColorImage(0, 2, 320, 0x100000);
    const int16_t vp[8] = {640, 480, 511, 0, 640, 480, 511, 0};
    // RDRAM is word-swapped on the host, so the two 16-bit halves of each 32-bit word trade
    // places: half k is stored at index k ^ 1.
    for (int k = 0; k < 8; ++k) std::memcpy(f.rdram() + 0x5000 + 2 * (k ^ 1), &vp[k], 2);
    rsp.setViewportAlign(0x200, 0, 0);
    rsp.setViewport(0x5000);
    const VE64::ViewportRecord& r = rsp.viewportStack.top();
    // x and y are in quarter pixels, so 640 becomes 160 and 480 becomes 120, while z is divided by
    // 1024.
    EXPECT_EQ(r.scale[0], 160.0f);
    EXPECT_EQ(r.scale[2], 511.0f / 1024.0f);
    // The first 160 is the viewport's own translation; the second is the shift that origin 0x200
    // gives with an image 320 wide. Origin 0x800, tried below, adds nothing.
    EXPECT_EQ(r.translate[0], 160.0f + 160.0f);
    EXPECT_EQ(r.translate[1], 120.0f);
    EXPECT_TRUE(rsp.viewportChanged);
    rsp.setViewportAlign(0x800, 0, 0);
    rsp.setViewport(0x5000);
    EXPECT_EQ(rsp.viewportStack.top().translate[0], 160.0f);
}

TEST(RSPLights, IndicesOutsideTheTablesAreIgnored) {
    cvtest::RendererFixture f;
    VE64::RSP& rsp = *f.state().rsp();
    for (int i = 0; i < 16; ++i) f.rdram()[0x6000 + i] = static_cast<uint8_t>(i + 1);
    rsp.setLight(7, 0x6000);
    EXPECT_EQ(rsp.lights[7].bytes[15], 16);
    // Whole copies of the tables are kept, so that a write landing in any valid entry, not only
    // one past the end, fails the test.
    const auto lightsBefore = rsp.lights;
    const int16_t ratiosBefore[4] = {rsp.clipRatios[0], rsp.clipRatios[1], rsp.clipRatios[2], rsp.clipRatios[3]};
    rsp.setLight(8, 0x6000);  // G_MOVEMEM offsets 30-31 name light 8
    rsp.setLightColor(255, 0x12345678);
    rsp.setClipRatio(4, 7);
    rsp.setClipRatio(0xFF, 7);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(std::memcmp(rsp.lights[i].bytes, lightsBefore[i].bytes, 16), 0) << i;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rsp.clipRatios[i], ratiosBefore[i]);
    // A count above the table is cut to its eight entries rather than ignored.
    rsp.setLightCount(0x20);
    EXPECT_EQ(rsp.numLights, 8u);
    // The ratio arrives as an unsigned half word and is stored signed, so 0xFFFE reads back as -2.
    rsp.setClipRatio(3, 0xFFFE);
    EXPECT_EQ(rsp.clipRatios[3], -2);
}

TEST(RSPLights, LookAtIsNormalisedUnlessZero) {
    cvtest::RendererFixture f;
    VE64::RSP& rsp = *f.state().rsp();
    // Direction bytes at N64 offsets 8, 9, 10: host bytes 11, 10, 9.
    f.rdram()[0x6000 + (8 ^ 3)] = 3;
    f.rdram()[0x6000 + (9 ^ 3)] = static_cast<uint8_t>(-4);
    rsp.setLookAt(1, 0x6000);
    // The direction (3, -4, 0) has length 5, giving 0.6 and -0.8.
    EXPECT_FLOAT_EQ(rsp.lookAt[1][0], 0.6f);
    EXPECT_FLOAT_EQ(rsp.lookAt[1][1], -0.8f);
    // Nothing was written here, so the direction is zero; dividing it by its length would give NaN
    // instead of 0.
    rsp.setLookAt(0, 0x6100);
    EXPECT_EQ(rsp.lookAt[0][0], 0.0f);
}

TEST(RSPModes, OtherModeWordsAndStacksReachTheRDP) {
    cvtest::RendererFixture f;
    VE64::RSP& rsp = *f.state().rsp();
    VE64::RDP& rdp = *f.state().rdp();
    rsp.setOtherModeH(2, 20, 0x00300000);  // cycle type bits
    // Only bits 20-21 change: the default 0x00080CFF with 0x00300000 set in it.
    EXPECT_EQ(rdp.otherModeH(), 0x00380CFFu);
    // Length 32 is the edge case of the mask, because shifting a 32-bit one by 32 is undefined in
    // C++.
    rsp.setOtherModeL(32, 0, 0xDEADBEEF);  // a length of 32 replaces the word
    EXPECT_EQ(rdp.otherModeL(), 0xDEADBEEFu);
    rsp.pushOtherMode();
    rsp.setOtherMode(1, 2);
    rsp.popOtherMode();
    EXPECT_EQ(rdp.otherModeL(), 0xDEADBEEFu);
    // Writes to the RDP directly so that it differs from the RSP's stack; if the pop below sent
    // its word again, the 5 would be lost.
    rdp.setOtherMode(5, 5);
    rsp.popOtherMode();  // depth 1: the RDP is not told
    EXPECT_EQ(rdp.otherModeH(), 5u);

    f.state().drawCallChanges.clear();
    rsp.setGeometryMode(0x4);
    rsp.clearGeometryMode(0x00800000);
    // Keeps the bits of the first argument and then sets those of the second: 0x4 is dropped and
    // 0x10 added, leaving 0x10 alone.
    rsp.modifyGeometryMode(~0x4u, 0x10);
    EXPECT_EQ(rsp.geometryModeStack.top(), 0x10u);
    // Compared as a whole value, so the three calls must raise this one bit and no other.
    EXPECT_EQ(f.state().drawCallChanges.value, 1u << VE64::ChangeBit::GeometryMode);
    rsp.setObjRenderMode(3);
    EXPECT_TRUE(f.state().drawCallChanges.test(VE64::ChangeBit::ObjRenderMode));
}

TEST(RSPGroups, PushReplaceAndPop) {
    cvtest::RendererFixture f;
    VE64::RSP& rsp = *f.state().rsp();
    const uint8_t settings[13] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1};
    rsp.setTransformGroup(42, true, false, settings, false, false);
    // Records count from 1: size 1 means record 1 is current, and a push makes record 2 current
    // while record 1 keeps its values.
    EXPECT_EQ(rsp.modelViewGroupStackSize, 2);
    EXPECT_EQ(rsp.modelViewGroups[2].id, 42);
    EXPECT_EQ(rsp.modelViewGroups[2].positionMode, 1);
    EXPECT_EQ(rsp.modelViewGroups[1], VE64::TransformGroup{});
    // Without a push the group replaces the current record, so the size stays 1.
    rsp.setTransformGroup(43, false, true, settings, false, false);
    EXPECT_EQ(rsp.projectionGroupStackSize, 1);
    EXPECT_EQ(rsp.projectionGroups[1].id, 43);
    rsp.popTransformGroups(9, false);
    EXPECT_EQ(rsp.modelViewGroupStackSize, 1);
    f.state().resetExtended();
    EXPECT_EQ(rsp.projectionGroups[1], VE64::TransformGroup{});
}

// The extended reset returns both transform-group stacks to their defaults, each
// of its own: size 1, not changed, draw index 0 and record 1 the default group,
// whichever group was set in place or pushed; and every extended matrix, the
// direction matrix, the attribute sources and the forced branch with them.
TEST(RSPGroups, TheExtendedResetReturnsEachStackToItsDefault) {
    cvtest::RendererFixture f;
    VE64::RSP& rsp = *f.state().rsp();
    const uint8_t settings[13] = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 0, 0};
    // For each stack, the first call replaces record 1 and the second pushes record 2, so the
    // reset has both kinds of change to undo.
    for (const bool projection : {false, true}) {
        rsp.setTransformGroup(projection ? 7 : 5, false, projection, settings, false, false);
        rsp.setTransformGroup(projection ? 8 : 6, true, projection, settings, false, false);
    }
    rsp.modelViewGroupDrawIndex = 3;
    rsp.projectionGroupDrawIndex = 4;
    rsp.setVertexAttributeSource(true, 1, 0x1000, 2);
    rsp.setForceBranch(true);
    // These assertions prove that the state really differs from the defaults; without them the
    // checks after the reset could pass on untouched values.
    ASSERT_EQ(rsp.modelViewGroups[1].id, 5);
    ASSERT_EQ(rsp.projectionGroups[1].id, 7);
    ASSERT_EQ(rsp.projectionGroupStackSize, 2);
    rsp.extendedView = rsp.extendedProj = fromRows({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1});
    rsp.extendedDirections[2][3] = 5.0f;

    rsp.resetExtended();
    EXPECT_EQ(rsp.modelViewGroupStackSize, 1);
    EXPECT_EQ(rsp.projectionGroupStackSize, 1);
    EXPECT_EQ(rsp.modelViewGroups[1], VE64::TransformGroup{});
    EXPECT_EQ(rsp.projectionGroups[1], VE64::TransformGroup{});
    EXPECT_FALSE(rsp.modelViewGroupChanged);
    EXPECT_FALSE(rsp.projectionGroupChanged);
    EXPECT_EQ(rsp.modelViewGroupDrawIndex, 0u);
    EXPECT_EQ(rsp.projectionGroupDrawIndex, 0u);
    for (const Matrix4* m : {&rsp.extendedView, &rsp.extendedProj, &rsp.extendedViewProj, &rsp.extendedInvView,
                             &rsp.extendedInvProj, &rsp.extendedInvViewProj})
        EXPECT_EQ(*m, Matrix4::identity());
    // The direction matrix has three rows of four, so its default is an identity without the last
    // row, and the 5 placed at (2, 3) must be gone.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(rsp.extendedDirections[r][c], r == c ? 1.0f : 0.0f) << r << "," << c;
    for (const auto& source : rsp.attributeSources) {
        EXPECT_FALSE(source.enabled);
        EXPECT_EQ(source.arrayAddress, 0u);
    }
    EXPECT_FALSE(rsp.forceBranch);
}

TEST(RSPReset, GBIMasksAndF3DEX2ResetHandler) {
    cvtest::RendererFixture f;
    VE64::RSP& rsp = *f.state().rsp();
    // The fixture's microcode is of the F3DEX2 family: its masks and clip ratios.
    EXPECT_EQ(rsp.cullBothMask, 0x600u);
    EXPECT_EQ(rsp.projectionFlag, 0x4u);
    EXPECT_EQ(rsp.pushFlag, 0x1u);
    EXPECT_EQ(rsp.shadingSmoothMask, 0x200000u);
    // The microcode's own ratios are 2 and -2; a plain reset, checked below, goes back to 1, so
    // they have to be applied again after it.
    EXPECT_EQ(rsp.clipRatios[0], 2);
    EXPECT_EQ(rsp.clipRatios[3], -2);
    rsp.reset();
    EXPECT_EQ(rsp.clipRatios[0], 1);
    // The combined matrix resets to all zeros, not to the identity.
    EXPECT_EQ(rsp.modelViewProj, Matrix4{});
    EXPECT_EQ(rsp.otherModeStack.top().h, 0x00080CFFu);
    EXPECT_EQ(rsp.geometryModeStack.top(), 0x00800000u);
    EXPECT_EQ(rsp.viewportOrigin, 0x800);
}

}  // namespace
