// The kernel's accessory layer: the Rumble Pak motor with its per-frame stop
// service, and save files on the Controller Pak by port and slot, with results
// folded into the game's own status codes.
#include "game/records/kernel_records.h"
#include "game/records/pad_records.h"
#include "game/support/routine.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>

namespace game {

namespace {
using pad::kSiQueue;

// Drives the Rumble Pak and the save files through one 104-byte record per port, which both uses
// share. Motor stops are only requested by setting a counter; rumble_update sends the actual
// commands. Slot operations go through pak_open first, find their file by an identity built from a
// template and the slot number, and fold SDK results into game status codes. The pak_port wrappers
// skip those steps and return the SDK result as it is. A separate routine at the end expands
// packed data.
uint32_t record(uint32_t port) { return pad::kPakRecords + 104 * port; }
uint32_t counter_at(uint32_t port) { return pad::kRumbleCounters + 4 * port; }
uint32_t present_at(uint32_t port) { return pad::kRumblePresent + 4 * port; }

// SDK result to game status: the codes every slot operation shares.
uint32_t status_of(uint32_t r) {
    // Codes not listed here give 0, the same as success. A caller that needs to tell 6, 7, 8 or 9
    // apart has to test the SDK result before coming here.
    switch (r) {
        case 1: return 1;
        case 2: return 2;
        case 3: return 8;
        case 4: return 3;
        case 5: return 9;
        default: return 0;
    }
}
// The mount's mapping.
uint32_t mount_status(uint32_t r) {
    // Differs from status_of: 10 and 11 have codes of their own here, while 3 and 5 are not told
    // apart from 0.
    switch (r) {
        case 1: return 1;
        case 2: return 2;
        case 4: return 3;
        case 10: return 5;
        case 11: return 4;
        default: return 0;
    }
}

// The slot's file identity (pak_file_info layout) built on the stack at `id`.
void slot_identity(uint8_t* rdram, uint32_t id, uint32_t slot) {
    // The identity is laid out as size at 0, game code at 4, company at 8, extension at 10 and
    // name at 14.
    for (uint32_t i = 0; i < 32; ++i) store_u8(rdram, id + i, load_u8(rdram, pad::kSaveTemplate + i));
    // Slots differ only in the first extension byte: slot 3 stores 19. Changing this formula would
    // stop existing saves from being found.
    store_u8(rdram, id + 10, static_cast<uint8_t>(16 + slot));
}
// Company, game code, name, extension of an identity, for the SDK's file calls.
uint32_t company_of(uint8_t* rdram, uint32_t id) { return load_u16(rdram, id + 8); }
uint32_t game_of(uint8_t* rdram, uint32_t id) { return load_u32(rdram, id + 4); }

// The slot-file calls of a0 port, a1 slot: opens the pak (v0 = its refusal when
// it does not open), builds the slot's identity on the stack and calls `callee`
// with the pak record, company, game code, name, extension, `extra` (one word
// at the most) and the address of the file-number word. `r` is the SDK's result, `file` the word.
struct SlotFileCall {
    // When false, v0 already holds the refusal, so the caller must return without setting it
    // again.
    bool opened = false;
    uint32_t r = 0, file = 0;
};
SlotFileCall slot_file_call(uint8_t* rdram, vuderu_context* ctx, uint32_t callee,
                            std::initializer_list<uint32_t> extra) {
    const uint32_t port = arg0(ctx), slot = arg1(ctx);
    // The pak is opened before the identity is built, so a refusal leaves without calling the file
    // routine at all.
    const uint32_t s = call(rdram, ctx, vram::pak_open, port);
    if (s != 0) {
        set_v0(ctx, s);
        return {};
    }
    StackFrame frame(ctx, 0x28);
    const uint32_t id = frame.addr(), k = frame.addr(0x20);
    slot_identity(rdram, id, slot);
    std::array<uint32_t, 7> args{record(port), company_of(rdram, id), game_of(rdram, id), id + 14, id + 10};
    // Five arguments are fixed. Without an extra word the result address lands in args[5] and six
    // are passed; with a size it moves to args[6] and seven are passed. A second extra word would
    // overrun the array.
    std::copy(extra.begin(), extra.end(), args.begin() + 5);
    args[5 + extra.size()] = k;
    const uint32_t r = call_args(rdram, ctx, callee, std::span<const uint32_t>(args.data(), 6 + extra.size()));
    // The word is copied out while the frame still exists. It means something only when r is 0.
    return {true, r, load_u32(rdram, k)};
}

// Writes the same fields as save_list_entry, at the same lengths. Names take 33 bytes each from
// 0x202, extensions 9 each from 0x412 and page counts one each from 0x4A2; 16 names end exactly at
// 0x412 and 16 extensions at 0x4A2.
void list_blank(uint8_t* rdram, uint32_t c, uint32_t l) {
    for (uint32_t i = 0; i < 32; ++i) store_u8(rdram, l + 0x202 + 33 * c + i, 0xA1);
    store_u8(rdram, l + 0x202 + 33 * c + 32, 0);
    for (uint32_t i = 0; i < 8; ++i) store_u8(rdram, l + 0x412 + 9 * c + i, 0xA1);
    store_u8(rdram, l + 0x412 + 9 * c + 8, 0);
    store_u8(rdram, l + 0x4A2 + c, 0);
}
}  // namespace

// ---- Rumble --------------------------------------------------------------------
void rumble_update(uint8_t* rdram, vuderu_context* ctx) {
    for (uint32_t port = 0; port < 4; ++port) {
        // A port is left alone unless a stop is pending and a motor was found there.
        if (load_s32(rdram, counter_at(port)) == 0 || load_s32(rdram, present_at(port)) == 0) continue;
        uint32_t r = call(rdram, ctx, vram::rumble_init, port);
        // The motor is initialised again before each stop command, since pak_open uses the same
        // record for the file system. The stop is repeated while the counter runs, so a count of 3
        // sends it in three updates.
        if (r == 0) r = call(rdram, ctx, vram::rumble_pak_set, record(port), 0u);
        if (r != 0) {
            store_u32(rdram, present_at(port), 0);
            store_u32(rdram, counter_at(port), 0);
        }
        store_u32(rdram, counter_at(port), load_u32(rdram, counter_at(port)) - 1);
    }
}

void rumble_init_all(uint8_t* rdram, vuderu_context* ctx) {
    for (uint32_t port = 0; port < 4; ++port) {
        if (call(rdram, ctx, vram::rumble_init, port) == 0) {
            store_u32(rdram, present_at(port), 1);
            // Starts the stop countdown, so a motor that was left running is switched off by the
            // next updates.
            store_u32(rdram, counter_at(port), 3);
        }
    }
}

// a0 port.
void rumble_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t port = arg0(ctx);
    const uint32_t r = call(rdram, ctx, vram::rumble_pak_init, kSiQueue, record(port), port);
    uint32_t s = 0;
    // Success raises the present flag; a failure only changes the returned status and leaves the
    // flag as it was.
    if (r == 0) store_u32(rdram, present_at(port), 1);
    else if (r == 4) s = 3;
    else if (r == 1) s = 1;
    else if (r == 11) s = 4;
    set_v0(ctx, s);
}

// a0 port.
void rumble_motor_on(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t port = arg0(ctx);
    // 0xFF means no motor is known at this port, and no command is sent.
    if (load_s32(rdram, present_at(port)) == 0) return set_v0(ctx, 0xFF);
    // The stop counter is not cleared here, so a stop still counting down will switch the motor
    // off again at the next rumble_update.
    set_v0(ctx, call(rdram, ctx, vram::rumble_pak_set, record(port), 1u) & 0xFF);
}

// a0 port.
void rumble_motor_stop(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t port = arg0(ctx);
    // Sends nothing itself: rumble_update must keep running for the motor to stop. The answer is 0
    // even when there is no motor.
    if (load_s32(rdram, present_at(port)) != 0) store_u32(rdram, counter_at(port), 3);
    set_v0(ctx, 0);
}

// ---- Opening a pak -------------------------------------------------------------
// Message scripts pass the port from a script byte (0..255): a port past the
// four controllers answers "no pak" before any record, SI frame or pak image
// is touched (the slot routines all open the pak first).
namespace {
constexpr uint32_t kNoPak = 1;
bool no_such_port(uint32_t port) { return port > 3; }
}  // namespace

// a0 port.
void pak_open(uint8_t* rdram, vuderu_context* ctx) {
    // record only computes an address, so doing this before the port check reads no memory.
    const uint32_t port = arg0(ctx), p = record(port);
    if (no_such_port(port)) return set_v0(ctx, kNoPak);
    // The result is kept because the two accessory probes below take the same record. A 2 seen
    // here is reported as it is, without a second mount.
    const uint32_t first = call(rdram, ctx, vram::pak_fs_init, kSiQueue, p, port);
    call(rdram, ctx, vram::rumble_pak_init, kSiQueue, p, port);
    // An answer of 0 means that accessory is the one in the port, so status 15 comes back whatever
    // the first mount said.
    if (call(rdram, ctx, vram::accessory84_init, kSiQueue, p, port) == 0) return set_v0(ctx, 15);
    if (first == 2) return set_v0(ctx, 2);
    // Mounting again after the probes gives the record back to the file system; this second result
    // decides the status.
    set_v0(ctx, mount_status(call(rdram, ctx, vram::pak_fs_init, kSiQueue, p, port)));
}

// a0 port.
void pak_mount_repair(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t port = arg0(ctx), p = record(port);
    if (no_such_port(port)) return set_v0(ctx, kNoPak);
    uint32_t m = call(rdram, ctx, vram::pak_fs_init, kSiQueue, p, port);
    // Only result 10 leads to a repair. The repair's own result then replaces it, so a successful
    // repair returns 0.
    if (m == 10) m = call(rdram, ctx, vram::pak_id_repair, p);
    set_v0(ctx, mount_status(m));
}

// ---- Slot files ------------------------------------------------------------------
// a0 port, a1 slot, a2 file-number byte out.
void save_file_find(uint8_t* rdram, vuderu_context* ctx) {
    // Taken before the nested calls, which pass their own arguments through the same context.
    const uint32_t out = arg2(ctx);
    const SlotFileCall c = slot_file_call(rdram, ctx, vram::pak_file_find, {});
    if (!c.opened) return;
    // The SDK writes a word but the caller supplies a single byte, so the number is narrowed. On
    // failure that byte keeps its old value.
    if (c.r == 0) store_u8(rdram, out, static_cast<uint8_t>(c.file));
    set_v0(ctx, status_of(c.r));
}

// a0 port, a1 slot, a2 size.
void save_file_create(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t size = arg2(ctx);
    const SlotFileCall c = slot_file_call(rdram, ctx, vram::pak_file_allocate, {size});
    if (!c.opened) return;
    // These three results can be told apart only here; status_of would turn them into 0.
    switch (c.r) {
        case 7: return set_v0(ctx, 10);
        case 8: return set_v0(ctx, 11);
        case 9: return set_v0(ctx, 12);
        default: return set_v0(ctx, status_of(c.r));
    }
}

// a0 port, a1 file.
void save_file_delete(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t port = arg0(ctx), file = arg1(ctx);
    const uint32_t s = call(rdram, ctx, vram::pak_open, port);
    if (s != 0) return set_v0(ctx, s);
    StackFrame frame(ctx, 0x20);
    const uint32_t info = frame.addr();
    // The SDK deletes by identity, not by number, so the file's state is read first to learn its
    // company, game code, name and extension. If that fails, nothing is deleted.
    uint32_t r = call(rdram, ctx, vram::pak_file_state, record(port), file, info);
    if (r == 0) {
        r = call_args(rdram, ctx, vram::pak_file_delete,
                      {record(port), company_of(rdram, info), game_of(rdram, info), info + 14, info + 10});
    }
    set_v0(ctx, status_of(r));
}

// a0 port, a1 byte out.
void pak_free_pages(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t port = arg0(ctx), out = arg1(ctx);
    // Cleared first, so each failure path leaves a count of 0.
    store_u8(rdram, out, 0);
    const uint32_t s = call(rdram, ctx, vram::pak_open, port);
    if (s != 0) return set_v0(ctx, s);
    StackFrame frame(ctx, 8);
    const uint32_t r = call(rdram, ctx, vram::pak_free_bytes, record(port), frame.addr());
    // A page is 256 bytes: 31488 free bytes give 123 pages, which fits the byte.
    if (r == 0) store_u8(rdram, out, static_cast<uint8_t>(load_s32(rdram, frame.addr()) / 256));
    set_v0(ctx, status_of(r));
}

namespace {
void slot_read_write(uint8_t* rdram, vuderu_context* ctx, uint32_t direction) {
    // Offset and length are cut to 16 bits: 0x10020 becomes 0x20.
    const uint32_t port = arg0(ctx), slot = arg1(ctx), offset = arg2(ctx) & 0xFFFF, length = arg3(ctx) & 0xFFFF;
    const uint32_t buffer = stack_arg(rdram, ctx, 4);
    StackFrame frame(ctx, 8);
    const uint32_t file = frame.addr();
    // This call also opens the pak, so refusals and a missing slot file come back here before any
    // data is moved.
    const uint32_t s = call(rdram, ctx, vram::save_file_find, port, slot, file);
    if (s != 0) return set_v0(ctx, s);
    const uint32_t r = call_args(rdram, ctx, vram::pak_file_read_write,
                                 {record(port), load_u8(rdram, file), direction, offset, length, buffer});
    // Result 6 has its own status, 13, only when reading.
    set_v0(ctx, direction == 0 && r == 6 ? 13 : status_of(r));
}
}  // namespace

// a0 port, a1 slot, a2 offset, a3 length, fifth buffer.
void save_file_read(uint8_t* rdram, vuderu_context* ctx) { slot_read_write(rdram, ctx, 0); }
void save_file_write(uint8_t* rdram, vuderu_context* ctx) { slot_read_write(rdram, ctx, 1); }

// ---- The save listing --------------------------------------------------------------
// a0 entry, a1 listing.
void save_list_entry(uint8_t* rdram, vuderu_context* ctx) {
    // The file's info must already be in the listing at 32 * c, since the text and page count are
    // made from it.
    const uint32_t c = arg0(ctx), l = arg1(ctx), info = l + 32 * c;
    auto text = [&](uint32_t from, uint32_t count, uint32_t to) {
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t k = load_u8(rdram, from + i);
            // Each pak character indexes a 4-byte table entry and yields that entry's bytes 1 and
            // 3. Character 16 takes the bytes at offsets 65 and 67, so 16 characters become 32
            // bytes plus the terminator.
            store_u8(rdram, to + 2 * i, load_u8(rdram, pad::kTextTable + 4 * k + 1));
            store_u8(rdram, to + 2 * i + 1, load_u8(rdram, pad::kTextTable + 4 * k + 3));
        }
        store_u8(rdram, to + 2 * count, 0);
    };
    text(info + 14, 16, l + 0x202 + 33 * c);
    text(info + 10, 4, l + 0x412 + 9 * c);
    // Size in pages: 0x1200 bytes give 18.
    store_u8(rdram, l + 0x4A2 + c, static_cast<uint8_t>(load_u32(rdram, info) / 256));
}

// a0 entry, a1 listing.
void save_list_blank(uint8_t* rdram, vuderu_context* ctx) { list_blank(rdram, arg0(ctx), arg1(ctx)); }

// a0 port, a1 listing.
void save_list_build(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t port = arg0(ctx), l = arg1(ctx);
    const uint32_t s = call(rdram, ctx, vram::pak_open, port);
    if (s != 0) {
        // All 16 entries are blanked so that no text from an earlier listing stays beside the
        // error status.
        for (uint32_t c = 0; c < 16; ++c) call(rdram, ctx, vram::save_list_blank, c, l);
        store_u8(rdram, l + 0x201, 0);
        store_u8(rdram, l + 0x200, static_cast<uint8_t>(s));
        return;
    }
    for (uint32_t f = 0; f < 16; ++f) {
        // The SDK fills the info straight into the listing, where save_list_entry reads it. An
        // unreadable entry is blanked and the loop goes on, so listing position and file number
        // stay equal.
        const uint32_t r = call(rdram, ctx, vram::pak_file_state, record(port), f, l + 32 * f);
        call(rdram, ctx, r != 0 ? vram::save_list_blank : vram::save_list_entry, f, l);
    }
    StackFrame frame(ctx, 8);
    // Opens the pak a second time. Its status is not looked at; on failure the count is simply 0.
    call(rdram, ctx, vram::pak_free_pages, port, frame.addr());
    store_u8(rdram, l + 0x200, 0);
    store_u8(rdram, l + 0x201, load_u8(rdram, frame.addr()));
}

void pak_mount_all(uint8_t* rdram, vuderu_context* ctx) {
    uint32_t bits = 0;
    for (uint32_t n = 0; n < 4; ++n) {
        // A set bit marks a port that did not mount: if only ports 0 and 2 succeed, the result is
        // 0x0A.
        if (call(rdram, ctx, vram::pak_fs_init, kSiQueue, record(n), n) != 0) bits |= 1u << n;
    }
    set_v0(ctx, bits);
}

// ---- Thin wrappers -------------------------------------------------------------------
void pak_port_mount(uint8_t* rdram, vuderu_context* ctx) {
    // Like the other single-port wrappers, this returns the raw SDK code and does not check the
    // port, so the caller must keep it within 0 to 3.
    set_v0(ctx, call(rdram, ctx, vram::pak_fs_init, kSiQueue, record(arg0(ctx)), arg0(ctx)));
}
void pak_port_repair_id(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, call(rdram, ctx, vram::pak_id_repair, record(arg0(ctx))));
}
// a0 port, a1 identity, a2 size, a3 file number out.
void pak_port_allocate(uint8_t* rdram, vuderu_context* ctx) {
    // The caller supplies the whole identity; neither the template nor a slot number is used. The
    // file number is written by the SDK straight to out, which must have room for a word.
    const uint32_t id = arg1(ctx), size = arg2(ctx), out = arg3(ctx);
    set_v0(ctx, call_args(rdram, ctx, vram::pak_file_allocate,
                          {record(arg0(ctx)), company_of(rdram, id), game_of(rdram, id), id + 14, id + 10, size, out}));
}
void pak_port_delete(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t id = arg1(ctx);
    set_v0(ctx, call_args(rdram, ctx, vram::pak_file_delete,
                          {record(arg0(ctx)), company_of(rdram, id), game_of(rdram, id), id + 14, id + 10}));
}
void pak_port_find(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t id = arg1(ctx), out = arg2(ctx);
    set_v0(ctx, call_args(rdram, ctx, vram::pak_file_find,
                          {record(arg0(ctx)), company_of(rdram, id), game_of(rdram, id), id + 14, id + 10, out}));
}
void pak_port_file_state(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, call(rdram, ctx, vram::pak_file_state, record(arg0(ctx)), arg1(ctx), arg2(ctx)));
}
void pak_port_file_count(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, call(rdram, ctx, vram::pak_file_count, record(arg0(ctx)), arg1(ctx), arg2(ctx)));
}
void pak_port_free_bytes(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, call(rdram, ctx, vram::pak_free_bytes, record(arg0(ctx)), arg1(ctx)));
}
void pak_port_probe_all(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, call(rdram, ctx, vram::pak_probe_all, kSiQueue, arg0(ctx)));
}
namespace {
void port_read_write(uint8_t* rdram, vuderu_context* ctx, uint32_t direction) {
    // Takes a file number, not a slot, and passes offset and length uncut. The fifth argument is
    // the buffer.
    set_v0(ctx, call_args(rdram, ctx, vram::pak_file_read_write,
                          {record(arg0(ctx)), arg1(ctx), direction, arg2(ctx), arg3(ctx), stack_arg(rdram, ctx, 4)}));
}
}  // namespace
void pak_port_read(uint8_t* rdram, vuderu_context* ctx) { port_read_write(rdram, ctx, 0); }
void pak_port_write(uint8_t* rdram, vuderu_context* ctx) { port_read_write(rdram, ctx, 1); }

// ---- Stream expander -------------------------------------------------------------------
// a0 source, a1 destination: v0 = the address after the last byte written.
void unpack_stream(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t s = arg0(ctx);
    uint32_t d = arg1(ctx);
    // The leading word counts the whole stream, itself included. A length of 4 therefore holds no
    // commands, and the destination comes back unchanged.
    const uint32_t end = s + load_u32(rdram, s);
    uint32_t at = s + 4;
    while (at < end) {
        const uint32_t c = load_u8(rdram, at);
        if (c < 0x80) {
            // Back reference with a 10-bit distance and a length of 2 to 33: bytes 0x0D 0x04 copy
            // 5 bytes from 260 back.
            const uint32_t distance = ((c & 3) << 8) | load_u8(rdram, at + 1);
            // Must go byte by byte, since source and destination may overlap: distance 1 repeats
            // the last byte. A block copy would break such runs.
            for (uint32_t i = 0; i < (c >> 2) + 2; ++i, ++d) store_u8(rdram, d, load_u8(rdram, d - distance));
            at += 2;
        } else if (c < 0xA0) {
            // Literal bytes, 0 to 31 of them: 0x83 copies the next three and moves on by four.
            const uint32_t count = c & 0x1F;
            for (uint32_t i = 0; i < count; ++i) store_u8(rdram, d++, load_u8(rdram, at + 1 + i));
            at += 1 + count;
        } else if (c < 0xE0) {
            const uint8_t v = load_u8(rdram, at + 1);
            // Only the low five bits count, so 0xA5 and 0xC5 both write the value 7 times.
            for (uint32_t i = 0; i < (c & 0x1F) + 2; ++i) store_u8(rdram, d++, v);
            at += 2;
        } else if (c < 0xFF) {
            // Short zero run of 2 to 32 bytes, with no operand byte.
            for (uint32_t i = 0; i < (c & 0x1F) + 2; ++i) store_u8(rdram, d++, 0);
            at += 1;
        } else {
            // Long zero run: the next byte plus 2, so 2 to 257 bytes.
            const uint32_t count = load_u8(rdram, at + 1) + 2;
            for (uint32_t i = 0; i < count; ++i) store_u8(rdram, d++, 0);
            at += 2;
        }
    }
    set_v0(ctx, d);
}

}  // namespace game
