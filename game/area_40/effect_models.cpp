// The effect models of areas 40-49: the set-up form of the six members and
// their states (the follow and grow members above the anchor, the pulse and
// spin members' sine colour, the stretch member's growth, the flat member's
// quick fade), and the flicker model and attached emitter the creature event
// spawns.
#include "game/area_40/effect_models.h"

#include "game/records/kernel_records.h"
#include "game/vram/area_40.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"
#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/support/missing.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"

namespace game::area_40 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace ce = creature;

namespace {
constexpr uint32_t kPulseCounter = 0x90, kSpinCounter = 0x92;
// These flags tell the members to finish. kSpinFlag serves two: it starts the flat member's fade
// and sends the spin member to its vanishing state.
constexpr uint16_t kPulseFlag = 312, kStretchFlag = 313, kFollowFlag = 314, kSpinFlag = 316;
// Ends both the flicker model and the attached emitter.
constexpr uint16_t kSparksFlag = 306;

uint32_t part0(uint8_t* rdram, uint32_t o, const char* name, uint32_t routine) {
    return am::module_compact(rdram, o, am::kGatheredParts, 0, name, routine);
}
// The anchor's position floats (+0x98..+0xA0), or nullptr (reported once)
// when the word holds no object.
uint32_t anchor(uint8_t* rdram, const char* name, uint32_t routine) {
    const uint32_t a = load_u32(rdram, effect_model::kAnchor);
    // The size 0xA4 reaches just past the last float read, the four bytes at +0xA0.
    return present_or_skip(a, name, routine, "the anchor object", 0xA4) ? a : 0;
}
void colour_b(uint8_t* rdram, uint32_t c) {
    for (uint32_t i = 0; i < 3; ++i) store_u8(rdram, c + 0x4C + i, load_u8(rdram, gs::at(gs::colour_source_b) + i));
}
// Copies three bytes and leaves the alpha at +0x4B alone, so it can run on each frame of a fade.
void colour_a(uint8_t* rdram, uint32_t c) {
    for (uint32_t i = 0; i < 3; ++i) store_u8(rdram, c + 0x48 + i, load_u8(rdram, gs::at(gs::colour_source_a) + i));
}
// The sum wraps at 256 and the stored byte is returned, so callers have to stop in time: 254 + 4
// would give 2.
uint8_t add_alpha(uint8_t* rdram, uint32_t c, int step) {
    const uint8_t a = static_cast<uint8_t>(load_u8(rdram, c + 0x4B) + step);
    store_u8(rdram, c + 0x4B, a);
    return a;
}
// alpha -= step; destroyed on the frame it drops below `below`.
void fade(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t c, int step, uint8_t below) {
    // With a limit no smaller than the step, a fade that starts at or above the step can't wrap:
    // by 8 with limit 8, 255 comes down to 7 on the 31st call and the object is destroyed. Callers
    // do nothing more with the object afterwards.
    if (add_alpha(rdram, c, -step) < below) call(rdram, ctx, gv::object_destroy, o);
}
// Only the height follows the anchor; x and z keep what effect_model_init stored.
void follow_height(uint8_t* rdram, uint32_t c, uint32_t a, float rise) {
    store_f32(rdram, c + 0x08, load_f32(rdram, a + 0x9C) + rise);
}
// 127 sin(30 n) + 128 into the first colour's blue and the second's green.
void sine_colour(uint8_t* rdram, vuderu_context* ctx, uint32_t c, uint16_t n) {
    // One turn takes about 273 calls. The result stays from 1 to 255 (sine -1 gives 1, 0 gives
    // 128, 1 gives 255), so the byte doesn't wrap.
    const double s = ce::sin_of(rdram, ctx, (30u * n) % 8192u);
    const uint8_t v = static_cast<uint8_t>(mips::trunc_w(127.0 * s + 128.0));
    store_u8(rdram, c + 0x4A, v);
    store_u8(rdram, c + 0x4D, v);
}
void next(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t s) { call(rdram, ctx, gv::object_set_state, o, s); }
uint32_t player_root(uint8_t* rdram, const char* name, uint32_t routine) { return am::player_root_state(rdram, name, routine); }
}  // namespace

// Both checks come before the part is created. If the anchor or player is missing, the state
// returns unchanged and runs again, and creating the part first would add another one on each try.
void effect_model_init(uint8_t* rdram, vuderu_context* ctx, Site at, const EffectMember* m) {
    const uint32_t o = arg0(ctx);
    uint32_t a = 0, root = 0;
    if (m->place == ModelPlace::anchor && (a = anchor(rdram, m->name, at.vram)) == 0) return;  // held until there is one
    if (m->place == ModelPlace::player && (root = player_root(rdram, m->name, at.vram)) == 0) return;
    am::create_template_part(rdram, ctx, o, m->priority);
    // Without its part the object writes nothing; its states skip it too.
    if (const uint32_t c = part0(rdram, o, m->name, at.vram)) {
        call(rdram, ctx, gv::set_part_animation, o, 0, m->part_kind, m->part_entry);
        call_args(rdram, ctx, gv::set_model_animation, {o, m->model_kind, m->model_entry, f32_bits(1.0f), 1});
        // Clearing before setting means a bit named in both masks ends up set.
        store_u32(rdram, c + 0x24, (load_u32(rdram, c + 0x24) & ~m->render_clear) | m->render_set);
        store_u32(rdram, c + 0x30, m->list | 0x40000000u);
        float p[3] = {m->position[0], m->position[1], m->position[2]};
        // For a fixed model this address means nothing, as a and root are still 0; the tests below
        // keep it from being read.
        const uint32_t from = m->place == ModelPlace::anchor ? a + 0x98 : root + 0x04;
        if (m->place != ModelPlace::fixed)
            for (uint32_t k = 0; k < 3; ++k) p[k] = load_f32(rdram, from + 4 * k);
        if (m->place != ModelPlace::fixed) p[1] = static_cast<float>(p[1] + num(rdram, m->rise));
        for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, c + 0x04 + 4 * k, p[k]);
        if (m->set_rotation)
            for (uint32_t k = 0; k < 3; ++k) store_u16(rdram, c + 0x10 + 2 * k, m->rotation[k]);
        for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, c + 0x18 + 4 * k, static_cast<float>(num(rdram, m->scale[k])));
        for (uint32_t k = 0; k < 4; ++k) store_u8(rdram, c + 0x48 + k, m->colour1[k]);
        for (uint32_t k = 0; k < 3; ++k) store_u8(rdram, c + 0x4C + k, m->colour2[k]);
    }
    if (m->clears_counter) store_u16(rdram, o + kPulseCounter, 0);
    next(rdram, ctx, o, m->first_state);
}

namespace {
// The follow member's frame: 43.0 above the anchor, colour source B; its
// part's record, or 0 (nothing done) without the anchor or the part.
uint32_t follow(uint8_t* rdram, uint32_t o, uint32_t at) {
    // Both lookups are made before anything is written, so the part is changed completely or not
    // at all.
    const uint32_t a = anchor(rdram, "effect model (follow)", at), c = part0(rdram, o, "effect model (follow)", at);
    if (a == 0 || c == 0) return 0;
    follow_height(rdram, c, a, 43.0f);
    colour_b(rdram, c);
    return c;
}
}  // namespace

void effect_model_follow_fade_in(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t c = follow(rdram, o, vram::effect_model_follow_fade_in);
    if (c == 0) return;
    // The alpha climbs by 2 from 0 and reaches 254 on the 127th call. Stopping there matters,
    // because one more step would wrap to 0; the last unit is stored directly.
    if (add_alpha(rdram, c, 2) < 254) return;
    store_u8(rdram, c + 0x4B, 255);
    next(rdram, ctx, o, vram::effect_model_follow_wait);
}

void effect_model_follow_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t c = follow(rdram, o, vram::effect_model_follow_wait);
    // The fade takes one step per call while the flag is set: from 255 it reaches 1, below the
    // limit, on the 127th. The model goes on following the anchor meanwhile.
    if (c != 0 && ce::flag(rdram, ctx, kFollowFlag)) fade(rdram, ctx, o, c, 2, 2);
}

// The counter moves even without a part. effect_model_fade_out doesn't call sine_colour, so the
// colour stays as it was when the flag came.
void effect_model_pulse_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t n = load_u16(rdram, o + kPulseCounter);
    store_u16(rdram, o + kPulseCounter, static_cast<uint16_t>(n + 1));
    if (const uint32_t c = part0(rdram, o, "effect model (pulse)", vram::effect_model_pulse_run)) sine_colour(rdram, ctx, c, n);
    if (ce::flag(rdram, ctx, kPulseFlag)) next(rdram, ctx, o, vram::effect_model_fade_out);
}

void effect_model_fade_out(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (const uint32_t c = part0(rdram, o, "effect model (pulse)", vram::effect_model_fade_out)) fade(rdram, ctx, o, c, 2, 2);
}

void effect_model_stretch_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t c = part0(rdram, o, "effect model (stretch)", vram::effect_model_stretch_run);
    if (c == 0) return;
    const float y = load_f32(rdram, c + 0x1C);
    // The limit is tested before the step is added, so the final height may pass it by less than
    // one step. Growth isn't stopped by the fade below.
    if (load_f64(rdram, 0x8025DC60) > y) store_f32(rdram, c + 0x1C, static_cast<float>(y + load_f64(rdram, 0x8025DC68)));
    colour_b(rdram, c);
    if (ce::flag(rdram, ctx, kStretchFlag)) fade(rdram, ctx, o, c, 2, 2);
}

void effect_model_flat_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t c = part0(rdram, o, "effect model (flat)", vram::effect_model_flat_wait);
    // Six calls are enough from 255: 215, 175, 135, 95, 55, then 15, which is below 40.
    if (c != 0 && ce::flag(rdram, ctx, kSpinFlag)) fade(rdram, ctx, o, c, 40, 40);
}

void effect_model_spin_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), at = vram::effect_model_spin_run;
    const uint16_t n = load_u16(rdram, o + kSpinCounter);
    store_u16(rdram, o + kSpinCounter, static_cast<uint16_t>(n + 1));
    const uint32_t c = part0(rdram, o, "effect model (spin)", at);
    if (c == 0) return;
    sine_colour(rdram, ctx, c, n);
    // Adds 2 * (n + 1) units to the angle, so the spin speeds up: 2, 4, then 6 units make 12 after
    // three calls. The mask below keeps the angle within 8192.
    const double turn = static_cast<double>(n + 1) + static_cast<double>(n + 1) +
                        static_cast<int16_t>(load_u16(rdram, c + 0x12));
    store_u16(rdram, c + 0x12, static_cast<uint16_t>(mips::trunc_w(turn) & 0x1FFF));
    const double grow = load_f64(rdram, 0x8025DC88);
    // The model widens in x and z only; its height scale is left for effect_model_spin_vanish.
    store_f32(rdram, c + 0x18, static_cast<float>(load_f32(rdram, c + 0x18) + grow));
    store_f32(rdram, c + 0x20, static_cast<float>(load_f32(rdram, c + 0x20) + grow));
    // The alpha stops at 16, so the model stays faintly visible until the flag: from 240 that
    // takes 224 calls.
    if (load_u8(rdram, c + 0x4B) > 16) add_alpha(rdram, c, -1);
    if (!ce::flag(rdram, ctx, kSpinFlag)) return;
    // This part runs once, since the state changes at the end. Without a player the model stays
    // where it is, but the change still happens.
    if (const uint32_t root = player_root(rdram, "effect model (spin)", at)) {
        store_f32(rdram, c + 0x04, load_f32(rdram, root + 0x04));
        store_f32(rdram, c + 0x0C, load_f32(rdram, root + 0x0C));
    }
    // Back to full alpha, so the vanishing fade starts from 255 and not from the low value reached
    // above.
    store_u8(rdram, c + 0x4B, 255);
    store_f32(rdram, c + 0x20, static_cast<float>(load_f64(rdram, 0x8025DC90) * load_f32(rdram, c + 0x20)));
    next(rdram, ctx, o, vram::effect_model_spin_vanish);
}

// Narrows x and z by a factor and adds a fixed amount to the height on each call, while the fade
// ends the object on the 31st.
void effect_model_spin_vanish(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t c = part0(rdram, o, "effect model (spin)", vram::effect_model_spin_vanish);
    if (c == 0) return;
    const double shrink = load_f64(rdram, 0x8025DC98);
    store_f32(rdram, c + 0x18, static_cast<float>(load_f32(rdram, c + 0x18) * shrink));
    store_f32(rdram, c + 0x20, static_cast<float>(load_f32(rdram, c + 0x20) * shrink));
    store_f32(rdram, c + 0x1C, static_cast<float>(load_f32(rdram, c + 0x1C) + load_f64(rdram, 0x8025DCA0)));
    fade(rdram, ctx, o, c, 8, 8);
}

void effect_model_grow_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), at = vram::effect_model_grow_run;
    const uint32_t a = anchor(rdram, "effect model (grow)", at), c = part0(rdram, o, "effect model (grow)", at);
    if (a == 0 || c == 0) return;
    // Steps of 4 from 0 stop exactly at 252, after 63 calls; the largest value still raised is
    // 251, which gives 255, so the byte can't wrap.
    if (load_u8(rdram, c + 0x4B) < 252) add_alpha(rdram, c, 4);
    follow_height(rdram, c, a, 45.0f);
    colour_a(rdram, c);
    colour_b(rdram, c);
    // Testing the x scale is enough, because the row starts all three axes from the same number
    // and they grow by the same step.
    if (!(load_f64(rdram, 0x8025DCB0) > load_f32(rdram, c + 0x18))) return;
    const double step = load_f64(rdram, 0x8025DCB8);
    for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, c + 0x18 + 4 * k, static_cast<float>(load_f32(rdram, c + 0x18 + 4 * k) + step));
}

// ---- The flicker model and the attached emitter ----------------------------------------

namespace {
constexpr char kFlicker[] = "flicker model", kEmitter[] = "attached emitter";
// kPoint and kTarget are the two fields spawn_actor_part_effect fills in.
constexpr uint32_t kPhase = 0x3C, kPoint = 0x90, kTarget = 0x94, kEmitCounter = 0xA6;
}  // namespace

void flicker_model_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), at = vram::flicker_model_init;
    am::create_template_part(rdram, ctx, o, 0x80000300);
    if (const uint32_t c = part0(rdram, o, kFlicker, at)) {
        call(rdram, ctx, gv::set_part_animation, o, 0, 3, 2);
        call(rdram, ctx, gv::kind_entry_address, o, c + 0x40, 1203, 0);
        store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | 0x300);
        store_u32(rdram, c + 0x30, 0xC0258FE0);
        // The words are the raw float bits left by spawn_point_effect, so they are copied without
        // conversion.
        for (uint32_t k = 0; k < 3; ++k) store_u32(rdram, c + 0x04 + 4 * k, load_u32(rdram, o + 0x90 + 4 * k));
        const float s = load_f32(rdram, 0x8025D028);
        for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, c + 0x18 + 4 * k, s);
        store_u16(rdram, c + 0x10, 0x1800);
        store_u16(rdram, c + 0x12, 0);
        store_u16(rdram, c + 0x14, 0);
        colour_a(rdram, c);
        // Zero alpha keeps the model from appearing at full strength; phase 0 of flicker_model_run
        // raises it.
        store_u8(rdram, c + 0x4B, 0);
        colour_b(rdram, c);
    }
    store_u16(rdram, o + kPhase, 0);
    next(rdram, ctx, o, vram::flicker_model_run);
}

void flicker_model_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t c = part0(rdram, o, kFlicker, vram::flicker_model_run);
    if (c == 0) return;
    colour_a(rdram, c);
    colour_b(rdram, c);
    switch (load_u16(rdram, o + kPhase)) {
    case 0:
        // The alpha goes up in twos from 0, so the test first passes at 160, on the 80th call, and
        // the value then jumps to 200.
        if (add_alpha(rdram, c, 2) >= 159) {
            store_u8(rdram, c + 0x4B, 200);
            store_u16(rdram, o + kPhase, 1);
        }
        break;
    case 1:
        // A new alpha on each call makes the flicker: a draw of 12 gives 182. The flag is tested
        // in this phase alone, so the rise in phase 0 is finished first even if the flag is
        // already set.
        store_u8(rdram, c + 0x4B, static_cast<uint8_t>(ce::random(rdram, ctx, 30) + 170));
        if (ce::flag(rdram, ctx, kSparksFlag)) store_u16(rdram, o + kPhase, 2);
        break;
    case 2:
        fade(rdram, ctx, o, c, 4, 4);
        break;
    default:
        break;
    }
}

void attached_emitter_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    am::create_template_part(rdram, ctx, o, 0x80000600);
    if (const uint32_t c = part0(rdram, o, kEmitter, vram::attached_emitter_init)) {
        call(rdram, ctx, gv::set_part_animation, o, 0, 1202, 0);
        call_args(rdram, ctx, gv::set_model_animation, {o, 1202, 1, f32_bits(1.0f), 1});
        // Stored outright, not added to the existing bits as in flicker_model_init.
        store_u32(rdram, c + 0x24, 0x60300);
        store_u32(rdram, c + 0x30, 0xC0175C58);
        const float s = load_f32(rdram, 0x8025D02C);
        for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, c + 0x18 + 4 * k, s);
        colour_a(rdram, c);
        store_u8(rdram, c + 0x4B, 0);
        colour_b(rdram, c);
    }
    next(rdram, ctx, o, vram::attached_emitter_run);
}

void attached_emitter_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), at = vram::attached_emitter_run;
    const uint32_t target = load_u32(rdram, o + kTarget);
    if (!present_or_skip(target, kEmitter, at, "the target object", 0x60)) return;  // held until there is one
    const uint32_t own = part0(rdram, o, kEmitter, at);
    if (own != 0) {
        colour_a(rdram, own);
        colour_b(rdram, own);
    }
    const uint8_t point = load_u8(rdram, o + kPoint);
    float v[3];
    {
        // The gathered table is shared, so the target's parts are loaded for the point lookup and
        // this object's own are put back right after. The result is read while the stack frame
        // still exists.
        StackFrame out(ctx, 16);
        call(rdram, ctx, gv::object_gather_parts, target);
        call(rdram, ctx, gv::model_point_world_position, out.addr(0), am::kGatheredParts, load_u32(rdram, target + 0x5C), point);
        call(rdram, ctx, gv::object_gather_parts, o);  // the table holds this object's part again
        for (uint32_t k = 0; k < 3; ++k) v[k] = load_f32(rdram, out.addr(4 * k));
    }
    // Looked up again because the table has been filled twice since the first lookup.
    const uint32_t c = part0(rdram, o, kEmitter, at);
    if (c == 0) return;
    const float y = static_cast<float>(v[1] + 4.0);
    store_f32(rdram, c + 0x04, v[0]);
    store_f32(rdram, c + 0x08, y);
    store_f32(rdram, c + 0x0C, v[2]);
    const uint16_t n = load_u16(rdram, o + kEmitCounter);
    store_u16(rdram, o + kEmitCounter, static_cast<uint16_t>(n + 1));
    // One spark in 32 calls, shifted by the point number so that emitters started together don't
    // all fire at once: point 5 fires at counts 5, 37 and 69. A point above 31 would not match.
    if ((n & 31) == point) {
        const uint32_t a = ce::random(rdram, ctx, 8192);
        const float s = ce::sin_of(rdram, ctx, a), k = ce::cos_of(rdram, ctx, a);
        ce::particle(rdram, ctx, v[0] + s, y, v[2] + k, 0.0f, load_f32(rdram, 0x8025D030), 0.0f, 5);
    }
    if (ce::flag(rdram, ctx, kSparksFlag))
        fade(rdram, ctx, o, c, 2, 20);  // from an alpha below 2 the byte wraps, as the game stores it
    else if (load_u8(rdram, c + 0x4B) < 196)
        add_alpha(rdram, c, 4);
}

}  // namespace game::area_40
