// The second actor's opening run: the turns toward (0, 350) and (0, 420)
// with their roars (rows of second_actor.h), and the walk to the first point.
#include <cmath>

#include "game/area_50/arena_globals.h"
#include "game/area_50/second_actor.h"
#include "game/area_modules/actor_steps.h"
#include "game/vram/area_50.h"
#include "game/vram/state.h"

namespace game::area_50 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace ac = am::actor;
namespace sa = second_actor;

namespace second_actor {
// The row supplies the point, the volume address and the roar state, so both opening turns can
// share this body. The marker is switched off on each call, before the blend gate can return.
void face_point(uint8_t* rdram, vuderu_context* ctx, const PointTurn* row) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, vram::file18_second_actor_contact, o);
    store_u32(rdram, arena::marker_enable, 0);
    if (!blend_then_animate(rdram, ctx, o, 5)) return;
    if (ac::facing_point(rdram, ctx, o, row->x, row->z, row->name, row->vram)) {
        am::start_blend(rdram, o);
        ac::sound_at_actor(rdram, ctx, o, 1642, row->volume_at, row->name, row->vram);
        // There is no return after the install, so the turn below still runs once in the frame
        // that hands over to the roar.
        ac::install(rdram, ctx, o, row->roar);
    }
    call(rdram, ctx, gv::object_face_point, o, f32_bits(row->x), f32_bits(row->z), 64);
}
}  // namespace second_actor

// Stays installed from frame to frame, turning toward (0, 350) until the distance test passes. The
// contact routine runs first, even in frames where the blend gate stops the rest.
void file18_second_actor_walk_to_point(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, vram::file18_second_actor_contact, o);
    if (!sa::blend_then_animate(rdram, ctx, o, 6)) return;
    call(rdram, ctx, gv::object_face_point, o, f32_bits(0.0f), f32_bits(350.0f), 256);
    const ac::Pos a = ac::pos(rdram, am::first_part_state(rdram, o, "file18_second_actor_walk_to_point",
                                                           vram::file18_second_actor_walk_to_point));
    // The distance is |dx| + |dz|, a diamond and not a circle: (10, 330) gives 10 + 20 = 30 and
    // arrives, while (20, 330) gives exactly 40 and does not.
    if (std::fabs(a.x) + std::fabs(350.0f - a.z) < 40.0f) ac::install(rdram, ctx, o, vram::file18_second_actor_face_point_b);
}

}  // namespace game::area_50
