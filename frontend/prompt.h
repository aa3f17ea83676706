#pragma once
// The prompt overlay: the frontend's one confirmation dialog, a context of its
// own built once and reused for every question. Three forms share it: a question
// with two buttons, an information box with one, and a notification without
// buttons that the program removes itself. A button runs its action once and
// hides the dialog.
//
// Any thread may open the dialog, also from inside another context's event
// handling. Actions always run without the dialog's lock held, so an action may
// open a follow-up prompt (which then stays shown) or close the dialog itself.

#include <functional>
#include <optional>
#include <string>

#include "frontend/ui_ids.h"
#include "frontend/widgets/button.h"

namespace vuderuui {

// Builds the dialog in a new context. Called once at start-up with no context
// open on the calling thread; the opening functions build it on first use when
// start-up did not.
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
// hidden or the button is not shown.
bool confirm_prompt();
bool cancel_prompt();

}  // namespace vuderuui
