// What the screens of code file 24 share: the alpha routines of sprite parts,
// the fade object's creation and end, the title's teardown, the game-state
// bytes reset and the stored-value readers.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/screen_module/screen_forms.h"
#include "game/screen_module/screen_vars.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/kernel.h"
#include "game/vram/screen_module.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::screen_module {

namespace {
namespace gv = ::game::vram;
namespace kp = ::game::kernel::part;

// The compact record of `part`, or 0 (reported once for `routine`) when the
// part or its record is missing.
uint32_t compact_of(uint8_t* rdram, uint32_t part, const char* routine, uint32_t address) {
    if (!present_or_skip(part, routine, address, "part", kp::size)) return 0;
    const uint32_t c = load_u32(rdram, part + kp::compact);
    return present_or_skip(c, routine, address, "compact record", kp::compact_size) ? c : 0;
}

}  // namespace

void stored_value(uint8_t* rdram, vuderu_context* ctx, uint32_t address, uint32_t bytes) {
    set_v0(ctx, bytes == 1 ? load_u8(rdram, address) : load_u16(rdram, address));
}

// a0 first part, a1 alpha, a2 count (low byte): the alpha of that many parts
// along the owner's list.
void parts_set_alpha(uint8_t* rdram, vuderu_context* ctx) {
    uint32_t part = arg0(ctx);
    const uint8_t alpha = static_cast<uint8_t>(arg1(ctx));
    for (uint32_t n = arg2(ctx) & 0xFF; n != 0; --n) {
        const uint32_t c = compact_of(rdram, part, "parts_set_alpha", vram::parts_set_alpha);
        if (c == 0) return;
        store_u8(rdram, c + compact::alpha, alpha);
        part = load_u32(rdram, part + kp::owner_next);
    }
}

// a0 part, a1 signed step (low byte): the alpha moved and clamped to 0..255;
// v0 1 when it clamped.
void part_alpha_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = compact_of(rdram, arg0(ctx), "part_alpha_step", vram::part_alpha_step);
    if (c == 0) return set_v0(ctx, 0);
    const int32_t sum = load_u8(rdram, c + compact::alpha) + static_cast<int8_t>(arg1(ctx));
    const int32_t kept = sum < 0 ? 0 : sum > 255 ? 255 : sum;
    store_u8(rdram, c + compact::alpha, static_cast<uint8_t>(kept));
    set_v0(ctx, kept != sum ? 1 : 0);
}

// a0 first part, a1 step, a2 count (low byte): `part_alpha_step` on each; v0
// the last one's result (0 for a count of 0).
void parts_alpha_step(uint8_t* rdram, vuderu_context* ctx) {
    uint32_t part = arg0(ctx), result = 0;
    const uint32_t step = arg1(ctx);
    for (uint32_t n = arg2(ctx) & 0xFF; n != 0; --n) {
        result = call(rdram, ctx, vram::part_alpha_step, part, step);
        if (!present_or_skip(part, "parts_alpha_step", vram::parts_alpha_step, "part", kp::size)) break;
        part = load_u32(rdram, part + kp::owner_next);
    }
    set_v0(ctx, result);
}

// a0 signed step: a new fade object with that step, v0 1; v0 0 when one exists
// (its step unchanged) or none could be made.
void fade_begin(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t step = arg0(ctx);
    if (load_u32(rdram, fade_object) != 0) return set_v0(ctx, 0);
    const uint32_t o = call_args(rdram, ctx, gv::spawn_object_in_class,
                                 {load_u32(rdram, kSpawnParent), load_u32(rdram, kFadeTemplate),
                                  load_u32(rdram, kFadeTemplate + 4), load_u32(rdram, kFadeTemplate + 8),
                                  load_u32(rdram, kFadeTemplate + 12), load_u32(rdram, kFadeTemplate + 16), kFadeClass});
    store_u32(rdram, fade_object, o);
    if (o == 0) return set_v0(ctx, 0);
    store_u8(rdram, o + screen_obj::own, static_cast<uint8_t>(step));
    set_v0(ctx, 1);
}

// a0 signed step: the fade object's new step and its removing run; v0 1, or 0
// without a fade object.
void fade_finish(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t step = arg0(ctx), o = load_u32(rdram, fade_object);
    if (o == 0) return set_v0(ctx, 0);
    store_u8(rdram, o + screen_obj::own, static_cast<uint8_t>(step));
    call(rdram, ctx, gv::object_set_state, o, vram::fade_run_remove);
    set_v0(ctx, 1);
}

// With a title controller: the fade object (if any) and the controller
// destroyed, v0 1 (the words keep their values); else v0 0.
void title_objects_destroy(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t title = load_u32(rdram, title_controller);
    if (title == 0) return set_v0(ctx, 0);
    if (const uint32_t fade = load_u32(rdram, fade_object); fade != 0) call(rdram, ctx, gv::object_destroy, fade);
    call(rdram, ctx, gv::object_destroy, title);
    set_v0(ctx, 1);
}

// The game-state bytes +0x17..+0x1C: 0, 1, 1, 0, 1, 1.
void state_bytes_reset(uint8_t* rdram, vuderu_context*) {
    const uint8_t bytes[] = {0, 1, 1, 0, 1, 1};
    for (uint32_t i = 0; i < std::size(bytes); ++i) store_u8(rdram, kStateBytes + i, bytes[i]);
}

// a0 the fade object: its black full-screen rectangle, transparent, drawn by
// the view of slot bit 0x800; then `fade_run`.
void fade_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, gv::open_slot_object, 0x800);
    {
        StackFrame frame(ctx, 8);
        call_args(rdram, ctx, gv::create_part_from_args2, {o, frame.addr(), 0, 0, 320, 240, 2, 0, 0, 0, 0});
    }
    call(rdram, ctx, gv::object_gather_parts, o);
    const uint32_t part = load_u32(rdram, kernel::kGatheredParts);
    if (present_or_skip(part, "fade_start", vram::fade_start, "rectangle part", kp::size))
        store_u16(rdram, part + kp::layers, 0x800);
    store_u32(rdram, fade_object, o);
    call(rdram, ctx, gv::object_set_state, o, vram::fade_run);
}

void fade_step(uint8_t* rdram, vuderu_context* ctx, bool remove) {
    const uint32_t o = arg0(ctx), part = load_u32(rdram, arg1(ctx));
    const uint32_t step = static_cast<uint32_t>(static_cast<int32_t>(load_s8(rdram, o + screen_obj::own)));
    const bool limit = call(rdram, ctx, vram::part_alpha_step, part, step) != 0;
    if (!remove) return store_u8(rdram, fade_status, limit ? 2 : 1);
    if (!limit) return store_u8(rdram, fade_status, 1);
    store_u8(rdram, fade_status, 0);
    store_u32(rdram, fade_object, 0);
    call(rdram, ctx, gv::object_destroy, o);
}

}  // namespace game::screen_module
