// The player's collision step: every probe of the collision mask swept against
// the map collision in the probe table's order, the push out of what they hit
// summed and applied to the player's position, and the grounded, ceiling and
// steep-wall flags made from which probes pushed.
#include <cmath>

#include "game/field_control/collision_step.h"
#include "game/field_control/field_control.h"
#include "game/vram/field_control.h"
#include "game/vram/sdk_math.h"

namespace game::field_control {

namespace {

constexpr const char* kResolveName = "player_collision_resolve";
constexpr uint32_t kProbeStarts[3] = {gs::probe_start_x, gs::probe_start_y, gs::probe_start_z};
constexpr uint32_t kProbeEnds[3] = {gs::probe_end_x, gs::probe_end_y, gs::probe_end_z};
constexpr uint32_t kResult = gs::at(gs::collision_result);
constexpr uint32_t kDelta = gs::at(gs::query_correction);  // D, 0x801BBF58

// The start and end points lie in three parallel float arrays, one per axis, so a probe's index
// steps 4 bytes in each.
Vec probe_point(uint8_t* rdram, const uint32_t (&array)[3], uint32_t index) {
    return {load_f32(rdram, gs::at(array[0]) + 4 * index), load_f32(rdram, gs::at(array[1]) + 4 * index),
            load_f32(rdram, gs::at(array[2]) + 4 * index)};
}

// Surfaces of these types never push sideways, but a floor probe that meets one still goes on to
// its ground test.
bool ignored(uint32_t t) { return t == 18 || t == 33; }

float length(Resolve& r, const Vec& v) {
    r.ctx->f12.fl = static_cast<float>(static_cast<double>(v[0]) * v[0] + static_cast<double>(v[1]) * v[1] +
                                       static_cast<double>(v[2]) * v[2]);
    call(r.rdram, r.ctx, game::vram::float_sqrt);
    return r.ctx->f0.fl;
}
// A zero-length normal is not stored, so the field keeps the last usable one.
void save_normal(Resolve& r, uint32_t field) {
    const Vec n = r.normal();
    if (length(r, n) != 0.0f) camera::store_vec(r.rdram, gs::at(field), n);
}

void record(Resolve& r, uint32_t bit) { store_u32(r.rdram, kResult, load_u32(r.rdram, kResult) | bit); }
void record_horizontal(Resolve& r, uint32_t bit) {
    const Vec d = r.delta();
    if (d[0] != 0.0f || d[2] != 0.0f) record(r, bit);
}
// Pushes are not added up: each axis keeps the one of greatest magnitude. Two probes pushing x by
// -3 and -5 leave -5, not -8, so a wall met by several probes is corrected once. x and z may come
// from different hits.
void keep_larger_push(Resolve& r) {
    const Vec d = r.delta();
    if (std::fabs(d[0]) > std::fabs(r.px)) r.px = d[0];
    if (std::fabs(d[2]) > std::fabs(r.pz)) r.pz = d[2];
}
// D.x and D.z from the resolved point, written back into the hit fields.
void use_resolved_point(Resolve& r) {
    // Only x and z are rewritten; D.y stays as the query left it. Later reads through delta() see
    // the new values, so this must come before keep_larger_push.
    const Vec rp = r.resolved();
    store_f32(r.rdram, kDelta, rp[0] - r.e[0]);
    store_f32(r.rdram, kDelta + 8, rp[2] - r.e[2]);
}
bool has_side_normal(Resolve& r) {
    const Vec n = r.normal();
    return n[0] != 0.0f || n[2] != 0.0f;
}
Vec raised_end(Resolve& r, double dy) { return {r.e[0], static_cast<float>(r.e[1] + dy), r.e[2]}; }

// The ground under the corrected probe end: a hit that is not type 9 may lift
// the player; `floor` also keeps the floor type, normal and contact object.
void ground_test(Resolve& r, bool floor) {
    // The test stands where the horizontal pushes summed so far would put the probe, so rows
    // handled earlier change which ground is found.
    const float x = r.e[0] + r.px, z = r.e[2] + r.pz;
    const float bottom = static_cast<float>(static_cast<double>(r.e[1]) - 1.0);
    // Start and end share x and z, which makes the sweep vertical, from the old start height to
    // 1.0 below the probe end.
    r.s = {x, r.s[1], z};
    const bool hit = r.sweep({x, bottom, z});
    if (floor) store_u8(r.rdram, gs::at(gs::floor_surface_type), static_cast<uint8_t>(hit ? r.type() : 0));
    if (!hit) return;
    if (floor && floor_ground_rules(r) == Rule::ends) return;
    if (r.type() == 9) return;
    if (floor) save_normal(r, gs::floor_normal);
    Vec d = r.delta();
    if (d[1] >= 1.0f) {
        // A lift of 1.0 or more is measured again from the resolved point. With the probe end at y
        // 10 and the point at 10.5, D.y becomes 10.5 - 9 = 1.5. It is written back so that later
        // readers of D agree.
        d[1] = static_cast<float>(r.resolved()[1] - (static_cast<double>(r.e[1]) - 1.0));
        store_f32(r.rdram, kDelta + 4, d[1]);
    }
    if (r.normal()[1] != 0.0f) {
        // The ground can only raise the vertical push, yet any nonzero D.y, even a negative one,
        // counts as ground contact.
        if (d[1] > r.py) r.py = d[1];
        if (d[1] != 0.0f) record(r, 1);
    }
    if (floor) standing_object_rule(r);
}

// The floor probe (bit 1, swept to its end) and the front foot probe (bit 0x40,
// swept to its end raised by the vertical push), each followed by the ground test.
void floor_probe(Resolve& r, bool floor) {
    const Vec start = r.s;
    if (r.sweep(floor ? r.e : raised_end(r, r.py))) {
        // When either rule ends the row, the ground test below is skipped as well. The type 26
        // rule is asked only while state bit 0x8000 is clear.
        if (floor ? (r.state_bits() & 0x8000) == 0 && r.type() == 26 && type26_rule(r, Probe::floor_sweep) == Rule::ends
                  : lift_rule(r))
            return;
        if (!ignored(r.type())) {
            if (has_side_normal(r)) use_resolved_point(r);
            keep_larger_push(r);
            record_horizontal(r, 0x40);
        }
    }
    r.s = start;
    ground_test(r, floor);
}

void ceiling_probe(Resolve& r) {
    r.sweep(raised_end(r, 1.0));
    const float dy = r.delta()[1];
    if (dy == 0.0f) return;
    // A downward push replaces a lift already found instead of adding to it: with py at 0.5 and dy
    // at -0.25, py becomes -0.25. Bit 0x20 is recorded whichever value is kept.
    if (dy < r.py) r.py = dy;
    record(r, 0x20);
}

void front_probe(Resolve& r) {
    if ((r.state_bits() & 1) != 0) return;
    if (!r.sweep(raised_end(r, r.py))) return store_u8(r.rdram, gs::at(gs::front_surface_type), 0);
    // The type is stored before the ignored types are turned away, so readers of this field still
    // see 18 and 33.
    store_u8(r.rdram, gs::at(gs::front_surface_type), static_cast<uint8_t>(r.type()));
    if (ignored(r.type())) return;
    save_normal(r, gs::wall_normal);
    keep_larger_push(r);
    record_horizontal(r, 2);
    front_contact_rules(r);
}

void wall_probe(Resolve& r) {
    if ((r.state_bits() & 1) != 0) return;
    if (!r.sweep(raised_end(r, r.py)) || ignored(r.type())) return;
    if ((r.state_bits() & 0x9000) == 0 && r.type() == 26 && type26_rule(r, Probe::wall) == Rule::ends) return;
    save_normal(r, gs::wall_normal);
    keep_larger_push(r);
    record_horizontal(r, r.bit);
}

void left_side_probe(Resolve& r) {
    // The push before this probe is kept even if the sweep misses, because right_side_probe may
    // have to go back to it.
    r.px0 = r.px, r.pz0 = r.pz;
    if (!r.sweep(raised_end(r, r.py)) || ignored(r.type()) || r.type() == 26) return;
    const Vec d = r.delta();
    // rx and rz must be taken here, while D is still the push along the normal and px and pz do
    // not yet include this hit.
    if (std::fabs(d[0]) > std::fabs(r.px)) r.rx = d[0];
    if (std::fabs(d[2]) > std::fabs(r.pz)) r.rz = d[2];
    use_resolved_point(r);
    keep_larger_push(r);
    record_horizontal(r, 0x400);
}

void right_side_probe(Resolve& r) {
    if (!r.sweep(raised_end(r, r.py))) {
        if (r.rx == 0.0f && r.rz == 0.0f) return;
        // Only the left side hit, so its resolved-point push is undone. If px was 1, D.x was 3 and
        // the resolved point gave 4, px goes from 4 back to 3. An axis with no left push returns
        // to its value before the left probe. This relies on the left row coming first in the
        // table.
        r.px = r.rx != 0.0f ? r.rx : r.px0;
        r.pz = r.rz != 0.0f ? r.rz : r.pz0;
        return;
    }
    if (ignored(r.type()) || r.type() == 26) return;
    // With both sides touching, the right one also uses the resolved point, matching what the left
    // probe did.
    if ((load_u32(r.rdram, kResult) & 0x400) != 0) use_resolved_point(r);
    keep_larger_push(r);
    record_horizontal(r, 0x800);
}

void handle(Resolve& r) {
    switch (r.bit) {
    case 0x1: return floor_probe(r, true);
    case 0x40: return floor_probe(r, false);
    case 0x20: return ceiling_probe(r);
    case 0x2: return front_probe(r);
    case 0x400: return left_side_probe(r);
    case 0x800: return right_side_probe(r);
    default: return wall_probe(r);
    }
}

}  // namespace

// Each sweep refills the query fields that the accessors below read, so anything needed from a hit
// must be read before the next sweep.
bool Resolve::sweep(const Vec& to) { return camera::segment_query(rdram, ctx, vram::field_segment_blocked, s, to) != 0; }
uint32_t Resolve::type() const { return load_u8(rdram, gs::at(gs::query_type)) & 0x3F; }
Vec Resolve::normal() const { return camera::load_vec(rdram, gs::at(gs::query_normal)); }
Vec Resolve::delta() const { return camera::load_vec(rdram, kDelta); }
Vec Resolve::resolved() const { return camera::query_contact(rdram); }
uint32_t Resolve::hit_object() const { return load_u32(rdram, gs::at(gs::query_object)); }
uint32_t Resolve::state_bits() const { return load_u16(rdram, gs::at(gs::player_state_bits)); }
void Resolve::set_state_bits(uint32_t bits) const { store_u16(rdram, gs::at(gs::player_state_bits), static_cast<uint16_t>(bits)); }

// a0 object: v0 the low half of the collision result word once the push is
// applied, else 0.
void player_collision_resolve(uint8_t* rdram, vuderu_context* ctx) {
    // Cleared before any early return, since player_collision_step copies this word to the object
    // whatever the answer is.
    store_u32(rdram, kResult, 0);
    Resolve r{rdram, ctx, arg0(ctx)};
    const uint32_t part = load_u32(rdram, r.object + 0x24);
    if (part == 0) return set_v0(ctx, 0);
    if (!present_or_skip(part, kResolveName, vram::player_collision_resolve, "first part", 0x34)) return set_v0(ctx, 0);
    // The record at +0x2C is preferred, with the one at +0x30 as fallback. Its position is three
    // floats from +4, hence the 0x10 bytes checked.
    uint32_t record = load_u32(rdram, part + 0x2C);
    if (record == 0) record = load_u32(rdram, part + 0x30);
    if (!present_or_skip(record, kResolveName, vram::player_collision_resolve, "part state record", 0x10)) return set_v0(ctx, 0);
    const uint32_t mask = load_u32(rdram, gs::at(gs::probe_mask));
    for (uint32_t row = kProbeDirections;; row += 4) {
        if (!in_rdram(row, 4)) {
            game_report("%s (0x%08X): the probe direction table runs to the end of RDRAM", kResolveName, vram::player_collision_resolve);
            break;
        }
        const uint32_t bit = load_u16(rdram, row);
        if (bit == 0) break;
        // Rows outside the mask or with more than one bit set are passed over: 0x40 & 0x3F is 0
        // and is handled, 0x6 & 0x5 is 4 and is not.
        if ((mask & bit) == 0 || (bit & (bit - 1)) != 0) continue;
        const uint32_t index = load_u16(rdram, row + 2);
        r.bit = bit;
        r.s = probe_point(rdram, kProbeStarts, index);
        r.e = probe_point(rdram, kProbeEnds, index);
        handle(r);
    }
    const uint32_t w = load_u32(rdram, kResult);
    if ((w & 0x21) == 0x21) {
        // Squeezed between floor and ceiling: back to the older track point.
        const uint32_t root = player_root_record(rdram, kResolveName, vram::player_collision_resolve);
        if (root != 0)
            for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, root + 4 + 4 * i, load_u32(rdram, kPlayerTrackBefore + 4 * i));
        // Answering 0 makes the step skip its grounded and steep-wall flags, although the result
        // word keeps both bits.
        return set_v0(ctx, 0);
    }
    if ((load_u32(rdram, r.object + 0x2C) & 0x200) == 0) return set_v0(ctx, 0);
    const uint32_t floor = load_u8(rdram, gs::at(gs::floor_surface_type));
    // On these two floor types only the horizontal push is applied; the step likewise refuses to
    // ground the player on them.
    if (floor == 26 || floor == 22) r.py = 0.0f;
    const float push[3] = {r.px, r.py, r.pz};
    for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, record + 4 + 4 * i, load_f32(rdram, record + 4 + 4 * i) + push[i]);
    set_v0(ctx, w & 0xFFFF);
}

// a0 object: the contact flags moved on a step, the resolve, and the flags
// from its result.
void player_collision_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if ((load_u32(rdram, object + 0x2C) & 0x100) == 0) return;
    uint32_t contact = load_u32(rdram, object + 0x30);
    // Bit 4 of the last step moves down to bit 2, then 4 and 8 are cleared for this one: 0x4
    // becomes 0x2, and 0x2 becomes 0.
    contact = (contact & 4) != 0 ? contact | 2 : contact & ~2u;
    store_u32(rdram, object + 0x30, contact & ~0xCu);
    const uint32_t result = call(rdram, ctx, vram::player_collision_resolve, object);
    store_u32(rdram, object + 0x58, load_u32(rdram, kResult));
    if (result == 0) return;
    Resolve r{rdram, ctx, object};
    const Vec wall = camera::load_vec(rdram, gs::at(gs::wall_normal));
    const float len = length(r, wall);
    // A normal of (3, 4, 0) has length 5 and gives 0.8. The value 5.0 marks a missing normal, as
    // the y of a unit vector cannot exceed 1.
    const float ny = len != 0.0f ? wall[1] / len : 5.0f;
    const uint32_t floor = load_u8(rdram, gs::at(gs::floor_surface_type));
    const bool holds = floor != 22 && floor != 26;
    const auto grounded = [&] {
        store_u32(rdram, object + 0x30, load_u32(rdram, object + 0x30) | 4);
        store_f32(rdram, object + 0x44, 0.0f);
    };
    if ((result & 1) != 0 && holds) grounded();
    if ((result & 0x20) != 0 && holds) store_f32(rdram, object + 0x44, 0.0f);
    // 0xFDE is the low twelve bits without ground (0x1) and ceiling (0x20), so this concerns the
    // probes that pushed sideways. A wall normal with |ny| under the limit sets the steep flag 8;
    // a flatter one grounds the player like a floor.
    if ((result & 0xFDE) != 0 && ny != 5.0f) {
        if (std::fabs(static_cast<double>(ny)) < load_f64(rdram, kWallSlope)) store_u32(rdram, object + 0x30, load_u32(rdram, object + 0x30) | 8);
        else if (holds) grounded();
    }
}

}  // namespace game::field_control
