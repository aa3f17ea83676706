// The creature event of areas 40-49, its four copies run through the frame's
// object pass in area 41: the set-up's parts by each copy's table, the
// trigger and appearance, the advance and the encounter, the aftermath with
// the reward by the completed events; each state's frames and calls for all
// four copies in one parameterised test.
#include <algorithm>
#include <cmath>

#include "game/records/game_state.h"
#include "game/support/mips_math.h"
#include "tests/game/area_40/creature_event_fixture.h"

namespace creature_event_test {

using namespace gametest::area_modules;  // NOLINT
using game::area_40::Colour;
using game::area_40::Shown;

// ---- The copies' records, written out again from the listing -----------------------

struct Listed {
    // Number of the event flag that starts the event; the waiting state clears it again when it
    // fires.
    uint16_t trigger;
    // The event point on the floor plane. The glow part is put there at height 0, and the point
    // effect and the camera's look-at use the same x and z.
    float px, pz;
    // Index of the glow part and number of parts. The glow is the last part, so glow = parts - 1:
    // 6 of 7 in copy A, 7 of 8 in the others.
    uint8_t glow, parts;
    // The kind is what the summon passes to actor_spawn; the entry selects the pointer that the
    // set-up stores at event + 0x74.
    uint16_t kind, entry;
    // Address of the module word that keeps the spawned creature's pointer, not the pointer
    // itself. The four words are 0x10 apart, one per copy.
    uint32_t word;
    // ef is the flag that marks this copy's event as completed: it goes into the hand-back flag
    // before the encounter, and the reward counts it. sound9 is the sound of the advance.
    uint16_t ef, sound9;
    // Site and number that a camera request is expected to carry, in pairs; the digit is the state
    // that makes the request.
    uint32_t text2, number2, text9, number9, text15, number15, text16, number16;
    // request is a single bit per copy (2, 4, 8, 16), written to the pause mask in state 15. The
    // two listed ids differ between all the copies and together cover 1 to 8.
    uint16_t request, listed0, listed1;
    // Index of the part that state 14 moves by DX, DY, DZ.
    uint8_t slide;
    // Seven consecutive bytes that the trigger writes from colour_source_a onwards.
    uint8_t colours[7];
    // Far clip distance set at the end of the fade-in; copy B's 1800.0 is nine times that of the
    // others.
    float far8;
    // All of these are addresses in the module's data, never values. The two targets are three
    // floats long, the others one float.
    uint32_t first_target, second_target, f3, y4, vy10, f13, k15, f16;
    // Indexed by part. Copy A has seven parts, so its eighth entry is only a filler and the
    // comparison stops at part_count.
    uint32_t priority[8];
    // Offsets into the game state of the two bytes that the colour pulse writes.
    uint32_t q1, q2;
};
constexpr uint32_t P9 = 0x80000900, P6 = 0x80000600, P3 = 0x80000300;
// In the order of kCopies, A to D, so one index serves both tables and GetParam(). The
// initialisers are positional: a field inserted into Listed shifts the values behind it.
constexpr Listed kListed[4] = {
    {301, -128.0f, 150.0f, 6, 7, 251, 7, 0x8025DDE0, 307, 550, 0x8025CD9C, 653, 0x8025CDD8, 899, 0x8025CEC4, 1153,
     0x8025CF00, 1201, 2, 1, 2, 3, {255, 255, 255, 255, 0, 192, 255}, 200.0f, 0x80258DCC, 0x80258DD8, 0x8025CFB4,
     0x8025CFC8, 0x8025CFF8, 0x8025D000, 0x8025D020, 0x8025D024, {P9, P9, P9, P9, P6, P9, P3, 0}, 0x205, 0x209},
    {302, -143.0f, -130.0f, 7, 8, 250, 9, 0x8025DDF0, 308, 549, 0x8025D08C, 605, 0x8025D0D0, 852, 0x8025D1BC, 1109,
     0x8025D1F8, 1160, 4, 7, 8, 2, {255, 255, 240, 255, 255, 0, 0}, 1800.0f, 0x80259054, 0x80259060, 0x8025D234,
     0x8025D258, 0x8025D2B0, 0x8025D2B8, 0x8025D2D8, 0x8025D2DC, {P9, P9, P9, P9, P6, P6, P9, P3}, 0x206, 0x208},
    {303, 125.0f, -142.0f, 7, 8, 252, 11, 0x8025DE00, 309, 551, 0x8025D330, 617, 0x8025D378, 866, 0x8025D468, 1123,
     0x8025D4A8, 1170, 8, 5, 6, 3, {255, 255, 255, 255, 255, 200, 0}, 200.0f, 0x80259274, 0x80259280, 0x8025D4E8,
     0x8025D510, 0x8025D568, 0x8025D56C, 0x8025D588, 0x8025D58C, {P9, P9, P9, P9, P6, P6, P9, P3}, 0x206, 0x208},
    {304, 150.0f, 125.0f, 7, 8, 253, 5, 0x8025DE10, 310, 552, 0x8025D5E0, 604, 0x8025D628, 853, 0x8025D718, 1109,
     0x8025D758, 1157, 16, 3, 4, 3, {255, 255, 255, 255, 0, 255, 0}, 200.0f, 0x802594B4, 0x802594C0, 0x8025D798,
     0x8025D7C0, 0x8025D818, 0x8025D81C, 0x8025D838, 0x8025D83C, {P9, P9, P6, P9, P6, P6, P9, P3}, 0x206, 0x208},
};

// Compares constant records only, so it needs no fixture and no emulated frame. The copy's name in
// the trace tells which of the four failed.
TEST(CreatureEventRecords, EachCopyHoldsTheListedConstants) {
    for (int i = 0; i < 4; ++i) {
        const CreatureEvent& e = *kCopies[i];
        const Listed& l = kListed[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(e.trigger, l.trigger);
        EXPECT_EQ(e.px, l.px);
        EXPECT_EQ(e.pz, l.pz);
        EXPECT_EQ(e.glow, l.glow);
        EXPECT_EQ(e.part_count, l.parts);
        EXPECT_EQ(e.glow, e.part_count - 1) << "the glow part is the last";
        EXPECT_EQ(e.creature_kind, l.kind);
        EXPECT_EQ(e.entry, l.entry);
        EXPECT_EQ(e.creature, l.word);
        EXPECT_EQ(e.ef, l.ef);
        EXPECT_EQ(e.sound9, l.sound9);
        EXPECT_EQ(e.text2, l.text2);
        EXPECT_EQ(e.number2, l.number2);
        EXPECT_EQ(e.text9, l.text9);
        EXPECT_EQ(e.number9, l.number9);
        EXPECT_EQ(e.text15, l.text15);
        EXPECT_EQ(e.number15, l.number15);
        EXPECT_EQ(e.text16, l.text16);
        EXPECT_EQ(e.number16, l.number16);
        EXPECT_EQ(e.request, l.request);
        EXPECT_EQ(e.listed[0], l.listed0);
        EXPECT_EQ(e.listed[1], l.listed1);
        EXPECT_EQ(e.slide, l.slide);
        for (int k = 0; k < 7; ++k) EXPECT_EQ(e.colours[k], l.colours[k]) << k;
        EXPECT_EQ(e.far8, l.far8);
        EXPECT_EQ(e.first_target, l.first_target);
        EXPECT_EQ(e.second_target, l.second_target);
        EXPECT_EQ(e.f3, l.f3);
        EXPECT_EQ(e.y4, l.y4);
        EXPECT_EQ(e.vy10, l.vy10);
        EXPECT_EQ(e.f13, l.f13);
        EXPECT_EQ(e.k15, l.k15);
        EXPECT_EQ(e.f16, l.f16);
        EXPECT_EQ(e.q1, l.q1);
        EXPECT_EQ(e.q2, l.q2);
        for (int k = 0; k < e.part_count; ++k) EXPECT_EQ(e.parts[k].priority, l.priority[k]) << "part " << k;
        // The last of the nineteen light numbers; the fade-in stores it as the fourth byte of the
        // environment colour.
        EXPECT_EQ(e.light8[18], 185);
        // False for copy A alone. The end of the aftermath test shows the effect: part 1, made
        // visible again by hand, stays visible only in A.
        EXPECT_EQ(e.done_hides_part1, i != 0);
        EXPECT_EQ(e.pulse_step, i == 0);
    }
    // The constants a copy has as an immediate where another reads module data.
    EXPECT_EQ(ce::copy_a.aim3.x.at, 0u);
    // A Num with address 0 carries its number in v. The fixture's plant() skips such a Num, so the
    // centre stays at -128.0 for copy A, which is also its px, while the other copies get px +
    // 1.0.
    EXPECT_EQ(ce::copy_a.aim3.x.v, -128.0);
    EXPECT_EQ(ce::copy_a.aim3.z.at, 0x8025CFB8u);
    EXPECT_EQ(ce::copy_b.aim3.x.at, 0x8025D238u);
    EXPECT_EQ(ce::copy_b.m1.at, 0u);
    // Copy B has the first pulse pair built in as 24.0 and 216.0, whereas copy C reads the same
    // pair from module data; the planted 30.0 and 200.0 therefore never reach B.
    EXPECT_EQ(ce::copy_b.m1.v, 24.0);
    EXPECT_EQ(ce::copy_b.n1.v, 216.0);
    EXPECT_EQ(ce::copy_c.m1.at, 0x8025D590u);
    EXPECT_EQ(ce::copy_a.l13_y, 0x8025CFFCu);
    // Address 0 again means built in: copy C takes the look-at height from l13[1], while A and B
    // read a float from the module.
    EXPECT_EQ(ce::copy_c.l13_y, 0u);
    EXPECT_EQ(ce::copy_c.l13[1], 223.0f);
    // Copy D's light and orbits.
    const int16_t d_light[19] = {50, 62, 30, 1, 110, 1, 6, -125, -10, 200, 200, 200, 15, 81, -64, 0, 0, 0, 185};
    // The table is signed because it holds entries such as -125; when the fade-in stores that one
    // as a byte it becomes 131.
    for (int k = 0; k < 19; ++k) EXPECT_EQ(ce::copy_d.light8[k], d_light[k]) << k;
    // Copy D's orbits change height and radius but never turn, since da is 0 in all of them.
    for (const auto& o : ce::copy_d.orbits) {
        EXPECT_EQ(o.dy, -0.02f);
        EXPECT_EQ(o.dr, -0.15f);
        EXPECT_EQ(o.da, 0);
    }
    // Angle steps are signed, with 0x2000 to the full turn: 22 is just under one degree a call,
    // and copies B and C turn the other way.
    EXPECT_EQ(ce::copy_a.orbits[0].da, 22);
    EXPECT_EQ(ce::copy_b.orbits[2].da, -22);
    EXPECT_EQ(ce::copy_c.orbits[3].da, -34);
}


// The module constants of each copy by address (0: the copy has the immediate
// -128.0 there): AIM3, EYE3, AIM4, FROM4, SPARK5, EYE9, SPARK10 as (x, z), then
// DX, DY, DZ and the pulse's M1, N1, M2, N2.
TEST(CreatureEventRecords, EachCopyReadsItsModuleConstantsAtTheListedAddresses) {
    // Only addresses are held here. xz has seven pairs in the order named above, with 0 for a
    // number the copy has built in.
    struct Constants {
        uint32_t xz[7][2];
        uint32_t d[3];
        uint32_t pulse[4];
    };
    const Constants listed[4] = {
        {{{0, 0x8025CFB8}, {0, 0x8025CFC0}, {0, 0x8025CFD0}, {0, 0x8025CFD8}, {0, 0x8025CFE0}, {0, 0x8025CFE8}, {0, 0x8025CFF0}},
         {0x8025D008, 0x8025D010, 0x8025D018},
         {0x8025D038, 0x8025D040, 0x8025D048, 0x8025D050}},
        {{{0x8025D238, 0x8025D240}, {0x8025D248, 0x8025D250}, {0x8025D260, 0x8025D268}, {0x8025D270, 0x8025D278},
          {0x8025D280, 0x8025D288}, {0x8025D290, 0x8025D298}, {0x8025D2A0, 0x8025D2A8}},
         {0x8025D2C0, 0x8025D2C8, 0x8025D2D0},
         {0, 0, 0x8025D2E0, 0x8025D2E8}},
        {{{0x8025D4F0, 0x8025D4F8}, {0x8025D500, 0x8025D508}, {0x8025D518, 0x8025D520}, {0x8025D528, 0x8025D530},
          {0x8025D538, 0x8025D540}, {0x8025D548, 0x8025D550}, {0x8025D558, 0x8025D560}},
         {0x8025D570, 0x8025D578, 0x8025D580},
         {0x8025D590, 0x8025D598, 0x8025D5A0, 0x8025D5A8}},
        {{{0x8025D7A0, 0x8025D7A8}, {0x8025D7B0, 0x8025D7B8}, {0x8025D7C8, 0x8025D7D0}, {0x8025D7D8, 0x8025D7E0},
          {0x8025D7E8, 0x8025D7F0}, {0x8025D7F8, 0x8025D800}, {0x8025D808, 0x8025D810}},
         {0x8025D820, 0x8025D828, 0x8025D830},
         {0x8025D840, 0x8025D848, 0x8025D850, 0x8025D858}},
    };
    for (int i = 0; i < 4; ++i) {
        const CreatureEvent& e = *kCopies[i];
        SCOPED_TRACE(e.name);
        const game::area_40::XZ* xz[7] = {&e.aim3, &e.eye3, &e.aim4, &e.from4, &e.spark5, &e.eye9, &e.spark10};
        for (int k = 0; k < 7; ++k) {
            EXPECT_EQ(xz[k]->x.at, listed[i].xz[k][0]) << k;
            EXPECT_EQ(xz[k]->z.at, listed[i].xz[k][1]) << k;
            // Where there is no address the value itself has to be checked, or a wrong built-in x
            // would pass as 0 == 0.
            if (xz[k]->x.at == 0) {
                EXPECT_EQ(xz[k]->x.v, -128.0) << k;
            }
            // Matters to plant() and value(): a Num marked single would be written and read as
            // four bytes instead of eight.
            EXPECT_FALSE(xz[k]->x.single || xz[k]->z.single) << "doubles";
        }
        // dx, dy and dz are plain addresses in the record, so they are compared directly and not
        // through Num.
        EXPECT_EQ(e.dx, listed[i].d[0]);
        EXPECT_EQ(e.dy, listed[i].d[1]);
        EXPECT_EQ(e.dz, listed[i].d[2]);
        const Num* pulse[4] = {&e.m1, &e.n1, &e.m2, &e.n2};
        // Copy B's first two are 0 on both sides; their values are covered by the previous test.
        for (int k = 0; k < 4; ++k) EXPECT_EQ(pulse[k]->at, listed[i].pulse[k]) << k;
    }
    EXPECT_EQ(ce::copy_b.k_b.at, 0x8025D2F0u);
    EXPECT_EQ(ce::copy_c.c_table, 0x80259488u);
    const uint16_t listed_ids[4][2] = {{1, 2}, {7, 8}, {5, 6}, {3, 4}};
    // The parts that state 15 hides, in the record's order, which the comparison by position also
    // fixes. The zeros that fill up the shorter rows are not looked at, because the loop stops at
    // hide15.n.
    const uint8_t hidden15[4][4] = {{0, 2}, {0, 4, 3, 5}, {0, 2}, {0, 2, 5}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(kCopies[i]->listed[0], listed_ids[i][0]);
        for (int k = 0; k < kCopies[i]->hide15.n; ++k) EXPECT_EQ(kCopies[i]->hide15.i[k], hidden15[i][k]) << i;
    }
    // State 13's camera: eye E13, look-at L13 (its height a module float in A and B), fraction F13.
    const float e13[4][3] = {{-168.0f, 86.0f, 180.0f}, {-173.0f, 86.0f, -180.0f}, {165.0f, 88.0f, -190.0f}, {190.0f, 75.0f, 160.0f}};
    // The 0.0 heights in the first two rows are placeholders: for A and B the height comes from
    // the address in l13_y and the test does not compare them.
    const float l13[4][3] = {{-78.0f, 0.0f, -218.0f}, {191.0f, 0.0f, -46.0f}, {134.0f, 223.0f, 150.0f}, {-5.0f, 180.0f, 140.0f}};
    const uint32_t l13_y[4] = {0x8025CFFC, 0x8025D2B4, 0, 0}, f13[4] = {0x8025D000, 0x8025D2B8, 0x8025D56C, 0x8025D81C};
    for (int i = 0; i < 4; ++i) {
        const CreatureEvent& e = *kCopies[i];
        SCOPED_TRACE(e.name);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(e.e13[k], e13[i][k]) << k;
        EXPECT_EQ(e.l13[0], l13[i][0]);
        EXPECT_EQ(e.l13[2], l13[i][2]);
        EXPECT_EQ(e.l13_y, l13_y[i]);
        if (l13_y[i] == 0) { EXPECT_EQ(e.l13[1], l13[i][1]); }
        EXPECT_EQ(e.f13, f13[i]);
    }
}

// ---- Set-up ---------------------------------------------------------------------------

// The set-up's parts of each copy, written out again from the copies' part tables.
namespace listed_parts {
// How much of colour 1 the set-up writes: nothing to check, only the fourth byte at compact +
// 0x4B, or all four from + 0x48.
enum C1 { keep1, alpha, four };
// Source of colour 2 at compact + 0x4C: untouched, the four environment bytes that the fixture
// plants as 11, 22, 33, 44, or the fixed 0, 0, 255, 255.
enum C2 { keep2, env, blue };
// v_leave means that the set-up's table says nothing about visibility, so the tests do not read
// the byte for such a part.
enum Vis { v_leave, v_hidden, v_shown };
struct Part {
    uint16_t kind, entry;
    // render holds bits that must be present; others may be set beside them. list is the bare
    // address, and the stored word has 0x40000000 or-ed in.
    uint32_t render, list;
    // An asset kind of 0 stands for no asset, and then no lookup is expected for the part.
    uint16_t asset_kind, asset_entry;
    C1 c1;
    // With alpha only the last byte counts; the zeros before it are not compared.
    uint8_t colour1[4];
    C2 c2;
    Vis vis;
    // A marker is needed because 0 is a genuine angle: copy C's part 6 is set to it.
    int16_t angle;  // -1: not set
    // When true, all three scale floats from compact + 0x18 are 10.0.
    bool scale;
    // A flag of its own, since (0, 0, 0) is a position that copy C really sets for part 6.
    bool position;
    float x, y, z;
};
constexpr int16_t kNoAngle = -1;
// The row number is the part number. Part 4 is the only one here with both an asset and a
// position; part 5's 0x1000 is half a turn.
constexpr Part kA[7] = {
    {770, 6, 0x500, 0x80258DE8, 0, 0, alpha, {0, 0, 0, 255}, env, v_leave, kNoAngle, false, false, 0, 0, 0},
    {770, 14, 0x400, 0x8017AF38, 0, 0, keep1, {}, env, v_hidden, kNoAngle, false, false, 0, 0, 0},
    {770, 42, 0x400, 0x8017AF38, 0, 0, keep1, {}, env, v_hidden, kNoAngle, false, false, 0, 0, 0},
    {770, 22, 0x400, 0x8017AF90, 0, 0, keep1, {}, env, v_leave, kNoAngle, false, false, 0, 0, 0},
    {770, 30, 0x4100, 0x80258E88, 770, 38, four, {0, 180, 255, 128}, blue, v_hidden, kNoAngle, false, true, -152.0f, 0.0f, 148.0f},
    {770, 45, 0x100, 0x80258F30, 0, 0, four, {0, 0, 0, 255}, keep2, v_shown, 0x1000, false, false, 0, 0, 0},
    {3, 1, 0x60100, 0x80258F80, 0, 0, four, {255, 255, 255, 0}, keep2, v_hidden, kNoAngle, true, false, 0, 0, 0},
};
// Parts 3 to 5 share display list and asset and differ in animation entry, starting alpha and
// visibility.
constexpr Part kB[8] = {
    {770, 8, 0x500, 0x80259070, 0, 0, alpha, {0, 0, 0, 255}, env, v_leave, kNoAngle, false, false, 0, 0, 0},
    {770, 15, 0x400, 0x8017AF38, 0, 0, keep1, {}, env, v_hidden, kNoAngle, false, false, 0, 0, 0},
    {770, 21, 0x400, 0x8017AF90, 0, 0, keep1, {}, env, v_leave, kNoAngle, false, false, 0, 0, 0},
    {770, 39, 0x4100, 0x80259110, 760, 12, alpha, {0, 0, 0, 255}, blue, v_leave, kNoAngle, false, false, 0, 0, 0},
    {770, 40, 0x4100, 0x80259110, 760, 12, alpha, {0, 0, 0, 255}, blue, v_hidden, kNoAngle, false, false, 0, 0, 0},
    {770, 41, 0x4100, 0x80259110, 760, 12, alpha, {0, 0, 0, 128}, blue, v_hidden, kNoAngle, false, false, 0, 0, 0},
    {770, 45, 0x100, 0x802591B0, 0, 0, four, {0, 0, 0, 255}, keep2, v_leave, 0x800, false, false, 0, 0, 0},
    {3, 1, 0x60100, 0x80259200, 0, 0, four, {255, 255, 255, 0}, keep2, v_hidden, kNoAngle, true, false, 0, 0, 0},
};
// Parts 4 and 5 share a display list but name different assets, entries 19 and 17 of kind 760.
constexpr Part kC[8] = {
    {770, 10, 0x500, 0x80259290, 0, 0, alpha, {0, 0, 0, 255}, env, v_leave, kNoAngle, false, false, 0, 0, 0},
    {770, 16, 0x400, 0x8017AF38, 0, 0, keep1, {}, env, v_hidden, kNoAngle, false, false, 0, 0, 0},
    {770, 43, 0x400, 0x8017AF38, 0, 0, keep1, {}, env, v_hidden, kNoAngle, false, false, 0, 0, 0},
    {770, 23, 0x400, 0x8017AF90, 0, 0, keep1, {}, env, v_leave, kNoAngle, false, false, 0, 0, 0},
    {770, 19, 0x4100, 0x80259330, 760, 19, four, {20, 20, 255, 128}, blue, v_hidden, kNoAngle, false, false, 0, 0, 0},
    {770, 25, 0x4100, 0x80259330, 760, 17, four, {255, 100, 170, 204}, blue, v_hidden, kNoAngle, false, false, 0, 0, 0},
    {770, 45, 0x100, 0x802593D8, 0, 0, four, {0, 0, 0, 255}, keep2, v_shown, 0, false, true, 0.0f, 0.0f, 0.0f},
    {3, 1, 0x60100, 0x80259428, 0, 0, four, {255, 255, 255, 0}, keep2, v_hidden, kNoAngle, true, false, 0, 0, 0},
};
// Part 2 differs from its counterpart in B and C: here it has its own display list and a
// half-transparent alpha of 96.
constexpr Part kD[8] = {
    {770, 4, 0x500, 0x802594D0, 0, 0, alpha, {0, 0, 0, 255}, env, v_leave, kNoAngle, false, false, 0, 0, 0},
    {770, 13, 0x400, 0x8017AF38, 0, 0, keep1, {}, env, v_hidden, kNoAngle, false, false, 0, 0, 0},
    {770, 44, 0x500, 0x80259520, 0, 0, alpha, {0, 0, 0, 96}, env, v_hidden, kNoAngle, false, false, 0, 0, 0},
    {770, 24, 0x400, 0x8017AF90, 0, 0, keep1, {}, env, v_leave, kNoAngle, false, false, 0, 0, 0},
    {770, 17, 0x4100, 0x80259570, 770, 18, four, {150, 100, 255, 128}, blue, v_hidden, kNoAngle, false, false, 0, 0, 0},
    {770, 20, 0x4100, 0x80259570, 770, 18, four, {200, 255, 200, 76}, blue, v_hidden, kNoAngle, false, false, 0, 0, 0},
    {770, 45, 0x100, 0x80259618, 0, 0, four, {0, 0, 0, 255}, keep2, v_leave, 0x1800, false, false, 0, 0, 0},
    {3, 1, 0x60100, 0x80259668, 0, 0, four, {255, 255, 255, 0}, keep2, v_hidden, kNoAngle, true, false, 0, 0, 0},
};
// The count travels with the pointer because the arrays have different lengths, seven parts for A
// and eight for the rest.
struct Copy {
    const Part* parts;
    uint32_t count;
};
constexpr Copy kCopyParts[4] = {{kA, 7}, {kB, 8}, {kC, 8}, {kD, 8}};
}  // namespace listed_parts

// Runs once per copy on the state that the fixture's SetUp leaves: the object made and one frame
// stepped. It checks the object's own fields and then samples each part.
TEST_P(CreatureEventCopy, TheSetUpBuildsTheCopysPartsAndFields) {
    const Listed& l = kListed[GetParam()];
    const listed_parts::Copy& copy = listed_parts::kCopyParts[GetParam()];
    EXPECT_EQ(state(event), e.at.wait_trigger);
    // Bit 0x800 is set while no encounter runs; the wait test below switches it off and on.
    EXPECT_EQ(mem().u32(event + 0x2C), 0x800u);
    // The two animation counters start together at 0; + 0x90 then counts up and + 0x92 down.
    EXPECT_EQ(mem().u16(event + 0x90), 0u);
    EXPECT_EQ(mem().u16(event + 0x92), 0u);
    EXPECT_EQ(mem().u32(event + 0x74), 0x80390000u + 0x10 * l.entry);
    // Only copy A is checked here: its animation uses + 0x94 as the direction of part 4's pulse,
    // first upwards.
    if (GetParam() == 0) {
        EXPECT_EQ(mem().u16(event + 0x94), 1u);
    }
    for (uint32_t i = 0; i < copy.count; ++i) {
        const listed_parts::Part& p = copy.parts[i];
        SCOPED_TRACE(i);
        // Fatal on purpose: the reads below go through the part's pointer and would mean nothing
        // without it.
        ASSERT_NE(part_of(i), 0u);
        EXPECT_EQ(mem().u32(part_of(i) + 0x24), l.priority[i]);
        const uint32_t c = compact_of(i);
        EXPECT_EQ(mem().u32(c + 0x30), p.list | 0x40000000u);
        // Masked, so that bits the engine adds to the render word do not fail the test.
        EXPECT_EQ(mem().u32(c + 0x24) & p.render, p.render);
        if (p.c2 == listed_parts::env) {
            for (uint32_t k = 0; k < 4; ++k) EXPECT_EQ(mem().u8(c + 0x4C + k), 11u * (k + 1));
        }
        if (p.c1 != listed_parts::keep1) {
            EXPECT_EQ(mem().u8(c + 0x4B), p.colour1[3]);
        }
        if (p.c1 == listed_parts::four) {
            EXPECT_EQ(mem().u8(c + 0x49), p.colour1[1]);
        }
        if (p.vis != listed_parts::v_leave) {
            EXPECT_EQ(shown(i), p.vis == listed_parts::v_shown);
        }
        if (p.scale) {
            EXPECT_EQ(f32(c + 0x1C), 10.0f);
        }
    }
    // Every part's animation, kind 770 but the glow part's kind 3 entry 1.
    const uint32_t glow_part = l.glow;
    // At least, not exactly, since later frames may ask for further animations. The set-up asks in
    // part order, so call number and part number agree.
    ASSERT_GE(animations->count(), copy.count);
    const auto& glow = animations->calls()[glow_part];
    EXPECT_EQ(glow.a[1], glow_part);
    EXPECT_EQ(glow.a[2], 3u);
    EXPECT_EQ(glow.a[3], 1u);
    EXPECT_EQ(animations->calls()[0].a[2], 770u);
    // The assets of the parts that name one.
    uint32_t named = 0;
    // Gives 1 for copy A, 3 for B and 2 each for C and D.
    for (uint32_t i = 0; i < copy.count; ++i) named += copy.parts[i].asset_kind != 0 ? 1 : 0;
    EXPECT_EQ(assets->count(), named);
}

// The set-up's parts against the tables written out above: animation kind and
// entry, render bits, display list, asset, colours, further fields and visibility.
TEST_P(CreatureEventCopy, TheSetUpGivesEachPartItsListedFields) {
    using namespace listed_parts;  // NOLINT
    const Copy& copy = kCopyParts[GetParam()];
    ASSERT_EQ(e.part_count, copy.count);
    ASSERT_GE(animations->count(), copy.count);
    std::vector<std::vector<uint32_t>> asset_calls;
    // Reduced to the four register arguments, so that a call can be compared with one expected
    // vector.
    for (const auto& c : assets->calls()) asset_calls.push_back({c.a[0], c.a[1], c.a[2], c.a[3]});
    // Moves on only at parts that name an asset; this pairs the calls with the rows although most
    // parts make no call.
    size_t asset = 0;
    for (uint32_t i = 0; i < copy.count; ++i) {
        const Part& p = copy.parts[i];
        SCOPED_TRACE(i);
        const uint32_t c = compact_of(i);
        const auto& anim = animations->calls()[i];
        EXPECT_EQ(anim.a[0], event);
        EXPECT_EQ(anim.a[1], i);
        EXPECT_EQ(anim.a[2], p.kind);
        EXPECT_EQ(anim.a[3], p.entry);
        EXPECT_EQ(mem().u32(c + 0x24) & p.render, p.render);
        EXPECT_EQ(mem().u32(c + 0x30), p.list | 0x40000000u);
        if (p.asset_kind != 0) {
            ASSERT_LT(asset, asset_calls.size());
            // The second argument is the address inside the part, compact + 0x40, so an asset sent
            // to the wrong part fails even when kind and entry are right.
            EXPECT_EQ(asset_calls[asset], (std::vector<uint32_t>{event, c + 0x40, p.asset_kind, p.asset_entry}));
            ++asset;
        }
        if (p.c1 == alpha) {
            EXPECT_EQ(mem().u8(c + 0x4B), p.colour1[3]);
        }
        if (p.c1 == four) {
            for (uint32_t k = 0; k < 4; ++k) EXPECT_EQ(mem().u8(c + 0x48 + k), p.colour1[k]) << "colour 1 byte " << k;
        }
        const uint8_t env_bytes[4] = {11, 22, 33, 44};
        const uint8_t blue_bytes[4] = {0, 0, 255, 255};
        if (p.c2 != keep2) {
            for (uint32_t k = 0; k < 4; ++k)
                EXPECT_EQ(mem().u8(c + 0x4C + k), p.c2 == env ? env_bytes[k] : blue_bytes[k]) << "colour 2 byte " << k;
        }
        if (p.vis != v_leave) {
            EXPECT_EQ(mem().u8(part_of(i) + 0x22), p.vis == v_shown ? 1u : 0u);
        }
        if (p.angle != kNoAngle) {
            EXPECT_EQ(mem().u16(c + 0x12), static_cast<uint16_t>(p.angle));
        }
        if (p.position) {
            EXPECT_EQ(f32(c + 0x04), p.x);
            EXPECT_EQ(f32(c + 0x08), p.y);
            EXPECT_EQ(f32(c + 0x0C), p.z);
        }
        // Copy D's part 4 has only its height checked; its table row has position false, so the
        // block above passes it by.
        if (GetParam() == 3 && i == 4) {
            EXPECT_EQ(f32(c + 0x08), 0.0f) << "part 4's y";
        }
        if (p.scale) {
            for (uint32_t k = 0; k < 3; ++k) EXPECT_EQ(f32(c + 0x18 + 4 * k), 10.0f) << "scale " << k;
        }
    }
    // Together with the ASSERT_LT in the loop this makes the count exact: neither a missing lookup
    // nor a surplus one passes.
    EXPECT_EQ(asset, asset_calls.size()) << "no asset beyond the listed ones";
}

// Pins the one place where the tables of B, C and D part ways, so that copying a table from one to
// another by mistake is noticed.
TEST(CreatureEventParts, CopyDDiffersFromBAndCInPartTwosPriorityOnly) {
    for (uint32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(ce::copy_b.parts[i].priority, ce::copy_c.parts[i].priority) << i;
        if (i == 2)
            EXPECT_EQ(ce::copy_d.parts[i].priority, 0x80000600u);
        else
            EXPECT_EQ(ce::copy_d.parts[i].priority, ce::copy_b.parts[i].priority) << i;
    }
    EXPECT_EQ(ce::copy_b.parts[2].priority, 0x80000900u);
}

// ---- States 1-8 -------------------------------------------------------------------------

TEST_P(CreatureEventCopy, TheWaitFollowsTheEncounterFlagAndTheTriggerFires) {
    // With an encounter running the wait clears bit 0x800, and without one it sets it again;
    // neither step may leave the state.
    encounter = 1;
    step();
    EXPECT_EQ(mem().u32(event + 0x2C) & 0x800, 0u);
    encounter = 0;
    step();
    EXPECT_EQ(mem().u32(event + 0x2C) & 0x800, 0x800u);
    EXPECT_EQ(state(event), e.at.wait_trigger);
    // Both flags are raised beforehand so that their clearing can be seen. The event sets them
    // itself later, 305 in the zoom and 306 in the state after it.
    run(vram::event_flag_set, 305);
    run(vram::event_flag_set, 306);
    run(vram::event_flag_set, e.trigger);
    step();
    EXPECT_EQ(state(event), e.at.summon);
    EXPECT_FALSE(flag(e.trigger));
    EXPECT_FALSE(flag(305));
    EXPECT_FALSE(flag(306));
    // The pointer stored by the set-up is dropped once the event has fired.
    EXPECT_EQ(mem().u32(event + 0x74), 0u);
    EXPECT_EQ(mem().u16(gs::at(gs::field_sub_mode)), 2u);
    EXPECT_EQ(mem().u16(gs::at(gs::field_mode)), 1u);
    for (uint32_t k = 0; k < 7; ++k) EXPECT_EQ(mem().u8(gs::at(gs::colour_source_a) + k), e.colours[k]) << k;
    const uint32_t g = compact_of(e.glow);
    EXPECT_EQ(f32(g + 4), e.px);
    EXPECT_EQ(f32(g + 8), 0.0f);
    EXPECT_EQ(f32(g + 12), e.pz);
}

TEST_P(CreatureEventCopy, TheSummonLeavesWhenThePlayerStandsNearTheEyeWhileTheCameraStillMoves) {
    place_player(3.0f, 0.0f, -4.0f, 0x0800);  // on the floor, a quarter turn: sin 1, cos 0
    enter(e.at.summon);
    approach_answers = {1};
    step();
    step();
    EXPECT_EQ(state(event), e.at.summon);
    EXPECT_TRUE(spawned.empty());
    ASSERT_EQ(approaches->count(), 2u);
    // Read back after the frames, because the floor decides the height and the expected camera
    // heights are measured from it.
    const float py = player_at()[1];  // where the floor holds the player
    const auto& a = approaches->calls()[1];
    EXPECT_EQ(std::bit_cast<float>(a.a[1]), 3.0f);
    EXPECT_EQ(std::bit_cast<float>(a.a[2]), py + 18.0f);
    // 40 units from the player along the heading: at a quarter turn the sine is 1, so x is 3 + 40
    // = 43.
    EXPECT_EQ(std::bit_cast<float>(a.stack[0]), 43.0f);
    EXPECT_EQ(std::bit_cast<float>(a.stack[1]), py + 15.0f);
    EXPECT_EQ(std::bit_cast<float>(a.stack[3]), kFraction);
    ASSERT_EQ(approach_fovs.size(), 2u);
    EXPECT_EQ(approach_fovs[1], 35.0f) << "field of view";
    EXPECT_EQ(std::bit_cast<float>(within->calls()[0].a[2]), 10.0f);
    // The approach still answers 1 here, so leaving on the next frame proves that nearness alone
    // is enough.
    near_eye = 1;
    const std::size_t before = requests->calls.size();
    step();
    EXPECT_EQ(state(event), e.at.place);
    // Comparing the whole list also proves that the creature was asked for once.
    ASSERT_EQ(spawned, std::vector<uint32_t>{e.creature_kind});
    EXPECT_EQ(mem().u32(e.creature), kCreature);
    // Counted relative to the start, because requests made before this state are in the same log.
    ASSERT_EQ(requests->calls.size(), before + 1);
    const auto& r = requests->calls.back();
    EXPECT_EQ(r.site, e.text2);
    EXPECT_EQ(r.number, e.number2);
    EXPECT_EQ(r.owner, event);
    EXPECT_EQ(r.look[0], e.px);
    EXPECT_EQ(r.look[1], 14.0f);
    EXPECT_EQ(r.look[2], e.pz);
    EXPECT_EQ(r.eye[1], py + 15.0f);
    EXPECT_EQ(r.fov, 35.0f);
}

// One run through consecutive states. Only the first is installed by hand; the others are reached
// by the event itself, so a wrong frame count early on also upsets what follows.
TEST_P(CreatureEventCopy, TheAppearanceStatesKeepTheirFramesSparksAndFlags) {
    enter(e.at.place);
    // Jumping over the summon means nothing has stored the creature's pointer, so the test
    // supplies it.
    mem().u32(e.creature, kCreature);
    // The state's counter starts at 0 and the frame at which it acts is included: 0 to 30 are 31
    // frames. The other counts follow the same rule.
    EXPECT_EQ(frames_here(), 31u) << "placed at c = 30";
    EXPECT_EQ(sound_count(386), 1u);
    ASSERT_EQ(effects.size(), 1u) << "the point effect";
    EXPECT_EQ(f32(effects[0] + 0x90), e.px);
    EXPECT_EQ(f32(effects[0] + 0x94), kY4);
    EXPECT_EQ(f32(effects[0] + 0x98), e.pz);
    EXPECT_EQ(positions->count(), 1u);
    // One call for each of the scripted creature's 24 parts.
    EXPECT_EQ(state_word_log.size(), 24u);
    EXPECT_EQ(alpha_log.size(), 24u);
    // The creature is placed fully transparent; the fade-in later raises its alpha.
    EXPECT_EQ(alpha_log.back().value, 0u);
    EXPECT_EQ(state_word_log.back().value, 0x8017BAD8u);

    EXPECT_EQ(state(event), e.at.sparks);
    EXPECT_EQ(frames_here(), 41u);
    // Three at 0, 10 and 20, one at 26, then seven from 28 to 40 in twos make eleven, all of type
    // 9.
    EXPECT_EQ(particle_types(), std::vector<uint32_t>(11, 9)) << "c = 0, 10, 20, 26, 28 .. 40";
    EXPECT_EQ(sound_count(387), 1u);
    EXPECT_EQ(mem().u16(event + 0x96), 41u) << "the colour pulse every frame";

    particles->returns({1});
    const std::size_t sparks = particles->count();
    EXPECT_EQ(frames_here(), 91u);
    EXPECT_EQ(particles->count() - sparks, 4u) << "c = 60, 70, 80, 90";
    EXPECT_EQ(orbits->count(), 31u);
    EXPECT_EQ(std::bit_cast<float>(orbits->calls()[0].a[1]), e.orbits[0].dy);
    // The step is signed and arrives in a full register, so it is narrowed first; copies with a
    // negative da would otherwise not match.
    EXPECT_EQ(static_cast<int16_t>(orbits->calls()[0].a[3]), e.orbits[0].da);
    EXPECT_EQ(sound_count(388), 1u);

    EXPECT_EQ(state(event), e.at.zoom);
    EXPECT_EQ(frames_here(), 46u);
    EXPECT_TRUE(flag(305));
    // effects[0] is the point effect from the placing state, so part 1's effect is effects[1] and
    // part 23's is the last.
    EXPECT_EQ(effects.size(), 1u + 23u) << "one effect per creature part from 1";
    EXPECT_EQ(mem().u8(effects[1] + 0x90), 1u);
    EXPECT_EQ(mem().u32(effects[1] + 0x94), kCreature);
    EXPECT_EQ(mem().u8(effects.back() + 0x90), 23u);
    ASSERT_EQ(moves->count(), 1u);
    EXPECT_EQ(moves->calls()[0].a[1], e.first_target);
    EXPECT_EQ(sound_count(389), 1u);

    EXPECT_EQ(frames_here(), 91u);
    EXPECT_TRUE(flag(306));
    EXPECT_TRUE(shown(e.glow));
    // A second round of 24 state words on top of the 24 from the placing state.
    EXPECT_EQ(state_word_log.size(), 48u);

    EXPECT_EQ(state(event), e.at.fade_in);
    // The starting place is chosen for the check at the end: with a quarter turn only x changes,
    // by 20 units from 1 to 21, and z stays at 2.
    place_player(1.0f, 0.0f, 2.0f, 0x0800);
    // Dropped because the placing state's alphas are in the log and would mix with the maximum
    // taken below.
    alpha_log.clear();
    const std::size_t before = particles->count();
    EXPECT_EQ(frames_here(), 67u) << "the glow reaches 240 at c = 66";
    uint32_t top = 0;
    // The maximum and the last value are both 252, so the ramp neither overshoots nor falls back.
    for (const auto& a : alpha_log) top = std::max(top, a.value);
    EXPECT_EQ(top, 252u);
    EXPECT_EQ(alpha_log.back().value, 252u);
    EXPECT_EQ(particles->count() - before, 4u) << "c = 52, 56, 60, 64";
    EXPECT_EQ(sound_count(390), 1u);
    EXPECT_EQ(alpha_of(e.glow), 255u);
    for (uint32_t k = 0; k < e.hide8.n; ++k) EXPECT_FALSE(shown(e.hide8.i[k]));
    for (uint32_t k = 0; k < e.show8.n; ++k) EXPECT_TRUE(shown(e.show8.i[k]));
    EXPECT_EQ(player_at()[0], 21.0f);
    EXPECT_NEAR(player_at()[2], 2.0f, 1e-5);
    // Only the first fifteen numbers go into consecutive bytes; the cast turns negative entries
    // into the byte actually stored.
    for (uint32_t k = 0; k < 15; ++k) EXPECT_EQ(mem().u8(gs::at(gs::env_colours) + k), static_cast<uint8_t>(e.light8[k])) << k;
    EXPECT_EQ(mem().u8(gs::at(gs::environment_colour) + 3), 185u);
    EXPECT_EQ(f32(gs::at(gs::near_clip)), 5.0f);
    EXPECT_EQ(f32(gs::at(gs::far_clip)), e.far8);
    EXPECT_EQ(state(event), e.at.advance);
}

// ---- States 9-12 ------------------------------------------------------------------------

TEST_P(CreatureEventCopy, TheAdvanceAndTheEncounterKeepTheirFramesAndCalls) {
    mem().u32(e.creature, kCreature);
    // The fade-in normally leaves the glow opaque. The counts below depend on it, because the
    // state ends when the value wraps.
    mem().u8(compact_of(e.glow) + 0x4B, 255);
    enter(e.at.advance);
    const std::size_t before = requests->calls.size();
    std::vector<uint32_t> glow;
    // Same loop as frames_here, written out so that the glow's alpha can be sampled after each
    // frame; the limit of 200 ends it if the state never changes.
    const uint32_t s = state(event);
    while (state(event) == s && glow.size() < 200) step(), glow.push_back(alpha_of(e.glow));
    // The glow holds 255 up to c = 19 and then loses 4 a frame: c = 82 is the 63rd step, 255 - 252
    // = 3. The next step goes below 0, and that wrap ends the state.
    EXPECT_EQ(glow.size(), 84u) << "c = 83 wraps the glow";
    EXPECT_EQ(glow[19], 255u);
    EXPECT_EQ(glow[20], 251u);
    EXPECT_EQ(glow[82], 3u);
    EXPECT_FALSE(shown(e.glow));
    ASSERT_EQ(requests->calls.size(), before + 1) << "one request, at c = 20";
    EXPECT_EQ(requests->calls.back().number, e.number9);
    EXPECT_EQ(requests->calls.back().eye[1], 45.0f);
    EXPECT_EQ(requests->calls.back().look[1], 12.0f);
    EXPECT_EQ(moves->count(), 1u);
    EXPECT_EQ(moves->calls()[0].a[1], e.second_target);
    EXPECT_EQ(sound_count(e.sound9), 1u);
    EXPECT_EQ(orbits->count(), 63u) << "c = 21..83";
    EXPECT_EQ(mem().u16(event + 0x90), 84u) << "the parts animated every frame";

    EXPECT_EQ(state(event), e.at.start_encounter);
    const std::size_t orbits_before = orbits->count();
    EXPECT_EQ(frames_here(), 151u);
    // Thirty particles of type 5 in the whole state, and none left from the advance, since the
    // list holds all spawns so far.
    EXPECT_EQ(particle_types(), std::vector<uint32_t>(30, 5));
    EXPECT_EQ(std::bit_cast<float>(particles->calls()[0].stack[0]), kVy10);
    EXPECT_EQ(particles->calls()[0].f14, 14.0f);
    EXPECT_EQ(orbits->count() - orbits_before, 120u);
    EXPECT_EQ(ensures->count(), 1u);
    ASSERT_EQ(encounters->count(), 1u);
    EXPECT_EQ(encounters->calls()[0].a[0], kCreature);
    ASSERT_FALSE(action_log.empty());
    EXPECT_EQ(action_log.back().code, 1u);

    EXPECT_EQ(frames_here(), 1u);
    EXPECT_EQ(saves->count(), 1u);
    // The flag to be raised when the encounter is over is handed on before the wait begins.
    EXPECT_EQ(mem().u16(gs::at(gs::handback_flag)), e.ef);
    EXPECT_EQ(pending->calls()[0].a[0], 0u);
    EXPECT_EQ(twins->calls()[0].a[0], 10u);

    EXPECT_EQ(state(event), e.at.wait_encounter_end);
    // Raises the completion flag while the encounter still runs. The event has to stay until both
    // conditions hold.
    run(vram::event_flag_set, e.ef);
    step();
    step();
    EXPECT_EQ(state(event), e.at.wait_encounter_end) << "not while the encounter runs";
    encounter = 0;
    step();
    EXPECT_EQ(state(event), e.at.restore_view);
}

// A creature that is not ready answers 0xFFFF for its heading. Masked to 0x1FFF this is 8191 of
// 8192 units, so the eye ends up almost where heading 0 would put it.
TEST_P(CreatureEventCopy, ABusyCreatureTurnsTheEyeOneUnitShortOfAFullTurn) {
    mem().u32(e.creature, kCreature);
    creature_ready = false;
    enter(e.at.advance);
    // Frames c = 0 to 20; the camera request falls on the last one.
    for (int i = 0; i < 21; ++i) step();
    ASSERT_FALSE(requests->calls.empty());
    const auto& r = requests->calls.back();
    // angle 0xFFFF & 0x1FFF: sin just below 0, cos just below 1.
    EXPECT_LT(r.eye[0], static_cast<float>(e.px + 1.0 + 0.0) + 1e-3f);
    // The cosine is almost 1, so the eye lies the full 100 units from the centre along z. For copy
    // A this is 150 + 2 + 100 = 252.
    EXPECT_NEAR(r.eye[2], static_cast<float>(e.pz + 2.0 + 100.0), 1e-2);
    EXPECT_EQ(moves->count(), 1u) << "asked, and refused by the busy creature";
}

// ---- States 13-18 -----------------------------------------------------------------------

TEST_P(CreatureEventCopy, TheAftermathKeepsItsFramesAndHandsTheCameraBack) {
    const uint32_t env = gs::at(gs::env_colours);
    // Chosen around the limit: over three frames at 2 a frame 1 becomes 7, while 250 and 254 stop
    // at 255. The fourth byte shows that the change ends after the third.
    mem().u8(env + 0, 250).u8(env + 1, 1).u8(env + 2, 254).u8(env + 3, 40);
    mem().f32(gs::at(gs::near_clip), 7.0f).f32(gs::at(gs::far_clip), 900.0f);
    enter(e.at.restore_view);
    // Two answers for a moving camera and one for arrival, hence three frames in the state.
    approach_answers = {1, 1, 0};
    EXPECT_EQ(frames_here(), 3u);
    EXPECT_EQ(mem().u8(env + 0), 255u);
    EXPECT_EQ(mem().u8(env + 1), 7u);
    EXPECT_EQ(mem().u8(env + 2), 255u);
    EXPECT_EQ(mem().u8(env + 3), 40u) << "only the first three bytes move";
    EXPECT_EQ(f32(gs::at(gs::near_clip)), 7.0f);
    EXPECT_EQ(f32(gs::at(gs::far_clip)), 900.0f);
    const auto& a = approaches->calls().back();
    EXPECT_EQ(std::bit_cast<float>(a.a[1]), e.e13[0]);
    // Copies A and B show the planted height, C and D their built-in one.
    EXPECT_EQ(std::bit_cast<float>(a.stack[1]), e.l13_y != 0 ? kL13Y : e.l13[1]);
    EXPECT_EQ(sound_count(336), 1u);

    const uint32_t m = compact_of(e.slide);
    float slid[3] = {f32(m + 4), f32(m + 8), f32(m + 12)};
    // Repeats the addition step by step instead of multiplying by 121. Each sum is formed in
    // double and rounded back to float, and the exact comparison below needs the same chain of
    // roundings.
    for (int f = 0; f < 121; ++f)
        slid[0] = static_cast<float>(slid[0] + kDx), slid[1] = static_cast<float>(slid[1] + kDy),
        slid[2] = static_cast<float>(slid[2] + kDz);
    EXPECT_EQ(frames_here(), 151u);
    EXPECT_EQ(f32(m + 4), slid[0]) << "moved on c = 0..120";
    EXPECT_EQ(f32(m + 8), slid[1]);
    EXPECT_EQ(f32(m + 12), slid[2]);
    // area_creature_event_oracle.c: 121 double steps from 0 stored as floats.
    EXPECT_EQ(std::bit_cast<uint32_t>(f32(m + 4)), 0x414199A4u);
    // Bit patterns of about -36.3 and, on the next line, 84.7, that is 121 x -0.3 and 121 x 0.7.
    // They hold only because the part starts at 0.
    EXPECT_EQ(std::bit_cast<uint32_t>(f32(m + 8)), 0xC2113328u);
    EXPECT_EQ(std::bit_cast<uint32_t>(f32(m + 12)), 0x42A96661u);
    for (uint32_t k = 0; k < e.hide14.n; ++k) EXPECT_FALSE(shown(e.hide14.i[k]));
    // State 14 also exchanges the display lists of some parts; how many is the record's own count.
    for (uint32_t k = 0; k < e.list_count14; ++k)
        EXPECT_EQ(mem().u32(compact_of(e.lists14[k].part) + 0x30), e.lists14[k].list | 0x40000000u);
    EXPECT_EQ(sound_count(394), 1u);

    EXPECT_EQ(state(event), e.at.circle_player);
    place_player(10.0f, 0.0f, -6.0f, 0);
    mem().u16(gs::at(0x3B8), 0);  // no listed objects: both skipped
    // The alpha of the first fading part is sampled after each frame, because the ramp and the
    // point where it stops both matter.
    std::vector<uint8_t> fade;
    const uint32_t s = state(event);
    while (state(event) == s && fade.size() < 300) step(), fade.push_back(alpha_of(e.fade15.i[0]));
    EXPECT_EQ(fade.size(), 151u);
    EXPECT_EQ(fade[0], 255u);
    // 255 - 2.5 x 89 = 32.5, cut to 32. The cut goes through the same truncating helper that the
    // game code's conversion is modelled on.
    EXPECT_EQ(fade[89], static_cast<uint8_t>(game::mips::trunc_w(255.0f - kK15 * 89.0f)));
    EXPECT_EQ(fade[149], fade[89]) << "the fade stops at c = 89";
    for (uint32_t k = 0; k < e.hide15.n; ++k) EXPECT_FALSE(shown(e.hide15.i[k]));
    EXPECT_TRUE(shown(1));
    EXPECT_EQ(mem().u16(gs::at(gs::pause_mask)), e.request);
    // The bit that the wait had set is off while the camera circles the player.
    EXPECT_EQ(mem().u32(event + 0x2C) & 0x800, 0u);
    const auto& circle = requests->calls.back();
    EXPECT_EQ(circle.number, e.number15);
    // area_creature_event_oracle.c: c = 150 around (10, -6), heading 0.
    EXPECT_EQ(std::bit_cast<uint32_t>(circle.eye[0]), 0x41B9597Bu);
    EXPECT_EQ(std::bit_cast<uint32_t>(circle.eye[2]), 0xC152EABCu);
    EXPECT_EQ(circle.look[1], player_at()[1] + 20.0f);
    // The same look-at height is also kept in the game state, beside the request.
    EXPECT_EQ(f32(gs::at(gs::circle_look) + 4), player_at()[1] + 20.0f);

    approach_answers = {1, 0};
    // Heading 1000 is not a multiple of a quarter turn, so both sine and cosine take part in the
    // expected position.
    place_player(5.0f, 0.0f, 2.0f, 1000);
    EXPECT_EQ(frames_here(), 2u);
    // area_creature_event_oracle.c: 40.0 behind the player in double.
    EXPECT_EQ(approaches->calls().back().a[1], 0xC1B61224u);
    // About -26.8: 2 minus 40 times the cosine of 1000 / 8192 of a turn.
    EXPECT_EQ(approaches->calls().back().a[3], 0xC1D6669Cu);
    EXPECT_EQ(requests->calls.back().kind, 2u) << "the camera held where it is";
    EXPECT_EQ(requests->calls.back().number, e.number16);
    EXPECT_EQ(action_log.back().code, 1u);
    EXPECT_EQ(state(event), e.at.wait_close);
    // One frame without flag 312 shows that the state really waits for it.
    step();
    EXPECT_EQ(state(event), e.at.wait_close);
    run(vram::event_flag_set, 312);
    step();
    EXPECT_FALSE(shown(1));
    EXPECT_EQ(state(event), e.at.done);
    // State 17 has just hidden part 1, so it is switched on again by hand; otherwise the last
    // state's own hiding could not be told apart.
    mem().u8(part_of(1) + 0x22, 1);
    step();
    EXPECT_EQ(shown(1), GetParam() == 0) << "A leaves part 1 alone, B-D hide it again";
}

// The parameter becomes the letter of the copy in the test's name, 0 giving A, so a failure names
// its copy.
INSTANTIATE_TEST_SUITE_P(FourCopies, CreatureEventCopy, ::testing::Range(0, 4),
                         [](const auto& info) { return std::string(1, static_cast<char>('A' + info.param)); });

// ---- The reward by the completed events -----------------------------------------------

class CreatureEventReward : public CreatureEventFixture, public ::testing::WithParamInterface<int> {
protected:
    // The parameter is the number of completed events here, not a copy; copy A runs all five
    // cases.
    CreatureEventReward() : CreatureEventFixture(ce::copy_a) {}
};

TEST_P(CreatureEventReward, TheActionFollowsTheNumberOfCompletedEvents) {
    // The completion flags are 307 to 310, one per copy. Two events set 310 and 309 and leave copy
    // A's own 307 clear, so a count that looked only at this copy would fail.
    const int n = GetParam();
    // Flags from 310 down, whichever copies completed them.
    for (int k = 0; k < n; ++k) run(vram::event_flag_set, 310 - k);
    enter(e.at.reward);
    EXPECT_EQ(frames_here(), 151u);
    EXPECT_EQ(mem().u8(event + 0x99), static_cast<uint32_t>(n));
    struct Want {
        uint16_t h00;
        uint32_t animation;
        float speed;
    };
    // Indexed by n; the entry for 0 is never compared, because without a completed event no action
    // is asked for.
    const Want want[5] = {{0, 0, 0.0f}, {0x1000, 0x04100043, 5.0f}, {0x1000, 0x0410002C, 5.0f},
                          {0x1100, 0x01B80026, 3.0f}, {0x1100, 0x01B80032, 10.0f}};
    if (n == 0) {
        EXPECT_TRUE(action_log.empty());
    } else {
        ASSERT_EQ(action_log.size(), 1u);
        EXPECT_EQ(action_log[0].code, 4u);
        EXPECT_EQ(action_log[0].h00, want[n].h00);
        EXPECT_EQ(action_log[0].animation, want[n].animation);
        EXPECT_EQ(action_log[0].speed, want[n].speed);
    }
    // The circling: action 5 on idle frames for n = 1 or 2 only.
    action_log.clear();
    // Three frames with the player idle, busy and idle again: two requests are expected where the
    // circling asks at all, and none on the busy frame.
    action_pending = 0;
    step();
    action_pending = 4;
    step();
    action_pending = 0;
    step();
    const std::size_t fives = (n == 1 || n == 2) ? 2 : 0;
    ASSERT_EQ(action_log.size(), fives);
    for (const auto& a : action_log) {
        EXPECT_EQ(a.code, 5u);
        EXPECT_EQ(a.h00, 0x1100u);
        EXPECT_EQ(a.animation, 0x01B80026u);
        EXPECT_EQ(a.speed, 3.0f);
        EXPECT_EQ(a.h0c, 10u);
    }
}

// The upper end is exclusive, so the cases are 0 to 4 completed events.
INSTANTIATE_TEST_SUITE_P(CompletedEvents, CreatureEventReward, ::testing::Range(0, 5));

// ---- The per-frame part animation ------------------------------------------------------

class CreatureEventA : public CreatureEventFixture {
protected:
    CreatureEventA() : CreatureEventFixture(ce::copy_a) {}
};

// The animation routine is called directly, without running frames, so nothing else touches the
// part or the counters between two samples.
TEST_F(CreatureEventA, PartFourPulsesUpTo154AndDownTo36) {
    const uint32_t c = compact_of(4);
    mem().u8(c + 0x4B, 128).u16(c + 0x12, 10);
    std::vector<uint32_t> seen;
    // 26 calls up from 128 to 154, 118 down to 36, and three more to see the climb begin again:
    // 147 in all.
    for (int f = 0; f < 26 + 118 + 3; ++f) {
        call_on_event(e.at.animate_parts);
        seen.push_back(mem().u8(c + 0x4B));
    }
    EXPECT_EQ(seen[25], 154u);
    // The direction starts at 1, turns to -1 at the top and back to 1 at the bottom.
    EXPECT_EQ(static_cast<int16_t>(mem().u16(event + 0x94)), 1) << "flipped twice";
    EXPECT_EQ(seen[26], 153u);
    EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), 36u);
    EXPECT_EQ(seen[26 + 117], 36u);
    EXPECT_EQ(seen[26 + 118], 37u);
    // 54 units a call: 10 - 54 x 147 = -7928, which the mask brings to 264 in a turn of 0x2000.
    EXPECT_EQ(mem().u16(c + 0x12), static_cast<uint32_t>((10 - 54 * 147) & 0x1FFF));
    EXPECT_EQ(mem().u16(event + 0x90), 147u);
    // This counter runs down from 0 and wraps at once, reaching 65389 after 147 calls.
    EXPECT_EQ(mem().u16(event + 0x92), static_cast<uint32_t>((0x10000 - 147) & 0xFFFF));
}

// Copies B and D write colour-2 bytes from the two counters: B with K (the
// fixture's 0.25 at 0x8025D2F0) part 3's +0x4D from +0x92, part 4's +0x4D and
// part 5's +0x4C from +0x90; D half of +0x90 into part 4's +0x4C and half of
// +0x92 into part 5's.
class CreatureEventB : public CreatureEventFixture {
protected:
    CreatureEventB() : CreatureEventFixture(ce::copy_b) {}
};
class CreatureEventD : public CreatureEventFixture {
protected:
    CreatureEventD() : CreatureEventFixture(ce::copy_d) {}
};

TEST_F(CreatureEventB, ThePartsColoursFollowTheCountersScaledByK) {
    mem().u16(event + 0x90, 40).u16(event + 0x92, 21);
    // Marks the bytes next to the ones that are written, so that a store to the wrong offset
    // shows.
    mem().u8(compact_of(3) + 0x4C, 0x11).u8(compact_of(4) + 0x4C, 0x22).u8(compact_of(5) + 0x4D, 0x33);
    call_on_event(e.at.animate_parts);
    EXPECT_EQ(mem().u8(compact_of(3) + 0x4D), 5u) << "trunc(0.25 x 21)";
    // 0.25 x 40, from the upward counter; part 3 above uses the downward one.
    EXPECT_EQ(mem().u8(compact_of(4) + 0x4D), 10u);
    EXPECT_EQ(mem().u8(compact_of(5) + 0x4C), 10u);
    EXPECT_EQ(mem().u8(compact_of(3) + 0x4C), 0x11u) << "the other bytes kept";
    EXPECT_EQ(mem().u8(compact_of(4) + 0x4C), 0x22u);
    EXPECT_EQ(mem().u8(compact_of(5) + 0x4D), 0x33u);
    // The counters move after their old values have been used: 40 gave the colours and 41 is left
    // for the next call.
    EXPECT_EQ(mem().u16(event + 0x90), 41u);
    EXPECT_EQ(mem().u16(event + 0x92), 20u);
}

TEST_F(CreatureEventD, PartsFourAndFiveTakeHalfTheCounters) {
    // An odd 41 is used so that halving has a fraction to cut off: 20.5 becomes 20.
    mem().u16(event + 0x90, 41).u16(event + 0x92, 20);
    mem().u8(compact_of(4) + 0x4B, 0x44).u8(compact_of(5) + 0x4B, 0x55);
    call_on_event(e.at.animate_parts);
    EXPECT_EQ(mem().u8(compact_of(4) + 0x4C), 20u) << "trunc(0.5 x 41)";
    EXPECT_EQ(mem().u8(compact_of(5) + 0x4C), 10u);
    EXPECT_EQ(mem().u8(compact_of(4) + 0x4B), 0x44u);
    EXPECT_EQ(mem().u8(compact_of(5) + 0x4B), 0x55u);
    EXPECT_EQ(mem().u16(event + 0x90), 42u);
    EXPECT_EQ(mem().u16(event + 0x92), 19u);
}

class CreatureEventC : public CreatureEventFixture {
protected:
    CreatureEventC() : CreatureEventFixture(ce::copy_c) {}
};

TEST_F(CreatureEventC, PartFiveHidesOnOneShowsOnZeroAndCyclesItsEntryEveryFifteenFrames) {
    animations->calls();
    // The set-up has already logged its own animations, so the calls under test start behind them.
    const std::size_t before = animations->count();
    for (uint32_t n = 0; n < 80; ++n) {
        call_on_event(e.at.animate_parts);
        // Exactly one animation request per call is assumed: call n sits at before + n.
        const auto& a = animations->calls()[before + n];
        EXPECT_EQ(a.a[1], 5u);
        EXPECT_EQ(a.a[2], 770u);
        // 50 to 54 are the entries planted in the copy's table. Each lasts 15 calls, and n = 75 is
        // back at 50.
        EXPECT_EQ(a.a[3], 50u + (n / 15) % 5) << n;
        if (n % 15 == 1) {
            EXPECT_FALSE(shown(5)) << n;
        }
        if (n % 15 == 0) {
            EXPECT_TRUE(shown(5)) << n;
        }
    }
    // 80 calls of 2. The set-up's blue colour leaves this byte at 0, which is where the count
    // starts.
    EXPECT_EQ(mem().u8(compact_of(4) + 0x4C), 160u) << "+2 a frame from 0";
}

// ---- The colour pulse ------------------------------------------------------------------

TEST_F(CreatureEventC, TheColourPulseWritesItsTwoBytesFromThePhase) {
    // area_creature_event_oracle.c: M, N = 30, 200 on 100 k and 20, 100 on 110 k.
    struct Golden {
        // k is the phase placed in event + 0x96; q1 and q2 are the bytes expected for it. At k = 0
        // the cosine is 1, so they are 200 + 30 = 230 and 100 + 20 = 120.
        uint16_t k;
        uint8_t q1, q2;
    };
    for (const Golden g : {Golden{0, 230, 120}, Golden{1000, 208, 82}, Golden{2000, 174, 112}, Golden{3000, 178, 95}}) {
        // Set directly, so that phases a thousand apart are reached without running the frames
        // between them.
        mem().u16(event + 0x96, g.k);
        call_on_event(e.at.colour_pulse);
        EXPECT_EQ(mem().u16(event + 0x96), g.k + 1u);
        // The offsets are copy C's q1 and q2; copy A's would be different ones.
        EXPECT_EQ(mem().u8(gs::at(0x206)), g.q1) << g.k;
        EXPECT_EQ(mem().u8(gs::at(0x208)), g.q2) << g.k;
    }
}

// ---- Spawners and host safety ----------------------------------------------------------

TEST_F(CreatureEventA, TheSpawnersStoreTheirFieldsAndNothingWhenTheClassIsFull) {
    // 0x107 has a bit above the low byte, which shows that the part number is stored as a byte: 7.
    run(a40::spawn_actor_part_effect, kCreature, 0x107);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(mem().u8(effects[0] + 0x90), 7u);
    EXPECT_EQ(mem().u32(effects[0] + 0x94), kCreature);
    EXPECT_EQ(spawns->calls()[0].stack[2], 3u) << "class 3";
    // The template's five words are passed as arguments: three in registers, two on the stack,
    // followed by the class.
    EXPECT_EQ(spawns->calls()[0].a[1], 0x454D4954u) << "the template's words by value";
    // The five words planted at 0x80258DB8: (type, 0x100, 0, the empty routine, 0).
    EXPECT_EQ(spawns->calls()[0].a[2], 0x100u);
    EXPECT_EQ(spawns->calls()[0].a[3], 0u);
    EXPECT_EQ(spawns->calls()[0].stack[0], kEmpty);
    EXPECT_EQ(spawns->calls()[0].stack[1], 0u);
    spawn_full = true;
    // This is the place the next effect would get. Filled with 0xAB, it reveals a store made
    // although the spawn was refused.
    mem().fill(kEffects + 0xC0, 0xC0, 0xAB);
    run(a40::spawn_actor_part_effect, kCreature, 3);
    EXPECT_EQ(mem().u8(kEffects + 0xC0 + 0x90), 0xABu);
    spawn_full = false;
    // The first two coordinates travel in f12 and f14; the third goes as raw bits in an integer
    // register, hence the bit_cast in the call.
    ctx().f12.fl = 1.5f;
    ctx().f14.fl = -2.5f;
    run(a40::spawn_point_effect, 0, 0, std::bit_cast<uint32_t>(9.25f));
    // The refused spawn added nothing to the list, so the point effect is the second entry.
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(f32(effects[1] + 0x90), 1.5f);
    EXPECT_EQ(f32(effects[1] + 0x94), -2.5f);
    EXPECT_EQ(f32(effects[1] + 0x98), 9.25f);
    EXPECT_EQ(spawns->calls().back().a[1], 0x464C4943u);
}

TEST_F(CreatureEventA, ACreatureNeverSpawnedLeavesThePlacingStateWaitingForEver) {
    spawn_creature = false;
    enter(e.at.summon);
    step();
    EXPECT_EQ(mem().u32(e.creature), 0u);
    // 400 is the limit given to frames_here, so equality means that the state was never left.
    EXPECT_EQ(frames_here(400), 400u);
    EXPECT_EQ(state(event), e.at.place);
    EXPECT_EQ(spawned.size(), 1u) << "no second attempt";
}

TEST_F(CreatureEventA, ABusyCreaturesPartCountBoundsTheLoopsAtItsOwnValue) {
    mem().u32(e.creature, kCreature);
    enter(e.at.fade_in);
    // Turned off only after the state is entered, so the part count is already 0xFFFF on the first
    // frame.
    creature_ready = false;
    step();
    EXPECT_EQ(alpha_log.size(), 0xFFFFu) << "every call refused, the loop bounded by 0xFFFF";
    // One more read than calls: the test that finally ends the loop reads the count too, making
    // 65535 + 1.
    EXPECT_EQ(count_reads, 0x10000u) << "the count read before each test";
}


// The part pool runs dry after three parts: the set-up and the per-frame
// routines write only through the parts the object has (each reported once).
class CreatureEventShortOfParts : public CreatureEventFixture {
protected:
    CreatureEventShortOfParts() : CreatureEventFixture(ce::copy_a) {}
    void SetUp() override {
        real_part_create = get_function(static_cast<int32_t>(vram::part_create));
        fake(vram::part_create).does([this](uint8_t* r, vuderu_context* c) {
            if (made++ < 3) return real_part_create(r, c);
            c->r2 = 0;
        });
        CreatureEventFixture::SetUp();
    }
    vuderu_func* real_part_create = nullptr;
    // Counts the refused requests as well, so 7 means that the set-up went on asking after the
    // first failure.
    uint32_t made = 0;
};

TEST_F(CreatureEventShortOfParts, TheSetUpAndTheStatesSkipThePartsTheObjectLacks) {
    EXPECT_EQ(state(event), e.at.wait_trigger);
    EXPECT_EQ(made, 7u) << "all seven asked for";
    EXPECT_EQ(part_of(3), 0u);
    EXPECT_EQ(animations->count(), 3u) << "animations only for the parts made";
    // Every other object's parts stay as they were.
    const uint32_t player_part = mem().u32(gs::at(gs::player_root_part));
    // A word in a part that belongs to the player serves as a witness: a store through a missing
    // part of the event must not end up there.
    const uint32_t before = mem().u32(player_part + 0x30);
    call_on_event(e.at.animate_parts);
    run(vram::event_flag_set, e.trigger);
    for (int i = 0; i < 3; ++i) step();
    mem().u32(e.creature, kCreature);
    // Enters the fade-in, which works on the glow part; with only parts 0 to 2 made, that part is
    // among the missing ones.
    enter(e.at.fade_in);
    for (int i = 0; i < 70; ++i) step();
    EXPECT_EQ(mem().u32(player_part + 0x30), before);
    // The single direct call of the animation raised the counter from 0 to 1 in spite of the
    // missing parts, and the later frames did not move it.
    EXPECT_EQ(mem().u16(event + 0x90), 1u) << "the counters still move";
}

}  // namespace creature_event_test
