// The lift shaft's scenery of areas 30-39: one part each, lit with the room's
// environment colour every frame; while the lift stands for its encounter
// (S = 8 to 10) it scrolls up and back one unit a frame, wrapping after 200;
// from S = 11 on it is gone.
#include "game/area_30/lift_sequence.h"
#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/area_30.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::area_30 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
// While the player root part word is 0 the routine leaves before creating anything and without
// setting a state, so a later call can begin from scratch.
void shaft_scenery_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (load_u32(rdram, gs::at(gs::player_root_part)) == 0) return;
    call(rdram, ctx, gv::part_create, o, am::kPartTemplate);
    call(rdram, ctx, gv::object_gather_parts, o);
    store_u32(rdram, o + am::obj::flags, load_u32(rdram, o + am::obj::flags) | 0x20);
    call(rdram, ctx, gv::place_part_from_spawn_record, o, 0);
    // One placement word carries both animation numbers, the first in the upper half: 0x00030005
    // would give 3 and 5.
    const uint32_t w = load_u32(rdram, load_u32(rdram, o + am::obj::placement) + 0x18);
    call(rdram, ctx, gv::set_part_animation, o, 0, w >> 16, w & 0xFFFF);
    if (const uint32_t p = am::module_part(rdram, o, am::kGatheredParts, 0, "shaft_scenery_init", vram::shaft_scenery_init)) {
        call(rdram, ctx, gv::part_set_priority, p, 0x80000C00);
        const uint32_t c = load_u32(rdram, p + kernel::part::compact);
        if (present_or_skip(c, "shaft_scenery_init", vram::shaft_scenery_init, "the part's compact record", 0x50)) {
            store_u32(rdram, c + 0x24, 19);
            store_u32(rdram, c + 0x30, call(rdram, ctx, gv::part_mode_display_list, p));
            am::take_environment_colour(rdram, c);
        }
    }
    // The state is set even when the part or its compact record was missing; the scroll routine
    // then gets c = 0 and leaves the part alone.
    call(rdram, ctx, gv::object_set_state, o, vram::shaft_scenery_scroll);
}

void shaft_scenery_scroll(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t c = am::module_compact(rdram, o, am::kGatheredParts, 0, "shaft_scenery_scroll", vram::shaft_scenery_scroll);
    if (c != 0) am::take_environment_colour(rdram, c);
    const int32_t s = lift::sequence_state(rdram);
    if (s < 8) return;
    if (c != 0) {
        float y = load_f32(rdram, c + am::compact::y), z = load_f32(rdram, c + am::compact::z);
        // The wrap is tested before the step, so a y of 160 becomes -40 and is stored as -39,
        // while z gains 199. Both coordinates jump by the same 200 in opposite directions, which
        // keeps y + z unchanged and the part on its slanted path.
        if (y >= 160.0f) {
            y = static_cast<float>(y - 200.0);
            z = static_cast<float>(z + 200.0);
        }
        store_f32(rdram, c + am::compact::y, static_cast<float>(y + 1.0));
        store_f32(rdram, c + am::compact::z, static_cast<float>(z - 1.0));
    }
    // This stands outside the test of c so that an object without a part is destroyed too. A part
    // that is there still makes one last step in the same call.
    if (s >= 11) call(rdram, ctx, gv::object_destroy, o);
}

}  // namespace game::area_30
