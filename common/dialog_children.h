#pragma once
// The child processes that draw this program's dialogs (its message boxes and
// file dialogs) while they are up, kept where a signal handler can read them:
// a signal that ends the program at once ends them first, so no box is left on
// the screen with nothing behind it.

#include <sys/types.h>

#include <span>

namespace cvlog {

// A descriptor a dialog's process is given: `target` becomes `source`, or the
// null device where `source` is -1.
struct DialogDescriptor {
    int target;
    int source;
};

// Starts `program` (found on PATH when it has no '/') with `argv` (null-ended)
// as a dialog of this program, records it (note_dialog_child) and returns it;
// -1 with the reason in `error` (an errno value: ENOENT where there is no such
// program) when it could not be started. The dialog has `descriptors` (up to 8) as they
// say, the rest of this program's open descriptors as they are (those marked to
// close on exec closed), and its signals as a new program has them (a quit that
// ends the box must reach it). It ends with this program, however that ends (a
// SIGKILL too, with no chance to close it): it is sent SIGTERM when the thread
// that started it ends.
pid_t start_dialog_child(const char* program, char* const argv[], std::span<const DialogDescriptor> descriptors,
                         int& error);

// Ends the process at once with the exit system call itself: a forked copy of
// this program that could not run its program, and a crash's end, where nothing
// of the process may run any more. The libc wrapper may be another program's: a
// sanitizer's own `_exit` runs its end-of-process checks, which in a copy of a
// program with threads take the parent's threads for its own, and at a crash's
// end report the threads left on purpose (those that ended and are not joined
// read as leaked); both change the status.
[[noreturn]] void exit_now(int status);

// Records `pid`, a dialog just started. Up to 16 at once; more are not kept.
void note_dialog_child(pid_t pid);

// Waits for the recorded dialog `pid` to end, forgets it and then reaps it
// (its status in `status`); false when it cannot be waited for. It is
// forgotten before it is reaped, so its process id is never reused while kept.
bool wait_dialog_child(pid_t pid, int& status);

// Sends SIGTERM to every recorded dialog. Async-signal-safe.
void end_dialog_children();

}  // namespace cvlog
