#pragma once
// The player's shared record in the field (code file 10): the player object's
// fields, the model header and its animation reference, the game state fields
// and the bits of `player_state_flags` the player routines share, the file-10
// player variables, the stored animation references, the action handler
// convention and the table of handlers and states. Every player routine of the
// folder names these here and nowhere else.
#include <array>
#include <cstdint>

#include "game/records/game_state.h"
#include "runtime/vuderu_context.h"

namespace game::field_player {

// ---- Player object (game state +0xDC) ----------------------------------------
namespace obj {
inline constexpr uint32_t state = 0x1C;         // u32, the state routine
inline constexpr uint32_t root_part = 0x24;     // u32, the root part (as every object)
inline constexpr uint32_t flags = 0x2C;         // u32, bit kTurnFirst and 0x20/0x40/0x60
inline constexpr uint32_t contact = 0x30;       // u32, bit kGroundContact from the collision code
inline constexpr uint32_t motion_x = 0x40;      // f32 x 3, motion per frame (y the vertical speed)
inline constexpr uint32_t motion_y = 0x44;
inline constexpr uint32_t motion_z = 0x48;
inline constexpr uint32_t mask = 0x54;          // u32, collision mask (low 16 bits written)
inline constexpr uint32_t model_header = 0x5C;  // u32, the model header
inline constexpr uint32_t pad = 0x68;           // u32, the pad record obeyed (0x801BBC8C)

inline constexpr uint32_t kTurnFirst = 0x80;     // flags: a start of movement turns in place first
inline constexpr uint32_t kProbeMissed = 0x60;   // flags: set when the ground probe misses
inline constexpr uint32_t kStandCalled = 0x40;   // flags: set by the stand handler on every call
inline constexpr uint32_t kGroundContact = 0x4;  // contact: treated as ground contact
}  // namespace obj

// ---- Model header (object +0x5C) and its animation reference -----------------
namespace model {
inline constexpr uint32_t part_count = 0x0C;  // u16
inline constexpr uint32_t sub_state = 0x18;   // u16, the action sub-state word
inline constexpr uint32_t anim_id = 0x1C;     // u32, the current animation reference:
inline constexpr uint32_t anim_frame = 0x20;  //   u16 frame (start frame when started)
inline constexpr uint32_t anim_flags = 0x22;  //   u16 play flags
inline constexpr uint32_t anim_rate = 0x24;   //   f32 rate

inline constexpr uint16_t kTimeHeld = 0x0001, kBackward = 0x0002, kLooping = 0x0100, kRepeat = 0x0300;
}  // namespace model

// An animation reference: {u32 id; u16 start frame; u16 play flags; f32 rate},
// passed by value as three words.
struct AnimRef {
    uint32_t id;
    uint16_t frame, flags;
    float rate;
};

// ---- Root part state (game state +0xE0 -> part +0x2C) -------------------------
namespace root {
inline constexpr uint32_t state = 0x2C;  // part: u32 its state record
inline constexpr uint32_t x = 0x04, y = 0x08, z = 0x0C;  // f32 position
inline constexpr uint32_t heading = 0x12;                // s16, 8192 per turn
}  // namespace root

// ---- Pad record (object +0x68) -------------------------------------------------
namespace pad {
inline constexpr uint32_t held = 0x02, pressed = 0x04;  // u16 buttons
inline constexpr uint32_t stick_x = 0x06, stick_y = 0x08;  // s16
inline constexpr uint32_t kSideRecord = 0x801BBC8C;

inline constexpr uint16_t kA = 0x8000, kB = 0x4000, kZ = 0x2000, kStart = 0x1000, kL = 0x0020, kR = 0x0010;
inline constexpr uint16_t kCUp = 0x0008, kCDown = 0x0004, kCLeft = 0x0002, kCRight = 0x0001;
}  // namespace pad

// ---- Game state fields the player routines share ------------------------------
namespace at {
inline constexpr uint32_t area_number = gs::at(gs::area_number);      // u16
inline constexpr uint32_t player = gs::at(gs::player_object);         // u32, the player object
inline constexpr uint32_t player_root = gs::at(gs::player_root_part); // u32
inline constexpr uint32_t camera_view = gs::at(gs::camera_view_part); // u32; state: eye +0x30, look-at +0x3C
inline constexpr uint32_t pause_refused_a = gs::at(gs::resource_waited_last);  // u8, nonzero refuses the pause
inline constexpr uint32_t pause_refused_b = gs::at(gs::kind_release_last);     // u8, nonzero refuses the pause
inline constexpr uint32_t field_mode = gs::at(gs::field_mode);          // u16, field control mode
inline constexpr uint32_t field_sub_mode = gs::at(gs::field_sub_mode);  // u16
inline constexpr uint32_t side_action = gs::at(gs::side_action);        // u8, 1 while the player acts
inline constexpr uint32_t view_heading = gs::at(gs::view_yaw);          // s16, `view heading`
inline constexpr uint32_t hit_type = gs::at(gs::query_type);            // u8, surface type of the last hit
inline constexpr uint32_t player_idle = gs::at(0xBA4);                  // u8, nonzero: nothing after the requests
inline constexpr uint32_t player_state_flags = gs::at(gs::player_state_bits);  // u16
inline constexpr uint32_t a_report = gs::at(0xEF4);                     // u8, bit 0x10: report an A press
inline constexpr uint32_t surface_vector = gs::at(gs::wall_normal);     // f32 x 3
inline constexpr uint32_t surface_action = gs::at(gs::handback_byte);   // u8, the surface actions' code
inline constexpr uint32_t ground_type = gs::at(gs::player_action);      // u8, ground type under the player
inline constexpr uint32_t action_request = gs::at(gs::contact_object);  // u32, nonzero raises kActionRequest
inline constexpr uint32_t default_mask = gs::at(gs::player_mask_copy) + 2;  // u16, the mask the routines restore
inline constexpr uint32_t pause_handover = gs::at(gs::panel_activity);  // u8, 2: the pause hands over
}  // namespace at

// ---- `player_state_flags` bits ------------------------------------------------
namespace ps {
inline constexpr uint16_t kMaskOnly = 0x0001;        // only clear the collision mask
inline constexpr uint16_t kLedgeA = 0x0002, kLedgeB = 0x0004;  // ledge catches (busy)
inline constexpr uint16_t kLedgeArmed = 0x0008;
inline constexpr uint16_t kPause = 0x0010;
inline constexpr uint16_t kRequestPassed = 0x0020;
inline constexpr uint16_t kActionRequest = 0x0040;
inline constexpr uint16_t kAtRest = 0x0080;
inline constexpr uint16_t kLowPosture = 0x0100;
inline constexpr uint16_t kAirborne = 0x0200;
inline constexpr uint16_t kHolding = 0x0400;
inline constexpr uint16_t kSteering = 0x0800;
inline constexpr uint16_t kRequest1000 = 0x1000;
inline constexpr uint16_t kTimerRuns = 0x2000;
inline constexpr uint16_t kRequest4000 = 0x4000;
inline constexpr uint16_t kRequest8000 = 0x8000;
// Bits the main state clears on every frame that reaches its dispatch.
inline constexpr uint16_t kKeptBeforeDispatch = 0xF15F;
// The busy bits that refuse the pause.
inline constexpr uint16_t kBusy = 0x0002 | 0x0004 | 0x0008 | 0x0010 | 0x0040 | 0x0200 | 0x0400 | 0x1000;
}  // namespace ps

// ---- Variables of code file 10 for the player ---------------------------------
namespace var {
inline constexpr uint32_t fall_frame_counter = 0x80216BF0;  // u16
inline constexpr uint32_t idle_frame_counter = 0x80216BF4;  // u16
inline constexpr uint32_t request_timer = 0x80216BF8;       // s16
inline constexpr uint32_t pose_frame_counter = 0x80216BFC;  // u16
inline constexpr uint32_t slide_heading = 0x80216C00;       // s16
inline constexpr uint32_t jump_kind = 0x80216C08;           // u8
inline constexpr uint32_t turnabout_request = 0x80216C0C;   // u8
inline constexpr uint32_t entry_frame_counter = 0x80216C10;  // u16
inline constexpr uint32_t player_stick_strength = 0x8021AFB0;  // f32
inline constexpr uint32_t target_x = 0x8021AFB4, target_y = 0x8021AFB8, target_z = 0x8021AFBC;  // f32
inline constexpr uint32_t target_heading = 0x8021AFC0;      // u16
inline constexpr uint32_t idle_flag = 0x8021AFC2;           // u8
inline constexpr uint32_t landing_frame = 0x8021AFC4;       // u32
inline constexpr uint32_t surface_hold_direction = 0x8021AFC8;  // u8
}  // namespace var

// ---- Stored animation references (code file 10's data) ------------------------
namespace ref {
inline constexpr uint32_t stand = 0x80216B90;   // stop from the slow gait and unlisted animations
inline constexpr uint32_t start = 0x80216B9C;   // start of movement, slow and medium gaits
inline constexpr uint32_t medium = 0x80216BA8;  // stop from 0x1680040, medium gait, aiming
inline constexpr uint32_t idle = 0x80216BE4;    // the idle animation
inline constexpr uint32_t pose_end = 0x80216BCC;       // end of the pose 0x1900075 and of the entry sequence
inline constexpr uint32_t pose_held_end = 0x80216BD8;  // end of the held pose 0x1900074
}  // namespace ref

// ---- Action handlers, by the animation ids that select them -------------------
namespace handler {
inline constexpr uint32_t player_stand_handler = 0x801E6BCC;
inline constexpr uint32_t player_gait_slow_handler = 0x801E7274;
inline constexpr uint32_t player_gait_mid_handler = 0x801E74DC;
inline constexpr uint32_t player_gait_fast_handler = 0x801E79B8;
inline constexpr uint32_t player_jump_handler = 0x801E7C30;
inline constexpr uint32_t player_fall_handler = 0x801E8BD0;
inline constexpr uint32_t player_crawl_handler = 0x801E95D4;
inline constexpr uint32_t player_ledge_hang_handler = 0x801EACA4;
inline constexpr uint32_t player_pose_sequence_handler = 0x801EB7A8;
inline constexpr uint32_t player_halt_handler = 0x801ECF58;
inline constexpr uint32_t player_turnabout_handler = 0x801ED0EC;
inline constexpr uint32_t player_climb_onto_handler = 0x801ED72C;
inline constexpr uint32_t player_drop_land_handler = 0x801EDF0C;
inline constexpr uint32_t player_slide_handler = 0x801EEC58;
}  // namespace handler

// ---- Service routines of the player the main state calls ----------------------
namespace service {
inline constexpr uint32_t player_action_wind_down = 0x801EF6F8;   // a0 player, a1 parts, a2 header: nonzero when free
inline constexpr uint32_t player_busy_bit_count = 0x801F112C;     // busy bits of `player_state_flags` set
inline constexpr uint32_t player_push_surface_step = 0x801F1888;  // nonzero when a pushing surface moves the player
}  // namespace service

// ---- States of the player object the player routines install or leave to -----
namespace state {
inline constexpr uint32_t player_main_state = 0x801E5010;  // code file 10, free movement
inline constexpr uint32_t player_aim_state = 0x801EFF78;   // code file 10, the aiming stance
inline constexpr uint32_t look_request = 0x8037B64C;       // code file 56: request 0x8000
inline constexpr uint32_t request_4000 = 0x8037D0F8;       // code file 56: request 0x4000
inline constexpr uint32_t action_request = 0x8037BE10;     // code file 56: request 0x0040
inline constexpr uint32_t request_1000 = 0x80379970;       // code file 56: request 0x1000
inline constexpr uint32_t actor_test = 0x803784CC;         // code file 56: the actor test
inline constexpr uint32_t field_claimed = 0x801C1970;      // code file 9: field control mode 1
inline constexpr uint32_t camera_down = 0x80118500;        // code file 8: C-down held
inline constexpr uint32_t camera_left = 0x801190F4;        // code file 8: C-left held
inline constexpr uint32_t camera_right = 0x80118B70;       // code file 8: C-right held
}  // namespace state

// ---- The action handler convention --------------------------------------------
// a0 player object, a1 the part table the object pass handed over, a2 the model
// header, a3 the u16 step result of this frame's `model_animate`; some handlers
// take a fifth word at sp + 0x10 (a turn class or the pad record).
struct HandlerArgs {
    uint32_t player, parts, header;
    uint16_t step;
};

// Calls the handler at `vram` by the convention, without a fifth word; returns v0.
uint32_t call_handler(uint8_t* rdram, vuderu_context* ctx, uint32_t vram, const HandlerArgs& a);
// The same with the fifth word at sp + 0x10.
uint32_t call_handler(uint8_t* rdram, vuderu_context* ctx, uint32_t vram, const HandlerArgs& a, uint32_t fifth);
// The arguments of a running handler, read back from its registers.
HandlerArgs handler_args(const vuderu_context* ctx);

// ---- Services every player routine uses ---------------------------------------
// Starts an animation: writes the reference's four fields at model header +0x1C
// and passes its three words with the part table to `set_parts_vector_18`.
void start_animation(uint8_t* rdram, vuderu_context* ctx, uint32_t parts, uint32_t header, uint32_t id,
                     uint16_t frame, uint16_t flags, float rate);
// The same with the rate the header holds (the Parts' "rate unchanged").
void start_animation_keep_rate(uint8_t* rdram, vuderu_context* ctx, uint32_t parts, uint32_t header, uint32_t id,
                               uint16_t frame, uint16_t flags);
// `model_animate_blend`(part table, model header, the three words of the stored
// reference at `ref`, `frames`): its v0.
uint32_t blend_animation(uint8_t* rdram, vuderu_context* ctx, uint32_t parts, uint32_t header, uint32_t ref,
                         uint32_t frames);
// `field_segment_blocked` from `from` to `to`: true when the segment hits the map
// (the surface type is then at at::hit_type).
using Point = std::array<float, 3>;
bool segment_blocked(uint8_t* rdram, vuderu_context* ctx, const Point& from, const Point& to);

// The player object (game state +0xDC), its root part's state record and its
// model header, or 0 where a word is 0 or outside RDRAM (reported once per
// routine with its name and address).
uint32_t player_object(uint8_t* rdram, const char* routine, uint32_t vram);
uint32_t player_root_state(uint8_t* rdram, const char* routine, uint32_t vram);

}  // namespace game::field_player
