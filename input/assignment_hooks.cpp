/*
 * Keeps the menu callbacks inside the input system object, so the setter and the getter share one
 * copy.
 */
#include "input/assignment_hooks.h"

#include "input/input_system.h"

namespace vuderuinput {
namespace {

AssignmentHooks& assignment_hook_set() { return input_system().hooks.assignment; }

}  // namespace

void set_assignment_hooks(const AssignmentHooks& h) { assignment_hook_set() = h; }

const AssignmentHooks& assignment_hooks() { return assignment_hook_set(); }

}  // namespace vuderuinput
