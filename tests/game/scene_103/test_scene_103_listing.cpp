// Code file 29's rows written so far against the Parts' tables: the camera,
// lights, set-piece, follower, cast, fade, message and closing-sound scripts'
// routines in step order by the names
// the tables give them (typed apart from the listing), each name's ROM part
// the file's ROM offset 0x123E580 plus (vram - 0x801E1BE0); all 252 routines each
// registered once with a routine of its own; the hand-overs' triples consumed
// in order; every camera threshold on actor 7 a waiting step of the message
// script.
#include <set>
#include <string_view>
#include <vector>

#include "game/code_files.h"
#include "game/scene_103/camera.h"
#include "game/scene_103/cast.h"
#include "game/scene_103/fades.h"
#include "game/scene_103/followers.h"
#include "game/scene_103/lights_and_models.h"
#include "game/scene_103/messages.h"
#include "game/scene_103/scene_103.h"
#include "tests/game/listing_check.h"
#include "tests/game/scene_steps/listed_names.h"
#include "tests/game/scene_steps/script_seen.h"
#include <gtest/gtest.h>

namespace scene_103_listing_test {

using namespace game::scene_103;  // NOLINT

using script_seen::vrams;

// clang-format off
constexpr std::string_view kCamera[] = {"func_801E1BE0_123E580", "func_801E1C14_123E5B4", "func_801E1CC8_123E668", "func_801E1D9C_123E73C", "func_801E1E6C_123E80C", "func_801E1F40_123E8E0", "func_801E2004_123E9A4", "func_801E2014_123E9B4", "func_801E2068_123EA08", "func_801E20C0_123EA60", "func_801E2114_123EAB4", "func_801E2124_123EAC4", "func_801E216C_123EB0C", "func_801E2240_123EBE0", "func_801E2314_123ECB4", "func_801E23C0_123ED60", "func_801E2418_123EDB8", "func_801E24D8_123EE78", "func_801E24E8_123EE88", "func_801E253C_123EEDC", "func_801E25A4_123EF44", "func_801E25F8_123EF98", "func_801E2650_123EFF0", "func_801E26A4_123F044", "func_801E2708_123F0A8", "func_801E275C_123F0FC", "func_801E276C_123F10C", "func_801E27B4_123F154", "func_801E2890_123F230", "func_801E28DC_123F27C", "func_801E29A0_123F340", "func_801E2A58_123F3F8", "func_801E2B1C_123F4BC", "func_801E2BD8_123F578", "func_801E2CA4_123F644", "func_801E2D60_123F700", "func_801E2E18_123F7B8", "func_801E2E28_123F7C8", "func_801E2E38_123F7D8", "func_801E2E48_123F7E8", "func_801E2E58_123F7F8"};
// A name's position in its array is its step number, so the order counts as much as the names do.
// Each name holds the routine's address and then its ROM offset, both in hex: for the first one
// here, 0x801E2E68 - 0x801E1BE0 = 0x1288, and 0x123E580 + 0x1288 = 0x123F808.
constexpr std::string_view kLights[] = {"func_801E2E68_123F808", "func_801E2EA4_123F844", "func_801E2F08_123F8A8", "func_801E2F18_123F8B8", "func_801E2F28_123F8C8", "func_801E2F38_123F8D8", "func_801E2F48_123F8E8", "func_801E2F58_123F8F8", "func_801E2F68_123F908", "func_801E2F78_123F918", "func_801E2F88_123F928"};
constexpr std::string_view kSetPiece[] = {"func_801E2F98_123F938", "func_801E2FCC_123F96C", "func_801E3198_123FB38", "func_801E31A8_123FB48", "func_801E31B8_123FB58", "func_801E31C8_123FB68", "func_801E31D8_123FB78", "func_801E31E8_123FB88", "func_801E31F8_123FB98", "func_801E3208_123FBA8", "func_801E3218_123FBB8"};
// This array and the next two (16, 16 and 11 steps) are the scripts that the program test puts in
// actor 3's slots 0, 1 and 2, in this order.
constexpr std::string_view kKind283Follower[] = {"func_801E3228_123FBC8", "func_801E3274_123FC14", "func_801E32E0_123FC80", "func_801E32F0_123FC90", "func_801E3300_123FCA0", "func_801E3310_123FCB0", "func_801E3348_123FCE8", "func_801E3358_123FCF8", "func_801E3368_123FD08", "func_801E3378_123FD18", "func_801E3388_123FD28", "func_801E3398_123FD38", "func_801E33A8_123FD48", "func_801E33B8_123FD58", "func_801E33C8_123FD68", "func_801E33D8_123FD78"};
constexpr std::string_view kKind41Follower[] = {"func_801E33E8_123FD88", "func_801E342C_123FDCC", "func_801E343C_123FDDC", "func_801E344C_123FDEC", "func_801E345C_123FDFC", "func_801E34E4_123FE84", "func_801E34F4_123FE94", "func_801E3504_123FEA4", "func_801E3514_123FEB4", "func_801E3524_123FEC4", "func_801E3534_123FED4", "func_801E3544_123FEE4", "func_801E3554_123FEF4", "func_801E3564_123FF04", "func_801E3574_123FF14", "func_801E3584_123FF24"};
constexpr std::string_view kWaiting[] = {"func_801E3594_123FF34", "func_801E35D8_123FF78", "func_801E35E8_123FF88", "func_801E35F8_123FF98", "func_801E3608_123FFA8", "func_801E3618_123FFB8", "func_801E3628_123FFC8", "func_801E3638_123FFD8", "func_801E3648_123FFE8", "func_801E3658_123FFF8", "func_801E3668_1240008"};
// Counting from 0, index 15 is 0x801E3BE8, which the cast test expects to return 16, and index 23
// is 0x801E3FA0, which returns 23 and so stays on itself. A name added or dropped in the middle
// would shift every later step away from those numbers.
constexpr std::string_view kCast[] = {"func_801E3678_1240018", "func_801E3744_12400E4", "func_801E37C8_1240168", "func_801E3890_1240230", "func_801E38A0_1240240", "func_801E38E8_1240288", "func_801E394C_12402EC", "func_801E3A8C_124042C", "func_801E3AE4_1240484", "func_801E3B14_12404B4", "func_801E3B78_1240518", "func_801E3BA8_1240548", "func_801E3BB8_1240558", "func_801E3BC8_1240568", "func_801E3BD8_1240578", "func_801E3BE8_1240588", "func_801E3CC0_1240660", "func_801E3D30_12406D0", "func_801E3DE8_1240788", "func_801E3EB8_1240858", "func_801E3EE4_1240884", "func_801E3F10_12408B0", "func_801E3F3C_12408DC", "func_801E3FA0_1240940", "func_801E41A4_1240B44", "func_801E41B4_1240B54", "func_801E41C4_1240B64", "func_801E41D4_1240B74", "func_801E41E4_1240B84", "func_801E41F4_1240B94", "func_801E4204_1240BA4"};
// Index 14, 0x801E4630, is the exit step: it returns 14 while it waits and 15 once done. Indexes
// 7, 8 and 11 are the steps that the hand-over triples name for actor 4, slot 1.
constexpr std::string_view kKind283[] = {"func_801E4214_1240BB4", "func_801E4258_1240BF8", "func_801E432C_1240CCC", "func_801E4390_1240D30", "func_801E43C0_1240D60", "func_801E43D0_1240D70", "func_801E4420_1240DC0", "func_801E4460_1240E00", "func_801E44B4_1240E54", "func_801E4508_1240EA8", "func_801E4518_1240EB8", "func_801E4528_1240EC8", "func_801E457C_1240F1C", "func_801E45C4_1240F64", "func_801E4630_1240FD0", "func_801E4754_12410F4", "func_801E4764_1241104", "func_801E4774_1241114", "func_801E4784_1241124", "func_801E4794_1241134", "func_801E47A4_1241144"};
constexpr std::string_view kKind47[] = {"func_801E47B4_1241154", "func_801E47F8_1241198", "func_801E48DC_124127C", "func_801E48EC_124128C", "func_801E48FC_124129C", "func_801E490C_12412AC", "func_801E49E0_1241380", "func_801E49F0_1241390", "func_801E4A00_12413A0", "func_801E4A10_12413B0", "func_801E4A20_12413C0", "func_801E4A68_1241408", "func_801E4AA0_1241440", "func_801E4B74_1241514", "func_801E4BA4_1241544", "func_801E4BB4_1241554"};
// Indexes 5 and 14, 0x801E4C90 and 0x801E4E80, are this script's two phase checkpoints in the
// program test, and that run goes on until the script has reached index 23, 0x801E5110.
constexpr std::string_view kFades[] = {"func_801E4BC4_1241564", "func_801E4C30_12415D0", "func_801E4C60_1241600", "func_801E4C70_1241610", "func_801E4C80_1241620", "func_801E4C90_1241630", "func_801E4CCC_124166C", "func_801E4D40_12416E0", "func_801E4D68_1241708", "func_801E4DB4_1241754", "func_801E4E20_12417C0", "func_801E4E50_12417F0", "func_801E4E60_1241800", "func_801E4E70_1241810", "func_801E4E80_1241820", "func_801E4EBC_124185C", "func_801E4F30_12418D0", "func_801E4F58_12418F8", "func_801E4FA4_1241944", "func_801E5010_12419B0", "func_801E5040_12419E0", "func_801E507C_1241A1C", "func_801E50E8_1241A88", "func_801E5110_1241AB0", "func_801E5120_1241AC0", "func_801E5130_1241AD0"};
// The seven waiting steps sit at indexes 4, 7, 12, 20, 25, 30 and 35, from 0x801E5204 to
// 0x801E5848. Other scripts compare against these positions, so a shift here breaks them as well
// as this script.
constexpr std::string_view kMessages[] = {"func_801E5140_1241AE0", "func_801E5150_1241AF0", "func_801E5184_1241B24", "func_801E51B4_1241B54", "func_801E5204_1241BA4", "func_801E5234_1241BD4", "func_801E525C_1241BFC", "func_801E52C4_1241C64", "func_801E52F4_1241C94", "func_801E5328_1241CC8", "func_801E5358_1241CF8", "func_801E5380_1241D20", "func_801E53E8_1241D88", "func_801E5418_1241DB8", "func_801E5440_1241DE0", "func_801E5450_1241DF0", "func_801E5460_1241E00", "func_801E5470_1241E10", "func_801E54A4_1241E44", "func_801E54D4_1241E74", "func_801E5524_1241EC4", "func_801E5554_1241EF4", "func_801E5588_1241F28", "func_801E55B8_1241F58", "func_801E55E0_1241F80", "func_801E5630_1241FD0", "func_801E5660_1242000", "func_801E5694_1242034", "func_801E56C4_1242064", "func_801E56EC_124208C", "func_801E573C_12420DC", "func_801E576C_124210C", "func_801E57A0_1242140", "func_801E57D0_1242170", "func_801E57F8_1242198", "func_801E5848_12421E8", "func_801E5878_1242218", "func_801E58A0_1242240", "func_801E58B0_1242250", "func_801E58C0_1242260", "func_801E58D0_1242270"};
// The last index, 10, is where the program test expects this script to come to rest. Its routine
// at 0x801E59BC starts 0x14 bytes before the first message's address, 0x801E59D0, so the file's
// code ends here and its data follows.
constexpr std::string_view kClosingSound[] = {"func_801E58E0_1242280", "func_801E58F0_1242290", "func_801E5900_12422A0", "func_801E5910_12422B0", "func_801E5920_12422C0", "func_801E5930_12422D0", "func_801E5940_12422E0", "func_801E5950_12422F0", "func_801E5960_1242300", "func_801E5970_1242310", "func_801E59BC_124235C"};
// clang-format on

std::vector<uint32_t> named(std::span<const std::string_view> names) { return script_seen::named(names, 0x123E580); }

// Whole vectors are compared, so a missing, extra or swapped step fails, and the failure names the
// script it belongs to. A routine put in the wrong script fails for both scripts.
TEST(Scene103Listing, EachScriptsRoutinesAreThePartsNamesInStepOrder) {
    EXPECT_EQ(vrams<&camera_script>(), named(kCamera));
    EXPECT_EQ(vrams<&lights_script>(), named(kLights));
    EXPECT_EQ(vrams<&set_piece_script>(), named(kSetPiece));
    EXPECT_EQ(vrams<&kind283_follower_script>(), named(kKind283Follower));
    EXPECT_EQ(vrams<&kind41_follower_script>(), named(kKind41Follower));
    EXPECT_EQ(vrams<&waiting_script>(), named(kWaiting));
    EXPECT_EQ(vrams<&cast_script>(), named(kCast));
    EXPECT_EQ(vrams<&kind283_script>(), named(kKind283));
    EXPECT_EQ(vrams<&kind47_script>(), named(kKind47));
    EXPECT_EQ(vrams<&fade_script>(), named(kFades));
    EXPECT_EQ(vrams<&message_script>(), named(kMessages));
    EXPECT_EQ(vrams<&closing_sound_script>(), named(kClosingSound));
}

// The twelve arrays hold 41, 11, 11, 16, 16, 11, 31, 21, 16, 26, 41 and 11 names, which add up to
// 252. The typed list is checked by itself first and only then compared with the registered rows.
TEST(Scene103Listing, File29HoldsItsTwoHundredFiftyTwoRoutinesEachOnce) {
    std::vector<uint32_t> listed;
    for (auto l : {std::span<const std::string_view>(kCamera), std::span<const std::string_view>(kLights),
                   std::span<const std::string_view>(kSetPiece), std::span<const std::string_view>(kKind283Follower),
                   std::span<const std::string_view>(kKind41Follower), std::span<const std::string_view>(kWaiting),
                   std::span<const std::string_view>(kCast), std::span<const std::string_view>(kKind283),
                   std::span<const std::string_view>(kKind47), std::span<const std::string_view>(kFades), std::span<const std::string_view>(kMessages),
                   std::span<const std::string_view>(kClosingSound)}) {
        const auto v = named(l);
        listed.insert(listed.end(), v.begin(), v.end());
    }
    // A wrong total ends the test here, since comparing the rows against an incomplete list would
    // only add noise.
    ASSERT_EQ(listed.size(), 252u);
    // The total alone would miss one name typed twice in place of another; the set drops
    // duplicates, so its size would fall to 251.
    EXPECT_EQ(std::set<uint32_t>(listed.begin(), listed.end()).size(), 252u);
    gametest::expect_rows_exactly(kFile, listed);
}

// The message script has seven waiting steps and seven lists of triples, and they pair up in
// order: the list at step 4 names the kind-283 member alone, those at 7 and 12 name it and the
// camera, and the last four name the camera alone.
TEST(Scene103Listing, TheHandOversConsumeTheTriplesInOrderAndTheMessagesComeInOrder) {
    const script_seen::Seen m = script_seen::seen<&message_script>();
    uint32_t at = kTriples;
    std::vector<uint32_t> counts;
    for (const auto& [table, count] : m.lists) {
        // Each list has to start exactly where the one before it ended, so a gap, an overlap or
        // two lists in the wrong order shows up at the first table concerned.
        EXPECT_EQ(table, at);
        // A triple is three 32-bit words (actor, slot, step), hence 12 bytes. The first list moves
        // the address on by 12 and the second, with two triples, by 24.
        at += 12 * count;
        counts.push_back(count);
    }
    EXPECT_EQ(counts, (std::vector<uint32_t>{1, 2, 2, 1, 1, 1, 1}));
    // The counts add up to nine triples, 9 * 12 = 108 = 0x6C bytes, so the walk must end at
    // kTriples + 0x6C. This catches a wrong count in the last list, which has no following table
    // to disagree with it.
    EXPECT_EQ(at, 0x801E645Cu);
    EXPECT_EQ(m.messages, (std::vector<uint32_t>{0x801E59D0, 0x801E5A84, 0x801E5B04, 0x801E5B80, 0x801E5DAC, 0x801E5FA4}));
    EXPECT_EQ(m.wait_tests, (std::vector<int32_t>{4, 7, 12, 20, 25, 30, 35}));
}

// A hand-over has two sides: the message script waits until the other scripts stand on the steps
// in its triples, and those scripts wait until the message script reaches a threshold. Both sides
// are read from the scripts themselves, so renumbering one without the other fails here instead of
// leaving the scene stuck.
TEST(Scene103Listing, TheCamerasHandOversAreAtTheMessageScriptsWaitingSteps) {
    const script_seen::Seen m = script_seen::seen<&message_script>();
    const std::set<int32_t> waits(m.wait_tests.begin(), m.wait_tests.end());
    const script_seen::Seen camera = script_seen::seen<&camera_script>();
    // The loop checks membership only, and would pass with no thresholds at all; the exact lists
    // compared further down close that gap.
    for (int32_t t : camera.thresholds) EXPECT_TRUE(waits.count(t)) << t;
    const script_seen::Seen kind283 = script_seen::seen<&kind283_script>();
    // These are the first three message waits. The 4 is missing from the camera's list because the
    // first hand-over involves this member alone.
    EXPECT_EQ(kind283.thresholds, (std::vector<int32_t>{4, 7, 12}));
    for (int32_t t : kind283.thresholds) EXPECT_TRUE(waits.count(t)) << t;
    EXPECT_EQ(camera.thresholds, (std::vector<int32_t>{7, 12, 20, 25, 30, 35}));
    // These six numbers are the step words of the actor 0 triples that the program test plants: 7,
    // 9, 18, 20, 22 and 24. They line up one for one with the thresholds above, so the camera
    // waiting at its step 9 goes on when the message script reaches 12.
    EXPECT_EQ(camera.wait_tests, (std::vector<int32_t>{7, 9, 18, 20, 22, 24})) << "the camera's own steps";
}

}  // namespace scene_103_listing_test
