#pragma once
// The UI loop: once per presented frame the renderer's present thread calls
// `draw_ui`, which drains the UI event queue the input library fills, turns
// mouse, keyboard and controller input into document input (with the switch
// between mouse mode and keyboard/controller mode, controller navigation with
// key repeat, and the menu hot keys), runs what other threads asked of the
// menus (`queue_ui_action`, ui_actions.h), applies the shown contexts' queued
// work and focus, lays out and draws them. The UI state the loop works on is made by
// `create_ui_state` (through `init_ui` at start) and ends with `destroy_ui_state`.

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_video.h>

#include <cstdint>
#include <memory>

namespace docengine {
class Context;
class RenderInterface;
}  // namespace docengine

namespace vuderuui {

// The UI's drawing on the renderer's device, made on the renderer's side when
// the UI starts and owned by the UI state: the render interface the document
// context draws and loads its textures through.
class UiRenderer {
public:
    virtual ~UiRenderer() = default;
    virtual docengine::RenderInterface* render_interface() = 0;
};

// One presented frame the UI draws over: its framebuffer's size in pixels, and
// the render interface's frame around the document context's drawing (begun
// with the frame's command list and size, ended with its framebuffer).
class UiFrame {
public:
    virtual ~UiFrame() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void begin(int width, int height) = 0;
    virtual void end() = 0;
};

// Nanoseconds on a steady clock; the stick's key repeat runs on it.
using UiClock = uint64_t (*)();
// Null restores the steady clock.
void set_ui_clock(UiClock clock);

// Makes the UI state: the SDL system interface (given the window), the renderer
// (null: nothing is drawn), the event listener instancer, the document
// context's size from the window in pixels. An earlier state is destroyed first.
void create_ui_state(SDL_Window* window, std::unique_ptr<UiRenderer> renderer);
// Ends the UI state: the document context stops drawing through the renderer,
// which is released with the rest of the state.
void destroy_ui_state();
bool has_ui_state();

// Lets SDL deliver controller events while no window has focus, or not, as the
// general tab's "background_input_mode" says (off while the tab does not exist);
// SDL is told only when that changes. Each UI frame runs it; the program also
// runs it once its settings are loaded, before the UI's frames start, so that a
// game reading its controllers before the first frame gets the pads' input too.
void apply_background_input_hint();

// One UI frame (the renderer's draw hook). With no frame (headless), input,
// queued work and layout run, and nothing is drawn.
void draw_ui(UiFrame* frame);
// Before a frame that only the menus make (no game started yet, nothing under them
// changes): the UI pass without drawing (as draw_ui without a frame), and whether the
// frame would show something else than the last one drawn (an event came, something
// was drawn anew, laid out, scrolled, shown or hidden). True once a game has started.
// The renderer's thread, as draw_ui.
bool ui_frame_wanted();

// Switches the menus to mouse mode: the cursor shows at once, the focus leaves
// at the next frame (the input library asks for it when the window is asked to
// close while a game runs). Any thread; never waits for a frame.
void force_mouse_mode();
// Whether the first input since the UI started has decided the mode.
bool is_input_mode_known();
// Whether the RmlUi-style debugging aid is on (F8 with the "debug_mode" option).
bool is_debugger_visible();

// Mouse positions of SDL events are in the window's logical units; the document
// context is sized in framebuffer pixels. Scales an event's position by the
// framebuffer's pixels per logical unit.
void scale_mouse_event(SDL_Event& event, float scale_x, float scale_y);

// How much input the UI loop has taken from its queue since the program
// started, counted as each event is taken (whether the menus used it or not):
// key presses, wheel notches (either way), mouse button presses and releases.
// A test that plays the menus waits for these to reach what it sent, then reads
// what came of it. Any thread.
struct TakenInput {
    uint64_t keys = 0;
    uint64_t notches = 0;
    uint64_t presses = 0;
    uint64_t releases = 0;
};
TakenInput taken_input();

}  // namespace vuderuui
