#pragma once
// The prompts of the frontend core over the shared prompt overlay: quitting the
// game, and overwriting installed mods with dropped ones.

#include "frontend/mod_install.h"

namespace vuderuui {

// "Are you sure you want to quit?": Quit ends the runtime; Cancel (focused) only
// closes the prompt.
void open_quit_game_prompt();

// "Overwrite Mods?" for a staged installation that replaces installed mods.
// While no game runs, Overwrite closes the opened mods, moves the staged files
// into place and has the mod menu rescan. While a game runs the installed mods'
// code may be running, so Overwrite keeps the files staged and they take their
// place when the program next starts; the prompt says so, and so does the notice
// "Mods Not Replaced Yet" that Overwrite shows then (a game may have started
// after the prompt opened). Cancel deletes them.
void open_overwrite_mods_prompt(const StagedInstall& install);

// The two actions, for the prompt and for tests.
void overwrite_staged_mods(const StagedInstall& install);
void cancel_staged_mods(const StagedInstall& install);

}  // namespace vuderuui
