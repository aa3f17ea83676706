#pragma once
// Forms file 15's scenes repeat: a camera request staged through the game
// state's six camera floats, the player's animation requests, and the step
// that waits for the player to be free and then issues its requests.
#include <cstdint>

#include "game/area_modules/area_kit.h"
#include "game/area_modules/event_requests.h"

namespace game::area_20 {

// The area kit's event requests, by their short names.
using area_modules::camera_behind_player;
using area_modules::camera_hand_back;
using area_modules::camera_now;
using area_modules::Coord;
using area_modules::coord;
using area_modules::count_step;
using area_modules::kSceneCounter;
using area_modules::kStaging;
using area_modules::player_animation;
using area_modules::PlayerAnimation;
using area_modules::player_free;
using area_modules::player_near;
using area_modules::player_walk;
using area_modules::PlayerWalk;
using area_modules::staged_view;
using area_modules::StagedView;

// The staging floats from module data: `count` floats from `at` on.
void stage_floats(uint8_t* rdram, uint32_t at, uint32_t count);
// The end of an event: the camera handed back, the player released (action
// code 1 without a record), the field display flag set, grouped sounds 38 and
// `grouped`.
void release_player(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, uint32_t site, uint32_t number,
                    uint16_t grouped);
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
// The pending field event code taken (and cleared): it was 4.
bool event_code_4(uint8_t* rdram, vuderu_context* ctx);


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
