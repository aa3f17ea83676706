/*
 * Turns the next fitting SDL event into a stored binding. start_binding_capture fills the shared
 * capture state, capture_binding_event filters events by device and hands a match to
 * set_captured_binding, which stores it and stops. A cancel goes straight to the stop, so both
 * ways out raise the ended flag that the page polls and clears. The state is a set of separate
 * atomics in the input system object, so the order of the stores in start and stop matters.
 */
#include "input/binding_capture.h"

#include <atomic>

#include <SDL2/SDL_gamecontroller.h>

#include "input/device_state.h"
#include "input/input_system.h"
#include "input/player_slots.h"
#include "input/profiles.h"
#include "input/ui_event_queue.h"

namespace vuderuinput {
namespace {

// Started on the UI thread, fed on the threads that poll input: each value is
// an atomic of its own.
using detail::CaptureState;

CaptureState& state() { return input_system().capture; }

constexpr int kEscapeScancode = SDL_SCANCODE_ESCAPE;

bool drives_menus(GameInput input) {
    return input == GameInput::TOGGLE_MENU || input == GameInput::ACCEPT_MENU || input == GameInput::APPLY_MENU;
}

bool is_dpad(int button) {
    return button >= SDL_CONTROLLER_BUTTON_DPAD_UP && button <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
}

// The button opens and closes the menu for player 0's controller profile.
bool is_menu_toggle_button(int button) {
    int32_t profile = get_player_profile_index(0, InputDevice::Controller);
    if (profile < 0) return false;
    for (int slot = 0; slot < kBindingSlots; ++slot) {
        const InputField& binding = get_input_binding(profile, GameInput::TOGGLE_MENU, slot);
        // The type test skips empty slots; one with id 0 would otherwise match button 0.
        if (binding.input_type != 0 && binding.input_id == button) return true;
    }
    return false;
}

}  // namespace

// Sets active last: a polling thread that sees it true also sees this capture's player, input,
// slot and device. Clearing ended keeps the end of an earlier capture from being taken for this
// one.
void start_binding_capture(int player, GameInput input, int slot, InputDevice device) {
    CaptureState& s = state();
    s.player = player;
    s.input = static_cast<int>(input);
    s.slot = slot;
    s.device = static_cast<int>(device);
    s.ended = false;
    s.active = true;
}

// Clears active first, so events that arrive during the reset are turned away, and raises ended
// last, when the fields are already back at their idle values. A cancel ends here too, so ended
// alone does not tell whether a binding was stored.
void stop_binding_capture() {
    CaptureState& s = state();
    s.active = false;
    s.player = -1;
    s.input = static_cast<int>(GameInput::COUNT);
    s.slot = -1;
    s.device = static_cast<int>(InputDevice::None);
    s.ended = true;
}

bool is_capturing_binding() { return state().active; }
bool is_capturing_input() { return is_assignment_incomplete() || is_capturing_binding(); }
GameInput get_capture_input() { return static_cast<GameInput>(state().input.load()); }
InputDevice get_capture_device() { return static_cast<InputDevice>(state().device.load()); }
int get_capture_player() { return state().player; }
bool has_capture_ended() { return state().ended; }
void clear_capture_ended() { state().ended = false; }

bool capture_accepts_controller(int32_t joystick_instance_id) {
    if (get_capture_device() != InputDevice::Controller) return false;
    // In single-player mode any controller may answer; otherwise the event's instance id must be
    // that of the controller committed to the capture's player.
    if (is_single_player_mode()) return true;
    std::lock_guard lock(detail::controller_mutex());  // the menus may commit an assignment meanwhile
    SDL_GameController* controller = get_committed_controller(state().player);
    if (!controller) return false;
    SDL_Joystick* joystick = SDL_GameControllerGetJoystick(controller);
    return joystick && SDL_JoystickInstanceID(joystick) == joystick_instance_id;
}

// The store must come before the stop, which resets the player, device, input and slot read here.
// Without a profile (a negative index) the press is dropped, but the capture still ends.
void set_captured_binding(InputField field) {
    int32_t profile = get_player_profile_index(state().player, get_capture_device());
    if (profile >= 0) set_input_binding(profile, get_capture_input(), state().slot, field);
    stop_binding_capture();
}

bool capture_binding_event(const SDL_Event& event) {
    if (!is_capturing_binding()) return false;
    switch (event.type) {
        case SDL_KEYDOWN: {
            int scancode = event.key.keysym.scancode;
            // Escape cancels for either device. Other keys during a controller capture fall
            // through to the return, which swallows them.
            if (scancode == kEscapeScancode) {
                stop_binding_capture();
            } else if (get_capture_device() == InputDevice::Keyboard) {
                set_captured_binding({static_cast<uint32_t>(InputType::Keyboard), scancode});
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            if (!capture_accepts_controller(event.caxis.which)) return false;
            if (drives_menus(get_capture_input())) return true;
            // Takes a push past half way: 16384 / 32768 is exactly 0.5 and does not bind, 16385
            // does.
            float value = event.caxis.value / 32768.0f;
            int axis = event.caxis.axis;
            int32_t id = 0;
            if (value > 0.5f) {
                // The axis is stored plus one so that axis 0 can carry a sign too: axis 1 at
                // -32768 becomes -2.
                id = axis + 1;
            } else if (value < -0.5f) {
                id = -(axis + 1);
            } else {
                return true;
            }
            // The UI treats this stick axis as already deflected, so the push
            // that made the binding does not also move the menu's focus.
            SDL_Event deflected{};
            deflected.type = SDL_USEREVENT;
            deflected.user.code = axis;
            vuderuui::queue_event(deflected);
            set_captured_binding({static_cast<uint32_t>(InputType::ControllerAxis), id});
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN: {
            if (!capture_accepts_controller(event.cbutton.which)) return false;
            int button = event.cbutton.button;
            // Tested before anything is stored, so player 0's menu button cancels instead of
            // becoming the binding, whichever player the capture is for.
            if (is_menu_toggle_button(button)) {
                stop_binding_capture();
                return true;
            }
            if (get_capture_device() != InputDevice::Controller) return true;
            if (drives_menus(get_capture_input()) && is_dpad(button)) return true;
            set_captured_binding({static_cast<uint32_t>(InputType::ControllerButton), button});
            return true;
        }
        default: return false;
    }
}

}  // namespace vuderuinput
