#include "input/ui_hooks.h"

namespace vuderuinput {
namespace {

UiHooks hooks;

}  // namespace

void set_ui_hooks(const UiHooks& h) { hooks = h; }

const UiHooks& ui_hooks() { return hooks; }

bool is_ui_capturing_input() { return hooks.is_context_capturing_input && hooks.is_context_capturing_input(); }

bool is_ui_capturing_mouse() { return hooks.is_context_capturing_mouse && hooks.is_context_capturing_mouse(); }

void force_ui_mouse_mode() {
    if (hooks.force_mouse_mode) hooks.force_mouse_mode();
}

namespace detail {
void reset_ui_hooks() { hooks = {}; }
}  // namespace detail

}  // namespace vuderuinput
