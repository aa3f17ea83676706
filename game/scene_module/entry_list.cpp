// The entry list window under the list menu's header: the listed records of
// the chosen category, ten rows at a time, each its text padded to the column
// and its number; up and down scroll, two pulsing arrows tell what lies beyond.
#include "game/records/kernel_records.h"
#include "game/scene_module/screen_pieces.h"
#include "game/sdk_audio/audio_records.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"

namespace game::scene_module {

namespace entry_list {
namespace gv = ::game::vram;
namespace sv = ::game::scene_module::vram;

constexpr uint32_t kFirstRecord = 0x80388CD8, kEndRecord = 0x80388CDC;
constexpr uint32_t kRecords = 0x80183CE0, kRecordSize = 6, kNumberByte = 3, kTexts = 0x80184140;
constexpr uint32_t kRowFormat = 0x803899FC, kEmptyFormat = 0x80389A08;
constexpr uint8_t kEnd = 0xFF;
constexpr int32_t kRows = 10, kLineBytes = 40;

uint32_t up_arrow(uint8_t* rdram) { return load_u32(rdram, word::arrow_part); }
// Shown and pulsed, or hidden in the still colours (0, 1).
void arrow(uint8_t* rdram, vuderu_context* ctx, uint32_t part, int32_t step, bool shown) {
    if (!present_or_skip(part, "entry_list_arrows", sv::entry_list_arrows, "arrow part", 0x34)) return;
    store_u8(rdram, part + kPartVisible, 1);
    pulse_arrow(rdram, ctx, part, step);
    if (shown) return;
    store_u8(rdram, part + kPartVisible, 0);
    call(rdram, ctx, gv::set_part_colors, part, 0, 1);
}
}  // namespace entry_list

// The window and the two hidden arrows, then the entries; `entry_list_run` next.
void entry_list_setup(uint8_t* rdram, vuderu_context* ctx) {
    using namespace entry_list;
    const uint32_t self = arg0(ctx);
    {
        Pieces pieces(rdram, ctx, self);
        const uint32_t n = pieces.gather();
        pieces.add({0x66, 32, 60, 256, 8, 542, 6}, 1, 0);
        pieces.add({0x76, 32, 68, 256, 136, 542, 7}, 1, 0);
        pieces.add({0x66, 32, 204, 256, 8, 542, 8}, 1, 0);
        store_u32(rdram, word::entry_window_part, gathered(rdram, n));
        const uint32_t m = pieces.gather();
        pieces.add({0x66, 41, 74, 8, 8, 521, 5}, 0, 1);
        pieces.add({0xE6, 41, 190, 8, 8, 521, 5, 0, 8}, 0, 1);
        store_u32(rdram, word::arrow_part, gathered(rdram, m));
        for (uint32_t i = 0; i < 2; ++i)
            set_visible(rdram, gathered(rdram, m + i), false, "entry_list_setup", sv::entry_list_setup);
    }
    store_u8(rdram, self + menu::entries, static_cast<uint8_t>(call(rdram, ctx, sv::entry_list_collect, self)));
    call(rdram, ctx, gv::object_set_state, self, sv::entry_list_run);
}

// The category's listed records into the entry list (0xFF after the last; a
// full category writes on past the list's 60 bytes as the game's does), the
// first page printed; v0 the count.
void entry_list_collect(uint8_t* rdram, vuderu_context* ctx) {
    using namespace entry_list;
    const uint32_t self = arg0(ctx);
    const auto category = static_cast<uint32_t>(static_cast<int32_t>(load_s8(rdram, self + menu::item)));
    const uint32_t start = load_u8(rdram, kFirstRecord + category), end = load_u8(rdram, kEndRecord + category);
    uint32_t count = 0;
    for (uint32_t k = start; k < end; ++k)
        if (load_u8(rdram, kRecords + kRecordSize * k) != 0) store_u8(rdram, word::entry_list + count++, static_cast<uint8_t>(k));
    store_u8(rdram, word::entry_list + count, kEnd);
    store_u8(rdram, self + menu::row, 0);
    call(rdram, ctx, sv::entry_list_print, self);
    set_v0(ctx, count & 0xFF);
}

// Ten rows from the scroll row into text slots 2 to 11; from the list's end on
// each row is printed empty. The line buffer lives on the emulated stack.
void entry_list_print(uint8_t* rdram, vuderu_context* ctx) {
    using namespace entry_list;
    const uint32_t self = arg0(ctx);
    const int32_t top = load_s8(rdram, self + menu::row);
    StackFrame frame(ctx, kLineBytes);
    const uint32_t line = frame.addr();
    bool ended = false;
    for (int32_t r = 0; r < kRows; ++r) {
        const uint32_t slot = 2 + static_cast<uint32_t>(r);
        const uint8_t e = ended ? kEnd : load_u8(rdram, word::entry_list + static_cast<uint32_t>(top + r));
        if (e == kEnd) {
            ended = true;
            print(rdram, ctx, slot, 0, 0, kEmptyFormat);
            continue;
        }
        const uint32_t number = load_u8(rdram, kRecords + kRecordSize * e + kNumberByte);
        call(rdram, ctx, sv::format_entry_line, line, load_u32(rdram, kTexts + 4 * e), number);
        print(rdram, ctx, slot, 55, 70 + 13 * r, kRowFormat, {255, 0, line, number});
    }
}

// The up arrow while rows lie above; the down arrow while more than ten entries
// lie from the scroll row on.
void entry_list_arrows(uint8_t* rdram, vuderu_context* ctx) {
    using namespace entry_list;
    const uint32_t self = arg0(ctx);
    const uint32_t up = up_arrow(rdram);
    const int32_t row = load_s8(rdram, self + menu::row), entries = load_u8(rdram, self + menu::entries);
    arrow(rdram, ctx, up, 0x180, row != 0);
    const uint32_t down = in_rdram(up, 0x34) ? load_u32(rdram, up + kPartNext) : 0;
    arrow(rdram, ctx, down, 0, !(entries < kRows || row + kRows == entries));
}

// Per frame: up, then down in the same frame, scroll by a row; B closes the
// window and glides the header back, START closes the pause menu.
void entry_list_run(uint8_t* rdram, vuderu_context* ctx) {
    using namespace entry_list;
    const uint32_t self = arg0(ctx);
    const uint16_t dirs = pad_directions(rdram, self);
    const int32_t old = load_s8(rdram, self + menu::row);
    int32_t row = old;
    if ((dirs & pad::up) && row > 0) --row;
    if ((dirs & pad::down) && row < static_cast<int32_t>(load_u8(rdram, self + menu::entries)) - kRows) ++row;
    store_u8(rdram, self + menu::row, static_cast<uint8_t>(row));
    if (row != old) {
        call(rdram, ctx, gv::sound_play_twin, kSoundMove);
        call(rdram, ctx, sv::entry_list_print, self);
    }
    call(rdram, ctx, sv::entry_list_arrows, self);
    const uint16_t pressed = pad_pressed(rdram, self);
    if (pressed & pad::b) {
        call(rdram, ctx, gv::clear_text_slots_from, 2);
        store_u16(rdram, self + menu::glide_count, 0);
        call(rdram, ctx, gv::destroy_part_chain, load_u32(rdram, word::entry_window_part));
        call(rdram, ctx, gv::object_set_state, self, sv::cursor_glide_back);
    } else if (pressed & pad::start) {
        close_pause_menu(rdram, ctx, self, kLeaveList);
    }
}

}  // namespace game::scene_module
