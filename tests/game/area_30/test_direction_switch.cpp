// The belts' direction switch in area 31 with Field I's player carrying the
// actions out: the player within 10.0 of (18, -18) is taken, walked up and
// made to operate the switch; flag 191 toggles once per use, the belts push
// the other way, the part shows the new direction, control comes back, and
// the switch arms again only beyond 15.0.
#include <bit>

#include "game/vram/field_control.h"
#include "game/vram/field_player.h"
#include "game/vram/state.h"
#include "tests/game/area_30/area_30_fixture.h"

namespace direction_switch_test {

using namespace gametest::area_modules;  // NOLINT
namespace fcv = game::field_control::vram;

class DirectionSwitch : public Area30Test {
protected:
    // The entry of the switch's last set_part_animation.
    uint32_t last_entry(uint32_t sw) {
        uint32_t entry = 0;
        for (const auto& c : animations->calls())
            if (c.a[0] == sw) entry = c.a[3];
        return entry;
    }
    float f(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
};

TEST_F(DirectionSwitch, AUseTogglesFlag191OnceReversesTheBeltsAndRearmsOnlyBeyond15) {
    mem().u8(0x801BCB22, 0x11).u8(0x801BCB23, 0x22).u8(0x801BCB24, 0x33).u8(0x801BCB25, 0x44);
    const uint32_t belt = place_belt(1, 300, 0, 0, 0, 7);
    const uint32_t sw = place(kSwitch, 0, 0, 0, 0, 0);
    place_player(60.0f, 0.0f, 60.0f, 0);
    run(vram::main_frame);
    ASSERT_EQ(state(sw), a30::direction_switch_wait);
    EXPECT_EQ(last_entry(sw), 9u) << "flag 191 clear: entry 9";
    const uint32_t c = compact(sw, 0);
    EXPECT_EQ(mem().u32(c + 0x30), 0xC017AF90u);
    EXPECT_EQ(mem().u32(c + 0x4C), 0x11223344u);
    for (uint32_t at : {0x04u, 0x08u, 0x0Cu}) EXPECT_EQ(f32(c + at), 0.0f) << "at the object's origin: " << at;
    EXPECT_EQ(run(fcv::player_can_take_request), 0u);
    // 10.0 exactly from the switch point: taken.
    place_player(28.0f, 0.0f, -18.0f, 0);
    run(vram::main_frame);
    EXPECT_EQ(state(sw), a30::direction_switch_approach);
    EXPECT_EQ(mem().u16(0x801BBD7E), 1u) << "field mode 1";
    EXPECT_EQ(mem().u16(0x801BBD80), 2u) << "sub-mode 2";
    const uint32_t waited = frames_in(sw, a30::direction_switch_approach, 100);
    ASSERT_LT(waited, 100u) << "the field takes the request";
    EXPECT_EQ(state(sw), a30::direction_switch_operate);
    // The walk's record as the field interface copied it.
    EXPECT_EQ(f(0x801BBDA8), 18.0f);
    EXPECT_EQ(f(0x801BBDAC), -18.0f);
    EXPECT_EQ(mem().u32(0x801BBDB8), 0x0168003Eu);
    EXPECT_EQ(mem().u16(0x801BBDB4), 0x1100u);
    EXPECT_EQ(f(0x801BBDBC), 1.5f);
    EXPECT_EQ(mem().u16(0x801BBDC2), 120u);
    EXPECT_EQ(mem().u16(0x801BBDC4), 0x1C00u);
    ASSERT_LT(frames_in(sw, a30::direction_switch_operate, 600), 600u) << "the walk ends";
    // The operating animation ends on its eighth frame.
    uint32_t played = 0;
    fake(vram::model_animate).does([&played](uint8_t*, vuderu_context* c) { c->r2 = ++played >= 8 ? 1 : 0; });
    EXPECT_EQ(mem().u16(0x801BBDA8), 0x1000u) << "action 5's record";
    EXPECT_EQ(mem().u32(0x801BBDAC), 0x0168002Du);
    EXPECT_EQ(mem().u16(0x801BBDB4), 15u);
    ASSERT_LT(frames_in(sw, a30::direction_switch_toggle, 600), 600u);
    EXPECT_EQ(state(sw), a30::direction_switch_rearm);
    EXPECT_TRUE(flag(191)) << "toggled once";
    EXPECT_EQ(last_entry(sw), 10u);
    ASSERT_EQ(sounds->count(), 1u);
    EXPECT_EQ(sounds->calls()[0].a[0], 334u);
    run(vram::main_frame);
    EXPECT_EQ(mem().u16(0x801BBD7E), 0u) << "control back with action 1";
    EXPECT_EQ(mem().u16(0x801BBD80), 0u);
    // The belt now pushes forward.
    place_player(30.0f, 1.0f, 5.0f, 0);
    ASSERT_EQ(run(game::field_player::vram::player_push_surface_step), 1u);
    EXPECT_EQ(mem().u32(player + 0x48), std::bit_cast<uint32_t>(-0.7f));
    (void)belt;
    mem().f32(player + 0x40, 0.0f).f32(player + 0x48, 0.0f);  // the push spent
    // Standing 14.9 away keeps it disarmed; 15.0 away still does; beyond arms it.
    for (float x : {32.9f, 33.0f}) {
        place_player(x, 0.0f, -18.0f, 0);
        run(vram::main_frame);
        EXPECT_EQ(state(sw), a30::direction_switch_rearm) << x;
    }
    place_player(33.5f, 0.0f, -18.0f, 0);
    run(vram::main_frame);
    EXPECT_EQ(state(sw), a30::direction_switch_wait);
    EXPECT_TRUE(flag(191));
}

// At set-up the part shows the stored direction: entry 10 with flag 191 set.
TEST_F(DirectionSwitch, TheSetUpShowsEntry10WhenFlag191IsStoredSet) {
    run(vram::event_flag_set, 191);
    const uint32_t sw = place(kSwitch, 0, 0, 0, 0, 0);
    run(vram::main_frame);
    EXPECT_EQ(state(sw), a30::direction_switch_wait);
    EXPECT_EQ(last_entry(sw), 10u);
}

}  // namespace direction_switch_test
