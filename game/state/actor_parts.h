#pragma once
// The part count of an actor's model against the gathered-part table it is
// read through: a count from data that reaches past the table's end stops
// there, reported, instead of reading the words after it as parts.
#include <cstdint>

#include "game/records/kernel_records.h"
#include "game/support/routine.h"

namespace game::actor_parts {

inline constexpr uint32_t kGatheredEntries = 100;

inline uint32_t bounded_count(uint32_t count, uint32_t parts, const char* routine) {
    if (parts != kernel::kGatheredParts || count <= kGatheredEntries) return count;
    game_report("%s: part count %u reaches past the gathered-part table's %u entries", routine, count,
                kGatheredEntries);
    return kGatheredEntries;
}

}  // namespace game::actor_parts
