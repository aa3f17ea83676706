// Drift objects: made from their rows at a point with a velocity and colours,
// then moved, grown and faded every frame until their alpha runs out.
#include "game/field_effects/drift_objects.h"

#include "game/field_effects/effect_forms.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/field_effects.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::field_effects {

namespace {
constexpr uint32_t kDriftClassParent = 0x801BBC2C;

// What a spawner was given: the point in f12, f14, a2; the velocity from a3;
// the rest by argument number (5 and on).
struct DriftSpawn {
    bool remembered;  // spawn_listed_object_default: the remembered colours
    float scale;
    uint32_t row;     // row index
    uint32_t flags;   // bit 0: the model animation loops
    float acceleration;
};

// The new object with its velocity and acceleration, or 0 (nothing written)
// when the row's resource is absent or no object is free. The velocity comes
// from a3 and arguments 5 and 6, read before any call.
uint32_t spawn_drift(uint8_t* rdram, vuderu_context* ctx, const DriftSpawn& s) {
    const float v[3] = {std::bit_cast<float>(arg3(ctx)), std::bit_cast<float>(stack_arg(rdram, ctx, 4)),
                        std::bit_cast<float>(stack_arg(rdram, ctx, 5))};
    const uint32_t row = drift::kRows + drift::kRowBytes * s.row;
    if (static_cast<int32_t>(call(rdram, ctx, game::vram::resource_find, load_u16(rdram, row))) == -1) return 0;
    const uint32_t tmpl = s.remembered || s.row == 0 ? drift::kTemplateFirst : drift::kTemplateOther;
    const uint32_t object = call_args(rdram, ctx, game::vram::spawn_object_in_class,
                                      {load_u32(rdram, kDriftClassParent), load_u32(rdram, tmpl), load_u32(rdram, tmpl + 4),
                                       load_u32(rdram, tmpl + 8), load_u32(rdram, tmpl + 12),
                                       load_u32(rdram, tmpl + 16), 4});
    if (object == 0) return 0;
    for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, object + drift::velocity + 4 * i, v[i]);
    store_f32(rdram, object + drift::acceleration, s.acceleration);
    if (s.remembered) store_u32(rdram, object + 0x2C, load_u32(rdram, object + 0x2C) | 0x60);
    return object;
}

// Steps 4 to 10 on the new object's root part: its template, point, angles,
// scale, animation and render words. False when the part pool gave no part.
bool dress_drift(uint8_t* rdram, vuderu_context* ctx, uint32_t object, const DriftSpawn& s, const float (&p)[3],
                 uint32_t routine_vram, const char* routine) {
    const uint32_t row = drift::kRows + drift::kRowBytes * s.row;
    uint32_t part = 0;
    {
        StackFrame frame(ctx, 16);
        for (uint32_t i = 0; i < 16; i += 4) store_u32(rdram, frame.addr(i), load_u32(rdram, drift::kPartTemplate + i));
        store_u32(rdram, frame.addr(4), load_u32(rdram, row + 0x10));
        part = call(rdram, ctx, game::vram::part_create, object, frame.addr());
    }
    call(rdram, ctx, game::vram::object_gather_parts, object);
    // The game goes on to fill the part that was not made; the object ends here.
    if (!present_or_skip(part, routine, routine_vram, "drift object part")) {
        call(rdram, ctx, game::vram::object_destroy, object);
        return false;
    }
    const uint32_t state = compact_state(rdram, part);
    for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, state + 4 + 4 * i, p[i]);
    store_u16(rdram, state + 0x10, 0x1800);
    store_u16(rdram, state + 0x12, 0);
    store_u16(rdram, state + 0x14, 0);
    for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, state + 0x18 + 4 * i, s.scale);
    return true;
}

void animate_drift(uint8_t* rdram, vuderu_context* ctx, uint32_t object, const DriftSpawn& s, bool asset) {
    const uint32_t row = drift::kRows + drift::kRowBytes * s.row;
    const uint32_t state = compact_state(rdram, load_u32(rdram, object + 0x24));
    call(rdram, ctx, game::vram::set_part_animation, object, 0, load_u16(rdram, row + 2), load_u16(rdram, row + 4));
    if (load_u16(rdram, row + 6) != 0)
        call_args(rdram, ctx, game::vram::set_model_animation,
                  {object, load_u16(rdram, row + 6), load_u16(rdram, row + 8), f32_bits(1.0f), s.flags & 1});
    if (asset && load_u16(rdram, row + 0x0A) != 0)
        call(rdram, ctx, game::vram::kind_entry_address, object, state + 0x40, load_u16(rdram, row + 0x0A),
             load_u16(rdram, row + 0x0C));
    store_u32(rdram, state + 0x24, load_u32(rdram, row + 0x14));
    store_u32(rdram, state + 0x30, load_u32(rdram, row + 0x18) | 0x2);
}

void drift_fields(uint8_t* rdram, uint32_t object, const DriftSpawn& s, uint32_t alpha_step) {
    store_u16(rdram, object + drift::alpha_step, static_cast<uint16_t>(static_cast<int8_t>(alpha_step)));
    store_u8(rdram, object + drift::flags, static_cast<uint8_t>(s.flags));
    store_u16(rdram, object + 0x3C, 0);
    store_u8(rdram, object + drift::row, static_cast<uint8_t>(s.row));
}
}  // namespace

// f12, f14, a2 point; a3 and arguments 5, 6 velocity; 7 acceleration; 8-10
// colour; 14 alpha; 15 alpha step; 16 scale; 17 row; 18 flags. v0 1 when made.
// The colours given are remembered for spawn_listed_object_default.
void spawn_listed_object(uint8_t* rdram, vuderu_context* ctx) {
    const auto byte = [&](unsigned n) { return stack_arg(rdram, ctx, n - 1) & 0xFF; };
    const DriftSpawn s{false, std::bit_cast<float>(stack_arg(rdram, ctx, 15)), byte(17), byte(18),
                       std::bit_cast<float>(stack_arg(rdram, ctx, 6))};
    const float p[3] = {ctx->f12.fl, ctx->f14.fl, std::bit_cast<float>(arg2(ctx))};
    const uint32_t colour[3] = {byte(8), byte(9), byte(10)};
    const uint32_t alpha = byte(14), step = byte(15);
    const uint32_t object = spawn_drift(rdram, ctx, s);
    if (object == 0) return set_v0(ctx, 0);
    store_u8(rdram, drift::kAlphaStep, static_cast<uint8_t>(step));
    drift_fields(rdram, object, s, step);
    if (!dress_drift(rdram, ctx, object, s, p, vram::spawn_listed_object, "spawn_listed_object")) return set_v0(ctx, 0);
    const uint32_t state = compact_state(rdram, load_u32(rdram, object + 0x24));
    for (uint32_t i = 0; i < 3; ++i) {
        store_u8(rdram, state + 0x48 + i, static_cast<uint8_t>(colour[i]));
        store_u8(rdram, drift::kColour[i], static_cast<uint8_t>(colour[i]));
    }
    store_u8(rdram, state + 0x4B, static_cast<uint8_t>(alpha));
    store_u8(rdram, drift::kAlpha, static_cast<uint8_t>(alpha));
    for (uint32_t i = 0; i < 3; ++i) {
        const uint8_t env = load_u8(rdram, drift::kEnvBlock + i);
        store_u8(rdram, state + 0x4C + i, env);
        store_u8(rdram, drift::kEnvColour[i], env);
    }
    animate_drift(rdram, ctx, object, s, true);
    set_v0(ctx, 1);
}

// f12, f14, a2 point; a3 and arguments 5, 6 velocity; 7 acceleration (x 25);
// 8 scale; 9 row; 10 flags: a drift object in the remembered colours.
void spawn_listed_object_default(uint8_t* rdram, vuderu_context* ctx) {
    const DriftSpawn s{true, std::bit_cast<float>(stack_arg(rdram, ctx, 7)), stack_arg(rdram, ctx, 8) & 0xFF,
                       stack_arg(rdram, ctx, 9) & 0xFF, std::bit_cast<float>(stack_arg(rdram, ctx, 6)) * 25.0f};
    const float p[3] = {ctx->f12.fl, ctx->f14.fl, std::bit_cast<float>(arg2(ctx))};
    const uint32_t object = spawn_drift(rdram, ctx, s);
    if (object == 0) return set_v0(ctx, 0);
    drift_fields(rdram, object, s, load_u8(rdram, drift::kAlphaStep));
    if (!dress_drift(rdram, ctx, object, s, p, vram::spawn_listed_object_default, "spawn_listed_object_default"))
        return set_v0(ctx, 0);
    const uint32_t state = compact_state(rdram, load_u32(rdram, object + 0x24));
    for (uint32_t i = 0; i < 3; ++i) {
        store_u8(rdram, state + 0x48 + i, load_u8(rdram, drift::kColour[i]));
        store_u8(rdram, state + 0x4C + i, load_u8(rdram, drift::kEnvColour[i]));
    }
    store_u8(rdram, state + 0x4B, load_u8(rdram, drift::kAlpha));
    store_u8(rdram, state + 0x4F, load_u8(rdram, drift::kAlpha));
    animate_drift(rdram, ctx, object, s, false);
    set_v0(ctx, 1);
}

// The remembered colours and alpha to 0xFF, the alpha step to 0.
void drift_object_colour_reset(uint8_t* rdram, vuderu_context*) {
    for (uint32_t i = 0; i < 3; ++i) store_u8(rdram, drift::kColour[i], 0xFF), store_u8(rdram, drift::kEnvColour[i], 0xFF);
    store_u8(rdram, drift::kAlpha, 0xFF);
    store_u8(rdram, drift::kAlphaStep, 0);
}

void drift_object_step(uint8_t* rdram, vuderu_context* ctx, bool grow) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    if ((load_u16(rdram, gs::at(gs::player_state_bits)) & 0x10) != 0) {
        call(rdram, ctx, game::vram::object_set_freezable, object);
        return;
    }
    call(rdram, ctx, game::vram::object_clear_freezable, object);
    const uint32_t state = compact_state(rdram, load_u32(rdram, parts));
    for (uint32_t i = 0; i < 3; ++i)
        store_f32(rdram, state + 4 + 4 * i, load_f32(rdram, state + 4 + 4 * i) + load_f32(rdram, object + drift::velocity + 4 * i));
    if (grow) {
        const double step = load_f64(rdram, drift::kGrowth);
        for (uint32_t i = 0; i < 3; ++i)
            store_f32(rdram, state + 0x18 + 4 * i, static_cast<float>(static_cast<double>(load_f32(rdram, state + 0x18 + 4 * i)) + step));
    }
    store_f32(rdram, object + drift::velocity + 4,
              load_f32(rdram, object + drift::velocity + 4) + load_f32(rdram, object + drift::acceleration));
    int32_t alpha = load_u8(rdram, state + 0x4B) + load_s16(rdram, object + drift::alpha_step);
    alpha = alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha);
    store_u8(rdram, state + 0x4B, static_cast<uint8_t>(alpha));
    if ((load_u32(rdram, object + 0x30) & 0x20) != 0 || alpha == 0) call(rdram, ctx, game::vram::object_destroy, object);
}

}  // namespace game::field_effects
