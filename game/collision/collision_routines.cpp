// The collision, camera and geometry core's table in the main segment: the rows of its listing.
#include "game/boot_section.h"
#include "game/collision/collision_forms.h"
#include "game/main_section.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game {

#define ROUTINE GAME_DECLARE_ROUTINE
#define FAMILY GAME_DECLARE_FAMILY
#include "game/collision/collision_routines.def"
#undef ROUTINE
#undef FAMILY

namespace {
constexpr uint32_t kListingFile = kMainFile;
constexpr RoutineRow kRows[] = {
#define ROUTINE GAME_ROUTINE_ROW
#define FAMILY GAME_FAMILY_ROW
#include "game/collision/collision_routines.def"
#undef ROUTINE
#undef FAMILY
};
}  // namespace

std::span<const RoutineRow> collision_routines() { return kRows; }

}  // namespace game
