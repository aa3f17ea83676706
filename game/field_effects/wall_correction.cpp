// A combatant kept out of walls during an encounter: four short segments from
// the sides of its horizontal box, from where the box was measured to where the
// root part now stands; a hit puts the root part back a margin short of it.
#include "game/collision/camera_probes.h"
#include "game/field_effects/actor_extents.h"
#include "game/records/game_state.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/field_effects.h"
#include "game/vram/sdk_math.h"

namespace game::field_effects {

namespace {
constexpr uint32_t kShortLength = 0x801E3D10;  // f32, the length of a hit within 1.0 of its start
constexpr uint32_t kWallMargin = 0x801E3D18;   // f64, how far short of the hit the part is put
using camera::Vec;
}  // namespace

// a0 actor object, a1 its part table: v0 1 when the root part was moved back.
void combatant_wall_correction(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t slot = load_u32(rdram, arg0(ctx) + 0x5C);
    const uint32_t state = load_u32(rdram, load_u32(rdram, arg1(ctx)) + 0x2C);
    const uint32_t yaw = static_cast<uint16_t>(load_s16(rdram, state + 0x12));
    call(rdram, ctx, game::vram::angle_sin, yaw);
    const float s = ctx->f0.fl;
    call(rdram, ctx, game::vram::angle_cos, yaw);
    const float c = ctx->f0.fl;
    if (load_u8(rdram, gs::at(gs::encounter_phase)) < 5) return set_v0(ctx, 0);

    const float max_u = load_f32(rdram, slot + extents::flat_max_u), min_u = load_f32(rdram, slot + extents::flat_min_u);
    const float max_v = load_f32(rdram, slot + extents::flat_max_v), min_v = load_f32(rdram, slot + extents::flat_min_v);
    const float mid_u = (min_u + max_u) / 2.0f, mid_v = (max_v + min_v) / 2.0f;
    const float offsets[4][2] = {{max_u, mid_v}, {min_u, mid_v}, {mid_u, max_v}, {mid_u, min_v}};
    const Vec r = camera::load_vec(rdram, slot + extents::origin);
    const Vec p = camera::load_vec(rdram, state + 4);
    const auto raised = [](float y) { return static_cast<float>(static_cast<double>(y) + 5.0); };
    bool hit = false;
    Vec d{};
    for (const auto& [u, w] : offsets) {
        const float ox = u * c + w * s, oz = (-u) * s + w * c;
        const Vec from{r[0] + ox, raised(r[1]), r[2] + oz};
        const Vec to{p[0] + ox, raised(p[1]), p[2] + oz};
        if (camera::segment_query(rdram, ctx, game::vram::segment_hit_test_filter0, from, to) == 0) continue;
        // Several hits: the last one is applied.
        hit = true;
        d = camera::sub(camera::query_contact(rdram), from);
    }
    if (!hit) return set_v0(ctx, 0);
    ctx->f12.fl = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    call(rdram, ctx, game::vram::float_sqrt);
    float length = ctx->f0.fl;
    if (length <= 1.0f) length = load_f32(rdram, kShortLength);
    const float k = static_cast<float>(1.0 - load_f64(rdram, kWallMargin) / static_cast<double>(length));
    camera::store_vec(rdram, state + 4, {r[0] + d[0] * k, r[1] + d[1] * k, r[2] + d[2] * k});
    set_v0(ctx, 1);
}

}  // namespace game::field_effects
