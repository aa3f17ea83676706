#pragma once
// The addresses that event-scene steps call and read: the script library's
// services (code file 25, at 0x801BF1A0), the event-script support's (code
// file 100, at 0x8038B7E0), the kernel's and the main segment's, and the data
// words the step forms read. Steps reach every service through the lookup.
#include <cstdint>

#include "game/script_library/library_records.h"
#include "game/records/kernel_records.h"
#include "game/sdk/sdk_replaced.h"
#include "game/vram/core.h"
#include "game/vram/event_support.h"
#include "game/vram/kernel.h"
#include "game/vram/script_library.h"
#include "game/vram/sdk.h"
#include "game/vram/sdk_math.h"
#include "game/vram/state.h"
#include "game/records/game_state.h"

namespace game::step_services {

namespace lib = ::game::script_library::vram;

// ---- script library (code file 25: game/vram/script_library.h) ----------
using lib::actor_record;
using lib::actor_record_copy;
using lib::scene_clock_passed;
using lib::scene_clock_elapsed_us;
using lib::scene_clock_elapsed_ticks;
using lib::actor_timer_start;
using lib::actor_timer_start_1;
using lib::actor_timer_stop;
using lib::actor_timer_elapsed_us;
using lib::actor_timer_passed;
using lib::actor_frame_timer_start;
using lib::actor_frame_timer_passed;
using lib::actor_frame_timer_elapsed;
using lib::actor_frame_timer_stop;
using lib::step_wait_set;
using lib::step_wait_done;
using lib::step_wait_clear;
using lib::cast_request_anim;
using lib::cast_request_anim_transition;
using lib::load_kind_files;
using lib::load_kind_file_first;
using lib::cast_resource_add;
using lib::cast_set_anim_request_slot;
using lib::cast_set_transition_request_slot;
using lib::cast_enable_updates;
using lib::cast_k45_set_attachment;
using lib::cast_k45_set_attachment_variant;
using lib::cast_k87_set_attachment;
using lib::cast_k87_set_attachment_variant;
// The library's names for what the scenes call the kind-87 alternate-parts
// option, actor 5's file-record count and the byte-positioned effect spawner.
inline constexpr uint32_t cast_k87_set_alt_parts = lib::cast_k87_set_items;
inline constexpr uint32_t actor5_file_record_add = lib::scene_asset_record_add;
inline constexpr uint32_t spawn_byte_effect = lib::spawn_point_sprite;
using lib::scene_lights_create;
using lib::scene_light_count_set;
using lib::scene_light_colour_set;
using lib::scene_light_direction_set;
using lib::scene_ambient_set;
using lib::scene_fog_clear;
using lib::scene_light_colour_fade;
// The library's re-aimed change of one direction component (a0 light, a1 start
// or stop, a2 mask, a3 target); not in the tree yet, reached at its address.
inline constexpr uint32_t scene_light_direction_change = 0x801CD5C8;
// The effect bursts and their seed resets.
using lib::effect_random_seed_reset_b;
using lib::burst_b_seed_reset;
using lib::debris_burst;
using lib::bubble_burst;
// The effect random numbers (state 1 again; the next unit in f0, 0.0 to 1.0),
// the library's one-object effect spawn and the kind-285 actor's alpha under
// the names the scenes give them.
using lib::effect_random_seed_reset;
using lib::effect_random_unit;
inline constexpr uint32_t effect_object_spawn = lib::spawn_flipbook_sprite_c;
inline constexpr uint32_t cast_k285_set_alpha = lib::model_assembly_set_alpha;

// The per-kind queries and switches of the cast controllers.
struct CastKind {
    uint32_t transition_pending, anim_done, current_anim_is, set_anim_loop;
};
inline constexpr CastKind cast_k41{lib::cast_k41_transition_pending, lib::cast_k41_anim_done,
                                   lib::cast_k41_current_anim_is, lib::cast_k41_set_anim_loop};
inline constexpr CastKind cast_k42{lib::cast_k42_transition_pending, lib::cast_k42_anim_done,
                                   lib::cast_k42_current_anim_is, 0};
inline constexpr CastKind cast_k48{lib::cast_k48_transition_pending, lib::cast_k48_anim_done,
                                   lib::cast_k48_current_anim_is, lib::cast_k48_set_anim_loop};
inline constexpr CastKind cast_k87{lib::cast_k87_transition_pending, lib::cast_k87_anim_done,
                                   lib::cast_k87_current_anim_is, lib::cast_k87_set_anim_loop};
inline constexpr CastKind cast_k45{lib::cast_k45_transition_pending, lib::cast_k45_anim_done, lib::cast_k45_current_anim_is,
                                   lib::cast_k45_set_anim_loop};
inline constexpr CastKind cast_k47{lib::cast_k47_transition_pending, lib::cast_k47_anim_done, lib::cast_k47_current_anim_is, 0};
inline constexpr CastKind cast_k47b{lib::cast_k47b_transition_pending, lib::cast_k47b_anim_done, 0, 0};
inline constexpr CastKind cast_k47c{lib::cast_k47c_transition_pending, lib::cast_k47c_anim_done, lib::cast_k47c_current_anim_is, 0};
inline constexpr CastKind cast_k49{lib::cast_k49_transition_pending, lib::cast_k49_anim_done, lib::cast_k49_current_anim_is,
                                   lib::cast_k49_set_anim_loop};
inline constexpr CastKind cast_k328{lib::cast_k328_transition_pending, lib::cast_k328_anim_done, 0, 0};
// The kind-285 controller (scenes 125-127), the kind-286 controller (126, 127) and the kind-286 actor's alpha.
inline constexpr CastKind cast_k285{lib::cast_k285_transition_pending, lib::cast_k285_anim_done,
                                    lib::cast_k285_current_anim_is, 0};
inline constexpr CastKind cast_k286{lib::cast_k286_transition_pending, lib::cast_k286_anim_done,
                                    lib::cast_k286_current_anim_is, 0};
inline constexpr uint32_t cast_k286_set_alpha = lib::cast_k286_special;
// The five-member cast's kinds 43, 284 and 321, the second kind-87 controller,
// their options and the library's routines the scenes name otherwise.
inline constexpr CastKind cast_k43{lib::cast_k43_transition_pending, lib::cast_k43_anim_done,
                                   lib::cast_k43_current_anim_is, 0};
inline constexpr CastKind cast_k284{lib::cast_k284_transition_pending, lib::cast_k284_anim_done,
                                    lib::cast_k284_current_anim_is, 0};
inline constexpr CastKind cast_k321{lib::cast_k321_transition_pending, lib::cast_k321_anim_done,
                                    lib::cast_k321_current_anim_is, lib::cast_k321_set_anim_loop};
inline constexpr CastKind cast_k87b{lib::cast_k87b_transition_pending, lib::cast_k87b_anim_done, 0,
                                    lib::cast_k87b_set_anim_loop};
using lib::cast_k284_set_attachment;
using lib::cast_k284_set_attachment_variant;
using lib::cast_k321_set_attachment;
using lib::cast_k321_set_attachment_variant;
inline constexpr uint32_t cast_k87b_set_alt_parts = lib::cast_k87b_set_items;
inline constexpr uint32_t cast_k87b_alt_parts_hide = lib::cast_k87b_hide_items;
inline constexpr uint32_t cast_k43_effect_start = lib::cast_k43_set_action;
inline constexpr uint32_t cast_k43_effect_running = lib::cast_k43_action_pending;
inline constexpr uint32_t cast_k87b_effect_start = lib::cast_k87b_set_action;
inline constexpr uint32_t cast_k87b_effect_running = lib::cast_k87b_action_pending;
inline constexpr uint32_t cast_k284_motion_offset = lib::cast_k284_position;  // the address of x, y, z
inline constexpr uint32_t spawn_short_effect = lib::spawn_shared_point_sprite;
inline constexpr uint32_t param_object_create = lib::spawn_follow_sprite;  // a child of actor 3's holder with 14 arguments
using lib::actor_signal_set;
using lib::actor_signal_take;
// Scene 101's cast and falls: kind 50, the options of kinds 49 and 50, the
// kind-87 controllers' word the scenes call their sync (one address each,
// under the library's names), the fall timer and the two-step animation
// request.
inline constexpr CastKind cast_k50{lib::cast_k50_transition_pending, lib::cast_k50_anim_done,
                                   lib::cast_k50_current_anim_is, lib::cast_k50_set_anim_loop};
using lib::cast_k49_set_attachment;
using lib::cast_k49_set_attachment_variant;
using lib::cast_k50_set_attachment;
using lib::cast_k50_set_attachment_variant;
using lib::cast_k87_set_items;
using lib::cast_k87b_set_items;
using lib::fall_timer_start;
using lib::fall_timer_stop;
using lib::fall_timer_active;
using lib::fall_timer_distance;
using lib::cast_anim_two_step;
using lib::cast_anim_two_step_reset;
// Scene 107's cast (kinds 41, 283 and 52): the kind-283 and kind-52
// controllers, their attachment options, and the mapped effect spawns with
// the mapping they apply (the library's effect_map_set is what the scenes
// call effect_mapping_set).
inline constexpr CastKind cast_k283{lib::cast_k283_transition_pending, lib::cast_k283_anim_done,
                                    lib::cast_k283_current_anim_is, lib::cast_k283_set_anim_loop};
inline constexpr CastKind cast_k52{lib::cast_k52_transition_pending, lib::cast_k52_anim_done,
                                   lib::cast_k52_current_anim_is, lib::cast_k52_set_anim_loop};
using lib::cast_k283_set_attachment;
using lib::cast_k283_set_attachment_variant;
using lib::cast_k52_set_attachment;
using lib::cast_k52_set_attachment_variant;
using lib::effect_map_set;
using lib::spawn_effect_model_mapped;
inline constexpr uint32_t effect_mapping_set = lib::effect_map_set;
// Scene 108's cast (kinds 41, 48 and 87): kind 48's second timed loop and the
// controllers' motion vectors (the address of the three floats each copies on
// its update), under the library's names.
inline constexpr uint32_t cast_k48_set_second_anim_loop = lib::cast_k48_set_anim_loop2;
inline constexpr uint32_t cast_k41_motion_vector = lib::cast_k41_position;
inline constexpr uint32_t cast_k48_motion_vector = lib::cast_k48_position;
// The library's follower effect on a cast member (its four accessor routines passed by address).
inline constexpr uint32_t spawn_cast_follow_effect = 0x801C4DD4;
// Scene 110's cast (kinds 44 and 322), kind 322's second look, and the
// particle field: its seed reset, its start and its parameter setter under the
// names the scenes give them.
inline constexpr CastKind cast_k44{lib::cast_k44_transition_pending, lib::cast_k44_anim_done,
                                   lib::cast_k44_current_anim_is, lib::cast_k44_set_anim_loop};
inline constexpr CastKind cast_k322{lib::cast_k322_transition_pending, lib::cast_k322_anim_done,
                                    lib::cast_k322_current_anim_is, lib::cast_k322_set_anim_loop};
inline constexpr uint32_t cast_k322_set_alt_look = lib::cast_k322_set_pose;
using lib::effect_random_reset;
inline constexpr uint32_t particle_burst_spawn = lib::snowfall_start;
inline constexpr uint32_t particle_burst_params_set = lib::snowfall_params_set;
// Scene 115's effects under the names the scenes give them: the shake effect
// (it pushes camera-shake pattern 2), the camera-facing sprites and their
// kill flag, and the three-part effect with its move between two pose blocks.
inline constexpr uint32_t spawn_shake_effect = lib::spawn_shaking_effect;
inline constexpr uint32_t spawn_sprite_effect = lib::spawn_flame_sprite;
inline constexpr uint32_t sprite_effects_set_kill = lib::flame_sprites_kill_set;
inline constexpr uint32_t three_part_effect_start = lib::spawn_triple_model;
inline constexpr uint32_t three_part_effect_stop = lib::triple_model_stop;
inline constexpr uint32_t three_part_effect_move_start = lib::triple_model_blend_timer_start;
inline constexpr uint32_t three_part_effect_move_step = lib::triple_model_blend_step;

// Scene 109's cast (kinds 41, 54, 45, the second 45 and 87) and effects: the
// kind-54 and second kind-45 controllers, the options the scenes name
// otherwise (under the library's names), the screen overlay and the
// framebuffer effect.
inline constexpr CastKind cast_k54{lib::cast_k54_transition_pending, lib::cast_k54_anim_done, 0, lib::cast_k54_set_anim_loop};
inline constexpr CastKind cast_k45b{lib::cast_k45b_transition_pending, lib::cast_k45b_anim_done, 0, lib::cast_k45b_set_anim_loop};
inline constexpr uint32_t cast_k41_set_alt_look = lib::cast_k41_set_alt_entries;
inline constexpr uint32_t cast_k41_set_part_override = lib::cast_k41_set_item;
inline constexpr uint32_t cast_k45_set_part_override = lib::cast_k45_set_item;
inline constexpr uint32_t cast_k87_set_part_override = lib::cast_k87_set_items;
using lib::cast_k87_hide_part19;
inline constexpr uint32_t screen_overlay_start = lib::spawn_effect_pair;
inline constexpr uint32_t screen_overlay_show = lib::effect_pair_mode_set;
inline constexpr uint32_t framebuffer_effect_start = lib::spawn_screen_capture;
inline constexpr uint32_t fullscreen_effect_done = lib::screen_capture_done;
// Scene 125's cast (kinds 41, 45, 328 and 285; the kind-285 controller is
// above): the kind-328 hover and the two controllers' part shades that reset
// their scripted model sequences, under the names the scenes give them, and
// the two sequences themselves.
inline constexpr uint32_t cast_k328_set_hover = lib::cast_k328_set_bobbing;
inline constexpr uint32_t cast_k328_set_part_shade = lib::model_dissolve_prepare;
inline constexpr uint32_t cast_k285_set_part_shade = lib::model_assembly_prepare;
using lib::func_801D38B4_11DDED4;
using lib::func_801D7798_11E1DB8;

// ---- event-script support (code file 100) -------------------------------------
inline constexpr uint32_t camera_set_eye = 0x8038BD50;
inline constexpr uint32_t camera_set_look_at = 0x8038BD88;
inline constexpr uint32_t camera_set_fovy = 0x8038BE98;
inline constexpr uint32_t camera_set_fovy_33 = 0x8038BEAC;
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
// The camera eye and look-at point moved by (f12, f14, a2), and file 100's
// word only its reset clears, under the event support's names.
inline constexpr uint32_t camera_eye_add = ::game::event_support::vram::camera_move_eye;
inline constexpr uint32_t camera_look_at_add = ::game::event_support::vram::camera_move_look_at;
inline constexpr uint32_t support_flag_set = ::game::event_support::vram::support_aux_word_set;
inline constexpr uint32_t support_copy_bytes = ::game::event_support::vram::support_copy_bytes;
inline constexpr uint32_t support_sound_playing = ::game::event_support::vram::support_sound_playing;
// The moving sound the scenes call their sound path: set up with its two
// points, frames, sound, triggers and cycle limit, then stepped a frame a call.
inline constexpr uint32_t sound_path_start = ::game::event_support::vram::moving_sound_setup;
inline constexpr uint32_t sound_path_step = ::game::event_support::vram::moving_sound_step;
inline constexpr uint32_t support_sound_ring_add = ::game::event_support::vram::support_sound_ring_add;
inline constexpr uint32_t support_sound_ring_busy = ::game::event_support::vram::support_sound_ring_busy;
// A message opened at once; the message-mode halfword set and held for a count of frames, and its step.
inline constexpr uint32_t support_message_open = ::game::event_support::vram::support_message_open;
// The message value halfword set, and its comparison with the halfword beside it.
inline constexpr uint32_t support_state_halfword_set = ::game::event_support::vram::message_value_set;
inline constexpr uint32_t state_halfwords_equal = ::game::vram::state_pair_equal;
// The support file's option word beside the shake scale (set to 1 by a few scenes' set-up).
inline constexpr uint32_t support_option_set = ::game::event_support::vram::support_aux_word_set;
inline constexpr uint32_t support_message_halfword_pulse = ::game::event_support::vram::value_hold_start;
inline constexpr uint32_t message_mode_pulse_step = ::game::event_support::vram::value_hold_step;

// ---- kernel, core services and the main segment -------------------------------
inline constexpr uint32_t part_create = ::game::vram::part_create;
inline constexpr uint32_t object_gather_parts = ::game::vram::object_gather_parts;
inline constexpr uint32_t object_create_child = ::game::vram::object_create_child;
inline constexpr uint32_t is_high_resolution = ::game::vram::is_high_resolution;
inline constexpr uint32_t resource_resolve = ::game::vram::resource_resolve;
inline constexpr uint32_t text_print = ::game::vram::text_print;
inline constexpr uint32_t set_part_animation = ::game::vram::set_part_animation;
inline constexpr uint32_t kind_entry_address = ::game::vram::kind_entry_address;
inline constexpr uint32_t high_resolution_option_set = ::game::vram::high_resolution_option_set;

// ---- the SDK's single-precision sine and cosine (f12 radians, f0) --------------
inline constexpr uint32_t float_sin = ::game::vram::float_sin;
inline constexpr uint32_t float_cos = ::game::vram::float_cos;

// ---- runtime ------------------------------------------------------------------
inline constexpr uint32_t ull_to_d = 0x80034C24;  // u64 in a0:a1 to a double in f0

// ---- data words -------------------------------------------------------------------
inline constexpr uint32_t kFadeRunningByte = gs::at(gs::transition_running);  // nonzero while a screen fade runs
inline constexpr uint32_t kSkipHalfword = 0x80089354;     // START may skip only while 0
inline constexpr uint32_t kDirectorObjectWord = ::game::script_library::director::kDirectorObject;
inline constexpr uint32_t kLightDriverObjectWord = ::game::script_library::lights::kManagerObject;
inline constexpr uint32_t kLightDriverPartsWord = ::game::script_library::lights::kManagerParts;
inline constexpr uint32_t kCastManagerObjectWord = ::game::script_library::cast::kManagerObject;
inline constexpr uint32_t kCameraPartWord = gs::at(gs::camera_view_part);
inline constexpr uint32_t kGatheredParts = 0x8008DA88;  // the object pass's gathered-part table
inline constexpr uint32_t kFrameBufferIndex = 0x8008934C;  // halfword: the frame's display-list buffer, 0 or 1

// The actor script record: slot n's current step at record + 0xC + 24 n.
inline constexpr uint32_t kActorRecordBytes = ::game::script_library::actor::kRecordSize;
inline constexpr uint32_t slot_step_offset(int32_t slot) { return 0xC + 24u * static_cast<uint32_t>(slot); }

}  // namespace game::step_services

static_assert(game::step_services::cast_k48_set_second_anim_loop == 0x801CF4B0 && game::step_services::cast_k41_motion_vector == 0x801CE2C4 &&
              game::step_services::cast_k48_motion_vector == 0x801CF40C && game::step_services::cast_k48.current_anim_is == 0x801CF418 &&
              game::step_services::camera_eye_add == 0x8038BDC0 && game::step_services::camera_look_at_add == 0x8038BE10 &&
              game::step_services::support_flag_set == 0x8038C53C && game::step_services::cast_k87_set_alt_parts == 0x801D048C);
static_assert(game::step_services::effect_random_seed_reset == 0x801C78C0 && game::step_services::effect_random_unit == 0x801C78F8 &&
              game::step_services::effect_object_spawn == 0x801C81F0 && game::step_services::cast_k285_set_alpha == 0x801D82B8 &&
              game::step_services::cast_k286_set_alpha == 0x801D8ADC && game::step_services::cast_k286.anim_done == 0x801D89C8);
static_assert(game::step_services::sound_path_start == 0x8038D5F4 && game::step_services::sound_path_step == 0x8038D660);
static_assert(game::step_services::kFadeRunningByte == 0x801BBD54 && game::step_services::kCameraPartWord == 0x801BBCD8);
static_assert(game::step_services::cast_k52.transition_pending == 0x801D58DC && game::step_services::cast_k52.anim_done == 0x801D58EC &&
              game::step_services::cast_k52.current_anim_is == 0x801D5998 && game::step_services::cast_k52.set_anim_loop == 0x801D5938);
static_assert(game::step_services::cast_k44.set_anim_loop == 0x801D6AB8 && game::step_services::cast_k322.transition_pending == 0x801D6FB0 &&
              game::step_services::cast_k322_set_alt_look == 0x801D70A4 && game::step_services::effect_random_reset == 0x801C7944 &&
              game::step_services::particle_burst_spawn == 0x801C7964 && game::step_services::particle_burst_params_set == 0x801C7A74);
static_assert(game::step_services::cast_k54.transition_pending == 0x801D62C0 && game::step_services::cast_k45b.anim_done == 0x801D5E50 &&
              game::step_services::cast_k45b.set_anim_loop == 0x801D5DF8 && game::step_services::cast_k41_set_alt_look == 0x801CE3C4 &&
              game::step_services::screen_overlay_start == 0x801C7AB8 && game::step_services::screen_overlay_show == 0x801C7B30 &&
              game::step_services::framebuffer_effect_start == 0x801C5B2C && game::step_services::fullscreen_effect_done == 0x801C5BD4);
static_assert(game::step_services::spawn_shake_effect == 0x801C7D0C && game::step_services::spawn_sprite_effect == 0x801C86FC &&
              game::step_services::sprite_effects_set_kill == 0x801C8788 && game::step_services::three_part_effect_start == 0x801C7B3C &&
              game::step_services::three_part_effect_stop == 0x801C7B88 && game::step_services::three_part_effect_move_start == 0x801C7BE4 &&
              game::step_services::three_part_effect_move_step == 0x801C7C08);
static_assert(game::step_services::cast_k328_set_hover == 0x801D3750 && game::step_services::cast_k328_set_part_shade == 0x801D3788 &&
              game::step_services::cast_k285_set_part_shade == 0x801D766C && game::step_services::cast_k285.current_anim_is == 0x801D7634);
