#pragma once
// Effect objects: short-lived objects of one compact part (fades, sparkles,
// particles), their user-area fields, the fields of the compact part record they
// write, and the main segment's data they read. The particles of the glow-out
// and the model-point emitter use the same fields.
#include <cstdint>

#include "game/support/mips_math.h"
#include "game/support/routine.h"

namespace game::effect {

// User-area fields (object record).
inline constexpr uint32_t kEffectFlags = 0x2C;      // u32: 0x20 velocity applies, 2 set by set_model_animation
inline constexpr uint32_t kEffectFlags2 = 0x30;     // u32: 0x20 frame sequence ended / removal request
inline constexpr uint32_t kStartCountdown = 0x3C;  // u16 start countdown, 0xFFFF once fired
inline constexpr uint32_t kVelocity = 0x40;   // f32 x, y, z
inline constexpr uint32_t kAlpha = 0x90;      // u8 alpha level (fade family, sparkles, particles)
inline constexpr uint32_t kSteps = 0x90;      // u8 x 4: red, green, blue, alpha steps (colour faders)
inline constexpr uint32_t kPhase = 0x92;      // s16 phase / wobble angle
inline constexpr uint32_t kGrowth = 0x94;     // f32 size factor
inline constexpr uint32_t kColourList = 0x9C; // 6 words: the fade family's colour list
inline constexpr uint32_t kRise = 0x9C;       // f32: vertical speed given by the emitter
inline constexpr uint32_t kFirstPart = 0x24;  // word

inline constexpr uint32_t kVelocityOn = 0x20, kEnded = 0x20;

// Part fields: the part's own priority word and visible byte, and its compact
// state record (+0x30; an actor's parts have their full record at +0x2C).
inline constexpr uint32_t kVisibleByte = 0x22, kPriorityWord = 0x24, kCompactRecord = 0x30, kPartFull = 0x2C;
inline constexpr uint32_t kScaleX = 0x18, kScaleY = 0x1C, kScaleZ = 0x20;
inline constexpr uint32_t kRenderMode = 0x24, kListWord = 0x30;
inline constexpr uint32_t kRed = 0x48, kGreen = 0x49, kBlue = 0x4A, kAlphaByte = 0x4B;
inline constexpr uint32_t kRed2 = 0x4C, kGreen2 = 0x4D, kBlue2 = 0x4E;

inline constexpr uint32_t kGatheredTable = 0x8008DA88;

// The compact record of `part`. A part of 0 (an object without its part, a
// table without its first entry) would have the routine write near address 0:
// it is reported once per routine and 0 comes back for the routine to stop.
inline uint32_t compact(uint8_t* rdram, uint32_t part, const char* routine, cvlog::Limiter& said) {
    if (part != 0) return load_u32(rdram, part + kCompactRecord);
    if (said.allow()) game_report("%s: the effect object has no part; the frame is skipped", routine);
    return 0;
}

// A level byte minus a double step: truncated toward zero, a negative result
// stored as 255.
inline uint8_t faded(uint8_t level, double step) {
    return static_cast<uint8_t>(mips::trunc_uw_negative_max(static_cast<double>(level) - step));
}

// The start countdown at +0x3C: true while it runs (it is lowered by one);
// false once it fires (it is set to 0xFFFF).
inline bool counting_down(uint8_t* rdram, uint32_t object) {
    const uint16_t n = load_u16(rdram, object + kStartCountdown);
    store_u16(rdram, object + kStartCountdown, n != 0 ? static_cast<uint16_t>(n - 1) : 0xFFFF);
    return n != 0;
}

// The sparkle start shared by the dark effect and the sparkle set-ups: alpha
// level 248, part 0's frame sequence (kind 3, entry 2), the root entry (kind 1,
// entry 0), render mode 15 and its display list on the gathered part. The
// first part's compact record, or 0 (reported) when a part is missing.
uint32_t sparkle_start(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t parts, const char* routine,
                       cvlog::Limiter& said);

// Colour 1 of a compact record, alpha written first.
inline void set_colour1(uint8_t* rdram, uint32_t rec, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    store_u8(rdram, rec + kAlphaByte, a);
    store_u8(rdram, rec + kRed, r);
    store_u8(rdram, rec + kGreen, g);
    store_u8(rdram, rec + kBlue, b);
}

// angle_sin or angle_cos (`routine`) of trunc(phase / divisor) in double,
// taken as a signed halfword; the result as a double.
inline double wave(uint8_t* rdram, vuderu_context* ctx, uint32_t routine, int16_t phase, double divisor) {
    const int16_t a = static_cast<int16_t>(mips::trunc_w(static_cast<double>(phase) / divisor));
    call(rdram, ctx, routine, static_cast<uint32_t>(static_cast<int32_t>(a)));
    return static_cast<double>(ctx->f0.fl);
}

// The size factor +0x94 grows by `step` (double, stored as float) while it is
// below `limit`; the factor after it.
inline float grow(uint8_t* rdram, uint32_t object, double limit, double step) {
    float s = load_f32(rdram, object + kGrowth);
    if (static_cast<double>(s) < limit) {
        s = static_cast<float>(static_cast<double>(s) + step);
        store_f32(rdram, object + kGrowth, s);
    }
    return s;
}

// The accumulating sparkle form's data: the main segment's doubles by address
// (a limit of 0 is 1.0, a wave factor of 0 is 0.5) and the phase step.
struct Accumulating {
    const char* routine;
    uint32_t drop, limit, growth;
    int16_t phase_step;
    uint32_t sin_div, sin_k, sin_add, cos_div, cos_k, cos_add, end;
};
void accumulating_sparkle(uint8_t* rdram, vuderu_context* ctx, const Accumulating& p, cvlog::Limiter& said);

// (float)random_number(200) - 100.0, in double.
double random_centred(uint8_t* rdram, vuderu_context* ctx);

// The arguments of `spawn_param_object`: the position (f12, f14, a2), the
// velocity (a3 and the first two stack words), gravity, colour 1, colour 2,
// alpha, the alpha step, the scale, the type and the flags byte.
struct ParamParticle {
    float x, y, z, vx = 0.0f, vy = 0.0f, vz = 0.0f, gravity = 0.0f;
    uint8_t colour1[3], colour2[3], alpha;
    int32_t alpha_step;
    float scale;
    uint8_t type, flags = 0;
};
// One call of `spawn_param_object` with the 18 arguments (a0 and a1 passed on as
// they are); v0, 1 when a particle was made.
uint32_t spawn_param_particle(uint8_t* rdram, vuderu_context* ctx, const ParamParticle& p);

// One effect start (a row of `effect_start`, effect_objects.cpp): the countdown
// at +0x3C first, the object's alpha level (before anything, or at the end),
// part 0's frame sequence (kind 3, this entry), the velocity flag, the model
// animation's speed (0: none), the first part's render mode (0: none), the
// gathered part's render-mode flags and display list (0: the prim colour list
// of alpha 80 with 0x60000000), the first part's own priority word (0: none),
// the colours it draws, and the next state.
struct EffectStart {
    enum class Colour : uint8_t { none, random_tint, spread };
    bool countdown;
    uint8_t object_alpha;
    bool alpha_first;
    uint32_t sequence_entry;
    bool velocity;
    float model_speed;
    uint32_t first_mode, gathered_flags, list, first_priority;
    Colour colour;
    uint32_t next;
};

inline void set_flag(uint8_t* rdram, uint32_t at, uint32_t bits) { store_u32(rdram, at, load_u32(rdram, at) | bits); }

}  // namespace game::effect
