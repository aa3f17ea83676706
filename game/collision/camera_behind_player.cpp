// A camera behind the player (by the player's heading) or at a given yaw,
// looking at a point above the player's feet, pulled in to where a wall stands
// between the two points; the snaps put the camera there at once.
#include "game/collision/camera_probes.h"
#include "game/collision/look_modes.h"
#include "game/support/report_name.h"

namespace game {

namespace {
using namespace camera;

constexpr uint32_t kBehindX = 0x80189B20, kBehindZ = 0x80189B28;  // doubles D1, D2
constexpr uint32_t kAngleX = 0x80189B30, kAngleZ = 0x80189B38;    // doubles D3, D4
constexpr uint32_t kBehindSite = 0x80189558, kAngleSite = 0x8018959C;
constexpr uint32_t kBehindLine = 230, kAngleLine = 251;

struct Points {
    Vec eye, look;
};

// The points around the player, the eye moved to the resolved position when
// the segment from the look-at to it hits.
// Behind the heading: (D1 sin h, D2 cos h); at a yaw a: (D3 cos a, D4 sin a).
bool place(uint8_t* rdram, vuderu_context* ctx, const char* routine, bool by_heading, int32_t angle, Points& out) {
    const uint32_t root = load_u32(rdram, gs::at(gs::player_root_part));
    if (root == 0) {
        look::missing_player(routine);
        return false;
    }
    const uint32_t st = load_u32(rdram, root + 0x2C);
    const Vec p = load_vec(rdram, st + 4);
    if (by_heading) angle = load_s16(rdram, st + 0x12);
    const uint32_t dx_at = by_heading ? kBehindX : kAngleX, dz_at = by_heading ? kBehindZ : kAngleZ;
    const double sx = by_heading ? sin_of(rdram, ctx, angle) : cos_of(rdram, ctx, angle);
    const double sz = by_heading ? cos_of(rdram, ctx, angle) : sin_of(rdram, ctx, angle);
    out.eye = {static_cast<float>(p[0] - load_f64(rdram, dx_at) * sx),
               static_cast<float>(p[1] + 25.0 + load_f32(rdram, gs::at(gs::camera_extra_height))),
               static_cast<float>(p[2] - load_f64(rdram, dz_at) * sz)};
    out.look = {p[0], static_cast<float>(p[1] + 15.0), p[2]};
    if (segment_query(rdram, ctx, vram::segment_hit_test_filter1, out.look, out.eye) != 0)
        out.eye = load_vec(rdram, gs::at(gs::query_resolved));
    return true;
}

void write_points(uint8_t* rdram, const Points& p, const uint32_t (&eye)[3], const uint32_t (&look)[3]) {
    for (int i = 0; i < 3; ++i) {
        store_f32(rdram, eye[i], p.eye[i]);
        store_f32(rdram, look[i], p.look[i]);
    }
}

// camera_move_request at once (kind 2, mode 1) to the points with the slot's field of view.
uint32_t snap(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, const Points& p, uint32_t site, uint32_t line) {
    const uint32_t fov = load_u32(rdram, slot(rdram, "camera snap (0x80117C0C)") + kFov);
    return call_args(rdram, ctx, vram::camera_move_request,
                     {site, line, owner, 2, 1, bits(0.0f), bits(p.eye[0]), bits(p.eye[1]), bits(p.eye[2]), bits(0.0f),
                      bits(p.look[0]), bits(p.look[1]), bits(p.look[2]), bits(0.0f), fov, 0xFFFFFFFF, 0xFFFFFFFF});
}
}  // namespace

// a0..a2 the eye's addresses, a3, arg5, arg6 the look-at's.
void camera_behind_player_points(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t eye[3] = {arg0(ctx), arg1(ctx), arg2(ctx)};
    const uint32_t look[3] = {arg3(ctx), stack_arg(rdram, ctx, 4), stack_arg(rdram, ctx, 5)};
    Points p;
    if (place(rdram, ctx, GAME_REPORT_NAME(camera_behind_player_points), true, 0, p))
        write_points(rdram, p, eye, look);
}

// a0 the yaw; a1..a3 the eye's addresses, arg5..arg7 the look-at's.
void camera_at_angle_points(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t angle = static_cast<int16_t>(arg0(ctx));
    const uint32_t eye[3] = {arg1(ctx), arg2(ctx), arg3(ctx)};
    const uint32_t look[3] = {stack_arg(rdram, ctx, 4), stack_arg(rdram, ctx, 5), stack_arg(rdram, ctx, 6)};
    Points p;
    if (place(rdram, ctx, GAME_REPORT_NAME(camera_at_angle_points), false, angle, p))
        write_points(rdram, p, eye, look);
}

// a0 the owner: v0 camera_move_request's result.
void camera_snap_behind_player(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t owner = arg0(ctx);
    Points p;
    if (!place(rdram, ctx, GAME_REPORT_NAME(camera_snap_behind_player), true, 0, p))
        return set_v0(ctx, 1);
    set_v0(ctx, snap(rdram, ctx, owner, p, kBehindSite, kBehindLine));
}

// a0 the owner, a1 the yaw: v0 camera_move_request's result.
void camera_snap_at_angle(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t owner = arg0(ctx);
    const int32_t angle = static_cast<int16_t>(arg1(ctx));
    Points p;
    if (!place(rdram, ctx, GAME_REPORT_NAME(camera_snap_at_angle), false, angle, p))
        return set_v0(ctx, 1);
    set_v0(ctx, snap(rdram, ctx, owner, p, kAngleSite, kAngleLine));
}

}  // namespace game
