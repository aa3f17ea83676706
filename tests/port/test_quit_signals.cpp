// SIGINT, SIGTERM and SIGHUP ask the runtime to quit; a second one ends the
// program at once; an ignored one stays ignored. Each case in a child process.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "os/runtime_state.h"
#include "port/quit_signals.h"

namespace {

// Waits (generously) until the runtime was asked to stop.
bool quit_asked() {
    for (int i = 0; i < 5000 && !n64os::exit_requested(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return n64os::exit_requested();
}

// Each case starts as the program does from a terminal: the quit signals at
// their default, whatever the test program inherited. A test run started in
// the background (`&`, nohup, a tool that runs tests one after another) has
// SIGINT and SIGQUIT ignored, which the program rightly keeps ignored: without
// this, the cases' verdict would depend on how the test program was started.
void started_from_a_terminal() {
    for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(sig, SIG_DFL);
}

class QuitSignals : public ::testing::Test {
protected:
    QuitSignals() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(QuitSignals, TheFirstAsksTheRuntimeToQuit) {
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        EXPECT_EXIT(
            {
                started_from_a_terminal();
                cv::install_quit_signals();
                std::raise(sig);
                ::_exit(quit_asked() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "received: quitting \\(a second one ends the program at once\\)")
            << sig;
    }
}

TEST_F(QuitSignals, ASecondEndsTheProgramAtOnce) {
    EXPECT_EXIT(
        {
            started_from_a_terminal();
            cv::install_quit_signals();
            std::raise(SIGTERM);
            if (!quit_asked()) ::_exit(1);
            std::raise(SIGINT);
            ::_exit(2);
        },
        ::testing::KilledBySignal(SIGINT), "SIGTERM received");
}

TEST_F(QuitSignals, AnIgnoredSignalStaysIgnored) {
    EXPECT_EXIT(
        {
            started_from_a_terminal();
            std::signal(SIGHUP, SIG_IGN);
            cv::install_quit_signals();
            std::raise(SIGHUP);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            ::_exit(n64os::exit_requested() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
