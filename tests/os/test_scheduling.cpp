// Scheduling order: which game thread runs when, for priorities, starts,
// priority changes, blocking on queues and threads that end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <latch>

#include "os/thread_queue.h"
#include "tests/os/os_session.h"

namespace {

using cvtest::OsSession;
using cvtest::park;
using cvtest::queue_addr;
using cvtest::thread_addr;
using n64os::receive_message;
using n64os::send_message;
using n64os::start_thread;

// Numbers that pick each thread's record address and body. Main runs at priority 10 in every test
// here, so the priorities given to the others are to be read against 10.
constexpr int kIdle = 0, kMain = 1, kA = 2, kB = 3, kC = 4;
// One word shared by every receiving thread, so a receiver must read it before another thread gets
// to receive.
constexpr uint32_t kSchedulingDest = 0x80380000u;

struct Scenario {
    const char* name;
    // Creates the threads other than idle and main; returns main's body.
    std::function<cvtest::Body(OsSession&)> setup;
    // The whole log in order. Its length is also the number of entries the test waits for.
    std::vector<std::string> expected;
};

// googletest finds this by argument-dependent lookup and prints a failing parameter by name rather
// than as raw bytes.
void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

// A thread that logs its name and parks on queue 9.
cvtest::Body logger(OsSession& s, std::string name) {
    // The name is captured by value because the body runs after this call has returned; the
    // session is captured by reference and must outlive the thread.
    return [&s, name](uint8_t* rdram) {
        s.log.add(name);
        park(rdram, 9);
    };
}

std::string received(uint8_t* rdram) { return std::to_string(vuderu::load_u32(rdram, kSchedulingDest)); }

// Each row logs from inside the threads, so the order of entries is the order in which they got
// the processor. A body ends in a park so that it gives the processor up without ending its
// thread.
const Scenario kScenarios[] = {
    {"StartingLowerPriorityDoesNotSwitch",
     [](OsSession& s) {
         s.create(kA, 5, logger(s, "A"));
         return [&s](uint8_t* r) {
             start_thread(r, thread_addr(kA));
             s.log.add("main");
             park(r, 9);
         };
     },
     {"main", "A"}},
    {"StartingHigherPrioritySwitchesAtOnce",
     [](OsSession& s) {
         // 20 is above main's 10, so the switch happens inside start_thread: A logs and parks
         // before main reaches its own log line.
         s.create(kA, 20, logger(s, "A"));
         return [&s](uint8_t* r) {
             start_thread(r, thread_addr(kA));
             s.log.add("main");
             park(r, 9);
         };
     },
     {"A", "main"}},
    {"StartingEqualPriorityDoesNotSwitch",
     [](OsSession& s) {
         // A tie at 10 leaves the caller running; A gets its turn when main parks.
         s.create(kA, 10, logger(s, "A"));
         return [&s](uint8_t* r) {
             start_thread(r, thread_addr(kA));
             s.log.add("main");
             park(r, 9);
         };
     },
     {"main", "A"}},
    {"AmongEqualPrioritiesTheLastMadeRunnableRunsFirst",
     [](OsSession& s) {
         s.create(kA, 5, logger(s, "A"));
         // B is started after A at the same priority and goes in front of it, so once main parks
         // the log reads B, then A. Swapping the two start calls would swap the entries.
         s.create(kB, 5, logger(s, "B"));
         return [&s](uint8_t* r) {
             start_thread(r, thread_addr(kA));
             start_thread(r, thread_addr(kB));
             s.log.add("main");
             park(r, 9);
         };
     },
     {"main", "B", "A"}},
    {"RaisingARunnableThreadAboveTheCallerSwitches",
     [](OsSession& s) {
         s.create(kA, 5, logger(s, "A"));
         return [&s](uint8_t* r) {
             start_thread(r, thread_addr(kA));
             s.log.add("main:started");
             // Going from 5 to 15 passes main's 10, so A logs and parks before this call returns.
             n64os::set_thread_priority(r, thread_addr(kA), 15);
             s.log.add("main:after");
             park(r, 9);
         };
     },
     {"main:started", "A", "main:after"}},
    {"LoweringOwnPriorityBelowARunnableThreadYields",
     [](OsSession& s) {
         s.create(kA, 5, logger(s, "A"));
         return [&s](uint8_t* r) {
             start_thread(r, thread_addr(kA));
             // Address 0 names the calling thread. Main drops from 10 to 1, below A's 5 but still
             // above idle's 0, so it resumes as soon as A parks.
             n64os::set_thread_priority(r, 0, 1);
             s.log.add("main:after");
             park(r, 9);
         };
     },
     {"A", "main:after"}},
    {"SendWakesAHigherPriorityReceiverAtOnce",
     [](OsSession& s) {
         s.create(kA, 20, [&s](uint8_t* r) {
             receive_message(r, queue_addr(1), kSchedulingDest, 1);
             s.log.add("A:" + received(r));
             park(r, 9);
         });
         return [&s](uint8_t* r) {
             start_thread(r, thread_addr(kA));  // runs until it blocks on the empty queue
             s.log.add("main:send");
             // A was already waiting, so the message 7 wakes it, and at priority 20 it runs to its
             // park before main logs again.
             send_message(r, queue_addr(1), 7, 1);
             s.log.add("main:after");
             park(r, 9);
         };
     },
     {"main:send", "A:7", "main:after"}},
    {"SenderBlocksOnAFullQueueUntilAReceiveMakesRoom",
     [](OsSession& s) {
         s.create(kA, 20, [&s](uint8_t* r) {
             s.log.add("A:send");
             send_message(r, queue_addr(1), 2, 1);  // the ring of one is full
             s.log.add("A:sent");
             park(r, 9);
         });
         return [&s](uint8_t* r) {
             // Fills the ring of one before A starts; otherwise A's send would find room and never
             // block.
             send_message(r, queue_addr(1), 1, 1);
             start_thread(r, thread_addr(kA));
             s.log.add("main:receive");
             // Taking message 1 makes room, so A at priority 20 finishes its send and logs before
             // main continues. The destination word still holds 1 then, because A's message 2 went
             // into the ring, where the next receive finds it.
             receive_message(r, queue_addr(1), kSchedulingDest, 1);
             s.log.add("main:" + received(r));
             receive_message(r, queue_addr(1), kSchedulingDest, 1);
             s.log.add("main:" + received(r));
             park(r, 9);
         };
     },
     {"A:send", "main:receive", "A:sent", "main:1", "main:2"}},
    {"OfEqualReceiversTheOneThatBlockedLastIsWokenFirst",
     [](OsSession& s) {
         for (int t : {kA, kB}) {
             std::string name = t == kA ? "A" : "B";
             s.create(t, 15, [&s, name](uint8_t* r) {
                 receive_message(r, queue_addr(1), kSchedulingDest, 1);
                 s.log.add(name + ":" + received(r));
                 park(r, 9);
             });
         }
         return [&s](uint8_t* r) {
             start_thread(r, thread_addr(kA));
             start_thread(r, thread_addr(kB));
             // B blocked after A at the same priority, so it is first in line and gets 1, leaving
             // 2 for A. Both are above main, so each logs inside the send that woke it.
             send_message(r, queue_addr(1), 1, 1);
             send_message(r, queue_addr(1), 2, 1);
             s.log.add("main");
             park(r, 9);
         };
     },
     {"B:1", "A:2", "main"}},
    {"AThreadWhoseEntryReturnsHandsTheProcessorOn",
     [](OsSession& s) {
         // This body returns instead of parking. The ending thread has to pass the processor back,
         // or main would never log its last entry.
         s.create(kA, 20, [&s](uint8_t*) { s.log.add("A:return"); });
         s.create(kB, 15, logger(s, "B"));
         return [&s](uint8_t* r) {
             start_thread(r, thread_addr(kB));
             s.log.add("main");
             start_thread(r, thread_addr(kA));
             s.log.add("main:after");
             park(r, 9);
         };
     },
     {"B", "main", "A:return", "main:after"}},
};

class SchedulingOrder : public ::testing::TestWithParam<Scenario> {};

TEST_P(SchedulingOrder, FollowsPriorities) {
    const Scenario& sc = GetParam();
    OsSession s;
    s.make_queue(1, 1);
    s.make_queue(9, 1);
    // Idle has the lowest priority of all, so it gets the processor only when the other threads
    // are blocked, and it logs nothing.
    s.create(kIdle, 0, [](uint8_t* r) { n64os::pause_self(r); });
    // Setup runs on the test's own thread before main exists, so every thread record main's body
    // starts has already been created.
    cvtest::Body main_body = sc.setup(s);
    s.create_and_start(kMain, 10, [main_body](uint8_t* r) {
        start_thread(r, thread_addr(kIdle));
        main_body(r);
    });
    EXPECT_THAT(s.log.wait_for(sc.expected.size()), ::testing::ElementsAreArray(sc.expected));
}

// The scenario name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, SchedulingOrder, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

// Walks a thread queue: the ids in order.
std::vector<int32_t> queue_ids(uint8_t* rdram, uint32_t queue) {
    // Follows the next links from the head until address 0. The list must not change during the
    // walk, so the tests call this from main while it holds the processor.
    std::vector<int32_t> ids;
    for (uint32_t t = n64os::thread_queue_peek(rdram, queue); t != 0; t = n64os::thread_at(rdram, t)->next) {
        ids.push_back(n64os::thread_at(rdram, t)->id);
    }
    return ids;
}

TEST(Scheduling, ChangingTheProrityOfAWaitingThreadMovesItInTheWaitingList) {
    OsSession s;
    s.make_queue(1, 1);
    s.make_queue(9, 1);
    s.create(kIdle, 0, [](uint8_t* r) { n64os::pause_self(r); });
    for (int t : {kA, kB, kC}) {
        // Priorities come out as 18, 17 and 16 for A, B and C. All are above main's 10, so each
        // runs and blocks as soon as it is started, and the waiting list reads A, B, C.
        s.create(t, 20 - t, [](uint8_t* r) { park(r, 1); });
    }
    std::vector<int32_t> before, after;
    s.create_and_start(kMain, 10, [&](uint8_t* r) {
        start_thread(r, thread_addr(kIdle));
        for (int t : {kA, kB, kC}) start_thread(r, thread_addr(t));  // each blocks at once
        before = queue_ids(r, queue_addr(1));
        // C goes from 16 to 30 and so moves from last to first, ahead of A's 18. Main keeps the
        // processor although 30 is above its 10, since C still waits for a message.
        n64os::set_thread_priority(r, thread_addr(kC), 30);  // waiting: no switch
        after = queue_ids(r, queue_addr(1));
        s.log.add("done");
        park(r, 9);
    });
    s.log.wait_for(1);
    EXPECT_THAT(before, ::testing::ElementsAre(kA, kB, kC));
    EXPECT_THAT(after, ::testing::ElementsAre(kC, kA, kB));
}

TEST(Scheduling, DestroyingABlockedThreadTakesItOffTheQueueAndEndsItsHostThread) {
    OsSession s;
    s.make_queue(1, 4);
    s.make_queue(9, 1);
    s.create(kIdle, 0, [](uint8_t* r) { n64os::pause_self(r); });
    s.create(kA, 20, [&s](uint8_t* r) {
        receive_message(r, queue_addr(1), kSchedulingDest, 1);
        s.log.add("A woke");  // must never happen
    });
    size_t live_before = 0;
    s.create_and_start(kMain, 10, [&](uint8_t* r) {
        start_thread(r, thread_addr(kIdle));
        start_thread(r, thread_addr(kA));
        // Idle, main and A, which is blocked in its receive by now: three.
        live_before = n64os::live_thread_count();
        n64os::destroy_thread(r, thread_addr(kA));
        // A was the sole receiver, so with it gone the message must stay in the ring of four.
        send_message(r, queue_addr(1), 5, 0);
        s.log.add("main");
        park(r, 9);
    });
    EXPECT_THAT(s.log.wait_for(1), ::testing::ElementsAre("main"));
    EXPECT_EQ(live_before, 3u);
    EXPECT_EQ(s.queue(1)->receivers, 0u);
    EXPECT_EQ(s.queue(1)->count, 1);  // the message waits in the ring; nobody took it
    EXPECT_EQ(n64os::thread_at(s.rdram(), thread_addr(kA))->context, nullptr);
    // Its host thread ends and is reaped.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The host thread ends in its own time after the destroy, so the count is polled for up to 20
    // seconds until just idle and main are left.
    while (n64os::live_thread_count() != 2 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    EXPECT_EQ(n64os::live_thread_count(), 2u);
    s.shutdown();
    EXPECT_EQ(n64os::live_thread_count(), 0u);
    // Checked again after the shutdown: unwinding A must not let it run on past its receive and
    // log.
    EXPECT_THAT(s.log.wait_for(1), ::testing::ElementsAre("main"));
}

TEST(Scheduling, ShutdownUnwindsEveryBlockedThread) {
    OsSession s;
    s.make_queue(1, 1);
    s.make_queue(9, 1);
    s.create(kIdle, 0, [](uint8_t* r) { n64os::pause_self(r); });
    // At priority 5 A runs only after main parks, which is after the log entry the test waits for,
    // so the shutdown may come before A has blocked.
    s.create(kA, 5, [](uint8_t* r) { park(r, 1); });
    // A thread that never ran must be ended by the shutdown too, or the count below would not
    // reach 0.
    s.create(kB, 3, [](uint8_t*) {});  // created, never started
    s.create_and_start(kMain, 10, [&](uint8_t* r) {
        start_thread(r, thread_addr(kIdle));
        start_thread(r, thread_addr(kA));
        s.log.add("main");
        park(r, 9);
    });
    s.log.wait_for(1);
    s.shutdown();  // returns only once every host thread was joined
    EXPECT_EQ(n64os::live_thread_count(), 0u);
}

// Creating a thread writes its record whatever it held: in no queue, stopped,
// its stack pointer 16 below the one given.
TEST(Scheduling, CreatingAThreadWritesItsRecord) {
    OsSession s;
    auto* t = n64os::thread_at(s.rdram(), thread_addr(kA));
    // Fills the record with a nonzero pattern, so a field that creation leaves unwritten shows up
    // in the checks below.
    std::memset(static_cast<void*>(t), 0xA5, sizeof *t);
    s.create(kA, 7, [](uint8_t*) {});
    EXPECT_EQ(t->next, 0u);
    EXPECT_EQ(t->queue, 0u);
    EXPECT_EQ(t->priority, 7);
    EXPECT_EQ(t->id, kA);
    EXPECT_EQ(t->state, 1);
    // For A, number 2, the stack given starts 0x2000 below the top, and the record holds 0x10 less
    // than that.
    EXPECT_EQ(t->sp, cvtest::kStackTop - static_cast<uint32_t>(kA) * 0x1000u - 16);
    EXPECT_NE(t->context, nullptr);
}

TEST(Scheduling, CreatingAThreadAfterTheExitFlagThrowsAndCreatesNothing) {
    OsSession s;
    n64os::request_exit();
    EXPECT_THROW(s.create(kA, 5, [](uint8_t*) {}), n64os::thread_terminated);
    EXPECT_EQ(n64os::live_thread_count(), 0u);
}

}  // namespace

namespace {

// A thread that stopped itself stands in no queue; changing its priority must
// not link it into one (the queue name it holds is 0).
TEST(Scheduling, ChangingThePriorityOfAStoppedThreadLinksItNowhere) {
    OsSession s;
    s.make_queue(9, 1);
    s.create(kIdle, 0, [](uint8_t* r) { n64os::pause_self(r); });
    s.create(kA, 20, [&s](uint8_t* r) {
        s.log.add("A:stops");
        // Gives the processor away without first joining any queue, which is what leaves A stopped
        // and main running again.
        n64os::run_next_thread_and_wait(r);
        s.log.add("A:resumed");  // nothing resumes it
    });
    s.create_and_start(kMain, 10, [&](uint8_t* r) {
        start_thread(r, thread_addr(kIdle));
        start_thread(r, thread_addr(kA));
        // 25 is above main's 10, yet nothing may switch: A is not runnable, so only its stored
        // priority changes.
        n64os::set_thread_priority(r, thread_addr(kA), 25);
        s.log.add("main:" + std::to_string(n64os::get_thread_priority(r, thread_addr(kA))));
        // The one entry is idle, runnable but outranked; main is running and not in the list. Had
        // A been linked in, the size would be 2.
        s.log.add("running:" + std::to_string(queue_ids(r, n64os::kRunningQueue).size()));
        park(r, 9);
    });
    EXPECT_THAT(s.log.wait_for(3), ::testing::ElementsAre("A:stops", "main:25", "running:1"));
}

}  // namespace
