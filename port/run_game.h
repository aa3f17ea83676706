#pragma once

namespace cv {

// Runs the game with the dump at `dump_path`, or the launcher when it is null.
// Returns the exit status: 0 success, 1 unreadable dump or refused game, 2 dump
// mismatch.
int run_game(int argc, char** argv, const char* dump_path);

}  // namespace cv
