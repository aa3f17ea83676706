#pragma once
// The objects the second actor throws (drops flying to the marker, volleys
// rising and falling onto the player) and the standing effect built like
// their impact: eleven compact parts each, the object fields their states
// share, the part dressing, the colour cycle, trail and particle steps, the
// player's knock-back, and the forms of the routines that come in pairs (the
// launch and impact sounds, the drop's and volley's landing and impact).
#include <cstdint>

#include "game/support/routine.h"

namespace game::area_50::thrown {

// Object fields.
inline constexpr uint32_t kVelocity = 0x40, kSlot = 0x90, kTimer = 0x92, kFrames = 0x94, kParticle = 0x96,
                          kSoundIndex = 0x98, kVolleyIndex = 0x9A, kSerial = 0x35;
// Compact-record fields beyond the position and angles.
inline constexpr uint32_t kScale = 0x18, kRender = 0x24, kList = 0x30, kByte3A = 0x3A, kAsset = 0x40,
                          kColour = 0x48, kAlpha = 0x4B, kColour2 = 0x4C;
inline constexpr uint32_t kParts = 11;
inline constexpr uint32_t kListA = 0xC0258FE0, kListB = 0xC0259098, kMarkerList = 0xC017B6C0;
inline constexpr uint16_t kEffectKind = 976;

// One part's dressing: only the items a table lists (a negative kind, asset
// or render, or a false `has_`, leaves that item alone), in the order the
// states dress them. `model` is set_model_animation_ex of kind 976 right
// after the animation.
struct Model {
    uint32_t entry;
    float speed;
    uint32_t byte;
};
struct Dress {
    int32_t kind = -1;
    uint32_t entry = 0;
    const Model* model = nullptr;
    int32_t asset = -1;
    bool clear_3a = false;
    int64_t render = -1;
    uint32_t list = 0;
    uint32_t priority = 0;
    bool has_scale = false;
    float scale[3] = {};
    bool has_colour = false;
    uint8_t colour[4] = {};
    bool has_colour2 = false;
    uint8_t colour2[3] = {};
    bool has_position = false;
    float position[3] = {};
    bool has_angles = false;
    int16_t angles[3] = {};
};
// Part `i` of `o` dressed (parts only the object has; reported once).
void dress(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t parts, uint32_t i, const Dress& d,
           const char* name, uint32_t vram);

// The serial byte from the game state's counter, which is advanced.
void take_serial(uint8_t* rdram, uint32_t o);
// part_create_b until the object holds its eleven parts, stopping at the first
// refusal: true when it holds them.
bool build_parts(uint8_t* rdram, vuderu_context* ctx, uint32_t o);
// The slot byte of the object's slot (only slots 0..7; reported otherwise).
void set_slot(uint8_t* rdram, uint32_t o, uint8_t v, const char* name, uint32_t vram);
// The object destroyed, then its slot freed.
void destroy_freeing_slot(uint8_t* rdram, vuderu_context* ctx, uint32_t o, const char* name, uint32_t vram);

// Colour 2 of parts 6..10: red - 30, blue + 30, each wrapping.
void colour_cycle(uint8_t* rdram, uint32_t o, uint32_t parts, const char* name, uint32_t vram);
// On even frames a trail copy of the body on the next of parts 2..10.
void trail_step(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t parts, const char* name, uint32_t vram);
// Every third frame a particle on the next of parts 6..10 around the ring
// (part 1), its speed factor `d`, scale `s`, raised by `h`.
void particle_step(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t parts, double d, float s, double h,
                   const char* name, uint32_t vram);
// The particle's place: (x + (r1 - 100) / 5, y + 10 + (r2 - 100) / 5 + h,
// z + (r3 - 100) / 5) in double, stored as floats.
struct Point {
    float x, y, z;
};
Point particle_place(Point ring, uint32_t r1, uint32_t r2, uint32_t r3, double h);
// object_move_toward_point toward part 1 (the target) at `speed`: true while
// moving, false on arrival (or without part 1).
bool move_to_part1(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t parts, float speed, const char* name,
                   uint32_t vram);
// The thrower's point 6 (the object's parts gathered again afterwards), or
// false without a thrower.
bool thrower_point(uint8_t* rdram, vuderu_context* ctx, uint32_t o, const char* name, uint32_t vram, float (&p)[3]);
// Leaving the thrower: the body dressed at `p` with the scale at `scale_at`,
// the slot thrown, the trail from part 2 and the frame counter from 0.
void leave_thrower(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t parts, uint32_t scale_at, bool clear_3a,
                   const float (&p)[3], const char* name, uint32_t vram);
// A fade: colour-1 alpha above `above` loses `step` (true), else it is 0.
bool fade_step(uint8_t* rdram, uint32_t c, uint8_t above, uint8_t step);
// The squared x/z distance of the compact record `c` to the state record `s`
// below `squared`.
bool within(uint8_t* rdram, uint32_t c, uint32_t s, float squared);
// The player within the squared radius of the compact record `c`: launched
// along the body's heading.
void knock_back_within(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t parts, uint32_t c, float squared,
                       const char* name, uint32_t vram);
// The beast within the squared radius of `c`: a rage asked for.
void ask_rage_within(uint8_t* rdram, uint32_t c, float squared, const char* name, uint32_t vram);

// The sound sets: the set's first number during the intro and after it.
struct SoundSet {
    uint16_t intro, normal;
};
inline constexpr SoundSet kLaunchSounds{1480, 1738}, kImpactSounds{1484, 1399};
// The object's sound of the set (its index above 3: none, 0).
uint16_t sound_of(uint8_t* rdram, uint32_t o, const SoundSet& set);
void sound_play(uint8_t* rdram, vuderu_context* ctx, const SoundSet* set);
void sound_follow(uint8_t* rdram, vuderu_context* ctx, const SoundSet* set);

// The heading turned by `d`; the spinning part's turn: +0x10 and +0x14 to 0,
// the heading by a quarter turn.
void turn(uint8_t* rdram, uint32_t c, int d);
void spin_forward(uint8_t* rdram, uint32_t c);
// A double step added to the scale axes named, each as float(double + step).
void grow(uint8_t* rdram, uint32_t c, double step, bool x, bool y, bool z);
// The impact column (part 5) dressed `width` wide and 0 high at `p`, colour 2
// `c2`.
void dress_column(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t parts, float width, const uint8_t (&c2)[3],
                  Point p, const char* name, uint32_t vram);

// The landing (one frame): the impact's parts dressed, the effect timer 64,
// the slot landed, the impact sound, the row's impact state.
struct Landing {
    uint32_t cap_scale_at, next;
    const char* name;
    uint32_t vram;
};
void land(uint8_t* rdram, vuderu_context* ctx, const Landing* row);
// The impact's constants (module data) and whether it asks the beast for a
// rage (the drop's).
struct Impact {
    uint32_t ring_limit_at, ring_step_at, body_step_at, ring2_step_at, spin_step_at, speed_at, particle_scale_at,
        column_limit_at, column_step_at, column_width_at;
    bool asks_rage;
    const char* name;
    uint32_t vram;
};
void impact(uint8_t* rdram, vuderu_context* ctx, const Impact* row);

inline constexpr Landing kDropLanding{0x8025C5E8, 0x8024A168, "file18_drop_land", 0x80249A58};
inline constexpr Landing kVolleyLanding{0x8025C644, 0x8024BCE4, "file18_volley_land", 0x8024B5B0};
inline constexpr Impact kDropImpact{0x8025C5F0, 0x8025C5F8, 0x8025C600, 0x8025C608, 0x8025C610, 0x8025C618, 0x8025C620,
                                    0x8025C628, 0x8025C630, 0x8025C638, true, "file18_drop_impact", 0x8024A168};
inline constexpr Impact kVolleyImpact{0x8025C648, 0x8025C650, 0x8025C658, 0x8025C660, 0x8025C668, 0x8025C670,
                                      0x8025C678, 0x8025C680, 0x8025C688, 0x8025C690, false, "file18_volley_impact",
                                      0x8024BCE4};

// The volley's launch angle for spread index 0..3 from the thrower's
// heading (16 bits kept); false for any other index.
bool launch_angle(int16_t heading, uint32_t spread, uint16_t* angle);

}  // namespace game::area_50::thrown
