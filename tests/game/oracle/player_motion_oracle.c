/* Golden values of the player's slide and services as code file 10 computes
 * them, for tests/game/field_player/test_player_slide.cpp and
 * test_player_services.cpp: the slide's fall-line push with sin h 0.8, cos h
 * -0.6, sin b 0.25, cos b 0.96875 and K_x 0.35, K_z 0.45 on the motion
 * (0.5, -, -0.25); its friction 0.9 on level ground; the tilt of orientation
 * angles {300, 7937, 5} by K_tilt 2.75 (and -1.0) and K_tilt_div 1.5; the wall
 * rebound of v = (0.6, -0.1, 0.8) off n = (-0.7, 0.1, -0.7) with K 1.0 and 0.9;
 * the eased approach from (3.3, -2.7) yaw 0x0F00 toward (10.25, 4.5) heading
 * 0x1900, d 1.0, sin a -0.7071068, cos a 0.7071068. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"


static unsigned short tilt_scaled(unsigned short r, double k) {
    int t = (int)(r * k);
    return t < 0 ? 0xFFFF : (unsigned short)t;
}

static int difference(int a, int yaw) {
    int e = a - yaw;
    return (e & 0x1000) ? (e | ~0x1FFF) : (e & 0xFFF);
}

int main(void) {
    volatile float vx = 0.5f, vz = -0.25f, sh = 0.8f, ch = -0.6f, sb = 0.25f, cb = 0.96875f;
    volatile double kx = 0.35, kz = 0.45, friction = 0.9;
    float nx = (float)(vx + kx * sh * sb * cb), nz = (float)(vz + kz * ch * sb * cb);
    printf("slide motion 0x%08X 0x%08X\n", bits(nx), bits(nz));
    printf("level motion 0x%08X 0x%08X\n", bits((float)(nx * friction)), bits((float)(nz * friction)));

    volatile double kt = 2.75, ktn = -1.0, kd = 1.5;
    volatile unsigned short r[3] = {300, 7937, 5};
    for (int i = 0; i < 3; ++i) printf("tilt %d 0x%04X\n", i, (unsigned short)(short)(int)(tilt_scaled(r[i], kt) / kd));
    printf("negative tilt 0x%04X\n", (unsigned short)(short)(int)(tilt_scaled(r[0], ktn) / kd));

    volatile float v[3] = {0.6f, -0.1f, 0.8f}, n[3] = {-0.7f, 0.1f, -0.7f};
    volatile double ks[2] = {1.0, 0.9};
    float dot = v[0] * n[0] + v[1] * n[1] + v[2] * n[2];
    float ln = sqrtf(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    float lv = sqrtf(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    float c = -dot / (ln * lv) * lv / ln;
    for (int k = 0; k < 2; ++k) {
        printf("rebound K %g:", ks[k]);
        for (int i = 0; i < 3; ++i) {
            float w = (float)(ks[k] * (c * n[i]));
            printf(" 0x%08X", bits((float)(2.0 * w + v[i])));
        }
        printf("\n");
    }

    volatile float px = 3.3f, pz = -2.7f, x = 10.25f, z = 4.5f, d = 1.0f, sa = -0.7071068f, ca = 0.7071068f;
    volatile int yaw = 0x0F00, a = 0x1900;
    float tx = x - d * sa, tz = z - d * ca;
    float qx = (float)(px + (double)(tx - px) * 0.25), qz = (float)(pz + (double)(tz - pz) * 0.25);
    float dx = tx - qx, dz = tz - qz;
    float dist = sqrtf(dx * dx + dz * dz);
    int e = difference(a, yaw);
    int yaw2 = (int)(yaw + e * 0.25);
    printf("approach 0x%08X 0x%08X dist 0x%08X yaw 0x%04X\n", bits(qx), bits(qz), bits(dist), (unsigned short)yaw2);
    return 0;
}
