// The lift (up on flag 493, flag 494 above 210.0, down to rest at 210.0 once
// the flag is clear), the gate (sinks on flag 496 or 495 to -500.0) and the red
// glow (fades in, then grows and shrinks with controller 1's C-left/C-right).
#include "game/area_modules/area_kit.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_90.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::area_90 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;

namespace {
constexpr uint32_t kLiftTop = 0x80252574, kGateSpeed = 0x80252578;
// These fields overlap, since the float at +0x90 also covers +0x92. They belong to different
// objects: the gate uses the step, the glow uses the countdown.
constexpr uint32_t kGateStep = 0x90, kCountdown = 0x92;
constexpr uint32_t kPad1Held = 0x80089476;
constexpr uint16_t kCLeft = 0x0002, kCRight = 0x0001;
constexpr float kLiftRest = 210.0f;

// Returns 0 when the part is missing, and each caller then leaves the part alone. name and at
// identify the calling routine.
uint32_t first(uint8_t* rdram, uint32_t o, const char* name, uint32_t at) {
    return am::module_compact(rdram, o, am::kGatheredParts, 0, name, at);
}
bool flag(uint8_t* rdram, vuderu_context* ctx, uint32_t n) { return call(rdram, ctx, gv::event_flag_test, n) != 0; }
void next(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t state) {
    call(rdram, ctx, gv::object_set_state, o, state);
}
// Adds the same amount to all three fields; it does not multiply, so unequal values keep their
// differences and not their ratio.
void scale_by(uint8_t* rdram, uint32_t c, float d) {
    for (uint32_t f : {0x18u, 0x1Cu, 0x20u}) store_f32(rdram, c + f, load_f32(rdram, c + f) + d);
}
}  // namespace

void file22_lift_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (flag(rdram, ctx, 493)) next(rdram, ctx, o, vram::file22_lift_rise);
}

// Climbs 1.0 per call. The top is tested after the new height is stored, so the lift may stop up
// to just under 1.0 above the value at kLiftTop.
void file22_lift_rise(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t c = first(rdram, o, "file22_lift_rise", vram::file22_lift_rise);
    if (c == 0) return;
    const float y = load_f32(rdram, c + am::compact::y) + 1.0f;
    store_f32(rdram, c + am::compact::y, y);
    // Strictly above: 210.0 itself does not set flag 494, 211.0 does. It is set again on each
    // further call of the climb.
    if (y > kLiftRest) call(rdram, ctx, gv::event_flag_set, 494);
    if (y >= load_f32(rdram, kLiftTop)) next(rdram, ctx, o, vram::file22_lift_wait_lower);
}

void file22_lift_wait_lower(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!flag(rdram, ctx, 493)) next(rdram, ctx, o, vram::file22_lift_lower);
}

// Goes down 1.0 per call and ends exactly at rest. From 211.0 the first call gives 210.0 and
// carries on; the second gives 209.0, which is put back to 210.0 before the lift goes idle.
void file22_lift_lower(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t c = first(rdram, o, "file22_lift_lower", vram::file22_lift_lower);
    if (c == 0) return;
    const float y = load_f32(rdram, c + am::compact::y) - 1.0f;
    store_f32(rdram, c + am::compact::y, y);
    if (y < kLiftRest) {
        store_f32(rdram, c + am::compact::y, kLiftRest);
        next(rdram, ctx, o, vram::state_idle_802422C8);
    }
}

void file22_gate_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t placement = load_u32(rdram, o + am::obj::placement);
    // The placement's byte +0x10 picks the flag: nonzero waits for 495, while zero or no placement
    // waits for 496.
    const uint32_t n = placement != 0 && load_u8(rdram, placement + 0x10) != 0 ? 495 : 496;
    if (flag(rdram, ctx, n)) next(rdram, ctx, o, vram::file22_gate_sink);
}

void file22_gate_sink(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t c = first(rdram, o, "file22_gate_sink", vram::file22_gate_sink);
    if (c == 0) return;
    // The step is used before it is refreshed, so the first call moves by whatever +0x90 already
    // held, and kGateSpeed counts from the second call on.
    const float y = load_f32(rdram, c + am::compact::y) - load_f32(rdram, o + kGateStep);
    store_f32(rdram, c + am::compact::y, y);
    store_f32(rdram, o + kGateStep, load_f32(rdram, kGateSpeed));
    // Reaching -500.0 exactly is enough to stop. The height is not clamped, so the gate rests
    // wherever its last step took it.
    if (!(y > -500.0f)) next(rdram, ctx, o, vram::state_idle_802424EC);
}

// Raises the alpha byte by 1 per call. The countdown, not the alpha, ends the fade, and it runs
// even when the part is missing.
void file22_glow_fade_in(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (const uint32_t c = first(rdram, o, "file22_glow_fade_in", vram::file22_glow_fade_in))
        store_u8(rdram, c + 0x4B, static_cast<uint8_t>(load_u8(rdram, c + 0x4B) + 1));
    if (am::countdown_done(rdram, o + kCountdown)) next(rdram, ctx, o, vram::file22_glow_scale_by_pad);
}

// The two buttons are tested separately, so holding both adds 1.0 and takes it away again. This
// state installs no other.
void file22_glow_scale_by_pad(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = first(rdram, arg0(ctx), "file22_glow_scale_by_pad", vram::file22_glow_scale_by_pad);
    if (c == 0) return;
    if ((load_u16(rdram, kPad1Held) & kCLeft) != 0) scale_by(rdram, c, 1.0f);
    if ((load_u16(rdram, kPad1Held) & kCRight) != 0) scale_by(rdram, c, -1.0f);
}

}  // namespace game::area_90
