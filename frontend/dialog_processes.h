#pragma once
// The dialogs this program shows as child processes: its message boxes (a
// zenity, or a copy of this program drawing its own box) and the zenity file
// dialogs. A thread that shows one waits for it to end.

namespace vuderuui {

// Ends every such dialog that is open now (SIGTERM), so that the threads
// waiting on them go on: the program is quitting. Returns how many were ended.
int close_dialog_processes();

}  // namespace vuderuui
