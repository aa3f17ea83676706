#pragma once
// Optional aids for the audio stream handed to SDL: rolling statistics printed
// every two seconds ("CV_AUDIO_STATS") and a WAV dump of exactly what is queued
// ("CV_AUDIO_DUMP"), numbered files "cv-audio-<n>-<rate>Hz.wav" in the settings
// folder. A dump that reaches the most a WAV file can describe goes on in the
// next numbered file. Counted always: buffers, underruns (a buffer that finds
// the device's queue empty, the first excepted: the device played silence)
// and failed queue calls.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>

#include "port/wav_dump.h"

namespace cv {

// The rule of both switches: on when set to a non-empty value other than "0".
bool audio_switch_on(const char* value);

class AudioStats {
public:
    struct Options {
        bool stats = false;
        bool dump = false;
        std::filesystem::path dump_folder;
        std::function<uint64_t()> clock_ns;  // monotonic nanoseconds
        std::FILE* out = stderr;
    };
    explicit AudioStats(Options options);

    void begin(uint32_t rate, uint32_t period, uint32_t default_rate, uint32_t buffer);
    void record_buffer(uint32_t queued_frames, const int16_t* samples, size_t count);
    void record_queue(uint32_t queued_frames);
    // Returns the count so far, this one included.
    uint64_t record_failed_queue() { return failed_queues_.fetch_add(1) + 1; }
    // The closing line ("<n> buffers queued, ...") when anything was queued,
    // and the dump's file closed.
    void finish();

    uint64_t buffers() const { return buffers_total_.load(); }
    uint64_t underruns() const { return underruns_.load(); }
    // Underruns more than a second after the first buffer.
    uint64_t late_underruns() const { return late_underruns_.load(); }
    uint64_t failed_queues() const { return failed_queues_.load(); }
    uint32_t dumps_opened() const { return dumps_opened_; }
    WavDump& dump() { return dump_; }

private:
    void reset_window(uint64_t now);
    void queue_sample(uint32_t q);
    void report(uint64_t now);
    void start_dump(uint32_t rate);
    void write_dump(const int16_t* samples, size_t count);

    Options o_;
    std::mutex mutex_;
    uint64_t window_start_ = 0;
    uint32_t rate_ = 0, period_ = 0;
    uint64_t buffers_ = 0, total_frames_ = 0;
    uint32_t smallest_ = 0, largest_ = 0;
    uint32_t latest_level_ = 0, start_level_ = 0;
    uint32_t q_min_ = 0, q_max_ = 0;
    uint64_t q_sum_ = 0, q_count_ = 0;
    bool q_seen_ = false;
    uint32_t peak_ = 0;
    WavDump dump_;
    uint32_t dump_rate_ = 0;
    uint32_t dumps_opened_ = 0;
    uint64_t first_buffer_ns_ = 0;
    uint64_t window_underruns_ = 0;
    std::atomic<uint64_t> buffers_total_{0}, underruns_{0}, late_underruns_{0}, failed_queues_{0};
};

// The process's statistics, set up from the switches on first use; the dump
// goes to the runtime's configuration folder.
void audio_stats_begin(uint32_t rate, uint32_t period, uint32_t default_rate, uint32_t buffer);
void audio_stats_record_buffer(uint32_t queued_frames, const int16_t* samples, size_t count);
void audio_stats_record_queue(uint32_t queued_frames);
uint64_t audio_stats_record_failed_queue();
void audio_stats_finish();
const AudioStats& audio_stats();

}  // namespace cv
