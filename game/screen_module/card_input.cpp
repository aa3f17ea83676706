// A player's card input over rows 1-4 (kind, adjustment, confirm, leave), the
// confirmed state that B withdraws until both have confirmed, and the leave
// row's countdown to the request for area 190.
#include "game/kernel/object_calls.h"
#include "game/records/kernel_records.h"
#include "game/screen_module/twin_select.h"
#include "game/sdk_audio/audio_records.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/screen_module.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::screen_module {

using namespace twin;
namespace gv = ::game::vram;

namespace twin {

// A leaving state's countdown (u16 +0x3C) before it asks for `area` with
// transition `type` every frame; the area number stored first.
void leave_countdown(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t type, uint16_t area) {
    const uint16_t n = load_u16(rdram, object + field::counter);
    if (n != 0) {
        store_u16(rdram, object + field::counter, static_cast<uint16_t>(n - 1));
        return;
    }
    store_u16(rdram, kAreaNumber, area);
    call_args(rdram, ctx, gv::func_8012FE50_1028620, {type, area, 1, 1, 0});
}

// The confirm sounds and the leaving state's start with its 20 frames.
void leave_begin(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t state) {
    call(rdram, ctx, gv::sound_play_twin, 0x104);
    store_u16(rdram, object + field::counter, 20);
    call(rdram, ctx, gv::sound_play, 7);
    install_state(rdram, ctx, object, state);
}

}  // namespace twin

// a0 card object: one frame of the cursor, confirmation and adjustment.
void player_card_input(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t k = arg0(ctx);
    const uint32_t p = load_u8(rdram, k + field::player);
    const uint16_t buttons = load_u16(rdram, pad_record(p) + kPadPressed);
    const uint16_t dirs = load_u16(rdram, pad_record(p) + kPadStick);
    int32_t c = load_s8(rdram, player_cursor + p);
    bool changed = true;
    if (load_u32(rdram, player_confirmed + 4 * p) == 0) {
        const bool a = (buttons & kA) != 0;
        if ((dirs & kUp) != 0 && c >= 2) {
            --c;
        } else if ((dirs & kDown) != 0 && c < 3) {
            ++c;
        } else if (a && c < 3) {
            ++c;
        } else if ((dirs & kRight) != 0 && c == 3) {
            c = 4;
        } else if ((dirs & kLeft) != 0 && c == 4) {
            c = 3;
        } else if (a && c == 3 && !kind_taken(rdram, ctx, p)) {
            call(rdram, ctx, vram::player_card_set_mark, k, 1);
            store_u32(rdram, player_confirmed + 4 * p, 1);
            store_u8(rdram, last_confirmed_player, static_cast<uint8_t>(p));
        } else {
            changed = false;
        }
        store_u8(rdram, player_cursor + p, static_cast<uint8_t>(c));
    }
    if (c == 2) {
        const int8_t d = load_s8(rdram, player_adjust + p);
        int32_t v = d;
        if ((dirs & kRight) != 0 && v < 10) ++v;
        if ((dirs & kLeft) != 0 && v > -10) --v;
        store_u8(rdram, player_adjust + p, static_cast<uint8_t>(v));
    }
    const int32_t d = load_s8(rdram, player_adjust + p);
    call_args(rdram, ctx, gv::text_print,
              {p + 4, text_column(rdram, p), 171, d > 0 ? kAdjustPositiveFormat : kAdjustFormat, c == 2 ? 255u : 120u,
               static_cast<uint32_t>(d)});
    call(rdram, ctx, vram::player_card_color_rows, k);
    if (!changed) {
        if (c == 4 && (buttons & kA) != 0) {
            store_u32(rdram, twin_select_exit_flag, 1);
            leave_begin(rdram, ctx, k, vram::player_card_leave);
        }
        return;
    }
    call(rdram, ctx, vram::player_card_color_arrows, k);
    if (load_u32(rdram, player_confirmed + 4 * p) != 0) {
        call(rdram, ctx, gv::sound_play_twin, 0x104);
        install_state(rdram, ctx, k, vram::player_card_confirmed);
    } else {
        call(rdram, ctx, gv::sound_play_twin, 0x300);
    }
}

// a0 card object: B withdraws the confirmation while the other has not confirmed too.
void player_card_confirmed(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t k = arg0(ctx);
    const uint32_t p = load_u8(rdram, k + field::player);
    if ((load_u16(rdram, pad_record(p) + kPadPressed) & kB) == 0 || both_confirmed(rdram, ctx)) return;
    store_u32(rdram, player_confirmed + 4 * p, 0);
    call(rdram, ctx, vram::player_card_set_mark, k, 0);
    call(rdram, ctx, vram::player_card_color_rows, k);
    install_state(rdram, ctx, k, vram::player_card_input);
}

void player_card_leave(uint8_t* rdram, vuderu_context* ctx) { leave_countdown(rdram, ctx, arg0(ctx), 28, 190); }

}  // namespace game::screen_module
