/*
 * Stores the hooks inside the object input_system() returns and reads them afresh on each call,
 * testing a pointer before calling through it, so a null one ends the test as false.
 */
#include "input/ui_hooks.h"

#include "input/input_system.h"

namespace vuderuinput {
namespace {

UiHooks& ui_hook_set() { return input_system().hooks.ui; }

}  // namespace

void set_ui_hooks(const UiHooks& h) { ui_hook_set() = h; }

const UiHooks& ui_hooks() { return ui_hook_set(); }

bool is_ui_capturing_input() {
    return ui_hook_set().is_context_capturing_input && ui_hook_set().is_context_capturing_input();
}

bool is_ui_capturing_mouse() {
    return ui_hook_set().is_context_capturing_mouse && ui_hook_set().is_context_capturing_mouse();
}

void force_ui_mouse_mode() {
    if (ui_hook_set().force_mouse_mode) ui_hook_set().force_mouse_mode();
}

}  // namespace vuderuinput
