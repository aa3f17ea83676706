#pragma once
// The input script: a test aid that drives the game's controllers from a text
// file named by CV_INPUT_SCRIPT. Each line holds a time window, N64 buttons and
// an optional stick position; the input callback merges whatever is active at
// the current moment into player 1's (or, with "2:", player 2's) input.
//
//   # start  end   buttons        stick-x stick-y  # note
//   0        2.5   A,START        0       80       # hold A and START, stick up
//   1        2     2:B                             # player 2 presses B

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace cv {

struct ScriptEntry {
    double start = 0.0;  // seconds; the entry applies while start <= t < end
    double end = 0.0;
    uint16_t buttons = 0;  // N64 button bits
    float stick_x = 0.0f;  // N64 stick units; 0 leaves the axis to other entries
    float stick_y = 0.0f;
    std::string note;
    bool reported = false;
    uint32_t player = 0;  // 0 player 1, 1 player 2
};

class InputScript {
public:
    // Reads the entries of a script file; returns whether the script is active.
    bool load(const std::string& path);
    // The script's contribution for one player at t seconds after the first query.
    void query_at(double t, uint32_t player, uint16_t* buttons, float* stick_x, float* stick_y);

    bool active() const { return active_; }
    bool uses_player2() const { return uses_player2_; }
    const std::vector<ScriptEntry>& entries() const { return entries_; }

private:
    std::vector<ScriptEntry> entries_;
    bool active_ = false;
    bool uses_player2_ = false;
};

// The process's script, read from the file CV_INPUT_SCRIPT names. Called once by
// the run routine before the runtime starts; returns whether the script is active.
bool input_script_load();
// The script's contribution for one player now (0 everywhere without a script).
// Time starts at the first query, from SDL's tick counter.
void input_script_query(uint32_t player, uint16_t* buttons, float* stick_x, float* stick_y);
bool input_script_drives_player2();

}  // namespace cv
