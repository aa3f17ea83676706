#pragma once
// The host side of the game's audio stream: one SDL audio device in queue mode,
// the port's resampler from the game's rate to the device's, and a headroom of
// the game's frames kept in hand. Used only from the audio callbacks, which run
// on one game thread at a time.
#include <cstddef>
#include <cstdint>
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

void open_audio_device();
void close_audio_device();

void resampler_setup(uint32_t in_rate, uint32_t out_rate);
// Converts `count` interleaved s16 values into `out` (cleared first); a copy
// when the resampler is disabled.
void resampler_convert(const int16_t* samples, size_t count, std::vector<int16_t>& out);

// Device frames as the game's frames.
uint64_t device_to_game_frames(uint64_t frames);

}  // namespace cv
