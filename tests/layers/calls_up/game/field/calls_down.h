// Calls by address to a folder below, which need no line.
#include "game/vram/state.h"
