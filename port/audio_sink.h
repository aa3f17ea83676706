#pragma once
// The SDL calls the audio output makes, as one table: SDL's by default; tests
// hand in a fake to make opens and queue calls fail or a device go away.
#include <SDL2/SDL_audio.h>

#include <cstdint>

namespace cv {

struct AudioSink {
    // Opens the default output device and starts it playing; 0 when none can be
    // opened (the reason from `error`).
    uint32_t (*open)(const SDL_AudioSpec& desired, SDL_AudioSpec& obtained, int allowed_changes) = nullptr;
    void (*close)(uint32_t id) = nullptr;
    // 0 when queued, else negative (the reason from `error`).
    int (*queue)(uint32_t id, const void* data, uint32_t bytes) = nullptr;
    uint32_t (*queued_bytes)(uint32_t id) = nullptr;
    // True once the device has stopped for good (SDL lost it).
    bool (*stopped)(uint32_t id) = nullptr;
    // The default device's rate, 0 when it does not say.
    uint32_t (*default_rate)() = nullptr;
    const char* (*error)() = nullptr;
};

// The table in use.
const AudioSink& audio_sink();
// Replaces it (null: SDL's); only while no audio callback can run.
void set_audio_sink(const AudioSink* sink);

}  // namespace cv
