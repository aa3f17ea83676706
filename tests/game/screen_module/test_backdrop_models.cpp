// The screens' backdrop models: the trio, the pulsing seven, the scrolling
// tiles and the panel grid, on synthetic model parts.
#include <bit>

#include "game/screen_module/screen_module.h"
#include "game/vram/dlist.h"
#include "game/vram/screen_module.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"
#include "tests/game/screen_module/screen_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace scr = game::screen_module;
namespace kp = game::kernel::part;

// Runs the start and run routines of four backdrop models on one object and checks the fields they
// write into synthetic part records. The faked part creators share one path that plants a zeroed
// part, links it to its owner and gathers the table again, so a routine can use a new part at
// once. Parts are numbered in order of creation, which lets a test find part n's record by address
// alone. A start routine must run before its run routine, since it makes the parts that the latter
// changes.
class BackdropModels : public ScreenTest {
protected:
    static constexpr uint32_t kParts = 0x80340000;  // part n at + 0x100 n, its model record at + 0x80

    BackdropModels() : ScreenTest(scr::kFile) {
        // Both creators go to the same append, so parts are numbered in one sequence whichever of
        // the two a routine calls.
        made_ = &fake(game::vram::part_create).does([this](uint8_t*, vuderu_context* c) { append(c); });
        fake(game::vram::create_kind_part).does([this](uint8_t*, vuderu_context* c) { append(c); });
        // Stands in for the real gathering: it follows the owner's list into the table and returns
        // the number of parts in r2.
        fake(game::vram::object_gather_parts).does([this](uint8_t*, vuderu_context* c) {
            uint32_t n = 0;
            for (uint32_t p = mem().u32(static_cast<uint32_t>(c->r4) + game::kernel::obj::first_part); p != 0;
                 p = mem().u32(p + kp::owner_next))
                mem().u32(game::kernel::kGatheredParts + 4 * n++, p);
            c->r2 = n;
        });
        animations_ = &fake(game::vram::set_part_animation);
        fake(game::vram::part_mode_display_list).returns({0x40123400});
        entries_ = &fake(game::vram::set_part_entry_pointer);
        resident_ = &fake(game::vram::request_resource_file);
        fake(game::vram::set_part_color1);
        fake(game::vram::set_color_pulse_phases);
        fake(game::vram::set_last_part_colors);
        colours_ = &fake(game::vram::pulse_part_colors);
        alphas_ = &fake(game::vram::pulse_part_alpha);
        // Seven consecutive floats from 0.5 to 6.5, all different, so a checked value shows which
        // address was read: 0x801CF284 is two words on and holds 2.5.
        for (uint32_t a = 0x801CF27C; a <= 0x801CF294; a += 4) mem().f32(a, 0.5f + (a - 0x801CF27C) / 4);
        object_ = run(game::vram::object_create, object_template(0, 0x70000000, 0x40));
    }
    void append(vuderu_context* c) {
        const uint32_t owner = static_cast<uint32_t>(c->r4);
        const uint32_t p = kParts + 0x100 * count_++;
        // The zero fill also clears the owner_next link, which is what ends the list at this part.
        mem().fill(p, 0x100, 0).u32(p + kp::compact, p + 0x80);
        // Holds the address of a link rather than of a part, so an empty list and a longer one are
        // extended by the same store.
        uint32_t at = owner + game::kernel::obj::first_part;
        while (mem().u32(at) != 0) at = mem().u32(at) + kp::owner_next;
        mem().u32(at, p);
        run(game::vram::object_gather_parts, owner);
    }
    static uint32_t rec(uint32_t n) { return kParts + 0x100 * n + 0x80; }
    float f32(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
    // Runs the routine it is given, not the one stored in the object, so the tests check the state
    // change separately.
    void frame(uint32_t state) { run(state, object_, game::kernel::kGatheredParts); }

    uint32_t object_ = 0, count_ = 0;
    Fake *made_ = nullptr, *animations_ = nullptr, *entries_ = nullptr, *resident_ = nullptr, *colours_ = nullptr,
         *alphas_ = nullptr;
};

TEST_F(BackdropModels, TheTrioAndItsSlowColour) {
    frame(scr::vram::trio_model_start);
    ASSERT_EQ(count_, 3u);
    EXPECT_EQ(animations_->calls()[2].a[3], 45u);
    EXPECT_EQ(mem().u32(rec(0) + 0x30), 0x40123400u);
    EXPECT_EQ(f32(rec(1) + 0x04), -500.0f);
    EXPECT_EQ(f32(rec(1) + 0x1C), 2.5f);  // the float at 0x801CF284
    EXPECT_EQ(mem().u16(rec(1) + 0x12), 0x1800);
    EXPECT_EQ(mem().u32(rec(2) + 0x30), 0xC01CC8D8u);
    // Only bits 0x4000 and 0x0100 are checked; the mask ignores the others.
    EXPECT_EQ(mem().u32(rec(2) + 0x24) & 0x4100, 0x4100u);
    EXPECT_EQ(f32(rec(2) + 0x08), 190.0f);
    EXPECT_EQ(mem().u32(rec(2) + 0x48), 0x904030FFu);
    EXPECT_EQ(mem().u32(rec(2) + 0x4C), 0x0000FFFFu);
    ASSERT_EQ(entries_->count(), 1u);
    EXPECT_EQ(entries_->calls()[0].a[2], 46u);
    EXPECT_EQ(state_of(object_), scr::vram::trio_model_run);
    // The byte at + 0x4D starts at 0, from the word 0x0000FFFF checked above, and gains 1 every
    // third frame. Two frames must therefore leave it alone.
    for (int i = 0; i < 2; ++i) frame(scr::vram::trio_model_run);
    EXPECT_EQ(mem().u8(rec(2) + 0x4D), 0);
    frame(scr::vram::trio_model_run);
    EXPECT_EQ(mem().u8(rec(2) + 0x4D), 1);  // first on the third frame
    // Three more frames make one more step, and 255 + 1 wraps to 0 in the byte.
    mem().u8(rec(2) + 0x4D, 255);
    for (int i = 0; i < 3; ++i) frame(scr::vram::trio_model_run);
    EXPECT_EQ(mem().u8(rec(2) + 0x4D), 0);
}

TEST_F(BackdropModels, TheSevenWaitForTheirFileAndPulse) {
    // Each 20-byte row holds five floats that mostly differ by part, so a wrong row or field
    // shows. Row 6 is 60, 7.5, -26, 9 and 2; all the values are exact in binary, so they can be
    // compared for equality.
    for (uint32_t i = 0; i < 7; ++i) {
        const float k = static_cast<float>(i);
        mem().f32(0x801CCA48 + 20 * i, 10.0f * k).f32(0x801CCA48 + 20 * i + 4, 1.5f + k).f32(0x801CCA48 + 20 * i + 8, -20.0f - k);
        mem().f32(0x801CCA48 + 20 * i + 12, 3.0f + k).f32(0x801CCA48 + 20 * i + 16, 2.0f);
    }
    mem().f32(0x801CF290, 0.75f);
    // The file is reported absent twice and present on the third request, so the first two frames
    // must make no parts and stay in the start state.
    resident_->returns({0, 0, 1});
    frame(scr::vram::pulse_model_start);
    frame(scr::vram::pulse_model_start);
    EXPECT_EQ(count_, 0u);
    EXPECT_EQ(resident_->calls()[0].a[1], 116u);
    frame(scr::vram::pulse_model_start);
    ASSERT_EQ(count_, 7u);
    EXPECT_EQ(f32(rec(6) + 0x04), 60.0f);
    EXPECT_EQ(f32(rec(6) + 0x1C), 2.0f);
    EXPECT_EQ(mem().u16(rec(6) + 0x12), 0x800);
    for (uint32_t i = 0; i < 7; ++i) {
        const float k = static_cast<float>(i);
        EXPECT_EQ((std::vector<float>{f32(rec(i) + 0x04), f32(rec(i) + 0x08), f32(rec(i) + 0x0C), f32(rec(i) + 0x18), f32(rec(i) + 0x1C), f32(rec(i) + 0x20)}),
                  (std::vector<float>{10.0f * k, 1.5f + k, -20.0f - k, 3.0f + k, 2.0f, 0.75f}))
            << "part " << i << ": x, y, z and the scales of its layout row";
    }
    EXPECT_EQ(state_of(object_), scr::vram::pulse_model_run);
    frame(scr::vram::pulse_model_run);
    ASSERT_EQ(colours_->count(), 1u);
    EXPECT_EQ(colours_->calls()[0].a[1], 416u);
    ASSERT_EQ(alphas_->count(), 6u);
    // Part 0 pulses its colour and parts 1 to 6 their alpha, so entry i belongs to part i + 1:
    // entry 3 is part 4, with 128 and 3.
    const uint32_t steps[] = {192, 160, 0, 128, 0, 0}, phases[] = {1, 2, 2, 3, 3, 3};
    for (uint32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(alphas_->calls()[i].a[0], kParts + 0x100 * (i + 1));
        EXPECT_EQ(alphas_->calls()[i].a[1], steps[i]);
        EXPECT_EQ(alphas_->calls()[i].a[2], phases[i]);
    }
}

TEST_F(BackdropModels, TilesScrollFrom170BackToMinus310AndTurnWithAnS16Wrap) {
    mem().u8(0x801BCB22, 10).u8(0x801BCB23, 20).u8(0x801BCB24, 30);
    frame(scr::vram::scroll_model_start);
    ASSERT_EQ(count_, 3u);
    EXPECT_EQ(f32(rec(2) + 0x08), -320.0f);
    EXPECT_EQ(mem().u32(rec(1) + 0x4C), 0x0A141E61u);
    // Changed after the start so that a run routine copying the colour again would be noticed.
    mem().u8(0x801BCB22, 99);
    // A tile climbs 0.625 per frame: 169.375 reaches 170 and goes back to -310, while 168.75 stops
    // short at 169.375. The angle gains 16, and 32760 + 16 = 32776 reads as -32760 in 16 signed
    // bits.
    mem().f32(rec(0) + 0x08, 169.375f).u16(rec(0) + 0x12, 32760);
    mem().f32(rec(1) + 0x08, 168.75f);
    frame(scr::vram::scroll_model_run);
    EXPECT_EQ(f32(rec(0) + 0x08), -310.0f);  // reached 170.0 exactly
    EXPECT_EQ(f32(rec(1) + 0x08), 169.375f);
    EXPECT_EQ(f32(rec(2) + 0x08), -319.375f);
    EXPECT_EQ(static_cast<int16_t>(mem().u16(rec(0) + 0x12)), -32760);
    EXPECT_EQ(mem().u8(rec(1) + 0x4C), 10);  // the environment colour was copied once
    // Against the steps compiled for MIPS (screen_module_oracle.c): bits of the
    // three y values above, and a tile from -310.0 back to -310.0 in 768 frames.
    EXPECT_EQ(mem().u32(rec(0) + 0x08), 0xC39B0000u);
    EXPECT_EQ(mem().u32(rec(1) + 0x08), 0x43296000u);
    EXPECT_EQ(mem().u32(rec(2) + 0x08), 0xC39FB000u);
    // The 480 units from -310 to 170 take 480 / 0.625 = 768 frames. 0.625 is exact in binary, so
    // no rounding error builds up and the loop can test for equality.
    mem().f32(rec(0) + 0x08, -310.0f).u16(rec(0) + 0x12, 100);
    uint32_t frames = 0;
    // The tile starts on the very value that ends the loop, so a frame has to run before the test.
    // The limit of 2000 keeps a tile that never returns from hanging the test.
    do {
        frame(scr::vram::scroll_model_run);
        ++frames;
    } while (f32(rec(0) + 0x08) != -310.0f && frames < 2000);
    EXPECT_EQ(frames, 768u);
    EXPECT_EQ(static_cast<int16_t>(mem().u16(rec(0) + 0x12)), static_cast<int16_t>(100 + 16 * 768));
}

TEST_F(BackdropModels, ThePanelGridIsTwelveStripsInTwoColumns) {
    // Faked again to get a handle on the calls; it must still append, because the routine and the
    // layer check need real part records.
    Fake& strips = fake(game::vram::create_kind_part).does([this](uint8_t*, vuderu_context* c) { append(c); });
    frame(scr::vram::panel_grid_start);
    ASSERT_EQ(strips.count(), 12u);
    // Strips 0 to 5 form the column at 29 and strips 6 to 11 the one at 163. The sixth strip is at
    // 144 and the seventh starts again at 64.
    EXPECT_EQ(strips.calls()[0].a[3], 29u);
    EXPECT_EQ(strips.calls()[5].stack[0], 144u);
    EXPECT_EQ(strips.calls()[6].a[3], 163u);
    EXPECT_EQ(strips.calls()[6].stack[0], 64u);
    for (uint32_t n = 0; n < 12; ++n) EXPECT_EQ(mem().u16(kParts + 0x100 * n + kp::layers), 256) << n;
    EXPECT_EQ(state_of(object_), scr::vram::panel_grid_idle);
}

}  // namespace
