#include "port/run_game.h"

#include "common/log.h"
#include "frontend/assign_players_modal.h"
#include "port/controller_discovery.h"

namespace cv {

int run_game(int /*argc*/, char** /*argv*/, const char* dump_path) {
    // The menus and the owner of controller handles hand the input library their
    // hooks before any input event flows.
    vuderuui::connect_input_hooks();
    connect_controller_hooks();
    // The runtime, renderer and launcher are not part of this build yet: say so
    // plainly instead of pretending to start.
    if (dump_path != nullptr) {
        cvlog::log(cvlog::General,
                   "the game runner is not built yet: this build can only identify a dump (--identify %s)", dump_path);
    } else {
        cvlog::log(cvlog::General,
                   "the game runner and launcher are not built yet: this build can only identify a "
                   "dump (--identify <rom.z64>)");
    }
    return 1;
}

}  // namespace cv
