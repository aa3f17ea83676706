// Area 80 with code file 21 in the slot: the pulsing glow, set up from its
// template, fades its part in and out over 31 + 31 frames while the area's
// first environment colour climbs toward (205, 51, 2) and falls toward
// (40, 40, 40), forced to each at its half's end (not for a glow at x 0.5 or at
// its state's still x); a variant-3 glow sinks like the sinking piece, on flag
// 429; the area light on flag 425 raises its byte to 247 and writes its fixed
// lighting once the flag is cleared.
#include "game/vram/area_80.h"
#include "tests/game/area_80/area_80_fixture.h"

namespace file21_glows_test {

using namespace gametest::area_modules;  // NOLINT

constexpr uint32_t kColour = 0x801BCB10, kLight = 0x801BCB19;

class File21Glows : public File21Test {
protected:
    static constexpr uint32_t kPulse = 0x80244FD8, kSinker = 0x80244AF0, kLightState = 0x80245588;
    File21Glows() {
        image_f64(0x80257138, 12.0);  // the rise's still x
        image_f64(0x80257140, 13.0);  // the fall's still x
    }
    void SetUp() override {
        File21Test::SetUp();
        moves = &fake(vram::object_move_toward_point).returns({1});
    }
    std::array<uint32_t, 3> colour() { return {mem().u8(kColour), mem().u8(kColour + 1), mem().u8(kColour + 2)}; }
    uint32_t glow(uint32_t n, int16_t x10, uint8_t variant = 0) {
        return make(n, kPulse, n, x10, 0, 0, 1287, uint32_t{variant} << 24);
    }
    Fake* moves{};
};

TEST_F(File21Glows, TheGlowPulsesOver62FramesAndSwingsTheAreasColour) {
    mem().u8(kColour, 40).u8(kColour + 1, 40).u8(kColour + 2, 40);
    const uint32_t o = glow(0, 50);
    frame();
    ASSERT_EQ(state(o), a80::file21_pulse_glow_rise);
    const uint32_t c = compact(o, 0);
    EXPECT_EQ(mem().u8(c + 0x4B), 0u);
    for (int k = 1; k <= 19; ++k) frame();
    EXPECT_EQ(colour(), (std::array<uint32_t, 3>{135, 51, 2})) << "blue from 40 at 2 after 19 frames";
    EXPECT_EQ(mem().u8(c + 0x4B), 152u);
    const uint32_t up = 19 + frames_in(o, a80::file21_pulse_glow_rise);
    EXPECT_EQ(up, 31u);
    EXPECT_EQ(mem().u8(c + 0x4B), 248u);
    EXPECT_EQ(colour(), (std::array<uint32_t, 3>{205, 51, 2}));
    frame();
    EXPECT_EQ(colour(), (std::array<uint32_t, 3>{200, 50, 4}));
    // Red down 5 and green down 1 to their floors of 40, blue up 2 to its ceiling
    // of 40 (reached on the 19th frame of the half and held).
    for (int k = 2; k <= 25; ++k) frame();
    EXPECT_EQ(colour(), (std::array<uint32_t, 3>{80, 40, 40})) << "after 25 frames of the half";
    EXPECT_EQ(25 + frames_in(o, a80::file21_pulse_glow_fall), 31u);
    EXPECT_EQ(mem().u8(c + 0x4B), 0u);
    EXPECT_EQ(colour(), (std::array<uint32_t, 3>{40, 40, 40})) << "forced at the end";
    EXPECT_EQ(frames_in(o, a80::file21_pulse_glow_rise), 31u) << "and again";
    EXPECT_EQ(moves->count(), 0u) << "only variant 3 sinks";
}

TEST_F(File21Glows, AGlowAtHalfAUnitOrAtItsStatesStillXLeavesTheColourDuringItsHalf) {
    mem().u8(kColour, 100).u8(kColour + 1, 45).u8(kColour + 2, 30);
    const uint32_t o = glow(0, 5);
    frame();
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(colour(), (std::array<uint32_t, 3>{100, 45, 30}));
    EXPECT_EQ(mem().u8(compact(o, 0) + 0x4B), 80u) << "the alpha pulses all the same";
    run(vram::object_destroy, o);
    frame();
    const uint32_t p = glow(1, 120);  // still while rising, not while falling
    frame();
    frames_in(p, a80::file21_pulse_glow_rise);
    EXPECT_EQ(colour(), (std::array<uint32_t, 3>{205, 51, 2})) << "only the forced end";
    frame();
    EXPECT_EQ(colour(), (std::array<uint32_t, 3>{200, 50, 4}));
}

TEST_F(File21Glows, AVariant3GlowAndTheSinkingPieceSinkOnFlag429TurningWhileUnderWay) {
    const uint32_t g = glow(0, 50, 3);
    const uint32_t s = make(1, kSinker, 1, 0, 0, 0, 1288);
    frame();
    ASSERT_EQ(state(s), a80::file21_sinker_sink);
    frame();
    EXPECT_EQ(moves->count(), 0u);
    set_flag(429);
    frame();
    ASSERT_EQ(moves->count(), 2u);
    for (const auto& m : moves->calls()) {
        EXPECT_EQ(std::bit_cast<float>(m.a[1]), 200.0f);
        EXPECT_EQ(std::bit_cast<float>(m.a[2]), -1200.0f);
        EXPECT_EQ(std::bit_cast<float>(m.a[3]), -741.0f);
        EXPECT_EQ(std::bit_cast<float>(m.stack[0]), 1.0f);
    }
    EXPECT_EQ(mem().u16(compact(s, 0) + 0x10), 5u);
    EXPECT_EQ(mem().u16(compact(g, 0) + 0x10), 5u);
    moves->returns({0});
    frame();
    EXPECT_EQ(mem().u16(compact(s, 0) + 0x10), 5u) << "arrived: no more turning";
    EXPECT_EQ(state(s), a80::file21_sinker_sink) << "for the life of the object";
}

TEST_F(File21Glows, TheAreaLightRaisesItsByteTo247WhileFlag425IsSetAndEndsOnItsClear) {
    const uint32_t o = make(0, kLightState, 0, 0, 0, 0, 0);
    frame();
    EXPECT_EQ(state(o), kLightState);
    EXPECT_NE(mem().u16(o + 0x28) & 1, 0u);
    set_flag(425);
    frame();
    ASSERT_EQ(state(o), a80::file21_area_light_hold);
    const uint32_t set[6] = {0, 0, 0, 224, 192, 0};
    for (uint32_t i = 0; i < 6; ++i) EXPECT_EQ(mem().u8(kLight + i), set[i]);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(mem().u8(kLight + 1), 240u);
    frame();
    EXPECT_EQ(mem().u8(kLight + 1), 247u);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(mem().u8(kLight + 1), 247u);
    set_flag(425, false);
    frame();
    EXPECT_EQ(state(o), a80::state_idle_80245674);
    EXPECT_EQ(mem().u8(kLight), 80u);
    EXPECT_EQ(mem().u8(kLight + 1), 70u);
    EXPECT_EQ(mem().u8(kLight + 2), 90u);
    EXPECT_EQ(mem().u8(kLight + 3), 224u);
    set_flag(425);
    frame();
    EXPECT_EQ(mem().u8(kLight + 1), 70u) << "no reaction after";
}

}  // namespace file21_glows_test
