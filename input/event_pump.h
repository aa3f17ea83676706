#pragma once
// The event pump: drains SDL's event queue through the event handler and,
// after each event, sets the mouse for aiming (relative mode, hidden cursor)
// or for the menus (cursor shown in the menus' mouse mode).
//
// SDL's events are pumped by one thread only, the one that owns the window
// (the port's per-frame update on the main thread); other threads read what
// the last pump left in the device state.

namespace vuderuinput {

// Handles every queued SDL event. A call made while another thread is inside
// returns at once without pumping. Once an event has asked to end the event
// loop, later events are dropped unhandled.
void poll_events();

// Whether an event has asked to end the event loop.
bool is_quit_requested();

namespace detail {
// Where the mouse decision goes; SDL by default. For tests.
using MouseModeSink = void (*)(bool show_cursor, bool relative);
void set_mouse_mode_sink(MouseModeSink sink);
}  // namespace detail

}  // namespace vuderuinput
