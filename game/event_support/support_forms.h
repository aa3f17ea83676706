#pragma once
// The forms of code file 100's routines that come in families (rows of
// event_support_routines.def): the actor drivers, the camera setters and the
// timed camera paths. Their bodies are in support_forms.cpp and camera.cpp.
#include <cstdint>

#include "game/event_support/support_records.h"
#include "game/script_library/library_forms.h"
#include "game/support/family.h"
#include "game/vram/event_support.h"
#include "runtime/vuderu_context.h"

namespace game::event_support {

// ---- Actor drivers ---------------------------------------------------------------------
// A director-run driver: its words, its reset and per-frame hooks, a word its
// reset clears last (0: none), and whether the camera shake follows its command.
struct Driver {
    DriverWords words;
    uint32_t reset_hook, frame_hook, cleared_after_reset;
    bool shake;
};
inline constexpr Driver kCameraDriver{kActor0, vram::support_camera_reset_hook, vram::support_camera_frame_hook, 0, true};
inline constexpr Driver kFadeDriver{kActor6, vram::support_fade_reset_hook, vram::support_fade_frame_hook, 0, false};
inline constexpr Driver kMessageDriver{kActor7, vram::support_message_reset_hook, vram::support_message_frame_hook,
                                       message::kOpenWord, false};
inline constexpr Driver kSoundDriver{kActor8, vram::support_sound_reset_hook, vram::support_sound_frame_hook, 0, false};

// Ready flag 0, the reset hook with the two argument words, the actor's record
// initialised, ready flag 1 (then the cleared word).
void driver_reset(uint8_t* rdram, vuderu_context* ctx, const Driver& d);
// While the scene runs: argument words 0, the actor's command, the shake for
// actor 0, the per-frame hook.
void driver_frame(uint8_t* rdram, vuderu_context* ctx, const Driver& d);

// A driver object: its words, its wait and run states and the routine its
// entry state resets its resources with (actor 3 also clears the arrays' counts).
struct DriverObject {
    DriverWords words;
    uint32_t wait_state, run_state, resources_reset;
    bool clears_counts;
};
inline constexpr DriverObject kActor2Object{kActor2, vram::support_actor2_wait_state, vram::support_actor2_run_state,
                                            vram::support_actor2_record_reset, false};
inline constexpr DriverObject kActor3Object{kActor3, vram::support_actor3_wait_state, vram::support_actor3_run_state,
                                            vram::support_resources_register, true};
inline constexpr script_library::Manager kActor2Run{kActor2.first, kActor2.second, kActor2.table, kActor2.actor,
                                                    kActor2.buffer};
inline constexpr script_library::Manager kActor3Run{kActor3.first, kActor3.second, kActor3.table, kActor3.actor,
                                                    kActor3.buffer};

// Both arrays emptied: counts 0, twenty records each marked empty.
inline constexpr script_library::ResourceArrays kSupportResources{resources::kCastCount, resources::kFileCount,
                                                                  resources::kCapacity, resources::kCast,
                                                                  resources::kFiles};

// Entry state: ready flag and words 0, record initialised, resources reset, then the wait state.
void driver_object_entry(uint8_t* rdram, vuderu_context* ctx, const DriverObject& o);
// Wait state: ready flag 1 every frame; the run state once the scene runs.
void driver_object_wait(uint8_t* rdram, vuderu_context* ctx, const DriverObject& o);

// ---- Camera ------------------------------------------------------------------------------
// The camera slot's fields (floats).
namespace camera_slot {
inline constexpr uint32_t kNodeWord = 0x801BBCD8;  // the camera node; its word +0x2C is the slot
inline constexpr uint32_t kNodeSlot = 0x2C;
inline constexpr uint32_t fovy = 0x1C, eye = 0x30, look_at = 0x3C, up = 0x48;
inline constexpr uint32_t kNear = 0x801BBE8C, kFar = 0x801BBE90;  // game state floats
}  // namespace camera_slot

// The camera slot's address, read anew; 0 (reported once for the routine at
// `at`) when the node or slot word is 0 or outside RDRAM.
uint32_t camera_slot_address(uint8_t* rdram, Site at);
// Slot field `field` = v, skipped without a slot.
void camera_field_store(uint8_t* rdram, Site at, uint32_t field, float v);

// (f12, f14, a2) to the three floats from `field`.
void camera_set(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t field);
// The three floats from `field` += (f12, f14, a2), each component in turn.
void camera_move(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t field);
// The field of view = f12, or `value` for a row that gives one.
void camera_fovy_set(uint8_t* rdram, vuderu_context* ctx, Site at, bool from_f12, float value);
// `start`(0, id): an actor-0 timer for a path.
void camera_timer_start(uint8_t* rdram, vuderu_context* ctx, uint32_t start, uint32_t id);

// A timed path: its actor-0 timer, the double scale of its times, and whether
// it moves the eye and look-at and the field of view.
struct TimedPath {
    uint32_t timer, scale;
    bool poses, fovy;
};
inline constexpr TimedPath kPathPoses{camera::kPathTimer, camera::kPathScale, true, false};
inline constexpr TimedPath kPathPosesFovy{camera::kPathTimer, camera::kPathFovyScale, true, true};
inline constexpr TimedPath kFovyOnly{camera::kFovyOnlyTimer, camera::kFovyOnlyScale, false, true};
// v0 = 1 once t1 (f14) has passed (the timer stopped, nothing written), else
// 0, with the pose at fraction s of [t0, t1] written from t0 on.
void timed_path(uint8_t* rdram, vuderu_context* ctx, Site at, const TimedPath& p);

}  // namespace game::event_support
