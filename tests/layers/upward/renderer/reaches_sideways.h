#pragma once
// A folder reaching sideways to one listed before it on its own layer: refused
// as well as one listed after it.
#include "input/profiles.h"
