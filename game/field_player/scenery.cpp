// The field's scenery object: once its kind's files are resident, one part of
// its kind's animation entry on its placement, its resource resolved from the
// placement's entry index (another during encounters) every frame, the
// environment colour followed when its placement asks, and the field's light
// direction turned around a circle when it asks for that.
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/field_player.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk_math.h"
#include "game/vram/state.h"
#include "game/kernel/object_calls.h"
#include "game/sdk_math/float_sqrt.h"
#include "game/records/game_state.h"
#include "game/core/kind_table.h"
#include "game/support/missing.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"

namespace game::field_player {

namespace {
constexpr uint32_t kSceneryPartTemplate = 0x80164F40, kSceneryPartPriority = 0x80000C00;
constexpr uint32_t kSceneryList = 0x8017AE98;
constexpr uint32_t kPhaseStep = 0x80218110;  // f64
constexpr uint32_t kLightDirection = gs::at(gs::env_colours) + 6;  // s8 x 3, hundredths
constexpr uint32_t kEnvColour = gs::at(gs::environment_colour);
constexpr uint32_t kEncounterPhase = gs::at(gs::encounter_phase);
constexpr uint8_t kPhaseOwnEntry = 14;
// Placement flags (word +0x10).
constexpr uint32_t kEnvColourFlag = 0x1, kHidePartFlag = 0x2, kCirclingLightFlag = 0x200;
// Object fields.
constexpr uint32_t kFlagWord = 0x2C, kKind = 0x36, kPlacement = 0x38, kResource = 0x74;
constexpr uint32_t kHome = 0x78, kHomeAngles = 0x84, kPhase = 0x90;
constexpr uint32_t kFlagShapeSeen = 0x800;
constexpr uint32_t kModeFromList = 19;

uint32_t placement_flags(uint8_t* rdram, uint32_t o) { return load_u32(rdram, load_u32(rdram, o + kPlacement) + 0x10); }
// The compact state record of the object's first part, or 0 (reported once for
// the routine) when the part or its record is missing.
uint32_t first_part_state(uint8_t* rdram, uint32_t o, const char* routine, uint32_t vram) {
    const uint32_t part = load_u32(rdram, o + 0x24);
    if (!present_or_skip(part, routine, vram, "first part", 0x34)) return 0;
    const uint32_t s = load_u32(rdram, part + 0x30);
    return present_or_skip(s, routine, vram, "part state", 0x50) ? s : 0;
}

// Object +0x74: the resource of entry i of the object's kind.
void resolve_resource(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t i) {
    const uint16_t kind = load_u16(rdram, o + kKind);
    store_u32(rdram, o + kResource,
              call(rdram, ctx, ::game::vram::resource_resolve, kinds::file_a(rdram, kind), kinds::entry(rdram, kind, i)));
}

void copy_environment_colour(uint8_t* rdram, uint32_t state) {
    for (uint32_t i = 0; i < 4; ++i) store_u8(rdram, state + 0x4C + i, load_u8(rdram, kEnvColour + i));
}

float float_service(uint8_t* rdram, vuderu_context* ctx, uint32_t vram, float f12) {
    ctx->f12.fl = f12;
    call(rdram, ctx, vram);
    return ctx->f0.fl;
}

// The light direction (A, B, 40) normalised, in hundredths, from the phase
// advanced by the data's step.
void circle_light(uint8_t* rdram, vuderu_context* ctx, uint32_t o) {
    const float stepped = static_cast<float>(static_cast<double>(load_f32(rdram, o + kPhase)) + load_f64(rdram, kPhaseStep));
    const float phase = float_service(rdram, ctx, ::game::vram::float_wrap, stepped);
    store_f32(rdram, o + kPhase, phase);
    const float a = 40.0f + 40.0f * float_service(rdram, ctx, ::game::vram::float_sin, phase);
    const float b = 40.0f + 40.0f * float_service(rdram, ctx, ::game::vram::float_cos, phase);
    const float l = sqrt_of(rdram, ctx, 1600.0f + a * a + b * b);
    store_u8(rdram, kLightDirection, static_cast<uint8_t>(mips::trunc_w(a / l * 100.0f)));
    store_u8(rdram, kLightDirection + 1, static_cast<uint8_t>(mips::trunc_w(b / l * 100.0f)));
    store_u8(rdram, kLightDirection + 2, static_cast<uint8_t>(mips::trunc_w(40.0f / l * 100.0f)));
}
}  // namespace

void field_scenery_object_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, ::game::vram::request_kind_resources, o, ::game::vram::kind_release_routine) == 0) return;
    call(rdram, ctx, ::game::vram::object_set_freezable, o);
    part_create_with_priority(rdram, ctx, o, kSceneryPartTemplate, kSceneryPartPriority);
    call(rdram, ctx, ::game::vram::object_gather_parts, o);
    const uint32_t s = first_part_state(rdram, o, "field_scenery_object_setup", vram::field_scenery_object_setup);
    if (s == 0) return;  // no part: tried again next frame
    call(rdram, ctx, ::game::vram::place_part_from_spawn_record, o, 0);
    const uint32_t placement = load_u32(rdram, o + kPlacement);
    call(rdram, ctx, ::game::vram::set_part_animation_own_kind, o, 0, load_u8(rdram, placement + 0x16));
    for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, s + 0x18 + 4 * i, 1.0f);
    store_u32(rdram, o + kFlagWord, load_u32(rdram, o + kFlagWord) | kFlagShapeSeen);
    resolve_resource(rdram, ctx, o, load_u8(rdram, placement + 0x14));
    for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, o + kHome + 4 * i, load_u32(rdram, s + 4 + 4 * i));
    store_u16(rdram, o + kHomeAngles, 0);
    store_u16(rdram, o + kHomeAngles + 4, 0);
    store_u16(rdram, o + kHomeAngles + 2, load_u16(rdram, s + 0x12));
    store_u32(rdram, s + 0x30, kSceneryList);
    const uint32_t flags = placement_flags(rdram, o);
    if ((flags & kEnvColourFlag) != 0) {
        store_u32(rdram, s + 0x24, kModeFromList);
        store_u32(rdram, s + 0x30, call(rdram, ctx, ::game::vram::part_mode_display_list, load_u32(rdram, o + 0x24)));
        copy_environment_colour(rdram, s);
    }
    if ((flags & kHidePartFlag) != 0) store_u8(rdram, load_u32(rdram, o + 0x24) + 0x22, 0);
    call(rdram, ctx, ::game::vram::object_set_state, o, vram::field_scenery_object_state);
}

void field_scenery_object_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t placement = load_u32(rdram, o + kPlacement);
    uint32_t i = load_u8(rdram, placement + 0x14);
    if (call(rdram, ctx, ::game::vram::get_encounter_flag) == 1 && load_u8(rdram, kEncounterPhase) != kPhaseOwnEntry) {
        const uint8_t during = load_u8(rdram, placement + 0x15);
        if (during != 0) i = during;
    }
    resolve_resource(rdram, ctx, o, i);
    const uint32_t flags = placement_flags(rdram, o);
    if ((flags & kCirclingLightFlag) != 0) circle_light(rdram, ctx, o);
    if ((flags & kEnvColourFlag) == 0) return;
    const uint32_t s = first_part_state(rdram, o, "field_scenery_object_state", vram::field_scenery_object_state);
    if (s != 0) copy_environment_colour(rdram, s);
}

}  // namespace game::field_player
