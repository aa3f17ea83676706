// Code file 15's rows: none written yet; a listing of them in address order
// under the generator's names comes with the first.
#include "game/area_20/area_20.h"

namespace game::area_20 {

std::span<const RoutineRow> area_20_routines() { return {}; }

}  // namespace game::area_20
