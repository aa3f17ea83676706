// The camera's three eye passes against scripted collision queries (fakes at
// the queries' addresses that record each segment and answer in turn): the
// eye clearance's five probes, the eye collision correction's priorities and
// 3-unit rule, and obstruction avoidance's decisions and searches.
#include <cmath>
#include <map>
#include <vector>

#include "game/records/game_state.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "tests/game/camera_fixture.h"
#include "tests/game/collision_fixture.h"

namespace {

using namespace game;
using gametest::bitsf;
using gametest::fbits;
using gametest::V3;

// The clearance k, a float in game memory. The pass writes its changed value back here, so a test
// that calls the pass in a loop must store k again before each call.
constexpr uint32_t kClearance = 0x80164DF0;
// Three doubles in a row, at +0, +8 and +16: the x, y and z factors of the correction's back
// probe.
constexpr uint32_t kBackLength = 0x8018ABE8;
constexpr uint32_t kEase = 0x8018B2B8, kShrink = 0x8018B2C0, kSmooth = 0x8018B2C8;

// What one collision query reports. The defaults describe a miss (v0 of 0), which is what a query
// without a script entry gets.
struct Answer {
    uint32_t v0 = 0;
    uint8_t type = 1;
    V3 data{0, 0, 0};  // written as the correction and as the contact point
};
struct Segment {
    V3 s, t;
    // Stays 0 for the three segment_hit_test variants, whose handler sets no mode; any_hits()
    // relies on that to tell the two kinds of query apart.
    uint32_t mode = 0;  // the any-hit test's side mode
};

class EyePasses : public gametest::CameraTest {
protected:
    // Installs the fakes, which unpack arguments by the MIPS calling convention. With floats
    // first, the start's x and y arrive in f12 and f14, its z in r6 and the end's x in r7; the
    // end's y and z lie on the stack from sp + 0x10.
    void SetUp() override {
        CameraTest::SetUp();
        for (uint32_t q : {vram::segment_hit_test, vram::segment_hit_test_filter1, vram::segment_hit_test_filter2})
            fake(q).does([this](uint8_t* r, vuderu_context* c) {
                const uint32_t sp = static_cast<uint32_t>(c->r29);
                answer(r, c, {{c->f12.fl, c->f14.fl, bitsf(static_cast<uint32_t>(c->r6))},
                              {bitsf(static_cast<uint32_t>(c->r7)), bitsf(vuderu::load_u32(r, sp + 0x10)),
                               bitsf(vuderu::load_u32(r, sp + 0x14))}});
            });
        // Here an integer comes first, so no float travels in a float register: r4 is the mode, r5
        // to r7 hold the start as raw bits, and the whole end point is on the stack.
        fake(vram::segment_any_hit).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t sp = static_cast<uint32_t>(c->r29);
            auto w = [&](uint32_t a) { return bitsf(vuderu::load_u32(r, a)); };
            answer(r, c, {{bitsf(static_cast<uint32_t>(c->r5)), bitsf(static_cast<uint32_t>(c->r6)),
                           bitsf(static_cast<uint32_t>(c->r7))},
                          {w(sp + 0x10), w(sp + 0x14), w(sp + 0x18)},
                          static_cast<uint32_t>(c->r4)});
        });
    }
    // Records the segment and replies with the script entry whose key is the number of queries
    // recorded before it. Clearing segments therefore restarts the script at 0, and a test that
    // runs a pass twice must do so between runs.
    void answer(uint8_t* r, vuderu_context* c, Segment seg) {
        const std::size_t i = segments.size();
        segments.push_back(seg);
        const Answer a = script.count(i) ? script[i] : Answer{};
        // The type and both vectors are written even for a miss, so a pass that used them without
        // checking the result would read the scripted data. The loop below indexes from data.x,
        // which needs V3 to be three adjacent floats.
        vuderu::store_u8(r, game::gs::at(game::gs::query_type), a.type);
        for (uint32_t k = 0; k < 3; ++k) {
            vuderu::store_f32(r, game::gs::at(game::gs::query_correction) + 4 * k, (&a.data.x)[k]);
            vuderu::store_f32(r, game::gs::at(game::gs::query_contact) + 4 * k, (&a.data.x)[k]);
        }
        c->r2 = a.v0;
    }
    // Runs the game's own table routine instead of std::cos, so expected values can match to the
    // bit. It goes through the shared context, so call it before loading argument registers, not
    // between loading them and running the pass. Angles count 8192 to the turn; 2048 is a quarter.
    float cosine(int32_t a) {
        run(vram::angle_cos, static_cast<uint32_t>(a));
        return ctx().f0.fl;
    }
    float sine(int32_t a) {
        run(vram::angle_sin, static_cast<uint32_t>(a));
        return ctx().f0.fl;
    }
    void set_eye(V3 e) { mem().f32(kSlot + 0x30, e.x).f32(kSlot + 0x34, e.y).f32(kSlot + 0x38, e.z); }
    void set_look(V3 l) { mem().f32(kSlot + 0x3C, l.x).f32(kSlot + 0x40, l.y).f32(kSlot + 0x44, l.z); }
    V3 eye() { return {f32(kSlot + 0x30), f32(kSlot + 0x34), f32(kSlot + 0x38)}; }
    // Compares bit patterns, not values: 0.0 and -0.0 differ, and so do results that were rounded
    // in another order. Expected values must repeat the order of operations and the float or
    // double widths.
    static void expect_v3(V3 got, V3 want, const char* what) {
        EXPECT_EQ(fbits(got.x), fbits(want.x)) << what << " x " << got.x << " vs " << want.x;
        EXPECT_EQ(fbits(got.y), fbits(want.y)) << what << " y " << got.y << " vs " << want.y;
        EXPECT_EQ(fbits(got.z), fbits(want.z)) << what << " z " << got.z << " vs " << want.z;
    }

    std::vector<Segment> segments;
    std::map<std::size_t, Answer> script;
};

// ---- The eye clearance -------------------------------------------------------------------

class EyeClearance : public EyePasses {
protected:
    // kR is the fixed reference point each probe also looks from; the eye itself is read from the
    // camera slot.
    static constexpr V3 kR{10.0f, 20.0f, 30.0f}, kEye{60.0f, 35.0f, -5.0f};
    static constexpr int32_t kYaw = 0x0A00, kPitch = -0x0180;
    void SetUp() override {
        EyePasses::SetUp();
        mem().f32(kClearance, 2.0f);
        set_eye(kEye);
        set_look({1.0f, 2.0f, 3.0f});
    }
    // The reference point goes in as f12, f14 and r6. The two leading zeros only fill r4 and r5,
    // the integer positions that the two float arguments already cover.
    void clear(int32_t yaw = kYaw, int32_t pitch = kPitch) {
        ctx().f12.fl = kR.x;
        ctx().f14.fl = kR.y;
        run_args(vram::camera_eye_clearance, {0, 0, fbits(kR.z), static_cast<uint32_t>(yaw),
                                              static_cast<uint32_t>(pitch), 0x1234, 0x5678});
    }
    // The Part's probe offsets: up, down, back and the two sides.
    V3 offset(int probe, float k) {
        if (probe < 2) {
            // Up and down are the pitch turned a quarter either way: with a pitch of -384 the
            // angles are 1664 and -2432. The horizontal share is scaled by k before it is split by
            // the yaw, an order that matters for the bits.
            const int32_t e = probe == 0 ? kPitch + 2048 : kPitch - 2048;
            const float ce = cosine(e) * k;
            return {cosine(kYaw) * ce, sine(e) * k, sine(kYaw) * ce};
        }
        // Flipping bit 12 adds half a turn modulo 8192. With the yaw of 2560, back is 6656, the
        // first side is 8704 & 0x1FFF = 512, and the second side is 4608. These three probes stay
        // level, so y is 0.
        const int32_t h = probe == 2 ? ((kYaw & 0x1FFF) ^ 0x1000) : probe == 3 ? (kYaw + 6144) & 0x1FFF
                                                                                : (kYaw + 2048) & 0x1FFF;
        return {k * cosine(h), 0.0f, k * sine(h)};
    }
    static V3 plus(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
};

TEST_F(EyeClearance, WithNothingNearItMakesTenQueriesAndLeavesTheSlot) {
    clear();
    ASSERT_EQ(segments.size(), 10u);
    // A free probe costs two queries: 2p runs from the shifted reference and 2p + 1 from the
    // unshifted one, both to the same shifted end.
    for (int p = 0; p < 5; ++p) {
        const V3 o = offset(p, 2.0f);
        expect_v3(segments[2 * p].s, plus(kR, o), "shifted start");
        expect_v3(segments[2 * p].t, plus(kEye, o), "shifted end");
        expect_v3(segments[2 * p + 1].s, kR, "reference");
        expect_v3(segments[2 * p + 1].t, plus(kEye, o), "shifted end");
    }
    expect_v3(eye(), kEye, "eye");
    expect_v3({f32(kSlot + 0x3C), f32(kSlot + 0x40), f32(kSlot + 0x44)}, {1.0f, 2.0f, 3.0f}, "look-at");
}

TEST_F(EyeClearance, ThePadsRightAndLeftChangeKByAHalf) {
    // Bit 0x0100 adds 0.5 and 0x0200 takes 0.5 away, so both together leave 2.0; 0x0400 stands for
    // a bit that must have no effect.
    const std::pair<uint16_t, float> cases[] = {{0x0100, 2.5f}, {0x0200, 1.5f}, {0x0300, 2.0f}, {0x0400, 2.0f}};
    for (const auto& [pressed, k] : cases) {
        mem().f32(kClearance, 2.0f).u16(gs(gs::player_pad + 4), pressed);
        segments.clear();
        clear();
        EXPECT_EQ(f32(kClearance), k) << pressed;
        expect_v3(segments[0].s, plus(kR, offset(0, k)), "first probe");
    }
}

TEST_F(EyeClearance, ANegativeKMirrorsTheProbes) {
    // 0.25 - 0.5 = -0.25: k is not held at zero, and a negative k turns the back probe's offset to
    // the front.
    mem().f32(kClearance, 0.25f).u16(gs(gs::player_pad + 4), 0x0200);
    clear();
    EXPECT_EQ(f32(kClearance), -0.25f);
    expect_v3(segments[4].s, plus(kR, offset(2, -0.25f)), "back probe");
}

TEST_F(EyeClearance, WithKZeroEveryProbeTestsTheSegmentToTheEye) {
    mem().f32(kClearance, 0.0f);
    clear();
    ASSERT_EQ(segments.size(), 10u);
    for (const Segment& s : segments) {
        expect_v3(s.s, plus(kR, {0, 0, 0}), "start");
        expect_v3(s.t, plus(kEye, {0, 0, 0}), "end");
    }
}

TEST_F(EyeClearance, IgnoredTypesNeverMoveTheEyeNorAskAgain) {
    // The hit on query 0 still ends the up probe, so its second query is skipped although the eye
    // stays put: 1 + 4 * 2 = 9 queries.
    for (uint8_t type : {2, 18, 33}) {
        segments.clear();
        script = {{0, {1, type, {5, 5, 5}}}};
        set_eye(kEye);
        clear();
        EXPECT_EQ(segments.size(), 9u) << int(type);
        expect_v3(eye(), kEye, "eye");
    }
}

TEST_F(EyeClearance, ABlockedProbeMovesTheEyeAndLaterProbesStartThere) {
    // The up probe's shifted segment hits (type 3); the down probe's misses, but
    // its segment from the reference hits; a result of 2 is no hit.
    script = {{0, {1, 3, {1.0f, -2.0f, 0.5f}}}, {1, {2, 3, {9, 9, 9}}}, {2, {1, 4, {0.25f, 0.0f, -1.0f}}}};
    // Query 0 settles the up probe, queries 1 and 2 belong to the down probe, and the last three
    // probes take two each, 9 in all. The scripted vectors are added to the eye as displacements:
    // (60, 35, -5) goes to (61, 33, -4.5) and then to (61.25, 33, -5.5).
    clear();
    ASSERT_EQ(segments.size(), 9u);
    const V3 e1 = plus(kEye, {1.0f, -2.0f, 0.5f});
    expect_v3(segments[1].t, plus(e1, offset(1, 2.0f)), "down probe from the moved eye");
    const V3 e2 = plus(e1, {0.25f, 0.0f, -1.0f});
    expect_v3(segments[2].s, kR, "second query of the down probe");
    expect_v3(segments[2].t, plus(e1, offset(1, 2.0f)), "second query of the down probe");
    expect_v3(segments[3].t, plus(e2, offset(2, 2.0f)), "back probe");
    expect_v3(eye(), e2, "eye");
}

// ---- The eye collision correction ----------------------------------------------------------

class EyeCorrection : public EyePasses {
protected:
    // Game memory behind the six pointers the correction receives. It changes the eye through them
    // in place, so the eye must be put back before a second run.
    static constexpr uint32_t kEyeCopy = 0x80200100, kLookCopy = 0x80200200;
    static constexpr V3 kEye{40.0f, 12.0f, -8.0f}, kLook{0.0f, 10.0f, 0.0f};
    static constexpr int32_t kYaw = 0x0300;
    void SetUp() override {
        EyePasses::SetUp();
        put(kEyeCopy, kEye);
        put(kLookCopy, kLook);
        // The three factors differ, so a back probe that mixed up its axes would miss the expected
        // end point. The y factor is multiplied by the sine of 0, so it would show only if the
        // probe were tilted.
        f64(kBackLength, 6.0);
        f64(kBackLength + 8, 100.0);
        f64(kBackLength + 16, 7.0);
    }
    void put(uint32_t a, V3 v) { mem().f32(a, v.x).f32(a + 4, v.y).f32(a + 8, v.z); }
    V3 copy() { return {f32(kEyeCopy), f32(kEyeCopy + 4), f32(kEyeCopy + 8)}; }
    void correct(int32_t pitch = 0x123) {
        run_args(vram::camera_eye_collision_correct,
                 {static_cast<uint32_t>(kYaw), static_cast<uint32_t>(pitch), kEyeCopy, kEyeCopy + 4, kEyeCopy + 8,
                  kLookCopy, kLookCopy + 4, kLookCopy + 8});
    }
    // A point 5 units to the side of p at the same height. Because 5.0 is a double, product and
    // sum are formed in double and rounded to float once; float arithmetic could differ in the
    // last bit.
    V3 side5(V3 p, int32_t s) {
        return {static_cast<float>(5.0 * cosine(s) + p.x), p.y, static_cast<float>(5.0 * sine(s) + p.z)};
    }
    static V3 plus(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    static V3 minus(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    // A scripted hit whose vector is read as a contact point. The correction is the contact minus
    // the probe's end, unlike the clearance tests, where the vector is itself the displacement.
    static constexpr Answer hit(V3 c) { return {1, 1, c}; }
};

TEST_F(EyeCorrection, WithNothingInTheWaySixQueriesAndNoWrite) {
    correct();
    // A free probe costs one query here: sight, up, down, back and the two sides. A blocked up
    // probe adds one query and a blocked side adds two, which shifts the later script indices.
    ASSERT_EQ(segments.size(), 6u);
    expect_v3(segments[0].s, kLook, "line of sight from the look-at");
    expect_v3(segments[0].t, kEye, "to the eye");
    // up 5 above, down 1 below (cos 2048 is 0 in the tables)
    expect_v3(segments[1].t, {static_cast<float>(5.0 * cosine(2048) * cosine(kYaw) + kEye.x),
                              static_cast<float>(5.0 * sine(2048) + kEye.y),
                              static_cast<float>(5.0 * cosine(2048) * sine(kYaw) + kEye.z)}, "up");
    expect_v3(segments[2].t, {static_cast<float>(1.0 * cosine(-2048) * cosine(kYaw) + kEye.x),
                              static_cast<float>(1.0 * sine(-2048) + kEye.y),
                              static_cast<float>(1.0 * cosine(-2048) * sine(kYaw) + kEye.z)}, "down");
    const int32_t b = (kYaw & 0x1FFF) ^ 0x1000;
    expect_v3(segments[3].t, {static_cast<float>(6.0 * cosine(0) * cosine(b) + kEye.x),
                              static_cast<float>(100.0 * sine(0) + kEye.y),
                              static_cast<float>(7.0 * cosine(0) * sine(b) + kEye.z)}, "back");
    expect_v3(segments[4].t, side5(kEye, (kYaw + 6144) & 0x1FFF), "first side");
    expect_v3(segments[5].t, side5(kEye, (kYaw + 2048) & 0x1FFF), "second side");
    expect_v3(copy(), kEye, "eye");
}

TEST_F(EyeCorrection, ABlockedLineOfSightPutsTheEyeOnTheContact) {
    // The sight contact becomes the eye itself rather than an offset, and the later probes start
    // from it.
    script = {{0, hit({20.0f, 11.0f, -4.0f})}};
    correct();
    expect_v3(copy(), {20.0f, 11.0f, -4.0f}, "eye");
    expect_v3(segments[1].s, {20.0f, 11.0f, -4.0f}, "later probes from there");
}

TEST_F(EyeCorrection, WhenUpAndDownAreBlockedOnlyDownApplies) {
    // 0 sight, 1 up (blocked), 2 up from the look-at side (blocked), 3 down (blocked).
    const V3 up_c{40.0f, 15.0f, -8.0f}, down_c{40.0f, 11.5f, -8.0f};
    // The first up contact, (1, 1, 1), serves only to trigger the second query. Down ends at y 11
    // and meets 11.5, so the eye rises by 0.5 to 12.5. Up alone ends at 17 and meets 15, which
    // lowers the eye by 2 to 10.
    script = {{1, hit({1, 1, 1})}, {2, hit(up_c)}, {3, hit(down_c)}};
    correct();
    ASSERT_EQ(segments.size(), 7u);
    const V3 d = segments[3].t;
    expect_v3(copy(), plus(kEye, minus(down_c, d)), "eye");
    // up alone: the second query's correction
    segments.clear();
    put(kEyeCopy, kEye);
    script = {{1, hit({1, 1, 1})}, {2, hit(up_c)}};
    correct();
    expect_v3(copy(), plus(kEye, minus(up_c, segments[1].t)), "up alone");
}

TEST_F(EyeCorrection, SidesBeforeTheBackAndTheFirstSideFirst) {
    const int32_t s1 = (kYaw + 6144) & 0x1FFF, s2 = (kYaw + 2048) & 0x1FFF;
    const V3 r1 = side5(kEye, s1), l1 = side5(kLook, s1), r2 = side5(kEye, s2), l2 = side5(kLook, s2);
    // 0 sight, 1 up, 2 down, 3 back, first side: 4 E->R, 5 A->L, 6 L->R; second side: 7, 8, 9.
    const V3 c1 = plus(r1, {-0.5f, 0.0f, 0.25f}), c2 = plus(r2, {0.5f, 0.0f, 0.0f}), cb{41.0f, 12.0f, -9.0f};
    struct Case {
        std::map<std::size_t, Answer> answers;
        V3 want;
        const char* what;
    };
    // The indices depend on the first side: when its E->R query is free it uses only query 4, so
    // the second side moves from 7, 8, 9 to 5, 6, 7, as in the "second" case. A side yields a
    // correction only if both its E->R and L->R queries hit.
    const Case cases[] = {
        {{{3, hit(cb)}, {4, hit({})}, {6, hit(c1)}, {7, hit({})}, {9, hit(c2)}}, plus(kEye, minus(c1, r1)), "both: first"},
        {{{3, hit(cb)}, {4, hit({})}, {6, hit(c1)}}, plus(kEye, minus(c1, r1)), "first"},
        {{{3, hit(cb)}, {5, hit({})}, {7, hit(c2)}}, plus(kEye, minus(c2, r2)), "second"},
        {{{3, hit(cb)}}, {}, "back"},
        {{{4, hit({})}}, kEye, "eye side blocked, L->R free: nothing"},
    };
    for (const Case& c : cases) {
        segments.clear();
        put(kEyeCopy, kEye);
        script = c.answers;
        correct();
        V3 want = c.want;
        // The back probe's end is known only from the recorded query, so this expectation is
        // filled in after the run.
        if (std::string(c.what) == "back") want = plus(kEye, minus(cb, segments[3].t));
        expect_v3(copy(), want, c.what);
    }
    (void)l1;
    (void)l2;
}

TEST_F(EyeCorrection, TheThreeUnitRuleLimitsASideCorrection) {
    const int32_t s1 = (kYaw + 6144) & 0x1FFF;
    const V3 r = side5(kEye, s1), l = side5(kLook, s1);
    // L->R blocked 1 unit from L: the correction would leave the point 1 from L.
    const V3 lr = minus(r, l);
    // The span is about 40.84. A contact 1 unit from L would pull the eye about 39.84 units toward
    // the look-at; the rule allows span - 3 = 37.84, so f is about 0.927 and the eye stops about 3
    // units from the look-at.
    const float span = std::sqrt(lr.x * lr.x + lr.y * lr.y + lr.z * lr.z);
    const V3 c = {l.x + lr.x / span, l.y + lr.y / span, l.z + lr.z / span};
    script = {{4, hit({})}, {6, hit(c)}};
    correct();
    // The subtraction is done in double and rounded to float before the division, to reproduce the
    // exact bits.
    const float t = static_cast<float>(static_cast<double>(span) - 3.0);
    const float f = t / span;
    const V3 back = minus(l, r);
    expect_v3(copy(), plus(kEye, {back.x * f, back.y * f, back.z * f}), "eye");
}

TEST_F(EyeCorrection, TheLookAtSideBlockedMovesBothSidePointsIn) {
    const int32_t s1 = (kYaw + 6144) & 0x1FFF;
    // The contact's distance from the look-at, 2, replaces the usual side length of 5 for L and R
    // alike, so the L->R segment is moved inward as a whole.
    const V3 contact = plus(kLook, {0.0f, 0.0f, 2.0f});  // 2 units from the look-at
    script = {{4, hit({})}, {5, hit(contact)}};
    correct();
    ASSERT_GE(segments.size(), 7u);
    expect_v3(segments[6].s, {kLook.x + 2.0f * cosine(s1), kLook.y, kLook.z + 2.0f * sine(s1)}, "L");
    expect_v3(segments[6].t, {kEye.x + 2.0f * cosine(s1), kEye.y, kEye.z + 2.0f * sine(s1)}, "R");
}

TEST_F(EyeCorrection, ThePitchNeverChangesTheResult) {
    // The script blocks both the sight line and the first side, so the comparison covers runs that
    // really move the eye, not two runs that do nothing.
    script = {{0, hit({20.0f, 11.0f, -4.0f})}, {4, hit({})}, {6, hit({22.0f, 11.0f, -4.0f})}};
    correct(0x0000);
    const V3 a = copy();
    put(kEyeCopy, kEye);
    segments.clear();
    correct(0x0FFF);
    expect_v3(copy(), a, "eye");
}

// ---- Obstruction avoidance ---------------------------------------------------------------

class KeepVisible : public EyePasses {
protected:
    // The pass reaches the player's position through pointers: the root part's state hangs at
    // kRoot + 0x2C, and its x, y and z start at kRootState + 4.
    static constexpr uint32_t kPlayer = 0x80303000, kModel = 0x80303100, kRoot = 0x80304000, kRootState = 0x80304100;
    static constexpr V3 kP{0.0f, 0.0f, 0.0f}, kEye{-60.0f, 30.0f, 0.0f}, kLook{0.0f, 15.0f, 0.0f};
    void SetUp() override {
        EyePasses::SetUp();
        mem().u32(gs(gs::player_object), kPlayer).u32(kPlayer + 0x5C, kModel).u32(kModel + 0x1C, 0x01680001);
        mem().u32(gs(gs::player_root_part), kRoot).u32(kRoot + 0x2C, kRootState);
        mem().f32(kRootState + 4, kP.x).f32(kRootState + 8, kP.y).f32(kRootState + 12, kP.z);
        set_eye(kEye);
        set_look(kLook);
        mem().f32(kSlot + 0x48, 0.0f).f32(kSlot + 0x4C, 1.0f).f32(kSlot + 0x50, 0.0f);
        f64(kEase, 4.0 / 3.0);
        f64(kShrink, 0.5);
        f64(kSmooth, 0.5);
        // A marker value: 7 afterwards means the pass left the byte alone, while a pass that took
        // over the view stores 2.
        mem().u8(gs(gs::camera_handover), 7);
    }
    void keep(float h, float v) {
        ctx().f12.fl = h;
        ctx().f14.fl = v;
        run(vram::camera_keep_player_visible);
    }
    // Counts only the segment_any_hit queries, which carry a non-zero mode.
    std::size_t any_hits() const {
        std::size_t n = 0;
        for (const Segment& s : segments) n += s.mode != 0;
        return n;
    }
};

TEST_F(KeepVisible, NothingBlockingLeavesTheSlotAndTheHandOverByte) {
    keep(1.0f, 0.0f);
    // upper, lower, direct, and two filtered queries per side
    EXPECT_EQ(segments.size(), 7u);
    EXPECT_EQ(any_hits(), 3u);
    expect_v3(eye(), kEye, "eye");
    EXPECT_EQ(mem().u8(gs(gs::camera_handover)), 7u);
}

TEST_F(KeepVisible, APitchSearchThatNeverComesFreeStopsAfter51StepsAndHoldsTheQuarterTurn) {
    // The upper pair blocked, its near query free: pitch direction +1; every
    // search probe blocked. v = 10 gives steps of 161 units.
    fake(vram::segment_any_hit).does([this](uint8_t* r, vuderu_context* c) {
        // Only the call order matters in this test, so the end points are left empty. The filter2
        // fake below does not record, which keeps its calls from shifting the index i.
        segments.push_back({{}, {}, static_cast<uint32_t>(c->r4)});
        const std::size_t i = segments.size() - 1;
        (void)r;
        // A blocked upper query with a free near one starts the search, and the free lower query
        // leaves its direction unopposed. From index 3 on each query is blocked, including the
        // direct test after the search.
        c->r2 = (i == 1) ? 0 : (i == 2 ? 0 : 1);  // 0 upper, 1 upper near, 2 lower, then the search
    });
    fake(vram::segment_hit_test_filter2).returns({0});
    keep(0.0f, 10.0f);
    // 3 measuring queries + 51 search steps, then direct and the two sides' player queries are not made (sides free)
    EXPECT_EQ(any_hits(), 3u + 51u + 1u);
    EXPECT_EQ(mem().u8(gs(gs::camera_handover)), 2u);
    // The last candidate lies at pitch 2047 (straight below the target point);
    // the eye keeps its distance from the look-at and sits below it in the yaw's plane.
    const V3 e = eye();
    EXPECT_LT(e.y, kLook.y);
    EXPECT_EQ(e.z, kLook.z);
    // The starting distance from eye to look-at, sqrt(3825) or about 61.85. The check allows a
    // tolerance because the eye is rebuilt through table angles, whereas z stays exact since the
    // yaw's plane is z = 0.
    const float d0 = std::sqrt(60.0f * 60.0f + 15.0f * 15.0f);
    EXPECT_NEAR(std::hypot(e.x - kLook.x, e.y - kLook.y), d0, 1e-3);
}

TEST_F(KeepVisible, BothSidesBlockedTurnTheYawIn1024StepsFrom1024) {
    // Blocks both sides, with the contact placed at the player's position, the origin.
    fake(vram::segment_hit_test_filter2).does([](uint8_t* r, vuderu_context* c) {
        for (uint32_t k = 0; k < 3; ++k) vuderu::store_f32(r, game::gs::at(game::gs::query_contact) + 4 * k, 0.0f);
        c->r2 = 1;
    });
    std::vector<V3> candidates;
    fake(vram::segment_any_hit).does([&](uint8_t* r, vuderu_context* c) {
        const uint32_t sp = static_cast<uint32_t>(c->r29);
        (void)sp;
        candidates.push_back({bitsf(static_cast<uint32_t>(c->r5)), bitsf(static_cast<uint32_t>(c->r6)),
                              bitsf(static_cast<uint32_t>(c->r7))});
        (void)r;
        // The size already includes the current call, so sizes 6 to 8 are indices 5 to 7: three
        // candidates are blocked and index 8 is the first free one.
        c->r2 = candidates.size() >= 6 && candidates.size() <= 8 ? 1 : 0;
    });
    keep(1.0f, 0.0f);
    // 0 upper, 1 lower, 2 direct, 3 minus toward player, 4 plus toward player,
    // 5 the start candidate at 1024 (blocked), then 0 and 7168 (blocked) and 6144 (free).
    ASSERT_EQ(candidates.size(), 9u);
    const float hdist = 60.0f;
    // An eighth of the way from the eye's height to 25 above the player: 30 + (25 - 30) * 0.125 =
    // 29.375.
    const float y = static_cast<float>(kEye.y + (0.0 + (kP.y + 25.0) - kEye.y) * 0.125);
    const int32_t yaws[] = {1024, 0, 7168, 6144};
    for (int i = 0; i < 4; ++i) {
        const V3 c = candidates[5 + i];
        // A candidate lies at the player's position minus the distance along the yaw, so the yaw
        // points from the eye to the player; yaw 0 is the side the eye started on.
        EXPECT_EQ(fbits(c.x), fbits(kP.x - hdist * cosine(yaws[i]))) << yaws[i];
        EXPECT_EQ(fbits(c.y), fbits(y)) << yaws[i];
        EXPECT_EQ(fbits(c.z), fbits(kP.z - hdist * sine(yaws[i]))) << yaws[i];
    }
    // The total turn, three steps of -1024. From the start at 1024 that gives -2048, which is 6144
    // modulo 8192.
    EXPECT_EQ(static_cast<int16_t>(mem().u16(0x80164E20)), -3072);
    EXPECT_EQ(mem().u8(gs(gs::camera_handover)), 2u);
    // With the flag the final yaw is not smoothed: the eye faces the look-at from the last candidate.
    const V3 c = candidates[8];
    // angle_atan2 takes the z difference in f12 and the x difference in f14; the mask brings the
    // result into 0 to 8191. The eye is then rebuilt 60 units from the look-at, keeping the
    // candidate's height.
    ctx().f12.fl = kLook.z - c.z;
    ctx().f14.fl = kLook.x - c.x;
    const int32_t ny = static_cast<int32_t>(run(vram::angle_atan2)) & 0x1FFF;
    const float dh = 60.0f;
    expect_v3(eye(), {kLook.x - dh * cosine(ny), c.y, kLook.z - dh * sine(ny)}, "eye");
}

TEST_F(KeepVisible, TheEaseFractionMatchesItsCurve) {
    struct Case {
        float x;
        float want;
    };
    // The whole part passes through and only the fraction is eased: 0.75 gives 0.5, so 1.75 gives
    // 1.5.
    const Case cases[] = {{0.75f, 0.5f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {1.75f, 1.5f}};
    for (const Case& c : cases) {
        ctx().f12.fl = c.x;
        // The float argument in f12 covers the position of r4, so 0xDEAD is filler that must not
        // matter; the result is stored through the pointer that follows it.
        run(vram::camera_ease_fraction, 0xDEAD, kScratch);
        EXPECT_EQ(f32(kScratch), c.want) << c.x;
    }
    ctx().f12.fl = std::nanf("");
    run(vram::camera_ease_fraction, 0, kScratch);  // a NaN takes the second branch
    EXPECT_TRUE(std::isnan(f32(kScratch)));
}

TEST_F(KeepVisible, TheToggleFlipsOnlyWithBothButtons) {
    // The first pair flips the byte from 0 to 1 and the other two must leave it at 1, so a flip on
    // a single button would show as 0. The byte carries over between calls and has to start at 0.
    const std::pair<uint16_t, uint16_t> cases[] = {{0x0200, 0x0002}, {0x0200, 0x0000}, {0x0000, 0x0002}};
    uint8_t want = 0;
    for (const auto& [held, pressed] : cases) {
        mem().u16(gs(gs::pad_copy + 2), held).u16(gs(gs::pad_copy + 4), pressed);
        keep(0.0f, 0.0f);
        if (held && pressed) want ^= 1;
        EXPECT_EQ(mem().u8(0x80164E10), want);
    }
}

}  // namespace
