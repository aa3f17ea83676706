// The three-member cast's cut, the cast (actor 4) through file 26's rows
// against the step kit's fakes: the set-up's files, request words and chain of
// three controllers; the kind-284 script's placements, transition then
// animation, the motion followed within its limits, the lowering and the
// counted sound; the two kind-87 scripts.
#include "game/scene_100/cast3_cast.h"
#include "tests/game/scene_100/cast3_steps.h"

namespace scene_100_cast3_test {

using namespace game::scene_100;  // NOLINT

class Cast3Cast : public Cast3Steps {
protected:
    static constexpr uint32_t kOffset = 0x80693000;
    Cast3Cast() {
        fake(sv::cast_k284_set_attachment);
        fake(sv::cast_k284_set_attachment_variant);
        fake(sv::cast_k87.transition_pending);
        offset_->returns({kOffset});
    }
    // The library's answers and switches the cast scripts call.
    gametest::Fake* k284_pending_ = &fake(sv::cast_k284.transition_pending);
    gametest::Fake* k284_done_ = &fake(sv::cast_k284.anim_done);
    gametest::Fake* k87_done_ = &fake(sv::cast_k87.anim_done);
    gametest::Fake* k87b_done_ = &fake(sv::cast_k87b.anim_done);
    gametest::Fake* k87b_running_ = &fake(sv::cast_k87b_effect_running);
    gametest::Fake* k87b_alt_ = &fake(sv::cast_k87b_set_alt_parts);
    gametest::Fake* k87b_hide_ = &fake(sv::cast_k87b_alt_parts_hide);
    gametest::Fake* k87b_effect_ = &fake(sv::cast_k87b_effect_start);
    gametest::Fake* offset_ = &fake(sv::cast_k284_motion_offset);
    std::vector<uint32_t> t = table<&cast3_cast_script>();
    std::vector<uint32_t> request(size_t i) { return args(calls_to(sv::cast_request_anim).at(i), 5); }
    static uint32_t f(float v) { return std::bit_cast<uint32_t>(v); }
    float root(uint32_t member, uint32_t field) { return f32(cast_record(member) + field); }
};

// Step 0: kinds 284 and 87 into the library's first two records, each counted,
// and the five request words; step 1: the three controllers, each under the
// one made before, with their options first.
TEST_F(Cast3Cast, TheSetUpBindsTheRequestWordsAndChainsThreeControllers) {
    EXPECT_EQ(run_step(t[0]), 1);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::load_kind_files, sv::cast_resource_add, sv::cast_set_anim_request_slot,
                                               sv::cast_set_transition_request_slot, sv::load_kind_files, sv::cast_resource_add,
                                               sv::cast_set_anim_request_slot, sv::cast_set_transition_request_slot,
                                               sv::cast_set_anim_request_slot}));
    EXPECT_EQ(args(calls()[0], 2), (std::vector<uint32_t>{284, 0x801E0A48}));
    EXPECT_EQ(args(calls()[4], 2), (std::vector<uint32_t>{87, 0x801E0A60}));
    EXPECT_EQ(args(calls()[8], 2), (std::vector<uint32_t>{2, 0x801DAFD8}));
    plant_cast(3);
    clear_calls();
    EXPECT_EQ(run_step(t[1]), 2);
    const auto made = calls_to(sv::object_create_child);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(args(made[0], 2), (std::vector<uint32_t>{kCastManager, 0x801DAEB8}));
    EXPECT_EQ(args(made[1], 2), (std::vector<uint32_t>{controller(0), 0x801DAF04}));
    EXPECT_EQ(args(made[2], 2), (std::vector<uint32_t>{controller(1), 0x801DAFC4}));
    EXPECT_EQ(k87b_alt_->calls().at(0).a[0], 1u);
    EXPECT_EQ(calls_to(sv::cast_k87_set_alt_parts).at(0).a[0], 1u);
    EXPECT_EQ(calls().back().vram, sv::cast_enable_updates);
}

// Step 2 waits for the kind-284 model, then places and requests on one call;
// step 4 waits for the camera's step 3; step 5 jumps to 7.
TEST_F(Cast3Cast, TheFirstPlacementsWaitForTheModelAndTheCamera) {
    mem().u32(sv::kCastManagerObjectWord, kCastManager).u32(kCastManager + 0x08, 0);
    EXPECT_EQ(run_step(t[2]), 2);
    plant_cast(1);
    mem().u32(controller(0) + 0x24, 0);
    EXPECT_EQ(run_step(t[2]), 2) << "no parts yet";
    plant_cast(1);
    mem().f32(0x801FD3A8, 6.0f);
    EXPECT_EQ(run_step(t[2]), 3);
    EXPECT_EQ(root(0, 0x04), -3.5f);
    EXPECT_EQ(root(0, 0x0C), 6.0f);
    EXPECT_EQ(mem().u16(cast_record(0) + 0x12), 2048u);
    EXPECT_EQ(request(0), (std::vector<uint32_t>{0, 0x01B80017, 0, 1, f(1.0f)}));
    for (const auto& [at, next] : {std::pair{2, 4}, {3, 5}, {9, 5}}) {
        set_slot_step(0, 0, at);
        EXPECT_EQ(run_step(t[4]), next) << at;
    }
    EXPECT_EQ(run_step(t[5]), 7);
    EXPECT_EQ(run_step(t[6]), 7);
}

// Step 12: the transition at 32.6 s, the animation on the first frame the
// transition is no longer pending (a frame later at the earliest), S back to
// 0; step 13: the placement and the chain of three requests, S left at 2.
TEST_F(Cast3Cast, TheTransitionThenTheAnimationAndTheChain) {
    plant_cast(1);
    set_clock_us(29'099'999);
    mem().u32(kCast284Stage, 7);
    EXPECT_EQ(run_step(t[11]), 12);
    EXPECT_EQ(mem().u32(kCast284Stage), 0u);
    set_clock_us(32'599'999);
    k284_pending_->returns({1});
    EXPECT_EQ(run_step(t[12]), 12);
    EXPECT_EQ(args(calls_to(sv::cast_request_anim_transition).at(0), 5),
              (std::vector<uint32_t>{0, 0x01B80019, 0, 0, f(6.0f)}));
    EXPECT_EQ(run_step(t[12]), 12);
    EXPECT_TRUE(calls_to(sv::cast_request_anim).empty());
    k284_pending_->returns({0});
    EXPECT_EQ(run_step(t[12]), 13);
    EXPECT_EQ(request(0), (std::vector<uint32_t>{0, 0x01B80019, 0, 0, f(2.5f)}));
    EXPECT_EQ(mem().u32(kCast284Stage), 0u);
    set_clock_us(36'099'999);
    k284_done_->returns({0});
    EXPECT_EQ(run_step(t[13]), 13);
    EXPECT_EQ(mem().u16(cast_record(0) + 0x12), 3185u);
    EXPECT_EQ(run_step(t[13]), 13);
    k284_done_->returns({1});
    EXPECT_EQ(run_step(t[13]), 13);
    EXPECT_EQ(run_step(t[13]), 14);
    const auto r = calls_to(sv::cast_request_anim);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(args(r[1], 5), (std::vector<uint32_t>{0, 0x0190002F, 0, 0, f(3.0f)}));
    EXPECT_EQ(args(r[2], 5), (std::vector<uint32_t>{0, 0x01900026, 0, 0, f(3.0f)}));
    EXPECT_EQ(args(r[3], 5), (std::vector<uint32_t>{0, 0x01900026, 0, 1, f(1.0f)}));
    EXPECT_EQ(mem().u32(kCast284Stage), 2u);
}

// Steps 18 and 20 follow the motion offset: |x| or |z| of exactly 3.0 not
// applied, y always; step 20 takes x below 10 and z only forward; their last
// frames place and request instead.
TEST_F(Cast3Cast, TheRootFollowsTheMotionWithinItsLimits) {
    plant_cast(1);
    const auto offset = [&](float x, float y, float z) { mem().f32(kOffset, x).f32(kOffset + 4, y).f32(kOffset + 8, z); };
    set_clock_us(68'000'000);
    offset(3.0f, 1.0f, -2.5f);
    EXPECT_EQ(run_step(t[18]), 18);
    EXPECT_EQ(root(0, 0x04), 0.0f);
    EXPECT_EQ(root(0, 0x08), 1.0f);
    EXPECT_EQ(root(0, 0x0C), -2.5f);
    offset(-2.75f, 1.0f, -3.0f);
    EXPECT_EQ(run_step(t[18]), 18);
    EXPECT_EQ(root(0, 0x04), -2.75f);
    EXPECT_EQ(root(0, 0x0C), -2.5f);
    set_clock_us(68'100'000);
    EXPECT_EQ(run_step(t[18]), 19);
    EXPECT_EQ(root(0, 0x0C), 8.0f);
    EXPECT_EQ(mem().u16(cast_record(0) + 0x12), 2116u);
    set_clock_us(70'000'000);
    for (const auto& [dz, moved] : {std::pair{-0.5f, false}, {0.0f, false}, {0.25f, true}}) {
        mem().f32(cast_record(0) + 0x0C, 1.0f);
        offset(9.5f, 0.0f, dz);
        EXPECT_EQ(run_step(t[20]), 20);
        EXPECT_EQ(root(0, 0x0C), moved ? 1.25f : 1.0f) << dz;
    }
    EXPECT_EQ(root(0, 0x04), 3 * 9.5f) << "from step 18's placement at 0.0";
    set_clock_us(70'533'333);
    EXPECT_EQ(run_step(t[20]), 21);
    EXPECT_EQ(root(0, 0x04), 0.0f);
    set_clock_us(74'533'333);
    mem().f32(cast_record(0) + 0x08, 2.0f);
    EXPECT_EQ(run_step(t[21]), 22);
    EXPECT_EQ(root(0, 0x04), 5120.0f);
    EXPECT_EQ(root(0, 0x08), 2.0f);
}

// Step 23 keeps the root's height; step 24 lowers it on the clock from that
// height to 0.0, then holds it at 0.0 while the transition is pending and
// requests the next animation once it is over; step 28 plays 129 on the
// seventeenth call after step 25, the count left at 16; step 29 holds.
TEST_F(Cast3Cast, TheActorIsLoweredToTheGroundAndTheSeventeenthCallPlays) {
    plant_cast(1);
    mem().f32(cast_record(0) + 0x08, 19.0f);
    set_clock_us(82'633'333);
    EXPECT_EQ(run_step(t[23]), 24);
    EXPECT_EQ(f32(kCast284Height), 19.0f);
    EXPECT_EQ(args(calls_to(sv::cast_request_anim_transition).at(0), 5), (std::vector<uint32_t>{0, 0x02A80014, 0, 0, f(150.0f)}));
    dbl(0x801FD3D8, 1'000'000.0);
    dbl(0x801FD3E0, 82.6);
    set_clock_us(85'100'000);  // s = 2.5, u = 0.5
    clear_calls();
    EXPECT_EQ(run_step(t[24]), 24);
    EXPECT_EQ(root(0, 0x08), 9.5f);
    EXPECT_EQ(calls_to(sv::scene_clock_passed).size(), 1u) << "the clock asked once";
    EXPECT_EQ(k284_pending_->count(), 0u);
    k284_pending_->returns({1});
    set_clock_us(87'633'333);
    clear_calls();
    EXPECT_EQ(run_step(t[24]), 24);
    EXPECT_EQ(root(0, 0x08), 0.0f);
    EXPECT_TRUE(calls_to(sv::cast_request_anim).empty());
    mem().f32(cast_record(0) + 0x08, 3.0f);
    k284_pending_->returns({0});
    EXPECT_EQ(run_step(t[24]), 25);
    EXPECT_EQ(root(0, 0x08), 0.0f);
    EXPECT_EQ(request(0), (std::vector<uint32_t>{0, 0x02A80015, 0, 0, f(3.0f)}));
    set_clock_us(94'633'333);
    mem().u32(kCast284Calls, 99);
    EXPECT_EQ(run_step(t[25]), 26);
    EXPECT_EQ(mem().u32(kCast284Calls), 0u);
    EXPECT_EQ(run_step(t[26]), 27);
    EXPECT_EQ(run_step(t[27]), 28);
    clear_calls();
    int call = 0;
    int32_t next = 28;
    while (next == 28 && call < 100) {
        ++call;
        next = run_step(t[28]);
    }
    EXPECT_EQ(call, 17);
    EXPECT_EQ(next, 29);
    EXPECT_EQ(calls_to(sv::support_sound_play).size(), 1u);
    EXPECT_EQ(calls_to(sv::support_sound_play).at(0).a[0], 129u);
    EXPECT_EQ(mem().u32(kCast284Calls), 16u);
    set_clock_us(110'000'000);
    EXPECT_EQ(run_step(t[29]), 29);
    EXPECT_EQ(run_step(t[30]), 30);
}

// The motion offset's address of 0 is reported once and nothing moves.
TEST_F(Cast3Cast, AMotionOffsetOfZeroIsReportedOnce) {
    plant_cast(1);
    offset_->returns({0});
    set_clock_us(68'000'000);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_step(t[18]), 18);
    EXPECT_EQ(run_step(t[18]), 18);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(root(0, 0x08), 0.0f);
    EXPECT_NE(said.find("0x801F838C"), std::string::npos) << said;
    EXPECT_EQ(said.find("0x801F838C", said.find("0x801F838C") + 1), std::string::npos) << "once: " << said;
}

// Cast index 1: waits for actor 4's set-up and its model, a chain of four
// animations (the last with flags 1), parked at 70.5 s; cast index 2: its
// alternate parts hidden and its effect started once its animation is done,
// then waits for the effect's end.
TEST_F(Cast3Cast, TheKind87ScriptsChainTheirAnimationsAndWaitForTheEffect) {
    const auto k87 = table<&cast3_k87_script>();
    const auto k87b = table<&cast3_k87b_script>();
    for (const auto& [at, want] : {std::pair{1, 0}, {2, 1}, {4, 1}}) {
        set_slot_step(4, 0, at);
        EXPECT_EQ(run_step(k87[0]), want);
        EXPECT_EQ(run_step(k87b[0]), want);
    }
    plant_cast(2);
    EXPECT_EQ(run_step(k87b[1]), 1) << "index 2's model does not exist yet";
    EXPECT_EQ(run_step(k87[1]), 2);
    EXPECT_EQ(mem().u16(cast_record(1) + 0x12), 2048u);
    mem().u32(kCast87Stage, 0);
    set_clock_us(36'099'999);
    k87_done_->returns({1});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(run_step(k87[6]), 6);
    EXPECT_EQ(run_step(k87[6]), 7);
    EXPECT_EQ(mem().u32(kCast87Stage), 3u);
    const auto r = calls_to(sv::cast_request_anim);
    EXPECT_EQ(args(r.back(), 5), (std::vector<uint32_t>{1, 0x01900026, 0, 1, f(1.0f)}));
    EXPECT_EQ(args(r[r.size() - 2], 5), (std::vector<uint32_t>{1, 0x01900026, 0, 0, f(3.0f)}));
    set_clock_us(70'533'333);
    EXPECT_EQ(run_step(k87[13]), 14);
    EXPECT_EQ(root(1, 0x04), 5120.0f);
    plant_cast(3);
    EXPECT_EQ(run_step(k87b[1]), 2);
    EXPECT_EQ(root(2, 0x04), -5.5f);
    k87b_done_->returns({0});
    EXPECT_EQ(run_step(k87b[4]), 4);
    EXPECT_EQ(k87b_effect_->count(), 0u);
    k87b_done_->returns({1});
    EXPECT_EQ(run_step(k87b[4]), 5);
    EXPECT_EQ(k87b_hide_->calls().at(0).a[0], 1u);
    EXPECT_EQ(k87b_effect_->calls().at(0).a[0], 1u);
    k87b_running_->returns({1});
    EXPECT_EQ(run_step(k87b[5]), 5);
    k87b_running_->returns({0});
    EXPECT_EQ(run_step(k87b[5]), 6);
    EXPECT_EQ(run_step(k87b[6]), 7);
    for (size_t s = 7; s <= 12; ++s) EXPECT_EQ(run_step(k87b[s]), static_cast<int32_t>(s));
}

// Cast index 1's clock steps, each a microsecond early and at its time: the
// placement (fields a step leaves keep the planted 1, 2, 3 and 77) and the
// one request on index 1 as listed; step 4 clearing the stage word.
TEST_F(Cast3Cast, TheKind87ClockStepsPlaceAndRequestAtTheirTimes) {
    plant_cast(2);
    const std::vector<uint32_t> k = table<&cast3_k87_script>();
    const auto D = [](uint32_t a) { return static_cast<float>(a - 0x801FD300) * 0.25f + 900.0f; };
    for (uint32_t a = 0x801FD3E8; a <= 0x801FD410; a += 4) mem().f32(a, D(a));
    struct Row {
        size_t step;
        uint64_t at_us;
        float x, y, z;
        uint16_t angle;
        uint32_t id, h2;
        float speed;  // 0: no request
    };
    const Row rows[] = {
        {2, 23'099'999, 16.5f, 0.0f, D(0x801FD3F0), 6144, 0x02A8000C, 0, 3.0f},
        {3, 25'099'999, 0.0f, 0.0f, D(0x801FD3F4), 6144, 0x01B80023, 0x1100, 3.0f},
        {4, 29'099'999, 1.0f, 2.0f, 3.0f, 77, 0, 0, 0.0f},
        {8, 52'099'999, 1.0f, 2.0f, 3.0f, 77, 0, 0, 0.0f},
        {10, 63'599'999, D(0x801FD400), 0.0f, -8.0f, 6690, 0x01900001, 0x1100, 1.0f},
        {11, 68'100'000, D(0x801FD404), 0.0f, D(0x801FD408), 7008, 0x01B8000B, 0x1000, 1.0f},
        {12, 69'366'666, D(0x801FD40C), 0.0f, D(0x801FD410), 7008, 0x0348008B, 0, 2.0f},
        {13, 70'533'333, 5120.0f, 2.0f, 3.0f, 77, 0, 0, 0.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.step);
        mem().f32(cast_record(1) + 4, 1.0f).f32(cast_record(1) + 8, 2.0f).f32(cast_record(1) + 0xC, 3.0f).u16(cast_record(1) + 0x12, 77);
        mem().u32(kCast87Stage, 7);
        set_clock_us(r.at_us - 1);
        clear_calls();
        EXPECT_EQ(run_step(k[r.step]), static_cast<int32_t>(r.step)) << "a microsecond early";
        EXPECT_EQ(root(1, 4), 1.0f);
        set_clock_us(r.at_us);
        EXPECT_EQ(run_step(k[r.step]), static_cast<int32_t>(r.step) + 1);
        EXPECT_EQ(root(1, 0x04), r.x);
        EXPECT_EQ(root(1, 0x08), r.y);
        EXPECT_EQ(root(1, 0x0C), r.z);
        EXPECT_EQ(mem().u16(cast_record(1) + 0x12), r.angle);
        EXPECT_EQ(mem().u32(kCast87Stage), r.step == 4 ? 0u : 7u);
        const auto q = calls_to(sv::cast_request_anim);
        ASSERT_EQ(q.size(), r.speed != 0.0f ? 1u : 0u);
        if (!q.empty()) { EXPECT_EQ(args(q[0], 5), (std::vector<uint32_t>{1, r.id, 0, r.h2, f(r.speed)})); }
    }
    // Steps 5 and 6 wait for their times in stage 0.
    for (const auto& [step, us] : {std::pair{size_t{5}, 32'599'999ull}, std::pair{size_t{6}, 36'099'999ull}}) {
        SCOPED_TRACE(step);
        mem().u32(kCast87Stage, 0);
        set_clock_us(us - 1);
        clear_calls();
        EXPECT_EQ(run_step(k[step]), static_cast<int32_t>(step));
        EXPECT_EQ(mem().u32(kCast87Stage), 0u);
        EXPECT_TRUE(calls_to(sv::cast_request_anim).empty());
        EXPECT_TRUE(calls_to(sv::cast_request_anim_transition).empty());
        set_clock_us(us);
        EXPECT_EQ(run_step(k[step]), static_cast<int32_t>(step));
        EXPECT_EQ(mem().u32(kCast87Stage), 1u);
    }
    // Step 5's transition at its time, on index 1.
    const auto tr = calls_to(sv::cast_request_anim_transition);
    ASSERT_TRUE(tr.empty()) << "step 6's stage 0 asks no transition";
    mem().u32(kCast87Stage, 0);
    clear_calls();
    EXPECT_EQ(run_step(k[5]), 5);
    const auto five = calls_to(sv::cast_request_anim_transition);
    ASSERT_EQ(five.size(), 1u);
    EXPECT_EQ(args(five[0], 5), (std::vector<uint32_t>{1, 0x01B8001A, 0, 0, f(6.0f)}));
}

}  // namespace scene_100_cast3_test
