/*
 * Packs trouble and routine into one 64-bit key for a process-wide once-only set.
 */
#include "game/support/report_once.h"

#include "common/log.h"

namespace game {

namespace {
cvlog::OncePerKey g_told;

uint64_t key(Trouble trouble, uint32_t routine) { return uint64_t{static_cast<uint8_t>(trouble)} << 32 | routine; }
}  // namespace

bool first_report(Trouble trouble, uint32_t routine) { return g_told.first(key(trouble, routine)); }

bool first_report(Trouble trouble, Site at) {
    // The file sits from bit 40, above the trouble; file 0 gives the other overload's key.
    return g_told.first(key(trouble, at.vram) | uint64_t{at.file & 0xFFFFFF} << 40);
}

void forget_reports() {
    g_told.forget();
    cvlog::Limiter::forget_all();
}

}  // namespace game
