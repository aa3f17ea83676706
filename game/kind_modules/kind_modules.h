#pragma once
// The kind modules (code files 58 to 98, each linked at 0x8038CFC0): one
// listing per code file, in a namespace of its own. Each module's code file
// and data block are its kind's row of the kind table.
#include <span>

#include "game/boot_section.h"
#include "game/core/kind_table.h"

namespace game::kind_modules {

namespace file58 {
inline constexpr uint32_t kFile = kinds::module_row(80).file;
inline constexpr uint32_t kBlock = kinds::module_row(80).block;
std::span<const RoutineRow> routines();
}  // namespace file58

namespace file59 {  // kind 81
inline constexpr uint32_t kFile = kinds::module_row(81).file;
inline constexpr uint32_t kBlock = kinds::module_row(81).block;
std::span<const RoutineRow> routines();
}  // namespace file59

namespace file60 {  // kind 82
inline constexpr uint32_t kFile = kinds::module_row(82).file;
inline constexpr uint32_t kBlock = kinds::module_row(82).block;
std::span<const RoutineRow> routines();
}  // namespace file60

namespace file61 {  // kind 83
inline constexpr uint32_t kFile = kinds::module_row(83).file;
inline constexpr uint32_t kBlock = kinds::module_row(83).block;
std::span<const RoutineRow> routines();
}  // namespace file61

namespace file62 {  // kind 84
inline constexpr uint32_t kFile = kinds::module_row(84).file;
inline constexpr uint32_t kBlock = kinds::module_row(84).block;
std::span<const RoutineRow> routines();
}  // namespace file62

namespace file63 {  // kind 85
inline constexpr uint32_t kFile = kinds::module_row(85).file;
inline constexpr uint32_t kBlock = kinds::module_row(85).block;
std::span<const RoutineRow> routines();
}  // namespace file63

namespace file64 {  // kind 86
inline constexpr uint32_t kFile = kinds::module_row(86).file;
inline constexpr uint32_t kBlock = kinds::module_row(86).block;
std::span<const RoutineRow> routines();
}  // namespace file64

namespace file65 {  // kind 246
inline constexpr uint32_t kFile = kinds::module_row(246).file;
inline constexpr uint32_t kBlock = kinds::module_row(246).block;
std::span<const RoutineRow> routines();
}  // namespace file65

namespace file66 {  // kind 87
inline constexpr uint32_t kFile = kinds::module_row(87).file;
inline constexpr uint32_t kBlock = kinds::module_row(87).block;
std::span<const RoutineRow> routines();
}  // namespace file66

namespace file67 {  // kind 88
inline constexpr uint32_t kFile = kinds::module_row(88).file;
inline constexpr uint32_t kBlock = kinds::module_row(88).block;
std::span<const RoutineRow> routines();
}  // namespace file67

namespace file68 {  // kind 89
inline constexpr uint32_t kFile = kinds::module_row(89).file;
inline constexpr uint32_t kBlock = kinds::module_row(89).block;
std::span<const RoutineRow> routines();
}  // namespace file68

namespace file69 {  // kind 90
inline constexpr uint32_t kFile = kinds::module_row(90).file;
inline constexpr uint32_t kBlock = kinds::module_row(90).block;
std::span<const RoutineRow> routines();
}  // namespace file69

namespace file70 {  // kind 91
inline constexpr uint32_t kFile = kinds::module_row(91).file;
inline constexpr uint32_t kBlock = kinds::module_row(91).block;
std::span<const RoutineRow> routines();
}  // namespace file70

namespace file71 {  // kind 92
inline constexpr uint32_t kFile = kinds::module_row(92).file;
inline constexpr uint32_t kBlock = kinds::module_row(92).block;
std::span<const RoutineRow> routines();
}  // namespace file71

namespace file72 {  // kind 93
inline constexpr uint32_t kFile = kinds::module_row(93).file;
inline constexpr uint32_t kBlock = kinds::module_row(93).block;
std::span<const RoutineRow> routines();
}  // namespace file72

namespace file73 {  // kind 240
inline constexpr uint32_t kFile = kinds::module_row(240).file;
inline constexpr uint32_t kBlock = kinds::module_row(240).block;
std::span<const RoutineRow> routines();
}  // namespace file73

namespace file74 {  // kind 241
inline constexpr uint32_t kFile = kinds::module_row(241).file;
inline constexpr uint32_t kBlock = kinds::module_row(241).block;
std::span<const RoutineRow> routines();
}  // namespace file74

namespace file75 {  // kind 242
inline constexpr uint32_t kFile = kinds::module_row(242).file;
inline constexpr uint32_t kBlock = kinds::module_row(242).block;
std::span<const RoutineRow> routines();
}  // namespace file75

namespace file76 {  // kind 243
inline constexpr uint32_t kFile = kinds::module_row(243).file;
inline constexpr uint32_t kBlock = kinds::module_row(243).block;
std::span<const RoutineRow> routines();
}  // namespace file76

namespace file77 {  // kind 244
inline constexpr uint32_t kFile = kinds::module_row(244).file;
inline constexpr uint32_t kBlock = kinds::module_row(244).block;
std::span<const RoutineRow> routines();
}  // namespace file77

namespace file78 {  // kind 245
inline constexpr uint32_t kFile = kinds::module_row(245).file;
inline constexpr uint32_t kBlock = kinds::module_row(245).block;
std::span<const RoutineRow> routines();
}  // namespace file78

namespace file79 {  // kind 249
inline constexpr uint32_t kFile = kinds::module_row(249).file;
inline constexpr uint32_t kBlock = kinds::module_row(249).block;
std::span<const RoutineRow> routines();
}  // namespace file79

namespace file80 {  // kind 250
inline constexpr uint32_t kFile = kinds::module_row(250).file;
inline constexpr uint32_t kBlock = kinds::module_row(250).block;
std::span<const RoutineRow> routines();
}  // namespace file80

namespace file81 {  // kind 251
inline constexpr uint32_t kFile = kinds::module_row(251).file;
inline constexpr uint32_t kBlock = kinds::module_row(251).block;
std::span<const RoutineRow> routines();
}  // namespace file81

namespace file82 {  // kind 252
inline constexpr uint32_t kFile = kinds::module_row(252).file;
inline constexpr uint32_t kBlock = kinds::module_row(252).block;
std::span<const RoutineRow> routines();
}  // namespace file82

namespace file83 {  // kind 253
inline constexpr uint32_t kFile = kinds::module_row(253).file;
inline constexpr uint32_t kBlock = kinds::module_row(253).block;
std::span<const RoutineRow> routines();
}  // namespace file83

namespace file84 {  // kind 281
inline constexpr uint32_t kFile = kinds::module_row(281).file;
inline constexpr uint32_t kBlock = kinds::module_row(281).block;
std::span<const RoutineRow> routines();
}  // namespace file84

namespace file85 {  // kind 282
inline constexpr uint32_t kFile = kinds::module_row(282).file;
inline constexpr uint32_t kBlock = kinds::module_row(282).block;
std::span<const RoutineRow> routines();
}  // namespace file85

namespace file86 {  // kind 283
inline constexpr uint32_t kFile = kinds::module_row(283).file;
inline constexpr uint32_t kBlock = kinds::module_row(283).block;
std::span<const RoutineRow> routines();
}  // namespace file86

namespace file87 {  // kind 323
inline constexpr uint32_t kFile = kinds::module_row(323).file;
inline constexpr uint32_t kBlock = kinds::module_row(323).block;
std::span<const RoutineRow> routines();
}  // namespace file87

namespace file88 {  // kind 324
inline constexpr uint32_t kFile = kinds::module_row(324).file;
inline constexpr uint32_t kBlock = kinds::module_row(324).block;
std::span<const RoutineRow> routines();
}  // namespace file88

namespace file89 {  // kind 325
inline constexpr uint32_t kFile = kinds::module_row(325).file;
inline constexpr uint32_t kBlock = kinds::module_row(325).block;
std::span<const RoutineRow> routines();
}  // namespace file89

namespace file90 {  // kind 326
inline constexpr uint32_t kFile = kinds::module_row(326).file;
inline constexpr uint32_t kBlock = kinds::module_row(326).block;
std::span<const RoutineRow> routines();
}  // namespace file90

namespace file91 {  // kind 327
inline constexpr uint32_t kFile = kinds::module_row(327).file;
inline constexpr uint32_t kBlock = kinds::module_row(327).block;
std::span<const RoutineRow> routines();
}  // namespace file91

namespace file92 {  // kind 328
inline constexpr uint32_t kFile = kinds::module_row(328).file;
inline constexpr uint32_t kBlock = kinds::module_row(328).block;
std::span<const RoutineRow> routines();
}  // namespace file92

namespace file93 {  // kind 329
inline constexpr uint32_t kFile = kinds::module_row(329).file;
inline constexpr uint32_t kBlock = kinds::module_row(329).block;
std::span<const RoutineRow> routines();
}  // namespace file93

namespace file94 {  // kind 46
inline constexpr uint32_t kFile = kinds::module_row(46).file;
inline constexpr uint32_t kBlock = kinds::module_row(46).block;
std::span<const RoutineRow> routines();
}  // namespace file94

namespace file95 {  // kind 49
inline constexpr uint32_t kFile = kinds::module_row(49).file;
inline constexpr uint32_t kBlock = kinds::module_row(49).block;
std::span<const RoutineRow> routines();
}  // namespace file95

namespace file96 {  // kind 50
inline constexpr uint32_t kFile = kinds::module_row(50).file;
inline constexpr uint32_t kBlock = kinds::module_row(50).block;
std::span<const RoutineRow> routines();
}  // namespace file96

namespace file97 {  // kind 285
inline constexpr uint32_t kFile = kinds::module_row(285).file;
inline constexpr uint32_t kBlock = kinds::module_row(285).block;
std::span<const RoutineRow> routines();
}  // namespace file97

namespace file98 {  // kind 286
inline constexpr uint32_t kFile = kinds::module_row(286).file;
inline constexpr uint32_t kBlock = kinds::module_row(286).block;
std::span<const RoutineRow> routines();
}  // namespace file98

}  // namespace game::kind_modules
