// Kind 250's module (code file 80): below 25 units (left beyond 30) a short
// press cycle, the move's buttons from a gauge of 71 or circling, then A when
// facing on a full gauge. Far away it runs at the foe only while its clock's
// low byte is 0xC0 or more, else on a full gauge it strikes from beyond 40 when
// facing. Its planner asks for category 19 beyond 25 and near the foe tosses a
// coin between the host's chooser and move 35 of category 1.
#include "game/kind_modules/close_range.h"
#include "game/kind_modules/kind_frame.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"

namespace game::kind_modules::kind250 {

namespace side = encounter::side;
namespace ev = encounter::vram;

void far_branch(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float dist) {
    far_opening(rdram, d, s.own, true);
    if ((load_u32(rdram, d + clock) & 0xFF) >= 0xC0) return stick_toward(rdram, ctx, s.pad, angle_to_foe(rdram, ctx, d), 40.0f);
    if (!full_gauge(rdram, s.own) || call(rdram, ctx, ev::side_facing_within_tolerance, d) != 1 || !(dist > 40.0f)) return;
    clear_taken(rdram, s.own);
    press(rdram, s.pad, kButtonA);
}

// The move chooser (a0 the planner, a1 own side record, a2 foe side record).
void func_8038D438_13576C8(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    const float dist = combatant_distance(rdram);
    uint8_t step = 0;
    if (stance_bits(rdram, foe) != 0) {
        stance_choice(rdram, ctx, p, own, StanceList::random, false);
    } else if (dist > 25.0f) {
        store_u8(rdram, own + side::category, 19);
        store_u8(rdram, own + side::move, dist <= 40.0f ? 5 : 0);
    } else {
        store_u8(rdram, own + side::category, 1);
        if (call(rdram, ctx, ev::random_choice, 2) != 0) {
            call(rdram, ctx, ev::ai_choose_move, p, own, 0);
            step = 1;
        } else {
            store_u8(rdram, own + side::move, 35);
        }
    }
    store_u8(rdram, p + 0x92, step);
    keep_plan(rdram, p, own);
}

}  // namespace game::kind_modules::kind250
