// The collision objects' pose and frame, and the mesh walks' guard at the end of
// RDRAM: the host helpers of the collision queries.
#include "common/log.h"
#include "game/collision/collision_mesh.h"
#include "game/vram/core.h"
#include "game/vram/sdk_math.h"
#include "runtime/rdram.h"

namespace game::collision {

Frame make_frame(uint8_t* rdram, vuderu_context* ctx, const Pose& pose) {
    AngleRoutines angles;
    return make_frame(rdram, ctx, pose, angles);
}

Frame make_frame(uint8_t* rdram, vuderu_context* ctx, const Pose& pose, AngleRoutines& angles) {
    if (angles.sin == nullptr) {
        angles.sin = get_function(static_cast<int32_t>(vram::angle_sin));
        angles.cos = get_function(static_cast<int32_t>(vram::angle_cos));
    }
    auto sin_cos = [&](int16_t a, float& s, float& c) {
        ctx->r4 = sext(static_cast<uint16_t>(-a));
        angles.sin(rdram, ctx);
        s = ctx->f0.fl;
        ctx->r4 = sext(static_cast<uint16_t>(-a));
        angles.cos(rdram, ctx);
        c = ctx->f0.fl;
    };
    float sx, cx, sy, cy, sz, cz;
    sin_cos(pose.ax, sx, cx);
    sin_cos(pose.ay, sy, cy);
    sin_cos(pose.az, sz, cz);
    // Rx Ry Rz, each a right-handed rotation by the negated angle.
    Frame f;
    f.m[0][0] = cy * cz;
    f.m[0][1] = -(cy * sz);
    f.m[0][2] = sy;
    f.m[1][0] = cx * sz + sx * sy * cz;
    f.m[1][1] = cx * cz - sx * sy * sz;
    f.m[1][2] = -(sx * cy);
    f.m[2][0] = sx * sz - cx * sy * cz;
    f.m[2][1] = sx * cz + cx * sy * sz;
    f.m[2][2] = cx * cy;
    return f;
}

bool mesh_record_outside(uint32_t addr, const char* routine, uint32_t vram) {
    static cvlog::Limiter limiter(4);
    if (limiter.allow())
        cvlog::log(cvlog::Game, "%s (0x%08X): mesh record at 0x%08X lies outside RDRAM; taken as the end of the list",
                   routine, vram, addr);
    return false;
}

float game_sqrt(uint8_t* rdram, vuderu_context* ctx, float x) {
    ctx->f12.fl = x;
    call(rdram, ctx, vram::float_sqrt);
    return ctx->f0.fl;
}

}  // namespace game::collision
