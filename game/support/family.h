#pragma once
// Families: routines that differ only in data are one form and one listing row
// each (game/README.md). The form is an ordinary function that takes the row's
// parameters after the two of every routine, and, when it wants them, first the
// row's `Site`:
//
//   void state_cast_wait(uint8_t* rdram, vuderu_context* ctx, uint32_t next);
//   void hardware_routine(uint8_t* rdram, vuderu_context* ctx, Site at);
//
// Each row's host function is `family_row<site, &form, parameters...>`: a stub of
// its own (the site is among its template arguments, so rows with equal
// parameters, even in two files at one address, stay distinct functions) that
// calls the form with the row's parameters. The form's body lives in a .cpp of
// its own, so a row costs the compiler a stub, not a copy of the body.
#include <cstdint>

#include "game/support/report_name.h"
#include "runtime/vuderu_context.h"

namespace game {

// Where a row stands: its code file (0 for the boot segment), its address and,
// for a listing's row, its name as the listing writes it (so that a form can
// name the routine it runs as in its reports).
struct Site {
    uint32_t file;
    uint32_t vram;
    const char* name = nullptr;
};

// A listing row's name, kept once per name for the rows' sites to point to.
template <ReportName Name>
inline constexpr ReportName kRowName = Name;

template <Site At, auto Form, auto... P>
[[gnu::aligned(16)]] void family_row(uint8_t* rdram, vuderu_context* ctx) {
    if constexpr (requires { Form(rdram, ctx, At, P...); })
        Form(rdram, ctx, At, P...);
    else
        Form(rdram, ctx, P...);
}

// The form of a routine that returns at once (installed where nothing is to be
// done; the row's comment says what the game does with it).
void returns_at_once(uint8_t* rdram, vuderu_context* ctx);

}  // namespace game
