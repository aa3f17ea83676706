#pragma once
// The audio path's state for a run: the volume and focus rules, the staging
// buffers of the queue callback, the output device and its resampler, the
// device watch and the audio task's record.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <vector>

#include "port/audio_output.h"
#include "port/audio_resampler.h"
#include "port/audio_sink.h"
#include "port/audio_task_runner.h"
#include "rsp/ucode_data_loader.h"

namespace cv::detail {

struct AudioCallbacksState {
    std::atomic<int> main_volume{100};
    std::atomic<bool> mute_unfocused{true};
    std::atomic<bool> focused{true};

    std::vector<int16_t> staging;
    std::vector<int16_t> output;
    bool first_queued = false;
    bool first_audible = false;
    std::atomic<uint64_t> first_audible_ns{0};
    unsigned non_audio_reports = 0;
};

struct AudioOutputState {
    AudioDeviceState state;
    AudioResampler resampler;
    std::mutex device_mutex;
    // Conversion load since the last report.
    uint64_t load_ns = 0;
    uint64_t load_frames = 0;
    uint64_t load_report_ns = static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
    // Null: the SDL device.
    std::atomic<const AudioSink*> sink{nullptr};
};

struct AudioDeviceWatchState {
    std::atomic<uint32_t> removed{0};
    std::atomic<bool> lost{false};
    uint64_t next_attempt_ns = 0;  // main thread only
};

struct AudioTaskState {
    AudioTaskRecord record;
    // The microcode-data load keeps its own reports and traced pages.
    rsp::UcodeDataLoader ucode_data;
};

}  // namespace cv::detail
