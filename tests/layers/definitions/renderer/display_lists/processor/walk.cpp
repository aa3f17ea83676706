// The processor defines its own class, a class and a helper of its own file (the
// helper named as the state's function), and, refused, a member and a function
// the state declares.
#include "renderer/display_lists/processor/walk.h"
namespace VE64 {
namespace {
struct Local {
    void step();
};
void Local::step() {}
int stepCount(int steps) { return steps; }
}  // namespace
void Walk::walk(const Command& command) { (void)stepCount(command.word); }
void Hub::complete() {}
int stepCount(const Hub&) { return 0; }
}  // namespace VE64
