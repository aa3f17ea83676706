#pragma once
// SDL's virtual joysticks as game controllers, with the dummy video driver, so
// device tests need no real controller.

#include <cstdint>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace cvtest {

// The motor requests a virtual controller received (SDL passes on changes only).
struct RumbleLog {
    std::vector<uint16_t> high;  // high-frequency motor speeds, in order
    bool refuse = false;         // answer every request with a failure
};

class VirtualControllers {
public:
    VirtualControllers();
    ~VirtualControllers();
    VirtualControllers(const VirtualControllers&) = delete;
    VirtualControllers& operator=(const VirtualControllers&) = delete;

    // Attaches a virtual game controller with every button and axis and opens it.
    // Controllers with the same vendor, product and name share one identity.
    SDL_GameController* attach(uint16_t vendor, uint16_t product, const char* name);
    // The same, with a rumble motor whose requests go to `log`.
    SDL_GameController* attach_rumbling(uint16_t vendor, uint16_t product, const char* name, RumbleLog* log);
    // Attaches a virtual game controller without opening it; returns its instance id.
    // With a log, its motor's requests go there.
    SDL_JoystickID attach_device(uint16_t vendor, uint16_t product, const char* name, RumbleLog* log = nullptr);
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
