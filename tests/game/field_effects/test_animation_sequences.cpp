// Animation sequences: the chain's states per call (start, play, cut, blend
// into the next or the current entry), mirroring, the combatant's rate and
// mirroring from its side record, and the model's variant motions.
#include <bit>

#include "game/field_effects/animation_sequence.h"
#include "game/records/game_state.h"
#include "game/vram/dlist.h"
#include "game/vram/field_effects.h"
#include "game/vram/state.h"
#include "tests/game/field_effects/field_effects_fixture.h"

namespace animation_sequences_test {

namespace v = game::field_effects::vram;
using namespace game::field_effects;

// Lays a two-entry chain in emulated memory, entry A leading to entry B and B to nothing, and
// fakes the three model services the chain code calls. A test arms the slot with an entry and a
// state, runs one or more steps, then reads back the slot and the recorded service calls. The
// fakes' answers stand for whether a motion or blend has finished, so each transition can be
// forced in one call. The slot carries the state between steps, so a test that wants the same
// start again has to arm it again.
class AnimationSequence : public gametest::FieldEffectsTest {
protected:
    static constexpr uint32_t kObject = 0x80310000, kSlot = 0x80310200, kParts = 0x80310400;
    static constexpr uint32_t kEntryA = 0x80310600, kEntryB = 0x80310620;

    AnimationSequence() {
        mem().u32(kObject + kActorSlot, kSlot);
        // A and B differ in motion, flags and start frame, so a value found in the slot shows
        // which entry it came from. B alone has flag 0x10 set and a next pointer of 0, which makes
        // it the end of the chain.
        entry(kEntryA, 0x00120003, 0x0000, 0, kEntryB, 7);
        entry(kEntryB, 0x00120004, 0x0010, 0, 0, 9);
        animate = &fake(game::vram::model_animate);
        blend = &fake(game::vram::model_animate_blend);
        vector = &fake(game::vram::set_parts_vector);
    }
    void entry(uint32_t at, uint32_t motion, uint16_t flags, uint16_t blend_frames, uint32_t next, uint16_t frame) {
        // Entry layout: motion word at 0, flags at 4, blend length at 6, next entry's address at 8
        // and start frame at 12. The blend length belongs to the entry being left, not to the one
        // being entered.
        mem().u32(at, motion).u16(at + 4, flags).u16(at + 6, blend_frames).u32(at + 8, next).u16(at + 12, frame);
    }
    void arm(uint32_t e, uint16_t state, uint16_t blend_frames = 0) {
        // The slot has a blend length of its own, apart from the entry's. Only the blend into the
        // current entry is expected to use it.
        mem().u32(kSlot + slot::entry, e).u16(kSlot + slot::state, state).u16(kSlot + slot::blend, blend_frames);
    }
    uint32_t step(float rate = 0.5f, uint32_t mirror = 0) {
        // The rate travels as its raw float bits in an integer argument, which is why the slot and
        // the fakes' arguments are compared with bit_cast values and not with floats.
        return run(v::object_animation_step, kObject, kParts, std::bit_cast<uint32_t>(rate), mirror);
    }
    uint16_t state() { return mem().u16(kSlot + slot::state); }
    uint32_t current() { return mem().u32(kSlot + slot::entry); }
    gametest::Fake *animate, *blend, *vector;
};

// B is the last entry, so an animation answer of 1 in the very call that starts it must already
// come back as the chain's end. The state still moves from start to play.
TEST_F(AnimationSequence, StartWritesTheReferenceSetsThePartsAndPlaysInTheSameCall) {
    arm(kEntryB, kSeqStart);
    animate->returns({1});
    EXPECT_EQ(step(), 1u) << "a one-frame last entry ends in its start call";
    EXPECT_EQ(mem().u32(kSlot + slot::reference), 0x00120004u);
    EXPECT_EQ(mem().u16(kSlot + slot::frame), 9);
    EXPECT_EQ(mem().u16(kSlot + slot::play_flags), 0x10);
    EXPECT_EQ(mem().u32(kSlot + slot::rate), std::bit_cast<uint32_t>(0.5f));
    ASSERT_EQ(vector->count(), 1u);
    const auto& c = vector->calls()[0];
    EXPECT_EQ(c.a[0], kParts);
    EXPECT_EQ(c.a[1], 0x00120004u);
    // Start frame and flags share one word: frame 9 in the upper half and flags 0x0010 in the
    // lower give 0x00090010.
    EXPECT_EQ(c.a[2], 0x00090010u);
    EXPECT_EQ(c.a[3], std::bit_cast<uint32_t>(0.5f));
    EXPECT_EQ(c.stack[0], kSequenceMask);
    ASSERT_EQ(animate->count(), 1u);
    EXPECT_EQ(animate->calls()[0].a[1], kSlot);
    EXPECT_EQ(state(), kSeqPlay);
}

// The mirror argument toggles bit 0x10 of the entry's flags and does not simply set it: B has the
// bit set, so mirror 1 gives 0x00. Only the low byte counts, so 0x100 reads as no mirroring.
TEST_F(AnimationSequence, MirrorByteFlipsTheEntrysMirrorBit) {
    for (const auto& [mirror, expected] : {std::pair{0u, 0x10}, {1u, 0x00}, {0x100u, 0x10}}) {
        // Each start moves the slot out of its start state, so it is armed again for every mirror
        // value. Otherwise the flags would not be written anew.
        arm(kEntryB, kSeqStart);
        step(1.0f, mirror);
        EXPECT_EQ(mem().u16(kSlot + slot::play_flags), expected) << "mirror " << mirror;
    }
}

// One call from each state: the animation's or the blend's answer, what the
// chain does next.
TEST_F(AnimationSequence, EveryStateStepsTheChainAsItsAnswerSays) {
    // The answer is what the faked animation or blend returns; v0 is what the step itself must
    // return. The blend fields are compared only in rows that expect a blend call.
    struct Case {
        const char* what;
        uint16_t state, entry_blend;
        uint32_t answer;
        uint32_t v0, entry;
        uint16_t next_state;
        uint32_t blend_calls, blend_motion, blend_frames;
    };
    // A blend to the next entry takes the next entry's motion and the current entry's length, for
    // example 0x00120004 over 6 frames. A blend into the current entry takes the current motion
    // and the slot's length, 0x00120003 over 11. The current pointer moves to B at once on a cut,
    // but only when the blend is done otherwise.
    const Case cases[] = {
        {"playing runs on", kSeqPlay, 0, 0, 0, kEntryA, kSeqPlay, 0, 0, 0},
        {"end with a cut: next starts", kSeqPlay, 0, 1, 0, kEntryB, kSeqStart, 0, 0, 0},
        {"end with a blend: blend next", kSeqPlay, 6, 1, 0, kEntryA, kSeqBlendNext, 0, 0, 0},
        {"blending to next goes on", kSeqBlendNext, 6, 0, 0, kEntryA, kSeqBlendNext, 1, 0x00120004, 6},
        {"blend to next done", kSeqBlendNext, 6, 1, 0, kEntryB, kSeqPlay, 1, 0x00120004, 6},
        {"state 5 blends to next", 5, 4, 1, 0, kEntryB, kSeqPlay, 1, 0x00120004, 4},
        {"blend into current", kSeqBlendCurrent, 6, 1, 0, kEntryA, kSeqPlay, 1, 0x00120003, 11},
        {"blending into current goes on", kSeqBlendCurrent, 6, 0, 0, kEntryA, kSeqBlendCurrent, 1, 0x00120003, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        entry(kEntryA, 0x00120003, 0, c.entry_blend, kEntryB, 7);
        // The slot's length of 11 matches none of the entry lengths 0, 4 and 6, so the length
        // passed to the blend shows where it was read.
        arm(kEntryA, c.state, 11);
        // Both fakes are set up again for each case, because the expected call counts are per case
        // and not running totals.
        auto& a = fake(game::vram::model_animate).returns({c.answer});
        auto& b = fake(game::vram::model_animate_blend).returns({c.answer});
        EXPECT_EQ(step(), c.v0);
        EXPECT_EQ(current(), c.entry);
        EXPECT_EQ(state(), c.next_state);
        ASSERT_EQ(b.count(), c.blend_calls);
        // A step calls either the animation or the blend, never both: a blending state expects no
        // animate call at all.
        EXPECT_EQ(a.count(), c.blend_calls != 0 ? 0u : 1u);
        if (c.blend_calls != 0) {
            EXPECT_EQ(b.calls()[0].a[1], kSlot);
            EXPECT_EQ(b.calls()[0].a[2], c.blend_motion);
            EXPECT_EQ(b.calls()[0].stack[1], c.blend_frames);
        }
    }
}

// With no next entry there is nothing to move on to, so the slot keeps B and the play state. The
// end is not latched either: every later step asks the animation again, and its repeated answer of
// 1 reports the end again.
TEST_F(AnimationSequence, TheLastEntryEndingReportsTheChainsEndAndStaysCurrent) {
    arm(kEntryB, kSeqPlay);
    animate->returns({0, 1});
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(current(), kEntryB);
    EXPECT_EQ(state(), kSeqPlay);
}

// The object is compared with the player object stored in the game state: a match selects the
// player's side record, anything else the opponent's. Mirroring needs both status bits, so the
// mask is 0x00600000 and either bit alone leaves B's 0x10 in place.
TEST_F(AnimationSequence, SideStepTakesRateAndMirroringFromTheCombatantsSideRecord) {
    constexpr uint32_t kOther = 0x80311000;
    // The second object shares the first one's slot, so the same slot reads serve both sides.
    mem().u32(kOther + kActorSlot, kSlot);
    mem().u32(game::gs::at(game::gs::player_object), kObject);
    // The sides get different rates, 2.0 and 3.0, both unlike the default 1.0, so the resulting
    // rate tells which record was read, if any.
    mem().f32(kPlayerSide + kSideRate, 2.0f).f32(kOpponentSide + kSideRate, 3.0f);
    struct Case {
        uint32_t object, use_rate, player_status, opponent_status;
        float rate;
        uint16_t flags;
    };
    const Case cases[] = {
        {kObject, 1, 0x00600000, 0, 2.0f, 0x00},  // bits 21 and 22 mirror: 0x10 flipped off
        {kObject, 0, 0x00200000, 0, 1.0f, 0x10},  // one bit alone does not; no rate byte: 1.0
        {kObject, 0x100, 0x00400000, 0, 1.0f, 0x10},  // only the low byte counts
        {kOther, 1, 0x00600000, 0, 3.0f, 0x10},      // any other object is the opponent
        {kOther, 1, 0, 0x00600000, 3.0f, 0x00},
    };
    for (const Case& c : cases) {
        mem().u32(kPlayerSide + kSideStatus, c.player_status).u32(kOpponentSide + kSideStatus, c.opponent_status);
        arm(kEntryB, kSeqStart);
        animate->returns({1});
        EXPECT_EQ(run(v::side_animation_step, c.object, kParts, c.use_rate), 1u);
        EXPECT_FLOAT_EQ(std::bit_cast<float>(mem().u32(kSlot + slot::rate)), c.rate) << std::hex << c.object;
        EXPECT_EQ(mem().u16(kSlot + slot::play_flags), c.flags) << std::hex << c.player_status;
    }
}

// The table holds ten row pointers, each to three motion words. A variant above 9 is replaced by 0
// in the slot itself, so the reset outlasts the call; an index above 2 reads as 0 for this lookup
// only.
TEST_F(AnimationSequence, VariantMotionResetsAVariantAboveNineAndReadsIndexAboveTwoAsZero) {
    constexpr uint32_t kRows = 0x80312000;
    for (uint32_t v = 0; v < 10; ++v) {
        mem().u32(kVariantTable + 4 * v, kRows + 12 * v);
        // Each word encodes its own place: variant 4, index 2 holds 0x10000 * 5 + 2 = 0x50002, so
        // a wrong row and a wrong column can be told apart.
        for (uint32_t i = 0; i < 3; ++i) mem().u32(kRows + 12 * v + 4 * i, 0x10000 * (v + 1) + i);
    }
    struct Case {
        uint8_t variant;
        uint32_t index, motion;
        uint8_t stored;
    };
    // Variants 9 and 10 sit on either side of the limit. Index 0x102 is cut to its low byte first
    // and so reads column 2, where testing the whole word would have given column 0.
    for (const Case& c : {Case{4, 2, 0x50002, 4}, Case{12, 1, 0x10001, 0}, Case{9, 3, 0xA0000, 9},
                          Case{9, 0x102, 0xA0002, 9}, Case{10, 0, 0x10000, 0}}) {
        mem().u8(kSlot + slot::variant, c.variant);
        EXPECT_EQ(run(v::model_variant_animation, kObject, c.index), c.motion) << int(c.variant) << " " << c.index;
        EXPECT_EQ(mem().u8(kSlot + slot::variant), c.stored);
    }
}

}  // namespace animation_sequences_test
