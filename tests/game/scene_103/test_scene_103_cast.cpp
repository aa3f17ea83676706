// Scene 103's cast through file 29's rows on the kit's fakes: the chain of
// three (the kind-283 attachment off, the updates last); placements waiting
// for their actor; placements without a wait finding no actor (nothing
// written, said once); the kind-41 move (no move and no sound on the call the
// unit passes); step 17's 4.000001 (its bits) against 4.0; the y held from step 19; the
// final series one state a call, its sound on every frame a position holds,
// states of 6 or more only holding y; the kind-283 member's exit to x 5120.0.
#include <array>
#include <bit>
#include <iterator>
#include <vector>

#include "game/code_files.h"
#include "game/scene_103/cast.h"
#include "game/scene_103/scene_103.h"
#include "tests/game/scene_101/cast_chain.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace scene_103_cast_test {

namespace sv = ::game::step_services;
namespace s103 = ::game::scene_103;
using scene_101_test::member_record;

constexpr uint32_t kManager = 0x80500000;

class Scene103Cast : public scenetest::SceneTest {
protected:
    Scene103Cast() {
        for (const auto part : game::code_file_rows(s103::kFile)) map(part);
    }
    void chain() { scene_101_test::plant_cast_chain(mem(), kManager, 3); }
    float f(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
    void setf(uint32_t a, float v) { mem().u32(a, std::bit_cast<uint32_t>(v)); }
    float member(uint32_t n, uint32_t field) { return f(member_record(kManager, n) + field); }
    std::vector<uint32_t> point_sounds() {
        std::vector<uint32_t> out;
        for (const auto& c : calls_to(sv::scene_sound_at_point)) out.push_back(c.a[3]);
        return out;
    }
};

// The cast set-up: for kinds 41, 283 and 47 in turn their files into the
// library's records, the resource counted, then the two request words of
// slots 0, 1 and 2.
TEST_F(Scene103Cast, TheSetUpLoadsEachKindIntoItsRecordWithItsRequestWords) {
    expect_cast_setup(0x801E3678, std::to_array<CastKind>({
        {41, 0x801E0A48, 0x801DAC70, 0x801DAC74},
        {283, 0x801E0A60, 0x801DB660, 0x801DB664},
        {47, 0x801E0A78, 0x801DB314, 0x801DB318}
    }));
}

// Each request step with its wait met (the clock late, no transition pending,
// every animation done): its next step, its one request (slot, animation, h1,
// h2, the float), a transition or not, and the placement it makes (its
// heading, or the one planted kept).
TEST_F(Scene103Cast, EachRequestStepMakesItsRequestAndPlacement) {
    chain();
    const auto d = [](uint32_t a) { return static_cast<float>(a - 0x801E6A00) * 0.5f + 10.0f; };
    for (uint32_t a = 0x801E6AE8; a <= 0x801E6B3C; a += 4) setf(a, d(a));
    for (const auto& k : {sv::cast_k41, sv::cast_k283}) {
        answer(k.transition_pending, 0);
        answer(k.anim_done, 1);
    }
    constexpr int32_t kKept = -1;
    struct Row {
        uint32_t vram;
        int32_t next;
        bool transition;
        uint32_t slot, anim, h2;
        float f;
        bool placed;
        float xyz[3];
        int32_t heading;
        uint64_t at_us;  // its clock wait (0: none)
    };
    const Row rows[] = {
        {0x801E37C8, 3, false, 0, 0x0348007A, 0, 1.0f, true, {d(0x801E6AE8), 54.0f, 0.0f}, 0x800, 0},
        {0x801E38A0, 5, true, 0, 0x01680003, 0, 15.0f, false, {}, 0, 0},
        {0x801E38E8, 6, false, 0, 0x01680003, 0x1100, 1.0f, false, {}, 0, 0},
        {0x801E3A8C, 8, false, 0, 0x03480019, 0, 1.0f, false, {}, 0, 0},
        {0x801E3B14, 10, false, 0, 0x0348001A, 0, 3.0f, false, {}, 0, 11'000'000},
        {0x801E3BE8, 16, false, 0, 0x0168001F, 1, 1.0f, true, {d(0x801E6B00), 23.0f, -41.0f}, 0x1800, 3'799'999},
        {0x801E3CC0, 17, false, 0, 0x0168001F, 0x102, 2.0f, false, {}, 0, 7'800'000},
        {0x801E3DE8, 19, false, 0, 0x0348001E, 0x100, 5.0f, true, {-3.0f, 0.0f, d(0x801E6B08)}, 0, 11'800'001},
        {0x801E4258, 2, false, 1, 0x0348001C, 1, 1.0f, true, {-4.0f, 0.0f, d(0x801E6B28)}, 0, 0},
        {0x801E432C, 3, false, 1, 0x0348001C, 0, 3.0f, false, {}, 0, 8'000'000},
        {0x801E43D0, 6, false, 1, 0x0348001D, 0, 4.0f, false, {}, 0, 0},
        {0x801E457C, 13, false, 1, 0x03480052, 1, 1.0f, false, {}, 0, 0},
        {0x801E45C4, 14, false, 1, 0x03480052, 0x100, 2.0f, false, {}, 0, 0},
        {0x801E47F8, 2, false, 2, 0x0320002D, 0x100, 6.0f, true, {4.0f, 0.0f, d(0x801E6B34)}, 0, 0},
        {0x801E490C, 6, false, 2, 0x0320002E, 0x100, 6.0f, true, {3.0f, 0.0f, d(0x801E6B38)}, kKept, 11'800'001},
        {0x801E4A20, 11, false, 2, 0x0320002F, 0, 5.0f, false, {}, 0, 0},
        {0x801E4AA0, 13, false, 2, 0x03200030, 0, 1.0f, true, {4.0f, 0.0f, d(0x801E6B3C)}, kKept, 5'000'000},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << std::hex << r.vram);
        set_clock_us(20'000'000);
        const uint32_t state = member_record(kManager, r.slot);
        for (uint32_t field : {0x04u, 0x08u, 0x0Cu}) setf(state + field, 777.0f);
        mem().u16(state + 0x12, 0x1234);
        if (r.at_us != 0) {
            set_clock_us(r.at_us - 1);
            clear_calls();
            EXPECT_EQ(run_step(r.vram), r.next - 1) << "a microsecond early";
            EXPECT_TRUE(calls_to(sv::cast_request_anim).empty());
            EXPECT_EQ(member(r.slot, 0x04), 777.0f);
            set_clock_us(r.at_us);
        }
        clear_calls();
        EXPECT_EQ(run_step(r.vram), r.next);
        const auto made = calls_to(r.transition ? sv::cast_request_anim_transition : sv::cast_request_anim);
        EXPECT_EQ(calls_to(r.transition ? sv::cast_request_anim : sv::cast_request_anim_transition).size(), 0u);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ((std::vector<uint32_t>{made[0].a[0], made[0].a[1], made[0].a[2], made[0].a[3]}), (std::vector<uint32_t>{r.slot, r.anim, 0, r.h2}));
        EXPECT_EQ(std::bit_cast<float>(made[0].stack[0]), r.f);
        const std::vector<float> at{member(r.slot, 0x04), member(r.slot, 0x08), member(r.slot, 0x0C)};
        EXPECT_EQ(at, r.placed ? std::vector<float>(std::begin(r.xyz), std::end(r.xyz)) : std::vector<float>(3, 777.0f));
        EXPECT_EQ(mem().u16(state + 0x12), r.placed && r.heading != kKept ? static_cast<uint32_t>(r.heading) : 0x1234u);
    }
}

TEST_F(Scene103Cast, TheChainIsKind41Kind283Kind47WithTheAttachmentOffAndUpdatesLast) {
    chain();
    EXPECT_EQ(run_step(0x801E3678), 1);
    const auto loads = calls_to(sv::load_kind_files);
    ASSERT_EQ(loads.size(), 3u);
    EXPECT_EQ(loads[1].a[0], 283u);
    EXPECT_EQ(loads[1].a[1], 0x801E0A60u);
    EXPECT_EQ(calls_to(sv::cast_set_anim_request_slot)[1].a[1], 0x801DB660u);
    clear_calls();
    EXPECT_EQ(run_step(0x801E3744), 2);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::object_create_child, sv::lib::cast_k283_set_attachment,
                                               sv::lib::cast_k283_set_attachment_variant, sv::object_create_child,
                                               sv::object_create_child, sv::cast_enable_updates}));
    EXPECT_EQ(calls_to(sv::object_create_child)[1].a[1], 0x801DB64Cu);
    EXPECT_EQ(calls_to(sv::object_create_child)[2].a[0], kManager + 0x2000);
}

TEST_F(Scene103Cast, WaitingPlacementsFindingNoActorWriteAndRequestNothing) {
    const std::pair<uint32_t, int32_t> waits[] = {{0x801E37C8, 2}, {0x801E4258, 1}, {0x801E47F8, 1}};
    for (const auto& [vram, stay] : waits) {
        chain();
        for (uint32_t n = 1; n <= 3; ++n) mem().u32(kManager + 0x1000 * n + 0x24, 0);
        clear_calls();
        EXPECT_EQ(run_step(vram), stay);
        EXPECT_TRUE(calls().empty());
        for (uint32_t n = 1; n <= 3; ++n) mem().u32(kManager + 0x1000 * n + 0x24, kManager + 0x1000 * n + 0x100);
        EXPECT_EQ(run_step(vram), stay + 1);
        EXPECT_EQ(calls_to(sv::cast_request_anim).size(), 1u);
    }
}

TEST_F(Scene103Cast, PlacementsWithoutAWaitAndNoActorWriteNothing) {
    // No cast manager at all: steps 15, 18 and the kind-47 member's 5 and 12 still go on.
    set_clock_us(20'000'000);
    EXPECT_EQ(run_step(0x801E3BE8), 16);
    EXPECT_EQ(run_step(0x801E3DE8), 19);
    EXPECT_EQ(run_step(0x801E490C), 6);
    EXPECT_EQ(run_step(0x801E4AA0), 13);
    EXPECT_EQ(run_step(0x801E3EB8), 20);
    EXPECT_EQ(calls_to(sv::cast_request_anim).size(), 4u) << "the requests are made; the writes skipped";
    EXPECT_EQ(mem().u32(0x80000000), 0u);
    // With the chain the same steps write their places.
    chain();
    setf(0x801E6B08, -12.5f);
    EXPECT_EQ(run_step(0x801E3DE8), 19);
    EXPECT_EQ(member(0, 0x0C), -12.5f);
    EXPECT_EQ(member(0, 0x04), -3.0f);
    setf(0x801E6B38, 7.0f);
    mem().u16(member_record(kManager, 2) + 0x12, 0x1234);
    EXPECT_EQ(run_step(0x801E490C), 6);
    EXPECT_EQ(member(2, 0x0C), 7.0f);
    EXPECT_EQ(mem().u16(member_record(kManager, 2) + 0x12), 0x1234u) << "heading unchanged";
}

TEST_F(Scene103Cast, TheMoveStopsWithoutMovingOrSoundingOnTheCallItsUnitPasses) {
    chain();
    mem().u32(0x801E6AF0, 0x412E8480).u32(0x801E6AF4, 0);  // 1e6
    setf(0x801E6AF8, 2.0f);
    answer(sv::cast_k41.current_anim_is, 1);
    run(sv::actor_timer_start, 4, 0);
    advance_us(500'000);
    EXPECT_EQ(run_step(0x801E394C), 6);
    EXPECT_EQ(member(0, 0x04), 2.0f + 13.0f * 0.5f);
    EXPECT_EQ(point_sounds(), (std::vector<uint32_t>{1654}));
    clear_calls();
    setf(member_record(kManager, 0) + 0x04, 99.0f);
    advance_us(500'000);
    EXPECT_EQ(run_step(0x801E394C), 7);
    EXPECT_EQ(member(0, 0x04), 99.0f) << "not moved";
    EXPECT_TRUE(point_sounds().empty());
    const auto turned = calls_to(sv::cast_request_anim_transition);
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_EQ(std::vector<uint32_t>(turned[0].a, turned[0].a + 4), (std::vector<uint32_t>{0, 0x0348007A, 0, 0}));
    EXPECT_EQ(std::bit_cast<float>(turned[0].stack[0]), 15.0f);
    const auto passed = calls_to(sv::actor_timer_passed), stopped = calls_to(sv::actor_timer_stop);
    ASSERT_EQ(passed.size(), 1u);
    EXPECT_EQ(passed[0].a[0], 4u);
    EXPECT_EQ(passed[0].a[1], 0u);
    EXPECT_EQ(passed[0].a[2], std::bit_cast<uint32_t>(1.0f));
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(stopped[0].a[0], 4u);
    EXPECT_EQ(stopped[0].a[1], 0u);
}

TEST_F(Scene103Cast, StepSeventeenWaitsFourPointZeroZeroZeroZeroOneUnits) {
    static_assert(std::bit_cast<uint32_t>(4.000001f) == 0x40800002u);
    chain();
    // The threshold goes as its float bits, 0x40800002 and not 4.0's 0x40800000; the
    // library turns units x 1e6 into whole microseconds (4000000.95 to 4000000), so
    // at its scale 4.000001 passes on the same microsecond as 4.0 would.
    const std::pair<uint64_t, bool> rows[] = {{3'999'999, false}, {4'000'000, true}};
    for (const auto& [us, goes] : rows) {
        run(sv::actor_timer_start, 4, 0);
        advance_us(us);
        clear_calls();
        EXPECT_EQ(run_step(0x801E3D30), goes ? 18 : 17) << us;
        const auto asked = calls_to(sv::actor_timer_passed);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].a[2], 0x40800002u);
        EXPECT_NE(asked[0].a[2], std::bit_cast<uint32_t>(4.0f));
    }
}

TEST_F(Scene103Cast, TheFinalSeriesIsOneStateACallAndHoldsYOnEveryCall) {
    chain();
    mem().u32(s103::kKind41Series, 0);
    answer(sv::cast_k41.anim_done, 1);
    std::vector<uint32_t> states;
    for (int i = 0; i < 6; ++i) {
        setf(member_record(kManager, 0) + 0x08, 3.0f);
        EXPECT_EQ(run_step(0x801E3FA0), 23);
        EXPECT_EQ(member(0, 0x08), 0.0f);
        states.push_back(mem().u32(s103::kKind41Series));
    }
    EXPECT_EQ(states, (std::vector<uint32_t>{1, 2, 3, 4, 5, 5}));
    // State 5: the sound on every frame a position holds.
    clear_calls();
    answer(sv::cast_k41.current_anim_is, 1);
    for (int i = 0; i < 3; ++i) run_step(0x801E3FA0);
    EXPECT_EQ(point_sounds(), (std::vector<uint32_t>{1654, 1654, 1654}));
    // 6 and more (unsigned): only the hold.
    for (const uint32_t w : {6u, 0x80000000u, 0xFFFFFFFFu}) {
        mem().u32(s103::kKind41Series, w);
        setf(member_record(kManager, 0) + 0x08, 3.0f);
        clear_calls();
        EXPECT_EQ(run_step(0x801E3FA0), 23);
        EXPECT_EQ(member(0, 0x08), 0.0f);
        EXPECT_TRUE(calls().empty()) << w;
        EXPECT_EQ(mem().u32(s103::kKind41Series), w);
    }
}

TEST_F(Scene103Cast, TheKind283MemberExitsWithSound532ToX5120) {
    chain();
    run(sv::actor_timer_start, 4, 1);
    answer(sv::cast_k283.current_anim_is, 1);
    advance_us(7'000'000);
    EXPECT_EQ(run_step(0x801E4630), 14);
    EXPECT_EQ(point_sounds(), (std::vector<uint32_t>{1654}));
    clear_calls();
    advance_us(1'000'000);
    EXPECT_EQ(run_step(0x801E4630), 15);
    EXPECT_EQ(point_sounds(), (std::vector<uint32_t>{532}));
    EXPECT_EQ(member(1, 0x04), 5120.0f);
}

}  // namespace scene_103_cast_test
