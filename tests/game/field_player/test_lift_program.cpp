// A placed lift in Field I's synthetic field area, run by the game's frame: the
// object pass makes it from a template naming `lift_init` (its part from the
// main segment's part template, placed from its placement record), it rests at
// the bottom, carries the player standing on it to the top with its speed
// profile and the turn toward its heading, waits while the player stays on its
// footprint, and when the player has stepped off and dropped back to the floor
// it goes back down empty to meet the player. Stand-ins: the collision code's
// word naming the object under the player (set by the test while the player
// stands on the lift), the collision objects' mover (the lift's velocity added
// to its part after each frame), the kind assets (animation entry and shape).
#include "game/field_player/lift.h"
#include "game/field_player/player_field.h"
#include "game/vram/field_player.h"
#include "game/vram/sound.h"
#include "tests/game/field_control/field_area_fixture.h"

namespace lift_program_test {

using namespace gametest::field_area;
namespace fp = game::field_player;
namespace fpv = game::field_player::vram;
namespace pf = game::field_player::platform;

constexpr uint32_t kPlacement = 0x80362000, kKindRecord = 0x80362100;
constexpr float kLiftX = 50.0f;

class LiftProgram : public FieldAreaTest {
protected:
    void SetUp() override {
        FieldAreaTest::SetUp();
        // The main segment's part template: a model part with a compact record.
        mem().words(0x80164F40, {0, 0x300, 0x0000000C, kShadowParams});
        fake(vram::set_part_animation);
        fake(vram::resource_resolve).returns({0x80363000});
        sounds = &fake(vram::sound_play);
        fake(kScript);  // the area object does nothing here
        // The placement: at (50, 0, 0) heading 0x400, bottom 0.5, top 40.5, P 20,
        // a footprint of half-width 10, a turn of one step (256) to the left.
        mem().fill(kPlacement, 0x20, 0);
        mem().u16(kPlacement + 6, 500).u16(kPlacement + 8, 0).u16(kPlacement + 0xA, 0).u16(kPlacement + 0xC, 0x400);
        mem().u16(kPlacement + 0x10, 40).u16(kPlacement + 0x12, 20).u32(kPlacement + 0x14, 0x10020001).u32(kPlacement + 0x18, 0x00101002);
        lift = run(vram::object_create, object_template(4, 0x4C494654, 0x80, 0, fpv::lift_init));
        mem().u32(lift + 0x38, kPlacement).u16(lift + 0x36, 9);
        // Kind 9's assets: file A 321, entry 2 (E + 1) the collision shape.
        mem().u32(0x80171CEC + 4 * 9, kKindRecord).u32(kKindRecord, kKindRecord + 0x10).u32(kKindRecord + 4, kKindRecord + 0x20);
        mem().u16(kKindRecord + 0x10, 321).u32(kKindRecord + 0x20 + 8, 0x06000100);
    }
    // One frame of the game, then the lift's part moved by its velocity.
    void frame() {
        run(vram::main_frame);
        const uint32_t part = mem().u32(lift + 0x24);
        if (part == 0) return;
        const uint32_t state = mem().u32(part + 0x30);
        mem().f32(state + 8, f32(state + 8) + f32(lift + 0x44));
    }
    float lift_y() { return f32(mem().u32(mem().u32(lift + 0x24) + 0x30) + 8); }
    uint32_t lift_state() { return mem().u32(lift + 0x1C); }
    uint32_t lift = 0;
    Fake* sounds = nullptr;
};

TEST_F(LiftProgram, ThePlacedLiftCarriesThePlayerUpAndComesBackDownToMeetIt) {
    place_player(kLiftX, 0.0f, 0.0f, 0);
    frame();
    ASSERT_EQ(lift_state(), fpv::lift_wait) << "set up from its template";
    EXPECT_EQ(lift_y(), 0.5f) << "the player is below the middle: at the bottom";
    EXPECT_EQ(mem().u32(lift + 0x2C) & 0xC20, 0xC20u);
    EXPECT_EQ(mem().u32(lift + 0x74), 0x80363000u);
    // The player stands on it: the ride starts with the start sound.
    mem().u32(pf::kStandingOn, lift);
    frame();
    EXPECT_EQ(lift_state(), fpv::lift_ride_up);
    EXPECT_EQ(sounds->calls().back().a[0], 375u) << "start-sound type 2 at the bottom";
    int ride_frames = 0;
    float fastest = 0.0f;
    while (lift_state() == fpv::lift_ride_up && ride_frames < 200) {
        frame();
        ++ride_frames;
        fastest = std::max(fastest, f32(lift + 0xA0));
        if (lift_state() == fpv::lift_ride_up) {
            EXPECT_NEAR(player_at()[1], lift_y() + 1.0f, 1.5f) << "carried on top";
        }
    }
    EXPECT_EQ(lift_state(), fpv::lift_arrive);
    EXPECT_GT(ride_frames, 40);
    EXPECT_NEAR(fastest, 1.0f, 0.03f) << "cruising at P / 20";
    EXPECT_EQ(lift_y(), 40.5f);
    EXPECT_EQ(player_at()[1], 41.5f);
    EXPECT_EQ(static_cast<uint16_t>(mem().u16(kState + fp::root::heading)), 0x300u) << "turned to the lift's heading less 256";
    frame();
    EXPECT_EQ(sounds->calls().back().a[0], 508u) << "arrival";
    EXPECT_EQ(lift_state(), fpv::lift_occupied);
    frame();
    EXPECT_EQ(mem().u8(pf::kOccupancy) & 1, 1) << "the player stays on the footprint";
    // The player steps off and drops back to the floor; the lift goes down empty.
    place_player(kLiftX + 20.0f, 41.5f, 0.0f, 0);
    for (int i = 0; i < 80 && lift_state() != fpv::lift_return_down; ++i) frame();
    ASSERT_EQ(lift_state(), fpv::lift_return_down);
    EXPECT_LT(player_at()[1], 20.0f) << "below the middle";
    for (int i = 0; i < 10 && lift_state() == fpv::lift_return_down; ++i) frame();
    EXPECT_EQ(lift_state(), fpv::lift_wait);
    EXPECT_EQ(lift_y(), 0.5f) << "back at the bottom";
    EXPECT_EQ(f32(lift + 0xA0), 0.0f);
}

}  // namespace lift_program_test
