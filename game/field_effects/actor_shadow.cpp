// The shadow of an actor: one dark part laid on the ground under the centre of
// the actor's horizontal model box, tilted to the surface, shrunk with the
// actor's height above it and hidden when no ground is within reach.
#include "game/collision/camera_probes.h"
#include "game/field_effects/actor_extents.h"
#include "game/field_effects/effect_forms.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/field_effects.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::field_effects {

namespace {
// Runs an actor's shadow through three object states: init waits for the actor, setup makes and
// styles the part, and step then places it frame by frame. The step eases a stored size toward the
// actor's box, casts a vertical segment through the box centre and derives place, tilt and scale
// from the hit. The eased size lives in the shadow object between frames. The surface vector and
// hit height are globals that belong to the segment query, so they are read only after it reports
// a hit.
constexpr uint32_t kShadowPartTemplate = 0x801E14B4, kShadowList = 0x801E14C8;
constexpr uint32_t kShadowScale = 0x801E3704;                     // f32
constexpr uint32_t kShadowWidthK = 0x801E3708, kShadowDepthK = 0x801E3710;  // f64
constexpr uint32_t kTiltScale = 0x801E3718, kTiltDivisor = 0x801E3720;      // f64
constexpr uint32_t kShadowPriority = 0x80000A00;
constexpr uint32_t kShadowLift = 0x90, kShadowWidth = 0xA0, kShadowDepth = 0xA4;  // shadow object fields
constexpr uint32_t kSurfaceVector = 0x801BBF4C, kHitHeight = 0x801BBF74;

// Loads through the root part pointer without a test, so the actor must have one;
// actor_shadow_init checks this before it selects the set-up state.
bool root_visible(uint8_t* rdram, uint32_t actor) { return load_u8(rdram, load_u32(rdram, actor + 0x24) + 0x22) != 0; }

// A step toward the target of at most `limit`.
float ease_step(float now, float target, float limit) {
    // With a limit of 1, 10 moves toward 14 as 11, while 10 toward 10.5 gives 10.5 at once.
    // Returning the target itself inside the limit prevents overshoot.
    const float d = target - now;
    if (d < -limit) return now - limit;
    if (d > limit) return now + limit;
    return target;
}
// The box's sums are made in double precision and stored as floats.
double wide(uint8_t* rdram, uint32_t at) { return static_cast<double>(load_f32(rdram, at)); }
// A box from -9 to 9 gives 18 / 4.5 = 4, the unit in which the shadow object keeps its width and
// depth.
float box_size(uint8_t* rdram, uint32_t slot, uint32_t largest, uint32_t smallest) {
    return static_cast<float>((wide(rdram, slot + largest) - wide(rdram, slot + smallest)) / 4.5);
}
float box_centre(uint8_t* rdram, uint32_t slot, uint32_t largest, uint32_t smallest) {
    return static_cast<float>((wide(rdram, slot + largest) + wide(rdram, slot + smallest)) * 0.5);
}
}  // namespace

// a0 shadow: once its actor is ready and has a root part, the set-up follows.
void actor_shadow_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t shadow = arg0(ctx);
    const uint32_t actor = load_u32(rdram, shadow + 0x0C);
    if (!present_or_skip(actor, "actor_shadow_init", vram::actor_shadow_init, "actor", 0x64)) return;
    // Until both conditions hold no new state is set, so the shadow stays in this one and tests
    // again.
    if (load_u8(rdram, actor + 0x63) != 0 && load_u32(rdram, actor + 0x24) != 0)
        call(rdram, ctx, game::vram::object_set_state, shadow, vram::actor_shadow_setup);
}

// a0 shadow, a1 parts: the shadow part made and styled at its start size; no
// part ends the object.
void actor_shadow_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t shadow = arg0(ctx), parts = arg1(ctx);
    if (call(rdram, ctx, game::vram::part_create, shadow, kShadowPartTemplate) == 0) {
        call(rdram, ctx, game::vram::object_destroy, shadow);
        return;
    }
    // Fills the parts list, so its first entry may be read only after this call.
    call(rdram, ctx, game::vram::object_gather_parts, shadow);
    const uint32_t part = load_u32(rdram, parts), s = compact_state(rdram, part);
    store_u16(rdram, s + 0x2C, 0xE0);
    // Byte 0x4B is the alpha, and 192 is also the full value used by actor_shadow_step. The three
    // bytes below it are cleared, which makes the part dark.
    store_u8(rdram, s + 0x4B, 192);
    for (uint32_t i = 0; i < 3; ++i) store_u8(rdram, s + 0x4A - i, 0);
    const float scale = load_f32(rdram, kShadowScale);
    // Start values only. The step rewrites the position and the first two scales after a ground
    // hit, but the third scale keeps what is stored here.
    for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, s + 0x18 + 4 * i, scale), store_f32(rdram, s + 4 + 4 * i, 0.0f);
    store_u32(rdram, s + 0x24, 0x100);
    store_u32(rdram, s + 0x30, kShadowList);
    const uint32_t actor = load_u32(rdram, shadow + 0x0C), slot = load_u32(rdram, actor + 0x5C);
    const bool visible = root_visible(rdram, actor);
    store_u8(rdram, part + 0x22, visible ? 1 : 0);
    store_f32(rdram, shadow + kShadowLift, -0.25f);
    call(rdram, ctx, game::vram::part_set_priority, part, kShadowPriority);
    float width, depth;
    // Chooses only the size from which the easing starts. A visible actor takes it from three slot
    // floats, with the depth capped at the width; a hidden one takes its box size directly.
    if (visible) {
        width = static_cast<float>(load_f64(rdram, kShadowWidthK) * (static_cast<double>(load_f32(rdram, slot + 0x68)) * 2.0));
        depth = static_cast<float>(load_f64(rdram, kShadowDepthK) * (wide(rdram, slot + 0x70) + wide(rdram, slot + 0x6C)));
        if (depth > width) depth = width;
    } else {
        width = box_size(rdram, slot, extents::flat_max_u, extents::flat_min_u);
        depth = box_size(rdram, slot, extents::flat_max_v, extents::flat_min_v);
    }
    store_f32(rdram, shadow + kShadowWidth, width);
    store_f32(rdram, shadow + kShadowDepth, depth);
    call(rdram, ctx, game::vram::object_set_state, shadow, vram::actor_shadow_step);
}

// a0 shadow, a1 parts: size, ray, place, tilt, scale and alpha of this frame.
void actor_shadow_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t shadow = arg0(ctx), parts = arg1(ctx);
    const uint32_t actor = load_u32(rdram, shadow + 0x0C);
    const uint32_t root = load_u32(rdram, actor + 0x24);
    // The root part is dereferenced below, so an actor without one, or one not ready, leaves the
    // shadow as it was last frame.
    if (root == 0 || load_u8(rdram, actor + 0x63) == 0) return;
    const uint32_t part = load_u32(rdram, parts), s = compact_state(rdram, part);
    // Visibility is taken afresh from the root part each time, so hiding the shadow after a missed
    // ray lasts only until the next step.
    store_u8(rdram, part + 0x22, load_u8(rdram, root + 0x22) != 0 ? 1 : 0);
    const uint32_t slot = load_u32(rdram, actor + 0x5C), r = load_u32(rdram, root + 0x2C);
    const float w_target = box_size(rdram, slot, extents::flat_max_u, extents::flat_min_u);
    float d_target = box_size(rdram, slot, extents::flat_max_v, extents::flat_min_v);
    const double mu = box_centre(rdram, slot, extents::flat_max_u, extents::flat_min_u);
    const double mv = box_centre(rdram, slot, extents::flat_max_v, extents::flat_min_v);
    const int16_t heading = load_s16(rdram, r + 0x12);
    call(rdram, ctx, game::vram::angle_sin, static_cast<uint16_t>(heading));
    const double sn = ctx->f0.fl;
    call(rdram, ctx, game::vram::angle_cos, static_cast<uint16_t>(heading));
    const double cs = ctx->f0.fl;
    // The box centre in world coordinates, in double precision too.
    const float px = static_cast<float>(wide(rdram, r + 4) + mu * cs + mv * sn), py = load_f32(rdram, r + 8);
    const float pz = static_cast<float>(wide(rdram, r + 12) - mu * sn + mv * cs);

    const bool player = actor == load_u32(rdram, gs::at(gs::player_object));
    float width = load_f32(rdram, shadow + kShadowWidth), depth = load_f32(rdram, shadow + kShadowDepth);
    // The player outside an encounter closes an eighth of the gap per step, so a width of 10 with
    // target 18 becomes 11, and the depth target is at least the width target. In the other cases
    // the change is at most 1 in width and 3 in depth.
    if (player && call(rdram, ctx, game::vram::get_encounter_flag) != 1) {
        if (d_target < w_target) d_target = w_target;
        width = static_cast<float>(width + static_cast<double>(w_target - width) * 0.125);
        depth = static_cast<float>(depth + static_cast<double>(d_target - depth) * 0.125);
    } else {
        width = ease_step(width, w_target, 1.0f);
        depth = ease_step(depth, d_target, 3.0f);
    }
    // Stored before the ray is cast, so the size keeps easing while no ground is found.
    store_f32(rdram, shadow + kShadowWidth, width);
    store_f32(rdram, shadow + kShadowDepth, depth);

    // The segment starts 2 above the root, so ground slightly higher than the root is still hit.
    // For a player at height 50 it runs from 52 down to -50; another actor's would end at 10.
    const double reach = player ? 100.0 : 40.0;
    const camera::Vec from{px, static_cast<float>(static_cast<double>(py) + 2.0), pz};
    const camera::Vec to{px, static_cast<float>(static_cast<double>(py) - reach), pz};
    // No ground in reach: the part is hidden and its angles go back to fixed values, while
    // position, scale and alpha keep their last values.
    if (camera::segment_query(rdram, ctx, game::vram::segment_hit_test, from, to) == 0) {
        store_u8(rdram, part + 0x22, 0);
        store_u16(rdram, s + 0x10, 0x1800);
        store_u16(rdram, s + 0x12, 0);
        store_u16(rdram, s + 0x14, 0);
        return;
    }
    const float ground = load_f32(rdram, kHitHeight);
    const float h = py - ground;
    // Ground more than 0.5 above the root is still found by the ray but hides the shadow. A part
    // already hidden with its actor is not shown again here.
    if (load_u8(rdram, part + 0x22) != 0) store_u8(rdram, part + 0x22, h >= -0.5f ? 1 : 0);
    // The divisor grows by 3 per unit of height: a width of 4 gives scale 0.04 at height 0 and 4 /
    // 160 = 0.025 at height 20. Below ground level it stays 100, so the shadow never grows past
    // its full size.
    const double q = h >= 0.0f ? 100.0 + static_cast<double>(h) * 3.0 : 100.0;
    store_f32(rdram, s + 0x18, static_cast<float>(width / q));
    store_f32(rdram, s + 0x1C, static_cast<float>(depth / q));
    store_f32(rdram, s + 4, px);
    // The lift is -0.25, so ground at 10 puts the part at 9.75.
    store_f32(rdram, s + 8, ground + load_f32(rdram, shadow + kShadowLift));
    store_f32(rdram, s + 12, pz);

    {
        // The frame holds the three floats of the normal at 0 and three 16-bit angles at 12. The
        // surface vector is copied because vec3_normalize works in place and would otherwise
        // change the global.
        StackFrame frame(ctx, 20);
        const uint32_t normal = frame.addr(), angles = frame.addr(12);
        for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, normal + 4 * i, load_u32(rdram, kSurfaceVector + 4 * i));
        call(rdram, ctx, game::vram::vec3_normalize, normal);
        for (uint32_t i = 0; i < 3; ++i) store_u16(rdram, angles + 2 * i, 0);
        // The heading is signed here, so the shift keeps its sign before the cut to 16 bits: 0x800
        // passes as 0x100 and -8 as 0xFFFF.
        call_args(rdram, ctx, game::vram::orientation_to_euler,
                  {angles, normal, 0, static_cast<uint32_t>(heading >> 3) & 0xFFFF, 0});
        const double scale = load_f64(rdram, kTiltScale), divisor = load_f64(rdram, kTiltDivisor);
        int32_t b[3];
        // Each angle is read unsigned, scaled, truncated toward zero and cut to 16 bits before the
        // division. Only the first gets 270 added, in the units that hold before the divisor is
        // applied.
        for (uint32_t i = 0; i < 3; ++i)
            b[i] = static_cast<uint16_t>(mips::trunc_w(scale * static_cast<double>(load_u16(rdram, angles + 2 * i))));
        store_u16(rdram, s + 0x10, static_cast<uint16_t>(mips::trunc_w(static_cast<double>(b[0] + 270) / divisor)));
        store_u16(rdram, s + 0x12, static_cast<uint16_t>(mips::trunc_w(static_cast<double>(b[1]) / divisor)));
        store_u16(rdram, s + 0x14, static_cast<uint16_t>(mips::trunc_w(static_cast<double>(b[2]) / divisor)));
    }

    uint32_t alpha = 192;
    if (call(rdram, ctx, game::vram::get_encounter_flag) == 1 && load_u8(rdram, slot + 0x9C) != 0) {
        // Gathering the actor's parts overwrites the same list that parts points to, so the
        // shadow's own must be gathered again before the last line reads entry 0. The alpha
        // follows the actor's second part: 255 gives 192 and 128 gives 96.
        call(rdram, ctx, game::vram::object_gather_parts, actor);
        alpha = load_u8(rdram, load_u32(rdram, load_u32(rdram, parts + 4) + 0x2C) + 0x4B) * 192u / 255u;
        call(rdram, ctx, game::vram::object_gather_parts, shadow);
    }
    store_u8(rdram, compact_state(rdram, load_u32(rdram, parts)) + 0x4B, static_cast<uint8_t>(alpha));
}

}  // namespace game::field_effects
