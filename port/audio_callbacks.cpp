#include "port/audio_callbacks.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <vector>

#include "common/log.h"
#include "port/audio_output.h"
#include "port/audio_stats.h"
#include "port/audio_task_runner.h"

namespace cv {
namespace {

std::atomic<int> g_main_volume{100};
std::atomic<bool> g_mute_unfocused{true};
std::atomic<bool> g_focused{true};

std::vector<int16_t> g_staging;
std::vector<int16_t> g_output;
bool g_first_queued = false;
bool g_first_audible = false;
unsigned g_non_audio_reports = 0;

}  // namespace

void set_main_volume(double value) {
    const int v = static_cast<int>(std::lround(std::clamp(value, 0.0, 100.0)));
    if (g_main_volume.exchange(v) == v) return;
    cvlog::log(cvlog::General, "main volume: %d%%%s", v,
               v == 0 ? " -- the game will be silent until the Sound tab's Main Volume is raised" : "");
    std::fflush(stderr);
}
int main_volume() { return g_main_volume.load(); }
void set_mute_when_unfocused(bool on) {
    if (g_mute_unfocused.exchange(on) == on) return;
    cvlog::log(cvlog::General, "mute when not in focus: %s", on ? "on" : "off");
}
bool mute_when_unfocused() { return g_mute_unfocused.load(); }
void set_window_focused(bool focused) { g_focused.store(focused); }

void stage_samples(const int16_t* in, size_t count, int v, int16_t* out) {
    size_t k = 0;
    for (; k + 1 < count; k += 2) {
        out[k] = in[k + 1];
        out[k + 1] = in[k];
    }
    if (k < count) out[k] = in[k];
    if (v <= 0) {
        std::fill(out, out + count, int16_t{0});
    } else if (v < 100) {
        for (size_t i = 0; i < count; ++i) out[i] = static_cast<int16_t>(out[i] * v / 100);
    }
}

size_t frames_remaining_for(uint32_t queued_bytes) {
    const uint64_t game = device_to_game_frames(queued_bytes / 4);
    const uint64_t headroom = audio_device_state().headroom_frames;
    return game > headroom ? static_cast<size_t>(game - headroom) : 0;
}

void queue_samples(int16_t* samples, size_t count) {
    AudioDeviceState& s = audio_device_state();
    if (s.device_id == 0) return;
    if (!g_first_queued) {
        g_first_queued = true;
        cvlog::log(cvlog::General, "first audio buffer queued: %zu frames at %u Hz", count / 2, s.game_rate);
        std::fflush(stderr);
    }
    int v = std::clamp(g_main_volume.load(), 0, 100);
    if (g_mute_unfocused.load() && !g_focused.load()) v = 0;
    g_staging.resize(count);
    stage_samples(samples, count, v, g_staging.data());
    resampler_convert(g_staging.data(), count, g_output);
    audio_stats_record_buffer(SDL_GetQueuedAudioSize(s.device_id) / 4, g_output.data(), g_output.size());
    SDL_QueueAudio(s.device_id, g_output.data(), static_cast<Uint32>(g_output.size() * 2) & ~1u);
    if (!g_first_audible && std::any_of(g_staging.begin(), g_staging.end(), [](int16_t x) { return x != 0; })) {
        g_first_audible = true;
        cvlog::log(cvlog::General, "audio is audible (first non-silent buffer after %zu frames)", count / 2);
        std::fflush(stderr);
    }
}

size_t get_frames_remaining() {
    const AudioDeviceState& s = audio_device_state();
    if (s.device_id == 0) return 0;
    const uint32_t queued = SDL_GetQueuedAudioSize(s.device_id);
    audio_stats_record_queue(queued / 4);
    return frames_remaining_for(queued);
}

void set_frequency(uint32_t rate) {
    AudioDeviceState& s = audio_device_state();
    if (rate == s.game_rate && s.device_id != 0) return;
    s.game_rate = rate;
    if (s.device_id != 0 && audio_resampling_enabled()) {
        s.headroom_frames = static_cast<uint32_t>(uint64_t{rate} * audio_headroom_ms() / 1000);
        resampler_setup(rate, s.device_rate);
    } else {
        open_audio_device();
    }
}

RspUcodeFunc* get_rsp_microcode(const OSTask* task) {
    if ((task->ucode & 0xFFFFFF) == kGameAudioMicrocode) {
        record_audio_task(*task);
        return run_audio_task;
    }
    if (g_non_audio_reports < 5) {
        ++g_non_audio_reports;
        cvlog::log(cvlog::General, "non-audio RSP task: type %u ucode 0x%08X", task->type, task->ucode);
        std::fflush(stderr);
    }
    return skip_unknown_microcode;
}

n64os::AudioCallbacks port_audio_callbacks() {
    n64os::AudioCallbacks set;
    set.queue_samples = queue_samples;
    set.get_frames_remaining = get_frames_remaining;
    set.set_frequency = set_frequency;
    return set;
}

n64os::RspMicrocodeCallbacks port_rsp_microcode_callbacks() {
    n64os::RspMicrocodeCallbacks set;
    set.get_rsp_microcode = get_rsp_microcode;
    return set;
}

}  // namespace cv
