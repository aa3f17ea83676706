// The save note's header and slots: an empty header, a header built from a
// directory and one parsed back into it, the current game packed into a slot,
// and a slot unpacked into the whole game or only into a set of progress records.
// A parse or unpack whose check fails answers 14 and changes nothing.
#include "game/records/game_state.h"
#include "game/shared/save_note.h"
#include "game/support/routine.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game {

namespace {
using namespace save_note;

constexpr uint32_t kDone = 0, kCheckFailed = 14;

uint8_t byte_sum(uint8_t* rdram, uint32_t from, uint32_t count) {
    uint32_t sum = 0;
    for (uint32_t i = 0; i < count; ++i) sum += load_u8(rdram, from + i);
    return static_cast<uint8_t>(sum);
}

void copy_bytes(uint8_t* rdram, uint32_t to, uint32_t from, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) store_u8(rdram, to + i, load_u8(rdram, from + i));
}

void zero_bytes(uint8_t* rdram, uint32_t to, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) store_u8(rdram, to + i, 0);
}

// A header of zeros with the identity at `identity` and its sum byte; the
// directory's entries when one is given.
void write_header(uint8_t* rdram, uint32_t buffer, uint32_t identity, uint32_t directory) {
    uint8_t id[kIdentityBytes];
    for (uint32_t i = 0; i < kIdentityBytes; ++i) id[i] = load_u8(rdram, identity + i);
    zero_bytes(rdram, buffer, kHeaderBytes);
    for (uint32_t i = 0; i < kIdentityBytes; ++i) store_u8(rdram, buffer + i, id[i]);
    if (directory != 0)
        for (uint32_t e = 0; e < kSlots; ++e)
            copy_bytes(rdram, buffer + kDirectoryAt + kEntryBytes * e, directory + kEntryBytes * e, kEntryBytes);
    store_u8(rdram, buffer + kHeaderSum, byte_sum(rdram, buffer, kHeaderSum));
}

bool slot_sum_holds(uint8_t* rdram, uint32_t slot) {
    return byte_sum(rdram, slot, kSlotSum) == load_u8(rdram, slot + kSlotSum);
}

// The game-state fields of a slot, in slot order: their offsets in the game
// state record and how each is kept.
enum class Kept { u16, u8_in_u16, s8_in_u16, u8 };
struct Field {
    uint32_t offset;
    Kept kept;
};
constexpr Field kFields[] = {
    {gs::area_flags, Kept::u16},          {gs::area_number, Kept::u16},      {gs::entry_number, Kept::u16},
    {gs::sound_players, Kept::u16},       {gs::sound_players + 2, Kept::u16}, {gs::sound_players + 4, Kept::u16},
    {gs::sound_players + 6, Kept::u16},   {gs::game_byte_16, Kept::u8_in_u16}, {gs::stick_factor_y, Kept::s8_in_u16},
    {gs::marker_actor_id, Kept::u16},     {gs::option_byte_19, Kept::u8},     {gs::fixed_yaw, Kept::u8},
    {gs::saved_byte_39d, Kept::u8},       {gs::play_clock, Kept::u16},       {gs::special_mode, Kept::u8},
    {gs::option_byte_1b, Kept::u8},       {gs::option_byte_1c, Kept::u8},     {gs::level, Kept::u8},
};

// The fields' halfwords are not all aligned in the slot: they go byte by byte.
void put_u16(uint8_t* rdram, uint32_t at, uint16_t v) {
    store_u8(rdram, at, static_cast<uint8_t>(v >> 8));
    store_u8(rdram, at + 1, static_cast<uint8_t>(v));
}

void pack_fields(uint8_t* rdram, uint32_t at) {
    for (const Field& f : kFields) {
        const uint32_t a = gs::at(f.offset);
        switch (f.kept) {
        case Kept::u16: put_u16(rdram, at, load_u16(rdram, a)); at += 2; break;
        case Kept::u8_in_u16: put_u16(rdram, at, load_u8(rdram, a)); at += 2; break;
        case Kept::s8_in_u16: put_u16(rdram, at, static_cast<uint16_t>(load_s8(rdram, a))); at += 2; break;
        case Kept::u8: store_u8(rdram, at, load_u8(rdram, a)); at += 1; break;
        }
    }
}

void unpack_fields(uint8_t* rdram, uint32_t at) {
    for (const Field& f : kFields) {
        const uint32_t a = gs::at(f.offset);
        switch (f.kept) {
        case Kept::u16:
            store_u16(rdram, a, static_cast<uint16_t>(load_u8(rdram, at) << 8 | load_u8(rdram, at + 1)));
            at += 2;
            break;
        case Kept::u8_in_u16:
        case Kept::s8_in_u16: store_u8(rdram, a, load_u8(rdram, at + 1)); at += 2; break;
        case Kept::u8: store_u8(rdram, a, load_u8(rdram, at)); at += 1; break;
        }
    }
}

uint32_t saved_records(uint8_t* rdram, vuderu_context* ctx, uint32_t& size) {
    size = call(rdram, ctx, vram::saved_records_size);
    return call(rdram, ctx, vram::saved_records_address);
}

}  // namespace

// a0 256-byte buffer: an empty save header.
void pak_header_init(uint8_t* rdram, vuderu_context* ctx) {
    write_header(rdram, arg0(ctx), kIdentityEmpty, 0);
}

// a0 32-byte directory, a1 256-byte buffer: a save header holding the directory.
void pak_header_build(uint8_t* rdram, vuderu_context* ctx) {
    write_header(rdram, arg1(ctx), kIdentityBuilt, arg0(ctx));
}

// a0 32-byte directory out, a1 256-byte header: v0 0 with the directory copied
// out, or 14 (directory untouched) when the identity or the sum byte is wrong.
void pak_header_parse(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t dir = arg0(ctx), header = arg1(ctx);
    bool same = true;
    for (uint32_t i = 0; i < kIdentityBytes; ++i)
        same = same && load_u8(rdram, header + i) == load_u8(rdram, kIdentityCheck + i);
    if (!same || byte_sum(rdram, header, kHeaderSum) != load_u8(rdram, header + kHeaderSum))
        return set_v0(ctx, kCheckFailed);
    for (uint32_t e = 0; e < kSlots; ++e) {
        copy_bytes(rdram, dir + kEntryBytes * e, header + kDirectoryAt + kEntryBytes * e, kEntryBytes);
    }
    set_v0(ctx, kDone);
}

// a0 3328-byte buffer: the current game packed into a save slot.
void pak_slot_pack(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t slot = arg0(ctx);
    zero_bytes(rdram, slot, kSlotBytes);
    {
        StackFrame frame(ctx, 8);
        store_u32(rdram, frame.addr(), slot);
        call(rdram, ctx, vram::pak_progress_pack, frame.addr());
    }
    copy_bytes(rdram, slot + kFlagsAt, event_flags::kFirst, event_flags::kBytes);
    call(rdram, ctx, vram::save_field_actors);
    uint32_t size = 0;
    const uint32_t records = saved_records(rdram, ctx, size);
    copy_bytes(rdram, slot + kActorsAt, records, size);
    call(rdram, ctx, vram::save_sound_players);
    pack_fields(rdram, slot + kFieldsAt);
    store_u8(rdram, slot + kSlotSum, byte_sum(rdram, slot, kSlotSum));
}

// a0 3328-byte slot: v0 0 with the whole saved game restored, or 14 (nothing
// changed) when the sum byte is wrong.
void pak_slot_unpack(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t slot = arg0(ctx);
    if (!slot_sum_holds(rdram, slot)) return set_v0(ctx, kCheckFailed);
    {
        StackFrame frame(ctx, 8);
        store_u32(rdram, frame.addr(), slot);
        call(rdram, ctx, vram::pak_progress_unpack, frame.addr());
    }
    copy_bytes(rdram, event_flags::kFirst, slot + kFlagsAt, event_flags::kBytes);
    uint32_t size = 0;
    const uint32_t records = saved_records(rdram, ctx, size);
    copy_bytes(rdram, records, slot + kActorsAt, size);
    unpack_fields(rdram, slot + kFieldsAt);
    store_u16(rdram, gs::at(gs::pending_entry), load_u16(rdram, gs::at(gs::entry_number)));
    set_v0(ctx, kDone);
}

// a0 set selector (bit 0 set: the second set), a1 3328-byte slot: v0 0 with only
// the slot's progress records restored into the set, or 14 (nothing changed).
void pak_slot_unpack_records(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t set = arg0(ctx) & 0xFF, slot = arg1(ctx);
    if (!slot_sum_holds(rdram, slot)) return set_v0(ctx, kCheckFailed);
    {
        StackFrame frame(ctx, 8);
        store_u32(rdram, frame.addr(), slot);
        call(rdram, ctx, (set & 1) != 0 ? vram::pak_progress_unpack_second : vram::pak_progress_unpack, frame.addr());
    }
    set_v0(ctx, kDone);
}

}  // namespace game
