#pragma once
// The port's audio callbacks and its choice of microcode for RSP tasks: the
// game's buffers are put in left-right order, scaled by the main volume,
// resampled to the device's rate and queued to the SDL device.
#include <cstddef>
#include <cstdint>

#include "os/callbacks.h"
#include "rsp/rsp_state.h"
#include "runtime/os_task.h"

namespace cv {

void queue_samples(int16_t* samples, size_t count);
size_t get_frames_remaining();
void set_frequency(uint32_t rate);

// The game's audio microcode runs through the port's audio runner; any other
// task is reported (the first five) and skipped.
RspUcodeFunc* get_rsp_microcode(const OSTask* task);

// The sets handed to the OS emulation.
n64os::AudioCallbacks port_audio_callbacks();
n64os::RspMicrocodeCallbacks port_rsp_microcode_callbacks();

// Main volume 0..100 (rounded, clamped); mute when the window loses focus.
void set_main_volume(double value);
int main_volume();
void set_mute_when_unfocused(bool on);
bool mute_when_unfocused();
// The window's focus as SDL's window events last told it (focused until told otherwise).
void set_window_focused(bool focused);
bool window_focused();

// When the first buffer with a sound in it was queued (steady clock, ns; 0 before).
uint64_t first_audible_queued_ns();

// Puts a buffer in left-right order and applies volume `v` (0..100) in place of
// a copy: out[2k] = in[2k+1], out[2k+1] = in[2k]; an odd last value is copied.
void stage_samples(const int16_t* in, size_t count, int v, int16_t* out);

// Game frames still in hand for `queued_bytes` on the device, less the
// headroom; never more than one second's worth (a device that stopped playing
// keeps what was queued to it).
size_t frames_remaining_for(uint32_t queued_bytes);

}  // namespace cv
