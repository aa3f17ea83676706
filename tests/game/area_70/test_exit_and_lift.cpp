// File 20's exit (60 frames deaf, within 25.0, the walk to (-42, 272), area
// 72 written before the type-9 request, asked once), its lift ride (the
// shaft of kind 660, 300 frames of speed phases against the MIPS build, the
// height kept in (0, 20], three sounds, flag 416, area 80 type 16) and the
// scrolling part (bytes +0x4C and +0x4D equal, wrapping, stopped while frozen).
#include "game/area_70/room.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "tests/game/area_70/area_70_fixture.h"

namespace file20_exit_and_lift_test {

using namespace gametest::area_modules;  // NOLINT

// Plants the floats and doubles that the exit and the lift read from the module's data, and fakes
// the display list lookup with a fixed address that the lift's part must then carry.
class File20Rooms : public File20Test {
protected:
    // Sizes of the lift's two speed steps, planted as doubles while the speed itself is a float.
    // The sum is rounded to a float again in each frame, which is why the ride is compared bit by
    // bit.
    static constexpr double kBuildUp = 0.033333333333333333, kRunBack = 0.05;
    File20Rooms() {
        // The z of the exit's point: with the player at x -65.0, z 325.0 is exactly 25.0 away and
        // taken, 325.1 is not.
        image_f32(0x80246C10, 300.0f);
        // Two views of six floats, the eye's three and then the look's three: 50.0 to 55.0 for the
        // exit, 70.0 to 75.0 for the lift.
        for (uint32_t i = 0; i < 6; ++i) image_f32(0x80246C14 + 4 * i, 50.0f + static_cast<float>(i));
        for (uint32_t i = 0; i < 6; ++i) image_f32(0x80246C2C + 4 * i, 70.0f + static_cast<float>(i));
        image_f64(0x80246C48, kBuildUp);
        image_f64(0x80246C50, kRunBack);
    }
    void SetUp() override {
        File20Test::SetUp();
        fake(vram::part_mode_display_list).returns({0xC0390000});
    }
};

TEST_F(File20Rooms, TheExitIsDeafFor60FramesThenWalksThePlayerOutToArea72Once) {
    const uint32_t o = make(kExit);
    ASSERT_EQ(state(o), a70::file20_exit_delay);
    // Right on the exit's point for the whole delay, so an exit that listened too early would take
    // the field and fail the mode check below.
    put_player(-65.0f, 300.0f);
    uint32_t frames = 0;
    while (state(o) == a70::file20_exit_delay && frames < 100) {
        run(vram::main_frame);
        ++frames;
    }
    EXPECT_EQ(frames, 61u);
    EXPECT_EQ(mem().u8(0x801BC024), 1u);
    EXPECT_EQ(field_mode(), 0u) << "nothing taken while deaf";
    put_player(-65.0f, 325.1f);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a70::file20_exit_wait_player);
    put_player(-65.0f, 325.0f);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a70::file20_exit_walk);
    EXPECT_EQ(field_mode(), 1u);
    ASSERT_EQ(count(0x80246B64), 1u);
    EXPECT_EQ(last(0x80246B64).number, 585u);
    EXPECT_EQ(last(0x80246B64).eye[0], 50.0f);
    EXPECT_EQ(last(0x80246B64).look[2], 55.0f);
    field_held();
    run(vram::main_frame);
    EXPECT_EQ(action_code(), 6u);
    EXPECT_EQ(action_f32(0), -42.0f);
    EXPECT_EQ(action_u16(0x1A), 150u);
    // The action code is still 6, so the exit has to wait; player_done() clears it, and the area
    // change may follow in the next frame.
    run(vram::main_frame);
    EXPECT_EQ(state(o), a70::file20_exit_change_area) << "the walk still running";
    EXPECT_EQ(changes->count(), 0u);
    // Starts at 71 so that the 72 seen by the request can only come from the exit. The check sits
    // inside the fake because after the frame the order of the write and the call could no longer
    // be told.
    mem().u16(gs::at(gs::area_number), 71);
    changes->does([this](uint8_t*, vuderu_context* c) {
        EXPECT_EQ(mem().u16(gs::at(gs::area_number)), 72u) << "written before the request";
        c->r2 = 0;  // refused: not asked again
    });
    player_done();
    run(vram::main_frame);
    ASSERT_EQ(changes->count(), 1u);
    const auto& r = changes->calls()[0];
    EXPECT_EQ(r.a[0], 9u);
    EXPECT_EQ(r.a[1], 72u);
    EXPECT_EQ(r.a[2], 1u);
    EXPECT_EQ(r.a[3], 1u);
    EXPECT_EQ(r.stack[0], 1u);
    EXPECT_EQ(mem().u8(0x801BC024), 4u);
    EXPECT_EQ(state(o), a70::state_idle_80243D88);
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(changes->count(), 1u);
    EXPECT_EQ(field_mode(), 2u) << "control stays taken";
}

// The oracle's bits (oracle/area_70_lift_oracle.c): frame, speed, height.
struct LiftGolden {
    // The ride counter's value during the frame; speed and height are read after that frame has
    // run.
    uint16_t c;
    uint32_t speed, y;
};
// Rows sit around the phase changes. The speed falls by 1/30 a frame from 30 to 89, 60 steps to
// just short of -2.0, holds to 239, then gains 0.05 a frame: -1.95 at 240, 1.0 at 299, 1.05 at
// 300. By 89 the drops add up to 61, so 20 - 61 = -41, and three wraps of 20 give a height of 19.
// At 300 the speed steps once more but the height stays at 10.5.
const LiftGolden kRide[] = {
    {29, 0x00000000u, 0x41A00000u},  {30, 0xBD088889u, 0x419FBBBCu},  {89, 0xBFFFFFFBu, 0x4197FFFFu},
    {90, 0xBFFFFFFBu, 0x4187FFFFu},  {150, 0xBFFFFFFBu, 0x41880011u}, {239, 0xBFFFFFFBu, 0x4198002Cu},
    {240, 0xBFF99995u, 0x41886693u}, {299, 0x3F7FFFFFu, 0x41280052u}, {300, 0x3F866666u, 0x41280052u},
};

TEST_F(File20Rooms, TheLiftRidesItsSpeedPhasesAsTheMipsBuildAndGoesToArea80) {
    run(vram::main_frame);  // the player made
    const uint32_t keep = mem().u32(gs::at(gs::player_object));
    ASSERT_NE(keep, 0u);
    mem().u32(gs::at(gs::player_object), 0);
    const uint32_t o = place(kLift, 2, 0, 0, 0, 0);
    run(a70::file20_lift_setup, o, am::kGatheredParts);  // the field's player stand-in would put the word back
    EXPECT_EQ(state(o), a70::file20_lift_setup) << "waits for the player object";
    EXPECT_EQ(mem().u32(o + 0x24), 0u);
    mem().u32(gs::at(gs::player_object), keep);
    // Four different bytes show the order in which they are packed: they must come out as the word
    // 0x01020304 at the part's +0x4C.
    mem().u8(0x801BCB22, 1).u8(0x801BCB23, 2).u8(0x801BCB24, 3).u8(0x801BCB25, 4);
    put_player(33.0f, 44.0f, 100);
    mem().u32(player + 0x2C, 0x00012040);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a70::file20_lift_board);
    const uint32_t s = compact(o, 0);
    ASSERT_NE(s, 0u);
    EXPECT_EQ(looks->calls().back().a[2], 660u);
    EXPECT_EQ(looks->calls().back().a[3], 2u);
    EXPECT_EQ(mem().u32(s + 0x24) & 0x413, 0x413u);
    EXPECT_EQ(mem().u32(s + 0x30), 0xC0390000u);
    EXPECT_EQ(fx(s + 0x08), 20.0f);
    EXPECT_EQ(fx(s + 0x18), 1.0f);
    EXPECT_EQ(mem().u32(s + 0x4C), 0x01020304u);
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{0x1AD}));
    mem().u32(player + 0x54, 0x3E0);
    // A marker in the halfword between z and the heading; a boarding step that cleared the whole
    // block would wipe it.
    mem().u16(player_state() + 0x10, 0x0123);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a70::file20_lift_pose);
    EXPECT_EQ(mem().u16(player_state() + 0x10), 0x0123u) << "only x, y, z cleared and the heading set";
    EXPECT_EQ(mem().u32(player + 0x54), 0u) << "boarding: the player's collision mask saved and set to 0";
    EXPECT_EQ(mem().u32(gs::at(gs::saved_collision_mask)), 0x3E0u);
    EXPECT_EQ(fx(player_state() + 4), 0.0f);
    EXPECT_EQ(fx(player_state() + 12), 0.0f);
    EXPECT_EQ(mem().u16(player_state() + 0x12), 0x1C00u);
    // The field's player code sets bits of its own in the word; the ones planted
    // here stay and only 0x40 is cleared.
    EXPECT_EQ(mem().u32(player + 0x2C) & 0x00012040u, 0x00012000u) << "only bit 0x40 cleared";
    EXPECT_EQ(field_mode(), 1u);
    EXPECT_EQ(count(0x80246B9C), 1u);
    EXPECT_EQ(last(0x80246B9C).number, 707u);
    for (uint32_t k = 0; k < 3; ++k) {
        EXPECT_EQ(last(0x80246B9C).eye[k], 70.0f + static_cast<float>(k)) << "the module's floats 0x80246C2C..";
        EXPECT_EQ(last(0x80246B9C).look[k], 73.0f + static_cast<float>(k));
    }
    EXPECT_EQ(last(0x80246B9C).eye[0], 70.0f);
    field_held();
    run(vram::main_frame);
    ASSERT_EQ(state(o), a70::file20_lift_ride);
    EXPECT_EQ(action_code(), 4u);
    // g moves on only when its own frame comes up, so the rows must stay in ascending order of c;
    // a row out of order would leave the ones after it unchecked.
    const LiftGolden* g = kRide;
    float lowest = 20.0f, highest = 0.0f;
    // 301 frames, 0 to 300 inclusive: the state must still be the ride at the start of the last
    // one, and the area change comes within it.
    for (uint16_t c = 0; c <= 300; ++c) {
        ASSERT_EQ(state(o), a70::file20_lift_ride) << c;
        run(vram::main_frame);
        const float y = fx(s + 0x08);
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        if (g != std::end(kRide) && g->c == c) {
            EXPECT_EQ(mem().u32(o + 0x94), g->speed) << c;
            EXPECT_EQ(mem().u32(s + 0x08), g->y) << c;
            ++g;
        }
        if (c < 300) {
            EXPECT_EQ(changes->count(), 0u);
        }
    }
    EXPECT_GT(lowest, 0.0f);
    EXPECT_LE(highest, 20.0f);
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{0x1AD, 0x666, 0x1AB, 10}));
    EXPECT_TRUE(flag(416));
    EXPECT_EQ(mem().u16(gs::at(gs::area_number)), 80u);
    EXPECT_EQ(mem().u16(0x801BBBF6), 33u);
    ASSERT_EQ(changes->count(), 1u);
    EXPECT_EQ(changes->calls()[0].a[0], 16u);
    EXPECT_EQ(changes->calls()[0].a[1], 80u);
    EXPECT_EQ(changes->calls()[0].stack[0], 2u);
    EXPECT_EQ(state(o), a70::state_idle_80244248);
}

// A height reaching exactly 0.0 wraps to 20.0.
TEST_F(File20Rooms, AShaftHeightOfExactly0WrapsTo20) {
    run(vram::main_frame);  // the player made
    const uint32_t o = make(kLift);
    ASSERT_EQ(state(o), a70::file20_lift_board);
    run(vram::object_set_state, o, a70::file20_lift_ride);
    const uint32_t s = compact(o, 0);
    // Counter 100 lies in the constant phase, so the speed stays at -5.0: 5 - 5 = 0 wraps to 20,
    // then 20 - 5 = 15. The values are planted after the state is set, so the state change cannot
    // overwrite them.
    mem().u16(o + 0x3C, 100).f32(o + 0x94, -5.0f).f32(s + 0x08, 5.0f);
    run(vram::main_frame);
    EXPECT_EQ(fx(s + 0x08), 20.0f);
    run(vram::main_frame);
    EXPECT_EQ(fx(s + 0x08), 15.0f);
}

// Calls the step function directly, without the machine. Steps of 0.25 and 0.5 are exact in
// binary, so the results can be compared for equality.
TEST(File20LiftSpeed, TheStepsOverlapTheLastFrameAndLeaveTheMiddleConstant) {
    struct Case {
        float speed;
        uint16_t c;
        float after;
    };
    // Both sides of each edge: the build-up covers 30 to 89, 60 steps, while the run back covers
    // 240 to 300, 61 steps, and 301 changes nothing.
    const Case cases[] = {{0.0f, 29, 0.0f}, {0.0f, 30, -0.25f}, {-1.0f, 89, -1.25f}, {-1.0f, 90, -1.0f},
                          {-1.0f, 239, -1.0f}, {-1.0f, 240, -0.5f}, {1.0f, 300, 1.5f}, {1.0f, 301, 1.0f}};
    for (const Case& k : cases) EXPECT_EQ(game::area_70::lift_speed_step(k.speed, k.c, 0.25, 0.5), k.after) << k.c;
}

TEST_F(File20Rooms, TheScrollingPartsBytesCountTogetherWrapAndStopWhileFrozen) {
    Fake& entries = fake(vram::set_part_entry_pointer);
    // Placed before the answer is changed, because the lambda needs the object's address to refuse
    // it alone.
    const uint32_t o = place(kScroll, 2, 0, 0, 0, 0);
    // Its kind's files never resident: it does not wait for them.
    resources->does([o](uint8_t*, vuderu_context* c) { c->r2 = static_cast<uint32_t>(c->r4) == o ? 0 : 1; });
    run(vram::main_frame);
    ASSERT_EQ(state(o), a70::file20_scroll_part_run);
    ASSERT_EQ(entries.count(), 1u);
    EXPECT_EQ(entries.calls()[0].a[0], o);
    EXPECT_EQ(entries.calls()[0].a[1], 659u);
    EXPECT_EQ(entries.calls()[0].a[2], 3u);
    const uint32_t c = compact(o, 0);
    ASSERT_NE(c, 0u);
    EXPECT_EQ(mem().u32(c + 0x24) & 0x4100, 0x4100u);
    EXPECT_EQ(mem().u32(c + 0x30), 0xC0244338u);
    EXPECT_EQ(mem().u32(c + 0x48) & 0xFF, 128u);
    // The first frame is setup and does not count: +0x4C and +0x4D are still 0, so 255 more frames
    // bring both to 255 and the 256th wraps them.
    EXPECT_EQ(mem().u32(c + 0x4C), 0x0000FFFFu);
    for (int i = 0; i < 255; ++i) run(vram::main_frame);
    EXPECT_EQ(mem().u8(c + 0x4C), 255u);
    EXPECT_EQ(mem().u8(c + 0x4D), 255u);
    run(vram::main_frame);
    EXPECT_EQ(mem().u16(c + 0x4C), 0u) << "256 frames: both back at 0";
    run(vram::main_frame);
    // Frozen at 1, not at 0, so a freeze that cleared the bytes would show as well as one that let
    // them run.
    run(vram::freeze_set);
    for (int i = 0; i < 5; ++i) run(vram::main_frame);
    EXPECT_EQ(mem().u16(c + 0x4C), 0x0101u) << "frozen";
    run(vram::freeze_clear);
    run(vram::main_frame);
    EXPECT_EQ(mem().u16(c + 0x4C), 0x0202u);
}

}  // namespace file20_exit_and_lift_test
