#pragma once
// SDL virtual joysticks shaped as game controllers: every button and axis, the
// given identity and, when asked, a rumble motor. Used by the device tests, the
// synthetic game and the input benchmarks, so it needs nothing but SDL.

#include <cstdint>

#include <SDL2/SDL.h>

namespace cvtest {

using VirtualRumble = int(SDLCALL*)(void* userdata, Uint16 low, Uint16 high);

struct VirtualPad {
    uint16_t vendor = 0;
    uint16_t product = 0;
    const char* name = nullptr;
    VirtualRumble rumble = nullptr;  // with a motor: its requests, with `userdata`
    void* userdata = nullptr;
};

// Attaches the pad; its device index, or -1 when SDL refused it (SDL_GetError says why).
// Pads with the same vendor, product and name share one identity.
inline int attach_virtual_pad(const VirtualPad& pad) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.vendor_id = pad.vendor;
    desc.product_id = pad.product;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = pad.name;
    desc.userdata = pad.userdata;
    desc.Rumble = pad.rumble;
    return SDL_JoystickAttachVirtualEx(&desc);
}

// The instance id of the pad at that device index, or -1 for a refused one.
inline SDL_JoystickID virtual_pad_id(int index) { return index < 0 ? -1 : SDL_JoystickGetDeviceInstanceID(index); }

// Detaches the virtual device with that instance id, when it is attached.
inline void detach_virtual_pad(SDL_JoystickID id) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) {
            SDL_JoystickDetachVirtual(i);
            return;
        }
    }
}

}  // namespace cvtest
