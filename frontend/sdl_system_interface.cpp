/*
 * Turns SDL events into calls on a document context and serves the engine's requests for time,
 * cursor and clipboard. process_sdl_event passes keys, buttons and modifiers through the convert
 * functions before handing them to the context, whose answer it mostly returns. Cursor changes and
 * mouse capture are posted with run_on_main_thread, so they may take effect after the posting call
 * has returned. The cursor cache and the clock's starting point are function statics, shared by
 * every instance.
 */
#include "frontend/sdl_system_interface.h"

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_timer.h>

#include "frontend/engine/input.h"
#include "frontend/main_thread_calls.h"

namespace vuderuui {

namespace ki = docengine::input;

namespace {

// The system cursors, made on the main thread at first use and kept for the
// process (a call queued for the main thread may outlive the system interface).
SDL_Cursor* system_cursor(int kind) {
    // There is no lock, so this must stay on the main thread. `kind` indexes the arrays directly
    // and must be from 0 to CursorCount - 1; SetMouseCursor filters out Unchanged, which is -1.
    static std::array<SDL_Cursor*, SystemInterface_SDL::CursorCount> cursors{};
    static std::array<bool, SystemInterface_SDL::CursorCount> made{};
    // The order must match CursorKind: Resize is 3, and entry 3 is the diagonal resize cursor.
    static constexpr SDL_SystemCursor kSdlCursors[SystemInterface_SDL::CursorCount] = {
        SDL_SYSTEM_CURSOR_ARROW,     SDL_SYSTEM_CURSOR_SIZEALL, SDL_SYSTEM_CURSOR_HAND, SDL_SYSTEM_CURSOR_SIZENWSE,
        SDL_SYSTEM_CURSOR_CROSSHAIR, SDL_SYSTEM_CURSOR_IBEAM,   SDL_SYSTEM_CURSOR_NO};
    // A separate flag rather than a null test, so a cursor SDL failed to create is not tried again
    // on each request.
    if (!made[kind]) {
        cursors[kind] = SDL_CreateSystemCursor(kSdlCursors[kind]);
        made[kind] = true;
    }
    return cursors[kind];
}

}  // namespace

SystemInterface_SDL::SystemInterface_SDL() = default;
SystemInterface_SDL::~SystemInterface_SDL() = default;

// Seconds since the first call, which itself returns about 0. The subtraction is done on integers
// to keep its precision: 25,000,000 ticks at 10,000,000 a second give 2.5.
double SystemInterface_SDL::GetElapsedTime() {
    static const uint64_t start = SDL_GetPerformanceCounter();
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
}

// An empty name means the default cursor, while an unknown one leaves the cursor alone.
int SystemInterface_SDL::cursor_kind(const std::string& name) {
    if (name.empty() || name == "arrow") return Default;
    if (name == "move") return Move;
    if (name == "pointer") return Pointer;
    if (name == "resize") return Resize;
    if (name == "cross") return Cross;
    if (name == "text") return Text;
    if (name == "unavailable") return Unavailable;
    // rfind from position 0 matches only a prefix, so "rmlui-scroll-up" gives Move.
    if (name.rfind("rmlui-scroll", 0) == 0) return Move;
    return Unchanged;
}

// The kind is remembered when the change is posted, not when it is applied, so repeated requests
// cost nothing. Unknown names do not disturb it.
void SystemInterface_SDL::SetMouseCursor(const std::string& cursor_name) {
    int kind = cursor_kind(cursor_name);
    if (kind == Unchanged || kind == last_cursor_) return;
    last_cursor_ = kind;
    // Captured by value, since the call may run after this function has returned.
    run_on_main_thread([kind] {
        // A cursor SDL could not create is not set.
        if (SDL_Cursor* cursor = system_cursor(kind)) SDL_SetCursor(cursor);
    });
}

void SystemInterface_SDL::SetClipboardText(const std::string& text) { set_clipboard_text(text); }

void SystemInterface_SDL::GetClipboardText(std::string& text) { text = get_clipboard_text(); }

// The ranges rely on both sides numbering their keys consecutively: SDLK_c is SDLK_a + 2 and
// becomes KI_A + 2. Keys without a mapping give KI_UNKNOWN.
int convert_sdl_key(int32_t keycode) {
    if (keycode >= SDLK_0 && keycode <= SDLK_9) return ki::KI_0 + (keycode - SDLK_0);
    if (keycode >= SDLK_a && keycode <= SDLK_z) return ki::KI_A + (keycode - SDLK_a);
    // Keypad 0 is left to the switch because SDL numbers it after keypad 9, not before 1.
    if (keycode >= SDLK_KP_1 && keycode <= SDLK_KP_9) return ki::KI_NUMPAD1 + (keycode - SDLK_KP_1);
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12) return ki::KI_F1 + (keycode - SDLK_F1);
    // Separate from F1 to F12 because SDL's codes jump between F12 and F13.
    if (keycode >= SDLK_F13 && keycode <= SDLK_F15) return ki::KI_F13 + (keycode - SDLK_F13);
    switch (keycode) {
        case SDLK_SPACE: return ki::KI_SPACE;
        case SDLK_SEMICOLON: return ki::KI_OEM_1;
        case SDLK_PLUS: return ki::KI_OEM_PLUS;
        case SDLK_COMMA: return ki::KI_OEM_COMMA;
        case SDLK_MINUS: return ki::KI_OEM_MINUS;
        case SDLK_PERIOD: return ki::KI_OEM_PERIOD;
        case SDLK_SLASH: return ki::KI_OEM_2;
        case SDLK_BACKQUOTE: return ki::KI_OEM_3;
        case SDLK_LEFTBRACKET: return ki::KI_OEM_4;
        case SDLK_BACKSLASH: return ki::KI_OEM_5;
        case SDLK_RIGHTBRACKET: return ki::KI_OEM_6;
        case SDLK_QUOTEDBL: return ki::KI_OEM_7;
        case SDLK_KP_0: return ki::KI_NUMPAD0;
        case SDLK_KP_ENTER: return ki::KI_NUMPADENTER;
        case SDLK_KP_MULTIPLY: return ki::KI_MULTIPLY;
        case SDLK_KP_PLUS: return ki::KI_ADD;
        case SDLK_KP_MINUS: return ki::KI_SUBTRACT;
        case SDLK_KP_PERIOD: return ki::KI_DECIMAL;
        case SDLK_KP_DIVIDE: return ki::KI_DIVIDE;
        case SDLK_KP_EQUALS: return ki::KI_OEM_NEC_EQUAL;
        case SDLK_BACKSPACE: return ki::KI_BACK;
        case SDLK_TAB: return ki::KI_TAB;
        case SDLK_CLEAR: return ki::KI_CLEAR;
        case SDLK_RETURN: return ki::KI_RETURN;
        case SDLK_PAUSE: return ki::KI_PAUSE;
        case SDLK_CAPSLOCK: return ki::KI_CAPITAL;
        case SDLK_ESCAPE: return ki::KI_ESCAPE;
        case SDLK_PAGEUP: return ki::KI_PRIOR;
        case SDLK_PAGEDOWN: return ki::KI_NEXT;
        case SDLK_END: return ki::KI_END;
        case SDLK_HOME: return ki::KI_HOME;
        case SDLK_LEFT: return ki::KI_LEFT;
        case SDLK_UP: return ki::KI_UP;
        case SDLK_RIGHT: return ki::KI_RIGHT;
        case SDLK_DOWN: return ki::KI_DOWN;
        case SDLK_INSERT: return ki::KI_INSERT;
        case SDLK_DELETE: return ki::KI_DELETE;
        case SDLK_HELP: return ki::KI_HELP;
        case SDLK_NUMLOCKCLEAR: return ki::KI_NUMLOCK;
        case SDLK_SCROLLLOCK: return ki::KI_SCROLL;
        case SDLK_LSHIFT: return ki::KI_LSHIFT;
        case SDLK_RSHIFT: return ki::KI_RSHIFT;
        case SDLK_LCTRL: return ki::KI_LCONTROL;
        case SDLK_RCTRL: return ki::KI_RCONTROL;
        case SDLK_LALT: return ki::KI_LMENU;
        case SDLK_RALT: return ki::KI_RMENU;
        case SDLK_LGUI: return ki::KI_LMETA;
        case SDLK_RGUI: return ki::KI_RMETA;
        default: return ki::KI_UNKNOWN;
    }
}

// SDL counts left, middle, right as 1, 2, 3, while the result is 0 for left, 1 for right and 2 for
// middle. The extra buttons all become 3.
int convert_sdl_mouse_button(int button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_RIGHT: return 1;
        default: return 3;
    }
}

// SDL's CTRL, SHIFT and ALT masks cover the left and right keys, so either one sets the bit.
int convert_sdl_key_modifiers(int sdl) {
    int out = 0;
    if (sdl & KMOD_CTRL) out |= ki::KM_CTRL;
    if (sdl & KMOD_SHIFT) out |= ki::KM_SHIFT;
    if (sdl & KMOD_ALT) out |= ki::KM_ALT;
    if (sdl & KMOD_CAPS) out |= ki::KM_CAPSLOCK;
    if (sdl & KMOD_NUM) out |= ki::KM_NUMLOCK;
    return out;
}

// Reads the modifiers held at the time of the call, not a state stored in an event.
int get_sdl_key_modifiers() { return convert_sdl_key_modifiers(SDL_GetModState()); }

bool process_sdl_event(docengine::Context& context, const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            // The context's size follows the framebuffer in pixels (set by the UI
            // loop), not the window's logical size this event carries, which
            // differs on a high-density display.
            if (event.window.event == SDL_WINDOWEVENT_LEAVE)
                context.ProcessMouseLeave();
            // Window events always count as unconsumed, even the leave that was passed on.
            return true;
        // SDL sends no text event for Return or keypad Enter, so the newline is supplied here
        // after the key press. It is sent even if the key was consumed, and the event counts as
        // unconsumed only if both calls left it so.
        case SDL_KEYDOWN: {
            int modifiers = get_sdl_key_modifiers();
            bool key = context.ProcessKeyDown(convert_sdl_key(event.key.keysym.sym), modifiers);
            bool text = true;
            if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)
                text = context.ProcessTextInput("\n");
            return key && text;
        }
        case SDL_KEYUP: return context.ProcessKeyUp(convert_sdl_key(event.key.keysym.sym), get_sdl_key_modifiers());
        case SDL_TEXTINPUT: return context.ProcessTextInput(event.text.text);
        case SDL_MOUSEMOTION:
            return context.ProcessMouseMove(event.motion.x, event.motion.y, get_sdl_key_modifiers());
        case SDL_MOUSEBUTTONDOWN: {
            bool result = context.ProcessMouseButtonDown(convert_sdl_mouse_button(event.button.button),
                                                         get_sdl_key_modifiers());
            // Capture keeps motion and the release coming while a drag is outside the window. It
            // is requested whether or not the context consumed the press.
            run_on_main_thread([] { SDL_CaptureMouse(SDL_TRUE); });
            return result;
        }
        case SDL_MOUSEBUTTONUP:
            run_on_main_thread([] { SDL_CaptureMouse(SDL_FALSE); });
            return context.ProcessMouseButtonUp(convert_sdl_mouse_button(event.button.button), get_sdl_key_modifiers());
        case SDL_MOUSEWHEEL:
            // SDL's y is positive when the wheel turns away from the user; the sign is flipped, so
            // a step of 1 arrives as -1.
            return context.ProcessMouseWheel(-static_cast<float>(event.wheel.y), get_sdl_key_modifiers());
        // Event types not handled here are reported as unconsumed.
        default: return true;
    }
}

}  // namespace vuderuui
