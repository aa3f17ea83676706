// Scene 126's set script through code file 52's rows on the kit's fakes: the
// set's kind and file records, the ten parts built from a stack copy of the
// module's templates, and set part 9's flash: shown on the 17th call after
// 8.3 s, grown over 30 frames (against the MIPS oracle) and hidden.
#include <algorithm>

#include "game/scene_126/stage.h"
#include "tests/game/scene_126/scene_126_golden.h"
#include "tests/game/scene_126/scene_126_steps.h"

namespace scene_126_test {

TEST_F(Scene126Steps, TheSetsKindIsLoadedAndEachFileRecordCountedOnlyWhenItLoaded) {
    for (const uint32_t loaded : {0u, 1u}) {
        answer(sv::load_kind_file_first, loaded);
        clear_calls();
        EXPECT_EQ(run_step(at<&s126::set_script>(0)), 1);
        EXPECT_EQ(args_of(sv::load_kind_files, 2), (std::vector<V>{{1136, 0x8038DD90}}));
        EXPECT_EQ(calls_to(sv::support_cast_resource_add).size(), 1u);
        EXPECT_EQ(args_of(sv::load_kind_file_first, 2), (std::vector<V>{{888, 0x8038DF70}, {1137, 0x8038DF7C}}));
        EXPECT_EQ(calls_to(sv::support_file_record_add).size(), loaded * 2u);
        EXPECT_EQ(mem().u32(0x8038DF74), 2048u);
        EXPECT_EQ(mem().u32(0x8038DF80), 4096u);
    }
}

// Each creation gets its template's place in one stack copy of the module's
// 128 bytes (templates 1, 4 and 5), the models follow the gathering.
TEST_F(Scene126Steps, TheBuilderCreatesTheTenPartsFromACopyOfTheTemplatesAndGivesTheirModels) {
    for (uint32_t w = 0; w < 128; w += 4) mem().u32(s126::kTemplates + w, 0xB0000000u + w);
    std::vector<V> seen;
    std::vector<uint32_t> places;
    const uint32_t sp = static_cast<uint32_t>(ctx().r29);
    fake(sv::part_create).does([&](uint8_t* r, vuderu_context* c) {
        const uint32_t t = static_cast<uint32_t>(c->r5);
        places.push_back(t);
        seen.push_back({static_cast<uint32_t>(c->r4), vuderu::load_u32(r, t), vuderu::load_u32(r, t + 12)});
    });
    EXPECT_EQ(run_step(at<&s126::set_script>(1)), 2);
    std::vector<V> want;
    const uint32_t uses[10] = {1, 1, 1, 1, 1, 1, 4, 5, 5, 4};
    for (uint32_t k : uses) want.push_back({kSupport, 0xB0000000u + 16 * k, 0xB000000Cu + 16 * k});
    EXPECT_EQ(seen, want);
    // One copy of the whole block in the step's frame, each creation given its template's place in it.
    ASSERT_EQ(places.size(), 10u);
    const uint32_t copy = places[0] - 16 * uses[0];
    EXPECT_LT(copy + 128, sp + 1) << "below the caller's stack";
    EXPECT_GT(copy, sp - 0x400) << "in the step's own frame";
    for (uint32_t n = 0; n < 10; ++n) EXPECT_EQ(places[n], copy + 16 * uses[n]) << n;
    std::vector<V> models;
    const uint32_t entries[9] = {6, 7, 6, 7, 0, 2, 3, 4, 8};
    for (uint32_t n = 0; n < 9; ++n) models.push_back({kSupport, n, 1136, entries[n]});
    EXPECT_EQ(args_of(sv::set_part_animation), models);
    EXPECT_EQ(args_of(sv::kind_entry_address), (std::vector<V>{{kSupport, record(9) + 0x40, 888, 0}}));
    EXPECT_EQ(mem().u32(s126::kTemplates + 16), 0xB0000010u) << "the module's templates untouched";
}

TEST_F(Scene126Steps, EachSetPartHasItsPlaceScaleDrawListModeColoursAndVisibility) {
    constexpr uint32_t kUntouched = 0xA5A5A5A5;
    for (uint32_t n = 0; n < kParts; ++n) {
        for (uint32_t at : {0x18u, 0x1Cu, 0x20u, 0x24u, 0x28u, 0x30u, 0x48u, 0x4Cu}) mem().u32(record(n) + at, kUntouched);
        mem().u16(record(n) + 0x00, 0x5A5A).u16(record(n) + 0x2C, 0x5A5A).u16(record(n) + 0x10, 0x5A5A).u8(part(n) + 0x22, 7);
    }
    run_step(at<&s126::set_script>(1));
    struct Look {
        uint32_t n;
        float z, scale;
        uint32_t list, mode, first, second;
        uint8_t shown;
    };
    const float kKept = std::bit_cast<float>(kUntouched);
    const Look looks[] = {
        {0, 125.0f, 1.0f, kUntouched, kUntouched, kUntouched, kUntouched, 7},
        {1, 125.0f, 1.0f, kUntouched, kUntouched, kUntouched, kUntouched, 7},
        {2, -125.0f, 1.0f, kUntouched, kUntouched, kUntouched, kUntouched, 7},
        {3, -125.0f, 1.0f, kUntouched, kUntouched, kUntouched, kUntouched, 7},
        {4, 0.0f, 1.0f, kUntouched, kUntouched, kUntouched, kUntouched, 7},
        {5, 0.0f, 1.0f, 0xC01D9768, 256, 0xFFFFFFFF, kUntouched, 7},
        {6, 0.0f, kKept, 0xC01D96C8, 256, 0xFFFFFFFF, kUntouched, 7},
        {7, 0.0f, kKept, 0xC01DA058, 256, 0xFFFFFF7F, kUntouched, 7},
        {8, 0.0f, kKept, 0xC01DA0B8, 768, 0x0000007F, 0x3F5D297F, 0},
        {9, 0.0f, 1.0f, 0, 768, 0x00C8FF7F, 0xFFFFFF7F, 0},
    };
    for (const Look& l : looks) {
        EXPECT_EQ((std::vector<float>{f(record(l.n) + 4), f(record(l.n) + 8)}), (std::vector<float>{0.0f, 0.0f})) << l.n;
        EXPECT_EQ(f(record(l.n) + 0x0C), l.z) << l.n;
        EXPECT_EQ(mem().u16(record(l.n) + 0x12), 0u) << l.n;
        for (uint32_t at : {0x18u, 0x1Cu, 0x20u}) EXPECT_EQ(mem().u32(record(l.n) + at), bits(l.scale)) << l.n << ' ' << at;
        EXPECT_EQ(mem().u32(record(l.n) + 0x30), l.list) << l.n;
        EXPECT_EQ(mem().u32(record(l.n) + 0x24), l.mode) << l.n;
        EXPECT_EQ(mem().u32(record(l.n) + 0x48), l.first) << l.n;
        EXPECT_EQ(mem().u32(record(l.n) + 0x4C), l.second) << l.n;
        EXPECT_EQ(visible(l.n), l.shown) << l.n;
    }
    // Set part 9: the library's model, the kind header's ids cleared, turned half a turn about x.
    EXPECT_EQ(mem().u32(record(9) + 0x28), 0x801D9908u);
    EXPECT_EQ(mem().u16(record(9) + 0x00), 0u);
    EXPECT_EQ(mem().u16(record(9) + 0x2C), 0u);
    EXPECT_EQ(mem().u16(record(9) + 0x10), 0x800u);
    EXPECT_EQ(mem().u16(record(9) + 0x14), 0u);
    EXPECT_EQ(mem().u32(record(8) + 0x28), kUntouched) << "the models of the kind's parts are the library's to set";
    EXPECT_EQ(mem().u16(record(8) + 0x10), 0x5A5Au);
}

// A gathered count short of the ten parts: nothing is written at or past it.
TEST_F(Scene126Steps, TheBuilderWritesNoPartAtOrPastTheGatheredCount) {
    plant_parts(8, kParts);
    answer(sv::object_gather_parts, 8);
    setf(record(8) + 0x0C, 9.5f);
    setf(record(7) + 0x0C, 9.5f);
    mem().u8(part(9) + 0x22, 7);
    EXPECT_EQ(run_step(at<&s126::set_script>(1)), 2);
    EXPECT_EQ(f(record(8) + 0x0C), 9.5f);
    EXPECT_EQ(visible(9), 7u);
    EXPECT_EQ(args_of(sv::set_part_animation).size(), 8u);
    EXPECT_EQ(f(record(7) + 0x0C), 0.0f) << "the parts below the count are written";
}

// From 8.3 s, sixteen calls counted; the 17th places and shows part 9 with sound 528.
TEST_F(Scene126Steps, SetPartNineIsShownOnTheSeventeenthCallAfterEightPointThree) {
    const uint32_t s2 = at<&s126::set_script>(2), s3 = at<&s126::set_script>(3);
    mem().u32(s126::kFlashCount, 99);
    set_clock_us(8'299'999);
    EXPECT_EQ(run_step(s2), 2);
    EXPECT_EQ(mem().u32(s126::kFlashCount), 99u);
    set_clock_us(8'300'000);
    EXPECT_EQ(run_step(s2), 3);
    EXPECT_EQ(mem().u32(s126::kFlashCount), 0u);
    setf(record(9) + 0x04, 7.0f);
    for (int call = 1; call <= 16; ++call) {
        clear_calls();
        EXPECT_EQ(run_step(s3), 3) << call;
        EXPECT_TRUE(sounds().empty());
    }
    EXPECT_EQ(mem().u32(s126::kFlashCount), 16u);
    EXPECT_EQ(f(record(9) + 0x04), 7.0f);
    clear_calls();
    EXPECT_EQ(run_step(s3), 4);
    EXPECT_EQ((std::vector<float>{f(record(9) + 4), f(record(9) + 8), f(record(9) + 0x0C)}),
              (std::vector<float>{0.0f, 0.0f, f(0x801E5998)}));
    EXPECT_EQ(visible(9), 1u);
    EXPECT_EQ(args_of(sv::actor_frame_timer_start, 2), (std::vector<V>{{3, 0}}));
    EXPECT_EQ(sounds(), V{528});
}

// The growth writes x and y from the timer before its test: e / 30 x 30.0
// for e = 0 ... 30, z kept; on the 30th frame written, then hidden.
TEST_F(Scene126Steps, SetPartNineGrowsOverThirtyFramesAndIsHiddenOnTheLast) {
    run(sv::actor_frame_timer_start, 3, 0);
    mem().u8(part(9) + 0x22, 1);
    setf(record(9) + 0x20, 1.0f);
    const uint32_t s4 = at<&s126::set_script>(4);
    for (uint32_t e = 0; e <= 30; ++e) {
        EXPECT_EQ(run_step(s4), e < 30 ? 4 : 5) << e;
        EXPECT_EQ(mem().u32(record(9) + 0x18), scene_126_oracle::kGrowth[e]) << e;
        EXPECT_EQ(mem().u32(record(9) + 0x1C), scene_126_oracle::kGrowth[e]) << e;
        EXPECT_EQ(f(record(9) + 0x20), 1.0f);
        EXPECT_EQ(visible(9), e < 30 ? 1u : 0u) << e;
        next_frame();
    }
    EXPECT_EQ(calls_to(sv::actor_frame_timer_stop).size(), 1u);
    EXPECT_EQ(run_step(at<&s126::set_script>(5)), 5);
    for (int k = 6; k <= 10; ++k) EXPECT_EQ(run_step(at<&s126::set_script>(k)), k);
}

}  // namespace scene_126_test
