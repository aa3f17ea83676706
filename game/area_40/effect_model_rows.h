/*
 * Constant rows that effect_model_init reads to build a member's single part and pick its first
 * state. The row gives only the starting values; the state then animates the part's record and
 * doesn't come back to the row. Scales, and one of the rises, are read from module memory when the
 * set-up runs.
 */
#pragma once
// The six effect models' set-up rows, as the listing gives them.
#include "game/area_40/effect_models.h"
#include "game/vram/area_40.h"

namespace game::area_40::effect_model {

// Alpha starts at 0 because the first state fades it in. The rise of 43.0 equals the one follow
// adds on each call, so the model doesn't jump after set-up.
inline constexpr EffectMember follow{"effect model (follow)", 0x80000300, 3, 2, 1201, 0, 0, 0x60300, 0x80175C58,
                                     ModelPlace::anchor, {0.0f, 0.0f, 0.0f}, imm(43.0), false, {0, 0, 0},
                                     {f32_at(0x8025DC48), f32_at(0x8025DC48), f32_at(0x8025DC48)},
                                     {255, 255, 255, 0}, {255, 26, 64}, false, vram::effect_model_follow_fade_in};
// The row that asks for the counter to be cleared; effect_model_pulse_run takes its sine angle
// from it.
inline constexpr EffectMember pulse{"effect model (pulse)", 0x80000300, 1200, 0, 1200, 1, 0, 0x300, 0x802599D0,
                                    ModelPlace::fixed, {0.0f, 26.0f, 0.0f}, imm(0.0), false, {0, 0, 0},
                                    {f32_at(0x8025DC4C), f32_at(0x8025DC50), f32_at(0x8025DC4C)},
                                    {255, 255, 255, 255}, {255, 255, 0}, true, vram::effect_model_pulse_run};
// The y scale has its own address, since effect_model_stretch_run grows that axis alone.
inline constexpr EffectMember stretch{"effect model (stretch)", 0x80000600, 549, 1, 549, 0, 0, 0x300, 0x802599D0,
                                      ModelPlace::fixed, {0.0f, -40.0f, 0.0f}, imm(0.0), false, {0, 0, 0},
                                      {f32_at(0x8025DC54), f32_at(0x8025DC58), f32_at(0x8025DC54)},
                                      {255, 255, 255, 255}, {24, 44, 255}, false, vram::effect_model_stretch_run};
// The x rotation 0x1800 is 6144 of 8192 units, three quarters of a turn.
inline constexpr EffectMember flat{"effect model (flat)", 0x80000300, 3, 2, 1201, 0, 0, 0x300, 0x802599D0,
                                   ModelPlace::player, {0.0f, 0.0f, 0.0f}, f64_at(0x8025DC78), true, {0x1800, 0, 0},
                                   {f32_at(0x8025DC70), f32_at(0x8025DC70), f32_at(0x8025DC70)},
                                   {255, 255, 255, 255}, {255, 180, 0}, false, vram::effect_model_flat_wait};
// Render bits 0x60000 are cleared before 0x300 is set.
inline constexpr EffectMember spin{"effect model (spin)", 0x80000300, 1200, 0, 1200, 1, 0x60000, 0x300, 0x802599D0,
                                   ModelPlace::player, {0.0f, 0.0f, 0.0f}, imm(-2.0), true, {0, 0, 0},
                                   {f32_at(0x8025DC80), f32_at(0x8025DC84), f32_at(0x8025DC80)},
                                   {255, 255, 255, 240}, {255, 255, 0}, false, vram::effect_model_spin_run};
inline constexpr EffectMember grow{"effect model (grow)", 0x80000300, 3, 2, 1, 7, 0, 0x60300, 0x80175C58,
                                   ModelPlace::anchor, {0.0f, 0.0f, 0.0f}, imm(43.0), false, {0, 0, 0},
                                   {f32_at(0x8025DCA8), f32_at(0x8025DCA8), f32_at(0x8025DCA8)},
                                   {255, 255, 255, 0}, {255, 0, 0}, false, vram::effect_model_grow_run};

}  // namespace game::area_40::effect_model
