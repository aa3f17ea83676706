// The field script's cast: the slots made ready, the cast step (a requested
// animation switched at once or blended in, then played, the turn step added
// in every call the animation runs), the cast commands and the encounter
// start with a cast object.
#include "tests/game/field_objects/script_fixture.h"

namespace field_script_cast_test {

using namespace gametest;

// Each test plants a short script, calls step() once per script call and sets through `steps` what
// the model's animation step answers: 0 while the animation runs, anything else at its end. The
// cast step runs before the script's commands in every call, so a command already sees what the
// cast step changed in that call.
class FieldScriptCast : public ScriptTest {
protected:
    // The angle is a halfword, so the tests cast their expected sums to 16 bits before comparing.
    uint16_t cast_angle() { return mem().u16(kCastState + 0x12); }
    // A script that starts an animation on slot 0, then waits for its end.
    void anim_script(uint32_t opcode, int32_t blend, int32_t turn = 0) {
        // The turning starts take the turn between the blend and the slot, so the wait stands at
        // cell 5 after them and at cell 4 after the plain starts. The pointer checks in the tests
        // count on these lengths.
        ScriptBuilder b = script();
        if (opcode == fsop::cast_anim_turn || opcode == fsop::cast_anim_turn_next)
            b.cmd(opcode, {static_cast<int32_t>(kAnim), blend, turn, 0});
        else
            b.cmd(opcode, {static_cast<int32_t>(kAnim), blend, 0});
        b.cmd(fsop::cast_wait_anim, {0});
        b.cmd(fsop::end);
        bind();
    }
};

// Slots are taken in order: a ready object gets its model header stored in its slot, and the first
// one not ready ends the walk with 0. In the second case slot 1 is ready but gets no header,
// because slot 0 stopped the walk. An empty slot is passed over, as the last case shows.
TEST_F(FieldScriptCast, CastReadyStopsAtTheFirstObjectThatIsNotReady) {
    struct Case {
        uint8_t ready0, ready1;
        bool slot0_filled;
        uint32_t result;
        bool header0, header1;
    };
    for (const Case k : {Case{1, 0, true, 0, true, false}, Case{0, 1, true, 0, false, false}, Case{1, 1, true, 1, true, true},
                         Case{0, 1, false, 1, false, true}}) {
        // Binding again empties the slots; otherwise the last case would still find the object
        // that the third case left in slot 0.
        run(game::field_objects::vram::field_script_init, kScriptObject, kScript);
        if (k.slot0_filled) mem().u32(fs::cast_slot(0), kCast);
        mem().u32(fs::cast_slot(1), kPlayer).u8(kCast + 0x63, k.ready0).u8(kPlayer + 0x63, k.ready1);
        EXPECT_EQ(run(game::field_objects::vram::field_script_cast_ready), k.result);
        EXPECT_EQ(mem().u32(slot(0, fs::slot_model)), k.header0 ? kCastModel : 0u);
        EXPECT_EQ(mem().u32(slot(1, fs::slot_model)), k.header1 ? kHeader : 0u);
    }
    run(game::field_objects::vram::field_script_init, kScriptObject, kScript);
    EXPECT_EQ(run(game::field_objects::vram::field_script_cast_ready), 1u) << "all slots empty";
}

// The first call only records the request (state 1) and yields; the switch, the cleared root
// motion and the first frame belong to the cast step of the second call.
TEST_F(FieldScriptCast, AStartWithBlendZeroSwitchesAndPlaysInTheNextCall) {
    anim_script(fsop::cast_anim, 0);
    // Values other than zero, so that the zeros expected after the switch must have been written
    // by it.
    mem().f32(fs::kRootMotion, 3.0f).f32(fs::kRootMotion + 4, 4.0f).f32(fs::kRootMotion + 8, 5.0f);
    mem().u16(kCastModel + fs::model_blend_counter, 0).u16(fs::kFieldBusy, 0);
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(ptr(), kScript + 4 * fs::kCell) << "yield past the start";
    EXPECT_EQ(mem().u8(slot(0, fs::slot_state)), 1u);
    EXPECT_EQ(mem().u16(kCastModel + fs::model_blend_counter), 1u);
    EXPECT_EQ(mem().u16(fs::kFieldBusy), 1u);
    EXPECT_EQ(mem().u32(slot(0, fs::slot_anim)), kAnim);
    EXPECT_EQ(mem().u32(slot(0, fs::slot_turn)), 0u);
    EXPECT_EQ(vector24->count(), 0u);
    steps = {0};
    // Counted after the first call, so the check below measures the second call alone.
    const size_t animated = animate->count();
    EXPECT_EQ(step(), 0u);
    ASSERT_EQ(vector24->count(), 1u);
    const FakeCall& v = vector24->calls()[0];
    EXPECT_EQ(v.a[0], kPartTable);
    EXPECT_EQ((std::vector<uint32_t>{v.a[1], v.a[2], v.a[3]}), (std::vector<uint32_t>{0x01230045, 0x100, std::bit_cast<uint32_t>(1.0f)}));
    for (uint32_t k = 0; k < 3; ++k) EXPECT_EQ(mem().u32(fs::kRootMotion + 4 * k), 0u);
    EXPECT_EQ(mem().u8(slot(0, fs::slot_state)), 2u);
    ASSERT_EQ(animate->count(), animated + 1) << "the first frame in the same call";
    EXPECT_EQ(animate->calls().back().a[0], kPartTable);
    EXPECT_EQ(animate->calls().back().a[1], kCastModel);
    EXPECT_EQ(blend->count(), 0u);
    // The same table held the cast object's parts for the calls above, so it must be filled again
    // before anything works on the script object.
    EXPECT_EQ(mem().u32(kPartTable), kScriptPart) << "the script object's parts gathered again after the cast";
    EXPECT_EQ(mem().u16(fs::kFieldBusy), 0u) << "the wait for the end clears the busy halfword";
}

// A plain start waits only while an earlier request is still pending in state 1, not for the
// running animation to end. The second start therefore goes through in the call where the blend
// answers 0.
TEST_F(FieldScriptCast, ABlendRunsUntilTheBlendStepAnswersZeroAndTheStartWaitsMeanwhile) {
    blend->returns({1, 1, 0});
    ScriptBuilder b = script();
    b.cmd(fsop::cast_anim, {static_cast<int32_t>(kAnim), 2500, 0});
    b.cmd(fsop::cast_anim, {static_cast<int32_t>(kAnim), 0, 0});
    b.cmd(fsop::end);
    bind();
    steps = {0, 0, 0, 0, 0};
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(f32(slot(0, fs::slot_blend)), 2.5f);
    const size_t animated = animate->count();
    EXPECT_EQ(step(), 0u);  // blend step 1: still blending, the second start waits
    EXPECT_EQ(ptr(), kScript + 4 * fs::kCell);
    EXPECT_EQ(mem().u8(slot(0, fs::slot_state)), 1u);
    EXPECT_EQ(animate->count(), animated);
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(ptr(), kScript + 4 * fs::kCell);
    EXPECT_EQ(step(), 0u);  // the blend ends: animated in the same call, the second start yields
    EXPECT_EQ(animate->count(), animated + 1);
    EXPECT_EQ(ptr(), kScript + 8 * fs::kCell);
    ASSERT_EQ(blend->count(), 3u);
    const FakeCall& c = blend->calls()[0];
    // 2500 is stored in the slot as 2.5 and reaches the blend step as the whole number 2, after
    // the three words of the animation reference.
    EXPECT_EQ((std::vector<uint32_t>{c.a[0], c.a[1], c.a[2], c.a[3], c.stack[0], c.stack[1]}),
              (std::vector<uint32_t>{kPartTable, kCastModel, 0x01230045, 0x100, std::bit_cast<uint32_t>(1.0f), 2}))
        << "the blend's frames truncated";
}

// The turn step: the turn divided by the animation's last frame (MIPS
// results, tests/game/oracle/field_script_oracle.c), added in each call the
// animation runs; the call that reports the end adds nothing. A last frame of 0
// turns by nothing.
TEST_F(FieldScriptCast, TheTurnIsSpreadOverTheAnimationsFrames) {
    // The quotient is cut toward zero: 4096 / 9 = 455.1 gives 455, and -7 / 2 = -3.5 gives -3. The
    // last frame 65535 must be read as unsigned; as a signed halfword it would be -1.
    struct Golden {
        int32_t turn;
        uint16_t last;
        int32_t step;
    };
    for (const Golden g : {Golden{4096, 9, 455}, Golden{-4096, 9, -455}, Golden{7, 2, 3}, Golden{-7, 2, -3},
                           Golden{0x7FFFFFFF, 65535, 32768}, Golden{100, 0, 0}}) {
        last_frame->returns({g.last});
        anim_script(fsop::cast_anim_turn, 0, g.turn);
        // Starting just below 0x2000 shows that the sum is kept to 16 bits and not to 13: 0x1FF0 +
        // 3 * 455 = 9541. With a step of 32768 the sum 8176 + 98304 wraps to 40944.
        mem().u16(kCastState + 0x12, 0x1FF0);
        EXPECT_EQ(step(), 0u);
        EXPECT_EQ(mem().u32(slot(0, fs::slot_turn)), static_cast<uint32_t>(g.step)) << g.turn << " / " << g.last;
        EXPECT_EQ(last_frame->calls().back().a[0], kAnim);
        // Set after the start's own call, so the four answers belong to the four calls that play
        // the animation.
        steps = {0, 0, 0, 1};
        for (int i = 0; i < 4; ++i) step();
        EXPECT_EQ(cast_angle(), static_cast<uint16_t>(0x1FF0 + 3 * g.step)) << "three running calls, not the ending one";
        EXPECT_EQ(mem().u8(slot(0, fs::slot_end)), 1u);
        // Five cells of the turning start and two of the wait.
        EXPECT_EQ(ptr(), kScript + 7 * fs::kCell) << "the wait moved on in the call that saw the end";
    }
}

TEST_F(FieldScriptCast, TheNextStartsWaitForTheEndOfTheRunningAnimation) {
    for (const uint32_t opcode : {fsop::cast_anim_next, fsop::cast_anim_turn_next}) {
        anim_script(opcode, 0);
        // The slot is made to look as if an animation were already running, without starting one.
        // The 7 in the busy halfword shows that it is really cleared to 0.
        mem().u8(slot(0, fs::slot_state), 2).u8(slot(0, fs::slot_end), 0).u16(fs::kFieldBusy, 7);
        // 5 counts as an end just as 1 does.
        steps = {0, 0, 5};
        EXPECT_EQ(step(), 0u);
        EXPECT_EQ(step(), 0u);
        EXPECT_EQ(ptr(), kScript) << "waiting while end is 0";
        EXPECT_EQ(step(), 0u);  // the cast step saw the end: the start runs in the same call
        EXPECT_EQ(ptr(), kScript + (opcode == fsop::cast_anim_next ? 4u : 5u) * fs::kCell);
        EXPECT_EQ(mem().u8(slot(0, fs::slot_state)), 1u);
        // The start clears the end mark; left at 1, it would let the wait that follows pass before
        // the new animation had played.
        EXPECT_EQ(mem().u8(slot(0, fs::slot_end)), 0u);
        EXPECT_EQ(mem().u16(fs::kFieldBusy), 0u) << "the next starts leave the field free";
    }
}

// All six commands run in a single call, since none of them yields. The slot is the last operand
// of the place and turn-by commands and the first of the turn and flag commands.
TEST_F(FieldScriptCast, PlaceTurnFlagsAndProbesActOnTheSlotsObject) {
    // The flags go from 0x00F0 to 0x03F1 with 0x0301 set, then to 0x03E1 with 0x0010 cleared.
    mem().u32(kCast + 0x2C, 0x00F0).u16(kState + 0x12, 0x1FFF);
    ScriptBuilder b = script();
    // Positions are in thousandths but the angle is taken raw, so 70000 is 70.0 as z and 70000 -
    // 65536 = 4464 as the angle.
    b.cmd(fsop::cast_place, {1500, -250, 70000, 70000, 0});
    b.cmd(op(0x0A), {0, 0x30});            // FS_CAST_TURN slot 0
    b.cmd(op(0x17), {-0x2002, 1});         // FS_CAST_TURN_BY on slot 1 (the player)
    b.cmd(op(0x06), {0, 0x0301});          // flags set
    b.cmd(op(0x07), {0, 0x0010});          // flags clear
    b.cmd(op(0x08), {1});                  // probes of slot 1
    b.cmd(fsop::end);
    bind();
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(f32(kCastState + 4), 1.5f);
    EXPECT_EQ(f32(kCastState + 8), -0.25f);
    EXPECT_EQ(f32(kCastState + 12), 70.0f);
    EXPECT_EQ(cast_angle(), static_cast<uint16_t>(4464 + 0x30)) << "70000's low 16 bits, then the turn";
    EXPECT_EQ(mem().u16(kState + 0x12), static_cast<uint16_t>(0x1FFF - 0x2002)) << "16-bit wrap";
    EXPECT_EQ(mem().u32(kCast + 0x2C), 0x03E1u);
    ASSERT_EQ(probes->count(), 1u);
    EXPECT_EQ(probes->calls()[0].a[0], kPlayer);
    EXPECT_EQ(probes->calls()[0].a[1], 0u);
}

// The command is tried again in every call until the encounter routine accepts. The sound is
// played only then, so a refused start can be repeated without playing it twice.
TEST_F(FieldScriptCast, AnEncounterStartsWithTheSlotsObjectThenTheValueAndTheSound) {
    encounter->returns({0, 1});
    ScriptBuilder b = script();
    b.cmd(fsop::encounter, {1, 0x50007});
    b.cmd(fsop::end);
    bind();
    // Cleared first, so that the 7 found later must come from the command.
    mem().u16(0x801BBF92, 0);
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(ptr(), kScript) << "a refused start waits";
    EXPECT_EQ(twin->count(), 0u);
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(ptr(), kScript + 3 * fs::kCell);
    ASSERT_EQ(encounter->count(), 2u);
    EXPECT_EQ(encounter->calls()[1].a[0], kPlayer);
    EXPECT_EQ(mem().u16(0x801BBF92), 7u) << "the value's low half";
    ASSERT_EQ(twin->count(), 1u);
    EXPECT_EQ(twin->calls()[0].a[0], 7u);
}

}  // namespace field_script_cast_test
