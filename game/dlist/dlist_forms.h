#pragma once
// The forms of the display-list builder's routines that come in families (rows
// of dlist_routines.def): the model play-flag setters. Bodies in part_trees.cpp.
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

}  // namespace game
