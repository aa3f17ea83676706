/*
 * Builds one player's button word and stick afresh on each call and keeps no state of its own.
 * get_n64_input picks a controller profile and a keyboard profile, turns an index outside the
 * registry into -1 so that its half is skipped, then ORs the buttons of both and sums their sticks
 * before clamping.
 */
#include "input/n64_input.h"

#include <algorithm>

#include "input/device_state.h"
#include "input/player_slots.h"
#include "input/profiles.h"
#include "input/ui_hooks.h"

namespace vuderuinput {
namespace {

struct ButtonBit {
    GameInput input;
    uint16_t bit;
};

// Holds the fourteen digital inputs. The four stick directions go through stick_of, and the menu
// inputs have no bit in the word.
constexpr ButtonBit kButtonBits[] = {
    {GameInput::A, kN64ButtonA},           {GameInput::B, kN64ButtonB},
    {GameInput::Z, kN64ButtonZ},           {GameInput::START, kN64ButtonStart},
    {GameInput::DPAD_UP, kN64DpadUp},      {GameInput::DPAD_DOWN, kN64DpadDown},
    {GameInput::DPAD_LEFT, kN64DpadLeft},  {GameInput::DPAD_RIGHT, kN64DpadRight},
    {GameInput::L, kN64ButtonL},           {GameInput::R, kN64ButtonR},
    {GameInput::C_UP, kN64CUp},            {GameInput::C_DOWN, kN64CDown},
    {GameInput::C_LEFT, kN64CLeft},        {GameInput::C_RIGHT, kN64CRight},
};

bool is_pressed(int player, int32_t profile, GameInput input) {
    const InputField fields[kBindingSlots] = {load_input_binding(profile, input, 0),
                                              load_input_binding(profile, input, 1)};
    return is_any_input_field_pressed(player, fields, kBindingSlots);
}

float value_of(int player, int32_t profile, GameInput input) {
    const InputField fields[kBindingSlots] = {load_input_binding(profile, input, 0),
                                              load_input_binding(profile, input, 1)};
    return get_input_fields_value(player, fields, kBindingSlots);
}

uint16_t buttons_of(int player, int32_t profile) {
    uint16_t buttons = 0;
    for (const ButtonBit& b : kButtonBits) {
        if (is_pressed(player, profile, b.input)) buttons |= b.bit;
    }
    return buttons;
}

// Opposite directions cancel: right at 1 and left at 1 give 0.
void stick_of(int player, int32_t profile, float* x, float* y) {
    *x = value_of(player, profile, GameInput::X_AXIS_POS) - value_of(player, profile, GameInput::X_AXIS_NEG);
    *y = value_of(player, profile, GameInput::Y_AXIS_POS) - value_of(player, profile, GameInput::Y_AXIS_NEG);
}

// A profile index the registry does not hold (none loaded yet) reads as none.
int32_t usable(int32_t profile) { return profile < get_profile_count() ? profile : -1; }

}  // namespace

bool get_n64_input(int player, uint16_t* buttons, float* x, float* y) {
    // Every output is written even here, so the caller doesn't keep buttons held from before the
    // menu opened.
    if (is_ui_capturing_input()) {
        *buttons = 0;
        *x = 0.0f;
        *y = 0.0f;
        return true;
    }
    int32_t controller_profile;
    int32_t keyboard_profile;
    // In single-player mode the profiles don't depend on the player, but the device reads below
    // still do.
    if (is_single_player_mode()) {
        controller_profile = get_sp_controller_profile_index();
        keyboard_profile = get_sp_keyboard_profile_index();
    } else {
        controller_profile = get_player_profile_index(player, InputDevice::Controller);
        keyboard_profile = get_player_profile_index(player, InputDevice::Keyboard);
    }

    controller_profile = usable(controller_profile);
    keyboard_profile = usable(keyboard_profile);

    uint16_t bits = 0;
    float stick_x = 0.0f;
    float stick_y = 0.0f;
    if (controller_profile >= 0) {
        bits |= buttons_of(player, controller_profile);
        float cx = 0.0f;
        float cy = 0.0f;
        stick_of(player, controller_profile, &cx, &cy);
        // The dead zone sees the controller stick alone, which is why it runs before the
        // keyboard's share is added.
        apply_joystick_deadzone(cx, cy, &stick_x, &stick_y);
    }
    if (keyboard_profile >= 0) {
        bits |= buttons_of(player, keyboard_profile);
        float kx = 0.0f;
        float ky = 0.0f;
        stick_of(player, keyboard_profile, &kx, &ky);
        // A controller at 0.6 and a key at 1 sum to 1.6, clamped to 1 below; against a key at -1
        // the result is -0.4.
        stick_x += kx;
        stick_y += ky;
    }
    *buttons = bits;
    *x = std::clamp(stick_x, -1.0f, 1.0f);
    *y = std::clamp(stick_y, -1.0f, 1.0f);
    return true;
}

}  // namespace vuderuinput
