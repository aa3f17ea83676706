// Scene 122's set-build script through code file 48's rows on the kit's
// fakes: the set's kinds and file records, then the 23 set parts built in one
// step (templates, models, texture entries, fields, transforms), and a short
// pool of parts left open.
#include <bit>
#include <string>

#include "game/scene_122/stage_build.h"
#include "tests/game/scene_122/scene_122_steps.h"

namespace scene_122_test {

// Step 0 runs twice, once with the first-file load answering 0 and once with 1. The three kind
// loads and resource adds are expected both times, while the file record adds go from 0 to 3.
TEST_F(Scene122Steps, TheSetsKindsAreLoadedAndEachFileRecordCountedOnlyWhenItLoaded) {
    for (const uint32_t loaded : {0u, 1u}) {
        answer(sv::load_kind_file_first, loaded);
        // The call lists are compared whole, so the first pass's calls have to be dropped before
        // the second.
        clear_calls();
        EXPECT_EQ(run_step(at<&s122::set_build_script>(0)), 1);
        EXPECT_EQ(args_of(sv::load_kind_files, 2), (std::vector<V>{{1130, 0x8038DD90}, {1241, 0x8038DDA8}, {1095, 0x8038DDC0}}));
        EXPECT_EQ(calls_to(sv::support_cast_resource_add).size(), 3u);
        EXPECT_EQ(args_of(sv::load_kind_file_first, 2), (std::vector<V>{{1131, 0x8038DF70}, {1132, 0x8038DF7C}, {1133, 0x8038DF88}}));
        EXPECT_EQ(calls_to(sv::support_file_record_add).size(), loaded * 3u);
        // Each word sits 4 bytes into its file record (0x8038DF70 + 4 = 0x8038DF74). It is
        // expected on the pass that answers 0 too, so it does not depend on the load succeeding.
        EXPECT_EQ(mem().u32(0x8038DF74), 0x4000u);
        EXPECT_EQ(mem().u32(0x8038DF80), 0x4000u);
        EXPECT_EQ(mem().u32(0x8038DF8C), 0x8000u);
    }
}

TEST_F(Scene122Steps, TheBuilderCreatesTheTwentyThreePartsFromTheirTemplatesAndGivesTheirModels) {
    EXPECT_EQ(run_step(at<&s122::set_build_script>(1)), 2);
    const uint32_t a = 0x801E9D68, b = 0x801E9D78, c = 0x8038D89C;
    std::vector<V> creations;
    // Position in this list is the part number: parts 0 to 4 come from a, 5 from c, 6 to 8 from b,
    // and so on up to 22.
    for (uint32_t t : {a, a, a, a, a, c, b, b, b, c, a, b, c, a, a, a, a, a, c, c, c, c, c}) creations.push_back({kSupport, t});
    EXPECT_EQ(args_of(sv::part_create, 2), creations);
    std::vector<V> models;
    for (uint32_t n = 0; n < kParts; ++n) {
        // Part 11 gets no animation call; its model is written straight into its record.
        if (n == 11) continue;
        // Indexed by part number, so the 0 at index 11 only holds the place and is never read.
        // Part 12, for example, expects kind 1130, entry 9.
        const uint32_t entries[kParts] = {0, 1, 2, 3, 4, 4, 6, 7, 8, 1, 0, 0, 9, 14, 15, 16, 17, 18, 10, 11, 12, 13, 5};
        models.push_back({kSupport, n, n == 9 ? 1095u : n == 10 ? 1241u : 1130u, entries[n]});
    }
    EXPECT_EQ(args_of(sv::set_part_animation), models);
    EXPECT_EQ(args_of(sv::kind_entry_address),
              (std::vector<V>{{kSupport, record(6) + 0x40, 1133, 0}, {kSupport, record(7) + 0x40, 1133, 0},
                              {kSupport, record(11) + 0x40, 1132, 0}}));
    // The calls in order: creations, the gathering, then each part's model with its texture after it.
    const V order = services();
    // A service that was never called gives the length of the list, so a missing gather fails the
    // comparison below.
    const auto first_of = [&](uint32_t s) { return std::find(order.begin(), order.end(), s) - order.begin(); };
    EXPECT_LT(first_of(sv::object_gather_parts), first_of(sv::set_part_animation));
    const auto all = calls();
    // Folds both services into one list: a model call gives its part number, a texture call 100
    // plus its part number. The second argument is an index in the first and an address in the
    // second, where the integer division by 0x100 drops the offset inside the part, so part 6's
    // texture reads 106.
    std::vector<uint32_t> after_gather;
    for (const auto& k : all)
        if (k.vram == sv::set_part_animation || k.vram == sv::kind_entry_address)
            after_gather.push_back(k.vram == sv::set_part_animation ? k.a[1] : 100 + (k.a[1] - kSupportParts) / 0x100);
    EXPECT_EQ(after_gather, (V{0, 1, 2, 3, 4, 5, 6, 106, 7, 107, 8, 9, 10, 111, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}));
}

// Each part's draw list (+0x30), mode (+0x24), both colours and its visible
// byte after the build; a part the builder leaves alone keeps what it had.
TEST_F(Scene122Steps, EachSetPartHasItsDrawListModeColoursAndVisibility) {
    // A filler that no written value in the table equals, so a field the builder wrote as 0, such
    // as part 11's draw list, differs from one it never touched.
    constexpr uint32_t kUntouched = 0xA5A5A5A5;
    for (uint32_t n = 0; n < kParts; ++n) {
        mem().u32(record(n) + 0x30, kUntouched).u32(record(n) + 0x24, kUntouched).u32(record(n) + 0x48, kUntouched);
        mem().u32(record(n) + 0x4C, kUntouched).u8(part(n) + 0x22, 7);
    }
    run_step(at<&s122::set_build_script>(1));
    // One expected row per part: first is the colour word at +0x48, second the one at +0x4C, and a
    // shown of 7 means the visible byte was not written.
    struct Look {
        uint32_t n, list, mode, first, second;
        uint8_t shown;
    };
    // In these rows mode 256 goes with an untouched second colour, and mode 768 with both colours
    // written. Part 0 is the one row where nothing changes.
    const Look looks[] = {
        {0, kUntouched, kUntouched, kUntouched, kUntouched, 7},
        {1, 0xC01D9768, 256, 0xFFFFFFFF, kUntouched, 7},
        {2, 0xC01D97C0, 256, 0x000000FF, kUntouched, 7},
        {3, 0xC01D97C0, 256, 0xFFFFFFFF, kUntouched, 7},
        {4, 0xC01D9628, 256, 0x000000FF, kUntouched, 7},
        {5, 0xC01D9FE8, 768, 0x7FFFFF00, 0xFFFFFF00, 0},
        {6, 0xC01D9FE8, 768, 0x00FFFF00, 0xFFFFFF00, 7},
        {7, 0xC01D9FE8, 768, 0x00FFFF00, 0xFFFFFF00, 7},
        {8, 0xC01D96C8, 256, 0xFFFFFF00, kUntouched, 7},
        {9, 0xC01D9F00, 768, 0x48DC0000, 0x081EFF00, 0},
        {10, 0xC01D9718, 256, 0xFFFFFF00, kUntouched, 0},
        {11, 0, 768, 0xFFFFFF00, 0xFFFFFF00, 0},
        {12, 0xC01D9FE8, 768, 0xFFFFFF00, 0xFFFFFF00, 0},
        {13, 0xC01D9628, 256, 0x000000FF, kUntouched, 7},
        {17, 0xC01D9628, 256, 0x000000FF, kUntouched, 7},
        {18, 0xC01D9628, 256, 0xFFFFFFFF, kUntouched, 0},
        {21, 0xC01D9628, 256, 0xFFFFFFFF, kUntouched, 0},
        {22, 0xC01D9FE8, 768, 0x7FFFFF00, 0xFFFFFF00, 0},
    };
    for (const Look& l : looks) {
        EXPECT_EQ(mem().u32(record(l.n) + 0x30), l.list) << l.n;
        EXPECT_EQ(mem().u32(record(l.n) + 0x24), l.mode) << l.n;
        EXPECT_EQ(mem().u32(record(l.n) + 0x48), l.first) << l.n;
        EXPECT_EQ(mem().u32(record(l.n) + 0x4C), l.second) << l.n;
        EXPECT_EQ(visible(l.n), l.shown) << l.n;
    }
}

TEST_F(Scene122Steps, SetPartElevenIsGivenTheLibraryModelDirectly) {
    // All three fields start at values other than the expected ones, so the zeros below can only
    // come from the build step.
    mem().u32(record(11) + 0x28, 1).u16(record(11) + 0x00, 0x1234).u16(record(11) + 0x2C, 0x5678);
    run_step(at<&s122::set_build_script>(1));
    EXPECT_EQ(mem().u32(record(11) + 0x28), 0x801D9908u);
    EXPECT_EQ(mem().u16(record(11) + 0x00), 0u);
    EXPECT_EQ(mem().u16(record(11) + 0x2C), 0u);
}

// Every part at the origin, unturned, scale 1.0, but parts 3, 5, 9 and 10.
TEST_F(Scene122Steps, EveryPartGetsItsTransform) {
    for (uint32_t n = 0; n < kParts; ++n) {
        // Covers +0x04 to +0x20, the position, angles and scale, so that a zero written by the
        // builder shows up against the fill.
        for (uint32_t o = 0x04; o <= 0x20; o += 4) mem().u32(record(n) + o, 0x7F7F7F7F);
    }
    // The builder takes these three floats from memory, so they must be set before the step runs:
    // part 5's z, part 9's scale and part 10's scale, in that order.
    setf(0x801EA51C, 12.5f);
    setf(0x801EA520, 0.25f);
    setf(0x801EA524, 3.75f);
    run_step(at<&s122::set_build_script>(1));
    for (uint32_t n = 0; n < kParts; ++n) {
        const float z = n == 3 ? 68.0f : n == 5 ? 12.5f : 0.0f;
        const float s = n == 9 ? 0.25f : n == 10 ? 3.75f : 1.0f;
        EXPECT_EQ(f(record(n) + 0x04), 0.0f) << n;
        EXPECT_EQ(f(record(n) + 0x08), n == 10 ? -20.0f : 0.0f) << n;
        EXPECT_EQ(f(record(n) + 0x0C), z) << n;
        EXPECT_EQ(mem().u16(record(n) + 0x12), n == 10 ? 2048u : 0u) << n;
        for (uint32_t o : {0x18u, 0x1Cu, 0x20u}) EXPECT_EQ(f(record(n) + o), s) << n << " " << o;
        // Both halves of the fill word are 0x7F7F, so either angle halfword still holds that value
        // if left alone.
        EXPECT_EQ(mem().u16(record(n) + 0x10), 0x7F7Fu) << "the x angle is not written " << n;
        EXPECT_EQ(mem().u16(record(n) + 0x14), 0x7F7Fu) << "the z angle is not written " << n;
    }
}

// A pool that gave only 20 parts: nothing is written at or past the count, said once.
TEST_F(Scene122Steps, AShortPoolOfPartsLeavesTheMissingEntriesUnwrittenAndSaysSo) {
    // The gathering reports 20 parts, making 19 the last usable index and 20 to 22 the missing
    // ones, which are seeded here to catch a stray write.
    answer(sv::object_gather_parts, 20);
    for (uint32_t n = 20; n < kParts; ++n) mem().u32(record(n) + 0x24, 0xDEAD).u8(part(n) + 0x22, 7);
    int32_t next = -1;
    const std::string said = said_by(at<&s122::set_build_script>(1), next);
    // The step still moves on to 2; a short pool does not hold the script back.
    EXPECT_EQ(next, 2);
    EXPECT_FALSE(said.empty());
    for (uint32_t n = 20; n < kParts; ++n) {
        EXPECT_EQ(mem().u32(record(n) + 0x24), 0xDEADu) << n;
        EXPECT_EQ(visible(n), 7) << n;
    }
    EXPECT_EQ(calls_to(sv::set_part_animation).size(), 19u) << "parts 0-19 without 11";
    // Part 19 is the last one inside the count, so its mode shows that the builder does not stop
    // one part early.
    EXPECT_EQ(mem().u32(record(19) + 0x24), 256u);
}

}  // namespace scene_122_test
