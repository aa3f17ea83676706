// A combatant's side record at the start of an encounter from its kind
// profile: the profile's address, the strengths and the move-group counts.
#include "game/encounter/encounter_records.h"
#include "game/support/report_name.h"
#include "game/vram/encounter.h"

namespace game::encounter {

uint32_t kind_profile_of(uint8_t* rdram, uint16_t kind) {
    for (uint32_t i = 0; i < kProfileRows; ++i) {
        const uint32_t row = kProfiles + kProfileSize * i;
        if (load_u16(rdram, row + profile::kind) == kind) return row;
    }
    return 0;
}

// a0 combatant: its side record from the profile of its kind.
void side_record_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx);
    const uint32_t r = c == load_u32(rdram, kPlayerCombatant) ? kPlayerSide : kOpponentSide;
    const uint32_t row = kind_profile_of(rdram, load_u16(rdram, c + 0x36));
    store_u32(rdram, r + side::profile, row);
    store_u16(rdram, r + side::tolerance, 0x1000);
    if (row == 0) {
        game_report("%s: no kind profile for kind %u", GAME_REPORT_NAME(side_record_init), load_u16(rdram, c + 0x36));
        return;
    }
    constexpr int32_t kPercent = 100;
    int32_t strength = load_s16(rdram, row + profile::strength) * kPercent / 100;
    const int32_t cap = load_s16(rdram, row + profile::strength_cap);
    if (strength > cap) strength = cap;
    store_u16(rdram, r + side::strength_max, static_cast<uint16_t>(strength));
    store_u16(rdram, r + side::strength, static_cast<uint16_t>(strength));
    uint32_t at = row + profile::groups;
    for (uint32_t g = 0; g < profile::kGroupCount; ++g) {
        uint8_t n = 0;
        for (uint32_t i = 0; i < profile::kGroupSizes[g]; ++i)
            if (load_u8(rdram, at + i) != profile::kNoMove) ++n;
        store_u8(rdram, r + side::group_counts + g, n);
        at += profile::kGroupSizes[g];
    }
}

}  // namespace game::encounter
