// The moving objects' own routines: the empty routine, the first state that
// runs the type's start handler and the per-frame state that runs its frame
// handler and moves the object by its velocity.
#include "game/scene_module/module_records.h"
#include "game/scene_module/scene_module_vram.h"
#include "game/support/routine.h"

namespace game::scene_module {

void object_routine_nop(uint8_t*, vuderu_context*) {}

}  // namespace game::scene_module
