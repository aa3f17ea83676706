// The UI loop driven by synthetic SDL events and a manual clock: the switch to
// mouse mode after 100 pixels of motion, controller navigation with its key
// repeat, events held back for a binding capture, the stack of shown contexts
// and its focus rules, drawing through a frame (sizes in framebuffer pixels),
// and SDL calls handed to the main thread.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "frontend/assign_players_modal.h"
#include "frontend/engine/context.h"
#include "frontend/engine/document.h"
#include "frontend/engine/input.h"
#include "frontend/launcher_menu.h"
#include "frontend/main_thread_calls.h"
#include "frontend/menu_keys.h"
#include "frontend/modal.h"
#include "frontend/prompt.h"
#include "frontend/sdl_system_interface.h"
#include "frontend/ui_loop.h"
#include "frontend/ui_state.h"
#include "frontend/widgets/text_input.h"
#include "input/binding_capture.h"
#include "input/profiles.h"
#include "input/ui_event_queue.h"
#include "input/ui_hooks.h"
#include "tests/frontend/null_render_interface.h"
#include "tests/frontend/ui_fixture.h"
#include "tests/input/fresh_input_system.h"

namespace {

using cvtest::NullRenderInterface;

using namespace vuderuui;
namespace ki = docengine::input;

uint64_t g_now = 0;
uint64_t manual_clock() { return g_now; }
constexpr uint64_t kMs = 1'000'000;

// Key presses that reach a document, as engine key identifiers.
class KeyRecorder : public docengine::EventListener {
public:
    void ProcessEvent(docengine::Event& e) override { keys.push_back(e.GetParameter("key_identifier", 0)); }
    std::vector<int> keys;
};

class UiLoop : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        fresh_input_.renew();
        // Player 0's controller profile, with nothing bound: the D-pad presses arrows.
        int32_t profile = vuderuinput::add_profile("ui_loop_test", "Test", vuderuinput::InputDevice::Controller, true);
        vuderuinput::set_player_profile_index(0, profile, vuderuinput::InputDevice::Controller);
        g_now = 0;
        set_ui_clock(&manual_clock);
        create_ui_state(nullptr, nullptr);
    }
    void TearDown() override {
        try_close_current_context();
        for (ContextId c : get_shown_contexts())
            if (is_context_shown(c)) hide_context(c);
        for (ContextId c : made_) destroy_context(c);
        destroy_ui_state();
        set_ui_clock(nullptr);
        fresh_input_.renew();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        UiTest::TearDown();
    }

    // A shown context whose document records the key presses it receives.
    ContextId ShownRecordingContext() {
        ContextId c = create_context();
        made_.push_back(c);
        c.get_document()->AddEventListener("keydown", &keys_);
        show_context(c);
        return c;
    }
    ContextId MadeContext() {
        ContextId c = create_context();
        made_.push_back(c);
        return c;
    }
    // A focusable element in the context's document.
    Element* Focusable(ContextId c) {
        c.open();
        // Listening to focus events, as widgets do: the document remembers its focus.
        Element* e = c.create_element<Element>(c.get_root_element(), 1u << static_cast<int>(EventType::Focus), "div");
        e->enable_focus();
        e->set_width(100, Unit::Px);
        e->set_height(20, Unit::Px);
        c.close();
        return e;
    }

    static void Motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        queue_event(e);
    }
    static void Click() {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        queue_event(e);
    }
    static void Key(SDL_Scancode scancode) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = scancode;
        e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
        queue_event(e);
    }
    static void Axis(int axis, float value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<uint8_t>(axis);
        e.caxis.value = static_cast<int16_t>(value * 32767.0f);
        queue_event(e);
    }
    static void Button(uint32_t type, SDL_GameControllerButton button) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.button = static_cast<uint8_t>(button);
        queue_event(e);
    }
    static void UserEvent(int code) {
        SDL_Event e{};
        e.type = SDL_USEREVENT;
        e.user.code = code;
        queue_event(e);
    }
    void Frame(uint64_t at_ms) {
        g_now = at_ms * kMs;
        draw_ui(nullptr);
    }
    // The menu toggle as the player presses it: Escape, and the controller's
    // Start button, which this binds to it.
    struct Toggle {
        const char* what;
        void (*press)();
    };
    static std::vector<Toggle> BindToggles() {
        const int32_t profile = vuderuinput::get_player_profile_index(0, vuderuinput::InputDevice::Controller);
        vuderuinput::set_input_binding(profile, vuderuinput::GameInput::TOGGLE_MENU, 0,
                                       {static_cast<uint32_t>(vuderuinput::InputType::ControllerButton),
                                        SDL_CONTROLLER_BUTTON_START});
        return {
            {"Escape", [] { Key(SDL_SCANCODE_ESCAPE); }},
            {"the controller's toggle button", [] { Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START); }},
        };
    }

    KeyRecorder keys_;
    cvtest::FreshInputSystem fresh_input_;
    std::vector<ContextId> made_;
};

bool Focused(Element* e) { return ui_document_context().GetFocusElement() == e->get_rml_element(); }

const int kRight = sdl_key_to_rml_key(SDLK_RIGHT);
const int kLeft = sdl_key_to_rml_key(SDLK_LEFT);

TEST_F(UiLoop, MouseModeNeedsAHundredPixelsOfMotionOrAClick) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> moves;
        bool click;
        bool mouse_mode;
    };
    const Case cases[] = {
        {"99 px to the right", {{99, 0}}, false, false},
        {"exactly 100 px", {{100, 0}}, false, true},
        {"100 px on the diagonal (60, 80)", {{60, 80}}, false, true},
        {"98.99 px on the diagonal (70, 70)", {{70, 70}}, false, false},
        {"small steps each under 100 px from the start", {{50, 0}, {90, 0}, {99, 0}}, false, false},
        {"a click with no motion", {}, true, true},
    };
    for (const Case& c : cases) {
        create_ui_state(nullptr, nullptr);  // keyboard/controller mode
        Motion(0, 0);  // where the pointer rests as the window comes up
        Key(SDL_SCANCODE_A);
        Frame(0);
        ASSERT_FALSE(is_mouse_mode());
        for (auto [x, y] : c.moves) Motion(x, y);
        if (c.click) Click();
        Frame(16);
        EXPECT_EQ(is_mouse_mode(), c.mouse_mode) << c.name;
        EXPECT_EQ(is_mouse_active(), c.mouse_mode) << c.name << ": the published flag follows";
    }
}

// The window tells where the pointer rests when it comes up, however far from
// the corner: the player has not moved the mouse, so the keyboard focus stays.
// A move from there counts.
TEST_F(UiLoop, WhereThePointerRestsAtTheStartIsNoUseOfTheMouse) {
    create_ui_state(nullptr, nullptr);
    Motion(400, 300);
    Frame(16);
    EXPECT_FALSE(is_mouse_mode());
    Motion(460, 380);  // 100 px from where it rested
    Frame(16);
    EXPECT_TRUE(is_mouse_mode());
}

TEST_F(UiLoop, WithAControllerActiveMotionNeverSwitchesButAClickDoes) {
    Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    Frame(0);
    ASSERT_TRUE(is_controller_input_active());
    Motion(500, 500);
    Frame(16);
    EXPECT_FALSE(is_mouse_mode());
    Click();
    Frame(32);
    EXPECT_TRUE(is_mouse_mode());
    EXPECT_FALSE(is_controller_input_active()) << "a frame with only mouse input ends controller activity";
}

TEST_F(UiLoop, TheModeIsUnknownUntilTheFirstInput) {
    Frame(0);
    EXPECT_FALSE(is_input_mode_known());
    Motion(10, 10);  // under 100 px: not a mouse input
    Frame(16);
    EXPECT_FALSE(is_input_mode_known());
    Key(SDL_SCANCODE_ESCAPE);  // Escape is no keyboard input for the mode
    Frame(32);
    EXPECT_FALSE(is_input_mode_known());
    Key(SDL_SCANCODE_F8);  // F8 counts, with or without the debugging option
    Frame(48);
    EXPECT_TRUE(is_input_mode_known());
    EXPECT_FALSE(is_debugger_visible()) << "no \"debug_mode\" option: F8 toggles nothing";
}

// The keys the loop had counted as taken when each key press reached a document.
class TakenAtKey : public docengine::EventListener {
public:
    void ProcessEvent(docengine::Event&) override { counted.push_back(taken_input().keys); }
    std::vector<uint64_t> counted;
};

// What a test playing the real program waits on: each key press, wheel notch
// (either way, a turn of several notches as its notches) and mouse button press
// and release the loop takes is counted, once it has been handled; motion and
// the controller's input are not.
TEST_F(UiLoop, EachKeyNotchPressAndReleaseTakenIsCountedOnceHandled) {
    ContextId c = ShownRecordingContext();
    TakenAtKey at_key;
    c.get_document()->AddEventListener("keydown", &at_key);
    Frame(0);
    const TakenInput before = taken_input();
    Key(SDL_SCANCODE_DOWN);
    Key(SDL_SCANCODE_UP);
    for (const int notches : {1, 3, -2}) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = notches;
        queue_event(e);
    }
    Motion(40, 40);
    Click();
    SDL_Event up{};
    up.type = SDL_MOUSEBUTTONUP;
    up.button.button = SDL_BUTTON_LEFT;
    queue_event(up);
    Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
    // Queued is not taken.
    EXPECT_EQ(taken_input().keys, before.keys);
    EXPECT_EQ(taken_input().notches, before.notches);
    Frame(16);
    const TakenInput after = taken_input();
    EXPECT_EQ(after.keys - before.keys, 2u);
    EXPECT_EQ(after.notches - before.notches, 6u);
    EXPECT_EQ(after.presses - before.presses, 1u);
    EXPECT_EQ(after.releases - before.releases, 1u);
    // Each key reached the document before it was counted.
    EXPECT_EQ(at_key.counted, (std::vector<uint64_t>{before.keys, before.keys + 1}));
    c.get_document()->RemoveEventListener("keydown", &at_key);
}

TEST_F(UiLoop, EscapeKeepsMouseModeAndOtherKeysLeaveIt) {
    Click();
    Frame(0);
    ASSERT_TRUE(is_mouse_mode());
    Key(SDL_SCANCODE_ESCAPE);
    Frame(16);
    EXPECT_TRUE(is_mouse_mode());
    Key(SDL_SCANCODE_DOWN);
    Frame(32);
    EXPECT_FALSE(is_mouse_mode());
}

TEST_F(UiLoop, TheStickPressesOnceThenRepeatsAfterHalfASecondThenEvery50Ms) {
    ShownRecordingContext();
    Axis(0, 0.6f);
    Frame(0);
    EXPECT_EQ(keys_.keys, std::vector<int>{kRight});
    Frame(499);
    EXPECT_EQ(keys_.keys.size(), 1u) << "no repeat before 0.5 s";
    Axis(0, 0.3f);  // between 0.15 and 0.5: still held
    Frame(500);
    EXPECT_EQ(keys_.keys.size(), 2u);
    Frame(520);
    EXPECT_EQ(keys_.keys.size(), 2u);
    Frame(550);
    EXPECT_EQ(keys_.keys.size(), 3u);
    Frame(700);
    EXPECT_EQ(keys_.keys.size(), 4u) << "at most one repeat per frame";
    Axis(0, 0.1f);  // released
    Frame(1000);
    Frame(2000);
    EXPECT_EQ(keys_.keys.size(), 4u);
    for (int key : keys_.keys) EXPECT_EQ(key, kRight);
}

TEST_F(UiLoop, ALeftPushStopsWhenTheStickSnapsBack) {
    const float releases[] = {-0.1f, 0.0f, 0.1f};
    ShownRecordingContext();
    uint64_t t = 0;
    for (float release : releases) {
        keys_.keys.clear();
        Axis(0, -0.7f);
        Frame(t);
        Axis(0, release);
        Frame(t + 10);
        Frame(t + 600);
        Frame(t + 700);
        EXPECT_EQ(keys_.keys, std::vector<int>{kLeft}) << "released at " << release;
        t += 1000;
    }
}

// A stick's repeat ends when its own axis comes back under 0.15, and only then;
// a push reaches no menu when none takes the input.
TEST_F(UiLoop, AStickRepeatEndsOnlyWithItsOwnAxisBackUnderTheLowerMark) {
    struct Case {
        const char* name;
        void (*before_push)();
        void (*after_push)();
        bool captured;
        size_t at_least, at_most;  // keys pressed by the end
    };
    const Case cases[] = {
        // Left: the press, then repeats at 500 ms and every 50 ms after.
        {"its own axis at 0.16, between the marks", [] {}, [] { Axis(0, -0.16f); }, true, 3, 100},
        {"the other axis, pushed before, back", [] { Axis(1, 0.7f); }, [] { Axis(1, 0.0f); }, true, 3, 100},
        {"its own axis back at 0.1", [] {}, [] { Axis(0, -0.1f); }, true, 1, 1},
        {"no menu takes the input", [] {}, [] {}, false, 0, 0},
    };
    ContextId c = ShownRecordingContext();
    uint64_t t = 0;
    for (const Case& k : cases) {
        c.set_captures_input(k.captured);
        keys_.keys.clear();
        k.before_push();
        Axis(0, -0.7f);
        Frame(t);
        k.after_push();
        Frame(t + 10);
        Frame(t + 600);
        Frame(t + 700);
        const size_t lefts = static_cast<size_t>(std::count(keys_.keys.begin(), keys_.keys.end(), kLeft));
        EXPECT_GE(lefts, k.at_least) << k.name;
        EXPECT_LE(lefts, k.at_most) << k.name;
        Axis(0, 0.0f);
        Axis(1, 0.0f);
        Frame(t + 800);
        t += 1000;
    }
    c.set_captures_input(true);
}

TEST_F(UiLoop, AStickMarkedHeldByTheInputLibraryPressesNothing) {
    ShownRecordingContext();
    Click();
    Frame(0);
    ASSERT_TRUE(is_mouse_mode());
    UserEvent(0);  // the stick's x axis went to a binding capture
    Axis(0, 0.9f);
    Frame(16);
    Frame(600);
    EXPECT_TRUE(keys_.keys.empty());
    EXPECT_FALSE(is_mouse_mode()) << "the deflection still counts as keyboard/controller input";
}

TEST_F(UiLoop, HeldEventsReachNothingButAButtonUpStillEndsTheRepeat) {
    ShownRecordingContext();
    Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    Frame(0);
    ASSERT_EQ(keys_.keys, std::vector<int>{kRight});
    vuderuinput::start_binding_capture(0, vuderuinput::GameInput::A, 0, vuderuinput::InputDevice::Controller);
    ASSERT_TRUE(vuderuinput::is_capturing_input());
    Key(SDL_SCANCODE_DOWN);
    Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    Frame(100);
    Frame(600);
    vuderuinput::stop_binding_capture();
    Frame(700);
    EXPECT_EQ(keys_.keys, std::vector<int>{kRight}) << "no key while held, and the repeat ended";
}

TEST_F(UiLoop, TheLauncherIsShownWhenNothingElseIs) {
    init_launcher_menu();
    made_.push_back(get_launcher_context_id());
    EXPECT_FALSE(is_context_shown(get_launcher_context_id()));
    int updates = 0;
    register_launcher_update_callback([&](LauncherMenu*) {
        EXPECT_EQ(peek_current_context(), get_launcher_context_id()) << "runs with the launcher's context open";
        ++updates;
    });
    Frame(0);
    EXPECT_TRUE(is_context_shown(get_launcher_context_id()));
    EXPECT_EQ(updates, 1);
    register_launcher_update_callback(nullptr);
}

TEST_F(UiLoop, ShowingTwiceIsLoggedNotABoxAndOneHideRemovesBoth) {
    static int boxes;
    boxes = 0;
    set_message_box_hook([](const std::string&, const std::string&) { ++boxes; });
    ContextId c = MadeContext();
    show_context(c);
    testing::internal::CaptureStderr();
    show_context(c);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Attemped to show the same context twice"), std::string::npos) << log;
    EXPECT_EQ(boxes, 0);
    EXPECT_EQ(get_shown_contexts(), (std::vector<ContextId>{c, c}));
    hide_context(c);
    EXPECT_TRUE(get_shown_contexts().empty());
    EXPECT_FALSE(c.get_document()->IsShown());
    testing::internal::CaptureStderr();
    hide_context(c);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Attemped to hide a context that isn't shown"),
              std::string::npos);
    EXPECT_EQ(boxes, 0);
}

TEST_F(UiLoop, CaptureQueriesFollowTheShownContextsAndReachTheInputLibrary) {
    connect_input_hooks();
    ContextId menu = MadeContext();
    ContextId overlay = MadeContext();
    overlay.set_captures_input(false);
    overlay.set_captures_mouse(false);
    EXPECT_FALSE(vuderuinput::is_ui_capturing_input());
    show_context(overlay);
    EXPECT_FALSE(vuderuinput::is_ui_capturing_input());
    EXPECT_FALSE(vuderuinput::is_ui_capturing_mouse());
    show_context(menu);
    EXPECT_TRUE(vuderuinput::is_ui_capturing_input());
    EXPECT_TRUE(vuderuinput::is_ui_capturing_mouse());
    EXPECT_EQ(get_top_mouse_context(), menu);
    destroy_ui_state();
    EXPECT_FALSE(is_context_capturing_input()) << "nothing captures while the UI is not running";
    create_ui_state(nullptr, nullptr);
    hide_context(menu);
    EXPECT_FALSE(is_context_capturing_input());
}

TEST_F(UiLoop, HidingTheTopContextRefocusesTheOneBelow) {
    ContextId below = MadeContext();
    Element* first = Focusable(below);
    Element* second = Focusable(below);
    below.set_autofocus_element(first);
    show_context(below);
    Frame(0);
    EXPECT_TRUE(Focused(first)) << "shown in keyboard mode: the autofocus element";

    ContextId top = MadeContext();
    Element* top_element = Focusable(top);
    top.set_autofocus_element(top_element);
    second->focus();
    Frame(8);  // the pass remembers it as the last focused element below
    show_context(top);
    Frame(16);
    EXPECT_TRUE(Focused(top_element));
    hide_context(top);
    Frame(32);
    EXPECT_TRUE(Focused(second)) << "the last focused element of the context below";

    // A last focused element that can no longer take the focus gives way to
    // the autofocus element.
    show_context(top);
    Frame(48);
    second->set_enabled(false);
    hide_context(top);
    Frame(64);
    EXPECT_TRUE(Focused(first));
}

// Hiding a context that is not on top leaves alone the focus a show just asked for.
TEST_F(UiLoop, HidingAnotherContextKeepsTheFocusAShowAskedFor) {
    ContextId below = MadeContext();
    Focusable(below);
    show_context(below);
    Frame(0);
    ContextId top = MadeContext();
    Element* start = Focusable(top);
    top.set_autofocus_element(start);
    show_context(top);
    hide_context(below);
    Frame(16);
    EXPECT_TRUE(Focused(start));
}

TEST_F(UiLoop, AShowInMouseModeLeavesTheFocusAlone) {
    Click();
    Frame(0);
    ASSERT_TRUE(is_mouse_mode());
    ContextId c = MadeContext();
    Element* e = Focusable(c);
    c.set_autofocus_element(e);
    show_context(c);
    Frame(16);
    EXPECT_FALSE(Focused(e));
    Key(SDL_SCANCODE_DOWN);  // keyboard input focuses the autofocus target
    Frame(32);
    EXPECT_TRUE(Focused(e));
    force_mouse_mode();
    EXPECT_TRUE(is_mouse_active()) << "the cursor shows at once";
    Frame(48);
    EXPECT_TRUE(is_mouse_mode());
    EXPECT_FALSE(Focused(e)) << "switching to the mouse leaves nothing highlighted";
}

// The first key lands on the menu's start (its autofocus element), not on the
// element the mouse touched last.
TEST_F(UiLoop, TheFirstKeyFocusesTheMenusStartWhateverTheMouseTouchedLast) {
    Click();
    Frame(0);
    ASSERT_TRUE(is_mouse_mode());
    ContextId c = MadeContext();
    Element* start = Focusable(c);
    Element* hovered = Focusable(c);
    c.set_autofocus_element(start);
    show_context(c);
    Frame(16);
    c.get_root_element()->note_hover(hovered);
    Key(SDL_SCANCODE_DOWN);
    Frame(32);
    EXPECT_TRUE(Focused(start));
    EXPECT_FALSE(Focused(hovered));
}

// What the player does in one frame ends as it would over one frame a gesture:
// the mode and the focus each gesture leads to (the rules above) are met by the
// next one, however slowly the frames come.
TEST_F(UiLoop, GesturesInOneFrameEndAsInOneFrameEach) {
    enum Gesture { FarMove, Down, Show };
    struct Case {
        const char* name;
        bool start_in_mouse_mode;
        std::vector<Gesture> gestures;
        bool mouse_mode;
        int focused;  // -1 none, 0 the menu's start, 1 the element below it
    };
    const Case cases[] = {
        // The move hides the focus; the key then shows it where the menu starts.
        {"a move of the mouse then a key", false, {FarMove, Down}, false, 0},
        // The key moves the focus down; the move then hides it.
        {"a key then a move of the mouse", false, {Down, FarMove}, true, -1},
        // The first key shows the focus, the second moves it.
        {"two keys in mouse mode", true, {Down, Down}, false, 1},
        // Shown in keyboard mode the start has the focus: the key moves it.
        {"a show then a key", false, {Show, Down}, false, 1},
        {"a show in mouse mode then a key", true, {Show, Down}, false, 0},
    };
    for (const Case& c : cases) {
        for (const bool one_frame : {false, true}) {
            const std::string what = std::string(c.name) + (one_frame ? ", in one frame" : ", a frame each");
            create_ui_state(nullptr, nullptr);
            Motion(0, 0);  // where the pointer rests
            if (c.start_in_mouse_mode) Click();
            Frame(0);
            ASSERT_EQ(is_mouse_mode(), c.start_in_mouse_mode) << what;
            ContextId menu = MadeContext();
            Element* start = Focusable(menu);
            Element* below = Focusable(menu);
            menu.set_autofocus_element(start);
            const bool shown_by_a_gesture =
                std::find(c.gestures.begin(), c.gestures.end(), Show) != c.gestures.end();
            if (!shown_by_a_gesture) {
                show_context(menu);
                Frame(8);
            }
            int x = 0;
            uint64_t at = 16;
            for (const Gesture g : c.gestures) {
                if (g == FarMove) Motion(x += 150, 0);
                if (g == Down) Key(SDL_SCANCODE_DOWN);
                if (g == Show) show_context(menu);
                if (!one_frame) Frame(at += 16);
            }
            if (one_frame) Frame(at += 16);
            EXPECT_EQ(is_mouse_mode(), c.mouse_mode) << what;
            EXPECT_EQ(Focused(start), c.focused == 0) << what;
            EXPECT_EQ(Focused(below), c.focused == 1) << what;
            hide_context(menu);
            Frame(at += 16);
        }
    }
}

// A modal opened with the mouse has nothing focused in it: the menu's keys go
// to its document. The Toggle action still closes the modal from within, from
// Escape and from the controller's button bound to the menu toggle alike.
TEST_F(UiLoop, TheToggleKeyAndButtonCloseAModalWithNothingFocusedInIt) {
    const std::vector<Toggle> cases = BindToggles();
    uint64_t at = 0;
    Click();
    Frame(at);
    ASSERT_TRUE(is_mouse_mode());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Modal* modal = create_modal(ModalType::Default);
        modal->open();
        Frame(at += 16);
        docengine::Element* focused = ui_document_context().GetFocusElement();
        ASSERT_TRUE(focused == nullptr || focused == modal->context.get_document()) << "nothing in it is focused";
        c.press();
        Frame(at += 16);
        EXPECT_FALSE(modal->is_open());
        EXPECT_FALSE(is_context_shown(modal->context));
        Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_START);
        Frame(at += 16);
    }
}

// A prompt over a modal is the innermost open thing: going back answers the
// prompt (a question with its cancel action, a message with its one button) and
// leaves the modal open; the next one closes the modal. A notice without buttons
// stays, and the modal behind it too. In mouse mode (the modal's button that led
// to the prompt was clicked) and with the keys alike, from Escape and from the
// controller's toggle button.
TEST_F(UiLoop, GoingBackAnswersAPromptFirstAndLeavesTheModalBehindItOpen) {
    const std::vector<Toggle> presses = BindToggles();
    init_prompt_context();
    enum Form { Question, Message, Notice };
    uint64_t at = 0;
    for (const bool mouse : {true, false}) {
        for (const auto& press : presses) {
            for (const Form form : {Question, Message, Notice}) {
                SCOPED_TRACE(std::string(press.what) + (mouse ? ", mouse mode" : ", keys") + ", form " +
                             std::to_string(form));
                if (mouse) Click();
                else Key(SDL_SCANCODE_DOWN);
                Frame(at += 16);
                ASSERT_EQ(is_mouse_mode(), mouse);
                Modal* modal = create_modal(ModalType::Default);
                modal->open();
                Frame(at += 16);
                int confirms = 0, cancels = 0;
                if (form == Question)
                    open_prompt("Overwrite?", "a", "Yes", "No", [&] { ++confirms; }, [&] { ++cancels; },
                                ButtonStyle::Success, ButtonStyle::Danger, 1);
                else if (form == Message)
                    open_info_prompt("Error", "b", "OK", [&] { ++cancels; }, ButtonStyle::Tertiary);
                else
                    open_notification("Please Wait", "c");
                Frame(at += 16);
                ASSERT_TRUE(is_prompt_open());
                press.press();
                Frame(at += 16);
                Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_START);
                Frame(at += 16);
                EXPECT_TRUE(modal->is_open()) << "the modal behind the prompt stays open";
                EXPECT_EQ(confirms, 0);
                if (form == Notice) {
                    EXPECT_TRUE(is_prompt_open()) << "a notice is not answered";
                    close_prompt();
                    Frame(at += 16);
                } else {
                    EXPECT_FALSE(is_prompt_open());
                    EXPECT_EQ(cancels, 1);
                }
                press.press();
                Frame(at += 16);
                Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_START);
                Frame(at += 16);
                EXPECT_FALSE(modal->is_open()) << "the next one closes the modal";
                if (modal->is_open()) modal->close();
                Frame(at += 16);
            }
        }
    }
}

// A text field shown in mouse mode takes the focus at once, so that the first
// key typed reaches it.
TEST_F(UiLoop, AShowInMouseModeFocusesATextField) {
    Click();
    Frame(0);
    ASSERT_TRUE(is_mouse_mode());
    ContextId c = MadeContext();
    c.open();
    TextInput* field = c.create_element<TextInput>(c.get_root_element());
    c.close();
    c.set_autofocus_element(field);
    show_context(c);
    Frame(16);
    EXPECT_TRUE(Focused(field));
    EXPECT_TRUE(is_mouse_mode());
}

// Counts the frame calls and keeps the geometry the documents draw.
class CountingFrame : public UiFrame {
public:
    CountingFrame(int w, int h) : w_(w), h_(h) {}
    int width() const override { return w_; }
    int height() const override { return h_; }
    void begin(int w, int h) override {
        ++begins;
        begun_w = w;
        begun_h = h;
    }
    void end() override { ++ends; }
    int begins = 0, ends = 0, begun_w = 0, begun_h = 0;

private:
    int w_, h_;
};

class NullRenderer : public UiRenderer {
public:
    explicit NullRenderer(NullRenderInterface* ri) : ri_(ri) {}
    docengine::RenderInterface* render_interface() override { return ri_; }

private:
    NullRenderInterface* ri_;
};

// The frame is the window as it really is; SDL's size may be another (what it
// last asked for: a full screen that no window manager granted leaves the
// window as it was). The pointer's coordinates are the real window's, taken
// by the pixels SDL counts in each of its units (one here), whatever size SDL
// says the window has.
TEST_F(UiLoop, DrawsInFramebufferPixelsAndTakesThePointerAtTheDisplaysScale) {
    // SDL's window of 640 x 360 units, one pixel each; the frame of 1280 x 720.
    SDL_Window* window = SDL_CreateWindow("ui", 0, 0, 640, 360, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    NullRenderInterface ri;
    create_ui_state(window, std::make_unique<NullRenderer>(&ri));
    ContextId c = MadeContext();
    c.open();
    Element* box = c.create_element<Element>(c.get_root_element(), 0u, "div");
    box->set_width(200, Unit::Px);
    box->set_height(200, Unit::Px);
    box->set_background_color({255, 0, 0, 255});
    c.close();
    show_context(c);

    CountingFrame frame(1280, 720);
    Motion(0, 0);  // where the pointer rests as the window comes up
    Key(SDL_SCANCODE_A);
    g_now = 0;
    draw_ui(&frame);
    EXPECT_EQ(frame.begins, 1);
    EXPECT_EQ(frame.ends, 1);
    EXPECT_EQ(ui_document_context().GetDimensions().x, 1280);
    EXPECT_EQ(ui_document_context().GetDimensions().y, 720);
    EXPECT_FLOAT_EQ(ui_document_context().GetDensityIndependentPixelRatio(), 720.0f / 1080.0f);
    EXPECT_GT(ri.triangles, 0u);

    Motion(120, 0);  // 120 units of one pixel: 120 pixels of the frame, past the 100
    draw_ui(&frame);
    EXPECT_TRUE(is_mouse_mode());
    EXPECT_EQ(ui_document_context().GetMousePosition().x, 120) << "scaled by the frame over SDL's size";

    destroy_ui_state();
    EXPECT_EQ(ui_document_context().GetRenderInterface(), nullptr) << "the renderer is released with the state";
    SDL_DestroyWindow(window);
}

TEST(UiLoopScale, MouseEventsScaleToPixels) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 100;
    e.motion.y = 50;
    e.motion.xrel = -3;
    scale_mouse_event(e, 2.0f, 1.5f);
    EXPECT_EQ(e.motion.x, 200);
    EXPECT_EQ(e.motion.y, 75);
    EXPECT_EQ(e.motion.xrel, -6);
    e = {};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.x = 11;
    e.button.y = 7;
    scale_mouse_event(e, 2.0f, 2.0f);
    EXPECT_EQ(e.button.x, 22);
    EXPECT_EQ(e.button.y, 14);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = 42;
    scale_mouse_event(e, 2.0f, 2.0f);
    EXPECT_EQ(e.key.keysym.sym, 42);
}

TEST(MainThreadCalls, OtherThreadsQueueAndTheMainThreadRuns) {
    std::vector<std::string> ran;
    set_sdl_main_thread();
    std::thread([&] {
        run_on_main_thread([&] { ran.push_back("first"); });
        run_on_main_thread([&] { ran.push_back("second"); });
        EXPECT_EQ(run_main_thread_calls(), 0u) << "only the main thread runs them";
        set_clipboard_text("copied");
        EXPECT_EQ(get_clipboard_text(), "copied") << "a read sees the text before the main thread set it";
        SystemInterface_SDL system;
        system.SetMouseCursor("pointer");
        system.SetMouseCursor("pointer");  // unchanged: nothing more to do
        system.SetMouseCursor("wait");     // a name without a cursor
    }).join();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(run_main_thread_calls(), 4u) << "two calls, the clipboard, one cursor";
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    run_on_main_thread([&] { ran.push_back("at once"); });
    EXPECT_EQ(ran.back(), "at once") << "the main thread runs its own calls at once";
    std::thread([&] { run_on_main_thread([&] { ran.push_back("left"); }); }).join();
    clear_sdl_main_thread();
    EXPECT_EQ(ran.back(), "left") << "calls left when the main thread goes run then";
}

}  // namespace
