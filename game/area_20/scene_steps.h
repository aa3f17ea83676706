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
// The staging floats from module data: `count` floats from `at` on.
void stage_floats(uint8_t* rdram, uint32_t at, uint32_t count);
// The staging floats: eye x, y, z, look-at x, y, z (game state +0x1E8..+0x1FC).
inline constexpr uint32_t kStaging = 0x801BBDD8;
// The camera's current eye and look-at (camera view part record +0x30..+0x44)
// into `out`: false when there is no camera view part.
bool camera_now(uint8_t* rdram, float (&out)[6]);
// The camera handed back to the player: a kind-1 request in mode 2 onto the
// camera's current eye and look-at (camera view part record +0x30..+0x44).
void camera_hand_back(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, uint32_t site, uint32_t number);
// The end of an event: the camera handed back, the player released (action
// code 1 without a record), the field display flag set, grouped sounds 38 and
// `grouped`.
void release_player(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, uint32_t site, uint32_t number,
                    uint16_t grouped);
// The camera eased behind the player: eye `distance` behind its heading and
// 20.0 up, look-at 17.0 up, the fraction the module's float at `fraction_at`:
// camera_approach_step's answer (0 once there; 1 while there is no player).
uint32_t camera_behind_player(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, double distance, uint32_t fraction_at,
                              const char* routine, uint32_t vram);
// The camera eye z below 500.0: the figures' sounds are heard.
bool eye_near(uint8_t* rdram);

// object_set_state(object, state); event_flag_test(flag) answered nonzero.
void go(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t state);
bool flag_on(uint8_t* rdram, vuderu_context* ctx, uint32_t flag);

// The player held for an event: flag `flag` set, the field's sub-mode 2 and
// mode 1, the player object's velocity x and z stopped.
void take_field(uint8_t* rdram, vuderu_context* ctx, uint32_t flag);
// The player object's velocity x and z (+0x40, +0x48) stopped.
void stop_player(uint8_t* rdram);
// The player within `radius` of (x, z) in x-z.
bool player_near(uint8_t* rdram, vuderu_context* ctx, float x, float z, float radius);
// The pending field event code taken (and cleared): it was 4.
bool event_code_4(uint8_t* rdram, vuderu_context* ctx);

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
    uint32_t message = 0;      // started after the request
    uint16_t grouped = 0;      // a grouped sound after it
    uint32_t stage_at = 0;     // the staging floats then filled from module data
    uint8_t stage_count = 0;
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
    uint32_t reference, next;  // no reference set when 0
    uint32_t counter = 0x90;  // the halfword cleared (none when 0)
};
void actor_place(uint8_t* rdram, vuderu_context* ctx, const ActorPlace* row);
// A once-only event's first state: the kind's files awaited; with the flag
// that records the event set, the idle state; else the counter cleared and
// the next state.
struct GatedStart {
    uint32_t flag, idle, next;
};
void gated_start(uint8_t* rdram, vuderu_context* ctx, const GatedStart* row);

// A line of an actor's talk: its animation played to its end with no message
// open, then the reference put on the parts, the message, a staged view when
// the row names one, the next state.
struct TalkStep {
    uint32_t reference, message;
    const StagedView* view;
    uint32_t next;
};
void talk_step(uint8_t* rdram, vuderu_context* ctx, const TalkStep* row);
// A line of the walking actor's talk: its animation played to its end with no
// message open, then a staged view when the row names one, the message when
// it names one, the reference, the counter +0x9C cleared when it says so, the
// player's root part put at (100.0, -200.0, -180.0) when it says so, the next
// state.
struct TalkLine {
    const StagedView* view;
    uint32_t message, reference;
    bool clear_counter, place_player;
    uint32_t next;
};
void talk_line(uint8_t* rdram, vuderu_context* ctx, const TalkLine* row);
// An actor waiting for an event flag (animated every frame unless the row
// holds its pose): on it the flag cleared, the reference set when the row
// names one, a message started when the row names one, the next state.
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

// An actor that only plays its animation, for good.
void actor_play(uint8_t* rdram, vuderu_context* ctx);

// The cue: when event flag `flag` is set it is cleared and `next` installed.
void cue_check(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t flag, uint32_t next);

// A figure's step: optionally a counter (+0x90) read and stored plus 1 that
// must have reached `wait`; then the animation played, or a blend into
// `blend`, to its end; there the reference put on the parts, a flag set,
// halfwords cleared, the animation's time reset, a sound (only with the eye
// near when the row says so), the next state. Then the row's cue check.
struct CastStep {
    uint16_t wait = 0;
    uint32_t blend = 0;
    uint16_t frames = 10;
    uint32_t reference = 0;
    uint32_t flag = 0;
    uint32_t clear[2] = {};
    bool reset_time = false;
    uint16_t sound = 0;
    bool near_only = false;
    uint32_t next = 0;
    uint32_t cue_flag = 0, cue_next = 0;
};
void cast_step(uint8_t* rdram, vuderu_context* ctx, const CastStep* row);

// The follow camera: each frame the staged eye and look-at eased toward a
// point behind and above the player (eye 20.0 up and 40.0 back in z by K1,
// look-at 17.0 up by K2, the doubles at `k1_at` and `k2_at`) and sent as a
// kind-1 move; once the eye x is within 1.0 of the player's (the truncated
// difference 0) the move once more in mode 2, the player released (action 1),
// the display flag set, part 0 hidden and game-state byte +0xBA2 cleared when
// the row says so, and the final state.
struct FollowCamera {
    const char* name;
    uint32_t vram;
    uint32_t k1_at, k2_at;
    bool hide_model;
    uint32_t next;
};
void follow_camera(uint8_t* rdram, vuderu_context* ctx, const FollowCamera* row);

}  // namespace game::area_20
