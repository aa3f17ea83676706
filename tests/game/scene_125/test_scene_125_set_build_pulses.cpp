// Scene 125's set build and pulses through code file 51's rows on the kit's
// fakes: the nine parts from one stack copy of the module's template block,
// their entries and records (no write to a part at or past the gathered
// count), the pulse script's waits, and the three pulses against the MIPS
// oracle (scene_125_golden.h) through two directions and back.
#include <array>

#include "game/scene_125/pulses.h"
#include "game/scene_125/stage.h"
#include "tests/game/scene_125/scene_125_golden.h"
#include "tests/game/scene_125/scene_125_steps.h"

namespace scene_125_set_build_pulses_test {

using namespace scene_125_test;
namespace golden = scene_125_oracle;

constexpr uint32_t kBuild = 0x801E2CA8;

class Scene125Build : public Scene125Steps {
protected:
    Scene125Build() {
        for (uint32_t w = 0; w < 32; ++w) mem().u32(s125::kTemplateBlock + 4 * w, 0xA5000000u | w);
    }
    uint32_t u32(uint32_t k, uint32_t field) { return mem().u32(record(k) + field); }
    std::array<uint32_t, 4> colour(uint32_t k, uint32_t at = 0x48) {
        return {mem().u8(record(k) + at), mem().u8(record(k) + at + 1), mem().u8(record(k) + at + 2), mem().u8(record(k) + at + 3)};
    }
};

TEST_F(Scene125Build, TheNinePartsComeFromOneStackCopyOfTheTemplateBlock) {
    // The copy the creations see, read as part_create is called.
    std::vector<uint32_t> seen;
    std::vector<uint32_t> copied;
    fake(sv::part_create).does([&](uint8_t* r, vuderu_context* c) {
        seen.push_back(static_cast<uint32_t>(c->r5));
        if (copied.empty())
            for (uint32_t w = 0; w < 32; ++w) copied.push_back(vuderu::load_u32(r, static_cast<uint32_t>(c->r5) - 0x10 + 4 * w));
        c->r2 = 0;
    });
    const uint32_t sp = static_cast<uint32_t>(ctx().r29);
    EXPECT_EQ(run_step(kBuild), 2);
    ASSERT_EQ(seen.size(), 9u);
    const uint32_t copy = seen[0] - 0x10;
    EXPECT_LT(copy, sp);
    EXPECT_GE(copy + 128, sp - 0x200) << "in the step's own frame";
    EXPECT_EQ(seen, (V{copy + 0x10, copy + 0x10, copy + 0x10, copy + 0x10, copy + 0x10, copy + 0x10, copy + 0x40, copy + 0x50, copy + 0x50}));
    for (uint32_t w = 0; w < 32; ++w) EXPECT_EQ(copied[w], 0xA5000000u | w) << w;
    EXPECT_EQ(static_cast<uint32_t>(ctx().r29), sp) << "the stack given back";
    const auto gathers = calls_to(sv::object_gather_parts);
    ASSERT_EQ(gathers.size(), 1u);
    EXPECT_EQ(gathers[0].a[0], kSupport);
    std::vector<V> entries;
    for (const auto& c : calls_to(sv::set_part_animation)) entries.push_back({c.a[0], c.a[1], c.a[2], c.a[3]});
    std::vector<V> want;
    const uint32_t kEntry[9] = {6, 7, 6, 7, 0, 2, 3, 4, 8};
    for (uint32_t k = 0; k < 9; ++k) want.push_back({kSupport, k, 1136, kEntry[k]});
    EXPECT_EQ(entries, want);
}

TEST_F(Scene125Build, EachPartsRecordIsWrittenAsListed) {
    for (uint32_t k = 0; k < 9; ++k)
        for (uint32_t at = 0; at < 0x50; at += 4) mem().u32(record(k) + at, 0xEEEEEEEE);
    EXPECT_EQ(run_step(kBuild), 2);
    const float z[5] = {125.0f, 125.0f, -125.0f, -125.0f, 0.0f};
    for (uint32_t k = 0; k < 9; ++k) {
        EXPECT_EQ(f(record(k) + 0x04), 0.0f) << k;
        EXPECT_EQ(f(record(k) + 0x08), 0.0f) << k;
        EXPECT_EQ(f(record(k) + 0x0C), k < 5 ? z[k] : 0.0f) << k;
        EXPECT_EQ(mem().u16(record(k) + 0x12), 0u) << k;
        EXPECT_EQ(u32(k, 0x18), k <= 5 ? bits(1.0f) : 0xEEEEEEEEu) << k << ": parts 6 to 8 keep their scale";
        EXPECT_EQ(u32(k, 0x20), k <= 5 ? bits(1.0f) : 0xEEEEEEEEu) << k;
        if (k < 5) {
            EXPECT_EQ(u32(k, 0x24), 0xEEEEEEEEu) << k;
            EXPECT_EQ(u32(k, 0x30), 0xEEEEEEEEu) << k;
            EXPECT_EQ(u32(k, 0x48), 0xEEEEEEEEu) << k;
        }
    }
    using A = std::array<uint32_t, 4>;
    const uint32_t kList[4] = {0xC01D9768, 0xC01D96C8, 0xC01DA058, 0xC01DA0B8};
    for (uint32_t k = 5; k < 9; ++k) {
        EXPECT_EQ(u32(k, 0x30), kList[k - 5]) << k;
        EXPECT_EQ(u32(k, 0x24), k == 8 ? 0x300u : 0x100u) << k;
        EXPECT_EQ(colour(k), k == 8 ? (A{0, 0, 0, 127}) : (A{255, 255, 255, 255})) << k;
        EXPECT_EQ(u32(k, 0x4C), k == 8 ? 0x3F5D297Fu : 0xEEEEEEEEu) << k;
    }
}

// The order of the writes: part 5's display list before its mode, its colour, then its scale.
TEST(Scene125BuildOrder, PartFiveIsScaledAfterItsColour) {
    std::vector<uint32_t> order;
    const auto& row = s125::set_build().rows[5];
    ASSERT_EQ(row.part, 5u);
    for (uint8_t i = 0; i < row.n; ++i) order.push_back(row.f[i].field);
    EXPECT_EQ(order, (V{0x04, 0x08, 0x0C, 0x12, 0x30, 0x24, 0x48, 0x49, 0x4A, 0x4B, 0x18, 0x1C, 0x20}));
}

// Fewer parts gathered than nine (a pool ran out): nothing is written to the
// parts at or past the count; the step is named once.
TEST_F(Scene125Build, NoPartPastTheGatheredCountIsWritten) {
    answer(sv::object_gather_parts, 6);
    for (uint32_t k = 0; k < 9; ++k) mem().u32(record(k) + 0x0C, 0xEEEEEEEE);
    int32_t next = 0;
    const std::string said = said_by(kBuild, next);
    EXPECT_EQ(next, 2);
    for (uint32_t k = 0; k < 9; ++k) EXPECT_EQ(u32(k, 0x0C) == 0xEEEEEEEEu, k >= 6) << k;
    EXPECT_EQ(calls_to(sv::set_part_animation).size(), 6u);
    EXPECT_NE(said.find("801E2CA8"), std::string::npos) << said;
}

// The pulse script: on once the set exists, the pulses started once the
// lights' values are set, then every call runs the three steps.
TEST_F(Scene125Build, ThePulseScriptWaitsForTheSetAndTheLights) {
    set_slot_step(3, 0, 1);
    EXPECT_EQ(run_step(at<&s125::pulse_script>(0)), 0);
    set_slot_step(3, 0, 2);
    EXPECT_EQ(run_step(at<&s125::pulse_script>(0)), 1);
    set_slot_step(1, 0, 1);
    mem().words(s125::kPulseA, {7, 0}).words(s125::kPulseB, {7, 0}).words(s125::kAmbientPulse, {7, 0});
    EXPECT_EQ(run_step(at<&s125::pulse_script>(1)), 1);
    EXPECT_EQ(mem().u32(s125::kPulseA), 7u) << "not started before the lights";
    set_slot_step(1, 0, 2);
    EXPECT_EQ(run_step(at<&s125::pulse_script>(1)), 2);
    for (uint32_t w : {s125::kPulseA, s125::kPulseB, s125::kAmbientPulse}) {
        EXPECT_EQ(mem().u32(w), 0u);
        EXPECT_EQ(mem().u32(w + 4), 1u);
    }
    for (int s = 2; s <= 5; ++s) {
        clear_calls();
        EXPECT_EQ(run_step(at<&s125::pulse_script>(s)), s < 5 ? s + 1 : 5);
        EXPECT_EQ(called(), V{sv::scene_ambient_set}) << s;
        EXPECT_EQ(mem().u32(s125::kPulseA), static_cast<uint32_t>(s - 1)) << s;
    }
}

// Each pulse from its start through 93 calls: 31 rising, 31 falling, 31 rising
// again; the values at counters 0 ... 30 both ways, each extreme held two calls.
TEST_F(Scene125Build, ThePulsesRiseAndFallOverThirtyOneCallsEach) {
    run(s125::vram::pulse_a_start);
    run(s125::vram::pulse_b_start);
    run(s125::vram::ambient_pulse_start);
    for (uint32_t call = 0; call < 93; ++call) {
        const uint32_t c = call % 31;
        const bool rising = (call / 31) % 2 == 0;
        clear_calls();
        run(s125::vram::pulse_a_step);
        EXPECT_EQ(mem().u8(record(6) + 0x4B), rising ? golden::kAlphaUp[c] : golden::kAlphaDown[c]) << call;
        run(s125::vram::pulse_b_step);
        EXPECT_EQ(mem().u8(record(7) + 0x4B), rising ? golden::kAlphaUp[c] : golden::kAlphaDown[c]) << call;
        run(s125::vram::ambient_pulse_step);
        const uint32_t r = rising ? golden::kRedUp[c] : golden::kRedDown[c], g = rising ? golden::kGreyDown[c] : golden::kGreyUp[c];
        ASSERT_EQ(args_of(sv::scene_ambient_set, 3), (std::vector<V>{{r, g, g}})) << call;
        EXPECT_EQ(f(s125::kAmbientFloats), static_cast<float>(r)) << call << ": the byte kept as a float";
        EXPECT_EQ(f(s125::kAmbientFloats + 4), static_cast<float>(g)) << call;
        EXPECT_EQ(f(s125::kAmbientFloats + 8), static_cast<float>(g)) << call;
        EXPECT_EQ(mem().u32(s125::kPulseA), c == 30 ? 0u : c + 1) << call;
    }
    // The Part's sample points: 0 first, 255 at the 31st and 32nd, then 246; the ambient (40, 40, 40) to (255, 0, 0).
    EXPECT_EQ((V{golden::kAlphaUp[0], golden::kAlphaUp[30], golden::kAlphaDown[0], golden::kAlphaDown[1]}), (V{0, 255, 255, 246}));
    EXPECT_EQ((V{golden::kRedUp[0], golden::kGreyDown[0], golden::kRedUp[30], golden::kGreyDown[30]}), (V{40, 40, 255, 0}));
    EXPECT_EQ(mem().u8(record(5) + 0x4B), 0u) << "no other part";
}

}  // namespace scene_125_set_build_pulses_test
