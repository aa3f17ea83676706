#pragma once
// The forms of the placed field objects that come in families (rows of
// state_routines.def) and the data of their rows: the three talker chains, the
// two burst emitters, and the placed-object variants' set-up tables.
#include <array>
#include <cstdint>

#include "game/support/family.h"
#include "game/vram/state.h"
#include "runtime/vuderu_context.h"

namespace game {

// One talker chain (talking_characters.cpp): its states, the back offsets of
// its two talk tests, the walk target in front (in double or single precision),
// the faced point behind it, the walk speed's address, whether it plays sound
// 990 at the pause's half time and at the finish, the cooldown distance beyond
// the radius, and whether its message comes from the table (no reply path).
struct Talker {
    uint32_t wait, approach, reply, pause, finish, cooldown, release;
    float wait_offset, approach_offset;
    double walk_distance;
    bool walk_in_double;
    float faced_offset;
    uint32_t walk_speed;
    bool sounds;
    int32_t cooldown_extra;
    bool table_message;
};
inline constexpr Talker kTalkerA{vram::talker_a_wait, vram::talker_a_approach, vram::talker_a_first_reply,
                                 vram::talker_a_pause, vram::talker_a_finish, vram::talker_a_cooldown,
                                 vram::field_mode_wait_idle, 5.0f, 8.0f, 7.0, true, 5.0f, 0x8018DB68, true, 30, false};
inline constexpr Talker kTalkerB{vram::talker_b_wait, vram::talker_b_approach, vram::talker_b_first_reply,
                                 vram::talker_b_pause, vram::talker_b_finish, vram::talker_b_cooldown,
                                 vram::talker_b_release, 8.0f, 8.0f, 10.0, true, 8.0f, 0x8018DB6C, false, 30, false};
inline constexpr Talker kTalkerC{vram::talker_c_wait, vram::talker_c_approach, 0, 0, vram::talker_c_read,
                                 vram::talker_c_read, vram::talker_c_release, 0.0f, 0.0f, 20.0, false, 0.0f,
                                 0x8018DB70, false, 20, true};
// a0 the talker object, every frame: the chain's states.
void talker_wait(uint8_t* rdram, vuderu_context* ctx, const Talker& t);
void talker_approach(uint8_t* rdram, vuderu_context* ctx, const Talker& t);
void talker_reply(uint8_t* rdram, vuderu_context* ctx, const Talker& t);
void talker_pause(uint8_t* rdram, vuderu_context* ctx, const Talker& t);
void talker_finish(uint8_t* rdram, vuderu_context* ctx, const Talker& t);
// Step 2 of the hand-off; back to the wait once the player is `cooldown_extra`
// beyond the radius (`talker_c_read` first waits for its message to end).
void talker_cooldown(uint8_t* rdram, vuderu_context* ctx, const Talker& t);
// Step 2 of the hand-off; back to the wait once the field control is free.
void talker_release(uint8_t* rdram, vuderu_context* ctx, const Talker& t);

// A burst emitter (flag_emitters.cpp): the particle type of its smoke and of
// its three flames, and its routine once its flag is cleared.
struct BurstEmitter {
    uint8_t smoke_type;
    std::array<uint8_t, 3> flame_types;
    uint32_t end;
};
inline constexpr BurstEmitter kBurstA{10, {9, 12, 13}, vram::idle_state_routine_6};
inline constexpr BurstEmitter kBurstB{2, {1, 4, 5}, vram::empty_routine_burst};
void flag_emitter_burst(uint8_t* rdram, vuderu_context* ctx, const BurstEmitter& e);

// a0 placed object, every frame: the spawn record's position (tenths, as
// floats in f12, f14 and a2), heading and three halfwords handed to
// `register_routine` (placed_triggers.cpp).
void placed_register_actor(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t register_routine);

}  // namespace game
