// The game's random numbers, and the assets of a kind: through the kind table a
// kind's two asset files and its entry array, written as animation entries,
// asset addresses and animation settings into the parts' state records.
#include "game/records/kernel_records.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"
#include "game/records/game_state.h"
#include "game/core/kind_table.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"

namespace game {

namespace {
using gs::at;

constexpr uint32_t kRandomScale = 0x8018D530;  // double (game data)
constexpr uint32_t kKindTable = 0x80171CEC;    // word 4k: the record of kind k (from 1)
constexpr uint32_t kGathered = 0x8008DA88;     // the gathered-part table
constexpr uint32_t kSegmentFileB = 0xD;

// A kind's record: +0 its two file numbers, +4 its entry array.
uint32_t kind_record(uint8_t* rdram, uint32_t kind) { return load_u32(rdram, kKindTable + 4 * kind); }
uint32_t kind_entry(uint8_t* rdram, uint32_t kind, uint32_t entry) {
    return load_u32(rdram, load_u32(rdram, kind_record(rdram, kind) + 4) + 4 * entry);
}
uint16_t kind_file_a(uint8_t* rdram, uint32_t kind) { return load_u16(rdram, load_u32(rdram, kind_record(rdram, kind))); }
uint16_t kind_file_b(uint8_t* rdram, uint32_t kind) {
    return load_u16(rdram, load_u32(rdram, kind_record(rdram, kind)) + 2);
}

// A segmented address in the kind's files: segment 0xD is file B, any other
// file A; the sum with the file's load address keeps its low 24 bits.
uint32_t resolve_in_kind(uint8_t* rdram, vuderu_context* ctx, uint32_t kind, uint32_t segmented) {
    const uint32_t file = ((segmented >> 24) & 0xF) == kSegmentFileB ? kind_file_b(rdram, kind) : kind_file_a(rdram, kind);
    return (call(rdram, ctx, vram::resource_address, file) + segmented) & 0xFFFFFF;
}

uint32_t gathered(uint8_t* rdram, uint32_t index) { return load_u32(rdram, kGathered + 4 * index); }

// The part's full state record, or its compact one when it has none.
uint32_t own_state(uint8_t* rdram, uint32_t part) {
    const uint32_t full = load_u32(rdram, part + 0x2C);
    return full != 0 ? full : load_u32(rdram, part + 0x30);
}
// The record the object's parts use: the full one when the object's first part
// has a full record, else the compact one.
uint32_t object_part_state(uint8_t* rdram, uint32_t object, uint32_t part) {
    const uint32_t first = load_u32(rdram, object + 0x24);
    return load_u32(rdram, first + 0x2C) != 0 ? load_u32(rdram, part + 0x2C) : load_u32(rdram, part + 0x30);
}
}  // namespace

// a0 range: a value from 0 toward the range, the seed stepped once.
void random_number(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t seed = (load_u16(rdram, at(gs::random_seed)) * 23u + 2345u) % 4535u;
    store_u16(rdram, at(gs::random_seed), static_cast<uint16_t>(seed));
    const int32_t p = static_cast<int32_t>(arg0(ctx) * seed);
    const float scaled = static_cast<float>(load_f64(rdram, kRandomScale) * static_cast<double>(p));
    set_v0(ctx, static_cast<uint32_t>(mips::trunc_w(scaled)));
}

// a1 part index, a2 kind, a3 entry: the entry word and the kind's files into the
// part's state; v0 file B.
void set_part_animation(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t state = own_state(rdram, gathered(rdram, arg1(ctx)));
    const uint32_t kind = arg2(ctx);
    kinds::put_animation(rdram, state, kind, arg3(ctx));
    set_v0(ctx, kinds::file_b(rdram, kind));
}

// a0 object, a1 part index, a2 entry: the same with the object's own kind.
void set_part_animation_own_kind(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t kind = load_u16(rdram, arg0(ctx) + 0x36);
    set_v0(ctx, call(rdram, ctx, vram::set_part_animation, arg0(ctx), arg1(ctx), kind, arg2(ctx)));
}

// a1 address of a word, a2 kind, a3 entry: the entry's physical address.
void kind_entry_address(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t out = arg1(ctx), kind = arg2(ctx) & 0xFFFF;
    const uint32_t address = resolve_in_kind(rdram, ctx, kind, kind_entry(rdram, kind, arg3(ctx)));
    store_u32(rdram, out, address);
}

// a0 object, a1 kind, a2 entry, a3 part index, fifth argument flag: the entry's
// address into the part's state +0x40 (flag 0) or +0x44.
void set_part_entry_pointer(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), kind = arg1(ctx) & 0xFFFF, entry = arg2(ctx);
    const uint32_t part = gathered(rdram, arg3(ctx) & 0xFF);
    const uint32_t state = object_part_state(rdram, object, part);
    const uint32_t slot = (stack_arg(rdram, ctx, 4) & 0xFF) != 0 ? 0x44 : 0x40;
    call(rdram, ctx, vram::kind_entry_address, 0, state + slot, kind, entry);
}

// a0 object, a1 kind, a2 entry: into the first part's full state +0x44.
void set_root_part_entry_pointer2(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t state = load_u32(rdram, load_u32(rdram, arg0(ctx) + 0x24) + 0x2C);
    call(rdram, ctx, vram::kind_entry_address, 0, state + 0x44, arg1(ctx) & 0xFFFF, arg2(ctx));
}

// a0 object, a1 kind, a2 entry, a3 speed (float bits), then mode and part index:
// the object animates, and the part's animation is set.
void set_model_animation_ex(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    store_u32(rdram, object + 0x2C, load_u32(rdram, object + 0x2C) | 2);
    call_args(rdram, ctx, vram::model_part_animation_set,
              {object, arg2(ctx), arg3(ctx), stack_arg(rdram, ctx, 4), arg1(ctx), stack_arg(rdram, ctx, 5)});
}

// The same for the object's first part.
void set_model_animation(uint8_t* rdram, vuderu_context* ctx) {
    call_args(rdram, ctx, vram::set_model_animation_ex,
              {arg0(ctx), arg1(ctx), arg2(ctx), arg3(ctx), stack_arg(rdram, ctx, 4), 0});
}

// a0 object, a1 entry, a2 speed (float bits), a3 mode, fifth kind, sixth part
// index: the animation fields of the part's state.
void model_part_animation_set(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), entry = arg1(ctx), mode = arg3(ctx);
    const float speed = std::bit_cast<float>(arg2(ctx));
    const uint32_t part = gathered(rdram, stack_arg(rdram, ctx, 5) & 0xFF);
    store_u8(rdram, part + 0x22, 1);
    const uint32_t s = object_part_state(rdram, object, part);
    store_u16(rdram, s + 0x38, static_cast<uint16_t>(stack_arg(rdram, ctx, 4)));

    uint16_t bits = load_u16(rdram, s + 0x3E);
    bits = mode == 1 ? (bits | 1) : (bits & ~1);
    if (mode == 2) bits |= 4;
    store_u16(rdram, s + 0x3E, bits);

    const double tenths = static_cast<double>(speed) * 10.0;
    const uint8_t rate = tenths < 0.0 ? 0xFF : static_cast<uint8_t>(mips::trunc_w(tenths));
    store_u8(rdram, s + 0x3D, rate);
    store_u8(rdram, s + 0x3B, 0);

    const uint32_t kind = load_u16(rdram, s + 0x38);
    const uint32_t header = kind_entry(rdram, kind, entry);
    const float frames = static_cast<float>(load_u8(rdram, s + 0x3D)) * static_cast<float>(load_u8(rdram, header + 4));
    const uint8_t steps = static_cast<uint8_t>(mips::trunc_w(static_cast<double>(frames) / 10.0));
    store_u8(rdram, s + 0x3C, steps != 0 ? steps : 1);
    store_u8(rdram, s + 0x3A, static_cast<uint8_t>(entry + 1));
    store_u32(rdram, s + 0x40, resolve_in_kind(rdram, ctx, kind, load_u32(rdram, header)));
}

// a0 object: every part of its own list steps its animation, while the object
// animates.
void model_animation_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if ((load_u32(rdram, object + 0x2C) & 2) == 0) return;
    uint32_t part = load_u32(rdram, object + 0x24);
    if (part == 0) return;
    for (uint8_t n = 0; part != 0; ++n) {
        call(rdram, ctx, vram::part_frame_sequence_step, object, n);
        part = load_u32(rdram, part + 0x10);
    }
}

}  // namespace game
