#pragma once
// Work that must be done before the process ends, however it ends short of a
// crash signal: the owners of unsaved state (the save writer, the Controller
// Pak images) add an action that writes it, and every fatal exit runs the list
// before it ends the process.
//
// The actions run each on a thread of its own, all at once, and the exit waits
// for them at most a bounded time: an exit on a thread that holds a lock an
// action needs, or an action stuck in the file system, cannot keep the process
// alive. An action that has not finished by then is named in the log; the files
// it writes are replaced whole (see safe_file.h), so the last complete file
// stays in place.
#include <chrono>
#include <functional>
#include <string>

namespace vuderu {

inline constexpr std::chrono::milliseconds kExitActionLimit{1000};

// Adds an action under a name the log uses; the id removes it again.
int add_exit_action(std::string name, std::function<void()> action);
void remove_exit_action(int id);

// Runs every action and waits until all have finished or `limit` has passed;
// true when all finished. The list runs once per process: a second caller (the
// fatal exit of another thread) waits for the first run, within the same limit.
bool run_exit_actions(std::chrono::milliseconds limit = kExitActionLimit);

namespace detail {
// Forgets the actions and that they ran (tests). Actions still running from an
// earlier run are left to finish on their own. The list is the process's, not
// a run owner's (runtime/runtime_system.h): a fatal exit may run it while static
// objects are torn down, and its users add their action once per process.
void reset_exit_actions();
}  // namespace detail

}  // namespace vuderu
