#include "input/assignment_hooks.h"

namespace vuderuinput {
namespace {

AssignmentHooks hooks;

}  // namespace

void set_assignment_hooks(const AssignmentHooks& h) { hooks = h; }

const AssignmentHooks& assignment_hooks() { return hooks; }

namespace detail {
void reset_assignment_hooks() { hooks = {}; }
}  // namespace detail

}  // namespace vuderuinput
