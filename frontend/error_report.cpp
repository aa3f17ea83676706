#include "frontend/error_report.h"

#include <atomic>
#include <cstdio>

#include <SDL2/SDL_messagebox.h>

#include "frontend/program_config.h"

namespace vuderuui {
namespace {

std::atomic<MessageBoxHook> g_hook{nullptr};

}  // namespace

void set_message_box_hook(MessageBoxHook hook) { g_hook.store(hook); }

void show_error_message_box(const std::string& title, const std::string& message) {
    if (MessageBoxHook hook = g_hook.load()) {
        hook(title, message);
        return;
    }
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

void report_error(const std::string& message) {
    show_error_message_box(programconfig::get_program_name(), message);
    std::printf("[ERROR] %s\n", message.c_str());
    std::fflush(stdout);
}

}  // namespace vuderuui
