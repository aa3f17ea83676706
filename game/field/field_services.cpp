// Small services of the field code that other code files call: the field's
// sound request, a sound started unless it plays, a sound at a point within a
// range of the camera, and an angle moved part of the way toward another along
// the shorter direction.
#include "game/sdk_math/sdk_math_vram.h"
#include "game/sound/sound_vram.h"
#include "game/state/game_state.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"

namespace game::field {

namespace {
constexpr int32_t kTurn = 0x2000, kHalfTurn = 0x1000;
// The field sound request: mode, word, id and the two halfwords it clears.
constexpr uint32_t kRequestMode = 0x801BBE0C, kRequestWord = 0x801BBE10, kRequestA = 0x801BBE14,
                   kRequestB = 0x801BBE16, kRequestId = 0x801BBE18;
}  // namespace

// a0 id, a1 mode, a2 word: records the field's sound request. Mode 0 clears
// id and mode; 1 and 4 play the id at once (4 grouped) and clear the mode; 3
// plays it and keeps the request; 2 and 5 keep the word's low half. v0 1, or 0
// for modes 6 and up (nothing stored).
void field_sound_request(uint8_t* rdram, vuderu_context* ctx) {
    const uint16_t id = static_cast<uint16_t>(arg0(ctx)), mode = static_cast<uint16_t>(arg1(ctx));
    const uint32_t word = arg2(ctx);
    if (mode >= 6) return set_v0(ctx, 0);
    store_u16(rdram, kRequestId, id);
    store_u16(rdram, kRequestMode, mode);
    store_u32(rdram, kRequestWord, word);
    store_u16(rdram, kRequestA, 0);
    store_u16(rdram, kRequestB, 0);
    switch (mode) {
        case 0:
            store_u16(rdram, kRequestId, 0);
            store_u16(rdram, kRequestMode, 0);
            break;
        case 1:
        case 4:
            call(rdram, ctx, mode == 1 ? ::game::vram::sound_play : ::game::vram::sound_play_grouped, id);
            store_u16(rdram, kRequestMode, 0);
            break;
        case 3:
            call(rdram, ctx, ::game::vram::sound_play, id);
            break;
        default:  // 2 and 5
            store_u16(rdram, kRequestB, static_cast<uint16_t>(word));
            break;
    }
    set_v0(ctx, 1);
}

// a0 id: sound_play_grouped(id) unless the id is playing.
void sound_start_if_stopped(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t id = arg0(ctx) & 0xFFFF;
    if (call(rdram, ctx, ::game::vram::sound_is_playing, id) == 0) call(rdram, ctx, ::game::vram::sound_play_grouped, id);
}

// f12, f14, a2 point, a3 range (bits), arg5 sound id: the sound plays when the
// point lies within the range of the camera's eye; nothing otherwise. Its pan
// and volume by the point's place are not given yet: it plays as it is.
void sound_at_point_ranged(uint8_t* rdram, vuderu_context* ctx) {
    const float x = ctx->f12.fl, y = ctx->f14.fl, z = std::bit_cast<float>(arg2(ctx));
    const float range = std::bit_cast<float>(arg3(ctx));
    const uint32_t id = stack_arg(rdram, ctx, 4);
    const uint32_t view = load_u32(rdram, gs::at(gs::camera_view_part));
    const uint32_t cam = view != 0 ? load_u32(rdram, view + 0x2C) : 0;
    if (cam == 0) return;  // no camera yet: nothing to measure from
    const float dx = x - load_f32(rdram, cam + 0x30), dy = y - load_f32(rdram, cam + 0x34),
                dz = z - load_f32(rdram, cam + 0x38);
    ctx->f12.fl = dx * dx + dy * dy + dz * dz;
    call(rdram, ctx, ::game::vram::float_sqrt);
    if (ctx->f0.fl > range) return;
    call(rdram, ctx, ::game::vram::sound_play, id);
}

// a0 angle, a1 target angle, a2 fraction (bits): v0 the angle moved that part
// of the way toward the target along the shorter direction, 8192 units a turn;
// at exactly half a turn it goes the long way round the other side.
void angle_lerp(uint8_t*, vuderu_context* ctx) {
    const int32_t a = static_cast<int32_t>(arg0(ctx) & (kTurn - 1)), b = static_cast<int32_t>(arg1(ctx) & (kTurn - 1));
    const float t = std::bit_cast<float>(arg2(ctx));
    const float from = static_cast<float>(a);
    const int32_t d = a < b ? b - a : a - b;
    const int32_t sign = a < b ? 1 : -1;  // the direction of the near way
    float r;
    if (d < kHalfTurn) r = from + static_cast<float>(sign) * (t * static_cast<float>(d));
    else r = from - static_cast<float>(sign) * (t * static_cast<float>(kTurn - d));
    set_v0(ctx, static_cast<uint32_t>(mips::trunc_w(r)) & (kTurn - 1));
}

}  // namespace game::field
