// Triggers on a field's own value.
#include "game/scene_steps/field_tests.h"

#include "game/support/mips_math.h"

namespace game::steps {

bool test(uint8_t* rdram, vuderu_context*, const FieldAtLeast& t) {
    uint32_t at = 0;
    if (!reach(rdram, t.target, at)) return false;
    return mips::trunc_w(load_f32(rdram, at)) >= t.limit;
}

}  // namespace game::steps
