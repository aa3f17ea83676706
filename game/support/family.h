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

// The site as a stand-in's form takes it (game/support/stand_in.h): a form
// whose first parameter after the two is a StandIn is a stand-in, and its name
// ends in "_stand_in" (each listing checks both ways), so that its rows are
// counted as stand-ins, not as routines built from their listing.
struct StandIn : Site {};

template <Site At, auto Form, auto... P>
[[gnu::aligned(16)]] void family_row(uint8_t* rdram, vuderu_context* ctx) {
    // A StandIn is a Site: a form that takes the site gets it either way.
    if constexpr (requires { Form(rdram, ctx, StandIn{At}, P...); })
        Form(rdram, ctx, StandIn{At}, P...);
    else
        Form(rdram, ctx, P...);
}

// The form of a routine that returns at once (installed where nothing is to be
// done; the row's comment says what the game does with it).
void returns_at_once(uint8_t* rdram, vuderu_context* ctx);

// The forms of a routine whose work is not known (only what it is for, from its
// callers): it returns at once, or answers 0 (no object, no value), changing
// nothing; no caller waits on it. The row's comment says what is known of it.
// Their rows are counted apart from the routines built (docs/STATUS.md).
void not_known_returns_at_once(uint8_t* rdram, vuderu_context* ctx);
void not_known_answers_none(uint8_t* rdram, vuderu_context* ctx);

// Whether a form is a stand-in's (takes a StandIn), and whether a form's name,
// as a listing writes it, ends in "_stand_in".
template <class... R>
constexpr bool is_stand_in_form(void (*)(uint8_t*, vuderu_context*, StandIn, R...)) {
    return true;
}
template <class... R>
constexpr bool is_stand_in_form(void (*)(uint8_t*, vuderu_context*, R...)) {
    return false;
}
constexpr bool named_as_stand_in(const char* name) {
    const char* end = name;
    while (*end != '\0') ++end;
    const char suffix[] = "_stand_in";
    const auto n = static_cast<long>(sizeof suffix - 1);
    if (end - name < n) return false;
    for (long i = 0; i < n; ++i)
        if (end[i - n] != suffix[i]) return false;
    return true;
}

}  // namespace game
