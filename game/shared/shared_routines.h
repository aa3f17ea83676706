#pragma once
// Routines of the main segment's shared services written so far, as rows for
// the main segment's table.
#include <span>

#include "game/boot_section.h"
#include "runtime/vuderu_context.h"

namespace game {

void get_demo_mode(uint8_t* rdram, vuderu_context* ctx);
void get_demo_variant(uint8_t* rdram, vuderu_context* ctx);

std::span<const RoutineRow> shared_demo_routines();

}  // namespace game
