// Code file 32's rows against the listing's names: the camera's and the
// dialogue's routines in step order by their names (typed apart from the
// tables), each name's ROM part the file's offset plus its distance from the
// file's start; the empty first routine; every routine registered once with a
// routine of its own; the dialogue's 41 meetings take the 78 triples from
// 0x801EAF24 in order, its 20 messages come in order, and every threshold the
// camera tests on actor 7 is a wait step of the dialogue.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <span>
#include <vector>

#include <gtest/gtest.h>
#include "game/code_files.h"
#include "game/scene_106/camera.h"
#include "game/scene_106/closing.h"
#include "game/scene_106/dialogue.h"
#include "game/scene_106/kind45.h"
#include "game/scene_106/scene_106.h"
#include "game/scene_106/stage.h"
#include "tests/game/listing_check.h"
#include "tests/game/scene_106/scene_106_listing_names.h"
#include "tests/game/scene_steps/script_seen.h"

namespace scene_106_listing_test {

using namespace game::scene_106;  // NOLINT

using script_seen::Seen;
using script_seen::seen;
using script_seen::vrams;

// Compares the scripts' step tables and code file 32's registered rows with separately typed lists
// of routine names, so that a missing, doubled or misplaced routine shows without playing the
// scene. The names are turned into addresses and compared in order with each script's table and
// then, all together, with the file's rows. A second group of tests uses what script_seen collects
// from a script (wait lists, messages, thresholds and wait tests) to check that the scripts
// waiting on the dialogue agree with it. The two constants tie a routine's address to its ROM
// offset.
constexpr uint32_t kFileStart = 0x801E1BE0, kRomStart = 0x124F2D0;

// The vrams of the names; each name's ROM part checked against its vram.
std::vector<uint32_t> vrams_of(std::span<const char* const> names) {
    // A routine keeps the same distance from both starts, so a name for 0x801E1C00 must carry the
    // ROM part 0x124F2F0, 0x20 past each.
    return gametest::name_vrams(names, kFileStart, kRomStart);
}

// Whole vectors are compared, so order and length count as well as the addresses, and a failure
// points to one script.
TEST(Scene106Listing, EachScriptsRoutinesAreTheListingsInStepOrder) {
    EXPECT_EQ(vrams<&camera_script>(), vrams_of(kCamera));
    EXPECT_EQ(vrams<&lights_script>(), vrams_of(kLights));
    EXPECT_EQ(vrams<&model_script>(), vrams_of(kModel));
    EXPECT_EQ(vrams<&stage_parts_script>(), vrams_of(kStageParts));
    EXPECT_EQ(vrams<&stage_move_script>(), vrams_of(kStageMove));
    EXPECT_EQ(vrams<&cast_script>(), vrams_of(kCast));
    EXPECT_EQ(vrams<&kind45_script>(), vrams_of(kKind45));
    EXPECT_EQ(vrams<&kind47_script>(), vrams_of(kKind47));
    EXPECT_EQ(vrams<&kind321_script>(), vrams_of(kKind321));
    EXPECT_EQ(vrams<&fades_script>(), vrams_of(kFades));
    EXPECT_EQ(vrams<&dialogue_script>(), vrams_of(kDialogue));
    // The two longest lists are pinned by number too: 72 camera names are steps 0 to 71, which
    // fits the rest at 71 tested below.
    EXPECT_EQ(std::size(kCamera), 72u);
    EXPECT_EQ(std::size(kDialogue), 170u);
}

// Checks how control moves through the two tables: a step gives either its own number or the one
// after it, and a resting step leads to itself.
TEST(Scene106Listing, EveryStepMovesOnOrStaysAndTheLastRests) {
    for (const auto& r : script_seen::info_of<&camera_script>)
        for (uint32_t k = 0; k < r.count; ++k) {
            // One row can stand for several consecutive steps beginning at r.index, so the step
            // number is worked out for each. The next and stay numbers are compared just for rows
            // of a single step.
            const int32_t i = r.index + static_cast<int32_t>(k);
            if (i == 71) {
                EXPECT_EQ(r.next, 71) << "the rest";
            } else if (r.count == 1) {
                EXPECT_EQ(r.next, i + 1) << i;
                EXPECT_EQ(r.stay, i) << i;
            }
        }
    for (const auto& r : script_seen::info_of<&dialogue_script>)
        if (r.count == 1 && r.index != kDialogueRest) {
            EXPECT_EQ(r.next, r.index + 1) << r.index;
            EXPECT_EQ(r.stay, r.index) << r.index;
        }
    // The resting step is left out of the loop above because its next number is its own; it must
    // also be the table's last row.
    EXPECT_EQ(script_seen::info_of<&dialogue_script>.back().index, kDialogueRest);
    EXPECT_EQ(script_seen::info_of<&dialogue_script>.back().next, kDialogueRest);
}

TEST(Scene106Listing, File32HoldsTheFirstRoutineAndTheScriptsRoutinesEachOnce) {
    // The file's first routine belongs to none of the name lists, so it is entered by hand.
    std::vector<uint32_t> listed{kFileStart};
    for (uint32_t v : vrams_of(kCamera)) listed.push_back(v);
    for (auto names :
         {std::span<const char* const>(kLights), std::span<const char* const>(kModel), std::span<const char* const>(kStageParts),
          std::span<const char* const>(kStageMove), std::span<const char* const>(kCast), std::span<const char* const>(kKind45),
          std::span<const char* const>(kKind47), std::span<const char* const>(kKind321), std::span<const char* const>(kFades)})
        for (uint32_t v : vrams_of(names)) listed.push_back(v);
    for (uint32_t v : vrams_of(kDialogue)) listed.push_back(v);
    // One first routine, 72 for the camera and 170 for the dialogue make 243, and the nine other
    // lists bring the remaining 202. The assertion ends the test on a wrong total, before the rows
    // are compared one by one.
    ASSERT_EQ(listed.size(), 445u) << "the whole file";
    gametest::expect_rows_exactly(kFile, listed);
}

// The routine at 0x801E1BE0, reached through the file's rows, returns with
// every register (v0 too) and the memory as they were.
TEST(Scene106Listing, TheFirstRoutineTouchesNoRegister) {
    vuderu_func* first = nullptr;
    for (const auto part : game::code_file_rows(kFile))
        for (const auto& row : part)
            if (row.vram == kFileStart) first = row.func;
    // This also stops the test when no row was found, as the pointer would then still be null and
    // is called below.
    ASSERT_EQ(first, &func_801E1BE0_124F2D0);
    vuderu_context ctx;
    // A non-zero pattern fills the whole context, so that a register set to zero would be noticed
    // too.
    std::memset(&ctx, 0xA5, sizeof ctx);
    ctx.r2 = 0x1234'5678'9ABC'DEF0u;
    vuderu_context before;
    // Copied byte by byte because memcmp later looks at the whole structure, including any
    // padding, which a plain assignment need not preserve.
    std::memcpy(&before, &ctx, sizeof ctx);
    std::vector<uint8_t> memory(0x1000, 0x5A);
    first(memory.data(), &ctx);
    EXPECT_EQ(std::memcmp(&before, &ctx, sizeof ctx), 0);
    EXPECT_EQ(memory, std::vector<uint8_t>(0x1000, 0x5A)) << "no memory either";
}

TEST(Scene106Listing, TheDialoguesMeetingsUseTheSeventyEightTriplesInOrder) {
    const Seen m = seen<&dialogue_script>();
    uint32_t at = kTriples, n = 0;
    std::vector<uint32_t> counts;
    for (const auto& [table, count] : m.lists) {
        // Each list has to begin exactly where the one before it ended. A triple is three 32-bit
        // words, so a list of 2 moves the address on by 24 bytes.
        EXPECT_EQ(table, at);
        counts.push_back(count);
        at += 12 * count;
        n += count;
    }
    EXPECT_EQ(m.lists.size(), 41u);
    EXPECT_EQ(n, 78u);
    // The end follows from the count: 78 triples of 12 bytes are 936, or 0x3A8, and 0x801EAF24 +
    // 0x3A8 = 0x801EB2CC.
    EXPECT_EQ(at, 0x801EB2CCu);
    // The sizes add up as 6 lists of 1, 33 of 2 and 2 of 3: 6 + 66 + 6 = 78.
    EXPECT_EQ(std::count(counts.begin(), counts.end(), 1u), 6);
    EXPECT_EQ(std::count(counts.begin(), counts.end(), 3u), 2);
    EXPECT_EQ(m.messages,
              (std::vector<uint32_t>{0x801E9640, 0x801E97AC, 0x801E9878, 0x801E99D4, 0x801E9AC8, 0x801E9B70, 0x801E9C54,
                                     0x801E9D0C, 0x801E9DB8, 0x801E9FEC, 0x801EA14C, 0x801EA1A8, 0x801EA278, 0x801EA3B8,
                                     0x801EA3FC, 0x801EA604, 0x801EA828, 0x801EA8DC, 0x801EA9A0, 0x801EAA28}));
    EXPECT_EQ(m.wait_tests, (std::vector<int32_t>{4,   7,   12,  15,  20,  23,  28,  31,  36,  39,  44,  47,  52,  55,
                                                  58,  61,  66,  69,  74,  77,  82,  85,  90,  97,  102, 105, 110, 113,
                                                  118, 121, 126, 129, 134, 137, 142, 145, 150, 153, 158, 161, 166}));
}

TEST(Scene106Listing, EveryCameraThresholdOnActor7IsAWaitStepOfTheDialogue) {
    const Seen m = seen<&dialogue_script>();
    const std::set<int32_t> tests(m.wait_tests.begin(), m.wait_tests.end());
    const Seen camera = seen<&camera_script>();
    // The camera takes part in 35 of the 41 waits. The six it leaves out are 15, 20, 31 and 36,
    // which the kind-45 script waits on, and 161 and 166, which the kind-47 script waits on.
    EXPECT_EQ(camera.thresholds,
              (std::vector<int32_t>{4,  7,  12,  23,  28,  39,  44,  47,  52,  55,  58,  61,  66,  69,  74,  77,  82, 85,
                                    90, 97, 102, 105, 110, 113, 118, 121, 126, 129, 134, 137, 142, 145, 150, 153, 158}));
    const Seen kind41 = seen<&cast_script>(), kind45 = seen<&kind45_script>(), kind47 = seen<&kind47_script>();
    EXPECT_EQ(kind41.thresholds, (std::vector<int32_t>{145, 150}));
    EXPECT_EQ(kind45.thresholds,
              (std::vector<int32_t>{4, 7, 12, 15, 20, 23, 28, 31, 36, 39, 44, 55, 58, 85, 90, 105, 110, 113, 118, 145, 150}));
    EXPECT_EQ(kind47.thresholds,
              (std::vector<int32_t>{47, 52, 61, 66, 69, 74, 77, 82, 97, 102, 121, 126, 129, 134, 137, 142, 153, 158, 161, 166}));
    // The fades' last wait is on the dialogue's step 168 alone.
    const Seen fades = seen<&fades_script>();
    EXPECT_EQ(fades.thresholds, (std::vector<int32_t>{168}));
    EXPECT_TRUE(fades.wait_tests.empty());
    // The fades script is not in this loop: its threshold 168 is not one of the dialogue's wait
    // steps, and it makes no wait test. For the four others, a threshold missing from the
    // dialogue's set would mean waiting on a step where no meeting is held.
    for (const Seen* s : {&camera, &kind41, &kind45, &kind47}) {
        for (int32_t t : s->thresholds) EXPECT_TRUE(tests.count(t)) << t;
        EXPECT_EQ(s->wait_tests.size(), s->thresholds.size()) << "each the threshold, then the wait list's test";
    }
}

}  // namespace scene_106_listing_test
