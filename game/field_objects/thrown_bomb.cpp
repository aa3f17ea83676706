// Object serials (a running byte that picks a sound of a triple) and the
// thrown bomb: it falls along its velocity, spinning, and explodes on the
// player or where its path meets the scenery.
#include "game/field_objects/moving_object_calls.h"
#include "game/support/mips_math.h"
#include "game/vram/collision.h"
#include "game/vram/field.h"
#include "game/vram/field_objects.h"

namespace game::field_objects {

namespace {
namespace u = update;
constexpr uint32_t kGravity = 0x8021ACC0;  // f64
constexpr uint32_t kSerial = 0xAD;

int32_t bomb_amount(uint8_t* rdram, vuderu_context* ctx, uint32_t bomb) {
    call(rdram, ctx, field::vram::level_table_value, load_u8(rdram, bomb + 0x91));
    return mips::trunc_w(static_cast<float>(load_s32(rdram, bomb + 0xA8)) * ctx->f0.fl);
}
}  // namespace

// a0 object: its serial is the counter, which moves on (255 wraps to 0).
void object_assign_serial(uint8_t* rdram, vuderu_context* ctx) {
    const uint8_t n = load_u8(rdram, u::kSerialCounter);
    store_u8(rdram, arg0(ctx) + kSerial, n);
    store_u8(rdram, u::kSerialCounter, static_cast<uint8_t>(n + 1));
}

void object_serial(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, load_u8(rdram, arg0(ctx) + kSerial)); }

// a0 bomb, a1 gathered-part table: 1 while it flies.
void thrown_bomb_update(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t bomb = arg0(ctx), table = arg1(ctx);
    store_f32(rdram, bomb + 0x44, static_cast<float>(static_cast<double>(load_f32(rdram, bomb + 0x44)) - load_f64(rdram, kGravity)));
    const u::Point p = u::position(rdram, bomb);
    ctx->f12.fl = p.x;
    ctx->f14.fl = p.y;
    if (call(rdram, ctx, field::vram::point_out_of_bounds, 0, 0, f32_bits(p.z)) == 1) return set_v0(ctx, 0);
    const uint32_t heading = load_u16(rdram, bomb + 0xA2);
    if (u::launch_on_contact(rdram, ctx, p, 0.6f, heading, 0.5f, 1.0f, bomb_amount(rdram, ctx, bomb)) != 0) {
        u::effect(rdram, ctx, p, 0);
        call(rdram, ctx, vram::object_assign_serial, bomb);
        u::ranged_sound(rdram, ctx, p, u::triple_sound(rdram, ctx, bomb, u::kExplosionSounds));
        return set_v0(ctx, 0);
    }
    const u::Point to{p.x + load_f32(rdram, bomb + 0x40), p.y + load_f32(rdram, bomb + 0x44), p.z + load_f32(rdram, bomb + 0x48)};
    if (u::segment_hits(rdram, ctx, ::game::vram::segment_hit_test_filter4, p, to) == 0) {
        store_u16(rdram, bomb + 0xA2, static_cast<uint16_t>((heading + 91) & 0x1FFF));
        const uint32_t rec = load_u32(rdram, load_u32(rdram, table) + 0x30);
        for (uint32_t k = 0; k < 12; k += 4) store_u32(rdram, rec + 4 + k, load_u32(rdram, bomb + 0x94 + k));
        for (uint32_t k = 0; k < 6; k += 2) store_u16(rdram, rec + 0x10 + k, load_u16(rdram, bomb + 0xA0 + k));
        return set_v0(ctx, 1);
    }
    // The blast: no new serial on this path.
    u::effect(rdram, ctx, p, 0);
    u::ranged_sound(rdram, ctx, p, u::triple_sound(rdram, ctx, bomb, u::kExplosionSounds));
    u::launch_on_contact(rdram, ctx, p, 8.0f, load_u16(rdram, bomb + 0xA2), 0.5f, 1.0f, bomb_amount(rdram, ctx, bomb));
    set_v0(ctx, 0);
}

}  // namespace game::field_objects
