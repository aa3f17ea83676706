// The forms on a field's own value: a float field truncated toward zero
// against a limit (NaN and out-of-range values read 0x7FFFFFFF, as trunc.w.s
// gives them) and the wrapping scroll made from it; a field below a value and
// the floored raise; a field scaled, raised by a single product, copied into a
// word; a field lowered from a start kept in a float word. A missing word on
// the way fails a test, or skips a write, with one report.
#include "game/scene_steps/field_forms.h"
#include "game/scene_steps/script.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace field_forms_test {

using namespace game::steps;  // NOLINT

constexpr uint32_t kWord = 0x80650000, kRecord = 0x80650100;
constexpr Target kField = through(kWord, 0x08, Width::f32);

constexpr uint32_t kWords = 0x80650200;  // the start word, the copy's word, the data floats
inline constexpr auto kRows = script(step(0x80640000, 0, field_at_least(kField, 420)),
                                     step(0x80640040, 1, wrap_scroll(kField, 420, -420.0f, 2.5f), to(1)),
                                     step(0x80640080, 2, field_below(kField, 0.0f)),
                                     step(0x806400C0, 3, add_floored(kField, word(kWords + 8), 0.0f), to(3)),
                                     step(0x80640100, 4, scale(kField, 2.5f), to(4)),
                                     step(0x80640140, 5, add_product(kField, word(kWords + 8), word(kWords + 12)), to(5)),
                                     step(0x80640180, 6, copy_field(kField, kWords + 4), to(6)),
                                     step(0x806401C0, 7, lower_from(0x80650300, dword(0x80650308), 5.0, kField, kWords, 0.0), to(7)));

class FieldTests : public scenetest::SceneTest {
protected:
    FieldTests() {
        map(script_routines<&kRows>);
        mem().u32(kWord, kRecord);
    }
    float field() { return std::bit_cast<float>(mem().u32(kRecord + 8)); }
};

TEST_F(FieldTests, TheTruncatedFieldMeetsItsLimitAndTheScrollWrapsThere) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float now;
        bool at_least;
        float scrolled;
    };
    const Case cases[] = {{419.99f, false, 419.99f + 2.5f}, {420.0f, true, -417.5f}, {420.7f, true, -417.5f},
                          {-420.9f, false, -418.4f},         {-3e9f, true, -417.5f}, {3e9f, true, -417.5f},
                          {inf, true, -417.5f},              {nan, true, -417.5f}};
    for (const Case& c : cases) {
        mem().f32(kRecord + 8, c.now);
        EXPECT_EQ(run_step(0x80640000), c.at_least ? 1 : 0) << c.now;
        EXPECT_EQ(run_step(0x80640040), 1);
        EXPECT_EQ(field(), c.scrolled) << c.now;
    }
}

// Below (strictly, false for NaN) and the floored raise; a scale and a single
// product added (0.1 x 3.0 rounded to single before the sum); the copy keeps
// the bits (-0.0, NaN).
TEST_F(FieldTests, TheFieldIsComparedScaledRaisedAndCopied) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const auto& [now, below] : {std::pair{-0.5f, true}, {0.0f, false}, {-0.0f, false}, {nan, false}, {3.0f, false}}) {
        mem().f32(kRecord + 8, now);
        EXPECT_EQ(run_step(0x80640080), below ? 3 : 2) << now;
    }
    struct Raise {
        float now, by, floored;
    };
    for (const Raise& r : {Raise{1.0f, -0.75f, 0.25f}, Raise{0.25f, -0.75f, 0.0f}, Raise{-3.0f, 1.0f, 0.0f}, Raise{0.5f, -0.5f, 0.0f}}) {
        mem().f32(kRecord + 8, r.now).f32(kWords + 8, r.by);
        EXPECT_EQ(run_step(0x806400C0), 3);
        EXPECT_EQ(mem().u32(kRecord + 8), std::bit_cast<uint32_t>(r.floored)) << r.now << " + " << r.by;
    }
    mem().f32(kRecord + 8, 3.0f);
    EXPECT_EQ(run_step(0x80640100), 4);
    EXPECT_EQ(field(), 7.5f);
    mem().f32(kRecord + 8, 1.0f).f32(kWords + 8, 0.1f).f32(kWords + 12, 3.0f);
    EXPECT_EQ(run_step(0x80640140), 5);
    EXPECT_EQ(field(), 1.0f + 0.1f * 3.0f);
    for (uint32_t bits : {0x80000000u, 0x7FC00001u, 0x41980000u}) {
        mem().u32(kRecord + 8, bits).u32(kWords + 4, 7);
        EXPECT_EQ(run_step(0x80640180), 6);
        EXPECT_EQ(mem().u32(kWords + 4), bits);
    }
}

// The lowering: s = float(T / D - B), u = s / L in double, start + (end -
// start) x u in double, rounded to single; the start read from its word on
// every call.
TEST_F(FieldTests, TheFieldIsLoweredFromItsKeptStart) {
    vuderu::store_u64(rdram(), 0x80650300, std::bit_cast<uint64_t>(1'000'000.0));
    vuderu::store_u64(rdram(), 0x80650308, std::bit_cast<uint64_t>(2.0));
    struct Row {
        uint64_t us;
        float start, want;
    };
    for (const Row& r : {Row{2'000'000, 19.0f, 19.0f}, Row{4'500'000, 19.0f, 9.5f}, Row{7'000'000, 19.0f, 0.0f},
                         Row{3'000'000, -3.0f, -2.4f}}) {
        mem().f32(kWords, r.start);
        set_clock_us(r.us);
        EXPECT_EQ(run_step(0x806401C0), 7);
        const double u = static_cast<double>(static_cast<float>(static_cast<double>(r.us) / 1e6 - 2.0)) / 5.0;
        EXPECT_EQ(field(), static_cast<float>(static_cast<double>(r.start) + (0.0 - static_cast<double>(r.start)) * u));
        EXPECT_EQ(field(), r.want) << r.us;
    }
}

TEST_F(FieldTests, AMissingRecordFailsTheTestOnceReported) {
    mem().u32(kWord, 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_step(0x80640000), 0);
    EXPECT_EQ(run_step(0x80640040), 1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("0x80640000"), std::string::npos) << said;
    EXPECT_EQ(said.find("0x80640000", said.find("0x80640000") + 1), std::string::npos) << "once: " << said;
}

}  // namespace field_forms_test
