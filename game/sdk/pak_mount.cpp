// Mounting a Controller Pak: the presence and memory tests, the identity, and the
// consistency check that clears damaged directory entries and rebuilds every
// bank's page-link table from the files that survive.
#include "game/sdk/pak_internal.h"
#include "game/support/report_name.h"
#include "game/vram/sdk.h"

namespace game {

using namespace pak;

namespace {
// Turns a bare channel into a usable record. pak_fs_init tests status and memory, settles the
// identity, fills the geometry and calls pak_fs_check, which judges each directory entry by
// walking its page chain, collects the surviving first pages and then writes each bank's table
// anew from those chains. The walk needs the 513-byte map that pak_link_map_build prepares and
// pak_page_refs consults: bytes 0 to 255 hold one bank's table, byte 256 names that bank, and the
// rest marks links between banks. A table that returns 3 is still used as read.
constexpr uint32_t kMapBank = 256, kMapCross = 257, kMapSize = 513;

uint32_t table_entry(uint8_t* rdram, uint32_t table, uint32_t page) { return load_u16(rdram, table + 2 * page); }
void set_table_entry(uint8_t* rdram, uint32_t table, uint32_t page, uint32_t unit) {
    store_u16(rdram, table + 2 * page, static_cast<uint16_t>(unit));
}
// A directory entry fills one 32-byte block, so with a directory start of 24, entry 3 is block 27.
uint32_t dir_block(uint8_t* rdram, uint32_t p, uint32_t j) { return load_u32(rdram, p + kDirStart) + j; }
}  // namespace

// a0 queue, a1 record, a2 channel.
void pak_fs_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t q = arg0(ctx), p = arg1(ctx), channel = arg2(ctx);
    StackFrame frame(ctx, 0x48);
    const uint32_t t = frame.addr(), n = frame.addr(0x20), sums = frame.addr(0x40);
    // pak_status_query does not take the access token itself, because the block transfers call it
    // while holding the token; a direct call like this one has to bracket it.
    call(rdram, ctx, vram::si_access_acquire);
    uint32_t r = call(rdram, ctx, vram::pak_status_query, q, channel);
    call(rdram, ctx, vram::si_access_release);
    if (r != 0) return set_v0(ctx, r);
    // Queue and channel must be in the record before pak_ram_check, whose transfers read them from
    // there. A failed status query returns earlier and leaves the record as it was.
    store_u32(rdram, p + kQueue, q);
    store_u32(rdram, p + kStatus, 0);
    store_u32(rdram, p + kChannel, channel);
    if ((r = call(rdram, ctx, vram::pak_ram_check, p)) != 0) return set_v0(ctx, r);
    if ((r = select_bank(rdram, ctx, p, 0)) != 0) return set_v0(ctx, r);
    if ((r = read_block(rdram, ctx, p, 1, t)) != 0) return set_v0(ctx, r);
    uint32_t id = t;
    if (!id_sums_match(rdram, ctx, t, sums)) {
        // Unlike pak_id_load, mounting does not rebuild an identity when no copy is valid. It
        // marks the record kIdBroken, which lets pak_id_repair accept it later.
        if ((r = call(rdram, ctx, vram::pak_id_recover, p, t)) != 0) {
            store_u32(rdram, p + kStatus, load_u32(rdram, p + kStatus) | kIdBroken);
            return set_v0(ctx, r);
        }
    }
    // Testing t covers both paths, since a successful recovery has replaced its content with the
    // valid copy.
    if ((load_u16(rdram, t + 0x18) & 1) == 0) {
        if ((r = call(rdram, ctx, vram::pak_id_rebuild, p, t, n)) != 0) {
            if (r == 10) store_u32(rdram, p + kStatus, load_u32(rdram, p + kStatus) | kIdBroken);
            return set_v0(ctx, r);
        }
        if ((load_u16(rdram, n + 0x18) & 1) == 0) return set_v0(ctx, 11);
        id = n;
    }
    fill_geometry(rdram, p, id);
    if ((r = read_block(rdram, ctx, p, 7, p + kLabel)) != 0) return set_v0(ctx, r);
    r = call(rdram, ctx, vram::pak_fs_check, p);
    // The record counts as mounted whatever the check returned; the caller still gets the check's
    // result.
    store_u32(rdram, p + kStatus, load_u32(rdram, p + kStatus) | kMounted);
    set_v0(ctx, r);
}

// a0 record: block 0 must keep what is written to it; its content is put back.
void pak_ram_check(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx);
    StackFrame frame(ctx, 0x60);
    const uint32_t saved = frame.addr(), pattern = frame.addr(0x20), back = frame.addr(0x40);
    // Selects bank 0 without looking at kSelectedBank, which pak_fs_init has not set by this
    // point.
    uint32_t r = select_bank(rdram, ctx, p, 0);
    if (r != 0) return set_v0(ctx, r);
    if ((r = read_block(rdram, ctx, p, 0, saved)) != 0) return set_v0(ctx, r);
    // Each byte holds its own index, so shifted or repeated bytes show up in the comparison as
    // well as lost ones.
    for (uint32_t i = 0; i < 32; ++i) store_u8(rdram, pattern + i, static_cast<uint8_t>(i));
    if ((r = write_block(rdram, ctx, p, 0, pattern)) != 0) return set_v0(ctx, r);
    if ((r = read_block(rdram, ctx, p, 0, back)) != 0) return set_v0(ctx, r);
    if (call(rdram, ctx, vram::block_compare, back, pattern, 32u) != 0) return set_v0(ctx, 11);
    set_v0(ctx, write_block(rdram, ctx, p, 0, saved));
}

// a0 record.
void pak_fs_check(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx);
    StackFrame frame(ctx, 0x400);
    const uint32_t map = frame.addr(), t = frame.addr(0x208), n = frame.addr(0x308), e = frame.addr(0x3C0);
    const uint32_t banks = load_u8(rdram, p + kBanks);
    const int32_t first0 = load_s32(rdram, p + kFirstDataPage);
    uint32_t next[16] = {};

    uint32_t r = call(rdram, ctx, vram::pak_id_verify, p);
    // Result 2 means another pak is in the slot, so its identity is loaded into the record and the
    // check goes on with that pak.
    if (r == 2) r = call(rdram, ctx, vram::pak_id_load, p);
    if (r != 0) return set_v0(ctx, r);
    if ((r = call(rdram, ctx, vram::pak_link_map_build, p, map)) != 0) return set_v0(ctx, r);

    // 254 and 255 are not used as bank numbers by any pak here, as the bank count stops at 62;
    // they force the first table read.
    uint32_t fixed = 0, held = 254, last_table = 0;
    for (uint32_t j = 0; j < 16; ++j) {
        if ((r = read_block(rdram, ctx, p, dir_block(rdram, p, j), e)) != 0) return set_v0(ctx, r);
        const uint32_t company = load_u16(rdram, e + 4), game_code = load_u32(rdram, e);
        if (company == 0 && game_code == 0) continue;
        int32_t d = 0;
        uint32_t cur = load_u16(rdram, e + 6);
        // An entry with just one of the two codes set is damaged. Setting d to -1 sends it to the
        // clearing step without a walk.
        if (company == 0 || game_code == 0) {
            d = -1;
        } else {
            int32_t prior = 0;
            uint32_t walked = 255;
            // The walk ends at the first unit that is no data page, and a sound chain ends at
            // kPageEnd. That value, 1, is below the first data page (2 * banks + 3), so it cannot
            // be taken for a page.
            while (valid_data_page(rdram, p, cur)) {
                const uint32_t bank = cur >> 8;
                if (bank != walked) {
                    walked = bank;
                    if (bank != held) {
                        last_table = inode_rw(rdram, ctx, p, t, 0, bank);
                        held = bank;
                    }
                }
                if (last_table != 0 && last_table != 3) return set_v0(ctx, last_table);
                // pak_page_refs keeps its own table inside map, so t still holds the bank being
                // walked after the call.
                const uint32_t refs = call(rdram, ctx, vram::pak_page_refs, p, cur << 16, map);
                if (refs > 2) {
                    // A transfer failure, not a count: the entry is not judged on it.
                    game_report("%s: page count failed with %u; entry %u kept", GAME_REPORT_NAME(pak_fs_check), refs, j);
                    return set_v0(ctx, refs);
                }
                // The first page must have no link to it and each later page exactly one. For 5 ->
                // 6 -> 1 the counts are 0 and 1 and the entry stays. For 5 -> 6 -> 7 -> 6, page 6
                // has two, so d is 1; this is also what stops the walk on a loop.
                d = static_cast<int32_t>(refs) - prior;
                if (d != 0) break;
                prior = 1;
                cur = table_entry(rdram, t, cur & 0xFF);
            }
        }
        if (d != 0 || cur != kPageEnd) {
            // Clearing the entry is enough to release its pages: the last pass copies links of
            // surviving chains and marks the other data pages free.
            call(rdram, ctx, vram::block_zero, e, 32u);
            if ((r = bank0_first(rdram, ctx, p)) != 0) return set_v0(ctx, r);
            if ((r = write_block(rdram, ctx, p, dir_block(rdram, p, j), e)) != 0) return set_v0(ctx, r);
            ++fixed;
        }
    }
    for (uint32_t j = 0; j < 16; ++j) {
        if ((r = read_block(rdram, ctx, p, dir_block(rdram, p, j), e)) != 0) return set_v0(ctx, r);
        const uint32_t unit = load_u16(rdram, e + 6);
        // 0 stands for no chain. It is below the first data page, so the rebuild loop skips it.
        next[j] = load_u16(rdram, e + 4) != 0 && load_u32(rdram, e) != 0 && static_cast<int32_t>(unit) >= first0 ? unit : 0;
    }
    for (uint32_t b = 0; b < banks; ++b) {
        r = inode_rw(rdram, ctx, p, t, 0, b);
        if (r != 0 && r != 3) return set_v0(ctx, r);
        const uint32_t f = first_data_page(rdram, p, b);
        // Entries below the first data page are carried over unchanged; the others start as free
        // until a chain claims them.
        for (uint32_t i = 0; i < 128; ++i) set_table_entry(rdram, n, i, i < f ? table_entry(rdram, t, i) : kPageFree);
        for (uint32_t j = 0; j < 16; ++j) {
            // A chain visits a bank's pages at most once each (the first pass saw to it).
            for (uint32_t steps = 0; (next[j] >> 8) == b && static_cast<int32_t>(next[j]) >= first0; ++steps) {
                if (steps == 128) {
                    game_report("%s: chain of entry %u loops in bank %u; stopped", GAME_REPORT_NAME(pak_fs_check), j, b);
                    break;
                }
                const uint32_t pg = next[j] & 0xFF;
                if (pg > 127) break;  // a page past the table: the chain ends here
                set_table_entry(rdram, n, pg, table_entry(rdram, t, pg));
                // next[j] keeps the chain's position from one bank to the next. With two banks,
                // 0x0007 -> 0x0105 -> 1 copies entry 7 in pass 0, waits at 0x0105, and copies
                // entry 5 in pass 1.
                next[j] = table_entry(rdram, t, pg);
            }
        }
        // Direction 1 also computes the new checksum and writes the mirror, so both copies match
        // the rebuilt table.
        if ((r = inode_rw(rdram, ctx, p, n, 1, b)) != 0) return set_v0(ctx, r);
    }
    const uint32_t status = load_u32(rdram, p + kStatus);
    store_u32(rdram, p + kStatus, fixed != 0 ? status | kRepaired : status & ~kRepaired);
    set_v0(ctx, 0);
}

// a0 record, a1 map: which banks link into which groups of four pages of other banks.
void pak_link_map_build(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), map = arg1(ctx);
    StackFrame frame(ctx, 256);
    const uint32_t table = frame.addr();
    for (uint32_t i = kMapCross; i < kMapSize; ++i) store_u8(rdram, map + i, 0);
    // 255 says that the table part of the map holds no bank yet, so the first pak_page_refs call
    // has to read one.
    store_u8(rdram, map + kMapBank, 255);
    const uint32_t banks = load_u8(rdram, p + kBanks);
    const int32_t first0 = load_s32(rdram, p + kFirstDataPage);
    for (uint32_t b = 0; b < banks; ++b) {
        const uint32_t r = inode_rw(rdram, ctx, p, table, 0, b);
        if (r != 0 && r != 3) return set_v0(ctx, r);
        for (uint32_t i = first_data_page(rdram, p, b); i < 128; ++i) {
            const uint32_t u = table_entry(rdram, table, i);
            // End and free markers are below the first data page and name no page. Links inside a
            // bank are left out because pak_page_refs scans the page's own bank anyway.
            if (static_cast<int32_t>(u) < first0 || (u >> 8) == b) continue;
            // Bank 3 linking to unit 0x0214 sets bit 3 of group 20 / 4 + 32 * 2 = 69. Pages of one
            // group, and banks 8 apart, share a mark, so a mark is a hint and not a count.
            const uint32_t at = map + kMapCross + (u & 0xFF) / 4 + 32 * ((u >> 8) & 7);
            store_u8(rdram, at, static_cast<uint8_t>(load_u8(rdram, at) | (1u << (b & 7))));
        }
    }
    set_v0(ctx, 0);
}

// a0 record, a1 unit in the upper half, a2 map: how many link entries name the unit (0, 1, 2 for more).
void pak_page_refs(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), u = arg1(ctx) >> 16, map = arg2(ctx);
    const uint32_t group = (u & 0xFF) / 4 + 32 * ((u >> 8) & 7);
    const uint32_t banks = load_u8(rdram, p + kBanks);
    uint32_t hits = 0;
    for (uint32_t b = 0; b < banks; ++b) {
        // Skips banks that the map shows have no link into this group. A shared mark costs a table
        // read but does not change the count, as the entries are compared with the full unit.
        if (b != (u >> 8) && (load_u8(rdram, map + kMapCross + group) & (1u << (b & 7))) == 0) continue;
        // The table stays in the map between calls, so walking a chain inside one bank does not
        // read it again for each page.
        if (b != load_u8(rdram, map + kMapBank)) {
            const uint32_t r = inode_rw(rdram, ctx, p, map, 0, b);
            if (r != 0 && r != 3) return set_v0(ctx, r);
            store_u8(rdram, map + kMapBank, static_cast<uint8_t>(b));
        }
        for (uint32_t i = first_data_page(rdram, p, b); i < 128; ++i) {
            // Two links already condemn the page, so the scan stops at the second.
            if (table_entry(rdram, map, i) == u && ++hits == 2) return set_v0(ctx, 2);
        }
    }
    set_v0(ctx, hits);
}

// a0 record: reloads the identity of a mounted or broken record.
void pak_id_repair(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx);
    // A record that is neither mounted nor marked broken gives 5, since its queue and channel may
    // not be filled in.
    if ((load_u32(rdram, p + kStatus) & (kMounted | kIdBroken)) == 0) return set_v0(ctx, 5);
    const uint32_t r = call(rdram, ctx, vram::pak_id_load, p);
    if (r == 0) store_u32(rdram, p + kStatus, load_u32(rdram, p + kStatus) & ~kIdBroken);
    set_v0(ctx, r);
}

}  // namespace game
