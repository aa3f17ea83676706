#pragma once
// The forms of the display-list builder's routines that come in families (rows
// of dlist_routines.def): the model play-flag setters (bodies in part_trees.cpp)
// and the vector rotations.
#include <cstdint>

#include "runtime/vuderu_context.h"

namespace game {

// A play-flag setter: it runs when the flag bits `test` are set (`when_set`) or
// clear; the model's flags lose `model_clear` and gain `model_set`; the tree
// under the root part has `tree_clear` cleared, then `tree_set` set; with
// `gives_result` v0 says whether it ran.
struct FlagSetter {
    uint16_t test;
    bool when_set;
    uint16_t model_clear, model_set;
    uint16_t tree_clear, tree_set;
    bool gives_result;
};
void anim_flag_setter(uint8_t* rdram, vuderu_context* ctx, FlagSetter s);

// The vector at a0 turned in place by the s16 angle a1 in the plane of its
// components u and v (part_contacts.cpp).
void vector_rotate(uint8_t* rdram, vuderu_context* ctx, uint32_t u, uint32_t v);

}  // namespace game
