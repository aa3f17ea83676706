// The thrown projectile: launched between two model points of the thrower
// toward a point ahead and below, it flies at most 13 frames leaving a trail
// of fading particles, tests the foe against each step's point and, once
// landed, against the cone of its path while the trail still runs; a hit goes
// to the encounter's hit handling.
#include <cmath>

#include "game/encounter_module/module_records.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/encounter_actions.h"
#include "game/vram/encounter_module.h"
#include "game/vram/field_effects.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk_math.h"
#include "game/vram/state.h"

namespace game::encounter_module {

namespace {
namespace gv = ::game::vram;
namespace ea = ::game::encounter_actions::vram;
namespace fv = ::game::field_effects::vram;

constexpr uint32_t kTemplate = 0x80387C3C, kShot = 0x8038CC10;
// Projectile fields.
constexpr uint32_t kStart = 0x34, kEnd = 0x38, kStep = 0x3C, kCode = 0x40, kRadius = 0x44, kHit = 0x7C, kAim = 0x80,
                   kThrower = 0x8C, kFoe = 0x90;
constexpr uint32_t kSideHit = 0x2FA;
// The module's constants.
constexpr uint32_t kSmallDrop = 0x8038B448, kSmallDivisor = 0x8038B450, kStepFactor285 = 0x8038B458,
                   kStepFactor = 0x8038B460, kSizeFactorEarly = 0x8038B468, kSizeFactorLate = 0x8038B470;
constexpr uint16_t kSlowKind = 285;
constexpr uint32_t kLastStep = 13;

struct Vec {
    float x, y, z;
};
Vec load_vec(uint8_t* rdram, uint32_t a) { return {load_f32(rdram, a), load_f32(rdram, a + 4), load_f32(rdram, a + 8)}; }
void store_vec(uint8_t* rdram, uint32_t a, Vec v) {
    store_f32(rdram, a, v.x);
    store_f32(rdram, a + 4, v.y);
    store_f32(rdram, a + 8, v.z);
}
// The foe's reach: the largest magnitude of four of its actor record's floats.
float foe_reach(uint8_t* rdram, uint32_t foe) {
    const uint32_t actor = load_u32(rdram, foe + combatant::actor);
    float m = 0.0f;
    for (uint32_t at : {0xC8u, 0xD0u, 0xD4u, 0xDCu}) m = std::max(m, std::fabs(load_f32(rdram, actor + at)));
    return m;
}
float sin_of(uint8_t* rdram, vuderu_context* ctx, int32_t a) {
    call(rdram, ctx, gv::angle_sin, static_cast<uint32_t>(a));
    return ctx->f0.fl;
}
float cos_of(uint8_t* rdram, vuderu_context* ctx, int32_t a) {
    call(rdram, ctx, gv::angle_cos, static_cast<uint32_t>(a));
    return ctx->f0.fl;
}
int32_t atan2_of(uint8_t* rdram, vuderu_context* ctx, float x, float y) {
    ctx->f12.fl = x;
    ctx->f14.fl = y;
    return static_cast<int32_t>(call(rdram, ctx, gv::angle_atan2));
}
// An angle difference into -4096..4095, taken whole.
int32_t wrapped_size(int32_t d) {
    int32_t w = d & 0x1FFF;
    if ((w & 0x1000) != 0) w -= 0x2000;
    return w < 0 ? -w : w;
}
// The hit: the reaction for the thrower, its side marked, the projectile's flag, the foe's handling.
void hit(uint8_t* rdram, vuderu_context* ctx, uint32_t p) {
    const uint32_t thrower = load_u32(rdram, p + kernel::obj::parent);
    call(rdram, ctx, ea::hit_reaction_create, thrower, load_u8(rdram, p + kCode));
    const uint32_t own = own_side(rdram, thrower);
    store_u8(rdram, own + kSideHit, 1);
    store_u8(rdram, own + side::hit_flag, 1);
    store_u8(rdram, p + kHit, 1);
    call(rdram, ctx, ea::projectile_hit_foe, p);
}
}  // namespace

// a0 thrower, a1 model reference: the projectile between model points 6 and
// 0x20, aimed ahead along the reference part's heading; v0 the projectile or
// 0 (the shot word takes it either way).
void projectile_launch(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx), ref = arg1(ctx);
    const uint32_t player = load_u32(rdram, kPlayerCombatant);
    const uint32_t foe = c == player ? load_u32(rdram, kOtherCombatant) : player;
    const uint32_t own = own_side(rdram, c);
    const uint32_t r = load_u32(rdram, load_u32(rdram, ref) + combatant::part_state);
    StackFrame frame(ctx, 0x18);
    const uint32_t model = load_u32(rdram, c + combatant::actor);
    call(rdram, ctx, gv::model_point_world_position, frame.addr(0), ref, model, 6);
    call(rdram, ctx, gv::model_point_world_position, frame.addr(0xC), ref, model, 0x20);
    const Vec p6 = load_vec(rdram, frame.addr(0)), p32 = load_vec(rdram, frame.addr(0xC));
    const Vec s{(p32.x + p6.x) * 0.5f, (p6.y + p32.y) / 2.0f, (p6.z + p32.z) / 2.0f};
    float h = static_cast<float>(static_cast<double>(load_f32(rdram, r + combatant::y)) + 3.5);
    if (s.y < h) h = static_cast<float>(static_cast<double>(s.y) - 1.0);
    float reach = static_cast<float>((static_cast<double>(s.y) - h) * 1.5);
    if (reach < 20.0f) reach = 20.0f;
    const int32_t theta = load_s16(rdram, r + combatant::heading);
    const float tx = s.x + reach * sin_of(rdram, ctx, theta);
    const float tz = s.z + reach * cos_of(rdram, ctx, theta);
    const uint32_t code = call(rdram, ctx, ea::func_8035A3D8_13150A8, load_u8(rdram, own + side::move));
    const uint32_t p = call(rdram, ctx, gv::object_create_child, c, kTemplate);
    store_u32(rdram, kShot, p);
    if (p != 0) {
        store_u8(rdram, p + kCode, static_cast<uint8_t>(code));
        store_vec(rdram, p + holder::x, s);
        store_vec(rdram, p + kAim, {tx, h, tz});
        store_u32(rdram, p + kThrower, c);
        store_u32(rdram, p + kFoe, foe);
        store_u16(rdram, p + kStep, 0);
        store_u8(rdram, p + kHit, 0);
        store_u8(rdram, own + kSideHit, 0);
    }
    set_v0(ctx, p);
}

// a0 projectile, a1 x, a2 z, a3 radius (float bits): a hit when the foe
// stands within the radius (its reach added unsquared), once.
void projectile_hit_test(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx);
    const float x = std::bit_cast<float>(arg1(ctx)), z = std::bit_cast<float>(arg2(ctx)), radius = std::bit_cast<float>(arg3(ctx));
    if (load_u8(rdram, p + kHit) != 0) return;
    const uint32_t foe = load_u32(rdram, p + kFoe);
    const uint32_t f = root_state(rdram, foe);
    const float dx = load_f32(rdram, f + combatant::x) - x, dz = load_f32(rdram, f + combatant::z) - z;
    if (dx * dx + dz * dz < radius * radius + foe_reach(rdram, foe)) hit(rdram, ctx, p);
}

// a0 projectile: one step of its flight, its trail particle and its point test.
void projectile_flight_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx);
    const uint32_t n = load_u16(rdram, p + kStep);
    const bool slow = load_u16(rdram, load_u32(rdram, p + kThrower) + combatant::kind) == kSlowKind;
    const Vec s = load_vec(rdram, p + holder::x), t_aim = load_vec(rdram, p + kAim);
    const float drop = s.y - t_aim.y;
    float q = 1.0f;
    if (slow && n <= 4) q = static_cast<float>(static_cast<double>(drop) / 12.0);
    else if (drop < 6.0f) q = static_cast<float>(static_cast<double>(drop) / 6.0);
    else if (drop > 10.0f) q = static_cast<float>(static_cast<double>(drop) / 10.0);
    const float y = s.y - static_cast<float>(n) * q;
    const float u = s.y - y;
    const float divisor = static_cast<double>(drop) < load_f64(rdram, kSmallDrop) ? load_f32(rdram, kSmallDivisor) : drop;
    float t = u / divisor;
    if (t <= 0.0f) t = 0.0f;
    else if (t >= 1.0f) t = 1.0f;
    const float x = (t_aim.x - s.x) * t + s.x, z = (t_aim.z - s.z) * t + s.z;
    const bool plain = load_u8(rdram, p + kCode) == 1;
    uint32_t c[3], e[3];
    for (uint32_t i = 0; i < 3; ++i) {
        const uint32_t a = load_u8(rdram, p + kStart + i);
        e[i] = load_u8(rdram, p + kEnd + i);
        c[i] = plain ? a : static_cast<uint32_t>(mips::trunc_w(static_cast<float>(a) + static_cast<float>(static_cast<int32_t>(e[i]) - static_cast<int32_t>(a)) * t / 2.0f));
    }
    float v = static_cast<float>(load_f64(rdram, slow ? kStepFactor285 : kStepFactor) * n);
    if (t_aim.y >= y) v = v * 2.0f;
    const float w = n < 5 ? static_cast<float>(load_f64(rdram, kSizeFactorEarly) * n)
                          : static_cast<float>(load_f64(rdram, kSizeFactorLate) * (n + 10));
    const uint32_t alpha = static_cast<uint32_t>(mips::trunc_w(63.0f + 192.0f * t));
    call_args(rdram, ctx, fv::effect_spawn,
              {p, plain ? 47u : 48u, f32_bits(x), f32_bits(y), f32_bits(z), c[0], c[1], c[2], alpha, c[0], c[1], c[2], 0,
               e[0], e[1], e[2], alpha, e[0], e[1], e[2], 0, 1, 60, f32_bits(w), f32_bits(w), f32_bits(w), f32_bits(v), 5});
    const float rho = static_cast<float>(static_cast<double>(v) + 1.0);
    store_u16(rdram, p + kStep, static_cast<uint16_t>(n + 1));
    call(rdram, ctx, vram::projectile_hit_test, p, f32_bits(x), f32_bits(z), f32_bits(rho));
    if (t_aim.y < y && n + 1 < kLastStep) return;
    store_vec(rdram, p + kAim, {x, y, z});
    store_f32(rdram, p + kRadius, rho);
    call(rdram, ctx, gv::object_set_state, p, vram::projectile_reach_state);
}

// a0 projectile: while two or more trail particles run, the point test at its
// end and the test of the cone along its path; its end once all have ended.
void projectile_reach_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx);
    const int32_t finished = load_u16(rdram, p + holder::finished), made = load_u16(rdram, p + holder::made);
    if (finished < made - 1) {
        const Vec s = load_vec(rdram, p + holder::x), t_aim = load_vec(rdram, p + kAim);
        const float radius = load_f32(rdram, p + kRadius);
        call(rdram, ctx, vram::projectile_hit_test, p, f32_bits(t_aim.x), f32_bits(t_aim.z), f32_bits(radius));
        if (load_u8(rdram, p + kHit) == 0) {
            const uint32_t foe = load_u32(rdram, p + kFoe);
            const uint32_t f = root_state(rdram, foe);
            const float dx = t_aim.x - s.x, dz = t_aim.z - s.z;
            const float fx = load_f32(rdram, f + combatant::x) - s.x, fz = load_f32(rdram, f + combatant::z) - s.z;
            const float path = dx * dx + dz * dz;
            if (fx * fx + fz * fz < path + foe_reach(rdram, foe)) {
                const int32_t alpha = wrapped_size(atan2_of(rdram, ctx, fx, fz) - atan2_of(rdram, ctx, dx, dz));
                ctx->f12.fl = path;
                call(rdram, ctx, gv::float_sqrt);
                const int32_t beta = wrapped_size(atan2_of(rdram, ctx, radius, ctx->f0.fl));
                if (alpha < beta) hit(rdram, ctx, p);
            }
        }
    }
    if (load_u16(rdram, p + holder::made) <= load_u16(rdram, p + holder::finished)) {
        store_u32(rdram, kShot, 0);
        call(rdram, ctx, gv::object_destroy, p);
    }
}

}  // namespace game::encounter_module
