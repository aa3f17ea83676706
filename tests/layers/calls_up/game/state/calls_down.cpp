// Calls by address down, which need no line.
#include "game/vram/core.h"
#include "game/vram/sdk.h"
