/* Areas 40-49's creature event, hovering object and effect models on MIPS,
   over the boot sine table of angle_tables.h:
   - the colour pulse: byte (int)(M cos(s) + N) in double for M, N = 30, 200 at
     s = 100 k and 20, 100 at s = 110 k, k = 0, 1000, 2000, 3000;
   - the slide: 121 steps of x, y, z (single) += 0.1, -0.3, 0.7 in double from 0;
   - the circling eye: x = (float)(10.0 - 15.0 sin a), z = (float)(-6.0 - 15.0 cos a)
     with a = 45 (c + 1) & 0x1FFF at c = 0 and 150;
   - the hovering bob: (float)(sin(30 c) * 2.5 - 2.5) at c = 1, 2, 100, 273;
   - the pulse member: (int)(127.0 sin(30 n mod 8192) + 128.0) at n = 0, 100, 1024, 3072, 65535;
   - the flight: (float)((40.3f - 1.5f) / 20.0) and (float)((-13.1f - -2.25f) / 20.0);
   - the camera back: (float)(5.0f - 40.0 sin 1000) and (float)(2.0f - 40.0 cos 1000). */
#include <stdio.h>
#include "angle_tables.h"
#include "oracle_bits.h"

static float bsin(unsigned a) {
    a &= 0x1FFF;
    if (a < 2048) return at_boot_sine(a);
    if (a < 4096) return at_boot_sine(4096 - a);
    if (a < 6144) return -at_boot_sine(a - 4096);
    return -at_boot_sine(8192 - a);
}
static float bcos(unsigned a) {
    a &= 0x1FFF;
    if (a < 2048) return at_boot_sine(2048 - a);
    if (a < 4096) return -at_boot_sine(a - 2048);
    if (a < 6144) return -at_boot_sine(6144 - a);
    return at_boot_sine(a - 6144);
}

int main(void) {
    for (unsigned k = 0; k < 4000; k += 1000) {
        const unsigned q1 = (unsigned char)(int)(30.0 * bcos((100 * k) % 8192) + 200.0);
        const unsigned q2 = (unsigned char)(int)(20.0 * bcos((110 * k) % 8192) + 100.0);
        printf("pulse k %u q1 %u q2 %u\n", k, q1, q2);
    }
    float x = 0.0f, y = 0.0f, z = 0.0f;
    for (int i = 0; i < 121; ++i) {
        x = (float)(x + 0.1);
        y = (float)(y + -0.3);
        z = (float)(z + 0.7);
    }
    printf("slide 0x%08Xu 0x%08Xu 0x%08Xu\n", bits(x), bits(y), bits(z));
    const unsigned cs[2] = {0, 150};
    for (int i = 0; i < 2; ++i) {
        const unsigned a = (45u * (cs[i] + 1u)) & 0x1FFF;
        const float ex = (float)(10.0f - 15.0 * bsin(a)), ez = (float)(-6.0f - 15.0 * bcos(a));
        printf("circle c %u eye 0x%08Xu 0x%08Xu\n", cs[i], bits(ex), bits(ez));
    }
    const unsigned bobs[4] = {1, 2, 100, 273};
    for (int i = 0; i < 4; ++i) printf("bob c %u 0x%08Xu\n", bobs[i], bits((float)(bsin((bobs[i] * 30u) & 0x1FFF) * 2.5 - 2.5)));
    const unsigned ns[5] = {0, 100, 1024, 3072, 65535};
    for (int i = 0; i < 5; ++i) printf("pulse member n %u %d\n", ns[i], (int)(127.0 * bsin((30u * ns[i]) % 8192u) + 128.0));
    printf("flight vx 0x%08Xu vz 0x%08Xu\n", bits((float)((40.3f - 1.5f) / 20.0)), bits((float)((-13.1f - -2.25f) / 20.0)));
    printf("back eye 0x%08Xu 0x%08Xu\n", bits((float)(5.0f - 40.0 * bsin(1000))), bits((float)(2.0f - 40.0 * bcos(1000))));
    return 0;
}
