#pragma once
// The launcher's records of a run (launcher_menu.cpp), used on the UI thread:
// its context and menu, the callbacks registered for its building and updates,
// the program's dump check, and the dump importer tests put in place of the
// runtime's.

#include "frontend/launcher_menu.h"
#include "frontend/ui_ids.h"

namespace vuderuui::detail {

struct LauncherState {
    ContextId context;
    LauncherMenu* menu = nullptr;
    LauncherCallback init_callback;
    LauncherCallback update_callback;
    RomImporter importer;
    DumpCheckHook dump_check;
};

}  // namespace vuderuui::detail
