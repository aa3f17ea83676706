// The main segment's shared services' table: the rows of their listing.
#include "game/boot_section.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game {

#define ROUTINE GAME_DECLARE_ROUTINE
#define FAMILY GAME_DECLARE_FAMILY
#include "game/shared/shared_routines.def"
#undef ROUTINE
#undef FAMILY

namespace {
constexpr uint32_t kListingFile = 8;  // the main segment
constexpr RoutineRow kRows[] = {
#define ROUTINE GAME_ROUTINE_ROW
#define FAMILY GAME_FAMILY_ROW
#include "game/shared/shared_routines.def"
#undef ROUTINE
#undef FAMILY
};
}  // namespace

std::span<const RoutineRow> shared_routines() { return kRows; }

}  // namespace game
