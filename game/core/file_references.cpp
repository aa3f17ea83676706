// Reference counts of shared resident files: u16 ids and s16 counts in two
// parallel lists of 256 entries; the entry at the count is always empty.
#include "game/support/routine.h"
#include "game/vram/core.h"

namespace game {

namespace {
constexpr uint32_t kCount = 0x8008D5AC;
constexpr uint32_t kIds = 0x8008E7C0;
constexpr uint32_t kCounts = 0x8008E9C0;
constexpr uint32_t kEntries = 256;

uint32_t id_slot(uint32_t i) { return kIds + 2 * i; }
uint32_t count_slot(uint32_t i) { return kCounts + 2 * i; }

// Index of the file among 0..count, or -1.
int32_t find_file(uint8_t* rdram, uint16_t file) {
    const uint32_t count = load_u16(rdram, kCount);
    for (uint32_t i = 0; i <= count && i < kEntries; ++i)
        if (load_u16(rdram, id_slot(i)) == file) return static_cast<int32_t>(i);
    return -1;
}
}  // namespace

// a0 file, a1 address: registers the resource and lists the file once; v0 = 1.
void file_reference_add(uint8_t* rdram, vuderu_context* ctx) {
    const uint16_t file = static_cast<uint16_t>(arg0(ctx));
    call(rdram, ctx, vram::resource_register, file, arg1(ctx));
    const uint32_t n = load_u16(rdram, kCount);
    // The last entry must stay the empty one: a full list takes no more files.
    if (n + 1 < kEntries) {
        store_u16(rdram, id_slot(n), file);
        store_u16(rdram, count_slot(n), static_cast<uint16_t>(load_s16(rdram, count_slot(n)) + 1));
        store_u16(rdram, kCount, static_cast<uint16_t>(n + 1));
    }
    set_v0(ctx, 1);
}

void file_reference_retain(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t i = find_file(rdram, static_cast<uint16_t>(arg0(ctx)));
    if (i < 0) return set_v0(ctx, 0);
    store_u16(rdram, count_slot(i), static_cast<uint16_t>(load_s16(rdram, count_slot(i)) + 1));
    set_v0(ctx, 1);
}

void file_reference_release(uint8_t* rdram, vuderu_context* ctx) {
    const uint16_t file = static_cast<uint16_t>(arg0(ctx));
    const int32_t i = find_file(rdram, file);
    if (i < 0) return set_v0(ctx, 0);
    const int16_t left = static_cast<int16_t>(load_s16(rdram, count_slot(i)) - 1);
    store_u16(rdram, count_slot(i), static_cast<uint16_t>(left));
    if (left > 0) return set_v0(ctx, 1);
    call(rdram, ctx, vram::resource_free, file);
    const uint32_t count = load_u16(rdram, kCount);
    for (uint32_t j = static_cast<uint32_t>(i); j + 1 < count + 1 && j + 1 < kEntries; ++j) {
        store_u16(rdram, id_slot(j), load_u16(rdram, id_slot(j + 1)));
        store_u16(rdram, count_slot(j), load_u16(rdram, count_slot(j + 1)));
    }
    if (count < kEntries) {
        store_u16(rdram, id_slot(count), 0);
        store_u16(rdram, count_slot(count), 0);
    }
    store_u16(rdram, kCount, static_cast<uint16_t>(count - 1));
    set_v0(ctx, 1);
}

void file_references_release_all(uint8_t* rdram, vuderu_context* ctx) {
    for (uint32_t count = load_u16(rdram, kCount); count != 0; count = load_u16(rdram, kCount)) {
        const uint32_t i = count - 1;
        store_u16(rdram, kCount, static_cast<uint16_t>(i));
        call(rdram, ctx, vram::resource_free, load_u16(rdram, id_slot(i)));
        store_u16(rdram, id_slot(i), 0);
        store_u16(rdram, count_slot(i), 0);
    }
    set_v0(ctx, 1);
}

void file_reference_count(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, load_u16(rdram, kCount)); }

}  // namespace game
