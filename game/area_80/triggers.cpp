// Code file 21's event triggers: A (a kind actor, near a point by its
// squared distance) and B (a plain object, at a point from a direction), each
// claiming the field control and posting field request 5 for the player, then
// starting its field script once the player has answered; and the kind-actor
// creators.
#include <bit>

#include "game/area_80/field_request.h"
#include "game/area_80/triggers.h"
#include "game/area_modules/area_kit.h"
#include "game/area_modules/common_forms.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/vram/area_80.h"
#include "game/vram/core.h"
#include "game/vram/field_objects.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_80 {
namespace gv = ::game::vram;
namespace fo = ::game::field_objects::vram;
namespace am = ::game::area_modules;
using namespace am::common;  // NOLINT

namespace {
constexpr uint32_t kBoundA = 0x80256F7C, kRequestXA = 0x80256F80, kF04A = 0x80256F84;
constexpr uint32_t kPointXB = 0x80256F88, kRequestXB = 0x80256F8C, kRequestZB = 0x80256F90, kF04B = 0x80256F94;
constexpr uint32_t kScriptA = 0x80245DFC, kScriptB = 0x80247B48;
constexpr uint32_t kAnswer = 0x801BBD86, kReady = 0x63;
constexpr uint16_t kFlagA = 417, kFlagB = 423;

bool player_ready(uint8_t* rdram) {
    const uint32_t p = load_u32(rdram, gs::at(gs::player_object));
    return p != 0 && load_u8(rdram, p + kReady) != 0;
}

// Field request 5 as each trigger posts it: A walks to (x, 177) and turns
// toward (382, 169), B walks to its point and turns toward (x, -720).
constexpr FieldRequest kRequestA{{kRequestXA}, {0, 177.0f}, {0, 382.0f}, {0, 169.0f}, kF04A};
constexpr FieldRequest kRequestB{{kRequestXB}, {kRequestZB}, {kRequestXB}, {0, -720.0f}, kF04B};
}  // namespace

void kind_actor_setup(uint8_t* rdram, vuderu_context* ctx, KindCreator row) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::request_kind_resources, o, gv::release_kind_actor) == 0) return;
    if (row.freezable) call(rdram, ctx, gv::object_set_freezable, o);
    store_u32(rdram, o + kRoutineA, gv::actor_routine_a);
    store_u32(rdram, o + kRoutineC, gv::actor_routine_c);
    const uint16_t kind = load_u16(rdram, load_u32(rdram, o + am::obj::placement) + 2);
    am::create_kind_actor(rdram, ctx, o, {kind, 2, 4, row.ready});
    if (row.sound != 0) call(rdram, ctx, gv::sound_play_twin, row.sound);
}

// The player's root position is read only once it is ready; without a root
// part state the trigger waits (reported once).
void file21_trigger_a_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!player_ready(rdram) || call(rdram, ctx, gv::event_flag_test, kFlagA) != 0) return;
    const uint32_t s = am::player_root_state(rdram, "file21_trigger_a_wait", vram::file21_trigger_a_wait);
    if (s == 0) return;
    const float dx = 430.0f - load_f32(rdram, s + am::compact::x), dy = -500.0f - load_f32(rdram, s + am::compact::y),
                dz = 128.0f - load_f32(rdram, s + am::compact::z);
    if (dx * dx + dy * dy + dz * dz > load_f32(rdram, kBoundA)) return;
    field_request_5(rdram, ctx, kRequestA);
    call(rdram, ctx, gv::object_set_state, o, vram::file21_trigger_a_start);
}

void file21_trigger_a_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (load_u16(rdram, kAnswer) != 1) return;
    call(rdram, ctx, fo::field_script_init, o, kScriptA);
    store_u32(rdram, cast_slot(0), o);
    store_u32(rdram, cast_slot(1), load_u32(rdram, kClass0Parent));
    call(rdram, ctx, gv::object_set_state, o, vram::state_cast_wait_80240E94);
}

void file21_trigger_b_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!player_ready(rdram) || load_u16(rdram, gs::at(gs::field_mode)) != 0 ||
        call(rdram, ctx, gv::event_flag_test, kFlagB) != 0)
        return;
    const float px = load_f32(rdram, kPointXB);
    ctx->f12.fl = px;
    ctx->f14.fl = -364.0f;
    const auto b = [](float f) { return std::bit_cast<uint32_t>(f); };
    if (call_args(rdram, ctx, gv::player_in_approach_sector, {0, 0, b(-739.0f), b(px), b(-720.0f), b(30.0f), 0}) == 0)
        return;
    field_request_5(rdram, ctx, kRequestB);
    call(rdram, ctx, gv::object_set_state, o, vram::file21_trigger_b_answer);
}

void file21_trigger_b_answer(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, gv::object_set_freezable, o);
    if (load_u16(rdram, kAnswer) != 1) return;
    store_u16(rdram, am::script::kCode, 1);
    call(rdram, ctx, gv::object_set_state, o, vram::file21_trigger_b_start);
}

void file21_trigger_b_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, fo::field_script_init, o, kScriptB);
    store_u32(rdram, cast_slot(1), load_u32(rdram, kClass0Parent));
    call(rdram, ctx, fo::field_script_cast_ready, o);
    call(rdram, ctx, gv::object_set_state, o, vram::state_script_run_802410C0);
}

}  // namespace game::area_80
