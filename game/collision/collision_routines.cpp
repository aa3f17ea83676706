// The collision, camera and geometry core of the main segment written so far,
// one row each.
#include "game/main_section.h"
#include "game/support/routine_table.h"

namespace game {

#define GAME_ROUTINES(X)                                   \
    X(0x80107830, boot_state_sound_init)                   \
    X(0x80107864, boot_state_resources)                    \
    X(0x801078A4, boot_state_pak_probe)                    \
    X(0x801078E0, boot_state_start_hold)                   \
    X(0x80107968, boot_wait_then_replace)                  \
    X(0x801079B0, area_group_screen_start)                 \
    X(0x80107A50, main_objects_reset)                      \
    X(0x80107AC0, pak_screen_init)                         \
    X(0x80107B60, pak_screen_step)                         \
    X(0x801081F8, menu_wait_message_idle)                  \
    X(0x80108244, pak_screen_exit)

GAME_ROUTINES(GAME_DECLARE_ROUTINE)
namespace {
const RoutineRow kRows[] = {GAME_ROUTINES(GAME_ROUTINE_ROW)};
}
#undef GAME_ROUTINES

std::span<const RoutineRow> collision_routines() { return kRows; }

}  // namespace game
