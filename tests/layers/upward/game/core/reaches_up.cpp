// Boot-segment code reaching up to the main segment's folder: refused, to an
// address header as to any other; every routine's address is in game/vram/, below
// every folder.
#include "game/boot_section.h"
#include "game/state/state_forms.h"
#include "game/state/state_vram.h"
#include "game/vram/state.h"
