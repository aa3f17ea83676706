// Spawners that take lists of records, the screen fade's restart and the
// model fade's start.
#include <bit>

#include "game/kernel/kernel_vram.h"
#include "game/script_library/library_vram.h"
#include "game/script_library/effect_spawners.h"

namespace game::script_library {

using namespace fx;

namespace fx {

// a0 count, a1 records: each record made (or handed to the spawner routine) in turn; a
// walk that would leave RDRAM stops there with a report.
void spawn_list(uint8_t* rdram, vuderu_context* ctx, Site at, const ListSpawn& p) {
    const int32_t n = static_cast<int32_t>(arg0(ctx));
    const uint32_t records = arg1(ctx);
    for (int32_t i = 0; i < n; ++i) {
        const uint32_t r = records + p.bytes * static_cast<uint32_t>(i);
        if (!in_rdram(r, p.bytes)) {
            game_report("effect list (0x%08X): record %d at 0x%08X is past the end of RDRAM; the list stops", at.vram,
                        i, r);
            return;
        }
        // The record's words as a call's: f12, f14, a2, a3, then the stack words.
        const Args a{{0, 0, load_u32(rdram, r + 8), load_u32(rdram, r + 12)},
                     load_u32(rdram, r),
                     load_u32(rdram, r + 4),
                     r};
        if (p.spawner == nullptr) {
            ctx->f12.fl = std::bit_cast<float>(a.f12);
            ctx->f14.fl = std::bit_cast<float>(a.f14);
            call_args(rdram, ctx, p.routine,
                      {arg0(ctx), arg1(ctx), a.a[2], a.a[3], load_u32(rdram, r + 16), load_u32(rdram, r + 20), load_u32(rdram, r + 24)});
            continue;
        }
        const uint32_t o =
            call(rdram, ctx, ::game::vram::object_create_child, load_u32(rdram, kSupportObjectWord), p.spawner->tmpl);
        if (o == 0) continue;
        store_fields(rdram, o, a, p.spawner->fields.data(), p.spawner->count);
        if (p.random_rise)
            store_f32(rdram, o + 0xAC, random_unit(rdram, ctx) * load_f32(rdram, kListCScale) + load_f32(rdram, kListCBase));
    }
}

}  // namespace fx

// The screen fade's arguments again: while a fade is active, its new colours and length,
// counter 0, running and restart set; v0 1, else 0 and nothing changes.
void screen_fade_restart(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u32(rdram, kFadeActive) == 0) {
        set_v0(ctx, 0);
        return;
    }
    store_fields(rdram, 0, args_of(ctx), kFadeColourFields, std::size(kFadeColourFields));
    store_u32(rdram, kFadeRunning, 1);
    store_u32(rdram, kFadeRestart, 1);
    set_v0(ctx, 1);
}

// a0 actor object (its parts gathered), a1 timer id, a2 duration, a3 start alpha, arg5 end
// alpha, arg6 part 2 kept clear, arg7 and arg8 the list choice: the model's listed parts get
// render flag 0x100, a translucent list and the start alpha; the fade's words in the object;
// actor timer (4, id) started.
void model_fade_start(uint8_t* rdram, vuderu_context* ctx) {
    static constexpr uint32_t kLists21[3] = {0x801D9160, 0x801D91B8, 0x801D9210};
    static constexpr uint32_t kListsOther[3] = {0x801D9268, 0x801D92C0, 0x801D9310};
    const uint32_t object = arg0(ctx), id = arg1(ctx), duration = arg2(ctx);
    const uint8_t start = static_cast<uint8_t>(arg3(ctx)), end = static_cast<uint8_t>(stack_arg(rdram, ctx, 4));
    const uint32_t keep_clear = stack_arg(rdram, ctx, 5);
    const bool first = stack_arg(rdram, ctx, 6) != 0, second = stack_arg(rdram, ctx, 7) != 0;
    const unsigned choice = first ? (second ? 2 : 1) : 0;
    if (!present_or_skip(object, "model_fade_start", vram::model_fade_start, "the actor object", 0xA4)) return;
    for_listed_parts(rdram, object, file_site(vram::model_fade_start), "model_fade_start", [&](uint32_t state) {
        or_word(rdram, state + rec::render, 0x100);
        const bool mode21 = load_u8(rdram, state + rec::render + 3) == 0x15;
        store_u32(rdram, state + rec::list, kDirectList | (mode21 ? kLists21 : kListsOther)[choice]);
        store_u8(rdram, state + rec::alpha1, start);
    });
    store_u32(rdram, object + 0x90, id);
    store_u32(rdram, object + 0x94, duration);
    store_f32(rdram, object + 0x98, static_cast<float>(start));
    store_f32(rdram, object + 0x9C, static_cast<float>(end));
    store_u32(rdram, object + 0xA0, keep_clear);
    call(rdram, ctx, vram::actor_timer_start, 4, id);
}

}  // namespace game::script_library
