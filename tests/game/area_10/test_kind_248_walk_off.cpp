// File 14's kind-248 actor, variants 5-8: the walk-off of variants 5, 7 and 8
// into the shared final state, and variant 6's sinking exit under the low
// camera into the guarding behaviour. Through the object pass in area 12.
#include "tests/game/area_10/kind_248_fixture.h"

namespace kind_248_walk_off_test {

using namespace gametest::area_modules;  // NOLINT

class Kind248WalkOff : public Kind248Test {
protected:
    Kind248WalkOff() {
        image_u32(k248::kStandRef, 0x00F80001);
        image_u32(k248::kShowRef, 0x00F80002);
        image_u32(k248::kGuardRef, 0x00F80003);
        image_f32(0x8024AB38, 0.625f);
    }
    void SetUp() override {
        Kind248Test::SetUp();
        sounds_at = &fake(vram::play_sound_at_position);
    }
    uint32_t made_248(uint32_t v, int16_t x, int16_t z) {
        const uint32_t o = place_248(v, x, 0, z);
        run(vram::main_frame);
        EXPECT_NE(slot(o), 0u);
        return o;
    }
    float heading_of(uint32_t o) { return mem().u16(mem().u32(part(o, 0) + 0x2C) + 0x12); }
    Fake* sounds_at{};
};

// Each walk-off variant's frames per state, from its first state to the
// shared final state's hand-over: standing (10 blend frames, then its
// trigger), the travel (one refusal), the walk (10 blend frames, +0xA4 + 1
// counted), the last animation (10 + 8), the final blend (10 + 1).
TEST_F(Kind248WalkOff, Variants5_7And8WalkOffIntoTheFinalStateEvenWithTheFieldTaken) {
    struct Case {
        uint32_t v;
        std::vector<uint32_t> frames;
        uint32_t final_site;
    };
    const Case cases[] = {
        {5, {10 + 6, 2, 10 + 9, 18, 11}, 0x8024A7FC},    // flag 75 seen on the 16th frame
        {7, {10 + 49, 2, 10 + 33, 18, 11}, 0x8024A834},  // the delay of 48
        {8, {10 + 1, 2, 10 + 33, 18, 11}, 0x8024A8A4},   // at once; the line-of-sight choice
    };
    for (const Case& c : cases) {
        mem().u16(gs::at(gs::field_mode), 2);  // the field already taken
        const uint32_t o = made_248(c.v, -2000, 0);
        requests->answers = {1, 0};
        requests->calls.clear();
        std::vector<uint32_t> frames;
        if (c.v == 5) {
            for (int i = 0; i < 15; ++i) run(vram::main_frame);
            EXPECT_EQ(state(o), a10::func_80245F30_1121B20);
            run(vram::event_flag_set, 75);
            run(vram::main_frame);
            EXPECT_FALSE(flag(75)) << "cleared in the frame it was acted on";
            EXPECT_EQ(ids(sounds).back(), 1712u);
            frames.push_back(16);
        }
        while (state(o) != k248::kGuardStart && frames.size() < 8) frames.push_back(frames_in(o, state(o), 500));
        EXPECT_EQ(frames, c.frames) << c.v;
        EXPECT_EQ(last(0x8024A94C).mode, 2u) << "the travel is a kind-2 request";
        EXPECT_EQ(last(0x8024A94C).look[0], -200.0f) << "looking at the actor's root";
        EXPECT_EQ(last(0x8024A94C).look_speed, 4.0f);
        EXPECT_EQ(last(0x8024A94C).fov, 35.0f);
        EXPECT_EQ(last(0x8024A94C).roll_step, -1) << "the roll left as it is";
        EXPECT_EQ(last(0x8024A94C).roll, -1);
        EXPECT_EQ(count(0x8024A984), 10u + (c.v == 5 ? 9u : 33u));
        EXPECT_EQ(count(c.final_site), 1u) << c.v;
        ASSERT_FALSE(sounds_at->calls().empty());
        EXPECT_EQ(sounds_at->calls().back().a[3], 1643u);
        EXPECT_EQ(sounds_at->calls().back().f12, -200.0f);
        EXPECT_EQ(std::bit_cast<float>(sounds_at->calls().back().stack[0]), 0.625f);
        run(vram::object_destroy, o);
        run(vram::event_flag_clear, 75);
    }
}

// Variant 6 turns toward the player only on blend-free frames until flag 78,
// sinks on 161 frames, then shows its last animations under a camera at
// -544.0 that follows the current eye's x and z, and hands over.
TEST_F(Kind248WalkOff, Variant6SinksOn161FramesUnderTheLowCameraAndHandsOver) {
    const uint32_t o = made_248(6, 0, -800);
    ASSERT_EQ(state(o), a10::func_802463CC_1121FBC);
    mem().u16(mem().u32(part(o, 0) + 0x2C) + 0x12, 4096);  // facing away from the player
    run(vram::main_frame);  // the one-frame blend
    EXPECT_EQ(heading_of(o), 4096.0f);
    run(vram::main_frame);
    EXPECT_NE(heading_of(o), 4096.0f) << "turned toward the player";
    run(vram::event_flag_set, 78);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a10::func_80246478_1122068);
    EXPECT_EQ(mem().u16(o + 0x94), 160u);
    EXPECT_EQ(frames_in(o, a10::func_80246478_1122068), 161u);
    EXPECT_EQ(y(o), -80.5f);
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{1640}));
    ASSERT_EQ(state(o), a10::func_80246510_1122100);
    EXPECT_EQ(frames_in(o, a10::func_80246510_1122100), 18u);
    EXPECT_EQ(last(0x8024A9F4).eye[1], -544.0f);
    // The last blend: the camera's eye moved between frames is followed.
    std::vector<float> eyes;
    for (int i = 0; i < 11; ++i) {
        mem().f32(mem().u32(mem().u32(gs::at(gs::camera_view_part)) + 0x2C) + 0x30, 10.0f * static_cast<float>(i));
        run(vram::main_frame);
        eyes.push_back(last(0x8024AA2C).eye[0]);
    }
    EXPECT_EQ(eyes, (std::vector<float>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(last(0x8024AA2C).eye[1], -544.0f);
    ASSERT_EQ(count(0x8024AA64), 1u);
    const gametest::CameraRequest fin = last(0x8024AA64);
    EXPECT_EQ(fin.kind, 2u);
    EXPECT_EQ(fin.eye[2], -80.0f);
    EXPECT_EQ(fin.eye[1], -80.5f);
    EXPECT_EQ(mem().u16(0x801BBD84), 2u);
    EXPECT_EQ(state(o), k248::kGuardStart);
}

}  // namespace kind_248_walk_off_test
