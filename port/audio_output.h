#pragma once
// The host side of the game's audio stream: one SDL audio device in queue mode,
// the port's resampler from the game's rate to the device's, and a headroom of
// the game's frames kept in hand. The audio callbacks run on one game thread
// at a time; the main thread closes and reopens the device when it goes away
// (port/audio_device_watch.h). The device mutex guards the state and the
// resampler between the two.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

namespace cv {

// The device and rates (0: no device open).
struct AudioDeviceState {
    uint32_t device_id = 0;
    uint32_t device_rate = 0;
    uint32_t game_rate = 32000;
    uint32_t headroom_frames = 0;
};
AudioDeviceState& audio_device_state();
std::mutex& audio_device_mutex();

// The switches, each read once.
bool audio_resampling_enabled();  // "CV_AUDIO_NO_RESAMPLE" absent
uint32_t audio_headroom_ms();      // "CV_AUDIO_HEADROOM_MS", default 30
uint16_t audio_period_frames();    // "CV_AUDIO_PERIOD", default 512
bool audio_load_stats_enabled();   // "CV_AUDIO_STATS"

// The parsing rules of the switches (null: absent).
uint32_t parse_headroom_ms(const char* value);
uint16_t parse_period_frames(const char* value);

// The default output device's rate, or 48000 when SDL does not say.
uint32_t default_device_rate();

// A device opened for the game's rate and not yet in use.
struct OpenedDevice {
    uint32_t id = 0;
    uint32_t rate = 0;
    uint16_t period = 0;
    uint8_t channels = 0;
};
// Opens the default device for `game_rate` (the device's own rate when the
// port resamples); says why when it cannot, unless `quiet`. Takes no lock.
std::optional<OpenedDevice> open_output_device(uint32_t game_rate, bool quiet);
// Makes `device` the one in use (caller holds the device mutex): headroom,
// resampler and statistics follow its rate.
void use_output_device(const OpenedDevice& device);

// Close and open again, saying so (caller holds the device mutex, or no other
// thread runs audio).
void open_audio_device();
void close_audio_device();

void resampler_setup(uint32_t in_rate, uint32_t out_rate);
// Converts `count` interleaved s16 values into `out` (cleared first); a copy
// when the resampler is disabled.
void resampler_convert(const int16_t* samples, size_t count, std::vector<int16_t>& out);

// Device frames as the game's frames.
uint64_t device_to_game_frames(uint64_t frames);

// The most game frames the remaining-frames answer gives: one second's worth.
uint64_t remaining_frames_bound();

}  // namespace cv
