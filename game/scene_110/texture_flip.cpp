// Scene 110's texture flip: the image of actor 3's part 0 (kind 162) switched
// between entries 0 and 1 of kind 1090 every 22 frames.
#include "game/scene_110/scene_110.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/step_forms.h"
#include "game/scene_steps/step_services.h"
#include "game/support/routine.h"

namespace game::scene_110 {

namespace sv = ::game::step_services;

// The flip's reset: count and image 0.
void func_801E34C0_127C570(uint8_t* rdram, vuderu_context*) {
    store_u32(rdram, kFlipCount, 0);
    store_u32(rdram, kFlipPhase, 0);
}

// One frame: the count (s32) goes up while at most 20; the call after, it
// restarts, the image flips and kind_entry_address stores the new image's
// address in +0x40 of part 0's compact record (reached through the gathered
// table and the object's part count; a missing one is said once, and no call).
void func_801E34D4_127C584(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t count = load_s32(rdram, kFlipCount);
    if (count <= 20) {
        store_u32(rdram, kFlipCount, static_cast<uint32_t>(count + 1));
        return;
    }
    store_u32(rdram, kFlipCount, 0);
    const uint32_t phase = load_u32(rdram, kFlipPhase) ^ 1;
    store_u32(rdram, kFlipPhase, phase);
    steps::current_step_vram = 0x801E34D4;
    uint32_t image_word = 0;
    if (!steps::reach(rdram, steps::driver_part(steps::shapes::kActor3Pair, 0, 0x30, 0x40, steps::Width::u32), image_word)) return;
    call(rdram, ctx, sv::kind_entry_address, load_u32(rdram, steps::shapes::kActor3Pair), image_word, kFlipKind, phase);
}

}  // namespace game::scene_110
