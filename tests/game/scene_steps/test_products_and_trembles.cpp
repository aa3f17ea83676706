// The kit's float products and its trembling: a field multiplied by a value
// (three scale fields of a cast member's root by a float of the data, a plain
// float by an immediate), and the capture and tremble routines as module
// subroutine rows, run through the lookup against the fakes' effect random
// numbers (state 1 after the capture).
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "game/scene_steps/field_forms.h"
#include "game/scene_steps/module_forms.h"
#include "game/scene_steps/script.h"
#include "game/support/family.h"
#include "runtime/overlays.h"
#include "tests/game/scene_101/cast_chain.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace products_and_trembles_test {

using namespace game::steps;  // NOLINT
namespace sv = game::step_services;
using scene_101_test::member_record;
using scene_101_test::plant_cast_chain;

constexpr uint32_t kManager = 0x80640000;
constexpr uint32_t kData = 0x80660000, kSaved = 0x80660100, kSavedX = 0x80660200;
constexpr uint32_t kCapture = 0x80670000, kTremble = 0x80670100, kCaptureX = 0x80670200, kTrembleX = 0x80670300;
constexpr uint32_t kRandomState = 0x801DA610;

constexpr auto kProducts = script(
    step(0x80680000, 0, mul(member_field(1, 0x18), word(kData)), mul(member_field(1, 0x1C), word(kData)),
         mul(member_field(1, 0x20), word(kData))),
    step(0x80680100, 1, mul(float_at(kData + 8), 0.5f)));

// Member 1 captured whole (x, y, z), member 2 by its x alone.
inline constexpr Trembler kWhole{1, kSaved};
inline constexpr Trembler kXOnly{2, kSavedX, false};

class ProductsAndTrembles : public scenetest::SceneTest {
protected:
    ProductsAndTrembles() {
        map(script_routines<&kProducts>);
        add(kCapture, &game::family_row<game::Site{52, kCapture}, &capture, kWhole>);
        add(kTremble, &game::family_row<game::Site{52, kTremble}, &tremble, kWhole>);
        add(kCaptureX, &game::family_row<game::Site{53, kCaptureX}, &capture, kXOnly>);
        add(kTrembleX, &game::family_row<game::Site{53, kTrembleX}, &tremble, kXOnly>);
    }
    static void add(uint32_t vram, vuderu_func* f) { vuderu::overlays::add_runtime_function(static_cast<int32_t>(vram), f); }
    float f32(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
    void root(uint32_t member, float x, float y, float z) {
        const uint32_t r = member_record(kManager, member);
        mem().f32(r + 4, x).f32(r + 8, y).f32(r + 0xC, z);
    }
};

TEST_F(ProductsAndTrembles, AProductMultipliesEachFieldByTheValueReadOnTheCall) {
    plant_cast_chain(mem(), kManager, 3);
    const uint32_t r = member_record(kManager, 1);
    struct Row {
        uint32_t field;
        float before, after;
    };
    // Scale by 1.25: sums would give 3.25, -1.75, 1.75.
    const Row rows[] = {{0x18, 2.0f, 2.5f}, {0x1C, -3.0f, -3.75f}, {0x20, 0.5f, 0.625f}};
    for (const Row& row : rows) mem().f32(r + row.field, row.before);
    mem().f32(kData, 1.25f).f32(r + 0x04, 7.0f);
    EXPECT_EQ(run_step(0x80680000), 1);
    for (const Row& row : rows) EXPECT_EQ(f32(r + row.field), row.after) << std::hex << row.field;
    EXPECT_EQ(f32(r + 0x04), 7.0f) << "the position is not a product's";
    EXPECT_TRUE(calls().empty());
    // The factor is read again on the next call: 2.5 x -2.0.
    mem().f32(kData, -2.0f);
    run_step(0x80680000);
    EXPECT_EQ(f32(r + 0x18), -5.0f);
    // An immediate, on a plain float.
    mem().f32(kData + 8, 9.0f);
    EXPECT_EQ(run_step(0x80680100), 2);
    EXPECT_EQ(f32(kData + 8), 4.5f);
}

// Member 1 missing (reported once): nothing written, member 0 left alone.
TEST_F(ProductsAndTrembles, AProductOnAMissingMemberWritesNothing) {
    plant_cast_chain(mem(), kManager, 1);
    const uint32_t r0 = member_record(kManager, 0);
    mem().f32(kData, 3.0f).f32(r0 + 0x18, 2.0f);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_step(0x80680000), 1);
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_NE(reported.find("(0x80680000): a word on the way to a field is 0x00000000"), std::string::npos) << "reported: " << reported;
    EXPECT_EQ(f32(r0 + 0x18), 2.0f);
    EXPECT_TRUE(calls().empty());
}

// The top bytes of the states after 1: 0x5D588B66, 0xE0AF613F, 0x2FA692DC, 0xA61564CD.
constexpr uint32_t kTopBytes[] = {0x5D, 0xE0, 0x2F, 0xA6};

TEST_F(ProductsAndTrembles, ACaptureReseedsAndSavesThePlaceThenEachTrembleMovesXAboutIt) {
    plant_cast_chain(mem(), kManager, 3);
    root(1, 12.5f, -4.0f, 30.25f);
    mem().u32(kRandomState, 0x12345678);
    run(kCapture);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::effect_random_seed_reset}));
    EXPECT_EQ(mem().u32(kRandomState), 1u);
    EXPECT_EQ((std::vector<float>{f32(kSaved), f32(kSaved + 4), f32(kSaved + 8)}), (std::vector<float>{12.5f, -4.0f, 30.25f}));
    const uint32_t r = member_record(kManager, 1);
    for (uint32_t top : kTopBytes) {
        mem().f32(r + 8, 99.0f);
        run(kTremble);
        const float u = static_cast<float>(top) / 255.0f;
        EXPECT_EQ(f32(r + 4), 12.5f + (u - 0.5f)) << top;
        EXPECT_LE(std::abs(f32(r + 4) - 12.5f), 0.5f);
        EXPECT_EQ(f32(r + 8), 99.0f) << "only x trembles";
        EXPECT_EQ(f32(r + 0xC), 30.25f);
    }
    EXPECT_EQ(calls_to(sv::effect_random_unit).size(), 4u);
    // A second capture saves the trembled x and starts the same sequence again.
    const float trembled = f32(r + 4);
    run(kCapture);
    EXPECT_EQ(f32(kSaved), trembled);
    run(kTremble);
    EXPECT_EQ(f32(r + 4), trembled + (93.0f / 255.0f - 0.5f));
}

TEST_F(ProductsAndTrembles, AnXOnlyCaptureSavesOneWordAndTremblesTheThirdMember) {
    plant_cast_chain(mem(), kManager, 3);
    root(2, -8.0f, 1.0f, 2.0f);
    mem().f32(kSavedX + 4, 77.0f).f32(kSavedX + 8, 77.0f);
    run(kCaptureX);
    EXPECT_EQ(f32(kSavedX), -8.0f);
    EXPECT_EQ(f32(kSavedX + 4), 77.0f);
    EXPECT_EQ(f32(kSavedX + 8), 77.0f);
    run(kTrembleX);
    EXPECT_EQ(f32(member_record(kManager, 2) + 4), -8.0f + (93.0f / 255.0f - 0.5f));
    EXPECT_EQ(f32(member_record(kManager, 1) + 4), 0.0f) << "member 1 left alone";
}

// A missing member (reported once): nothing copied or written, the random state still moves.
TEST_F(ProductsAndTrembles, AMissingMemberCopiesNothingTheRandomNumbersStillMove) {
    plant_cast_chain(mem(), kManager, 1);
    mem().f32(kSaved, 5.0f).f32(member_record(kManager, 0) + 4, 6.0f);
    testing::internal::CaptureStderr();
    run(kCapture);
    run(kTremble);
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_NE(reported.find("a word on the way to a field is 0x00000000"), std::string::npos) << "reported: " << reported;
    EXPECT_EQ(f32(kSaved), 5.0f);
    EXPECT_EQ(f32(member_record(kManager, 0) + 4), 6.0f);
    EXPECT_EQ(mem().u32(kRandomState), 0x5D588B66u);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::effect_random_seed_reset, sv::effect_random_unit}));
}

}  // namespace products_and_trembles_test
