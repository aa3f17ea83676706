// The settings' mods page with a player's mod folder: many mods, files that
// cannot be opened, long descriptions, many authors and names or versions that
// are one long word, in an 800 x 600 and a 1280 x 720 window on a virtual X
// server with lavapipe. Played as a player plays it, with the mouse and the
// keys sent through the X server: every button of the page's footer and of the
// details panel lies on the screen inside the settings' panel and answers a
// click there, nothing is drawn past the panel's right edge, and the list's
// last row is reached by the wheel and by the keys and then lies wholly inside
// the part of the list that is shown.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/port/kept_screens.h"
#include "tests/port/mods_page_run.h"
#include "tests/port/pointer_wheel.h"
#include "tests/port/program_run.h"
#include "tests/port/screen_probes.h"
#include "tests/renderer/support/pointer_clicks.h"
#include "tests/support/mod_package.h"

namespace fs = std::filesystem;

namespace {

using cvtest::PageBox;
using cvtest::PageReport;
using Folder = cvtest::ModsFolder;

// Light pixels (text, icons) of the screen inside `b` (window pixels), the
// window being at (`wx`, `wy`) of the screen.
int light_pixels(const cvtest::ScreenImage& shot, const PageBox& b, int wx, int wy) {
    int n = 0;
    for (int y = std::max(0, wy + b.y); y < std::min(shot.height, wy + b.bottom()); ++y) {
        for (int x = std::max(0, wx + b.x); x < std::min(shot.width, wx + b.right()); ++x) {
            const uint32_t p = shot.pixels[size_t(y) * size_t(shot.width) + size_t(x)];
            if ((p >> 16 & 0xFF) > 150 && (p >> 8 & 0xFF) > 150 && (p & 0xFF) > 150) ++n;
        }
    }
    return n;
}

// Pixels of the screen inside `b` that stand out from the colour most of the
// box shows (a label's text, a toggle's knob, an icon): what makes a button
// seen.
int marked_pixels(const cvtest::ScreenImage& shot, const PageBox& b, int wx, int wy) {
    std::map<uint32_t, int> counts;
    std::vector<uint32_t> seen;
    for (int y = std::max(0, wy + b.y); y < std::min(shot.height, wy + b.bottom()); ++y)
        for (int x = std::max(0, wx + b.x); x < std::min(shot.width, wx + b.right()); ++x)
            seen.push_back(shot.pixels[size_t(y) * size_t(shot.width) + size_t(x)]);
    if (seen.empty()) return 0;
    for (uint32_t p : seen) ++counts[p];
    uint32_t most = 0;
    int most_count = 0;
    for (const auto& [p, n] : counts)
        if (n > most_count) most = p, most_count = n;
    int n = 0;
    for (uint32_t p : seen) {
        int d = 0;
        for (int shift : {16, 8, 0}) d += std::abs(int(p >> shift & 0xFF) - int(most >> shift & 0xFF));
        if (d > 120) ++n;
    }
    return n;
}

// The screen once it shows what `shows` looks for, or as it is after `seconds`
// when it never does (the check that follows then says what is missing).
cvtest::ScreenImage screen_once(cvtest::ScreenReader& reader,
                                const std::function<bool(const cvtest::ScreenImage&)>& shows, int seconds = 30) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    cvtest::ScreenImage shot = reader.grab();
    while (!shows(shot) && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        shot = reader.grab();
    }
    return shot;
}

struct Case {
    const char* name;
    Folder folder;
};

class RunGameModsPage : public cvtest::ModsPageRun {
protected:
    // Plays the page in a `width` x `height` window; the failures found, one
    // line each. `ran` false when the test cannot run here.
    std::vector<std::string> play(const Case& c, int width, int height, bool& ran, std::string& err_out) {
        std::vector<std::string> failures;
        const std::string what = std::string(c.name) + " at " + std::to_string(width) + "x" + std::to_string(height);
        const std::vector<std::string> run = play_in_window(
            width, height, what,
            [&](const std::string& display, const cvtest::Said& said) { play_page(c, display, said, what, failures); },
            ran, err_out);
        failures.insert(failures.end(), run.begin(), run.end());
        return failures;
    }

    void play_page(const Case& c, const std::string& display, const std::function<std::string()>& said,
                   const std::string& what, std::vector<std::string>& failures) {
        const auto fail = [&](const std::string& text, const PageReport* r) {
            failures.push_back(what + ": " + text + (r ? "\n  report: " + r->line : std::string()));
        };
        if (!heard(said, "[cv-mods] mod list of cv:", 1)) return fail("no mod list", nullptr);
        std::optional<PageReport> first =
            at_rest(said, [&](const PageReport& now) { return now.rows == c.folder.mods; });
        std::optional<cvtest::WindowBox> window = cvtest::shown_window(display);
        if (!first || !window) {
            const std::optional<PageReport> last = last_report(said());
            return fail("no page report with " + std::to_string(c.folder.mods) + " rows or no window",
                        last ? &*last : nullptr);
        }
        const PageReport& r = *first;
        const int wx = window->x, wy = window->y;
        const PageBox screen{0, 0, window->width, window->height, true};
        cvtest::ScreenReader reader(display);

        // Every button the player needs: on the screen, inside the settings'
        // panel, drawn there (the screen read until it shows them all, as the
        // player sees it once it is drawn).
        const std::vector<std::string> buttons = c.folder.mods > 0
                                                     ? std::vector<std::string>{"install", "refresh", "open", "toggle",
                                                                                "configure"}
                                                     : std::vector<std::string>{"install", "refresh", "open"};
        const cvtest::ScreenImage shot = screen_once(reader, [&](const cvtest::ScreenImage& now) {
            for (const std::string& b : buttons)
                if (r[b].inside(screen) && marked_pixels(now, r[b], wx, wy) < 20) return false;
            return true;
        });
        cvtest::keep_screen(shot, std::string("mods-page-case-") + c.name + "-" + std::to_string(screen.w));
        for (const std::string& b : buttons) {
            if (!r[b].inside(screen)) fail(b + " at " + r[b].text() + " is not on the screen", &r);
            if (!r[b].inside(r["panel"])) fail(b + " at " + r[b].text() + " is not inside the panel", &r);
            if (r[b].inside(screen) && marked_pixels(shot, r[b], wx, wy) < 20)
                fail(b + " at " + r[b].text() + " is not drawn there", &r);
        }
        // Nothing the page shows runs past the panel's right edge.
        const PageBox panel = r["panel"];
        const PageBox beside{panel.right() + 3, panel.y, screen.w - panel.right() - 3, panel.h, true};
        if (beside.w > 0 && light_pixels(shot, beside, wx, wy) > 0)
            fail("text drawn right of the panel, in " + beside.text(), &r);
        // Nor a long name past the list's right edge, into the details panel
        // beside the last of the three rows (where the panel shows nothing of
        // its own: the rows' names are the case's only long words).
        const PageBox row = r["last row"], list = r["list"];
        const PageBox right_of_row{list.right() + 2, row.y, panel.right() - list.right() - 4, row.h, true};
        if (c.folder.one_word_names && row.known && list.known && row.bottom() < r["toggle"].y &&
            light_pixels(shot, right_of_row, wx, wy) > 0)
            fail("text drawn right of the list, in " + right_of_row.text(), &r);
        if (c.folder.unopenable > 0 && !r["failures"].inside(panel))
            fail("the files that could not be opened lie outside the panel", &r);
        if (!failures.empty()) return;

        if (c.folder.mods > 0) {
            reach_last_row_by_wheel(display, said, r, screen, fail);
            reach_last_row_by_keys(display, said, r, screen, fail);
            if (!failures.empty()) return;
            // The player sees it: its name drawn where the row lies.
            const std::optional<PageReport> now = last_report(said());
            const cvtest::ScreenImage reached = screen_once(reader, [&](const cvtest::ScreenImage& shown) {
                return now && marked_pixels(shown, (*now)["last row"], wx, wy) >= 20;
            });
            cvtest::keep_screen(reached, std::string("mods-page-case-") + c.name + "-" + std::to_string(screen.w) +
                                             "-last-row");
            if (!now || marked_pixels(reached, (*now)["last row"], wx, wy) < 20)
                return fail("the last row is not drawn where it lies", now ? &*now : nullptr);
        }
        click_buttons(display, said, wx, wy, c.folder.mods > 0, fail);
    }

    template <typename Fail>
    void reach_last_row_by_wheel(const std::string& display, const std::function<std::string()>& said,
                                 const PageReport& start, const PageBox& screen, Fail fail) {
        // The pointer over the list's part inside the window.
        const PageBox list = start["list"];
        const int x = list.x + list.w / 2;
        const int y = (std::max(list.y, 0) + std::min(list.bottom(), screen.bottom())) / 2;
        // Turned until the list stops moving: a turn the menus took that moved
        // nothing has met the list's end.
        std::optional<PageReport> r = start;
        for (int turns = 0; turns < 200 && r && !last_row_shown(*r, screen); ++turns) {
            const PageReport before = *r;
            cvtest::turn_wheel_screen(display, x, y, 60);
            std::string why;
            r = after_gestures(said, before, cvtest::notches(60), 60, &why);
            if (!r) return fail("sixty wheel notches: " + why, &before);
            if (r->scroll == before.scroll) break;
        }
        if (!r || !last_row_shown(*r, screen))
            fail("the wheel did not bring the last row into the list's shown part", r ? &*r : nullptr);
    }

    template <typename Fail>
    void reach_last_row_by_keys(const std::string& display, const std::function<std::string()>& said,
                                const PageReport& start, const PageBox& screen, Fail fail) {
        const std::string last = "row " + std::to_string(start.rows - 1);
        std::optional<PageReport> r = at_rest(said);
        // Down from wherever the focus is: into the list, then row by row, as
        // quickly as a player taps, a few at a time, never past the last row
        // (one more leaves the list for the footer).
        const auto row_of = [](const std::string& focus) {
            return focus.rfind("row ", 0) == 0 ? std::stoi(focus.substr(4)) : -1;
        };
        for (int rounds = 0; rounds < start.rows + 8 && r && r->focus != last; ++rounds) {
            const std::string before = r->focus;
            const int row = row_of(before);
            const int taps = row < 0 ? 1 : std::min(20, start.rows - 1 - row);
            const PageReport sent_from = *r;
            for (int i = 0; i < taps; ++i) cvtest::press_key_under_pointer(display, "Down");
            const std::string wanted = row < 0 ? std::string() : "row " + std::to_string(row + taps);
            std::string why;
            r = after_gestures(said, sent_from, cvtest::keys(taps), 60, &why);
            if (!r) return fail("Down pressed " + std::to_string(taps) + " times: " + why, &sent_from);
            if (wanted.empty() ? r->focus == before : r->focus != wanted) {
                return fail("Down pressed " + std::to_string(taps) + " times from " + before + " did not reach " +
                                (wanted.empty() ? "another element" : wanted),
                            &*r);
            }
        }
        if (!r || r->focus != last) return fail("the keys did not reach the last row", r ? &*r : nullptr);
        // Scrolled into view as the focus moved.
        if (!last_row_shown(*r, screen))
            fail("the focused last row is not wholly inside the list's shown part", r ? &*r : nullptr);
    }

    template <typename Fail>
    void click_buttons(const std::string& display, const std::function<std::string()>& said, int wx, int wy,
                       bool any_mod, Fail fail) {
        std::optional<PageReport> r = at_rest(said);
        if (!r) return fail("no report to click from", nullptr);
        const auto centre_click = [&](const std::string& name) {
            const PageBox b = (*r)[name];
            cvtest::click_screen(display, wx + b.x + b.w / 2, wy + b.y + b.h / 2);
        };
        // What came of what was sent since `before`, or a failure that says how
        // far the menus got.
        const auto taken = [&](const PageReport& before, const cvtest::TakenInput& sent, const std::string& gesture) {
            std::string why;
            std::optional<PageReport> now = after_gestures(said, before, sent, 60, &why);
            if (!now) fail(gesture + ": " + why, &before);
            return now;
        };
        if (any_mod) {
            PageReport before = *r;
            centre_click("configure");
            if (!(r = taken(before, cvtest::clicks(), "a click on Configure"))) return;
            if (!(r = at_rest(said, [](const PageReport& now) { return now.dialog_open; })))
                return fail("a click on Configure opened no dialog", &before);
            for (int i = 0; i < 3 && r->dialog_open; ++i) {
                before = *r;
                cvtest::press_key_under_pointer(display, "Escape");
                if (!(r = taken(before, cvtest::keys(), "Escape in the Configure dialog"))) return;
            }
            if (r->dialog_open) return fail("the Configure dialog did not close", &*r);
        }
        // Each of the two tells why it cannot do more here (no xdg-open, no
        // zenity) in a prompt, which Escape answers.
        const std::string answered = "[cv-ui] prompt \"";
        const auto answer = [&](const std::string& button) {
            const size_t answers = occurrences(said(), answered);
            const std::optional<PageReport> shown =
                at_rest(said, [](const PageReport& now) { return now.prompt_open; });
            if (!shown) return fail(button + " showed no prompt", &*r);
            cvtest::press_key_under_pointer(display, "Escape");
            if (!taken(*shown, cvtest::keys(), "Escape in the prompt of " + button)) return;
            if (!heard(said, answered, answers + 1)) fail("Escape did not answer what " + button + " showed", &*r);
        };
        PageReport before = *r;
        centre_click("open");
        if (!(r = taken(before, cvtest::clicks(), "a click on \"Open Mods Folder\""))) return;
        if (!heard(said, "xdg-open could not be started", 1)) return fail("a click on \"Open Mods Folder\" did nothing", &*r);
        answer("\"Open Mods Folder\"");
        r = at_rest(said, [](const PageReport& now) { return !now.prompt_open; });
        if (!r) return fail("the prompt of \"Open Mods Folder\" stayed open", nullptr);

        before = *r;
        centre_click("install");
        if (!(r = taken(before, cvtest::clicks(), "a click on \"Install Mods\""))) return;
        if (!heard(said, "[cv-ui] no file dialog could be shown (it needs zenity)", 1))
            return fail("a click on \"Install Mods\" did nothing", &*r);
        answer("\"Install Mods\"");

        const std::string listed = "[cv-mods] mod list of cv:";
        const size_t lists = occurrences(said(), listed);
        r = at_rest(said, [](const PageReport& now) { return !now.prompt_open; });
        if (!r) return fail("the prompt of \"Install Mods\" stayed open", nullptr);
        before = *r;
        centre_click("refresh");
        if (!(r = taken(before, cvtest::clicks(), "a click on the refresh button"))) return;
        if (!heard(said, listed, lists + 1)) fail("a click on the refresh button did nothing", &*r);
    }

    void run_case(const Case& c) {
        fill(c.folder);
        for (const auto& [width, height] : {std::pair{800, 600}, std::pair{1280, 720}}) {
            bool ran = false;
            std::string err;
            const std::vector<std::string> failures = play(c, width, height, ran, err);
            if (!ran) GTEST_SKIP() << "no Xvfb or no Vulkan device";
            EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures) << "\n" << err;
            fs::remove_all(settings() / "mods.json");
        }
    }
};

std::string long_description() {
    std::string text;
    while (text.size() < 2000) text += "A sentence of the long description, one of many. ";
    return text.substr(0, 2000);
}

Folder with(const std::function<void(Folder&)>& change) {
    Folder f;
    change(f);
    return f;
}

const Case kCases[] = {
    {"three_mods", with([](Folder& f) { f.mods = 3; })},
    {"seven_mods", with([](Folder& f) { f.mods = 7; })},
    {"thirty_mods", with([](Folder& f) { f.mods = 30; })},
    {"three_hundred_mods", with([](Folder& f) { f.mods = 300; })},
    {"thirty_unopenable_files", with([](Folder& f) { f.unopenable = 30; })},
    {"a_2000_character_description", with([](Folder& f) { f.description = long_description(); })},
    {"a_hundred_authors", with([](Folder& f) { f.authors = 100; })},
    {"one_word_names", with([](Folder& f) { f.one_word_names = true; })},
    {"one_word_versions", with([](Folder& f) { f.one_word_versions = true; })},
};

class RunGameModsPageCases : public RunGameModsPage, public ::testing::WithParamInterface<Case> {};

TEST_P(RunGameModsPageCases, EveryButtonIsOnTheScreenInsideThePanelAndTheLastRowIsReached) {
    run_case(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Folders, RunGameModsPageCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
