// The game file loader's wrappers, the file-to-section map and the host routines
// that stand in for the game's SDK and arithmetic routines.
#include "port/file_loader_hooks.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <span>
#include <string>

#include "common/log.h"
#include "game/code_files.h"
#include "game/kernel/frame_loop.h"
#include "game/records/kernel_records.h"
#include "game/sdk/sdk_replaced.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk.h"
#include "port/controller_pak.h"
#include "port/crash_report.h"
#include "port/port_system.h"
#include "port/spin_yield.h"
#include "runtime/os_get_mem_size.h"
#include "runtime/overlays.h"
#include "services/sdk_args.h"
#include "services/sdk_replacements.h"

namespace game {
void file_load(uint8_t* rdram, vuderu_context* ctx);
void file_load_streamed(uint8_t* rdram, vuderu_context* ctx);
void lz_decompress(uint8_t* rdram, vuderu_context* ctx);
}  // namespace game

namespace cv {
namespace {

using vuderu::sdk::a0;
using vuderu::sdk::a1;
using vuderu::sdk::a2;

// The rows in order, each with the file's link address and code size: the
// game's table of its code files (game/code_files.h), a group's files one by
// one, each given the next numbers of the generated sections.
constexpr std::array<CodeFileRow, kCodeFileRows> make_map() {
    // Builds one row per file number, so a group of files 5 to 7 gives three rows with the same
    // link and size. Each row's section_rom starts where the previous one ends: 0x1000000 for the
    // first, then 0x1000000 plus the first file's size. The row's position is its overlay number,
    // so the table's order must match the generated sections.
    std::array<CodeFileRow, kCodeFileRows> map{};
    std::size_t n = 0;
    uint32_t rom = 0x1000000;
    for (const game::CodeFile& code : game::kCodeFiles) {
        for (uint32_t f = code.first; f <= code.last; ++f) {
            // Tested before the write, so a table with too many files cannot index past the array.
            // The test after the loops catches too few, which would leave zeroed rows at the end.
            if (n == kCodeFileRows) throw "file map has the wrong number of rows";
            map[n++] = {static_cast<uint16_t>(f), 0, rom, code.link, code.size};
            rom += code.size;
        }
    }
    if (n != kCodeFileRows) throw "file map has the wrong number of rows";
    return map;
}

detail::LoaderState& st() { return port_system().loader; }

// The cast keeps the bits: an address from 0x80000000 upward becomes a negative int32_t.
void add(uint32_t vram, vuderu_func* func) { vuderu::overlays::add_runtime_function(static_cast<int32_t>(vram), func); }

bool switch_on(const char* name) {
    const char* v = std::getenv(name);
    // Only the first character is tested, so "0" and "01" are off while "false" is on.
    return v != nullptr && v[0] != '\0' && v[0] != '0';
}

bool debug_loads() {
    // The environment is read at the first call only; a later change to the variable has no effect
    // here.
    static const bool on = switch_on("CV_DEBUG_LOADS");
    return on;
}

// " %08X" for each of the last six (or fewer) addresses this thread resolved.
// The last six addresses this thread resolved, each after a space.
std::string recent_lookups() {
    vuderu::overlays::RecentLookupEntry ring[vuderu::overlays::kRecentLookupCount];
    const uint64_t n = vuderu::overlays::copy_recent_lookups(ring, vuderu::overlays::kRecentLookupCount);
    std::string text;
    // With n at 10 this covers entries 4 to 9. The comparison keeps the unsigned n - 6 from
    // wrapping when there are fewer than six.
    for (uint64_t i = n > 6 ? n - 6 : 0; i < n; ++i) {
        char word[16];
        std::snprintf(word, sizeof word, " %08X", ring[i].vram);
        text += word;
    }
    return text;
}

// Truncates toward zero. A result below zero gives all ones, though -0.5 truncates to 0 and gives
// 0. NaN fails both range tests and also ends as all ones, as does anything from 2^64 up. The
// tests come before the casts because converting an out-of-range double to int64_t is undefined in
// C++.
uint64_t to_ull(double x) {
    constexpr double k63 = 9223372036854775808.0;
    if (x >= -k63 && x < k63) {
        const int64_t r = static_cast<int64_t>(x);
        return r >= 0 ? static_cast<uint64_t>(r) : ~uint64_t{0};
    }
    // Values from 2^63 up to 2^64 do not fit int64_t, so 2^63 is subtracted first and put back as
    // the top bit: 2^63 + 2048 leaves 2048 and returns 0x8000000000000800.
    const double y = x - k63;
    if (y >= -k63 && y < k63) return static_cast<uint64_t>(static_cast<int64_t>(y)) | 0x8000000000000000ull;
    return ~uint64_t{0};
}

// Every row of the listing of replaced routines: the runtime's replacements
// and the port's own routines.
#define REPLACED(vram, name, func) vuderu::SdkReplacement{vram, &::func, #name},
// The name is looked up from inside cv, where REPLACED asks for the global scope, so rows can name
// routines this namespace declares.
#define PORT_REPLACED(vram, name, func) vuderu::SdkReplacement{vram, &func, #name},
constexpr vuderu::SdkReplacement runtime_function_table[] = {
#include "game/sdk/sdk_replaced.def"
};
#undef REPLACED
#undef PORT_REPLACED

}  // namespace

const std::array<CodeFileRow, kCodeFileRows> code_file_map = make_map();
std::array<uint32_t, kCodeFileRows>& loaded_overlays() { return st().loaded_overlays; }
std::mutex& loaded_overlays_mutex() { return st().loaded_overlays_mutex; }

int code_file_row(uint32_t file) {
    for (std::size_t i = 0; i < kCodeFileRows; ++i)
        if (code_file_map[i].file == file) return static_cast<int>(i);
    return -1;
}

uint8_t* saved_rdram_base() { return st().rdram.load(); }


void install_lookup_miss_report() { vuderu::overlays::set_lookup_miss_hook(report_lookup_miss); }

// Unmaps whatever overlaps the file's code range, then maps its own section. The mapping follows
// the link address even when load_address differs, because the section is registered there.
void on_code_file_loaded(uint32_t file, uint32_t load_address) {
    const int r = code_file_row(file);
    if (r < 0) return;
    const uint32_t link = code_file_map[r].link, size = code_file_map[r].size;
    if (load_address != link) {
        cvlog::log(cvlog::General,
                   "file %u loaded at 0x%08X, but its code is linked at 0x%08X -- registering at the link "
                   "address anyway",
                   file, load_address, link);
    }
    // Held from the first eviction to the new entry, so another thread taking this mutex cannot
    // see the table half changed.
    std::lock_guard lock(loaded_overlays_mutex());
    std::size_t evicted = 0;
    for (std::size_t i = 0; i < kCodeFileRows; ++i) {
        const uint32_t e = loaded_overlays()[i];
        // Zero marks an unloaded row. Both ranges exclude their end: code linked at 0x80100000
        // with size 0x2000 leaves a section at 0x80102000 alone. A file loaded again overlaps its
        // own row and is unloaded first.
        if (e != 0 && e < link + size && link < e + code_file_map[i].size) {
            vuderu::overlays::unload_section_by_overlay_number(static_cast<uint32_t>(i));
            loaded_overlays()[i] = 0;
            ++evicted;
        }
    }
    vuderu::overlays::load_section_by_overlay_number(static_cast<uint32_t>(r), static_cast<int32_t>(link));
    // Stores the link address, not load_address, since the overlap test of later loads must
    // compare the ranges where sections are mapped.
    loaded_overlays()[r] = link;
    if (load_address != link || debug_loads()) {
        cvlog::log(cvlog::Load, "file %3u -> 0x%08X (0x%06X bytes, %zu evicted) after%s", file, load_address, size,
                   evicted, recent_lookups().c_str());
    }
}

void file_load_hook(uint8_t* rdram, vuderu_context* ctx) {
    st().rdram.store(rdram);
    // Maps the section before the game's loader runs, while the argument registers still hold the
    // file and address.
    on_code_file_loaded(a0(ctx), a1(ctx));
    game::file_load(rdram, ctx);
}

void file_load_streamed_hook(uint8_t* rdram, vuderu_context* ctx) {
    // Copied before the call, because the loader may overwrite the argument registers. The section
    // is mapped afterwards, and only if the loader returned a non-zero low word in r2; otherwise
    // the map stays as it was.
    const uint32_t file = a0(ctx), address = a1(ctx);
    game::file_load_streamed(rdram, ctx);
    if (static_cast<uint32_t>(ctx->r2) != 0) on_code_file_loaded(file, address);
}

void mem_size_4mb(uint8_t*, vuderu_context* ctx) { vuderu::sdk::return_u32(ctx, 0x400000); }

void lz_trace_hook(uint8_t* rdram, vuderu_context* ctx) {
    cvlog::log(cvlog::Lzrv, "src 0x%08X -> 0x%08X (a2 0x%X) after%s", a0(ctx), a1(ctx), a2(ctx),
               recent_lookups().c_str());
    game::lz_decompress(rdram, ctx);
}

void ai_trace_hook(uint8_t* rdram, vuderu_context* ctx) {
    // Every call is counted, but only the first 12 are logged.
    if (++st().ai_buffer_calls <= 12) {
        cvlog::log(cvlog::Ai, "osAiSetNextBuffer(0x%016llX, 0x%llX)", static_cast<unsigned long long>(ctx->r4),
                   static_cast<unsigned long long>(ctx->r5));
    }
    osAiSetNextBuffer_vuderu(rdram, ctx);
}

// Truncates toward zero, so -1.5 gives -1. NaN and values outside the signed range give
// 0x8000000000000000, the same bits as a true -2^63.
void d_to_ll(uint8_t*, vuderu_context* ctx) {
    const double x = ctx->f12.d;
    constexpr double k63 = 9223372036854775808.0;
    const uint64_t r = (x >= -k63 && x < k63) ? static_cast<uint64_t>(static_cast<int64_t>(x)) : 0x8000000000000000ull;
    vuderu::sdk::return_64(ctx, r);
}

void d_to_ull(uint8_t*, vuderu_context* ctx) { vuderu::sdk::return_64(ctx, to_ull(ctx->f12.d)); }

void f_to_ull(uint8_t*, vuderu_context* ctx) {
    // Widening a float to double is exact, so the ranges of to_ull apply unchanged.
    vuderu::sdk::return_64(ctx, to_ull(static_cast<double>(ctx->f12.fl)));
}

void ll_to_d(uint8_t*, vuderu_context* ctx) {
    // r4 holds the high word and r5 the low. Cutting r5 to 32 bits stops a sign-extended low word
    // from filling the upper half with ones: 0xFFFFFFFF and 0xFFFFFFFE join to -2.
    const uint64_t v = (uint64_t{static_cast<uint32_t>(ctx->r4)} << 32) | static_cast<uint32_t>(ctx->r5);
    ctx->f0.d = static_cast<double>(static_cast<int64_t>(v));
}

std::span<const vuderu::SdkReplacement> runtime_functions() { return runtime_function_table; }

std::size_t register_sdk_replacements() {
    for (const vuderu::SdkReplacement& row : runtime_function_table) add(row.vram, row.func);
    return std::size(runtime_function_table);
}

void install_runtime_functions() {
    const std::size_t replaced = register_sdk_replacements();
    add(game::vram::file_load, file_load_hook);
    // With the switch on, the streamed loader is left unwrapped, so its loads do not reach
    // on_code_file_loaded through the hook.
    if (!switch_on("CV_NO_STREAMED_LOADS")) add(game::vram::file_load_streamed, file_load_streamed_hook);
    const char* pak = std::getenv("CV_EXPANSION_PAK");
    // Works the other way round from the switches: unset, empty or any value not beginning with
    // "0" adds nothing here.
    if (pak != nullptr && pak[0] == '0') {
        add(game::sdk::osGetMemSize, mem_size_4mb);
        cvlog::log(cvlog::General, "CV_EXPANSION_PAK=0: osGetMemSize reports 4 MB");
    }
    if (switch_on("CV_DEBUG_LOADS")) add(game::vram::lz_decompress, lz_trace_hook);
    if (switch_on("CV_TRACE_AI")) add(game::sdk::osAiSetNextBuffer, ai_trace_hook);
    // The frame loop's busy wait gives way to the event threads and to
    // higher-priority game threads.
    game::set_spin_yield_hook(spin_yield_hook);
    cvlog::log(cvlog::General, "registered %zu runtime-provided functions; file loader wrapped at 0x%08X", replaced,
               game::vram::file_load);
}

}  // namespace cv
