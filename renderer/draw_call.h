#pragma once
// The draw call the display-list commands build up, so far as the state's own
// operations need it: the texture-rectangle steps. Its attributes, triangles and
// texture records join it with the draw-call accumulation.
#include <cstdint>

namespace VE64 {

struct DrawCall {
    int16_t dsdx = 0;  // texture-rectangle steps, s5.10 fixed point
    int16_t dtdy = 0;

    // Both steps +1.0 or -1.0: a rectangle that copies texels one to one.
    bool hasUnitRectSteps() const { return isUnit(dsdx) && isUnit(dtdy); }

private:
    static bool isUnit(int16_t step) { return step == 0x0400 || step == static_cast<int16_t>(0xFC00); }
};

}  // namespace VE64
