/*
 * Plays timed controller input from a text file named by CV_INPUT_SCRIPT. load turns each usable
 * line into an entry and sorts the entries by start time; query_at merges those active at a given
 * time for one player. The free functions wrap the one script kept in port_system, and
 * script_mutex guards both it and its clock. That clock starts at the first query of an active
 * script, not at loading.
 */
#include "port/input_script.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

#include <SDL2/SDL_timer.h>

#include "common/log.h"
#include "port/port_system.h"

namespace cv {
namespace {

struct ButtonName {
    std::string_view name;
    uint16_t bit;
};

constexpr ButtonName kButtons[] = {
    {"A", 0x8000},    {"B", 0x4000},     {"Z", 0x2000},     {"START", 0x1000},  {"DUP", 0x0800},
    {"DDOWN", 0x0400}, {"DLEFT", 0x0200}, {"DRIGHT", 0x0100}, {"L", 0x0020},    {"R", 0x0010},
    {"CUP", 0x0008},  {"CDOWN", 0x0004}, {"CLEFT", 0x0002}, {"CRIGHT", 0x0001},
};

std::optional<uint16_t> button_bit(const std::string& name) {
    for (const ButtonName& b : kButtons) {
        if (b.name == name) {
            return b.bit;
        }
    }
    return std::nullopt;
}

// The buttons word: "-" or empty for none, else names joined by ",". A trailing
// "," adds nothing; an empty name between two commas is unknown.
std::optional<uint16_t> parse_buttons(const std::string& word, std::string* unknown) {
    if (word.empty() || word == "-") {
        return uint16_t{0};
    }
    uint16_t bits = 0;
    std::istringstream pieces(word);
    std::string piece;
    while (std::getline(pieces, piece, ',')) {
        const std::optional<uint16_t> bit = button_bit(piece);
        if (!bit) {
            *unknown = piece;
            return std::nullopt;
        }
        // Names combine by OR: "A,Z" gives 0x8000 | 0x2000 = 0xA000. The cast is there because the
        // OR is done in int.
        bits = static_cast<uint16_t>(bits | *bit);
    }
    return bits;
}

detail::ControllersState& st() { return port_system().controllers; }

}  // namespace

// A line reads: start, end, buttons, then optional stick x and y, with times in seconds and a note
// after "#". A bad line is skipped and the rest still load. Entries are appended, so a reload
// needs a fresh object.
bool InputScript::load(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        cvlog::log(cvlog::General, "input script: cannot open %s", path.c_str());
        return false;
    }
    std::string line;
    int line_number = 0;
    while (std::getline(file, line)) {
        ++line_number;
        std::string note;
        if (const std::size_t hash = line.find('#'); hash != std::string::npos) {
            note = line.substr(hash + 1);
            line.resize(hash);
        }
        std::istringstream fields(line);
        ScriptEntry entry;
        std::string word;
        // Blank and comment-only lines end here, as do lines whose times do not parse, without a
        // log message.
        if (!(fields >> entry.start >> entry.end >> word)) {
            continue;
        }
        // "2:A" presses A for the second player, whose index is 1. A bare "2:" leaves an empty
        // word, which means no buttons.
        if (word.size() >= 2 && word.compare(0, 2, "2:") == 0) {
            entry.player = 1;
            word.erase(0, 2);
            uses_player2_ = true;
        }
        std::string unknown;
        const std::optional<uint16_t> buttons = parse_buttons(word, &unknown);
        if (!buttons) {
            cvlog::log(cvlog::General, "input script: unknown button '%s'", unknown.c_str());
            cvlog::log(cvlog::General, "input script: %s:%d", path.c_str(), line_number);
            continue;
        }
        entry.buttons = *buttons;
        // Missing or unreadable stick values stay 0.
        if (!(fields >> entry.stick_x) || !(fields >> entry.stick_y)) {
            // Reached when either value fails to read: "10 12 A 80" keeps x at 80 with y at 0.
            entry.stick_y = 0.0f;
        }
        const std::size_t first = note.find_first_not_of(" \t");
        note.erase(0, first == std::string::npos ? note.size() : first);
        entry.note = std::move(note);
        entries_.push_back(std::move(entry));
    }
    // The order decides which stick value wins in query_at, where later entries overwrite earlier
    // ones. The stable sort keeps file order for equal starts.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const ScriptEntry& a, const ScriptEntry& b) { return a.start < b.start; });
    active_ = !entries_.empty();
    cvlog::log(cvlog::General, "input script: %zu entries from %s", entries_.size(), path.c_str());
    return active_;
}

void InputScript::query_at(double t, uint32_t player, uint16_t* buttons, float* stick_x, float* stick_y) {
    *buttons = 0;
    *stick_x = 0.0f;
    *stick_y = 0.0f;
    if (!active_) {
        return;
    }
    for (ScriptEntry& entry : entries_) {
        // The end time is excluded, so entries 1..2 and 2..3 do not overlap at 2. An entry that
        // falls wholly between two queries is never applied.
        if (entry.player != player || !(entry.start <= t && t < entry.end)) {
            continue;
        }
        if (!entry.reported) {
            entry.reported = true;
            cvlog::log(cvlog::General, "t=%6.2f input: %s", t, entry.note.empty() ? "(no note)" : entry.note.c_str());
        }
        *buttons = static_cast<uint16_t>(*buttons | entry.buttons);
        // Buttons of overlapping entries add up, but each axis takes the last nonzero value. With
        // x 40 over 0..10 and x -80 over 5..6, time 5.5 gives -80; a 0 cannot centre an earlier
        // entry's axis.
        if (entry.stick_x != 0.0f) {
            *stick_x = entry.stick_x;
        }
        if (entry.stick_y != 0.0f) {
            *stick_y = entry.stick_y;
        }
    }
}

bool input_script_load() {
    const char* path = std::getenv("CV_INPUT_SCRIPT");
    if (path == nullptr) {
        return false;
    }
    // Held through the file read, so a query on another thread sees the old script or the complete
    // new one.
    std::lock_guard lock(st().script_mutex);
    st().script = InputScript{};
    // A script read anew starts at its own first query (the program reads one
    // before any query; SDL's tick counter restarts when SDL starts again).
    st().script_time_origin_ms.reset();
    return st().script.load(path);
}

void input_script_query(uint32_t player, uint16_t* buttons, float* stick_x, float* stick_y) {
    // Needed for the whole query, since query_at also marks entries as reported.
    std::lock_guard lock(st().script_mutex);
    if (!st().script.active()) {
        *buttons = 0;
        *stick_x = 0.0f;
        *stick_y = 0.0f;
        return;
    }
    const uint64_t now = SDL_GetTicks64();
    if (!st().script_time_origin_ms) {
        // Both players share this origin, so whichever is queried first sets time 0 for both.
        st().script_time_origin_ms = now;
    }
    st().script.query_at(static_cast<double>(now - *st().script_time_origin_ms) / 1000.0, player, buttons, stick_x, stick_y);
}

bool input_script_drives_player2() {
    std::lock_guard lock(st().script_mutex);
    return st().script.active() && st().script.uses_player2();
}

}  // namespace cv
