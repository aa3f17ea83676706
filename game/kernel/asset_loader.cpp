// Assets by 16-bit id: whole files below 0x8000, archive members from 0x8000 to
// 0x8B89; the asset lists that place assets inside a loaded file; and the
// lookups of resident resources.
#include "game/records/kernel_records.h"
#include "game/sdk/sdk_replaced.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk.h"

namespace game {

namespace {
constexpr uint32_t kFirstMember = 0x8000, kNoAsset = 0x8B8A;
constexpr uint32_t kArchiveRows = 0x800399B8;    // {u16 first member, u16 archive file}
constexpr uint32_t kMemberOffsets = 0x80039A78;  // u32 per member
constexpr uint32_t kSegmentRows = 0x80037A30;    // {u16 bound, u16 segment}
constexpr uint32_t kAssetLists = 0x800429B8;     // u32 per file number
constexpr uint32_t kTransfer = 0x8008DC18;
constexpr uint32_t kKernelState = 0x800892B0;
constexpr uint32_t kListBusy = 0x8008D578, kListNext = 0x8008D5A4, kCounted = 0x8008D56C;
constexpr uint32_t kBudget = 0x8008D57C, kLoadedThisFrame = 0x8008D580;
constexpr uint32_t kSmallScratch = 0x2000;

// The segment row of file n: its segment number, or -1 when the rows end first.
int32_t segment_of(uint8_t* rdram, uint32_t n) {
    for (uint32_t row = kSegmentRows;; row += 4) {
        const uint16_t bound = load_u16(rdram, row);
        if (bound == 0) return -1;
        if (n < bound) return load_u16(rdram, row + 2);
    }
}

uint32_t member_offset(uint8_t* rdram, uint32_t id) { return load_u32(rdram, kMemberOffsets + 4 * (id - kFirstMember)); }
}  // namespace

// a0 asset id, a1 address of a u32 for the ROM offset (or 0): v0 = its size in ROM.
void asset_rom_range(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t id = arg0(ctx) & 0xFFFF, out = arg1(ctx);
    uint32_t start = 0, size = 0;
    if (id < kFirstMember) {
        start = call(rdram, ctx, vram::file_rom_start, id);
        size = call(rdram, ctx, vram::file_rom_end, id) - start;
    } else if (id < kNoAsset) {
        uint32_t row = 0;
        for (uint32_t r = kArchiveRows; load_u16(rdram, r) != 0 && load_u16(rdram, r) <= id; r += 4) row = r;
        if (row != 0) {
            const uint32_t archive = load_u16(rdram, row + 2);
            const uint32_t next_first = load_u16(rdram, row + 4);
            const uint32_t offset = member_offset(rdram, id), next_offset = member_offset(rdram, id + 1);
            start = call(rdram, ctx, vram::file_rom_start, archive) + (offset & 0xFFFFFF);
            if (next_offset == 0 || (next_first != 0 && next_first <= id + 1))
                size = call(rdram, ctx, vram::file_rom_end, archive) - start;  // the archive's last member
            else
                size = next_offset - offset;
        }
    }
    if (out != 0) store_u32(rdram, out, start);
    set_v0(ctx, size);
}

// a0 asset id, a1 address: the asset's raw bytes there; v0 = the address after them.
void asset_read(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t id = arg0(ctx) & 0xFFFF, a = arg1(ctx);
    if (id >= kNoAsset) return set_v0(ctx, a);
    if (id < kFirstMember) return set_v0(ctx, call(rdram, ctx, vram::file_load, id, a));
    StackFrame frame(ctx, 8);
    const uint32_t size = call(rdram, ctx, vram::asset_rom_range, id, frame.addr());
    if (size == 0) return set_v0(ctx, a);
    store_u8(rdram, kTransfer, 1);
    call(rdram, ctx, vram::rom_read, load_u32(rdram, frame.addr()), a, size);
    store_u8(rdram, kTransfer, 0);
    set_v0(ctx, a + size);
}

// a0 asset id, a1 destination: copied there, or decoded when it is a PIC image;
// v0 = 1 when a framebuffer served as scratch, else 0.
void asset_load(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t id = arg0(ctx), d = arg1(ctx);
    const uint32_t size = call(rdram, ctx, vram::asset_rom_range, id, 0u);
    const uint32_t kind = size <= kSmallScratch ? 0 : 1;
    uint32_t scratch;
    int16_t saved_draw_mode = 0;
    if (kind == 0) {
        scratch = call(rdram, ctx, vram::heap_alloc, kSmallScratch);
        if (scratch == 0) game_fatal("%s: the heap has no room for the scratch of asset 0x%04X", GAME_REPORT_NAME(asset_load), id);
    } else {
        const int16_t b = load_s16(rdram, kKernelState + 0xA0);
        scratch = call(rdram, ctx, vram::is_high_resolution) != 0 ? 0x80400000 + b * 0x100000 : 0x8038F800 + b * 0x25800;
        saved_draw_mode = load_s16(rdram, kKernelState + 0xA4);
        store_u16(rdram, kKernelState + 0xA4, 1);  // no parts drawn while the framebuffer is borrowed
    }
    const uint32_t e = call(rdram, ctx, vram::asset_read, id, scratch);
    uint32_t data_end;
    if (load_u8(rdram, scratch) == 0x50 && load_u8(rdram, scratch + 1) == 0x49 && load_u8(rdram, scratch + 2) == 0x43) {
        StackFrame header(ctx, 0x20);
        call(rdram, ctx, vram::pic_read_header, scratch, header.addr());
        call(rdram, ctx, vram::pic_decode, scratch, d, header.addr());
        data_end = d + load_u32(rdram, header.addr() + 0x0C);
    } else {
        for (uint32_t i = 0; i < e - scratch; ++i) store_u8(rdram, d + i, load_u8(rdram, scratch + i));
        data_end = d + (e - scratch);
    }
    call(rdram, ctx, vram::osWritebackDCache, d, data_end - d);
    call(rdram, ctx, vram::osInvalICache, d, data_end - d);
    call(rdram, ctx, vram::osInvalDCache, d, data_end - d);
    if (kind == 0)
        call(rdram, ctx, vram::heap_free, scratch);
    else
        store_u16(rdram, kKernelState + 0xA4, static_cast<uint16_t>(saved_draw_mode));
    set_v0(ctx, kind);
}

// a0 file number, a1 its load address: every asset of its list placed; v0 = 1, or
// 0 when the file has no segment row. A file without a list (pointer 0) has nothing to place.
void asset_list_load(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t n = arg0(ctx) & 0xFFFF, a = arg1(ctx);
    const uint32_t list = load_u32(rdram, kAssetLists + 4 * n);
    const int32_t segment = segment_of(rdram, n);
    if (segment < 0) return set_v0(ctx, 0);
    const uint32_t base = a - (static_cast<uint32_t>(segment) << 24);
    if (list != 0)
        for (uint32_t entry = list; load_u32(rdram, entry) != 0; entry += 8)
            call(rdram, ctx, vram::asset_load, load_u32(rdram, entry), base + load_u32(rdram, entry + 4));
    set_v0(ctx, 1);
}

// a0 file number, a1 load address: a step of `asset_list_load` within the frame's
// byte budget; v0 = 1 when the list is done, else 0.
void asset_list_stream(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t n = arg0(ctx) & 0xFFFF, a = arg1(ctx);
    if (load_u8(rdram, kListBusy) == 0) store_u32(rdram, kListNext, load_u32(rdram, kAssetLists + 4 * n));
    const int32_t segment = segment_of(rdram, n);
    if (segment < 0) return set_v0(ctx, 0);
    const uint32_t base = a - (static_cast<uint32_t>(segment) << 24);
    store_u8(rdram, kListBusy, 1);
    uint32_t entry = load_u32(rdram, kListNext);
    if (entry == 0) {  // no list: done
        store_u8(rdram, kListBusy, 0);
        return set_v0(ctx, 1);
    }
    const uint32_t mark = base + load_u32(rdram, entry + 4);
    const uint32_t budget = load_u32(rdram, kBudget);
    for (; load_u32(rdram, entry) != 0; entry += 8) {
        if (budget < (base + load_u32(rdram, entry + 4) - mark) + load_u32(rdram, kCounted)) {
            store_u32(rdram, kCounted, 0);
            return set_v0(ctx, 0);
        }
        call(rdram, ctx, vram::asset_load, load_u32(rdram, entry), base + load_u32(rdram, entry + 4));
        store_u32(rdram, kListNext, entry + 8);
    }
    store_u32(rdram, kLoadedThisFrame, load_u32(rdram, kLoadedThisFrame) +
                                           (base + load_u32(rdram, entry + 4) - mark) + load_u32(rdram, kCounted));
    store_u8(rdram, kListBusy, 0);
    set_v0(ctx, 1);
}

// a0 file number: its segment number's low byte; 255 without a row; 0 for file 0.
void file_segment(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t n = arg0(ctx);
    if (n == 0) return set_v0(ctx, 0);
    const int32_t segment = segment_of(rdram, n);
    set_v0(ctx, segment < 0 ? 255 : static_cast<uint32_t>(segment) & 0xFF);
}

// a0 resource id: the address of the resident resource.
void resource_address(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t index = call(rdram, ctx, vram::resource_find, arg0(ctx) & 0xFFFF);
    call(rdram, ctx, vram::resource_entry_address, index);
}

// a0 resource id, a1 segmented address: the resource's address plus the low 24 bits.
void resource_resolve(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t offset = arg1(ctx) & 0xFFFFFF;
    set_v0(ctx, call(rdram, ctx, vram::resource_address, arg0(ctx) & 0xFFFF) + offset);
}

}  // namespace game
