// The frame handlers that animate their object's own part: the counter faders'
// 8-bit wraps and hold, the swell, spin, cooling and converging faders, the two
// spark handlers with parts, the scene-coloured and flag-gated parts, and an
// object without its part reported and left alone.
#include "tests/game/scene_module/moving_fixture.h"
#include "tests/game/scene_module/scene_module_golden.h"

namespace {

using namespace gametest;  // NOLINT

class PartHandlers : public MovingTest {
protected:
    bool flag = false;
    PartHandlers() {
        record_particles();
        record_movings();
        fake(game::vram::event_flag_test).does([this](uint8_t*, vuderu_context* c) { c->r2 = flag ? 1 : 0; });
        for (uint32_t a = 0x80389B70; a < 0x80389E00; a += 8) f64c(a, 0.0);
    }
    uint32_t object(uint32_t parts = 1) {
        const uint32_t o = with_parts(spawn(0, 1.0f, 2.0f, 3.0f), parts);
        for (uint32_t i = 0; i < parts; ++i) mem().fill(rec(o, i), 0x50, 0);
        return o;
    }
    uint8_t alpha(uint32_t o, uint32_t part = 0) { return mem().u8(rec(o, part) + 0x4B); }
};

// From alpha 30: +60 four times wraps to 14, c = 4 holds, the fade-out wraps too
// (14 - 32 = 238) and the object ends on the first result below 32.
TEST_F(PartHandlers, CounterFadersWrapInEightBits) {
    const uint32_t o = object();
    mem().u8(rec(o) + 0x4B, 30);
    const std::vector<uint8_t> expected = {90, 150, 210, 14, 14, 238, 206, 174, 142, 110, 78, 46, 14};
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_TRUE(alive(o)) << i;
        frame(sm::vram::flash_frame, o);
        if (i + 1 < expected.size()) {
            EXPECT_EQ(alpha(o), expected[i]) << "c = " << i;
        }
    }
    EXPECT_FALSE(alive(o));
}

// Each counter fader's own numbers: fade in while c < 4, hold at 4, out from 5, end below the limit.
TEST_F(PartHandlers, EachCounterFaderHasItsOwnStepsAndLimit) {
    struct Case {
        uint32_t handler;
        uint8_t in, out;
        uint32_t frames;  // from alpha 0
    };
    // 4 x in, hold, then out until below out: frames = 5 + ceil-ish count.
    for (const Case c : {Case{sm::vram::flash_frame, 60, 32, 12}, Case{sm::vram::scene_flash_frame, 60, 32, 12},
                         Case{sm::vram::tumble_flash_frame, 50, 24, 13}, Case{sm::vram::spin_flash_frame, 55, 16, 18},
                         Case{sm::vram::converge_spark_frame, 60, 24, 15}}) {
        const uint32_t o = object();
        uint32_t n = 0;
        while (alive(o) && n < 100) {
            frame(c.handler, o);
            ++n;
            if (n <= 5) {
                EXPECT_EQ(alpha(o), static_cast<uint8_t>(c.in * std::min(n, 4u))) << std::hex << c.handler;
            }
        }
        EXPECT_EQ(n, c.frames) << std::hex << c.handler;
    }
}

// The scale and angle steps: sx += D, sz = sx; the spin adds both constants to sx
// with sz one constant behind; the tumble turns x and z by 341, masked to a turn.
TEST_F(PartHandlers, FaderStepsScaleAndTurnTheirPart) {
    f64c(0x80389D58, 0.5);
    f64c(0x80389D60, 0.25);
    uint32_t o = object();
    frame(sm::vram::spin_flash_frame, o);
    frame(sm::vram::spin_flash_frame, o);
    EXPECT_EQ(f32(rec(o) + 0x18), 1.5f);
    EXPECT_EQ(f32(rec(o) + 0x20), 1.25f);
    EXPECT_EQ(mem().u16(rec(o) + 0x12), 2730);
    f64c(0x80389CF0, 0.125);
    f64c(0x80389CF8, -1.0);
    o = object();
    mem().u16(rec(o) + 0x10, 8000);
    frame(sm::vram::tumble_flash_frame, o);
    EXPECT_EQ(mem().u16(rec(o) + 0x10), (8000 + 341) & 0x1FFF);
    EXPECT_EQ(mem().u16(rec(o) + 0x14), 341);
    EXPECT_EQ(f32(rec(o) + 0x18), 0.125f);
    EXPECT_EQ(f32(rec(o) + 0x1C), -1.0f);
}

// The converging spark moves its part in the y-z plane from radius 14 toward the
// axis and never writes x.
TEST_F(PartHandlers, TheConvergingSparkNeverMovesX) {
    const uint32_t o = object();
    mem().u16(o + 0xA0, 0);  // cos 1, sin 0
    mem().f32(rec(o) + 4, 77.0f);
    frame(sm::vram::converge_spark_frame, o);
    EXPECT_EQ(f32(rec(o) + 4), 77.0f);
    EXPECT_EQ(f32(rec(o) + 8), 2.0f + 14.0f);
    EXPECT_EQ(f32(rec(o) + 12), 3.0f);
    frame(sm::vram::converge_spark_frame, o);
    EXPECT_EQ(f32(rec(o) + 8), 2.0f + 13.0f);
}

// The swell grows for c = 0..7 and only then shrinks and fades by 6.
TEST_F(PartHandlers, TheSwellGrowsEightFramesThenFades) {
    f64c(0x80389D48, 1.0);
    f64c(0x80389D50, 0.5);
    const uint32_t o = object();
    mem().u8(rec(o) + 0x4B, 20);
    for (int i = 0; i < 8; ++i) frame(sm::vram::swell_frame, o);
    EXPECT_EQ(f32(rec(o) + 0x18), 8.0f);
    EXPECT_EQ(f32(rec(o) + 0x1C), 8.0f);
    EXPECT_EQ(alpha(o), 20);
    frame(sm::vram::swell_frame, o);
    EXPECT_EQ(f32(rec(o) + 0x20), 7.5f);
    EXPECT_EQ(alpha(o), 14);
    frame(sm::vram::swell_frame, o);
    EXPECT_TRUE(alive(o));  // 8
    frame(sm::vram::swell_frame, o);
    EXPECT_FALSE(alive(o));  // 2, below 6
}

// The cooling flash fades by 16 saturating: from 255 it lasts 16 frames; bit 0x20
// of the flags word ends it at once; its colour cools over c = 0..7.
TEST_F(PartHandlers, TheCoolingFlashEndsAtZeroOrWhenAsked) {
    f64c(0x80389D10, 100.0);
    f64c(0x80389D08, 30.4);
    f64c(0x80389D18, 50.5);
    uint32_t o = object();
    mem().u8(rec(o) + 0x4B, 255);
    frame(sm::vram::cooling_flash_frame, o);
    EXPECT_EQ(mem().u8(rec(o) + 0x49), 222);  // 100 + 30.4 x 4 = 221.6, to the nearest
    EXPECT_EQ(mem().u8(rec(o) + 0x4A), 202);  // 50.5 x 4
    uint32_t n = 1;
    while (alive(o) && n < 40) frame(sm::vram::cooling_flash_frame, o), ++n;
    EXPECT_EQ(n, 16u);
    o = object();
    mem().u8(rec(o) + 0x4B, 255).u32(o + 0x30, 0x20);
    frame(sm::vram::cooling_flash_frame, o);
    EXPECT_FALSE(alive(o));
}

// Over c = 4..7 the cooling flash sets red D(0x80389D20)·k and green
// D(0x80389D28)·k with k = 8 - c, blue kept; from c = 8 the colours stay.
TEST_F(PartHandlers, TheCoolingFlashCoolsRedAndGreenInItsSecondHalf) {
    f64c(0x80389D20, 30.0);
    f64c(0x80389D28, 12.5);
    const uint32_t o = object();
    mem().u8(rec(o) + 0x4B, 255).u8(rec(o) + 0x4A, 77).u16(o + 0x3C, 4);
    const std::vector<std::vector<uint8_t>> expected = {{120, 50, 77}, {90, 38, 77}, {60, 25, 77}, {30, 12, 77},
                                                        {30, 12, 77}, {30, 12, 77}};
    for (size_t i = 0; i < expected.size(); ++i) {
        frame(sm::vram::cooling_flash_frame, o);
        EXPECT_EQ(mem().bytes(rec(o) + 0x48, 3), expected[i]) << "c = " << 4 + i;
    }
}

// The twin flash throws 16 sparks once, widens both parts, and fades them
// together in 8 bits: a start below 16 wraps instead of ending.
TEST_F(PartHandlers, TheTwinFlashFadesBothPartsTogether) {
    uint32_t o = object(2);
    mem().u8(rec(o, 0) + 0x4B, 50);
    frame(sm::vram::twin_flash_jet_frame, o);
    EXPECT_EQ(particles.size(), 16u);
    EXPECT_EQ(particles[0].vx, static_cast<float>(-(100 / 100.0) - 5.0));
    EXPECT_EQ(alpha(o, 0), 34);
    EXPECT_EQ(alpha(o, 1), 34);
    frame(sm::vram::twin_flash_jet_frame, o);
    EXPECT_EQ(particles.size(), 16u);
    EXPECT_EQ(alpha(o, 1), 18);
    frame(sm::vram::twin_flash_jet_frame, o);  // 2: ends
    EXPECT_FALSE(alive(o));
    o = object(2);
    mem().u8(rec(o, 0) + 0x4B, 10);
    frame(sm::vram::twin_flash_jet_frame, o);
    EXPECT_EQ(alpha(o, 0), 250);
    EXPECT_TRUE(alive(o));
}

// The charge core feeds a type-24 object a frame, its draw as the x velocity,
// for c = 0..60; its part brightens by 4 and stops between 240 and 243.
TEST_F(PartHandlers, TheChargeCoreFeedsSixtyOneObjects) {
    const uint32_t o = object();
    draws = {1234};
    for (int i = 0; i < 59; ++i) frame(sm::vram::charge_core_frame, o);
    EXPECT_EQ(alpha(o), 236);
    frame(sm::vram::charge_core_frame, o);
    EXPECT_EQ(alpha(o), 240);
    ASSERT_TRUE(alive(o));
    frame(sm::vram::charge_core_frame, o);
    EXPECT_FALSE(alive(o));
    ASSERT_EQ(movings.size(), 61u);
    EXPECT_EQ(movings[0].type, 24u);
    EXPECT_EQ(movings[0].vx, 1234.0f);
    EXPECT_EQ(movings[0].vy, 0.0f);
}

// The glow emits a type-5 object at its first call and every 16 after; with a
// countdown of 0 it grows once, shrinks once and is in phase 2 on its third call;
// its alpha rises only while flag 305 is clear and falls in phase 2 once it is set.
TEST_F(PartHandlers, TheSceneGlowFollowsItsPhasesAndFlag) {
    mem().u8(sm::kSceneColour1, 10).u8(sm::kSceneColour1 + 1, 20).u8(sm::kSceneColour1 + 2, 30).u8(sm::kSceneColour1 + 3, 99);
    mem().u8(sm::kSceneColour2, 40).u8(sm::kSceneColour2 + 1, 50).u8(sm::kSceneColour2 + 2, 60);
    f64c(0x80389BD8, 1.0);
    f64c(0x80389BE0, 0.5);
    const uint32_t o = object();
    frame(sm::vram::scene_glow_frame, o);
    EXPECT_EQ(mem().u8(o + 0xA8), 1);
    EXPECT_EQ(mem().u16(o + 0x3C), 0xFFFF);
    EXPECT_EQ(mem().bytes(rec(o) + 0x48, 7), (std::vector<uint8_t>{10, 20, 30, 8, 40, 50, 60}));
    frame(sm::vram::scene_glow_frame, o);
    EXPECT_EQ(mem().u8(o + 0xA8), 2);
    EXPECT_EQ(mem().u32(rec(o) + 0x30), 0xC0175C58u);
    EXPECT_EQ(f32(rec(o) + 0x18), 0.5f);
    for (int i = 0; i < 30; ++i) frame(sm::vram::scene_glow_frame, o);
    EXPECT_EQ(alpha(o), 180);
    EXPECT_EQ(movings.size(), 2u);  // calls 1 and 17
    EXPECT_EQ(movings[0].type, 5u);
    flag = true;
    frame(sm::vram::scene_glow_frame, o);
    EXPECT_EQ(alpha(o), 178);
    uint32_t n = 0;
    while (alive(o) && n < 200) frame(sm::vram::scene_glow_frame, o), ++n;
    EXPECT_EQ(n, 89u);
}

// The pulses step their alpha by phase; a phase other than 0 or 1 keeps the part and never ends.
TEST_F(PartHandlers, PulsesRunOnceAndStrayPhasesStay) {
    for (uint32_t handler : {sm::vram::scene_color_pulse_frame, sm::vram::damped_rise_pulse_frame}) {
        uint32_t o = object();
        uint32_t n = 0;
        while (alive(o) && n < 100) frame(handler, o), ++n;
        EXPECT_EQ(n, 7u + 25u) << std::hex << handler;  // 7 x 32 = 224 > 223, then 255 - 10 k < 10 at k = 25
        o = object();
        mem().u16(o + 0x3C, 2).u8(rec(o) + 0x4B, 77);
        for (int i = 0; i < 50; ++i) frame(handler, o);
        EXPECT_TRUE(alive(o));
        EXPECT_EQ(alpha(o), 77);
    }
}

// The shimmer's colour 2 at c = 0 is white; the beam's first call: sx 0.25 and sy D(0x80389BF0).
TEST_F(PartHandlers, ShimmerAndBeamStartAsTold) {
    uint32_t o = object();
    frame(sm::vram::shimmer_frame, o);
    EXPECT_EQ(mem().bytes(rec(o) + 0x4C, 3), (std::vector<uint8_t>{255, 255, 255}));
    f64c(0x80389BF0, 3.0);
    f64c(0x80389BE8, 0.5);
    o = object();
    frame(sm::vram::scene_beam_frame, o);
    EXPECT_EQ(f32(rec(o) + 0x18), 0.25f);
    EXPECT_EQ(f32(rec(o) + 0x20), 0.25f);
    EXPECT_EQ(f32(rec(o) + 0x1C), 3.0f);
    EXPECT_EQ(mem().u16(rec(o) + 0x12), 20);
    for (const auto& g : scene_golden::kBeamWidths) {
        mem().u16(o + 0x3C, static_cast<uint16_t>(g.c - 1));
        frame(sm::vram::scene_beam_frame, o);
        EXPECT_EQ(mem().u32(rec(o) + 0x18), g.width) << g.c;
    }
}

// The beam's alpha from 0: up by 16 for c = 1..8, held over c = 9..46, down
// by 4 from c = 47; it ends when the new alpha is below 4 (c = 78, alpha 0).
TEST_F(PartHandlers, TheBeamRisesHoldsAndFades) {
    const uint32_t o = object();
    std::vector<uint8_t> seen;
    uint32_t calls = 0;
    while (alive(o) && calls < 100) {
        frame(sm::vram::scene_beam_frame, o);
        seen.push_back(alpha(o));
        ++calls;
    }
    EXPECT_EQ(calls, 78u);
    ASSERT_EQ(seen.size(), 78u);
    for (uint32_t c = 1; c <= 8; ++c) EXPECT_EQ(seen[c - 1], 16 * c) << c;
    EXPECT_EQ(seen[9 - 1], 128);
    EXPECT_EQ(seen[46 - 1], 128);
    EXPECT_EQ(seen[47 - 1], 124);
    EXPECT_EQ(seen[77 - 1], 4);
}

// A part handler whose object owns no part reports it once and writes nothing.
TEST_F(PartHandlers, AnObjectWithoutItsPartIsReportedAndLeftAlone) {
    const uint32_t other = object();  // its part stays in the gathered-part table
    const uint32_t bare = spawn(0);
    run(game::vram::object_gather_parts, other);
    testing::internal::CaptureStderr();
    for (uint32_t handler : {sm::vram::flash_frame, sm::vram::swell_frame, sm::vram::cooling_flash_frame,
                             sm::vram::scene_glow_frame, sm::vram::twin_flash_jet_frame, sm::vram::charge_core_frame}) {
        run(handler, bare, sm::kGathered);
        run(handler, bare, sm::kGathered);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("flash_frame (0x80386420)"), std::string::npos) << err;
    EXPECT_NE(err.find("charge_core_frame (0x80386D54)"), std::string::npos) << err;
    EXPECT_EQ(mem().u16(bare + 0x3C), 0);
    EXPECT_EQ(alpha(other), 0);
    EXPECT_TRUE(alive(bare));
    EXPECT_TRUE(movings.empty());
}

}  // namespace
