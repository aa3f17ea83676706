/* Golden values of the effect objects' float math, computed on MIPS (mips-oracle):
 * the sparkle sizes, the accumulating sparkle and swelling particle sizes, the
 * pulsing particle's two modes, the drift velocities and the glow-out widening,
 * from the inputs the tests plant (sine and cosine answered by fakes). */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"


int main(void) {
    volatile float sine = 0.70710677f, cosine = -0.38268343f;
    volatile float growth = 0.25f; /* after the step: 0.2 + 0.05 stored as float */
    volatile double g_step = 0.05;
    float grown = (float)((double)0.2f + g_step);
    /* sparkle_state: width = (A + K sin) g, height = (B + L cos) g */
    volatile double sin_k = 1.25, sin_add = 0.75, cos_k = 0.5, cos_add = 1.1;
    float w = (float)((sin_add + sin_k * (double)sine) * (double)grown);
    float h = (float)((cos_add + cos_k * (double)cosine) * (double)grown);
    printf("sparkle_growth 0x%08X\n", bits(grown));
    printf("sparkle_width 0x%08X\nsparkle_height 0x%08X\n", bits(w), bits(h));
    /* sparkle_grow_state: width += (A + 0.5 sin) g from 0.3 */
    volatile float x0 = 0.3f, y0 = 0.6f;
    float wx = (float)((double)x0 + (sin_add + 0.5 * (double)sine) * (double)grown);
    float hy = (float)((double)y0 + (cos_add + 0.5 * (double)cosine) * (double)grown);
    printf("grow_width 0x%08X\ngrow_height 0x%08X\n", bits(wx), bits(hy));
    /* swelling: width += (A + K sin) g */
    float sx = (float)((double)x0 + (sin_add + sin_k * (double)sine) * (double)grown);
    float sy = (float)((double)y0 + (cos_add + cos_k * (double)cosine) * (double)grown);
    printf("swell_width 0x%08X\nswell_height 0x%08X\n", bits(sx), bits(sy));
    /* pulsing second mode: x = (J12 + J14 sin) s; y = s J13 + J12 */
    volatile double j12 = 0.4, j13 = 1.5, j14 = 0.3;
    float px = (float)((j12 + j14 * (double)sine) * (double)grown);
    float py = (float)((double)grown * j13 + j12);
    printf("pulse2_x 0x%08X\npulse2_y 0x%08X\n", bits(px), bits(py));
    /* drift: ((float)r - 100.0) / div for r = 37 and 163 */
    volatile double div_x = 30.0, div_z = 7.0;
    volatile unsigned r1 = 37, r2 = 163;
    float vx = (float)(((double)(float)r1 - 100.0) / div_x);
    float vz = (float)(((double)(float)r2 - 100.0) / div_z);
    printf("drift_x 0x%08X\ndrift_z 0x%08X\n", bits(vx), bits(vz));
    /* emitter scale: ((float)r + 1.0) / 10.0 for r = 4 */
    volatile unsigned r3 = 4;
    printf("emit_scale 0x%08X\n", bits((float)(((double)(float)r3 + 1.0) / 10.0)));
    /* glow-out root widening: x + 0.013 */
    volatile double widen = 0.013;
    volatile float root = 1.0f;
    printf("widen 0x%08X\n", bits((float)((double)root + widen)));
    (void)growth;
    return 0;
}
