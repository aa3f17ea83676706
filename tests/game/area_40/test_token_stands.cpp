// The token stands of areas 40-49 (copies A, B and C, rows of one form),
// placed in area 41 and run by the object pass: the tokens shown by the clear
// counted flags, the marker and collision shape at the first one shown, the
// arrival's re-shown token and departure, the marks of listed objects on the
// third frame, the lamps and colour cycling, and the departure's fade, sounds,
// exit code and area change of type 30 (through the real request routine).
#include <bit>
#include <vector>

#include "game/area_40/token_stands.h"
#include "game/vram/shared.h"
#include "tests/game/area_40/area_40_fixture.h"

namespace token_stands_test {

using namespace gametest::area_modules;  // NOLINT
namespace ts = game::area_40::token_stand;

// Shared set-up of the stand tests: the constructor puts the three copies' templates and the
// floats their code loads into memory, SetUp replaces two routines with fakes, and each test then
// sets event flags, places a stand and reads the object's fields back by offset.
class TokenStands : public Area40Test {
protected:
    // The templates lie 0x14 bytes apart, the length of the five-word template that the marks test
    // writes for its listed objects.
    static constexpr uint32_t kStandA = 0x8024A500, kStandB = 0x8024A514, kStandC = 0x8024A528;
    static constexpr uint32_t kShape = 0x80392400;
    TokenStands() {
        image_template(kStandA, 0x544F4B41, a40::token_stand_a_init);
        image_template(kStandB, 0x544F4B42, a40::token_stand_b_init);
        image_template(kStandC, 0x544F4B43, a40::token_stand_c_init);
        // Of these four floats, -390.0 is read back directly: it must arrive in f12 of stand C's
        // first switch.
        image_f32(0x8025CABC, -390.0f);
        image_f32(0x8025CAC0, -391.0f);
        image_f32(0x8025C9AC, 300.0f);
        image_f32(0x8025CAC4, -310.0f);
    }
    // The base set-up comes first. The fixed kShape answer makes the shape pointer recognisable
    // when it is found in the word at 0x74 of the stand.
    void SetUp() override {
        Area40Test::SetUp();
        entries = &fake(vram::kind_entry_pointer).returns({kShape});
        switches = &fake(a40::spawn_switch_device);
    }
    // The one frame run here executes the copy's init routine, so a caller already finds the mark
    // or depart state installed and the parts made.
    uint32_t stand(uint32_t tmpl) {
        const uint32_t o = place(tmpl, 1, 0, 0, 0, 0x306);
        run(vram::main_frame);
        return o;
    }
    // Collects the byte at 0x22 of each part in index order, so that a whole stand compares with
    // one row and a mismatch prints all its parts.
    std::vector<uint8_t> visible(uint32_t o, uint32_t parts) {
        std::vector<uint8_t> v;
        for (uint32_t i = 0; i < parts; ++i) v.push_back(mem().u8(part(o, i) + 0x22));
        return v;
    }
    // Clears 276 to 299, both ends included, before setting the given ones, so nothing in that
    // range carries over from an earlier stand. Flags outside the range keep their values.
    void set_flags(std::initializer_list<uint32_t> on) {
        for (uint32_t f = 276; f <= 299; ++f) run(vram::event_flag_clear, f);
        for (uint32_t f : on) run(vram::event_flag_set, f);
    }
    Fake *entries{}, *switches{};
};

struct Outcome {
    const char* what;
    uint32_t tmpl, parts;
    std::vector<uint32_t> flags;
    // The count of tokens whose flag is clear, kept in the byte at 0x92. Stand A has four such
    // flags, so 280 and 281 set leave 2.
    uint8_t n;
    std::vector<uint8_t> shown;  // parts 0..
    // Follows n and not the picture: in the row with n 0 and an arrival a token is shown again,
    // yet no shape is expected.
    bool shape;
    // Depends on n: -404 + 10n for A, 384 - 10n for B and -380 + 10n for C, so A with n 2 gives
    // -384. Rows without a shape hold an unread 0.
    float marker_x;
    // Mark without an arrival flag, depart when the row sets one of 296 to 299.
    uint32_t next;  // the state installed
};

TEST_F(TokenStands, TheTokensTheMarkerAndTheArrivalFollowTheFlags) {
    // Flags 280 to 283 hide parts 2 to 5 of A. The part shown again on arrival fits 5 - n for A
    // and 3 - n for B and C: A with n 2 gets part 3 back, and with n 4 it is part 1, which was
    // visible anyway.
    const Outcome cases[] = {
        {"A n 4", kStandA, 10, {}, 4, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, true, -364.0f, a40::token_stand_a_mark},
        {"A n 1", kStandA, 10, {280, 281, 282}, 1, {1, 1, 0, 0, 0, 1, 1, 1, 1, 1}, true, -394.0f, a40::token_stand_a_mark},
        {"A n 0", kStandA, 10, {280, 281, 282, 283}, 0, {1, 1, 0, 0, 0, 0, 1, 1, 1, 1}, false, 0.0f, a40::token_stand_a_mark},
        {"A n 2 arrival 298", kStandA, 10, {280, 281, 298}, 2, {1, 1, 0, 1, 1, 1, 1, 1, 1, 1}, true, -384.0f,
         a40::token_stand_a_depart},
        {"A n 0 arrival", kStandA, 10, {280, 281, 282, 283, 296}, 0, {1, 1, 0, 0, 0, 1, 1, 1, 1, 1}, false, 0.0f,
         a40::token_stand_a_depart},
        {"A n 4 arrival: part 1", kStandA, 10, {299}, 4, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, true, -364.0f,
         a40::token_stand_a_depart},
        {"B n 2", kStandB, 8, {}, 2, {1, 1, 1, 1, 1, 1, 1, 1}, true, 364.0f, a40::token_stand_b_mark},
        {"B n 1", kStandB, 8, {288}, 1, {1, 1, 0, 1, 1, 1, 1, 1}, true, 374.0f, a40::token_stand_b_mark},
        {"B n 0 arrival", kStandB, 8, {288, 289, 297}, 0, {1, 1, 0, 1, 1, 1, 1, 1}, false, 0.0f, a40::token_stand_b_depart},
        {"C n 2", kStandC, 8, {}, 2, {1, 1, 1, 1, 1, 1, 1, 1}, true, -360.0f, a40::token_stand_c_mark},
        {"C n 1 arrival", kStandC, 8, {294, 296}, 1, {1, 1, 1, 1, 1, 1, 1, 1}, true, -370.0f, a40::token_stand_c_depart},
    };
    for (const Outcome& c : cases) {
        SCOPED_TRACE(c.what);
        // A vector does not convert to an initializer_list, so the empty list does the clearing
        // and the row's flags are set one at a time after it.
        set_flags(std::initializer_list<uint32_t>());
        for (uint32_t f : c.flags) run(vram::event_flag_set, f);
        const uint32_t o = stand(c.tmpl);
        EXPECT_EQ(state(o), c.next);
        EXPECT_EQ(mem().u8(o + 0x92), c.n);
        EXPECT_EQ(visible(o, c.parts), c.shown);
        // A zero part address marks the end of the stand's parts; without this check surplus parts
        // would pass unnoticed.
        EXPECT_EQ(part(o, c.parts), 0u) << "the copy's part count";
        EXPECT_EQ((mem().u32(o + 0x2C) & 0x800) != 0, c.shape);
        if (c.shape) {
            EXPECT_EQ(mem().u32(o + 0x74), kShape);
            EXPECT_EQ(fx(o + 0x78), c.marker_x);
            EXPECT_EQ(fx(compact(o, 0) + 4), c.marker_x) << "the marker on the shape";
        } else {
            EXPECT_EQ(mem().u32(o + 0x74), 0u) << "untouched";
        }
        // Removes the row's stand, so the next row's frame does not run it as well.
        run(vram::object_destroy, o);
    }
}

// The order A, C, B matters: the fakes' call lists grow through the test, and the checks after A
// need a switch count still at 0.
TEST_F(TokenStands, ThePartsTakeTheirLooksAndBAndCMakeTheirSwitches) {
    // One flag of each neighbouring pair is set, so the expected entries alternate and a swapped
    // order would show.
    set_flags({279, 277});
    const uint32_t a = stand(kStandA);
    EXPECT_EQ(mem().u32(compact(a, 2) + 0x48), 0xFA024FE6u) << "250, 2, 79, alpha 230";
    EXPECT_EQ(mem().u32(compact(a, 2) + 0x30), 0xC02587F8u);
    EXPECT_EQ(mem().u32(compact(a, 1) + 0x30), 0xC0258758u);
    // The same x as the marker has with n 1, when part 5 is the one token left.
    EXPECT_EQ(fx(compact(a, 5) + 4), -394.0f);
    // The lamps' asset entries by their flags at set-up.
    std::vector<uint32_t> lamp_entries;
    // The fourth argument separates the lamp calls from the rest: 6 and above leaves the last four
    // of A's ten parts. Here a set flag gives entry 1 and a clear one entry 0, the reverse of B's
    // pulse.
    for (const auto& call : entry_pointers->calls())
        if (call.a[3] >= 6) lamp_entries.push_back(call.a[2]);
    EXPECT_EQ(lamp_entries, (std::vector<uint32_t>{1, 0, 1, 0})) << "279, 278, 277, 276";
    EXPECT_EQ(switches->count(), 0u);
    set_flags({});
    const uint32_t c = stand(kStandC);
    ASSERT_EQ(switches->count(), 2u);
    EXPECT_EQ(switches->calls()[0].f12, -390.0f) << "its x from the module's float";
    EXPECT_EQ(switches->calls()[0].a[3], 0x1000u);
    EXPECT_EQ(switches->calls()[0].stack[2], 290u);
    EXPECT_EQ(switches->calls()[1].stack[1], 8u);
    EXPECT_EQ(mem().u16(compact(c, 2) + 0x12), 0u);
    const uint32_t b = stand(kStandB);
    EXPECT_EQ(mem().u16(compact(b, 2) + 0x12), 0x1000u);
    EXPECT_EQ(fx(compact(b, 3) + 8), -100.0f);
}

// Marks depend on the flags as they stand on the third frame after set-up, and a missing listed
// object must be passed over.
TEST_F(TokenStands, TheMarksComeOnTheThirdFrameThenTheIdlePulses) {
    std::vector<uint32_t> listed;
    mem().words(kRoomTemplate + 0x20, {0x4C495354, 0x100, 0, 0, 0});
    // Five real child objects serve as the list, so the mark bit can be read from their own
    // memory.
    for (uint32_t i = 0; i < 5; ++i) listed.push_back(run(vram::object_create_child, area, kRoomTemplate + 0x20));
    // The index is taken from the low half of r4 and the answer goes back in r2. Marks follow flag
    // - 275, so 276 looks up object 1; 278, set below, meets the 0 at index 3.
    fake(vram::get_listed_object).does([&](uint8_t*, vuderu_context* c) {
        const uint32_t i = static_cast<uint32_t>(c->r4) & 0xFFFF;
        c->r2 = i == 3 ? 0 : listed[i];  // index 3: no object
    });
    set_flags({276, 278});
    const uint32_t o = stand(kStandA);
    ASSERT_EQ(state(o), a40::token_stand_a_mark);
    run(vram::main_frame);
    run(vram::main_frame);
    EXPECT_EQ(mem().u8(listed[1] + 0x91) & 0x40, 0u) << "not before the third frame";
    // Set after two frames have passed; the mark on object 4 proves that the flags are not sampled
    // at set-up.
    run(vram::event_flag_set, 279);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a40::token_stand_a_idle);
    EXPECT_EQ(mem().u8(listed[1] + 0x91) & 0x40, 0x40u) << "276: listed object 1";
    EXPECT_EQ(mem().u8(listed[4] + 0x91) & 0x40, 0x40u) << "279 set in time: listed object 4";
    EXPECT_EQ(mem().u8(listed[2] + 0x91) & 0x40, 0u);
    // Idle: colour 2's red of parts 1-5 by +1, +2, -2, +2, -2 from 0, wrapping; the voice.
    const size_t voices_before = voices->count();
    run(vram::main_frame);
    run(vram::main_frame);
    const int8_t steps[5] = {1, 2, -2, 2, -2};
    // Two idle frames apply each step twice in a single byte: part 3 goes from 0 by -2 to 254 and
    // then 252, hence the cast.
    for (uint32_t p = 1; p <= 5; ++p) EXPECT_EQ(mem().u8(compact(o, p) + 0x4C), static_cast<uint8_t>(2 * steps[p - 1]));
    EXPECT_GT(voices->count(), voices_before) << "sound 393 kept pointed";
}

TEST_F(TokenStands, BsPulseRewritesItsLampsByTheSwitchFlagsEveryFrame) {
    set_flags({});
    const uint32_t b = stand(kStandB);
    // Three frames take B through its mark state, so the frame measured below is a pulse frame.
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    ASSERT_EQ(state(b), a40::token_stand_b_idle);
    run(vram::event_flag_set, 284);
    // Set-up has already made calls of this kind, so the test counts from here.
    const size_t before = entry_pointers->count();
    run(vram::main_frame);
    ASSERT_EQ(entry_pointers->count() - before, 2u);
    EXPECT_EQ(entry_pointers->calls()[before].a[3], 4u);
    EXPECT_EQ(entry_pointers->calls()[before].a[2], 0u) << "284 set: entry 0";
    EXPECT_EQ(entry_pointers->calls()[before + 1].a[2], 1u) << "285 clear: entry 1";
}

// Traces the departure by its counter c, with one frame for each value. Flags 280 and 281 leave n
// 2, so part 3 is the token that fades, and two arrival flags are set to show which one decides
// the exit code.
TEST_F(TokenStands, TheDepartureFadesTheTokenAndChangesTheAreaWithTheExitCode) {
    set_flags({280, 281, 296, 298});
    const uint32_t o = stand(kStandA);
    ASSERT_EQ(state(o), a40::token_stand_a_depart);
    const uint32_t token = compact(o, 3);
    run(vram::main_frame);
    ASSERT_FALSE(requests->calls.empty());
    EXPECT_EQ(requests->calls.back().site, 0x8025C80Cu);
    EXPECT_EQ(requests->calls.back().number, 507u);
    EXPECT_EQ(requests->calls.back().eye[0], -324.0f);
    EXPECT_EQ(requests->calls.back().fov, 35.0f);
    // With c = 0 already run, this covers 1 to 44, and the alpha must still be untouched.
    for (int c = 1; c < 45; ++c) run(vram::main_frame);
    EXPECT_EQ(mem().u8(token + 0x4B), 230u);
    run(vram::main_frame);  // c = 45
    EXPECT_EQ(ids(sounds).back(), 335u);
    EXPECT_EQ(mem().u8(token + 0x4B), 226u);
    // From 230 the alpha loses 4 a frame from c = 45 and reaches 2 after 57 steps, at c = 101. The
    // frames up to 149 show that it stays there and does not wrap.
    for (int c = 46; c < 150; ++c) run(vram::main_frame);
    EXPECT_EQ(mem().u8(token + 0x4B), 2u) << "down by 4 to 2, then left";
    EXPECT_NE(mem().u8(gs::at(gs::change_pending)), 1u);
    run(vram::main_frame);  // c = 150
    EXPECT_EQ(mem().u16(gs::at(gs::entry_number)), 1u) << "296 first: exit code 1";
    EXPECT_EQ(ids(sounds).back(), 1628u);
    EXPECT_EQ(mem().u16(gs::at(gs::area_number)), 43u);
    EXPECT_EQ(mem().u8(gs::at(gs::transition_type)), 30u) << "area change of type 30";
    EXPECT_EQ(mem().u8(gs::at(gs::change_pending)), 1u);
    EXPECT_EQ(state(o), a40::token_stand_a_depart) << "it stays, pulsing";
}

// Here the area change is faked and answers 0, a refusal, to show that the request hangs on the
// counter value and not on success.
TEST_F(TokenStands, AClearedArrivalGivesExitCodeZeroAndTheCounterWrapRunsItAgain) {
    set_flags({288, 297});
    const uint32_t o = stand(kStandB);
    ASSERT_EQ(state(o), a40::token_stand_b_depart);
    Fake& change = fake(vram::func_8012FE50_1028620).returns({0});
    for (int c = 0; c < 150; ++c) run(vram::main_frame);
    // Cleared after c = 149, just before the change, so an exit code of 0 proves the flag is read
    // at c = 150 and not at set-up.
    run(vram::event_flag_clear, 297);
    run(vram::main_frame);
    EXPECT_EQ(mem().u16(gs::at(gs::entry_number)), 0u) << "no arrival flag left: 0";
    ASSERT_EQ(change.count(), 1u);
    EXPECT_EQ(change.calls()[0].a[0], 30u);
    EXPECT_EQ(change.calls()[0].a[1], 45u);
    for (int c = 0; c < 100; ++c) run(vram::main_frame);
    EXPECT_EQ(change.count(), 1u) << "a refused change is not retried";
    const size_t camera = requests->calls.size();
    // The counter is the halfword at 0x3C. The first frame runs with 65535 and wraps it, the
    // second runs with 0 and makes the one new camera request.
    mem().u16(o + 0x3C, 65535);
    run(vram::main_frame);
    run(vram::main_frame);
    EXPECT_EQ(requests->calls.size(), camera + 1) << "after the wrap c = 0 again: the camera";
}

}  // namespace token_stands_test
