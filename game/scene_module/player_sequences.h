#pragma once
// What the player's sequences of the scene module share: the hit reaction's
// globals and data, the interaction's, the marker's, the sparks' and the
// pickup's words, the animation ids they compare, and the few steps several of
// them take (setting an animation through the model header, the ground probe
// under the root part, the footstep rule, the camera requests).
#include <cstdint>

#include "game/field_player/handler_frame.h"
#include "game/field_player/player_field.h"
#include "game/records/game_state.h"
#include "game/scene_module/module_records.h"
#include "game/support/routine.h"

namespace game::scene_module {

namespace fp = game::field_player;
using fp::Point;

// ---- Main-segment and file-10 data the sequences read -------------------------
namespace pw {
inline constexpr uint32_t health = kHealthNow;       // u16
inline constexpr uint32_t max_health = kHealthMax;   // u16
inline constexpr uint32_t state_byte = gs::at(gs::side_action);   // u8 +0x230
inline constexpr uint32_t area = gs::at(gs::area_number);          // u16
inline constexpr uint32_t hit_kind = gs::at(0x35A);                // u8, kind of the last collision hit
inline constexpr uint32_t hit_surface = gs::at(0x35B);             // u8, surface type of the last collision hit
inline constexpr uint32_t saved_mask = gs::at(gs::player_mask_copy);  // u32
inline constexpr uint32_t field_camera_mode = 0x801E4010;          // u8 (file 9)
inline constexpr uint32_t invulnerability = 0x80216BF8;            // u16 (file 10)
inline constexpr uint32_t damage_child = 0x802176F0;               // object template (file 10)
inline constexpr uint32_t standing_ref = fp::ref::stand;           // 12 bytes (file 10)
inline constexpr uint32_t defeat_halfword = 0x80089356;            // u16 (kernel)
inline constexpr uint32_t enter_halfword = 0x80089354;             // u16 (kernel)
}  // namespace pw

// `player_state_flags` bits of the sequences.
namespace psb {
inline constexpr uint16_t kPause = 0x0010, kInteraction = 0x0040, kAtRest = 0x0080, kLowPosture = 0x0100;
inline constexpr uint16_t kHitPending = 0x1000, kInvulnerable = 0x2000, kPostureSpot = 0x4000, kFallOut = 0x8000;
inline constexpr uint16_t kRefusesHit = 0x1050;
}  // namespace psb

// ---- The hit reaction's globals and data (module) ------------------------------
namespace hit {
inline constexpr uint32_t launch = 0x8038A930;        // f32 x 3, knockback velocity
inline constexpr uint32_t damage = 0x80388A68;        // s16
inline constexpr uint32_t pose = 0x80388A6C;          // u8, 0..7
inline constexpr uint32_t defeat_counter = 0x8038A93C;  // u8
inline constexpr uint32_t side_flag = 0x8038A93D;     // u8
inline constexpr uint32_t saved_state_byte = 0x8038A93E;  // u8
inline constexpr uint32_t pose_records = 0x803889C0;  // 8 x 12-byte animation references
inline constexpr uint32_t roll_over_record = 0x80388A5C;
inline constexpr uint32_t heavy_factor = 0x803897B8;  // f64
inline constexpr uint32_t friction = 0x80389800;      // f64
inline constexpr uint32_t light_factor = 0x80389808;  // f64
inline constexpr uint32_t flinch_records = 0x80388A20;   // 2 x 12 bytes by the side flag
inline constexpr uint32_t posture_returns = 0x80388A38;  // 2 x 12 bytes by play-flag bit 0x10
}  // namespace hit

// ---- The interaction's words -----------------------------------------------------
namespace act {
inline constexpr uint32_t sub_state = gs::at(0xEF5);      // u8
inline constexpr uint32_t target = gs::at(gs::contact_object);  // u32, 0 ends the interaction
inline constexpr uint32_t normal = gs::at(gs::wall_normal);     // f32 x 3 (n.x, n.y, n.z)
inline constexpr uint32_t camera_heading = gs::at(gs::view_yaw);  // s16; the view heading is (0x2800 - it) & 0x1FFF
inline constexpr uint32_t waited_target = gs::at(0x24);   // u32, the target while the player waits
inline constexpr uint32_t target_x = gs::at(gs::entry_x), target_z = gs::at(gs::entry_z);  // f32
inline constexpr uint32_t counter = 0x80388A70;           // u16 (module)
inline constexpr uint32_t walk_distance = 0x80388A74;     // f32 (module)
inline constexpr uint32_t spot = 0x8038A940;              // f32 x 3 (module)
inline constexpr uint32_t spot_heading = 0x8038A94C;      // s16 (module)
inline constexpr uint32_t spot_table_1 = 0x80388A8C, spot_table_0 = 0x80388B1C;  // 12-byte rows (module data)
inline constexpr uint32_t heights = 0x803898A8;           // f64 x 3: K1, K2, K3 (module data)
inline constexpr uint32_t loop_refs = 0x80388BAC;         // 2 x 12 bytes, the waiting loop (module data)
}  // namespace act

// ---- The marker sequence's words -------------------------------------------------
namespace marker {
inline constexpr uint32_t id = gs::at(gs::marker_actor_id);    // u16, 0x8000 + n
inline constexpr uint32_t exit_entry = gs::at(gs::entry_number);  // u16
inline constexpr uint32_t table = 0x803787A4;        // u16 at table + 2 x id (module data)
inline constexpr uint32_t glow_busy = 0x803887E4;    // u8 (module)
inline constexpr uint32_t walking_ref = 0x80388778, action_ref = 0x80388784;  // 12 bytes each (module data)
inline constexpr uint32_t glow_template = 0x80388790;  // object template (module data)
inline constexpr uint32_t enter_counter = 0x80389EF2;  // u8 (module)
inline constexpr uint32_t kFile = 427;
}  // namespace marker
inline uint32_t marker_actor(uint8_t* rdram) { return load_u16(rdram, marker::id); }

// ---- Sparks ------------------------------------------------------------------------
namespace spark {
inline constexpr uint32_t kinds = 0x803887E8;     // 12-byte rows (module data), kind 255 ends them
inline constexpr uint32_t templ = 0x80388800;     // five-word object template (module data)
inline constexpr uint32_t templ_state = templ + 0x0C;
inline constexpr uint32_t report = 0x2C;          // u16 of the parent: ends reported
inline constexpr uint32_t pos = 0x6C;             // f32 x 3
inline constexpr uint32_t colours = 0x78;         // 4 x 4 bytes: colours 1 to 4
inline constexpr uint32_t param = 0x88, routine = 0x8C;  // u32 the kind's row words
inline constexpr uint32_t period = 0x90, period_counter = 0x92;  // u16
inline constexpr uint32_t part_count = 0x94, kind = 0x95;  // u8
inline constexpr uint32_t burst_byte = 0x98;      // u8
}  // namespace spark

// A field actor's command block (`actor_entry_command_block`): point and angle.
struct CommandBlock {
    bool found;
    Point p;
    uint16_t angle;
};
CommandBlock command_block(uint8_t* rdram, vuderu_context* ctx, uint32_t id);
// A point `d1`, `d2` off (x, z) along the angle (`d` sin, `d` cos), at height y + dy.
Point around_point(uint8_t* rdram, vuderu_context* ctx, const CommandBlock& b, uint32_t angle, double d1, double d2,
                   float dy);

// ---- Animation ids of the player model ------------------------------------------
namespace player_anim {
inline constexpr uint32_t kPostureStep = 0x1680015, kPostureRest = 0x1680017, kClimbTop = 0x168001F;
inline constexpr uint32_t kWallSide = 0x1680019, kWallCorner = 0x1680030;
inline constexpr uint32_t kFlinched = 0x1680037, kPostureDefeat = 0x1680038;
inline constexpr uint32_t kWalking = 0x168003E, kStanding = 0x1680041, kMarkerAction = 0x1680059;
inline constexpr uint32_t kReachA = 0x168003C, kReachB = 0x168002D;
inline constexpr uint32_t kLyingEnd = 0x1900075;
}  // namespace player_anim

// ---- Routines of other files the sequences call or install ----------------------
namespace player_callee {
inline constexpr uint32_t player_main_state = fp::state::player_main_state;  // 0x801E5010
inline constexpr uint32_t climb_step = 0x801EBCC4;      // file 10
inline constexpr uint32_t wall_move_step = 0x801ED2D4;  // file 10
inline constexpr uint32_t player_posture_state = fp::handler::player_crawl_handler;  // 0x801E95D4
inline constexpr uint32_t player_field_resume = fp::handler::player_climb_onto_handler;  // 0x801ED72C
}  // namespace player_callee

// ---- Frames of a player state --------------------------------------------------
// A player state's registers: the object, the gathered-part table and the model
// header (object +0x5C).
struct PlayerFrame {
    uint8_t* rdram;
    vuderu_context* ctx;
    uint32_t object, parts, header;
};
// The running state's frame; header 0 after one report naming the routine when
// the object or its model header is missing (the state then does nothing).
PlayerFrame player_frame(uint8_t* rdram, vuderu_context* ctx, const char* routine, uint32_t vram);

inline uint32_t anim_id(const PlayerFrame& f) { return load_u32(f.rdram, f.header + fp::model::anim_id); }
inline uint16_t anim_frame(const PlayerFrame& f) { return load_u16(f.rdram, f.header + fp::model::anim_frame); }
inline uint16_t anim_flags(const PlayerFrame& f) { return load_u16(f.rdram, f.header + fp::model::anim_flags); }
// `model_animate`(P, H): nonzero when the animation has ended.
uint32_t animate(const PlayerFrame& f);
// `model_animate_blend`(P, H, the 12 bytes at `ref`, frames): its v0.
uint32_t blend(const PlayerFrame& f, uint32_t ref, uint32_t frames);
// Setting an animation: header id = `id`, frame 0, flags 0 (the rate kept), then
// `set_parts_vector_18` with the header's reference.
void set_animation(const PlayerFrame& f, uint32_t id);
void install(const PlayerFrame& f, uint32_t state);

// The player root part's state record (game state +0xE0 -> +0x2C), 0 after one
// report naming the routine.
uint32_t player_root(uint8_t* rdram, const char* routine, uint32_t vram);
// The root's heading turned by -0x800 (a quarter turn), kept in 0..0x1FFF.
void quarter_turn_back(uint8_t* rdram, uint32_t root);

// The ground probe (y1, y2) at the root: `field_segment_blocked` from
// (x, y + y1, z) down to (x, y - y2, z); true when ground was found.
bool ground_below(const PlayerFrame& f, uint32_t root, float up, float down);
// The footstep rule: `footstep_sound`(object, mode) when none of the three sound
// ids plays (asked in order, stopping at the first that plays).
void footstep_rule(const PlayerFrame& f, const uint16_t (&sounds)[3], uint32_t mode);

// `camera_move_request` as the sequences make it: tag and line (not read by the
// request), the player object as owner, a3, move kind 1, eye time and eye,
// look-at time and look-at, 0.0, 35.0, -1, -1. Its v0.
uint32_t camera_request(uint8_t* rdram, vuderu_context* ctx, uint32_t tag, uint32_t line, uint32_t owner,
                        uint32_t a3, float time, const Point& eye, const Point& look);

// The damage child of the pending hit (when the pool gives one): +0x94 the
// damage, +0x96 and +0x97 0.
void make_damage_child(const PlayerFrame& f, const char* routine, uint32_t vram);
// The camera view part's state record (game state +0xE8 -> +0x2C): eye at +0x30,
// look-at at +0x3C; 0 after one report naming the routine.
uint32_t camera_view_record(uint8_t* rdram, const char* routine, uint32_t vram);

// `player_state_flags`.
using fp::change_state_flags;
using fp::set_state_flags;
using fp::state_flags;

}  // namespace game::scene_module
