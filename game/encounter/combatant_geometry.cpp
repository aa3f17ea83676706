// The combatants' geometry: the facing test against the encounter axis, the
// turning step toward a heading, the elliptical footprints and the push that
// keeps the two combatants from walking into each other.
#include <bit>

#include "game/encounter/encounter_records.h"
#include "game/support/mips_math.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/encounter.h"
#include "game/vram/sdk_math.h"

namespace game::encounter {

namespace {

constexpr uint32_t kRootPartWords[2] = {gs::at(gs::player_root_part), gs::at(gs::other_root_part)};
constexpr uint32_t kHeavyWeight = 0x8023EF68;     // f32: push states 4 and 5
constexpr uint32_t kFootprintScale = 0x8023EF80;  // f64: the pushed footprint in states 4 and 5
constexpr uint32_t kPushBackX = 0x8023EF88, kPushBackZ = 0x8023EF90;  // f64: B toward A
constexpr uint32_t kPullInX = 0x8023EF98, kPullInZ = 0x8023EFA0;      // f64: A toward B

bool is_player(uint8_t* rdram, uint32_t combatant) { return combatant == load_u32(rdram, kPlayerCombatant); }
uint32_t side_of(uint8_t* rdram, uint32_t combatant) {
    return is_player(rdram, combatant) ? kPlayerSide : kOpponentSide;
}
uint32_t root_state(uint8_t* rdram, uint32_t combatant) {
    return load_u32(rdram, load_u32(rdram, combatant + 0x24) + 0x2C);
}

float sin_of(uint8_t* rdram, vuderu_context* ctx, uint32_t angle) {
    call(rdram, ctx, game::vram::angle_sin, angle);
    return ctx->f0.fl;
}
float cos_of(uint8_t* rdram, vuderu_context* ctx, uint32_t angle) {
    call(rdram, ctx, game::vram::angle_cos, angle);
    return ctx->f0.fl;
}

// The segment test from (x0, y, z0) to (x1, y, z1); nonzero on a hit.
uint32_t segment_blocked(uint8_t* rdram, vuderu_context* ctx, uint32_t test, float y, float x0, float z0, float x1,
                         float z1) {
    ctx->f12.fl = x0;
    ctx->f14.fl = y;
    return call_args(rdram, ctx, test, {0, 0, f32_bits(z0), f32_bits(x1), f32_bits(y), f32_bits(z1)});
}

}  // namespace

// a0 combatant: 1 when its heading is closer than half its side's tolerance
// to the axis it faces (the encounter axis, half a turn on for the opponent).
void side_facing_within_half_tolerance(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t combatant = arg0(ctx);
    const bool player = is_player(rdram, combatant);
    const uint16_t target = static_cast<uint16_t>(load_u16(rdram, kEncounterAxis) + (player ? 0 : 0x1000));
    uint32_t dist = (static_cast<uint32_t>(load_u16(rdram, root_state(rdram, combatant) + 0x12)) - target) & 0x1FFF;
    if (dist > 0x1000) dist = 0x2000 - dist;
    const int16_t tolerance = static_cast<int16_t>(load_u16(rdram, side_of(rdram, combatant) + side::tolerance));
    const int32_t half = mips::div_s32(tolerance, 2).lo;
    set_v0(ctx, static_cast<int32_t>(dist) < half ? 1 : 0);
}

// a0 footprint (+0x08 A, +0x0C B), a1 angle: f0 the ellipse's radius that way.
void ellipse_radius_at_angle(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t ellipse = arg0(ctx), angle = static_cast<uint32_t>(static_cast<int16_t>(arg1(ctx)));
    const float a = load_f32(rdram, ellipse + 0x08), b = load_f32(rdram, ellipse + 0x0C);
    const float s = sin_of(rdram, ctx, angle), c = cos_of(rdram, ctx, angle);
    const float q = (a * c) * (a * c) + (b * s) * (b * s);
    if (q <= 0.0f) {
        ctx->f0.fl = 0.0f;
        return;
    }
    ctx->f12.fl = q;
    call(rdram, ctx, game::vram::float_sqrt);
    ctx->f0.fl = (a * b) / ctx->f0.fl;
}

// a0 push state: f0 how readily a combatant in it is pushed.
void push_weight(uint8_t* rdram, vuderu_context* ctx) {
    switch (arg0(ctx) & 0xFF) {
    case 0:
    case 1: ctx->f0.fl = 1.0f; break;
    case 2:
    case 3: ctx->f0.fl = 0.5f; break;
    case 4:
    case 5: ctx->f0.fl = load_f32(rdram, kHeavyWeight); break;
    default: ctx->f0.fl = 0.0f; break;
    }
}

// a0 combatant, a1 six result floats: the footprint of its model, turned.
void side_box_from_model(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t combatant = arg0(ctx), slot = load_u32(rdram, combatant + 0x5C);
    call_args(rdram, ctx, vram::footprint_box_turn,
              {combatant, arg1(ctx), load_u32(rdram, slot + 0xC8), load_u32(rdram, slot + 0xCC),
               load_u32(rdram, slot + 0xD0), load_u32(rdram, slot + 0xD4), load_u32(rdram, slot + 0xD8),
               load_u32(rdram, slot + 0xDC)});
}

// a0 combatant, a1 result, a2..a3 and four stack words the footprint box:
// x and z offsets from the combatant's position in its own frame, the two
// semi-axes and two further words. The offset is turned by the heading of
// the root part and added to the position; the rest is copied.
void footprint_box_turn(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t combatant = arg0(ctx), out = arg1(ctx);
    const float ox = std::bit_cast<float>(arg2(ctx)), oz = std::bit_cast<float>(arg3(ctx));
    const uint32_t st = root_state(rdram, combatant);
    const uint32_t heading = static_cast<uint32_t>(static_cast<int16_t>(load_u16(rdram, st + 0x12)));
    const float s = sin_of(rdram, ctx, heading), c = cos_of(rdram, ctx, heading);
    store_f32(rdram, out + 0x00, load_f32(rdram, st + 0x04) + ox * c + oz * s);
    store_f32(rdram, out + 0x04, load_f32(rdram, st + 0x0C) - ox * s + oz * c);
    for (uint32_t i = 0; i < 4; ++i) store_u32(rdram, out + 0x08 + 4 * i, stack_arg(rdram, ctx, 4 + i));
}

// a0, a1 the two footprints, a2 the first one's state record, a3 two result
// floats: 1 when the ellipses, measured along the line between their centres,
// reach into each other, with the first one's position moved back along that
// line until they touch; else 0. Centres on one spot give no direction and
// report no overlap.
void footprint_overlap(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t fa = arg0(ctx), fb = arg1(ctx), st = arg2(ctx), out = arg3(ctx);
    const float dx = load_f32(rdram, fb + 0x00) - load_f32(rdram, fa + 0x00);
    const float dz = load_f32(rdram, fb + 0x04) - load_f32(rdram, fa + 0x04);
    ctx->f12.fl = dx * dx + dz * dz;
    call(rdram, ctx, game::vram::float_sqrt);
    const float dist = ctx->f0.fl;
    if (!(dist > 0.0f)) {
        set_v0(ctx, 0);
        return;
    }
    ctx->f12.fl = dz;
    ctx->f14.fl = dx;
    const uint32_t toward = call(rdram, ctx, game::vram::angle_atan2);
    call(rdram, ctx, vram::ellipse_radius_at_angle, fa, toward);
    const float ra = ctx->f0.fl;
    call(rdram, ctx, vram::ellipse_radius_at_angle, fb, (toward + 0x1000) & 0x1FFF);
    const float reach = ra + ctx->f0.fl;
    if (!(dist < reach)) {
        set_v0(ctx, 0);
        return;
    }
    const float back = (reach - dist) / dist;
    store_f32(rdram, out + 0x00, load_f32(rdram, st + 0x04) - dx * back);
    store_f32(rdram, out + 0x04, load_f32(rdram, st + 0x0C) - dz * back);
    set_v0(ctx, 1);
}

// a0 combatant, a1 its part table: keeps it and the other combatant apart.
// A heavy push (states 1, 3, 5) moves the other one where the segment test
// reports a hit, as the game has it; the other pushes move on no hit.
void side_separate_combatants(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t a = arg0(ctx), parts = arg1(ctx);
    const bool a_player = is_player(rdram, a);
    const uint32_t b = load_u32(rdram, a_player ? kOpponentCombatant : kPlayerCombatant);
    const uint32_t sa = side_of(rdram, a), sb = a_player ? kOpponentSide : kPlayerSide;
    const uint32_t pa = load_u32(rdram, load_u32(rdram, parts) + 0x2C);
    const uint32_t pb = load_u32(rdram, load_u32(rdram, kRootPartWords[a_player ? 1 : 0]) + 0x2C);
    StackFrame frame(ctx, 0x48);
    const uint32_t offset = frame.addr(0x00), foot_a = frame.addr(0x10), foot_b = frame.addr(0x28),
                   p = frame.addr(0x40);
    const uint32_t slot_a = load_u32(rdram, a + 0x5C);
    for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, offset + 4 * i, load_u32(rdram, slot_a + 0xA4 + 4 * i));

    const uint8_t state_a = load_u8(rdram, sa + side::push_state), state_b = load_u8(rdram, sb + side::push_state);
    if (state_a == 6) return;
    call(rdram, ctx, vram::push_weight, state_a);
    call(rdram, ctx, vram::push_weight, state_b);
    if (ctx->f0.fl == 0.0f) return;
    const bool heavy = state_a == 1 || state_a == 3 || state_a == 5;

    call(rdram, ctx, vram::side_box_from_model, a, foot_a);
    if (state_a == 4 || state_a == 5)
        for (uint32_t axis : {0x08u, 0x0Cu}) store_f32(rdram, foot_a + axis, load_f32(rdram, foot_a + axis) * 0.5f);
    call(rdram, ctx, vram::side_box_from_model, b, foot_b);
    if (state_b == 4 || state_b == 5)
        for (uint32_t axis : {0x08u, 0x0Cu})
            store_f32(rdram, foot_b + axis,
                      static_cast<float>(load_f32(rdram, foot_b + axis) * load_f64(rdram, kFootprintScale)));

    const auto move_a_to = [&](float x, float z) {
        store_f32(rdram, pa + 0x04, x);
        store_f32(rdram, pa + 0x0C, z);
        call(rdram, ctx, vram::side_action_byte_set, a, 1);
    };
    const auto move_b_to = [&](float x, float z) {
        store_f32(rdram, pb + 0x04, x);
        store_f32(rdram, pb + 0x0C, z);
        call(rdram, ctx, vram::side_action_byte_set, b, 1);
    };

    if (call(rdram, ctx, vram::footprint_overlap, foot_a, foot_b, pa, p) != 0) {
        const float px = load_f32(rdram, p), pz = load_f32(rdram, p + 4);
        bool moved = false;
        if (heavy) {
            const float bx = load_f32(rdram, pb + 0x04), bz = load_f32(rdram, pb + 0x0C);
            const float mx = load_f32(rdram, pa + 0x04) - px, mz = load_f32(rdram, pa + 0x0C) - pz;
            if (segment_blocked(rdram, ctx, game::vram::segment_hit_test, load_f32(rdram, pb + 0x08), bx, bz,
                                bx + mx, bz + mz) != 0) {
                move_b_to(bx + mx, bz + mz);
                moved = true;
            }
        }
        if (!moved) move_a_to(px, pz);
    }

    if (call(rdram, ctx, vram::footprint_overlap, foot_a, foot_b, pa, p) == 0) return;
    const float ax = load_f32(rdram, pa + 0x04), az = load_f32(rdram, pa + 0x0C);
    const float bx = load_f32(rdram, pb + 0x04), bz = load_f32(rdram, pb + 0x0C);
    if (heavy) {
        const float qx = static_cast<float>(ax + load_f64(rdram, kPushBackX) * (bx - ax));
        const float qz = static_cast<float>(az + load_f64(rdram, kPushBackZ) * (bz - az));
        if (segment_blocked(rdram, ctx, game::vram::segment_hit_test_filter0, load_f32(rdram, pb + 0x08), bx, bz, qx,
                            qz) == 0)
            move_b_to(qx, qz);
    } else {
        const float qx = static_cast<float>(bx + load_f64(rdram, kPullInX) * (ax - bx));
        const float qz = static_cast<float>(bz + load_f64(rdram, kPullInZ) * (az - bz));
        if (segment_blocked(rdram, ctx, game::vram::segment_hit_test_filter0, load_f32(rdram, pa + 0x08), ax, az, qx,
                            qz) == 0)
            move_a_to(qx, qz);
    }
}

// a0 combatant, a1 value: the value in its side's action byte; v0 its side
// byte with bit 1 cleared.
void side_action_byte_set(uint8_t* rdram, vuderu_context* ctx) {
    const uint8_t side_byte = load_u8(rdram, load_u32(rdram, arg0(ctx) + 0x5C) + 0x74);
    store_u8(rdram, (side_byte == 0 || side_byte == 2) ? kPlayerActionByte : kOpponentActionByte,
             static_cast<uint8_t>(arg1(ctx)));
    set_v0(ctx, side_byte & 0xFD);
}

// a0 combatant, a1 wanted heading: one step of its side's speed toward it;
// v0 the whole steps that were missing. A speed too small to step answers 0.
void side_heading_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t combatant = arg0(ctx), wanted = arg1(ctx);
    const uint32_t st = root_state(rdram, combatant), side = side_of(rdram, combatant);
    const uint32_t c = static_cast<uint32_t>(static_cast<int16_t>(load_u16(rdram, st + 0x12)));
    const int32_t d = signed13(c - wanted);
    const float second = load_f32(rdram, side + side::second_speed);
    const float s = static_cast<double>(second) > 0.0 ? second : load_f32(rdram, side + side::speed);
    const int32_t q = signed13(static_cast<uint32_t>(mips::trunc_w(s * 128.0f)));
    const int32_t step = q < 0 ? -q : q;
    uint32_t heading = wanted & 0x1FFF;
    if (d < -step) heading = (c + static_cast<uint32_t>(step)) & 0x1FFF;
    else if (step < d) heading = (c - static_cast<uint32_t>(step)) & 0x1FFF;
    store_u16(rdram, st + 0x12, static_cast<uint16_t>(heading));
    const int32_t missing = step == 0 ? 0 : mips::div_s32(d, step).lo;
    set_v0(ctx, static_cast<uint32_t>(missing < 0 ? -missing : missing) & 0xFF);
}

// a0 combatant, a1 flag: turns it one step toward the axis it faces (half a
// turn on when a1 is set); the steps missing, or 0 while the other combatant's
// actor is in mode 2.
void side_face_axis(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t combatant = arg0(ctx);
    const bool player = is_player(rdram, combatant);
    const uint32_t wanted = (load_u16(rdram, kEncounterAxis) + (player ? 0u : 0x1000u) +
                             ((arg1(ctx) & 0xFF) != 0 ? 0x1000u : 0u)) & 0x1FFF;
    const uint32_t foe = load_u32(rdram, player ? kOpponentCombatant : kPlayerCombatant);
    if (load_u8(rdram, load_u32(rdram, foe + 0x5C) + 0x9C) == 2) {
        set_v0(ctx, 0);
        return;
    }
    set_v0(ctx, call(rdram, ctx, vram::side_heading_step, combatant, wanted));
}

}  // namespace game::encounter
