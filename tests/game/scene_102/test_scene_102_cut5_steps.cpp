// Scene 102's cut 5 (its first eleven scripts) on the scene fakes: the light
// and ambient fades side by side, each called until it reports its end and
// then left alone, the light's over the float 0x40400001; the kind-733 file
// counted only when loaded; parts 5 and 6 built shown and hidden and swapped
// at 3.0 s on one frame; a part past the holder's count reported, not written;
// the burst's eight effects with their sixteen words, in order, by the clock;
// member 3's walk plan against the MIPS rows, its walk and footsteps; member
// 2's two-step words.
#include "game/scene_102/cut5_burst_cast.h"
#include "game/scene_102/cut5_members_1_to_3.h"
#include "game/scene_102/cut5_stage.h"
#include "tests/game/scene_102/scene_102_steps_fixture.h"
#include "tests/game/scene_102/scene_102_walk_golden.h"

namespace scene_102_cut5_steps_test {

using namespace game::scene_102;  // NOLINT
namespace sv = ::game::step_services;

class Scene102Cut5 : public scene_102_steps::Scene102Steps {
protected:
    Scene102Cut5() : Scene102Steps({}) {
        map(script_routines<&cut5_light_script>);
        map(script_routines<&cut5_stage2_script>);
        map(script_routines<&cut5_hide5_script>);
        map(script_routines<&cut5_show6_script>);
        map(script_routines<&cut5_burst_script>);
        map(script_routines<&cut5_member2_script>);
        map(script_routines<&cut5_member3_script>);
    }
    uint32_t part(uint32_t k) { return 0x80611000 + 0x100 * k; }
};

// Step 6 starts both timers and clears both words; step 7 calls each fade
// while its word is 0 and advances once both are set.
TEST_F(Scene102Cut5, TheLightAndAmbientFadesRunSideBySideUntilBothEnd) {
    mem().u32(kLightFadeDone, 5).u32(kAmbientFadeDone, 5);
    set_clock_us(3'799'999);
    EXPECT_EQ(run_step(0x801F5BCC), 7);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::actor_timer_start_1, sv::lib::scene_ambient_fade_start}));
    EXPECT_EQ(mem().u32(kLightFadeDone), 0u);
    EXPECT_EQ(mem().u32(kAmbientFadeDone), 0u);
    struct Frame {
        uint32_t light_answer, ambient_answer;
        bool light_called, ambient_called;
        int32_t k;
    };
    for (const Frame& f : {Frame{0, 0, true, true, 7}, Frame{1, 0, true, true, 7}, Frame{1, 0, false, true, 7}, Frame{0, 1, false, true, 8}}) {
        answer(sv::scene_light_colour_fade, f.light_answer);
        answer(sv::lib::scene_ambient_fade_step, f.ambient_answer);
        clear_calls();
        EXPECT_EQ(run_step(0x801F5C30), f.k);
        EXPECT_EQ(calls_to(sv::scene_light_colour_fade).size(), f.light_called ? 1u : 0u);
        EXPECT_EQ(calls_to(sv::lib::scene_ambient_fade_step).size(), f.ambient_called ? 1u : 0u);
    }
    // The arguments: light 0 on timer 0 over 0x40400001; the ambient's floats from the data, 27.3 and 7.7 between.
    mem().u32(kLightFadeDone, 0).u32(kAmbientFadeDone, 0);
    for (uint32_t i = 0; i < 5; ++i) mem().f32(kAmbientFade + 4 * i, 10.0f + static_cast<float>(i));
    answer(sv::scene_light_colour_fade, 0);
    answer(sv::lib::scene_ambient_fade_step, 0);
    clear_calls();
    run_step(0x801F5C30);
    const auto l = calls_to(sv::scene_light_colour_fade);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].a[0], 0u);
    EXPECT_EQ(l[0].a[1], 0u);
    EXPECT_EQ(l[0].a[2], 0x40400001u);
    EXPECT_EQ(l[0].a[3], std::bit_cast<uint32_t>(255.0f));
    EXPECT_EQ(l[0].stack[7], std::bit_cast<uint32_t>(100.0f)) << "the start direction's z";
    EXPECT_EQ(l[0].stack[10], std::bit_cast<uint32_t>(100.0f)) << "the end direction's z";
    const auto a = calls_to(sv::lib::scene_ambient_fade_step);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].f12, 10.0f);
    EXPECT_EQ(a[0].f14, 11.0f);
    EXPECT_EQ(a[0].a[2], std::bit_cast<uint32_t>(27.3f));
    EXPECT_EQ(a[0].a[3], std::bit_cast<uint32_t>(7.7f));
    EXPECT_EQ(a[0].stack[0], std::bit_cast<uint32_t>(12.0f));
    EXPECT_EQ(a[0].stack[2], std::bit_cast<uint32_t>(14.0f));
}

// The kind-733 file: its buffer size set, counted only when the load answers nonzero.
TEST_F(Scene102Cut5, TheKind733FileIsCountedOnlyWhenLoaded) {
    for (uint32_t loaded : {0u, 1u}) {
        answer(sv::load_kind_file_first, loaded);
        clear_calls();
        EXPECT_EQ(run_step(0x801F5F18), 1);
        EXPECT_EQ(mem().u32(kKind733File + 4), 0xE000u);
        EXPECT_EQ(calls_to(sv::support_file_record_add).size(), loaded) << loaded;
        EXPECT_EQ(calls_to(sv::support_cast_resource_add).size(), 3u);
    }
}

// Parts 5 and 6 built shown and hidden; at 3.0 s swapped, both on one frame.
TEST_F(Scene102Cut5, PartsFiveAndSixAreSwappedAtThreeSecondsByTheirVisibleBytes) {
    answer(sv::object_gather_parts, 7);
    mem().u8(part(5) + 0x22, 7).u8(part(6) + 0x22, 7);
    EXPECT_EQ(run_step(0x801F5FAC), 2);
    EXPECT_EQ(mem().u8(part(5) + 0x22), 1u);
    EXPECT_EQ(mem().u8(part(6) + 0x22), 0u);
    EXPECT_EQ(f32(piece(3) + 8), -23.0f);
    EXPECT_EQ(mem().u16(piece(4) + 0x12), 512u);
    set_clock_us(2'999'999);
    EXPECT_EQ(run_step(0x801F6698), 2);
    EXPECT_EQ(run_step(0x801F677C), 2);
    EXPECT_EQ(mem().u8(part(5) + 0x22), 1u);
    set_clock_us(3'000'000);
    EXPECT_EQ(run_step(0x801F6698), 3);
    EXPECT_EQ(run_step(0x801F677C), 3);
    EXPECT_EQ(mem().u8(part(5) + 0x22), 0u);
    EXPECT_EQ(mem().u8(part(6) + 0x22), 1u);
}

// A holder with five parts: part 6's byte is not written, and said once per routine.
TEST_F(Scene102Cut5, APartPastTheHoldersCountIsReportedOnceAndNotWritten) {
    mem().u32(part(4) + 0x10, 0);  // the holder's list ends after part 4
    mem().u8(part(6) + 0x22, 7);
    set_clock_us(3'000'000);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_step(0x801F677C), 3);
    EXPECT_EQ(run_step(0x801F677C), 3);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(mem().u8(part(6) + 0x22), 7u);
    EXPECT_NE(said.find("0x801F677C"), std::string::npos) << said;
    EXPECT_EQ(said.find("0x801F677C", said.find("0x801F677C") + 1), std::string::npos) << "once: " << said;
}

// The burst: each clock step spawns its effects on the frame it passes, in
// table order, each with its sixteen words (a0-a3, then twelve on the stack).
TEST_F(Scene102Cut5, TheBurstSpawnsItsEightEffectsWithTheirSixteenWordsInOrder) {
    const auto f = [](float v) { return std::bit_cast<uint32_t>(v); };
    struct Effect {
        uint32_t x, y, z, rot_z;
    };
    struct Row {
        uint32_t vram;
        uint64_t at;
        int32_t k;
        std::vector<Effect> effects;
    };
    const std::vector<Row> rows = {
        {0x801F6820, 2'500'000, 1, {{f(6.0f), f(9.0f), f(45.0f), 328}, {f(-5.0f), f(9.0f), f(44.0f), 0}}},
        {0x801F6934, 2'600'000, 2, {{f(0.0f), f(13.0f), f(40.0f), 0}}},
        {0x801F69DC, 2'700'000, 3, {{f(4.0f), f(15.0f), f(38.0f), 5}, {f(-5.0f), f(16.0f), f(34.0f), 287}}},
        {0x801F6AF4, 2'800'000, 4, {{f(-4.0f), f(20.0f), f(36.0f), 5}, {f(0.0f), f(19.0f), f(36.0f), 311}}},
        {0x801F6C0C, 2'900'000, 5, {{f(3.0f), f(21.0f), f(35.0f), 336}}}};
    size_t total = 0;
    for (const Row& r : rows) {
        clear_calls();
        set_clock_us(r.at - 1);
        EXPECT_EQ(run_step(r.vram), r.k);
        EXPECT_TRUE(calls_to(sv::lib::spawn_effect_model).empty());
        set_clock_us(r.at);
        EXPECT_EQ(run_step(r.vram), r.k + 1);
        const auto spawned = calls_to(sv::lib::spawn_effect_model);
        ASSERT_EQ(spawned.size(), r.effects.size()) << std::hex << r.vram;
        for (size_t i = 0; i < spawned.size(); ++i) {
            const Effect& e = r.effects[i];
            std::vector<uint32_t> words(spawned[i].a, spawned[i].a + 4);
            words.insert(words.end(), spawned[i].stack, spawned[i].stack + 12);
            EXPECT_EQ(words, (std::vector<uint32_t>{0, e.x, e.y, e.z, 0, 194, e.rot_z, f(1.5f), f(1.5f), 255, 255, 112, 216, 32, 0, 20}))
                << std::hex << r.vram << " effect " << i;
        }
        total += spawned.size();
    }
    EXPECT_EQ(total, 8u);
}

// The plan: d = (target - z) / round(seconds x 30.0) by the MIPS rows (an n of 0 the infinity, no trap).
TEST_F(Scene102Cut5, MemberThreesWalkPlanFollowsTheMipsRows) {
    for (const auto& g : scene_102_walk_golden::kPlans) {
        mem().u32(kCut5WalkSeconds, g.seconds).u32(kCut5WalkToZ, g.target).u32(member(3) + 0xC, g.z).u32(kCut5WalkState, 0);
        EXPECT_EQ(run_step(0x801F8008), 5);
        EXPECT_EQ(mem().u32(kCut5WalkStep), g.d) << "n " << g.n;
        EXPECT_EQ(mem().u32(kCut5WalkState), 1u);
    }
}

// The walk: z += d on every state-1 frame, the stopping one too; a footstep
// on each frame the animation stands at 20 (40 asked only when 20 fails);
// at the timer's 3.0000002 the transition; state 2 waits for its end.
TEST_F(Scene102Cut5, MemberThreeWalksByItsStepWithFootstepsUntilItsTimerPasses) {
    mem().f32(kCut5WalkSeconds, 2.0f).f32(kCut5WalkToZ, -11.0f).f32(member(3) + 0xC, 49.0f).u32(kCut5WalkState, 0);
    set_clock_us(4'000'000);
    EXPECT_EQ(run_step(0x801F8008), 5);
    EXPECT_EQ(f32(kCut5WalkStep), -1.0f);
    EXPECT_EQ(f32(member(3) + 0xC), 49.0f) << "the plan moves nothing";
    answer(sv::cast_k50.current_anim_is, 1);
    clear_calls();
    set_clock_us(5'000'000);
    EXPECT_EQ(run_step(0x801F8008), 5);
    EXPECT_EQ(f32(member(3) + 0xC), 48.0f);
    EXPECT_EQ(calls_to(sv::cast_k50.current_anim_is).size(), 1u) << "40 not asked once 20 holds";
    ASSERT_EQ(calls_to(sv::scene_sound_at_point).size(), 1u);
    EXPECT_EQ(calls_to(sv::scene_sound_at_point)[0].a[3], 1186u);
    answer(sv::cast_k50.current_anim_is, 0);
    clear_calls();
    set_clock_us(6'999'999);
    EXPECT_EQ(run_step(0x801F8008), 5);
    EXPECT_EQ(calls_to(sv::cast_k50.current_anim_is).size(), 2u);
    EXPECT_TRUE(calls_to(sv::scene_sound_at_point).empty());
    EXPECT_TRUE(calls_to(sv::cast_request_anim_transition).empty());
    EXPECT_EQ(calls_to(sv::actor_timer_passed)[0].a[2], 0x40400001u) << "the threshold 3.0000002, not 3.0";
    clear_calls();
    set_clock_us(7'000'001);
    EXPECT_EQ(run_step(0x801F8008), 5);
    EXPECT_EQ(calls_to(sv::cast_request_anim_transition).size(), 1u);
    EXPECT_EQ(f32(member(3) + 0xC), 46.0f) << "moved on the stopping frame too";
    EXPECT_EQ(mem().u32(kCut5WalkState), 2u);
    answer(sv::cast_k50.transition_pending, 1);
    EXPECT_EQ(run_step(0x801F8008), 5);
    answer(sv::cast_k50.transition_pending, 0);
    EXPECT_EQ(run_step(0x801F8008), 6);
    EXPECT_EQ(f32(member(3) + 0xC), 46.0f);
}

// Step 10: the two-step's eleven words: slot 2, the k47c tests by address, 0x03200026 (0, 0, 3.0), 0x0320001A (0, 0, 15.0).
TEST_F(Scene102Cut5, MemberTwosTwoStepPassesItsWordsInOrder) {
    EXPECT_EQ(run_step(0x801F7CEC), 10);
    const auto t = calls_to(sv::cast_anim_two_step);
    ASSERT_EQ(t.size(), 1u);
    std::vector<uint32_t> words(t[0].a, t[0].a + 4);
    words.insert(words.end(), t[0].stack, t[0].stack + 7);
    EXPECT_EQ(words, (std::vector<uint32_t>{2, 0x801D3270, 0x03200026, 0, 0, std::bit_cast<uint32_t>(3.0f), 0x801D3260, 0x0320001A, 0, 0,
                                            std::bit_cast<uint32_t>(15.0f)}));
}

// The camera's cuts and paths with their points, each data float of the
// camera planted with a value of its own (steps 10 and 11 take their end
// times from the data); step 8's cut at 2.5 s with sound 137.
TEST_F(Scene102Cut5, EachCameraCutAndPathHasItsOwnPoints) {
    map(script_routines<&cut5_camera_script>);
    const auto D = [](uint32_t a) { return static_cast<float>(a - 0x80208B00) * 0.25f + 900.0f; };
    for (uint32_t a = 0x80208B48; a <= 0x80208BF8; a += 4) mem().f32(a, D(a));
    struct View {
        uint32_t vram;
        int32_t step;
        uint64_t at_us;
        float w[6];
    };
    const View views[] = {
        {0x801F51B0, 0, 0, {D(0x80208B48), D(0x80208B4C), 52.0f, D(0x80208B50), 3.5f, -27.0f}},
        {0x801F52AC, 3, 0, {10.5f, 1.0f, 22.7f, D(0x80208B54), D(0x80208B58), -25.2f}},
        {0x801F54AC, 8, 2'500'000, {D(0x80208B8C), D(0x80208B90), 4.6f, D(0x80208B94), D(0x80208B98), 30.0f}},
        {0x801F5744, 14, 0, {D(0x80208BD4), D(0x80208BD8), -20.7f, 0.5f, D(0x80208BDC), 48.4f}},
        {0x801F59B8, 21, 0, {D(0x80208BF4), -6.0f, 24.4f, 0.0f, D(0x80208BF8), 50.4f}},
    };
    for (const View& v : views) {
        SCOPED_TRACE(v.step);
        if (v.at_us > 0) {
            set_clock_us(v.at_us - 1);
            clear_calls();
            EXPECT_EQ(run_step(v.vram), v.step) << "a microsecond early";
            EXPECT_TRUE(calls_to(sv::camera_set_eye).empty());
        }
        set_clock_us(v.at_us);
        clear_calls();
        EXPECT_EQ(run_step(v.vram), v.step + 1);
        ASSERT_NO_FATAL_FAILURE(expect_one_view(v.w));
        EXPECT_EQ(sounds(), v.step == 8 ? std::vector<uint32_t>{137} : std::vector<uint32_t>{});
    }
    struct Path {
        uint32_t vram;
        int32_t step;
        float t1;
        std::array<float, 12> w;
    };
    const Path paths[] = {
        {0x801F5340, 6, 1.5f, {10.5f, 1.0f, D(0x80208B5C), D(0x80208B60), D(0x80208B64), D(0x80208B68), D(0x80208B6C), D(0x80208B70), D(0x80208B74), D(0x80208B78), 9.5f, -28.0f}},
        {0x801F540C, 7, 1.0f, {-2.1f, 17.0f, -44.5f, D(0x80208B80), D(0x80208B84), D(0x80208B88), 0.0f, 20.0f, D(0x80208B7C), 0.0f, 20.0f, D(0x80208B7C)}},
        {0x801F5574, 10, D(0x80208BA4), {-11.1f, 6.4f, D(0x80208BA8), 4.0f, 6.0f, D(0x80208BAC), 5.5f, D(0x80208B9C), D(0x80208BA0), 5.5f, D(0x80208B9C), D(0x80208BA0)}},
        {0x801F5630, 11, D(0x80208BB4), {22.7f, -6.0f, D(0x80208BB8), D(0x80208BBC), D(0x80208BC0), D(0x80208BC4), 0.0f, D(0x80208BB0), D(0x80208BC8), D(0x80208BCC), D(0x80208BB0), D(0x80208BD0)}},
        {0x801F5870, 18, 1.5f, {24.5f, 35.3f, D(0x80208BE8), 0.0f, D(0x80208BEC), D(0x80208BF0), -22.0f, D(0x80208BE0), D(0x80208BE4), -22.0f, D(0x80208BE0), D(0x80208BE4)}},
    };
    for (const Path& p : paths) {
        SCOPED_TRACE(p.step);
        set_clock_us(0);
        expect_camera_path(p.vram, p.step, p.t1, p.w);
    }
}

}  // namespace scene_102_cut5_steps_test
