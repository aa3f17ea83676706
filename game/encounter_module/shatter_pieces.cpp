// The shatter's pieces: each falls, bounces on the floor of the broken
// combatant's root, spins down, burns out red and leaves a trail of smoke and
// sparks; the spark particles' spawner and a small drift-and-fade routine.
#include <bit>

#include "game/encounter_module/module_records.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/state/effect_objects.h"
#include "game/support/mips_math.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/encounter_module.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::encounter_module {

namespace {
namespace gv = ::game::vram;
constexpr uint32_t kFloorRoot = 0x8038CFB4;  // the broken combatant's root: its y is the floor
constexpr uint32_t kPiecesEnded = 0x8038981B;  // the low byte of the module's word 0x80389818
// Piece fields.
constexpr uint32_t kLife = 0x3C, kGravity = 0x3E, kVelocity = 0x40, kSpin = 0x90, kTrail = 0x92, kFadeLength = 0x94,
                   kBounce = 0x98;
// The module's constants: the bounce, the red of the burn-out, the trail's
// velocity factors and the particles' scales.
constexpr uint32_t kBounceFactor = 0x8038BE20, kRedRamp = 0x8038BE28, kTrailAcross = 0x8038BE30, kTrailUp = 0x8038BE38;
constexpr uint32_t kSparkScale = 0x8038BE40, kSmokeScale = 0x8038BE44, kEndScale = 0x8038BE48;
constexpr uint8_t kSparkType = 19;
// The spark particle: its template, class and part template, and the type rows.
constexpr uint32_t kParticleTemplate = 0x803897F4, kParticleParent = 0x801BBC2C, kParticleClass = 4;
constexpr uint32_t kPartTemplate = 0x80164F40, kTypeRows = 0x80175D98, kTypeRowSize = 28;

double f64(uint8_t* rdram, uint32_t at) { return load_f64(rdram, at); }

}  // namespace

// a0 piece: one frame of its fall, bounce, spin, burn-out and trail; at the
// end of its life a last flash, the count of ended pieces and its end.
void shatter_piece_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx);
    const uint32_t part = load_u32(rdram, p + combatant::first_part);
    if (!present_or_skip(part, "shatter_piece_run", vram::shatter_piece_run, "the piece's part", 0x30)) {
        add_u8(rdram, kPiecesEnded, 1);
        call(rdram, ctx, gv::object_destroy, p);
        return;
    }
    const uint32_t st = load_u32(rdram, part + combatant::part_state);
    float vx = load_f32(rdram, p + kVelocity), vy = load_f32(rdram, p + kVelocity + 4), vz = load_f32(rdram, p + kVelocity + 8);
    vy = static_cast<float>(static_cast<double>(vy) - static_cast<double>(load_u8(rdram, p + kGravity)) / 25.0);
    int32_t spin = load_s16(rdram, p + kSpin);
    const uint32_t root = load_u32(rdram, load_u32(rdram, kFloorRoot) + combatant::part_state);
    if (load_f32(rdram, st + combatant::y) + vy < load_f32(rdram, root + combatant::y)) {
        spin = static_cast<int32_t>(call(rdram, ctx, gv::random_number, 768)) - spin + 256;
        const float bounce = static_cast<float>(f64(rdram, kBounceFactor) * static_cast<double>(load_f32(rdram, p + kBounce)));
        store_f32(rdram, p + kBounce, bounce);
        vy = bounce;
    }
    store_f32(rdram, p + kVelocity + 4, vy);
    const float v[3] = {vx, vy, vz};
    for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, st + combatant::x + 4 * i, load_f32(rdram, st + combatant::x + 4 * i) + v[i]);
    spin = static_cast<int16_t>(spin - 8);
    if (spin < 0) spin = 0;
    store_u16(rdram, p + kSpin, static_cast<uint16_t>(spin));
    for (uint32_t i = 0; i < 3; ++i) store_u16(rdram, st + 0x10 + 2 * i, static_cast<uint16_t>(load_u16(rdram, st + 0x10 + 2 * i) + spin));
    const uint16_t life = load_u16(rdram, p + kLife);
    const float fade = load_f32(rdram, p + kFadeLength);
    if (static_cast<float>(life) <= fade) {
        const uint32_t level = static_cast<uint8_t>(mips::trunc_w((fade - static_cast<float>(life)) * 255.0f / fade));
        const uint32_t red = static_cast<uint8_t>(mips::trunc_w(f64(rdram, kRedRamp) * static_cast<double>(level)));
        call_args(rdram, ctx, gv::set_part_state_color1, {part, red, 0, 0, 255});
        call_args(rdram, ctx, gv::set_part_state_color2, {part, level, level, level, 255});
    }
    const uint16_t left = static_cast<uint16_t>(life - 1);
    store_u16(rdram, p + kLife, left);
    const float x = load_f32(rdram, st + combatant::x), y = load_f32(rdram, st + combatant::y), z = load_f32(rdram, st + combatant::z);
    if ((left & 7) == load_u8(rdram, p + kTrail)) {
        const float dvx = static_cast<float>(f64(rdram, kTrailAcross) * static_cast<double>(vx));
        const float dvy = static_cast<float>(f64(rdram, kTrailUp) * static_cast<double>(vy));
        const float dvz = static_cast<float>(f64(rdram, kTrailAcross) * static_cast<double>(vz));
        if (call(rdram, ctx, gv::random_number, 5) == 0) {
            ctx->f12.fl = x;
            ctx->f14.fl = y;
            call_args(rdram, ctx, vram::spawn_particle_object,
                      {0, 0, f32_bits(z), f32_bits(dvx), f32_bits(dvy), f32_bits(dvz), f32_bits(1.0f), 192, 0, 0, 0, 0, 0, 80,
                       0xFFFFFFFF, load_u32(rdram, kSparkScale), kSparkType, 0});
        } else {
            effect::spawn_param_particle(rdram, ctx, {.x = x, .y = y, .z = z, .colour1 = {0, 0, 0}, .colour2 = {0, 0, 0}, .alpha = 176,
                                                      .alpha_step = -4, .scale = load_f32(rdram, kSmokeScale), .type = 0});
        }
    }
    if (left != 0) return;
    effect::spawn_param_particle(rdram, ctx, {.x = x, .y = y, .z = z, .colour1 = {255, 165, 0}, .colour2 = {255, 0, 0}, .alpha = 176,
                                              .alpha_step = -2, .scale = load_f32(rdram, kEndScale), .type = 0});
    add_u8(rdram, kPiecesEnded, 1);
    call(rdram, ctx, gv::object_destroy, p);
}

// f12 x, f14 y, a2 z, a3 velocity x, then velocity y and z, a float for +0x3E,
// colour 1, colour 2, alpha 1, the alpha step, the scale, the type and the
// flags on the stack: a particle of class 4 with its part made at once; v0 1,
// or 0 when the class refused it. A particle whose part could not be made is
// reported once and ended (v0 0): nothing is written into a part that is not there.
void spawn_particle_object(uint8_t* rdram, vuderu_context* ctx) {
    const float x = ctx->f12.fl, y = ctx->f14.fl;
    const uint32_t z = arg2(ctx), vx = arg3(ctx);
    uint32_t a[19] = {};
    for (unsigned n = 5; n <= 18; ++n) a[n] = stack_arg(rdram, ctx, n - 1);
    const auto byte = [&](unsigned n) { return static_cast<uint8_t>(a[n]); };
    const uint32_t t = kParticleTemplate;
    const uint32_t o = call_args(rdram, ctx, gv::spawn_object_in_class,
                                 {load_u32(rdram, kParticleParent), load_u32(rdram, t), load_u32(rdram, t + 4), load_u32(rdram, t + 8),
                                  load_u32(rdram, t + 12), load_u32(rdram, t + 16), kParticleClass});
    if (o == 0) return set_v0(ctx, 0);
    store_u32(rdram, o + effect::kEffectFlags, load_u32(rdram, o + effect::kEffectFlags) | 0x60);
    store_u16(rdram, o + effect::kStartCountdown, 0);
    store_u8(rdram, o + 0x3E, static_cast<uint8_t>(mips::trunc_w(std::bit_cast<float>(a[7]))));
    store_u32(rdram, o + kVelocity, vx);
    store_u32(rdram, o + kVelocity + 4, a[5]);
    store_u32(rdram, o + kVelocity + 8, a[6]);
    store_u8(rdram, o + 0x90, byte(17));
    store_u8(rdram, o + 0x91, byte(18));
    store_u16(rdram, o + 0x92, static_cast<uint16_t>(static_cast<int8_t>(byte(15))));
    const uint32_t row = kTypeRows + kTypeRowSize * byte(17);
    StackFrame frame(ctx, 16);
    for (uint32_t i = 0; i < 16; i += 4) store_u32(rdram, frame.addr(i), load_u32(rdram, kPartTemplate + i));
    store_u32(rdram, frame.addr(4), load_u32(rdram, row + 0x10));
    call(rdram, ctx, gv::part_create, o, frame.addr(0));
    call(rdram, ctx, gv::object_gather_parts, o);
    const uint32_t part = load_u32(rdram, kGathered);
    if (!present_or_skip(part, "spawn_particle_object", vram::spawn_particle_object, "the particle's part", 0x34)) {
        call(rdram, ctx, gv::object_destroy, o);
        return set_v0(ctx, 0);
    }
    const uint32_t rec = load_u32(rdram, part + effect::kCompactRecord);
    store_f32(rdram, rec + 4, x);
    store_f32(rdram, rec + 8, y);
    store_u32(rdram, rec + 0xC, z);
    for (uint32_t i = 0; i < 12; i += 4) store_u32(rdram, rec + effect::kScaleX + i, a[16]);
    for (uint32_t i = 0; i < 3; ++i) {
        store_u8(rdram, rec + effect::kRed + i, byte(8 + i));
        store_u8(rdram, rec + effect::kRed2 + i, byte(11 + i));
    }
    store_u8(rdram, rec + effect::kAlphaByte, byte(14));
    call(rdram, ctx, gv::set_part_animation, o, 0, load_u16(rdram, row + 2), load_u16(rdram, row + 4));
    if (load_u16(rdram, row + 6) != 0)
        call_args(rdram, ctx, gv::set_model_animation, {o, load_u16(rdram, row + 6), load_u16(rdram, row + 8), f32_bits(1.0f), byte(18) & 1u});
    if (load_u16(rdram, row + 0xA) != 0)
        call(rdram, ctx, gv::kind_entry_address, o, rec + 0x40, load_u16(rdram, row + 0xA), load_u16(rdram, row + 0xC));
    store_u32(rdram, rec + effect::kRenderMode, load_u32(rdram, row + 0x14));
    store_u32(rdram, rec + effect::kListWord, load_u32(rdram, row + 0x18) | 0x40000000);
    call(rdram, ctx, gv::object_set_freezable, o);
    set_v0(ctx, 1);
}

// a0 object, a1 gathered parts: it rises by its +0x94 each frame while the red
// of its first part's colour falls by 5, to 0.
void object_drift_fade(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), part = load_u32(rdram, arg1(ctx));
    store_f32(rdram, o + kVelocity + 4, load_f32(rdram, o + kVelocity + 4) + load_f32(rdram, o + 0x94));
    if (!present_or_skip(part, "object_drift_fade", vram::object_drift_fade, "the object's part", 0x34)) return;
    const uint32_t red = load_u32(rdram, part + effect::kCompactRecord) + effect::kRed;
    const uint8_t r = load_u8(rdram, red);
    store_u8(rdram, red, r > 4 ? static_cast<uint8_t>(r - 5) : 0);
}

}  // namespace game::encounter_module
