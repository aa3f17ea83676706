// The conveyor belts of areas 30-39 in area 31: file 16 loaded by the code-set
// loader, a belt made in the collision objects' class, the field code's ground
// step (code file 10) finding its type-37 floor and asking file 16's fixed
// entry for the push; event flag 191 reversing push and scroll; the shared hum
// at the nearest belt's distance, reset by its controller every frame.
#include <bit>

#include "game/records/game_state.h"
#include "game/vram/field_player.h"
#include "game/vram/state.h"
#include "tests/game/area_30/area_30_fixture.h"

namespace conveyors_test {

using namespace gametest::area_modules;  // NOLINT
namespace fpv = game::field_player::vram;

class Conveyors : public Area30Test {
protected:
    static constexpr uint32_t kRecord = 0x80393000;
    float f(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
    void set_direction(bool forward) { run(forward ? vram::event_flag_set : vram::event_flag_clear, 191); }
    uint32_t scroll_byte(uint32_t belt) { return mem().u8(compact(belt, 0) + 0x4D); }
};

TEST_F(Conveyors, TheFieldCodesGroundStepPushesThePlayerAlongTheBeltAndFlag191ReversesIt) {
    EXPECT_EQ(mem().u32(kBelt + 12), a30::conveyor_init) << "file 16's data in the slot";
    const uint32_t belt = place_belt(1, 300, 0, 0, 0x0000, 7);
    run(vram::main_frame);
    ASSERT_EQ(state(belt), a30::conveyor_update);
    EXPECT_EQ(mem().u32(belt + 0x2C), 0x800u);
    EXPECT_EQ(mem().u32(belt + 0x74), kBeltShape);
    EXPECT_EQ(f(belt + 0x78), 30.0f);
    EXPECT_EQ(f(belt + 0x7C), 0.0f);
    const uint32_t c = compact(belt, 0);
    EXPECT_EQ(mem().u32(c + 0x30), 0xC0249BC0u);
    EXPECT_EQ(mem().u32(c + 0x4C), 0x0000FFFFu) << "the second colour 0, 0, 255, 255 before the first scroll";
    ASSERT_EQ(entries->count(), 1u);
    EXPECT_EQ(entries->calls()[0].a[0], 928u);
    EXPECT_EQ(entries->calls()[0].a[1], 6u);
    ASSERT_EQ(entry_pointers->count(), 1u);
    EXPECT_EQ(entry_pointers->calls()[0].a[2], 7u);
    EXPECT_EQ(entry_pointers->calls()[0].a[3], 0u) << "part 0, by its index in the gathered table";
    // The player on the belt: the ground step's segment hits the belt's floor.
    place_player(30.0f, 1.0f, 5.0f, 0);
    for (bool forward : {false, true}) {
        set_direction(forward);
        mem().f32(player + 0x40, 9.0f).f32(player + 0x44, 9.0f).f32(player + 0x48, 9.0f);
        ASSERT_EQ(run(fpv::player_push_surface_step), 1u) << forward;
        EXPECT_EQ(mem().u32(gs::at(gs::query_object)), belt);
        EXPECT_EQ(f(player + 0x40), forward ? -0.0f : 0.0f);
        EXPECT_EQ(f(player + 0x44), 0.0f);
        EXPECT_EQ(mem().u32(player + 0x48), std::bit_cast<uint32_t>(forward ? -0.7f : 0.7f)) << forward;
    }
    // Off the belt the field's own floor (type 1) gives no push.
    place_player(-60.0f, 0.0f, 5.0f, 0);
    EXPECT_EQ(run(fpv::player_push_surface_step), 0u);
}

// The push record: the placement's tenths divided in double, its heading, and
// the speed signed by flag 191; v0 1 in every case, speed 0 included.
TEST_F(Conveyors, ThePushQueryFillsTheRecordAndSignsTheSpeedByFlag191) {
    struct Row {
        bool forward;
        uint16_t speed, heading;
        uint32_t speed_bits;
    } rows[] = {
        {true, 7, 0x0000, 0x3F333333u},  {false, 7, 0x0000, 0xBF333333u}, {true, 0, 0x0800, 0x00000000u},
        {false, 0, 0x0800, 0x80000000u}, {true, 65535, 0x1FFF, std::bit_cast<uint32_t>(6553.5f)},
        {false, 25, 0x1000, std::bit_cast<uint32_t>(-2.5f)},
    };
    for (const Row& r : rows) {
        const uint32_t belt = place_belt(2, -1234, 15, 987, r.heading, r.speed);
        set_direction(r.forward);
        mem().fill(kRecord, 0x14, 0xEE);
        EXPECT_EQ(run(a30::conveyor_push_query, belt, kRecord), 1u);
        EXPECT_EQ(mem().u32(kRecord), 0xC2F6CCCDu);
        EXPECT_EQ(mem().u32(kRecord + 4), 0x3FC00000u);
        EXPECT_EQ(mem().u32(kRecord + 8), 0x42C56666u);
        EXPECT_EQ(mem().u16(kRecord + 0x0C), r.heading);
        EXPECT_EQ(mem().u32(kRecord + 0x10), r.speed_bits) << r.forward << " " << r.speed;
        EXPECT_EQ(mem().u16(kRecord + 0x0E), 0xEEEEu) << "the record's padding untouched";
        run(vram::object_destroy, belt);
    }
}

// A belt object without its placement record: reported, v0 1, speed 0.
TEST_F(Conveyors, AQueryOnAnObjectWithoutAPlacementRecordPushesWithSpeed0) {
    const uint32_t belt = place_belt(2, 100, 0, 0, 0, 30);
    mem().u32(belt + 0x38, 0);
    mem().fill(kRecord, 0x14, 0xEE);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(a30::conveyor_push_query, belt, kRecord), 1u);
    EXPECT_EQ(run(a30::conveyor_push_query, belt, kRecord), 1u);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(mem().u32(kRecord + 0x10), 0u);
    EXPECT_NE(err.find("conveyor_push_query"), std::string::npos) << err;
    EXPECT_EQ(err.find("conveyor_push_query"), err.rfind("conveyor_push_query")) << "reported once: " << err;
}

// The scroll: acc - K x s in double each frame (s negative while flag 191 is
// set), its truncated low byte the part's green; the oracle's bits after 1, 5
// and 40 frames, the byte wrapping below 0.
TEST_F(Conveyors, TheScrollAccumulatesKTimesTheSpeedInDoubleMatchingTheOracle) {
    struct Row {
        bool forward;
        uint32_t frame1, frame5, frame40, byte5, byte40;
    } rows[] = {{true, 0x3F68F5C2u, 0x4091999Au, 0x42119999u, 4, 36},
                {false, 0xBF68F5C2u, 0xC091999Au, 0xC2119999u, 252, 220}};
    for (const Row& r : rows) {
        set_direction(r.forward);
        const uint32_t belt = place_belt(3, 0, 0, 400, 0, 7);
        run(vram::main_frame);  // the set-up
        uint32_t seen[41] = {}, byte5 = 0;
        for (uint32_t frame = 1; frame <= 40; ++frame) {
            run(vram::main_frame);
            seen[frame] = mem().u32(belt + 0x90);
            if (frame == 5) byte5 = scroll_byte(belt);
        }
        EXPECT_EQ(seen[1], r.frame1) << r.forward;
        EXPECT_EQ(seen[5], r.frame5) << r.forward;
        EXPECT_EQ(byte5, r.byte5) << r.forward;
        EXPECT_EQ(seen[40], r.frame40) << r.forward;
        EXPECT_EQ(scroll_byte(belt), r.byte40) << r.forward;
        run(vram::object_destroy, belt);
    }
    // Speed 0: no scroll.
    const uint32_t still = place_belt(4, 0, 0, 400, 0, 0);
    for (int i = 0; i < 5; ++i) run(vram::main_frame);
    EXPECT_EQ(mem().u32(still + 0x90), 0u);
}

// The hum: the controller resets the distance every frame (set-up, field and
// encounter words); the belt strictly nearer than what the frame has seen
// fades sound 371 over 500.0 from its place; an equal one leaves it alone. The
// encounter's start plays 1627, its end 371.
TEST_F(Conveyors, TheHumFollowsTheStrictlyNearestBeltAndTheControllerMarksEncounters) {
    const uint32_t hum = place(kHumController, 0, 0, 0, 0, 0);
    run(vram::main_frame);
    EXPECT_EQ(state(hum), a30::conveyor_hum_field);
    EXPECT_EQ(f(kNearest), 1.0e6f) << "the set-up word";
    const uint32_t child = mem().u32(hum + 0x08);
    ASSERT_NE(child, 0u);
    EXPECT_EQ(mem().u32(child + 0x10), 0x48554D01u) << "its child from 0x80249B94";
    // Two belts at the same distance from the eye, one farther, away from the player.
    place_player(0.0f, 0.0f, 80.0f, 0);
    const uint32_t slot = mem().u32(mem().u32(gs::at(gs::camera_view_part)) + 0x2C);
    const float eye[3] = {f(slot + 0x30), f(slot + 0x34), f(slot + 0x38)};
    const auto tenths = [](float v) { return static_cast<int16_t>(v * 10.0f); };
    const uint32_t a = place_belt(5, tenths(eye[0] + 30.0f), tenths(eye[1]), tenths(eye[2]), 0, 1);
    const uint32_t b = place_belt(6, tenths(eye[0] - 30.0f), tenths(eye[1]), tenths(eye[2]), 0, 1);
    const uint32_t far = place_belt(7, tenths(eye[0] + 80.0f), tenths(eye[1]), tenths(eye[2]), 0, 1);
    run(vram::main_frame);  // their set-ups
    const std::size_t before = fades->count();
    (void)b, (void)far;
    run(vram::main_frame);
    ASSERT_EQ(f(slot + 0x30), eye[0]) << "the eye held still";
    ASSERT_EQ(f(slot + 0x38), eye[2]);
    ASSERT_EQ(fades->count(), before + 1) << "one fade a frame: the first of the equal pair; the far one is not nearer";
    const auto& call = fades->calls().back();
    EXPECT_EQ(call.a[3], std::bit_cast<uint32_t>(500.0f));
    EXPECT_EQ(call.stack[0], 371u);
    EXPECT_EQ(call.f12, f(mem().u32(a + 0x38) + 6) * 0.0f + static_cast<float>(tenths(eye[0] + 30.0f) / 10.0))
        << "the first belt of the pair";
    EXPECT_EQ(f(kNearest), 30.0f);
    // The encounter: 1627 on its start, the encounter word every frame, 371 on its end.
    encounter = 1;
    run(vram::main_frame);
    EXPECT_EQ(state(hum), a30::conveyor_hum_encounter);
    ASSERT_EQ(sounds->count(), 1u);
    EXPECT_EQ(sounds->calls()[0].a[0], 1627u);
    run(vram::main_frame);
    EXPECT_EQ(sounds->count(), 1u);
    encounter = 0;
    run(vram::main_frame);
    EXPECT_EQ(state(hum), a30::conveyor_hum_field);
    ASSERT_EQ(sounds->count(), 2u);
    EXPECT_EQ(sounds->calls()[1].a[0], 371u);
}

}  // namespace conveyors_test
