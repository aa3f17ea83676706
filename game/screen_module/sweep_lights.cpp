// Four lights sweeping past the two-player select screen's models, each in a
// random colour whose brightness grows near the model point and falls away
// from it; a spawner keeps one light alive per slot.
#include "game/kernel/object_calls.h"
#include "game/records/kernel_records.h"
#include "game/screen_module/twin_select.h"
#include "game/support/mips_math.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/kernel.h"
#include "game/vram/screen_module.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::screen_module {

using namespace twin;
namespace gv = ::game::vram;

namespace {

constexpr uint32_t pos_of(uint32_t i) { return sweep_light_pos + 12 * i; }
constexpr uint32_t dir_of(uint32_t i) { return sweep_light_dir + 12 * i; }
uint32_t light_record(uint8_t* rdram, uint32_t i, uint32_t which, const char* routine, uint32_t vram) {
    const uint32_t l = load_u32(rdram, kLightRecords + 8 * i + 4 * which);
    return present_or_skip(l, routine, vram, "light record", 16) ? l : 0;
}

// The light's colour from its base values and factor k: the low bytes of
// base x k (cvt.w.s), to L1 then L0, byte by byte.
void light_colour(uint8_t* rdram, uint32_t o, float k, const char* routine, uint32_t vram) {
    const uint32_t i = load_u8(rdram, o + field::player);
    const uint32_t l0 = light_record(rdram, i, 0, routine, vram), l1 = light_record(rdram, i, 1, routine, vram);
    const uint32_t bases[] = {field::phase_r, field::phase_g, field::phase_b};
    for (uint32_t j = 0; j < 3; ++j) {
        const uint8_t c = static_cast<uint8_t>(mips::round_w(static_cast<float>(load_s16(rdram, o + bases[j])) * k));
        if (l1 != 0) store_u8(rdram, l1 + j, c);
        if (l0 != 0) store_u8(rdram, l0 + j, c);
    }
}

}  // namespace

// a0 V, a1 D, a2 s (float bits): V += D x s.
void vec3_add_scaled(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t v = arg0(ctx), d = arg1(ctx), s = arg2(ctx);
    StackFrame frame(ctx, 12);
    const uint32_t copy = frame.addr();
    for (uint32_t k = 0; k < 12; k += 4) store_u32(rdram, copy + k, load_u32(rdram, d + k));
    call(rdram, ctx, gv::vec3_scale, copy, s);
    call(rdram, ctx, gv::vec3_add, v, copy, v);
}

// a0 A, a1 B, a2 light record: its direction bytes from A toward B, length 125.
void light_aim_between(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t a = arg0(ctx), b = arg1(ctx), light = arg2(ctx);
    StackFrame frame(ctx, 12);
    const uint32_t d = frame.addr();
    for (uint32_t k = 0; k < 12; k += 4) store_f32(rdram, d + k, load_f32(rdram, b + k) - load_f32(rdram, a + k));
    call(rdram, ctx, gv::vec3_set_length, d, f32_bits(125.0f));
    for (uint32_t k = 0; k < 3; ++k)
        store_u8(rdram, light + 8 + k, static_cast<uint8_t>(mips::trunc_w(load_f32(rdram, d + 4 * k))));
}

// a0 spawner: a new light for every free slot, with a speed and a colour.
void sweep_light_spawner(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t s = arg0(ctx);
    for (uint32_t i = 0; i < 4; ++i) {
        if (load_u8(rdram, sweep_light_busy + i) != 0) continue;
        if (const uint32_t o = call(rdram, ctx, gv::object_create_child, s, kLightTemplate); o != 0) {
            store_u8(rdram, o + field::player, static_cast<uint8_t>(i));
            store_u8(rdram, o + field::speed, static_cast<uint8_t>(call(rdram, ctx, gv::random_number, 40) + 10));
            for (uint32_t f : {field::phase_r, field::phase_g, field::phase_b})
                store_u16(rdram, o + f, static_cast<uint16_t>(call(rdram, ctx, gv::random_number, 255)));
        }
        store_u8(rdram, sweep_light_busy + i, 1);
    }
}

void sweep_light_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t i = load_u8(rdram, o + field::player);
    store_vec3(rdram, pos_of(i), 1000.0f, static_cast<float>(10 * i), 300.0f - 1000.0f);
    store_vec3(rdram, dir_of(i), -1.0f, 0.0f, 1.0f);
    install_state(rdram, ctx, o, vram::sweep_light_move);
}

// a0 light: moves by its speed, aims both records, colours by 140 / distance.
void sweep_light_move(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t i = load_u8(rdram, o + field::player);
    call(rdram, ctx, vram::vec3_add_scaled, pos_of(i), dir_of(i),
         f32_bits(static_cast<float>(load_u8(rdram, o + field::speed))));
    const uint32_t l0 = light_record(rdram, i, 0, TWIN_SITE(sweep_light_move));
    const uint32_t l1 = light_record(rdram, i, 1, TWIN_SITE(sweep_light_move));
    if (l0 != 0) {
        call(rdram, ctx, vram::light_aim_between, kModelPoint, pos_of(i), l0);
        if (l1 != 0) {
            store_u8(rdram, l1 + 8, static_cast<uint8_t>(-load_s8(rdram, l0 + 8)));
            store_u8(rdram, l1 + 9, load_u8(rdram, l0 + 9));
            store_u8(rdram, l1 + 10, load_u8(rdram, l0 + 10));
        }
    }
    call(rdram, ctx, gv::vec3_distance, kModelPoint, pos_of(i));
    const float k = 140.0f / ctx->f0.fl;
    store_f32(rdram, o + field::brightness, k);
    light_colour(rdram, o, k, TWIN_SITE(sweep_light_move));
    if (static_cast<double>(k) < load_f64(rdram, kLightFadeBelow)) install_state(rdram, ctx, o, vram::sweep_light_fade);
}

// a0 light: the colour at the current factor, which falls until below 0.
void sweep_light_fade(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    light_colour(rdram, o, load_f32(rdram, o + field::brightness), TWIN_SITE(sweep_light_fade));
    const float k =
        static_cast<float>(static_cast<double>(load_f32(rdram, o + field::brightness)) - load_f64(rdram, kLightFadeStep));
    store_f32(rdram, o + field::brightness, k);
    if (k < 0.0f) {
        store_u8(rdram, sweep_light_busy + load_u8(rdram, o + field::player), 0);
        call(rdram, ctx, gv::object_destroy, o);
    }
}

}  // namespace game::screen_module
