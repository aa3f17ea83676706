// Words longer than a line in the menus, with a player's amounts: a dropped
// mod's error naming a name of 20,000 letters, a mod described in one word
// (a URL, text in a script written without blanks). In a window on a virtual
// X server (lavapipe drawing), the menus lay them out at once and keep them
// inside their boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "tests/modcompiler/symbol_file_builder.h"
#include "tests/port/program_run.h"
#include "tests/renderer/rhi/virtual_display.h"
#include "tests/support/mod_package.h"
#include "tests/support/subprocess.h"

namespace fs = std::filesystem;
using cvtest::RunOptions;
using cvtest::RunResult;

namespace {

using Clock = std::chrono::steady_clock;

class RunGameLongWords : public cvtest::ProgramRun {};

std::string repeated(int count, const std::string& piece) {
    std::string s;
    for (int i = 0; i < count; ++i) s += piece;
    return s;
}

// A code mod whose two exports share one name of 20,000 letters (and one of
// 100,000), dropped on the window: it is refused, and its "Error Installing
// Mods" prompt, which names the name, is shown (laid out and drawn) within a
// second of the refusal. The prompt shows the start of the text and says
// where all of it is; the log holds all of it.
TEST_F(RunGameLongWords, ARefusedModWithANameOf20000LettersShowsItsPromptWithinASecond) {
    for (const int letters : {20000, 100000}) {
        SCOPED_TRACE(std::to_string(letters) + " letters");
        const std::string name(static_cast<std::size_t>(letters), 'n');
        cvtest::SymFile file;
        file.strings = name;
        cvtest::SymSection section;
        section.size = 0x40;
        section.functions = {{0, 8}, {8, 8}};
        file.sections = {section};
        file.exports = {{0, 0, static_cast<uint32_t>(name.size())}, {1, 0, static_cast<uint32_t>(name.size())}};
        cvtest::ModCode code;
        code.symbols = file.bytes();
        code.binary.resize(0x40);
        fs::create_directories(dir_ / "drops");
        const fs::path dropped = dir_ / "drops" / "twins.nrm";
        cvtest::write_mod_package(dropped, manifest("twins_mod"), code);
        rhitest::VirtualDisplay display(800, 600);
        if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
        RunOptions o = options({});
        draw_in_window(o, display.name());
        o.env["CV_TEST_DROPS"] = dropped.string() + ";prompt";
        o.signal_after_stderr = "test: prompt (step 2): ";
        o.signal = SIGTERM;
        const std::string refused = "[cv-mods] mods not installed: ";
        const std::string shown = "test: drop step 1 done: ";
        std::mutex mutex;
        std::optional<Clock::time_point> refused_at, shown_at;
        o.on_stderr = [&](const std::string& err) {
            const Clock::time_point now = Clock::now();
            std::lock_guard lock(mutex);
            if (!refused_at && err.find(refused) != std::string::npos) refused_at = now;
            if (!shown_at && err.find(shown) != std::string::npos) shown_at = now;
        };
        const RunResult r = cvtest::run_program(program(), o);
        if (r.err.find("Unable to find compatible graphics device") != std::string::npos) GTEST_SKIP() << "no Vulkan";
        ASSERT_FALSE(r.timed_out) << r.err.substr(0, 4000);
        ASSERT_TRUE(refused_at && shown_at) << r.err.substr(0, 4000);
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(*shown_at - *refused_at);
        EXPECT_LT(took.count(), 1000) << "the prompt was shown " << took.count() << " ms after the refusal";

        const std::string reason = "twins.nrm is not installed: Failed to load mod code (Failed to parse mod symbol "
                                   "file: Functions 0 and 1 are both exported as ";
        EXPECT_NE(r.err.find(refused + reason + name + ")."), std::string::npos) << "the log holds all of the text";
        const std::string body =
            cvtest::rest_of_line(r.err, shown + "settings on mods, prompt \"Error Installing Mods\": ");
        EXPECT_EQ(body.rfind(reason + std::string(1000, 'n'), 0), 0u) << body.substr(0, 300);
        EXPECT_TRUE(body.ends_with(" | The rest is not shown here: all of it is in this program's output."))
            << body.substr(std::max<std::size_t>(body.size(), 300) - 300);
        EXPECT_LT(body.size(), name.size()) << "the prompt shows all of the name";
        const std::string prompt = cvtest::rest_of_line(r.err, "test: prompt (step 2): ");
        EXPECT_NE(prompt.find(", 0 wider than its box"), std::string::npos) << "the name runs past the text box: " << prompt;
    }
}

// A mod described in one word, shown in the mods page's details panel: a URL
// of 300 characters, Chinese and Japanese text without blanks. The
// description breaks onto lines inside the panel rather than running past its
// edge, at 800x600 and at 1280x720.
TEST_F(RunGameLongWords, AOneWordDescriptionStaysInsideTheDetailsPanel) {
    const std::string url = "https://mods.example.org/castle-grounds/" + repeated(26, "new-area-") + "index.html";
    ASSERT_EQ(url.size(), 284u);
    const struct {
        const char* what;
        std::string description;
    } cases[] = {
        {"a URL of 284 characters", url},
        // 150 CJK characters, Chinese then Japanese: "the castle's new area", "the castle's new garden".
        {"Chinese and Japanese text", repeated(10, "\xE5\x9F\x8E\xE5\xA0\xA1\xE7\x9A\x84\xE6\x96\xB0\xE5\x8C\xBA\xE5"
                                                   "\x9F\x9F") +
                                          repeated(10, "\xE5\x9F\x8E\xE3\x81\xAE\xE6\x96\xB0\xE3\x81\x97\xE3\x81\x84"
                                                       "\xE5\xBA\xAD\xE5\x9C\x92\xE3\x81\xA7\xE3\x81\x99")},
    };
    const struct {
        int width, height;
    } sizes[] = {{800, 600}, {1280, 720}};
    for (const auto& c : cases)
        for (const auto& size : sizes) {
            const std::string window = std::to_string(size.width) + "x" + std::to_string(size.height);
            SCOPED_TRACE(std::string(c.what) + ", " + window);
            fs::remove_all(settings() / "mods");
            fs::create_directories(settings() / "mods");
            cvtest::write_mod_package(settings() / "mods" / "described.nrm",
                                      manifest("described", ", \"description\": \"" + c.description + "\""), {});
            rhitest::VirtualDisplay display(size.width, size.height);
            if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
            RunOptions o = options({});
            draw_in_window(o, display.name());
            o.env["CV_WINDOW_SIZE"] = window;
            o.env["CV_TEST_OPEN_SETTINGS"] = "mods@0";
            o.env["CV_TEST_DROPS"] = "details";
            o.signal_after_stderr = "test: details (step 1): ";
            o.signal = SIGTERM;
            const RunResult r = cvtest::run_program(program(), o);
            if (r.err.find("Unable to find compatible graphics device") != std::string::npos) GTEST_SKIP() << "no Vulkan";
            ASSERT_FALSE(r.timed_out) << r.err;
            const std::string said = cvtest::rest_of_line(r.err, "test: details (step 1): ");
            int x = 0, y = 0, w = 0, h = 0, lines = 0, past = -1;
            ASSERT_EQ(std::sscanf(said.c_str(), "panel %d,%d %dx%d, description on %d lines, past the panel by %d", &x,
                                  &y, &w, &h, &lines, &past),
                      6)
                << said << "\n" << r.err;
            EXPECT_EQ(past, 0) << "the description runs past the details panel: " << said;
            EXPECT_GT(lines, 1) << "the description is not broken onto lines: " << said;
            EXPECT_LE(x + w, size.width) << said;
        }
}

}  // namespace
