// The actor script records: the record look-up and copy, a record's start
// state, the command's precedence and copy, the command dispatcher, the actor
// bit, the records' reset, the scripts' step, and suspending and resuming a
// script (suspend and resume are rows of one form).
#include "game/script_library/library_forms.h"
#include "game/script_library/library_records.h"
#include "game/script_library/library_support.h"
#include "game/support/missing.h"
#include "game/support/report_name.h"
#include "game/vram/script_library.h"

namespace game::script_library {

namespace {

uint32_t record_of(uint8_t* rdram, uint32_t n) { return load_u32(rdram, actor::kRecordTable + 4 * n); }

// `bytes` from `from` to `to`, word by word.
void copy_words(uint8_t* rdram, uint32_t from, uint32_t to, uint32_t bytes) {
    for (uint32_t w = 0; w < bytes; w += 4) store_u32(rdram, to + w, load_u32(rdram, from + w));
}

// The step-table list of actor n for the current scene and cut, or 0 (a missing
// table on the way counts as none).
uint32_t step_table_list(uint8_t* rdram, uint32_t n) {
    uint32_t at = actor::kStepTables;
    const uint32_t index[] = {load_u32(rdram, director::kSceneNumber), load_u32(rdram, director::kCutNumber), n};
    for (uint32_t i : index) {
        at = load_u32(rdram, at + 4 * i);
        if (at == 0 || !in_rdram(at)) return 0;
    }
    return at;
}

}  // namespace

// a0 = actor: v0 = its record (no range test).
void actor_record(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, record_of(rdram, arg0(ctx))); }

// a0 = actor, a1 = 504 bytes: 0 for a0 > 8 (signed, nothing copied); else the
// record word by word, v0 = 1.
void actor_record_copy(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t n = static_cast<int32_t>(arg0(ctx));
    if (n > 8) {
        set_v0(ctx, 0);
        return;
    }
    copy_words(rdram, record_of(rdram, static_cast<uint32_t>(n)), arg1(ctx), actor::kRecordSize);
    set_v0(ctx, 1);
}

// a0 = actor: the record's index and every slot's actor, step and saved step;
// the command idle with both arguments 0 (the two carried bytes kept); v0 = 1.
void actor_record_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t n = arg0(ctx), record = record_of(rdram, n);
    store_u32(rdram, record + actor::index, n);
    for (uint32_t slot = 0; slot < actor::kSlots; ++slot) {
        const uint32_t at = record + actor::slot_at(slot);
        store_u32(rdram, at + actor::slot_actor, n);
        store_u32(rdram, at + actor::slot_step, 0);
        store_u32(rdram, at + actor::slot_saved, 0);
    }
    store_u32(rdram, record + actor::command + command::word, command::kIdle);
    store_u16(rdram, record + actor::command + command::arg_a, 0);
    store_u32(rdram, record + actor::command + command::arg_b, 0);
    set_v0(ctx, 1);
}

// a0 = actor, a1..a3 = the command: a forced word is stored without bit 31 and
// bits 0-15; else a word greater than the pending one (unsigned) replaces it.
// v0 = 1 when stored, 0 when refused (an equal word too).
void actor_set_command(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t at = record_of(rdram, arg0(ctx)) + actor::command, word = arg1(ctx);
    const bool forced = (word & command::kForce) != 0;
    if (!forced && word <= load_u32(rdram, at + command::word)) {
        set_v0(ctx, 0);
        return;
    }
    store_u32(rdram, at + command::word, word);
    store_u32(rdram, at + command::arg_a, arg2(ctx));
    store_u32(rdram, at + command::arg_b, arg3(ctx));
    if (forced) store_u32(rdram, at + command::word, word & 0x7FFF0000);
    set_v0(ctx, 1);
}

// a0 = actor, a1 = 12 bytes: the pending command's three words; v0 = 1.
void actor_command_get(uint8_t* rdram, vuderu_context* ctx) {
    copy_words(rdram, record_of(rdram, arg0(ctx)) + actor::command, arg1(ctx), command::kSize);
    set_v0(ctx, 1);
}

// a0 = actor, a1 = address of a word: for a0 <= 8 (signed) *a1 = the record, v0 = 1; else 0.
void actor_record_get(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t n = static_cast<int32_t>(arg0(ctx));
    if (n > 8) {
        set_v0(ctx, 0);
        return;
    }
    store_u32(rdram, arg1(ctx), record_of(rdram, static_cast<uint32_t>(n)));
    set_v0(ctx, 1);
}

// a0 = routine table, a1 = actor, a2 = 12-byte buffer: copies the pending command
// and runs it; 0 for a word between the codes, else 1.
void actor_run_command(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t table = arg0(ctx), n = arg1(ctx), buffer = arg2(ctx);
    call(rdram, ctx, vram::actor_command_get, n, buffer);
    const uint32_t word = load_u32(rdram, buffer + command::word);
    uint32_t handler = 0;
    switch (word) {
        case command::kRun: handler = vram::actor_run_scripts; break;
        case command::kSuspend: handler = vram::actor_suspend_script; break;
        case command::kResume: handler = vram::actor_resume_script; break;
        case command::kIdle: handler = vram::actor_command_idle; break;
        default: break;
    }
    if (handler != 0) {
        call(rdram, ctx, handler, n, buffer);
    } else if (word >= command::kTable) {
        const uint32_t entry = load_u32(rdram, table + 4 * ((word - command::kTable) >> 16));
        call(rdram, ctx, entry, load_u16(rdram, buffer + command::arg_a), load_u32(rdram, buffer + command::arg_b));
    } else {
        set_v0(ctx, 0);
        return;
    }
    set_v0(ctx, 1);
}

// 1 << a0; 0 for -1.
void actor_bit(uint8_t*, vuderu_context* ctx) {
    const uint32_t n = arg0(ctx);
    set_v0(ctx, n == 0xFFFFFFFF ? 0 : (1u << (n & 31)));
}

// actor_record_init for actors 0-8; v0 = 1.
void actor_records_init_all(uint8_t* rdram, vuderu_context* ctx) {
    for (uint32_t n = 0; n < director::kActorCount; ++n) call(rdram, ctx, vram::actor_record_init, n);
    set_v0(ctx, 1);
}

// a0 = actor, a1 = command buffer: steps every script slot once with the
// command's arguments. Cue mode stores the returned steps; phase mode holds a
// slot at its checkpoint step and lists it once, and stores nothing after the
// last phase. v0 = 1 (0 without a step-table list).
void actor_run_scripts(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t n = arg0(ctx), buffer = arg1(ctx);
    const uint32_t list = step_table_list(rdram, n);
    if (list == 0) {
        set_v0(ctx, 0);
        return;
    }
    const uint32_t record = record_of(rdram, n);
    const uint32_t a = load_u16(rdram, buffer + command::arg_a), b = load_u32(rdram, buffer + command::arg_b);
    StackFrame frame(ctx, 8);  // the checkpoint test's result word
    for (uint32_t slot = 0;; ++slot) {
        if (!in_rdram(list + 4 * slot, 4)) {
            game_report("%s: step-table list runs to the end of RDRAM", GAME_REPORT_NAME(actor_run_scripts));
            break;
        }
        const uint32_t steps = load_u32(rdram, list + 4 * slot);
        if (steps == 0) break;
        const uint32_t current_at = record + actor::slot_at(slot) + actor::slot_step;
        const uint32_t routine = load_u32(rdram, steps + 4 * load_u32(rdram, current_at));
        const uint32_t step = call(rdram, ctx, routine, a, b);
        if (load_u32(rdram, director::kModeCues) != 0) {
            store_u32(rdram, current_at, step);
            continue;
        }
        const uint32_t scene = load_u32(rdram, director::kSceneNumber), cut = load_u32(rdram, director::kCutNumber);
        if (static_cast<int32_t>(call(rdram, ctx, vram::phase_kind, scene, cut)) == phase::kEnd) continue;
        if (call_args(rdram, ctx, vram::phase_is_checkpoint, {frame.addr(), scene, cut, n, slot, step}) != 0) {
            if (call(rdram, ctx, vram::checkpoint_listed, n, slot) == 0) call(rdram, ctx, vram::checkpoint_add, n, slot);
        } else {
            store_u32(rdram, current_at, step);
        }
    }
    set_v0(ctx, 1);
}

void slot_step_move(uint8_t* rdram, vuderu_context* ctx, uint32_t from, uint32_t to, uint32_t forced) {
    const uint32_t n = arg0(ctx);
    const uint32_t slot = record_of(rdram, n) + actor::slot_at(load_u16(rdram, arg1(ctx) + command::arg_a));
    store_u32(rdram, slot + to, load_u32(rdram, slot + from));
    call(rdram, ctx, vram::actor_set_command, n, forced, 0u, 0u);
    set_v0(ctx, 1);
}

}  // namespace game::script_library
