// Event sequence two's actors: the kind-48 actor answers the sequence's three
// hand-overs on flag 115 with poses and four messages, gives flag 119 and at
// the scene's end asks for the change to area 268; the kind-87 actor only
// animates. The creators, first states, flag waits, the first answer's
// hand-back and the idle routine are rows of the scene forms.
#include "game/area_20/area_20_steps.h"
#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_20.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_20 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace talker_two {
constexpr uint32_t kCounter = 0x90;
constexpr uint32_t kStandRef = 0x80252400, kBowRef = 0x8025243C, kTurnRef = 0x8025240C, kTalkRef = 0x80252418;
bool ended(uint8_t* rdram, vuderu_context* ctx, uint32_t o) { return am::animate(rdram, ctx, o) != 0; }
void next(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t state) {
    call(rdram, ctx, gv::object_set_state, o, state);
}
}  // namespace talker_two
namespace t2 = talker_two;

// No message showing: back to the standing pose (the model not stepped).
void func_80244138_1129F78(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!message_idle(rdram, ctx)) return;
    set_reference(rdram, ctx, t2::kStandRef);
    t2::next(rdram, ctx, o, vram::func_802441A8_1129FE8);
}

// The second answer's end with no message showing: flag 119.
void func_80244240_112A080(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!t2::ended(rdram, ctx, o) || !message_idle(rdram, ctx)) return;
    call(rdram, ctx, gv::event_flag_set, 119);
    store_u16(rdram, o + t2::kCounter, 0);
    t2::next(rdram, ctx, o, vram::func_802442A0_112A0E0);
}

void func_80244320_112A160(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!t2::ended(rdram, ctx, o)) return;
    store_u16(rdram, o + t2::kCounter, 0);
    t2::next(rdram, ctx, o, vram::func_8024436C_112A1AC);
}

// 20 frames (the model not stepped), then the blend into the bow.
void func_8024436C_112A1AC(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (count_step(rdram, o, t2::kCounter) < 20) return;
    if (blend_to(rdram, ctx, o, t2::kBowRef, 20) == 0) return;
    set_reference(rdram, ctx, t2::kBowRef);
    store_u16(rdram, o + t2::kCounter, 0);
    t2::next(rdram, ctx, o, vram::func_8024443C_112A27C);
}

// From the counter's value 30 on: 58 units of turn a frame while the bow
// plays; at its end the turn pose and a message.
void func_8024443C_112A27C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (count_step(rdram, o, t2::kCounter) < 30) return;
    if (const uint32_t s = am::first_part_state(rdram, o, "func_8024443C_112A27C", vram::func_8024443C_112A27C))
        store_u16(rdram, s + 0x12, static_cast<uint16_t>(load_u16(rdram, s + 0x12) + 58));
    if (!t2::ended(rdram, ctx, o)) return;
    set_reference(rdram, ctx, t2::kTurnRef);
    call(rdram, ctx, gv::message_start, 0x80252618);
    t2::next(rdram, ctx, o, vram::func_802444F8_112A338);
}

void func_802444F8_112A338(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!t2::ended(rdram, ctx, o) || !message_idle(rdram, ctx)) return;
    set_reference(rdram, ctx, t2::kTalkRef);
    call(rdram, ctx, gv::message_start, 0x80252844);
    t2::next(rdram, ctx, o, vram::func_8024458C_112A3CC);
}

// The scene's end: sound 1638, the area number 268 and the change to it,
// asked once whatever it answers.
void func_8024458C_112A3CC(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!t2::ended(rdram, ctx, o) || !message_idle(rdram, ctx)) return;
    call(rdram, ctx, gv::sound_play, 1638);
    store_u16(rdram, gs::at(gs::area_number), 268);
    call_args(rdram, ctx, gv::func_8012FE50_1028620, {16, 268, 6, 1, 0});
    t2::next(rdram, ctx, o, vram::func_80244610_112A450);
}

}  // namespace game::area_20
