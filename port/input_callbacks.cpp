/*
 * Answers the runtime's controller reads by laying the input script over the state of the real
 * devices. update_input_frame must run first, since it claims the thread on which poll_input will
 * pump events. Reads on other threads then use the device state that the last pump left.
 */
#include "port/input_callbacks.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "input/device_state.h"
#include "input/event_pump.h"
#include "input/n64_input.h"
#include "input/player_slots.h"
#include "input/rumble.h"
#include "input/ui_hooks.h"
#include "port/controller_discovery.h"
#include "port/input_script.h"
#include "port/port_system.h"

namespace cv {
namespace {

detail::WindowState& st() { return port_system().window; }

constexpr float kScriptStickScale = 1.0f / 80.0f;  // the script's N64 stick units

}  // namespace

void pump_input() {
    vuderuinput::poll_events();
    vuderuinput::update_input_state();
    controller_discovery_poll();
}

void poll_input() {
    if (st().pump_thread.load() == std::this_thread::get_id()) {
        pump_input();
    }
}

bool get_input(int controller, uint16_t* buttons, float* x, float* y) {
    if (controller < 0 || controller > 1) {
        return false;
    }
    // Tested before the menu check, so an absent second player stays absent while a menu is open.
    // The outputs are left unwritten on false.
    if (controller == 1 && !vuderuinput::is_player_assigned(1, false) && !input_script_drives_player2()) {
        return false;
    }
    if (vuderuinput::is_ui_capturing_input()) {
        // A menu has the input: the game reads an idle controller, scripted input included.
        *buttons = 0;
        *x = 0.0f;
        *y = 0.0f;
        return true;
    }
    vuderuinput::get_n64_input(controller, buttons, x, y);
    uint16_t script_buttons = 0;
    float script_x = 0.0f;
    float script_y = 0.0f;
    input_script_query(static_cast<uint32_t>(controller), &script_buttons, &script_x, &script_y);
    *buttons |= script_buttons;
    // A scripted axis replaces the player's own; an axis the script leaves at 0 is the player's.
    if (script_x != 0.0f) *x = std::clamp(script_x * kScriptStickScale, -1.0f, 1.0f);
    // A script value of 40 becomes 0.5, and 100 is clamped to 1.
    if (script_y != 0.0f) *y = std::clamp(script_y * kScriptStickScale, -1.0f, 1.0f);
    return true;
}

void set_rumble(int controller, bool on) { vuderuinput::set_player_rumble(controller, on); }

void update_input_frame() {
    std::thread::id none{};
    // A default id stands for no thread, so the exchange succeeds for the first caller and fails
    // afterwards, leaving the stored thread as it is.
    st().pump_thread.compare_exchange_strong(none, std::this_thread::get_id());
    poll_input();
    vuderuinput::update_rumble();
}

n64os::InputCallbacks input_callbacks() {
    n64os::InputCallbacks callbacks;
    callbacks.poll_input = &poll_input;
    callbacks.get_input = &get_input;
    callbacks.set_rumble = &set_rumble;
    return callbacks;
}

}  // namespace cv
