// The arena beast's combat states in area 50, each frame through the object
// pass: the watch's strict ranges, the transition table of the states over
// the hit flags, kept flags, timer and the player's distance, the claw's one
// throw an attack, the facing window, and the turn away without a second
// actor.
#include "game/area_modules/actor_steps.h"
#include "tests/game/area_50/area_50_fixture.h"

namespace arena_beast_combat_test {

using namespace gametest::area_modules;  // NOLINT
namespace ac = game::area_modules::actor;

class ArenaBeastCombat : public ArenaTest {
protected:
    // The beast at (0, 0, 100) facing +z in `st`, the player `d` behind it.
    uint32_t beast_with_player_behind(uint32_t st, float d) {
        const uint32_t o = beast_in(st, 0.0f, 100.0f, 0);
        place_player(0.0f, 0.0f, 100.0f - d, 0);
        return o;
    }
    uint32_t cue(uint32_t o) { return mem().u32(part(o, 6) + 0x2C) + 0x6A; }
};

TEST(ArenaFacing, TheWindowIsBelow512OrAbove7680ButNot8191) {
    struct Case {
        uint32_t d;
        bool facing;
    };
    for (const Case& c : {Case{0, true}, Case{511, true}, Case{512, false}, Case{4096, false}, Case{7680, false},
                          Case{7681, true}, Case{8190, true}, Case{8191, false}})
        EXPECT_EQ(ac::facing(1000 + c.d, 1000), c.facing) << c.d;
    EXPECT_TRUE(ac::facing(100, 8000)) << "the difference taken modulo a turn";
}

// near() is strict: a player exactly at 54, 162 or 234 counts as beyond; from
// 162 to 234 the beast turns 22 units in place.
TEST_F(ArenaBeastCombat, TheWatchChoosesByStrictRangesAndTurnsInPlaceBetween162And234) {
    struct Case {
        float d;
        uint32_t next;
    };
    const uint32_t watch = a50::file18_beast_watch;
    const Case cases[] = {{53.5f, a50::file18_beast_face_close}, {54.0f, a50::file18_beast_turn_to_player},
                          {161.5f, a50::file18_beast_turn_to_player}, {162.0f, watch}, {200.0f, watch},
                          {233.5f, watch}, {234.0f, a50::file18_beast_turn_to_player},
                          {240.0f, a50::file18_beast_turn_to_player}};
    for (const Case& c : cases) {
        const uint32_t o = beast_with_player_behind(watch, c.d);
        run(vram::main_frame);
        EXPECT_EQ(state(o), c.next) << c.d;
        if (c.next == watch) {
            EXPECT_TRUE(heading(o) == 22 || heading(o) == 8192 - 22) << c.d << ": " << heading(o);
            EXPECT_NE(mem().u32(o + 0x2C) & 0x80, 0u);
        } else {
            EXPECT_EQ(heading(o), 0u) << c.d;
            EXPECT_EQ(mem().u32(o + 0x2C) & 0x80, 0u) << "a hand-over of the watch clears bit 0x80";
            EXPECT_EQ(mem().u16(slot(o) + 0x78), 1u);
        }
        destroy(o);
    }
}

// One frame of a state with the hit flags, kept flags, timer and the player's
// distance (behind the beast) given: the state installed, the timer, the
// positioned sounds.
TEST_F(ArenaBeastCombat, TheStatesFollowTheirTableOfHitsTimersAndDistances) {
    struct Case {
        const char* what;
        uint32_t from;
        uint32_t hits, kept;
        int16_t timer;
        float d;
        uint32_t to;
        int16_t timer_after;  // 0x7FFF: any
        std::vector<uint32_t> sounds;
    };
    constexpr int16_t kAny = 0x7FFF;
    const Case cases[] = {
        {"stalk: timer out", a50::file18_beast_stalk, 0, 0, 0, 150.0f, a50::file18_beast_recover, -1, {}},
        {"stalk: hit 0x10", a50::file18_beast_stalk, 0x10, 0, 5, 150.0f, a50::file18_beast_stagger, 4, {}},
        {"stalk: hit 0x80", a50::file18_beast_stalk, 0x80, 0, 5, 150.0f, a50::file18_beast_stagger, 4, {}},
        {"stalk: 0x08 ignored", a50::file18_beast_stalk, 0x08, 0, 5, 150.0f, a50::file18_beast_stalk, 4, {}},
        {"stalk: within 72", a50::file18_beast_stalk, 0, 0, 5, 71.0f, a50::file18_beast_swipe, 1, {1645}},
        {"swipe: blocked", a50::file18_beast_swipe, 0x10, 0, 1, 150.0f, a50::file18_beast_recover, 1, {823}},
        {"swipe: 0x10 while kept 0x08", a50::file18_beast_swipe, 0x10, 0x08, 1, 150.0f, a50::file18_beast_swipe, 1, {}},
        {"swipe: hit 0x80", a50::file18_beast_swipe, 0x80, 0, 1, 150.0f, a50::file18_beast_stagger, 1, {}},
        {"swipe recover: hit 0x08", a50::file18_beast_swipe_recover, 0x08, 0, 9, 100.0f, a50::file18_beast_lunge, 64, {}},
        {"swipe recover: hit 0x80", a50::file18_beast_swipe_recover, 0x80, 0, 9, 100.0f, a50::file18_beast_lunge, 64, {}},
        {"swipe recover: far", a50::file18_beast_swipe_recover, 0, 0, 9, 180.0f, a50::file18_beast_watch, 8, {}},
        {"swipe recover: waits", a50::file18_beast_swipe_recover, 0, 0, 9, 100.0f, a50::file18_beast_swipe_recover, 8, {}},
        {"swipe recover: timer out", a50::file18_beast_swipe_recover, 0, 0, 0, 100.0f, a50::file18_beast_watch, -1, {}},
        {"lunge rest: waits", a50::file18_beast_lunge_rest, 0x88, 0, 3, 30.0f, a50::file18_beast_lunge_rest, 2, {}},
        {"lunge rest: timer out", a50::file18_beast_lunge_rest, 0, 0, 0, 30.0f, a50::file18_beast_watch, -1, {}},
        {"walk away: walking", a50::file18_beast_walk_away, 0, 0, 9, 100.0f, a50::file18_beast_walk_away, 8, {}},
        {"walk away: hit 0x08", a50::file18_beast_walk_away, 0x08, 0, 9, 100.0f, a50::file18_beast_walk_away, 0, {}},
        {"turn to player: behind", a50::file18_beast_turn_to_player, 0, 0, 3, 100.0f, a50::file18_beast_turn_to_player, 3, {}},
    };
    for (const Case& c : cases) {
        const size_t sounds_before = sounds_at->count();
        const uint32_t o = beast_with_player_behind(c.from, c.d);
        mem().u32(o + beast::kHits, c.hits).u32(o + beast::kKeptHits, c.kept).u16(o + beast::kTimer, static_cast<uint16_t>(c.timer));
        run(vram::main_frame);
        EXPECT_EQ(state(o), c.to) << c.what;
        if (c.timer_after != kAny) {
            EXPECT_EQ(timer(o), c.timer_after) << c.what;
        }
        std::vector<uint32_t> played;
        for (size_t i = sounds_before; i < sounds_at->count(); ++i) played.push_back(sounds_at->calls()[i].a[3]);
        EXPECT_EQ(played, c.sounds) << c.what;
        if (c.from == a50::file18_beast_swipe) {
            EXPECT_EQ(mem().u32(o + beast::kKeptHits), c.hits) << c.what;
        }
        if (c.to != c.from) {
            EXPECT_EQ(mem().u16(slot(o) + 0x78), 1u) << c.what << ": the blend armed";
        }
        destroy(o);
    }
}

// A close player behind: the beast turns to face it, then in the frame the
// heading reaches the player plays sound 1645 at its position, sets the timer
// to 1 and lunges.
TEST_F(ArenaBeastCombat, FacingACloseBehindPlayerPlaysSound1645AndLunges) {
    const size_t sounds_before = sounds_at->count();
    const uint32_t o = beast_with_player_behind(a50::file18_beast_face_close, 30.0f);
    uint32_t frames = 0;
    while (state(o) == a50::file18_beast_face_close && frames < 300) {
        EXPECT_EQ(sounds_at->count(), sounds_before) << "no sound before facing the player";
        run(vram::main_frame);
        ++frames;
    }
    EXPECT_GT(frames, 1u) << "it turned first";
    EXPECT_EQ(state(o), a50::file18_beast_lunge);
    EXPECT_EQ(timer(o), 1);
    ASSERT_EQ(sounds_at->count(), sounds_before + 1);
    EXPECT_EQ(sounds_at->calls().back().a[3], 1645u);
    destroy(o);
}

// The walk away that saw a hit has its timer at 0 and turns back to the
// player; facing, it watches again.
TEST_F(ArenaBeastCombat, AHitEndsTheWalkAwayAtOnceAndTheBeastWatchesOnceFacing) {
    const uint32_t o = beast_in(a50::file18_beast_walk_away, 0.0f, -100.0f, 4096);
    place_player(0.0f, 0.0f, 0.0f, 0);  // toward +z, the beast facing -z
    mem().u32(o + beast::kHits, 0x80).u16(o + beast::kTimer, 100);
    uint32_t frames = 0;
    while (state(o) == a50::file18_beast_walk_away && frames < 100) {
        run(vram::main_frame);
        ++frames;
    }
    EXPECT_EQ(state(o), a50::file18_beast_watch);
    EXPECT_LT(frames, 100u);
    EXPECT_GT(frames, 1u) << "it turns by 64 a frame first";
    const uint16_t h = heading(o);
    EXPECT_TRUE(h < 512 || h > 7680) << h;
}

// The claw at point 12 throws a player within a sum of 30 once; the attack
// ends on part 6's byte and sets the rest's timer.
TEST_F(ArenaBeastCombat, TheClawThrowsAtMostOnceAnAttackAndTheCueEndsIt) {
    for (const uint32_t attack : {a50::file18_beast_swipe, a50::file18_beast_lunge}) {
        const size_t launches0 = launches->count(), hits0 = count_of(1725), rests0 = count_of(1640);
        const size_t layered0 = layered->count(), blends0 = layer_blends->count();
        const uint32_t o = beast_in(attack, 0.0f, -100.0f, 0);
        place_player(40.0f, 0.0f, -140.0f, 0);
        points[12] = {40.0f + 10.0f, 5.0f, -140.0f + 14.0f};  // a sum of 29
        mem().u16(o + beast::kTimer, 1).u32(arena::beast_launch_word, 80);
        mem().u8(cue(o), 0);  // a part of the last case's beast, reused by the pool
        for (int i = 0; i < 4; ++i) {
            hold_player(40.0f, 0.0f, -140.0f);
            run(vram::main_frame);
        }
        ASSERT_EQ(launches->count() - launches0, 1u) << std::hex << attack;
        const auto& l = launches->calls()[launches0];
        EXPECT_EQ(l.a[0], 2048u) << "a quarter turn off the heading";
        EXPECT_EQ(l.a[3], 80u);
        EXPECT_EQ(timer(o), 0);
        EXPECT_EQ(static_cast<size_t>(count_of(1725)) - hits0, attack == a50::file18_beast_swipe ? 1u : 0u);
        EXPECT_EQ(state(o), attack);
        // The layers: the body keeps its animation, the attack layer blends.
        ASSERT_GT(layer_blends->count(), blends0);
        EXPECT_EQ(layer_blends->calls()[blends0].a[2], 0xA0000006u);
        EXPECT_EQ(layered->calls()[layered0].a[2], 0xE3F001u);
        mem().u8(cue(o), 1);
        run(vram::main_frame);
        const uint32_t rest = attack == a50::file18_beast_swipe ? a50::file18_beast_swipe_recover : a50::file18_beast_lunge_rest;
        EXPECT_EQ(state(o), rest);
        if (attack == a50::file18_beast_swipe) {
            EXPECT_GE(timer(o), 16);
            EXPECT_LT(timer(o), 80);
        } else {
            EXPECT_EQ(timer(o), 64);
            EXPECT_EQ(static_cast<size_t>(count_of(1640)) - rests0, 1u);
        }
        destroy(o);
    }
}

// A sum of exactly 30 is not a hit; a point the model lacks throws nothing.
TEST_F(ArenaBeastCombat, TheClawNeedsASumBelow30AndAModelWithPoint12) {
    struct Case {
        uint32_t parts;
        float off;
        size_t launches;
    };
    for (const Case& c : {Case{24, 29.5f, 1}, Case{24, 30.0f, 0}, Case{12, 0.0f, 0}}) {
        const size_t before = launches->count();
        const uint32_t o = beast_in(a50::file18_beast_lunge, 0.0f, -100.0f, 0, c.parts);
        hold_player(40.0f, 0.0f, -140.0f);
        points[12] = {40.0f, c.off, -140.0f};
        mem().u16(o + beast::kTimer, 1);
        run(vram::main_frame);
        EXPECT_EQ(launches->count() - before, c.launches) << c.parts << " " << c.off;
        destroy(o);
    }
}

TEST_F(ArenaBeastCombat, TheTurnAwayTurnsFromTheSecondActorOrWithoutOneWalksAwayAtOnce) {
    {
        const uint32_t o = beast_in(a50::file18_beast_turn_away, 0.0f, 100.0f, 0);
        second_at(0.0f, 300.0f);  // ahead: the beast turns its back, to 4096
        place_player(200.0f, 0.0f, 100.0f, 0);
        uint32_t frames = 0;
        while (state(o) == a50::file18_beast_turn_away && frames < 200) {
            run(vram::main_frame);
            ++frames;
        }
        EXPECT_EQ(frames, 4096u / 48u + 1u) << "48 units a frame, the last step snapping";
        EXPECT_EQ(heading(o), 4096u);
        EXPECT_EQ(state(o), a50::file18_beast_walk_away);
        EXPECT_GE(timer(o), 128);
        EXPECT_LT(timer(o), 192);
        destroy(o);
    }
    const uint32_t o = beast_in(a50::file18_beast_turn_away, 0.0f, 100.0f, 0);
    mem().u32(arena::second_actor, 0);
    place_player(200.0f, 0.0f, 100.0f, 0);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a50::file18_beast_walk_away);
    EXPECT_EQ(heading(o), 0u);
    EXPECT_GE(timer(o), 128);
}

// The lunge rest, stagger, recover, turn away and walk away run no interrupt
// check: a request waits and the clock stands.
TEST_F(ArenaBeastCombat, StatesWithoutTheFullPreambleLeaveTheRageRequestWaiting) {
    for (const uint32_t st : {a50::file18_beast_lunge_rest, a50::file18_beast_stagger, a50::file18_beast_recover,
                              a50::file18_beast_turn_away, a50::file18_beast_walk_away}) {
        const uint32_t o = beast_with_player_behind(st, 100.0f);
        mem().u16(o + beast::kTimer, 50);
        mem().u8(arena::beast_rage_request, 1).u32(arena::beast_rage_clock, 500);
        animation_frames = 100;
        run(vram::main_frame);
        EXPECT_EQ(mem().u8(arena::beast_rage_request), 1u) << std::hex << st;
        EXPECT_EQ(mem().u32(arena::beast_rage_clock), 500u);
        EXPECT_NE(state(o), a50::file18_beast_rage);
        destroy(o);
    }
}

}  // namespace arena_beast_combat_test
