// The area's spawn lists: up to two lists of 32-byte spawn records per area
// (one in the main segment's data, one inside a resource file), spawned at the
// area's start for the records of no area-event group, and by area-event
// requests for the records of the requested groups. A record that cannot be
// spawned stops the game.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/state/spawned_object.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"
#include "runtime/fatal_exits.h"

namespace game {

namespace {
using gs::at;

constexpr uint32_t kAreaSpawnTable = 0x80175490;  // word per area: its spawn descriptor
constexpr uint32_t kSpawnTemplates = 0x801760C0;  // word n - 1: template number n's object template
constexpr uint32_t kRdramEnd = 0x80800000;
constexpr uint32_t kLastEventMask = 0x1114;       // u16
constexpr uint16_t kPlaceholder = 0xFFFF;

// Spawn record fields.
namespace rec {
inline constexpr uint32_t number = 0x00, kind = 0x02, cls = 0x04, variants = 0x1C, groups = 0x1E, size = 0x20;
}

bool record_in_rdram(uint32_t r) { return r >= 0x80000000u && r <= kRdramEnd - rec::size; }

// The record's object under the area parent, marked with its record, kind and
// the next spawn serial; a refused spawn stops the game.
void spawn_record(uint8_t* rdram, vuderu_context* ctx, uint32_t r) {
    const uint32_t t = load_u32(rdram, kSpawnTemplates + 4 * (load_u16(rdram, r + rec::number) - 1u));
    const uint32_t o = call_args(rdram, ctx, vram::spawn_object_in_class,
                                 {load_u32(rdram, at(gs::parent_area)), load_u32(rdram, t), load_u32(rdram, t + 4),
                                  load_u32(rdram, t + 8), load_u32(rdram, t + 12), load_u32(rdram, t + 16),
                                  load_u16(rdram, r + rec::cls)});
    if (o == 0) {
        call(rdram, ctx, vram::game_halt, 1);
        return;
    }
    store_u32(rdram, o + spawned::spawn_record, r);
    store_u16(rdram, o + spawned::kind, load_u16(rdram, r + rec::kind));
    const uint16_t serial = load_u16(rdram, at(gs::spawn_count));
    store_u8(rdram, o + spawned::tag, static_cast<uint8_t>(serial));
    store_u16(rdram, at(gs::spawn_count), static_cast<uint16_t>(serial + 1));
}

// Both lists of the area's descriptor through `list_routine`.
void spawn_both_lists(uint8_t* rdram, vuderu_context* ctx, uint32_t list_routine) {
    const uint32_t area = arg0(ctx) & 0xFFFF, mask = arg1(ctx) & 0xFFFF;
    const uint32_t d = load_u32(rdram, kAreaSpawnTable + 4 * area);
    if (d == 0) return;
    const uint32_t in_memory = load_u32(rdram, d);
    if (in_memory != 0) call(rdram, ctx, list_routine, in_memory, mask);
    const uint16_t resource = load_u16(rdram, d + 8);
    if (resource == 0) return;
    const uint32_t base = call(rdram, ctx, vram::resource_address, resource);
    call(rdram, ctx, list_routine, base + (load_u32(rdram, d + 4) & 0xFFFFFF), mask);
}
}  // namespace

// a0 spawn list, a1 variant mask: the list's records of no area-event group
// whose variant mask meets a1, up to the record numbered 0.
void area_spawn_list(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t mask = arg1(ctx) & 0xFFFF;
    for (uint32_t r = arg0(ctx);; r += rec::size) {
        if (!record_in_rdram(r)) {
            // Only a record numbered 0 ends a list: one that runs on stops at RDRAM's end.
            game_report("%s: the spawn list runs past RDRAM at 0x%08X", GAME_REPORT_NAME(area_spawn_list), r);
            return;
        }
        const uint16_t n = load_u16(rdram, r + rec::number);
        if (n == 0) return;
        if (load_u16(rdram, r + rec::groups) != 0 || (load_u16(rdram, r + rec::variants) & mask) == 0 ||
            n == kPlaceholder)
            continue;
        spawn_record(rdram, ctx, r);
    }
}

// a0 first spawn record, a1 area-event mask: the records of the groups in the
// mask whose variant mask meets the area's, until the record numbered 0.
void spawn_area_objects_from_list(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t mask = arg1(ctx) & 0xFFFF;
    for (uint32_t r = arg0(ctx);; r += rec::size) {
        if (!record_in_rdram(r))
            game_fatal("%s: the spawn list runs past RDRAM at 0x%08X", GAME_REPORT_NAME(spawn_area_objects_from_list), r);
        const uint16_t n = load_u16(rdram, r + rec::number);
        if (n == 0) return;
        if ((load_u16(rdram, r + rec::groups) & mask) == 0) continue;
        if ((load_u16(rdram, r + rec::variants) & load_u16(rdram, at(gs::area_flags))) == 0) continue;
        if (n == kPlaceholder) continue;
        spawn_record(rdram, ctx, r);
    }
}

// a0 area, a1 variant mask: the area's start objects from both its lists.
void area_spawn_lists(uint8_t* rdram, vuderu_context* ctx) { spawn_both_lists(rdram, ctx, vram::area_spawn_list); }

// a0 area, a1 area-event mask: the objects of the mask's groups from both lists.
void area_spawn_lists_b(uint8_t* rdram, vuderu_context* ctx) {
    spawn_both_lists(rdram, ctx, vram::spawn_area_objects_from_list);
}

// a0 record: its words +0x2C and +0x30 cleared.
void object_words_clear(uint8_t* rdram, vuderu_context* ctx) {
    store_u32(rdram, arg0(ctx) + 0x2C, 0);
    store_u32(rdram, arg0(ctx) + 0x30, 0);
}

// a0 area-event mask: the current area's objects of those groups. v0 1, or 0
// when refused: an area event or a file request in this frame or the last, or
// an event-mask claim held. The mask is stored either way.
void area_event_request(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t mask = arg0(ctx) & 0xFFFF;
    store_u16(rdram, at(kLastEventMask), static_cast<uint16_t>(mask));
    if (load_u8(rdram, at(gs::resource_waited_last)) != 0 || load_u8(rdram, at(gs::kind_release_last)) != 0)
        return set_v0(ctx, 0);
    store_u8(rdram, at(gs::resource_waited_last), 1);
    store_u8(rdram, at(gs::resource_waited), 1);
    call(rdram, ctx, vram::area_spawn_lists_b, load_u16(rdram, at(gs::area_number)), mask);
    set_v0(ctx, 1);
}

// a0 error code: the game cannot go on; the process ends with the code.
[[gnu::aligned(16)]] void game_halt(uint8_t*, vuderu_context* ctx) {
    const int code = static_cast<int>(arg0(ctx));
    game_report("%s: the game stopped with error code %d", GAME_REPORT_NAME(game_halt), code);
    vuderu::exit_process(code);
}

}  // namespace game
