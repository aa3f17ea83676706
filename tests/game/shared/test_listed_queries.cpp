// The listed-object list's queries with their edge cases, the anchor search
// (distance, height band, ties), and the guarded interaction walked state by
// state with code file 9 standing in: refused at level 0 before any walk,
// refused below the required level, let through at it.
#include "game/vram/field.h"
#include "game/vram/sound.h"
#include "tests/game/shared/listed_fixture.h"

namespace listed_queries_test {

using namespace game;
using gametest::bitsf;
using gametest::fbits;
namespace lo = game::listed;

// A second object with its spawn record, root and root state, set 0x100 apart so that the 0xB0
// bytes cleared for the object do not reach the next block.
constexpr uint32_t kOther = 0x80316000, kOtherSpawn = 0x80316100, kOtherRoot = 0x80316200, kOtherState = 0x80316300;
constexpr uint32_t kResult = 0x80317000;

// Adds a second listed object, so that choices between objects can be tested, and the message,
// sound, angle and camera fakes that the guarded interaction calls.
class ListedQueries : public gametest::ListedTest {
protected:
    ListedQueries() {
        // Clearing comes before the links are written; in the other order it would wipe the root
        // and spawn pointers.
        mem().fill(kOther, 0xB0, 0).u32(kOther + 0x24, kOtherRoot).u32(kOther + lo::kSpawn, kOtherSpawn);
        mem().u32(kOtherRoot + 0x2C, 0).u32(kOtherRoot + 0x30, kOtherState);
        messages = &fake(vram::message_start);
        fake(vram::message_is_idle).does([this](uint8_t*, vuderu_context* c) { c->r2 = message_idle ? 1 : 0; });
        sounds = &fake(vram::sound_play);
        // The fixed 0x0777 is no real interpolation; it lets a test recognise the result where the
        // routine stores it.
        lerps = &fake(field::vram::angle_lerp).does([](uint8_t*, vuderu_context* c) { c->r2 = 0x0777; });
        starts = &fake(vram::event_camera_start);
    }
    // Fills slots from 0 upward, with 0 standing for a free slot. The length is 30 however few
    // objects are given, so the queries must cope with empty words inside it.
    void list(std::initializer_list<uint32_t> objects) {
        uint32_t i = 0;
        for (uint32_t o : objects) mem().u32(lo::kList + 4 * i++, o);
        mem().u16(lo::kListLength, 30);
    }
    uint32_t query(uint32_t routine, uint32_t a0 = 0, uint32_t a1 = 0) { return run(routine, a0, a1); }
    // Follows the calling convention for two leading floats: x and y go in f12 and f14, the first
    // two integer registers are only fillers, z travels as its bit pattern in the third and the
    // result address in the fourth.
    uint32_t anchor(float x, float y, float z) {
        ctx().f12.fl = x;
        ctx().f14.fl = y;
        return run(vram::find_listed_object_anchor, 0, 0, fbits(z), kResult);
    }
    gametest::Fake *messages = nullptr, *sounds = nullptr, *lerps = nullptr, *starts = nullptr;
    bool message_idle = true;
};

TEST_F(ListedQueries, AccessorsAndTheirEdges) {
    EXPECT_EQ(query(vram::get_listed_object, 0), 0u) << "length 0 before any registration";
    list({kObject, 0, kOther});
    mem().u16(kObject + lo::kEvent1, 0x11).u16(kObject + lo::kEvent2, 0x22);
    // Slot 29 is the last valid one and empty, while 30 is past the end; both give 0. Index
    // 0x10000 returns slot 0's object because only the low 16 bits count.
    const std::pair<uint32_t, uint32_t> gets[] = {{0, kObject}, {1, 0}, {2, kOther}, {29, 0}, {30, 0}, {0x10000, kObject}};
    for (const auto& [i, want] : gets) EXPECT_EQ(query(vram::get_listed_object, i), want) << i;
    EXPECT_EQ(query(vram::listed_object_halfword, 0, 1), 0x11u);
    EXPECT_EQ(query(vram::listed_object_halfword, 0, 2), 0x22u);
    // A selector other than 1 or 2 gets the same 0xFFFF0000 as a free slot or an index past the
    // end, so callers have one failure value to test for.
    EXPECT_EQ(query(vram::listed_object_halfword, 0, 3), 0xFFFF0000u);
    EXPECT_EQ(query(vram::listed_object_halfword, 1, 1), 0xFFFF0000u) << "a free slot";
    EXPECT_EQ(query(vram::listed_object_halfword, 30, 1), 0xFFFF0000u);
    EXPECT_EQ(query(vram::listed_engaged_active), 0u);
    // With nothing engaged the index reads as -1, since 0 would name a real slot.
    EXPECT_EQ(query(vram::listed_engaged_index), 0xFFFFFFFFu);
    EXPECT_EQ(query(vram::listed_engaged_side), 0u);
    mem().u8(lo::kEngaged, 1).u16(lo::kEngagedIndex, 2);
    for (uint8_t side : {1, 2, 3}) {
        mem().u8(kOther + lo::kSide, side);
        // Side 3 is not a valid side and reads as 0, the same answer as when nothing is engaged.
        EXPECT_EQ(query(vram::listed_engaged_side), side < 3 ? side : 0u);
    }
    EXPECT_EQ(query(vram::listed_engaged_active), 1u);
    EXPECT_EQ(query(vram::listed_engaged_index), 2u);
    mem().u8(kObject + lo::kPhase, 5).f32(kObject + lo::kTypeCounter, 3.0f);
    // Only the low byte of the mode is kept, so 0x107 becomes 7. Phase and counter start again
    // from 0 with the new mode.
    query(vram::object_set_mode, kObject, 0x107);
    EXPECT_EQ(mem().u8(kObject + lo::kRow), 7);
    EXPECT_EQ(mem().u8(kObject + lo::kPhase), 0);
    EXPECT_EQ(bitsf(mem().u32(kObject + lo::kTypeCounter)), 0.0f);
}

TEST_F(ListedQueries, AnchorSearchTakesTheNearestWithinReachAndBand) {
    mem().f32(0x801906E8, 1000.0f);
    EXPECT_EQ(anchor(0, 0, 0), 0u) << "an empty list";
    // The object at (10, -5), its band from 2.0 to 20.0; the other at (10, 20.5), band from 0.
    list({kObject, kOther});
    mem().f32(kOtherState + 4, 10.0f).f32(kOtherState + 12, 20.5f);
    // Spawn positions are in tenths: 100 is 10.0 and 205 is 20.5. The halfword at +0xC is handed
    // on unchanged in the result.
    mem().u16(kOtherSpawn + 6, 100).u16(kOtherSpawn + 8, 0).u16(kOtherSpawn + 0xA, 205).u16(kOtherSpawn + 0xC, 0x123);
    mem().u16(kSpawnRecord + 0xC, 0x456);
    ASSERT_EQ(anchor(10.0f, 3.0f, 10.0f), 1u);
    EXPECT_EQ(mem().u16(kResult + 0xE), 1) << "the nearer one (10.5 against 15)";
    EXPECT_EQ(bitsf(mem().u32(kResult + 8)), 20.5f);
    EXPECT_EQ(mem().u16(kResult + 0xC), 0x123);
    // The point lies exactly on the first object in the plane, but its band starts at 2.0, so the
    // second one wins although it is 25.5 away.
    ASSERT_EQ(anchor(10.0f, 1.0f, -5.0f), 1u);
    EXPECT_EQ(mem().u16(kResult + 0xE), 1) << "y 1.0 is below the first object's band";
    EXPECT_EQ(anchor(10.0f, 20.5f, 50.0f), 0u) << "29.5 away is in reach, but not the band";
    // The pair of z values 50 and 51 brackets the reach of 30 around the second object; the first
    // is more than 50 away in both.
    EXPECT_EQ(anchor(10.0f, 3.0f, 51.0f), 0u) << "30.5 away";
    // Ties keep the lower index.
    mem().f32(kOtherState + 12, -5.0f).u16(kOtherSpawn + 8, 20);
    // Both objects now stand at the same place with the same band, so both distances are 0 and
    // slot 0 must win.
    ASSERT_EQ(anchor(10.0f, 3.0f, -5.0f), 1u);
    EXPECT_EQ(mem().u16(kResult + 0xE), 0);
    EXPECT_EQ(bitsf(mem().u32(kResult)), 10.0f);
    EXPECT_EQ(bitsf(mem().u32(kResult + 4)), 2.0f);
}

TEST_F(ListedQueries, GuardedInteractionLetsThroughAtTheRequiredLevel) {
    // The level at gs(0x16) equals the required 2, the lowest value that passes.
    mem().u8(kObject + lo::kRequiredLevel, 2).u8(kObject + lo::kSide, 1).u8(gs(0x16), 2);
    mem().f32(0x801906EC, 0.5f);
    step(vram::guarded_interaction_start);
    EXPECT_EQ(starts->calls().back().a[0], kObject);
    EXPECT_EQ(messages->calls().back().a[0], 0x801826E0u);
    EXPECT_EQ(installed(), vram::guarded_interaction_wait);
    message_idle = false;
    step(vram::guarded_interaction_wait);
    // While the message is open the state installs nothing new, so the last installed state is
    // still the wait.
    EXPECT_EQ(installed(), vram::guarded_interaction_wait);
    message_idle = true;
    step(vram::guarded_interaction_wait);
    EXPECT_EQ(installed(), vram::guarded_interaction_approach);
    step(vram::guarded_interaction_approach);
    // Side 1 at heading 0: r = 16 / 2 + 2.5 along (sin 0, cos 0).
    ASSERT_EQ(requested.back().code, 2u);
    EXPECT_EQ(requested.back().record[0], fbits(10.0f));
    // The z target is -5 plus 8 plus 2.5, which is 5.5; x stays at 10 because the sine of heading
    // 0 is 0.
    EXPECT_EQ(requested.back().record[1], fbits(-5.0f + 10.5f));
    EXPECT_EQ(requested.back().record[2], fbits(0.5f));
    EXPECT_EQ(requested.back().record[4], 0x01680003u);
    EXPECT_EQ(requested.back().record[6], 90u);
    EXPECT_EQ(installed(), vram::guarded_interaction_step);
    // The walk requested before is still pending in the player, and the next action must not be
    // requested until it has been taken up and cleared.
    pending_action = 2;
    step(vram::guarded_interaction_step);
    EXPECT_EQ(installed(), vram::guarded_interaction_step) << "waits for the player";
    pending_action = 0;
    step(vram::guarded_interaction_step);
    EXPECT_EQ(requested.back().code, 3u);
    EXPECT_EQ(requested.back().record[1], 0x0168002Du);
    EXPECT_EQ(requested.back().record[3] >> 16, 20u);
    step(vram::guarded_interaction_face);
    EXPECT_EQ(lerps->calls().back().a[1], 0x1000u) << "side 1 faces half a turn from the heading";
    EXPECT_EQ(lerps->calls().back().a[2], fbits(0.1f));
    // The angle from the fake ends up in the player's state, so the turn is applied by this
    // routine itself and not left to the player's action.
    EXPECT_EQ(mem().u16(kPlayerState + 0x12), 0x0777);
    EXPECT_EQ(requested.back().code, 4u);
    EXPECT_EQ(requested.back().record[0] >> 16, 0x1000u);
    EXPECT_EQ(requested.back().record[2], fbits(3.0f));
    // A code arriving during the interaction must not remain, or it could be taken as the side of
    // the next engagement.
    mem().u16(kEventCode, 5);
    step(vram::guarded_interaction_check);
    EXPECT_EQ(sounds->calls().back().a[0], 990u);
    EXPECT_EQ(mem().u16(kEventCode), 0) << "the pending code discarded";
    EXPECT_EQ(installed(), vram::listed_object_engage) << "a level equal to the requirement passes";
}

TEST_F(ListedQueries, GuardedInteractionRefusesBelowTheLevelAndAtLevelZeroWalksNowhere) {
    // Level 2 against a required 3 is refused. The engaged byte has a second bit set, so the end
    // of the test can show that only bit 0 is cleared.
    mem().u8(kObject + lo::kRequiredLevel, 3).u8(gs(0x16), 2).u8(lo::kEngaged, 0x81);
    mem().f32(0x801906F0, 0.25f);
    step(vram::guarded_interaction_check);
    EXPECT_EQ(installed(), vram::guarded_interaction_refuse);
    step(vram::guarded_interaction_refuse);
    EXPECT_EQ(sounds->calls().back().a[0], 989u);
    EXPECT_EQ(messages->calls().back().a[0], 0x80182734u);
    step(vram::guarded_interaction_refuse_wait);
    EXPECT_EQ(installed(), vram::guarded_interaction_back_off);
    place_player({4.0f, 0.0f, 6.0f}, 0);
    step(vram::guarded_interaction_back_off);
    EXPECT_EQ(requested.back().code, 2u);
    EXPECT_EQ(requested.back().record[0], fbits(4.0f));
    // The player's own z of 6 minus 8 gives -2: the step back is measured from where the player
    // stands, not from the object.
    EXPECT_EQ(requested.back().record[1], fbits(-2.0f)) << "8 back from the player's heading";
    EXPECT_EQ(requested.back().record[2], fbits(0.25f));
    EXPECT_EQ(requested.back().record[3] >> 16, 0x1102u);
    // The last word holds two halfwords, 0x1000 above and 0x5A, or 90, below.
    EXPECT_EQ(requested.back().record[6], 0x1000005Au);
    EXPECT_EQ(installed(), vram::guarded_interaction_release);
    step(vram::guarded_interaction_release);
    EXPECT_EQ(requested.back().code, 1u);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0][0], 0x80190634u);
    EXPECT_EQ(requests[0][1], 0xA20u);
    EXPECT_EQ(requests[0][3], 2u);
    // A refusal ends the engagement here without passing through the finish state, so this step
    // itself has to clear bit 0 and install idle.
    EXPECT_EQ(mem().u8(lo::kEngaged), 0x80);
    EXPECT_EQ(installed(), vram::listed_object_idle);
    // Level 0: from the message straight to the back-off.
    mem().u8(gs(0x16), 0);
    // The count is taken after the earlier walks so that the comparison below covers only the step
    // at level 0, which installs the back-off but requests no approach.
    const size_t walks = requested.size();
    step(vram::guarded_interaction_wait);
    EXPECT_EQ(installed(), vram::guarded_interaction_back_off);
    EXPECT_EQ(requested.size(), walks);
}

}  // namespace listed_queries_test
