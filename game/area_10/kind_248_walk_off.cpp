// The kind-248 actor's variants 5-8: the walk-off shared by variants 5, 7 and
// 8 (the first states rows of `walk_off_start`, the camera's travel, the walk
// and the last animation rows of `viewed_leg`) ending in the shared final
// state; variant 6's sinking exit (the sinking a row of `vertical_leg`) under
// a camera dropped to -544.0, handing over to the guarding behaviour.
#include "game/area_10/kind_248.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_10.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_10 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace k = kind_248;

void kind_248::walk_off_start(uint8_t* rdram, vuderu_context* ctx, const WalkOffStart* row) {
    const uint32_t o = arg0(ctx);
    if (am::blend_step(rdram, ctx, o, kStandRef, 10) != 0) return;
    am::animate(rdram, ctx, o);
    if (row->trigger == WalkOffStart::kFlag75) {
        if (call(rdram, ctx, gv::event_flag_test, 75) == 0) return;
        call(rdram, ctx, gv::event_flag_clear, 75);
    } else if (row->trigger == WalkOffStart::kDelay && !delay_over(rdram, o)) {
        return;
    }
    call(rdram, ctx, gv::field_mode_claim, 0);
    if (row->trigger == WalkOffStart::kFlag75) call(rdram, ctx, gv::sound_play_twin, 1712);
    store_u16(rdram, o + kCountdown, load_u16(rdram, o + kWalkFrames));
    call(rdram, ctx, field::vram::field_display_flag_clear);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80245FE4_1121BD4);
}

// The camera travels to the eye point looking at the actor's root.
void func_80245FE4_1121BD4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const auto eye = k::eye_point(rdram, o);
    const auto root = k::root_position(rdram, o, "func_80245FE4_1121BD4", vram::func_80245FE4_1121BD4);
    const am::CameraRow row{0x8024A94C, 1385, 0, 2, k::kTogether, {eye[0], eye[1], eye[2]}, 4.0f,
                            {root[0], root[1], root[2]}, 0.0f, 35.0f, -1, -1};
    if (am::camera_request(rdram, ctx, o, row) != 0) return;
    am::start_blend(rdram, o);
    call(rdram, ctx, gv::object_set_state, o, vram::func_802460F0_1121CE0);
}

// Variant 6: the standing pose; once its one-frame blend is over, flag 78
// starts the sinking, else the actor turns toward the player.
void func_802463CC_1121FBC(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (am::blend_step(rdram, ctx, o, k::kStandRef, 1) != 0) return;
    am::animate(rdram, ctx, o);
    if (call(rdram, ctx, gv::event_flag_test, 78) == 0) {
        call(rdram, ctx, gv::object_face_player, o, 128);
        return;
    }
    store_u16(rdram, o + k::kCountdown, 160);
    call(rdram, ctx, field::vram::field_display_flag_clear);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80246478_1122068);
}

// The low camera every frame; once the guarding pose is blended in, the camera
// on the actor looking at the player, the script's end, the guarding behaviour.
void func_8024664C_112223C(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "func_8024664C_112223C";
    const uint32_t o = arg0(ctx);
    const auto look = k::point6(rdram, ctx, o);
    k::view(rdram, ctx, o, 0x8024AA2C, 1489, 0, k::low_eye(rdram, kName, vram::func_8024664C_112223C), 4.0f, look);
    if (am::blend_step(rdram, ctx, o, k::kGuardRef, 10) != 0) return;
    const uint32_t ps = am::player_root_state(rdram, kName, vram::func_8024664C_112223C);
    if (ps != 0) {
        const std::array<float, 3> player{load_f32(rdram, ps + 4), load_f32(rdram, ps + 8) + 15.0f, load_f32(rdram, ps + 12)};
        k::view(rdram, ctx, o, 0x8024AA64, 1494, 2, k::root_position(rdram, o, kName, vram::func_8024664C_112223C), 4.0f,
                player);
    }
    am::player_script_end(rdram);
    call(rdram, ctx, gv::object_set_state, o, k::kGuardStart);
}

}  // namespace game::area_10
