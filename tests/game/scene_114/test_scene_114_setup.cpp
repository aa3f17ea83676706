// Scene 114's set-up through file 40's rows: the lights (fog cleared and
// created, the sweep on every frame of step 2), actor 2's part of kind 1091,
// the four kinds and the two file records (counted only when loaded), the
// seven props with parts 0 and 1 hidden and sound 1719, nothing written past
// the gathered count, part 0 shown at 20.6 s, its descent from 145.0 over
// [0x801E87E0] and its rise from exactly 25.0, each ending on a frame that
// writes nothing.
#include <vector>

#include "game/scene_114/scene_114.h"
#include "game/scene_114/stage.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_114_setup_test {

namespace sv = ::game::step_services;
namespace s114 = ::game::scene_114;

class Scene114SetUp : public scenetest::SupportSceneTest {
protected:
    Scene114SetUp() : SupportSceneTest(s114::kFile, 2, 7, 8) {}
};

TEST_F(Scene114SetUp, TheLightsAreCreatedOnceAndSweptOnEveryFrameOfStepTwo) {
    EXPECT_EQ(run_step(0x801E2D88), 1);
    // The whole list is compared, so the order counts and no other service may be called in this
    // step.
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_fog_clear, sv::scene_lights_create}));
    clear_calls();
    // Step 1: three lights, the ambient, then the sweep word's start.
    mem().u32(s114::kSweep.word, 77);
    EXPECT_EQ(run_step(0x801E2E1C), 2);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_light_count_set, sv::scene_light_colour_set, sv::scene_light_direction_set,
                                               sv::scene_light_colour_set, sv::scene_light_direction_set, sv::scene_light_colour_set,
                                               sv::scene_light_direction_set, sv::scene_ambient_set}));
    // Takes the four argument registers of each call as signed numbers, so that a direction such
    // as -126 compares directly.
    const auto args = [&](uint32_t service) {
        std::vector<std::vector<int32_t>> out;
        for (const auto& c : calls_to(service))
            out.push_back({static_cast<int32_t>(c.a[0]), static_cast<int32_t>(c.a[1]), static_cast<int32_t>(c.a[2]),
                           static_cast<int32_t>(c.a[3])});
        return out;
    };
    EXPECT_EQ(calls_to(sv::scene_light_count_set).at(0).a[0], 3u);
    EXPECT_EQ(args(sv::scene_light_colour_set), (std::vector<std::vector<int32_t>>{{0, 255, 0, 0}, {1, 248, 29, 8}, {2, 190, 117, 10}}));
    EXPECT_EQ(args(sv::scene_light_direction_set), (std::vector<std::vector<int32_t>>{{0, 0, 0, -100}, {1, 57, -33, 72}, {2, -126, -55, -94}}));
    // The ambient has three components; the fourth register is no part of the call, so only the
    // first three values are compared.
    const auto ambient = args(sv::scene_ambient_set).at(0);
    EXPECT_EQ(std::vector<int32_t>(ambient.begin(), ambient.begin() + 3), (std::vector<int32_t>{8, 8, 3}));
    // 16 in place of the planted 77: the step itself gives the sweep its start, whatever the word
    // held before.
    EXPECT_EQ(mem().u32(s114::kSweep.word), 16u);
    clear_calls();
    mem().u32(s114::kSweep.word, 104);
    // Each run passes the word as it stands and then adds 4. From 104 the light gets 104, then
    // 108; 112 is replaced by 16, so the next two runs pass 16 and 20.
    for (int32_t x : {104, 108, 16, 20}) {
        EXPECT_EQ(run_step(0x801E2ED8), 2) << "a rest";
        const auto dirs = calls_to(sv::scene_light_direction_set);
        ASSERT_FALSE(dirs.empty());
        // The calls are not cleared inside the loop, so the last one belongs to this run.
        EXPECT_EQ(static_cast<int32_t>(dirs.back().a[1]), x);
    }
    EXPECT_EQ(calls_to(sv::scene_light_direction_set).size(), 4u);
    // The word is already one step ahead of the last direction: 20 was passed, 24 is stored.
    EXPECT_EQ(mem().u32(s114::kSweep.word), 24u);
}

TEST_F(Scene114SetUp, ActorTwosPartIsKind1091AtTheOriginFromItsTemplate) {
    EXPECT_EQ(run_step(0x801E2F00), 1);
    const auto loads = calls_to(sv::load_kind_files);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].a[0], 1091u);
    EXPECT_EQ(loads[0].a[1], 0x8038DD68u);
    EXPECT_TRUE(calls_to(sv::support_cast_resource_add).empty()) << "actor 2's record is not counted";
    EXPECT_TRUE(calls_to(sv::cast_resource_add).empty());
    clear_calls();
    // Actor 2's object with one part in its gathered table, its state record at +0x2C.
    const uint32_t object = 0x80530000, table = 0x80531000, own = 0x80532000, state = 0x80532100;
    mem().u32(game::steps::shapes::kActor2Pair, object).u32(game::steps::shapes::kActor2Pair + 4, table);
    // The object's +0x24 and entry 0 of the table hold the same part, and the part's +0x2C leads
    // to the state record that the step fills in.
    mem().u32(object + 0x24, own).u32(table, own).u32(own + 0x2C, state);
    answer(sv::object_gather_parts, 1);
    // A marker other than the expected 0.0, so the origin's height must really be written.
    setf(state + 0x08, 9.0f);
    EXPECT_EQ(run_step(0x801E2F34), 2);
    const auto creates = calls_to(sv::part_create);
    ASSERT_EQ(creates.size(), 1u);
    EXPECT_EQ(creates[0].a[1], 0x8038D840u);
    const auto anims = calls_to(sv::set_part_animation);
    ASSERT_EQ(anims.size(), 1u);
    EXPECT_EQ(anims[0].a[2], 1091u);
    EXPECT_EQ(anims[0].a[3], 0u);
    // These offsets match the prop records below: +0x08 is y, +0x1C the scale and +0x30 the
    // library word.
    EXPECT_EQ(f(state + 0x08), 0.0f);
    EXPECT_EQ(f(state + 0x1C), 1.0f);
    EXPECT_EQ(mem().u32(state + 0x30), 0x8017AE98u);
}

TEST_F(Scene114SetUp, FourKindsThenFileRecordsOf1084And733CountedOnlyWhenLoaded) {
    expect_kinds_and_file_records(0x801E303C, 1, {1092, 611, 615, 167});
}

TEST_F(Scene114SetUp, TheSevenPropsWithPartsZeroAndOneHiddenAndSound1719) {
    answer(sv::object_gather_parts, 7);
    // All seven start visible, so the 0 expected for parts 0 and 1 can only come from the step.
    for (uint32_t n = 0; n < 7; ++n) mem().u8(part(n) + 0x22, 1);
    EXPECT_EQ(run_step(0x801E3114), 2);
    const auto creates = calls_to(sv::part_create);
    ASSERT_EQ(creates.size(), 7u);
    for (uint32_t n = 0; n < 7; ++n) {
        EXPECT_EQ(creates[n].a[0], kSupport);
        // Parts 0 and 1 are made from one template, the other five from another.
        EXPECT_EQ(creates[n].a[1], n < 2 ? 0x8038D89Cu : 0x801E8248u) << n;
    }
    // (part, kind, entry, x, y, z, heading, scale 1.0, library word (0: none), visible)
    struct Row {
        uint32_t kind, entry;
        float x, y, z;
        uint16_t heading;
        bool scaled;
        uint32_t list;
        uint8_t visible;
    };
    // Parts 0 and 1 share a place and heading, and so do 2 and 3. The 145.0 of the first pair is
    // the height their descents count down from.
    const Row rows[7] = {{611, 0, -49.0f, 145.0f, 49.0f, 0x1000, true, 0, 0},      {615, 0, -49.0f, 145.0f, 49.0f, 0x1000, false, 0xC01D9040, 0},
                         {611, 0, -49.0f, 97.0f, -49.0f, 0x800, true, 0, 1},       {615, 0, -49.0f, 97.0f, -49.0f, 0x800, false, 0xC01D9040, 1},
                         {1092, 1, -5.0f, 5.0f, -77.0f, 0, true, 0, 1},            {1092, 2, 20.0f, 5.0f, -77.0f, 0, true, 0, 1},
                         {1092, 0, 0.0f, 0.0f, 0.0f, 0, false, 0xC01DA198, 1}};
    const auto anims = calls_to(sv::set_part_animation);
    ASSERT_EQ(anims.size(), 7u);
    for (uint32_t n = 0; n < 7; ++n) {
        const Row& r = rows[n];
        EXPECT_EQ(anims[n].a[1], n);
        EXPECT_EQ(anims[n].a[2], r.kind) << n;
        EXPECT_EQ(anims[n].a[3], r.entry) << n;
        EXPECT_EQ(f(record(n) + 0x04), r.x) << n;
        EXPECT_EQ(f(record(n) + 0x08), r.y) << n;
        EXPECT_EQ(f(record(n) + 0x0C), r.z) << n;
        EXPECT_EQ(mem().u16(record(n) + 0x12), r.heading) << n;
        EXPECT_EQ(f(record(n) + 0x1C), r.scaled ? 1.0f : 0.0f) << n;
        EXPECT_EQ(mem().u32(record(n) + 0x30), r.list) << n;
        // A library word goes together with 256 at +0x24 and an alpha of 255 at +0x4B. Parts 1, 3
        // and 6 have one; for the other four all three fields read 0.
        EXPECT_EQ(mem().u32(record(n) + 0x24), r.list != 0 ? 256u : 0u) << n;
        EXPECT_EQ(mem().u8(record(n) + 0x4B), r.list != 0 ? 255u : 0u) << n;
        EXPECT_EQ(mem().u8(part(n) + 0x22), r.visible) << n;
    }
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{1719}));
}

TEST_F(Scene114SetUp, ABuildOfFewerPartsSaysSoAndWritesNoPropPastTheCount) {
    answer(sv::object_gather_parts, 5);
    // No row has an x of 7.0, so a record still holding it was not written. Record 7 lies past
    // even the full set of seven.
    for (uint32_t n = 0; n < 8; ++n) setf(record(n) + 0x04, 7.0f);
    // said_by is the only run of the step in this test; the checks below look at what that run
    // left.
    EXPECT_FALSE(said_by(0x801E3114).empty());
    EXPECT_EQ(calls_to(sv::set_part_animation).size(), 5u);
    EXPECT_EQ(f(record(4) + 0x04), -5.0f);
    EXPECT_EQ(f(record(5) + 0x04), 7.0f) << "parts 5 and 6 untouched";
    EXPECT_EQ(f(record(6) + 0x04), 7.0f);
    EXPECT_EQ(f(record(7) + 0x04), 7.0f);
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{1719})) << "the sound all the same";
}

TEST_F(Scene114SetUp, PartZeroIsShownThenDescendsAndRisesFromExactly25OnItsTimer) {
    // With a length of 8.0 s the height at 4 s comes out exact: 145 - 60 = 85.
    setf(0x801E87E0, 8.0f);
    for (uint32_t d : {0x801E87D8u, 0x801E87E8u}) setd(d, 1'000'000.0);
    // One microsecond early the step stays; at 20,600,000 us exactly it goes on, so the bound
    // itself counts as passed.
    set_clock_us(20'599'999);
    EXPECT_EQ(run_step(0x801E3690), 2);
    EXPECT_EQ(mem().u8(part(0) + 0x22), 0u);
    set_clock_us(20'600'000);
    EXPECT_EQ(run_step(0x801E3690), 3);
    EXPECT_EQ(mem().u8(part(0) + 0x22), 1u);
    EXPECT_EQ(mem().u8(part(1) + 0x22), 0u) << "part 1 is its own script's";
    // The descent over [0x801E87E0] = 8.0 s: 145 - 120 x 0.5 at 4 s; the timer's end is 9.033333 s.
    run_args(sv::actor_timer_start, {3, 0});
    advance_us(4'000'000);
    EXPECT_EQ(run_step(0x801E3730), 4);
    EXPECT_EQ(f(record(0) + 0x08), 85.0f);
    advance_us(5'033'331);
    EXPECT_EQ(run_step(0x801E3730), 4);
    // The formula simply runs on: 9.033331 / 8.0 is about 1.129, which gives a height near 9.5.
    EXPECT_LT(f(record(0) + 0x08), 25.0f) << "past the duration, unclamped";
    advance_us(1);
    // The descent would give about 9.5 here, so a write on the stop frame would replace the -1.0.
    setf(record(0) + 0x08, -1.0f);
    clear_calls();
    EXPECT_EQ(run_step(0x801E3730), 5);
    EXPECT_EQ(f(record(0) + 0x08), -1.0f) << "the stop frame writes nothing";
    // No timer is started here, unlike at the end of the rise: the next step waits for the clock
    // first.
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::actor_timer_passed, sv::actor_timer_stop})) << "only the stop";
    // The rise's timer at 32,966,667 us, from exactly 25.0, restarted at its end.
    set_clock_us(32'966'666);
    EXPECT_EQ(run_step(0x801E37E0), 5);
    set_clock_us(32'966'667);
    clear_calls();
    EXPECT_EQ(run_step(0x801E37E0), 6);
    ASSERT_EQ(calls_to(sv::actor_timer_start).size(), 1u);
    // The second argument picks part 0's timer, the {3, 0} used above; part 1 runs on (3, 1).
    EXPECT_EQ(calls_to(sv::actor_timer_start)[0].a[1], 0u);
    // No time has passed since the timer's start, so this is the rise's first value, independent
    // of where the descent ended.
    EXPECT_EQ(run_step(0x801E382C), 6);
    EXPECT_EQ(f(record(0) + 0x08), 25.0f);
    advance_us(3'000'000);
    EXPECT_EQ(run_step(0x801E382C), 6);
    EXPECT_EQ(f(record(0) + 0x08), 116.5f);  // 25 + 122 x 0.75
    advance_us(1'000'000);
    clear_calls();
    EXPECT_EQ(run_step(0x801E382C), 7);
    // At 4 s the step ends instead of writing 147.0, so the last height written stays, here the
    // one from 3 s.
    EXPECT_EQ(f(record(0) + 0x08), 116.5f);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::actor_timer_passed, sv::actor_timer_stop, sv::actor_timer_start}));
    EXPECT_EQ(run_step(0x801E3990), 8) << "the set-up rests";
}

}  // namespace scene_114_setup_test
