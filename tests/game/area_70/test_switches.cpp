// File 20's twin switches as one table: a used switch shows its used look and
// never reacts; the wait holds during an encounter, with the field mode held
// and outside 20.0; the press, the target's view, the target started on
// trigger frame 30, the fades, the return view behind the player, the flag;
// switch B keeps flag 673 set except between trigger frames 26 and 120.
#include "tests/game/area_70/area_70_fixture.h"

namespace file20_switches_test {

using namespace gametest::area_modules;  // NOLINT

struct Twin {
    const char* name;
    uint32_t tmpl, flag;
    float x, z;
    uint16_t ready, used;
    uint32_t target_site, target_number, return_site, return_number, listed;
    bool b;
    uint32_t wait, press, show, trigger, idle;
};
const Twin kTwins[] = {
    {"A", 0x80245814, 369, -180.0f, -90.0f, 2, 3, 0x80246948, 734, 0x8024697C, 782, 5, false,
     a70::file20_switch_a_wait_player, a70::file20_switch_a_press, a70::file20_switch_a_show_target,
     a70::file20_switch_a_trigger, a70::state_idle_802418D4},
    {"B", 0x80245828, 370, -180.0f, 100.0f, 4, 5, 0x802469B0, 938, 0x802469E4, 993, 6, true,
     a70::file20_switch_b_wait_player, a70::file20_switch_b_press, a70::file20_switch_b_show_target,
     a70::file20_switch_b_trigger, a70::state_idle_80241FD4},
};

class File20Switches : public File20Test, public testing::WithParamInterface<Twin> {
protected:
    File20Switches() {
        image_f32(0x80246A64, 7.5f);
        image_f32(0x80246A68, -3.5f);
        image_f32(0x80246A6C, 12.0f);
        for (uint32_t i = 0; i < 6; ++i) image_f32(0x80246A70 + 4 * i, 100.0f + static_cast<float>(i));
    }
    void SetUp() override {
        File20Test::SetUp();
        mem().u8(0x801BCB22, 11).u8(0x801BCB23, 22).u8(0x801BCB24, 33).u8(0x801BCB25, 44);
    }
    uint16_t last_look() { return static_cast<uint16_t>(looks->calls().back().a[3]); }
};

TEST_P(File20Switches, AUsedSwitchShowsItsUsedLookAndNeverReacts) {
    const Twin& t = GetParam();
    set_flag(t.flag);
    const uint32_t o = make(t.tmpl);
    EXPECT_EQ(state(o), t.idle);
    EXPECT_EQ(last_look(), t.used);
    EXPECT_FALSE(flag(673)) << "flag 673 only for an unused switch B";
    put_player(t.x, t.z);
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), t.idle);
    EXPECT_EQ(field_mode(), 0u);
}

TEST_P(File20Switches, ThePressStartsItsTargetAndEndsWithItsFlag) {
    const Twin& t = GetParam();
    const uint32_t o = make(t.tmpl);
    ASSERT_EQ(state(o), t.wait);
    EXPECT_EQ(last_look(), t.ready);
    const uint32_t c = compact(o, 0);
    EXPECT_EQ(mem().u32(c + 0x30), 0xC017AF90u);
    EXPECT_EQ(mem().u32(c + 0x24) & 0x400, 0x400u);
    EXPECT_EQ(mem().u32(c + 0x4C), 0x0B16212Cu) << "the environment colour";
    EXPECT_EQ(flag(673), t.b);
    // Not during an encounter, not with the field mode held, not 20.0 away.
    put_player(t.x + 19.9f, t.z);
    encounter->returns({1});
    run(vram::main_frame);
    EXPECT_EQ(state(o), t.wait);
    encounter->returns({0});
    mem().u16(gs::at(gs::field_mode), 3);
    run(vram::main_frame);
    EXPECT_EQ(state(o), t.wait);
    mem().u16(gs::at(gs::field_mode), 0);
    put_player(t.x + 20.1f, t.z);
    run(vram::main_frame);
    EXPECT_EQ(state(o), t.wait);
    put_player(t.x + 20.0f, t.z);
    run(vram::main_frame);
    EXPECT_EQ(field_mode(), 1u) << "control taken";
    field_held();
    run(vram::main_frame);  // the walk
    player_done();
    run(vram::main_frame);  // the press animation
    ASSERT_EQ(state(o), t.press);
    run(vram::main_frame);
    EXPECT_EQ(state(o), t.press) << "the animation still running";
    mem().u16(0x80089354, 9);
    player_done();
    run(vram::main_frame);
    ASSERT_EQ(state(o), t.show);
    EXPECT_EQ(last_look(), t.used);
    EXPECT_EQ(mem().u16(0x80089354), 0u);
    ASSERT_EQ(fades->count(), 1u);
    EXPECT_EQ(fades->calls()[0].a[0], o);
    EXPECT_EQ(fades->calls()[0].stack[2], 1u) << "to black";
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{0x153}));
    // The target's view in the 31st frame, the rumble reset in the 26th.
    uint32_t frames = 0;
    while (state(o) == t.show && frames < 100) {
        run(vram::main_frame);
        ++frames;
        if (frames == 25) {
            EXPECT_EQ(rumbles->count(), 0u);
        }
        if (frames == 26) {
            EXPECT_EQ(rumbles->count(), 1u);
        }
    }
    EXPECT_EQ(frames, 31u);
    ASSERT_EQ(count(t.target_site), 1u);
    EXPECT_EQ(last(t.target_site).number, t.target_number);
    EXPECT_EQ(last(t.target_site).eye[0], t.b ? 100.0f : 63.5f);
    EXPECT_EQ(last(t.target_site).look[1], t.b ? 104.0f : -81.0f);
    EXPECT_EQ(fades->calls().back().stack[2], 2u) << "back in";
    // Trigger frames: c 26 and 120 around flag 673, the target at 30, the end at 150.
    put_player(8.0f, 4.0f, 2048);  // a quarter turn: the eye 40 back in x
    const uint32_t target = listed(t.listed);
    frames = 0;
    bool clear_26_to_120 = true, set_elsewhere = true;
    while (state(o) == t.trigger && frames < 300) {
        if (frames == 150) mem().u16(0x80089354, 0x77);  // the end steps clear it first
        run(vram::main_frame);
        const uint32_t c_was = frames++;
        if (t.b) {
            if (c_was >= 26 && c_was < 120) clear_26_to_120 &= !flag(673);
            else set_elsewhere &= flag(673);
        }
        if (c_was == 29) {
            EXPECT_EQ(mem().u8(target + 0x93), 0u);
        }
        if (c_was == 30) {
            EXPECT_EQ(mem().u8(target + 0x93), 1u);
        }
    }
    EXPECT_EQ(frames, 151u);
    EXPECT_EQ(mem().u16(0x80089354), 0u);
    EXPECT_TRUE(clear_26_to_120);
    EXPECT_TRUE(set_elsewhere);
    EXPECT_EQ(groups->count(), t.b ? 1u : 0u);
    if (t.b) {
            EXPECT_EQ(groups->calls()[0].a[0], 32u);
        }
    EXPECT_EQ(fades->count(), 4u);
    ASSERT_EQ(count(t.return_site), 1u);
    const auto& back = last(t.return_site);
    EXPECT_EQ(back.number, t.return_number);
    EXPECT_EQ(back.kind, 2u);
    EXPECT_EQ(back.eye[0], -32.0f);
    EXPECT_EQ(back.eye[1], 20.0f);
    EXPECT_EQ(back.look[0], 8.0f);
    EXPECT_EQ(back.look[1], 15.0f);
    EXPECT_EQ(action_code(), 1u);
    EXPECT_EQ(rumbles->count(), 2u);
    EXPECT_TRUE(flag(t.flag));
    EXPECT_EQ(state(o), t.idle);
    EXPECT_EQ(mem().u16(listed(7) + 0xA0), t.b ? 0x20u : 0u);
}

// A listed object the list does not hold is not written to.
TEST_P(File20Switches, AMissingTargetIsNotWrittenTo) {
    const Twin& t = GetParam();
    mem().u16(game::listed::kListLength, 3);
    const uint32_t o = make(t.tmpl);
    run(vram::object_set_state, o, t.trigger);
    mem().u16(o + 0x3C, 0);
    for (int i = 0; i < 151; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), t.idle);
    EXPECT_EQ(mem().u8(listed(t.listed) + 0x93), 0u);
    EXPECT_EQ(mem().u16(listed(7) + 0xA0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Twins, File20Switches, testing::ValuesIn(kTwins),
                         [](const testing::TestParamInfo<Twin>& i) { return std::string(i.param.name); });

}  // namespace file20_switches_test
