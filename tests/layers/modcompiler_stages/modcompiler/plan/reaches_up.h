#pragma once
// The register plan reaching up into the live generator: refused.
#include "modcompiler/decode/below.h"
#include "modcompiler/live/above.h"
