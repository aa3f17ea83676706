// Spawners that take lists of records and the screen fade's restart.
#include <bit>

#include "game/records/kernel_records.h"
#include "game/script_library/effect_spawners.h"
#include "game/vram/kernel.h"
#include "game/vram/script_library.h"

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

}  // namespace game::script_library
