#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "input/device_state.h"
#include "input/event_hooks.h"
#include "input/event_pump.h"
#include "input/player_assignment.h"
#include "input/player_slots.h"
#include "input/profiles.h"
#include "input/rumble.h"
#include "input/ui_hooks.h"
#include "os/clock.h"
#include "port/controller_discovery.h"
#include "port/input_callbacks.h"
#include "port/input_script.h"
#include "tests/input/event_script.h"
#include "tests/input/input_state_test.h"
#include "tests/input/virtual_controllers.h"
#include "tests/port/fresh_port_system.h"
#include "tests/support/temp_dir.h"

namespace {

class InputCallbacks : public cvtest::InputStateTest {
protected:
    cvtest::FreshPortSystem port_;
    void SetUp() override {
        InputStateTest::SetUp();
        cvtest::full_general_tab();
        vuderuinput::create_sp_profiles();
        vuderuinput::set_player_count_limits(1, 2);
        cv::connect_controller_hooks();
        vuderuinput::detail::set_mouse_mode_sink([](bool, bool) {});
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // No input script from an earlier test (a missing file leaves none active).
        setenv("CV_INPUT_SCRIPT", "/nonexistent/cv-input-script", 1);
        testing::internal::CaptureStderr();
        cv::input_script_load();
        testing::internal::GetCapturedStderr();
        unsetenv("CV_INPUT_SCRIPT");
    }
    void TearDown() override {
        cv::controller_discovery_shutdown();
        fresh_input_.renew();
    }

    // One frame of the main thread; returns what the hot-plug handling printed.
    std::string frame() {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        cv::update_input_frame();
        testing::internal::GetCapturedStderr();
        return testing::internal::GetCapturedStdout();
    }

    cvtest::VirtualControllers pads_;
};

}  // namespace

// Hot-plug opens through discovery, the one owner: the input library and the
// scan share one handle, and once the controller is gone and no slot holds it,
// nothing of it stays open.
TEST_F(InputCallbacks, HotPlugSharesTheDiscoveryHandle) {
    const SDL_JoystickID id = pads_.attach_device(0x057E, 0x2009, "Pad One");
    EXPECT_NE(frame().find("Controller added: "), std::string::npos);
    SDL_GameController* pad = vuderuinput::find_controller(id);
    ASSERT_NE(pad, nullptr);
    ASSERT_EQ(cv::controller_discovery_primary(), pad);
    EXPECT_EQ(vuderuinput::get_player_assignment(0, false).controller, pad);

    pads_.detach_device(id);
    EXPECT_NE(frame().find("Controller removed: " + std::to_string(id)), std::string::npos);
    EXPECT_EQ(vuderuinput::find_controller(id), nullptr);
    EXPECT_TRUE(vuderuinput::get_player_assignment(0, false).is_keyboard);
    EXPECT_EQ(SDL_GameControllerFromInstanceID(id), nullptr);  // closed, not leaked
}

TEST_F(InputCallbacks, HandlesOpenedOnceAcrossHotPlugAndScans) {
    const SDL_JoystickID id = pads_.attach_device(0x057E, 0x2009, "Pad One");
    for (int i = 0; i < 5; ++i) frame();
    cv::controller_discovery_shutdown();
    EXPECT_EQ(SDL_GameControllerFromInstanceID(id), nullptr);  // no second reference anywhere
}

// Only the thread of the per-frame update pumps; the game's controller thread
// polls without touching SDL's queue.
TEST_F(InputCallbacks, OnlyTheFrameThreadPumps) {
    frame();  // this thread pumps from now on
    static int toggles = 0;
    toggles = 0;
    vuderuinput::FrontendHooks hooks;
    hooks.toggle_fullscreen = [] { ++toggles; };
    vuderuinput::set_frontend_hooks(hooks);
    cvtest::push_key(SDL_SCANCODE_F11);
    std::thread game([] { cv::poll_input(); });
    game.join();
    EXPECT_EQ(toggles, 0);
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN), 1);
    cv::poll_input();
    EXPECT_EQ(toggles, 1);
}

TEST_F(InputCallbacks, GetInputAnswersAssignedPortsAndSetRumbleForwards) {
    frame();  // no controller: one keyboard player
    uint16_t buttons = 0xFFFF;
    float x = 1.0f;
    float y = 1.0f;
    EXPECT_TRUE(cv::get_input(0, &buttons, &x, &y));
    EXPECT_EQ(buttons, 0);
    EXPECT_EQ(vuderuinput::get_committed_player_count(), 1u);
    for (int port : {1, 2, 3, -1}) EXPECT_FALSE(cv::get_input(port, &buttons, &x, &y)) << port;
    n64os::ManualClock clock;
    n64os::set_clock_source(&clock);
    const n64os::InputCallbacks callbacks = cv::input_callbacks();
    callbacks.set_rumble(0, true);
    vuderuinput::set_single_player_mode(true);
    frame();
    n64os::set_clock_source(nullptr);
    EXPECT_GT(vuderuinput::get_rumble_level(0), 0.0f);
}

// The script's buttons are ORed with the controller's; a stick axis the script
// sets replaces the controller's (in the script's units of 80), an axis it
// leaves at 0 stays the controller's.
TEST_F(InputCallbacks, ScriptButtonsAreAddedAndAScriptedAxisWins) {
    const SDL_JoystickID id = pads_.attach_device(0x057E, 0x2009, "Pad One");
    frame();
    SDL_GameController* pad = vuderuinput::find_controller(id);
    ASSERT_NE(pad, nullptr);
    pads_.set_axis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    pads_.set_axis(pad, SDL_CONTROLLER_AXIS_LEFTY, 32767);
    pads_.set_button(pad, SDL_CONTROLLER_BUTTON_START, true);
    frame();
    uint16_t buttons = 0;
    float x = 0.0f, y = 0.0f;
    ASSERT_TRUE(cv::get_input(0, &buttons, &x, &y));
    const uint16_t pad_buttons = buttons;
    const float pad_x = x;
    ASSERT_NE(pad_buttons, 0);
    ASSERT_GT(pad_x, 0.5f);
    ASSERT_LT(y, -0.5f);

    cvtest::TempDir dir;
    std::ofstream(dir.path() / "script.txt") << "0 1000 A 0 40\n";
    setenv("CV_INPUT_SCRIPT", (dir.path() / "script.txt").c_str(), 1);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(cv::input_script_load());
    testing::internal::GetCapturedStderr();
    unsetenv("CV_INPUT_SCRIPT");
    ASSERT_TRUE(cv::get_input(0, &buttons, &x, &y));
    EXPECT_EQ(buttons, pad_buttons | 0x8000);  // A
    EXPECT_FLOAT_EQ(x, pad_x);
    EXPECT_FLOAT_EQ(y, 0.5f);
}

// While a menu has the input the game reads an idle controller: neither the
// pad nor the input script reaches it; once the menu lets go, both do again.
TEST_F(InputCallbacks, WhileAMenuHasTheInputScriptedInputIsIdleToo) {
    const SDL_JoystickID id = pads_.attach_device(0x057E, 0x2009, "Pad One");
    frame();
    SDL_GameController* pad = vuderuinput::find_controller(id);
    ASSERT_NE(pad, nullptr);
    pads_.set_button(pad, SDL_CONTROLLER_BUTTON_START, true);
    frame();
    cvtest::TempDir dir;
    std::ofstream(dir.path() / "script.txt") << "0 1000 A -60 40\n";
    setenv("CV_INPUT_SCRIPT", (dir.path() / "script.txt").c_str(), 1);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(cv::input_script_load());
    testing::internal::GetCapturedStderr();
    unsetenv("CV_INPUT_SCRIPT");

    static bool capturing = false;
    vuderuinput::UiHooks hooks;
    hooks.is_context_capturing_input = [] { return capturing; };
    vuderuinput::set_ui_hooks(hooks);
    struct Case {
        bool menu_has_input;
        bool idle;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        capturing = c.menu_has_input;
        uint16_t buttons = 0xFFFF;
        float x = 1.0f, y = 1.0f;
        ASSERT_TRUE(cv::get_input(0, &buttons, &x, &y)) << c.menu_has_input;
        if (c.idle) {
            EXPECT_EQ(buttons, 0);
            EXPECT_EQ(x, 0.0f);
            EXPECT_EQ(y, 0.0f);
        } else {
            EXPECT_EQ(buttons & 0x8000, 0x8000);  // the script's A
            EXPECT_NE(buttons & ~0x8000, 0);      // the pad's Start
            EXPECT_FLOAT_EQ(x, -0.75f);
            EXPECT_FLOAT_EQ(y, 0.5f);
        }
    }
    vuderuinput::set_ui_hooks({});
}

// The running program's threads around hot-plug: the main thread pumps while
// controllers come and go (each pad's motor running when it is pulled out), the
// game's controller thread polls, reads both ports and switches the motor, and
// the assign-players modal's thread starts and confirms assignments and reads
// what its cards show. Built with ThreadSanitizer by tools/tsan_hotplug.sh;
// here every pad that is gone must end with its handle closed, whatever slot
// held it when it went.
TEST_F(InputCallbacks, HotPlugWhileTheGameAndTheMenusRead) {
    frame();  // this thread pumps
    std::atomic<bool> stop{false};
    std::atomic<uint64_t> reads{0};
    std::thread game([&] {
        uint16_t buttons = 0;
        float x = 0.0f, y = 0.0f;
        for (uint64_t i = 0; !stop.load(); ++i) {
            cv::poll_input();
            cv::get_input(0, &buttons, &x, &y);
            cv::get_input(1, &buttons, &x, &y);
            cv::set_rumble(0, (i / 64) % 4 != 3);
            reads.fetch_add(1);
        }
    });
    std::thread menu([&] {
        for (uint64_t i = 0; !stop.load(); ++i) {
            if (i % 400 == 0) vuderuinput::start_player_assignment();
            if (i % 400 == 200) vuderuinput::commit_player_assignment();
            for (uint32_t player = 0; player < 2; ++player) {
                (void)vuderuinput::get_player_device_type(player, true);
                (void)vuderuinput::get_player_device_type(player, false);
                (void)vuderuinput::get_time_since_player_input(player);
                (void)vuderuinput::get_committed_controller_profile(static_cast<int>(player));
            }
            (void)vuderuinput::is_keyboard_assigned();
            std::this_thread::yield();
        }
    });
    std::vector<cvtest::RumbleLog> logs(12);
    std::vector<SDL_JoystickID> gone;
    for (std::size_t round = 0; round < logs.size(); ++round) {
        const SDL_JoystickID one = pads_.attach_device(0x057E, 0x2009, "Pad One", &logs[round]);
        // A new identity each round: a profile is made while the game reads bindings.
        const SDL_JoystickID two = pads_.attach_device(0x057E, static_cast<uint16_t>(0x2100 + round), "Pad Two");
        for (int f = 0; f < 4; ++f) frame();
        for (SDL_JoystickID id : {one, two}) {
            if (SDL_GameController* pad = vuderuinput::find_controller(id)) {
                pads_.set_button(pad, SDL_CONTROLLER_BUTTON_A, true);  // joins an assignment that runs
            }
        }
        for (int f = 0; f < 4; ++f) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        pads_.detach_device(one);
        frame();
        pads_.detach_device(two);
        frame();
        gone.push_back(one);
        gone.push_back(two);
    }
    stop.store(true);
    game.join();
    menu.join();
    frame();
    EXPECT_GT(reads.load(), 0u);
    for (SDL_JoystickID id : gone) EXPECT_EQ(SDL_GameControllerFromInstanceID(id), nullptr) << "pad " << id;
}

// A pad removed while players are being assigned, held by the committed table
// (it was player 1's) or by the temporary one (it joined): no slot keeps the
// handle of a pad that is gone, so it is closed at once and neither the game's
// reads nor the rumble reach a dead handle; the player stays, without a device.
TEST_F(InputCallbacks, APadRemovedDuringAnAssignmentLeavesNoHandle) {
    for (const bool joined : {false, true}) {
        SCOPED_TRACE(joined ? "joined the assignment" : "player 1 before it");
        cvtest::RumbleLog log;
        const SDL_JoystickID id = pads_.attach_device(0x057E, 0x2009, "Pad One", &log);
        frame();
        SDL_GameController* pad = vuderuinput::find_controller(id);
        ASSERT_NE(pad, nullptr);
        ASSERT_EQ(vuderuinput::get_player_device_type(0, false), 0);
        vuderuinput::start_player_assignment();
        if (joined) {
            pads_.set_button(pad, SDL_CONTROLLER_BUTTON_A, true);
            frame();
            ASSERT_EQ(vuderuinput::get_player_device_type(0, true), 0);
        }
        cv::set_rumble(0, true);
        pads_.detach_device(id);
        frame();
        EXPECT_EQ(SDL_GameControllerFromInstanceID(id), nullptr);
        EXPECT_EQ(vuderuinput::get_player_device_type(0, joined), 2);
        EXPECT_TRUE(vuderuinput::is_player_assigned(0, joined));
        vuderuinput::stop_player_assignment();
        cv::set_rumble(0, false);
        frame();
    }
}
