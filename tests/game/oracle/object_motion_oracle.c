/* The object motion, facing and transition formulas compiled for MIPS (tools:
   mips-oracle): the fall step, the turn of object_face_point, the steering
   toward a point with its overshoot test, the approach sector's angle test, the
   pieces' motion and angles and the snapshot fade's alpha. Prints the rows that
   test_object_motion.cpp and test_transition_objects.cpp hold as golden tables.
   Run: ../shared/tools/mips-oracle tests/game/oracle/object_motion_oracle.c */
#include <math.h>
#include <stdio.h>
#include <string.h>

static unsigned fb(float f) { unsigned u; memcpy(&u, &f, 4); return u; }
static float table_sine(unsigned i) { return (float)sin(i * 2.0 * M_PI / 8192.0); }
/* Folds the angle onto the first quarter. The boundaries are inclusive, so 4096 gives
   table_sine(0), a positive zero. A negative int argument converts to unsigned and still masks to
   the right angle. */
static float tsin(unsigned a) {
    a &= 0x1FFF;
    if (a <= 2048) return table_sine(a);
    if (a <= 4096) return table_sine(4096 - a);
    if (a <= 6144) return -table_sine(a - 4096);
    return -table_sine(8192 - a);
}
/* Cosine is the sine a quarter turn ahead; tsin masks the sum. */
static float tcos(unsigned a) { return tsin(a + 2048); }

static void fall(void) {
    static const unsigned char g[] = {0, 1, 25};
    static const float v[] = {-10.5f, -10.0f, -9.99f, -9.5f, -1.1f, -1.0f, -0.99f, -0.5f, -0.49f, -0.2f, 0.0f, 0.2f, 0.8f, 1.0f};
    static const float m[] = {0.5f, 1.0f};
    printf("// fall: gravity, vy, m -> vy\n");
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < (int)(sizeof v / sizeof v[0]); ++j)
            for (int k = 0; k < 2; ++k) {
                /* Gravity is in twenty-fifths of a unit per frame. The subtraction is done in
                   double and rounded to float once, before the limits are tested. */
                float vy = (float)((double)v[j] - (double)g[i] / 25.0);
                /* Falling speed is capped at 10, and a slow fall is raised to at least m, while
                   zero and upward speeds pass unchanged. With gravity 25, 0.2 becomes -0.8: m = 1
                   turns that into -1, m = 0.5 leaves it. */
                if (vy < -10.0) vy = -10.0f;
                else if (-m[k] < vy && vy < 0.0f) vy = -m[k];
                printf("{%u, 0x%08Xu, 0x%08Xu, 0x%08Xu},\n", g[i], fb(v[j]), fb(m[k]), fb(vy));
            }
}

static void turn(void) {
    static const int t[][3] = {{100, 100, 0}, {100, 100, 1}, {4195, 100, 50}, {4195, 100, 4095}, {4195, 100, 4096},
                               {4196, 100, 50}, {4196, 100, 4096}, {4196, 100, 4097}, {8191, 0, 1}, {8191, 0, 2},
                               {0, 8191, 1}, {0, 8191, 2}, {100, -8000, 30}, {5000, 200, 0}, {50, 8100, 100},
                               {3000, 1000, -5}, {3000, 1000, 2000}, {3000, 1000, 2001}, {1000, 3000, 2000}};
    printf("// turn: target, current, maximum -> result, heading\n");
    for (unsigned i = 0; i < sizeof t / sizeof t[0]; ++i) {
        int target = t[i][0], current = (short)t[i][1], maximum = (short)t[i][2];
        /* Bit 12 of the difference tells the direction of the shorter way round. From 8191 to 0
           the difference is -8191, whose bit 12 is clear, and the low bits give a turn of +1. An
           exact half turn, 4096, counts as negative. */
        int diff = target - current, neg = (diff & 0x1000) != 0;
        int mag = neg ? -(diff | ~0x1FFF) : (diff & 0xFFF);
        int r, h;
        /* Result 0 means the target is reached, 1 a turn upward and 2 a turn downward. The
           comparison is strict: from 1000 to 3000 with maximum 2000 the heading becomes 3000 but
           the result is still 1; maximum 2001 gives 0. */
        if ((double)maximum > (double)mag) { r = 0; h = (short)target; }
        else { r = neg ? 2 : 1; h = (short)((neg ? current - maximum : current + maximum) & 0x1FFF); }
        printf("{%d, %d, %d, %d, %d},\n", target, current, maximum, r, h);
    }
}

static void steer(void) {
    static const float c[][7] = {
        {0, 0, 0, 10, 0, 0, 1},      {0, 0, 0, 10, 5, -3, 2.5f}, {0, 0, 0, 1, 1, 1, 5},
        {1.5f, 2, -3, 1.5f, 2, -3, 1}, {1.5f, 2, -3, 9, 9, 9, 0}, {0, 0, 0, 3, 0, 4, 5},
        {0.1f, -7.3f, 12.9f, 33.3f, -1.25f, 0.7f, 4.5f}, {100, 50, -20, 99.5f, 50, 80, 3},
        {-5, 0, 0, 5, 0.001f, 0, 10}, {0, 0, 0, 0, 0, 2, 2}};
    printf("// steer: p[3], t[3], speed -> v[3], p[3], result (3D)\n");
    for (unsigned i = 0; i < sizeof c / sizeof c[0]; ++i) {
        float p[3] = {c[i][0], c[i][1], c[i][2]}, t[3] = {c[i][3], c[i][4], c[i][5]}, s = c[i][6], d[3], v[3];
        int r = 1;
        for (int k = 0; k < 3; ++k) d[k] = t[k] - p[k];
        float dist = sqrtf((d[0] * d[0] + d[1] * d[1]) + d[2] * d[2]);
        /* Catches both zero speed and zero distance, so the division below never has a zero
           divisor here. */
        if (s * dist == 0.0f) { v[0] = v[1] = v[2] = 0; r = 0; }
        else {
            for (int k = 0; k < 3; ++k) v[k] = d[k] / dist * s;
            for (int k = 0; k < 3; ++k) {
                double td = t[k], pd = p[k], vd = v[k];
                /* A negative product means the step would carry this axis past the target. One
                   such axis is enough to snap the whole position and clear the velocity. Landing
                   exactly gives zero and does not count: 2 away at speed 2 still returns 1, with p
                   not advanced. */
                if ((td - (pd + vd)) * (td - pd) < 0.0) {
                    for (int q = 0; q < 3; ++q) { p[q] = t[q]; v[q] = 0; }
                    r = 0;
                    break;
                }
            }
        }
        printf("{%d, {0x%08Xu, 0x%08Xu, 0x%08Xu}, {0x%08Xu, 0x%08Xu, 0x%08Xu}, %d},\n", i, fb(v[0]), fb(v[1]), fb(v[2]),
               fb(p[0]), fb(p[1]), fb(p[2]), r);
    }
}

static void sector(void) {
    /* atan2 answers in call order (dirA, from X, from A), player heading, flag */
    static const int c[][5] = {{0, 0, 0, 4096, 0},    {0, 0, 0, 4096 + 1024, 0}, {0, 0, 0, 4096 + 1025, 0},
                               {0, 512, 0, 0, 1},     {0, 513, 513, 0, 1},       {0, 8000, 8000, 4000, 0},
                               {6000, 6100, 5900, 1800, 0}, {6000, 6000, 100, 0, 1}, {4096, 4096, 4096, 0, 0},
                               {4095, 4095, 4095, 8191, 0}, {100, 7900, 200, 3000, 0}};
    printf("// sector: dirA, s raw, m raw, heading, flag -> result\n");
    for (unsigned i = 0; i < sizeof c / sizeof c[0]; ++i) {
        int dir = c[i][0];
        /* Brings the direction into -4096..4095 before the differences are taken. */
        if (dir & 0x1000) dir -= 8192;
        int s = c[i][1] - dir, m = c[i][2] - dir;
        /* s only selects how to fold; the size comes from m. With direction 0 and both raw angles
           8000, bit 12 is set and the result is 192, within the limit of 512. */
        int mag = (s & 0x1000) ? -(m | ~0x1FFF) : (m & 0x1FFF), r;
        if (mag > 512) r = 0;
        else if (c[i][4]) r = 1;
        else {
            /* Adding half a turn makes f zero when the heading is directly opposite dir, so up to
               1024 units, an eighth of a turn, either side passes. With dir 0, heading 5120 passes
               and 5121 fails. A set flag skips this test. */
            int j = (short)((short)c[i][3] - dir + 4096);
            int f = (j & 0x1000) == 0 ? (j & 0xFFF) : -(j | ~0x1FFF);
            r = f <= 1024;
        }
        printf("{%d, %d, %d, %d, %d, %d},\n", c[i][0], c[i][1], c[i][2], c[i][3], c[i][4], r);
    }
}

static void pieces(void) {
    /* piece i of n = 38 from x = y = z = 0 and angles 0, 0x1000, 0 (as the set-up leaves
       them), after one frame and after 62 frames (the last before the end) */
    printf("// pieces: i, frames -> x, y, z, ax, ay, az\n");
    static const int ids[] = {1, 2, 19, 37, 38, 77};
    static const int frames[] = {1, 62};
    for (unsigned q = 0; q < sizeof ids / sizeof ids[0]; ++q)
        for (int fr = 0; fr < 2; ++fr) {
            float x = 0, y = 0, z = 0;
            short ax = 0, ay = 0x1000, az = 0;
            for (int f = 0; f < frames[fr]; ++f) {
                /* Integer division spreads the pieces round the circle: piece 1 gets o = 215 and a
                   = 430. Piece 19 gets o = 4096, so a is a full turn and it moves straight along
                   y. */
                int o = 8192 * ids[q] / 38, a = 2 * o;
                x = (float)((double)x + (double)tsin(a));
                y = (float)((double)y + (double)tcos(a));
                z = (float)((double)z + 1.0);
                int w = (int)(1.5 * o);
                /* The angles are truncated to whole units after each frame, so the lost fractions
                   add up and the loop cannot be replaced by one multiplication. Piece 1 gains
                   about 13.69 a frame but keeps 13, reaching 806 after 62 frames instead of 848. */
                ax = (short)(int)((double)ax + 56.0 * (double)tsin(w));
                ay = (short)(int)((double)ay + 56.0 * (double)tcos(w));
                az = (short)(int)((double)az + 56.0 * (double)tcos(w));
            }
            printf("{%d, %d, 0x%08Xu, 0x%08Xu, 0x%08Xu, %d, %d, %d},\n", ids[q], frames[fr], fb(x), fb(y), fb(z), ax, ay, az);
        }
}

static void fade(void) {
    static const double step[] = {1.5, 0.7, 2.0};
    printf("// fade: step -> frames, first alphas, last alpha\n");
    for (int k = 0; k < 3; ++k) {
        float level = 127.0f;
        int frames = 0, a0 = -1, a1 = -1, last = -1;
        for (;;) {
            int v = (int)(level * 2.0);
            int a = v < 0 ? 255 : (v & 0xFF);
            if (frames == 0) a0 = a;
            if (frames == 1) a1 = a;
            last = a;
            ++frames;
            level = (float)(level - step[k]);
            /* Tested after the alpha has been taken, so alphas come only from positive levels.
               Step 2.0 gives 64 frames, starting 254, 250 and ending at 2, and leaves the level at
               -1. */
            if (level <= 0.0) break;
        }
        printf("{%.17g, %d, %d, %d, %d, 0x%08Xu},\n", step[k], frames, a0, a1, last, fb(level));
    }
}

int main(void) {
    fall();
    turn();
    steer();
    sector();
    pieces();
    fade();
    return 0;
}
