#pragma once
// The shared prompt overlay as far as the frontend core uses it: a request to
// show a prompt with two buttons and their actions. The overlay that draws it
// belongs to the menus; until it exists the request is recorded, and confirming
// or cancelling runs the recorded action.

#include <functional>
#include <optional>
#include <string>

namespace vuderuui {

enum class ButtonStyle { Primary, Secondary, Tertiary, Success, Danger, Warning };

struct PromptRequest {
    std::string header;
    std::string body;
    std::string confirm_text;
    std::string cancel_text;
    std::function<void()> confirm_action;
    std::function<void()> cancel_action;
    ButtonStyle confirm_style = ButtonStyle::Primary;
    ButtonStyle cancel_style = ButtonStyle::Tertiary;
    bool focus_on_cancel = true;
};

void open_prompt(const std::string& header, const std::string& body, const std::string& confirm_text,
                 const std::string& cancel_text, std::function<void()> confirm_action,
                 std::function<void()> cancel_action, ButtonStyle confirm_style = ButtonStyle::Danger,
                 ButtonStyle cancel_style = ButtonStyle::Tertiary, bool focus_on_cancel = true);

// The prompt shown now, if any.
std::optional<PromptRequest> get_open_prompt();
// The user's answer: runs the action and closes the prompt. False when none is open.
bool confirm_prompt();
bool cancel_prompt();

}  // namespace vuderuui
