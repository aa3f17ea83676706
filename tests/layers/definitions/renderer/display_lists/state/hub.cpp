// The state defines its own members, and what the frame pipeline declares: the
// second is refused.
#include "renderer/display_lists/state/hub.h"
#include "renderer/frame/estimator.h"
namespace VE64 {
void Hub::flush() {}
void Estimator::add(int light) { (void)light; }
}  // namespace VE64
