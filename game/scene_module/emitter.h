#pragma once
// The emitter machine of the moving objects' frame handlers, written once: the
// frame counter (c read, c + 1 stored), the handler's rules in order (a frame
// condition, a count, the random draws made before each spawn, and the particle
// or moving object spawned), then the end test on c. Each emitter is a record of
// rules (emitter_rows.h) that reads like the handlers' tables.
#include <cstdint>
#include <initializer_list>

#include "game/support/family.h"
#include "runtime/vuderu_context.h"

namespace game::scene_module::emit {

// The named draws of a rule: a, b, d (x, y, z offsets), e, f, h (colours), s (size
// or angle), k (kind).
enum Slot : uint8_t { A, B, D, E, F, H, S, K, kSlots, none = 0xFF };
struct Draw {
    Slot slot;
    uint16_t n;  // rn(n)
};
struct Draws {
    Draw d[7]{};
    uint8_t n = 0;
    constexpr Draws() = default;
    constexpr Draws(std::initializer_list<Draw> list) {
        for (const Draw& x : list) d[n++] = x;
    }
};

enum class When : uint8_t { every, c0, c1, c2, even, mod4, even_to_4, from_4 };
enum class Base : uint8_t { object, player };  // whose position: the object's, or the player's root part's

// One coordinate: base + lift (single), then + (slot - centre) / div in double;
// with `lift_last` the lift is added after the offset, in double.
struct Coord {
    float lift = 0.0f;
    Slot slot = none;
    int16_t centre = 0;
    double div = 100.0;
    bool lift_last = false;
};

// Where the particles go: a point (three coordinates), at a radius around the
// object on the angle drawn in s (x + r·sin, z + r·cos), or the ring of 13 fixed
// angles 0, 682, ... 8184 with the velocity 0.5·(sin, 0, cos).
enum class Place : uint8_t { point, radius, ring13 };
// The velocity: none, F(up) upward, or a spark's ((a - ca)/100, (b - cb)/100, -((d - cd)/100)).
struct Velocity {
    enum Kind : uint8_t { zero, upward, spark } kind = zero;
    uint32_t up = 0;
    int16_t ca = 0, cb = 0, cd = 0;
};
struct Channel {
    uint8_t base = 0;
    Slot add = none;
};
struct Rgb {
    Channel ch[3]{};
};
// The size: F(addr), a literal, D(addr) + s / D(div), or literal + s / literal.
struct Size {
    enum Kind : uint8_t { single, literal, doubles, literals } kind;
    uint32_t addr = 0, div_addr = 0;
    double value = 0.0, div = 0.0;
};
struct Particle {
    Base base = Base::object;
    Place place = Place::point;
    double radius = 0.0;
    Coord pos[3]{};
    Velocity vel{};
    uint32_t gravity = 0;  // F(gravity), or 0
    Rgb colour1{}, colour2{};
    uint8_t alpha = 0;
    int8_t step = 0;
    Size size{};
    uint8_t kind = 0;
    Slot kind_slot = none;  // the kind drawn
};
// One spawn of a rule: its draws, then a particle, or a moving object of `type`
// at the object's position without velocity.
struct Spawn {
    Draws draws{};
    bool moving = false;
    uint8_t type = 0;
    Particle particle{};
};
struct Rule {
    When when;
    uint8_t count;
    Spawn spawn[2]{};
    uint8_t spawns = 1;  // spawns made per repetition, in order
};
enum class End : uint8_t { gt, ge, eq };
struct Emitter {
    const char* name;
    Rule rules[5];
    uint8_t count;
    End end;
    uint16_t end_c;
};

// a0 moving object, a1 gathered parts: one frame of the emitter.
void emitter_frame(uint8_t* rdram, vuderu_context* ctx, const Emitter* e);

// A particle's velocity and position on the ring's angle step `s` (13 steps of
// 682 from 0), as the ring rule computes them from `angle_sin` and `angle_cos`.
inline constexpr int32_t kRingStep = 682, kRingEnd = 8866;

}  // namespace game::scene_module::emit
