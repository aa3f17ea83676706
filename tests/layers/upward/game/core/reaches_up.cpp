// Boot-segment code reaching up to the main segment's folder: refused. The
// address header beside it may point anywhere and is not counted.
#include "game/boot_section.h"
#include "game/state/state_forms.h"
#include "game/state/state_vram.h"
