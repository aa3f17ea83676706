#pragma once
// Code file 100 (linked at 0x8038B7E0): the event-script support module that
// every event scene loads beside the script library and its scene module.
#include <cstdint>
#include <span>

#include "game/boot_section.h"

namespace game::event_support {

inline constexpr uint32_t kFile = 100;
inline constexpr uint32_t kLink = 0x8038B7E0;

// The rows of the drivers, resource arrays, camera setters, paths and shake.
std::span<const RoutineRow> event_support_routines();

}  // namespace game::event_support
