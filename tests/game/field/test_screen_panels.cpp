// The field's screen panels sharing one slot and the deferred file release: the
// ensure routines, the set-up waiting for file 274 and building each layout's
// parts, the colour steps and hold, the fade by 17 (17 stays visible, 16
// hides), the end handing file 274 to the release object, and its five frames.
#include <array>

#include "tests/game/field/field_screens_fixture.h"

namespace screen_panels_test {

using namespace gametest;

// Holds the address of the one live panel, or 0 when none is up. The service panel and the layout
// panels share it.
constexpr uint32_t kSlot = 0x802170B4;
constexpr uint32_t kServiceTemplate = 0x80217028, kLayoutTemplate = 0x8021703C, kReleaseTemplate = 0x8021708C;

class ScreenPanels : public FieldScreensTest {
protected:
    ScreenPanels() {
        mem().words(kServiceTemplate, {0x53455256, 0x100, 0, fv::field_service_panel_setup, 0});
        mem().words(kLayoutTemplate, {0x4C41594F, 0x100, 0, fv::field_layout_panel_setup, 0});
        mem().words(kReleaseTemplate, {0x52454C45, 0x100, 0, fv::file_release_countdown, 0});
        file = &fake(game::vram::request_resource_file).returns({1});
        opens = &fake(game::vram::open_slot_object);
        colours = &fake(game::vram::set_part_colors);
        releases = &fake(game::vram::release_file_reference);
        // Records the arguments and still makes a real part, because the colour steps, the fade
        // and the part counts work on the owner's parts.
        fake(game::vram::create_kind_part).does([this](uint8_t* r, vuderu_context* c) {
            std::array<uint32_t, 10> w{static_cast<uint32_t>(c->r6), static_cast<uint32_t>(c->r7)};
            // The first four arguments travel in registers and the rest lie on the caller's stack
            // from sp + 0x10, so these eight words are arguments five to twelve.
            for (uint32_t i = 0; i < 8; ++i) w[2 + i] = game::load_u32(r, static_cast<uint32_t>(c->r29) + 0x10 + 4 * i);
            kind_args.push_back(w);
            const uint32_t owner = static_cast<uint32_t>(c->r4);
            const uint32_t p = game::call(r, c, game::vram::part_create, owner, kScreenTemplate);
            // The fade counts this byte down, so each part has to start at 255 for the 16 fade
            // frames to come out.
            game::store_u8(r, game::load_u32(r, p + 0x30) + 0x0B, 255);
            game::call(r, c, game::vram::object_gather_parts, owner);
            c->r2 = 0;
        });
    }
    uint32_t slot() { return mem().u32(kSlot); }
    Fake *file{}, *opens{}, *colours{}, *releases{};
    std::vector<std::array<uint32_t, 10>> kind_args;
};

TEST_F(ScreenPanels, OnePanelAtATime) {
    EXPECT_EQ(run(fv::field_service_object_ensure), 1u);
    const uint32_t service = slot();
    ASSERT_NE(service, 0u);
    EXPECT_EQ(mem().u32(service + 0x1C), fv::field_service_panel_setup);
    EXPECT_EQ(run(fv::field_service_object_ensure), 0u) << "the second call in a frame";
    EXPECT_EQ(run(fv::field_layout_panel_ensure, 2), 0u);
    EXPECT_EQ(slot(), service);
    // Freeing the slot by hand stands for the end of the panel and lets the next ensure call
    // succeed.
    mem().u32(kSlot, 0);
    EXPECT_EQ(run(fv::field_layout_panel_ensure, 0x102), 1u);
    EXPECT_EQ(mem().u8(slot() + 0xAF), 2u) << "the layout's low byte";
    EXPECT_EQ(mem().u32(slot() + 0x1C), fv::field_layout_panel_setup);
    mem().u32(kSlot, 0);
    // When the object cannot be made, the slot must stay 0; a stale address there would block
    // later panels.
    fake(game::vram::spawn_object_in_class).returns({0});
    EXPECT_EQ(run(fv::field_service_object_ensure), 0u) << "a full class";
    EXPECT_EQ(slot(), 0u);
}

// What one panel should show: fourth_colour is the third argument of the last colour round,
// fade_frame the number of steps until the fade state is installed, and copy_byte the offset in
// the compact record that receives a copy of byte +0x0A.
struct Layout {
    uint32_t ensure_arg;  // 0: the service panel
    std::vector<std::array<uint32_t, 3>> parts;  // x, width, entry
    uint32_t fourth_colour, fade_frame, copy_byte;
};

TEST_F(ScreenPanels, EachPanelBuildsItsPartsStepsItsColoursHoldsFadesAndReleasesItsFile) {
    // The parts lie edge to edge: 120 + 64 = 184 in the first panel, and 60, 124, 188, 252 in the
    // last, whose final piece is 8 wide. No entry number is used by two panels.
    const Layout layouts[] = {
        {0, {{120, 64, 0}, {184, 16, 1}}, 3, 61, 0x09},
        {1, {{32, 64, 6}, {96, 64, 7}, {160, 64, 8}, {224, 64, 9}}, 3, 81, 0x09},
        {2, {{60, 64, 2}, {124, 64, 3}, {188, 64, 4}, {252, 8, 5}}, 27, 81, 0x08},
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.ensure_arg);
        kind_args.clear();
        const size_t c0 = colours->count(), r0 = releases->count();
        if (l.ensure_arg == 0) run(fv::field_service_object_ensure);
        else run(fv::field_layout_panel_ensure, l.ensure_arg);
        const uint32_t p = slot();
        // The file is refused for two steps first, to show that the set-up state tries again
        // instead of building without it.
        file->returns({0});
        step(p);
        step(p);
        EXPECT_EQ(part_count(p), 0u) << "file 274 not resident: waits, keeping the slot";
        EXPECT_EQ(file->calls().back().a[1], 274u);
        file->returns({1});
        step(p);
        EXPECT_EQ(opens->calls().back().a[0], 0x200u);
        ASSERT_EQ(kind_args.size(), l.parts.size());
        for (size_t i = 0; i < l.parts.size(); ++i) {
            EXPECT_EQ(kind_args[i], (std::array<uint32_t, 10>{102, l.parts[i][0], 150, l.parts[i][1], 32, 0, 0, 255, 525,
                                                              l.parts[i][2]}));
        }
        // Show: colours 0 at set-up, 1 on frame 2, the fourth colour on frame 4; the fade from frame 61 or 81.
        int frames = 0;
        while (mem().u32(p + 0x1C) != (l.ensure_arg == 0 ? fv::field_service_panel_fade : fv::field_layout_panel_fade) &&
               frames < 100) {
            step(p);
            ++frames;
        }
        EXPECT_EQ(frames, static_cast<int>(l.fade_frame));
        const size_t n = l.parts.size();
        // Three rounds over n parts, the first of them made by the set-up step itself, which is
        // why the baseline was taken before the panel existed.
        ASSERT_EQ(colours->count() - c0, 3 * n);
        for (size_t i = 0; i < n; ++i) {
            EXPECT_EQ(colours->calls()[c0 + i].a[1], 0u);
            EXPECT_EQ(colours->calls()[c0 + n + i].a[1], 1u);
            EXPECT_EQ(colours->calls()[c0 + 2 * n + i].a[2], l.fourth_colour);
            EXPECT_EQ(colours->calls()[c0 + 2 * n + i].a[0], part(p, static_cast<uint32_t>(i)));
        }
        // Fade: 255 down by 17 (15 frames to 0, hidden on the 16th), colour byte +0x0A up by 15 and copied.
        mem().u8(compact(p, 1) + 0x0A, 250);
        step(p);
        EXPECT_EQ(mem().u8(compact(p, 0) + 0x0B), 238u);
        // 250 + 15 = 265, which leaves 9 in a byte; the copy must hold the wrapped value as well.
        EXPECT_EQ(mem().u8(compact(p, 1) + 0x0A), 9u) << "byte arithmetic";
        EXPECT_EQ(mem().u8(compact(p, 1) + l.copy_byte), 9u);
        // One fade step has already run above. 15 steps of 17 bring 255 to exactly 0, and the 16th
        // goes below it and ends the panel.
        frames = 1;
        while (slot() != 0 && frames < 40) {  // the panel's record may serve the release object next
            step(p);
            ++frames;
        }
        EXPECT_EQ(frames, 16);
        EXPECT_EQ(slot(), 0u);
        EXPECT_EQ(releases->count(), r0) << "the file goes five frames later";
        uint32_t release = 0;
        // Walks the class list from its head at +8; the first word of each object links to the
        // next. The release object is known by its state routine.
        for (uint32_t o = mem().u32(parents.class346 + 8); o != 0; o = mem().u32(o))
            if (mem().u32(o + 0x1C) == fv::file_release_countdown) release = o;
        ASSERT_NE(release, 0u) << "a class-3 release object";
        EXPECT_EQ(mem().u16(release + 0x94), 274u);
        for (int f = 1; f <= 5; ++f) {
            // Checked before each step, so the release must come in the fifth step and not
            // earlier.
            EXPECT_EQ(releases->count(), r0) << f;
            step(release);
        }
        ASSERT_EQ(releases->count(), r0 + 1);
        EXPECT_EQ(releases->calls().back().a[0], 274u);
        EXPECT_FALSE(alive(release));
    }
}

// The edge of the fade: 17 - 17 = 0 is still shown, while 16 - 17 = -1 clears the visible byte at
// +0x22 and leaves 255 behind.
TEST_F(ScreenPanels, FadeStep17KeepsAPartAt17AndHidesOneAt16) {
    const uint32_t o = run(game::vram::object_create_child, parents.area, object_template(5, 0x46414445, 0x100));
    for (int i = 0; i < 3; ++i) run(game::vram::part_create, o, kScreenTemplate);
    const uint8_t start[] = {17, 16, 200};
    for (uint32_t i = 0; i < 3; ++i) mem().u8(compact(o, i) + 0x0B, start[i]).u8(part(o, i) + 0x22, 1);
    run(fv::parts_fade_step17, part(o, 0));
    EXPECT_EQ(mem().u8(compact(o, 0) + 0x0B), 0u);
    EXPECT_EQ(mem().u8(part(o, 0) + 0x22), 1u);
    EXPECT_EQ(mem().u8(compact(o, 1) + 0x0B), 255u) << "the low 8 bits of -1";
    EXPECT_EQ(mem().u8(part(o, 1) + 0x22), 0u);
    EXPECT_EQ(mem().u8(compact(o, 2) + 0x0B), 183u);
    // Starting from the last part, only that one fades again: 183 - 17 = 166.
    run(fv::parts_fade_step17, part(o, 2));
    EXPECT_EQ(mem().u8(compact(o, 0) + 0x0B), 0u) << "from the given part on";
    EXPECT_EQ(mem().u8(compact(o, 2) + 0x0B), 166u);
}

// Layout 3 has no parts to build, so its first step ends the object and clears the slot before any
// file is asked for. A refused release object likewise returns 0 and drops no file reference.
TEST_F(ScreenPanels, ALayoutItCannotDrawEndsThePanelAndAFullReleaseClassKeepsTheFile) {
    run(fv::field_layout_panel_ensure, 3);
    const uint32_t p = slot();
    step(p);
    EXPECT_FALSE(alive(p));
    EXPECT_EQ(slot(), 0u) << "the slot is free again";
    EXPECT_EQ(file->count(), 0u);
    fake(game::vram::spawn_object_in_class).returns({0});
    EXPECT_EQ(run(fv::file_release_deferred, 0x10112), 0u);
    EXPECT_EQ(releases->count(), 0u);
}

}  // namespace screen_panels_test
