#pragma once
// The fixture of every test that uses the input library: each runs on a fresh
// owner of the library's state, whatever the tests before it in the same program left.

#include <gtest/gtest.h>

#include "runtime/general_config.h"
#include "tests/input/fresh_input_system.h"

namespace cvtest {

// The general tab with every option the input library reads, each at its
// default. The tab is created once per process (the first caller's options
// hold), so a test program either always uses this or never does.
inline vuderu::config::Config& full_general_tab() {
    vuderu::config::Config& general = vuderu::config::create_general_tab({true, true, true});
    for (const char* id : {"rumble_strength", "gyro_sensitivity", "mouse_sensitivity", "joystick_deadzone"}) {
        if (general.has_option(id)) general.set_option_value(id, general.get_option_default_value(id));
    }
    return general;
}

class InputStateTest : public ::testing::Test {
protected:
    FreshInputSystem fresh_input_;
};

}  // namespace cvtest
