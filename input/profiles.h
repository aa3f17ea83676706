#pragma once
// Input profiles: named sets of two bindings per game input for one kind of
// device, held in one registry for the whole run, and the table of which
// profiles each player uses.
//
// Profiles are only ever appended and a profile's record never moves, so the
// game's controller thread may read bindings while another thread adds profiles.
// Bindings are stored and read as single 64-bit words.

#include <cstdint>
#include <string>
#include <vector>

#include "input/input_types.h"

namespace vuderuinput {

inline constexpr int kMaxPlayers = 128;

struct InputProfile {
    std::string key;
    std::string name;
    InputDevice device = InputDevice::Controller;
    InputField bindings[kGameInputCount][kBindingSlots] = {};
    bool custom = false;
};

// Adds a profile, or returns the index of the one with that key unchanged.
int32_t add_profile(const std::string& key, const std::string& name, InputDevice device, bool custom);
int32_t get_profile_index(const std::string& key);  // -1 when absent
int32_t get_profile_count();
const std::string& get_profile_key(int32_t profile);
const std::string& get_profile_name(int32_t profile);
InputDevice get_profile_device(int32_t profile);
bool is_profile_custom(int32_t profile);
std::vector<int32_t> get_custom_profiles(InputDevice device);

// Binding slot 0 or 1; a larger slot gives a shared unbound binding (reading) or
// is ignored (writing). A game input outside 0 to 23 raises std::out_of_range.
const InputField& get_input_binding(int32_t profile, GameInput input, int slot);
void set_input_binding(int32_t profile, GameInput input, int slot, InputField field);
// The binding as one 64-bit load; what the game's input path uses.
InputField load_input_binding(int32_t profile, GameInput input, int slot);
void clear_input_bindings(int32_t profile, GameInput input);
void reset_input_bindings(int32_t profile, InputDevice device, GameInput input);
// Keyboard profiles that are a committed player's own are emptied; every other
// profile gets the device defaults.
void reset_profile_bindings(int32_t profile, InputDevice device);
void apply_default_bindings(int32_t profile, InputDevice device);

// The player profile table: which controller and keyboard profile each player uses.
int32_t get_player_profile_index(int player, InputDevice device);  // -1 for another device
void set_player_profile_index(int player, int32_t profile, InputDevice device);

// The single-player profiles "keyboard_sp" and "controller_sp".
void create_sp_profiles();
int32_t get_sp_keyboard_profile_index();
int32_t get_sp_controller_profile_index();

// A multiplayer player's own keyboard profile.
std::string get_mp_keyboard_profile_key(int player);
std::string get_mp_keyboard_profile_name(int player);
int32_t find_mp_keyboard_profile(int player);
int32_t get_or_create_mp_keyboard_profile(int player);

}  // namespace vuderuinput
