/*
 * Opens, adopts and closes the SDL output device and converts the game's samples to its rate.
 * Opening is split in two: open_output_device asks SDL and returns the result without changing the
 * device state, and use_output_device then installs it, so a slow open needs no lock. Headroom and
 * resampler both derive from the game rate in the shared state, which must therefore be set before
 * a device is put in use.
 */
#include "port/audio_output.h"

#include <SDL2/SDL_audio.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/log.h"
#include "port/audio_resampler.h"
#include "port/audio_sink.h"
#include "port/audio_stats.h"
#include "port/port_system.h"

namespace cv {
namespace {

detail::AudioOutputState& st() { return port_system().audio_output; }


uint64_t now_ns() {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

// Reads a leading decimal number and ignores what follows it, so "12ms" gives 12; `ok` is false
// when there are no digits to read.
long parse_long(const char* value, bool& ok) {
    char* end = nullptr;
    const long v = std::strtol(value, &end, 10);
    ok = end != value;
    return v;
}

}  // namespace

AudioDeviceState& audio_device_state() { return st().state; }
std::mutex& audio_device_mutex() { return st().device_mutex; }

// An absent value gives the default, while text without a number, zero or a negative gives no
// headroom at all.
uint32_t parse_headroom_ms(const char* value) {
    if (value == nullptr) return 30;
    bool ok = false;
    const long v = parse_long(value, ok);
    if (!ok || v <= 0) return 0;
    return v > 0xFFFFFFFFL ? 0xFFFFFFFFu : static_cast<uint32_t>(v);
}

uint16_t parse_period_frames(const char* value) {
    if (value == nullptr) return 512;
    bool ok = false;
    const long v = parse_long(value, ok);
    // Unlike the headroom, an unreadable or too small period falls back to the default; one above
    // 65535 is capped to fit SDL's 16-bit field.
    if (!ok || v < 32) return 512;
    return v > 0xFFFF ? 0xFFFF : static_cast<uint16_t>(v);
}

bool audio_resampling_enabled() {
    static const bool enabled = std::getenv("CV_AUDIO_NO_RESAMPLE") == nullptr;
    return enabled;
}
uint32_t audio_headroom_ms() {
    static const uint32_t ms = parse_headroom_ms(std::getenv("CV_AUDIO_HEADROOM_MS"));
    return ms;
}
uint16_t audio_period_frames() {
    static const uint16_t frames = parse_period_frames(std::getenv("CV_AUDIO_PERIOD"));
    return frames;
}
bool audio_load_stats_enabled() {
    static const bool on = audio_switch_on(std::getenv("CV_AUDIO_STATS"));
    return on;
}

uint32_t default_device_rate() {
    const uint32_t rate = audio_sink().default_rate();
    return rate == 0 ? 48000 : rate;
}

void close_audio_device() {
    if (st().state.device_id == 0) return;
    audio_sink().close(st().state.device_id);
    st().state.device_id = 0;
}

std::optional<OpenedDevice> open_output_device(uint32_t game_rate, bool quiet) {
    const bool resample = audio_resampling_enabled();
    SDL_AudioSpec desired{};
    desired.freq = static_cast<int>(resample ? default_device_rate() : game_rate);
    desired.format = AUDIO_S16LSB;
    desired.channels = 2;
    desired.samples = audio_period_frames();
    desired.callback = nullptr;
    SDL_AudioSpec obtained{};
    const AudioSink& sink = audio_sink();
    // Only the frequency may come back different, and only when the port resamples. Otherwise SDL
    // converts from the game's rate itself, as it does for format and channel count in both cases.
    const uint32_t id = sink.open(desired, obtained, resample ? SDL_AUDIO_ALLOW_FREQUENCY_CHANGE : 0);
    if (id == 0) {
        if (!quiet) cvlog::log(cvlog::General, "SDL_OpenAudioDevice failed: %s", sink.error());
        return std::nullopt;
    }
    return OpenedDevice{id, static_cast<uint32_t>(obtained.freq), obtained.samples, obtained.channels};
}

void use_output_device(const OpenedDevice& device) {
    // Compared before the new rate overwrites the old one below.
    const bool same_rate = device.rate == st().state.device_rate;
    st().state.device_id = device.id;
    st().state.device_rate = device.rate;
    // At 32000 Hz and 30 ms this is 960 frames; the product is formed in 64 bits so that a large
    // headroom setting cannot wrap it.
    st().state.headroom_frames = static_cast<uint32_t>(uint64_t{st().state.game_rate} * audio_headroom_ms() / 1000);
    // A device back at the rate of the one it replaces goes on with the same
    // conversion, statistics and dump.
    if (same_rate && st().resampler.in_rate() == st().state.game_rate) return;
    resampler_setup(st().state.game_rate, st().state.device_rate);
    const bool resample = audio_resampling_enabled();
    audio_stats_begin(st().state.device_rate, device.period, resample ? st().state.device_rate : default_device_rate(), 0);
}

void open_audio_device() {
    close_audio_device();
    const std::optional<OpenedDevice> device = open_output_device(st().state.game_rate, false);
    if (!device) return;
    cvlog::log(cvlog::General,
               "audio device open at %u Hz, %u channels, %u-frame period, holding %u of the game's frames (%u "
               "ms) in hand",
               device->rate, device->channels, device->period,
               static_cast<uint32_t>(uint64_t{st().state.game_rate} * audio_headroom_ms() / 1000), audio_headroom_ms());
    st().state.device_rate = 0;  // a fresh open sets everything up
    use_output_device(*device);
}

void resampler_setup(uint32_t in_rate, uint32_t out_rate) { st().resampler.setup(in_rate, out_rate); }

void resampler_convert(const int16_t* samples, size_t count, std::vector<int16_t>& out) {
    // The plain copy stays out of the load figures.
    if (!st().resampler.enabled()) {
        st().resampler.convert(samples, count, out);
        return;
    }
    const uint64_t start = now_ns();
    st().resampler.convert(samples, count, out);
    if (!audio_load_stats_enabled()) return;
    const uint64_t end = now_ns();
    st().load_ns += end - start;
    st().load_frames += out.size() / 2;
    // Reports at most once in four seconds, then starts a new window: 40 ms spent converting in 4
    // s reads as 1.00%.
    if (end - st().load_report_ns >= 4000000000ull) {
        const double seconds = double(end - st().load_report_ns) / 1e9;
        cvlog::log(cvlog::Audio, "conversion: %.2f%% of one core (%.0f frames a second)",
                   double(st().load_ns) / 1e9 * 100.0 / seconds, double(st().load_frames) / seconds);
        st().load_ns = 0;
        st().load_frames = 0;
        st().load_report_ns = end;
    }
}

// Rounds down: 1024 device frames at 48000 Hz are 682 game frames at 32000 Hz. With the resampler
// disabled, or no device rate known yet, the count is returned unchanged.
uint64_t device_to_game_frames(uint64_t frames) {
    if (!st().resampler.enabled() || st().state.device_rate == 0) return frames;
    return frames * st().state.game_rate / st().state.device_rate;
}

uint64_t remaining_frames_bound() { return st().state.game_rate; }

}  // namespace cv
