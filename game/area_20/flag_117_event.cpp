// The flag-117 event of areas 20-29: the player within 50.0 of (-400.0,
// 200.0) takes the field; four messages, thirteen player requests and the
// camera moves E1-E5 play in turn, the player turning 22 units a frame while
// the step counter reads 0 or 2; the camera eases back behind the player, who
// gets the field back, and the object destroys itself. Flag 117 records the
// event; with it set the object stays in its first state. The camera moves,
// requests and the steps that wait until no action is pending are rows in
// area_20_steps.h.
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
namespace flag_117 {
using namespace steps::flag_117;
void next(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t state) {
    call(rdram, ctx, gv::object_set_state, o, state);
}
void message(uint8_t* rdram, vuderu_context* ctx, uint32_t text) { call(rdram, ctx, gv::message_start, text); }
}  // namespace flag_117
namespace f117 = flag_117;

void func_802477E0_112D620(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::event_flag_test, 117) == 0) f117::next(rdram, ctx, o, vram::func_8024781C_112D65C);
}

// The trigger: the field taken, the first message.
void func_8024781C_112D65C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!player_near(rdram, ctx, -400.0f, 200.0f, 50.0f)) return;
    take_field(rdram, ctx, 117);
    f117::message(rdram, ctx, f117::kM1);
    call(rdram, ctx, field::vram::field_display_flag_clear);
    f117::next(rdram, ctx, o, vram::func_802478B4_112D6F4);
}

// The message closed and the player able to take a request: the walk in.
void func_802478B4_112D6F4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!message_idle(rdram, ctx) || call(rdram, ctx, fv::player_can_take_request) == 0) return;
    player_walk(rdram, ctx, f117::kQ1);
    staged_view(rdram, ctx, o, f117::kE1);
    call(rdram, ctx, gv::sound_play, 7);
    f117::next(rdram, ctx, o, vram::func_80247A2C_112D86C);
}

// Every frame the staged view travelled and, while the step counter reads 0
// or 2, the player turned by 22; a step's request each time no action is
// pending, the fifth one moving on.
void func_80247B60_112D9A0(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = load_u16(rdram, o + kSceneCounter);
    if (c == 0 || c == 2)
        if (const uint32_t p = am::player_root_state(rdram, "func_80247B60_112D9A0", vram::func_80247B60_112D9A0))
            store_u16(rdram, p + am::compact::heading, static_cast<uint16_t>(load_u16(rdram, p + am::compact::heading) + 22));
    staged_view(rdram, ctx, o, f117::kE2);
    if (!player_free(rdram, ctx) || c > 4) return;
    player_animation(rdram, ctx, f117::kTurnSteps[c]);
    if (c == 4) f117::next(rdram, ctx, o, vram::func_80247DA0_112DBE0);
    store_u16(rdram, o + kSceneCounter, static_cast<uint16_t>(c + 1));
}

// The message closed: the staged view's travel each frame until it has
// arrived; then the fixed view, the walk back and the third message.
void func_80247DA0_112DBE0(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!message_idle(rdram, ctx) || staged_view(rdram, ctx, o, f117::kE3) != 0) return;
    staged_view(rdram, ctx, o, f117::kE4);
    player_walk(rdram, ctx, f117::kQ9);
    f117::message(rdram, ctx, f117::kM3);
    f117::next(rdram, ctx, o, vram::func_80247FA4_112DDE4);
}

void func_80248108_112DF48(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!message_idle(rdram, ctx)) return;
    f117::message(rdram, ctx, f117::kM4);
    f117::next(rdram, ctx, o, vram::func_8024814C_112DF8C);
}

void func_8024814C_112DF8C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!message_idle(rdram, ctx)) return;
    call(rdram, ctx, gv::sound_play, 7);
    f117::next(rdram, ctx, o, vram::func_80248190_112DFD0);
}

// The camera eased back behind the player; there it is handed back with the
// field and the object destroys itself in the same frame.
void func_80248190_112DFD0(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (camera_behind_player(rdram, ctx, o, 20.0, 0x80258D7C, "func_80248190_112DFD0", vram::func_80248190_112DFD0) != 0)
        return;
    release_player(rdram, ctx, o, f117::kE5Site, f117::kE5Number, 51);
    call(rdram, ctx, gv::object_destroy, o);
}

}  // namespace game::area_20
