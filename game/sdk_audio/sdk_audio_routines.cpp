// The audio library's routines of the boot segment, one row each.
#include "game/support/routine.h"
#include "game/support/routine_table.h"

namespace game {

// Each row pairs a routine's game address with the name of the function that implements it, and
// the list is expanded twice: first into declarations, then into the table that sdk_audio_routines
// hands out. Stating the pair once keeps both expansions in step. Rows run in ascending address
// order. An address must equal the constant of the same name in the vram header, because callers
// name a routine to call() by that constant.
#define GAME_ROUTINES(X) \
    X(0x80026890, audio_unlink) \
    X(0x800268C0, audio_link) \
    X(0x800268E4, synth_close) \
    X(0x8002691C, synth_init_globals) \
    X(0x80026950, synth_set_volume) \
    X(0x800285A0, bank_patch_instrument) \
    X(0x80028694, bank_file_init) \
    X(0x800287E0, synth_alloc_pvoice) \
    X(0x800288C8, synth_alloc_voice) \
    X(0x80028EE0, synth_set_fx_param) \
    X(0x80028F60, synth_start_voice) \
    X(0x8002AB10, synth_set_pitch) \
    X(0x8002B380, synth_set_pan) \
    X(0x8002C1D0, synth_new) \
    X(0x8002C4D0, synth_audio_frame) \
    X(0x8002C6A0, synth_param_alloc) \
    X(0x8002C6D0, synth_param_free) \
    X(0x8002C6E8, synth_collect_pvoices) \
    X(0x8002C748, synth_free_pvoice) \
    X(0x8002C780, synth_time_to_samples) \
    X(0x8002C7CC, synth_time_to_samples16) \
    X(0x8002C7F4, synth_next_event_time) \
    X(0x8002C850, fx_lowpass_init) \
    X(0x8002C8F0, fx_init) \
    X(0x8002CD2C, envmixer_init) \
    X(0x8002CDD4, load_filter_init) \
    X(0x8002CE7C, resample_filter_init) \
    X(0x8002CF08, aux_bus_init) \
    X(0x8002CF5C, main_bus_init) \
    X(0x8002CFB0, save_filter_init) \
    X(0x8002D000, main_bus_param) \
    X(0x8002D030, main_bus_pull) \
    X(0x8002D150, fx_pull) \
    X(0x8002D490, fx_param) \
    X(0x8002D4A8, fx_param_handler) \
    X(0x8002D704, fx_load_output) \
    X(0x8002D924, fx_load_buffer) \
    X(0x8002DABC, fx_save_buffer) \
    X(0x8002DC50, fx_lowpass_apply) \
    X(0x8002DD00, fx_mod_step) \
    X(0x8002DDB0, aux_bus_param) \
    X(0x8002DDE0, aux_bus_pull) \
    X(0x8002DEC0, envmixer_pull) \
    X(0x8002E3C8, envmixer_param) \
    X(0x8002E4A8, envmixer_subframe) \
    X(0x8002E790, float_frexp) \
    X(0x8002E87C, float_ldexp) \
    X(0x8002E8A4, envmixer_rate) \
    X(0x8002EA88, envmixer_volume) \
    X(0x8002EB40, alResampleParam) \
    X(0x8002EC2C, resample_filter_pull) \
    X(0x8002F010, load_filter_param) \
    X(0x8002F1E4, raw16_pull) \
    X(0x8002F590, adpcm_decode_chunk) \
    X(0x8002F6BC, adpcm_pull) \
    X(0x80030480, synth_filter_init) \
    X(0x800305D0, audio_heap_init) \
    X(0x80030770, synth_set_fx_mix) \
    X(0x80030810, save_filter_pull) \
    X(0x8003089C, save_filter_param) \
    X(0x80030930, synth_get_fx_ref) \
    X(0x80031AE0, audio_copy) \
    X(0x80032A60, synth_add_player) \
    X(0x80033D20, synth_start_voice_params) \
    X(0x80034A10, audio_heap_alloc) \
    X(0x80034E40, synth_alloc_effect) \
    X(0x80034EE0, synth_stop_voice) \
    X(0x80034F60, synth_delete)

// Expanded in namespace game itself and not in the unnamed one below: declared there, the names
// would mean separate functions with internal linkage, and the rows would miss the definitions in
// the other files.
GAME_ROUTINES(GAME_DECLARE_ROUTINE)
namespace {
// The array takes its length from the list, so a new row needs no count changed.
const RoutineRow kRows[] = {GAME_ROUTINES(GAME_ROUTINE_ROW)};
}
#undef GAME_ROUTINES

// The span views the static array without copying it, so it stays valid after the return.
std::span<const RoutineRow> sdk_audio_routines() { return kRows; }

}  // namespace game
