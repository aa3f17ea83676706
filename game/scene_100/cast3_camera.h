/*
 * Builds, as a compile-time table, the camera work of one cut: a timed step pairs a time in
 * microseconds with what the camera does until then and, in many steps, a shot set once that time
 * passes. The helpers ahead of the table turn addresses of constants in game memory, mixed with
 * literals, into segments, drifts and placements. Step times rise with the step index, and the
 * camera slot is the state the steps share, so a drift goes on from whatever was last written
 * there. Steps 11 to 13 also share camera_path_leg and the path timer, which have to be reset
 * before the first leg of either path.
 */
#pragma once
// The three-member cast's cut, the camera (actor 0): held shots and timed
// segments written into the camera slot (u kept in double, some with the
// field of view), drifts ending in end shots, cast indices 0 and 1 placed
// twice around the three- and five-leg paths on the leg word, and closing
// segments to the hold at 102.63 s.
#include "game/scene_100/scene_100_words.h"

namespace game::scene_100 {

// The leg of the paths of steps 12 and 13 (0-2, then 0-5).
inline constexpr uint32_t camera_path_leg = 0x801FB7F8;

// The argument is a byte offset into the camera slot, not an index. The table uses 0x30, 0x34 and
// 0x38 for eye x, y and z, then 0x3C, 0x40 and 0x44 for the look point, one 4-byte word each.
constexpr Target cam(uint32_t field) { return camera_field(field); }
// A timed segment of the camera slot: D1 the microseconds per second, D2 the
// window's start, D3 its length; each value {A, R}: A + R x u.
struct Cell {
    // The order is A, then R, though in game memory R mostly sits 8 bytes before its A: step 0's
    // eye x takes A from 0x801FC948 and R from 0x801FC940. Copying addresses in rising order would
    // swap start and change. In step 4, eye z is {-5.5, -2.0}, so it is -5.5 at u = 0, -6.5 at u =
    // 0.5 and -7.5 at u = 1. An R of 0.0 holds the field at A for the whole segment.
    DVal a, r;
};
// D2 and D3 are in seconds while at_time takes microseconds, so the two must be changed together.
// Step 2's case at 12'500'000 has a window start of 12.5: 12'500'000 / 1'000'000 = 12.5, which
// puts u at 0 just as the case begins. D1 is passed as a bare address, whereas D2, D3 and the
// cells take either a literal or a d() constant. The field of view is not covered here: a step
// adds fovy beside the segment, or calls camera_segment itself with fovy_value, as step 22 does.
constexpr ClockInterp segment(uint32_t d1, DVal d2, DVal d3, Cell ex, Cell ey, Cell ez, Cell lx, Cell ly, Cell lz) {
    // All six fields are written, so a segment does not depend on where an earlier shot or drift
    // left the camera. That is why step 20 can follow the drift of step 19, which has no end shot.
    // Step 20 builds its own list instead of using this helper because its last entry, for 0x44,
    // is a same_as rather than an A and R pair.
    return camera_segment(d1, d2, d3,
                          {{cam(0x30), ex.a, ex.r}, {cam(0x34), ey.a, ey.r}, {cam(0x38), ez.a, ez.r},
                           {cam(0x3C), lx.a, lx.r}, {cam(0x40), ly.a, ly.r}, {cam(0x44), lz.a, lz.r}});
}
// For 8-byte doubles, so neighbouring constants are 8 apart, as in 0x801FC930 and 0x801FC938; the
// 4-byte floats of shots and drifts go through F instead, and mixing the two reads the wrong
// width. One constant may serve several cells: step 2 uses 0x801FCA30 for both eye x and eye y, so
// a new value there moves both.
constexpr DVal d(uint32_t addr) { return dword(addr); }
// The per-frame drift of the six fields from six consecutive floats; with eye
// x kept, of the other five; of the eye alone.
constexpr auto drift6(uint32_t first) {
    // Takes 24 bytes, in the order eye x, y, z, look x, y, z. Step 9 starts at 0x801FCE94 and its
    // last float is at 0x801FCEA8; the next word, 0x801FCEAC, already belongs to step 10's shot.
    // The amounts apply per frame, not per second, so the distance covered depends on how many
    // frames the step lasts.
    return camera_drift(F(first), F(first + 4), F(first + 8), F(first + 12), F(first + 16), F(first + 20));
}
// For runs that hold only five floats because eye x does not move. Step 8's run at 0x801FCE70 ends
// at 0x801FCE80, and 0x801FCE84 is eye x of step 9's shot. Using drift6 there would shift each
// amount to the field before it and take that shot value as the look z drift.
constexpr auto drift5(uint32_t first) {
    // The first float goes to eye y, not eye x, and the one at first + 16 to look z. Step 14 keeps
    // the last two fields instead, so it calls camera_drift directly.
    return camera_drift(kKept, F(first), F(first + 4), F(first + 8), F(first + 12), F(first + 16));
}
// Takes 12 bytes and leaves the look point as last set, so the view turns as the eye moves past
// it. Step 19 relies on this: it has no shot of its own and moves on from the one step 18 sets at
// 74'533'333.
constexpr auto drift_eye(uint32_t first) { return eye_drift(F(first), F(first + 4), F(first + 8)); }
// Cast indices 0 and 1 placed and their animations requested.
constexpr auto cast_pair(Val x0, Val z0, uint16_t h0, uint32_t id0, uint16_t flags0, Val x1, Val z1, uint16_t h1, uint32_t id1,
                         uint16_t flags1, Val scale1) {
    // Each member is placed before its animation is requested, index 0 first. Both stand at y 0.0,
    // and the last animation argument is fixed at 3.0 for index 0, while the caller chooses it for
    // index 1: 3.0 in step 11, 1.0 in step 13. A change to the fixed values affects both
    // placements.
    return otherwise_do(place(0, x0, 0.0f, z0, h0), anim_request(0, id0, 0, flags0, 3.0f), place(1, x1, 0.0f, z1, h1),
                        anim_request(1, id1, 0, flags1, scale1));
}
inline constexpr auto cast3_camera_script = script(
    step(0x801F071C, 0, before(near(5.0f), fovy(F(0x801FC920))), at_time(6'100'000),
         hold(first_of(if_then(at_time(3'100'000),
                               segment(0x801FC928, d(0x801FC930), d(0x801FC938), {d(0x801FC948), d(0x801FC940)},
                                       {d(0x801FC958), d(0x801FC950)}, {d(0x801FC968), d(0x801FC960)},
                                       {d(0x801FC970), 0.0}, {d(0x801FC978), 0.0}, {d(0x801FC980), 0.0})),
                       if_then(at_time(3'000'000), shot({F(0x801FC988), F(0x801FC98C), 8.2f}, {F(0x801FC990), F(0x801FC994), 1.9f})),
                       otherwise_do(shot({F(0x801FC998), F(0x801FC99C), 10.3f}, {F(0x801FC9A0), F(0x801FC9A4), -2.4f}))))),
    step(0x801F0940, 1, at_time(9'100'000),
         hold(segment(0x801FC9A8, d(0x801FC9B0), 3.0, {7.0, d(0x801FC9B8)}, {d(0x801FC9C8), d(0x801FC9C0)},
                      {d(0x801FC9D8), d(0x801FC9D0)}, {d(0x801FC9E8), d(0x801FC9E0)}, {d(0x801FC9F8), d(0x801FC9F0)},
                      {2.0, d(0x801FCA00)}))),
    step(0x801F0AC8, 2, at_time(13'099'999), shot({F(0x801FCA08), 47.0f, -11.2f}, {F(0x801FCA0C), F(0x801FCA10), 4.4f}),
         hold(first_of(
             if_then(at_time(12'899'999),
                     segment(0x801FCA18, d(0x801FCA20), d(0x801FCA28), {d(0x801FCA30), 0.0}, {d(0x801FCA30), 0.0},
                             {d(0x801FCA38), 0.0}, {d(0x801FCA40), 0.0}, {d(0x801FCA48), 0.0}, {d(0x801FCA50), 0.0}),
                     fovy(F(0x801FCA58))),
             if_then(at_time(12'700'000),
                     segment(0x801FCA60, d(0x801FCA68), d(0x801FCA70), {d(0x801FCA78), 0.0}, {10.0, 0.0},
                             {d(0x801FCA80), 0.0}, {-4.5, 0.0}, {d(0x801FCA88), 0.0}, {2.5, 0.0}),
                     fovy(F(0x801FCA90))),
             if_then(at_time(12'500'000),
                     segment(0x801FCA98, 12.5, d(0x801FCAA0), {d(0x801FCAA8), 0.0}, {d(0x801FCAB0), 0.0},
                             {d(0x801FCAB8), 0.0}, {d(0x801FCAC0), 0.0}, {16.0, 0.0}, {d(0x801FCAC8), 0.0})),
             if_then(at_time(12'200'000),
                     segment(0x801FCAD0, d(0x801FCAD8), d(0x801FCAE0), {d(0x801FCAF0), d(0x801FCAE8)},
                             {d(0x801FCB00), d(0x801FCAF8)}, {-6.0, d(0x801FCB08)}, {d(0x801FCB10), 0.0}, {15.5, 0.0},
                             {d(0x801FCB18), 0.0})),
             if_then(at_time(11'600'000),
                     segment(0x801FCB20, d(0x801FCB28), d(0x801FCB30), {d(0x801FCB40), d(0x801FCB38)}, {2.0, 0.0},
                             {d(0x801FCB50), d(0x801FCB48)}, {d(0x801FCB58), 0.0}, {15.5, 0.0}, {d(0x801FCB60), 0.0})),
             if_then(at_time(10'600'000),
                     segment(0x801FCB68, d(0x801FCB70), 1.0, {d(0x801FCB80), d(0x801FCB78)}, {d(0x801FCB90), d(0x801FCB88)},
                             {d(0x801FCBA0), d(0x801FCB98)}, {d(0x801FCBA8), 0.0}, {15.5, 0.0}, {d(0x801FCBB0), 0.0})),
             otherwise_do(segment(0x801FCBB8, d(0x801FCBC0), 1.5, {d(0x801FCBD0), d(0x801FCBC8)},
                                  {d(0x801FCBE0), d(0x801FCBD8)}, {-6.0, d(0x801FCBE8)}, {d(0x801FCBF0), 0.0}, {15.5, 0.0},
                                  {d(0x801FCBF8), 0.0}))))),
    step(0x801F13A0, 3, at_time(16'099'999),
         hold(first_of(
             if_then(at_time(15'299'999),
                     segment(0x801FCC00, d(0x801FCC08), d(0x801FCC10), {d(0x801FCC18), -5.0}, {d(0x801FCC28), d(0x801FCC20)},
                             {d(0x801FCC38), d(0x801FCC30)}, {d(0x801FCC48), d(0x801FCC40)}, {11.0, 0.5},
                             {d(0x801FCC58), d(0x801FCC50)})),
             if_then(at_time(14'099'999),
                     segment(0x801FCC60, d(0x801FCC68), d(0x801FCC70), {16.0, 7.0}, {4.5, d(0x801FCC78)},
                             {d(0x801FCC88), d(0x801FCC80)}, {-0.5, d(0x801FCC90)}, {13.0, -2.0}, {2.5, d(0x801FCC98)})),
             otherwise_do(segment(0x801FCCA0, d(0x801FCCA8), 1.0, {d(0x801FCCB8), d(0x801FCCB0)}, {d(0x801FCCC0), -16.0},
                                  {d(0x801FCCD0), d(0x801FCCC8)}, {d(0x801FCCE0), d(0x801FCCD8)},
                                  {d(0x801FCCF0), d(0x801FCCE8)}, {d(0x801FCD00), d(0x801FCCF8)}),
                          fovy(F(0x801FCD08)))))),
    step(0x801F1804, 4, at_time(17'099'999),
         hold(segment(0x801FCD10, d(0x801FCD18), 1.0, {d(0x801FCD28), d(0x801FCD20)}, {7.5, d(0x801FCD30)}, {-5.5, -2.0},
                      {-20.0, d(0x801FCD38)}, {d(0x801FCD48), d(0x801FCD40)}, {d(0x801FCD58), d(0x801FCD50)}))),
    step(0x801F1994, 5, at_time(20'099'999),
         hold(segment(0x801FCD60, d(0x801FCD68), 3.0, {-17.0, d(0x801FCD70)}, {d(0x801FCD80), d(0x801FCD78)},
                      {d(0x801FCD90), d(0x801FCD88)}, {-2.0, 0.0}, {d(0x801FCD98), 0.0}, {d(0x801FCDA0), 0.0}))),
    step(0x801F1B04, 6, at_time(23'099'999),
         hold(segment(0x801FCDA8, d(0x801FCDB0), 3.0, {d(0x801FCDC0), d(0x801FCDB8)}, {3.0, d(0x801FCDC8)},
                      {d(0x801FCDD8), d(0x801FCDD0)}, {d(0x801FCDE8), d(0x801FCDE0)}, {d(0x801FCDF0), 1.0},
                      {1.5, d(0x801FCDF8)}))),
    step(0x801F1C90, 7, at_time(25'099'999), shot({13.0f, 72.0f, 7.5f}, {F(0x801FCE00), F(0x801FCE04), 0.0f}),
         hold(first_of(if_then(at_time(23'599'999),
                               segment(0x801FCE08, d(0x801FCE10), 1.5, {d(0x801FCE20), d(0x801FCE18)},
                                       {d(0x801FCE30), d(0x801FCE28)}, {7.0, d(0x801FCE38)}, {d(0x801FCE48), d(0x801FCE40)},
                                       {d(0x801FCE50), -0.5}, {-1.5, d(0x801FCE58)})),
                       otherwise_do(shot({F(0x801FCE60), 5.0f, -6.2f}, {-2.0f, F(0x801FCE64), -0.7f}))))),
    // Drifts: the end shot on the frame the time passes, no drift then.
    step(0x801F1EA0, 8, at_time(29'099'999), shot({5.0f, F(0x801FCE68), -20.7f}, {-2.0f, F(0x801FCE6C), -1.2f}),
         hold(drift5(0x801FCE70))),
    step(0x801F1FBC, 9, at_time(31'099'999), shot({F(0x801FCE84), F(0x801FCE88), 4.0f}, {F(0x801FCE8C), F(0x801FCE90), 1.0f}),
         hold(drift6(0x801FCE94))),
    step(0x801F20DC, 10, at_time(34'099'999), shot({F(0x801FCEAC), F(0x801FCEB0), 29.6f}, {42.5f, F(0x801FCEB4), -24.3f}),
         hold(drift5(0x801FCEB8))),
    // Placements A, the leg word reset and the path timer started.
    step(0x801F21F8, 11, at_time(42'099'999), shot({F(0x801FCECC), F(0x801FCED0), -20.5f}, {F(0x801FCED4), F(0x801FCED8), -2.0f}),
         cast_pair(-7.0f, 5.0f, 0x1000, 0x02A8000F, 0, F(0x801FCEDC), -10.0f, 0, 0x02A80010, 0, 3.0f),
         set_word(camera_path_leg, 0), path_timer_start(), hold(drift6(0x801FCEE0))),
    // camera_three_leg_path_step
    staged_step(0x801F2458, 12, camera_path_leg,
                leg(fovy_path(F(0x801FCEFC), {-13.5f, F(0x801FCEF8), F(0x801FCF00)}, {F(0x801FCF04), F(0x801FCF08), F(0x801FCF0C)},
                            {-4.0f, F(0x801FCF10), -7.0f}, {F(0x801FCF14), F(0x801FCF18), F(0x801FCF1C)}, 41.5f, 41.5f)),
                leg(fovy_path(F(0x801FCF28), {15.4f, 0.7f, F(0x801FCF2C)}, {F(0x801FCF30), F(0x801FCF34), F(0x801FCF38)},
                            {F(0x801FCF20), 12.5f, F(0x801FCF24)}, {F(0x801FCF20), 12.5f, F(0x801FCF24)}, 41.5f, 41.5f)),
                last_leg(fovy_path(F(0x801FCF48), {-60.3f, 56.2f, F(0x801FCF4C)}, {F(0x801FCF50), F(0x801FCF54), 49.0f},
                                 {F(0x801FCF3C), F(0x801FCF40), F(0x801FCF44)}, {F(0x801FCF3C), F(0x801FCF40), F(0x801FCF44)},
                                 41.5f, 41.5f),
                         set_word(camera_path_leg, 0), path_timer_start())),
    // camera_five_leg_path_step: five legs (the last without a timer restart),
    // then the wait, the field of view, the end shot and placements B.
    staged_step(0x801F26C0, 13, camera_path_leg,
                leg(fovy_path(F(0x801FCF74), {-53.7f, -12.1f, F(0x801FCF70)}, {F(0x801FCF78), F(0x801FCF7C), F(0x801FCF80)},
                            {F(0x801FCF70), F(0x801FCF84), F(0x801FCF88)}, {F(0x801FCF8C), F(0x801FCF90), F(0x801FCF94)}, 13.5f,
                            F(0x801FCF98))),
                leg(fovy_path(F(0x801FCF9C), {-10.3f, 34.3f, F(0x801FCFA0)}, {F(0x801FCFA4), 7.0f, F(0x801FCFA8)},
                            {F(0x801FCFAC), F(0x801FCFB0), F(0x801FCFB4)}, {F(0x801FCFB8), 13.0f, F(0x801FCFBC)}, 41.5f, 41.5f)),
                leg(fovy_path(F(0x801FCFC0), {-7.7f, -3.3f, F(0x801FCFC4)}, {F(0x801FCFC8), F(0x801FCFCC), F(0x801FCFD0)},
                            {F(0x801FCFD4), 17.0f, F(0x801FCFD8)}, {F(0x801FCFDC), 14.5f, -14.5f}, 19.0f, 19.0f)),
                leg(fovy_path(F(0x801FCFE8), {10.7f, 31.5f, F(0x801FCFEC)}, {F(0x801FCFF0), F(0x801FCFF4), 29.0f},
                            {F(0x801FCFE4), F(0x801FCFF8), -12.0f}, {F(0x801FCFFC), F(0x801FD000), F(0x801FD004)}, F(0x801FCFE0),
                            F(0x801FCFE0))),
                last_leg(fovy_path(F(0x801FD018), {2.5f, 103.5f, F(0x801FD01C)}, {1.0f, 30.5f, -1.5f},
                                 {F(0x801FD008), F(0x801FD00C), F(0x801FD010)}, {F(0x801FD008), F(0x801FD00C), F(0x801FD010)},
                                 F(0x801FD014), F(0x801FD014))),
                stage(at_time(57'099'999), fovy(F(0x801FD020)),
                      shot({F(0x801FD024), F(0x801FD028), -5.7f}, {F(0x801FD02C), F(0x801FD030), 6.8f}),
                      cast_pair(-2.0f, F(0x801FD034), 0x999, 0x02A80018, 0x1000, 5120.0f, F(0x801FD038), 0x1800, 0x01900001,
                                0x100, 1.0f))),
    step(0x801F2C5C, 14, at_time(63'599'999), shot({F(0x801FD03C), F(0x801FD040), -10.0f}, {-3.0f, F(0x801FD044), 2.1f}),
         hold(camera_drift(F(0x801FD048), F(0x801FD04C), F(0x801FD050), F(0x801FD054), kKept, kKept))),
    step(0x801F2D68, 15, at_time(68'100'000), shot({-36.0f, F(0x801FD058), 48.3f}, {F(0x801FD05C), F(0x801FD060), 7.6f}),
         hold(drift_eye(0x801FD064))),
    step(0x801F2E3C, 16, at_time(69'366'666), shot({F(0x801FD070), F(0x801FD074), -13.4f}, {F(0x801FD078), F(0x801FD07C), 7.8f}),
         hold(drift6(0x801FD080))),
    step(0x801F2F64, 17, at_time(70'533'333), shot({F(0x801FD098), F(0x801FD09C), 54.0f}, {21.5f, F(0x801FD0A0), -16.8f}),
         hold(drift_eye(0x801FD0A4))),
    step(0x801F3034, 18, at_time(74'533'333), shot({F(0x801FD0B0), 948.0f, 23.5f}, {-15.5f, 0.0f, 15.5f}),
         hold(first_of(if_then(at_time(72'533'333), drift6(0x801FD0B4)), otherwise_do(drift6(0x801FD0CC))))),
    step(0x801F321C, 19, at_time(77'533'333), hold(drift_eye(0x801FD0E4))),
    // Closing segments.
    step(0x801F32B8, 20, at_time(82'133'333),
         hold(camera_segment(0x801FD0F0, d(0x801FD0F8), d(0x801FD100),
                             {{cam(0x30), -31.0, d(0x801FD108)}, {cam(0x34), d(0x801FD118), d(0x801FD110)},
                              {cam(0x38), d(0x801FD128), d(0x801FD120)}, {cam(0x3C), d(0x801FD130), 0.0},
                              {cam(0x40), 19.0, d(0x801FD138)}, same_as(cam(0x44), 2)}))),
    step(0x801F3420, 21, at_time(87'633'333),
         hold(segment(0x801FD140, d(0x801FD148), 5.5, {d(0x801FD158), d(0x801FD150)}, {d(0x801FD168), d(0x801FD160)},
                      {d(0x801FD178), d(0x801FD170)}, {-14.5, -1.0}, {d(0x801FD188), d(0x801FD180)},
                      {d(0x801FD198), d(0x801FD190)}))),
    step(0x801F35A8, 22, at_time(99'633'333),
         hold(first_of(
             if_then(at_time(93'633'333),
                     segment(0x801FD1A0, d(0x801FD1A8), 6.0, {d(0x801FD1B8), d(0x801FD1B0)}, {d(0x801FD1C8), d(0x801FD1C0)},
                             {d(0x801FD1D8), d(0x801FD1D0)}, {d(0x801FD1E8), d(0x801FD1E0)}, {6.0, d(0x801FD1F0)},
                             {15.5, d(0x801FD1F8)}),
                     fovy(F(0x801FD200))),
             otherwise_do(camera_segment(0x801FD208, d(0x801FD210), 6.0,
                                         {{cam(0x30), -3.0, d(0x801FD218)}, {cam(0x34), d(0x801FD220), -6.5},
                                          {cam(0x38), d(0x801FD230), d(0x801FD228)}, {cam(0x3C), d(0x801FD238), 1.5},
                                          {cam(0x40), 3.5, d(0x801FD240)}, {cam(0x44), d(0x801FD250), d(0x801FD248)},
                                          fovy_value(d(0x801FD260), d(0x801FD258))}))))),
    step(0x801F38C4, 23, at_time(102'633'333),
         hold(segment(0x801FD268, d(0x801FD270), 3.0, {-15.5, 0.0}, {8.0, 0.0}, {d(0x801FD278), 0.0}, {d(0x801FD280), 0.0},
                      {d(0x801FD290), d(0x801FD288)}, {d(0x801FD298), 0.0}))),
    end_step(0x801F3A1C, 24),
    end_step(0x801F3A2C, 25),
    end_step(0x801F3A3C, 26));

}  // namespace game::scene_100
