// The save note moved between a Controller Pak and RAM: the note created with an
// empty header, its header read into a directory and written from one, a slot
// loaded (the whole game or only its progress records) and saved, a slot copied
// with its directory entry between slots and paks, and the cleared levels of
// controller 1's pak. Each operation holds a heap buffer only while it runs; a
// buffer the heap cannot give answers kNoBuffer before the pak is touched.
#include "game/records/kernel_records.h"
#include "game/shared/save_note.h"
#include "game/shared/shared_forms.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"

namespace game {

namespace {
using namespace save_note;

constexpr uint32_t kNoteDigit = 0;
constexpr uint32_t kNoPak = 1, kNoteExists = 12;
constexpr uint32_t kNoBuffer = 3;  // reported as a failed controller exchange
constexpr uint32_t kCopySource = 0x801BEC10, kCopyDestination = 0x801BEC30;
constexpr uint32_t kDirectoryC = 0x801BEBDC;

// `body` (buffer) run with a heap buffer of `bytes`, freed after it on every path:
// its status, or kNoBuffer when the heap has none.
template <typename Body>
uint32_t with_buffer(uint8_t* rdram, vuderu_context* ctx, uint32_t bytes, Body body) {
    const uint32_t buf = call(rdram, ctx, vram::heap_alloc_clear, bytes);
    if (buf == 0) return kNoBuffer;
    const uint32_t r = body(buf);
    call(rdram, ctx, vram::heap_free, buf);
    return r;
}

uint32_t note_read(uint8_t* rdram, vuderu_context* ctx, uint32_t port, uint32_t offset, uint32_t bytes, uint32_t buf) {
    return call_args(rdram, ctx, vram::save_file_read, {port, kNoteDigit, offset & 0xFFFF, bytes, buf});
}
uint32_t note_write(uint8_t* rdram, vuderu_context* ctx, uint32_t port, uint32_t offset, uint32_t bytes, uint32_t buf) {
    return call_args(rdram, ctx, vram::save_file_write, {port, kNoteDigit, offset & 0xFFFF, bytes, buf});
}
uint32_t slot_at(uint32_t slot) { return slot_offset(slot & 0xFF); }

// Port p, slot s: the slot read and handed to `unpack` (a0 `first`, a1 buffer,
// or a0 buffer when `first` is not given).
uint32_t slot_load(uint8_t* rdram, vuderu_context* ctx, uint32_t port, uint32_t slot, uint32_t unpack,
                   const uint32_t* selector) {
    return with_buffer(rdram, ctx, kSlotBytes, [&](uint32_t buf) {
        uint32_t r = note_read(rdram, ctx, port, slot_at(slot), kSlotBytes, buf);
        if (r == 0) r = selector ? call(rdram, ctx, unpack, *selector, buf) : call(rdram, ctx, unpack, buf);
        return r;
    });
}

uint32_t header_read(uint8_t* rdram, vuderu_context* ctx, uint32_t port, uint32_t dir) {
    return call(rdram, ctx, vram::pak_port_header_read, port, dir);
}

}  // namespace

// a0 port: the save note created (or kept) and given an empty header; a note
// whose header cannot be written is deleted again.
void pak_port_note_create(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t port = arg0(ctx);
    set_v0(ctx, with_buffer(rdram, ctx, kHeaderBytes, [&](uint32_t buf) {
        const uint32_t r = call(rdram, ctx, vram::save_file_create, port, kNoteDigit, kNoteBytes);
        if (r != 0 && r != kNoteExists) return r;
        call(rdram, ctx, vram::pak_header_init, buf);
        const uint32_t w = note_write(rdram, ctx, port, 0, kHeaderBytes, buf);
        if (w != 0) {
            StackFrame frame(ctx, 8);
            if (call(rdram, ctx, vram::save_file_find, port, kNoteDigit, frame.addr()) == 0)
                call(rdram, ctx, vram::save_file_delete, port, load_u8(rdram, frame.addr()));
        }
        return w;
    }));
}

// a0 port, a1 32-byte directory out: the header read and parsed into it.
void pak_port_header_read(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t port = arg0(ctx), dir = arg1(ctx);
    set_v0(ctx, with_buffer(rdram, ctx, kHeaderBytes, [&](uint32_t buf) {
        uint32_t r = note_read(rdram, ctx, port, 0, kHeaderBytes, buf);
        if (r == 0) r = call(rdram, ctx, vram::pak_header_parse, dir, buf);
        return r;
    }));
}

// a0 port, a1 32-byte directory: a header built from it and written.
void pak_port_header_write(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t port = arg0(ctx), dir = arg1(ctx);
    const uint32_t r = call(rdram, ctx, vram::pak_open, port);
    if (r != 0) return set_v0(ctx, r);
    set_v0(ctx, with_buffer(rdram, ctx, kHeaderBytes, [&](uint32_t buf) {
        call(rdram, ctx, vram::pak_header_build, dir, buf);
        return note_write(rdram, ctx, port, 0, kHeaderBytes, buf);
    }));
}

// a0 port, a1 slot: the whole game restored from the slot.
void pak_port_slot_load(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, slot_load(rdram, ctx, arg0(ctx), arg1(ctx), vram::pak_slot_unpack, nullptr));
}

// a0 port, a1 slot: the game packed and written into the slot (its directory
// entry is the caller's).
void pak_port_slot_save(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t port = arg0(ctx), slot = arg1(ctx);
    set_v0(ctx, with_buffer(rdram, ctx, kSlotBytes, [&](uint32_t buf) {
        call(rdram, ctx, vram::pak_slot_pack, buf);
        return note_write(rdram, ctx, port, slot_at(slot), kSlotBytes, buf);
    }));
}

// a0 port, a1 slot, a2 set selector: only the slot's progress records restored.
void pak_port_slot_load_records(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t selector = arg2(ctx) & 0xFF;
    set_v0(ctx, slot_load(rdram, ctx, arg0(ctx), arg1(ctx), vram::pak_slot_unpack_records, &selector));
}

// a0 controller (1 or 2): the port routine `port_routine` run for port 0 or 1
// with the other arguments as they are; any other controller answers 0.
void pak_controller_wrapper(uint8_t* rdram, vuderu_context* ctx, uint32_t port_routine) {
    const uint32_t c = arg0(ctx) & 0xFF;
    if (c != 1 && c != 2) return set_v0(ctx, 0);
    set_v0(ctx, call(rdram, ctx, port_routine, c - 1, arg1(ctx), arg2(ctx), arg3(ctx)));
}

// a0 source controller, a1 destination controller, a2 source slot, a3
// destination slot: the slot's bytes and its directory entry copied, the
// destination's header written first. A controller other than 1 or 2 answers
// "no pak" before any pak is touched.
void pak_slot_copy(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t cs = arg0(ctx) & 0xFF, cd = arg1(ctx) & 0xFF, ss = arg2(ctx) & 0xFF, sd = arg3(ctx) & 0xFF;
    if ((cs != 1 && cs != 2) || (cd != 1 && cd != 2)) return set_v0(ctx, kNoPak);
    const uint32_t ps = cs - 1, pd = cd - 1;
    set_v0(ctx, with_buffer(rdram, ctx, kSlotBytes, [&](uint32_t buf) {
        uint32_t r = header_read(rdram, ctx, ps, kCopySource);
        if (r == 0) r = note_read(rdram, ctx, ps, slot_at(ss), kSlotBytes, buf);
        if (r == 0) r = header_read(rdram, ctx, pd, kCopyDestination);
        if (r != 0) return r;
        for (uint32_t i = 0; i < kEntryBytes; ++i)
            store_u8(rdram, kCopyDestination + kEntryBytes * sd + i, load_u8(rdram, kCopySource + kEntryBytes * ss + i));
        r = call(rdram, ctx, vram::pak_port_header_write, pd, kCopyDestination);
        if (r == 0) r = note_write(rdram, ctx, pd, slot_at(sd), kSlotBytes, buf);
        return r;
    }));
}

// v0 a bit (1 << level) for each saved game on controller 1's pak saved with
// the game cleared (location 0xFF) at level 0..2; 0 when the header does not read.
void pak_cleared_levels_mask(uint8_t* rdram, vuderu_context* ctx) {
    uint32_t mask = 0;
    if (call(rdram, ctx, vram::pak_header_read, 1u, kDirectoryC) == 0) {
        for (uint32_t i = 0; i < kSlots; ++i) {
            const uint32_t e = kDirectoryC + kEntryBytes * i;
            const uint32_t level = load_u8(rdram, e + entry::level);
            if (load_u8(rdram, e + entry::kind) == 1 && load_u8(rdram, e + entry::location) == 0xFF && level <= 2)
                mask |= 1u << level;
        }
    }
    set_v0(ctx, mask);
}

}  // namespace game
