/*
 * Passes a word only when its whole record fits in RDRAM.
 */
#include "game/support/missing.h"

#include "game/support/report_once.h"
#include "game/support/routine.h"

namespace game {

bool present_or_skip(uint32_t word, const char* routine, uint32_t vram, const char* what, uint32_t bytes) {
    if (word != 0 && in_rdram(word, bytes)) return true;
    // A second missing word in the same routine, whatever `what` says, stays silent.
    if (first_report(Trouble::MissingWord, vram))
        game_report("%s (0x%08X): %s is 0x%08X, not in RDRAM; skipped", routine, vram, what, word);
    return false;
}

}  // namespace game
