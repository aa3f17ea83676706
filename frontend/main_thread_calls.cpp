#include "frontend/main_thread_calls.h"

#include <SDL2/SDL_clipboard.h>
#include <SDL2/SDL_stdinc.h>

#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace vuderuui {
namespace {

struct MainThreadCalls {
    std::mutex lock;
    std::optional<std::thread::id> main_thread;
    std::vector<std::function<void()>> queued;
    std::string clipboard;
};

MainThreadCalls& calls() {
    static MainThreadCalls* c = new MainThreadCalls;
    return *c;
}

// True when a call made now on this thread has to wait for the main thread.
bool must_queue() {
    MainThreadCalls& c = calls();
    std::lock_guard lock(c.lock);
    return c.main_thread && *c.main_thread != std::this_thread::get_id();
}

void read_clipboard_now() {
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    SDL_free(text);
    std::lock_guard lock(calls().lock);
    calls().clipboard = std::move(copy);
}

}  // namespace

void set_sdl_main_thread() {
    std::lock_guard lock(calls().lock);
    calls().main_thread = std::this_thread::get_id();
}

void clear_sdl_main_thread() {
    std::vector<std::function<void()>> left;
    {
        std::lock_guard lock(calls().lock);
        calls().main_thread.reset();
        left.swap(calls().queued);
    }
    // Nothing will run them on the main thread any more: run them here.
    for (auto& call : left) call();
}

void run_on_main_thread(std::function<void()> call) {
    {
        MainThreadCalls& c = calls();
        std::lock_guard lock(c.lock);
        if (c.main_thread && *c.main_thread != std::this_thread::get_id()) {
            c.queued.push_back(std::move(call));
            return;
        }
    }
    call();
}

size_t run_main_thread_calls() {
    std::vector<std::function<void()>> batch;
    {
        MainThreadCalls& c = calls();
        std::lock_guard lock(c.lock);
        if (!c.main_thread || *c.main_thread != std::this_thread::get_id()) return 0;
        batch.swap(c.queued);
    }
    for (auto& call : batch) call();
    return batch.size();
}

std::string get_clipboard_text() {
    if (!must_queue()) read_clipboard_now();
    std::lock_guard lock(calls().lock);
    return calls().clipboard;
}

void set_clipboard_text(const std::string& text) {
    {
        // Reads from now on see the new text, before the main thread has set it.
        std::lock_guard lock(calls().lock);
        calls().clipboard = text;
    }
    run_on_main_thread([text] { SDL_SetClipboardText(text.c_str()); });
}

void refresh_clipboard() { run_on_main_thread(&read_clipboard_now); }

}  // namespace vuderuui
