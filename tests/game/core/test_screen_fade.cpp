// The screen fade: the fade object's phases frame by frame, the cover's state
// record, the running byte and the kernel's display hold.
#include "game/kernel/part_kinds.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"
#include "tests/game/kernel_fixture.h"

namespace {

using namespace game;
using gs::at;

constexpr uint32_t kFadeTemplate = 0x800448E0, kCoverTemplate = 0x800448F4;
constexpr uint32_t kParity = 0x8008934C, kDisplayHold = 0x80089354, kGathered = 0x8008DA88;
constexpr uint16_t kCoverKind = 13;  // the image rectangle, with a compact record
constexpr uint32_t kIsHighResolution = 0x80001060, kDisplayList = 0x80100000, kPartsDraw = 0x80006790;

class ScreenFade : public gametest::KernelTest {
protected:
    void SetUp() override {
        init_objects(10, 8, 4, 6, 4);
        parent = run(vram::object_create, object_template(0, 0x50415245, 5));
        mem().words(kFadeTemplate, {0x46414445, 0x100, 0, vram::screen_fade_init_state, 0});
        mem().words(kCoverTemplate, {0x0F, 0x7FFFFFFF, 0x12340000u | kCoverKind, 0});
        opens = &fake(vram::open_slot_object);
        closes = &fake(vram::close_slot_object);
        high_res = &fake(vram::high_resolution_option_set).returns({0});
        // The frame's draw pass: a view opening layers 4 and 128 that draws nothing itself.
        for (uint32_t r : {vram::frame_zbuffer_clear, vram::frame_color_image_set, vram::frame_color_clear}) fake(r);
        fake(kernel::kPartKinds[1].setup).does([](uint8_t* r, vuderu_context* c) {
            vuderu::store_u8(r, static_cast<uint32_t>(c->r4) + kernel::part::visible, 1);
        });
        fake(kernel::kPartKinds[1].draw);
        fake(kIsHighResolution).does([this](uint8_t*, vuderu_context* c) { c->r2 = high ? 1 : 0; });
        run(vram::part_create, parent, part_template(0, 0x56494557, 0xFFFFFFFF, 0x0084, 1));
    }
    uint32_t begin(uint8_t r, uint8_t g, uint8_t b, uint16_t duration, uint16_t hold, uint8_t kind, uint8_t layer = 0) {
        run_args(vram::screen_fade_begin, {parent, r, g, b, duration, hold, kind, layer});
        return mem().u32(at(gs::fade_object));
    }
    // One frame: the pass gathers the object's parts and runs its state routine;
    // the main loop then closes the frame and flips the parity.
    void frame() {
        const uint32_t o = mem().u32(at(gs::fade_object));
        ASSERT_NE(o, 0u);
        run(vram::object_gather_parts, o);
        run(mem().u32(o + 0x1C), o, kGathered);
        mem().u16(kParity, mem().u16(kParity) ^ 1);
    }
    uint32_t cover() {
        const uint32_t part = mem().u32(mem().u32(at(gs::fade_object)) + 0x24);
        EXPECT_EQ(mem().u32(part + 0x2C), 0u);
        return mem().u32(part + 0x30);
    }
    // The words the frame's draw pass writes after its segment command.
    std::vector<uint32_t> drawn() {
        mem().u32(kernel::kDisplayListPtr, kDisplayList);
        run(kPartsDraw);
        std::vector<uint32_t> out;
        EXPECT_EQ(mem().u32(kDisplayList), 0xDB060000u);
        for (uint32_t a = kDisplayList + 8; a < mem().u32(kernel::kDisplayListPtr); a += 4) out.push_back(mem().u32(a));
        return out;
    }
    uint8_t alpha() { return mem().u8(cover() + 11); }
    uint16_t blend() { return mem().u16(cover() + 0x10); }
    uint8_t mode() { return mem().u8(at(gs::fade_control)); }
    uint8_t running() { return mem().u8(at(gs::transition_running)); }

    uint32_t parent = 0;
    bool high = false;
    gametest::Fake *opens = nullptr, *closes = nullptr, *high_res = nullptr;
};

// Kind 1, 30 frames: the alpha rises to full colour on the 30th frame; once the
// next frame has been built the hold hands the screen to the kernel and the
// object goes away.
TEST_F(ScreenFade, FadeInReachesFullColourThenTheKernelHoldsTheScreen) {
    const uint32_t o = begin(10, 20, 30, 30, 0, 1);
    ASSERT_NE(o, 0u);
    EXPECT_EQ(running(), 1u);
    frame();  // the first state: the cover
    ASSERT_EQ(opens->count(), 1u);
    EXPECT_EQ(opens->calls()[0].a[0], 4u);
    EXPECT_EQ(mem().u16(kCoverTemplate + 8), 4u);
    EXPECT_EQ(mem().bytes(cover(), 12), (std::vector<uint8_t>{0, 0, 0, 0, 1, 64, 0, 240, 10, 20, 30, 0}));
    EXPECT_EQ(blend(), 0x1002);
    EXPECT_EQ(mode(), 0x91);
    EXPECT_EQ(mem().u32(o + 0x1C), vram::screen_fade_in_state);
    for (uint32_t n = 1; n < 30; ++n) {
        frame();
        ASSERT_EQ(alpha(), n * 255 / 30) << n;
        ASSERT_EQ(blend(), 0x1002);
    }
    frame();  // the 30th
    EXPECT_EQ(alpha(), 255u);
    EXPECT_EQ(blend(), 0u);
    EXPECT_EQ(mem().u32(o + 0x1C), vram::screen_fade_in_state) << "waits for a frame built at full colour";
    frame();
    EXPECT_EQ(mode(), 0x81);
    EXPECT_EQ(mem().u16(at(gs::fade_counter)), 0u) << "the counter starts again for the hold";
    EXPECT_EQ(mem().u32(o + 0x1C), vram::screen_fade_hold_state);
    mem().u16(kDisplayHold, 0);
    frame();
    EXPECT_EQ(mem().u16(kDisplayHold), 2u);
    EXPECT_EQ(mem().u32(o + 0x1C), vram::screen_fade_end_state);
    EXPECT_EQ(running(), 1u);
    frame();
    EXPECT_EQ(running(), 0u);
    EXPECT_EQ(mode(), 0u);
    EXPECT_EQ(mem().u32(at(gs::fade_object)), 0u);
    EXPECT_EQ(run(vram::object_find, 0x46414445), 0u);
    ASSERT_EQ(closes->count(), 1u);
    EXPECT_EQ(closes->calls()[0].a[0], 4u);
}

// Kind 2, 15 frames on layer 128: the alpha falls from 255 to 0, then the fade ends.
TEST_F(ScreenFade, FadeOutFallsToNothingAndEnds) {
    const uint32_t o = begin(255, 255, 255, 15, 0, 2, 1);
    frame();
    EXPECT_EQ(opens->calls()[0].a[0], 128u);
    EXPECT_EQ(alpha(), 255u);
    EXPECT_EQ(blend(), 0u);
    EXPECT_EQ(mode(), 0xA2);
    EXPECT_EQ(mem().u16(at(gs::fade_counter)), 15u);
    mem().u16(kDisplayHold, 2);
    for (uint32_t n = 14; n >= 1; --n) {
        frame();
        ASSERT_EQ(alpha(), n * 255 / 15) << n;
        ASSERT_EQ(blend(), 0x1002);
        ASSERT_EQ(running(), 1u);
    }
    EXPECT_EQ(mem().u16(kDisplayHold), 0u);
    const uint32_t part = mem().u32(o + 0x24);
    frame();
    EXPECT_EQ(running(), 0u);
    EXPECT_EQ(mode(), 2u) << "keeps its kind";
    EXPECT_EQ(mem().u32(at(gs::fade_object)), 0u);
    EXPECT_EQ(run(vram::object_find, 0x46414445), 0u);
    EXPECT_NE(part, 0u);
    ASSERT_EQ(closes->count(), 1u);
    EXPECT_EQ(closes->calls()[0].a[0], 128u);
}

TEST_F(ScreenFade, HoldRunsItsTimeOrUntilReset) {
    begin(0, 0, 0, 4, 3, 0);
    frame();
    EXPECT_EQ(mode(), 0x80);
    EXPECT_EQ(alpha(), 255u);
    const uint32_t o = mem().u32(at(gs::fade_object));
    frame();
    frame();
    EXPECT_EQ(mem().u32(o + 0x1C), vram::screen_fade_hold_state);
    frame();  // the hold time reached
    EXPECT_EQ(mem().u32(o + 0x1C), vram::screen_fade_out_state);
    EXPECT_EQ(mode(), 0xA0);
    EXPECT_EQ(blend(), 0x1002);
    EXPECT_EQ(mem().u16(at(gs::fade_counter)), 4u);

    // Hold time 0: held until the fade is reset; a second begin meanwhile starts nothing.
    run(vram::object_destroy, o);
    mem().u32(at(gs::fade_object), 0).u8(at(gs::fade_control), 0);
    const uint32_t held = begin(0, 0, 0, 4, 0, 0);
    for (int i = 0; i < 50; ++i) frame();
    EXPECT_EQ(mem().u32(held + 0x1C), vram::screen_fade_hold_state);
    EXPECT_EQ(running(), 1u);
    EXPECT_EQ(begin(9, 9, 9, 1, 0, 1), held);
    EXPECT_EQ(mem().u8(at(gs::fade_colour)), 0u);
    run(vram::screen_fade_reset);
    EXPECT_EQ(mem().u32(at(gs::fade_object)), 0u);
    EXPECT_EQ(mode(), 0u);
    for (uint32_t f : {gs::fade_duration, gs::fade_hold, gs::fade_counter}) EXPECT_EQ(mem().u16(at(f)), 0u);
    EXPECT_NE(run(vram::object_find, 0x46414445), 0u) << "reset does not destroy the object";
    EXPECT_NE(begin(9, 9, 9, 1, 0, 1), held);
}

// The high-resolution option narrows a coloured cover; a black one stays full.
TEST_F(ScreenFade, HighResolutionOptionNarrowsAColouredCover) {
    high_res->returns({1});
    struct Case {
        uint8_t r, g, b;
        uint16_t y, height;
    };
    for (const Case& c : {Case{0, 0, 0, 0, 240}, Case{0, 0, 1, 45, 150}, Case{255, 255, 255, 45, 150}}) {
        const uint32_t o = begin(c.r, c.g, c.b, 10, 0, 1);
        frame();
        EXPECT_EQ(mem().u16(cover() + 2), c.y);
        EXPECT_EQ(mem().u16(cover() + 6), c.height);
        run(vram::object_destroy, o);
        run(vram::screen_fade_reset);
    }
}

// The cover's commands: a flat fill in the primitive colour, opaque or
// translucent with coverage saved, closed by a pipe sync.
std::vector<uint32_t> fill(uint32_t rgba, bool translucent, uint32_t top, uint32_t right, uint32_t bottom) {
    return {0xFCFFFFFF, 0xFFFDF6FB, 0xE200001C, translucent ? 0x00504340u : 0x0F0A4000u, 0xFA000000, rgba,
            0xF6000000 | right << 14 | bottom << 2, top << 2, 0xE7000000, 0};
}
const std::vector<uint32_t> kNothing = {0xE7000000, 0};  // an alpha below 8 draws no fill

// The cover drawn by the frame's draw pass as the fade in goes, in both video
// modes; once the kernel holds the screen no layer is drawn.
TEST_F(ScreenFade, FadeInCoverIsDrawnEachFrame) {
    begin(10, 20, 30, 30, 0, 1);
    const auto both = [&](const std::vector<uint32_t>& low, const std::vector<uint32_t>& hi, uint32_t n) {
        high = false;
        EXPECT_EQ(drawn(), low) << n;
        high = true;
        EXPECT_EQ(drawn(), hi) << n;
    };
    frame();
    both(kNothing, kNothing, 0);
    frame();
    high = true;  // alpha 8, the least that draws, over the doubled screen
    EXPECT_EQ(drawn(), (std::vector<uint32_t>{0xFCFFFFFF, 0xFFFDF6FB, 0xE200001C, 0x00504340, 0xFA000000, 0x0A141E08,
                                              0xF6A00780, 0x00000000, 0xE7000000, 0}));
    for (uint32_t n = 1; n < 30; ++n) {
        if (n > 1) frame();
        if (n == 1 || n == 15)
            both(fill(0x0A141E00 | n * 255 / 30, true, 0, 320, 240), fill(0x0A141E00 | n * 255 / 30, true, 0, 640, 480),
                 n);
    }
    frame();
    both(fill(0x0A141EFF, false, 0, 320, 240), fill(0x0A141EFF, false, 0, 640, 480), 30);
    frame();  // a further frame built at full colour: the hold
    both(fill(0x0A141EFF, false, 0, 320, 240), fill(0x0A141EFF, false, 0, 640, 480), 31);
    frame();  // the kernel holds the screen
    EXPECT_EQ(mem().u16(kDisplayHold), 2u);
    both({}, {}, 32);
}

// A white fade out on layer 128 with the high-resolution option: the narrowed
// cover falls from opaque to its last translucent step, then is gone.
TEST_F(ScreenFade, FadeOutCoverIsDrawnEachFrame) {
    high_res->returns({1});
    begin(255, 255, 255, 15, 0, 2, 1);
    const auto check = [&](uint32_t a, bool translucent) {
        high = false;
        EXPECT_EQ(drawn(), fill(0xFFFFFF00 | a, translucent, 45, 320, 195)) << a;
        high = true;
        EXPECT_EQ(drawn(), fill(0xFFFFFF00 | a, translucent, 90, 640, 390)) << a;
    };
    frame();
    check(255, false);
    for (uint32_t n = 14; n >= 1; --n) {
        frame();
        if (n == 14 || n == 1) check(n * 255 / 15, true);
    }
    frame();
    EXPECT_EQ(running(), 0u);
    EXPECT_EQ(drawn(), std::vector<uint32_t>{});
}

TEST_F(ScreenFade, NoObjectNoFade) {
    while (run(vram::objects_free_count) != 0) run(vram::object_create, object_template(3, 0x11, 5));
    mem().u32(at(gs::fade_object), 0x80123456);
    EXPECT_EQ(begin(1, 2, 3, 10, 0, 1), 0u);
    EXPECT_EQ(running(), 0u);
    EXPECT_EQ(mem().u16(at(gs::fade_duration)), 0u);
}

}  // namespace
