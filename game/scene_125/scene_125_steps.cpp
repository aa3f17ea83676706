// Scene 125's routines written by hand: the camera bob's start and step.
#include "game/scene_125/scene_125.h"
#include "game/support/routine.h"
#include "game/vram/scene_125.h"

namespace game::scene_125 {

namespace {
// The camera slot's eye y, through the camera part's word: a missing word is
// reported once for the routine (`self`) and the access skipped; the step that
// called it is named again for its own reports.
bool eye_y(uint8_t* rdram, uint32_t self, uint32_t& at) {
    const uint32_t caller = steps::current_step_vram;
    steps::current_step_vram = self;
    const bool found = steps::reach(rdram, steps::camera_field(0x34), at);
    steps::current_step_vram = caller;
    return found;
}
}  // namespace

// The bob's base is the eye's y as it stands; offset 0.0; velocity and
// acceleration from the module's start pair.
void bob_start(uint8_t* rdram, vuderu_context*) {
    uint32_t at = 0;
    if (eye_y(rdram, vram::bob_start, at)) store_f32(rdram, kBobBase, load_f32(rdram, at));
    store_f32(rdram, kBobOffset, 0.0f);
    store_f32(rdram, kBobVelocity, load_f32(rdram, kBobStartPair));
    store_f32(rdram, kBobAcceleration, load_f32(rdram, kBobStartPair + 4));
}

// One call, in single precision: the old velocity added to the offset, the
// acceleration taken from the velocity. When offset x old offset is below 0.0
// (a change of sign: a product of 0.0 is none, and a NaN compares false) the
// pair for the new sign is loaded. Then the eye's y = base + offset.
void bob_step(uint8_t* rdram, vuderu_context*) {
    const float old = load_f32(rdram, kBobOffset);
    const float offset = old + load_f32(rdram, kBobVelocity);
    store_f32(rdram, kBobOffset, offset);
    store_f32(rdram, kBobVelocity, load_f32(rdram, kBobVelocity) - load_f32(rdram, kBobAcceleration));
    if (offset * old < 0.0f) {
        const uint32_t pair = offset < 0.0f ? kBobNegativePair : kBobPositivePair;
        store_f32(rdram, kBobVelocity, load_f32(rdram, pair));
        store_f32(rdram, kBobAcceleration, load_f32(rdram, pair + 4));
    }
    uint32_t at = 0;
    if (eye_y(rdram, vram::bob_step, at)) store_f32(rdram, at, load_f32(rdram, kBobBase) + offset);
}

}  // namespace game::scene_125
