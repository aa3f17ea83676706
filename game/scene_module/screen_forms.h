#pragma once
// Forms of code file 56's townspeople and pause sub-screens (rows in
// module_screens_routines.def), and the module's words they name.
#include <cstdint>

#include "game/state/state_forms.h"
#include "game/support/family.h"
#include "runtime/vuderu_context.h"

namespace game::scene_module {

// An options row's setting: its byte and the values stored for choices 1 and 2.
struct Setting {
    uint32_t byte;
    uint8_t choice1, choice2;
};
// v0 = 1 when the byte holds choice 1's value, else 2.
void setting_get(uint8_t* rdram, vuderu_context* ctx, Setting s);
// a0 the choice: 1 or 2 stores that choice's value; any other changes nothing.
void setting_set(uint8_t* rdram, vuderu_context* ctx, Setting s);

// The item bytes whose files the preload objects wait for.
inline constexpr uint32_t kGiftItemByte = 0x80389EE0, kPickupItemByte = 0x8038A90A;
// a0 object: destroyed once the file of the item in `item_byte` is resident.
void item_file_preload(uint8_t* rdram, vuderu_context* ctx, uint32_t item_byte);

}  // namespace game::scene_module
