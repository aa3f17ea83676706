#pragma once
// The input library's view of the physical devices: one state record per open
// game controller (keyed by SDL joystick instance id), the list of open
// controllers and a snapshot of the keyboard, refreshed once per poll, and the
// questions asked of them (is a binding pressed, how far is it deflected).
//
// Device reads take a player index: in single-player mode every open controller
// counts; otherwise only the controller of the player's committed slot. The
// keyboard is shared by all players.

#include <cstdint>
#include <mutex>
#include <vector>

#include <SDL2/SDL_gamecontroller.h>

#include "input/input_types.h"
#include "input/motion.h"

namespace vuderuinput {

struct ControllerState {
    SDL_GameController* controller = nullptr;
    float accel[3] = {0.0f, 0.0f, 0.0f};  // last accelerometer sample, in g
    MotionProcessor motion;
    uint32_t sensor_time = 0;  // ms timestamp of the last gyroscope sample
    bool has_sensor_time = false;
    float latched_gyro[2] = {0.0f, 0.0f};
    float pending_gyro[2] = {0.0f, 0.0f};
    bool rumble_failed = false;
};

// Refreshes the keyboard snapshot and the open-controller list and latches the
// gyro and mouse sums. Takes no SDL events: pumping stays with the main thread.
void update_input_state();

void add_controller(SDL_GameController* controller);
void remove_controller(int32_t instance_id);
SDL_GameController* find_controller(int32_t instance_id);  // never creates a record
ControllerState* get_controller_state(int32_t instance_id);  // creates a missing record
// The open controllers as of the last poll.
std::vector<SDL_GameController*> get_open_controllers();

bool get_controller_button(int player, uint32_t button);
float get_controller_axis(int player, int32_t axis_id, bool honour_suppression);
bool is_fullscreen_toggle_key(int32_t scancode, uint16_t modifiers);

float get_input_field_value(int player, InputField field);
float get_input_fields_value(int player, const InputField* fields, std::size_t count);
float get_input_fields_value(int player, const std::vector<InputField>& fields);
bool is_input_field_pressed(int player, InputField field);
bool is_any_input_field_pressed(int player, const InputField* fields, std::size_t count);
bool is_any_input_field_pressed(int player, const std::vector<InputField>& fields);

// Reads the dead zone ("joystick_deadzone", a percentage) from the general
// configuration on every call.
void apply_joystick_deadzone(float x, float y, float* out_x, float* out_y);
void get_right_analog(int player, float* out_x, float* out_y);
void set_right_analog_suppressed(bool suppressed);

// Aiming sums: added between two polls, latched by the poll. Gyro deltas belong
// to the controller's record (created when missing); the mouse's are shared.
void add_gyro_delta(int32_t instance_id, float dx, float dy);
// The latched gyro deltas times "gyro_sensitivity" (percent): in single-player
// mode summed over every controller, otherwise those of the player's controller.
void get_gyro_deltas(int player, float* out_x, float* out_y);
void add_mouse_delta(float x, float y);
// The latched mouse motion times "mouse_sensitivity" (percent); the option must exist.
void get_mouse_deltas(float* out_x, float* out_y);

namespace detail {
// Guards the registry's membership, its handles, the open-controller list and
// the committed player slots as device reads see them. Taken before the motion lock.
std::mutex& controller_mutex();
// With the controller lock held: the open-controller list, and the record of an
// instance id or null.
const std::vector<SDL_GameController*>& open_controllers_locked();
ControllerState* find_controller_state_locked(int32_t instance_id);
// Replaces the keyboard snapshot; update_input_state passes SDL's own state.
void set_keyboard_snapshot(const uint8_t* keys, int count, uint16_t modifiers);
}  // namespace detail

}  // namespace vuderuinput
