#pragma once
// The UI's start and end inside the renderer: `init_ui` (the renderer's init
// hook, once it has its device) makes the UI state, loads the fonts and the
// style sheets every document inherits, and lets the menus make their contexts;
// `deinit_ui` tears it down. Also the named event callbacks documents attach
// through their event attributes ("onclick" = "name:parameter").

#include <SDL2/SDL_video.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "frontend/engine/event.h"
#include "frontend/ui_loop.h"

namespace docengine {
class StyleSheet;
}

namespace vuderuui {

using UiEventCallback = std::function<void(const std::string& parameter, docengine::Event& event)>;

class UiEventListener : public docengine::EventListener {
public:
    UiEventListener(UiEventCallback callback, std::string parameter)
        : callback_(std::move(callback)), parameter_(std::move(parameter)) {}
    void ProcessEvent(docengine::Event& event) override { callback_(parameter_, event); }

private:
    UiEventCallback callback_;
    std::string parameter_;
};

// Makes and keeps one listener per attribute value whose name has a callback.
class UiEventListenerInstancer : public docengine::EventListenerInstancer {
public:
    docengine::EventListener* InstanceEventListener(const std::string& value, docengine::Element* element) override;

    std::map<std::string, UiEventCallback> callbacks;
    std::map<std::string, std::unique_ptr<UiEventListener>> listeners;
};

// Adds a named callback; a name already there keeps its first callback.
void register_event_callback(UiEventListenerInstancer& instancer, const std::string& name, UiEventCallback callback);
// The running UI state's instancer; null while the UI is not running.
UiEventListenerInstancer* get_event_listener_instancer();

// The fonts loaded before the registered ones, from the assets folder (file,
// fallback face).
struct BuiltinFont {
    const char* file;
    bool fallback;
};
inline constexpr BuiltinFont builtin_fonts[] = {
    {"fonts/NotoColorEmoji.ttf", true},
    {"promptfont/promptfont.ttf", false},
};

// Builds the shared base sheets: the theme's generated sheet with the rules of
// the file at `path` after it. Every document made or loaded afterwards starts
// with them (its own rules after them). An unreadable file is logged and the
// base sheet alone is used.
void load_style_sheets(const std::filesystem::path& path);
// The shared base sheets; null before `load_style_sheets`.
std::shared_ptr<const docengine::StyleSheet> get_base_style_sheets();

// The renderer's init hook: a new UI state on the program's window (an earlier
// one is destroyed), the fonts (built-in ones, then the primary font, then the
// extra ones), the style sheets with "vuderu.rcss", then the menus' contexts:
// the launcher, the prompt overlay, the assign-players modal, the configuration modal. Throws when no
// primary font was registered. Runs as the UI's thread (`UiThreadScope`, under the UI lock).
void init_ui(std::unique_ptr<UiRenderer> renderer);
// The renderer's deinit hook, on the thread that ran the UI: under the UI lock,
// the work other threads queued for the UI is dropped unrun, every context is
// destroyed and the UI state ended. Other threads' changes to the menus run on
// their own threads again from then on (`run_on_ui_thread`).
void deinit_ui();

}  // namespace vuderuui
