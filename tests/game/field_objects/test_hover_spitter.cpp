// The hovering spitter: its runs and turns, the wall bounce, the spit at a
// player in front and below (the children, the sprite hidden and faded in
// again), hits and the hit spin, the defeat and its drop, the item let go and
// the parts placed each frame. Made by its real init routine; the angle
// services answer from the stand-ins' fixed values.
#include <cmath>
#include <deque>
#include <utility>

#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/scene_module.h"
#include "game/vram/sound.h"
#include "tests/game/field_objects/init_fixture.h"

namespace hover_spitter_test {

using namespace gametest;
namespace fov = game::field_objects::vram;
namespace fv = game::field::vram;

constexpr uint32_t kPlayerRoot = 0x80305000, kPlayerState = 0x80305100;

// Base for the spitter tests. The constructor writes the constants, puts fakes in place of the
// services and only then runs the init routine. Some fakes read sine, bearing, wall_hits and shot
// through this when they are called, so a test changes what the next frame sees by setting those
// members first.
class HoverSpitter : public InitTest {
protected:
    HoverSpitter() {
        // Constants: drift 0.5 / 2.0, spit damping 0.5, shrink 0.25, sprite 1.0,
        // muzzle drop 1.0, spin scale 2.0, speed bounds +-3 (to +-2.5), spit range 30.
        const std::pair<uint32_t, double> doubles[] = {{0x8021A8B8, 0.5}, {0x8021A8C0, 2.0}, {0x8021A8C8, 0.5},
                                                       {0x8021A8D0, 0.25}, {0x8021A8E0, 1.0}, {0x8021A8F0, -3.0},
                                                       {0x8021A900, 3.0}, {0x8021A910, 3.0}, {0x8021A920, 30.0}};
        // Each double is stored as two 32-bit words, high word first, because the emulated memory
        // is big-endian. 0.5 is 0x3FE0000000000000, so 0x3FE00000 goes to 0x8021A8B8 and 0 to
        // 0x8021A8BC.
        for (const auto& [a, v] : doubles) {
            const uint64_t bits = std::bit_cast<uint64_t>(v);
            mem().u32(a, static_cast<uint32_t>(bits >> 32)).u32(a + 4, static_cast<uint32_t>(bits));
        }
        // The first pair is spelled out because it fixes the element type for the braced pairs
        // after it.
        for (const auto& [a, v] : {std::pair{0x8021A8D8u, 1.0f}, {0x8021A8E8u, 2.0f}, {0x8021A8F8u, -2.5f},
                                   {0x8021A908u, 2.5f}, {0x8021A90Cu, -2.5f}, {0x8021A918u, 2.5f}})
            mem().f32(a, v);
        // The angle services: sin 0.5, cos 0.25 whatever the angle; atan2 as told.
        fake(game::vram::angle_sin).does([this](uint8_t*, vuderu_context* c) { c->f0.fl = sine; });
        // The sine and cosine differ, so an x component (0.5) can't be mistaken for a z component
        // (0.25) in the expected values.
        fake(game::vram::angle_cos).does([](uint8_t*, vuderu_context* c) { c->f0.fl = 0.25f; });
        atan = &fake(game::vram::angle_atan2).does([this](uint8_t*, vuderu_context* c) { c->r2 = bearing; });
        // Each segment test takes one answer off the front of wall_hits and gets 0, no hit, once
        // the queue is empty. With {1} queued only the next test hits, and later ones in the same
        // frame do not.
        walls = &fake(game::vram::segment_hit_test).does([this](uint8_t*, vuderu_context* c) {
            c->r2 = 0;
            if (!wall_hits.empty()) c->r2 = wall_hits.front(), wall_hits.pop_front();
        });
        within = &fake(game::field_control::vram::player_within_radius).returns({0});
        fake(game::vram::get_encounter_flag).returns({0});
        blocked = &fake(game::vram::listed_engaged_active).returns({0});
        // The exchange hands the shot out once and puts 0 back, so one assignment to shot counts
        // as one hit however many frames follow.
        shots = &fake(fv::object_offset_point).does([this](uint8_t*, vuderu_context* c) { c->r2 = std::exchange(shot, 0u); });
        releases = &fake(fv::field_tracked_object_release);
        drops = &fake(fv::object_spawn_drop);
        // The child's subtype and parameter are passed on the stack, at sp + 0x24 and sp + 0x2C,
        // so they are copied during the call, while that stack frame still holds them. The nonzero
        // result tells the caller that a child was made.
        children_made = &fake(fv::spawn_moving_object_class1).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t sp = static_cast<uint32_t>(c->r29);
            child_words.push_back({vuderu::load_u32(r, sp + 0x24), vuderu::load_u32(r, sp + 0x2C)});
            c->r2 = 0x80350000;
        });
        attaches = &fake(fv::object_attach_release);
        effects = &fake(game::scene_module::vram::spawn_moving_object_class4).returns({1});
        plays = &fake(game::vram::sound_play);
        // The player is found through two pointers: the word at 0x801BBCD0 gives the root, and the
        // word at root + 0x2C gives the block player_at writes to. The half-word at 0x801BCAE0
        // holds the player flags that the spit test varies.
        mem().u32(0x801BBCD0, kPlayerRoot).u32(kPlayerRoot + 0x2C, kPlayerState).u16(0x801BCAE0, 0);
        player_at(1.5f, -10.0f, 40.0f);
        // Must be set before the init routine, which draws a random number for the run timer.
        random_answer = 0;
        init(fov::hover_spitter_setup);
        mem().u8(object + 0xB0, 3).u8(object + 0x90, 2);  // the start's state and the profile's hit points
    }
    void player_at(float x, float y, float z) { mem().f32(kPlayerState + 4, x).f32(kPlayerState + 8, y).f32(kPlayerState + 12, z); }
    // A failed ASSERT here leaves only this helper, so the calling test still runs on to its own
    // checks.
    void frame() { ASSERT_EQ(run(fov::hover_spitter_update, object, kTable), 1u); }
    uint8_t state() { return mem().u8(object + 0x90); }
    // Reads the byte from the part itself, through the part table. Scale, colour and position are
    // in the part's record, which rec(i) gives.
    uint8_t visible(uint32_t i) { return mem().u8(mem().u32(kTable + 4 * i) + 0x22); }
    // A spitter made with its item part (flags bit 0x20).
    void renew_with_item() {
        run(game::vram::object_destroy, object);
        object = run(game::vram::object_create, object_template(1, 0x4D4F5645, 0x100));
        place(1.5f, 2.5f, 3.5f, 0x111, 0x222, 0x333);
        // The flag has to be set before the init routine, because that is when the fourth part is
        // made. Without it table entry 3 is never written, and rec(3) and visible(3) would read
        // through a stale word.
        mem().u8(object + 0xAC, 0x20);
        init(fov::hover_spitter_setup);
        // The constructor's state and hit points went with the old object, so the new one gets the
        // same values again.
        mem().u8(object + 0xB0, 3).u8(object + 0x90, 2);
    }

    float sine = 0.5f;
    // Answers for the coming segment tests, first in, first out.
    std::deque<uint32_t> wall_hits;
    // Address of the shot that touches the spitter in the next frame, or 0 for none.
    uint32_t shot = 0;
    std::vector<std::pair<uint32_t, uint32_t>> child_words;  // subtype, parameter of each child
    uint32_t bearing = 0;
    Fake *atan, *walls, *within, *blocked, *shots, *releases, *drops, *children_made, *attaches, *effects, *plays;
};

TEST_F(HoverSpitter, ARunDriftsThenEndsInATurnWhenItsTimerRunsOutOrItsWayIsBlocked) {
    mem().u8(object + 0xAC, 0x40);  // no spitting here
    mem().u16(object + 0x3C, 2).f32(object + 0x40, 0.125f).f32(object + 0x48, 0.0f);
    frame();
    EXPECT_EQ(f32(object + 0x40), 0.375f) << "0.125 + 0.5 x 0.5";
    EXPECT_EQ(f32(object + 0x48), 0.5f) << "0 + 2.0 x 0.25";
    EXPECT_EQ(mem().u16(object + 0x3C), 1u);
    EXPECT_EQ(state(), 2u);
    // Only the first two float arguments travel in float registers, so the end of the probe
    // arrives as raw bits in a[3]. Here it is 1.5 + 20 x 0.5 = 11.5.
    const FakeCall& ahead = walls->calls()[0];
    EXPECT_EQ(ahead.a[3], std::bit_cast<uint32_t>(1.5f + 20.0f * 0.5f)) << "20 ahead along the drift";
    frame();
    EXPECT_EQ(state(), 2u);
    EXPECT_EQ(mem().u16(object + 0x3C), 0u);
    // Drops the init routine's draw, so that the comparison below sees only those made when the
    // run ends.
    draws.clear();
    random_answer = 1;
    frame();
    EXPECT_EQ(state(), 4u);
    // The timer is read before it is counted down. A timer of 2 gives two whole frames of running,
    // and the third frame reads 0, ends the run and leaves 0 - 1 = 0xFFFF.
    EXPECT_EQ(mem().u16(object + 0x3C), 0xFFFFu);
    EXPECT_EQ(draws, (std::vector<uint32_t>{20, 2}));
    EXPECT_EQ(mem().u16(object + 0xAE), 6u);
    // The turn step is a signed 16-bit value: -136 is stored as 0xFF78, hence the cast.
    EXPECT_EQ(static_cast<int16_t>(mem().u16(object + 0x92)), -136);
    // A blocked way ends the run at once.
    mem().u8(object + 0x90, 2).u16(object + 0x3C, 30);
    // A single hit, taken by the first segment test of the frame.
    wall_hits = {1};
    frame();
    EXPECT_EQ(state(), 4u);
    // The timer still counts down on the frame that ends the run early, 30 to 29.
    EXPECT_EQ(mem().u16(object + 0x3C), 29u);
}

TEST_F(HoverSpitter, AStationarySpitterAlternatesFifteenFrameTurnsAndNeverDrifts) {
    // Bit 0x01 makes it stationary and 0x40 keeps it from spitting. The timer at 0 ends the run on
    // the first frame, and the old step of -136 lets the change of sign show.
    mem().u8(object + 0xAC, 0x41).u16(object + 0x3C, 0).u16(object + 0x92, static_cast<uint16_t>(-136));
    const size_t probes = walls->count();
    frame();
    EXPECT_EQ(walls->count(), probes) << "no probe ahead, and no drift to bounce";
    EXPECT_EQ(state(), 4u);
    EXPECT_EQ(mem().u16(object + 0xAE), 15u);
    EXPECT_EQ(mem().u16(object + 0x92), 136u);
    EXPECT_EQ(f32(object + 0x40), 0.0f);
    EXPECT_EQ(f32(object + 0x48), 0.0f);
    // Taken after the frame that starts the turn, so the sum below covers just the 16 turn frames:
    // 16 x 136 = 2176 units, wrapped at 8192 for a full circle.
    const uint16_t h = mem().u16(object + 0xA2);
    for (int i = 0; i < 16; ++i) frame();
    EXPECT_EQ(state(), 2u) << "the 16th turn frame reads 0";
    EXPECT_EQ(mem().u16(object + 0xA2), (h + 16 * 136) & 0x1FFF);
    EXPECT_EQ(mem().u16(object + 0x3C), 40u) << "random(5) + 40";
}

TEST_F(HoverSpitter, TheWallBounceTurnsTheDriftAlongTheFacesNormal) {
    mem().u8(object + 0xAC, 0x40).u8(object + 0x90, 1);  // state 1: the tail only
    // The drift has no z part before the bounce and state 1 adds none, so the 0.25 found in z
    // afterwards can only come from the bounce.
    mem().f32(object + 0x40, 0.5f).f32(object + 0x48, 0.0f);
    wall_hits = {1};
    frame();
    ASSERT_EQ(walls->count(), 1u);
    EXPECT_EQ(walls->calls()[0].a[3], std::bit_cast<uint32_t>(1.5f + 4.0f * 0.5f)) << "a length of 0.5 raised to 4.0";
    EXPECT_EQ(f32(object + 0x40), 0.5f);
    EXPECT_EQ(f32(object + 0x48), 0.25f);
    // vx = 0 (and vy 0) skips the test even with vz moving.
    mem().f32(object + 0x40, 0.0f).f32(object + 0x48, 1.0f);
    frame();
    EXPECT_EQ(walls->count(), 1u);
    EXPECT_EQ(f32(object + 0x48), 1.0f);
}

TEST_F(HoverSpitter, ItSpitsAtAPlayerInFrontAndBelowAndFadesItsSpriteInAgain) {
    struct Case {
        float py;
        // With bit 0x100 set, a player at -12.0 draws a spit and one at -13.0 does not. With
        // 0x1000 set, even -10.0, which works in the first row, draws none.
        uint16_t player_flags;
        uint32_t facing;  // angle_within's answer
        bool spits;
    };
    const Case cases[] = {{-10.0f, 0, 1, true},      {1.6f, 0, 1, false},   {2.0f, 0, 1, false},
                          {-22.6f, 0, 1, false},    {-12.0f, 0x100, 1, true}, {-13.0f, 0x100, 1, false},
                          {-10.0f, 0x1000, 1, false}, {-10.0f, 0, 0, false}};
    for (const Case& k : cases) {
        // Every case starts again from the run state, since an accepted one leaves state 9 behind.
        // The timer of 50 keeps the run from ending by itself, so state 9 can only mean a spit.
        mem().u8(object + 0x90, 2).u8(object + 0xAC, 0).u16(object + 0x3C, 50).u16(0x801BCAE0, k.player_flags);
        fake(fv::angle_within).returns({k.facing});
        // At z 20.0 the player is 16.5 from the object's 3.5, inside the spit range of 30.0. The
        // constructor's 40.0 is 36.5 away, outside it.
        player_at(1.5f, k.py, 20.0f);
        frame();
        EXPECT_EQ(state() == 9, k.spits) << k.py << " " << k.player_flags << " " << k.facing;
    }
    // The spit: the sprite shrinks, then at frame 2 the two children and the sound.
    mem().u8(object + 0x90, 2).u16(object + 0x3C, 50).u16(0x801BCAE0, 0);
    fake(fv::angle_within).returns({1});
    player_at(1.5f, -10.0f, 20.0f);
    frame();
    ASSERT_EQ(state(), 9u);
    EXPECT_EQ(plays->calls().back().a[0], 972u);
    // Starts the sprite at a scale of 2.0, so one step of 0.25 shows as 1.75 and the later return
    // to 1.0 can be told from the shrinking.
    mem().f32(rec(2) + 0x18, 2.0f).f32(rec(2) + 0x1C, 2.0f);
    frame();
    EXPECT_EQ(f32(rec(2) + 0x18), 1.75f);
    frame();
    EXPECT_EQ(children_made->count(), 0u);
    frame();  // n = 2
    ASSERT_EQ(children_made->count(), 2u);
    EXPECT_EQ(visible(2), 0u);
    EXPECT_EQ(f32(rec(2) + 0x18), 1.0f);
    const FakeCall& shot = children_made->calls()[0];
    EXPECT_EQ(shot.f12, 1.5f + 6.0f * 0.5f);
    EXPECT_EQ(shot.a[3], std::bit_cast<uint32_t>(4.5f * 0.5f)) << "velocity x";
    // The fifth argument is the first one on the stack. It is negative because the player is
    // below, so the shot goes down.
    EXPECT_EQ(shot.stack[0], std::bit_cast<uint32_t>(-4.5f * 0.5f)) << "velocity y from the pitch";
    ASSERT_EQ(child_words.size(), 2u);
    EXPECT_EQ(child_words[0].first, 2u) << "the projectile";
    EXPECT_EQ(child_words[1].first, 4u) << "the muzzle puff";
    EXPECT_EQ(attaches->count(), 2u);
    // Both children are attached to the spitter that made them.
    EXPECT_EQ(attaches->calls()[0].a[1], object);
    EXPECT_EQ(sounds->calls().back().stack[0], 973u);
    // From frame 15 the sprite shows and fades in by 4 a frame, then the spitter drifts again.
    int frames = 0;
    player_at(1.5f, 50.0f, 20.0f);  // above it now: no new spit once it drifts again
    while (state() == 9 && frames < 60) frame(), ++frames;
    // The loop gives up after 60 frames, so a spit that never ended would fail here and not hang
    // the test.
    EXPECT_EQ(frames, 12 + 31) << "frames 3..14 hidden, then 31 fade frames from alpha 0";
    // 128 is the alpha the init routine gave this sprite, so the fade ends where the sprite began.
    EXPECT_EQ(mem().u8(rec(2) + 0x4B), 128u);
    EXPECT_EQ(visible(2), 1u);
}

TEST_F(HoverSpitter, HitsSpinItAndTheLastOneDefeatsItAndLeavesItsDrop) {
    mem().u8(object + 0xAC, 0x40);
    shot = 0x80360000;
    frame();
    EXPECT_EQ(mem().u8(object + 0xB0), 2u);
    EXPECT_EQ(state(), 10u);
    EXPECT_EQ(sounds->calls().back().stack[0], 937u);
    EXPECT_EQ(effects->calls().back().stack[2], 16u);
    EXPECT_EQ(releases->calls().back().a[0], 0x80360000u);
    EXPECT_EQ(visible(2), 0u);
    int spin = 0;
    while (state() == 10 && spin < 40) frame(), ++spin;
    // 18 x 455 = 8190 is still 2 short of a full circle, and 19 x 455 = 8645 passes it.
    EXPECT_EQ(spin, 19) << "455 a frame reaches 8192 on the 19th";
    EXPECT_EQ(state(), 3u);
    EXPECT_EQ(mem().u8(object + 0xAC) & 0x40, 0u) << "it may spit now";
    // The last hit point: the defeat, no spin sound.
    mem().u8(object + 0xB0, 1);
    // Remembered because the frame of the last hit must add no sound. The defeat's own sound comes
    // one frame later.
    const size_t sounded = sounds->count();
    shot = 0x80360010;
    frame();
    EXPECT_EQ(state(), 7u);
    EXPECT_EQ(sounds->count(), sounded);
    frame();  // n = 0
    EXPECT_EQ(sounds->calls().back().stack[0], 278u);
    EXPECT_EQ(effects->calls().back().stack[2], 18u);
    // A shot that reaches it while it is defeated is left alone.
    const size_t released = releases->count();
    shot = 0x80360020;
    frame();
    EXPECT_EQ(releases->count(), released);
    for (int i = 0; i < 3; ++i) frame();
    // Five frames after the last hit the defeat is over: state 0, one drop made and the parts
    // hidden.
    EXPECT_EQ(state(), 0u);
    EXPECT_EQ(drops->count(), 1u);
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(visible(i), 0u);
    const uint32_t x = mem().u32(rec(0) + 4);
    // Moves the object away from its parts, so a routine that still placed them would change the
    // record's x.
    mem().f32(object + 0x94, 7.0f);
    frame();
    EXPECT_EQ(mem().u32(rec(0) + 4), x) << "state 0 places nothing";
}

TEST_F(HoverSpitter, PartsFollowTheBodyTheRingTurnsAndTheItemIsLetGoNearThePlayer) {
    renew_with_item();
    // The ring's angle starts just below a full circle to test the wrap: 0x1FF0 + 91 = 8267, less
    // 8192, is 75.
    mem().u8(object + 0xAC, 0x60).u16(object + 0xA6, 100).u16(rec(1) + 0x12, 0x1FF0);
    frame();
    EXPECT_EQ(f32(rec(0) + 8), 2.5f + 0.5f) << "bobbing by sin(phase)";
    EXPECT_EQ(mem().u16(object + 0xA6), 282u);
    EXPECT_EQ(mem().u16(rec(1) + 0x12), (0x1FF0 + 91) & 0x1FFF);
    EXPECT_EQ(f32(rec(2) + 4), 1.5f + 2.0f * 0.5f);
    // The item hangs 2.0 under the bobbed height of 3.0, not under the object's own 2.5.
    EXPECT_EQ(f32(rec(3) + 8), 3.0f - 2.0f) << "the item under the body";
    within->returns({1});
    player_at(1.5f, 0.0f, 3.5f);
    fake(game::vram::get_map_area_number).returns({57});
    Fake& params = fake(game::vram::spawn_param_object);
    frame();
    // Letting the item go clears the bit that says it is carried and hides its part, while the
    // part itself stays in the table.
    EXPECT_EQ(mem().u8(object + 0xAC) & 0x20, 0u);
    EXPECT_EQ(visible(3), 0u);
    ASSERT_GE(children_made->count(), 1u);
    ASSERT_FALSE(child_words.empty());
    EXPECT_EQ(child_words.back(), (std::pair<uint32_t, uint32_t>{33, 5 * 20 + 20})) << "scene 57: 5 x 20 + 20";
    EXPECT_EQ(params.count(), 1u);
}

// The slide round a player within 4.0 whose y lies from y - 18 to y - 2: the
// next position 4.0 from the player, 45 units further round (sin 0.5, cos 0.25).
TEST_F(HoverSpitter, APlayerCloseBelowSlidesItRoundToFourFromThePlayer) {
    // The distance test now always says yes, so the player's height alone decides the slide.
    within->returns({1});
    // Both limits count as inside. For a body at 2.5 they are 0.5 and -15.5, and one eighth beyond
    // either is refused. Eighths are exact in a float, so rounding can't blur the edge.
    for (const auto& [py, slides] : {std::pair{0.5f, true}, std::pair{0.625f, false}, std::pair{-15.5f, true}, std::pair{-15.625f, false}}) {
        SCOPED_TRACE(py);
        mem().u8(object + 0x90, 1).u8(object + 0xAC, 0x40);
        mem().f32(object + 0x94, 1.0f).f32(object + 0x98, 2.5f).f32(object + 0x9C, 3.0f).f32(object + 0x40, 0.0f).f32(object + 0x48, 0.0f);
        player_at(1.5f, py, 40.0f);
        const std::size_t asked = within->count();
        frame();
        ASSERT_EQ(within->count(), asked + 1);
        EXPECT_EQ(within->calls().back().f12, 1.0f);
        EXPECT_EQ(within->calls().back().f14, 3.0f);
        EXPECT_EQ(within->calls().back().a[2], std::bit_cast<uint32_t>(4.0f)) << "radius 4.0";
        // The velocity is the way left to the new position. In x that is 1.5 + 2.0 - 1.0 = 2.5,
        // and in z 40.0 + 1.0 - 3.0 = 38.0.
        EXPECT_EQ(f32(object + 0x40), slides ? 1.5f + 4.0f * 0.5f - 1.0f : 0.0f);
        EXPECT_EQ(f32(object + 0x48), slides ? 40.0f + 4.0f * 0.25f - 3.0f : 0.0f);
    }
}

// The drift's sum in double stored as float: the MIPS result
// (tests/game/oracle/field_objects_oracle.c).
TEST_F(HoverSpitter, TheDriftIsTheGamesDoubleSum) {
    mem().u8(object + 0xAC, 0x40).u16(object + 0x3C, 9).f32(object + 0x40, 0.1f);
    // Replaces the drift constant of 0.5, whose sums come out exact, with one that has to be
    // rounded. Only then can the width of the arithmetic show in the result.
    mem().u32(0x8021A8B8, static_cast<uint32_t>(std::bit_cast<uint64_t>(0.0123) >> 32))
        .u32(0x8021A8BC, static_cast<uint32_t>(std::bit_cast<uint64_t>(0.0123)));
    sine = 0.70710677f;
    frame();
    // Compared as bits, because one unit in the last place is the difference looked for. The sum
    // is about 0.1 + 0.0123 x 0.7071 = 0.1087.
    EXPECT_EQ(mem().u32(object + 0x40), 0x3DDE9CC0u);
}

TEST_F(HoverSpitter, WithoutAPlayerRootPartItReportsAndPlacesNothing) {
    mem().u32(0x801BBCD0, 0).u8(object + 0xAC, 0x40);
    const uint32_t before = mem().u32(rec(0) + 8);
    // Raises the object well away from its parts, so that any placing would show in the record's
    // y.
    mem().f32(object + 0x98, 99.0f);
    frame();
    EXPECT_EQ(mem().u32(rec(0) + 8), before);
    EXPECT_EQ(shots->count(), 0u) << "no hit test either";
}

}  // namespace hover_spitter_test
