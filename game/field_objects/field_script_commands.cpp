// The field script's 61 commands in opcode order: opcode, name, cells (the
// opcode cell and its operands) and the routine that carries it out.
#include "game/field_objects/field_script.h"

namespace game::field_objects::script {

namespace {

// Binds each opcode to its name, its length in cells and its routine, and checks the numbering
// while compiling. Rows must stay consecutive, so that a row's index is its opcode minus
// kFirstOpcode: 0x12340013 is at index 18. The cell count includes the opcode, so a routine may
// read operands 1 up to cells - 1; camera_set has 8 cells and reads operands 1 to 7. A new command
// goes at the end, with kOpcodeCount raised to match.
constexpr CommandRow kCommands[] = {
    {0x12340001, "FS_WAIT_BUTTON_A", 1, wait_button_a},
    {0x12340002, "FS_SIGNAL_ON", 1, signal_on},
    {0x12340003, "FS_SIGNAL_OFF", 1, signal_off},
    {0x12340004, "FS_WAIT_SIGNAL", 1, wait_signal},
    {0x12340005, "FS_MESSAGE", 2, message},
    {0x12340006, "FS_CAST_FLAGS_SET", 3, cast_flags_set},
    {0x12340007, "FS_CAST_FLAGS_CLEAR", 3, cast_flags_clear},
    {0x12340008, "FS_CAST_PROBES", 2, cast_probes},
    {0x12340009, "FS_SERVICE_OBJECT", 1, service_object},
    {0x1234000A, "FS_CAST_TURN", 3, cast_turn},
    {0x1234000B, "FS_CAST_PLACE", 6, cast_place},
    {0x1234000C, "FS_CAST_ANIM_TURN", 5, cast_anim_turn},
    {0x1234000D, "FS_CAST_ANIM_TURN_NEXT", 5, cast_anim_turn_next},
    {0x1234000E, "FS_CAST_ANIM", 4, cast_anim},
    {0x1234000F, "FS_CAST_ANIM_NEXT", 4, cast_anim_next},
    {0x12340010, "FS_CAST_WAIT_ANIM", 2, cast_wait_anim},
    {0x12340011, "FS_ENCOUNTER", 3, encounter},
    {0x12340012, "FS_WAIT_MESSAGE_FLAG", 1, wait_message_flag},
    {0x12340013, "FS_WAIT_MESSAGE_IDLE", 1, wait_message_idle},
    {0x12340014, "FS_SKIP", 2, skip},
    {0x12340015, "FS_END", 1, end},
    {0x12340016, "FS_HALT", 1, halt},
    {0x12340017, "FS_CAST_TURN_BY", 3, cast_turn_by},
    {0x12340018, "FS_SET_EVENT_HALF", 2, set_event_half},
    {0x12340019, "FS_CLAIM_FIELD", 1, claim_field},
    {0x1234001A, "FS_FIELD_HANDOFF", 2, field_handoff},
    {0x1234001B, "FS_FIELD_FOLLOWUP", 1, field_followup},
    {0x1234001C, "FS_STORE_WORD", 3, store_word},
    {0x1234001D, "FS_STORE_FLOAT", 3, store_float},
    {0x1234001E, "FS_WAIT_FRAMES", 2, wait_frames},
    {0x1234001F, "FS_REPEAT", 3, repeat},
    {0x12340020, "FS_WAIT_EVENT_FLAG", 2, wait_event_flag},
    {0x12340021, "FS_SET_FLAG_LATER", 3, set_flag_later},
    {0x12340022, "FS_CLEAR_FLAG_LATER", 3, clear_flag_later},
    {0x12340023, "FS_CAMERA_SET_EXTRA", 9, camera_set_extra},
    {0x12340024, "FS_CAMERA_SET", 8, camera_set},
    {0x12340025, "FS_CAMERA_SET_NOWAIT", 8, camera_set_nowait},
    {0x12340026, "FS_SHAKE_START", 6, shake_start},
    {0x12340027, "FS_SHAKE_STOP", 1, shake_stop},
    {0x12340028, "FS_CAMERA_HOLD", 1, camera_hold},
    {0x12340029, "FS_CAMERA_PARAMS", 4, camera_params},
    {0x1234002A, "FS_CAMERA_MOVE", 9, camera_move},
    {0x1234002B, "FS_CAMERA_LOOK", 5, camera_look},
    {0x1234002C, "FS_CAMERA_MOVE_LOOK", 6, camera_move_look},
    {0x1234002D, "FS_POINT_SET", 5, point_set},
    {0x1234002E, "FS_CAMERA_SET_POINTS", 4, camera_set_points},
    {0x1234002F, "FS_CAMERA_MOVE_POINTS", 5, camera_move_points},
    {0x12340030, "FS_CAMERA_RESET", 1, camera_reset},
    {0x12340031, "FS_WAIT_CAMERA", 1, wait_camera},
    {0x12340032, "FS_SOUND_GROUPED", 2, sound_grouped},
    {0x12340033, "FS_SOUND", 3, sound},
    {0x12340034, "FS_SOUND_AT_POINT", 6, sound_at_point},
    {0x12340035, "FS_WAIT_SOUNDS", 1, wait_sounds},
    {0x12340036, "FS_WAIT_POINT_SOUND", 1, wait_point_sound},
    {0x12340037, "FS_SPAWN", 5, spawn},
    {0x12340038, "FS_CALL", 2, call_routine},
    {0x12340039, "FS_CALL_UNTIL", 2, call_until},
    {0x1234003A, "FS_DISPLAY_ON", 1, display_on},
    {0x1234003B, "FS_DISPLAY_OFF", 1, display_off},
    {0x1234003C, "FS_SPAWN_PARAM", 19, spawn_param},
    {0x1234003D, "FS_YIELD", 1, yield},
};

// Evaluated by the static_assert below, so a misplaced row stops the build and costs nothing at
// run time.
constexpr bool in_opcode_order() {
    // Compares each opcode with the one its position calls for, which catches a gap, a duplicate
    // or two swapped rows at the first row that is off.
    for (uint32_t i = 0; i < std::size(kCommands); ++i)
        if (kCommands[i].opcode != kFirstOpcode + i) return false;
    // The loop alone would accept a table that ends too early, since the rows present would still
    // be in order; the count check catches that.
    return std::size(kCommands) == kOpcodeCount;
}
static_assert(in_opcode_order(), "one row per opcode, in order");

}  // namespace

// The span points at the constant table itself, which lasts for the whole program, so callers may
// keep it. They cannot change rows through it.
std::span<const CommandRow> commands() { return kCommands; }

}  // namespace game::field_objects::script
