/* The player camera's formulas that mix single and double precision, compiled
   for MIPS (tools: mips-oracle): prints the bits that test_player_camera.cpp
   holds as its tables. The tuning constants are those the test plants.
   Run: ../shared/tools/mips-oracle tests/game/oracle/player_camera_oracle.c */
#include <math.h>
#include <stdio.h>
#include <string.h>

static const double DEAD_ZONE = 0.5, DISTANCE = 75.3, LOOK_GAIN = 0.3;

static unsigned fb(float f) { unsigned u; memcpy(&u, &f, 4); return u; }

/* A normal-mode frame at yaw 0 (look-at and player on the eye's z line, desired
   yaw 0, no hold, no geometry): look-at x, y, eye x, y and the side value. */
static void normal_yaw0(float ex, float ey, float lx, float ly, float px, float py, float zoom) {
    const float ox = lx - px, oz = 0.0f;
    const float oy = (float)((double)ly - ((double)py + 15.0));
    const float d3 = sqrtf(ox * ox + oy * oy + oz * oz);
    float nlx = lx, nly = ly;
    if ((double)d3 > DEAD_ZONE) {
        nlx = (float)((double)lx - (double)ox * 0.0625);
        nly = (float)((double)ly - (double)oy * 0.0625);
    }
    const float dx = lx - ex;
    const float h = sqrtf(dx * dx);
    const float ramp = (float)(((double)(float)10 / 10.0) * ((double)(float)10 / 10.0));
    float h1 = 75.0f;
    if ((double)h < DISTANCE - ramp * 0.5 || (double)h > DISTANCE + ramp * 0.5)
        h1 = (float)((double)h - ((double)h - DISTANCE) * 0.125);
    const float nex = nlx - h1 * 1.0f;
    const double target = (double)py + 25.0 + (double)zoom;
    const float diff = (float)((double)ey - target);
    float ney;
    if (diff > 1.0) ney = ey - ramp;
    else if (diff < -1.0) ney = ey + ramp;
    else ney = (float)target;
    const float sx = nlx - px;
    const float side = 1.0f * sqrtf(sx * sx + 0.0f * 0.0f);
    printf("    {0x%08X, 0x%08X, 0x%08X, 0x%08X, 0x%08X},\n", fb(nlx), fb(nly), fb(nex), fb(ney), fb(side));
}

/* The height re-centre of a held normal-mode frame: the new eye y. */
static void recentre(float prev, float py, float zoom) {
    const float y = (float)((double)prev + (((double)py + 25.0 + (double)zoom) - (double)prev) * 0.125);
    printf("    {0x%08X},\n", fb(y));
}

/* An action-mode frame at yaw 0 with the player moved along x from the saved
   position: look-at x and y. */
static void action_yaw0(float plx, float ply, float px, float py, float saved_x) {
    const float mx = px - saved_x;
    const float step = sqrtf(mx * mx + 0.0f * 0.0f);
    const double above = (double)py + 15.0;
    const float ly1 = (float)((double)ply + (above - (double)ply) / 2.0);
    const float ystep = (float)(LOOK_GAIN * (double)step);
    const float yd = (float)((double)ly1 - above);
    float ly;
    if (yd > ystep) ly = ly1 - ystep;
    else if (yd < -ystep) ly = ly1 + ystep;
    else ly = (float)above;
    const float side_x = -0.0f; /* the side value times cos(0x1800) */
    const float lx = (float)((double)plx + (double)((px + side_x) - plx) * 0.25);
    printf("    {0x%08X, 0x%08X},\n", fb(lx), fb(ly));
}

int main(void) {
    printf("normal_yaw0 (look x, look y, eye x, eye y, side)\n");
    normal_yaw0(-60.1f, 20.3f, 10.7f, 16.1f, 0.3f, 0.7f, 0.0f);
    normal_yaw0(-90.0f, 27.9f, 3.3f, 13.37f, 1.1f, 1.9f, 15.0f);
    normal_yaw0(-5.2f, 15.05f, 70.05f, 10.01f, 69.9f, -4.99f, -10.0f);
    normal_yaw0(-74.9f, 25.6f, 0.1f, 15.1f, 0.1f, 0.3f, 0.0f);
    normal_yaw0(-30.02f, 15.8f, 10.7f, 16.1f, 0.3f, 0.3f, -10.0f);
    normal_yaw0(-60.0f, 39.9f, 11.3f, 14.2f, 9.1f, -0.37f, 15.0f);
    normal_yaw0(-40.72f, 20.3f, 0.0f, 16.1f, 0.0f, 0.7f, 0.0f);
    printf("recentre (eye y)\n");
    recentre(20.3f, 0.7f, 0.0f);
    recentre(31.7f, -2.3f, 15.0f);
    recentre(-4.1f, 0.1f, -10.0f);
    recentre(-4.1f, 0.1f, 15.0f);
    recentre(0.013f, -2.3f, -10.0f);
    recentre(39.9f, -0.37f, 15.0f);
    printf("action_yaw0 (look x, look y)\n");
    action_yaw0(10.3f, 15.7f, 11.1f, 0.3f, 10.4f);
    action_yaw0(-3.3f, 24.1f, -2.2f, 1.1f, -2.9f);
    action_yaw0(50.05f, 14.9f, 51.9f, -0.17f, 50.3f);
    action_yaw0(0.013f, 0.013f, 51.9f, 0.1f, 51.2f);
    action_yaw0(-3.3f, -7.77f, 11.1f, 3.17f, 10.5f);
    action_yaw0(0.7f, 24.1f, -2.2f, 12.71f, -1.6f);
    return 0;
}
