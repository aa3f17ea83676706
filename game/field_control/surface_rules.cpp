// The rules the player's collision probes apply by the hit type of what they
// touch: surfaces that raise field events, surfaces that do not stop the
// player, the object stood on and the contact actions chosen in front.
#include <algorithm>
#include <initializer_list>

#include "game/field_control/collision_step.h"
#include "game/field_control/field_control.h"
#include "game/records/game_state.h"
#include "game/vram/field_control.h"
#include "game/vram/state.h"

namespace game::field_control {

namespace {

// Turns the hit type held by a Resolve into state bits, field events, a contact action and a
// contact object. Two rules answer with a Rule and lift_rule with a bool for the caller to act on;
// the others only write state. The contact action byte and the contact object word are shared
// between the rules, and in most cases a pending action keeps a rule from choosing a new one.
// Several rules also depend on the motion id of the player's current animation.
constexpr uint32_t kMotionId = 0x1C;  // of the actor slot record's current animation

bool one_of(uint32_t v, std::initializer_list<uint32_t> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

// The motion id of the player's current animation, 0 without a slot record.
uint32_t player_motion(uint8_t* rdram) {
    const uint32_t player = load_u32(rdram, gs::at(gs::player_object));
    if (!present_or_skip(player, "player_collision_resolve", vram::player_collision_resolve, "player object", 0x60)) return 0;
    const uint32_t slot = load_u32(rdram, player + 0x5C);
    if (!present_or_skip(slot, "player_collision_resolve", vram::player_collision_resolve, "player slot record", 0x20)) return 0;
    return load_u32(rdram, slot + kMotionId);
}
bool carrying_motion(uint8_t* rdram) { return one_of(player_motion(rdram), {0x1680012, 0x1680013, 0x1680014}); }

uint32_t action_code(uint8_t* rdram) { return load_u8(rdram, gs::at(gs::contact_action)); }
// Action 0 leaves the stored action byte alone and replaces only the object.
void set_contact(uint8_t* rdram, uint32_t action, uint32_t object) {
    if (action != 0) store_u8(rdram, gs::at(gs::contact_action), static_cast<uint8_t>(action));
    store_u32(rdram, gs::at(gs::contact_object), object);
}

// Field event `code` with the hit object, the player's motion stopped.
void field_event(Resolve& r, uint32_t code) {
    // A nonzero field mode drops the whole event, so the player's motion is not stopped either.
    if (call(r.rdram, r.ctx, vram::field_mode_get) != 0) return;
    call(r.rdram, r.ctx, vram::field_event_code_set, code);
    call(r.rdram, r.ctx, vram::field_event_word_set, r.hit_object());
    store_f32(r.rdram, r.object + 0x40, 0.0f);
    store_f32(r.rdram, r.object + 0x48, 0.0f);
}

// Sweeps beside the front probe on both sides: 1 + 2 when both hit type x.
uint32_t side_test(Resolve& r, uint32_t x) {
    const uint32_t root = player_root_record(r.rdram, "player_collision_resolve", vram::player_collision_resolve);
    if (root == 0) return 0;
    const uint32_t h = load_u16(r.rdram, root + 0x12);
    const double sh = camera::sin_of(r.rdram, r.ctx, h), ch = camera::cos_of(r.rdram, r.ctx, h);
    uint32_t count = 0;
    // The two angles lie 0x1000 apart, half a turn, which puts the sweeps on opposite sides. The
    // weights 1 and 2 keep the sides apart in the sum, so only 3 means that both hit type x.
    for (const auto& [a, n] : {std::pair<uint32_t, uint32_t>{h + 0x800, 1}, {h + 0x1800, 2}}) {
        const uint32_t side = a & 0xFFFF;
        const double sa = camera::sin_of(r.rdram, r.ctx, side), ca = camera::cos_of(r.rdram, r.ctx, side);
        // Each sweep starts 3 units to the side of r.s and runs 6 units along the heading; its end
        // takes its height from r.e plus r.py, not from the start point.
        const Vec p0{static_cast<float>(r.s[0] + 3.0 * sa), r.s[1], static_cast<float>(r.s[2] + 3.0 * ca)};
        const Vec p1{static_cast<float>(p0[0] + 6.0 * sh), static_cast<float>(static_cast<double>(r.e[1]) + r.py),
                     static_cast<float>(p0[2] + 6.0 * ch)};
        // The sweep starts from r.s, so r.s is swapped for the side point and put back at once.
        // Without that the second side would be measured from the first side's point, and the
        // caller would keep a moved start.
        const Vec saved_s = r.s;
        r.s = p0;
        if (r.sweep(p1) && r.type() == x) count += n;
        r.s = saved_s;
    }
    return count;
}

}  // namespace

// With no surface events the surface is marked by state bit 0x8000 and counts as ordinary; that
// bit then makes the floor and front rules pass over type 26. A carrying motion also makes it
// ordinary, but sets no bit. Otherwise the hit object is posted and the result is Rule::ends.
Rule type26_rule(Resolve& r, Probe where) {
    uint8_t* rdram = r.rdram;
    const uint32_t p = r.state_bits();
    if (load_u16(rdram, kSurfaceEvents) == 0) {
        r.set_state_bits(p | 0x8000);
        return Rule::ordinary;
    }
    if (carrying_motion(rdram)) return Rule::ordinary;
    call(rdram, r.ctx, vram::field_event_word_set, r.hit_object());
    // The snapshot gains 0x200 for probes other than the wall, while the live state bits do not: p
    // = 0x10 is saved as 0x10 for the wall and as 0x210 for the rest. Bit 1, set below for the
    // floor, is not in the snapshot.
    store_u16(rdram, gs::at(kContactSnapshot), static_cast<uint16_t>(where == Probe::wall ? p : p | 0x200));
    if (where == Probe::floor_ground) r.set_state_bits(p | 1);
    return Rule::ends;
}

Rule floor_ground_rules(Resolve& r) {
    switch (r.type()) {
    case 26:
        if ((r.state_bits() & 0x8000) == 0) return type26_rule(r, Probe::floor_ground);
        return Rule::ordinary;
    // Sets the same bit as type26_rule, so type 26 surfaces are ordinary for as long as it stands.
    case 22:
        r.set_state_bits(r.state_bits() | 0x8000);
        return Rule::ends;
    case 19:
        field_event(r, 1);
        return Rule::ordinary;
    default: return Rule::ordinary;
    }
}

// Both branches need action code 0, so the object of a pending action is left untouched. Without
// one, any type but 5, or a set standing block, clears the contact object.
void standing_object_rule(Resolve& r) {
    uint8_t* rdram = r.rdram;
    if (r.type() == 5 && action_code(rdram) == 0 && load_u8(rdram, gs::at(gs::standing_block)) == 0)
        store_u32(rdram, gs::at(gs::contact_object), r.hit_object());
    else if (action_code(rdram) == 0)
        store_u32(rdram, gs::at(gs::contact_object), 0);
}

// On true, r.py has been raised to 2.5, which side_test also adds to the end height of its sweeps.
bool lift_rule(Resolve& r) {
    if (r.type() != 13 || !one_of(player_motion(r.rdram), {0x168003F, 0x1680040})) return false;
    r.py = 2.5f;
    return true;
}

void front_contact_rules(Resolve& r) {
    uint8_t* rdram = r.rdram;
    const uint32_t p = r.state_bits();
    if ((p & 0x1000) != 0) return;
    if (one_of(player_motion(rdram), {0x168004C, 0x168004F, 0x1680050, 0x168002A, 0x1680053, 0x168003A, 0x168003B, 0x1680051,
                                      0x1680052}))
        return;
    // The first contact wins: nothing in front is considered until the contact object is 0 again.
    if (load_u32(rdram, gs::at(gs::contact_object)) != 0) return;
    if (call(rdram, r.ctx, game::vram::get_encounter_flag) == 1) return;
    const uint32_t t = r.type();
    // Follows type26_rule, but saves the state bits unchanged and sets no bit 1. With 0x8000
    // already set, type 26 goes on to the default case below.
    if ((p & 0x8000) == 0 && t == 26) {
        if (load_u16(rdram, kSurfaceEvents) == 0) {
            r.set_state_bits(p | 0x8000);
        } else if (!carrying_motion(rdram)) {
            call(rdram, r.ctx, vram::field_event_word_set, r.hit_object());
            store_u16(rdram, gs::at(kContactSnapshot), static_cast<uint16_t>(p));
        }
        return;
    }
    const bool idle = action_code(rdram) == 0;
    switch (t) {
    case 21: return;
    case 11:
    case 12:
        // Needs bit 0 of the collision result and the same type on both sides. If a side fails,
        // nothing changes; if the bit is clear, the contact object is cleared when no action is
        // pending.
        if ((load_u32(rdram, gs::at(gs::collision_result)) & 1) != 0) {
            if (side_test(r, t) == 3 && action_code(rdram) == 0) set_contact(rdram, t == 11 ? 42 : 45, r.hit_object());
        } else if (idle) {
            store_u32(rdram, gs::at(gs::contact_object), 0);
        }
        return;
    case 27:
        if (idle) set_contact(rdram, 10, r.hit_object());
        return;
    case 23:
    case 28:
        if (side_test(r, t) == 3) {
            // The object must be stored before action 13 is written, since the test asks for
            // action code 0. Action 13 itself also replaces an action that is already pending.
            if (action_code(rdram) == 0) store_u32(rdram, gs::at(gs::contact_object), r.hit_object());
            store_u8(rdram, gs::at(gs::contact_action), 13);
        }
        return;
    case 10:
        if (idle) set_contact(rdram, 11, r.hit_object());
        return;
    case 6:
    case 7:
        if (idle) field_event(r, t == 6 ? 1 : 2);
        return;
    default:
        if (idle) store_u32(rdram, gs::at(gs::contact_object), 0);
        return;
    }
}

}  // namespace game::field_control
