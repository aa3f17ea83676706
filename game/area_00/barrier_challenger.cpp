// The barrier shape of areas 0-9 (kind 128's collision entry 9, solid while
// event flag 4 is set) and the kind-81 challenger, which waits out of sight
// for flag 8, plays its animations on flags 9 and 10, sets flag 11 and meets
// the player.
#include "game/area_modules/area_kit.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/vram/area_00.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_00 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace challenger {
constexpr uint32_t kFullPartTemplate = 0x80164F30;
constexpr uint32_t kKind128Header = 0x80171CEC + 4 * 128;
constexpr uint32_t kShape = 0x74, kShapePlace = 0x78, kShapeAngles = 0x84, kBarrierCount = 0x90;
constexpr uint32_t kCallCountdown = 0x94;
constexpr uint32_t kRefHidden = 0x80245DD4, kRefAppear = 0x80245DE0, kRefReady = 0x80245DEC,
                   kRefCall = 0x80245DF8, kRefMeet = 0x80245E04;
constexpr uint32_t kSavedSound2 = 0x801BBC02, kSavedSound3 = 0x801BBC04;
constexpr float kOutOfSight = 800.0f;

}  // namespace challenger
using namespace challenger;  // NOLINT

// Barrier set-up: one part with a full state record, the shape entry, count 100.
void func_80242780_11150F0(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, gv::part_create_b, o, kFullPartTemplate);
    call(rdram, ctx, gv::object_gather_parts, o);
    const uint32_t header = load_u32(rdram, kKind128Header);
    const uint16_t file = load_u16(rdram, load_u32(rdram, header));
    const uint32_t entries = load_u32(rdram, header + 4);
    store_u32(rdram, o + kShape, call(rdram, ctx, gv::resource_resolve, file, load_u32(rdram, entries + 0x24)));
    if (const uint32_t s = am::first_part_state(rdram, o, "func_80242780_11150F0", vram::func_80242780_11150F0))
        for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, s + 0x18 + 4 * i, 1.0f);
    for (uint32_t i = 0; i < 3; ++i) store_u16(rdram, o + kShapeAngles + 2 * i, 0);
    store_u16(rdram, o + kBarrierCount, 100);
    for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, o + kShapePlace + 4 * i, 0.0f);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80242840_11151B0);
}

// Solid while flag 4 is set; after its count, removed on the engaged signal.
void func_80242840_11151B0(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    store_u32(rdram, o + am::obj::flags, call(rdram, ctx, gv::event_flag_test, 4) != 0 ? 0x800 : 0);
    const auto n = static_cast<int16_t>(load_u16(rdram, o + kBarrierCount));
    if (n != 0) {
        store_u16(rdram, o + kBarrierCount, static_cast<uint16_t>(n - 1));
        return;
    }
    if (call(rdram, ctx, gv::listed_engaged_active) != 0) call(rdram, ctx, gv::object_destroy, o);
}

void func_802428C0_1115230(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, gv::object_set_state, arg0(ctx), vram::func_802428E8_1115258);
}

// Gone when flag 8 is set; else its resources, then the kind-81 actor.
void func_802428E8_1115258(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::event_flag_test, 8) != 0) {
        call(rdram, ctx, gv::object_destroy, o);
        return;
    }
    if (call(rdram, ctx, gv::request_kind_resources, o, gv::release_kind_actor) != 0)
        am::create_kind_actor(rdram, ctx, o, am::KindActor{81, 2, 3, vram::func_80242958_11152C8});
}

// Ready: 800.0 out of sight.
void func_80242958_11152C8(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    am::start_blend(rdram, o);
    if (const uint32_t s = am::first_part_state(rdram, o, "func_80242958_11152C8", vram::func_80242958_11152C8))
        store_f32(rdram, s + 4, load_f32(rdram, s + 4) - kOutOfSight);
    call(rdram, ctx, gv::object_set_state, o, vram::func_802429A8_1115318);
}

// Hidden: waits for flag 8.
void func_802429A8_1115318(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (am::blend_step(rdram, ctx, o, kRefHidden, 10) != 0) return;
    am::animate(rdram, ctx, o);
    if (call(rdram, ctx, gv::event_flag_test, 8) == 0) return;
    am::start_blend(rdram, o);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80242A3C_11153AC);
}

// Back into sight (800.0 while below 0.0); waits for the appearance's end.
void func_80242A3C_11153AC(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (const uint32_t s = am::first_part_state(rdram, o, "func_80242A3C_11153AC", vram::func_80242A3C_11153AC))
        if (load_f32(rdram, s + 4) < 0.0f) store_f32(rdram, s + 4, load_f32(rdram, s + 4) + kOutOfSight);
    if (am::blend_step(rdram, ctx, o, kRefAppear, 10) != 0 || am::animate(rdram, ctx, o) == 0) return;
    am::start_blend(rdram, o);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80242B00_1115470);
}

// Flag 9 starts the ready blend; flag 10 moves on once it is over.
void func_80242B00_1115470(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    am::animate(rdram, ctx, o);
    if (call(rdram, ctx, gv::event_flag_test, 9) == 0) return;
    if (am::blend_step(rdram, ctx, o, kRefReady, 10) != 0) return;
    if (call(rdram, ctx, gv::event_flag_test, 10) == 0) return;
    am::start_blend(rdram, o);
    store_u16(rdram, o + kCallCountdown, 128);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80242BAC_111551C);
}

// The call: after the countdown, flag 11 and sound 824.
void func_80242BAC_111551C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (am::blend_step(rdram, ctx, o, kRefCall, 10) != 0) return;
    am::animate(rdram, ctx, o);
    if (!am::countdown_done(rdram, o + kCallCountdown)) return;
    call(rdram, ctx, gv::event_flag_set, 11);
    am::start_blend(rdram, o);
    call(rdram, ctx, gv::sound_play_twin, 824);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80242C58_11155C8);
}

// At the meeting animation's end: the encounter.
void func_80242C58_11155C8(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (am::blend_step(rdram, ctx, o, kRefMeet, 10) != 0 || am::animate(rdram, ctx, o) == 0) return;
    if (call(rdram, ctx, gv::encounter_start, o) == 0) return;
    store_u16(rdram, kSavedSound2, 0);
    store_u16(rdram, kSavedSound3, 0);
    call(rdram, ctx, gv::set_pending_area_flags, 0);
}

}  // namespace game::area_00
