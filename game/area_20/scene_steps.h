#pragma once
// Forms file 15's scenes repeat: a camera request staged through the game
// state's six camera floats, the player's animation requests, and the step
// that waits for the player to be free and then issues its requests.
#include <cstdint>

#include "game/area_modules/area_kit.h"

namespace game::area_20 {

// A coordinate of a row: the float of module data at `at` when nonzero, else `value`.
struct Coord {
    float value = 0.0f;
    uint32_t at = 0;
};
// A kind-1 camera request with speeds 0.0, 0.0, 35.0, -1, -1 whose eye and
// look-at are written to the staging floats (game state +0x1E8..+0x1FC) and
// read back from there; its answer is not used.
struct StagedView {
    uint32_t site, number;
    Coord eye[3], look[3];
};
void staged_view(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, const StagedView& v);

// The player's animation request: code 3 or 5 (with its halfword +0x0C) or 4.
struct PlayerAnimation {
    uint16_t code, param;
    uint32_t id;
    float speed;
    uint16_t h0c = 0;
};
void player_animation(uint8_t* rdram, vuderu_context* ctx, const PlayerAnimation& a);
// The player is free: no action pending.
bool player_free(uint8_t* rdram, vuderu_context* ctx);

// The scene step: optionally the fade of parts 0 and 1 first, or the counter
// +0x3C stepped and `wait` values to wait; then, once the player is free: a
// sound, a staged view, the animation request, a heading for the player, the
// counter cleared, an event flag set, the next state.
struct PlayerStep {
    const char* name;
    uint32_t vram;
    bool fade = false;
    uint16_t wait = 0;  // nonzero: the counter's value read must be at least this
    uint16_t sound = 0;
    const StagedView* view = nullptr;
    PlayerAnimation animation{};
    int32_t heading = -1;  // the player's heading when not -1
    bool clear_counter = false;
    uint32_t flag = 0;
    uint32_t next = 0;
};
void player_step(uint8_t* rdram, vuderu_context* ctx, const PlayerStep* step);

// The part both event sequences and the rising part show at (-42.0, 0.0,
// 272.0): kind 0x294 entry `entry` on part `index`, its own display list,
// scale 1.0, heading 0, the environment colour as second colour.
void placed_part(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t index, uint16_t entry,
                 const char* routine, uint32_t vram);

inline constexpr uint32_t kSceneCounter = 0x3C;
// The frame counter (+0x3C unless `at` names another halfword): the value
// read, stored back plus 1.
uint16_t count_step(uint8_t* rdram, uint32_t object, uint32_t at = kSceneCounter);

// A cast member of a scene (an actor: its gathered parts, its slot record at
// +0x5C as the model header).
// The reference R put on every part (set_parts_vector, mask 0xFFFFFF).
void set_reference(uint8_t* rdram, vuderu_context* ctx, uint32_t reference);
// model_animate_blend into R over `frames`: nonzero once the blend is over.
uint32_t blend_to(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t reference, uint16_t frames);
// message_is_idle() answered 1.
bool message_idle(uint8_t* rdram, vuderu_context* ctx);

// An actor's first state: part 0 placed and turned, its first reference, the
// counter +0x90 cleared, the next state.
struct ActorPlace {
    Coord x, y, z;
    uint16_t heading;
    uint32_t reference, next;
};
void actor_place(uint8_t* rdram, vuderu_context* ctx, const ActorPlace* row);
// An actor waiting for an event flag (animated every frame unless the row
// holds its pose): on it the flag cleared, the reference set, a message
// started when the row names one, the next state.
struct ActorFlagWait {
    uint32_t flag, reference, next;
    uint32_t message = 0;
    bool animated = true;
};
void actor_flag_wait(uint8_t* rdram, vuderu_context* ctx, const ActorFlagWait* row);

// An actor's animation played to its end, then an event flag set and the next
// state (a hand-back).
struct ActorEndFlag {
    uint32_t flag, next;
};
void actor_end_flag(uint8_t* rdram, vuderu_context* ctx, const ActorEndFlag* row);

}  // namespace game::area_20
