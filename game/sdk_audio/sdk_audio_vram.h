/*
 * Gives the callers of the audio library its fixed numbers: routine addresses to pass to call(),
 * data addresses to read with the load functions, and the messages that filters and parameter
 * updates carry. Routine addresses sit in vram, data addresses in audio_data and messages in
 * synth_msg. The constants are inline, so many source files can include them without clashing
 * definitions.
 */
#pragma once
// Game addresses of the audio library's routines.
#include <cstdint>

namespace game::vram {
inline constexpr uint32_t audio_heap_init = 0x800305D0;
// Takes two zeros, the heap, an element count and an element size. The fifth argument lies beyond
// a0 to a3, so callers use call_args.
inline constexpr uint32_t audio_heap_alloc = 0x80034A10;
// Takes the new node, then the node it goes after. A list head inside the synth_state can be that
// second node.
inline constexpr uint32_t audio_link = 0x800268C0;
inline constexpr uint32_t audio_unlink = 0x80026890;
inline constexpr uint32_t audio_copy = 0x80031AE0;
inline constexpr uint32_t bank_file_init = 0x80028694;
inline constexpr uint32_t bank_patch_instrument = 0x800285A0;
}  // namespace game::vram

namespace game::vram {
// Takes the filter, its pull routine, its parameter routine and a type, in that order.
inline constexpr uint32_t synth_filter_init = 0x80030480;
inline constexpr uint32_t envmixer_rate = 0x8002E8A4;
inline constexpr uint32_t envmixer_volume = 0x8002EA88;
inline constexpr uint32_t float_frexp = 0x8002E790;
inline constexpr uint32_t float_ldexp = 0x8002E87C;
}  // namespace game::vram

// Game data of the envelope ramps.
namespace game::audio_data {
// 128 entries of 2 bytes fill 0x100 bytes and end exactly at rate_log_table, so an index must stay
// within 0 to 127.
inline constexpr uint32_t equal_power_table = 0x8004AD10;  // 128 s16 gains
inline constexpr uint32_t rate_log_table = 0x8004AE10;     // 8 doubles
inline constexpr uint32_t rate_scale = 0x8004D418;         // double
inline constexpr uint32_t rate_fraction_scale = 0x8004D420;  // double
}  // namespace game::audio_data

namespace game::vram {
inline constexpr uint32_t synth_alloc_voice = 0x800288C8;
inline constexpr uint32_t synth_start_voice = 0x80028F60;
inline constexpr uint32_t synth_start_voice_params = 0x80033D20;
inline constexpr uint32_t synth_stop_voice = 0x80034EE0;
inline constexpr uint32_t synth_set_volume = 0x80026950;
inline constexpr uint32_t synth_set_pitch = 0x8002AB10;
inline constexpr uint32_t synth_set_pan = 0x8002B380;
inline constexpr uint32_t synth_set_fx_mix = 0x80030770;
inline constexpr uint32_t synth_set_fx_param = 0x80028EE0;
inline constexpr uint32_t synth_get_fx_ref = 0x80030930;
// Takes no argument: it finds the pool through audio_globals_ptr. It returns 0 when the pool is
// empty, and the callers then drop the update.
inline constexpr uint32_t synth_param_alloc = 0x8002C6A0;
inline constexpr uint32_t synth_param_free = 0x8002C6D0;
// The result tells only whether the voice was stolen. The voice itself goes through a1, which is
// left untouched when none is found, so the caller must zero that word first.
inline constexpr uint32_t synth_alloc_pvoice = 0x800287E0;
inline constexpr uint32_t synth_free_pvoice = 0x8002C748;
// Runs at the end of synth_audio_frame, moving to the free list what synth_free_pvoice put on the
// released list.
inline constexpr uint32_t synth_collect_pvoices = 0x8002C6E8;
inline constexpr uint32_t synth_next_event_time = 0x8002C7F4;
inline constexpr uint32_t synth_time_to_samples = 0x8002C780;
// Clears the low four bits after rounding, so 100 samples become 96.
inline constexpr uint32_t synth_time_to_samples16 = 0x8002C7CC;
}  // namespace game::vram

namespace game::audio_data {
// Address of the pointer, not of the state: one load is needed to reach the synth_state.
inline constexpr uint32_t audio_globals_ptr = 0x800498F0;  // word: the synth_state, 0 while closed
// Divides time times output rate. With a rate of 32000 and a unit of 1000000, a time of 16000
// gives 512 samples.
inline constexpr uint32_t time_unit = 0x8004D370;          // double: time units per second
}  // namespace game::audio_data

// Messages of the parameter updates and of the filters' parameter routines.
namespace game::synth_msg {
// set_source, add_source, add_update and set_output go straight to a filter's parameter routine.
// Messages such as set_volume or stop_voice travel inside an update record, whose field at +0x08
// has 16 bits, so their values must fit there. The number 10 has no name here.
inline constexpr uint32_t free_voice = 0, set_source = 1, add_source = 2, add_update = 3, reset = 4, set_wave = 5,
                          set_output = 6, set_pitch = 7, unity_pitch = 8, start = 9, set_volume = 11, set_pan = 12,
                          start_voice_full = 13, start_voice = 14, stop_voice = 15, set_fx_mix = 16;
}  // namespace game::synth_msg

namespace game::vram {
inline constexpr uint32_t aux_bus_init = 0x8002CF08;
inline constexpr uint32_t aux_bus_param = 0x8002DDB0;
inline constexpr uint32_t aux_bus_pull = 0x8002DDE0;
inline constexpr uint32_t main_bus_init = 0x8002CF5C;
inline constexpr uint32_t main_bus_param = 0x8002D000;
inline constexpr uint32_t main_bus_pull = 0x8002D030;
inline constexpr uint32_t save_filter_init = 0x8002CFB0;
inline constexpr uint32_t save_filter_param = 0x8003089C;
inline constexpr uint32_t save_filter_pull = 0x80030810;
inline constexpr uint32_t fx_param = 0x8002D490;
inline constexpr uint32_t fx_param_handler = 0x8002D4A8;
inline constexpr uint32_t fx_lowpass_init = 0x8002C850;
inline constexpr uint32_t fx_mod_step = 0x8002DD00;
}  // namespace game::vram

namespace game::audio_data {
inline constexpr uint32_t fx_depth_divisor_param = 0x8004D3C0;  // double
}  // namespace game::audio_data

namespace game::vram {
inline constexpr uint32_t synth_audio_frame = 0x8002C4D0;
}  // namespace game::vram

namespace game::vram {
inline constexpr uint32_t envmixer_init = 0x8002CD2C;
inline constexpr uint32_t envmixer_param = 0x8002E3C8;
inline constexpr uint32_t envmixer_pull = 0x8002DEC0;
inline constexpr uint32_t envmixer_subframe = 0x8002E4A8;
}  // namespace game::vram

namespace game::vram {
inline constexpr uint32_t load_filter_init = 0x8002CDD4;
inline constexpr uint32_t load_filter_param = 0x8002F010;
inline constexpr uint32_t adpcm_pull = 0x8002F6BC;
inline constexpr uint32_t raw16_pull = 0x8002F1E4;
inline constexpr uint32_t adpcm_decode_chunk = 0x8002F590;
inline constexpr uint32_t resample_filter_init = 0x8002CE7C;
inline constexpr uint32_t alResampleParam = 0x8002EB40;
inline constexpr uint32_t resample_filter_pull = 0x8002EC2C;
}  // namespace game::vram

namespace game::audio_data {
inline constexpr uint32_t resample_ratio_limit = 0x8004D458;  // double
inline constexpr uint32_t resample_ratio_max = 0x8004D460;    // float
}  // namespace game::audio_data

namespace game::vram {
inline constexpr uint32_t synth_init_globals = 0x8002691C;
inline constexpr uint32_t synth_close = 0x800268E4;
inline constexpr uint32_t synth_new = 0x8002C1D0;
// Only zeroes the head of the player list, after which synth_audio_frame produces no commands for
// that state.
inline constexpr uint32_t synth_delete = 0x80034F60;
inline constexpr uint32_t synth_alloc_effect = 0x80034E40;
inline constexpr uint32_t fx_init = 0x8002C8F0;
}  // namespace game::vram

namespace game::vram {
inline constexpr uint32_t fx_pull = 0x8002D150;
inline constexpr uint32_t fx_load_buffer = 0x8002D924;
inline constexpr uint32_t fx_save_buffer = 0x8002DABC;
inline constexpr uint32_t fx_load_output = 0x8002D704;
inline constexpr uint32_t fx_lowpass_apply = 0x8002DC50;
}  // namespace game::vram

namespace game::audio_data {
inline constexpr uint32_t fx_depth_divisor_init = 0x8004D398;  // double
inline constexpr uint32_t fx_default_list = 0x8004ACC8;
}  // namespace game::audio_data

namespace game::vram {
inline constexpr uint32_t synth_add_player = 0x80032A60;
// synth_add_player passes 1 to mask interrupts, then passes the returned mask back to restore the
// earlier setting.
inline constexpr uint32_t osSetIntMask = 0x800267F0;  // runtime replacement
}  // namespace game::vram
