#pragma once
// Errors meant for the user: a message box titled with the program's name and a
// line on standard output.

#include <string>

namespace vuderuui {

// Prints "[ERROR] <message>" on standard output, then shows an error box
// titled with the program name (frontend/desktop_box.h). The box is shown by the
// main thread (frontend/main_thread_calls.h); the caller never waits for it.
void report_error(const std::string& message);
// The same for an error that ends the process next: the box is shown on the
// calling thread, which waits until the user closes it.
void report_fatal_error(const std::string& message);

// The same under the name the menus use.
inline void message_box(const std::string& text) { report_error(text); }

// An error message box with that title and text, no parent window; shown by
// the main thread like report_error's.
void show_error_message_box(const std::string& title, const std::string& message);

// Where message boxes go; the default is the desktop's box (desktop_box.h). Tests
// install their own. Null restores the default.
using MessageBoxHook = void (*)(const std::string& title, const std::string& message);
void set_message_box_hook(MessageBoxHook hook);

}  // namespace vuderuui
