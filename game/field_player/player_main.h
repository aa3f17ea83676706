#pragma once
// The phases of `player_main_state` (one routine of the game): the frame's
// requests, pause, animation step and stick (player_main_state.cpp), the action
// dispatch by animation id (player_dispatch.cpp) and the ground movement
// (player_ground.cpp). Each phase takes the frame's values and ends the frame
// by returning.
#include <cstdint>

#include "game/field_player/player_field.h"
#include "runtime/vuderu_context.h"

namespace game::field_player {

inline constexpr const char* kMainName = "player_main_state";
inline constexpr uint32_t kMainVram = state::player_main_state;

// The values the frame set-up hands to the dispatch and the ground movement.
struct MainFrame {
    uint8_t* rdram;
    vuderu_context* ctx;
    uint32_t player, parts, header, pad, root;  // root: the root part's state record
    uint16_t step;        // `model_animate`'s result this frame
    float u, w;           // the scaled stick
    float strength;       // `player_stick_strength`
    uint32_t base;        // the base heading the stick angle is added to
    uint32_t turn_class;  // fifth argument of some handlers
    uint32_t anim;        // the animation id

    HandlerArgs args() const { return {player, parts, header, step}; }
    uint16_t flags() const;             // `player_state_flags` as stored
    void set_flags(uint16_t bits) const;  // read, OR, store
    uint16_t pressed() const;           // the pad's newly pressed buttons
    uint16_t held() const;
    int16_t heading() const;            // the root heading
    void set_heading(uint32_t h) const;  // stored as a halfword, unmasked
    // `angle_atan2`(u, w) + base: the stick's heading (a 16-bit sum).
    uint32_t stick_heading() const;
};

// The handler of the animation, or the ground movement.
void dispatch_by_animation(MainFrame& f);
// The ground below, the buttons on the ground, standing and gaits.
void ground_movement(MainFrame& f);

}  // namespace game::field_player
