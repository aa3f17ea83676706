// Sound in the running program: the test build of the program runs the
// synthetic game's sound scene (the game's scheduler and sound system over a
// test bank and sequence) with SDL's disk audio driver, whose file holds what
// the device played. The notes must come out at their pitch, spacing and pan
// at the device's rate, the stream without gaps once it has started, and the
// dump must hold exactly what was queued.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "tests/port/synthetic_game.h"
#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFixture = CV_FIXTURE_EXE;

constexpr double kGameRate = 44100;    // the sound system's output rate
constexpr double kTickSamples = 221;   // one driver tick of 5000 microseconds, in the game's samples
constexpr double kWavePeriod = 64;     // program 1's square wave, in samples
constexpr int kLoud = 1000;

// Interleaved 16-bit stereo.
struct Stereo {
    std::vector<int16_t> s;
    double rate = 0;

    size_t frames() const { return s.size() / 2; }
    int at(size_t i, int channel) const { return s[2 * i + channel]; }
    double rms(size_t from, size_t to, int channel) const {
        double e = 0;
        for (size_t i = from; i < to; ++i) e += double(at(i, channel)) * at(i, channel);
        return std::sqrt(e / double(to - from));
    }
    // The first frame from `from` on where a sustained sound of at least `level`
    // starts on `channel` (frames() if none).
    size_t onset_after(size_t from, int channel, int level = kLoud, size_t run = 256) const {
        for (size_t i = from; i + run < frames(); ++i)
            if (std::abs(at(i, channel)) > level && rms(i, i + run, channel) >= level) return i;
        return frames();
    }
    // The strongest frequency between 100 Hz and 4 kHz of a Hann-windowed
    // stretch: steps of 10 cents, then of 0.1 cent around the best.
    double frequency(size_t from, size_t to, int channel) const {
        std::vector<double> x(to - from);
        for (size_t k = 0; k < x.size(); ++k)
            x[k] = at(from + k, channel) * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(k) / double(x.size())));
        const auto magnitude = [&](double hz) {
            const std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi * hz / rate);
            std::complex<double> z = 1, sum = 0;
            for (double v : x) sum += v * z, z *= step;
            return std::abs(sum);
        };
        const auto best_in = [&](double lo, double hi, double step) {
            double best = lo, best_m = -1;
            for (double c = lo; c <= hi; c += step)
                if (const double m = magnitude(100.0 * std::exp2(c / 1200)); m > best_m) best_m = m, best = c;
            return best;
        };
        const double coarse = best_in(0, 1200 * std::log2(40.0), 10);
        return 100.0 * std::exp2(best_in(coarse - 10, coarse + 10, 0.1) / 1200);
    }
};

Stereo stereo(const std::string& bytes, double rate) {
    Stereo out;
    out.rate = rate;
    out.s.resize(bytes.size() / 4 * 2);
    std::memcpy(out.s.data(), bytes.data(), out.s.size() * 2);
    return out;
}

uint32_t le32(const std::string& b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    return v;
}

double note_hz(uint32_t note) { return kGameRate * std::exp2((double(note) - 60.0) / 12.0) / kWavePeriod; }
double cents(double measured, double expected) { return 1200.0 * std::log2(measured / expected); }

// Runs the sound scene with the disk driver writing to `device`.
cvtest::RunResult run_scene(const fs::path& dir, const fs::path& device) {
    const fs::path dump = dir / "game.z64";
    cvtest::write_synthetic_dump(dump);
    cvtest::RunOptions o;
    o.args = {dump.string()};
    o.env["LOCALAPPDATA"] = (dir / "appdata").string();
    o.env["SDL_VIDEODRIVER"] = "dummy";
    o.env["SDL_AUDIODRIVER"] = "disk";
    o.env["SDL_DISKAUDIOFILE"] = device.string();
    o.env["CV_SYNTHETIC_SCENE"] = "sound";
    o.env["CV_AUDIO_DUMP"] = "1";
    for (const char* name : {"CV_AUTOSTART", "CV_INPUT_SCRIPT", "CV_AUDIO_STATS", "CV_AUDIO_NO_RESAMPLE",
                             "CV_AUDIO_HEADROOM_MS", "CV_AUDIO_PERIOD", "GNT_AUDIO_BUFFER", "SDL_DISKAUDIODELAY"})
        o.env[name] = std::nullopt;
    o.timeout_seconds = 120;
    return cvtest::run_program(kFixture, o);
}

const fs::path kSettings = "appdata/corvanthellis-vuderu";

}  // namespace

TEST(SoundRun, TheSoundSceneReachesTheDeviceAsItsNotesWithoutGaps) {
    const std::regex summary(
        R"(\[cv-audio\] (\d+) buffers queued, (\d+) underruns \((\d+) after the first second\), (\d+) failed queue calls\n)");
    // The device takes its samples in real time: on a machine whose other tests
    // keep every core busy the audio thread can miss one. A run with underruns
    // after the first second is reported and played once more; the test fails
    // when that run has them too.
    std::optional<cvtest::TempDir> kept;
    cvtest::RunResult r;
    std::smatch m;
    for (int attempt = 1; attempt <= 2; ++attempt) {
        kept.emplace();
        r = run_scene(kept->path(), *kept / "device.raw");
        if (r.timed_out || r.exit_status != 0 || !std::regex_search(r.err, m, summary) || m[3] == "0") break;
        std::cerr << "[ run " << attempt << " had " << m[3] << " underruns after the first second ]\n";
    }
    const cvtest::TempDir& dir = *kept;
    const fs::path device = dir / "device.raw";
    ASSERT_FALSE(r.timed_out) << r.err;
    ASSERT_EQ(r.exit_status, 0) << r.err;

    // The device's rate, and how the stream went.
    ASSERT_TRUE(std::regex_search(r.err, m, std::regex(R"(\[cv\] audio device open at (\d+) Hz)"))) << r.err;
    const double rate = std::stod(m[1]);
    ASSERT_TRUE(std::regex_search(r.err, m, summary)) << r.err;
    EXPECT_GT(std::stoul(m[1]), 200u);
    EXPECT_EQ(m[3], "0") << "underruns after the first second";
    EXPECT_EQ(m[4], "0") << "failed queue calls";
    // The device is closed after the game's threads and before SDL quits.
    const size_t audio_closed = r.err.find("[cv] shutting down: audio\n");
    EXPECT_LT(r.err.find("[cv] vuderu::start returned"), audio_closed);
    EXPECT_LT(audio_closed, r.err.find("[cv] shutting down: SDL\n"));

    // The dump: a complete header over exactly what was queued.
    const fs::path wav = dir / kSettings / ("cv-audio-1-" + std::to_string(int(rate)) + "Hz.wav");
    const std::string dumped = cvtest::read_file(wav);
    ASSERT_GT(dumped.size(), 44u) << wav;
    EXPECT_EQ(le32(dumped, 4), dumped.size() - 8);
    EXPECT_EQ(le32(dumped, 40), dumped.size() - 44);
    EXPECT_EQ(le32(dumped, 24), uint32_t(rate));
    const Stereo queued = stereo(dumped.substr(44), rate);
    const Stereo played = stereo(cvtest::read_file(device), rate);

    // From the first note on, the device played what was queued without a
    // gap (the last few hundred milliseconds may still have been queued at the close).
    const size_t first = queued.onset_after(0, 0, 16, 1);
    ASSERT_LT(first, queued.frames()) << "nothing audible was queued\n" << r.err;
    const size_t length = queued.frames() - first - size_t(0.4 * rate);
    ASSERT_GT(length, size_t(2 * rate));
    const std::string segment = dumped.substr(44 + 4 * first, 4 * length);
    const std::string device_bytes = cvtest::read_file(device);
    EXPECT_NE(device_bytes.find(segment), std::string::npos) << "the device's stream has a gap or differs";

    // The effect: three centred notes, 80 driver ticks apart, at their pitches.
    const double ticks = rate / kGameRate * kTickSamples;
    size_t onset[3];
    size_t from = 0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("effect note " + std::to_string(i));
        onset[i] = played.onset_after(from, 0);
        ASSERT_LT(onset[i], played.frames());
        if (i > 0) {
            EXPECT_NEAR(double(onset[i] - onset[i - 1]), 80 * ticks, 100.0);
        }
        const size_t a = onset[i] + 1000, b = onset[i] + size_t(60 * ticks) - 1000;
        const double hz = played.frequency(a, b, 0), want = note_hz(cvtest::kSceneEffectNotes[i]);
        EXPECT_NEAR(cents(hz, want), 0.0, 3.0) << hz << " Hz, expected " << want;
        EXPECT_GT(played.rms(a, b, 0), 2000.0);
        EXPECT_NEAR(played.rms(a, b, 0) / played.rms(a, b, 1), 1.0, 0.05) << "centred";
        from = onset[i] + size_t(70 * ticks);
    }

    // The sequence: its two tracks start together, one on each side.
    const size_t left = played.onset_after(from + size_t(20 * ticks), 0);
    const size_t right = played.onset_after(from + size_t(20 * ticks), 1);
    ASSERT_LT(left, played.frames());
    ASSERT_LT(right, played.frames());
    EXPECT_NEAR(double(left), double(right), 64.0);
    const size_t a = left + 1000, b = left + size_t(100 * ticks);
    EXPECT_NEAR(cents(played.frequency(a, b, 0), note_hz(cvtest::kSceneSequenceLeftNote)), 0.0, 3.0);
    EXPECT_NEAR(cents(played.frequency(a, b, 1), note_hz(cvtest::kSceneSequenceRightNote)), 0.0, 3.0);
    EXPECT_NEAR(played.rms(a, b, 0) / played.rms(a, b, 1), 1.0, 0.05);
    EXPECT_LT(played.rms(onset[2] + size_t(80 * ticks), left - 64, 0), 100.0) << "silence before the sequence";
}

// "main_volume" from "sound.json" applies from the start: at 0 the stream flows
// to the device but holds nothing audible.
TEST(SoundRun, AMainVolumeOfZeroFromTheSoundFileSilencesTheWholeRun) {
    cvtest::TempDir dir;
    fs::create_directories(dir / kSettings);
    std::ofstream(dir / kSettings / "sound.json") << R"({"main_volume": 0, "mute_unfocused": true})";
    const fs::path device = dir / "device.raw";
    const cvtest::RunResult r = run_scene(dir.path(), device);
    ASSERT_FALSE(r.timed_out) << r.err;
    ASSERT_EQ(r.exit_status, 0) << r.err;
    EXPECT_NE(r.err.find("[cv] main volume: 0% -- the game will be silent"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("audio is audible"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("[cv] first audio buffer queued"), std::string::npos) << r.err;
    const Stereo played = stereo(cvtest::read_file(device), 48000);
    ASSERT_GT(played.frames(), 48000u);
    EXPECT_EQ(played.onset_after(0, 0, 0, 1), played.frames());
    EXPECT_EQ(played.onset_after(0, 1, 0, 1), played.frames());
}
