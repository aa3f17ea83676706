// Code file 34's rows against the scripts' tables: each script's routines in
// step order as the listing gives them (typed apart from the tables), its
// steps' next and stay; 306 routines from 0x801E1BE0 to 0x801E844C, each
// registered once with a routine of its own; the message script's twelve
// exchanges consume the 20 triples from 0x801E8F80 in order, one or two
// each, and its six messages come in order; every threshold on actor 7 (the
// camera's and the kind-48 actor's) is a wait step of the message script.
#include <algorithm>
#include <set>
#include <vector>

#include "game/code_files.h"
#include "game/scene_108/camera.h"
#include "game/scene_108/fades.h"
#include "game/scene_108/kind41.h"
#include "game/scene_108/kind48.h"
#include "game/scene_108/kind87.h"
#include "game/scene_108/messages.h"
#include "game/scene_108/part_motion.h"
#include "game/scene_108/scene_108.h"
#include "game/scene_108/sounds.h"
#include "game/scene_108/stage.h"
#include "tests/game/listing_check.h"
#include "tests/game/scene_108/scene_108_listing_vrams.h"
#include "tests/game/scene_steps/script_seen.h"
#include <gtest/gtest.h>

namespace scene_108_listing_test {

using namespace game::scene_108;  // NOLINT

using script_seen::of;
using script_seen::vrams;

TEST(Scene108Listing, EachScriptsRoutinesAreTheListingsInStepOrder) {
    EXPECT_EQ(vrams<&camera_script>(), of(kCamera));
    EXPECT_EQ(vrams<&lights_script>(), of(kLights));
    EXPECT_EQ(vrams<&actor2_part_script>(), of(kActor2Part));
    EXPECT_EQ(vrams<&support_part_script>(), of(kSupportParts));
    EXPECT_EQ(vrams<&part1_motion_script>(), of(kPart1Motion));
    EXPECT_EQ(vrams<&part2_motion_script>(), of(kPart2Motion));
    EXPECT_EQ(vrams<&part3_motion_script>(), of(kPart3Motion));
    EXPECT_EQ(vrams<&part4_motion_script>(), of(kPart4Motion));
    EXPECT_EQ(vrams<&part5_motion_script>(), of(kPart5Motion));
    EXPECT_EQ(vrams<&support_rest_script>(), of(kSupportRest));
    EXPECT_EQ(vrams<&kind41_script>(), of(kKind41));
    EXPECT_EQ(vrams<&kind48_script>(), of(kKind48));
    EXPECT_EQ(vrams<&kind87_script>(), of(kKind87));
    EXPECT_EQ(vrams<&fade_script>(), of(kFade));
    EXPECT_EQ(vrams<&message_script>(), of(kMessages));
    EXPECT_EQ(vrams<&sound_script>(), of(kSounds));
}

using script_seen::expect_forward_to_rest;

TEST(Scene108Listing, EachStepMovesOnOrStaysAndTheLastRests) {
    expect_forward_to_rest<&camera_script>(32, 13);
    expect_forward_to_rest<&lights_script>(5);
    expect_forward_to_rest<&actor2_part_script>(5);
    expect_forward_to_rest<&support_part_script>(5);
    expect_forward_to_rest<&part1_motion_script>(10);
    expect_forward_to_rest<&part2_motion_script>(10);
    expect_forward_to_rest<&part3_motion_script>(10);
    expect_forward_to_rest<&part4_motion_script>(10);
    expect_forward_to_rest<&part5_motion_script>(10);
    expect_forward_to_rest<&support_rest_script>(5, -1, 8);
    expect_forward_to_rest<&kind41_script>(39, -1, 40);
    expect_forward_to_rest<&kind48_script>(38);
    expect_forward_to_rest<&kind87_script>(40);
    expect_forward_to_rest<&fade_script>(9);
    expect_forward_to_rest<&message_script>(51);
    expect_forward_to_rest<&sound_script>(7);
}

TEST(Scene108Listing, File34HoldsThe306RoutinesEachOnceWithARoutineOfItsOwn) {
    std::vector<uint32_t> listed;
    for (auto l : {std::span<const uint32_t>(kCamera), std::span<const uint32_t>(kLights), std::span<const uint32_t>(kActor2Part),
                   std::span<const uint32_t>(kSupportParts), std::span<const uint32_t>(kPart1Motion),
                   std::span<const uint32_t>(kPart2Motion), std::span<const uint32_t>(kPart3Motion),
                   std::span<const uint32_t>(kPart4Motion), std::span<const uint32_t>(kPart5Motion),
                   std::span<const uint32_t>(kSupportRest), std::span<const uint32_t>(kKind41), std::span<const uint32_t>(kKind48),
                   std::span<const uint32_t>(kKind87), std::span<const uint32_t>(kFade), std::span<const uint32_t>(kMessages),
                   std::span<const uint32_t>(kSounds)})
        listed.insert(listed.end(), l.begin(), l.end());
    ASSERT_EQ(listed.size(), 306u);
    // In address order from the module's first routine to its last, none twice.
    EXPECT_EQ(listed.front(), 0x801E1BE0u);
    EXPECT_EQ(listed.back(), 0x801E844Cu);
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
    EXPECT_EQ(std::set<uint32_t>(listed.begin(), listed.end()).size(), 306u);
    gametest::expect_rows_exactly(kFile, listed);
}

using script_seen::Seen;
using script_seen::seen;

TEST(Scene108Listing, TheMessageScriptsExchangesUseTheTwentyTriplesInOrder) {
    const Seen m = seen<&message_script>();
    uint32_t at = kTriples, n = 0;
    for (const auto& [table, count] : m.lists) {
        EXPECT_EQ(table, at);
        EXPECT_TRUE(count == 1 || count == 2);
        at += 12 * count;
        n += count;
    }
    EXPECT_EQ(m.lists.size(), 12u) << "six message and six wait exchanges";
    EXPECT_EQ(n, 20u);
    EXPECT_EQ(at, 0x801E9070u);
    EXPECT_EQ(m.messages, (std::vector<uint32_t>{0x801E8460, 0x801E85D4, 0x801E865C, 0x801E86EC, 0x801E8778, 0x801E89B8}));
    EXPECT_EQ(m.wait_tests, (std::vector<int32_t>{3, 8, 11, 16, 19, 24, 27, 32, 35, 40, 43, 48}));
}

TEST(Scene108Listing, EveryCameraAndKind48ThresholdOnActor7IsAWaitStepOfTheMessageScript) {
    const Seen m = seen<&message_script>();
    const std::set<int32_t> tests(m.wait_tests.begin(), m.wait_tests.end());
    const Seen camera = seen<&camera_script>(), kind48 = seen<&kind48_script>();
    EXPECT_EQ(camera.thresholds, (std::vector<int32_t>{3, 8, 19, 24, 35, 40, 43, 48}));
    EXPECT_EQ(kind48.thresholds, (std::vector<int32_t>{3, 8, 11, 16, 19, 24, 27, 32, 35, 40, 43, 48}));
    for (const Seen* s : {&camera, &kind48})
        for (int32_t t : s->thresholds) EXPECT_TRUE(tests.count(t)) << t;
    // Each is the combined form: its threshold, then the wait list's test.
    EXPECT_EQ(camera.wait_tests.size(), camera.thresholds.size());
    EXPECT_EQ(kind48.wait_tests.size(), kind48.thresholds.size());
    // No other script of the module waits on actor 7.
    for (const Seen& s : {seen<&kind41_script>(), seen<&kind87_script>(), seen<&fade_script>(), seen<&sound_script>()})
        EXPECT_TRUE(s.thresholds.empty());
}

}  // namespace scene_108_listing_test
