// Groups of parts: a range of a part table shown or hidden, a chain (a part and
// those after it in its owner's list) shown, faded out or destroyed.
#include <vector>

#include "game/records/kernel_records.h"
#include "game/shared/panel_records.h"
#include "game/support/missing.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"

namespace game {

namespace {
using namespace panel;

// No pool holds more parts than a u16 count: a longer chain is a cycle.
constexpr uint32_t kPoolLimit = 0x10000;

// The chain from `part` in list order, cut (and reported) at the pool's size.
std::vector<uint32_t> chain_of(uint8_t* rdram, uint32_t part, const char* routine, uint32_t at) {
    std::vector<uint32_t> chain;
    for (; part != 0; part = load_u32(rdram, part + kPartNext)) {
        if (chain.size() == kPoolLimit) {
            game_report("%s (0x%08X): a part chain longer than any part pool (a cycle); cut there", routine, at);
            break;
        }
        chain.push_back(part);
    }
    return chain;
}

// A part freed by the kernel has neither state record.
bool destroyed(uint8_t* rdram, uint32_t part) {
    return load_u32(rdram, part + kPartState) == 0 && load_u32(rdram, part + kPartCompact) == 0;
}
}  // namespace

// a0 part table, a1 first index, a2 count, a3 value. The index is a signed byte:
// past 127 it would wrap and never reach the end, so the walk stops there.
void set_parts_range_visible(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t table = arg0(ctx), first = arg1(ctx) & 0xFF, count = arg2(ctx) & 0xFF;
    const uint8_t value = static_cast<uint8_t>(arg3(ctx));
    const int32_t end = static_cast<int32_t>(first + count);
    for (int8_t i = static_cast<int8_t>(first); i < end; ++i) {
        const uint32_t part = load_u32(rdram, table + 4 * static_cast<uint32_t>(static_cast<int32_t>(i)));
        if (present_or_skip(part, "set_parts_range_visible", vram::set_parts_range_visible, "a part of the range", 0x34))
            store_u8(rdram, part + kPartVisible, value);
        if (i == 127) {
            game_report("%s: first %u + count %u passes 128; the signed index "
                        "would wrap for ever, stopped at 127",
                        GAME_REPORT_NAME(set_parts_range_visible), first, count);
            break;
        }
    }
}

void set_parts_visible(uint8_t* rdram, vuderu_context* ctx) {
    const uint8_t value = static_cast<uint8_t>(arg1(ctx));
    for (uint32_t part : chain_of(rdram, arg0(ctx), "set_parts_visible", vram::set_parts_visible))
        store_u8(rdram, part + kPartVisible, value);
}

// The chain's alphas lowered by 20 from the head, then from the tail back the
// parts whose alpha is below 20 destroyed (as the game's recursion does).
void fade_out_part_chain(uint8_t* rdram, vuderu_context* ctx) {
    const std::vector<uint32_t> chain = chain_of(rdram, arg0(ctx), "fade_out_part_chain", vram::fade_out_part_chain);
    std::vector<uint32_t> records(chain.size(), 0);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const uint32_t c = load_u32(rdram, chain[i] + kPartCompact);
        if (!present_or_skip(c, "fade_out_part_chain", vram::fade_out_part_chain, "a chain part's compact record", 0x50))
            continue;
        records[i] = c;
        store_u8(rdram, c + compact::k13_alpha, static_cast<uint8_t>(load_u8(rdram, c + compact::k13_alpha) - 20));
    }
    for (std::size_t i = chain.size(); i-- > 0;) {
        if (records[i] == 0 || destroyed(rdram, chain[i])) continue;
        if (load_u8(rdram, records[i] + compact::k13_alpha) < 20) call(rdram, ctx, vram::part_destroy, chain[i]);
    }
}

// Each part of the chain destroyed in list order; a part already freed as a
// descendant of an earlier one is not destroyed again.
void destroy_part_chain(uint8_t* rdram, vuderu_context* ctx) {
    for (uint32_t part : chain_of(rdram, arg0(ctx), "destroy_part_chain", vram::destroy_part_chain))
        if (!destroyed(rdram, part)) call(rdram, ctx, vram::part_destroy, part);
}

void destroy_object_parts(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t first = load_u32(rdram, arg0(ctx) + kObjectFirstPart);
    call(rdram, ctx, vram::destroy_part_chain, first);
    set_v0(ctx, first != 0 ? 1 : 0);
}

// Counts the object's parts while a debug button is held; the count is not kept.
void debug_part_count(uint8_t*, vuderu_context*) {}

}  // namespace game
