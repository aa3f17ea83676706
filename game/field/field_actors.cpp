// The field display's switch.
#include "game/field/field_vram.h"
#include "game/support/routine.h"

namespace game::field {

namespace {
constexpr uint32_t kDisplayFlag = 0x8021B0E4;
}  // namespace

void field_display_flag_set(uint8_t* rdram, vuderu_context*) { store_u8(rdram, kDisplayFlag, 1); }
void field_display_flag_clear(uint8_t* rdram, vuderu_context*) { store_u8(rdram, kDisplayFlag, 0); }

}  // namespace game::field
