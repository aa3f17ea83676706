#pragma once
// Work another thread hands to the UI loop. Elements are built, changed and
// destroyed only by the thread that runs the UI (its start, its passes and its
// end, under the UI lock); any other thread that wants the menus changed queues
// the change here, and the UI loop's next pass runs it under the UI lock with no
// UI context open. Work still queued when the UI ends is dropped unrun.

#include <cstddef>
#include <functional>

namespace vuderuui {

// Queues `action` for the UI loop's next pass. Any thread; never waits. Work
// queued before the UI starts waits for its first pass.
void queue_ui_action(std::function<void()> action);
// Runs the queued work in order (the UI loop, holding the UI lock); work queued
// meanwhile waits for the next pass. Returns how many ran.
size_t run_ui_actions();
// Forgets the queued work without running it (the UI's end). Returns how many.
size_t drop_ui_actions();

}  // namespace vuderuui
