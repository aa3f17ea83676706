// Every page drawn as a fresh start draws it: the settings' mods page with 30
// mods, on a virtual X server with lavapipe, after the window's size changed
// (as a window manager changes it when the player drags its corner) and after
// End then Home, shows the picture a fresh start at that size and with that
// focus shows, the pulsing focus aside: where each box lies (the page's
// report) and every pixel of the window outside the focused element. The
// selected tab's underline is the focus's orange in both.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/port/kept_screens.h"
#include "tests/port/mods_page_run.h"
#include "tests/port/screen_probes.h"
#include "tests/port/window_gestures.h"
#include "tests/renderer/support/pointer_clicks.h"

namespace {

using cvtest::PageBox;
using cvtest::PageReport;
using cvtest::Said;

constexpr int kPageMods = 30;
constexpr int kBigScreenWidth = 1920, kBigScreenHeight = 1080;

// A gesture and what the page's report says once the program took it.
struct PageGesture {
    int width = 0, height = 0;  // a new size of the window, or
    const char* key = nullptr;  // a key pressed
    const char* focus = nullptr;  // the focus the report then names ("row 29", "tab", ...), when a key moves it
};

PageGesture resized_to(int width, int height) { return PageGesture{width, height, nullptr, nullptr}; }
PageGesture pressed(const char* name, const char* focus) { return PageGesture{0, 0, name, focus}; }

// What a run ended on: the page's last report and the window's picture.
struct PageEnding {
    std::optional<PageReport> report;
    cvtest::ScreenImage window;  // the window's pixels alone
    std::vector<std::string> failures;
};

// The window's pixels out of the screen.
cvtest::ScreenImage window_part(const cvtest::ScreenImage& screen, const cvtest::WindowBox& at) {
    cvtest::ScreenImage w;
    if (screen.pixels.empty() || at.x < 0 || at.y < 0 || at.x + at.width > screen.width ||
        at.y + at.height > screen.height)
        return w;
    w.width = at.width;
    w.height = at.height;
    w.pixels.reserve(size_t(at.width) * size_t(at.height));
    for (int y = 0; y < at.height; ++y)
        for (int x = 0; x < at.width; ++x)
            w.pixels.push_back(screen.pixels[size_t(at.y + y) * size_t(screen.width) + size_t(at.x + x)]);
    return w;
}

// The boxes the focus's pulse draws in: the focused element's, and the
// selected tab's, whose underline keeps the pulse's last colour once the tab
// has lost the focus (a moment of the pulse that differs from run to run).
std::vector<PageBox> pulsing_box(const PageReport& r) {
    PageBox focused = r[r.focus];
    if (r.focus == "tab") focused = r["selected tab"];
    if (r.focus == "row 0") focused = r["first row"];
    if (r.focus == "row " + std::to_string(kPageMods - 1)) focused = r["last row"];
    return {focused, r["selected tab"]};
}

// How `a` and `b` differ outside `aside`: the count of pixels and the first.
std::string pixels_apart(const cvtest::ScreenImage& a, const cvtest::ScreenImage& b,
                         const std::vector<PageBox>& aside) {
    if (a.width != b.width || a.height != b.height || a.pixels.empty())
        return "a " + std::to_string(a.width) + "x" + std::to_string(a.height) + " picture, not " +
               std::to_string(b.width) + "x" + std::to_string(b.height);
    size_t count = 0;
    std::string first;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            bool pulsing = false;
            for (const PageBox& p : aside)
                pulsing = pulsing || (p.known && x >= p.x - 1 && x <= p.right() && y >= p.y - 1 && y <= p.bottom());
            if (pulsing) continue;
            const size_t i = size_t(y) * size_t(a.width) + size_t(x);
            if (a.pixels[i] == b.pixels[i]) continue;
            if (count++ == 0) {
                char text[96];
                std::snprintf(text, sizeof text, "the first at (%d, %d): #%06X, not #%06X", x, y, a.pixels[i],
                              b.pixels[i]);
                first = text;
            }
        }
    return count == 0 ? std::string() : std::to_string(count) + " pixels differ, " + first;
}

// Whether a pixel is one of the focus pulse's colours: the theme's Secondary
// (247, 158, 8) to SecondaryL (255, 215, 148), both ends included (the pulse
// holds SecondaryL itself for a step of each period), within a few levels.
// The unfocused underline's grey and the tabs' white text are far from it.
bool pulse_colour(uint32_t p) {
    const float s[3] = {247, 158, 8}, l[3] = {255, 215, 148};
    const float c[3] = {float(p >> 16 & 0xFF), float(p >> 8 & 0xFF), float(p & 0xFF)};
    float along = 0, length = 0;
    for (int i = 0; i < 3; ++i) {
        along += (c[i] - s[i]) * (l[i] - s[i]);
        length += (l[i] - s[i]) * (l[i] - s[i]);
    }
    const float t = std::clamp(along / length, 0.0f, 1.0f);
    float off = 0;
    for (int i = 0; i < 3; ++i) {
        const float d = c[i] - (s[i] + t * (l[i] - s[i]));
        off += d * d;
    }
    return off <= 12.0f * 12.0f;
}

// The focus's orange (the theme's Secondary to SecondaryL, which the pulse
// moves between) on the selected tab's underline: its lowest rows.
bool orange_underline_on(const cvtest::ScreenImage& window, const PageBox& tab) {
    if (!tab.known || window.pixels.empty()) return false;
    int orange = 0;
    for (int y = tab.bottom() - 8; y < tab.bottom(); ++y)
        for (int x = tab.x + tab.w / 4; x < tab.x + 3 * tab.w / 4; ++x) {
            if (x < 0 || y < 0 || x >= window.width || y >= window.height) continue;
            orange += pulse_colour(window.pixels[size_t(y) * size_t(window.width) + size_t(x)]);
        }
    return orange >= tab.w / 4;
}

class RunGameFreshPictures : public cvtest::ModsPageRun {
protected:
    // Runs the program in a `width` x `height` window on a 1920 x 1080 screen,
    // the settings' mods page shown, the pointer resting at the screen's lower
    // right corner from the start (over no part of the page); the gestures one after the
    // other, each once the report says the last was taken. `bare` ends with
    // the page's report and the window's picture once the picture holds still
    // (the fresh start's); else once it is `expected` outside the focus (or a
    // minute passed).
    PageEnding play(const std::string& what, int width, int height, const std::vector<PageGesture>& gestures,
                const cvtest::ScreenImage* expected, const std::vector<PageBox>& expected_aside, bool& ran) {
        PageEnding end;
        ran = false;
        rhitest::VirtualDisplay display(kBigScreenWidth, kBigScreenHeight);
        if (display.name().empty()) return end;
        // Before the program starts, so that it never sees the pointer move.
        cvtest::park_pointer(display.name(), kBigScreenWidth - 1, kBigScreenHeight - 1);
        cvtest::RunOptions o = options({});
        draw_in_window(o, display.name());
        o.env["CV_WINDOW_SIZE"] = std::to_string(width) + "x" + std::to_string(height);
        without_other_programs(o);
        o.env["CV_TEST_OPEN_SETTINGS"] = "mods@0";
        o.env["CV_TEST_MODS_PAGE"] = "1";
        o.timeout_seconds = 280;
        bool started = false;
        const std::string name = display.name();
        const cvtest::RunResult r = run_with_player(
            o, "test: mods page: ",
            [&](const Said& said) {
                const auto fail = [&](const std::string& text) {
                    end.failures.push_back(what + ": " + text + (end.report ? "\n  report: " + end.report->line : ""));
                };
                int w = width, h = height;
                const auto laid_out = [&](const PageReport& now) {
                    return now.rows == kPageMods && now["window"].w == w && now["window"].h == h;
                };
                end.report = report_when(said, laid_out, 60);
                if (!end.report) return fail("the page was never laid out at " + std::to_string(w) + "x" +
                                             std::to_string(h) + "\n" + said().substr(0, 4000));
                for (const PageGesture& g : gestures) {
                    if (g.key == nullptr) {
                        w = g.width;
                        h = g.height;
                        if (!cvtest::resize_shown_window(name, w, h)) return fail("no window to resize");
                        end.report = report_when(said, laid_out, 60);
                        if (!end.report)
                            return fail("the page was never laid out again at " + std::to_string(w) + "x" +
                                        std::to_string(h));
                    } else {
                        const std::string focus = g.focus;
                        if (!cvtest::press_key_in_shown_window(name, g.key)) return fail("no window for the keys");
                        end.report = report_when(
                            said, [&](const PageReport& now) { return laid_out(now) && now.focus == focus; }, 60);
                        if (!end.report) {
                            end.report = last_report(said());
                            return fail(std::string(g.key) + " did not move the focus to " + focus);
                        }
                    }
                }
                // The picture once it shows what is laid out.
                cvtest::ScreenReader screen(name);
                const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                cvtest::ScreenImage last;
                std::string difference = "no picture";
                while (std::chrono::steady_clock::now() < limit) {
                    const std::optional<cvtest::WindowBox> at = cvtest::shown_window(name);
                    cvtest::ScreenImage now = at ? window_part(screen.grab(), *at) : cvtest::ScreenImage{};
                    end.report = last_report(said());
                    const std::vector<PageBox> aside = pulsing_box(*end.report);
                    if (expected != nullptr) {
                        difference = pixels_apart(now, *expected, expected_aside);
                        end.window = std::move(now);
                        if (difference.empty()) return;
                    } else {
                        // A fresh start's: the same in two reads, outside the pulse.
                        if (!now.pixels.empty() && pixels_apart(now, last, aside).empty()) {
                            end.window = std::move(now);
                            return;
                        }
                        last = std::move(now);
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                }
                fail("the picture is not the fresh start's: " + difference);
            },
            started);
        ran = !cvtest::no_vulkan_device(r);
        if (r.timed_out) end.failures.push_back(what + ": the run timed out");
        if (!started) end.failures.push_back(what + ": the mods page was never shown\n" + r.err.substr(0, 4000));
        return end;
    }
};

// The boxes of two reports that differ, by name.
std::string boxes_apart(const PageReport& a, const PageReport& b) {
    std::string text;
    for (const auto& [name, box] : b.boxes)
        if (a[name].text() != box.text()) text += name + " " + a[name].text() + " (fresh " + box.text() + "); ";
    if (a.focus != b.focus) text += "focus " + a.focus + " (fresh " + b.focus + "); ";
    if (a.scroll != b.scroll)
        text += "scroll " + std::to_string(a.scroll) + " (fresh " + std::to_string(b.scroll) + "); ";
    return text;
}

TEST_F(RunGameFreshPictures, AfterAResizeOrEndAndHomeThePageIsTheFreshStartsPicture) {
    cvtest::ModsFolder folder;
    folder.mods = kPageMods;
    fill(folder);
    const struct Case {
        const char* what;
        int width, height;              // the start's window
        std::vector<PageGesture> gestures;  // then
        int fresh_width, fresh_height;  // the fresh start's, which
        std::vector<PageGesture> fresh;     // makes these gestures
    } cases[] = {
        {"1920x1080 to 800x600", 1920, 1080, {resized_to(800, 600)}, 800, 600, {}},
        {"800x600 to 1920x1080", 800, 600, {resized_to(1920, 1080)}, 1920, 1080, {}},
        {"800x600 to 1920x1080 and back", 800, 600, {resized_to(1920, 1080), resized_to(800, 600)}, 800, 600, {}},
        {"1920x1080 to 800x600, then Down, Down and Up", 1920, 1080,
         {resized_to(800, 600), pressed("Down", "row 0"), pressed("Down", "row 1"), pressed("Up", "row 0")}, 800, 600,
         {pressed("Down", "row 0")}},
        {"End then Home", 800, 600, {pressed("Down", "row 0"), pressed("End", "row 29"), pressed("Home", "row 0")}, 800, 600,
         {pressed("Down", "row 0")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool ran = false;
        const PageEnding fresh = play(std::string(c.what) + " (the fresh start)", c.fresh_width, c.fresh_height, c.fresh,
                                  nullptr, {}, ran);
        if (!ran) GTEST_SKIP() << "no Xvfb or no Vulkan device";
        ASSERT_TRUE(fresh.failures.empty()) << ::testing::PrintToString(fresh.failures);
        ASSERT_TRUE(fresh.report.has_value());
        const std::vector<PageBox> aside = pulsing_box(*fresh.report);
        EXPECT_TRUE(aside[0].known) << "no box for the focus " << fresh.report->focus;
        const PageEnding changed = play(c.what, c.width, c.height, c.gestures, &fresh.window, aside, ran);
        EXPECT_TRUE(changed.failures.empty()) << ::testing::PrintToString(changed.failures);
        if (!changed.report) continue;
        EXPECT_EQ(boxes_apart(*changed.report, *fresh.report), "")
            << "\n  report: " << changed.report->line << "\n  fresh:  " << fresh.report->line;
        // The selected tab's underline: the focus's orange that it kept, as the fresh start's.
        EXPECT_TRUE(orange_underline_on(fresh.window, (*fresh.report)["selected tab"])) << "the fresh start's";
        EXPECT_TRUE(orange_underline_on(changed.window, (*changed.report)["selected tab"]));
        if (!changed.failures.empty()) {
            cvtest::keep_screen(changed.window, std::string("fresh-pictures-changed-") + std::to_string(&c - cases));
            cvtest::keep_screen(fresh.window, std::string("fresh-pictures-fresh-") + std::to_string(&c - cases));
        }
    }
}

}  // namespace
