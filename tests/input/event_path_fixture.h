/*
 * Feeds SDL events through the real event pump and records what it asks of the menus, the
 * controller owner and the mouse. The hooks are lambdas without captures, so they write to
 * process-wide records reached through static accessors, which the tests then read. SetUp creates
 * the pads, drops queued events, empties the records and only then installs the hooks. TearDown
 * closes the handles before it renews the input state and removes the virtual pads.
 */
#pragma once
// The fixture of the event-path tests: SDL with the dummy video driver and
// virtual controllers, no game started, fakes for what the menus and the owner
// of controller handles give the input library, and the mouse decisions recorded.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "input/event_pump.h"
#include "input/event_hooks.h"
#include "input/ui_hooks.h"
#include "os/runtime_state.h"
#include "runtime/game_registry.h"
#include "tests/input/event_script.h"
#include "tests/input/input_state_test.h"
#include "tests/input/virtual_controllers.h"
#include "tests/os/fresh_os_system.h"

namespace cvtest {

// What the fakes saw; one per process, emptied by the fixture.
struct FakeFrontend {
    bool capturing = false;
    int forced_mouse_mode = 0;
    int quit_prompts = 0;
    int fullscreen_toggles = 0;
    int game_start_notices = 0;
    std::vector<std::vector<std::filesystem::path>> drops;

    static FakeFrontend& get() {
        static FakeFrontend fake;
        return fake;
    }
    static vuderuinput::UiHooks ui_hooks() {
        vuderuinput::UiHooks h;
        h.is_context_capturing_input = [] { return get().capturing; };
        h.force_mouse_mode = [] { ++get().forced_mouse_mode; };
        return h;
    }
    static vuderuinput::FrontendHooks hooks() {
        vuderuinput::FrontendHooks h;
        h.open_quit_game_prompt = [] { ++get().quit_prompts; };
        h.toggle_fullscreen = [] { ++get().fullscreen_toggles; };
        // Each call is kept as its own list, so a test can tell one drop of two files from two
        // drops of one.
        h.drop_files = [](const std::vector<std::filesystem::path>& paths) { get().drops.push_back(paths); };
        h.notify_mod_menu_game_started = [] { ++get().game_start_notices; };
        return h;
    }
};

// The owner of controller handles: opens each device once, closes it on removal.
struct FakeOwner {
    std::map<SDL_JoystickID, SDL_GameController*> open;
    std::vector<SDL_JoystickID> removed;
    int opens = 0;

    static FakeOwner& get() {
        static FakeOwner owner;
        return owner;
    }
    static vuderuinput::ControllerHooks hooks() {
        vuderuinput::ControllerHooks h;
        // Handles are keyed by instance id because a device index can shift when devices come and
        // go. A second request for the same device returns the stored handle without another SDL
        // open, so one close releases it. A failed open returns null and is neither stored nor
        // counted.
        h.open_controller = [](int index) -> SDL_GameController* {
            FakeOwner& o = get();
            const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
            if (auto it = o.open.find(id); it != o.open.end()) return it->second;
            SDL_GameController* c = SDL_GameControllerOpen(index);
            if (c != nullptr) {
                ++o.opens;
                o.open[id] = c;
            }
            return c;
        };
        // The id is recorded even when no handle was open for it.
        h.controller_removed = [](SDL_JoystickID id) {
            FakeOwner& o = get();
            o.removed.push_back(id);
            if (auto it = o.open.find(id); it != o.open.end()) {
                SDL_GameControllerClose(it->second);
                o.open.erase(it);
            }
        };
        return h;
    }
    void close_all() {
        for (auto& [id, c] : open) SDL_GameControllerClose(c);
        open.clear();
    }
};

struct MouseDecision {
    bool show_cursor;
    bool relative;
    bool operator==(const MouseDecision&) const = default;
};

inline std::vector<MouseDecision>& mouse_decisions() {
    static std::vector<MouseDecision> decisions;
    return decisions;
}

class EventPathTest : public InputStateTest {
protected:
    void SetUp() override {
        InputStateTest::SetUp();
        full_general_tab();
        pads_ = std::make_unique<VirtualControllers>();
        // Events queued while the pads were created, or left by an earlier test, would otherwise
        // reach the first pump.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        vuderu::set_game_status(vuderu::GameStatus::None);
        FakeFrontend::get() = {};
        // This forgets handles without closing them, so it relies on close_all having run in the
        // previous TearDown.
        FakeOwner::get() = {};
        mouse_decisions().clear();
        vuderuinput::set_frontend_hooks(FakeFrontend::hooks());
        vuderuinput::set_ui_hooks(FakeFrontend::ui_hooks());
        vuderuinput::set_controller_hooks(FakeOwner::hooks());
        vuderuinput::detail::set_mouse_mode_sink(
            [](bool show, bool relative) { mouse_decisions().push_back({show, relative}); });
    }

    void TearDown() override {
        FakeOwner::get().close_all();
        fresh_input_.renew();
        pads_.reset();
        vuderu::set_game_status(vuderu::GameStatus::None);
    }

    // Runs the pump once; returns what it printed on standard output.
    std::string pump() {
        // Capture and retrieval must stay paired around the pump, since GoogleTest allows one
        // stdout capture at a time.
        testing::internal::CaptureStdout();
        vuderuinput::poll_events();
        return testing::internal::GetCapturedStdout();
    }

    FakeFrontend& frontend() { return FakeFrontend::get(); }
    FakeOwner& owner() { return FakeOwner::get(); }

    FreshOsSystem fresh_os_;  // the pump's quit asks the emulation to exit
    std::unique_ptr<VirtualControllers> pads_;
};

}  // namespace cvtest
