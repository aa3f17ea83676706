// The player's scripted actions: set-up by action code, the walk with its
// heading offset, blend, arrival and frame limit, the walk-and-turn, the blends
// and plays, interruption by a new request, and the give-back of action 1.
#include <vector>

#include "game/vram/field_control.h"
#include "tests/game/field_control/player_state_fixture.h"

namespace player_actions_test {

namespace v = game::field_control::vram;
namespace fc = game::field_control;

// The walk record's words land here; its frame limit, the low half of word 6, is the halfword at
// +0x1A that a walk counts down.
constexpr uint32_t kRecord = 0x801BBDA8;
constexpr uint32_t kCode = 0x801BBDA2, kFlags = 0x801BBDA4, kEvent = 0x801BBD94;

// Drives the scripted actions one frame at a time. A request stores the code, the next frame in
// player_action_state sets up the action and installs its routine, and later frames run that
// routine until it posts event 4 and returns to player_action_state. The tests script the faked
// helpers' answers to choose when a blend, an animation or a walk ends.
class PlayerActions : public gametest::PlayerStateTest {
protected:
    PlayerActions() {
        state = v::player_action_state;
        // A known rate, so that the give-back test can tell the saved 0.5 from the 3.0 it writes
        // later.
        mem().f32(fc::kActionAnimRate, 0.5f);
    }
    // A request as an area module makes it: code and record words.
    void request(uint32_t code, std::vector<uint32_t> words = {}) {
        constexpr uint32_t kRequestRecord = 0x80308000;
        for (uint32_t i = 0; i < words.size(); ++i) mem().u32(kRequestRecord + 4 * i, words[i]);
        // A request without words passes 0 as the record address, as for codes 1 and 7, which need
        // no record here.
        ASSERT_EQ(run(v::player_request_action, code, words.empty() ? 0 : kRequestRecord), 1u);
    }
    uint32_t event() { return mem().u16(kEvent); }
    // Walk record: target (20, 30), speed 2, flags 0x100, motion, rate 1.0, offset, frame limit.
    std::vector<uint32_t> walk(uint16_t offset, uint16_t limit, int16_t final_heading = 0) {
        // The floats are given as raw bits: 20.0, 30.0, 2.0 and, after flags and motion, 1.0.
        // Halfword fields are packed with the first one on top, so offset 0x1000 with limit 3
        // gives 0x10000003, and a final heading of -0x0400 gives 0xFC000000.
        return {0x41A00000, 0x41F00000, 0x40000000, 0x01000000, 0x0168002D, 0x3F800000,
                static_cast<uint32_t>(offset) << 16 | limit, static_cast<uint32_t>(static_cast<uint16_t>(final_heading)) << 16};
    }
};

TEST_F(PlayerActions, SetUpByCodeFillsTheActionAnimationAndInstallsItsState) {
    const struct {
        uint32_t code, next, motion;
        uint16_t play_flags;
        uint32_t rate;
        bool clears_4000, starts_all_parts;
    } rows[] = {
        {2, v::player_walk_state, 0x0168002D, 0x0100, 0x3F800000, true, false},
        {3, v::player_blend_state, 0x0168003E, 0x0010, 0x40000000, false, false},
        {4, v::player_play_once_state, 0x0168003E, 0x0010, 0x40000000, true, true},
        {5, v::player_blend_then_play_state, 0x0168003E, 0x0010, 0x40000000, false, false},
        {6, v::player_walk_turn_state, 0x0168002D, 0x0100, 0x3F800000, true, false},
    };
    for (const auto& r : rows) {
        // Starts from values the set-up must change: all flag bits up to 0x800000 but the low byte
        // set, header halfword 0, and ones where the animation's frame and play flags go.
        mem().u32(kPlayer + 0x2C, 0xFFFF00).u16(kHeader + 0x78, 0).u32(fc::kActionAnimation + 4, 0xFFFFFFFF);
        const std::size_t vectors = parts_vector->count();
        if (r.code == 2 || r.code == 6)
            request(r.code, walk(0, 0));
        else
            request(r.code, {0x00100000, 0x0168003E, 0x40000000, 0x00050000});
        // The row before left its own routine installed, and set-up happens only in
        // player_action_state.
        state = v::player_action_state;
        frame();
        EXPECT_EQ(state, r.next) << r.code;
        EXPECT_EQ(mem().u32(fc::kActionAnimation), r.motion) << r.code;
        EXPECT_EQ(mem().u16(fc::kActionAnimation + 4), 0) << r.code;
        EXPECT_EQ(mem().u16(fc::kActionAnimation + 6), r.play_flags) << r.code;
        EXPECT_EQ(mem().u32(fc::kActionAnimation + 8), r.rate) << r.code;
        EXPECT_EQ(mem().u16(kHeader + 0x78), 1) << r.code;
        // Bit 0x4000 is dropped by codes 2, 4 and 6, which turns 0xFFFF00 into 0xFFBF00; codes 3
        // and 5 leave the word alone.
        EXPECT_EQ(mem().u32(kPlayer + 0x2C), r.clears_4000 ? 0xFFBF00u : 0xFFFF00u) << r.code;
        EXPECT_EQ(parts_vector->count() - vectors, r.starts_all_parts ? 1u : 0u) << r.code;
        EXPECT_EQ(event(), 0u);
        // Clears the code by hand because the action never runs to its end here, so the next row
        // begins with none pending.
        mem().u16(kCode, 0);
    }
    // Code 4 is the one row that starts all parts at set-up, so the last recorded call is its own.
    const auto& c = parts_vector->calls().back();
    EXPECT_EQ((std::vector<uint32_t>{c.a[0], c.a[1], c.a[2], c.a[3], c.stack[0]}),
              (std::vector<uint32_t>{kParts, 0x0168003E, 0x0010, 0x40000000, 0x00FFFFFF}));
    state = v::player_action_state;
    const std::size_t before = installs->count();
    frame();
    EXPECT_EQ(installs->count(), before) << "code 0: the player waits";
}

TEST_F(PlayerActions, ActionOneGivesThePlayerBackAndCodesAboveSixDropIt) {
    mem().u32(kPlayer + 0x54, 0x0FFF);
    run(v::player_collision_mask_save);
    // Changes the mask after the save, so that 0x0FFF afterwards proves a restore and not an
    // untouched value.
    run(v::player_collision_mask_set, 0x21);
    request(1);
    // Must come after the request, which saves the rate: written earlier, 3.0 would be the value
    // given back.
    mem().f32(fc::kActionAnimRate, 3.0f).u16(kEvent, 4);
    frame();
    EXPECT_EQ(state, kFieldState);
    EXPECT_EQ(mem().u16(0x801BBD7E), 0);
    EXPECT_EQ(mem().u16(0x801BBD80), 0);
    EXPECT_EQ(mem().u16(kCode), 0);
    EXPECT_EQ(f32(fc::kActionAnimRate), 0.5f) << "the rate saved at the request";
    EXPECT_EQ(mem().u32(kPlayer + 0x54), 0x0FFFu) << "the saved mask is back";
    EXPECT_EQ(probes->count(), 1u);
    EXPECT_EQ(mem().u32(kPlayer + 0x2C), 0xFFFF40u);
    EXPECT_EQ(event(), 0u) << "a pending event code is cleared";

    mem().u16(0x801BBD7E, 2).u16(0x801BBD80, 2);
    request(7);
    // Action 1 has just installed the field state, so the action state has to be put back before
    // code 7 can be handled.
    state = v::player_action_state;
    frame();
    EXPECT_EQ(state, kFieldState);
    EXPECT_EQ(mem().u16(0x801BBD7E), 0);
    EXPECT_EQ(mem().u16(0x801BBD80), 2) << "the sub-mode stays";
    EXPECT_EQ(mem().u16(kCode), 0);
    EXPECT_EQ(event(), 0u);
}

TEST_F(PlayerActions, AWalkWithinReachStopsOnlyAfterTheTenFrameBlend) {
    request(2, walk(0x1000, 0));
    frame();
    // Two frames of blending, then done, while the distance fake answers "within reach" from the
    // start. The walk therefore has a reason to stop in its first frame but may not until the
    // third.
    blend_step->returns({1, 1, 0});
    distance->returns({0});
    mem().u16(kState + 0x12, 0x0200);
    frame();
    // The heading 0x0200 carries the record's offset 0x1000 only while the player is steered,
    // 0x1200 in all. If the offset stayed on, it would add up frame after frame.
    EXPECT_EQ(faced_heading, 0x1200) << "steered with the offset heading";
    EXPECT_EQ(mem().u16(kState + 0x12), 0x0200) << "the offset comes off again";
    EXPECT_EQ(state, v::player_walk_state) << "still blending";
    frame();
    // While the blend runs, only the blend step moves the animation; the normal animate call
    // starts in the frame in which the blend reports its end.
    EXPECT_EQ(animate->count(), 0u);
    frame();
    EXPECT_EQ(state, v::player_action_state);
    EXPECT_EQ(event(), 4u);
    EXPECT_EQ(mem().u16(kCode), 0);
    EXPECT_EQ(f32(kPlayer + 0x40), 0.0f);
    EXPECT_EQ(f32(kPlayer + 0x48), 0.0f);
    EXPECT_EQ(animate->count(), 1u);
    const auto& b = blend_step->calls()[0];
    EXPECT_EQ((std::vector<uint32_t>{b.a[0], b.a[1], b.a[2], b.a[3], b.stack[0], b.stack[1]}),
              (std::vector<uint32_t>{kParts, kHeader, 0x0168002D, 0x0100, 0x3F800000, 10}));
    const auto& f = face->calls()[0];
    EXPECT_EQ((std::vector<uint32_t>{f.a[0], f.a[1], f.a[2], f.a[3]}), (std::vector<uint32_t>{kPlayer, 0x41A00000, 0x41F00000, 128}));
    EXPECT_EQ(velocity->calls()[0].a[1], 0x40000000u);
    EXPECT_EQ(distance->calls()[0].a[3], 0x3FC00000u) << "1.5 units";
}

TEST_F(PlayerActions, AFrameLimitOfOnePlacesThePlayerOnTheTarget) {
    mem().u32(kPlayer + 0x54, 0x0FFF);
    // The mask must be saved first, since the walk sets it to 0 only while a saved one exists.
    run(v::player_collision_mask_save);
    request(2, walk(0, 1));
    frame();
    distance->returns({1});  // far away
    // The set-up frame doesn't count: a limit of 1 runs out in the first walking frame and puts
    // the player at x 20 and z 30, though the distance fake still answers "far".
    frame();
    EXPECT_EQ(state, v::player_action_state);
    EXPECT_EQ(event(), 4u);
    EXPECT_EQ(f32(kState + 4), 20.0f);
    EXPECT_EQ(f32(kState + 12), 30.0f);
    EXPECT_EQ(mem().u32(kPlayer + 0x54), 0u) << "the mask is set to 0 while one is saved";

    request(2, walk(0, 3));
    state = v::player_action_state;
    frame();
    frame();
    frame();
    // One set-up frame and two walking frames take the limit from 3 to 1. A limit of 0 doesn't end
    // a walk, as the test above shows by walking on with it.
    EXPECT_EQ(mem().u16(kRecord + 0x1A), 1) << "counted down";
    EXPECT_EQ(state, v::player_walk_state);
}

TEST_F(PlayerActions, WalkThenTurnTurnsByATenthAndEndsWithTheBlend) {
    request(6, walk(0, 0, -0x0400));
    frame();
    distance->returns({0});
    frame();
    EXPECT_EQ(state, v::player_turn_state);
    // Arrival is only half of action 6, so the event must wait until the turn has ended as well.
    EXPECT_EQ(event(), 0u);
    EXPECT_EQ(mem().u32(fc::kActionAnimation), 0x01680041u);
    EXPECT_EQ(mem().u16(fc::kActionAnimation + 6), 0);
    EXPECT_EQ(mem().u32(fc::kActionAnimation + 8), 0x3F800000u) << "rate kept";
    mem().u16(kState + 0x12, 0x1F00);
    animate_blend->returns({0, 1});
    frame();
    EXPECT_EQ(mem().u16(kState + 0x12), 0x123);
    const auto& l = lerp->calls()[0];
    // The turn passes the current heading, the final heading sign-extended from 16 bits (-0x0400
    // becomes 0xFFFFFC00) and the float 0.1, and stores the helper's answer as the new heading.
    EXPECT_EQ((std::vector<uint32_t>{l.a[0], l.a[1], l.a[2]}), (std::vector<uint32_t>{0x1F00, 0xFFFFFC00, 0x3DCCCCCD}));
    EXPECT_EQ(animate_blend->calls()[0].stack[1], 25u);
    EXPECT_EQ(state, v::player_turn_state);
    frame();
    EXPECT_EQ(state, v::player_action_state);
    EXPECT_EQ(event(), 4u);
}

TEST_F(PlayerActions, BlendsAndPlaysPostTheEventOnlyAtTheirEnd) {
    request(5, {0x00100000, 0x0168003E, 0x40000000, 0x00070000});
    frame();
    // The first answer keeps the blend going and the second ends it, so the change to the play
    // routine falls on the second frame.
    animate_blend->returns({0, 1});
    frame();
    EXPECT_EQ(state, v::player_blend_then_play_state);
    frame();
    EXPECT_EQ(state, v::player_play_to_end_state);
    EXPECT_EQ(animate_blend->calls()[0].stack[1], 7u) << "the record's blend frames";
    // Action 5 starts all parts only once its blend has ended, where action 4 does so at set-up.
    EXPECT_EQ(parts_vector->count(), 1u);
    EXPECT_EQ(event(), 0u);
    animate->returns({0, 1});
    frame();
    EXPECT_EQ(event(), 0u);
    frame();
    EXPECT_EQ(event(), 4u);
    EXPECT_EQ(state, v::player_action_state);

    request(4, {0x00100000, 0x0168003E, 0x40000000});
    frame();
    animate->returns({1});
    frame();
    EXPECT_EQ(run(v::field_event_code_take), 4u);
    // Taking the code also clears it, so a caller gets each event a single time.
    EXPECT_EQ(run(v::field_event_code_take), 0u) << "once";
}

TEST_F(PlayerActions, ANewRequestInterruptsTheRunningActionWithoutAnEvent) {
    request(3, {0x00100000, 0x0168003E, 0x40000000, 0x00050000});
    frame();
    animate_blend->returns({0});
    frame();
    request(4, {0x00200000, 0x01680042, 0x3F800000});
    // The flag marks a request that arrived while an action was running; the next frame consumes
    // it.
    EXPECT_EQ(mem().u16(kFlags), 1);
    const std::size_t blends = animate_blend->count();
    frame();
    // An interruption costs one frame: the running routine clears the flag and returns to
    // player_action_state without stepping its blend, and the new action is set up only in the
    // frame after. The interrupted action posts no event, so whoever waits for one gets it from
    // the new action alone.
    EXPECT_EQ(state, v::player_action_state);
    EXPECT_EQ(mem().u16(kFlags), 0);
    EXPECT_EQ(animate_blend->count(), blends) << "nothing else that frame";
    EXPECT_EQ(event(), 0u);
    frame();
    EXPECT_EQ(state, v::player_play_once_state);
    EXPECT_EQ(mem().u32(fc::kActionAnimation), 0x01680042u);
}

}  // namespace player_actions_test
