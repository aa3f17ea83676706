// How scene 200 ends: the area-change request, and the Start skip beside the director.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/scene_200/director.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_200.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::scene_200 {

namespace {
constexpr uint32_t kPad0Pressed = 0x80089478;
constexpr uint16_t kStart = 0x1000;
}  // namespace

// The choice byte picks the destination, which goes both into area_number and into the call:
// non-zero gives area 194, zero gives 75. Only the zero path also stores the two change bytes, 15
// and 2, ahead of its call.
void scene200_exit_request(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u8(rdram, gs::at(gs::exit_choice)) != 0) {
        store_u16(rdram, gs::at(gs::area_number), 194);
        call_args(rdram, ctx, game::vram::func_8012FE50_1028620, {15, 194, 1, 6, 0});
        return;
    }
    store_u8(rdram, gs::at(gs::change_cleared), 15);
    store_u8(rdram, gs::at(gs::change_second), 2);
    store_u16(rdram, gs::at(gs::area_number), 75);
    call_args(rdram, ctx, game::vram::func_8012FE50_1028620, {15, 75, 1, 6, 2});
}

void scene200_skip_watch(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // While a transition is reported the pad is not read, so Start cannot begin a second fade on
    // top of it.
    if (call(rdram, ctx, game::vram::transition_status) != 0) return;
    if ((load_u16(rdram, kPad0Pressed) & kStart) == 0) return;
    call_args(rdram, ctx, game::vram::screen_fade_begin, {o, 0, 0, 0, 24, 0, 1, 0});
    call(rdram, ctx, game::vram::sound_play, 10);
    // scene200_skip_wait counts in this same halfword, so it has to start from zero.
    store_u16(rdram, o + 0x3C, 0);
    call(rdram, ctx, game::vram::object_set_state, o, vram::scene200_skip_wait);
}

void scene200_skip_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = load_u16(rdram, o + 0x3C);
    store_u16(rdram, o + 0x3C, static_cast<uint16_t>(c + 1));
    // c is the count before this call's increment: calls that read 0 to 44 return here, and the
    // one that reads 45 makes the request.
    if (c < 45) return;
    call(rdram, ctx, vram::scene200_exit_request);
    call(rdram, ctx, game::vram::object_set_state, o, vram::func_802461AC_12F21BC);
}

}  // namespace game::scene_200
