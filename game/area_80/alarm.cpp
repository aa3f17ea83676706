// Code file 21's alarm light: on flag 417 the area's second environment colour
// runs to red while the light's glow part reddens, on flag 418 it flashes to
// (100, 255, 255) and fades back to red, then the light settles into its
// powered look. While it runs, the first part of the object in game-state word
// 0x801BCC34 is hidden, and shown again on flag 418.
#include "game/area_80/lift.h"
#include "game/area_modules/area_kit.h"
#include "game/area_modules/scenery_setup.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/vram/area_80.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::area_80 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;

namespace {
// Runs the light's three parts as a chain of object states: the set-up builds the parts and goes
// either to the wait or straight to rest, and each later step sets the next once its own test
// passes. The area colour at kSecondColour is what the steps share: redden drives it to (150, 2,
// 2), the clear wait resets it and the fade drives it back, so the colour itself tells when a run
// is over. Parts 1 and 2 are dressed in the wait step and hidden in the end step, where part 0
// takes its plain look again.
constexpr uint32_t kSecondColour = 0x801BCB13;  // red, green, blue
constexpr uint32_t kHiddenObject = 0x801BCC34;
constexpr uint32_t kVisible = 0x22;             // of a part record
constexpr uint32_t kAlarmRender = 0x24, kAlarmList = 0x30, kAlarmC1 = 0x48, kAlarmC2 = 0x4C, kAlarmScale = 0x18;
constexpr uint32_t kTintedList = 0x8017AF38, kGlowList = 0x802510A0 | 0x40000000;
// The module gives parts 0 and 1 an x and a z only, their height being kAlarmHeight; part 2 has x,
// y and z in a row from kPart2At, with its one scale right behind them at + 0xC.
constexpr uint32_t kPart0X = 0x80257094, kPart0Z = 0x80257098, kPart1X = 0x8025709C, kPart1Z = 0x802570A0;
constexpr uint32_t kPart2At = 0x802570A4, kPart2Scale = 0x802570B0;
constexpr float kAlarmHeight = -504.0f;
constexpr uint16_t kAlarmHeading = 1443, kLightKind = 1281, kAlarmLookKind = 1280;

// Callers take 0 as no such part and skip their writes; name and at are those of the calling
// routine.
uint32_t alarm_compact(uint8_t* rdram, uint32_t o, uint32_t i, const char* name, uint32_t at) {
    return am::module_compact(rdram, o, am::kGatheredParts, i, name, at);
}
void alarm_entry(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t entry) {
    call_args(rdram, ctx, gv::set_part_entry_pointer, {o, kAlarmLookKind, entry, 0, 0});
}
// Writes three bytes only, so a fourth byte behind the colour, as at kAlarmC2 + 3, keeps its
// value.
void set_rgb(uint8_t* rdram, uint32_t at, uint8_t r, uint8_t g, uint8_t b) {
    store_u8(rdram, at, r);
    store_u8(rdram, at + 1, g);
    store_u8(rdram, at + 2, b);
}
bool rgb_is(uint8_t* rdram, uint32_t at, uint8_t r, uint8_t g, uint8_t b) {
    return load_u8(rdram, at) == r && load_u8(rdram, at + 1) == g && load_u8(rdram, at + 2) == b;
}
// One frame of a colour run: red up by 1 to `red`, tested after it wraps (255
// becomes 0 and climbs); green and blue down by 2 to 2, tested before the cut
// to a byte (1 and 2 both give 2).
void redden(uint8_t* rdram, uint32_t at, uint8_t red) {
    auto r = static_cast<uint8_t>(load_u8(rdram, at) + 1);
    // This also holds the end value: at 150 the sum is 151 and is cut back to 150. A red already
    // above the target, such as 200, drops to it in one frame.
    if (r >= red) r = red;
    store_u8(rdram, at, r);
    for (uint32_t i = 1; i < 3; ++i) {
        const int v = load_u8(rdram, at + i) - 2;
        // From 255 the byte runs 253, 251 and so on to 3, and the next step gives 1, which is
        // stored as 2: 127 frames. Landing exactly on 2 and staying there is what lets rgb_is test
        // for equality.
        store_u8(rdram, at + i, v < 3 ? 2 : static_cast<uint8_t>(v));
    }
}
// The first part of the object in 0x801BCC34 shown or hidden, when the word
// and its part exist.
void other_visible(uint8_t* rdram, uint8_t on) {
    // Read afresh on each call, so the object shown again is whichever one the word names on that
    // frame.
    const uint32_t other = load_u32(rdram, kHiddenObject);
    const uint32_t p = other != 0 ? load_u32(rdram, other + 0x24) : 0;
    if (p != 0) store_u8(rdram, p + kVisible, on);
}
void place(uint8_t* rdram, uint32_t c, float x, float y, float z, uint16_t heading) {
    store_f32(rdram, c + am::compact::x, x);
    store_f32(rdram, c + am::compact::y, y);
    store_f32(rdram, c + am::compact::z, z);
    store_u16(rdram, c + am::compact::heading, heading);
}
// Part 0 as the plain light: tinted, entry 18 of kind 1281, scale 1.0.
void plain_light(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t entry, const char* name, uint32_t at) {
    // A missing part costs only the writes: the animation and entry calls below are made
    // regardless, and the compact is looked up again after them for the scale.
    if (const uint32_t c = alarm_compact(rdram, o, 0, name, at)) {
        store_u32(rdram, c + kAlarmList, kTintedList);
        store_u32(rdram, c + kAlarmRender, 0x400);
        am::take_environment_colour(rdram, c);
    }
    call(rdram, ctx, gv::set_part_animation, o, 0, kLightKind, 18);
    alarm_entry(rdram, ctx, o, entry);
    if (const uint32_t c = alarm_compact(rdram, o, 0, name, at)) am::scale_one(rdram, c);
}
}  // namespace

void file21_alarm_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    static constexpr const char* kName = "file21_alarm_setup";
    for (int i = 0; i < 3; ++i) call(rdram, ctx, gv::part_create_b, o, am::kPartTemplate);
    // The parts have to be gathered before any is looked up, since the lookups below go through
    // am::kGatheredParts.
    call(rdram, ctx, gv::object_gather_parts, o);
    if (const uint32_t p = am::module_part(rdram, o, am::kGatheredParts, 0, kName, vram::file21_alarm_setup))
        call(rdram, ctx, gv::part_set_priority, p, 0x80000C00);
    call(rdram, ctx, gv::place_part_from_spawn_record, o, 0);
    plain_light(rdram, ctx, o, 0, kName, vram::file21_alarm_setup);
    // With flag 417 already set the run is not played: entry 1 replaces the entry 0 just given,
    // the colour is made red in one write, and the object in 0x801BCC34 is left alone. Entry 1 is
    // also what the end step leaves.
    if (call(rdram, ctx, gv::event_flag_test, 417) != 0) {
        alarm_entry(rdram, ctx, o, 1);
        set_rgb(rdram, kSecondColour, 150, 1, 1);
        call(rdram, ctx, gv::object_set_state, o, vram::file21_alarm_rest);
    } else {
        call(rdram, ctx, gv::object_set_state, o, vram::file21_alarm_wait);
    }
}

// Polls flag 417 each frame, then dresses all three parts and changes state within a single frame,
// so the dressing is done once.
void file21_alarm_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    static constexpr const char* kName = "file21_alarm_wait";
    constexpr uint32_t at = vram::file21_alarm_wait;
    if (call(rdram, ctx, gv::event_flag_test, 417) == 0) return;
    other_visible(rdram, 0);
    call(rdram, ctx, gv::set_part_animation_own_kind, o, 0, 23);
    alarm_entry(rdram, ctx, o, 0);
    if (const uint32_t c = alarm_compact(rdram, o, 0, kName, at))
        place(rdram, c, load_f32(rdram, kPart0X), kAlarmHeight, load_f32(rdram, kPart0Z), kAlarmHeading);
    if (const uint32_t p = am::module_part(rdram, o, am::kGatheredParts, 1, kName, at))
        call(rdram, ctx, gv::part_set_priority, p, 0x80000C00);
    call(rdram, ctx, gv::set_part_animation, o, 1, kLightKind, 24);
    if (const uint32_t c = alarm_compact(rdram, o, 1, kName, at)) {
        // Adds bits to the word the part already has, where parts 0 and 2 have the whole word
        // replaced by 0x400.
        store_u32(rdram, c + kAlarmRender, load_u32(rdram, c + kAlarmRender) | 0x300);
        store_u32(rdram, c + kAlarmList, kGlowList);
        store_u32(rdram, c + kAlarmC1, 0xFFFFFFFF);
        // Start of the glow's run to (130, 2, 2): red needs 12 frames from 118, green and blue 127
        // from 255, so the last two decide its length.
        set_rgb(rdram, c + kAlarmC2, 118, 255, 255);
        am::scale_one(rdram, c);
        place(rdram, c, load_f32(rdram, kPart1X), kAlarmHeight, load_f32(rdram, kPart1Z), kAlarmHeading);
    }
    if (const uint32_t c = alarm_compact(rdram, o, 2, kName, at)) {
        store_u32(rdram, c + kAlarmList, kTintedList);
        store_u32(rdram, c + kAlarmRender, 0x400);
        am::take_environment_colour(rdram, c);
        place(rdram, c, load_f32(rdram, kPart2At), load_f32(rdram, kPart2At + 4), load_f32(rdram, kPart2At + 8), 0);
    }
    call(rdram, ctx, gv::set_part_animation, o, 2, kLightKind, 25);
    // One module float serves all three axes, which keeps the part's proportions.
    if (const uint32_t c = alarm_compact(rdram, o, 2, kName, at))
        for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, c + kAlarmScale + 4 * i, load_f32(rdram, kPart2Scale));
    call(rdram, ctx, gv::object_set_state, o, vram::file21_alarm_redden);
}

// The two colours move independently, and each holds at its end value until the other arrives, so
// they may start from different values. Without part 1's compact the area colour still reddens,
// but the state does not change.
void file21_alarm_redden(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t c = alarm_compact(rdram, o, 1, "file21_alarm_redden", vram::file21_alarm_redden);
    if (c != 0) redden(rdram, c + kAlarmC2, 130);
    redden(rdram, kSecondColour, 150);
    if (c != 0 && rgb_is(rdram, c + kAlarmC2, 130, 2, 2) && rgb_is(rdram, kSecondColour, 150, 2, 2))
        call(rdram, ctx, gv::object_set_state, o, vram::file21_alarm_clear_wait);
}

void file21_alarm_clear_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::event_flag_test, 418) == 0) return;
    other_visible(rdram, 1);
    // Gives the fade a fixed start: red takes 50 frames from 100 to 150, green and blue 127 from
    // 255 to 2. The glow part's own colour is not touched and stays at (130, 2, 2).
    set_rgb(rdram, kSecondColour, 100, 255, 255);
    call(rdram, ctx, gv::object_set_state, o, vram::file21_alarm_fade);
}

void file21_alarm_fade(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    redden(rdram, kSecondColour, 150);
    if (!rgb_is(rdram, kSecondColour, 150, 2, 2)) return;
    // Set on the one frame the colour arrives, before the end step starts counting it down.
    store_u16(rdram, o + kCountdown, 150);
    call(rdram, ctx, gv::object_set_state, o, vram::file21_alarm_end);
}

void file21_alarm_end(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    static constexpr const char* kName = "file21_alarm_end";
    if (!am::countdown_done(rdram, o + kCountdown)) return;
    // Starts at 1 because part 0 stays visible and carries the light from here on.
    for (uint32_t i = 1; i < 3; ++i)
        if (const uint32_t p = am::module_part(rdram, o, am::kGatheredParts, i, kName, vram::file21_alarm_end))
            store_u8(rdram, p + kVisible, 0);
    // The look the set-up gives, but with entry 1 in place of entry 0; animation 18 takes over
    // from the 23 of the wait step.
    plain_light(rdram, ctx, o, 1, kName, vram::file21_alarm_end);
    call(rdram, ctx, gv::object_set_state, o, vram::file21_alarm_rest);
}

// Applies the look again on each run and sets no next state itself.
void file21_alarm_rest(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::file21_power_look_apply, arg0(ctx));
}

}  // namespace game::area_80
