#include "game/support/family.h"

namespace game {

void returns_at_once(uint8_t*, vuderu_context*) {}

}  // namespace game
