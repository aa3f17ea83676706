#pragma once
// The menus' benchmarks lay a whole context out again by giving it a new dp
// ratio, 1 and 1.001 by turns: every element is restyled and laid out, and
// sizes given in px stay as they are.
#include "frontend/engine/context.h"

namespace benchfrontend {

inline void lay_out_anew(docengine::Context& context) {
    const float ratio = context.GetDensityIndependentPixelRatio() == 1.0f ? 1.001f : 1.0f;
    context.SetDensityIndependentPixelRatio(ratio);
    context.Update();
}

}  // namespace benchfrontend
