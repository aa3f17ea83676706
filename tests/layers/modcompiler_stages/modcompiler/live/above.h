#pragma once
// The live generator reaching down: allowed.
#include "modcompiler/decode/below.h"
#include "modcompiler/plan/reaches_up.h"
