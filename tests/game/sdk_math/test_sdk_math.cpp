// The math routines against their formulas compiled for MIPS: the golden words
// below are printed by oracle/sdk_math_oracle.c run through mips-oracle, with the
// same synthetic constants planted in RDRAM here.
#include <bit>
#include <cstdint>

#include "game/sdk_math/math_records.h"
#include "game/vram/sdk_math.h"
#include "tests/game/game_fixture.h"

namespace {
using gametest::GameTest;
namespace vram = game::vram;
// The routines' constants in RDRAM, at the boot segment's addresses.
namespace data {
// The polynomial tables are four doubles, 32 bytes, so 0x8004D308 runs up to 0x8004D328. The
// sin_inv_pi and cos_inv_pi entries start three doubles, 24 bytes, which end at the huge-argument
// word. Moving one address without its neighbours would overlap them.
constexpr uint32_t sin_poly = 0x8004D308, sin_inv_pi = 0x8004D328, sin_huge = 0x8004D340;
constexpr uint32_t cos_poly = 0x8004D488, cos_inv_pi = 0x8004D4A8, cos_huge = 0x8004D4C0;
constexpr uint32_t trig_nan = 0x8004D4D0, deg_to_rad = 0x8004D2F0, hilite1_min = 0x8004D470, hilite2_min = 0x8004D478;
}  // namespace data

// Results are compared as bit patterns, because a float comparison would accept -0 for 0 and
// reject a NaN even when its bits match.
uint32_t fb(float f) { return std::bit_cast<uint32_t>(f); }

// Plants the constants in the constructor, which GoogleTest runs anew for each test, so a test may
// overwrite a constant without changing what the next one reads.
class SdkMath : public GameTest {
protected:
    SdkMath() {
        // These are the sine series terms -1/3!, 1/5!, -1/7! and 1/9!. The cosine takes sine terms
        // too, since it is worked out as a sine shifted by half of pi.
        const double sp[4] = {-0.16666666666666666, 0.008333333333333333, -0.0001984126984126984, 2.7557319223985893e-06};
        const double cp[4] = {-0.16666666666666666, 0.008333333333333333, -0.0001984126984126984, 2.755731922398589e-06};
        for (int k = 0; k < 4; ++k) f64(data::sin_poly + 8 * k, sp[k]), f64(data::cos_poly + 8 * k, cp[k]);
        // 1/pi, then pi split into a large and a small part that add up to 3.14159265358979.
        // Subtracting a multiple of pi in two steps keeps digits that a single rounded pi would
        // lose.
        for (uint32_t base : {data::sin_inv_pi, data::cos_inv_pi}) {
            f64(base, 0.3183098861837907);
            f64(base + 8, 3.1415926218032837);
            f64(base + 16, 3.178650954705639e-08);
        }
        // The NaN is planted as a word: on hosts where a set top mantissa bit means quiet,
        // 0x7FBFFFFF is a signalling NaN, and passing it as a float could change its bits.
        mem().f32(data::sin_huge, 0.0f).f32(data::cos_huge, 0.0f).u32(data::trig_nan, 0x7FBFFFFF);
        f64(data::deg_to_rad, 0.017453292519943295);
        f64(data::hilite1_min, 0.0);
        f64(data::hilite2_min, 0.0);
    }
    // Stores the high word at the lower address, the big-endian order in which the emulated code
    // reads a double.
    void f64(uint32_t addr, double d) {
        const uint64_t b = std::bit_cast<uint64_t>(d);
        mem().u32(addr, static_cast<uint32_t>(b >> 32)).u32(addr + 4, static_cast<uint32_t>(b));
    }
    // Passes the argument in f12 and takes the result from f0, as the MIPS calling convention does
    // for a single float. Both travel as bits, so table rows can state exact words.
    uint32_t run_f(uint32_t vram, uint32_t bits) {
        ctx().f12.fl = std::bit_cast<float>(bits);
        run(vram);
        return fb(ctx().f0.fl);
    }
    // The array reference accepts just sixteen-word arrays, but an initialiser with fewer values
    // still compiles and is filled up with zeros.
    void expect_words(uint32_t addr, const uint32_t (&want)[16]) {
        for (uint32_t k = 0; k < 16; ++k) EXPECT_EQ(mem().u32(addr + 4 * k), want[k]) << "word " << k;
    }
    // The areas lie 0x100 bytes apart and a matrix takes 0x40, so kFloat + 0x40 is free for a
    // second float matrix.
    static constexpr uint32_t kFloat = 0x80200000, kFixed = 0x80200100, kNorm = 0x80200200;
};

// input, sine, cosine, square root
const uint32_t kTrig[][4] = {
    {0x00000000, 0x00000000, 0x3F80001E, 0x00000000}, {0x3727C5AC, 0x3727C5AC, 0x3F80001E, 0x3B4F3E37},
    {0xB727C5AC, 0xB727C5AC, 0x3F80001E, 0x7FBFFFFF}, {0x39800000, 0x39800000, 0x3F80001D, 0x3C800000},
    {0x3A83126F, 0x3A83126E, 0x3F800019, 0x3D0186E3}, {0x3DCCCCCD, 0x3DCC7577, 0x3F7EB8B5, 0x3EA1E89B},
    {0xBF000000, 0xBEF57744, 0x3F60A941, 0x7FBFFFFF}, {0x3F490FD8, 0x3F3504F1, 0x3F3504F5, 0x3F62DFC3},
    {0x3F800000, 0x3F576AA5, 0x3F0A5140, 0x3F800000}, {0x3FBFFCB9, 0x3F7F5B82, 0x3D9112F9, 0x3F9CC31A},
    {0x3FC00000, 0x3F7F5BF9, 0x3D90DEAA, 0x3F9CC471}, {0xBFC90FDB, 0xBF80001E, 0xB33BBD2E, 0x7FBFFFFF},
    {0x40000000, 0x3F68C7B9, 0xBED51133, 0x3FB504F3}, {0x40490FDB, 0xB3BBBD2E, 0xBF80001E, 0x3FE2DFC5},
    {0xC0490FDB, 0x33BBBD2E, 0xBF80001E, 0x7FBFFFFF}, {0x4096CBE4, 0xBF80001E, 0x324CDE2E, 0x400AEE73},
    {0x41200000, 0xBF0B44F8, 0xBF56CD65, 0x404A62C2}, {0xC2C88000, 0x3E8DF805, 0x3F75F640, 0x7FBFFFFF},
    {0x449A5000, 0x3E14E299, 0xBF7D47AB, 0x420C8AB4}, {0x47800000, 0x3F312B34, 0xBF38CA2A, 0x43800000},
    {0x49742400, 0xBEB33259, 0x3F6FCF00, 0x447A0000}, {0xCB989680, 0x3F435A98, 0x3F25728C, 0x7FBFFFFF},
    {0x4D77F490, 0x3F75551D, 0x3E9242AB, 0x467BF210}, {0x4D8F0D18, 0x00000000, 0x00000000, 0x46875104},
    {0x7149F2CA, 0x00000000, 0x00000000, 0x58635FA9},
};

// The expected words include the error of the short series, so they are not the nearest floats to
// the true values: cos(0) is 0x3F80001E, about 1.0000036, because the series stops at 1/9!.
TEST_F(SdkMath, SineCosineAndSquareRootMatchMipsBitForBit) {
    for (const auto& row : kTrig) {
        // The row 0x4D77F490, about 2.6e8, still goes through the reduction; 0x4D8F0D18, 3.0e8,
        // and the larger one after it return the planted huge-argument value, 0.
        EXPECT_EQ(run_f(vram::float_sin, row[0]), row[1]) << std::hex << row[0];
        EXPECT_EQ(run_f(vram::float_cos, row[0]), row[2]) << std::hex << row[0];
        EXPECT_EQ(run_f(vram::float_sqrt, row[0]), row[3]) << std::hex << row[0];
    }
    // The input NaN does not come back as given: the result equals the word planted at trig_nan.
    EXPECT_EQ(run_f(vram::float_sin, 0x7FC00000), 0x7FBFFFFFu);
    EXPECT_EQ(run_f(vram::float_cos, 0x7FC00000), 0x7FBFFFFFu);
}

TEST_F(SdkMath, HugeArgumentsAndConstantsComeFromRdram) {
    // Two different non-zero values show that sine and cosine read their own words; with the
    // fixture's zeros, a swapped address or a fixed 0 would pass.
    mem().f32(data::sin_huge, 0.25f).f32(data::cos_huge, -0.75f);
    EXPECT_EQ(run_f(vram::float_sin, fb(3.0e8f)), fb(0.25f));
    EXPECT_EQ(run_f(vram::float_cos, fb(3.0e8f)), fb(-0.75f));
    // cos(0) goes through the reduction: the polynomial at -pi/2, negated.
    f64(data::cos_poly, 0.0), f64(data::cos_poly + 8, 0.0), f64(data::cos_poly + 16, 0.0), f64(data::cos_poly + 24, 0.0);
    // With zero coefficients the series returns its argument, so the result is the reduced angle
    // itself: half of both parts of pi, about 1.5707964.
    EXPECT_EQ(run_f(vram::float_cos, 0), fb(static_cast<float>(3.1415926218032837 * 0.5 + 3.178650954705639e-08 * 0.5)));
}

TEST_F(SdkMath, FixedPointHalvesAndTheWayBack) {
    for (uint32_t k = 0; k < 16; ++k) mem().f32(kFloat + 4 * k, 0.0f);
    mem().f32(kFloat, 1.5f).f32(kFloat + 4, -0.5f).f32(kFloat + 60, -32767.75f).f32(kFloat + 56, 30000.5f);
    run(vram::mtx_float_to_fixed, kFloat, kFixed);
    // The first 32 bytes hold the integer halves, two to a word, and the next 32 the fractions.
    // 1.5 is 0x00018000 and -0.5 is 0xFFFF8000, which gives 0x0001FFFF here and 0x80008000 at +32.
    EXPECT_EQ(mem().u32(kFixed), 0x0001FFFFu);
    EXPECT_EQ(mem().u32(kFixed + 32), 0x80008000u);
    EXPECT_EQ(mem().u32(kFixed + 28), 0x75308000u);  // 30000.5, -32767.75
    // -32767.75 is -32768 + 0.25, so its halves are 0x8000 and 0x4000. The integer half is rounded
    // down, not towards zero.
    EXPECT_EQ(mem().u32(kFixed + 60), 0x80004000u);
    // The way back is exact because the chosen values are multiples of 1/4 that fit a float's
    // 24-bit mantissa. It goes to a second matrix so the source stays for comparison.
    run(vram::mtx_fixed_to_float, kFixed, kFloat + 0x40);
    for (uint32_t k = 0; k < 16; ++k) EXPECT_EQ(mem().u32(kFloat + 0x40 + 4 * k), mem().u32(kFloat + 4 * k)) << k;
    // Out of range: the FPU's invalid result 0x7FFFFFFF.
    mem().f32(kFloat + 60, -40000.0f);
    run(vram::mtx_float_to_fixed, kFloat, kFixed);
    // -40000 times 65536 is below the 32-bit range, so the last element becomes 0x7FFF and 0xFFFF.
    // Its neighbour 30000.5 keeps 0x7530 and 0x8000 in the same two words.
    EXPECT_EQ(mem().u32(kFixed + 28), 0x75307FFFu);
    EXPECT_EQ(mem().u32(kFixed + 60), 0x8000FFFFu);

    run(vram::mtx_identity, kFixed);
    run(vram::mtx_fixed_to_float, kFixed, kFloat);
    for (uint32_t i = 0; i < 4; ++i)
        for (uint32_t j = 0; j < 4; ++j) EXPECT_EQ(mem().u32(kFloat + (i * 4 + j) * 4), i == j ? fb(1.0f) : 0u);
}

TEST_F(SdkMath, PerspectiveMatchesMipsAndItsNormaliser) {
    const uint32_t want_float[16] = {0x3FE7C3B8, 0, 0, 0, 0, 0x401A827B, 0, 0, 0, 0, 0xBF8295FB, 0xBF800000, 0, 0, 0xC1A19DBD, 0};
    // Element 10 is (10 + 1000) / (10 - 1000), about -1.0202. Times 65536 and cut towards zero it
    // is 0xFFFEFAD5, found as 0xFFFE in word 5 and 0xFAD5 in word 13.
    const uint32_t want_fixed[16] = {0x00010000, 0x00000000, 0x00000002, 0x00000000, 0x00000000, 0xFFFEFFFF,
                                     0x00000000, 0xFFEB0000, 0xCF870000, 0x00000000, 0x00006A09, 0x00000000,
                                     0x00000000, 0xFAD50000, 0x00000000, 0xCC490000};
    run_args(vram::mtx_perspective_float, {kFloat, kNorm, fb(45.0f), fb(4.0f / 3.0f), fb(10.0f), fb(1000.0f), fb(1.0f)});
    expect_words(kFloat, want_float);
    // The normaliser is 131072 / (near + far) to the nearest integer: 131072 / 1010 is 129.8,
    // giving 130.
    EXPECT_EQ(mem().u16(kNorm), 130u);
    // The normaliser address is 0 here, and the matrix must still come out complete.
    run_args(vram::mtx_perspective, {kFixed, 0, fb(45.0f), fb(4.0f / 3.0f), fb(10.0f), fb(1000.0f), fb(1.0f)});
    expect_words(kFixed, want_fixed);
    EXPECT_EQ(static_cast<uint32_t>(ctx().r29), kStackTop);

    // The ends of the normaliser's range: a sum of 2 would give 65536, too big for 16 bits, and
    // yields 0xFFFF; a sum of 300000 would round to 0 and yields 1. The last case, 131072 / 73 =
    // 1795.5, rounds up to 1796.
    const struct { float fovy, aspect, n, f, s; uint16_t norm; } cases[] = {
        {60.0f, 1.5f, 1.0f, 1.0f, 0.5f, 0xFFFF}, {30.0f, 1.0f, 100000.0f, 200000.0f, 1.0f, 1}, {70.0f, 1.777f, 3.0f, 70.0f, 1.0f, 1796}};
    for (const auto& c : cases) {
        run_args(vram::mtx_perspective_float, {kFloat, kNorm, fb(c.fovy), fb(c.aspect), fb(c.n), fb(c.f), fb(c.s)});
        EXPECT_EQ(mem().u16(kNorm), c.norm) << c.fovy;
    }
}

TEST_F(SdkMath, OrthographicMatchesMips) {
    const uint32_t want_float[16] = {0x3B99999A, 0, 0, 0, 0, 0xBBCCCCCE, 0, 0, 0, 0, 0xBAC4B4D4, 0,
                                     0xBF400000, 0x3F400000, 0xBF40312E, 0x3F400000};
    // The vertical scale, 2 / (0 - 240) * 0.75 = -0.00625, is -409.6 in 16.16 and is cut towards
    // zero to -409, so word 10 ends in 0xFE67 and not 0xFE66.
    const uint32_t want_fixed[16] = {0x00000000, 0x00000000, 0x0000FFFF, 0x00000000, 0x00000000, 0xFFFF0000,
                                     0xFFFF0000, 0xFFFF0000, 0x01330000, 0x00000000, 0x0000FE67, 0x00000000,
                                     0x00000000, 0xFF9E0000, 0x4000C000, 0x3FCFC000};
    run_args(vram::mtx_ortho_float, {kFloat, fb(0.0f), fb(320.0f), fb(240.0f), fb(0.0f), fb(0.5f), fb(1000.0f), fb(0.75f)});
    expect_words(kFloat, want_float);
    run_args(vram::mtx_ortho, {kFixed, fb(0.0f), fb(320.0f), fb(240.0f), fb(0.0f), fb(0.5f), fb(1000.0f), fb(0.75f)});
    expect_words(kFixed, want_fixed);
}

// The fixed forms take all their words on to the float forms: with an up
// vector leaning on z the fixed matrix is the float one converted.
TEST_F(SdkMath, TheFixedLookAtsPassEveryWordOn) {
    // The last up component is non-zero because it is the final argument word: with 0 there, a
    // fixed form that dropped it could still pass.
    const uint32_t view[9] = {fb(10.0f), fb(20.0f), fb(30.0f), fb(-5.0f), fb(2.5f), fb(0.25f), fb(0.0f), fb(1.0f), fb(0.75f)};
    const uint32_t converted = 0x80200400;
    run_args(vram::mtx_look_at_float, {kFloat, view[0], view[1], view[2], view[3], view[4], view[5], view[6], view[7], view[8]});
    run_args(vram::mtx_float_to_fixed, {kFloat, converted});
    run_args(vram::mtx_look_at, {kFixed, view[0], view[1], view[2], view[3], view[4], view[5], view[6], view[7], view[8]});
    EXPECT_EQ(mem().bytes(kFixed, 64), mem().bytes(converted, 64));
    const uint32_t dirs = 0x80200300, hil = 0x80200340;
    const auto hilite = [&](uint32_t routine, uint32_t m) {
        run_args(routine, {m, dirs, hil, view[0], view[1], view[2], view[3], view[4], view[5], view[6], view[7], view[8],
                           fb(1.0f), fb(2.0f), fb(3.0f), fb(-0.25f), fb(4.0f), fb(0.5f), 32, 64});
    };
    hilite(vram::mtx_look_at_hilite_float, kFloat);
    // Copied before the second call, which writes its directions and highlights to the same
    // addresses.
    const std::vector<uint8_t> float_dirs = mem().bytes(dirs, 32), float_hil = mem().bytes(hil, 16);
    run_args(vram::mtx_float_to_fixed, {kFloat, converted});
    hilite(vram::mtx_look_at_hilite, kFixed);
    EXPECT_EQ(mem().bytes(kFixed, 64), mem().bytes(converted, 64));
    EXPECT_EQ(mem().bytes(dirs, 32), float_dirs);
    EXPECT_EQ(mem().bytes(hil, 16), float_hil);
}

TEST_F(SdkMath, LookAtAndHighlightMatchMips) {
    // R, U and the third axis fill the columns, and the eye's negated projections fill the bottom
    // row: 10 * 0.8929 - 30 * 0.4502 is -4.577, so element 12 is 4.577.
    const uint32_t want_float[16] = {0x3F649680, 0xBE56603D, 0x3ECC1239, 0, 0, 0x3F62A384, 0x3EEE1543, 0,
                                     0xBEE68240, 0xBED496E7, 0x3F4A5EDF, 0, 0x40927818, 0xC049FF84, 0xC2140138, 0x3F800000};
    const uint32_t want_fixed[16] = {0x0000FFFF, 0x00000000, 0x00000000, 0x00000000, 0xFFFFFFFF, 0x00000000,
                                     0x0004FFFC, 0xFFDA0001, 0xE496CA68, 0x66090000, 0x0000E2A3, 0x770A0000,
                                     0x8CBF95B5, 0xCA5E0000, 0x93C0D802, 0xFFB20000};
    const uint32_t view[9] = {fb(10.0f), fb(20.0f), fb(30.0f), fb(-5.0f), fb(2.5f), fb(0.25f), fb(0.0f), fb(1.0f), fb(0.0f)};
    run_args(vram::mtx_look_at_float, {kFloat, view[0], view[1], view[2], view[3], view[4], view[5], view[6], view[7], view[8]});
    expect_words(kFloat, want_float);
    run_args(vram::mtx_look_at, {kFixed, view[0], view[1], view[2], view[3], view[4], view[5], view[6], view[7], view[8]});
    expect_words(kFixed, want_fixed);

    const uint32_t dirs = 0x80200300, hil = 0x80200340;
    // The fill shows which bytes the routine leaves alone: the last five of both 16-byte entries
    // must still be 0xEE.
    mem().fill(dirs, 32, 0xEE);
    run_args(vram::mtx_look_at_hilite, {kFixed, dirs, hil, view[0], view[1], view[2], view[3], view[4], view[5], view[6],
                                        view[7], view[8], fb(1.0f), fb(2.0f), fb(3.0f), fb(-0.25f), fb(4.0f), fb(0.5f), 32, 64});
    expect_words(kFixed, want_fixed);
    EXPECT_EQ(mem().u32(hil), 124u);
    EXPECT_EQ(mem().u32(hil + 4), 261u);
    EXPECT_EQ(mem().u32(hil + 8), 123u);
    EXPECT_EQ(mem().u32(hil + 12), 317u);
    // Axis components are stored times 128, cut towards zero: R's 0.8929 gives 0x72, and U's
    // -0.2094 gives -26, which is 0xE6.
    EXPECT_EQ(mem().bytes(dirs, 32),
              (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 0x72, 0x00, 0xC7, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE,
                                    0, 0x80, 0, 0, 0, 0x80, 0, 0, 0xE6, 0x71, 0xCB, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));
    // The float form stores U back over its up arguments (stack words 5 to 7 from sp + 0x10).
    run_args(vram::mtx_look_at_hilite_float, {kFloat, dirs, hil, view[0], view[1], view[2], view[3], view[4], view[5], view[6],
                                              view[7], view[8], fb(1.0f), fb(2.0f), fb(3.0f), fb(-0.25f), fb(4.0f), fb(0.5f), 32, 64});
    // The first four arguments travel in registers, so the up vector, arguments 9 to 11 counting
    // from 0, is at stack words 5 to 7. The values expected there are elements 1, 5 and 9 of
    // want_float.
    const uint32_t args = kStackTop - 0x40 + 0x10;
    EXPECT_EQ((std::vector<uint32_t>{mem().u32(args + 4 * 5), mem().u32(args + 4 * 6), mem().u32(args + 4 * 7)}),
              (std::vector<uint32_t>{0xBE56603D, 0x3F62A384, 0xBED496E7}));
}

TEST_F(SdkMath, HighlightOfUnitAxesAndAZeroHalfVector) {
    const uint32_t dirs = 0x80200300, hil = 0x80200340;
    for (float upy : {1.0f, -1.0f}) {
        // eye at the origin looking down -z: R = (+-1, 0, 0); light 1 along -L gives a zero half vector.
        run_args(vram::mtx_look_at_hilite_float,
                 {kFloat, dirs, hil, 0, 0, 0, 0, 0, fb(-1.0f), 0, fb(upy), 0, 0, 0, fb(-1.0f), 0, fb(1.0f), 0, 16, 8});
        // 1.0 times 128 does not fit a signed byte and is held at 127, while -1.0 gives exactly
        // -128, 0x80.
        EXPECT_EQ(mem().u8(dirs + 8), upy > 0 ? 127 : 0x80);
        // A zero half vector has no length to divide by. The highlight then sits at twice the tile
        // size, 2 * 16 and 2 * 8.
        EXPECT_EQ(mem().u32(hil), 32u);
        EXPECT_EQ(mem().u32(hil + 4), 16u);
    }
}

}  // namespace
