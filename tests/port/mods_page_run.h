#pragma once
// The settings' mods page as a test reads it (the lines of
// tests/port/mods_page_report.h), and runs of the program that show it with a
// mods folder filled as a case asks, in a window of a virtual X server with
// lavapipe, played by a player's thread.
#include <filesystem>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/port/program_run.h"

namespace cvtest {

// A box of the page in window pixels.
struct PageBox {
    int x = 0, y = 0, w = 0, h = 0;
    bool known = false;
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    bool inside(const PageBox& outer) const {
        return known && outer.known && x >= outer.x - 1 && y >= outer.y - 1 && right() <= outer.right() + 1 &&
               bottom() <= outer.bottom() + 1;
    }
    std::string text() const;
};

// What the menus have taken of the player's input, as the page's report
// counts it (tests/port/mods_page_report.h).
struct TakenInput {
    uint64_t keys = 0, notches = 0, presses = 0, releases = 0;
    std::string text() const;
};

// A click (a press and a release), a key press, `n` wheel notches: what a
// gesture sends, for ModsPageRun::after_gestures.
inline TakenInput clicks(uint64_t n = 1) { return {0, 0, n, n}; }
inline TakenInput keys(uint64_t n = 1) { return {n, 0, 0, 0}; }
inline TakenInput notches(uint64_t n) { return {0, n, 0, 0}; }

// One line of the page's report.
struct PageReport {
    std::map<std::string, PageBox> boxes;  // window, panel, page, install, refresh, open, toggle, configure, list, ...
    int rows = 0;
    std::string focus;
    int scroll = 0;
    bool dialog_open = false;
    TakenInput taken;
    bool gliding = false;
    bool prompt_open = false;
    std::string line;

    const PageBox& operator[](const std::string& name) const;
};

std::optional<PageReport> parse_page_report(const std::string& line);

// What a case puts in the mods folder.
struct ModsFolder {
    int mods = 3;
    int unopenable = 0;              // files that are no mod package, with names of about 254 characters
    std::string description;         // of every mod
    int authors = 1;                 // of every mod
    bool one_word_names = false;     // display names that are one word of 304 characters
    bool one_word_versions = false;  // versions whose suffix makes them one word of 300 characters
    // When given: mod i's display name is one word of name_letters[i] W's, and every short
    // description is the same ("The mod"), so that rows differ only in their names.
    std::vector<size_t> name_letters;
};

// What the program has said so far, as the player's thread hears it.
using Said = std::function<std::string()>;

class ModsPageRun : public ProgramRun {
protected:
    std::filesystem::path mods() const { return settings() / "mods"; }

    void fill(const ModsFolder& f) const;

    // Runs the program with the settings' mods page shown in a `width` x
    // `height` window; once the page is reported, `player` plays it, given the
    // display's name and what the program says. The run's own failures (`what`
    // names the case in them); `ran` false when the test cannot run here.
    std::vector<std::string> play_in_window(int width, int height, const std::string& what,
                                            const std::function<void(const std::string& display, const Said& said)>& player,
                                            bool& ran, std::string& err_out);

    // How a player's thread waits (see tests/README.md): for the program to
    // say it took what was sent and what came of it, never for a span of quiet,
    // a count of frames or a sleep. The limits only end a wait the program
    // never answers (a fault); a slow program is only slow.
    static size_t occurrences(const std::string& err, const std::string& text);
    static std::optional<PageReport> last_report(const std::string& err);
    // The report that says the menus have taken `sent` more input than
    // `before` counts and the list no longer glides: what came of the gestures
    // sent since `before` was read. nullopt when it does not come within
    // `seconds` (`why`, when given, is then told how far the menus got).
    static std::optional<PageReport> after_gestures(const Said& said, const PageReport& before, const TakenInput& sent,
                                                    int seconds = 60, std::string* why = nullptr);
    // The page at rest: the latest report whose list does not glide and for
    // which `done` holds (any such, without `done`).
    static std::optional<PageReport> at_rest(const Said& said,
                                             const std::function<bool(const PageReport&)>& done = nullptr,
                                             int seconds = 60);
    static bool heard(const Said& said, const std::string& text, size_t count, int seconds = 60);
    // Waits for a report for which `done` holds.
    static std::optional<PageReport> report_when(const Said& said, const std::function<bool(const PageReport&)>& done,
                                                 int seconds);
    // The last row wholly inside the list's shown part and the screen.
    static bool last_row_shown(const PageReport& r, const PageBox& screen);
};

}  // namespace cvtest
