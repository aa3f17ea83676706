// The field gauge: a meter whose arc follows a shown value catching up with the
// gauge value by an eighth of the difference each frame (the player side's
// pair during an encounter), an icon coloured by the same ratio, and while the
// shown value moves, a pop-up with the value and the maximum. Its parts show
// only while the field display flag is set and the encounter host says so.
#include "game/field/screen_parts.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/encounter.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::field {

namespace {
constexpr uint32_t kGaugeMax = 0x8017DC40, kGaugeValue = 0x8017DC42;
constexpr uint32_t kSideMax = 0x801BC03C, kSideValue = 0x801BC03E, kSideShown = 0x801BC082;
constexpr uint32_t kEncounterPhase = 0x801BCC21;
constexpr uint32_t kMeterIndex = 0x801BEC72, kIconIndex = 0x801BEC73, kThirdIndex = 0x801BEC74;
constexpr uint32_t kShown = 0x8021B0E0, kDisplayFlag = 0x8021B0E4, kVisibleLatch = 0x802170F0, kPopup = 0x802170F4;
constexpr uint32_t kPopupTemplate = 0x8021710C;
constexpr uint32_t kPopupCountdown = 0x90, kWaitFlag = 0x91;
constexpr uint32_t kGaugeFile = 270;
constexpr int32_t kFullTurn = 8192;

// The ratio of a value to a maximum as an angle (8192 = full); a maximum of 0
// gives a full gauge.
int32_t ratio(float value, int32_t maximum) {
    if (maximum == 0) return kFullTurn;
    return static_cast<int16_t>(mips::trunc_w(value / static_cast<float>(maximum) * 8192.0f));
}

// The shown value rounded to the nearest whole (2.5 shows as 3).
uint16_t shown_integer(uint8_t* rdram) { return static_cast<uint16_t>(mips::trunc_w(load_f32(rdram, kShown) + 0.5f)); }

float approach(uint8_t* rdram, int32_t target) {
    const float shown = load_f32(rdram, kShown);
    const float next = shown + (static_cast<float>(target) - shown) * 0.125f;
    store_f32(rdram, kShown, next);
    return next;
}

uint32_t table_part(uint8_t* rdram, uint32_t parts, uint32_t index_byte) {
    return load_u32(rdram, parts + 4 * load_u8(rdram, index_byte));
}

// create_kind_part(owner, counter, a2, a3, then the eight stack words).
uint32_t kind_part(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, uint32_t counter,
                   std::initializer_list<uint32_t> rest) {
    uint32_t words[12] = {owner, counter};
    uint32_t n = 2;
    for (uint32_t w : rest) words[n++] = w;
    return call_args(rdram, ctx, ::game::vram::create_kind_part, std::span<const uint32_t>(words, n));
}

void set_visible_from(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t visible) {
    call(rdram, ctx, ::game::vram::set_parts_visible, load_u32(rdram, object + kernel::obj::first_part), visible);
}
}  // namespace

void field_display_flag_set(uint8_t* rdram, vuderu_context*) { store_u8(rdram, kDisplayFlag, 1); }
void field_display_flag_clear(uint8_t* rdram, vuderu_context*) { store_u8(rdram, kDisplayFlag, 0); }

// a0 gauge: gone in scenes 10 and 11; otherwise the display flag set, the shown
// value the gauge value, the meter's arc drawn, and the set-up next.
void field_gauge_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, ::game::vram::scene_is_10_or_11) == 1) return call(rdram, ctx, ::game::vram::object_destroy, o), void();
    call(rdram, ctx, vram::field_display_flag_set);
    store_u32(rdram, kPopup, 0);
    const uint16_t value = load_u16(rdram, kGaugeValue), maximum = load_u16(rdram, kGaugeMax);
    store_f32(rdram, kShown, static_cast<float>(value));
    call(rdram, ctx, ::game::vram::shape_gauge_diamond, static_cast<uint32_t>(ratio(static_cast<float>(value), maximum)), 0);
    call(rdram, ctx, ::game::vram::object_set_state, o, vram::field_gauge_setup);
}

// a0 gauge, a1 part table: the screen slots, then the meter, icon and third
// part; any part refused ends the gauge.
void field_gauge_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    for (uint32_t id : {0x100u, 0x400u, 0x800u, 0x200u}) call(rdram, ctx, ::game::vram::open_slot_object, id);
    StackFrame frame(ctx, 8);
    const uint32_t counter = frame.addr();
    store_u8(rdram, counter, 0);
    store_u8(rdram, kMeterIndex, load_u8(rdram, counter));
    uint32_t sum = kind_part(rdram, ctx, o, counter, {38, 27, 19, 32, 32, 0, 0, 255, 521, 0});
    const uint32_t meter = table_part(rdram, parts, kMeterIndex);
    if (present_or_skip(meter, "field_gauge_setup", vram::field_gauge_setup, "the meter part", kernel::part::size)) {
        store_u16(rdram, meter + kernel::part::layers, 0x800);
        call(rdram, ctx, ::game::vram::set_part_color1, meter, 0);
    }
    store_u8(rdram, kIconIndex, load_u8(rdram, counter));
    sum += call_args(rdram, ctx, ::game::vram::create_kind521_image_part,
                     {o, 1, counter, f32_bits(42.0f), f32_bits(35.0f), 11});
    store_u8(rdram, kThirdIndex, load_u8(rdram, counter));
    sum += kind_part(rdram, ctx, o, counter, {4, 27, 19, 32, 32, 0, 0, 255, 521, 2});
    const uint32_t third = table_part(rdram, parts, kThirdIndex);
    if (present_or_skip(third, "field_gauge_setup", vram::field_gauge_setup, "the third part", kernel::part::size))
        store_u16(rdram, third + kernel::part::layers, 0x100);
    if ((sum & 0xFF) != 0) {
        call(rdram, ctx, ::game::vram::object_destroy, o);
        call(rdram, ctx, ::game::vram::close_slot_object, 0x400);
        call(rdram, ctx, ::game::vram::close_slot_object, 0x200);
        return;
    }
    call(rdram, ctx, ::game::vram::object_set_state, o, vram::field_gauge_update);
}

// a0 gauge, a1 part table, every frame: the shown value an eighth closer to
// the gauge value (the side's during an encounter), the arc and icon colour by
// their ratio, the pop-up kept alive while the shown value moves, and the parts
// shown while the display flag is set and the encounter host says so.
void field_gauge_update(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    const uint32_t icon = table_part(rdram, parts, kIconIndex);
    if (load_u16(rdram, kGaugeMax) < load_u16(rdram, kGaugeValue)) store_u16(rdram, kGaugeValue, load_u16(rdram, kGaugeMax));
    int32_t r;
    if (call(rdram, ctx, ::game::vram::get_encounter_flag) == 1) {
        if (load_u8(rdram, kEncounterPhase) == 0) return;
        r = ratio(approach(rdram, load_s16(rdram, kSideValue)), load_s16(rdram, kSideMax));
        store_u16(rdram, kSideShown, shown_integer(rdram));
    } else {
        const uint16_t value = load_u16(rdram, kGaugeValue);
        r = ratio(approach(rdram, value), load_u16(rdram, kGaugeMax));
        if (shown_integer(rdram) != value) {
            if (load_u32(rdram, kPopup) == 0)
                store_u32(rdram, kPopup, call(rdram, ctx, ::game::vram::object_create_child, o, kPopupTemplate));
            const uint32_t popup = load_u32(rdram, kPopup);
            if (popup != 0) store_u8(rdram, popup + kPopupCountdown, 50);
        }
    }
    call(rdram, ctx, ::game::vram::shape_gauge_diamond, static_cast<uint32_t>(r), 0);
    call(rdram, ctx, ::game::vram::set_part_color_with_shade, static_cast<uint32_t>(r), icon);
    if (call(rdram, ctx, encounter::vram::encounter_loading_busy) != 0 && load_u8(rdram, kDisplayFlag) != 0) {
        if (load_u8(rdram, kVisibleLatch) == 0) {
            set_visible_from(rdram, ctx, o, 1);
            store_u8(rdram, kVisibleLatch, 1);
        }
    } else {
        set_visible_from(rdram, ctx, o, 0);
        store_u8(rdram, kVisibleLatch, 0);
    }
}

// a0 gauge: waits for the display flag, then for file 270, then shows its parts
// and runs the update.
void field_gauge_wait_flag(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (load_u8(rdram, kDisplayFlag) == 1) store_u8(rdram, o + kWaitFlag, 1);
    if (load_u8(rdram, o + kWaitFlag) == 0) return;
    if (call(rdram, ctx, ::game::vram::request_resource_file, o, kGaugeFile, 0) == 0) return;
    set_visible_from(rdram, ctx, o, 1);
    call(rdram, ctx, ::game::vram::object_set_state, o, vram::field_gauge_update);
}

// a0 pop-up, a1 part table: the shown value over the maximum; it counts down
// once the values agree, holds full opacity above 40, fades below 15 and goes
// at 0.
void field_gauge_numbers_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    if (load_u32(rdram, o + kernel::obj::first_part) == 0) {
        call_args(rdram, ctx, ::game::vram::create_number_display, {o, parts, load_u16(rdram, kGaugeValue), 85, 25});
        StackFrame frame(ctx, 8);
        store_u8(rdram, frame.addr(), 0);
        kind_part(rdram, ctx, o, frame.addr(), {38, 94, 25, 8, 8, 80, 0, 255, 521, 3});
        call_args(rdram, ctx, ::game::vram::create_number_display, {o, parts, load_u16(rdram, kGaugeMax), 124, 25});
        call(rdram, ctx, ::game::vram::object_gather_parts, o);
    }
    const auto each_part = [&](auto&& step) {
        for (uint32_t p = load_u32(rdram, o + kernel::obj::first_part); p != 0; p = load_u32(rdram, p + kernel::part::owner_next))
            step(p);
    };
    each_part([&](uint32_t p) { store_u8(rdram, p + kernel::part::visible, 1); });
    call(rdram, ctx, ::game::vram::show_number_in_parts, parts, 1, shown_integer(rdram));
    call(rdram, ctx, ::game::vram::show_number_in_parts, parts, 5, load_u16(rdram, kGaugeMax));
    if (shown_integer(rdram) == load_u16(rdram, kGaugeValue))
        store_u8(rdram, o + kPopupCountdown, static_cast<uint8_t>(load_u8(rdram, o + kPopupCountdown) - 1));
    const uint32_t c = load_u8(rdram, o + kPopupCountdown);
    if (c >= 41 || c < 15) {
        each_part([&](uint32_t p) {
            const uint32_t rec = load_u32(rdram, p + kernel::part::compact);
            if (!present_or_skip(rec, "field_gauge_numbers_state", vram::field_gauge_numbers_state,
                                 "a digit's compact record", kernel::part::compact_size))
                return;
            const int32_t a = load_u8(rdram, rec + screen_record::alpha);
            store_u8(rdram, rec + screen_record::alpha, static_cast<uint8_t>(c >= 41 ? 255 : (a - 20 < 0 ? 0 : a - 20)));
        });
    }
    const uint32_t fourth = owned_part(rdram, o, parts, 4, "field_gauge_numbers_state", vram::field_gauge_numbers_state);
    if (fourth != 0) store_u8(rdram, fourth + kernel::part::visible, 1);
    if (load_u8(rdram, o + kPopupCountdown) == 0) {
        store_u32(rdram, kPopup, 0);
        call(rdram, ctx, ::game::vram::object_destroy, o);
    }
}

}  // namespace game::field
