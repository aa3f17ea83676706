#include "tests/input/virtual_controllers.h"

#include <cstdlib>

#include "tests/support/virtual_pad.h"

namespace cvtest {

VirtualControllers::VirtualControllers() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_GAMECONTROLLER) != 0) {
        ADD_FAILURE() << "SDL_Init: " << SDL_GetError();
    }
}

VirtualControllers::~VirtualControllers() {
    for (SDL_GameController* c : opened_) {
        SDL_GameControllerClose(c);
    }
    SDL_Quit();
}

namespace {

int SDLCALL log_rumble(void* userdata, Uint16 /*low*/, Uint16 high) {
    auto* log = static_cast<RumbleLog*>(userdata);
    if (log->refuse) return -1;
    log->high.push_back(high);
    return 0;
}

int attach_virtual(uint16_t vendor, uint16_t product, const char* name, RumbleLog* rumble = nullptr) {
    VirtualPad pad{vendor, product, name};
    if (rumble != nullptr) {
        pad.rumble = &log_rumble;
        pad.userdata = rumble;
    }
    const int index = attach_virtual_pad(pad);
    if (index < 0) {
        ADD_FAILURE() << "SDL_JoystickAttachVirtualEx: " << SDL_GetError();
    }
    return index;
}

}  // namespace

SDL_JoystickID VirtualControllers::attach_device(uint16_t vendor, uint16_t product, const char* name,
                                                 RumbleLog* log) {
    return virtual_pad_id(attach_virtual(vendor, product, name, log));
}

void VirtualControllers::detach_device(SDL_JoystickID id) {
    detach_virtual_pad(id);
    SDL_JoystickUpdate();
}

SDL_GameController* VirtualControllers::attach(uint16_t vendor, uint16_t product, const char* name) {
    return attach_rumbling(vendor, product, name, nullptr);
}

SDL_GameController* VirtualControllers::attach_rumbling(uint16_t vendor, uint16_t product, const char* name,
                                                        RumbleLog* log) {
    const int index = attach_virtual(vendor, product, name, log);
    if (index < 0) {
        return nullptr;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(index);
    if (controller == nullptr) {
        ADD_FAILURE() << "SDL_GameControllerOpen: " << SDL_GetError();
        return nullptr;
    }
    opened_.push_back(controller);
    return controller;
}

void VirtualControllers::detach(SDL_GameController* controller) {
    detach_device(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)));
}

void VirtualControllers::set_axis(SDL_GameController* controller, SDL_GameControllerAxis axis, int16_t value) {
    SDL_JoystickSetVirtualAxis(SDL_GameControllerGetJoystick(controller), axis, value);
    SDL_JoystickUpdate();
}

void VirtualControllers::set_button(SDL_GameController* controller, SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(SDL_GameControllerGetJoystick(controller), button, down ? 1 : 0);
    SDL_JoystickUpdate();
}

}  // namespace cvtest
