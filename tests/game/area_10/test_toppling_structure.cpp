// Code file 14's toppling structure in area 12, from its template through the
// object pass: the trigger, the push, the camera's approach and shake, the
// debris and crash bursts, the fall with its tilt and bounces, the rest as a
// collision shape, smoke, the views, flag 104 and the message, the player's
// walk, turn and release; and the second object on flag 104.
#include <cmath>

#include "game/core/message_records.h"
#include "game/vram/scene_module.h"
#include "tests/game/area_10/area_10_fixture.h"

namespace toppling_test {

using namespace gametest::area_modules;  // NOLINT

class Toppling : public Area10Test {
protected:
    static constexpr uint32_t kSounds = 0x802483E8;
    Toppling() {
        // The structure's template: gravity and the velocity step of the main
        // segment, which the fall's flag word 0x60 turns on.
        image_u32(kStructure + 8, vram::object_fall_step);
        image_u32(kSounds, (400u << 16) | 401u);
        image_u32(kSounds + 4, 0);
        image_u32(0x80248404, 0x0000000F);  // the message
        image_f64(0x8024A580, 100.0);
        image_f64(0x8024A588, 0.5);
        image_f64(0x8024A598, 80.0);
        image_f64(0x8024A5A0, 0.25);
        image_f64(0x8024A5A8, 1.0);   // the ground height
        image_f64(0x8024A5B0, 0.5);   // the damping
        image_f64(0x8024A5C0, 120.0);
        image_f64(0x8024A5C8, 0.75);
        image_f64(0x8024A5D8, 0.5);   // the shake's damping
        image_f32(0x8024A578, 1.0f);  // the approaches go all the way at once
        image_f32(0x8024A5D0, 1.0f);
        image_f32(0x8024A590, 3.0f);  // z velocity of the fall
        image_f32(0x8024A5B8, 1.5f);
        image_f32(0x8024A5BC, 0.3f);
    }
    void SetUp() override {
        Area10Test::SetUp();
        plant_float_math();
        // random_number's factor (main-segment data).
        const uint64_t k = std::bit_cast<uint64_t>(1.0 / 4535.0);
        mem().u32(0x8018D530, static_cast<uint32_t>(k >> 32)).u32(0x8018D534, static_cast<uint32_t>(k));
        particles = &fake(vram::spawn_param_object).does([this](uint8_t* r, vuderu_context* c) {
            std::array<uint32_t, 17> w{std::bit_cast<uint32_t>(c->f12.fl), std::bit_cast<uint32_t>(c->f14.fl),
                                       static_cast<uint32_t>(c->r6), static_cast<uint32_t>(c->r7)};
            for (uint32_t i = 4; i < w.size(); ++i) w[i] = game::load_u32(r, static_cast<uint32_t>(c->r29) + 0x10 + 4 * (i - 4));
            spawned.push_back(w);
        });
        bursts = &fake(game::scene_module::vram::spawn_moving_object_class4);
        requests->moves_view = true;
    }
    // The structure stands at z = 310.0, past the field area's floor: the
    // player's movement is taken out of the pass, its state routine kept.
    void hold_player() { mem().u32(player + 0x20, 0); }
    uint32_t counter(uint32_t o) { return mem().u16(o + 0x3C); }
    // Each particle's x, y, z, vector, float, seven bytes, signed byte, float, two bytes.
    std::vector<std::array<uint32_t, 17>> spawned;
    Fake *particles{}, *bursts{};
};

TEST_F(Toppling, TheEventRunsFromTheTriggerToThePlayersRelease) {
    mem().u8(0x801BCB22, 11).u8(0x801BCB23, 22).u8(0x801BCB24, 33).u8(0x801BCB25, 44);  // game state +0xF32..+0xF35
    const uint32_t o = place(kStructure, 0, 0, 0, 0, 570);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a10::func_802416D4_111D2C4);
    const uint32_t c = compact(o, 0);
    ASSERT_NE(c, 0u);
    EXPECT_EQ(mem().u32(c + 0x4C), 0x0B16212Cu) << "the area's colour bytes";
    EXPECT_EQ(f32(c + 4), 35.0f);
    EXPECT_EQ(f32(c + 12), 310.0f);
    EXPECT_EQ(f32(c + 0x18), 1.0f);
    EXPECT_EQ(mem().u32(c + 0x24) & 0xFF, 19u);
    hold_player();
    // Strictly within 5.0 of (55.0, 110.0): 5.0 exactly does not start it.
    place_player(55.0f + 3.0f, 0.0f, 110.0f + 4.0f, 0x1234);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a10::func_802416D4_111D2C4);
    const size_t before = requests->calls.size();
    place_player(55.0f + 3.0f, 0.0f, 110.0f + 3.9f, 0x1234);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a10::func_80241834_111D424);
    EXPECT_TRUE(flag(106));
    ASSERT_EQ(requests->calls.size(), before + 1);
    EXPECT_EQ(requests->calls.back().mode, 1u) << "C4 at once";
    EXPECT_EQ(requests->calls.back().eye[2], 270.0f);
    EXPECT_EQ(requests->calls.back().look[1], 15.0f);
    // The push on the state's first frame only, then 41 frames.
    EXPECT_EQ(frames_in(o, a10::func_80241834_111D424), 41u);
    EXPECT_EQ(player_at()[2], 113.9f + 10.0f);
    EXPECT_EQ(mem().u16(kState + 0x12), 0u);
    EXPECT_EQ(f32(o + 0x98), 260.0f);
    EXPECT_LT(frames_in(o, a10::func_802418D8_111D4C8), 10u) << "the approach arrives";
    mem().f32(o + 0xA0, 6.5f);
    EXPECT_EQ(frames_in(o, a10::func_80241960_111D550), 16u);
    EXPECT_EQ(f32(o + 0xA0), 0.0f) << "the hold ends with the shake's amplitude cleared";
    EXPECT_EQ(player_at()[2], 113.9f + 10.0f + 30.0f);
    // 57 frames of shaking: 29 debris particles, the bursts at 30, 42, 48, 54.
    const size_t p0 = particles->count(), b0 = bursts->count(), s0 = plain_sounds->count();
    std::vector<float> shake;
    while (state(o) == a10::func_802419CC_111D5BC && shake.size() < 100) {
        run(vram::main_frame);
        shake.push_back(f32(o + 0xA0));
    }
    EXPECT_EQ(shake.size(), 57u);
    EXPECT_EQ(particles->count() - p0, 29u);
    ASSERT_EQ(bursts->count() - b0, 5u);
    const auto burst = [&](size_t i) { return bursts->calls()[b0 + i]; };
    EXPECT_EQ(burst(0).stack[2], 12u);
    EXPECT_EQ(burst(4).stack[2], 13u);
    EXPECT_EQ(std::bit_cast<float>(burst(3).a[2]), 310.0f);
    EXPECT_EQ(plain_sounds->count() - s0, 4u);
    // The amplitude: set after the frame's step, negated each frame, halved on odd ones.
    EXPECT_EQ(shake[30], 2.0f);
    EXPECT_EQ(shake[31], -1.0f);
    EXPECT_EQ(shake[32], 1.0f);
    EXPECT_EQ(shake[47], 2.0f * std::pow(0.5f, 3) * -1.0f);
    EXPECT_EQ(shake[54], 12.0f);
    const auto& debris = spawned[p0];
    EXPECT_EQ(std::bit_cast<float>(debris[2]), 310.0f);
    EXPECT_EQ((std::array<uint32_t, 7>{debris[7], debris[8], debris[9], debris[10], debris[11], debris[12], debris[13]}),
              (std::array<uint32_t, 7>{96, 96, 96, 64, 64, 64, 255}));
    EXPECT_EQ(static_cast<int32_t>(debris[14]), -6);
    // The fall: tilt down to a quarter turn, bounces until two sounds, rest.
    ASSERT_EQ(state(o), a10::func_80241D64_111D954);
    EXPECT_EQ(mem().u32(o + 0x2C), 0x60u);
    EXPECT_EQ(mem().u8(o + 0x3E), 5u);
    std::vector<int16_t> tilt;
    while (state(o) == a10::func_80241D64_111D954 && tilt.size() < 400) {
        run(vram::main_frame);
        tilt.push_back(static_cast<int16_t>(mem().u16(c + 0x10)));
    }
    ASSERT_GT(tilt.size(), 20u);
    EXPECT_EQ(std::vector<int16_t>(tilt.begin() + 17, tilt.begin() + 21), (std::vector<int16_t>{-2034, -2147, -2048, -2048}));
    EXPECT_EQ(mem().u16(o + 0x9C), 2u);
    ASSERT_EQ(state(o), a10::func_802420B0_111DCA0);
    EXPECT_EQ(mem().u32(o + 0x2C), 0x800u);
    EXPECT_EQ(mem().u32(o + 0x74), kKindEntry);
    EXPECT_EQ(entries->calls().back().a[0], 570u);
    EXPECT_EQ(entries->calls().back().a[1], 3u);
    EXPECT_EQ(mem().u32(o + 0x78), mem().u32(c + 4));
    EXPECT_EQ(mem().u32(o + 0x7C), mem().u32(c + 8));
    EXPECT_EQ(ids(plain_sounds), (std::vector<uint32_t>{327, 327, 327, 327, 400, 401}));
    // Smoke on 8 frames; C6 after 31; C7 until it has arrived; flag 104 and the message.
    const size_t p1 = particles->count();
    EXPECT_EQ(frames_in(o, a10::func_802420B0_111DCA0), 31u);
    EXPECT_EQ(particles->count() - p1, 8u);
    EXPECT_EQ(requests->calls.back().eye[2], 134.0f) << "C6";
    requests->answers.assign(requests->calls.size() + 1, 1);
    requests->answers.push_back(0);
    EXPECT_EQ(frames_in(o, a10::func_802422C0_111DEB0), 2u);
    EXPECT_TRUE(flag(104));
    EXPECT_EQ(mem().u32(game::message::kScript), 0x80248404u);
    // After the message: C8 and the walk, the turn, the eased return and the release.
    run(vram::main_frame);
    EXPECT_EQ(state(o), a10::func_80242390_111DF80) << "the message is still shown";
    mem().u32(game::message::kScript, 0);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a10::func_802424C0_111E0B0);
    EXPECT_EQ(requests->calls.back().eye[1], 52.0f) << "C8";
    const uint32_t record = 0x801BBBF0 + 0x1B8;
    EXPECT_EQ(f32(record + 4), player_at()[2] + 30.0f);
    EXPECT_EQ(mem().u16(record + 0x0C), 0x1100u);
    EXPECT_EQ(mem().u32(record + 0x10), 0x0168003Eu);
    EXPECT_EQ(mem().u16(record + 0x1A), 150u);
    mem().u16(0x801BBBF0 + 0x1B2, 0);  // the player's walk finished
    run(vram::main_frame);
    ASSERT_EQ(state(o), a10::func_8024252C_111E11C);
    EXPECT_EQ(mem().u32(record + 4), 0x01680041u);
    EXPECT_EQ(mem().u16(record + 0x0C), 15u);
    mem().u16(0x801BBBF0 + 0x1B2, 0);  // the turn finished
    EXPECT_LT(frames_in(o, a10::func_8024252C_111E11C), 10u);
    EXPECT_EQ(state(o), a10::func_802426D0_111E2C0);
    EXPECT_EQ(requests->calls.back().kind, 2u) << "C9 hands the camera back";
}

TEST_F(Toppling, TheSecondObjectPlacesTheFallenShapeOnFlag104) {
    const uint32_t o = place(kFallenShape, 1, 0, 0, 0, 570);
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a10::func_802426DC_111E2CC);
    EXPECT_EQ(mem().u32(o + 0x24), 0u);
    run(vram::event_flag_set, 104);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a10::func_8024276C_111E35C);
    EXPECT_NE(mem().u32(o + 0x24), 0u);
    EXPECT_EQ(mem().u32(o + 0x74), kKindEntry);
    EXPECT_EQ(entries->calls().back().a[1], 4u);
    EXPECT_EQ(mem().u32(o + 0x2C), 0x800u);
    EXPECT_EQ(f32(o + 0x78), 0.0f);
}

}  // namespace toppling_test

namespace toppling_test {

// The bounce's damping and the shake's amplitude against the MIPS oracle
// (tests/game/oracle/area_toppling_oracle.c).
class TopplingGolden : public Toppling {
protected:
    TopplingGolden() {
        image_f64(0x8024A5B0, 0.37);
        image_f64(0x8024A5D8, 0.83);
        image_f64(0x8024A5A8, 100.0);  // every frame a bounce
    }
};

TEST_F(TopplingGolden, TheBounceDampingAndTheShakeMatchTheOracleBitForBit) {
    constexpr uint32_t kBounces[2][3] = {{0x3EB313DFu, 0x3EB33333u, 0x3F895811u}, {0x3E048477u, 0xBE333333u, 0x3ECB44E6u}};
    constexpr uint32_t kShake[6] = {0xBFD9999Au, 0x3FB49BA6u, 0xBFB49BA6u, 0x3F95E797u, 0xBF95E797u, 0x3F78D77Bu};
    const uint32_t o = place(kStructure, 0, 0, 0, 0, 570);
    run(vram::main_frame);
    ASSERT_NE(compact(o, 0), 0u);
    mem().f32(o + 0x40, 0.9453f).f32(o + 0x44, -0.7f).f32(o + 0x48, 2.9f).u16(o + 0x9C, 2).u16(o + 0x3C, 20);
    const size_t made = bursts->count() + particles->count();
    for (const auto& want : kBounces) {
        run(vram::object_gather_parts, o);
        run(a10::func_80241D64_111D954, o, am::kGatheredParts);
        EXPECT_EQ(mem().u32(o + 0x40), want[0]);
        EXPECT_EQ(mem().u32(o + 0x44), want[1]);
        EXPECT_EQ(mem().u32(o + 0x48), want[2]);
    }
    EXPECT_EQ(mem().u32(o + 0x1C), a10::func_802420B0_111DCA0) << "trunc(0.397) is 0: at rest";
    EXPECT_EQ(bursts->count() + particles->count(), made) << "no sparks once two bounce sounds have played";
    mem().f32(o + 0xA0, 1.7f);
    for (uint32_t c = 0; c < 6; ++c) {
        run(a10::func_80242778_111E368, o, c);
        EXPECT_EQ(mem().u32(o + 0xA0), kShake[c]) << c;
    }
}

}  // namespace toppling_test
