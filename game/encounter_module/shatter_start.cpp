// The shatter as the encounter host enters it: a combatant's shatter effect
// started and polled until it has ended.
#include "game/encounter_module/module_records.h"
#include "game/support/routine.h"
#include "game/vram/kernel.h"

namespace game::encounter_module {

namespace {
constexpr uint32_t kShatterStatus = 0x801BC78A;    // u16: 0 idle, 1 running, 2 finished
constexpr uint32_t kShatterHost = 0x8038CFB0;      // the combatant the running effect breaks up
constexpr uint32_t kShatterTemplate = 0x803897CC;
}  // namespace

// a0 combatant: when idle, its shatter effect made and the status running
// (v0 0); afterwards v0 1 once the effect has finished. An effect the pool
// could not make leaves the status running, as the game does: the host polls on.
void shatter_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx);
    const uint16_t status = load_u16(rdram, kShatterStatus);
    if (status == 0) {
        call(rdram, ctx, game::vram::object_create_child, c, kShatterTemplate);
        store_u32(rdram, kShatterHost, c);
        store_u16(rdram, kShatterStatus, 1);
        return set_v0(ctx, 0);
    }
    set_v0(ctx, status == 2 ? 1 : 0);
}

}  // namespace game::encounter_module
