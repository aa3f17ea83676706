// The editor defines a member the state declares, as renderer/definitions_up.txt
// lists: passes.
#include "renderer/display_lists/state/hub.h"
namespace VE64 {
void Hub::flush() {}
}  // namespace VE64
