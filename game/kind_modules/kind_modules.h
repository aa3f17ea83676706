#pragma once
// The kind modules (code files 58 to 98, each linked at 0x8038CFC0): one
// listing per code file, in a namespace of its own.
#include <span>

#include "game/boot_section.h"

namespace game::kind_modules {

namespace file58 {
inline constexpr uint32_t kFile = 58;
inline constexpr uint32_t kBlock = 0x8038DC30;
std::span<const RoutineRow> routines();
}  // namespace file58

namespace file59 {  // kind 81
inline constexpr uint32_t kFile = 59;
inline constexpr uint32_t kBlock = 0x8038D960;
std::span<const RoutineRow> routines();
}  // namespace file59

namespace file60 {  // kind 82
inline constexpr uint32_t kFile = 60;
inline constexpr uint32_t kBlock = 0x8038D800;
std::span<const RoutineRow> routines();
}  // namespace file60

}  // namespace game::kind_modules
