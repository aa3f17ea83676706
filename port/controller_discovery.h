#pragma once
// Controller discovery, run on every input poll: keeps one game controller open
// as the primary one, and hands the list of connected game controllers to the
// input library whenever that list changes.
//
// Each connected controller is opened once and kept until it is gone; a handle
// of a controller that is gone is closed once no player slot refers to it any
// more. No SDL events are pumped here; run it on the main thread, after the
// event pump, so that opening devices stays with the thread that owns SDL's events.

#include <map>
#include <vector>

#include <SDL2/SDL_gamecontroller.h>

namespace cv {

class ControllerDiscovery {
public:
    // The primary controller and the connected list, as described above.
    void poll();
    // Closes every handle this discovery holds.
    void shutdown();

    SDL_GameController* primary() const { return primary_; }
    const std::vector<SDL_GameController*>& connected() const { return last_list_; }

private:
    void close_unused_retired();

    SDL_GameController* primary_ = nullptr;
    std::map<SDL_JoystickID, SDL_GameController*> open_;  // one reference per connected controller
    std::vector<SDL_GameController*> retired_;            // gone, waiting for their slots to let go
    std::vector<SDL_GameController*> last_list_;
    bool reported_ = false;
};

// The process's discovery, for the port's input poll and its shutdown.
void controller_discovery_poll();
void controller_discovery_shutdown();
SDL_GameController* controller_discovery_primary();

}  // namespace cv
