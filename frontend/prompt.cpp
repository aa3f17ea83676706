#include "frontend/prompt.h"

#include <mutex>

namespace vuderuui {
namespace {

std::mutex g_mutex;
std::optional<PromptRequest> g_prompt;

bool answer(bool confirm) {
    std::function<void()> action;
    {
        std::lock_guard lock(g_mutex);
        if (!g_prompt) return false;
        action = confirm ? g_prompt->confirm_action : g_prompt->cancel_action;
        g_prompt.reset();
    }
    if (action) action();
    return true;
}

}  // namespace

void open_prompt(const std::string& header, const std::string& body, const std::string& confirm_text,
                 const std::string& cancel_text, std::function<void()> confirm_action,
                 std::function<void()> cancel_action, ButtonStyle confirm_style, ButtonStyle cancel_style,
                 bool focus_on_cancel) {
    std::lock_guard lock(g_mutex);
    g_prompt = PromptRequest{header,        body,          confirm_text, cancel_text,    std::move(confirm_action),
                             std::move(cancel_action), confirm_style, cancel_style, focus_on_cancel};
}

std::optional<PromptRequest> get_open_prompt() {
    std::lock_guard lock(g_mutex);
    return g_prompt;
}

bool confirm_prompt() { return answer(true); }
bool cancel_prompt() { return answer(false); }

}  // namespace vuderuui
