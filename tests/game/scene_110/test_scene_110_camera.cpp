// Scene 110's camera through file 36's rows on the kit's fakes: step 0's gate
// on actor 3, its one burst and the whole particle record; each path's end
// (the record rewritten but word 4, handed on, the timer restarted by the
// right service or not at all); a path's arguments in the game's order; the
// two fixed shots applied every frame until their times and not on them.
#include <bit>
#include <vector>

#include "game/code_files.h"
#include "game/scene_110/camera.h"
#include "game/scene_steps/step_services.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace scene_110_camera_test {

namespace sv = ::game::step_services;
namespace s110 = ::game::scene_110;

// The end is exclusive: the range holds 170 floats, the last at 0x801E51E4.
constexpr uint32_t kData = 0x801E4F40, kDataEnd = 0x801E51E8;
// The module's float at a: its distance from 0x801E4F00 in words (distinct for every address).
constexpr float at(uint32_t a) { return static_cast<float>((a - 0x801E4F00) / 4); }
// Arguments passed in integer registers or on the stack are recorded as raw words, so an expected
// float has to be turned into its bits before it can be compared with them.
uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }

// The fixture fills the camera's whole data range with values that name their own address:
// 0x801E4F40 holds 16 and 0x801E51E4 holds 185. A step that reads the wrong address therefore
// passes on a number that gives the mistake away.
class Scene110Camera : public scenetest::SceneTest {
protected:
    Scene110Camera() {
        for (const auto part : game::code_file_rows(s110::kFile)) map(part);
        for (uint32_t a = kData; a < kDataEnd; a += 4) mem().u32(a, bits(at(a)));
    }
    float record(uint32_t k) { return std::bit_cast<float>(mem().u32(s110::kParticles + 4 * k)); }
    // The path timer started at 0 and the clock at `seconds`.
    void path_at(double seconds) {
        // The timer is started at clock 0, so the clock afterwards equals the time along the path.
        // The same starter serves here for paths with and without a field of view. The calls are
        // cleared last, so that this start is not counted among the restarts a step makes.
        set_clock_us(0);
        run(sv::camera_path_fovy_timer_start);
        set_clock_us(static_cast<uint64_t>(seconds * 1e6));
        clear_calls();
    }
};

// The gate is tried on both sides, with actor 3's slot 0 at step 1 and then at step 2. The full
// list of calls fixes the order as well: the random reset comes before the burst is spawned, and
// the record is handed on after it.
TEST_F(Scene110Camera, StepZeroWaitsForActor3ThenBurstsOnceWritesTheWholeRecordAndStartsThePath) {
    set_slot_step(3, 0, 1);
    EXPECT_EQ(run_step(0x801E1BE0), 0);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::actor_record_copy})) << "nothing but the gate while actor 3 is at step 1";
    EXPECT_EQ(calls_to(sv::actor_record_copy)[0].a[0], 3u);
    set_slot_step(3, 0, 2);
    clear_calls();
    EXPECT_EQ(run_step(0x801E1BE0), 1);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::actor_record_copy, sv::effect_random_reset, sv::particle_burst_spawn,
                                               sv::particle_burst_params_set, sv::scene_clock_passed, sv::camera_set_fovy,
                                               sv::camera_path_timer_start}));
    const auto burst = calls_to(sv::particle_burst_spawn)[0];
    EXPECT_EQ(burst.f12, 10.0f);
    EXPECT_EQ(burst.f14, 50.0f);
    EXPECT_EQ(burst.a[2], bits(80.0f));
    EXPECT_EQ(burst.a[3], bits(70.0f));
    // The first four arguments travel in registers, two as floats and two as raw words; the rest
    // start at sp+0x10, above the space the MIPS calling convention keeps for those four.
    const float stack[] = {1.0f, at(0x801E4F40), at(0x801E4F44), at(0x801E4F48)};
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(burst.stack[i], bits(stack[i])) << "sp+0x" << std::hex << 0x10 + 4 * i;
    // This is the one step here that writes all seven words, word 4 included; the later retunes
    // leave that word as they find it.
    const float whole[] = {10.0f, 50.0f, 80.0f, 1.0f, at(0x801E4F4C), at(0x801E4F50), at(0x801E4F54)};
    for (uint32_t k = 0; k < 7; ++k) EXPECT_EQ(record(k), whole[k]) << "word " << k;
    EXPECT_EQ(calls_to(sv::particle_burst_params_set)[0].a[0], s110::kParticles);
    EXPECT_EQ(camera(0x1C), 20.0f);
}

struct PathEnd {
    uint32_t vram;
    // The next step is not always step + 1: the path of step 2 goes straight to step 4.
    int32_t step, next;
    // The path's length in seconds. Two rows take it from the module's data, where the planted
    // values make it 114 and 122 seconds.
    float t1;
    bool retune;
    // Word 4 has no place here, so from index 4 on the array is one behind the record: words[4] is
    // compared with word 5 and words[5] with word 6.
    float words[6];    // words 0-3, 5 and 6 of the record when retuned
    uint32_t restart;  // the timer service called at the end (0: none)
};
// clang-format off
const PathEnd kPathEnds[] = {
    {0x801E1D0C, 1, 2, 5.5f, true, {100.0f, 50.0f, 10.0f, 1.0f, at(0x801E4F74), at(0x801E4F78)}, sv::camera_path_timer_start},
    {0x801E1E3C, 2, 4, 4.0f, true, {40.0f, 50.0f, 50.0f, 0.5f, at(0x801E4F9C), at(0x801E4FA0)}, sv::camera_path_timer_start},
    {0x801E1F78, 4, 5, 4.0f, false, {}, sv::camera_path_fovy_timer_start},
    {0x801E2048, 5, 6, 4.5f, true, {40.0f, 50.0f, -100.0f, 1.0f, at(0x801E4FE8), at(0x801E4FEC)}, sv::camera_path_fovy_timer_start},
    {0x801E2168, 6, 7, 2.0f, true, {40.0f, 50.0f, 50.0f, 0.5f, at(0x801E5014), at(0x801E5018)}, sv::camera_path_fovy_timer_start},
    {0x801E2294, 7, 8, 4.5f, true, {40.0f, 50.0f, 70.0f, 1.5f, at(0x801E5040), at(0x801E5044)}, sv::camera_path_fovy_timer_start},
    {0x801E23B4, 8, 9, 4.0f, false, {}, sv::camera_path_fovy_timer_start},
    {0x801E2498, 9, 10, 3.0f, true, {40.0f, 50.0f, 50.0f, 0.5f, at(0x801E508C), at(0x801E5090)}, sv::camera_path_fovy_timer_start},
    {0x801E25B0, 10, 11, 2.5f, false, {}, 0},
    {0x801E2708, 12, 13, at(0x801E50C8), false, {}, sv::camera_path_fovy_timer_start},
    {0x801E27E4, 13, 14, at(0x801E50E8), true, {40.0f, 50.0f, -100.0f, 1.0f, at(0x801E50FC), at(0x801E5100)}, sv::camera_path_fovy_timer_start},
    {0x801E2904, 14, 15, 3.0f, true, {30.0f, 50.0f, -40.0f, 2.0f, at(0x801E5120), at(0x801E5124)}, sv::camera_path_fovy_timer_start},
    {0x801E2A24, 15, 16, 5.0f, true, {30.0f, 50.0f, -130.0f, at(0x801E5154), at(0x801E5158), at(0x801E515C)}, sv::camera_path_fovy_timer_start},
    {0x801E2B54, 16, 17, 2.0f, false, {}, sv::camera_path_fovy_timer_start},
    {0x801E2C20, 17, 18, 3.0f, true, {40.0f, 50.0f, 50.0f, 0.5f, at(0x801E518C), at(0x801E5190)}, sv::camera_path_fovy_timer_start},
    {0x801E2D2C, 18, 19, 4.0f, true, {30.0f, 50.0f, -130.0f, at(0x801E51B0), at(0x801E51B4), at(0x801E51B8)}, 0},
};
// clang-format on

TEST_F(Scene110Camera, EachPathStaysUntilItsTimeThenRetunesAllButWord4AndRestartsAsItsRowSays) {
    // No row expects -7.25 and the planted data is all positive, so a word still holding it has
    // not been written.
    const uint32_t kWord = bits(-7.25f);
    for (const PathEnd& p : kPathEnds) {
        // The record is refilled for each path; otherwise the words left by the row before could
        // pass for this row's own.
        for (uint32_t k = 0; k < 7; ++k) mem().u32(s110::kParticles + 4 * k, kWord);
        path_at(p.t1 / 2);
        EXPECT_EQ(run_step(p.vram), p.step) << p.step << " stays halfway";
        EXPECT_TRUE(calls_to(sv::particle_burst_params_set).empty()) << p.step;
        // A millisecond past the end is ample: the conversion to whole microseconds in path_at can
        // drop less than one of them.
        path_at(p.t1 + 0.001);
        EXPECT_EQ(run_step(p.vram), p.next) << p.step;
        const auto handed = calls_to(sv::particle_burst_params_set);
        const float* w = p.words;
        const uint32_t order[] = {0, 1, 2, 3, 5, 6};
        if (p.retune) {
            ASSERT_EQ(handed.size(), 1u) << p.step;
            EXPECT_EQ(handed[0].a[0], s110::kParticles);
            for (uint32_t i = 0; i < 6; ++i) EXPECT_EQ(record(order[i]), w[i]) << p.step << " word " << order[i];
        } else {
            EXPECT_TRUE(handed.empty()) << p.step;
            EXPECT_EQ(mem().u32(s110::kParticles), kWord) << p.step;
        }
        EXPECT_EQ(mem().u32(s110::kParticles + 16), kWord) << p.step << ": word 4 is step 0's alone";
        // Both starters are counted for every row, so a path that restarts the timer through the
        // wrong one fails twice, and a row with 0 must call neither.
        const size_t plain = calls_to(sv::camera_path_timer_start).size(), fovy = calls_to(sv::camera_path_fovy_timer_start).size();
        EXPECT_EQ(plain, p.restart == sv::camera_path_timer_start ? 1u : 0u) << p.step;
        EXPECT_EQ(fovy, p.restart == sv::camera_path_fovy_timer_start ? 1u : 0u) << p.step;
    }
    // Steps 1 and 2 set the field of view on the way out, step 2 before its restart and the record.
    path_at(6.0);
    // Six seconds is past this path's 5.5, so the step takes its way out, where the field of view
    // is set.
    run_step(0x801E1D0C);
    EXPECT_EQ(camera(0x1C), at(0x801E4F7C));
    path_at(5.0);
    run_step(0x801E1E3C);
    EXPECT_EQ(camera(0x1C), 13.5f);
    // The path service comes first even on the frame the path ends; the field of view, the timer
    // and the record follow it.
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::camera_path_step_no_fovy, sv::camera_set_fovy, sv::camera_path_timer_start,
                                               sv::particle_burst_params_set}));
}

// Follows two paths in detail, step 17 with a field of view and step 4 without. Both are looked at
// one second in, well before their ends, so the steps stay where they are.
TEST_F(Scene110Camera, APathPassesItsPointsAndFieldsOfViewInTheGamesOrder) {
    path_at(1.0);
    EXPECT_EQ(run_step(0x801E2C20), 17);
    const auto c = calls_to(sv::camera_path_fovy_step)[0];
    EXPECT_EQ(c.f12, 0.0f);
    EXPECT_EQ(c.f14, 3.0f);
    // After the start and end times come the points: the first two floats in the registers a2 and
    // a3, the rest on the stack. The planted values at these two addresses are 157 and 158.
    EXPECT_EQ(c.a[2], bits(at(0x801E5174)));
    EXPECT_EQ(c.a[3], bits(at(0x801E5178)));
    const float stack[] = {at(0x801E517C), at(0x801E5174), 16.5f, at(0x801E517C), at(0x801E5174), at(0x801E5180), -97.5f,
                           at(0x801E5174), at(0x801E5178), -97.5f, at(0x801E5184), at(0x801E5188)};
    // The last two of the twelve stack words are the field of view at the start and the end of the
    // path, 161 and 162 here, so one second into three the camera should hold about 161.33.
    for (uint32_t i = 0; i < 12; ++i) EXPECT_EQ(c.stack[i], bits(stack[i])) << i;
    // A third of the way: the field of view between its two ends.
    EXPECT_FLOAT_EQ(camera(0x1C), at(0x801E5184) + (at(0x801E5188) - at(0x801E5184)) / 3.0f);
    // Step 4's path has no field of view.
    path_at(1.0);
    run_step(0x801E1F78);
    const auto p = calls_to(sv::camera_path_step_no_fovy);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].a[2], bits(59.0f));
    EXPECT_EQ(p[0].a[3], bits(13.2f));
    EXPECT_EQ(p[0].stack[0], bits(10.0f));
    EXPECT_EQ(p[0].stack[1], bits(at(0x801E4FA4)));
}

// Every path's points (and field of view at both ends) as the service is asked them.
struct PathPoints {
    uint32_t vram;
    int32_t index;
    float t1;
    // Chooses which of the two path services is expected, and with it whether 12 or 14 floats of w
    // are compared.
    bool fovy;
    // The first two floats go in registers and the others on the stack. The last two are the field
    // of view at each end; rows without one leave them at zero and they are not looked at.
    float w[14];
};
// Each row that has a field of view gives the same address for both ends, so on these paths it
// does not change while the camera moves.
const PathPoints kPathPoints[] = {
        {0x801E1D0C, 1, 5.5f, false, {3.4f, 65.3f, at(0x801E4F58), at(0x801E4F5C), 56.0f, 258.0f, at(0x801E4F60), 62.5f, at(0x801E4F64), at(0x801E4F68), at(0x801E4F6C), at(0x801E4F70)}},
        {0x801E1E3C, 2, 4.0f, false, {205.7f, 9.8f, at(0x801E4F80), at(0x801E4F84), 9.5f, at(0x801E4F88), at(0x801E4F8C), 43.0f, 83.5f, at(0x801E4F90), at(0x801E4F94), at(0x801E4F98)}},
        {0x801E2048, 5, 4.5f, true, {58.6f, at(0x801E4FC8), at(0x801E4FD0), at(0x801E4FD4), at(0x801E4FC8), at(0x801E4FC4), at(0x801E4FD8), at(0x801E4FCC), at(0x801E4FDC), at(0x801E4FE0), at(0x801E4FCC), at(0x801E4FE4), at(0x801E4FC4), at(0x801E4FC4)}},
        {0x801E2168, 6, 2.0f, true, {42.8f, 24.4f, at(0x801E4FF4), at(0x801E4FF8), at(0x801E4FFC), at(0x801E5000), at(0x801E5004), 25.5f, at(0x801E5008), 38.0f, at(0x801E500C), at(0x801E5010), at(0x801E4FF0), at(0x801E4FF0)}},
        {0x801E2294, 7, 4.5f, true, {58.2f, at(0x801E501C), at(0x801E502C), at(0x801E5030), at(0x801E501C), at(0x801E5034), at(0x801E5020), at(0x801E5024), at(0x801E5020), at(0x801E5038), at(0x801E5024), at(0x801E503C), at(0x801E5028), at(0x801E5028)}},
        {0x801E23B4, 8, 4.0f, true, {50.9f, -0.9f, at(0x801E504C), at(0x801E5050), at(0x801E5054), at(0x801E5058), at(0x801E505C), at(0x801E5060), 46.0f, at(0x801E5064), at(0x801E5068), at(0x801E506C), at(0x801E5048), at(0x801E5048)}},
        {0x801E2498, 9, 3.0f, true, {60.0f, -1.9f, at(0x801E507C), at(0x801E5080), at(0x801E5084), 20.0f, at(0x801E5070), at(0x801E5074), 48.0f, at(0x801E5070), at(0x801E5074), at(0x801E5088), at(0x801E5078), at(0x801E5078)}},
        {0x801E25B0, 10, 2.5f, true, {67.9f, 12.1f, -12.0f, at(0x801E5098), at(0x801E509C), at(0x801E50A0), at(0x801E50A4), at(0x801E50A8), at(0x801E50AC), 45.0f, 16.0f, at(0x801E50B0), at(0x801E5094), at(0x801E5094)}},
        {0x801E2904, 14, 3.0f, true, {44.9f, 12.5f, at(0x801E5104), at(0x801E5110), 14.5f, at(0x801E5104), at(0x801E5114), at(0x801E5118), at(0x801E5108), 40.0f, at(0x801E511C), at(0x801E5108), at(0x801E510C), at(0x801E510C)}},
        {0x801E2A24, 15, 5.0f, true, {62.0f, -0.3f, at(0x801E512C), at(0x801E5130), at(0x801E5134), at(0x801E5138), at(0x801E513C), at(0x801E5140), at(0x801E5144), at(0x801E5148), at(0x801E514C), at(0x801E5150), at(0x801E5128), at(0x801E5128)}},
        {0x801E2D2C, 18, 4.0f, true, {64.2f, at(0x801E5194), at(0x801E519C), at(0x801E51A0), at(0x801E5194), -13.0f, 45.0f, 16.0f, at(0x801E51A4), at(0x801E51A8), 16.0f, at(0x801E51AC), at(0x801E5198), at(0x801E5198)}},
};

TEST_F(Scene110Camera, EachPathAsksTheServiceItsOwnPoints) {
    for (const PathPoints& p : kPathPoints) {
        SCOPED_TRACE(p.index);
        // At time 0 no path has ended, so each step must answer its own number and ask its service
        // exactly once.
        path_at(0.0);
        EXPECT_EQ(run_step(p.vram), p.index);
        const auto asked = calls_to(p.fovy ? sv::camera_path_fovy_step : sv::camera_path_step_no_fovy);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].f12, 0.0f);
        EXPECT_EQ(asked[0].f14, p.t1);
        std::vector<float> got{std::bit_cast<float>(asked[0].a[2]), std::bit_cast<float>(asked[0].a[3])};
        const int n = p.fovy ? 14 : 12;
        // Two floats have already come from the registers, so the stack supplies 12 for a path
        // with a field of view and 10 for one without.
        for (int k = 0; k < n - 2; ++k) got.push_back(std::bit_cast<float>(asked[0].stack[k]));
        EXPECT_EQ(got, std::vector<float>(p.w, p.w + n));
    }
}

// These shots go by the scene's clock and not by the path timer, so the times are set directly.
// For each, the last microsecond of holding and the first of leaving are both tried.
TEST_F(Scene110Camera, TheFixedShotsHoldTheirViewEveryFrameUntilTheirTimesAndNotOnThem) {
    for (int frame = 0; frame < 2; ++frame) {
        set_clock_us(35'499'999);
        clear_calls();
        EXPECT_EQ(run_step(0x801E2684), 11);
        EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::camera_set_fovy, sv::camera_set_eye, sv::camera_set_look_at}));
        EXPECT_EQ(camera(0x1C), at(0x801E50B4));
        EXPECT_EQ(camera(0x30), at(0x801E50B8));
        EXPECT_EQ(camera(0x38), 9.5f);
        EXPECT_EQ(camera(0x3C), 45.5f);
        EXPECT_EQ(camera(0x40), at(0x801E50C0));
        EXPECT_EQ(camera(0x44), 46.0f);
        // On the second pass the eye must be back at its planted value, which shows that the view
        // is written again each frame. After the second pass the 1.0 stays in place for the check
        // below.
        mem().u32(scenetest::kCameraRecord + 0x30, bits(1.0f));  // moved by something else: for one frame
    }
    set_clock_us(35'500'000);
    clear_calls();
    EXPECT_EQ(run_step(0x801E2684), 12);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::camera_path_fovy_timer_start}));
    // The 1.0 survives the leaving frame, so the step did not set the view once its time had come.
    EXPECT_EQ(camera(0x30), 1.0f);

    // Zeroing the record lets word 0 show that nothing is written while the shot holds, and word 4
    // that the retune at the end passes over it.
    for (uint32_t k = 0; k < 7; ++k) mem().u32(s110::kParticles + 4 * k, 0);
    set_clock_us(63'833'334);
    clear_calls();
    EXPECT_EQ(run_step(0x801E2E4C), 19);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::camera_set_fovy, sv::camera_set_eye, sv::camera_set_look_at}));
    EXPECT_EQ(camera(0x38), -59.6f);
    EXPECT_EQ(camera(0x44), -97.5f);
    EXPECT_EQ(record(0), 0.0f);
    set_clock_us(63'833'335);
    clear_calls();
    EXPECT_EQ(run_step(0x801E2E4C), 20);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::particle_burst_params_set})) << "no timer: a cut follows";
    const float w[] = {40.0f, 50.0f, 50.0f, 0.5f, 0.0f, at(0x801E51BC), at(0x801E51C0)};
    for (uint32_t k = 0; k < 7; ++k) EXPECT_EQ(record(k), w[k]) << k;

    clear_calls();
    // This step sets its view and moves on within the same call, with no time to wait for.
    EXPECT_EQ(run_step(0x801E2F18), 21);
    EXPECT_EQ(camera(0x1C), at(0x801E51D8));
    EXPECT_EQ(camera(0x38), 25.3f);
    EXPECT_EQ(camera(0x3C), 44.5f);
    EXPECT_EQ(camera(0x44), 44.6f);
    // The step after it answers its own number, so the camera stays there with the view just set.
    EXPECT_EQ(run_step(0x801E2F80), 21);
}

}  // namespace scene_110_camera_test
