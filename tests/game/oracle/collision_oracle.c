/* The collision routines' formulas compiled for MIPS (tools: mips-oracle): the
   triangle crossing test (integer cross product, range and edge tests scaled by
   n . D), the nearest hit's distance and plane, the contact and slide points, and
   the box entry distance. Prints the rows that test_collision_formulas.cpp holds
   as its golden tables, bit for bit.
   Run: ../shared/tools/mips-oracle tests/game/oracle/collision_oracle.c */
#include <math.h>
#include <stdio.h>
#include <string.h>

/* Raw bits of the float, so that the golden rows compare exactly. */
static unsigned fb(float f) { unsigned u; memcpy(&u, &f, 4); return u; }

/* v holds the three vertices, s and e the segment's start and end, and what the label printed
   after the row. */
typedef struct { int v[3][3]; float s[3], e[3]; const char* what; } Case;

/* The cases: one triangle (its three s16 vertices) and a segment each. */
static const Case kCases[] = {
    {{{0, 0, 0}, {100, 0, 0}, {0, 0, 100}}, {10, -10, 10}, {10, 10, 10}, "front face"},
    {{{0, 0, 0}, {100, 0, 0}, {0, 0, 100}}, {10, 10, 10}, {10, -10, 10}, "back face"},
    {{{0, 0, 0}, {100, 0, 0}, {0, 0, 100}}, {50, -10, 0}, {50, 10, 0}, "on edge v0 v1"},
    {{{0, 0, 0}, {100, 0, 0}, {0, 0, 100}}, {0, -10, 0}, {0, 10, 0}, "on vertex v0"},
    {{{0, 0, 0}, {100, 0, 0}, {0, 0, 100}}, {50, -10, 50}, {50, 10, 50}, "on the hypotenuse"},
    {{{0, 0, 0}, {100, 0, 0}, {0, 0, 100}}, {90, -10, 90}, {90, 10, 90}, "outside the hypotenuse"},
    {{{0, 0, 0}, {100, 0, 0}, {0, 0, 100}}, {50, -10, -20}, {50, 10, 10}, "crosses the plane outside edge v0 v1"},
    {{{0, 0, 0}, {100, 0, 0}, {0, 0, 100}}, {-20, -10, 50}, {10, 10, 50}, "crosses the plane outside edge v2 v0"},
    {{{0, 0, 0}, {100, 0, 0}, {0, 0, 100}}, {10, -10, 10}, {10, 0, 10}, "ends on the plane"},
    {{{0, 0, 0}, {100, 0, 0}, {0, 0, 100}}, {10, 0, 10}, {10, 10, 10}, "starts on the plane"},
    {{{0, 0, 0}, {100, 0, 0}, {0, 0, 100}}, {10, -10, 10}, {10, -5, 10}, "stops short"},
    {{{0, 0, 0}, {100, 0, 0}, {0, 0, 100}}, {10, 0, 10}, {20, 0, 10}, "parallel, in the plane"},
    {{{0, 0, 0}, {100, 0, 0}, {0, 0, 100}}, {10, -5, 10}, {20, -5, 10}, "parallel, in front"},
    {{{0, 0, 0}, {10, 10, 10}, {20, 20, 20}}, {10, -10, 0}, {0, 30, 10}, "degenerate: a line"},
    {{{5, 5, 5}, {5, 5, 5}, {30, 0, 2}}, {5, -10, 5}, {5, 20, 5}, "degenerate: two equal vertices"},
    {{{-37, 12, 5}, {41, -3, 19}, {7, 55, -28}}, {1.3f, -20.7f, 3.1f}, {4.9f, 40.2f, -2.6f}, "slanted, one side"},
    {{{-37, 12, 5}, {41, -3, 19}, {7, 55, -28}}, {4.9f, 40.2f, -2.6f}, {1.3f, -20.7f, 3.1f}, "slanted, other side"},
    {{{-1200, 40, 300}, {900, -75, 1800}, {350, 610, -950}}, {-3.75f, 512.125f, 90.5f}, {17.2f, -480.9f, 101.3f}, "large, fractions"},
    {{{-1200, 40, 300}, {900, -75, 1800}, {350, 610, -950}}, {17.2f, -480.9f, 101.3f}, {-3.75f, 512.125f, 90.5f}, "large, reversed"},
    {{{-30000, -30000, 0}, {30000, -30000, 0}, {0, 30000, 100}}, {0.5f, 0.25f, -50}, {0.5f, 0.25f, 150}, "normal z wraps"},
    {{{-30000, -30000, 0}, {30000, -30000, 0}, {0, 30000, 100}}, {0.5f, 0.25f, 150}, {0.5f, 0.25f, -50}, "normal z wraps, reversed"},
    {{{-30000, -30000, 0}, {30000, -30000, 0}, {0, 30000, 100}}, {0.5f, 0.25f, 150}, {0.5f, 0.25f, -400}, "wrapped plane, long"},
    {{{-30000, -30000, 0}, {30000, -30000, 0}, {0, 30000, 100}}, {0.5f, 0.25f, -400}, {0.5f, 0.25f, 150}, "wrapped plane, long, reversed"},
};

/* The fields after hit are set only on a hit, so read them only then. num / nd is the fraction of
   the segment at which it meets the plane. */
typedef struct { int hit; float n[3], d, num, nd; } Crossing;

/* Tests the segment against the plane's side, then its range, then the three edges, with
   everything scaled by nd so that no division is needed. */
static void crossing(const Case* c, int two_sided, Crossing* out) {
    const int (*v)[3] = c->v;
    /* Unsigned, so that products wrap modulo 2^32 instead of overflowing a signed int. */
    unsigned ax = v[1][0] - v[0][0], ay = v[1][1] - v[0][1], az = v[1][2] - v[0][2];
    unsigned bx = v[2][0] - v[0][0], by = v[2][1] - v[0][1], bz = v[2][2] - v[0][2];
    /* The wrapped bits are read as signed before the conversion to float. In the "normal z wraps"
       rows 60000 * 60000 = 3600000000 becomes -694967296, which turns the normal around. */
    float nx = (float)(int)(ay * bz - az * by), ny = (float)(int)(az * bx - ax * bz), nz = (float)(int)(ax * by - ay * bx);
    float d3[3] = {c->e[0] - c->s[0], c->e[1] - c->s[1], c->e[2] - c->s[2]};
    float nd = nx * d3[0] + ny * d3[1] + nz * d3[2];
    float fv[3][3];
    int i, a;
    out->hit = 0;
    /* One-sided accepts only a segment running against the normal. A parallel segment or a
       degenerate triangle gives nd = 0 and is refused in both modes. */
    if (two_sided ? nd == 0.0f : !(nd < 0.0f)) return;
    for (i = 0; i < 3; ++i)
        for (a = 0; a < 3; ++a) fv[i][a] = (float)v[i][a];
    float d = -(nx * fv[0][0] + ny * fv[0][1] + nz * fv[0][2]);
    /* Negated plane value of the start point. For "front face" the normal is (0, -10000, 0), nd =
       -200000 and num = -100000, so the plane is met halfway. */
    float num = -(nx * c->s[0] + ny * c->s[1] + nz * c->s[2]) - d;
    for (a = 0; a < 3; ++a) {
        float p = d3[a] * num, q = d3[a] * nd;
        /* Says 0 <= num / nd <= 1 without dividing, for either sign of q. The ends count, so a
           segment that starts or stops on the plane passes, and an axis without movement gives 0
           and 0 and passes too. */
        if (!((0.0f <= p && p <= q) || (q <= p && p <= 0.0f))) return;
    }
    /* The crossing point multiplied by nd; for "front face" this is (-2000000, 0, -2000000), or
       (10, 0, 10) once divided. */
    float qs[3] = {c->s[0] * nd + d3[0] * num, c->s[1] * nd + d3[1] * num, c->s[2] * nd + d3[2] * num};
    /* From, to and opposite vertex of each edge. */
    static const int edges[3][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}};
    for (i = 0; i < 3; ++i) {
        int f = edges[i][0], t = edges[i][1], r = edges[i][2];
        float ex = (float)(v[t][0] - v[f][0]), ey = (float)(v[t][1] - v[f][1]), ez = (float)(v[t][2] - v[f][2]);
        /* Edge cross normal: a vector in the triangle's plane at right angles to the edge, used to
           tell the two sides of the edge apart. */
        float mx = ey * nz - ez * ny, my = ez * nx - ex * nz, mz = ex * ny - ey * nx;
        float ms = mx * fv[f][0] + my * fv[f][1] + mz * fv[f][2];
        /* w is the side of the opposite vertex and g the side of the crossing point. ms is
           multiplied by nd in g because qs already carries that factor. */
        float w = (mx * fv[r][0] + my * fv[r][1] + mz * fv[r][2]) - ms;
        float g = (mx * qs[0] + my * qs[1] + mz * qs[2]) - nd * ms;
        /* The point must lie on the opposite vertex's side. g carries the sign of nd, so the
           comparisons flip with it; g = 0 passes, so points on an edge or a vertex count as hits. */
        int pass = nd < 0.0f ? ((w > 0.0f && g <= 0.0f) || (w < 0.0f && g >= 0.0f) || w == 0.0f)
                             : ((w > 0.0f && g >= 0.0f) || (w < 0.0f && g <= 0.0f) || w == 0.0f);
        if (!pass) return;
    }
    out->hit = 1;
    out->n[0] = nx, out->n[1] = ny, out->n[2] = nz;
    out->d = d, out->num = num, out->nd = nd;
}

/* The contact point: where the segment meets the plane, 0.25 back toward S. */
static void contact(const float* s, const float* e, const float* n, float c, float* out) {
    float d[3] = {e[0] - s[0], e[1] - s[1], e[2] - s[2]};
    float len = sqrtf(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    /* Works out the fraction again from the plane, in its own order of operations. The divisor is
       n . D, which must not be zero; a hit from crossing ensures that. */
    float t = (-(n[0] * s[0]) - n[1] * s[1] - n[2] * s[2] - c) / (n[0] * d[0] + n[1] * d[1] + n[2] * d[2]);
    int a;
    /* For "front face" t is 0.5, the plane is met at y = 0 and the step back gives (10, -0.25,
       10). */
    for (a = 0; a < 3; ++a) out[a] = s[a] + d[a] * t - d[a] / (4.0f * len);
}

/* The slide point: E onto the plane, then 0.25 out along the unit normal. */
static void slide(const float* e, const float* n, float d, float* out) {
    float nn = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
    /* Moves E along the normal onto the plane. For "front face" t is 0.001, so y goes from 10 to
       0, and the last term takes it to -0.25. A zero normal makes nn zero and each component a
       NaN. */
    float t = (-n[0] * e[0] - n[1] * e[1] - n[2] * e[2] - d) / nn;
    float len = sqrtf(nn);
    int a;
    for (a = 0; a < 3; ++a) out[a] = e[a] + n[a] * t + n[a] / (4.0f * len);
}

/* Lowest and highest corner of the box, then the segment's start and end. */
typedef struct { short lo[3], hi[3]; float s[3], e[3]; } BoxCase;
static const BoxCase kBoxes[] = {
    {{0, 0, 0}, {10, 10, 10}, {-10, 5, 5}, {20, 5, 5}},
    {{0, 0, 0}, {10, 10, 10}, {20, 5, 5}, {-10, 5, 5}},
    {{0, 0, 0}, {10, 10, 10}, {-10, 5, 5}, {0, 5, 5}},
    {{0, 0, 0}, {10, 10, 10}, {-10, 10, 5}, {20, 10, 5}},
    {{0, 0, 0}, {10, 10, 10}, {-10, -10, 5}, {20, 20, 5}},
    {{0, 0, 0}, {10, 10, 10}, {-10, 5, 5}, {-5, 5, 5}},
    {{0, 0, 0}, {10, 10, 10}, {0, 5, 5}, {-7, 1, 2}},
    {{0, 0, 0}, {10, 10, 10}, {-10, 20, 5}, {20, 20, 5}},
    {{-7, -3, 2}, {11, 9, 13}, {-20.5f, 1.25f, 7.75f}, {30.1f, 4.4f, 9.9f}},
    {{-7, -3, 2}, {11, 9, 13}, {3.3f, 40.7f, -6.1f}, {-1.9f, -12.4f, 21.6f}},
    {{-7, -3, 2}, {11, 9, 13}, {30.1f, 4.4f, 29.9f}, {-20.5f, 1.25f, 0.75f}},
};

/* Returns the squared distance from s to the nearest face crossing, 0 when s is inside and -1 when
   the segment doesn't meet the box. The large start value of best doubles as the mark for no hit. */
static float box_entry(const BoxCase* b) {
    float lo[3], hi[3], best = 2147483648.0f;
    const float *s = b->s, *e = b->e;
    int a, i, j;
    for (a = 0; a < 3; ++a) lo[a] = (float)b->lo[a], hi[a] = (float)b->hi[a];
    /* The bounds are inclusive, so a start on a face also returns 0. */
    if (lo[0] <= s[0] && s[0] <= hi[0] && lo[1] <= s[1] && s[1] <= hi[1] && lo[2] <= s[2] && s[2] <= hi[2]) return 0.0f;
    float d[3] = {e[0] - s[0], e[1] - s[1], e[2] - s[2]};
    float dd = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    for (a = 0; a < 3; ++a) {
        int u = (a + 1) % 3, v = (a + 2) % 3;
        /* Both planes of the axis are tried with both normal directions; the test on den keeps the
           direction that opposes the movement and drops an axis without any. */
        float bounds[2] = {lo[a], hi[a]}, ks[2] = {1.0f, -1.0f};
        for (i = 0; i < 2; ++i)
            for (j = 0; j < 2; ++j) {
                float bound = bounds[i], k = ks[j];
                float den = k * d[a];
                if (!(den < 0.0f)) continue;
                if (!((s[a] <= bound && bound <= e[a]) || (e[a] <= bound && bound <= s[a]))) continue;
                /* Equals k * (bound - s). From x = -10 to 20 against the plane at 0, k is -1, den
                   -30 and num -10, so the entry is a third of the way along. */
                float num = -(k * s[a]) - (-(k * bound));
                float pu = s[u] * den + d[u] * num, pv = s[v] * den + d[v] * num;
                /* den is negative, so the scaled bounds change places: hi * den is the lower one.
                   Points on the box's edges count. */
                if (!(hi[u] * den <= pu && pu <= lo[u] * den && hi[v] * den <= pv && pv <= lo[v] * den)) continue;
                float t = num / den;
                float dist2 = dd * t * t;
                /* Both the near and the far face can pass; the smaller one is the entry. In the
                   first row they give about 100 and 400. */
                if (dist2 < best) best = dist2;
            }
    }
    return best == 2147483648.0f ? -1.0f : best;
}

int main(void) {
    unsigned i;
    printf("// triangle rows: front, two-sided, then for a front hit: dist2, plane, normal x3, contact x3, slide x3\n");
    for (i = 0; i < sizeof kCases / sizeof kCases[0]; ++i) {
        const Case* c = &kCases[i];
        Crossing one, two;
        crossing(c, 0, &one);
        crossing(c, 1, &two);
        printf("    {%u, %d, %d", i, one.hit, two.hit);
        /* Distance, plane and points belong to the one-sided hit; a row hit only from behind stops
           after its two flags. */
        if (one.hit) {
            float d3[3] = {c->e[0] - c->s[0], c->e[1] - c->s[1], c->e[2] - c->s[2]};
            float t = one.num / one.nd;
            /* Squared distance from the start, without a root: for "front face" 400 * 0.5 * 0.5 =
               100. */
            float dist2 = (d3[0] * d3[0] + d3[1] * d3[1] + d3[2] * d3[2]) * t * t;
            float cp[3], sp[3];
            contact(c->s, c->e, one.n, one.d, cp);
            slide(c->e, one.n, one.d, sp);
            printf(", 0x%08X, 0x%08X, {0x%08X, 0x%08X, 0x%08X}, {0x%08X, 0x%08X, 0x%08X}, {0x%08X, 0x%08X, 0x%08X}",
                   fb(dist2), fb(one.d), fb(one.n[0]), fb(one.n[1]), fb(one.n[2]), fb(cp[0]), fb(cp[1]), fb(cp[2]),
                   fb(sp[0]), fb(sp[1]), fb(sp[2]));
        }
        printf("},  // %s\n", c->what);
    }
    {
        /* Pins down the bits that slide yields when the normal has no length, once with 0 / 0 and
           once with a nonzero plane term. */
        float e[3] = {1.5f, -2.0f, 3.25f}, n[3] = {0, 0, 0}, out[3];
        slide(e, n, 0.0f, out);
        printf("// slide point on a zero normal, plane 0: 0x%08X 0x%08X 0x%08X\n", fb(out[0]), fb(out[1]), fb(out[2]));
        slide(e, n, 5.0f, out);
        printf("// slide point on a zero normal, plane 5: 0x%08X 0x%08X 0x%08X\n", fb(out[0]), fb(out[1]), fb(out[2]));
    }
    printf("// box entry distances\n");
    for (i = 0; i < sizeof kBoxes / sizeof kBoxes[0]; ++i) printf("    0x%08X,\n", fb(box_entry(&kBoxes[i])));
    return 0;
}
