#pragma once
// The events a player's pointer and keyboard send on a virtual X server, one
// at a time: where the pointer rests, a button and a key pressed or released
// there, each sent through the server to the window under the pointer. The
// helpers of pointer_clicks.h and tests/port/pointer_wheel.h are made of these;
// only their sources include X's header.
#include <X11/Xlib.h>

namespace cvtest {

// Where the pointer rests: the window under it (the root when none) and the
// point in it and on the screen.
struct PointerPlace {
    Window root = 0, target = 0;
    int rx = 0, ry = 0, tx = 0, ty = 0;
};

// Where the pointer rests now, unmoved.
PointerPlace pointer_place(Display* display);

// Moves the pointer to (x, y) of the screen in two moves (the first enters the
// window, the second moves inside it), `settle_ms` apart, then says where it
// rests.
PointerPlace move_pointer(Display* display, int x, int y, int settle_ms);

// Sends a press or release of `button` to the window under the pointer, with
// `state` the buttons held at the time.
void send_button(Display* display, const PointerPlace& place, unsigned int button, bool press,
                 unsigned int state = 0);

// Sends a press or release of the key of `code` to the window under the pointer.
void send_key(Display* display, const PointerPlace& place, KeyCode code, bool press);

}  // namespace cvtest
