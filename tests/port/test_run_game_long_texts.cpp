// The menus with a player's amounts of text: many lines, words longer than a
// line, many options and choices. In a window of 800 x 600 and of 1280 x 720
// on a virtual X server (lavapipe drawing), every prompt and dialog stays on
// the screen with its buttons, its text scrolls with the wheel, and what the
// keys reach is shown; the player's clicks, wheel and keys go through the X
// server.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/port/kept_screens.h"
#include "tests/port/program_run.h"
#include "tests/renderer/rhi/virtual_display.h"
#include "tests/renderer/support/pointer_clicks.h"
#include "tests/renderer/support/screen_pixels.h"
#include "tests/support/subprocess.h"
#include "tests/support/zip_writer.h"

namespace fs = std::filesystem;
using cvtest::RunOptions;
using cvtest::RunResult;

namespace {

struct WindowSize {
    int width, height;
};
constexpr WindowSize kSizes[] = {{800, 600}, {1280, 720}};

std::string size_name(const WindowSize& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

// What the player does once a line is said: `act` gets the rest of that line.
struct Reaction {
    std::string line;
    std::function<void(const std::string&)> act;
};

class RunGameLongTexts : public cvtest::ProgramRun {
protected:
    // Runs the program in a window of `size` on `display`, the steps of the
    // test game `steps`; each reaction in turn once its line is said; the run
    // ends once `last_line` is said.
    RunResult run_as_a_player(const rhitest::VirtualDisplay& display, const WindowSize& size, RunOptions o,
                              const std::string& steps, std::vector<Reaction> reactions,
                              const std::string& last_line) const {
        draw_in_window(o, display.name());
        o.env["CV_WINDOW_SIZE"] = size_name(size);
        o.env["CV_TEST_DROPS"] = steps;
        without_other_programs(o);
        o.signal_after_stderr = last_line;
        o.signal = SIGTERM;
        o.timeout_seconds = 300;
        std::mutex mutex;
        std::string err_so_far;
        o.on_stderr = [&](const std::string& err) {
            std::lock_guard lock(mutex);
            err_so_far = err;
        };
        std::atomic<bool> done{false};
        std::thread player([&] {
            const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(280);
            for (const Reaction& r : reactions) {
                std::string rest;
                while (!done && std::chrono::steady_clock::now() < limit) {
                    {
                        std::lock_guard lock(mutex);
                        const std::size_t at = err_so_far.find(r.line);
                        if (at != std::string::npos && err_so_far.find('\n', at) != std::string::npos) {
                            rest = cvtest::rest_of_line(err_so_far, r.line);
                            break;
                        }
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                }
                if (done || std::chrono::steady_clock::now() >= limit) return;
                r.act(rest);
            }
        });
        const RunResult result = cvtest::run_program(program(), o);
        done = true;
        player.join();
        return result;
    }
};

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool inside(const Rect& o) const {
        return x >= o.x && y >= o.y && x + width <= o.x + o.width && y + height <= o.y + o.height;
    }
};

std::string describe(const Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

// A prompt as the test game says it: its panel, the top of its buttons' row,
// its shown buttons and how its text is scrolled.
struct SaidPrompt {
    Rect panel;
    int buttons = 0;
    std::vector<Rect> button;
    int scrolled = -1, range = -1, wider = -1;
};

SaidPrompt read_prompt(const std::string& said) {
    SaidPrompt p;
    std::sscanf(said.c_str(), "panel %d,%d %dx%d, buttons at %d", &p.panel.x, &p.panel.y, &p.panel.width,
                &p.panel.height, &p.buttons);
    for (std::size_t at = said.find(", button "); at != std::string::npos; at = said.find(", button ", at + 1)) {
        Rect b;
        if (std::sscanf(said.c_str() + at, ", button %d,%d %dx%d", &b.x, &b.y, &b.width, &b.height) == 4)
            p.button.push_back(b);
    }
    const std::size_t text = said.find(", text scrolled ");
    if (text != std::string::npos)
        std::sscanf(said.c_str() + text, ", text scrolled %d of %d, %d wider", &p.scrolled, &p.range, &p.wider);
    return p;
}

// Two prompts of fifty lines, each with a word of 200 characters: fifty
// dropped files that hold no mod ("Error Installing Mods", one button), and
// fifty mods dropped over installed ones ("Overwrite Mods?", two). Each
// prompt fits the window with its buttons in its panel; the wheel over its
// text scrolls it; no word runs past the panel; a click on its first button
// closes it.
TEST_F(RunGameLongTexts, APromptOfFiftyLinesOfLongWordsScrollsAndItsButtonsAnswerAClick) {
    std::vector<std::string> empty_files, mod_files;
    std::vector<std::pair<fs::path, std::string>> installed_mods;  // written again before each run
    fs::create_directories(dir_ / "new");
    for (int i = 0; i < 50; ++i) {
        std::string name(200, static_cast<char>('a' + i % 26));
        name.replace(0, 2, std::to_string(10 + i));
        const fs::path file = dir_ / (name + ".zip");
        cvtest::write_file(file, cvtest::make_zip({{"readme.txt", "no mods in here"}}));
        empty_files.push_back(file.string());
        // An installed mod and a newer one of the same file name, its name one long word.
        const std::string id = "mod_" + std::to_string(i);
        const std::string named = R"(, "display_name": ")" + name + R"(")";
        const std::string installed = manifest(id, named);
        installed_mods.emplace_back(settings() / "mods" / (id + ".nrm"), cvtest::make_zip({{"mod.json", installed}}));
        std::string newer = installed;
        newer.replace(newer.find("\"1.0.0\""), 7, "\"1.1.0\"");
        const fs::path dropped = dir_ / "new" / (id + ".nrm");
        cvtest::write_file(dropped, cvtest::make_zip({{"mod.json", newer}}));
        mod_files.push_back(dropped.string());
    }
    const auto joined = [](const std::vector<std::string>& files) {
        std::string drop;
        for (const std::string& f : files) drop += (drop.empty() ? "" : "|") + f;
        return drop;
    };
    const struct {
        const char* header;
        std::vector<std::string> files;
        std::vector<std::string> buttons;  // the shown buttons' texts, in order
        std::function<std::string(int)> line;  // the body's line of file i
    } prompts[] = {
        {"Error Installing Mods", empty_files, {"OK"},
         [&](int i) { return "No mods found in " + fs::path(empty_files[i]).filename().string() + "."; }},
        {"Overwrite Mods?", mod_files, {"Overwrite", "Cancel"},
         [&](int i) {
             std::string name(200, static_cast<char>('a' + i % 26));
             name.replace(0, 2, std::to_string(10 + i));
             return name + " (1.0.0 -> 1.1.0)";
         }},
    };
    for (const auto& prompt : prompts)
        for (const WindowSize& size : kSizes) {
            SCOPED_TRACE(std::string(prompt.header) + ", " + size_name(size));
            rhitest::VirtualDisplay display(size.width, size.height);
            if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
            fs::remove_all(settings() / "mods");
            fs::create_directories(settings() / "mods");
            for (const auto& [path, bytes] : installed_mods) cvtest::write_file(path, bytes);
            SaidPrompt shown;
            std::string said, clicked;
            const Rect window{0, 0, size.width, size.height};
            const RunResult r = run_as_a_player(
                display, size, options({}), joined(prompt.files) + ";prompt;scrolled;closed",
                {{"test: prompt (step 2): ",
                  [&](const std::string& line) {
                      said = line;
                      shown = read_prompt(line);
                      cvtest::keep_screen(cvtest::grabScreen(display.name()),
                                          std::string("prompt-fifty-lines-") + (prompt.buttons.size() == 1 ? "info-" : "question-") +
                                              size_name(size));
                      // The wheel over the text, between the header and the buttons.
                      const cvtest::WindowBox at = cvtest::shown_window(display.name()).value_or(cvtest::WindowBox{});
                      cvtest::wheel_screen(display.name(), at.x + shown.panel.x + shown.panel.width / 2,
                                           at.y + (shown.panel.y + shown.buttons) / 2 + 20, 5);
                  }},
                 {"test: prompt scrolled (step 3): ",
                  [&](const std::string&) {
                      if (shown.button.empty()) return;
                      const Rect& first = shown.button.front();
                      const cvtest::WindowBox at = cvtest::shown_window(display.name()).value_or(cvtest::WindowBox{});
                      const int x = at.x + first.x + first.width / 2, y = at.y + first.y + first.height / 2;
                      clicked = std::to_string(x) + "," + std::to_string(y);
                      cvtest::click_screen(display.name(), x, y);
                  }}},
                "test: prompt closed (step 4): ");
            if (r.err.find("Unable to find compatible graphics device") != std::string::npos) GTEST_SKIP() << "no Vulkan";
            ASSERT_FALSE(r.timed_out) << r.err;
            // The whole text: a line for each file.
            const std::string body =
                cvtest::rest_of_line(r.err, std::string("test: drop step 1 done: settings on mods, prompt \"") + prompt.header + "\": ");
            int missing = 0;
            for (int i = 0; i < 50; ++i) missing += body.find(prompt.line(i)) == std::string::npos;
            EXPECT_EQ(missing, 0) << "lines missing from the prompt, the first: " << prompt.line(0) << "\nin: " << body.substr(0, 2000);
            EXPECT_TRUE(shown.panel.inside(window)) << "the panel is at " << describe(shown.panel);
            ASSERT_EQ(shown.button.size(), prompt.buttons.size()) << said;
            for (std::size_t b = 0; b < shown.button.size(); ++b) {
                EXPECT_TRUE(shown.button[b].inside(shown.panel))
                    << prompt.buttons[b] << " is at " << describe(shown.button[b]) << ", the panel at " << describe(shown.panel);
                EXPECT_NE(said.find("\"" + prompt.buttons[b] + "\""), std::string::npos) << said;
            }
            EXPECT_GT(shown.range, 0) << "the text is not longer than its box";
            EXPECT_EQ(shown.scrolled, 0);
            EXPECT_EQ(shown.wider, 0) << "a word runs past the prompt's text box";
            const std::string scrolled = cvtest::rest_of_line(r.err, "test: prompt scrolled (step 3): text at ");
            EXPECT_NE(scrolled.find(" of "), std::string::npos) << r.err;
            EXPECT_FALSE(scrolled.starts_with("0 of")) << "the wheel did not scroll the text";
            EXPECT_EQ(cvtest::rest_of_line(r.err, "test: prompt closed (step 4): "), "yes") << "clicked at " << clicked;
        }
}

// The first player card's profile select as the test game says it.
struct SaidSelect {
    Rect select, list, window;
    bool open = false, shown = false;
    int chosen = -1, count = 0, scrolled = -1, value_past = -1;
    bool read = false;
};

SaidSelect read_select(const std::string& said) {
    SaidSelect s;
    char state[16] = {}, seen[16] = {};
    s.read = std::sscanf(said.c_str(), "select %d,%d %dx%d, %15[a-z], list %d,%d %dx%d in a window of %dx%d, chosen %d of "
                         "%d %15[a-z], scrolled %d, value past the select by %d",
                         &s.select.x, &s.select.y, &s.select.width, &s.select.height, state, &s.list.x, &s.list.y,
                         &s.list.width, &s.list.height, &s.window.width, &s.window.height, &s.chosen, &s.count, seen,
                         &s.scrolled, &s.value_past) == 16;
    s.open = std::string(state) == "open";
    s.shown = std::string(seen) == "shown";
    return s;
}

// The controls page with 63 keyboard profiles to choose from: the first
// player's profile list opened with a click stays inside the window, the wheel
// over it scrolls it, and as Down moves the choice down the open list the list
// follows it.
TEST_F(RunGameLongTexts, AListOf63ProfilesStaysOnTheScreenScrollsWithTheWheelAndFollowsDown) {
    {
        const RunResult first = cvtest::run_program(program(), launcher_options());
        ASSERT_FALSE(first.timed_out) << first.err;
    }
    nlohmann::json controls = nlohmann::json::parse(cvtest::read_file(settings() / "controls.json"), nullptr, false);
    ASSERT_TRUE(controls.is_object() && controls.contains("profiles"));
    nlohmann::json keyboard;
    for (const nlohmann::json& profile : controls["profiles"])
        if (profile.value("key", "") == "keyboard_sp") keyboard = profile;
    ASSERT_TRUE(keyboard.is_object());
    // With the keyboard's own profile and the player's own keyboard profile: 63 entries.
    for (int i = 0; i < 61; ++i) {
        nlohmann::json custom = keyboard;
        custom["key"] = "custom_keyboard_" + std::to_string(i);
        // Those the keys reach last are named with one word of 200 characters.
        custom["name"] = i < 27 ? "Keyboard profile " + std::to_string(i + 1)
                                : std::to_string(i + 1) + std::string(198, static_cast<char>('a' + i % 26));
        custom["custom"] = true;
        controls["profiles"].push_back(custom);
    }
    cvtest::write_file(settings() / "controls.json", controls.dump(4));
    for (const WindowSize& size : kSizes) {
        SCOPED_TRACE(size_name(size));
        rhitest::VirtualDisplay display(size.width, size.height);
        if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
        RunOptions o = options({});
        o.env["CV_TEST_OPEN_SETTINGS"] = "controls@0";
        SaidSelect closed, opened, wheeled;
        const auto screen_point = [&](const Rect& r) {
            const cvtest::WindowBox at = cvtest::shown_window(display.name()).value_or(cvtest::WindowBox{});
            return std::pair{at.x + r.x + r.width / 2, at.y + r.y + r.height / 2};
        };
        const RunResult r = run_as_a_player(
            display, size, o, "select;select:open;select:scrolled;select:chosen=30",
            {{"test: select (step 1): ",
              [&](const std::string& said) {
                  closed = read_select(said);
                  const auto [x, y] = screen_point(closed.select);
                  cvtest::click_screen(display.name(), x, y);
              }},
             {"test: select (step 2): ",
              [&](const std::string& said) {
                  opened = read_select(said);
                  cvtest::keep_screen(cvtest::grabScreen(display.name()), "profile-list-open-" + size_name(size));
                  const auto [x, y] = screen_point(opened.list);
                  cvtest::wheel_screen(display.name(), x, y, 5);
              }},
             {"test: select (step 3): ",
              [&](const std::string& said) {
                  wheeled = read_select(said);
                  const auto [x, y] = screen_point(wheeled.list);
                  for (int i = 0; i < 36; ++i) cvtest::press_screen_key(display.name(), x, y, "Down");
              }}},
            "test: select (step 4): ");
        if (r.err.find("Unable to find compatible graphics device") != std::string::npos) GTEST_SKIP() << "no Vulkan";
        ASSERT_FALSE(r.timed_out) << r.err;
        const Rect window{0, 0, size.width, size.height};
        ASSERT_TRUE(closed.read) << r.err;
        EXPECT_EQ(closed.count, 63);
        EXPECT_FALSE(closed.open);
        ASSERT_TRUE(opened.read) << r.err;
        EXPECT_TRUE(opened.open) << "a click did not open the list";
        EXPECT_TRUE(opened.list.inside(window)) << "the open list is at " << describe(opened.list);
        EXPECT_TRUE(opened.shown) << "the chosen profile is not in the open list's shown part";
        ASSERT_TRUE(wheeled.read) << r.err;
        EXPECT_GT(wheeled.scrolled, 0) << "the wheel did not scroll the list";
        const SaidSelect last = read_select(cvtest::rest_of_line(r.err, "test: select (step 4): "));
        ASSERT_TRUE(last.read) << r.err;
        EXPECT_TRUE(last.open);
        EXPECT_GE(last.chosen, 30) << "Down did not move the choice";
        EXPECT_TRUE(last.shown) << "the open list did not follow the choice to " << last.chosen;
        EXPECT_TRUE(last.list.inside(window)) << "the open list is at " << describe(last.list);
        EXPECT_EQ(last.value_past, 0) << "the chosen profile's long name runs past the select";
    }
}

// A mod whose Configure dialog holds 200 options: first a choice of 20 long
// entries (ten of several words, ten of one 60-character word), then Bools
// and Numbers by turns, each described with a word of 300 characters.
std::string many_options_schema() {
    nlohmann::json choices = nlohmann::json::array();
    for (int i = 0; i < 10; ++i) choices.push_back("a choice of several words, number " + std::to_string(i + 1));
    for (int i = 0; i < 10; ++i) choices.push_back(std::string(59, static_cast<char>('a' + i)) + std::to_string(i));
    nlohmann::json options = nlohmann::json::array();
    options.push_back({{"id", "style"}, {"name", "Style"}, {"type", "Enum"}, {"options", choices},
                       {"default", choices[0]}});
    for (int i = 1; i < 200; ++i) {
        const std::string n = std::to_string(i);
        if (i % 2 == 1)
            options.push_back({{"id", "flag_" + n}, {"name", "Flag " + n}, {"type", "Bool"}, {"default", false},
                               {"description", "Turns on " + std::string(300, 'f') + " " + n}});
        else
            options.push_back({{"id", "amount_" + n}, {"name", "Amount " + n}, {"type", "Number"}, {"min", 0},
                               {"max", 10}, {"step", 1}, {"precision", 0}, {"percent", false}, {"default", 5},
                               {"description", "How many " + std::string(300, 'n') + " " + n}});
    }
    return ", \"config_schema\": " + nlohmann::json{{"options", options}}.dump();
}

// What the test game says of the Configure button and the dialog.
struct SaidConfig {
    Rect configure, list;
    int wider = -1, choices_right = 0, list_right = 0, names_left = 0, list_left = 0, description_past = -1;
    bool open = false, read = false;
    std::string focused;
};

SaidConfig read_config(const std::string& said) {
    SaidConfig c;
    std::sscanf(said.c_str(), "configure %d,%d %dx%d", &c.configure.x, &c.configure.y, &c.configure.width,
                &c.configure.height);
    const std::size_t open = said.find(", dialog open, ");
    c.open = open != std::string::npos;
    if (c.open)
        c.read = std::sscanf(said.c_str() + open,
                             ", dialog open, list %d,%d %dx%d, wider by %d, choices right %d of %d, names left %d of %d, "
                             "description past the dialog by %d",
                             &c.list.x, &c.list.y, &c.list.width, &c.list.height, &c.wider, &c.choices_right,
                             &c.list_right, &c.names_left, &c.list_left, &c.description_past) == 10;
    const std::size_t focused = said.find(", focused ");
    if (focused != std::string::npos) c.focused = said.substr(focused + 10);
    return c;
}

// A mod's Configure dialog with 200 options, opened with a click on Configure:
// the long choices wrap inside the dialog and keep the option names on the
// screen; Down moves the focus through the options and the list shows each
// focused control.
TEST_F(RunGameLongTexts, AConfigureDialogOf200OptionsKeepsItsChoicesInsideAndShowsTheFocusedControl) {
    fs::create_directories(settings() / "mods");
    cvtest::write_file(settings() / "mods" / "options.nrm",
                       cvtest::make_zip({{"mod.json", manifest("many_options", many_options_schema())}}));
    for (const WindowSize& size : kSizes) {
        SCOPED_TRACE(size_name(size));
        rhitest::VirtualDisplay display(size.width, size.height);
        if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
        RunOptions o = options({});
        o.env["CV_TEST_OPEN_SETTINGS"] = "mods@0";
        SaidConfig before, opened;
        const auto screen_point = [&](const Rect& r) {
            const cvtest::WindowBox at = cvtest::shown_window(display.name()).value_or(cvtest::WindowBox{});
            return std::pair{at.x + r.x + r.width / 2, at.y + r.y + r.height / 2};
        };
        const RunResult r = run_as_a_player(
            display, size, o, "config;config:open;config:focused=40",
            {{"test: config (step 1): ",
              [&](const std::string& said) {
                  before = read_config(said);
                  const auto [x, y] = screen_point(before.configure);
                  cvtest::click_screen(display.name(), x, y);
              }},
             {"test: config (step 2): ",
              [&](const std::string& said) {
                  opened = read_config(said);
                  cvtest::keep_screen(cvtest::grabScreen(display.name()), "configure-dialog-" + size_name(size));
                  const auto [x, y] = screen_point(opened.list);
                  // Until the program has ended (no window is there).
                  for (int i = 0; i < 90; ++i)
                      if (!cvtest::press_screen_key(display.name(), x, y, "Down")) break;
              }}},
            "test: config (step 3): ");
        if (r.err.find("Unable to find compatible graphics device") != std::string::npos) GTEST_SKIP() << "no Vulkan";
        ASSERT_FALSE(r.timed_out) << r.err;
        ASSERT_TRUE(opened.read) << "the dialog did not open\n" << r.err;
        EXPECT_EQ(opened.wider, 0) << "the options are wider than their list";
        EXPECT_LE(opened.choices_right, opened.list_right) << "a choice runs past the dialog's right edge";
        EXPECT_GE(opened.names_left, opened.list_left) << "the option names are pushed off";
        EXPECT_GE(opened.names_left, 0);
        EXPECT_LE(opened.list_right, size.width);
        const SaidConfig last = read_config(cvtest::rest_of_line(r.err, "test: config (step 3): "));
        ASSERT_TRUE(last.read) << r.err;
        EXPECT_NE(last.focused.find(" inside"), std::string::npos) << "the focused control " << last.focused;
        EXPECT_NE(last.focused.find("_"), std::string::npos) << "Down did not reach the options past the choice";
        EXPECT_EQ(last.description_past, 0) << "the focused option's description runs past the dialog";
    }
}

// The screen once `shows(screen)` holds, read again and again; the last read
// after a minute (a program that never draws it: the test's checks then say
// what the screen shows instead).
cvtest::ScreenImage screen_showing(const std::string& display,
                                   const std::function<bool(const cvtest::ScreenImage&)>& shows) {
    cvtest::ScreenReader reader(display);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    cvtest::ScreenImage shot = reader.grab();
    while (!shows(shot) && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        shot = reader.grab();
    }
    return shot;
}

// The rows and columns of `shot` inside `box` (window pixels, the window at
// `at`) whose pixels `marked` picks: the first and last of each, inclusive.
struct Marks {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1, count = 0;
};

Marks marks(const cvtest::ScreenImage& shot, const cvtest::WindowBox& at, const Rect& box,
            const std::function<bool(int x, int y, uint32_t pixel)>& marked) {
    Marks m;
    for (int y = std::max(0, box.y); y < box.y + box.height && at.y + y < shot.height; ++y)
        for (int x = std::max(0, box.x); x < box.x + box.width && at.x + x < shot.width; ++x) {
            if (at.x + x < 0 || at.y + y < 0) continue;
            if (!marked(x, y, shot.pixels[size_t(at.y + y) * size_t(shot.width) + size_t(at.x + x)])) continue;
            ++m.count;
            m.left = std::min(m.left, x);
            m.right = std::max(m.right, x);
            m.top = std::min(m.top, y);
            m.bottom = std::max(m.bottom, y);
        }
    return m;
}

// The light grey of the menus' text (the theme's text colours, anti-aliased).
bool text_ink(uint32_t p) { return (p >> 16 & 0xFF) > 150 && (p >> 8 & 0xFF) > 150 && (p & 0xFF) > 150; }

// The first player's profile box on the controls page, as a player first sees
// it: its shown value ("Keyboard (SP)", the profile a new player has) is drawn
// whole and centred in the box, the top and the bottom rows of its text inside
// the box, at 800x600, 1280x720 and 640x480.
TEST_F(RunGameLongTexts, TheProfileBoxShowsItsValueWholeAndCentred) {
    for (const WindowSize& size : {kSizes[0], kSizes[1], WindowSize{640, 480}}) {
        SCOPED_TRACE(size_name(size));
        rhitest::VirtualDisplay display(size.width, size.height);
        if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
        RunOptions o = options({});
        o.env["CV_TEST_OPEN_SETTINGS"] = "controls@0";
        SaidSelect shown;
        Marks text;
        Rect inside;
        const RunResult r = run_as_a_player(
            display, size, o, "select;select:open",
            {{"test: select (step 1): ",
              [&](const std::string& said) {
                  shown = read_select(said);
                  const cvtest::WindowBox at = cvtest::shown_window(display.name()).value_or(cvtest::WindowBox{});
                  // Inside the box's border, left of the caret (the right third).
                  inside = {shown.select.x + 3, shown.select.y + 2, shown.select.width * 2 / 3 - 3,
                            shown.select.height - 4};
                  const auto ink = [&](const cvtest::ScreenImage& screen) {
                      return marks(screen, at, inside, [](int, int, uint32_t p) { return text_ink(p); });
                  };
                  // Until the box shows its text.
                  const cvtest::ScreenImage shot =
                      screen_showing(display.name(), [&](const cvtest::ScreenImage& screen) { return ink(screen).count > 20; });
                  cvtest::keep_screen(shot, "profile-box-" + size_name(size));
                  text = ink(shot);
                  cvtest::click_screen(display.name(), at.x + shown.select.x + shown.select.width / 2,
                                       at.y + shown.select.y + shown.select.height / 2);
              }}},
            "test: select (step 2): ");
        if (r.err.find("Unable to find compatible graphics device") != std::string::npos) GTEST_SKIP() << "no Vulkan";
        ASSERT_FALSE(r.timed_out) << r.err;
        ASSERT_TRUE(shown.read) << r.err;
        ASSERT_GT(text.count, 20) << "no text in the profile box at " << describe(shown.select);
        const int middle = shown.select.y + shown.select.height / 2;
        const int height = text.bottom - text.top + 1;
        EXPECT_GT(text.top, inside.y) << "the text's top row touches the box's top";
        EXPECT_LT(text.bottom, inside.y + inside.height - 1) << "the text's bottom row touches the box's bottom";
        EXPECT_LT(text.top, middle - 1) << "the text's upper half is cut away: rows " << text.top << " to "
                                        << text.bottom << " in the box " << describe(shown.select);
        EXPECT_GT(text.bottom, middle + 1);
        // Centred: as much room above the text as below it, a pixel or two apart.
        EXPECT_LE(std::abs((text.top + text.bottom) / 2 - middle), std::max(2, height / 5))
            << "rows " << text.top << " to " << text.bottom << " in the box " << describe(shown.select);
    }
}

// A long path typed in "Open File" (what "Load ROM" asks where no file dialog
// can be shown), the field clicked and the path typed key by key through the
// X server: what the typing draws stays
// inside the text field, none of it on either side of the field in the
// dialog's panel, and the caret is in view at the field's right edge, after
// the last character typed.
TEST_F(RunGameLongTexts, APathTypedInOpenFileStaysInsideItsFieldWithTheCaretInView) {
    std::string path = "/home/player/games";
    while (path.size() < 300) path += "/dumps-" + std::to_string(path.size()) + "/copy.of.the.cartridge";
    const std::string typed = std::to_string(path.size());
    for (const WindowSize& size : kSizes) {
        SCOPED_TRACE(size_name(size));
        rhitest::VirtualDisplay display(size.width, size.height);
        if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
        Rect field, content, panel;
        cvtest::ScreenImage before, after;
        cvtest::WindowBox at;
        const auto read_field = [&](const std::string& said) {
            return std::sscanf(said.c_str(), "field %d,%d %dx%d, content %d,%d %dx%d, panel %d,%d %dx%d", &field.x,
                               &field.y, &field.width, &field.height, &content.x, &content.y, &content.width,
                               &content.height, &panel.x, &panel.y, &panel.width, &panel.height) == 12;
        };
        bool read = false;
        // "Load ROM" (the launcher's first entry) pressed in mouse mode; then
        // the field shown, once the menus took the click in it, once the path
        // is typed; then one more key.
        const RunResult r = run_as_a_player(
            display, size, options({}),
            "mouse;press:Return,Return;field;field:clicked;field:" + typed + ";field:" + std::to_string(path.size() + 1),
            {{"test: field (step 3): ",
              [&](const std::string& said) {
                  read = read_field(said);
                  at = cvtest::shown_window(display.name()).value_or(cvtest::WindowBox{});
                  // A click in the field first, as a player starts typing.
                  cvtest::click_screen(display.name(), at.x + field.x + field.width / 2,
                                       at.y + field.y + field.height / 2);
              }},
             {"test: field (step 4): ",
              [&](const std::string&) {
                  // The field as the click left it, before any typing.
                  before = cvtest::grabScreen(display.name());
                  cvtest::type_screen_text(display.name(), at.x + field.x + field.width / 2,
                                           at.y + field.y + field.height / 2, path);
              }},
             {"test: field (step 5): ",
              [&](const std::string&) {
                  // Until the field shows the typed text with the caret at its right edge.
                  after = screen_showing(display.name(), [&](const cvtest::ScreenImage& screen) {
                      if (screen.width != before.width || screen.height != before.height) return false;
                      const Marks typed_in = marks(screen, at, field, [&](int x, int y, uint32_t p) {
                          return p != before.pixels[size_t(at.y + y) * size_t(before.width) + size_t(at.x + x)];
                      });
                      return typed_in.count > 100 && typed_in.right >= content.x + content.width - 4;
                  });
                  cvtest::keep_screen(after, "open-file-typed-" + size_name(size));
                  cvtest::type_screen_text(display.name(), at.x + field.x + field.width / 2,
                                           at.y + field.y + field.height / 2, "x");
              }}},
            "test: field (step 6): ");
        if (r.err.find("Unable to find compatible graphics device") != std::string::npos) GTEST_SKIP() << "no Vulkan";
        ASSERT_FALSE(r.timed_out) << r.err;
        ASSERT_TRUE(read) << r.err;
        ASSERT_NE(cvtest::rest_of_line(r.err, "test: field (step 5): ").find(", " + typed + " characters"),
                  std::string::npos)
            << r.err;
        ASSERT_EQ(before.width, after.width);
        ASSERT_EQ(before.height, after.height);
        ASSERT_FALSE(after.pixels.empty());
        const auto changed = [&](int x, int y, uint32_t p) {
            return p != before.pixels[size_t(at.y + y) * size_t(before.width) + size_t(at.x + x)];
        };
        // Beside the field, across the panel in the field's rows: nothing changed.
        const Rect left{panel.x, field.y, field.x - panel.x, field.height};
        const Rect right{field.x + field.width, field.y, panel.x + panel.width - field.x - field.width, field.height};
        const Marks past_left = marks(after, at, left, changed), past_right = marks(after, at, right, changed);
        EXPECT_EQ(past_left.count, 0) << "the typed text is drawn left of the field, out to x " << past_left.left
                                      << " (the field " << describe(field) << ", the panel " << describe(panel) << ")";
        EXPECT_EQ(past_right.count, 0) << "the typed text is drawn right of the field, out to x " << past_right.right;
        // Inside the field, within its box: the text, and the caret at its right end.
        const Marks inside = marks(after, at, field, changed);
        EXPECT_GT(inside.count, 100) << "the typed text is not shown in the field " << describe(field);
        EXPECT_LE(inside.right, content.x + content.width) << "drawn past the field's text box " << describe(content);
        EXPECT_GE(inside.left, content.x - 1) << "drawn past the field's text box " << describe(content);
        const Rect caret_column{inside.right, field.y, 1, field.height};
        const Marks caret = marks(after, at, caret_column, changed);
        EXPECT_GE(inside.right, content.x + content.width - 4)
            << "no caret at the field's right edge: the last column drawn is x " << inside.right << ", the field's text box "
            << describe(content);
        EXPECT_GE(caret.bottom - caret.top + 1, content.height * 2 / 3)
            << "the last column drawn in the field, x " << inside.right << ", is no caret";
    }
}

}  // namespace

// Two prompts in a row, each of fifty lines (fifty dropped files that hold no
// mod): the first scrolled to its end with End and answered, the second opens
// at its top, its first lines in sight, in both window sizes.
TEST_F(RunGameLongTexts, APromptOpensAtItsTopWhereverTheLastOneWasLeft) {
    std::string drop;
    for (int i = 0; i < 50; ++i) {
        const fs::path file = dir_ / ("empty_" + std::to_string(10 + i) + ".zip");
        cvtest::write_file(file, cvtest::make_zip({{"readme.txt", "no mods in here"}}));
        drop += (drop.empty() ? "" : "|") + file.string();
    }
    for (const WindowSize& size : kSizes) {
        SCOPED_TRACE(size_name(size));
        rhitest::VirtualDisplay display(size.width, size.height);
        if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
        SaidPrompt first;
        const auto over = [&](const Rect& r) {
            const cvtest::WindowBox at = cvtest::shown_window(display.name()).value_or(cvtest::WindowBox{});
            return std::pair{at.x + r.x + r.width / 2, at.y + r.y + r.height / 2};
        };
        const RunResult r = run_as_a_player(
            display, size, options({}), drop + ";prompt;scrolled:end;closed;" + drop + ";prompt",
            {{"test: prompt (step 2): ",
              [&](const std::string& line) {
                  first = read_prompt(line);
                  const auto [x, y] = over(first.panel);
                  cvtest::press_screen_key(display.name(), x, y, "End");
              }},
             {"test: prompt scrolled (step 3): ",
              [&](const std::string&) {
                  if (first.button.empty()) return;
                  const auto [x, y] = over(first.button.front());
                  cvtest::click_screen(display.name(), x, y);
              }}},
            "test: prompt (step 6): ");
        if (r.err.find("Unable to find compatible graphics device") != std::string::npos) GTEST_SKIP() << "no Vulkan";
        ASSERT_FALSE(r.timed_out) << r.err;
        EXPECT_EQ(first.scrolled, 0) << "the first prompt did not open at its top";
        const std::string scrolled = cvtest::rest_of_line(r.err, "test: prompt scrolled (step 3): text at ");
        int top = -1, range = -1;
        EXPECT_EQ(std::sscanf(scrolled.c_str(), "%d of %d", &top, &range), 2) << r.err;
        EXPECT_GT(top, 0) << "End did not scroll the first prompt";
        EXPECT_EQ(top, range) << "End did not scroll the first prompt to its end";
        EXPECT_EQ(cvtest::rest_of_line(r.err, "test: prompt closed (step 4): "), "yes");
        const SaidPrompt second = read_prompt(cvtest::rest_of_line(r.err, "test: prompt (step 6): "));
        EXPECT_GT(second.range, 0) << "the second prompt's text is not longer than its box\n" << r.err;
        EXPECT_EQ(second.scrolled, 0) << "the second prompt opened where the first was left";
    }
}

// A mod's Configure dialog with 40 options, opened with a click on Configure
// (the focus on its Back button, below the options): End takes the focus to
// the last option and shows it, and Page Up takes it up with the view, to an
// option the list shows.
TEST_F(RunGameLongTexts, InConfigureEndAndPageUpMoveTheFocusWithTheOptions) {
    nlohmann::json forty = nlohmann::json::array();
    for (int i = 0; i < 40; ++i)
        forty.push_back({{"id", "flag_" + std::to_string(i)}, {"name", "Flag " + std::to_string(i)}, {"type", "Bool"},
                           {"default", false}});
    fs::create_directories(settings() / "mods");
    cvtest::write_file(
        settings() / "mods" / "forty.nrm",
        cvtest::make_zip({{"mod.json", manifest("forty_options", ", \"config_schema\": " +
                                                                     nlohmann::json{{"options", forty}}.dump())}}));
    for (const WindowSize& size : kSizes) {
        SCOPED_TRACE(size_name(size));
        rhitest::VirtualDisplay display(size.width, size.height);
        if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
        RunOptions o = options({});
        o.env["CV_TEST_OPEN_SETTINGS"] = "mods@0";
        SaidConfig opened;
        std::pair<int, int> at_list;
        const auto over = [&](const Rect& r) {
            const cvtest::WindowBox at = cvtest::shown_window(display.name()).value_or(cvtest::WindowBox{});
            return std::pair{at.x + r.x + r.width / 2, at.y + r.y + r.height / 2};
        };
        const RunResult r = run_as_a_player(
            display, size, o, "config;config:open;config:focused=39;config:focused<39",
            {{"test: config (step 1): ",
              [&](const std::string& said) {
                  const auto [x, y] = over(read_config(said).configure);
                  cvtest::click_screen(display.name(), x, y);
              }},
             {"test: config (step 2): ",
              [&](const std::string& said) {
                  opened = read_config(said);
                  at_list = over(opened.list);
                  cvtest::press_screen_key(display.name(), at_list.first, at_list.second, "End");
              }},
             {"test: config (step 3): ",
              [&](const std::string&) {
                  cvtest::press_screen_key(display.name(), at_list.first, at_list.second, "Prior");
              }}},
            "test: config (step 4): ");
        if (r.err.find("Unable to find compatible graphics device") != std::string::npos) GTEST_SKIP() << "no Vulkan";
        ASSERT_FALSE(r.timed_out) << r.err;
        ASSERT_TRUE(opened.read) << "the dialog did not open\n" << r.err;
        const SaidConfig ended = read_config(cvtest::rest_of_line(r.err, "test: config (step 3): "));
        EXPECT_EQ(ended.focused, "flag_39 inside") << "End did not take the focus to the last option";
        const SaidConfig paged = read_config(cvtest::rest_of_line(r.err, "test: config (step 4): "));
        EXPECT_NE(paged.focused.find(" inside"), std::string::npos) << "after Page Up the focus is on " << paged.focused;
        EXPECT_EQ(paged.focused.rfind("flag_", 0), 0u) << "Page Up took the focus out of the options";
        EXPECT_NE(paged.focused, "flag_39 inside") << "Page Up left the focus where it was";
    }
}
