/*
 * Measures how well the game keeps the audio device fed, and can also dump the queued samples to
 * WAV files. A begin call sets the rate and period, then each queued buffer updates run totals and
 * a window of about two seconds, which is logged and restarted from within record_buffer. Extra
 * queue readings may arrive between buffers. The public entry points that change window or dump
 * state take one mutex, and the private helpers rely on it being held. The free functions at the
 * end forward to a single process-wide instance.
 */
#include "port/audio_stats.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

#include "common/log.h"
#include "runtime/config_path.h"

namespace cv {

// Unset, empty and exactly "0" mean off; anything else is on, even "00" or "false".
bool audio_switch_on(const char* value) {
    return value != nullptr && value[0] != '\0' && std::string(value) != "0";
}

AudioStats::AudioStats(Options options) : o_(std::move(options)) {
    // A caller may supply its own clock; the fallback is monotonic, so the intervals taken from it
    // cannot run backwards.
    if (!o_.clock_ns)
        o_.clock_ns = [] {
            return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                             std::chrono::steady_clock::now().time_since_epoch())
                                             .count());
        };
}

void AudioStats::reset_window(uint64_t now) {
    window_start_ = now;
    buffers_ = total_frames_ = 0;
    smallest_ = largest_ = 0;
    peak_ = 0;
    window_underruns_ = 0;
    q_min_ = q_max_ = 0;
    q_sum_ = q_count_ = 0;
    q_seen_ = false;
    // The level left by the last buffer carries over, since report() balances what was queued
    // against what drained from this starting point.
    start_level_ = latest_level_;
}

void AudioStats::begin(uint32_t rate, uint32_t period, uint32_t default_rate, uint32_t buffer) {
    if (!o_.stats && !o_.dump) return;
    std::lock_guard lock(mutex_);
    if (o_.stats) {
        // For example, 1024 frames at 48000 Hz come to 21.3 ms.
        const double ms = rate == 0 ? 0.0 : double(period) * 1000.0 / double(rate);
        if (default_rate == 0) {
            cvlog::log_to(o_.out, cvlog::Audio,
                          "device: asked %u Hz, %u-frame buffer (%.1f ms); the machine's default device did "
                          "not say what it runs at",
                          rate, period, ms);
        } else {
            char with_buffer[64] = "";
            if (buffer != 0) std::snprintf(with_buffer, sizeof with_buffer, " with a %u-frame buffer", buffer);
            cvlog::log_to(o_.out, cvlog::Audio,
                          "device: asked %u Hz, %u-frame buffer (%.1f ms); the default device runs at %u Hz%s%s", rate,
                          period, ms, default_rate, with_buffer, default_rate != rate ? " -- SDL is resampling" : "");
        }
        rate_ = rate;
        period_ = period;
        // Must be cleared before reset_window, which copies it into the window's starting level;
        // frames counted for an earlier device would otherwise skew the silence estimate.
        latest_level_ = 0;
        reset_window(o_.clock_ns());
    }
    if (o_.dump) start_dump(rate);
}

void AudioStats::start_dump(uint32_t rate) {
    dump_.close();
    // Counted even if the open below fails, so each attempt gets a file name of its own within the
    // run.
    ++dumps_opened_;
    // Kept so that write_dump can carry on in a new file at the same rate.
    dump_rate_ = rate;
    const std::string name = "cv-audio-" + std::to_string(dumps_opened_) + "-" + std::to_string(rate) + "Hz.wav";
    const std::filesystem::path path = o_.dump_folder / name;
    if (!dump_.open(path, rate)) {
        cvlog::log_to(o_.out, cvlog::Audio, "could not open %s for the dump", path.c_str());
        return;
    }
    cvlog::log_to(o_.out, cvlog::Audio, "dumping what is handed to SDL to %s", path.c_str());
}

void AudioStats::write_dump(const int16_t* samples, size_t count) {
    // Whole frames only; a full file is finished and the dump goes on in the next.
    while (count > 0 && dump_.is_open()) {
        if (dump_.room() < 4) {
            start_dump(dump_rate_);
            continue;
        }
        // Dividing first keeps to whole frames of 4 bytes, or 2 values: room for 10 bytes gives 2
        // frames, so 4 values.
        const size_t n = static_cast<size_t>(std::min<uint64_t>(count, dump_.room() / 4 * 2));
        dump_.write(samples, n);
        samples += n;
        count -= n;
    }
}

void AudioStats::queue_sample(uint32_t q) {
    if (!q_seen_ || q < q_min_) q_min_ = q;
    if (!q_seen_ || q > q_max_) q_max_ = q;
    q_sum_ += q;
    ++q_count_;
    q_seen_ = true;
}

void AudioStats::record_buffer(uint32_t queued_frames, const int16_t* samples, size_t count) {
    std::lock_guard lock(mutex_);
    const uint64_t now = o_.clock_ns();
    // fetch_add returns the count before this buffer, so 0 marks the first one. That one naturally
    // finds an empty queue and is not an underrun; a later one that does means the device had run
    // dry.
    if (buffers_total_.fetch_add(1) == 0) {
        first_buffer_ns_ = now;
    } else if (queued_frames == 0) {
        underruns_.fetch_add(1);
        ++window_underruns_;
        if (now - first_buffer_ns_ > 1000000000ull) late_underruns_.fetch_add(1);
    }
    // The totals above are kept even with both switches off, because finish() logs them
    // regardless.
    if (!o_.stats && !o_.dump) return;
    if (o_.dump) write_dump(samples, count);
    if (!o_.stats) return;
    queue_sample(queued_frames);
    const uint32_t frames = static_cast<uint32_t>(count / 2);
    if (buffers_ == 0 || frames < smallest_) smallest_ = frames;
    largest_ = std::max(largest_, frames);
    total_frames_ += frames;
    ++buffers_;
    // The queue as it stands once this buffer has joined it; queued_frames was the level before.
    latest_level_ = queued_frames + frames;
    for (size_t i = 0; i < count; ++i) {
        // Widened to int so that -32768 can be negated.
        const int v = samples[i];
        peak_ = std::max(peak_, static_cast<uint32_t>(v < 0 ? -v : v));
    }
    // Checked only when a buffer arrives, so a window lasts at least 2 s and longer after a stall;
    // report() therefore divides by the real elapsed time.
    if (now - window_start_ > 1999999999ull) {
        report(now);
        reset_window(now);
    }
}

void AudioStats::record_queue(uint32_t queued_frames) {
    if (!o_.stats) return;
    std::lock_guard lock(mutex_);
    queue_sample(queued_frames);
}

void AudioStats::report(uint64_t now) {
    const double s = double(now - window_start_) / 1e9;
    // Guards the divisions by elapsed time and by buffer count below.
    if (s <= 0 || buffers_ == 0) return;
    auto ms = [this](double frames) { return rate_ == 0 ? 0.0 : frames * 1000.0 / double(rate_); };
    const uint64_t avg = q_count_ == 0 ? 0 : q_sum_ / q_count_;
    cvlog::log_to(o_.out, cvlog::Audio, "%.2f s at %u Hz: %.0f buffers/s of %.0f frames (%u-%u)", s, rate_,
                  double(buffers_) / s, double(total_frames_) / double(buffers_), smallest_, largest_);
    cvlog::log_to(o_.out, cvlog::Audio,
                  "  queue %u / %llu / %u frames (%.1f / %.1f / %.1f ms), device period %u frames (%.1f ms)", q_min_,
                  static_cast<unsigned long long>(avg), q_max_, ms(q_min_), ms(double(avg)), ms(q_max_), period_,
                  ms(period_));
    const double wanted = double(rate_) * s;
    const auto total = static_cast<unsigned long long>(total_frames_);
    // A queue that held at least one period at every reading is taken as proof that the device was
    // never short, so no estimate is needed.
    if (q_seen_ && q_min_ >= period_) {
        cvlog::log_to(o_.out, cvlog::Audio,
                      "  produced %llu frames, the device wanted %.0f: nothing zero-filled (the queue never "
                      "fell below one period)",
                      total, wanted);
    } else {
        // Frames drained are the starting level plus those produced, less what is still queued;
        // whatever else the device wanted was silence. At 48000 Hz over 2 s it wants 96000:
        // starting at 2000, producing 90000 and ending at 1000 drains 91000, leaving 5000 frames
        // of silence, or 5.2%.
        const double silence =
            wanted - (double(start_level_) - double(latest_level_) + double(total_frames_));
        if (silence > 0)
            cvlog::log_to(o_.out, cvlog::Audio,
                          "  produced %llu frames, the device wanted %.0f: %.0f frames of silence inserted "
                          "(%.1f%% of the window)",
                          total, wanted, silence, silence * 100.0 / wanted);
        else
            cvlog::log_to(o_.out, cvlog::Audio, "  produced %llu frames, the device wanted %.0f: no silence inserted",
                          total, wanted);
    }
    cvlog::log_to(o_.out, cvlog::Audio, "  peak amplitude %d of 32767, %llu underruns", static_cast<int>(peak_),
                  static_cast<unsigned long long>(window_underruns_));
}

void AudioStats::finish() {
    std::lock_guard lock(mutex_);
    // Closed before the early return, so a dump is finished even if no buffer ever came.
    dump_.close();
    if (buffers_total_.load() == 0) return;
    cvlog::log_to(o_.out, cvlog::Audio, "%llu buffers queued, %llu underruns (%llu after the first second), %llu "
                  "failed queue calls",
                  static_cast<unsigned long long>(buffers_total_.load()),
                  static_cast<unsigned long long>(underruns_.load()),
                  static_cast<unsigned long long>(late_underruns_.load()),
                  static_cast<unsigned long long>(failed_queues_.load()));
}

namespace {

AudioStats& process_stats() {
    // Built once, on first use, so the environment switches are read then and later changes to
    // them have no effect.
    static AudioStats stats([] {
        AudioStats::Options o;
        o.stats = audio_switch_on(std::getenv("CV_AUDIO_STATS"));
        o.dump = audio_switch_on(std::getenv("CV_AUDIO_DUMP"));
        if (o.dump) o.dump_folder = vuderu::get_config_path();
        return o;
    }());
    return stats;
}

}  // namespace

void audio_stats_begin(uint32_t rate, uint32_t period, uint32_t default_rate, uint32_t buffer) {
    process_stats().begin(rate, period, default_rate, buffer);
}
void audio_stats_record_buffer(uint32_t queued_frames, const int16_t* samples, size_t count) {
    process_stats().record_buffer(queued_frames, samples, count);
}
void audio_stats_record_queue(uint32_t queued_frames) { process_stats().record_queue(queued_frames); }
uint64_t audio_stats_record_failed_queue() { return process_stats().record_failed_queue(); }
void audio_stats_finish() { process_stats().finish(); }
const AudioStats& audio_stats() { return process_stats(); }

}  // namespace cv
