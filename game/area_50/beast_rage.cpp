// The arena beast's rage (its camera on point 6 from between the beast and
// the room's centre, the tint of its parts, the rage or last-rage animation),
// the turn back to watching, and the defeat.
#include "game/area_50/arena_globals.h"
#include "game/area_50/beast.h"
#include "game/records/game_state.h"
#include "game/vram/area_50.h"
#include "game/vram/sdk_math.h"
#include "game/vram/state.h"

namespace game::area_50 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace ac = am::actor;
namespace bs = beast;

namespace beast {
// d 0 gives the IEEE results of the division.
std::array<float, 3> rage_eye(float x, float z, float d) { return {x - 100.0f * x / d, 230.0f, z - 100.0f * z / d}; }
}  // namespace beast

// Runs as a chain of routines, each returning while its step is unfinished and then installing its
// successor on the same actor. The rage leads to file18_beast_rage_end and back to watching, or,
// once the rage count exceeds the limit, through file18_beast_dying to file18_beast_defeated and
// the release. The beast_settled and beast_raging bytes are 0 and 1 for the whole rage, and
// whichever way it ends they are swapped.
void file18_beast_rage(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "file18_beast_rage";
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    const ac::Pos b = ac::pos(rdram, am::first_part_state(rdram, o, kName, vram::file18_beast_rage));
    const float d = am::float_call(rdram, ctx, gv::float_sqrt, b.x * b.x + b.z * b.z);
    float p6[3];
    if (ac::model_point(rdram, ctx, o, 6, kName, vram::file18_beast_rage, p6)) {
        // The eye is pulled 100 units towards the origin: a beast at x 300, z 400 has d 500, which
        // gives an eye at 240, 230, 320.
        const std::array<float, 3> eye = bs::rage_eye(b.x, b.z, d);
        am::camera_request(rdram, ctx, o,
                           {0x8025BECC, 861, 0, 1, 4.0f, {eye[0], eye[1], eye[2]}, am::kKeepLead, {p6[0], p6[1], p6[2]}, 0.0f,
                            35.0f, -1, -1});
    }
    store_u8(rdram, arena::beast_settled, 0);
    store_u8(rdram, arena::beast_raging, 1);
    // Bit 1 of the frame counter flips every two frames, so the tint alternates two frames pale,
    // two frames strong.
    const bool pale = (load_u16(rdram, gs::at(gs::frame_counter)) & 2) != 0;
    bs::tint_parts(rdram, o, parts, pale ? 255 : 180, pale ? 255 : 100, kName, vram::file18_beast_rage);
    // The comparison is strict: with a limit of 3, the first three rages return to watching and
    // the fourth is the last.
    const bool last = load_s32(rdram, arena::beast_rage_limit) < static_cast<int32_t>(load_u8(rdram, arena::beast_rage_count));
    bool ended = false;
    if (!bs::blend_then_animate(rdram, ctx, o, last ? 9 : 8, 10, &ended) || !ended) return;
    am::start_blend(rdram, o);
    ac::set_flags(rdram, o, 0, 0x80);
    if (last) store_u16(rdram, gs::at(gs::glow_state), 0);
    bs::tint_parts(rdram, o, parts, 255, 255, kName, vram::file18_beast_rage);
    ac::install(rdram, ctx, o, last ? vram::file18_beast_dying : vram::file18_beast_rage_end);
}

void file18_beast_rage_end(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!bs::blend_then_animate(rdram, ctx, o, 3, 10)) return;
    if (ac::facing_player(rdram, ctx, o, "file18_beast_rage_end", vram::file18_beast_rage_end)) {
        am::start_blend(rdram, o);
        // Clearing the request here also drops one raised during the rage, so it cannot start
        // another at once.
        store_u8(rdram, arena::beast_settled, 1);
        store_u8(rdram, arena::beast_raging, 0);
        store_u8(rdram, arena::beast_rage_request, 0);
        ac::install(rdram, ctx, o, vram::file18_beast_watch);
    }
    ac::face_player(rdram, ctx, o, 64);
}

void file18_beast_dying(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::func_80129554_1021D24, o, 255, 64) != 0) ac::install(rdram, ctx, o, vram::file18_beast_defeated);
}

void file18_beast_defeated(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    // The release is installed before the shared state is cleared, and beast_object becomes 0 so
    // that word no longer names this actor.
    ac::install(rdram, ctx, o, vram::file18_beast_release);
    store_u8(rdram, arena::beast_defeated_flag, 1);
    store_u8(rdram, arena::beast_raging, 0);
    store_u32(rdram, arena::beast_object, 0);
    ac::untrack_first_part(rdram, ctx, o, parts, "file18_beast_defeated", vram::file18_beast_defeated);
    store_u8(rdram, arena::beast_settled, 1);
}

}  // namespace game::area_50
