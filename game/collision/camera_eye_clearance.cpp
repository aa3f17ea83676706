// The camera eye clearance: five probes parallel to the segment from a
// reference point to the eye, each shifted by the clearance distance K (up and
// down across the view, back, and to both sides); a blocked probe moves the eye
// in the camera slot by its query's correction, so later probes start from the
// moved eye. Surfaces of types 2, 18 and 33 never move it.
#include "game/collision/camera_probes.h"
#include "game/support/report_name.h"

namespace game {

namespace {
using namespace camera;

constexpr uint32_t kClearance = 0x80164DF0;  // f32 K, changed by the control pad's right and left
constexpr uint16_t kPadRight = 0x0100, kPadLeft = 0x0200;

// A hit is a v0 of exactly 1 on a surface that is not ignored.
bool moves_eye(uint8_t* rdram, uint32_t result) {
    if (result != 1) return false;
    const uint8_t type = load_u8(rdram, gs::at(gs::query_type));
    return type != 2 && type != 18 && type != 33;
}
}  // namespace

// f12, f14, a2 the reference point R; a3 the yaw, arg5 the pitch (arg6, arg7 not read).
void camera_eye_clearance(uint8_t* rdram, vuderu_context* ctx) {
    const Vec r = {ctx->f12.fl, ctx->f14.fl, from_bits(arg2(ctx))};
    const int32_t yaw = static_cast<int16_t>(arg3(ctx));
    const int32_t pitch = static_cast<int16_t>(stack_arg(rdram, ctx, 4));
    const uint16_t pressed = load_u16(rdram, gs::at(gs::player_pad + 4));
    if (pressed & kPadRight) store_f32(rdram, kClearance, static_cast<float>(load_f32(rdram, kClearance) + 0.5));
    if (pressed & kPadLeft) store_f32(rdram, kClearance, static_cast<float>(load_f32(rdram, kClearance) - 0.5));
    const uint32_t s = slot(rdram, GAME_REPORT_NAME(camera_eye_clearance));

    struct Probe {
        bool vertical;
        int32_t angle;  // the pitch of a vertical probe, the direction of a horizontal one
    };
    const Probe probes[] = {
        {true, wrap13(pitch + 2048)},
        {true, wrap13(pitch - 2048)},
        {false, (yaw & 0x1FFF) ^ 0x1000},
        {false, (yaw + 6144) & 0x1FFF},
        {false, (yaw + 2048) & 0x1FFF},
    };
    for (const Probe& p : probes) {
        const float k = load_f32(rdram, kClearance);
        const Vec e = load_vec(rdram, s + kEyeX);
        Vec off;
        if (p.vertical) {
            const float ce = cos_of(rdram, ctx, p.angle) * k;
            off = {cos_of(rdram, ctx, yaw) * ce, sin_of(rdram, ctx, p.angle) * k, sin_of(rdram, ctx, yaw) * ce};
        } else {
            off = {k * cos_of(rdram, ctx, p.angle), 0.0f, k * sin_of(rdram, ctx, p.angle)};
        }
        Vec from = add(r, off), to = add(e, off);
        if (!p.vertical) from[1] = r[1], to[1] = e[1];
        const uint32_t first = segment_query(rdram, ctx, vram::segment_hit_test, from, to);
        if (first == 1) {
            if (moves_eye(rdram, first)) store_vec(rdram, s + kEyeX, add(e, query_correction(rdram)));
            continue;
        }
        if (moves_eye(rdram, segment_query(rdram, ctx, vram::segment_hit_test, r, to)))
            store_vec(rdram, s + kEyeX, add(e, query_correction(rdram)));
    }
}

}  // namespace game
