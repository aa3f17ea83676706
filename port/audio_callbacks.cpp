/*
 * Connects the game's audio calls to the SDL output device and chooses the handler for its RSP
 * audio tasks. Each buffer is put in sample order, scaled by the volume, resampled and queued,
 * while the game learns from the queue's depth how much is left to play. Volume, mute and focus
 * are atomics that other threads may set at any time and that the next buffer picks up. Device
 * state is used under the device mutex.
 */
#include "port/audio_callbacks.h"

#include <SDL2/SDL_audio.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "common/log.h"
#include "port/audio_device_watch.h"
#include "port/audio_output.h"
#include "port/audio_sink.h"
#include "port/audio_stats.h"
#include "port/audio_task_runner.h"
#include "port/port_system.h"

namespace cv {
namespace {

detail::AudioCallbacksState& st() { return port_system().audio_callbacks; }


}  // namespace

void set_main_volume(double value) {
    // Clamped, then rounded to a whole percent: 49.6 becomes 50, and 130 becomes 100. The exchange
    // keeps an unchanged value from being logged again.
    const int v = static_cast<int>(std::lround(std::clamp(value, 0.0, 100.0)));
    if (st().main_volume.exchange(v) == v) return;
    cvlog::log(cvlog::General, "main volume: %d%%%s", v,
               v == 0 ? " -- the game will be silent until the Sound tab's Main Volume is raised" : "");
    std::fflush(stderr);
}
int main_volume() { return st().main_volume.load(); }
void set_mute_when_unfocused(bool on) {
    if (st().mute_unfocused.exchange(on) == on) return;
    cvlog::log(cvlog::General, "mute when not in focus: %s", on ? "on" : "off");
}
bool mute_when_unfocused() { return st().mute_unfocused.load(); }
void set_window_focused(bool focused) { st().focused.store(focused); }
bool window_focused() { return st().focused.load(); }

// RDRAM keeps big-endian words as host words, so the two 16-bit samples of each word arrive
// swapped: {20, 10, 40, 30} becomes {10, 20, 30, 40}. The buffers must not overlap, because out[k]
// is written before in[k] is read. An odd last sample is copied as it is.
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
        // The product is computed as int, so it cannot overflow, and the division rounds toward
        // zero: -1001 at 50 gives -500.
        for (size_t i = 0; i < count; ++i) out[i] = static_cast<int16_t>(out[i] * v / 100);
    }
}

// A queued frame is 4 bytes, two 16-bit samples. The depth is converted to frames at the game's
// rate, capped, and reduced by the headroom: 1200 game frames with a headroom of 400 report 800,
// while 300 report 0 instead of wrapping around.
size_t frames_remaining_for(uint32_t queued_bytes) {
    const uint64_t game = std::min(device_to_game_frames(queued_bytes / 4), remaining_frames_bound());
    const uint64_t headroom = audio_device_state().headroom_frames;
    return game > headroom ? static_cast<size_t>(game - headroom) : 0;
}

// The game's audio thread and the main thread (which closes and reopens a
// device that went away) meet at the device mutex; the audio thread never
// waits there: while the main thread holds it the device is changing, and a
// buffer handed over meanwhile is dropped.
void queue_samples(int16_t* samples, size_t count) {
    std::unique_lock lock(audio_device_mutex(), std::try_to_lock);
    if (!lock.owns_lock()) return;
    AudioDeviceState& s = audio_device_state();
    const AudioSink& sink = audio_sink();
    // Staging, output and the first-buffer flags are used below with the mutex held.
    if (s.device_id == 0 || sink.stopped(s.device_id)) return;
    if (!st().first_queued) {
        st().first_queued = true;
        cvlog::log(cvlog::General, "first audio buffer queued: %zu frames at %u Hz", count / 2, s.game_rate);
        std::fflush(stderr);
    }
    int v = std::clamp(st().main_volume.load(), 0, 100);
    // Muting replaces the volume for this buffer only, so the setting survives and sound returns
    // with the focus.
    if (st().mute_unfocused.load() && !st().focused.load()) v = 0;
    st().staging.resize(count);
    stage_samples(samples, count, v, st().staging.data());
    resampler_convert(st().staging.data(), count, st().output);
    // The depth is read before this buffer is added, so the statistics show what was left when it
    // arrived.
    audio_stats_record_buffer(sink.queued_bytes(s.device_id) / 4, st().output.data(), st().output.size());
    // The failure counter is reached only when queueing fails, and only the first failure is
    // logged.
    if (sink.queue(s.device_id, st().output.data(), static_cast<Uint32>(st().output.size() * 2) & ~1u) != 0 &&
        audio_stats_record_failed_queue() == 1) {
        cvlog::log(cvlog::General, "SDL_QueueAudio failed: %s (later failures are only counted)", sink.error());
        std::fflush(stderr);
    }
    // Tested after the volume was applied, so buffers silenced by volume 0 or by muting do not
    // count as audible.
    if (!st().first_audible && std::any_of(st().staging.begin(), st().staging.end(), [](int16_t x) { return x != 0; })) {
        st().first_audible = true;
        st().first_audible_ns.store(static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                           std::chrono::steady_clock::now().time_since_epoch())
                                                           .count()));
        cvlog::log(cvlog::General, "audio is audible (first non-silent buffer after %zu frames)", count / 2);
        std::fflush(stderr);
    }
}

size_t get_frames_remaining() {
    std::unique_lock lock(audio_device_mutex(), std::try_to_lock);
    // A busy mutex, like a closed or stopped device, reads as nothing queued, so the caller is not
    // held up.
    if (!lock.owns_lock()) return 0;
    const AudioDeviceState& s = audio_device_state();
    const AudioSink& sink = audio_sink();
    if (s.device_id == 0 || sink.stopped(s.device_id)) return 0;
    const uint32_t queued = sink.queued_bytes(s.device_id);
    audio_stats_record_queue(queued / 4);
    return frames_remaining_for(queued);
}

void set_frequency(uint32_t rate) {
    // Unlike the two calls above, this one waits for the mutex, because a rate change must not be
    // dropped.
    std::lock_guard lock(audio_device_mutex());
    AudioDeviceState& s = audio_device_state();
    if (rate == s.game_rate && s.device_id != 0) return;
    s.game_rate = rate;
    // A device that went away is opened again by the main thread, at this rate.
    if (s.device_id == 0 && audio_device_lost()) return;
    // With resampling the open device keeps its own rate and only the conversion changes. The
    // headroom is milliseconds turned into game frames, in 64 bits so the product fits: 32000 Hz
    // and 20 ms give 640.
    if (s.device_id != 0 && audio_resampling_enabled()) {
        s.headroom_frames = static_cast<uint32_t>(uint64_t{rate} * audio_headroom_ms() / 1000);
        resampler_setup(rate, s.device_rate);
    } else {
        // Reached for the first open, or when the device itself has to follow the game's rate. The
        // mutex is still held during the call.
        open_audio_device();
    }
}

uint64_t first_audible_queued_ns() { return st().first_audible_ns.load(); }

RspUcodeFunc* get_rsp_microcode(const OSTask* task) {
    // Only the low 24 bits are compared, so 0x80001000 and 0x00001000 count as the same microcode
    // address.
    if ((task->ucode & 0xFFFFFF) == kGameAudioMicrocode) {
        record_audio_task(*task);
        return run_audio_task;
    }
    // Only the first five such tasks are logged, but each one still gets a function to run.
    if (st().non_audio_reports < 5) {
        ++st().non_audio_reports;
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
