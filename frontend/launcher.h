#pragma once
// The launcher's context as the UI loop needs it: made at UI start, shown by the
// loop whenever nothing else is shown before a game starts, and updated once per
// frame while shown. The launcher menu itself (its games and options) is built
// by the program through the update callback until the launcher menu exists.

#include <functional>

#include "frontend/ui_ids.h"

namespace vuderuui {

// Creates the launcher's context; a second call keeps the one there is.
void init_launcher_menu();
// The launcher's context, -1 before `init_launcher_menu` (or after the UI's
// contexts were torn down).
ContextId get_launcher_context();
// The launcher's per-frame update: opens its context, runs the callback, closes
// it. Nothing happens before `init_launcher_menu`.
void update_launcher_menu();
// The callback of the per-frame update, run with the launcher's context open.
void set_launcher_update_callback(std::function<void(ContextId)> callback);

}  // namespace vuderuui
