// The Controller Pak screen: the 16 notes of the pak in port 0 with a two-way
// choice (delete the selected note, or leave), redrawn through the text system
// whenever something changes; a pak that is missing or not usable shows its
// status and is polled every 16 frames.
#include "game/collision/startup_records.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"

namespace game {

namespace {
using namespace startup;

constexpr uint32_t kDirectory = 0x801BB610;  // pak directory block of port 0
constexpr uint32_t kStatus = kDirectory + 0x200, kFreePages = kDirectory + 0x201;
constexpr uint32_t kNames = kDirectory + 0x202, kCodes = kDirectory + 0x412, kSizes = kDirectory + 0x4A2;
constexpr uint32_t kNotes = 16;
constexpr uint32_t kPad0Pressed = 0x80089478, kPad0Entered = 0x80089480;  // pad record 0 +4, +0xC
constexpr uint32_t kDeleteMessage = 0x80163390;

// What the screen shows for a pak status other than 0: the heading's text and
// whether it is centred at y 120, the text of the 16 list lines, and the message
// started (0 = none, and the screen keeps its step).
struct StatusView {
    uint8_t status;
    uint32_t heading;
    bool centred;
    uint32_t line;
    uint32_t message;
};
constexpr StatusView kStatusViews[] = {
    {1, 0x80185738, true, 0x8018577C, 0},
    {3, 0x80185780, false, 0x80185784, 0x80163004},
    {4, 0x801857F4, false, 0x801857F8, 0x801630D0},
    {5, 0x801857F4, false, 0x801857F8, 0x801630D0},
    {7, 0x80185788, true, 0x801857BC, 0},
    {15, 0x801857C0, true, 0x801857F0, 0},
};

uint32_t open_pak(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t r = call(rdram, ctx, vram::pak_open, 0);
    if (r == 2) call(rdram, ctx, vram::pak_open, 0);
    return r;
}

void draw(uint8_t* rdram, vuderu_context* ctx, uint32_t o) {
    call_args(rdram, ctx, vram::text_box_set, {0, 0x80185620, 36, 50, 248, 166, 1, 0, 0, 0, 160, 255, 255, 255, 255});
    call_args(rdram, ctx, vram::text_print, {1, 2000, 21, 0x80185648, 4});
    const uint32_t choice_line = load_u8(rdram, kChoice) == 0 ? 0x80185674 : 0x801856B8;
    call_args(rdram, ctx, vram::text_print, {2, 56, 35, choice_line, 4, 6, 0, load_u8(rdram, kFreePages)});
    const uint8_t status = load_u8(rdram, kStatus);
    if (status == 0) {
        call(rdram, ctx, vram::text_print, 3, 0, 0, 0x801856FC);
        StackFrame frame(ctx, 8);  // the note's two code bytes as a string
        const uint32_t code = frame.addr();
        const uint32_t selected = load_u8(rdram, kSelected);
        for (uint32_t i = 0; i < kNotes; ++i) {
            store_u8(rdram, code, load_u8(rdram, kCodes + 9 * i));
            store_u8(rdram, code + 1, load_u8(rdram, kCodes + 9 * i + 1));
            store_u8(rdram, code + 2, 0);
            const bool sel = i == selected;
            call_args(rdram, ctx, vram::text_print,
                      {4 + i, 40, 50 + 10 * i, sel ? 0x80185700u : 0x8018571Cu, sel ? 0u : 6u, i + 1, kNames + 33 * i,
                       code, load_u8(rdram, kSizes + i)});
        }
        return;
    }
    for (const StatusView& v : kStatusViews) {
        if (v.status != status) continue;
        if (v.centred)
            call_args(rdram, ctx, vram::text_print, {3, 2000, 120, v.heading, 4});
        else
            call(rdram, ctx, vram::text_print, 3, 0, 0, v.heading);
        for (uint32_t slot = 4; slot < 4 + kNotes; ++slot) call(rdram, ctx, vram::text_print, slot, 0, 0, v.line);
        store_u8(rdram, kSelected, 0);
        if (v.message != 0) {
            call(rdram, ctx, vram::message_start_if_idle, v.message);
            call(rdram, ctx, vram::object_set_state, o, vram::menu_wait_message_idle);
        }
        return;
    }
}

// Confirm (step 1): true when the press was taken, which ends the frame's work.
bool confirm(uint8_t* rdram, vuderu_context* ctx, uint32_t o) {
    if ((load_u16(rdram, kPad0Pressed) & 0xB000) == 0) return false;
    if (load_u8(rdram, kRedraw) != 0 || load_u8(rdram, kReread) != 0) return false;
    if (load_u8(rdram, kChoice) != 0) {
        call(rdram, ctx, vram::object_set_state, o, vram::pak_screen_exit);
        return true;
    }
    if (load_u8(rdram, kStatus) != 0) return true;
    store_u8(rdram, kRedraw, 1);
    store_u8(rdram, kReread, 1);
    store_u16(rdram, gs::at(gs::pak_delete_flag), 0);
    store_u16(rdram, gs::at(gs::pak_delete_note), load_u8(rdram, kSelected));
    call(rdram, ctx, vram::message_start_if_idle, kDeleteMessage);
    call(rdram, ctx, vram::object_set_state, o, vram::menu_wait_message_idle);
    return true;
}

void cursor(uint8_t* rdram) {
    const uint16_t entered = load_u16(rdram, kPad0Entered);
    const auto step = [&](uint32_t field, int delta, uint32_t mask) {
        store_u8(rdram, kRedraw, 1);
        store_u8(rdram, field, static_cast<uint8_t>((load_u8(rdram, field) + delta) & mask));
    };
    if (entered & 0x200) step(kChoice, 1, 1);
    if (entered & 0x100) step(kChoice, -1, 1);
    if (entered & 0x800) step(kSelected, -1, 0xF);
    if (entered & 0x400) step(kSelected, 1, 0xF);
}
}  // namespace

// a0 the screen object: its three children, the screen bytes and the pad's
// auto-repeat, then the step routine.
void pak_screen_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    for (uint32_t tmpl : {0x80044420u, 0x80044220u, 0x80044090u}) call(rdram, ctx, vram::object_create_child, o, tmpl);
    store_u8(rdram, kRedraw, 1);
    store_u8(rdram, kReread, 1);
    store_u8(rdram, kSelected, 0);
    store_u8(rdram, kChoice, 0);
    store_u8(rdram, kFrames, 0);
    call(rdram, ctx, vram::pad_set_repeat, 0x0C000C0C, 10, 2, 0);
    call(rdram, ctx, vram::object_set_state, o, vram::pak_screen_step);
}

// Once a frame: confirm, cursor, polling, reading, drawing.
void pak_screen_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!confirm(rdram, ctx, o)) {
        cursor(rdram);
        if ((load_u8(rdram, kFrames) & 0xF) == 0 && open_pak(rdram, ctx) != 0) {
            store_u8(rdram, kRedraw, 1);
            store_u8(rdram, kReread, 1);
        }
        if (load_u8(rdram, kReread) != 0) {
            open_pak(rdram, ctx);
            store_u8(rdram, kReread, 0);
            call(rdram, ctx, vram::save_list_build, 0, kDirectory);
        }
        if (load_u8(rdram, kRedraw) != 0) {
            store_u8(rdram, kRedraw, 0);
            draw(rdram, ctx, o);
        }
    }
    store_u8(rdram, kFrames, static_cast<uint8_t>(load_u8(rdram, kFrames) + 1));
}

void pak_screen_exit(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, vram::pad_reset_repeat, 0);
    call(rdram, ctx, vram::object_replace, o, kFollowingTemplate);
}

}  // namespace game
