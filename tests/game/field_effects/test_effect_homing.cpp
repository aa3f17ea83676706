// The homing effect (flight, colour swing, trail puffs, arrival and wait), the
// random limb point, and the limb spark and limb rise re-placing their parts
// in pairs on 20-frame cycles.
#include "tests/game/field_effects/effect_spawner_fixture.h"

namespace effect_homing_test {

namespace v = game::field_effects::vram;
namespace fx = game::field_effects::effect;
constexpr uint32_t kScale = game::field_effects::part_state::scale;

// Trail puffs are recorded by a fake and not created, so no puff counts itself as spawned or
// ended; a test that needs those counters writes them by hand.
class EffectHoming : public gametest::EffectSpawnerTest {
protected:
    EffectHoming() {
        trails = &fake(v::effect_spawn_one_colour);
        mem().f32(0x801E3648, 0.75f);
    }
    gametest::Fake* trails;
};

TEST_F(EffectHoming, FliesFiveUnitsAFrameLandsOnItsTargetAndPuffsOnOddAges) {
    // Byte 0x7C at 0 selects the fixed target point at 0x80 to 0x88. Byte 0x7D is the arrival
    // flag, cleared so the landing can be seen to set it.
    mem().u8(spawner + 0x7C, 0).u8(spawner + 0x7D, 0);
    mem().f32(spawner + 0x80, 13.5f).f32(spawner + 0x84, -2.0f).f32(spawner + 0x88, 30.0f);  // 12.0 along x
    Spawn s;
    s.count = 4;  // the init makes one part
    const uint32_t o = begin(v::effect_homing_init, s);
    ASSERT_EQ(installed(o), v::effect_homing_step);
    EXPECT_EQ(mem().u8(o + fx::part_count), 1);
    struct Row {
        float x;
        uint8_t red;  // colour 1 R: C0 10 toward C1 50 by |age mod 9 - 4| / 4
        uint8_t visible, arrived;
        size_t trails;
    };
    // Steps of 5 from x 1.5 reach 6.5 and 11.5; the 2.0 left is shorter than a step, so the third
    // run lands exactly on 13.5 and hides the part. Red has weights 4/4, 3/4 and 2/4 between 10
    // and 50. Age 1 is the one odd age, hence one puff.
    const Row rows[] = {{6.5f, 50, 1, 0, 0}, {11.5f, 40, 1, 0, 1}, {13.5f, 30, 0, 1, 1}};
    const uint32_t part = parts_of(o)[0], st = state_of(o, 0);
    for (const Row& r : rows) {
        run_state(o);
        EXPECT_EQ(f(st + 4), r.x);
        EXPECT_EQ(f(st + 8), -2.0f);
        EXPECT_EQ(mem().u8(st + 0x48), r.red);
        EXPECT_EQ(mem().u8(part + 0x22), r.visible);
        EXPECT_EQ(mem().u8(spawner + 0x7D), r.arrived);
        EXPECT_EQ(trails->count(), r.trails);
    }
    const auto& t = trails->calls()[0];
    // The puff is a child of the homing effect, not of the spawner, which is why the wait below
    // depends on the effect's own counters.
    EXPECT_EQ(t.a[0], o);
    EXPECT_EQ(t.a[1], 28u);
    EXPECT_EQ(t.a[2], std::bit_cast<uint32_t>(11.5f));
    EXPECT_EQ((std::vector<uint32_t>(t.stack, t.stack + 4)), (std::vector<uint32_t>{std::bit_cast<uint32_t>(30.0f), 10, 20, 30}))
        << "z, then C0's R, G, B";
    EXPECT_EQ(installed(o), v::effect_homing_wait);
    // The wait ends when the ended count matches the spawned count, so 1 spawned holds it until 1
    // ended is written.
    mem().u16(o + fx::spawned, 1);
    run_state(o);
    EXPECT_EQ(installed(o), v::effect_homing_wait) << "its trail puff has not ended";
    mem().u16(o + fx::ended, 1);
    run_state(o);
    EXPECT_EQ(installed(o), v::object_destroy_counted);
}

TEST_F(EffectHoming, TheColourWeightSwingsOverNineFrames) {
    // Ten frames cover 50 units, far short of this target, so the part stays in flight throughout.
    mem().f32(spawner + 0x80, 500.0f);
    Spawn s;
    s.colours[0] = 0;
    s.colours[4] = 200;
    const uint32_t o = begin(v::effect_homing_init, s);
    const uint32_t st = state_of(o, 0);
    std::vector<uint32_t> reds;
    for (int age = 0; age < 10; ++age) run_state(o), reds.push_back(mem().u8(st + 0x48));
    // The weight |age mod 9 - 4| / 4 is 1 at age 0, 0 at age 4 and 1 at age 8. Age 9 starts the
    // next cycle at 1, so 200 appears twice in a row.
    EXPECT_EQ(reds, (std::vector<uint32_t>{200, 150, 100, 50, 0, 50, 100, 150, 200, 200}));
}

TEST_F(EffectHoming, AnEndRequestSetsTheArrivalFlagForItsSiblings) {
    mem().f32(spawner + 0x80, 500.0f);
    const uint32_t o = begin(v::effect_homing_init, Spawn{});
    // Bit 0x8000 of the spawner's ended count is the end request. It sets the arrival flag
    // although the part is still far from its target.
    mem().u16(spawner + fx::ended, 0x8000);
    run_state(o);
    EXPECT_EQ(mem().u8(spawner + 0x7D), 1);
    EXPECT_EQ(installed(o), v::object_destroy_counted);
}

TEST_F(EffectHoming, AFollowedModelsPoint26IsTheTarget) {
    // With 0x7C at 1 the target comes from the object at spawner + 0x90, whose word at 0x5C goes
    // to the point lookup.
    mem().u8(spawner + 0x7C, 1).u32(spawner + 0x90, parents.class1).u32(parents.class1 + 0x5C, 0x80391000);
    auto& point = fake(game::vram::model_point_world_position).does([](uint8_t* rdram, vuderu_context* c) {
        const uint32_t out = static_cast<uint32_t>(c->r4);
        // x and z equal the effect's centre, so the whole step of 5 goes into y: -2.0 to 3.0.
        game::store_f32(rdram, out, 1.5f), game::store_f32(rdram, out + 4, 8.0f), game::store_f32(rdram, out + 8, 30.0f);
    });
    const uint32_t o = begin(v::effect_homing_init, Spawn{});
    run_state(o);
    ASSERT_EQ(point.count(), 1u);
    EXPECT_EQ(point.calls()[0].a[2], 0x80391000u);
    EXPECT_EQ(point.calls()[0].a[3], 26u);
    EXPECT_EQ(f(state_of(o, 0) + 8), 3.0f) << "5.0 up toward y 8.0";
    EXPECT_EQ(f(o + 0x58), 8.0f);
}

TEST_F(EffectHoming, TheLimbPointLiesBetweenAPointAndItsNeighbourByThreeDraws) {
    const uint32_t slot = 0x80391000, out = 0x80392000;
    mem().u32(parents.class1 + 0x5C, slot);
    for (uint32_t k = 0; k < 5; ++k) mem().u16(0x801E1448 + 2 * k, static_cast<uint16_t>(10 + k));
    for (uint32_t p = 0; p < 30; ++p) mem().u16(0x8017BC7C + 2 * p, static_cast<uint16_t>(p + 1));
    auto& point = fake(game::vram::model_point_world_position).does([](uint8_t* rdram, vuderu_context* c) {
        const uint32_t at = static_cast<uint32_t>(c->r4);
        // Point p lies at (p, 10p, -p), so the result shows which two points were mixed and in
        // what proportion on each axis.
        const float p = static_cast<float>(c->r7 & 0xFFFF);
        game::store_f32(rdram, at, p), game::store_f32(rdram, at + 4, 10.0f * p), game::store_f32(rdram, at + 8, -p);
    });
    struct Row {
        uint16_t points;
        std::vector<uint32_t> script, draws;
        uint32_t from;
        float x, y, z;
    };
    // With 20 points the first draw picks point 7, whose neighbour is 8. Three percentages follow
    // for x, y and z: 7 + 0.50, 70 + 0.25 * 10, -7 - 0.99. With 2 points a further draw out of 5
    // indexes the short table, where 3 gives point 13.
    const Row rows[] = {
        {20, {7, 50, 25, 99}, {20, 100, 100, 100}, 7, 7.5f, 72.5f, -7.99f},
        {2, {1, 3, 0, 10, 90}, {2, 5, 100, 100, 100}, 13, 13.0f, 131.0f, -13.9f},
        {2, {0, 0, 0, 0, 0}, {2, 5, 100, 100, 100}, 10, 10.0f, 100.0f, -10.0f},
    };
    for (const Row& r : rows) {
        mem().u16(slot + 0x0C, r.points);
        script.assign(r.script.begin(), r.script.end());
        drawn.clear();
        const size_t before = point.count();
        run(v::model_random_limb_point, out, parents.class1, kTable);
        EXPECT_EQ(drawn, r.draws);
        ASSERT_EQ(point.count(), before + 2);
        EXPECT_EQ(point.calls()[before].a[3], r.from);
        EXPECT_EQ(point.calls()[before + 1].a[3], r.from + 1) << "its limb's other end";
        EXPECT_EQ(point.calls()[before].a[1], kTable);
        EXPECT_FLOAT_EQ(f(out), r.x);
        EXPECT_FLOAT_EQ(f(out + 4), r.y);
        EXPECT_FLOAT_EQ(f(out + 8), r.z);
    }
}

// Both limb classes re-place part i when (age + i / 2) mod 20 is 0; parts 2 and
// up start hidden and show on their first re-placing.
TEST_F(EffectHoming, LimbSparksAndRisesReplaceTheirPartsInPairsEveryTwentyFrames) {
    // Captured by reference, so a placement stamps the current frame into the part's x; -1 marks
    // one made by the init.
    int frame = -1;
    fake(v::model_random_limb_point).does([&frame](uint8_t* rdram, vuderu_context* c) {
        game::store_f32(rdram, static_cast<uint32_t>(c->r4), static_cast<float>(frame));
    });
    f64(0x801E3650, 0.0);
    for (uint32_t init : {v::effect_limb_spark_init, v::effect_limb_rise_init}) {
        SCOPED_TRACE(init == v::effect_limb_spark_init ? "spark" : "rise");
        frame = -1;
        Spawn s;
        s.count = 6;
        s.duration = 100;
        s.size[0] = 2.0f;
        const uint32_t o = begin(init, s);
        const auto parts = parts_of(o);
        std::vector<std::vector<int>> placed(6);
        // -2 means not yet seen visible, -1 visible since the init; other values are the frame of
        // first showing.
        std::vector<int> shown(6, -2);
        for (uint32_t i = 0; i < 6; ++i) {
            EXPECT_EQ(f(state_of(o, i) + 4), -1.0f) << "placed by the init";
            EXPECT_EQ(mem().u8(parts[i] + 0x22), i < 2 ? 1 : 0);
        }
        for (frame = 0; frame <= 40; ++frame) {
            run_state(o);
            for (uint32_t i = 0; i < 6; ++i) {
                if (f(state_of(o, i) + 4) == static_cast<float>(frame)) placed[i].push_back(frame);
                if (shown[i] == -2 && mem().u8(parts[i] + 0x22) == 1) shown[i] = i < 2 ? -1 : frame;
            }
        }
        // Pair 0 is placed at ages 0, 20 and 40. Pair 1 needs (age + 1) mod 20 = 0, so 19 and 39;
        // pair 2 gets 18 and 38.
        const std::vector<std::vector<int>> want = {{0, 20, 40}, {0, 20, 40}, {19, 39}, {19, 39}, {18, 38}, {18, 38}};
        EXPECT_EQ(placed, want);
        EXPECT_EQ(shown, (std::vector<int>{-1, -1, 19, 19, 18, 18}));
    }
}

TEST_F(EffectHoming, TheLimbSparkGrowsInTheFirstHalfOfItsCycleAndItsHeldAgeNeverEnds) {
    fake(v::model_random_limb_point);
    Spawn s;
    s.count = 2;
    s.duration = 3;
    s.size[0] = 2.0f;
    script = {4, 6, 0, 3};  // two sizes and start frames
    const uint32_t o = begin(v::effect_limb_spark_init, s);
    EXPECT_EQ(f(state_of(o, 0) + kScale), 1.8f) << "(4 + 5) * 2 / 10";
    EXPECT_EQ(mem().u8(state_of(o, 0) + 0x3B), 6);
    EXPECT_EQ(f(state_of(o, 1) + kScale), 1.0f);
    EXPECT_EQ(mem().u8(state_of(o, 1) + 0x3B), 3);
    const float want[] = {1.0f, 1.05f, 1.1f};
    // Age 0 starts part 0's cycle at 1.0, not at the init's 1.8, and the scale then gains 0.05 a
    // frame.
    for (float w : want) {
        run_state(o);
        EXPECT_FLOAT_EQ(f(state_of(o, 0) + kScale), w);
    }
    // This halfword holds the age at 1, so ten runs pass the duration of 3 without an end. Once it
    // is cleared, the next runs have ages 2, 3 and 4.
    mem().u16(spawner + 0x3E, 1);
    for (int frame = 0; frame < 10; ++frame) run_state(o);
    EXPECT_EQ(installed(o), v::effect_limb_spark_step) << "held at age 1";
    EXPECT_FLOAT_EQ(f(state_of(o, 0) + kScale), 1.05f);
    mem().u16(spawner + 0x3E, 0);
    run_state(o);
    run_state(o);
    EXPECT_EQ(installed(o), v::effect_limb_spark_step);
    run_state(o);  // the age before it 4 > duration 3
    EXPECT_EQ(installed(o), v::object_destroy_counted);
}

TEST_F(EffectHoming, TheLimbRiseRisesSlowerWithAgeAndRollsEachPartByItsPlace) {
    fake(v::model_random_limb_point);
    f64(0x801E3650, 0.125);
    Spawn s;
    s.count = 4;
    s.duration = 50;
    const uint32_t o = begin(v::effect_limb_rise_init, s);
    // y and roll are zeroed so the checks see the two steps alone. The faked limb point writes
    // nothing, so re-placing parts 0 and 1 at age 0 leaves y at 0.
    for (uint32_t i = 0; i < 4; ++i) mem().f32(state_of(o, i) + 8, 0.0f).u16(state_of(o, i) + 0x14, 0);
    run_state(o);  // age 0: 1.0 up
    run_state(o);  // age 1: 0.875 up
    // The roll steps per frame are -10240, -6144, -2048 and 2048, 4096 apart by part number.
    // Angles wrap at 8192: -20480 + 3 * 8192 = 4096, and the other three reach 4096 too.
    const uint16_t rolls[] = {static_cast<uint16_t>((-2 * 10240) & 0x1FFF), static_cast<uint16_t>((-2 * 6144) & 0x1FFF),
                              static_cast<uint16_t>((-2 * 2048) & 0x1FFF), 4096};
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(f(state_of(o, i) + 8), 1.875f) << i;
        EXPECT_EQ(mem().u16(state_of(o, i) + 0x14), rolls[i]) << i;
    }
}

}  // namespace effect_homing_test
