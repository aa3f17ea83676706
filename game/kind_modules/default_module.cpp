// The default kind module's chooser and second state (code file 58; its main
// state is the approach cycle's row): its planner falls back on the
// low-vitality move three times.
#include "game/kind_modules/kind_frame.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"

namespace game::kind_modules::default_module {

namespace enc = encounter;
namespace side = encounter::side;
namespace ev = encounter::vram;

namespace {

// The planner's flags.
constexpr uint16_t kLowMoveChosen = 0x20, kStanceChosen = 8;

}  // namespace

// The move chooser (a0 the planner, a1 own side record, a2 foe side record).
void func_8038D830_1348100(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    const uint8_t left = load_u8(rdram, p + countdown);
    if (low_vitality(rdram, own) && left != 0) {
        store_u8(rdram, own + side::category, 11);
        store_u8(rdram, own + side::move, 1);
        store_u16(rdram, p + flags, kLowMoveChosen);
        store_u8(rdram, p + countdown, static_cast<uint8_t>(left - 1));
    } else if (foe_stance_ready(rdram, foe)) {
        call(rdram, ctx, ev::ai_choose_stance_move, own, own);  // the side record in a0 and a1
        store_u16(rdram, p + flags, kStanceChosen);
    } else if (call(rdram, ctx, ev::random_choice, 2) != 0) {
        category_choice(rdram, ctx, p, own, 1, 0);
    } else {
        category_choice(rdram, ctx, p, own, 0);
    }
    keep_plan(rdram, p, own);
}

}  // namespace game::kind_modules::default_module
