#include "tests/input/virtual_controllers.h"

#include <cstdlib>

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
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.vendor_id = vendor;
    desc.product_id = product;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = name;
    if (rumble != nullptr) {
        desc.userdata = rumble;
        desc.Rumble = &log_rumble;
    }
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) {
        ADD_FAILURE() << "SDL_JoystickAttachVirtualEx: " << SDL_GetError();
    }
    return index;
}

}  // namespace

SDL_JoystickID VirtualControllers::attach_device(uint16_t vendor, uint16_t product, const char* name,
                                                 RumbleLog* log) {
    const int index = attach_virtual(vendor, product, name, log);
    return index < 0 ? -1 : SDL_JoystickGetDeviceInstanceID(index);
}

void VirtualControllers::detach_device(SDL_JoystickID id) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) {
            SDL_JoystickDetachVirtual(i);
            break;
        }
    }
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
