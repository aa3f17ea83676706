// The blast column (contact radius 12.0 then 3.0 up to t 74, the column's
// rise and spread, the three fades, the end) and the colour sparkle (fade in
// and out, growth, the colour cycle, the end). Made by their real init routines.
#include "game/vram/field_objects.h"
#include "tests/game/field_objects/update_fixture.h"

namespace blast_column_test {

using namespace gametest;
namespace fov = game::field_objects::vram;

class BlastColumn : public UpdateTest {
protected:
    BlastColumn() {
        put_f64(0x8021AF50, 0.5);
        put_f64(0x8021AF58, 0.125);
        put_f64(0x8021AF60, 0.25);
        put_f64(0x8021AF68, 0.5);
        put_f64(0x8021AF70, 1.0);
        put_f64(0x8021AF78, 0.0625);
    }
    uint32_t frame(uint32_t routine) { return run(routine, object, kTable); }
};

TEST_F(BlastColumn, ItLaunchesWideOnItsFirstFrameNarrowUpToSeventyFourAndEndsWhenFaded) {
    init(fov::blast_column_setup);
    scene = 27;
    level = 2.0f;
    mem().u16(object + 0xA2, 0x321).u16(object + 0x3C, 0);
    const uint32_t r0 = rec(0);
    mem().f32(r0 + 0x1C, 0.0f).f32(r0 + 0x18, 4.0f).u8(r0 + 0x4B, 0);
    mem().u8(rec(1) + 0x4B, 200).u8(rec(2) + 0x4B, 0);
    std::vector<uint32_t> radii;
    int frames = 0;
    while (frames < 200 && frame(fov::blast_column_run) == 1) {
        ++frames;
        if (frames == 1) {
            EXPECT_EQ(f32(r0 + 0x1C), 0.125f);
            EXPECT_EQ(f32(r0 + 8), 2.5f + 12.5f) << "y + y scale x 100";
            EXPECT_EQ(f32(r0 + 0x18), 3.75f);
            EXPECT_EQ(mem().u8(r0 + 0x4B), 55u);
            EXPECT_EQ(mem().u8(rec(2) + 0x4B), 60u);
        }
    }
    for (const FakeCall& l : launches->calls()) radii.push_back(l.a[3]);
    ASSERT_EQ(radii.size(), 75u) << "t 0 to 74";
    EXPECT_EQ(radii[0], std::bit_cast<uint32_t>(12.0f));
    EXPECT_EQ(radii[1], std::bit_cast<uint32_t>(3.0f));
    EXPECT_EQ(radii[74], std::bit_cast<uint32_t>(3.0f));
    EXPECT_EQ(launches->calls()[0].stack[0], 0x321u);
    EXPECT_EQ(launches->calls()[0].stack[3], 70u) << "(15 x 2 + 5) x 2.0: scene 27 gives 2 tens";
    EXPECT_LE(f32(r0 + 0x1C), 0.5f) << "the column stops rising";
    // 220 after t 0..3, then -4 a frame from t 21: below 8 at t 74.
    EXPECT_EQ(frames, 74);
    EXPECT_EQ(mem().u8(mem().u32(kTable + 4) + 0x22), 0u) << "the flash faded and hidden";
    EXPECT_EQ(mem().u8(mem().u32(kTable + 8) + 0x22), 0u) << "the ring too";
    EXPECT_EQ(pointers->calls().back().a[1], 1205u);
}

TEST_F(BlastColumn, TheSparkleFadesInCyclesItsColoursAndFadesOut) {
    init(fov::colour_sparkle_setup);
    const uint32_t r0 = rec(0);
    mem().u8(r0 + 0x4B, 0).f32(r0 + 0x18, 1.0f).f32(r0 + 0x1C, 1.0f).u16(object + 0x3C, 0);
    sine = 0.5f;
    cosine = -0.25f;
    ASSERT_EQ(frame(fov::colour_sparkle_run), 1u);
    EXPECT_EQ(mem().u8(r0 + 0x4B), 20u);
    EXPECT_EQ(f32(r0 + 0x18), 1.0625f);
    EXPECT_EQ(mem().u32(r0 + 0x4C) >> 8, 0xBF6060u) << "trunc(191.5), trunc(96.0), trunc(96.25)";
    EXPECT_EQ(mem().u32(r0 + 0x48) >> 8, 0xDFAFAFu) << "(each + 255) >> 1";
    int frames = 1;
    while (frames < 100 && frame(fov::colour_sparkle_run) == 1) ++frames;
    // 200 after t 0..9, then -6 a frame from t 18: below 6 at t 50.
    EXPECT_EQ(frames, 50);
    out_of_bounds->returns({1});
    mem().u8(r0 + 0x4B, 100).u16(object + 0x3C, 12);
    EXPECT_EQ(frame(fov::colour_sparkle_run), 0u) << "left the room";
}

}  // namespace blast_column_test
