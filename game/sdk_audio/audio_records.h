#pragma once
// The audio library's game data and the messages of its parameter updates.
#include <cstdint>

namespace game::audio_data {
// The envelope ramps.
inline constexpr uint32_t equal_power_table = 0x8004AD10;  // 128 s16 gains
inline constexpr uint32_t rate_log_table = 0x8004AE10;     // 8 doubles
inline constexpr uint32_t rate_scale = 0x8004D418;         // double
inline constexpr uint32_t rate_fraction_scale = 0x8004D420;  // double
inline constexpr uint32_t audio_globals_ptr = 0x800498F0;  // word: the synth_state, 0 while closed
inline constexpr uint32_t time_unit = 0x8004D370;          // double: time units per second
inline constexpr uint32_t fx_depth_divisor_param = 0x8004D3C0;  // double
inline constexpr uint32_t resample_ratio_limit = 0x8004D458;  // double
inline constexpr uint32_t resample_ratio_max = 0x8004D460;    // float
inline constexpr uint32_t fx_depth_divisor_init = 0x8004D398;  // double
inline constexpr uint32_t fx_default_list = 0x8004ACC8;
}  // namespace game::audio_data

// Messages of the parameter updates and of the filters' parameter routines.
namespace game::synth_msg {
inline constexpr uint32_t free_voice = 0, set_source = 1, add_source = 2, add_update = 3, reset = 4, set_wave = 5,
                          set_output = 6, set_pitch = 7, unity_pitch = 8, start = 9, set_volume = 11, set_pan = 12,
                          start_voice_full = 13, start_voice = 14, stop_voice = 15, set_fx_mix = 16;
}  // namespace game::synth_msg
