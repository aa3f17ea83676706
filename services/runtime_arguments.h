#pragma once
// The runtime's own command-line options: "--game <mod game id>" and
// "--game-mode <mod id>" start a game directly. Listings and complaints go to
// standard error.

#include <vector>

namespace vuderu {

// The runtime's options, read behind the dump: their names, what follows each
// and what they do, as the usage (`cv --help`) and the complaints name them.
struct RuntimeOption {
    const char* name;
    const char* value;
    const char* usage;
};
inline constexpr RuntimeOption kRuntimeOptions[] = {
    {"--game", "<id>", "Start the game of mod game id <id> at once; without <id>, list them"},
    {"--game-mode", "<id>", "Start it in the game mode of mod <id>; without <id>, list them"},
};

// Reads argv[1] to argv[argc - 1]; starts the selected game when everything
// named is available.
void handle_runtime_arguments(int argc, char** argv);

// The indexes, from `from` on, of the arguments the runtime does not read: all
// but its options (kRuntimeOptions) and the argument after each.
std::vector<int> unread_runtime_arguments(int argc, char** argv, int from);

}  // namespace vuderu
