// The kind objects of a combatant: two objects made from the templates at the
// start of its kind's data block, the second a child of the first.
#include "game/encounter/kind_objects.h"

#include "game/encounter/encounter_records.h"
#include "game/records/kernel_records.h"
#include "game/vram/encounter.h"
#include "game/vram/kernel.h"

namespace game::encounter {

// a0 combatant: v0 the last object made (0 when the pool was empty at that step).
void kind_objects_create(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t combatant = arg0(ctx);
    const uint16_t kind = load_u16(rdram, combatant + 0x36);
    const uint32_t block = kind_data_block(kind);
    const uint32_t first = call(rdram, ctx, game::vram::object_create_child, combatant, block + 0x14);
    // The game would pass a failed first creation on as the second's parent.
    static cvlog::Limiter said{1};
    uint32_t last = made(first, said, GAME_REPORT_NAME(kind_objects_create))
                        ? call(rdram, ctx, game::vram::object_create_child, first, block + 0)
                        : 0;
    if (kind == 80) last = call(rdram, ctx, game::vram::object_create_child, combatant, kKind80Template);
    set_v0(ctx, last);
}

}  // namespace game::encounter
