/* The humming light's steering of sound 419, in single precision: with the
   player's height y, h = -(y + 520) below -520 and 0 above; d = sqrtf(dx^2 +
   dz^2) the camera's distance from the light; s the sine of its bearing turned
   by 6144: volume = (short)(int)(h * (d * s / 50 * -64) / 60); pan =
   (short)(int)(c * 127) with c the cosine of the viewing direction. */
#include <math.h>
#include <stdio.h>
int main(void) {
    const float ys[] = {-520.0f, -600.0f, -520.5f, -1300.0f};
    const float ds[][2] = {{30.0f, 40.0f}, {-12.5f, 7.25f}, {300.0f, -400.0f}};
    const float ss[] = {0.70710677f, -1.0f, 0.3f};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j) {
            const float w = ys[i] + 520.0f;
            const float h = w < 0.0f ? -w : 0.0f;
            const float d = sqrtf(ds[j][0] * ds[j][0] + ds[j][1] * ds[j][1]);
            const float s = ss[j];
            printf("volume %d %d %d\n", i, j, (short)(int)(h * (d * s / 50.0f * -64.0f) / 60.0f));
        }
    const float cs[] = {0.70710677f, -0.5f, 1.0f, -0.0039f};
    for (int k = 0; k < 4; ++k) printf("pan %d %d\n", k, (short)(int)(cs[k] * 127.0f));
    return 0;
}
