// The wide picture, the banner, the text boxes and the leave request of the
// destination, notice, record and staff-roll screens.
#include "game/screen_module/screens_b_support.h"

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/screen_module/list_screens.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::screen_module {

namespace {
namespace gv = ::game::vram;
namespace kp = ::game::kernel::part;
// The one value of the area phase byte that `area_settled` accepts; any other phase counts as not
// settled.
constexpr uint32_t kRootRunning = 8;
}  // namespace

void screen_box(uint8_t* rdram, vuderu_context* ctx, uint32_t box, uint32_t key, uint32_t layer, uint32_t alpha) {
    // `alpha` goes in twice, as the eleventh and the last argument, so both always carry the same
    // value.
    call_args(rdram, ctx, gv::text_box_set, {box, key, 8, 8, 304, 224, layer, 0, 0, 0, alpha, 0, 0, 0, alpha});
}

void leave_for(uint8_t* rdram, vuderu_context* ctx, uint32_t type, uint32_t area) {
    call_args(rdram, ctx, gv::func_8012FE50_1028620, {type, area, 1, 1, 0});
}

bool area_settled(uint8_t* rdram) {
    return load_u8(rdram, gs::at(gs::transition_running)) == 0 && load_u8(rdram, gs::at(gs::area_phase)) == kRootRunning;
}

void wide_picture_create(uint8_t* rdram, vuderu_context* ctx, uint32_t object, bool coloured) {
    // One 8-byte frame serves all nine creations and must outlive the loop, since each call is
    // handed its address.
    StackFrame frame(ctx, 8);
    for (uint32_t i = 0; i < kPictureParts; ++i) {
        // The pieces abut: entry 7 starts at x 248 and is 32 wide, entry 8 starts at 280 and is 16
        // wide, so the picture runs from 24 to 296.
        call_args(rdram, ctx, gv::create_kind_part,
                  {object, frame.addr(), 0x66, 24 + 32 * i, 86, i == 8 ? 16u : 32u, 64, 0, 0, 0, kSpriteKind, i});
        // The call names the object but no part, so it stays directly behind each creation instead
        // of moving to a loop of its own.
        if (coloured) call(rdram, ctx, gv::set_last_part_colors, object, 13, 13);
    }
}

void wide_picture_state(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t key, uint32_t next,
                        const char* routine, uint32_t address) {
    wide_picture_create(rdram, ctx, object, true);
    // The layers are written through the shared gathered table, not through `object`, so its first
    // nine entries must be this picture's parts here.
    gathered_set_u16(rdram, kernel::kGatheredParts, kPictureParts, kp::layers, kSpriteLayer, routine, address);
    screen_box(rdram, ctx, 0, key, kMenuBoxLayer, 255);
    install(rdram, ctx, object, next);
}

// `i` has no bound check and `table` is read before anything is tested, so callers keep both
// valid; only the entry found there is checked.
uint32_t gathered_part(uint8_t* rdram, uint32_t table, uint32_t i, const char* routine, uint32_t address) {
    const uint32_t part = load_u32(rdram, table + 4 * i);
    return present_or_skip(part, routine, address, "gathered part", kp::size) ? part : 0;
}

uint32_t gathered_compact(uint8_t* rdram, uint32_t table, uint32_t i, const char* routine, uint32_t address) {
    const uint32_t part = gathered_part(rdram, table, i, routine, address);
    if (part == 0) return 0;
    const uint32_t c = load_u32(rdram, part + kp::compact);
    // The check covers 0x10 bytes, which takes in the alpha at +0x0B that the banner routines use.
    return present_or_skip(c, routine, address, "compact record", 0x10) ? c : 0;
}

void gathered_set_u16(uint8_t* rdram, uint32_t table, uint32_t count, uint32_t offset, uint16_t value,
                      const char* routine, uint32_t address) {
    // Parts come from table entries, not from a chain as in `parts_set_alpha`, so a missing one is
    // skipped and the later ones are still written.
    for (uint32_t i = 0; i < count; ++i)
        if (const uint32_t part = gathered_part(rdram, table, i, routine, address); part != 0)
            store_u16(rdram, part + offset, value);
}

void gathered_set_visible(uint8_t* rdram, uint32_t table, uint32_t count, uint8_t visible, const char* routine,
                          uint32_t address) {
    for (uint32_t i = 0; i < count; ++i)
        if (const uint32_t part = gathered_part(rdram, table, i, routine, address); part != 0)
            store_u8(rdram, part + kp::visible, visible);
}

uint8_t banner_alpha(uint8_t* rdram, uint32_t table, uint8_t missing, const char* routine, uint32_t address) {
    // Sprite 0 stands for the whole banner, because `banner_set_alpha` gives all five the same
    // value.
    const uint32_t c = gathered_compact(rdram, table, 0, routine, address);
    return c == 0 ? missing : load_u8(rdram, c + 0x0B);
}

void banner_set_alpha(uint8_t* rdram, uint32_t table, uint8_t alpha, const char* routine, uint32_t address) {
    for (uint32_t i = 0; i < kBannerParts; ++i)
        if (const uint32_t c = gathered_compact(rdram, table, i, routine, address); c != 0)
            store_u8(rdram, c + 0x0B, alpha);
}

}  // namespace game::screen_module
