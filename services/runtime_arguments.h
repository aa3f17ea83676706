#pragma once
// The runtime's own command-line options: "--game <mod game id>" and
// "--game-mode <mod id>" start a game directly. Listings and complaints go to
// standard error.

#include <vector>

namespace vuderu {

// Reads argv[1] to argv[argc - 1]; starts the selected game when everything
// named is available.
void handle_runtime_arguments(int argc, char** argv);

// The indexes, from `from` on, of the arguments the runtime does not read: all
// but "--game" and "--game-mode" and the argument after each.
std::vector<int> unread_runtime_arguments(int argc, char** argv, int from);

}  // namespace vuderu
