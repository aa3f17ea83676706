#pragma once
// The stack of shown UI contexts: the frontend shows a context (a menu, a modal,
// the prompt overlay) above the ones already shown and hides it again; the
// topmost shown context takes the input focus. Any thread may show and hide; no
// call here waits for the UI loop (frontend/ui_loop.h), which applies what a
// show or hide left for it: a document's visibility when another thread was
// drawing at that moment, and every focus change (`apply_pending_focus`).

#include <vector>

#include "frontend/ui_ids.h"

namespace vuderuui {

// Puts the context on top of the shown ones and shows its document; unless the
// menus are in mouse mode, its autofocus element takes the focus at the next
// `apply_pending_focus`. Showing a shown context is logged and adds a second
// entry (one hide removes both).
void show_context(ContextId context);
// Takes every entry of the context out of the shown ones and hides its
// document; when it was the topmost context that takes the mouse, the next one
// gets the focus back at the next `apply_pending_focus` (its last focused
// element, else its autofocus element). Hiding a context that is not shown is logged.
void hide_context(ContextId context);
// Hides every shown context's document and empties the stack.
void hide_all_contexts();
bool is_context_shown(ContextId context);
bool is_any_context_shown();
// Whether a shown context takes the keyboard and controllers (the game then
// reads an idle controller) or the mouse. Both false while the UI is not running.
bool is_context_capturing_input();
bool is_context_capturing_mouse();
// The topmost shown context that takes the mouse, or -1.
ContextId get_top_mouse_context();

// Shows and hides documents whose show or hide came while the UI loop was
// drawing. Called by the UI loop with the UI lock held. True when there were any.
bool apply_pending_visibility();
// Moves the focus as the last show or hide asked. Focus changes send events to
// elements of other contexts, so they happen here, on the UI thread with no
// context open, never inside a show or hide that any thread may call. True
// when a show or hide had asked for one (its menu's layout is then out of date).
bool apply_pending_focus();
// The shown contexts, bottom first (a context shown twice is there twice).
std::vector<ContextId> get_shown_contexts();
// Drops a destroyed context from the shown ones without touching its document
// (it is gone); called by `destroy_context` and `destroy_all_contexts`.
void forget_destroyed_context(ContextId context);

// Whether the capture queries answer (set while the UI runs).
void set_ui_running(bool running);
bool is_ui_running();

// The menus' input mode: mouse mode, or keyboard/controller mode. The UI loop
// sets it; a show in mouse mode leaves the focus alone.
bool is_mouse_mode();
void set_mouse_mode(bool mouse_mode);
// Whether the most recent menu input came from a controller (picks the glyphs
// of action prompts).
bool is_controller_input_active();
void set_controller_input_active(bool active);

}  // namespace vuderuui
