#include "input/event_hooks.h"

namespace vuderuinput {
namespace {

FrontendHooks frontend;
ControllerHooks controllers;

}  // namespace

void set_frontend_hooks(const FrontendHooks& hooks) { frontend = hooks; }
const FrontendHooks& frontend_hooks() { return frontend; }
void set_controller_hooks(const ControllerHooks& hooks) { controllers = hooks; }
const ControllerHooks& controller_hooks() { return controllers; }

namespace detail {
void reset_event_hooks() {
    frontend = {};
    controllers = {};
}
}  // namespace detail

}  // namespace vuderuinput
