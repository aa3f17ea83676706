#pragma once
// The bridge between the game's file loader and the code sections: when a game
// file that holds code has been loaded, its section is mapped at its link
// address and every loaded section it overlaps is unmapped. Also the host
// routines the runtime runs instead of the game's SDK and arithmetic routines.
#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>

#include "runtime/vuderu_context.h"
#include "services/sdk_replacements.h"

namespace cv {

// One row of the file map: row i describes code section i + 1 (overlay number i).
struct CodeFileRow {
    uint16_t file;         // game file number
    uint16_t zero;
    uint32_t section_rom;  // the generated section's own numbering, 0x1000000 upward
    uint32_t link;         // link address of the file's code
    uint32_t size;         // bytes of code
};
inline constexpr std::size_t kCodeFileRows = 92;
extern const std::array<CodeFileRow, kCodeFileRows> code_file_map;

// The row of a game file, or -1 for a file without code.
int code_file_row(uint32_t file);

// Per row: 0 while its section is not loaded, else where it was loaded. Read and
// changed under `loaded_overlays_mutex`.
std::array<uint32_t, kCodeFileRows>& loaded_overlays();
std::mutex& loaded_overlays_mutex();

// The RDRAM base of the last game file load (null before the first).
uint8_t* saved_rdram_base();

// Maps one loaded game file (nothing for a file without code).
void on_code_file_loaded(uint32_t file, uint32_t load_address);

// The runtime's lookup reaches the lookup-miss report through this hook.
void install_lookup_miss_report();

// Maps every routine of the listing of replaced SDK routines
// (game/sdk/sdk_replaced.def) at its address; returns how many.
std::size_t register_sdk_replacements();

// The rows registered: every row of the listing, in address order.
std::span<const vuderu::SdkReplacement> runtime_functions();

// Registers the host routines at their game addresses and wraps the loaders.
// Reads CV_NO_STREAMED_LOADS, CV_EXPANSION_PAK, CV_DEBUG_LOADS, CV_TRACE_AI.
void install_runtime_functions();

// The four conversions between floating-point values and 64-bit integers.
void d_to_ll(uint8_t* rdram, vuderu_context* ctx);
void d_to_ull(uint8_t* rdram, vuderu_context* ctx);
void f_to_ull(uint8_t* rdram, vuderu_context* ctx);
void ll_to_d(uint8_t* rdram, vuderu_context* ctx);

// The wrappers, registered by `install_runtime_functions` per the switches.
void file_load_hook(uint8_t* rdram, vuderu_context* ctx);
void file_load_streamed_hook(uint8_t* rdram, vuderu_context* ctx);
void mem_size_4mb(uint8_t* rdram, vuderu_context* ctx);
void lz_trace_hook(uint8_t* rdram, vuderu_context* ctx);
void ai_trace_hook(uint8_t* rdram, vuderu_context* ctx);

}  // namespace cv
