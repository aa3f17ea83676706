// A mod whose name is one word of 1,000,000 letters on the settings' mods page,
// in a 1280 x 720 window on a virtual X server with lavapipe: its row looks as
// the row of a mod whose name is one word of 300 letters looks (the row shows
// the first letters of either, cut at the row's edge), and the page shows the
// rest as with short names.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/port/kept_screens.h"
#include "tests/port/mods_page_run.h"
#include "tests/port/screen_probes.h"
#include "tests/renderer/support/pointer_clicks.h"

namespace {

using cvtest::PageBox;
using cvtest::PageReport;

// Light pixels (the names' letters) of the screen inside `b` (window pixels).
int light_pixels(const cvtest::ScreenImage& shot, const PageBox& b, int wx, int wy) {
    int n = 0;
    for (int y = std::max(0, wy + b.y); y < std::min(shot.height, wy + b.bottom()); ++y)
        for (int x = std::max(0, wx + b.x); x < std::min(shot.width, wx + b.right()); ++x) {
            const uint32_t p = shot.pixels[size_t(y) * size_t(shot.width) + size_t(x)];
            if ((p >> 16 & 0xFF) > 150 && (p >> 8 & 0xFF) > 150 && (p & 0xFF) > 150) ++n;
        }
    return n;
}

class RunGameModsLongName : public cvtest::ModsPageRun {};

TEST_F(RunGameModsLongName, ARowWithAMillionLetterNameLooksAsARowWithA300LetterName) {
    cvtest::ModsFolder folder;
    folder.mods = 3;
    folder.name_letters = {10, 300, 1000000};
    fill(folder);
    std::vector<std::string> failures;
    const auto fail = [&](const std::string& text, const PageReport* r) {
        failures.push_back(text + (r ? "\n  report: " + r->line : std::string()));
    };
    bool ran = false;
    std::string err;
    const std::vector<std::string> run = play_in_window(
        1280, 720, "a million-letter name",
        [&](const std::string& display, const cvtest::Said& said) {
            if (!heard(said, "[cv-mods] mod list of cv:", 1, 60)) return fail("no mod list", nullptr);
            const std::optional<PageReport> r = at_rest(said);
            const std::optional<cvtest::WindowBox> window = cvtest::shown_window(display);
            if (!r || !window) return fail("no page report or no window", nullptr);
            if (r->rows != 3) return fail(std::to_string(r->rows) + " rows listed", &*r);
            // The rows lie one below the other, a spacer between each two: the
            // middle one halfway from the first to the last.
            const PageBox first = (*r)["first row"], last = (*r)["last row"];
            if (!first.known || !last.known || last.h != first.h) return fail("the rows are not reported alike", &*r);
            PageBox middle = first;
            middle.y = first.y + (last.y - first.y) / 2;
            const PageBox screen{0, 0, window->width, window->height, true};
            if (!last.inside(screen) || !last.inside((*r)["list"]))
                return fail("the last row is not shown whole", &*r);
            // Drawn as the player sees it: the screen read until both rows show
            // their names (the limit only ends a wait the program never answers).
            cvtest::ScreenReader reader(display);
            cvtest::ScreenImage shot = reader.grab();
            int with_300 = light_pixels(shot, middle, window->x, window->y);
            int with_million = light_pixels(shot, last, window->x, window->y);
            for (const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                 (with_300 < 200 || with_million < 200) && std::chrono::steady_clock::now() < limit;) {
                shot = reader.grab();
                with_300 = light_pixels(shot, middle, window->x, window->y);
                with_million = light_pixels(shot, last, window->x, window->y);
            }
            cvtest::keep_screen(shot, "mods-page-million-letter-name");
            if (with_300 < 200) fail("the 300-letter name is not drawn: " + std::to_string(with_300) + " light pixels", &*r);
            // The middle row's box is found to a pixel (the rows' pitch is reported
            // rounded): its letters' edges may fall half a pixel apart.
            const int difference = std::abs(with_300 - with_million);
            if (difference * 10 > with_300)
                fail("the million-letter name's row shows " + std::to_string(with_million) +
                         " light pixels, the 300-letter name's " + std::to_string(with_300),
                     &*r);
        },
        ran, err);
    failures.insert(failures.end(), run.begin(), run.end());
    if (!ran) GTEST_SKIP() << "no Vulkan device or virtual display here";
    for (const std::string& f : failures) ADD_FAILURE() << f;
    if (!failures.empty()) std::fprintf(stderr, "%s\n", err.substr(err.size() > 20000 ? err.size() - 20000 : 0).c_str());
}

}  // namespace
