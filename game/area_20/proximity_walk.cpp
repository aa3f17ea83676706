// The proximity walk of areas 20-29: the player within 25.0 of (540.0, -60.0)
// or (560.0, -100.0) records flag 126 and is held; a message, a walk, an
// animation under a fixed view and flag 115; the player turns toward heading
// 0 until another party sets flag 119, then the follow camera glides in and
// hands the field back. With flag 126 set the object idles.
#include <bit>

#include "game/area_20/area_20_steps.h"
#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_20.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::area_20 {
namespace gv = ::game::vram;
namespace fv = ::game::field_control::vram;
namespace am = ::game::area_modules;
namespace walk {
constexpr uint32_t kChildTemplate = 0x802541F4, kChild = 0x8025A2E0, kMessage = 0x802542B0;
}  // namespace walk

// The trigger: the second point tested only when the player is not within the
// first; flag 126, flags 115 and 119 cleared, the child, the player held, the
// message.
void func_8024D2A4_11330E4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!player_near(rdram, ctx, 540.0f, -60.0f, 25.0f) && !player_near(rdram, ctx, 560.0f, -100.0f, 25.0f)) return;
    call(rdram, ctx, gv::event_flag_set, 126);
    call(rdram, ctx, gv::event_flag_clear, 115);
    call(rdram, ctx, gv::event_flag_clear, 119);
    store_u32(rdram, walk::kChild, call(rdram, ctx, gv::object_create_child, o, walk::kChildTemplate));
    stop_player(rdram);
    call(rdram, ctx, fv::field_submode_set, 2);
    call(rdram, ctx, fv::field_mode_set, 1);
    call(rdram, ctx, gv::message_start, walk::kMessage);
    store_u16(rdram, o + kSceneCounter, 0);
    call(rdram, ctx, field::vram::field_display_flag_clear);
    go(rdram, ctx, o, vram::func_8024D384_11331C4);
}

// The walk, once the message is closed and the player can take it.
void func_8024D384_11331C4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, fv::player_can_take_request) != 1 || !message_idle(rdram, ctx)) return;
    player_walk(rdram, ctx, steps::proximity::kWalk);
    go(rdram, ctx, o, vram::func_8024D424_1133264);
}

// The walk over: the animation, the fixed view, flag 115.
void func_8024D424_1133264(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!player_free(rdram, ctx)) return;
    player_animation(rdram, ctx, steps::proximity::kPose);
    staged_view(rdram, ctx, o, steps::proximity::kView);
    call(rdram, ctx, gv::event_flag_set, 115);
    go(rdram, ctx, o, vram::func_8024D564_11333A4);
}

// The player turned toward heading 0 every frame until flag 119 (cleared).
void func_8024D564_11333A4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (const uint32_t p = am::player_root_state(rdram, "func_8024D564_11333A4", vram::func_8024D564_11333A4))
        store_u16(rdram, p + 0x12,
                  static_cast<uint16_t>(call(rdram, ctx, field::vram::angle_lerp, load_u16(rdram, p + 0x12), 0,
                                             std::bit_cast<uint32_t>(0.05f))));
    if (!flag_on(rdram, ctx, 119)) return;
    call(rdram, ctx, gv::event_flag_clear, 119);
    go(rdram, ctx, o, vram::func_8024D5DC_113341C);
}

}  // namespace game::area_20
