// Audio statistics windows and the WAV dump of what is handed to SDL.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "port/audio_stats.h"
#include "port/wav_dump.h"
#include "tests/support/temp_dir.h"

namespace {

using testing::HasSubstr;
using testing::Not;

// Builds the value from the highest byte down, so the bytes C4 0F 00 00 give 0x0FC4 = 4036. The
// cast to uint8_t matters where char is signed: a byte of 0x80 or more would otherwise sign-extend
// and set the upper bits.
uint32_t le32(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(s[at + i]);
    return v;
}

// Gives each test its own dump folder, output stream and hand-driven clock, so windows close at
// exact times without waiting.
class Stats : public testing::Test {
protected:
    cv::AudioStats make(bool stats, bool dump) {
        cv::AudioStats::Options o;
        o.stats = stats;
        o.dump = dump;
        o.dump_folder = dir_.path();
        // The lambda reads now_ through the fixture, so a test moves time by changing now_. The
        // AudioStats object must therefore not outlive the fixture.
        o.clock_ns = [this] { return now_; };
        o.out = out_;
        return cv::AudioStats(o);
    }
    // Rereads the stream from its start, so each call returns everything written so far and a test
    // can check the same text twice.
    std::string printed() {
        std::fflush(out_);
        std::rewind(out_);
        std::string s;
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, out_)) > 0) s.append(buf, n);
        std::fseek(out_, 0, SEEK_END);  // later writes go on at the end
        return s;
    }
    void TearDown() override { std::fclose(out_); }

    cvtest::TempDir dir_;
    std::FILE* out_ = std::tmpfile();
    uint64_t now_ = 1000;
};

// The text is not read as a number or a word: "0" is off, but "00" and even "no" are on.
TEST(AudioSwitch, Rule) {
    EXPECT_FALSE(cv::audio_switch_on(nullptr));
    EXPECT_FALSE(cv::audio_switch_on(""));
    EXPECT_FALSE(cv::audio_switch_on("0"));
    EXPECT_TRUE(cv::audio_switch_on("00"));
    EXPECT_TRUE(cv::audio_switch_on("1"));
    EXPECT_TRUE(cv::audio_switch_on("no"));
}

// The last two arguments describe the default device, with 0 for unknown. Periods are shown in
// time: 512 frames at 48000 Hz are 10.7 ms, at 32000 Hz 16.0 ms.
TEST_F(Stats, DeviceLines) {
    auto s = make(true, false);
    s.begin(48000, 512, 44100, 0);
    s.begin(48000, 480, 48000, 1024);
    s.begin(32000, 512, 0, 0);
    EXPECT_EQ(printed(),
              "[cv-audio] device: asked 48000 Hz, 512-frame buffer (10.7 ms); the default device runs at 44100 Hz -- "
              "SDL is resampling\n"
              "[cv-audio] device: asked 48000 Hz, 480-frame buffer (10.0 ms); the default device runs at 48000 Hz "
              "with a 1024-frame buffer\n"
              "[cv-audio] device: asked 32000 Hz, 512-frame buffer (16.0 ms); the machine's default device did not "
              "say what it runs at\n");
}

TEST_F(Stats, WindowWithAFullQueue) {
    auto s = make(true, false);
    s.begin(48000, 512, 48000, 0);
    std::vector<int16_t> buf(1600, 100);
    // The magnitude of -32768 does not fit int16_t, so the expected peak of 32768 shows that it is
    // held in a wider type.
    buf[7] = -32768;
    for (int i = 0; i < 120; ++i) {
        // Rounded up on purpose: 120 steps make 2,000,000,040 ns, just enough to close the
        // two-second window. With 16,666,666 they would end 80 ns short.
        now_ += 16'666'667;  // one buffer a game frame
        s.record_queue(2000);
        s.record_buffer(1200, buf.data(), buf.size());
    }
    const std::string out = printed();
    EXPECT_THAT(out, HasSubstr("[cv-audio] 2.00 s at 48000 Hz: 60 buffers/s of 800 frames (800-800)\n"));
    // The readings 1200 and 2000 have 1600 as their mean; at 48 frames a millisecond these are
    // 25.0, 41.7 and 33.3 ms.
    EXPECT_THAT(out, HasSubstr("[cv-audio]   queue 1200 / 1600 / 2000 frames (25.0 / 33.3 / 41.7 ms), device period "
                               "512 frames (10.7 ms)\n"));
    EXPECT_THAT(out, HasSubstr("nothing zero-filled (the queue never fell below one period)\n"));
    EXPECT_THAT(out, HasSubstr("[cv-audio]   peak amplitude 32768 of 32767, 0 underruns\n"));
    EXPECT_EQ(s.underruns(), 0u);
}

// Silence is what the device wanted less what it can have played: 96000 - (24000 - 400) = 72400,
// since the last 400 frames are still queued.
TEST_F(Stats, SilenceInsertedWhenTheQueueRanDry) {
    auto s = make(true, false);
    s.begin(48000, 512, 48000, 0);
    std::vector<int16_t> buf(800, 5);  // 400 frames a buffer: too few
    for (int i = 0; i < 61; ++i) {
        now_ += 33'333'334;
        s.record_buffer(0, buf.data(), buf.size());
    }
    // 2.00000002 s: wanted 96000, produced 24000 (the level ends at 400, began at 0).
    EXPECT_THAT(printed(), HasSubstr("[cv-audio]   produced 24000 frames, the device wanted 96000: 72400 frames of "
                                     "silence inserted (75.4% of the window)\n"));
    // Every buffer but the first found the queue empty (59 of them in the
    // window, which the 60th closed); those from 30 buffers (1.00000002 s)
    // after the first on count as late.
    EXPECT_THAT(printed(), HasSubstr("[cv-audio]   peak amplitude 5 of 32767, 59 underruns\n"));
    // The totals run on past the window: the 61st buffer adds the 60th underrun, and buffers 31 to
    // 61 are the 31 late ones.
    EXPECT_EQ(s.underruns(), 60u);
    EXPECT_EQ(s.late_underruns(), 31u);
    EXPECT_EQ(s.record_failed_queue(), 1u);
    EXPECT_EQ(s.record_failed_queue(), 2u);
    s.finish();
    EXPECT_THAT(printed(), testing::EndsWith("[cv-audio] 61 buffers queued, 60 underruns (31 after the first "
                                             "second), 2 failed queue calls\n"));
}

TEST_F(Stats, OffDoesNothing) {
    auto s = make(false, false);
    std::vector<int16_t> buf(800, 5);
    s.begin(48000, 512, 48000, 0);
    // Five seconds is well past a window's length, so a window that was being kept would have been
    // printed here.
    now_ += 5'000'000'000;
    s.record_buffer(0, buf.data(), buf.size());
    s.record_queue(10);
    EXPECT_EQ(printed(), "");
    EXPECT_EQ(s.dumps_opened(), 0u);
    EXPECT_EQ(s.buffers(), 1u);  // counted all the same
}

TEST_F(Stats, DumpFilesAreNumberedAndComplete) {
    auto s = make(false, true);
    s.begin(48000, 512, 48000, 0);
    std::vector<int16_t> buf(2000);
    // The unsigned arithmetic wraps and the cast keeps the low 16 bits: index 0 gives -20000, and
    // index 1999 gives 53963, stored as -11573.
    for (size_t i = 0; i < buf.size(); ++i) buf[i] = static_cast<int16_t>(i * 37 - 20000);
    s.record_buffer(0, buf.data(), buf.size());
    // Read while s is still alive and its dump unfinished, so the sizes in the header must be
    // right on disk after each buffer.
    const std::string first = cvtest::read_file(dir_ / "cv-audio-1-48000Hz.wav");
    ASSERT_EQ(first.size(), 44u + 4000u);
    EXPECT_EQ(first.substr(0, 4), "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 36 remaining header bytes + 4000 of data.
    EXPECT_EQ(le32(first, 4), 4036u);
    EXPECT_EQ(first.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le32(first, 24), 48000u);
    EXPECT_EQ(le32(first, 28), 192000u);
    EXPECT_EQ(first.substr(36, 4), "data");
    EXPECT_EQ(le32(first, 40), 4000u);
    EXPECT_EQ(static_cast<uint8_t>(first[44]) | (static_cast<uint8_t>(first[45]) << 8), uint16_t(buf[0]));

    s.begin(44100, 512, 44100, 0);
    s.record_buffer(0, buf.data(), 400);
    EXPECT_EQ(s.dumps_opened(), 2u);
    // Moving on to the second file must leave the first byte for byte as it was.
    EXPECT_EQ(cvtest::read_file(dir_ / "cv-audio-1-48000Hz.wav"), first);
    const std::string second = cvtest::read_file(dir_ / "cv-audio-2-44100Hz.wav");
    EXPECT_EQ(le32(second, 40), 800u);
    EXPECT_THAT(printed(), HasSubstr("[cv-audio] dumping what is handed to SDL to "));
}

// A dump that reaches the most a WAV file can describe goes on in the next file;
// every file stays valid.
TEST_F(Stats, FullDumpGoesOnInTheNextFile) {
    auto s = make(false, true);
    s.begin(32000, 512, 32000, 0);
    // 400 bytes are 100 whole stereo frames, so one 1000-byte buffer splits into 400, 400 and 200
    // without cutting a frame.
    s.dump().set_max_data_bytes(400);
    std::vector<int16_t> buf(500, 7);  // 250 frames: 1000 bytes
    s.record_buffer(0, buf.data(), buf.size());
    EXPECT_EQ(s.dumps_opened(), 3u);
    const uint32_t sizes[] = {400, 400, 200};
    for (int n = 1; n <= 3; ++n) {
        const std::string f = cvtest::read_file(dir_ / ("cv-audio-" + std::to_string(n) + "-32000Hz.wav"));
        ASSERT_EQ(f.size(), 44u + sizes[n - 1]) << n;
        EXPECT_EQ(le32(f, 40), sizes[n - 1]);
        EXPECT_EQ(le32(f, 4), sizes[n - 1] + 36);
    }
}

// The RIFF field holds the data size plus 36 in 32 bits, so the limit must leave room for that,
// and be a multiple of 4 to end on a whole frame.
TEST(WavDump, LimitFitsTheSizeFields) {
    EXPECT_LE(cv::kWavMaxDataBytes + 36, 0xFFFFFFFFull);
    EXPECT_EQ(cv::kWavMaxDataBytes % 4, 0u);
    uint8_t h[44];
    cv::wav_header(h, 32000, static_cast<uint32_t>(cv::kWavMaxDataBytes));
    // Each byte is widened before its shift; as a plain int, a top byte of 128 or more shifted by
    // 24 would not fit.
    EXPECT_EQ(uint32_t(h[4]) | uint32_t(h[5]) << 8 | uint32_t(h[6]) << 16 | uint32_t(h[7]) << 24,
              cv::kWavMaxDataBytes + 36);
}

TEST_F(Stats, UnopenableDumpIsReported) {
    cv::AudioStats::Options o;
    o.dump = true;
    // Neither folder is created, so the open fails; record_buffer must still return, with the path
    // reported.
    o.dump_folder = dir_ / "missing" / "folder";
    o.out = out_;
    cv::AudioStats s(o);
    s.begin(48000, 512, 48000, 0);
    std::vector<int16_t> buf(8, 1);
    s.record_buffer(0, buf.data(), buf.size());
    EXPECT_THAT(printed(), HasSubstr("[cv-audio] could not open "));
    EXPECT_THAT(printed(), HasSubstr("cv-audio-1-48000Hz.wav for the dump\n"));
}

}  // namespace
