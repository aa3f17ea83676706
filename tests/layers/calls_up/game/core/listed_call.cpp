// A boot-segment routine calling a main-segment one by address, listed.
#include "game/vram/state.h"
