/*
 * Wraps SDL's queued audio calls in a constant table of function pointers. Callers reach it
 * through audio_sink(), which looks up the port's atomic override on each call and falls back to
 * the SDL table when that is null.
 */
#include "port/audio_sink.h"

#include <SDL2/SDL.h>

#include <atomic>

#include "port/port_system.h"

namespace cv {
namespace {

uint32_t sdl_open(const SDL_AudioSpec& desired, SDL_AudioSpec& obtained, int allowed_changes) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &desired, &obtained, allowed_changes);
    // SDL opens a device paused; without this the queue would fill and never drain.
    if (id != 0) SDL_PauseAudioDevice(id, 0);
    return id;
}

void sdl_close(uint32_t id) { SDL_CloseAudioDevice(id); }
int sdl_queue(uint32_t id, const void* data, uint32_t bytes) { return SDL_QueueAudio(id, data, bytes); }
uint32_t sdl_queued_bytes(uint32_t id) { return SDL_GetQueuedAudioSize(id); }
bool sdl_stopped(uint32_t id) { return SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_STOPPED; }

uint32_t sdl_default_rate() {
    char* name = nullptr;
    SDL_AudioSpec spec{};
    const int result = SDL_GetDefaultAudioInfo(&name, &spec, 0);
    // The name is SDL's allocation and ours to release; it stays null if the query fails, which
    // SDL_free accepts.
    SDL_free(name);
    return result != 0 || spec.freq <= 0 ? 0 : static_cast<uint32_t>(spec.freq);
}

const char* sdl_error() { return SDL_GetError(); }

const AudioSink kSdl{sdl_open, sdl_close, sdl_queue, sdl_queued_bytes, sdl_stopped, sdl_default_rate, sdl_error};

}  // namespace

const AudioSink& audio_sink() {
    const AudioSink* sink = port_system().audio_output.sink.load();
    return sink != nullptr ? *sink : kSdl;
}
void set_audio_sink(const AudioSink* sink) { port_system().audio_output.sink.store(sink); }

}  // namespace cv
