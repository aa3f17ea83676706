#pragma once
// What area events ask of the camera and the player, for the files that stage
// scenes in their rooms (15 and 20): a camera request with its points from the
// row or module data, staged through the game state's six camera floats; the
// camera handed back or eased behind the player; the player's animation and
// walk requests and the tests of its position and freedom; the frame counter.
#include <cstdint>

#include "game/area_modules/area_kit.h"

namespace game::area_modules {

// A coordinate of a row: the float of module data at `at` when nonzero, else `value`.
struct Coord {
    float value = 0.0f;
    uint32_t at = 0;
};
// Its value.
float coord(uint8_t* rdram, const Coord& c);
// A camera request of a scene with speeds 0.0 (kind 1) or the row's (kind 2),
// then 0.0, 35.0, -1, -1. Its eye and look-at are written to the staging floats
// (game state +0x1E8..+0x1FC) and read back from there, or sent directly, or
// what stands in the staging floats is sent again.
struct StagedView {
    enum Send : uint8_t { staged, direct, as_stands };
    uint32_t site, number;
    Coord eye[3], look[3];
    uint32_t kind = 1;
    Coord eye_speed{}, look_speed{};
    Send send = staged;
    Coord fov{35.0f};  // the view angle sent after the points' 0.0
    uint32_t mode = 0;  // a3, the mode byte
};
// 0 arrived (or a kind-1 move taken), 1 moving, 2 refused.
uint32_t staged_view(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, const StagedView& v);
// The staging floats: eye x, y, z, look-at x, y, z (game state +0x1E8..+0x1FC).
inline constexpr uint32_t kStaging = 0x801BBDD8;
// The camera's current eye and look-at (camera view part record +0x30..+0x44)
// into `out`: false when there is no camera view part.
bool camera_now(uint8_t* rdram, float (&out)[6]);
// The camera handed back to the player: a kind-1 request in mode 2 onto the
// camera's current eye and look-at (camera view part record +0x30..+0x44).
void camera_hand_back(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, uint32_t site, uint32_t number);
// The camera eased behind the player: eye `distance` behind its heading and
// 20.0 up, look-at 17.0 up, the fraction the module's float at `fraction_at`:
// camera_approach_step's answer (0 once there; 1 while there is no player).
uint32_t camera_behind_player(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, double distance, uint32_t fraction_at,
                              const char* routine, uint32_t vram);

// The player within `radius` of (x, z) in x-z.
bool player_near(uint8_t* rdram, vuderu_context* ctx, float x, float z, float radius);
// The player is free: no action pending.
bool player_free(uint8_t* rdram, vuderu_context* ctx);

// The player's animation request: code 3 or 5 (with its halfword +0x0C) or 4.
struct PlayerAnimation {
    uint16_t code, param;
    uint32_t id;
    float speed;
    uint16_t h0c = 0;
};
void player_animation(uint8_t* rdram, vuderu_context* ctx, const PlayerAnimation& a);
// The player's walk (code 2, or 6 with its halfword +0x1C): to (x, z) with
// +0x08, the animation's halfword, id and speed, a heading step a frame and
// the frame count after which it is put on the target.
struct PlayerWalk {
    Coord x, z, f08;
    uint16_t h0c;
    uint32_t animation;
    Coord speed;
    uint16_t turn, frames;
    uint16_t code = 2;
    uint16_t h1c = 0;  // code 6 only
};
void player_walk(uint8_t* rdram, vuderu_context* ctx, const PlayerWalk& w);

inline constexpr uint32_t kSceneCounter = 0x3C;
// The frame counter (+0x3C unless `at` names another halfword): the value
// read, stored back plus 1.
uint16_t count_step(uint8_t* rdram, uint32_t object, uint32_t at = kSceneCounter);

}  // namespace game::area_modules
