// The field script interpreter: the command table against the opcode list,
// each command run in a one-command script to its outcome, the per-call order
// (delayed flags and sounds before the commands), the counted commands'
// timing, the repeat, spawns and calls, and the guards for data that would
// take the host astray (unknown opcodes, scripts that never yield or run off
// RDRAM's end).
#include <functional>
#include <string>

#include "game/field_objects/field_objects.h"
#include "tests/game/field_objects/script_fixture.h"
#include "tests/game/listing_check.h"

namespace field_script_test {

using namespace gametest;
namespace fo = game::field_objects;
namespace fov = game::field_objects::vram;

// What one call did with the command under test. C: it finished and the same call went on to
// FS_END. Y: the pointer moved past it but the call stopped there. W: the pointer stayed on it. E:
// the script ended. H: it halted, and also each result that fits none of the others, so a stray
// pointer fails the rows that expect something else.
enum Out { C, Y, W, E, H };

// Adds to the script fixture a way to run a single command and classify the result from two things
// alone, the step's return value and where the script pointer stands afterwards.
class FieldScript : public ScriptTest {
protected:
    static constexpr uint32_t kFree = 0x80340000;  // a word the store commands may write

    // One step of a script holding the command then FS_END: the outcome seen.
    Out outcome_of(uint32_t opcode, const std::vector<int32_t>& operands, uint8_t cells) {
        ScriptBuilder b = script();
        std::vector<Cell> cs;
        // The cell count includes the opcode's own cell, so the operands start at k = 1. Operands
        // a row does not give are written as 0.
        for (uint8_t k = 1; k < cells; ++k) cs.push_back(value(k - 1u < operands.size() ? operands[k - 1] : 0));
        b.cmd_cells(opcode, cs);
        // The address of the FS_END that follows. FS_END leaves the pointer on itself, so a
        // pointer here with a return of 1 means the call ran on into it, and with a return of 0
        // that the call stopped in front of it.
        const uint32_t after = b.next();
        b.cmd(fsop::end);
        const uint32_t r = step();
        // FS_END is its own case because it returns 1 without leaving the first cell, which the
        // checks below would take for a stray pointer.
        if (opcode == fsop::end) return r == 1 && ptr() == kScript ? E : H;
        if (r == 1) return ptr() == after ? C : H;
        if (ptr() == after) return Y;
        // A halt and a wait look alike after one call, with a return of 0 and the pointer unmoved,
        // so the opcode has to tell them apart.
        if (ptr() == kScript) return opcode == fsop::halt ? H : W;
        return H;
    }
};

// The opcode list: name, cells, the outcome in a neutral state (slot 0 the
// cast object, nothing pending, pads idle, the stand-ins answering 0 except the
// encounter start's 1) and, for the commands that wait or yield on a
// condition, the outcome once the condition is changed.
struct Row {
    uint32_t opcode;
    const char* name;
    uint8_t cells;
    Out neutral;
    // When this is null the second run is left out and the changed outcome is not looked at. Rows
    // that only need operands still have to fill both fields to reach the last one.
    std::function<void()> change = nullptr;
    Out changed = C;
    std::vector<int32_t> operands = {};
};

// Walks the interpreter's table and the list below side by side, then runs each command once in
// the neutral state and, where a change is given, once more after it.
TEST_F(FieldScript, EveryCommandHasItsCellsAndItsOutcome) {
    // The inner lambda copies the field and the value, because it runs long after the outer call
    // that made it has returned.
    const auto slot_byte = [this](uint32_t field, uint8_t v) { return [=, this] { mem().u8(fs::cast_slot(0) + field, v); }; };
    // A blend still running keeps the slot in state 1.
    const auto blending = [this] {
        mem().u8(fs::cast_slot(0) + fs::slot_state, 1).f32(fs::cast_slot(0) + fs::slot_blend, 5.0f);
        blend->returns({1});
    };
    const std::vector<Row> rows = {
        {0x12340001, "FS_WAIT_BUTTON_A", 1, W, [this] { mem().u16(fs::kPadPressed, 0x8000); }, C},
        {0x12340002, "FS_SIGNAL_ON", 1, C},
        {0x12340003, "FS_SIGNAL_OFF", 1, C},
        {0x12340004, "FS_WAIT_SIGNAL", 1, W, [this] { mem().u16(fs::kSignalIn, 1); }, C},
        {0x12340005, "FS_MESSAGE", 2, C},
        {0x12340006, "FS_CAST_FLAGS_SET", 3, C},
        {0x12340007, "FS_CAST_FLAGS_CLEAR", 3, C},
        {0x12340008, "FS_CAST_PROBES", 2, C},
        {0x12340009, "FS_SERVICE_OBJECT", 1, Y},
        {0x1234000A, "FS_CAST_TURN", 3, C},
        {0x1234000B, "FS_CAST_PLACE", 6, C},
        {0x1234000C, "FS_CAST_ANIM_TURN", 5, Y, blending, W},
        {0x1234000D, "FS_CAST_ANIM_TURN_NEXT", 5, W, slot_byte(fs::slot_end, 1), Y},
        {0x1234000E, "FS_CAST_ANIM", 4, Y, blending, W},
        {0x1234000F, "FS_CAST_ANIM_NEXT", 4, W, slot_byte(fs::slot_end, 1), Y},
        {0x12340010, "FS_CAST_WAIT_ANIM", 2, W, slot_byte(fs::slot_end, 1), Y},
        {0x12340011, "FS_ENCOUNTER", 3, Y, [this] { encounter->returns({0}); }, W},
        {0x12340012, "FS_WAIT_MESSAGE_FLAG", 1, W, [this] { message_advanced->returns({1}); }, Y},
        {0x12340013, "FS_WAIT_MESSAGE_IDLE", 1, W, [this] { message_idle->returns({1}); }, Y},
        {0x12340014, "FS_SKIP", 2, C},
        {0x12340015, "FS_END", 1, E},
        {0x12340016, "FS_HALT", 1, H},
        {0x12340017, "FS_CAST_TURN_BY", 3, C},
        {0x12340018, "FS_SET_EVENT_HALF", 2, C},
        {0x12340019, "FS_CLAIM_FIELD", 1, C, [this] { mem().u16(fs::kFieldMode, 3); }, W},
        {0x1234001A, "FS_FIELD_HANDOFF", 2, W,
         [this] { mem().u8(kScriptObject + fs::script_phase, 1).u16(fs::kFieldDone, 1); }, C},
        {0x1234001B, "FS_FIELD_FOLLOWUP", 1, C},
        {0x1234001C, "FS_STORE_WORD", 3, C, nullptr, C, {static_cast<int32_t>(kFree), 5}},
        {0x1234001D, "FS_STORE_FLOAT", 3, C, nullptr, C, {static_cast<int32_t>(kFree), 5}},
        {0x1234001E, "FS_WAIT_FRAMES", 2, W},
        {0x1234001F, "FS_REPEAT", 3, W},
        {0x12340020, "FS_WAIT_EVENT_FLAG", 2, W, [this] { run(game::vram::event_flag_set, 0); }, C},
        {0x12340021, "FS_SET_FLAG_LATER", 3, C},
        {0x12340022, "FS_CLEAR_FLAG_LATER", 3, C},
        {0x12340023, "FS_CAMERA_SET_EXTRA", 9, Y},
        {0x12340024, "FS_CAMERA_SET", 8, Y},
        {0x12340025, "FS_CAMERA_SET_NOWAIT", 8, C},
        {0x12340026, "FS_SHAKE_START", 6, Y},
        {0x12340027, "FS_SHAKE_STOP", 1, Y},
        {0x12340028, "FS_CAMERA_HOLD", 1, Y},
        {0x12340029, "FS_CAMERA_PARAMS", 4, C},
        {0x1234002A, "FS_CAMERA_MOVE", 9, Y},
        {0x1234002B, "FS_CAMERA_LOOK", 5, Y},
        {0x1234002C, "FS_CAMERA_MOVE_LOOK", 6, Y},
        {0x1234002D, "FS_POINT_SET", 5, C},
        {0x1234002E, "FS_CAMERA_SET_POINTS", 4, C},
        {0x1234002F, "FS_CAMERA_MOVE_POINTS", 5, Y},
        {0x12340030, "FS_CAMERA_RESET", 1, Y},
        {0x12340031, "FS_WAIT_CAMERA", 1, C, [this] { mem().u8(fs::camera_follow_result, 2); }, W},
        {0x12340032, "FS_SOUND_GROUPED", 2, C},
        {0x12340033, "FS_SOUND", 3, C},
        {0x12340034, "FS_SOUND_AT_POINT", 6, C},
        {0x12340035, "FS_WAIT_SOUNDS", 1, C, [this] { mem().u16(fs::sound_delay, 2); }, W},
        {0x12340036, "FS_WAIT_POINT_SOUND", 1, C, [this] { mem().u16(fs::point_sound_delay, 2); }, W},
        {0x12340037, "FS_SPAWN", 5, C},
        {0x12340038, "FS_CALL", 2, C, nullptr, C, {static_cast<int32_t>(kRoutine)}},
        {0x12340039, "FS_CALL_UNTIL", 2, W, [this] { routine->returns({1}); }, C,
         {static_cast<int32_t>(kRoutine)}},
        {0x1234003A, "FS_DISPLAY_ON", 1, C},
        {0x1234003B, "FS_DISPLAY_OFF", 1, C},
        {0x1234003C, "FS_SPAWN_PARAM", 19, C},
        {0x1234003D, "FS_YIELD", 1, Y},
    };
    const auto table = fs::commands();
    // Must stop the test on a mismatch, since the loop uses one index for both tables.
    ASSERT_EQ(table.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.name);
        EXPECT_EQ(table[i].opcode, r.opcode);
        EXPECT_EQ(std::string(table[i].name), r.name);
        EXPECT_EQ(table[i].cells, r.cells);
        // Earlier rows leave the fakes, the pads and event flag 0 changed, so the neutral state is
        // set up again for each row.
        routine->returns({0});
        encounter->returns({1});
        message_idle->returns({0});
        message_advanced->returns({0});
        blend->returns({0});
        mem().u16(fs::kPadPressed, 0).u16(fs::kSignalIn, 0).u16(fs::kFieldMode, 0);
        run(game::vram::event_flag_clear, 0);
        bind();
        // The command's cells are written after bind. That works because they go to the fixed
        // address kScript that the pointer already holds.
        EXPECT_EQ(outcome_of(r.opcode, r.operands, r.cells), r.neutral);
        if (!r.change) continue;
        bind();
        // The change has to follow bind: starting a script clears its phase, and the hand-off row
        // sets the phase to 1 here.
        r.change();
        EXPECT_EQ(outcome_of(r.opcode, r.operands, r.cells), r.changed) << "once its condition changed";
    }
}

TEST(FieldScriptListing, TheInterpreterIsCodeFile10sRowsAtTheirAddresses) {
    const std::vector<Listed> listed = {Listed{fo::vram::field_script_init, 0x80203830, "field_script_init"},
                                        Listed{fo::vram::field_script_cast_ready, 0x8020394C, "field_script_cast_ready"},
                                        Listed{fo::vram::field_script_run, 0x802039B0, "field_script_run"}};
    expect_listing_rows(fo::field_scripts_routines(), listed, fo::kFile, 0x80202BCC, 0x802169AC);
}

// Each field first gets a nonzero value, so that a cleared field and a kept one can both be told
// from one that was zero all along.
TEST_F(FieldScript, InitClearsTheStateTheGlobalsAndTheSlotsButKeepsTheDelayedFlags) {
    mem().u8(kScriptObject + fs::script_phase, 2).u16(kScriptObject + fs::script_counter, 7)
        .u32(kScriptObject + fs::script_prev_ptr, 0x80001234).u8(kScriptObject + fs::script_moves, 9);
    mem().u8(kScriptObject + fs::flag_set_delay, 4).u8(kScriptObject + fs::flag_clear_delay, 5)
        .u16(kScriptObject + fs::delayed_flag, 77);
    // The pattern covers the whole range, including the bytes that init must leave alone, so a
    // clear that is too wide shows as well as one that is too narrow.
    for (uint32_t a = 0x8021B0F0; a < 0x8021B13C; a += 4) mem().u32(a, 0xA5A5A5A5);
    mem().u16(fs::kFieldBusy, 1);
    for (uint32_t i = 0; i < 5; ++i)
        mem().u32(slot(i, fs::slot_object), 0x80350000).u32(slot(i, fs::slot_model), 1).u8(slot(i, fs::slot_state), 2)
            .u8(slot(i, fs::slot_end), 3).u32(slot(i, fs::slot_turn), 44);
    run(fov::field_script_init, kScriptObject, kScript);
    EXPECT_EQ(ptr(), kScript);
    EXPECT_EQ(mem().u8(kScriptObject + fs::script_phase), 0u);
    EXPECT_EQ(mem().u16(kScriptObject + fs::script_counter), 0u);
    EXPECT_EQ(mem().u32(kScriptObject + fs::script_prev_ptr), 0u);
    EXPECT_EQ(mem().u8(kScriptObject + fs::script_moves), 0u);
    // A delayed flag outlives the start of a new script: a count still running goes on in the new
    // script's calls.
    EXPECT_EQ(mem().u8(kScriptObject + fs::flag_set_delay), 4u);
    EXPECT_EQ(mem().u8(kScriptObject + fs::flag_clear_delay), 5u);
    EXPECT_EQ(mem().u16(kScriptObject + fs::delayed_flag), 77u);
    EXPECT_EQ(mem().u16(fs::kFieldBusy), 0u);
    // The camera and sound globals, as listed; the moved byte and the follow's
    // last source are not among them.
    for (uint32_t a : {0x8021B0F0u, 0x8021B0F1u}) EXPECT_EQ(mem().u8(a), 0u) << std::hex << a;
    EXPECT_EQ(mem().u8(0x8021B0F2), 0xA5u);
    // At 0x8021B0F8 only the upper halfword is cleared, so that address is read as 16 bits. The
    // halfword after it must keep the pattern.
    for (uint32_t a = 0x8021B0F4; a <= 0x8021B118; a += 4) EXPECT_EQ(a == 0x8021B0F8 ? mem().u16(a) : mem().u32(a), 0u) << std::hex << a;
    EXPECT_EQ(mem().u16(0x8021B0FA), 0xA5A5u);
    EXPECT_EQ(mem().u32(0x8021B11C), 0xA5A5A5A5u);
    for (uint32_t a = 0x8021B120; a < 0x8021B13C; a += 4) EXPECT_EQ(mem().u32(a), 0u) << std::hex << a;
    for (uint32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(mem().u32(slot(i, fs::slot_object)), 0u);
        EXPECT_EQ(mem().u32(slot(i, fs::slot_model)), 0u);
        EXPECT_EQ(mem().u8(slot(i, fs::slot_state)), 0u);
        EXPECT_EQ(mem().u8(slot(i, fs::slot_end)), 3u) << "kept";
        EXPECT_EQ(mem().u32(slot(i, fs::slot_turn)), 44u) << "kept";
    }
}

TEST_F(FieldScript, MoveTrackingCountsTheCallsInWhichThePointerHadMoved) {
    ScriptBuilder b = script();
    b.cmd(fsop::yield);
    b.cmd(fsop::wait_frames, {1});
    b.cmd(fsop::end);
    bind();
    std::vector<std::pair<uint8_t, uint8_t>> seen;  // (moved, moves) after each call
    for (int i = 0; i < 6; ++i) {
        step();
        // The pair tells whether the pointer moved since the call before, not during this one. The
        // wait is reached in call 2 and ends in call 4, so its move is counted in call 5.
        seen.push_back({mem().u8(fs::script_moved), mem().u8(kScriptObject + fs::script_moves)});
    }
    // Call 1: the pointer was 0 before (init clears it): moved. Call 2: it moved
    // past the yield. Calls 3 and 4 wait on the frames; call 5 sees no move, the
    // wait ends and the script stands on FS_END; call 6 has moved.
    const std::vector<std::pair<uint8_t, uint8_t>> expected = {{1, 1}, {1, 2}, {0, 2}, {0, 2}, {1, 3}, {0, 3}};
    EXPECT_EQ(seen, expected);
    // A previous pointer of 0 differs from any place in the script, so the next call must count a
    // move, and 255 + 1 no longer fits the byte.
    mem().u8(kScriptObject + fs::script_moves, 255).u32(kScriptObject + fs::script_prev_ptr, 0);
    step();
    EXPECT_EQ(mem().u8(kScriptObject + fs::script_moves), 0u) << "wraps";
}

TEST_F(FieldScript, EndReturnsOneForEverWhileTheOtherStepsStillRun) {
    script().cmd(fsop::end);
    bind();
    // Set after bind, with the script already standing on FS_END. The delay runs 3, 2, 1, 0 over
    // three calls, so flag 40 comes on in the third although no command is left to run.
    mem().u8(kScriptObject + fs::flag_set_delay, 3).u16(kScriptObject + fs::delayed_flag, 40);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(step(), 1u) << i;
        EXPECT_EQ(ptr(), kScript);
        EXPECT_EQ(flag(40), i >= 3) << i;
    }
}

TEST_F(FieldScript, HaltStaysAndReturnsZero) {
    ScriptBuilder b = script();
    b.cmd(fsop::signal_on);
    // cmd returns the address of the cell it wrote, so the pointer can be compared with the halt
    // itself. The command before it shows that the halt is reached within the first call.
    const uint32_t h = b.cmd(fsop::halt);
    b.cmd(fsop::end);
    bind();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(step(), 0u);
        EXPECT_EQ(ptr(), h);
    }
}

TEST_F(FieldScript, WaitButtonANeedsExactlyThatButton) {
    // The pressed buttons are compared as a whole and not tested for one bit: 0x8010 and 0xC000
    // both contain 0x8000 and still do not pass.
    for (const auto& [pressed, moves] : {std::pair{0x8000, true}, {0x8010, false}, {0xC000, false}, {0x0000, false}, {0x4000, false}}) {
        ScriptBuilder b = script();
        b.cmd(fsop::wait_button_a);
        b.cmd(fsop::end);
        bind();
        mem().u16(fs::kPadPressed, static_cast<uint16_t>(pressed));
        EXPECT_EQ(step(), moves ? 1u : 0u) << std::hex << pressed;
    }
}

// The calls in which a command ends: FS_WAIT_FRAMES N ends N + 1 calls after
// the call that reaches it.
TEST_F(FieldScript, WaitFramesEndsAfterItsCountPlusOneCalls) {
    for (const uint32_t n : {0u, 1u, 3u, 0x10002u}) {
        ScriptBuilder b = script();
        b.cmd(fsop::wait_frames, {static_cast<int32_t>(n)});
        b.cmd(fsop::end);
        bind();
        // Starts at 1 because the call that returns 1 leaves the loop without being counted.
        int calls = 1;
        while (step() == 0 && calls < 20) ++calls;
        // One call reaches the command and N + 1 more finish it, so N = 3 takes 5 calls. 0x10002
        // takes 4, like N = 2.
        EXPECT_EQ(calls, static_cast<int>((n & 0xFFFF) + 2)) << n << ": the low 16 bits count";
        // The counter goes from N through 0 to -1 and the wait ends on the step below zero, which
        // leaves 0xFFFF. The phase must be 0 again, or the next counted command would start in the
        // middle.
        EXPECT_EQ(mem().u16(kScriptObject + fs::script_counter), 0xFFFFu);
        EXPECT_EQ(mem().u8(kScriptObject + fs::script_phase), 0u);
    }
}

// FS_REPEAT N: the body (the cells before it) runs once on the way in and N + 1
// times more, one pass per call.
TEST_F(FieldScript, RepeatRunsItsBodyCountPlusTwoTimes) {
    Fake& body = *routine;
    for (const uint32_t n : {0u, 2u}) {
        const size_t before = body.count();
        ScriptBuilder b = script();
        b.cmd(fsop::call, {static_cast<int32_t>(kRoutine)});
        // The second operand is the distance to jump back, in cells: 2 covers the call's opcode
        // and its one operand.
        b.cmd(fsop::repeat, {static_cast<int32_t>(n), 2});
        b.cmd(fsop::end);
        bind();
        std::vector<size_t> per_call;
        for (int calls = 0; calls < 12; ++calls) {
            const size_t was = body.count();
            const uint32_t r = step();
            // Recorded before the break, so the call that reaches FS_END is in the list as well.
            per_call.push_back(body.count() - was);
            if (r == 1) break;
        }
        // For N = 2 that is one pass on the way in and three repeats, four in all. Even N = 0 runs
        // the body twice.
        EXPECT_EQ(body.count() - before, n + 2) << n;
        // The first call runs the body and reaches the repeat (phase 0, wait);
        // each later call runs one pass; the last pass's call goes on to FS_END.
        std::vector<size_t> expected(n + 2, 1);
        EXPECT_EQ(per_call, expected) << n;
        EXPECT_EQ(mem().u16(kScriptObject + fs::script_counter), 0xFFFFu);
    }
}

TEST_F(FieldScript, ARepeatPhaseOfThreeOrMoreMovesOn) {
    ScriptBuilder b = script();
    b.cmd(fsop::repeat, {5, 0});
    b.cmd(fsop::end);
    bind();
    // Phases 0 to 2 are the ones the repeat works through. A phase of 3 ends it at once whatever
    // the count of 5 says, and puts the phase back to 0 for the next command.
    mem().u8(kScriptObject + fs::script_phase, 3);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(mem().u8(kScriptObject + fs::script_phase), 0u);
}

// Flags set or cleared later: delay 0 during the command, delay d at step 5 of
// the d-th following call, before that call's commands.
TEST_F(FieldScript, FlagsLaterTakeEffectBeforeTheCommandsOfTheCallTheirDelayEnds) {
    constexpr uint32_t kFlag = 0x123;
    struct Case {
        uint32_t opcode;
        int32_t delay;
        std::vector<bool> seen;  // the flag as the routine called after the command sees it, in calls 1..3
    };
    // The delay is kept in a byte, so 0x100 behaves like 0 and the flag is already changed in the
    // first call.
    const Case cases[] = {
        {fsop::set_flag_later, 0, {true, true, true}},    {fsop::set_flag_later, 1, {false, true, true}},
        {fsop::set_flag_later, 2, {false, false, true}},  {fsop::set_flag_later, 0x100, {true, true, true}},
        {fsop::clear_flag_later, 0, {false, false, false}}, {fsop::clear_flag_later, 1, {true, false, false}},
    };
    for (const Case& k : cases) {
        seen.clear();
        probe_routine(kFlag);
        // The flag starts opposite to what the command will make it, so the moment of the change
        // is visible.
        if (k.opcode == fsop::clear_flag_later) run(game::vram::event_flag_set, kFlag); else run(game::vram::event_flag_clear, kFlag);
        ScriptBuilder b = script();
        // The extra 0x40000 must be dropped, since the flag number is stored in a halfword.
        b.cmd(k.opcode, {static_cast<int32_t>(0x40000 + kFlag), k.delay});
        // One routine call and one yield for each step, so each call of the interpreter takes one
        // sample of the flag, after its delayed flags were handled.
        for (int i = 0; i < 3; ++i) {
            b.cmd(fsop::call, {static_cast<int32_t>(kRoutine)});
            b.cmd(fsop::yield);
        }
        b.cmd(fsop::end);
        bind();
        for (int i = 0; i < 3; ++i) step();
        ASSERT_GE(seen.size(), 3u);
        // Keeps the three samples the cases describe, should the routine have been called more
        // often.
        seen.resize(3);
        EXPECT_EQ(seen, k.seen) << std::hex << k.opcode << " delay " << k.delay;
    }
}

TEST_F(FieldScript, TheLaterFlagCommandsShareOneFlagNumber) {
    ScriptBuilder b = script();
    b.cmd(fsop::set_flag_later, {50, 2});
    // Runs in the same call as the command above and overwrites the shared number 50 with 60. The
    // set delay of 2 then runs out in call 3 and sets flag 60, and the clear delay of 5 runs out
    // in call 6 and clears it.
    b.cmd(fsop::clear_flag_later, {60, 5});
    b.cmd(fsop::end);
    bind();
    run(game::vram::event_flag_clear, 60);
    for (int i = 0; i < 3; ++i) step();
    EXPECT_FALSE(flag(50)) << "the set delay ran out with flag 60 in the shared word";
    EXPECT_TRUE(flag(60));
    for (int i = 0; i < 3; ++i) step();
    EXPECT_FALSE(flag(60)) << "then the clear delay";
}

TEST_F(FieldScript, SpawnPassesItsTemplateCellAndGoesOnAfterARefusal) {
    for (const uint32_t made : {0u, 0x80350000u}) {
        // A marker in the field the command fills. It must survive when the spawner returns 0,
        // since there is then no object to write to.
        mem().f32(0x80350000 + 0x90, -1.0f);
        spawner->returns({made});
        const size_t before = spawner->count();
        ScriptBuilder b = script();
        // The second cell holds five operands of its own, so the command's four operand cells
        // carry eight values.
        b.cmd_cells(fsop::spawn, {value(0x80300400), Cell{{0x11, 0x22, 0x33, 0x44, 0x55}}, value(0x1F07), value(2500)});
        b.cmd(fsop::signal_on);
        b.cmd(fsop::end);
        bind();
        // Cleared after bind, so a 1 afterwards proves that the command behind the spawn ran.
        mem().u16(fs::kSignalOut, 0);
        EXPECT_EQ(step(), 1u);
        EXPECT_EQ(mem().u16(fs::kSignalOut), 1u) << "went on";
        ASSERT_EQ(spawner->count(), before + 1);
        const FakeCall& c = spawner->calls().back();
        EXPECT_EQ(c.a[0], 0x80300400u);
        // The first four arguments travel in registers and the others on the stack, so the five
        // values of the cell are split between the two.
        EXPECT_EQ((std::vector<uint32_t>{c.a[1], c.a[2], c.a[3], c.stack[0], c.stack[1], c.stack[2]}),
                  (std::vector<uint32_t>{0x11, 0x22, 0x33, 0x44, 0x55, 0x1F07}));
        EXPECT_EQ(mem().u32(0x80350000 + 0x90), made != 0 ? std::bit_cast<uint32_t>(2500.0f) : std::bit_cast<uint32_t>(-1.0f))
            << "the value not divided, stored only on a made object";
    }
}

TEST_F(FieldScript, SpawnParamScalesItsPositionVelocityAndTwelfthWordAndPassesTheRest) {
    std::vector<uint32_t> words;
    float f12 = 0, f14 = 0;
    fake(game::vram::spawn_param_object).does([&](uint8_t* r, vuderu_context* c) {
        // Under the MIPS calling convention two leading floats go in f12 and f14 and still use up
        // the first two argument places, so operands 3 and 4 arrive in r6 and r7.
        f12 = c->f12.fl;
        f14 = c->f14.fl;
        words = {static_cast<uint32_t>(c->r6), static_cast<uint32_t>(c->r7)};
        // The remaining 14 words lie above the 16 bytes the caller reserves for the register
        // arguments. With the two floats and two registers that makes all 18 operands.
        for (uint32_t k = 0; k < 14; ++k) words.push_back(vuderu::load_u32(r, static_cast<uint32_t>(c->r29) + 0x10 + 4 * k));
    });
    std::vector<int32_t> ops;
    // Multiples of 1500 give exact halves when divided by 1000: operand 1 becomes 1.5 and operand
    // 2 becomes 3.0.
    for (int32_t k = 1; k <= 18; ++k) ops.push_back(k * 1500);
    ScriptBuilder b = script();
    std::vector<Cell> cells;
    for (int32_t v : ops) cells.push_back(value(v));
    b.cmd_cells(fsop::spawn_param, cells);
    b.cmd(fsop::end);
    bind();
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(f12, 1.5f);
    EXPECT_EQ(f14, 3.0f);
    ASSERT_EQ(words.size(), 16u);
    for (uint32_t k = 3; k <= 18; ++k) {
        // Operand 16 is the twelfth word on the stack, counting from operand 5. The words are
        // compared as raw bits, so a float passed as an integer, or the reverse, fails.
        const bool scaled = k <= 7 || k == 16;
        const uint32_t expected = scaled ? std::bit_cast<uint32_t>(static_cast<float>(ops[k - 1]) / 1000.0f)
                                         : static_cast<uint32_t>(ops[k - 1]);
        EXPECT_EQ(words[k - 3], expected) << "operand " << k;
    }
}

TEST_F(FieldScript, CallReachesTheRoutineThroughTheLookup) {
    // The answers are used up in order: FS_CALL takes the first 0 and ignores it, FS_CALL_UNTIL
    // waits on the second and goes on at 7.
    Fake& r = routine->returns({0, 0, 7});
    ScriptBuilder b = script();
    b.cmd(fsop::call, {static_cast<int32_t>(kRoutine)});
    b.cmd(op(0x39), {static_cast<int32_t>(kRoutine)});
    b.cmd(fsop::end);
    bind();
    EXPECT_EQ(step(), 0u);  // FS_CALL, then FS_CALL_UNTIL answered 0
    EXPECT_EQ(step(), 1u);  // answered 7
    // Three and not four: the second step starts at the waiting command and does not run FS_CALL
    // again.
    EXPECT_EQ(r.count(), 3u);
}

// Operands in thousandths: the MIPS results of s32 / 1000.0 in single
// precision (tests/game/oracle/field_script_oracle.c), through FS_STORE_FLOAT.
TEST_F(FieldScript, ScaledOperandsAreTheGamesSingleDivision) {
    // The integer is rounded to single precision before the division. 2147483647 becomes
    // 2147483648, which is why its result differs from that of INT32_MIN only in the sign bit.
    const std::pair<int32_t, uint32_t> goldens[] = {
        {1, 0x3A83126F},       {-1, 0xBA83126F},       {999, 0x3F7FBE77},
        {70000, 0x428C0000},   {33333, 0x420554FE},    {-2500, 0xC0200000},
        {123456789, 0x47F12065}, {2147483647, 0x4A03126F}, {INT32_MIN, 0xCA03126F},
    };
    for (const auto& [v, bits] : goldens) {
        ScriptBuilder b = script();
        b.cmd(fsop::store_float, {static_cast<int32_t>(kFree), v});
        b.cmd(fsop::end);
        bind();
        step();
        EXPECT_EQ(mem().u32(kFree), bits) << v;
    }
}

TEST_F(FieldScript, StoresAndTheEventHalfTakeTheirOperands) {
    ScriptBuilder b = script();
    b.cmd(fsop::store_word, {static_cast<int32_t>(kFree + 4), -5});
    // The operand is wider than the field, and only its low halfword 0xABCD is stored.
    b.cmd(op(0x18), {0x7ABCD});
    b.cmd(op(0x1B));
    b.cmd(fsop::end);
    bind();
    step();
    EXPECT_EQ(mem().u32(kFree + 4), 0xFFFFFFFBu);
    EXPECT_EQ(mem().u16(fs::kEventHalf), 0xABCDu);
    EXPECT_EQ(mem().u16(fs::kFieldFollowup), 2u);
}

// FS_FIELD_HANDOFF: phase 0 takes the field when it is free or in sub-mode 1
// or 6 and waits; phase 1 waits for the done signal, then sets the slot animating.
TEST_F(FieldScript, FieldHandoffTakesTheFieldThenWaitsForTheDoneSignal) {
    struct Case {
        uint16_t mode, sub;
        bool taken;
    };
    for (const Case k : {Case{0, 3, true}, Case{2, 1, true}, Case{2, 6, true}, Case{2, 3, false}}) {
        ScriptBuilder b = script();
        b.cmd(op(0x1A), {1});
        b.cmd(fsop::end);
        bind();
        // The done signal starts at a stale 9, to show that taking the field clears it. Otherwise
        // an old signal could end the wait that follows.
        mem().u16(fs::kFieldMode, k.mode).u16(fs::kFieldSubMode, k.sub).u16(fs::kFieldHandoff, 0).u16(fs::kFieldDone, 9);
        EXPECT_EQ(step(), 0u);
        // A refusal leaves the phase at 0, so the next call tries to take the field again.
        EXPECT_EQ(mem().u8(kScriptObject + fs::script_phase), k.taken ? 1u : 0u) << k.mode << " " << k.sub;
        if (!k.taken) {
            EXPECT_EQ(mem().u16(fs::kFieldMode), k.mode);
            continue;
        }
        EXPECT_EQ(mem().u16(fs::kFieldMode), 1u);
        EXPECT_EQ(mem().u16(fs::kFieldSubMode), 6u);
        EXPECT_EQ(mem().u16(fs::kFieldHandoff), 7u);
        EXPECT_EQ(mem().u16(fs::kFieldDone), 0u);
        // Phase 1 without a signal: the command keeps waiting. The signal is written only after
        // this, because phase 0 would have cleared it.
        EXPECT_EQ(step(), 0u);
        mem().u16(fs::kFieldDone, 1);
        EXPECT_EQ(mem().u8(slot(1, fs::slot_state)), 0u);
        EXPECT_EQ(step(), 1u);
        // The operand 1 picks the slot, which changes state only in the call that sees the signal.
        EXPECT_EQ(mem().u8(slot(1, fs::slot_state)), 2u);
        EXPECT_EQ(mem().u8(kScriptObject + fs::script_phase), 0u);
    }
}

TEST_F(FieldScript, ClaimFieldAsksAgainEveryCallWhileTheFieldIsTaken) {
    // This fake replaces the claim routine itself, so the test fixes how often the command asks
    // and with which argument, whatever the field's real mode is.
    Fake& claim = fake(game::vram::field_mode_claim).returns({0, 0, 1});
    ScriptBuilder b = script();
    b.cmd(op(0x19));
    b.cmd(fsop::end);
    bind();
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(step(), 1u);
    ASSERT_EQ(claim.count(), 3u);
    EXPECT_EQ(claim.calls()[0].a[0], 0u);
}

TEST_F(FieldScript, MessagesAreStartedAndWaitedFor) {
    // Call 1 starts the message and gets the first answer, 0. Call 2 gets 1 and moves past the
    // wait but ends there, so FS_END is reached only in call 3.
    message_idle->returns({0, 1});
    ScriptBuilder b = script();
    b.cmd(fsop::message, {static_cast<int32_t>(0x80341000)});
    b.cmd(fsop::wait_message_idle);
    b.cmd(fsop::end);
    bind();
    EXPECT_EQ(step(), 0u);
    ASSERT_EQ(message_start->count(), 1u);
    EXPECT_EQ(message_start->calls()[0].a[0], 0x80341000u);
    EXPECT_EQ(step(), 0u) << "the idle wait moves on with a yield";
    EXPECT_EQ(step(), 1u);
}

// ---- Guards -------------------------------------------------------------------

TEST_F(FieldScript, AnOpcodeOutsideTheTableHaltsTheScript) {
    // The first two lie just below and just above the table's opcodes, where a bounds check that
    // is off by one would let them through.
    for (const uint32_t bad : {0x12340000u, 0x1234003Eu, 0x00000000u, 0xFFFFFFFFu}) {
        ScriptBuilder b = script();
        b.cmd(fsop::signal_on);
        const uint32_t at = b.cmd(bad);
        b.cmd(fsop::signal_on);
        b.cmd(fsop::end);
        bind();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(step(), 0u) << std::hex << bad;
            // The pointer stays on the unknown cell, so neither the command after it nor FS_END is
            // ever reached.
            EXPECT_EQ(ptr(), at);
        }
    }
}

TEST_F(FieldScript, ALoopThatNeverYieldsIsCutAndTheNextCallGoesOn) {
    // A body that puts the repeat back in phase 1 makes the repeat jump to it for ever.
    Fake& body = *routine;
    ScriptBuilder b = script();
    // Memory is big-endian, so the 1 in the top byte of the word lands on the phase and the three
    // bytes after it become 0.
    b.cmd(fsop::store_word, {static_cast<int32_t>(kScriptObject + fs::script_phase), 0x01000000});
    b.cmd(fsop::call, {static_cast<int32_t>(kRoutine)});
    // Jumps back 5 cells, the store's three and the call's two, so each pass sets the phase to 1
    // again.
    b.cmd(fsop::repeat, {1, 5});
    b.cmd(fsop::end);
    bind();
    // 100,000 commands a call, three a pass (the store, the call, the repeat).
    EXPECT_EQ(step(), 0u);
    // 100,000 is 33,333 passes of three and one command more. That last one is the store, so the
    // pointer is left on the call, three cells in.
    EXPECT_EQ(body.count(), 33333u);
    EXPECT_EQ(ptr(), b.start() + 3 * fs::kCell) << "the cut left the pointer the store's continue wrote";
    EXPECT_EQ(step(), 0u);
    // Starting at the call, two commands finish the open pass. The 99,998 left make 33,332 passes
    // and then a store and a call, so the body runs 33,334 times more.
    EXPECT_EQ(body.count(), 66667u) << "the next call runs its budget again, from the call";
}

TEST_F(FieldScript, AScriptReachingRdramsEndHalts) {
    constexpr uint32_t kLast = 0x807FFFEC;  // the last cell of RDRAM
    // Builds at its own address instead of kScript, so that the script has no cell after its only
    // command.
    ScriptBuilder(mem(), kLast).cmd(fsop::signal_on);
    bind(kLast);
    mem().u16(fs::kSignalOut, 0);
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(mem().u16(fs::kSignalOut), 1u);
    // The command itself still runs and moves the pointer to the first address past RDRAM. The
    // interpreter must stop before it reads an opcode there, in this call and in the next.
    EXPECT_EQ(ptr(), 0x80800000u);
    EXPECT_EQ(step(), 0u);
}

}  // namespace field_script_test
