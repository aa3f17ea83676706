#pragma once
// A folder's routines are written once, in its listing `<folder>_routines.def`,
// one row per routine in address order:
//
//   ROUTINE(0x80005670, object_create_child)          a routine written by hand
//   FAMILY(0x80028DB8, sp_raw_dma, hardware_routine)   a row of a family: its host function
//                                                      calls the form with the row's parameters
//   SCRIPT(0x801E1BE0, camera_script)                  a script: a table of steps, one routine per
//                                                      step (game/scene_steps/script.h)
//
// The build writes every row's `vram::name = address` into game/vram/<folder>.h
// (game/vram/vram_headers.cmake). Everything else is made from the listing by
// including it with ROUTINE and FAMILY set to one of the pairs below (and
// undefined after):
//   <folder>_routines.cpp   GAME_DECLARE_ROUTINE / GAME_DECLARE_FAMILY, then
//                           GAME_ROUTINE_ROW / GAME_FAMILY_ROW: the folder's rows;
//                           (game/support/listing_rows.inc does this for every folder);
//                           a listing with scripts: GAME_SCRIPT_CHECK, then one part
//                           per script (GAME_SCRIPT_PART), GAME_SKIP_ROW elsewhere
// The rows go to the code section's table through the one joiner
// (`vuderu::overlays::join_section_routines`), which sizes and checks them.

#include <cstdint>

#include "runtime/vuderu_context.h"

// A row as a constant (game/sdk/sdk_replaced.h's `sdk::` names).
#define GAME_VRAM_CONSTANT(vram, name, ...) inline constexpr uint32_t name = vram;
#define GAME_DECLARE_ROUTINE(vram, name) void name(uint8_t* rdram, vuderu_context* ctx);
// A family's row declares nothing; its form is a stand-in's exactly when its
// name says so (game/support/family.h).
#define GAME_DECLARE_FAMILY(vram, name, form, ...)                                        \
    static_assert(::game::is_stand_in_form(&form) == ::game::named_as_stand_in(#form), \
                  #form ": a stand-in's form takes a StandIn and its name ends in _stand_in");
// The rows need game::RoutineRow (game/boot_section.h).
#define GAME_ROUTINE_ROW(vram, name) ::game::RoutineRow{vram, &name, 0},
// A family's row: the form's stub for this row (game/support/family.h), at the
// listing's code file `kListingFile`, which the including file defines, with
// the row's name.
#define GAME_FAMILY_ROW(vram, name, form, ...)                                                                  \
    ::game::RoutineRow{vram,                                                                                    \
                       &::game::family_row<::game::Site{kListingFile, vram, ::game::kRowName<#name>.text}, \
                                           &form __VA_OPT__(, ) __VA_ARGS__>,                                  \
                       0},
// A script's listing row names its table, which starts at the row's vram; its
// steps are a part of their own of the code file's rows.
#define GAME_SCRIPT_CHECK(addr, name) \
    static_assert(name.info()[0].vram == (addr), #name " starts at its listed address");
#define GAME_SCRIPT_PART(vram, name) std::span<const ::game::RoutineRow>(::game::steps::script_routines<&name>),
#define GAME_SKIP_ROW(...)
