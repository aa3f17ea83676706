#pragma once
// The controller scene's pads (CV_SYNTHETIC_SCENE=controls, tests/port/synthetic_game.h):
// SDL virtual controllers the test game plugs in, presses and pulls out while
// it reads the controllers, and the clicks on the menus a player would make.
// CV_TEST_PAD_PLUG chooses the plan (retraces of the scene):
//   1       plugged in at 5, pressed at 15 (A, stick fully right and half down),
//           the Rumble Pak's motor on at 20 and off at 30, pulled out at 50,
//           plugged back at 60, pressed again at 75;
//   before  plugged in before the program starts SDL; pressed at 15, pulled
//           out at 50, plugged back at 60 and pressed at 75;
//   focus   plugged in at 5, the motor on at 15; the window loses the focus at
//           40 and gains it back at 110;
//   pull    plugged in at 5, the motor on at 15, pulled out while it runs at 35
//           (at 45 the scene says whether the pad's handle was closed),
//           plugged back at 60, the motor off at 80;
//   menu    plugged in at 5, pressed (and held) at 15; Escape at 30 opens the
//           settings; the scene ends ten retraces after they have the input;
//   assign  plugged in at 5; once the settings show the controls page, the
//           player clicks "Assign players" and "Reassign", presses A on the
//           pad, plugs in a second pad ("Test Pad Two") and presses its A,
//           clicks "Confirm" once it is offered and leaves the settings with
//           Escape; then both pads press A.
// Each step is said ("test game: ..."), and so is every rumble request SDL
// passes to a pad ("test game: rumble request <low> <high>").
#include <cstdint>

#include "runtime/vuderu_context.h"

namespace cvtest {

// Registers the status query routines the scene calls (at the test game's own
// addresses); before the scene starts.
void register_pad_routines();
// The plan's step for this retrace, before the game reads its controllers;
// `si_queue` is the queue the game's SI events arrive on. True once the plan
// has done all its steps and the scene may end.
bool pad_plan_step(uint8_t* rdram, vuderu_context* ctx, uint32_t si_queue, uint32_t retrace);
// The game's controller status query (start, wait, get); says the answering
// pattern when it differs from the last one said ("test game: status 0x..").
void read_controller_status(uint8_t* rdram, vuderu_context* ctx, uint32_t si_queue);

}  // namespace cvtest
