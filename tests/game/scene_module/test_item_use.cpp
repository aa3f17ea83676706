// The item entry and the item effect object: each item against (maximum,
// current) health, the attribute halfwords (wrapping), `restore_amount`
// against MIPS goldens, and the window's life: the file and the menu waited
// for, 14 pieces and two lines on the eleventh frame, the restore then, 61
// frames held, six to finish; closed early by the pause menu; fewer pieces.
#include "game/vram/shared.h"
#include "tests/game/scene_module/moving_fixture.h"
#include "tests/game/scene_module/scene_module_golden.h"

namespace {

using namespace gametest;  // NOLINT

class ItemUse : public MovingTest {
protected:
    static constexpr uint32_t kImages = 0x80501000, kImageHead = 0x80501010, kImageTable = 0x80501020;
    Fake* texts = nullptr;
    Fake* request = nullptr;
    Fake* release = nullptr;
    Fake* choice = nullptr;
    struct Piece {
        int16_t x, y;
        uint32_t image;
        std::vector<uint8_t> block;
    };
    std::vector<Piece> pieces;
    uint32_t make_pieces = 14;

    ItemUse() {
        mem().words(sm::kItemEffectTemplate, {0x70000090, 0x100, 0, sm::vram::item_window_wait_file, 0});
        mem().words(sm::kItemPieceTemplate, {0x504, 5, (0x8000u << 16) | 12, 0});
        mem().u32(sm::kWindowPieceImages, kImages).words(kImages, {kImageHead, kImageTable});
        mem().u16(kImageHead, 0x1234).words(kImageTable, {0xA0, 0xA1, 0xA2});
        texts = &fake(game::vram::text_print);
        request = &fake(game::vram::request_resource_file).returns({1});
        release = &fake(game::vram::release_file_reference);
        fake(game::vram::open_slot_object);
        fake(game::vram::item_text_address).does([](uint8_t*, vuderu_context* c) { c->r2 = 0x80600000 + c->r4; });
        choice = &fake(0x8022B640).returns({2});
        // The piece creation: its parameter block read, then a real part while the pool allows.
        fake(game::vram::create_part_counted).does([this](uint8_t*, vuderu_context* c) {
            const uint32_t block = mem().u32(static_cast<uint32_t>(c->r5) + 0xC);
            pieces.push_back({static_cast<int16_t>(mem().u16(block)), static_cast<int16_t>(mem().u16(block + 2)),
                              mem().u32(block + 0x1C), mem().bytes(block, 0x3C)});
            if (pieces.size() > make_pieces) return;
            run(game::vram::part_create, static_cast<uint32_t>(c->r4), sm::kParticlePartTemplate);
            const uint32_t counter = static_cast<uint32_t>(c->r6);
            mem().u8(counter, static_cast<uint8_t>(mem().u8(counter) + 1));
        });
    }
    // The entry's call as the item panel makes it; the new effect object, or 0.
    uint32_t use(uint32_t id) {
        const std::vector<uint32_t> before = children(player());
        run(sm::vram::func_80387A20_1311030, player(), id);
        for (uint32_t k : children(player()))
            if (std::find(before.begin(), before.end(), k) == before.end()) return k;
        return 0;
    }
    // Frames of the object's current state until it reaches `state` (at most `limit`).
    uint32_t frames_until(uint32_t o, uint32_t state, uint32_t limit = 200) {
        for (uint32_t n = 1; n <= limit; ++n) {
            frame(state_of(o), o);
            if (state_of(o) == state) return n;
        }
        return 0;
    }
    void health(uint16_t max, uint16_t now) { mem().u16(sm::kHealthMax, max).u16(sm::kHealthNow, now); }
    // Shows the window of a fresh use and answers the object.
    uint32_t shown(uint32_t id) {
        const uint32_t o = use(id);
        frame(state_of(o), o);                      // the file
        mem().u8(sm::kItemUsePhase, 1);
        frame(state_of(o), o);                      // the menu
        EXPECT_EQ(frames_until(o, sm::vram::item_window_hold), 11u);
        return o;
    }
};

// Each item against (maximum, current): the amount the entry stores, and health once the window shows.
TEST_F(ItemUse, RestoresAreRaisedToTheirMinimumAndCappedToTheMissingHealth) {
    struct Case {
        uint32_t id;
        uint16_t max, now;
        uint16_t amount, after;
    };
    for (const Case c : {Case{1, 300, 250, 50, 300}, Case{3, 3000, 0, 2250, 2250}, Case{2, 300, 300, 0, 300},
                         Case{9, 1000, 10, 250, 260}, Case{10, 999, 100, 500, 600}, Case{11, 1000, 0, 1000, 1000},
                         Case{4, 500, 1, 0xFFFF, 500}, Case{12, 65535, 0, 0xFFFF, 65535}}) {
        health(c.max, c.now);
        const uint32_t o = shown(c.id);
        EXPECT_EQ(mem().u16(o + 0x92), c.id) << c.id;
        EXPECT_EQ(mem().u16(sm::kHealthNow), c.after) << c.id;
        EXPECT_EQ(mem().u16(o + 0x90), c.amount) << c.id;
        const FakeCall& line2 = texts->calls().back();
        const bool full = c.id == 4 || c.id == 12;
        EXPECT_EQ(line2.a[3], full ? 0x80389E4Cu : 0x80389E70u) << c.id;
        EXPECT_EQ(line2.stack[2], full ? 0u : c.amount) << c.id;
        const FakeCall& line1 = texts->calls()[texts->count() - 2];
        EXPECT_EQ((std::vector<uint32_t>{line1.a[0], line1.a[1], line1.a[2], line1.a[3], line1.stack[0], line1.stack[1]}),
                  (std::vector<uint32_t>{3, 58, 63, 0x80389E44, 4, 0x80600000 + c.id}))
            << c.id;
    }
}

// Only ids 1..4, 9..12 and 16..18 (by their low byte) make an object.
TEST_F(ItemUse, OtherIdsDoNothing) {
    for (uint32_t id : {0u, 5u, 8u, 13u, 15u, 19u, 0x105u, 0xFFu}) {
        run(sm::vram::func_80387A20_1311030, player(), id);
        EXPECT_TRUE(children(player()).empty()) << id;
    }
    run(sm::vram::func_80387A20_1311030, player(), 0x101);
    EXPECT_EQ(children(player()).size(), 1u);
}

// Items 16..18 raise their attribute halfword by 16 + random_choice(5) at once,
// wrapping past 65535; 0x8017DC84 is left alone; the window shows the gain.
TEST_F(ItemUse, AttributeGainsApplyAtOnceAndWrap) {
    mem().u16(sm::kAttributes, 100).u16(sm::kAttributes + 2, 65530).u16(sm::kAttributes + 4, 7).u16(sm::kAttributes + 6, 1);
    choice->returns({4});
    const uint32_t o = use(17);
    EXPECT_EQ(choice->calls()[0].a[0], 5u);
    EXPECT_EQ(mem().u16(sm::kAttributes + 2), 14);  // 65530 + 20
    EXPECT_EQ(mem().u8(o + 0x98), 2);
    EXPECT_EQ(mem().u16(o + 0x9A), 20);
    EXPECT_EQ(mem().u16(o + 0x90), 0);
    choice->returns({0});
    use(18);
    EXPECT_EQ(mem().u16(sm::kAttributes + 6), 17);
    use(16);
    EXPECT_EQ(mem().u16(sm::kAttributes), 116);
    EXPECT_EQ(mem().u16(sm::kAttributes + 4), 7);
    health(100, 50);
    const uint32_t w = shown(16);
    EXPECT_EQ(mem().u16(sm::kHealthNow), 50);
    const FakeCall& line1 = texts->calls()[texts->count() - 2];
    EXPECT_EQ(line1.a[3], 0x80389DD0u);
    EXPECT_EQ(line1.stack[1], 0x80600010u);
    EXPECT_EQ(texts->calls().back().a[3], 0x80389DD8u);
    EXPECT_EQ(texts->calls().back().stack[2], 16u);
    EXPECT_NE(w, 0u);
}

// With the object pool empty the entry reports and makes no window: a restore is
// lost, an attribute gain (the item is spent) still counts; nothing is written at 0.
TEST_F(ItemUse, AnEmptyPoolLosesTheWindowNotTheAttribute) {
    fake(game::vram::object_create_child).returns({0});
    health(300, 100);
    mem().u16(sm::kAttributes, 10);
    choice->returns({1});
    testing::internal::CaptureStderr();
    run(sm::vram::func_80387A20_1311030, player(), 1);
    run(sm::vram::func_80387A20_1311030, player(), 16);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("func_80387A20_1311030 (0x80387A20): item effect object"), std::string::npos) << err;
    EXPECT_EQ(mem().u16(sm::kHealthNow), 100);
    EXPECT_EQ(mem().u16(sm::kAttributes), 27);
}

// restore_amount as MIPS computes it: max(minimum, pct x maximum / 100), 16 bits.
TEST_F(ItemUse, RestoreAmountMatchesTheMipsGoldens) {
    for (const auto& g : scene_golden::kRestores) {
        mem().u16(sm::kHealthMax, static_cast<uint16_t>(g.maximum));
        EXPECT_EQ(run(sm::vram::restore_amount, g.pct | 0x300, g.minimum | 0x70000), g.restore) << g.pct << " " << g.maximum;
    }
}

// The window: file 303 asked for until resident, the menu's phase 1 waited for,
// 14 pieces of 16 x 48 at y 51 on the eleventh frame, held 61 frames, six to
// finish, then file 303 released and the object gone.
TEST_F(ItemUse, TheWindowShowsHoldsAndRemovesItself) {
    health(300, 100);
    request->returns({0, 0, 1});
    const uint32_t o = use(1);
    EXPECT_EQ(frames_until(o, sm::vram::item_window_wait_menu), 3u);
    EXPECT_EQ(request->calls()[0].a[1], 303u);
    mem().u8(sm::kItemUsePhase, 2);
    EXPECT_EQ(frames_until(o, sm::vram::item_window_show, 5), 0u);
    mem().u8(sm::kItemUsePhase, 1);
    EXPECT_EQ(frames_until(o, sm::vram::item_window_show), 1u);
    EXPECT_EQ(mem().u16(sm::kHealthNow), 100);  // not before the window shows
    EXPECT_EQ(frames_until(o, sm::vram::item_window_hold), 11u);
    EXPECT_EQ(mem().u16(sm::kHealthNow), 200);
    ASSERT_EQ(pieces.size(), 14u);
    for (uint32_t i = 0; i < 14; ++i) {
        EXPECT_EQ(pieces[i].x, 46 + 16 * static_cast<int>(i)) << i;
        EXPECT_EQ(pieces[i].y, 51) << i;
        EXPECT_EQ(pieces[i].image, i == 0 ? 0xA0u : (i == 13 ? 0xA2u : 0xA1u)) << i;
    }
    const std::vector<uint8_t>& b = pieces[0].block;
    EXPECT_EQ((std::vector<uint8_t>(b.begin() + 4, b.begin() + 0x14)),
              (std::vector<uint8_t>{0, 16, 0, 48, 0xA0, 0xA0, 0xA0, 0xFF, 0, 0, 0, 0xFF, 0, 0x66, 0, 0}));
    EXPECT_EQ(b[0x18], 0x12);
    EXPECT_EQ(b[0x19], 0x34);
    EXPECT_EQ((std::vector<uint8_t>(b.begin() + 0x28, b.begin() + 0x34)),
              (std::vector<uint8_t>{0, 16, 0, 48, 0, 0, 0, 0, 0, 16, 0, 48}));
    EXPECT_EQ(run(game::vram::object_gather_parts, o), 14u);
    EXPECT_EQ(frames_until(o, sm::vram::item_window_finish), 62u);  // 61 held, closed on the next
    EXPECT_EQ(run(game::vram::object_gather_parts, o), 0u);
    const FakeCall& clear2 = texts->calls().back();
    EXPECT_EQ(clear2.a[0], 4u);
    EXPECT_EQ(clear2.a[3], 0x80389E94u);
    for (int i = 0; i < 6; ++i) frame(sm::vram::item_window_finish, o);
    EXPECT_EQ(release->count(), 0u);
    EXPECT_EQ(children(player()).size(), 1u);
    frame(sm::vram::item_window_finish, o);
    EXPECT_EQ(release->count(), 1u);
    EXPECT_EQ(release->calls()[0].a[0], 303u);
    EXPECT_TRUE(children(player()).empty());
}

// The pause menu closing while the window shows clears it on the next frame; with
// fewer than 14 pieces made, the close destroys only the parts the object owns.
TEST_F(ItemUse, AClosedMenuClearsTheWindowAndOnlyOwnedPiecesGo) {
    make_pieces = 9;
    const uint32_t neighbour = with_parts(spawn(0), 1);
    const uint32_t o = shown(2);
    EXPECT_EQ(run(game::vram::object_gather_parts, o), 9u);
    frame(sm::vram::item_window_hold, o);
    EXPECT_EQ(state_of(o), sm::vram::item_window_hold);
    mem().u8(sm::kItemUsePhase, 0);
    // The gathered-part table past the object's 9 parts holds another object's part.
    mem().u32(sm::kGathered + 4 * 9, mem().u32(neighbour + 0x24));
    run(sm::vram::item_window_hold, o, sm::kGathered);
    EXPECT_EQ(state_of(o), sm::vram::item_window_finish);
    EXPECT_EQ(run(game::vram::object_gather_parts, o), 0u);
    EXPECT_EQ(run(game::vram::object_gather_parts, neighbour), 1u);
}

// A menu closed before the use animation ended: the object waits for the next use.
TEST_F(ItemUse, AMenuClosedEarlyLeavesTheObjectWaiting) {
    const uint32_t o = use(1);
    frame(state_of(o), o);
    mem().u8(sm::kItemUsePhase, 0);
    EXPECT_EQ(frames_until(o, sm::vram::item_window_show, 20), 0u);
    EXPECT_EQ(state_of(o), sm::vram::item_window_wait_menu);
    mem().u8(sm::kItemUsePhase, 1);
    EXPECT_EQ(frames_until(o, sm::vram::item_window_show), 1u);
}

}  // namespace
