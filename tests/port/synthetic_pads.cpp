#include "tests/port/synthetic_pads.h"

#include <atomic>
#include <cstdlib>
#include <functional>
#include <cstring>
#include <string>

#include <SDL2/SDL.h>

#include "common/log.h"
#include "frontend/assign_players_modal.h"
#include "frontend/config_modal.h"
#include "frontend/config_page_controls.h"
#include "frontend/engine/element.h"
#include "frontend/ui_actions.h"
#include "frontend/ui_context.h"
#include "frontend/widgets/button.h"
#include "game/sdk/sdk_replaced.h"
#include "game/vram/sdk.h"
#include "input/player_slots.h"
#include "input/ui_hooks.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"
#include "services/sdk_args.h"
#include "services/sdk_replacements.h"
#include "tests/support/lookup_call.h"
#include "tests/support/virtual_pad.h"

namespace cvtest {
namespace {

// The test game's own addresses of the SDK's status query, and its records.
constexpr uint32_t kOsContStartQuery = 0x80700300u;
constexpr uint32_t kOsContGetQuery = 0x80700310u;
constexpr uint32_t kPadsRecvMesg = 0x800266B0u;
constexpr uint32_t kQueryStatus = 0x80210580u;
constexpr uint32_t kSiFrame = 0x80210600u;

// ---- Virtual pads -------------------------------------------------------------

struct PadModel {
    const char* name;
    Uint16 product;
};
constexpr PadModel kFirstPad{"Test Pad", 0x2009};
constexpr PadModel kSecondPad{"Test Pad Two", 0x2017};

int SDLCALL say_rumble(void*, Uint16 low, Uint16 high) {
    cvlog::log(cvlog::General, "test game: rumble request %u %u", low, high);
    return 0;
}

SDL_JoystickID attach_pad(const PadModel& model) {
    // Said before the pad appears, so the line comes before anything the
    // program says of it; the line after gives its instance id.
    cvlog::log(cvlog::General, "test game: plugging a pad in");
    const SDL_JoystickID id = virtual_pad_id(attach_virtual_pad({0x057E, model.product, model.name, &say_rumble}));
    cvlog::log(cvlog::General, "test game: pad plugged in (%d)", static_cast<int>(id));
    return id;
}

void pull_out(SDL_JoystickID id) {
    cvlog::log(cvlog::General, "test game: pulling a pad out");
    detach_virtual_pad(id);
    cvlog::log(cvlog::General, "test game: pad pulled out");
}

// A held, the stick fully right and half down; or all let go. Only A, without
// the stick, while the menus are open (the stick would move their focus).
void set_pad(SDL_Joystick* joystick, bool pressed, bool stick = true) {
    // One change as a player's hand makes it: the event pump's joystick
    // update must not pass the button without the stick.
    SDL_LockJoysticks();
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, pressed ? 1 : 0);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, pressed && stick ? 32767 : 0);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, pressed && stick ? 16384 : 0);
    SDL_UnlockJoysticks();
}

// On the program's own handle (the pad must be open).
void press_pad(SDL_JoystickID id, bool pressed, bool stick = true) {
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(id);
    if (joystick == nullptr) {
        cvlog::log(cvlog::General, "test game: the pad is not open");
        return;
    }
    set_pad(joystick, pressed, stick);
}

const char* plan() {
    const char* value = std::getenv("CV_TEST_PAD_PLUG");
    return value != nullptr ? value : "";
}

bool plan_is(const char* name) { return std::strcmp(plan(), name) == 0; }

SDL_JoystickID g_first_pad = -1;
SDL_JoystickID g_second_pad = -1;

// "before": the pad is there before the program starts SDL. Only the joystick
// part of SDL is started here; the program starts the rest as usual.
[[maybe_unused]] const bool g_plugged_before_start = [] {
    if (!plan_is("before")) return false;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the program handles its signals itself
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return false;
    g_first_pad = attach_pad(kFirstPad);
    cvlog::log(cvlog::General, "test game: pad plugged in before the start");
    return true;
}();

// The game's Rumble Pak write through the SI transfer routine: the motor
// block of port 0 set on or off.
void write_motor(uint8_t* rdram, vuderu_context* ctx, uint32_t si_queue, bool on) {
    for (uint32_t i = 0; i < 64; ++i) vuderu::store_u8(rdram, kSiFrame + i, 0);
    const uint8_t head[] = {0xFF, 0x23, 0x01, 0x03, 0xC0, 0x1B};
    for (uint32_t i = 0; i < sizeof head; ++i) vuderu::store_u8(rdram, kSiFrame + i, head[i]);
    for (uint32_t i = 0; i < 32; ++i) vuderu::store_u8(rdram, kSiFrame + 6 + i, on ? 1 : 0);
    vuderu::store_u8(rdram, kSiFrame + 39, 0xFE);
    call(rdram, ctx, game::vram::si_raw_dma, 0, kSiFrame);
    call(rdram, ctx, kPadsRecvMesg, si_queue, 0, 1);
    cvlog::log(cvlog::General, "test game: motor %s", on ? "on" : "off");
}

// The menus' own key: Escape opens the settings in a game, and leaves them.
void push_escape() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    event.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&event);
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    SDL_PushEvent(&event);
    cvlog::log(cvlog::General, "test game: pressed Escape");
}

void push_focus(bool gained) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&event);
    cvlog::log(cvlog::General, "test game: window focus %s", gained ? "gained" : "lost");
}

// ---- The player on the menus ---------------------------------------------------

void click(vuderuui::Element* element) {
    element->get_rml_element()->DispatchEvent(docengine::EventId::Click, {{"mouse_x", 0.0f}, {"mouse_y", 0.0f}});
}

// Runs `act` with a context open; false when the context is not there (yet).
template <typename Act>
bool in_context(vuderuui::ContextId context, Act&& act) {
    if (context.is_null() || !vuderuui::context_exists(context)) return false;
    bool done = false;
    vuderuui::with_context_open(context, [&] { done = act(); });
    return done;
}

// Menus are touched only on the UI's own thread, as a player's clicks are: the
// plan hands its look or click to the UI loop and reads the answer at a later
// retrace. One question is out at a time.
enum : int { kUiIdle, kUiAsked, kUiYes, kUiNo };
std::atomic<int> g_ui_answer{kUiIdle};

bool ask_ui(std::function<bool()> act) {
    const int answer = g_ui_answer.load();
    if (answer == kUiIdle) {
        g_ui_answer.store(kUiAsked);
        vuderuui::queue_ui_action([act = std::move(act)] { g_ui_answer.store(act() ? kUiYes : kUiNo); });
        return false;
    }
    if (answer == kUiAsked) return false;
    g_ui_answer.store(kUiIdle);
    return answer == kUiYes;
}

bool in_settings(std::function<bool()> act) {
    return ask_ui([act = std::move(act)] {
        return vuderuui::config::is_modal_initialized() && in_context(vuderuui::config::get_modal_context(), act);
    });
}

bool in_assign_players(std::function<bool(vuderuui::AssignPlayersModal&)> act) {
    return ask_ui([act = std::move(act)] {
        return in_context(vuderuui::get_assign_players_context(), [&] {
            vuderuui::AssignPlayersModal* modal = vuderuui::get_assign_players_modal();
            return modal != nullptr && act(*modal);
        });
    });
}

// The "assign" plan: one step at a time, each once the menus show what it needs.
enum class AssignStep {
    WaitForControlsPage,
    ClickAssignPlayers,
    ClickReassign,
    PressFirstPad,
    PlugSecondPad,
    PressSecondPad,
    ClickConfirm,
    CloseSettings,
    PressBoth,
    Done,
};
AssignStep g_assign = AssignStep::WaitForControlsPage;
uint32_t g_step_at = 0;  // the retrace of the last step

void next(AssignStep step, uint32_t retrace, const char* said) {
    g_assign = step;
    g_step_at = retrace;
    cvlog::log(cvlog::General, "test game: %s", said);
}

bool assign_step(uint32_t retrace) {
    if (retrace == 5) g_first_pad = attach_pad(kFirstPad);
    if (retrace < 8 || retrace < g_step_at + 4) return false;  // the menus take a few frames to follow
    switch (g_assign) {
        case AssignStep::WaitForControlsPage:
            if (in_settings([] { return vuderuui::current_controls_page() != nullptr; })) {
                next(AssignStep::ClickAssignPlayers, retrace, "the controls page is shown");
            }
            break;
        case AssignStep::ClickAssignPlayers:
            if (in_settings([] {
                    vuderuui::Button* button = vuderuui::current_controls_page()->get_assign_players_button();
                    if (button == nullptr) return false;
                    click(button);
                    return true;
                })) {
                next(AssignStep::ClickReassign, retrace, "clicked Assign players");
            }
            break;
        case AssignStep::ClickReassign:
            if (in_assign_players([](vuderuui::AssignPlayersModal& modal) {
                    if (!modal.active || !modal.get_retry_button()->is_enabled()) return false;
                    click(modal.get_retry_button());
                    return true;
                })) {
                next(AssignStep::PressFirstPad, retrace, "clicked Reassign");
            }
            break;
        case AssignStep::PressFirstPad:
            press_pad(g_first_pad, true, false);
            next(AssignStep::PlugSecondPad, retrace, "pressed the first pad");
            break;
        case AssignStep::PlugSecondPad:
            press_pad(g_first_pad, false, false);
            if (!vuderuinput::is_player_assigned(0, true)) {  // the press was not seen: again
                next(AssignStep::PressFirstPad, retrace, "the first pad has not joined yet");
                break;
            }
            g_second_pad = attach_pad(kSecondPad);
            next(AssignStep::PressSecondPad, retrace, "the first pad joined; plugged in the second");
            break;
        case AssignStep::PressSecondPad:
            press_pad(g_second_pad, true, false);
            next(AssignStep::ClickConfirm, retrace, "pressed the second pad");
            break;
        case AssignStep::ClickConfirm:
            press_pad(g_second_pad, false, false);
            if (!vuderuinput::is_player_assigned(1, true)) {  // the press was not seen: again
                next(AssignStep::PressSecondPad, retrace, "the second pad has not joined yet");
                break;
            }
            if (in_assign_players([](vuderuui::AssignPlayersModal& modal) {
                    if (!vuderuinput::is_player_assigned(1, true) || !modal.get_confirm_button()->is_enabled()) {
                        return false;
                    }
                    // Said here, on the menus' thread, before the click: the game
                    // thread hears the answer a retrace or more later and may have
                    // read the new status by then.
                    cvlog::log(cvlog::General, "test game: clicked Confirm");
                    click(modal.get_confirm_button());
                    return true;
                })) {
                next(AssignStep::CloseSettings, retrace, "the confirm click went through");
            }
            break;
        case AssignStep::CloseSettings:
            push_escape();  // the menus' own thread closes them
            next(AssignStep::PressBoth, retrace, "closed the settings");
            break;
        case AssignStep::PressBoth:
            if (vuderuinput::is_ui_capturing_input()) break;
            press_pad(g_first_pad, true);
            press_pad(g_second_pad, true);
            next(AssignStep::Done, retrace, "pressed both pads");
            break;
        case AssignStep::Done:
            return true;
    }
    return false;
}

// The "menu" plan: the pad held, then the settings opened over the game the
// way a player does (the menus are only touched from their own thread).
uint32_t g_menu_opened = 0;     // the retrace they were opened at
uint32_t g_menu_has_input = 0;  // the retrace they were seen to have the input

bool menu_step(uint32_t retrace) {
    if (retrace == 5) g_first_pad = attach_pad(kFirstPad);
    if (retrace == 15) press_pad(g_first_pad, true);
    if (retrace == 30) {
        push_escape();  // the menus' own thread opens them
        g_menu_opened = retrace;
    }
    if (g_menu_opened != 0 && g_menu_has_input == 0 && vuderuinput::is_ui_capturing_input()) {
        g_menu_has_input = retrace;
        cvlog::log(cvlog::General, "test game: the settings have the input");
    }
    return g_menu_has_input != 0 && retrace >= g_menu_has_input + 10;  // reads with the pad still held
}

}  // namespace

void register_pad_routines() {
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(kOsContStartQuery), osContStartQuery_vuderu);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(kOsContGetQuery), osContGetQuery_vuderu);
}

void read_controller_status(uint8_t* rdram, vuderu_context* ctx, uint32_t si_queue) {
    static int said = -1;
    for (uint32_t i = 0; i < 4 * 4; ++i) vuderu::store_u8(rdram, kQueryStatus + i, 0);
    call(rdram, ctx, kOsContStartQuery, si_queue);
    call(rdram, ctx, kPadsRecvMesg, si_queue, 0, 1);
    call(rdram, ctx, kOsContGetQuery, kQueryStatus);
    int pattern = 0;
    for (uint32_t i = 0; i < 4; ++i) {
        if ((vuderu::load_u8(rdram, kQueryStatus + 4 * i + 3) & 0x08) == 0) pattern |= 1 << i;
    }
    if (pattern != said) {
        said = pattern;
        cvlog::log(cvlog::General, "test game: status 0x%02X", pattern);
    }
}

bool pad_plan_step(uint8_t* rdram, vuderu_context* ctx, uint32_t si_queue, uint32_t retrace) {
    if (plan_is("1")) {
        if (retrace == 5 || retrace == 60) g_first_pad = attach_pad(kFirstPad);
        if (retrace == 15 || retrace == 75) press_pad(g_first_pad, true);
        if (retrace == 20 || retrace == 30) write_motor(rdram, ctx, si_queue, retrace == 20);
        if (retrace == 50) pull_out(g_first_pad);
    } else if (plan_is("before")) {
        if (retrace == 15 || retrace == 75) press_pad(g_first_pad, true);
        if (retrace == 50) pull_out(g_first_pad);
        if (retrace == 60) g_first_pad = attach_pad(kFirstPad);
    } else if (plan_is("focus")) {
        if (retrace == 5) g_first_pad = attach_pad(kFirstPad);
        if (retrace == 15) write_motor(rdram, ctx, si_queue, true);
        if (retrace == 40 || retrace == 110) push_focus(retrace == 110);
    } else if (plan_is("pull")) {
        if (retrace == 5 || retrace == 60) g_first_pad = attach_pad(kFirstPad);
        if (retrace == 15 || retrace == 80) write_motor(rdram, ctx, si_queue, retrace == 15);
        if (retrace == 35) pull_out(g_first_pad);
        if (retrace == 45) {
            cvlog::log(cvlog::General, "test game: the pulled-out pad's handle is %s",
                       SDL_GameControllerFromInstanceID(g_first_pad) == nullptr ? "closed" : "still open");
        }
    } else if (plan_is("menu")) {
        return menu_step(retrace);
    } else if (plan_is("assign")) {
        return assign_step(retrace);
    }
    return false;
}

}  // namespace cvtest
