// The spark-burst, impact and ring holders' states: their particle rows, the
// wait for the struck side's grade, the down side's extra spark, the ring's
// variant and pulse, and the hand-over to the wait for their particles.
#include "game/vram/encounter_module.h"
#include "game/vram/field_effects.h"
#include "tests/game/encounter_module/module_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace gv = game::vram;
namespace fv = game::field_effects::vram;
namespace h = em::holder;
using Calls = std::vector<std::vector<uint32_t>>;

// Drives the holder states one run at a time on a single holder in planted memory and compares the
// words handed to the two effect creators, which are replaced by recorders. The impact and ring
// states wait on a grade byte in the struck side's record, so a test plants that byte before a
// run. The recorders keep adding to their lists and the holder keeps its fields, so a round that
// reuses them first clears what it will check. The impact goes from sparks to flash to the wait
// for children, the ring through pulse and pause to its cycle state.
class SparkTest : public ModuleTest {
protected:
    SparkTest() {
        // Fourteen sizes, 0.5 up to 13.5, one for each word from 0x8038B3F0 to 0x8038B424. No two
        // are alike, so a row built with a neighbour's size fails the comparison.
        for (uint32_t i = 0; i < 14; ++i) mem().f32(0x8038B3F0 + 4 * i, 0.5f + static_cast<float>(i));
        record_calls(fv::effect_spawn_one_colour, one_, 13);
        record_calls(fv::effect_spawn, four_, 24);
        holder_ = run(gv::object_create_child, player(), object_template(5, 0x70000005, 0x10));
        mem().u32(holder_ + h::side, kOpponentSide).f32(holder_ + h::x, 1.0f).f32(holder_ + h::y, 2.0f).f32(holder_ + h::z, 3.0f);
        // A second point, the first one negated; burst types 1 and 2 put their second row here.
        mem().f32(holder_ + 0x7C, -1.0f).f32(holder_ + 0x80, -2.0f).f32(holder_ + 0x84, -3.0f);
        // A strength above 0 keeps the side standing, so the extra white spark stays away until a
        // test takes the side down.
        mem().u16(kOpponentSide + 2, 10);
    }
    // One colour's row as its arguments: a0, kind, point, A, B, +0x94, +0x90, size, +0x96.
    std::vector<uint32_t> row(uint32_t kind, float x, float y, float z, std::array<uint32_t, 8> ab, uint32_t b94,
                              uint32_t h90, float size, uint32_t b96) {
        // Recorded arguments are raw 32-bit words, so floats go in as bit patterns and are
        // compared exactly. The row has 17 words, four more than the 13 given to record_calls; the
        // 28-word flash stands to its 24 in the same way.
        std::vector<uint32_t> r{holder_, kind, bits(x), bits(y), bits(z)};
        r.insert(r.end(), ab.begin(), ab.end());
        r.insert(r.end(), {b94, h90, bits(size), b96});
        return r;
    }
    // Inverse of the constructor's planting: 0x8038B404 lies 0x14 past the start, which is word 5,
    // so its size is 5.5.
    float size_at(uint32_t a) { return 0.5f + static_cast<float>((a - 0x8038B3F0) / 4); }
    Calls one_, four_;
    uint32_t holder_ = 0;
};

TEST_F(SparkTest, SparkBurstByType) {
    const float p[3] = {1.0f, 2.0f, 3.0f}, v[3] = {-1.0f, -2.0f, -3.0f};
    struct Case {
        uint8_t type;
        Calls want;
        uint16_t finished;
    } cases[] = {
        {0, {row(0, p[0], p[1], p[2], {255, 160, 0, 255, 255, 64, 0, 0}, 10, 10, size_at(0x8038B3F0), 0)}, 0},
        {1,
         {row(25, p[0], p[1], p[2], {0, 224, 64, 64, 0, 0, 0, 64}, 3, 10, size_at(0x8038B3F4), 1),
          row(25, v[0], v[1], v[2], {0, 224, 64, 64, 0, 0, 0, 64}, 3, 10, size_at(0x8038B3F8), 1)},
         0},
        {2,
         {row(17, p[0], p[1], p[2], {0, 160, 128, 255, 0, 0, 0, 0}, 10, 10, size_at(0x8038B3FC), 1),
          row(17, v[0], v[1], v[2], {0, 160, 128, 255, 0, 0, 0, 0}, 10, 10, size_at(0x8038B400), 1)},
         0},
        {3, {}, 0},
        {4,
         {row(0, p[0], p[1], p[2], {255, 255, 255, 255, 255, 160, 0, 0}, 5, 20, size_at(0x8038B404), 0),
          row(0, p[0], p[1], p[2], {255, 255, 255, 255, 255, 80, 0, 0}, 6, 20, size_at(0x8038B408), 0),
          row(0, p[0], p[1], p[2], {255, 255, 255, 255, 255, 0, 0, 0}, 7, 20, size_at(0x8038B40C), 0)},
         0},
        {5, {}, 0x8000},
        {200, {}, 0x8000},
    };
    // Type 3 makes no row yet leaves the ended mark unset, while 5 and 200 make none and set
    // 0x8000. Either way the holder moves on to the wait for children.
    for (const Case& c : cases) {
        one_.clear();
        // The holder is reused, so the last type's mark and state must go; a left-over 0x8000
        // would look like this type's own.
        mem().u8(holder_ + h::type, c.type).u16(holder_ + h::finished, 0).u32(holder_ + game::kernel::obj::state, 0);
        run(em::vram::spark_burst_state, holder_);
        EXPECT_EQ(one_, c.want) << int(c.type);
        EXPECT_EQ(mem().u16(holder_ + h::finished), c.finished) << int(c.type);
        EXPECT_EQ(state_of(holder_), em::vram::effect_holder_wait_children);
    }
    // Relies on the last case, type 200, having left the 0x8000 mark set.
    run(em::vram::effect_holder_wait_children, holder_);
    EXPECT_EQ(state_of(holder_), em::vram::effect_holder_destroy) << "the ended mark lets the wait pass";
}

TEST_F(SparkTest, ImpactWaitsForTheGradeAtMostFiveRunsThenSparksAndFlashes) {
    // Grade 0 means that none has come yet: the state spends its five runs and then goes on
    // without one. With grade 2 the first run is enough.
    for (uint8_t grade : {0, 2}) {
        one_.clear();
        four_.clear();
        mem().u8(holder_ + h::count_a, 0).u8(holder_ + h::count_b, 0).u8(kOpponentSide + 0x2F8, grade);
        // The 7 is there to show that the sparks state sets the finished count back to 0.
        mem().u16(holder_ + h::finished, 7).u32(holder_ + game::kernel::obj::state, 0);
        int runs = 0;
        // The limit of 10 ends the loop if the flash state is not reached, so the count check
        // below fails instead of the test hanging.
        while (state_of(holder_) != em::vram::impact_flash_state && runs < 10) {
            run(em::vram::impact_sparks_state, holder_);
            ++runs;
        }
        EXPECT_EQ(runs, grade == 0 ? 5 : 1);
        const Calls want{row(13, 1, 2, 3, {255, 0, 0, 255, 255, 224, 0, 255}, 1, 24, size_at(0x8038B418), 1),
                         row(17, 1, 2, 3, {255, 224, 0, 255, 255, 224, 0, 0}, 20, 30, size_at(0x8038B41C), 1)};
        EXPECT_EQ(one_, want) << "a standing side: no white spark";
        EXPECT_EQ(mem().u16(holder_ + h::finished), 0u);
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2F8), 0u) << "the grade cleared";
        // Four runs of the flash state make nothing; the fifth makes the one effect and also hands
        // over to the wait.
        for (int k = 1; k <= 5; ++k) {
            run(em::vram::impact_flash_state, holder_);
            EXPECT_EQ(four_.size(), k == 5 ? 1u : 0u) << k;
        }
        ASSERT_EQ(four_.size(), 1u);
        const float s = size_at(0x8038B420);
        const std::vector<uint32_t> flash{holder_, 14, bits(1), bits(2), bits(3), 255, 111, 0, 96, 255, 0, 0, 0, 0, 0, 0, 0,
                                          0, 0, 0, 0, 3, 18, bits(s), bits(s), bits(s), bits(1.0f), 1};
        EXPECT_EQ(four_[0], flash);
        EXPECT_EQ(state_of(holder_), em::vram::effect_holder_wait_children);
    }
}

TEST_F(SparkTest, ADownSideGetsTheWhiteSparkFirst) {
    const struct {
        int16_t strength;
        // A value of 1 or 2 at bit 29 means down even with strength 10, and a strength of 0 or
        // below does so with those bits clear.
        uint32_t status;
    } downs[] = {{0, 0}, {-5, 0}, {10, 1u << 29}, {10, 2u << 29}};
    for (const auto& d : downs) {
        one_.clear();
        // The cast keeps the bit pattern, -5 becoming 0xFFFB. Grade 1 lets the state act in this
        // very run; with 0 it would wait.
        mem().u16(kOpponentSide + 2, static_cast<uint16_t>(d.strength)).u32(kOpponentSide + 0x30, d.status).u8(kOpponentSide + 0x2F8, 1);
        run(em::vram::impact_sparks_state, holder_);
        ASSERT_EQ(one_.size(), 3u);
        EXPECT_EQ(one_[0], row(0, 1, 2, 3, {255, 255, 255, 255, 255, 255, 0, 255}, 10, 10, size_at(0x8038B414), 0));
        one_.clear();
        // The impact state has cleared the grade, so it is planted again; without it the ring
        // state would wait and make nothing.
        mem().u8(kOpponentSide + 0x2F8, 1);
        run(em::vram::ring_sparks_state, holder_);
        ASSERT_EQ(one_.size(), 2u);
        EXPECT_EQ(one_[0], row(0, 1, 3, 3, {255, 255, 255, 255, 255, 255, 0, 255}, 10, 10, size_at(0x8038B424), 0));
    }
}

TEST_F(SparkTest, RingVariantPulseAndPauseByGrade) {
    struct Case {
        uint8_t category, flag, grade;
        uint8_t variant;
        bool pulse;
    } cases[] = {{18, 1, 3, 1, true}, {18, 0, 4, 0, true}, {17, 1, 1, 0, false}, {18, 5, 2, 1, false}, {0, 0, 4, 0, true}};
    // Variant 1 takes both category 18 and a flag other than 0: {18, 5} gives 1, {17, 1} gives 0.
    // The pulse comes with grades 3 and 4; grades 1 and 2 pass through the same four runs without
    // it.
    for (const Case& c : cases) {
        one_.clear();
        // The 9 and the 7 are values that no case ends with, so the checks on these two fields see
        // real writes.
        mem().u8(holder_ + h::count_a, 0).u8(holder_ + h::count_b, 0).u8(holder_ + h::count_c, 9).u8(holder_ + h::second, 7);
        mem().u8(kOpponentSide + 0x2D8, c.category).u8(kOpponentSide + 0x2DB, c.flag).u8(kOpponentSide + 0x2F8, c.grade);
        run(em::vram::ring_sparks_state, holder_);
        EXPECT_EQ(mem().u8(holder_ + h::type), c.variant);
        const std::array<uint32_t, 8> ring = c.variant == 1 ? std::array<uint32_t, 8>{0, 207, 0, 255, 207, 207, 0, 0}
                                                            : std::array<uint32_t, 8>{160, 0, 0, 255, 255, 255, 255, 0};
        ASSERT_EQ(one_.size(), 1u);
        EXPECT_EQ(one_[0], row(19, 1, 3, 3, ring, 1, 10, 0.234375f, 4));
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2F8), c.grade) << "the ring keeps the grade";
        EXPECT_EQ(state_of(holder_), em::vram::ring_pulse_state);
        for (int k = 1; k <= 4; ++k) {
            run(em::vram::ring_pulse_state, holder_);
            EXPECT_EQ(state_of(holder_), k == 4 ? em::vram::ring_pause_state : em::vram::ring_pulse_state) << k;
        }
        // After the pulse state this field is 0 where the pulse row was made and 1 where it was
        // not.
        EXPECT_EQ(mem().u8(holder_ + h::second), c.pulse ? 0u : 1u);
        EXPECT_EQ(mem().u8(holder_ + h::count_b), 0u);
        if (c.pulse) {
            const uint32_t c1 = c.variant == 1 ? 0 : 255, c2 = c.variant == 1 ? 224 : 144;
            ASSERT_EQ(one_.size(), 2u);
            EXPECT_EQ(one_[1], row(18, 1, 3, 3, {c1, c2, 0, 255, c1, c2, 0, 0}, 1, 20, 0.15625f, 4));
        } else {
            EXPECT_EQ(one_.size(), 1u);
        }
        for (int k = 1; k <= 4; ++k) {
            run(em::vram::ring_pause_state, holder_);
            EXPECT_EQ(state_of(holder_), k == 4 ? em::vram::ring_holder_cycle_state : em::vram::ring_pause_state) << k;
        }
        EXPECT_EQ(mem().u8(holder_ + h::count_b), 1u);
        EXPECT_EQ(mem().u8(holder_ + h::count_c), 0u);
    }
}

TEST_F(SparkTest, RingWaitsForTheGradeAtMostFiveRunsAndStandsOneAbove) {
    mem().f32(holder_ + h::y, 100.1f).u8(kOpponentSide + 0x2F8, 0);
    for (int k = 1; k <= 4; ++k) run(em::vram::ring_sparks_state, holder_);
    EXPECT_TRUE(one_.empty());
    run(em::vram::ring_sparks_state, holder_);
    ASSERT_EQ(one_.size(), 1u);
    // Word 3 of a row is its y, compared by its bits.
    EXPECT_EQ(one_[0][3], bits(static_cast<float>(static_cast<double>(100.1f) + 1.0)));
}

}  // namespace
