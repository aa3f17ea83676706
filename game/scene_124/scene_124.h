#pragma once
// Scene 124's module (code file 50): its rows for the code section, a part per
// script; the module words its routines keep, the set parts' fields, the
// ambient throb and the sprite routines written by hand.
#include <span>

#include "game/boot_section.h"
#include "game/scene_steps/module_forms.h"
#include "game/scene_steps/pulse_shapes.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/step_services.h"

namespace game::scene_124 {

inline constexpr uint32_t kFile = 50;

// The module's eight 16-byte part templates, copied whole by the set builder.
inline constexpr uint32_t kTemplates = 0x801E39F4, kTemplateBytes = 128;
inline constexpr steps::shapes::PartTemplates part_template{kTemplates};

// The throb's frame counter and direction (0: red to grey, else grey to red).
inline constexpr uint32_t kThrobCounter = 0x801E3A74, kThrobDirection = 0x801E3A78;

// The fourteen sprites (sprite i is set part 8 + i): active flags and
// animation frames, a word each; the number of animation frames and the
// table of their kind-1135 entries.
inline constexpr uint32_t kSprites = 14, kFirstSpritePart = 8;
inline constexpr uint32_t kSpriteActive = 0x801E3D90, kSpriteFrame = 0x801E3DC8;
inline constexpr uint32_t kFrameCount = 0x801E3A8C, kFrameEntries = 0x801E3B00;
inline constexpr int32_t kSpriteKind = 1135;

// Set part k of the set object (actor 3's driver): the kit's support-part
// field of its compact record, and the part's own visible byte.
using ::game::steps::shapes::support_part_field;
using ::game::steps::shapes::support_visible;

// The throb, every call of the set script's rest: t = counter / 30; red to
// grey, part 6's alpha 255 - 255 t and the ambient (140 - 100 t, 40 t, 40 t);
// grey to red, 255 t and (40 + 215 t, 40 - 40 t, 40 - 40 t); each a byte.
// Thirty calls a direction.
inline constexpr steps::DirectionPulse kThrob = steps::pulse_by_direction(
    kThrobCounter, kThrobDirection, 30,
    steps::values_of(steps::ramp_to(support_part_field(6, 0x4B, steps::Width::u8), 0.0f, 255.0f),
                     steps::recipe(steps::Recipe::whole_byte, steps::ramp_call(steps::sv::scene_ambient_set, 40.0f, 215.0f, 40.0f,
                                                                               -40.0f, 40.0f, -40.0f))),
    steps::values_of(steps::ramp_to(support_part_field(6, 0x4B, steps::Width::u8), 255.0f, -255.0f),
                     steps::recipe(steps::Recipe::whole_byte, steps::ramp_call(steps::sv::scene_ambient_set, 140.0f, -100.0f, 0.0f,
                                                                               40.0f, 0.0f, 40.0f))));

// By hand (scene_124_steps.cpp): the sprite reset, place (a0 the sprite, a1
// on, a2 and a3 x and y as float bits, sp+16 z) and animate (a0 the sprite)
// routines, and the sprite script's timeline (its step 3).
void sprite_reset(uint8_t* rdram, vuderu_context* ctx);
void sprite_place(uint8_t* rdram, vuderu_context* ctx);
void sprite_animate(uint8_t* rdram, vuderu_context* ctx);
void sprite_timeline(uint8_t* rdram, vuderu_context* ctx);

std::span<const std::span<const RoutineRow>> scene_124_routines();

}  // namespace game::scene_124
