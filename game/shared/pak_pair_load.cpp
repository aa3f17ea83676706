// The two-controller load screen: each player loads a saved game from the pak
// in their own controller, panel A (pad 0, port 0) into the first set of
// progress records and panel B (pad 1, port 1) into the second. Both panels run
// their own state machine in the same frame; pak problems are explained by
// panel messages with a retry, a two-line choice made with a mark.
#include "game/records/kernel_records.h"
#include "game/shared/pak_menu.h"
#include "game/shared/save_note.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"

namespace game {

namespace {
using namespace pak_menu;

// Runs two pak-loading panels side by side, one step each per call, with a state byte per panel
// choosing the step. pak_pair_load_open clears the shared bytes first; func_8013EFF0_10377C0 is
// then called until its v0 is not 0. A run without errors goes through states 0, 100, 200, 201,
// 202, 204, 207 and 254, while errors branch into retry blocks that lead back to 0 or on to 254.
// The choice byte carries a player's answer from one frame to the next.
constexpr uint32_t kStateTable = 0x80181468, kStatusTable = 0x80181470, kChoiceTable = 0x80181478,
                   kDirectoryTable = 0x801812E8;
constexpr uint32_t kLineLayout = 0x801812F0, kMessageTexts = 0x80181308;
constexpr uint32_t kLineFormats[4] = {0x8018ED1C, 0x8018ED24, 0x8018ED2C, 0x8018ED34};
constexpr uint32_t kPairOpenMessage = 0x801812A0, kPairEndMessage = 0x801812D8;
constexpr uint32_t kPairPads = 0x80089474, kPairConfirm = 0xB000, kPairFlip = 0x0C00;
// A panel at 254 waits for the other one; 255 is written to both together once both are there.
constexpr uint32_t kPairDone = 254, kPairEnded = 255;

struct Mark {
    uint32_t slot, x, format, clear_format;
};
constexpr Mark kPairMarks[2] = {{15, 34, 0x8018ED3C, 0x8018ED4C}, {19, 168, 0x8018ED44, 0x8018ED50}};

// The per-panel words of the tables, and the panel's pad.
struct Panel {
    uint8_t* rdram;
    vuderu_context* ctx;
    uint32_t p;
    // The tables hold addresses, not values: a word per panel names the byte that is then read or
    // written.
    uint32_t state_at() const { return load_u32(rdram, kStateTable + 4 * p); }
    uint32_t status_at() const { return load_u32(rdram, kStatusTable + 4 * p); }
    uint32_t choice_at() const { return load_u32(rdram, kChoiceTable + 4 * p); }
    uint32_t directory() const { return load_u32(rdram, kDirectoryTable + 4 * p); }
    uint32_t state() const { return load_u8(rdram, state_at()); }
    void go(uint32_t s) const { store_u8(rdram, state_at(), static_cast<uint8_t>(s)); }
    bool pressed() const { return (load_u16(rdram, kPairPads + 32 * p + 4) & kPairConfirm) != 0; }
    uint32_t choice() const { return load_u8(rdram, choice_at()); }
    void message(uint32_t n) const { call(rdram, ctx, vram::pak_panel_message, p, n); }
    // The choice starts at 0, so the mark line given here must be the first line later given to
    // answered(), or the mark would jump on the first flip.
    void question(uint32_t n, uint32_t line) const {
        message(n);
        call(rdram, ctx, vram::pak_panel_mark, p, line);
        store_u8(rdram, choice_at(), 0);
    }
    // The stick flips the choice and moves the mark; a confirm press clears the
    // mark and answers true (with the choice in choice()).
    bool answered(uint32_t first_line) const {
        if (load_u16(rdram, kPairPads + 32 * p + 0xC) & kPairFlip) {
            store_u8(rdram, choice_at(), static_cast<uint8_t>((choice() + 1) & 1));
            call(rdram, ctx, vram::pak_panel_mark, p, choice() + first_line);
        }
        if (!pressed()) return false;
        call(rdram, ctx, vram::pak_panel_mark_clear, p);
        return true;
    }
};

// A retry block: `ask` on a press puts the question; `answer` takes the choice
// (1: message `yes`, then a press retries from state 0; 0: message 2, then a
// press gives up with message 20).
struct Retry {
    uint32_t ask, answer, yes;
};
// Each block also owns answer + 1 (declined) and answer + 2 (accepted), so the first one covers
// states 10 to 13. The last has ask 0, meaning none: state 0 opens the pak, and state 33 puts this
// block's question itself.
constexpr Retry kPairRetries[] = {{10, 11, 4}, {20, 21, 6}, {40, 41, 4}, {101, 102, 13}, {205, 206, 13}, {0, 34, 6}};

// True when `s` is a state of a retry block (which it then runs).
bool run_retry(const Panel& pn, uint32_t s) {
    for (const Retry& r : kPairRetries) {
        if (r.ask != 0 && s == r.ask) {
            if (pn.pressed()) pn.question(1, 1), pn.go(r.answer);
            return true;
        }
        if (s == r.answer) {
            if (pn.answered(1)) {
                if (pn.choice() == 1) pn.message(r.yes), pn.go(r.answer + 2);
                else pn.message(2), pn.go(r.answer + 1);
            }
            return true;
        }
        if (s == r.answer + 1) {
            if (pn.pressed()) pn.message(20), pn.go(kPairDone);
            return true;
        }
        if (s == r.answer + 2) {
            if (pn.pressed()) pn.go(0);
            return true;
        }
    }
    return false;
}

// One frame of panel p; true when the step must return 2 at once.
bool run_panel(uint8_t* rdram, vuderu_context* ctx, uint32_t p) {
    const Panel pn{rdram, ctx, p};
    const uint32_t s = pn.state();
    // Retry states are taken before the switch. States found in neither, such as 5, 254 and 255,
    // do nothing.
    if (run_retry(pn, s)) return false;
    switch (s) {
    case 0: {
        uint32_t status = call(rdram, ctx, vram::pak_open, p) & 0xFF;
        // Status 2 gets a second open in the same frame. If it stays 2, no case below changes the
        // state, so the panel opens the pak again on its next step.
        if (status == 2) status = call(rdram, ctx, vram::pak_open, p) & 0xFF;
        store_u8(rdram, pn.status_at(), static_cast<uint8_t>(status));
        switch (status) {
        case 0: pn.go(100); break;
        case 1: pn.message(3), pn.go(10); break;
        case 3: pn.message(5), pn.go(20); break;
        case 4: case 5: pn.message(9), pn.go(30); break;
        case 7: pn.message(8), pn.go(40); break;
        case 15: pn.message(7), pn.go(40); break;
        default: break;
        }
        call(rdram, ctx, vram::pak_list_panel_draw, p, 255u, pn.directory());
        break;
    }
    case 1:
        // Only panel A acts here, put in state 1 when controller 2 is missing; the press starts
        // the exit through 2, 3 and 4, one state a step.
        if (p == 0 && pn.pressed()) pn.go(2);
        break;
    case 2:
        call(rdram, ctx, vram::pad_reset_repeat, 0u);
        call(rdram, ctx, vram::pad_reset_repeat, 1u);
        pn.go(3);
        break;
    case 3:
        call(rdram, ctx, vram::message_start_if_idle, kPairEndMessage);
        pn.go(4);
        break;
    case 4: return true;
    case 30:
        if (pn.pressed()) pn.question(10, 2), pn.go(31);
        break;
    case 31:
        if (pn.answered(2)) {
            if (pn.choice() == 1) pn.question(11, 2), pn.go(33);
            else pn.message(6), pn.go(32);
        }
        break;
    case 32:
        if (pn.pressed()) pn.go(0);
        break;
    case 33:
        if (pn.answered(2)) {
            // After a repair the pak is opened and judged anew from state 0. Refusing enters the
            // last retry block at its answer state, with the question already put.
            if (pn.choice() == 1) call(rdram, ctx, vram::pak_mount_repair, p), pn.go(0);
            else pn.question(1, 1), pn.go(34);
        }
        break;
    case 100: {
        StackFrame frame(ctx, 8);
        const uint32_t r = call(rdram, ctx, vram::save_file_find, p, 0u, frame.addr()) & 0xFF;
        // Both failures share the retry block at 101 and differ only in the message; the directory
        // check runs only when the find did not answer 9.
        if (r == 9) {
            pn.message(12), pn.go(101);
        } else if ((call(rdram, ctx, vram::pak_directory_check, p + 1) & 0xFF) == 253) {
            pn.message(14), pn.go(101);
        } else {
            pn.message(15), pn.go(200);
        }
        break;
    }
    case 200: {
        // Row and window go back to the top because the list is read anew, also when the player
        // returns here from 202 or 203.
        store_u8(rdram, kPanels[p].row, 0);
        store_u8(rdram, kPanels[p].window, 0);
        const uint32_t status = call(rdram, ctx, vram::pak_header_read, p + 1, pn.directory()) & 0xFF;
        store_u8(rdram, pn.status_at(), static_cast<uint8_t>(status));
        call(rdram, ctx, vram::pak_list_panel_draw, p, status, pn.directory());
        pn.go(201);
        break;
    }
    case 201:
        call(rdram, ctx, p == 0 ? vram::pak_list_cursor_a : vram::pak_list_cursor_b, p, 4u, pn.directory());
        // The window position is read after the cursor routine has run, so the highlight follows
        // the position it left.
        call(rdram, ctx, vram::pak_row_highlight, p, load_u8(rdram, kPanels[p].window));
        if (pn.pressed()) pn.question(17, 1), pn.go(202);
        break;
    case 202:
        if (pn.answered(1)) {
            // Here choice 1 goes back to the list, and choice 0, the preset one, goes on towards
            // the load.
            if (pn.choice() == 1) {
                pn.message(15), pn.go(200);
            } else {
                const uint32_t own = p == 0 ? kDirectoryA : kDirectoryB;
                const uint32_t row = load_u8(rdram, kPanels[p].row);
                if (load_u8(rdram, own + save_note::kEntryBytes * row + save_note::entry::kind) == 0)
                    pn.message(16), pn.go(203);
                else
                    pn.go(204);
            }
        }
        break;
    case 203:
        if (pn.pressed()) pn.message(15), pn.go(200);
        break;
    case 204: {
        const uint32_t r =
            call(rdram, ctx, vram::pak_port_slot_load_records, p, load_u8(rdram, kPanels[p].row), p) & 0xFF;
        store_u8(rdram, pn.status_at(), static_cast<uint8_t>(r));
        // A failed load offers a retry that starts over from state 0. A good one goes to 207,
        // which is also the declined state of block 205: a press there shows message 20 and
        // finishes the panel.
        if (r != 0) pn.message(18), pn.go(205);
        else pn.message(19), pn.go(207);
        break;
    }
    default: break;
    }
    return false;
}

bool scrolling(uint8_t* rdram) {
    return load_u8(rdram, kPanels[0].scrolling) == 1 || load_u8(rdram, kPanels[1].scrolling) == 1;
}
}  // namespace

// a0 panel, a1 message: its four lines in the panel's text slots.
void pak_panel_message(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx) & 0xFF, n = arg1(ctx) & 0xFF;
    for (uint32_t k = 0; k < 4; ++k) {
        const uint32_t at = kLineLayout + 12 * p + 3 * k;
        call_args(rdram, ctx, vram::text_print,
                  {load_u8(rdram, at), load_u8(rdram, at + 1), load_u8(rdram, at + 2), kLineFormats[k], 4,
                   load_u32(rdram, kMessageTexts + 16 * n + 4 * k)});
    }
}

void pak_panel_mark(uint8_t* rdram, vuderu_context* ctx) {
    const Mark& m = kPairMarks[(arg0(ctx) & 0xFF) != 0 ? 1 : 0];
    call_args(rdram, ctx, vram::text_print, {m.slot, m.x, 13 * arg1(ctx) + 167, m.format, 4});
}

void pak_panel_mark_clear(uint8_t* rdram, vuderu_context* ctx) {
    const Mark& m = kPairMarks[(arg0(ctx) & 0xFF) != 0 ? 1 : 0];
    // The slot must be the one pak_panel_mark prints to; the position is passed as 0.
    call(rdram, ctx, vram::text_print, m.slot, 0u, 0u, m.clear_format);
}

void pak_pair_load_open(uint8_t* rdram, vuderu_context* ctx) {
    // A halfword store, so the byte after kState is cleared along with it.
    store_u16(rdram, kState, 0);
    store_u16(rdram, kPanels[1].window, 0);  // panel B's window position and row
    store_u8(rdram, kPanels[1].scrolling, 0);
    for (uint32_t b : {kPanels[0].scrolling, kPanels[0].window, kPanels[0].row}) store_u8(rdram, b, 0);
    // The repeat set here for both pads is reset on both ways out: in state 2 and once both panels
    // have ended.
    call(rdram, ctx, vram::pad_set_repeat, 0x0C000C0C, 10, 2, 0u);
    call(rdram, ctx, vram::pad_set_repeat, 0x0C000C0C, 10, 2, 1u);
    call(rdram, ctx, vram::message_start, kPairOpenMessage);
    call(rdram, ctx, vram::pak_layout_pair);
}

// v0 0 running, 1 both players done, 2 left (controller 2 missing).
void func_8013EFF0_10377C0(uint8_t* rdram, vuderu_context* ctx) {
    if (two_panels_busy(rdram, ctx)) return set_v0(ctx, 0);
    // Tested only while panel B's state is 0, so at the start and again when a retry takes it back
    // there. Panel A is then forced into its exit whatever it was doing, and B is parked in 5,
    // which has no step.
    if (load_u16(rdram, kPairPads + 32) == 0 && load_u8(rdram, kStateB) == 0) {
        call(rdram, ctx, vram::pak_panel_message, 1u, 21u);
        store_u8(rdram, kState, 1);
        store_u8(rdram, kStateB, 5);
    }
    for (uint32_t p = 0; p < 2; ++p) {
        // Checked before each panel, not once a call: a scroll begun by panel A in this pass
        // already holds back panel B's step.
        if (scrolling(rdram)) return set_v0(ctx, 0);
        if (run_panel(rdram, ctx, p)) return set_v0(ctx, 2);
    }
    const uint32_t a = load_u8(rdram, kState), b = load_u8(rdram, kStateB);
    if (a == kPairEnded && b == kPairEnded) {
        call(rdram, ctx, vram::pad_reset_repeat, 0u);
        call(rdram, ctx, vram::pad_reset_repeat, 1u);
        return set_v0(ctx, 1);
    }
    // The locals still hold 254 in this call, so v0 is 0 here and the 1 comes on a later call,
    // once the panels are no longer busy.
    if (a == kPairDone && b == kPairDone) {
        call(rdram, ctx, vram::pak_panel_message, 0u, 0u);
        store_u8(rdram, kState, kPairEnded);
        call(rdram, ctx, vram::pak_panel_message, 1u, 0u);
        store_u8(rdram, kStateB, kPairEnded);
        call(rdram, ctx, vram::message_start_if_idle, kPairEndMessage);
    }
    set_v0(ctx, 0);
}

}  // namespace game
