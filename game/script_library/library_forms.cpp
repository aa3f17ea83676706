/*
 * Bodies shared by families of routines that differ only in the addresses, limits or values they
 * work on: those come in as C++ parameters, while the game's own arguments are read from ctx and
 * results go back in v0. State lives in RDRAM words, so the forms keep nothing between calls. The
 * larger forms chain into other routines by address.
 */
#include "game/script_library/library_forms.h"

#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/kernel.h"
#include "game/vram/script_library.h"

namespace game::script_library {

void word_result(uint8_t* rdram, vuderu_context* ctx, uint32_t at) { set_v0(ctx, load_u32(rdram, at)); }

void value_result(uint8_t*, vuderu_context* ctx, uint32_t value) { set_v0(ctx, value); }

void no_effect(uint8_t*, vuderu_context*) {}

void words_clear(uint8_t* rdram, vuderu_context*, uint32_t at, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) store_u32(rdram, at + 4 * i, 0);
}

void word_set(uint8_t* rdram, vuderu_context*, uint32_t at, uint32_t value) { store_u32(rdram, at, value); }

// The index counts words, so a0 = 3 writes table + 12; the caller keeps a0 inside the table.
void table_word_value(uint8_t* rdram, vuderu_context* ctx, uint32_t table, uint32_t value) {
    store_u32(rdram, table + 4 * arg0(ctx), value);
}

void count_any(uint8_t* rdram, vuderu_context* ctx, uint32_t count) {
    set_v0(ctx, load_u32(rdram, count) != 0 ? 1 : 0);
    ctx->r3 = 0;
}

void word_store(uint8_t* rdram, vuderu_context* ctx, uint32_t at) { store_u32(rdram, at, arg0(ctx)); }

// The new count is stored even when it reaches the limit: with limit 10, 8 becomes 9 and gives 1,
// 9 becomes 10 and gives 0.
void count_add(uint8_t* rdram, vuderu_context* ctx, uint32_t count, int32_t limit) {
    const int32_t n = static_cast<int32_t>(load_u32(rdram, count) + 1);
    store_u32(rdram, count, static_cast<uint32_t>(n));
    set_v0(ctx, n < limit ? 1 : 0);
}

// Address words are overwritten without releasing the files they own, so owned files must be
// released before this runs.
void resource_arrays_reset(uint8_t* rdram, vuderu_context* ctx, const ResourceArrays& r) {
    store_u32(rdram, r.cast_count, 0);
    store_u32(rdram, r.file_count, 0);
    call(rdram, ctx, vram::cast_resource_records_init, r.records, r.cast);
    call(rdram, ctx, vram::file_records_init, r.records, r.files);
}

void table_word_set(uint8_t* rdram, vuderu_context* ctx, uint32_t table) {
    store_u32(rdram, table + 4 * arg0(ctx), arg1(ctx));
    set_v0(ctx, 1);
}

void state_restart(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t state) {
    call(rdram, ctx, ::game::vram::object_set_state, load_u32(rdram, object), state);
}

void table_word_zero(uint8_t* rdram, vuderu_context* ctx, uint32_t table) { store_u32(rdram, table + 4 * arg0(ctx), 0); }

// Both words are stored before the command runs, so a routine it reaches finds this call's values
// there.
void manager_run(uint8_t* rdram, vuderu_context* ctx, const Manager& m) {
    store_u32(rdram, m.object, arg0(ctx));
    store_u32(rdram, m.parts, arg1(ctx));
    call(rdram, ctx, vram::actor_run_command, m.table, m.actor, m.buffer);
}

// For a0 = 2 the slot is slots + 24 and the registered word is read from words + 8.
void request_fill(uint8_t* rdram, vuderu_context* ctx, Site at, const RequestSlots& r) {
    const uint32_t n = arg0(ctx);
    const uint32_t slot = r.slots + cast::kRequestSize * n;
    store_u32(rdram, slot + request::id, arg1(ctx));
    store_u16(rdram, slot + request::first, static_cast<uint16_t>(arg2(ctx)));
    store_u16(rdram, slot + request::second, static_cast<uint16_t>(arg3(ctx)));
    store_u32(rdram, slot + request::third, stack_arg(rdram, ctx, 4));
    const uint32_t word = load_u32(rdram, r.words + 4 * n);
    // The slot is complete before its address is published; without a usable word it stays filled
    // and v0 is still 1.
    if (present_or_skip(word, "animation request", at.vram, "the actor's registered request word"))
        store_u32(rdram, word, slot);
    set_v0(ctx, 1);
}

}  // namespace game::script_library
