// The arena beast of code file 18 in area 50: its set-up by level and the
// globals it resets, the intro through the object pass (flags 318 and 320,
// the 80- and 160-frame pauses, the parts armed, the tracked part), the
// contact and interrupt checks, and the release.
#include "tests/game/area_50/area_50_fixture.h"

namespace arena_beast_test {

using namespace gametest::area_modules;  // NOLINT

// Drives the beast's routines in emulated memory and checks the words, states and faked calls they
// leave behind. Whole sequences such as the set-up wait and the intro run through main_frame, so
// state changes happen in frame order. The contact check, the interrupt check and the releases are
// called directly on a beast put into a chosen state. The encounter's values are globals shared by
// these routines, so a test that loops over cases plants them again each round and destroys its
// objects before the next.
class ArenaBeast : public ArenaTest {};

TEST_F(ArenaBeast, TheSetUpWaitsForTheKindsFiles) {
    // The scripted answers are 0, 0, 1, one for each frame's request, so only the third frame may
    // go on to make the actor.
    resources->returns({0, 0, 1});
    const uint32_t o = place(tmpl(kBeast), 4, 0, 0, 0, 248);
    run(vram::main_frame);
    run(vram::main_frame);
    EXPECT_EQ(tries(), 0u) << "the kind's files not yet resident";
    EXPECT_EQ(mem().u32(arena::beast_object), 0u);
    run(vram::main_frame);
    EXPECT_EQ(tries(), 1u);
    // The release routine is passed along with the request for the files, before any actor exists.
    EXPECT_EQ(resources->calls()[0].a[1], a50::file18_beast_release);
    // The object word is filled in the same frame as the files are reported ready, and not before,
    // as the check after two frames shows.
    EXPECT_EQ(mem().u32(arena::beast_object), o);
}

TEST_F(ArenaBeast, TheSetUpTakesTheLevelsValuesResetsTheEncounterAndMakesTheActor) {
    struct Case {
        uint8_t level;
        uint32_t launch, limit;
    };
    // The launch word doubles from 40 to 80 to 160 and the rage limit from 3 to 6 to 12. Level 7
    // expects the same values as level 2, so levels above the table take its last row.
    for (const Case& c : {Case{0, 40, 3}, Case{1, 80, 6}, Case{2, 160, 12}, Case{7, 160, 12}}) {
        mem().u8(gs::at(gs::level), c.level);
        // Each byte starts at 9, so a 0 found afterwards proves that the set-up wrote it.
        for (uint32_t b : {arena::beast_defeated_flag, arena::second_actor_engaged, arena::beast_raging, arena::stage,
                           arena::beast_rage_count, arena::beast_rage_request, arena::beast_settled})
            mem().u8(b, 9);
        mem().u32(arena::beast_rage_clock, 77).u32(arena::marker_enable, 1).u32(arena::second_actor, 0x80123450);
        for (uint32_t k = 0; k < 8; ++k) mem().u8(arena::drop_slot(k), 2);
        const size_t before = tries();
        const uint32_t o = place(tmpl(kBeast), 4, 0, 0, 0, 248);
        run(vram::main_frame);
        ASSERT_EQ(tries(), before + 1);
        const auto& made = creations->calls().back();
        EXPECT_EQ(made.a[0], o);
        EXPECT_EQ(made.a[2], 2u);
        EXPECT_EQ(made.a[3], 4u);
        EXPECT_EQ(mem().u32(arena::beast_launch_word), c.launch) << int(c.level);
        EXPECT_EQ(mem().u32(arena::beast_rage_limit), c.limit) << int(c.level);
        for (uint32_t b : {arena::beast_defeated_flag, arena::second_actor_engaged, arena::beast_raging, arena::stage,
                           arena::beast_rage_count, arena::beast_rage_request, arena::beast_settled})
            EXPECT_EQ(mem().u8(b), 0u) << std::hex << b;
        EXPECT_EQ(mem().u32(arena::beast_rage_clock), 0u);
        EXPECT_EQ(mem().u32(arena::marker_enable), 0u);
        for (uint32_t k = 0; k < 8; ++k) EXPECT_EQ(mem().u8(arena::drop_slot(k)), 0u);
        EXPECT_EQ(mem().u32(arena::second_actor), 0x80123450u) << "not the set-up's";
        EXPECT_EQ(mem().u32(arena::beast_object), o);
        EXPECT_NE(mem().u32(o + 0x2C) & 0x80, 0u);
        EXPECT_EQ(state(o), a50::file18_beast_wait_flag_318);
        EXPECT_EQ(mem().u16(slot(o) + 0x78), 1u) << "the first blend armed";
        // The planted address belongs to no object made here, so it is taken out before the beast
        // is destroyed.
        mem().u32(arena::second_actor, 0);
        destroy(o);
    }
}

// Flag 318, 81 frames to the sound 1640, one cycle, 161 frames, then the
// heading held at a half turn until flag 320, parts 1.. armed, the arming.
TEST_F(ArenaBeast, TheIntroPlaysItsStatesByFlagsAndTimersIntoTheWatch) {
    animation_frames = 3;
    const uint32_t o = beast_in(0, 0.0f, 100.0f, 0, 24);
    // Thirty frames with the flag clear show that the wait does not run out by itself.
    for (int i = 0; i < 30; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a50::file18_beast_wait_flag_318);
    set_flag(318);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a50::file18_beast_intro_idle);
    EXPECT_EQ(timer(o), 80);
    const uint32_t idle = frames_in(o, a50::file18_beast_intro_idle);
    // The timer starts at 80 and the state ends when it reaches -1, which takes 81 steps. The 10
    // blend frames come first and do not count down.
    EXPECT_EQ(idle, 10u + 81u) << "a 10-frame blend, then 81 counted frames";
    EXPECT_EQ(count_of(1640), 1);
    EXPECT_EQ(timer(o), -1);
    frames_in(o, a50::file18_beast_intro_gesture);
    EXPECT_EQ(timer(o), 160);
    // The same count from 160 to -1 gives 161 frames, here after a 20-frame blend.
    EXPECT_EQ(frames_in(o, a50::file18_beast_intro_pause), 20u + 161u);
    ASSERT_EQ(state(o), a50::file18_beast_wait_flag_320);
    // The root part's heading is knocked to 100 so that the state has to bring it back. Without
    // this, a heading that was merely left alone could pass.
    mem().u16(first_state(o) + 0x12, 100);
    for (int i = 0; i < 40; ++i) run(vram::main_frame);
    EXPECT_EQ(heading(o), 4096u);
    EXPECT_EQ(state(o), a50::file18_beast_wait_flag_320);
    set_flag(320);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a50::file18_beast_arm);
    // The parts are already armed in the frame that sees flag 320, while the arm state has yet to
    // run. The loop starts at 1 because part 0 must stay out.
    for (uint32_t i = 1; i < 24; ++i) {
        const uint32_t s = mem().u32(part(o, i) + 0x2C);
        EXPECT_NE(mem().u32(s + 0x24) & 0x100, 0u) << i;
        EXPECT_EQ(mem().u32(s + 0x30), 0xC0258DF8u) << i;
        EXPECT_EQ(mem().u32(s + 0x48), 0xFFFFFFFFu) << i;
    }
    EXPECT_NE(mem().u32(first_state(o) + 0x30), 0xC0258DF8u) << "part 0 is not armed";
    run(vram::main_frame);
    EXPECT_EQ(state(o), a50::file18_beast_watch);
    EXPECT_EQ(mem().u32(slot(o) + 0x1C), 0xA0000003u) << "the idle reference copied";
    // Comparing with the whole mask requires every one of its bits, while other bits of the word
    // may have any value.
    EXPECT_EQ(mem().u32(o + 0x2C) & 0x23E0, 0x23E0u);
    EXPECT_EQ(mem().u8(o + 0x4C), 27u);
    EXPECT_EQ(mem().u8(o + 0x50), 10u);
    EXPECT_EQ(mem().u32(o + 0x54) & 0xE1, 0xE1u);
    // The tracked part: the first gathered part and the first part's position.
    EXPECT_EQ(mem().u32(0x801BEB50), part(o, 0));
    // The entry holds addresses inside the first part's state, not copies of the values there.
    EXPECT_EQ(mem().u32(0x801BEB50 + 4), first_state(o) + 4);
    EXPECT_EQ(mem().u32(0x801BEB50 + 12), first_state(o) + 12);
}

TEST_F(ArenaBeast, TheArmingTracksNoPartWhenTheThreeSlotsAreTaken) {
    // The slots are 16 bytes apart and a nonzero first word marks one as taken. Three different
    // values would show which slot was overwritten. The arming still goes on to the watch.
    for (uint32_t i = 0; i < 3; ++i) mem().u32(0x801BEB50 + 16 * i, 0x80111110 + i);
    const uint32_t o = beast_in(a50::file18_beast_arm, 0.0f, 100.0f);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a50::file18_beast_watch);
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(mem().u32(0x801BEB50 + 16 * i), 0x80111110 + i);
}

// The throw on |dx| + |dz| < 10.0, at the beast's heading with the level's
// halfword; 7 and 7 (14) is not thrown although nearer than 10.
TEST_F(ArenaBeast, TheContactCheckThrowsOnTheSumOfTheAxisDistances) {
    struct Case {
        float dx, dz;
        bool thrown;
    };
    // 4 and 5.5 add up to 9.5 and throw, while exactly 10 does not. The pair 5 and -5 also makes
    // 10 because each distance loses its sign first; a signed sum would be 0 and throw.
    const Case cases[] = {{7.0f, 7.0f, false}, {4.0f, 5.5f, true}, {-9.9f, 0.0f, true}, {10.0f, 0.0f, false},
                          {0.0f, -9.0f, true}, {5.0f, -5.0f, false}};
    // Level 2 is chosen before the beast is made, so the throw's last argument can be recognised
    // as that level's launch word, 160.
    mem().u8(gs::at(gs::level), 2);
    const uint32_t o = beast_in(a50::file18_beast_lunge_rest, 20.0f, 50.0f, 777);
    for (const Case& c : cases) {
        const size_t before = launches->count();
        place_player(20.0f + c.dx, 0.0f, 50.0f + c.dz, 0);
        // The result is 0 even when the player is thrown, and so does not tell whether a throw
        // took place; the launch count does.
        EXPECT_EQ(run(a50::file18_beast_contact_check, o), 0u);
        ASSERT_EQ(launches->count() - before, c.thrown ? 1u : 0u) << c.dx << " " << c.dz;
        if (!c.thrown) continue;
        const auto& l = launches->calls().back();
        EXPECT_EQ(l.a[0], 777u);
        EXPECT_EQ(l.a[1], std::bit_cast<uint32_t>(2.0f));
        EXPECT_EQ(l.a[2], std::bit_cast<uint32_t>(2.0f));
        EXPECT_EQ(l.a[3], 160u);
        EXPECT_EQ(sounds_at->calls().back().a[3], 1725u);
        // The fifth argument is read from the stack because the MIPS calling convention passes the
        // first four in registers.
        EXPECT_EQ(sounds_at->calls().back().stack[0], std::bit_cast<uint32_t>(0.25f)) << "word 0x8025BF58";
    }
}

// The interrupt check: the second actor strictly nearer than 60 staggers the
// beast; a request at clock 128 or less is dropped, at 129 starts a rage.
TEST_F(ArenaBeast, TheInterruptCheckStaggersNearTheSecondActorAndAcceptsRagesAfter128Frames) {
    struct Case {
        bool second;
        float distance;
        bool request;
        uint32_t clock;
        uint8_t count;
        // The result is 1 when the check has installed another state and 0 when the beast stays in
        // its own.
        uint32_t result, installed, clock_after;
        uint8_t count_after;
        std::vector<uint32_t> twins;
    };
    const uint32_t kStart = a50::file18_beast_lunge_rest;
    const Case cases[] = {
        {true, 59.9f, true, 500, 0, 1, a50::file18_beast_stagger, 500, 0, {}},
        {true, 60.0f, false, 5, 0, 0, kStart, 6, 0, {}},
        {true, 60.0f, true, 128, 0, 0, kStart, 129, 0, {}},
        {false, 0.0f, true, 129, 0, 1, a50::file18_beast_rage, 0, 1, {1403}},
        {true, 80.0f, true, 129, 2, 1, a50::file18_beast_rage, 0, 3, {1403}},
        {false, 0.0f, true, 4000, 3, 1, a50::file18_beast_rage, 0, 4, {1403, 633}},
        {false, 0.0f, false, 4000, 3, 0, kStart, 4001, 3, {}},
    };
    for (const Case& c : cases) {
        const uint32_t o = beast_in(kStart, 0.0f, 100.0f);
        // Emptied first, so that a case without a second actor cannot find the one from an earlier
        // case.
        mem().u32(arena::second_actor, 0);
        const uint32_t second = c.second ? second_at(0.0f, 100.0f + c.distance) : 0;
        // The request, clock and count are planted after the beast is made, because the set-up
        // zeroes all three.
        mem().u8(arena::beast_rage_request, c.request ? 1 : 0).u32(arena::beast_rage_clock, c.clock);
        mem().u8(arena::beast_rage_count, c.count);
        const size_t before = twins->count();
        EXPECT_EQ(run(a50::file18_beast_interrupt_check, o), c.result);
        EXPECT_EQ(state(o), c.installed) << c.distance << " " << c.clock;
        EXPECT_EQ(mem().u32(arena::beast_rage_clock), c.clock_after);
        EXPECT_EQ(mem().u8(arena::beast_rage_count), c.count_after);
        if (c.installed != kStart) {
            EXPECT_EQ(mem().u16(slot(o) + 0x78), 1u) << "the blend armed";
        }
        std::vector<uint32_t> played;
        // The fake keeps the calls of earlier cases too, so only those after the saved count
        // belong to this one.
        for (size_t i = before; i < twins->count(); ++i) played.push_back(twins->calls()[i].a[0]);
        EXPECT_EQ(played, c.twins);
        // A stagger is left out because it comes before the request is looked at; in the other
        // cases the request is used up whether accepted or dropped.
        if (c.installed != a50::file18_beast_stagger) {
            EXPECT_EQ(mem().u8(arena::beast_rage_request), 0u);
        }
        destroy(o);
        if (second != 0) destroy(second);
    }
}

TEST_F(ArenaBeast, BothReleasesClearTheirWordGiveUpTheTrackedPartAndHandTheObjectBack) {
    for (const uint32_t routine : {a50::file18_beast_release, a50::file18_second_actor_release}) {
        const uint32_t o = beast_in(a50::file18_beast_arm, 0.0f, 100.0f);
        run(vram::main_frame);  // the arming tracks the first part
        ASSERT_EQ(mem().u32(0x801BEB50), part(o, 0));
        // Both words name the same object, so a routine that cleared the wrong word, or both,
        // would be caught.
        mem().u32(arena::beast_object, o).u32(arena::second_actor, o);
        // The parts are gathered first because the release is handed the gathered list as its
        // second argument.
        run(vram::object_gather_parts, o);
        run(routine, o, am::kGatheredParts);
        const uint32_t word = routine == a50::file18_beast_release ? arena::beast_object : arena::second_actor;
        const uint32_t other = routine == a50::file18_beast_release ? arena::second_actor : arena::beast_object;
        EXPECT_EQ(mem().u32(word), 0u);
        EXPECT_EQ(mem().u32(other), o);
        EXPECT_EQ(mem().u32(0x801BEB50), 0u);
        EXPECT_EQ(state(o), vram::release_kind_actor);
        destroy(o);
    }
}

}  // namespace arena_beast_test
