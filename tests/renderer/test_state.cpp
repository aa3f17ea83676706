// The display-list state's life: construction, set-up, reset and the
// multisampling it builds for the render targets.
#include <gtest/gtest.h>

#include "renderer/frame/configuration.h"
#include "renderer/presets/preset_library_editors.h"
#include "renderer/shaders/multisampling.h"
#include "renderer/shaders/shader_library.h"
#include "support/renderer_fixture.h"

namespace {

// The fixture hands over a state that no list has run on, so the values checked here come from
// construction and the fixture's own set-up alone.
TEST(State, StartsWithEveryDrawAttributeChangedAndTheExtendedDefaults) {
    cvtest::RendererFixture f;
    VE64::State& s = f.state();
    // All 28 low bits are set: with no earlier draw to compare against, every attribute has to
    // count as changed.
    EXPECT_EQ(s.drawCallChanges.value, 0x0FFFFFFFu);
    EXPECT_TRUE(s.checkFramebuffers);
    EXPECT_FLOAT_EQ(s.extendedPair[0], 8092.0f);
    EXPECT_FLOAT_EQ(s.extendedPair[1], 8092.0f);
    EXPECT_EQ(s.frameRateHint, 0xFFFF);
    EXPECT_EQ(s.renderToRAMOverride, 0xFF);
    EXPECT_EQ(s.debugger.selectedPair, -1);
    EXPECT_FLOAT_EQ(s.debugger.camera.farPlane, 1000.0f);
    EXPECT_TRUE(s.presets.drawCalls.presetMap.empty() && s.presets.lights.presetMap.empty() &&
                s.presets.materials.presetMap.empty() && s.presets.scenes.presetMap.empty());
    EXPECT_NE(s.rsp(), nullptr);
    EXPECT_NE(s.rdp(), nullptr);
    // The libraries' editors, which the inspector keeps, start with their panels' names.
    const VE64::PresetLibraryEditors editors;
    EXPECT_STREQ(editors.drawCallEditor.newPresetPopup, "New preset name");
    EXPECT_STREQ(editors.sceneEditor.deletePresetPopup, "Delete preset");
    EXPECT_STREQ(editors.drawCallEditor.windowName, "Draw call library");
}

// Each field first gets a value that differs from the one expected after the reset, so a field
// that reset() skips fails its check instead of passing on its default.
TEST(State, ResetClearsPerListValuesAndKeepsCountersOfWorkloadsAndPresents) {
    cvtest::RendererFixture f;
    VE64::State& s = f.state();
    s.displayListAddress = 0x1234;
    s.displayListCounter = 7;
    s.checkFramebuffers = false;
    s.frameCounter = 9;
    s.screenImageHash = 5;
    s.unchangedVICount = 3;
    s.workloadSlotIndex = 2;
    s.lightsInUse = true;
    // Any non-null address serves here. The marker only shows that reset() drops the pointer, and
    // it is never read as a command.
    int marker = 0;
    s.drawCallRange.command = &marker;
    // The mask starts out full, so it is emptied first; otherwise the check for 0x0FFFFFFF below
    // would pass even if reset() left it alone.
    s.drawCallChanges.clear();
    // The two counters get different values, 11 and 12, so that mixing them up would show as well
    // as clearing them.
    s.workloadCounter = 11;
    s.presentCounter = 12;
    s.debugger.paused = true;
    s.reset();
    EXPECT_EQ(s.displayListAddress, 0u);
    EXPECT_EQ(s.displayListCounter, 0u);
    EXPECT_TRUE(s.checkFramebuffers);
    EXPECT_EQ(s.frameCounter, 0u);
    EXPECT_EQ(s.screenImageHash, 0u);
    EXPECT_EQ(s.unchangedVICount, 0u);
    EXPECT_EQ(s.workloadSlotIndex, 0u);
    EXPECT_FALSE(s.lightsInUse);
    EXPECT_EQ(s.drawCallRange.command, nullptr);
    EXPECT_EQ(s.drawCallChanges.value, 0x0FFFFFFFu);
    EXPECT_EQ(s.workloadCounter, 11u);
    EXPECT_EQ(s.presentCounter, 12u);
    EXPECT_TRUE(s.debugger.paused);
    // The links survive too, so a reset state can go on working without another setup().
    EXPECT_EQ(s.links().displayListProcessor, &f.processor());
}

TEST(State, ReturnStackPopsInReverseAndYieldsNullWhenEmpty) {
    cvtest::RendererFixture f;
    VE64::State& s = f.state();
    // The two commands have equal contents, so the test can tell them apart only by address, which
    // is what the stack must return.
    const VE64::DisplayListCommand a{}, b{};
    // Popping an empty stack must also leave it usable: the pushes that follow start from this
    // state.
    EXPECT_EQ(s.popReturnAddress(), nullptr);
    EXPECT_TRUE(s.pushReturnAddress(&a));
    EXPECT_TRUE(s.pushReturnAddress(&b));
    EXPECT_EQ(s.popReturnAddress(), &b);
    EXPECT_EQ(s.popReturnAddress(), &a);
    EXPECT_EQ(s.popReturnAddress(), nullptr);
}

TEST(State, FromRDRAMKeepsWholeRangesInsideTheEightMegabytes) {
    cvtest::RendererFixture f;
    VE64::State& s = f.state();
    EXPECT_EQ(s.fromRDRAM(0), f.rdram());
    EXPECT_EQ(s.fromRDRAM(vuderu::kRdramSize - 8), f.rdram() + vuderu::kRdramSize - 8);
    // Without a size the call asks for 8 bytes: 4 before the end is refused here, while 8 before
    // the end passed above and an explicit size of 4 passes below.
    EXPECT_EQ(s.fromRDRAM(vuderu::kRdramSize - 4), nullptr);
    EXPECT_EQ(s.fromRDRAM(vuderu::kRdramSize - 4, 4), f.rdram() + vuderu::kRdramSize - 4);
    EXPECT_EQ(s.fromRDRAM(vuderu::kRdramSize), nullptr);
    // In 32 bits 0xFFFFFFFC + 8 wraps to 4, which would look like an end inside RDRAM, so a bounds
    // check must not rely on that sum.
    EXPECT_EQ(s.fromRDRAM(0xFFFFFFFC, 8), nullptr) << "no wrap-around";
    EXPECT_EQ(s.fromRDRAM(0, vuderu::kRdramSize + 1), nullptr);
}

TEST(State, SetupBuildsTheCompanionsAndTheMultisampling) {
    cvtest::RendererFixture f;
    VE64::State& s = f.state();
    VE64::UserConfiguration user;
    user.antialiasing = VE64::UserConfiguration::Antialiasing::MSAA4X;
    VE64::ShaderLibrary shaders(true, false);
    VE64::ComponentLinks links;
    links.displayListProcessor = &f.processor();
    links.userConfig = &user;
    links.shaderLibrary = &shaders;
    // The option is an arbitrary non-zero number, there to be recognised when the renderer reports
    // it back.
    links.option = 5;
    s.setup(links);
    ASSERT_NE(s.framebufferRenderer(), nullptr);
    EXPECT_EQ(s.framebufferRenderer()->option(), 5);
    EXPECT_FALSE(s.framebufferRenderer()->flag());
    EXPECT_EQ(s.framebufferRenderer()->shaderLibrary(), &shaders);
    EXPECT_NE(s.framebufferObjectCache(), nullptr);
    EXPECT_NE(s.drawBuffer(), nullptr);
    EXPECT_EQ(s.renderTargetManager.colorFormat(), 1);
    // No device: no sample locations, and so one sample.
    EXPECT_EQ(s.renderTargetManager.sampleCount(), 1u);
    EXPECT_EQ(s.multisampleShift, 0u);

    // The address is kept because updateMultisampling() must leave pointers to the renderer valid,
    // while the cache and the render targets drop what they hold exactly once.
    const VE64::FramebufferRenderer* before = s.framebufferRenderer();
    s.updateMultisampling();
    EXPECT_EQ(s.framebufferRenderer(), before) << "rebuilt in place, not replaced";
    EXPECT_EQ(s.framebufferObjectCache()->clearCount(), 1u);
    EXPECT_EQ(s.renderTargetManager.releaseCount(), 1u);
}

TEST(State, MultisampleShiftFollowsPowersOfTwoUpToEight) {
    cvtest::RendererFixture f;
    VE64::State& s = f.state();
    struct Case {
        // The shift is the base-two logarithm of an accepted count. In order, 4 gives 2, 3 keeps
        // 2, 8 gives 3, 16 keeps 3, 1 gives 0, 0 keeps 0, 2 gives 1 and 6 keeps 1, so reordering
        // the cases changes the expected values.
        uint32_t samples, shift;
    };
    // Each case starts from the previous shift: a count that is no power of two,
    // or is above 8, keeps it.
    for (Case c : {Case{4, 2}, Case{3, 2}, Case{8, 3}, Case{16, 3}, Case{1, 0}, Case{0, 0}, Case{2, 1}, Case{6, 1}}) {
        rhi::RenderMultisampling m;
        m.sampleCount = c.samples;
        s.renderTargetManager.setMultisampling(m);
        // The shift is derived from the manager's current sample count, so the new multisampling
        // has to be set before this call.
        s.updateMultisampleShift();
        EXPECT_EQ(s.multisampleShift, c.shift) << c.samples;
    }
}

TEST(Multisampling, StandardPatterns) {
    // The second argument says whether sample locations are available. Without them a request for
    // 8 falls back to a single sample.
    const auto none = VE64::standardMultisampling(8, false);
    EXPECT_EQ(none.sampleCount, 1u);
    EXPECT_FALSE(none.sampleLocationsEnabled);

    const auto two = VE64::standardMultisampling(2, true);
    EXPECT_EQ(two.sampleCount, 2u);
    EXPECT_TRUE(two.sampleLocationsEnabled);
    EXPECT_EQ(two.sampleLocations[0].x, -4);
    EXPECT_EQ(two.sampleLocations[1].y, 4);
    // Entries past the sample count stay zero: two samples fill only indices 0 and 1.
    EXPECT_EQ(two.sampleLocations[2].x, 0);

    const auto eight = VE64::standardMultisampling(8, true);
    EXPECT_EQ(eight.sampleLocations[5].x, -8);
    EXPECT_EQ(eight.sampleLocations[7].y, -8);

    // A single sample leaves the locations off even where they are available.
    const auto one = VE64::standardMultisampling(1, true);
    EXPECT_EQ(one.sampleCount, 1u);
    EXPECT_FALSE(one.sampleLocationsEnabled);

    // Without sample locations 4 samples keep the standard positions where the
    // device has them; 2 and 8 have other standard positions and stay at one.
    const auto fourStandard = VE64::standardMultisampling(4, false, true);
    EXPECT_EQ(fourStandard.sampleCount, 4u);
    EXPECT_FALSE(fourStandard.sampleLocationsEnabled);
    EXPECT_EQ(VE64::standardMultisampling(4, false, false).sampleCount, 1u);
    EXPECT_EQ(VE64::standardMultisampling(2, false, true).sampleCount, 1u);
    EXPECT_EQ(VE64::standardMultisampling(8, false, true).sampleCount, 1u);
    // With both kinds of support, the explicit locations take precedence over the device's
    // standard positions.
    const auto fourLocated = VE64::standardMultisampling(4, true, true);
    EXPECT_TRUE(fourLocated.sampleLocationsEnabled);
    EXPECT_EQ(fourLocated.sampleLocations[0].x, -2);

    // A count of three still turns the locations on, unlike the fallback to one sample, and its
    // first location has x 0.
    const auto three = VE64::standardMultisampling(3, true);
    EXPECT_TRUE(three.sampleLocationsEnabled);
    EXPECT_EQ(three.sampleLocations[0].x, 0);
}

}  // namespace
