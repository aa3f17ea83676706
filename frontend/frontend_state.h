#pragma once
// The menus' records of a run: which contexts are shown and what waits to be
// shown or focused, the UI loop's clock, key repeat and sizes, the style
// sheets, the mod menu's page and rescans, the open install question, the
// program's name and id, the games the launcher offers and the UI's renderer
// while the renderer draws the menus.

#include <SDL2/SDL_video.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "frontend/mod_installer.h"
#include "frontend/ui_ids.h"
#include "frontend/ui_loop.h"
#include "runtime/game_record.h"

namespace docengine {
class StyleSheet;
}

namespace vuderuui {

struct UiState;
class AssignPlayersModal;
class ConfigPageControls;
class Element;
class Modal;
class ModMenu;
class VE64UiRenderer;

namespace detail {

enum class FocusRequest { None, Shown, Refocus };

struct VisibilityChange {
    ContextId context;
    bool show;
};

struct ShownContextsState {
    // Held only for the list and never while calling out, so the input library's
    // queries and any thread's show or hide never wait for a UI frame.
    std::mutex mutex;
    std::vector<ContextId> shown;
    std::vector<VisibilityChange> visibility;  // waiting for the UI lock
    FocusRequest focus_request = FocusRequest::None;
    ContextId focus_context;  // the context shown, for FocusRequest::Shown
    std::atomic<bool> ui_running{false};
    std::atomic<bool> mouse_mode{false};
    std::atomic<bool> controller_active{false};
};

struct UiLoopState {
    UiState* state = nullptr;
    std::atomic<UiClock> clock{nullptr};
    std::atomic<bool> force_mouse{false};
    // The controller key being repeated (0: none) and when it repeats next.
    int32_t held_key = 0;
    uint64_t repeat_deadline = 0;
    // The framebuffer size last handed to the document context.
    int last_width = 0;
    int last_height = 0;
    // The background-input hint last set, and whether it was.
    bool background_hint = false;
    bool background_hint_set = false;
    std::atomic<SDL_Window*> window{nullptr};
    // Input taken from the queue (taken_input, ui_loop.h).
    std::atomic<uint64_t> taken_keys{0};
    std::atomic<uint64_t> taken_notches{0};
    std::atomic<uint64_t> taken_presses{0};
    std::atomic<uint64_t> taken_releases{0};
    std::mutex sheets_lock;
    std::shared_ptr<const docengine::StyleSheet> base_sheets;
};

// The question "Overwrite Mods?" while unanswered: its two actions and a later
// drop take it in turn, and only the first does anything.
struct OpenQuestion {
    std::atomic<bool> answered{false};
    ModInstallBatch batch;
};

struct ModsState {
    std::mutex game_mod_id_mutex;
    std::string game_mod_id;
    // The one page in existence. Read under the mutex; the page is destroyed only
    // with its context open, so a thread holding that context may use it.
    std::mutex page_mutex;
    ModMenu* page = nullptr;
    std::atomic<int> updates{0};
    std::atomic<bool> rescan{false};
    // A rescan asked for while no page exists (a drop installs before the page it
    // brought up is built): the next page built makes it. Guarded by page_mutex.
    bool rescan_waiting = false;
    std::mutex question_mutex;
    std::shared_ptr<OpenQuestion> question;
    std::mutex move_hook_mutex;
    ModFileMoveHook move_hook;
    StagedFileHook staged_hook;  // under move_hook_mutex
};

struct ProgramState {
    std::mutex mutex;
    std::optional<std::string> name;
    std::optional<std::string> id;
    std::vector<vuderu::GameRecord> launcher_games;
};

struct RendererSideState {
    // The renderer the UI state owns while the renderer's UI runs; its drawing is
    // reached through it. Guarded by renderer_mutex (init, draw and deinit run on
    // the renderer's threads one after another, never at once with themselves).
    std::mutex renderer_mutex;
    VE64UiRenderer* renderer = nullptr;
    std::atomic<bool> started{false};
};

// The pages and dialogs made once per run: the controls page while its tab is
// open, the assign-players dialog and the mod configuration dialog.
struct PagesState {
    ConfigPageControls* controls_page = nullptr;
    // Set by a request from the thread that pumps SDL events; the page takes it
    // at its next update on the UI thread, so no other thread touches the page.
    std::atomic<bool> controls_update_requested{false};
    std::atomic<bool> controls_page_alive{false};
    AssignPlayersModal* assign_players = nullptr;
    ContextId assign_players_context;
    std::mutex mod_config_mutex;
    Modal* mod_config_modal = nullptr;
    Element* mod_config_back = nullptr;
    // The mod the modal was opened for: a refresh of the page under the open
    // modal may change the selection, never the mod whose values are edited.
    std::string mod_config_id;
};

}  // namespace detail
}  // namespace vuderuui
