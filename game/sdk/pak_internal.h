#pragma once
// Shared steps of the pak file-system routines: block transfers on a pak_record's
// queue and channel, and the bank-0 selection that precedes bank-0 accesses.
#include "game/sdk/pak_records.h"
#include "game/support/routine.h"
#include "game/vram/sdk.h"

namespace game::pak {

inline uint32_t queue_of(uint8_t* rdram, uint32_t p) { return load_u32(rdram, p + kQueue); }
inline uint32_t channel_of(uint8_t* rdram, uint32_t p) { return load_u32(rdram, p + kChannel); }

inline uint32_t read_block(uint8_t* rdram, vuderu_context* ctx, uint32_t p, uint32_t block, uint32_t dest) {
    return call(rdram, ctx, vram::pak_block_read, queue_of(rdram, p), channel_of(rdram, p), block & 0xFFFF, dest);
}
inline uint32_t write_block(uint8_t* rdram, vuderu_context* ctx, uint32_t p, uint32_t block, uint32_t src,
                            uint32_t force = 0) {
    return call_args(rdram, ctx, vram::pak_block_write,
                     {queue_of(rdram, p), channel_of(rdram, p), block & 0xFFFF, src, force});
}
inline uint32_t select_bank(uint8_t* rdram, vuderu_context* ctx, uint32_t p, uint32_t bank) {
    return call(rdram, ctx, vram::pak_select_bank, p, bank & 0xFF);
}
// Selects bank 0 when another bank is selected; the selection's result.
inline uint32_t bank0_first(uint8_t* rdram, vuderu_context* ctx, uint32_t p) {
    return load_u8(rdram, p + kSelectedBank) != 0 ? select_bank(rdram, ctx, p, 0) : 0;
}
inline uint32_t status_query(uint8_t* rdram, vuderu_context* ctx, uint32_t p) {
    return call(rdram, ctx, vram::pak_status_query, queue_of(rdram, p), channel_of(rdram, p));
}
inline uint32_t inode_rw(uint8_t* rdram, vuderu_context* ctx, uint32_t p, uint32_t table, uint32_t write,
                         uint32_t bank) {
    return call(rdram, ctx, vram::pak_inode_rw, p, table, write, bank & 0xFF);
}
inline bool id_sums_match(uint8_t* rdram, vuderu_context* ctx, uint32_t id, uint32_t scratch) {
    call(rdram, ctx, vram::pak_id_checksum, id, scratch, scratch + 2);
    return load_u16(rdram, scratch) == load_u16(rdram, id + 0x1C) &&
           load_u16(rdram, scratch + 2) == load_u16(rdram, id + 0x1E);
}
inline bool same_bytes(uint8_t* rdram, uint32_t a, uint32_t b, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i)
        if (load_u8(rdram, a + i) != load_u8(rdram, b + i)) return false;
    return true;
}
inline void copy_bytes(uint8_t* rdram, uint32_t from, uint32_t to, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) store_u8(rdram, to + i, load_u8(rdram, from + i));
}
// First data page of a bank: after the tables and the directory in bank 0, page 1 elsewhere.
inline uint32_t first_data_page(uint8_t* rdram, uint32_t p, uint32_t bank) {
    return bank == 0 ? load_u32(rdram, p + kFirstDataPage) : 1;
}
// A unit naming a data page of this pak.
inline bool valid_data_page(uint8_t* rdram, uint32_t p, uint32_t unit) {
    const uint32_t bank = unit >> 8, page = unit & 0xFF;
    return static_cast<int32_t>(unit) >= load_s32(rdram, p + kFirstDataPage) && bank < load_u8(rdram, p + kBanks) &&
           page != 0 && page <= 127;
}
// Fills the record's geometry from an identity.
inline void fill_geometry(uint8_t* rdram, uint32_t p, uint32_t id) {
    copy_bytes(rdram, id, p + kId, 32);
    const uint32_t banks = load_u8(rdram, id + 0x1A);
    store_u32(rdram, p + kVersion, load_u8(rdram, id + 0x1B));
    store_u32(rdram, p + kDirEntries, 16);
    store_u32(rdram, p + kInodeStart, 8);
    store_u32(rdram, p + kFirstDataPage, 2 * banks + 3);
    store_u32(rdram, p + kMirrorStart, 8 * banks + 8);
    store_u32(rdram, p + kDirStart, 16 * banks + 8);
    store_u8(rdram, p + kBanks, static_cast<uint8_t>(banks));
}

}  // namespace game::pak
