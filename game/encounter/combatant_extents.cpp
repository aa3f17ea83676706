// The combatants' extent bytes: how far the body reaches along the two
// horizontal axes of its heading, and the wall push when an animation makes
// it reach further.
#include <bit>

#include "game/encounter/encounter_records.h"
#include "game/records/game_state.h"
#include "game/support/mips_math.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/encounter.h"
#include "game/vram/state.h"

namespace game::encounter {

namespace {

// Reaches of the actor slot record (floats) and the constants they are read with.
constexpr uint32_t kReachBlend = 0x50, kReachBase = 0x60, kReachSide = 0x68, kReachFar = 0x6C;
constexpr uint32_t kFarPad = 0x8023EFE0, kSidePad = 0x8023EFE8, kSideReachPad = 0x8023EFF0;  // f64
constexpr uint32_t kBasePad = 0x8023EFF8, kBlendPad = 0x8023F000;                             // f64
constexpr uint32_t kFirstAxisPad = 0x8023F008, kSecondAxisPad = 0x8023F010;                   // f64
constexpr uint32_t kExtentA = 0x4C, kExtentB = 0x4E;  // combatant bytes
constexpr uint32_t kContact = gs::at(gs::query_contact);

uint8_t extent_byte(double reach) { return static_cast<uint8_t>(mips::trunc_w(reach)); }
uint32_t actor_of(uint8_t* rdram, uint32_t combatant) { return load_u32(rdram, combatant + 0x5C); }

// The push test along the axis at `quarter` quarter turns from the heading.
void wall_push_test(uint8_t* rdram, vuderu_context* ctx, uint32_t quarter) {
    const uint32_t st = arg0(ctx);
    const float old_reach = static_cast<int16_t>(arg1(ctx)), new_reach = static_cast<int16_t>(arg2(ctx));
    const uint32_t heading = static_cast<uint32_t>(static_cast<int16_t>(load_u16(rdram, st + 0x12)));
    const uint32_t h = (heading + quarter * 0x800) & 0x1FFF;
    call(rdram, ctx, game::vram::angle_sin, h);
    const float s = ctx->f0.fl;
    call(rdram, ctx, game::vram::angle_cos, h);
    const float c = ctx->f0.fl;
    const float x = load_f32(rdram, st + 0x04), y = load_f32(rdram, st + 0x08), z = load_f32(rdram, st + 0x0C);
    const float ex = x + new_reach * s, ez = z + new_reach * c;
    ctx->f12.fl = x + old_reach * s;
    ctx->f14.fl = y;
    if (call_args(rdram, ctx, game::vram::segment_hit_test,
                  {0, 0, f32_bits(z + old_reach * c), f32_bits(ex), f32_bits(y), f32_bits(ez)}) == 0) {
        set_v0(ctx, 0);
        return;
    }
    store_f32(rdram, st + 0x04, x - (ex - load_f32(rdram, kContact + 0x00)));
    store_f32(rdram, st + 0x0C, z - (ez - load_f32(rdram, kContact + 0x08)));
    set_v0(ctx, 1);
}

}  // namespace

// a0 combatant: its reach ahead (3 for a player-side actor of side byte 0).
void combatant_extent_value(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t m = actor_of(rdram, arg0(ctx));
    if (load_u8(rdram, m + 0x74) == 0) {
        set_v0(ctx, 3);
        return;
    }
    const float far = load_f32(rdram, m + kReachFar), side_reach = load_f32(rdram, m + kReachSide);
    set_v0(ctx, far > side_reach ? extent_byte(load_f64(rdram, kFarPad) + far)
                                 : extent_byte(load_f64(rdram, kSidePad) + side_reach));
}

// a0 state record, a1 old extent, a2 new extent: the first axis (the heading
// itself) and the second (a quarter turn on). The segment from the old reach to
// the new one is tested; on a hit the part goes back until the new reach ends
// at the contact point. v0 = 1 on a hit.
void wall_push_test_a(uint8_t* rdram, vuderu_context* ctx) { wall_push_test(rdram, ctx, 0); }
void wall_push_test_b(uint8_t* rdram, vuderu_context* ctx) { wall_push_test(rdram, ctx, 1); }

// a0 combatant: the extent across (3 for side byte 0).
void extent_c_from_model(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t m = actor_of(rdram, arg0(ctx));
    if (load_u8(rdram, m + 0x74) == 0) {
        set_v0(ctx, 3);
        return;
    }
    set_v0(ctx, extent_byte(load_f64(rdram, kSideReachPad) + load_f32(rdram, m + kReachSide)));
}

// a0 combatant, a1 weight (float bits): the extent between the reach-ahead
// value (weight 0) and the animation's reach (weight 1).
void extent_a_blend(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t combatant = arg0(ctx), m = actor_of(rdram, combatant);
    float w = std::bit_cast<float>(arg1(ctx));
    const float x0 = load_f32(rdram, m + kReachBase), d = load_f32(rdram, m + kReachBlend) - x0;
    const uint8_t c =
        x0 > d ? extent_byte(load_f64(rdram, kBasePad) + x0) : extent_byte(load_f64(rdram, kBlendPad) + d);
    const uint8_t b = static_cast<uint8_t>(call(rdram, ctx, vram::combatant_extent_value, combatant));
    if (w <= 0.0f) w = 0.0f;
    else if (w >= 1.0f) w = 1.0f;
    set_v0(ctx, static_cast<uint8_t>(mips::trunc_w(w * static_cast<float>(static_cast<int32_t>(c) - b) +
                                                   static_cast<float>(b))));
}

// a0 combatant, a1 its gathered-part table: both extents again from the turned
// body box, and the walls they would reach into; v0 the blocked sides (bit 1
// ahead, 0 behind, 3 and 2 on the second axis), 0 outside an encounter.
void combatant_extent_push(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t combatant = arg0(ctx), parts = arg1(ctx), m = actor_of(rdram, combatant);
    const bool ready = call(rdram, ctx, game::vram::get_encounter_flag) == 1 && m != 0 &&
                       load_u8(rdram, combatant + kCombatantReady) != 0 && load_u32(rdram, combatant + 0x24) != 0 &&
                       load_u32(rdram, parts) != 0 &&
                       load_u32(rdram, parts + (static_cast<uint32_t>(load_u16(rdram, m + 0x0C)) - 1) * 4) != 0;
    if (!ready) {
        set_v0(ctx, 0);
        return;
    }

    StackFrame frame(ctx, 0x18);
    const uint32_t box = frame.addr(0);
    call_args(rdram, ctx, vram::footprint_box_turn,
              {combatant, box, load_u32(rdram, m + 0xB0), load_u32(rdram, m + 0xB4), load_u32(rdram, m + 0xB8),
               load_u32(rdram, m + 0xBC), load_u32(rdram, m + 0xC0), load_u32(rdram, m + 0xC4)});
    const uint32_t s = load_u32(rdram, load_u32(rdram, parts) + 0x2C);
    const auto push = [&](uint32_t byte, uint32_t pad, uint32_t result, uint32_t test, uint32_t out_bit,
                          uint32_t in_bit) {
        const uint8_t now = extent_byte(load_f64(rdram, pad) + load_f32(rdram, box + result));
        const uint8_t was = load_u8(rdram, combatant + byte);
        store_u8(rdram, combatant + byte, now);
        uint32_t bits = call(rdram, ctx, test, s, was, now) != 0 ? out_bit : 0;
        if (call(rdram, ctx, test, s, static_cast<uint32_t>(-static_cast<int32_t>(was)) & 0xFFFF,
                 static_cast<uint32_t>(-static_cast<int32_t>(now)) & 0xFFFF) != 0)
            bits |= in_bit;
        return bits;
    };
    const uint32_t mask = push(kExtentA, kFirstAxisPad, 0x08, vram::wall_push_test_a, 2, 1);
    set_v0(ctx, mask | push(kExtentB, kSecondAxisPad, 0x0C, vram::wall_push_test_b, 8, 4));
}

}  // namespace game::encounter
