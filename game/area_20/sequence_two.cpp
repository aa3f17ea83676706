// Event sequence two of areas 20-29: the player's side of the second scene.
// The object shows the part at sequence one's spot, takes the field, fades in
// from black and plays the player's animations and three views, handing the
// turn to the kind-48 actor on flag 115 and back three times; it ends idle.
// A step is the counter +0x3C read (and stored back plus 1) on a frame the
// player is free.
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
namespace sequence_two {
constexpr uint32_t kChildren[3] = {0x802523C4, 0x802523D8, 0x802523EC};
constexpr uint32_t kChildWords = 0x8025A280, kMessage = 0x80252454;
constexpr uint32_t kFadeHalf = 0x80089354;  // kernel u16: 2 after a finished mode-1 fade

// The step read on a frame the player is free, or -1 while it is busy.
int free_step(uint8_t* rdram, vuderu_context* ctx, uint32_t o) {
    if (!player_free(rdram, ctx)) return -1;
    return count_step(rdram, o);
}
void next(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t state, bool clear = true) {
    if (clear) store_u16(rdram, o + kSceneCounter, 0);
    call(rdram, ctx, gv::object_set_state, o, state);
}
}  // namespace sequence_two
namespace s2 = sequence_two;

// The part, the field taken, flags 115 and 119 cleared, the three children.
void func_80243420_1129260(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    am::create_template_part(rdram, ctx, o, 0x80000600);
    placed_part(rdram, ctx, o, 0, 0, "func_80243420_1129260", vram::func_80243420_1129260);
    store_u32(rdram, o + 0x2C, load_u32(rdram, o + 0x2C) | 0x800);
    if (const uint32_t c = am::module_compact(rdram, o, am::kGatheredParts, 0, "func_80243420_1129260",
                                              vram::func_80243420_1129260))
        for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, o + 0x78 + 4 * k, load_f32(rdram, c + 4 + 4 * k));
    for (uint32_t k = 0; k < 3; ++k) store_u16(rdram, o + 0x84 + 2 * k, 0);
    store_u32(rdram, o + 0x74, call(rdram, ctx, gv::kind_entry_pointer, load_u16(rdram, o + 0x36), 1));
    call(rdram, ctx, fv::field_submode_set, 2);
    call(rdram, ctx, fv::field_mode_set, 1);
    call(rdram, ctx, gv::event_flag_clear, 115);
    call(rdram, ctx, gv::event_flag_clear, 119);
    for (uint32_t i = 0; i < 3; ++i)
        store_u32(rdram, s2::kChildWords + 4 * i, call(rdram, ctx, gv::object_create_child, o, s2::kChildren[i]));
    call(rdram, ctx, field::vram::field_display_flag_clear);
    call(rdram, ctx, gv::sound_play, 429);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80243678_11294B8);
}

// The player placed, the first view and animation, the fade in from black.
void func_80243678_11294B8(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (const uint32_t p = am::player_root_state(rdram, "func_80243678_11294B8", vram::func_80243678_11294B8)) {
        store_f32(rdram, p + 4, load_f32(rdram, 0x80258700));
        store_f32(rdram, p + 8, 0.0f);
        store_f32(rdram, p + 12, load_f32(rdram, 0x80258704));
        store_u16(rdram, p + 0x12, 0x1C00);
    }
    staged_view(rdram, ctx, o, steps::kTwoFirstView);
    player_animation(rdram, ctx, steps::kTwoStand);
    store_u16(rdram, o + kSceneCounter, 0);
    store_u16(rdram, s2::kFadeHalf, 0);
    call_args(rdram, ctx, gv::screen_fade_begin, {o, 0, 0, 0, 30, 0, 2, 0});
    call(rdram, ctx, gv::object_set_state, o, vram::func_8024381C_112965C);
}

// The first animation three more times, then the look.
void func_8024381C_112965C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const int n = s2::free_step(rdram, ctx, o);
    if (n < 0) return;
    if (n < 3) return player_animation(rdram, ctx, steps::kTwoStand);
    player_animation(rdram, ctx, steps::kTwoLook);
    s2::next(rdram, ctx, o, vram::func_802438D8_1129718);
}

// Three animations; with the third the message and the first hand-over.
void func_802438D8_1129718(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const int n = s2::free_step(rdram, ctx, o);
    if (n < 0 || n > 2) return;
    player_animation(rdram, ctx, n == 1 ? steps::kTwoLook : steps::kTwoStand);
    if (n != 2) return;
    store_u16(rdram, o + kSceneCounter, 0);
    call(rdram, ctx, gv::message_start, s2::kMessage);
    call(rdram, ctx, gv::event_flag_set, 115);
    call(rdram, ctx, gv::object_set_state, o, vram::func_802439EC_112982C);
}

// The hand-back (flag 115 with no message showing): the answer, code 5.
void func_802439EC_112982C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!message_idle(rdram, ctx) || call(rdram, ctx, gv::event_flag_test, 115) == 0) return;
    call(rdram, ctx, gv::event_flag_clear, 115);
    player_animation(rdram, ctx, steps::kTwoAnswer);
    s2::next(rdram, ctx, o, vram::func_80243A78_11298B8);
}

// Five animations; while the counter reads 4 the player turns by -102 every
// frame, busy or not; the fifth with the view and the second hand-over.
void func_80243A78_11298B8(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (load_u16(rdram, o + kSceneCounter) == 4)
        if (const uint32_t p = am::player_root_state(rdram, "func_80243A78_11298B8", vram::func_80243A78_11298B8))
            store_u16(rdram, p + 0x12, static_cast<uint16_t>(load_u16(rdram, p + 0x12) - 0x66));
    const int n = s2::free_step(rdram, ctx, o);
    if (n < 0 || n > 4) return;
    if (n == 4) staged_view(rdram, ctx, o, steps::kTwoTurnView);
    player_animation(rdram, ctx, steps::kTwoTurn[n]);
    if (n != 4) return;
    store_u16(rdram, o + kSceneCounter, 0);
    call(rdram, ctx, gv::event_flag_set, 115);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80243CF8_1129B38);
}

// 50 frames, then sound 430 and the code-3 animation, busy player or not.
void func_80243CF8_1129B38(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (count_step(rdram, o) < 50) return;
    call(rdram, ctx, gv::sound_play, 430);
    player_animation(rdram, ctx, steps::kTwoWave);
    s2::next(rdram, ctx, o, vram::func_80243D84_1129BC4);
}

// Three animations, then the last view and the third hand-over.
void func_80243D84_1129BC4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const int n = s2::free_step(rdram, ctx, o);
    if (n < 0 || n > 3) return;
    if (n < 3) return player_animation(rdram, ctx, steps::kTwoEnd[n]);
    staged_view(rdram, ctx, o, steps::kTwoLastView);
    call(rdram, ctx, gv::event_flag_set, 115);
    s2::next(rdram, ctx, o, vram::func_80243F64_1129DA4, false);
}

}  // namespace game::area_20
