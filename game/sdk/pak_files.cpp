// Files on a mounted Controller Pak: find, create, read and write, delete,
// describe, and the free space and file count.
#include "game/sdk/pak_internal.h"
#include "game/support/report_name.h"
#include "game/vram/sdk.h"

#include <algorithm>

namespace game {

using namespace pak;

namespace {
// The directory holds one 32-byte entry per block, so entry j is simply j blocks past its start.
uint32_t entry_block(uint8_t* rdram, uint32_t p, uint32_t j) { return load_u32(rdram, p + kDirStart) + j; }
// A link table is 256 bytes: 128 big-endian-style 16-bit units indexed by page. A unit holds the
// bank in its high byte and the page in its low byte, or a marker such as kPageFree or kPageEnd.
uint32_t table_entry(uint8_t* rdram, uint32_t table, uint32_t page) { return load_u16(rdram, table + 2 * page); }
void set_table_entry(uint8_t* rdram, uint32_t table, uint32_t page, uint32_t unit) {
    store_u16(rdram, table + 2 * page, static_cast<uint16_t>(unit));
}
bool mounted(uint8_t* rdram, uint32_t p) { return (load_u32(rdram, p + kStatus) & kMounted) != 0; }
}  // namespace

// a0 record, a1 company, a2 game code, a3 name or 0, 5th extension or 0, 6th entry out.
void pak_file_find(uint8_t* rdram, vuderu_context* ctx) {
    // Scans the directory in order and stops at the first match, so the lowest entry wins. A null
    // name or extension matches anything. With company and game code both 0 it finds an unused
    // entry, which is how pak_file_allocate picks its slot.
    const uint32_t p = arg0(ctx), company = arg1(ctx) & 0xFFFF, game_code = arg2(ctx), name = arg3(ctx);
    const uint32_t ext = stack_arg(rdram, ctx, 4), out = stack_arg(rdram, ctx, 5);
    if (!mounted(rdram, p)) return set_v0(ctx, 5);
    StackFrame frame(ctx, 32);
    const uint32_t e = frame.addr();
    uint32_t r = call(rdram, ctx, vram::pak_id_verify, p);
    if (r != 0) return set_v0(ctx, r);
    const int32_t entries = load_s32(rdram, p + kDirEntries);
    for (int32_t j = 0; j < entries; ++j) {
        if ((r = read_block(rdram, ctx, p, entry_block(rdram, p, static_cast<uint32_t>(j)), e)) != 0) return set_v0(ctx, r);
        if ((r = status_query(rdram, ctx, p)) != 0) return set_v0(ctx, r);
        if (load_u16(rdram, e + 4) != company || load_u32(rdram, e) != game_code) continue;
        if (name != 0 && !same_bytes(rdram, e + 0x10, name, 16)) continue;
        if (ext != 0 && !same_bytes(rdram, e + 0x0C, ext, 4)) continue;
        store_u32(rdram, out, static_cast<uint32_t>(j));
        return set_v0(ctx, 0);
    }
    // Not found stores -1 as the entry as well as answering 5, and pak_file_allocate tests for
    // that -1.
    store_u32(rdram, out, 0xFFFFFFFF);
    set_v0(ctx, 5);
}

// a0 record, a1 company, a2 game code, a3 name, 5th extension, 6th size, 7th entry out.
void pak_file_allocate(uint8_t* rdram, vuderu_context* ctx) {
    // Works in this order: refuse a duplicate, check the space, find an unused entry, claim and
    // link the pages bank by bank, and write the directory entry last, so that the entry points at
    // a chain already stored.
    const uint32_t p = arg0(ctx), company = arg1(ctx) & 0xFFFF, game_code = arg2(ctx), name = arg3(ctx);
    const uint32_t ext = stack_arg(rdram, ctx, 4), out = stack_arg(rdram, ctx, 6);
    const int32_t size = static_cast<int32_t>(stack_arg(rdram, ctx, 5));
    // Zero in either field marks an entry as unused elsewhere in the file, so a file with such an
    // id could not be told from an empty slot.
    if (company == 0 || game_code == 0) return set_v0(ctx, 5);
    // Rounds up to whole 256-byte pages: 256 gives 1, 257 gives 2, and 0 gives 0, which is refused
    // further down.
    const int32_t pages = (size + 255) / 256;
    // The frame holds two 256-byte link tables, the 32-byte directory entry at 0x200 and four
    // output words from 0x220.
    StackFrame frame(ctx, 0x240);
    const uint32_t table = frame.addr(), kept = frame.addr(0x100), e = frame.addr(0x200), free_at = frame.addr(0x220),
                   start_at = frame.addr(0x224), claimed_at = frame.addr(0x228), last_at = frame.addr(0x22C);
    uint32_t r = call_args(rdram, ctx, vram::pak_file_find, {p, company, game_code, name, ext, out});
    if (r != 0 && r != 5) return set_v0(ctx, r);
    // Here 5 is the wanted answer, meaning no such file yet; an entry other than -1 means the file
    // exists and gives 9.
    if (load_s32(rdram, out) != -1) return set_v0(ctx, 9);
    call(rdram, ctx, vram::pak_free_bytes, p, free_at);
    // Free space comes in multiples of 256, so comparing bytes is enough: 300 bytes need two
    // pages, and 256 free bytes are refused while 512 pass.
    if (load_s32(rdram, free_at) < size) return set_v0(ctx, 7);
    if (pages == 0) return set_v0(ctx, 5);
    // The same search with zero ids and no name or extension finds an unused entry. Its index
    // stays in out and selects the block written at the end; -1 means the directory is full and
    // gives 8.
    r = call_args(rdram, ctx, vram::pak_file_find, {p, 0u, 0u, 0u, 0u, out});
    if (r != 0 && r != 5) return set_v0(ctx, r);
    if (load_s32(rdram, out) == -1) return set_v0(ctx, 8);

    int32_t remaining = pages;
    bool open = false;
    uint32_t open_bank = 0, open_last = 0, first_unit = 0;
    const uint32_t banks = load_u8(rdram, p + kBanks);
    int32_t start = -1;
    // Takes pages from the banks in turn. A bank that runs out leaves its chain open, and its
    // table is held in kept, not yet written, until a later bank supplies the page its last link
    // must name.
    for (uint32_t b = 0; b < banks; ++b) {
        if ((r = inode_rw(rdram, ctx, p, table, 0, b)) != 0) return set_v0(ctx, r);
        call_args(rdram, ctx, vram::pak_claim_pages,
                  {p, table, static_cast<uint32_t>(remaining), start_at, b, claimed_at, last_at});
        start = load_s32(rdram, start_at);
        // A bank with no free page leaves the claimed and last outputs unset, so it must be
        // skipped before they are read.
        if (start == -1) continue;
        const uint32_t unit = b << 8 | static_cast<uint32_t>(start);
        if (open) {
            // Closes the gap between banks. If bank 0 ended open at page 127 and bank 1 starts at
            // page 5, entry 127 of the kept table becomes 0x0105, and then bank 0's table is
            // written.
            set_table_entry(rdram, kept, open_last, unit);
            if ((r = inode_rw(rdram, ctx, p, kept, 1, open_bank)) != 0) return set_v0(ctx, r);
        } else {
            // The first bank that yields a page supplies the start of the whole file, stored later
            // at offset 6 of the entry.
            first_unit = unit;
        }
        const int32_t claimed = load_s32(rdram, claimed_at);
        // The request is complete, and pak_claim_pages has already put the end marker on the last
        // page, so this table can be written as it is.
        if (claimed >= remaining) {
            remaining = 0;
            if ((r = inode_rw(rdram, ctx, p, table, 1, b)) != 0) return set_v0(ctx, r);
            break;
        }
        // The table buffer is reloaded for the next bank, so the unfinished one is copied aside
        // together with its bank and open page.
        copy_bytes(rdram, table, kept, 256);
        open = true;
        open_last = load_u32(rdram, last_at);
        open_bank = b;
        remaining -= claimed;
    }
    if (remaining > 0 || start == -1) return set_v0(ctx, 3);
    store_u32(rdram, e + 0, game_code);
    store_u16(rdram, e + 4, static_cast<uint16_t>(company));
    store_u16(rdram, e + 6, static_cast<uint16_t>(first_unit));
    // Bit 0x02 of this byte records that data has been written. It starts clear, so
    // pak_file_read_write refuses reads with 6 until a first write has set it.
    store_u8(rdram, e + 8, 0);
    store_u8(rdram, e + 9, 0);
    store_u16(rdram, e + 0x0A, 0);
    copy_bytes(rdram, ext, e + 0x0C, 4);
    copy_bytes(rdram, name, e + 0x10, 16);
    set_v0(ctx, write_block(rdram, ctx, p, entry_block(rdram, p, load_u32(rdram, out)), e));
}

// a0 record, a1 table, a2 wanted, a3 first out, 5th bank, 6th claimed out, 7th open last page out.
void pak_claim_pages(uint8_t* rdram, vuderu_context* ctx) {
    // Links free pages of one bank into a chain, changing just the table in memory; the caller
    // writes it back. For wanted 3 in bank 0 with pages 10, 12 and 13 free, entry 10 becomes 12,
    // entry 12 becomes 13 and entry 13 the end marker.
    const uint32_t p = arg0(ctx), t = arg1(ctx), first_at = arg3(ctx);
    const int32_t wanted = static_cast<int32_t>(arg2(ctx));
    const uint32_t bank = stack_arg(rdram, ctx, 4) & 0xFF, claimed_at = stack_arg(rdram, ctx, 5),
                   last_at = stack_arg(rdram, ctx, 6);
    uint32_t j = first_data_page(rdram, p, bank);
    while (j < 128 && table_entry(rdram, t, j) != kPageFree) ++j;
    if (j >= 128) {
        store_u32(rdram, first_at, 0xFFFFFFFF);
        return set_v0(ctx, 0);
    }
    const uint32_t start = j;
    // The first page counts as claimed at once, and its own entry is filled when the next page is
    // found or the chain is closed.
    int32_t claimed = 1;
    uint32_t previous = j++;
    if (wanted > 1) {
        for (; j < 128 && claimed < wanted; ++j) {
            if (table_entry(rdram, t, j) != kPageFree) continue;
            set_table_entry(rdram, t, previous, bank << 8 | j);
            ++claimed;
            previous = j;
        }
    }
    store_u32(rdram, first_at, start);
    // The bank ran out first: the last page is reported and its link left for the caller to fill.
    // When the request is met, even on page 127, the chain gets its end marker and last is 0.
    if (j == 128 && claimed < wanted) {
        store_u32(rdram, last_at, previous);
    } else {
        set_table_entry(rdram, t, previous, kPageEnd);
        store_u32(rdram, last_at, 0);
    }
    store_u32(rdram, claimed_at, static_cast<uint32_t>(claimed));
    set_v0(ctx, 0);
}

// a0 record, a1 loaded-bank byte, a2 table, a3 current unit (u16): steps to the next page.
void pak_next_page(uint8_t* rdram, vuderu_context* ctx) {
    // Replaces the unit at unit_at with its successor. The byte at loaded_at names the bank whose
    // table is in t, so consecutive steps within a bank read the table from the pak once.
    const uint32_t p = arg0(ctx), loaded_at = arg1(ctx), t = arg2(ctx), unit_at = arg3(ctx);
    uint32_t cur = load_u16(rdram, unit_at);
    if ((cur >> 8) != load_u8(rdram, loaded_at)) {
        store_u8(rdram, loaded_at, static_cast<uint8_t>(cur >> 8));
        const uint32_t r = inode_rw(rdram, ctx, p, t, 0, cur >> 8);
        if (r != 0) return set_v0(ctx, r);
    }
    cur = table_entry(rdram, t, cur & 0xFF);
    store_u16(rdram, unit_at, static_cast<uint16_t>(cur));
    // The successor is stored even when it is not a data page. The end marker gives 5, meaning the
    // file has no further page, and other invalid links give 3.
    if (!valid_data_page(rdram, p, cur)) return set_v0(ctx, cur == kPageEnd ? 5 : 3);
    set_v0(ctx, 0);
}

// a0 record, a1 entry, a2 direction, a3 offset, 5th size, 6th buffer.
void pak_file_read_write(uint8_t* rdram, vuderu_context* ctx) {
    // Moves whole 32-byte blocks between the buffer and the file's page chain. Direction 0 reads
    // and a non-zero one writes; the file does not grow, so running past its last page fails with
    // the result of pak_next_page.
    const uint32_t p = arg0(ctx), direction = arg2(ctx) & 0xFF;
    const int32_t k = static_cast<int32_t>(arg1(ctx)), offset = static_cast<int32_t>(arg3(ctx));
    const int32_t size = static_cast<int32_t>(stack_arg(rdram, ctx, 4));
    uint32_t u = stack_arg(rdram, ctx, 5);
    // Size and offset must be multiples of 32 because transfers are made in whole blocks; a size
    // of 0 is refused as well.
    if (k < 0 || k >= load_s32(rdram, p + kDirEntries) || size <= 0 || (size & 31) != 0 || offset < 0 ||
        (offset & 31) != 0 || !mounted(rdram, p)) {
        return set_v0(ctx, 5);
    }
    StackFrame frame(ctx, 0x130);
    const uint32_t e = frame.addr(), table = frame.addr(0x20), loaded = frame.addr(0x120), cur_at = frame.addr(0x124);
    uint32_t r = call(rdram, ctx, vram::pak_id_verify, p);
    if (r == 2) return set_v0(ctx, 2);
    if ((r = bank0_first(rdram, ctx, p)) != 0) return set_v0(ctx, r);
    if ((r = read_block(rdram, ctx, p, entry_block(rdram, p, static_cast<uint32_t>(k)), e)) != 0) return set_v0(ctx, r);
    if (load_u16(rdram, e + 4) == 0 || load_u32(rdram, e) == 0) return set_v0(ctx, 5);
    const uint32_t first = load_u16(rdram, e + 6);
    if (!valid_data_page(rdram, p, first)) return set_v0(ctx, first == kPageEnd ? 5 : 3);
    const bool written = (load_u8(rdram, e + 8) & 0x02) != 0;
    if (direction == 0 && !written) return set_v0(ctx, 6);
    store_u16(rdram, cur_at, static_cast<uint16_t>(first));
    // No bank's table is loaded yet; 0xFF differs from the low bank numbers, so the first step
    // loads one.
    store_u8(rdram, loaded, 0xFF);
    // Converts the offset to blocks and walks 8 of them per page. Offset 800 is block 25: three
    // steps along the chain leave b at 1, the second block of the fourth page.
    uint32_t b = static_cast<uint32_t>(offset) / 32;
    while (b >= 8) {
        if ((r = call(rdram, ctx, vram::pak_next_page, p, loaded, table, cur_at)) != 0) return set_v0(ctx, r);
        b -= 8;
    }
    for (int32_t n = size / 32; n > 0; --n) {
        // Steps when another block is really needed, not right after the eighth. A transfer that
        // ends exactly at the end of the last page therefore does not run into the end marker and
        // fail.
        if (b == 8) {
            if ((r = call(rdram, ctx, vram::pak_next_page, p, loaded, table, cur_at)) != 0) return set_v0(ctx, r);
            b = 0;
        }
        const uint32_t cur = load_u16(rdram, cur_at);
        // Checked for each block, since the chain may cross into another bank and loading a link
        // table goes through the pak too.
        if ((cur >> 8) != load_u8(rdram, p + kSelectedBank)) {
            if ((r = select_bank(rdram, ctx, p, cur >> 8)) != 0) return set_v0(ctx, r);
        }
        // A page is 8 blocks, so block 3 of page 5 is 5 * 8 + 3 = 43, counted within the selected
        // bank.
        const uint32_t block = ((cur & 0xFF) * 8 + b) & 0xFFFF;
        r = direction != 0 ? write_block(rdram, ctx, p, block, u) : read_block(rdram, ctx, p, block, u);
        if (r != 0) return set_v0(ctx, r);
        u += 32;
        ++b;
    }
    // The flag is set after the last block has gone through. If the first write fails midway, the
    // entry stays unmarked and reads keep answering 6.
    if (direction == 1 && !written) {
        store_u8(rdram, e + 8, static_cast<uint8_t>(load_u8(rdram, e + 8) | 0x02));
        // The transfer may have ended in a higher bank, while the directory is reached through
        // bank 0.
        if ((r = bank0_first(rdram, ctx, p)) != 0) return set_v0(ctx, r);
        if ((r = write_block(rdram, ctx, p, entry_block(rdram, p, static_cast<uint32_t>(k)), e)) != 0) return set_v0(ctx, r);
    }
    set_v0(ctx, status_query(rdram, ctx, p));
}

// a0 record, a1 company, a2 game code, a3 name or 0, 5th extension or 0.
void pak_file_delete(uint8_t* rdram, vuderu_context* ctx) {
    // Finds the entry, frees its chain one bank at a time and clears the entry last. A chain that
    // does not finish at the end marker gives 3 and leaves the entry in place.
    const uint32_t p = arg0(ctx), company = arg1(ctx) & 0xFFFF, game_code = arg2(ctx), name = arg3(ctx);
    const uint32_t ext = stack_arg(rdram, ctx, 4);
    // Zero ids would make the search match an unused entry.
    if (company == 0 || game_code == 0) return set_v0(ctx, 5);
    StackFrame frame(ctx, 0x130);
    const uint32_t e = frame.addr(), table = frame.addr(0x20), k_at = frame.addr(0x120), next_at = frame.addr(0x124);
    uint32_t r = call_args(rdram, ctx, vram::pak_file_find, {p, company, game_code, name, ext, k_at});
    if (r != 0) return set_v0(ctx, r);
    if ((r = bank0_first(rdram, ctx, p)) != 0) return set_v0(ctx, r);
    const uint32_t block = entry_block(rdram, p, load_u32(rdram, k_at));
    if ((r = read_block(rdram, ctx, p, block, e)) != 0) return set_v0(ctx, r);
    const uint32_t banks = load_u8(rdram, p + kBanks);
    uint32_t unit = load_u16(rdram, e + 6);
    // Each pass frees at least one page; more passes than pages means the chain loops.
    for (uint32_t passes = 0; (unit >> 8) < banks; ++passes) {
        if (passes > 128 * banks) {
            game_report("%s: the chain of entry %u loops", GAME_REPORT_NAME(pak_file_delete), load_u32(rdram, k_at));
            break;
        }
        const uint32_t bank = unit >> 8;
        // Each bank on the chain has its table loaded, its pages released in memory and the table
        // written back before the next unit is followed, as one buffer serves for them in turn.
        if ((r = inode_rw(rdram, ctx, p, table, 0, bank)) != 0) return set_v0(ctx, r);
        call_args(rdram, ctx, vram::pak_release_pages, {p, table, unit & 0xFF, bank, next_at});
        if ((r = inode_rw(rdram, ctx, p, table, 1, bank)) != 0) return set_v0(ctx, r);
        unit = load_u16(rdram, next_at);
        if (unit == kPageEnd) {
            // A zeroed entry has company and game code 0, which is what pak_file_allocate searches
            // for when it needs a slot.
            call(rdram, ctx, vram::block_zero, e, 32u);
            return set_v0(ctx, write_block(rdram, ctx, p, block, e));
        }
    }
    // Reached when a unit names a bank beyond the pak's count or the loop was cut off.
    set_v0(ctx, 3);
}

// a0 record, a1 table, a2 first page, a3 bank, 5th unit out: frees the chain within the bank.
void pak_release_pages(uint8_t* rdram, vuderu_context* ctx) {
    // Frees pages in the table in memory and reports the unit that ended the walk: the end marker,
    // a page in another bank or a bad link. With entry 10 holding 12 and entry 12 holding 0x0105,
    // bank 0 loses pages 10 and 12 and 0x0105 is reported.
    const uint32_t p = arg0(ctx), t = arg1(ctx), bank = arg3(ctx) & 0xFF, next_at = stack_arg(rdram, ctx, 4);
    const int32_t first0 = load_s32(rdram, p + kFirstDataPage);
    uint32_t cur = bank << 8 | (arg2(ctx) & 0xFF);
    // A chain frees one page per step and a bank has 128; a loop ends there. A
    // page past the table is not touched: it ends the chain as no bank's unit.
    for (uint32_t steps = 0; steps < 128; ++steps) {
        if ((cur & 0xFF) > 127) {
            game_report("%s: page 0x%04X is past the link table", GAME_REPORT_NAME(pak_release_pages), cur);
            // Its high byte, 255, is not below a bank count held in one byte, so the loop in
            // pak_file_delete stops and answers 3.
            cur = 0xFFFF;
            break;
        }
        const uint32_t old = cur;
        // The link must be read before its slot is marked free, or the rest of the chain would be
        // lost.
        cur = table_entry(rdram, t, old & 0xFF);
        set_table_entry(rdram, t, old & 0xFF, kPageFree);
        // Goes on while the link is a data page of this bank. Markers lie below the first data
        // page, and units of other banks fail the second test.
        if (!(static_cast<int32_t>(cur) >= first0 && (cur >> 8) == bank)) break;
    }
    store_u16(rdram, next_at, static_cast<uint16_t>(cur));
    set_v0(ctx, 0);
}

// a0 record, a1 entry, a2 pak_file_info.
void pak_file_state(uint8_t* rdram, vuderu_context* ctx) {
    // Describes one entry. The size is not stored in the entry, so it is found by walking the link
    // chain and counting pages.
    const uint32_t p = arg0(ctx), info = arg2(ctx);
    const int32_t k = static_cast<int32_t>(arg1(ctx));
    if (k < 0 || k >= load_s32(rdram, p + kDirEntries) || !mounted(rdram, p)) return set_v0(ctx, 5);
    StackFrame frame(ctx, 0x120);
    const uint32_t e = frame.addr(), table = frame.addr(0x20);
    uint32_t r = call(rdram, ctx, vram::pak_id_verify, p);
    if (r != 0) return set_v0(ctx, r);
    if ((r = bank0_first(rdram, ctx, p)) != 0) return set_v0(ctx, r);
    if ((r = read_block(rdram, ctx, p, entry_block(rdram, p, static_cast<uint32_t>(k)), e)) != 0) return set_v0(ctx, r);
    if (load_u16(rdram, e + 4) == 0 || load_u32(rdram, e) == 0) return set_v0(ctx, 5);
    const int32_t first0 = load_s32(rdram, p + kFirstDataPage);
    // A sound chain cannot have more pages than the pak, 128 per bank, so reaching this count with
    // a link still to follow means a loop.
    const uint32_t limit = 128 * std::max<uint32_t>(1, load_u8(rdram, p + kBanks));
    uint32_t cur = load_u16(rdram, e + 6), pages = 0, loaded = 0xFF;
    while (static_cast<int32_t>(cur) >= first0) {
        if (pages == limit) return set_v0(ctx, 3);  // a chain that loops
        // The table is read again just when the chain enters a different bank from the one last
        // loaded.
        if ((cur >> 8) != loaded) {
            loaded = cur >> 8;
            if ((r = inode_rw(rdram, ctx, p, table, 0, loaded)) != 0) return set_v0(ctx, r);
        }
        if ((cur & 0xFF) > 127) return set_v0(ctx, 3);  // past the link table
        ++pages;
        cur = table_entry(rdram, table, cur & 0xFF);
    }
    // The walk stops at a unit below the first data page, but of those just the end marker is a
    // proper finish.
    if (cur != kPageEnd) return set_v0(ctx, 3);
    // The size is in whole pages, so a file created with 300 bytes is reported as 512.
    store_u32(rdram, info + 0, pages * 256);
    store_u32(rdram, info + 4, load_u32(rdram, e));
    store_u16(rdram, info + 8, load_u16(rdram, e + 4));
    // The output is packed: the extension follows the 16-bit company directly at 0x0A and the name
    // follows at 0x0E, so neither is word-aligned.
    copy_bytes(rdram, e + 0x0C, info + 0x0A, 4);
    copy_bytes(rdram, e + 0x10, info + 0x0E, 16);
    set_v0(ctx, status_query(rdram, ctx, p));
}

// a0 record, a1 free bytes out.
void pak_free_bytes(uint8_t* rdram, vuderu_context* ctx) {
    // Sums the free pages over the banks; the output word is written on success alone.
    const uint32_t p = arg0(ctx), out = arg1(ctx);
    if (!mounted(rdram, p)) return set_v0(ctx, 5);
    uint32_t r = call(rdram, ctx, vram::pak_id_verify, p);
    if (r != 0) return set_v0(ctx, r);
    StackFrame frame(ctx, 256);
    const uint32_t table = frame.addr();
    uint32_t count = 0;
    for (uint32_t b = 0; b < load_u8(rdram, p + kBanks); ++b) {
        if ((r = inode_rw(rdram, ctx, p, table, 0, b)) != 0) return set_v0(ctx, r);
        // Starts at the bank's first data page, so the entries before it are not counted. Each
        // comparison adds 0 or 1; three free pages in total give 768 bytes.
        for (uint32_t i = first_data_page(rdram, p, b); i < 128; ++i) count += table_entry(rdram, table, i) == kPageFree;
    }
    store_u32(rdram, out, count * 256);
    set_v0(ctx, 0);
}

// a0 record, a1 entries out, a2 entries in use out.
void pak_file_count(uint8_t* rdram, vuderu_context* ctx) {
    // Reads the whole directory to count, one block per entry, so the cost grows with the
    // directory size and not with the number of files.
    const uint32_t p = arg0(ctx), entries_at = arg1(ctx), used_at = arg2(ctx);
    if (!mounted(rdram, p)) return set_v0(ctx, 5);
    uint32_t r = call(rdram, ctx, vram::pak_id_verify, p);
    if (r != 0) return set_v0(ctx, r);
    if ((r = bank0_first(rdram, ctx, p)) != 0) return set_v0(ctx, r);
    StackFrame frame(ctx, 32);
    const int32_t entries = load_s32(rdram, p + kDirEntries);
    uint32_t used = 0;
    for (int32_t j = 0; j < entries; ++j) {
        if ((r = read_block(rdram, ctx, p, entry_block(rdram, p, static_cast<uint32_t>(j)), frame.addr())) != 0) {
            return set_v0(ctx, r);
        }
        // An entry is in use when company and game code are both non-zero, the same test that the
        // read and describe routines apply before they accept an entry.
        used += load_u16(rdram, frame.addr() + 4) != 0 && load_u32(rdram, frame.addr()) != 0;
    }
    // Both outputs are stored before the closing status query, so they are filled in even when
    // that query returns an error.
    store_u32(rdram, used_at, used);
    store_u32(rdram, entries_at, static_cast<uint32_t>(entries));
    set_v0(ctx, status_query(rdram, ctx, p));
}

}  // namespace game
