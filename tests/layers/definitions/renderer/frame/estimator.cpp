// The frame pipeline defines its own class: passes.
#include "renderer/frame/estimator.h"
namespace VE64 {
void Estimator::add(int) {}
}  // namespace VE64
