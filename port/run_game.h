#pragma once

#include "services/runtime_start.h"

namespace cv {

// Timer, SP, SI and DP messages wait for room in a full queue; AI, VI and PI
// ones are dropped.
vuderu::MessageRequeueFlags message_requeue_flags();

// Runs the game with the dump at `dump_path`, or the launcher when it is null.
// Returns the exit status: 0 success, 1 unreadable dump or refused game, 2 dump
// mismatch.
int run_game(int argc, char** argv, const char* dump_path);

}  // namespace cv
