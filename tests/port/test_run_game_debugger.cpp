// The debugger's draw-call inspector in the program: `cv` with a synthetic
// scene on a virtual screen, the overlay opened with F1 and the debugger driven
// through CV_TEST_DEBUGGER (the synthetic game pushes keys, not mouse events).
// The HUD scene's texture rectangle, opened in the frame tree, shows its
// sections and "Dump TMEM" writes its TMEM bytes where the stand-in zenity says;
// on the texture scene with a pack mod loaded as one folder, "Replace" makes an
// image of the pack the texture's replacement, drawn on the next frames, and
// "Save directory" keeps it in the pack's database.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/port/hud_overlay_scene.h"
#include "tests/port/kept_screens.h"
#include "tests/port/program_run.h"
#include "tests/port/screen_probes.h"
#include "tests/port/synthetic_game.h"
#include "tests/renderer/textures/pack_builder.h"
#include "tests/support/fake_zenity.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class RunGameDebugger : public cvtest::ProgramRun {
protected:
    // The stand-in zenity for the program only: PATH keeps its other folders.
    void useZenity(cvtest::RunOptions& o) {
        const std::string old = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
        zenity_ = std::make_unique<cvtest::FakeZenity>();
        const std::string folder = std::getenv("PATH");
        setenv("PATH", old.c_str(), 1);
        o.env["PATH"] = folder + ":" + old;
    }
    cvtest::WatchedRun run(cvtest::RunOptions o, const std::string& steps,
                           const std::function<bool(const cvtest::ScreenImage&)>& enough, bool& noDisplay,
                           int width = 320, int height = 240) {
        o.env["CV_GBI_FAMILY"] = "F3DEX2";
        o.env["CV_TEST_DEBUGGER"] = steps;
        cvtest::WatchedRun r;
        // F1 pressed before the renderer's window listens is lost: once more later.
        for (const char* delay : {"1", "5"}) {
            o.env["CV_TEST_INSPECTOR"] = delay;
            r = cvtest::run_watching_fresh_screen(program(), o, enough, noDisplay, 90, width, height);
            if (noDisplay || r.result.err.find("inspector opened") != std::string::npos) break;
        }
        return r;
    }
    std::unique_ptr<cvtest::FakeZenity> zenity_;
    std::atomic<bool> presetBegun_{false};
};

TEST_F(RunGameDebugger, AHudCallOpenedInTheFrameTreeShowsItsSectionsAndDumpsItsTMEM) {
    cvtest::RunOptions o = options({dump().string()});
    o.env["CV_SYNTHETIC_SCENE"] = "hud";
    useZenity(o);
    o.on_stderr = [&](const std::string& text) {
        if (text.find("draw-call preset begun") != std::string::npos) presetBegun_ = true;
    };
    const fs::path out = dir_.path() / "tile.bin";
    zenity_->answer(out.string() + "\n");
    bool noDisplay = false;
    // Call 1 of the HUD scene's rectangles is its texture rectangle.
    const cvtest::WatchedRun r = run(o, "0,0,1,0|Dump TMEM|Create draw call mod", [&](const cvtest::ScreenImage&) {
        std::error_code error;
        return fs::file_size(out, error) > 0 && !error && presetBegun_;
    }, noDisplay);
    if (noDisplay) GTEST_SKIP() << "Xvfb is not installed";
    if (cvtest::no_vulkan_device(r.result)) GTEST_SKIP() << "no Vulkan device";
    const std::string& err = r.result.err;
    ASSERT_NE(err.find("test: debugger revealed call 0,0,1"), std::string::npos) << err;
    const size_t from = err.find("test: debugger text:");
    ASSERT_NE(from, std::string::npos) << err;
    const std::string text = err.substr(from, err.find("test: debugger text end", from) - from);
    // The sections of the texture rectangle, in their order.
    const std::vector<std::string> lines = {
        "Create draw call mod",     "Rect: 1136 600 1216 760 (284.00 150.00 304.00 190.00)",
        "Dsdx: 1024 (1.000000)",    "Triangle count: 2",
        "Triangle contents",        "#6: POS",
        "Texture tile #0:",
        "Hash: 0x",                 "Dump TMEM",
        "Combine:",                 "Other mode low:",
        "Blender cycles used:",     "Other mode high:",
        "Cycle type: G_CYC_",       "Geometry mode:",
        "Prim color:",              "Fill color:",
        "Scissor Mode:",            "Dump Pixel Shader",
    };
    size_t at = 0;
    for (const std::string& line : lines) {
        const size_t found = text.find(line, at);
        EXPECT_NE(found, std::string::npos) << line << "\n" << text;
        if (found != std::string::npos) at = found;
    }
    EXPECT_NE(err.find("test: debugger press Dump TMEM"), std::string::npos) << err;
    // The rectangle's 8 x 8 texels of kTextureTexel, as TMEM holds them.
    const std::string bytes = readFile(out);
    ASSERT_GE(bytes.size(), 128u);
    for (size_t i = 0; i < 128; ++i) {
        const uint8_t expected = uint8_t(i % 2 == 0 ? cvtest::kTextureTexel >> 8 : cvtest::kTextureTexel & 0xFF);
        ASSERT_EQ(uint8_t(bytes[i]), expected) << "byte " << i;
    }
    const std::vector<std::string> args = zenity_->last_arguments();
    EXPECT_NE(std::find(args.begin(), args.end(), "--file-filter=BIN Files | *.bin"), args.end());
    // "Create draw call mod" handed the call's key to the draw-call preset editor:
    // its tile's hash (the one the panel shows) and its combiner words.
    const std::string hash = cvtest::rest_of_line(text, "Hash: 0x").substr(0, 16);
    const std::string combine = cvtest::rest_of_line(text, "> Combine: ");
    EXPECT_NE(err.find("draw-call preset begun: hash 0x" + hash + ", combine " + combine), std::string::npos)
        << hash << " / " << combine << "\n" << err;
}

TEST_F(RunGameDebugger, ReplaceOnAFolderPackDrawsTheImageAndSaveDirectoryKeepsIt) {
    // A pack being authored: one folder, a database of hash version 5 without
    // entries, and the image to be chosen.
    const fs::path pack = settings() / "mods" / "authoring";
    texturetest::putFile(pack / "mod.json", manifest("authoring", ", \"enabled_by_default\": true"));
    texturetest::putFile(pack / "ve64.json", texturetest::packDatabase({}, 5, "stall"));
    texturetest::putFile(pack / "sub" / "red.png", texturetest::solidPNG(32, 32, 0xFF0000FF));
    // The HUD scene's texture rectangle at the right edge of a 16:9 screen, clear
    // of the overlay's windows.
    write_settings("graphics.json", cvtest::kWideGraphicsSettings);
    cvtest::RunOptions o = options({dump().string()});
    o.env["CV_SYNTHETIC_SCENE"] = "hud";
    o.env["CV_TEST_HUD_OVERRIDE"] = cvtest::hud_texture_right_override();
    cvtest::write_hud_window_layout(settings());
    useZenity(o);
    zenity_->answer((pack / "sub" / "red.png").string() + "\n");
    const cvtest::ScreenProbe originalProbe = cvtest::hud_texture_probe(cvtest::widened(cvtest::kTextureTexel));
    const cvtest::ScreenProbe redProbe = cvtest::hud_texture_probe(0xFF0000u);
    bool noDisplay = false, original = false, red = false;
    // The Debugger tab named again for a second of frames first, so that the
    // game's own texture is read back before the replacement.
    std::string steps = "0,0,1,0";
    for (int i = 0; i < 20; ++i) steps += "|Debugger";
    steps += "|Replace|Textures|Save directory";
    const cvtest::WatchedRun r = run(o, steps, [&](const cvtest::ScreenImage& shot) {
        original = original || cvtest::probe_misses(shot, {originalProbe}, cvtest::kWideScreenWidth, cvtest::kWideScreenHeight).empty();
        red = red || cvtest::probe_misses(shot, {redProbe}, cvtest::kWideScreenWidth, cvtest::kWideScreenHeight).empty();
        return red && readFile(pack / "ve64.json").find("\"sub/red\"") != std::string::npos;
    }, noDisplay, cvtest::kWideScreenWidth, cvtest::kWideScreenHeight);
    if (noDisplay) GTEST_SKIP() << "Xvfb is not installed";
    if (cvtest::no_vulkan_device(r.result)) GTEST_SKIP() << "no Vulkan device";
    cvtest::keep_screen(r.last, "debugger-replace");
    const std::string& err = r.result.err;
    EXPECT_NE(err.find("test: debugger press Replace"), std::string::npos) << err;
    EXPECT_TRUE(original) << "the game's own texture before the replacement";
    EXPECT_TRUE(red) << "the chosen image drawn after it\n" << err;
    const std::vector<std::string> args = zenity_->last_arguments();
    EXPECT_NE(std::find(args.begin(), args.end(), "--file-filter=Image Files | *.dds *.png"), args.end())
        << ::testing::PrintToString(args);
    const std::string database = readFile(pack / "ve64.json");
    EXPECT_NE(database.find("\"path\": \"sub/red\""), std::string::npos) << database;
}

}  // namespace
