// The guardian's shots, each made by the real spawner and run by the real
// framework through the kinds' rows of file 10's tables: the arc shot's aim,
// gravity, steering and its three ends; the straight shot's drops and end;
// the trail's fade; the spark wave; the orb and the homing orb's ends, fade-in
// and pulse. Goldens from area_guardian_oracle.c.
#include <algorithm>
#include <bit>

#include "game/vram/core.h"
#include "tests/game/area_30/guardian_fixture.h"

namespace guardian_shots_test {

using namespace gametest::area_modules;  // NOLINT

// area_guardian_oracle.c: the arc shot's speed and the pulse's reds.
constexpr uint32_t kArcSpeedBits = 0x4073DB65;
// The reds for nine phases 0x400 apart, an eighth of a turn each. Phase 4 has cosine -1, so 0.5 *
// 255 = 127.5 is stored as 127, and the ninth entry has come full circle to 255.
constexpr uint32_t kPulseRed[9] = {255, 236, 191, 146, 127, 146, 191, 236, 255};

// Runs one shot at a time against planted constants. The two hit tests are fakes that answer no by
// default, so a shot flies on until a test changes the answer or one of the shot's own limits is
// reached.
class GuardianShots : public GuardianTest {
protected:
    // The module's constants are a mix of doubles and floats lying side by side, so each has to be
    // written in its own width. An eight-byte write at 0x8024F054, for example, would run into the
    // double at 0x8024F058.
    GuardianShots() {
        for (const auto& [at, v] : {std::pair{0x8024F058u, 0.05}, {0x8024F060u, 1.5}, {0x8024F068u, -0.25},
                                    {0x8024F070u, 0.5}, {0x8024F078u, 0.1}, {0x8024F080u, -0.5}, {0x8024F088u, 0.1},
                                    {0x8024F0A0u, 0.05}, {0x8024F0A8u, 20.0}, {0x8024F0B0u, 0.5}, {0x8024F0D0u, 0.02},
                                    {0x8024F0D8u, 0.3}, {0x8024F0E0u, 0.05}, {0x8024F0E8u, -0.3}, {0x8024F0F0u, 0.05}})
            image_f64(at, v);
        for (const auto& [at, v] : {std::pair{0x8024F054u, 0.2f}, {0x8024F090u, 0.3f}, {0x8024F094u, 0.6f},
                                    {0x8024F098u, 0.35f}, {0x8024F09Cu, 0.7f}, {0x8024F0B8u, 0.4f}, {0x8024F0C8u, 0.45f},
                                    {0x8024F0BCu, 0.3f}, {0x8024F0C0u, 0.5f}, {0x8024F0C4u, 0.6f}, {0x8024F0F8u, 0.7f},
                                    {0x8024F0FCu, 0.8f}})
            image_f32(at, v);
    }
    void SetUp() override {
        GuardianTest::SetUp();
        plant_float_math();
        segment = &fake(vram::segment_hit_test).returns({0});
        contact = &fake(fv::player_launch_on_contact).returns({0});
        place_player_at(0.0f, 0.0f, 0.0f);
    }
    // A shot of kind k made and set up by the framework (its first frame).
    uint32_t shot(uint8_t k, float x, float y, float z, float vx = 0.0f, float vy = 0.0f, float vz = 0.0f,
                  uint32_t heading = 0) {
        const uint32_t o = spawn(k, x, y, z, vx, vy, vz, heading);
        run(vram::main_frame);
        return o;
    }
    // Membership in the area is tested first, so the state word is read only from an object that
    // still belongs to it.
    bool flying(uint32_t o) { return under(area, o) && state(o) == fv::moving_object_move_step; }
    size_t effects_of(uint32_t type) const {
        return static_cast<size_t>(std::count_if(made_effects.begin(), made_effects.end(),
                                                 [type](const EffectCall& e) { return e.type == type; }));
    }
    Fake *segment{}, *contact{};
};

TEST_F(GuardianShots, TheArcShotAimsAtThePlayerWithASpeedByItsDistance) {
    // The offsets 30 and 41 give a distance of about 50.80, so the speed is 1.5 * 0.05 * 50.80,
    // about 3.81.
    place_player_at(30.0f, 0.0f, 41.0f);
    const uint32_t o = shot(kArc, 0.0f, 10.0f, 0.0f);
    ASSERT_TRUE(flying(o));
    const uint32_t c = compact(o, 0);
    EXPECT_EQ(mem().u32(c + 0x30), 0xC017AF90u);
    EXPECT_EQ(mem().u32(c + 0x24) & 0x400, 0x400u);
    EXPECT_EQ(fx(c + 0x18), 0.2f);
    EXPECT_EQ(fx(c + 0x20), 0.2f);
    ctx().f12.fl = 30.0f;
    ctx().f14.fl = 41.0f;
    const uint32_t heading = run(vram::angle_atan2);
    EXPECT_EQ(mem().u16(o + 0xA2), heading);
    // The speed: 1.5 * (0.05 * sqrtf(30^2 + 41^2)) in double, as a float (the oracle's bits).
    const float speed = std::bit_cast<float>(kArcSpeedBits);
    // Sine and cosine come from the game's own routines, called with the same heading, so the
    // velocity can be compared exactly.
    run(vram::angle_sin, heading);
    const float s = ctx().f0.fl;
    run(vram::angle_cos, heading);
    const float co = ctx().f0.fl;
    EXPECT_EQ(fx(o + 0x40), speed * s);
    EXPECT_EQ(fx(o + 0x48), speed * co);
    EXPECT_EQ(fx(o + 0x44), 4.0f);
    EXPECT_EQ(ids(positioned).back(), 0x316u);
    // Its first update: gravity in double, the trail, its part at its place.
    run(vram::main_frame);
    EXPECT_EQ(fx(o + 0x44), 3.75f);
    EXPECT_EQ(effects_of(22), 1u);
    EXPECT_EQ(fx(o + 0x98), 13.75f) << "moved by its velocity after the update";
    // The update places the part before the framework adds the velocity, so the drawn part is one
    // frame behind the object: 10 against 13.75.
    EXPECT_EQ(fx(compact(o, 0) + 8), 10.0f) << "the part where the update found it";
    EXPECT_EQ(mem().u16(compact(o, 0) + 0x12), 0x800u);
}

TEST_F(GuardianShots, AShotAboveThePlayerRisesAndFallsStraightAndBurstsAtTheFloorLevel) {
    // The player is straight below in x and z, so the distance is 0 and with it the horizontal
    // speed; only the vertical motion is left.
    place_player_at(5.0f, 0.0f, 5.0f);
    const uint32_t o = shot(kArc, 5.0f, 0.0f, 5.0f);
    ctx().f12.fl = 0.0f;
    ctx().f14.fl = 0.0f;
    EXPECT_EQ(mem().u16(o + 0xA2), run(vram::angle_atan2)) << "the game's atan2(0, 0)";
    EXPECT_EQ(fx(o + 0x40), 0.0f);
    EXPECT_EQ(fx(o + 0x48), 0.0f);
    size_t n = 0;
    while (flying(o) && n < 200) run(vram::main_frame), ++n;
    ASSERT_FALSE(flying(o));
    EXPECT_EQ(effects_of(23), 1u) << "the floor burst";
    EXPECT_EQ(made_effects.back().y, -20.0f);
    const gametest::FakeCall& test = contact->calls().back();
    // The shot drops past -20 instead of landing on it exactly. Burst and contact test are set to
    // the floor level, while the sound keeps the position the shot really reached.
    EXPECT_EQ(test.f14, -20.0f) << "the player tested at the floor level";
    EXPECT_EQ(std::bit_cast<float>(test.a[3]), 12.0f) << "with the large radius";
    EXPECT_EQ(test.stack[3], 80u);
    EXPECT_LT(positioned->calls().back().f14, -20.0f) << "its sound at its own, lower place";
}

TEST_F(GuardianShots, ShotDownTheArcShotMakesTrailAndBurstAndTestsNoContact) {
    place_player_at(50.0f, 0.0f, 0.0f);
    const uint32_t o = shot(kArc, 0.0f, 10.0f, 0.0f);
    // A tracked object is built by hand, positioned on the shot and entered in the slot at
    // kTracked + 8, the one checked to be empty at the end.
    const uint32_t t = run(vram::object_create_child, area, object_template(41, 0x53484F54, 0x100, 0, kTrackedRoutine));
    mem().f32(t + 0x90, 0.0f).f32(t + 0x94, 10.0f).f32(t + 0x98, 0.0f).f32(t + 0x40, -1.0f).f32(t + 0x48, 0.0f);
    mem().f32(t + 0xA4, 20.0f).f32(t + 0xAC, 0.0f).u32(kTracked + 8, t);
    mem().f32(kRecords + 0x20 * kArc + 0x10, 2.0f);
    const size_t tests = contact->count();
    run(vram::main_frame);
    EXPECT_FALSE(flying(o));
    EXPECT_EQ(effects_of(22), 1u);
    EXPECT_EQ(effects_of(30), 1u);
    EXPECT_EQ(ids(positioned).back(), 0x3C8u);
    // An unchanged count proves the order: being shot down ends the update before the player is
    // tested, although the trail effect has already been made.
    EXPECT_EQ(contact->count(), tests);
    EXPECT_EQ(mem().u32(kTracked + 8), 0u);
}

TEST_F(GuardianShots, TheArcShotSteersItsZTowardThePlayerUpToItsBounds) {
    struct Case {
        float player_z, vz, after;
    };
    // Speeds already at 0.5 or -0.5 are left alone, and so is a shot level with the player,
    // whatever speed it has.
    const Case cases[] = {{10.0f, 0.0f, 0.1f}, {10.0f, 0.5f, 0.5f}, {-10.0f, 0.0f, -0.1f}, {-10.0f, -0.5f, -0.5f},
                          {0.0f, 0.25f, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player_z);
        place_player_at(100.0f, 0.0f, c.player_z);
        // The arc shot's set-up would aim it and overwrite the velocity, so its entry in the table
        // is zeroed and the shot keeps the z speed of the case.
        mem().u32(mo::kInitRoutines + 4 * kArc, 0);  // no set-up: the velocity as given
        const uint32_t o = shot(kArc, 0.0f, 10.0f, 0.0f, 0.0f, 0.0f, c.vz);
        run(vram::main_frame);
        // A changed speed is worked out in double and then narrowed, since the float written in
        // the table may differ from that result in the last bit.
        EXPECT_EQ(fx(o + 0x48), static_cast<float>(c.after == c.vz ? c.vz : c.vz + (c.after > c.vz ? 0.1 : -0.1)));
        run(vram::object_destroy, o);
    }
}

TEST_F(GuardianShots, TheStraightShotFliesAtFourteenDropsItsTrailAndEndsBeyondThePlayer) {
    place_player_at(0.0f, 0.0f, 0.0f);
    const uint32_t o = shot(kStraight, -30.0f, 5.0f, 0.0f, 0.0f, 0.0f, 0.0f, 2048);
    const uint32_t c = compact(o, 0);
    EXPECT_EQ(mem().u32(c + 0x30), 0xC0249A58u);
    EXPECT_EQ(mem().u32(c + 0x48), 0xFFFFFFC8u) << "255, 255, 255, alpha 200";
    EXPECT_EQ(mem().u8(c + 0x4E), 255u);
    EXPECT_EQ(fx(c + 0x18), 0.3f);
    EXPECT_EQ(fx(c + 0x20), 0.6f);
    EXPECT_EQ(mem().u16(c + 0x12), 2048u);
    run(vram::angle_sin, 2048);
    // Heading 2048 is a quarter of 8192, where the sine is at its largest, so the shot flies along
    // x.
    EXPECT_EQ(fx(o + 0x40), static_cast<float>(14.0 * ctx().f0.fl));
    EXPECT_EQ(ids(positioned).back(), 0x314u);
    record_spawns();
    size_t n = 0;
    while (flying(o) && n < 20) run(vram::main_frame), ++n;
    EXPECT_FALSE(flying(o));
    const auto drops = spawned(kTrail);
    // x -30, -16, -2, 12, 26, 40, 54 drop; 68 >= 0 + 60 ends first.
    EXPECT_EQ(drops.size(), 7u);
    EXPECT_EQ(drops[0].heading, 2048u);
    // Seven frames drop a trail piece, and the eighth finds the shot at 68 and ends it before
    // anything is dropped.
    EXPECT_EQ(n, 8u);
}

TEST_F(GuardianShots, TheStraightShotDropsBeforeTheContactAndEndsAtOnceSixtyBeyond) {
    place_player_at(0.0f, 0.0f, 0.0f);
    record_spawns();
    // Placed exactly on the limit to show that 60 beyond already ends the shot, and that this is
    // checked before the drop.
    const uint32_t far = shot(kStraight, 60.0f, 5.0f, 0.0f, 0.0f, 0.0f, 0.0f, 2048);
    run(vram::main_frame);
    EXPECT_FALSE(flying(far));
    EXPECT_TRUE(spawned(kTrail).empty()) << "60 beyond: ends without a drop";
    const uint32_t near = shot(kStraight, 0.0f, 5.0f, 0.0f, 0.0f, 0.0f, 0.0f, 2048);
    // The answer is changed only after the set-up frame, so the coming update is the first to see
    // a contact.
    contact->returns({1});
    run(vram::main_frame);
    EXPECT_FALSE(flying(near));
    EXPECT_EQ(spawned(kTrail).size(), 1u) << "the drop before the contact";
    EXPECT_EQ(effects_of(1), 1u);
    EXPECT_EQ(std::bit_cast<float>(contact->calls().back().a[3]), std::bit_cast<float>(0x3DCCCCCDu));
    EXPECT_EQ(contact->calls().back().stack[3], 70u);
}

TEST_F(GuardianShots, TheTrailFadesBy24AndWrapsBelow24AsTheGameDoes) {
    const uint32_t o = shot(kTrail, 0.0f, 5.0f, 0.0f);
    const uint32_t c = compact(o, 0);
    EXPECT_EQ(mem().u32(c + 0x48), 0x4040FFA0u) << "64, 64, 255, alpha 160";
    EXPECT_EQ(mem().u8(c + 0x4E), 100u);
    std::vector<uint32_t> alphas;
    while (flying(o) && alphas.size() < 10) {
        run(vram::main_frame);
        // The address was taken while the shot was alive, so the alpha can still be read in the
        // frame that ends it. Starting at 160 and losing 24 a frame, it ends on reaching 16.
        alphas.push_back(mem().u8(c + 0x4B));
    }
    EXPECT_EQ(alphas, (std::vector<uint32_t>{136, 112, 88, 64, 40, 16}));
    EXPECT_FALSE(flying(o));
    const uint32_t w = shot(kTrail, 0.0f, 5.0f, 0.0f);
    // Alpha 10 cannot come up when counting down from 160 by 24, so it is planted. As an unsigned
    // byte, 10 - 24 becomes 242, which is too high to end the trail.
    mem().u8(compact(w, 0) + 0x4B, 10);
    run(vram::main_frame);
    EXPECT_EQ(mem().u8(compact(w, 0) + 0x4B), 242u) << "10 - 24 wraps";
    EXPECT_TRUE(flying(w)) << "and lives on";
}

TEST_F(GuardianShots, TheSparkWaveShedsASparkAFrameAndEndsBeyondThePlayerOrOnIt) {
    place_player_at(0.0f, 0.0f, 0.0f);
    const uint32_t far = shot(kWave, 60.0f, 0.0f, 0.0f, 0.5f);
    EXPECT_EQ(ids(positioned).back(), 0x311u);
    run(vram::main_frame);
    EXPECT_FALSE(flying(far));
    // Ending beyond the player comes before the spark is shed, while a contact below comes after
    // it; the particle counts 0 and 2 pin down that order.
    EXPECT_TRUE(made_particles.empty());
    EXPECT_EQ(ids(sounds).back(), 0x65Bu);
    const uint32_t o = shot(kWave, 0.0f, 0.0f, 0.0f, 0.5f);
    run(vram::main_frame);
    EXPECT_EQ(fx(o + 0x40), static_cast<float>(0.5f + 0.05));
    ASSERT_EQ(made_particles.size(), 1u);
    EXPECT_EQ(made_particles[0].type, 8u);
    EXPECT_EQ(made_particles[0].b[0], 110u);
    contact->returns({1});
    run(vram::main_frame);
    EXPECT_FALSE(flying(o));
    EXPECT_EQ(made_particles.size(), 2u) << "the contact frame still sheds its spark";
    EXPECT_EQ(effects_of(7), 1u);
    EXPECT_EQ(ids(positioned).back(), 0x3E2u);
    EXPECT_EQ(contact->calls().back().stack[3], 120u);
}

struct OrbEnd {
    const char* what;
    uint8_t kind;
    float x;
    // The answers the two fakes give during the one update under test: whether the path meets a
    // shape, and whether the player is touched.
    bool hits_shape, contact;
    uint16_t timer;
    bool ends;
    uint32_t particle_type;  // 0: none
    // Shows the order of the checks. Meeting a shape leaves the count at 0 for the orb, which
    // looks for shapes first, but at 1 for the homing orb, which tests the player before.
    size_t contact_tests;
};

TEST_F(GuardianShots, TheOrbsEndOnTheirConditions) {
    place_player_at(0.0f, 0.0f, 0.0f);
    const OrbEnd cases[] = {
        {"orb 50 beyond", kOrb, 50.0f, false, false, 0, true, 0, 0},
        {"orb meets a shape", kOrb, 0.0f, true, false, 0, true, 9, 0},
        {"orb at 600 frames", kOrb, 0.0f, false, false, 600, true, 0, 0},
        {"orb at 599", kOrb, 0.0f, false, false, 599, false, 0, 1},
        {"orb on the player", kOrb, 0.0f, false, true, 0, true, 22, 1},
        {"homing 50 beyond", kHoming, 50.0f, false, false, 0, true, 0, 0},
        {"homing meets a shape", kHoming, 0.0f, true, false, 0, true, 22, 1},
        {"homing at 600", kHoming, 0.0f, false, false, 600, true, 0, 0},
        {"homing on the player", kHoming, 0.0f, false, true, 0, true, 22, 1},
    };
    for (const OrbEnd& c : cases) {
        SCOPED_TRACE(c.what);
        const uint32_t o = shot(c.kind, c.x, 0.0f, 0.0f);
        // The timer is planted after the set-up frame, so the next update starts from exactly this
        // value: 600 ends the shot, 599 does not.
        mem().u16(o + 0x3C, c.timer);
        segment->returns({c.hits_shape ? 1u : 0u});
        contact->returns({c.contact ? 1u : 0u});
        made_particles.clear();
        const size_t tests = contact->count();
        run(vram::main_frame);
        EXPECT_EQ(flying(o), !c.ends);
        EXPECT_EQ(made_particles.size(), c.particle_type != 0 ? 1u : 0u);
        if (c.particle_type != 0 && !made_particles.empty()) {
            EXPECT_EQ(made_particles[0].type, c.particle_type);
        }
        EXPECT_EQ(contact->count() - tests, c.contact_tests);
        // A surviving orb, as in the case at 599, would run in the next case too and add its own
        // contact test to the count.
        if (flying(o)) run(vram::object_destroy, o);
    }
}

TEST_F(GuardianShots, TheOrbsCollisionSegmentsRunFromTheirPreviousPlaceTheHomingOrbsFiveHigher) {
    place_player_at(0.0f, 0.0f, 0.0f);
    std::vector<std::array<float, 6>> segs;
    segment->does([&](uint8_t* r, vuderu_context* c) {
        // The first two coordinates arrive in f12 and f14, the next two as bits in integer
        // registers and the last two on the stack from offset 0x10. The first three make the start
        // of the segment and the last three its end.
        const uint32_t sp = static_cast<uint32_t>(c->r29);
        segs.push_back({c->f12.fl, c->f14.fl, std::bit_cast<float>(static_cast<uint32_t>(c->r6)),
                        std::bit_cast<float>(static_cast<uint32_t>(c->r7)), std::bit_cast<float>(game::load_u32(r, sp + 0x10)),
                        std::bit_cast<float>(game::load_u32(r, sp + 0x14))});
        c->r2 = 0;
    });
    const uint32_t orb = shot(kOrb, -10.0f, 2.0f, 1.0f, 1.0f, 0.5f, 0.25f);
    run(vram::main_frame);
    ASSERT_EQ(segs.size(), 1u);
    // The start is the present place minus the velocity: -10 - 1 = -11, 2 - 0.5 = 1.5 and 1 - 0.25
    // = 0.75.
    EXPECT_EQ(segs[0], (std::array<float, 6>{-11.0f, 1.5f, 0.75f, -10.0f, 2.0f, 1.0f})) << "from the previous place";
    run(vram::object_destroy, orb);
    segs.clear();
    shot(kHoming, -10.0f, 2.0f, 1.0f, 1.0f, 0.5f, 0.0f);
    run(vram::main_frame);
    ASSERT_EQ(segs.size(), 1u);
    const float vx = static_cast<float>(1.0f + 0.02);  // its x speed after this update's step
    const float vz = static_cast<float>(0.0f - 0.05);  // steered toward the player's z 0
    EXPECT_EQ(segs[0], (std::array<float, 6>{-10.0f - vx, static_cast<float>(2.0f + 5.0 - 0.5f), 1.0f - vz, -10.0f, 2.0f, 1.0f}))
        << "from 5 higher: y + 5 - vy";
}

TEST_F(GuardianShots, TheHomingOrbFadesInOnItsSeventhUpdateAndPulsesItsColour) {
    place_player_at(0.0f, 0.0f, 0.0f);
    // From x -200 the orb stays far short of the limit 50 beyond the player, so it lives through
    // all nine updates.
    const uint32_t o = shot(kHoming, -200.0f, 0.0f, 0.0f);
    const uint32_t c = compact(o, 0);
    EXPECT_EQ(mem().u8(c + 0x4B), 0u);
    EXPECT_EQ(ids(positioned).back(), 0x313u);
    std::vector<uint32_t> alphas, reds;
    for (int i = 0; i < 9; ++i) {
        run(vram::main_frame);
        alphas.push_back(mem().u8(c + 0x4B));
        reds.push_back(mem().u8(c + 0x4C));
    }
    // The alpha grows by 32 a frame up to 192; the seventh update stores 255 directly instead of
    // 224, and it stays there.
    EXPECT_EQ(alphas, (std::vector<uint32_t>{32, 64, 96, 128, 160, 192, 255, 255, 255}));
    // The pulse: s = cos(0x400 k) * 0.25 + 0.75, its second colour's red s * 255 (the oracle's values).
    EXPECT_EQ(reds, (std::vector<uint32_t>(std::begin(kPulseRed), std::end(kPulseRed))));
    // The phase wraps at a full turn: 9 * 0x400 = 0x2400 is stored as 0x400.
    EXPECT_EQ(mem().u16(o + 0x92), (9u * 0x400u) & 0x1FFFu);
    EXPECT_EQ(mem().u8(c + 0x48), 255u);
}

}  // namespace guardian_shots_test

namespace guardian_shots_test {

// The oracle's vz after each of eight updates toward a player at greater z.
constexpr uint32_t kSteerBits[8] = {0x3D4CCCCD, 0x3DCCCCCD, 0x3E19999A, 0x3E4CCCCD,
                                    0x3E800000, 0x3E99999A, 0x3E99999A, 0x3E99999A};

TEST_F(GuardianShots, TheHomingOrbSteersItsZUpToItsBoundInDouble) {
    place_player_at(0.0f, 0.0f, 100.0f);
    const uint32_t o = shot(kHoming, -200.0f, 0.0f, 0.0f);
    for (uint32_t n = 0; n < 8; ++n) {
        SCOPED_TRACE(n);
        run(vram::main_frame);
        // Read as floats, the expected bits rise by 0.05 from 0.05 to 0.3 in six updates and then
        // hold. Comparing bits also catches a sum made in single precision that differs only in
        // the last place.
        EXPECT_EQ(mem().u32(o + 0x48), kSteerBits[n]);
    }
}

}  // namespace guardian_shots_test
