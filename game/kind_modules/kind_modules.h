/*
 * Gives each kind module the same three handles: its code file, its data block and a view of its
 * routine rows. The two constants are read from the kind table at compile time by kind number,
 * while the rows come from a function defined outside this header. Because the modules share one
 * link address, a routine address alone does not tell which module it belongs to, so it has to be
 * paired with the file constant. The 41 namespaces here match the 41 code files 58 to 98, and they
 * keep the repeated names kFile and kBlock apart.
 */
#pragma once
// The kind modules (code files 58 to 98, each linked at 0x8038CFC0): one
// listing per module, in a namespace named after its kind (the default
// module's, kind 80's, after what it is). Each module's code file and data
// block are its kind's row of the kind table.
#include <span>

#include "game/boot_section.h"
#include "game/core/kind_table.h"

namespace game::kind_modules {

namespace default_module {
// Being constexpr, the lookup must succeed as a constant expression, so a row that cannot be
// evaluated stops the build instead of failing at run time. The value is fixed when the including
// source is compiled, so a change to the kind table reaches it only through a rebuild.
inline constexpr uint32_t kFile = kinds::module_row(80).file;
// Read from the same row as kFile. Both lookups must use the same kind number: a mismatch would
// still compile and would pair one module's code with another module's data.
inline constexpr uint32_t kBlock = kinds::module_row(80).block;
// A span does not own its rows, so the definition must return a view of storage that outlives the
// caller's use, such as a static array. A view of a local container would dangle as soon as the
// function returned.
std::span<const RoutineRow> default_routines();
}  // namespace default_module

namespace kind81 {
// From here on the kind number is written four times per module: in the namespace, in both lookups
// and in the function name. The compiler does not check that they agree, so change all four
// together when copying a block for another kind.
inline constexpr uint32_t kFile = kinds::module_row(81).file;
inline constexpr uint32_t kBlock = kinds::module_row(81).block;
std::span<const RoutineRow> kind81_routines();
}  // namespace kind81

namespace kind82 {
inline constexpr uint32_t kFile = kinds::module_row(82).file;
inline constexpr uint32_t kBlock = kinds::module_row(82).block;
std::span<const RoutineRow> kind82_routines();
}  // namespace kind82

namespace kind83 {
inline constexpr uint32_t kFile = kinds::module_row(83).file;
inline constexpr uint32_t kBlock = kinds::module_row(83).block;
std::span<const RoutineRow> kind83_routines();
}  // namespace kind83

namespace kind84 {
// Qualify this name as kind84::kFile outside the namespace. Code that brings in two of these
// namespaces with using directives gets an ambiguous kFile and does not compile.
inline constexpr uint32_t kFile = kinds::module_row(84).file;
inline constexpr uint32_t kBlock = kinds::module_row(84).block;
std::span<const RoutineRow> kind84_routines();
}  // namespace kind84

namespace kind85 {
inline constexpr uint32_t kFile = kinds::module_row(85).file;
inline constexpr uint32_t kBlock = kinds::module_row(85).block;
std::span<const RoutineRow> kind85_routines();
}  // namespace kind85

namespace kind86 {
inline constexpr uint32_t kFile = kinds::module_row(86).file;
inline constexpr uint32_t kBlock = kinds::module_row(86).block;
std::span<const RoutineRow> kind86_routines();
}  // namespace kind86

namespace kind246 {
// Kind 246 stands between 86 and 87, so the namespaces are not in kind order. Position has no
// effect on the values, because the lookup goes by the number passed in and not by the place in
// this list.
inline constexpr uint32_t kFile = kinds::module_row(246).file;
inline constexpr uint32_t kBlock = kinds::module_row(246).block;
std::span<const RoutineRow> kind246_routines();
}  // namespace kind246

namespace kind87 {
// The run of kinds picks up again at 87 and goes on to 93.
inline constexpr uint32_t kFile = kinds::module_row(87).file;
inline constexpr uint32_t kBlock = kinds::module_row(87).block;
std::span<const RoutineRow> kind87_routines();
}  // namespace kind87

namespace kind88 {
inline constexpr uint32_t kFile = kinds::module_row(88).file;
inline constexpr uint32_t kBlock = kinds::module_row(88).block;
std::span<const RoutineRow> kind88_routines();
}  // namespace kind88

namespace kind89 {
inline constexpr uint32_t kFile = kinds::module_row(89).file;
inline constexpr uint32_t kBlock = kinds::module_row(89).block;
std::span<const RoutineRow> kind89_routines();
}  // namespace kind89

namespace kind90 {
inline constexpr uint32_t kFile = kinds::module_row(90).file;
inline constexpr uint32_t kBlock = kinds::module_row(90).block;
std::span<const RoutineRow> kind90_routines();
}  // namespace kind90

namespace kind91 {
inline constexpr uint32_t kFile = kinds::module_row(91).file;
inline constexpr uint32_t kBlock = kinds::module_row(91).block;
std::span<const RoutineRow> kind91_routines();
}  // namespace kind91

namespace kind92 {
inline constexpr uint32_t kFile = kinds::module_row(92).file;
inline constexpr uint32_t kBlock = kinds::module_row(92).block;
std::span<const RoutineRow> kind92_routines();
}  // namespace kind92

namespace kind93 {
inline constexpr uint32_t kFile = kinds::module_row(93).file;
inline constexpr uint32_t kBlock = kinds::module_row(93).block;
std::span<const RoutineRow> kind93_routines();
}  // namespace kind93

namespace kind240 {
// The numbers jump from 93 to 240. Code that walks the modules cannot count kinds upward from 80;
// it has to name the kinds it wants.
inline constexpr uint32_t kFile = kinds::module_row(240).file;
inline constexpr uint32_t kBlock = kinds::module_row(240).block;
std::span<const RoutineRow> kind240_routines();
}  // namespace kind240

namespace kind241 {
inline constexpr uint32_t kFile = kinds::module_row(241).file;
inline constexpr uint32_t kBlock = kinds::module_row(241).block;
std::span<const RoutineRow> kind241_routines();
}  // namespace kind241

namespace kind242 {
inline constexpr uint32_t kFile = kinds::module_row(242).file;
inline constexpr uint32_t kBlock = kinds::module_row(242).block;
std::span<const RoutineRow> kind242_routines();
}  // namespace kind242

namespace kind243 {
inline constexpr uint32_t kFile = kinds::module_row(243).file;
inline constexpr uint32_t kBlock = kinds::module_row(243).block;
std::span<const RoutineRow> kind243_routines();
}  // namespace kind243

namespace kind244 {
inline constexpr uint32_t kFile = kinds::module_row(244).file;
inline constexpr uint32_t kBlock = kinds::module_row(244).block;
std::span<const RoutineRow> kind244_routines();
}  // namespace kind244

namespace kind245 {
inline constexpr uint32_t kFile = kinds::module_row(245).file;
inline constexpr uint32_t kBlock = kinds::module_row(245).block;
std::span<const RoutineRow> kind245_routines();
}  // namespace kind245

namespace kind249 {
// Kinds 247 and 248 have no namespace here, so 249 follows 245, with 246 already declared further
// up.
inline constexpr uint32_t kFile = kinds::module_row(249).file;
inline constexpr uint32_t kBlock = kinds::module_row(249).block;
std::span<const RoutineRow> kind249_routines();
}  // namespace kind249

namespace kind250 {
inline constexpr uint32_t kFile = kinds::module_row(250).file;
inline constexpr uint32_t kBlock = kinds::module_row(250).block;
std::span<const RoutineRow> kind250_routines();
}  // namespace kind250

namespace kind251 {
inline constexpr uint32_t kFile = kinds::module_row(251).file;
inline constexpr uint32_t kBlock = kinds::module_row(251).block;
std::span<const RoutineRow> kind251_routines();
}  // namespace kind251

namespace kind252 {
inline constexpr uint32_t kFile = kinds::module_row(252).file;
inline constexpr uint32_t kBlock = kinds::module_row(252).block;
std::span<const RoutineRow> kind252_routines();
}  // namespace kind252

namespace kind253 {
inline constexpr uint32_t kFile = kinds::module_row(253).file;
inline constexpr uint32_t kBlock = kinds::module_row(253).block;
std::span<const RoutineRow> kind253_routines();
}  // namespace kind253

namespace kind281 {
// Another gap: after 253 come 281 to 283. Kind 284 has no namespace, and 285 and 286 are at the
// end of the list.
inline constexpr uint32_t kFile = kinds::module_row(281).file;
inline constexpr uint32_t kBlock = kinds::module_row(281).block;
std::span<const RoutineRow> kind281_routines();
}  // namespace kind281

namespace kind282 {
inline constexpr uint32_t kFile = kinds::module_row(282).file;
inline constexpr uint32_t kBlock = kinds::module_row(282).block;
std::span<const RoutineRow> kind282_routines();
}  // namespace kind282

namespace kind283 {
inline constexpr uint32_t kFile = kinds::module_row(283).file;
inline constexpr uint32_t kBlock = kinds::module_row(283).block;
std::span<const RoutineRow> kind283_routines();
}  // namespace kind283

namespace kind323 {
// Kinds 323 to 329 are the highest numbers used here, too large for a byte, so a kind number must
// be held in at least 16 bits.
inline constexpr uint32_t kFile = kinds::module_row(323).file;
inline constexpr uint32_t kBlock = kinds::module_row(323).block;
std::span<const RoutineRow> kind323_routines();
}  // namespace kind323

namespace kind324 {
inline constexpr uint32_t kFile = kinds::module_row(324).file;
inline constexpr uint32_t kBlock = kinds::module_row(324).block;
std::span<const RoutineRow> kind324_routines();
}  // namespace kind324

namespace kind325 {
inline constexpr uint32_t kFile = kinds::module_row(325).file;
inline constexpr uint32_t kBlock = kinds::module_row(325).block;
std::span<const RoutineRow> kind325_routines();
}  // namespace kind325

namespace kind326 {
inline constexpr uint32_t kFile = kinds::module_row(326).file;
inline constexpr uint32_t kBlock = kinds::module_row(326).block;
std::span<const RoutineRow> kind326_routines();
}  // namespace kind326

namespace kind327 {
inline constexpr uint32_t kFile = kinds::module_row(327).file;
inline constexpr uint32_t kBlock = kinds::module_row(327).block;
std::span<const RoutineRow> kind327_routines();
}  // namespace kind327

namespace kind328 {
inline constexpr uint32_t kFile = kinds::module_row(328).file;
inline constexpr uint32_t kBlock = kinds::module_row(328).block;
std::span<const RoutineRow> kind328_routines();
}  // namespace kind328

namespace kind329 {
inline constexpr uint32_t kFile = kinds::module_row(329).file;
inline constexpr uint32_t kBlock = kinds::module_row(329).block;
std::span<const RoutineRow> kind329_routines();
}  // namespace kind329

namespace kind46 {
// The numbers drop below 80 here: 46, 49 and 50 are modules too, so a test such as "kind is 80 or
// more" does not tell whether a kind has one.
inline constexpr uint32_t kFile = kinds::module_row(46).file;
inline constexpr uint32_t kBlock = kinds::module_row(46).block;
std::span<const RoutineRow> kind46_routines();
}  // namespace kind46

namespace kind49 {
inline constexpr uint32_t kFile = kinds::module_row(49).file;
inline constexpr uint32_t kBlock = kinds::module_row(49).block;
std::span<const RoutineRow> kind49_routines();
}  // namespace kind49

namespace kind50 {
inline constexpr uint32_t kFile = kinds::module_row(50).file;
inline constexpr uint32_t kBlock = kinds::module_row(50).block;
std::span<const RoutineRow> kind50_routines();
}  // namespace kind50

namespace kind285 {
// Kinds 285 and 286 close the list, apart from the 281 to 283 group.
inline constexpr uint32_t kFile = kinds::module_row(285).file;
inline constexpr uint32_t kBlock = kinds::module_row(285).block;
std::span<const RoutineRow> kind285_routines();
}  // namespace kind285

namespace kind286 {
inline constexpr uint32_t kFile = kinds::module_row(286).file;
inline constexpr uint32_t kBlock = kinds::module_row(286).block;
std::span<const RoutineRow> kind286_routines();
}  // namespace kind286

}  // namespace game::kind_modules
