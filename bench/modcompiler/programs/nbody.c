/* N-body: five bodies under gravity in doubles, stepped `scale` times with a
   symplectic Euler step (velocities from every pair, then positions), the
   energy measured before and after; the result folds the energy's and the
   positions' bits. */
// cv-cflags: -fno-math-errno
// cv-call: prog_nbody 3
// cv-bench: prog_nbody 16
typedef unsigned int u32;
typedef unsigned long long u64;

struct body {
    double x, y, z, vx, vy, vz, mass;
};

#define PI 3.141592653589793
#define SOLAR_MASS (4 * PI * PI)
#define DAYS_PER_YEAR 365.24

static struct body bodies[5];

// Each row holds position, velocity and mass in the order start() reads them. Velocities are per
// day and masses are fractions of SOLAR_MASS, so start() multiplies them by DAYS_PER_YEAR and
// SOLAR_MASS.
static const double kStart[5][7] = {
    {0, 0, 0, 0, 0, 0, 1},
    {4.84, -1.16, -0.10, 1.66e-03, 7.70e-03, -6.90e-05, 9.55e-04},
    {8.34, 4.12, -0.40, -2.77e-03, 5.00e-03, 2.30e-05, 2.86e-04},
    {12.89, -15.11, -0.22, 2.96e-03, 2.37e-03, -2.96e-05, 4.37e-05},
    {15.38, -25.92, 0.18, 2.68e-03, 1.63e-03, -9.51e-05, 5.15e-05},
};

static void start(void) {
    double px = 0, py = 0, pz = 0;
    for (int i = 0; i < 5; ++i) {
        struct body* b = &bodies[i];
        b->x = kStart[i][0];
        b->y = kStart[i][1];
        b->z = kStart[i][2];
        b->vx = kStart[i][3] * DAYS_PER_YEAR;
        b->vy = kStart[i][4] * DAYS_PER_YEAR;
        b->vz = kStart[i][5] * DAYS_PER_YEAR;
        b->mass = kStart[i][6] * SOLAR_MASS;
        px += b->vx * b->mass;
        py += b->vy * b->mass;
        pz += b->vz * b->mass;
    }
    // Gives body 0 the momentum opposite to the sum of the others, so the total starts at zero and
    // the system does not drift. Its row has zero velocity, so it added nothing to the sums, and
    // its mass of 1 * SOLAR_MASS is why that is the divisor.
    bodies[0].vx = -px / SOLAR_MASS;
    bodies[0].vy = -py / SOLAR_MASS;
    bodies[0].vz = -pz / SOLAR_MASS;
}

static double energy(void) {
    double e = 0;
    for (int i = 0; i < 5; ++i) {
        const struct body* b = &bodies[i];
        e += 0.5 * b->mass * (b->vx * b->vx + b->vy * b->vy + b->vz * b->vz);
        // Starting at i + 1 takes each pair once; a full inner loop would count the potential
        // twice and divide by zero at j == i.
        for (int j = i + 1; j < 5; ++j) {
            const struct body* c = &bodies[j];
            const double dx = b->x - c->x, dy = b->y - c->y, dz = b->z - c->z;
            e -= b->mass * c->mass / __builtin_sqrt(dx * dx + dy * dy + dz * dz);
        }
    }
    return e;
}

static void advance(double dt) {
    for (int i = 0; i < 5; ++i) {
        struct body* b = &bodies[i];
        for (int j = i + 1; j < 5; ++j) {
            struct body* c = &bodies[j];
            const double dx = b->x - c->x, dy = b->y - c->y, dz = b->z - c->z;
            const double d2 = dx * dx + dy * dy + dz * dz;
            // dt over the cubed distance: multiplied by dx it gives direction and inverse square
            // together. At distance 2 along x with dt 0.01, d2 is 4 and mag is 0.01 / 8 = 0.00125,
            // so dx * mag is 0.0025, which is 0.01 / 4.
            const double mag = dt / (d2 * __builtin_sqrt(d2));
            b->vx -= dx * c->mass * mag;
            b->vy -= dy * c->mass * mag;
            b->vz -= dz * c->mass * mag;
            c->vx += dx * b->mass * mag;
            c->vy += dy * b->mass * mag;
            c->vz += dz * b->mass * mag;
        }
    }
    // Positions move only after every pair has been handled; moving a body inside the loop above
    // would let later pairs see a mix of old and new places.
    for (int i = 0; i < 5; ++i) {
        struct body* b = &bodies[i];
        b->x += dt * b->vx;
        b->y += dt * b->vy;
        b->z += dt * b->vz;
    }
}

static u32 fold(u32 h, double d) {
    // The union exposes the bits of the double, so a difference in the last place changes the
    // result. Reordering the arithmetic above can therefore change what prog_nbody returns.
    union {
        double d;
        u64 u;
    } v;
    v.d = d;
    return (h * 33u) ^ (u32)v.u ^ (u32)(v.u >> 32);
}

u32 prog_nbody(u32 scale) {
    start();
    u32 h = fold(5381u, energy());
    for (u32 step = 0; step < scale * 100u; ++step) advance(0.01);
    h = fold(h, energy());
    for (int i = 0; i < 5; ++i) h = fold(fold(fold(h, bodies[i].x), bodies[i].y), bodies[i].z);
    return h;
}
