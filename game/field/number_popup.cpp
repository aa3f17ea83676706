// The number pop-up: after a delay it shows a number of up to four digits with
// screen_number_create, holds it still for 20 frames, then throws the digits
// sideways along a parabola while they fade and shrink, and goes.
#include "game/field/screen_parts.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"

namespace game::field {

namespace {
namespace sr = screen_record;

constexpr uint32_t kDigits = 0x90, kNumber = 0x94, kSide = 0x96, kSelector = 0x97, kDelay = 0x98, kRightX = 0xA4,
                   kRowY = 0xA6, kMotion = 0xB0;
constexpr uint32_t kGravity = 0x80219340, kGravityUp = 0x80219348, kScaleStep = 0x80219350;  // doubles
constexpr uint32_t kThrownUp = 3;  // the selector that also throws upward, under the second gravity
}  // namespace

// a0 pop-up: counts its delay down, then shows the number (right half at x 200,
// left at 120, row 100) and starts the motion 20 frames before it moves.
void number_popup_wait_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint8_t delay = load_u8(rdram, o + kDelay);
    if (delay != 0) return store_u8(rdram, o + kDelay, static_cast<uint8_t>(delay - 1));
    store_u8(rdram, o + kDelay, 255);
    store_u16(rdram, o + kRightX, load_u8(rdram, o + kSide) != 0 ? 200 : 120);
    store_u16(rdram, o + kRowY, 100);
    call_args(rdram, ctx, vram::screen_number_create,
              {o, static_cast<uint32_t>(load_s16(rdram, o + kNumber)), static_cast<uint32_t>(load_s16(rdram, o + kRightX)),
               static_cast<uint32_t>(load_s16(rdram, o + kRowY)), load_u8(rdram, o + kSelector)});
    store_u16(rdram, o + kMotion, static_cast<uint16_t>(-20));
    call(rdram, ctx, ::game::vram::object_set_state, o, vram::number_popup_motion_state);
}

// a0 pop-up, a1 part table: 20 still frames, then 20 frames thrown toward its
// side (upward too for selector 3), fading by 12 and shrinking a frame; then it goes.
void number_popup_motion_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    const uint32_t selector = load_u8(rdram, o + kSelector);
    const float g = static_cast<float>(load_f64(rdram, selector == kThrownUp ? kGravityUp : kGravity));
    const int32_t k_up = selector == kThrownUp ? 10 : 0;
    const int32_t n = load_s16(rdram, o + kMotion);
    store_u16(rdram, o + kMotion, static_cast<uint16_t>(n + 1));
    if (n < 0) return;
    if (n >= 20) return call(rdram, ctx, ::game::vram::object_destroy, o), void();
    const int32_t c = n + 1, m = load_u8(rdram, o + kDigits);
    const int32_t x0 = load_s16(rdram, o + kRightX), y0 = load_s16(rdram, o + kRowY);
    const bool right = load_u8(rdram, o + kSide) != 0;
    const float fall = g * static_cast<float>(c * c) / 2.0f;
    const float scale = static_cast<float>(1.0 - static_cast<double>(c) * load_f64(rdram, kScaleStep));
    for (int32_t k = 0; k < m; ++k) {
        const uint32_t rec = owned_compact(rdram, o, parts, static_cast<uint32_t>(k), "number_popup_motion_state",
                                           vram::number_popup_motion_state);
        if (rec == 0) continue;
        const int32_t u = m - k;
        const int32_t x = right ? x0 - 12 * u + 12 + 6 * c : x0 - 12 * u + 12 - 6 * c;
        const int32_t y = right ? mips::trunc_w(static_cast<float>(y0 - k_up * c) + fall)
                                : mips::trunc_w(static_cast<float>(y0 + k_up * c) - fall);
        store_u16(rdram, rec + sr::x, static_cast<uint16_t>(x));
        store_u16(rdram, rec + sr::y, static_cast<uint16_t>(y));
        store_u8(rdram, rec + sr::alpha, static_cast<uint8_t>(255 - 12 * c));
        store_f32(rdram, rec + sr::scale_x, scale);
        store_f32(rdram, rec + sr::scale_y, scale);
    }
}

}  // namespace game::field
