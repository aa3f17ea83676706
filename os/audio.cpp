/*
 * Passes sample buffers and the output rate to the installed audio callbacks and works out how
 * much queued audio to report. The rate sits in an atomic shared through os_system(), and the
 * remaining-bytes calculation reads it back. Missing callbacks are skipped, yet the rate is still
 * stored.
 */
#include "os/audio.h"

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "os/callbacks.h"
#include "os/os_system.h"
#include "runtime/rdram.h"

namespace n64os {
namespace {
std::atomic<uint32_t>& audio_rate() { return os_system().audio_rate; }
}  // namespace

void init_audio() { set_audio_frequency(48000); }

void set_audio_frequency(uint32_t rate) {
    if (auto set = audio_callbacks().set_frequency) {
        set(rate);
    }
    audio_rate().store(rate);
}

uint32_t audio_frequency() { return audio_rate().load(); }

void queue_audio_buffer(uint8_t* rdram, uint32_t address, uint32_t byte_length) {
    uint32_t samples = byte_length / 2;
    if (samples != 0) {
        if (auto queue = audio_callbacks().queue_samples) {
            queue(reinterpret_cast<int16_t*>(vuderu::rdram_at(rdram, address)), samples);
        }
    }
}

float parse_audio_buffer_offset(const char* value) {
    constexpr float kDefault = 2.5f;
    if (value == nullptr || *value == '\0') {
        return kDefault;
    }
    char* end = nullptr;
    errno = 0;
    float f = std::strtof(value, &end);
    // The negated range test also rejects NaN, which fails both comparisons. Trailing text is
    // accepted, so "3x" gives 3.
    if (end == value || errno != 0 || !(f >= 0.0f && f < 64.0f)) {
        return kDefault;
    }
    return f;
}

float audio_buffer_offset() {
    static const float offset = parse_audio_buffer_offset(std::getenv("GNT_AUDIO_BUFFER"));
    return offset;
}

uint32_t get_remaining_audio_bytes() {
    uint32_t queued = 100;
    if (auto remaining = audio_callbacks().get_frames_remaining) {
        queued = static_cast<uint32_t>(4 * remaining());
    }
    float per_frame = static_cast<float>(audio_rate().load() / 60);
    uint32_t held_back = static_cast<uint32_t>(std::trunc(per_frame * (2.0f * audio_buffer_offset())));
    // The comparison stops the unsigned subtraction from wrapping. At 48000 and offset 2.5,
    // held_back is 800 * 5 = 4000, so 1500 remaining frames give 6000 - 4000 = 2000.
    return held_back > queued ? 0 : queued - held_back;
}

}  // namespace n64os
