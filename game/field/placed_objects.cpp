// Two small placed objects of the field: a solid one, whose collision shape
// (entry 1 of its kind) takes part in the segment queries, and a sign whose
// root part shows an entry of kind 120 chosen by event flags 3, 5 and 6 every
// frame. (Their idle state and the empty routines are rows of `returns_at_once`.)
#include "game/core/kind_table.h"
#include "game/records/kernel_records.h"
#include "game/support/routine.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::field {

namespace {
constexpr uint32_t kPlacedPartTemplate = 0x80164F40;
constexpr uint32_t kSolidFlag = 0x800;
constexpr uint32_t kSignKind = 134, kSignEntriesKind = 120;

bool flag_set(uint8_t* rdram, vuderu_context* ctx, uint32_t flag) {
    return call(rdram, ctx, ::game::vram::event_flag_test, flag) != 0;
}

// One part from the template, gathered and put where the placement says.
void placed_part(uint8_t* rdram, vuderu_context* ctx, uint32_t o) {
    call(rdram, ctx, ::game::vram::part_create, o, kPlacedPartTemplate);
    call(rdram, ctx, ::game::vram::object_gather_parts, o);
}
}  // namespace

void placed_solid_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    placed_part(rdram, ctx, o);
    store_u32(rdram, o + 0x2C, load_u32(rdram, o + 0x2C) | kSolidFlag);
    call(rdram, ctx, ::game::vram::place_part_from_spawn_record, o, 0);
    call(rdram, ctx, ::game::vram::set_part_animation_own_kind, o, 0, 0);
    const uint16_t kind = load_u16(rdram, o + 0x36);
    store_u32(rdram, o + 0x74,
              call(rdram, ctx, ::game::vram::resource_resolve, kinds::file_a(rdram, kind), kinds::entry(rdram, kind, 1)));
    call(rdram, ctx, ::game::vram::object_set_state, o, vram::placed_solid_idle);
}

void placed_sign_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    placed_part(rdram, ctx, o);
    call(rdram, ctx, ::game::vram::place_part_from_spawn_record, o, 0);
    call(rdram, ctx, ::game::vram::set_part_animation, o, 0, kSignKind, 0);
    call(rdram, ctx, ::game::vram::object_set_state, o, vram::placed_sign_state);
}

// Entry 0 with flag 6; else entry 1 when flags 5 and 3 are both clear or both
// set, entry 0 when one of them is.
void placed_sign_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t mask = (flag_set(rdram, ctx, 5) ? 1 : 0) + (flag_set(rdram, ctx, 3) ? 2 : 0);
    const uint32_t entry = flag_set(rdram, ctx, 6) ? 0 : (mask == 0 || mask == 3 ? 1 : 0);
    call(rdram, ctx, ::game::vram::set_root_part_entry_pointer, o, kSignEntriesKind, entry);
}

}  // namespace game::field
