// The title's main menu: five centred lines and a marker moved by the stick,
// a confirm that opens the line's screen, and the idle timer that starts the
// demonstration; with the helpers the title's routines share.
#include "game/kernel/frame_loop.h"
#include "game/records/kernel_records.h"
#include "game/screen_module/screen_callees.h"
#include "game/screen_module/screen_vars.h"
#include "game/screen_module/title_support.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/screen_module.h"
#include "game/vram/sound.h"

namespace game::screen_module {

namespace title {

namespace gv = ::game::vram;

// Drives the menu from one cursor byte in game memory: the run routine moves it by the stick,
// reprints the marker at its row, and on a confirm uses it to choose the controller's next state.
// The controller's counter serves as the idle timer, refilled by each cursor move. Text slot 0
// holds the marker and slots 1 to 5 the lines, so reprinting a slot number replaces that item. The
// shared helpers cover the confirm test, the object counter, camera requests and printing the
// whole menu.
bool confirmed(uint8_t* rdram, vuderu_context* ctx) { return (call(rdram, ctx, vram::pad0_pressed) & kConfirm) != 0; }
uint16_t counter(uint8_t* rdram, uint32_t object) { return load_u16(rdram, object + screen_obj::counter); }
void set_counter(uint8_t* rdram, uint32_t object, uint16_t value) {
    store_u16(rdram, object + screen_obj::counter, value);
}

// The call takes tag and line before the owner, unlike this helper's parameters. Floats travel as
// their bit patterns, so the eye and look points must go through f32_bits and not an integer cast.
void camera_request(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, uint32_t tag, uint32_t line,
                    const float (&eye)[3], const float (&look)[3]) {
    call_args(rdram, ctx, gv::camera_move_request,
              {tag, line, owner, 0, 1, f32_bits(3.0f), f32_bits(eye[0]), f32_bits(eye[1]), f32_bits(eye[2]),
               f32_bits(3.0f), f32_bits(look[0]), f32_bits(look[1]), f32_bits(look[2]), f32_bits(0.0f),
               f32_bits(30.0f), 0xFFFFFFFF, 0xFFFFFFFF});
}

void menu_print(uint8_t* rdram, vuderu_context* ctx, const MenuFormats& formats) {
    const uint32_t cursor = load_u8(rdram, title_menu_cursor);
    call(rdram, ctx, gv::text_print, 0, kCentred, kMenuY + kMenuLine * cursor, formats.marker);
    for (uint32_t i = 0; i < 4; ++i) call(rdram, ctx, gv::text_print, i + 1, kCentred, kMenuY + kMenuLine * i, formats.lines[i]);
    // The fifth line has two formats, and the plain one takes an extra argument, which is why it
    // goes through call_args.
    if (load_u16(rdram, frame::kExpansionFlag) == 1)
        call(rdram, ctx, gv::text_print, 5, kCentred, kMenuY + kMenuLine * 4, formats.fifth);
    else
        call_args(rdram, ctx, gv::text_print, {5, kCentred, kMenuY + kMenuLine * 4, formats.fifth_plain, kPlainArgument});
}

}  // namespace title

namespace {
using namespace title;  // NOLINT

// The line under the cursor confirmed; v0 of nothing.
void menu_confirm(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint8_t cursor) {
    const auto next = [&](uint32_t state) { call(rdram, ctx, gv::object_set_state, o, state); };
    switch (cursor) {
        case 0:
            store_u8(rdram, kNewGameByte, 0);
            return next(vram::new_game_menu_start);
        case 1:
            call(rdram, ctx, gv::pad_reset_repeat, 0);
            call(rdram, ctx, gv::sound_play, 8);
            return next(vram::continue_open);
        case 2: return next(vram::mode_menu_start);
        case 3: return next(vram::choice_setting_start);
        case 4:
            // Without the flag's low bit a confirm on the fifth line does nothing, and the menu
            // stays in its current state.
            if (load_u16(rdram, frame::kExpansionFlag) & 1) next(vram::video_mode_menu_start);
            return;
        // The stick wraps within 0 to 4, so it cannot bring the cursor here. The marker and all
        // five lines, slots 0 to 5, are blanked before the area menu opens.
        case 5:
            for (uint32_t slot = 0; slot < 6; ++slot) call(rdram, ctx, gv::text_print, slot, 0, 0, kBlankFormat);
            call(rdram, ctx, vram::area_menu_open);
            return next(vram::title_idle);
        // A cursor outside the handled values opens nothing and is brought back to the first line.
        default: store_u8(rdram, title_menu_cursor, 0);
    }
}

}  // namespace

// a0 the title controller, every frame while the game-state byte +0x164 is 0.
void title_menu_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // Returning here also freezes the idle timer, since the countdown is at the end of the
    // routine.
    if (load_u8(rdram, kMenuHold) != 0) return;
    bool cheat = true;
    // Every listed pad must hold the full button combination at once; one pad with part of it
    // clears the flag.
    for (uint32_t held : kPadHeld) cheat = cheat && (load_u16(rdram, held) & kCheatButtons) == kCheatButtons;
    if (cheat) call(rdram, ctx, gv::text_print, 10, 20, 20, kCheatFormat);
    const uint32_t stick = call(rdram, ctx, vram::pad0_stick_pressed);
    if (stick & kStickUp) {
        const uint8_t c = load_u8(rdram, title_menu_cursor);
        // Wraps from the first line to the fifth, as the down case wraps from the fifth to the
        // first. The timer is refilled before the countdown below, so this same call already takes
        // one off it.
        store_u8(rdram, title_menu_cursor, c == 0 ? 4 : static_cast<uint8_t>(c - 1));
        set_counter(rdram, o, kIdleFrames);
    }
    if (stick & kStickDown) {
        const uint8_t c = load_u8(rdram, title_menu_cursor);
        store_u8(rdram, title_menu_cursor, c == 4 ? 0 : static_cast<uint8_t>(c + 1));
        set_counter(rdram, o, kIdleFrames);
    }
    // Printed after the stick is handled, so the marker shows the new row in the same frame.
    call(rdram, ctx, gv::text_print, 0, kCentred, kMenuY + kMenuLine * load_u8(rdram, title_menu_cursor), kMarkerFormat);
    if (confirmed(rdram, ctx)) menu_confirm(rdram, ctx, o, load_u8(rdram, title_menu_cursor));
    if (const uint16_t n = counter(rdram, o); n != 0) return set_counter(rdram, o, static_cast<uint16_t>(n - 1));
    // Leaves the counter non-zero, so another run of this routine would count down from 65535 and
    // not start the demonstration again at once.
    set_counter(rdram, o, 0xFFFF);
    call(rdram, ctx, gv::sound_play, 8);
    call(rdram, ctx, vram::demo_start);
    call(rdram, ctx, gv::object_set_state, o, vram::title_idle);
}

}  // namespace game::screen_module
