// Boot-segment code reaching up to the main segment's folder: refused, to a
// folder's own address header as to any other; a call by address through
// game/vram/, listed in game/vram/calls_up.txt, is not.
#include "game/boot_section.h"
#include "game/state/state_forms.h"
#include "game/state/state_vram.h"
#include "game/vram/state.h"
