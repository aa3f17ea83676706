#pragma once
// What file 20's room objects share: taking the player and giving it back,
// the fixed camera views and the view behind the player, the frame counter,
// and the forms of its scripted player steps and twin switches.
#include <cstdint>

#include "game/area_modules/event_requests.h"
#include "game/support/routine.h"

namespace game::area_70 {

using area_modules::Coord;

inline constexpr uint32_t kCounter = 0x3C;        // u16: the timed states' frame counter
inline constexpr uint32_t kRespawnByKind = 0x80126EAC;  // object_respawn_by_kind
inline constexpr uint32_t kEventHalfword = 0x80089354;  // cleared before the switches' fades
inline constexpr uint32_t kExitMark = 0x801BC024;       // u8: 1 after the exit's delay, 4 at its change
inline constexpr uint32_t kLevelByte = 0x801BBC0D;      // u8: index of the per-level tables

// random_number(n); a float as the word an argument slot carries.
uint32_t random(uint8_t* rdram, vuderu_context* ctx, uint32_t n);
uint32_t bits(float f);

// field_display_flag_clear, field_submode_set(2), field_mode_set(1).
void take_control(uint8_t* rdram, vuderu_context* ctx);
// player_request_action(1, no record), field_display_flag_set.
void give_control_back(uint8_t* rdram, vuderu_context* ctx);
// A fixed camera view: the call site's two words, eye and look-at from the
// row (module floats where `at` is given), mode 0.
struct View {
    uint32_t site, number;
    Coord eye[3], look[3];
};
void fixed_view(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, const View& v);
// The camera handed back behind the player: eye 40 behind the player's
// heading and 20 up, look-at `lift` above the player, mode 2.
void view_behind_player(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, uint32_t site, uint32_t number,
                        float lift, const char* routine, uint32_t vram);
// The camera view part's state record (eye +0x30.., look-at +0x3C..), or 0
// reported once for the routine when there is none.
uint32_t camera_state(uint8_t* rdram, const char* routine, uint32_t vram);
// The counter's value read, stored back plus 1.
uint16_t count(uint8_t* rdram, uint32_t object);
// One part of the main segment's template with `priority`, the parts gathered
// (part_create's result not tested: the parts table holds what it holds).
void one_part(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t priority);
// func_8012FE50(type, area, 1, 1, fifth) after the area halfword is written;
// its answer is not tested.
void change_area(uint8_t* rdram, vuderu_context* ctx, uint16_t type, uint16_t area, uint32_t fifth);

// The lift ride's speed after frame c's step (frames 30-89 minus `build_up`,
// 240-300 plus `run_back`, each in double, stored as a float).
float lift_speed_step(float speed, uint16_t c, double build_up, double run_back);

// The scripted player steps. Walk: once the player can take a request, the
// walk (code 6) to the target with the final heading, then `next`.
struct Walk {
    Coord x, z;
    float speed;
    uint16_t frames, heading;
    uint32_t next;
};
void player_walk(uint8_t* rdram, vuderu_context* ctx, const Walk* row);
// Animation: once no action is pending, the animation (code 5, speed 3.0)
// and, for the row with sounds, the counter cleared and both sounds played,
// then `next`.
struct Animation {
    uint32_t animation;
    uint16_t blend;
    uint16_t sounds[2];
    uint32_t next;
};
void player_animation(uint8_t* rdram, vuderu_context* ctx, const Animation* row);
// Pose: once the player can take a request, the pose (code 4), then `next`.
void player_pose(uint8_t* rdram, vuderu_context* ctx, uint32_t next);

inline constexpr uint32_t kWalkAnimation = 0x0168003E, kPressAnimation = 0x0168002D, kRaiseAnimation = 0x01680041;
inline constexpr Walk kBarrierWalk{{0.0f, 0x80246A58}, {0.0f, 0x80246A5C}, 1.5f, 90, 0x15A2, 0x80240E8C};
inline constexpr Walk kSwitchAWalk{{-180.0f}, {-90.0f}, 1.5f, 90, 0x1800, 0x802414B8};
inline constexpr Walk kSwitchBWalk{{-180.0f}, {100.0f}, 1.5f, 90, 0x1800, 0x80241B80};
inline constexpr Walk kExitWalk{{-42.0f}, {272.0f}, 1.0f, 150, 0x1C00, 0x80243D1C};
inline constexpr Animation kBarrierPose{kPressAnimation, 15, {0, 0}, 0x80240EF8};
inline constexpr Animation kSwitchAPose{kPressAnimation, 15, {0, 0}, 0x80241524};
inline constexpr Animation kSwitchBPose{kPressAnimation, 15, {0, 0}, 0x80241BEC};
inline constexpr Animation kBarrierPoseSound{kRaiseAnimation, 20, {0x153, 0x154}, 0x80240F7C};

// The twin switches: one set of states, a row each.
struct Switch {
    uint32_t flag;
    float x, z;
    uint16_t ready, used;
    View target;
    uint32_t return_site, return_number;
    uint32_t listed;
    bool b;  // switch B's extra steps: flag 673, area group 32, listed object 7
    uint32_t wait, walk, show, trigger, idle;
};
void switch_setup(uint8_t* rdram, vuderu_context* ctx, const Switch* s);
void switch_wait_player(uint8_t* rdram, vuderu_context* ctx, const Switch* s);
void switch_press(uint8_t* rdram, vuderu_context* ctx, const Switch* s);
void switch_show_target(uint8_t* rdram, vuderu_context* ctx, const Switch* s);
void switch_trigger(uint8_t* rdram, vuderu_context* ctx, const Switch* s);
inline constexpr Switch kSwitchA{369,
                                 -180.0f,
                                 -90.0f,
                                 2,
                                 3,
                                 {0x80246948, 734, {{63.5f}, {0.0f, 0x80246A64}, {146.0f}},
                                  {{0.0f, 0x80246A68}, {-81.0f}, {0.0f, 0x80246A6C}}},
                                 0x8024697C,
                                 782,
                                 5,
                                 false,
                                 0x802413A0,
                                 0x80241420,
                                 0x802415B4,
                                 0x802416EC,
                                 0x802418D4};
inline constexpr Switch kSwitchB{370,
                                 -180.0f,
                                 100.0f,
                                 4,
                                 5,
                                 {0x802469B0, 938, {{0.0f, 0x80246A70}, {0.0f, 0x80246A74}, {0.0f, 0x80246A78}},
                                  {{0.0f, 0x80246A7C}, {0.0f, 0x80246A80}, {0.0f, 0x80246A84}}},
                                 0x802469E4,
                                 993,
                                 6,
                                 true,
                                 0x80241A68,
                                 0x80241AE8,
                                 0x80241C7C,
                                 0x80241DB4,
                                 0x80241FD4};

}  // namespace game::area_70
