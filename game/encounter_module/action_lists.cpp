// Action lists filled from the move data table: the rows of a range whose
// skill slot is usable, each entry enabled by the list's rule; and the stance
// list's builder.
#include "game/encounter_module/module_forms.h"
#include "game/encounter_module/module_records.h"
#include "game/support/routine.h"

namespace game::encounter_module {

namespace {
constexpr uint32_t kMoveRows = 0x801842A0, kMoveRowSize = 28;
constexpr uint32_t kSkillSlots = 0xA8, kSkillSlotSize = 6;
constexpr uint32_t kRowCost = 6, kRowRegion = 9;

bool enabled(uint8_t* rdram, uint32_t s, uint32_t row, ListRule rule) {
    if (rule == ListRule::kCostWithinLevel)
        return load_s16(rdram, s + side::level) >= static_cast<int32_t>(load_u8(rdram, row + kRowCost));
    const uint32_t code = load_u8(rdram, row + kRowRegion);
    return (code == 2 && load_s16(rdram, s + side::region_threshold_a) >= 0) ||
           (code == 3 && load_s16(rdram, s + side::region_threshold_b) >= 0);
}
}  // namespace

// a0 side record.
void action_list_fill(uint8_t* rdram, vuderu_context* ctx, const ListFill& list) {
    const uint32_t s = arg0(ctx);
    uint32_t rows[256], n = 0;
    for (uint32_t m = list.first; m <= list.last; ++m)
        if (load_u8(rdram, s + kSkillSlots + kSkillSlotSize * m) == 1) rows[n++] = kMoveRows + kMoveRowSize * m;
    if (n == 0 && !list.count_always) return;
    store_u8(rdram, list.count, static_cast<uint8_t>(n));
    for (uint32_t k = 0; k < n; ++k) {
        const uint32_t entry = list.count + 4 + 8 * k;
        store_u32(rdram, entry + 4, rows[k]);
        store_u8(rdram, entry, enabled(rdram, s, rows[k], list.rule) ? 1 : 0);
    }
}

// a0 side record: asks whether the foe faces the side. How the foe's stance
// and that answer give the category and the list of rows 65-76 is not known:
// the category and the lists stay as they are.
void action_list_fill_stance(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, callee::side_foe_facing, arg0(ctx));
}

}  // namespace game::encounter_module
