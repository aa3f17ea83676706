// The field script interpreter: a script bound to its object, then run one
// frame at a time (move tracking, the camera eye's snapshot, the cast step,
// the camera follow, the delayed flags and sounds, then the command loop).
#include "game/field_objects/field_script.h"

#include <utility>

#include "game/vram/field_objects.h"
#include "game/vram/state.h"
#include "game/support/report_name.h"
#include "common/log.h"

namespace game::field_objects {

namespace {
namespace s = script;

// Commands one call may run. A script whose commands never yield (a repeat
// or call loop that always continues) would otherwise hold the game thread
// for ever; real scripts yield within a few dozen commands.
constexpr uint32_t kCommandBudget = 100000;
cvlog::Limiter g_reports(8);
// The halted command last reported: a script halted on it is told once.
uint32_t g_halted_at = 0;

void delayed_flags_step(uint8_t* rdram, vuderu_context* ctx, uint32_t object) {
    const uint32_t flag = load_u16(rdram, object + s::delayed_flag);
    for (const auto& [delay, routine] : {std::pair{s::flag_set_delay, ::game::vram::event_flag_set},
                                        std::pair{s::flag_clear_delay, ::game::vram::event_flag_clear}}) {
        const uint8_t d = load_u8(rdram, object + delay);
        if (d == 0) continue;
        store_u8(rdram, object + delay, static_cast<uint8_t>(d - 1));
        if (d == 1) call(rdram, ctx, routine, flag);
    }
}

// The command loop: 1 once the script stands on FS_END, else 0.
uint32_t command_loop(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t table) {
    constexpr const char* kName = GAME_REPORT_NAME(field_script_run);
    s::Command c{load_u32(rdram, object + s::script_ptr), object, table};
    for (uint32_t n = 0;; ++n) {
        if (n == kCommandBudget) {
            if (g_reports.allow())
                game_report("%s: the script of object 0x%08X ran %u commands at 0x%08X without yielding; the frame is "
                            "given back", kName, object, kCommandBudget, c.at);
            return 0;
        }
        if (c.at - vuderu::kRdramVramBase > vuderu::kRdramSize - 4) {
            if (std::exchange(g_halted_at, c.at) != c.at)
                game_report("%s: the script of object 0x%08X reached 0x%08X, outside RDRAM; the script halts", kName,
                            object, c.at);
            return 0;
        }
        const uint32_t op = load_u32(rdram, c.at);
        if (op == s::kEnd) return 1;
        if (op - s::kFirstOpcode >= s::kOpcodeCount) {
            if (std::exchange(g_halted_at, c.at) != c.at)
                game_report("%s: unknown command 0x%08X at 0x%08X in the script of object 0x%08X; the script halts",
                            kName, op, c.at, object);
            return 0;
        }
        const s::CommandRow& row = s::commands()[op - s::kFirstOpcode];
        switch (row.handler(rdram, ctx, c)) {
            case s::Outcome::kContinue:
                c.at += s::kCell * row.cells;
                store_u32(rdram, object + s::script_ptr, c.at);
                break;
            case s::Outcome::kYield:
                store_u32(rdram, object + s::script_ptr, c.at + s::kCell * row.cells);
                return 0;
            case s::Outcome::kJump:
                c.at = c.to;
                break;
            case s::Outcome::kEnd:
                return 1;
            case s::Outcome::kWait:
            case s::Outcome::kHalt:
                return 0;
        }
    }
}

}  // namespace

// a0 script object, a1 the script's first command.
void field_script_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    store_u32(rdram, object + s::script_ptr, arg1(ctx));
    store_u8(rdram, object + s::script_phase, 0);
    store_u16(rdram, object + s::script_counter, 0);
    store_u32(rdram, object + s::script_prev_ptr, 0);
    store_u8(rdram, object + s::script_moves, 0);
    s::clear_camera_globals(rdram);
    store_u16(rdram, s::kFieldBusy, 0);
    for (uint32_t i = 0; i < s::kSlotCount; ++i) {
        store_u32(rdram, s::cast_slot(i) + s::slot_object, 0);
        store_u32(rdram, s::cast_slot(i) + s::slot_model, 0);
        store_u8(rdram, s::cast_slot(i) + s::slot_state, 0);
    }
}

// a0 script object, a1 gathered-part table: v0 = 1 once the script has ended.
void field_script_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), table = arg1(ctx);
    const uint32_t ptr = load_u32(rdram, object + s::script_ptr);
    if (ptr != load_u32(rdram, object + s::script_prev_ptr)) {
        store_u8(rdram, s::script_moved, 1);
        store_u8(rdram, object + s::script_moves, static_cast<uint8_t>(load_u8(rdram, object + s::script_moves) + 1));
    } else {
        store_u8(rdram, s::script_moved, 0);
    }
    store_u32(rdram, object + s::script_prev_ptr, ptr);
    s::camera_snapshot(rdram);
    s::cast_step(rdram, ctx, object, table);
    s::camera_follow_step(rdram, ctx, object);
    delayed_flags_step(rdram, ctx, object);
    s::delayed_sounds_step(rdram, ctx);
    set_v0(ctx, command_loop(rdram, ctx, object, table));
}

}  // namespace game::field_objects
