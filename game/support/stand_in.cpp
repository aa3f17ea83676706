#include "game/support/stand_in.h"

#include "game/support/report_once.h"
#include "game/support/reserved_rdram.h"
#include "game/support/routine.h"

namespace game {

void stand_in_said(StandIn at, const char* what) {
    if (!first_report(Trouble::StandsIn, at)) return;
    game_report("%s (0x%08X) stands in: %s", at.name != nullptr ? at.name : "a routine", at.vram, what);
}

namespace {
namespace waits = reserved::stand_in_waits;

uint32_t slot_at(uint32_t i) { return waits::kBase + waits::kSlotBytes * i; }
}  // namespace

uint32_t stand_in_frames(uint8_t* rdram, Site at, uint32_t object, uint16_t now) {
    // The cast keeps the age right when the counter wraps: now 0 and last 0xFFFF give 1.
    const auto age = [&](uint32_t s) { return static_cast<uint16_t>(now - load_u16(rdram, s + waits::last)); };
    uint32_t place = waits::kSlots;
    for (uint32_t i = 0; i < waits::kSlots && place == waits::kSlots; ++i)
        if (load_u32(rdram, slot_at(i) + waits::object) == object && load_u32(rdram, slot_at(i) + waits::vram) == at.vram)
            place = i;
    // A second call in the same frame has age 0 and also goes on; at age 2 the same place is
    // entered afresh.
    if (place != waits::kSlots && age(slot_at(place)) <= 1) {  // run on the frame before: still waiting
        store_u16(rdram, slot_at(place) + waits::last, now);
        return static_cast<uint16_t>(now - load_u16(rdram, slot_at(place) + waits::entered));
    }
    if (place == waits::kSlots) {  // a free place, else the one seen longest ago
        uint32_t oldest = 0;
        for (uint32_t i = 0; i < waits::kSlots; ++i) {
            const uint32_t s = slot_at(i);
            // 0x10000 beats every 16-bit age, so a free place wins over any used one, and the
            // strict comparison keeps the first of equals.
            const uint32_t a = load_u32(rdram, s + waits::object) == 0 ? 0x10000u : age(s);
            if (place == waits::kSlots || a > oldest) place = i, oldest = a;
        }
    }
    const uint32_t s = slot_at(place);
    store_u32(rdram, s + waits::object, object);
    store_u32(rdram, s + waits::vram, at.vram);
    store_u16(rdram, s + waits::entered, now);
    store_u16(rdram, s + waits::last, now);
    return 0;
}

}  // namespace game
