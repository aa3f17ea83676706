// The hooks named by the game's data: one table per form over all its rows,
// each run on sides 0, 1, 2 and 3 against recording fakes of the sound and
// flag routines (the calls made, in order); the fixed cues, flag steps, hold
// cues, the listed objects' modes and the mover phase.
#include "tests/game/field_effects/mover_fixture.h"

namespace hooks_test {

using namespace gametest;
namespace v = game::field_effects::vram;
using Calls = std::vector<std::string>;

// The hooks run for real, but the sound and flag routines they call are replaced by fakes that
// append a line of text to one list. Comparing that list whole checks the ids, the order and the
// absence of extra calls together.
class Hooks : public MoverTest {
protected:
    Hooks() {
        // The arguments are read from registers r4 to r6, where the calling convention puts the
        // first three. A request with 1692, 1 and 0 becomes "request 1692 1 0", while the
        // one-argument routines record r4 alone. The text is captured by value because the fake
        // outlives this call.
        const auto rec = [this](uint32_t vram, std::string what, int args) {
            fake(vram).does([this, what, args](uint8_t*, vuderu_context* c) {
                std::string s = what + " " + std::to_string(c->r4);
                if (args == 3) s += " " + std::to_string(c->r5) + " " + std::to_string(c->r6);
                calls.push_back(s);
            });
        };
        rec(game::vram::sound_play, "play", 1);
        rec(game::vram::sound_play_grouped, "grouped", 1);
        rec(game::field::vram::sound_start_if_stopped, "start", 1);
        rec(game::field::vram::field_sound_request, "request", 3);
        // With these two faked, a hook's flag change is only recorded and leaves the flag bytes as
        // they were. Tests that need to see real bits use FlagHooks instead.
        rec(game::vram::event_flag_set, "set", 1);
        rec(game::vram::event_flag_clear, "clear", 1);
        // The fake answers in r2, the return register, and counts its calls so that a test can
        // tell one read of the scene from several.
        fake(game::vram::get_map_area_number).does([this](uint8_t*, vuderu_context* c) {
            ++scene_reads;
            c->r2 = scene;
        });
    }
    // The list is emptied first, so the result holds the calls of this one run. The variant is
    // rewritten too, falling back to 0, so a value from an earlier run cannot leak into the next.
    Calls on_side(uint32_t routine, uint8_t side, uint8_t variant = 0) {
        calls.clear();
        mem().u8(kMover + mv::kSide, side).u8(kMover + mv::kVariant, variant);
        run(routine, kMover, 0xDEAD0000);
        return calls;
    }
    Calls calls;
    // The sequence table below is written for scene 69. A test that changes this value sees other
    // lists from routines that read the scene.
    uint32_t scene = 69;
    int scene_reads = 0;
};

// Sides that call, and the call.
struct SideCueRow {
    uint32_t routine;
    // This holds the side digits on which the hook calls. "023" means the hook stays silent on
    // side 1 and calls on the other three tested sides.
    const char* sides;
    const char* call;
};
// Flag 647 has its two halves in different tables: 801D7E6C here clears it on sides 0, 2 and 3,
// and 801DABDC among the sequences sets it on side 1.
const SideCueRow kSideCues[] = {
    {v::side_cue_801D7040, "1", "request 1692 1 0"}, {v::side_cue_801D71E4, "1", "play 32"},
    {v::side_cue_801D725C, "2", "request 505 3 0"},  {v::side_cue_801D72D4, "1", "grouped 32"},
    {v::side_cue_801D7330, "2", "play 1722"},        {v::side_cue_801D7364, "1", "play 1722"},
    {v::side_cue_801D7558, "2", "play 1722"},        {v::side_cue_801D770C, "023", "grouped 46"},
    {v::side_cue_801D7A64, "1", "play 380"},         {v::side_cue_801D7C30, "1", "grouped 67"},
    {v::side_cue_801D7D7C, "023", "play 1721"},      {v::side_cue_801D7DB0, "1", "play 1721"},
    {v::side_cue_801D7E6C, "023", "clear 647"},      {v::side_cue_801D7EE4, "1", "grouped 89"},
    {v::side_cue_801DA758, "2", "request 1693 1 0"}, {v::side_cue_801DA790, "1", "request 1715 1 0"},
    {v::side_cue_801DA7C8, "2", "request 1693 1 0"}, {v::side_cue_801DA858, "1", "request 1716 1 0"},
    {v::side_cue_801DA890, "1", "play 1707"},        {v::side_cue_801DA8C4, "2", "play 1707"},
    {v::side_cue_801DA8F8, "1", "play 1707"},        {v::side_cue_801DA954, "1", "play 1707"},
    {v::side_cue_801DAA10, "1", "play 1627"},        {v::side_cue_801DAA44, "2", "play 1627"},
    {v::side_cue_801DAB18, "2", "play 1614"},        {v::side_cue_801DAB4C, "1", "play 1614"},
    {v::side_cue_801DAB80, "2", "play 1614"},
};

TEST_F(Hooks, SideCuesCallOnTheirSidesOnly) {
    // The size is pinned so that a row lost in an edit fails the test instead of quietly narrowing
    // it.
    ASSERT_EQ(std::size(kSideCues), 27u);
    for (const SideCueRow& row : kSideCues) {
        for (uint8_t side = 0; side < 4; ++side) {
            // The side number is turned into its digit and looked up in the row's string. Side 2
            // becomes '2', which is found in "023" but not in "1", so the second hook must then
            // leave an empty list.
            const bool calls_here = std::string(row.sides).find(static_cast<char>('0' + side)) != std::string::npos;
            EXPECT_EQ(on_side(row.routine, side), calls_here ? Calls{row.call} : Calls{})
                << std::hex << row.routine << " side " << int(side);
        }
    }
}

struct ChoiceRow {
    uint32_t routine;
    const char* call;
    // Only side 1 picks the first id. Sides 0, 2 and 3 share the second, so unlike the plain side
    // cues these hooks make a call on whichever tested side they get.
    int side_1, otherwise;
};
const ChoiceRow kChoiceCues[] = {
    {v::side_choice_cue_801D7108, "grouped", 27, 26}, {v::side_choice_cue_801D7218, "grouped", 33, 34},
    {v::side_choice_cue_801D73DC, "grouped", 30, 28}, {v::side_choice_cue_801D7420, "grouped", 33, 34},
    {v::side_choice_cue_801D758C, "grouped", 42, 40}, {v::side_choice_cue_801D75D0, "grouped", 40, 41},
    {v::side_choice_cue_801D7614, "grouped", 41, 43}, {v::side_choice_cue_801D7658, "grouped", 44, 42},
    {v::side_choice_cue_801D778C, "grouped", 47, 48}, {v::side_choice_cue_801D791C, "start", 56, 55},
    {v::side_choice_cue_801D79DC, "start", 57, 58},   {v::side_choice_cue_801D7A20, "start", 59, 57},
    {v::side_choice_cue_801D7A98, "start", 60, 57},   {v::side_choice_cue_801D7ADC, "start", 57, 60},
    {v::side_choice_cue_801D7B20, "start", 61, 57},   {v::side_choice_cue_801D7B64, "start", 57, 61},
    {v::side_choice_cue_801D7BA8, "start", 63, 57},   {v::side_choice_cue_801D7BEC, "start", 64, 63},
    {v::side_choice_cue_801D7C64, "grouped", 78, 77}, {v::side_choice_cue_801D7CA8, "grouped", 78, 79},
    {v::side_choice_cue_801D7CEC, "grouped", 80, 79}, {v::side_choice_cue_801D7DE4, "grouped", 82, 77},
    {v::side_choice_cue_801D7E28, "grouped", 80, 79}, {v::side_choice_cue_801D7EA0, "grouped", 88, 86},
};

TEST_F(Hooks, SideChoiceCuesPassTheIdOfTheirSide) {
    ASSERT_EQ(std::size(kChoiceCues), 24u);
    // For 801D7108 the four runs must give "grouped 26", "grouped 27", "grouped 26" and "grouped
    // 26" for sides 0 to 3.
    for (const ChoiceRow& row : kChoiceCues)
        for (uint8_t side = 0; side < 4; ++side)
            EXPECT_EQ(on_side(row.routine, side),
                      Calls{std::string(row.call) + " " + std::to_string(side == 1 ? row.side_1 : row.otherwise)})
                << std::hex << row.routine << " side " << int(side);
}

struct SeqRow {
    uint32_t routine;
    // The last list serves sides 0 and 3. It is kept apart from side 2's because some hooks act on
    // side 2 alone, as 801D7078 does, while others treat side 2 like the rest.
    Calls one, two, other;  // scene 69, variant 0
};
// Order matters within a list: 801D78A0 sets flag 121 before its sound on whichever side it runs,
// and 801D7740 swaps both the ids and the number of calls by side.
const std::vector<SeqRow> kSeqCues = {
    {v::side_cue_seq_801D7078, {}, {"play 503", "request 1693 2 1"}, {}},
    {v::side_cue_seq_801D70BC, {"grouped 27", "play 1692"}, {"grouped 26"}, {"grouped 26"}},
    {v::side_cue_seq_801D7294, {}, {"request 505 3 0", "grouped 35"}, {}},
    {v::side_cue_seq_801D7398, {}, {"play 1722", "request 1706 2 1"}, {}},
    {v::side_cue_seq_801D769C, {"grouped 39", "grouped 44"}, {"grouped 45"}, {"grouped 45"}},
    {v::side_cue_seq_801D7740, {"grouped 48"}, {"grouped 39", "grouped 40"}, {"grouped 39", "grouped 40"}},
    {v::side_cue_seq_801D77D0, {"grouped 39", "grouped 40", "grouped 41"}, {"grouped 51"}, {"grouped 51"}},
    {v::side_cue_seq_801D784C, {"grouped 39", "grouped 40", "grouped 41"}, {"grouped 52"}, {"grouped 52"}},
    {v::side_cue_seq_801D78A0, {"set 121", "grouped 48"}, {"set 121", "grouped 53"}, {"set 121", "grouped 53"}},
    {v::side_cue_seq_801D7960, {"start 57"}, {"start 56", "play 379"}, {"start 56", "play 379"}},
    {v::side_cue_seq_801D7D30, {"play 1721", "grouped 83"}, {"grouped 82"}, {"grouped 82"}},
    {v::side_cue_seq_801DABDC, {"set 647", "play 1609", "play 1728"}, {}, {}},
};

TEST_F(Hooks, SequenceCuesRunTheirSidesListInOrder) {
    ASSERT_EQ(kSeqCues.size(), 12u);
    for (const SeqRow& row : kSeqCues)
        for (uint8_t side = 0; side < 4; ++side)
            EXPECT_EQ(on_side(row.routine, side), side == 1 ? row.one : side == 2 ? row.two : row.other)
                << std::hex << row.routine << " side " << int(side);
}

TEST_F(Hooks, TheSceneAndTheVariantChooseWithinASequence) {
    // The boundary lies between the two scenes tried: on side 2, scene 69 gives sound 45 and scene
    // 70 gives 52. The read counter is reset for each scene so that it counts one run.
    for (uint32_t s : {69u, 70u}) {
        scene = s;
        scene_reads = 0;
        EXPECT_EQ(on_side(v::side_cue_seq_801D769C, 2), Calls{s < 70 ? "grouped 45" : "grouped 52"});
        EXPECT_EQ(scene_reads, 1) << "the scene read once";
    }
    // The scene is still 70 after the loop, yet side 1 gives the same list as the table's row for
    // 69, so the scene matters to side 2 and not to side 1.
    EXPECT_EQ(on_side(v::side_cue_seq_801D769C, 1), (Calls{"grouped 39", "grouped 44"}));
    // Variant 3 drops the "start" call but keeps "play 379". Side 1 has nothing else in its list
    // and falls silent, while side 2 keeps its second call. Variant 7 behaves as variant 0 does.
    EXPECT_EQ(on_side(v::side_cue_seq_801D7960, 1, 3), Calls{});
    EXPECT_EQ(on_side(v::side_cue_seq_801D7960, 2, 3), Calls{"play 379"});
    EXPECT_EQ(on_side(v::side_cue_seq_801D7960, 1, 7), Calls{"start 57"});
    EXPECT_EQ(on_side(v::side_cue_seq_801D7960, 3, 7), (Calls{"start 56", "play 379"}));
}

TEST_F(Hooks, FixedCuesMakeTheirOneCallOnEverySide) {
    const std::pair<uint32_t, const char*> rows[] = {
        {v::fixed_cue_801D714C, "set 7"},   {v::fixed_cue_801D7308, "play 8"},   {v::fixed_cue_801D7824, "set 112"},
        {v::fixed_cue_801D78F4, "set 124"}, {v::fixed_cue_801DA92C, "set 70"},   {v::fixed_cue_801DA9C0, "set 122"},
        {v::fixed_cue_801DA9E8, "set 125"}, {v::fixed_cue_801DAA78, "set 301"}, {v::fixed_cue_801DAAA0, "set 302"},
        {v::fixed_cue_801DAAC8, "set 303"}, {v::fixed_cue_801DAAF0, "set 304"}, {v::fixed_cue_801DABB4, "play 416"},
    };
    // The variant stays at 0 here and the side changes, so a hook that began to look at the side
    // would differ in at least one of the four runs.
    for (const auto& [routine, call] : rows)
        for (uint8_t side = 0; side < 4; ++side) EXPECT_EQ(on_side(routine, side), Calls{call}) << std::hex << routine;
}

// A hold cue compares the byte at 0x801BBCE6 with its own state. On a match it plays sound 8,
// writes 118 to the halfword at +0x9E and sets bit 3 of the flags.
TEST_F(Hooks, HoldCuesMarkTheObjectOnlyInTheirFieldState) {
    const std::pair<uint32_t, uint8_t> rows[] = {
        {v::hold_cue_801D7464, 3}, {v::hold_cue_801D74C0, 4}, {v::hold_cue_801D750C, 4}};
    for (const auto& [routine, state] : rows) {
        for (uint8_t s : {2, 3, 4}) {
            SCOPED_TRACE(testing::Message() << std::hex << routine << " state " << int(s));
            // The 5 is a marker: if it survives, the hook wrote nothing. Flags 0x09 already hold
            // bit 3 (0x08), so a toggle in place of a set would show up as 0x01.
            mem().u8(0x801BBCE6, s).u8(kMover + mv::kFlags, 0x09).u16(kMover + 0x9E, 5);
            const Calls made = on_side(routine, 1);
            const bool match = s == state;
            EXPECT_EQ(made, match ? Calls{"play 8"} : Calls{});
            EXPECT_EQ(mem().u16(kMover + 0x9E), match ? 118 : 5);
            EXPECT_EQ(mem().u8(kMover + mv::kFlags), 0x09) << "bit 3 already set, the others kept";
        }
    }
    // Starting from 0x40, with bit 3 clear, the match must give 0x40 | 0x08 = 0x48. Side 0 is used
    // here, where the loop above used side 1.
    mem().u8(0x801BBCE6, 3).u8(kMover + mv::kFlags, 0x40);
    on_side(v::hold_cue_801D7464, 0);
    EXPECT_EQ(mem().u8(kMover + mv::kFlags), 0x48);
}

TEST_F(Hooks, TheMoverPhaseHookSetsPhaseFour) {
    // The flags get a value of their own so that a store wider than the phase, or one that also
    // reset the flags, would be noticed.
    mem().u8(kMover + mv::kPhase, 2).u8(kMover + mv::kFlags, 0x11);
    run(v::mover_phase_4_set, kMover);
    EXPECT_EQ(phase(), 4);
    EXPECT_EQ(mem().u8(kMover + mv::kFlags), 0x11);
}

// This class derives from the mover fixture directly, without the recording fakes, so that flag
// changes reach the flag bytes and can be read back.
class FlagHooks : public MoverTest {
protected:
    // Flags are packed eight to a byte with the lowest number in the lowest bit. Flag 113 is byte
    // 14, bit 1, because 113 = 14 * 8 + 1.
    bool flag(uint32_t n) { return (mem().u8(game::event_flags::kFirst + (n >> 3)) & (1u << (n & 7))) != 0; }
};

TEST_F(FlagHooks, FlagStepsSetOneMoreFlagPerCall) {
    // Row n is the state before call n, because the loop checks first and calls afterwards. The
    // first call sets flag 5, the second sets flag 6, and the third finds both set and changes
    // nothing.
    const bool expected[4][2] = {{false, false}, {true, false}, {true, true}, {true, true}};
    for (int call = 0; call < 4; ++call) {
        EXPECT_EQ(flag(5), expected[call][0]) << call;
        EXPECT_EQ(flag(6), expected[call][1]) << call;
        run(v::flag_step_801DA800, kMover);
    }
    run(v::flag_step_801DA988, kMover);
    EXPECT_TRUE(flag(113));
    EXPECT_FALSE(flag(114)) << "never touched";
    // Flag 113 must be cleared by hand, or the next run could not show that a set flag 114 keeps
    // the hook from setting it.
    set_flag(113, false);
    set_flag(114);
    run(v::flag_step_801DA988, kMover);
    EXPECT_FALSE(flag(113));
    EXPECT_TRUE(flag(114));
}

// The hook reaches its objects by index in the list and not by address. Indices 0 to 3 take modes
// 13, 11, 10 and 12, and the byte at +0x93 and the word at +0x94 go back to zero.
TEST_F(FlagHooks, ListedObjectsTakeTheirModesAndMissingOnesAreSkipped) {
    constexpr uint32_t kObjects[4] = {0x80620000, 0x80620100, 0x80620200, 0x80620300};
    for (uint32_t i = 0; i < 4; ++i) {
        // The 3 and the 9.0 are there to be overwritten. With zeros in place, a hook that left out
        // the resets would still pass.
        mem().fill(kObjects[i], 0xB4, 0).u8(kObjects[i] + 0x93, 3).f32(kObjects[i] + 0x94, 9.0f);
        mem().u32(game::listed::kList + 4 * i, kObjects[i]);
    }
    mem().u16(game::listed::kListLength, 4);
    run(v::listed_objects_set_modes, kMover);
    const uint8_t modes[4] = {13, 11, 10, 12};
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(mem().u8(kObjects[i] + 0x90), modes[i]);
        EXPECT_EQ(mem().u8(kObjects[i] + 0x93), 0);
        EXPECT_EQ(mem().u32(kObjects[i] + 0x94), 0u);
    }
    // Two listed objects: the other two indices answer 0 and are skipped.
    mem().u16(game::listed::kListLength, 2).u8(kObjects[0] + 0x90, 0).u8(kObjects[2] + 0x90, 0);
    // Object 2's address is still in the list array, so only the shortened count can keep it from
    // being changed. Its mode was zeroed above, which makes an unwanted write of 10 visible.
    run(v::listed_objects_set_modes, kMover);
    EXPECT_EQ(mem().u8(kObjects[0] + 0x90), 13);
    EXPECT_EQ(mem().u8(kObjects[2] + 0x90), 0) << "beyond the count";
}

}  // namespace hooks_test
