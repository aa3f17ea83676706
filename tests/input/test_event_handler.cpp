#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "input/binding_capture.h"
#include "input/controller_registry.h"
#include "input/device_state.h"
#include "input/event_handler.h"
#include "input/player_assignment.h"
#include "input/player_slots.h"
#include "input/profiles.h"
#include "tests/input/event_path_fixture.h"
#include "tests/runtime/fresh_runtime_system.h"
#include "tests/support/fresh_process.h"

using namespace vuderuinput;
using cvtest::push_button;
using cvtest::push_key;
using cvtest::push_type;
using cvtest::take_ui_event_types;

namespace {

using EventHandler = cvtest::EventPathTest;

constexpr uint16_t kLeftAlt = KMOD_LALT;
constexpr uint16_t kRightAlt = KMOD_RALT;

}  // namespace

TEST_F(EventHandler, QuitBeforeAGameEndsTheLoopAndLaterEventsAreDropped) {
    start_player_assignment();  // a finished flag would be cleared by the assignment step
    finish_player_assignment();
    push_type(SDL_QUIT);
    push_key(SDL_SCANCODE_X);
    pump();
    EXPECT_TRUE(is_quit_requested());
    EXPECT_TRUE(n64os::exit_requested());
    EXPECT_EQ(frontend().quit_prompts, 0);
    // The assignment step was skipped, and the key after the quit never reached the handler.
    EXPECT_TRUE(detail::assignment_finished_flag().load());
    EXPECT_TRUE(take_ui_event_types().empty());
    push_key(SDL_SCANCODE_Y);
    pump();
    EXPECT_TRUE(take_ui_event_types().empty());
}

// A quit (the window's close) asks first only in a game that runs: one started
// but not entered yet (on its way, or refused with its box up) quits at once.
TEST_F(EventHandler, QuitOpensThePromptOnlyInARunningGame) {
    cvtest::FreshRuntimeSystem runtime;
    vuderu::set_game_status(vuderu::GameStatus::Start);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(handle_sdl_event(quit));
    EXPECT_EQ(frontend().quit_prompts, 0);
    EXPECT_TRUE(n64os::exit_requested());

    fresh_os_.renew();
    vuderu::mark_game_running();
    EXPECT_FALSE(handle_sdl_event(quit));
    EXPECT_EQ(frontend().quit_prompts, 1);
    EXPECT_EQ(frontend().forced_mouse_mode, 1);
    EXPECT_FALSE(n64os::exit_requested());
    // Without the menus' hooks nothing happens and nothing breaks.
    set_frontend_hooks({});
    set_ui_hooks({});
    EXPECT_FALSE(handle_sdl_event(quit));
}

// Which key presses toggle fullscreen and which reach the menus.
TEST_F(EventHandler, FullscreenShortcutsAndKeyRepeats) {
    struct Case {
        SDL_Scancode scancode;
        uint16_t modifiers;
        bool repeat;
        bool menu_open;
        int toggles;
        bool reaches_menus;
    };
    const Case cases[] = {
        {SDL_SCANCODE_F11, 0, false, false, 1, true},
        {SDL_SCANCODE_RETURN, kLeftAlt, false, false, 1, false},
        {SDL_SCANCODE_RETURN, kRightAlt, false, true, 1, false},
        {SDL_SCANCODE_RETURN, 0, false, false, 0, true},
        {SDL_SCANCODE_RETURN, KMOD_LCTRL, false, false, 0, true},
        {SDL_SCANCODE_X, 0, true, false, 0, false},  // a held key repeats only for open menus
        {SDL_SCANCODE_F11, 0, true, false, 0, false},
        {SDL_SCANCODE_X, 0, true, true, 0, true},
    };
    for (const Case& c : cases) {
        frontend().fullscreen_toggles = 0;
        frontend().capturing = c.menu_open;
        push_key(c.scancode, c.modifiers, c.repeat);
        pump();
        EXPECT_EQ(frontend().fullscreen_toggles, c.toggles) << c.scancode << " mod " << c.modifiers;
        const std::vector<uint32_t> expected =
            c.reaches_menus ? std::vector<uint32_t>{SDL_KEYDOWN} : std::vector<uint32_t>{};
        EXPECT_EQ(take_ui_event_types(), expected) << c.scancode << " mod " << c.modifiers;
    }
}

// While an assignment still lacks players, button presses claim slots instead
// of reaching the menus; releases always reach them.
TEST_F(EventHandler, IncompleteAssignmentHoldsEventsButReleases) {
    SDL_GameController* pad = pads_->attach(0x045E, 1, "Pad");
    add_controller(pad);
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    set_player_count_limits(2, 2);
    start_player_assignment();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    push_button(id, SDL_CONTROLLER_BUTTON_A, true);
    push_button(id, SDL_CONTROLLER_BUTTON_A, false);
    cvtest::push_mouse_motion(1, 1);
    push_key(SDL_SCANCODE_X);
    pump();
    EXPECT_EQ(take_ui_event_types(), std::vector<uint32_t>{SDL_CONTROLLERBUTTONUP});
    EXPECT_EQ(get_player_assignment(0, true).controller, pad);
    EXPECT_TRUE(get_player_assignment(1, true).is_keyboard);
    // Enough players now: events flow again.
    push_button(id, SDL_CONTROLLER_BUTTON_B, true);
    pump();
    EXPECT_EQ(take_ui_event_types(), std::vector<uint32_t>{SDL_CONTROLLERBUTTONDOWN});
}

// A capture takes the key; the rest of that batch is held from the menus, the
// next batch flows again.
TEST_F(EventHandler, CaptureTakesTheKeyAndHoldsTheRestOfTheBatch) {
    const int32_t keyboard = add_profile("kb", "Keyboard", InputDevice::Keyboard, false);
    set_player_profile_index(0, keyboard, InputDevice::Keyboard);
    start_binding_capture(0, GameInput::B, 1, InputDevice::Keyboard);
    push_key(SDL_SCANCODE_K);
    push_key(SDL_SCANCODE_L);
    push_button(0, SDL_CONTROLLER_BUTTON_A, false);
    pump();
    EXPECT_EQ(get_input_binding(keyboard, GameInput::B, 1), (InputField{1, SDL_SCANCODE_K}));
    EXPECT_FALSE(is_capturing_binding());
    EXPECT_EQ(take_ui_event_types(), std::vector<uint32_t>{SDL_CONTROLLERBUTTONUP});
    EXPECT_FALSE(has_capture_ended());  // cleared at the end of the batch
    push_key(SDL_SCANCODE_M);
    pump();
    EXPECT_EQ(take_ui_event_types(), std::vector<uint32_t>{SDL_KEYDOWN});
}

// Stick motion of a controller that may not answer a capture goes the normal
// way, which holds it while capturing; the wheel and other events are passed on.
TEST_F(EventHandler, ControllerEventsDuringACapture) {
    set_single_player_mode(false);
    start_binding_capture(0, GameInput::A, 0, InputDevice::Controller);  // player 0 holds no controller
    cvtest::push_axis(3, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    push_button(3, SDL_CONTROLLER_BUTTON_A, true);
    pump();
    EXPECT_TRUE(is_capturing_binding());
    EXPECT_TRUE(take_ui_event_types().empty());
    stop_binding_capture();
    pump();  // ends the batch in which the capture ended
    push_type(SDL_MOUSEWHEEL);
    push_type(SDL_WINDOWEVENT);
    pump();
    EXPECT_EQ(take_ui_event_types(), (std::vector<uint32_t>{SDL_MOUSEWHEEL, SDL_WINDOWEVENT}));
}

TEST_F(EventHandler, DroppedFilesAreCollectedBetweenBeginAndComplete) {
    push_type(SDL_DROPBEGIN);
    cvtest::push_drop_file("/tmp/one.nrm");
    cvtest::push_drop_file("/tmp/tw\xC3\xB6.zip");
    cvtest::push_drop_file("/tmp/three.rtz");
    push_type(SDL_DROPCOMPLETE);
    push_type(SDL_DROPBEGIN);
    cvtest::push_drop_file("/tmp/four.nrm");
    push_type(SDL_DROPCOMPLETE);
    pump();
    ASSERT_EQ(frontend().drops.size(), 2u);
    ASSERT_EQ(frontend().drops[0].size(), 3u);
    EXPECT_EQ(frontend().drops[0][1], std::filesystem::path(u8"/tmp/twö.zip"));
    EXPECT_EQ(frontend().drops[1], std::vector<std::filesystem::path>{"/tmp/four.nrm"});
    EXPECT_TRUE(take_ui_event_types().empty());
}

TEST_F(EventHandler, ModMenuIsToldOnceWhenTheGameStarts) {
    pump();
    EXPECT_EQ(frontend().game_start_notices, 0);
    vuderu::set_game_status(vuderu::GameStatus::Start);
    pump();  // no event needed
    pump();
    push_key(SDL_SCANCODE_X);
    pump();
    EXPECT_EQ(frontend().game_start_notices, 1);
}

// Hot-plug through the owner of the handles: a new identity gets a profile, a
// known one keeps its own, single-player mode parks it, a removal forgets the
// device record and tells the owner.
TEST_F(EventHandler, HotPlugCreatesProfilesThroughTheOwner) {
    const SDL_JoystickID first = pads_->attach_device(0x057E, 0x2009, "Pad One");
    std::string out = pump();
    EXPECT_NE(out.find("Controller added: 0\n  Instance ID: " + std::to_string(first) + "\n  Path: "),
              std::string::npos)
        << out;
    EXPECT_EQ(owner().opens, 1);
    SDL_GameController* pad = find_controller(first);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad, owner().open[first]);
    const ControllerGUID guid = get_controller_guid(pad);
    const int32_t entry = find_controller_entry(guid);
    ASSERT_GE(entry, 0);
    const int32_t profile = get_controller_entry_profile(entry);
    EXPECT_EQ(get_profile_name(profile), "Controller");
    EXPECT_EQ(get_profile_key(profile), controller_guid_to_string(guid));
    for (uint32_t type : take_ui_event_types()) EXPECT_NE(type, SDL_CONTROLLERDEVICEADDED);

    // The same identity again: no new profile.
    const int32_t profiles = get_profile_count();
    const SDL_JoystickID twin = pads_->attach_device(0x057E, 0x2009, "Pad One");
    pump();
    EXPECT_NE(find_controller(twin), nullptr);
    EXPECT_EQ(get_profile_count(), profiles);

    // Single-player mode: the new identity waits for its profile.
    set_single_player_mode(true);
    const SDL_JoystickID other = pads_->attach_device(0x054C, 0x0CE6, "Pad Two");
    pump();
    EXPECT_EQ(get_profile_count(), profiles);
    EXPECT_EQ(get_pending_controller_count(), 1u);
    set_single_player_mode(false);
    EXPECT_EQ(get_profile_count(), profiles + 1);
    EXPECT_GE(find_controller_entry(get_controller_guid(find_controller(other))), 0);

    pads_->detach_device(first);
    out = pump();
    EXPECT_NE(out.find("Controller removed: " + std::to_string(first) + "\n"), std::string::npos) << out;
    EXPECT_EQ(find_controller(first), nullptr);
    EXPECT_EQ(owner().removed, std::vector<SDL_JoystickID>{first});
    EXPECT_EQ(owner().open.count(first), 0u);
}

TEST_F(EventHandler, AddedControllerThatCannotOpenIsOnlyReported) {
    set_controller_hooks({});
    const SDL_JoystickID id = pads_->attach_device(0x057E, 0x2009, "Pad One");
    const std::string out = pump();
    EXPECT_NE(out.find("Controller added: 0\n"), std::string::npos);
    EXPECT_EQ(out.find("Instance ID"), std::string::npos);
    EXPECT_EQ(find_controller(id), nullptr);
    EXPECT_EQ(get_controller_entry_count(), 0);
}

// Mouse motion is summed between polls for aiming, unless a menu captures input.
TEST_F(EventHandler, MouseDeltasLatchPerPoll) {
    vuderu::config::get_general_config().set_option_value("mouse_sensitivity", 50.0);
    cvtest::push_mouse_motion(3, -2);
    cvtest::push_mouse_motion(1, 1);
    pump();
    EXPECT_EQ(take_ui_event_types(), (std::vector<uint32_t>{SDL_MOUSEMOTION, SDL_MOUSEMOTION}));
    update_input_state();
    float x = 0.0f;
    float y = 0.0f;
    get_mouse_deltas(&x, &y);
    EXPECT_EQ(x, 2.0f);
    EXPECT_EQ(y, -0.5f);
    frontend().capturing = true;
    cvtest::push_mouse_motion(5, 5);
    pump();
    update_input_state();
    get_mouse_deltas(&x, &y);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
}

// After each event: relative mode for aiming in a running game without a
// capturing menu; otherwise the cursor follows the menus' mouse mode.
TEST_F(EventHandler, MouseModeAfterEachEvent) {
    vuderu::config::Config& general = vuderu::config::get_general_config();
    struct Case {
        double sensitivity;
        bool started;
        bool capturing;
        bool mouse_active;
        cvtest::MouseDecision expected;
    };
    const Case cases[] = {
        {50.0, true, false, true, {false, true}},  {50.0, true, true, true, {true, false}},
        {50.0, true, true, false, {false, false}}, {50.0, false, false, true, {true, false}},
        {0.0, true, false, true, {true, false}},
    };
    for (const Case& c : cases) {
        general.set_option_value("mouse_sensitivity", c.sensitivity);
        vuderu::set_game_status(c.started ? vuderu::GameStatus::Start : vuderu::GameStatus::None);
        frontend().capturing = c.capturing;
        vuderuui::set_mouse_active(c.mouse_active);
        cvtest::mouse_decisions().clear();
        push_type(SDL_WINDOWEVENT);
        push_type(SDL_WINDOWEVENT);
        pump();
        EXPECT_EQ(cvtest::mouse_decisions(), (std::vector<cvtest::MouseDecision>{c.expected, c.expected}))
            << c.sensitivity << c.started << c.capturing << c.mouse_active;
    }
    cvtest::mouse_decisions().clear();
    pump();  // no events, no decision
    EXPECT_TRUE(cvtest::mouse_decisions().empty());
}

// Only one thread pumps at a time: a pump started while another runs returns
// at once, and the events stay with the first.
TEST_F(EventHandler, OneThreadPumpsAtATime) {
    static std::thread::id pumping_thread;
    static std::vector<std::thread::id> toggled_on;
    toggled_on.clear();
    pumping_thread = std::this_thread::get_id();
    FrontendHooks hooks = cvtest::FakeFrontend::hooks();
    hooks.toggle_fullscreen = [] {
        toggled_on.push_back(std::this_thread::get_id());
        if (toggled_on.size() == 1) {
            std::thread second([] { poll_events(); });
            second.join();
        }
    };
    set_frontend_hooks(hooks);
    push_key(SDL_SCANCODE_F11);
    push_key(SDL_SCANCODE_F11);
    testing::internal::CaptureStderr();
    pump();
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(toggled_on.size(), 2u);
    EXPECT_EQ(toggled_on[0], pumping_thread);
    EXPECT_EQ(toggled_on[1], pumping_thread);
}

// An event whose handling throws does not leave later pumps refused.
TEST_F(EventHandler, PumpRecoversFromAThrowingEvent) {
    FrontendHooks hooks = cvtest::FakeFrontend::hooks();
    hooks.toggle_fullscreen = [] { throw std::runtime_error("no window"); };
    set_frontend_hooks(hooks);
    push_key(SDL_SCANCODE_F11);
    EXPECT_THROW(pump(), std::runtime_error);
    testing::internal::GetCapturedStdout();
    set_frontend_hooks(cvtest::FakeFrontend::hooks());
    push_key(SDL_SCANCODE_F11);
    testing::internal::CaptureStderr();
    pump();  // SDL ends this one at the end mark the interrupted pump left behind
    pump();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // never refused as a second pump
    EXPECT_EQ(frontend().fullscreen_toggles, 1);
}

// Without a "mouse_sensitivity" option relative mode stays off.
TEST(EventPumpWithoutMouseOption, RelativeModeStaysOff) {
    cvtest::run_in_fresh_process([] {
        cvtest::FreshInputSystem fresh_input;
        vuderu::config::create_general_tab({true, false, false});
        cvtest::VirtualControllers sdl;
        vuderu::set_game_status(vuderu::GameStatus::Start);
        vuderuui::set_mouse_active(true);
        vuderuinput::detail::set_mouse_mode_sink(
            [](bool show, bool relative) { cvtest::mouse_decisions().push_back({show, relative}); });
        cvtest::push_type(SDL_WINDOWEVENT);
        vuderuinput::poll_events();
        EXPECT_EQ(cvtest::mouse_decisions(), (std::vector<cvtest::MouseDecision>{{true, false}}));
    });
}

// The host's events: a removed audio device reaches the port's hook alone; the
// window's focus reaches the hook and the menus; without hooks both pass quietly.
namespace {
std::vector<std::pair<uint32_t, bool>> g_removed;
std::vector<bool> g_focus;
}  // namespace

TEST_F(EventHandler, AudioDeviceRemovalAndWindowFocusReachTheHostsHooks) {
    g_removed.clear();
    g_focus.clear();
    HostEventHooks hooks;
    hooks.audio_device_removed = [](uint32_t id, bool capture) { g_removed.emplace_back(id, capture); };
    hooks.window_focus_changed = [](bool focused) { g_focus.push_back(focused); };
    set_host_event_hooks(hooks);
    const auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
    SDL_Event removed{};
    removed.type = SDL_AUDIODEVICEREMOVED;
    removed.adevice.which = 7;
    push(removed);
    removed.adevice.iscapture = 1;
    push(removed);
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    for (uint8_t kind : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_RESIZED, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        window.window.event = kind;
        push(window);
    }
    pump();
    EXPECT_EQ(g_removed, (std::vector<std::pair<uint32_t, bool>>{{7, false}, {7, true}}));
    EXPECT_EQ(g_focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(take_ui_event_types(), (std::vector<uint32_t>{SDL_WINDOWEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT}));

    set_host_event_hooks({});
    push(removed);
    push(window);
    pump();
    EXPECT_EQ(g_removed.size(), 2u);
    EXPECT_EQ(g_focus.size(), 2u);
}
