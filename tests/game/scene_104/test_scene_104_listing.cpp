// Code file 30's rows written so far against the listing's names: the second
// cut's fade script and dialogue in step order by their names (typed apart
// from the tables), each name's ROM part the file's offset plus its distance
// from the file's start; every routine registered once with a routine of its
// own; the dialogue's eight lists take the triples from 0x801EBE18 whole and
// in order with its four messages; the fade script waits on the camera's step
// 10 and on no dialogue step.
#include <cstdio>
#include <span>
#include <vector>

#include <gtest/gtest.h>
#include "game/code_files.h"
#include "game/scene_104/cut2_closing.h"
#include "game/scene_104/scene_104.h"
#include "tests/game/listing_check.h"
#include "tests/game/scene_104/scene_104_listing_names.h"
#include "tests/game/scene_steps/script_seen.h"

namespace scene_104_listing_test {

using namespace game::scene_104;  // NOLINT

using script_seen::Seen;
using script_seen::seen;
using script_seen::vrams;

constexpr uint32_t kFileStart = 0x801E1BE0, kRomStart = 0x12434E0;

std::vector<uint32_t> vrams_of(std::span<const char* const> names) {
    std::vector<uint32_t> out;
    for (const char* n : names) {
        unsigned vram = 0, rom = 0;
        EXPECT_EQ(std::sscanf(n, "func_%8X_%7X", &vram, &rom), 2) << n;
        EXPECT_EQ(rom, kRomStart + (vram - kFileStart)) << n;
        out.push_back(vram);
    }
    return out;
}

TEST(Scene104Listing, EachScriptsRoutinesAreTheListingsInStepOrder) {
    EXPECT_EQ(vrams<&cut2_fades_script>(), vrams_of(kCut2Fades));
    EXPECT_EQ(vrams<&cut2_dialogue_script>(), vrams_of(kCut2Dialogue));
    EXPECT_EQ(std::size(kCut2Fades), 9u);
    EXPECT_EQ(std::size(kCut2Dialogue), 36u);
}

TEST(Scene104Listing, EveryStepMovesOnOrStaysAndTheLastRests) {
    script_seen::expect_forward_to_rest<&cut2_fades_script>(kCut2FadesRest);
    script_seen::expect_forward_to_rest<&cut2_dialogue_script>(kCut2DialogueRest);
}

TEST(Scene104Listing, File30HoldsTheWrittenScriptsRoutinesEachOnce) {
    std::vector<uint32_t> listed = vrams_of(kCut2Fades);
    for (uint32_t v : vrams_of(kCut2Dialogue)) listed.push_back(v);
    ASSERT_EQ(listed.size(), 45u) << "the second cut's closing scripts";
    gametest::expect_rows_exactly(kFile, listed);
}

TEST(Scene104Listing, TheSecondDialoguesListsReadTheTriplesWholeInOrder) {
    const Seen m = seen<&cut2_dialogue_script>();
    uint32_t at = 0x801EBE18;
    std::vector<uint32_t> counts;
    for (const auto& [table, count] : m.lists) {
        EXPECT_EQ(table, at);
        counts.push_back(count);
        at += 12 * count;
    }
    EXPECT_EQ(counts, (std::vector<uint32_t>{1, 1, 2, 2, 1, 1, 2, 2}));
    EXPECT_EQ(at, 0x801EBEA8u) << "the last list ends where the triples end";
    EXPECT_EQ(m.messages, (std::vector<uint32_t>{0x801E9C68, 0x801E9D88, 0x801E9E80, 0x801E9F0C}));
    // The steps the camera and member 2 wait on.
    EXPECT_EQ(m.wait_tests, (std::vector<int32_t>{3, 8, 11, 16, 19, 24, 27, 32}));
    EXPECT_TRUE(m.thresholds.empty());
    const Seen fades = seen<&cut2_fades_script>();
    EXPECT_TRUE(fades.thresholds.empty()) << "the fade script waits on the camera (actor 0), not the dialogue";
    EXPECT_TRUE(fades.lists.empty());
}

}  // namespace scene_104_listing_test
