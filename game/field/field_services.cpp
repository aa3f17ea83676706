// The field's sound service: the one pending field sound request and the
// object that serves its delayed modes through the mode table in the file's
// data, and sounds placed in the world, whose volume falls with the distance
// to the camera's eye and whose pan follows the point's direction from the
// camera's view.
#include <cmath>
#include <optional>

#include "game/collision/camera_probes.h"
#include "game/field/field_sounds.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk_math.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "game/sdk_math/float_sqrt.h"
#include "game/records/game_state.h"
#include "game/support/missing.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"

namespace game::field {

namespace {

using camera::atan2_of;
using camera::bits;
using camera::cos_of;
using camera::sin_of;

// The three distance laws' constants (doubles of the file's data).
constexpr uint32_t kRangedScale = 0x80218F68, kUnpannedScale = 0x80218F70, kFadeScale = 0x80218F78;
// The line sound's two x values (floats of the file's data) and its sound.
constexpr uint32_t kLineX1 = 0x80218F5C, kLineX2 = 0x80218F60;
constexpr uint32_t kLineSound = 505;

void play_delayed(uint8_t* rdram, vuderu_context* ctx, uint32_t driver) {
    const int16_t counter = static_cast<int16_t>(load_s16(rdram, sound::kDelay) - 1);
    store_u16(rdram, sound::kDelay, static_cast<uint16_t>(counter));
    if (counter != 0) return;
    ctx->r6 = 0;  // the second parameter byte: none
    call(rdram, ctx, driver, load_u16(rdram, sound::kId));
    store_u16(rdram, sound::kCleared, 0);
    store_u16(rdram, sound::kMode, 0);
}

struct CameraView {
    camera::Vec eye, look;
};

// The camera slot's eye and look-at, or nothing (reported once for the routine)
// while there is no camera view part or slot.
std::optional<CameraView> camera_view(uint8_t* rdram, const char* routine, uint32_t vram) {
    const uint32_t part = load_u32(rdram, gs::at(gs::camera_view_part));
    if (!present_or_skip(part, routine, vram, "camera view part", 0x30)) return std::nullopt;
    const uint32_t slot = load_u32(rdram, part + 0x2C);
    if (!present_or_skip(slot, routine, vram, "camera slot", 0x48)) return std::nullopt;
    return CameraView{camera::load_vec(rdram, slot + 0x30), camera::load_vec(rdram, slot + 0x3C)};
}

uint32_t camera_yaw(uint8_t* rdram, vuderu_context* ctx, const CameraView& v) {
    return atan2_of(rdram, ctx, v.look[0] - v.eye[0], v.look[2] - v.eye[2]);
}

uint32_t camera_relative_angle(uint8_t* rdram, vuderu_context* ctx, const CameraView& v, float x, float z) {
    const uint32_t yaw = camera_yaw(rdram, ctx, v);
    return (yaw - atan2_of(rdram, ctx, x - v.eye[0], z - v.eye[2])) & 0x1FFF;
}

// A distance law's volume truncated toward zero; nothing for NaN or a value past
// the 32-bit range (the conversion's invalid result would count as positive).
std::optional<int32_t> law_value(float v) {
    if (!(v >= -2147483648.0f && v < 2147483648.0f)) return std::nullopt;
    return mips::trunc_w(v);
}

// A placed sound's point, range and id: f12, f14, a2 the point, a3 the range
// (bits), the stack word at sp + 0x10 the id.
struct PlacedSound {
    float x, y, z, range;
    uint32_t id;
};
PlacedSound placed_sound(uint8_t* rdram, const vuderu_context* ctx) {
    return {ctx->f12.fl, ctx->f14.fl, camera::from_bits(arg2(ctx)), camera::from_bits(arg3(ctx)),
            stack_arg(rdram, ctx, 4) & 0xFFFF};
}

// `point_distance` from the point to the camera's eye.
float eye_distance(uint8_t* rdram, vuderu_context* ctx, const PlacedSound& s, const CameraView& v) {
    ctx->f12.fl = s.x;
    ctx->f14.fl = s.y;
    call_args(rdram, ctx, ::game::vram::point_distance, {arg0(ctx), arg1(ctx), bits(s.z), bits(v.eye[0]), bits(v.eye[1]), bits(v.eye[2])});
    return ctx->f0.fl;
}

// The scale of a distance law: C / range in double, taken to single.
float law_scale(uint8_t* rdram, uint32_t constant, float range) {
    return static_cast<float>(load_f64(rdram, constant) / static_cast<double>(range));
}

// What the unpanned and fade laws start from: the sound, its distance from the
// eye and the law's scale (the range used as it is); nothing without a camera.
struct LawInput {
    PlacedSound sound;
    float dist, k;
};
std::optional<LawInput> unsigned_law(uint8_t* rdram, vuderu_context* ctx, const char* routine, uint32_t vram,
                                     uint32_t constant) {
    const PlacedSound s = placed_sound(rdram, ctx);
    const auto v = camera_view(rdram, routine, vram);
    if (!v) return std::nullopt;
    const float dist = eye_distance(rdram, ctx, s, *v);
    return LawInput{s, dist, law_scale(rdram, constant, s.range)};
}

// A voice parameter as the driver takes it: the value's low 16 bits, signed.
uint32_t voice_value(int32_t v) { return static_cast<uint32_t>(static_cast<int16_t>(v)); }

}  // namespace

// a0 id, a1 mode, a2 word: records the field's sound request. Mode 0 clears
// id and mode; 1 and 4 play the id at once (4 grouped) and clear the mode; 3
// plays it and keeps the request; 2 and 5 keep the word's low half as the
// delay. v0 1, or 0 for modes 6 and up (nothing stored). The word stays in a2
// for `sound_play`, which takes it as its second parameter byte.
void field_sound_request(uint8_t* rdram, vuderu_context* ctx) {
    const uint16_t id = static_cast<uint16_t>(arg0(ctx)), mode = static_cast<uint16_t>(arg1(ctx));
    const uint32_t word = arg2(ctx);
    if (mode >= 6) return set_v0(ctx, 0);
    store_u16(rdram, sound::kId, id);
    store_u16(rdram, sound::kMode, mode);
    store_u32(rdram, sound::kWord, word);
    store_u16(rdram, sound::kCleared, 0);
    store_u16(rdram, sound::kDelay, 0);
    switch (mode) {
        case 0:
            store_u16(rdram, sound::kId, 0);
            store_u16(rdram, sound::kMode, 0);
            break;
        case 1:
        case 4:
            call(rdram, ctx, mode == 1 ? ::game::vram::sound_play : ::game::vram::sound_play_grouped, id);
            store_u16(rdram, sound::kMode, 0);
            break;
        case 3:
            call(rdram, ctx, ::game::vram::sound_play, id);
            break;
        default:  // 2 and 5
            store_u16(rdram, sound::kDelay, static_cast<uint16_t>(word));
            break;
    }
    set_v0(ctx, 1);
}

// All five request fields back to 0.
void field_sound_reset(uint8_t* rdram, vuderu_context*) {
    store_u16(rdram, sound::kMode, 0);
    store_u32(rdram, sound::kWord, 0);
    store_u16(rdram, sound::kCleared, 0);
    store_u16(rdram, sound::kDelay, 0);
    store_u16(rdram, sound::kId, 0);
}

// v0 the request's mode.
void field_sound_mode_get(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, load_u16(rdram, sound::kMode)); }

// The request object's first state: mode 0, then the step.
void field_sound_object_init(uint8_t* rdram, vuderu_context* ctx) {
    store_u16(rdram, sound::kMode, 0);
    call(rdram, ctx, ::game::vram::object_set_state, arg0(ctx), vram::field_sound_object_step);
}

// Each frame: the routine the mode table (a word of the file's data per mode)
// names for the current mode, called through the lookup with the same a0, a1.
void field_sound_object_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t routine = load_u32(rdram, sound::kModeTable + 4 * load_u16(rdram, sound::kMode));
    if (routine != 0) call(rdram, ctx, routine, arg0(ctx), arg1(ctx));
}

// Modes 2 and 5: the delay counted down; at 0 the id plays (through the row's
// driver entry) and the request ends. A delay of 0 wraps and fires after 65536.
void field_sound_delay(uint8_t* rdram, vuderu_context* ctx, uint32_t driver) { play_delayed(rdram, ctx, driver); }

// Sound 505's voice from the camera eye's place across a fixed line: its volume
// offset grows with the eye's signed distance across it, its pan with the yaw.
void line_sound_voice_update(uint8_t* rdram, vuderu_context* ctx) {
    const auto v = camera_view(rdram, "line_sound_voice_update", vram::line_sound_voice_update);
    if (!v) return;
    const float x1 = load_f32(rdram, kLineX1), x2 = load_f32(rdram, kLineX2);
    const uint32_t a = (atan2_of(rdram, ctx, v->eye[0] - x1, v->eye[2] + 328.0f) + 624) & 0x1FFF;
    const float dx = x2 - v->eye[0], dz = -328.0f - v->eye[2];
    const float d = sqrt_of(rdram, ctx, dx * dx + dz * dz);
    const float offset = sin_of(rdram, ctx, a) * d / 268.0f * -64.0f;
    call(rdram, ctx, ::game::vram::sound_queue_voice, kLineSound, 1, voice_value(mips::trunc_w(offset)));
    const uint32_t b = (camera_yaw(rdram, ctx, *v) + 624) & 0x1FFF;
    const float pan = cos_of(rdram, ctx, b) * 127.0f;
    call(rdram, ctx, ::game::vram::sound_queue_voice, kLineSound, 2, voice_value(mips::trunc_w(pan)));
}

// f12, f14, a2 point, a3 range, arg5 id: the sound with a pan from the point's
// direction (1..127) and a volume that falls from 255 over the range; a range
// of 0 (or NaN) plays it with no volume byte, a negative range counts as its
// size, and a volume that is not positive (or past the 32-bit range) plays nothing.
void sound_at_point_ranged(uint8_t* rdram, vuderu_context* ctx) {
    PlacedSound s = placed_sound(rdram, ctx);
    const auto v = camera_view(rdram, "sound_at_point_ranged", vram::sound_at_point_ranged);
    if (!v) return;
    const uint32_t a = camera_relative_angle(rdram, ctx, *v, s.x, s.z);
    const uint32_t pan = static_cast<uint32_t>(mips::trunc_w(sin_of(rdram, ctx, a) * 63.0f + 64.0f)) & 0xFF;
    const float dist = eye_distance(rdram, ctx, s, *v);
    if (!(s.range < 0.0f || s.range > 0.0f)) {
        call(rdram, ctx, ::game::vram::sound_request, s.id, pan, 0);
        return;
    }
    if (s.range < 0.0f) s.range = -s.range;
    const float k = law_scale(rdram, kRangedScale, s.range);
    const auto vol = law_value(255.0f - dist * k);
    if (vol && *vol > 0) call(rdram, ctx, ::game::vram::sound_request, s.id, pan, static_cast<uint32_t>(*vol) & 0xFF);
}

// The same point and range: the volume alone (`sound_play_param2`), the range
// used as it is (0 gives an infinite scale: nothing plays).
void sound_at_point_unpanned(uint8_t* rdram, vuderu_context* ctx) {
    const auto law = unsigned_law(rdram, ctx, "sound_at_point_unpanned", vram::sound_at_point_unpanned, kUnpannedScale);
    if (!law) return;
    const auto vol = law_value(255.0f - law->k * law->dist);
    if (vol && *vol > 0) call(rdram, ctx, ::game::vram::sound_play_param2, law->sound.id, static_cast<uint32_t>(*vol) & 0xFF);
}

// A playing sound's volume offset (voice channel 1) from the distance: -k d,
// never below -255 (a value past the 32-bit range counts as -255).
void sound_fade_by_distance(uint8_t* rdram, vuderu_context* ctx) {
    const auto law = unsigned_law(rdram, ctx, "sound_fade_by_distance", vram::sound_fade_by_distance, kFadeScale);
    if (!law) return;
    int32_t value = law_value(-(law->k * law->dist)).value_or(-255);
    if (value < -255) value = -255;
    call(rdram, ctx, ::game::vram::sound_queue_voice, law->sound.id, 1, voice_value(value));
}

// f12 x, a2 z, a3 id: a playing sound's pan (voice channel 2) from the point's
// direction; y is not used.
void sound_pan_by_angle(uint8_t* rdram, vuderu_context* ctx) {
    const float x = ctx->f12.fl, z = camera::from_bits(arg2(ctx));
    const uint32_t id = arg3(ctx) & 0xFFFF;
    const auto v = camera_view(rdram, "sound_pan_by_angle", vram::sound_pan_by_angle);
    if (!v) return;
    const uint32_t a = camera_relative_angle(rdram, ctx, *v, x, z);
    const float pan = sin_of(rdram, ctx, a) * 127.0f;
    call(rdram, ctx, ::game::vram::sound_queue_voice, id, 2, voice_value(mips::trunc_w(pan)));
}

// a0 id: sound_play_grouped(id) unless the id is playing.
void sound_start_if_stopped(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t id = arg0(ctx) & 0xFFFF;
    if (call(rdram, ctx, ::game::vram::sound_is_playing, id) == 0) call(rdram, ctx, ::game::vram::sound_play_grouped, id);
}

}  // namespace game::field
