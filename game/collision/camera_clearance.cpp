// The camera clearance push: five probes (above, below, behind and the two
// sides) between points offset from a reference position and from the eye;
// a blocked probe moves the eye by the push-out vector of its query.
#include <cmath>

#include "game/collision/camera.h"
#include "game/collision/player_camera.h"
#include "game/records/game_state.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"

namespace game {

namespace {
using namespace player_camera;
using camera::bits;
using camera::cos_of;
using camera::sin_of;

struct Probe {
    bool vertical;
    int32_t turn;                   // added to the reference and the camera angle
    uint32_t threshold1, threshold2;  // vertical probes: after the first query hit, after the second
};
constexpr Probe kProbes[] = {
    {true, 0x800, kAboveThreshold1, kAboveThreshold2},
    {true, -0x800, kBelowThreshold1, kBelowThreshold2},
    {false, 0x1000, 0, 0},
    {false, 0x1800, 0, 0},
    {false, 0x800, 0, 0},
};

uint32_t query(uint8_t* rdram, vuderu_context* ctx, const float (&a)[3], const float (&b)[3]) {
    ctx->f12.fl = a[0];
    ctx->f14.fl = a[1];
    return call_args(rdram, ctx, vram::segment_hit_test_filter1,
                     {arg0(ctx), arg1(ctx), bits(a[2]), bits(b[0]), bits(b[1]), bits(b[2])});
}
uint32_t angle(int32_t a) { return static_cast<uint32_t>(a) & 0x1FFF; }
}  // namespace

// f12, f14, a2 the reference point; a3 the reference yaw, arg5 the reference
// pitch: the camera eye pushed out of the geometry; v0 the azimuth of the moved
// eye around the reference point, or the last query's result when it stayed.
void camera_clearance_push(uint8_t* rdram, vuderu_context* ctx) {
    const float p[3] = {ctx->f12.fl, ctx->f14.fl, camera::from_bits(arg2(ctx))};
    const int32_t ref_yaw = static_cast<int16_t>(arg3(ctx));
    const int32_t ref_pitch = static_cast<int16_t>(stack_arg(rdram, ctx, 4));
    const uint32_t slot = camera::slot(rdram, GAME_REPORT_NAME(camera_clearance_push));
    StackFrame frame(ctx, 4);
    call(rdram, ctx, vram::get_camera_angles, frame.addr(0), frame.addr(2));
    const int32_t yaw = load_s16(rdram, frame.addr(0)), pitch = load_s16(rdram, frame.addr(2));
    const float k = load_f32(rdram, kProbeDistance);
    float sum[3] = {0.0f, 0.0f, 0.0f};
    uint32_t last = 0;
    for (const Probe& probe : kProbes) {
        float e[3], q1[3], q2[3];
        for (int i = 0; i < 3; ++i) e[i] = load_f32(rdram, slot + camera::kEyeX + 4 * i);
        if (probe.vertical) {
            const uint32_t b = angle(ref_pitch + probe.turn), c = angle(pitch + probe.turn);
            const float cb = cos_of(rdram, ctx, b) * k;
            q1[0] = p[0] + cos_of(rdram, ctx, angle(ref_yaw)) * cb;
            q1[1] = p[1] + sin_of(rdram, ctx, b) * k;
            q1[2] = p[2] + sin_of(rdram, ctx, angle(ref_yaw)) * cb;
            const float cc = cos_of(rdram, ctx, c) * k;
            q2[0] = e[0] + cc * cos_of(rdram, ctx, angle(yaw));
            q2[1] = e[1] + k * sin_of(rdram, ctx, c);
            q2[2] = e[2] + cc * sin_of(rdram, ctx, angle(yaw));
        } else {
            const uint32_t b = angle(ref_yaw + probe.turn), c = angle(yaw + probe.turn);
            q1[0] = p[0] + k * cos_of(rdram, ctx, b);
            q1[1] = p[1];
            q1[2] = p[2] + k * sin_of(rdram, ctx, b);
            q2[0] = e[0] + k * cos_of(rdram, ctx, c);
            q2[1] = e[1];
            q2[2] = e[2] + k * sin_of(rdram, ctx, c);
        }
        const bool first = (last = query(rdram, ctx, q1, q2)) != 0;
        if (!first && (last = query(rdram, ctx, p, q2)) == 0) continue;
        float r[3];
        for (int i = 0; i < 3; ++i) r[i] = load_f32(rdram, gs::at(gs::query_correction) + 4 * i);
        if (probe.vertical &&
            !(std::fabs(static_cast<double>(r[1])) > load_f64(rdram, first ? probe.threshold1 : probe.threshold2)))
            continue;
        for (int i = 0; i < 3; ++i) {
            store_f32(rdram, slot + camera::kEyeX + 4 * i, e[i] + r[i]);
            sum[i] += r[i];
        }
    }
    if (sum[0] != 0.0f || sum[1] != 0.0f || sum[2] != 0.0f) {
        const float ex = load_f32(rdram, slot + camera::kEyeX), ez = load_f32(rdram, slot + camera::kEyeZ);
        const uint32_t az = camera::atan2_of(rdram, ctx, ez - p[2], ex - p[0]);
        store_u16(rdram, kPushAzimuthCopy, static_cast<uint16_t>(az));
        store_u16(rdram, kPushAzimuth, static_cast<uint16_t>(az));
        return set_v0(ctx, az);
    }
    set_v0(ctx, last);
}

}  // namespace game
