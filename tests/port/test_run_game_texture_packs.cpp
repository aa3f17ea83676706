// Texture packs in the program: the synthetic game draws a screen-wide texture
// rectangle (CV_SYNTHETIC_SCENE=texture) with the real renderer on a virtual X
// server; an enabled texture-pack mod, as a folder or as an ".rtz" package,
// replaces the texture on screen with its PNG or DDS image; F4 shows the game's
// own texture again without unloading anything; a pack whose image streams
// shows its low mip while streaming is held back; a pack mod switched on and
// off while the game runs replaces the texture and gives it back; a mod whose
// own texture-pack option is off keeps its pack out.
#include <gtest/gtest.h>

#include <sys/types.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <csignal>
#include <map>
#include <thread>

#include "renderer/textures/replacement_database.h"
#include "renderer/textures/tmem_hash.h"
#include "tests/port/program_run.h"
#include "tests/port/screen_probes.h"
#include "tests/port/synthetic_game.h"
#include "tests/renderer/rhi/virtual_display.h"
#include "tests/renderer/support/screen_pixels.h"
#include "tests/renderer/textures/pack_builder.h"
#include "tests/support/mod_package.h"
#include "tests/support/zip_writer.h"

namespace fs = std::filesystem;

namespace {

struct Colour {
    const char* name;
    int r, g, b;
};
// The game's texel 0x4B4B as RGBA5551 widened to eight bits.
constexpr Colour kOriginal{"the game's texture", 74, 107, 41};
constexpr Colour kRed{"the PNG's red", 255, 0, 0};
constexpr Colour kBlue{"the DDS's blue", 0, 0, 255};
constexpr Colour kGreen{"the low mip's green", 0, 255, 0};

bool near(uint32_t p, const Colour& c) {
    const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
    return std::abs(r - c.r) < 40 && std::abs(g - c.g) < 40 && std::abs(b - c.b) < 40;
}

// Whether most of the screen shows the colour.
bool shows(const cvtest::ScreenImage& shot, const Colour& c) {
    size_t count = 0;
    for (uint32_t p : shot.pixels) count += near(p, c) ? 1 : 0;
    return !shot.pixels.empty() && count * 2 > shot.pixels.size();
}

// The hashes the game's texture may be drawn under: its TMEM (the 128 bytes of
// the 8 x 8 texels, the rest zero) hashed for every sampled size up to 16 x 16.
std::vector<uint64_t> gameTextureHashes() {
    std::vector<uint8_t> tmem(4096, 0);
    for (uint32_t i = 0; i < 128; i++) tmem[i] = uint8_t(cvtest::kTextureTexel & 0xFF);
    VE64::LoadTile tile;
    tile.siz = 2;
    tile.line = 2;
    std::vector<uint64_t> hashes;
    for (uint32_t w = 1; w <= 16; w++)
        for (uint32_t h = 1; h <= 16; h++) hashes.push_back(VE64::hashTMEM(tmem.data(), tile, w, h, 0, 5));
    return hashes;
}

std::string packDatabase(const std::string& image, const std::string& operation) {
    std::vector<texturetest::PackEntry> entries;
    for (uint64_t hash : gameTextureHashes()) entries.push_back({hash, image, operation});
    return texturetest::packDatabase(entries);
}

class RunGameTexturePacks : public cvtest::ProgramRun {
protected:
    fs::path mods() const { return settings() / "mods"; }
    static std::string manifest(const std::string& id) {
        return ProgramRun::manifest(id, ", \"enabled_by_default\": true");
    }

    // Runs the texture scene on a virtual X server until the screen has shown
    // each colour of `sequence` in turn (or the watch's time is out: a minute
    // and a half of the program's processor time or the clock, whichever is
    // later, cvtest::WatchTime); says which were seen. The scene's actions (the
    // key, a mod switched on or off) each wait until the screen has shown the
    // colour before them: once the k-th colour is seen the test makes the file
    // the k-th action waits for.
    std::vector<std::string> watch(const std::vector<Colour>& sequence, bool pressF4, bool holdStreaming,
                                   cvtest::RunResult& result) {
        rhitest::VirtualDisplay display;
        if (display.name().empty()) return {"no Xvfb"};
        cvtest::RunOptions o = options({dump().string()});
        o.env["SDL_VIDEODRIVER"] = "x11";
        o.env["DISPLAY"] = display.name();
        o.env["CV_TEST_VULKAN"] = "1";
        o.env["CV_SYNTHETIC_SCENE"] = "texture";
        o.env["CV_GBI_FAMILY"] = "F3DEX2";  // the scene's list has no microcode of its own
        o.env["CV_PRESENT_MODE"] = "console";
        if (pressF4) o.env["CV_TEST_KEY"] = "F4";
        if (holdStreaming) o.env["CV_TEST_HOLD_TEXTURE_STREAMING"] = "1";
        for (const auto& [name, value] : extraEnv_) o.env[name] = value;
        const fs::path afterSeen = dir_ / "seen";  // this run's files only
        fs::remove_all(afterSeen);
        fs::create_directories(afterSeen);
        o.env["CV_TEST_AFTER_SEEN"] = afterSeen.string();
        o.timeout_seconds = std::max(o.timeout_seconds, static_cast<double>(cvtest::kWatchClockBound + 30));
        std::atomic<int> pid{0};
        o.started_pid = &pid;
        std::atomic<bool> done{false};
        std::vector<std::string> seen;
        std::thread watcher([&] {
            const cvtest::WatchTime time(pid, 90);
            size_t next = 0;
            cvtest::ScreenReader screen(display.name());
            while (!done && next < sequence.size() && time.within()) {
                const cvtest::ScreenImage shot = screen.grab();
                if (shows(shot, sequence[next])) {
                    seen.push_back(sequence[next++].name);
                    texturetest::putFile(afterSeen / std::to_string(next), "");  // the next action may come
                    continue;
                }
                // What the screen showed most, for the failure's message.
                std::map<uint32_t, size_t> counts;
                for (uint32_t p : shot.pixels) ++counts[p];
                uint32_t top = 0;
                size_t most = 0;
                for (const auto& [p, n] : counts)
                    if (n > most) top = p, most = n;
                char text[64];
                std::snprintf(text, sizeof text, "mostly #%06X", top);
                if (lastShown_.find(text) == std::string::npos) lastShown_ += std::string(text) + " ";
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (pid.load() > 0) kill(pid.load(), SIGTERM);
        });
        result = cvtest::run_program(program(), o);
        done = true;
        watcher.join();
        return seen;
    }

    std::string lastShown_;  // what the screen showed last while the next colour was awaited
    std::map<std::string, std::string> extraEnv_;  // more switches for the run

    static std::vector<std::string> names(const std::vector<Colour>& colours) {
        std::vector<std::string> out;
        for (const Colour& c : colours) out.push_back(c.name);
        return out;
    }
};

TEST_F(RunGameTexturePacks, AFolderPackReplacesTheTextureAndF4ShowsTheOriginalAgain) {
    const fs::path pack = mods() / "red_pack";
    texturetest::putFile(pack / "mod.json", manifest("red_pack"));
    texturetest::putFile(pack / "ve64.json", packDatabase("red.png", "stall"));
    texturetest::putFile(pack / "red.png", texturetest::solidPNG(32, 32, 0xFF0000FF));
    cvtest::RunResult r;
    const std::vector<Colour> sequence = {kRed, kOriginal};
    const std::vector<std::string> seen = watch(sequence, true, false, r);
    if (seen == std::vector<std::string>{"no Xvfb"}) GTEST_SKIP() << "Xvfb is not installed";
    if (r.err.find("Unable to find compatible graphics device") != std::string::npos) GTEST_SKIP() << "no Vulkan device";
    EXPECT_EQ(seen, names(sequence)) << lastShown_ << "\n" << r.out << r.err;
    EXPECT_NE(r.err.find("texture pack on: red_pack"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("VE64: 1 texture pack(s) loaded by the port."), std::string::npos) << r.out;
}

// The mod starts disabled; switched on while the game runs (through the mod
// registry on the menus' thread, as the mods menu's switch does) its pack
// replaces the texture, and switched off the game's own texture comes back.
TEST_F(RunGameTexturePacks, APackModSwitchedOnAndOffWhileTheGameRunsChangesTheScreenBack) {
    const fs::path pack = mods() / "red_pack";
    std::string manifestText = cvtest::mod_manifest("red_pack", {}, {}, ", \"enabled_by_default\": false");
    manifestText.replace(manifestText.find("\"g\""), 3, "\"cv\"");
    texturetest::putFile(pack / "mod.json", manifestText);
    texturetest::putFile(pack / "ve64.json", packDatabase("red.png", "stall"));
    texturetest::putFile(pack / "red.png", texturetest::solidPNG(32, 32, 0xFF0000FF));
    extraEnv_["CV_TEST_TOGGLE_MOD"] = "red_pack";
    cvtest::RunResult r;
    const std::vector<Colour> sequence = {kOriginal, kRed, kOriginal};
    const std::vector<std::string> seen = watch(sequence, false, false, r);
    if (seen == std::vector<std::string>{"no Xvfb"}) GTEST_SKIP() << "Xvfb is not installed";
    if (r.err.find("Unable to find compatible graphics device") != std::string::npos) GTEST_SKIP() << "no Vulkan device";
    EXPECT_EQ(seen, names(sequence)) << lastShown_ << "\n" << r.out << r.err;
    const size_t on = r.err.find("test game: switched mod red_pack on");
    const size_t loaded = r.err.find("texture pack on: red_pack", on == std::string::npos ? 0 : on);
    const size_t off = r.err.find("test game: switched mod red_pack off", loaded == std::string::npos ? 0 : loaded);
    const size_t unloaded = r.err.find("texture pack off: red_pack", off == std::string::npos ? 0 : off);
    EXPECT_NE(unloaded, std::string::npos) << "switched on, loaded, switched off, unloaded, in this order\n" << r.err;
}

// A mod whose own texture-pack option is off keeps its pack out though the
// mod is enabled: the port's list names it, the frontend's switches turn it
// off, and the merged list loads only the other pack. Were it loaded, its red
// would win, as it comes later in the mods' order.
TEST_F(RunGameTexturePacks, AModWhoseOwnPackOptionIsOffLeavesItsPackOut) {
    const std::vector<uint8_t> dds = texturetest::solidDDS(16, 16, 0x0000FFFF);
    texturetest::putFile(mods() / "blue.rtz",
                         cvtest::make_zip({{"ve64.json", packDatabase("blue.dds", "stall")},
                                           {"blue.dds", std::string(dds.begin(), dds.end())}}));
    const fs::path pack = mods() / "red_pack";
    std::string manifestText = cvtest::mod_manifest(
        "red_pack", {}, {},
        ", \"config_schema\": {\"options\": [{\"id\": \"_vuderu_texture_pack_enabled\", \"name\": \"HD textures\", "
        "\"type\": \"Bool\", \"default\": false}]}");
    manifestText.replace(manifestText.find("\"g\""), 3, "\"cv\"");
    texturetest::putFile(pack / "mod.json", manifestText);
    texturetest::putFile(pack / "ve64.json", packDatabase("red.png", "stall"));
    texturetest::putFile(pack / "red.png", texturetest::solidPNG(32, 32, 0xFF0000FF));
    write_settings("mods.json", R"({"enabled_mods": ["blue", "red_pack"], "mod_order": ["blue", "red_pack"]})");
    cvtest::RunResult r;
    const std::vector<std::string> seen = watch({kBlue}, false, false, r);
    if (seen == std::vector<std::string>{"no Xvfb"}) GTEST_SKIP() << "Xvfb is not installed";
    if (r.err.find("Unable to find compatible graphics device") != std::string::npos) GTEST_SKIP() << "no Vulkan device";
    EXPECT_EQ(seen, names({kBlue})) << lastShown_ << "\n" << r.out << r.err;
    EXPECT_NE(r.err.find("texture pack on: red_pack"), std::string::npos) << "the mod is enabled\n" << r.err;
}

TEST_F(RunGameTexturePacks, AnRtzPackageReplacesTheTextureWithItsDDS) {
    const std::vector<uint8_t> dds = texturetest::solidDDS(16, 16, 0x0000FFFF);
    // A plain pack, without "mod.json": a mod named after its file, enabled
    // as the user's stored choice.
    write_settings("mods.json", R"({"enabled_mods": ["blue"], "mod_order": ["blue"]})");
    texturetest::putFile(mods() / "blue.rtz",
                       cvtest::make_zip({{"ve64.json", packDatabase("textures/blue.dds", "")},
                                         {"textures/blue.dds", std::string(dds.begin(), dds.end()),
                                          cvtest::ZipEntry::Method::Zstd}}));
    cvtest::RunResult r;
    const std::vector<std::string> seen = watch({kBlue}, false, false, r);
    if (seen == std::vector<std::string>{"no Xvfb"}) GTEST_SKIP() << "Xvfb is not installed";
    if (r.err.find("Unable to find compatible graphics device") != std::string::npos) GTEST_SKIP() << "no Vulkan device";
    EXPECT_EQ(seen, names({kBlue})) << lastShown_ << "\n" << r.out << r.err;
}

TEST_F(RunGameTexturePacks, AStreamedImageShowsItsLowMipWhileStreamingIsHeld) {
    const fs::path pack = mods() / "streamed_pack";
    texturetest::putFile(pack / "mod.json", manifest("streamed_pack"));
    texturetest::putFile(pack / "ve64.json", packDatabase("red.png", "stream"));
    texturetest::putFile(pack / "red.png", texturetest::solidPNG(32, 32, 0xFF0000FF));
    texturetest::putFile(pack / "ve64-low-mip-cache.bin",
                         texturetest::lowMipCache({{"red.png", 4, 4, 3, 3, 0x00FF00FF}}));
    cvtest::RunResult r;
    const std::vector<std::string> seen = watch({kGreen}, false, true, r);
    if (seen == std::vector<std::string>{"no Xvfb"}) GTEST_SKIP() << "Xvfb is not installed";
    if (r.err.find("Unable to find compatible graphics device") != std::string::npos) GTEST_SKIP() << "no Vulkan device";
    EXPECT_EQ(seen, names({kGreen})) << lastShown_ << "\n" << r.out << r.err;
}

}  // namespace
