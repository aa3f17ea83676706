#pragma once
// Binding capture: the controls page asks for the next suitable key, controller
// button or stick direction to become one binding of one player's input. The
// SDL event handler feeds the capture; the page polls it to learn when it ended.
//
// Escape and the controller button that opens the menu cancel; a capture for a
// controller ignores keys, one for the keyboard ignores buttons; the inputs that
// drive the menus (TOGGLE_MENU, ACCEPT_MENU, APPLY_MENU) take neither the D-pad
// nor a stick.

#include <cstdint>

#include <SDL2/SDL_events.h>

#include "input/input_types.h"

namespace vuderuinput {

void start_binding_capture(int player, GameInput input, int slot, InputDevice device);
void stop_binding_capture();
bool is_capturing_binding();
// True while the input library holds events for itself: an assignment that has
// fewer players than the minimum, or an active binding capture.
bool is_capturing_input();
GameInput get_capture_input();
InputDevice get_capture_device();
int get_capture_player();
bool has_capture_ended();
void clear_capture_ended();
// Whether the controller with this joystick instance id may answer the capture.
bool capture_accepts_controller(int32_t joystick_instance_id);
// Stores the binding for the capture's player, device, input and slot, then stops.
void set_captured_binding(InputField field);

// One SDL event while a capture is active: key down, controller button down or
// controller axis motion. Returns true when the capture took the event (stored
// it, ignored it on purpose or ended on it); false when it goes the normal way.
bool capture_binding_event(const SDL_Event& event);

}  // namespace vuderuinput
