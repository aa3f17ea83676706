// The spit shot (a straight projectile with a trail that hurts the player on
// contact and splats on walls) and the burst puff (a sprite that grows, sends
// up two puffs and shrinks away).
#include "game/field_objects/moving_object_steps.h"
#include "game/vram/collision.h"
#include "game/vram/field.h"
#include "game/vram/field_objects.h"
#include "game/vram/shared.h"

namespace game::field_objects {

namespace {
namespace u = update;
namespace v = ::game::vram;

constexpr uint32_t kHitX = 0x801BBF70, kHitY = 0x801BBF74, kHitZ = 0x801BBF78;

uint32_t fbits(uint32_t a, uint8_t* rdram) { return load_u32(rdram, a); }
}  // namespace

// a0 shot, a1 gathered-part table: 0 once it has left the room, touched the
// player or met a wall.
void spit_shot_update(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t shot = arg0(ctx);
    const u::Point p = u::position(rdram, shot);
    ctx->f12.fl = p.x;
    ctx->f14.fl = p.y;
    if (call(rdram, ctx, field::vram::point_out_of_bounds, 0, 0, f32_bits(p.z)) != 0) return set_v0(ctx, 0);
    const uint32_t pitch = load_u16(rdram, shot + 0xA0), heading = load_u16(rdram, shot + 0xA2),
                   roll = load_u16(rdram, shot + 0xA4);
    if (call(rdram, ctx, v::listed_engaged_active) == 0)
        u::attached_child(rdram, ctx, shot, p, {0.0f, 0.0f, 0.0f}, pitch, heading, roll, 3, 0, 0);
    // The contact comes before the wall: a shot touching both bursts at the player.
    if (u::contact_launch(rdram, ctx, shot, false, p, 1.5f, heading, load_f32(rdram, 0x8021A9F0), 0.5f, 10, 5) != 0) {
        u::effect(rdram, ctx, p, 1);
        const uint32_t zero = f32_bits(0.0f);
        u::param_object(rdram, ctx, p, {zero, zero, zero, 212, 212, 212, 128, 128, 128, 160, static_cast<uint32_t>(-2),
                                        fbits(0x8021A9F4, rdram), 4, 0});
        u::ranged_sound(rdram, ctx, p, 974);
        return set_v0(ctx, 0);
    }
    const u::Point to{p.x + load_f32(rdram, shot + u::kVx), p.y + load_f32(rdram, shot + u::kVy),
                      p.z + load_f32(rdram, shot + u::kVz)};
    if (u::segment_hits(rdram, ctx, v::segment_hit_test_filter4, p, to) == 0) return set_v0(ctx, 1);
    u::ranged_sound(rdram, ctx, p, 974);
    u::attached_child(rdram, ctx, shot, {load_f32(rdram, kHitX), load_f32(rdram, kHitY), load_f32(rdram, kHitZ)},
                      {0.0f, 0.0f, 0.0f}, 6144, 0, 0, 5, 0, 0);
    set_v0(ctx, 0);
}

// a0 puff, a1 gathered-part table: 0 when it has shrunk away. A state other
// than 2 and 4 never ends it.
void burst_puff_update(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t puff = arg0(ctx), table = arg1(ctx);
    const uint8_t state = load_u8(rdram, puff + u::kState);
    set_v0(ctx, 1);
    if (state != 2 && state != 4) return;
    if (!u::parts_present(rdram, table, 1, vram::burst_puff_update)) return set_v0(ctx, 0);
    const uint32_t rec = load_u32(rdram, load_u32(rdram, table) + 0x30);
    const auto puff_up = [&](uint32_t rise, uint32_t first, uint32_t last) {
        u::Point p = u::position(rdram, puff);
        p.y = static_cast<float>(static_cast<double>(p.y) + load_f64(rdram, rise));
        const uint32_t zero = f32_bits(0.0f);
        u::param_object(rdram, ctx, p, {fbits(first, rdram), zero, zero, 255, 255, 255, 128, 128, 128, 140,
                                        static_cast<uint32_t>(-4), fbits(last, rdram), 8, 0});
    };
    const auto grow = [&](uint32_t by, double sign) {
        const float x = static_cast<float>(static_cast<double>(load_f32(rdram, rec + 0x18)) + sign * load_f64(rdram, by));
        store_f32(rdram, rec + 0x18, x);
        store_f32(rdram, rec + 0x1C, x);
        return static_cast<double>(x);
    };
    if (state == 2) {
        if (grow(0x8021AA00, 1.0) < load_f64(rdram, 0x8021AA08)) return;
        store_u8(rdram, puff + u::kState, 4);
        store_u16(rdram, puff + u::kTimer, 0);
        puff_up(0x8021AA10, 0x8021AA18, 0x8021AA1C);
        return set_v0(ctx, 1);
    }
    const uint16_t n = load_u16(rdram, puff + u::kTimer);
    if (n == 4) {
        store_u16(rdram, puff + u::kTimer, 5);
        puff_up(0x8021AA20, 0x8021AA28, 0x8021AA2C);
    } else {
        store_u16(rdram, puff + u::kTimer, static_cast<uint16_t>(n + 1));
    }
    set_v0(ctx, load_f64(rdram, 0x8021AA38) >= grow(0x8021AA30, -1.0) ? 0 : 1);
}

}  // namespace game::field_objects
