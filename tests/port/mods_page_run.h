#pragma once
// The settings' mods page as a test reads it (the lines of
// tests/port/mods_page_report.h), and runs of the program that show it with a
// mods folder filled as a case asks, in a window of a virtual X server with
// lavapipe, played by a player's thread.
#include <filesystem>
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

// One line of the page's report.
struct PageReport {
    std::map<std::string, PageBox> boxes;  // window, panel, page, install, refresh, open, toggle, configure, list, ...
    int rows = 0;
    std::string focus;
    int scroll = 0;
    bool dialog_open = false;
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

    static size_t occurrences(const std::string& err, const std::string& text);
    static std::optional<PageReport> last_report(const std::string& err);
    // The report once it has not changed for `quiet_ms`, or the last one after `seconds`.
    static std::optional<PageReport> settled(const Said& said, int quiet_ms = 600, int seconds = 20);
    static bool heard(const Said& said, const std::string& text, size_t count, int seconds = 20);
    // Waits for a report for which `done` holds.
    static std::optional<PageReport> report_when(const Said& said, const std::function<bool(const PageReport&)>& done,
                                                 int seconds);
    // The last row wholly inside the list's shown part and the screen.
    static bool last_row_shown(const PageReport& r, const PageBox& screen);
};

}  // namespace cvtest
