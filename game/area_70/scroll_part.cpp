// The scrolling part: one part of kind 659 whose second colour's red and
// green bytes count up together every frame.
#include "game/area_70/room.h"
#include "game/area_modules/area_kit.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_70.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::area_70 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;

void file20_scroll_part_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    one_part(rdram, ctx, o, 0x80000600);
    call(rdram, ctx, gv::set_part_animation, o, 0, 659, 2);
    call_args(rdram, ctx, gv::set_part_entry_pointer, {o, 659, 3, 0, 0});
    if (const uint32_t c = am::module_compact(rdram, o, am::kGatheredParts, 0, "file20_scroll_part_setup",
                                              vram::file20_scroll_part_setup)) {
        // The new bits are added to the flags already in the record, while the words and bytes
        // below are overwritten.
        store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | 0x4100);
        store_u32(rdram, c + 0x30, 0xC0244338);
        store_u8(rdram, c + 0x4B, 128);
        // Both counting bytes start at 0. The run state adds 1 to each in the same step, so this
        // equal start is what keeps them equal afterwards.
        store_u8(rdram, c + 0x4C, 0);
        store_u8(rdram, c + 0x4D, 0);
        store_u8(rdram, c + 0x4E, 255);
        store_u8(rdram, c + 0x4F, 255);
    }
    call(rdram, ctx, gv::object_set_freezable, o);
    call(rdram, ctx, gv::object_set_state, o, vram::file20_scroll_part_run);
}

void file20_scroll_part_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // The part's record is looked up again on each step and not kept in the object; when there is
    // none, the step does nothing.
    const uint32_t c = am::module_compact(rdram, o, am::kGatheredParts, 0, "file20_scroll_part_run", vram::file20_scroll_part_run);
    if (c == 0) return;
    // The cast back to a byte makes the count wrap from 255 to 0, so the pattern repeats every 256
    // steps. After 300 steps from the start both bytes hold 300 - 256 = 44.
    store_u8(rdram, c + 0x4C, static_cast<uint8_t>(load_u8(rdram, c + 0x4C) + 1));
    store_u8(rdram, c + 0x4D, static_cast<uint8_t>(load_u8(rdram, c + 0x4D) + 1));
}

}  // namespace game::area_70
