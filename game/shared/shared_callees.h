#pragma once
// Routines of the pak menus that the shared services call but that are not
// written yet (calls reach them through the lookup; tests fake them): none at
// present. A routine moves into a listing when it is written. The pak menu
// block is named in pak_menu.h.
#include <cstdint>

#include "game/shared/pak_menu.h"
