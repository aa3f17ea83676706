// SDL events into the document engine, and the menu key table.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "frontend/engine/context.h"
#include "frontend/engine/input.h"
#include "frontend/menu_keys.h"
#include "frontend/sdl_system_interface.h"
#include "input/profiles.h"
#include "tests/input/input_state_test.h"

namespace {

using namespace vuderuui;
namespace ki = docengine::input;

// Compares convert_sdl_key with a fixed table, mostly at the ends of key ranges. The unknown rows
// matter as much as the mapped ones: the double quote and plus keycodes have an engine key, while
// the plain quote and equals keycodes give KI_UNKNOWN. F15 is the last function key checked that
// converts, and F16 gives KI_UNKNOWN.
TEST(SdlKeys, KeyTableAndItsGaps) {
    struct Case {
        int32_t keycode;
        int key;
    };
    const Case cases[] = {
        {SDLK_SPACE, ki::KI_SPACE},      {SDLK_0, ki::KI_0},           {SDLK_9, ki::KI_9},
        {SDLK_a, ki::KI_A},              {SDLK_z, ki::KI_Z},           {SDLK_SEMICOLON, ki::KI_OEM_1},
        {SDLK_QUOTEDBL, ki::KI_OEM_7},   {SDLK_PLUS, ki::KI_OEM_PLUS}, {SDLK_QUOTE, ki::KI_UNKNOWN},
        {SDLK_EQUALS, ki::KI_UNKNOWN},   {SDLK_KP_0, ki::KI_NUMPAD0},  {SDLK_KP_9, ki::KI_NUMPAD9},
        {SDLK_KP_ENTER, ki::KI_NUMPADENTER}, {SDLK_KP_EQUALS, ki::KI_OEM_NEC_EQUAL},
        {SDLK_F1, ki::KI_F1},            {SDLK_F12, ki::KI_F12},       {SDLK_F13, ki::KI_F13},
        {SDLK_F15, ki::KI_F15},          {SDLK_F16, ki::KI_UNKNOWN},   {SDLK_ESCAPE, ki::KI_ESCAPE},
        {SDLK_PAGEUP, ki::KI_PRIOR},     {SDLK_DOWN, ki::KI_DOWN},     {SDLK_RGUI, ki::KI_RMETA},
        {SDLK_NUMLOCKCLEAR, ki::KI_NUMLOCK},
    };
    // A failing row prints its keycode in hex. SDL builds the keycode of a key without a character
    // from its scancode with bit 30 set, so SDLK_F1 reads as 4000003a.
    for (const Case& c : cases) EXPECT_EQ(convert_sdl_key(c.keycode), c.key) << std::hex << c.keycode;
}

TEST(SdlKeys, ButtonsAndModifiers) {
    // SDL numbers left, middle and right as 1, 2 and 3, while the engine wants 0 for left, 1 for
    // right and 2 for middle. Subtracting one would therefore swap the right and middle buttons.
    EXPECT_EQ(convert_sdl_mouse_button(SDL_BUTTON_LEFT), 0);
    EXPECT_EQ(convert_sdl_mouse_button(SDL_BUTTON_RIGHT), 1);
    EXPECT_EQ(convert_sdl_mouse_button(SDL_BUTTON_MIDDLE), 2);
    // Both side buttons fold into index 3, so a document cannot tell them apart.
    EXPECT_EQ(convert_sdl_mouse_button(SDL_BUTTON_X1), 3);
    EXPECT_EQ(convert_sdl_mouse_button(SDL_BUTTON_X2), 3);
    EXPECT_EQ(convert_sdl_key_modifiers(KMOD_RCTRL), ki::KM_CTRL);
    EXPECT_EQ(convert_sdl_key_modifiers(KMOD_LCTRL), ki::KM_CTRL);
    // Left and right variants end in the same engine flag, and flags of different kinds combine by
    // OR.
    EXPECT_EQ(convert_sdl_key_modifiers(KMOD_LSHIFT | KMOD_RALT), ki::KM_SHIFT | ki::KM_ALT);
    EXPECT_EQ(convert_sdl_key_modifiers(KMOD_CAPS | KMOD_NUM), ki::KM_CAPSLOCK | ki::KM_NUMLOCK);
    // Held modifiers without a counterpart in the result are dropped rather than passed through as
    // raw SDL bits.
    EXPECT_EQ(convert_sdl_key_modifiers(KMOD_GUI | KMOD_SCROLL), 0);
}

TEST(SdlKeys, CursorNames) {
    using S = SystemInterface_SDL;
    EXPECT_EQ(S::cursor_kind(""), S::Default);
    EXPECT_EQ(S::cursor_kind("arrow"), S::Default);
    EXPECT_EQ(S::cursor_kind("pointer"), S::Pointer);
    EXPECT_EQ(S::cursor_kind("unavailable"), S::Unavailable);
    EXPECT_EQ(S::cursor_kind("rmlui-scroll-up"), S::Move);
    // A name outside the table has an answer of its own, Unchanged, which is distinct from
    // Default.
    EXPECT_EQ(S::cursor_kind("wait"), S::Unchanged);
}

// Records what reaches a document element.
class Recorder : public docengine::EventListener {
public:
    // Flattens an event into one line: its type, then whichever of the four parameters it carries,
    // in this fixed order. A right button press becomes "mousedown button 1". Changing the order
    // or the spacing here means changing the expected strings of the test.
    void ProcessEvent(docengine::Event& e) override {
        std::string line = e.GetType();
        if (e.HasParameter("key_identifier")) line += " " + std::to_string(e.GetParameter("key_identifier", 0));
        if (e.HasParameter("text")) line += " [" + e.GetParameter("text", std::string()) + "]";
        if (e.HasParameter("button")) line += " button " + std::to_string(e.GetParameter("button", -1));
        // The cast cuts the delta toward zero, so -1.0 prints as -1 but a delta of 0.5 would print
        // as 0.
        if (e.HasParameter("wheel_delta")) line += " wheel " + std::to_string(static_cast<int>(e.GetParameter("wheel_delta", 0.0f)));
        lines.push_back(line);
    }
    // Grows in order of arrival and is not cleared between events, so a comparison covers the
    // order as well as the contents.
    std::vector<std::string> lines;
};

// Sends hand-built SDL events through process_sdl_event and compares what a listener on the
// document saw. The context is updated once after the document is shown, before the first event
// goes in.
TEST(SdlEvents, TranslationIntoTheContext) {
    docengine::Context context("main", {200, 200}, nullptr);
    docengine::ElementDocument* document = context.CreateDocument();
    // The div fills the 200 by 200 context, so the pointer position used below, (10, 10), lies
    // over an element.
    document->SetInnerRML("<div style=\"width: 200px; height: 200px;\"></div>");
    document->Show(docengine::FocusFlag::Document);
    context.Update();
    Recorder recorder;
    for (auto id : {docengine::EventId::Keydown, docengine::EventId::Textinput, docengine::EventId::Mousedown,
                    docengine::EventId::Mousescroll})
        document->AddEventListener(id, &recorder);
    // SDL keeps the modifier state for the whole process, so the test starts it from a known
    // value.
    SDL_SetModState(KMOD_NONE);

    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    // One press of the keypad Enter gives two lines: the keydown, then a text input holding a
    // newline.
    e.key.keysym.sym = SDLK_KP_ENTER;
    process_sdl_event(context, e);
    // The event type is still SDL_KEYDOWN from above. This keycode has no engine key, yet the
    // keydown is delivered, with identifier 0 and no text input after it.
    e.key.keysym.sym = SDLK_QUOTE;
    process_sdl_event(context, e);
    // SDL_Event is a union, so it is cleared before another member is filled. Otherwise bytes of
    // the key event would be read as fields of the motion event.
    e = {};
    e.type = SDL_MOUSEMOTION;
    // The motion places the pointer for the press and the wheel that follow. It adds no line, as
    // the recorder does not listen for mouse moves.
    e.motion.x = 10;
    e.motion.y = 10;
    process_sdl_event(context, e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    process_sdl_event(context, e);
    e = {};
    e.type = SDL_MOUSEWHEEL;
    // The sign flips on the way: SDL counts a turn away from the user as positive, and the
    // document receives -1.
    e.wheel.y = 1;
    process_sdl_event(context, e);
    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 640;
    e.window.data2 = 360;
    EXPECT_TRUE(process_sdl_event(context, e));
    // The logical window size does not resize the context: its size is the
    // framebuffer's in pixels, which the UI loop sets.
    EXPECT_EQ(context.GetDimensions().x, 200);
    EXPECT_EQ(context.GetDimensions().y, 200);

    // Four input events give these five lines, since Enter gives two. The motion and the window
    // event leave none.
    const std::vector<std::string> expected = {
        "keydown " + std::to_string(ki::KI_NUMPADENTER), "textinput [\n]", "keydown 0", "mousedown button 1",
        "mousescroll wheel -1"};
    EXPECT_EQ(recorder.lines, expected);
    document->RemoveAllChildren();
}

// Gives player 0 a controller profile of its own, so that the tests decide which buttons are
// bound.
class MenuKeys : public cvtest::InputStateTest {
protected:
    void SetUp() override {
        InputStateTest::SetUp();
        profile = vuderuinput::add_profile("menu_keys_test", "Test", vuderuinput::InputDevice::Controller, true);
        // get_button_menu_key takes just the event and no profile, so the bindings under test must
        // belong to the profile that the player uses.
        vuderuinput::set_player_profile_index(0, profile, vuderuinput::InputDevice::Controller);
    }
    void Bind(vuderuinput::GameInput input, int slot, int button) {
        // A binding is a pair of type and button. Bound slots carry type 3 here, which keeps them
        // apart from the empty slot's type 0.
        vuderuinput::set_input_binding(profile, input, slot, {3, button});
    }
    int32_t Key(int button) {
        SDL_ControllerButtonEvent e{};
        e.button = static_cast<uint8_t>(button);
        return get_button_menu_key(e);
    }
    int32_t profile = -1;
};

// Checks the order of choice for a button: a menu input bound to it comes first, then the arrow of
// a D-pad button, then 0 for no key.
TEST_F(MenuKeys, ButtonsPressTheKeyOfTheirFirstMenuInput) {
    using vuderuinput::GameInput;
    // BACK_MENU is bound first and in the lower slot, so the Return expected below shows that
    // neither the order of binding nor the slot number decides.
    Bind(GameInput::BACK_MENU, 0, SDL_CONTROLLER_BUTTON_A);
    Bind(GameInput::ACCEPT_MENU, 1, SDL_CONTROLLER_BUTTON_A);
    Bind(GameInput::TAB_RIGHT_MENU, 0, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    Bind(GameInput::TOGGLE_MENU, 0, SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(Key(SDL_CONTROLLER_BUTTON_A), SDLK_RETURN) << "ACCEPT_MENU is tried before BACK_MENU";
    EXPECT_EQ(Key(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), SDLK_F17);
    EXPECT_EQ(Key(SDL_CONTROLLER_BUTTON_START), SDLK_ESCAPE);
    EXPECT_EQ(Key(SDL_CONTROLLER_BUTTON_DPAD_LEFT), SDLK_LEFT) << "an unbound D-pad button gives its arrow";
    EXPECT_EQ(Key(SDL_CONTROLLER_BUTTON_DPAD_UP), SDLK_UP);
    EXPECT_EQ(Key(SDL_CONTROLLER_BUTTON_X), 0);
    // A binding beats the built-in arrow: the same D-pad button gave SDLK_UP two checks earlier.
    Bind(GameInput::APPLY_MENU, 0, SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(Key(SDL_CONTROLLER_BUTTON_DPAD_UP), 'f');
    EXPECT_TRUE(is_bound_to(profile, GameInput::TOGGLE_MENU, SDL_CONTROLLER_BUTTON_START));
    // Button 0 is SDL's A button, so a comparison by number alone would take an empty slot for a
    // bound A.
    EXPECT_FALSE(is_bound_to(profile, GameInput::TOGGLE_MENU, 0)) << "an empty slot has type 0";
}

TEST(MenuKeyTable, LookupsAndTheStick) {
    // Actions count from 1, so 0 is free to mean that a key has no action.
    EXPECT_EQ(get_menu_action(ki::KI_RETURN), 1);
    EXPECT_EQ(get_menu_action(ki::KI_F17), 6);
    EXPECT_EQ(get_menu_action(ki::KI_LEFT), 0);
    EXPECT_EQ(get_menu_action_input(4), vuderuinput::GameInput::TOGGLE_MENU);
    // Both neighbours of the range 1 to 6 give COUNT, so a caller has to test for COUNT before
    // using the result as an input.
    EXPECT_EQ(get_menu_action_input(0), vuderuinput::GameInput::COUNT);
    EXPECT_EQ(get_menu_action_input(7), vuderuinput::GameInput::COUNT);
    EXPECT_TRUE(is_menu_placeholder_scancode(SDL_SCANCODE_F15));
    EXPECT_TRUE(is_menu_placeholder_scancode(SDL_SCANCODE_F17));
    EXPECT_FALSE(is_menu_placeholder_scancode(SDL_SCANCODE_F18));
    // Unlike convert_sdl_key, which gives KI_UNKNOWN at F16, this lookup also covers high function
    // keys. The values run on by one for each key: F20 is 126, so F24 is 126 + 4 = 130.
    EXPECT_EQ(sdl_key_to_rml_key(SDLK_F20), 126);
    EXPECT_EQ(sdl_key_to_rml_key(SDLK_F15), ki::KI_F15);
    EXPECT_EQ(sdl_key_to_rml_key(SDLK_F24), 130);
    EXPECT_EQ(sdl_key_to_rml_key(SDLK_RETURN), ki::KI_RETURN);
    SDL_ControllerAxisEvent axis{};
    axis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // The sign of the value picks the direction, and zero counts as positive. A stick at rest thus
    // still yields a key, so the caller must first decide whether the stick has moved far enough.
    EXPECT_EQ(get_axis_menu_key(axis, 0.0f), SDLK_RIGHT);
    EXPECT_EQ(get_axis_menu_key(axis, -0.6f), SDLK_LEFT);
    axis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    EXPECT_EQ(get_axis_menu_key(axis, 0.0f), SDLK_DOWN);
    EXPECT_EQ(get_axis_menu_key(axis, -0.6f), SDLK_UP);
    axis.axis = SDL_CONTROLLER_AXIS_RIGHTX;
    // Even at full deflection this axis of the right stick has no menu key.
    EXPECT_EQ(get_axis_menu_key(axis, 1.0f), 0);
}

}  // namespace
