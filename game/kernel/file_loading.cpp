// The game's numbered files: the file table, whole and streamed loads (plain or
// LZ-compressed), the ways files are placed in memory, and the queued load lists.
#include "game/records/kernel_records.h"
#include "game/sdk/sdk_replaced.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk.h"

namespace game {

namespace {
constexpr uint32_t kFileCount = 624;
constexpr uint32_t kFileTable = 0x80038FF0;  // 625 words: start of file n at n - 1, its end at n
constexpr uint32_t kExtents = 0x80037C5C;    // {start, end} per file
constexpr uint32_t kTransfer = 0x8008DC18;   // u8
constexpr uint32_t kLoadPointer = 0x80089470;
constexpr uint32_t kCodeBuffer = 0x801BBC10;
constexpr uint32_t kStreamDest = 0x8008D558;
constexpr uint32_t kStreaming = 0x8008D55D;  // u8
constexpr uint32_t kStreamRom = 0x8008D560, kStreamNext = 0x8008D564, kStreamLeft = 0x8008D568;
constexpr uint32_t kStreamTotal = 0x8008D56C, kChunk = 0x8008D57C;
constexpr uint32_t kListCount = 0x8008946D;  // u8
constexpr uint32_t kLists = 0x800894F4;      // 8 slots
constexpr uint32_t kListSlots = 8;

bool bad_file(uint32_t n) { return n == 0 || n > kFileCount; }

struct FileRange {
    uint32_t start_word;  // as stored: bit 31 marks a compressed file
    uint32_t start, rom_size, mem_size;
    bool compressed() const { return (start_word & 0x80000000u) != 0; }
};
FileRange file_range(uint8_t* rdram, uint32_t n) {
    const uint32_t w0 = load_u32(rdram, kFileTable + 4 * (n - 1));
    const uint32_t w1 = load_u32(rdram, kFileTable + 4 * n);
    const uint32_t ext = kExtents + 8 * (n - 1);
    return {w0, w0 & 0x7FFFFFFF, (w1 & 0x7FFFFFFF) - (w0 & 0x7FFFFFFF), load_u32(rdram, ext + 4) - load_u32(rdram, ext)};
}

void cache_calls(uint8_t* rdram, vuderu_context* ctx, uint32_t from, uint32_t to) {
    call(rdram, ctx, vram::osWritebackDCache, from, to - from);
    call(rdram, ctx, vram::osInvalICache, from, to - from);
    call(rdram, ctx, vram::osInvalDCache, from, to - from);
}

// Zeros [from, to); nothing when from is at or past to.
void zero_fill(uint8_t* rdram, uint32_t from, uint32_t to) {
    for (uint32_t a = from; a < to; ++a) store_u8(rdram, a, 0);
}

uint32_t checked_block(uint8_t* rdram, vuderu_context* ctx, uint32_t n, const char* routine) {
    const uint32_t size = call(rdram, ctx, vram::file_mem_size, n);
    const uint32_t block = call(rdram, ctx, vram::heap_alloc, size);
    if (block == 0) game_fatal("%s: the heap has no room for file %u (%u bytes)", routine, n, size);
    return block;
}

uint32_t aligned8(uint32_t a) { return (a + 7) & ~7u; }
}  // namespace

// a0 file, a1 destination: v0 = destination + the file's memory size, 0 for a bad number.
void file_load(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t n = arg0(ctx), d = arg1(ctx);
    if (bad_file(n)) return set_v0(ctx, 0);
    const FileRange f = file_range(rdram, n);
    const uint32_t e = d + f.mem_size;
    store_u8(rdram, kTransfer, 1);
    uint32_t data_end = d;
    if (f.rom_size != 0 && f.compressed()) {
        data_end = call(rdram, ctx, vram::lz_decompress, f.start, d, f.rom_size);
        cache_calls(rdram, ctx, d, data_end);
    } else if (f.rom_size != 0) {
        const uint32_t even = (f.rom_size + 1) & ~1u;
        call(rdram, ctx, vram::rom_read, f.start, d, even);
        data_end = d + even;
    }
    store_u8(rdram, kTransfer, 0);
    zero_fill(rdram, data_end, e);  // a longer decoded file is not cut
    set_v0(ctx, e);
}

// a0 file, a1 destination: one step; v0 = destination + memory size once complete, else 0.
void file_load_streamed(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t n = arg0(ctx), d = arg1(ctx);
    if (bad_file(n)) return set_v0(ctx, 0);
    store_u8(rdram, kTransfer, 1);
    const FileRange f = file_range(rdram, n);
    const uint32_t e = d + f.mem_size;
    const uint32_t even = (f.rom_size + 1) & ~1u;
    if (load_u8(rdram, kStreaming) == 0) {
        store_u8(rdram, kStreaming, 1);
        store_u32(rdram, kStreamLeft, even);
        store_u32(rdram, kStreamTotal, even);
        store_u32(rdram, kStreamRom, f.start_word);
        store_u32(rdram, kStreamNext, d);
    }
    auto finish = [&](uint32_t data_end) {
        zero_fill(rdram, data_end, e);
        store_u8(rdram, kStreaming, 0);
        store_u8(rdram, kTransfer, 0);
        set_v0(ctx, e);
    };
    if (f.rom_size == 0) return finish(d);
    if (f.compressed()) {
        const uint32_t out = call(rdram, ctx, vram::lz_stream_step, f.start, d, f.rom_size);
        cache_calls(rdram, ctx, d, out);
        if (out == 0) {
            store_u8(rdram, kTransfer, 0);
            return set_v0(ctx, 0);
        }
        store_u32(rdram, kStreamTotal, out - load_u32(rdram, kStreamTotal));
        return finish(out);
    }
    const uint32_t chunk = load_u32(rdram, kChunk), left = load_u32(rdram, kStreamLeft);
    const uint32_t rom = load_u32(rdram, kStreamRom), next = load_u32(rdram, kStreamNext);
    if (chunk < left) {
        call(rdram, ctx, vram::rom_read, rom, next, chunk);
        store_u32(rdram, kStreamLeft, left - chunk);
        store_u32(rdram, kStreamRom, rom + chunk);
        store_u32(rdram, kStreamNext, next + chunk);
        store_u8(rdram, kTransfer, 0);
        return set_v0(ctx, 0);
    }
    call(rdram, ctx, vram::rom_read, rom, next, left);
    finish(d + even);
}

// a0 file: loaded at the reserved code buffer (rounded up to 8); v0 = that address.
void file_load_reserved(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t a = aligned8(load_u32(rdram, kCodeBuffer));
    call(rdram, ctx, vram::file_load, arg0(ctx), a);
    set_v0(ctx, a);
}

// a0 file: loaded at the load pointer (rounded up to 8), which moves past its extent.
void file_load_next(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t a = aligned8(load_u32(rdram, kLoadPointer));
    store_u32(rdram, kLoadPointer, call(rdram, ctx, vram::file_load, arg0(ctx), a));
    set_v0(ctx, a);
}

// a0 file: loaded into a heap block registered under its number; v0 = the block, 0 for a bad number.
void file_load_alloc(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t n = arg0(ctx);
    if (bad_file(n)) return set_v0(ctx, 0);
    const uint32_t a = checked_block(rdram, ctx, n, GAME_REPORT_NAME(file_load_alloc));
    call(rdram, ctx, vram::file_load, n, a);
    call(rdram, ctx, vram::resource_register, n & 0xFFFF, a);
    set_v0(ctx, a);
}

// a0 file, a1 address: registered under its number, then loaded there; v0 = the address.
void file_load_at(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t n = arg0(ctx), a = arg1(ctx);
    call(rdram, ctx, vram::resource_register, n & 0xFFFF, a);
    call(rdram, ctx, vram::file_load, n, a);
    set_v0(ctx, a);
}

namespace {
void stream_into(uint8_t* rdram, vuderu_context* ctx, uint32_t n) {
    const uint32_t dest = load_u32(rdram, kStreamDest);
    const uint32_t done = call(rdram, ctx, vram::file_load_streamed, n, dest);
    set_v0(ctx, done != 0 ? dest : 0);
}
}  // namespace

// a0 file: one step of a streamed load into the reserved code buffer.
void file_stream_reserved(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t n = arg0(ctx);
    if (load_u32(rdram, kStreamDest) == 0) store_u32(rdram, kStreamDest, aligned8(load_u32(rdram, kCodeBuffer)));
    stream_into(rdram, ctx, n);
}

// a0 file: one step of a streamed load into a heap block registered with one reference.
void file_stream_alloc(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t n = arg0(ctx);
    if (load_u32(rdram, kStreamDest) == 0) {
        const uint32_t a = checked_block(rdram, ctx, n, GAME_REPORT_NAME(file_stream_alloc));
        store_u32(rdram, kStreamDest, a);
        call(rdram, ctx, vram::file_reference_add, n & 0xFFFF, a);
    }
    stream_into(rdram, ctx, n);
}

// a0 load list: queued for the end of the frame. The queue has eight slots; a
// ninth list in one frame is refused with a report instead of being stored past them.
void pending_loads_add(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t count = load_u8(rdram, kListCount);
    if (count >= kListSlots) {
        game_report("%s: more than 8 load lists in one frame; list 0x%08X dropped", GAME_REPORT_NAME(pending_loads_add),
                    arg0(ctx));
        return;
    }
    store_u32(rdram, kLists + 4 * count, arg0(ctx));
    store_u8(rdram, kListCount, static_cast<uint8_t>(count + 1));
}

// Loads every queued list's files that are not resident, with their asset lists.
void pending_loads_run(uint8_t* rdram, vuderu_context* ctx) {
    for (uint32_t i = 0; i < kListSlots; ++i) {
        const uint32_t slot = kLists + 4 * i;
        for (uint32_t entry = load_u32(rdram, slot); entry != 0 && load_u32(rdram, slot) != 0; entry += 8) {
            if (call(rdram, ctx, vram::resource_entry_id, call(rdram, ctx, vram::resource_count)) != 0) {
                store_u32(rdram, slot, 0);  // the resource table is full
                break;
            }
            const uint32_t word = load_u32(rdram, entry), dest = load_u32(rdram, entry + 4);
            const uint32_t id = word & 0xFFFF, file = word & 0x0FFFFFFF;
            if (static_cast<int32_t>(call(rdram, ctx, vram::resource_find, id)) == -1) {
                const uint32_t at = dest == 0            ? call(rdram, ctx, vram::file_load_alloc, file)
                                    : dest == 0xFFFFFFFF ? call(rdram, ctx, vram::file_load_reserved, file)
                                                         : call(rdram, ctx, vram::file_load_at, file, dest);
                call(rdram, ctx, vram::asset_list_load, id, at);
            }
            if (word & 0x40000000) {
                store_u32(rdram, slot, 0);
                break;
            }
        }
    }
    store_u8(rdram, kListCount, 0);
}

void file_rom_start(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, load_u32(rdram, kFileTable + 4 * ((arg0(ctx) & 0xFFFF) - 1)) & 0x7FFFFFFF);
}
void file_rom_end(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, load_u32(rdram, kFileTable + 4 * (arg0(ctx) & 0xFFFF)) & 0x7FFFFFFF);
}
void file_mem_size(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t n = arg0(ctx);
    if (n == 0) return set_v0(ctx, 0);
    const uint32_t ext = kExtents + 8 * (n - 1);
    set_v0(ctx, load_u32(rdram, ext + 4) - load_u32(rdram, ext));
}

}  // namespace game
