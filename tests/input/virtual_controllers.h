#pragma once
// SDL's virtual joysticks as game controllers, with the dummy video driver, so
// device tests need no real controller.

#include <cstdint>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace cvtest {

class VirtualControllers {
public:
    VirtualControllers();
    ~VirtualControllers();
    VirtualControllers(const VirtualControllers&) = delete;
    VirtualControllers& operator=(const VirtualControllers&) = delete;

    // Attaches a virtual game controller with every button and axis and opens it.
    // Controllers with the same vendor, product and name share one identity.
    SDL_GameController* attach(uint16_t vendor, uint16_t product, const char* name);
    // Attaches a virtual game controller without opening it; returns its instance id.
    SDL_JoystickID attach_device(uint16_t vendor, uint16_t product, const char* name);
    // Detaches the device with that instance id.
    void detach_device(SDL_JoystickID id);
    // Detaches a controller attached here; the handle stays open.
    void detach(SDL_GameController* controller);

    void set_axis(SDL_GameController* controller, SDL_GameControllerAxis axis, int16_t value);
    void set_button(SDL_GameController* controller, SDL_GameControllerButton button, bool down);

private:
    std::vector<SDL_GameController*> opened_;
};

}  // namespace cvtest
