// The glowing projectiles: the bursting orb (its vertical speed dies away
// until it bursts into eight children) and the falling bomb (falls and, where
// it strikes, leaves its child with an explosion sound). Both flicker and
// trail sparks, one form of glow and trail with a row each.
#include "game/field_objects/moving_object_steps.h"
#include "game/support/mips_math.h"
#include "game/vram/collision.h"
#include "game/vram/field.h"
#include "game/vram/field_objects.h"

namespace game::field_objects {

namespace glow {
namespace u = update;

// The trail's sparks: three offsets drawn below `spread` and centred on
// `centre` hundredths, the size drawn below `sizes` over the divisor plus the
// addend (doubles at their addresses), the spark's alpha byte.
struct Trail {
    uint32_t spread, centre, sizes, alpha, divisor, addend;
};
constexpr Trail kOrb{200, 100, 40, 80, 0x8021AF30, 0x8021AF38}, kBomb{160, 80, 20, 120, 0x8021AF40, 0x8021AF48};

// Full white and green every frame, halved on even timers.
void flicker(const u::ObjectView& g, uint16_t t) {
    const uint32_t r = g.rec(0);
    const uint8_t full[6] = {255, 255, 255, 102, 205, 76};
    const uint32_t at[6] = {0x48, 0x49, 0x4A, 0x4C, 0x4D, 0x4E};
    for (uint32_t i = 0; i < 6; ++i) {
        uint8_t byte = full[i];
        if (t % 2 == 0) byte = static_cast<uint8_t>(mips::trunc_w(static_cast<double>(byte) * 0.5));
        store_u8(g.rdram, r + at[i], byte);
    }
}

void trail(const u::ObjectView& g, const Trail& row, uint16_t t) {
    if (t % 2 != 0) return;
    const int32_t r1 = static_cast<int32_t>(g.random(row.spread)), r2 = static_cast<int32_t>(g.random(row.spread)),
                  r3 = static_cast<int32_t>(g.random(row.spread)), r4 = static_cast<int32_t>(g.random(row.sizes));
    const int32_t c = static_cast<int32_t>(row.centre);
    const u::Point p = g.at();
    const auto off = [c](float at, int32_t r) { return static_cast<float>(at + static_cast<double>(r - c) / 100.0); };
    const float size = static_cast<float>(g.d(row.addend) + static_cast<double>(r4) / g.d(row.divisor));
    u::param_object(g.rdram, g.ctx, {off(p.x, r1), off(p.y, r2), off(p.z, r3)},
                    {0, 0, 0, 255, 255, 255, 255, 0, 52, row.alpha, static_cast<uint32_t>(-6), f32_bits(size), 9, 0});
}

void place(const u::ObjectView& g) {
    const u::Point p = g.at();
    const uint32_t r = g.rec(0);
    store_f32(g.rdram, r + 4, p.x);
    store_f32(g.rdram, r + 8, p.y);
    store_f32(g.rdram, r + 12, p.z);
}

}  // namespace glow

// a0 orb, a1 gathered-part table: 0 when it bursts or touches the player.
void bursting_orb_run(uint8_t* rdram, vuderu_context* ctx) {
    using namespace glow;
    const uint32_t o = arg0(ctx), table = arg1(ctx);
    if (!u::parts_present(rdram, table, 1, vram::bursting_orb_run)) return set_v0(ctx, 0);
    const u::ObjectView g{rdram, ctx, o, table};
    const uint16_t t = g.tick();
    g.set_f(u::kVy, static_cast<float>(static_cast<double>(g.f(u::kVy)) * g.d(0x8021AF18)));
    const u::Point p = g.at();
    if (static_cast<double>(g.f(u::kVy)) < g.d(0x8021AF20)) {
        for (uint32_t a = 0; a < 0x2000; a += 0x400)
            u::attached_child(rdram, ctx, o, p, {4.0f * g.sin(a), load_f32(rdram, 0x8021AF28), 4.0f * g.cos(a)}, 0, 0, 0, 29, 0, 0);
        return set_v0(ctx, 0);
    }
    flicker(g, t);
    trail(g, kOrb, t);
    if (t % 4 == 0) u::effect(rdram, ctx, p, 20);
    call(rdram, ctx, field::vram::level_table_value, g.b(u::kSubtype));
    const int32_t damage = mips::trunc_w(ctx->f0.fl * 40.0f);
    if (u::launch_on_contact(rdram, ctx, p, 0.3f, g.h(0xA2), 1.0f, 1.0f, damage) != 0) {
        u::effect(rdram, ctx, p, 30);
        return set_v0(ctx, 0);
    }
    place(g);
    set_v0(ctx, 1);
}

// a0 bomb, a1 gathered-part table: 0 where it strikes or leaves the bounds.
void falling_bomb_run(uint8_t* rdram, vuderu_context* ctx) {
    using namespace glow;
    const uint32_t o = arg0(ctx), table = arg1(ctx);
    if (!u::parts_present(rdram, table, 1, vram::falling_bomb_run)) return set_v0(ctx, 0);
    const u::ObjectView g{rdram, ctx, o, table};
    g.set_f(u::kVy, static_cast<float>(static_cast<double>(g.f(u::kVy)) - 0.25));
    const uint16_t t = g.tick();
    flicker(g, t);
    const u::Point p = g.at();
    ctx->f12.fl = p.x;
    ctx->f14.fl = p.y;
    if (call(rdram, ctx, field::vram::point_out_of_bounds, 0, 0, f32_bits(p.z)) != 0) return set_v0(ctx, 0);
    trail(g, kBomb, t);
    if (u::segment_hits(rdram, ctx, ::game::vram::segment_hit_test_filter4, p,
                        {p.x + g.f(u::kVx), p.y + g.f(u::kVy), p.z + g.f(u::kVz)}) != 0) {
        if (u::attached_child(rdram, ctx, o, p, {0, 0, 0}, 0, 0, 0, 30, 0, 0) != 0) u::ranged_sound(rdram, ctx, p, 791);
        return set_v0(ctx, 0);
    }
    place(g);
    set_v0(ctx, 1);
}

}  // namespace game::field_objects
