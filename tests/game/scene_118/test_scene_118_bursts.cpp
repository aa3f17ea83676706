// Scene 118's two burst scripts against the scene's listing: their addresses and
// step numbers, and the calls their steps make (written out from the listing).
#include "game/scene_118/bursts.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace scene_118_bursts_test {

using namespace game::steps;  // NOLINT
namespace sv = game::step_services;

// Collects the routine addresses of a script passed as a template argument, in step order, and
// compares them and the burst calls with constants from the listing. The first test checks counts,
// end points and chosen steps. The second reads service, arguments and read mask straight out of
// the script objects, so no step is run and no game memory is set up. The tests share no state and
// can run in either order.
template <const auto* S>
std::vector<uint32_t> routine_addresses() {
    std::vector<uint32_t> out;
    for (const auto& row : script_routines<S>) out.push_back(row.vram);
    return out;
}

TEST(Scene118BurstListing, TheBubbleScriptIs15StepsAndTheDebrisScript21) {
    struct Case {
        std::vector<uint32_t> got;
        uint32_t first, last;
        std::size_t steps;
    };
    const Case cases[] = {
        {routine_addresses<&game::scene_118::bubble_burst_script>(), 0x801E62F0, 0x801E645C, 15},
        {routine_addresses<&game::scene_118::debris_burst_script>(), 0x801E646C, 0x801E66F0, 21},
    };
    for (const Case& c : cases) {
        // A wrong count ends the test here, which keeps the fixed indices below, up to bubble[13]
        // and debris[20], in range.
        ASSERT_EQ(c.got.size(), c.steps);
        EXPECT_EQ(c.got.front(), c.first);
        EXPECT_EQ(c.got.back(), c.last);
        for (std::size_t i = 1; i < c.got.size(); ++i) EXPECT_LT(c.got[i - 1], c.got[i]);
    }
    // Pass steps 2-13 of the bubble script 16 bytes apart; the debris script's runs at 1-5 and 7-15.
    const auto bubble = routine_addresses<&game::scene_118::bubble_burst_script>();
    // Steps 2 and 13 are the two ends of the even run: 11 gaps of 16 bytes make 0xB0, and
    // 0x801E639C + 0xB0 = 0x801E644C.
    EXPECT_EQ(bubble[2], 0x801E639Cu);
    EXPECT_EQ(bubble[13], 0x801E644Cu);
    const auto debris = routine_addresses<&game::scene_118::debris_burst_script>();
    EXPECT_EQ(debris[1], 0x801E64B0u);
    // Five gaps of 16 separate steps 1 and 6. Step 6 itself is longer, with step 7 starting 0x9C
    // bytes after it.
    EXPECT_EQ(debris[6], 0x801E6500u);
    EXPECT_EQ(debris[7], 0x801E659Cu);
    EXPECT_EQ(debris[16], 0x801E662Cu);
    EXPECT_EQ(debris[17], 0x801E66C0u);
    EXPECT_EQ(debris[20], 0x801E66F0u);
}

// Each burst step's service and arguments as the listing gives them.
TEST(Scene118BurstListing, TheBurstStepsCallTheListedServices) {
    using game::scene_118::bubble_burst_script;
    using game::scene_118::debris_burst_script;
    const auto& bubble = game::steps::get<0>(bubble_burst_script.row<1>().then.a);
    EXPECT_EQ(game::steps::get<0>(bubble_burst_script.row<0>().hold.a).service, sv::burst_b_seed_reset);
    EXPECT_EQ(bubble.service, sv::bubble_burst);
    EXPECT_EQ(bubble.leading_floats, 2u);
    EXPECT_EQ(bubble.args, 4u);
    const float b[] = {0.0f, 8.0f, 0.0f, 15.0f};
    // Arguments are stored as raw 32-bit words, so the floats are compared by bit pattern, which
    // also tells 0.0 from -0.0.
    for (unsigned i = 0; i < 4; ++i) EXPECT_EQ(bubble.a[i], std::bit_cast<uint32_t>(b[i])) << i;
    struct Listed {
        uint32_t words[8];
        uint16_t read;
    };
    const auto f = [](float x) { return std::bit_cast<uint32_t>(x); };
    const Listed first{{0x801EDD44, 0x801EDD48, f(30.2f), f(-37.7f), f(10.5f), f(3.0f), f(5.0f), 30}, 0x3};
    // Bit n of the mask marks word n as a data address instead of a value: 0x13 is bits 0, 1 and
    // 4, the three words here that hold addresses. The closing 30 is a plain integer, not float
    // bits.
    const Listed second{{0x801EDD4C, 0x801EDD50, f(63.0f), f(-1.0f), 0x801EDD54, f(3.0f), f(5.0f), 30}, 0x13};
    const auto& a = debris_burst_script.row<2>().then.a;
    const auto& b2 = debris_burst_script.row<4>().then.a;
    EXPECT_EQ(game::steps::get<0>(a).service, sv::effect_random_seed_reset_b);
    EXPECT_EQ(game::steps::get<0>(b2).service, sv::effect_random_seed_reset_b);
    for (const auto& [call, listed] : {std::pair{game::steps::get<1>(a), first}, std::pair{game::steps::get<1>(b2), second}}) {
        EXPECT_EQ(call.service, sv::debris_burst);
        EXPECT_EQ(call.leading_floats, 2u);
        ASSERT_EQ(call.args, 8u);
        for (unsigned i = 0; i < 8; ++i) EXPECT_EQ(call.a[i], listed.words[i]) << i;
        EXPECT_EQ(call.read, listed.read);
    }
}

}  // namespace scene_118_bursts_test
