// The flag barrier: a glowing part with a collision shape that blocks the way
// while its event flag is clear; its colour pulses toward white from a field
// colour (or through a rainbow for entry 0); once the flag is set it sounds,
// fades out, drops its shape and hides.
#include "game/field_objects/field_objects.h"
#include "game/field_objects/moving_object_parts.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/field_objects.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::field_objects {

namespace {
namespace v = ::game::vram;
// kPriority stays a named constant because create_parts takes the address of the priority list,
// here one entry long.
constexpr uint32_t kKind = 1242, kSound = 340, kList = 0xC0217978, kPriority = 0x80000400;
// One double per colour channel, red to blue. Each serves as both midpoint and amplitude of the
// pulse in flag_barrier_glow, so a channel's share of white runs from 0 to twice its value.
constexpr uint32_t kBlend[3] = {0x8021A5E0, 0x8021A5E8, 0x8021A5F0};  // f64 each
constexpr uint32_t kRelease = 0x80126EAC;                            // object_release_default
// Placement record fields.
constexpr uint32_t place_flag = 0x10, place_colour = 0x12;

uint32_t placement(uint8_t* rdram, uint32_t o) { return load_u32(rdram, o + 0x38); }
// Follows two pointers, from the table's first word to part 0 and from there to its record, so it
// may be used only once the part exists.
uint32_t record0(uint8_t* rdram, uint32_t table) { return load_u32(rdram, load_u32(rdram, table) + kernel::part::compact); }
// Positions are signed halfwords in tenths of a unit: -125 gives -12.5. The division is done in
// double and rounded to float once.
float tenths(uint8_t* rdram, uint32_t r, uint32_t at) {
    return static_cast<float>(static_cast<double>(load_s16(rdram, r + at)) / 10.0);
}
// A full turn is 0x2000 units, so the mask lets callers pass a growing multiple of the timer. The
// result comes back in f0.
float sine(uint8_t* rdram, vuderu_context* ctx, uint32_t angle) {
    call(rdram, ctx, v::angle_sin, angle & 0x1FFF);
    return ctx->f0.fl;
}
}  // namespace

void flag_barrier_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // A barrier whose flag is already set is destroyed before it gets any parts, so an opened way
    // stays open without a second fade or sound.
    if (call(rdram, ctx, v::event_flag_test, load_u16(rdram, placement(rdram, o) + place_flag)) != 0)
        call(rdram, ctx, v::object_destroy, o);
    else
        call(rdram, ctx, v::object_set_state, o, vram::flag_barrier_setup);
}

void flag_barrier_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), table = arg1(ctx), r = placement(rdram, o);
    // Both early returns leave the state unchanged, so setup remains the current state until the
    // resources and the part are available.
    if (call(rdram, ctx, v::request_kind_resources, o, kRelease) == 0) return;
    if (!init::create_parts(rdram, ctx, Site{kFile, vram::flag_barrier_setup}, o, &kPriority, 1)) return;
    call(rdram, ctx, v::set_part_animation, o, 0, kKind, 0);
    const uint32_t rec = record0(rdram, table);
    store_u32(rdram, rec + 0x24, load_u32(rdram, rec + 0x24) | 0x300);
    store_u32(rdram, rec + 0x30, kList);
    // The halfwords at 6, 8 and 10 of the placement become x, y and z at 4, 8 and 12 of the
    // record.
    for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, rec + 4 + 4 * k, tenths(rdram, r, 6 + 2 * k));
    store_u16(rdram, rec + 0x10, 0);
    store_u16(rdram, rec + 0x12, load_u16(rdram, r + 0x0C));
    store_u16(rdram, rec + 0x14, 0);
    // Colour entries are four bytes apart, so index 3 starts at byte 12; only the first three
    // bytes are used.
    const uint32_t entry = init::kColourTable + 4 * load_u16(rdram, r + place_colour);
    for (uint32_t k = 0; k < 3; ++k) store_u8(rdram, rec + 0x48 + k, load_u8(rdram, entry + k));
    // Full alpha is the value flag_barrier_fade counts down from.
    store_u8(rdram, rec + 0x4B, 255);
    for (uint32_t k = 0; k < 3; ++k) store_u8(rdram, rec + 0x4C + k, load_u8(rdram, rec + 0x48 + k));
    init::object_or(rdram, o, init::flag_word, init::kShapeVisible);
    store_u32(rdram, o + init::shape, call(rdram, ctx, v::kind_entry_pointer, kKind, 1));
    // The object's own position and angles must match those given to the part record above, or the
    // shape and the visible part would disagree.
    for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, o + init::prev_x + 4 * k, tenths(rdram, r, 6 + 2 * k));
    store_u16(rdram, o + init::prev_angles, 0);
    store_u16(rdram, o + init::prev_angles + 2, load_u16(rdram, r + 0x0C));
    store_u16(rdram, o + init::prev_angles + 4, 0);
    store_u16(rdram, o + init::timer, 0);
    call(rdram, ctx, v::object_set_state, o, vram::flag_barrier_glow);
}

// The pulse toward white from the table colour, or the rainbow for entry 0;
// a negative conversion is stored as 255, as the game's conversion does.
void flag_barrier_glow(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), r = placement(rdram, o), rec = record0(rdram, arg1(ctx));
    // The timer wraps at 65536, a whole number of 0x2000 turns, so no angle made by multiplying it
    // jumps at the wrap.
    const uint32_t n = load_u16(rdram, o + init::timer), e = load_u16(rdram, r + place_colour);
    if (e != 0) {
        const uint32_t entry = init::kColourTable + 4 * e;
        for (uint32_t k = 0; k < 3; ++k) {
            const double s = sine(rdram, ctx, 40 * n), kf = load_f64(rdram, kBlend[k]);
            const double b = load_u8(rdram, entry + k);
            // At s = -1 the channel is the table value b, and at s = 0 it has moved kf of the way
            // to 255: b = 55 gives 55 + 200 * kf. A channel already at 255 does not move.
            store_u8(rdram, rec + 0x48 + k, static_cast<uint8_t>(mips::trunc_uw_negative_max((s * kf + kf) * (255.0 - b) + b)));
        }
    } else {
        // Different speeds drift the channels apart to give the changing hues; red takes about 82
        // steps a cycle and blue about 59. The scaling keeps each between 1 and 255.
        const uint32_t speeds[3] = {100, 120, 140};
        for (uint32_t k = 0; k < 3; ++k)
            store_u8(rdram, rec + 0x48 + k,
                     static_cast<uint8_t>(mips::trunc_uw_negative_max(sine(rdram, ctx, speeds[k] * n) * 127.0f + 128.0f)));
    }
    for (uint32_t k = 0; k < 3; ++k) store_u8(rdram, rec + 0x4C + k, load_u8(rdram, rec + 0x48 + k));
    store_u16(rdram, o + init::timer, static_cast<uint16_t>(n + 1));
    // Tested after the colours are written, so the step that sees the flag set still shows a
    // finished pulse colour before the fade takes over.
    if (call(rdram, ctx, v::event_flag_test, load_u16(rdram, r + place_flag)) == 0) return;
    // The first two floats travel in f12 and f14, so the first two words of the argument list are
    // only placeholders and z is the third.
    ctx->f12.fl = load_f32(rdram, rec + 4);
    ctx->f14.fl = load_f32(rdram, rec + 8);
    call_args(rdram, ctx, field::vram::sound_at_point_ranged, {0, 0, load_u32(rdram, rec + 12), f32_bits(600.0f), kSound});
    call(rdram, ctx, v::object_set_state, o, vram::flag_barrier_fade);
}

void flag_barrier_fade(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), table = arg1(ctx), rec = record0(rdram, table);
    // From 255 in steps of 4 the alpha reaches 7 on the 62nd call. Stopping below 8 matters
    // because the byte would soon wrap past 0 back to nearly opaque.
    const uint8_t a = static_cast<uint8_t>(load_u8(rdram, rec + 0x4B) - 4);
    store_u8(rdram, rec + 0x4B, a);
    if (a >= 8) return;
    store_u32(rdram, o + init::flag_word, load_u32(rdram, o + init::flag_word) & ~init::kShapeVisible);
    store_u8(rdram, load_u32(rdram, table) + init::part_visible, 0);
    call(rdram, ctx, v::object_set_state, o, vram::flag_barrier_idle);
}

void flag_barrier_idle(uint8_t*, vuderu_context*) {}

}  // namespace game::field_objects
