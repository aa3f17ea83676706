#pragma once
// The one owner of the menus' state for a run (frontend/frontend_state.h). The
// run sequence creates one and installs it for the run; a test installs a fresh
// one to start clean.
//
// Left outside, as the process's: the document engine's caches (fonts, colour
// parser, the documents' lock), the theme's metrics (set once from the style),
// the document id counter (ids stay unique for the process) and the error
// report's hook (fatal exits may run it after a run).

#include "common/installed_owner.h"
#include "frontend/frontend_state.h"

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
