// The step forms, one table row each: a script of the kit at test addresses
// whose step i exercises one form, run through the lookup against the fakes.
#include <bit>
#include <string>

#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/scene_steps/script.h"
#include "game/support/family.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace {

using namespace game::steps;  // NOLINT
namespace sv = game::step_services;
using scenetest::SceneTest;

constexpr uint32_t kBase = 0x80600000;
constexpr uint32_t at(int i) { return kBase + 0x100u * static_cast<uint32_t>(i); }
constexpr uint32_t kData = 0x80610000;     // the scene file's data: floats and triples
constexpr uint32_t kTriples = 0x80610100;
constexpr uint32_t kDivisor = 0x80610200;  // a double: microseconds per second
constexpr uint32_t kPartTable = 0x80610300;
constexpr uint32_t kRampByte = 0x80610400;
constexpr uint32_t kSubroutine = 0x80620000;
constexpr uint32_t kFlags = 0x80610500;

constexpr auto kForms = script(
    step(at(0), 0, record_copy_wait(3)),
    step(at(1), 1, at_time(1'000'000), sound(601)),
    step(at(2), 2, before(near(5.0f)), at_time(2'000'000),
         hold(cut(word(kData), {57.5f, word(kData + 4), -32.7f}, {48.0f, word(kData + 8), -48.0f})), path_timer_start()),
    step(at(3), 3, step_wait(4, 2, 38)),
    step(at(4), 4, listed_wait(7, 0, 7)),
    step(at(5), 5, wait_list_set(3, kTriples)),
    step(at(6), 6, wait_list_done()),
    step(at(7), 7, wait_list_clear()),
    step(at(8), 8,
         camera_path(0.0f, 2.0f, {48.0f, 6.7f, -106.0f}, {48.0f, word(kData), -106.0f}, {1.0f, 2.0f, 3.0f},
                     {4.0f, 5.0f, 6.0f}, word(kData + 4), word(kData + 8)),
         cut(1.0f, {2.0f, 3.0f, 4.0f}, {5.0f, 6.0f, 7.0f})),
    step(at(9), 9, shake(2, 0)),
    step(at(10), 10, lights_create()),
    step(at(11), 11, light_count(2), light(0, 255, 128, 0, 1, -128, 0), light(1, 1, 2, 3, 4, 5, 6), ambient(9, 8, 7)),
    step(at(12), 12, light_fade(2, 30, 1.5f, {1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}, {7.0f, 8.0f, 9.0f}, {10.0f, 11.0f, 12.0f})),
    step(at(13), 13, load_kind(41, 0x801E0A48, Counter::cast), load_kind(45, 0x8038DD90, Counter::support),
         load_kind_first(47, 0x8038DF70)),
    step(at(14), 14, anim_request(0, 0x0348006D, 0, 0x100, 3.0f)),
    step(at(15), 15, transition_request(1, 0x0348001D, 2, 3, word(kData))),
    step(at(16), 16, no_transition_pending(sv::cast_k41), anim_request(0, 0x0348006D, 0, 0, 3.0f)),
    step(at(17), 17, anim_done(sv::cast_k45), loop_set(sv::cast_k45, 0)),
    step(at(18), 18, timer_start(3, 0), frame_timer_start(3, 1), timer_start_1(5)),
    step(at(19), 19, timer_passed(3, 0, 7.5f), timer_stop(3, 0),
         hold(seconds_ramp(3, 0, 7.5f, kDivisor, part_float(kPartTable, 1, 0x30, 4), -25.0f, 20.0f))),
    step(at(20), 20, frames_passed(3, 1, 10), frame_timer_stop(3, 1), hold(frame_ramp(3, 1, 10, byte_at(kRampByte), 0.0f, 255.0f))),
    step(at(21), 21, point_sound({1.0f, word(kData), 3.0f}, 77, 1.5f, 2.0f)),
    step(at(22), 22, fade_over(), at_time(300'000), clear_skip(), fade(255, 255, 255, 30, 1), sound(10)),
    step(at(23), 23, fade_over(), clear_skip()),
    step(at(24), 24, fade_over()),
    step(at(25), 25, message_start(0.0f, 0x801EC020)),
    step(at(26), 26, message_done()),
    step(at(27), 27, flag_setter(kFlags, 1, 0)),
    step(at(28), 28, step_wait(4, 0, 3), to(40), otherwise(12)),
    step(at(29), 29,
         service(0x801C4028, {7, 1.0f, word(kData), 3.0f, 90, 180, 270, 0.5f, 0.25f, 10, 20, 30, 40, 50, 60, 0x1234})),
    step(at(30), 30, service_f(0x801C7D0C, 2, {1.5f, 2.5f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 99})),
    step(at(31), 31, current_anim_is(sv::cast_k41, 0x0348006D, 0x100)),
    step(at(32), 32, module_word(kFlags, Compare::eq, 1), member_exists(1)),
    pass_steps(at(33), 33, 3),
    end_step(at(36), 36, subroutine(kSubroutine)),
    end_step(at(37), 37));

class StepForms : public SceneTest {
protected:
    StepForms() {
        map(script_routines<&kForms>);
        mem().f32(kData, 10.0f).f32(kData + 4, 20.0f).f32(kData + 8, 30.0f);
    }
    // Runs step i; the stack pointer must come back as it was.
    int32_t run_form(int i) {
        const uint64_t sp = ctx().r29;
        const int32_t next = run_step(at(i));
        EXPECT_EQ(ctx().r29, sp) << "step " << i << " left sp moved";
        return next;
    }
    static float fl(uint32_t bits) { return std::bit_cast<float>(bits); }
    static constexpr auto* bits = &game::f32_bits;
};

// Every row is a routine of its own at its address, a pass run one per step.
TEST_F(StepForms, EveryStepIsItsOwnRoutineAtItsAddress) {
    const auto& rows = script_routines<&kForms>;
    ASSERT_EQ(rows.size(), 38u);
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        EXPECT_LT(rows[i].vram, rows[i + 1].vram);
        EXPECT_NE(rows[i].func, rows[i + 1].func);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(rows[i].func) % 16, 0u);
    }
    EXPECT_EQ(rows[33].vram, at(33));
    EXPECT_EQ(rows[34].vram, at(33) + 16);
    EXPECT_EQ(rows[35].vram, at(33) + 32);
    EXPECT_EQ(run_form(33), 34);
    EXPECT_EQ(run_step(at(33) + 16), 35);
    EXPECT_EQ(run_step(at(33) + 32), 36);
    EXPECT_EQ(run_form(37), 37);
    EXPECT_TRUE(calls().empty());
}

// Record-copy wait: actor 3's record is copied into the step's own frame;
// slot 0 at step 2 opens it. Returns 1 or 0.
TEST_F(StepForms, RecordCopyWaitCopiesTheRecordOntoItsOwnFrameAndOpensAtStep2) {
    for (const auto& [step, next] : {std::pair{0, 0}, {1, 0}, {2, 1}, {7, 1}}) {
        clear_calls();
        set_slot_step(3, 0, step);
        EXPECT_EQ(run_form(0), next) << step;
        ASSERT_EQ(called(), std::vector<uint32_t>{sv::actor_record_copy});
        EXPECT_EQ(calls()[0].a[0], 3u);
        const uint32_t buffer = calls()[0].a[1];
        EXPECT_LE(buffer + 504, static_cast<uint32_t>(ctx().r29));  // below the caller's sp, in RDRAM
        EXPECT_EQ(buffer, calls()[0].sp + 0x10);
    }
}

// Clock trigger: T in a0:a1 (high word first); the action runs once, when it holds.
TEST_F(StepForms, TimedStepPassesTheTimeAsTwoWordsAndActsOnlyWhenItHolds) {
    set_clock_us(999'999);
    EXPECT_EQ(run_form(1), 1);
    EXPECT_EQ(called(), std::vector<uint32_t>{sv::scene_clock_passed});
    EXPECT_EQ(calls()[0].a[0], 0u);
    EXPECT_EQ(calls()[0].a[1], 1'000'000u);
    clear_calls();
    set_clock_us(1'000'000);
    EXPECT_EQ(run_form(1), 2);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::support_sound_play}));
    EXPECT_EQ(calls()[1].a[0], 601u);
}

// Timed hold: near on every call first; before T the cut on every call (fovy,
// eye, look-at, [A] read each time); at T the path timer starts, no cut.
TEST_F(StepForms, TimedHoldCutsOnEveryCallBeforeTAndStartsThePathTimerAtT) {
    EXPECT_EQ(run_form(2), 2);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::camera_set_near, sv::scene_clock_passed, sv::camera_set_fovy,
                                               sv::camera_set_eye, sv::camera_set_look_at}));
    EXPECT_EQ(calls()[0].f12, 5.0f);
    EXPECT_EQ(calls()[2].f12, 10.0f);
    EXPECT_EQ(calls()[3].f12, 57.5f);
    EXPECT_EQ(calls()[3].f14, 20.0f);
    EXPECT_EQ(calls()[3].a[2], bits(-32.7f));
    EXPECT_EQ(calls()[4].f12, 48.0f);
    EXPECT_EQ(calls()[4].f14, 30.0f);
    EXPECT_EQ(calls()[4].a[2], bits(-48.0f));
    EXPECT_EQ(camera(0x34), 20.0f);
    clear_calls();
    mem().f32(kData + 4, 21.0f);  // [A] is read on every call
    EXPECT_EQ(run_form(2), 2);
    EXPECT_EQ(calls()[3].f14, 21.0f);
    clear_calls();
    set_clock_us(2'000'000);
    EXPECT_EQ(run_form(2), 3);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::camera_set_near, sv::scene_clock_passed,
                                               sv::camera_path_fovy_timer_start}));
}

// Step and listed step waits: actor_record, the slot's step; step_wait_done
// only once the step is reached.
TEST_F(StepForms, StepWaitsReadTheSlotAndTheListedOneAsksTheListOnlyOnceTheStepIsReached) {
    struct Case {
        int form, actor, slot, step;
        bool armed;
        int32_t next;
        std::vector<uint32_t> calls;
    };
    const Case cases[] = {
        {3, 4, 2, 37, false, 3, {sv::actor_record}},
        {3, 4, 2, 38, false, 4, {sv::actor_record}},
        {3, 4, 2, 90, false, 4, {sv::actor_record}},
        {4, 7, 0, 6, true, 4, {sv::actor_record}},
        {4, 7, 0, 7, false, 4, {sv::actor_record, sv::step_wait_done}},  // a list never armed holds
        {4, 7, 0, 7, true, 5, {sv::actor_record, sv::step_wait_done}},
        {4, 7, 0, 8, true, 5, {sv::actor_record, sv::step_wait_done}},
    };
    for (const Case& c : cases) {
        clear_calls();
        set_slot_step(c.actor, c.slot, c.step);
        mem().u32(scenetest::kWaitCount, c.armed ? 1 : 0);
        mem().words(scenetest::kWaitList, {9, 9, 0, 0});  // actor 9 slot 9 at step 0: reached
        set_slot_step(7, 0, c.form == 4 ? c.step : 0);
        EXPECT_EQ(run_form(c.form), c.next) << c.form << " " << c.step;
        EXPECT_EQ(called(), c.calls) << c.form << " " << c.step;
        EXPECT_EQ(calls()[0].a[0], static_cast<uint32_t>(c.actor));
    }
}

// Wait-list set, done and clear: the triples are copied word by word onto the
// step's frame and handed to step_wait_set; a script two steps past its entry no
// longer counts.
TEST_F(StepForms, WaitListSetCopiesTheTriplesOntoItsFrameAndTheListHoldsWithinOneStep) {
    mem().words(kTriples, {0, 0, 6, 4, 2, 9, 7, 0, 7});
    EXPECT_EQ(run_form(5), 6);
    ASSERT_EQ(called(), std::vector<uint32_t>{sv::step_wait_set});
    EXPECT_EQ(calls()[0].a[0], 3u);
    EXPECT_EQ(calls()[0].a[1], calls()[0].sp + 0x10);
    EXPECT_EQ(calls()[0].stack[0], 0u);  // the copy, as the callee saw it
    EXPECT_EQ(calls()[0].stack[5], 9u);
    EXPECT_EQ(calls()[0].stack[8], 7u);
    EXPECT_EQ(wait_count(), 3u);
    for (const auto& [cam, slot2, next] : {std::tuple{6, 9, 7}, {7, 10, 7}, {8, 9, 6}, {6, 11, 6}}) {
        set_slot_step(0, 0, cam);
        set_slot_step(4, 2, slot2);
        set_slot_step(7, 0, 7);
        EXPECT_EQ(run_form(6), next) << cam << " " << slot2;
    }
    clear_calls();
    EXPECT_EQ(run_form(7), 8);
    EXPECT_EQ(called(), std::vector<uint32_t>{sv::step_wait_clear});
    EXPECT_EQ(wait_count(), 0u);
    EXPECT_EQ(run_form(6), 6);  // an empty list never holds
}

// Camera path: t0, t1 in f12, f14; eye0 x, y in a2, a3; the other thirteen
// floats in sp + 0x10 .. + 0x3C. The call in which it returns 1 makes the cut.
TEST_F(StepForms, CameraPathPassesSixteenFloatsAndCutsInTheCallItEnds) {
    run_step(at(2));  // nothing: the timer starts below
    clear_calls();
    set_clock_us(0);
    SceneTest::handle(sv::camera_path_fovy_timer_start, rdram(), &ctx());
    clear_calls();
    set_clock_us(1'000'000);
    EXPECT_EQ(run_form(8), 8);
    ASSERT_EQ(called(), std::vector<uint32_t>{sv::camera_path_fovy_step});
    const auto& c = calls()[0];
    EXPECT_EQ(c.f12, 0.0f);
    EXPECT_EQ(c.f14, 2.0f);
    EXPECT_EQ(c.a[2], bits(48.0f));
    EXPECT_EQ(c.a[3], bits(6.7f));
    const float stack[14] = {-106.0f, 48.0f, 10.0f, -106.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 20.0f, 30.0f};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(fl(c.stack[i]), stack[i]) << "sp + 0x" << std::hex << 0x10 + 4 * i;
    EXPECT_EQ(camera(0x34), 6.7f + (10.0f - 6.7f) * 0.5f);  // halfway
    EXPECT_EQ(camera(0x1C), 25.0f);
    clear_calls();
    set_clock_us(2'000'000);
    EXPECT_EQ(run_form(8), 9);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::camera_path_fovy_step, sv::camera_set_fovy, sv::camera_set_eye,
                                               sv::camera_set_look_at}));
    EXPECT_EQ(camera(0x1C), 1.0f);
}

// Actions without a trigger go on: shake, lights, resources, requests, timers,
// sounds, the flag setter, effect services with their stack words.
TEST_F(StepForms, ActionStepsMakeTheirCallsInOrderWithTheirArguments) {
    mem().u32(sv::kLightDriverObjectWord, 0x80200000).u32(sv::kLightDriverPartsWord, 0x8008DA88);
    answer(sv::load_kind_file_first, 1);
    struct Case {
        int form;
        std::vector<uint32_t> calls;
        std::vector<std::vector<uint32_t>> a;  // a0..a3 and stack words of each call, as far as given
    };
    const Case cases[] = {
        {9, {sv::camera_shake_push}, {{2, 0}}},
        {10, {sv::scene_fog_clear, sv::scene_lights_create}, {{}, {0x80200000, 0x8008DA88}}},
        {11,
         {sv::scene_light_count_set, sv::scene_light_colour_set, sv::scene_light_direction_set,
          sv::scene_light_colour_set, sv::scene_light_direction_set, sv::scene_ambient_set},
         {{2}, {0, 255, 128, 0}, {0, 1, 0xFFFFFF80, 0}, {1, 1, 2, 3}, {1, 4, 5, 6}, {9, 8, 7}}},
        {13,
         {sv::load_kind_files, sv::cast_resource_add, sv::load_kind_files, sv::support_cast_resource_add,
          sv::load_kind_file_first, sv::support_file_record_add},
         {{41, 0x801E0A48}, {}, {45, 0x8038DD90}, {}, {47, 0x8038DF70}, {}}},
        {14, {sv::cast_request_anim}, {{0, 0x0348006D, 0, 0x100, bits(3.0f)}}},
        {15, {sv::cast_request_anim_transition}, {{1, 0x0348001D, 2, 3, bits(10.0f)}}},
        {18, {sv::actor_timer_start, sv::actor_frame_timer_start, sv::actor_timer_start_1}, {{3, 0}, {3, 1}, {5}}},
        {21, {sv::scene_sound_at_point}, {{}}},
        {27, {}, {}},
        {29, {0x801C4028}, {{7, bits(1.0f), bits(10.0f), bits(3.0f), 90, 180, 270, bits(0.5f), bits(0.25f), 10, 20, 30, 40, 50, 60, 0x1234}}},
    };
    vuderu::overlays::add_runtime_function(0x801C4028, vuderu::overlays::find_function(sv::cast_request_anim));
    for (const Case& c : cases) {
        clear_calls();
        EXPECT_EQ(run_form(c.form), c.form + 1) << c.form;
        std::vector<uint32_t> expected = c.calls;
        if (c.form == 29) expected = {sv::cast_request_anim};  // the spawner's stand-in logs under its own address
        ASSERT_EQ(called(), expected) << c.form;
        for (std::size_t k = 0; k < c.a.size(); ++k)
            for (std::size_t i = 0; i < c.a[k].size(); ++i) {
                const uint32_t got = i < 4 ? calls()[k].a[i] : calls()[k].stack[i - 4];
                EXPECT_EQ(got, c.a[k][i]) << "form " << c.form << " call " << k << " argument " << i;
            }
    }
    EXPECT_EQ(mem().u32(kFlags), 1u);
    EXPECT_EQ(mem().u32(kFlags + 4), 0u);
}

TEST_F(StepForms, PointSoundAndLeadingFloatServicesUseF12AndF14) {
    EXPECT_EQ(run_form(21), 22);
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0].f12, 1.0f);
    EXPECT_EQ(calls()[0].f14, 10.0f);
    EXPECT_EQ(calls()[0].a[2], bits(3.0f));
    EXPECT_EQ(calls()[0].a[3], 77u);
    EXPECT_EQ(fl(calls()[0].stack[0]), 1.5f);
    EXPECT_EQ(fl(calls()[0].stack[1]), 2.0f);

    clear_calls();
    vuderu::overlays::add_runtime_function(0x801C7D0C, vuderu::overlays::find_function(sv::support_sound_play));
    EXPECT_EQ(run_form(30), 31);
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0].f12, 1.5f);
    EXPECT_EQ(calls()[0].f14, 2.5f);
    EXPECT_EQ(calls()[0].a[2], bits(3.0f));
    EXPECT_EQ(calls()[0].a[3], bits(4.0f));
    EXPECT_EQ(fl(calls()[0].stack[3]), 8.0f);
    EXPECT_EQ(calls()[0].stack[4], 99u);
}

// Result triggers: a query holding on nonzero (animation done, light fade, the
// current animation) or on zero (no transition pending), then the action.
TEST_F(StepForms, ResultTriggersHoldOnTheirAnswerAndOnlyThenAct) {
    for (const auto& [pending, next] : {std::pair{1u, 16}, {0u, 17}}) {
        clear_calls();
        answer(sv::cast_k41.transition_pending, pending);
        EXPECT_EQ(run_form(16), next);
        EXPECT_EQ(called().size(), pending ? 1u : 2u);
    }
    for (const auto& [done, next] : {std::pair{0u, 17}, {1u, 18}}) {
        clear_calls();
        answer(sv::cast_k45.anim_done, done);
        EXPECT_EQ(run_form(17), next);
        if (done) {
            ASSERT_EQ(called(), (std::vector<uint32_t>{sv::cast_k45.anim_done, sv::cast_k45.set_anim_loop}));
            EXPECT_EQ(calls()[1].a[0], 0u);
        }
    }
    clear_calls();
    answer(sv::scene_light_colour_fade, 0);
    EXPECT_EQ(run_form(12), 12);
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0].a[0], 2u);
    EXPECT_EQ(calls()[0].a[1], 30u);
    EXPECT_EQ(calls()[0].a[2], bits(1.5f));
    EXPECT_EQ(calls()[0].a[3], bits(1.0f));
    EXPECT_EQ(fl(calls()[0].stack[0]), 2.0f);
    EXPECT_EQ(fl(calls()[0].stack[10]), 12.0f);
    answer(sv::scene_light_colour_fade, 1);
    EXPECT_EQ(run_form(12), 13);
    clear_calls();
    answer(sv::cast_k41.current_anim_is, 1);
    EXPECT_EQ(run_form(31), 32);
    EXPECT_EQ(calls()[0].a[0], 0x0348006Du);
    EXPECT_EQ(calls()[0].a[1], 0x100u);
}

// Seconds ramp: until D has passed, start + span * f into the target, never
// the end value; when it holds the timer stops and nothing is written.
TEST_F(StepForms, SecondsRampWritesTheTargetWhileItWaitsAndStopsTheTimerWhenItHolds) {
    vuderu::store_u64(rdram(), kDivisor, std::bit_cast<uint64_t>(1000000.0));
    mem().u32(kPartTable, 0x80610600).u32(0x80610600 + 4, 0x80610700).u32(0x80610700 + 0x30, 0x80610800);
    run_form(18);
    clear_calls();
    advance_us(3'750'000);
    EXPECT_EQ(run_form(19), 19);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::actor_timer_passed, sv::actor_timer_elapsed_us, sv::ull_to_d}));
    EXPECT_EQ(calls()[0].a[2], bits(7.5f));
    EXPECT_EQ(calls()[2].a[1], 3'750'000u);
    EXPECT_EQ(fl(mem().u32(0x80610800 + 4)), -25.0f + 20.0f * 0.5f);
    clear_calls();
    mem().u32(0x80610800 + 4, 0);
    advance_us(3'750'000);
    EXPECT_EQ(run_form(19), 20);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::actor_timer_passed, sv::actor_timer_stop}));
    EXPECT_EQ(mem().u32(0x80610800 + 4), 0u);
}

// Frame ramp: frame N - 1 writes span * (N - 1) / N (a byte, truncated), never
// the end value.
TEST_F(StepForms, FrameRampNeverWritesItsEndValue) {
    run_form(18);
    for (int f = 0; f < 9; ++f) next_frame();
    EXPECT_EQ(run_form(20), 20);
    EXPECT_EQ(mem().u8(kRampByte), static_cast<uint8_t>(229));  // 0.9 * 255 = 229.5
    next_frame();
    mem().u8(kRampByte, 0);
    clear_calls();
    EXPECT_EQ(run_form(20), 21);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::actor_frame_timer_passed, sv::actor_frame_timer_stop}));
    EXPECT_EQ(mem().u8(kRampByte), 0u);
}

// Screen fade step: while a fade runs it stays without reading the clock; then
// the clock; then the skip halfword is cleared, the fade begins on the director
// object, and the sound plays. Skip release and fade wait test the byte alone.
TEST_F(StepForms, ScreenFadeStepsWaitForTheRunningFadeBeforeTheClock) {
    mem().u32(sv::kDirectorObjectWord, 0x80234560);
    mem().u8(sv::kFadeRunningByte, 1);
    mem().u16(sv::kSkipHalfword, 7);
    set_clock_us(400'000);
    for (int form : {22, 23, 24}) EXPECT_EQ(run_form(form), form);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(mem().u16(sv::kSkipHalfword), 7u);
    mem().u8(sv::kFadeRunningByte, 0);
    set_clock_us(299'999);
    EXPECT_EQ(run_form(22), 22);
    EXPECT_EQ(mem().u16(sv::kSkipHalfword), 7u);
    clear_calls();
    set_clock_us(300'000);
    EXPECT_EQ(run_form(22), 23);
    ASSERT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::support_fade_begin, sv::support_sound_play}));
    EXPECT_EQ(mem().u16(sv::kSkipHalfword), 0u);
    const auto& f = calls()[1];
    EXPECT_EQ(f.a[0], 0x80234560u);
    EXPECT_EQ(f.a[1], 255u);
    EXPECT_EQ(f.stack[0], 30u);
    EXPECT_EQ(f.stack[1], 0u);
    EXPECT_EQ(f.stack[2], 1u);
    mem().u16(sv::kSkipHalfword, 7);
    EXPECT_EQ(run_form(23), 24);
    EXPECT_EQ(mem().u16(sv::kSkipHalfword), 0u);
    EXPECT_EQ(run_form(24), 25);
}

// Message start and step: the delay in f12, the text in a1 (a0 left as the
// step got it); the step goes on at the third call at the earliest.
TEST_F(StepForms, MessageStepsOpenTheMessageAndGoOnOnlyOnceItClosed) {
    EXPECT_EQ(run_form(25), 26);
    EXPECT_EQ(calls()[0].f12, 0.0f);
    EXPECT_EQ(calls()[0].a[1], 0x801EC020u);
    EXPECT_EQ(calls()[0].a[0], 0x1234u);
    EXPECT_EQ(run_form(26), 26);
    EXPECT_TRUE(message_shown());
    EXPECT_EQ(run_form(26), 26);
    close_message();
    EXPECT_EQ(run_form(26), 26);
    EXPECT_EQ(run_form(26), 27);
}

// Jump step, module word and member tests, and an end step whose subroutine
// runs on every call with the step's own a0 and a1.
TEST_F(StepForms, JumpsModuleWordsMembersAndEndSubroutines) {
    set_slot_step(4, 0, 2);
    EXPECT_EQ(run_form(28), 12);
    set_slot_step(4, 0, 3);
    EXPECT_EQ(run_form(28), 40);

    mem().u32(kFlags, 0);
    EXPECT_EQ(run_form(32), 32);
    mem().u32(kFlags, 1);
    mem().u32(sv::kCastManagerObjectWord, 0x80700000).u32(0x80700008, 0x80700100).u32(0x80700108, 0x80700200);
    mem().u32(0x80700224, 0);
    EXPECT_EQ(run_form(32), 32);
    mem().u32(0x80700224, 0x80123450);
    EXPECT_EQ(run_form(32), 33);

    std::vector<std::pair<uint32_t, uint32_t>> seen;
    fake(kSubroutine).does([&](uint8_t*, vuderu_context* c) { seen.push_back({uint32_t(c->r4), uint32_t(c->r5)}); });
    EXPECT_EQ(run_form(36), 36);
    EXPECT_EQ(run_form(36), 36);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::pair(0x1234u, 0x89ABCDEFu));
}

}  // namespace

namespace {

// Placements, moves and set parts: fields reached through the words the game
// keeps (the cast chain, a gathered-part table, the camera part), read again on
// every call.
constexpr uint32_t kMore = 0x80680000;
constexpr uint32_t more(int i) { return kMore + 0x100u * static_cast<uint32_t>(i); }
constexpr auto kMoreForms = script(
    step(more(0), 0, member_exists(0), set(member_field(0, 4), 5120.0f), set(member_field(0, 8), word(kData)),
         set(member_field(0, 0x12, Width::u16), Val::bits(0x1000)), anim_request(0, 0x0348006B, 0, 0x100, 5.0f)),
    end_step(more(1), 1, turn(member_field(0, 0x12, Width::u16), -8192)),
    step(more(2), 2, before(frame_ramp(3, 1, 10, ramp_to(member_field(0, 4), 0.0f, 100.0f, member_field(0, 0xC), 5.0f, -10.0f))),
         frames_passed(3, 1, 10), frame_timer_stop(3, 1)),
    step(more(3), 3, point_sound_at(member_field(0, 4), 88, 1.0f, 2.0f)),
    step(more(4), 4, service(0x80005670, {cast_object(1), 0x801DAC5Cu})),
    step(more(5), 5, record_copy_wait(4, 3), set_word(kFlags + 8, 9)),
    step(more(6), 6, query(0x8038C9D8, true)),
    step(more(7), 7, add(camera_field(0x30), word(kData)), set(part_own(kPartTable, 1, 0x22, Width::u8), Val::bits(1))),
    staged_step(more(8), 8, kFlags + 12,
                stage(no_transition_pending(sv::cast_k41), anim_request(0, 0x0348006D, 0, 0, 3.0f)),
                stage(anim_done(sv::cast_k41), transition_request(0, 0x0348006B, 0, 0, 3.0f)),
                stage(no_transition_pending(sv::cast_k41), anim_request(0, 0x0348006B, 0, 0x100, 5.0f))),
    step(more(9), 9, frames_passed(3, 1, 10), frame_timer_stop(3, 1),
         hold(frame_ramp(3, 1, 10, ramp_call(sv::scene_light_colour_set, 2, 0.0f, 255.0f, 255.0f, -255.0f, 10.5f, 0.0f)))));

class MoreStepForms : public StepForms {
protected:
    MoreStepForms() {
        map(script_routines<&kMoreForms>);
        // The cast manager, two controllers below it, the first one's root part and record.
        mem().u32(sv::kCastManagerObjectWord, 0x80700000).u32(0x80700008, 0x80700100).u32(0x80700108, 0x80700200);
        mem().u32(0x80700124, 0x80700300).u32(0x8070032C, 0x80700400);
    }
    int32_t run_more(int i) { return run_step(more(i)); }
};

TEST_F(MoreStepForms, PlacingWritesTheFirstMembersRootRecordThenRequests) {
    EXPECT_EQ(run_more(0), 1);
    EXPECT_EQ(fl(mem().u32(0x80700404)), 5120.0f);
    EXPECT_EQ(fl(mem().u32(0x80700408)), 10.0f);
    EXPECT_EQ(mem().u16(0x80700412), 0x1000u);
    EXPECT_EQ(called(), std::vector<uint32_t>{sv::cast_request_anim});
    mem().u32(0x80700124, 0);  // no part yet: stays, writes nothing
    mem().u32(0x80700404, 0);
    EXPECT_EQ(run_more(0), 0);
    EXPECT_EQ(mem().u32(0x80700404), 0u);
}

TEST_F(MoreStepForms, ATurnAddsToTheAngleOnEveryCallWithSixteenBitWrap) {
    mem().u16(0x80700412, 0x1000);
    EXPECT_EQ(run_more(1), 1);
    EXPECT_EQ(mem().u16(0x80700412), 0xF000u);
    EXPECT_EQ(run_more(1), 1);
    EXPECT_EQ(mem().u16(0x80700412), 0xD000u);
}

// A write-first move: one reading of the frame timer for every component, the
// passing call written too.
TEST_F(MoreStepForms, AMoveReadsItsTimerOnceForAllComponentsAndWritesBeforeItsTest) {
    run_form(18);
    for (int f = 0; f < 5; ++f) next_frame();
    clear_calls();
    EXPECT_EQ(run_more(2), 2);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::actor_frame_timer_elapsed, sv::actor_frame_timer_passed}));
    EXPECT_EQ(fl(mem().u32(0x80700404)), 50.0f);
    EXPECT_EQ(fl(mem().u32(0x8070040C)), 0.0f);
    for (int f = 0; f < 5; ++f) next_frame();
    EXPECT_EQ(run_more(2), 3);
    EXPECT_EQ(fl(mem().u32(0x80700404)), 100.0f);
    EXPECT_EQ(fl(mem().u32(0x8070040C)), -5.0f);
}

TEST_F(MoreStepForms, PointSoundsAtAMemberObjectPathsRecordCopiesFadeQueriesAndSetParts) {
    mem().f32(0x80700404, 1.0f).f32(0x80700408, 2.0f).f32(0x8070040C, 3.0f);
    EXPECT_EQ(run_more(3), 4);
    ASSERT_EQ(called(), std::vector<uint32_t>{sv::scene_sound_at_point});
    EXPECT_EQ(calls()[0].f12, 1.0f);
    EXPECT_EQ(calls()[0].f14, 2.0f);
    EXPECT_EQ(calls()[0].a[2], bits(3.0f));
    EXPECT_EQ(calls()[0].a[3], 88u);

    clear_calls();
    vuderu::overlays::add_runtime_function(0x80005670, vuderu::overlays::find_function(sv::support_sound_play));
    EXPECT_EQ(run_more(4), 5);
    EXPECT_EQ(calls()[0].a[0], 0x80700100u);  // the first controller: the second one's parent
    EXPECT_EQ(calls()[0].a[1], 0x801DAC5Cu);

    set_slot_step(4, 0, 2);
    EXPECT_EQ(run_more(5), 5);
    EXPECT_EQ(mem().u32(kFlags + 8), 0u);
    set_slot_step(4, 0, 3);
    EXPECT_EQ(run_more(5), 6);
    EXPECT_EQ(mem().u32(kFlags + 8), 9u);

    answer(0x8038C9D8, 1);
    vuderu::overlays::add_runtime_function(0x8038C9D8, vuderu::overlays::find_function(sv::support_sound_play));
    answer(sv::support_sound_play, 1);
    EXPECT_EQ(run_more(6), 6);
    answer(sv::support_sound_play, 0);
    EXPECT_EQ(run_more(6), 7);

    mem().f32(0x80310100 + 0x30, 1.5f);
    mem().u32(kPartTable, 0x80610600).u32(0x80610600 + 4, 0x80610700);
    EXPECT_EQ(run_more(7), 8);
    EXPECT_EQ(fl(mem().u32(0x80310100 + 0x30)), 11.5f);
    EXPECT_EQ(mem().u8(0x80610700 + 0x22), 1u);
}

// A ramp into a service: light 2's colour from one timer reading, truncated.
TEST_F(MoreStepForms, ALightColourRampCallsTheSetterWithTheTruncatedComponents) {
    run_form(18);
    for (int f = 0; f < 3; ++f) next_frame();
    clear_calls();
    EXPECT_EQ(run_more(9), 9);
    ASSERT_EQ(called(), (std::vector<uint32_t>{sv::actor_frame_timer_passed, sv::actor_frame_timer_elapsed,
                                               sv::scene_light_colour_set}));
    EXPECT_EQ(calls()[2].a[0], 2u);
    EXPECT_EQ(calls()[2].a[1], 76u);   // 0.3 * 255 = 76.5
    EXPECT_EQ(calls()[2].a[2], 178u);  // 255 - 76.5
    EXPECT_EQ(calls()[2].a[3], 10u);
}

// A staged step: each stage waits for its test, acts, moves the stage word on
// and stays; the last one goes on; an unknown stage stays and calls nothing.
TEST_F(MoreStepForms, AStagedStepRunsItsStagesOnItsWordAndGoesOnFromTheLast) {
    mem().u32(kFlags + 12, 0);
    answer(sv::cast_k41.transition_pending, 1);
    EXPECT_EQ(run_more(8), 8);
    EXPECT_EQ(called(), std::vector<uint32_t>{sv::cast_k41.transition_pending});
    answer(sv::cast_k41.transition_pending, 0);
    EXPECT_EQ(run_more(8), 8);
    EXPECT_EQ(mem().u32(kFlags + 12), 1u);
    answer(sv::cast_k41.anim_done, 1);
    EXPECT_EQ(run_more(8), 8);
    EXPECT_EQ(mem().u32(kFlags + 12), 2u);
    clear_calls();
    EXPECT_EQ(run_more(8), 9);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::cast_k41.transition_pending, sv::cast_request_anim}));
    EXPECT_EQ(calls()[1].a[3], 0x100u);
    EXPECT_EQ(mem().u32(kFlags + 12), 2u);  // the word keeps its last stage
    for (uint32_t unknown : {3u, 0xFFFFFFFFu}) {
        clear_calls();
        mem().u32(kFlags + 12, unknown);
        EXPECT_EQ(run_more(8), 8);
        EXPECT_TRUE(calls().empty());
    }
}

}  // namespace

namespace {

// A step no form fits is a routine written by hand, in the same table; a module
// routine that only stores its flags is a FAMILY row of `flag_routine`.
// It names the step running now in its reports, as the kit's checked words do.
uint32_t g_step_seen = 0;
void by_hand(uint8_t*, vuderu_context* ctx) {
    g_step_seen = current_step_vram;
    game::present_or_skip(0, "scene step", current_step_vram, "the hand step's word");
    ctx->r2 = 41;
}
constexpr uint32_t kHand = 0x806A0000;
constexpr auto kWithRoutine = script(pass_step(kHand, 0), routine_step(kHand + 0x10, 1, &by_hand),
                                     end_step(kHand + 0x40, 2));

TEST_F(StepForms, ARoutineWrittenByHandStandsInTheTableAtItsAddress) {
    const auto& rows = script_routines<&kWithRoutine>;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].vram, kHand + 0x10);
    EXPECT_EQ(kWithRoutine.info()[1].next, -1);
    map(rows);
    g_step_seen = 0;
    EXPECT_EQ(run_step(kHand + 0x10), 41);  // the row runs the routine, v0 its own
    EXPECT_EQ(g_step_seen, kHand + 0x10);

    constexpr vuderu_func* flags = &game::family_row<game::Site{44, 0x801E4490}, &flag_routine, kFlags, 0, 1>;
    ctx().r2 = 77;
    flags(rdram(), &ctx());
    EXPECT_EQ(mem().u32(kFlags), 0u);
    EXPECT_EQ(mem().u32(kFlags + 4), 1u);
    EXPECT_EQ(ctx().r2, 77u);  // v0 as it was
}

TEST_F(StepForms, AReportFromAHandWrittenStepNamesThatStepNotTheOneBefore) {
    map(script_routines<&kWithRoutine>);
    EXPECT_EQ(run_step(kHand), 1);  // the pass step before it runs first
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_step(kHand + 0x10), 41);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("(0x806A0010): the hand step's word is 0x00000000"), std::string::npos) << said;
    EXPECT_EQ(said.find("0x806A0000"), std::string::npos) << "not the pass step's address: " << said;
    EXPECT_EQ(current_step_vram, kHand + 0x10);
}

}  // namespace

namespace {

// Tables that would read outside RDRAM, copy past the wait list or pass a
// denormal as an immediate do not compile.
template <uint32_t A>
constexpr bool word_compiles() {
    return requires { typename std::integral_constant<uint32_t, word(A).raw>; };
}
template <uint32_t N>
constexpr bool wait_list_compiles() {
    return requires { typename std::integral_constant<uint32_t, wait_list_set(N, 0x80610100).count>; };
}
template <uint32_t Bits>
constexpr bool immediate_compiles() {
    return requires { typename std::integral_constant<uint32_t, Val::bits(Bits).raw>; };
}
static_assert(word_compiles<0x801EDB2C>());
static_assert(word_compiles<0x807FFFFC>());
static_assert(!word_compiles<0x807FFFFE>());
static_assert(!word_compiles<0x80800000>());
static_assert(!word_compiles<0x00000010>());
static_assert(wait_list_compiles<32>());
static_assert(!wait_list_compiles<33>());
static_assert(immediate_compiles<0x80000000>());  // -0.0
static_assert(!immediate_compiles<0x80000001>());

// A ramp whose part chain leads out of RDRAM (a part table word of 0) is
// reported by the checked access and ends the process.
using StepFormsDeathTest = StepForms;
TEST_F(StepFormsDeathTest, ARampThroughAMissingPartEndsTheProcessNamingTheAddress) {
    vuderu::store_u64(rdram(), kDivisor, std::bit_cast<uint64_t>(1000000.0));
    mem().u32(kPartTable, 0);
    run_form(18);
    EXPECT_DEATH(run_form(19), "access at 0x00000004 lies outside RDRAM");
}

}  // namespace
