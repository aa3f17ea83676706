/*
 * Starts programs and forked test bodies, collects their output and exit state, and reads thread
 * state and CPU time from /proc. run_program forks, sets up the child, then reads its pipes under
 * a deadline and reaps it. HeldProgram runs that on a thread of its own: the stderr callback
 * reports the cue, wait_held then waits until the program's threads are stopped, and let_go
 * continues it and collects the result. The mutex guards the flags and result that the two threads
 * share.
 */
#include "tests/support/subprocess.h"

#include "tests/support/ends_with_test_program.h"

#include <algorithm>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace cvtest {
namespace {

// If /dev/null cannot be opened, `fd` stays as it was.
void redirect_to_null(int fd, int flags) {
    const int null_fd = open("/dev/null", flags);
    if (null_fd >= 0) {
        dup2(null_fd, fd);
        close(null_fd);
    }
}

}  // namespace

RunResult run_program(const std::filesystem::path& program, const RunOptions& options) {
    int out_pipe[2] = {-1, -1};
    int err_pipe[2] = {-1, -1};
    if (options.capture_output && (pipe(out_pipe) != 0 || pipe(err_pipe) != 0)) {
        throw std::runtime_error("pipe failed");
    }

    std::vector<std::string> argv_text;
    argv_text.push_back(options.argv0.value_or(program.string()));
    argv_text.insert(argv_text.end(), options.args.begin(), options.args.end());

    // Read before the fork, because getpid() in the child would return the child's own id.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    // Published before any output is read, so another thread can signal the program while this
    // call still blocks.
    if (pid > 0 && options.started_pid != nullptr) options.started_pid->store(pid);
    if (pid == 0) {
        if (!end_with_test_program(parent)) _exit(126);
        // As a shell starts it, whatever the test program ignores or blocks: a
        // test run started in the background inherits SIGINT and SIGQUIT
        // ignored, and the program keeps an ignored quit signal ignored.
        for (const int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP}) signal(sig, SIG_DFL);
        // A blocked signal mask survives exec, so it has to be cleared here.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        redirect_to_null(STDIN_FILENO, O_RDONLY);
        if (options.capture_output) {
            // The pipe's write end then has no holder once the child closes it below, so the
            // parent sees the end of stdout at once.
            if (options.output_to_null) redirect_to_null(STDOUT_FILENO, O_WRONLY);
            else dup2(out_pipe[1], STDOUT_FILENO);
            dup2(err_pipe[1], STDERR_FILENO);
            close(out_pipe[0]);
            close(out_pipe[1]);
            close(err_pipe[0]);
            close(err_pipe[1]);
        } else {
            redirect_to_null(STDOUT_FILENO, O_WRONLY);
            redirect_to_null(STDERR_FILENO, O_WRONLY);
        }
        // This comes before execv, so a relative program path is resolved against the new
        // directory.
        if (!options.working_directory.empty() && chdir(options.working_directory.c_str()) != 0) _exit(126);
        if (options.open_files_limit) {
            const rlimit limit{static_cast<rlim_t>(options.open_files_limit->first),
                               static_cast<rlim_t>(options.open_files_limit->second)};
            if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(126);
        }
        // The display the test gives, or none: never the desktop of whoever runs
        // the tests, where a box would come up and wait for a person.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        // Applied after the removals above, so a test can put DISPLAY back. An entry without a
        // value removes the variable.
        for (const auto& [name, value] : options.env) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
        // The pointers refer into argv_text, which must stay unchanged until execv. The list ends
        // with a null pointer.
        std::vector<char*> argv;
        for (std::string& a : argv_text) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stdio buffers that fork
        // copied from the test program. Status 127 means the program did not start, while 126
        // marks a failed setup step.
        _exit(127);
    }

    RunResult result;
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration<double>(options.timeout_seconds);
    if (options.capture_output) {
        // The parent's copies of the write ends must go, or the reads below would never see the
        // end of the output.
        close(out_pipe[1]);
        close(err_pipe[1]);
        pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
        std::string* sinks[2] = {&result.out, &result.err};
        int open_count = 2;
        bool signalled = false;
        while (open_count > 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            // When poll runs out of time it returns 0 with nothing to read, and the next turn ends
            // here. The killed child is reaped by the waitpid below.
            if (left.count() <= 0) {
                result.timed_out = true;
                kill(pid, SIGKILL);
                break;
            }
            if (poll(fds, 2, static_cast<int>(left.count())) < 0) break;
            for (int i = 0; i < 2; ++i) {
                // A finished stream has descriptor -1, which poll ignores.
                if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                char buffer[4096];
                const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
                if (n > 0) {
                    sinks[i]->append(buffer, static_cast<size_t>(n));
                    if (i == 1 && options.on_stderr) options.on_stderr(result.err);
                    // The search covers all stderr so far, so a text split across two reads is
                    // still found. All the texts must have appeared, and the signal is sent once.
                    if (i == 1 && !signalled && options.signal != 0 && !options.signal_after_stderr.empty() &&
                        result.err.find(options.signal_after_stderr) != std::string::npos &&
                        std::all_of(options.signal_also_after_stderr.begin(), options.signal_also_after_stderr.end(),
                                    [&](const std::string& text) { return result.err.find(text) != std::string::npos; })) {
                        signalled = true;
                        // Closing the read ends first means the program already has no reader for
                        // its output when the signal arrives.
                        if (options.close_output_before_signal) {
                            for (pollfd& p : fds) {
                                if (p.fd >= 0) close(p.fd);
                                p.fd = -1;
                            }
                            open_count = 0;
                        }
                        kill(pid, options.signal);
                    }
                } else {
                    close(fds[i].fd);
                    fds[i].fd = -1;
                    --open_count;
                }
            }
        }
        // Closes what an early exit from the loop left open; streams that ended are already -1.
        for (const pollfd& p : fds) {
            if (p.fd >= 0) close(p.fd);
        }
    }

    int status = 0;
    for (;;) {
        // Without output to read until the end, the wait itself keeps to the deadline.
        const bool waits = options.capture_output && !options.close_output_before_signal;
        // With WNOHANG the call returns 0 while the child runs, so the loop looks again about
        // every millisecond.
        const pid_t done = waitpid(pid, &status, waits ? 0 : WNOHANG);
        if (done == pid) break;
        if (done < 0) throw std::runtime_error("waitpid failed");
        if (std::chrono::steady_clock::now() > deadline) {
            result.timed_out = true;
            kill(pid, SIGKILL);
        }
        usleep(1000);
    }
    if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}

ChildResult run_in_child(const std::function<int()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    // Text still buffered at the fork would otherwise be written by both processes.
    fflush(stderr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        if (!end_with_test_program(parent)) _exit(126);
        close(fds[0]);
        dup2(fds[1], STDERR_FILENO);
        const int code = body();
        fflush(stderr);
        _exit(code);
    }
    // Without this close the read loop would never end. Reading comes before waitpid, since a
    // child that fills the pipe blocks until someone reads.
    close(fds[1]);
    ChildResult result;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) result.err.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exited = WIFEXITED(status);
    result.status = result.exited ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return result;
}

}  // namespace cvtest

namespace cvtest {

char task_state(const std::filesystem::path& stat_path) {
    std::FILE* f = std::fopen(stat_path.c_str(), "re");
    if (f == nullptr) return 0;
    char text[1024];
    const size_t n = std::fread(text, 1, sizeof text - 1, f);
    std::fclose(f);
    text[n] = '\0';
    // The name in parentheses may itself contain ')', so the last one counts: "12 (a) b) S 1"
    // gives 'S'.
    const char* after_name = std::strrchr(text, ')');
    return after_name != nullptr && after_name[1] == ' ' ? after_name[2] : 0;
}

double process_cpu_seconds(int pid) {
    if (pid <= 0) return -1;
    std::FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "re");
    if (f == nullptr) return -1;
    char text[2048];
    const size_t n = std::fread(text, 1, sizeof text - 1, f);
    std::fclose(f);
    text[n] = '\0';
    const char* p = std::strrchr(text, ')');
    if (p == nullptr) return -1;
    // After the name: state (field 3) ... utime (14), stime (15).
    unsigned long long utime = 0, stime = 0;
    // Reading starts at the state letter and skips eleven fields, 3 to 13. Skipped fields are not
    // counted by sscanf, so success is 2.
    if (std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime, &stime) != 2) return -1;
    // The times are in clock ticks: 150 + 50 ticks at 100 per second give 2.0.
    return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// The threads are looked at once even when `seconds` is 0. A thread that ends between the listing
// and the read has state 0, which counts as not stopped and leads to another pass.
bool wait_all_threads_stopped(int pid, double seconds) {
    if (pid <= 0) return false;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    do {
        std::error_code error;
        bool all = true, any = false;
        for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
            any = true;
            const char state = task_state(task.path() / "stat");
            if (state != 'T' && state != 't') {
                all = false;
                break;
            }
        }
        if (error) return false;  // it ended
        if (any && all) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (std::chrono::steady_clock::now() < limit);
    return false;
}

// Any started_pid or on_stderr in the given options is replaced. Both must be set before the
// thread copies the options. Callback and thread hold `this`, so the object must stay in place
// until the thread is joined.
HeldProgram::HeldProgram(const std::filesystem::path& program, RunOptions options, const std::string& cue) {
    options.started_pid = &pid_;
    options.on_stderr = [this, cue](const std::string& err) {
        if (err.find(cue) == std::string::npos) return;
        std::lock_guard lock(mutex_);
        held_ = true;
        changed_.notify_all();
    };
    thread_ = std::thread([this, program, options] {
        // Runs without the lock, because the callback and wait_held take it while the program is
        // still running.
        RunResult result = run_program(program, options);
        std::lock_guard lock(mutex_);
        result_ = std::move(result);
        ended_ = true;
        changed_.notify_all();
    });
}

// Destroying a std::thread that is still joinable ends the process, so a program not yet let go is
// continued and joined here.
HeldProgram::~HeldProgram() {
    if (thread_.joinable()) let_go();
}

bool HeldProgram::wait_held(double seconds) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    {
        std::unique_lock lock(mutex_);
        // Waking on the end as well keeps a program that exits without the cue from using up the
        // whole wait.
        changed_.wait_until(lock, limit, [this] { return held_ || ended_; });
        if (!held_ || ended_) return false;
    }
    // Both waits share one limit: if the cue takes 3 of 10 seconds, 7 remain for the threads to
    // stop.
    const double left = std::chrono::duration<double>(limit - std::chrono::steady_clock::now()).count();
    return wait_all_threads_stopped(pid_.load(), std::max(left, 0.0));
}

// Call it once, since joining the thread a second time throws. It blocks until run_program has
// returned.
RunResult HeldProgram::let_go() {
    if (pid_.load() > 0) ::kill(pid_.load(), SIGCONT);
    thread_.join();
    std::lock_guard lock(mutex_);
    return result_;
}

}  // namespace cvtest
