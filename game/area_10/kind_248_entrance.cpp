// The kind-248 actor's set-up (the placed object made the actor of its
// variant, the variant table's words written), its release routine, and
// variant 0's rising entrance: out of the ground on flag 71, shown to the
// camera after flag 72, then flag 73 and the guarding behaviour.
#include <bit>

#include "game/area_10/kind_248.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/support/mips_math.h"
#include "game/vram/area_10.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_10 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace k = kind_248;
namespace entrance {
// The camera onto the rising actor, looking at its point 6 (a0, a1 the call site's).
am::CameraRow show_row(uint32_t site, uint32_t number, const std::array<float, 3>& look) {
    return {site, number, 0, 1, 4.0f, {-75.0f, 57.0f, -372.0f}, k::kTogether, {look[0], look[1], look[2]}, 0.0f, 35.0f, -1, -1};
}
// The variant table's first states and the guarding start are the listing's rows.
static_assert(k::kRisingFirst == vram::func_802433EC_111EFDC && k::kDepartureFirst == vram::func_80245048_1120C38 &&
              k::kWalkOff5 == vram::func_80245F30_1121B20 && k::kSinkingFirst == vram::func_802463CC_1121FBC &&
              k::kWalkOff7 == vram::func_80245E80_1121A70 && k::kWalkOff8 == vram::func_80246828_1122418 &&
              k::kGuardStart == vram::func_80243820_111F410);
}  // namespace entrance

// The set-up, every frame until the kind's files are resident and the actor
// made: the level word, the actor's object word, then by the variant the empty
// state (variant 0 seen before), nothing (a variant of 9 or more), or the kind
// actor with the variant's first state; the variant table's words are written
// on every try, the blend armed once the actor exists.
void func_80242A90_111E680(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::request_kind_resources, o, vram::func_802468BC_11224AC) == 0) return;
    const uint8_t level = load_u8(rdram, k::kLevel);
    store_u32(rdram, k::kLevelWord, level == 0 ? 20 : level == 1 ? 40 : 80);
    call(rdram, ctx, gv::object_set_freezable, o);
    store_u32(rdram, k::kActorObject, o);
    store_u32(rdram, o + k::kFlags, load_u32(rdram, o + k::kFlags) | 0x80);
    const uint32_t v = k::variant(rdram, o);
    if (v >= k::kVariants) return;
    if (v == 0 && call(rdram, ctx, gv::event_flag_test, 71) != 0) {
        call(rdram, ctx, gv::object_set_state, o, vram::func_802433E0_111EFD0);
        return;
    }
    const k::Variant& row = k::kVariantTable[v];
    const uint32_t made = call_args(rdram, ctx, gv::create_kind_actor_default, {o, k::kKind, 2, 4, row.first});
    if (row.walks) {
        store_f32(rdram, k::kSpeed, row.speed);
        const float s = load_f32(rdram, k::kSpeed);
        store_f32(rdram, k::kWalkSpeed, 1.5f * s);
        for (uint32_t i = 0; i < 3; ++i) store_u16(rdram, o + k::kEyePoint + 2 * i, static_cast<uint16_t>(row.eye[i]));
        if (row.delay_written) store_u16(rdram, o + k::kDelay, row.delay);
        const double f = row.factor_at != 0 ? load_f64(rdram, row.factor_at) : row.factor;
        store_u16(rdram, o + k::kWalkFrames, static_cast<uint16_t>(mips::trunc_w(static_cast<double>(s) / 2.5 * f)));
    }
    if (made != 0) am::start_blend(rdram, o);
}

// The standing pose; once its blend is over, flag 71 starts the rise.
void func_802433EC_111EFDC(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (am::blend_step(rdram, ctx, o, k::kStandRef, 1) != 0) return;
    am::animate(rdram, ctx, o);
    if (call(rdram, ctx, gv::event_flag_test, 71) == 0) return;
    call(rdram, ctx, field::vram::field_display_flag_clear);
    store_u16(rdram, o + k::kCountdown, 300);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80243488_111F078);
}

// Risen: flag 72 plays sound 1643.
void func_80243510_111F100(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    am::animate(rdram, ctx, o);
    if (call(rdram, ctx, gv::event_flag_test, 72) == 0) return;
    call(rdram, ctx, gv::sound_play_twin, 1643);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80243564_111F154);
}

// Flag 72 once more.
void func_80243564_111F154(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    am::animate(rdram, ctx, o);
    if (call(rdram, ctx, gv::event_flag_test, 72) != 0) call(rdram, ctx, gv::object_set_state, o, vram::func_802435AC_111F19C);
}

// The camera onto the actor while flag 72 is set; the showing animation to its end.
void func_802435AC_111F19C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const auto look = k::point6(rdram, ctx, o);
    if (call(rdram, ctx, gv::event_flag_test, 72) != 0) am::camera_request(rdram, ctx, o, entrance::show_row(0x8024A5E0, 492, look));
    if (am::blend_step(rdram, ctx, o, k::kShowRef, 10) != 0) return;
    if (am::animate(rdram, ctx, o) == 0) return;
    am::start_blend(rdram, o);
    call(rdram, ctx, gv::object_set_state, o, vram::func_802436F0_111F2E0);
}

// The guarding pose blended in under the camera: flag 73, the shown byte, the
// guarding behaviour.
void func_802436F0_111F2E0(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const auto look = k::point6(rdram, ctx, o);
    am::camera_request(rdram, ctx, o, entrance::show_row(0x8024A618, 511, look));
    if (am::blend_step(rdram, ctx, o, k::kGuardRef, 10) != 0) return;
    call(rdram, ctx, gv::event_flag_set, 73);
    store_u8(rdram, k::kShown, 1);
    call(rdram, ctx, gv::object_set_state, o, k::kGuardStart);
}

// The release: the display slot of the first part removed (the state's x, y,
// z addresses in a1-a3, unread), then the main segment's actor end.
void func_802468BC_11224AC(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    const uint32_t first = load_u32(rdram, o + kernel::obj::first_part);
    const uint32_t s = first != 0 ? load_u32(rdram, first + kernel::part::state) : 0;
    const auto at = [s](uint32_t off) { return s != 0 ? s + off : 0; };
    call(rdram, ctx, gv::display_slot_unregister, load_u32(rdram, parts), at(4), at(8), at(12));
    call(rdram, ctx, gv::object_set_state, o, gv::release_kind_actor);
}

}  // namespace game::area_10
