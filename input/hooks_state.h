#pragma once
// The hooks the frontend and the port give the input library, a member of the
// input library's owner.

#include "input/assignment_hooks.h"
#include "input/event_hooks.h"
#include "input/ui_hooks.h"

namespace vuderuinput::detail {

struct HooksState {
    FrontendHooks frontend;
    ControllerHooks controllers;
    HostEventHooks host;
    UiHooks ui;
    AssignmentHooks assignment;
};

}  // namespace vuderuinput::detail
