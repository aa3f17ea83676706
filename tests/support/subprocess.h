#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace cvtest {

struct RunOptions {
    std::vector<std::string> args;              // argv[1...]
    std::optional<std::string> argv0;           // default: the program path
    std::filesystem::path working_directory;    // empty: inherit
    // Set, or unset when nullopt. DISPLAY and WAYLAND_DISPLAY are not inherited:
    // the program has the display named here, or none.
    std::map<std::string, std::optional<std::string>> env;
    bool capture_output = true;  // false: stdin, stdout and stderr all /dev/null
    // With capture_output: standard output is /dev/null, standard error alone is
    // captured (as a desktop session that keeps what a program says on it).
    bool output_to_null = false;
    double timeout_seconds = 60;
    // When captured standard error first holds this text, `signal` is sent to
    // the program (a window closed by the user, a service stopped).
    std::string signal_after_stderr;
    // Texts that must also have appeared before the signal is sent (a slow
    // thread's line that the test checks beside the one it waits for).
    std::vector<std::string> signal_also_after_stderr;
    int signal = 0;
    // Close the captured output before the signal is sent: the reader went away
    // (`program | head`), and what the program writes later fails with SIGPIPE.
    bool close_output_before_signal = false;
    // Set to the program's process id once it is started, for a test that
    // watches it from another thread (and may signal it itself).
    std::atomic<int>* started_pid = nullptr;
    // Called with all of standard error read so far each time more arrives (on
    // the reading thread), for a test that waits on a line while it watches.
    std::function<void(const std::string&)> on_stderr;
    // The program's limits on open descriptors (RLIMIT_NOFILE), soft then hard,
    // as a shell's `ulimit -Sn` and `-Hn` set them; none: the test program's.
    std::optional<std::pair<uint64_t, uint64_t>> open_files_limit;
};

struct RunResult {
    int exit_status = -1;   // the status, or -1 when killed by a signal
    int signal = 0;         // the signal that ended it, or 0
    bool timed_out = false;
    std::string out;
    std::string err;
};

// The processor time the process `pid` has taken so far (user and system, all
// its threads), in seconds; a negative value once it is gone. What a slow or
// loaded machine does not change: a test's limit on a program it watches counts
// this, so that a program that is only slow is not taken for one that hangs.
double process_cpu_seconds(int pid);

// The state letter of a /proc/<pid>/task/<tid>/stat file (after the name, which
// may hold spaces and parentheses), or 0 when it cannot be read.
char task_state(const std::filesystem::path& stat_path);

// Waits until every thread of the process `pid` is stopped (a job-control
// stop: the kill library's hold), at most `seconds`. A stop reaches a
// process's threads one by one, so one stopped thread says nothing of the
// others.
bool wait_all_threads_stopped(int pid, double seconds);

// Runs a program to its end; stdin is /dev/null, stdout and stderr are captured
// through pipes unless capture_output is false.
RunResult run_program(const std::filesystem::path& program, const RunOptions& options);

// A program run on a thread of its own that stops itself at a cue it writes on
// standard error (the kill library's "stopped at point", CV_KILL_STOP), so
// that a test can do something beside it, then let it go on to its end.
class HeldProgram {
public:
    HeldProgram(const std::filesystem::path& program, RunOptions options,
                const std::string& cue = "stopped at point");
    ~HeldProgram();  // lets it go on and waits for its end
    HeldProgram(const HeldProgram&) = delete;
    HeldProgram& operator=(const HeldProgram&) = delete;
    // Waits until it wrote the cue and every thread of it is stopped, at most
    // `seconds`; false when it ended first (or the time passed).
    bool wait_held(double seconds);
    // Lets it go on (SIGCONT) and waits for its end.
    RunResult let_go();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false, ended_ = false;
    std::atomic<int> pid_{0};
    RunResult result_;
    std::thread thread_;
};

struct ChildResult {
    bool exited = false;
    int status = -1;  // the exit status when it exited
    int signal = 0;   // the signal that ended it otherwise
    std::string err;  // what it wrote to standard error
};

// Runs `body` in a forked copy of the test program (its return value is the
// exit status) and collects what it wrote to standard error: for a limit or a
// fault that must not reach the test program itself.
ChildResult run_in_child(const std::function<int()>& body);

}  // namespace cvtest
