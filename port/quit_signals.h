#pragma once
// SIGINT, SIGTERM and SIGHUP (Ctrl+C in the terminal, a desktop log-out, the
// terminal closed) ask the runtime to quit, so the orderly shutdown writes the
// controls, the saves and the Controller Pak images. A second such signal ends
// the process at once, as the signal would have by default.
//
// The handler only writes to a pipe; a thread of its own reads it and calls the
// runtime's quit. A signal that is ignored when the program starts (nohup)
// stays ignored.

namespace cv {

// Once per process; later calls do nothing.
void install_quit_signals();

}  // namespace cv
