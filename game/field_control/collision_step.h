#pragma once
// One resolve of the player's collision probes: the pushes it sums, the probe
// being handled, and the hit fields of its last query; the surface rules that
// the handlers apply by hit type.
#include "game/field_control/field_records.h"

namespace game::field_control {

struct Resolve {
    uint8_t* rdram;
    vuderu_context* ctx;
    uint32_t object;
    float px = 0, pz = 0, py = 0, rx = 0, rz = 0, px0 = 0, pz0 = 0;
    Vec s{}, e{};  // the probe's start and end points
    uint32_t bit = 0;

    bool sweep(const Vec& to);  // `field_segment_blocked` from s
    uint32_t type() const;      // the hit type, 6 bits
    Vec normal() const;
    Vec delta() const;          // D, the push out along the normal
    Vec resolved() const;       // R, the crossing moved back toward the start
    uint32_t hit_object() const;
    uint32_t state_bits() const;
    void set_state_bits(uint32_t bits) const;
};

// Where a rule leaves the row: handled as an ordinary surface, or ended.
enum class Rule { ordinary, ends };

enum class Probe { floor_sweep, floor_ground, wall };
Rule type26_rule(Resolve& r, Probe where);
Rule floor_ground_rules(Resolve& r);     // types 26, 22, 19 under the floor probe
void standing_object_rule(Resolve& r);
bool lift_rule(Resolve& r);              // type 13 under the front foot probe
void front_contact_rules(Resolve& r);

}  // namespace game::field_control
