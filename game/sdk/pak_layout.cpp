// The Controller Pak's structures: bank selection, the identity record with its
// four copies, and the page-link tables with their mirrors and one-table cache.
#include "game/sdk/pak_internal.h"
#include "game/sdk/sdk_replaced.h"
#include "game/vram/sdk.h"

namespace game {

using namespace pak;

namespace {
// Keeps the pak's metadata usable when single blocks go bad. pak_id_load takes the identity from
// block 1, falls back to pak_id_recover and then to pak_id_rebuild, and derives the record's
// geometry from the identity it settles on. pak_inode_rw moves one bank's 256-byte table between
// the pak, its mirror and a shared cache. The metadata sits in bank 0, so bank0_first, which
// trusts the record's kSelectedBank, has to run ahead of these transfers. Results travel in v0: 0
// for success, 3 for a bad table, 10 for no valid identity copy, 11 for failed storage.
constexpr uint32_t kIdBlocks[4] = {1, 3, 4, 6};

// The sum starts at entry first, so the checksum kept in byte 1 of the table is not part of its
// own sum. With first = 5 it covers 246 bytes from offset 10; with first = 1, 254 bytes from
// offset 2.
uint32_t table_sum_byte(uint8_t* rdram, vuderu_context* ctx, uint32_t table, uint32_t first) {
    return call(rdram, ctx, vram::pak_byte_sum, table + 2 * first, 256 - 2 * first) & 0xFF;
}
}  // namespace

// a0 record, a1 bank: 32 copies of the bank to the bank register.
void pak_select_bank(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx);
    const uint8_t bank = static_cast<uint8_t>(arg1(ctx));
    StackFrame frame(ctx, 32);
    for (uint32_t i = 0; i < 32; ++i) store_u8(rdram, frame.addr(i), bank);
    // Block 0x400 is pak address 0x8000 (0x400 << 5). It lies outside blocks 1 to 6, so the write
    // goes through without force.
    const uint32_t r = write_block(rdram, ctx, p, 0x400, frame.addr());
    // The record changes only after a successful write, because bank0_first skips the selection
    // whenever this field reads 0.
    if (r == 0) store_u8(rdram, p + kSelectedBank, bank);
    set_v0(ctx, r);
}

// a0 address, a1 count: the byte sum modulo 65536.
void pak_byte_sum(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t at = arg0(ctx);
    const int32_t count = static_cast<int32_t>(arg1(ctx));
    uint32_t sum = 0;
    // The signed count makes a zero or negative count give a sum of 0.
    for (int32_t i = 0; i < count; ++i) sum += load_u8(rdram, at + static_cast<uint32_t>(i));
    set_v0(ctx, sum & 0xFFFF);
}

// a0 identity, a1 checksum out (u16), a2 inverted checksum out (u16).
void pak_id_checksum(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t id = arg0(ctx), sum_at = arg1(ctx), inv_at = arg2(ctx);
    store_u16(rdram, sum_at, 0);
    store_u16(rdram, inv_at, 0);
    uint32_t sum = 0, inv = 0;
    // Fourteen halfwords, offsets 0 to 0x1A, are summed, which leaves out the stored sums at 0x1C
    // and 0x1E. Both results together make 14 * 0xFFFF, or 0xFFF2 modulo 65536, so an all-zero
    // identity gives 0 and 0xFFF2 and fails against its stored zeros.
    for (uint32_t i = 0; i < 0x1C; i += 2) {
        const uint32_t h = load_u16(rdram, id + i);
        sum += h;
        inv += h ^ 0xFFFF;
    }
    store_u16(rdram, sum_at, static_cast<uint16_t>(sum));
    store_u16(rdram, inv_at, static_cast<uint16_t>(inv));
    set_v0(ctx, 0);
}

// a0 record, a1 damaged identity, a2 new identity: counts the banks and writes a new identity.
void pak_id_rebuild(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), d = arg1(ctx), n = arg2(ctx);
    StackFrame frame(ctx, 0x48);
    const uint32_t t = frame.addr(), c = frame.addr(0x20), sums = frame.addr(0x40);
    store_u32(rdram, n + 0, 0xFFFFFFFF);
    store_u32(rdram, n + 4, call(rdram, ctx, vram::osGetCount));
    // d and n may be the same buffer, as when pak_id_load rebuilds an identity it has just
    // rebuilt: the fields still needed from d are read before they are overwritten.
    copy_bytes(rdram, d + 8, n + 8, 16);
    uint32_t r = bank0_first(rdram, ctx, p);
    if (r != 0) return set_v0(ctx, r);
    uint32_t j = 0;
    while (true) {
        if ((r = select_bank(rdram, ctx, p, j)) != 0) return set_v0(ctx, r);
        if ((r = read_block(rdram, ctx, p, 0, t)) != 0) return set_v0(ctx, r);
        // Tags the bank with its number and inverts the other 31 bytes, so a matching read-back
        // has to come from this write and not from old content.
        store_u8(rdram, t, static_cast<uint8_t>(0x80 | j));
        for (uint32_t i = 1; i < 32; ++i) store_u8(rdram, t + i, static_cast<uint8_t>(~load_u8(rdram, t + i)));
        if ((r = write_block(rdram, ctx, p, 0, t)) != 0) return set_v0(ctx, r);
        if ((r = read_block(rdram, ctx, p, 0, c)) != 0) return set_v0(ctx, r);
        if (!same_bytes(rdram, c, t, 32)) break;
        // A bank number past the last real bank can land in bank 0 again. On a one-bank pak that
        // wraps this way, j = 1 writes 0x81 and reads it back correctly, but bank 0 no longer
        // shows 0x80, so the count stays at 1.
        if (j > 0) {
            if ((r = select_bank(rdram, ctx, p, 0)) != 0) return set_v0(ctx, r);
            if ((r = read_block(rdram, ctx, p, 0, t)) != 0) return set_v0(ctx, r);
            if (load_u8(rdram, t) != 0x80) break;
        }
        if (++j == 62) break;
    }
    if ((r = bank0_first(rdram, ctx, p)) != 0) return set_v0(ctx, r);
    // Bit 0 records that at least one bank held its data. pak_id_load and pak_fs_init return 11
    // when it is still clear after a rebuild.
    store_u16(rdram, n + 0x18, static_cast<uint16_t>((load_u16(rdram, d + 0x18) & 0xFFFE) | (j > 0 ? 1 : 0)));
    store_u8(rdram, n + 0x1A, static_cast<uint8_t>(j));
    store_u8(rdram, n + 0x1B, load_u8(rdram, d + 0x1B));
    call(rdram, ctx, vram::pak_id_checksum, n, sums, sums + 2);
    store_u16(rdram, n + 0x1C, load_u16(rdram, sums));
    store_u16(rdram, n + 0x1E, load_u16(rdram, sums + 2));
    // The force argument of 1 is required: without it pak_block_write reports success for blocks 1
    // to 6 and writes nothing.
    for (uint32_t block : kIdBlocks) {
        if ((r = write_block(rdram, ctx, p, block, n, 1)) != 0) return set_v0(ctx, r);
    }
    if ((r = read_block(rdram, ctx, p, 1, t)) != 0) return set_v0(ctx, r);
    set_v0(ctx, same_bytes(rdram, t, n, 32) ? 0 : 11);
}

// a0 record, a1 buffer: the first valid copy among blocks 3, 4, 6, written over the others.
void pak_id_recover(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), t = arg1(ctx);
    StackFrame frame(ctx, 8);
    uint32_t r = bank0_first(rdram, ctx, p);
    if (r != 0) return set_v0(ctx, r);
    for (uint32_t from : {3u, 4u, 6u}) {
        if ((r = read_block(rdram, ctx, p, from, t)) != 0) return set_v0(ctx, r);
        // A copy with wrong sums is passed over, so a result of 10 leaves block 6's bytes in the
        // buffer, and pak_id_load hands those to pak_id_rebuild as the damaged identity.
        if (!id_sums_match(rdram, ctx, t, frame.addr())) continue;
        for (uint32_t block : kIdBlocks) {
            if (block == from) continue;
            if ((r = write_block(rdram, ctx, p, block, t, 1)) != 0) return set_v0(ctx, r);
        }
        return set_v0(ctx, 0);
    }
    set_v0(ctx, 10);
}

// a0 record: reads the identity (recovering or rebuilding it) and fills the record.
void pak_id_load(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx);
    StackFrame frame(ctx, 0x48);
    const uint32_t t = frame.addr(), n = frame.addr(0x20), sums = frame.addr(0x40);
    uint32_t r = bank0_first(rdram, ctx, p);
    if (r != 0) return set_v0(ctx, r);
    if ((r = read_block(rdram, ctx, p, 1, t)) != 0) return set_v0(ctx, r);
    uint32_t id = t;
    if (!id_sums_match(rdram, ctx, t, sums)) {
        r = call(rdram, ctx, vram::pak_id_recover, p, t);
        if (r == 10) {
            if ((r = call(rdram, ctx, vram::pak_id_rebuild, p, t, n)) != 0) return set_v0(ctx, r);
            id = n;
        } else if (r != 0) {
            return set_v0(ctx, r);
        }
    }
    // An identity with valid sums but a clear bit 0 gets its banks counted again; if the bit stays
    // clear, 11 is returned before the geometry is touched.
    if ((load_u16(rdram, id + 0x18) & 1) == 0) {
        if ((r = call(rdram, ctx, vram::pak_id_rebuild, p, id, n)) != 0) return set_v0(ctx, r);
        if ((load_u16(rdram, n + 0x18) & 1) == 0) return set_v0(ctx, 11);
        id = n;
    }
    // With one bank the tables take blocks 8 to 15, the mirrors 16 to 23 and the directory 24 to
    // 39; data starts at page 5, which is block 40 at 8 blocks a page.
    fill_geometry(rdram, p, id);
    set_v0(ctx, read_block(rdram, ctx, p, 7, p + kLabel));
}

// a0 record: 0 when the inserted pak carries the mounted identity, 2 when not.
void pak_id_verify(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx);
    StackFrame frame(ctx, 32);
    uint32_t r = 0;
    if (load_u8(rdram, p + kSelectedBank) != 0) {
        r = select_bank(rdram, ctx, p, 0);
        // Result 2 reports a changed pak. One more try lets a newly inserted pak answer, and the
        // comparison at the end then decides whether it is the mounted one.
        if (r == 2) r = select_bank(rdram, ctx, p, 0);
        if (r != 0) return set_v0(ctx, r);
    }
    r = read_block(rdram, ctx, p, 1, frame.addr());
    if (r == 2) r = read_block(rdram, ctx, p, 1, frame.addr());
    if (r != 0) return set_v0(ctx, r);
    set_v0(ctx, call(rdram, ctx, vram::block_compare, frame.addr(), p + kId, 32u) != 0 ? 2 : 0);
}

// a0 record, a1 table, a2 direction (0 read, 1 write), a3 bank.
void pak_inode_rw(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), t = arg1(ctx), write = arg2(ctx), bank = arg3(ctx) & 0xFF;
    const uint32_t channel = channel_of(rdram, p);
    // A hit answers without any transfer. The key is bank and channel, not the pak itself, so it
    // depends on pak_status_query setting the bank to 250 to drop old content.
    if (write == 0 && load_u8(rdram, kInodeCacheBank) == bank && load_u32(rdram, kInodeCacheChannel) == channel) {
        copy_bytes(rdram, kInodeCache, t, 256);
        return set_v0(ctx, 0);
    }
    uint32_t r = bank0_first(rdram, ctx, p);
    if (r != 0) return set_v0(ctx, r);
    const uint32_t f = first_data_page(rdram, p, bank);
    const uint32_t primary = load_u32(rdram, p + kInodeStart) + 8 * bank;
    const uint32_t mirror = load_u32(rdram, p + kMirrorStart) + 8 * bank;
    // The checksum is stored in the caller's table before the loop sends it, so both copies on the
    // pak carry it.
    if (write == 1) store_u8(rdram, t + 1, static_cast<uint8_t>(table_sum_byte(rdram, ctx, t, f)));
    for (uint32_t j = 0; j < 8; ++j) {
        if (write != 0) {
            write_block(rdram, ctx, p, primary + j, t + 32 * j);
            r = write_block(rdram, ctx, p, mirror + j, t + 32 * j);
        } else {
            r = read_block(rdram, ctx, p, primary + j, t + 32 * j);
        }
        if (r != 0) return set_v0(ctx, r);
    }
    // When the primary fails its checksum, t is reread from the mirror, and a good mirror is
    // written back over the primary. If that fails too, 3 is returned with the mirror's bytes left
    // in t and the cache not filled.
    if (write == 0 && table_sum_byte(rdram, ctx, t, f) != load_u8(rdram, t + 1)) {
        for (uint32_t j = 0; j < 8; ++j) read_block(rdram, ctx, p, mirror + j, t + 32 * j);
        if (table_sum_byte(rdram, ctx, t, f) != load_u8(rdram, t + 1)) return set_v0(ctx, 3);
        for (uint32_t j = 0; j < 8; ++j) write_block(rdram, ctx, p, primary + j, t + 32 * j);
    }
    // The cache is filled after the transfers, since a status query made during them would have
    // emptied it.
    store_u8(rdram, kInodeCacheBank, static_cast<uint8_t>(bank));
    copy_bytes(rdram, t, kInodeCache, 256);
    store_u32(rdram, kInodeCacheChannel, channel);
    set_v0(ctx, 0);
}

}  // namespace game
