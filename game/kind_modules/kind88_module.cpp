// Kind 88's module (code file 67): the approach cycle (its row in the
// listing) with a single low-vitality move in reserve; its chooser takes
// categories 0, 1, 0, 1 in turn.
#include "game/kind_modules/kind_frame.h"
#include "game/vram/kind_modules.h"

namespace game::kind_modules::kind88 {

namespace side = encounter::side;

namespace {
constexpr uint32_t kTurn = 0x92, kLastTurn = 0x93;  // the planner's category cycle
}  // namespace

// The move chooser (a0 the planner, a1 own side record, a2 foe side record).
void func_8038D834_134E2B4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    const uint8_t left = load_u8(rdram, p + countdown);
    if (low_vitality(rdram, own) && left != 0) {
        store_u8(rdram, own + side::category, 11);
        store_u8(rdram, own + side::move, 1);
        store_u16(rdram, p + flags, 0x20);
        store_u8(rdram, p + countdown, static_cast<uint8_t>(left - 1));
    } else if (stance_bits(rdram, foe) != 0) {
        stance_choice(rdram, ctx, p, own, StanceList::stance, false);
    } else if (const uint8_t j = load_u8(rdram, p + kTurn); j < 4) {
        category_choice(rdram, ctx, p, own, j & 1);
        store_u8(rdram, p + kLastTurn, j);
        store_u8(rdram, p + kTurn, j == 3 ? 0 : j + 1);
    }
    keep_plan(rdram, p, own);
}

}  // namespace game::kind_modules::kind88
