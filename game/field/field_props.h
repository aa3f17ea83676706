#pragma once
// Code file 10's field props (their creators, states, model builders, class and
// motion routines) and its small placed objects and empty routines: two
// listings of their own, joined with the field code's rows as code file 10's
// rows in code_files.cpp. The forms of their families.
#include <span>

#include "game/boot_section.h"
#include "game/support/family.h"

namespace game::field {

// field_props_routines.def: the field props.
std::span<const RoutineRow> field_props_routines();
// placed_objects_routines.def: the solid and sign objects and the empty routines.
std::span<const RoutineRow> placed_objects_routines();

// A one-part model builder: unless the model is hidden, one part of the kind's
// animation entry on the prop's position (2.0 higher) and heading, scaled
// evenly by the float at `scale_slot`.
void prop_model_one_part(uint8_t* rdram, vuderu_context* ctx, Site at, uint16_t kind, uint16_t entry,
                         uint32_t scale_slot);
// a0 prop: the bits set in its flags.
void prop_flags_set(uint8_t* rdram, vuderu_context* ctx, uint16_t bits);

}  // namespace game::field
