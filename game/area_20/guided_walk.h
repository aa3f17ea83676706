#pragma once
// Forms of the guided walk of the two fading models: the answer to the
// partner's flag, the counted cue back to it, and a part faded in.
#include <cstdint>

#include "game/area_20/scene_steps.h"

namespace game::area_20 {

// On the partner's flag: the flag cleared, a sound when the row names one, the
// player's animation, the counter +0x3C cleared when the row says so, the next state.
struct FlagAnswer {
    uint32_t flag;
    uint16_t sound;
    PlayerAnimation animation;
    bool clear_counter;
    uint32_t next;
};
void flag_answer(uint8_t* rdram, vuderu_context* ctx, const FlagAnswer* row);

// On the counter +0x3C's value `wait`: a staged view when the row names one,
// flag 115 for the partner, the next state.
struct CountedCue {
    uint16_t wait;
    const StagedView* view;
    uint32_t next;
};
void counted_cue(uint8_t* rdram, vuderu_context* ctx, const CountedCue* row);

// Part `part`'s alpha (+0x4B of its compact record) up by 3 a frame (8-bit
// sum; with `wait` nonzero only on frames the counter +0x3C's value read has
// reached it) until above 250: then 255, the counter cleared when the row
// says so, the next state.
struct PartFadeIn {
    const char* name;
    uint32_t vram;
    uint32_t part;
    uint16_t wait;
    bool clear_counter;
    uint32_t next;
};
void part_fade_in(uint8_t* rdram, vuderu_context* ctx, const PartFadeIn* row);

}  // namespace game::area_20
