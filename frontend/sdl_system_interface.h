#pragma once
// The document engine's system interface on SDL (time, mouse cursors, the
// clipboard) and the translation of SDL events into a document context's input.
// Cursor, clipboard and mouse-capture calls run on the main thread
// (frontend/main_thread_calls.h); the clipboard reads the main thread's copy.

#include <array>
#include <string>

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_video.h>

#include "frontend/engine/context.h"
#include "frontend/engine/system_interface.h"

namespace vuderuui {

class SystemInterface_SDL : public docengine::SystemInterface {
public:
    SystemInterface_SDL();
    ~SystemInterface_SDL() override;
    SystemInterface_SDL(const SystemInterface_SDL&) = delete;
    SystemInterface_SDL& operator=(const SystemInterface_SDL&) = delete;

    double GetElapsedTime() override;
    void SetMouseCursor(const std::string& cursor_name) override;
    void SetClipboardText(const std::string& text) override;
    void GetClipboardText(std::string& text) override;

    void set_window(SDL_Window* window) { window_ = window; }
    enum CursorKind { Default, Move, Pointer, Resize, Cross, Text, Unavailable, CursorCount, Unchanged = -1 };
    // The cursor a name selects, or Unchanged to leave the cursor as it is.
    static int cursor_kind(const std::string& cursor_name);

private:
    SDL_Window* window_ = nullptr;
    int last_cursor_ = Unchanged;  // only a change of cursor goes to the main thread
};

// Feeds one SDL event to the context; true when the context left it unconsumed.
bool process_sdl_event(docengine::Context& context, const SDL_Event& event);
int convert_sdl_key(int32_t keycode);
int convert_sdl_mouse_button(int button);
int get_sdl_key_modifiers();
// The same from a given modifier state (SDL_GetModState's bits).
int convert_sdl_key_modifiers(int sdl_modifiers);

}  // namespace vuderuui
