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

// Ends the watching thread (at the orderly end, before what it calls goes: the
// run's owners, the dialogs' record). A quit signal after it no longer asks
// for a quit; a second one still ends the program at once.
void stop_quit_signals();

// Installs the quit signals for its lifetime: a run's, from before its threads
// start to after they are joined.
class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;
};

}  // namespace cv
