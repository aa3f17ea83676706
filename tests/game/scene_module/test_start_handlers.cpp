// The moving objects' start handlers: each row's part (priority, animation,
// second asset call, mode and drawing words, scale, colours) and object fields
// against the handlers' tables, their draws in order, the alternating byte, the
// twin's two parts, and a handler whose parts could not be made.
#include "tests/game/scene_module/moving_fixture.h"

namespace {

using namespace gametest;  // NOLINT

class StartHandlers : public MovingTest {
protected:
    StartHandlers() {
        for (uint32_t a = 0x80389AC8; a <= 0x80389B38; a += 4) f32c(a, 0.0f);
        mem().u8(sm::kSceneColour1, 1).u8(sm::kSceneColour1 + 1, 2).u8(sm::kSceneColour1 + 2, 3).u8(sm::kSceneColour1 + 3, 4);
        mem().u8(sm::kSceneColour2, 5).u8(sm::kSceneColour2 + 1, 6).u8(sm::kSceneColour2 + 2, 7);
    }
    // A fresh object at (10, 20, 30) started by `handler`; its first part's record prefilled.
    uint32_t start(uint32_t handler) {
        const uint32_t o = spawn(0, 10.0f, 20.0f, 30.0f);
        run(handler, o, sm::kGathered);
        return o;
    }
    uint32_t parts_of(uint32_t o) { return run(game::vram::object_gather_parts, o); }
    std::vector<uint8_t> colours(uint32_t o, uint32_t part = 0) { return mem().bytes(rec(o, part) + 0x48, 7); }
};

// The rows' records as the handlers' tables give them (constants planted where a row reads one).
TEST_F(StartHandlers, EachRowFillsItsPartAsItsTableSays) {
    f32c(0x80389AC8, 1.5f);
    f32c(0x80389ACC, 2.5f);
    f32c(0x80389B20, 0.75f);
    f32c(0x80389B28, 3.0f);
    f32c(0x80389B04, 1.75f);
    struct Case {
        uint32_t handler, priority;
        uint32_t mode, drawing;
        std::vector<uint8_t> colours;  // colour 1 RGBA, colour 2 RGB
        float sx, sy, sz;
        uint32_t kind, entry;
    };
    const Case cases[] = {
        {sm::vram::moving_start_a, 0x80000600, 0x100, 0xC017B5A8, {0x40, 0x80, 0xFF, 0xAC, 0, 0, 0}, 1.5f, 1.5f, 2.5f, 207, 7},
        {sm::vram::moving_start_b, 0x80000600, 0x60300, 0xC0388E98, {1, 2, 3, 0x80, 5, 6, 7}, 0, 0, 0, 3, 0},
        {sm::vram::moving_start_d, 0x80000600, 0x60300, 0xC0388E98, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0}, 0, 0, 0, 3, 0},
        {sm::vram::moving_start_g, 0x80000300, 0x300, 0xC0388E98, {1, 2, 3, 0, 5, 6, 7}, 0, 0, 0, 3, 3},
        {sm::vram::moving_start_h, 0x80000300, 0x300, 0xC0388E98, {0x40, 0x40, 0x40, 0, 0, 0, 0}, 0, 0, 0, 3, 3},
        {sm::vram::moving_start_i, 0x80000300, 0x300, 0xC0388E98, {0, 0, 0, 0, 0, 0, 0}, 1.75f, 1.75f, 1.75f, 3, 2},
        {sm::vram::moving_start_l, 0x80000300, 0x60300, 0xC0388E98, {0xFF, 0xFF, 0xFF, 0, 0, 0x19, 0xFF}, 0, 0, 0, 3, 2},
        {sm::vram::moving_start_m, 0x80000600, 0x300, 0xC0388E98, {0xFF, 0xF3, 0x22, 0xC0, 0xFF, 0x66, 0}, 0.75f, 0.75f, 0.75f, 1205, 0},
        {sm::vram::moving_start_n, 0x80000600, 0x300, 0xC0388E98, {0xFF, 0xF3, 0x22, 0, 0xFF, 0x66, 0}, 0, 0, 0, 1205, 0},
        {sm::vram::moving_start_o, 0x80000600, 0x300, 0xC0388E98, {0xFF, 0xFF, 0xFF, 0, 0xFF, 0x40, 0}, 0.5f, 3.0f, 0.5f, 1204, 0},
        {sm::vram::moving_start_q, 0x80000600, 0x300, 0xC0388E98, {0xFF, 0xFF, 0xFF, 0xC0, 0, 0x40, 0xFF}, 0, 0, 0, 3, 3},
    };
    for (const Case& c : cases) {
        const uint32_t o = start(c.handler);
        ASSERT_EQ(parts_of(o), 1u) << std::hex << c.handler;
        const uint32_t r = rec(o);
        EXPECT_EQ(mem().u32(mem().u32(o + 0x24) + 0x24), c.priority) << std::hex << c.handler;
        EXPECT_EQ(mem().u32(r + 0x24), c.mode) << std::hex << c.handler;
        EXPECT_EQ(mem().u32(r + 0x30), c.drawing) << std::hex << c.handler;
        EXPECT_EQ(colours(o), c.colours) << std::hex << c.handler;
        EXPECT_EQ(f32(r + 0x18), c.sx) << std::hex << c.handler;
        EXPECT_EQ(f32(r + 0x1C), c.sy) << std::hex << c.handler;
        EXPECT_EQ(f32(r + 0x20), c.sz) << std::hex << c.handler;
        EXPECT_EQ(f32(r + 0x04), 10.0f) << std::hex << c.handler;
        EXPECT_EQ(f32(r + 0x0C), 30.0f) << std::hex << c.handler;
        const FakeCall& anim = part_anim->calls().back();
        EXPECT_EQ((std::vector<uint32_t>{anim.a[0], anim.a[1], anim.a[2], anim.a[3]}),
                  (std::vector<uint32_t>{o, 0, c.kind, c.entry}))
            << std::hex << c.handler;
    }
    // The mode word is ORed where the table says |=, stored elsewhere.
    EXPECT_EQ(mem().u16(rec(start(sm::vram::moving_start_o)) + 0x14), 0x800);
}

// The starts whose object fields clear the counter u16 +0x3C clear whatever it held.
TEST_F(StartHandlers, CounterClearingStartsWriteZero) {
    for (uint32_t handler : {sm::vram::moving_start_f, sm::vram::moving_start_g, sm::vram::moving_start_h,
                             sm::vram::moving_start_i, sm::vram::moving_start_j}) {
        const uint32_t o = spawn(0, 10.0f, 20.0f, 30.0f);
        mem().u16(o + 0x3C, 0x1234);
        run(handler, o, sm::kGathered);
        EXPECT_EQ(mem().u16(o + 0x3C), 0u) << std::hex << handler;
    }
}

// The second asset calls: kind entry into P+0x40, the model animation with speed
// 1.0 and its flag, the entry pointer for part 0.
TEST_F(StartHandlers, SecondAssetCallsTakeTheirRowsArguments) {
    uint32_t o = start(sm::vram::moving_start_b);
    ASSERT_EQ(kind_entry->count(), 1u);
    EXPECT_EQ(kind_entry->calls()[0].a[1], rec(o) + 0x40);
    EXPECT_EQ(kind_entry->calls()[0].a[2], 884u);
    o = start(sm::vram::moving_start_e);
    ASSERT_EQ(model_anim->count(), 1u);
    const FakeCall& m = model_anim->calls()[0];
    EXPECT_EQ((std::vector<uint32_t>{m.a[0], m.a[1], m.a[2], m.a[3], m.stack[0]}),
              (std::vector<uint32_t>{o, 1202, 1, 0x3F800000, 1}));
    o = start(sm::vram::moving_start_i);
    ASSERT_EQ(entry_ptr->count(), 1u);
    const FakeCall& e = entry_ptr->calls()[0];
    EXPECT_EQ((std::vector<uint32_t>{e.a[0], e.a[1], e.a[2], e.a[3], e.stack[0]}), (std::vector<uint32_t>{o, 1, 0, 0, 0}));
}

// The draws: e's counter (4..7) after the colours; i's angles x, y, z after the
// position; k's three colour bytes, then its angle; c's random scale.
TEST_F(StartHandlers, RandomFieldsAreDrawnInOrder) {
    draws = {3};
    uint32_t o = start(sm::vram::moving_start_e);
    EXPECT_EQ(mem().u16(o + 0x3C), 7);
    EXPECT_EQ(mem().u8(o + 0xA8), 0);
    draws = {100, 200, 300};
    o = start(sm::vram::moving_start_i);
    EXPECT_EQ(mem().u16(rec(o) + 0x10), 100);
    EXPECT_EQ(mem().u16(rec(o) + 0x12), 200);
    EXPECT_EQ(mem().u16(rec(o) + 0x14), 300);
    draw_ns.clear();
    draws = {0, 190, 64, 4000};
    o = start(sm::vram::moving_start_k);
    EXPECT_EQ(draw_ns, (std::vector<uint32_t>{191, 191, 191, 8192}));
    EXPECT_EQ(mem().bytes(rec(o) + 0x4C, 3), (std::vector<uint8_t>{0x40, 0xFE, 0x80}));
    EXPECT_EQ(mem().u16(o + 0xA0), 4000);
    f64c(0x80389AE0, 0.5);
    f64c(0x80389AD8, 100.0);
    draws = {75};
    o = start(sm::vram::moving_start_c);
    EXPECT_EQ(f32(rec(o) + 0x18), 1.25f);
    EXPECT_EQ(f32(rec(o) + 0x20), 1.25f);
    EXPECT_EQ(mem().u32(rec(o) + 0x30), 0xC0175C58u);
}

// The k start sets position x only: y and z stay as the part's set-up left them.
TEST_F(StartHandlers, TheKStartSetsOnlyX) {
    fake(game::kernel::kPartKinds[12].setup).does([](uint8_t* r, vuderu_context* c) {
        const uint32_t part = static_cast<uint32_t>(c->r4);
        const uint32_t rec = vuderu::load_u32(r, part + 0x30);
        vuderu::store_f32(r, rec + 8, -4.0f);
        vuderu::store_f32(r, rec + 12, -5.0f);
    });
    const uint32_t o = start(sm::vram::moving_start_k);
    EXPECT_EQ(f32(rec(o) + 4), 10.0f);
    EXPECT_EQ(f32(rec(o) + 8), -4.0f);
    EXPECT_EQ(f32(rec(o) + 12), -5.0f);
}

// |= keeps what the part's set-up left in the mode word; = replaces it.
TEST_F(StartHandlers, ModeWordsAreOredOrStoredAsTheRowSays) {
    fake(game::kernel::kPartKinds[12].setup).does([](uint8_t* r, vuderu_context* c) {
        vuderu::store_u32(r, vuderu::load_u32(r, static_cast<uint32_t>(c->r4) + 0x30) + 0x24, 0x1);
    });
    EXPECT_EQ(mem().u32(rec(start(sm::vram::moving_start_a)) + 0x24), 0x101u);
    EXPECT_EQ(mem().u32(rec(start(sm::vram::moving_start_c)) + 0x24), 0x60301u);
    EXPECT_EQ(mem().u32(rec(start(sm::vram::moving_start_b)) + 0x24), 0x60300u);
}

// Successive f objects alternate 0, 1 from the data byte, which is back at 0 after two.
TEST_F(StartHandlers, TheFStartAlternatesItsPhase) {
    mem().u8(sm::kAlternatingByte, 0);
    EXPECT_EQ(mem().u8(start(sm::vram::moving_start_f) + 0xA8), 0);
    EXPECT_EQ(mem().u8(start(sm::vram::moving_start_f) + 0xA8), 1);
    EXPECT_EQ(mem().u8(sm::kAlternatingByte), 0);
}

// The p start makes two parts with equal colours and their own scales and angles.
TEST_F(StartHandlers, ThePStartMakesTwoParts) {
    f32c(0x80389B2C, 2.0f);
    f32c(0x80389B30, 4.0f);
    const uint32_t o = start(sm::vram::moving_start_p);
    ASSERT_EQ(parts_of(o), 2u);
    EXPECT_EQ(colours(o, 0), colours(o, 1));
    EXPECT_EQ(colours(o, 0), (std::vector<uint8_t>{0xC8, 0xC8, 0xFF, 0xDC, 0, 0x64, 0xFF}));
    EXPECT_EQ(f32(rec(o, 0) + 0x18), 2.0f);
    EXPECT_EQ(f32(rec(o, 1) + 0x18), 4.0f);
    EXPECT_EQ(mem().u16(rec(o, 0) + 0x12), 0x800);
    EXPECT_EQ(mem().u16(rec(o, 1) + 0x14), 0x1800);
    ASSERT_EQ(entry_ptr->count(), 2u);
    EXPECT_EQ(entry_ptr->calls()[1].a[1], 1205u);
    EXPECT_EQ(entry_ptr->calls()[1].a[3], 1u);
}

// With the part pool empty the handler configures no part (no gathered entry is
// read past the count) but still writes its object fields; the p start with one
// part configures that one.
TEST_F(StartHandlers, OnlyThePartsMadeAreConfigured) {
    const uint32_t other = with_parts(spawn(0));
    fake(game::vram::part_create).returns({0});
    run(game::vram::object_gather_parts, other);  // a stale word 0 in the table
    const uint32_t stale = rec(other);
    mem().fill(stale, 0x50, 0);
    uint32_t o = start(sm::vram::moving_start_e);
    EXPECT_EQ(parts_of(o), 0u);
    EXPECT_EQ(mem().u32(stale + 0x24), 0u);
    EXPECT_EQ(part_anim->count(), 0u);
    EXPECT_GE(mem().u16(o + 0x3C), 4);
}

}  // namespace
