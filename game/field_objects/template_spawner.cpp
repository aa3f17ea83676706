// The template part spawner: one more part for an owner from the panel part
// template and a parameter block filled from the arguments and the kind's
// asset table, counted in the caller's byte.
#include "game/records/kernel_records.h"
#include "game/support/routine.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"

namespace game::field_objects {

namespace {
constexpr uint32_t kTemplate = 0x80181A84, kKindTable = 0x80171CEC;

// Sizes at +0x28/+0x2A that replace arguments 6 and 7 for some kinds' entries.
struct Sizes {
    uint16_t kind;
    int32_t entry;  // -1: any entry
    uint16_t first, second;
};
constexpr Sizes kSpecialSizes[] = {{521, 0, 32, 32}, {521, 2, 32, 32}, {521, 3, 88, 8},
                                   {540, 0, 32, 32}, {540, 6, 56, 7},  {203, -1, 16, 32}};
}  // namespace

// a0 owner, a1 byte counter, a2 flags, a3 and arguments 5-12 the block's
// values, the kind and the entry: v0 0 when the part was made, else 1.
void spawn_template_actor(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t owner = arg0(ctx), counter = arg1(ctx);
    uint16_t a[13] = {};
    for (unsigned n = 5; n <= 12; ++n) a[n] = static_cast<uint16_t>(stack_arg(rdram, ctx, n - 1));
    const uint16_t kind = a[11], entry = a[12];
    StackFrame frame(ctx, 0x38);
    const uint32_t b = frame.addr();
    store_u16(rdram, b + 0x00, static_cast<uint16_t>(arg3(ctx)));
    store_u16(rdram, b + 0x02, a[5]);
    store_u16(rdram, b + 0x04, a[6]);
    store_u16(rdram, b + 0x06, a[7]);
    for (uint32_t k = 0; k < 3; ++k) store_u8(rdram, b + 0x08 + k, 255);
    store_u8(rdram, b + 0x0B, static_cast<uint8_t>(a[10]));
    store_u16(rdram, b + 0x10, static_cast<uint16_t>(arg2(ctx) | 4));
    store_u16(rdram, b + 0x12, 0);
    const uint32_t record = load_u32(rdram, kKindTable + 4 * kind);
    store_u16(rdram, b + 0x18, load_u16(rdram, load_u32(rdram, record)));
    store_u32(rdram, b + 0x1C, load_u32(rdram, load_u32(rdram, record + 4) + 4 * entry));
    uint16_t first = a[6], second = a[7];
    for (const Sizes& s : kSpecialSizes)
        if (s.kind == kind && (s.entry < 0 || s.entry == entry)) {
            first = s.first;
            second = s.second;
            break;
        }
    store_u16(rdram, b + 0x28, first);
    store_u16(rdram, b + 0x2A, second);
    store_u16(rdram, b + 0x2C, a[9]);
    store_u16(rdram, b + 0x2E, a[8]);
    store_u16(rdram, b + 0x30, a[6]);
    store_u16(rdram, b + 0x32, a[7]);
    store_u32(rdram, kTemplate + 0x0C, b);
    const uint32_t made = call(rdram, ctx, ::game::vram::create_part_counted, owner, kTemplate, counter);
    call(rdram, ctx, ::game::vram::object_gather_parts, owner);
    set_v0(ctx, made & 0xFF);
}

}  // namespace game::field_objects
