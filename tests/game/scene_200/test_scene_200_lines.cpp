// Scene 200's opening, dialogue lines and camera moves one frame at a time:
// the requests' words, the order of the lines' tests, the return rule, the
// end commands; the effects and the Start skip.
#include "tests/game/scene_200/director_fixture.h"

namespace scene_200_unit {
namespace {

using Scene200Lines = DirectorTest;

// State 0 in these tests means the routine left the director's next-routine word at +0x1C alone,
// so the same routine would run again. The three routines are run by hand in turn, and each
// hand-over is checked before the next routine is started.
TEST_F(Scene200Lines, TheOpeningPlacesTheActorsOnceBothAreReadyThenFadesAt30AndSpeaksAt60) {
    // Numbers the constants in this range so that an expected value names the address it was read
    // from. The shot's eye x and eye z are both expected from 0x8024810C, so one constant serves
    // two coordinates.
    number_floats(0x80248108, 0x80248118);
    // Only the first actor answers ready here, which must hold back the request and the state
    // change. One ready actor is not enough.
    fake(gv::actor_is_ready).does([](uint8_t*, vuderu_context* c) { c->r2 = static_cast<uint32_t>(c->r4) == kActor41 ? 1 : 0; });
    frame(sv::func_80240EBC_12ECECC);
    EXPECT_TRUE(requests->calls.empty());
    EXPECT_EQ(state(), 0u);
    fake(gv::actor_is_ready).returns({1});
    frame(sv::func_80240EBC_12ECECC);
    ASSERT_EQ(requests->calls.size(), 1u);
    const auto& r = requests->calls[0];
    EXPECT_EQ(r.site, 0x80247460u);
    EXPECT_EQ(r.number, 716u);
    EXPECT_EQ(r.mode, 1u);
    EXPECT_EQ(r.eye[0], numbered(0x8024810C));
    EXPECT_EQ(r.eye[1], 2.5f);
    EXPECT_EQ(r.eye[2], numbered(0x8024810C));
    EXPECT_EQ(r.look[2], numbered(0x80248118));
    EXPECT_EQ(commands[4]->calls()[1].a[1], 4096u) << "the second actor turned a half turn";
    EXPECT_EQ(commands[0]->calls()[1].a[1], 0x802468C4u);
    EXPECT_EQ(state(), sv::func_80241024_12ED034);
    // A nonzero control byte is planted so that the clear to 0 before the fade can be seen;
    // starting from 0, the later check would prove nothing.
    mem().u8(gs(gs::fade_control), 0x80).u8(gs(gs::transition_running), 1);
    Fake* grouped = &fake(gv::sound_play_grouped);
    // Sixty calls reach the fade but not the text: the message opens on the 61st call, together
    // with the change of state.
    for (int c = 0; c < 60; ++c) frame(sv::func_80241024_12ED034);
    ASSERT_EQ(fades->count(), 1u);
    EXPECT_EQ(mem().u8(gs(gs::fade_control)), 0u) << "cleared just before the fade";
    EXPECT_EQ(fades->calls()[0].stack[0], 30u);
    EXPECT_EQ(fades->calls()[0].stack[2], 2u);
    ASSERT_EQ(grouped->count(), 1u);
    EXPECT_EQ(grouped->calls()[0].a[0], 106u);
    EXPECT_EQ(messages->count(), 0u);
    frame(sv::func_80241024_12ED034);
    ASSERT_EQ(messages->count(), 1u);
    EXPECT_EQ(messages->calls()[0].a[0], 0x802469F0u);
    EXPECT_EQ(state(), sv::func_802410C8_12ED0D8);
    // With the message still open the routine must neither open the second text nor move on. The 7
    // in byte +0x90 is there so that its clearing at the hand-over is visible.
    message_idle = 0;
    mem().u8(director + 0x90, 7);
    frame(sv::func_802410C8_12ED0D8);
    EXPECT_EQ(messages->count(), 1u);
    message_idle = 1;
    frame(sv::func_802410C8_12ED0D8);
    EXPECT_EQ(messages->calls()[1].a[0], 0x80246A30u);
    EXPECT_EQ(commands[2]->calls().back().a[1], 0x802468D0u);
    EXPECT_EQ(commands[2]->calls().back().a[2], 5u);
    EXPECT_EQ(mem().u8(director + 0x90), 0u);
    EXPECT_EQ(state(), sv::func_80241128_12ED138);
}

TEST_F(Scene200Lines, Line1TestsTheMoveThenTheMessageThenTheFlag) {
    number_floats(0x8024811C, 0x80248144);
    // The first frame's move request is answered 1, still running, and the second's 0, ended. The
    // busy second actor then keeps the flag from being set on frame two.
    requests->answers = {1, 0};
    busy283 = 1;
    frame(sv::func_80241128_12ED138);
    const auto& m = requests->calls[0];
    EXPECT_EQ(m.site, 0x8024749Cu);
    EXPECT_EQ(m.number, 775u);
    EXPECT_EQ(m.mode, 2u);
    // The value is 2 to the 32nd, which a float holds exactly, so plain equality is enough.
    EXPECT_EQ(m.eye_speed, 4294967296.0f);
    EXPECT_EQ(m.eye[0], numbered(0x8024811C));
    EXPECT_EQ(m.eye[1], 2.5f);
    EXPECT_EQ(m.look_speed, numbered(0x80248120));
    EXPECT_EQ(m.look[0], numbered(0x80248124));
    EXPECT_EQ(m.fov_step, 0.0f);
    EXPECT_EQ(m.fov, 35.0f);
    EXPECT_EQ(m.roll_step, -1);
    EXPECT_EQ(idle->count(), 0u) << "a running move ends the frame";
    frame(sv::func_80241128_12ED138);  // the move has ended, the message is gone, the flag not set
    // The message is tested only once the move has ended, hence one query after two frames. The
    // state stays 0 because the flag is still missing.
    EXPECT_EQ(idle->count(), 1u);
    EXPECT_EQ(state(), 0u);
    busy283 = 0;  // the actor back without a command: sent to its spot, the flag set, the line ends
    frame(sv::func_80241128_12ED138);
    EXPECT_EQ(commands[0]->calls().back().a[0], kActor283);
    EXPECT_EQ(commands[0]->calls().back().a[1], 0x802468C4u);
    // Each of the three frames sends the move request again, and the last one adds the shot, so
    // the shot is at index 3.
    ASSERT_EQ(requests->calls.size(), 4u);
    const auto& s = requests->calls[3];
    EXPECT_EQ(s.site, 0x802474D8u);
    EXPECT_EQ(s.number, 780u);
    EXPECT_EQ(s.mode, 1u);
    EXPECT_EQ(s.eye[2], numbered(0x80248138));
    EXPECT_EQ(s.look[2], numbered(0x80248144));
    EXPECT_EQ(messages->calls().back().a[0], 0x80246A84u);
    EXPECT_EQ(commands[2]->calls().back().a[1], 0x802468DCu);
    EXPECT_EQ(mem().u8(director + 0x90), 0u);
    EXPECT_EQ(state(), sv::func_80241304_12ED314);
}

// What one frame of a line's routine must leave behind when nothing holds the line back any more.
struct LineEnd {
    uint32_t routine;
    uint32_t shot_tag, shot_number;  // 0: no shot
    uint32_t text;                   // 0: no text
    // Whether the line resets the flag byte at director +0x90. Where it is false the byte must
    // keep the 1 planted before the frame.
    bool clears;
    // The routine expected in the director's next-routine word after that single frame.
    uint32_t next;
};
// The lines' ends as the Parts give them (the move already over).
const LineEnd kLineEnds[] = {
    {sv::func_80241128_12ED138, 0x802474D8, 780, 0x80246A84, true, sv::func_80241304_12ED314},
    {sv::func_80241304_12ED314, 0x80247550, 808, 0x80246B28, true, sv::func_802414E8_12ED4F8},
    {sv::func_802414E8_12ED4F8, 0x8024758C, 831, 0x80246B98, true, sv::func_80241638_12ED648},
    {sv::func_80241638_12ED648, 0x80247604, 863, 0x80246C10, true, sv::func_80241844_12ED854},
    {sv::func_80241844_12ED854, 0x80247640, 886, 0x80246D10, true, sv::func_80241974_12ED984},
    {sv::func_80241974_12ED984, 0x8024767C, 909, 0x80246DBC, false, sv::func_80241A88_12EDA98},
    {sv::func_80241A88_12EDA98, 0x802476B8, 925, 0x80246E10, true, sv::func_80241B98_12EDBA8},
    {sv::func_80241B98_12EDBA8, 0, 0, 0x80246E60, true, sv::func_80241D14_12EDD24},
    {sv::func_80241D14_12EDD24, 0x80247730, 981, 0x80246F3C, false, sv::func_80241E3C_12EDE4C},
    {sv::func_80241E3C_12EDE4C, 0x8024776C, 998, 0x80247034, true, sv::func_80241F30_12EDF40},
    {sv::func_80241F30_12EDF40, 0, 0, 0, false, sv::func_80241FD8_12EDFE8},
};

// The rows share one director, so counts are compared with those taken just before each frame
// rather than with fixed totals.
TEST_F(Scene200Lines, EachLineEndsWithItsShotTextFlagAndNextLine) {
    // The second actor is idle, so no line waits for its walk. The first is busy, so that no
    // renewal of its command mixes into the line's end.
    busy283 = 0;
    busy41 = 1;
    for (const LineEnd& l : kLineEnds) {
        // Clearing the next-routine word stops the previous row's result from passing for this
        // one. Setting the flag byte to 1 meets the lines' last condition and also makes a reset
        // to 0 visible.
        mem().u32(director + 0x1C, 0).u8(director + 0x90, 1);
        const size_t requests_before = requests->calls.size(), texts_before = messages->count();
        frame(l.routine);
        EXPECT_EQ(state(), l.next) << std::hex << l.routine;
        const auto& last = requests->calls.back();
        // A line may send its move request and its shot in the same frame, so the shot is looked
        // for at the end of the list and told apart by mode 1.
        if (l.shot_tag != 0) {
            ASSERT_GT(requests->calls.size(), requests_before);
            EXPECT_EQ(last.site, l.shot_tag) << std::hex << l.routine;
            EXPECT_EQ(last.number, l.shot_number);
            EXPECT_EQ(last.mode, 1u);
        } else if (requests->calls.size() > requests_before) {
            EXPECT_EQ(last.mode, 2u) << "only the move of line 8";
        }
        // Exactly one text where the row names one and none otherwise; a text opened twice would
        // fail here as well.
        EXPECT_EQ(messages->count(), texts_before + (l.text != 0 ? 1 : 0)) << std::hex << l.routine;
        if (l.text != 0) {
            EXPECT_EQ(messages->calls().back().a[0], l.text);
        }
        EXPECT_EQ(mem().u8(director + 0x90), l.clears ? 0u : 1u) << std::hex << l.routine;
    }
}

// One frame is enough, since the idle second actor and the ended move let the line run through to
// its end.
TEST_F(Scene200Lines, Line8AnimatesTheSecondActorAndGathersTheDirectorsPartsAgain) {
    busy283 = 0;
    Fake* gather = &fake(gv::object_gather_parts);
    frame(sv::func_80241B98_12EDBA8);
    ASSERT_EQ(animation->count(), 1u);
    EXPECT_EQ(animation->calls()[0].a[0], kActor283);
    EXPECT_EQ(animation->calls()[0].a[1], kTable);
    EXPECT_EQ(animation->calls()[0].a[2], 2u);
    // At least one gathering comes before the pair checked below. The order of that pair matters:
    // the actor's parts are gathered for its animation, and the director's own come last, so the
    // director's are the ones in place when the routine returns.
    ASSERT_GE(gather->count(), 3u);
    const auto& g = gather->calls();
    EXPECT_EQ(g[g.size() - 2].a[0], kActor283);
    EXPECT_EQ(g.back().a[0], director);
    EXPECT_EQ(commands[0]->calls().back().a[1], 0x80246900u) << "line 8's spot";
}

// The word that holds the second actor's address is set to zero. The line must skip the animation
// and must not gather parts from address 0, yet it still ends and hands over instead of waiting
// for an actor that is absent.
TEST_F(Scene200Lines, WithoutTheSecondActorLine8CallsNothingThroughItsWord) {
    mem().u32(kActor283Word, 0);
    busy283 = 0;
    Fake* gather = &fake(gv::object_gather_parts);
    frame(sv::func_80241B98_12EDBA8);
    EXPECT_EQ(animation->count(), 0u);
    for (const auto& c : gather->calls()) EXPECT_NE(c.a[0], 0u);
    EXPECT_EQ(state(), sv::func_80241D14_12EDD24);
}

TEST_F(Scene200Lines, Line4RenewsTheFirstActorsCommandAndLine11WaitsOnlyForTheMessage) {
    busy41 = 0;
    busy283 = 1;
    requests->answers = {1};
    frame(sv::func_80241638_12ED648);
    ASSERT_EQ(commands[2]->count(), 1u);
    EXPECT_EQ(commands[2]->calls()[0].a[0], kActor41);
    EXPECT_EQ(commands[2]->calls()[0].a[1], 0x80246828u);
    EXPECT_EQ(commands[2]->calls()[0].a[2], 15u);
    requests->answers = {0};
    mem().u8(director + 0x90, 1);
    message_idle = 0;
    frame(sv::func_80241F30_12EDF40);
    EXPECT_EQ(state(), 0u);
    message_idle = 1;
    frame(sv::func_80241F30_12EDF40);
    EXPECT_EQ(state(), sv::func_80241FD8_12EDFE8);
    // The float travels as its raw bits in an integer argument, so the expected value is converted
    // to bits instead of being compared as a number.
    EXPECT_EQ(commands[3]->calls().back().a[1], std::bit_cast<uint32_t>(-2.0f));
    EXPECT_EQ(commands[2]->calls().back().a[1], 0x80246930u);
}

// One camera move: the tag and number of its repeated mode 2 request, those of the mode 1 shot
// that follows it, and the routine that takes over.
struct MoveRow {
    uint32_t routine, move_tag, move_number, shot_tag, shot_number, next;
};
// The rows form a chain, each row's next being the routine of the row below; the last leads to the
// first drift stage. The tags rise by 0x3C from move to shot and from shot to the next move, for
// example 0x802477A8, 0x802477E4, 0x80247820, which helps to spot a mistyped entry.
const MoveRow kMoves[] = {
    {sv::func_80241FD8_12EDFE8, 0x802477A8, 1030, 0x802477E4, 1035, sv::func_80242158_12EE168},
    {sv::func_80242158_12EE168, 0x80247820, 1054, 0x8024785C, 1059, sv::func_8024231C_12EE32C},
    {sv::func_8024231C_12EE32C, 0x80247898, 1077, 0x802478D4, 1082, sv::func_80242488_12EE498},
    {sv::func_80242488_12EE498, 0x80247910, 1095, 0x8024794C, 1100, sv::func_802425EC_12EE5FC},
    {sv::func_802425EC_12EE5FC, 0x80247988, 1113, 0x802479C4, 1118, sv::func_80242758_12EE768},
    {sv::func_80242758_12EE768, 0x80247A00, 1131, 0x80247A3C, 1136, sv::func_802428BC_12EE8CC},
    {sv::func_802428BC_12EE8CC, 0x80247A78, 1149, 0x80247AB4, 1154, sv::func_80242A28_12EEA38},
    {sv::func_80242A28_12EEA38, 0x80247AF0, 1167, 0x80247B2C, 1172, sv::func_80242B8C_12EEB9C},
    {sv::func_80242B8C_12EEB9C, 0x80247B68, 1187, 0x80247BA4, 1199, sv::func_80242D38_12EED48},
};

TEST_F(Scene200Lines, EachCameraMoveRepeatsItsMoveUntilItEndsThenCuts) {
    number_floats(0x80248224, 0x8024839C);
    for (const MoveRow& m : kMoves) {
        requests->calls.clear();
        // Answers to the move requests in order: 1 still running, 2 refused, 0 ended. Both 1 and 2
        // must make the routine ask again on the next frame.
        requests->answers = {1, 2, 0};
        // The counter at +0x3C starts at 5, so that a reset to 0 and a counter left alone can be
        // told apart.
        mem().u32(director + 0x1C, 0).u16(director + 0x3C, 5);
        frame(m.routine);
        frame(m.routine);  // refused: keeps waiting
        EXPECT_EQ(state(), 0u) << std::hex << m.routine;
        frame(m.routine);
        // Three frames give three move requests, and the frame that sees the move end sends the
        // shot as well, so the cut costs no extra frame.
        ASSERT_EQ(requests->calls.size(), 4u) << std::hex << m.routine;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(requests->calls[i].site, m.move_tag) << std::hex << m.routine;
            EXPECT_EQ(requests->calls[i].number, m.move_number);
            EXPECT_EQ(requests->calls[i].mode, 2u);
            EXPECT_EQ(requests->calls[i].look_speed, 4294967296.0f);
        }
        EXPECT_EQ(requests->calls[3].site, m.shot_tag);
        EXPECT_EQ(requests->calls[3].number, m.shot_number);
        EXPECT_EQ(requests->calls[3].mode, 1u);
        EXPECT_EQ(state(), m.next);
        EXPECT_EQ(counter(), m.next == sv::func_80242D38_12EED48 ? 0u : 5u) << "move 9 resets the counter";
    }
    // Move 1's field-of-view step and target; shot 4's shared value; shot 2's eye y and look-at z.
    requests->calls.clear();
    // With the move over at once, each routine below adds two requests in one frame: the move at
    // an even index and its shot at the odd one after it. The three routines therefore fill
    // indexes 0 and 1, 2 and 3, 4 and 5.
    requests->answers = {0};
    frame(sv::func_80241FD8_12EDFE8);
    EXPECT_EQ(requests->calls[0].fov_step, numbered(0x80248238));
    EXPECT_EQ(requests->calls[0].fov, numbered(0x8024823C));
    frame(sv::func_80242488_12EE498);
    // The eye height and the field of view of this shot are read from the same constant, so a
    // change to that constant alters both.
    EXPECT_EQ(requests->calls[3].eye[1], numbered(0x802482BC));
    EXPECT_EQ(requests->calls[3].fov, numbered(0x802482BC));
    frame(sv::func_80242158_12EE168);
    EXPECT_EQ(requests->calls[5].eye[1], numbered(0x80248270));
    EXPECT_EQ(requests->calls[5].look[2], numbered(0x80248270));
}

// The first actor is idle throughout, so each of the three frames renews its command. The second
// actor's commands and the sound belong to the last frame, where the move answers 0.
TEST_F(Scene200Lines, Move2RenewsTheFirstActorsCommandOnEveryIdleFrameAndPlays533AtItsEnd) {
    busy41 = 0;
    requests->answers = {1, 1, 0};
    for (int i = 0; i < 3; ++i) frame(sv::func_80242158_12EE168);
    EXPECT_EQ(commands[2]->count(), 3u) << "also on the frame of the hand-over";
    EXPECT_EQ(commands[2]->calls()[0].a[1], 0x8024684Cu);
    EXPECT_EQ(commands[3]->calls().back().a[0], kActor283);
    EXPECT_EQ(commands[3]->calls().back().a[3], std::bit_cast<uint32_t>(12.0f));
    EXPECT_EQ(commands[0]->calls().back().a[1], 0x8024693Cu);
    // One sound after three frames shows that it is not repeated while the move is still running.
    ASSERT_EQ(sounds->count(), 1u);
    EXPECT_EQ(sounds->calls()[0].a[0], 533u);
}

TEST_F(Scene200Lines, DriftStageCDriftsTo60WobblesOnAndWaitsForTheMessage) {
    // Six doubles of 1.0 make each value of the block grow by 1 per drift step, so a value that
    // has no wobble reads directly as the number of steps taken.
    for (uint32_t i = 0; i < 6; ++i) dword(0x80248420 + 8 * i, 1.0);
    dword(0x80248450, 0.25);
    dword(0x80248458, -0.5);
    block({0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    message_idle = 0;
    // Ten frames more than the drift lasts, with the message held open, to show that the drift
    // stops at 60 while the wobble and the wait go on.
    for (int c = 0; c < 70; ++c) frame(sv::func_802432D4_12EF2E4);
    EXPECT_EQ(f32(kBlock + 4), 60.0f) << "60 drift steps";
    // The wobble alternates between its two amounts, so 70 frames add 0.25 and -0.5 thirty-five
    // times each: 60 + 8.75 - 17.5 = 51.25. All these values are exact in binary, so no tolerance
    // is needed.
    EXPECT_EQ(f32(kBlock), 60.0f + 35 * 0.25f - 35 * 0.5f) << "the wobble of eye x every frame";
    EXPECT_EQ(state(), 0u);
    message_idle = 1;
    frame(sv::func_802432D4_12EF2E4);
    EXPECT_EQ(state(), sv::func_802434E0_12EF4F0);
    EXPECT_EQ(sounds->calls().back().a[0], 411u);
    EXPECT_EQ(f32(director + 0x94), 0.0f);
}

TEST_F(Scene200Lines, DriftStageDSetsTheColoursAndDistancesAndHandsOverWithoutARequest) {
    // Planted in a byte that the stage must not write, between colour bytes that it does write.
    mem().u8(gs(0xF2F), 0x55);
    mem().u32(0x80248488, std::bit_cast<uint32_t>(-7.25f));
    // Counts 0 to 45 inclusive, so 46 frames; the hand-over falls on the last of them.
    for (int c = 0; c <= 45; ++c) frame(sv::func_802434E0_12EF4F0);
    EXPECT_EQ(state(), sv::func_8024372C_12EF73C);
    EXPECT_EQ(mem().u8(gs(0xF20)), 0x39u);
    EXPECT_EQ(mem().u8(gs(0xF2E)), 0xF4u);
    EXPECT_EQ(mem().u8(gs(0xF2F)), 0x55u) << "+0xF2F..+0xF31 unchanged";
    EXPECT_EQ(mem().u8(gs(0xF35)), 0xA0u);
    EXPECT_EQ(f32(gs(gs::near_clip)), 5.0f);
    EXPECT_EQ(f32(gs(gs::far_clip)), 700.0f);
    EXPECT_EQ(f32(kBlock), 8.5f);
    EXPECT_EQ(f32(director + 0xA0), -7.25f);
    EXPECT_EQ(requests->calls.size(), 46u) << "one request a frame";
    // The last frame sends its request with the old block and only then stores the new one, so the
    // block already holds 8.5 while the request still shows 0.
    EXPECT_EQ(requests->calls.back().eye[0], 0.0f) << "the new block is sent by the next stage";
}

using Scene200Effects = DirectorTest;

// Follows one effect through its whole life: the spawn stores the arguments in the object, the
// start routine sets up its part and the play routine steps through the table until the end mark.
TEST_F(Scene200Effects, ASpawnedEffectPlaysTableAEverySecondFrameAndEndsAtItsNegativeEntry) {
    mem().words(0x802467E8, {0x45464641, 4, 0, sv::scene200_effect_start, 0});
    // A table of two entries, 3 and 9. The closing 0xFFFF is -1 when read as a signed 16-bit
    // value, and that is the negative entry which ends the effect.
    mem().u16(0x802473C4, 3).u16(0x802473C6, 9).u16(0x802473C8, 0xFFFF);
    mem().words(0x80164F40, {0x434F4D50, 0x100, (1u << 16) | 12u, 0x80370F00});
    Fake* entry = &fake(gv::set_part_entry_pointer);
    fake(gv::set_part_animation);
    const uint32_t owner = mem().u32(gs(gs::parent_area));
    ASSERT_NE(owner, 0u);
    real(sv::scene200_spawn_effect_a);
    // The first two floats go in f12 and f14 and the other two as raw bits in the third and fourth
    // integer registers, as the MIPS calling convention has it. That is why the run below passes
    // two zeros in front.
    ctx().f12.fl = 1.5f;
    ctx().f14.fl = -2.0f;
    const uint32_t o = run(sv::scene200_spawn_effect_a, 0, 0, std::bit_cast<uint32_t>(3.0f), std::bit_cast<uint32_t>(0.25f));
    ASSERT_NE(o, 0u);
    EXPECT_EQ(f32(o + 0x90), 1.5f);
    EXPECT_EQ(f32(o + 0x9C), 0.25f);
    EXPECT_EQ(mem().u32(o + 0x1C), sv::scene200_effect_start);
    run(sv::scene200_effect_start, o, kTable);
    // The path from the object to its part at +0x24 and on to the part's record at +0x30, where
    // the start routine leaves the position, scale and colour bytes.
    const uint32_t rec = mem().u32(mem().u32(o + 0x24) + 0x30);
    EXPECT_EQ(mem().u32(rec + 0x24), 0x00060300u);
    EXPECT_EQ(mem().u32(rec + 0x30), 0xC0246990u);
    EXPECT_EQ(f32(rec + 0x18), 0.25f);
    EXPECT_EQ(f32(rec + 0x20), 1.0f);
    EXPECT_EQ(f32(rec + 0x0C), 3.0f);
    EXPECT_EQ(mem().u8(rec + 0x4A), 12u);
    EXPECT_EQ(mem().u8(rec + 0x4C), 216u);
    ASSERT_EQ(entry->count(), 1u);
    EXPECT_EQ(entry->calls()[0].a[1], 733u);
    EXPECT_EQ(entry->calls()[0].a[2], 0u);
    EXPECT_EQ(mem().u32(o + 0x1C), sv::scene200_effect_play);
    // These calls see counters 0, 1 and 2. Counter 0 plays the first table value and counter 2 the
    // second, which with the entry set by the start routine makes three.
    for (int f = 0; f < 3; ++f) run(sv::scene200_effect_play, o, kTable);
    ASSERT_EQ(entry->count(), 3u) << "entries on counters 0 and 2 only";
    EXPECT_EQ(entry->calls()[1].a[2], 3u);
    EXPECT_EQ(entry->calls()[2].a[2], 9u);
    Fake* destroy = &fake(gv::object_destroy);
    run(sv::scene200_effect_play, o, kTable);
    EXPECT_EQ(destroy->count(), 0u) << "an odd counter";
    // Counter 4 reads index 2 of the table, the negative entry. With n = 2 entries the end falls
    // on frame 2n = 4, and no further entry is set.
    run(sv::scene200_effect_play, o, kTable);
    ASSERT_EQ(destroy->count(), 1u) << "destroyed on frame 2n";
    EXPECT_EQ(destroy->calls()[0].a[0], o);
    EXPECT_EQ(entry->count(), 3u);
}

// The table index is the counter modulo 8. As 65536 is a multiple of 8, the 16-bit wrap causes no
// jump in the cycle.
TEST_F(Scene200Effects, TheLoopingEffectRepeatsTableBAcrossTheCounterWrap) {
    Fake* entry = &fake(gv::set_part_entry_pointer);
    for (uint32_t i = 0; i < 8; ++i) mem().u16(0x802473F0 + 2 * i, static_cast<uint16_t>(40 + i));
    const uint32_t o = run(gv::object_create, object_template(5, 0x45464642, 0x100));
    // Starts two frames before the wrap: 0xFFFE gives index 6 and value 46, 0xFFFF gives index 7
    // and value 47, then 0 gives index 0 and value 40. The counter is left at 1.
    mem().u16(o + 0x3C, 0xFFFE);
    for (int f = 0; f < 3; ++f) run(sv::scene200_loop_effect_play, o, kTable);
    ASSERT_EQ(entry->count(), 3u);
    EXPECT_EQ(entry->calls()[0].a[2], 46u);
    EXPECT_EQ(entry->calls()[1].a[2], 47u);
    EXPECT_EQ(entry->calls()[2].a[2], 40u);
    EXPECT_EQ(mem().u16(o + 0x3C), 1u);
}

TEST_F(Scene200Effects, StartIsIgnoredWhileATransitionRunsAndOnlyANewPressCounts) {
    const uint32_t o = run(gv::object_create, object_template(6, 0x534B4950, 0x100, 0, sv::scene200_skip_watch));
    // 0x1000 is the pad's Start bit. The first halfword holds the buttons that are down and the
    // second those newly pressed this frame; here Start is only down.
    mem().u16(0x80089476, 0x1000).u16(0x80089478, 0);
    run(sv::scene200_skip_watch, o, kTable);
    EXPECT_EQ(fades->count(), 0u) << "held, not new";
    mem().u16(0x80089478, 0x1000).u8(gs(gs::fade_control), 0x80);
    run(sv::scene200_skip_watch, o, kTable);
    EXPECT_EQ(fades->count(), 0u) << "a fade marks itself busy";
    mem().u8(gs(gs::fade_control), 0);
    // A leftover count that the watch must reset when it hands over, or the wait would start at 9
    // and ask for the change too early.
    mem().u16(o + 0x3C, 9);
    run(sv::scene200_skip_watch, o, kTable);
    ASSERT_EQ(fades->count(), 1u);
    EXPECT_EQ(mem().u16(o + 0x3C), 0u);
    EXPECT_EQ(mem().u32(o + 0x1C), sv::scene200_skip_wait);
    // Forty-five calls must not ask yet. The next one does, and it also moves the object on to its
    // last routine, so the change is requested once.
    for (int f = 0; f < 45; ++f) run(sv::scene200_skip_wait, o, kTable);
    EXPECT_EQ(change->count(), 0u);
    run(sv::scene200_skip_wait, o, kTable);
    EXPECT_EQ(change->count(), 1u) << "on the 46th call";
    EXPECT_EQ(mem().u32(o + 0x1C), sv::func_802461AC_12F21BC);
}

}  // namespace
// The effect's part gets kind 3 entry 2 on part 0.
TEST_F(Scene200Effects, TheEffectsPartIsKindThreeEntryTwo) {
    mem().words(0x802467E8, {0x45464641, 4, 0, sv::scene200_effect_start, 0});
    mem().words(0x80164F40, {0x434F4D50, 0x100, (1u << 16) | 12u, 0x80370F00});
    fake(gv::set_part_entry_pointer);
    Fake* animation = &fake(gv::set_part_animation);
    real(sv::scene200_spawn_effect_a);
    const uint32_t o = run(sv::scene200_spawn_effect_a, 0, 0, std::bit_cast<uint32_t>(3.0f), std::bit_cast<uint32_t>(0.25f));
    ASSERT_NE(o, 0u);
    run(sv::scene200_effect_start, o, kTable);
    ASSERT_EQ(animation->count(), 1u);
    const auto& c = animation->calls()[0];
    // The four arguments are compared as one list, so a failure prints them all together: the
    // object, part 0, kind 3, entry 2.
    EXPECT_EQ((std::vector<uint32_t>{c.a[0], c.a[1], c.a[2], c.a[3]}), (std::vector<uint32_t>{o, 0, 3, 2}));
}

// Start's fade: black (0, 0, 0), 24 frames, bytes 1 and 0, under the watch.
TEST_F(Scene200Effects, StartsFadeIsBlackOverTwentyFourFrames) {
    const uint32_t o = run(gv::object_create, object_template(6, 0x534B4950, 0x100, 0, sv::scene200_skip_watch));
    // Start counts as newly pressed and the control byte is 0, the two conditions under which the
    // watch opens its fade on this very call.
    mem().u16(0x80089478, 0x1000).u8(gs(gs::fade_control), 0);
    run(sv::scene200_skip_watch, o, kTable);
    ASSERT_EQ(fades->count(), 1u);
    const auto& c = fades->calls()[0];
    EXPECT_EQ((std::vector<uint32_t>{c.a[0], c.a[1], c.a[2], c.a[3]}), (std::vector<uint32_t>{o, 0, 0, 0}));
    // The first four arguments travel in registers and the rest on the stack, so these are the
    // fifth to the eighth, beginning with the length in frames.
    EXPECT_EQ((std::vector<uint32_t>{c.stack[0], c.stack[1], c.stack[2], c.stack[3]}), (std::vector<uint32_t>{24, 0, 1, 0}));
}

}  // namespace scene_200_unit
