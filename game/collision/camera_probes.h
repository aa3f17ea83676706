#pragma once
// What the camera's eye passes share: points as three floats, the camera slot's
// eye, and the segment queries they make (start f12, f14, a2; end a3, +0x10,
// +0x14), with the contact point and correction the queries leave.
#include <array>
#include <cstdint>

#include "game/collision/camera.h"
#include "game/collision/player_camera.h"

namespace game::camera {

using Vec = std::array<float, 3>;

inline Vec load_vec(uint8_t* rdram, uint32_t a) {
    return {load_f32(rdram, a), load_f32(rdram, a + 4), load_f32(rdram, a + 8)};
}
inline void store_vec(uint8_t* rdram, uint32_t a, const Vec& v) {
    for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, a + 4 * i, v[i]);
}
inline Vec sub(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline Vec add(const Vec& a, const Vec& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }

// A segment query at `routine` from s to t: its v0. a0 and a1 stay as they are.
inline uint32_t segment_query(uint8_t* rdram, vuderu_context* ctx, uint32_t routine, const Vec& s, const Vec& t) {
    ctx->f12.fl = s[0];
    ctx->f14.fl = s[1];
    return call_args(rdram, ctx, routine, {arg0(ctx), arg1(ctx), bits(s[2]), bits(t[0]), bits(t[1]), bits(t[2])});
}
// The any-hit test with side mode m from s to t (a0 m, a1..a3 s, +0x10..+0x18 t).
inline uint32_t any_hit(uint8_t* rdram, vuderu_context* ctx, uint32_t mode, const Vec& s, const Vec& t) {
    return call_args(rdram, ctx, vram::segment_any_hit,
                     {mode, bits(s[0]), bits(s[1]), bits(s[2]), bits(t[0]), bits(t[1]), bits(t[2])});
}
inline Vec query_contact(uint8_t* rdram) { return load_vec(rdram, gs::at(gs::query_contact)); }
inline Vec query_correction(uint8_t* rdram) { return load_vec(rdram, gs::at(gs::query_correction)); }

// The signed 13-bit angle: -0x1000..0x0FFF.
using player_camera::wrap13;

}  // namespace game::camera
