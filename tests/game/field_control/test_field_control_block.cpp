// The field control block: every row of code file 9's field interface at its
// address, the modes, event code and words at their game state addresses, the
// player's action request, the collision-mask bracket, the animation's root
// motion, and the player's radius and ready tests.
#include <cmath>
#include <vector>

#include "game/vram/field_control.h"
#include "tests/game/field_control/field_fixture.h"
#include "tests/game/listing_check.h"

namespace field_control_block_test {

namespace v = game::field_control::vram;
using gametest::Listed;

// kRecord is the caller's record, placed in spare test memory. kActionRecord is the block's own
// 32-byte copy, which an accepted request fills from it.
constexpr uint32_t kRecord = 0x80305000;
constexpr uint32_t kActionRecord = 0x801BBDA8;

// The helpers hide the calling convention and the block's layout; the tests otherwise use raw
// addresses on purpose, because the addresses themselves are under test.
class FieldControlBlock : public gametest::FieldTest {
protected:
    // Under the MIPS o32 convention the first two float arguments travel in f12 and f14 and the
    // third in an integer register, so the radius is passed as its bit pattern in the third
    // argument.
    uint32_t within(float x, float z, float r) {
        ctx().f12.fl = x;
        ctx().f14.fl = z;
        return run(v::player_within_radius, 0, 0, std::bit_cast<uint32_t>(r));
    }
    // Sets the mode and submode halfwords directly, so the request tests do not depend on the
    // setters.
    void scripted(uint16_t mode, uint16_t sub) { mem().u16(0x801BBD7E, mode).u16(0x801BBD80, sub); }
    // Reads the record back as eight words, so that a whole copy can be compared at once.
    std::vector<uint32_t> action_record() {
        std::vector<uint32_t> w;
        for (uint32_t i = 0; i < 32; i += 4) w.push_back(mem().u32(kActionRecord + i));
        return w;
    }
};

// Ties the routine's constant, its expected address and its spelled name together, so a failure
// can name the row.
#define FIELD_LISTED(name, address) Listed{v::name, address, #name}
// The list is written out by hand in address order, separate from the table it checks. Adding,
// removing or moving a routine must be matched here, because both the number of rows and their
// order are compared.
TEST(FieldControlListing, EveryRowAtItsAddressOnceInCodeFileNineInOrder) {
    const Listed listed[] = {
        FIELD_LISTED(field_camera_mode_set, 0x801BF1A0), FIELD_LISTED(field_camera_reset_style_set, 0x801BF1B0),
        FIELD_LISTED(field_camera_controller, 0x801BF1C0),
        FIELD_LISTED(func_801C1970_108C4C0, 0x801C1970), FIELD_LISTED(func_801C1A34_108C584, 0x801C1A34),
        FIELD_LISTED(player_seq_a_stand_start, 0x801C1B38), FIELD_LISTED(player_seq_a_stand_hold, 0x801C1C1C),
        FIELD_LISTED(player_seq_a_wait_start, 0x801C1D90), FIELD_LISTED(player_seq_a_wait_settle, 0x801C1E2C),
        FIELD_LISTED(player_seq_a_wait, 0x801C1E74), FIELD_LISTED(player_seq_a_pose_start, 0x801C1EE0),
        FIELD_LISTED(player_seq_a_pose_hold, 0x801C1F40), FIELD_LISTED(player_seq_a_play_start, 0x801C2030),
        FIELD_LISTED(player_seq_a_play, 0x801C2090), FIELD_LISTED(player_seq_a_walk_start, 0x801C2110),
        FIELD_LISTED(player_seq_a_walk, 0x801C2170), FIELD_LISTED(player_seq_a_goto_start, 0x801C22A0),
        FIELD_LISTED(player_seq_a_goto, 0x801C2300), FIELD_LISTED(player_seq_a_approach, 0x801C2494),
        FIELD_LISTED(player_action_state, 0x801C2580), FIELD_LISTED(player_walk_state, 0x801C2820),
        FIELD_LISTED(player_blend_state, 0x801C29BC), FIELD_LISTED(player_play_once_state, 0x801C2A74),
        FIELD_LISTED(player_blend_then_play_state, 0x801C2B00), FIELD_LISTED(player_play_to_end_state, 0x801C2BDC),
        FIELD_LISTED(player_walk_turn_state, 0x801C2C80), FIELD_LISTED(player_turn_state, 0x801C2E20),
        FIELD_LISTED(player_request_action, 0x801C2F0C), FIELD_LISTED(player_can_take_request, 0x801C2FF8),
        FIELD_LISTED(player_action_get, 0x801C3044), FIELD_LISTED(func_801C3070_108DBC0, 0x801C3070),
        FIELD_LISTED(player_seq_b_stand_start, 0x801C3174), FIELD_LISTED(player_seq_b_stand_hold, 0x801C31FC),
        FIELD_LISTED(player_seq_b_wait_start, 0x801C32EC), FIELD_LISTED(player_seq_b_wait_settle, 0x801C3374),
        FIELD_LISTED(player_seq_b_wait, 0x801C33FC), FIELD_LISTED(player_seq_b_pose_start, 0x801C3468),
        FIELD_LISTED(player_seq_b_pose_hold, 0x801C34C8), FIELD_LISTED(player_seq_b_play_start, 0x801C35B8),
        FIELD_LISTED(player_seq_b_play, 0x801C3618), FIELD_LISTED(player_seq_b_walk_start, 0x801C3698),
        FIELD_LISTED(player_seq_b_walk, 0x801C36F8), FIELD_LISTED(player_seq_b_goto_start, 0x801C3828),
        FIELD_LISTED(player_seq_b_goto, 0x801C3888), FIELD_LISTED(player_seq_b_approach, 0x801C3A1C),
        FIELD_LISTED(field_mode_set, 0x801C3B10), FIELD_LISTED(field_mode_get, 0x801C3B20),
        FIELD_LISTED(field_submode_set, 0x801C3B2C), FIELD_LISTED(field_submode_get, 0x801C3B3C),
        FIELD_LISTED(field_event_code_set, 0x801C3B48), FIELD_LISTED(field_event_code_take, 0x801C3B5C),
        FIELD_LISTED(field_event_code_clear, 0x801C3B70), FIELD_LISTED(field_event_word_set, 0x801C3B7C),
        FIELD_LISTED(field_event_word_get, 0x801C3B88), FIELD_LISTED(field_event_word2_set, 0x801C3B94),
        FIELD_LISTED(field_event_word2_get, 0x801C3BA0), FIELD_LISTED(player_action_code_set, 0x801C3BAC),
        FIELD_LISTED(player_action_code_get, 0x801C3BBC), FIELD_LISTED(player_collision_mask_save, 0x801C3BC8),
        FIELD_LISTED(player_collision_mask_restore, 0x801C3BF0), FIELD_LISTED(player_collision_mask_set, 0x801C3C3C),
        FIELD_LISTED(object_apply_anim_motion, 0x801C3C60), FIELD_LISTED(player_within_radius, 0x801C3D20),
        FIELD_LISTED(player_ready, 0x801C3D90), FIELD_LISTED(camera_approach_step, 0x801C3DC8),
        FIELD_LISTED(camera_orbit, 0x801C4058), FIELD_LISTED(camera_orbit_fov, 0x801C419C),
        FIELD_LISTED(environment_blend_step, 0x801C42DC), FIELD_LISTED(int_step_toward, 0x801C4700),
        FIELD_LISTED(float_step_toward, 0x801C4750), FIELD_LISTED(object_within_player_radius, 0x801C47E0),
        FIELD_LISTED(object_angle_to_player, 0x801C4848), FIELD_LISTED(object_turn_to_angle, 0x801C4890),
        FIELD_LISTED(object_turn_toward, 0x801C4908), FIELD_LISTED(object_build_collision_probes, 0x801C4A5C),
        FIELD_LISTED(field_segment_blocked, 0x801C5A1C), FIELD_LISTED(player_collision_resolve, 0x801C5A5C),
        FIELD_LISTED(player_collision_step, 0x801C787C), FIELD_LISTED(player_has_room, 0x801C7B18),
        FIELD_LISTED(segment_hit_snap, 0x801C7FEC), FIELD_LISTED(object_snap_to_ground, 0x801C8060),
        FIELD_LISTED(player_contact_test, 0x801C80CC), FIELD_LISTED(player_object_init, 0x801C83C0),
        FIELD_LISTED(player_actor_ready, 0x801C84FC), FIELD_LISTED(player_start_state, 0x801C8608),
        FIELD_LISTED(player_start_pose, 0x801C86C4), FIELD_LISTED(player_state_save, 0x801C88BC),
        FIELD_LISTED(player_state_restore, 0x801C8914), FIELD_LISTED(player_collision_reset, 0x801C89D8),
        FIELD_LISTED(probe_markers_init, 0x801C8A94), FIELD_LISTED(probe_markers_state, 0x801C8BC0),
        FIELD_LISTED(zone_sound_state, 0x801C8C28), FIELD_LISTED(player_ground_effects_init, 0x801C8E48),
        FIELD_LISTED(player_ground_effects_state, 0x801C8E84),
    };
    gametest::expect_registered_once(game::field_control::kFile, listed);
    const auto rows = game::field_control::field_control_routines();
    // This has to stop the test on a mismatch, since the loop below indexes both lists with the
    // same i.
    ASSERT_EQ(rows.size(), std::size(listed));
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].vram, listed[i].address) << listed[i].name;
}

TEST_F(FieldControlBlock, AccessorsReadAndWriteTheBlock) {
    struct Pair {
        uint32_t set, get, address, value;
        bool word;
    };
    // The word flag separates the 32-bit fields from the 16-bit ones. player_action_code_set is
    // last, and the 6 it leaves behind is what player_action_get is expected to return after the
    // loop.
    const Pair pairs[] = {{v::field_mode_set, v::field_mode_get, 0x801BBD7E, 3, false},
                          {v::field_submode_set, v::field_submode_get, 0x801BBD80, 5, false},
                          {v::field_event_word_set, v::field_event_word_get, 0x801BBD98, 0x80310000, true},
                          {v::field_event_word2_set, v::field_event_word2_get, 0x801BBD9C, 0x80320000, true},
                          {v::player_action_code_set, v::player_action_code_get, 0x801BBDA2, 6, false}};
    for (const Pair& p : pairs) {
        // Halfword setters get 0xABCD in the upper half: 0xABCD0003, for instance, must be stored
        // and returned as 3. Word setters get their full value.
        run(p.set, p.word ? p.value : 0xABCD0000 | p.value);
        EXPECT_EQ(p.word ? mem().u32(p.address) : mem().u16(p.address), p.value) << std::hex << p.address;
        EXPECT_EQ(run(p.get), p.value) << std::hex << p.address;
    }
    EXPECT_EQ(run(v::player_action_get), 6u);
    // Setting returns 1, not the code. Taking returns the code and clears it, so a second take
    // gives 0.
    EXPECT_EQ(run(v::field_event_code_set, 4), 1u);
    EXPECT_EQ(mem().u16(0x801BBD94), 4);
    EXPECT_EQ(run(v::field_event_code_take), 4u);
    EXPECT_EQ(run(v::field_event_code_take), 0u) << "taken once";
    mem().u16(0x801BBD94, 2);
    run(v::field_event_code_clear);
    EXPECT_EQ(mem().u16(0x801BBD94), 0);
}

// A request is accepted only with a mode above 1 and a submode of exactly 2.
// player_can_take_request and player_request_action must agree in every case, and a refusal must
// leave the code, the record and the event code untouched.
TEST_F(FieldControlBlock, RequestsAreTakenOnlyInScriptedActionMode) {
    mem().u32(kRecord, 0x11111111).u32(kActionRecord, 0x22222222).u16(0x801BBDA2, 0).u16(0x801BBD94, 2);
    const struct {
        uint16_t mode, sub;
        // Mode 1 with submode 2 and mode 2 with submode 1 each fail one half of the condition, and
        // {2, 2} is the lowest pair that passes. 0xFFFF would be refused if the mode were compared
        // as a signed halfword.
        uint32_t taken;
    } cases[] = {{1, 2, 0}, {0, 2, 0}, {0xFFFF, 2, 1} /* unsigned 0xFFFF reads as 65535 */, {2, 1, 0}, {3, 3, 0}, {2, 2, 1}, {4, 2, 1}};
    for (const auto& c : cases) {
        scripted(c.mode, c.sub);
        // An accepted request changes all three fields, so they are set again before each case.
        mem().u32(kActionRecord, 0x22222222).u16(0x801BBDA2, 0).u16(0x801BBD94, 2);
        EXPECT_EQ(run(v::player_can_take_request), c.taken) << c.mode << "/" << c.sub;
        EXPECT_EQ(run(v::player_request_action, 4, kRecord), c.taken) << c.mode << "/" << c.sub;
        EXPECT_EQ(mem().u16(0x801BBDA2), c.taken ? 4 : 0);
        EXPECT_EQ(mem().u32(kActionRecord), c.taken ? 0x11111111u : 0x22222222u);
        EXPECT_EQ(mem().u16(0x801BBD94), c.taken ? 0 : 2) << "a taken request clears the event code";
    }
}

TEST_F(FieldControlBlock, ARequestCopiesTheRecordFlagsAReplacedActionAndSavesTheRate) {
    scripted(2, 2);
    // Eight different words, so a copy that is short or out of order would show.
    for (uint32_t i = 0; i < 8; ++i) mem().u32(kRecord + 4 * i, 0xA0 + i);
    // The flags start as 0xFFFE, which shows that a request overwrites the whole halfword instead
    // of only changing bit 0.
    mem().f32(game::field_control::kActionAnimRate, 0.75f).u16(0x801BBDA4, 0xFFFE);
    // The code 0x10002 has a bit above the low half, and only 2 may reach the field.
    ASSERT_EQ(run(v::player_request_action, 0x10002, kRecord), 1u);
    EXPECT_EQ(mem().u16(0x801BBDA2), 2) << "low 16 bits of the code";
    EXPECT_EQ(mem().u16(0x801BBDA4), 0) << "flags cleared, no action was pending";
    EXPECT_EQ(action_record(), (std::vector<uint32_t>{0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7}));
    // The animation rate current at the time of the request is kept at 0x801BBDD0.
    EXPECT_EQ(f32(0x801BBDD0), 0.75f);

    // A record pointer of 0 means there is nothing to copy, yet the request still goes through and
    // replaces the code.
    ASSERT_EQ(run(v::player_request_action, 6, 0), 1u) << "while action 2 is pending";
    EXPECT_EQ(mem().u16(0x801BBDA4), 1) << "bit 0: the pending action is replaced";
    EXPECT_EQ(mem().u16(0x801BBDA2), 6);
    EXPECT_EQ(action_record()[0], 0xA0u) << "record 0 keeps the previous words";

    ASSERT_EQ(run(v::player_request_action, 0, 0), 1u) << "code 0 is accepted";
    EXPECT_EQ(mem().u16(0x801BBDA2), 0);
    // Action 6 was still pending when code 0 arrived, so the replaced flag is set. Code 0 then
    // counts as nothing pending, which is why the next request clears the flag.
    EXPECT_EQ(mem().u16(0x801BBDA4), 1);
    ASSERT_EQ(run(v::player_request_action, 3, 0), 1u);
    EXPECT_EQ(mem().u16(0x801BBDA4), 0) << "nothing was pending";
}

// The saved mask at 0x801BBDD4 also serves as the marker of an open bracket: 0 means that nothing
// is saved, and then set and restore have no effect.
TEST_F(FieldControlBlock, TheMaskBracketKeepsTheFirstMaskAndRebuildsTheProbesOnRestore) {
    // Faking the probe builder lets the test see when it is called and with which arguments,
    // without building any probes.
    gametest::Fake& probes = fake(v::object_build_collision_probes);
    mem().u32(kPlayer + 0x54, 0x0FFF);
    run(v::player_collision_mask_set, 0x20);
    EXPECT_EQ(mem().u32(kPlayer + 0x54), 0x0FFFu) << "no mask saved: set does nothing";
    run(v::player_collision_mask_restore);
    EXPECT_EQ(probes.count(), 0u) << "no mask saved: restore does nothing";

    run(v::player_collision_mask_save);
    run(v::player_collision_mask_set, 0x21);
    EXPECT_EQ(mem().u32(kPlayer + 0x54), 0x21u);
    // The current mask is 0x21 by now. If this save replaced the stored one, restore would bring
    // back 0x21 and the original 0x0FFF would be lost.
    run(v::player_collision_mask_save);
    EXPECT_EQ(mem().u32(0x801BBDD4), 0x0FFFu) << "a second save keeps the first mask";
    run(v::player_collision_mask_restore);
    EXPECT_EQ(mem().u32(kPlayer + 0x54), 0x0FFFu);
    // Restore closes the bracket by clearing the saved mask, so a later save can store a new one.
    EXPECT_EQ(mem().u32(0x801BBDD4), 0u);
    ASSERT_EQ(probes.count(), 1u);
    EXPECT_EQ(probes.calls()[0].a[0], kPlayer);
    EXPECT_EQ(probes.calls()[0].a[1], 0u) << "the start points";
}

TEST_F(FieldControlBlock, RootMotionIsAppliedWhenNoLongerThanTheLimit) {
    // The motion is (3, 0, -4), which has length 5, so the limits 4.99 and 5.0 fall on either side
    // of the boundary.
    mem().f32(0x801BC028, 3.0f).f32(0x801BC02C, 0.0f).f32(0x801BC030, -4.0f);
    const struct {
        float limit;
        // The routine's return value as well as whether the position moves. A limit equal to the
        // length is accepted; a NaN limit refuses the motion, because a comparison with NaN is
        // false.
        uint32_t applied;
    } cases[] = {{4.99f, 0}, {NAN, 0}, {5.0f, 1}, {100.0f, 1}};
    for (const auto& c : cases) {
        // The position is reset for each case, since an applied motion is added to it: x goes from
        // 10 to 13 and z from -5 to -9.
        place_player(10.0f, 2.0f, -5.0f, 0);
        EXPECT_EQ(run(v::object_apply_anim_motion, kPlayer, std::bit_cast<uint32_t>(c.limit)), c.applied) << c.limit;
        EXPECT_EQ(f32(kState + 4), c.applied ? 13.0f : 10.0f);
        EXPECT_EQ(f32(kState + 12), c.applied ? -9.0f : -5.0f);
    }
    // One NaN component makes the length NaN, so even a limit of 1e30 must refuse it.
    mem().f32(0x801BC02C, NAN);
    EXPECT_EQ(run(v::object_apply_anim_motion, kPlayer, std::bit_cast<uint32_t>(1e30f)), 0u) << "a NaN length is too long";
}

TEST_F(FieldControlBlock, RadiusAndReadyTestsReadThePlayer) {
    // The player stands at x 10 and z -5, so the differences are 3 and 4 and the distance is
    // exactly 5. The boundary counts as within.
    EXPECT_EQ(within(13.0f, -1.0f, 5.0f), 1u) << "exactly 5 away";
    EXPECT_EQ(within(13.0f, -1.0f, 4.99f), 0u);
    EXPECT_EQ(within(10.0f, 100.0f, 50.0f), 0u);
    // Even a radius of 0 succeeds at the player's own x and z, although the player's y is 2.
    EXPECT_EQ(within(10.0f, -5.0f, 0.0f), 1u) << "y is not considered";
    EXPECT_EQ(run(v::player_ready), 1u);
    mem().u8(kPlayer + 0x63, 0);
    EXPECT_EQ(run(v::player_ready), 0u) << "ready byte clear";
    // The ready byte is set again first, so the missing root part alone accounts for the refusal.
    mem().u8(kPlayer + 0x63, 1).u32(gs(game::gs::player_root_part), 0);
    EXPECT_EQ(run(v::player_ready), 0u) << "no root part";
    // The point is the player's own position with a radius of 1, which would be within if the root
    // part were present.
    EXPECT_EQ(within(10.0f, -5.0f, 1.0f), 0u) << "no root part: reported once, never within";
}

}  // namespace field_control_block_test
