// Scene 119's first cut through file 45's rows on the kit's fakes: the
// camera's hold and its walk against the MIPS oracle (the bob, the footsteps,
// frame 120 writing nothing, phase B without phase A), the last shot; the
// ambient and alpha pulses on their words; the six support parts; the
// walker's footsteps and controllers (a parent read as 0 reported and that
// creation skipped); the kind-45 actor's two phases; the director's fade.
#include <bit>
#include <span>
#include <utility>
#include <vector>

#include "game/scene_119/cut1_camera.h"
#include "game/scene_119/cut1_cast.h"
#include "game/scene_119/cut1_closing.h"
#include "game/scene_119/cut1_stage.h"
#include "tests/game/scene_119/scene_119_golden.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_119_cut1_test {

namespace s119 = ::game::scene_119;
namespace sv = ::game::step_services;
using scene_119_golden::kWalk;

constexpr uint32_t kHold = 0x801E1BE0, kWalkStep = 0x801E1C94, kLastShot = 0x801E2130;
constexpr uint32_t kEye = 0x30, kLook = 0x3C;

class Scene119Cut1 : public scenetest::SupportSceneTest {
protected:
    Scene119Cut1() : SupportSceneTest(s119::kFile, 2, 6, 8) {
        for (uint32_t i = 0; i < 18; ++i) setf(s119::kWalkFloats + 4 * i, scene_119_golden::kWalkFloats[i]);
        for (uint32_t a = 0x801E8C30; a < 0x801E8C40; a += 4) setf(a, 2.0f + static_cast<float>(a - 0x801E8C30));
        for (uint32_t a = 0x801E8C88; a <= 0x801E8C9C; a += 4) setf(a, 3.0f + static_cast<float>(a - 0x801E8C88));
    }
    uint32_t camera_bits(uint32_t field) { return mem().u32(scenetest::kCameraRecord + field); }
    std::vector<uint32_t> camera_now() {
        std::vector<uint32_t> v;
        for (uint32_t f = kEye; f <= kLook + 8; f += 4) v.push_back(camera_bits(f));
        return v;
    }
    // The hold until actor 4's slot 0 has passed its step 8, then the walk's start.
    void start_walk() {
        set_slot_step(4, 0, 9);
        ASSERT_EQ(run_step(kHold), 1);
    }
    std::vector<uint32_t> walk_against(std::span<const scene_119_golden::WalkFrame> golden, uint32_t first);
};

TEST_F(Scene119Cut1, TheHoldCutsEveryFrameUntilTheWalkerPassesItsTurnThenStartsTheWalk) {
    mem().u32(s119::kBobRising, 5);
    setf(s119::kBobHeight, 1.0f);
    for (const int32_t walker : {0, 7, 8}) {
        set_slot_step(4, 0, walker);
        clear_calls();
        EXPECT_EQ(run_step(kHold), 0) << walker;
        EXPECT_EQ(called(), (std::vector<uint32_t>{sv::camera_set_near, sv::actor_record, sv::camera_set_fovy, sv::camera_set_eye,
                                                   sv::camera_set_look_at}));
        EXPECT_EQ(calls()[3].f12, 6.0f) << "eye x [0x801E8C34]";
        EXPECT_EQ(calls()[3].f14, 10.0f) << "eye y [0x801E8C38]";
        EXPECT_EQ(calls()[3].a[2], std::bit_cast<uint32_t>(12.6f));
        EXPECT_EQ(calls()[4].f12, 14.0f) << "look-at x [0x801E8C3C]";
        EXPECT_EQ(calls()[4].a[2], std::bit_cast<uint32_t>(-8.8f));
    }
    EXPECT_TRUE(calls_to(sv::actor_frame_timer_start).empty());
    set_slot_step(4, 0, 9);
    clear_calls();
    EXPECT_EQ(run_step(kHold), 1);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::camera_set_near, sv::actor_record, sv::actor_frame_timer_start}))
        << "no cut when it goes on";
    EXPECT_EQ(f(s119::kBobHeight), 18.0f);
    EXPECT_EQ(mem().u32(s119::kBobRising), 0u);
}

// The camera as MIPS has it at the shown frames: every frame from `first` to
// 119 run; the frames of the footsteps.
std::vector<uint32_t> Scene119Cut1::walk_against(std::span<const scene_119_golden::WalkFrame> golden, uint32_t first) {
    start_walk();
    for (uint32_t n = 0; n < first; ++n) next_frame();
    size_t shown = 0;
    std::vector<uint32_t> sound_frames;
    for (uint32_t n = first; n < 120; ++n) {
        const size_t sounds_before = calls_to(sv::scene_sound_at_point).size();
        EXPECT_EQ(run_step(kWalkStep), 1) << n;
        if (calls_to(sv::scene_sound_at_point).size() > sounds_before) sound_frames.push_back(n);
        if (shown < golden.size() && golden[shown].n == n) {
            const auto& g = golden[shown++];
            EXPECT_EQ(camera_now(), (std::vector<uint32_t>{g.v[0], g.v[1], g.v[2], g.v[3], g.v[4], g.v[5]})) << "frame " << n;
            EXPECT_EQ(mem().u32(s119::kBobHeight), g.v[6]) << "frame " << n;
        }
        next_frame();
    }
    EXPECT_EQ(shown, golden.size());
    return sound_frames;
}

TEST_F(Scene119Cut1, TheWalksPhasesAndBobAreTheOraclesFrameByFrame) {
    const std::vector<uint32_t> sound_frames = walk_against(kWalk, 0);
    EXPECT_EQ(sound_frames, (std::vector<uint32_t>{10, 22, 35, 47, 60, 72, 85}));
    // The footstep at the eye as the slot held it in that call, sound 1655 at 1.5 and 1.0.
    const auto step = calls_to(sv::scene_sound_at_point).front();
    EXPECT_EQ(step.a[3], 1655u);
    EXPECT_EQ(step.stack[0], std::bit_cast<uint32_t>(1.5f));
    EXPECT_EQ(step.stack[1], std::bit_cast<uint32_t>(1.0f));
    EXPECT_EQ(step.f14, 18.0f) << "frame 10 falls from 18.0";
    // Frame 120: the timer stopped, on, nothing written (the camera keeps t = 29/30).
    const auto before = camera_now();
    clear_calls();
    EXPECT_EQ(run_step(kWalkStep), 2);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::actor_frame_timer_passed, sv::actor_frame_timer_stop}));
    EXPECT_EQ(camera_now(), before);
}

// As the program runs it: frame 0 never called, the bob a frame late, phase C from 16.0.
TEST_F(Scene119Cut1, TheWalkFromFrameOneIsTheOraclesToo) {
    EXPECT_EQ(walk_against(scene_119_golden::kWalkFrom1, 1), (std::vector<uint32_t>{10, 22, 35, 47, 60, 72, 85}));
    EXPECT_EQ(run_step(kWalkStep), 2);
}

// A walk that enters phase B without a phase-A frame reads what the saved words held.
TEST_F(Scene119Cut1, PhaseBWithoutPhaseAStartsFromTheSavedWordsAsTheyStand) {
    start_walk();
    for (uint32_t n = 0; n < 60; ++n) next_frame();
    setf(s119::kSavedEyeX, 100.0f);
    setf(s119::kSavedEyeZ, -4.0f);
    setf(s119::kSavedLookX, 0.5f);
    setf(s119::kSavedLookZ, 8.0f);
    EXPECT_EQ(run_step(kWalkStep), 1);
    const float t = 10.0f / 40.0f;
    EXPECT_EQ(f(scenetest::kCameraRecord + kEye), (-96.4f - 100.0f) * t + 100.0f);
    EXPECT_EQ(f(scenetest::kCameraRecord + kEye + 8), (25.6f - -4.0f) * t + -4.0f);
    EXPECT_EQ(f(scenetest::kCameraRecord + kLook), (-101.9f - 0.5f) * t + 0.5f);
    EXPECT_EQ(f(scenetest::kCameraRecord + kLook + 8), (-3.3f - 8.0f) * t + 8.0f);
    EXPECT_EQ(f(s119::kSavedEyeX), 100.0f) << "phase B saves nothing";
    // The flag was 0 from step 0 and frame 60 flips it: k = 0, the bottom.
    EXPECT_EQ(f(s119::kBobHeight), 16.0f);
    EXPECT_EQ(mem().u32(s119::kBobRising), 1u);
}

TEST_F(Scene119Cut1, TheLastShotPutsTheWalkerBackAndAsksItsAnimation) {
    set_member(0, 0x04, 5120.0f);
    clear_calls();
    EXPECT_EQ(run_step(kLastShot), 8);
    EXPECT_EQ(member(0, 0x04), -113.0f);
    EXPECT_EQ(member(0, 0x08), 10.5f);
    EXPECT_EQ(member(0, 0x0C), 30.0f);
    EXPECT_EQ(heading(0), 6144u);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::camera_set_fovy, sv::camera_set_eye, sv::camera_set_look_at,
                                               sv::cast_request_anim}));
    const auto req = calls_to(sv::cast_request_anim)[0];
    EXPECT_EQ((std::vector<uint32_t>{req.a[0], req.a[1], req.a[2], req.a[3], req.stack[0]}),
              (std::vector<uint32_t>{0, 0x02A80037, 0, 1, std::bit_cast<uint32_t>(1.0f)}));
    EXPECT_EQ(run_step(0x801E2244), 8) << "the rest";
}

// The light set-up starts the ambient pulse at (1, 0); its first two calls
// show 40 and (42, 47, 47); the alpha pulse writes part 2's colour-1 alpha.
TEST_F(Scene119Cut1, TheLightsSetUpStartsTheAmbientPulseAndTheAlphaPulseWritesPartTwo) {
    mem().u32(s119::kAmbientPulse.direction, 0).u32(s119::kAmbientPulse.counter, 9);
    EXPECT_EQ(run_step(0x801E247C), 2);
    EXPECT_EQ(mem().u32(s119::kAmbientPulse.direction), 1u);
    EXPECT_EQ(mem().u32(s119::kAmbientPulse.counter), 0u);
    clear_calls();
    EXPECT_EQ(run_step(0x801E2540), 3);
    EXPECT_EQ(run_step(0x801E2568), 4);
    const auto a = calls_to(sv::scene_ambient_set);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ((std::vector<uint32_t>{a[0].a[0], a[0].a[1], a[0].a[2], a[1].a[0], a[1].a[1], a[1].a[2]}),
              (std::vector<uint32_t>{40, 40, 40, 42, 47, 47}));
    for (int k = 0; k < 3; ++k) EXPECT_EQ(run_step(0x801E25B8), 5) << "the rest pulses";
    EXPECT_EQ(mem().u32(s119::kAmbientPulse.counter), 5u);

    mem().u8(record(2) + 0x4B, 77);
    EXPECT_EQ(run_step(0x801E3030), 2);
    std::vector<uint32_t> alpha;
    for (int k = 0; k < 32; ++k) {
        EXPECT_EQ(run_step(0x801E30CC), 5);
        alpha.push_back(mem().u8(record(2) + 0x4B));
    }
    EXPECT_EQ((std::vector<uint32_t>{alpha[0], alpha[1], alpha[2], alpha[29], alpha[30], alpha[31]}),
              (std::vector<uint32_t>{0, 8, 17, 246, 246, 238}));
    EXPECT_EQ(mem().u8(record(1) + 0x4B), 0u) << "part 2 only";
}

// The six parts as the first cut lists them, once actor 2's slot 0 is at step 2.
TEST_F(Scene119Cut1, TheSupportCastIsBuiltOnceActorTwoIsAtStepTwo) {
    set_slot_step(2, 0, 1);
    EXPECT_EQ(run_step(0x801E2818), 1);
    EXPECT_TRUE(calls_to(sv::part_create).empty()) << "nothing made before";
    set_slot_step(2, 0, 2);
    answer(sv::object_gather_parts, 6);
    for (uint32_t n = 0; n < 6; ++n) mem().u16(record(n) + 0x12, 0x5A5A);
    clear_calls();
    EXPECT_EQ(run_step(0x801E2818), 2);
    const auto made = calls_to(sv::part_create);
    ASSERT_EQ(made.size(), 6u);
    std::vector<uint32_t> templates;
    for (const auto& c : made) templates.push_back(c.a[1]);
    EXPECT_EQ(templates, (std::vector<uint32_t>{0x8038D88C, 0x801E80F8, 0x801E80F8, 0x801E8108, 0x801E80E8, 0x801E80E8}));
    std::vector<std::vector<uint32_t>> anims;
    for (const auto& c : calls_to(sv::set_part_animation)) anims.push_back({c.a[1], c.a[2], c.a[3]});
    EXPECT_EQ(anims, (std::vector<std::vector<uint32_t>>{{0, 1123, 2}, {1, 1123, 3}, {2, 1123, 4}, {3, 1123, 5}, {4, 1124, 0}, {5, 1124, 2}}));
    struct Dressed {
        uint32_t part, display, mode, colour1, colour2;
        float x, scale;
    };
    const Dressed want[] = {{0, 0xC01D9768, 256, 0xFFFFFFFF, 0, 0.0f, 1.0f},       {1, 0xC01D9FE8, 768, 0x00FFFFFF, 0xFFFFFFFF, 0.0f, 0.0f},
                            {2, 0xC01D9FE8, 768, 0x00FFFF00, 0xFFFFFFFF, 0.0f, 0.0f}, {3, 0xC01DA088, 256, 0xFFFFFF7F, 0, 0.0f, 0.0f},
                            {4, 0, 0, 0, 0, -145.0f, 1.0f},                             {5, 0, 0, 0, 0, 0.0f, 1.0f}};
    for (const Dressed& d : want) {
        const uint32_t r = record(d.part);
        EXPECT_EQ(mem().u32(r + 0x30), d.display) << d.part;
        EXPECT_EQ(mem().u32(r + 0x24), d.mode) << d.part;
        EXPECT_EQ(mem().u32(r + 0x48), d.colour1) << d.part;
        EXPECT_EQ(mem().u32(r + 0x4C), d.colour2) << d.part;
        EXPECT_EQ(f(r + 0x04), d.x) << d.part;
        EXPECT_EQ(f(r + 0x18), d.scale) << d.part;
        EXPECT_EQ(f(r + 0x20), d.scale) << d.part;
        EXPECT_EQ(mem().u16(r + 0x12), 0u) << d.part << " y angle 0";
    }
    EXPECT_EQ(mem().u32(record(6) + 0x30), 0u) << "no entry past the gathered six";
}

// Fewer parts gathered than the build dresses: the parts past the count get
// no animation and no field, and the step says so; it still goes on.
TEST_F(Scene119Cut1, NoSupportPartAtOrPastTheGatheredCountIsDressed) {
    set_slot_step(2, 0, 2);
    answer(sv::object_gather_parts, 4);
    int32_t next = 0;
    const std::string said = said_by(0x801E2818, next);
    EXPECT_EQ(next, 2);
    EXPECT_FALSE(said.empty());
    EXPECT_EQ(calls_to(sv::set_part_animation).size(), 4u);
    EXPECT_EQ(mem().u32(record(3) + 0x30), 0xC01DA088u);
    EXPECT_EQ(f(record(4) + 0x04), 0.0f) << "part 4 not placed";
    EXPECT_EQ(f(record(5) + 0x18), 0.0f) << "part 5 not scaled";
}

// Without the camera's part the walk writes nothing and says so, and still counts its frames.
TEST_F(Scene119Cut1, TheWalkWithoutACameraSlotWritesNothing) {
    start_walk();
    mem().u32(0x801BBCD8, 0);
    const auto before = camera_now();
    int32_t next = 0;
    const std::string said = said_by(kWalkStep, next);
    EXPECT_EQ(next, 1);
    EXPECT_FALSE(said.empty());
    EXPECT_EQ(camera_now(), before);
    EXPECT_EQ(f(s119::kBobHeight), 16.0f) << "the module's own words still kept";
}

TEST_F(Scene119Cut1, TheWalkerStepsOnFramesFortyFiveAndSixtySixUntilTheAnimationIsDone) {
    set_member(0, 0x04, 1.5f);
    set_member(0, 0x08, 2.5f);
    set_member(0, 0x0C, 3.5f);
    setf(0x801E8C98, 0.75f);
    // (done, answer to h1 = 45, answer to h1 = 66) -> (next, footstep, queries made)
    struct Case {
        uint32_t done, at45, at66;
        int32_t next;
        size_t sounds, queries;
    };
    const Case cases[] = {{1, 1, 1, 7, 0, 0}, {0, 1, 0, 6, 1, 1}, {0, 0, 1, 6, 1, 2}, {0, 0, 0, 6, 0, 2}};
    for (const Case& c : cases) {
        answer(sv::cast_k41.anim_done, c.done);
        size_t queries = 0;
        fake(sv::cast_k41.current_anim_is).does([&](uint8_t*, vuderu_context* ctx) {
            ++queries;
            ctx->r2 = ctx->r5 == 45 ? c.at45 : ctx->r5 == 66 ? c.at66 : 0;
            EXPECT_EQ(static_cast<uint32_t>(ctx->r4), 0x01B8003Au);
        });
        clear_calls();
        EXPECT_EQ(run_step(0x801E350C), c.next);
        EXPECT_EQ(queries, c.queries) << c.done << c.at45 << c.at66;
        const auto s = calls_to(sv::scene_sound_at_point);
        ASSERT_EQ(s.size(), c.sounds);
        if (c.sounds == 1) {
            EXPECT_EQ((std::vector<float>{s[0].f12, s[0].f14, std::bit_cast<float>(s[0].a[2])}), (std::vector<float>{1.5f, 2.5f, 3.5f}));
            EXPECT_EQ(s[0].a[3], 1655u);
            EXPECT_EQ(s[0].stack[0], std::bit_cast<uint32_t>(0.75f));
        }
    }
}

TEST_F(Scene119Cut1, TheWalkersTurnLeavingAndControllers) {
    answer(sv::cast_k41.transition_pending, 0);
    EXPECT_EQ(run_step(0x801E35E4), 9);
    EXPECT_EQ(heading(0), 6144u);
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{1655}));
    EXPECT_EQ(run_step(0x801E36A8), 11);
    EXPECT_EQ(member(0, 0x04), 5120.0f) << "out of view";
    const auto req = calls_to(sv::cast_request_anim).back();
    EXPECT_EQ((std::vector<uint32_t>{req.a[1], req.a[3]}), (std::vector<uint32_t>{0x0168003F, 4352}));
    // The controllers: the kind-41 one under the manager, the kind-45 one under it.
    clear_calls();
    EXPECT_EQ(run_step(0x801E3314), 2);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::object_create_child, sv::cast_k45_set_attachment, sv::cast_k45_set_attachment_variant,
                                               sv::object_create_child, sv::cast_enable_updates}));
    const auto made = calls_to(sv::object_create_child);
    EXPECT_EQ((std::vector<uint32_t>{made[0].a[0], made[0].a[1], made[1].a[0], made[1].a[1]}),
              (std::vector<uint32_t>{kManager, 0x801DAC5C, kManager + 0x1000, 0x801DAD14}));
}

TEST_F(Scene119Cut1, AControllerWhoseParentReadsZeroIsReportedAndNotCreated) {
    mem().u32(kManager + 0x08, 0);
    int32_t next = 0;
    const std::string said = said_by(0x801E3314, next);
    EXPECT_EQ(next, 2);
    EXPECT_FALSE(said.empty());
    const auto made = calls_to(sv::object_create_child);
    ASSERT_EQ(made.size(), 1u) << "only the kind-41 controller, under the manager";
    EXPECT_EQ(made[0].a[0], kManager);
    EXPECT_EQ(calls_to(sv::cast_enable_updates).size(), 1u);
}

// Phase 0 waits for the loop's end and blends back (never the request in the
// same call); phase 1 asks the rest and stops the loop; other phases stay.
// The walker's step 16 waits on its own slot 0 reaching step 8.
TEST_F(Scene119Cut1, TheWalkersStepSixteenWaitsForItsOwnStepEight) {
    for (const auto& [at, next] : {std::pair{7, 16}, std::pair{8, 17}, std::pair{9, 17}}) {
        set_slot_step(0, 0, at);
        EXPECT_EQ(run_step(0x801E3760), next) << at;
    }
}

// Each script's first step copies its actor's record and holds once that
// actor's slot 0 is at step 2: the kind-45 actor waits on actor 4, the
// record-copy and alpha-pulse scripts on actor 3.
TEST_F(Scene119Cut1, TheRecordCopyWaitsReadTheirOwnActor) {
    struct Case {
        uint32_t vram, actor, other;
    };
    for (const Case c : {Case{0x801E38A8, 4, 3}, Case{0x801E2E08, 3, 4}, Case{0x801E2EB8, 3, 4}}) {
        set_slot_step(static_cast<int>(c.other), 0, 2);
        set_slot_step(static_cast<int>(c.actor), 0, 1);
        clear_calls();
        EXPECT_EQ(run_step(c.vram), 0) << std::hex << c.vram;
        ASSERT_EQ(calls_to(sv::actor_record_copy).size(), 1u);
        EXPECT_EQ(calls_to(sv::actor_record_copy)[0].a[0], c.actor);
        set_slot_step(static_cast<int>(c.other), 0, 0);
        set_slot_step(static_cast<int>(c.actor), 0, 2);
        EXPECT_EQ(run_step(c.vram), 1) << std::hex << c.vram;
    }
}

TEST_F(Scene119Cut1, TheKindFortyFiveActorsTwoPhasesAndPhasesOutsideTheRange) {
    struct Case {
        uint32_t phase, done, pending;
        int32_t next;
        uint32_t phase_after;
        std::vector<uint32_t> calls;
    };
    const Case cases[] = {
        {0, 0, 0, 8, 0, {sv::cast_k45.anim_done}},
        {0, 1, 0, 8, 1, {sv::cast_k45.anim_done, sv::cast_request_anim_transition}},
        {1, 1, 1, 8, 1, {sv::cast_k45.transition_pending}},
        {1, 0, 0, 9, 1, {sv::cast_k45.transition_pending, sv::cast_request_anim, sv::cast_k45.set_anim_loop}},
        {2, 1, 0, 8, 2, {}},
        {0xFFFFFFFF, 1, 0, 8, 0xFFFFFFFF, {}},
    };
    for (const Case& c : cases) {
        mem().u32(s119::kCut1Kind45Phase, c.phase);
        answer(sv::cast_k45.anim_done, c.done);
        answer(sv::cast_k45.transition_pending, c.pending);
        clear_calls();
        EXPECT_EQ(run_step(0x801E3AFC), c.next) << c.phase;
        EXPECT_EQ(mem().u32(s119::kCut1Kind45Phase), c.phase_after) << c.phase;
        EXPECT_EQ(called(), c.calls) << c.phase;
    }
    EXPECT_EQ(calls_to(sv::cast_k45.set_anim_loop).size(), 0u);
    mem().u32(s119::kCut1Kind45Phase, 1);
    answer(sv::cast_k45.transition_pending, 0);
    clear_calls();
    run_step(0x801E3AFC);
    EXPECT_EQ(calls_to(sv::cast_k45.set_anim_loop)[0].a[0], 0u) << "the loop off";
}

// The fade to black at 1.0 s, then the wait for the fade byte to clear.
TEST_F(Scene119Cut1, TheDirectorFadesToBlackAtOneSecondAndWaitsForTheFadeToEnd) {
    set_clock_us(299'999);
    EXPECT_EQ(run_step(0x801E3C34), 0);
    set_clock_us(300'000);
    EXPECT_EQ(run_step(0x801E3C34), 1);
    mem().u16(0x80089354, 7);
    set_clock_us(999'999);
    EXPECT_EQ(run_step(0x801E3CC0), 6);
    EXPECT_EQ(mem().u16(0x80089354), 7u);
    set_clock_us(1'000'000);
    clear_calls();
    EXPECT_EQ(run_step(0x801E3CC0), 7);
    EXPECT_EQ(mem().u16(0x80089354), 0u);
    const auto fade = calls_to(sv::support_fade_begin);
    ASSERT_EQ(fade.size(), 1u);
    EXPECT_EQ((std::vector<uint32_t>{fade[0].a[1], fade[0].a[2], fade[0].a[3], fade[0].stack[0], fade[0].stack[1], fade[0].stack[2]}),
              (std::vector<uint32_t>{0, 0, 0, 15, 0, 1}));
    mem().u8(0x801BBD54, 1);
    EXPECT_EQ(run_step(0x801E3D34), 7);
    mem().u8(0x801BBD54, 0);
    EXPECT_EQ(run_step(0x801E3D34), 8);
    EXPECT_EQ(run_step(0x801E3D5C), 8);
    EXPECT_EQ(run_step(0x801E3D6C), 9);
}

}  // namespace scene_119_cut1_test
