#pragma once
// The input library's process-wide state as one whole: the profiles and the
// player profile table, the controller registry and its pending controllers,
// the default binding lists, the player slots and assignment, the device records
// and keyboard snapshot, the aiming sums, rumble, the binding capture, the event
// pump and handler, the game inputs' texts, the hooks and the UI event queue.

namespace vuderuinput {

// Returns all of that state to how the program found it at start: no profiles
// (create_sp_profiles or load_controls builds them again), no controllers known,
// the built-in default lists open to replacement again, no players, single-player
// mode off, no capture, no hooks, nothing queued. For a program's shutdown or a
// full reset of the input settings, and for a fresh start between uses.
//
// Everything readers may hold by reference (profile records, registry entries)
// is destroyed, and the controller handles the device records point to are
// forgotten, not closed (whoever opened them closes them). Call it only while no
// other thread uses the input library: before the threads that poll input start,
// or after they stopped. The menus hand their hooks over again afterwards.
void reset_input_state();

}  // namespace vuderuinput
