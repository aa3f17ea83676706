// The shatter effect's routines of this range: the host's parts tinted, the
// sparks and dust after the break-up, a piece's start, and the particle that
// fades by its alpha step.
#include <algorithm>

#include "game/encounter_module/module_records.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/encounter_module.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::encounter_module {

namespace {
namespace gv = ::game::vram;
constexpr uint32_t kHost = 0x8038CFB0, kHostRoot = 0x8038CFB4;
constexpr uint32_t kPartCount = 0x94, kFrames = 0x90;
constexpr uint32_t kModelArray = 4;            // model record word: signed word per part
constexpr uint32_t kColour1 = 0x48, kColour2 = 0x4C;
// Piece fields and the module's doubles they are made with.
namespace piece {
constexpr uint32_t life = 0x3C, gravity = 0x3E, vx = 0x40, vy = 0x44, vz = 0x48, spin = 0x90, trail = 0x92,
                   fade = 0x94, bounce = 0x98;
constexpr uint32_t kSpread = 0x8038BE08, kLift = 0x8038BE10, kFade = 0x8038BE18;
}  // namespace piece
constexpr uint32_t kShatterDust = 0x8038092C;

uint32_t state_of(uint8_t* rdram, uint32_t part) { return load_u32(rdram, part + combatant::part_state); }
uint32_t random(uint8_t* rdram, vuderu_context* ctx, uint32_t n) { return call(rdram, ctx, gv::random_number, n); }
void rgba(uint8_t* rdram, uint32_t at, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    for (uint32_t v : {r, g, b, a}) store_u8(rdram, at++, static_cast<uint8_t>(v));
}
}  // namespace

// a0 effect, a1-a3 red, green, blue, arg5 alpha: colour 1 of the host's parts
// 1 .. n - 1 that the model does not exclude.
void shatter_tint_host_parts(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t e = arg0(ctx), r = arg1(ctx), g = arg2(ctx), b = arg3(ctx), a = stack_arg(rdram, ctx, 4);
    const uint32_t host = load_u32(rdram, kHost);
    if (!present_or_skip(host, "shatter_tint_host_parts", vram::shatter_tint_host_parts, "the shattered combatant", 0x60)) return;
    call(rdram, ctx, gv::object_gather_parts, host);
    const uint32_t array = load_u32(rdram, load_u32(rdram, host + combatant::actor) + kModelArray);
    for (uint32_t i = 1; i < load_u8(rdram, e + kPartCount); ++i)
        if (load_s32(rdram, array + 4 * i) >= 0) rgba(rdram, state_of(rdram, load_u32(rdram, kGathered + 4 * i)) + kColour1, r, g, b, a);
}

// a0 effect: on to the dust. The five sparks are not known: none is made.
void shatter_sparks(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, gv::object_set_state, arg0(ctx), kShatterDust);
}

// a0 effect: counts its frames; after the count 25 the wait for the pieces.
// The dust particle of each frame is not known: none is made.
void shatter_dust(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t e = arg0(ctx);
    const int32_t c = load_s16(rdram, e + kFrames);
    store_u16(rdram, e + kFrames, static_cast<uint16_t>(c + 1));
    if (c > 25) call(rdram, ctx, gv::object_set_state, e, vram::shatter_wait_pieces);
}

// a0 piece: its fall, spin, life, fade and colours, then its run.
void shatter_piece_begin(uint8_t* rdram, vuderu_context* ctx) {
    using namespace piece;  // NOLINT
    const uint32_t p = arg0(ctx);
    const uint32_t st = state_of(rdram, load_u32(rdram, p + combatant::first_part));
    const uint32_t root = state_of(rdram, load_u32(rdram, kHostRoot));
    store_u8(rdram, p + gravity, 1);
    const double spread = load_f64(rdram, kSpread);
    store_f32(rdram, p + vx, static_cast<float>(static_cast<double>(load_f32(rdram, st + combatant::x) - load_f32(rdram, root + combatant::x)) * spread));
    const float up = static_cast<float>(static_cast<double>(static_cast<int32_t>(random(rdram, ctx, 80))) * load_f64(rdram, kLift) + 1.0);
    store_f32(rdram, p + vy, up);
    store_f32(rdram, p + bounce, up);
    store_f32(rdram, p + vz, static_cast<float>(static_cast<double>(load_f32(rdram, st + combatant::z) - load_f32(rdram, root + combatant::z)) * spread));
    store_u16(rdram, p + spin, static_cast<uint16_t>(random(rdram, ctx, 768) + 256));
    const uint32_t frames = random(rdram, ctx, 60) + 30;
    store_u16(rdram, p + life, static_cast<uint16_t>(frames));
    store_f32(rdram, p + fade, static_cast<float>(static_cast<double>(static_cast<int32_t>(frames)) * load_f64(rdram, kFade)));
    store_u8(rdram, p + trail, static_cast<uint8_t>(random(rdram, ctx, 8)));
    rgba(rdram, st + kColour1, 0, 0, 0, 255);
    const uint32_t grey = random(rdram, ctx, 60) + 140;
    rgba(rdram, st + kColour2, grey, grey, grey, 255);
    call(rdram, ctx, gv::object_set_state, p, vram::shatter_piece_run);
}

// a0 particle: its alpha moved by its step (0..255); gone at 0 or once its
// word +0x30 has bit 0x20.
void particle_alpha_run(uint8_t* rdram, vuderu_context* ctx) {
    constexpr uint32_t kStep = 0x92, kAlpha = 0x4B, kFlags = 0x30, kGone = 0x20;
    const uint32_t o = arg0(ctx);
    const uint32_t compact = load_u32(rdram, load_u32(rdram, o + combatant::first_part) + 0x30);
    const int32_t a = std::clamp(static_cast<int32_t>(load_u8(rdram, compact + kAlpha)) + load_s16(rdram, o + kStep), 0, 255);
    store_u8(rdram, compact + kAlpha, static_cast<uint8_t>(a));
    if (a == 0 || (load_u32(rdram, o + kFlags) & kGone) != 0) call(rdram, ctx, gv::object_destroy, o);
}

}  // namespace game::encounter_module
