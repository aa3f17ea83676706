// Message queues: the ring, jam against send, external posts and their
// requeue rules, and records that cannot be used safely.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <latch>

#include "tests/os/os_session.h"

namespace {

using cvtest::OsSession;
using cvtest::park;
using cvtest::queue_addr;
using cvtest::slots_addr;
using cvtest::thread_addr;
using n64os::receive_message;
using n64os::send_message;
using n64os::jam_message;

constexpr uint32_t kQueueDest = 0x80380000u;

void ring_checks();

// Ring operations need no other thread: the test thread may use a queue
// directly when no game thread runs.
TEST(MessageRing, JamGoesBeforeTheOldestAndWrapsFirstBackwards) {
    // On a host thread of its own: it is marked as a game thread for the ring
    // calls, which must not leak into the other tests of this process.
    std::thread([] { ring_checks(); }).join();
}

void ring_checks() {
    cvtest::RdramFixture ram;
    uint8_t* r = ram.rdram();
    n64os::create_message_queue(r, queue_addr(1), slots_addr(1), 4);
    const auto* q = reinterpret_cast<const n64os::OSMesgQueue*>(vuderu::rdram_at(r, queue_addr(1)));
    n64os::set_main_thread();  // puts go straight into the ring from this thread

    EXPECT_EQ(send_message(r, queue_addr(1), 1, 0), 0);
    EXPECT_EQ(send_message(r, queue_addr(1), 2, 0), 0);
    EXPECT_EQ(jam_message(r, queue_addr(1), 3, 0), 0);
    EXPECT_EQ(q->first, 3);  // wrapped from 0 to capacity - 1
    EXPECT_EQ(vuderu::load_u32(r, slots_addr(1) + 12), 3u);
    EXPECT_EQ(send_message(r, queue_addr(1), 4, 0), 0);
    EXPECT_EQ(q->count, 4);
    EXPECT_EQ(send_message(r, queue_addr(1), 5, 0), -1) << "a full ring refuses a non-blocking send";
    EXPECT_EQ(jam_message(r, queue_addr(1), 5, 0), -1);

    std::vector<uint32_t> order;
    while (receive_message(r, queue_addr(1), kQueueDest, 0) == 0) order.push_back(vuderu::load_u32(r, kQueueDest));
    EXPECT_THAT(order, ::testing::ElementsAre(3, 1, 2, 4));

    vuderu::store_u32(r, kQueueDest, 0xDEADBEEF);
    EXPECT_EQ(receive_message(r, queue_addr(1), kQueueDest, 0), -1);
    EXPECT_EQ(vuderu::load_u32(r, kQueueDest), 0xDEADBEEFu) << "an empty receive leaves the destination alone";
    send_message(r, queue_addr(1), 9, 0);
    EXPECT_EQ(receive_message(r, queue_addr(1), 0, 0), 0) << "destination 0 consumes without storing";
    EXPECT_EQ(q->count, 0);
    EXPECT_EQ(vuderu::load_u32(r, kQueueDest), 0xDEADBEEFu);
}

TEST(ExternalMessages, AHostThreadPostIsDeliveredAtTheNextQueueOperation) {
    OsSession s;
    s.make_queue(1, 4);
    s.make_queue(9, 1);
    std::latch posted{1};
    std::latch checked_before{1};
    s.create(0, 0, [](uint8_t* r) { n64os::pause_self(r); });
    s.create_and_start(1, 10, [&](uint8_t* r) {
        n64os::start_thread(r, thread_addr(0));
        s.log.add("before:" + std::to_string(receive_message(r, queue_addr(1), kQueueDest, 0)));
        checked_before.count_down();
        posted.wait();  // holds the processor while the host thread posts
        s.log.add("count:" + std::to_string(s.queue(1)->count));
        int32_t got = receive_message(r, queue_addr(1), kQueueDest, 0);
        s.log.add("after:" + std::to_string(got) + ":" + std::to_string(vuderu::load_u32(r, kQueueDest)));
        park(r, 9);
    });
    checked_before.wait();
    EXPECT_EQ(send_message(s.rdram(), queue_addr(1), 42, 1), 0) << "a host thread's send always reports 0";
    posted.count_down();
    EXPECT_THAT(s.log.wait_for(3), ::testing::ElementsAre("before:-1", "count:0", "after:0:42"));
}

TEST(ExternalMessages, AJamFromAHostThreadIsDeliveredBeforeTheOldestMessage) {
    OsSession s;
    s.make_queue(1, 4);
    s.make_queue(9, 1);
    std::latch filled{1};
    std::latch jammed{1};
    s.create(0, 0, [](uint8_t* r) { n64os::pause_self(r); });
    s.create_and_start(1, 10, [&](uint8_t* r) {
        n64os::start_thread(r, thread_addr(0));
        send_message(r, queue_addr(1), 1, 0);
        send_message(r, queue_addr(1), 2, 0);
        filled.count_down();
        jammed.wait();  // holds the processor while the host thread jams
        std::string got;
        while (receive_message(r, queue_addr(1), kQueueDest, 0) == 0)
            got += std::to_string(vuderu::load_u32(r, kQueueDest)) + " ";
        s.log.add(got);
        park(r, 9);
    });
    filled.wait();
    EXPECT_EQ(jam_message(s.rdram(), queue_addr(1), 7, 0), 0) << "a host thread's jam always reports 0";
    EXPECT_EQ(s.queue(1)->count, 2) << "posted, not put: only the running game thread touches the ring";
    jammed.count_down();
    EXPECT_THAT(s.log.wait_for(1), ::testing::ElementsAre("7 1 2 "));
}

TEST(ExternalMessages, RequeueFlagsDecideWhetherAFullQueueDropsOrRetries) {
    const cvtest::RequeueFlags port_flags{true, true, true, false, false, false, true};
    // The VI message found the queue full and was dropped; the timer message
    // waited in the external queue and was delivered once there was room.
    EXPECT_EQ(cvtest::receive_after_full_queue(port_flags, {{n64os::EventKind::Vi, 4}, {n64os::EventKind::Timer, 7}}),
              "1 7 ");
    // Each kind follows its own flag: SI and DP retry, AI and PI drop.
    EXPECT_EQ(cvtest::receive_after_full_queue(port_flags, {{n64os::EventKind::Si, 3},
                                                            {n64os::EventKind::Ai, 5},
                                                            {n64os::EventKind::Pi, 6},
                                                            {n64os::EventKind::Dp, 8}}),
              "1 3 8 ");
}

TEST(ExternalMessages, AnIdleThreadSleepsUntilAPostWakesAWaitingThread) {
    OsSession s;
    s.make_queue(1, 4);
    s.make_queue(9, 1);
    s.create(0, 0, [&s](uint8_t* r) {
        s.log.add("idle");
        n64os::pause_self(r);
    });
    s.create(2, 20, [&s](uint8_t* r) {
        receive_message(r, queue_addr(1), kQueueDest, 1);
        s.log.add("woken:" + std::to_string(vuderu::load_u32(r, kQueueDest)));
        park(r, 9);
    });
    s.create_and_start(1, 10, [&](uint8_t* r) {
        n64os::start_thread(r, thread_addr(2));  // blocks at once on the empty queue
        n64os::start_thread(r, thread_addr(0));
        park(r, 9);  // the idle thread runs
    });
    s.log.wait_for(1);
    n64os::post_event_message(queue_addr(1), 99, false, n64os::EventKind::Vi);
    EXPECT_THAT(s.log.wait_for(2), ::testing::ElementsAre("idle", "woken:99"));
}

struct CorruptRecord {
    const char* name;
    int32_t count, first, capacity;
    const char* report;
};
void PrintTo(const CorruptRecord& c, std::ostream* os) { *os << c.name; }

const CorruptRecord kCorrupt[] = {
    {"CountAboveCapacity", 5, 0, 4, "Corrupt message queue at 0x80300100: count 5, first 0, capacity 4"},
    {"ZeroCapacity", 0, 0, 0, "Corrupt message queue at 0x80300100: count 0, first 0, capacity 0"},
    {"FirstOutsideTheRing", 1, 4, 4, "Corrupt message queue at 0x80300100: count 1, first 4, capacity 4"},
    {"NegativeCount", -1, 0, 4, "Corrupt message queue at 0x80300100: count -1, first 0, capacity 4"},
};

class CorruptQueue : public ::testing::TestWithParam<CorruptRecord> {};

TEST_P(CorruptQueue, IsReportedAndEndsTheProcessBeforeAnySlotIsWritten) {
    const CorruptRecord& c = GetParam();
    auto use = [&](bool receive) {
        cvtest::RdramFixture ram;
        uint8_t* r = ram.rdram();
        n64os::create_message_queue(r, queue_addr(1), slots_addr(1), 4);
        auto* q = reinterpret_cast<n64os::OSMesgQueue*>(vuderu::rdram_at(r, queue_addr(1)));
        q->count = c.count;
        q->first = c.first;
        q->capacity = c.capacity;
        n64os::set_main_thread();
        if (receive) {
            receive_message(r, queue_addr(1), kQueueDest, 0);
        } else {
            jam_message(r, queue_addr(1), 1, 0);
        }
        std::exit(0);  // reaching here is the failure
    };
    EXPECT_EXIT(use(false), ::testing::ExitedWithCode(1), c.report);
    EXPECT_EXIT(use(true), ::testing::ExitedWithCode(1), c.report);
}

INSTANTIATE_TEST_SUITE_P(Records, CorruptQueue, ::testing::ValuesIn(kCorrupt),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
