// The area records of code file 55: the table's records of one area group (or
// all of them) handed to the main segment, which keeps those it can.
#include "game/splash_module/splash_module.h"
#include "game/splash_module/splash_records.h"
#include "game/support/routine.h"
#include "game/vram/shared.h"
#include "game/vram/splash_module.h"

namespace game::splash_module {

namespace {
namespace ar = area_record;

// One record to `area_record_add`: position in f12, f14 and a2's bits, the
// value in a3, then id, type, sub-type, area number, flags and parameter byte.
void add_record(uint8_t* rdram, vuderu_context* ctx, uint32_t r) {
    ctx->f12.fl = static_cast<float>(load_s16(rdram, r + ar::x));
    ctx->f14.fl = static_cast<float>(load_s16(rdram, r + ar::y));
    const float z = static_cast<float>(load_s16(rdram, r + ar::z));
    call_args(rdram, ctx, ::game::vram::add_saved_actor_record_2,
              {arg0(ctx), arg1(ctx), f32_bits(z), static_cast<uint32_t>(static_cast<int32_t>(load_s16(rdram, r + ar::value))),
               load_u16(rdram, r + ar::id), load_u8(rdram, r + ar::type), load_u8(rdram, r + ar::sub_type),
               load_u16(rdram, r + ar::area), load_u8(rdram, r + ar::flags), load_u8(rdram, r + ar::parameter)});
}

// The table's records up to the first id of 0, each added when `wanted` holds
// for its area number; the count of the records added. The table must end
// inside the file's image: a table without its end is reported and the walk
// stops there.
template <typename Wanted>
uint32_t load_records(uint8_t* rdram, vuderu_context* ctx, const char* routine, uint32_t address, Wanted wanted) {
    uint32_t count = 0;
    for (uint32_t r = kAreaRecordTable;; r += ar::size) {
        if (r + ar::size > kImageEnd) {
            game_report("%s (0x%08X): the area-record table has no end before 0x%08X", routine, address, kImageEnd);
            break;
        }
        if (load_u16(rdram, r + ar::id) == 0) break;
        if (!wanted(load_u16(rdram, r + ar::area))) continue;
        add_record(rdram, ctx, r);
        ++count;
    }
    return count;
}

}  // namespace

// a0 area group (low 16 bits): v0 the number of the group's records, stored or not.
void area_records_load_group(uint8_t* rdram, vuderu_context* ctx) {
    const uint16_t group = static_cast<uint16_t>(arg0(ctx));
    set_v0(ctx, load_records(rdram, ctx, "area_records_load_group", vram::area_records_load_group,
                             [group](uint16_t area) { return static_cast<uint16_t>(area / 10) == group; }));
}

// Every record of the table.
void area_records_load_all(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, load_records(rdram, ctx, "area_records_load_all", vram::area_records_load_all,
                             [](uint16_t) { return true; }));
}

}  // namespace game::splash_module
