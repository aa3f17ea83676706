#pragma once
// Scripts of SDL events for the input library's event path: each helper pushes
// one event onto SDL's queue; `pump` hands the queue to the event pump.

#include <cstdint>
#include <vector>

#include <SDL2/SDL.h>

#include "input/ui_event_queue.h"

namespace cvtest {

inline void push(SDL_Event event) { SDL_PushEvent(&event); }

inline void push_key(SDL_Scancode scancode, uint16_t modifiers = 0, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    e.key.keysym.mod = modifiers;
    push(e);
}

inline void push_button(SDL_JoystickID which, uint8_t button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = which;
    e.cbutton.button = button;
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    push(e);
}

inline void push_axis(SDL_JoystickID which, uint8_t axis, int16_t value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = which;
    e.caxis.axis = axis;
    e.caxis.value = value;
    push(e);
}

inline void push_mouse_motion(int32_t xrel, int32_t yrel) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = xrel;
    e.motion.yrel = yrel;
    push(e);
}

inline void push_type(uint32_t type) {
    SDL_Event e{};
    e.type = type;
    push(e);
}

inline void push_drop_file(const char* name) {
    SDL_Event e{};
    e.type = SDL_DROPFILE;
    e.drop.file = SDL_strdup(name);
    push(e);
}

// A sensor sample as SDL reports it (SDL_PushEvent would replace the timestamp,
// so these go to the handler directly).
inline SDL_Event sensor_event(SDL_JoystickID which, int32_t sensor, float x, float y, float z,
                              uint32_t timestamp_ms) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERSENSORUPDATE;
    e.csensor.which = which;
    e.csensor.sensor = sensor;
    e.csensor.data[0] = x;
    e.csensor.data[1] = y;
    e.csensor.data[2] = z;
    e.csensor.timestamp = timestamp_ms;
    return e;
}

// The types of the events the menus' queue holds, oldest first; the queue is emptied.
inline std::vector<uint32_t> take_ui_event_types() {
    std::vector<uint32_t> types;
    SDL_Event e;
    while (vuderuui::take_queued_event(e)) types.push_back(e.type);
    return types;
}

}  // namespace cvtest
