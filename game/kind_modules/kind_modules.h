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

namespace file61 {  // kind 83
inline constexpr uint32_t kFile = 61;
inline constexpr uint32_t kBlock = 0x8038D9B0;
std::span<const RoutineRow> routines();
}  // namespace file61

namespace file62 {  // kind 84
inline constexpr uint32_t kFile = 62;
inline constexpr uint32_t kBlock = 0x8038DAD0;
std::span<const RoutineRow> routines();
}  // namespace file62

namespace file63 {  // kind 85
inline constexpr uint32_t kFile = 63;
inline constexpr uint32_t kBlock = 0x8038D9D0;
std::span<const RoutineRow> routines();
}  // namespace file63

namespace file64 {  // kind 86
inline constexpr uint32_t kFile = 64;
inline constexpr uint32_t kBlock = 0x8038DBF0;
std::span<const RoutineRow> routines();
}  // namespace file64

namespace file65 {  // kind 246
inline constexpr uint32_t kFile = 65;
inline constexpr uint32_t kBlock = 0x8038D720;
std::span<const RoutineRow> routines();
}  // namespace file65

namespace file66 {  // kind 87
inline constexpr uint32_t kFile = 66;
inline constexpr uint32_t kBlock = 0x8038DB20;
std::span<const RoutineRow> routines();
}  // namespace file66

namespace file67 {  // kind 88
inline constexpr uint32_t kFile = 67;
inline constexpr uint32_t kBlock = 0x8038DCB0;
std::span<const RoutineRow> routines();
}  // namespace file67

namespace file68 {  // kind 89
inline constexpr uint32_t kFile = 68;
inline constexpr uint32_t kBlock = 0x8038DCC0;
std::span<const RoutineRow> routines();
}  // namespace file68

namespace file69 {  // kind 90
inline constexpr uint32_t kFile = 69;
inline constexpr uint32_t kBlock = 0x8038DA30;
std::span<const RoutineRow> routines();
}  // namespace file69

namespace file70 {  // kind 91
inline constexpr uint32_t kFile = 70;
inline constexpr uint32_t kBlock = 0x8038DC70;
std::span<const RoutineRow> routines();
}  // namespace file70

namespace file71 {  // kind 92
inline constexpr uint32_t kFile = 71;
inline constexpr uint32_t kBlock = 0x8038DA20;
std::span<const RoutineRow> routines();
}  // namespace file71

namespace file72 {  // kind 93
inline constexpr uint32_t kFile = 72;
inline constexpr uint32_t kBlock = 0x8038DA30;
std::span<const RoutineRow> routines();
}  // namespace file72

namespace file73 {  // kind 240
inline constexpr uint32_t kFile = 73;
inline constexpr uint32_t kBlock = 0x8038DC30;
std::span<const RoutineRow> routines();
}  // namespace file73

namespace file74 {  // kind 241
inline constexpr uint32_t kFile = 74;
inline constexpr uint32_t kBlock = 0x8038DBC0;
std::span<const RoutineRow> routines();
}  // namespace file74

namespace file75 {  // kind 242
inline constexpr uint32_t kFile = 75;
inline constexpr uint32_t kBlock = 0x8038D9F0;
std::span<const RoutineRow> routines();
}  // namespace file75

namespace file76 {  // kind 243
inline constexpr uint32_t kFile = 76;
inline constexpr uint32_t kBlock = 0x8038DA20;
std::span<const RoutineRow> routines();
}  // namespace file76

namespace file77 {  // kind 244
inline constexpr uint32_t kFile = 77;
inline constexpr uint32_t kBlock = 0x8038DA90;
std::span<const RoutineRow> routines();
}  // namespace file77

namespace file78 {  // kind 245
inline constexpr uint32_t kFile = 78;
inline constexpr uint32_t kBlock = 0x8038D800;
std::span<const RoutineRow> routines();
}  // namespace file78

namespace file79 {  // kind 249
inline constexpr uint32_t kFile = 79;
inline constexpr uint32_t kBlock = 0x8038DA70;
std::span<const RoutineRow> routines();
}  // namespace file79

namespace file80 {  // kind 250
inline constexpr uint32_t kFile = 80;
inline constexpr uint32_t kBlock = 0x8038D7D0;
std::span<const RoutineRow> routines();
}  // namespace file80

namespace file81 {  // kind 251
inline constexpr uint32_t kFile = 81;
inline constexpr uint32_t kBlock = 0x8038D7F0;
std::span<const RoutineRow> routines();
}  // namespace file81

namespace file82 {  // kind 252
inline constexpr uint32_t kFile = 82;
inline constexpr uint32_t kBlock = 0x8038D970;
std::span<const RoutineRow> routines();
}  // namespace file82

namespace file83 {  // kind 253
inline constexpr uint32_t kFile = 83;
inline constexpr uint32_t kBlock = 0x8038D8E0;
std::span<const RoutineRow> routines();
}  // namespace file83

namespace file84 {  // kind 281
inline constexpr uint32_t kFile = 84;
inline constexpr uint32_t kBlock = 0x8038DC10;
std::span<const RoutineRow> routines();
}  // namespace file84

namespace file85 {  // kind 282
inline constexpr uint32_t kFile = 85;
inline constexpr uint32_t kBlock = 0x8038DB40;
std::span<const RoutineRow> routines();
}  // namespace file85

namespace file86 {  // kind 283
inline constexpr uint32_t kFile = 86;
inline constexpr uint32_t kBlock = 0x8038DC20;
std::span<const RoutineRow> routines();
}  // namespace file86

namespace file87 {  // kind 323
inline constexpr uint32_t kFile = 87;
inline constexpr uint32_t kBlock = 0x8038DE20;
std::span<const RoutineRow> routines();
}  // namespace file87

namespace file88 {  // kind 324
inline constexpr uint32_t kFile = 88;
inline constexpr uint32_t kBlock = 0x8038D980;
std::span<const RoutineRow> routines();
}  // namespace file88

namespace file89 {  // kind 325
inline constexpr uint32_t kFile = 89;
inline constexpr uint32_t kBlock = 0x8038DD30;
std::span<const RoutineRow> routines();
}  // namespace file89

namespace file90 {  // kind 326
inline constexpr uint32_t kFile = 90;
inline constexpr uint32_t kBlock = 0x8038D970;
std::span<const RoutineRow> routines();
}  // namespace file90

namespace file91 {  // kind 327
inline constexpr uint32_t kFile = 91;
inline constexpr uint32_t kBlock = 0x8038DAC0;
std::span<const RoutineRow> routines();
}  // namespace file91

namespace file92 {  // kind 328
inline constexpr uint32_t kFile = 92;
inline constexpr uint32_t kBlock = 0x8038D950;
std::span<const RoutineRow> routines();
}  // namespace file92

namespace file93 {  // kind 329
inline constexpr uint32_t kFile = 93;
inline constexpr uint32_t kBlock = 0x8038E030;
std::span<const RoutineRow> routines();
}  // namespace file93

namespace file94 {  // kind 46
inline constexpr uint32_t kFile = 94;
inline constexpr uint32_t kBlock = 0x8038E090;
std::span<const RoutineRow> routines();
}  // namespace file94

namespace file95 {  // kind 49
inline constexpr uint32_t kFile = 95;
inline constexpr uint32_t kBlock = 0x8038E120;
std::span<const RoutineRow> routines();
}  // namespace file95

namespace file96 {  // kind 50
inline constexpr uint32_t kFile = 96;
inline constexpr uint32_t kBlock = 0x8038DBC0;
std::span<const RoutineRow> routines();
}  // namespace file96

namespace file97 {  // kind 285
inline constexpr uint32_t kFile = 97;
inline constexpr uint32_t kBlock = 0x8038D670;
std::span<const RoutineRow> routines();
}  // namespace file97

namespace file98 {  // kind 286
inline constexpr uint32_t kFile = 98;
inline constexpr uint32_t kBlock = 0x8038DC70;
std::span<const RoutineRow> routines();
}  // namespace file98

}  // namespace game::kind_modules
