/* Synthetic angle tables, computed the same way bit for bit by the tests (x86-64)
   and by camera_oracle.c (MIPS under qemu): series in double precision with
   square roots and floors only, so no libm routine that may differ between the
   two takes part. Plain C, included by both. */
#ifndef CV_TESTS_ANGLE_TABLES_H
#define CV_TESTS_ANGLE_TABLES_H

#include <math.h>
#include <stdint.h>

#define AT_PI 3.14159265358979311600

/* sin x for 0 <= x <= pi / 2 by its series. */
static double at_sin(double x) {
    double term = x, sum = x;
    for (int k = 1; k < 12; ++k) {
        term = -term * x * x / ((2.0 * k) * (2.0 * k + 1.0));
        sum = sum + term;
    }
    return sum;
}
/* atan t for 0 <= t <= 1: halved once, then its series. */
static double at_atan(double t) {
    const double u = t / (1.0 + sqrt(1.0 + t * t));
    double term = u, sum = u;
    for (int k = 1; k < 40; ++k) {
        term = -term * u * u;
        sum = sum + term / (2.0 * k + 1.0);
    }
    return 2.0 * sum;
}
static int32_t at_round(double v) { return (int32_t)floor(v + 0.5); }

/* The boot segment's quarter wave of 2049 sines and 2049 arctangents of m / 2048. */
static float at_boot_sine(uint32_t i) { return (float)at_sin(i * (2.0 * AT_PI / 8192.0)); }
static int16_t at_boot_atan(uint32_t m) { return (int16_t)at_round(at_atan(m / 2048.0) * 8192.0 / (2.0 * AT_PI)); }

/* The main segment's 257 sine and cosine pairs of k / 1024 of a turn. */
static float at_sin1024(uint32_t k) { return (float)at_sin(k * (2.0 * AT_PI / 1024.0)); }
static float at_cos1024(uint32_t k) { return (float)at_sin((256 - k) * (2.0 * AT_PI / 1024.0)); }

/* The arctangent of r / 8192 in 65536 units, its low byte the fine table and the
   first ratio of each next 256 units the coarse thresholds. */
static int32_t at_angle16(uint32_t r) { return at_round(at_atan(r / 8192.0) * 65536.0 / (2.0 * AT_PI)); }
static uint8_t at_fine(uint32_t r) { return (uint8_t)(at_angle16(r) & 0xFF); }
static uint16_t at_threshold(uint32_t j) {
    uint32_t r = 0;
    while (r < 8192 && at_angle16(r) < (int32_t)((j + 1) * 256)) ++r;
    return (uint16_t)r;
}

/* The float arctangent's 513 first-octant angles in radians. */
static float at_octant(uint32_t i) { return (float)at_atan(i / 512.0); }

#endif
