// Ring and placement effect classes: parts placed once on rings around the
// centre (flat, upright across the view or along the heading), scattered or
// clustered toward the view; the sprite step that waits for the parts' sprite
// animation. The single sprite is a row of effect_one_part_init.
#include "game/collision/camera.h"
#include "game/field_effects/effect_class_forms.h"
#include "game/field_effects/effect_forms.h"
#include "game/field_effects/effect_object.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/field_effects.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::field_effects {
namespace {

// Places an effect's parts once, in rings, by jitter or in a cluster, and then hands the object to
// a step routine. Each init first has the parts made and then adds offsets to the positions they
// already hold, so running one twice would spread the parts further. Upright rings share
// ring_place, which needs the cosine and sine of the ring's direction on the ground. The sprite
// ring goes on to effect_sprite_step, which waits for the animation; the other inits go on to
// effect_plain_step.
constexpr double kSpriteRingRadius = 6.5;
constexpr uint32_t kViewYaw = gs::at(gs::view_yaw);  // s16

// Part i's even share of the turn, (i * 8192) / n.
int32_t share(uint32_t i, uint32_t n) { return static_cast<int32_t>(i * 8192 / n); }

// The part at an upright ring's angle: x and z along (cb, sb) by R cos(angle),
// y by R sin(angle), in single precision.
void ring_place(uint8_t* rdram, vuderu_context* ctx, uint32_t state, float r, int16_t angle, float cb, float sb) {
    // With r = 10, angle 0 moves the part 10 along (cb, sb), and angle 2048, a quarter turn,
    // raises it by 10. A negative angle goes in as its 16-bit pattern, which is the same direction
    // because 65536 is eight whole turns.
    const float c = camera::cos_of(rdram, ctx, static_cast<uint16_t>(angle));
    const float s = camera::sin_of(rdram, ctx, static_cast<uint16_t>(angle));
    store_f32(rdram, state + part_state::x, load_f32(rdram, state + part_state::x) + r * c * cb);
    store_f32(rdram, state + part_state::z, load_f32(rdram, state + part_state::z) + r * c * sb);
    store_f32(rdram, state + part_state::y, load_f32(rdram, state + part_state::y) + r * s);
}

// (cos b, sin b) of the view direction b.
void view_direction(uint8_t* rdram, vuderu_context* ctx, uint32_t b, float& cb, float& sb) {
    // The mask brings sums and differences of the yaw back into one turn: -2048 becomes 6144.
    cb = camera::cos_of(rdram, ctx, b & 0x1FFF);
    sb = camera::sin_of(rdram, ctx, b & 0x1FFF);
}

}  // namespace

void effect_sprite_ring_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    if (!effect_parts_made(rdram, ctx, effect)) return;
    // One random start serves the whole ring, so the spacing stays even. With four parts and a
    // start of 1000 the angles are 1000, 3048, 5096 and 7144. The ring is flat, as y is not
    // changed.
    const int16_t a = static_cast<int16_t>(random_draw(rdram, ctx, 8192));
    const uint32_t n = effect_part_count(rdram, effect);
    const auto each = [&](uint32_t i, uint32_t state) {
        const uint32_t angle = (share(i, n) + a) & 0x1FFF;
        const double x = load_f32(rdram, state + part_state::x) + camera::cos_of(rdram, ctx, angle) * kSpriteRingRadius;
        store_f32(rdram, state + part_state::x, static_cast<float>(x));
        const double z = load_f32(rdram, state + part_state::z) + camera::sin_of(rdram, ctx, angle) * kSpriteRingRadius;
        store_f32(rdram, state + part_state::z, static_cast<float>(z));
    };
    for_each_part_state(rdram, effect, table, "effect_sprite_ring_init", vram::effect_sprite_ring_init, each);
    call(rdram, ctx, game::vram::object_set_state, effect, vram::effect_sprite_step);
}

void effect_sprite_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    // Without a part 0 (a part count of 0) the table's word is another object's:
    // done is then taken from the effect's own flag alone.
    uint16_t f = 0;
    // The flag is read before the animation is stepped below, so it shows the state that earlier
    // frames left.
    if (effect_part_count(rdram, effect) > 0)
        if (const uint32_t state = effect_part_state(rdram, table, 0, "effect_sprite_step", vram::effect_sprite_step))
            f = load_u16(rdram, state + part_state::sprite_flags);
    call(rdram, ctx, game::vram::model_animation_step, effect);
    call(rdram, ctx, vram::effect_colour_step, effect, table);
    const bool done = (f & 1) != 0 || (load_u32(rdram, effect + effect::sprite_ended) & 0x20) != 0;
    // The end test uses the age from before the increment: a duration of 5 is still running at 5
    // and has passed at 6.
    const uint32_t old = load_u16(rdram, effect + effect::age);
    store_u16(rdram, effect + effect::age, static_cast<uint16_t>(old + 1));
    // The end request is read from the spawner's parent.
    const uint32_t spawner = effect_spawner(rdram, effect);
    const uint32_t above = spawner != 0 ? load_u32(rdram, spawner + kernel::obj::parent) : 0;
    // The address is checked to lie in memory before the request is read through it. A missing
    // spawner or parent counts as no request.
    const bool asked = above != 0 && in_rdram(above, 0x50) && effect_end_requested(rdram, above);
    // A passed duration is not enough while the sprite still plays, and a finished sprite waits
    // for the duration. A request from above ends the effect at once.
    if ((load_u16(rdram, effect + effect::duration) < old && done) || asked) {
        // The parts are released here, while the effect and its table are at hand; the object
        // itself is left to the destroy state.
        call(rdram, ctx, vram::effect_parts_destroy, effect, table);
        call(rdram, ctx, game::vram::object_set_state, effect, vram::object_destroy_counted);
    }
}

void effect_view_ring_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    float cb, sb;
    // Adding 6144 is the same as going back a quarter turn: a yaw of 2048 gives 8192, which the
    // mask makes 0.
    view_direction(rdram, ctx, load_s16(rdram, kViewYaw) + 6144, cb, sb);
    if (!effect_parts_made(rdram, ctx, effect)) return;
    const uint32_t n = effect_part_count(rdram, effect);
    const float r = load_f32(rdram, effect + effect::param);
    for (uint32_t i = 0; i < n; ++i) {
        // Each part gets its own shift, drawn from half its share of the turn: with 8 parts the
        // share is 1024 and the draw is asked for 512. The division stands inside the loop, so a
        // part count of 0 never reaches it.
        const int32_t j = random_draw(rdram, ctx, static_cast<uint32_t>((8192 / n) / 2));
        if (const uint32_t state = effect_part_state(rdram, table, i, "effect_view_ring_init", vram::effect_view_ring_init))
            ring_place(rdram, ctx, state, r, static_cast<int16_t>(share(i, n) + j), cb, sb);
    }
    call(rdram, ctx, game::vram::object_set_state, effect, vram::effect_plain_step);
}

void effect_heading_ring_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    float ch, sh;
    // The ring stands along the effect's own heading and does not depend on the view.
    view_direction(rdram, ctx, load_u16(rdram, effect + effect::heading), ch, sh);
    if (!effect_parts_made(rdram, ctx, effect)) return;
    // Drawn once for all parts, so the ring starts at a random angle but keeps equal gaps, unlike
    // the view ring with its draw per part.
    const int16_t a = static_cast<int16_t>(random_draw(rdram, ctx, 8192));
    const uint32_t n = effect_part_count(rdram, effect);
    const float r = load_f32(rdram, effect + effect::param);
    for (uint32_t i = 0; i < n; ++i)
        if (const uint32_t state = effect_part_state(rdram, table, i, "effect_heading_ring_init", vram::effect_heading_ring_init))
            ring_place(rdram, ctx, state, r, static_cast<int16_t>(a + share(i, n)), ch, sh);
    call(rdram, ctx, game::vram::object_set_state, effect, vram::effect_plain_step);
}

void effect_view_ring_animated_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    float cb, sb;
    view_direction(rdram, ctx, 2048 - load_s16(rdram, kViewYaw), cb, sb);
    {
        // The routine takes the address of a byte, so a zeroed one is set up on the emulated
        // stack. The braces end this frame before the placing starts.
        StackFrame frame(ctx, 8);
        store_u8(rdram, frame.addr(), 0);
        // Here a nonzero low byte means that the parts were not made, and the effect goes straight
        // to its destruction.
        if ((call(rdram, ctx, vram::effect_parts_animated, effect, frame.addr()) & 0xFF) != 0) {
            call(rdram, ctx, game::vram::object_set_state, effect, vram::object_destroy_counted);
            return;
        }
    }
    const int16_t a = static_cast<int16_t>(random_draw(rdram, ctx, 8192));
    const uint32_t n = effect_part_count(rdram, effect);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t part = gathered_part(rdram, table, i);
        const uint32_t state = effect_part_state(rdram, table, i, "effect_view_ring_animated_init", vram::effect_view_ring_animated_init);
        if (state == 0) continue;
        // This comes after the state test, so nothing is written through a part that has no state.
        store_u32(rdram, part + kernel::part::priority, load_u32(rdram, part + kernel::part::priority) - 1);
        // The radius is fixed at 1.0; the effect's parameter, which sets it for the other upright
        // rings, is not read.
        ring_place(rdram, ctx, state, 1.0f, static_cast<int16_t>(share(i, n) + a), cb, sb);
    }
    call(rdram, ctx, game::vram::object_set_state, effect, vram::effect_plain_step);
}

void effect_jitter_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    if (!effect_parts_made(rdram, ctx, effect)) return;
    const uint32_t n = effect_part_count(rdram, effect);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t state = effect_part_state(rdram, table, i, "effect_jitter_init", vram::effect_jitter_init);
        for (uint32_t at : {part_state::x, part_state::z}) {
            // A draw of 150 moves the part by 5.0 and a draw of 0 by -10.0. Both draws are made
            // even without a state, which keeps the random sequence in step; y is left alone.
            const double d = (random_draw(rdram, ctx, 200) - 100.0) / 10.0;
            if (state != 0) store_f32(rdram, state + at, static_cast<float>(load_f32(rdram, state + at) + d));
        }
    }
    call(rdram, ctx, game::vram::object_set_state, effect, vram::effect_plain_step);
}

void effect_view_cluster_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    float cb, sb;
    view_direction(rdram, ctx, 2048 - load_s16(rdram, kViewYaw), cb, sb);
    if (!effect_parts_made(rdram, ctx, effect)) return;
    const uint32_t n = effect_part_count(rdram, effect);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t state = effect_part_state(rdram, table, i, "effect_view_cluster_init", vram::effect_view_cluster_init);
        // Five draws are taken for each part, with or without a state, and z is drawn before y.
        // Changing their order or number would change the values of all later draws. A draw of 10
        // gives 0.5.
        const double d = random_draw(rdram, ctx, 20) / 20.0;
        const double rx = random_draw(rdram, ctx, 20) / 20.0;
        const double rz = random_draw(rdram, ctx, 20) / 20.0;
        const double ry = random_draw(rdram, ctx, 20) / 20.0;
        const double grow = random_draw(rdram, ctx, 8) + 2.0;
        if (state == 0) continue;
        const double px = load_f32(rdram, state + part_state::x), pz = load_f32(rdram, state + part_state::z);
        // The part moves by its own random offset and by d along the view direction. The sum is
        // formed in double precision and rounded once, when it is stored.
        store_f32(rdram, state + part_state::x, static_cast<float>(px + rx + cb * d));
        store_f32(rdram, state + part_state::z, static_cast<float>(pz + rz + sb * d));
        store_f32(rdram, state + part_state::y, static_cast<float>(load_f32(rdram, state + part_state::y) + ry));
        // The third scale component is taken as the size and written back uniformly: a draw of 3
        // makes the part 5 times as large.
        effect_uniform_scale(rdram, state, static_cast<float>(load_f32(rdram, state + part_state::scale + 8) * grow));
    }
    call(rdram, ctx, game::vram::object_set_state, effect, vram::effect_plain_step);
}

}  // namespace game::field_effects
