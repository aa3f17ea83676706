// The walking kind-48 actor: placed at (0.0, -200.0, -100.0), it walks along
// x to 80.0, turns 91 a frame to exactly 4061, walks until its z is down to
// the module's limit, gestures while its animation carries it, talks through
// five messages with three views (the later lines are rows of the talk-line
// form), puts the player once, and ends with the timed camera move, sound
// 443, a light burst and flag 115, the cue of the ride-and-burst event.
#include <bit>

#include "game/area_20/area_20_steps.h"
#include "game/area_modules/area_kit.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_20.h"
#include "game/vram/core.h"
#include "game/vram/field_control.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_20 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace wt = steps::walk_talk;
namespace walk_talk {
constexpr uint32_t kWalkEnd = 0x80259178;  // double: the walk's end in z
constexpr uint32_t kCounter = 0x9C;
uint32_t part0(uint8_t* rdram, uint32_t o, uint32_t vram) { return am::first_part_state(rdram, o, "walk_talk", vram); }
// The animation's motion of this frame added to part 0 when at most 5.0 long.
void carry(uint8_t* rdram, vuderu_context* ctx, uint32_t o) {
    call(rdram, ctx, field_control::vram::object_apply_anim_motion, o, std::bit_cast<uint32_t>(5.0f));
}
// The frame counter: 1 on the first frame (it reads 0), else one more.
bool first_frame(uint8_t* rdram, uint32_t o) {
    const uint16_t n = load_u16(rdram, o + kCounter);
    store_u16(rdram, o + kCounter, n == 0 ? 1 : static_cast<uint16_t>(n + 1));
    return n == 0;
}
}  // namespace walk_talk
namespace wk = walk_talk;

// Along x until part 0's x is 80.0 or more.
void func_8024990C_112F74C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    am::animate(rdram, ctx, o);
    const uint32_t s = wk::part0(rdram, o, vram::func_8024990C_112F74C);
    if (s != 0 && load_f32(rdram, s + 0x04) >= 80.0f) go(rdram, ctx, o, vram::func_80249970_112F7B0);
}

// The turn: 91 a frame (a plain s16 sum), clamped to 4061 on the frame it gets there.
void func_80249970_112F7B0(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    am::animate(rdram, ctx, o);
    const uint32_t s = wk::part0(rdram, o, vram::func_80249970_112F7B0);
    if (s == 0) return;
    const int16_t h = static_cast<int16_t>(load_u16(rdram, s + 0x12) + 91);
    store_u16(rdram, s + 0x12, static_cast<uint16_t>(h));
    if (h < 4061) return;
    store_u16(rdram, s + 0x12, 4061);
    go(rdram, ctx, o, vram::func_802499E8_112F828);
}

// On until the module's double is at least part 0's z (compared in double).
void func_802499E8_112F828(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    am::animate(rdram, ctx, o);
    const uint32_t s = wk::part0(rdram, o, vram::func_802499E8_112F828);
    if (s == 0 || !(load_f64(rdram, wk::kWalkEnd) >= static_cast<double>(load_f32(rdram, s + 0x0C)))) return;
    set_reference(rdram, ctx, wt::kR1);
    go(rdram, ctx, o, vram::func_80249A84_112F8C4);
}

// The gesture, carried while it plays; at its end the player's action, M0, R2.
void func_80249A84_112F8C4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (am::animate(rdram, ctx, o) == 0) return wk::carry(rdram, ctx, o);
    player_animation(rdram, ctx, wt::kGesture);
    call(rdram, ctx, gv::message_start, wt::kM0);
    set_reference(rdram, ctx, wt::kR2);
    store_u16(rdram, o + wk::kCounter, 0);
    go(rdram, ctx, o, vram::func_80249B54_112F994);
}

// Heading 0 on the first frame; carried until the animation has ended with no
// message open; then view C1, M1, R3.
void func_80249B54_112F994(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (wk::first_frame(rdram, o))
        if (const uint32_t s = wk::part0(rdram, o, vram::func_80249B54_112F994)) store_u16(rdram, s + 0x12, 0);
    if (am::animate(rdram, ctx, o) == 0 || !message_idle(rdram, ctx)) return wk::carry(rdram, ctx, o);
    staged_view(rdram, ctx, o, wt::kC1);
    call(rdram, ctx, gv::message_start, wt::kM1);
    set_reference(rdram, ctx, wt::kR3);
    go(rdram, ctx, o, vram::func_80249CF8_112FB38);
}

// x 112.5 on the first frame; at the animation's end the next view staged
// (not sent) and R7.
void func_8024A120_112FF60(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (wk::first_frame(rdram, o))
        if (const uint32_t s = wk::part0(rdram, o, vram::func_8024A120_112FF60)) store_f32(rdram, s + 0x04, 112.5f);
    if (am::animate(rdram, ctx, o) == 0) return;
    stage_floats(rdram, 0x802591C8, 6);
    set_reference(rdram, ctx, wt::kR7);
    store_u16(rdram, o + wk::kCounter, 0);
    go(rdram, ctx, o, vram::func_8024A224_1130064);
}

// Ten frames of nothing; then animated with the timed move C4 every frame
// until the move is complete on a frame the animation ends: sound 443, the
// light, flag 115, idle.
void func_8024A224_1130064(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (count_step(rdram, o, wk::kCounter) < 10) return;
    const uint32_t ended = am::animate(rdram, ctx, o);
    if (staged_view(rdram, ctx, o, wt::kC4) != 0 || ended == 0) return;
    call(rdram, ctx, gv::sound_play, 443);
    const auto b = [](float f) { return std::bit_cast<uint32_t>(f); };
    ctx->f12.fl = 120.0f;
    ctx->f14.fl = -190.0f;
    call_args(rdram, ctx, gv::spawn_param_object,
              {0, 0, b(-440.0f), b(0.0f), b(0.0f), b(0.0f), b(0.0f), 255, 255, 255, 0, 128, 128, 128,
               static_cast<uint32_t>(-4), load_u32(rdram, 0x802591E8), 0, 0});
    call(rdram, ctx, gv::event_flag_set, 115);
    go(rdram, ctx, o, vram::func_8024A3B4_11301F4);
}

}  // namespace game::area_20
