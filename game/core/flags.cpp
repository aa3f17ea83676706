// The global freeze bit and the flag bits of an object's u16 at +0x28.
#include "game/support/routine.h"

namespace game {

namespace {
// Flag routines that load a word from RDRAM, then either write it back with masks applied or
// reduce it to one bit in v0. The update helpers take masks (1, 2, 4) but the test helper takes a
// bit index (0, 1, 2), so a flag's set, clear and test entries must agree: mask 4 is index 2.
constexpr uint32_t kGlobalFlags = 0x8008D54C;
constexpr uint32_t kObjectFlags = 0x28;

// Clear is applied after set, so a bit in both masks ends up 0. v0 receives the whole new word,
// not just the freeze bit: 6 with set 1 gives 7.
void update_global(uint8_t* rdram, vuderu_context* ctx, uint32_t set, uint32_t clear) {
    const uint32_t word = (load_u32(rdram, kGlobalFlags) | set) & ~clear;
    store_u32(rdram, kGlobalFlags, word);
    set_v0(ctx, word);
}
// Leaves v0 unwritten, unlike the global update; bits outside both masks keep their value.
void update_object(uint8_t* rdram, vuderu_context* ctx, uint16_t set, uint16_t clear) {
    const uint32_t flags = arg0(ctx) + kObjectFlags;
    store_u16(rdram, flags, static_cast<uint16_t>((load_u16(rdram, flags) | set) & ~clear));
}
// Yields exactly 0 or 1: flags 6 with bit 2 gives 6 >> 2 = 1.
void test_object(uint8_t* rdram, vuderu_context* ctx, unsigned bit) {
    set_v0(ctx, (load_u16(rdram, arg0(ctx) + kObjectFlags) >> bit) & 1);
}
}  // namespace

void freeze_set(uint8_t* rdram, vuderu_context* ctx) { update_global(rdram, ctx, 1, 0); }
void freeze_clear(uint8_t* rdram, vuderu_context* ctx) { update_global(rdram, ctx, 0, 1); }
void freeze_active(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, load_u32(rdram, kGlobalFlags) & 1); }
// Empty masks store the word back unchanged and return all of it, where freeze_active returns bit
// 0 alone.
void global_flags_touch(uint8_t* rdram, vuderu_context* ctx) { update_global(rdram, ctx, 0, 0); }

void object_set_freezable(uint8_t* rdram, vuderu_context* ctx) { update_object(rdram, ctx, 1, 0); }
void object_clear_freezable(uint8_t* rdram, vuderu_context* ctx) { update_object(rdram, ctx, 0, 1); }
void object_is_freezable(uint8_t* rdram, vuderu_context* ctx) { test_object(rdram, ctx, 0); }
void object_mark_actor(uint8_t* rdram, vuderu_context* ctx) { update_object(rdram, ctx, 2, 0); }
void object_unmark_actor(uint8_t* rdram, vuderu_context* ctx) { update_object(rdram, ctx, 0, 2); }
void object_is_actor(uint8_t* rdram, vuderu_context* ctx) { test_object(rdram, ctx, 1); }
void object_set_flag2(uint8_t* rdram, vuderu_context* ctx) { update_object(rdram, ctx, 4, 0); }
void object_clear_flag2(uint8_t* rdram, vuderu_context* ctx) { update_object(rdram, ctx, 0, 4); }
void object_has_flag2(uint8_t* rdram, vuderu_context* ctx) { test_object(rdram, ctx, 2); }
void object_flags_touch(uint8_t* rdram, vuderu_context* ctx) { update_object(rdram, ctx, 0, 0); }

}  // namespace game
