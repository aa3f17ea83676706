// The port's windowed-sinc resampler: set-up, rounding, DC gain, streaming, and
// band-limited tones against sox's very-high-quality rate conversion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "port/audio_resampler.h"
#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"

namespace {

using cv::AudioResampler;

std::vector<int16_t> stereo_tones(uint32_t rate, size_t frames, std::initializer_list<double> freqs, double amp) {
    std::vector<int16_t> v(2 * frames);
    for (size_t i = 0; i < frames; ++i) {
        double l = 0, r = 0;
        for (double f : freqs) {
            l += amp * std::sin(2 * std::numbers::pi * f * double(i) / rate);
            r += amp * std::cos(2 * std::numbers::pi * f * double(i) / rate);
        }
        v[2 * i] = static_cast<int16_t>(std::lround(l));
        v[2 * i + 1] = static_cast<int16_t>(std::lround(r));
    }
    return v;
}

// Converts in pieces of `chunk` frames, as the game hands its buffers over.
std::vector<int16_t> convert_all(AudioResampler& rs, const std::vector<int16_t>& in, size_t chunk) {
    std::vector<int16_t> all, part;
    for (size_t i = 0; i < in.size(); i += 2 * chunk) {
        const size_t n = std::min(2 * chunk, in.size() - i);
        rs.convert(in.data() + i, n, part);
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

std::vector<int16_t> sox_convert(const std::vector<int16_t>& in, uint32_t from, uint32_t to) {
    cvtest::TempDir dir;
    std::string bytes(in.size() * 2, '\0');
    std::memcpy(bytes.data(), in.data(), bytes.size());  // host order is little-endian
    cvtest::write_file(dir / "in.raw", bytes);
    cvtest::RunOptions opt;
    const std::string raw[] = {"-t", "raw", "-e", "signed-integer", "-b", "16", "-c", "2", "-L"};
    for (const auto& a : raw) opt.args.push_back(a);
    opt.args.insert(opt.args.end(), {"-r", std::to_string(from), (dir / "in.raw").string()});
    for (const auto& a : raw) opt.args.push_back(a);
    opt.args.insert(opt.args.end(), {"-r", std::to_string(to), (dir / "out.raw").string(), "rate", "-v"});
    const cvtest::RunResult r = cvtest::run_program("/usr/bin/sox", opt);
    EXPECT_EQ(r.exit_status, 0) << r.err;
    const std::string out = cvtest::read_file(dir / "out.raw");
    std::vector<int16_t> v(out.size() / 2);
    std::memcpy(v.data(), out.data(), v.size() * 2);
    return v;
}

// SNR of `got` against `want` (both interleaved) over frames [from, to).
double snr_db(const std::vector<int16_t>& got, const std::vector<int16_t>& want, size_t from, size_t to) {
    double sig = 0, noise = 0;
    for (size_t i = 2 * from; i < 2 * to; ++i) {
        sig += double(want[i]) * want[i];
        noise += (double(got[i]) - want[i]) * (double(got[i]) - want[i]);
    }
    return 10 * std::log10(sig / std::max(noise, 1e-9));
}

TEST(AudioResampler, SetUpFor32To48AndFor48To44) {
    AudioResampler rs;
    testing::internal::CaptureStderr();
    rs.setup(32000, 48000);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[cv] resampling 32000 -> 48000 Hz in the port (64 taps, 64.0 source samples of kernel)\n");
    EXPECT_TRUE(rs.enabled());
    EXPECT_DOUBLE_EQ(rs.step(), 2.0 / 3.0);
    EXPECT_DOUBLE_EQ(rs.half_width(), 32.0);
    EXPECT_EQ(rs.kernel().size(), 256u * 32 + 8);
    EXPECT_FLOAT_EQ(rs.kernel()[0], 0.91f);
    rs.setup(48000, 44100);
    EXPECT_NEAR(rs.half_width(), 34.83, 0.01);
    EXPECT_NEAR(rs.kernel()[0] / 2, 0.418, 0.001);
}

TEST(AudioResampler, EqualRatesCopy) {
    AudioResampler rs;
    testing::internal::CaptureStderr();
    rs.setup(32000, 32000);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[cv] no resampling needed (32000 Hz both sides)\n");
    const std::vector<int16_t> in = {1, -2, 3, -4};
    std::vector<int16_t> out = {9};
    rs.convert(in.data(), in.size(), out);
    EXPECT_EQ(out, in);
}

TEST(AudioResampler, RoundsHalvesAwayFromZeroAndSaturates) {
    EXPECT_EQ(cv::resampler_to_s16(0.5f), 1);
    EXPECT_EQ(cv::resampler_to_s16(-0.5f), -1);
    EXPECT_EQ(cv::resampler_to_s16(32767.6f), 32767);
    EXPECT_EQ(cv::resampler_to_s16(-40000.0f), -32768);
}

TEST(AudioResampler, NoOutputUntilTheHistoryIsPrimedThenUnityDcGain) {
    AudioResampler rs;
    testing::internal::CaptureStderr();
    rs.setup(32000, 48000);
    testing::internal::GetCapturedStderr();
    std::vector<int16_t> out;
    const std::vector<int16_t> dc(2 * 33, 1234);  // 33 + 33 frames: not yet past ceil(W) + 1 + W + 1
    rs.convert(dc.data(), dc.size(), out);
    EXPECT_TRUE(out.empty());
    const std::vector<int16_t> more(2 * 3000, 1234);
    rs.convert(more.data(), more.size(), out);
    ASSERT_GT(out.size(), 4000u);
    // After the leading silence has left the kernel, every frame is the constant.
    for (size_t i = 2 * 60; i < out.size(); ++i) ASSERT_NEAR(out[i], 1234, 1) << i;
}

struct SoxCase {
    uint32_t from, to;
    size_t chunk;
};

class AgainstSox : public ::testing::TestWithParam<SoxCase> {};

TEST_P(AgainstSox, BandLimitedTonesMatch) {
    const SoxCase c = GetParam();
    const size_t frames = c.from / 2;  // half a second
    const std::vector<int16_t> in = stereo_tones(c.from, frames, {440.0, 3000.0, 9000.0}, 6000.0);
    AudioResampler rs;
    testing::internal::CaptureStderr();
    rs.setup(c.from, c.to);
    testing::internal::GetCapturedStderr();
    const std::vector<int16_t> ours = convert_all(rs, in, c.chunk);
    const std::vector<int16_t> sox = sox_convert(in, c.from, c.to);
    ASSERT_GT(sox.size(), 0u);
    // Our output frame i sits at source frame i * step (the leading silence
    // ends exactly at frame 0), as sox's does.
    const size_t n = std::min(ours.size(), sox.size()) / 2;
    const size_t edge = c.to / 50;  // leave 20 ms at both ends
    ASSERT_GT(n, 3 * edge);
    const double snr = snr_db(ours, sox, edge, n - edge);
    // And against the tones themselves.
    std::vector<int16_t> ideal(2 * n);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) * c.from / c.to;
        double l = 0, r = 0;
        for (double f : {440.0, 3000.0, 9000.0}) {
            l += 6000.0 * std::sin(2 * std::numbers::pi * f * t / c.from);
            r += 6000.0 * std::cos(2 * std::numbers::pi * f * t / c.from);
        }
        ideal[2 * i] = static_cast<int16_t>(std::lround(l));
        ideal[2 * i + 1] = static_cast<int16_t>(std::lround(r));
    }
    const double snr_ideal = snr_db(ours, ideal, edge, n - edge);
    std::printf("%u -> %u Hz: SNR against sox %.1f dB, against the tones %.1f dB\n", c.from, c.to, snr, snr_ideal);
    EXPECT_GT(snr, 75.0);
    EXPECT_GT(snr_ideal, 75.0);
    // DC gain: the mean level of a constant matches sox's.
    std::vector<int16_t> dc(2 * frames, -2500);
    AudioResampler rd;
    testing::internal::CaptureStderr();
    rd.setup(c.from, c.to);
    testing::internal::GetCapturedStderr();
    const std::vector<int16_t> ours_dc = convert_all(rd, dc, c.chunk);
    const std::vector<int16_t> sox_dc = sox_convert(dc, c.from, c.to);
    double a = 0, b = 0;
    const size_t m = std::min(ours_dc.size(), sox_dc.size()) / 2;
    for (size_t i = 2 * edge; i < 2 * (m - edge); ++i) {
        a += ours_dc[i];
        b += sox_dc[i];
    }
    EXPECT_NEAR(a / b, 1.0, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Rates, AgainstSox,
                         ::testing::Values(SoxCase{32000, 48000, 534}, SoxCase{48000, 44100, 800},
                                           SoxCase{22050, 48000, 367}),
                         [](const ::testing::TestParamInfo<SoxCase>& info) {
                             return std::to_string(info.param.from) + "to" + std::to_string(info.param.to);
                         });

}  // namespace

// The processor-specific converter and the baseline one agree to the last bit
// of rounding on a noisy stereo signal, for both directions of conversion.
TEST(AudioResampler, WideVectorsAgreeWithTheBaseline) {
    for (const auto& [from, to] : {std::pair<uint32_t, uint32_t>{32000, 48000}, {48000, 44100}}) {
        SCOPED_TRACE(from);
        std::vector<int16_t> in(2 * 5000);
        uint32_t x = 12345;
        for (auto& v : in) {
            x = x * 1664525u + 1013904223u;
            v = static_cast<int16_t>(x >> 16);
        }
        std::vector<int16_t> wide, base, chunk;
        for (const bool allowed : {true, false}) {
            cv::resampler_allow_wide_vectors(allowed);
            AudioResampler rs;
            testing::internal::CaptureStderr();
            rs.setup(from, to);
            testing::internal::GetCapturedStderr();
            std::vector<int16_t>& all = allowed ? wide : base;
            for (size_t at = 0; at < in.size(); at += 2 * 700) {
                rs.convert(in.data() + at, std::min<size_t>(2 * 700, in.size() - at), chunk);
                all.insert(all.end(), chunk.begin(), chunk.end());
            }
        }
        cv::resampler_allow_wide_vectors(true);
        ASSERT_EQ(wide.size(), base.size());
        ASSERT_GT(wide.size(), 8000u);
        for (size_t i = 0; i < wide.size(); ++i) ASSERT_NEAR(wide[i], base[i], 1) << i;
    }
}

// The converter's exact output on a noisy stereo signal, for each instruction
// set and three pairs of rates: FNV-1a of the samples as the converter made
// them when these figures were taken. A change to a product, a sum or their
// order shows here, so speed work can be checked to change no sample.
TEST(AudioResampler, OutputStaysBitExact) {
    struct Golden {
        uint32_t from, to;
        bool wide;
        uint64_t hash;
        size_t values;
    };
    const Golden goldens[] = {
        {32000, 48000, true, 0x09419149175830E4ull, 17902},  {32000, 48000, false, 0x3C1B1FB672451B46ull, 17902},
        {48000, 44100, true, 0xFD03FD25AD62E1EFull, 10960},  {48000, 44100, false, 0x540FE28A8F11974Aull, 10960},
        {22050, 48000, true, 0xB26D6BDD9F3B4A30ull, 25980},  {22050, 48000, false, 0x0D0427A77A4B64C6ull, 25980},
        // Downward, with kept weights and taps past the vector blocks.
        {48000, 32000, true, 0x8A11F2587743D771ull, 7936},   {48000, 32000, false, 0xBA0B54A15A1D80BEull, 7936},
    };
    for (const Golden& g : goldens) {
        SCOPED_TRACE(std::to_string(g.from) + " -> " + std::to_string(g.to) + (g.wide ? " wide" : " baseline"));
        std::vector<int16_t> in(2 * 6000);
        uint32_t x = 987654321;
        for (auto& v : in) {
            x = x * 1664525u + 1013904223u;
            v = static_cast<int16_t>(x >> 16);
        }
        cv::resampler_allow_wide_vectors(g.wide);
        AudioResampler rs;
        testing::internal::CaptureStderr();
        rs.setup(g.from, g.to);
        testing::internal::GetCapturedStderr();
        const std::vector<int16_t> out = convert_all(rs, in, 534);
        cv::resampler_allow_wide_vectors(true);
        uint64_t h = 1469598103934665603ull;
        for (int16_t v : out) {
            h ^= static_cast<uint16_t>(v);
            h *= 1099511628211ull;
        }
        EXPECT_EQ(out.size(), g.values);
        EXPECT_EQ(h, g.hash);
    }
}

// Rate pairs whose output frames fall on a few phases keep each phase's weights.
// With them kept the output is the same, bit for bit, as with every frame's
// weights formed afresh: up and down (48 -> 36 kHz has taps past the vector
// blocks on both sides, left ones only when a frame lands on a source frame), on
// a stream long enough for the position to drift onto new fractions and for
// tap sets to push each other out of their slots, for both instruction sets.
TEST(AudioResampler, KeptWeightsGiveTheSameSamples) {
    const std::pair<uint32_t, uint32_t> pairs[] = {
        {32000, 48000}, {16000, 48000}, {11025, 44100}, {48000, 32000}, {48000, 36000}, {44100, 22050}};
    std::vector<int16_t> in(2 * 60000);
    uint32_t x = 24680;
    for (auto& v : in) {
        x = x * 1664525u + 1013904223u;
        v = static_cast<int16_t>(x >> 16);
    }
    for (const auto& [from, to] : pairs) {
        for (const bool wide : {true, false}) {
            SCOPED_TRACE(std::to_string(from) + " -> " + std::to_string(to) + (wide ? " wide" : " baseline"));
            cv::resampler_allow_wide_vectors(wide);
            std::vector<int16_t> kept, fresh;
            for (const bool allowed : {true, false}) {
                cv::resampler_allow_weight_cache(allowed);
                AudioResampler rs;
                testing::internal::CaptureStderr();
                rs.setup(from, to);
                testing::internal::GetCapturedStderr();
                (allowed ? kept : fresh) = convert_all(rs, in, 534);
            }
            cv::resampler_allow_weight_cache(true);
            cv::resampler_allow_wide_vectors(true);
            ASSERT_EQ(kept.size(), fresh.size());
            ASSERT_GT(kept.size(), 50000u);
            EXPECT_TRUE(kept == fresh);
            for (size_t i = 0; i < kept.size(); ++i) ASSERT_EQ(kept[i], fresh[i]) << i;
        }
    }
}

// A first buffer (or several) holding fewer frames than the kernel reaches over
// gives no output yet and is kept for the next; the stream then goes on as one
// long buffer would, to within rounding. Short buffers once sized the output
// from a negative count and ended the program.
TEST(AudioResampler, BuffersShorterThanTheKernelsReachAreKeptForLater) {
    std::vector<int16_t> in(2 * 3000);
    uint32_t x = 13579;
    for (auto& v : in) {
        x = x * 1664525u + 1013904223u;
        v = static_cast<int16_t>(static_cast<int32_t>(x >> 16) / 4);
    }
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "wide" : "baseline");
        cv::resampler_allow_wide_vectors(wide);
        AudioResampler whole, pieces;
        testing::internal::CaptureStderr();
        whole.setup(32000, 48000);
        pieces.setup(32000, 48000);
        testing::internal::GetCapturedStderr();
        std::vector<int16_t> want, got, part;
        whole.convert(in.data(), in.size(), want);
        // Nothing at all, one frame, then a few frames at a time.
        pieces.convert(in.data(), 0, part);
        EXPECT_TRUE(part.empty());
        size_t at = 0;
        for (const size_t frames : {size_t{1}, size_t{3}, size_t{20}}) {
            pieces.convert(in.data() + at, 2 * frames, part);
            EXPECT_TRUE(part.empty()) << frames;
            at += 2 * frames;
        }
        while (at < in.size()) {
            const size_t n = std::min<size_t>(2 * 7, in.size() - at);
            pieces.convert(in.data() + at, n, part);
            got.insert(got.end(), part.begin(), part.end());
            at += n;
        }
        cv::resampler_allow_wide_vectors(true);
        ASSERT_GT(want.size(), 8000u);
        ASSERT_NEAR(double(got.size()), double(want.size()), 4.0);
        for (size_t i = 0; i < std::min(got.size(), want.size()); ++i) ASSERT_NEAR(got[i], want[i], 1) << i;
    }
}
