// End to end: the sound system brought up by the game's own start-up over a
// synthetic cartridge (one bank file, its samples) and synthetic tables; the
// audio thread run on the test's thread, fed retrace messages by the game's
// scheduler broadcast; its audio tasks run through the real task runner and the
// RSP audio microcode; its buffers collected from the audio interface calls. A
// game-thread call of `sound_play` for a synthetic effect whose stream sets
// tempo, program and volume and plays three notes must come out of the audio
// interface as three tones at the stream's times and pitches, with silence
// before, between and after them. Further cases: a request made during the
// driver's start-up ticks, a pan parameter, an instrument's tuning and attack
// with a rest, a two-track sequence loaded from the cartridge, and a rising
// loop followed by tied notes.
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/kernel/scheduler.h"
#include "game/sound/sound_data.h"
#include "game/records/kernel_records.h"
#include "game/sdk/sdk_replaced.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk.h"
#include "game/vram/sound.h"
#include "rsp/asp_main.h"
#include "runtime/rsp_tasks.h"
#include "tests/game/sound/driver_scene.h"
#include "tests/game/lz_builder.h"
#include "tests/game/sound/sound_fixture.h"
#include "tests/rsp/asp_support.h"

namespace {

namespace vram = game::vram;
namespace sdk = game::sdk;
namespace snd = game::sound;

// Runtime replacements of the OS calls the audio thread and the DMA cache make.
constexpr uint32_t kAiSetFrequency = 0x80031670, kAiSetNextBuffer = 0x80034F70, kAiGetLength = 0x80033C60,
                   kVirtualToPhysical = 0x80028A10, kPiStartDma = 0x8002BFA0;

// The audio manager's queues and records (game addresses).
constexpr uint32_t kFrameQueue = 0x80091DA0, kReplyQueue = 0x80091EB8, kDmaQueue = 0x80096950;
constexpr uint32_t kAudioThread = 0x80091BF0, kSynthGlobals = 0x80091FD0;
constexpr uint32_t kSchedAudioQueue = game::sched::kScheduler + game::sched::kAudioQueue;
// A scheduler message of kind 32: the audio thread's stop.
constexpr uint32_t kStopMessage = 0x80130400;

constexpr uint32_t kRate = 44100;
constexpr uint32_t kSamplesPerRetrace = 735;  // the audio interface's pace: 44100 / 60
constexpr uint32_t kTickSamples = 221;       // 5000 microseconds at 44100 Hz, rounded

// OSMesgQueue fields.
constexpr uint32_t kMqCount = 0x08, kMqFirst = 0x0C, kMqCapacity = 0x10, kMqMessages = 0x14;

RspUcodeFunc* choose_microcode(const OSTask* task) {
    // The game's audio microcode, as the port recognises it.
    return (task->ucode & 0xFFFFFF) == 0x036530 ? aspMain : nullptr;
}

class SoundEndToEnd : public gametest::SoundTest {
protected:
    SoundEndToEnd() {
        mem().u32(snd::synth_word, 0);  // the synthesizer is not made yet
        vuderu::init_rsp_constants();
        vuderu::set_rsp_microcode_chooser(choose_microcode);
        const asptest::BeMem ucode = asptest::synthetic_microcode_data();
        for (uint32_t i = 0; i < 0xF80; ++i) mem().u8(soundscene::kMicrocodeData + i, ucode.b[i]);
        mem().u16(game::sched::kScheduler + game::sched::kRetraceMsg, 1);
        mem().u16(kStopMessage, 32);
        install_os();
    }
    ~SoundEndToEnd() override { vuderu::set_rsp_microcode_chooser(nullptr); }

    // ---- The OS as the runtime provides it, on one host thread ---------------
    void create_queue(uint32_t q, uint32_t messages, uint32_t capacity) {
        mem().u32(q + 0x00, 0).u32(q + 0x04, 0).u32(q + kMqCount, 0).u32(q + kMqFirst, 0);
        mem().u32(q + kMqCapacity, capacity).u32(q + kMqMessages, messages);
    }
    bool put(uint32_t q, uint32_t message) {
        const uint32_t count = mem().u32(q + kMqCount), cap = mem().u32(q + kMqCapacity);
        if (cap == 0) throw std::runtime_error("message sent to a queue never created: " + hex(q));
        if (count >= cap) return false;
        const uint32_t slot = (mem().u32(q + kMqFirst) + count) % cap;
        mem().u32(mem().u32(q + kMqMessages) + 4 * slot, message);
        mem().u32(q + kMqCount, count + 1);
        return true;
    }
    bool take(uint32_t q, uint32_t destination) {
        const uint32_t count = mem().u32(q + kMqCount), cap = mem().u32(q + kMqCapacity);
        if (count == 0) return false;
        const uint32_t first = mem().u32(q + kMqFirst);
        if (destination != 0) mem().u32(destination, mem().u32(mem().u32(q + kMqMessages) + 4 * first));
        mem().u32(q + kMqFirst, (first + 1) % cap);
        mem().u32(q + kMqCount, count - 1);
        return true;
    }
    static std::string hex(uint32_t v) {
        char s[16];
        std::snprintf(s, sizeof s, "0x%08X", v);
        return s;
    }
    static void ret(vuderu_context* c, uint32_t v) { c->r2 = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(v))); }

    void install_os() {
        fake(kAiSetFrequency).does([](uint8_t*, vuderu_context* c) { ret(c, static_cast<uint32_t>(c->r4)); });
        fake(kVirtualToPhysical).does([](uint8_t*, vuderu_context* c) { ret(c, static_cast<uint32_t>(c->r4) & 0x1FFFFFFF); });
        fake(sdk::osSetIntMask).returns({1});
        fake(sdk::osCreateMesgQueue).does([this](uint8_t*, vuderu_context* c) {
            create_queue(static_cast<uint32_t>(c->r4), static_cast<uint32_t>(c->r5), static_cast<uint32_t>(c->r6));
        });
        threads_ = &fake(sdk::osCreateThread);
        starts_ = &fake(sdk::osStartThread);
        fake(sdk::osSendMesg).does([this](uint8_t*, vuderu_context* c) {
            const uint32_t q = static_cast<uint32_t>(c->r4), m = static_cast<uint32_t>(c->r5);
            if (q == kSchedAudioQueue) return ret(c, run_audio_task(m));
            if (put(q, m)) return ret(c, 0);
            if (static_cast<uint32_t>(c->r6) == 1) throw std::runtime_error("blocking send to the full queue " + hex(q));
            ret(c, 0xFFFFFFFF);
        });
        fake(sdk::osRecvMesg).does([this](uint8_t*, vuderu_context* c) {
            const uint32_t q = static_cast<uint32_t>(c->r4), dest = static_cast<uint32_t>(c->r5);
            if (take(q, dest)) return ret(c, 0);
            if (static_cast<uint32_t>(c->r6) != 1) return ret(c, 0xFFFFFFFF);
            // The audio thread waits for the scheduler: the next retrace comes.
            if (q == kFrameQueue) retrace();
            if (!take(q, dest)) throw std::runtime_error("the audio thread waits forever on " + hex(q));
            ret(c, 0);
        });
        fake(kPiStartDma).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t sp = static_cast<uint32_t>(c->r29);
            const uint32_t cart = static_cast<uint32_t>(c->r7) & 0x0FFFFFFF;
            const uint32_t to = vuderu::load_u32(r, sp + 0x10) | 0x80000000, size = vuderu::load_u32(r, sp + 0x14),
                           queue = vuderu::load_u32(r, sp + 0x18);
            if (static_cast<uint32_t>(c->r6) != 0) throw std::runtime_error("PI write to the cartridge");
            if (cart + size > rom().size()) throw std::runtime_error("PI read past the test cartridge at " + hex(cart));
            for (uint32_t i = 0; i < size; ++i) vuderu::store_u8(r, to + i, rom()[cart + i]);
            ++dmas_;
            put(queue, 0);
            ret(c, 0);
        });
        fake(kAiSetNextBuffer).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t from = (static_cast<uint32_t>(c->r4) & 0x1FFFFFFF) | 0x80000000;
            const uint32_t bytes = static_cast<uint32_t>(c->r5);
            buffer_starts_.push_back(out_.size() / 2);
            for (uint32_t i = 0; i < bytes; i += 2) out_.push_back(static_cast<int16_t>(vuderu::load_u16(r, from + i)));
            queued_ += bytes / 4;
            ret(c, 0);
        });
        fake(kAiGetLength).does([this](uint8_t*, vuderu_context* c) {
            const uint64_t played = uint64_t{kSamplesPerRetrace} * retraces_;
            ret(c, queued_ > played ? static_cast<uint32_t>(4 * (queued_ - played)) : 0);
        });
    }

    // The scheduler's part: one audio task run at once by the runtime's task
    // runner, then its reply message sent.
    uint32_t run_audio_task(uint32_t task) {
        const auto* os_task = reinterpret_cast<const OSTask*>(vuderu::rdram_at(rdram(), task + game::sched::kTaskOsTask));
        if (!vuderu::run_rsp_task(rdram(), os_task)) throw std::runtime_error("the audio task failed");
        ++tasks_;
        if (!put(mem().u32(task + game::sched::kTaskQueue), mem().u32(task + game::sched::kTaskMessage)))
            throw std::runtime_error("no room for the audio task's reply");
        return 0;
    }

    // One video retrace: the game thread's work for it, then the scheduler's
    // retrace broadcast to its clients (or the stop, after the last frame).
    void retrace() {
        ++retraces_;
        const uint32_t r = retraces_ - 1;
        if (script_) script_(r);
        if (r >= frames_) {
            put(kFrameQueue, kStopMessage);
            return;
        }
        run(vram::sched_broadcast, game::sched::kScheduler, game::sched::kScheduler + game::sched::kRetraceMsg);
    }

    // Brings the sound system up, then runs the audio thread it created for
    // `frames` retraces on this host thread; `script` runs as the game thread
    // before each retrace.
    void run_sound_system(uint32_t frames, std::function<void(uint32_t retrace)> script) {
        frames_ = frames;
        script_ = std::move(script);
        run(vram::sound_system_init);
        ASSERT_EQ(threads_->count(), 1u);
        ASSERT_EQ(starts_->count(), 1u);
        const gametest::FakeCall& t = threads_->calls()[0];
        EXPECT_EQ(t.a[0], kAudioThread);
        EXPECT_EQ(t.a[2], vram::audio_thread_main);
        EXPECT_EQ(t.stack[1], 12u) << "audio thread priority";
        vuderu_context thread{};
        thread.r29 = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(t.stack[0])));
        thread.r4 = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(t.a[3])));
        get_function(static_cast<int32_t>(t.a[2]))(rdram(), &thread);
        EXPECT_EQ(static_cast<uint32_t>(thread.r29), t.stack[0]) << "the audio thread left its stack pointer moved";
    }

    // ---- The output ------------------------------------------------------------
    int16_t left(std::size_t i) const { return out_[2 * i]; }
    int16_t right(std::size_t i) const { return out_[2 * i + 1]; }
    std::size_t samples() const { return out_.size() / 2; }
    int peak(std::size_t from, std::size_t to) const {
        int m = 0;
        for (std::size_t i = from; i < to && i < samples(); ++i) m = std::max({m, std::abs(left(i)), std::abs(right(i))});
        return m;
    }
    double rms(std::size_t from, std::size_t to, bool right_channel) const {
        double e = 0;
        for (std::size_t i = from; i < to; ++i) {
            const double s = right_channel ? right(i) : left(i);
            e += s * s;
        }
        return std::sqrt(e / static_cast<double>(to - from));
    }
    // First sample from `from` on that exceeds `level` and starts a sustained
    // sound: the next `run` samples have an RMS of at least `level` on the left
    // (samples() if none). A click of a few samples is no onset.
    std::size_t onset_after(std::size_t from, int level, std::size_t run) const {
        for (std::size_t i = from; i + run < samples(); ++i)
            if (std::abs(left(i)) > level && rms(i, i + run, false) >= level) return i;
        return samples();
    }
    // Start of the first run of `run` samples from `from` on whose magnitudes
    // stay at or below `level` (samples() if none).
    std::size_t first_silence(std::size_t from, int level, std::size_t run) const {
        std::size_t start = from;
        for (std::size_t i = from; i < samples(); ++i) {
            if (std::abs(left(i)) > level || std::abs(right(i)) > level) start = i + 1;
            else if (i + 1 - start >= run) return start;
        }
        return samples();
    }
    // The strongest frequency of a channel over [from, to) between 100
    // Hz and 4 kHz: the magnitude of the Hann-windowed Fourier sum scanned in
    // steps of 10 cents, then of 0.1 cent around the best.
    double frequency(std::size_t from, std::size_t to, bool right_channel = false) const {
        std::vector<double> x(to - from);
        const double n = static_cast<double>(x.size());
        for (std::size_t k = 0; k < x.size(); ++k)
            x[k] = (right_channel ? right(from + k) : left(from + k)) * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(k) / n));
        const auto magnitude = [&](double hz) {
            const std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi * hz / kRate);
            std::complex<double> z = 1, sum = 0;
            for (double v : x) sum += v * z, z *= step;
            return std::abs(sum);
        };
        const auto best_in = [&](double lo_cents, double hi_cents, double step) {
            double best = lo_cents, best_m = -1;
            for (double c = lo_cents; c <= hi_cents; c += step) {
                const double m = magnitude(100.0 * std::exp2(c / 1200));
                if (m > best_m) best_m = m, best = c;
            }
            return best;
        };
        const double coarse = best_in(0, 1200 * std::log2(40.0), 10);
        return 100.0 * std::exp2(best_in(coarse - 10, coarse + 10, 0.1) / 1200);
    }

    gametest::Fake* threads_ = nullptr;
    gametest::Fake* starts_ = nullptr;
    std::function<void(uint32_t)> script_;
    uint32_t frames_ = 0, retraces_ = 0, tasks_ = 0, dmas_ = 0;
    uint64_t queued_ = 0;
    std::vector<int16_t> out_;             // the audio interface's samples, left and right
    std::vector<std::size_t> buffer_starts_;  // where each queued buffer begins in them
};

// Note n of the ratio table on a wave of `period` samples, in Hz.
double note_hz(uint32_t note, uint32_t period) { return kRate * static_cast<double>(soundscene::ratio_of(note)) / period; }

double cents(double measured, double expected) { return 1200.0 * std::log2(measured / expected); }

// Tempo 64 (a musical tick every 4 driver ticks), program 1, full volume, then
// three notes of 20 musical ticks at gate 96/128: note 57 with its length and
// gate, note 64 reusing both (the short form), note 60 with its own again; the end.
const std::vector<uint8_t> kThreeNotes = {
    soundscene::cmd::tempo, 64, soundscene::cmd::program, 1, soundscene::cmd::volume, 255,
    57, 20, 96, 100,          // note 57, length 20, gate 96, velocity 100
    104 + 64, 0x80 | 100,     // note 64, kept length and gate, velocity 100
    60, 20, 96, 100,          // note 60
    soundscene::cmd::end,
};
constexpr uint32_t kNotes[3] = {57, 64, 60};
constexpr uint32_t kStartDelay = 6;       // an effect's start delay in driver ticks
constexpr uint32_t kNoteTicks = 20 * 4;   // 20 musical ticks at tempo 64
constexpr uint32_t kGateTicks = 15 * 4;   // (96 x 20) >> 7 musical ticks
constexpr uint32_t kReleaseTicks = 2;     // T[2 + 4 x 0]
constexpr int kSilent = 16, kLoud = 1000;

constexpr uint32_t kStartupTicks = 8;    // driver ticks before the first that drains requests

// The output sample where note `note` (plus `later_ticks` driver ticks) of an
// effect begins when it was requested just before the frame that starts at
// output sample `frame_start`: the driver tick that drains the request is the
// first one synthesized in that frame (never one of the start-up ticks); the
// track waits the effect's start delay, then reads an event every note length.
// The synthesizer applies a tick's updates at its sample time rounded down to 16.
std::size_t onset_sample(std::size_t frame_start, uint32_t note, uint32_t later_ticks = 0) {
    const uint32_t drain = std::max(static_cast<uint32_t>((frame_start + kTickSamples - 1) / kTickSamples), kStartupTicks);
    return (kTickSamples * (drain + kStartDelay + kNoteTicks * note + later_ticks)) & ~std::size_t{15};
}

TEST_F(SoundEndToEnd, SoundPlayComesOutAsThreeNotesAtTheirTimesAndPitches) {
    const soundscene::Instrument programs[2] = {{}, {}};
    soundscene::plant(rdram(), rom(), kThreeNotes, programs);

    constexpr uint32_t kPlayAt = 20, kFrames = 120;  // two seconds
    uint32_t playing_volume = 0, playing_track_word = 0, ended = 1, synth = 0;
    run_sound_system(kFrames, [&](uint32_t r) {
        if (r == 1) synth = mem().u32(snd::synth_word);
        if (r == kPlayAt) run(vram::sound_play, soundscene::kEffectId);
        if (r == kPlayAt + 40) {  // inside the first note
            playing_volume = run(vram::sound_is_playing, soundscene::kEffectId);
            playing_track_word = mem().u32(track(15));
        }
        if (r == kFrames) ended = run(vram::sound_is_playing, soundscene::kEffectId);
    });
    if (HasFatalFailure()) return;

    // The audio manager's queues, the synthesizer on its global record; every
    // retrace gave one audio task; the samples came through the DMA cache.
    for (uint32_t q : {kFrameQueue, kReplyQueue, kDmaQueue}) EXPECT_EQ(mem().u32(q + kMqCapacity), 64u) << hex(q);
    EXPECT_EQ(synth, kSynthGlobals);
    EXPECT_EQ(tasks_, kFrames);
    EXPECT_GT(dmas_, 0u);
    ASSERT_EQ(buffer_starts_.size(), kFrames - 1);  // the last frame's buffer is never queued
    ASSERT_GT(samples(), std::size_t{kFrames - 1} * 700);
    EXPECT_EQ(mem().u32(snd::synth_word), 0u) << "the stop message closes the synthesizer";

    const std::size_t frame_start = buffer_starts_[kPlayAt];
    std::size_t onset_expected[3], release_expected[3], onset[3], quiet[3];
    for (uint32_t i = 0; i < 3; ++i) {
        onset_expected[i] = onset_sample(frame_start, i);
        release_expected[i] = onset_sample(frame_start, i, kGateTicks);
    }
    EXPECT_LE(peak(0, onset_expected[0] - 64), kSilent) << "silence before the effect";
    std::size_t from = frame_start;
    for (uint32_t i = 0; i < 3; ++i) {
        onset[i] = onset_after(from, kLoud, 256);
        ASSERT_LT(onset[i], samples()) << "note " << i << " never sounds";
        quiet[i] = first_silence(onset[i], kSilent, 256);
        from = quiet[i];
    }
    for (uint32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("note " + std::to_string(i));
        const double hz = frequency(onset[i] + 1000, release_expected[i] - 1000);
        const double want = note_hz(kNotes[i], 64);
        std::printf("note %u: onset at sample %zu (expected %zu), silent from %zu (released at %zu), %.3f Hz "
                    "(expected %.3f, %+.2f cents)\n",
                    i, onset[i], onset_expected[i], quiet[i], release_expected[i], hz, want, cents(hz, want));
        EXPECT_NEAR(static_cast<double>(onset[i]), static_cast<double>(onset_expected[i]), 48.0);
        // Released at the gate, silent after the release ramp.
        EXPECT_GE(quiet[i] + 64, release_expected[i]);
        EXPECT_LE(quiet[i], release_expected[i] + kReleaseTicks * kTickSamples + 64);
        EXPECT_NEAR(cents(hz, want), 0.0, 3.0) << hz << " Hz, expected " << want;
        // Centred: both sides carry the same level.
        const double l = rms(onset[i] + 1000, release_expected[i] - 1000, false),
                     rr = rms(onset[i] + 1000, release_expected[i] - 1000, true);
        EXPECT_GT(l, 2000.0);
        EXPECT_NEAR(l / rr, 1.0, 0.05);
        // Nothing sounds between this note and the next.
        if (i < 2) {
            EXPECT_LT(rms(quiet[i], onset[i + 1] - 32, false), 100.0);
        }
    }
    EXPECT_LE(peak(quiet[2], samples()), kSilent) << "the sound ended";

    // While it played: on track 15 (the driver's choice with every track free),
    // at velocity 100 of full volume; afterwards the track is free.
    EXPECT_EQ(playing_volume, 25500u);
    EXPECT_EQ(playing_track_word, soundscene::kEffectId);
    EXPECT_EQ(ended, 0u);
    EXPECT_EQ(mem().u32(track(15)), 0u);
}

// A request made while the driver still counts down its start-up ticks waits
// for the first running tick.
TEST_F(SoundEndToEnd, ARequestBeforeTheDriverRunsWaitsForItsFirstRunningTick) {
    const soundscene::Instrument programs[2] = {{}, {}};
    soundscene::plant(rdram(), rom(), kThreeNotes, programs);
    run_sound_system(30, [&](uint32_t r) {
        if (r == 0) run(vram::sound_play, soundscene::kEffectId);
    });
    if (HasFatalFailure()) return;
    const std::size_t expected = onset_sample(0, 0);
    ASSERT_EQ(expected, (kTickSamples * (kStartupTicks + kStartDelay)) & ~15u);
    EXPECT_LE(peak(0, expected - 64), kSilent);
    const std::size_t onset = onset_after(0, kLoud, 256);
    EXPECT_NEAR(static_cast<double>(onset), static_cast<double>(expected), 48.0);
    const double hz = frequency(onset + 1000, onset + 9000);
    EXPECT_NEAR(cents(hz, note_hz(kNotes[0], 64)), 0.0, 3.0) << hz << " Hz";
}

// The request's parameter byte fixes the pan of the effect: 10 of 0-127 puts it
// to the left by the synthesizer's equal-power gains.
TEST_F(SoundEndToEnd, APanParameterPlacesTheEffectToTheLeft) {
    const soundscene::Instrument programs[2] = {{}, {}};
    soundscene::plant(rdram(), rom(), kThreeNotes, programs);
    constexpr uint32_t kPlayAt = 10;
    run_sound_system(45, [&](uint32_t r) {
        if (r == kPlayAt) run(vram::sound_play_param, soundscene::kEffectId, 10);
    });
    if (HasFatalFailure()) return;
    const std::size_t onset = onset_after(buffer_starts_[kPlayAt], kLoud, 256);
    EXPECT_NEAR(static_cast<double>(onset), static_cast<double>(onset_sample(buffer_starts_[kPlayAt], 0)), 48.0);
    const double l = rms(onset + 1000, onset + 9000, false), rr = rms(onset + 1000, onset + 9000, true);
    const double gain_left = std::cos(10 / 127.0 * std::numbers::pi / 2), gain_right = std::cos(117 / 127.0 * std::numbers::pi / 2);
    EXPECT_NEAR(l / rr, gain_left / gain_right, 0.05 * gain_left / gain_right);
    EXPECT_NEAR(cents(frequency(onset + 1000, onset + 9000), note_hz(kNotes[0], 64)), 0.0, 3.0);
}

// An instrument tuned up by two and a half semitones with an attack of 20
// driver ticks plays a note, rests, and plays another: both notes sound at the
// tuned pitch (interpolated in the ratio table), each rises from an eighth of
// its level, and the rest is silent.
TEST_F(SoundEndToEnd, AnInstrumentsTuningAndAttackAndARest) {
    soundscene::Instrument tuned;
    tuned.transpose = 2;
    tuned.fine = 32;    // x 4 / 256: half a semitone
    tuned.attack = 20;  // T[20] = 20 driver ticks
    const soundscene::Instrument programs[2] = {{}, tuned};
    const std::vector<uint8_t> stream = {
        soundscene::cmd::tempo, 64, soundscene::cmd::program, 1, soundscene::cmd::volume, 255,
        60, 10, 127, 100,          // note 60, 10 musical ticks, gate 127
        soundscene::cmd::rest, 10,  // 10 musical ticks of rest
        104 + 64, 0x80 | 100,      // note 64 with the kept length and gate
        soundscene::cmd::end,
    };
    soundscene::plant(rdram(), rom(), stream, programs);
    constexpr uint32_t kPlayAt = 10;
    run_sound_system(60, [&](uint32_t r) {
        if (r == kPlayAt) run(vram::sound_play, soundscene::kEffectId);
    });
    if (HasFatalFailure()) return;

    const std::size_t frame_start = buffer_starts_[kPlayAt];
    const std::size_t attack = 20 * kTickSamples;
    const uint32_t notes[2] = {60, 64};
    std::size_t from = frame_start, onset[2], quiet[2];
    for (uint32_t i = 0; i < 2; ++i) {
        SCOPED_TRACE("note " + std::to_string(i));
        onset[i] = onset_after(from, kSilent, 256);
        ASSERT_LT(onset[i], samples());
        quiet[i] = first_silence(onset[i], kSilent, 256);
        from = quiet[i];
        // 10 musical ticks of note and 10 of rest: the same spacing as the three notes.
        EXPECT_NEAR(static_cast<double>(onset[i]), static_cast<double>(onset_sample(frame_start, i)), 48.0);
        // Sum 256 n + 2 x 256 + 32 x 4: halfway between two table entries, linearly.
        const float lo = soundscene::ratio_of(notes[i] + 2), hi = soundscene::ratio_of(notes[i] + 3);
        const double want = kRate * static_cast<double>((hi - lo) * 128.0f * 0.00390625f + lo) / 64;
        const double hz = frequency(onset[i] + attack, onset[i] + attack + 3000);
        std::printf("tuned note %u: onset at sample %zu (expected %zu), %.3f Hz (expected %.3f, %+.2f cents)\n", i,
                    onset[i], onset_sample(frame_start, i), hz, want, cents(hz, want));
        EXPECT_NEAR(cents(hz, want), 0.0, 3.0) << hz << " Hz, expected " << want;
        // The attack: from an eighth of the level (an eighth squared of the
        // output's amplitude) up to the full level after its 20 ticks.
        const double full = rms(onset[i] + attack + 200, onset[i] + attack + 3000, false);
        EXPECT_GT(full, 2000.0);
        EXPECT_LT(rms(onset[i], onset[i] + 200, false), 0.1 * full);
        EXPECT_GT(rms(onset[i] + attack / 2, onset[i] + attack / 2 + 200, false), 0.1 * full);
    }
    // The rest is silent until the second note (but for a faint echo of the
    // first note's end from the effect bus).
    EXPECT_LT(quiet[0], onset[1]);
    EXPECT_LT(rms(quiet[0], onset[1] - 32, false), 20.0);
    EXPECT_EQ(onset_after(quiet[0], kLoud / 10, 256), onset_after(onset[1] - 32, kLoud / 10, 256));
}

// Music: a sequence request through `sound_play` stops the music, loads the
// LZ-compressed sequence from the cartridge four ticks later and starts its two
// tracks with a delay of five; track 0 plays note 57 hard left, track 1 note 64
// hard right, together.
TEST_F(SoundEndToEnd, ASequenceIsLoadedAndPlaysItsTracksTogether) {
    const soundscene::Instrument programs[2] = {{}, {}};
    soundscene::plant(rdram(), rom(), {soundscene::cmd::end}, programs);
    namespace cmd = soundscene::cmd;
    const std::vector<uint8_t> left_track = {cmd::tempo, 64, cmd::program, 1, cmd::pan, 0, cmd::volume, 255,
                                             57, 40, 96, 100, cmd::end};
    const std::vector<uint8_t> right_track = {cmd::tempo, 64, cmd::program, 1, cmd::pan, 127, cmd::volume, 255,
                                              64, 40, 96, 100, cmd::end};
    const uint8_t second = static_cast<uint8_t>(4 + left_track.size());
    gametest::LzBlock block;
    block.literal({0, 4, 0, second}).literal(left_track).literal(right_track);
    const std::vector<uint8_t> packed = gametest::lz_range({block.bytes()});
    constexpr uint16_t kSequence = 20;
    constexpr uint32_t kSequenceRom = 0x3000;
    std::copy(packed.begin(), packed.end(), rom().begin() + kSequenceRom);
    mem().u32(0x800479E8 + 4 * (kSequence - 16), kSequenceRom);
    mem().u32(0x80047BF4 + 4 * (kSequence - 16), kSequenceRom + static_cast<uint32_t>(packed.size()));
    // Its row of the sound table: two tracks, bank 0, no group, the first track left to the start (0).
    mem().u8(snd::sound_table + 4 * kSequence + 0, 2);

    constexpr uint32_t kPlayAt = 10;
    uint32_t track_words[2] = {};
    run_sound_system(60, [&](uint32_t r) {
        if (r == kPlayAt) run(vram::sound_play, kSequence);
        if (r == kPlayAt + 30)
            for (uint32_t t = 0; t < 2; ++t) track_words[t] = mem().u32(track(t));
    });
    if (HasFatalFailure()) return;
    EXPECT_EQ(track_words[0], kSequence);
    EXPECT_EQ(track_words[1], kSequence);

    // Drained at the first tick of the frame, loaded four ticks later, then the
    // tracks' start delay of five.
    const uint32_t drain = static_cast<uint32_t>((buffer_starts_[kPlayAt] + kTickSamples - 1) / kTickSamples);
    const std::size_t onset_expected = (kTickSamples * (drain + 4 + 5)) & ~std::size_t{15};
    std::size_t onset[2];
    for (uint32_t side = 0; side < 2; ++side) {
        SCOPED_TRACE(side == 0 ? "left" : "right");
        onset[side] = samples();
        for (std::size_t i = buffer_starts_[kPlayAt]; i + 256 < samples(); ++i)
            if (std::abs(side == 0 ? left(i) : right(i)) > kLoud && rms(i, i + 256, side == 1) >= kLoud) {
                onset[side] = i;
                break;
            }
        ASSERT_LT(onset[side], samples());
        EXPECT_NEAR(static_cast<double>(onset[side]), static_cast<double>(onset_expected), 48.0);
        const double hz = frequency(onset[side] + 1000, onset[side] + 20000, side == 1);
        const double want = note_hz(side == 0 ? 57 : 64, 64);
        std::printf("sequence track %u: onset at sample %zu (expected %zu), %.3f Hz (expected %.3f, %+.2f cents)\n",
                    side, onset[side], onset_expected, hz, want, cents(hz, want));
        EXPECT_NEAR(cents(hz, want), 0.0, 3.0) << hz << " Hz, expected " << want;
    }
    // Hard left and hard right at the same level.
    EXPECT_NEAR(rms(onset[0] + 1000, onset[0] + 20000, false), rms(onset[1] + 1000, onset[1] + 20000, true), 100.0);
}

// Stream flow and legato: a loop played three times whose pitch offset rises
// by a semitone per pass, then a note tied (gate 0) into the next, which only
// changes the pitch of the sounding voice.
TEST_F(SoundEndToEnd, ALoopRisesEachPassAndATiedNoteGlidesOnWithoutAGap) {
    namespace cmd = soundscene::cmd;
    const soundscene::Instrument programs[2] = {{}, {}};
    const std::vector<uint8_t> stream = {
        cmd::tempo, 64, cmd::program, 1, cmd::volume, 255,
        cmd::loop_start, 57, 10, 96, 100, cmd::loop_end, 3, 0, 32,  // three passes, +32 x 8 / 256 each
        60, 10, 0, 100,                                              // tied into the next note
        64, 10, 96, 100,
        cmd::end,
    };
    soundscene::plant(rdram(), rom(), stream, programs);
    constexpr uint32_t kPlayAt = 10;
    run_sound_system(90, [&](uint32_t r) {
        if (r == kPlayAt) run(vram::sound_play, soundscene::kEffectId);
    });
    if (HasFatalFailure()) return;

    const std::size_t frame_start = buffer_starts_[kPlayAt];
    const std::size_t gated = 7 * 4 * kTickSamples;  // (96 x 10) >> 7 musical ticks of sound
    std::size_t from = frame_start;
    for (uint32_t pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE("pass " + std::to_string(pass));
        const std::size_t onset = onset_after(from, kLoud, 256);
        ASSERT_LT(onset, samples());
        const std::size_t expected = onset_sample(frame_start, 0, 40 * pass);
        EXPECT_NEAR(static_cast<double>(onset), static_cast<double>(expected), 48.0);
        const double hz = frequency(onset + 500, onset + gated - 500), want = note_hz(57 + pass, 64);
        std::printf("loop pass %u: onset at sample %zu (expected %zu), %.3f Hz (expected %.3f, %+.2f cents)\n", pass,
                    onset, expected, hz, want, cents(hz, want));
        EXPECT_NEAR(cents(hz, want), 0.0, 3.0) << hz << " Hz, expected " << want;
        from = first_silence(onset, kSilent, 256);
    }
    // The tied pair: one onset, no silence until the second note's release, the
    // pitch changing at the second note's tick.
    const std::size_t onset = onset_after(from, kLoud, 256), second = onset_sample(frame_start, 0, 40 * 4);
    EXPECT_NEAR(static_cast<double>(onset), static_cast<double>(onset_sample(frame_start, 0, 40 * 3)), 48.0);
    const std::size_t quiet = first_silence(onset, kSilent, 256);
    // Released after (96 x 10) >> 7 = 7 musical ticks.
    EXPECT_GE(quiet + 64, onset_sample(frame_start, 0, 40 * 4 + 28)) << "silent before the tied note's release";
    EXPECT_LE(quiet, onset_sample(frame_start, 0, 40 * 4 + 28 + kReleaseTicks) + 64);
    const double first_hz = frequency(onset + 500, second - 500), second_hz = frequency(second + 500, second + gated - 500);
    std::printf("tied notes: %.3f Hz then %.3f Hz, silent from %zu\n", first_hz, second_hz, quiet);
    EXPECT_NEAR(cents(first_hz, note_hz(60, 64)), 0.0, 3.0);
    EXPECT_NEAR(cents(second_hz, note_hz(64, 64)), 0.0, 3.0);
}

}  // namespace
