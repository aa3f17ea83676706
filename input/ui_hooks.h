#pragma once
// What the input library asks of the UI loop: whether a shown menu takes the
// keyboard and controllers (the game then reads an idle controller) or the
// mouse, and switching the menus to mouse mode (when the window is asked to
// close while a game runs). The menus sit above this library, so they hand
// these over at start (`vuderuui::connect_input_hooks`); until then nothing
// captures and the switch does nothing.

namespace vuderuinput {

struct UiHooks {
    bool (*is_context_capturing_input)() = nullptr;
    bool (*is_context_capturing_mouse)() = nullptr;
    void (*force_mouse_mode)() = nullptr;
};

// Replaces the hooks; a member left null answers false or does nothing. Call
// before input events flow.
void set_ui_hooks(const UiHooks& hooks);
const UiHooks& ui_hooks();

// The three through the hooks; callable from any thread.
bool is_ui_capturing_input();
bool is_ui_capturing_mouse();
void force_ui_mouse_mode();

}  // namespace vuderuinput
