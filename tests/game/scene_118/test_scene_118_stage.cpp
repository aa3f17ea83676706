// Scene 118's stage and support-cast scripts through file 44's rows on the kit's
// fakes: the loads in order with their counters, the stage part, and the ten
// support parts dressed as the scene lists them (parts 7 and 8 with image
// entries), the build waiting for actor 2's slot 0 and writing nothing past the
// gathered count.
#include <vector>

#include "game/scene_118/scene_118.h"
#include "game/scene_118/stage.h"
#include "tests/game/scene_steps/script_seen.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_118_stage_test {

namespace s118 = ::game::scene_118;
namespace sv = ::game::step_services;

// The fixture runs single steps by their address and reads back what they wrote to emulated memory
// and which fakes they called. The helpers work on a part's record, found through record(n), so
// expectations name a part and a field offset instead of a raw address.
class Scene118Stage : public scenetest::SupportSceneTest {
protected:
    Scene118Stage() : SupportSceneTest(s118::kFile, 3, 10, 12) {}
    uint32_t u8(uint32_t n, uint32_t field) { return mem().u8(record(n) + field); }
    uint32_t colour(uint32_t n, uint32_t at) {
        // The four channels come back as one word, so alpha is the lowest byte, at + 3. 0x00FFFF00
        // thus reads as red 0, green and blue 255, alpha 0, and the alpha of the colour at 0x48 is
        // the byte at 0x4B.
        return mem().u32(record(n) + at);  // r, g, b, a big-endian
    }
};

TEST(Scene118StageListing, TheStageAndSupportCastScriptsAre14StepsEach) {
    using script_seen::vrams;
    // 13 is the index of the last of the 14 steps, counted from 0.
    script_seen::expect_forward_to_rest<&s118::stage_script>(13);
    script_seen::expect_forward_to_rest<&s118::support_cast_script>(13);
    const auto stage = vrams<&s118::stage_script>();
    const auto cast = vrams<&s118::support_cast_script>();
    ASSERT_EQ(stage.size(), 14u);
    ASSERT_EQ(cast.size(), 14u);
    // Only the first three and last two addresses are pinned; the steps between them are covered
    // by the size check alone.
    EXPECT_EQ((std::vector<uint32_t>{stage[0], stage[1], stage[2], stage[12], stage[13]}),
              (std::vector<uint32_t>{0x801E35B0, 0x801E35E4, 0x801E36DC, 0x801E377C, 0x801E378C}));
    EXPECT_EQ((std::vector<uint32_t>{cast[0], cast[1], cast[2], cast[12], cast[13]}),
              (std::vector<uint32_t>{0x801E379C, 0x801E38B4, 0x801E4384, 0x801E4424, 0x801E4434}));
}

TEST_F(Scene118Stage, TheLoadsComeInOrderAndOnlyLoadedFilesAreCounted) {
    EXPECT_EQ(run_step(0x801E35B0), 1);
    ASSERT_EQ(calls_to(sv::load_kind_files).size(), 1u);
    EXPECT_EQ(calls_to(sv::load_kind_files)[0].a[0], 1123u);
    EXPECT_EQ(calls_to(sv::load_kind_files)[0].a[1], 0x8038DD68u);
    EXPECT_TRUE(calls_to(sv::support_cast_resource_add).empty()) << "the stage's kind is not counted";
    clear_calls();
    // An answer of 1 stands for a file that was loaded just now, so a record add must follow each
    // of the four single-file loads. The answer of 0 further down drops those four adds but leaves
    // the three resource adds.
    answer(sv::load_kind_file_first, 1);
    EXPECT_EQ(run_step(0x801E379C), 1);
    const std::vector<uint32_t> want = {
        sv::load_kind_files, sv::support_cast_resource_add, sv::load_kind_files, sv::support_cast_resource_add,
        sv::load_kind_files, sv::support_cast_resource_add, sv::load_kind_file_first, sv::support_file_record_add,
        sv::load_kind_file_first, sv::support_file_record_add, sv::load_kind_file_first, sv::support_file_record_add,
        sv::load_kind_file_first, sv::support_file_record_add};
    EXPECT_EQ(called(), want);
    const auto kinds = calls_to(sv::load_kind_files);
    EXPECT_EQ((std::vector<uint32_t>{kinds[0].a[0], kinds[1].a[0], kinds[2].a[0]}), (std::vector<uint32_t>{1124, 1125, 883}));
    EXPECT_EQ((std::vector<uint32_t>{kinds[0].a[1], kinds[1].a[1], kinds[2].a[1]}),
              (std::vector<uint32_t>{0x8038DD90, 0x8038DDA8, 0x8038DDC0}));
    const auto firsts = calls_to(sv::load_kind_file_first);
    const uint32_t files[] = {885, 888, 882, 733}, sizes[] = {2048, 2048, 512, 0xE000};
    for (uint32_t k = 0; k < 4; ++k) {
        EXPECT_EQ(firsts[k].a[0], files[k]);
        // The rows are 12 bytes apart and hold the size in their second word: for k = 2 the row is
        // 0x8038DF88 and its size, 512, is at 0x8038DF8C.
        EXPECT_EQ(firsts[k].a[1], 0x8038DF70u + 12 * k);
        EXPECT_EQ(mem().u32(0x8038DF74 + 12 * k), sizes[k]);
    }
    clear_calls();
    answer(sv::load_kind_file_first, 0);
    run_step(0x801E379C);
    EXPECT_TRUE(calls_to(sv::support_file_record_add).empty()) << "a file already resident is not counted";
    EXPECT_EQ(calls_to(sv::support_cast_resource_add).size(), 3u);
}

TEST_F(Scene118Stage, TheStagePartIsKind1123sModelAtTheOrigin) {
    const uint32_t stage = 0x80530000, table = 0x80531000, part = 0x80532000, state = 0x80532100;
    // Plants the pointer chain the step follows: the pair's second word leads to the part table,
    // its entry 0 to the part, and the part's word at 0x2C to the state checked below.
    mem().u32(s118::kActor2Pair, stage).u32(s118::kActor2Pair + 4, table).u32(table, part).u32(part + 0x2C, state);
    // Starts away from 1.0, so the later check proves that the step wrote the field.
    setf(state + 0x1C, 9.0f);
    answer(sv::object_gather_parts, 1);
    EXPECT_EQ(run_step(0x801E35E4), 2);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::part_create, sv::object_gather_parts, sv::set_part_animation}));
    EXPECT_EQ(calls()[0].a[1], 0x8038D830u);
    EXPECT_EQ(calls()[2].a[2], 1123u);
    EXPECT_EQ(f(state + 0x1C), 1.0f);
    EXPECT_EQ(mem().u32(state + 0x30), 0x8017AE98u);
}

TEST_F(Scene118Stage, TheSupportCastWaitsForActorTwoThenDressesItsTenParts) {
    answer(sv::object_gather_parts, 10);
    set_slot_step(2, 0, 1);
    EXPECT_EQ(run_step(0x801E38B4), 1);
    EXPECT_TRUE(calls_to(sv::part_create).empty());
    // Step 1 held the build back, while 9 lets it through, so the wait has to accept later steps
    // and not just one exact value.
    set_slot_step(2, 0, 9);  // late: it builds at once
    // Non-zero values go in first; otherwise the zeros expected in parts 7 and 8 would hold even
    // if the build never cleared them.
    for (uint32_t n = 0; n < 10; ++n) mem().u32(record(n) + 0x30, 0x12345678).u16(record(n), 0x5555).u32(record(n) + 0x28, 1);
    EXPECT_EQ(run_step(0x801E38B4), 2);
    std::vector<uint32_t> templates;
    for (const auto& c : calls_to(sv::part_create)) templates.push_back(c.a[1]);
    EXPECT_EQ(templates, (std::vector<uint32_t>{0x8038D88C, 0x8038D89C, 0x801ECAD8, 0x801ECAF8, 0x8038D88C, 0x8038D88C,
                                                0x8038D88C, 0x8038D89C, 0x8038D89C, 0x8038D89C}));
    // Animations 0-6, the image entries of parts 7 and 8, then part 9's animation.
    std::vector<std::vector<uint32_t>> dressing;
    // Both kinds of call go into one list so that their order relative to each other is checked
    // too, which two calls_to lists could not show.
    for (const auto& c : calls())
        if (c.vram == sv::set_part_animation || c.vram == sv::kind_entry_address)
            dressing.push_back({c.vram, c.a[1], c.a[2], c.a[3]});
    const uint32_t A = sv::set_part_animation, K = sv::kind_entry_address;
    // Parts 0 to 3 take entries 2 to 5 of kind 1123, parts 4 to 6 entries 0 to 2 of kind 1124.
    // Parts 7 and 8 get no animation call, only an entry address from files 885 and 888.
    EXPECT_EQ(dressing, (std::vector<std::vector<uint32_t>>{
                            {A, 0, 1123, 2}, {A, 1, 1123, 3}, {A, 2, 1123, 4}, {A, 3, 1123, 5}, {A, 4, 1124, 0},
                            {A, 5, 1124, 1}, {A, 6, 1124, 2}, {K, record(7) + 0x40, 885, 0}, {K, record(8) + 0x40, 888, 0},
                            {A, 9, 1125, 0}}));
    for (const auto& c : calls_to(sv::kind_entry_address)) EXPECT_EQ(c.a[0], kSupport);
    // The listed fields.
    const uint32_t display[] = {0xC01D9768, 0xC01D9FE8, 0xC01D9FE8, 0xC01DA088};
    const uint32_t mode[] = {256, 768, 768, 256};
    const uint32_t colour1[] = {0xFFFFFFFF, 0x00FFFFFF, 0x00FFFF00, 0xFFFFFFFF};
    for (uint32_t n = 0; n < 4; ++n) {
        EXPECT_EQ(mem().u32(record(n) + 0x30), display[n]) << n;
        EXPECT_EQ(mem().u32(record(n) + 0x24), mode[n]) << n;
        EXPECT_EQ(colour(n, 0x48), colour1[n]) << n;
    }
    EXPECT_EQ(colour(1, 0x4C), 0xFFFFFFFFu);
    EXPECT_EQ(colour(2, 0x4C), 0xFFFFFFFFu);
    EXPECT_EQ(u8(2, 0x4B), 0u) << "part 2's alpha starts at 0";
    EXPECT_EQ(f(record(4) + 0x04), -145.0f);
    EXPECT_EQ(f(record(4) + 0x1C), 1.0f);
    for (uint32_t n = 7; n <= 8; ++n) {
        EXPECT_EQ(mem().u32(record(n) + 0x30), 0u) << "display word cleared";
        EXPECT_EQ(mem().u16(record(n)), 0u);
        EXPECT_EQ(mem().u32(record(n) + 0x28), 0x801D9908u) << "then the animation word set";
        EXPECT_EQ(mem().u32(record(n) + 0x24), 768u);
        EXPECT_EQ(colour(n, 0x48), 0xFFFFFFFFu);
        EXPECT_EQ(colour(n, 0x4C), 0x00FFFFFFu);
    }
    EXPECT_EQ(mem().u32(record(9) + 0x30), 0xC01D9F00u);
    EXPECT_EQ(f(record(9) + 0x0C), -0.5f);
    EXPECT_EQ(f(record(9) + 0x18), 0.0f);
    EXPECT_EQ(f(record(9) + 0x1C), 3.0f);
    EXPECT_EQ(colour(9, 0x48), 0x00FFFF00u);
    const uint32_t shown[] = {1, 0, 0, 0, 0};
    // The table starts at part 5, hence n - 5: of parts 5 to 9 only part 5 has the byte set.
    for (uint32_t n = 5; n <= 9; ++n) EXPECT_EQ(mem().u8(part(n) + 0x22), shown[n - 5]) << n;
}

TEST_F(Scene118Stage, NoPartPastTheGatheredCountIsDressed) {
    // With 8 gathered, the valid parts are 0 to 7, so the limit falls between the two image parts:
    // 7 is dressed, 8 and 9 are not.
    answer(sv::object_gather_parts, 8);
    set_slot_step(2, 0, 2);
    for (uint32_t n = 0; n < 10; ++n) mem().u32(record(n) + 0x30, 0x12345678);
    // Capture has to begin before the step runs, as the message is written during the build. The
    // step still goes on to 2.
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_step(0x801E38B4), 2);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("past the gathered count"), std::string::npos) << said;
    EXPECT_EQ(calls_to(sv::kind_entry_address).size(), 1u) << "part 8's image entry not made";
    EXPECT_EQ(mem().u32(record(7) + 0x30), 0u);
    // The planted value survives in parts 8 and 9, which shows that their records were left alone
    // rather than cleared.
    EXPECT_EQ(mem().u32(record(8) + 0x30), 0x12345678u);
    EXPECT_EQ(mem().u32(record(9) + 0x30), 0x12345678u);
}

}  // namespace scene_118_stage_test
