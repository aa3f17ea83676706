// Naming, priority and sleep of the renderer's threads, each case on a fresh thread.
#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>

#include <chrono>
#include <string>
#include <thread>

#include "os/host_thread.h"
#include "renderer/base/thread_utilities.h"

namespace {

using VE64::Thread::Priority;

// Runs body on a thread of its own and joins it before returning, so a name or scheduling policy
// set inside ends with that thread, and lambdas may capture the caller's locals by reference.
template <typename F>
void onFreshThread(F&& body) {
    std::thread thread(std::forward<F>(body));
    thread.join();
}

std::string osName() {
    // Linux needs room for 16 bytes here, terminator included; zero-filling makes a failed call
    // yield an empty string.
    char name[32] = {};
    pthread_getname_np(pthread_self(), name, sizeof(name));
    return name;
}

TEST(ThreadUtilities, NamesArriveWholeInLogsAndShortenedForTheOs) {
    onFreshThread([] {
        VE64::Thread::setCurrentThreadName("VE64 Texture");
        EXPECT_EQ(n64os::host_thread_name(), "VE64 Texture");
        EXPECT_EQ(osName(), "VE64 Texture");
    });
    onFreshThread([] {
        const std::string name = "VE64 Größe Worker \xE2\x9C\x93";  // non-ASCII, 23 bytes
        VE64::Thread::setCurrentThreadName(name);
        EXPECT_EQ(n64os::host_thread_name(), name);
        EXPECT_EQ(osName(), n64os::os_thread_name(name));
        // Linux keeps at most 15 bytes of a thread name plus the terminator, so these 23 must be
        // cut.
        EXPECT_LE(osName().size(), 15u);
    });
}

TEST(ThreadUtilities, AnInvalidUtf8NameThrowsAndKeepsTheOldName) {
    onFreshThread([] {
        VE64::Thread::setCurrentThreadName("VE64 Shader");
        // In turn: a byte UTF-8 never uses, a lead byte without its continuation, '/' spread over
        // two bytes, and the surrogate U+D800.
        for (const char* bad : {"bad \xFF name", "cut \xC3", "overlong \xC0\xAF", "surrogate \xED\xA0\x80"}) {
            EXPECT_THROW(VE64::Thread::setCurrentThreadName(bad), VE64::Thread::Utf8ConversionException) << bad;
        }
        EXPECT_EQ(n64os::host_thread_name(), "VE64 Shader");
        EXPECT_EQ(osName(), "VE64 Shader");
    });
    try {
        VE64::Thread::setCurrentThreadName("\x80");
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Invalid UTF-8 sequence found in input string.");
    }
}

TEST(ThreadUtilities, PrioritiesMapToTheHostLevels) {
    struct Case {
        int32_t value;
        int hostIndex;
        int policy;
    };
    // Values 0 and 1 share host index 0 and differ only in policy; 7 and -1 land on index 1, as 3
    // does.
    const Case cases[] = {{0, 0, SCHED_IDLE}, {1, 0, SCHED_OTHER}, {2, 0, SCHED_OTHER}, {3, 1, SCHED_OTHER},
                          {4, 2, SCHED_OTHER}, {5, 3, SCHED_OTHER}, {7, 1, SCHED_OTHER}, {-1, 1, SCHED_OTHER}};
    for (const Case& c : cases) {
        EXPECT_EQ(VE64::Thread::hostPriorityIndex(Priority(c.value)), c.hostIndex) << c.value;
        onFreshThread([&] {
            VE64::Thread::setCurrentThreadPriority(Priority(c.value));
            EXPECT_EQ(n64os::host_thread_priority(), c.hostIndex) << c.value;
            // Pid 0 means the calling thread on Linux, so this has to run inside the lambda.
            EXPECT_EQ(sched_getscheduler(0), c.policy) << c.value;
        });
    }
}

TEST(ThreadUtilities, SleepWaitsAtLeastTheTime) {
    const auto start = std::chrono::steady_clock::now();
    VE64::Thread::sleepMilliseconds(5);
    // Only a lower bound holds, since the scheduler may wake the thread late.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(5));
}

}  // namespace
