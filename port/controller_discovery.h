#pragma once
// Controller discovery, run on every input poll: keeps one game controller open
// as the primary one, and hands the list of connected game controllers to the
// input library whenever that list changes. It is the one owner of controller
// handles: the input library's hot-plug handling opens through it too.
//
// Each connected controller is opened once and kept until it is gone; a handle
// of a controller that is gone is closed once no player slot refers to it any
// more. No SDL events are pumped here; run it on the main thread, after the
// event pump, so that opening devices stays with the thread that owns SDL's events.

#include <map>
#include <set>
#include <vector>

#include <SDL2/SDL_gamecontroller.h>

namespace cv {

class ControllerDiscovery {
public:
    // The primary controller and the connected list, as described above.
    void poll();
    // Closes every handle this discovery holds.
    void shutdown();
    // The handle of the game controller at an SDL device index, opened once;
    // null when it is no game controller or cannot be opened.
    SDL_GameController* open_device(int device_index);
    // The controller is gone: its handle is closed as soon as no slot holds it.
    void device_removed(SDL_JoystickID instance_id);

    SDL_GameController* primary() const { return primary_; }
    const std::vector<SDL_GameController*>& connected() const { return last_list_; }

private:
    void close_unused_retired();
    bool is_game_controller(int device_index);

    SDL_GameController* primary_ = nullptr;
    std::map<SDL_JoystickID, SDL_GameController*> open_;  // one reference per connected controller
    std::vector<SDL_GameController*> retired_;            // gone, waiting for their slots to let go
    std::vector<SDL_GameController*> last_list_;
    std::set<SDL_JoystickID> not_controllers_;  // joysticks known to have no mapping
    bool reported_ = false;
};

// The process's discovery, for the port's input poll and its shutdown.
void controller_discovery_poll();
void controller_discovery_shutdown();
SDL_GameController* controller_discovery_primary();
// Hands the input library the process's discovery as the owner of controller
// handles (hot-plug opens and removals go through it).
void connect_controller_hooks();

}  // namespace cv
