#pragma once
// The C generator reaching sideways into the live generator: refused.
#include "modcompiler/live/above.h"
