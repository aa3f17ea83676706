// The spinning top: frozen but counting while contact is blocked, parked by
// event flag 647, the charges with their sparks and (scenes 40 on) the throw,
// the pause that after five winds down, the rise, the spin-up's children and
// four-way bursts, the glowing hover, the falls, hits (255 when hit with 0
// left), the burst to the drop, the contact launch and the wall mirror.
#include <algorithm>

#include "game/vram/field_objects.h"
#include "tests/game/field_objects/update_fixture.h"

namespace spinning_top_test {

using namespace gametest;
namespace fov = game::field_objects::vram;

// Runs the top's real update through its states, one frame a call, and checks its motion, children
// and sounds. Each test writes the state at object + 0x90, the timer at + 0x3C and the spin,
// charge count or velocity it needs instead of playing through from the start. Many states end in
// a shared tail that turns the body and tests contact; a blocked, parked or state 0 frame leaves
// before it. Of the part records, the first is the body and the second the glow shown in the
// hover.
class SpinningTop : public UpdateTest {
protected:
    SpinningTop() {
        // Player and top share x = 1.5, so they are apart along z alone: 60 - 3.5 = 56.5, the
        // distance the throw uses.
        put_player(1.5f, 2.5f, 60.0f);
        put_f64(0x8021AE20, 1.0);
        put_f64(0x8021AE28, 0.25);
        put_f64(0x8021AE30, 0.125);
        put_f64(0x8021AE38, 0.05);
        mem().f32(0x8021AE40, 2.0f);
        put_f64(0x8021AE48, 0.5);
        put_f64(0x8021AE50, 0.5);
        put_f64(0x8021AE58, 2.0);
        put_f64(0x8021AE60, 0.25);
        put_f64(0x8021AE68, -1.0);
        put_f64(0x8021AE78, 1.0);
        // Replacement values for the hover's clamps. z gets 1.5 where the limits are 1.0, so its
        // result can't be mistaken for the limit or for x's value.
        mem().f32(0x8021AE70, -1.0f).f32(0x8021AE80, 1.0f).f32(0x8021AE84, -1.5f).f32(0x8021AE88, 1.5f);
        put_f64(0x8021AE90, 0.25);
        put_f64(0x8021AE98, 1.0);
        put_f64(0x8021AEA0, 0.5);
        put_f64(0x8021AEA8, 1.0);
        mem().f32(0x8021AF0C, 0.75f).f32(0x8021AF10, 0.625f);
        init(fov::spinning_top_setup);
        mem().u8(object + 0x90, 2).u16(object + 0x3C, 0).u8(object + 0xB0, 2).u16(object + 0x92, 0).u16(object + 0xA6, 0);
        for (uint32_t k : {0x40u, 0x44u, 0x48u}) mem().f32(object + k, 0.0f);
        // A working length instead of a fixed answer. The third component arrives as raw float
        // bits in r6, hence the bit_cast. Many tests override this with 0, which keeps the wall
        // probes from running.
        lengths = &fake(game::vram::vec3_length).does([](uint8_t*, vuderu_context* c) {
            const float z = std::bit_cast<float>(static_cast<uint32_t>(c->r6));
            c->f0.fl = std::sqrt(c->f12.fl * c->f12.fl + c->f14.fl * c->f14.fl + z * z);
        });
        fake(game::field::vram::sound_fade_by_distance);
        fake(game::field::vram::sound_pan_by_angle);
        voices = &fake(game::vram::sound_queue_voice);
        // Anything logged during setup is dropped, so the exact lists hold just what the frames
        // play.
        heard.clear();
        // By default no line hits anything; tests that need ground or a wall change this.
        ground->returns({0});
    }
    uint32_t frame() { return run(fov::spinning_top_run, object, kTable); }
    uint8_t state() { return mem().u8(object + 0x90); }
    uint16_t timer() { return mem().u16(object + 0x3C); }
    int16_t spin() { return static_cast<int16_t>(mem().u16(object + 0xA6)); }
    // Gives the ids since the test began, so a test that loops over rows slices off what earlier
    // rows played.
    std::vector<uint32_t> played() {
        std::vector<uint32_t> out;
        for (const FakeCall& c : plays->calls()) out.push_back(c.a[0]);
        return out;
    }
    gametest::Fake *lengths, *voices;
};

TEST_F(SpinningTop, WhileContactIsBlockedItFreezesButItsTimerCounts) {
    blocked->returns({1});
    // A charging top at timer 0 would gain speed, so the unchanged vx shows that the state's own
    // code did not run.
    mem().u8(object + 0x90, 4).f32(object + 0x40, 1.0f);
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(timer(), 1u);
    EXPECT_EQ(f32(object + 0x40), 1.0f);
    EXPECT_EQ(launches->count(), 0u);
    EXPECT_EQ(voices->count(), 0u);
}

TEST_F(SpinningTop, EventFlag647ParksItExceptWhenDestroyed) {
    set_event_flag(647);
    // The values start nonzero and the glow starts visible, so that each reset can be seen to
    // happen.
    mem().u8(object + 0x90, 16).u16(object + 0x3C, 40).u16(object + 0x92, 3).u16(object + 0xA6, 50).f32(object + 0x44, 2.0f);
    mem().u8(mem().u32(kTable + 4) + 0x22, 1);
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 2u);
    EXPECT_EQ(timer(), 0u);
    EXPECT_EQ(mem().u16(object + 0x92), 0u);
    EXPECT_EQ(spin(), 0);
    EXPECT_EQ(f32(object + 0x98), -127.0f);
    EXPECT_EQ(mem().u8(mem().u32(kTable + 4) + 0x22), 0u);
    EXPECT_EQ(launches->count(), 0u) << "no tail";
    // The flag is still set. y goes back to 2.5 and the state to a destroyed one, which must not
    // be parked again.
    mem().u8(object + 0x90, 7).f32(object + 0x98, 2.5f);
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 7u);
    EXPECT_EQ(launches->count(), 1u) << "the tail's contact runs in the destroyed states";
    // The explosion (state 8) ignores the flag too: not parked, the body kept.
    mem().u8(object + 0x90, 8).u16(object + 0x3C, 1).f32(object + 0x98, 2.5f);
    mem().u8(mem().u32(kTable + 4) + 0x22, 1);
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 8u);
    EXPECT_EQ(timer(), 2u) << "counting on";
    EXPECT_EQ(f32(object + 0x98), 2.5f);
    EXPECT_EQ(mem().u8(mem().u32(kTable + 4) + 0x22), 1u);
}

// State 0 returns 1 and does nothing else.
TEST_F(SpinningTop, StateZeroReturnsOneAndStays) {
    mem().u8(object + 0x90, 0).f32(object + 0x98, 7.0f);
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 0u);
    EXPECT_EQ(f32(object + 0x98), 7.0f);
    EXPECT_EQ(launches->count(), 0u) << "no tail";
}

// Resting (state 2): the ground test reaches D(0x8021AE20) below y from y - vy;
// without ground it falls (state 6), on the ground from timer 75 it charges
// (state 4) with sound 1409, before that it waits.
TEST_F(SpinningTop, RestingItWaitsTo75ThenChargesAndWithoutGroundFalls) {
    // A length of 0 suppresses the wall probes. They go through the same fake as the ground test
    // and would upset the count of exactly one probe a frame.
    lengths->does([](uint8_t*, vuderu_context* c) { c->f0.fl = 0.0f; });
    struct Case {
        uint16_t t;
        uint32_t on_ground;
        uint8_t state_after;
        uint16_t timer_after;
        bool whirr;
    };
    // 74 and 75 bracket the limit, and 120 shows that it is a minimum and not an exact match.
    // Without ground the timer makes no difference: both rows fall with the timer at 0.
    for (const Case& k : {Case{74, 1, 2, 75, false}, Case{75, 1, 4, 0, true}, Case{120, 1, 4, 0, true}, Case{74, 0, 6, 0, false},
                          Case{75, 0, 6, 0, false}}) {
        // The trace key packs two values: 1074 is timer 74 on the ground, 74 is the same timer
        // without ground.
        SCOPED_TRACE(k.t + 1000 * k.on_ground);
        ground->returns({k.on_ground});
        // vy = 0.5 sets the start of the probe apart from y: 2.5 - 0.5 = 2.0, with the end at 2.5
        // - 1.0 = 1.5.
        mem().u8(object + 0x90, 2).u16(object + 0x3C, k.t).f32(object + 0x98, 2.5f).f32(object + 0x44, 0.5f);
        const std::size_t plays_before = played().size(), probes_before = ground->count();
        ASSERT_EQ(frame(), 1u);
        EXPECT_EQ(state(), k.state_after);
        EXPECT_EQ(timer(), k.timer_after);
        const std::vector<uint32_t> p = played();
        EXPECT_EQ(std::vector<uint32_t>(p.begin() + static_cast<std::ptrdiff_t>(plays_before), p.end()),
                  k.whirr ? std::vector<uint32_t>{1409} : std::vector<uint32_t>{});
        ASSERT_EQ(ground->count(), probes_before + 1);
        const FakeCall& probe = ground->calls().back();
        EXPECT_EQ(probe.f14, 2.0f) << "from y - vy";
        EXPECT_EQ(probe.stack[0], std::bit_cast<uint32_t>(1.5f)) << "to y - 1.0";
    }
}

// The charge's spin: + 11 below timer 20, unchanged from 20 to 39, - 11 from 40.
TEST_F(SpinningTop, TheChargeSpinsUpThenDown) {
    for (const auto& [t, after] : {std::pair<uint16_t, int16_t>{10, 41}, {19, 41}, {20, 30}, {39, 30}, {40, 19}, {45, 19}}) {
        SCOPED_TRACE(t);
        // The spin goes back to 30 for each timer; 19 and 20, then 39 and 40, sit on either side
        // of the two changes.
        mem().u8(object + 0x90, 4).u16(object + 0x3C, t).u16(object + 0xA6, 30);
        ASSERT_EQ(frame(), 1u);
        EXPECT_EQ(spin(), after);
    }
}

// A fall that lands: sound 510 and effect 31 only when the new vy is below -0.5
// (vy - 0.25 each frame here).
TEST_F(SpinningTop, ALandingSoundsOnlyBelowHalfAUnitAFrame) {
    ground->returns({1});
    mem().f32(0x801BBF74, -1.0f);
    // -0.25 becomes exactly -0.5 and stays silent, while -0.3 becomes -0.55 and sounds, so the
    // limit itself does not count as below.
    for (const auto& [vy, sounds] : {std::pair{-0.25f, false}, std::pair{-0.3f, true}}) {
        SCOPED_TRACE(vy);
        heard.clear();
        mem().u8(object + 0x90, 6).u16(object + 0x3C, 0).f32(object + 0x44, vy);
        ASSERT_EQ(frame(), 1u);
        EXPECT_EQ(state(), 4u) << "landed";
        EXPECT_EQ(std::count(heard.begin(), heard.end(), 510u), sounds ? 1 : 0);
    }
}

TEST_F(SpinningTop, ItChargesSparkingAndFromScene40ThrowsAtThePlayerAtTheEnd) {
    // 39 and 40 sit on either side of the scene limit. In whole numbers 39 / 10 is 3, so the
    // sparks' parameter is 60 in the first pass and 80 in the second.
    for (uint32_t sc : {39u, 40u}) {
        SCOPED_TRACE(sc);
        scene = sc;
        children.clear();
        const size_t n_plays = plays->count();
        // One object serves both scenes, so what the first pass left behind has to be cleared.
        mem().u8(object + 0x90, 4).u16(object + 0x3C, 0).u16(object + 0x92, 0).u16(object + 0xA6, 0).u16(object + 0xA0, 0);
        for (uint32_t k : {0x40u, 0x44u, 0x48u}) mem().f32(object + k, 0.0f);
        lengths->does([](uint8_t*, vuderu_context* c) { c->f0.fl = 0.0f; });  // no wall probes
        for (int n = 0; n < 20; ++n) ASSERT_EQ(frame(), 1u);
        EXPECT_EQ(f32(object + 0x40), 20 * 0.25f * sine);
        EXPECT_EQ(spin(), 220);
        for (int n = 20; n < 60; ++n) ASSERT_EQ(frame(), 1u);
        EXPECT_EQ(state(), 4u);
        // Timers 0 to 59 hold 30 even ones with two sparks each. The count is also the index of
        // the first child made in the frame at timer 60.
        const size_t sparks = children.size();
        EXPECT_EQ(sparks, 60u) << "two on each even timer";
        EXPECT_EQ(children[0].subtype, 16u);
        EXPECT_EQ(children[0].param, 20 * (sc / 10));
        EXPECT_EQ(attaches->count(), 0u) << "sparks are not attached";
        ASSERT_EQ(frame(), 1u);  // t 60
        EXPECT_EQ(state(), 11u);
        // From 220, twenty full steps of 11 would reach 0; the pause begins with 22 left instead.
        EXPECT_EQ(spin(), 22);
        EXPECT_EQ(mem().u16(object + 0x92), 1u);
        EXPECT_EQ(f32(object + 0x40), 0.0f);
        EXPECT_EQ(plays->count(), n_plays + 1);
        EXPECT_EQ(played().back(), 1609u);
        ASSERT_EQ(children.size(), sparks + (sc >= 40 ? 3u : 2u)) << "sparks at t 60 too";
        if (sc >= 40) {
            // The throw is made before that frame's two sparks, so it is the first new child.
            const Child& thrown = children[sparks];
            EXPECT_EQ(thrown.subtype, 34u);
            EXPECT_EQ(thrown.param, 100u);
            EXPECT_EQ(thrown.vy, 2.0f);
            // 0.05 x 56.5 is about 2.825, which the sine then turns into the x part.
            EXPECT_EQ(thrown.vx, static_cast<float>(0.05 * std::sqrt(56.5f * 56.5f)) * sine);
        }
    }
}

TEST_F(SpinningTop, AfterFiveChargesItWindsDownRisesAndSpinsUp) {
    lengths->does([](uint8_t*, vuderu_context* c) { c->f0.fl = 0.0f; });
    mem().u8(object + 0x90, 11).u16(object + 0x3C, 15).u16(object + 0x92, 4);
    // The bearing to the player becomes the course of the next charge.
    bearings = {0x222};
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 4u) << "fewer than five: charge again, at the player";
    EXPECT_EQ(mem().u16(object + 0xA0), 0x222u);
    // Same timer, one charge more: the fifth leads to the wind-down and the count starts again
    // from 0.
    mem().u8(object + 0x90, 11).u16(object + 0x3C, 15).u16(object + 0x92, 5);
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 9u);
    EXPECT_EQ(mem().u16(object + 0x92), 0u);
    // These frames stay in state 9 and throw one child upwards; the frame after them starts the
    // rise at vy = 6.
    for (int n = 0; n < 90; ++n) ASSERT_EQ(frame(), 1u);
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0].subtype, 28u);
    EXPECT_EQ(children[0].vy, 10.0f);
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 5u);
    EXPECT_EQ(f32(object + 0x44), 6.0f);
    EXPECT_EQ(heard.back(), 1410u);
    // The rise halves vy each frame. 0.375 is slow enough to end it, and vy is then set to 0
    // rather than left at that value.
    for (int n = 0; n < 4; ++n) ASSERT_EQ(frame(), 1u);  // 3, 1.5, 0.75, 0.375
    EXPECT_EQ(state(), 15u);
    EXPECT_EQ(f32(object + 0x44), 0.0f);
}

TEST_F(SpinningTop, TheSpinUpThrowsItsChildrenAndTwoFourWayBurstsOfEight) {
    lengths->does([](uint8_t*, vuderu_context* c) { c->f0.fl = 0.0f; });
    for (uint32_t sc : {39u, 40u}) {
        SCOPED_TRACE(sc);
        scene = sc;
        children.clear();
        heard.clear();
        mem().u8(object + 0x90, 15).u16(object + 0x3C, 0).u16(object + 0xA6, 0);
        // Timers 0 to 94, one short of the change to the hover, so both bursts and the drops are
        // complete when they are counted.
        for (int n = 0; n < 95; ++n) ASSERT_EQ(frame(), 1u);
        size_t drops23 = 0, shots = 0, flashes = 0;
        for (const Child& c : children) {
            drops23 += c.subtype == 23;
            shots += c.subtype == 19;
            flashes += c.subtype == 21;
        }
        EXPECT_EQ(drops23, sc >= 40 ? 3u : 1u) << "t 30, and 42 and 54 from scene 40";
        // Two bursts in four directions, with one shot and one flash for each: 2 x 4 = 8.
        EXPECT_EQ(shots, 8u);
        EXPECT_EQ(flashes, 8u);
        EXPECT_EQ(std::count(heard.begin(), heard.end(), 548u), 2);
        // children[0] is the drop at timer 30. The first burst comes later in the same frame, so
        // its first shot is next in the list.
        const Child& first = children[1];
        EXPECT_EQ(first.subtype, 19u);
        EXPECT_EQ(first.a, 455u);
        EXPECT_EQ(first.vx, 5.0f * sine);
        EXPECT_EQ(first.vy, static_cast<float>(2.0 * -static_cast<double>(sine)));
        ASSERT_EQ(frame(), 1u);  // t 95
        EXPECT_EQ(state(), 16u);
        // The glow part is switched on as the hover begins; the end of the hover and the parking
        // switch it off.
        EXPECT_EQ(mem().u8(mem().u32(kTable + 4) + 0x22), 1u);
    }
}

// From timer 150 the hover winds down: spin - 11 (after + 11 below 60), the
// glow's alpha - 10 while above 10, sound 1728 at exactly 150.
TEST_F(SpinningTop, FromTimer150TheHoverSpinsDownAndItsGlowFades) {
    lengths->does([](uint8_t*, vuderu_context* c) { c->f0.fl = 0.0f; });
    const uint32_t glow = rec(1);
    struct Step {
        uint16_t t;
        int16_t spin_before, spin_after;
        uint8_t alpha_before, alpha_after;
        bool sound;
    };
    // At 151 the spin of 59 is first raised to 70 and then lowered to 59, so it looks untouched;
    // at 152, 20 goes to 31 and back in the same way. An alpha of 11 still loses 10 and leaves 1,
    // while 10 is kept, so the fade can't wrap below 0.
    const Step steps[] = {{149, 70, 70, 11, 11, false}, {150, 70, 59, 11, 1, true}, {151, 59, 59, 10, 10, false},
                          {152, 20, 20, 200, 190, false}};
    for (const Step& k : steps) {
        SCOPED_TRACE(k.t);
        mem().u8(object + 0x90, 16).u16(object + 0x3C, k.t).u16(object + 0xA6, static_cast<uint16_t>(k.spin_before));
        mem().u8(glow + 0x4B, k.alpha_before);
        const std::size_t before = played().size();
        ASSERT_EQ(frame(), 1u);
        EXPECT_EQ(spin(), k.spin_after);
        EXPECT_EQ(mem().u8(glow + 0x4B), k.alpha_after);
        const std::vector<uint32_t> p = played();
        EXPECT_EQ(std::count(p.begin() + static_cast<std::ptrdiff_t>(before), p.end(), 1728u), k.sound ? 1 : 0);
    }
}

TEST_F(SpinningTop, HoveringItGlowsHomesClampedAndLaunchesFromBelow) {
    lengths->does([](uint8_t*, vuderu_context* c) { c->f0.fl = 0.0f; });
    scene = 57;
    const uint32_t glow = rec(1);
    // The three bytes change by +10, +4 and -12: 254 + 4 = 258 leaves 2, and 5 - 12 = -7 leaves
    // 249.
    mem().u8(object + 0x90, 16).u16(object + 0x3C, 0).u8(glow + 0x4B, 195).u8(glow + 0x4C, 254).u8(glow + 0x4D, 5);
    // 0.9 + 0.25 x 0.5 = 1.025 passes the limit of 1.0.
    mem().f32(object + 0x40, 0.9f);
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(mem().u8(glow + 0x4B), 205u);
    EXPECT_EQ(mem().u8(glow + 0x4C), 2u) << "bytes wrap";
    EXPECT_EQ(mem().u8(glow + 0x4D), 249u);
    EXPECT_EQ(f32(object + 0x40), 1.0f) << "clamped above D(0x8021AE78)";
    EXPECT_EQ(pointers->calls().back().a[1], 217u);
    EXPECT_EQ(launches->count(), 1u) << "only the tail's before t 30";
    // From timer 30 the hover makes two contact tests of its own ahead of the tail's. Index 0 in
    // the log is still the call of the frame before.
    mem().u16(object + 0x3C, 32);
    ASSERT_EQ(frame(), 1u);
    ASSERT_EQ(launches->count(), 4u) << "from y - 8, then y - 20, then the tail's";
    EXPECT_EQ(launches->calls()[1].f14, 2.5f - 8.0f);
    EXPECT_EQ(launches->calls()[2].f14, 2.5f - 20.0f);
    EXPECT_EQ(launches->calls()[1].a[3], std::bit_cast<uint32_t>(5.0f));
    // Scene 57 gives 57 / 10 = 5 in whole numbers, the factor in both this value and the tail's.
    EXPECT_EQ(launches->calls()[1].stack[3], 135u) << "25 x 5 + 10";
    EXPECT_EQ(launches->calls()[3].stack[3], 75u) << "the tail's 15 x 5";
    EXPECT_EQ(launches->calls()[3].a[3], std::bit_cast<uint32_t>(3.0f));
    // At 210 the hover is over: the top falls and the glow goes out.
    mem().u16(object + 0x3C, 210);
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 6u);
    EXPECT_EQ(mem().u8(mem().u32(kTable + 4) + 0x22), 0u);
}

// The hover's ground effect: only while 30 <= timer < 150, on multiples of 4 and
// over ground (a segment from y - vy to y - 60): class-4 effect 32 at the hit's y.
TEST_F(SpinningTop, HoveringOverGroundItMarksItEveryFourthFrame) {
    lengths->does([](uint8_t*, vuderu_context* c) { c->f0.fl = 0.0f; });
    mem().f32(0x801BBF74, -4.0f);
    struct Case {
        uint16_t t;
        uint32_t on_ground;
        bool effect;
    };
    // 32 and 148 are the first and last multiples of 4 inside the range, 28 and 152 the nearest
    // ones outside it. 33 and 34 are in range but off the spacing.
    for (const Case& k : {Case{32, 1, true}, Case{33, 1, false}, Case{34, 1, false}, Case{32, 0, false}, Case{28, 1, false},
                          Case{148, 1, true}, Case{152, 1, false}}) {
        SCOPED_TRACE(k.t + 1000 * k.on_ground);
        ground->returns({k.on_ground});
        effect_kinds.clear();
        effect_y.clear();
        // y is put back for each row because the end of the probe is compared with 2.5 - 60 =
        // -57.5.
        mem().u8(object + 0x90, 16).u16(object + 0x3C, k.t).f32(object + 0x98, 2.5f).f32(object + 0x44, 0.0f);
        ASSERT_EQ(frame(), 1u);
        if (k.effect) {
            ASSERT_EQ(effect_kinds, (std::vector<uint32_t>{32}));
            EXPECT_EQ(effect_y, (std::vector<float>{-4.0f}));
            EXPECT_EQ(ground->calls().back().stack[0], std::bit_cast<uint32_t>(2.5f - 60.0f));
        } else {
            EXPECT_TRUE(effect_kinds.empty());
        }
    }
}

// The homing's clamps, each axis with its own replacement: vx below
// D(0x8021AE68) becomes F(0x8021AE70), vz below it F(0x8021AE84), vz above
// D(0x8021AE78) F(0x8021AE88) (sin 0.5 and cos 0.25 add 0.125 and 0.0625).
TEST_F(SpinningTop, TheHoversClampsReplaceEachAxisWithItsOwnValue) {
    lengths->does([](uint8_t*, vuderu_context* c) { c->f0.fl = 0.0f; });
    // Moved away from the limit of -1.0, so the result shows a replacement and not a clamp to the
    // limit itself.
    mem().f32(0x8021AE70, -0.75f);
    struct Case {
        float vx, vz, vx_after, vz_after;
    };
    // First case: -1.2 + 0.125 = -1.075 is below -1.0 and becomes -0.75, and 1.2 + 0.0625 = 1.2625
    // is above 1.0 and becomes 1.5. Second case: 0.5 + 0.125 = 0.625 is within the limits and
    // stays, and -1.2 + 0.0625 = -1.1375 becomes -1.5.
    for (const Case& k : {Case{-1.2f, 1.2f, -0.75f, 1.5f}, Case{0.5f, -1.2f, 0.625f, -1.5f}}) {
        SCOPED_TRACE(k.vx);
        mem().u8(object + 0x90, 16).u16(object + 0x3C, 0).f32(object + 0x40, k.vx).f32(object + 0x48, k.vz);
        ASSERT_EQ(frame(), 1u);
        EXPECT_EQ(f32(object + 0x40), k.vx_after);
        EXPECT_EQ(f32(object + 0x48), k.vz_after);
    }
}

// The four-way burst: b = (spin angle + k * 0x800) & 0x1FFF goes to each pair's
// +0xA2, with 455 and the top's own +0xA4, 10 out along b (sin 0.5, cos 0.25).
TEST_F(SpinningTop, TheBurstsAnglesWrapRoundTheTurn) {
    lengths->does([](uint8_t*, vuderu_context* c) { c->f0.fl = 0.0f; });
    // Timer 30 is the frame of a burst. Starting at 0x1C00 makes the first quarter turn already
    // pass the end of the range.
    mem().u8(object + 0x90, 15).u16(object + 0x3C, 30).u16(object + 0xA2, 0x1C00).u16(object + 0xA4, 0x0123).u16(object + 0xA6, 0);
    mem().f32(object + 0x94, 1.0f).f32(object + 0x98, 2.0f).f32(object + 0x9C, 3.0f);
    ASSERT_EQ(frame(), 1u);
    ASSERT_EQ(children.size(), 9u) << "the drop, then four pairs";
    // 0x1C00 + 0x800 = 0x2400, which the mask cuts to 0x0400; the next two lie 0x800 further on
    // each.
    const uint32_t b[] = {0x1C00, 0x0400, 0x0C00, 0x1400};
    for (uint32_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        // Shot and flash of a pair share their place and angles. The indices 1 + 2k and 2 + 2k
        // step over the drop at 0.
        for (const Child& c : {children[1 + 2 * k], children[2 + 2 * k]}) {
            EXPECT_EQ(c.a, 455u);
            EXPECT_EQ(c.b, b[k]);
            EXPECT_EQ(c.c, 0x0123u);
            EXPECT_EQ(c.x, 1.0f + 10.0f * 0.5f);
            EXPECT_EQ(c.y, 2.0f);
            EXPECT_EQ(c.z, 3.0f + 10.0f * 0.25f);
        }
        EXPECT_EQ(children[1 + 2 * k].subtype, 19u);
        EXPECT_EQ(children[2 + 2 * k].subtype, 21u);
        EXPECT_EQ(children[2 + 2 * k].vx, 0.0f);
    }
}

// The tail's spin: (spin angle + spin) & 0x1FFF, and part 0 turned to it.
TEST_F(SpinningTop, TheSpinAngleWrapsAndTurnsTheBody) {
    lengths->does([](uint8_t*, vuderu_context* c) { c->f0.fl = 0.0f; });
    // 0x1FF0 + 0x20 = 0x2010, which the mask cuts to 0x10. The body turns about one axis, so its
    // other two angles are 0.
    mem().u8(object + 0x90, 3).u16(object + 0xA2, 0x1FF0).u16(object + 0xA6, 0x20);
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(mem().u16(object + 0xA2), 0x10u);
    EXPECT_EQ(mem().u16(rec(0) + 0x10), 0u);
    EXPECT_EQ(mem().u16(rec(0) + 0x12), 0x10u);
    EXPECT_EQ(mem().u16(rec(0) + 0x14), 0u);
}

TEST_F(SpinningTop, AHitWithNoneLeftWrapsTo255AndTheLastHitDestroysIt) {
    lengths->does([](uint8_t*, vuderu_context* c) { c->f0.fl = 0.0f; });
    gametest::Fake& unslot = fake(game::vram::display_slot_unregister);
    // With 0 hits left the byte goes 0 - 1 = 255, which is not the 0 that destroys the top.
    mem().u8(object + 0x90, 11).u16(object + 0x3C, 0).u8(object + 0xB0, 0);
    shot = 0x80340000;
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(mem().u8(object + 0xB0), 255u);
    EXPECT_EQ(state(), 11u) << "it survives";
    EXPECT_EQ(heard, (std::vector<uint32_t>{937}));
    // Now 1 - 1 = 0, the result that does destroy it.
    mem().u8(object + 0xB0, 1);
    shot = 0x80340000;
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 7u);
    EXPECT_EQ(unslot.calls().back().a[0], mem().u32(kTable));
    EXPECT_EQ(played(), (std::vector<uint32_t>{1609, 1728}));
    EXPECT_EQ(releases->count(), 2u);
    // It falls, lands 3 above the ground and bursts to its drop at t 22.
    mem().f32(0x801BBF74, -1.0f);
    // The hit at y = -1 puts the top at -1 + 3 = 2, with the effect 2 lower at 0.
    ground->returns({1});
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 8u);
    EXPECT_EQ(f32(object + 0x98), 2.0f);
    EXPECT_EQ(effect_y.back(), 0.0f) << "effect 31 below the new height";
    // Were this shot counted, the 0 hits left would wrap to 255 again.
    shot = 0x80340000;
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 8u);
    EXPECT_EQ(releases->count(), 2u) << "a shot at the bursting top is left";
    EXPECT_EQ(mem().u8(object + 0xB0), 0u);
    // The frame above was timer 0 and these are 1 to 21, so the next call is timer 22, which makes
    // the drop and returns 0.
    for (int n = 1; n < 22; ++n) ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(param_words.size(), 1u) << "the flash at t 0";
    EXPECT_EQ(param_words[0][16], 4u);
    EXPECT_EQ(mem().u8(mem().u32(kTable) + 0x22), 0u) << "hidden at t 18";
    EXPECT_EQ(frame(), 0u);
    EXPECT_EQ(drops->count(), 1u);
}

TEST_F(SpinningTop, ItsContactFlashesAtThePlayerAndAWallMirrorsItsCourse) {
    launched = 1;
    // This test keeps the working length, because a length of 0 would mean no wall probe and
    // nothing to mirror on.
    mem().u8(object + 0x90, 3).f32(object + 0x40, 1.0f).f32(object + 0x48, 0.0f).u16(object + 0xA6, 400);
    // The wall's normal, -1 in x and 0 in z. Reflecting a vx of 1 gives 1 - 2 x (1 x -1) x -1 =
    // -1.
    mem().f32(0x801BBF4C, -1.0f).f32(0x801BBF54, 0.0f);
    walls->returns({0});
    ground->returns({1});
    // The bearings are answered in order, and the second one ends up as the new course.
    bearings = {0x800, 0x1800};
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(f32(object + 0x40), -1.0f) << "mirrored on the wall";
    EXPECT_EQ(mem().u16(object + 0xA0), 0x1800u);
    ASSERT_EQ(param_words.size(), 1u);
    EXPECT_EQ(std::bit_cast<float>(param_words[0][1]), 11.5f) << "at the player's y + 9";
    EXPECT_EQ(param_words[0][16], 22u);
    EXPECT_EQ(static_cast<int16_t>(voices->calls().back().a[2]), 768) << "3 x 400 is not below 1108";
}

}  // namespace spinning_top_test
