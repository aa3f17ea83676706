// The single-actor dialogue of areas 20-29: a model part of kind 3 at
// (-600.0, 0.0, -20.0) and actor C (kind 48) placed high above its spot; on
// flag 115 (cleared) C blends in and drops to its spot and talks five lines,
// then seven more; C turns away until 6144, is removed, and flag 119 is set.
// A second entry on the C the module word holds flashes white with the area's
// new colours and goes on with the second dialogue. The dialogues, the flash
// and the closing turn are rows of the forms in actor_scene.h (rows in
// area_20_steps.h).
#include "game/area_20/area_20_steps.h"
#include "game/area_modules/area_kit.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_20.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::area_20 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace ot = steps::one_talk;

// The model part, actor C spawned.
void func_8024D8A4_11336E4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    am::template_parts(rdram, ctx, o, 0x80000C00);
    call(rdram, ctx, gv::object_gather_parts, o);
    call(rdram, ctx, gv::set_part_animation, o, 0, 3, 1);
    if (const uint32_t c = am::module_compact(rdram, o, am::kGatheredParts, 0, "func_8024D8A4_11336E4",
                                              vram::func_8024D8A4_11336E4)) {
        store_u32(rdram, c + 0x30, 0x80254260);
        store_u32(rdram, c + 0x24, 0x100);
        store_f32(rdram, c + 0x04, -600.0f);
        store_f32(rdram, c + 0x08, 0.0f);
        store_f32(rdram, c + 0x0C, -20.0f);
        for (uint32_t k = 0; k < 4; ++k) store_u8(rdram, c + 0x48 + k, 255);
        for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, c + 0x18 + 4 * k, 1.0f);
    }
    store_u32(rdram, ot::kC, call(rdram, ctx, gv::actor_spawn, 48));
    go(rdram, ctx, o, vram::func_8024DA04_1133844);
}

// Flag 115 (cleared): C blends in and is put on its spot in the same frame.
void func_8024DA8C_11338CC(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!flag_on(rdram, ctx, 115)) return;
    call(rdram, ctx, gv::event_flag_clear, 115);
    const uint32_t c = load_u32(rdram, ot::kC);
    call(rdram, ctx, gv::actor_command_2, c, ot::kC1, 20);
    call(rdram, ctx, gv::actor_set_position, c, f32_bits(590.8f), f32_bits(-130.0f), f32_bits(110.7f));
    store_u16(rdram, o + ot::kCounter, 0);
    go(rdram, ctx, o, vram::func_8024DB10_1133950);
}

}  // namespace game::area_20
