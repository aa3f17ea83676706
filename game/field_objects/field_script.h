#pragma once
// The field script interpreter's records: the 20-byte command cells, the
// fields of the object that runs a script, the interpreter's globals in code
// file 10's data, the five cast slots and the script point table in the game
// state record, and the command table (one row per opcode).
#include <cstdint>
#include <span>

#include "game/support/routine.h"

namespace game::field_objects::script {

// ---- Cells ------------------------------------------------------------------
inline constexpr uint32_t kCell = 20;
inline constexpr uint32_t kFirstOpcode = 0x12340001, kOpcodeCount = 61;
inline constexpr uint32_t kEnd = 0x12340015;

// ---- The script object's fields -----------------------------------------------
inline constexpr uint32_t flag_set_delay = 0x90, flag_clear_delay = 0x91, delayed_flag = 0x92, script_ptr = 0x94,
                          script_phase = 0x98, script_moves = 0x9B, script_counter = 0x9C, script_prev_ptr = 0xA0;

// ---- The interpreter's globals (code file 10's data) ------------------------
inline constexpr uint32_t camera_follow_on = 0x8021B0F0;      // u8
inline constexpr uint32_t camera_follow_result = 0x8021B0F1;  // u8
inline constexpr uint32_t script_moved = 0x8021B0F2;          // u8
inline constexpr uint32_t camera_param_a = 0x8021B0F4;        // f32
inline constexpr uint32_t camera_param_b = 0x8021B0F8;        // s16
inline constexpr uint32_t camera_param_c = 0x8021B0FC;        // s32
inline constexpr uint32_t camera_follow_src = 0x8021B100;     // 8 x u32: addresses of s32 thousandths
inline constexpr uint32_t sound_delay = 0x8021B120;           // s16
inline constexpr uint32_t point_sound_delay = 0x8021B122;     // s16
inline constexpr uint32_t point_sound_pos = 0x8021B124;       // 3 x f32
inline constexpr uint32_t sound_id = 0x8021B130;              // u16
inline constexpr uint32_t point_sound_id = 0x8021B132;        // u16
inline constexpr uint32_t point_sound_distance = 0x8021B134;  // f32
inline constexpr uint32_t point_sound_volume = 0x8021B138;    // f32
inline constexpr uint32_t camera_eye_now = 0x8021B13C;        // 3 x s32, the eye times 1000

// ---- Game state fields -----------------------------------------------------------
inline constexpr uint32_t kFieldBusy = 0x801BBF44;   // s16
inline constexpr uint32_t kSignalOut = 0x801BBF46;   // s16 `script_signal_out`
inline constexpr uint32_t kSignalIn = 0x801BBF48;    // s16 `script_signal_in`
inline constexpr uint32_t kFieldMode = 0x801BBD7E, kFieldSubMode = 0x801BBD80, kFieldHandoff = 0x801BBD82,
                          kFieldFollowup = 0x801BBD84, kFieldDone = 0x801BBD86;  // u16 each
inline constexpr uint32_t kEventHalf = 0x80089354;   // u16 of the kernel state
inline constexpr uint32_t kPadPressed = 0x80089478;  // u16, pad record 0's newly pressed buttons
inline constexpr uint32_t kRootMotion = 0x801BC028;  // 3 x f32, the model's root motion
inline constexpr uint32_t kCameraViewPart = 0x801BBCD8;
inline constexpr uint32_t view_eye = 0x30, view_look = 0x3C, view_fov = 0x1C;  // camera part state record
inline constexpr uint32_t kShakeActive = 0x801BCD1C;

// Script points: five entries of s32 x, y, z in thousandths. An index is an
// RDRAM offset from the table, as the game computes it.
inline constexpr uint32_t kScriptPoints = 0x801BCC3C, kPointSize = 12;
inline uint32_t script_point(uint32_t index) { return kScriptPoints + kPointSize * index; }

// Cast slots: five 24-byte records.
inline constexpr uint32_t kCastSlots = 0x801BCC78, kSlotSize = 24, kSlotCount = 5;
inline constexpr uint32_t slot_object = 0x00, slot_model = 0x04, slot_state = 0x08, slot_end = 0x09,
                          slot_anim = 0x0C, slot_blend = 0x10, slot_turn = 0x14;
inline uint32_t cast_slot(uint32_t index) { return kCastSlots + kSlotSize * index; }

// The cast object's fields the commands use.
inline constexpr uint32_t cast_flags = 0x2C, cast_parts = 0x24, cast_model = 0x5C, cast_ready = 0x63;
inline constexpr uint32_t model_blend_counter = 0x78;

// ---- Commands ----------------------------------------------------------------
// How a command ends: the next command runs in the same call, the call
// returns 0 past the command, or it returns 0 on the command (wait), 1 for
// ever (end), or 0 for ever (halt); a jump runs on at `to` without storing
// the pointer.
enum class Outcome : uint8_t { kContinue, kYield, kWait, kEnd, kHalt, kJump };

// One command as the loop reaches it: its opcode cell, the script object and
// the gathered-part table of the call.
struct Command {
    uint32_t at, object, table;
    uint32_t to = 0;  // kJump's target

    uint32_t cell(uint32_t k) const { return at + kCell * k; }
    int32_t word(uint8_t* rdram, uint32_t k) const { return load_s32(rdram, cell(k)); }
    uint16_t half(uint8_t* rdram, uint32_t k) const { return load_u16(rdram, cell(k) + 2); }
    uint8_t byte(uint8_t* rdram, uint32_t k) const { return load_u8(rdram, cell(k) + 3); }
    // A position, distance, time or factor in thousandths.
    float scaled(uint8_t* rdram, uint32_t k) const { return static_cast<float>(word(rdram, k)) / 1000.0f; }
    // The cast slot named by byte operand k.
    uint32_t slot(uint8_t* rdram, uint32_t k) const { return cast_slot(byte(rdram, k)); }
};

using Handler = Outcome (*)(uint8_t* rdram, vuderu_context* ctx, Command& c);

struct CommandRow {
    uint32_t opcode;
    const char* name;
    uint8_t cells;  // the opcode cell and its operands
    Handler handler;
};

// The 61 commands in opcode order.
std::span<const CommandRow> commands();

// ---- Handlers (field_script_control.cpp, field_script_cast.cpp, field_script_camera.cpp)
Outcome wait_button_a(uint8_t*, vuderu_context*, Command&);
Outcome signal_on(uint8_t*, vuderu_context*, Command&);
Outcome signal_off(uint8_t*, vuderu_context*, Command&);
Outcome wait_signal(uint8_t*, vuderu_context*, Command&);
Outcome message(uint8_t*, vuderu_context*, Command&);
Outcome service_object(uint8_t*, vuderu_context*, Command&);
Outcome wait_message_flag(uint8_t*, vuderu_context*, Command&);
Outcome wait_message_idle(uint8_t*, vuderu_context*, Command&);
Outcome skip(uint8_t*, vuderu_context*, Command&);
Outcome end(uint8_t*, vuderu_context*, Command&);
Outcome halt(uint8_t*, vuderu_context*, Command&);
Outcome set_event_half(uint8_t*, vuderu_context*, Command&);
Outcome claim_field(uint8_t*, vuderu_context*, Command&);
Outcome field_handoff(uint8_t*, vuderu_context*, Command&);
Outcome field_followup(uint8_t*, vuderu_context*, Command&);
Outcome store_word(uint8_t*, vuderu_context*, Command&);
Outcome store_float(uint8_t*, vuderu_context*, Command&);
Outcome wait_frames(uint8_t*, vuderu_context*, Command&);
Outcome repeat(uint8_t*, vuderu_context*, Command&);
Outcome wait_event_flag(uint8_t*, vuderu_context*, Command&);
Outcome set_flag_later(uint8_t*, vuderu_context*, Command&);
Outcome clear_flag_later(uint8_t*, vuderu_context*, Command&);
Outcome spawn(uint8_t*, vuderu_context*, Command&);
Outcome call_routine(uint8_t*, vuderu_context*, Command&);
Outcome call_until(uint8_t*, vuderu_context*, Command&);
Outcome display_on(uint8_t*, vuderu_context*, Command&);
Outcome display_off(uint8_t*, vuderu_context*, Command&);
Outcome spawn_param(uint8_t*, vuderu_context*, Command&);
Outcome yield(uint8_t*, vuderu_context*, Command&);

Outcome cast_flags_set(uint8_t*, vuderu_context*, Command&);
Outcome cast_flags_clear(uint8_t*, vuderu_context*, Command&);
Outcome cast_probes(uint8_t*, vuderu_context*, Command&);
Outcome cast_turn(uint8_t*, vuderu_context*, Command&);
Outcome cast_turn_by(uint8_t*, vuderu_context*, Command&);
Outcome cast_place(uint8_t*, vuderu_context*, Command&);
Outcome cast_anim_turn(uint8_t*, vuderu_context*, Command&);
Outcome cast_anim_turn_next(uint8_t*, vuderu_context*, Command&);
Outcome cast_anim(uint8_t*, vuderu_context*, Command&);
Outcome cast_anim_next(uint8_t*, vuderu_context*, Command&);
Outcome cast_wait_anim(uint8_t*, vuderu_context*, Command&);
Outcome encounter(uint8_t*, vuderu_context*, Command&);

Outcome camera_set_extra(uint8_t*, vuderu_context*, Command&);
Outcome camera_set(uint8_t*, vuderu_context*, Command&);
Outcome camera_set_nowait(uint8_t*, vuderu_context*, Command&);
Outcome shake_start(uint8_t*, vuderu_context*, Command&);
Outcome shake_stop(uint8_t*, vuderu_context*, Command&);
Outcome camera_hold(uint8_t*, vuderu_context*, Command&);
Outcome camera_params(uint8_t*, vuderu_context*, Command&);
Outcome camera_move(uint8_t*, vuderu_context*, Command&);
Outcome camera_look(uint8_t*, vuderu_context*, Command&);
Outcome camera_move_look(uint8_t*, vuderu_context*, Command&);
Outcome point_set(uint8_t*, vuderu_context*, Command&);
Outcome camera_set_points(uint8_t*, vuderu_context*, Command&);
Outcome camera_move_points(uint8_t*, vuderu_context*, Command&);
Outcome camera_reset(uint8_t*, vuderu_context*, Command&);
Outcome wait_camera(uint8_t*, vuderu_context*, Command&);
Outcome sound_grouped(uint8_t*, vuderu_context*, Command&);
Outcome sound(uint8_t*, vuderu_context*, Command&);
Outcome sound_at_point(uint8_t*, vuderu_context*, Command&);
Outcome wait_sounds(uint8_t*, vuderu_context*, Command&);
Outcome wait_point_sound(uint8_t*, vuderu_context*, Command&);

// ---- Per-call steps -----------------------------------------------------------
void camera_snapshot(uint8_t* rdram);                              // step 2
void cast_step(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t table);  // step 3
void camera_follow_step(uint8_t* rdram, vuderu_context* ctx, uint32_t object);        // step 4
void delayed_sounds_step(uint8_t* rdram, vuderu_context* ctx);                      // step 6
// The camera and sound globals as a new script finds them.
void clear_camera_globals(uint8_t* rdram);

}  // namespace game::field_objects::script
