#pragma once
// The one owner of the menus' state for a run (frontend/frontend_state.h and the
// files' own *_state.h: the launcher, the prompt overlay, the path entry dialog,
// the images handed over as bytes, the registered fonts). The run sequence
// creates one and installs it for the run; a test installs a fresh one to start
// clean.
//
// Left outside, as the process's:
// - the document engine's caches and registries (fonts, parsed SVGs, the
//   colour parser, element instancers, the system interface): the engine sits
//   below the menus and keeps them for every document;
// - the documents' lock and context (ui_documents.cpp), the UI contexts'
//   registry and its placeholder document (ui_context.cpp): elements may be
//   destroyed only with their context open, so the documents and contexts are
//   never torn down with an owner or at exit;
// - the configuration modal's tabs and stores and the graphics, controls and
//   mods tabs (config_modal.cpp, graphics_tab.cpp, controls_tab.cpp,
//   mods_tab.cpp): created and loaded once per process, like the runtime's
//   configuration tabs they show;
// - the queues of calls for the UI thread and the main thread
//   (ui_actions.cpp, main_thread_calls.cpp) and the texture pack actions
//   (renderer/texture_packs.cpp): another thread may queue while a run's
//   owner or the process's static objects go, and actions queued before the
//   renderer context exists wait for its first display list;
// - the system cursors (sdl_system_interface.cpp): made on the main thread at
//   first use, a call queued for it may outlive the system interface;
// - the dialog children already asked to end (dialog_processes.cpp): process
//   ids, asked once for the process's life, from a signal's quit as from a run's;
// - the theme's colours and metrics (set once from the style), the document id
//   counter (ids stay unique for the process) and the error report's hook
//   (fatal exits may run it after a run).

#include "common/installed_owner.h"
#include "frontend/font_registry_state.h"
#include "frontend/frontend_state.h"
#include "frontend/image_sources_state.h"
#include "frontend/launcher_menu_state.h"
#include "frontend/path_entry_state.h"
#include "frontend/prompt_state.h"

namespace vuderuui {

class FrontendSystem {
public:
    FrontendSystem() = default;
    FrontendSystem(const FrontendSystem&) = delete;
    FrontendSystem& operator=(const FrontendSystem&) = delete;

    detail::ShownContextsState contexts;
    detail::UiLoopState loop;
    detail::ModsState mods;
    detail::ProgramState program;
    detail::RendererSideState renderer_side;
    detail::PagesState pages;
    detail::LauncherState launcher;
    detail::PromptOverlay prompt;
    detail::PathEntry path_entry;
    detail::ImageSources images;
    detail::FontRegistry fonts;
};

// The installed owner. The menus are reached from the window's thread, the
// input library's queries and hooks, the renderer's threads and the port's
// callbacks, none of which can be handed an object. Until one is installed a
// process-wide owner stands in.
inline FrontendSystem& frontend_system() { return cvowner::InstalledOwner<FrontendSystem>::current(); }

// Installs an owner for its lifetime and puts back the one before. Every
// thread that uses the owner must be done before it goes.
using InstalledFrontendSystem = cvowner::InstalledOwner<FrontendSystem>;

namespace detail {
inline ShownContextsState& contexts_state() { return frontend_system().contexts; }
inline UiLoopState& loop_state() { return frontend_system().loop; }
inline ModsState& mods_state() { return frontend_system().mods; }
inline ProgramState& program_state() { return frontend_system().program; }
inline RendererSideState& renderer_side_state() { return frontend_system().renderer_side; }
inline PagesState& pages_state() { return frontend_system().pages; }
}  // namespace detail

}  // namespace vuderuui
