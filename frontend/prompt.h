#pragma once
// The prompt overlay: the frontend's one confirmation dialog, a context of its
// own built once and reused for every question. Three forms share it: a question
// with two buttons, an information box with one, and a notification without
// buttons that the program removes itself. A button runs its action once and
// hides the dialog.
//
// Any thread may open, close or answer the dialog, also from inside another
// context's event handling, and never waits for the UI loop. Its elements change
// only on the UI's thread (`run_on_ui_thread`, ui_actions.h): called there, or
// while no UI runs, a call takes effect at once; from another thread while the
// UI runs it takes effect in the UI loop's next pass (the queries below tell the
// dialog as it is until then), and the actions it leads to (a replaced prompt's
// cancel action, a pressed button's) run there too. Actions always run without
// the dialog's lock held, so an action may open a follow-up prompt (which then
// stays shown) or close the dialog itself; a caller may wait for the action of
// the player's answer on any thread but the UI's.

#include <functional>
#include <optional>
#include <string>

#include "frontend/ui_ids.h"
#include "frontend/widgets/button.h"

namespace vuderuui {

// Builds the dialog in a new context. Called once at the UI's start; the
// opening functions build it on first use when the start did not.
void init_prompt_context();
ContextId get_prompt_context();

// A question with two buttons; focus_index 0 focuses the confirm button, 1 the
// cancel button. Opening while a prompt is shown replaces it and runs the
// replaced prompt's cancel action.
void open_prompt(const std::string& header, const std::string& body, const std::string& confirm_text,
                 const std::string& cancel_text, std::function<void()> confirm_action,
                 std::function<void()> cancel_action, ButtonStyle confirm_style = ButtonStyle::Success,
                 ButtonStyle cancel_style = ButtonStyle::Danger, int focus_index = 0);
// One button (the cancel button) that runs the action.
void open_info_prompt(const std::string& header, const std::string& body, const std::string& button_text,
                      std::function<void()> action, ButtonStyle style = ButtonStyle::Danger);
// Header and body only.
void open_notification(const std::string& header, const std::string& body);
// When shown: hides the dialog and runs the cancel action.
void close_prompt();
bool is_prompt_open();

// What the shown dialog holds, for the menus' tests and diagnostics.
struct PromptState {
    std::string header;
    std::string body;
    std::string confirm_text;  // empty when the confirm button is hidden
    std::string cancel_text;   // empty when the cancel button is hidden
    bool confirm_shown = false;
    bool cancel_shown = false;
    ButtonStyle confirm_style = ButtonStyle::Success;
    ButtonStyle cancel_style = ButtonStyle::Danger;
    int focus_index = 0;  // 0 confirm, 1 cancel
};
// The shown dialog, if any.
std::optional<PromptState> get_open_prompt();
// What pressing the confirm or the cancel button does; false when the dialog is
// hidden or the button is not shown. From another thread while the UI runs, the
// pass presses the button of the prompt shown at the call (none when that one
// was answered, replaced or closed meanwhile).
bool confirm_prompt();
bool cancel_prompt();

}  // namespace vuderuui
