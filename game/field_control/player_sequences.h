#pragma once
// The player's sequence channels: channel A (field sub-modes 1, 4, 6) and
// channel B (sub-mode 3) are twins over their own selector, command and status
// halfwords and sequence animation; each step of a sequence is one form written
// once, and each channel's routine a row with the channel as its parameter.
#include <cstdint>

#include "game/records/game_state.h"
#include "game/support/family.h"
#include "game/vram/field_control.h"
#include "runtime/vuderu_context.h"

namespace game::field_control {

inline constexpr uint32_t kSequenceAnimationA = 0x801E0B00, kSequenceAnimationB = 0x801E0B20;
inline constexpr uint32_t kApproachAnimation = 0x80388500;  // code file 56's data

struct Channel {
    uint32_t selector, command, status;  // u16 fields of the game state record (offsets)
    uint32_t animation;                  // the channel's sequence animation
    uint32_t dispatch;                   // the channel's dispatcher
    uint32_t starts[8];                  // start routine of selectors 1..7
    uint32_t stand_start, stand_hold, approach, wait_settle, wait;
    bool b;                              // channel B's differences
};

inline constexpr Channel kChannelA{
    gs::handoff_request, gs::handoff_step, gs::walk_done, kSequenceAnimationA, vram::func_801C1A34_108C584,
    {0, vram::player_seq_a_stand_start, vram::player_seq_a_walk_start, vram::player_seq_a_pose_start,
     vram::player_seq_a_play_start, vram::player_seq_a_goto_start, vram::player_seq_a_approach, vram::player_seq_a_wait_start},
    vram::player_seq_a_stand_start, vram::player_seq_a_stand_hold, vram::player_seq_a_approach,
    vram::player_seq_a_wait_settle, vram::player_seq_a_wait, false};
inline constexpr Channel kChannelB{
    gs::look_claimed, gs::look_handed_back, gs::look_field_ready, kSequenceAnimationB, vram::func_801C3070_108DBC0,
    {0, vram::player_seq_b_stand_start, vram::player_seq_b_walk_start, vram::player_seq_b_pose_start,
     vram::player_seq_b_play_start, vram::player_seq_b_goto_start, vram::player_seq_b_approach, vram::player_seq_b_wait_start},
    vram::player_seq_b_stand_start, vram::player_seq_b_stand_hold, vram::player_seq_b_approach,
    vram::player_seq_b_wait_settle, vram::player_seq_b_wait, true};

// The forms: a0 the player object, a1 its parts; `at` names the row in reports.
void seq_dispatch(uint8_t* rdram, vuderu_context* ctx, const Channel& c);
void seq_stand_start(uint8_t* rdram, vuderu_context* ctx, const Channel& c);
void seq_stand_hold(uint8_t* rdram, vuderu_context* ctx, Site at, const Channel& c);
void seq_claimer_start(uint8_t* rdram, vuderu_context* ctx, const Channel& c, uint32_t step);
void seq_walk(uint8_t* rdram, vuderu_context* ctx, Site at, const Channel& c);
void seq_pose_hold(uint8_t* rdram, vuderu_context* ctx, Site at, const Channel& c);
void seq_play(uint8_t* rdram, vuderu_context* ctx, const Channel& c);
void seq_goto(uint8_t* rdram, vuderu_context* ctx, Site at, const Channel& c);
void seq_approach(uint8_t* rdram, vuderu_context* ctx, Site at, const Channel& c);
void seq_wait_start(uint8_t* rdram, vuderu_context* ctx, const Channel& c);
void seq_wait_settle(uint8_t* rdram, vuderu_context* ctx, const Channel& c);
void seq_wait(uint8_t* rdram, vuderu_context* ctx, Site at, const Channel& c);

}  // namespace game::field_control
