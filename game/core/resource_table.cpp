// The table of resident resources: 256 entries (u16 id, u32 address) packed at the
// front and ended by an entry of id 0; the reserved code buffer under id 0xFFFE.
#include "game/sdk/sdk_replaced.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/sdk.h"

namespace game {

namespace {
constexpr uint32_t kTable = 0x8008DFC0;
// One entry must stay free for the end entry, so at most 255 hold resources.
constexpr int32_t kEntries = 256;
// The word that holds the reserved buffer's address; 0 means none is reserved.
constexpr uint32_t kCodeBuffer = 0x801BBC10;

bool in_range(int32_t i) { return i >= 0 && i < kEntries; }
uint32_t entry(int32_t i) { return kTable + 8 * static_cast<uint32_t>(i); }
// Entries outside the table read as id 0xFFFF and address 0xFFFFFFFF.
uint16_t id_at(uint8_t* rdram, int32_t i) { return in_range(i) ? load_u16(rdram, entry(i)) : 0xFFFF; }
uint32_t address_at(uint8_t* rdram, int32_t i) { return in_range(i) ? load_u32(rdram, entry(i) + 4) : 0xFFFFFFFF; }
// Does no range check, unlike the readers above, so callers must keep i in 0..255.
void set_entry(uint8_t* rdram, int32_t i, uint16_t id, uint32_t address) {
    store_u16(rdram, entry(i), id);
    store_u32(rdram, entry(i) + 4, address);
}
// A resource id list ends at its record with bit 30; one without it ends at
// the end of RDRAM, reported.
bool list_record_inside(uint32_t rec, const char* routine) {
    // The subtraction is unsigned, so an address below the base wraps to a huge offset and is
    // refused too. The 8 leaves room for one whole record.
    if (rec - vuderu::kRdramVramBase <= vuderu::kRdramSize - 8) return true;
    game_report("%s: the resource id list runs to 0x%08X, past the end of RDRAM", routine, rec);
    return false;
}
int32_t count_of(uint8_t* rdram, vuderu_context* ctx) {
    return static_cast<int32_t>(call(rdram, ctx, vram::resource_count));
}
}  // namespace

void resource_table_clear(uint8_t* rdram, vuderu_context*) {
    for (int32_t i = 0; i < kEntries; ++i) set_entry(rdram, i, 0, 0);
}

void resource_entry_id(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, id_at(rdram, static_cast<int32_t>(arg0(ctx))));
}
void resource_entry_address(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, address_at(rdram, static_cast<int32_t>(arg0(ctx))));
}
// Changes the id alone. Storing id 0 ends the table at this entry for resource_count, whatever
// follows it.
void resource_set_id(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t i = static_cast<int32_t>(arg0(ctx));
    if (!in_range(i)) return set_v0(ctx, 0xFFFFFFFF);
    store_u16(rdram, entry(i), static_cast<uint16_t>(arg1(ctx)));
    set_v0(ctx, 0);
}
void resource_set_address(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t i = static_cast<int32_t>(arg0(ctx));
    if (!in_range(i)) return set_v0(ctx, 0xFFFFFFFF);
    store_u32(rdram, entry(i) + 4, arg1(ctx));
    set_v0(ctx, 0);
}

// v0 = number of used entries: the first id 0, stopping after an id 0xFFFF and at 255.
void resource_count(uint8_t* rdram, vuderu_context* ctx) {
    uint16_t id = id_at(rdram, 0);
    int32_t i = 0;
    if (id != 0) {
        for (i = 1;; ++i) {
            // Tests the id read in the previous pass, before reading entry i, so i = 256 is never
            // read. An id of 0xFFFF gives 255 wherever it stands, and resource_register then
            // refuses as if the table were full.
            if (i > 255 || id == 0xFFFF) {
                i = 255;
                break;
            }
            id = id_at(rdram, i);
            if (id == 0) break;
        }
    }
    set_v0(ctx, static_cast<uint32_t>(i));
}
void resource_table_report(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, count_of(rdram, ctx)); }

// Scans all 256 entries without stopping at the end entry, so id 0 finds that entry. With
// duplicate ids the lowest index wins.
void resource_find(uint8_t* rdram, vuderu_context* ctx) {
    const uint16_t id = static_cast<uint16_t>(arg0(ctx));
    for (int32_t i = 0; i < kEntries; ++i)
        if (id_at(rdram, i) == id) return set_v0(ctx, static_cast<uint32_t>(i));
    set_v0(ctx, 0xFFFFFFFF);
}
// The end entry's address takes part in the search as well, and resource_register_sized sets it to
// a nonzero value.
void resource_find_address(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t address = arg0(ctx);
    for (int32_t i = 0; i < kEntries; ++i)
        if (address_at(rdram, i) == address) return set_v0(ctx, static_cast<uint32_t>(i));
    set_v0(ctx, 0xFFFFFFFF);
}
void resource_find_address_alt(uint8_t* rdram, vuderu_context* ctx) { resource_find_address(rdram, ctx); }

// a0 id, a1 address: v0 = 0 when added before the end entry, 1 when 255 are in use.
void resource_register(uint8_t* rdram, vuderu_context* ctx) {
    const uint16_t id = static_cast<uint16_t>(arg0(ctx));
    const uint32_t address = arg1(ctx);
    const int32_t n = count_of(rdram, ctx);
    if (n >= 255) return set_v0(ctx, 1);
    // The end entry moves up, address included, before its place is overwritten: with 3 in use it
    // goes from 3 to 4 and the new entry takes 3. Ids already present are not looked for, so a
    // repeated id gets a second entry.
    set_entry(rdram, n + 1, id_at(rdram, n), address_at(rdram, n));
    set_entry(rdram, n, id, address);
    set_v0(ctx, 0);
}
void resource_register_sized(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t address = arg1(ctx);
    const uint32_t size = arg2(ctx);
    const uint32_t result = call(rdram, ctx, vram::resource_register, arg0(ctx), address);
    // After a successful add, the count is the end entry's index, and its address becomes the
    // first byte past the new block: 0x80100000 with size 0x200 stores 0x80100200.
    if (result == 0) store_u32(rdram, entry(count_of(rdram, ctx)) + 4, address + size);
    set_v0(ctx, result);
}

// a0 index: the later entries move down one place; v0 = 0, or -1 when refused.
void resource_remove(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t index = static_cast<int32_t>(arg0(ctx));
    if (!in_range(index)) return set_v0(ctx, 0xFFFFFFFF);
    const int32_t n = count_of(rdram, ctx);
    // index == n is accepted and names the end entry itself.
    if (index > n) return set_v0(ctx, 0xFFFFFFFF);
    // Runs to n + 1 so that the end entry moves too: removing 1 of 4 shifts entries 2 to 5 into 1
    // to 4, with the end now at 3. With 255 in use, j reaches 256 and entry 255 takes the outside
    // values 0xFFFF and 0xFFFFFFFF, behind the new end at 254.
    for (int32_t j = index + 1; j <= n + 1 && j - 1 < kEntries; ++j)
        set_entry(rdram, j - 1, id_at(rdram, j), address_at(rdram, j));
    set_v0(ctx, 0);
}

// Drops the entry without freeing its block; v0 is 0 whether or not the id was found.
void resource_forget(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t index = static_cast<int32_t>(call(rdram, ctx, vram::resource_find, arg0(ctx)));
    if (index >= 0) call(rdram, ctx, vram::resource_remove, static_cast<uint32_t>(index));
    set_v0(ctx, 0);
}
// Also leaves the block allocated; v0 is the address when an entry was dropped, 0 when none
// matched.
void resource_forget_address(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t address = arg0(ctx);
    const int32_t index = static_cast<int32_t>(call(rdram, ctx, vram::resource_find_address, address));
    if (index < 0) return set_v0(ctx, 0);
    call(rdram, ctx, vram::resource_remove, static_cast<uint32_t>(index));
    set_v0(ctx, address);
}

// a0 id: frees its block and drops the entry; v0 = heap_free's result, 0 when absent.
void resource_free(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t index = static_cast<int32_t>(call(rdram, ctx, vram::resource_find, arg0(ctx)));
    if (index < 0) return set_v0(ctx, 0);
    // Must come before the removal, which moves the next entry into this index and would make
    // address_at give another resource's block.
    const uint32_t result = call(rdram, ctx, vram::heap_free, address_at(rdram, index));
    call(rdram, ctx, vram::resource_remove, static_cast<uint32_t>(index));
    set_v0(ctx, result);
}

// a0 list of 8-byte records (id in bits 0..15, bit 30 on the last).
void resource_free_list(uint8_t* rdram, vuderu_context* ctx) {
    for (uint32_t rec = arg0(ctx);; rec += 8) {
        if (!list_record_inside(rec, GAME_REPORT_NAME(resource_free_list))) return;
        const uint32_t word = load_u32(rdram, rec);
        // The end bit is tested afterwards, so the last record's resource is freed too. An id not
        // in the table is passed over.
        call(rdram, ctx, vram::resource_free, word & 0xFFFF);
        if (word & 0x40000000) return;
    }
}
// v0 is 0 when the id is listed and -1 when it is not, so callers compare with 0.
void id_list_contains(uint8_t* rdram, vuderu_context* ctx) {
    const uint16_t id = static_cast<uint16_t>(arg0(ctx));
    for (uint32_t rec = arg1(ctx);; rec += 8) {
        if (!list_record_inside(rec, GAME_REPORT_NAME(id_list_contains))) return set_v0(ctx, 0xFFFFFFFF);
        const uint32_t word = load_u32(rdram, rec);
        if ((word & 0xFFFF) == id) return set_v0(ctx, 0);
        if (word & 0x40000000) return set_v0(ctx, 0xFFFFFFFF);
    }
}

namespace {
// Frees each resource whose id keep refuses; the result is the last resource_free's, or 0 when
// nothing was freed. After a free, i stays put because resource_remove has moved the next entry
// into it. For ids 5, 6, 7 keeping 6: 5 goes, 6 is now at 0 and is kept, then 7 goes from index 1.
template <typename Keep>
uint32_t free_all_but(uint8_t* rdram, vuderu_context* ctx, Keep keep) {
    uint32_t result = 0;
    for (int32_t i = 0;;) {
        // Counted afresh on each pass, as every free shortens the table.
        if (count_of(rdram, ctx) < i) break;
        const uint16_t id = id_at(rdram, i);
        if (id == 0) break;
        if (keep(id))
            ++i;
        else
            result = call(rdram, ctx, vram::resource_free, id);
    }
    return result;
}
}  // namespace

void resource_free_all_except(uint8_t* rdram, vuderu_context* ctx) {
    const uint16_t kept = static_cast<uint16_t>(arg0(ctx));
    set_v0(ctx, free_all_but(rdram, ctx, [&](uint16_t id) { return id == kept; }));
}
void resource_free_unlisted(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t list = arg0(ctx);
    set_v0(ctx, free_all_but(rdram, ctx, [&](uint16_t id) {
               return call(rdram, ctx, vram::id_list_contains, id, list) == 0;
           }));
}

// a0 size: v0 = the reserved code buffer (from the heap's high end), or 0.
void code_buffer_reserve(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t size = arg0(ctx);
    // Only one buffer can be held: a second request gets 0 until code_buffer_release clears the
    // word.
    if (load_u32(rdram, kCodeBuffer) != 0) return set_v0(ctx, 0);
    const uint32_t address = call(rdram, ctx, vram::heap_alloc_top, size);
    if (address == 0) return set_v0(ctx, 0);
    store_u32(rdram, kCodeBuffer, address);
    call(rdram, ctx, vram::resource_register, 0xFFFEu, address);
    // Drops lines cached from the block's earlier use. Stale data lines could hide or overwrite
    // code that DMA places in RAM, and stale instruction lines would run in its place.
    call(rdram, ctx, vram::osInvalDCache, address, size);
    call(rdram, ctx, vram::osInvalICache, address, size);
    set_v0(ctx, address);
}
void code_buffer_release(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t address = load_u32(rdram, kCodeBuffer);
    if (address == 0) return set_v0(ctx, 0);
    // Looks up by address, not by id 0xFFFE. The entry may be missing, for instance when the table
    // was full at reservation; the block is freed either way.
    const int32_t index = static_cast<int32_t>(call(rdram, ctx, vram::resource_find_address, address));
    if (index >= 0) call(rdram, ctx, vram::resource_remove, static_cast<uint32_t>(index));
    call(rdram, ctx, vram::heap_free, address);
    store_u32(rdram, kCodeBuffer, 0);
    set_v0(ctx, address);
}

}  // namespace game
