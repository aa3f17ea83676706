// The second actor's charges in area 50: the turn into the charge, the timer
// of 64 + random(64), the probe 50 ahead (hits within 40 ignored, the charge
// camera on a farther hit, the ram when the floor is what it met), the struck
// test, the steering and the escape back to the watch; the straight charge;
// the ram's stage count and the fourth hit into the finale; recoil, roar and
// the turn back to the watch.
#include <cmath>

#include "game/area_50/second_actor.h"
#include "game/vram/collision.h"
#include "tests/game/area_50/area_50_fixture.h"

namespace arena_charge_test {

using namespace gametest::area_modules;  // NOLINT
namespace sa = game::area_50::second_actor;

// Each test puts the actor straight into one state, sets the words that state reads, runs single
// frames and then reads back the state, timer, heading and the calls its fakes recorded. The faked
// probe is the centre of it: it notes the segment the charge asks about and answers from hit,
// hit_x, hit_z and hit_object, so a test chooses what the charge meets without building any
// collision geometry. The plain structs at the end hold bit-exact checks of the helper arithmetic,
// which need no actor at all.
class ArenaCharge : public ArenaTest {
protected:
    // Only the identity of this address matters: the charge rams when the object the probe reports
    // equals the word at floor_object, and nothing needs to be placed there.
    static constexpr uint32_t kHitObject = 0x80371230;
    ArenaCharge() {
        // The two levels differ so that a sound check can tell which one was read; 0.75 is the one
        // the straight charge passes with its sound 823.
        image_f32(0x8025C5AC, 0.5f);
        image_f32(0x8025C5A4, 0.75f);
    }
    void SetUp() override {
        ArenaTest::SetUp();
        // A fixed draw makes timers exact: a timer of 64 + random(64) becomes 74.
        randoms = &fake(vram::random_number).returns({10});
        quakes = &fake(vram::camera_quake_request);
        claims = &fake(vram::field_mode_claim);
        // The first two floats arrive in f12 and f14, the next two as raw bits in r6 and r7 and
        // the last two on the stack at 0x10 and 0x14, which is why the six coordinates are
        // gathered in three different ways. Reading r6 as a number instead of as bits would give a
        // wrong z.
        probes = &fake(vram::segment_hit_test_filter3).does([this](uint8_t* r, vuderu_context* c) {
            probe_from = {c->f12.fl, c->f14.fl, std::bit_cast<float>(static_cast<uint32_t>(c->r6))};
            probe_to = {std::bit_cast<float>(static_cast<uint32_t>(c->r7)),
                        game::load_f32(r, static_cast<uint32_t>(c->r29) + 0x10),
                        game::load_f32(r, static_cast<uint32_t>(c->r29) + 0x14)};
            // The answer goes into the query globals, x at offset 0 and z at offset 8, whether or
            // not a hit is returned. The y at offset 4 is left alone.
            game::store_f32(r, gs::at(gs::query_correction), hit_x);
            game::store_f32(r, gs::at(gs::query_correction) + 8, hit_z);
            game::store_u32(r, gs::at(gs::query_object), hit_object);
            c->r2 = hit ? 1 : 0;
        });
    }
    uint32_t actor_in(uint32_t st, float x, float z, int16_t heading) { return second_actor_in(st, x, z, heading); }
    void frame(uint32_t o) { state_frame(o); }
    bool hit = false;
    float hit_x = 0.0f, hit_z = 0.0f;
    uint32_t hit_object = 0;
    std::array<float, 3> probe_from{}, probe_to{};
    Fake *randoms{}, *quakes{}, *claims{}, *probes{};
};

TEST_F(ArenaCharge, TheTurnCloseChargesOnceFacingWithItsSoundAndTheStartDrawsTheTimer) {
    const uint32_t o = actor_in(a50::file18_second_actor_turn_close, 0.0f, 0.0f, 2048);
    hold_player(0.0f, 0.0f, 100.0f);  // straight ahead at heading 0
    mem().u32(arena::marker_enable, 1);
    frame(o);
    EXPECT_EQ(state(o), a50::file18_second_actor_turn_close);
    EXPECT_EQ(mem().u32(arena::marker_enable), 0u);
    EXPECT_NE(heading(o), 2048u) << "turned by at most 64";
    EXPECT_EQ(count_of(1642), 0);
    // The facing test passes at 200, so this frame leaves the turn. Setting the heading directly
    // avoids counting the turns of 64 from 2048.
    mem().u16(first_state(o) + 0x12, 200);
    frame(o);
    EXPECT_EQ(state(o), a50::file18_second_actor_charge_start);
    EXPECT_EQ(count_of(1642), 1);
    EXPECT_EQ(blended.back(), 0xA0000005u) << "the frame still blends into the stand";
    // The start must copy the current hit word into the previous one. A non-zero previous word
    // makes the charge's first frame skip its probe and struck test, so contact left over from
    // before does not end the charge at once.
    mem().u32(o + sa::kHits, 0x1234);
    frame(o);
    EXPECT_EQ(state(o), a50::file18_second_actor_charge);
    EXPECT_EQ(randoms->calls().back().a[0], 64u);
    // 64 plus the faked draw of 10; the start frame itself takes nothing off the timer.
    EXPECT_EQ(timer(o), 74);
    EXPECT_EQ(mem().u32(o + sa::kPreviousHits), 0x1234u);
    EXPECT_NE(mem().u32(o + 0x2C) & 0x80, 0u);
}

// One frame of the charge each; the actor at (100, 0, 0) heading 0 (+z), the
// player 100 ahead.
TEST_F(ArenaCharge, TheProbeRamsTheFloorRecoilsWhenStruckAndIgnoresNearHits) {
    // previous and hits are the hit words of the last frame and this one, hz is the z of the
    // probe's hit and floor says whether the object hit is the floor. sound counts both the sound
    // 823 and the quake, which come together.
    struct Case {
        const char* what;
        uint32_t previous, hits;
        bool hit;
        float hz;
        bool floor;
        uint32_t next;
        bool camera;
        int sound;
    };
    const uint32_t charge = a50::file18_second_actor_charge, ram = a50::file18_second_actor_ram,
                   recoil = a50::file18_second_actor_recoil;
    // The order of the tests shows in the rows. A non-zero previous word skips probe and struck
    // test alike, so the eighth row keeps charging although floor and 0x40 are both present. With
    // previous at zero the floor comes before the struck bits: the fifth row rams, silently,
    // instead of recoiling.
    const Case cases[] = {
        {"nothing met", 0, 0, false, 0.0f, false, charge, false, 0},
        {"a hit 40 ahead", 0, 0, true, 40.0f, true, charge, false, 0},
        {"a hit past 40, not the floor", 0, 0, true, 40.5f, false, charge, true, 0},
        {"the floor past 40", 0, 0, true, 45.0f, true, ram, true, 0},
        {"the floor, struck too", 0, 0x10, true, 45.0f, true, ram, true, 0},
        {"struck 0x10", 0, 0x10, false, 0.0f, false, recoil, false, 1},
        {"struck 0x40", 0, 0x40, false, 0.0f, false, recoil, false, 1},
        {"struck after a hit the frame before", 0x08, 0x40, true, 45.0f, true, charge, false, 0},
        {"after 0x80", 0x80, 0x10, false, 0.0f, false, charge, false, 0},
    };
    const uint32_t o = actor_in(charge, 100.0f, 0.0f, 0);
    mem().u32(arena::floor_object, kHitObject);
    for (const Case& c : cases) {
        // One actor serves every row, so state, place, heading, blend counter, timer and hit words
        // are all put back first; otherwise a row would start from wherever the last one ended.
        run(vram::object_set_state, o, charge);
        mem().f32(first_state(o) + 4, 100.0f).f32(first_state(o) + 12, 0.0f).u16(first_state(o) + 0x12, 0);
        mem().u16(slot(o) + 0x78, 0).u16(o + sa::kTimer, 50);
        mem().u32(o + sa::kPreviousHits, c.previous).u32(o + sa::kHits, c.hits).u8(arena::beast_settled, 1);
        hold_player(100.0f, 0.0f, 100.0f);
        hit = c.hit;
        // The hit shares the actor's x, so hz alone is the distance: 40 is ignored and 40.5
        // already counts.
        hit_x = 100.0f;
        hit_z = c.hz;
        hit_object = c.floor ? kHitObject : kHitObject + 0x100;
        // The recorders keep everything since SetUp, so each row compares against the counts taken
        // just before its frame.
        const size_t cams = requests->calls.size(), probes0 = probes->count();
        const long sounds0 = count_of(823);
        const size_t quakes0 = quakes->count();
        frame(o);
        EXPECT_EQ(state(o), c.next) << c.what;
        EXPECT_EQ(probes->count() - probes0, c.previous == 0 ? 1u : 0u) << c.what;
        size_t charge_cams = 0;
        // Camera requests are told apart by the address of their call site; other requests in the
        // same frame do not count.
        for (size_t i = cams; i < requests->calls.size(); ++i) charge_cams += requests->calls[i].site == 0x8025C16C;
        EXPECT_EQ(charge_cams, c.camera ? 1u : 0u) << c.what;
        // The charge camera also clears beast_settled, even when the object met is not the floor
        // and the charge goes on.
        EXPECT_EQ(mem().u8(arena::beast_settled), c.camera ? 0u : 1u) << c.what;
        EXPECT_EQ(count_of(823) - sounds0, c.sound) << c.what;
        EXPECT_EQ(quakes->count() - quakes0, static_cast<size_t>(c.sound)) << c.what;
        EXPECT_EQ(mem().u16(slot(o) + 0x78), c.next == recoil ? 1u : 0u) << c.what << ": the ram keeps the counter";
        // Only a frame that stays in the charge is held to these two: the hit word becomes the
        // previous one and the timer drops from 50 to 49.
        if (c.next == charge) {
            EXPECT_EQ(mem().u32(o + sa::kPreviousHits), c.hits) << c.what;
            EXPECT_EQ(timer(o), 49) << c.what;
        }
    }
    // The segment starts 20 above the actor's origin at (100, 0, 0) and ends 50 along heading 0,
    // so only z changes, from 0 to 50.
    EXPECT_EQ(probe_from[0], 100.0f);
    EXPECT_EQ(probe_from[1], 20.0f);
    EXPECT_EQ(probe_from[2], 0.0f);
    EXPECT_EQ(probe_to[0], 100.0f);
    EXPECT_EQ(probe_to[1], 20.0f);
    EXPECT_EQ(probe_to[2], 50.0f);
    const auto& q = quakes->calls().back();
    EXPECT_EQ(q.a[2], 30u);
    EXPECT_EQ(q.a[3], std::bit_cast<uint32_t>(0.7f));
}

TEST_F(ArenaCharge, TheChargeEndsInTheRecoverOnItsTimerOrInTheWatchWhenThePlayerEscapes) {
    const uint32_t o = actor_in(a50::file18_second_actor_charge, 0.0f, 0.0f, 0);
    hold_player(0.0f, 0.0f, 100.0f);
    // The timer is lowered first and ends the charge only when negative: 2 gives 1, then 0, then
    // -1, so a timer of n lasts n + 1 frames.
    mem().u16(o + sa::kTimer, 2);
    frame(o);
    frame(o);
    EXPECT_EQ(state(o), a50::file18_second_actor_charge);
    EXPECT_EQ(timer(o), 0);
    frame(o);
    EXPECT_EQ(state(o), a50::file18_second_actor_recover);
    EXPECT_EQ(timer(o), -1);
    EXPECT_EQ(mem().u16(slot(o) + 0x78), 1u);
    run(vram::object_set_state, o, a50::file18_second_actor_charge);
    mem().u16(o + sa::kTimer, 20).u16(slot(o) + 0x78, 0);
    // The distance must be strictly below 162 to keep charging. The timer still loses its frame on
    // the way out, 20 to 19.
    hold_player(0.0f, 0.0f, 162.0f);
    frame(o);
    EXPECT_EQ(state(o), a50::file18_second_actor_watch) << "162 is not within 162";
    EXPECT_EQ(mem().u16(slot(o) + 0x78), 0u) << "no blend into the watch";
    EXPECT_EQ(timer(o), 19);
}

TEST_F(ArenaCharge, TheStraightChargeKeepsItsHeadingAndEndsAFrameAfterItsTimerReadsZero) {
    const uint32_t o = actor_in(a50::file18_second_actor_charge_straight, 0.0f, 0.0f, 1000);
    // The player stands well off the heading, so any steering would show as a change from 1000.
    hold_player(300.0f, 0.0f, 0.0f);
    mem().u16(o + sa::kTimer, 1);
    frame(o);
    EXPECT_EQ(heading(o), 1000u);
    EXPECT_EQ(state(o), a50::file18_second_actor_charge_straight);
    frame(o);
    EXPECT_EQ(state(o), a50::file18_second_actor_recover);
    EXPECT_EQ(timer(o), -1);
    run(vram::object_set_state, o, a50::file18_second_actor_charge_straight);
    // Previous at zero with 0x40 now is a fresh strike, which this charge answers with the recoil
    // just as the steering one does.
    mem().u16(o + sa::kTimer, 30).u16(slot(o) + 0x78, 0).u32(o + sa::kHits, 0x40).u32(o + sa::kPreviousHits, 0);
    frame(o);
    EXPECT_EQ(state(o), a50::file18_second_actor_recoil);
    EXPECT_EQ(sounds_at->calls().back().a[3], 823u);
    EXPECT_EQ(std::bit_cast<float>(sounds_at->calls().back().stack[0]), 0.75f) << "its own level";
}

TEST_F(ArenaCharge, EveryRamHitAdvancesTheStageAndTheFourthStartsTheFinale) {
    const uint32_t floor = place(tmpl(kFloor), 8, 0, 0, 0, 971);
    // The floor object enters itself in floor_object when it runs, so a frame must pass before the
    // ram can find it.
    run(vram::main_frame);
    ASSERT_EQ(mem().u32(arena::floor_object), floor);
    const uint32_t o = actor_in(a50::file18_second_actor_ram, 0.0f, -300.0f, 2048);
    hold_player(300.0f, 0.0f, 300.0f);
    frame(o);
    EXPECT_EQ(state(o), a50::file18_second_actor_ram);
    EXPECT_NE(heading(o), 2048u) << "turned toward the floor";
    struct Case {
        uint8_t stage;
        uint32_t next;
    };
    // Only the hit that takes the stage from 3 to 4 starts the finale. The row at 4 goes to 5 and
    // recoils, so the choice is an equality with 4 and not "at least 4".
    for (const Case& c : {Case{0, a50::file18_second_actor_recoil}, Case{2, a50::file18_second_actor_recoil},
                          Case{3, a50::file18_finale_start}, Case{4, a50::file18_second_actor_recoil}}) {
        run(vram::object_set_state, o, a50::file18_second_actor_ram);
        // Bit 0x08 of the hit word is what lands the ram; the engaged flag is cleared first so
        // that the 1 read afterwards must come from this hit.
        mem().u8(arena::stage, c.stage).u8(arena::second_actor_engaged, 0).u32(o + sa::kHits, 0x08);
        mem().u16(slot(o) + 0x78, 0);
        const size_t claims0 = claims->count(), twins0 = twins->count();
        frame(o);
        EXPECT_EQ(state(o), c.next) << int(c.stage);
        EXPECT_EQ(mem().u8(arena::stage), c.stage + 1);
        EXPECT_EQ(mem().u8(arena::second_actor_engaged), 1u);
        ASSERT_EQ(twins->count() - twins0, 1u);
        EXPECT_EQ(twins->calls().back().a[0], 565u);
        EXPECT_EQ(twins->calls().back().a[2], 30u);
        // The field mode is claimed once, with the finale, and not by the rams that recoil.
        EXPECT_EQ(claims->count() - claims0, c.stage == 3 ? 1u : 0u);
        EXPECT_EQ(mem().u16(slot(o) + 0x78), 1u);
    }
}

TEST_F(ArenaCharge, ARamWithoutTheFloorObjectOnlyWaitsForItsHit) {
    // With no floor object there is nothing to turn toward, and the ram must leave its heading
    // alone instead of reading through a null address.
    mem().u32(arena::floor_object, 0);
    const uint32_t o = actor_in(a50::file18_second_actor_ram, 0.0f, 0.0f, 2048);
    frame(o);
    EXPECT_EQ(heading(o), 2048u);
    EXPECT_EQ(state(o), a50::file18_second_actor_ram);
}

TEST_F(ArenaCharge, TheRecoilHoldsTheCameraThenTheRoarSettlesTheBeastAndTheTurnBackWatches) {
    const uint32_t o = actor_in(a50::file18_second_actor_recoil, 0.0f, 0.0f, 2048);
    hold_player(0.0f, 0.0f, 100.0f);
    mem().u8(arena::beast_settled, 1).u32(arena::marker_enable, 1);
    const size_t cams = requests->calls.size();
    // The recoil lasts exactly the animation's frames, while the recover after it takes 10 more
    // for its blend.
    EXPECT_EQ(frames_in(o, a50::file18_second_actor_recoil), animation_frames);
    size_t holds = 0;
    for (size_t i = cams; i < requests->calls.size(); ++i) holds += requests->calls[i].site == 0x8025C22C;
    EXPECT_EQ(holds, animation_frames) << "every frame";
    // The recoil switches both off and the recover sets beast_settled again by its end, so the
    // flag stays 0 while the actor is still reeling.
    EXPECT_EQ(mem().u8(arena::beast_settled), 0u);
    EXPECT_EQ(mem().u32(arena::marker_enable), 0u);
    ASSERT_EQ(state(o), a50::file18_second_actor_recover);
    EXPECT_EQ(frames_in(o, a50::file18_second_actor_recover), 10u + animation_frames);
    EXPECT_EQ(mem().u8(arena::beast_settled), 1u);
    EXPECT_EQ(mem().u32(o + 0x2C) & 0x80, 0u);
    ASSERT_EQ(state(o), a50::file18_second_actor_turn_back);
    const uint32_t turning = frames_in(o, a50::file18_second_actor_turn_back);
    EXPECT_GT(turning, 10u) << "a blend, then turns of 64 toward the player";
    EXPECT_EQ(state(o), a50::file18_second_actor_watch);
}

// The oracle's bits (oracle/arena_charge_oracle.c).
TEST(ArenaChargeGolden, TheProbeEndTheChargeEyeAndTheFarTestAreTheGamesSingleResults) {
    // s and c are the sine and cosine of the heading. The end is (x + 50s, y + 20, z + 50c): the
    // first row gives 100, 20 and 50. Results are compared as bits, so a change in rounding or in
    // the order of operations fails even where the value looks the same.
    struct Probe {
        float x, y, z, s, c;
        uint32_t ex, ey, ez;
    };
    for (const Probe& p : {Probe{100.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0x42C80000u, 0x41A00000u, 0x42480000u},
                           Probe{-123.25f, 201.5f, 310.75f, 0.707106769f, -0.707106769f, 0xC2AFCA11u, 0x435D8000u,
                                 0x4389B284u},
                           Probe{33.2999992f, -7.0999999f, 0.100000001f, 0.195090324f, 0.980785251f, 0x422C37D3u,
                                 0x414E6666u, 0x42448E9Au}}) {
        const std::array<float, 3> e = sa::probe_end(p.x, p.y, p.z, p.s, p.c);
        EXPECT_EQ(std::bit_cast<uint32_t>(e[0]), p.ex) << p.x;
        EXPECT_EQ(std::bit_cast<uint32_t>(e[1]), p.ey) << p.y;
        EXPECT_EQ(std::bit_cast<uint32_t>(e[2]), p.ez) << p.z;
    }
    // The eye lies 150 from the actor on the line through the centre: x - 150x/d, so an actor at x
    // = 100 with d = 100 gives -50. d is passed in, and the loop first checks that the host's
    // square root yields the same bits.
    struct Eye {
        float x, z;
        uint32_t d, ex, ez;
    };
    // d = 0 (the actor at the centre): NaN, no trap (here the host's NaN).
    for (const Eye& c : {Eye{100.0f, 0.0f, 0x42C80000u, 0xC2480000u, 0x00000000u},
                         Eye{-123.25f, 310.75f, 0x43A72655u, 0xC287E544u, 0x432B510Fu},
                         Eye{0.300000012f, -7.69999981f, 0x40F69641u, 0xC0B1456Eu, 0x430E2FB1u},
                         Eye{0.0f, 0.0f, 0x00000000u, 0x7FBFFFFFu, 0x7FBFFFFFu}}) {
        EXPECT_EQ(std::bit_cast<uint32_t>(std::sqrt(c.x * c.x + c.z * c.z)), c.d) << c.x;
        const std::array<float, 3> e = sa::charge_eye(c.x, c.z, std::bit_cast<float>(c.d));
        EXPECT_EQ(e[1], 230.0f);
        for (const auto& [got, want] : {std::pair{e[0], c.ex}, std::pair{e[2], c.ez}}) {
            // At the centre the division is 0/0. The sign and payload of a NaN may vary between
            // hosts, so only its being a NaN is checked.
            if (std::isnan(std::bit_cast<float>(want)))
                EXPECT_TRUE(std::isnan(got)) << c.x;
            else
                EXPECT_EQ(std::bit_cast<uint32_t>(got), want) << c.x;
        }
    }
    // The test is strict on the squared distance: 24 * 24 + 32 * 32 = 1600 is 40 exactly and not
    // far. The next row reaches the same 1600 only through single-precision rounding, so computing
    // in double could turn its answer.
    EXPECT_FALSE(sa::far_hit(0.0f, 0.0f, 24.0f, 32.0f)) << "exactly 40";
    EXPECT_FALSE(sa::far_hit(0.100000001f, 0.200000003f, 24.1000004f, 32.2000008f)) << "rounded to 1600";
    EXPECT_TRUE(sa::far_hit(10.0f, 10.0f, 34.0f, 42.0000992f));
}

}  // namespace arena_charge_test
