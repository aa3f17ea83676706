// The player's sequence dispatcher and the two sequence channels: one table of
// the steps' transitions for channels A and B side by side, then the stand's
// animations, the finish and the claimer's course through a chain.
#include <vector>

#include "tests/game/field_control/player_state_fixture.h"

namespace player_sequences_test {

namespace v = game::field_control::vram;
namespace fc = game::field_control;

constexpr uint32_t kMode = 0x801BBD7E, kSubMode = 0x801BBD80;
constexpr uint32_t kStateBits = 0x801BCAE0, kFinishMask = 0x801BCAEC;
constexpr uint32_t kNone = 0, kFinish = 1;  // expected "next": nothing installed, or the finish

// Addresses of one channel's fields. The first three are halfwords; animation is a block with the
// motion at +0, the flags in the word at +4 and the rate at +8.
struct ChannelFields {
    uint32_t selector, command, status, animation;
};
constexpr ChannelFields kA{0x801BBD82, 0x801BBD84, 0x801BBD86, 0x801E0B00};
constexpr ChannelFields kB{0x801BBDC8, 0x801BBDCA, 0x801BBDCC, 0x801E0B20};

// Runs single steps of the sequences directly, without playing whole frames. Each test writes
// mode, sub-mode and channel fields, scripts the faked helpers, calls one routine and reads which
// routine it installed. Both channels share the mode words, the claimer's values and the player,
// and differ in their selector, command, status and animation block.
class PlayerSequences : public gametest::PlayerStateTest {
protected:
    PlayerSequences() {
        // The state bits start all set so that cleared ones show, and the mask is one that the
        // finish must copy to the player.
        mem().u16(kSubMode, 1).u32(kFinishMask, 0x0E7F).u16(kStateBits, 0xFFFF);
        mem().f32(0x801BBD88, 20.0f).f32(0x801BBD90, 30.0f);                              // target point
        // The claimer's values in order: play flags 0x0100, walking speed 2.0, animation rate 0.5
        // and motion 0x0168003E.
        mem().u16(0x801BCAF0, 0x0100).f32(0x801BCAF4, 2.0f).f32(0x801BCAF8, 0.5f).u32(0x801BCB00, 0x0168003E);
    }
};

TEST_F(PlayerSequences, TheDispatcherInstallsBySubMode) {
    // In mode 2 the sub-mode picks the owner: 1, 4 and 6 go to channel A, 3 to channel B and 2 to
    // the scripted actions. Sub-mode 7 installs nothing. Modes 1 and 3 hand the player to the
    // field state whatever the sub-mode is.
    const struct {
        uint16_t mode, sub;
        uint32_t next;
    } rows[] = {{2, 1, v::func_801C1A34_108C584}, {2, 4, v::func_801C1A34_108C584}, {2, 6, v::func_801C1A34_108C584},
                {2, 2, v::player_action_state},   {2, 3, v::func_801C3070_108DBC0}, {2, 0, 0x802488E8},
                {2, 5, 0x802488E8},               {2, 7, kNone},                    {1, 2, kFieldState},
                {3, 1, kFieldState}};
    for (const auto& r : rows) {
        // Cleared for each row, or the routine installed by the row before would hide a case that
        // installs nothing.
        state = kNone;
        mem().u16(kMode, r.mode).u16(kSubMode, r.sub).u16(kStateBits, 0xFFFF).u8(0x801BBE20, 1);
        run(v::func_801C1970_108C4C0, kPlayer, kParts);
        EXPECT_EQ(state, r.next) << r.mode << "/" << r.sub;
        EXPECT_EQ(mem().u16(kMode), r.mode == 2 ? 2 : 0) << r.mode << "/" << r.sub;
        // Mode 2 clears bit 0x1000, 0xFFFF to 0xEFFF; the other modes leave the bits alone and
        // reset the mode to 0 instead.
        EXPECT_EQ(mem().u16(kStateBits), r.mode == 2 ? 0xEFFF : 0xFFFF) << r.mode << "/" << r.sub;
        // The row 1/2 keeps the byte at 1, so sub-mode 2 clears it only within mode 2.
        EXPECT_EQ(mem().u8(0x801BBE20), r.sub == 2 && r.mode == 2 ? 0 : 1) << r.mode << "/" << r.sub;
    }
}

// Each row runs one step on both channels from the same situation.
TEST_F(PlayerSequences, StepTransitionsOfBothChannels) {
    struct Step {
        const char* what;
        uint32_t a, b;                 // the step's routine on channel A and B
        uint16_t selector, command, sub_mode;
        uint32_t blending, ended, far, facing;  // fakes' answers: blend step, animate, distance, face point
        uint32_t next_a, next_b;       // kNone, kFinish or a routine (0xA / 0xB: the channel's own routine below)
        int status_a, status_b;        // -1: untouched (5)
    };
    // Channel routines by role, so a row names the next step once for both channels.
    enum : uint32_t { kDispatch = 0x10, kStandStart, kStandHold, kApproach, kWaitSettle, kWait, kPoseHold, kPlay, kWalk, kGoto, kField };
    // Turns a role into the channel's routine. Other values pass through unchanged, so a row can
    // also hold a full routine address, as the wait, pose and walk starts do, or kNone, which then
    // matches the cleared state.
    const auto own = [](uint32_t role, bool b) -> uint32_t {
        switch (role) {
        case kDispatch: return b ? v::func_801C3070_108DBC0 : v::func_801C1A34_108C584;
        case kStandStart: return b ? v::player_seq_b_stand_start : v::player_seq_a_stand_start;
        case kStandHold: return b ? v::player_seq_b_stand_hold : v::player_seq_a_stand_hold;
        case kApproach: return b ? v::player_seq_b_approach : v::player_seq_a_approach;
        case kWaitSettle: return b ? v::player_seq_b_wait_settle : v::player_seq_a_wait_settle;
        case kWait: return b ? v::player_seq_b_wait : v::player_seq_a_wait;
        case kPoseHold: return b ? v::player_seq_b_pose_hold : v::player_seq_a_pose_hold;
        case kPlay: return b ? v::player_seq_b_play : v::player_seq_a_play;
        case kWalk: return b ? v::player_seq_b_walk : v::player_seq_a_walk;
        case kGoto: return b ? v::player_seq_b_goto : v::player_seq_a_goto;
        case kField: return kFieldState;
        default: return role;
        }
    };
    // The channels part in a few rows. With selector 7, A leaves the stand for the field state
    // while B stays or finishes by its command. On facing the point in the approach, A sets status
    // 1 and B sets none. In the wait's settling, A moves on while still blending and B holds until
    // the blend is over. The stand ignores even command 2 during its blend, a far walk ignores
    // command 2, and the goto obeys a command before it looks at the distance.
    const Step rows[] = {
        {"dispatch 1", kDispatch, kDispatch, 1, 9, 1, 0, 0, 0, 0, kStandStart, kStandStart, 2, 2},
        {"dispatch 6", kDispatch, kDispatch, 6, 9, 1, 0, 0, 0, 0, kApproach, kApproach, 2, 2},
        {"dispatch 7", kDispatch, kDispatch, 7, 9, 1, 0, 0, 0, 0, v::player_seq_a_wait_start, v::player_seq_b_wait_start, 2, 2},
        {"dispatch 8", kDispatch, kDispatch, 8, 9, 1, 0, 0, 0, 0, kNone, kNone, 2, 2},
        {"stand start", kStandStart, kStandStart, 1, 0, 1, 0, 0, 0, 0, kStandHold, kStandHold, -1, -1},
        {"stand start, selector 7", kStandStart, kStandStart, 7, 0, 1, 0, 0, 0, 0, kField, kStandHold, -1, -1},
        {"stand hold blending", kStandHold, kStandHold, 1, 2, 1, 1, 0, 0, 0, kNone, kNone, -1, -1},
        {"stand hold", kStandHold, kStandHold, 1, 0, 1, 0, 0, 0, 0, kNone, kNone, 1, 1},
        {"stand hold, command 1", kStandHold, kStandHold, 1, 1, 1, 0, 0, 0, 0, kDispatch, kDispatch, 1, 1},
        {"stand hold, command 2", kStandHold, kStandHold, 1, 2, 1, 0, 0, 0, 0, kFinish, kFinish, 1, 1},
        {"stand hold, selector 7", kStandHold, kStandHold, 7, 2, 1, 0, 0, 0, 0, kField, kFinish, 1, 1},
        {"pose start", v::player_seq_a_pose_start, v::player_seq_b_pose_start, 3, 0, 1, 0, 0, 0, 0, kPoseHold, kPoseHold, -1, -1},
        {"pose hold, command 2", kPoseHold, kPoseHold, 3, 2, 1, 0, 0, 0, 0, kFinish, kFinish, 1, 1},
        {"play start", v::player_seq_a_play_start, v::player_seq_b_play_start, 4, 0, 1, 0, 0, 0, 0, kPlay, kPlay, -1, -1},
        {"play", kPlay, kPlay, 4, 0, 1, 0, 0, 0, 0, kNone, kNone, -1, -1},
        {"play ended", kPlay, kPlay, 4, 0, 1, 0, 1, 0, 0, kStandStart, kStandStart, -1, -1},
        {"play ended while blending", kPlay, kPlay, 4, 0, 1, 1, 1, 0, 0, kNone, kNone, -1, -1},
        {"walk start", v::player_seq_a_walk_start, v::player_seq_b_walk_start, 2, 0, 1, 0, 0, 0, 0, kWalk, kWalk, -1, -1},
        {"walk near", kWalk, kWalk, 2, 0, 1, 0, 0, 0, 0, kStandStart, kStandStart, -1, -1},
        {"walk far, command 1", kWalk, kWalk, 2, 1, 1, 0, 0, 1, 0, kStandStart, kStandStart, -1, -1},
        {"walk far, command 2", kWalk, kWalk, 2, 2, 1, 0, 0, 1, 0, kNone, kNone, -1, -1},
        {"goto start", v::player_seq_a_goto_start, v::player_seq_b_goto_start, 5, 0, 1, 0, 0, 0, 0, kGoto, kGoto, -1, -1},
        {"goto near", kGoto, kGoto, 5, 0, 1, 0, 0, 0, 0, kApproach, kApproach, -1, -1},
        {"goto far", kGoto, kGoto, 5, 0, 1, 0, 0, 1, 0, kNone, kNone, -1, -1},
        {"goto, command 1", kGoto, kGoto, 5, 1, 1, 0, 0, 0, 0, kStandStart, kStandStart, -1, -1},
        {"goto, command 2", kGoto, kGoto, 5, 2, 1, 0, 0, 0, 0, kFinish, kFinish, -1, -1},
        {"approach facing", kApproach, kApproach, 6, 0, 1, 0, 0, 0, 0, kStandStart, kStandStart, 1, -1},
        {"approach turning", kApproach, kApproach, 6, 0, 1, 0, 0, 0, 1, kNone, kNone, -1, -1},
        {"wait start", v::player_seq_a_wait_start, v::player_seq_b_wait_start, 7, 0, 1, 0, 0, 0, 0, kWaitSettle, kWaitSettle, -1, -1},
        {"wait settle", kWaitSettle, kWaitSettle, 7, 0, 1, 0, 0, 0, 0, kWait, kWait, 1, 1},
        {"wait settle blending", kWaitSettle, kWaitSettle, 7, 0, 1, 1, 0, 0, 0, kWait, kNone, 1, -1},
        {"wait", kWait, kWait, 7, 0, 1, 0, 0, 0, 0, kNone, kNone, -1, -1},
        {"wait, command 2", kWait, kWait, 7, 2, 1, 0, 0, 0, 0, kFinish, kFinish, -1, -1},
    };
    for (const Step& r : rows)
        for (const bool b : {false, true}) {
            const ChannelFields& f = b ? kB : kA;
            // Everything a step may change is written anew for each run. Status 5 is a value that
            // no row expects to be set, so a 5 afterwards means the step left it alone.
            mem().u16(kMode, 2).u16(kSubMode, r.sub_mode).u16(f.selector, r.selector).u16(f.command, r.command).u16(f.status, 5);
            blend_step->returns({r.blending});
            animate->returns({r.ended});
            distance->returns({r.far});
            // An answer of 0 means the player already faces the point and 1 that the turn goes on.
            face_answer = r.facing;
            state = kNone;
            run(own(b ? r.b : r.a, b), kPlayer, kParts);
            const uint32_t next = b ? r.next_b : r.next_a;
            const int status = b ? r.status_b : r.status_a;
            const std::string what = std::string(r.what) + (b ? " (B)" : " (A)");
            if (next == kFinish) {
                EXPECT_EQ(state, kFieldState) << what;
                // Mode 3 tells a finish from a plain return to the field state: the selector 7
                // rows of channel A install the same state but keep mode 2.
                EXPECT_EQ(mem().u16(kMode), 3) << what;
            } else {
                EXPECT_EQ(state, own(next, b)) << what;
                EXPECT_EQ(mem().u16(kMode), 2) << what;
            }
            EXPECT_EQ(mem().u16(f.status), status < 0 ? 5 : status) << what;
            if (r.a == kDispatch) {
                // The dispatcher drops the pending 9, so a command given before the new step can't
                // act on it.
                EXPECT_EQ(mem().u16(f.command), 0) << what;
            }
        }
}

TEST_F(PlayerSequences, TheStandBlendsIntoTheStandingLoopOrTheSubModeFourVariant) {
    const struct {
        bool b;
        // Sub-mode 4 changes the stand on channel A alone: another motion, rate 9.0 and a blend of
        // 15 frames in place of 10. Channel B plays the usual loop in both of its rows.
        uint16_t sub;
        uint32_t motion, rate, frames;
    } rows[] = {{false, 1, 0x01680041, 0x3F800000, 10}, {false, 4, 0x01680042, 0x41100000, 15},
                {true, 3, 0x01680041, 0x3F800000, 10},  {true, 4, 0x01680041, 0x3F800000, 10}};
    for (const auto& r : rows) {
        const ChannelFields& f = r.b ? kB : kA;
        mem().u16(kSubMode, r.sub).u16(f.selector, 1).u16(kHeader + 0x78, 0).u32(kPlayer + 0x2C, 0xFF80).f32(kPlayer + 0x44, 3.0f);
        run(r.b ? v::player_seq_b_stand_start : v::player_seq_a_stand_start, kPlayer, kParts);
        EXPECT_EQ(mem().u32(f.animation), r.motion);
        EXPECT_EQ(mem().u32(f.animation + 4), 0x1100u);
        EXPECT_EQ(mem().u32(f.animation + 8), r.rate);
        EXPECT_EQ(mem().u16(kHeader + 0x78), 1);
        // Stopping the player clears bit 0x80 and sets 0x20, so 0xFF80 becomes 0xFF20, and sets
        // the float at +0x44 to 0.
        EXPECT_EQ(mem().u32(kPlayer + 0x2C), 0xFF20u) << "stopped";
        EXPECT_EQ(f32(kPlayer + 0x44), 0.0f);
        // A blend that is still running keeps the hold in place, so its arguments can be read from
        // the last call.
        blend_step->returns({1});
        run(r.b ? v::player_seq_b_stand_hold : v::player_seq_a_stand_hold, kPlayer, kParts);
        const auto& c = blend_step->calls().back();
        EXPECT_EQ((std::vector<uint32_t>{c.a[0], c.a[1], c.a[2], c.a[3], c.stack[0], c.stack[1]}),
                  (std::vector<uint32_t>{kParts, kHeader, r.motion, 0x1100, r.rate, r.frames}));
    }
}

TEST_F(PlayerSequences, FinishHandsThePlayerBackInModeThree) {
    mem().u16(kA.command, 2).u32(kPlayer + 0x54, 1).u32(kPlayer + 0x2C, 0);
    // Command 2 ends a wait, which makes this a short way into the finish without running a
    // sequence up to it.
    run(v::player_seq_a_wait, kPlayer, kParts);
    EXPECT_EQ(mem().u16(kMode), 3);
    EXPECT_EQ(mem().u16(kSubMode), 0);
    // The finish moves bit 0x40 from one word to the other: it is cleared in the state bits,
    // 0xFFFF to 0xFFBF, and set in the player's flags.
    EXPECT_EQ(mem().u16(kStateBits), 0xFFBF);
    EXPECT_EQ(mem().u32(kPlayer + 0x2C), 0x40u);
    // The finish replaces the player's mask with the one kept at kFinishMask. The 1 written above
    // is what the approach sets, as the next test shows, so this undoes it.
    EXPECT_EQ(mem().u32(kPlayer + 0x54), 0x0E7Fu);
    EXPECT_EQ(state, kFieldState);
}

TEST_F(PlayerSequences, ClaimerAnimationsWalkingAndTheApproach) {
    run(v::player_seq_b_play_start, kPlayer, kParts);
    EXPECT_EQ(mem().u32(kB.animation), 0x0168003Eu);
    EXPECT_EQ(mem().u32(kB.animation + 4), 0x0100u);
    EXPECT_EQ(f32(kB.animation + 8), 0.5f);

    mem().u16(0x801BCAFC, 0x1000).u16(kState + 0x12, 0x0100);
    distance->returns({1});
    run(v::player_seq_a_walk, kPlayer, kParts);
    // As in the scripted walk, the claimer's offset is added just for the steering, 0x0100 +
    // 0x1000, and the stored heading comes out unchanged.
    EXPECT_EQ(faced_heading, 0x1100);
    EXPECT_EQ(mem().u16(kState + 0x12), 0x0100);
    EXPECT_EQ(velocity->calls().back().a[1], 0x40000000u) << "the claimer's speed";
    // The sequence walk counts as arrived within 3.0 units, twice the 1.5 of the scripted walk.
    EXPECT_EQ(distance->calls().back().a[3], 0x40400000u) << "3.0";

    mem().f32(kState + 8, 7.0f).u32(0x801BCB04, 0x11111111).u32(0x801BCB08, 0x22222222).u32(0x80388500, 0x01680099);
    run(v::player_seq_a_approach, kPlayer, kParts);
    EXPECT_EQ(mem().u32(kPlayer + 0x54), 1u);
    const auto& m = move->calls().back();
    // The target point has only x and z, so the player's own height, 7.0, fills the middle
    // coordinate and the move stays level. The last argument is 1.0.
    EXPECT_EQ((std::vector<uint32_t>{m.a[0], m.a[1], m.a[2], m.a[3], m.stack[0]}),
              (std::vector<uint32_t>{kPlayer, 0x41A00000, 0x40E00000, 0x41F00000, 0x3F800000}));
    EXPECT_EQ(blend_step->calls().back().a[2], 0x01680099u) << "the approach animation";
    const auto& f = face->calls().back();
    // The approach moves to the target point but turns towards a second one, taken from 0x801BCB04
    // and 0x801BCB08. The two odd words only need to arrive unchanged.
    EXPECT_EQ((std::vector<uint32_t>{f.a[1], f.a[2], f.a[3]}), (std::vector<uint32_t>{0x11111111, 0x22222222, 256}));

    // Counted from here because the walk above may have animated already; only the steps added by
    // the two wait starts matter.
    const std::size_t steps = animate->count();
    run(v::player_seq_a_wait_start, kPlayer, kParts);
    EXPECT_EQ(animate->count(), steps + 1) << "channel A animates once";
    run(v::player_seq_b_wait_start, kPlayer, kParts);
    EXPECT_EQ(animate->count(), steps + 1) << "channel B does not";
}

}  // namespace player_sequences_test
