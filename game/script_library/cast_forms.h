#pragma once
// The cast controllers' roles, written once (cast_forms.cpp); every controller
// function is a row of one of them in cast_routines.def, naming its
// controller's row of cast_controllers.h. The extras some controllers carry
// beyond the common machine are written by hand in cast_extras.cpp.
#include <cstdint>

#include "game/script_library/cast_controllers.h"
#include "game/support/family.h"
#include "runtime/vuderu_context.h"

namespace game::script_library {

// ---- states (a0 = the controller object, a1 = the gathered-part table) ----
// Actor word = a0; request and transition 0, finished 1, the row's further
// words; the part animator; the kind actor made with the wait as its next
// state; the encounter axis halfword cleared where the row says.
void cast_create(uint8_t* rdram, vuderu_context* ctx, Cast c);
// Until the model exists it stays; then the root entries, the item models
// placed once, and the attachment set-up or the update installed.
void cast_wait(uint8_t* rdram, vuderu_context* ctx, Site at, Cast c);
// The attachment part made when the flag is set at this moment; then the update.
void cast_attach(uint8_t* rdram, vuderu_context* ctx, Site at, Cast c);
// Frozen and held tests, request, transition blend or plain step with the
// copies, then the row's steps in order.
void cast_update(uint8_t* rdram, vuderu_context* ctx, Site at, Cast c);

// ---- queries ----
// v0 = 1 while the transition word is set.
void cast_transition_pending(uint8_t* rdram, vuderu_context* ctx, Cast c);
// v0 = 0 while the transition word (or, unless the row ignores it, the request
// word) is set, else the finished word.
void cast_anim_done(uint8_t* rdram, vuderu_context* ctx, Cast c);
// v0 = 1 when the current animation copy's first word is a0 and its halfword +4 is a1.
void cast_current_anim_is(uint8_t* rdram, vuderu_context* ctx, Cast c);

// ---- timed entry loops (loop 0 or 1 of the row) ----
// a0 = run flag: starts the loop (word, kind word, start on the scene clock,
// index 0) or stops it (word 0, the stop entry when the row has one).
void cast_set_anim_loop(uint8_t* rdram, vuderu_context* ctx, Cast c, uint32_t loop);
// a0 = the object: at most one step of the loop when its time has come.
void cast_loop_step(uint8_t* rdram, vuderu_context* ctx, Cast c, uint32_t loop);

// ---- model fades ----
// a0 = run flag, a1 = timer id, a2 = duration (f32 bits), a3 = start alpha,
// stack words 5-7 = end alpha and the list flags: model_fade_start on the
// actor in the row's form, when a0 is set; the fade word = (a0 != 0).
void cast_fade_start(uint8_t* rdram, vuderu_context* ctx, Site at, Cast c);
// a0 = the object: one model_fade_step; the fade word 1 while it runs.
void cast_fade_step(uint8_t* rdram, vuderu_context* ctx, Cast c);
// v0 = 1 when the fade word is 0.
void cast_fade_done(uint8_t* rdram, vuderu_context* ctx, Cast c);

// ---- helpers the forms and the extras share ----
// The name the controllers' reports give (the address says which function).
inline constexpr const char* kCastName = "cast controller";
// The state record of gathered part `index`, or 0 (reported once for the
// routine at `at`) when the part or its record is missing.
uint32_t cast_gathered_state(uint8_t* rdram, uint32_t index, Site at);
// The part's state shows entry `entry` of `kind`: the entry word at +0x28,
// the kind header's file ids at +0x00 and +0x2C.
void show_kind_model(uint8_t* rdram, uint32_t state, uint32_t kind, uint32_t entry);
// Kind 45's attachment (cast_extras.cpp): its state beyond the common set-up,
// and what the update copies to the part every frame.
void k45_attachment_setup(uint8_t* rdram, uint32_t state);
void k45_attachment_frame(uint8_t* rdram, uint32_t state);

}  // namespace game::script_library
