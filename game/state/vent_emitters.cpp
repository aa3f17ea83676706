// The launch vent and the fire emitters: the vent's sound, the player's launch
// on contact and a particle every other frame on a disc; the fire emitter's
// flames and smoke from a drifting source until its flag is cleared; the fire
// burst's four particles at once.
#include <bit>

#include "game/state/effect_objects.h"
#include "game/state/main_callees.h"
#include "game/state/object_parts.h"
#include "game/state/placed_spawn.h"
#include "game/support/report_name.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"

namespace game {

namespace {
using namespace placed;
using effect::ParamParticle;
// The widths differ: kVentRise and the two burst scales are read as floats, while kVentK1, kVentK2
// and the four drift steps are read as doubles.
constexpr uint32_t kVentRise = 0x8018DC88, kVentK1 = 0x8018DC90, kVentK2 = 0x8018DC98;
constexpr uint32_t kSmokeDriftX = 0x8018DCC0, kSmokeDriftZ = 0x8018DCC8;
constexpr uint32_t kFlameDriftX = 0x8018DCD0, kFlameDriftZ = 0x8018DCD8;
constexpr uint32_t kBurstScale2 = 0x8018DCF4, kBurstScale3 = 0x8018DCF8;
constexpr uint32_t kVentSound = 1511, kLaunchCount = 20, kVentNoParticles = 2;

// A float field plus a main-segment double, summed in double and stored.
void drift_source(uint8_t* rdram, uint32_t at, uint32_t step) {
    // The sum is written back to the same field, so every call moves the source further from where
    // it was.
    store_f32(rdram, at, static_cast<float>(static_cast<double>(load_f32(rdram, at)) + load_f64(rdram, step)));
}
// Smoke and flame particles: their colours, alpha, step and type.
ParamParticle smoke_particle(float x, float y, float z, float scale, uint8_t type) {
    return ParamParticle{x, y, z, 0, 0, 0, 0, {75, 75, 75}, {50, 50, 50}, 128, 8, scale, type};
}
ParamParticle flame_particle(float x, float y, float z, uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7, float scale,
                    uint8_t type) {
    // The sum 224 + r5 fits its byte only while r5 is 31 or less; 32 would wrap to 0.
    return ParamParticle{x, y, z, 0, 0, 0, 0, {255, 255, static_cast<uint8_t>(r4)},
                         {static_cast<uint8_t>(224 + r5), static_cast<uint8_t>(r6), static_cast<uint8_t>(r7)}, 255, 8,
                         scale, type};
}
// A source coordinate + r - 10.0, as the game sums it.
float around_source(float source, uint32_t r) {
    // With r from 0 to 19 the result runs from source - 10 to source + 9. The first sum is made in
    // float and only the subtraction in double, so regrouping them may change the rounding.
    return static_cast<float>(static_cast<double>(source + static_cast<float>(static_cast<int32_t>(r))) - 10.0);
}
float ratio(uint32_t r, double d) { return static_cast<float>(static_cast<double>(static_cast<int32_t>(r)) / d); }
}  // namespace

void launch_vent_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const uint32_t spawn = spawn_of(rdram, object, "launch_vent_run", vram::launch_vent_run);
    const uint32_t player = spawn != 0 ? player_state(rdram, GAME_REPORT_NAME(launch_vent_run)) : 0;
    if (player == 0) return;
    // The doubles are kept for the particle's position further down; the calls in between take the
    // float copies.
    const double px = tenths(rdram, spawn, 0), py = tenths(rdram, spawn, 1), pz = tenths(rdram, spawn, 2);
    const float x = static_cast<float>(px), y = static_cast<float>(py), z = static_cast<float>(pz);
    // x and y travel in f12 and f14 while z goes as bits in the argument list. The pair is loaded
    // again before each such call, because the angle computation puts differences there and a call
    // may overwrite them.
    ctx->f12.fl = x;
    ctx->f14.fl = y;
    call_args(rdram, ctx, field::vram::sound_fade_by_distance, {arg0(ctx), arg1(ctx), float_bits(z), float_bits(500.0f), kVentSound});
    // Vent minus player, so the angle points from the player towards the vent.
    ctx->f12.fl = x - load_f32(rdram, player + kX);
    ctx->f14.fl = z - load_f32(rdram, player + kZ);
    const uint32_t t = call(rdram, ctx, vram::angle_atan2);
    const float height = load_f32(rdram, object + vent_height);
    ctx->f12.fl = x;
    ctx->f14.fl = y;
    if (call_args(rdram, ctx, field::vram::player_launch_on_contact,
                  {arg0(ctx), arg1(ctx), float_bits(z), float_bits(height), t, float_bits(1.0f), float_bits(1.0f), kLaunchCount}) != 0) {
        // The extra object is spawned only when the contact call returns nonzero.
        ctx->f12.fl = x;
        ctx->f14.fl = y;
        call_args(rdram, ctx, scene_module::vram::spawn_moving_object_class4, {arg0(ctx), arg1(ctx), float_bits(z), 0, 0, 0, 2});
    }
    // A top byte of 2 turns off only the particles; the sound and the launch have already been
    // handled.
    if ((load_u32(rdram, spawn + spawn_word) >> 24) == kVentNoParticles) return;
    const uint16_t c = load_u16(rdram, object + vent_counter);
    store_u16(rdram, object + vent_counter, static_cast<uint16_t>(c + 1));
    // The old count decides, so particles appear at 0, 2, 4 and so on. The 16-bit wrap from 65535
    // to 0 keeps the alternation.
    if (c & 1) return;
    const uint32_t a = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(draw(rdram, ctx, 8192))));
    // Distance from the centre in hundredths: a draw of 250 gives 2.5. The angle, distance and
    // scale draws share one helper, so changing their order changes which number each one gets.
    const double d = static_cast<double>(static_cast<int32_t>(draw(rdram, ctx, 1000))) / 100.0;
    call(rdram, ctx, vram::angle_sin, a);
    const float s = ctx->f0.fl;
    call(rdram, ctx, vram::angle_cos, a);
    const float co = ctx->f0.fl;
    const uint32_t n = draw(rdram, ctx, 70);
    // kVentK2 holds the smallest scale for a draw of 0, and kVentK1 divides the random part added
    // to it.
    const double scale = load_f64(rdram, kVentK2) + static_cast<double>(static_cast<int32_t>(n)) / load_f64(rdram, kVentK1);
    ParamParticle p{static_cast<float>(px + d * s), static_cast<float>(py + height), static_cast<float>(pz + d * co),
                    0, load_f32(rdram, kVentRise), 0, 0, {56, 38, 0}, {50, 50, 50}, 180, -4,
                    static_cast<float>(scale), 11};
    effect::spawn_param_particle(rdram, ctx, p);
}

void fire_emitter_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const uint32_t spawn = spawn_of(rdram, object, "fire_emitter_run", vram::fire_emitter_run);
    if (spawn == 0) return;
    // The count is raised before the parity test, so a counter starting at 0 emits nothing on the
    // first run and emits on the second.
    const uint16_t c = static_cast<uint16_t>(load_u16(rdram, object + frames) + 1);
    store_u16(rdram, object + frames, c);
    if ((c & 1) == 0) {
        store_u16(rdram, object + emissions, static_cast<uint16_t>(load_u16(rdram, object + emissions) - 1));
        // The low two bits choose the particle: 0 is smoke, and 1 to 3 are flames whose type
        // becomes 10 + u, that is 11 to 13.
        const uint32_t u = draw(rdram, ctx, 123) & 3;
        const bool is_smoke = u == 0;
        // The source moves before the position is read, so the new particle already includes this
        // step. Smoke and flames use different steps but push the same source.
        drift_source(rdram, object + source_x, is_smoke ? kSmokeDriftX : kFlameDriftX);
        drift_source(rdram, object + source_z, is_smoke ? kSmokeDriftZ : kFlameDriftZ);
        const uint32_t r1 = draw(rdram, ctx, 20), r2 = draw(rdram, ctx, 20), r3 = draw(rdram, ctx, 20);
        const float x = around_source(load_f32(rdram, object + source_x), r1);
        // The height ignores the spawn record and the source: it is 10 plus the draw, so a draw of
        // 5 gives 15.
        const float y = static_cast<float>(static_cast<double>(static_cast<int32_t>(r2)) + 10.0);
        const float z = around_source(load_f32(rdram, object + source_z), r3);
        if (is_smoke) {
            effect::spawn_param_particle(rdram, ctx, smoke_particle(x, y, z, ratio(draw(rdram, ctx, 15), 20.0), 10));
            return;  // no flag test on a smoke frame
        }
        // The draws are named variables because C++ leaves the evaluation order of function
        // arguments open; written inside the call, they could be taken in another order.
        const uint32_t r4 = draw(rdram, ctx, 128), r5 = draw(rdram, ctx, 31), r6 = draw(rdram, ctx, 31),
                       r7 = draw(rdram, ctx, 31), r8 = draw(rdram, ctx, 15);
        effect::spawn_param_particle(rdram, ctx, flame_particle(x, y, z, r4, r5, r6, r7, ratio(r8, 40.0), static_cast<uint8_t>(10 + u)));
    }
    // Reached on flame frames and on frames without emission. A flag cleared on a smoke frame is
    // therefore noticed on the next run, which has an odd count and always gets here.
    if (flag_at(rdram, ctx, spawn, spawn_word) == 0)
        call(rdram, ctx, vram::object_set_state, object, vram::empty_routine_emitter);
}

void fire_burst_once(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const uint32_t spawn = spawn_of(rdram, object, "fire_burst_once", vram::fire_burst_once);
    if (spawn == 0) return;
    const double px = tenths(rdram, spawn, 0), py = tenths(rdram, spawn, 1), pz = tenths(rdram, spawn, 2);
    // Two heights are used: the spawn's own y and a point 20 above it.
    const float x = static_cast<float>(px), z = static_cast<float>(pz), low = static_cast<float>(py),
                high = static_cast<float>(py + 20.0);
    struct Burst { bool high; float scale; uint8_t type; };
    // Each row gives height, scale and type. The flames are spawned in this order, each taking its
    // four colour draws just before, so moving a row changes which colours it gets.
    const Burst bursts[] = {{false, 1.0f, 14}, {true, load_f32(rdram, kBurstScale2), 11}, {false, load_f32(rdram, kBurstScale3), 8}};
    for (const Burst& b : bursts) {
        const uint32_t ra = draw(rdram, ctx, 128), rb = draw(rdram, ctx, 31), rc = draw(rdram, ctx, 31),
                       rd = draw(rdram, ctx, 31);
        effect::spawn_param_particle(rdram, ctx, flame_particle(x, b.high ? high : low, z, ra, rb, rc, rd, b.scale, b.type));
    }
    effect::spawn_param_particle(rdram, ctx, smoke_particle(x, high, z, 1.0f, 10));
    // Leaving this state at the end is what makes the burst happen once; without it the next run
    // would spawn four more particles.
    call(rdram, ctx, vram::object_set_state, object, vram::idle_state_routine_5);
}

}  // namespace game
