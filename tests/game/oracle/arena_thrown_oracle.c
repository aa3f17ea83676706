/* File 18's thrown objects: the particle's place around the ring,
   x + (r1 - 100) / 5, y + 10 + (r2 - 100) / 5 + h, z + (r3 - 100) / 5 in double
   stored as floats; the volley's launch velocity float(double(sin a) * 10.0)
   and float(double(cos a) * 10.0) with a = heading + offset kept to 16 bits,
   the sines from the boot segment's quarter wave (angle_tables.h). */
#include <stdio.h>
#include <stdint.h>
#include "angle_tables.h"
#include "oracle_bits.h"
static void place(float x, float y, float z, unsigned r1, unsigned r2, unsigned r3, double h) {
    volatile float vx = x, vy = y, vz = z;
    volatile double vh = h;
    float px = (float)((double)vx + ((double)r1 - 100.0) / 5.0);
    float py = (float)((double)vy + 10.0 + ((double)r2 - 100.0) / 5.0 + vh);
    float pz = (float)((double)vz + ((double)r3 - 100.0) / 5.0);
    printf("place {%.9gf, %.9gf, %.9gf, %u, %u, %u, %.1f, 0x%08Xu, 0x%08Xu, 0x%08Xu},\n", x, y, z, r1, r2, r3, h, bits(px),
           bits(py), bits(pz));
}
/* angle_sin of a 13-bit angle from the quarter wave. */
static float table_sin(uint32_t a) {
    a &= 0x1FFF;
    if (a <= 2048) return at_boot_sine(a);
    if (a <= 4096) return at_boot_sine(4096 - a);
    if (a <= 6144) return -at_boot_sine(a - 4096);
    return -at_boot_sine(8192 - a);
}
static void launch(int16_t heading, int offset) {
    uint16_t a = (uint16_t)(heading + offset);
    volatile float s = table_sin(a), c = table_sin((uint32_t)a + 2048);
    float vx = (float)((double)s * 10.0), vz = (float)((double)c * 10.0);
    printf("launch {%d, %d, %u, 0x%08Xu, 0x%08Xu, 0x%08Xu, 0x%08Xu},\n", heading, offset, a & 0x1FFF, bits(s), bits(c),
           bits(vx), bits(vz));
}
int main(void) {
    place(10.0f, 200.0f, -35.0f, 100, 100, 100, 0.0);
    place(10.0f, 200.0f, -35.0f, 0, 0, 0, 0.0);
    place(10.0f, 200.0f, -35.0f, 199, 199, 199, 0.0);
    place(0.0f, 150.0f, 442.0f, 100, 100, 100, 40.0);
    place(-123.4f, 201.3f, 77.7f, 37, 151, 3, 0.0);
    launch(100, -256);
    launch(100, -128);
    launch(100, 128);
    launch(100, 256);
    launch(-32700, -256);
    return 0;
}
