#pragma once
// The steps the moving objects' update routines share: the parts check, the
// hit test of the tracked shots, the contact launch with its scene damage, the
// wall probe along the velocity and the break that ends in the drop.
#include <cstdint>
#include <initializer_list>

#include "game/field_objects/moving_object_calls.h"
#include "game/support/routine.h"

namespace game::field_objects::update {

inline constexpr uint32_t kState = 0x90, kSubtype = 0x91, kTimer = 0x3C, kVx = 0x40, kVy = 0x44, kVz = 0x48,
                          kHitPoints = 0xB0;

// An update routine's view of its object (a0) and gathered-part table (a1):
// the fields by width, the parts' compact records, the angle services.
struct ObjectView {
    uint8_t* rdram;
    vuderu_context* ctx;
    uint32_t o, table;

    uint32_t part(uint32_t i) const { return load_u32(rdram, table + 4 * i); }
    uint32_t rec(uint32_t i) const { return load_u32(rdram, part(i) + 0x30); }
    float f(uint32_t field) const { return load_f32(rdram, o + field); }
    void set_f(uint32_t field, float value) const { store_f32(rdram, o + field, value); }
    uint16_t h(uint32_t field) const { return load_u16(rdram, o + field); }
    void set_h(uint32_t field, uint32_t value) const { store_u16(rdram, o + field, static_cast<uint16_t>(value)); }
    uint8_t b(uint32_t field) const { return load_u8(rdram, o + field); }
    void set_b(uint32_t field, uint32_t value) const { store_u8(rdram, o + field, static_cast<uint8_t>(value)); }
    double d(uint32_t a) const { return load_f64(rdram, a); }
    float sin(uint32_t a) const { return sin_of(rdram, ctx, a); }
    float cos(uint32_t a) const { return cos_of(rdram, ctx, a); }
    Point at() const { return position(rdram, o); }

    // The timer read (n) with n + 1 stored; a new state with its timer.
    uint16_t tick() const;
    void go(uint32_t state, uint32_t timer = 0) const;
    void stop() const;  // vx = vz = 0
    void hide(uint32_t i) const;
    // Part i's compact record: its position and angles; a colour's three bytes at `at`.
    void place(uint32_t i, Point p, uint32_t a0, uint32_t a1, uint32_t a2) const;
    void rgb(uint32_t i, uint32_t at, uint8_t r, uint8_t g, uint8_t b) const;
    // The services these routines call by name.
    uint32_t random(uint32_t n) const;
    uint32_t atan2(float a, float c) const;
    float length(float a, float c) const;  // float_sqrt(a * a + c * c)
    bool blocked() const;                  // contact_block_flag
    bool player_near(float x, float z, float radius) const;
    bool flag(uint32_t n) const;  // event_flag_test
    uint32_t lerp(uint32_t from, uint32_t to, float t) const;
    uint32_t step_toward(uint32_t from, uint32_t to, uint32_t step) const;
    bool facing(uint32_t a, uint32_t b, uint32_t tolerance) const;  // angle_within
    uint32_t tens() const;  // current_scene_id / 10
    void play(uint32_t sound) const;  // sound_play
    void serial() const;              // object_assign_serial
};

// The first `count` words of the gathered-part table: false (reported once for
// the routine at `vram`) when one is 0, and the routine ends its object.
bool parts_present(uint8_t* rdram, uint32_t table, uint32_t count, uint32_t vram);

// An update routine's entry: its first `count` parts present and the player's
// state record found (into `player`). False, with v0 set, when the routine
// stops there: 0 (the object ends) for a missing part, 1 while there is no player.
bool enter(uint8_t* rdram, vuderu_context* ctx, uint32_t table, uint32_t count, uint32_t vram, uint32_t& player);

// The player's state record (root part 0x801BBCD0, its record +0x2C), or 0,
// reported once for the routine at `vram`, while there is no root part.
uint32_t player_record(uint8_t* rdram, uint32_t vram);
// Its position.
Point player_position(uint8_t* rdram, uint32_t record);

// The hit test: the tracked shot reaching the object's hit point, left alone
// in the `spared` states. A shot takes one hit point (a byte, 0 becomes 255)
// and, with `stops`, stops the object; `react` gets the points left, then the
// shot is released. True when a shot hit.
template <class React>
bool hit_test(uint8_t* rdram, vuderu_context* ctx, uint32_t object, std::initializer_list<uint8_t> spared, React react,
              bool stops = true);

// trunc(`level_table_value`(subtype) x float(mul x (scene / 10) + add)).
int32_t scene_damage(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t mul, uint32_t add);
// The contact launch at p with the scene damage; with `guarded` only while
// `listed_engaged_active` is 0. Nonzero when the player was launched.
uint32_t contact_launch(uint8_t* rdram, vuderu_context* ctx, uint32_t object, bool guarded, Point p, float radius,
                        uint32_t angle, float vertical, float horizontal, uint32_t mul, uint32_t add);

// The wall probe along the velocity (skipped when vx and vy are 0, -0.0 as 0):
// a segment of the speed's length, at least `least`, tested with `routine`; on
// a hit the bearing of the hit face's normal, else -1.
int32_t wall_probe(uint8_t* rdram, vuderu_context* ctx, uint32_t object, float least, uint32_t routine);

// One frame of a break: n = timer, timer n + 1; at n 0 sound 278 and the
// effect `kind` at the position raised by `rise`. True from n = `last` on
// (signed), when the caller hides its parts and calls `drop`.
bool break_step(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t kind, float rise, int32_t last);
// The break's frame n: at n 0 sound 278 and the effect `kind` raised by `rise`.
void break_frame(uint8_t* rdram, vuderu_context* ctx, uint32_t object, int32_t n, uint32_t kind, float rise);
// State 0 and `object_spawn_drop`(object).
void drop(uint8_t* rdram, vuderu_context* ctx, uint32_t object);

// The hit spin's wobble on a part's compact record: its angles +0x10, +0x12,
// +0x14 each plus amplitude i (a float at amps[i]) times sin(4T), sin(2T),
// sin(8T), truncated and masked; the angles are T shifted and sign-extended
// from 16 bits.
void spin_wobble(uint8_t* rdram, vuderu_context* ctx, uint32_t rec, uint32_t t, const uint32_t (&amps)[3]);

// `spawn_param_object` at p with a3 = 0.0 and the fourteen stack words w.
void param_object(uint8_t* rdram, vuderu_context* ctx, Point p, const uint32_t (&w)[14]);

uint32_t shot_reaching(uint8_t* rdram, vuderu_context* ctx, uint32_t object);
void release_shot(uint8_t* rdram, vuderu_context* ctx, uint32_t shot);

template <class React>
bool hit_test(uint8_t* rdram, vuderu_context* ctx, uint32_t object, std::initializer_list<uint8_t> spared, React react,
              bool stops) {
    const uint32_t shot = shot_reaching(rdram, ctx, object);
    if (shot == 0) return false;
    const uint8_t state = load_u8(rdram, object + kState);
    for (uint8_t s : spared)
        if (s == state) return false;
    const uint8_t left = static_cast<uint8_t>(load_u8(rdram, object + kHitPoints) - 1);
    store_u8(rdram, object + kHitPoints, left);
    if (stops) {
        store_f32(rdram, object + kVx, 0.0f);
        store_f32(rdram, object + kVz, 0.0f);
    }
    react(left);
    release_shot(rdram, ctx, shot);
    return true;
}

}  // namespace game::field_objects::update
