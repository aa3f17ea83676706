#pragma once
// The lift sequence of areas 30-39: its state S and the words its actors
// share (module variables behind file 16's image), and the set-up form of the
// controller and its second platform (one body, a row each).
#include <cstdint>

#include "game/support/routine.h"
#include "runtime/vuderu_context.h"

namespace game::area_30::lift {

inline constexpr uint32_t kOwner = 0x8024F510;  // u32: the actor owner object X
inline constexpr uint32_t kState = 0x8024F518;  // s32: the sequence state S, 0..14
inline constexpr uint32_t kCleared = 0x8024F51C;  // u16: cleared when S goes from 0 to 1
inline constexpr uint32_t kPlayerActor = 0x801BBCCC;  // game state +0xDC: the player-side actor
inline constexpr uint32_t kFieldMode = 0x801BBD7E, kFieldSubmode = 0x801BBD80;

inline int32_t sequence_state(uint8_t* rdram) { return static_cast<int32_t>(load_u32(rdram, kState)); }
inline void set_sequence_state(uint8_t* rdram, int32_t s) { store_u32(rdram, kState, static_cast<uint32_t>(s)); }

struct PlatformSetUp {
    uint32_t flags;
    float slider_offset;
    bool controller;  // S = 0 and the camera path reset
    uint32_t next;
};
// Two parts from the main segment's template, placed from the spawn record
// (the slider 60.0 to the side and `slider_offset` along z), animated from the
// spawn record's kind, the object's collision shape, render mode 19.
void platform_setup(uint8_t* rdram, vuderu_context* ctx, const PlatformSetUp* row);

}  // namespace game::area_30::lift
