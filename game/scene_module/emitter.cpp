// The emitter machine: one frame of an emitter record (emitter.h).
#include "game/scene_module/emitter.h"

#include <cmath>

#include "game/scene_module/module_calls.h"
#include "game/state/effect_objects.h"
#include "game/support/mips_math.h"
#include "game/vram/kernel.h"

namespace game::scene_module::emit {

namespace {

bool holds(When w, uint32_t c) {
    switch (w) {
    case When::every: return true;
    case When::c0: return c == 0;
    case When::c1: return c == 1;
    case When::c2: return c == 2;
    case When::even: return (c & 1) == 0;
    case When::mod4: return (c & 3) == 0;
    case When::even_to_4: return c <= 4 && (c & 1) == 0;
    case When::from_4: return c >= 4;
    }
    return false;
}

bool ends(End e, uint32_t c, uint32_t at) {
    switch (e) {
    case End::gt: return c > at;
    case End::ge: return c >= at;
    case End::eq: return c == at;
    }
    return false;
}

// The base point: the object's position, or the player's (re-read for every spawn).
void base_point(uint8_t* rdram, uint32_t object, Base base, float out[3]) {
    uint32_t at = object + moving::pos_x;
    if (base == Base::player) at = load_u32(rdram, load_u32(rdram, kPlayerRoot) + kernel::part::state) + 0x04;
    for (uint32_t i = 0; i < 3; ++i) out[i] = load_f32(rdram, at + 4 * i);
}

// The order of the additions decides the rounding: with lift_last the sum is made in double and
// rounded once, otherwise base + lift is formed before the offset is added in double. A draw of 30
// with centre 50 and div 10 gives an offset of -2. Without a drawn slot, lift_last returns the
// base alone.
float coord(float base, const Coord& c, const int32_t* v) {
    if (c.slot == none) return c.lift_last ? base : base + c.lift;
    const double off = static_cast<double>(v[c.slot] - c.centre) / c.div;
    if (c.lift_last) return static_cast<float>((static_cast<double>(base) + off) + static_cast<double>(c.lift));
    return static_cast<float>(static_cast<double>(base + c.lift) + off);
}

float size_of(uint8_t* rdram, const Size& s, const int32_t* v) {
    switch (s.kind) {
    case Size::single: return load_f32(rdram, s.addr);
    case Size::literal: return static_cast<float>(s.value);
    case Size::doubles: return static_cast<float>(load_f64(rdram, s.addr) + v[S] / load_f64(rdram, s.div_addr));
    case Size::literals: return static_cast<float>(s.value + v[S] / s.div);
    }
    return 0.0f;
}

// The sum is cut to a byte, so it wraps past 255: 250 + 10 gives 4.
uint8_t channel(const Channel& c, const int32_t* v) {
    return static_cast<uint8_t>(c.add == none ? c.base : c.base + v[c.add]);
}

void particle(uint8_t* rdram, vuderu_context* ctx, uint32_t object, const Particle& p, const int32_t* v) {
    float b[3];
    base_point(rdram, object, p.base, b);
    // Value-initialised, since the velocity branches below fill only the components their kind
    // uses.
    effect::ParamParticle out{};
    for (uint32_t i = 0; i < 3; ++i) {
        out.colour1[i] = channel(p.colour1.ch[i], v);
        out.colour2[i] = channel(p.colour2.ch[i], v);
    }
    out.alpha = p.alpha;
    out.alpha_step = p.step;
    out.scale = size_of(rdram, p.size, v);
    out.type = p.kind_slot == none ? p.kind : static_cast<uint8_t>(v[p.kind_slot]);
    out.gravity = p.gravity != 0 ? load_f32(rdram, p.gravity) : 0.0f;
    if (p.vel.kind == Velocity::upward) out.vy = load_f32(rdram, p.vel.up);
    if (p.vel.kind == Velocity::spark) {
        // Draws become hundredths around the centre: 150 with a centre of 100 gives 0.5. The z
        // component is negated.
        out.vx = static_cast<float>(static_cast<double>(v[A] - p.vel.ca) / 100.0);
        out.vy = static_cast<float>(static_cast<double>(v[B] - p.vel.cb) / 100.0);
        out.vz = static_cast<float>(-(static_cast<double>(v[D] - p.vel.cd) / 100.0));
    }
    // The ring sends its particles from one point, changing only vx and vz between spawns, so they
    // share colours, scale and vy, and any vx and vz set above are replaced. The loop ends on
    // equality, so kRingEnd must be a multiple of kRingStep.
    if (p.place == Place::ring13) {
        out.x = b[0];
        out.y = coord(b[1], p.pos[1], v);
        out.z = b[2];
        for (int32_t s = 0; s != kRingEnd; s += kRingStep) {
            const float sn = angle_sin_of(rdram, ctx, s), cs = angle_cos_of(rdram, ctx, s);
            out.vx = static_cast<float>(0.5 * sn);
            out.vz = static_cast<float>(0.5 * cs);
            effect::spawn_param_particle(rdram, ctx, out);
        }
        return;
    }
    if (p.place == Place::radius) {
        // The angle comes from slot S, which size_of also uses for a drawn size, so a particle
        // with both ties its scale to its direction.
        const int32_t a = mips::trunc_w(static_cast<float>(v[S]));
        const float sn = angle_sin_of(rdram, ctx, a);
        const float cs = angle_cos_of(rdram, ctx, mips::trunc_w(static_cast<float>(v[S])));
        out.x = static_cast<float>(static_cast<double>(b[0]) + p.radius * sn);
        out.y = coord(b[1], p.pos[1], v);
        out.z = static_cast<float>(static_cast<double>(b[2]) + p.radius * cs);
    } else {
        out.x = coord(b[0], p.pos[0], v);
        out.y = coord(b[1], p.pos[1], v);
        out.z = coord(b[2], p.pos[2], v);
    }
    effect::spawn_param_particle(rdram, ctx, out);
}

}  // namespace

void emitter_frame(uint8_t* rdram, vuderu_context* ctx, const Emitter* e) {
    const uint32_t o = arg0(ctx);
    const uint32_t c = load_u16(rdram, o + moving::counter);
    store_u16(rdram, o + moving::counter, static_cast<uint16_t>(c + 1));
    // One set of slots serves the whole frame: a value stays until another draw overwrites it, so
    // a spawn without draws of its own uses what an earlier spawn or rule left, or 0.
    int32_t v[kSlots] = {};
    for (uint32_t r = 0; r < e->count; ++r) {
        const Rule& rule = e->rules[r];
        if (!holds(rule.when, c)) continue;
        for (uint32_t n = 0; n < rule.count; ++n) {
            for (uint32_t k = 0; k < rule.spawns; ++k) {
                const Spawn& sp = rule.spawn[k];
                // Draws are made afresh for each spawn of each repeat, in list order, and for
                // moving spawns too; reordering them changes which result of rn each slot gets.
                for (uint32_t d = 0; d < sp.draws.n; ++d) v[sp.draws.d[d].slot] = rn(rdram, ctx, sp.draws.d[d].n);
                if (sp.moving)
                    spawn_moving(rdram, ctx, pos(rdram, o, 0), pos(rdram, o, 1), pos(rdram, o, 2), 0.0f, 0.0f, 0.0f,
                                 sp.type);
                else
                    particle(rdram, ctx, o, sp.particle, v);
            }
        }
    }
    // Tested after the spawns, so the ending frame still emits: with end_c = 10, ge lets counts 0
    // to 10 emit and gt 0 to 11. The destroy comes last because the loops above read the object's
    // position.
    if (ends(e->end, c, e->end_c)) call(rdram, ctx, ::game::vram::object_destroy, o);
}

}  // namespace game::scene_module::emit
