// The screens' model, picture and caption objects: the backdrop's display
// list, the sliding models' turn and glow, the caption glow and text, and the
// colour-cycling model's channels.
#include <bit>

#include "game/screen_module/screen_module.h"
#include "game/vram/collision.h"
#include "game/vram/dlist.h"
#include "game/vram/screen_module.h"
#include "game/vram/sdk_math.h"
#include "game/vram/state.h"
#include "tests/game/screen_module/screen_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace scr = game::screen_module;
namespace kp = game::kernel::part;

// Runs the object states against two hand-built parts. Part creation, gathering, movement and
// resource lookup are faked, so the constructor writes the gathered-parts list itself, and what a
// state does is read back from the parts' state blocks at kState and kState1. A test either calls
// a start routine directly or stores a state in the object and advances it with frame().
class SceneObjects : public ScreenTest {
protected:
    static constexpr uint32_t kPart = 0x80340000, kState = 0x80340100, kPart1 = 0x80341000, kState1 = 0x80341100;

    SceneObjects() : ScreenTest(scr::kFile) {
        creates_ = &fake(game::vram::part_create).returns({kPart});
        fake(game::vram::part_create_child);
        fake(game::vram::object_gather_parts);
        fake(game::vram::place_part_from_spawn_record);
        fake(game::vram::set_part_animation_own_kind);
        fake(game::vram::open_slot_object);
        texts_ = &fake(game::vram::text_print);
        move_ = &fake(game::vram::object_move_toward_point).returns({1});
        // Register r5 carries the second argument and r2 the result. Adding the argument to a
        // fixed base makes each resolved address show which table entry was asked for.
        fake(game::vram::resource_resolve).does([](uint8_t*, vuderu_context* c) { c->r2 = 0x80500000 + c->r5; });
        high_ = &fake(game::vram::is_high_resolution);
        mem().u32(game::kernel::kGatheredParts, kPart).u32(game::kernel::kGatheredParts + 4, kPart1);
        // The first part's state and compact pointers share one block, so a write through either
        // pointer appears at kState. The second part gets no compact pointer.
        mem().u32(kPart + kp::state, kState).u32(kPart1 + kp::state, kState1).u32(kPart + kp::compact, kState);
        object_ = run(game::vram::object_create, object_template(0, 0x70000000, 0x40));
    }
    // Looks the state up anew at each call, so a state set during one frame first runs in the next
    // one.
    void frame() { run(state_of(object_), object_, game::kernel::kGatheredParts); }

    uint32_t object_ = 0;
    Fake *creates_ = nullptr, *texts_ = nullptr, *move_ = nullptr, *high_ = nullptr;
};

// The count is 14 set-up commands, 15 tiles of 10 commands and 2 closing ones: 14 + 150 + 2 = 166,
// at 8 bytes each. Both resolutions are built, and of the words checked here the second word of
// command 4 is the one that differs.
TEST_F(SceneObjects, TheBackdropIs166CommandsInItsBuffer) {
    for (bool high : {false, true}) {
        high_->returns({high ? 1u : 0u});
        // Entry i holds 0x100 x i, so the resolved address tells which entry a tile used.
        for (uint32_t i = 0; i < 15; ++i) mem().u32(0x801CC858 + 4 * i, 0x100 * i);
        run(scr::vram::backdrop_start, object_, game::kernel::kGatheredParts);
        const uint32_t buffer = mem().u32(kState + 0x28);
        ASSERT_NE(buffer, 0u);
        EXPECT_EQ(mem().u16(kPart + kp::layers), 0x80);
        EXPECT_EQ(mem().u32(kPart + kp::priority), 0x80000600u);
        // In the packing the rectangle checks below use, x << 14 | y << 2, the low value is (319,
        // 239) and the high one (639, 479): the last pixel of each screen size.
        EXPECT_EQ(mem().u32(buffer + 9 * 4), high ? 0x009FC77Cu : 0x004FC3BCu);
        // The set-up's fourteen commands and the list's last two.
        std::vector<uint32_t> words;
        for (uint32_t i = 0; i < 28; ++i) words.push_back(mem().u32(buffer + 4 * i));
        EXPECT_EQ(words, (std::vector<uint32_t>{0xE7000000, 0, 0xE3000A01, 0, 0xE3000C00, 0x00080000, 0xD9F1FBFF, 0,
                                                0xED000000, high ? 0x009FC77Cu : 0x004FC3BCu, 0xE200001C, 0x0F0A4000,
                                                0xFCFFFFFF, 0xFFFCF67B, 0xD7000002, 0xFFFFFFFF, 0xE3000F00, 0, 0xE2001E01, 0,
                                                0xF9000000, 1, 0xE3001201, 0x00002000, 0xE3001001, 0, 0xE3000C00, 0}))
            << high;
        // Commands 164 and 165 follow directly on the last tile, since 14 + 15 x 10 = 164.
        EXPECT_EQ(mem().u32(buffer + 8 * 164), 0xD7000000u);
        EXPECT_EQ(mem().u32(buffer + 8 * 164 + 4), 0x80008000u);
        // The tile of column 1, row 2: texels of offset word 1 + 5 x 2, rectangle (64, 120)..(128, 152).
        const uint32_t t = buffer + 8 * (14 + 10 * (1 * 3 + 2));
        // Tiles are written column by column, three to a column, while the table is laid out in
        // rows of five. Column 1, row 2 is therefore tile 5 in the list, starting at command 64,
        // but entry 11 in the table, which resolves to 0x80500B00.
        EXPECT_EQ(mem().u32(t + 4), 0x80500000u + 0x100 * 11);
        // The corners have two fraction bits, so x is shifted by 12 + 2 and y by 2. The lower
        // right corner comes in the command word and the upper left one in the word after it. They
        // are the same at both resolutions.
        EXPECT_EQ(mem().u32(t + 56), 0xE4000000u | 128u << 14 | 152u << 2);
        EXPECT_EQ(mem().u32(t + 60), 64u << 14 | 120u << 2);
        EXPECT_EQ(mem().u32(buffer + 8 * 165), 0xDF000000u);
        EXPECT_EQ(state_of(object_), scr::vram::backdrop_idle);
    }
}

// The two failures are handled differently. Without a part the state stays at the start and the
// next frame tries again; without a buffer the object goes idle, so nothing tries again, and the
// old word at +0x28 is kept.
TEST_F(SceneObjects, TheBackdropRetriesWithoutAPartAndWritesNothingWithoutABuffer) {
    creates_->returns({0});
    run(game::vram::object_set_state, object_, scr::vram::backdrop_start);
    frame();
    EXPECT_EQ(state_of(object_), scr::vram::backdrop_start);
    creates_->returns({kPart});
    fake(game::vram::heap_alloc_clear).returns({0});
    mem().u32(kState + 0x28, 0x1234);
    frame();
    EXPECT_EQ(state_of(object_), scr::vram::backdrop_idle);
    EXPECT_EQ(mem().u32(kState + 0x28), 0x1234u);
}

TEST_F(SceneObjects, VariantZeroTurnsToTheHalfTurnIn128FramesAndGlows) {
    const uint32_t record = 0x80360000;
    // The object points at its record through +0x38, and the record's word at +0x10 picks the
    // variant.
    mem().u32(object_ + 0x38, record).u32(record + 0x10, 0);
    run(game::vram::object_set_state, object_, scr::vram::sliding_model_start);
    frame();
    EXPECT_EQ(state_of(object_), scr::vram::sliding_model_run_0);
    EXPECT_EQ(mem().u16(kState + 0x12), 0x0800);
    EXPECT_EQ(mem().u32(object_ + 0x2C) & 0x20, 0x20u);
    // The start frame sets 0x800 and does not turn yet. Each run frame then adds 0x10, so 127
    // frames give 0x800 + 0x7F0 = 0xFF0 and the 128th reaches 0x1000, where the angle is held.
    for (int i = 0; i < 127; ++i) frame();
    EXPECT_EQ(mem().u16(kState + 0x12), 0x0FF0);
    frame();
    EXPECT_EQ(mem().u16(kState + 0x12), 0x1000);
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(mem().u16(kState + 0x12), 0x1000);  // it stays while still gliding
    EXPECT_EQ(state_of(object_), scr::vram::sliding_model_run_0);
    // The glow byte: phase 148 x 0.5 = 74 after 148 frames; it wraps from 127 to 0.
    EXPECT_EQ(mem().u8(kState + 0x4C), 73);
    // The byte is written before the phase rises: 147 earlier rises of 0.5 gave 73.5, stored as
    // 73. From 127.5 the next frame still stores 127, and only the one after it shows the wrapped
    // 0.
    mem().f32(object_ + 0x90, 127.5f);
    frame();
    EXPECT_EQ(mem().u8(kState + 0x4C), 127);
    frame();
    EXPECT_EQ(mem().u8(kState + 0x4C), 0);
    EXPECT_EQ(mem().u8(kState + 0x4E), 0);
    // The state is left when the move reports 0, not when the turn is complete; the angle had
    // already been at 0x1000 for more than 20 frames.
    move_->returns({0});
    frame();
    EXPECT_EQ(state_of(object_), scr::vram::sliding_model_hold_0);
    // The float travels in an integer register, so its bits have to be cast back before comparing.
    EXPECT_EQ(std::bit_cast<float>(move_->calls().back().a[2]), 3.0f);
}

TEST_F(SceneObjects, TheVariantsPlacesAndStates) {
    struct Case {
        uint32_t variant, state;
        uint16_t angle;
        float x, y, z;
    };
    // Variant 3 has no set-up: the state stays at the start, and the 0x4444 and 7.0 marks written
    // before the call must survive.
    const Case cases[] = {{1, scr::vram::sliding_model_run_1, 0xF800, 0.0f, -13.0f, -37.0f},
                          {2, scr::vram::sliding_model_idle, 0x1000, 10.0f, -30.0f, 470.0f},
                          {3, scr::vram::sliding_model_start, 0x4444, 7.0f, 7.0f, 7.0f}};
    for (const Case& c : cases) {
        const uint32_t record = 0x80360000;
        mem().u32(object_ + 0x38, record).u32(record + 0x10, c.variant).u16(kState + 0x12, 0x4444);
        mem().f32(kState + 4, 7.0f).f32(kState + 8, 7.0f).f32(kState + 12, 7.0f);
        run(game::vram::object_set_state, object_, scr::vram::sliding_model_start);
        frame();
        EXPECT_EQ(state_of(object_), c.state) << c.variant;
        EXPECT_EQ(mem().u16(kState + 0x12), c.angle) << c.variant;
        EXPECT_EQ(std::bit_cast<float>(mem().u32(kState + 4)), c.x) << c.variant;
        EXPECT_EQ(std::bit_cast<float>(mem().u32(kState + 8)), c.y) << c.variant;
        EXPECT_EQ(std::bit_cast<float>(mem().u32(kState + 12)), c.z) << c.variant;
    }
    run(game::vram::object_set_state, object_, scr::vram::sliding_model_run_1);
    mem().u16(kState + 0x12, 0xF800);
    for (int i = 0; i < 128; ++i) frame();
    // The mask drops the bits above one full turn of 0x2000. 0xF800 is 0x1800 within a turn, so
    // reaching 0x1000 is a net change of 0x800 downwards, opposite to variant 0.
    EXPECT_EQ(mem().u16(kState + 0x12) & 0x1FFF, 0x1000);
}

TEST_F(SceneObjects, TheColourCycleModelPlacesItsTwoParts) {
    // The 0x11 fill tells a stored field from an adjusted one: +0x10 of the first part becomes
    // 0x1111 + 0x155 = 0x1266, while the second part's +0x10 is replaced by 0x800.
    mem().fill(kState, 0x50, 0x11).fill(kState1, 0x50, 0x11);
    // One scale per part is read from memory and copied to the three axes at +0x18.
    mem().f32(0x801CEA84, 1.5f).f32(0x801CEA88, 2.5f);
    run(scr::vram::colour_cycle_model_start, object_, game::kernel::kGatheredParts);
    const auto floats = [&](uint32_t a, uint32_t n) {
        std::vector<float> v;
        for (uint32_t i = 0; i < n; ++i) v.push_back(std::bit_cast<float>(mem().u32(a + 4 * i)));
        return v;
    };
    EXPECT_EQ(floats(kState + 0x04, 3), (std::vector<float>{0.0f, 20.0f, -34.0f}));
    EXPECT_EQ(floats(kState + 0x18, 3), (std::vector<float>{1.5f, 1.5f, 1.5f}));
    EXPECT_EQ(mem().u16(kState + 0x10), 0x1111u + 0x155u);
    EXPECT_EQ(mem().u32(kState + 0x24), 0x11111111u | 0x100u);
    EXPECT_EQ(mem().u32(kState + 0x30), 0x8017B558u);
    EXPECT_EQ(mem().u32(kState + 0x48), 0x006464FFu);
    EXPECT_EQ(floats(kState1 + 0x04, 3), (std::vector<float>{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(floats(kState1 + 0x18, 3), (std::vector<float>{2.5f, 2.5f, 2.5f}));
    EXPECT_EQ(mem().u16(kState1 + 0x10), 0x800u);
    EXPECT_EQ(mem().u16(kState1 + 0x12), 0x1000u);
    EXPECT_EQ(mem().u32(kState1 + 0x30), 0x8017AE98u);
    EXPECT_EQ(state_of(object_), scr::vram::colour_cycle_model_run);
}

TEST_F(SceneObjects, CaptionsAndTheColourCycle) {
    run(game::vram::object_set_state, object_, scr::vram::caption_text_start);
    frame();
    frame();
    ASSERT_EQ(texts_->count(), 4u);
    EXPECT_EQ(texts_->calls()[3].a[2], 110u);
    EXPECT_EQ(std::bit_cast<float>(mem().u32(object_ + 0x90)), 150.0f);
    EXPECT_EQ(state_of(object_), scr::vram::caption_text_idle);
    run(game::vram::object_set_state, object_, scr::vram::caption_model_run);
    // The caption text state above left 150.0 in this same field, and the model's glow uses it as
    // its phase, so it has to start from 0 again.
    mem().f32(object_ + 0x90, 0.0f);
    frame();
    frame();
    // Two rises of 0.5 give 1.0. Were the byte written first, as in the sliding model, it would
    // still be 0.
    EXPECT_EQ(mem().u8(kState + 0x4C), 1);  // the phase rises before it is read
    // Colours from sines: sine answered 0.5, the wrap passing the value through.
    std::vector<float> wrapped;
    // f12 carries the first float argument and f0 the result. Recording the inputs exposes the
    // angle before wrapping, in the order the channels are computed.
    fake(game::vram::float_wrap).does([&wrapped](uint8_t*, vuderu_context* c) {
        wrapped.push_back(c->f12.fl);
        c->f0.fl = c->f12.fl;
    });
    fake(game::vram::float_sin).does([](uint8_t*, vuderu_context* c) { c->f0.fl = 0.5f; });
    // The factors: K1 1.0, K2 2.0 (blue), K3 3.0, K4 0.5 (green), K5 0.25, K6 4.0 (red).
    mem().words(0x801CEA90, {0x3FF00000, 0, 0x40000000, 0, 0x40080000, 0, 0x3FE00000, 0, 0x3FD00000, 0, 0x40100000, 0});
    run(game::vram::object_set_state, object_, scr::vram::colour_cycle_model_run);
    // The channel counters are read as signed halfwords: 0xFFFF counts as -1, giving 0.5 x -3 +
    // 120 = 118.5. The values used are those from before this frame's step.
    mem().u16(kState + 0x10, 0xFFFF).u16(kState + 0x12, 0x7FFF).u16(kState + 0x14, 2);
    frame();
    // Blue 2 x (1 x 32767), green 0.5 x (3 x -1) + 120, red 4 x (0.25 x 2) + 240.
    EXPECT_EQ(wrapped, (std::vector<float>{65534.0f, 118.5f, 242.0f}));
    EXPECT_EQ(mem().u8(kState + 0x4A), 200);
    EXPECT_EQ(mem().u8(kState + 0x49), 200);
    EXPECT_EQ(mem().u8(kState + 0x48), 62);  // 25 x 0.5 + 50, truncated
    // The three counters step by 1, 2 and 4 and wrap at 16 bits: 0xFFFF becomes 0, 0x7FFF becomes
    // 0x8001 and 2 becomes 6.
    EXPECT_EQ(mem().u16(kState + 0x10), 0x0000);
    EXPECT_EQ(mem().u16(kState + 0x12), 0x8001);
    EXPECT_EQ(mem().u16(kState + 0x14), 6);
}

}  // namespace
