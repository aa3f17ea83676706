/*
 * Holds the default bindings and player limits behind one mutex and writes them out as JSON. The
 * defaults are set first and then read: the first get_default_mapping call fixes them, and a later
 * set throws. save_controls copies the state into a document under the lock, then writes a
 * temporary file that replaces the real one only after a complete write.
 */
#include "input/controls.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "runtime/safe_file.h"

namespace vuderuinput {
namespace {

constexpr size_t kInputCount = static_cast<size_t>(GameInput::COUNT);

// Indexed by GameInput, so the order must follow the enum. These names are also the keys in the
// saved file. A missing entry still compiles and leaves an empty name at the end.
constexpr std::array<std::string_view, kInputCount> kInputNames = {
    "Y_AXIS_POS", "Y_AXIS_NEG", "X_AXIS_NEG", "X_AXIS_POS", "A",           "B",
    "Z",          "L",          "R",          "START",      "C_UP",        "C_DOWN",
    "C_LEFT",     "C_RIGHT",    "DPAD_UP",    "DPAD_DOWN",  "DPAD_LEFT",   "DPAD_RIGHT",
    "TOGGLE_MENU", "ACCEPT_MENU", "BACK_MENU", "APPLY_MENU", "TAB_LEFT_MENU", "TAB_RIGHT_MENU",
};

struct State {
    std::mutex mutex;
    std::array<std::vector<InputField>, kInputCount> defaults;
    bool defaults_used = false;
    uint32_t min_players = 1;
    uint32_t max_players = 4;
};

// Constructed on first use, so other files may call in during their static initialisation.
State& state() {
    static State s;
    return s;
}

// Rejects COUNT and anything above it by throwing, whereas game_input_name answers "UNKNOWN" for
// the same values.
size_t slot_of(GameInput input) {
    auto slot = static_cast<size_t>(input);
    if (slot >= kInputCount) throw std::out_of_range("Invalid game input");
    return slot;
}

}  // namespace

std::string_view game_input_name(GameInput input) {
    auto slot = static_cast<size_t>(input);
    return slot < kInputCount ? kInputNames[slot] : std::string_view("UNKNOWN");
}

void set_default_mapping(GameInput input, const std::vector<InputField>& bindings) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.defaults_used) throw std::runtime_error("Cannot set default mapping after it has been used.");
    s.defaults[slot_of(input)] = bindings;
}

// Returns a copy, so the caller can use the list after the lock is released.
std::vector<InputField> get_default_mapping(GameInput input) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.defaults_used = true;
    return s.defaults[slot_of(input)];
}

// Sets both limits under one lock, so a save never writes one old and one new value.
void set_player_limits(uint32_t minimum, uint32_t maximum) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.min_players = minimum;
    s.max_players = maximum;
}

uint32_t get_min_players() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.min_players;
}

uint32_t get_max_players() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.max_players;
}

bool save_controls(const std::filesystem::path& path) {
    // The ordered form keeps insertion order, so the file lists the inputs in enum order.
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        nlohmann::ordered_json keyboard = nlohmann::ordered_json::object();
        for (size_t i = 0; i < kInputCount; ++i) {
            // Starting from an array makes an input without bindings write [] instead of null.
            nlohmann::ordered_json list = nlohmann::ordered_json::array();
            // Reads the lists directly instead of through get_default_mapping, so saving does not
            // fix the defaults.
            for (const InputField& field : s.defaults[i]) {
                list.push_back({{"input_type", field.input_type}, {"input_id", field.input_id}});
            }
            keyboard[std::string(kInputNames[i])] = std::move(list);
        }
        document["keyboard"] = std::move(keyboard);
        document["players"] = {{"min", s.min_players}, {"max", s.max_players}};
    }

    // Cleared so that an older error is not reported; if the failure sets no errno, the message
    // falls back to EIO.
    errno = 0;
    std::ofstream stream = vuderu::open_temp_output_file(path, std::ios_base::out | std::ios_base::binary);
    if (!stream.good()) {
        std::fprintf(stderr, "[cv] Could not save the controls to \"%s\": %s; the previous file was kept.\n",
                     path.c_str(), std::strerror(errno != 0 ? errno : EIO));
        return false;
    }
    errno = 0;
    stream << document.dump(4);
    // Closing flushes the buffered text, so a full disk may show only here; the check must come
    // after it.
    stream.close();
    if (stream.fail()) {
        std::fprintf(stderr, "[cv] Could not write the controls to \"%s\": %s; the previous file was kept.\n",
                     path.c_str(), std::strerror(errno != 0 ? errno : EIO));
        vuderu::discard_temp_output_file(path);
        return false;
    }
    return vuderu::finalize_output_file(path);
}

}  // namespace vuderuinput
