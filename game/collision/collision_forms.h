#pragma once
// The forms of the collision folder's families (rows of collision_routines.def):
// the list type filters, one per list, and the segment query entries, one per
// filter. Their bodies are in type_filters.cpp.
#include <cstdint>

#include "game/support/family.h"
#include "game/vram/collision.h"
#include "runtime/vuderu_context.h"

namespace game {

// a0 type byte: v0 = 0 when its surface type (a0 & 0x3F) is in the 0xFF-ended
// byte list at `list`, else 1.
void list_type_filter(uint8_t* rdram, vuderu_context* ctx, uint32_t list);
// Installs `filter` in the type filter word and runs segment_hit_test_core with
// the entry's own arguments (start f12, f14, a2; end a3 and two stack words).
void segment_query_entry(uint8_t* rdram, vuderu_context* ctx, uint32_t filter);
// a0 camera controller: one step of the camera move; `main` once it has ended
// (camera_controllers.cpp).
void camera_blend_step(uint8_t* rdram, vuderu_context* ctx, uint32_t main);
// a0 camera object: its view part from `part_template`, registered as the
// camera, then `main`, or `wait` while a stepped move runs (camera_controllers.cpp).
void camera_object_start(uint8_t* rdram, vuderu_context* ctx, uint32_t part_template, uint32_t main, uint32_t wait);

}  // namespace game

namespace game {

// What the tracking, side and offset cameras place each frame (camera_steady_states.cpp).
enum class SteadyPlacement : uint8_t { tracking, side, offset };
// a0 camera object, once a frame: the request check (blend state `blend`), the
// camera's own placement, the view heading from the player's position kept at
// `previous` (three floats), and the up vector from the view angles.
void steady_camera_step(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t blend, uint32_t previous,
                        SteadyPlacement placement);

// One pair camera's records and constants (pair_cameras.cpp).
struct PairCamera {
    uint32_t part_template;
    uint32_t record;        // s16 yaw, framed and stored positions
    uint32_t look_copy;     // three floats: the look-at of the last frame
    uint32_t swing;         // the per-frame state
    uint32_t follow_up;     // the state after the swing
    int32_t target_offset;  // added to the bearing of the line between the figures
    double growth;          // radius growth factor
    uint32_t radius_base;   // f64
    uint32_t height_base;   // f64
    uint32_t hit_test;      // the segment query from the look-at to the eye
    bool hit_is_one;        // a hit is a result of 1 (else any nonzero result)
    bool phase_gated;       // the set-up frames the figures only at phase 0 (else applies set 0)
    uint32_t bearing_out;   // s16: the second figure's bearing off the view at the swing's end (0: none)
};
inline constexpr PairCamera kPairCamera{0x801639DC, 0x801BBAF0, 0x80163980, vram::pair_camera_swing,
                                        vram::encounter_orbit_camera_state, 7680, 0.25, 0x80188028, 0x80188030,
                                        vram::segment_hit_test_filter1, false, true, 0x8016398C};
inline constexpr PairCamera kPairCameraB{0x80163C78, 0x801BBB40, 0x80163C20, vram::pair_camera_b_swing,
                                         vram::encounter_camera_update, -2048, 0.5, 0x80188E20, 0x80188E28,
                                         vram::segment_hit_test, true, false, 0};
// a0 camera object: the pair camera's set-up and its swing toward the target yaw.
void pair_camera_setup(uint8_t* rdram, vuderu_context* ctx, const PairCamera& row);
void pair_camera_swing_step(uint8_t* rdram, vuderu_context* ctx, const PairCamera& row);

}  // namespace game
