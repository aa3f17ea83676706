#pragma once
// What collapse scenes A and B share: their work areas behind the module image
// and the procedures both timelines run with their own parameters.
#include <cstdint>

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
