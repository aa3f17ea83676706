// The encounter's status display: for each side a round strength gauge, a
// row of five and a row of four marks over the side's mark value, and two
// meters of the current hundred; its first routine, its delay, wait and
// frame states, and the routines that light the marks, size and place the
// meters and switch the elements' visibility.
#include <algorithm>

#include "game/encounter/encounter_callees.h"
#include "game/encounter/encounter_records.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/support/mips_math.h"
#include "game/vram/collision.h"
#include "game/vram/encounter.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::encounter {

namespace {

// Drives the encounter's status display as an object that moves through states: setup, a counted
// delay, a step that switches parts on, a pass-through step, and a frame state that then repeats.
// Per frame it advances the flash timers, updates marks and meters for both sides, then decides
// whether the display is hidden, already shown, or due to be revealed. Parts are found through
// layout bytes that index a part table whose entries may be 0. Mark bytes, the display flag, the
// low-meter flags and the shown flag sit at fixed addresses, so they carry state from one call to
// the next.
constexpr uint32_t kLayout = 0x801BEC68;                       // u8: first part index of each element
constexpr uint32_t kShownStrength = 0x801BEC60;                // two floats, player then opponent
// Both arrays hold the player's bytes first, then the opponent's: 4 * s + i and 5 * s + i. They
// abut, with the four-mark bytes ending at 0x802407CF and the five-mark bytes at 0x802407D9, right
// before the display flag, so an index out of range overwrites a neighbour.
constexpr uint32_t kFourMarks = 0x802407C8, kFiveMarks = 0x802407D0;
constexpr uint32_t kDisplayFlag = 0x802407DA, kLowMeterFlags = 0x802407DC, kShownFlag = 0x8023C920;
constexpr uint32_t kDelayFrames = 18, kFlashFrames = 40;
constexpr uint16_t kMarkSound = 958;
constexpr uint32_t kSlotIds[] = {0x200, 0x400, 0x800};

// Display object fields.
constexpr uint32_t kDelay = 0x3C, kByte90 = 0x90, kFlashTimer = 0x94, kFlashActive = 0x98, kFlashMark = 0x9A;
// Side record fields the display reads.
constexpr uint32_t kGaugeValue = 0x04, kFirstMeter = 0x06, kMarkFrom = 0x16, kSecondFrom = 0x1A, kShown = 0x46,
                   kSecondValue = 0x48, kSecondCopy = 0x4A, kMarkValue = 0x4C;

uint8_t layout(uint8_t* rdram, uint32_t n) { return load_u8(rdram, kLayout + n); }
// Part i of the part table; 0 when it was not made.
uint32_t part_of(uint8_t* rdram, uint32_t parts, uint32_t i) { return load_u32(rdram, parts + 4 * i); }
// A part that was not made is 0 in the table; without the test the store would land at a low
// address unrelated to a part.
void set_visible(uint8_t* rdram, uint32_t part, uint8_t v) {
    if (part != 0) store_u8(rdram, part + kernel::part::visible, v);
}
// There is no test for 0 here, so callers must check the part first.
uint32_t compact_of(uint8_t* rdram, uint32_t part) { return load_u32(rdram, part + kernel::part::compact); }
uint8_t display_flag(uint8_t* rdram) { return load_u8(rdram, kDisplayFlag); }
// A record other than the player's counts as the opponent's.
uint32_t side_index(uint32_t side_record) { return side_record == kPlayerSide ? 0 : 1; }

// The round gauge of a side: the fraction of its strength left as part of a
// full turn. A side without a maximum strength draws angle 0.
void round_gauge(uint8_t* rdram, vuderu_context* ctx, uint32_t side_record, uint32_t which, uint32_t part) {
    const int16_t max = load_s16(rdram, side_record + side::strength_max);
    int32_t angle = 0;
    // The test keeps the division away from a zero maximum. A strength of 50 out of 200 gives 0.25
    // * 8192 = 2048, a quarter turn.
    if (max != 0)
        angle = mips::trunc_w(static_cast<float>(load_s16(rdram, side_record + side::strength)) /
                              static_cast<float>(max) * 8192.0f);
    call(rdram, ctx, game::vram::shape_gauge_diamond, static_cast<uint32_t>(angle), which);
    if (part != 0) call(rdram, ctx, game::vram::set_part_color_with_shade, static_cast<uint32_t>(angle), part);
}

}  // namespace

// a0 is the display, a1 its part table. The flags and marks are set before the build, and the
// parts are adjusted after it, because the table is read from then on.
void status_display_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t d = arg0(ctx), parts = arg1(ctx);
    call(rdram, ctx, game::vram::pad_set_repeat, 0x0F000000, 8, 2, 3);
    store_u16(rdram, d + kFlashTimer, 0);
    store_u16(rdram, d + kFlashTimer + 2, 0);
    // Four bytes cover the two active flags at +0x98 and the two mark numbers at +0x9A.
    for (uint32_t i = 0; i < 4; ++i) store_u8(rdram, d + kFlashActive + i, 0);
    // Marks the gauge already exceeds start lit, so the first update does not take them for newly
    // reached ones and flash them.
    call(rdram, ctx, vram::side_four_marks_set, kPlayerSide);
    call(rdram, ctx, vram::side_four_marks_set, kOpponentSide);
    store_u8(rdram, d + kByte90, 0);
    store_f32(rdram, kShownStrength, static_cast<float>(load_s16(rdram, kPlayerSide + kShown)));
    store_f32(rdram, kShownStrength + 4, static_cast<float>(load_s16(rdram, kOpponentSide + kShown)));
    // A shown flag of 0 lets the frame state do its reveal; a nonzero one would make it return
    // early.
    call(rdram, ctx, vram::status_display_shown_set, 0);
    // Must come before the parts refresh below, which reads this flag.
    call(rdram, ctx, vram::status_display_flag_init);
    call(rdram, ctx, game::vram::set_gauge_alarm_on, 0);
    call(rdram, ctx, game::vram::set_gauge_alarm_muted, 0);
    for (uint32_t id : kSlotIds) call(rdram, ctx, game::vram::open_slot_object, id);
    StackFrame frame(ctx, 8);
    // The byte starts at 0 and its address is the build's third argument, so the stack frame has
    // to outlive that call.
    store_u8(rdram, frame.addr(), 0);
    const uint8_t failed = static_cast<uint8_t>(call(rdram, ctx, callee::status_display_build, d, parts, frame.addr()));
    call(rdram, ctx, vram::status_display_flag_parts_refresh, parts);
    // The player's round gauge is drawn in scenes 10 and 11 alone, the opponent's in every scene.
    if (call(rdram, ctx, game::vram::scene_is_10_or_11) != 0)
        round_gauge(rdram, ctx, kPlayerSide, 0, part_of(rdram, parts, layout(rdram, 0x0B)));
    round_gauge(rdram, ctx, kOpponentSide, 1, part_of(rdram, parts, layout(rdram, 0x18)));
    for (uint32_t s : {kPlayerSide, kOpponentSide}) {
        store_u16(rdram, s + kSecondValue, load_u16(rdram, s + kSecondFrom));
        // Reads the value stored on the line before, so +0x48 and +0x4A both begin equal to +0x1A.
        store_u16(rdram, s + kSecondCopy, load_u16(rdram, s + kSecondValue));
        store_u16(rdram, s + kMarkValue, load_u16(rdram, s + kMarkFrom));
    }
    // Tested after the side records are filled, so they hold their starting values even when the
    // build fails. The early return keeps a destroyed object from being given a state.
    if (failed != 0) {
        call(rdram, ctx, game::vram::object_destroy, d);
        call(rdram, ctx, game::vram::close_slot_object, 0x200);
        call(rdram, ctx, game::vram::close_slot_object, 0x400);
        return;
    }
    // The delay state increments before it tests, so it has to start from 0.
    store_u16(rdram, d + kDelay, 0);
    call(rdram, ctx, game::vram::object_set_state, d, vram::status_display_delay_state);
}

// Counts its own calls: the counter goes from 0 to 1 on the first, and the eighteenth brings it to
// 18 and installs the next state.
void status_display_delay_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t d = arg0(ctx);
    const uint16_t n = static_cast<uint16_t>(load_u16(rdram, d + kDelay) + 1);
    store_u16(rdram, d + kDelay, n);
    if (n >= kDelayFrames) call(rdram, ctx, game::vram::object_set_state, d, vram::status_display_wait_state);
}

// After the delay: the marks and meters shown, then the display's start.
void status_display_wait_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t d = arg0(ctx);
    call(rdram, ctx, vram::status_display_parts_visible, arg1(ctx), 1);
    call(rdram, ctx, game::vram::object_set_state, d, vram::status_display_start);
}

// Does nothing but install the frame state, which puts one more step between switching the parts
// on and the first update.
void status_display_start(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, game::vram::object_set_state, arg0(ctx), vram::status_display_state);
}

void status_display_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t d = arg0(ctx), parts = arg1(ctx);
    // The timers advance before the marks are updated. A flash that begins this frame therefore
    // resets its timer to 0 after the increment and is drawn at 0.
    for (uint32_t t : {kFlashTimer, kFlashTimer + 2u})
        store_u16(rdram, d + t, static_cast<uint16_t>(load_u16(rdram, d + t) + 1));
    // Runs ahead of both early returns, so marks, sounds, flashes and meter widths keep up with
    // the side records while the display is hidden.
    call(rdram, ctx, vram::status_meters_place, d, parts);
    // A zero result hides the parts and clears the shown flag, so the reveal below runs again once
    // the result is nonzero.
    if (call(rdram, ctx, vram::encounter_loading_busy) == 0) {
        call(rdram, ctx, game::vram::set_parts_visible, load_u32(rdram, d + kernel::obj::first_part), 0);
        call(rdram, ctx, vram::status_display_shown_set, 0);
        return;
    }
    // The rest is the reveal, done once after the flag was cleared and not repeated per frame.
    if (load_u8(rdram, kShownFlag) != 0) return;
    call(rdram, ctx, vram::side_display_update, parts, kPlayerSide);
    call(rdram, ctx, vram::side_display_update, parts, kOpponentSide);
    const bool two = call(rdram, ctx, game::vram::scene_is_10_or_11) != 0;
    // Four elements of three consecutive parts. Those at 0x00 are switched on outright, those at
    // 0x0D and 0x17 follow the display flag, and those at 0x0A need scene 10 or 11.
    for (uint32_t i = 0; i < 3; ++i) {
        set_visible(rdram, part_of(rdram, parts, layout(rdram, 0x00) + i), 1);
        set_visible(rdram, part_of(rdram, parts, layout(rdram, 0x0D) + i), display_flag(rdram));
        set_visible(rdram, part_of(rdram, parts, layout(rdram, 0x17) + i), display_flag(rdram));
        if (two) set_visible(rdram, part_of(rdram, parts, layout(rdram, 0x0A) + i), 1);
    }
    // Set last, so the next frame stops at the test above.
    call(rdram, ctx, vram::status_display_shown_set, 1);
}

// a0 display, a1 part table, a2 side record: the five and four marks over its mark value.
void side_gauge_segments_update(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t d = arg0(ctx), parts = arg1(ctx), side_record = arg2(ctx);
    const uint32_t s = side_index(side_record);
    const int32_t v = load_s16(rdram, side_record + kMarkValue);
    for (uint32_t i = 0; i < 5; ++i) {
        const uint32_t mark = kFiveMarks + 5 * s + i;
        // A five-mark lights when its hundred is reached, a four-mark further down when its
        // hundred is passed. At a value of 300 the first three of the five are lit but just the
        // first two of the four.
        if (100 * static_cast<int32_t>(i + 1) > v) {
            store_u8(rdram, mark, 0);
            continue;
        }
        // The old byte is read before it is overwritten, so the sound marks a change from unlit to
        // lit and does not repeat while the mark stays lit. The opponent's side is silent outside
        // two-controller scenes.
        if (load_u8(rdram, mark) == 0 && (s == 0 || two_controller_scene(load_u16(rdram, kSceneId))))
            call(rdram, ctx, game::vram::sound_play_twin, kMarkSound);
        store_u8(rdram, mark, 1);
    }
    const uint32_t first = layout(rdram, 0x1A + s);
    for (uint32_t i = 0; i < 4; ++i) {
        const uint32_t mark = kFourMarks + 4 * s + i, p = part_of(rdram, parts, first + i);
        if (100 * static_cast<int32_t>(i + 1) < v) {
            // A newly passed hundred restarts the side's single flash. If the value jumps from 150
            // to 350, marks 1 and 2 are both new and the later one overwrites the number, so mark
            // 2 flashes.
            if (load_u8(rdram, mark) == 0) {
                store_u16(rdram, d + kFlashTimer + 2 * s, 0);
                store_u8(rdram, d + kFlashActive + s, 1);
                store_u8(rdram, d + kFlashMark + s, static_cast<uint8_t>(i));
            }
            store_u8(rdram, mark, 1);
            // When +0x04 is not above the mark value, the part's visibility is left as it was,
            // although the mark byte is set.
            if (load_s16(rdram, side_record + kGaugeValue) > v) set_visible(rdram, p, s == 0 ? 1 : display_flag(rdram));
        } else {
            store_u8(rdram, mark, 0);
            set_visible(rdram, p, 0);
        }
    }
    if (load_u8(rdram, d + kFlashActive + s) == 0) return;
    // The stored number counts from the side's first mark, so it is added to the layout index.
    const uint32_t p = part_of(rdram, parts, first + load_u8(rdram, d + kFlashMark + s));
    // Timer values 0 to 39 draw a random colour, which makes 40 frames. At 40 the part gets colour
    // 3 and the flash ends, even if the part is 0.
    if (load_u16(rdram, d + kFlashTimer + 2 * s) < kFlashFrames) {
        if (p != 0) call(rdram, ctx, vram::part_flash_colour_random, p);
    } else {
        if (p != 0) call(rdram, ctx, game::vram::set_part_color1, p, 3);
        store_u8(rdram, d + kFlashActive + s, 0);
    }
}

// a0 side record, a1 and a2 the meters, a3 low-meter flag k: the meters of
// the current hundred, 119 width units to 100 of the value.
void side_gauge_meters_update(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t side_record = arg0(ctx), m1 = arg1(ctx), m2 = arg2(ctx), k = arg3(ctx) & 0xFF;
    // The second meter is placed from the first, so both are needed; if one is absent the
    // low-meter flag also keeps its value.
    if (m1 == 0 || m2 == 0) return;
    const int32_t v = load_s16(rdram, side_record + kMarkValue), w = load_s16(rdram, side_record + kFirstMeter);
    // Subtracting 1 keeps an exact hundred in the lower span: 300 gives base 200 and a full meter,
    // while 301 gives base 300 and a remainder of 1.
    const int32_t base = v == 0 ? 0 : 100 * mips::div_s32(v - 1, 100).lo;
    // The first value can lie below the current hundred, as 150 does with base 200; its width is
    // then 0 and not negative.
    const int32_t u = std::max(w - base, 0);
    const int32_t t = static_cast<int16_t>(v - base);
    const int32_t w1 = mips::trunc_w(static_cast<float>(u) / 100.0f * 119.0f);
    const int32_t w2 = mips::trunc_w(static_cast<float>(t) / 100.0f * 119.0f);
    const uint32_t c1 = compact_of(rdram, m1), c2 = compact_of(rdram, m2);
    // Halfword +0x00 is the horizontal position and +0x04 the width. With v = 250 and w = 230 the
    // base is 200, and the widths are 35 and 59 after truncation. The second meter then starts 35
    // past the first and keeps 59 - 35 = 24, so the two lie end to end.
    store_u16(rdram, c1 + 0x04, static_cast<uint16_t>(w1));
    store_u16(rdram, c2 + 0x04, static_cast<uint16_t>(w2));
    store_u16(rdram, c2 + 0x00, static_cast<uint16_t>(load_s16(rdram, c1 + 0x00) + load_s16(rdram, c1 + 0x04)));
    store_u16(rdram, c2 + 0x04, static_cast<uint16_t>(load_s16(rdram, c2 + 0x04) - load_s16(rdram, c1 + 0x04)));
    // Also true when the mark value has moved into a higher hundred: w = 80 with v = 90 leaves u
    // at 80, but with v = 150 the base is 100 and u becomes 0.
    if (w < 100 && static_cast<float>(u) < 30.0f) {
        call(rdram, ctx, game::vram::set_part_color1, m1, 3);
        store_u8(rdram, kLowMeterFlags + k, 1);
    } else if (u == 100) {
        // A first meter at exactly 100 pulses, and this branch does not write the low-meter flag
        // itself.
        call_args(rdram, ctx, game::vram::pulse_part_colors, {m1, 512, k, 23, 24, 34, 34});
    } else {
        call(rdram, ctx, game::vram::set_part_color1, m1, 24);
        store_u8(rdram, kLowMeterFlags + k, 0);
    }
}

// a0 display, a1 part table: a side's marks and meters (the player's meters
// at layout +0x01, the opponent's at +0x0E).
void status_side_update(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t d = arg0(ctx), parts = arg1(ctx), side_record = arg2(ctx);
    // One layout byte locates both meters, the second being the next part in the table.
    const uint32_t s = side_index(side_record), first = layout(rdram, s == 0 ? 0x01 : 0x0E);
    call(rdram, ctx, vram::side_gauge_segments_update, d, parts, side_record);
    call(rdram, ctx, vram::side_gauge_meters_update, side_record, part_of(rdram, parts, first),
         part_of(rdram, parts, first + 1), s);
}

// a0 display, a1 part table: both sides' updates, then the opponent's meters placed from the right.
void status_meters_place(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t d = arg0(ctx), parts = arg1(ctx);
    call(rdram, ctx, vram::status_side_update, d, parts, kPlayerSide);
    call(rdram, ctx, vram::status_side_update, d, parts, kOpponentSide);
    // Read after both side updates, because the widths used below are stored there. Those updates
    // also place the opponent's meters left to right, and the positions are replaced here.
    const uint32_t p1 = part_of(rdram, parts, layout(rdram, 0x0E)), p2 = part_of(rdram, parts, layout(rdram, 0x0F));
    if (p1 == 0 || p2 == 0) return;
    const uint32_t c1 = compact_of(rdram, p1), c2 = compact_of(rdram, p2);
    // The right edge is 256. Widths of 35 and 24 put the first meter at 221 and the second at 221
    // - 24 = 197, so the first position must be stored before the second is worked out.
    store_u16(rdram, c1 + 0x00, static_cast<uint16_t>(256 - load_s16(rdram, c1 + 0x04)));
    store_u16(rdram, c2 + 0x00, static_cast<uint16_t>(load_s16(rdram, c1 + 0x00) - load_s16(rdram, c2 + 0x04)));
}

void status_display_parts_visible(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t parts = arg0(ctx), v = arg1(ctx) & 0xFF;
    // Pairs of layout element and part count, such as 0x1A with 4 for the player's four marks. The
    // display flag is not consulted, so both sides are switched alike.
    constexpr std::pair<uint32_t, uint32_t> kRanges[] = {{0x05, 2}, {0x01, 2}, {0x1A, 4}, {0x1C, 4},
                                                         {0x12, 2}, {0x0E, 2}, {0x1B, 4}, {0x1D, 4}};
    for (auto [at, count] : kRanges)
        call(rdram, ctx, game::vram::set_parts_range_visible, parts, layout(rdram, at), count, v);
}

// Changes the flag alone, not the parts; clearing it makes the frame state reveal the display
// again.
void status_display_shown_set(uint8_t* rdram, vuderu_context* ctx) { store_u8(rdram, kShownFlag, arg0(ctx) & 0xFF); }
void display_shown_flag_get(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, load_u8(rdram, kShownFlag)); }
void display_flag_get(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, load_u8(rdram, kDisplayFlag)); }

void status_display_flag_init(uint8_t* rdram, vuderu_context* ctx) {
    // The scene test comes second and wins when both conditions hold. When neither holds, the flag
    // keeps its earlier value.
    if (call(rdram, ctx, game::vram::get_encounter_flag) == 1) store_u8(rdram, kDisplayFlag, 0);
    if (two_controller_scene(load_u16(rdram, kSceneId))) store_u8(rdram, kDisplayFlag, 1);
}

void status_display_flag_parts_refresh(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t parts = arg0(ctx);
    // The two layout bytes bound a half-open range and are read as signed. Bounds of 20 and 23
    // cover parts 20, 21 and 22, and a start at or past the end covers none.
    const int32_t end = static_cast<int8_t>(layout(rdram, 0x1F));
    for (int32_t i = static_cast<int8_t>(layout(rdram, 0x1E)); i < end; ++i)
        set_visible(rdram, part_of(rdram, parts, static_cast<uint32_t>(i)),
                    static_cast<uint8_t>(call(rdram, ctx, vram::display_flag_get)));
}

// The index is 0 for the player and 1 for the opponent, as passed on by the side update; a nonzero
// byte is returned as 1.
void low_meter_flag_test(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, load_u8(rdram, kLowMeterFlags + (arg0(ctx) & 0xFF)) != 0 ? 1 : 0);
}

// a0 side record: its four marks lit where 100 (i + 1) is below its gauge +0x06.
void side_four_marks_set(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t side_record = arg0(ctx), s = side_index(side_record);
    // Uses the same strict comparison as the frame update, so a gauge of 200 lights one mark and
    // 201 lights two. No flash is started and no part is touched.
    const int32_t g = load_s16(rdram, side_record + side::gauge);
    for (uint32_t i = 0; i < 4; ++i)
        store_u8(rdram, kFourMarks + 4 * s + i, 100 * static_cast<int32_t>(i + 1) < g ? 1 : 0);
}

// a0 part: three random colour bytes.
void part_flash_colour_random(uint8_t* rdram, vuderu_context* ctx) {
    // Writes the part's colour bytes directly at +0x08 to +0x0A; the part must not be 0.
    const uint32_t compact = compact_of(rdram, arg0(ctx));
    for (uint32_t i = 0; i < 3; ++i)
        store_u8(rdram, compact + 0x08 + i, static_cast<uint8_t>(call(rdram, ctx, game::vram::random_number, 255)));
}

}  // namespace game::encounter
