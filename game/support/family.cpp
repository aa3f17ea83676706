/*
 * The bodies leave RDRAM alone; the answering one writes only v0.
 */
#include "game/support/family.h"

namespace game {

void returns_at_once(uint8_t*, vuderu_context*) {}

void not_known_returns_at_once(uint8_t*, vuderu_context*) {}

void not_known_answers_none(uint8_t*, vuderu_context* ctx) { ctx->r2 = 0; }

}  // namespace game
