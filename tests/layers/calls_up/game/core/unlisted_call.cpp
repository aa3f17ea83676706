// Calls by address to a folder above and to one beside, neither listed; and
// to its own folder and one below, which need no line.
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk.h"
