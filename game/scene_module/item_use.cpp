// The item entry the item panel calls in the field: attribute gains at once,
// restores through the item effect object, whose states wait for file 303 and
// the panel's use animation, show the 14-piece window with two lines, restore
// health, hold it for 61 frames and remove themselves.
#include "game/records/kernel_records.h"
#include "game/scene_module/module_calls.h"
#include "game/support/missing.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"

#include <initializer_list>
#include <vector>

namespace game::scene_module {

namespace {
namespace gv = ::game::vram;
constexpr uint32_t kRandomChoice = 0x8022B640;  // code file 11's `random_choice`
constexpr uint32_t kItemFile = 303;
constexpr uint32_t kSlotBit = 0x10;

// The item effect object's fields.
namespace item {
constexpr uint32_t amount = 0x90, id = 0x92, id_byte = 0x93, attribute = 0x98, gain = 0x9A, frames = 0x9C,
                   countdown = 0xB0;
constexpr uint16_t kFull = 0xFFFF;
}  // namespace item

struct Restore {
    uint8_t pct;
    uint16_t min;
};
// Ids 1..18: a restore (percentage, minimum), a full restore, an attribute, or nothing.
enum class Use : uint8_t { nothing, restore, full, attribute };
struct ItemRow {
    Use use;
    Restore restore;
    uint8_t attribute;  // 1, 2, 3
};
constexpr ItemRow kItems[18] = {
    {Use::restore, {25, 100}, 0}, {Use::restore, {50, 500}, 0}, {Use::restore, {75, 1000}, 0}, {Use::full, {}, 0},
    {}, {}, {}, {},
    {Use::restore, {25, 100}, 0}, {Use::restore, {50, 500}, 0}, {Use::restore, {75, 1000}, 0}, {Use::full, {}, 0},
    {}, {}, {},
    {Use::attribute, {}, 1}, {Use::attribute, {}, 2}, {Use::attribute, {}, 3},
};
// The attribute halfwords of attributes 1, 2, 3 (0x8017DC84 is not one of them).
constexpr uint32_t kAttributeAt[4] = {0, kAttributes, kAttributes + 2, kAttributes + 6};

// The window: 14 pieces at y 51, x 46 + 16 i; the left end, middles, the right end.
constexpr uint32_t kPieces = 14, kPieceY = 51, kPieceX = 46, kPieceW = 16;
constexpr uint32_t kTextX = 58, kLine1Y = 63, kLine2Y = 75, kLine1Slot = 3, kLine2Slot = 4;
constexpr uint32_t kNameFormat = 0x80389E44, kFullFormat = 0x80389E4C, kAmountFormat = 0x80389E70;
constexpr uint32_t kClear1 = 0x80389E90, kClear2 = 0x80389E94;
constexpr uint32_t kAttributeFormats[4][2] = {{}, {0x80389DD0, 0x80389DD8}, {0x80389DF8, 0x80389E00}, {0x80389E20, 0x80389E28}};

void print(uint8_t* rdram, vuderu_context* ctx, uint32_t slot, uint32_t y, uint32_t format, std::initializer_list<uint32_t> more) {
    std::vector<uint32_t> args{slot, kTextX, y, format};
    args.insert(args.end(), more);
    call_args(rdram, ctx, gv::text_print, args);
}
uint32_t name_text(uint8_t* rdram, vuderu_context* ctx, uint32_t id) { return call(rdram, ctx, gv::item_text_address, id); }
uint32_t own_parts(uint8_t* rdram, uint32_t o) {
    uint32_t n = 0;
    for (uint32_t p = load_u32(rdram, o + kernel::obj::first_part); p != 0; p = load_u32(rdram, p + kernel::part::owner_next)) ++n;
    return n;
}
}  // namespace

// a0 percentage (low byte), a1 minimum (low halfword): max(minimum, pct x maximum health / 100).
void restore_amount(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx) & 0xFF, m = arg1(ctx) & 0xFFFF;
    const uint32_t v = p * load_u16(rdram, kHealthMax) / 100;
    set_v0(ctx, (v >= m ? v : m) & 0xFFFF);
}

// a0 the player side's actor object, a1 item id (low byte).
void func_80387A20_1311030(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t parent = arg0(ctx), id = arg1(ctx) & 0xFF;
    if (id - 1 >= 18) return;
    const ItemRow& row = kItems[id - 1];
    if (row.use == Use::nothing) return;
    const uint32_t amount =
        row.use == Use::restore ? call(rdram, ctx, vram::restore_amount, row.restore.pct, row.restore.min) : 0;
    const uint32_t o = call(rdram, ctx, gv::object_create_child, parent, kItemEffectTemplate);
    const bool made = present_or_skip(o, "func_80387A20_1311030", vram::func_80387A20_1311030, "item effect object",
                                      kernel::obj::size);
    switch (row.use) {
    case Use::restore: {
        if (!made) return;
        const int32_t missing = static_cast<int32_t>(load_u16(rdram, kHealthMax)) - load_u16(rdram, kHealthNow);
        const int32_t a = static_cast<int32_t>(amount);
        store_u16(rdram, o + item::amount, static_cast<uint16_t>(missing < a ? missing : a));
        store_u16(rdram, o + item::id, static_cast<uint16_t>(id));
        break;
    }
    case Use::full:
        if (!made) return;
        store_u16(rdram, o + item::amount, item::kFull);
        store_u16(rdram, o + item::id, static_cast<uint16_t>(id));
        break;
    case Use::attribute: {
        // Without an effect object the gain still counts: the item is spent.
        if (made) {
            store_u16(rdram, o + item::id, 0);
            store_u16(rdram, o + item::amount, 0);
            store_u8(rdram, o + item::attribute, row.attribute);
        }
        const uint32_t gain = (call(rdram, ctx, kRandomChoice, 5) + 16) & 0xFFFF;
        if (made) store_u16(rdram, o + item::gain, static_cast<uint16_t>(gain));
        const uint32_t at = kAttributeAt[row.attribute];
        store_u16(rdram, at, static_cast<uint16_t>(load_u16(rdram, at) + gain));
        break;
    }
    case Use::nothing: break;
    }
}

// a0 owner, a1 x, a2 y, a3 piece (0 left end, 1 middle, 2 right end), stack: the piece counter's address.
void item_window_piece_create(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t owner = arg0(ctx), counter = stack_arg(rdram, ctx, 4);
    const uint32_t n = arg3(ctx) & 0xFF;
    StackFrame frame(ctx, 0x3C);
    const uint32_t b = frame.addr(0);
    const uint32_t images = load_u32(rdram, kWindowPieceImages);
    store_u16(rdram, b + 0x00, static_cast<uint16_t>(arg1(ctx)));
    store_u16(rdram, b + 0x02, static_cast<uint16_t>(arg2(ctx)));
    store_u16(rdram, b + 0x04, 16);
    store_u16(rdram, b + 0x06, 48);
    const uint8_t colours[8] = {0xA0, 0xA0, 0xA0, 0xFF, 0, 0, 0, 0xFF};
    for (uint32_t i = 0; i < 8; ++i) store_u8(rdram, b + 0x08 + i, colours[i]);
    store_u16(rdram, b + 0x10, 0x66);
    store_u16(rdram, b + 0x12, 0);
    store_u16(rdram, b + 0x18, load_u16(rdram, load_u32(rdram, images)));
    store_u32(rdram, b + 0x1C, load_u32(rdram, load_u32(rdram, images + 4) + 4 * n));
    const uint16_t tail[6] = {16, 48, 0, 0, 16, 48};
    for (uint32_t i = 0; i < 6; ++i) store_u16(rdram, b + 0x28 + 2 * i, tail[i]);
    store_u32(rdram, kItemPieceTemplate + 0xC, b);
    call(rdram, ctx, gv::create_part_counted, owner, kItemPieceTemplate, counter);
}

void item_window_wait_file(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::request_resource_file, o, kItemFile, 0) != 0)
        call(rdram, ctx, gv::object_set_state, o, vram::item_window_wait_menu);
}

void item_window_wait_menu(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u8(rdram, kItemUsePhase) == 1) call(rdram, ctx, gv::object_set_state, arg0(ctx), vram::item_window_show);
}

// On its eleventh call: the window, its two lines, the restore; then the hold.
void item_window_show(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t c = load_u8(rdram, o + item::frames);
    store_u8(rdram, o + item::frames, static_cast<uint8_t>(c + 1));
    if (c < 10) return;
    call(rdram, ctx, gv::open_slot_object, kSlotBit);
    {
        StackFrame frame(ctx, 8);
        const uint32_t counter = frame.addr(0);
        store_u8(rdram, counter, 0);
        for (uint32_t i = 0; i < kPieces; ++i) {
            const uint32_t piece = i == 0 ? 0 : (i == kPieces - 1 ? 2 : 1);
            call_args(rdram, ctx, vram::item_window_piece_create, {o, kPieceX + kPieceW * i, kPieceY, piece, counter});
        }
    }
    call(rdram, ctx, gv::object_gather_parts, o);
    const uint32_t attribute = load_u8(rdram, o + item::attribute);
    const uint32_t amount = load_u16(rdram, o + item::amount);
    if (attribute >= 1 && attribute <= 3) {
        const uint32_t gain = load_u16(rdram, o + item::gain);
        print(rdram, ctx, kLine1Slot, kLine1Y, kAttributeFormats[attribute][0], {4, name_text(rdram, ctx, 15 + attribute)});
        print(rdram, ctx, kLine2Slot, kLine2Y, kAttributeFormats[attribute][1], {4, 2, gain});
    } else if (attribute == 0) {
        const uint32_t id = load_u16(rdram, o + item::id);
        print(rdram, ctx, kLine1Slot, kLine1Y, kNameFormat, {4, name_text(rdram, ctx, load_u8(rdram, o + item::id_byte))});
        if (id == 4 || id == 12)
            print(rdram, ctx, kLine2Slot, kLine2Y, kFullFormat, {4, 2, 0});
        else
            print(rdram, ctx, kLine2Slot, kLine2Y, kAmountFormat, {4, 2, amount});
        const uint32_t max = load_u16(rdram, kHealthMax);
        if (amount == item::kFull) {
            store_u16(rdram, kHealthNow, static_cast<uint16_t>(max));
        } else if (amount != 0) {
            const uint16_t now = static_cast<uint16_t>(load_u16(rdram, kHealthNow) + amount);
            store_u16(rdram, kHealthNow, now > max ? static_cast<uint16_t>(max) : now);
        }
    }
    store_u32(rdram, o + item::countdown, 60);
    call(rdram, ctx, gv::object_set_state, o, vram::item_window_hold);
}

// 61 calls (60 down to 0), or until the pause menu closes: the lines cleared, the
// pieces destroyed (only those the object owns), then the finish.
void item_window_hold(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), gathered = arg1(ctx);
    const int32_t t = load_s32(rdram, o + item::countdown);
    store_u32(rdram, o + item::countdown, static_cast<uint32_t>(t - 1));
    if (t >= 0 && load_u8(rdram, kItemUsePhase) != 0) return;
    call(rdram, ctx, gv::text_print, kLine1Slot, 0, 0, kClear1);
    call(rdram, ctx, gv::text_print, kLine2Slot, 0, 0, kClear2);
    const uint32_t owned = own_parts(rdram, o);
    for (uint32_t i = kPieces; i-- > 0;)
        if (i < owned) call(rdram, ctx, gv::part_destroy, load_u32(rdram, gathered + 4 * i));
    store_u32(rdram, o + item::countdown, 5);
    call(rdram, ctx, gv::object_set_state, o, vram::item_window_finish);
}

void item_window_finish(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const int32_t t = load_s32(rdram, o + item::countdown);
    store_u32(rdram, o + item::countdown, static_cast<uint32_t>(t - 1));
    if (t >= 0) return;
    call(rdram, ctx, gv::release_file_reference, kItemFile);
    call(rdram, ctx, gv::object_destroy, o);
}

}  // namespace game::scene_module
