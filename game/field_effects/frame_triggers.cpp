// Animation frame triggers: the trigger test, the three trigger-table searches,
// and the step sounds they choose for the player's and other actors.
#include "game/vram/dlist.h"
#include "game/vram/field_effects.h"
#include "game/field_effects/field_sounds.h"
#include "game/records/game_state.h"
#include "game/support/missing.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"

namespace game::field_effects {
namespace {

namespace fv = field_effects::vram;

constexpr float kSoftStep = 0.75f;

uint32_t word_of(uint8_t* rdram, uint32_t reference) { return load_u32(rdram, reference); }
bool soft_word(uint8_t* rdram, uint32_t reference) {
    const uint32_t w = word_of(rdram, reference);
    return w == kSoftWordA || w == kSoftWordB;
}
uint32_t event_code(uint8_t* rdram, vuderu_context* ctx, uint32_t reference) {
    return call(rdram, ctx, fv::anim_frame_event_code, reference) & 0xFF;
}
// The class sound of row `row`, or the surface sound itself for classes 4 and 5.
uint16_t class_sound(uint8_t* rdram, vuderu_context* ctx, uint32_t row) {
    const uint16_t c = last_surface_sound(rdram);
    const uint32_t k = call(rdram, ctx, fv::surface_sound_class, c);
    return k < 4 ? load_u16(rdram, kClassSounds + 12 * row + 2 * k) : c;
}

}  // namespace

uint32_t trigger_row(uint8_t* rdram, uint32_t table, uint32_t row_bytes, uint32_t reference) {
    const uint32_t word = load_u32(rdram, reference);
    for (uint32_t row = table; in_rdram(row, row_bytes); row += row_bytes) {
        const uint32_t w = load_u32(rdram, row);
        if (w == 0) return 0;
        if (w == word) return row;
    }
    game_report("animation trigger table 0x%08X: no end row before the end of RDRAM", table);
    return 0;
}

bool frame_fires(uint8_t* rdram, vuderu_context* ctx, uint32_t reference, uint32_t n) {
    const float speed = load_f32(rdram, reference + 8);
    const uint32_t frame = mips::trunc_uw_negative_max(speed * static_cast<float>(n)) & 0xFFFF;
    return load_u16(rdram, reference + 4) == (call(rdram, ctx, game::vram::scale_frame_count, frame) & 0xFFFF);
}

// a0 reference: the event code of the first trigger frame (A, B, C) that fires, or 0.
void anim_frame_event_code(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t r = arg0(ctx), row = trigger_row(rdram, kEventTable, 8, r);
    if (row != 0)
        for (uint32_t k = 0; k < 3; ++k)
            if (frame_fires(rdram, ctx, r, load_u8(rdram, row + 4 + k))) return set_v0(ctx, load_u8(rdram, row + 7));
    set_v0(ctx, 0);
}

// a0 reference, a1 table: the row's sound when frame A or B fires, or 0.
void anim_frame_table_sound(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t r = arg0(ctx), row = trigger_row(rdram, arg1(ctx), 12, r);
    if (row != 0)
        for (uint32_t k = 0; k < 2; ++k)
            if (frame_fires(rdram, ctx, r, load_u16(rdram, row + 4 + 2 * k))) return set_v0(ctx, load_u16(rdram, row + 8));
    set_v0(ctx, 0);
}

// a0 reference, a1 table: 1, 2 or 3 for the first of frames A, B, C that fires, or 0.
void anim_frame_table_slot(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t r = arg0(ctx), row = trigger_row(rdram, arg1(ctx), 8, r);
    if (row != 0)
        for (uint32_t k = 0; k < 3; ++k)
            if (frame_fires(rdram, ctx, r, load_u8(rdram, row + 4 + k))) return set_v0(ctx, k + 1);
    set_v0(ctx, 0);
}

// a0 reference, a1 u16 sound out, a2 f32 scale out.
void player_step_sound(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t r = arg0(ctx), sound = arg1(ctx), scale = arg2(ctx);
    const uint32_t e = event_code(rdram, ctx, r);
    if (e == 1) {
        store_u16(rdram, sound, last_surface_sound(rdram));
        if (soft_word(rdram, r)) store_f32(rdram, scale, load_f32(rdram, kPlayerStepScale));
    } else if (e == 2 || e == 3) {
        if (e == 2) store_f32(rdram, scale, kSoftStep);
        store_u16(rdram, sound, class_sound(rdram, ctx, 0));
    } else {
        store_u16(rdram, sound, 0);
    }
}

void actor_step_sound(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t r = arg0(ctx), sound = arg1(ctx), scale = arg2(ctx);
    const uint32_t e = event_code(rdram, ctx, r);
    if (e < 1 || e > 3) return store_u16(rdram, sound, 0);
    if (e == 2) store_f32(rdram, scale, kSoftStep);
    store_u16(rdram, sound, class_sound(rdram, ctx, e == 1 ? 1 : 2));
    if (soft_word(rdram, r)) store_f32(rdram, scale, load_f32(rdram, kActorStepScale));
}

// a0 object, a1 reference, a2 sound out, a3 scale out.
void step_sound_for_actor(uint8_t* rdram, vuderu_context* ctx) {
    const bool player = arg0(ctx) == load_u32(rdram, gs::at(gs::player_object));
    call(rdram, ctx, player ? fv::player_step_sound : fv::actor_step_sound, arg1(ctx), arg2(ctx), arg3(ctx));
}

// a0 object, a1 reference, a2 sound out, a3 scale out, fifth argument variant n.
void actor_step_sound_variant(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), r = arg1(ctx), sound = arg2(ctx), scale = arg3(ctx);
    const uint32_t n = stack_arg(rdram, ctx, 4) & 0xFF;
    const uint32_t e = event_code(rdram, ctx, r);
    if (e == 0) return store_u16(rdram, sound, 0);
    if (e == 2) store_f32(rdram, scale, kSoftStep);
    // Codes above 3 read further along the data, as the game does (inside RDRAM).
    const uint32_t h = e == 3 ? 2 : e;
    const uint32_t g = object == load_u32(rdram, gs::at(gs::player_object)) ? 0 : 1;
    store_u16(rdram, sound, load_u16(rdram, kVariantSounds + 16 * g + 4 * (n % 3) + 2 * (h - 1)));
    if (soft_word(rdram, r)) store_f32(rdram, scale, load_f32(rdram, kVariantStepScale));
}

// a0 reference, a1-a3 point, fifth argument scale address, sixth flag: the slot's sound.
void anim_step_sound_at_point(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t r = arg0(ctx), scale = stack_arg(rdram, ctx, 4);
    const Vec3 p{std::bit_cast<float>(arg1(ctx)), std::bit_cast<float>(arg2(ctx)), std::bit_cast<float>(arg3(ctx))};
    const uint32_t f = stack_arg(rdram, ctx, 5) & 1;
    uint16_t s[4];
    for (uint32_t k = 0; k < 4; ++k) s[k] = load_u16(rdram, kPointSounds + 2 * k);
    const uint32_t slot = call(rdram, ctx, fv::anim_frame_table_slot, r, kSlotTable);
    if (slot == 0) return set_v0(ctx, 0);
    if (slot == 3) sound_at(rdram, ctx, p, s[2 * f], load_f32(rdram, scale));
    store_f32(rdram, scale, static_cast<float>(load_f32(rdram, scale) * 1.5));
    // Slot 3 with the flag would read past the four copied sounds; it gives no sound.
    const uint32_t k = 2 * f + slot - 1;
    set_v0(ctx, k < 4 ? s[k] : 0);
}

}  // namespace game::field_effects
