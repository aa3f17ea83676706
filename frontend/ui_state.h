#pragma once
// The stack of shown UI contexts: the frontend shows a context (a menu, a modal,
// the prompt overlay) above the ones already shown and hides it again; the
// topmost shown context takes the input focus. Also whether the most recent
// menu input came from a controller, which picks the glyphs of action prompts.
// The UI loop drives both; this is the part the menus use.

#include <vector>

#include "frontend/ui_ids.h"

namespace vuderuui {

// Puts the context on top of the shown ones and shows its document; its autofocus
// element takes the focus at the next `apply_pending_focus`. A context shown
// twice is reported in an error message box.
void show_context(ContextId context);
// Takes the context out of the shown ones and hides its document; the topmost
// one still shown gets the focus back at the next `apply_pending_focus`. Hiding a context that is not shown
// is reported in an error message box.
void hide_context(ContextId context);
// Hides every shown context, the topmost first.
void hide_all_contexts();
bool is_context_shown(ContextId context);
// Moves the focus as the last show or hide asked. Focus changes send events to
// elements of other contexts, so they happen here, on the UI thread with no
// context open, never inside a show or hide that any thread may call.
void apply_pending_focus();
// The shown contexts, bottom first.
std::vector<ContextId> get_shown_contexts();
// Drops a destroyed context from the shown ones without touching its document
// (it is gone); called by `destroy_context` and `destroy_all_contexts`.
void forget_destroyed_context(ContextId context);

bool is_controller_input_active();
void set_controller_input_active(bool active);

}  // namespace vuderuui
