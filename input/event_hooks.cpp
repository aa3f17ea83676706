#include "input/event_hooks.h"

namespace vuderuinput {
namespace {

FrontendHooks frontend;
ControllerHooks controllers;
HostEventHooks host;

}  // namespace

void set_frontend_hooks(const FrontendHooks& hooks) { frontend = hooks; }
const FrontendHooks& frontend_hooks() { return frontend; }
void set_controller_hooks(const ControllerHooks& hooks) { controllers = hooks; }
const ControllerHooks& controller_hooks() { return controllers; }
void set_host_event_hooks(const HostEventHooks& hooks) { host = hooks; }
const HostEventHooks& host_event_hooks() { return host; }

namespace detail {
void reset_event_hooks() {
    frontend = {};
    controllers = {};
    host = {};
}
}  // namespace detail

}  // namespace vuderuinput
