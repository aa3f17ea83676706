// Scene 108's camera through file 34's rows on the kit's fakes: every view
// step's time, eye and look-at, and every path step's twelve points as the
// path service is asked them, each data float of the camera planted with a
// value of its own.
#include <bit>
#include <cstdint>
#include <vector>

#include "game/scene_108/camera.h"
#include "tests/game/scene_108/scene_108_steps.h"

namespace scene_108_steps_test {

namespace {

// Spreads the planted words one unit apart: the formula gives 748.0 at 0x801E93C0, 749.0 at the
// next word and 819.0 at 0x801E94DC. These quarters are exact in single, so a step that reads a
// neighbouring word gets a different number and fails an exact comparison.
constexpr float D(uint32_t a) { return static_cast<float>(a - 0x801E9300) * 0.25f + 700.0f; }

struct View {
    uint32_t vram;
    int32_t step;
    uint64_t at_us;  // ~0: no clock wait
    float w[6];      // eye, look-at
};
struct Path {
    uint32_t vram;
    int32_t step;
    float t1;
    float w[12];  // eye from, eye to, look-at from, look-at to
};

// All ones, so it can't be mistaken for a step time; rows that carry it skip both the early run
// and the clock setting.
constexpr uint64_t kUntimed = ~0ull;
// An entry written D(address) names the data word the step must read; a plain number such as
// 256.1f has no planted word and must come from the step itself.
constexpr View kViews[] = {
    {0x801E1BE0, 0, 0, {D(0x801E93C0), D(0x801E93C4), 256.1f, D(0x801E93C8), D(0x801E93CC), 281.9f}},
    {0x801E1C5C, 1, 4'000'000, {D(0x801E93D0), D(0x801E93D4), 275.0f, D(0x801E93D8), D(0x801E93DC), 287.3f}},
    {0x801E1CD4, 2, 4'500'000, {D(0x801E93E0), D(0x801E93E4), 271.1f, D(0x801E93E8), D(0x801E93EC), 287.3f}},
    {0x801E1D4C, 3, 5'000'000, {D(0x801E93F0), D(0x801E93F4), 256.1f, D(0x801E93F8), D(0x801E93FC), 281.9f}},
    {0x801E1E38, 7, kUntimed, {-72.5f, D(0x801E9400), 294.3f, D(0x801E9404), D(0x801E9408), 318.7f}},
    {0x801E21EC, 17, kUntimed, {D(0x801E942C), D(0x801E9430), 473.6f, D(0x801E9434), D(0x801E9438), 499.6f}},
    {0x801E22BC, 21, 1'500'000, {D(0x801E943C), D(0x801E9440), 281.4f, D(0x801E9444), D(0x801E9448), 295.2f}},
    {0x801E2634, 27, 13'600'000, {D(0x801E94C4), D(0x801E94C8), 294.1f, D(0x801E94CC), D(0x801E94D0), 303.2f}},
    {0x801E26AC, 28, 18'600'000, {D(0x801E94D4), -466.0f, 364.0f, D(0x801E94D8), D(0x801E94DC), 295.8f}},
};
// Within one path the second component of a from point and its to point is the same word: step 22
// uses 0x801E944C for both eye ends and 0x801E9450 for both look-at ends.
constexpr Path kPaths[] = {
    {0x801E233C, 22, 1.5f,
     {-65.8f, D(0x801E944C), D(0x801E9454), D(0x801E9458), D(0x801E944C), D(0x801E945C), D(0x801E9460), D(0x801E9450),
      D(0x801E9464), D(0x801E9468), D(0x801E9450), D(0x801E946C)}},
    {0x801E2440, 24, 1.5f,
     {-71.2f, D(0x801E9470), D(0x801E9478), -73.0f, D(0x801E9470), D(0x801E947C), D(0x801E9480), D(0x801E9474), D(0x801E9484),
      D(0x801E9488), D(0x801E9474), D(0x801E948C)}},
    {0x801E2544, 26, 0.5f,
     {-73.0f, D(0x801E9490), D(0x801E9498), D(0x801E949C), D(0x801E9490), D(0x801E94A0), D(0x801E94A4), D(0x801E9494),
      D(0x801E94A8), D(0x801E94AC), D(0x801E9494), D(0x801E94B0)}},
};

}  // namespace

class Scene108Camera : public Scene108Steps {
protected:
    Scene108Camera() {
        for (uint32_t a = 0x801E93C0; a <= 0x801E94DC; a += 4) setf(a, D(a));
    }
};

TEST_F(Scene108Camera, EachViewSetsItsOwnEyeAndLookAtAtItsTime) {
    for (const View& v : kViews) {
        SCOPED_TRACE(v.step);
        // Step 0 has time 0, and taking one from an unsigned 0 would wrap to the largest value, so
        // only later times get the early run.
        if (v.at_us != kUntimed && v.at_us > 0) {
            set_clock_us(v.at_us - 1);
            clear_calls();
            EXPECT_EQ(run_step(v.vram), v.step) << "a microsecond early";
            EXPECT_TRUE(calls_to(sv::camera_set_eye).empty());
        }
        // An untimed row keeps the clock of the row before it: step 7 runs at 5 s, left by step 3.
        if (v.at_us != kUntimed) set_clock_us(v.at_us);
        clear_calls();
        EXPECT_EQ(run_step(v.vram), v.step + 1);
        ASSERT_NO_FATAL_FAILURE(expect_one_view(v.w));
        EXPECT_EQ(calls_to(sv::support_flag_set).size(), v.step == 0 ? 1u : 0u);
        EXPECT_EQ(calls_to(sv::camera_path_timer_start).size(), v.step == 21 ? 1u : 0u) << "step 21 starts the first path";
    }
}

TEST_F(Scene108Camera, EachPathAsksTheServiceItsOwnPoints) {
    for (const Path& p : kPaths) {
        SCOPED_TRACE(p.step);
        expect_camera_path(p.vram, p.step, p.t1, p.w);
    }
}

}  // namespace scene_108_steps_test
