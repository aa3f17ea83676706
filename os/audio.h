#pragma once
// The audio interface: output rate, finished sample buffers, buffered amount.
#include <cstdint>

namespace n64os {

void init_audio();  // set_audio_frequency(48000)
void set_audio_frequency(uint32_t rate);
uint32_t audio_frequency();
// Hands `byte_length / 2` 16-bit samples at the RDRAM address to the port.
void queue_audio_buffer(uint8_t* rdram, uint32_t address, uint32_t byte_length);
// Bytes still queued for output, less the held-back amount that keeps the
// game a little ahead ("GNT_AUDIO_BUFFER" video frames, default 2.5).
uint32_t get_remaining_audio_bytes();
// The held-back amount in video frames.
float audio_buffer_offset();
// Parses a "GNT_AUDIO_BUFFER" value: accepted in [0, 64), else 2.5.
float parse_audio_buffer_offset(const char* value);

}  // namespace n64os
