// The kind-248 actor's shared steps: its variant, its attachment point 6 and
// the vertical countdown state its rise and its sinking are rows of.
#include "game/area_10/kind_248.h"

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_10::kind_248 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;

// The variant is the top byte of the placement record's word at +0x10: a word of 0x05001234 gives
// 5.
uint32_t variant(uint8_t* rdram, uint32_t object) {
    return load_u32(rdram, load_u32(rdram, object + am::obj::placement) + 0x10) >> 24;
}

// The kernel routine writes the point into stack scratch, so the three floats are read into the
// result before the frame is released.
std::array<float, 3> point6(uint8_t* rdram, vuderu_context* ctx, uint32_t object) {
    StackFrame out(ctx, 12);
    call(rdram, ctx, gv::model_point_world_position, out.addr(), am::kGatheredParts,
         load_u32(rdram, object + am::kModelHeader), kAttachPoint);
    return {load_f32(rdram, out.addr()), load_f32(rdram, out.addr(4)), load_f32(rdram, out.addr(8))};
}

// One frame of a vertical move. The step is applied before the countdown is tested, so the frame
// that ends the count still moves. Without a part state only the movement is skipped; the count
// still runs and the state still changes.
void vertical_leg(uint8_t* rdram, vuderu_context* ctx, const VerticalLeg* leg) {
    const uint32_t o = arg0(ctx);
    if (leg->animate_first) am::animate(rdram, ctx, o);
    if (const uint32_t s = am::first_part_state(rdram, o, leg->name, leg->vram)) {
        // A non-zero step_at overrides the row's own step, which is why the rise can carry 0.0
        // there. The sum is made in double and narrowed once on storing.
        const double step = leg->step_at != 0 ? load_f64(rdram, leg->step_at) : leg->step;
        store_f32(rdram, s + 0x08, static_cast<float>(static_cast<double>(load_f32(rdram, s + 0x08)) + step));
    }
    if (!leg->animate_first) am::animate(rdram, ctx, o);
    if (!am::countdown_done(rdram, o + kCountdown)) return;
    am::start_blend(rdram, o);
    if (leg->sound != 0) call(rdram, ctx, gv::sound_play_twin, leg->sound);
    call(rdram, ctx, gv::object_set_state, o, leg->next);
}

// Tested before it is lowered: a delay of 2 gives false, false, then true. Zero is left as it is,
// so further calls stay true and the count never wraps to 65535.
bool delay_over(uint8_t* rdram, uint32_t o) {
    const uint16_t d = load_u16(rdram, o + kDelay);
    if (d == 0) return true;
    store_u16(rdram, o + kDelay, static_cast<uint16_t>(d - 1));
    return false;
}

// Three consecutive signed halfwords, so the eye holds whole units and may be negative.
std::array<float, 3> eye_point(uint8_t* rdram, uint32_t object) {
    std::array<float, 3> e{};
    for (uint32_t i = 0; i < 3; ++i) e[i] = static_cast<float>(load_s16(rdram, object + kEyePoint + 2 * i));
    return e;
}

// A missing state gives the origin, which callers cannot tell from an actor standing there.
std::array<float, 3> root_position(uint8_t* rdram, uint32_t object, const char* routine, uint32_t vram) {
    const uint32_t s = am::first_part_state(rdram, object, routine, vram);
    if (s == 0) return {};
    return {load_f32(rdram, s + 4), load_f32(rdram, s + 8), load_f32(rdram, s + 12)};
}

uint32_t view(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t site, uint32_t number, uint32_t mode,
              const std::array<float, 3>& eye, float look_speed, const std::array<float, 3>& look) {
    const am::CameraRow row{site, number, mode, 1, kTogether, {eye[0], eye[1], eye[2]}, look_speed,
                            {look[0], look[1], look[2]}, 0.0f, 35.0f, -1, -1};
    return am::camera_request(rdram, ctx, object, row);
}

std::array<float, 3> low_eye(uint8_t* rdram, const char* routine, uint32_t vram) {
    const uint32_t node = load_u32(rdram, gs::at(gs::camera_view_part));
    // A null node gives a null state here, so nothing is read through it and the check below
    // handles both cases.
    const uint32_t s = node != 0 ? load_u32(rdram, node + kernel::part::state) : 0;
    if (!present_or_skip(s, routine, vram, "the camera node's state", 0x3C)) return {0.0f, -544.0f, 0.0f};
    return {load_f32(rdram, s + 0x30), -544.0f, load_f32(rdram, s + 0x38)};
}

namespace {
std::array<float, 3> leg_eye(uint8_t* rdram, uint32_t o, const ViewedLeg* leg) {
    switch (leg->eye) {
        case ViewedLeg::kFixedView:
            return {144.0f, load_f32(rdram, leg->eye_y_at), load_f32(rdram, leg->eye_z_at)};
        case ViewedLeg::kLowEye:
            return low_eye(rdram, leg->name, leg->vram);
        case ViewedLeg::kEyePoint:
            break;
    }
    // Reached by kEyePoint and by any value the switch does not list.
    return eye_point(rdram, o);
}
}  // namespace

// One frame of a viewed state. The camera is asked again on each call, even while the blend is
// still running, and it looks at point 6 as it stood before this call's animate.
void viewed_leg(uint8_t* rdram, vuderu_context* ctx, const ViewedLeg* leg) {
    const uint32_t o = arg0(ctx);
    const auto look = point6(rdram, ctx, o);
    view(rdram, ctx, o, leg->site, leg->number, 0, leg_eye(rdram, o, leg), leg->look_speed, look);
    const bool odd = (variant(rdram, o) & 1) != 0;
    if (leg->ref_odd != 0) {
        // Even variants take ref_even when the row has one; otherwise both parities share ref_odd.
        // In departure_last variant 6 blends to kShowRef and 5 to kRestRef. A zero ref_odd skips
        // the blend altogether.
        const uint32_t ref = leg->ref_even != 0 && !odd ? leg->ref_even : leg->ref_odd;
        if (am::blend_step(rdram, ctx, o, ref, 10) != 0) return;
    }
    const uint32_t ended = am::animate(rdram, ctx, o);
    // A counted row ignores the animation's end and leaves on its countdown; the others leave when
    // animate reports the end.
    if (leg->counted ? !am::countdown_done(rdram, o + kCountdown) : ended == 0) return;
    am::start_blend(rdram, o);
    // In departure_walk variant 7 plays 1640 and variant 6 plays 1643. A zero twin_even gives even
    // variants the odd sound, and a zero result plays nothing.
    if (const uint16_t twin = odd || leg->twin_even == 0 ? leg->twin_odd : leg->twin_even) call(rdram, ctx, gv::sound_play_twin, twin);
    if (leg->sound_at != 0) {
        const auto p = root_position(rdram, o, leg->name, leg->vram);
        am::sound_at(rdram, ctx, {p[0], p[1], p[2]}, leg->sound_at, load_f32(rdram, leg->sound_volume_at), 1.0f);
    }
    // Zero in a row means leave the byte alone, so a row cannot use these fields to clear one.
    if (leg->handshake != 0) store_u8(rdram, kHandshake, leg->handshake);
    if (leg->byte_3e != 0) store_u8(rdram, o + 0x3E, leg->byte_3e);
    if (leg->script_end) am::player_script_end(rdram);
    call(rdram, ctx, gv::object_set_state, o, leg->next);
}

}  // namespace game::area_10::kind_248
