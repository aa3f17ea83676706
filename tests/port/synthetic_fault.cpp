/*
 * Loads the byte at a0 into v0, which keeps the read's result used.
 */
#include "tests/port/synthetic_fault.h"

#include "game/support/routine.h"

namespace cvtest {

void synthetic_fault_routine(uint8_t* rdram, vuderu_context* ctx) {
    game::set_v0(ctx, game::load_u8(rdram, game::arg0(ctx)));
}

}  // namespace cvtest
