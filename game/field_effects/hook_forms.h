#pragma once
// The forms of the hooks that the game's data names: one call (a sound, a
// field sound request or an event flag) as a row's data, the side cues (a side
// condition and one call; one call with an id per side; a call list per
// branch), the fixed cues and the hold cues.
#include <cstdint>

#include "runtime/vuderu_context.h"

namespace game::field_effects {

enum class Fn : uint8_t { play, grouped, start_if_stopped, field_request, flag_set, flag_clear };
// When a call of a list runs: always, or by the scene id (read once per hook)
// or the variant byte +0x9C.
enum class Guard : uint8_t { always, scene_below_70, scene_70_up, variant_0_or_7 };

struct Cue {
    Fn fn;
    uint16_t id;
    uint16_t mode;  // field_request: its mode and word
    uint16_t word;
    Guard guard;
};
constexpr Cue play(uint16_t id, Guard g = Guard::always) { return {Fn::play, id, 0, 0, g}; }
constexpr Cue grouped(uint16_t id, Guard g = Guard::always) { return {Fn::grouped, id, 0, 0, g}; }
constexpr Cue start(uint16_t id, Guard g = Guard::always) { return {Fn::start_if_stopped, id, 0, 0, g}; }
constexpr Cue request(uint16_t id, uint16_t mode, uint16_t word) { return {Fn::field_request, id, mode, word, Guard::always}; }
constexpr Cue set_flag(uint16_t n) { return {Fn::flag_set, n, 0, 0, Guard::always}; }
constexpr Cue clear_flag(uint16_t n) { return {Fn::flag_clear, n, 0, 0, Guard::always}; }

struct CueList {
    uint8_t count;
    Cue calls[3];
};
constexpr CueList none{0, {}};
constexpr CueList seq(Cue a) { return {1, {a}}; }
constexpr CueList seq(Cue a, Cue b) { return {2, {a, b}}; }
constexpr CueList seq(Cue a, Cue b, Cue c) { return {3, {a, b, c}}; }

// The side byte +0x92 that lets a side cue call.
enum class When : uint8_t { side_1, side_2, not_side_1 };
// The call lists of a sequence cue for side 1, side 2 and any other side.
struct Branches {
    CueList one, two, other;
};

void side_cue(uint8_t* rdram, vuderu_context* ctx, When when, Cue cue);
void side_choice_cue(uint8_t* rdram, vuderu_context* ctx, Fn fn, uint16_t side_1, uint16_t otherwise);
void side_cue_seq(uint8_t* rdram, vuderu_context* ctx, Branches branches);
void fixed_cue(uint8_t* rdram, vuderu_context* ctx, Cue cue);
// When the game state byte 0x801BBCE6 is `state`: +0x9E = 118, +0x91 |= 8, sound 8.
void hold_cue(uint8_t* rdram, vuderu_context* ctx, uint8_t state);

// Mover callbacks: bit 0x40 of +0x91 cleared once event `flag` is set; the
// camera held where it is (record and value passed on), then phase 1.
void mover_flag40_clear(uint8_t* rdram, vuderu_context* ctx, uint16_t flag);
void mover_camera_hold(uint8_t* rdram, vuderu_context* ctx, uint32_t record, uint32_t value);

}  // namespace game::field_effects
