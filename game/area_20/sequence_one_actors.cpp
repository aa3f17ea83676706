// Event sequence one's actors: the kind-48 actor that takes the hand-over on
// flag 115, holds its conversation of seven messages with poses, blends and
// camera moves, gives the kind-87 actor its cue on flag 119 and hands back on
// flag 115; the kind-87 actor plays one animation on the cue. The creators,
// first states, flag waits, the hand-back and idle routines are rows of the
// scene forms.
#include "game/area_20/area_20_steps.h"
#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_20.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::area_20 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace talker {
constexpr uint32_t kCounter = 0x90;
constexpr uint32_t kTurnRef = 0x802520D4, kPoseRef = 0x802520E0, kBowRef = 0x802520F8, kCueRef = 0x80252104,
                   kLastRef = 0x80252110;
void message(uint8_t* rdram, vuderu_context* ctx, uint32_t text) { call(rdram, ctx, gv::message_start, text); }
void next(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t state) {
    call(rdram, ctx, gv::object_set_state, o, state);
}
bool ended(uint8_t* rdram, vuderu_context* ctx, uint32_t o) { return am::animate(rdram, ctx, o) != 0; }
}  // namespace talker
namespace tk = talker;

void func_80242874_11286B4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!tk::ended(rdram, ctx, o)) return;
    tk::message(rdram, ctx, 0x80252134);
    tk::next(rdram, ctx, o, vram::func_802428C0_1128700);
}

void func_802428C0_1128700(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!message_idle(rdram, ctx)) return;
    staged_view(rdram, ctx, o, steps::kTalkView1);
    tk::message(rdram, ctx, 0x80252164);
    store_u16(rdram, o + tk::kCounter, 0);
    tk::next(rdram, ctx, o, vram::func_802429D8_1128818);
}

// The player put before the actor once, on the state's first frame.
void func_802429D8_1128818(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (load_u16(rdram, o + tk::kCounter) == 0) {
        if (const uint32_t p = am::player_root_state(rdram, "func_802429D8_1128818", vram::func_802429D8_1128818)) {
            store_f32(rdram, p + 4, -61.0f);
            store_f32(rdram, p + 12, load_f32(rdram, 0x80258600));
        }
        store_u16(rdram, o + tk::kCounter, 1);
    }
    if (message_idle(rdram, ctx)) tk::next(rdram, ctx, o, vram::func_80242A54_1128894);
}

void func_80242A54_1128894(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (blend_to(rdram, ctx, o, tk::kTurnRef, 20) == 0 || !message_idle(rdram, ctx)) return;
    set_reference(rdram, ctx, tk::kTurnRef);
    tk::message(rdram, ctx, 0x802521D8);
    tk::next(rdram, ctx, o, vram::func_80242B14_1128954);
}

void func_80242B14_1128954(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!tk::ended(rdram, ctx, o) || !message_idle(rdram, ctx)) return;
    staged_view(rdram, ctx, o, steps::kTalkView2);
    tk::message(rdram, ctx, 0x80252244);
    tk::next(rdram, ctx, o, vram::func_80242C3C_1128A7C);
}

void func_80242C3C_1128A7C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!message_idle(rdram, ctx)) return;
    staged_view(rdram, ctx, o, steps::kTalkView3);
    store_u16(rdram, o + tk::kCounter, 0);
    tk::next(rdram, ctx, o, vram::func_80242D48_1128B88);
}

// 30 frames whatever the messages do, then the pose.
void func_80242D48_1128B88(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (count_step(rdram, o, tk::kCounter) < 30) return;
    set_reference(rdram, ctx, tk::kPoseRef);
    store_u16(rdram, o + tk::kCounter, 0);
    tk::next(rdram, ctx, o, vram::func_80242DCC_1128C0C);
}

// The pose played; at 90 a message (the model not stepped that frame); then
// the pose's end with no message showing.
void func_80242DCC_1128C0C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t n = count_step(rdram, o, tk::kCounter);
    if (n < 90) return static_cast<void>(am::animate(rdram, ctx, o));
    if (n == 90) return tk::message(rdram, ctx, 0x802522C0);
    if (!tk::ended(rdram, ctx, o) || !message_idle(rdram, ctx)) return;
    staged_view(rdram, ctx, o, steps::kTalkView4);
    tk::next(rdram, ctx, o, vram::func_80242F38_1128D78);
}

// Part 0 held at y 0.0 facing 0x1EAA while the bow blends in.
void func_80242F38_1128D78(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t p = load_u32(rdram, am::kGatheredParts);
    if (const uint32_t s = p != 0 ? load_u32(rdram, p + kernel::part::state) : 0) {
        store_f32(rdram, s + 8, 0.0f);
        store_u16(rdram, s + 0x12, 0x1EAA);
    }
    if (blend_to(rdram, ctx, o, tk::kBowRef, 30) == 0 || !message_idle(rdram, ctx)) return;
    tk::message(rdram, ctx, 0x80252320);
    tk::next(rdram, ctx, o, vram::func_80242FE8_1128E28);
}

void func_80242FE8_1128E28(uint8_t* rdram, vuderu_context* ctx) {
    if (message_idle(rdram, ctx)) tk::next(rdram, ctx, arg0(ctx), vram::func_80243020_1128E60);
}

void func_80243020_1128E60(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (blend_to(rdram, ctx, o, tk::kBowRef, 15) == 0 || !message_idle(rdram, ctx)) return;
    set_reference(rdram, ctx, tk::kBowRef);
    tk::next(rdram, ctx, o, vram::func_802430D4_1128F14);
}

// The bow's end: the kind-87 actor's cue.
void func_802430D4_1128F14(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!tk::ended(rdram, ctx, o)) return;
    call(rdram, ctx, gv::event_flag_set, 119);
    set_reference(rdram, ctx, tk::kCueRef);
    store_u16(rdram, o + tk::kCounter, 0);
    tk::next(rdram, ctx, o, vram::func_8024315C_1128F9C);
}

// 30 frames (the model not stepped), then the animation's end: the last message.
void func_8024315C_1128F9C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (count_step(rdram, o, tk::kCounter) < 30 || !tk::ended(rdram, ctx, o)) return;
    set_reference(rdram, ctx, tk::kLastRef);
    tk::message(rdram, ctx, 0x80252378);
    tk::next(rdram, ctx, o, vram::func_80243200_1129040);
}

// The kind-87 actor's animation to its end.
void func_802433D4_1129214(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (tk::ended(rdram, ctx, o)) tk::next(rdram, ctx, o, vram::func_80243414_1129254);
}

}  // namespace game::area_20
