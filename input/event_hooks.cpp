/*
 * Stores the hooks by value in the input system. A setter replaces its whole struct, so a member
 * left null drops the function set earlier, and references from the getters show the new values.
 */
#include "input/event_hooks.h"

#include "input/input_system.h"

namespace vuderuinput {
namespace {

detail::HooksState& hook_state() { return input_system().hooks; }

}  // namespace

void set_frontend_hooks(const FrontendHooks& hooks) { hook_state().frontend = hooks; }
const FrontendHooks& frontend_hooks() { return hook_state().frontend; }
void set_controller_hooks(const ControllerHooks& hooks) { hook_state().controllers = hooks; }
const ControllerHooks& controller_hooks() { return hook_state().controllers; }
void set_host_event_hooks(const HostEventHooks& hooks) { hook_state().host = hooks; }
const HostEventHooks& host_event_hooks() { return hook_state().host; }

}  // namespace vuderuinput
