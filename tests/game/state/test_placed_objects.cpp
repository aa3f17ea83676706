// Placed decorations, zones and sliding doors on a planted object with its spawn
// record: tint and spin, the flag bit following an event flag, the rotating
// object switching state and sound with the encounter, the heading spin, the
// trigger zone against the placed player, the clip zone's watch and release,
// the sliding door's whole cycle (slides checked bit for bit against the formula
// compiled for MIPS), the vent's resource wait, and the listing of the rows.
#include <gtest/gtest.h>

#include <map>
#include <string_view>

#include "game/main_section.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/shared/listed_objects.h"
#include "game/vram/sound.h"
#include "tests/game/state/effect_fixture.h"
#include "tests/game/state/state_listing_check.h"

namespace gametest {
namespace {

using namespace game;

// Plants a zeroed spawn record behind the object's word +0x38 and names event flag 37 in it. Tests
// then write the fields a routine reads, step the routine on emulated memory, and compare raw
// words. State changes are read from the faked state setter, whose call history keeps growing
// through a test.
class Placed : public EffectTest {
protected:
    // These blocks lie 0x100 bytes or more apart, so the fills of up to 0x50 bytes in the tests
    // never overlap.
    static constexpr uint32_t kSpawn = 0x80701000, kTablePart = 0x80701100, kTableRec = 0x80701200;
    static constexpr uint32_t kPlayerPart = 0x80702000, kPlayerRec = 0x80702100;
    static constexpr uint16_t kFlag = 37;

    void SetUp() override {
        EffectTest::SetUp();
        // The fill comes first in the chain; after it, the flag number at +0x14 would be wiped
        // back to 0.
        mem().fill(kSpawn, 0x20, 0).u32(kObject + 0x38, kSpawn).u16(kSpawn + 0x14, kFlag);
        // Runs the game's own routine, so flag 37 reads as clear until a test sets it.
        run(vram::clear_event_flags);
    }
    bool flag() { return run(vram::event_flag_test, kFlag) != 0; }
    uint32_t gs(uint32_t off) const { return game::gs::at(off); }
    // Collects the second argument of the recorded state changes, oldest first and since the start
    // of the test, so later expectations repeat the earlier states. The object check is an EXPECT,
    // so a wrong object is reported without cutting the list short.
    std::vector<uint32_t> states() const {
        std::vector<uint32_t> out;
        for (const auto& c : set_state->calls()) {
            EXPECT_EQ(c.a[0], kObject);
            out.push_back(c.a[1]);
        }
        return out;
    }
};

TEST_F(Placed, SpinAndTintCopiesTheEnvironmentColourToEntryZeroAndTurnsTheFirstPart) {
    // The gathered table's entry 0 is another part than the object's first.
    mem().fill(kTablePart, 0x40, 0).fill(kTableRec, 0x50, 0).u32(kTablePart + 0x30, kTableRec).u32(kGathered, kTablePart);
    // Four different bytes show the packing order: +0xF32 ends up in the top byte of the colour
    // word and +0xF35 in the lowest.
    mem().u8(gs(0xF32), 0x11).u8(gs(0xF33), 0x22).u8(gs(0xF34), 0x33).u8(gs(0xF35), 0x44);
    mem().u16(kRec + 0x10, 0xFFFE).u16(kRec + 0x12, 0x1000).u16(kRec + 0x14, 2);
    // The rates are 32-bit words added to 16-bit angles. 0xFFFE + 5 wraps to 3, 0x1000 + 0x12000
    // drops its carry to give 0x3000, and 2 + (-3) gives 0xFFFF.
    mem().u32(kObject + 0x90, 5).u32(kObject + 0x94, 0x00012000).u32(kObject + 0x98, 0xFFFFFFFD);
    step(vram::placed_spin_and_tint);
    EXPECT_EQ(mem().u32(kTableRec + 0x4C), 0x11223344u);
    // The object's own record keeps its 0, which proves that the colour goes through the gathered
    // table while the turn goes through the object's part.
    EXPECT_EQ(mem().u32(kRec + 0x4C), 0u);
    // 16-bit sums, not masked to a turn.
    EXPECT_EQ(mem().u16(kRec + 0x10), 3);
    // With a mask of 0x1FFF, as in the heading spin, this would read 0x1000 instead.
    EXPECT_EQ(mem().u16(kRec + 0x12), 0x3000);
    EXPECT_EQ(mem().u16(kRec + 0x14), 0xFFFF);
    EXPECT_EQ(set_state->count(), 0u);
}

TEST_F(Placed, FlagBitSyncSetsBit800WhileTheFlagIsSetAndClearsTheWholeWordOtherwise) {
    struct Row { bool set; uint32_t before, after; };
    // 0x1234 gains the bit and becomes 0x1A34. Starting from 0x800 tells an OR from an addition or
    // a toggle, which would give 0x1000 or 0. The all-ones row shows that the clear case drops the
    // other 31 bits too.
    for (const Row& r : {Row{true, 0x1234, 0x1A34}, Row{true, 0x800, 0x800}, Row{false, 0xFFFFFFFF, 0}, Row{false, 0x800, 0}}) {
        run(r.set ? vram::event_flag_set : vram::event_flag_clear, kFlag);
        mem().u32(kObject + 0x2C, r.before);
        step(vram::placed_flag_bit_sync);
        EXPECT_EQ(mem().u32(kObject + 0x2C), r.after) << r.set << " " << std::hex << r.before;
    }
    EXPECT_EQ(set_state->count(), 0u);
}

// Both states turn the part by -4 a frame, so the angle runs 2, 0xFFFE, 0xFFFA, 0xFFF6 in 16-bit
// wraparound. The encounter flag decides which state installs the other, and the two directions
// play their sounds through different routines.
TEST_F(Placed, RotatingObjectTurnsEveryFrameAndSwitchesStateAndSoundWithTheEncounter) {
    Fake& encounter = fake(vram::get_encounter_flag);
    Fake& sound = fake(vram::sound_play);
    Fake& field_sound = fake(0x801FC720);
    mem().u16(kRec + 0x10, 2);
    encounter.returns({0});
    step(vram::placed_part_turn_until_encounter);  // field state, no encounter: turns only
    EXPECT_EQ(mem().u16(kRec + 0x10), 0xFFFE);
    // The sound and the new state belong to the frame in which the encounter flag first reads 1,
    // not to the turning itself.
    EXPECT_TRUE(states().empty());
    encounter.returns({1});
    step(vram::placed_part_turn_until_encounter);
    EXPECT_EQ(mem().u16(kRec + 0x10), 0xFFFA);
    ASSERT_EQ(sound.count(), 1u);
    EXPECT_EQ(sound.calls()[0].a[0], 1716u);
    EXPECT_EQ(states(), (std::vector<uint32_t>{vram::placed_encounter_loop_state}));
    step(vram::placed_encounter_loop_state);  // still in the encounter
    EXPECT_EQ(mem().u16(kRec + 0x10), 0xFFF6);
    EXPECT_EQ(field_sound.count(), 0u);
    encounter.returns({0});
    // The encounter is over: the loop state requests the field sound and hands the object back to
    // the turning state.
    step(vram::placed_encounter_loop_state);
    ASSERT_EQ(field_sound.count(), 1u);
    EXPECT_EQ(field_sound.calls()[0].a[0], 505u);
    EXPECT_EQ(field_sound.calls()[0].a[1], 3u);
    EXPECT_EQ(field_sound.calls()[0].a[2], 0u);
    // Still the one call from entering the encounter; leaving it does not go through this routine.
    EXPECT_EQ(sound.count(), 1u);
    // The two addresses are the encounter loop state and the turning state, in the order they were
    // installed.
    EXPECT_EQ(states(), (std::vector<uint32_t>{0x8013557C, 0x80135520}));
}

// The step is 0x2000 / n in whole units, and the sum is masked with 0x1FFF. For n = 200 the step
// is 40, so 200 frames cover 8000 of the 8192 units. With n = 0 nothing is divided or written, and
// even the out-of-range 0xE000 stays as it is.
TEST_F(Placed, HeadingSpinMakesOneTurnEveryNFramesRoundedDownPerFrame) {
    // The divisor n is the spawn record's byte +0x19; before and after are the heading at +0x12 of
    // the part's record.
    struct Row { uint8_t n; uint16_t before, after; };
    for (const Row& r : {Row{0, 0x1234, 0x1234}, Row{0, 0xE000, 0xE000}, Row{1, 0x0123, 0x0123},
                         Row{1, 0xE000, 0x0000}, Row{3, 0x1FFF, (0x1FFF + 2730) & 0x1FFF}, Row{200, 5, 5 + 40},
                         Row{255, 0x1FF0, (0x1FF0 + 32) & 0x1FFF}}) {
        mem().u8(kSpawn + 0x19, r.n).u16(kRec + 0x12, r.before);
        step(vram::placed_heading_spin);
        EXPECT_EQ(mem().u16(kRec + 0x12), r.after) << int(r.n) << " " << r.before;
    }
}

TEST_F(Placed, TriggerZoneSetsItsFlagOnceWhenThePlayerIsStrictlyInsideTenTimesTheRadius) {
    // The player's position is reached in two hops: the game state's root part, then that part's
    // record at +0x2C.
    mem().fill(kPlayerPart, 0x40, 0).fill(kPlayerRec, 0x50, 0).u32(kPlayerPart + 0x2C, kPlayerRec);
    mem().u32(gs(game::gs::player_root_part), kPlayerPart);
    mem().f32(kRec + 0x04, 50.0f).f32(kRec + 0x08, 0.0f).f32(kRec + 0x0C, 50.0f);
    struct Row { uint16_t radius; float dx; bool fires; };
    // The limit is 10 times the radius, compared with a strict less-than. Radius 1 fires at 9.99
    // but not at 10, radius 3 fires at 29 but not at 31, and radius 0 cannot fire even at distance
    // 0.
    for (const Row& r : {Row{0, 0.0f, false}, Row{1, 10.0f, false}, Row{1, 9.99f, true}, Row{3, 29.0f, true},
                         Row{3, -31.0f, false}}) {
        // A row that fired leaves the flag set, which would spoil the check of the next row that
        // must not fire.
        run(vram::event_flag_clear, kFlag);
        const std::size_t before = set_state->count();
        // Only x differs from the zone's centre, so the distance is simply the size of dx.
        mem().u16(kObject + 0x90, r.radius).f32(kPlayerRec + 0x04, 50.0f + r.dx).f32(kPlayerRec + 0x0C, 50.0f);
        step(vram::trigger_zone_wait);
        EXPECT_EQ(flag(), r.fires) << r.radius << " " << r.dx;
        EXPECT_EQ(set_state->count() - before, r.fires ? 1u : 0u);
        if (r.fires) {
            // Going idle is what makes the trigger fire once: the idle routine tests nothing
            // further.
            EXPECT_EQ(next_state(), vram::idle_state_routine_3);
        }
    }
}

TEST_F(Placed, ClipZoneWatchPutsTheSavedDistancesBackWhileEngagedAndItsReleaseAlsoDestroys) {
    // Current distances sit at +0x29C and +0x2A0, with their saved copies at +0x2A4 and +0x2A8;
    // byte +0xF35 has its saved copy at +0xF48. The values differ in each pair, so a copy is
    // visible.
    auto plant = [&] {
        mem().f32(gs(0x29C), 100.0f).f32(gs(0x2A0), 900.0f).f32(gs(0x2A4), 12.5f).f32(gs(0x2A8), 4000.0f);
        mem().u8(gs(0xF35), 0x20).u8(gs(0xF48), 0xC8).u8(gs(0xF34), 0x77);
    };
    // Byte +0xF34 must keep its 0x77, since only its neighbour +0xF35 is put back.
    auto restored = [&] {
        return f32(gs(0x29C)) == 12.5f && f32(gs(0x2A0)) == 4000.0f && mem().u8(gs(0xF35)) == 0xC8 &&
               mem().u8(gs(0xF34)) == 0x77;
    };
    plant();
    // 0xFE is non-zero yet counts as not engaged, so the routine has to test bit 0 and not the
    // whole byte.
    mem().u8(listed::kEngaged, 0xFE);  // bit 0 clear
    step(vram::fog_zone_watch);
    EXPECT_EQ(f32(gs(0x29C)), 100.0f);
    EXPECT_EQ(mem().u8(gs(0xF35)), 0x20);
    mem().u8(listed::kEngaged, 1);
    step(vram::fog_zone_watch);
    EXPECT_TRUE(restored());
    // While watching, the object restores the values but neither changes state nor goes away.
    EXPECT_EQ(set_state->count(), 0u);
    EXPECT_EQ(destroy->count(), 0u);
    // The values were just restored, so without planting them again the next check would pass even
    // if the release routine did nothing.
    plant();
    // The release restores without being engaged, unlike the watch routine.
    mem().u8(listed::kEngaged, 0);
    step(vram::fog_zone_restore);
    EXPECT_TRUE(restored());
    ASSERT_EQ(destroy->count(), 1u);
    EXPECT_EQ(destroy->calls()[0].a[0], kObject);
}

TEST_F(Placed, SlidingDoorOpensAndClosesOnItsFlagEachSlideLastingCounterPlusOneFrames) {
    // Spawn byte +0x11 is the frame counter's start value and +0x12 the speed. In the speed, bit 7
    // is the direction and the low seven bits are tenths of a unit, so 0x85 is 0.5 backwards.
    mem().u8(kSpawn + 0x11, 2).u8(kSpawn + 0x12, 0x85).u16(kRec + 0x12, 0x0800);
    mem().f32(kRec + 0x04, 100.0f).f32(kRec + 0x0C, -20.0f);
    step(vram::flag_marker_wait_set);  // flag clear: waits
    EXPECT_TRUE(states().empty());
    run(vram::event_flag_set, kFlag);
    step(vram::flag_marker_wait_set);
    // The wait state loads the counter before installing the slide; the slide itself just counts
    // down.
    EXPECT_EQ(mem().u16(kObject + 0x90), 2);
    EXPECT_EQ(states(), (std::vector<uint32_t>{vram::slide_door_open}));
    // Speed 0x85: 0.5 units a frame the negative way (the formula compiled for MIPS).
    step(vram::slide_door_open);
    EXPECT_EQ(mem().u32(kRec + 0x04), 0x42C861F8u);
    EXPECT_EQ(mem().u32(kRec + 0x0C), 0xC19D2BECu);
    // The slide passes the part's heading, unchanged, to both angle routines.
    EXPECT_EQ(cos_args.back(), 0x800u);
    EXPECT_EQ(sin_args.back(), 0x800u);
    EXPECT_EQ(mem().u16(kObject + 0x90), 1);
    // Reaching 0 does not end the slide yet; the counter has to pass below it.
    step(vram::slide_door_open);
    EXPECT_EQ(mem().u16(kObject + 0x90), 0);
    EXPECT_EQ(set_state->count(), 1u);
    step(vram::slide_door_open);  // the third frame ends the slide
    // The 16-bit counter wraps from 0 to 0xFFFF on the ending frame, so a start value of 2 gives
    // three frames.
    EXPECT_EQ(mem().u16(kObject + 0x90), 0xFFFF);
    EXPECT_EQ(states(), (std::vector<uint32_t>{vram::slide_door_open, vram::flag_marker_wait_clear}));
    step(vram::flag_marker_wait_clear);  // flag still set: waits
    EXPECT_EQ(set_state->count(), 2u);
    run(vram::event_flag_clear, kFlag);
    step(vram::flag_marker_wait_clear);
    // The counter is loaded afresh for the way back, so closing lasts as long as opening.
    EXPECT_EQ(mem().u16(kObject + 0x90), 2);
    EXPECT_EQ(next_state(), vram::slide_door_close);
    for (int i = 0; i < 3; ++i) step(vram::slide_door_close);
    // The last state is the one the door began in, so the cycle can run again when the flag is
    // next set.
    EXPECT_EQ(states(), (std::vector<uint32_t>{vram::slide_door_open, vram::flag_marker_wait_clear,
                                               vram::slide_door_close, vram::flag_marker_wait_set}));
    // These are the words of 100.0 and -20.0. The closing steps are the opening steps negated, and
    // for these numbers the rounding leaves no residue.
    EXPECT_EQ(mem().u32(kRec + 0x04), 0x42C80000u);  // back where it started
    EXPECT_EQ(mem().u32(kRec + 0x0C), 0xC1A00000u);
}

TEST_F(Placed, DoorSlidesMatchTheFormulaCompiledForMips) {
    struct Row { uint8_t speed; uint32_t open_x, open_z, close_x, close_z; };
    // Speed 0x85 opens x to about 100.19 and closes it to about 99.81. Speed 0x0C is 1.2 a frame
    // the other way, so its signs are swapped. 0x80 has a direction but no size, and the door
    // stays put.
    for (const Row& r : {Row{0x85, 0x42C861F8, 0xC19D2BEC, 0x42C79E08, 0xC1A2D414},
                         Row{0x0C, 0x42C714E1, 0xC1A6C9C9, 0x42C8EB1F, 0xC1993637},
                         Row{0x80, 0x42C80000, 0xC1A00000, 0x42C80000, 0xC1A00000}}) {
        for (const bool open : {true, false}) {
            // Any counter above 0 keeps this single step from ending the slide.
            mem().u8(kSpawn + 0x12, r.speed).u16(kObject + 0x90, 5);
            // Planted again for each direction, so both results start from the same point instead
            // of adding up.
            mem().f32(kRec + 0x04, 100.0f).f32(kRec + 0x0C, -20.0f);
            step(open ? vram::slide_door_open : vram::slide_door_close);
            // Comparing the words and not the floats makes a difference in the last bit fail.
            EXPECT_EQ(mem().u32(kRec + 0x04), open ? r.open_x : r.close_x) << std::hex << int(r.speed) << open;
            EXPECT_EQ(mem().u32(kRec + 0x0C), open ? r.open_z : r.close_z) << std::hex << int(r.speed) << open;
        }
    }
}

TEST_F(Placed, VentWaitsForItsKindFilesThenStartsTheFlagRingSetUp) {
    // One answer is used up per call: two frames of waiting, then the files are there.
    Fake& request = fake(vram::request_kind_resources).returns({0, 0, 1});
    step(vram::resource_wait_then_vent);
    step(vram::resource_wait_then_vent);
    EXPECT_EQ(set_state->count(), 0u);
    step(vram::resource_wait_then_vent);
    // The request is repeated on each waiting frame, not made once and remembered.
    ASSERT_EQ(request.count(), 3u);
    EXPECT_EQ(request.calls()[2].a[0], kObject);
    EXPECT_EQ(request.calls()[2].a[1], vram::kind_release_routine);
    // This is the address of flag_ring_setup.
    EXPECT_EQ(states(), (std::vector<uint32_t>{0x80137418}));
}

TEST_F(Placed, AnObjectWithoutItsPartOrSpawnRecordIsSkipped) {
    // A door counter of 0 would end a slide on this very step, so the absence of a state change
    // shows that the routine left early.
    mem().u32(kObject + 0x24, 0).u32(kObject + 0x38, 0).u16(kObject + 0x90, 0);
    // With the flag set, flag_marker_wait_set would go on to the slide if it did not notice the
    // missing records.
    run(vram::event_flag_set, kFlag);
    for (uint32_t r : {vram::placed_heading_spin, vram::placed_flag_bit_sync, vram::slide_door_open,
                       vram::flag_marker_wait_set, vram::placed_part_turn_until_encounter})
        step(r);
    EXPECT_EQ(set_state->count(), 0u);
}

// In the MIPS O32 calling convention the caller reserves stack words where the callee may store
// its register arguments. These idle routines store the first two, at sp and sp + 4.
TEST_F(Placed, IdleRoutinesKeepTheirArgumentsInTheirHomeSlotsAndChangeNothing) {
    for (uint32_t r : {vram::idle_state_routine, vram::idle_state_routine_2, vram::idle_state_routine_3,
                       vram::idle_state_routine_4, vram::idle_state_routine_5, vram::idle_state_routine_6}) {
        const uint32_t sp = static_cast<uint32_t>(ctx().r29);
        // Cleared before each routine, or the values stored by the previous one would satisfy the
        // checks.
        mem().u32(sp, 0).u32(sp + 4, 0);
        step(r);
        EXPECT_EQ(mem().u32(sp), kObject) << std::hex << r;
        EXPECT_EQ(mem().u32(sp + 4), kGathered) << std::hex << r;
    }
    const uint32_t sp = static_cast<uint32_t>(ctx().r29);
    mem().u32(sp, 0);
    step(vram::empty_state_routine);
    // The empty routine is told from the idle ones by storing nothing at all.
    EXPECT_EQ(mem().u32(sp), 0u);
    EXPECT_EQ(set_state->count(), 0u);
}

TEST(PlacedListing, EveryRowOnceAtItsAddressUnderItsOwnName) {
    // The placed objects' routines by address and name, in address order.
    constexpr std::pair<uint32_t, std::string_view> kRows[] = {
        {0x80133AC0, "placed_spawner_wait_resources"},
        {0x80133B00, "func_80133B00_102C2D0"},
        {0x80135320, "idle_state_routine"},
        {0x8013532C, "placed_spin_and_tint"},
        {0x801353C0, "placed_actor_animate"},
        {0x80135420, "placed_part_follow_table"},
        {0x801354CC, "placed_flag_bit_sync"},
        {0x80135520, "placed_part_turn_until_encounter"},
        {0x8013557C, "placed_encounter_loop_state"},
        {0x801355D8, "placed_part_entry_by_encounter"},
        {0x80135678, "placed_part_alpha_pulse"},
        {0x8013581C, "placed_part_height_ramp"},
        {0x801358FC, "placed_heading_spin"},
        {0x80135980, "second_spawner_wait_resources"},
        {0x801359C0, "func_801359C0_102E190"},
        {0x80135DD8, "idle_state_routine_2"},
        {0x80135DE4, "trigger_zone_wait"},
        {0x80135E54, "idle_state_routine_3"},
        {0x80135E60, "talker_can_talk"},
        {0x80136000, "talker_a_wait"},
        {0x801361C8, "talker_a_approach"},
        {0x801362DC, "talker_a_first_reply"},
        {0x80136354, "talker_a_pause"},
        {0x801363C8, "talker_a_finish"},
        {0x8013643C, "talker_a_cooldown"},
        {0x801364B4, "field_mode_wait_idle"},
        {0x801364F4, "talker_b_wait"},
        {0x801366BC, "talker_b_approach"},
        {0x801367C8, "talker_b_first_reply"},
        {0x80136840, "talker_b_pause"},
        {0x80136898, "talker_b_finish"},
        {0x80136900, "talker_b_cooldown"},
        {0x80136978, "talker_b_release"},
        {0x801369B8, "talker_c_wait"},
        {0x80136B0C, "talker_c_approach"},
        {0x80136BE0, "talker_c_read"},
        {0x80136C68, "talker_c_release"},
        {0x80136CA8, "environment_distances_from_spawn"},
        {0x80136D7C, "fog_zone_watch"},
        {0x80136DC4, "fog_zone_restore"},
        {0x80136E10, "flag_marker_setup"},
        {0x80136F30, "flag_marker_wait_set"},
        {0x80136F90, "slide_door_open"},
        {0x80137180, "flag_marker_wait_clear"},
        {0x801371E0, "slide_door_close"},
        {0x801373D0, "empty_state_routine"},
        {0x801373D8, "resource_wait_then_vent"},
        {0x80137418, "flag_ring_setup"},
        {0x80137970, "launch_vent_run"},
        {0x80137D00, "flag_emitter_dispatch"},
        {0x80137E10, "fire_emitter_run"},
        {0x801381C4, "empty_routine_emitter"},
        {0x801381D0, "flag_emitter_drift"},
        {0x801383C0, "idle_state_routine_4"},
        {0x801383CC, "fire_burst_once"},
        {0x801387C0, "idle_state_routine_5"},
        {0x801387CC, "flag_emitter_burst_a"},
        {0x80138B84, "idle_state_routine_6"},
        {0x80138B90, "flag_emitter_burst_b"},
        {0x80138F48, "empty_routine_burst"},
        {0x80138F60, "placed_object_entry_check"},
        {0x80139034, "table_trigger_run"},
        {0x801390A0, "field_sound_object_run"},
        {0x8013910C, "actor_spawn_point"},
        {0x801391B0, "item_place_object_run"},
        {0x80139254, "field_sound_on_byte_match"},
        {0x801392B0, "title_object_start"},
        {0x801392D8, "title_object_print"},
        {0x80139328, "title_object_run"},
    };
    // A fixed count makes a row lost or added while editing the table show up here.
    EXPECT_EQ(std::size(kRows), 69u);
    // The other names descriptions give these addresses are not registered.
    expect_state_rows(kRows, {"placed_field_loop_state", "talker_a_release", "slide_door_wait_open",
                              "slide_door_wait_close", "func_80137418_102FBE8", "func_80136CA8_102F478",
                              "func_80136E10_102F5E0", "func_80137D00_10304D0"});
}

}  // namespace
}  // namespace gametest
