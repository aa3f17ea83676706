// The approach event of areas 20-29: the player within 40.0 of (-380.0,
// -540.0) records flag 118 and is held; a child, the walk to (-370.0, -540.0),
// on its arrival code 4 an animation and a message; 23 frames later, once the
// message is closed, the hand-over to the kind-48 actor with flag 115 under
// view C1; when the actor sets flag 115 again, sound 7 and the camera swings
// back behind the player, who gets the field back. With flag 118 set the
// object idles.
#include "game/area_20/area_20_steps.h"
#include "game/area_modules/area_kit.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_20.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_20 {
namespace gv = ::game::vram;
namespace fv = ::game::field_control::vram;
namespace am = ::game::area_modules;
namespace approach {
constexpr uint32_t kChildTemplate = 0x80253474, kChild = 0x8025A2C0, kMessage = 0x802534DC;
constexpr uint32_t kFraction = 0x802592F8;
}  // namespace approach

// The trigger: flag 118, flag 115 cleared, the player held, the child, sound 7.
void func_8024A434_1130274(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!player_near(rdram, ctx, -380.0f, -540.0f, 40.0f)) return;
    call(rdram, ctx, gv::event_flag_set, 118);
    call(rdram, ctx, gv::event_flag_clear, 115);
    call(rdram, ctx, fv::field_submode_set, 2);
    call(rdram, ctx, fv::field_mode_set, 1);
    stop_player(rdram);
    store_u32(rdram, approach::kChild, call(rdram, ctx, gv::object_create_child, o, approach::kChildTemplate));
    store_u16(rdram, o + kSceneCounter, 0);
    call(rdram, ctx, field::vram::field_display_flag_clear);
    call(rdram, ctx, gv::sound_play, 7);
    go(rdram, ctx, o, vram::func_8024A4EC_113032C);
}

// The walk to the spot, once the player can take it.
void func_8024A4EC_113032C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, fv::player_can_take_request) == 0) return;
    player_walk(rdram, ctx, steps::approach::kWalk);
    call(rdram, ctx, gv::sound_play_grouped, 124);
    go(rdram, ctx, o, vram::func_8024A588_11303C8);
}

// The arrival's code 4 (other codes taken and lost): the gesture, the message.
void func_8024A588_11303C8(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!event_code_4(rdram, ctx)) return;
    player_animation(rdram, ctx, steps::approach::kGesture);
    call(rdram, ctx, gv::message_start, approach::kMessage);
    store_u16(rdram, o + kSceneCounter, 0);
    go(rdram, ctx, o, vram::func_8024A604_1130444);
}

// 22 frames more.
void func_8024A604_1130444(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (count_step(rdram, o) == 22) go(rdram, ctx, o, vram::func_8024A644_1130484);
}

// The message closed: flag 115 to the actor, the player's pose, view C1.
void func_8024A644_1130484(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!message_idle(rdram, ctx)) return;
    call(rdram, ctx, gv::event_flag_set, 115);
    player_animation(rdram, ctx, steps::approach::kPose);
    staged_view(rdram, ctx, o, steps::approach::kC1);
    go(rdram, ctx, o, vram::func_8024A780_11305C0);
}

// The actor's scene over (flag 115 set again): sound 7.
void func_8024A780_11305C0(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!flag_on(rdram, ctx, 115)) return;
    call(rdram, ctx, gv::sound_play, 7);
    go(rdram, ctx, o, vram::func_8024A7C8_1130608);
}

// The camera 30.0 behind the player; there C2 onto the camera's own eye and
// look-at, the player released, grouped sounds 38-41, idle.
void func_8024A7C8_1130608(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (camera_behind_player(rdram, ctx, o, 30.0, approach::kFraction, "func_8024A7C8_1130608",
                             vram::func_8024A7C8_1130608) != 0)
        return;
    release_player(rdram, ctx, o, 0x8025922C, 350, 39);
    call(rdram, ctx, gv::sound_play_grouped, 40);
    call(rdram, ctx, gv::sound_play_grouped, 41);
    go(rdram, ctx, o, vram::func_8024A984_11307C4);
}

}  // namespace game::area_20
