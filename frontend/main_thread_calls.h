#pragma once
// SDL calls that belong on the thread that owns the window and pumps its events
// (the main thread): the mouse cursor, mouse capture, the clipboard and message
// boxes. The UI runs on the renderer's present thread, so it hands such calls
// over here; the main thread runs them at its next `run_main_thread_calls`.
// Until a main thread is named (tests, tools without a window loop) calls run
// at once on the calling thread.

#include <cstddef>
#include <functional>
#include <string>

namespace vuderuui {

// Names the calling thread as the one that owns SDL's windows.
void set_sdl_main_thread();
// Forgets it: calls run at once again (tests, the end of the window loop).
void clear_sdl_main_thread();

// Runs `call` on the main thread: at once when called there or when no main
// thread is named, else queued for its next `run_main_thread_calls`. Never waits.
void run_on_main_thread(std::function<void()> call);
// Runs the queued calls in order; on another thread it does nothing. Returns
// how many ran.
size_t run_main_thread_calls();

// The clipboard as the main thread last read it: reading SDL's clipboard from
// another thread would wait for the main thread, which may itself be waiting
// for the UI. The main thread refreshes it when asked (`refresh_clipboard`),
// which the UI does when it starts, when the clipboard changes and when the
// window gains the focus.
std::string get_clipboard_text();
void set_clipboard_text(const std::string& text);
void refresh_clipboard();

}  // namespace vuderuui
