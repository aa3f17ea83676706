// The item panel's cursor, the usability of the current item, its texts, and
// the four-entry menu highlight.
#include "game/vram/core.h"
#include "tests/game/shared/item_panel_fixture.h"

namespace {

using namespace gametest;
namespace vram = game::vram;
namespace gs = game::gs;

// Drives the routines behind the item panel's cursor and compares the bytes, parts and recorded
// calls they leave. The panel's own bytes are the shared state: page (+0x91) and cell (+0x90) pick
// the item, +0x92 masks its usability in the texts, and +0x98 points at the side whose counts are
// shown. Fakes answer the facing question and supply text addresses, and text printing is
// recorded. Steps within a test build on each other: a value set for one call holds for the next
// until it is written again.
constexpr uint32_t kCursorWord = 0x801BED20, kBlink = 0x80181DA4;

class ItemCursor : public ItemPanelTest {};

TEST_F(ItemCursor, WrapPlaceAndBlink) {
    struct Case {
        int8_t column, row, column_out, row_out;
    };
    // The grid has 4 columns and 5 rows. A value past either end goes to the opposite edge and is
    // not reduced modulo the size: column -128 gives 3 and row 127 gives 0, just as -1 and 5 do.
    // The bytes have to be read as signed, since -1 is stored as 0xFF.
    for (const Case& c : {Case{-1, -1, 3, 4}, Case{4, 5, 0, 0}, Case{3, 4, 3, 4}, Case{0, 0, 0, 0}, Case{-128, 127, 3, 0}}) {
        mem().u8(panel() + 0x95, static_cast<uint8_t>(c.column)).u8(panel() + 0x96, static_cast<uint8_t>(c.row));
        run(vram::wrap_item_cursor, panel());
        EXPECT_EQ(static_cast<int8_t>(mem().u8(panel() + 0x95)), c.column_out) << int(c.column);
        EXPECT_EQ(static_cast<int8_t>(mem().u8(panel() + 0x96)), c.row_out) << int(c.row);
    }
    const uint32_t cursor = make_rect(0x80490000, 0, 0);
    mem().u32(kCursorWord, cursor);
    // x is 32 * column + 27 and y is 32 * row + 44, so (3, 4) lands at 96 + 27 = 123 and 128 + 44
    // = 172.
    run(vram::place_item_cursor, 3, 4);
    EXPECT_EQ(mem().u16(compact(cursor)), 123u);
    EXPECT_EQ(mem().u16(compact(cursor) + 2), 172u);
    // The low byte of each argument counts, taken as signed: 0xFF is column -1, so x is 27 - 32 =
    // -5, and 0x100 is row 0, so y is 44.
    run(vram::place_item_cursor, 0xFF, 0x100);
    EXPECT_EQ(mem().u16(compact(cursor)), static_cast<uint16_t>(-5));
    EXPECT_EQ(mem().u16(compact(cursor) + 2), 44u);
    struct Blink {
        uint16_t phase;
        uint8_t alpha;
    };
    // Alpha follows a sine around the middle of 0..255 with a period of 8192: the peak is at 2048
    // and the zero at 6144. 0xFF00 is 256 short of a whole period, which gives about 127.5 - 24.9,
    // cut to 102. The phase is used first and advanced by 512 afterwards, so one blink takes 16
    // calls, and 0xFF00 steps on to 0x0100 in 16 bits.
    for (const Blink& b : {Blink{0, 127}, Blink{2048, 255}, Blink{6144, 0}, Blink{0xFF00, 102}}) {
        mem().u16(kBlink, b.phase);
        run(vram::blink_item_cursor);
        EXPECT_EQ(mem().u8(compact(cursor) + 0x0B), b.alpha) << b.phase;
        EXPECT_EQ(mem().u16(kBlink), static_cast<uint16_t>(b.phase + 512));
    }
}

TEST_F(ItemCursor, UsabilityBySceneEncounterFacingAndItemSets) {
    constexpr uint32_t kPlayer = 0x80490400, kOther = 0x80490500, kSlotP = 0x80490600, kSlotO = 0x80490700;
    mem().fill(kPlayer, 0x100, 0).fill(kOther, 0x100, 0).fill(kSlotP, 0x100, 0).fill(kSlotO, 0x100, 0);
    // Each object reaches its slot block through +0x5C; the target's byte at +0x9C, which can
    // refuse an item, is in that block.
    mem().u32(kPlayer + 0x5C, kSlotP).u32(kOther + 0x5C, kSlotO);
    mem().u32(gs(gs::player_object), kPlayer).u32(gs(gs::other_object), kOther);
    uint32_t facing = 1;
    // The fake holds facing by reference, so each row below changes the answer without installing
    // the fake again.
    Fake& face = fake(game::shared_callee::side_facing_within_half_tolerance).does([&facing](uint8_t*, vuderu_context* c) {
        c->r2 = facing;
    });
    struct Case {
        uint16_t scene;
        uint8_t encounter;
        uint8_t page, cell;  // item: page 1 holds 21..40, page 0 cell 18 is 19
        uint32_t facing;
        uint8_t target_byte;
        int8_t ready;
        uint32_t usable;
    };
    // Page 1, cell 4 is item 20 + 4 + 1 = 25. A negative ready byte refuses it, while 0 is already
    // enough for item 19 in the last group.
    const Case cases[] = {
        {17, 1, 1, 0, 1, 0, 5, 0},   // item 21 in scene 17
        {17, 0, 1, 19, 1, 0, 5, 0},  // scene 17 outside encounters too
        {3, 0, 1, 4, 0, 2, -1, 1},   // outside an encounter any item
        {4, 1, 1, 4, 1, 0, 5, 1},    // item 25 facing, ready
        {4, 1, 1, 4, 1, 0, -1, 0},   // not ready
        {4, 1, 1, 4, 0, 0, 5, 0},    // not facing
        {4, 1, 1, 4, 1, 2, 5, 0},    // the target's slot byte 2
        {4, 1, 1, 19, 0, 2, -1, 1},  // item 40: whatever the facing
        {4, 1, 0, 18, 1, 0, 0, 1},   // item 19 of set A
        {4, 1, 0, 18, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        mem().u16(gs(gs::scene_id), c.scene).u8(gs(gs::encounter_flag), c.encounter);
        mem().u8(panel() + 0x91, c.page).u8(panel() + 0x90, c.cell);
        facing = c.facing;
        mem().u8(kSlotO + 0x9C, c.target_byte).u8(kPlayerSide + 0x33, static_cast<uint8_t>(c.ready));
        EXPECT_EQ(run(vram::item_usable_now, panel()), c.usable)
            << "scene " << c.scene << " item at " << int(c.page) << "/" << int(c.cell) << " facing " << c.facing;
    }
    // The acting actor is the opponent's when byte 0x801BCC20 is set; the player is the target.
    mem().u8(0x801BCC20, 1).u32(panel() + 0x9C, kPlayerSide).u8(kSlotP + 0x9C, 2);
    mem().u8(panel() + 0x91, 1).u8(panel() + 0x90, 4);
    // Calls from the rows above are already recorded, so the count taken here is the index of the
    // first call the next run makes. The facing answer is still 0 from the last row; the recorded
    // argument shows which object was asked about.
    const std::size_t before = face.count();
    EXPECT_EQ(run(vram::item_usable_now, panel()), 0u);
    EXPECT_EQ(face.calls()[before].a[0], kOther);
    // Item classes.
    for (uint32_t n = 0; n < 300; ++n) {
        const uint32_t b = n & 0xFF;
        EXPECT_EQ(run(vram::item_in_set_a, n), (b == 19 || (b >= 35 && b <= 37)) ? 1u : 0u) << n;
        EXPECT_EQ(run(vram::item_in_set_b, n), (b >= 20 && b <= 29) ? 1u : 0u) << n;
    }
}

TEST_F(ItemCursor, ItemTextsInSlots3To6) {
    struct Print {
        uint32_t slot, x, y, format, w0, w1;
        bool operator==(const Print&) const = default;
    };
    Fake& print = fake(vram::text_print);
    fake(game::vram::item_text_address).does([](uint8_t*, vuderu_context* c) {
        c->r2 = 0x80170000 + (static_cast<uint32_t>(c->r4) & 0xFF);
    });
    // Collects the prints made since a given count, with four arguments from registers and two
    // from the stack, so each step can check its own calls alone.
    const auto prints = [&](std::size_t from) {
        std::vector<Print> out;
        for (std::size_t i = from; i < print.count(); ++i) {
            const FakeCall& c = print.calls()[i];
            out.push_back({c.a[0], c.a[1], c.a[2], c.a[3], c.stack[0], c.stack[1]});
        }
        return out;
    };
    mem().u16(gs(gs::scene_id), 3).u8(gs(gs::encounter_flag), 0);
    count(7, 0, 12), count(8, 1, 3);
    mem().u8(panel() + 0x91, 0).u8(panel() + 0x90, 6).u8(panel() + 0x92, 1);  // item 7, mask 1
    run(vram::show_item_texts, panel());
    // Slot 3 ends with the address faked for item 7 and slot 5 with the player's count of 12. Slot
    // 4's last word is copied from the record itself, so the comparison leaves it open.
    EXPECT_EQ(prints(0), (std::vector<Print>{{3, 162, 148, 0x8018F9C0, 0, 0x80170007},
                                             {4, 250, 163, 0x8018F9C8, 0, prints(0)[1].w1},
                                             {5, 260, 163, 0x8018F9CC, 1, 12},
                                             {6, 235, 185, 0x8018F9D4, 0, 0}}));
    // Mask 0 (or a usability of 0): the other slot-6 text.
    mem().u8(panel() + 0x92, 0);
    std::size_t at = print.count();
    run(vram::show_item_texts, panel());
    EXPECT_EQ(prints(at).back(), (Print{6, 207, 185, 0x8018F9E0, 0, 1}));
    // The opponent's side counts item 8 (cell 7); the player's does not: slots 3..27 blanked.
    mem().u8(panel() + 0x90, 7).u8(panel() + 0x92, 0xFF);
    at = print.count();
    run(vram::show_item_texts, panel());
    std::vector<Print> blank;
    // Slots are blanked in ascending order from 3, so slot s is print s - 3. The two stack words
    // are taken from the record, which leaves slot, position and format to be compared.
    for (uint32_t s = 3; s < 28; ++s) blank.push_back({s, 0, 0, 0x8018F9A4, prints(at)[s - 3].w0, prints(at)[s - 3].w1});
    EXPECT_EQ(prints(at), blank);
    mem().u32(panel() + 0x98, kOpponentSide);
    at = print.count();
    run(vram::show_item_texts, panel());
    EXPECT_EQ(prints(at).size(), 4u);
    // The third print is slot 5, the count, now 3 from the opponent's side.
    EXPECT_EQ(prints(at)[2].w1, 3u);
    // An empty cell: blanked whatever its count.
    count(0, 1, 9);
    // The panel still points at the opponent's side, where item 0 now counts 9, so a zero count
    // cannot be the reason for the 25 blank prints.
    mem().u8(panel() + 0x90, 5);
    at = print.count();
    run(vram::show_item_texts, panel());
    EXPECT_EQ(prints(at).size(), 25u);
}

TEST_F(ItemCursor, MenuEntryHighlightedBySelection) {
    std::vector<uint32_t> a, b;
    const uint32_t menu_a = run(vram::object_create, object_template(5, 0x70000005, 0x100));
    const uint32_t menu_b = run(vram::object_create, object_template(6, 0x70000006, 0x100));
    // The two menus get their parts in turn, so parts made one after the other belong to different
    // menus. Entry i is the i-th part within its own menu.
    for (int i = 0; i < 4; ++i) {
        run_args(vram::create_part_from_args2, {menu_a, 0x80490000, 0, 0, 1, 1, 0, 0, 0, 0, 0});
        run_args(vram::create_part_from_args2, {menu_b, 0x80490000, 0, 0, 1, 1, 0, 0, 0, 0, 0});
    }
    a = parts_of(menu_a), b = parts_of(menu_b);
    // The routine is given only the first part of each menu and has to reach the other three from
    // there.
    mem().u32(0x801BED18, a[0]).u32(0x801BED1C, b[0]).u8(panel() + 0xA2, 2);
    run(vram::highlight_menu_entry, panel());
    for (uint32_t i = 0; i < 4; ++i) {
        const bool selected = i == 2;
        // The first menu's parts carry two colours, the second's one. Table colours are 4 bytes
        // each, so number 6 starts at byte 24.
        EXPECT_EQ(mem().bytes(compact(a[i]) + 0x08, 4), mem().bytes(kColorTable + 4 * (selected ? 6 : 8), 4)) << i;
        EXPECT_EQ(mem().bytes(compact(a[i]) + 0x0C, 4), mem().bytes(kColorTable + 4 * (selected ? 7 : 9), 4)) << i;
        EXPECT_EQ(mem().bytes(compact(b[i]) + 0x08, 4), mem().bytes(kColorTable + 4 * (selected ? 1 : 2), 4)) << i;
    }
}

}  // namespace
