#include "frontend/ui_loop.h"

#include <SDL2/SDL_hints.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <mutex>

#include "common/log.h"
#include "frontend/config_modal.h"
#include "frontend/element.h"
#include "frontend/engine/context.h"
#include "frontend/engine/document.h"
#include "frontend/engine/system_interface.h"
#include "frontend/frontend_system.h"
#include "frontend/general_config.h"
#include "frontend/launcher_menu.h"
#include "frontend/main_thread_calls.h"
#include "frontend/menu_keys.h"
#include "frontend/modal.h"
#include "frontend/prompt.h"
#include "frontend/sdl_system_interface.h"
#include "frontend/tab_order.h"
#include "frontend/ui_actions.h"
#include "frontend/ui_context.h"
#include "frontend/ui_documents.h"
#include "frontend/ui_startup.h"
#include "frontend/ui_state.h"
#include "input/binding_capture.h"
#include "input/controller_registry.h"
#include "input/device_state.h"
#include "input/player_slots.h"
#include "input/profiles.h"
#include "input/ui_event_queue.h"
#include "runtime/game_registry.h"

namespace vuderuui {

// The one UI state; guarded by the UI lock.
struct UiState {
    bool mode_changed = false;
    bool mode_known = false;
    bool mouse_mode = false;
    bool controller_active = false;
    bool axis_held[2] = {false, false};
    int last_mouse_x = 0;
    int last_mouse_y = 0;
    bool mouse_position_known = false;
    bool debugger_visible = false;
    uint64_t events_taken = 0;  // window events the passes have taken
    SDL_Window* window = nullptr;
    std::unique_ptr<SystemInterface_SDL> system_interface;
    std::unique_ptr<UiRenderer> renderer;
    docengine::Context* document_context = nullptr;
    std::unique_ptr<UiEventListenerInstancer> event_listener_instancer;
};

namespace {

constexpr uint64_t kRepeatDelayNs = 500'000'000;
constexpr uint64_t kRepeatIntervalNs = 50'000'000;
constexpr float kAxisPress = 0.5f;
constexpr float kAxisRelease = 0.15f;
constexpr int kMouseModeDistance = 100;
constexpr int kScancodeEscape = 41;
constexpr int kScancodeF8 = 65;


uint64_t now_ns() {
    if (UiClock clock = detail::loop_state().clock.load()) return clock();
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

struct FrameFlags {
    bool mouse_used = false;
    bool non_mouse_used = false;
    bool keyboard_seen = false;
    bool controller_seen = false;
    bool mouse_seen = false;
};

// A general option read on the present thread: unreadable (no general tab yet,
// the option missing) reads as off instead of ending the frame.
template <typename Reader>
bool read_option(Reader reader) {
    try {
        return reader();
    } catch (const std::exception&) {
        return false;
    }
}

ContextId modal_context() {
    try {
        return config::get_modal_context();
    } catch (const std::exception&) {
        return ContextId();
    }
}

void open_config_modal() {
    try {
        config::open_modal();
    } catch (const std::exception& e) {
        cvlog::log(cvlog::Frontend, "the settings cannot be opened: %s", e.what());
    }
}

void pass_event(UiState& s, const SDL_Event& event) { process_sdl_event(*s.document_context, event); }

void press_key(UiState& s, int32_t keycode) { s.document_context->ProcessKeyDown(sdl_key_to_rml_key(keycode), 0); }

// A prompt is the innermost open thing, over every menu: going back (Escape,
// the toggle or back button) answers it as its cancel button does ("OK" of a
// message) and reaches nothing behind it. A notice without buttons stays, and
// so do the menus behind it. True when the key was the prompt's.
bool went_back_from_prompt(int32_t keycode) {
    const int action = get_menu_action(sdl_key_to_rml_key(keycode));
    if (action != static_cast<int>(MenuAction::Back) && action != static_cast<int>(MenuAction::Toggle)) return false;
    if (!is_prompt_open()) return false;
    cancel_prompt();
    return true;
}

void start_repeat(int32_t keycode) {
    detail::loop_state().held_key = keycode;
    detail::loop_state().repeat_deadline = now_ns() + kRepeatDelayNs;
}

void handle_axis(UiState& s, const SDL_ControllerAxisEvent& axis, bool input_captured, FrameFlags& f) {
    const int index = axis.axis;  // 0: left stick x, 1: left stick y
    const float value = static_cast<float>(axis.value) / 32768.0f;
    if (std::fabs(value) > kAxisPress) {
        f.controller_seen = true;
        if (!s.axis_held[index]) {
            s.axis_held[index] = true;
            const int32_t key = get_axis_menu_key(axis, value);
            if (key != 0 && input_captured) {
                press_key(s, key);
                start_repeat(key);
            }
        }
        f.non_mouse_used = true;
    } else if (std::fabs(value) < kAxisRelease && s.axis_held[index]) {
        s.axis_held[index] = false;
        const bool own_key = index == 0 ? (detail::loop_state().held_key == SDLK_LEFT || detail::loop_state().held_key == SDLK_RIGHT)
                                        : (detail::loop_state().held_key == SDLK_UP || detail::loop_state().held_key == SDLK_DOWN);
        if (own_key) detail::loop_state().held_key = 0;
    }
}

void handle_event(UiState& s, SDL_Event& event, bool input_held, FrameFlags& f) {
    const bool input_captured = is_context_capturing_input();
    const bool mouse_captured = is_context_capturing_mouse();

    if (event.type == SDL_CONTROLLERBUTTONUP && get_button_menu_key(event.cbutton) == detail::loop_state().held_key) detail::loop_state().held_key = 0;
    if (event.type == SDL_CLIPBOARDUPDATE ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED))
        refresh_clipboard();
    if (input_held) return;

    switch (event.type) {
        case SDL_KEYDOWN:
            if (event.key.keysym.scancode == kScancodeEscape) {
                // Opens the settings in a game (below); not a keyboard input for the mode.
            } else if (event.key.keysym.scancode == kScancodeF8) {
                f.keyboard_seen = true;
                if (read_option(&config::get_debug_mode)) {
                    s.debugger_visible = !s.debugger_visible;
                    if (s.debugger_visible) s.document_context->DumpTree();
                }
                f.non_mouse_used = true;
            } else {
                f.keyboard_seen = true;
                f.non_mouse_used = true;
            }
            if (input_captured && went_back_from_prompt(event.key.keysym.sym)) break;
            if (input_captured) pass_event(s, event);
            break;
        case SDL_MOUSEMOTION: {
            if (!s.mouse_position_known) {
                // Where the pointer rests when the window comes up: told, not
                // moved by the player, so it does not make the mouse what the
                // player uses (the keyboard focus stays shown).
                s.mouse_position_known = true;
                s.last_mouse_x = event.motion.x;
                s.last_mouse_y = event.motion.y;
                if (mouse_captured) pass_event(s, event);
                break;
            }
            const int dx = event.motion.x - s.last_mouse_x;
            const int dy = event.motion.y - s.last_mouse_y;
            if (!s.mouse_mode && dx * dx + dy * dy < kMouseModeDistance * kMouseModeDistance) {
                if (input_captured) pass_event(s, event);
                break;
            }
            s.last_mouse_x = event.motion.x;
            s.last_mouse_y = event.motion.y;
            if (s.controller_active) {
                if (input_captured) pass_event(s, event);
                break;
            }
            f.mouse_used = f.mouse_seen = true;
            if (mouse_captured) pass_event(s, event);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            f.mouse_used = f.mouse_seen = true;
            if (mouse_captured) pass_event(s, event);
            break;
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
            if (mouse_captured) pass_event(s, event);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis <= SDL_CONTROLLER_AXIS_LEFTY) handle_axis(s, event.caxis, input_captured, f);
            if (input_captured) pass_event(s, event);
            break;
        case SDL_CONTROLLERBUTTONDOWN: {
            f.controller_seen = true;
            const int32_t key = get_button_menu_key(event.cbutton);
            if (key != 0 && input_captured && !went_back_from_prompt(key)) {
                press_key(s, key);
                start_repeat(key);
            }
            f.non_mouse_used = true;
            if (input_captured) pass_event(s, event);
            break;
        }
        case SDL_USEREVENT:
            // A stick deflection the input library took for a binding capture:
            // the axis counts as held, so it presses nothing when it arrives here.
            if (event.user.code == 0 || event.user.code == 1) s.axis_held[event.user.code] = true;
            if (input_captured) pass_event(s, event);
            break;
        default:
            if (input_captured) pass_event(s, event);
            break;
    }
}

// Opens the settings from a game: Escape, or a controller button bound to the
// menu toggle. Runs also while the input library holds events.
void handle_hot_keys(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        int32_t profile = -1;
        if (vuderuinput::is_single_player_mode()) {
            profile = vuderuinput::get_sp_controller_profile_index();
        } else if (SDL_GameController* controller = vuderuinput::find_controller(event.cbutton.which)) {
            profile = vuderuinput::get_controller_profile_index(controller);
        }
        if (is_bound_to(profile, vuderuinput::GameInput::TOGGLE_MENU, event.cbutton.button)) open_config_modal();
    } else if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == kScancodeEscape) {
        open_config_modal();
    }
}

void update_input_mode(UiState& s, bool mouse_used, bool non_mouse_used) {
    s.mode_changed = false;
    if (non_mouse_used && s.mouse_mode) {
        s.mouse_mode = false;
        s.mode_changed = true;
    } else if (mouse_used && !s.mouse_mode) {
        s.mouse_mode = true;
        s.mode_changed = true;
    }
    if (mouse_used || non_mouse_used) s.mode_known = true;
    set_mouse_mode(s.mouse_mode);
    if (s.mode_known) set_mouse_active(s.mouse_mode);

    ContextId top = get_top_mouse_context();
    if (top.is_null() || !context_exists(top)) return;
    docengine::ElementDocument* document = top.get_document();
    if (!document) return;
    docengine::Element* window = document->GetElementById("window");
    if (!window) return;
    if (window->IsClassSet("mouse-active") != s.mouse_mode) window->SetClass("mouse-active", s.mouse_mode);
}

void update_focus(UiState& s, bool non_mouse_used) {
    ContextId top = get_top_mouse_context();
    if (top.is_null() || !context_exists(top)) return;
    docengine::ElementDocument* document = top.get_document();
    if (!document) return;
    if (!non_mouse_used && !s.controller_active) {
        if (s.mouse_mode && s.mode_changed) {
            if (docengine::Element* focused = s.document_context->GetFocusElement()) {
                if (focused->GetOwnerDocument() == document) focused->Blur();
            }
        }
        return;
    }
    if (!non_mouse_used) return;
    top.open();
    Element* focused = top.get_focused_element();
    if (!focused || focused->get_nav_state() != NavState::Target) {
        // The first key lands where the menu starts (its autofocus element),
        // whatever the mouse touched last; the element last under the mouse
        // only where the menu names none.
        Element* hovered = top.get_root_element()->get_last_hovered();
        if (docengine::Element* target = find_autofocus_element(document)) {
            target->Focus(false);
            cvlog::log(cvlog::Frontend, "the first key shows the focus where the menu starts");
        } else if (hovered && hovered->get_nav_state() == NavState::Target) {
            hovered->focus();
            cvlog::log(cvlog::Frontend, "the first key shows the focus where the mouse was");
        }
    }
    top.close();
}

// What the input taken since the last settling says of the controller, the
// input mode and the focus.
void settle_input_mode(UiState& s, const FrameFlags& f) {
    if (f.keyboard_seen || f.controller_seen || f.mouse_seen) s.controller_active = f.controller_seen;
    set_controller_input_active(s.controller_active);
    update_input_mode(s, f.mouse_used, f.non_mouse_used);
    update_focus(s, f.non_mouse_used);
}

void draw_shown_contexts(UiState& s, UiFrame* frame) {
    ContextId launcher = get_launcher_context_id();
    if (!launcher.is_null() && is_context_shown(launcher)) update_launcher_menu();
    for (ContextId context : get_shown_contexts()) {
        if (!context_exists(context)) continue;
        context.open();
        context.process_updates();
        context.close();
    }
    docengine::Context& documents = *s.document_context;
    if (!frame) {
        documents.Update();
        return;
    }
    const int width = frame->width();
    const int height = frame->height();
    if (height > 0) documents.SetDensityIndependentPixelRatio(static_cast<float>(height) / 1080.0f);
    frame->begin(width, height);
    if (width != detail::loop_state().last_width || height != detail::loop_state().last_height) {
        documents.SetDimensions({width, height});
        detail::loop_state().last_width = width;
        detail::loop_state().last_height = height;
    }
    documents.Update();
    documents.Render();
    frame->end();
}

// Pixels per unit of the pointer's coordinates (1 without a window or a frame).
// The pointer's coordinates are the window's as it really is; the sizes SDL
// reports are what it last asked for, which a window manager (or none) may
// have refused, as a full-screen mode that leaves the window as it was. Their
// ratio is the display's scale whatever the size, and the frame is laid out
// at the size the window really has (the swap chain's).
void pixel_scale(const UiState& s, const UiFrame* frame, float& sx, float& sy) {
    sx = sy = 1.0f;
    if (!frame || !s.window) return;
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(s.window, &w, &h);
    SDL_GetWindowSizeInPixels(s.window, &pw, &ph);
    if (w > 0 && pw > 0) sx = static_cast<float>(pw) / static_cast<float>(w);
    if (h > 0 && ph > 0) sy = static_cast<float>(ph) / static_cast<float>(h);
}

void destroy_state_locked() {
    UiState* state = detail::loop_state().state;
    if (!state) return;
    set_ui_running(false);
    // No pass runs any more: what other threads asked of the menus goes unrun,
    // and from now on they change the menus themselves.
    if (const size_t dropped = end_ui_actions())
        cvlog::log(cvlog::Frontend, "the menus ended with %zu queued action(s) not run", dropped);
    detail::loop_state().state = nullptr;
    state->document_context->SetRenderInterface(nullptr);
    if (docengine::GetEventListenerInstancer() == state->event_listener_instancer.get())
        docengine::SetEventListenerInstancer(nullptr);
    if (&docengine::GetSystemInterface() == state->system_interface.get()) docengine::SetSystemInterface(nullptr);
    delete state;
}

}  // namespace

void set_ui_clock(UiClock clock) { detail::loop_state().clock.store(clock); }

void create_ui_state(SDL_Window* window, std::unique_ptr<UiRenderer> renderer) {
    std::lock_guard lock(ui_lock());
    destroy_state_locked();
    auto state = std::make_unique<UiState>();
    state->window = window;
    state->event_listener_instancer = std::make_unique<UiEventListenerInstancer>();
    state->system_interface = std::make_unique<SystemInterface_SDL>();
    state->system_interface->set_window(window);
    state->renderer = std::move(renderer);
    state->document_context = &ui_document_context();
    docengine::SetSystemInterface(state->system_interface.get());
    state->document_context->SetRenderInterface(state->renderer ? state->renderer->render_interface() : nullptr);
    docengine::SetEventListenerInstancer(state->event_listener_instancer.get());
    if (window) {
        int width = 0, height = 0;
        SDL_GetWindowSizeInPixels(window, &width, &height);
        if (width > 0 && height > 0) state->document_context->SetDimensions({width, height});
    }
    detail::loop_state().held_key = 0;
    detail::loop_state().last_width = detail::loop_state().last_height = 0;
    detail::loop_state().force_mouse.store(false);
    set_mouse_mode(false);
    detail::loop_state().state = state.release();
    set_ui_running(true);
    start_ui_actions();
    refresh_clipboard();
}

void destroy_ui_state() {
    std::lock_guard lock(ui_lock());
    destroy_state_locked();
}

bool has_ui_state() {
    std::lock_guard lock(ui_lock());
    return detail::loop_state().state != nullptr;
}

UiEventListenerInstancer* get_event_listener_instancer() {
    std::lock_guard lock(ui_lock());
    return detail::loop_state().state ? detail::loop_state().state->event_listener_instancer.get() : nullptr;
}

void apply_background_input_hint() {
    const bool on = read_option(&config::get_background_input_mode);
    if (detail::loop_state().background_hint_set && on == detail::loop_state().background_hint) return;
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, on ? "1" : "0");
    detail::loop_state().background_hint = on;
    detail::loop_state().background_hint_set = true;
}

// After the event is handled: a count read on another thread never runs ahead
// of what the menus did with it.
static void count_taken(const SDL_Event& event) {
    detail::UiLoopState& loop = detail::loop_state();
    switch (event.type) {
        case SDL_KEYDOWN:
            loop.taken_keys.fetch_add(1);
            break;
        case SDL_MOUSEWHEEL:
            loop.taken_notches.fetch_add(static_cast<uint64_t>(std::abs(event.wheel.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
            loop.taken_presses.fetch_add(1);
            break;
        case SDL_MOUSEBUTTONUP:
            loop.taken_releases.fetch_add(1);
            break;
        default:
            break;
    }
}

void draw_ui(UiFrame* frame) {
    apply_background_input_hint();
    UiThreadScope ui_thread;
    UiState* state = detail::loop_state().state;
    if (!state) return;
    UiState& s = *state;

    const bool game_started = vuderu::is_game_started();
    if (!is_any_context_shown() && !game_started) {
        ContextId launcher = get_launcher_context_id();
        if (!launcher.is_null()) {
            show_context(launcher);
            // A game started by another thread since the check above (the
            // automatic start) hid the menus before this showed the launcher.
            if (vuderu::is_game_started()) hide_context(launcher);
        }
    }
    // What other threads asked of the menus, on this thread and under the UI lock.
    run_ui_actions();
    apply_pending_visibility();

    const ContextId modal = modal_context();
    const bool modal_shown = !modal.is_null() && is_context_shown(modal);
    const bool input_held = vuderuinput::is_capturing_input();

    float sx, sy;
    pixel_scale(s, frame, sx, sy);
    FrameFlags f;
    SDL_Event event;
    while (take_queued_event(event)) {
        // A context shown (or hidden) since the last event has its focus and
        // its layout before the next key: a key right after a show acts as it
        // would a frame later.
        const bool shown = apply_pending_visibility();
        if (apply_pending_focus() || shown) s.document_context->Update();
        ++s.events_taken;
        scale_mouse_event(event, sx, sy);
        handle_event(s, event, input_held, f);
        if (!modal_shown && game_started) handle_hot_keys(event);
        count_taken(event);
        // A key (or button) and a switch to the mouse take effect at the event
        // that made them, so that what follows in the same frame meets the
        // mode and the focus it would meet in a later one: a move of the mouse
        // then a key is the key's, two keys move the focus as in two frames,
        // however slowly the frames come. Mouse input in mouse mode changes
        // neither and waits for the frame's end.
        if (f.non_mouse_used || (f.mouse_used && !s.mouse_mode)) {
            settle_input_mode(s, f);
            f = FrameFlags{};
        }
    }

    if (detail::loop_state().held_key != 0 && now_ns() >= detail::loop_state().repeat_deadline) {
        press_key(s, detail::loop_state().held_key);
        detail::loop_state().repeat_deadline += kRepeatIntervalNs;
    }
    if (detail::loop_state().force_mouse.exchange(false)) {
        update_input_mode(s, true, false);
        update_focus(s, false);
    }
    settle_input_mode(s, f);
    apply_pending_focus();

    if (is_any_context_shown()) draw_shown_contexts(s, frame);
}

TakenInput taken_input() {
    const detail::UiLoopState& loop = detail::loop_state();
    return {loop.taken_keys.load(), loop.taken_notches.load(), loop.taken_presses.load(), loop.taken_releases.load()};
}

bool ui_frame_wanted() {
    if (vuderu::is_game_started()) return true;
    UiState* state = detail::loop_state().state;
    if (!state) return true;
    const uint64_t events = state->events_taken;
    draw_ui(nullptr);
    state = detail::loop_state().state;
    if (!state) return true;
    return state->events_taken != events || state->document_context->PictureChanged();
}

void force_mouse_mode() {
    set_mouse_active(true);
    detail::loop_state().force_mouse.store(true);
}

bool is_input_mode_known() {
    std::lock_guard lock(ui_lock());
    return detail::loop_state().state && detail::loop_state().state->mode_known;
}

bool is_debugger_visible() {
    std::lock_guard lock(ui_lock());
    return detail::loop_state().state && detail::loop_state().state->debugger_visible;
}

void scale_mouse_event(SDL_Event& event, float scale_x, float scale_y) {
    auto scale = [](int32_t v, float k) { return static_cast<int32_t>(std::lround(static_cast<float>(v) * k)); };
    switch (event.type) {
        case SDL_MOUSEMOTION:
            event.motion.x = scale(event.motion.x, scale_x);
            event.motion.y = scale(event.motion.y, scale_y);
            event.motion.xrel = scale(event.motion.xrel, scale_x);
            event.motion.yrel = scale(event.motion.yrel, scale_y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            event.button.x = scale(event.button.x, scale_x);
            event.button.y = scale(event.button.y, scale_y);
            break;
        default: break;
    }
}

}  // namespace vuderuui
