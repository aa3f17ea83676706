// File 22's storm (at once in area 90, on flag 500 elsewhere; the flash
// cycle of four steps of 75 up and down after random pauses) and its lift,
// gate and red glow, through the object pass.
#include "tests/game/area_90/area_90_fixture.h"

namespace area_90_storm_lift_test {

using namespace gametest::area_modules;  // NOLINT

class Area90Storm : public Area90Test {
protected:
    // The constructor runs before SetUp, so the template is already planted when the fixture sets
    // up.
    Area90Storm() { image_template(tmpl(0), 0x53544F52, a90::file22_storm_setup); }
    uint8_t flash() { return mem().u8(0x801BCB10); }
};

TEST_F(Area90Storm, InArea90ItStartsAtOnceWritesItsBytesAndFlashesUpAndDownToExactlyZero) {
    // The two values are the pauses, in the order they are drawn: 0 after the set-up, 2 after the
    // first flash.
    Fake& randoms = fake(vram::random_number).returns({0, 2});
    // Neither seed matches what the set-up should leave: 99 must become 0, while 77 lies in the
    // gap between the table's 0x801BCB1E and 0x801BCB25 and must survive.
    mem().u8(0x801BCB10, 99).u8(0x801BCB20, 77);
    const uint32_t o = object(0, a90::file22_storm_setup, 0);
    frame();
    ASSERT_EQ(state(o), a90::file22_storm_wait) << "flag 500 clear: area 90 needs none";
    const std::pair<uint32_t, uint8_t> bytes[] = {{0x801BCB12, 10}, {0x801BCB13, 255}, {0x801BCB14, 200}, {0x801BCB15, 180},
                                                  {0x801BCB10, 0},  {0x801BCB11, 0},   {0x801BCB16, 31},  {0x801BCB17, 60},
                                                  {0x801BCB18, 72}, {0x801BCB19, 150}, {0x801BCB1A, 90},  {0x801BCB1B, 50},
                                                  {0x801BCB1C, 225}, {0x801BCB1D, 131}, {0x801BCB1E, 125}, {0x801BCB25, 196}};
    for (const auto& [at, v] : bytes) EXPECT_EQ(mem().u8(at), v) << std::hex << at;
    EXPECT_EQ(mem().u8(0x801BCB20), 77u) << "bytes outside the table stand";
    EXPECT_EQ(fx(0x801BBE90), 1800.0f);
    EXPECT_EQ(randoms.calls().at(0).a[0], 50u);
    frame();  // a pause of 0: the flash starts the frame after the set-up
    EXPECT_EQ(state(o), a90::file22_storm_flash_up);
    std::vector<uint32_t> seen;
    for (int i = 0; i < 8; ++i) {
        frame();
        seen.push_back(flash());
    }
    // The byte wraps at 256: four steps of 75 make 300, stored as 44. Going down, 44 - 75 wraps
    // back to 225, and the remaining steps reach 0.
    EXPECT_EQ(seen, (std::vector<uint32_t>{75, 150, 225, 44, 225, 150, 75, 0}));
    EXPECT_EQ(state(o), a90::file22_storm_wait);
    EXPECT_EQ(mem().u16(o + 0x90), 2u) << "the next pause";
    EXPECT_EQ(randoms.count(), 2u);
    // The set-up wrote 255 here, so a 1 that survives shows that the wait does not write the table
    // again.
    mem().u8(0x801BCB13, 1);
    // A pause of n takes n + 1 frames, so 2 needs three. The last one only changes the state,
    // which leaves the flash byte unstepped for the value planted next.
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(state(o), a90::file22_storm_flash_up);
    EXPECT_EQ(mem().u8(0x801BCB13), 1u) << "the states touch only the first byte";
    // A flash from a byte other code left at 10 still ends at exactly 0.
    mem().u8(0x801BCB10, 10);
    seen.clear();
    for (int i = 0; i < 8; ++i) {
        frame();
        seen.push_back(flash());
    }
    // The fourth step is 310 - 256 = 54. Subtraction alone would end at 85 - 75 = 10, so the
    // expected 0 shows that the last step down stores zero outright.
    EXPECT_EQ(seen, (std::vector<uint32_t>{85, 160, 235, 54, 235, 160, 85, 0}));
}

TEST_F(Area90Storm, ElsewhereItWaitsForFlag500AndClearingItLaterDoesNotStopIt) {
    fake(vram::random_number).returns({5});
    mem().u16(gs::at(gs::area_number), 93);
    const uint32_t o = object(0, a90::file22_storm_setup, 0);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(state(o), a90::file22_storm_setup);
    EXPECT_NE(fx(0x801BBE90), 1800.0f);
    set_flag(500);
    frame();
    EXPECT_EQ(state(o), a90::file22_storm_wait);
    // Cleared while the pause of 5 is still running, so the wait state would stall here if it read
    // the flag again.
    set_flag(500, false);
    // Six frames use up the pause of 5 and the seventh takes the first step up. Four steps are
    // needed before the state changes again.
    for (int i = 0; i < 7; ++i) frame();
    EXPECT_EQ(state(o), a90::file22_storm_flash_up);
}

class Area90Lift : public Area90Test {
protected:
    Area90Lift() {
        // The template carries the empty routine because these tests start their objects directly
        // in the state under test, without the set-ups.
        image_template(tmpl(1), 0x4C494654, a90::routine_empty_80240904);
        // The top is deliberately between whole heights: a lift moving by 1.0 passes 215.0 and
        // stops at 216.0, the first height not below 215.5.
        image_f32(0x80252574, 215.5f);  // the lift's top
        image_f32(0x80252578, 7.0f);    // the gate's speed
    }
    float y(uint32_t o) { return fx(compact(o, 0) + 8); }
};

TEST_F(Area90Lift, TheLiftRisesOnFlag493SetsFlag494AboveItsRestAndComesDownToExactly210) {
    const uint32_t o = object(1, a90::file22_lift_wait);
    mem().f32(compact(o, 0) + 8, 208.0f);
    frame();
    EXPECT_EQ(state(o), a90::file22_lift_wait);
    set_flag(493);
    // This frame only changes the state. The movement from 208.0 begins on the next one.
    frame();
    EXPECT_EQ(state(o), a90::file22_lift_rise);
    frame();
    EXPECT_EQ(y(o), 209.0f);
    frame();
    EXPECT_EQ(y(o), 210.0f);
    EXPECT_FALSE(flag(494)) << "210.0 is not above";
    frame();
    EXPECT_EQ(y(o), 211.0f);
    EXPECT_TRUE(flag(494)) << "above 210.0";
    set_flag(494, false);
    frame();
    EXPECT_TRUE(flag(494)) << "set again on every rising frame above 210.0";
    // From 212.0 this takes four frames, 213.0 to 216.0. The limit of 10 keeps a lift that never
    // stops from hanging the test.
    for (int i = 0; i < 10 && state(o) == a90::file22_lift_rise; ++i) frame();
    EXPECT_EQ(state(o), a90::file22_lift_wait_lower);
    EXPECT_EQ(y(o), 216.0f) << "at least the top";
    frame();
    EXPECT_EQ(state(o), a90::file22_lift_wait_lower) << "flag 493 still set";
    set_flag(493, false);
    // Twelve frames are more than the descent from 216.0 needs, so the check also shows that the
    // lift stays at 210.0 once there.
    for (int i = 0; i < 12; ++i) frame();
    EXPECT_EQ(y(o), 210.0f);
    EXPECT_EQ(state(o), a90::state_idle_802422C8);
    set_flag(493);
    frame();
    EXPECT_EQ(state(o), a90::state_idle_802422C8) << "it no longer answers flag 493";
}

TEST_F(Area90Lift, TheGateWaitsForFlag496Or495ByItsPlacementAndSinksToMinus500) {
    for (uint8_t variant : {0, 1, 7}) {
        const uint32_t o = object(1, a90::file22_gate_wait);
        // The word at +0x38 points to the object's placement, whose byte +0x10 picks the flag: 496
        // for zero, 495 for any of the nonzero values tried.
        mem().u8(mem().u32(o + 0x38) + 0x10, variant);
        mem().f32(compact(o, 0) + 8, -480.0f);
        // The other variant's flag goes up first and must leave the gate waiting.
        set_flag(variant == 0 ? 495 : 496);
        frame();
        EXPECT_EQ(state(o), a90::file22_gate_wait) << int(variant);
        set_flag(variant == 0 ? 496 : 495);
        frame();
        ASSERT_EQ(state(o), a90::file22_gate_sink) << int(variant);
        frame();
        EXPECT_EQ(y(o), -480.0f) << "the first frame moves by +0x90's 0.0";
        frame();
        EXPECT_EQ(y(o), -487.0f);
        frame();
        frame();
        // Two more steps of 7.0 go from -487.0 through -494.0 to -501.0. The gate stops after
        // passing -500.0 and is not set back to it.
        EXPECT_EQ(y(o), -501.0f);
        EXPECT_EQ(state(o), a90::state_idle_802424EC);
        // A flag left set would release the next gate early: variant 7 expects to wait while 495
        // is clear.
        for (uint32_t f : {495u, 496u}) set_flag(f, false);
        run(vram::object_destroy, o);
    }
}

TEST_F(Area90Lift, TheGlowFadesInTo129AndThenFollowsCLeftAndCRightWithoutBounds) {
    const uint32_t o = object(1, a90::file22_glow_fade_in);
    const uint32_t c = compact(o, 0);
    mem().u8(c + 0x4B, 0).u16(o + 0x92, 128).f32(c + 0x18, 1.0f).f32(c + 0x1C, 1.0f).f32(c + 0x20, 1.0f);
    // The counter at +0x92 runs from 128 through 0, which makes 129 frames with one added to the
    // alpha byte in each, and ends wrapped to 0xFFFF.
    EXPECT_EQ(frames_in(o, a90::file22_glow_fade_in), 129u);
    EXPECT_EQ(mem().u8(c + 0x4B), 129u);
    EXPECT_EQ(mem().u16(o + 0x92), 0xFFFFu);
    const struct {
        uint16_t held;
        float scale;
    } rows[] = {{0x0002, 2.0f}, {0x0003, 2.0f}, {0x0000, 2.0f}, {0x0001, 1.0f}, {0x0001, 0.0f}, {0x0001, -1.0f}, {0x8000, -1.0f}};
    for (const auto& r : rows) {
        mem().u16(0x80089476, r.held);
        frame();
        for (uint32_t f : {0x18u, 0x1Cu, 0x20u}) EXPECT_EQ(fx(c + f), r.scale) << std::hex << r.held;
    }
    EXPECT_EQ(state(o), a90::file22_glow_scale_by_pad);
}

}  // namespace area_90_storm_lift_test
