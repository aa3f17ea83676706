// The disc: sprite parts laid on concentric rings around the centre (the
// outermost first), some of them white and orange for type 47, their alpha
// fading over the last 10 frames. The ring count is a loop with the game's
// byte sum, stopped after 256 rings (a radius step near 0 would never end).
#include "game/field_effects/effect_class_kit.h"
#include "game/field_effects/effect_forms.h"
#include "game/field_effects/effect_object.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/support/report_name.h"
#include "game/vram/field_effects.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::field_effects {
namespace {

namespace fv = field_effects::vram;
// f64 constants: the ring divisor and radius step of the count, the ring
// divisor, scale growth and radius step of the layout, the inner divisor.
constexpr uint32_t kCountDivisor = 0x801E36A8, kCountStep = 0x801E36B0;
constexpr uint32_t kPlaceDivisor = 0x801E36B8, kPlaceGrowth = 0x801E36C0, kPlaceStep = 0x801E36C8;
constexpr uint32_t kInnerDivisor = 0x801E36D0;
constexpr double kTiny = 0x1p-150;  // below the smallest float: "not positive"
constexpr uint32_t kMaxRings = 256;
constexpr uint8_t kSpriteClass = 16, kMixedType = 47;
constexpr uint8_t kDiscWhite[3] = {255, 255, 255}, kDiscOrange[3] = {255, 165, 64};
constexpr int32_t kFadeFrames = 10;

uint8_t parts_in_ring(float r, double divisor) { return static_cast<uint8_t>(mips::trunc_w(r / divisor)); }

}  // namespace

// f12 radius: v0 the parts the disc's rings hold.
void effect_disc_ring_count(uint8_t* rdram, vuderu_context* ctx) {
    const double divisor = load_f64(rdram, kCountDivisor), step = load_f64(rdram, kCountStep);
    float r = ctx->f12.fl;
    uint8_t count = 0;
    for (uint32_t ring = 0;; ++ring) {
        if (ring == kMaxRings) {
            game_report("%s: more than %u rings (radius step %g); the count stops there", GAME_REPORT_NAME(effect_disc_ring_count),
                        kMaxRings, step);
            break;
        }
        count = static_cast<uint8_t>(count + parts_in_ring(r, divisor));
        const double next = r - step;
        if (!(next > kTiny)) break;
        r = static_cast<float>(next);
    }
    set_v0(ctx, count);
}

// a0 effect, a1 parts, a2 first part, a3 radius, stack x, y, z: the parts from
// the first on rings around (x, y, z), stopping at the part count.
void effect_disc_rings_place(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    uint32_t first = arg2(ctx) & 0xFF;
    float r = std::bit_cast<float>(arg3(ctx));
    const float x = std::bit_cast<float>(stack_arg(rdram, ctx, 4)), y = std::bit_cast<float>(stack_arg(rdram, ctx, 5)),
                z = std::bit_cast<float>(stack_arg(rdram, ctx, 6));
    const double divisor = load_f64(rdram, kPlaceDivisor), growth = load_f64(rdram, kPlaceGrowth),
                 step = load_f64(rdram, kPlaceStep);
    const uint32_t n = effect_part_count(rdram, effect);
    for (;;) {
        const uint32_t m = parts_in_ring(r, divisor);
        if (m == 0) return;
        for (uint32_t k = 0; k < m; ++k) {
            if (first + k >= n) return;
            const uint32_t state = effect_part_state(rdram, table, first + k, "effect_disc_rings_place", fv::effect_disc_rings_place);
            if (state == 0) continue;
            store_f32(rdram, state + part_state::y, y);
            const double g = growth * (2 * first + 50);
            const int32_t spacing = 8192 / static_cast<int32_t>(m);
            const int16_t a = static_cast<int16_t>(static_cast<int32_t>(k * 8192) / static_cast<int32_t>(m) +
                                                   random_draw(rdram, ctx, static_cast<uint32_t>(spacing / 2)));
            store_f32(rdram, state + part_state::x, static_cast<float>(static_cast<double>(angle_sine(rdram, ctx, a)) * r + x));
            store_f32(rdram, state + part_state::z, static_cast<float>(static_cast<double>(angle_cosine(rdram, ctx, a)) * r + z));
            const double grow = (random_draw(rdram, ctx, first) + 10.0) * g / 10.0;
            effect_uniform_scale(rdram, state, static_cast<float>(load_f32(rdram, state + part_state::scale + 8) * grow));
        }
        const double next = r - step;
        if (!(next > kTiny)) return;
        r = static_cast<float>(next);
        first = (first + m) & 0xFF;
    }
}

void effect_disc_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    const uint32_t radius = load_u32(rdram, effect + effect::param);
    ctx->f12.fl = std::bit_cast<float>(radius);
    const uint8_t count = call(rdram, ctx, fv::effect_disc_ring_count) & 0xFF;
    store_u8(rdram, effect + effect::part_count, count);
    if (count == 0) return static_cast<void>(call(rdram, ctx, game::vram::object_set_state, effect, fv::object_destroy_counted));
    if (!effect_parts_made(rdram, ctx, effect)) return;
    call_args(rdram, ctx, fv::effect_disc_rings_place,
              {effect, table, 0, radius, load_u32(rdram, effect + effect::centre), load_u32(rdram, effect + effect::centre + 4),
               load_u32(rdram, effect + effect::centre + 8)});
    if (load_u8(rdram, effect + effect::part_class) == kSpriteClass) {
        const bool mixed = load_u8(rdram, effect + effect::type) == kMixedType;
        const uint32_t inner = parts_in_ring(std::bit_cast<float>(radius), load_f64(rdram, kInnerDivisor));
        for_each_part(rdram, effect, table, fv::effect_disc_init, [&](uint32_t i, uint32_t, uint32_t state) {
            store_u8(rdram, state + sprite::frame, static_cast<uint8_t>(random_draw(rdram, ctx, 8)));
            if (!mixed || i < inner || i % 4 != 0) return;
            for (uint32_t k = 0; k < 3; ++k) {
                store_u8(rdram, state + part_state::colour1 + k, kDiscWhite[k]);
                store_u8(rdram, state + part_state::colour2 + k, kDiscOrange[k]);
            }
        });
    }
    store_u16(rdram, effect + effect::age, 0);
    call(rdram, ctx, game::vram::object_set_state, effect, fv::effect_disc_step);
}

// The colour-1 alpha falls from the start alpha to 0 over the last 10 frames.
void effect_disc_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    call(rdram, ctx, game::vram::model_animation_step, effect);
    const int32_t age = load_u16(rdram, effect + effect::age), duration = load_u16(rdram, effect + effect::duration);
    if (duration - kFadeFrames < age) {
        const uint32_t f = f32_bits(static_cast<float>((age - duration + kFadeFrames) / 10.0));
        const uint32_t from = load_u8(rdram, effect + effect::colour + 3);
        for_each_part(rdram, effect, table, fv::effect_disc_step, [&](uint32_t, uint32_t, uint32_t state) {
            store_u8(rdram, state + part_state::colour1 + 3, call(rdram, ctx, fv::byte_lerp, from, 0, f) & 0xFF);
        });
    }
    effect_step_end(rdram, ctx, effect, table, effect_duration_passed(rdram, effect));
}

}  // namespace game::field_effects
