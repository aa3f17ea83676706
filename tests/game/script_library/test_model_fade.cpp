// The model fade's step on its actor-4 timer: the alpha of every drawn part
// but the root (MIPS goldens, tests/game/oracle/library_fade_oracle.c), part 2
// kept clear on request, the end stopping the timer and leaving the alpha.
#include "game/script_library/effect_records.h"
#include "tests/game/script_library/library_fade_golden.h"
#include "tests/game/script_library/library_fixture.h"

namespace model_fade_test {

namespace sl = game::script_library;
namespace v = sl::vram;
namespace fx = sl::fx;
using namespace sl;

constexpr uint32_t kObject = 0x80398000, kModel = 0x80398200, kWords = 0x80398300;
constexpr uint32_t kParts = 0x80399000, kStates = 0x8039A000;
constexpr uint32_t kTable = 0x8008DA88, kTimerId = 0x4C2;

class ModelFadeStep : public gametest::LibraryTest {
protected:
    // A model of `words.size()` entries, part i's state record alpha 0x11.
    void plant(std::vector<int32_t> words, uint32_t duration_bits, uint32_t start_bits, uint32_t end_bits,
               uint32_t keep_clear = 0) {
        mem().u32(kObject + 0x5C, kModel).u32(kModel + 4, kWords).u16(kModel + 0x0C, static_cast<uint16_t>(words.size()));
        for (uint32_t i = 0; i < words.size(); ++i) {
            mem().u32(kWords + 4 * i, static_cast<uint32_t>(words[i]));
            mem().u32(kTable + 4 * i, kParts + 0x40 * i).u32(kParts + 0x40 * i + 0x2C, kStates + 0x100 * i);
            mem().u8(kStates + 0x100 * i + 0x4B, 0x11);
        }
        mem().words(kObject + 0x90, {kTimerId, duration_bits, start_bits, end_bits, keep_clear});
        for (uint32_t i = 0; i < 32; ++i) mem().words(timers::kActor + 16 * i, {0xFFFFFFFF, 0xFFFFFFFF, 0, 0});
        mem().u32(timers::kActorCount, 0);
        set_us(0);
        run(v::actor_timer_start, 4, kTimerId);
    }
    std::vector<uint32_t> alphas(unsigned n) {
        std::vector<uint32_t> out;
        for (uint32_t i = 0; i < n; ++i) out.push_back(mem().u8(kStates + 0x100 * i + 0x4B));
        return out;
    }
};

TEST_F(ModelFadeStep, AlphaOfEveryDrawnPartButTheRootAsMipsGivesIt) {
    for (const auto& g : library_fade_oracle::kFades) {
        plant({0, 0, -1, 0}, g.duration_bits, g.start_bits, g.end_bits);
        put_u64(clock::kTimerScale, g.scale_bits);
        put_u64(fx::kFadeSecondsScale, g.scale_bits);
        set_us(g.us);
        EXPECT_EQ(run(v::model_fade_step, kObject), 0u) << g.us;
        EXPECT_EQ(alphas(4), (std::vector<uint32_t>{0x11, g.alpha, 0x11, g.alpha})) << g.us;
    }
}

// 255 to 0 over 2 s: 127 at 1 s; part 2 kept clear; the end stops the timer and leaves the alpha.
TEST_F(ModelFadeStep, FadeOutKeepsPartTwoClearAndEndsOnItsDuration) {
    put_f64(clock::kTimerScale, 1000000.0);
    put_f64(fx::kFadeSecondsScale, 1000000.0);
    plant({0, 0, 0}, f32_of(2.0f), f32_of(255.0f), f32_of(0.0f), 1);
    set_us(1000000);
    EXPECT_EQ(run(v::model_fade_step, kObject), 0u);
    EXPECT_EQ(alphas(3), (std::vector<uint32_t>{0x11, 127, 0}));
    set_us(2000000);
    EXPECT_EQ(run(v::model_fade_step, kObject), 1u);
    EXPECT_EQ(alphas(3), (std::vector<uint32_t>{0x11, 127, 0}));
    EXPECT_EQ(mem().u32(timers::kActor), 0xFFFFFFFFu);  // stopped
}

TEST_F(ModelFadeStep, EdgeCases) {
    put_f64(clock::kTimerScale, 1000000.0);
    put_f64(fx::kFadeSecondsScale, 1000000.0);
    struct Case {
        std::vector<int32_t> words;
        uint32_t duration_bits;
        uint64_t us;
        uint32_t result;
        std::vector<uint32_t> alphas;
    } cases[] = {
        {{0, 0}, f32_of(0.0f), 0, 1, {0x11, 0x11}},        // duration 0: ended at the first step
        {{0}, f32_of(1.0f), 500000, 0, {0x11}},            // one entry: no alpha changes
        {{0, -5, 3}, f32_of(1.0f), 500000, 0, {0x11, 0x11, 100}},  // a negative word: no drawn part
    };
    for (const Case& c : cases) {
        plant(c.words, c.duration_bits, f32_of(200.0f), f32_of(0.0f));
        set_us(c.us);
        EXPECT_EQ(run(v::model_fade_step, kObject), c.result);
        EXPECT_EQ(alphas(static_cast<unsigned>(c.words.size())), c.alphas);
    }
}

}  // namespace model_fade_test
