#pragma once
// Game addresses of code file 25 (the script library): the routines of its two
// listings, then the file's routines that are not written yet, which the
// written ones and the scene steps call through the lookup.
#include "game/support/listing.h"

namespace game::script_library::vram {
#define GAME_LISTING "game/script_library/library_routines.def"
#include "game/support/listing_vram.inc"
#define GAME_LISTING "game/script_library/effect_routines.def"
#include "game/support/listing_vram.inc"

// ---- the file's routines not written yet ------------------------------------------
// The director, its cuts and exits.
// Actor records and commands.
// Clock, timers and pause.
// Hand-over: signals, checkpoints, step waits, phases.
// Kind files and resource files.
inline constexpr uint32_t load_kind_files = 0x801C2420;
inline constexpr uint32_t load_kind_file_second = 0x801C2590;
inline constexpr uint32_t event_rumble_init = 0x801C276C;
inline constexpr uint32_t load_kind_file = 0x801C27BC;
inline constexpr uint32_t release_resource_file = 0x801C288C;
// The cast manager, requests and part animators.
inline constexpr uint32_t cast_manager_start = 0x801CC210;
inline constexpr uint32_t cast_manager_run_state = 0x801CC2C8;
inline constexpr uint32_t cast_request_anim = 0x801CC470;
inline constexpr uint32_t cast_anim_two_step_reset = 0x801CC550;
inline constexpr uint32_t part_animator_tick = 0x801CC6F4;
inline constexpr uint32_t part_animator_set_active = 0x801CC888;
inline constexpr uint32_t cast_resources_reset = 0x801CC9FC;
inline constexpr uint32_t cast_request_slots_reset = 0x801CCA44;
inline constexpr uint32_t cast_manager_idle_state = 0x801CCCC8;
// The light manager.
inline constexpr uint32_t scene_lights_start = 0x801CCD20;
inline constexpr uint32_t scene_lights_wait_state = 0x801CCD60;
inline constexpr uint32_t scene_lights_run_state = 0x801CCDAC;
inline constexpr uint32_t scene_light_count_set = 0x801CCE0C;
inline constexpr uint32_t scene_ambient_set = 0x801CCE50;
inline constexpr uint32_t scene_light_colour_set = 0x801CCE88;
inline constexpr uint32_t scene_light_direction_set = 0x801CCEC8;
inline constexpr uint32_t scene_lights_create = 0x801CCF48;
inline constexpr uint32_t scene_fog_clear = 0x801CD044;
inline constexpr uint32_t scene_ambient_fade_start = 0x801CD354;
inline constexpr uint32_t scene_ambient_fade_step = 0x801CD378;
inline constexpr uint32_t scene_light_direction_change = 0x801CD5C8;
inline constexpr uint32_t scene_lights_restart = 0x801CDB94;
inline constexpr uint32_t scene_lights_idle_state_2 = 0x801CDBC8;
// The scene asset manager.
inline constexpr uint32_t scene_assets_start = 0x801CDBF0;
inline constexpr uint32_t scene_assets_wait_state = 0x801CDC8C;
inline constexpr uint32_t scene_asset_record_add = 0x801CDD20;
inline constexpr uint32_t scene_assets_idle_state = 0x801CDE28;
// Cast controllers' queries and switches the scene steps call.
inline constexpr uint32_t cast_k41_transition_pending = 0x801CE274;
inline constexpr uint32_t cast_k41_anim_done = 0x801CE284;
inline constexpr uint32_t cast_k41_current_anim_is = 0x801CE2D0;
inline constexpr uint32_t cast_k45_set_anim_loop = 0x801CED5C;
inline constexpr uint32_t cast_k45_transition_pending = 0x801CEDD4;
inline constexpr uint32_t cast_k45_anim_done = 0x801CEDE4;
inline constexpr uint32_t cast_k49_set_anim_loop = 0x801D2034;
inline constexpr uint32_t cast_k49_transition_pending = 0x801D20AC;
inline constexpr uint32_t cast_k49_anim_done = 0x801D20BC;
inline constexpr uint32_t cast_k47_transition_pending = 0x801D2C00;
inline constexpr uint32_t cast_k47_anim_done = 0x801D2C10;
inline constexpr uint32_t cast_k47b_transition_pending = 0x801D2F30;
inline constexpr uint32_t cast_k47b_anim_done = 0x801D2F40;
inline constexpr uint32_t cast_k328_transition_pending = 0x801D3620;
inline constexpr uint32_t cast_k328_anim_done = 0x801D3630;
// Cast controllers' pending-action words, read by the skip test.
inline constexpr uint32_t cast_k87b_action_pending = 0x801D0AF8;
inline constexpr uint32_t cast_k43_action_pending = 0x801D1B04;
inline constexpr uint32_t cast_k44_action_pending = 0x801D6A1C;
}  // namespace game::script_library::vram
