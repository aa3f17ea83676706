// The status display: marks by mark value with their sound and flash, the
// meters' widths against the MIPS build and their colours, the first routine
// with its round gauges and its removal when a part is missing, the delay, the
// frame state's switching on and off, and the small flag routines.
#include "game/records/kernel_records.h"
#include "game/vram/collision.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "tests/game/encounter/encounter_fixture.h"
#include "tests/game/encounter/status_display_golden.h"

namespace status_display_test {

namespace ev = game::encounter::vram;
namespace enc = game::encounter;
namespace golden = status_display_golden;

// kLayout is a byte table of part indices and kParts a table of part pointers. Parts are 0x40
// bytes apart in kPartArea, and each points at +0x30 to its own 0x20-byte record in kCompacts.
constexpr uint32_t kLayout = 0x801BEC68, kParts = 0x80318100, kPartArea = 0x80340000, kCompacts = 0x80350000;
// Both mark arrays hold the player's bytes first, then the opponent's: four per side from
// 0x802407C8, five per side from 0x802407D0. They adjoin, and the ten five-mark bytes end right
// before kDisplayFlag at 0x802407DA, so a mark index past its side's count would land in a
// neighbour's byte.
constexpr uint32_t kFourMarks = 0x802407C8, kFiveMarks = 0x802407D0, kDisplayFlag = 0x802407DA, kShown = 0x8023C920;
// The highest part a layout entry below reaches is 43, the opponent's fourth mark (40 + 3), so 48
// parts cover the layout.
constexpr uint32_t kPartCount = 48;

// Builds a display object over zeroed parts and a known layout, and replaces the drawing, sound
// and slot routines with logged fakes. A part's +0x22 byte therefore changes when the routine
// under test or the test itself writes it, not through the faked range switches.
class StatusDisplay : public gametest::EncounterTest {
protected:
    StatusDisplay() {
        // Links part i to its compact record and enters it in the pointer table, both zeroed, so a
        // nonzero visibility, width or colour byte seen later was written after this.
        for (uint32_t i = 0; i < kPartCount; ++i) {
            const uint32_t p = kPartArea + 0x40 * i;
            mem().fill(p, 0x40, 0).u32(p + 0x30, kCompacts + 0x20 * i).fill(kCompacts + 0x20 * i, 0x20, 0);
            mem().u32(kParts + 4 * i, p);
        }
        // The layout: the player's block from 0, the opponent's from 20, the marks from 36.
        const std::pair<uint32_t, uint8_t> layout[] = {{0x00, 0},  {0x01, 3},  {0x05, 5},  {0x0A, 7},  {0x0B, 10},
                                                       {0x0D, 20}, {0x0E, 23}, {0x0F, 24}, {0x12, 25}, {0x17, 27},
                                                       {0x18, 30}, {0x1A, 36}, {0x1B, 40}, {0x1C, 36}, {0x1D, 40},
                                                       {0x1E, 20}, {0x1F, 23}};
        for (auto [at, v] : layout) mem().u8(kLayout + at, v);
        // Created before the fakes go in, so the real object_create makes it. object_destroy is
        // faked below, which keeps the object readable after a routine has removed it.
        display_ = run(game::vram::object_create, object_template(2, 0x70400000, 0x100));
        for (uint32_t at : {game::vram::sound_play_twin, game::vram::set_part_color1, game::vram::pulse_part_colors,
                            game::vram::shape_gauge_diamond, game::vram::set_part_color_with_shade,
                            game::vram::set_parts_visible, game::vram::set_parts_range_visible,
                            game::vram::pad_set_repeat, game::vram::open_slot_object, game::vram::close_slot_object,
                            game::vram::object_destroy})
            fakes_[at] = &fake(at);
        // Fixed results make the outcome repeatable: 7 can be recognised in the flash's colour
        // bytes, and encounter flag 0 keeps status_display_flag_init from clearing the display
        // flag until a test asks for it.
        fakes_[game::vram::random_number] = &fake(game::vram::random_number).returns({7});
        fakes_[game::vram::get_encounter_flag] = &fake(game::vram::get_encounter_flag).returns({0});
        // Scene 5 is the default: the opponent's marks are silent and the player's round gauge is
        // not drawn. Tests of scenes 10 and 11 set the id themselves.
        mem().u16(enc::kSceneId, 5);
    }
    uint32_t part(uint32_t i) { return kPartArea + 0x40 * i; }
    uint32_t compact(uint32_t i) { return kCompacts + 0x20 * i; }
    uint8_t visible(uint32_t i) { return mem().u8(part(i) + 0x22); }
    gametest::Fake& logged(uint32_t at) { return *fakes_.at(at); }
    // The value is signed; a negative one such as -100 must light nothing rather than count as a
    // large unsigned number.
    void mark_value(uint32_t side_record, int16_t v) { mem().u16(side_record + 0x4C, static_cast<uint16_t>(v)); }
    void segments(uint32_t side_record) { run(ev::side_gauge_segments_update, display_, kParts, side_record); }

    uint32_t display_ = 0;
    std::map<uint32_t, gametest::Fake*> fakes_;
};

// Five-mark i lights at 100 x (i + 1) or more, four-mark i only above it. So 300 lights three of
// the five but two of the four, and 301 would light the third.
TEST_F(StatusDisplay, MarksByTheMarkValue) {
    struct Case {
        int16_t v;
        uint8_t five[5], four[4];
    };
    // The cases run in this order on the same mark bytes, so the later ones also check that marks
    // go out: 401 after 500 clears the fifth five-mark, and -100 clears the rest.
    const Case cases[] = {{0, {0, 0, 0, 0, 0}, {0, 0, 0, 0}},   {99, {0, 0, 0, 0, 0}, {0, 0, 0, 0}},
                          {100, {1, 0, 0, 0, 0}, {0, 0, 0, 0}}, {101, {1, 0, 0, 0, 0}, {1, 0, 0, 0}},
                          {300, {1, 1, 1, 0, 0}, {1, 1, 0, 0}}, {500, {1, 1, 1, 1, 1}, {1, 1, 1, 1}},
                          {401, {1, 1, 1, 1, 0}, {1, 1, 1, 1}}, {-100, {0, 0, 0, 0, 0}, {0, 0, 0, 0}}};
    for (const Case& k : cases)
        for (uint32_t s : {0u, 1u}) {
            const uint32_t side_record = s == 0 ? kPlayerSide : kOpponentSide;
            mark_value(side_record, k.v);
            // Held above the largest mark value used (500), since a lit four-mark whose gauge at
            // +0x04 is not above the mark value stays hidden.
            mem().u16(side_record + 0x04, 1000);
            segments(side_record);
            for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(mem().u8(kFiveMarks + 5 * s + i), k.five[i]) << k.v << " " << i;
            for (uint32_t i = 0; i < 4; ++i) {
                EXPECT_EQ(mem().u8(kFourMarks + 4 * s + i), k.four[i]) << k.v << " " << i;
                // The player's lit marks are shown outright, while the opponent's take the display
                // flag's value, read from memory because this test does not set it.
                const uint8_t shown = k.four[i] == 0 ? 0 : (s == 0 ? 1 : mem().u8(kDisplayFlag));
                EXPECT_EQ(visible((s == 0 ? 36 : 40) + i), shown) << k.v << " side " << s << " mark " << i;
            }
        }
}

TEST_F(StatusDisplay, ANewFiveMarkSoundsForThePlayerAndInTwoControllerScenes) {
    mark_value(kPlayerSide, 250);
    segments(kPlayerSide);
    // 250 passes 100 and 200, so two five-marks light in one call and each plays the sound once.
    EXPECT_EQ(logged(game::vram::sound_play_twin).count(), 2u);
    EXPECT_EQ(logged(game::vram::sound_play_twin).calls()[0].a[0], 958u);
    segments(kPlayerSide);
    EXPECT_EQ(logged(game::vram::sound_play_twin).count(), 2u) << "lit already: no sound";
    mark_value(kOpponentSide, 250);
    segments(kOpponentSide);
    EXPECT_EQ(logged(game::vram::sound_play_twin).count(), 2u) << "scene 5: the opponent's marks are silent";
    // Dropping to 0 puts the opponent's marks out; without it the mark at 100 would still be lit
    // and could not sound as new in scene 11.
    mark_value(kOpponentSide, 0);
    segments(kOpponentSide);
    mem().u16(enc::kSceneId, 11);
    // Exactly 100 lights a five-mark but no four-mark, so the one added sound can only come from
    // the five.
    mark_value(kOpponentSide, 100);
    segments(kOpponentSide);
    EXPECT_EQ(logged(game::vram::sound_play_twin).count(), 3u);
}

// For the player, display +0x98 says a flash is on, +0x9A which mark flashes and +0x94 how long.
// The frame state counts the timer up, so this test sets it by hand to reach the boundaries.
TEST_F(StatusDisplay, ALitFourMarkFlashesFor40Frames) {
    mem().u16(kPlayerSide + 0x04, 1000);
    mark_value(kPlayerSide, 101);
    segments(kPlayerSide);
    EXPECT_EQ(mem().u8(display_ + 0x98), 1u);
    EXPECT_EQ(mem().u8(display_ + 0x9A), 0u);
    EXPECT_EQ(mem().u8(compact(36) + 0x08), 7u) << "random colour bytes";
    // A second mark lighting during the flash restarts it on that mark.
    mem().u16(display_ + 0x94, 25);
    mark_value(kPlayerSide, 201);
    segments(kPlayerSide);
    EXPECT_EQ(mem().u16(display_ + 0x94), 0u);
    EXPECT_EQ(mem().u8(display_ + 0x9A), 1u);
    // One short of the end: at 39 the flash goes on, and at 40 the mark gets its fixed colour and
    // the flag clears.
    mem().u16(display_ + 0x94, 39);
    segments(kPlayerSide);
    EXPECT_EQ(logged(game::vram::set_part_color1).count(), 0u);
    mem().u16(display_ + 0x94, 40);
    segments(kPlayerSide);
    ASSERT_EQ(logged(game::vram::set_part_color1).count(), 1u);
    // Part 37 is the player's first mark part, 36, plus the flashing mark's index 1: the restart
    // moved the flash, so mark 0 is not the one recoloured.
    EXPECT_EQ(logged(game::vram::set_part_color1).calls()[0].a[0], part(37));
    EXPECT_EQ(logged(game::vram::set_part_color1).calls()[0].a[1], 3u);
    EXPECT_EQ(mem().u8(display_ + 0x98), 0u);
    // A gauge not above the mark value keeps the mark hidden.
    mem().u16(kPlayerSide + 0x04, 201).u8(part(36) + 0x22, 0);
    // The gauge equals the mark value (201), so the comparison is strict. The part was hidden by
    // hand first, so a 1 here would mean the update had shown it again.
    segments(kPlayerSide);
    EXPECT_EQ(visible(36), 0u);
}

TEST_F(StatusDisplay, MeterWidthsAgainstTheMipsBuild) {
    // The first meter's position, which the update reads: the second meter must start where the
    // first ends, at 40 plus the first width.
    mem().u16(compact(3) + 0x00, 40);
    for (const auto& row : golden::kMeters) {
        mem().u16(kPlayerSide + 0x4C, static_cast<uint16_t>(row.mark_value)).u16(kPlayerSide + 0x06, static_cast<uint16_t>(row.first_value));
        run(ev::side_gauge_meters_update, kPlayerSide, part(3), part(4), 0);
        EXPECT_EQ(static_cast<int16_t>(mem().u16(compact(3) + 0x04)), row.first_width) << row.mark_value << " " << row.first_value;
        EXPECT_EQ(static_cast<int16_t>(mem().u16(compact(4) + 0x04)), row.second_width) << row.mark_value << " " << row.first_value;
        EXPECT_EQ(static_cast<int16_t>(mem().u16(compact(4) + 0x00)), 40 + row.first_width);
    }
}

TEST_F(StatusDisplay, TheFirstMetersColourAndTheLowMeterFlag) {
    struct Case {
        int16_t v, w;
        int colour;  // set_part_color1's colour, -1 for the pulse
        uint8_t flag;
    };
    // The pairs 50/29 and 50/30 sit on either side of the low limit: 29 gives colour 3 and sets
    // the flag, 30 does not. In the two cases where both values are equal the meter pulses
    // instead.
    const Case cases[] = {{50, 29, 3, 1}, {150, 129, 24, 0}, {50, 30, 24, 0}, {200, 200, -1, 0}, {100, 100, -1, 0}};
    mem().u8(0x802407DD, 0);
    for (const Case& k : cases) {
        mem().u16(kOpponentSide + 0x4C, static_cast<uint16_t>(k.v)).u16(kOpponentSide + 0x06, static_cast<uint16_t>(k.w));
        // The logs grow across the cases, so each case is judged by what it adds to the counts.
        const size_t colours = logged(game::vram::set_part_color1).count(), pulses = logged(game::vram::pulse_part_colors).count();
        run(ev::side_gauge_meters_update, kOpponentSide, part(23), part(24), 1);
        if (k.colour < 0) {
            ASSERT_EQ(logged(game::vram::pulse_part_colors).count(), pulses + 1) << k.v << " " << k.w;
            const auto& c = logged(game::vram::pulse_part_colors).calls().back();
            EXPECT_EQ(c.a[1], 512u);
            EXPECT_EQ(c.a[2], 1u);
            EXPECT_EQ(c.a[3], 23u);
            // The first four arguments are logged in a[] and the later ones in stack[], so
            // stack[0] is the fifth argument and stack[2] the seventh.
            EXPECT_EQ(c.stack[0], 24u);
            EXPECT_EQ(c.stack[2], 34u);
        } else {
            ASSERT_EQ(logged(game::vram::set_part_color1).count(), colours + 1) << k.v << " " << k.w;
            EXPECT_EQ(logged(game::vram::set_part_color1).calls().back().a[1], static_cast<uint32_t>(k.colour));
            EXPECT_EQ(mem().u8(0x802407DD), k.flag) << k.v << " " << k.w;
            // 0x101 must act as side 1, the same side number the meters update was given above; an
            // index taken from the whole word would read far past the flags.
            EXPECT_EQ(run(ev::low_meter_flag_test, 0x101), k.flag) << "flag 1 by its low byte";
        }
    }
}

TEST_F(StatusDisplay, TheOpponentsMetersArePlacedFromTheRight) {
    mem().u16(kOpponentSide + 0x4C, 150).u16(kOpponentSide + 0x06, 120);  // widths 23 and 36
    run(ev::status_meters_place, display_, kParts);
    // The first meter ends at the right edge, 256, so it starts at 233; the second ends where the
    // first starts and begins at 197. Both positions depend on the widths, which must be worked
    // out first.
    EXPECT_EQ(mem().u16(compact(23) + 0x00), 256u - 23u);
    EXPECT_EQ(mem().u16(compact(24) + 0x00), 256u - 23u - 36u);
    EXPECT_EQ(mem().u16(compact(23) + 0x04), 23u);
}

TEST_F(StatusDisplay, TheFirstRoutineDrawsTheRoundGaugesAndWaits) {
    // A result of 0 means no part was left unmade, so the routine goes on to the gauges.
    auto& build = fake(enc::callee::status_display_build).returns({0});
    for (const auto& row : golden::kGauges) {
        mem().u16(kOpponentSide + 0x00, static_cast<uint16_t>(row.maximum)).u16(kOpponentSide + 0x02, static_cast<uint16_t>(row.strength));
        const size_t before = logged(game::vram::shape_gauge_diamond).count();
        run(ev::status_display_init, display_, kParts);
        ASSERT_EQ(logged(game::vram::shape_gauge_diamond).count(), before + 1) << "scene 5: the opponent's only";
        const auto& c = logged(game::vram::shape_gauge_diamond).calls().back();
        EXPECT_EQ(static_cast<int32_t>(c.a[0]), row.angle) << row.strength << " / " << row.maximum;
        EXPECT_EQ(c.a[1], 1u);
        EXPECT_EQ(logged(game::vram::set_part_color_with_shade).calls().back().a[1], part(30));
    }
    EXPECT_EQ(build.calls().back().a[0], display_);
    EXPECT_EQ(state_of(display_), ev::status_display_delay_state);
    EXPECT_EQ(logged(game::vram::pad_set_repeat).calls().back().a[0], 0x0F000000u);
    // Each run of the first routine opens three slot objects, so the total is three per golden
    // row.
    EXPECT_EQ(logged(game::vram::open_slot_object).count(), 3 * std::size(golden::kGauges));
    // Scene 10: the player's gauge too; a maximum of 0 draws angle 0.
    mem().u16(enc::kSceneId, 10).u16(kPlayerSide + 0x00, 0).u16(kPlayerSide + 0x02, 40);
    mem().u16(kPlayerSide + 0x1A, 77).u16(kPlayerSide + 0x16, 333);
    run(ev::status_display_init, display_, kParts);
    const auto& gauges = logged(game::vram::shape_gauge_diamond).calls();
    // The player's gauge is drawn before the opponent's, so it is the last call but one. Its
    // maximum of 0 gives angle 0 although the strength is 40, a case a plain division could not
    // handle.
    EXPECT_EQ(gauges[gauges.size() - 2].a[0], 0u);
    EXPECT_EQ(gauges[gauges.size() - 2].a[1], 0u);
    // The first routine starts the shown values from the side's own: +0x1A is copied to +0x4A, and
    // +0x16 to the mark value at +0x4C.
    EXPECT_EQ(mem().u16(kPlayerSide + 0x4A), 77u);
    EXPECT_EQ(mem().u16(kPlayerSide + 0x4C), 333u);
    EXPECT_EQ(mem().u8(kDisplayFlag), 1u) << "scenes 10 and 11 show the flag's elements";
    for (uint32_t i = 20; i < 23; ++i) EXPECT_EQ(visible(i), 1u);
    // Eighteen frames of delay, then the wait state.
    int frames = 0;
    // The limit of 40 ends the loop if the delay state never hands over; the count below then
    // fails instead of the test hanging.
    while (state_of(display_) == ev::status_display_delay_state && frames < 40) {
        run(ev::status_display_delay_state, display_);
        ++frames;
    }
    EXPECT_EQ(frames, 18);
    EXPECT_EQ(state_of(display_), ev::status_display_wait_state);
}

TEST_F(StatusDisplay, AMissingPartRemovesTheDisplay) {
    fake(enc::callee::status_display_build).returns({0x101});  // a byte: 1 part not made
    run(ev::status_display_init, display_, kParts);
    ASSERT_EQ(logged(game::vram::object_destroy).count(), 1u);
    EXPECT_EQ(logged(game::vram::close_slot_object).count(), 2u);
    // No state was installed: a removed display must not go on to the delay state.
    EXPECT_EQ(state_of(display_), 0u);
    fake(enc::callee::status_display_build).returns({0x100});  // the low byte 0: all made
    run(ev::status_display_init, display_, kParts);
    EXPECT_EQ(logged(game::vram::object_destroy).count(), 1u);
}

// The opponent's flash keeps its own timer (+0x96), flag (+0x99) and mark (+0x9B).
TEST_F(StatusDisplay, TheOpponentsFlashRunsOnItsOwnTimer) {
    mem().u16(kOpponentSide + 0x04, 1000);
    mark_value(kOpponentSide, 101);
    segments(kOpponentSide);
    EXPECT_EQ(mem().u8(display_ + 0x99), 1u);
    EXPECT_EQ(mem().u8(display_ + 0x9B), 0u);
    EXPECT_EQ(mem().u8(display_ + 0x98), 0u) << "the player's flag untouched";
    // The player's timer is held at 0 here and at the next step, so the flash ending at 40 can
    // only come from the opponent's timer at +0x96.
    mem().u16(display_ + 0x94, 0).u16(display_ + 0x96, 39);
    segments(kOpponentSide);
    EXPECT_EQ(logged(game::vram::set_part_color1).count(), 0u);
    mem().u16(display_ + 0x94, 0).u16(display_ + 0x96, 40);
    segments(kOpponentSide);
    EXPECT_EQ(logged(game::vram::set_part_color1).count(), 1u);
    EXPECT_EQ(mem().u8(display_ + 0x99), 0u);
}

TEST_F(StatusDisplay, TheFrameStateShowsTheElementsWhileACommandRuns) {
    // Starts as shown with no command running, so the first frame has a change to make: it hides
    // the elements and clears the shown flag.
    mem().u8(kDisplayFlag, 0).u8(kShown, 1);
    run(ev::status_display_state, display_, kParts);
    EXPECT_EQ(logged(game::vram::set_parts_visible).count(), 1u) << "no command running: hidden";
    EXPECT_EQ(mem().u8(kShown), 0u);
    EXPECT_EQ(mem().u16(display_ + 0x94), 1u);
    mem().u8(enc::kCommandRunning, 1);
    run(ev::status_display_state, display_, kParts);
    EXPECT_EQ(mem().u8(kShown), 1u);
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(visible(0 + i), 1u);
        EXPECT_EQ(visible(20 + i), 0u) << "the flag is 0";
        EXPECT_EQ(visible(7 + i), 0u) << "scene 5";
    }
    // Hidden by hand to prove that the elements are switched on when the shown flag changes, not
    // on each frame.
    mem().u8(part(0) + 0x22, 0);
    run(ev::status_display_state, display_, kParts);
    EXPECT_EQ(visible(0), 0u) << "once shown, left alone";
    // Three frames were run, one hidden and two shown, and the timer counted all of them.
    EXPECT_EQ(mem().u16(display_ + 0x96), 3u);
}

TEST_F(StatusDisplay, TheRangesSwitchedByTheWaitAndTheFlags) {
    run(ev::status_display_wait_state, display_, kParts);
    const auto& calls = logged(game::vram::set_parts_range_visible).calls();
    ASSERT_EQ(calls.size(), 8u);
    // The player's four ranges come first, then the opponent's. 36 and 40 appear twice because two
    // layout entries hold each of them (0x1A and 0x1C, 0x1B and 0x1D).
    const uint32_t firsts[] = {5, 3, 36, 36, 25, 23, 40, 40}, counts[] = {2, 2, 4, 4, 2, 2, 4, 4};
    for (uint32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(calls[i].a[1], firsts[i]) << i;
        EXPECT_EQ(calls[i].a[2], counts[i]) << i;
        EXPECT_EQ(calls[i].a[3], 1u);
    }
    EXPECT_EQ(state_of(display_), ev::status_display_start);
    run(ev::status_display_start, display_, kParts);
    EXPECT_EQ(state_of(display_), ev::status_display_state);
    // The flag: cleared when the encounter flag is 1, set in scenes 10 and 11.
    mem().u8(kDisplayFlag, 1);
    run(ev::status_display_flag_init);
    // With the encounter flag 0 in scene 5 the routine leaves the flag as it was, here 1; it does
    // not reset it.
    EXPECT_EQ(mem().u8(kDisplayFlag), 1u);
    fake(game::vram::get_encounter_flag).returns({1});
    run(ev::status_display_flag_init);
    EXPECT_EQ(mem().u8(kDisplayFlag), 0u);
    EXPECT_EQ(run(ev::display_flag_get), 0u);
    run(ev::status_display_shown_set, 0x105);
    // The setter keeps the low byte, so 0x105 reads back as 5.
    EXPECT_EQ(run(ev::display_shown_flag_get), 5u);
    // The four marks from the gauge +0x06.
    for (auto [g, lit] : {std::pair{100, 0}, std::pair{101, 1}, std::pair{301, 3}, std::pair{401, 4}}) {
        mem().u16(kOpponentSide + 0x06, static_cast<uint16_t>(g));
        run(ev::side_four_marks_set, kOpponentSide);
        // The same strict steps as by the mark value: 100 lights none, 101 one, 301 three. The + 4
        // skips the player's four bytes.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(mem().u8(kFourMarks + 4 + i), i < lit ? 1u : 0u) << g << " " << i;
    }
}

}  // namespace status_display_test
