// The effect random numbers as the library's own routines give them: the seed
// resets, the sequence after a reset and the unit value (MIPS goldens,
// tests/game/oracle/library_fade_oracle.c).
#include <bit>

#include "tests/game/script_library/library_fade_golden.h"
#include "tests/game/script_library/library_fixture.h"

namespace effect_random_test {

namespace sl = game::script_library;
namespace v = sl::vram;
using namespace sl;

constexpr uint32_t kState = 0x801DA610, kMultiplier = 0x5D588B65;

// The state whose next state is `y`: (y - 1) times the multiplier's inverse modulo 2^32.
constexpr uint32_t before(uint32_t y) {
    uint32_t inverse = kMultiplier;  // Newton's iteration doubles the correct low bits
    for (int i = 0; i < 5; ++i) inverse *= 2u - kMultiplier * inverse;
    return (y - 1u) * inverse;
}
static_assert(before(0x5D588B66u) == 1u);

using EffectRandom = gametest::LibraryTest;

TEST_F(EffectRandom, EveryResetSeedsOneAndTheSequenceFollows) {
    for (uint32_t reset : {v::effect_random_seed_reset, v::effect_random_seed_reset_b, v::effect_random_reset}) {
        mem().u32(kState, 0xDEADBEEF);
        run(reset);
        EXPECT_EQ(mem().u32(kState), 1u) << std::hex << reset;
        std::vector<uint32_t> states, units;
        for (int i = 0; i < 3; ++i) {
            run(v::effect_random_unit);
            states.push_back(mem().u32(kState));
            units.push_back(std::bit_cast<uint32_t>(ctx().f0.fl));
        }
        EXPECT_EQ(states, (std::vector<uint32_t>(library_fade_oracle::kSequence, library_fade_oracle::kSequence + 3)));
        EXPECT_EQ(units, (std::vector<uint32_t>{f32_of(0x5D / 255.0f), f32_of(0xE0 / 255.0f), f32_of(0x2F / 255.0f)}));
    }
}

TEST_F(EffectRandom, UnitIsTheTopByteOverTwoHundredFiftyFiveAsMipsGivesIt) {
    for (const auto& g : library_fade_oracle::kUnits) {
        mem().u32(kState, before(g.state));
        run(v::effect_random_unit);
        EXPECT_EQ(mem().u32(kState), g.state);
        EXPECT_EQ(std::bit_cast<uint32_t>(ctx().f0.fl), g.unit_bits) << std::hex << g.state;
    }
    mem().u32(kState, before(0x00FFFFFF));
    run(v::effect_random_unit);
    EXPECT_EQ(ctx().f0.fl, 0.0f);
    mem().u32(kState, before(0xFF000000));
    run(v::effect_random_unit);
    EXPECT_EQ(ctx().f0.fl, 1.0f);
}

}  // namespace effect_random_test
