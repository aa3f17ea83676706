// Binding capture from synthetic key, button and axis events.
#include <array>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "input/binding_capture.h"
#include "input/controller_registry.h"
#include "input/device_state.h"
#include "input/player_assignment.h"
#include "input/player_slots.h"
#include "input/profiles.h"
#include "input/ui_event_queue.h"
#include "tests/input/input_state_test.h"
#include "tests/input/virtual_controllers.h"

using namespace vuderuinput;

namespace {

SDL_Event key_down(SDL_Scancode scancode) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = scancode;
    return e;
}

// SDL controller events carry the joystick's instance id, not its device index, so the handle must
// be open for the id to be read.
SDL_Event button_down(SDL_GameController* c, SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.which = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    e.cbutton.button = static_cast<uint8_t>(button);
    return e;
}

// The value is SDL's raw range of -32768 to 32767; its sign gives the direction of the push.
SDL_Event axis_motion(SDL_GameController* c, SDL_GameControllerAxis axis, int16_t value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    e.caxis.axis = static_cast<uint8_t>(axis);
    e.caxis.value = value;
    return e;
}

// Starts each test in single-player mode with the default profiles and one connected pad. Captures
// therefore write to the single-player profiles unless a test changes the mode.
class BindingCapture : public cvtest::InputStateTest {
protected:
    void SetUp() override {
        InputStateTest::SetUp();
        create_sp_profiles();
        set_single_player_mode(true);
        pad = pads.attach(0x28DE, 1, "Virtual Pad");
        add_controller(pad);
        int32_t controller = get_sp_controller_profile_index();
        // Start in the first slot and nothing in the second fixes which button counts as the menu
        // toggle. The case where that button cancels a capture depends on this, whatever the
        // default profile holds.
        set_input_binding(controller, GameInput::TOGGLE_MENU, 0, {3, SDL_CONTROLLER_BUTTON_START});
        set_input_binding(controller, GameInput::TOGGLE_MENU, 1, {});
    }
    int32_t Profile(InputDevice device) {
        return device == InputDevice::Keyboard ? get_sp_keyboard_profile_index() : get_sp_controller_profile_index();
    }

    cvtest::VirtualControllers pads;
    SDL_GameController* pad = nullptr;
};

// Runs one event per row against a fresh capture and checks three outcomes: stored and finished,
// cancelled with nothing stored, or refused with the capture still waiting.
TEST_F(BindingCapture, EventDeviceInputToStoredBinding) {
    // A marker that no row's event produces. Finding it afterwards proves that nothing was stored,
    // which a default binding could not show if it happened to equal the event's own.
    const InputField kUnset{3, 99};
    struct Case {
        const char* name;
        InputDevice device;
        GameInput input;
        // Built from the pad when the row runs, because controller events need its instance id;
        // keyboard rows ignore the argument.
        std::function<SDL_Event(SDL_GameController*)> event;
        std::optional<InputField> stored;  // none: nothing stored
        // A refused event leaves the capture open for another try, while a stored binding or a
        // cancel closes it.
        bool still_capturing;
    };
    using G = GameInput;
    // In the expected fields, type 1 holds a scancode, 3 a button and 4 an axis. An axis is stored
    // as its index plus one, negated for a negative push, so that axis 0 can have a direction too:
    // RIGHTY is 3, so up gives -4 and down gives 4, while LEFTX is 0 and gives 1 or -1. The apply
    // row with the right trigger shows that its refusal of axes covers triggers as well as sticks.
    const Case cases[] = {
        {"escape cancels a keyboard capture", InputDevice::Keyboard, G::A,
         [](auto*) { return key_down(SDL_SCANCODE_ESCAPE); }, std::nullopt, false},
        {"a key for the keyboard", InputDevice::Keyboard, G::A, [](auto*) { return key_down(SDL_SCANCODE_X); },
         InputField{1, SDL_SCANCODE_X}, false},
        {"a key for a controller is ignored", InputDevice::Controller, G::A,
         [](auto*) { return key_down(SDL_SCANCODE_X); }, std::nullopt, true},
        {"escape cancels a controller capture", InputDevice::Controller, G::A,
         [](auto*) { return key_down(SDL_SCANCODE_ESCAPE); }, std::nullopt, false},
        {"a button", InputDevice::Controller, G::B,
         [](auto* c) { return button_down(c, SDL_CONTROLLER_BUTTON_X); }, InputField{3, SDL_CONTROLLER_BUTTON_X},
         false},
        {"the menu toggle button cancels", InputDevice::Controller, G::B,
         [](auto* c) { return button_down(c, SDL_CONTROLLER_BUTTON_START); }, std::nullopt, false},
        {"accept refuses the d-pad", InputDevice::Controller, G::ACCEPT_MENU,
         [](auto* c) { return button_down(c, SDL_CONTROLLER_BUTTON_DPAD_UP); }, std::nullopt, true},
        {"accept refuses sticks", InputDevice::Controller, G::ACCEPT_MENU,
         [](auto* c) { return axis_motion(c, SDL_CONTROLLER_AXIS_LEFTX, 32767); }, std::nullopt, true},
        {"accept takes button a", InputDevice::Controller, G::ACCEPT_MENU,
         [](auto* c) { return button_down(c, SDL_CONTROLLER_BUTTON_A); }, InputField{3, 0}, false},
        {"apply refuses the d-pad", InputDevice::Controller, G::APPLY_MENU,
         [](auto* c) { return button_down(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT); }, std::nullopt, true},
        {"back takes the d-pad", InputDevice::Controller, G::BACK_MENU,
         [](auto* c) { return button_down(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT); },
         InputField{3, SDL_CONTROLLER_BUTTON_DPAD_RIGHT}, false},
        {"right stick up", InputDevice::Controller, G::C_UP,
         [](auto* c) { return axis_motion(c, SDL_CONTROLLER_AXIS_RIGHTY, -20000); }, InputField{4, -4}, false},
        {"left stick right", InputDevice::Controller, G::X_AXIS_POS,
         [](auto* c) { return axis_motion(c, SDL_CONTROLLER_AXIS_LEFTX, 20000); }, InputField{4, 1}, false},
        {"a trigger", InputDevice::Controller, G::Z,
         [](auto* c) { return axis_motion(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000); }, InputField{4, 5}, false},
        {"a small push stores nothing", InputDevice::Controller, G::C_UP,
         [](auto* c) { return axis_motion(c, SDL_CONTROLLER_AXIS_RIGHTY, -13107); }, std::nullopt, true},
        // Only a push beyond half binds: 16384 is exactly 0.5, either way.
        {"exactly half a push down stores nothing", InputDevice::Controller, G::C_DOWN,
         [](auto* c) { return axis_motion(c, SDL_CONTROLLER_AXIS_RIGHTY, 16384); }, std::nullopt, true},
        {"exactly half a push up stores nothing", InputDevice::Controller, G::C_UP,
         [](auto* c) { return axis_motion(c, SDL_CONTROLLER_AXIS_RIGHTY, -16384); }, std::nullopt, true},
        {"just past half down", InputDevice::Controller, G::C_DOWN,
         [](auto* c) { return axis_motion(c, SDL_CONTROLLER_AXIS_RIGHTY, 16385); }, InputField{4, 4}, false},
        {"just past half up", InputDevice::Controller, G::C_UP,
         [](auto* c) { return axis_motion(c, SDL_CONTROLLER_AXIS_RIGHTY, -16385); }, InputField{4, -4}, false},
        // The menu toggle is one of the three inputs that drive the menus: no
        // stick and no d-pad button may become it.
        {"toggle refuses sticks", InputDevice::Controller, G::TOGGLE_MENU,
         [](auto* c) { return axis_motion(c, SDL_CONTROLLER_AXIS_LEFTY, -32768); }, std::nullopt, true},
        {"toggle refuses the d-pad", InputDevice::Controller, G::TOGGLE_MENU,
         [](auto* c) { return button_down(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT); }, std::nullopt, true},
        {"toggle takes a face button", InputDevice::Controller, G::TOGGLE_MENU,
         [](auto* c) { return button_down(c, SDL_CONTROLLER_BUTTON_Y); }, InputField{3, SDL_CONTROLLER_BUTTON_Y},
         false},
        {"apply refuses sticks", InputDevice::Controller, G::APPLY_MENU,
         [](auto* c) { return axis_motion(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767); }, std::nullopt, true},
        {"back takes a stick", InputDevice::Controller, G::BACK_MENU,
         [](auto* c) { return axis_motion(c, SDL_CONTROLLER_AXIS_LEFTX, -32768); }, InputField{4, -1}, false},
    };
    // Rows share one fixture, so bindings outlive their row. After the toggle takes Y, for
    // instance, Y stays in that input's second slot, and a later row pressing Y for another input
    // would meet it as a menu toggle button.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t profile = Profile(c.device);
        // Needed because inputs recur: "right stick up" stores {4, -4} for C_UP, and without this
        // reset the later "a small push stores nothing" row would find that value instead of the
        // marker.
        set_input_binding(profile, c.input, 1, kUnset);
        // Player 0, second slot. The slot must match the one reset above and read back below.
        start_binding_capture(0, c.input, 1, c.device);
        // True means the event was taken, not that it was bound: refused and cancelling events
        // must return true as well, so they do not go on to their normal handling.
        EXPECT_TRUE(capture_binding_event(c.event(pad)));
        EXPECT_EQ(get_input_binding(profile, c.input, 1), c.stored.value_or(kUnset));
        EXPECT_EQ(is_capturing_binding(), c.still_capturing);
        // The ended flag is raised by a cancel as well as by a stored binding, so it does not tell
        // the two apart.
        EXPECT_EQ(has_capture_ended(), !c.still_capturing);
        // Once a capture has ended, its input and device must read as COUNT and None rather than
        // keep the last target.
        if (!c.still_capturing) {
            EXPECT_EQ(get_capture_input(), GameInput::COUNT);
            EXPECT_EQ(get_capture_device(), InputDevice::None);
        }
        // Refusing rows leave the capture open and finished rows leave the ended flag set. Both
        // are cleared so that the next row's checks see only its own effect.
        stop_binding_capture();
        clear_capture_ended();
    }
}

// The queued user event carries the plain SDL axis index, 3 for RIGHTY, not the signed -4 that
// goes into the binding. The second take must fail, which shows that exactly one event was queued.
TEST_F(BindingCapture, AStickBindingTellsTheMenusItsAxisIsDeflected) {
    start_binding_capture(0, GameInput::C_UP, 0, InputDevice::Controller);
    ASSERT_TRUE(capture_binding_event(axis_motion(pad, SDL_CONTROLLER_AXIS_RIGHTY, -20000)));
    SDL_Event queued;
    ASSERT_TRUE(vuderuui::take_queued_event(queued));
    EXPECT_EQ(queued.type, static_cast<uint32_t>(SDL_USEREVENT));
    EXPECT_EQ(queued.user.code, SDL_CONTROLLER_AXIS_RIGHTY);
    EXPECT_FALSE(vuderuui::take_queued_event(queued));
}

// A false return hands the event back to the caller. The controller button must neither bind to
// the keyboard profile nor end the capture, and stopping the capture must also clear the wider
// is_capturing_input state.
TEST_F(BindingCapture, AKeyboardCaptureLetsControllerEventsGoTheNormalWay) {
    start_binding_capture(0, GameInput::A, 0, InputDevice::Keyboard);
    EXPECT_FALSE(capture_accepts_controller(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))));
    EXPECT_FALSE(capture_binding_event(button_down(pad, SDL_CONTROLLER_BUTTON_A)));
    EXPECT_TRUE(is_capturing_binding());
    EXPECT_TRUE(is_capturing_input());
    stop_binding_capture();
    EXPECT_FALSE(is_capturing_input());
    EXPECT_FALSE(capture_binding_event(key_down(SDL_SCANCODE_X))) << "no capture, nothing taken";
}

TEST_F(BindingCapture, InMultiplayerOnlyTheCapturingPlayersControllerAnswers) {
    // A different product number gives this pad its own identity hash; with the same one, both
    // pads would share a registry entry and thus a profile.
    SDL_GameController* second = pads.attach(0x28DE, 2, "Virtual Pad");
    add_controller(second);
    // Both pads get a registered profile of their own before players are assigned, so the binding
    // captured for player 0 has a controller profile to land in.
    for (SDL_GameController* c : {pad, second}) {
        const ControllerGUID g = get_controller_guid(c);
        set_controller_profile(g, get_or_create_controller_profile(g));
    }
    set_single_player_mode(false);
    set_player_count(2);
    std::array<SDL_GameController*, 2> list{pad, second};
    // The list puts pad first, and the checks below rely on it becoming player 0's controller.
    assign_players_from_controllers(list.data(), list.size());
    auto id = [](SDL_GameController* c) { return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)); };
    start_binding_capture(0, GameInput::A, 0, InputDevice::Controller);
    EXPECT_TRUE(capture_accepts_controller(id(pad)));
    EXPECT_FALSE(capture_accepts_controller(id(second)));
    // The other player's button is not taken and leaves the capture open, so the same button from
    // pad can still complete it.
    EXPECT_FALSE(capture_binding_event(button_down(second, SDL_CONTROLLER_BUTTON_B)));
    EXPECT_TRUE(is_capturing_binding());
    EXPECT_TRUE(capture_binding_event(button_down(pad, SDL_CONTROLLER_BUTTON_B)));
    // Outside single-player mode the result is read from the profile of player 0's controller, not
    // from the single-player profile.
    EXPECT_EQ(get_input_binding(get_player_profile_index(0, InputDevice::Controller), GameInput::A, 0),
              (InputField{3, SDL_CONTROLLER_BUTTON_B}));
    set_single_player_mode(true);
    start_binding_capture(1, GameInput::A, 0, InputDevice::Controller);
    EXPECT_TRUE(capture_accepts_controller(id(second))) << "single-player mode: any controller";
    stop_binding_capture();
}

}  // namespace
