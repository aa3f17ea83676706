// The triggers on a field's own value: a float field truncated toward zero
// against a limit (NaN and out-of-range values read 0x7FFFFFFF, as trunc.w.s
// gives them), and the wrapping scroll made from it; a missing word on the
// way fails the test with one report.
#include "game/scene_steps/field_forms.h"
#include "game/scene_steps/script.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace field_forms_test {

using namespace game::steps;  // NOLINT

constexpr uint32_t kWord = 0x80650000, kRecord = 0x80650100;
constexpr Target kField = through(kWord, 0x08, Width::f32);

inline constexpr auto kRows = script(step(0x80640000, 0, field_at_least(kField, 420)),
                                     step(0x80640040, 1, wrap_scroll(kField, 420, -420.0f, 2.5f), to(1)));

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
