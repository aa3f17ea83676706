/*
 * Recovers from the loss of the output device without holding up the audio thread. The removal
 * hook only records an id; each maintenance step takes that id, detaches and closes the device,
 * then tries a reopen when one is due. The device mutex covers changes to the shared device state,
 * while closing the removed device and opening its successor happen outside it.
 */
#include "port/audio_device_watch.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <optional>

#include "common/log.h"
#include "port/audio_output.h"
#include "port/audio_sink.h"
#include "port/audio_stats.h"
#include "port/port_system.h"

namespace cv {
namespace {

constexpr uint64_t kRetryNs = 1000000000ull;

detail::AudioDeviceWatchState& st() { return port_system().audio_device_watch; }


void say(const char* text) {
    cvlog::log(cvlog::General, "%s", text);
    std::fflush(stderr);
}

// Detaches the removed device under the lock and closes it outside.
void close_removed(uint32_t removed, uint64_t now_ns) {
    uint32_t id = 0;
    {
        std::lock_guard lock(audio_device_mutex());
        AudioDeviceState& s = audio_device_state();
        // A removal of some other device, or of one already replaced, leaves the current stream
        // alone.
        if (s.device_id != removed) return;
        id = s.device_id;
        s.device_id = 0;
        st().lost.store(true);
    }
    audio_sink().close(id);
    // Due at once, so the reopen is tried in the same maintenance step that closed the device.
    st().next_attempt_ns = now_ns;
    say("audio device removed: closed it; opening the default device again once a second until one is there");
}

void try_reopen(uint64_t now_ns) {
    st().next_attempt_ns = now_ns + kRetryNs;
    uint32_t game_rate = 0;
    {
        std::lock_guard lock(audio_device_mutex());
        if (audio_device_state().device_id != 0) {  // the game opened one itself meanwhile
            st().lost.store(false);
            return;
        }
        game_rate = audio_device_state().game_rate;
    }
    const std::optional<OpenedDevice> device = open_output_device(game_rate, true);
    if (!device) return;
    {
        std::lock_guard lock(audio_device_mutex());
        // The open ran without the lock, so the game may have opened a device in the meantime;
        // then the new one is surplus and is closed unused.
        if (audio_device_state().device_id != 0) {
            audio_sink().close(device->id);
        } else {
            use_output_device(*device);
        }
        st().lost.store(false);
    }
    cvlog::log(cvlog::General, "audio device back: the default device is open at %u Hz, %u channels, %u-frame period",
               device->rate, device->channels, device->period);
    std::fflush(stderr);
}

}  // namespace

void audio_device_removed(uint32_t device_id, bool capture) {
    // Zero means no removal is pending, so it is never stored as an id.
    if (!capture && device_id != 0) st().removed.store(device_id);
}

void maintain_audio_device(uint64_t now_ns) {
    if (const uint32_t removed = st().removed.exchange(0); removed != 0) close_removed(removed, now_ns);
    if (st().lost.load() && now_ns >= st().next_attempt_ns) try_reopen(now_ns);
}

bool audio_device_lost() { return st().lost.load(); }

void shutdown_audio_output() {
    {
        std::lock_guard lock(audio_device_mutex());
        close_audio_device();
    }
    st().lost.store(false);
    audio_stats_finish();
}

}  // namespace cv
