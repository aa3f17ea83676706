// Scene 109's camera, cast and fade steps through file 35's rows on the kit's
// fakes: the cast set-up (slot 3 on kind 45's files without a load of its own)
// and the chain of five with the kind-45 and kind-87 options set before their
// members; the waits on the camera's step, the staged steps and member 4's
// once flag; the camera's near distance before its first test, the overlay
// made and shown at the end of step 18, shown every frame of step 23; the
// framebuffer effect tried until it starts.
#include <algorithm>
#include <vector>

#include "game/scene_109/camera.h"
#include "game/scene_109/cast.h"
#include "game/scene_109/fade.h"
#include "tests/game/scene_109/scene_109_steps.h"

namespace scene_109_steps_test {

TEST_F(Scene109Steps, TheCastSetUpLoadsFourKindsAndGivesSlot3ItsWordsWithoutALoad) {
    EXPECT_EQ(run_step(0x801E56F4), 1);
    const auto loads = calls_to(sv::load_kind_files);
    ASSERT_EQ(loads.size(), 4u);
    const uint32_t kinds[4][2] = {{41, 0x801E0A48}, {54, 0x801E0A60}, {45, 0x801E0A78}, {87, 0x801E0A90}};
    for (uint32_t n = 0; n < 4; ++n) {
        EXPECT_EQ(loads[n].a[0], kinds[n][0]);
        EXPECT_EQ(loads[n].a[1], kinds[n][1]);
    }
    EXPECT_EQ(calls_to(sv::cast_resource_add).size(), 4u);
    const auto anims = calls_to(sv::cast_set_anim_request_slot), blends = calls_to(sv::cast_set_transition_request_slot);
    ASSERT_EQ(anims.size(), 5u);
    ASSERT_EQ(blends.size(), 5u);
    const uint32_t words[5][2] = {{0x801DAC70, 0x801DAC74}, {0x801DB89C, 0x801DB8A0}, {0x801DAD28, 0x801DAD2C},
                                  {0x801DB7F8, 0x801DB7FC}, {0x801DAF18, 0x801DAF1C}};
    for (uint32_t n = 0; n < 5; ++n) {
        EXPECT_EQ(anims[n].a[0], n);
        EXPECT_EQ(anims[n].a[1], words[n][0]);
        EXPECT_EQ(blends[n].a[1], words[n][1]);
    }
    // Slot 3's words come between kind 45's load and kind 87's.
    const auto order = called();
    const auto third_load = std::find(order.begin(), order.end(), sv::load_kind_files) + 0;
    std::vector<uint32_t> between;
    int loads_seen = 0;
    for (auto it = third_load; it != order.end(); ++it) {
        if (*it == sv::load_kind_files) ++loads_seen;
        if (loads_seen == 3 && *it != sv::load_kind_files) between.push_back(*it);
    }
    EXPECT_EQ(between, (std::vector<uint32_t>{sv::cast_resource_add, sv::cast_set_anim_request_slot, sv::cast_set_transition_request_slot,
                                              sv::cast_set_anim_request_slot, sv::cast_set_transition_request_slot}));
}

TEST_F(Scene109Steps, TheChainOfFiveIsMadeWithTheOptionsBeforeTheirMembersAndTheUpdatesLast) {
    EXPECT_EQ(run_step(0x801E5818), 2);
    std::vector<uint32_t> order;
    for (const auto& c : calls()) order.push_back(c.vram);
    EXPECT_EQ(order, (std::vector<uint32_t>{sv::object_create_child, sv::object_create_child, sv::cast_k45_set_attachment,
                                            sv::cast_k45_set_attachment_variant, sv::object_create_child, sv::object_create_child,
                                            sv::cast_k87_set_part_override, sv::cast_k87_set_attachment,
                                            sv::cast_k87_set_attachment_variant, sv::object_create_child, sv::cast_enable_updates}));
    const auto made = calls_to(sv::object_create_child);
    const uint32_t templates[] = {0x801DAC5C, 0x801DB888, 0x801DAD14, 0x801DB7E4, 0x801DAF04};
    ASSERT_EQ(made.size(), 5u);
    for (uint32_t n = 0; n < 5; ++n) {
        EXPECT_EQ(made[n].a[0], kManager + 0x1000 * n) << "member " << n << "'s parent, found through the chain";
        EXPECT_EQ(made[n].a[1], templates[n]);
    }
    EXPECT_EQ(calls_to(sv::cast_k87_set_part_override)[0].a[0], 1u);
    EXPECT_EQ(calls_to(sv::cast_k45_set_attachment)[0].a[0], 0u);
}

TEST_F(Scene109Steps, Member0StopsItsLoopWhileWaitingForTheCameraThenJumpsToStep9) {
    answer(sv::cast_k41.anim_done, 1);
    set_slot_step(0, 0, 6);
    for (int n = 0; n < 3; ++n) EXPECT_EQ(run_step(0x801E5A7C), 6);
    const auto stops = calls_to(sv::cast_k41.set_anim_loop);
    ASSERT_EQ(stops.size(), 3u) << "on every frame the animation is done";
    for (const auto& c : stops) EXPECT_EQ(c.a[0], 0u);
    EXPECT_TRUE(requests().empty());
    answer(sv::cast_k41.anim_done, 0);
    set_slot_step(0, 0, 7);
    clear_calls();
    EXPECT_EQ(run_step(0x801E5A7C), 9);
    EXPECT_EQ(requests(), (std::vector<Request>{{0, 0x03480055, 0, 0, 4.0f, false}}));
    EXPECT_EQ(calls_to(sv::cast_k41.set_anim_loop).at(0).a[0], 1u);
}

TEST_F(Scene109Steps, Member2sLastStepRequestsThreeAnimationsInTurnAndNeverLeaves) {
    mem().u32(s109::kMember2Stage, 0);
    set_clock_us(49'133'330);
    EXPECT_EQ(run_step(0x801E7004), 9);
    EXPECT_TRUE(requests().empty());
    set_clock_us(49'133'331);
    EXPECT_EQ(run_step(0x801E7004), 9);
    EXPECT_EQ(mem().u32(s109::kMember2Stage), 1u);
    EXPECT_EQ(run_step(0x801E7004), 9) << "stage 1 waits while the animation runs";
    EXPECT_EQ(mem().u32(s109::kMember2Stage), 1u);
    answer(sv::cast_k45.anim_done, 1);
    EXPECT_EQ(run_step(0x801E7004), 9);
    EXPECT_EQ(run_step(0x801E7004), 9);
    for (int n = 0; n < 3; ++n) EXPECT_EQ(run_step(0x801E7004), 9);
    EXPECT_EQ(mem().u32(s109::kMember2Stage), 3u);
    EXPECT_EQ(requests(), (std::vector<Request>{{2, 0x02A80061, 0, 0, 3.0f, false},
                                                {2, 0x02A80062, 0, 0, 3.0f, false},
                                                {2, 0x02A80063, 0, 256, 3.0f, false}}));
    EXPECT_EQ(calls_to(sv::cast_k45_set_part_override).size(), 1u);
    mem().u32(s109::kMember2Stage, 7);
    clear_calls();
    EXPECT_EQ(run_step(0x801E7004), 9) << "an unknown stage waits";
    EXPECT_TRUE(calls().empty());
}

// The timed and guarded request rows of members 1 and 3, each firing once its
// wait is met: the request (or transition) of its row and the step after it.
TEST_F(Scene109Steps, EachRequestRowAsksForItsAnimation) {
    set_clock_us(50'000'000);
    for (const auto& k : {sv::cast_k54, sv::cast_k45b}) {
        answer(k.anim_done, 1);
        answer(k.transition_pending, 0);
    }
    struct Row {
        uint32_t vram;
        int32_t next;
        Request request;
    };
    const Row rows[] = {
        {0x801E68D4, 24, {1, 0x03480086, 0, 0, 15.0f, true}}, {0x801E6940, 25, {1, 0x03480086, 0, 0, 1.0f, false}},
        {0x801E6998, 26, {1, 0x03480088, 0, 0, 5.0f, true}},  {0x801E69F0, 27, {1, 0x03480088, 0, 256, 10.0f, false}},
        {0x801E7314, 4, {3, 0x01B80016, 0, 256, 3.0f, false}}, {0x801E7380, 5, {3, 0x02A8005F, 0, 0, 5.0f, true}},
        {0x801E73F0, 6, {3, 0x02A8005F, 0, 0, 1.5f, false}},
    };
    for (const Row& r : rows) {
        clear_calls();
        EXPECT_EQ(run_step(r.vram), r.next) << std::hex << r.vram;
        EXPECT_EQ(requests(), std::vector<Request>{r.request}) << std::hex << r.vram;
    }
}

TEST_F(Scene109Steps, Member4RequestsItsSecondAnimationOnceAt49Point133331Seconds) {
    set_clock_us(48'133'331);
    EXPECT_EQ(run_step(0x801E7664), 4);
    EXPECT_EQ(member(4, 0x04), 2.0f);
    EXPECT_EQ(heading(4), 6144u);
    EXPECT_EQ(mem().u32(s109::kMember4Once), 0u);
    clear_calls();
    set_clock_us(49'133'330);
    EXPECT_EQ(run_step(0x801E7780), 4);
    set_clock_us(49'133'331);
    for (int n = 0; n < 5; ++n) EXPECT_EQ(run_step(0x801E7780), 4);
    EXPECT_EQ(requests(), (std::vector<Request>{{4, 0x03480090, 0, 256, 3.0f, false}}));
    EXPECT_EQ(mem().u32(s109::kMember4Once), 1u);
}

TEST_F(Scene109Steps, APlacingStepWaitsForItsMembersPartThenPlacesAndRequests) {
    const uint32_t object3 = kManager + 0x1000 * 4;
    const uint32_t part3 = mem().u32(object3 + 0x24);
    mem().u32(object3 + 0x24, 0);
    setf(0x801E8D50, -12.5f);
    EXPECT_EQ(run_step(0x801E7218), 1);
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(member(3, 0x0C), 0.0f);
    mem().u32(object3 + 0x24, part3);
    mem().u16(member_record(kManager, 3) + 0x12, 99);
    EXPECT_EQ(run_step(0x801E7218), 2);
    EXPECT_EQ(member(3, 0x0C), -12.5f);
    EXPECT_EQ(heading(3), 0u);
    EXPECT_EQ(requests(), (std::vector<Request>{{3, 0x00000016, 0, 1, 1.0f, false}}));
}

TEST_F(Scene109Steps, TheCameraSetsItsNearDistanceFirstAndMakesAndShowsTheOverlayAtStep18sEnd) {
    EXPECT_EQ(run_step(0x801E1BE0), 1);
    std::vector<uint32_t> order;
    for (const auto& c : calls()) order.push_back(c.vram);
    EXPECT_EQ(order, (std::vector<uint32_t>{sv::camera_set_near, sv::scene_clock_passed, sv::camera_set_fovy, sv::camera_set_eye,
                                            sv::camera_set_look_at, sv::support_sound_play}));
    EXPECT_EQ(calls_to(sv::camera_set_near)[0].f12, 5.0f);
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{111}));
    // Step 18: the path for 3 s, then the overlay.
    clear_calls();
    set_clock_us(0);
    run(sv::camera_path_timer_start);
    set_clock_us(1'000'000);
    EXPECT_EQ(run_step(0x801E2AF4), 18);
    EXPECT_TRUE(calls_to(sv::screen_overlay_start).empty());
    set_clock_us(3'000'000);
    clear_calls();
    EXPECT_EQ(run_step(0x801E2AF4), 19);
    order.clear();
    for (const auto& c : calls())
        if (c.vram != sv::camera_path_step_no_fovy) order.push_back(c.vram);
    EXPECT_EQ(order, (std::vector<uint32_t>{sv::camera_path_fovy_timer_start, sv::screen_overlay_start, sv::screen_overlay_show}));
    EXPECT_EQ(calls_to(sv::screen_overlay_show)[0].a[0], 1u);
    // Step 23 shows the overlay on every frame it runs, before its path ([0x801E8BA0] s).
    setf(0x801E8BA0, 2.0f);
    run(sv::camera_path_fovy_timer_start);
    clear_calls();
    for (int n = 0; n < 3; ++n) EXPECT_EQ(run_step(0x801E2F84), 23);
    EXPECT_EQ(calls_to(sv::screen_overlay_show).size(), 3u);
    EXPECT_EQ(calls().front().vram, sv::screen_overlay_show);
}

TEST_F(Scene109Steps, AnEffectStartStepTriesEveryFrameUntilTheEffectStarts) {
    answer(sv::framebuffer_effect_start, 0);
    for (int n = 0; n < 4; ++n) EXPECT_EQ(run_step(0x801E791C), 3);
    EXPECT_EQ(calls_to(sv::framebuffer_effect_start).size(), 4u);
    answer(sv::framebuffer_effect_start, 1);
    EXPECT_EQ(run_step(0x801E791C), 4);
    answer(sv::fullscreen_effect_done, 0);
    EXPECT_EQ(run_step(0x801E794C), 4);
    answer(sv::fullscreen_effect_done, 1);
    EXPECT_EQ(run_step(0x801E794C), 5);
    // The closing fade: not before 65.366668 s, nor over a running fade.
    set_clock_us(65'366'667);
    EXPECT_EQ(run_step(0x801E7A18), 8);
    set_clock_us(65'366'668);
    mem().u8(sv::kFadeRunningByte, 1);
    EXPECT_EQ(run_step(0x801E7A18), 8);
    EXPECT_TRUE(calls_to(sv::support_fade_begin).empty());
    mem().u8(sv::kFadeRunningByte, 0);
    EXPECT_EQ(run_step(0x801E7A18), 9);
    const auto fades = calls_to(sv::support_fade_begin);
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_EQ(fades[0].stack[0], 60u);
    EXPECT_EQ(fades[0].stack[2], 1u);
}

}  // namespace scene_109_steps_test
