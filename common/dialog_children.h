#pragma once
// The child processes that draw this program's dialogs (its message boxes and
// file dialogs) while they are up, kept where a signal handler can read them:
// a signal that ends the program at once ends them first, so no box is left on
// the screen with nothing behind it.

#include <sys/types.h>

namespace cvlog {

// Records `pid`, a dialog just started. Up to 16 at once; more are not kept.
void note_dialog_child(pid_t pid);

// Waits for the recorded dialog `pid` to end, forgets it and then reaps it
// (its status in `status`); false when it cannot be waited for. It is
// forgotten before it is reaped, so its process id is never reused while kept.
bool wait_dialog_child(pid_t pid, int& status);

// Sends SIGTERM to every recorded dialog. Async-signal-safe.
void end_dialog_children();

}  // namespace cvlog
