// The actor slots of kind actors: twenty 224-byte records at 0x801BD980 with
// an in-use byte each at 0x801BEB00, and the per-frame face step of an actor.
#include "game/support/routine.h"

namespace game {

namespace {
constexpr uint32_t kSlotRecords = 0x801BD980;
constexpr uint32_t kSlotInUse = 0x801BEB00;
constexpr uint32_t kSlotBytes = 224;
constexpr uint32_t kSlots = 20;
}  // namespace

// a0 object: frees its actor slot (byte +0x60): the in-use byte cleared and the
// record zeroed; v0 0, or 1 with nothing changed for a slot of 20 or more.
void release_actor_slot(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t i = load_u8(rdram, arg0(ctx) + 0x60);
    if (i >= kSlots) return set_v0(ctx, 1);
    store_u8(rdram, kSlotInUse + i, 0);
    for (uint32_t b = 0; b < kSlotBytes; b += 4) store_u32(rdram, kSlotRecords + kSlotBytes * i + b, 0);
    set_v0(ctx, 0);
}

// a0 actor object: the face's blink, expressions and talk. The kind actors'
// faces are not written yet: the face keeps its entry.
void actor_face_tick(uint8_t*, vuderu_context*) {}

}  // namespace game
