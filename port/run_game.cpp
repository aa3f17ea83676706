#include "port/run_game.h"

#include <cstdio>

namespace cv {

int run_game(int /*argc*/, char** /*argv*/, const char* dump_path) {
    // The runtime, renderer and launcher are not part of this build yet: say so
    // plainly instead of pretending to start.
    if (dump_path != nullptr) {
        std::fprintf(stderr, "[cv] the game runner is not built yet: this build can only identify a dump (--identify %s)\n",
                     dump_path);
    } else {
        std::fprintf(stderr, "[cv] the game runner and launcher are not built yet: this build can only identify a dump (--identify <rom.z64>)\n");
    }
    return 1;
}

}  // namespace cv
