// The screen update: which VI snapshots queue a present, the screen image copied
// from RDRAM (never past its end), the paused debugger's repeats and the port's
// texture packs.
#include <gtest/gtest.h>

#include "renderer/frame/configuration.h"
#include "renderer/display_lists/state/rdp.h"
#include "renderer/textures/port_texture_packs.h"
#include "renderer/textures/texture_cache.h"
#include "runtime/rdram.h"
#include "support/renderer_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_writer.h"
#include "renderer/app/application_paths.h"
#include <filesystem>

namespace {

using VE64::VI;
constexpr uint32_t kScreen = 0x100000;

// A 320 x 240 picture of the size code at `address` (blank when `siz` is 0).
VI screen(uint32_t address, uint32_t siz = 2, uint32_t width = 320) {
    VI vi;
    vi.registers[n64os::VI_STATUS] = siz;
    vi.registers[n64os::VI_WIDTH] = width;
    vi.registers[n64os::VI_ORIGIN] = address + (width << (siz > 1 ? siz - 1 : 0));
    vi.registers[n64os::VI_H_START] = 0x006C02EC;
    vi.registers[n64os::VI_V_START] = 0x002501FF;
    vi.registers[n64os::VI_X_SCALE] = 0x200;
    vi.registers[n64os::VI_Y_SCALE] = 0x400;
    return vi;
}

class ScreenUpdate : public testing::Test {
protected:
    ScreenUpdate() {
        VE64::ComponentLinks links;
        links.displayListProcessor = &f.processor();
        links.enhancementConfig = &enhancement;
        links.userConfig = &user;
        links.textureCache = &cache;
        s().setup(links);
    }
    VE64::State& s() { return f.state(); }
    uint64_t presents() const { return const_cast<ScreenUpdate*>(this)->s().presentSlots.queued(); }

    VE64::EnhancementConfiguration enhancement;
    VE64::UserConfiguration user;
    VE64::TextureCache cache;
    cvtest::RendererFixture f;
};

TEST_F(ScreenUpdate, PresentsOnlyWhenSomethingChanged) {
    struct Step {
        VI vi;
        bool touchScreen;  // the CPU rewrites a pixel of the screen before the update
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        uint64_t presents;
    };
    VI blank = screen(kScreen, 0);
    blank.registers[n64os::VI_H_START] = 0;
    const std::vector<Case> cases = {
        {"invisible and unchanged", {{VI{}, false}, {VI{}, false}}, 0},
        {"invisible but changed", {{blank, false}, {blank, false}}, 1},
        {"the same picture twice", {{screen(kScreen), false}, {screen(kScreen), false}}, 1},
        {"double buffering", {{screen(kScreen), false}, {screen(kScreen + 0x40000), false}, {screen(kScreen), false}}, 3},
        {"the CPU redraws the screen", {{screen(kScreen), false}, {screen(kScreen), true}, {screen(kScreen), false}}, 2},
    };
    for (const Case& c : cases) {
        cvtest::RendererFixture fresh;
        VE64::ComponentLinks links;
        links.displayListProcessor = &fresh.processor();
        links.enhancementConfig = &enhancement;
        fresh.state().setup(links);
        uint8_t value = 1;
        for (const Step& step : c.steps) {
            if (step.touchScreen) fresh.rdram()[kScreen + 100] = ++value;
            fresh.state().updateScreen(step.vi, false);
        }
        EXPECT_EQ(fresh.state().presentSlots.queued(), c.presents) << c.name;
    }
}

TEST_F(ScreenUpdate, PresentCarriesTheSnapshotTheImageAndTheIds) {
    f.rdram()[kScreen] = 0x5A;
    s().workloadCounter = 7;
    s().updateScreen(screen(kScreen), false);
    const VE64::ScreenPresent& present = s().presentSlots.previous();
    EXPECT_EQ(present.vi.registers, screen(kScreen).registers);
    ASSERT_EQ(present.screenImage.size(), 320u * 240 * 2);
    EXPECT_EQ(present.screenImage[0], 0x5A);
    EXPECT_EQ(present.presentId, 1u);
    EXPECT_EQ(present.workloadId, 7u);
    EXPECT_FALSE(present.repeated);
}

TEST_F(ScreenUpdate, ScreenImageStopsAtTheEndOfRDRAM) {
    struct Case {
        const char* name;
        uint32_t address, siz;
        size_t bytes;
    };
    const uint32_t end = vuderu::kRdramSize;
    const std::vector<Case> cases = {
        {"inside", 0x100000, 2, 320u * 240 * 2},
        {"32-bit inside", 0x100000, 3, 320u * 240 * 4},
        {"runs past the end", end - 0x1000, 2, 0x1000},
        {"32-bit runs past the end", end - 0x20000, 3, 0x20000},
        {"starts past the end", 0xC00000, 2, 0},
        {"at the top of the 24 bits", 0xFFF000, 3, 0},
    };
    for (const Case& c : cases) {
        s().updateScreen(screen(c.address, c.siz), false);
        EXPECT_EQ(s().presentSlots.previous().screenImage.size(), c.bytes) << c.name;
        EXPECT_EQ(s().presentSlots.previous().vi.fbAddress(), c.address) << c.name;
    }
}

TEST_F(ScreenUpdate, PausedDebuggerRepeatsTheLastWorkloadAndPresent) {
    s().updateScreen(screen(kScreen), false);
    f.run(0x1000, {{cvtest::kFullSyncW0, 0}, {cvtest::kEndDL, 0}});
    const uint64_t handed = s().workloadQueue().handedOn();
    const uint64_t presented = presents();
    s().debugger.paused = true;
    for (int i = 0; i < 3; ++i) s().updateScreen(screen(kScreen + 0x40000 * (i % 2)), false);
    EXPECT_EQ(presents(), presented) << "no new present while paused";
    EXPECT_EQ(s().presentSlots.repeats(), 3u);
    EXPECT_TRUE(s().presentSlots.previous().repeated);
    const VE64::Workload& last = s().workloadQueue().slot(s().workloadQueue().previousWriteIndex());
    EXPECT_TRUE(last.paused);
    EXPECT_EQ(last.workloadId, s().workloadCounter);
    EXPECT_EQ(s().workloadQueue().handedOn(), handed) << "repeats are not new slots";
    // Resumed, the next change presents again.
    s().debugger.paused = false;
    s().updateScreen(screen(kScreen + 0x80000), false);
    EXPECT_EQ(presents(), presented + 1);
    EXPECT_FALSE(s().presentSlots.previous().repeated);
}

TEST_F(ScreenUpdate, ListSentWhilePausedIsNotInterpretedButRaisesTheDPInterrupt) {
    f.command(0x1000, cvtest::kFullSyncW0, 0);
    f.command(0x1008, cvtest::kEndDL, 0);
    s().debugger.paused = true;
    const uint64_t handed = s().workloadQueue().handedOn();
    s().runTask(0x1000);
    EXPECT_EQ(f.miIntr(), VE64::State::kMiIntrDp);
    EXPECT_EQ(s().workloadQueue().handedOn(), handed) << "the full sync in the list did not run";
    EXPECT_EQ(s().displayListCounter, 0u);
    s().debugger.paused = false;
    s().runTask(0x1000);
    EXPECT_EQ(f.miIntr(), VE64::State::kMiIntrDp | VE64::State::kMiIntrSp);
    EXPECT_EQ(s().workloadQueue().handedOn(), handed + 1);
}

TEST_F(ScreenUpdate, EarlyPresentLeavesTheScreenToCompletion) {
    enhancement.presentation.mode = VE64::EnhancementConfiguration::PresentationMode::PresentEarly;
    s().updateScreen(screen(kScreen), false);
    EXPECT_EQ(presents(), 0u);
    // The workload that draws the shown framebuffer presents it.
    s().rdp()->setColorImage(0, 2, 320, kScreen);
    s().rdp()->fillRectangle(0, 0, 4 * 320 - 1, 4 * 240 - 1);
    f.run(0x1000, {{cvtest::kFullSyncW0, 0}, {cvtest::kEndDL, 0}});
    EXPECT_EQ(presents(), 1u);
    // One that draws elsewhere does not.
    s().rdp()->setColorImage(0, 2, 320, kScreen + 0x200000);
    s().rdp()->fillRectangle(0, 0, 4 * 320 - 1, 4 * 240 - 1);
    f.run(0x1000, {{cvtest::kFullSyncW0, 0}, {cvtest::kEndDL, 0}});
    EXPECT_EQ(presents(), 1u);
}

// Of two drawn framebuffers that the VI has both shown, the one drawn last is
// presented: the pairs are checked from the last to the first.
TEST_F(ScreenUpdate, EarlyPresentShowsTheLastDrawnOfTwoShownFramebuffers) {
    enhancement.presentation.mode = VE64::EnhancementConfiguration::PresentationMode::PresentEarly;
    const uint32_t a = kScreen, b = kScreen + 0x40000;
    s().updateScreen(screen(a), false);
    s().updateScreen(screen(b), false);
    for (const auto& [first, last] : {std::pair{a, b}, std::pair{b, a}}) {
        SCOPED_TRACE(last);
        const uint64_t before = presents();
        for (const uint32_t address : {first, last}) {
            s().rdp()->setColorImage(0, 2, 320, address);
            s().rdp()->fillRectangle(0, 0, 4 * 320 - 1, 4 * 240 - 1);
        }
        f.run(0x1000, {{cvtest::kFullSyncW0, 0}, {cvtest::kEndDL, 0}});
        EXPECT_EQ(presents(), before + 1);
        EXPECT_EQ(s().presentSlots.previous().vi.fbAddress(), last);
    }
}

TEST_F(ScreenUpdate, PortTexturePacksSetTwiceLoadTheSecondListOnce) {
    cvtest::TempDir dir;
    const std::string second = (dir / "second").string(), third = (dir / "third.rtz").string();
    std::filesystem::create_directories(second);
    cvtest::write_file(third, cvtest::make_zip({{"ve64.json", "{}"}}));
    VE64::setPortTexturePacks({"first.rtz"});
    VE64::setPortTexturePacks({second, third});
    testing::internal::CaptureStdout();
    s().updateScreen(VI{}, false);
    s().updateScreen(VI{}, false);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "VE64: 2 texture pack(s) loaded by the port.\n");
    EXPECT_EQ(s().texturePacks, (std::vector<std::string>{second, third}));
    EXPECT_EQ(cache.replacementDirectories().size(), 2u);
}

// The port names its packs through the C form; the screen update takes them from
// the same one list and loads them into the texture cache.
TEST_F(ScreenUpdate, ThePortsPackListReachesTheTextureCache) {
    cvtest::TempDir dir;
    cvtest::write_file(dir / "ve64.json", R"({"textures": [{"hashes": {"ve64": "00000000000000ab"}}]})");
    cvtest::write_file(dir / "00000000000000ab.png", "x");
    const std::string path = dir.path().string();
    const char* list[] = {path.c_str()};
    VE64::setPortTexturePacks(list, 1);
    testing::internal::CaptureStdout();
    s().updateScreen(VI{}, false);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "VE64: 1 texture pack(s) loaded by the port.\n");
    EXPECT_TRUE(cache.hasReplacement(0xab));

    const char* missing[] = {"/nonexistent/pack"};
    VE64::setPortTexturePacks(missing, 1);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    s().updateScreen(VI{}, false);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "VE64: the port's 1 texture pack(s) could not be loaded.\n");
    EXPECT_FALSE(cache.hasReplacement(0xab));
}

}  // namespace

namespace {

// The game's frame rate the VI history gives after a game that swaps its two
// framebuffers every `frame` retraces, shown by updates that each stand for
// `retraces` retraces (the updates between left out when the Gfx thread fell
// behind), over a second of retraces.
uint32_t rate_seen(uint32_t frame, uint32_t retraces) {
    cvtest::RendererFixture fresh;
    VE64::EnhancementConfiguration enhancement;
    VE64::ComponentLinks links;
    links.displayListProcessor = &fresh.processor();
    links.enhancementConfig = &enhancement;
    fresh.state().setup(links);
    for (uint32_t retrace = retraces; retrace <= 60; retrace += retraces)
        fresh.state().updateScreen(screen(kScreen + 0x40000 * ((retrace / frame) % 2)), false, retraces);
    return fresh.state().viHistory.rate();
}

}  // namespace

// The game's frame rate is counted in retraces, not in updates: a game at 20
// frames a second reads 20 whether every retrace is shown or only every third
// (each update then standing for three); one at 60 shown every retrace reads 60.
TEST(ScreenUpdateRetraces, TheGamesRateIsCountedInRetracesWhateverTheUpdatesLeftOut) {
    const struct {
        uint32_t frame, retraces, rate;
    } cases[] = {{3, 1, 20}, {3, 3, 20}, {1, 1, 60}, {2, 2, 30}, {6, 3, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(rate_seen(c.frame, c.retraces), c.rate) << "a frame every " << c.frame << " retraces, updates of "
                                                          << c.retraces;
}
