/*
 * Holds the built-in binding lists for keyboard and controller and guards them against late
 * changes. The two constant tables are copied into the state owned by input_system(), the setters
 * replace lists in that copy, and get_default_mapping hands out references into it. The first read
 * sets a flag that makes later replacements throw, so the setters have to run before the first
 * lookup.
 */
#include "input/default_mappings.h"

#include <atomic>
#include <stdexcept>
#include <unordered_map>

#include "input/input_system.h"

namespace vuderuinput {
namespace {

using Table = std::unordered_map<GameInput, std::vector<InputField>>;
using GI = GameInput;

constexpr uint32_t kKey = static_cast<uint32_t>(InputType::Keyboard);
constexpr uint32_t kButton = static_cast<uint32_t>(InputType::ControllerButton);
constexpr uint32_t kAxis = static_cast<uint32_t>(InputType::ControllerAxis);

InputField key(int scancode) { return {kKey, scancode}; }
InputField button(int b) { return {kButton, b}; }
InputField axis(int id) { return {kAxis, id}; }

const Table kKeyboardDefaults = {
    {GI::Y_AXIS_POS, {key(26)}},   {GI::Y_AXIS_NEG, {key(22)}},    {GI::X_AXIS_NEG, {key(4)}},
    {GI::X_AXIS_POS, {key(7)}},    {GI::A, {key(44)}},             {GI::B, {key(225)}},
    {GI::Z, {key(20)}},            {GI::L, {key(8)}},              {GI::R, {key(21)}},
    {GI::START, {key(40)}},        {GI::C_UP, {key(82)}},          {GI::C_DOWN, {key(81)}},
    {GI::C_LEFT, {key(80)}},       {GI::C_RIGHT, {key(79)}},       {GI::DPAD_UP, {key(12)}},
    {GI::DPAD_DOWN, {key(14)}},    {GI::DPAD_LEFT, {key(13)}},     {GI::DPAD_RIGHT, {key(15)}},
    {GI::TOGGLE_MENU, {key(41)}},  {GI::ACCEPT_MENU, {key(40)}},   {GI::BACK_MENU, {key(106)}},
    {GI::APPLY_MENU, {key(9)}},    {GI::TAB_LEFT_MENU, {key(107)}}, {GI::TAB_RIGHT_MENU, {key(108)}},
};

// Axis ids are one-based and signed: the size selects the axis, the sign its direction. In
// device_state.cpp, axis(-2) reads SDL axis 1 and reports pushes to its negative side. When
// apply_mappings uses a list, its first two fields become slots 0 and 1.
const Table kControllerDefaults = {
    {GI::Y_AXIS_POS, {axis(-2)}},
    {GI::Y_AXIS_NEG, {axis(2)}},
    {GI::X_AXIS_NEG, {axis(-1)}},
    {GI::X_AXIS_POS, {axis(1)}},
    {GI::A, {button(0)}},
    {GI::B, {button(2)}},
    {GI::Z, {axis(5)}},
    {GI::L, {button(9)}},
    {GI::R, {axis(6)}},
    {GI::START, {button(6)}},
    {GI::C_UP, {axis(-4), button(8)}},
    {GI::C_DOWN, {axis(4), button(10)}},
    {GI::C_LEFT, {axis(-3), button(3)}},
    {GI::C_RIGHT, {axis(3), button(1)}},
    {GI::DPAD_UP, {button(11)}},
    {GI::DPAD_DOWN, {button(12)}},
    {GI::DPAD_LEFT, {button(13)}},
    {GI::DPAD_RIGHT, {button(14)}},
    {GI::TOGGLE_MENU, {button(4)}},
    {GI::ACCEPT_MENU, {button(0)}},
    {GI::BACK_MENU, {button(2)}},
    {GI::APPLY_MENU, {button(3), button(6)}},
    {GI::TAB_LEFT_MENU, {button(9)}},
    {GI::TAB_RIGHT_MENU, {button(10)}},
};

const std::vector<InputField> kEmpty;
detail::DefaultMappingsState& defaults() { return input_system().default_mappings; }

void set_mapping(Table& table, GameInput input, const std::vector<InputField>& fields) {
    if (defaults().used.load()) {
        throw std::runtime_error("Cannot set default mapping after it has been used.");
    }
    // operator[] adds an empty list for an input the table lacks. References into an unordered_map
    // survive a rehash, so fields may itself be a list of this table.
    std::vector<InputField>& list = table[input];
    if (&list != &fields) {
        list = fields;
    }
}

}  // namespace

namespace detail {

DefaultMappingsState::DefaultMappingsState() : keyboard(kKeyboardDefaults), controller(kControllerDefaults) {}

}  // namespace detail

const std::vector<InputField>& get_default_mapping(InputDevice device, GameInput input) {
    // Set before the device is examined, so even a lookup for a device without a table freezes
    // both tables.
    defaults().used.store(true);
    const Table* table = nullptr;
    if (device == InputDevice::Keyboard) {
        table = &defaults().keyboard;
    } else if (device == InputDevice::Controller) {
        table = &defaults().controller;
    } else {
        return kEmpty;
    }
    // Unlike operator[], find adds nothing, so a lookup leaves the table unchanged.
    auto it = table->find(input);
    return it == table->end() ? kEmpty : it->second;
}

void set_default_keyboard_mapping(GameInput input, const std::vector<InputField>& fields) {
    set_mapping(defaults().keyboard, input, fields);
}

void set_default_controller_mapping(GameInput input, const std::vector<InputField>& fields) {
    set_mapping(defaults().controller, input, fields);
}

}  // namespace vuderuinput
