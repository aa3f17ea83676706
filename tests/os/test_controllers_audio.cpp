// Controllers, audio and thread names through the port's callbacks.
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "os/audio.h"
#include "os/callbacks.h"
#include "os/controllers.h"
#include "os/host_thread.h"
#include "runtime/rdram.h"
#include "tests/support/rdram_fixture.h"

namespace {

struct StickCase {
    float x, y;
    int8_t sx, sy;
};

TEST(Stick, MapsDirectionsOntoTheOctagonalGate) {
    // Full deflection is 82, so half gives 41. On a circle the diagonal would be 0.7071 * 82 = 58;
    // the gate's corner reaches 69.
    const StickCase cases[] = {
        {1.0f, 0.0f, 82, 0},       {0.0f, -1.0f, 0, -82},         {0.5f, 0.0f, 41, 0},
        {0.70710677f, 0.70710677f, 69, 69}, {3.0f, 0.0f, 82, 0},  // longer than 1: full length
        {0.0f, 0.0f, 0, 0},
    };
    for (const StickCase& c : cases) {
        n64os::StickPosition p = n64os::map_stick(c.x, c.y);
        EXPECT_EQ(p.x, c.sx) << c.x << "," << c.y;
        EXPECT_EQ(p.y, c.sy) << c.x << "," << c.y;
    }
}

// One device word for each slot, filled by SetUp: the low half is 1 when a controller is present,
// the high half tells its accessory.
uint64_t g_info[4];
uint64_t device_info(int i) { return g_info[i]; }
bool input(int i, uint16_t* buttons, float* x, float* y) {
    // Only slot 0 answers. For the others the outputs stay unwritten, so the caller has to go by
    // the result alone.
    if (i != 0) return false;
    *buttons = 0x8000;
    *x = 1.0f;
    *y = 0.0f;
    return true;
}
// Motor calls in order, as (channel, on). SetUp does not empty it, so a test that checks it clears
// it first.
std::vector<std::pair<int, bool>> g_rumble;

// The four slots cover the cases the tests tell apart: a Controller Pak, a Rumble Pak, nothing
// connected, and a controller with no accessory.
class Controllers : public ::testing::Test {
protected:
    void SetUp() override {
        n64os::InputCallbacks in{nullptr, input, [](int c, bool on) { g_rumble.emplace_back(c, on); }, device_info};
        n64os::set_callbacks({}, {}, {}, in, {}, {}, {}, {});
        g_info[0] = 0x200000001ull;  // controller with a Controller Pak
        g_info[1] = 0x100000001ull;  // controller with a Rumble Pak
        g_info[2] = 0;
        g_info[3] = 1;
    }
    uint8_t* r() { return ram_.rdram(); }
    cvtest::RdramFixture ram_;
    // The areas do not overlap: four status records take 16 bytes and four pad records 24, each
    // within its 0x40 bytes.
    static constexpr uint32_t kStatus = 0x80100000u, kPattern = 0x80100040u, kPads = 0x80100080u,
                              kPfs = 0x80100100u;
};

TEST_F(Controllers, StatusRecordsAndBitPatternFollowTheDeviceInfo) {
    n64os::controller_init(r(), 0x80200000u, kPattern, kStatus);
    // Bit i stands for slot i: 0, 1 and 3 hold a controller, and slot 2 leaves its bit clear.
    EXPECT_EQ(vuderu::load_u8(r(), kPattern), 0b1011);
    // Status records are 4 bytes apart: a 16-bit type, a status byte at 2 and an error byte at 3.
    // So 8 + 3 below is slot 2's error and 12 + 2 is slot 3's status.
    EXPECT_EQ(vuderu::load_u16(r(), kStatus + 0), 0x0005);
    EXPECT_EQ(vuderu::load_u8(r(), kStatus + 2), 1);
    EXPECT_EQ(vuderu::load_u8(r(), kStatus + 3), 0);
    EXPECT_EQ(vuderu::load_u8(r(), kStatus + 8 + 3), 8) << "no device: no response";
    EXPECT_EQ(vuderu::load_u8(r(), kStatus + 12 + 2), 0) << "controller without accessory";
}

TEST_F(Controllers, OnlyAnsweringPadsAreWrittenAndChannelsLimitThem) {
    n64os::controller_init(r(), 0x80200000u, kPattern, kStatus);
    vuderu::store_u16(r(), kPads + 6, 0x1234);  // pad 1 does not answer: left as it was
    n64os::controller_get_read_data(r(), kPads);
    EXPECT_EQ(vuderu::load_u16(r(), kPads), 0x8000);
    EXPECT_EQ(vuderu::load_s8(r(), kPads + 2), 82);
    EXPECT_EQ(vuderu::load_u8(r(), kPads + 4), 0);
    EXPECT_EQ(vuderu::load_u16(r(), kPads + 6), 0x1234);

    n64os::controller_set_channels(2);
    EXPECT_EQ(n64os::controller_count(), 2u);
    // The fill covers all four records, so a record the query skips still reads 0xAA. With two
    // channels, that must hold from offset 8 on.
    std::memset(vuderu::rdram_at(r(), kStatus), 0xAA, 16);
    n64os::controller_get_query(r(), kStatus);
    EXPECT_EQ(vuderu::load_u8(r(), kStatus + 4 + 3), 0);
    EXPECT_EQ(vuderu::load_u8(r(), kStatus + 8 + 3), 0xAA) << "a third record is not written";
}

// Each answering controller's pad record, 6 bytes apart from the array's start:
// buttons, stick x and y, and a cleared error byte; nothing outside the records.
bool two_pads(int i, uint16_t* buttons, float* x, float* y) {
    if (i != 0 && i != 2) return false;
    *buttons = i == 0 ? 0x8000 : 0x0010;
    *x = i == 0 ? 1.0f : 0.0f;
    *y = i == 0 ? 0.0f : -1.0f;
    return true;
}
TEST_F(Controllers, PadRecordsLieSixBytesApartWithTheirErrorByteCleared) {
    // This replaces the callbacks SetUp installed; the device words stay, so slot 1 is still
    // present but gives no input.
    n64os::InputCallbacks in{nullptr, two_pads, nullptr, device_info};
    n64os::set_callbacks({}, {}, {}, in, {}, {}, {}, {});
    n64os::controller_init(r(), 0x80200000u, kPattern, kStatus);
    // The fill starts 8 bytes before the array and covers 4 records of 6 bytes, so a stray write
    // ahead of it or into a silent pad's record shows.
    std::memset(vuderu::rdram_at(r(), kPads - 8), 0xEE, 8 + 4 * 6);
    n64os::controller_get_read_data(r(), kPads);
    for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(vuderu::load_u8(r(), kPads - 8 + i), 0xEE) << "before the array";
    EXPECT_EQ(vuderu::load_u16(r(), kPads + 0), 0x8000);
    EXPECT_EQ(vuderu::load_s8(r(), kPads + 2), 82);
    EXPECT_EQ(vuderu::load_s8(r(), kPads + 3), 0);
    EXPECT_EQ(vuderu::load_u8(r(), kPads + 4), 0);
    EXPECT_EQ(vuderu::load_u16(r(), kPads + 6), 0xEEEE) << "pad 1 did not answer";
    // Slot 2 keeps its own place at 2 * 6 = 12: answering pads are not packed together when one
    // between them is silent.
    EXPECT_EQ(vuderu::load_u16(r(), kPads + 12), 0x0010);
    EXPECT_EQ(vuderu::load_s8(r(), kPads + 14), 0);
    EXPECT_EQ(vuderu::load_s8(r(), kPads + 15), -82);
    EXPECT_EQ(vuderu::load_u8(r(), kPads + 16), 0);
}

TEST_F(Controllers, MotorInitReportsTheAccessoryAndMotorSetNeedsIt) {
    EXPECT_EQ(n64os::motor_init(r(), 0x80200000u, kPfs, 0), 11) << "a Controller Pak is not a Rumble Pak";
    // Only a failed init has used this record so far, so the motor call is refused. The order
    // matters, since the init of slot 1 below makes the same call succeed.
    EXPECT_EQ(n64os::motor_set(r(), kPfs, true), 5);
    EXPECT_EQ(n64os::motor_init(r(), 0x80200000u, kPfs, 2), 4);
    EXPECT_EQ(n64os::motor_init(r(), 0x80200000u, kPfs, 3), 1);
    EXPECT_EQ(n64os::motor_init(r(), 0x80200000u, kPfs, 1), 0);
    EXPECT_EQ(vuderu::load_u8(r(), kPfs + 0x65), 0xFF);
    g_rumble.clear();
    EXPECT_EQ(n64os::motor_set(r(), kPfs, true), 0);
    // motor_set is given no channel, so the 1 seen here has to come from the motor_init that
    // succeeded last.
    EXPECT_THAT(g_rumble, ::testing::ElementsAre(std::pair(1, true)));
}

// What the audio callback reports as frames left; a global, so that a lambda without captures can
// return it.
size_t g_frames = 0;
TEST(Audio, RemainingBytesHoldBackTheBufferOffset) {
    n64os::AudioCallbacks audio{nullptr, [] { return g_frames; }, nullptr};
    n64os::set_callbacks({}, {}, audio, {}, {}, {}, {}, {});
    n64os::init_audio();
    // 1000 frames are held back entirely and read as 0 bytes, while 2000 leave 4000 bytes to
    // report.
    g_frames = 1000;
    EXPECT_EQ(n64os::get_remaining_audio_bytes(), 0u);
    g_frames = 2000;
    EXPECT_EQ(n64os::get_remaining_audio_bytes(), 4000u);
}

TEST(Audio, BufferOffsetAcceptsZeroUpToSixtyFour) {
    // The upper bound is outside the range: 64 falls back to the default of 2.5, as a negative or
    // unreadable value does, while 0 is accepted.
    EXPECT_EQ(n64os::parse_audio_buffer_offset("64"), 2.5f);
    EXPECT_EQ(n64os::parse_audio_buffer_offset("-1"), 2.5f);
    EXPECT_EQ(n64os::parse_audio_buffer_offset(""), 2.5f);
    EXPECT_EQ(n64os::parse_audio_buffer_offset(nullptr), 2.5f);
    EXPECT_EQ(n64os::parse_audio_buffer_offset("0"), 0.0f);
    EXPECT_EQ(n64os::parse_audio_buffer_offset("4.5"), 4.5f);
    EXPECT_EQ(n64os::parse_audio_buffer_offset("x"), 2.5f) << "not a number";
}

// A buffer goes out as whole 16-bit samples, read in place in RDRAM; a buffer
// of less than one sample queues nothing.
std::vector<std::pair<const int16_t*, size_t>> g_queued;
TEST(Audio, ABufferIsQueuedAsItsWholeSamples) {
    g_queued.clear();  // what an earlier run of the test queued
    n64os::AudioCallbacks audio{[](int16_t* samples, size_t count) { g_queued.emplace_back(samples, count); },
                                nullptr, nullptr};
    n64os::set_callbacks({}, {}, audio, {}, {}, {}, {}, {});
    cvtest::RdramFixture ram;
    const uint32_t buffer = 0x80200000u;
    // Halved and rounded down, 8, 7 and 3200 bytes give 4, 3 and 1600 samples; 1 and 0 give none
    // and make no call, so five buffers leave three entries.
    for (uint32_t bytes : {8u, 7u, 1u, 0u, 3200u}) n64os::queue_audio_buffer(ram.rdram(), buffer, bytes);
    const auto* at = reinterpret_cast<const int16_t*>(vuderu::rdram_at(ram.rdram(), buffer));
    EXPECT_THAT(g_queued, ::testing::ElementsAre(std::pair(at, size_t{4}), std::pair(at, size_t{3}),
                                                 std::pair(at, size_t{1600})));
}

// A name of up to 15 bytes is kept. A longer one becomes its first 7 bytes, a tilde and its last
// 7, so both the start and the distinguishing end survive.
TEST(ThreadNames, LongNamesAreShortenedForTheOsByOneRule) {
    EXPECT_EQ(n64os::os_thread_name("SP Task Thread"), "SP Task Thread");
    EXPECT_EQ(n64os::os_thread_name("123456789012345"), "123456789012345");
    EXPECT_EQ(n64os::os_thread_name("Game Start Thread"), "Game St~ Thread");
    EXPECT_EQ(n64os::os_thread_name("VE64 Stream Worker"), "VE64 St~ Worker");
    EXPECT_EQ(n64os::os_thread_name("Game Thread 1234567"), "Game Th~1234567");
    EXPECT_LE(n64os::os_thread_name("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9").size(), 15u);
    // Eight two-byte characters make 16 bytes. Cutting at 7 would split the fourth, so each side
    // keeps three whole ones: 6 + 1 + 6 = 13 bytes.
    EXPECT_EQ(n64os::os_thread_name("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"),
              "\xC3\xA9\xC3\xA9\xC3\xA9~\xC3\xA9\xC3\xA9\xC3\xA9");
    // Sixteen bytes hold the 15 the OS allows and the terminator. The string's size stays 16, so
    // it is compared through c_str() below.
    std::string os_name(16, '\0');
    // A thread of its own takes the name, so the test's main thread keeps the one it had.
    std::thread([&] {
        n64os::set_host_thread_name("Game Start Thread");
        EXPECT_EQ(n64os::host_thread_name(), "Game Start Thread");
        pthread_getname_np(pthread_self(), os_name.data(), os_name.size());
    }).join();
    EXPECT_STREQ(os_name.c_str(), "Game St~ Thread");
    EXPECT_THROW(n64os::set_host_thread_priority(5), std::runtime_error);
    // Not UTF-8 at all: cut all the same, never longer than the OS allows.
    EXPECT_LE(n64os::os_thread_name(std::string(20, '\x80')).size(), 15u);
}

// A name the OS takes shortened is logged with its OS form, so that the log
// ties the two together; a name that fits is not logged.
TEST(ThreadNames, OnlyAShortenedNameIsLogged) {
    for (const auto& [name, logged] : {std::pair{"Game Start Thread", true}, std::pair{"SP Task Thread", false}}) {
        ::testing::internal::CaptureStderr();
        // The init-capture makes a plain variable of the structured binding, which a lambda cannot
        // portably capture by name before C++20.
        std::thread([name = name] { n64os::set_host_thread_name(name); }).join();
        const std::string err = ::testing::internal::GetCapturedStderr();
        if (logged) {
            EXPECT_NE(err.find("\"Game Start Thread\""), std::string::npos) << err;
            EXPECT_NE(err.find("\"Game St~ Thread\""), std::string::npos) << err;
        } else {
            // Other output is allowed; only the name itself must be absent.
            EXPECT_EQ(err.find(name), std::string::npos) << err;
        }
    }
}

// Below normal and normal, the two levels any thread may take, as the calling
// thread's own nice value (the others need the right to raise a priority).
TEST(ThreadPriorities, BelowNormalAndNormalSetTheThreadsOwnNiceValue) {
    // getpriority can return -1 as a real nice value, so an error shows only in errno, which has
    // to be cleared first.
    errno = 0;
    if (getpriority(PRIO_PROCESS, 0) != 0 || errno != 0) GTEST_SKIP() << "the tests run at another nice value";
    for (const auto& [index, nice] : {std::pair{0, 5}, std::pair{1, 0}}) {
        int seen = -100, kept = -1;
        // Each level gets a new thread, which starts at the caller's nice value of 0. One thread
        // could not go from 5 back to 0 without the right to raise its priority.
        std::thread([&, index = index] {
            n64os::set_host_thread_priority(index);
            // On Linux the nice value belongs to the thread, and PRIO_PROCESS accepts a thread id,
            // so this reads the value of this thread alone.
            seen = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
            kept = n64os::host_thread_priority();
        }).join();
        EXPECT_EQ(seen, nice) << index;
        EXPECT_EQ(kept, index);
    }
    EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())), 0) << "the caller's own only";
}

}  // namespace
