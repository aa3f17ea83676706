#include "frontend/error_report.h"

#include <atomic>
#include <cstdio>

#include "common/log.h"
#include "frontend/desktop_box.h"
#include "frontend/main_thread_calls.h"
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
    // The box waits for the user: only the main thread may wait so.
    run_on_main_thread([title, message] { show_desktop_box(title, message); });
}

void report_error(const std::string& message) {
    // Told in the log before the box waits for the player.
    cvlog::verbatim(cvlog::Stream::Out, "[ERROR] %s\n", message.c_str());
    show_error_message_box(programconfig::get_program_name(), message);
}

void report_fatal_error(const std::string& message) {
    // Told in the log first: the box may not be shown, and then says so.
    cvlog::verbatim(cvlog::Stream::Out, "[ERROR] %s\n", message.c_str());
    const std::string title = programconfig::get_program_name();
    if (MessageBoxHook hook = g_hook.load())
        hook(title, message);
    else
        show_desktop_box(title, message);
}

}  // namespace vuderuui
