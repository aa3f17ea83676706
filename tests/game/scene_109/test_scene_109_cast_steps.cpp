// Scene 109's camera, cast and fade steps through file 35's rows on the kit's
// fakes: the cast set-up (slot 3 on kind 45's files without a load of its own)
// and the chain of five with the kind-45 and kind-87 options set before their
// members; the waits on the camera's step, the staged steps and member 4's
// once flag; the camera's near distance before its first test, the overlay
// made and shown at the end of step 18, shown every frame of step 23; the
// framebuffer effect tried until it starts.
#include <algorithm>
#include <tuple>
#include <vector>

#include "game/scene_109/camera.h"
#include "game/scene_109/cast.h"
#include "game/scene_109/fades.h"
#include "tests/game/scene_109/scene_109_steps.h"

namespace scene_109_steps_test {

// The camera's timed cuts 6 and 9: nothing a microsecond early; on their
// time the view in the order given, the path timer started, member 0 placed
// (step 6) and the cast request of the row.
TEST_F(Scene109Steps, TheTimedCutsSetTheirViewsInOrderAndAskTheirAnimations) {
    // Gives each planted word a value that tells its address: 0x801E8964 is 100 bytes in, so it
    // holds 325.0, and the next word 326.0. A step that reads the wrong word therefore fails by a
    // whole number, which points at the word it took.
    const auto d = [](uint32_t a) { return static_cast<float>(a - 0x801E8900) * 0.25f + 300.0f; };
    for (uint32_t a = 0x801E8964; a <= 0x801E89DC; a += 4) setf(a, d(a));
    // Rebuilds a three-float argument list as MIPS passes it: the first two floats in f12 and f14,
    // the third as raw bits in the integer register a2, hence the bit_cast.
    const auto point = [](const scenetest::ServiceCall& c) { return std::vector<float>{c.f12, c.f14, std::bit_cast<float>(c.a[2])}; };
    // Member 0 starts at values the step must overwrite: x is 1.0 against an expected 330.0, and
    // the halfword at 0x12 is 77 against an expected heading of 0. Without them, leftover zeros
    // could pass for a placement.
    set_member(0, 0x04, 1.0f);
    mem().u16(member_state(0) + 0x12, 77);
    set_clock_us(15'299'999);
    // run_step gives the step index after the run, so the row's own index, 6, means it is still
    // waiting, and 7 means it has moved on.
    EXPECT_EQ(run_step(0x801E2098), 6);
    // The clock query stands alone here, which shows that the step returns before it touches the
    // camera or the cast.
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed}));
    set_clock_us(15'300'000);
    // The call log grows across runs. It is emptied here so that the indices below count from this
    // run's clock query, which is calls()[0].
    clear_calls();
    EXPECT_EQ(run_step(0x801E2098), 7);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::camera_set_eye, sv::camera_set_look_at, sv::camera_set_fovy,
                                               sv::camera_path_timer_start, sv::cast_request_anim}));
    EXPECT_EQ(point(calls()[1]), (std::vector<float>{d(0x801E8964), d(0x801E8968), 81.5f}));
    EXPECT_EQ(point(calls()[2]), (std::vector<float>{d(0x801E896C), d(0x801E8970), 0.0f}));
    EXPECT_EQ(calls()[3].f12, d(0x801E8974));
    EXPECT_EQ((std::vector<float>{member(0, 0x04), member(0, 0x08), member(0, 0x0C)}), (std::vector<float>{d(0x801E8978), d(0x801E897C), d(0x801E8980)}));
    EXPECT_EQ(heading(0), 0u);
    EXPECT_EQ(requests(), (std::vector<Request>{{0, 0x03480055, 0, 1, 1.0f, false}}));
    set_clock_us(18'199'997);
    // The threshold is 18'199'998, not a round 18.2 s, so these two times must stay exactly one
    // microsecond apart around it.
    clear_calls();
    EXPECT_EQ(run_step(0x801E2384), 9);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed}));
    set_clock_us(18'199'998);
    clear_calls();
    EXPECT_EQ(run_step(0x801E2384), 10);
    // This cut sets the field of view before the eye and the look-at point, where step 6 sets it
    // after them. The fovy is therefore calls()[1] here and calls()[3] above.
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::camera_set_fovy, sv::camera_set_eye, sv::camera_set_look_at,
                                               sv::camera_path_timer_start, sv::cast_request_anim}));
    EXPECT_EQ(calls()[1].f12, d(0x801E89CC));
    EXPECT_EQ(point(calls()[2]), (std::vector<float>{d(0x801E89D0), d(0x801E89D4), 76.7f}));
    EXPECT_EQ(point(calls()[3]), (std::vector<float>{d(0x801E89D8), d(0x801E89DC), -0.1f}));
    EXPECT_EQ(requests(), (std::vector<Request>{{1, 0x03480087, 0, 1, 1.0f, false}}));
}

// Each camera path's time and points (and fields of view) as the path
// service is asked them, each data float planted with a value of its own.
TEST_F(Scene109Steps, EachCameraPathAsksTheServiceItsOwnPoints) {
    // The same address coding with another base. The words planted here run from 557.0 to 773.0,
    // and the literal constants in the tables below all lie outside that range, so a planted word
    // and a built-in constant cannot be mistaken for each other.
    const auto d = [](uint32_t a) { return static_cast<float>(a - 0x801E8800) * 0.25f + 500.0f; };
    for (uint32_t a = 0x801E88E4; a <= 0x801E8C44; a += 4) setf(a, d(a));
    struct Path {
        uint32_t vram;
        int32_t index;
        float t1;
        float w[12];
    };
    // A plain number is a constant the step must supply itself, and d(address) a word it must read
    // from the data. An address may appear twice in a row: step 4 passes the word at 0x801E8908 in
    // both its third and fourth triples, which are equal, so changing that word moves both.
    const Path paths[] = {
        {0x801E1CC8, 2, 4.5f, {537.1f, 41.0f, d(0x801E88E4), d(0x801E88E8), d(0x801E88EC), d(0x801E88F0), d(0x801E88F4), -43.5f, d(0x801E88F8), d(0x801E88FC), d(0x801E8900), d(0x801E8904)}},
        {0x801E1DEC, 4, 2.5f, {-17.8f, 37.0f, d(0x801E890C), d(0x801E8910), 37.0f, d(0x801E8914), 2.0f, d(0x801E8908), 0.5f, 2.0f, d(0x801E8908), 0.5f}},
        {0x801E1F74, 5, d(0x801E893C), {-6.3f, d(0x801E8938), d(0x801E8940), -9.0f, d(0x801E8938), d(0x801E8944), d(0x801E8948), d(0x801E894C), 0.0f, d(0x801E8950), 12.0f, d(0x801E8954)}},
        {0x801E21B0, 7, d(0x801E8984), {-0.29882812f, 12.875f, 81.5f, d(0x801E8988), d(0x801E898C), 81.5f, d(0x801E8990), d(0x801E8994), 0.0f, 2.0f, d(0x801E8998), d(0x801E899C)}},
        {0x801E22D4, 8, d(0x801E89B8), {-1.7f, d(0x801E89B0), 70.0f, d(0x801E89BC), d(0x801E89B0), d(0x801E89C0), d(0x801E89C4), 12.5f, d(0x801E89B4), d(0x801E89C8), 12.5f, d(0x801E89B4)}},
        {0x801E254C, 11, d(0x801E8A0C), {-15.5f, 77.8f, 34.5f, d(0x801E8A10), 66.5f, 29.0f, d(0x801E8A14), d(0x801E8A18), -3.0f, d(0x801E8A1C), 14.5f, d(0x801E8A20)}},
        {0x801E2648, 12, d(0x801E8A2C), {56.5f, -16.7f, d(0x801E8A30), 59.5f, d(0x801E8A34), d(0x801E8A38), 0.5f, d(0x801E8A3C), d(0x801E8A28), 0.5f, d(0x801E8A40), d(0x801E8A28)}},
        {0x801E27B0, 14, 1.0f, {-23.25f, -2.796875f, d(0x801E8A54), -32.0f, d(0x801E8A58), d(0x801E8A5C), 3.5f, d(0x801E8A60), 3.5f, 3.5f, d(0x801E8A64), 5.0f}},
        {0x801E287C, 15, 1.5f, {57.5f, 2.6f, 16.5f, d(0x801E8A6C), d(0x801E8A70), d(0x801E8A74), d(0x801E8A78), 10.5f, d(0x801E8A7C), d(0x801E8A80), d(0x801E8A84), d(0x801E8A88)}},
        {0x801E2AF4, 18, 3.0f, {14.0625f, 50.5f, d(0x801E8AC8), d(0x801E8ACC), d(0x801E8AD0), d(0x801E8AD4), d(0x801E8AD8), d(0x801E8ADC), d(0x801E8AE0), d(0x801E8AE4), d(0x801E8AE8), d(0x801E8AEC)}},
    };
    for (const Path& p : paths) {
        SCOPED_TRACE(p.index);
        // The index is both the failure label and the step number the helper is given to check
        // against. A renumbered step has to be changed in this one place.
        expect_camera_path(p.vram, p.index, p.t1, p.w);
    }
    // These rows carry fourteen floats, two more than the plain paths' twelve, and go through the
    // path service that also drives the field of view. They need their own helper and cannot be
    // merged into the table above.
    const std::tuple<uint32_t, int32_t, float, std::vector<float>> fovy_paths[] = {
        {0x801E2BD8, 19, 3.0f, {5.0f, 11.0f, d(0x801E8AF0), 7.0f, d(0x801E8AF4), d(0x801E8AF8), d(0x801E8AFC), d(0x801E8B00), d(0x801E8B04), d(0x801E8B08), d(0x801E8B0C), d(0x801E8B10), 21.0f, d(0x801E8B14)}},
        {0x801E2CBC, 20, d(0x801E8B18), {7.0f, 9.9f, d(0x801E8B1C), d(0x801E8B20), d(0x801E8B24), d(0x801E8B28), d(0x801E8B2C), d(0x801E8B30), d(0x801E8B34), d(0x801E8B38), d(0x801E8B3C), d(0x801E8B40), d(0x801E8B44), d(0x801E8B48)}},
        {0x801E2DA4, 21, d(0x801E8B50), {4.875f, 6.1875f, d(0x801E8B54), 2.0f, 5.5f, d(0x801E8B58), d(0x801E8B5C), d(0x801E8B60), d(0x801E8B4C), d(0x801E8B64), d(0x801E8B68), d(0x801E8B4C), d(0x801E8B6C), d(0x801E8B70)}},
        {0x801E2F84, 23, d(0x801E8BA0), {2.0f, 5.5f, d(0x801E8B98), d(0x801E8BA4), 5.5f, d(0x801E8B98), d(0x801E8BA8), d(0x801E8B9C), d(0x801E8BAC), -1.0f, d(0x801E8B9C), 980.0f, 7.0f, d(0x801E8BB0)}},
        {0x801E3060, 24, d(0x801E8BB8), {2.2f, 5.5f, d(0x801E8BB4), 3.0f, 6.0f, d(0x801E8BB4), -1.0f, d(0x801E8BBC), 980.0f, d(0x801E8BC0), d(0x801E8BC4), d(0x801E8BC8), d(0x801E8BCC), d(0x801E8BD0)}},
        {0x801E3148, 25, 2.0f, {32.25f, 19.5f, d(0x801E8BD4), 29.0f, d(0x801E8BD8), d(0x801E8BDC), d(0x801E8BE0), 12.5f, d(0x801E8BE4), d(0x801E8BE8), d(0x801E8BEC), d(0x801E8BF0), 6.0f, d(0x801E8BF4)}},
        {0x801E3234, 26, d(0x801E8C00), {0.0f, 9.9f, d(0x801E8BF8), d(0x801E8C04), d(0x801E8C08), d(0x801E8BF8), d(0x801E8C0C), 13.5f, d(0x801E8BFC), d(0x801E8C10), 14.0f, d(0x801E8BFC), 41.0f, 20.0f}},
        {0x801E3314, 27, d(0x801E8C24), {d(0x801E8C14), d(0x801E8C18), d(0x801E8C1C), d(0x801E8C14), d(0x801E8C18), d(0x801E8C1C), d(0x801E8C20), 14.0f, d(0x801E8C28), d(0x801E8C20), 14.0f, d(0x801E8C2C), 20.0f, 35.0f}},
        {0x801E33E8, 28, d(0x801E8C38), {-0.099609375f, 10.375f, d(0x801E8C30), 0.0f, d(0x801E8C3C), d(0x801E8C30), d(0x801E8C40), 14.0f, d(0x801E8C34), d(0x801E8C44), 13.5f, d(0x801E8C34), 35.0f, 41.0f}},
    };
    for (const auto& [vram, i, t1, want] : fovy_paths) {
        SCOPED_TRACE(i);
        expect_fovy_path(vram, i, t1, want);
    }
}

// Member 0's timed transitions and their follow-ups: a microsecond early
// nothing, then the one request of the row.
TEST_F(Scene109Steps, Member0sTimedRowsAskTheirAnimationsAtTheirTimes) {
    // With no transition pending and the animation reported as done for the whole loop, the clock
    // is the one wait left that can hold a row back. Rows without a time must then go on at their
    // first run.
    answer(sv::cast_k41.transition_pending, 0);
    answer(sv::cast_k41.anim_done, 1);
    struct Row {
        uint32_t vram;
        int32_t index;
        uint64_t at_us;  // 0: no clock wait
        Request request;
    };
    // Transitions and plain requests often come in pairs on one animation. Row 17 blends to
    // 0x03480059 at 28'599'998 us with 5.0 and the transition flag true, then row 18 asks for the
    // same animation with 3.0 and the flag false.
    const Row rows[] = {
        {0x801E5DFC, 17, 28'599'998, {0, 0x03480059, 0, 0, 5.0f, true}}, {0x801E5E70, 18, 0, {0, 0x03480059, 0, 0, 3.0f, false}},
        {0x801E5EC8, 19, 30'599'998, {0, 0x0348005A, 0, 0, 25.0f, true}}, {0x801E5F2C, 20, 0, {0, 0x0348005A, 0, 256, 12.0f, false}},
        {0x801E5F84, 21, 32'599'998, {0, 0x03480058, 0, 0, 5.0f, true}}, {0x801E6040, 23, 0, {0, 0x03480053, 0, 0, 5.0f, true}},
        {0x801E6100, 26, 41'533'332, {0, 0x0348005B, 0, 0, 5.0f, true}}, {0x801E6164, 27, 0, {0, 0x0348005B, 0, 0, 3.0f, false}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.index);
        // Rows without a time skip the early run. For them at_us - 1 would wrap round to the
        // largest uint64_t and set the clock far ahead instead of just before.
        if (r.at_us != 0) {
            set_clock_us(r.at_us - 1);
            clear_calls();
            EXPECT_EQ(run_step(r.vram), r.index) << "a microsecond early";
            EXPECT_TRUE(requests().empty());
        }
        // For a row without a time this sets the clock to 0, so the row must go on even at the
        // very start of the scene.
        set_clock_us(r.at_us);
        clear_calls();
        EXPECT_EQ(run_step(r.vram), r.index + 1);
        // Comparing the whole list also rejects a second request in the same run. That depends on
        // the log having been cleared just before the step.
        EXPECT_EQ(requests(), std::vector<Request>{r.request});
    }
}

// Member 2's step 5: placed at 44,033,332 us, its transition at 46,533,332 us
// (each a microsecond early doing nothing), any other state holding.
TEST_F(Scene109Steps, Member2sStepFivePlacesAndThenTransitionsAtItsTimes) {
    setf(0x801E8D48, -12.5f);
    // The word at 0x801E8718 is the stage inside step 5: 0 waits to place the member, 1 waits to
    // start the transition. The step index stays 5 through both, so this word alone tells them
    // apart.
    mem().u32(0x801E8718, 0);
    set_member(2, 0x04, 9.0f);
    set_clock_us(44'033'331);
    EXPECT_EQ(run_step(0x801E6D5C), 5);
    EXPECT_EQ(member(2, 0x04), 9.0f);
    set_clock_us(44'033'332);
    // Placing the member does not end the step. It returns 5 once more and leaves stage 1 behind
    // for the second wait.
    EXPECT_EQ(run_step(0x801E6D5C), 5);
    EXPECT_EQ((std::vector<float>{member(2, 0x04), member(2, 0x08), member(2, 0x0C)}), (std::vector<float>{0.0f, 0.0f, -12.5f}));
    EXPECT_EQ(heading(2), 6144u);
    EXPECT_EQ(mem().u32(0x801E8718), 1u);
    set_clock_us(46'533'331);
    clear_calls();
    EXPECT_EQ(run_step(0x801E6D5C), 5);
    EXPECT_TRUE(requests().empty());
    set_clock_us(46'533'332);
    EXPECT_EQ(run_step(0x801E6D5C), 6);
    EXPECT_EQ(requests(), (std::vector<Request>{{2, 0x03480042, 0, 0, 5.0f, true}}));
    // A stage that is neither 0 nor 1 must hold the step at 5 without a request, even though the
    // clock is already past both times. The row is run by address, so it can be tried again after
    // it has returned 6.
    mem().u32(0x801E8718, 2);
    clear_calls();
    EXPECT_EQ(run_step(0x801E6D5C), 5);
    EXPECT_TRUE(requests().empty());
}

// Five members share four file loads, because slots 2 and 3 both use kind 45. The test checks the
// loads, then each slot's pair of request words, then where slot 3's pair falls in the call order.
TEST_F(Scene109Steps, TheCastSetUpLoadsFourKindsAndGivesSlot3ItsWordsWithoutALoad) {
    EXPECT_EQ(run_step(0x801E56F4), 1);
    const auto loads = calls_to(sv::load_kind_files);
    // The size checks are fatal asserts because the loops after them index the lists. A short list
    // must stop the test before it is read past its end.
    ASSERT_EQ(loads.size(), 4u);
    // Each kind number goes with the address passed alongside it. The addresses are 0x18 bytes
    // apart, in load order.
    const uint32_t kinds[4][2] = {{41, 0x801E0A48}, {54, 0x801E0A60}, {45, 0x801E0A78}, {87, 0x801E0A90}};
    for (uint32_t n = 0; n < 4; ++n) {
        EXPECT_EQ(loads[n].a[0], kinds[n][0]);
        EXPECT_EQ(loads[n].a[1], kinds[n][1]);
    }
    EXPECT_EQ(calls_to(sv::cast_resource_add).size(), 4u);
    const auto anims = calls_to(sv::cast_set_anim_request_slot), blends = calls_to(sv::cast_set_transition_request_slot);
    ASSERT_EQ(anims.size(), 5u);
    ASSERT_EQ(blends.size(), 5u);
    // One row per slot: the animation request word, then the transition request word 4 bytes on.
    // The first word lies 0x14 past the template the same member is created from; slot 0's is
    // 0x801DAC5C + 0x14 = 0x801DAC70.
    const uint32_t words[5][2] = {{0x801DAC70, 0x801DAC74}, {0x801DB89C, 0x801DB8A0}, {0x801DAD28, 0x801DAD2C},
                                  {0x801DB7F8, 0x801DB7FC}, {0x801DAF18, 0x801DAF1C}};
    for (uint32_t n = 0; n < 5; ++n) {
        EXPECT_EQ(anims[n].a[0], n);
        EXPECT_EQ(anims[n].a[1], words[n][0]);
        EXPECT_EQ(blends[n].a[1], words[n][1]);
    }
    // Slot 3's words come between kind 45's load and kind 87's.
    const auto order = called();
    // The iterator stands at the first load, and the loop counts loads from there until the third
    // is reached.
    const auto third_load = std::find(order.begin(), order.end(), sv::load_kind_files) + 0;
    std::vector<uint32_t> between;
    int loads_seen = 0;
    for (auto it = third_load; it != order.end(); ++it) {
        if (*it == sv::load_kind_files) ++loads_seen;
        // Calls are collected only while the count is exactly 3, that is after kind 45's load and
        // before kind 87's, which raises it to 4.
        if (loads_seen == 3 && *it != sv::load_kind_files) between.push_back(*it);
    }
    // One resource is added, then two pairs of request words follow, slot 2's and slot 3's. A
    // second resource_add here would mean that slot 3 had been given a load of its own.
    EXPECT_EQ(between, (std::vector<uint32_t>{sv::cast_resource_add, sv::cast_set_anim_request_slot, sv::cast_set_transition_request_slot,
                                              sv::cast_set_anim_request_slot, sv::cast_set_transition_request_slot}));
}

TEST_F(Scene109Steps, TheChainOfFiveIsMadeWithTheOptionsBeforeTheirMembersAndTheUpdatesLast) {
    EXPECT_EQ(run_step(0x801E5818), 2);
    std::vector<uint32_t> order;
    for (const auto& c : calls()) order.push_back(c.vram);
    // The position of each option call is the point of this list. The kind-45 options come just
    // before the third create, member 2, and the kind-87 options just before the fifth, member 4.
    // Updates are enabled once the whole chain exists.
    EXPECT_EQ(order, (std::vector<uint32_t>{sv::object_create_child, sv::object_create_child, sv::cast_k45_set_attachment,
                                            sv::cast_k45_set_attachment_variant, sv::object_create_child, sv::object_create_child,
                                            sv::cast_k87_set_part_override, sv::cast_k87_set_attachment,
                                            sv::cast_k87_set_attachment_variant, sv::object_create_child, sv::cast_enable_updates}));
    const auto made = calls_to(sv::object_create_child);
    const uint32_t templates[] = {0x801DAC5C, 0x801DB888, 0x801DAD14, 0x801DB7E4, 0x801DAF04};
    ASSERT_EQ(made.size(), 5u);
    for (uint32_t n = 0; n < 5; ++n) {
        // The fakes place objects 0x1000 apart, so member n's own object is at kManager + 0x1000 *
        // (n + 1), and its parent is the one before it. Member 0 hangs from the manager itself,
        // and member 3 from member 2 at kManager + 0x3000.
        EXPECT_EQ(made[n].a[0], kManager + 0x1000 * n) << "member " << n << "'s parent, found through the chain";
        EXPECT_EQ(made[n].a[1], templates[n]);
    }
    EXPECT_EQ(calls_to(sv::cast_k87_set_part_override)[0].a[0], 1u);
    EXPECT_EQ(calls_to(sv::cast_k45_set_attachment)[0].a[0], 0u);
}

TEST_F(Scene109Steps, Member0StopsItsLoopWhileWaitingForTheCameraThenJumpsToStep9) {
    answer(sv::cast_k41.anim_done, 1);
    // The waiting step looks at the step number held in another script's slot: at 6 it stays, at 7
    // it is released.
    set_slot_step(0, 0, 6);
    for (int n = 0; n < 3; ++n) EXPECT_EQ(run_step(0x801E5A7C), 6);
    const auto stops = calls_to(sv::cast_k41.set_anim_loop);
    // Three runs give three stops, so the step keeps no flag that the loop has already been
    // stopped. It repeats the call on each frame that finds the animation done.
    ASSERT_EQ(stops.size(), 3u) << "on every frame the animation is done";
    for (const auto& c : stops) EXPECT_EQ(c.a[0], 0u);
    EXPECT_TRUE(requests().empty());
    // The animation is reported as still running at the moment of release, which shows that the
    // jump depends on the slot's step and not on the animation's end.
    answer(sv::cast_k41.anim_done, 0);
    set_slot_step(0, 0, 7);
    clear_calls();
    // The return value goes from 6 straight to 9, passing over steps 7 and 8. The loop stopped
    // during the wait is switched on again with argument 1.
    EXPECT_EQ(run_step(0x801E5A7C), 9);
    EXPECT_EQ(requests(), (std::vector<Request>{{0, 0x03480055, 0, 0, 4.0f, false}}));
    EXPECT_EQ(calls_to(sv::cast_k41.set_anim_loop).at(0).a[0], 1u);
}

TEST_F(Scene109Steps, Member2sLastStepRequestsThreeAnimationsInTurnAndNeverLeaves) {
    // The stage word carries this step from request to request: 0 waits for the clock, 1 and 2
    // wait for the animation to end, and 3 has nothing left to ask. The step index stays 9
    // throughout.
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
    // With the animation now done, this run takes stage 1 to 2 and the next takes 2 to 3, one
    // request each. The three runs after them must add nothing.
    EXPECT_EQ(run_step(0x801E7004), 9);
    EXPECT_EQ(run_step(0x801E7004), 9);
    for (int n = 0; n < 3; ++n) EXPECT_EQ(run_step(0x801E7004), 9);
    EXPECT_EQ(mem().u32(s109::kMember2Stage), 3u);
    EXPECT_EQ(requests(), (std::vector<Request>{{2, 0x02A80061, 0, 0, 3.0f, false},
                                                {2, 0x02A80062, 0, 0, 3.0f, false},
                                                {2, 0x02A80063, 0, 256, 3.0f, false}}));
    // The override is counted over the whole sequence, so repeating it at each stage would fail
    // here.
    EXPECT_EQ(calls_to(sv::cast_k45_set_part_override).size(), 1u);
    mem().u32(s109::kMember2Stage, 7);
    clear_calls();
    EXPECT_EQ(run_step(0x801E7004), 9) << "an unknown stage waits";
    // The full call list is empty, not just the requests: an unknown stage does not even ask for
    // the clock.
    EXPECT_TRUE(calls().empty());
}

// The timed and guarded request rows of members 1 and 3, each firing once its
// wait is met: the request (or transition) of its row and the step after it.
TEST_F(Scene109Steps, EachRequestRowAsksForItsAnimation) {
    // Fifty seconds in, with the animations done and no transition pending, every wait in the
    // table below is already met. Each row therefore has to fire on its first run.
    set_clock_us(50'000'000);
    // Member 1 is answered through the k54 services and member 3 through k45b, the second set for
    // kind 45, so each set needs its own answers.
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
    // The placing step must leave the once flag at 0, since the next step makes its request only
    // while the flag is clear.
    EXPECT_EQ(mem().u32(s109::kMember4Once), 0u);
    clear_calls();
    set_clock_us(49'133'330);
    EXPECT_EQ(run_step(0x801E7780), 4);
    set_clock_us(49'133'331);
    // Five runs past the time leave one request in the log. The flag, and not a change of step,
    // prevents the repeats, because the step goes on returning 4.
    for (int n = 0; n < 5; ++n) EXPECT_EQ(run_step(0x801E7780), 4);
    EXPECT_EQ(requests(), (std::vector<Request>{{4, 0x03480090, 0, 256, 3.0f, false}}));
    EXPECT_EQ(mem().u32(s109::kMember4Once), 1u);
}

TEST_F(Scene109Steps, APlacingStepWaitsForItsMembersPartThenPlacesAndRequests) {
    // Member 3 is the fourth object in the chain, hence the factor 4. Its part pointer at 0x24 is
    // saved and set to zero to imitate a member whose part is not there yet.
    const uint32_t object3 = kManager + 0x1000 * 4;
    const uint32_t part3 = mem().u32(object3 + 0x24);
    mem().u32(object3 + 0x24, 0);
    setf(0x801E8D50, -12.5f);
    EXPECT_EQ(run_step(0x801E7218), 1);
    EXPECT_TRUE(requests().empty());
    // The z coordinate still holds 0.0 although -12.5 was planted, so the step tests the part
    // before it writes any position.
    EXPECT_EQ(member(3, 0x0C), 0.0f);
    mem().u32(object3 + 0x24, part3);
    // A nonzero value goes in first, so that the heading of 0 checked below has to be written by
    // the step.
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
    // The near distance comes before the clock query, so it is set even on a frame where the time
    // has not yet come.
    EXPECT_EQ(order, (std::vector<uint32_t>{sv::camera_set_near, sv::scene_clock_passed, sv::camera_set_fovy, sv::camera_set_eye,
                                            sv::camera_set_look_at, sv::support_sound_play}));
    EXPECT_EQ(calls_to(sv::camera_set_near)[0].f12, 5.0f);
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{111}));
    // Step 18: the path for 3 s, then the overlay.
    clear_calls();
    set_clock_us(0);
    // Starting the path timer with the clock at 0 makes elapsed time equal to clock time. One
    // second is then inside step 18's 3.0 s path, and three seconds is exactly its end.
    run(sv::camera_path_timer_start);
    set_clock_us(1'000'000);
    EXPECT_EQ(run_step(0x801E2AF4), 18);
    EXPECT_TRUE(calls_to(sv::screen_overlay_start).empty());
    set_clock_us(3'000'000);
    clear_calls();
    EXPECT_EQ(run_step(0x801E2AF4), 19);
    order.clear();
    // The path is still stepped on the final frame. That call is left out so that the list shows
    // only what happens at the end.
    for (const auto& c : calls())
        if (c.vram != sv::camera_path_step_no_fovy) order.push_back(c.vram);
    // The timer of the following path is started before the overlay is made, and the overlay must
    // be made before it can be shown.
    EXPECT_EQ(order, (std::vector<uint32_t>{sv::camera_path_fovy_timer_start, sv::screen_overlay_start, sv::screen_overlay_show}));
    EXPECT_EQ(calls_to(sv::screen_overlay_show)[0].a[0], 1u);
    // Step 23 shows the overlay on every frame it runs, before its path ([0x801E8BA0] s).
    setf(0x801E8BA0, 2.0f);
    // The clock stays at 3 s from here on, so no time passes on the 2.0 s path and the step has to
    // return 23 in all three runs.
    run(sv::camera_path_fovy_timer_start);
    clear_calls();
    for (int n = 0; n < 3; ++n) EXPECT_EQ(run_step(0x801E2F84), 23);
    EXPECT_EQ(calls_to(sv::screen_overlay_show).size(), 3u);
    // The overlay call is the first of the whole log, so it comes before any work on the path.
    EXPECT_EQ(calls().front().vram, sv::screen_overlay_show);
}

TEST_F(Scene109Steps, AnEffectStartStepTriesEveryFrameUntilTheEffectStarts) {
    // An answer of 0 means the effect did not start. The step stays at 3 and asks again on each
    // run, with four runs giving four calls, until the answer is 1.
    answer(sv::framebuffer_effect_start, 0);
    for (int n = 0; n < 4; ++n) EXPECT_EQ(run_step(0x801E791C), 3);
    EXPECT_EQ(calls_to(sv::framebuffer_effect_start).size(), 4u);
    answer(sv::framebuffer_effect_start, 1);
    EXPECT_EQ(run_step(0x801E791C), 4);
    // The next step is a plain wait: it holds at 4 until the effect is reported as done.
    answer(sv::fullscreen_effect_done, 0);
    EXPECT_EQ(run_step(0x801E794C), 4);
    answer(sv::fullscreen_effect_done, 1);
    EXPECT_EQ(run_step(0x801E794C), 5);
    // The closing fade: not before 65.366668 s, nor over a running fade.
    set_clock_us(65'366'667);
    EXPECT_EQ(run_step(0x801E7A18), 8);
    set_clock_us(65'366'668);
    // The time has now come, so only the running-fade byte holds the step. Once it is cleared, a
    // single run both begins the fade and goes on to 9.
    mem().u8(sv::kFadeRunningByte, 1);
    EXPECT_EQ(run_step(0x801E7A18), 8);
    EXPECT_TRUE(calls_to(sv::support_fade_begin).empty());
    mem().u8(sv::kFadeRunningByte, 0);
    EXPECT_EQ(run_step(0x801E7A18), 9);
    const auto fades = calls_to(sv::support_fade_begin);
    ASSERT_EQ(fades.size(), 1u);
    // These are stack arguments, which follow the four passed in registers, so stack[0] is the
    // fifth argument and stack[2] the seventh.
    EXPECT_EQ(fades[0].stack[0], 60u);
    EXPECT_EQ(fades[0].stack[2], 1u);
}

}  // namespace scene_109_steps_test
