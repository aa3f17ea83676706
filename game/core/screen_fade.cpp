// The screen fade: an object whose rectangle part covers the screen in one
// colour while its alpha rises, holds or falls over a number of frames. The
// fields live in the game state record; other code waits on the running byte.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game {

namespace {
using gs::at;

constexpr uint32_t kFadeTemplate = 0x800448E0;   // object template (game data)
constexpr uint32_t kCoverTemplate = 0x800448F4;  // part template (game data)
constexpr uint32_t kParityMark = 0x80044914;     // u8, the frame parity when full colour was reached
constexpr uint32_t kFrameParity = 0x8008934C;    // u16, flipped by the main loop each frame
constexpr uint32_t kDisplayHold = 0x80089354;    // u16, 2: the draw pass draws no layer
constexpr uint16_t kTranslucent = 0x1002;

enum : uint8_t { kHold = 0, kIn = 1, kOut = 2, kRising = 0x10, kFalling = 0x20, kExists = 0x80 };

// The cover's rectangle state record.
namespace cover {
constexpr uint32_t x = 0, y = 2, width = 4, height = 6, colour = 8, alpha = 11, blend = 0x10, bytes = 0x40;
}

uint8_t kind(uint8_t* rdram) { return load_u8(rdram, at(gs::fade_control)) & 0x0F; }
uint16_t counter(uint8_t* rdram) { return load_u16(rdram, at(gs::fade_counter)); }
void set_counter(uint8_t* rdram, uint32_t v) { store_u16(rdram, at(gs::fade_counter), static_cast<uint16_t>(v)); }
uint32_t layer(uint8_t* rdram) { return load_u8(rdram, at(gs::fade_layer)) != 0 ? 128 : 4; }

// The cover's state record: the first gathered part's full record, else its compact one.
uint32_t cover_state(uint8_t* rdram, uint32_t parts) {
    const uint32_t part = load_u32(rdram, parts);
    const uint32_t full = load_u32(rdram, part + 0x2C);
    return full != 0 ? full : load_u32(rdram, part + 0x30);
}

// counter * 255 / duration, as the game divides (a duration of 0 is outside the
// callers' contract; the hardware's quotient is taken instead of a host trap).
uint8_t alpha_at(uint8_t* rdram) {
    const int32_t duration = load_u16(rdram, at(gs::fade_duration));
    return static_cast<uint8_t>(mips::div_s32(counter(rdram) * 255, duration).lo);
}

// The fade has ended: the object goes and its slot closes.
void finish(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t slot) {
    call(rdram, ctx, vram::object_destroy, object);
    store_u32(rdram, at(gs::fade_object), 0);
    call(rdram, ctx, vram::close_slot_object, slot);
}
}  // namespace

// The fade object's first routine: the cover part in the fade colour, then the
// phase of the fade's kind.
void screen_fade_init_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const uint8_t k = kind(rdram);
    const uint8_t r = load_u8(rdram, at(gs::fade_colour)), g = load_u8(rdram, at(gs::fade_colour) + 1),
                  b = load_u8(rdram, at(gs::fade_colour) + 2);
    {
        StackFrame frame(ctx, cover::bytes);
        const uint32_t rect = frame.addr(0);
        for (uint32_t i = 0; i < cover::bytes; i += 4) store_u32(rdram, rect + i, 0);
        uint16_t y = 0, height = 240;
        if (call(rdram, ctx, vram::high_resolution_option_set) == 1 && (r | g | b) != 0) y = 45, height = 150;
        store_u16(rdram, rect + cover::x, 0);
        store_u16(rdram, rect + cover::y, y);
        store_u16(rdram, rect + cover::width, 320);
        store_u16(rdram, rect + cover::height, height);
        store_u8(rdram, rect + cover::colour, r);
        store_u8(rdram, rect + cover::colour + 1, g);
        store_u8(rdram, rect + cover::colour + 2, b);
        const bool opaque = k == kOut || k == kHold;
        store_u8(rdram, rect + cover::alpha, opaque ? 255 : 0);
        store_u16(rdram, rect + cover::blend, opaque ? 0 : kTranslucent);

        const uint32_t slot = layer(rdram);
        call(rdram, ctx, vram::open_slot_object, slot);
        store_u16(rdram, kCoverTemplate + 8, static_cast<uint16_t>(slot));
        store_u32(rdram, kCoverTemplate + 0x0C, rect);
        call(rdram, ctx, vram::part_create, object, kCoverTemplate);
    }
    set_counter(rdram, k == kOut ? load_u16(rdram, at(gs::fade_duration)) : 0);
    store_u8(rdram, at(gs::fade_control), static_cast<uint8_t>(k | (k == kOut ? kFalling : k * 16) | kExists));
    store_u8(rdram, at(gs::transition_running), 1);
    const uint32_t next = k == kHold  ? vram::screen_fade_hold_state
                          : k == kOut ? vram::screen_fade_out_state
                                      : vram::screen_fade_in_state;
    call(rdram, ctx, vram::object_set_state, object, next);
}

// The alpha rises to full colour; once a further frame has been built at full
// colour the fade holds.
void screen_fade_in_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), state = cover_state(rdram, arg1(ctx));
    set_counter(rdram, counter(rdram) + 1);
    const uint16_t duration = load_u16(rdram, at(gs::fade_duration));
    if (counter(rdram) < duration) {
        store_u8(rdram, state + cover::alpha, alpha_at(rdram));
        return;
    }
    store_u8(rdram, state + cover::alpha, 255);
    store_u16(rdram, state + cover::blend, 0);
    if (counter(rdram) == duration) store_u8(rdram, kParityMark, static_cast<uint8_t>(load_u16(rdram, kFrameParity)));
    if (load_u16(rdram, kFrameParity) != load_u8(rdram, kParityMark)) {
        set_counter(rdram, 0);
        store_u8(rdram, at(gs::fade_control), kind(rdram) | kExists);
        call(rdram, ctx, vram::object_set_state, object, vram::screen_fade_hold_state);
    }
}

// Full colour: a fade in hands the screen to the kernel's hold; otherwise the
// hold time runs (0: until other code ends the fade) and the fade goes out.
void screen_fade_hold_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const uint8_t k = kind(rdram);
    if (k == kIn) {
        store_u16(rdram, kDisplayHold, 2);
        call(rdram, ctx, vram::object_set_state, object, vram::screen_fade_end_state);
        return;
    }
    const uint16_t hold = load_u16(rdram, at(gs::fade_hold));
    if (hold == 0) return;
    set_counter(rdram, counter(rdram) + 1);
    if (counter(rdram) != hold) return;
    store_u16(rdram, cover_state(rdram, arg1(ctx)) + cover::blend, kTranslucent);
    store_u8(rdram, at(gs::fade_control), static_cast<uint8_t>(k | kFalling | kExists));
    set_counter(rdram, load_u16(rdram, at(gs::fade_duration)));
    call(rdram, ctx, vram::object_set_state, object, vram::screen_fade_out_state);
}

// The screen stays covered by the kernel; the fade object goes.
void screen_fade_end_state(uint8_t* rdram, vuderu_context* ctx) {
    store_u16(rdram, kDisplayHold, 2);
    store_u8(rdram, at(gs::fade_control), 0);
    store_u8(rdram, at(gs::transition_running), 0);
    finish(rdram, ctx, arg0(ctx), 4);
}

// The alpha falls; at 0 the cover is hidden and the fade ends.
void screen_fade_out_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    store_u16(rdram, kDisplayHold, 0);
    set_counter(rdram, counter(rdram) - 1);
    if (counter(rdram) != 0) {
        const uint32_t state = cover_state(rdram, parts);
        store_u8(rdram, state + cover::alpha, alpha_at(rdram));
        store_u16(rdram, state + cover::blend, kTranslucent);
        return;
    }
    store_u8(rdram, load_u32(rdram, parts) + 0x22, 0);
    store_u8(rdram, at(gs::transition_running), 0);
    store_u8(rdram, at(gs::fade_control), kind(rdram));
    finish(rdram, ctx, object, layer(rdram));
}

// a0 parent, a1-a3 red, green, blue; stack: duration, hold time, kind (0 hold,
// 1 in, 2 out), layer selector. Nothing while a fade object exists.
void screen_fade_begin(uint8_t* rdram, vuderu_context* ctx) {
    if ((load_u8(rdram, at(gs::fade_control)) & kExists) != 0 && load_u32(rdram, at(gs::fade_object)) != 0) return;
    const uint32_t r = arg1(ctx), g = arg2(ctx), b = arg3(ctx);
    const uint32_t duration = stack_arg(rdram, ctx, 4), hold = stack_arg(rdram, ctx, 5);
    const uint32_t kind = stack_arg(rdram, ctx, 6), layer = stack_arg(rdram, ctx, 7);
    const uint32_t object = call(rdram, ctx, vram::object_create_child, arg0(ctx), kFadeTemplate);
    store_u32(rdram, at(gs::fade_object), object);
    if (object == 0) return;
    store_u8(rdram, at(gs::transition_running), 1);
    store_u8(rdram, at(gs::fade_colour), static_cast<uint8_t>(r));
    store_u8(rdram, at(gs::fade_colour) + 1, static_cast<uint8_t>(g));
    store_u8(rdram, at(gs::fade_colour) + 2, static_cast<uint8_t>(b));
    store_u16(rdram, at(gs::fade_duration), static_cast<uint16_t>(duration));
    store_u16(rdram, at(gs::fade_hold), static_cast<uint16_t>(hold));
    store_u8(rdram, at(gs::fade_control), static_cast<uint8_t>(kind));
    store_u8(rdram, at(gs::fade_layer), static_cast<uint8_t>(layer));
}

// Only reads the mode byte: no defined result.
void screen_fade_mode_peek(uint8_t* rdram, vuderu_context*) { (void)load_u8(rdram, at(gs::fade_control)); }
void screen_fade_mode_peek_b(uint8_t* rdram, vuderu_context*) { (void)load_u8(rdram, at(gs::fade_control)); }

// Forgets the fade without destroying its object.
void screen_fade_reset(uint8_t* rdram, vuderu_context*) {
    store_u32(rdram, at(gs::fade_object), 0);
    store_u8(rdram, at(gs::fade_control), 0);
    store_u16(rdram, at(gs::fade_duration), 0);
    store_u16(rdram, at(gs::fade_hold), 0);
    set_counter(rdram, 0);
}

}  // namespace game
