// Scene 118's module table: the rows of its listing.
#include "game/scene_118/scene_118.h"

#include "game/scene_118/camera_script.h"
#include "game/scene_118/dialogue_script.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace game::scene_118 {

#define ROUTINE GAME_DECLARE_ROUTINE
#define FAMILY GAME_DECLARE_FAMILY
#define SCRIPT GAME_SCRIPT_CHECK
#include "game/scene_118/scene_118_routines.def"
#undef ROUTINE
#undef FAMILY
#undef SCRIPT

namespace {
constexpr uint32_t kListingFile = kFile;
constexpr RoutineRow kRows[] = {
#define ROUTINE GAME_ROUTINE_ROW
#define FAMILY GAME_FAMILY_ROW
#define SCRIPT GAME_SKIP_ROW
#include "game/scene_118/scene_118_routines.def"
#undef ROUTINE
#undef FAMILY
#undef SCRIPT
    RoutineRow{0, nullptr, 0},  // ends the list (not a row)
};
const std::span<const RoutineRow> kParts[] = {
    std::span<const RoutineRow>(kRows).first(std::size(kRows) - 1),
#define ROUTINE GAME_SKIP_ROW
#define FAMILY GAME_SKIP_ROW
#define SCRIPT GAME_SCRIPT_PART
#include "game/scene_118/scene_118_routines.def"
#undef ROUTINE
#undef FAMILY
#undef SCRIPT
};
}  // namespace

std::span<const std::span<const RoutineRow>> scene_118_routines() { return kParts; }

}  // namespace game::scene_118
