#pragma once
// A virtual game controller for the input benchmarks: every button and axis, an
// Xbox vendor id and the given product id.
#include <SDL2/SDL.h>

#include <cstdint>

namespace benchinput {

// The new joystick's device index, or -1 when SDL refused it.
inline int attach_virtual_pad(uint16_t product) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.vendor_id = 0x045E;
    desc.product_id = product;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "Bench Pad";
    return SDL_JoystickAttachVirtualEx(&desc);
}

}  // namespace benchinput
