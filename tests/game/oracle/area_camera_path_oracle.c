/* The lift camera path's fitted move: from eye (1.5, 2.0, 3.25) to (4.0, 6.5,
   15.0) and look-at (0.0, 0.0, 0.0) to (1.0, 1.0, 1.0) over n = 7 frames:
   e = sqrtf((dx*dx + dy*dy) + dz*dz), rates e / 7.0f and l / 7.0f in single. */
#include <math.h>
#include <stdio.h>
#include "oracle_bits.h"
int main(void) {
    const float dx = 4.0f - 1.5f, dy = 6.5f - 2.0f, dz = 15.0f - 3.25f;
    const float e = sqrtf(dx * dx + dy * dy + dz * dz), l = sqrtf(1.0f * 1.0f + 1.0f * 1.0f + 1.0f * 1.0f);
    printf("eye rate 0x%08Xu look rate 0x%08Xu\n", bits(e / 7.0f), bits(l / 7.0f));
    return 0;
}
