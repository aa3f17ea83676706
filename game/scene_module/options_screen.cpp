// The options screen of the pause menu: six rows of a label and two choices;
// up and down move between the rows, right and left pick a choice, and the
// current row's setting is written back to the game every frame through the
// module's setter table. The twelve setting accessors are rows of one getter
// and one setter form.
#include "game/records/kernel_records.h"
#include "game/scene_module/screen_forms.h"
#include "game/scene_module/screen_pieces.h"
#include "game/sdk_audio/audio_records.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::scene_module {

namespace options_screen {
namespace gv = ::game::vram;
namespace sv = ::game::scene_module::vram;

constexpr uint32_t kScreenFile = 292, kKind = 543;
constexpr uint32_t kGetters = 0x80388BD0, kSetters = 0x80388BE8, kRowTexts = 0x80388C18;
constexpr uint32_t kLabelFormat = 0x80389A0C, kChoice1Format = 0x80389A14, kChoice2Format = 0x80389A1C;
constexpr int32_t kRows = 6;
constexpr uint32_t kBright = 255, kDim = 110;

int32_t row_of(uint8_t* rdram, uint32_t object) { return load_s8(rdram, object + menu::row); }
uint32_t choice(uint8_t* rdram, int32_t row) { return load_u8(rdram, word::option_choices + static_cast<uint32_t>(row)); }
int32_t row_y(int32_t row) { return 70 + 20 * row; }
}  // namespace options_screen

// First state: once file 292 is resident, the title, twelve choice frames and
// the row cursor; the choices read from the game.
void options_screen_setup(uint8_t* rdram, vuderu_context* ctx) {
    using namespace options_screen;
    const uint32_t self = arg0(ctx);
    if (call(rdram, ctx, gv::request_resource_file, self, kScreenFile, 0) == 0) return;
    {
        Pieces pieces(rdram, ctx, self);
        const uint32_t n = pieces.gather();
        pieces.add({0x26, 112, 37, 96, 20, 526, 6});
        pieces.add({0x66, 128, 40, 64, 16, kKind, 0}, 1, 0);
        store_u32(rdram, word::screen_title_part, gathered(rdram, n));
        const uint32_t m = pieces.gather();
        for (int32_t r = 0; r < kRows; ++r) {
            pieces.add({0x66, 148, row_y(r), 64, 16, kKind, 1});
            pieces.add({0x66, 218, row_y(r), 64, 16, kKind, 1});
        }
        store_u32(rdram, word::option_frame_part, gathered(rdram, m));
        pieces.add({0x66, 42, 74, 8, 8, 521, 6}, 26, 3);
        store_u32(rdram, word::arrow_part, pieces.last());
    }
    store_u8(rdram, self + menu::row, 0);
    call(rdram, ctx, sv::options_read_all);
    call(rdram, ctx, sv::options_color_choices, self);
    call(rdram, ctx, sv::options_print_rows, self);
    call(rdram, ctx, gv::object_set_state, self, sv::options_screen_run);
}

// Per frame: the first rule that applies (up above row 0, down below row 5,
// right, left), the rows redrawn, the current row's setting written back; B
// back to the pause menu, START closes it.
void options_screen_run(uint8_t* rdram, vuderu_context* ctx) {
    using namespace options_screen;
    const uint32_t self = arg0(ctx);
    const uint16_t dirs = pad_directions(rdram, self);
    const int32_t old = row_of(rdram, self);
    const uint32_t slot = word::option_choices + static_cast<uint32_t>(old);
    const uint32_t current = load_u8(rdram, slot);
    if ((dirs & pad::up) && old > 0) {
        store_u8(rdram, self + menu::row, static_cast<uint8_t>(old - 1));
    } else if ((dirs & pad::down) && old < kRows - 1) {
        store_u8(rdram, self + menu::row, static_cast<uint8_t>(old + 1));
    } else if (dirs & pad::right) {
        if (current == 1) call(rdram, ctx, gv::sound_play_twin, kSoundMove);
        store_u8(rdram, slot, 2);
    } else if (dirs & pad::left) {
        if (current == 2) call(rdram, ctx, gv::sound_play_twin, kSoundMove);
        store_u8(rdram, slot, 1);
    }
    if (row_of(rdram, self) != old) call(rdram, ctx, gv::sound_play_twin, kSoundMove);
    call(rdram, ctx, sv::options_color_choices, self);
    call(rdram, ctx, sv::options_print_rows, self);
    call(rdram, ctx, sv::options_place_cursor, self);
    call(rdram, ctx, sv::options_apply_row, self);
    const uint16_t pressed = pad_pressed(rdram, self);
    if (pressed & pad::b) {
        call(rdram, ctx, gv::clear_text_slots_from, 2);
        call(rdram, ctx, gv::destroy_part_chain, load_u32(rdram, word::screen_title_part));
        call(rdram, ctx, gv::panel_close, self, gv::pause_menu_setup, kLeaveOptions, 0);
    } else if (pressed & pad::start) {
        close_pause_menu(rdram, ctx, self, kLeaveOptions);
    }
}

// The chosen frame of each row in the highlight colours (16, 17), the other in
// (2, 0); the current row's frames opaque, the others at alpha 110.
void options_color_choices(uint8_t* rdram, vuderu_context* ctx) {
    using namespace options_screen;
    const int32_t current = row_of(rdram, arg0(ctx));
    uint32_t frame = load_u32(rdram, word::option_frame_part);
    for (int32_t r = 0; r < kRows; ++r) {
        const uint32_t c = choice(rdram, r);
        for (uint32_t which = 1; which <= 2; ++which) {
            if (!present_or_skip(frame, "options_color_choices", sv::options_color_choices, "choice frame", 0x34))
                return;
            const bool chosen = c == which;
            call(rdram, ctx, gv::set_part_colors, frame, chosen ? 16 : 2, chosen ? 17 : 0);
            const uint32_t rec = load_u32(rdram, frame + kPartCompact);
            if (present_or_skip(rec, "options_color_choices", sv::options_color_choices, "frame's state record", 0x50))
                store_u8(rdram, rec + kCompactAlpha, static_cast<uint8_t>(r == current ? kBright : kDim));
            frame = load_u32(rdram, frame + kPartNext);
        }
    }
}

// Eighteen texts from slot 2: each row's label and its two choices centred on
// x 180 and 250, bright where current (the chosen choice of the current row).
void options_print_rows(uint8_t* rdram, vuderu_context* ctx) {
    using namespace options_screen;
    const int32_t current = row_of(rdram, arg0(ctx));
    uint32_t slot = 2;
    for (int32_t r = 0; r < kRows; ++r) {
        const uint32_t texts = kRowTexts + 12 * static_cast<uint32_t>(r);
        const bool on = r == current;
        const uint32_t c = choice(rdram, r);
        print(rdram, ctx, slot++, 55, row_y(r), kLabelFormat, {on ? kBright : kDim, 0, load_u32(rdram, texts)});
        print(rdram, ctx, slot++, 1180, row_y(r), kChoice1Format,
              {on && c == 1 ? kBright : kDim, 0, load_u32(rdram, texts + 4)});
        print(rdram, ctx, slot++, 1250, row_y(r), kChoice2Format,
              {on && c == 2 ? kBright : kDim, 0, load_u32(rdram, texts + 8)});
    }
}

// The row cursor at the current row's y, pulsed.
void options_place_cursor(uint8_t* rdram, vuderu_context* ctx) {
    using namespace options_screen;
    const uint32_t arrow = load_u32(rdram, word::arrow_part);
    if (present_or_skip(arrow, "options_place_cursor", sv::options_place_cursor, "cursor part", 0x34)) {
        const uint32_t rec = load_u32(rdram, arrow + kPartCompact);
        if (present_or_skip(rec, "options_place_cursor", sv::options_place_cursor, "cursor's state record", 0x50))
            store_u16(rdram, rec + kCompactY, static_cast<uint16_t>(74 + 20 * row_of(rdram, arg0(ctx))));
    }
    pulse_arrow(rdram, ctx, arrow, 0x180);
}

// The current row's setter (when it has one) with the row's choice.
void options_apply_row(uint8_t* rdram, vuderu_context* ctx) {
    using namespace options_screen;
    const int32_t r = row_of(rdram, arg0(ctx));
    const uint32_t setter = load_u32(rdram, kSetters + 4 * static_cast<uint32_t>(r));
    if (setter != 0) call(rdram, ctx, setter, choice(rdram, r));
}

// Each row's choice from its getter (a row without one keeps its byte).
void options_read_all(uint8_t* rdram, vuderu_context* ctx) {
    using namespace options_screen;
    for (uint32_t r = 0; r < kRows; ++r) {
        const uint32_t getter = load_u32(rdram, kGetters + 4 * r);
        if (getter != 0) store_u8(rdram, word::option_choices + r, static_cast<uint8_t>(call(rdram, ctx, getter)));
    }
}

void setting_get(uint8_t* rdram, vuderu_context* ctx, Setting s) {
    set_v0(ctx, load_u8(rdram, s.byte) == s.choice1 ? 1 : 2);
}

void setting_set(uint8_t* rdram, vuderu_context* ctx, Setting s) {
    const auto c = static_cast<uint8_t>(arg0(ctx));
    if (c == 1) store_u8(rdram, s.byte, s.choice1);
    else if (c == 2) store_u8(rdram, s.byte, s.choice2);
}

}  // namespace game::scene_module
