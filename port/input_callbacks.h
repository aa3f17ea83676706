#pragma once
// The port's input glue: the input callbacks the runtime calls (poll, read,
// rumble) and the per-frame input update of the main thread.
//
// SDL's events are pumped by one thread only: the thread that runs the
// per-frame update (the main thread, which owns the window). The game's
// controller thread polls too, at every controller read; there the poll pumps
// nothing and the read sees what the last pump left.

#include <cstdint>

#include "os/callbacks.h"

namespace cv {

// The main thread's input step: the event pump, the device state, then the
// controller scan (discovery, which reassigns players when the set changes).
void pump_input();
// The runtime's poll hook: runs pump_input on the thread that runs
// update_input_frame, nothing on any other thread.
void poll_input();
// Controller ports 2 and 3 report nothing; port 1 only with a second player
// assigned (or the input script driving it). The input script's buttons are
// ORed with the player's own; a stick axis the script sets replaces the player's.
bool get_input(int controller, uint16_t* buttons, float* x, float* y);
void set_rumble(int controller, bool on);
// The per-frame update, main thread: poll, then rumble. The first call makes
// its thread the one that pumps events.
void update_input_frame();
// The three callbacks above as the runtime takes them.
n64os::InputCallbacks input_callbacks();

}  // namespace cv
