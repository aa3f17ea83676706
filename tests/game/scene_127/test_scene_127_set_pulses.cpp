// Scene 127's set builder and its three pulses through code file 53's rows on
// the kit's fakes: the ten parts created from one stack copy of the template
// block, given their models and their fields (those not written kept), no
// entry written past the gathered count; the pulses started only once the set
// stands and the lights are set, then frame by frame against the MIPS
// goldens, the extremes twice at each turn.
#include <array>
#include <string>

#include "game/scene_127/pulses.h"
#include "game/scene_127/stage_build.h"
#include "tests/game/scene_127/scene_127_golden.h"
#include "tests/game/scene_127/scene_127_steps.h"

namespace scene_127_set_pulses_test {

using namespace scene_127_test;
namespace golden = scene_127_oracle;

class Scene127SetPulses : public Scene127Steps {
protected:
    static constexpr uint32_t kUntouched = 0x5A5A5A5A;
    void fill_records() {
        for (uint32_t k = 0; k < kParts; ++k)
            for (uint32_t at = 0; at < 0x50; at += 4) mem().u32(record(k) + at, kUntouched);
    }
    // The ambient's arguments as the light block keeps them: their low bytes.
    std::array<uint32_t, 3> ambient_args(const scenetest::ServiceCall& c) { return {c.a[0] & 0xFF, c.a[1] & 0xFF, c.a[2] & 0xFF}; }
};

TEST_F(Scene127SetPulses, TheBuilderCreatesTenPartsFromOneStackCopyOfTheTemplateBlock) {
    for (uint32_t w = 0; w < 128; w += 4) mem().u32(s127::kTemplates + w, 0x7E000000u + w);
    fill_records();
    const uint32_t sp = static_cast<uint32_t>(ctx().r29);
    std::vector<uint32_t> offsets;
    uint32_t copy = 0;
    bool same = true;
    fake(sv::part_create).does([&](uint8_t* r, vuderu_context* c) {
        const uint32_t t = static_cast<uint32_t>(c->r5);
        if (copy == 0) copy = t - 16;  // the first creation takes template 1
        offsets.push_back((t - copy) / 16);
        same = same && t + 16 <= sp && t != s127::kTemplates + 16;
        for (uint32_t w = 0; w < 16; w += 4) same = same && vuderu::load_u32(r, t + w) == vuderu::load_u32(r, s127::kTemplates + (t - copy) + w);
        EXPECT_EQ(static_cast<uint32_t>(c->r4), kSupport);
    });
    EXPECT_EQ(run_step(at<&s127::set_build_script>(1)), 2);
    EXPECT_EQ(offsets, (V{1, 1, 1, 1, 1, 1, 4, 5, 5, 1}));
    EXPECT_TRUE(same) << "each creation handed its template's place in a copy below the caller's stack";
    EXPECT_EQ(static_cast<uint32_t>(ctx().r29), sp);
    std::vector<V> models;
    for (const V& a : args_of(sv::set_part_animation)) models.push_back(a);
    const std::vector<uint32_t> entries = {6, 7, 6, 7, 0, 2, 3, 4, 8, 5};
    ASSERT_EQ(models.size(), 10u);
    for (uint32_t n = 0; n < 10; ++n) EXPECT_EQ(models[n], (V{kSupport, n, 1136, entries[n]})) << n;
    // The fields: place and half turn for all; scale for 0-5 and 9; the draw lists and colours of 5-8.
    const float z[10] = {125.0f, 125.0f, -125.0f, -125.0f, 0.0f, 0.0f, 0.0f, 0.0f, data_float(0x801E992C), data_float(0x801E9930)};
    for (uint32_t n = 0; n < 10; ++n) {
        EXPECT_EQ((std::vector<float>{f(record(n) + 0x04), f(record(n) + 0x08), f(record(n) + 0x0C)}), (std::vector<float>{0.0f, 0.0f, z[n]}))
            << n;
        EXPECT_EQ(mem().u16(record(n) + 0x12), 0u) << n;
        const bool scaled = n <= 5 || n == 9;
        EXPECT_EQ(mem().u32(record(n) + 0x18), scaled ? bits(1.0f) : kUntouched) << n;
        EXPECT_EQ(mem().u32(record(n) + 0x20), scaled ? bits(1.0f) : kUntouched) << n;
        const bool lit = n >= 5 && n <= 8;
        if (!lit) {
            EXPECT_EQ((V{mem().u32(record(n) + 0x24), mem().u32(record(n) + 0x30), mem().u32(record(n) + 0x48)}),
                      (V{kUntouched, kUntouched, kUntouched}))
                << n;
        }
    }
    EXPECT_EQ((V{mem().u32(record(5) + 0x24), mem().u32(record(5) + 0x30), mem().u32(record(5) + 0x48)}), (V{256, 0xC01D9768, 0xFFFFFFFF}));
    EXPECT_EQ((V{mem().u32(record(6) + 0x24), mem().u32(record(6) + 0x30), mem().u32(record(6) + 0x48)}), (V{256, 0xC01D96C8, 0xFFFFFFFF}));
    EXPECT_EQ((V{mem().u32(record(7) + 0x24), mem().u32(record(7) + 0x30), mem().u32(record(7) + 0x48)}), (V{256, 0xC01DA058, 0xFFFFFF7F}));
    EXPECT_EQ((V{mem().u32(record(8) + 0x24), mem().u32(record(8) + 0x30), mem().u32(record(8) + 0x48), mem().u32(record(8) + 0x4C)}),
              (V{768, 0xC01DA0B8, 0, 0}));
    EXPECT_EQ(mem().u32(record(5) + 0x4C), kUntouched) << "only part 8's second colour";
}

TEST_F(Scene127SetPulses, TheBuilderWritesNoEntryAtOrPastTheGatheredCount) {
    fill_records();
    answer(sv::object_gather_parts, 7);
    plant_parts(7, kParts);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_step(at<&s127::set_build_script>(1)), 2);
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_NE(reported.find("(0x801E2500): a part past the gathered count"), std::string::npos) << "reported: " << reported;
    EXPECT_EQ(calls_to(sv::set_part_animation).size(), 7u);
    for (uint32_t n : {7u, 8u, 9u}) EXPECT_EQ(mem().u32(record(n) + 0x04), kUntouched) << n;
    EXPECT_EQ(mem().u32(record(6) + 0x04), bits(0.0f));
}

TEST_F(Scene127SetPulses, ThePulsesStartOnlyOnceTheSetStandsAndTheLightsAreSet) {
    set_slot_step(3, 0, 1);
    EXPECT_EQ(run_step(at<&s127::pulse_script>(0)), 0);
    set_slot_step(3, 0, 2);
    EXPECT_EQ(run_step(at<&s127::pulse_script>(0)), 1);
    for (uint32_t w : {s127::kPart6Pulse, s127::kPart7Pulse, s127::kAmbientPulse}) mem().u32(w, 17).u32(w + 4, 0);
    set_slot_step(1, 0, 1);
    EXPECT_EQ(run_step(at<&s127::pulse_script>(1)), 1);
    EXPECT_EQ(mem().u32(s127::kPart6Pulse), 17u) << "not started before the lights";
    set_slot_step(1, 0, 2);
    EXPECT_EQ(run_step(at<&s127::pulse_script>(1)), 2);
    for (uint32_t w : {s127::kPart6Pulse, s127::kPart7Pulse, s127::kAmbientPulse})
        EXPECT_EQ((V{mem().u32(w), mem().u32(w + 4)}), (V{0, 1})) << std::hex << w;
}

// Two whole cycles from the start, frame by frame through the script's steps
// 2-5: the alphas and the ambient at counter c of each half-cycle, rising
// then falling; the extremes twice where the direction turns.
TEST_F(Scene127SetPulses, ThePulsesRunTogetherFrameByFrameAndTurnEvery31Frames) {
    set_slot_step(1, 0, 2);
    EXPECT_EQ(run_step(at<&s127::pulse_script>(1)), 2);
    int step = 2;
    for (int frame = 0; frame < 124; ++frame) {
        clear_calls();
        const int next = run_step(at<&s127::pulse_script>(step));
        EXPECT_EQ(next, step == 5 ? 5 : step + 1);
        step = next;
        const int c = frame % 31;
        const bool rising = (frame / 31) % 2 == 0;
        for (uint32_t k : {6u, 7u}) EXPECT_EQ(mem().u8(record(k) + 0x4B), rising ? golden::kAlphaRising[c] : golden::kAlphaFalling[c]) << k << " " << frame;
        const auto amb = calls_to(sv::scene_ambient_set);
        ASSERT_EQ(amb.size(), 1u);
        const uint32_t red = rising ? golden::kRedRising[c] : golden::kRedFalling[c];
        const uint32_t grey = rising ? golden::kGreyRising[c] : golden::kGreyFalling[c];
        EXPECT_EQ(ambient_args(amb[0]), (std::array<uint32_t, 3>{red, grey, grey})) << frame;
        EXPECT_EQ(mem().u32(s127::kAmbientPulse), static_cast<uint32_t>((frame + 1) % 31)) << frame;
    }
    EXPECT_EQ(golden::kAlphaRising[30], 255);
    EXPECT_EQ(golden::kAlphaFalling[0], 255);
    EXPECT_EQ((V{golden::kRedRising[30], golden::kGreyRising[30], golden::kRedFalling[0], golden::kGreyFalling[0]}), (V{255, 0, 255, 0}));
    EXPECT_EQ(golden::kAlphaRising[1], 8);
    EXPECT_EQ(golden::kRedRising[1], 47);
}

// Counters 0, 30 and 31 (31 only from a damaged word): each pulse writes its
// value at the counter read, then moves on, and at 30 or past turns with the
// counter back at 0.
TEST_F(Scene127SetPulses, EachPulseAtCounters0_30And31WritesItsValueThenMovesOnOrTurns) {
    struct Case {
        int32_t counter;
        uint32_t direction;
        uint32_t next_counter, next_direction;
    };
    const Case cases[] = {{0, 1, 1, 1}, {30, 1, 0, 0}, {31, 1, 0, 0}, {0, 0, 1, 0}, {30, 0, 0, 1}, {31, 0, 0, 1}, {30, 7, 0, 0}};
    for (const Case& c : cases) {
        for (uint32_t w : {s127::kPart6Pulse, s127::kPart7Pulse, s127::kAmbientPulse})
            mem().u32(w, static_cast<uint32_t>(c.counter)).u32(w + 4, c.direction);
        clear_calls();
        for (uint32_t r : {s127::kPart6PulseFrame, s127::kPart7PulseFrame, s127::kAmbientPulseFrame}) run(r);
        const bool rising = c.direction != 0;
        const auto n = static_cast<std::size_t>(c.counter);
        for (uint32_t k : {6u, 7u}) EXPECT_EQ(mem().u8(record(k) + 0x4B), rising ? golden::kAlphaRising[n] : golden::kAlphaFalling[n]) << c.counter;
        const auto amb = calls_to(sv::scene_ambient_set);
        ASSERT_EQ(amb.size(), 1u);
        const uint32_t red = rising ? golden::kRedRising[n] : golden::kRedFalling[n];
        const uint32_t grey = rising ? golden::kGreyRising[n] : golden::kGreyFalling[n];
        EXPECT_EQ(ambient_args(amb[0]), (std::array<uint32_t, 3>{red, grey, grey})) << c.counter;
        for (uint32_t w : {s127::kPart6Pulse, s127::kPart7Pulse, s127::kAmbientPulse})
            EXPECT_EQ((V{mem().u32(w), mem().u32(w + 4)}), (V{c.next_counter, c.next_direction})) << c.counter << " " << c.direction;
    }
    EXPECT_EQ(golden::kAlphaRising[31], 7) << "263's low byte";
}

}  // namespace scene_127_set_pulses_test
