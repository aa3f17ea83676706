// Parameterised particles: one call makes one short-lived sprite object from
// eighteen arguments (refused while 32 or fewer objects are free); its set-up
// builds the part from the type's row, its state moves it, applies gravity
// after the move, fades it and removes it.
#include <bit>

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/state/effect_objects.h"
#include "game/support/report_name.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game {

namespace {
using namespace effect;

// One 28-byte row per type. Setup reads the part animation pair at +0x02 and +0x04, the optional
// model animation at +0x06 and +0x08, the optional entry pointer at +0x0A and +0x0C, a template
// word at +0x10, the render mode at +0x14 and the list word at +0x18.
constexpr uint32_t kParamTypes = 0x80175D98, kParamTypeRow = 28;
constexpr uint32_t kParamTemplate = 0x80175C40;   // five words: the particle object
constexpr uint32_t kParamPartTemplate = 0x80164F40;  // four words: a compact part
constexpr uint32_t kParamClassParent = 0x801BBC2C;
constexpr uint32_t kParamClass = 4, kParamFreeFloor = 32;
constexpr uint32_t kPlayerFreezeBit = 0x10;

// The particle's user area.
constexpr uint32_t kPType = 0x90, kPFlags = 0x91, kPAlphaStep = 0x92, kPGravity = 0x94, kPSpawn = 0x98,
                   kPScale = 0xA4, kPColour1 = 0xA8, kPAlpha = 0xAB, kPColour2 = 0xAC;
}  // namespace

// f12 x, f14 y, a2 z, a3 vx, then vy, vz, gravity, colour 1, colour 2, alpha,
// alpha step, scale, type, flags on the stack: v0 1 when a particle was made.
void spawn_param_object(uint8_t* rdram, vuderu_context* ctx) {
    const float x = ctx->f12.fl, y = ctx->f14.fl;
    const uint32_t z = arg2(ctx), vx = arg3(ctx);
    // Arguments 4 to 17: 4 and 5 are vy and vz, 6 gravity, 7 to 9 colour 1, 10 to 12 colour 2, 13
    // alpha, 14 alpha step, 15 scale, 16 type, 17 flags. Argument n lies in words[n - 4].
    uint32_t words[14];
    for (unsigned n = 4; n < 18; ++n) words[n - 4] = stack_arg(rdram, ctx, n);
    auto byte = [&](unsigned n) { return static_cast<uint8_t>(words[n - 4]); };  // argument n (0-based)
    // Tested before anything is created, so a refusal leaves nothing to undo: 32 free objects
    // refuse, 33 let the particle through.
    if (static_cast<int32_t>(call(rdram, ctx, vram::objects_free_count)) <= static_cast<int32_t>(kParamFreeFloor))
        return set_v0(ctx, 0);
    const uint32_t o = call_args(rdram, ctx, vram::spawn_object_in_class,
                                 {load_u32(rdram, kParamClassParent), load_u32(rdram, kParamTemplate),
                                  load_u32(rdram, kParamTemplate + 4), load_u32(rdram, kParamTemplate + 8),
                                  load_u32(rdram, kParamTemplate + 12), load_u32(rdram, kParamTemplate + 16),
                                  kParamClass});
    if (o == 0) return set_v0(ctx, 0);
    // Velocity, gravity and scale are stored as raw float bits; the state routine later loads
    // velocity and gravity as floats.
    store_u32(rdram, o + kVelocity, vx);
    store_u32(rdram, o + kVelocity + 4, words[0]);
    store_u32(rdram, o + kVelocity + 8, words[1]);
    store_u32(rdram, o + kPGravity, words[2]);
    // The low byte is sign-extended to the 16 bits the state routine reads back: 0xFC is stored as
    // 0xFFFC and read as -4. Without this a fade-out of 4 would become a step of +252.
    store_u16(rdram, o + kPAlphaStep, static_cast<uint16_t>(static_cast<int8_t>(byte(14))));
    store_u8(rdram, o + kPFlags, byte(17));
    store_u16(rdram, o + kStartCountdown, 0);
    store_u8(rdram, o + kPType, byte(16));
    store_u32(rdram, o + kPScale, words[15 - 4]);
    store_f32(rdram, o + kPSpawn, x);
    store_f32(rdram, o + kPSpawn + 4, y);
    store_u32(rdram, o + kPSpawn + 8, z);
    // Colour 1 fills 0xA8 to 0xAA and the alpha follows at 0xAB, so setup can copy the four bytes
    // in one run.
    for (uint32_t i = 0; i < 3; ++i) {
        store_u8(rdram, o + kPColour1 + i, byte(7 + i));
        store_u8(rdram, o + kPColour2 + i, byte(10 + i));
    }
    store_u8(rdram, o + kPAlpha, byte(13));
    set_v0(ctx, 1);
}

// Host-side entry to the routine above. x and y travel in f12 and f14, so the first two integer
// slots are unused by it and just pass on the caller's a0 and a1; z lands in a2, vx in a3 and the
// rest on the stack.
uint32_t effect::spawn_param_particle(uint8_t* rdram, vuderu_context* ctx, const ParamParticle& p) {
    auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    ctx->f12.fl = p.x;
    ctx->f14.fl = p.y;
    return call_args(rdram, ctx, vram::spawn_param_object,
                     {arg0(ctx), arg1(ctx), bits(p.z), bits(p.vx), bits(p.vy), bits(p.vz), bits(p.gravity),
                      p.colour1[0], p.colour1[1], p.colour1[2], p.colour2[0], p.colour2[1], p.colour2[2], p.alpha,
                      static_cast<uint32_t>(p.alpha_step), bits(p.scale), p.type, p.flags});
}

void param_particle_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    // The type byte indexes the table in RDRAM; the row is read from there.
    const uint32_t row = kParamTypes + kParamTypeRow * load_u8(rdram, object + kPType);
    // The template is copied to the guest stack because word 1 differs by type; the shared one in
    // RDRAM stays unchanged for the next particle.
    StackFrame frame(ctx, 16);
    const uint32_t tmpl = frame.addr();
    for (uint32_t i = 0; i < 16; i += 4) store_u32(rdram, tmpl + i, load_u32(rdram, kParamPartTemplate + i));
    store_u32(rdram, tmpl + 4, load_u32(rdram, row + 0x10));
    if (call(rdram, ctx, vram::part_create, object, tmpl) == 0) {
        call(rdram, ctx, vram::object_destroy, object);
        return;
    }
    call(rdram, ctx, vram::object_gather_parts, object);
    static cvlog::Limiter said{1};
    const uint32_t rec = compact(rdram, load_u32(rdram, kGatheredTable), GAME_REPORT_NAME(param_particle_setup), said);
    if (rec == 0) return;
    // i is a byte offset, so x, y and z come from the spawn point while the one scale word is
    // repeated on all three axes.
    for (uint32_t i = 0; i < 12; i += 4) {
        store_u32(rdram, rec + 0x04 + i, load_u32(rdram, object + kPSpawn + i));
        store_u32(rdram, rec + kScaleX + i, load_u32(rdram, object + kPScale));
    }
    // Four bytes, not three: the last is the starting alpha at 0xAB.
    for (uint32_t i = 0; i < 4; ++i) store_u8(rdram, rec + kRed + i, load_u8(rdram, object + kPColour1 + i));
    for (uint32_t i = 0; i < 3; ++i) store_u8(rdram, rec + kRed2 + i, load_u8(rdram, object + kPColour2 + i));
    call(rdram, ctx, vram::set_part_animation, object, 0, load_u16(rdram, row + 0x02), load_u16(rdram, row + 0x04));
    // A zero at +0x06 means the type has no model animation. Bit 0 of the particle's flags is
    // handed on as the fifth argument.
    if (load_u16(rdram, row + 0x06) != 0)
        call_args(rdram, ctx, vram::set_model_animation_ex,
                  {object, load_u16(rdram, row + 0x06), load_u16(rdram, row + 0x08), f32_bits(1.0f),
                   (load_u8(rdram, object + kPFlags) & 1) != 0 ? 1u : 0u, f32_bits(0.0f)});
    if (load_u16(rdram, row + 0x0A) != 0)
        call_args(rdram, ctx, vram::set_part_entry_pointer,
                  {object, load_u16(rdram, row + 0x0A), load_u16(rdram, row + 0x0C), 0, 0});
    // The row's render mode replaces the record's value outright, while the list word gets bit
    // 0x40000000 whatever the row holds.
    store_u32(rdram, rec + kRenderMode, load_u32(rdram, row + 0x14));
    store_u32(rdram, rec + kListWord, load_u32(rdram, row + 0x18) | 0x40000000);
    call(rdram, ctx, vram::object_set_freezable, object);
    call(rdram, ctx, vram::object_set_state, object, vram::param_particle_state);
}

// Runs once per step after setup. The freezable mark is renewed each time from the player state
// bit, so a particle can gain or lose it during its life.
void param_particle_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const bool freeze = (load_u16(rdram, gs::at(gs::player_state_bits)) & kPlayerFreezeBit) != 0;
    call(rdram, ctx, freeze ? vram::object_set_freezable : vram::object_clear_freezable, object);
    static cvlog::Limiter said{1};
    const uint32_t rec = compact(rdram, load_u32(rdram, kGatheredTable), GAME_REPORT_NAME(param_particle_state), said);
    if (rec == 0) return;
    // The move uses the velocity from before this step's gravity: with vy 2 and gravity -0.5 the
    // particle moves 2, then 1.5, then 1.
    for (uint32_t i = 0; i < 12; i += 4)
        store_f32(rdram, rec + 0x04 + i, load_f32(rdram, rec + 0x04 + i) + load_f32(rdram, object + kVelocity + i));
    store_f32(rdram, object + kVelocity + 4, load_f32(rdram, object + kVelocity + 4) + load_f32(rdram, object + kPGravity));
    // Worked in 32 bits and clamped before the byte store, as 250 + 10 would otherwise wrap to 4.
    // Anything below 24 counts as gone: from 100 with step -16 the alpha runs 84, 68, 52, 36, then
    // 20 becomes 0 and the particle ends on the fifth step. With step 0 an alpha of 24 or more
    // stays as it is.
    int32_t v = load_u8(rdram, rec + kAlphaByte) + load_s16(rdram, object + kPAlphaStep);
    if (v < 24) v = 0;
    if (v > 255) v = 255;
    store_u8(rdram, rec + kAlphaByte, static_cast<uint8_t>(v));
    // Comes last, since the steps above still write to the object and its record. A particle that
    // doesn't fade out depends on the ended flag for its removal here.
    if ((load_u32(rdram, object + kEffectFlags2) & kEnded) != 0 || v == 0) call(rdram, ctx, vram::object_destroy, object);
}

}  // namespace game
