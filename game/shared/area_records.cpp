// The eight 64-byte area records the area passes keep for the current area.
#include "game/support/routine.h"

namespace game {

namespace {
constexpr uint32_t kAreaRecords = 0x801BED38, kRecords = 8, kRecordSize = 64;
}  // namespace

void clear_area_records(uint8_t* rdram, vuderu_context*) {
    for (uint32_t i = 0; i < kRecords * kRecordSize; i += 4) store_u32(rdram, kAreaRecords + i, 0);
}

}  // namespace game
