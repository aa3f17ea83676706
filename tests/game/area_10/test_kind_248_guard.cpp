// File 14's kind-248 actor guarding its place: the hub's order and front
// contact, the ranges and the heading window, the lunge and the close attack
// throwing the player through point 12, the reactions of +0x30, the fixed spot
// of flag 104 with its counter, and the rest. The actor is made by the real
// set-up in area 12 (variant 6, whose first state is not run here) and put
// into the state a case starts from; every frame goes through the object pass.
#include "tests/game/area_10/kind_248_fixture.h"

#include "game/scene_module/module_records.h"
#include "game/scene_module/player_sequences.h"
#include "game/vram/scene_module.h"

namespace kind_248_guard_test {

using namespace gametest::area_modules;  // NOLINT
namespace smv = game::scene_module::vram;

class Kind248Guard : public Kind248Test {
protected:
    static constexpr uint32_t kIdle = a10::func_802438E4_111F4D4;
    Kind248Guard() {
        fake_guard = false;
        image_f32(0x8024AAF0, 56.0f);
        image_f32(0x8024AAF4, 5.0f);
        image_f32(0x8024AAF8, -60.0f);
        image_f32(0x8024AA9C, 0.5f);
    }
    void SetUp() override {
        Kind248Test::SetUp();
        launches = &fake(smv::player_launch);
        sounds_at = &fake(vram::play_sound_at_position);
        fake(vram::model_animate_opt);
        fake(vram::model_blend_step_ex).returns({0});
        mem().u8(k248::kLevel, 0);
    }
    // The actor at (x, 0, z) facing `heading`, in `st` with no blend armed;
    // the player at (px, 0, pz).
    uint32_t guard_at(float x, float z, int16_t heading, uint32_t st, float px, float pz) {
        const uint32_t o = place_248(6, static_cast<int16_t>(x * 10.0f), 0, static_cast<int16_t>(z * 10.0f));
        run(vram::main_frame);
        EXPECT_NE(slot(o), 0u);
        mem().u16(mem().u32(part(o, 0) + 0x2C) + 0x12, static_cast<uint16_t>(heading));
        mem().u16(slot(o) + 0x78, 0).u16(slot(o) + 0x0C, 16);
        run(vram::object_set_state, o, st);
        place_player(px, 0.0f, pz, 0);
        return o;
    }
    uint16_t heading(uint32_t o) { return mem().u16(mem().u32(part(o, 0) + 0x2C) + 0x12); }
    // Seven parts, so that part 6 holds the cue byte.
    uint32_t with_cue_part(uint32_t o) {
        const uint32_t t = part_template(63, 0x43554520, 1, 0x8000, 0);
        for (int i = 0; i < 6; ++i) run(vram::part_create, o, t);
        return mem().u32(part(o, 6) + 0x2C);
    }
    long count_of(uint32_t id) const {
        const std::vector<uint32_t> v = sound_ids();
        return std::count(v.begin(), v.end(), id);
    }
    std::vector<uint32_t> sound_ids() const {
        std::vector<uint32_t> out;
        for (const auto& c : sounds_at->calls()) out.push_back(c.a[3]);
        return out;
    }
    Fake *launches{}, *sounds_at{};
};

// The hub's tests in their order: the game-state bit, the fall in area 13
// (all three conditions), flag 104; otherwise it answers 0.
TEST_F(Kind248Guard, TheHubTestsTheBitThenTheFallThenFlag104) {
    struct Case {
        bool bit, low, flag77, flag104;
        uint16_t area;
        uint32_t installed;  // 0: none, v0 0
    };
    const Case cases[] = {
        {true, true, false, true, 13, a10::func_80244F98_1120B88},
        {false, true, false, true, 13, a10::func_80245AFC_11216EC},
        {false, true, true, true, 13, a10::func_80244C38_1120828},
        {false, true, false, true, 12, a10::func_80244C38_1120828},
        {false, false, false, true, 13, a10::func_80244C38_1120828},
        {false, true, false, false, 14, 0},
        {false, false, false, false, 13, 0},
    };
    for (const Case& c : cases) {
        const uint32_t o = guard_at(0.0f, 80.0f, 0, kIdle, 0.0f, 0.0f);
        mem().u8(0x801BC025, c.bit ? 1 : 0).u16(gs::at(gs::area_number), c.area);
        run(c.flag77 ? vram::event_flag_set : vram::event_flag_clear, 77);
        run(c.flag104 ? vram::event_flag_set : vram::event_flag_clear, 104);
        place_player(0.0f, c.low ? -136.5f : -136.0f, 0.0f, 0);
        EXPECT_EQ(run(a10::func_80242890_111E480, o), c.installed != 0 ? 1u : 0u);
        EXPECT_EQ(state(o), c.installed != 0 ? c.installed : kIdle) << c.bit << c.low << c.flag77 << c.flag104 << c.area;
        run(vram::object_destroy, o);
    }
}

TEST_F(Kind248Guard, TheFrontContactThrowsThePlayerOnEveryFrameInsideTheCircle) {
    // Facing +z, the front point 20.0 ahead at z = -30.
    const uint32_t o = guard_at(0.0f, -50.0f, 0, a10::func_80244FDC_1120BCC, 0.0f, -30.0f);
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(launches->count(), 0u) << "the rest never calls the hub";
    run(vram::object_set_state, o, a10::func_80244714_1120304);  // a state that only calls the hub and goes on
    mem().u32(o + 0x30, 0);
    for (int i = 0; i < 3; ++i) {
        place_player(5.0f, 0.0f, -20.0f, 0);  // 5.0 and 10.0 from the front point
        run(vram::main_frame);
    }
    ASSERT_EQ(launches->count(), 3u);
    for (const auto& c : launches->calls()) {
        EXPECT_EQ(c.a[0], 0u);
        EXPECT_EQ(c.a[1], std::bit_cast<uint32_t>(2.0f));
        EXPECT_EQ(c.a[2], std::bit_cast<uint32_t>(2.0f));
        EXPECT_EQ(c.a[3], 20u) << "the level word's low half";
    }
    EXPECT_EQ(count_of(1725), 3);
}

// The idle state's ranges: near() is strict, so a player exactly at a bound
// counts as beyond it. The player stands behind the actor.
TEST_F(Kind248Guard, TheIdleRangesAreStrictAt54_162And234) {
    struct Case {
        float d;
        uint32_t next;
    };
    const Case cases[] = {{53.5f, a10::func_80244248_111FE38}, {54.0f, a10::func_80243A4C_111F63C},
                          {161.5f, a10::func_80243A4C_111F63C}, {162.0f, kIdle},
                          {233.5f, kIdle},                       {234.0f, a10::func_802445F8_11201E8}};
    for (const Case& c : cases) {
        const uint32_t o = guard_at(0.0f, -50.0f + c.d, 0, kIdle, 0.0f, -50.0f);
        run(vram::main_frame);
        EXPECT_EQ(state(o), c.next) << c.d;
        EXPECT_EQ(mem().u32(o + 0x2C) & 0x80, c.next == kIdle ? 0x80u : 0u) << c.d;
        run(vram::object_destroy, o);
    }
}

// The middle range attacks only with the player in the heading window
// H <= 511 or 7681 <= H <= 8190 (the player straight ahead along +z: H is the
// actor's heading).
TEST_F(Kind248Guard, TheMiddleRangeAttacksOnlyWithThePlayerInTheHeadingWindow) {
    const std::pair<int16_t, bool> cases[] = {{0, true},     {511, true},   {512, false}, {7680, false},
                                              {7681, true}, {8190, true}, {8191, false}};
    for (const auto& [h, in] : cases) {
        const uint32_t o = guard_at(0.0f, -80.0f, h, a10::func_80243A4C_111F63C, 0.0f, 20.0f);
        const size_t before = sounds_at->count();
        run(vram::main_frame);
        EXPECT_EQ(state(o), in ? a10::func_80243B88_111F778 : a10::func_80243A4C_111F63C) << h;
        EXPECT_EQ(sounds_at->count(), before + (in ? 1 : 0)) << h;
        run(vram::object_destroy, o);
    }
}

// The lunge: armed at 1 from the engaged state, one throw away from the actor
// through point 12, ended by part 6's cue byte.
TEST_F(Kind248Guard, TheLungeThrowsThePlayerOnceThroughPoint12AndEndsOnTheCue) {
    const uint32_t o = guard_at(0.0f, -100.0f, 0, a10::func_80243C48_111F838, 0.0f, -40.0f);
    const uint32_t cue = with_cue_part(o);
    mem().u16(o + 0x94, 100).u32(o + 0x30, 0);
    run(vram::main_frame);  // 60.0 away: within 72
    ASSERT_EQ(state(o), a10::func_80243E38_111FA28);
    EXPECT_EQ(mem().u16(o + 0x94), 1u);
    EXPECT_EQ(sound_ids().back(), 1645u);
    points[12] = {0.0f, 10.0f, -45.0f};  // 15.0 from the player, summed over the axes
    for (int i = 0; i < 4; ++i) run(vram::main_frame);
    ASSERT_EQ(launches->count(), 1u) << "a spent contact does not throw again";
    EXPECT_EQ(launches->calls()[0].a[0], 0x800u) << "away from the actor";
    EXPECT_EQ(mem().u16(o + 0x94), 0u);
    EXPECT_EQ(count_of(1725), 1);
    EXPECT_EQ(state(o), a10::func_80243E38_111FA28);
    mem().u8(cue + 0x6A, 1);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a10::func_8024412C_111FD1C);
    EXPECT_GE(static_cast<int16_t>(mem().u16(o + 0x94)), 16);
    EXPECT_LT(static_cast<int16_t>(mem().u16(o + 0x94)), 80);
}

// The close attack uses whatever +0x94 holds on entry: -1 (a countdown left
// over) arms it, 0 does not; a model without point 12 never throws.
TEST_F(Kind248Guard, TheCloseAttackIsArmedByWhatItsCountHoldsAndNeedsAModelWithPoint12) {
    struct Case {
        uint16_t count, parts;
        size_t throws;
    };
    const Case cases[] = {{0xFFFF, 16, 1}, {0, 16, 0}, {0xFFFF, 12, 0}};
    for (const Case& c : cases) {
        const uint32_t o = guard_at(0.0f, -100.0f, 0, a10::func_80244328_111FF18, 0.0f, -40.0f);
        mem().u16(o + 0x94, c.count).u16(slot(o) + 0x0C, c.parts);
        points[12] = {0.0f, 0.0f, -40.0f};
        const size_t before = launches->count();
        for (int i = 0; i < 3; ++i) run(vram::main_frame);
        EXPECT_EQ(launches->count() - before, c.throws) << c.count << " " << c.parts;
        EXPECT_EQ(state(o), a10::func_80244328_111FF18) << "no part 6: the cue is never read";
        run(vram::object_destroy, o);
    }
    EXPECT_EQ(count_of(1725), 0) << "no sound with the close attack's throw";
}

// The engaged state: the count's end first, the reaction bits only on frames
// whose count did not read 0; bit 0x80 is the strong recoil with flag 79 in
// area 16.
TEST_F(Kind248Guard, TheEngagedStateActsOnTheReactionBitsOnlyWhenItsCountDidNotEnd) {
    struct Case {
        uint16_t count;
        uint32_t bits;
        bool flag79;
        uint16_t area;
        uint32_t next;
    };
    const Case cases[] = {
        {0, 0x80, false, 12, a10::func_80244988_1120578},
        {5, 0x80, false, 12, a10::func_802448C8_11204B8},
        {5, 0x80, true, 16, a10::func_80244988_1120578},
        {5, 0x80, true, 12, a10::func_802448C8_11204B8},
        {5, 0x10, true, 16, a10::func_802448C8_11204B8},
    };
    for (const Case& c : cases) {
        const uint32_t o = guard_at(0.0f, -100.0f, 0, a10::func_80243C48_111F838, 0.0f, 0.0f);
        mem().u16(o + 0x94, c.count).u32(o + 0x30, c.bits).u16(gs::at(gs::area_number), c.area);
        run(c.flag79 ? vram::event_flag_set : vram::event_flag_clear, 79);
        run(vram::main_frame);
        EXPECT_EQ(state(o), c.next) << c.count << " " << c.bits << " " << c.area;
        EXPECT_EQ(mem().u16(slot(o) + 0x78), 1u) << "re-armed";
        run(vram::object_destroy, o);
    }
}

TEST_F(Kind248Guard, TheWalkAwayEndsAtOnceOnBit0x08Or0x80) {
    for (uint32_t bits : {0x08u, 0x80u, 0x00u}) {
        const uint32_t o = guard_at(0.0f, -80.0f, 0, a10::func_80244B3C_112072C, 0.0f, 20.0f);
        mem().u16(o + 0x94, 100).u32(o + 0x30, bits);
        run(vram::main_frame);
        EXPECT_EQ(state(o), bits != 0 ? kIdle : a10::func_80244B3C_112072C) << bits;
        EXPECT_EQ(mem().u16(o + 0x94), bits != 0 ? 0u : 99u) << bits;
        run(vram::object_destroy, o);
    }
}

// Flag 104: the fixed spot facing 0, sound 318, then the counter's sound on
// multiples of 120 through the s16 wrap, and the throw out of region 1.
TEST_F(Kind248Guard, TheFixedSpotCountsThroughTheWrapAndThrowsThePlayerOutOfItsRegions) {
    const uint32_t o = guard_at(0.0f, -80.0f, 1234, kIdle, 80.0f, 0.0f);
    run(vram::event_flag_set, 104);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a10::func_80244C38_1120828);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a10::func_80244CE0_11208D0);
    const uint32_t s = mem().u32(part(o, 0) + 0x2C);
    EXPECT_EQ(f32(s + 4), 56.0f);
    EXPECT_EQ(f32(s + 8), 5.0f);
    EXPECT_EQ(f32(s + 12), -60.0f);
    EXPECT_EQ(heading(o), 0u);
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{318}));
    EXPECT_EQ(mem().u8(k248::kShown), 0u);
    // The count (from 32755) played at: 32760 and, after the wrap, -32760.
    mem().u16(slot(o) + 0x78, 0).u16(o + 0x94, 32755);
    std::vector<int> played;
    for (int i = 0; i < 25; ++i) {
        const size_t before = sounds_at->count();
        run(vram::main_frame);
        if (sounds_at->count() > before) played.push_back(i);
    }
    EXPECT_EQ(played, (std::vector<int>{5, 21}));
    EXPECT_EQ(std::bit_cast<float>(sounds_at->calls().back().stack[0]), 1.5f);
    EXPECT_EQ(launches->count(), 0u) << "the player outside both regions";
    // Region 1 with z bounds 0: |y| + |x - 56| + (z - 0) < 20.
    place_player(60.0f, 0.0f, 5.0f, 0);
    run(vram::main_frame);
    ASSERT_EQ(launches->count(), 1u);
    EXPECT_EQ(launches->calls()[0].a[0], 0x800u);
    EXPECT_EQ(launches->calls()[0].a[1], 0u);
    EXPECT_EQ(launches->calls()[0].a[2], std::bit_cast<uint32_t>(0.95f));
}

// The regions with bounds Z0..Z3 = 100.0, 10.0, 105.0, 50.0: below Z0 region 1
// reaches 20.0 - (Z1 - z) either side of x 56 at y 0, region 2 (y -20) reaches
// by Z1 - z while z < Z3; from Z0 on both reach by z - Z2.
TEST_F(Kind248Guard, TheFixedSpotsRegionsTakeTheirZFromTheFourBounds) {
    const uint32_t o = guard_at(0.0f, -80.0f, 1234, kIdle, 80.0f, 0.0f);
    run(vram::event_flag_set, 104);
    for (int i = 0; i < 2; ++i) run(vram::main_frame);
    ASSERT_EQ(state(o), a10::func_80244CE0_11208D0);
    mem().u16(slot(o) + 0x78, 0);  // no blend running
    mem().u32(player + 0x20, 0);   // the player's movement out of the pass: it stays where it is put
    const double bounds[4] = {100.0, 10.0, 105.0, 50.0};
    for (uint32_t i = 0; i < 4; ++i) {
        const uint64_t b = std::bit_cast<uint64_t>(bounds[i]);
        mem().u32(0x8024AB00 + 8 * i, static_cast<uint32_t>(b >> 32)).u32(0x8024AB04 + 8 * i, static_cast<uint32_t>(b));
    }
    struct Case {
        float x, y, z;
        bool thrown;
    };
    for (const Case c : {Case{56.0f, 0.0f, 0.0f, true}, Case{56.0f, 0.0f, -15.0f, false}, Case{60.0f, 0.0f, -5.0f, true},
                         Case{56.0f, -20.0f, 0.0f, true}, Case{56.0f, -20.0f, -15.0f, false}, Case{56.0f, 0.0f, 110.0f, true},
                         Case{56.0f, 0.0f, 130.0f, false}, Case{56.0f, -20.0f, 120.0f, true}}) {
        place_player(c.x, c.y, c.z, 0);
        const size_t before = launches->count();
        run(vram::main_frame);
        EXPECT_EQ(launches->count() - before, c.thrown ? 1u : 0u) << c.x << " " << c.y << " " << c.z;
    }
}

TEST_F(Kind248Guard, TheGameStateBitEndsInTheRestForEver) {
    const uint32_t o = guard_at(0.0f, -80.0f, 0, kIdle, 0.0f, 0.0f);
    mem().u8(0x801BC025, 1);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a10::func_80244F98_1120B88);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a10::func_80244FDC_1120BCC);
    mem().u8(0x801BC025, 0);
    run(vram::event_flag_set, 104);
    for (int i = 0; i < 10; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a10::func_80244FDC_1120BCC);
}

// Variant 0 from its set-up into the guarding behaviour, and the front contact
// through file 56's real player_launch (its rows mapped as when it is loaded).
TEST_F(Kind248Guard, Variant0RisesIntoTheGuardWhichThrowsThePlayerStandingInFront) {
    map_module(game::scene_module::kFile);
    const uint32_t o = place_248(0, 0, 0, -500);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a10::func_802433EC_111EFDC);
    run(vram::event_flag_set, 71);
    run(vram::event_flag_set, 72);
    for (int i = 0; i < 400 && state(o) != a10::func_80243820_111F410; ++i) run(vram::main_frame);
    ASSERT_EQ(state(o), a10::func_80243820_111F410);
    EXPECT_TRUE(flag(73));
    mem().u8(o + 0x4F, 0x77);  // cleared by the start of the behaviour
    place_player(3.0f, 0.0f, -31.0f, 0);  // 3.0 and -1.0 off the front point (0, -30)
    run(vram::main_frame);
    EXPECT_EQ(mem().u32(o + 0x2C) & 0x23E0, 0x23E0u);
    EXPECT_EQ(mem().u32(o + 0x4C), 0x1B1B1B00u);
    EXPECT_EQ(mem().u8(o + 0x50), 10u);
    EXPECT_EQ(mem().u32(o + 0x54) & 0xE1, 0xE1u);
    EXPECT_EQ(mem().u32(slot(o) + 0x1C), mem().u32(k248::kGuardRef));
    EXPECT_EQ(mem().u32(0x801BEB50), part(o, 0)) << "the display slot of the first part";
    ASSERT_EQ(state(o), kIdle);
    run(vram::main_frame);
    EXPECT_EQ(mem().u16(0x801BCAE0) & game::scene_module::psb::kHitPending, game::scene_module::psb::kHitPending);
    EXPECT_EQ(f32(game::scene_module::hit::launch + 4), 2.0f) << "thrown up at 2.0";
    launches = nullptr;
}

}  // namespace kind_248_guard_test

namespace kind_248_guard_test {

// Area 13: three kind-248 actors placed by their spawn records (variants 0, 3
// and 6) play their entrances into the guarding behaviour; one of them throws
// the player standing in its front; the player falling below -136.0 sends the
// guards into the fall path, which sets flag 77.
class Area13Guards : public Kind248Test {
protected:
    Area13Guards() : Kind248Test(13) { fake_guard = false; }
    void SetUp() override {
        Kind248Test::SetUp();
        launches = &fake(smv::player_launch);
        fake(vram::model_animate_opt);
        fake(vram::model_blend_step_ex).returns({0});
    }
    Fake* launches{};
};

TEST_F(Area13Guards, VariantsZeroThreeAndSixPlayTheirEntrancesIntoTheGuardAndTheFallPath) {
    const uint32_t rising = place_248(0, 0, 0, -600, 4);
    const uint32_t leaving = place_248(3, -1500, 0, 0, 5);
    const uint32_t sinking = place_248(6, 1200, 0, -200, 6);
    EXPECT_EQ(mem().u16(gs::at(gs::area_number)), 13u);
    run(vram::main_frame);
    for (uint32_t o : {rising, leaving, sinking}) ASSERT_NE(slot(o), 0u);
    run(vram::event_flag_set, 71);
    run(vram::event_flag_set, 78);
    const uint32_t idle = a10::func_802438E4_111F4D4;
    // Guarding: any state of the behaviour from its start on.
    std::map<uint32_t, bool> reached;
    const auto guarding = [&](uint32_t o) {
        const uint32_t st = state(o);
        return reached[o] = reached[o] || (st >= a10::func_80243820_111F410 && st <= a10::func_80244FDC_1120BCC);
    };
    mem().u32(player + 0x20, 0);  // the player stays where the test puts it
    int frames = 0;
    for (; frames < 1000; ++frames) {
        const bool all = guarding(rising) & guarding(leaving) & guarding(sinking);
        if (all) break;
        if (frames == 200) run(vram::event_flag_set, 72);
        place_player(0.0f, 0.0f, 0.0f, 0);
        run(vram::main_frame);
    }
    EXPECT_TRUE(reached[rising]);
    EXPECT_TRUE(reached[leaving]);
    EXPECT_TRUE(reached[sinking]);
    for (uint32_t o : {rising, leaving, sinking}) run(vram::object_set_state, o, idle);
    EXPECT_TRUE(flag(73));
    EXPECT_EQ(mem().u8(k248::kShown), 1u);
    EXPECT_EQ(mem().u32(k248::kActorObject), sinking) << "the last set-up's object";
    // The rising guard, facing +z at (0, -60), throws the player standing in front.
    const uint32_t s = mem().u32(part(rising, 0) + 0x2C);
    mem().u16(s + 0x12, 0);
    const float front_z = f32(s + 12) + 20.0f;
    place_player(f32(s + 4) + 4.0f, 0.0f, front_z, 0);
    const size_t before = launches->count();
    run(vram::main_frame);
    ASSERT_EQ(launches->count(), before + 1);
    EXPECT_EQ(launches->calls().back().a[0], 0u);
    EXPECT_EQ(launches->calls().back().a[3], 20u);
    // The player below -136.0 with flag 77 clear: every guard takes the fall path.
    place_player(0.0f, -140.0f, 0.0f, 0);
    run(vram::main_frame);
    for (uint32_t o : {rising, leaving, sinking}) EXPECT_EQ(state(o), a10::func_80245AFC_11216EC) << std::hex << o;
    for (int i = 0; i < 40; ++i) run(vram::main_frame);
    EXPECT_TRUE(flag(77));
    EXPECT_EQ(state(rising), a10::func_80245BF8_11217E8);
}

}  // namespace kind_248_guard_test
