// The player's dispatcher while code file 10 has handed it over (field mode 2):
// by the field sub-mode, sequence channel A (1, 4, 6), the scripted actions (2),
// sequence channel B (3) or the area module's routine at 0x802488E8 (0, 5).
#include "game/field_control/field_control.h"
#include "game/field_control/player_motion.h"
#include "game/records/game_state.h"
#include "game/state/main_callees.h"
#include "game/support/routine.h"
#include "game/vram/field_control.h"

namespace game::field_control {

namespace {
constexpr uint32_t kAreaPlayerState = 0x802488E8;  // only the module of areas 30-39 has a routine there
}

void func_801C1970_108C4C0(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (load_u16(rdram, gs::at(gs::field_mode)) != 2) {
        store_u16(rdram, gs::at(gs::field_mode), 0);
        return install_state(rdram, ctx, object, callee::player_field_state);
    }
    const uint32_t bits = gs::at(gs::player_state_bits);
    store_u16(rdram, bits, static_cast<uint16_t>(load_u16(rdram, bits) & ~0x1000u));
    switch (load_u16(rdram, gs::at(gs::field_sub_mode))) {
    case 1:
    case 4:
    case 6: return install_state(rdram, ctx, object, vram::func_801C1A34_108C584);
    case 2:
        store_u8(rdram, gs::at(gs::side_action), 0);
        return install_state(rdram, ctx, object, vram::player_action_state);
    case 3: return install_state(rdram, ctx, object, vram::func_801C3070_108DBC0);
    case 0:
    case 5: return install_state(rdram, ctx, object, kAreaPlayerState);
    default: return;  // runs again next frame
    }
}

}  // namespace game::field_control
