#pragma once
// Work another thread hands to the UI loop. Elements are built, changed and
// destroyed only by the thread that runs the UI (its start, its passes and its
// end, each inside a `UiThreadScope`); any other thread that wants the menus
// changed queues the change here, and the UI loop's next pass runs it under the
// UI lock with no UI context open. Work still queued when the UI ends is dropped unrun.

#include <cstddef>
#include <functional>
#include <mutex>

namespace vuderuui {

// The UI's start, each pass of the UI loop and the UI's end run inside one of
// these: it holds the UI lock and names the calling thread as the one that runs
// the UI while it lives. Nestable.
class UiThreadScope {
public:
    UiThreadScope();
    ~UiThreadScope();
    UiThreadScope(const UiThreadScope&) = delete;
    UiThreadScope& operator=(const UiThreadScope&) = delete;

private:
    std::unique_lock<std::recursive_mutex> lock_;
};
// Whether the calling thread is inside the UI's start, a pass or its end.
bool on_ui_thread();

// Queues `action` for the UI loop's next pass. Any thread; never waits. Work
// queued before the UI starts waits for its first pass.
void queue_ui_action(std::function<void()> action);
// Runs `change` to the menus where the menus change: at once on the UI's thread;
// at once under the UI lock while no UI runs (then nothing lays the documents out
// or draws them; a context the caller has open is closed for the while and
// opened again); otherwise queued for the UI loop's next pass. Never waits for a
// pass. True when it ran at once.
bool run_on_ui_thread(std::function<void()> change);
// Runs the queued work in order (the UI loop, holding the UI lock); work queued
// meanwhile waits for the next pass. Returns how many ran.
size_t run_ui_actions();

// The UI runs from the making of its state (`start_ui_actions`) until its end
// (`end_ui_actions`, under the UI lock): meanwhile `run_on_ui_thread` of other
// threads queues. The end forgets the queued work without running it and
// returns how many were dropped.
void start_ui_actions();
size_t end_ui_actions();

}  // namespace vuderuui
