#pragma once
// Forms of file 15's scenes played with spawned actors (the actor commands of
// the main segment): the dialogue that steps one line a frame while its actor
// is idle and no message is open, the fades to white and back with their
// colours and views, and the actor's closing turn and removal.
#include <cstdint>

#include "game/area_20/scene_steps.h"

namespace game::area_20 {

// An actor command: its animation played (frames 0) or a blend into it over `frames`.
struct ActorMove {
    uint32_t reference = 0;  // none when 0
    uint16_t frames = 0;
};
void actor_move(uint8_t* rdram, vuderu_context* ctx, uint32_t actor, const ActorMove& m);

// A spawned actor, once ready: put at (x, y, z) with its heading, its first
// animation played, the counter +0x90 cleared, the next state.
struct ActorReady {
    uint32_t actor_at;
    float x, y, z;
    uint16_t heading;
    uint32_t reference, next;
};
void actor_ready(uint8_t* rdram, vuderu_context* ctx, const ActorReady* row);

// One line of a dialogue: a staged view when it names one, then the actor's
// command and the message (started, or started only when none is open; the
// message first when the row says so), then the next state when it names one
// (the step halfword cleared first when the row says so).
struct DialogueLine {
    const StagedView* view = nullptr;
    ActorMove move{};
    uint32_t message = 0;
    bool if_idle = false, message_first = false;
    bool clear = false;
    uint32_t next = 0;
};
// The dialogue: on a frame its actor (the module word at `actor_at`) is idle
// and no message is open, the step halfword's value s is read and s + 1
// stored, and line s performed (a step past the table does nothing).
struct ActorDialogue {
    uint32_t actor_at, step_at;
    const DialogueLine* lines;
    uint8_t count;
};
void actor_dialogue(uint8_t* rdram, vuderu_context* ctx, const ActorDialogue* row);

// The opening of a dialogue: on the counter +0x90's value `wait` a staged
// view when the row names one, the message, the actor's animation, the step
// halfword cleared, the object's parts gathered when the row says so, the
// dialogue's state.
struct DialogueOpening {
    uint16_t wait;
    const StagedView* view;
    uint32_t message, actor_at, reference, step_at;
    bool gather;
    uint32_t next;
};
void dialogue_opening(uint8_t* rdram, vuderu_context* ctx, const DialogueOpening* row);

// A step of a white flash: a view sent every frame when the row names one,
// then the gate (the counter +0x90's value read reaching `wait`, or the
// message closed); there the environment colour bytes +0xF20..+0xF28 when the
// row names them, a staged view, the fade (the kernel's fade halfword cleared
// first: to white in mode 1, back in mode 2, over `frames`), an actor's
// animation, the counter cleared, the next state.
struct WhiteFade {
    const StagedView* each_frame = nullptr;
    uint16_t wait = 0;
    bool on_message_closed = false;
    const uint8_t* colours = nullptr;  // nine bytes
    const StagedView* view = nullptr;
    uint8_t frames, mode;
    uint32_t actor_at = 0, reference = 0;
    uint32_t next;
};
void white_fade(uint8_t* rdram, vuderu_context* ctx, const WhiteFade* row);

// The actor's closing turn: 113 a frame; once it is idle its last animation
// and the counter +0x90 cleared, the next state.
struct TurnUntilIdle {
    uint32_t actor_at, reference, next;
};
void turn_until_idle(uint8_t* rdram, vuderu_context* ctx, const TurnUntilIdle* row);
// The turn on while the heading (signed) is below `limit`; on the counter's
// value `frames` the actors removed, the flag set and the object destroyed.
struct TurnAndRemove {
    uint32_t actor_at, other_at;  // other_at 0: one actor
    int32_t limit;
    uint16_t frames;
    uint32_t flag;
};
void turn_and_remove(uint8_t* rdram, vuderu_context* ctx, const TurnAndRemove* row);

}  // namespace game::area_20
