/*
 * Samples keyboard, controllers and pointer motion and turns bindings into values from 0 to 1.
 * Motion events add to pending sums; update_input_state moves these into latched values and
 * rebuilds the list of open controllers, and the delta getters read the latched side. State lives
 * in the record owned by input_system(), with controllers under controller_lock and motion sums
 * under motion_lock. Where both are needed, controller_lock is taken first. In single-player mode
 * the open controllers act together; otherwise the one committed to the player is read.
 */
#include "input/device_state.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include <SDL2/SDL_keyboard.h>

#include "input/input_system.h"
#include "input/player_slots.h"
#include "runtime/general_config.h"

namespace vuderuinput {
namespace {

constexpr int32_t kReturnScancode = 40;
// Two bits, tested with != 0, so either one is enough.
constexpr uint16_t kAltModifiers = 0x0300;
// Maps SDL's signed 16-bit axis to the range from -1 to just under 1: -32768 gives exactly -1,
// 32767 about 0.99997.
constexpr float kAxisScale = 1.0f / 32768.0f;

detail::DeviceStateRecord& device_record() { return input_system().devices; }

// One controller's reading of an axis binding, 0 to 1 in the binding's direction.
float axis_reading(SDL_GameController* controller, int32_t axis_id) {
    // Ids start at 1 because 0 cannot carry a sign. With a raw value of -16384 on SDL axis 1, id
    // -2 gives 0.5 and id 2 gives 0 after the clamp.
    const int n = std::abs(axis_id);
    float v = static_cast<float>(SDL_GameControllerGetAxis(controller, static_cast<SDL_GameControllerAxis>(n - 1))) *
              kAxisScale;
    if (axis_id < 0) {
        v = -v;
    }
    return std::clamp(v, 0.0f, 1.0f);
}

bool keyboard_pressed(int32_t scancode) {
    detail::DeviceStateRecord& dev = device_record();
    const uint8_t* keys = dev.keyboard_keys.load(std::memory_order_acquire);
    const int count = dev.keyboard_count.load(std::memory_order_acquire);
    if (keys == nullptr || scancode < 0 || scancode >= count) {
        return false;
    }
    // Return with Alt held belongs to the fullscreen toggle. Without this test it would also fire
    // bindings such as the default for START, key(40).
    if (is_fullscreen_toggle_key(scancode, dev.keyboard_modifiers.load(std::memory_order_relaxed))) {
        return false;
    }
    return keys[scancode] != 0;
}

// Rescales what lies beyond the deadzone, so the output starts at 0 at its edge and still reaches
// 1. With d = 0.2, 0.6 gives 0.5, -0.6 gives -0.5 and 0.1 gives 0. The division by 1 - d needs d
// below 1.
float deadzone_component(float v, float d) {
    if (d > std::fabs(v)) {
        return 0.0f;
    }
    return v > 0.0f ? (v - d) / (1.0f - d) : (v + d) / (1.0f - d);
}

}  // namespace

void update_input_state() {
    detail::DeviceStateRecord& dev = device_record();
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    detail::set_keyboard_snapshot(keys, count, static_cast<uint16_t>(SDL_GetModState()));

    std::lock_guard controllers(dev.controller_lock);
    dev.open_controllers.clear();
    for (const auto& [id, state] : dev.controller_states) {
        // A record can exist without a handle, since get_controller_state and add_gyro_delta
        // create one for an id they do not find.
        if (state.controller != nullptr) {
            dev.open_controllers.push_back(state.controller);
        }
    }
    std::lock_guard motion(dev.motion_lock);
    // Moving the sums gives callers between two polls the same delta however often they ask.
    // Pending amounts of 2 and 3 give 5 now, and 0 at the next poll if no event came.
    for (auto& [id, state] : dev.controller_states) {
        state.latched_gyro[0] = state.pending_gyro[0];
        state.latched_gyro[1] = state.pending_gyro[1];
        state.pending_gyro[0] = 0.0f;
        state.pending_gyro[1] = 0.0f;
    }
    dev.latched_mouse[0] = dev.pending_mouse[0];
    dev.latched_mouse[1] = dev.pending_mouse[1];
    dev.pending_mouse[0] = 0.0f;
    dev.pending_mouse[1] = 0.0f;
}

void add_controller(SDL_GameController* controller) {
    SDL_Joystick* joystick = SDL_GameControllerGetJoystick(controller);
    if (joystick == nullptr) {
        return;
    }
    const int32_t id = SDL_JoystickInstanceID(joystick);
    // The controller joins the open list at the next update_input_state, not here.
    std::lock_guard lock(device_record().controller_lock);
    device_record().controller_states[id].controller = controller;
}

void remove_controller(int32_t instance_id) {
    detail::DeviceStateRecord& dev = device_record();
    std::lock_guard lock(dev.controller_lock);
    auto it = dev.controller_states.find(instance_id);
    if (it == dev.controller_states.end()) {
        return;
    }
    // The open list is rebuilt by the next poll; until then it must not offer a
    // controller whose record is gone. No player slot keeps it either: its owner
    // closes the handle once no slot holds it, and a slot left holding it (an
    // assignment running, or the temporary table after one) would keep a dead
    // handle open, read and rumbled, until the next change of controllers.
    std::erase(dev.open_controllers, it->second.controller);
    // The handle is read from the record here, so this must come before the erase that destroys
    // the record.
    detail::drop_controller_locked(it->second.controller);
    dev.controller_states.erase(it);
}

SDL_GameController* find_controller(int32_t instance_id) {
    detail::DeviceStateRecord& dev = device_record();
    std::lock_guard lock(dev.controller_lock);
    auto it = dev.controller_states.find(instance_id);
    return it == dev.controller_states.end() ? nullptr : it->second.controller;
}

ControllerState* get_controller_state(int32_t instance_id) {
    std::lock_guard lock(device_record().controller_lock);
    // operator[] creates the record for an unknown id, so the result is never null, unlike that of
    // find_controller_state_locked.
    return &device_record().controller_states[instance_id];
}

std::vector<SDL_GameController*> get_open_controllers() {
    std::lock_guard lock(device_record().controller_lock);
    return device_record().open_controllers;
}

bool get_controller_button(int player, uint32_t button) {
    // A negative input_id arrives as a large unsigned number, -1 as 4294967295, and fails the same
    // test as an id past the last SDL button.
    if (button > SDL_CONTROLLER_BUTTON_TOUCHPAD) {
        return false;
    }
    const auto b = static_cast<SDL_GameControllerButton>(button);
    // Held across the SDL calls, because remove_controller needs the same lock to take a handle
    // out of the list.
    std::lock_guard lock(device_record().controller_lock);
    if (is_single_player_mode()) {
        for (SDL_GameController* controller : device_record().open_controllers) {
            if (SDL_GameControllerGetButton(controller, b) != 0) {
                return true;
            }
        }
        return false;
    }
    SDL_GameController* controller = get_committed_controller(player);
    return controller != nullptr && SDL_GameControllerGetButton(controller, b) != 0;
}

float get_controller_axis(int player, int32_t axis_id, bool honour_suppression) {
    detail::DeviceStateRecord& dev = device_record();
    const int n = std::abs(axis_id);
    if (n > 6) {
        return 0.0f;
    }
    // The right stick has the ids 3, 4 and their negatives. get_right_analog passes false, so it
    // still sees the stick while bindings on it read 0.
    if (honour_suppression && (n - 1 == SDL_CONTROLLER_AXIS_RIGHTX || n - 1 == SDL_CONTROLLER_AXIS_RIGHTY) &&
        dev.right_analog_suppressed.load()) {
        return 0.0f;
    }
    float result = 0.0f;
    {
        std::lock_guard lock(dev.controller_lock);
        if (is_single_player_mode()) {
            for (SDL_GameController* controller : dev.open_controllers) {
                // The strongest controller wins; values are not added, so 0.4 and 0.7 give 0.7.
                result = std::max(result, axis_reading(controller, axis_id));
            }
        } else if (SDL_GameController* controller = get_committed_controller(player)) {
            result = axis_reading(controller, axis_id);
        }
    }
    return std::min(result, 1.0f);
}

bool is_fullscreen_toggle_key(int32_t scancode, uint16_t modifiers) {
    return scancode == kReturnScancode && (modifiers & kAltModifiers) != 0;
}

float get_input_field_value(int player, InputField field) {
    switch (static_cast<InputType>(field.input_type)) {
        case InputType::Keyboard:
            return keyboard_pressed(field.input_id) ? 1.0f : 0.0f;
        case InputType::ControllerButton:
            return get_controller_button(player, static_cast<uint32_t>(field.input_id)) ? 1.0f : 0.0f;
        case InputType::ControllerAxis:
            return get_controller_axis(player, field.input_id, true);
        default:
            return 0.0f;
    }
}

float get_input_fields_value(int player, const InputField* fields, std::size_t count) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        sum += get_input_field_value(player, fields[i]);
    }
    // Fields add up before the clamp: 0.3 and 0.4 give 0.7, while a held key plus a half-pushed
    // axis stays at 1.
    return std::clamp(sum, 0.0f, 1.0f);
}

float get_input_fields_value(int player, const std::vector<InputField>& fields) {
    return get_input_fields_value(player, fields.data(), fields.size());
}

bool is_input_field_pressed(int player, InputField field) {
    switch (static_cast<InputType>(field.input_type)) {
        case InputType::Keyboard:
            return keyboard_pressed(field.input_id);
        case InputType::ControllerButton:
            return get_controller_button(player, static_cast<uint32_t>(field.input_id));
        case InputType::ControllerAxis:
            // Half deflection counts as pressed: a raw 16384 gives exactly 0.5, and 16383 falls
            // short.
            return get_controller_axis(player, field.input_id, true) >= 0.5f;
        default:
            return false;
    }
}

bool is_any_input_field_pressed(int player, const InputField* fields, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (is_input_field_pressed(player, fields[i])) {
            return true;
        }
    }
    return false;
}

bool is_any_input_field_pressed(int player, const std::vector<InputField>& fields) {
    return is_any_input_field_pressed(player, fields.data(), fields.size());
}

void apply_joystick_deadzone(float x, float y, float* out_x, float* out_y) {
    // The setting is a percentage, so 15 gives 0.15. The axes are handled one by one: a small
    // component is cut to 0 even when the other is large.
    const auto d = static_cast<float>(vuderu::config::get_joystick_deadzone() / 100.0);
    *out_x = deadzone_component(x, d);
    *out_y = deadzone_component(y, d);
}

void get_right_analog(int player, float* out_x, float* out_y) {
    // Joins two half-axis readings into one signed value: a half push to the negative side gives 0
    // - 0.5 = -0.5. In single-player mode, opposite pushes on two controllers partly cancel, 0.8
    // against 0.3 leaving 0.5.
    const float x = get_controller_axis(player, 3, false) - get_controller_axis(player, -3, false);
    const float y = get_controller_axis(player, 4, false) - get_controller_axis(player, -4, false);
    apply_joystick_deadzone(x, y, out_x, out_y);
}

void set_right_analog_suppressed(bool suppressed) { device_record().right_analog_suppressed.store(suppressed); }

void add_gyro_delta(int32_t instance_id, float dx, float dy) {
    detail::DeviceStateRecord& dev = device_record();
    std::lock_guard controllers(dev.controller_lock);
    std::lock_guard motion(dev.motion_lock);
    ControllerState& state = dev.controller_states[instance_id];
    state.pending_gyro[0] += dx;
    state.pending_gyro[1] += dy;
}

void get_gyro_deltas(int player, float* out_x, float* out_y) {
    detail::DeviceStateRecord& dev = device_record();
    const auto sens = static_cast<float>(vuderu::config::get_gyro_sensitivity()) / 100.0f;
    float sum[2] = {0.0f, 0.0f};
    {
        std::lock_guard controllers(dev.controller_lock);
        std::lock_guard motion(dev.motion_lock);
        if (is_single_player_mode()) {
            // Deltas are summed over the controllers, whereas get_controller_axis takes the
            // largest axis value.
            for (const auto& [id, state] : dev.controller_states) {
                sum[0] += state.latched_gyro[0];
                sum[1] += state.latched_gyro[1];
            }
        } else {
            SDL_GameController* controller = get_committed_controller(player);
            SDL_Joystick* joystick = controller != nullptr ? SDL_GameControllerGetJoystick(controller) : nullptr;
            if (joystick == nullptr) {
                *out_x = 0.0f;
                *out_y = 0.0f;
                return;
            }
            const ControllerState& state = dev.controller_states[SDL_JoystickInstanceID(joystick)];
            sum[0] = state.latched_gyro[0];
            sum[1] = state.latched_gyro[1];
        }
    }
    *out_x = sum[0] * sens;
    *out_y = sum[1] * sens;
}

void add_mouse_delta(float x, float y) {
    detail::DeviceStateRecord& dev = device_record();
    // Mouse sums belong to no controller, so motion_lock alone is enough.
    std::lock_guard motion(dev.motion_lock);
    dev.pending_mouse[0] += x;
    dev.pending_mouse[1] += y;
}

void get_mouse_deltas(float* out_x, float* out_y) {
    detail::DeviceStateRecord& dev = device_record();
    float latched[2];
    {
        std::lock_guard motion(dev.motion_lock);
        latched[0] = dev.latched_mouse[0];
        latched[1] = dev.latched_mouse[1];
    }
    // A percentage applied when the delta is read: 50 halves it, and a changed setting also
    // affects motion already latched.
    const auto sens = static_cast<float>(vuderu::config::get_mouse_sensitivity()) / 100.0f;
    *out_x = latched[0] * sens;
    *out_y = latched[1] * sens;
}

namespace detail {

std::mutex& controller_mutex() { return device_record().controller_lock; }

const std::vector<SDL_GameController*>& open_controllers_locked() { return device_record().open_controllers; }

// The caller must already hold controller_mutex(); locking it again here would deadlock, since
// std::mutex is not recursive.
ControllerState* find_controller_state_locked(int32_t instance_id) {
    auto it = device_record().controller_states.find(instance_id);
    return it == device_record().controller_states.end() ? nullptr : &it->second;
}

void set_keyboard_snapshot(const uint8_t* keys, int count, uint16_t modifiers) {
    detail::DeviceStateRecord& dev = device_record();
    dev.keyboard_modifiers.store(modifiers, std::memory_order_relaxed);
    // While the count is 0, keyboard_pressed rejects every scancode, which covers the moment the
    // pointer is exchanged.
    dev.keyboard_count.store(0, std::memory_order_release);
    // The array is not copied: SDL owns it and updates it in place, so later key reads see its
    // current content.
    dev.keyboard_keys.store(keys, std::memory_order_release);
    dev.keyboard_count.store(keys == nullptr ? 0 : count, std::memory_order_release);
}

}  // namespace detail
}  // namespace vuderuinput
