// Shared set-up of the controls page's tests and benchmark-free pictures: a
// shown, open UI context on a manual clock (widgettest::WidgetTest), the input
// library from its start state with the single-player profiles, SDL with the
// dummy video driver and virtual controllers, the assign-players modal built
// in its own context, and helpers that feed SDL events through the input
// library's event handler as the event pump would.
#pragma once

#include <memory>
#include <string>

#include <SDL2/SDL.h>

#include "frontend/assign_players_modal.h"
#include "frontend/config_page_controls.h"
#include "frontend/ui_state.h"
#include "frontend/widgets/select.h"
#include "input/device_state.h"
#include "input/event_handler.h"
#include "input/player_slots.h"
#include "input/profiles.h"
#include "tests/frontend/widgets/widget_fixture.h"
#include "tests/input/input_state_test.h"
#include "tests/input/virtual_controllers.h"

namespace controlstest {

class ControlsTest : public widgettest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        cvtest::full_general_tab();
        pads_ = std::make_unique<cvtest::VirtualControllers>();
        ResetInput();
        vuderuui::init_assign_players_modal();
    }
    void TearDown() override {
        vuderuui::try_close_current_context();
        vuderuui::ContextId modal = vuderuui::get_assign_players_context();
        if (vuderuui::context_exists(modal)) {
            if (vuderuui::is_context_shown(modal)) vuderuui::hide_context(modal);
            vuderuui::destroy_context(modal);
        }
        context.open();
        fresh_input_.renew();
        pads_.reset();
        WidgetTest::TearDown();
    }

    // The input library's start state, then the single-player profiles (as
    // loading the controls file does); single-player mode unless `multiplayer`.
    void ResetInput(bool multiplayer = false) {
        fresh_input_.renew();
        vuderuinput::create_sp_profiles();
        vuderuinput::apply_default_bindings(vuderuinput::get_sp_keyboard_profile_index(),
                                            vuderuinput::InputDevice::Keyboard);
        vuderuinput::apply_default_bindings(vuderuinput::get_sp_controller_profile_index(),
                                            vuderuinput::InputDevice::Controller);
        vuderuinput::set_single_player_mode(!multiplayer);
        vuderuui::connect_input_hooks();  // the start state has none
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    vuderuui::ConfigPageControls* MakePage() {
        vuderuui::ConfigPageControls* page = Make<vuderuui::ConfigPageControls>(root);
        Frame();
        return page;
    }

    SDL_GameController* Pad(uint16_t product = 1) {
        SDL_GameController* pad = pads_->attach(0x28DE, product, "Virtual Pad");
        vuderuinput::add_controller(pad);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        return pad;
    }

    // Every event SDL has queued, through the event handler.
    static void Pump() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) vuderuinput::handle_sdl_event(event);
    }
    void PressButton(SDL_GameController* pad, SDL_GameControllerButton button) {
        pads_->set_button(pad, button, true);
        Pump();
        pads_->set_button(pad, button, false);
        Pump();
    }
    void MoveAxis(SDL_GameController* pad, SDL_GameControllerAxis axis, int16_t value) {
        pads_->set_axis(pad, axis, value);
        Pump();
        pads_->set_axis(pad, axis, 0);
        Pump();
    }
    static void PressKey(SDL_Scancode scancode) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = scancode;
        e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
        vuderuinput::handle_sdl_event(e);
        e.type = SDL_KEYUP;
        vuderuinput::handle_sdl_event(e);
    }

    // One update pass of the modal's context, with this test's context open again after.
    void ModalFrame() {
        clock.advance_ns(16'000'000);
        vuderuui::try_close_current_context();
        vuderuui::ContextId modal = vuderuui::get_assign_players_context();
        modal.open();
        modal.process_updates();
        modal.close();
        context.open();
    }

    // Runs `f` with the modal's context open (its elements live there).
    template <typename F>
    void InModal(F&& f) {
        vuderuui::try_close_current_context();
        vuderuui::ContextId modal = vuderuui::get_assign_players_context();
        modal.open();
        f();
        modal.close();
        context.open();
    }

    static vuderuui::GameInputRow* RowOf(vuderuui::ConfigPageControls* page, vuderuinput::GameInput input) {
        for (vuderuui::GameInputRow* row : page->get_rows())
            if (row->get_input() == input) return row;
        ADD_FAILURE() << "no row for input " << static_cast<int>(input);
        return nullptr;
    }

    void ChooseOption(vuderuui::Select* s, int index) {
        Click(s);
        Click(s->get_option_elements()[static_cast<size_t>(index)]);
    }

    static float MarginTop(vuderuui::Element* e) { return Length(e, widgettest::P::MarginTop); }
    static float MarginBottom(vuderuui::Element* e) { return Length(e, widgettest::P::MarginBottom); }
    static float MaxHeight(vuderuui::Element* e) { return Length(e, widgettest::P::MaxHeight); }
    static float Opacity(vuderuui::Element* e) { return Length(e, widgettest::P::Opacity); }
    static std::string Text(vuderuui::Element* e) { return e->get_rml_element()->GetInnerRML(); }

    cvtest::FreshInputSystem fresh_input_;
    std::unique_ptr<cvtest::VirtualControllers> pads_;
};

}  // namespace controlstest
