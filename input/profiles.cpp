/*
 * Keeps the registry of input profiles and the table of which controller and keyboard profile each
 * player uses. A key leads through the lookup map to an index, and the record is then reached by
 * that index alone. Appends, key lookups and the lists of custom profiles take the registry's
 * mutex; records are read without it, because they never move. Every binding write here ends in
 * one atomic store, so a concurrent load sees the old or the new binding whole. The single-player
 * index getters give -1 until create_sp_profiles has run.
 */
#include "input/profiles.h"

#include <array>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "input/default_mappings.h"
#include "input/input_system.h"
#include "input/player_slots.h"
#include "input/stable_vector.h"

namespace vuderuinput {
namespace {

const std::string kMpKeyboardPrefix = "keyboard_mp_player_";

using Registry = detail::ProfilesState;
using PlayerProfiles = Registry::PlayerProfiles;
using detail::kNoProfile;

Registry& registry() { return input_system().profiles; }

const InputField kUnbound{};

// No range test: the index must be one that add_profile returned, so a -1 from a failed lookup has
// to be filtered out before.
InputProfile& profile_at(int32_t profile) { return registry().profiles[static_cast<std::size_t>(profile)]; }

InputField& binding_ref(int32_t profile, GameInput input, int slot) {
    // The unsigned cast turns a negative input into a huge value, so one comparison rejects both
    // ends. The slot is not tested here; callers do that first.
    const auto i = static_cast<std::size_t>(input);
    if (i >= static_cast<std::size_t>(kGameInputCount)) {
        throw std::out_of_range("game input out of range");
    }
    return profile_at(profile).bindings[i][slot];
}

void store_binding(InputField& target, InputField value) {
    // Relaxed order keeps the single binding whole but does not order it against others: a reader
    // may see slot 0 of an input already changed and slot 1 not yet.
    std::atomic_ref<InputField>(target).store(value, std::memory_order_relaxed);
}

PlayerProfiles* player_entry(int player) {
    if (player < 0 || player >= kMaxPlayers) {
        return nullptr;
    }
    return &registry().player_profiles[static_cast<std::size_t>(player)];
}

void set_from_defaults(int32_t profile, InputDevice device, GameInput input) {
    const std::vector<InputField>& list = get_default_mapping(device, input);
    // Both slots are written even when the default list is short, so no earlier binding survives:
    // a list of one entry fills slot 0 and unbinds slot 1. Entries after the second are not used.
    set_input_binding(profile, input, 0, list.size() > 0 ? list[0] : InputField{});
    set_input_binding(profile, input, 1, list.size() > 1 ? list[1] : InputField{});
}

}  // namespace

int32_t add_profile(const std::string& key, const std::string& name, InputDevice device, bool custom) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // An existing key wins, and the name, device and custom flag passed in are dropped. Test and
    // append share one lock, so two threads adding the same key get the same index.
    if (auto it = r.by_key.find(key); it != r.by_key.end()) {
        return it->second;
    }
    InputProfile record;
    record.key = key;
    record.name = name;
    record.device = device;
    record.custom = custom;
    // The record is filled in before it is appended, since readers without the lock can reach it
    // as soon as the size grows. Its bindings are still the initial ones; defaults take a separate
    // call to apply_default_bindings.
    const auto index = static_cast<int32_t>(r.profiles.emplace_back(std::move(record)));
    r.by_key.emplace(key, index);
    if (custom) {
        if (device == InputDevice::Controller) {
            r.custom_controller.push_back(index);
        } else if (device == InputDevice::Keyboard) {
            r.custom_keyboard.push_back(index);
        }
    }
    return index;
}

int32_t get_profile_index(const std::string& key) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.by_key.find(key);
    return it == r.by_key.end() ? -1 : it->second;
}

int32_t get_profile_count() { return static_cast<int32_t>(registry().profiles.size()); }
const std::string& get_profile_key(int32_t profile) { return profile_at(profile).key; }
const std::string& get_profile_name(int32_t profile) { return profile_at(profile).name; }
InputDevice get_profile_device(int32_t profile) { return profile_at(profile).device; }
bool is_profile_custom(int32_t profile) { return profile_at(profile).custom; }

// Returns a copy made under the lock, so the caller can walk it while another thread adds
// profiles.
std::vector<int32_t> get_custom_profiles(InputDevice device) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    if (device == InputDevice::Controller) {
        return r.custom_controller;
    }
    if (device == InputDevice::Keyboard) {
        return r.custom_keyboard;
    }
    return {};
}

const InputField& get_input_binding(int32_t profile, GameInput input, int slot) {
    // The input is tested before the slot, so a bad input throws whatever the slot is.
    // load_input_binding tests the slot first and returns the unbound binding in that case.
    if (static_cast<std::size_t>(input) >= static_cast<std::size_t>(kGameInputCount)) {
        throw std::out_of_range("game input out of range");
    }
    if (slot < 0 || slot >= kBindingSlots) {
        return kUnbound;
    }
    return binding_ref(profile, input, slot);
}

InputField load_input_binding(int32_t profile, GameInput input, int slot) {
    if (slot < 0 || slot >= kBindingSlots) {
        return kUnbound;
    }
    return std::atomic_ref<InputField>(binding_ref(profile, input, slot)).load(std::memory_order_relaxed);
}

void set_input_binding(int32_t profile, GameInput input, int slot, InputField field) {
    if (static_cast<std::size_t>(input) >= static_cast<std::size_t>(kGameInputCount)) {
        throw std::out_of_range("game input out of range");
    }
    if (slot < 0 || slot >= kBindingSlots) {
        return;
    }
    store_binding(binding_ref(profile, input, slot), field);
}

void clear_input_bindings(int32_t profile, GameInput input) {
    set_input_binding(profile, input, 0, InputField{});
    set_input_binding(profile, input, 1, InputField{});
}

void reset_input_bindings(int32_t profile, InputDevice device, GameInput input) {
    binding_ref(profile, input, 0);  // range test before anything is read
    set_from_defaults(profile, device, input);
}

void reset_profile_bindings(int32_t profile, InputDevice device) {
    if (device == InputDevice::Keyboard) {
        const uint64_t committed = get_committed_player_count();
        // Looks for the profile among the committed players' own keyboard profiles. With 2
        // committed players, the profile of player index 1 is emptied, while that of index 2 falls
        // through to the defaults. A player without such a profile gives -1, which matches no
        // valid index.
        for (uint64_t player = 0; player < committed && player < kMaxPlayers; ++player) {
            if (find_mp_keyboard_profile(static_cast<int>(player)) == profile) {
                for (int i = 0; i < kGameInputCount; ++i) {
                    clear_input_bindings(profile, static_cast<GameInput>(i));
                }
                return;
            }
        }
    }
    apply_default_bindings(profile, device);
}

void apply_default_bindings(int32_t profile, InputDevice device) {
    for (int i = 0; i < kGameInputCount; ++i) {
        set_from_defaults(profile, device, static_cast<GameInput>(i));
    }
}

// A player whose entry was never set gives 0, the table's initial value; -1 comes back only for a
// player out of range, another device or a stored -1.
int32_t get_player_profile_index(int player, InputDevice device) {
    PlayerProfiles* entry = player_entry(player);
    if (entry == nullptr) {
        return -1;
    }
    if (device == InputDevice::Controller) {
        return entry->controller.load(std::memory_order_relaxed);
    }
    if (device == InputDevice::Keyboard) {
        return entry->keyboard.load(std::memory_order_relaxed);
    }
    return -1;
}

void set_player_profile_index(int player, int32_t profile, InputDevice device) {
    PlayerProfiles* entry = player_entry(player);
    if (entry == nullptr) {
        return;
    }
    if (device == InputDevice::Controller) {
        entry->controller.store(profile, std::memory_order_relaxed);
    } else if (device == InputDevice::Keyboard) {
        entry->keyboard.store(profile, std::memory_order_relaxed);
    }
}

// Running this again finds the same two profiles by key and keeps their bindings, but puts player
// 0 back on them.
void create_sp_profiles() {
    const int32_t keyboard = add_profile("keyboard_sp", "Keyboard (SP)", InputDevice::Keyboard, false);
    const int32_t controller = add_profile("controller_sp", "Controller (SP)", InputDevice::Controller, false);
    registry().sp_keyboard_index.store(keyboard);
    registry().sp_controller_index.store(controller);
    set_player_profile_index(0, keyboard, InputDevice::Keyboard);
    set_player_profile_index(0, controller, InputDevice::Controller);
}

int32_t get_sp_keyboard_profile_index() { return registry().sp_keyboard_index.load(); }
int32_t get_sp_controller_profile_index() { return registry().sp_controller_index.load(); }

// Keys count players from 0 and display names from 1: player 0 has the key "keyboard_mp_player_0"
// and the name "Keyboard (Player 1)".
std::string get_mp_keyboard_profile_key(int player) { return kMpKeyboardPrefix + std::to_string(player); }

std::string get_mp_keyboard_profile_name(int player) {
    return "Keyboard (Player " + std::to_string(player + 1) + ")";
}

int32_t find_mp_keyboard_profile(int player) { return get_profile_index(get_mp_keyboard_profile_key(player)); }

int32_t get_or_create_mp_keyboard_profile(int player) {
    const int32_t found = find_mp_keyboard_profile(player);
    if (found >= 0) {
        return found;
    }
    // The lookup above has released the lock by now. If another thread added the profile in
    // between, add_profile returns that one's index.
    return add_profile(get_mp_keyboard_profile_key(player), get_mp_keyboard_profile_name(player),
                       InputDevice::Keyboard, false);
}

}  // namespace vuderuinput
