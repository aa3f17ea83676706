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

SDL_GameController* VirtualControllers::attach(uint16_t vendor, uint16_t product, const char* name) {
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
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) {
        ADD_FAILURE() << "SDL_JoystickAttachVirtualEx: " << SDL_GetError();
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
    SDL_Joystick* joystick = SDL_GameControllerGetJoystick(controller);
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) {
            SDL_JoystickDetachVirtual(i);
            break;
        }
    }
    SDL_JoystickUpdate();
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
