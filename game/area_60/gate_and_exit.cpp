// Code file 19's own routines: the gate that waits for event flags 356-359 and
// marks listed object 0, and the exit that sends the player to area 30 once the
// player passes x 96.0.
#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_60.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_60 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace {
constexpr uint32_t kMarked = 0xA5;         // byte of listed object 0
constexpr uint32_t kExitWord = 0x3C;       // u16 of the exit object
constexpr uint16_t kFirstFlag = 356, kLastFlag = 359;
constexpr float kExitX = 96.0f;
constexpr uint16_t kExitSound = 10, kExitArea = 30, kTransition = 16;
}  // namespace

// Flags 356-359, tested in order up to the first clear one; then listed object
// 0 marked and the gate done, or, while there is no listed object 0, the test
// again next frame.
void file19_flags_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    for (uint16_t f = kFirstFlag; f <= kLastFlag; ++f)
        if (call(rdram, ctx, gv::event_flag_test, f) == 0) return;
    const uint32_t listed = call(rdram, ctx, gv::get_listed_object, 0);
    if (listed == 0) return;
    store_u8(rdram, listed + kMarked, 1);
    call(rdram, ctx, gv::object_set_state, o, vram::state_idle_80240994);
}

void file19_player_ready_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, field_control::vram::player_ready) == 0) return;
    store_u16(rdram, o + kExitWord, 0);
    call(rdram, ctx, gv::object_set_state, o, vram::file19_exit_trigger);
}

// Past x 96.0: sound 10, area number 30, the transition asked for once, done
// whether or not it was taken.
void file19_exit_trigger(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t s = am::player_root_state(rdram, "file19_exit_trigger", vram::file19_exit_trigger);
    if (s == 0) return;
    if (!(load_f32(rdram, s + am::compact::x) > kExitX)) return;
    call(rdram, ctx, gv::sound_play, kExitSound);
    store_u16(rdram, gs::at(gs::area_number), kExitArea);
    call_args(rdram, ctx, gv::func_8012FE50_1028620, {kTransition, kExitArea, 1, 1, 0});
    call(rdram, ctx, gv::object_set_state, o, vram::state_idle_80240A68);
}

}  // namespace game::area_60
