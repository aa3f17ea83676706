#pragma once
// The game state record: the main segment's global record at 0x801BBBF0, one
// fixed layout that every code file addresses by absolute address. Each field's
// offset is named here once; code reads it as `gs::at(gs::area_number)`.
// Blocks that belong to one mechanism are named here and laid out with it.
#include <cstdint>

namespace game::gs {

inline constexpr uint32_t kBase = 0x801BBBF0;
inline constexpr uint32_t at(uint32_t offset) { return kBase + offset; }

// Bytes cleared by a new game (from the start of the record).
inline constexpr uint32_t kNewGameClear = 0x1158;

// ---- Area and entry ---------------------------------------------------------
inline constexpr uint32_t game_cleared = 0x00;        // u8, set once the game is cleared
inline constexpr uint32_t area_flags = 0x02;          // u16 mask of area variants
inline constexpr uint32_t area_number = 0x04;         // u16
inline constexpr uint32_t entry_number = 0x06;        // u16, tested as a mask
inline constexpr uint32_t marker_actor_id = 0x08;     // u16, the marker the player used
inline constexpr uint32_t play_clock = 0x0A;          // u16, hours * 64 + minutes
inline constexpr uint32_t sound_players = 0x0E;       // u16 x 4: sound ids of players 0..3
inline constexpr uint32_t game_byte_16 = 0x16;        // u8
inline constexpr uint32_t fixed_yaw = 0x17;           // u8, option setting
inline constexpr uint32_t stick_factor_y = 0x18;      // s8, option setting
inline constexpr uint32_t option_byte_19 = 0x19;      // s8, option setting
inline constexpr uint32_t special_mode = 0x1A;        // u8
inline constexpr uint32_t option_byte_1b = 0x1B;      // u8, option setting
inline constexpr uint32_t option_byte_1c = 0x1C;      // u8, option setting
inline constexpr uint32_t level = 0x1D;               // u8, row of the field code's three-entry tables
inline constexpr uint32_t code_buffer = 0x20;         // word, the reserved code buffer
inline constexpr uint32_t standing_block = 0x28;      // u8, nonzero: a type-5 floor is no contact object
inline constexpr uint32_t random_seed = 0x2A;         // u16
inline constexpr uint32_t scene_id = 0x2C;            // u16
inline constexpr uint32_t map_area_number = 0x2E;     // u16
inline constexpr uint32_t frame_counter = 0x30;       // u16
inline constexpr uint32_t entry_heading = 0x32;       // s16, 8192 per turn

// ---- Class parents (see class_spawning.cpp) ----------------------------------
inline constexpr uint32_t parent_area = 0x3C;         // classes 8 and above: the area object
inline constexpr uint32_t parent_class0 = 0x40;
inline constexpr uint32_t parent_class346 = 0x44;     // classes 3, 4 and 6
inline constexpr uint32_t parent_class1 = 0x4C;
inline constexpr uint32_t parent_class27 = 0x50;      // classes 2 and 7 (the collision objects)
inline constexpr uint32_t camera_object = 0x54;
inline constexpr uint32_t scene4_object = 0x58;

// ---- Pads, player and camera -------------------------------------------------
// Pad records: 32 bytes each, the kernel's pad layout (+2 held, +4 newly pressed,
// +6 stick x, +8 stick y, +0xA stick-direction bits).
inline constexpr uint32_t neutral_pad = 0x5C;         // 32-byte neutral pad record
inline constexpr uint32_t pad_copy = 0x7C;            // 32-byte pad record copy
inline constexpr uint32_t player_pad = 0x9C;          // 32-byte player side pad record
inline constexpr uint32_t other_pad = 0xBC;           // 32-byte other side pad record
inline constexpr uint32_t player_object = 0xDC;       // the player side's current object
inline constexpr uint32_t player_root_part = 0xE0;
inline constexpr uint32_t camera_object_copy = 0xE4;
inline constexpr uint32_t camera_view_part = 0xE8;
inline constexpr uint32_t other_object = 0xEC;
inline constexpr uint32_t other_root_part = 0xF0;
inline constexpr uint32_t opponent_variant = 0xF4;    // u8
inline constexpr uint32_t support_switch = 0xF5;      // u8
inline constexpr uint32_t camera_active = support_switch;  // the same byte: 0 holds the field camera
inline constexpr uint32_t opponent_choice = 0xF7;     // u8
inline constexpr uint32_t resume_routine = 0xF8;      // word
inline constexpr uint32_t spawn_count = 0x104;        // u16
inline constexpr uint32_t selected_tag = 0x108;       // u8

// ---- Fades, transitions and demos ----------------------------------------------
inline constexpr uint32_t fade_block = 0x154;         // fade parameters and object (+0x154..+0x160)
inline constexpr uint32_t fade_duration = 0x154;      // u16, frames
inline constexpr uint32_t fade_hold = 0x156;          // u16, frames
inline constexpr uint32_t fade_counter = 0x158;       // u16
inline constexpr uint32_t fade_colour = 0x15A;        // 3 x u8, red, green, blue
inline constexpr uint32_t fade_control = 0x15D;       // u8: kind, 0x10 rising, 0x20 falling, 0x80 object
inline constexpr uint32_t fade_layer = 0x15E;         // u8, nonzero: layer 128, else 4
inline constexpr uint32_t fade_object = 0x160;        // word
inline constexpr uint32_t transition_running = 0x164; // u8, a screen fade is running
inline constexpr uint32_t entry_effect = 0x165;       // u8
inline constexpr uint32_t leaving_effect = 0x166;     // u8
inline constexpr uint32_t lighting_mode = 0x168;      // u16
inline constexpr uint32_t demo_request = 0x16A;          // u8 0-4, the requested demo state
inline constexpr uint32_t demo_mode = 0x16B;          // u8, 2 while a demo plays
inline constexpr uint32_t demo_variant = 0x16C;       // u8 0-1
inline constexpr uint32_t demo_number = 0x16D;        // u8 0-3
inline constexpr uint32_t demo_record_index = 0x16E; // u16, next demo record (or frames counted)
inline constexpr uint32_t demo_script = 0x170;        // word, the demo script's address, 0 = none
inline constexpr uint32_t demo_second_block = 0x174;  // word, the second resource of demo request 4
inline constexpr uint32_t demo_saved_level = 0x17A;   // u16, level byte + 1 kept while a demo plays
inline constexpr uint32_t transition_type = 0x17C;    // u8 1-36
inline constexpr uint32_t change_pending = 0x17D;     // u8
inline constexpr uint32_t area_phase = 0x17E;         // u8, main mode: 7 entry wait, 8 run, 9 exit wait
inline constexpr uint32_t transition_class = 0x17F;   // u8 0-5
inline constexpr uint32_t load_mode = 0x180;          // u8
inline constexpr uint32_t resource_waited = 0x181;    // u8, a file request or area event this frame
inline constexpr uint32_t resource_waited_last = 0x182;  // u8, in the last frame
inline constexpr uint32_t pause_mask = 0x184;         // u16, event mask of the held claim
inline constexpr uint32_t kind_release = 0x186;       // u8, an event-mask claim this frame
inline constexpr uint32_t kind_release_last = 0x187;  // u8, an event-mask claim is held
inline constexpr uint32_t resource_owner = 0x188;     // word
inline constexpr uint32_t pending_entry = 0x18C;      // u16

// ---- Field control -------------------------------------------------------------
inline constexpr uint32_t field_mode = 0x18E;         // u16, 1 = claimed
inline constexpr uint32_t field_sub_mode = 0x190;     // u16
inline constexpr uint32_t look_claimed = 0x1D8;       // u16, 1 once a look claimed the field control
inline constexpr uint32_t look_handed_back = 0x1DA;   // u16, 2 once the camera took over again
inline constexpr uint32_t look_field_ready = 0x1DC;   // u16, the player's field code sets it to 1
inline constexpr uint32_t handoff_request = 0x192;    // u16
inline constexpr uint32_t handoff_step = 0x194;       // u16
inline constexpr uint32_t walk_done = 0x196;          // u16
inline constexpr uint32_t entry_x = 0x198;            // f32
inline constexpr uint32_t entry_y = 0x19C;            // f32
inline constexpr uint32_t entry_z = 0x1A0;            // f32
// The rest of the field control block (code file 9's field interface): the
// selectors, commands and statuses of the two sequence channels are the
// handoff_* / walk_done and look_* halfwords above, the target point entry_*.
inline constexpr uint32_t field_event_code = 0x1A4;   // u16, 4 = the player's action ended
inline constexpr uint32_t field_event_word = 0x1A8;   // word, the object that goes with the event
inline constexpr uint32_t field_event_word2 = 0x1AC;  // word
inline constexpr uint32_t player_action_code = 0x1B2; // u16, 0 none, 1-6
inline constexpr uint32_t player_action_flags = 0x1B4; // u16, bit 0: a request replaced a pending one
inline constexpr uint32_t player_action_record = 0x1B8; // 8 words, the requested action's parameters
inline constexpr uint32_t saved_action_rate = 0x1E0;  // f32, rate of the action animation at the request
inline constexpr uint32_t saved_collision_mask = 0x1E4; // word, the player's mask under a temporary one; 0 none

// ---- Classes, camera, collision ----------------------------------------------------
inline constexpr uint32_t circle_eye = 0x1E8;        // f32 x 3, the eye a circling camera state computed
inline constexpr uint32_t circle_look = 0x1F4;       // f32 x 3, its look-at
inline constexpr uint32_t scene_camera = circle_eye; // f32 x 6: a directed scene's next eye and look-at
inline constexpr uint32_t colour_source_a = 0x204;   // u8 x 3 (+0x207 a fourth), cycled by room routines
inline constexpr uint32_t colour_source_b = 0x208;   // u8 x 3
inline constexpr uint32_t class4_limit = 0x22C;       // s32
inline constexpr uint32_t side_action = 0x230;       // u8 x 2: player side, opponent side
inline constexpr uint32_t view_yaw = 0x232;           // s16
inline constexpr uint32_t view_yaw_hold = 0x234;      // u8
inline constexpr uint32_t scene4_owner = 0x248;       // word; requests from others clear the camera code
inline constexpr uint32_t slot_owner = 0x250;        // word, the owner of the slot objects' parts
inline constexpr uint32_t camera_code = 0x254;        // u8 x 3, written by the camera trigger zones
inline constexpr uint32_t slot_objects = 0x258;       // 16 words
inline constexpr uint32_t camera_start = 0x298;       // u8, 1 once the set-up script gave the camera's start
inline constexpr uint32_t camera_preset = 0x29A;      // s8
inline constexpr uint32_t near_clip = 0x29C;          // f32
inline constexpr uint32_t far_clip = 0x2A0;           // f32
inline constexpr uint32_t near_clip_area = 0x2A4;     // f32, the area's near distance
inline constexpr uint32_t far_clip_area = 0x2A8;      // f32, the area's far distance
inline constexpr uint32_t camera_handover = 0x2AC;    // u8
inline constexpr uint32_t camera_request = 0x2AD;     // camera move request block, +0x2AD..+0x324:
inline constexpr uint32_t req_accepted = 0x2AD;       //   u8, 1 from registration until carried out or finished
inline constexpr uint32_t req_kind = 0x2AE;           //   u8, camera kind of the latest request
inline constexpr uint32_t req_owner = 0x2B0;          //   word, owner of the current request (0 = none)
inline constexpr uint32_t req_busy = 0x2B4;           //   s8, a gradual move not yet collected by its owner
inline constexpr uint32_t req_mode = 0x2B5;           //   u8, 1 at once, 2 gradual
inline constexpr uint32_t req_eye_speed = 0x2B8;      //   f32, units per frame
inline constexpr uint32_t req_eye_x = 0x2BC;          //   f32 x 3 target sets each: eye x, y, z
inline constexpr uint32_t req_eye_y = 0x2C8;
inline constexpr uint32_t req_eye_z = 0x2D4;
inline constexpr uint32_t req_look_speed = 0x2E0;     //   f32, units per frame
inline constexpr uint32_t req_look_x = 0x2E4;         //   f32 x 3 each: look-at x, y, z
inline constexpr uint32_t req_look_y = 0x2F0;
inline constexpr uint32_t req_look_z = 0x2FC;
inline constexpr uint32_t req_fov_step = 0x308;       //   f32 per frame
inline constexpr uint32_t req_fov = 0x30C;            //   f32 x 3, field of view
inline constexpr uint32_t req_roll_step = 0x318;      //   s16 per frame, -1 = do not roll
inline constexpr uint32_t req_roll = 0x31A;           //   s16 x 3, 8192 per turn, -1 = none
inline constexpr uint32_t camera_extra_height = 0x320; // f32
inline constexpr uint32_t req_offset_y = 0x324;       //   f32, vertical offset for one frame
inline constexpr uint32_t probe_out = 0x334;          // f32 x 3, hit point of the probe toward the player
inline constexpr uint32_t exit_choice = 0x34D;       // u8, not 0: scene 200 leaves for area 194
inline constexpr uint32_t message_ended = 0x34E;     // u16, cleared when a message script ends
inline constexpr uint32_t text_signal = 0x350;       // u16, the text signal the text parts write
inline constexpr uint32_t pak_delete_flag = 0x352;    // u16
inline constexpr uint32_t pak_delete_note = 0x354;    // u16
inline constexpr uint32_t pak_copy_answer = 0x356;    // u16, the copy screen's confirmation answer
inline constexpr uint32_t query_result = 0x35A;       // collision query result, +0x35A..+0x38F:
inline constexpr uint32_t query_type = 0x35A;         //   u8, surface type of the triangle hit (type & 0x3F)
inline constexpr uint32_t query_variant = 0x35B;      //   u8, its variant (type >> 6)
inline constexpr uint32_t query_normal = 0x35C;       //   f32 x 3, its normal in world orientation
inline constexpr uint32_t query_correction = 0x368;   //   f32 x 3, resolved position - segment end (or point)
inline constexpr uint32_t query_resolved = 0x374;     //   f32 x 3, where the moving point should end up
inline constexpr uint32_t query_contact = 0x380;      //   f32 x 3, contact point, 0.25 back toward the start
inline constexpr uint32_t query_object = 0x38C;       //   u32, the collision object hit
inline constexpr uint32_t saved_byte_39d = 0x39D;    // u8, kept in a save
inline constexpr uint32_t minimap_switch = 0x39C;     // u8, the minimap window on (1) or off
inline constexpr uint32_t text_box_frame = 0x39E;     // u8, not 0: the text-box layer shows its frame part
inline constexpr uint32_t minimap_shown = text_box_frame; // the same byte: the minimap shown this frame
inline constexpr uint32_t minimap_lock = 0x39F;       // u8, the switch changes only while it is 0
inline constexpr uint32_t encounter_flag = 0x3A0;     // u8
inline constexpr uint32_t change_cleared = 0x3A6;     // u8, cleared before scripted area changes
inline constexpr uint32_t change_second = 0x3A7;      // u8, the byte beside it
inline constexpr uint32_t pending_area_flags = 0x3A2; // u16
inline constexpr uint32_t env_colours = 0xF20;        // u8 x 22: five colours, (+0xF2F..+0xF31 unused), four bytes
inline constexpr uint32_t env_colour_copies = 0xF36;  // u8 x 19: the copies of the colours and bytes
// The same bytes as light settings: two colours and two direction triples
// (+0xF20..+0xF2E, defaults), then +0xF32..+0xF35, copied to +0xF36..+0xF48.
inline constexpr uint32_t light_defaults = env_colours;
inline constexpr uint32_t light_working = env_colour_copies;
inline constexpr uint32_t light_mode2_direction = 0xF2F; // s8 x 3, light 1 direction of lighting mode 2
inline constexpr uint32_t environment_colour = 0xF32;  // u8 x 4
inline constexpr uint32_t look_at_records = 0xF50;     // 2 x 32 bytes, one per framebuffer
inline constexpr uint32_t highlight_records = 0xF90;   // 2 x 16 bytes
inline constexpr uint32_t light_matrices = 0xFB0;      // 2 x 64 bytes
inline constexpr uint32_t saved_pose = 0x112;          // s16 x 3 position, then s16 x 3 angles
inline constexpr uint32_t area_point = 0x111C;        // f32 x 4, set by the area's set-up script
// The camera quake (0x801BCD1C..0x801BCD3F).
inline constexpr uint32_t quake_active = 0x112C;      // u32, 1 while the camera quakes
inline constexpr uint32_t quake_amplitude = 0x1130;   // f32, its sign alternates
inline constexpr uint32_t quake_frames = 0x1138;      // s32, frames left; 0 = no limit
inline constexpr uint32_t quake_factor = 0x1144;      // f32, decay factor
inline constexpr uint32_t quake_threshold = 0x1148;   // f32, the factor applies at or below it
inline constexpr uint32_t quake_cleared = 0x114C;     // f32, set to 0.0 at the request and the time-out
inline constexpr uint32_t handback_flag = 0x3A4;      // u16, first-array flag set at the hand-back
inline constexpr uint32_t player_slot_record = 0x444; // word, the player-side actor's slot record
inline constexpr uint32_t other_slot_record = 0x448;  // word, the opponent-side actor's
inline constexpr uint32_t second_entry_bytes = 0xB20; // u8 x 45, the second progress set's entry bytes
// The actor glow-out (one at a time) and the model-point emitter's cursor.
inline constexpr uint32_t glow_state = 0xB9A;         // u16, 0..4; callers reset it to 0
inline constexpr uint32_t glow_timer = 0xB9C;         // u16, frames left in the state
inline constexpr uint32_t glow_intensity = 0xB9E;     // u16
inline constexpr uint32_t emit_point = 0xBA0;         // u16, the emitter's model point
inline constexpr uint32_t field_camera_block = 0xBA2; // u8, nonzero: the field camera is off
inline constexpr uint32_t camera_reset_style = 0xBA3; // u8, nonzero: the timed reset, else the quick one
// Collision probes (code file 9): 16 floats per coordinate, indexed by probe.
inline constexpr uint32_t probe_start_x = 0xD40, probe_start_y = 0xD80, probe_start_z = 0xDC0;
inline constexpr uint32_t probe_end_x = 0xE00, probe_end_y = 0xE40, probe_end_z = 0xE80;
inline constexpr uint32_t probe_mask = 0xEC0;         // word, the mask of the object last built
inline constexpr uint32_t collision_result = 0xEC4;   // word, bit b: the probe of direction b pushed
inline constexpr uint32_t floor_normal = 0xED8;       // f32 x 3, of the last floor hit
inline constexpr uint32_t wall_normal = 0xEE4;        // f32 x 3, of the last wall hit
inline constexpr uint32_t player_state_bits = 0xEF0;  // u16
inline constexpr uint32_t handback_byte = 0xEF5;     // u8, cleared when the encounter gives the player back
inline constexpr uint32_t player_action = 0xEF6;      // u8
inline constexpr uint32_t contact_action = handback_byte;  // the same byte: the contact action code
inline constexpr uint32_t floor_surface_type = player_action;  // the same byte: hit type under the floor probe
inline constexpr uint32_t front_surface_type = 0xEF7; // u8, hit type of the front probe
inline constexpr uint32_t contact_object = 0xEF8;     // word, the object the player stands on or acts on
inline constexpr uint32_t player_mask_copy = 0xEFC;   // word, the player's collision mask
// The player's sequence parameters, written by the claimer of a sequence.
inline constexpr uint32_t seq_play_flags = 0xF00;     // u16, of the claimer's animation
inline constexpr uint32_t seq_speed = 0xF04;          // f32, walking speed per frame
inline constexpr uint32_t seq_rate = 0xF08;           // f32, of the claimer's animation
inline constexpr uint32_t seq_heading_offset = 0xF0C; // s16, while walking
inline constexpr uint32_t seq_motion = 0xF10;         // word, motion id of the claimer's animation
inline constexpr uint32_t seq_face_x = 0xF14;         // f32, the point faced at the end of an approach
inline constexpr uint32_t seq_face_z = 0xF18;         // f32
inline constexpr uint32_t encounter_phase = 0x1031;   // u8
// The pause menu and item panel: the acting side in an encounter (0 player),
// the panel's activity (3 open, 2 item used, 1 flight ended, 0 closed), the
// progress of its file requests, the light direction while it is shown.
inline constexpr uint32_t acting_side = 0x1030;       // u8
inline constexpr uint32_t panel_activity = 0x1035;    // u8
inline constexpr uint32_t panel_file_progress = 0x1036; // u8
inline constexpr uint32_t panel_light_direction = 0xF2F; // s8 x 3
// ---- Drawing: filled by scene and camera code, read by the model parts -----------
inline constexpr uint32_t look_at_record = 0x1158;   // word: the current look-at record (two 16-byte lights)
inline constexpr uint32_t highlight_record = 0x115C; // word: the current highlight record (s32 x1, y1, x2, y2)
inline constexpr uint32_t frame_buffer_64 = 0x1160;  // word: the current 64-byte per-frame slot
inline constexpr uint32_t light_block = 0x1168;      // 8-byte ambient light, then two 16-byte lights:
inline constexpr uint32_t light_1 = 0x1170;          //   the first directional light
inline constexpr uint32_t light_2 = 0x1180;          //   the second
inline constexpr uint32_t event_flags2 = 0x11A0;      // 100 bytes
inline constexpr uint32_t event_flags3 = 0x1208;      // 100 bytes

}  // namespace game::gs

namespace game::event_flags {
inline constexpr uint32_t kFirst = 0x8008DC20;              // in the boot segment's data
inline constexpr uint32_t kSecond = game::gs::at(game::gs::event_flags2);
inline constexpr uint32_t kThird = game::gs::at(game::gs::event_flags3);
inline constexpr uint32_t kBytes = 100;
}  // namespace game::event_flags
