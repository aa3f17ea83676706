// Scene 107's steps written by hand: the short camera's step 55 (the
// mapping's origin from where the kind-41 actor was just placed) and the long
// kind-283 script's step 20 (a sound counted on a word of its own).
#include <bit>

#include "game/scene_107/long_kind283.h"
#include "game/scene_107/short_camera.h"
#include "game/support/routine.h"

namespace game::scene_107 {

// Clock 12.0 s, then: the kind-41 actor placed at ([0x801F472C], 0, [0x801F4730]),
// its animation, the shot, effect_mapping_set ([0x801F4740] + x, z, 0.8) from
// the x and z read back, the path timer restarted. Without the actor's chain
// (reported once) the mapping is not set.
void short_camera_map_step(uint8_t* rdram, vuderu_context* ctx) {
    current_step_vram = 0x801E33A4;
    if (!test(rdram, ctx, at_time(12'000'000))) {
        set_v0(ctx, 55);
        return;
    }
    act(rdram, ctx, position_of(0, F(0x801F472C), 0.0f, F(0x801F4730)));
    act(rdram, ctx, anim_request(0, 0x03480031, 0, 1, 1.0f));
    act(rdram, ctx, shot({F(0x801F4734), F(0x801F4738), -14.5f}, {-4.5f, F(0x801F473C), -52.5f}));
    uint32_t x_at = 0, z_at = 0;
    if (reach(rdram, member_x(0), x_at) && reach(rdram, member_z(0), z_at)) {
        ctx->f12.fl = load_f32(rdram, 0x801F4740) + load_f32(rdram, x_at);
        ctx->f14.fl = load_f32(rdram, z_at);
        ctx->r6 = sext(std::bit_cast<uint32_t>(0.8f));
        call(rdram, ctx, sv::effect_mapping_set);
    }
    act(rdram, ctx, restart());
    set_v0(ctx, 56);
}

// Stage 0: the blend into 0x03480037, the counter 0; stage 1: once no blend
// is pending its request (stage 2), and on every call the footstep when the
// counter reads 4, then the counter + 1; stage 2: at the animation's end the
// loop off and on to step 21. Other stages stay.
void long_kind283_counted_step(uint8_t* rdram, vuderu_context* ctx) {
    current_step_vram = 0x801EBE6C;
    int32_t next = 20;
    switch (load_s32(rdram, kLongKind283Stage)) {
        case 0:
            act(rdram, ctx, blend(1, 0x03480037, 0, 0, 15.0f));
            store_u32(rdram, kLongKind283Sounds, 0);
            store_u32(rdram, kLongKind283Stage, 1);
            break;
        case 1: {
            if (test(rdram, ctx, no_transition_pending(k283))) {
                act(rdram, ctx, anim(1, 0x03480037, 0, 0, 3.0f));
                store_u32(rdram, kLongKind283Stage, 2);
            }
            const int32_t c = load_s32(rdram, kLongKind283Sounds);
            if (c == 4) act(rdram, ctx, member_sound(1, 1656, F(0x801F4A7C)));
            store_u32(rdram, kLongKind283Sounds, static_cast<uint32_t>(c + 1));
            break;
        }
        case 2:
            if (test(rdram, ctx, anim_done(k283))) {
                act(rdram, ctx, loop_set(k283, 0));
                next = 21;
            }
            break;
        default: break;
    }
    set_v0(ctx, static_cast<uint32_t>(next));
}

}  // namespace game::scene_107
