#pragma once
// A game folder reaching sideways to one listed before it on its own layer: refused.
#include "game/field/field_props.h"
