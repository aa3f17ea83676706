// The five-member cast's cut, the cast: the set-up's order of loads, bindings,
// options and controllers; the five cast scripts at their Parts' edge cases,
// through file 26's rows against the step kit's fakes.
#include "game/scene_100/cast5_cast.h"
#include "tests/game/scene_100/cast5_actor_steps.h"

namespace scene_100_cast5_cast_test {

using namespace scene_100_test;
using namespace game::scene_100;  // NOLINT

class Cast5Cast : public Cast5Steps {
protected:
    Cast5Cast() { plant_cast(5); }
    float at(uint32_t n, uint32_t field) { return f32(cast_record(n) + field); }
    uint16_t heading(uint32_t n) { return mem().u16(cast_record(n) + 0x12); }
    std::vector<uint32_t> request(uint32_t vram, std::size_t k = 0) { return args(calls_to(vram).at(k), 5); }
    static std::vector<uint32_t> req(uint32_t n, uint32_t id, uint32_t frame, uint32_t flags, float scale) {
        return {n, id, frame, flags, std::bit_cast<uint32_t>(scale)};
    }
};

// Step 0 loads and binds in order; step 1 sets each option before the
// controller that reads it is created, each under the one before.
TEST_F(Cast5Cast, TheSetUpBindsFiveIndicesAndChainsFiveControllers) {
    const auto t = table<&cast5_setup_script>();
    EXPECT_EQ(run_step(t[0]), 1);
    const uint32_t load = sv::load_kind_files, add = sv::cast_resource_add, anim = sv::cast_set_anim_request_slot,
                   trans = sv::cast_set_transition_request_slot;
    EXPECT_EQ(called(), (std::vector<uint32_t>{load, add, anim, load, add, anim, trans, load, add, anim, load, add, anim, anim}));
    EXPECT_EQ(args(calls_to(anim)[4], 2), (std::vector<uint32_t>{4, 0x801DAFD8}));
    EXPECT_EQ(args(calls_to(trans)[0], 2), (std::vector<uint32_t>{1, 0x801DB088}));
    EXPECT_EQ(args(calls_to(load)[2], 2), (std::vector<uint32_t>{284, 0x801E0A78}));
    clear_calls();
    mem().u32(0x801FB4C0, 7);
    EXPECT_EQ(run_step(t[1]), 2);
    const uint32_t child = sv::object_create_child;
    EXPECT_EQ(called(), (std::vector<uint32_t>{child, sv::cast_k321_set_attachment, sv::cast_k321_set_attachment_variant, child,
                                               sv::cast_k284_set_attachment, sv::cast_k284_set_attachment_variant, child,
                                               sv::cast_k87_set_alt_parts, sv::cast_k87_set_attachment,
                                               sv::cast_k87_set_attachment_variant, child, sv::cast_k87b_set_alt_parts, child,
                                               sv::cast_enable_updates}));
    const auto made = calls_to(child);
    const uint32_t templates[5] = {0x801DB150, 0x801DB070, 0x801DAEB8, 0x801DAF04, 0x801DAFC4};
    for (uint32_t n = 0; n < 5; ++n)
        EXPECT_EQ(args(made[n], 2), (std::vector<uint32_t>{n == 0 ? kCastManager : controller(n - 1), templates[n]}));
    EXPECT_EQ(ids(sv::cast_k321_set_attachment_variant), std::vector<uint32_t>{1});
    EXPECT_EQ(ids(sv::cast_k284_set_attachment_variant), std::vector<uint32_t>{0});
    EXPECT_EQ(ids(sv::cast_k87b_set_alt_parts), std::vector<uint32_t>{0});
    EXPECT_EQ(mem().u32(0x801FB4C0), 0u);
}

// Kind 43's step 2: nothing before the model exists; then park, request,
// place on three frames even with T past 27.9 s. Step 4 waits on the height;
// step 16 restarts the effect every frame of its window, step 17 waits for it.
TEST_F(Cast5Cast, Kind43ParksRequestsPlacesAndWaitsForTheEffect) {
    const auto t = table<&cast5_setup_script>();
    mem().u32(0x801FB4C0, 0);
    mem().u32(controller(0) + 0x24, 0);
    set_clock_us(30'000'000);
    EXPECT_EQ(run_step(t[2]), 2);
    EXPECT_TRUE(calls().empty()) << "no clock asked before the model";
    EXPECT_EQ(mem().u32(0x801FB4C0), 0u);
    plant_cast(5);
    mem().f32(0x801FC860, 10.0f).f32(0x801FC864, -20.0f);
    EXPECT_EQ(run_step(t[2]), 2);
    EXPECT_EQ(at(0, 4), 5120.0f);
    EXPECT_TRUE(calls().empty()) << "the park asks no clock";
    EXPECT_EQ(run_step(t[2]), 2);
    EXPECT_EQ(request(sv::cast_request_anim), req(0, 0x0168001C, 0, 0x100, 1.0f));
    EXPECT_EQ(run_step(t[2]), 3);
    EXPECT_EQ(at(0, 4), 10.0f);
    EXPECT_EQ(at(0, 8), 25.0f);
    EXPECT_EQ(heading(0), 0x1800u);
    // Step 4 on the height alone.
    for (const auto& [y, next] : {std::pair{15.5f, 4}, {0.001f, 4}, {0.0f, 5}, {-1.0f, 5}}) {
        mem().f32(cast_record(0) + 8, y);
        set_clock_us(0);
        EXPECT_EQ(run_step(t[4]), next) << y;
    }
    // Step 16 and 17.
    clear_calls();
    for (const auto& [us, next, starts] : {std::tuple{90'416'665ull, 16, 0u}, {90'416'666ull, 16, 1u}, {92'416'665ull, 16, 2u},
                                           {92'416'666ull, 17, 2u}}) {
        set_clock_us(us);
        EXPECT_EQ(run_step(t[16]), next) << us;
        EXPECT_EQ(calls_to(sv::cast_k43_effect_start).size(), starts) << us;
    }
    EXPECT_EQ(heading(0), 6765u);
    answer(sv::cast_k43_effect_running, 1);
    EXPECT_EQ(run_step(t[17]), 17);
    answer(sv::cast_k43_effect_running, 0);
    EXPECT_EQ(run_step(t[17]), 18);
    clear_calls();
    set_clock_us(123'716'665);
    EXPECT_EQ(run_step(t[18]), 18);
    EXPECT_EQ(called(), std::vector<uint32_t>{sv::scene_clock_passed});
    for (int k = 19; k <= 25; ++k) EXPECT_EQ(run_step(t[static_cast<std::size_t>(k)]), k);
}

// Kind 321: held on frame 0 every frame until 19.5 s; the turn angle from a
// negative heading; the turn truncated toward zero, the float carrying the
// fraction; the slide along x until the placement at 59.9 s.
TEST_F(Cast5Cast, Kind321HoldsTurnsAndSlides) {
    const auto t = table<&cast5_k321_script>();
    for (const auto& [step, next] : {std::pair{0, 0}, {1, 0}, {2, 1}}) {
        set_slot_step(4, 0, step);
        EXPECT_EQ(run_step(t[0]), next);
    }
    mem().u32(controller(1) + 0x24, 0);
    EXPECT_EQ(run_step(t[1]), 1);
    EXPECT_TRUE(calls_to(sv::cast_request_anim).empty());
    plant_cast(5);
    for (int f = 0; f < 2; ++f) EXPECT_EQ(run_step(t[1]), 1);
    EXPECT_EQ(calls_to(sv::cast_request_anim).size(), 2u) << "renewed every frame";
    EXPECT_EQ(request(sv::cast_request_anim, 1), req(1, 0x02A80001, 0, 0x1001, 6.0f));
    EXPECT_EQ(at(1, 4), 71.0f);
    set_clock_us(19'500'000);
    clear_calls();
    EXPECT_EQ(run_step(t[1]), 2);
    EXPECT_TRUE(calls_to(sv::cast_request_anim).empty());
    // Step 11: -0x800 (a quarter turn back) is -90 degrees.
    mem().u16(cast_record(1) + 0x12, 0xF800);
    set_clock_us(55'300'000);
    clear_calls();
    EXPECT_EQ(run_step(t[11]), 12);
    EXPECT_EQ(request(sv::cast_request_anim_transition), req(1, 0x01B8000E, 0, 0, 24.0f));
    EXPECT_EQ(f32(0x801FD478), -90.0f);
    // Step 12: +0.03 degrees a frame from -90: -89.97 is -2047.317 units, truncated to -2047.
    mem().f32(0x801FC898, 0.03f);
    EXPECT_EQ(run_step(t[12]), 12);
    EXPECT_EQ(f32(0x801FD478), 0.03f + -90.0f);
    EXPECT_EQ(static_cast<int16_t>(heading(1)), -2047);
    mem().f32(0x801FD478, 0.0f);
    mem().f32(0x801FC898, 0.04f);
    EXPECT_EQ(run_step(t[12]), 12);
    EXPECT_EQ(heading(1), 0u) << "0.04 degrees is 0.91 units";
    EXPECT_EQ(run_step(t[12]), 12);
    EXPECT_EQ(heading(1), 1u) << "the float keeps the fraction";
    set_clock_us(56'300'000);
    clear_calls();
    EXPECT_EQ(run_step(t[12]), 13);
    EXPECT_EQ(ids(sv::cast_k321.set_anim_loop), std::vector<uint32_t>{0});
    EXPECT_EQ(heading(1), 1u) << "no turn on the frame that moves on";
    // Step 13: the slide, then the placement whatever x reached.
    mem().f32(0x801FC89C, 0.75f).f32(cast_record(1) + 4, 10.0f);
    set_clock_us(59'899'999);
    EXPECT_EQ(run_step(t[13]), 13);
    EXPECT_EQ(at(1, 4), 9.25f);
    set_clock_us(59'900'000);
    EXPECT_EQ(run_step(t[13]), 14);
    EXPECT_EQ(at(1, 4), 50.0f);
    EXPECT_EQ(run_step(t[26]), 26);
}

// Kind 284: parked until 21 s; the attachment shown at 72 s, the chain by the
// done-test with sound 470; x alone run out at 118.42 s.
TEST_F(Cast5Cast, Kind284ShowsItsAttachmentAndChainsByTheDoneTest) {
    const auto t = table<&cast5_k284_script>();
    set_clock_us(20'000'000);
    mem().f32(cast_record(2) + 4, 1.0f);
    EXPECT_EQ(run_step(t[1]), 1);
    EXPECT_EQ(at(2, 4), 5120.0f);
    set_clock_us(72'000'000);
    mem().u32(0x801FB5A4, 5).u16(cast_record(2) + 0x12, 0).f32(cast_record(2) + 4, 3.0f);
    EXPECT_EQ(run_step(t[3]), 4);
    EXPECT_EQ(heading(2), 0x800u);
    EXPECT_EQ(at(2, 4), 3.0f) << "the position unchanged";
    EXPECT_EQ(ids(sv::cast_k284_set_attachment_variant), std::vector<uint32_t>{1});
    EXPECT_EQ(mem().u32(0x801FB5A4), 0u);
    clear_calls();
    EXPECT_EQ(run_step(t[4]), 4) << "before 83.87 s";
    set_clock_us(83'866'666);
    EXPECT_EQ(run_step(t[4]), 4);
    EXPECT_EQ(ids(sv::support_sound_play), std::vector<uint32_t>{470});
    EXPECT_EQ(request(sv::cast_request_anim), req(2, 0x01B8000A, 0, 0, 1.0f));
    answer(sv::cast_k284.anim_done, 0);
    EXPECT_EQ(run_step(t[4]), 4);
    answer(sv::cast_k284.anim_done, 1);
    EXPECT_EQ(run_step(t[4]), 5);
    EXPECT_EQ(request(sv::cast_request_anim, 1), req(2, 0x01B8001E, 0, 0, 4.0f));
    EXPECT_EQ(ids(sv::support_sound_play).size(), 1u);
    // Step 19: x only.
    mem().f32(cast_record(2) + 8, -15.5f).f32(cast_record(2) + 0xC, 4.0f).u16(cast_record(2) + 0x12, 0x800);
    set_clock_us(118'416'666);
    EXPECT_EQ(run_step(t[19]), 20);
    EXPECT_EQ(at(2, 4), 5120.0f);
    EXPECT_EQ(at(2, 8), -15.5f);
    EXPECT_EQ(at(2, 0xC), 4.0f);
    EXPECT_EQ(heading(2), 0x800u);
}

// Kind 87: waits for actor 0's slot 0 at step 14 whatever T is; the chain
// entered late places and requests at once; actor 4's signal every call
// before 102.92 s, not on the call that moves on.
TEST_F(Cast5Cast, Kind87WaitsForTheCameraChainsAndSignalsActor4) {
    const auto t = table<&cast5_k87_script>();
    set_clock_us(200'000'000);
    set_slot_step(0, 0, 13);
    EXPECT_EQ(run_step(t[4]), 4);
    set_clock_us(0);
    set_slot_step(0, 0, 14);
    EXPECT_EQ(run_step(t[4]), 5);
    EXPECT_EQ(run_step(t[5]), 6);
    set_clock_us(90'000'000);
    clear_calls();
    EXPECT_EQ(run_step(t[6]), 6);
    EXPECT_EQ(request(sv::cast_request_anim), req(3, 0x01B8001F, 9, 0, 1.0f));
    EXPECT_TRUE(calls_to(sv::cast_k87.anim_done).empty()) << "tested from the next call";
    answer(sv::cast_k87.anim_done, 1);
    EXPECT_EQ(run_step(t[6]), 7);
    clear_calls();
    set_clock_us(102'916'665);
    for (int f = 0; f < 3; ++f) EXPECT_EQ(run_step(t[13]), 13);
    EXPECT_EQ(ids(sv::actor_signal_set), (std::vector<uint32_t>{4, 4, 4}));
    set_clock_us(102'916'666);
    EXPECT_EQ(run_step(t[13]), 14);
    EXPECT_EQ(calls_to(sv::actor_signal_set).size(), 3u);
    // The waiting position keeps the module's z and a quarter turn.
    mem().f32(0x801FC8E4, 33.0f);
    set_clock_us(1'000'000);
    EXPECT_EQ(run_step(t[1]), 1);
    EXPECT_EQ(at(3, 4), 5120.0f);
    EXPECT_EQ(at(3, 0xC), 33.0f);
    EXPECT_EQ(heading(3), 0x800u);
    for (int k = 22; k <= 25; ++k) EXPECT_EQ(run_step(t[static_cast<std::size_t>(k)]), k);
}

// The second kind 87: nothing before its model; placed and requested at once
// when it comes into being after 21 s; the scale of step 3 from the data.
TEST_F(Cast5Cast, TheSecondKind87PlacesLateAndRequestsAtThreeScales) {
    const auto t = table<&cast5_k87b_script>();
    mem().u32(controller(4) + 0x24, 0);
    set_clock_us(25'000'000);
    EXPECT_EQ(run_step(t[1]), 1);
    EXPECT_TRUE(calls_to(sv::cast_request_anim).empty());
    plant_cast(5);
    EXPECT_EQ(run_step(t[1]), 2);
    EXPECT_EQ(at(4, 4), -204.0f);
    EXPECT_EQ(at(4, 0xC), 3.0f);
    EXPECT_EQ(request(sv::cast_request_anim), req(4, 0x01B80013, 0, 0x1001, 1.0f));
    mem().f32(0x801FC904, 7.5f);
    set_clock_us(90'000'000);
    EXPECT_EQ(run_step(t[3]), 4);
    EXPECT_EQ(request(sv::cast_request_anim, 1), req(4, 0x01B8000B, 0, 0x1000, 7.5f));
    EXPECT_EQ(heading(4), 3117u);
    EXPECT_EQ(run_step(t[11]), 11);
}

// A cast chain cut short: the placements are reported once and skipped.
TEST_F(Cast5Cast, AMissingControllerIsReportedAndItsPlacementSkipped) {
    plant_cast(2);
    mem().f32(cast_record(4) + 4, 1.0f);
    testing::internal::CaptureStderr();
    set_clock_us(118'416'666);
    EXPECT_EQ(run_step(table<&cast5_k87b_script>()[10]), 11);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(at(4, 4), 1.0f);
    EXPECT_NE(said.find("0x801EF628"), std::string::npos) << said;
}

// The four cast scripts' first steps wait on actor 4's slot 0 at step 2: the
// record copied is actor 4's, and another actor's progress releases nothing.
TEST_F(Cast5Cast, TheCastScriptsWaitForActor4sSetUp) {
    const std::vector<uint32_t> firsts = {table<&cast5_k321_script>()[0], table<&cast5_k284_script>()[0], table<&cast5_k87_script>()[0],
                                          table<&cast5_k87b_script>()[0]};
    for (const uint32_t vram : firsts) {
        SCOPED_TRACE(testing::Message() << std::hex << vram);
        set_slot_step(4, 0, 1);
        set_slot_step(3, 0, 5);
        clear_calls();
        EXPECT_EQ(run_step(vram), 0);
        const auto copy = calls_to(sv::actor_record_copy);
        ASSERT_EQ(copy.size(), 1u);
        EXPECT_EQ(copy[0].a[0], 4u);
        set_slot_step(4, 0, 2);
        EXPECT_EQ(run_step(vram), 1);
    }
}

}  // namespace scene_100_cast5_cast_test
