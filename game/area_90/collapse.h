#pragma once
// What collapse scenes A and B share: their work areas behind the module image
// and the procedures both timelines run with their own parameters.
#include <cstdint>
#include <span>

#include "game/support/routine.h"

namespace game::area_90::collapse {

// One scene's work area and piece count.
struct Work {
    uint32_t timers;    // u16 piece timers
    uint32_t clock;     // u16 collapse clock
    uint32_t speeds;    // float fall speeds
    uint32_t saved;     // saved environment bytes +0xF20..+0xF28
    uint32_t pieces;    // pieces (parts of the scene object)
    uint16_t shake_end; // timer at which a piece stops jittering and falls
    const char* run;    // the scene's timeline, for reports
    uint32_t run_vram;
};
inline constexpr Work kSceneA{0x802528A0, 0x802528A8, 0x802528B0, 0x802528C0, 4, 161, "file22_collapse_a_run", 0x80243880};
inline constexpr Work kSceneB{0x802528D0, 0x802528E6, 0x802528E8, 0x80252914, 11, 81, "file22_collapse_b_run", 0x80245B04};

inline constexpr uint32_t kEnvironment = 0x801BCB10;  // game state +0xF20: the first environment colour
inline constexpr uint8_t kRed[3] = {255, 100, 100};

// The module's wobble (base + amplitude * sin(t * step)), called by address.
float wobble(uint8_t* rdram, vuderu_context* ctx, float base, uint16_t t, float amplitude, uint16_t step);
// The module's flash and pulse patterns, called by address.
bool flash(uint8_t* rdram, vuderu_context* ctx, uint16_t t);
bool pulse(uint8_t* rdram, vuderu_context* ctx, uint16_t t);

// The piece step over the scene's pieces (the gathered-part table `parts`);
// pieces the object does not have are skipped.
void piece_step(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t parts, const Work& w);
// One byte of the colour approach: trunc(c + (t - c) * 0.25) in double.
uint8_t approach(uint8_t c, uint8_t t);
// The first environment colour a quarter of the way toward `target`.
void colour_approach(uint8_t* rdram, const uint8_t (&target)[3]);
// The first environment colour set to `target`.
void colour_set(uint8_t* rdram, const uint8_t (&target)[3]);
// The saved first colour of a work area.
void saved_colour(uint8_t* rdram, const Work& w, uint8_t (&out)[3]);
// The camera shake's angle step: 0x800 in low resolution, else 0x900 or 0x700.
uint16_t shake_step(uint8_t* rdram, vuderu_context* ctx);
// The player hidden and the field held (true), or nothing while the player,
// its first part or the game state's byte +0xF5 is missing (false).
bool hold_player(uint8_t* rdram, vuderu_context* ctx);

// The frame's camera_move_request from call site `site` (number `number`):
// eye and look-at moved over 10.0.
void camera(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t site, uint32_t number,
            const float (&eye)[3], const float (&look)[3]);

}  // namespace game::area_90::collapse

namespace game::area_90::collapse {

// A scene's set-up: its piece table (rows of `stride` bytes, byte 6 the start
// speed when `start_speeds`), its work area and the timeline it installs.
struct SetUp {
    uint32_t table, stride;
    const Work* work;
    bool freezable, start_speeds;
    uint32_t next;
};
void set_up(uint8_t* rdram, vuderu_context* ctx, const SetUp* s);
inline constexpr SetUp kSetUpA{0x80250428, 6, &kSceneA, true, false, 0x80243880};
inline constexpr SetUp kSetUpB{0x80250454, 7, &kSceneB, false, true, 0x80245B04};

// A timeline's parameters. Clock values with events (a sound, pieces started
// by bit), rumbles, colour windows, camera windows (latest first) and the end.
struct ClockEvent {
    uint16_t t, sound, pieces;
};
struct Rumble {
    uint16_t t;
    uint8_t strength, frames;
};
enum class Colour : uint8_t { kNone, kSetSaved, kSetRed, kSetByBit40, kApproachByFlash };
struct ColourWindow {
    uint16_t from, to;
    Colour rule;
};
// A float of the row, or of module data when `at` is nonzero.
struct Value {
    uint32_t at;
    float v;
};
struct CameraWindow {
    uint16_t from;
    Value eye[3], look[3];
    float amplitude;   // of the eye's and look-at's heights
    bool ramp;         // amplitude (T - 90) / 60.0 instead
    bool shaken;
};
struct PulseWindow {
    uint16_t from, to;
};
struct Timeline {
    const Work* work;
    std::span<const ClockEvent> events;
    bool colour_first;
    std::span<const ColourWindow> colours;
    uint32_t particles, flames;  // the emitters (flames 0: none)
    std::span<const Rumble> rumbles;
    std::span<const PulseWindow> pulses;
    std::span<const CameraWindow> cameras;
    uint32_t camera_site, camera_number;
    uint16_t end, end_sound, end_halfword, end_area;
};
void timeline(uint8_t* rdram, vuderu_context* ctx, const Timeline* t);
extern const Timeline kTimelineA, kTimelineB;

// One particle row of an emitter: its window, its draws in order (x, y, z:
// random_number(1000); g, G: 20 and 40 for the first colour's red and green;
// s: 20 for the size) and what it passes spawn_param_object.
struct Term {
    uint32_t at;       // module double (or float when `single`), else `v`
    double v;
    bool single;
    double div;        // of the draw's (r - 500), 0 for none
    int32_t t0;        // clock term (T - t0) / tdiv when tdiv is nonzero
    double tdiv;
};
struct Particle {
    bool (*when)(uint16_t t);
    const char* draws;
    Term x, y, z;
    float a3;
    Term f5;
    float f6;
    uint8_t c1[4], c2[3];
    bool drawn_colour;  // first colour (235 + g, 200 + G, 0)
    int8_t fade;
    Term size;          // plus s / 100
    uint8_t type;
};
void emit(uint8_t* rdram, vuderu_context* ctx, uint16_t clock, std::span<const Particle> rows);
struct Emitter {
    std::span<const Particle> rows;
};
void emitter(uint8_t* rdram, vuderu_context* ctx, const Emitter* e);
extern const Emitter kEmitterA, kEmitterB;

}  // namespace game::area_90::collapse
