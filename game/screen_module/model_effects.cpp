// A model's two short-lived effects: the glow made every tenth frame while the
// other player holds the kind (one green sprite rising and cycling its colour
// until it passes 30.0) and the beam made once (two sprites rising, the second
// flickering in random colours, until the first passes 60.0).
#include "game/kernel/object_calls.h"
#include "game/records/kernel_records.h"
#include "game/screen_module/twin_select.h"
#include "game/support/mips_math.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/screen_module.h"
#include "game/vram/state.h"

namespace game::screen_module {

using namespace twin;
namespace gv = ::game::vram;

namespace {

// One sprite of the effect's player template with `priority`, animated with
// entry `entry` of kind 553 at gathered index `index`: its compact record, or 0.
uint32_t effect_sprite(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t tmpl, uint32_t priority,
                       uint32_t index, uint32_t entry, const char* routine, uint32_t vram) {
    store_u32(rdram, tmpl + part_template::priority, priority);
    call(rdram, ctx, gv::part_create, object, tmpl);
    call(rdram, ctx, gv::object_gather_parts, object);
    call(rdram, ctx, gv::set_part_animation, object, index, kAssetKind, entry);
    const uint32_t r = sprite_of(rdram, gathered(rdram, index, routine, vram), routine, vram);
    if (r != 0) store_u32(rdram, r + sprite::mode, load_u32(rdram, r + sprite::mode) | 0x100);
    return r;
}

void effect_template(uint8_t* rdram, uint32_t dest, uint32_t object) {
    copy_template(rdram, dest, kEffectPartTemplates + part_template::size * load_u8(rdram, object + field::player));
}

void colour1(uint8_t* rdram, uint32_t r, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    store_u8(rdram, r + sprite::colour1, red);
    store_u8(rdram, r + sprite::colour1 + 1, green);
    store_u8(rdram, r + sprite::colour1 + 2, blue);
    store_u8(rdram, r + sprite::colour1 + 3, alpha);
}

// The glow's colour byte for a phase: ((sin + 1) x 255 in float) x 0.5 in
// double, rounded to the nearest (cvt.w.d).
uint8_t glow_channel(uint8_t* rdram, vuderu_context* ctx, uint16_t phase) {
    call(rdram, ctx, gv::angle_sin, phase);
    const float product = (ctx->f0.fl + 1.0f) * 255.0f;
    return static_cast<uint8_t>(mips::round_w(static_cast<double>(product) * 0.5));
}

}  // namespace

// a0 glow object (+0x90 player, +0x5C the model's actor slot record).
void model_glow_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t q = arg0(ctx);
    StackFrame frame(ctx, part_template::size);
    effect_template(rdram, frame.addr(), q);
    const uint32_t record = load_u32(rdram, q + field::actor_slot);
    const float h = present_or_skip(record, TWIN_SITE(model_glow_setup), "actor slot record", 0x54)
                        ? load_f32(rdram, record + 0x50) - 18.0f
                        : -18.0f;
    const uint32_t r = effect_sprite(rdram, ctx, q, frame.addr(), 0x800008FF, 0, 9, TWIN_SITE(model_glow_setup));
    if (r != 0) {
        store_u32(rdram, r + sprite::data, kGlowSpriteData);
        colour1(rdram, r, 0, 255, 0, 64);
        store_vec3(rdram, r + sprite::x, 100.0f, h + 5.0f, 0.0f);
        store_u16(rdram, r + sprite::turn, 0x800);
        store_u16(rdram, r + sprite::angle_y, 0);
        store_u16(rdram, r + sprite::angle_z, 0);
        const float s = load_f32(rdram, kGlowScale);
        store_vec3(rdram, r + sprite::scale_x, s, s, s);
    }
    install_state(rdram, ctx, q, vram::model_glow_rise);
}

// a0 glow object, a1 gathered parts: rise, colour cycle, gone above 30.0.
void model_glow_rise(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t q = arg0(ctx);
    const uint32_t r = sprite_of(rdram, gathered(rdram, 0, TWIN_SITE(model_glow_rise)), TWIN_SITE(model_glow_rise));
    float y = 0.0f;
    if (r != 0) {
        y = static_cast<float>(static_cast<double>(load_f32(rdram, r + sprite::y)) + load_f64(rdram, kGlowSpeed));
        store_f32(rdram, r + sprite::y, y);
    }
    const uint32_t phases[] = {field::phase_r, field::phase_g, field::phase_b};
    for (uint32_t i = 0; i < 3; ++i)
        store_u16(rdram, q + phases[i], static_cast<uint16_t>(load_u16(rdram, q + phases[i]) + 50 * (i + 2)));
    if (r != 0)
        for (uint32_t i = 0; i < 3; ++i)
            store_u8(rdram, r + sprite::colour1 + i, glow_channel(rdram, ctx, load_u16(rdram, q + phases[i])));
    if (r == 0 || y > 30.0f) call(rdram, ctx, gv::object_destroy, q);
}

// a0 beam object (+0x90 player), a1 gathered parts: two sprites.
void model_beam_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t b = arg0(ctx);
    StackFrame frame(ctx, part_template::size);
    effect_template(rdram, frame.addr(), b);
    const uint32_t r0 = effect_sprite(rdram, ctx, b, frame.addr(), 0x80000901, 0, 1, TWIN_SITE(model_beam_setup));
    if (r0 != 0) {
        store_u32(rdram, r0 + sprite::data, kBeamSpriteData);
        colour1(rdram, r0, 0, 0, 0, 0);
        for (uint32_t f : {sprite::turn, sprite::angle_y, sprite::angle_z}) store_u16(rdram, r0 + f, 0);
    }
    const uint32_t r1 = effect_sprite(rdram, ctx, b, frame.addr(), 0x800008FF, 1, 1, TWIN_SITE(model_beam_setup));
    if (r1 != 0) store_u32(rdram, r1 + sprite::data, kBeamFlickerData);
    const float f1 = load_f32(rdram, kBeamScaleX), f2 = load_f32(rdram, kBeamScaleY);
    const double d = load_f64(rdram, kBeamWiden);
    if (r0 != 0) {
        store_vec3(rdram, r0 + sprite::x, 100.0f, load_f32(rdram, kBeamStartY), 0.0f);
        store_vec3(rdram, r0 + sprite::scale_x, f1, f2, f1);
    }
    if (r1 != 0) {
        store_vec3(rdram, r1 + sprite::x, 100.0f, 42.0f, 0.0f);
        const float sx = r0 != 0 ? load_f32(rdram, r0 + sprite::scale_x) : f1;
        const float sz = r0 != 0 ? load_f32(rdram, r0 + sprite::scale_z) : f1;
        store_vec3(rdram, r1 + sprite::scale_x, static_cast<float>(sx + d), f2, static_cast<float>(sz + d));
    }
    install_state(rdram, ctx, b, vram::model_beam_rise);
}

// a0 beam object, a1 gathered parts: random flicker, rise, gone above 60.0.
void model_beam_rise(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t b = arg0(ctx);
    const uint32_t r0 = sprite_of(rdram, gathered(rdram, 0, TWIN_SITE(model_beam_rise)), TWIN_SITE(model_beam_rise));
    const uint32_t r1 = sprite_of(rdram, gathered(rdram, 1, TWIN_SITE(model_beam_rise)), TWIN_SITE(model_beam_rise));
    for (uint32_t i = 0; i < 3; ++i) {
        const uint32_t c = call(rdram, ctx, gv::random_number, 256);
        if (r1 != 0) store_u8(rdram, r1 + sprite::colour1 + i, static_cast<uint8_t>(c));
    }
    const float s = load_f32(rdram, kBeamSpeed);
    float y = 0.0f;
    if (r0 != 0) {
        y = load_f32(rdram, r0 + sprite::y) + s;
        store_f32(rdram, r0 + sprite::y, y);
    }
    if (r1 != 0) store_f32(rdram, r1 + sprite::y, load_f32(rdram, r1 + sprite::y) + s);
    if (r0 == 0 || y > 60.0f) call(rdram, ctx, gv::object_destroy, b);
}

}  // namespace game::screen_module
