#pragma once
// The addresses that event-scene steps call and read: the script library's
// services (code file 25, at 0x801BF1A0), the event-script support's (code
// file 100, at 0x8038B7E0), the kernel's and the main segment's, and the data
// words the step forms read. Steps reach every service through the lookup.
#include <cstdint>

#include "game/state/game_state.h"

namespace game::step_services {

// ---- script library (code file 25) -------------------------------------------
inline constexpr uint32_t actor_record = 0x801BF6B0;
inline constexpr uint32_t actor_record_copy = 0x801BF628;
inline constexpr uint32_t scene_clock_passed = 0x801C0B8C;
inline constexpr uint32_t scene_clock_elapsed_us = 0x801C0B2C;
inline constexpr uint32_t actor_timer_start = 0x801C0D04;
inline constexpr uint32_t actor_timer_start_1 = 0x801CD074;
inline constexpr uint32_t actor_timer_stop = 0x801C0EB0;
inline constexpr uint32_t actor_timer_elapsed_us = 0x801C0F18;
inline constexpr uint32_t actor_timer_passed = 0x801C0DE4;
inline constexpr uint32_t actor_frame_timer_start = 0x801C1000;
inline constexpr uint32_t actor_frame_timer_passed = 0x801C1088;
inline constexpr uint32_t actor_frame_timer_elapsed = 0x801C1134;
inline constexpr uint32_t actor_frame_timer_stop = 0x801C10D8;
inline constexpr uint32_t step_wait_set = 0x801C18CC;
inline constexpr uint32_t step_wait_done = 0x801C1B1C;
inline constexpr uint32_t step_wait_clear = 0x801C1974;
inline constexpr uint32_t cast_request_anim = 0x801CC470;
inline constexpr uint32_t cast_request_anim_transition = 0x801CC4D8;
inline constexpr uint32_t load_kind_files = 0x801C2420;
inline constexpr uint32_t load_kind_file_first = 0x801C2570;
inline constexpr uint32_t cast_resource_add = 0x801CC318;
inline constexpr uint32_t scene_lights_create = 0x801CCF48;
inline constexpr uint32_t scene_light_count_set = 0x801CCE0C;
inline constexpr uint32_t scene_light_colour_set = 0x801CCE88;
inline constexpr uint32_t scene_light_direction_set = 0x801CCEC8;
inline constexpr uint32_t scene_ambient_set = 0x801CCE50;
inline constexpr uint32_t scene_fog_clear = 0x801CD044;
inline constexpr uint32_t scene_light_colour_fade = 0x801CD098;

// The per-kind queries and switches of the cast controllers.
struct CastKind {
    uint32_t transition_pending, anim_done, current_anim_is, set_anim_loop;
};
inline constexpr CastKind cast_k41{0x801CE274, 0x801CE284, 0x801CE2D0, 0};
inline constexpr CastKind cast_k45{0x801CEDD4, 0x801CEDE4, 0, 0x801CED5C};
inline constexpr CastKind cast_k47{0x801D2C00, 0x801D2C10, 0, 0};
inline constexpr CastKind cast_k47b{0x801D2F30, 0x801D2F40, 0, 0};
inline constexpr CastKind cast_k49{0x801D20AC, 0x801D20BC, 0, 0x801D2034};
inline constexpr CastKind cast_k328{0x801D3620, 0x801D3630, 0, 0};

// ---- event-script support (code file 100) -------------------------------------
inline constexpr uint32_t camera_set_eye = 0x8038BD50;
inline constexpr uint32_t camera_set_look_at = 0x8038BD88;
inline constexpr uint32_t camera_set_fovy = 0x8038BE98;
inline constexpr uint32_t camera_set_near = 0x8038BEC8;
inline constexpr uint32_t camera_path_timer_start = 0x8038BED4;
inline constexpr uint32_t camera_path_fovy_timer_start = 0x8038C158;
inline constexpr uint32_t camera_path_fovy_step = 0x8038C17C;
inline constexpr uint32_t camera_path_step_no_fovy = 0x8038BEF8;  // camera_path_step
inline constexpr uint32_t camera_shake_push = 0x8038C4D8;
inline constexpr uint32_t message_sequence_start = 0x8038CB60;
inline constexpr uint32_t message_sequence_step = 0x8038CBF0;
inline constexpr uint32_t support_sound_play = 0x8038D28C;
inline constexpr uint32_t scene_sound_at_point = 0x8038D33C;
inline constexpr uint32_t support_cast_resource_add = 0x8038BA70;
inline constexpr uint32_t support_file_record_add = 0x8038BA8C;
inline constexpr uint32_t support_fade_begin = 0x8038C97C;

// ---- runtime ------------------------------------------------------------------
inline constexpr uint32_t ull_to_d = 0x80034C24;  // u64 in a0:a1 to a double in f0

// ---- data words -------------------------------------------------------------------
inline constexpr uint32_t kFadeRunningByte = gs::at(gs::transition_running);  // nonzero while a screen fade runs
inline constexpr uint32_t kSkipHalfword = 0x80089354;     // START may skip only while 0
inline constexpr uint32_t kDirectorObjectWord = 0x801D8D60;
inline constexpr uint32_t kLightDriverObjectWord = 0x801DABB8;
inline constexpr uint32_t kLightDriverPartsWord = 0x801DABBC;
inline constexpr uint32_t kCastManagerObjectWord = 0x801DAB14;
inline constexpr uint32_t kCameraPartWord = gs::at(gs::camera_view_part);

// The actor script record: slot n's current step at record + 0xC + 24 n.
inline constexpr uint32_t kActorRecordBytes = 504;
inline constexpr uint32_t slot_step_offset(int32_t slot) { return 0xC + 24u * static_cast<uint32_t>(slot); }

}  // namespace game::step_services

static_assert(game::step_services::kFadeRunningByte == 0x801BBD54 && game::step_services::kCameraPartWord == 0x801BBCD8);
