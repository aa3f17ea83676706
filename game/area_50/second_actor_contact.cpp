// The second actor's contact routine and the arena camera it asks for.
#include <cmath>

#include "game/area_50/arena_globals.h"
#include "game/area_50/second_actor.h"
#include "game/area_modules/actor_steps.h"
#include "game/vram/area_50.h"
#include "game/vram/sdk_math.h"

namespace game::area_50::second_actor {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace ac = am::actor;

// Watches the player's position for the steps that call it, asking for the arena camera and
// throwing a player who comes too near the actor. The camera needs the settled byte and a player
// away from the centre, while the throw needs only both root states. The row sets the camera tag,
// the throw distance and the sound level.
std::array<float, 3> arena_eye(float x, float z, float d) { return {x - 120.0f * x / d, 270.0f, z - 120.0f * z / d}; }

void contact(uint8_t* rdram, vuderu_context* ctx, const Contact* row) {
    constexpr const char* kName = "file18_second_actor_contact";
    const uint32_t o = arg0(ctx);
    const uint32_t ps = am::player_root_state(rdram, kName, row->site);
    const uint32_t s = am::first_part_state(rdram, o, kName, row->site);
    if (ps != 0) {
        const ac::Pos p = ac::pos(rdram, ps);
        const float d = am::float_call(rdram, ctx, gv::float_sqrt, p.x * p.x + p.z * p.z);
        // The distance test also protects the division by d in arena_eye: a sum above 40 keeps d
        // above 28.
        if (load_u8(rdram, arena::beast_settled) != 0 && std::fabs(p.x) + std::fabs(p.z) > 40.0f) {
            const std::array<float, 3> eye = arena_eye(p.x, p.z, d);
            am::camera_request(rdram, ctx, o,
                               {row->site, row->number, 0, 1, 4.0f, {eye[0], eye[1], eye[2]}, am::kKeepLead,
                                {p.x, p.y + 20.0f, p.z}, 0.0f, 35.0f, -1, -1});
        }
        if (s != 0) {
            const ac::Pos a = ac::pos(rdram, s);
            const float dx = p.x - a.x, dy = p.y - a.y, dz = p.z - a.z;
            // Height counts too. The limit is a square, so 900 means 30 units and exactly 30 does
            // not throw.
            if (dx * dx + dy * dy + dz * dz < row->squared) {
                am::sound_at(rdram, ctx, {a.x, a.y, a.z}, 1725, load_f32(rdram, row->volume_at), 1.0f);
                ac::launch_player(rdram, ctx, a.heading, 2.0f, 2.0f, arena::second_actor_launch_word + 2);
            }
        }
    }
    set_v0(ctx, 0);
}

}  // namespace game::area_50::second_actor
