// A long mods list moved as a player moves it, in an 800 x 600 and a 1280 x 720
// window on a virtual X server with lavapipe, the pointer and keys sent through
// the X server: with 300 mods ten wheel notches move the list at least six rows,
// End shows the last row and Home the first, one press on the scroll bar's track
// moves the list a page, and a drag of the bar's handle from the top to the
// bottom shows the last row.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tests/port/mods_page_run.h"
#include "tests/port/pointer_wheel.h"
#include "tests/renderer/support/pointer_clicks.h"

namespace {

using cvtest::PageBox;
using cvtest::PageReport;
using cvtest::Said;

constexpr int kMods = 300;

class RunGameModsScrolling : public cvtest::ModsPageRun {
protected:
    // Plays the list; each failure found, one line each.
    void play_list(const std::string& display, const Said& said, const std::string& what,
                   std::vector<std::string>& failures) {
        const auto fail = [&](const std::string& text, const std::optional<PageReport>& r) {
            failures.push_back(what + ": " + text + (r ? "\n  report: " + r->line : std::string()));
        };
        if (!heard(said, "[cv-mods] mod list of cv:", 1)) return fail("no mod list", std::nullopt);
        std::optional<PageReport> r = at_rest(said, [](const PageReport& now) { return now.rows == kMods; });
        const std::optional<cvtest::WindowBox> window = cvtest::shown_window(display);
        if (!r || !window) return fail("no page report with " + std::to_string(kMods) + " rows or no window", last_report(said()));
        const int wx = window->x, wy = window->y;
        const PageBox screen{0, 0, window->width, window->height, true};
        const PageBox list = (*r)["list"];
        // From one row's top to the next one's.
        const double pitch = double((*r)["last row"].y - (*r)["first row"].y) / (kMods - 1);
        if (!list.known || pitch <= 0) return fail("no list or rows to scroll", r);
        // The pointer over the list's middle; the bar along the list's right edge.
        const int x = wx + list.x + list.w / 3, y = wy + list.y + list.h / 2;
        const int bar_x = wx + list.right() - 3;
        // What came of what was sent since `before`: the report that says the
        // menus took it and the list's glide ended.
        const auto outcome = [&](const PageReport& before, const cvtest::TakenInput& sent, const std::string& gesture) {
            std::string why;
            std::optional<PageReport> now = after_gestures(said, before, sent, 60, &why);
            if (!now) fail(gesture + ": " + why, last_report(said()));
            return now;
        };
        const auto first_row_shown = [](const PageReport& now) {
            const PageBox row = now["first row"], box = now["list"];
            return row.known && row.y >= box.y - 1 && row.bottom() <= box.bottom() + 1;
        };

        // Ten notches of the wheel: at least six rows.
        PageReport before = *r;
        cvtest::turn_wheel_screen(display, x, y, 10);
        r = outcome(before, cvtest::notches(10), "ten wheel notches");
        if (!r) return;
        if ((r->scroll - before.scroll) / pitch < 6.0)
            fail("ten wheel notches moved the list " + std::to_string((r->scroll - before.scroll) / pitch) + " rows",
                 r);

        // Into the list with Down, some rows down it; End, then Home.
        for (int i = 0; i < 12; ++i) {
            const std::string focus = r->focus;
            if (focus.rfind("row ", 0) == 0 && std::stoi(focus.substr(4)) >= 5) break;
            before = *r;
            cvtest::press_key_under_pointer(display, "Down");
            if (!(r = outcome(before, cvtest::keys(), "Down"))) return;
        }
        const std::string last = "row " + std::to_string(kMods - 1);
        before = *r;
        cvtest::press_key_under_pointer(display, "End");
        if (!(r = outcome(before, cvtest::keys(), "End"))) return;
        if (r->focus != last || !last_row_shown(*r, screen)) fail("End did not focus and show the last row", r);
        before = *r;
        cvtest::press_key_under_pointer(display, "Home");
        if (!(r = outcome(before, cvtest::keys(), "Home"))) return;
        if (r->focus != "row 0" || !first_row_shown(*r)) fail("Home did not focus and show the first row", r);

        // One press on the track below the handle: a page, most of the list's
        // shown part and never more.
        before = *r;
        cvtest::click_screen(display, bar_x, wy + list.bottom() - 4);
        if (!(r = outcome(before, cvtest::clicks(), "a press on the track"))) return;
        const int page = r->scroll - before.scroll;
        if (page < list.h * 3 / 4 || page > list.h + 1)
            fail("a press on the track moved the list " + std::to_string(page) + " px, the list shows " +
                     std::to_string(list.h) + " px",
                 r);

        // Back at the top, the handle dragged from there to below the list's end.
        before = *r;
        cvtest::press_key_under_pointer(display, "Home");
        if (!(r = outcome(before, cvtest::keys(), "Home"))) return;
        if (r->scroll != 0) return fail("Home did not bring the list back to its top", r);
        before = *r;
        cvtest::drag_screen(display, bar_x, wy + list.y + 4, bar_x,
                            wy + std::min(list.bottom() + 40, screen.bottom() - 2), 12, 40);
        if (!(r = outcome(before, cvtest::clicks(), "a drag of the scroll bar"))) return;
        if (!last_row_shown(*r, screen)) fail("a drag of the scroll bar did not show the last row", r);
    }
};

TEST_F(RunGameModsScrolling, ThreeHundredModsMoveInAFewGestures) {
    cvtest::ModsFolder folder;
    folder.mods = kMods;
    fill(folder);
    for (const auto& [width, height] : {std::pair{800, 600}, std::pair{1280, 720}}) {
        bool ran = false;
        std::string err;
        const std::string what = std::to_string(width) + "x" + std::to_string(height);
        std::vector<std::string> failures;
        const std::vector<std::string> run = play_in_window(
            width, height, what,
            [&](const std::string& display, const Said& said) { play_list(display, said, what, failures); }, ran,
            err);
        if (!ran) GTEST_SKIP() << "no Xvfb or no Vulkan device";
        failures.insert(failures.end(), run.begin(), run.end());
        EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures) << "\n" << err;
        std::filesystem::remove_all(settings() / "mods.json");
    }
}

}  // namespace
