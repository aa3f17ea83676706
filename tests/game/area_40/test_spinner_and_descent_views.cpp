// The spinner display and the descent room's camera states of areas 40-49,
// placed in area 41 and run by the object pass: the spinner's parts, turns
// and colour bytes (Conv, 22k mod 8192, the 0x1FFC wraps; goldens from
// area_spinner_oracle.c), and the descent views' holds, splits and watches.
#include <bit>
#include <vector>

#include "game/vram/field_control.h"
#include "tests/game/area_40/area_40_fixture.h"
#include "tests/game/trig_tables.h"

namespace spinner_descent_test {

using namespace gametest::area_modules;  // NOLINT
namespace fcv = game::field_control::vram;
// 2.5 x 65535 = 163837.5 is cut to 163837 = 0x27FFD, whose low byte 0xFD is 253. This holds for
// the 2.5 planted at 0x8025CD30 and changes with it.
constexpr uint8_t kConvKd = 253;  // area_spinner_oracle.c: the low byte of 163837

class SpinnerDescent : public Area40Test {
protected:
    // kSpinner, kDescent and kSplit stand 0x14 apart, the same step as between the door's and the
    // switch's templates at 0x80258590 and 0x802585A4, so planting one does not overwrite the
    // next.
    static constexpr uint32_t kSpinner = 0x8024A600, kChild = 0x80258C34, kDescent = 0x8024A614, kSplit = 0x8024A628;
    SpinnerDescent() {
        image_template(kSpinner, 0x5350494E, a40::spinner_init);
        image_template(kChild, 0x53504331, 0);
        // The two descent templates name a state as their routine instead of a set-up, so a placed
        // object begins directly in that state.
        image_template(kDescent, 0x44455343, a40::descent_view_wait_player);
        image_template(kSplit, 0x53504C54, a40::descent_view_split);
        image_f64(0x8025CD30, 2.5);
        image_f32(0x8025CD38, 50.0f);   // the entry x
        image_f32(0x8025CD5C, -580.0f);  // the return x
        image_f32(0x8025CD6C, -450.0f);
    }
    // The trig tables are needed because part 10's colour byte follows the sine of the counter at
    // +0x92. The player's action request is made to answer 1.
    void SetUp() override {
        Area40Test::SetUp();
        plant_trig_tables(mem());
        own = &fake(vram::set_part_animation_own_kind);
        addresses = &fake(vram::kind_entry_address);
        action = &fake(fcv::player_request_action).returns({1});
    }
    // One frame with the player standing at (x, y, 0). The move comes before the frame, so the
    // state returned is already the answer to that position.
    uint32_t at(uint32_t o, float x, float y) {
        place_player(x, y, 0.0f, 0);
        run(vram::main_frame);
        return state(o);
    }
    Fake *own{}, *addresses{}, *action{};
};

TEST_F(SpinnerDescent, TheSpinnerBuildsElevenPartsAndAnimatesThemFromItsCounters) {
    const uint32_t o = place(kSpinner, 1, 0, 0, 0, 0x300);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a40::spinner_animate);
    EXPECT_NE(part(o, 10), 0u);
    EXPECT_EQ(part(o, 11), 0u) << "eleven parts";
    EXPECT_EQ(own->count(), 11u);
    EXPECT_EQ(own->calls()[7].a[2], 13u);
    EXPECT_EQ(addresses->count(), 10u) << "no asset entry for part 7";
    EXPECT_EQ(mem().u32(compact(o, 7) + 0x30), 0xC017AD28u);
    EXPECT_EQ(mem().u32(compact(o, 1) + 0x48), 0xFFFFB480u) << "255, 255, 180, 128";
    EXPECT_EQ(mem().u16(o + 0x98), 92u);
    // 5 is less than the 9 that part 3 turns back in a frame, so the first update passes below
    // zero: 5 - 9 = -4, which is 0x1FFC modulo 0x2000.
    mem().u16(compact(o, 3) + 0x12, 5);
    // The first frame: d = u = g = 0.
    run(vram::main_frame);
    for (uint32_t p : {0u, 9u}) EXPECT_EQ(mem().u8(compact(o, p) + 0x4C), 0u);
    EXPECT_EQ(mem().u8(compact(o, 4) + 0x4D), 0u);
    EXPECT_EQ(mem().u8(compact(o, 10) + 0x4D), 128u);
    EXPECT_EQ(mem().u16(compact(o, 3) + 0x12), 0x1FFCu) << "5 - 9 wraps";
    EXPECT_EQ(mem().u16(compact(o, 2) + 0x12), 1u);
    // The second: d = 65535 (parts 0, 4, 8, 9: 255; part 3: the low byte of 98302).
    run(vram::main_frame);
    for (uint32_t p : {0u, 9u}) EXPECT_EQ(mem().u8(compact(o, p) + 0x4C), 255u);
    EXPECT_EQ(mem().u8(compact(o, 8) + 0x4D), 255u);
    // 98302 is 0x17FFE, so its low byte is 0xFE = 254. The conversion drops the higher bits and
    // does not stop at 255.
    EXPECT_EQ(mem().u8(compact(o, 3) + 0x4D), 254u);
    EXPECT_EQ(mem().u8(compact(o, 1) + 0x4C), kConvKd) << "Conv(2.5 x 65535): the oracle's byte";
    EXPECT_EQ(mem().u8(compact(o, 5) + 0x4C), 0u) << "0.5 x u = 0.5";
    // A frame uses g and then adds 22: the first used 0, the second 22, and 44 is stored for the
    // third.
    EXPECT_EQ(mem().u16(o + 0x92), 44u) << "g = 22 k";
    // g = 2048 (sine 1.0): 128 + 128 keeps only its low byte, 0.
    mem().u16(o + 0x92, 2048);
    run(vram::main_frame);
    EXPECT_EQ(mem().u8(compact(o, 10) + 0x4D), 0u);
    mem().u16(o + 0x92, 4096);
    run(vram::main_frame);
    // A full turn is 8192, so 4096 is half a turn: the sine is 0 and the byte is back at 128 + 0.
    EXPECT_EQ(mem().u8(compact(o, 10) + 0x4D), 128u);
    EXPECT_EQ(mem().u16(o + 0x92), 4118u);
    mem().u16(o + 0x92, 8184);
    run(vram::main_frame);
    // 8184 + 22 = 8206, and 8206 - 8192 = 14.
    EXPECT_EQ(mem().u16(o + 0x92), 14u) << "masked to 0x1FFF";
}

// The eleven parts as the set-up's table gives them: priority, render bits,
// display-list word, first colour, animation entry, the +0x40 entry and the
// second colour.
TEST_F(SpinnerDescent, TheSpinnersPartsFollowTheirTable) {
    struct Row {
        uint32_t priority, render, list, colour;  // colour 0: as made
        uint32_t entry, kind, kind_entry;         // kind 0: no +0x40 entry
    };
    const Row rows[11] = {
        {0x80000000, 0x4000, 0xC0258C48, 0, 2, 0x2F8, 12},          {0x80000600, 0x4100, 0xC0258CE8, 0xFFFFB480, 3, 0x301, 4},
        {0x80000600, 0x4100, 0xC0258CE8, 0xFF96004C, 5, 0x301, 6},  {0x80000600, 0x4100, 0xC0258CE8, 0xFF6464CC, 7, 0x301, 4},
        {0x80000600, 0x4100, 0xC0258CE8, 0xFF00FFCC, 8, 0x301, 9},  {0x80000C00, 0x4000, 0xC0258C48, 0, 10, 0x301, 11},
        {0x80000600, 0x4100, 0xC0258CE8, 0xFFC800B4, 12, 0x301, 9}, {0x80000C00, 0, 0xC017AD28, 0, 13, 0, 0},
        {0x80000C00, 0x4000, 0xC0258C48, 0, 15, 0x301, 16},         {0x80000C00, 0x4000, 0xC0258C48, 0, 17, 0x2F8, 13},
        {0x80000C00, 0x4000, 0xC0258C48, 0, 18, 0x2F8, 13},
    };
    const uint32_t o = place(kSpinner, 1, 0, 0, 0, 0x300);
    run(vram::main_frame);
    ASSERT_EQ(own->count(), 11u);
    ASSERT_EQ(addresses->count(), 10u);
    // Counts the address calls apart from the parts. Part 7 has kind 0 and makes no call, so
    // behind it the two indexes differ: part 8's call is number 7.
    size_t a = 0;
    for (uint32_t i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        const Row& r = rows[i];
        const uint32_t c = compact(o, i);
        EXPECT_EQ(mem().u32(part(o, i) + 0x24), r.priority);
        EXPECT_EQ(mem().u32(c + 0x24) & r.render, r.render);
        EXPECT_EQ(mem().u32(c + 0x30), r.list);
        if (r.colour != 0) { EXPECT_EQ(mem().u32(c + 0x48), r.colour); }
        EXPECT_EQ(own->calls()[i].a[1], i);
        EXPECT_EQ(own->calls()[i].a[2], r.entry);
        if (r.kind == 0) continue;
        EXPECT_EQ(mem().u32(c + 0x4C), 0x0000FFFFu) << "blue";
        const auto& k = addresses->calls()[a++];
        EXPECT_EQ(k.a[1], c + 0x40);
        EXPECT_EQ(k.a[2], r.kind);
        EXPECT_EQ(k.a[3], r.kind_entry);
    }
}

TEST_F(SpinnerDescent, TheFirstChainHoldsItsView121FramesAndWatchesTheHeight) {
    const uint32_t o = place(kDescent, 1, 0, 0, 0, 0);
    EXPECT_EQ(at(o, 0.0f, 0.0f), a40::descent_view_wait_entry);
    EXPECT_EQ(at(o, 49.9f, 0.0f), a40::descent_view_wait_entry);
    const size_t before = requests->calls.size();
    EXPECT_EQ(at(o, 50.0f, 0.0f), a40::descent_view_pan);
    ASSERT_EQ(requests->calls.size(), before + 1);
    EXPECT_EQ(requests->calls.back().number, 607u);
    EXPECT_EQ(requests->calls.back().look[0], 50.0f) << "the entry x";
    EXPECT_EQ(requests->calls.back().fov, 55.0f);
    EXPECT_EQ(ids(sounds).back(), 1629u);
    // Answers are matched to requests by their number since the start, so zeros fill the places
    // already used. The three new ones steer the pan: 1 and 1 keep it moving for two frames, and 0
    // ends it, so the third frame goes on to the hold.
    requests->answers.assign(requests->calls.size(), 0);  // the answers count from the first call
    requests->answers.insert(requests->answers.end(), {1, 1, 0});
    EXPECT_EQ(at(o, 50.0f, 0.0f), a40::descent_view_pan);
    EXPECT_EQ(requests->calls.back().look_speed, 4294967296.0f);
    EXPECT_EQ(at(o, 50.0f, 0.0f), a40::descent_view_pan);
    EXPECT_EQ(at(o, 50.0f, 0.0f), a40::descent_view_hold) << "the move finished";
    // n counts the frames that stay in the hold: 120 stay and the next one leaves, 121 in all. The
    // limit of 300 ends the loop if the state never changes.
    uint32_t n = 0;
    while (at(o, 50.0f, 0.0f) == a40::descent_view_hold && n < 300) ++n;
    EXPECT_EQ(n, 120u) << "the hold's requests on the frame the counter was 120";
    EXPECT_EQ(requests->calls.back().number, 640u);
    EXPECT_EQ(requests->calls.back().kind, 2u) << "a3 = 2 for V3";
    EXPECT_EQ(requests->calls.back().mode, 1u);
    EXPECT_EQ(action->count(), 1u);
    // From here the states are called directly instead of through a frame, so one call is one look
    // at the player's height.
    run(a40::descent_view_wait_low, o, 0);
    place_player(50.0f, -499.9f, 0.0f, 0);
    run(a40::descent_view_wait_low, o, 0);
    EXPECT_EQ(state(o), a40::descent_view_wait_low);
    place_player(50.0f, -500.0f, 0.0f, 0);
    run(a40::descent_view_wait_low, o, 0);
    EXPECT_EQ(state(o), a40::descent_view_wait_lower) << "-500.0 inclusive";
    EXPECT_EQ(requests->calls.back().number, 692u);
    place_player(50.0f, -600.0f, 0.0f, 0);
    run(a40::descent_view_wait_lower, o, 0);
    EXPECT_EQ(state(o), a40::descent_view_track) << "-600.0 inclusive";
    // The look point takes the player's x and a height of -700.0 + 10.0 = -690.0, while the eye
    // keeps the -450.0 planted at 0x8025CD6C.
    place_player(12.0f, -700.0f, 3.0f, 0);
    run(a40::descent_view_track, o, 0);
    EXPECT_EQ(requests->calls.back().look[0], 12.0f);
    EXPECT_EQ(requests->calls.back().look[1], -690.0f) << "the player's height + 10.0";
    EXPECT_EQ(requests->calls.back().eye[1], -450.0f);
}

TEST_F(SpinnerDescent, TheSplitChoosesItsViewsByTheInclusiveLimits) {
    struct Case {
        float x;
        uint32_t next;
        uint32_t number;  // 0: no request
    };
    // From -560.0 upwards the split goes to the low watch, from -620.0 downwards to the return
    // view. Strictly between the two it waits and makes no request.
    const Case cases[] = {{-559.9f, a40::descent_view_wait_low, 657}, {-560.0f, a40::descent_view_wait_low, 657},
                          {-560.1f, a40::descent_view_split, 0},      {-619.9f, a40::descent_view_split, 0},
                          {-620.0f, a40::descent_view_return, 664}};
    run(vram::main_frame);  // the field's player made
    uint32_t o = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // A new object for each case, since one that has left the split would not begin the next
        // case in it.
        o = place(kSplit, 1, 0, 0, 0, 0);
        const size_t before = requests->calls.size();
        place_player(c.x, 0.0f, 0.0f, 0);
        run(a40::descent_view_split, o, 0);
        EXPECT_EQ(state(o), c.next);
        EXPECT_EQ(requests->calls.size() - before, c.number != 0 ? 1u : 0u);
        if (c.number != 0) {
            EXPECT_EQ(requests->calls.back().number, c.number);
        }
    }
    // Goes on with the object of the last case, which -620.0 left in the return state, so that
    // case must stay last. The return ends at -580.0, 40 above the limit that began it, so a
    // player moving about near -620.0 does not flip the view back and forth.
    place_player(-580.1f, 0.0f, 0.0f, 0);
    run(a40::descent_view_return, o, 0);
    EXPECT_EQ(state(o), a40::descent_view_return);
    place_player(-580.0f, 0.0f, 0.0f, 0);
    run(a40::descent_view_return, o, 0);
    EXPECT_EQ(state(o), a40::descent_view_split);
    EXPECT_EQ(requests->calls.back().number, 678u);
}

}  // namespace spinner_descent_test
