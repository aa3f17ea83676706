/*
 * Runs the program on a virtual display with a folder of made-up mods, and reads back the mods
 * page lines it logs. fill() writes the packages, and play_in_window() starts the program with the
 * reports switched on and hands the player a way to read what has been said so far. The waiting
 * helpers poll that text, parse its latest report and return once a condition holds or the time is
 * up. A gesture is judged by the counts in a report taken before it, so that report must be read
 * before anything is sent.
 */
#include "tests/port/mods_page_run.h"

#include <chrono>
#include <cstdio>
#include <sstream>
#include <thread>

#include "tests/port/screen_probes.h"
#include "tests/support/mod_package.h"

namespace fs = std::filesystem;

namespace cvtest {

std::string PageBox::text() const {
    return known ? std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + "x" + std::to_string(h)
                 : "none";
}

std::string TakenInput::text() const {
    return std::to_string(keys) + " keys, " + std::to_string(notches) + " notches, " + std::to_string(presses) +
           " presses, " + std::to_string(releases) + " releases";
}

// A box said as "none" is not stored, so it looks the same as a name that was never in the line:
// both give the shared unknown box.
const PageBox& PageReport::operator[](const std::string& name) const {
    static const PageBox none;
    const auto it = boxes.find(name);
    return it == boxes.end() ? none : it->second;
}

// Reads "name value" fields parted by ";". A field without a space makes the whole line
// unreadable, while an empty line gives a report with nothing set.
std::optional<PageReport> parse_page_report(const std::string& line) {
    PageReport r;
    r.line = line;
    std::stringstream fields(line);
    std::string field;
    while (std::getline(fields, field, ';')) {
        while (!field.empty() && field.front() == ' ') field.erase(0, 1);
        // The last space parts name and value, so names of two words work: "last row 10,20,300,40"
        // gives "last row" and "10,20,300,40".
        const size_t space = field.rfind(' ');
        if (space == std::string::npos) return std::nullopt;
        const std::string name = field.substr(0, space), value = field.substr(space + 1);
        if (name == "rows") {
            r.rows = std::stoi(value);
        } else if (name == "focus") {
            r.focus = value;
        } else if (name == "focus row") {
            r.focus = "row " + value;
        } else if (name == "scroll") {
            r.scroll = std::stoi(value);
        } else if (name == "dialog") {
            r.dialog_open = value == "open";
        } else if (name == "keys") {
            r.taken.keys = std::stoull(value);
        } else if (name == "notches") {
            r.taken.notches = std::stoull(value);
        } else if (name == "presses") {
            r.taken.presses = std::stoull(value);
        } else if (name == "releases") {
            r.taken.releases = std::stoull(value);
        } else if (name == "glide") {
            r.gliding = value == "on";
        } else if (name == "prompt") {
            r.prompt_open = value == "open";
        } else if (value != "none") {
            // Any name not handled above is taken as a box, so a new box in the line needs no
            // change here.
            PageBox b;
            if (name == "window") {
                b.known = std::sscanf(value.c_str(), "%d,%d", &b.w, &b.h) == 2;
            } else {
                // A value with fewer than four numbers leaves the box unknown: "10,20,300" fills
                // three fields and fails the test for 4.
                b.known = std::sscanf(value.c_str(), "%d,%d,%d,%d", &b.x, &b.y, &b.w, &b.h) == 4;
            }
            r.boxes[name] = b;
        }
    }
    return r;
}

namespace {

std::string long_word(char letter, size_t length) { return std::string(length, letter); }

}  // namespace

void ModsPageRun::fill(const ModsFolder& f) const {
    fs::create_directories(mods());
    for (int i = 0; i < f.mods; ++i) {
        char id[32];
        std::snprintf(id, sizeof id, "page_mod_%03d", i);
        std::string name = "Mod " + std::to_string(i);
        // One word without a space, 300 letters after "Mod0", gives the page no place between
        // words to break the line.
        if (f.one_word_names) name = "Mod" + std::to_string(i) + long_word('W', 300);
        const bool alike = !f.name_letters.empty();
        // The lengths are used in turn: with lengths 5 and 9, mod 3 gets 3 % 2 = 1, so nine
        // letters. These names replace the ones set above.
        if (alike) name = long_word('W', f.name_letters[static_cast<size_t>(i) % f.name_letters.size()]);
        std::string version = "1.0.0";
        // "1.0.0-" is 6 characters, so the version is 300 long.
        if (f.one_word_versions) version = "1.0.0-" + long_word('v', 294);
        std::string authors = "[";
        // The comma goes before every author but the first: two give ["Author 0", "Author 1"],
        // none gives [].
        for (int a = 0; a < f.authors; ++a) authors += (a ? ", \"Author " : "\"Author ") + std::to_string(a) + "\"";
        authors += "]";
        // The texts go into the JSON unescaped, so a description has to be valid inside a JSON
        // string already.
        const std::string manifest =
            "{\"game_id\": \"cv\", \"id\": \"" + std::string(id) + "\", \"display_name\": \"" + name +
            "\", \"version\": \"" + version + "\", \"authors\": " + authors +
            ", \"minimum_vuderu_version\": \"0.1.0\", \"dependencies\": [], \"optional_dependencies\": []" +
            ", \"short_description\": \"" + (alike ? std::string("The mod") : "The mod numbered " + std::to_string(i)) +
            "\"" +
            (f.description.empty() ? std::string() : ", \"description\": \"" + f.description + "\"") +
            R"(, "config_schema": {"options": [{"id": "flag", "name": "Flag", "type": "Bool", "default": false}]})" +
            "}";
        write_mod_package(mods() / (std::string(id) + ".nrm"), manifest, {});
    }
    for (int i = 0; i < f.unopenable; ++i) {
        char prefix[32];
        std::snprintf(prefix, sizeof prefix, "broken_%02d_", i);
        // The prefix "broken_00_" is 10 characters and ".nrm" is 4, so the name is 254 long, just
        // under the 255 bytes that common Linux file systems allow.
        write_file(mods() / (prefix + long_word('n', 254 - 10 - 4) + ".nrm"), "not a zip");
    }
}

std::vector<std::string> ModsPageRun::play_in_window(
    int width, int height, const std::string& what,
    const std::function<void(const std::string& display, const Said& said)>& player, bool& ran,
    std::string& err_out) {
    // Without a display the function returns with this still false and no failures, which tells
    // the caller that nothing was tested.
    ran = false;
    std::vector<std::string> failures;
    rhitest::VirtualDisplay display(width, height);
    if (display.name().empty()) return failures;
    RunOptions o = options({});
    draw_in_window(o, display.name());
    // The window is asked for at the display's own size, so positions in the reports can be
    // compared with the whole screen.
    o.env["CV_WINDOW_SIZE"] = std::to_string(width) + "x" + std::to_string(height);
    without_other_programs(o);
    o.env["CV_TEST_OPEN_SETTINGS"] = "mods@0";
    o.env["CV_TEST_MODS_PAGE"] = "1";
    o.timeout_seconds = 280;
    bool started = false;
    const RunResult r = run_with_player(
        o, "test: mods page: ", [&, name = display.name()](const Said& said) { player(name, said); }, started);
    err_out = r.err;
    // False as well when the run found no Vulkan device. Failures are still collected then, so
    // `ran` has to be looked at first.
    ran = !no_vulkan_device(r);
    if (r.timed_out) failures.push_back(what + ": the run timed out");
    if (!started) failures.push_back(what + ": the mods page was never shown");
    return failures;
}

// Matches do not overlap, as the search goes on after the end of each one: "aa" is found twice in
// "aaaa".
size_t ModsPageRun::occurrences(const std::string& err, const std::string& text) {
    size_t n = 0;
    for (size_t at = err.find(text); at != std::string::npos; at = err.find(text, at + text.size())) ++n;
    return n;
}

std::optional<PageReport> ModsPageRun::last_report(const std::string& err) {
    const std::string key = "test: mods page: ";
    const size_t at = err.rfind(key);
    if (at == std::string::npos) return std::nullopt;
    const size_t from = at + key.size();
    // Takes the rest of the line after the key, or all the remaining text when no newline follows.
    return parse_page_report(err.substr(from, err.find('\n', from) - from));
}

std::optional<PageReport> ModsPageRun::after_gestures(const Said& said, const PageReport& before,
                                                      const TakenInput& sent, int seconds, std::string* why) {
    const TakenInput& b = before.taken;
    // The counts only grow, so each must reach its earlier value plus what was sent: 3 keys before
    // and 2 sent means waiting for at least 5. The list must have stopped gliding too, or its
    // boxes would still be moving.
    const auto done = [&](const PageReport& now) {
        const TakenInput& t = now.taken;
        return !now.gliding && t.keys >= b.keys + sent.keys && t.notches >= b.notches + sent.notches &&
               t.presses >= b.presses + sent.presses && t.releases >= b.releases + sent.releases;
    };
    // On a timeout `why` compares what was sent with the last counts said; on success it is left
    // untouched.
    std::optional<PageReport> r = report_when(said, done, seconds);
    if (!r && why != nullptr) {
        const std::optional<PageReport> last = last_report(said());
        *why = "the menus were sent " + sent.text() + " after " + b.text() + " and said " +
               (last ? last->taken.text() + (last->gliding ? ", still gliding" : "") : std::string("nothing"));
    }
    return r;
}

// An empty `done` asks only that the list has stopped gliding.
std::optional<PageReport> ModsPageRun::at_rest(const Said& said, const std::function<bool(const PageReport&)>& done,
                                               int seconds) {
    return report_when(said, [&](const PageReport& now) { return !now.gliding && (!done || done(now)); }, seconds);
}

// Counts from the start of the output, so `count` must include the times the text was said before.
bool ModsPageRun::heard(const Said& said, const std::string& text, size_t count, int seconds) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < limit) {
        if (occurrences(said(), text) >= count) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Looks only at the latest report on each poll, so a condition that held just in an earlier line
// is missed. On a timeout nothing is returned, even if reports were read.
std::optional<PageReport> ModsPageRun::report_when(const Said& said,
                                                   const std::function<bool(const PageReport&)>& done, int seconds) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(seconds * 1000);
    std::optional<PageReport> r;
    while (std::chrono::steady_clock::now() < limit) {
        r = last_report(said());
        if (r && done(*r)) return r;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

// One pixel of slack at both ends absorbs the rounding of the boxes: a row ending at 301 in a list
// ending at 300 still counts. The row must also lie within the screen and the panel, since the
// list itself could reach past them.
bool ModsPageRun::last_row_shown(const PageReport& r, const PageBox& screen) {
    const PageBox list = r["list"];
    const PageBox row = r["last row"];
    return row.known && list.known && row.y >= list.y - 1 && row.bottom() <= list.bottom() + 1 &&
           row.inside(screen) && row.inside(r["panel"]);
}

}  // namespace cvtest
