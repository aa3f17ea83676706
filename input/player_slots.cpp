/*
 * Keeps the committed and the temporary slot table, together with the player limits and the mode
 * and assignment flags, in the current InputSystem. Limits and flags are atomics and table counts
 * are read through atomic_ref, while slot contents rely on the controller mutex. Publishing copies
 * a whole table over the committed one, and dropping a controller clears it from both.
 */
#include "input/player_slots.h"

#include <mutex>

#include "os/clock.h"
#include "input/controller_registry.h"
#include "input/device_state.h"
#include "input/input_system.h"

namespace vuderuinput {
namespace {

// Looked up on each call instead of cached, because another owner can be installed in between.
detail::PlayerSlotsState& slot_state() { return input_system().player_slots; }

AssignmentTable& table(bool temp) { return temp ? slot_state().temporary : slot_state().committed; }

uint64_t table_count(const AssignmentTable& t) {
    return std::atomic_ref<uint64_t>(const_cast<uint64_t&>(t.count)).load(std::memory_order_relaxed);
}

}  // namespace

bool is_single_player_mode() { return slot_state().single_player.load(); }

void set_single_player_mode(bool value) {
    // Leaving single-player mode registers the pending controllers while the flag still reads
    // true; the mode changes after that.
    if (slot_state().single_player.load() && !value) {
        register_pending_controllers();
    }
    slot_state().single_player.store(value);
}

// Single-player mode masks the stored count without changing it, so the old limit applies again
// afterwards.
uint64_t get_player_count() { return slot_state().single_player.load() ? 1 : slot_state().player_count.load(); }
void set_min_player_count(uint64_t minimum) { slot_state().min_player_count.store(minimum); }
void set_player_count(uint64_t count) { slot_state().player_count.store(count); }
void set_player_count_limits(uint64_t minimum, uint64_t count) {
    slot_state().min_player_count.store(minimum);
    slot_state().player_count.store(count);
}
uint64_t get_min_player_count() { return slot_state().min_player_count.load(); }

uint64_t get_committed_player_count() { return table_count(slot_state().committed); }
bool has_enough_committed_players() {
    return table_count(slot_state().committed) >= slot_state().min_player_count.load();
}
bool has_enough_assigned_players() {
    return table_count(slot_state().temporary) >= slot_state().min_player_count.load();
}

// Checks no bounds and takes no lock: the caller must pass an index below kPlayerSlots and hold
// the controller mutex while using the reference.
PlayerAssignment& get_player_assignment(uint32_t player, bool temp) { return table(temp).slots[player]; }

bool is_player_assigned(uint32_t player, bool temp) {
    return player < table_count(table(temp)) && player < kPlayerSlots;
}

// The results match the InputDevice values: 0 controller, 1 keyboard, 2 none. A slot inside the
// count whose controller was dropped reads as 2 unless it is marked as keyboard.
int get_player_device_type(uint32_t player, bool temp) {
    if (!is_player_assigned(player, temp)) {
        return 2;
    }
    std::lock_guard lock(detail::controller_mutex());
    const PlayerAssignment& slot = table(temp).slots[player];
    if (slot.controller != nullptr) {
        return 0;
    }
    return slot.is_keyboard ? 1 : 2;
}

bool is_assigning_players() { return slot_state().assigning.load(); }
bool is_assignment_incomplete() {
    return slot_state().assigning.load() && table_count(slot_state().temporary) < slot_state().min_player_count.load();
}
// Players count from 0, so with two slots taken player 2 is next.
bool is_next_player_to_assign(uint32_t player) {
    return slot_state().assigning.load() && player == table_count(slot_state().temporary);
}

bool is_keyboard_assigned() {
    std::lock_guard lock(detail::controller_mutex());
    // Scans the whole array and not just the counted part, so it relies on the slots having been
    // cleared when the assignment started.
    for (const PlayerAssignment& slot : slot_state().temporary.slots) {
        if (slot.is_keyboard) {
            return true;
        }
    }
    return false;
}

// An unassigned player gives 0, the same as one who pressed something this instant; check the
// assignment first where that matters.
int64_t get_time_since_player_input(uint32_t player) {
    if (player >= kPlayerSlots || player >= table_count(slot_state().temporary)) {
        return 0;
    }
    std::lock_guard lock(detail::controller_mutex());
    return n64os::clock_ns() - slot_state().temporary.slots[player].last_input_time;
}

// Takes no lock, so callers hold the controller mutex around it. The index is checked against the
// array size, not against the committed count.
SDL_GameController* get_committed_controller(int player) {
    if (player < 0 || static_cast<std::size_t>(player) >= kPlayerSlots) {
        return nullptr;
    }
    return slot_state().committed.slots[static_cast<std::size_t>(player)].controller;
}

int32_t get_committed_controller_profile(int player) {
    // Held across both lookups so that the slot can't be cleared or replaced between them.
    std::lock_guard lock(detail::controller_mutex());
    SDL_GameController* controller = get_committed_controller(player);
    return controller != nullptr ? get_controller_profile_index(controller) : -1;
}

// Pass a real controller: null would match a keyboard slot.
bool is_controller_in_any_slot(SDL_GameController* controller) {
    std::lock_guard lock(detail::controller_mutex());
    for (const AssignmentTable* t : {&slot_state().committed, &slot_state().temporary}) {
        for (const PlayerAssignment& slot : t->slots) {
            if (slot.controller == controller) {
                return true;
            }
        }
    }
    return false;
}

namespace detail {

AssignmentTable& temporary_table() { return slot_state().temporary; }
std::atomic<bool>& assigning_flag() { return slot_state().assigning; }
std::atomic<bool>& assignment_finished_flag() { return slot_state().assignment_finished; }

void publish_committed_table(const AssignmentTable& source) {
    detail::PlayerSlotsState& slots_state = slot_state();
    // Device reads look at the slots_state.committed slots under the controller lock, so they
    // see either the old table or the new one, never a mix.
    std::lock_guard lock(controller_mutex());
    // The source may be the temporary table, so the lock covers reading it as well as writing
    // here. It is a copy, and the source keeps its contents.
    slots_state.committed.slots = source.slots;
    std::atomic_ref<uint64_t>(slots_state.committed.count).store(source.count, std::memory_order_relaxed);
}

// The caller must already hold the controller mutex. The slot and the count stay, so the other
// players keep their numbers: losing player 0's controller leaves player 1 as player 1.
void drop_controller_locked(SDL_GameController* controller) {
    if (controller == nullptr) return;
    for (AssignmentTable* t : {&slot_state().committed, &slot_state().temporary}) {
        for (PlayerAssignment& slot : t->slots) {
            if (slot.controller == controller) slot.controller = nullptr;
        }
    }
}

}  // namespace detail
}  // namespace vuderuinput
