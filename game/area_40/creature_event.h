#pragma once
// The creature event of areas 40-49: a room object of parts waits for its
// trigger flag, a creature appears at the event point with sparks, camera
// moves and a change of light, the player fights it, and afterwards the room
// is rearranged and the player rewarded by the number of completed events.
// The file holds four copies (A-D) of one chain of eighteen states; each
// state is one form here and each copy a row with its record (`CreatureEvent`,
// the four in creature_event_copies.h), which gives the copy's constants, part
// tables and the addresses of its own routines.
#include <cstdint>

#include "game/support/family.h"
#include "runtime/vuderu_context.h"

namespace game::area_40 {

// A constant that one copy has as an immediate and another as a float or
// double of module data: read on every call.
struct Num {
    double v;
    uint32_t at;  // 0: the immediate `v`
    bool single;  // the word at `at` is a float (else a double)
};
constexpr Num imm(double v) { return {v, 0, false}; }
constexpr Num f64_at(uint32_t at) { return {0.0, at, false}; }
constexpr Num f32_at(uint32_t at) { return {0.0, at, true}; }
double num(uint8_t* rdram, const Num& n);

struct XZ {
    Num x, z;
};

// What the set-up writes into one part (a colour or the visible byte `keep`
// leaves it as the part's creation made it).
enum class Colour : uint8_t { keep, alpha, all, env };
enum class Shown : int8_t { keep = -1, hidden = 0, shown = 1 };
struct EventPart {
    uint32_t priority;
    uint16_t kind, entry;       // set_part_animation
    uint32_t render, list;      // ORed into +0x24; the display list (bit 30 added)
    uint16_t asset_kind = 0, asset_entry = 0;  // kind_entry_address into +0x40 when asset_kind != 0
    uint8_t position_mask = 0;  // bit 0 x, 1 y, 2 z
    float position[3] = {0.0f, 0.0f, 0.0f};
    bool set_angle = false;
    uint16_t angle = 0;
    bool set_scale = false;
    float scale = 0.0f;
    Colour c1 = Colour::keep;
    uint8_t colour1[4] = {0, 0, 0, 0};  // Colour::alpha: the alpha in [3]
    Colour c2 = Colour::keep;
    uint8_t colour2[4] = {0, 0, 0, 0};
    Shown visible = Shown::keep;
};

// Up to five part indices.
struct PartList {
    uint8_t n = 0;
    uint8_t i[5] = {0, 0, 0, 0, 0};
};
struct ListedPart {
    uint8_t part;
    uint32_t list;
};

struct Orbit {
    float dy, dr;
    int16_t da;
};

// The copy's own routines, by state.
struct EventChain {
    uint32_t init, wait_trigger, summon, place, sparks, orbit, zoom, reveal, fade_in;
    uint32_t advance, start_encounter, enter_encounter, wait_encounter_end;
    uint32_t restore_view, reward, circle_player, camera_back, wait_close, done;
    uint32_t colour_pulse, animate_parts;
};

enum class PartAnimation : uint8_t { a, b, c, d };

struct CreatureEvent {
    const char* name;  // in reports
    EventChain at;
    // Set-up.
    uint8_t part_count;
    EventPart parts[8];
    uint16_t entry;  // kind_entry_pointer(770, entry) into +0x74
    bool pulse_step;  // copy A: +0x96 = 0 and the pulse step +0x94 = 1
    // The colour pulse: byte Q = trunc(M cos(step k) + N) of two game-state bytes.
    uint32_t q1;
    Num m1, n1;
    uint32_t q2;
    Num m2, n2;
    PartAnimation animation;
    Num k_b;          // copy B's colour factor
    uint32_t c_table;  // copy C's five animation entries
    // Trigger and appearance.
    uint16_t trigger;
    float px, pz;  // the event point
    uint8_t glow;  // the glow part G
    uint16_t creature_kind;
    uint32_t creature;  // the module word holding the creature actor
    uint8_t colours[7];  // game state +0x204..+0x20A
    uint32_t first_target;
    uint32_t f3;  // float
    XZ aim3, eye3;
    uint32_t text2;
    uint16_t number2;
    uint32_t y4;  // float
    XZ aim4, from4, spark5;
    Orbit orbits[4];  // states 5, 6, 7, 8
    PartList hide8, show8;
    int16_t light8[19];  // +0xF20..+0xF2E, +0xF32..+0xF35 (the signed ones negative)
    float far8;
    // Advance and encounter.
    uint16_t ef, sound9;
    uint32_t text9;
    uint16_t number9;
    XZ eye9;
    uint32_t second_target;
    XZ spark10;
    uint32_t vy10;  // float
    // Aftermath.
    float e13[3];
    float l13[3];
    uint32_t l13_y;  // a float of module data in place of l13[1] when nonzero
    uint32_t f13;    // float
    uint8_t slide;   // the part M
    uint32_t dx, dy, dz;  // doubles
    PartList hide14;
    uint8_t list_count14;
    ListedPart lists14[3];
    bool animate15;
    PartList fade15;
    uint32_t k15;  // float
    PartList hide15;
    uint16_t listed[2];
    uint16_t request;  // R
    uint32_t text15;
    uint16_t number15;
    uint32_t f16;  // float
    uint32_t text16;
    uint16_t number16;
    bool done_hides_part1;
};

// Set-up and the per-frame routines (creature_event_setup.cpp).
void creature_event_init(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e);
void creature_event_colour_pulse(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e);
void creature_event_animate_parts(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e);
// States 1-8 (creature_event_appearance.cpp).
void creature_event_wait_trigger(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e);
void creature_event_summon(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e);
void creature_event_place(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e);
void creature_event_sparks(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e);
void creature_event_orbit(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e);
void creature_event_zoom(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e);
void creature_event_reveal(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e);
void creature_event_fade_in(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e);
// States 9-12 (creature_event_encounter.cpp).
void creature_event_advance(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e);
void creature_event_start_encounter(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e);
void creature_event_enter_encounter(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e);
void creature_event_wait_encounter_end(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e);
// States 13-18 (creature_event_aftermath.cpp).
void creature_event_restore_view(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e);
void creature_event_reward(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e);
void creature_event_circle_player(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e);
void creature_event_camera_back(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e);
void creature_event_wait_close(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e);
void creature_event_done(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e);

// What the states share (creature_event_setup.cpp).
namespace creature {
inline constexpr uint32_t kCounter = 0x3C, kShape = 0x74, kUp = 0x90, kDown = 0x92, kPulseStep = 0x94,
                          kPhase = 0x96, kCreatureAlpha = 0x98, kCompleted = 0x99;
inline constexpr uint32_t kCollisionBit = 0x800;
inline constexpr uint16_t kAssetKind = 770;
// c read, c + 1 stored.
uint16_t count(uint8_t* rdram, uint32_t o);
// Part i's compact record, or 0 (reported once) when the object lacks it.
uint32_t compact(uint8_t* rdram, uint32_t o, uint32_t i, const CreatureEvent* e, uint32_t routine);
void show(uint8_t* rdram, uint32_t o, uint32_t i, bool shown, const CreatureEvent* e, uint32_t routine);
void next(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t state);
// The counter back to 0 and the next state.
void restart(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t state);
void pulse(uint8_t* rdram, vuderu_context* ctx, uint32_t o, const CreatureEvent* e);
void animate(uint8_t* rdram, vuderu_context* ctx, uint32_t o, const CreatureEvent* e);
// camera_move_request(text, number, o, a3, mode 1, speeds 0.0, eye, look-at, 0.0, 35.0, -1, -1).
void camera(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t text, uint16_t number, uint32_t a3,
            const float (&eye)[3], const float (&look)[3]);
// camera_approach_step(o, eye, look-at, fraction, 35.0): 0 once arrived.
uint32_t approach(uint8_t* rdram, vuderu_context* ctx, uint32_t o, const float (&eye)[3], const float (&look)[3],
                  float k);
void orbit(uint8_t* rdram, vuderu_context* ctx, uint32_t o, const Orbit& r);
// spawn_moving_object_class4(x, y, z, velocity, type).
void particle(uint8_t* rdram, vuderu_context* ctx, float x, float y, float z, float vx, float vy, float vz,
              uint8_t type);
float sin_of(uint8_t* rdram, vuderu_context* ctx, uint32_t a);
float cos_of(uint8_t* rdram, vuderu_context* ctx, uint32_t a);
uint32_t random(uint8_t* rdram, vuderu_context* ctx, uint32_t n);
bool flag(uint8_t* rdram, vuderu_context* ctx, uint16_t n);
void take_field(uint8_t* rdram, vuderu_context* ctx);
// `n` parts of `o` made from the part template, each with its priority,
// gathered and set up by their rows; a part the object did not get is
// skipped (reported once for `routine`).
void build_parts(uint8_t* rdram, vuderu_context* ctx, uint32_t o, const EventPart* parts, uint32_t n, const char* name,
                 uint32_t routine);
// The player's root part state (0 when there is none, reported once for
// `routine`): position and heading.
struct PlayerPose {
    uint32_t root;
    float x, y, z;
    uint16_t h;
};
PlayerPose player_pose(uint8_t* rdram, const char* name, uint32_t routine);
// The camera view part's state record (the camera slot), or 0.
uint32_t camera_slot(uint8_t* rdram);
// environment_blend_step toward the 19 bytes, near and far, by the steps.
void blend(uint8_t* rdram, vuderu_context* ctx, const uint32_t (&bytes)[19], float near, float far, uint8_t step,
           float distance_step);
}  // namespace creature

}  // namespace game::area_40
