// The step forms of timed segments (u kept in double or rounded, held and
// repeated values, an animated field of view, colour bytes), the lights made
// from the module's floats (colours, mirrored directions, an orbiting pair, a
// flicker through ten-entry tables), a test that acts when it fails and path
// legs on a leg word: one script of the kit at test addresses, run through the
// lookup against the fakes.
#include <bit>
#include <cmath>
#include <vector>

#include "game/scene_steps/script.h"
#include "tests/game/scene_steps/scene_fixture.h"
#include "tests/game/scene_steps/scene_trig_fakes.h"

namespace step_segments_test {

using namespace game::steps;  // NOLINT
namespace sv = game::step_services;
using scenetest::SceneTest;

constexpr uint32_t kBase = 0x80660000;
constexpr uint32_t at(int i) { return kBase + 0x100u * static_cast<uint32_t>(i); }
constexpr uint32_t kDoubles = 0x80670000;  // D, B, L, then A and R pairs
constexpr uint32_t kFloats = 0x80670200;   // colours, directions, orbit constants
constexpr uint32_t kWords = 0x80670400;    // state words
constexpr uint32_t kTables = 0x80670500;   // ten durations, then ten levels
constexpr uint32_t kBytes = 0x80670600;    // colour bytes a ramp writes
constexpr uint32_t kLegWord = kWords + 0x40;

constexpr Target cam(uint32_t f) { return camera_field(f); }
constexpr Target byte_field(uint32_t k) { return byte_at(kBytes + k); }

constexpr CameraPath test_path(float t1, float x) {
    return camera_path(0.0f, t1, {x, 0.0f, 0.0f}, {x + 10.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 30.0f, 30.0f);
}

constexpr auto kForms = script(
    // 0: a segment with u kept in double: eye x moved, eye y held, eye z the
    // same float as eye x, the field of view last; on at 10 s.
    step(at(0), 0, at_time(10'000'000),
         hold(camera_segment(kDoubles, dword(kDoubles + 8), 3.0,
                             {{cam(0x30), dword(kDoubles + 16), dword(kDoubles + 24)}, held(cam(0x34), word(kFloats)),
                              same_as(cam(0x38), 0), {cam(0x3C), dword(kDoubles + 32), 0.0},
                              fovy_value(dword(kDoubles + 40), dword(kDoubles + 48))}))),
    // 1: the same values with u rounded to single (the older sweep).
    step(at(1), 1, at_time(10'000'000),
         hold(camera_interp(kDoubles, kDoubles + 8, 3.0, {{cam(0x30), dword(kDoubles + 16), dword(kDoubles + 24)}}))),
    // 2: a colour ramp into four bytes in double, then one in single precision.
    step(at(2), 2,
         clock_interp(Rounding::u_double, kDoubles, 0.0, 1.0,
                      {{byte_field(0), 0.0, dword(kDoubles + 56)}, same_as(byte_field(1), 0), {byte_field(2), 0.0, 0.0},
                       held(byte_field(3), 255.0f)}),
         clock_interp(Rounding::single, kDoubles, 0.0, 0.5, {{byte_field(4), 0.0, 153.0}, {byte_field(5), 255.0, 0.0}})),
    // 3: colours and a mirrored direction from the module's floats.
    step(at(3), 3, light_colour_from(0, kFloats + 0x10), light_direction_from(0, kFloats + 0x20),
         light_direction_from(1, kFloats + 0x20, true)),
    // 4: the pair turned about y (20 on y), then about x.
    step(at(4), 4, light_orbit(kWords, word(kFloats + 0x30), word(kFloats + 0x34), word(kFloats + 0x38), word(kFloats + 0x3C), 100,
                               188, 188, 188, Axis::y)),
    step(at(5), 5, light_orbit(kWords, word(kFloats + 0x30), word(kFloats + 0x34), 0.0f, 0.0f, 50, 0, 0, 254, Axis::x)),
    // 6: the blue flicker of two lights (no bias), 7: the grey flicker of one (bias 1.0).
    step(at(6), 6,
         light_flicker(1, 0, kDoubles, 0.0, kWords + 4, kWords + 8, kTables, kTables + 40,
                       {flicker_blue(1, 80, -20, 0), flicker_blue(2, -80, -20, 0)})),
    step(at(7), 7, light_flicker(1, 0, kDoubles, 1.0, kWords + 4, kWords + 8, kTables, kTables + 40, {flicker_grey(2, -80, -20, 0)})),
    // 8: before 5 s the timer restarts and the index is reset; then on at 9 s.
    step(at(8), 8, or_else(at_time(5'000'000), timer_start(1, 0), set_word(kWords + 4, 0)), at_time(9'000'000), sound(7)),
    // 9: two legs that restart the path timer, two stage numbers passed over,
    // a last leg that only moves on, the wait and the end.
    staged_step(at(9), 9, kLegWord, leg(test_path(1.0f, 1.0f)), leg(test_path(1.0f, 2.0f), to(4)), no_stage(), no_stage(),
                last_leg(test_path(1.0f, 3.0f)), stage(at_time(50'000'000), sound(9))),
    end_step(at(10), 10));

class StepSegments : public SceneTest {
protected:
    StepSegments() {
        map(script_routines<&kForms>);
        scenetest::map_trig_fakes();
        dbl(kDoubles, 1000000.0);
    }
    int32_t run_form(int i) {
        const uint64_t sp = ctx().r29;
        const int32_t next = run_step(at(i));
        EXPECT_EQ(ctx().r29, sp) << "step " << i << " left sp moved";
        return next;
    }
    void dbl(uint32_t a, double d) { vuderu::store_u64(rdram(), a, std::bit_cast<uint64_t>(d)); }
    float f32(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
    // The (light, a1, a2, a3) of every call to a light service, in order.
    std::vector<std::vector<int32_t>> light_calls(uint32_t vram) {
        std::vector<std::vector<int32_t>> out;
        for (const auto& c : calls_to(vram))
            out.push_back({static_cast<int32_t>(c.a[0]), static_cast<int32_t>(c.a[1]), static_cast<int32_t>(c.a[2]),
                           static_cast<int32_t>(c.a[3])});
        return out;
    }
    std::vector<float>& angles_ = scenetest::g_trig_angles;
};

// u = s / L kept in double gives a value that u rounded to single does not;
// held and repeated values, and the field of view passed after the stores.
TEST_F(StepSegments, ASegmentKeepsUInDoubleHoldsRepeatsAndPassesTheFieldOfViewLast) {
    dbl(kDoubles + 8, 2.5);
    dbl(kDoubles + 16, -4.0e8);
    dbl(kDoubles + 24, 1.0e9);  // a large rate shows the rounding of u
    dbl(kDoubles + 32, -36.6);
    dbl(kDoubles + 40, 30.0);
    dbl(kDoubles + 48, 4.5);
    mem().f32(kFloats, 17.25f);
    set_clock_us(3'700'002);
    EXPECT_EQ(run_form(0), 0);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::scene_clock_elapsed_us, sv::ull_to_d, sv::camera_set_fovy}));
    const float s = static_cast<float>(3700002.0 / 1000000.0 - 2.5);
    const double u = static_cast<double>(s) / 3.0;
    const double u_single = static_cast<float>(static_cast<double>(s) / 3.0);
    EXPECT_EQ(camera(0x30), static_cast<float>(-4.0e8 + 1.0e9 * u));
    EXPECT_NE(camera(0x30), static_cast<float>(-4.0e8 + 1.0e9 * u_single));
    EXPECT_EQ(camera(0x34), 17.25f);
    EXPECT_EQ(mem().u32(scenetest::kCameraRecord + 0x38), mem().u32(scenetest::kCameraRecord + 0x30));
    EXPECT_EQ(camera(0x3C), -36.6f);
    EXPECT_EQ(calls_to(sv::camera_set_fovy).at(0).f12, static_cast<float>(30.0 + 4.5 * u));

    EXPECT_EQ(run_form(1), 1);
    EXPECT_EQ(camera(0x30), static_cast<float>(-4.0e8 + 1.0e9 * u_single));

    set_clock_us(10'000'000);
    clear_calls();
    EXPECT_EQ(run_form(0), 1);
    EXPECT_EQ(called(), std::vector<uint32_t>{sv::scene_clock_passed});
}

// Colour bytes: truncated toward zero, a negative result as 0xFF, the low 8
// bits kept (no clamp); single-precision ramps form u and each value as floats.
TEST_F(StepSegments, ARampStoresColourBytesByTheColourByteRule) {
    struct Row {
        double rate;
        uint64_t us;
        uint8_t byte;
    } rows[] = {{255.9, 1'000'000, 255}, {256.0, 1'000'000, 0}, {-0.5, 1'000'000, 0}, {-1.0, 1'000'000, 255},
                {-200.0, 1'000'000, 255}, {300.0, 1'000'000, 44}, {100.0, 500'000, 50}};
    for (const Row& r : rows) {
        dbl(kDoubles + 56, r.rate);
        set_clock_us(r.us);
        EXPECT_EQ(run_form(2), 3);
        EXPECT_EQ(mem().u8(kBytes), r.byte) << r.rate << " at " << r.us;
        EXPECT_EQ(mem().u8(kBytes + 1), r.byte);
        EXPECT_EQ(mem().u8(kBytes + 2), 0);
        EXPECT_EQ(mem().u8(kBytes + 3), 255);
    }
    set_clock_us(250'000);  // u = 0.25 / 0.5 in single: 153 x 0.5 = 76.5 -> 76
    EXPECT_EQ(run_form(2), 3);
    EXPECT_EQ(mem().u8(kBytes + 4), 76);
    EXPECT_EQ(mem().u8(kBytes + 5), 255);
    EXPECT_EQ(colour_byte(255.9f), 255);
    EXPECT_EQ(colour_byte(256.0f), 0);
    EXPECT_EQ(direction_byte(127.9f), 127);
    EXPECT_EQ(direction_byte(-128.5f), -128);
    EXPECT_EQ(direction_byte(200.0f), -56);
}

// Light 0 from the floats; light 1 takes the mirrored z.
TEST_F(StepSegments, ColoursAndDirectionsFromTheModulesFloats) {
    mem().f32(kFloats + 0x10, 255.9f).f32(kFloats + 0x14, -1.0f).f32(kFloats + 0x18, 256.0f);
    mem().f32(kFloats + 0x20, 127.9f).f32(kFloats + 0x24, -128.5f).f32(kFloats + 0x28, 12.0f);
    EXPECT_EQ(run_form(3), 4);
    EXPECT_EQ(light_calls(sv::scene_light_colour_set), (std::vector<std::vector<int32_t>>{{0, 255, 255, 0}}));
    EXPECT_EQ(light_calls(sv::scene_light_direction_set),
              (std::vector<std::vector<int32_t>>{{0, 127, -128, 12}, {1, 127, -128, -12}}));
}

// The angle moves on by the step; past the limit it restarts at 0.0 before
// the directions are made; equal to the limit it stays.
TEST_F(StepSegments, TheOrbitingPairTurnsWrapsPastItsLimitAndKeepsItsFixedAxis) {
    mem().f32(kFloats + 0x30, 0.5f).f32(kFloats + 0x34, 1.5f).f32(kFloats + 0x38, 0.25f).f32(kFloats + 0x3C, -0.25f);
    mem().f32(kWords, 0.5f);
    EXPECT_EQ(run_form(4), 5);
    EXPECT_EQ(f32(kWords), 1.0f);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_light_count_set, sv::scene_ambient_set, sv::scene_light_colour_set,
                                               sv::scene_light_direction_set, sv::scene_light_colour_set,
                                               sv::scene_light_direction_set}));
    EXPECT_EQ(angles_, (std::vector<float>{1.0f, 1.0f, 1.25f, 0.75f}));
    const auto d = light_calls(sv::scene_light_direction_set);
    EXPECT_EQ(d.at(0), (std::vector<int32_t>{0, static_cast<int8_t>(static_cast<int32_t>(80.0f * std::cos(1.0f))), 20,
                                             static_cast<int32_t>(80.0f * std::sin(1.0f))}));
    EXPECT_EQ(d.at(1), (std::vector<int32_t>{1, static_cast<int32_t>(80.0f * std::cos(1.25f)), 20,
                                             static_cast<int32_t>(80.0f * std::sin(0.75f))}));
    EXPECT_EQ(light_calls(sv::scene_light_colour_set).at(1), (std::vector<int32_t>{1, 188, 188, 188}));

    EXPECT_EQ(run_form(4), 5);  // 1.5: equal to the limit, kept
    EXPECT_EQ(f32(kWords), 1.5f);
    clear_calls();
    angles_.clear();
    EXPECT_EQ(run_form(5), 6);  // 2.0: past it, 0.0 before the directions; turning about x
    EXPECT_EQ(f32(kWords), 0.0f);
    EXPECT_EQ(angles_, (std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(light_calls(sv::scene_light_direction_set), (std::vector<std::vector<int32_t>>{{0, 20, 80, 0}, {1, 20, 80, 0}}));
    EXPECT_EQ(calls_to(sv::scene_ambient_set).at(0).a[2], 50u);
    EXPECT_EQ(light_calls(sv::scene_light_colour_set).at(0), (std::vector<int32_t>{0, 0, 0, 254}));
}

// One index step per frame however far the timer ran; 9 wraps to 0; a reading
// of exactly the due time keeps the index; level 0.5 gives 50.
TEST_F(StepSegments, TheFlickerStepsOneEntryPerFrameAndWraps) {
    for (int k = 0; k < 10; ++k) mem().f32(kTables + 4 * k, 1.0f + static_cast<float>(k)).f32(kTables + 40 + 4 * k, 0.1f * static_cast<float>(k));
    mem().f32(kTables + 40 + 4 * 1, 0.5f);
    mem().u32(kWords + 4, 0).f32(kWords + 8, 0.0f);
    set_clock_us(0);
    run_form(8);  // before 5 s: the timer starts
    EXPECT_EQ(run_form(6), 7);  // a reading of 0.0: index 0 kept
    EXPECT_EQ(mem().u32(kWords + 4), 0u);
    EXPECT_EQ(light_calls(sv::scene_light_colour_set), (std::vector<std::vector<int32_t>>{{1, 0, 0, 0}, {2, 0, 0, 0}}));
    clear_calls();
    set_clock_us(30'000'000);  // far past: still one entry
    EXPECT_EQ(run_form(6), 7);
    EXPECT_EQ(mem().u32(kWords + 4), 1u);
    EXPECT_EQ(f32(kWords + 8), 2.0f) << "the new entry's duration";
    EXPECT_EQ(light_calls(sv::scene_light_colour_set), (std::vector<std::vector<int32_t>>{{1, 0, 0, 50}, {2, 0, 0, 50}}));
    EXPECT_EQ(light_calls(sv::scene_light_direction_set),
              (std::vector<std::vector<int32_t>>{{1, 80, -20, 0}, {2, -80, -20, 0}}));
    mem().u32(kWords + 4, 9);
    clear_calls();
    EXPECT_EQ(run_form(7), 8);  // t = 30 - 1 = 29 > 2.0: 9 -> 0, grey
    EXPECT_EQ(mem().u32(kWords + 4), 0u);
    EXPECT_EQ(f32(kWords + 8), 3.0f);
    EXPECT_EQ(light_calls(sv::scene_light_colour_set), (std::vector<std::vector<int32_t>>{{2, 0, 0, 0}}));
    clear_calls();
    EXPECT_EQ(run_form(7), 8);  // 0 -> 1
    EXPECT_EQ(light_calls(sv::scene_light_colour_set), (std::vector<std::vector<int32_t>>{{2, 50, 50, 50}}));
}

// A failing test makes its actions and the step stays without asking on.
TEST_F(StepSegments, ATestThatFailsActsFirst) {
    mem().u32(kWords + 4, 7);
    set_clock_us(4'000'000);
    EXPECT_EQ(run_form(8), 8);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::actor_timer_start}));
    EXPECT_EQ(mem().u32(kWords + 4), 0u);
    mem().u32(kWords + 4, 7);
    clear_calls();
    set_clock_us(6'000'000);
    EXPECT_EQ(run_form(8), 8);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::scene_clock_passed}));
    EXPECT_EQ(mem().u32(kWords + 4), 7u);
    set_clock_us(9'000'000);
    EXPECT_EQ(run_form(8), 9);
}

// Legs restart the timer and move the leg word on (leg 1 to 4 by to(4)); the
// last leg moves on without a restart; stage numbers passed over and numbers
// past the last stay and do nothing.
TEST_F(StepSegments, PathLegsOnALegWordRestartTheTimerAndMoveOn) {
    vuderu::store_u64(rdram(), 0x8038DD08, std::bit_cast<uint64_t>(1000000.0));  // the path unit
    vuderu::store_u64(rdram(), 0x801DCED8, std::bit_cast<uint64_t>(1000000.0));
    mem().u32(kLegWord, 0);
    set_clock_us(0);
    run_step(sv::camera_path_fovy_timer_start);  // the fake: the path timer starts
    clear_calls();
    advance_us(500'000);
    EXPECT_EQ(run_form(9), 9);
    EXPECT_EQ(camera(0x30), 6.0f);
    advance_us(600'000);
    EXPECT_EQ(run_form(9), 9);  // leg 0 ends: restart, leg 1
    EXPECT_EQ(mem().u32(kLegWord), 1u);
    EXPECT_EQ(calls_to(sv::camera_path_fovy_timer_start).size(), 1u);
    advance_us(1'100'000);
    EXPECT_EQ(run_form(9), 9);
    EXPECT_EQ(mem().u32(kLegWord), 4u);
    clear_calls();
    advance_us(1'100'000);
    EXPECT_EQ(run_form(9), 9);  // the last leg ends: leg 5, no restart
    EXPECT_EQ(mem().u32(kLegWord), 5u);
    EXPECT_TRUE(calls_to(sv::camera_path_fovy_timer_start).empty());
    EXPECT_EQ(run_form(9), 9);
    set_clock_us(50'000'000);
    EXPECT_EQ(run_form(9), 10);
    EXPECT_EQ(calls_to(sv::support_sound_play).size(), 1u);
    for (uint32_t w : {2u, 3u, 6u, 0xFFFFFFFFu}) {
        mem().u32(kLegWord, w);
        clear_calls();
        EXPECT_EQ(run_form(9), 9) << w;
        EXPECT_TRUE(calls().empty()) << w;
        EXPECT_EQ(mem().u32(kLegWord), w);
    }
}

}  // namespace step_segments_test
