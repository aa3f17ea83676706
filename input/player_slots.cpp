#include "input/player_slots.h"

#include <mutex>

#include "os/clock.h"
#include "input/controller_registry.h"
#include "input/device_state.h"

namespace vuderuinput {
namespace {

AssignmentTable committed;
AssignmentTable temporary;
std::atomic<bool> single_player{false};
std::atomic<bool> assigning{false};
std::atomic<bool> assignment_finished{false};
std::atomic<uint64_t> min_player_count{1};
std::atomic<uint64_t> player_count{4};

AssignmentTable& table(bool temp) { return temp ? temporary : committed; }

uint64_t table_count(const AssignmentTable& t) {
    return std::atomic_ref<uint64_t>(const_cast<uint64_t&>(t.count)).load(std::memory_order_relaxed);
}

}  // namespace

bool is_single_player_mode() { return single_player.load(); }

void set_single_player_mode(bool value) {
    if (single_player.load() && !value) {
        register_pending_controllers();
    }
    single_player.store(value);
}

uint64_t get_player_count() { return single_player.load() ? 1 : player_count.load(); }
void set_min_player_count(uint64_t minimum) { min_player_count.store(minimum); }
void set_player_count(uint64_t count) { player_count.store(count); }
void set_player_count_limits(uint64_t minimum, uint64_t count) {
    min_player_count.store(minimum);
    player_count.store(count);
}
uint64_t get_min_player_count() { return min_player_count.load(); }

uint64_t get_committed_player_count() { return table_count(committed); }
bool has_enough_committed_players() { return table_count(committed) >= min_player_count.load(); }
bool has_enough_assigned_players() { return table_count(temporary) >= min_player_count.load(); }

PlayerAssignment& get_player_assignment(uint32_t player, bool temp) { return table(temp).slots[player]; }

bool is_player_assigned(uint32_t player, bool temp) {
    return player < table_count(table(temp)) && player < kPlayerSlots;
}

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

bool is_assigning_players() { return assigning.load(); }
bool is_assignment_incomplete() { return assigning.load() && table_count(temporary) < min_player_count.load(); }
bool is_next_player_to_assign(uint32_t player) { return assigning.load() && player == table_count(temporary); }

bool is_keyboard_assigned() {
    std::lock_guard lock(detail::controller_mutex());
    for (const PlayerAssignment& slot : temporary.slots) {
        if (slot.is_keyboard) {
            return true;
        }
    }
    return false;
}

int64_t get_time_since_player_input(uint32_t player) {
    if (player >= kPlayerSlots || player >= table_count(temporary)) {
        return 0;
    }
    std::lock_guard lock(detail::controller_mutex());
    return n64os::clock_ns() - temporary.slots[player].last_input_time;
}

SDL_GameController* get_committed_controller(int player) {
    if (player < 0 || static_cast<std::size_t>(player) >= kPlayerSlots) {
        return nullptr;
    }
    return committed.slots[static_cast<std::size_t>(player)].controller;
}

int32_t get_committed_controller_profile(int player) {
    std::lock_guard lock(detail::controller_mutex());
    SDL_GameController* controller = get_committed_controller(player);
    return controller != nullptr ? get_controller_profile_index(controller) : -1;
}

bool is_controller_in_any_slot(SDL_GameController* controller) {
    std::lock_guard lock(detail::controller_mutex());
    for (const AssignmentTable* t : {&committed, &temporary}) {
        for (const PlayerAssignment& slot : t->slots) {
            if (slot.controller == controller) {
                return true;
            }
        }
    }
    return false;
}

namespace detail {

AssignmentTable& committed_table() { return committed; }
AssignmentTable& temporary_table() { return temporary; }
std::atomic<bool>& assigning_flag() { return assigning; }
std::atomic<bool>& assignment_finished_flag() { return assignment_finished; }

void publish_committed_table(const AssignmentTable& source) {
    // Device reads look at the committed slots under the controller lock, so they
    // see either the old table or the new one, never a mix.
    std::lock_guard lock(controller_mutex());
    committed.slots = source.slots;
    std::atomic_ref<uint64_t>(committed.count).store(source.count, std::memory_order_relaxed);
}

void drop_controller_locked(SDL_GameController* controller) {
    if (controller == nullptr) return;
    for (AssignmentTable* t : {&committed, &temporary}) {
        for (PlayerAssignment& slot : t->slots) {
            if (slot.controller == controller) slot.controller = nullptr;
        }
    }
}

void reset_player_slots() {
    publish_committed_table(AssignmentTable{});
    {
        std::lock_guard lock(controller_mutex());
        temporary = AssignmentTable{};
    }
    single_player.store(false);
    assigning.store(false);
    assignment_finished.store(false);
    min_player_count.store(1);
    player_count.store(4);
}

}  // namespace detail
}  // namespace vuderuinput
