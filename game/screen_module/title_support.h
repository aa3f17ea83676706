#pragma once
// What the title's routines share: confirm, the controller's counter, the
// camera request and the main menu's print.
#include <cstdint>

#include "game/screen_module/title_records.h"
#include "runtime/vuderu_context.h"

namespace game::screen_module::title {

// True when pad 0 newly pressed A, Z or START.
bool confirmed(uint8_t* rdram, vuderu_context* ctx);
uint16_t counter(uint8_t* rdram, uint32_t object);
void set_counter(uint8_t* rdram, uint32_t object, uint16_t value);
// The controller's camera request with the title's fixed times and view.
void camera_request(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, uint32_t tag, uint32_t line,
                    const float (&eye)[3], const float (&look)[3]);
// The five lines and the marker of the main menu, with one set of formats.
void menu_print(uint8_t* rdram, vuderu_context* ctx, const MenuFormats& formats);

}  // namespace game::screen_module::title
