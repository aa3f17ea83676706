// The command bot: works a combatant's command menu through its pad the way a
// player would, toward the move chosen for its side, at a steady pace, and
// destroys itself once its input is given.
#include "game/encounter_extras/command_bot.h"

#include "game/encounter/encounter_records.h"
#include "game/kernel/object_calls.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/encounter.h"
#include "game/vram/encounter_extras.h"
#include "game/vram/kernel.h"

namespace game::encounter_extras {
namespace {

namespace side = encounter::side;
constexpr uint32_t kBotTemplate = 0x80248F20;
constexpr uint32_t kPlayerCombatantWord = 0x801BBCCC;
constexpr uint32_t kMenuFirstState = 0x80237250;  // the menu's state that reads the pad
constexpr uint32_t kLists[3] = {0x8038CD70, 0x8038CE18, 0x8038CEC0};  // file 57's command lists

namespace bot {
// Category and move are halfwords here although the side record holds them as bytes, so read and
// write them as 16 bits. The row byte has two uses: the ring counts its steps in it, and the grid
// keeps the cursor's row there. They don't clash because the category sends a bot down one path or
// the other.
inline constexpr uint32_t menu = 0x2C, combatant = 0x30, pad = 0x34, own = 0x38, category = 0x3C, move = 0x3E,
                          column = 0x40, row = 0x41, counter = 0x42, list = 0x44;
}
namespace menu {
inline constexpr uint32_t page = 0xA1, row = 0xA5;  // the row is also the hook's answer
}
namespace pad {
inline constexpr uint32_t held = 0x02, pressed = 0x04, stick_x = 0x06, stick_y = 0x08, word_0a = 0x0A, fresh = 0x0C;
inline constexpr uint16_t kA = 0x8000, kRight = 0x100, kLeft = 0x200, kDown = 0x400, kUp = 0x800;
}

// A view over the bot object at y, rebuilt from a0 on each call, so only what is stored in the
// object lasts from one frame to the next. A state counts its wait with due(), writes its input
// into the pad record and installs its successor with next().
struct Bot {
    uint8_t* rdram;
    vuderu_context* ctx;
    uint32_t y;

    uint32_t own() const { return load_u32(rdram, y + bot::own); }
    uint32_t foe() const { return own() == encounter::kPlayerSide ? encounter::kOpponentSide : encounter::kPlayerSide; }
    uint32_t status(uint32_t s) const { return load_u32(rdram, s + side::status); }
    uint32_t stance(uint32_t s) const { return (status(s) >> 19) & 3; }
    bool in_move(uint32_t s) const { return (load_u32(rdram, s + side::state) >> 31) != 0; }
    uint32_t category() const { return load_u16(rdram, y + bot::category); }
    uint32_t move() const { return load_u16(rdram, y + bot::move); }
    uint32_t pad_record() const { return load_u32(rdram, y + bot::pad); }
    // The menu object, reported once per state while the host has not stored it.
    uint32_t menu_object(uint32_t state) const {
        const uint32_t z = load_u32(rdram, y + bot::menu);
        return present_or_skip(z, "command bot", state, "menu object", 0xA8) ? z : 0;
    }
    uint8_t menu_row(uint32_t z) const { return load_u8(rdram, z + menu::row); }
    // One frame of a wait of `frames`: true in the frame the counter reaches it,
    // the counter then set back to `back`.
    bool due(uint32_t frames, uint8_t back = 0) const {
        // With frames 21 and back 12 the first wait lasts 21 calls and later ones 9, since
        // counting resumes from 12. The test is for equality, so a counter already past the target
        // has to wrap through 255 before it matches.
        const uint8_t n = static_cast<uint8_t>(load_u8(rdram, y + bot::counter) + 1);
        store_u8(rdram, y + bot::counter, n == frames ? back : n);
        return n == frames;
    }
    void counter(uint8_t v) const { store_u8(rdram, y + bot::counter, v); }
    void press(uint16_t b) const { store_u16(rdram, pad_record() + pad::pressed, b); }
    void direction(uint16_t d) const { store_u16(rdram, pad_record() + pad::fresh, d); }
    // Equal rows would give up, so callers test for a match before they step.
    void toward(uint32_t cur, uint32_t target) const { direction(cur < target ? pad::kDown : pad::kUp); }
    void next(uint32_t state) const { install_state(rdram, ctx, y, state); }
    bool menu_reads_pad(uint32_t z) const { return load_u32(rdram, z + kernel::obj::state) == kMenuFirstState; }
};

Bot bot_of(uint8_t* rdram, vuderu_context* ctx) { return {rdram, ctx, arg0(ctx)}; }

}  // namespace

// a0 = combatant: a bot under it, or 0.
void command_bot_create(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx);
    const uint32_t y = call(rdram, ctx, game::vram::object_create_child, c, kBotTemplate);
    if (y != 0) {
        // The side is found by comparing the combatant with the stored player word; any other
        // combatant is taken as the opponent.
        const uint32_t own = c == load_u32(rdram, kPlayerCombatantWord) ? encounter::kPlayerSide : encounter::kOpponentSide;
        store_u32(rdram, y + bot::combatant, c);
        store_u32(rdram, y + bot::own, own);
        store_u32(rdram, y + bot::pad, load_u32(rdram, c + 0x68));
        // These are first copies only. The reaction check may change the side's category later, so
        // the choosing state reads both again.
        store_u16(rdram, y + bot::category, load_u8(rdram, own + side::category));
        store_u16(rdram, y + bot::move, load_u8(rdram, own + side::move));
    }
    set_v0(ctx, y);
}

void command_bot_clear_pad(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = load_u32(rdram, arg0(ctx) + bot::pad);
    for (uint32_t at : {pad::held, pad::pressed, pad::stick_x, pad::stick_y, pad::word_0a, pad::fresh}) store_u16(rdram, p + at, 0);
}

// The reaction check: with the foe acting, the side's hook answers for it.
void func_80242ED4_110CC34(uint8_t* rdram, vuderu_context* ctx) {
    const Bot b = bot_of(rdram, ctx);
    // This clears the column, row and counter along with the byte after them. The grid path relies
    // on it, as it tracks its cursor from cell 0, 0.
    for (uint32_t i = 0; i < 4; ++i) store_u8(rdram, b.y + bot::column + i, 0);
    const uint32_t own = b.own(), foe = b.foe();
    // Without bit 18 in its own status the side has nothing to react to, and the bot goes straight
    // on to the choice already in the side record.
    if ((b.status(own) & (1u << 18)) == 0) return b.next(vram::func_8024308C_110CDEC);
    if ((b.status(foe) & (1u << 23)) == 0) {
        // The foe isn't acting yet. If the low three bits of its status halfword are clear too,
        // the bot ends itself; otherwise it stays in this state and checks again on the next call.
        if ((load_u16(rdram, foe + side::status) & 7) == 0) b.next(vram::func_80243E2C_110DB8C);
        return;
    }
    const uint32_t z = b.menu_object(vram::func_80242ED4_110CC34);
    if (z == 0) return;  // the bot waits for its menu
    call(rdram, ctx, encounter::vram::kind_module_hook_call, z, own);
    const uint8_t h = b.menu_row(z);
    const bool moving = b.in_move(own);
    int category = -1;
    switch (h) {
        // Answers 0 to 2 become reaction categories that depend on whether the side is in its
        // move. Answer 1, for example, gives 16 in the move and 15 out of it, and both later push
        // the stick to +50.
        case 0: category = moving ? 18 : (b.stance(own) != 0 ? 14 : 13); break;
        case 1: category = moving ? 16 : 15; break;
        case 2: category = moving ? 17 : 14; break;
        case 3:
        case 4:
            // Answers 3 and 4 leave the category alone and only point move_data at the row of the
            // move already chosen.
            store_u32(rdram, own + side::move_data,
                      encounter::kMoveRows + encounter::kMoveRowSize * load_u8(rdram, own + side::move));
            break;
        default: category = 13; break;
    }
    if (category >= 0) store_u8(rdram, own + side::category, static_cast<uint8_t>(category));
    // The answer was left in the byte that also holds the menu's row, so it is zeroed before later
    // states read that byte as a cursor position.
    store_u8(rdram, z + menu::row, 0);
    b.next(vram::func_8024308C_110CDEC);
}

// After 11 frames: the side's choice taken, on to its way of input.
void func_8024308C_110CDEC(uint8_t* rdram, vuderu_context* ctx) {
    const Bot b = bot_of(rdram, ctx);
    if (!b.due(11)) return;
    const uint32_t own = b.own();
    // Reading the side record only now picks up whatever the hook changed during the reaction
    // check.
    store_u16(rdram, b.y + bot::category, load_u8(rdram, own + side::category));
    store_u16(rdram, b.y + bot::move, load_u8(rdram, own + side::move));
    const uint32_t c = b.category();
    if (c == 11 || c == 12) return b.next(vram::func_80243454_110D1B4);
    if (c >= 13 && c <= 18) return b.next(vram::func_80243174_110CED4);
    // The remaining categories go through the command pages only when the side faces its foe
    // closely enough; otherwise another waiting state takes over.
    const bool facing = call(rdram, ctx, encounter::vram::side_facing_within_half_tolerance,
                             load_u32(rdram, b.y + bot::combatant)) == 1;
    b.next(facing ? vram::func_802438A4_110D604 : vram::func_80243D8C_110DAEC);
}

// The reaction categories: a stick direction after 21 frames.
void func_80243174_110CED4(uint8_t* rdram, vuderu_context* ctx) {
    const Bot b = bot_of(rdram, ctx);
    const uint32_t own = b.own(), foe = b.foe();
    // Calls made before both status bits are set return without counting, so the 21 frames start
    // once the exchange is ready.
    if ((b.status(own) & (1u << 18)) == 0 || (b.status(foe) & (1u << 23)) == 0) return;
    const uint32_t kind = (b.status(own) >> 25) & 0xF;
    // The reaction is dropped and the bot destroyed if the foe's category is 11, the side's own
    // kind is 1 or 4, or the top bit of the byte at 0x33 is set.
    if (load_u8(rdram, foe + side::category) == 11 || kind == 1 || kind == 4 || (load_u8(rdram, own + 0x33) & 0x80) != 0)
        return b.next(vram::func_80243E2C_110DB8C);
    if (!b.due(21)) return;
    // The previous state lets only categories 13 to 18 in here, so m runs from 0 to 5 and the
    // unsigned subtraction can't wrap.
    const uint32_t c = b.category(), m = c - 13;
    // Left is the default. Categories 15 and 16 push right, while 14 and 17 push up only with no
    // stance. So category 14 in a stance still gives x = -50, y = 0.
    int16_t x = -50, y = 0;
    if (m == 2 || m == 3) x = 50;
    else if ((m == 1 || m == 4) && b.stance(own) == 0) x = 0, y = 50;
    store_u16(rdram, b.pad_record() + pad::stick_x, static_cast<uint16_t>(x));
    store_u16(rdram, b.pad_record() + pad::stick_y, static_cast<uint16_t>(y));
    // Only category 14 out of a move has a further choice to make: A is pressed and the ring
    // opens. The others go on to the closing input.
    b.next(c == 14 && !b.in_move(own) ? vram::func_802432F8_110D058 : vram::func_80243DDC_110DB3C);
}

void func_802432F8_110D058(uint8_t* rdram, vuderu_context* ctx) {
    const Bot b = bot_of(rdram, ctx);
    if (!b.due(21)) return;
    // The ring state uses this byte as its step count, so it has to start from zero.
    store_u8(rdram, b.y + bot::row, 0);
    b.press(pad::kA);
    b.next(vram::func_8024334C_110D0AC);
}

// The ring: at most six steps toward the move, then confirmed.
void func_8024334C_110D0AC(uint8_t* rdram, vuderu_context* ctx) {
    const Bot b = bot_of(rdram, ctx);
    const uint32_t z = b.menu_object(vram::func_8024334C_110D0AC);
    // The first step comes after 21 frames and later ones 9 frames apart, because the counter goes
    // back to 12. A missing menu returns before due(), so that time isn't counted.
    if (z == 0 || !b.due(21, 12)) return;
    const uint8_t s = load_u8(rdram, b.y + bot::row);
    store_u8(rdram, b.y + bot::row, static_cast<uint8_t>(s + 1));
    if (s >= 6 && s <= 254) return b.next(vram::func_80243DDC_110DB3C);
    // In a stance the ring target is just the lowest bit of the move; otherwise it is the low
    // three bits, giving positions 0 to 7.
    const int32_t target = static_cast<int32_t>(b.move() & (b.stance(b.own()) != 0 ? 1 : 7));
    const int32_t cur = b.menu_row(z);
    if (target == cur) {
        // due() left the counter at 12, which would cut the next state's wait short.
        b.counter(0);
        return b.next(vram::func_80243DDC_110DB3C);
    }
    // Adding 8 keeps the difference positive for rows 0 to 7, and its low three bits are the
    // distance round the ring. From 0 to 1 that is 1, so left; from 0 to 7 it is 7, so right. A
    // distance of 4 goes left.
    const int32_t d = target - cur + 8;
    b.direction(d < 0 || (d & 7) < 5 ? pad::kLeft : pad::kRight);
}

void func_80243454_110D1B4(uint8_t* rdram, vuderu_context* ctx) {
    const Bot b = bot_of(rdram, ctx);
    const uint32_t z = b.menu_object(vram::func_80243454_110D1B4);
    // The order matters: due() comes last, so the wait counts only frames in which the menu exists
    // and reads its pad.
    if (z == 0 || !b.menu_reads_pad(z) || !b.due(21)) return;
    b.direction(pad::kLeft);
    b.next(vram::func_802434C0_110D220);
}

void func_802434C0_110D220(uint8_t* rdram, vuderu_context* ctx) {
    const Bot b = bot_of(rdram, ctx);
    if (!b.due(21)) return;
    // Moves below 20 are on the grid's first page and A opens it. Higher ones need a step down
    // first.
    if (b.move() < 20) {
        b.press(pad::kA);
        return b.next(vram::func_802436A4_110D404);
    }
    b.direction(pad::kDown);
    b.next(vram::func_80243538_110D298);
}

// (move, column address, row address): the move's cell in the grid.
void move_grid_cell(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t m = arg0(ctx) & 0xFFFF;
    uint32_t col = 0, row = 0;
    // Cells run four to a row: move 7 gives column 2, row 1. Moves 33 and 34 fill columns 2 and 3
    // of the row that 28 and 29 begin. Move 0 and moves above 37 fall back to cell 0, 0.
    if (m >= 1 && m <= 15) col = (m - 1) & 3, row = (m - 1) >> 2;
    else if (m >= 16 && m <= 19) col = m - 16, row = 4;
    else if (m >= 20 && m <= 29) col = (m - 20) & 3, row = (m - 20) >> 2;
    else if (m >= 30 && m <= 32) col = m - 30, row = 3;
    else if (m == 33 || m == 34) col = m - 31, row = 2;
    else if (m >= 35 && m <= 37) col = m - 35, row = 4;
    store_u8(rdram, arg1(ctx), static_cast<uint8_t>(col));
    store_u8(rdram, arg2(ctx), static_cast<uint8_t>(row));
}

// The grid: a column step, then a row step, every 11 frames after the first 31.
void func_802436A4_110D404(uint8_t* rdram, vuderu_context* ctx) {
    const Bot b = bot_of(rdram, ctx);
    if (!b.due(31, 20)) return;
    StackFrame frame(ctx, 8);
    call(rdram, ctx, vram::move_grid_cell, b.move(), frame.addr(0), frame.addr(1));
    const uint32_t col = load_u8(rdram, frame.addr(0)), row = load_u8(rdram, frame.addr(1));
    // The cursor is the bot's own record, not read back from the menu, so each direction given
    // must be matched by an update here.
    const uint32_t at_col = load_u8(rdram, b.y + bot::column), at_row = load_u8(rdram, b.y + bot::row);
    if (col != at_col) {
        // Columns wrap at four and the shorter way is taken. From 0 to 3 the distance is 3, so one
        // step left is enough; a distance of 2 goes right.
        const bool left = ((col - at_col + 4) & 3) == 3;
        b.direction(left ? pad::kLeft : pad::kRight);
        store_u8(rdram, b.y + bot::column, static_cast<uint8_t>((at_col + (left ? 3 : 1)) & 3));
    } else if (row != at_row) {
        // Rows wrap at five. From 0 to 4 the distance is 4, so the step is up and the row becomes
        // (0 + 4) % 5 = 4; distances 1 and 2 go down.
        const bool down = (row + 5 - at_row) % 5 < 3;
        b.direction(down ? pad::kDown : pad::kUp);
        store_u8(rdram, b.y + bot::row, static_cast<uint8_t>((at_row + (down ? 1 : 4)) % 5));
    } else {
        b.counter(0);
        b.next(vram::func_80243DDC_110DB3C);
    }
}

// Into the command pages, once the menu reads its pad.
void func_802438A4_110D604(uint8_t* rdram, vuderu_context* ctx) {
    const Bot b = bot_of(rdram, ctx);
    const uint32_t z = b.menu_object(vram::func_802438A4_110D604);
    if (z == 0) return;
    // Until the menu reads its pad the bot runs the host's idle routine and its counter stands
    // still.
    if (!b.menu_reads_pad(z)) return (void)call(rdram, ctx, encounter::vram::host_idle_routine, b.y);
    if (!b.due(21)) return;
    b.direction(pad::kRight);
    b.next(vram::func_80243920_110D680);
}

// The page of the category's command list.
void func_80243920_110D680(uint8_t* rdram, vuderu_context* ctx) {
    const Bot b = bot_of(rdram, ctx);
    const uint32_t z = b.menu_object(vram::func_80243920_110D680);
    if (z == 0 || !b.due(21)) return;
    const uint32_t c = b.category();
    // Categories outside the cases below, such as 0, use the first list at row 0. Categories 9 and
    // 10 take row 2 and a successor that doesn't read the list.
    uint32_t list = kLists[0], page = 0, then = vram::func_80243B4C_110D8AC;
    if (c == 1) list = kLists[1], page = 1;
    else if (c == 2 || c == 8) list = kLists[2];
    else if (c >= 4 && c <= 7) list = kLists[2], page = 1;
    else if (c == 9 || c == 10) page = 2, then = vram::func_80243C3C_110D99C;
    store_u32(rdram, b.y + bot::list, list);
    // The menu's row is read afresh on each pass, so a step that didn't register is simply given
    // again 21 frames later.
    const uint32_t cur = b.menu_row(z);
    if (cur == page) {
        b.direction(pad::kRight);
        return b.next(then);
    }
    b.toward(cur, page);
}

// (list, move, page address, row address): where the move stands in the list.
void move_list_position(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t list = arg0(ctx), descriptor = encounter::kMoveRows + encounter::kMoveRowSize * (arg1(ctx) & 0xFFFF);
    // The list starts with a count byte. Entries of 8 bytes follow from offset 4, each with a flag
    // byte first and its move descriptor's address in the second word.
    const uint32_t n = load_u8(rdram, list);
    uint32_t i = 0;
    for (uint32_t k = 0; k < n; ++k)
        if (load_u32(rdram, list + 4 + 8 * k + 4) == descriptor) {
            i = k;
            break;
        }
    // A move that isn't found counts as entry 0. If the entry's flag is zero the position falls
    // back to 0, or to n, just past the last entry, when the first entry's flag is zero as well.
    if (load_u8(rdram, list + 4 + 8 * i) == 0) i = n != 0 && load_u8(rdram, list + 4) == 0 ? n : 0;
    // Pages count from 1 and hold five rows: entry 7 gives page 2, row 2.
    store_u8(rdram, arg2(ctx), static_cast<uint8_t>(i / 5 + 1));
    store_u8(rdram, arg3(ctx), static_cast<uint8_t>(i % 5));
}

void func_80243B4C_110D8AC(uint8_t* rdram, vuderu_context* ctx) {
    const Bot b = bot_of(rdram, ctx);
    const uint32_t z = b.menu_object(vram::func_80243B4C_110D8AC);
    if (z == 0 || !b.due(21)) return;
    StackFrame frame(ctx, 8);
    call(rdram, ctx, vram::move_list_position, load_u32(rdram, b.y + bot::list), b.move(), frame.addr(0), frame.addr(1));
    const uint32_t p = load_u8(rdram, frame.addr(0)), r = load_u8(rdram, frame.addr(1));
    // The page has to match before the row is compared. Each step right waits a full 21 frames.
    if (load_u8(rdram, z + menu::page) != p) return b.direction(pad::kRight);
    const uint32_t cur = b.menu_row(z);
    if (cur == r) return b.next(vram::func_80243DDC_110DB3C);
    // Starting again from 10 makes the next row step come after 11 frames instead of 21.
    b.counter(10);
    b.toward(cur, r);
}

void func_80243C3C_110D99C(uint8_t* rdram, vuderu_context* ctx) {
    const Bot b = bot_of(rdram, ctx);
    const uint32_t z = b.menu_object(vram::func_80243C3C_110D99C);
    if (z == 0 || !b.due(16)) return;
    if (b.menu_row(z) == 1) return b.next(vram::func_80243CA4_110DA04);
    b.direction(pad::kDown);
}

void func_80243CF4_110DA54(uint8_t* rdram, vuderu_context* ctx) {
    const Bot b = bot_of(rdram, ctx);
    const uint32_t z = b.menu_object(vram::func_80243CF4_110DA54);
    if (z == 0 || !b.due(21)) return;
    const uint32_t cur = b.menu_row(z);
    // In this list the move number is itself the row, so no lookup is needed.
    if (b.move() == cur) return b.next(vram::func_80243DDC_110DB3C);
    b.counter(10);
    b.toward(cur, b.move());
}

void bot_input_after(uint8_t* rdram, vuderu_context* ctx, BotInput input) {
    const Bot b = bot_of(rdram, ctx);
    // The wait needs at least one frame: the counter is raised before the test, so 0 would match
    // only when the byte wraps.
    if (!b.due(input.frames)) return;
    if (input.pressed != 0) b.press(input.pressed);
    if (input.direction != 0) b.direction(input.direction);
    b.next(input.next);
}

void func_80243E2C_110DB8C(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, game::vram::object_destroy, arg0(ctx));
}

}  // namespace game::encounter_extras
