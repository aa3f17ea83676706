/*
 * Fills the player slots by one of two routes. Interactively, starting clears the temporary table
 * and raises the assigning flag, handle_assignment_event turns presses into slots, and committing
 * publishes the table and gives the players their profiles. The automatic route builds a local
 * table from a controller list and publishes that, leaving the temporary one alone. Slot changes
 * in the temporary table happen under the controller mutex.
 */
#include "input/player_assignment.h"

#include "input/assignment_hooks.h"
#include "input/controller_registry.h"
#include "input/device_state.h"
#include "input/player_slots.h"
#include "input/profiles.h"
#include "os/clock.h"

namespace vuderuinput {
namespace {

// SDL numbers the arrow keys Right, Left, Down, Up as 79 to 82, so these two ends cover all four.
constexpr int32_t kScancodeRight = 79;
constexpr int32_t kScancodeUp = 82;
constexpr int32_t kScancodeEscape = 41;

// The relaxed load makes the count itself readable without the lock but orders nothing else, so it
// doesn't replace the lock for reading slot contents.
uint64_t count_of(const AssignmentTable& table) {
    return std::atomic_ref<uint64_t>(const_cast<uint64_t&>(table.count)).load(std::memory_order_relaxed);
}

void set_count(AssignmentTable& table, uint64_t count) {
    std::atomic_ref<uint64_t>(table.count).store(count, std::memory_order_relaxed);
}

// Claims the next temporary slot; false when all 128 are taken. The temporary
// table changes under the controller lock (the menus read it on their thread).
bool claim_slot_locked(SDL_GameController* controller, bool keyboard) {
    AssignmentTable& temp = detail::temporary_table();
    const uint64_t count = count_of(temp);
    if (count >= kPlayerSlots) {
        return false;
    }
    // The count doubles as the next free index: a count of 2 fills slots[2] and becomes 3.
    temp.slots[count] = PlayerAssignment{controller, keyboard, n64os::clock_ns()};
    set_count(temp, count + 1);
    return true;
}

bool claim_slot(SDL_GameController* controller, bool keyboard) {
    std::lock_guard lock(detail::controller_mutex());
    return claim_slot_locked(controller, keyboard);
}

// A press renews the time of the slots of that device (a controller, or the
// keyboard with `controller` null); a controller not in the table joins it.
void device_pressed(SDL_GameController* controller) {
    std::lock_guard lock(detail::controller_mutex());
    const int64_t now = n64os::clock_ns();
    bool found = false;
    // A controller stops at its first match. The keyboard scan goes on, because repeated
    // add_keyboard_player calls can give the keyboard several slots.
    for (PlayerAssignment& slot : detail::temporary_table().slots) {
        const bool same = controller != nullptr ? slot.controller == controller
                                                : slot.is_keyboard && slot.controller == nullptr;
        if (same) {
            slot.last_input_time = now;
            found = true;
            if (controller != nullptr) break;
        }
    }
    // With a full table the claim fails and the press has no effect.
    if (!found && controller != nullptr) claim_slot_locked(controller, false);
}

void set_committed_profiles() {
    const uint64_t count = get_committed_player_count();
    for (uint64_t i = 0; i < count && i < kPlayerSlots; ++i) {
        const int player = static_cast<int>(i);
        std::unique_lock lock(detail::controller_mutex());
        const bool has_controller = get_committed_controller(player) != nullptr;
        // Released before the calls below, because get_committed_controller_profile takes the same
        // mutex itself.
        lock.unlock();
        if (has_controller) {
            const int32_t profile = get_committed_controller_profile(player);
            // A controller without a profile leaves the player's current controller profile in
            // place.
            if (profile >= 0) {
                set_player_profile_index(player, profile, InputDevice::Controller);
            }
        } else {
            set_player_profile_index(player, get_or_create_mp_keyboard_profile(player), InputDevice::Keyboard);
        }
    }
}

}  // namespace

void start_player_assignment() {
    {
        std::lock_guard lock(detail::controller_mutex());
        AssignmentTable& temp = detail::temporary_table();
        temp.slots.fill(PlayerAssignment{});
        set_count(temp, 0);
    }
    // Raised after the table is cleared, so an event step that sees the flag doesn't work on slots
    // from an earlier round.
    detail::assigning_flag().store(true);
}

void stop_player_assignment() { detail::assigning_flag().store(false); }

void finish_player_assignment() {
    detail::assigning_flag().store(false);
    // The modal isn't closed here: the next event sees this flag and runs the hooks.
    detail::assignment_finished_flag().store(true);
}

// The order matters: assigning ends before the table is copied, and the copy comes before the
// profiles are set, because that step reads the committed table.
uint64_t commit_player_assignment() {
    finish_player_assignment();
    detail::publish_committed_table(detail::temporary_table());
    set_committed_profiles();
    return get_committed_player_count();
}

// Doesn't look for an existing keyboard slot, so each successful call adds another player; the
// event step checks first.
void add_keyboard_player() { claim_slot(nullptr, true); }

void assign_players_from_controllers(SDL_GameController* const* controllers, std::size_t count) {
    if (is_assigning_players()) {
        return;
    }
    AssignmentTable table;
    const uint64_t limit = get_player_count();
    const int64_t now = n64os::clock_ns();
    // Null entries are skipped without using up a slot: {A, null, B} with a limit of 4 makes A
    // player 0 and B player 1.
    for (std::size_t i = 0; i < count && table.count < limit && table.count < kPlayerSlots; ++i) {
        if (controllers[i] == nullptr) {
            continue;
        }
        table.slots[table.count++] = PlayerAssignment{controllers[i], false, now};
    }
    if (table.count == 0) {
        table.slots[0] = PlayerAssignment{nullptr, true, now};
        table.count = 1;
    }
    detail::publish_committed_table(table);
    set_committed_profiles();
    // Comes last so that player 0's keyboard uses the single-player profile, even when the step
    // above has just given it a multiplayer one.
    set_player_profile_index(0, get_sp_keyboard_profile_index(), InputDevice::Keyboard);
}

void handle_assignment_event(const SDL_Event& event) {
    // Checked before the assigning flag, which finishing has already lowered. This event is used
    // up and doesn't count as a press.
    if (detail::assignment_finished_flag().load()) {
        const AssignmentHooks& hooks = assignment_hooks();
        if (hooks.close_assign_players_modal != nullptr) hooks.close_assign_players_modal();
        detail::assignment_finished_flag().store(false);
        if (hooks.request_controls_page_update != nullptr) hooks.request_controls_page_update();
        return;
    }
    if (!is_assigning_players()) {
        return;
    }
    if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        SDL_GameController* controller = find_controller(event.cbutton.which);
        if (controller == nullptr) {
            return;
        }
        device_pressed(controller);
    } else if (event.type == SDL_KEYDOWN) {
        const int32_t scancode = event.key.keysym.scancode;
        if (scancode >= kScancodeRight && scancode <= kScancodeUp) {
            return;
        }
        // Escape abandons the round without raising the finished flag, so the committed table
        // stays as it was and no hook runs from here.
        if (scancode == kScancodeEscape) {
            stop_player_assignment();
            return;
        }
        // The first key joins the keyboard as a player; later keys renew its input time.
        if (!is_keyboard_assigned()) {
            add_keyboard_player();
            return;
        }
        device_pressed(nullptr);
    }
}

void set_connected_controllers(SDL_GameController* const* controllers, std::size_t count) {
    assign_players_from_controllers(controllers, count);
}

uint64_t get_assigned_player_count() { return get_committed_player_count(); }

void set_player_limits(uint64_t minimum, uint64_t count) { set_player_count_limits(minimum, count); }

}  // namespace vuderuinput
