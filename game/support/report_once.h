#pragma once
// Reports the game's routines make once and then keep quiet about, per kind of
// trouble and routine address: one cvlog::OncePerKey for the process, not a
// run (a routine that was told about stays told), safe from any thread.
#include <cstdint>

#include "game/support/family.h"

namespace game {

enum class Trouble : uint8_t {
    MissingWord,     // a created object, gathered part or record word is 0 or outside RDRAM
    MissingPart,     // a moving object's part word is 0
    NoPlayer,        // no player root part
    PartsNotGiven,   // an init routine's object could not get all its parts
    CountPastTable,  // a count read from the game's data runs past the table it walks
    StandsIn,        // a routine known by its contract stands in for the game's (support/stand_in.h)
};

// True the first time `routine` meets `trouble`; false every time after.
bool first_report(Trouble trouble, uint32_t routine);
// The same for a listing row's site: its code file and address.
bool first_report(Trouble trouble, Site at);

// For tests only: every routine untold again, so that each test starts with no
// report made whatever ran before it in the same program, and every limited
// report counted afresh (cvlog::Limiter). The game never calls it.
void forget_reports();

}  // namespace game
