// The movers' appearance and camera callbacks named by the game's data: the
// appearance entry chosen by event flags, the mark drawn by the root part, the
// flag-40 clears and the camera holds.
#include "game/field_effects/hook_forms.h"
#include "game/field_effects/movers.h"
#include "game/records/game_state.h"
#include "game/vram/field_effects.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::field_effects {

namespace mover {
namespace {

constexpr uint32_t kMarkKind = 120;

// Entry `which` (first or second) of the object's mode row taken as its appearance.
void take_entry(uint8_t* rdram, vuderu_context* ctx, uint32_t object, bool second) {
    const uint16_t entry = load_u16(rdram, listed::row(rdram, object) + (second ? listed::kRowEntry2 : listed::kRowEntry));
    store_u32(rdram, object + kEntry, call(rdram, ctx, ::game::vram::kind_entry_pointer, load_u16(rdram, object + kKind), entry));
}

// With event flag 10 set: the second entry and mode 2.
void switch_rule(uint8_t* rdram, vuderu_context* ctx, uint32_t object) {
    if (!flag_set(rdram, ctx, 10)) return;
    take_entry(rdram, ctx, object, true);
    call(rdram, ctx, ::game::vram::object_set_mode, object, 2);
}

void mark(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t entry) {
    call(rdram, ctx, ::game::vram::set_root_part_entry_pointer, object, kMarkKind, entry);
}
}  // namespace
}  // namespace mover

// a0 mover: the first entry while (flag 5 clear or flag 3 set) and flag 6 clear, else the second; then the switch rule.
void mover_entry_by_flags_356(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const bool first = (!mover::flag_set(rdram, ctx, 5) || mover::flag_set(rdram, ctx, 3)) && !mover::flag_set(rdram, ctx, 6);
    mover::take_entry(rdram, ctx, object, !first);
    mover::switch_rule(rdram, ctx, object);
}

// a0 mover: the second entry with flag 3 set, else the first; then the switch rule.
void mover_entry_by_flag_3(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    mover::take_entry(rdram, ctx, object, mover::flag_set(rdram, ctx, 3));
    mover::switch_rule(rdram, ctx, object);
}

// a0 mover: the first entry with flag 3 set, else the second, and the mark (kind 120) entry 1 or 0.
void mover_entry_mark_by_flag_3(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const bool set = mover::flag_set(rdram, ctx, 3);
    mover::take_entry(rdram, ctx, object, !set);
    mover::mark(rdram, ctx, object, set ? 1 : 0);
}

// a0 mover: the mark (kind 120) entry 1.
void mover_mark_on(uint8_t* rdram, vuderu_context* ctx) { mover::mark(rdram, ctx, arg0(ctx), 1); }

void mover_flag40_clear(uint8_t* rdram, vuderu_context* ctx, uint16_t flag) {
    const uint32_t object = arg0(ctx);
    const uint8_t flags = load_u8(rdram, object + mover::kFlags);
    if ((flags & 0x40) != 0 && mover::flag_set(rdram, ctx, flag)) store_u8(rdram, object + mover::kFlags, flags & ~0x40);
}

void mover_camera_hold(uint8_t* rdram, vuderu_context* ctx, uint32_t record, uint32_t value) {
    const uint32_t object = arg0(ctx);
    listed::camera_request(rdram, ctx, record, value, object, 0, 1, 0.0f, listed::camera_eye(rdram), 0.0f,
                           listed::camera_look(rdram));
    mover::set_phase(rdram, object, 1);
    set_v0(ctx, 0);
}

}  // namespace game::field_effects
