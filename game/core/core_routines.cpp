// The core services' table: the rows of their listing.
#include "game/boot_section.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game {

#define ROUTINE GAME_DECLARE_ROUTINE
#define FAMILY GAME_DECLARE_FAMILY
#include "game/core/core_routines.def"
#undef ROUTINE
#undef FAMILY

namespace {
constexpr uint32_t kListingFile = kBootSegment;
constexpr RoutineRow kRows[] = {
#define ROUTINE GAME_ROUTINE_ROW
#define FAMILY GAME_FAMILY_ROW
#include "game/core/core_routines.def"
#undef ROUTINE
#undef FAMILY
};
}  // namespace

std::span<const RoutineRow> core_routines() { return kRows; }

}  // namespace game
