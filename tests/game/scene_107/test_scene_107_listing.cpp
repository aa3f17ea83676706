// Code file 33's rows against the Parts' tables of both conversations: each
// script's routines in step order as the listing gives them (typed apart
// from the tables), its steps' next and stay; 849 routines (360 + 489) each
// registered once with a routine of its own; the message scripts' exchanges
// consume the 40 triples from 0x801F2F04 and the 100 from 0x801F373C in order
// and their 9 and 21 messages come in order; every threshold on actor 7 is a
// wait step of its conversation's message script but the long kind-52
// actor's 111, a set step.
#include <algorithm>
#include <set>
#include <vector>

#include "game/code_files.h"
#include "game/scene_107/long_camera.h"
#include "game/scene_107/long_fades.h"
#include "game/scene_107/long_kind283.h"
#include "game/scene_107/long_kind41.h"
#include "game/scene_107/long_kind52.h"
#include "game/scene_107/long_messages.h"
#include "game/scene_107/long_stage.h"
#include "game/scene_107/scene_107.h"
#include "game/scene_107/short_camera.h"
#include "game/scene_107/short_effects.h"
#include "game/scene_107/short_fades.h"
#include "game/scene_107/short_kind41.h"
#include "game/scene_107/short_kind52.h"
#include "game/scene_107/short_messages.h"
#include "game/scene_107/short_stage.h"
#include "tests/game/scene_107/scene_107_listing_vrams.h"
#include "tests/game/listing_check.h"
#include "tests/game/scene_steps/script_seen.h"
#include <gtest/gtest.h>

namespace scene_107_listing_test {

using namespace game::scene_107;  // NOLINT

using script_seen::of;
using script_seen::vrams;

// Compares whole vectors, so a missing, extra or swapped routine fails, not just a wrong address.
// The twelve short scripts come first, then the nine long ones. Adding or moving a step means
// changing both the script's table and its typed list.
TEST(Scene107Listing, EachScriptsRoutinesAreTheListingsInStepOrder) {
    EXPECT_EQ(vrams<&short_camera_script>(), of(kShortCamera));
    EXPECT_EQ(vrams<&short_lights_script>(), of(kShortLights));
    EXPECT_EQ(vrams<&short_actor2_part_script>(), of(kShortActor2Part));
    EXPECT_EQ(vrams<&short_effect_resource_script>(), of(kShortEffectResources));
    EXPECT_EQ(vrams<&short_effect1_script>(), of(kShortEffect1));
    EXPECT_EQ(vrams<&short_effect2_script>(), of(kShortEffect2));
    EXPECT_EQ(vrams<&short_effect3_script>(), of(kShortEffect3));
    EXPECT_EQ(vrams<&short_kind41_script>(), of(kShortKind41));
    EXPECT_EQ(vrams<&short_kind283_script>(), of(kShortKind283));
    EXPECT_EQ(vrams<&short_kind52_script>(), of(kShortKind52));
    EXPECT_EQ(vrams<&short_fade_script>(), of(kShortFade));
    EXPECT_EQ(vrams<&short_message_script>(), of(kShortMessages));
    EXPECT_EQ(vrams<&long_camera_script>(), of(kLongCamera));
    EXPECT_EQ(vrams<&long_lights_script>(), of(kLongLights));
    EXPECT_EQ(vrams<&long_actor2_part_script>(), of(kLongActor2Part));
    EXPECT_EQ(vrams<&long_actor3_part_script>(), of(kLongActor3Part));
    EXPECT_EQ(vrams<&long_kind41_script>(), of(kLongKind41));
    EXPECT_EQ(vrams<&long_kind283_script>(), of(kLongKind283));
    EXPECT_EQ(vrams<&long_kind52_script>(), of(kLongKind52));
    EXPECT_EQ(vrams<&long_fade_script>(), of(kLongFade));
    EXPECT_EQ(vrams<&long_message_script>(), of(kLongMessages));
}

using script_seen::expect_forward_to_rest;

// The first number is the step at which the script rests, the same numbers the run test waits for
// on the message scripts (81 and 193). A script whose last step is n has n + 1 routines: the
// twelve short scripts give 63 + 12 + 12 + 12 + 11 + 23 + 14 + 41 + 13 + 63 + 14 + 82 = 360.
TEST(Scene107Listing, EachStepMovesOnOrStaysAndTheLastRests) {
    expect_forward_to_rest<&short_camera_script>(62, 55);
    expect_forward_to_rest<&short_lights_script>(11);
    expect_forward_to_rest<&short_actor2_part_script>(11);
    expect_forward_to_rest<&short_effect_resource_script>(11);
    expect_forward_to_rest<&short_effect1_script>(10);
    expect_forward_to_rest<&short_effect2_script>(22);
    expect_forward_to_rest<&short_effect3_script>(13);
    expect_forward_to_rest<&short_kind41_script>(40);
    expect_forward_to_rest<&short_kind283_script>(12);
    expect_forward_to_rest<&short_kind52_script>(62);
    expect_forward_to_rest<&short_fade_script>(13);
    expect_forward_to_rest<&short_message_script>(81);
    // This script rests at 81 but has routines up to step 90, so it counts 91 and not 82; with
    // that the nine long scripts add up to 489.
    expect_forward_to_rest<&long_camera_script>(81, -1, 90);
    expect_forward_to_rest<&long_lights_script>(9);
    expect_forward_to_rest<&long_actor2_part_script>(9);
    expect_forward_to_rest<&long_actor3_part_script>(9);
    expect_forward_to_rest<&long_kind41_script>(30);
    expect_forward_to_rest<&long_kind283_script>(81, 20);
    expect_forward_to_rest<&long_kind52_script>(46);
    expect_forward_to_rest<&long_fade_script>(13);
    expect_forward_to_rest<&long_message_script>(193);
}

// Gathers the typed lists of both conversations and holds them against the rows registered for the
// file, so a routine in only one of the two places shows up.
TEST(Scene107Listing, File33HoldsTheScriptsRoutinesEachOnceWithARoutineOfItsOwn) {
    std::vector<uint32_t> listed;
    // The arrays differ in length and therefore in type; wrapping each in a span gives the loop
    // one element type. A new script's list has to be added here as well as to the step-order
    // test.
    for (auto l : {std::span<const uint32_t>(kShortCamera), std::span<const uint32_t>(kShortLights),
                   std::span<const uint32_t>(kShortActor2Part), std::span<const uint32_t>(kShortEffectResources),
                   std::span<const uint32_t>(kShortEffect1), std::span<const uint32_t>(kShortEffect2),
                   std::span<const uint32_t>(kShortEffect3), std::span<const uint32_t>(kShortKind41),
                   std::span<const uint32_t>(kShortKind283), std::span<const uint32_t>(kShortKind52),
                   std::span<const uint32_t>(kShortFade), std::span<const uint32_t>(kShortMessages),
                   std::span<const uint32_t>(kLongCamera), std::span<const uint32_t>(kLongLights),
                   std::span<const uint32_t>(kLongActor2Part), std::span<const uint32_t>(kLongActor3Part),
                   std::span<const uint32_t>(kLongKind41), std::span<const uint32_t>(kLongKind283),
                   std::span<const uint32_t>(kLongKind52), std::span<const uint32_t>(kLongFade),
                   std::span<const uint32_t>(kLongMessages)})
        listed.insert(listed.end(), l.begin(), l.end());
    // 360 short and 489 long routines. Stops here if a list was left out, before the comparison
    // with the rows reports every address of that list.
    ASSERT_EQ(listed.size(), 849u);
    gametest::expect_rows_exactly(kFile, listed);
}

using script_seen::Seen;
using script_seen::seen;

// Follows the lists in the order the message script uses them and checks that each begins where
// the one before ended, so no triple is skipped, shared or read out of turn.
TEST(Scene107Listing, TheMessageScriptsExchangesUseTheFortyTriplesInOrder) {
    const Seen m = seen<&short_message_script>();
    uint32_t at = kShortTriples, n = 0;
    for (const auto& [table, count] : m.lists) {
        EXPECT_EQ(table, at);
        // Three when the kind-41 actor waits too, at wait steps 19, 24, 63 and 68; otherwise two,
        // the camera and the kind-52 actor. 14 x 2 + 4 x 3 = 40.
        EXPECT_TRUE(count == 2 || count == 3);
        // A triple is three words, actor, slot and step, so 12 bytes. The first exchange has two,
        // which moves the address from 0x801F2F04 to 0x801F2F1C.
        at += 12 * count;
        n += count;
    }
    EXPECT_EQ(m.lists.size(), 18u) << "nine message and nine wait exchanges";
    EXPECT_EQ(n, 40u);
    // 40 x 12 = 480 = 0x1E0 bytes after 0x801F2F04.
    EXPECT_EQ(at, 0x801F30E4u);
    EXPECT_EQ(m.messages, (std::vector<uint32_t>{0x801F1860, 0x801F18D4, 0x801F190C, 0x801F195C, 0x801F1A30, 0x801F1B3C, 0x801F1B84,
                                                 0x801F1C00, 0x801F1C64}));
    EXPECT_EQ(m.wait_tests, (std::vector<int32_t>{3, 8, 11, 16, 19, 24, 27, 32, 35, 40, 43, 48, 55, 60, 63, 68, 71, 76}));
}

// An actor's threshold is the step of the message script, on actor 7, that it waits for. Both
// sides must name the same step for a rendezvous, so changing a wait step means changing the
// threshold of each script that joins it.
TEST(Scene107Listing, EveryThresholdOnActor7IsAWaitStepOfTheMessageScript) {
    const Seen m = seen<&short_message_script>();
    const std::set<int32_t> tests(m.wait_tests.begin(), m.wait_tests.end());
    const Seen camera = seen<&short_camera_script>(), kind41 = seen<&short_kind41_script>(), kind52 = seen<&short_kind52_script>();
    // The camera and the kind-52 actor join all 18 exchanges and the kind-41 actor four, one
    // threshold for each triple: 18 + 4 + 18 = 40.
    EXPECT_EQ(camera.thresholds, (std::vector<int32_t>{3, 8, 11, 16, 19, 24, 27, 32, 35, 40, 43, 48, 55, 60, 63, 68, 71, 76}));
    EXPECT_EQ(kind41.thresholds, (std::vector<int32_t>{19, 24, 63, 68}));
    EXPECT_EQ(kind52.thresholds, (std::vector<int32_t>{3, 8, 11, 16, 19, 24, 27, 32, 35, 40, 43, 48, 55, 60, 63, 68, 71, 76}));
    // Looks the thresholds up in the steps seen in the message script itself, so the link between
    // the scripts is checked and not only the typed numbers above.
    for (const Seen* s : {&camera, &kind41, &kind52})
        for (int32_t t : s->thresholds) EXPECT_TRUE(tests.count(t)) << t;
    // Each sync wait is the combined form: its threshold, then the wait list's test.
    EXPECT_EQ(camera.wait_tests.size(), camera.thresholds.size());
    EXPECT_EQ(kind52.wait_tests.size(), kind52.thresholds.size());
}

// The same walk over the long conversation's table, where an exchange may have a single partner.
TEST(Scene107Listing, TheLongMessageScriptsExchangesUseTheHundredTriplesInOrder) {
    const Seen m = seen<&long_message_script>();
    uint32_t at = kLongTriples, n = 0;
    for (const auto& [table, count] : m.lists) {
        EXPECT_EQ(table, at);
        // Eight exchanges list one script, 28 list two and 12 list three: 8 + 56 + 36 = 100.
        EXPECT_TRUE(count >= 1 && count <= 3);
        at += 12 * count;
        n += count;
    }
    EXPECT_EQ(m.lists.size(), 48u) << "21 message and 27 wait exchanges";
    EXPECT_EQ(n, 100u);
    // 100 x 12 = 1200 = 0x4B0 bytes after 0x801F373C.
    EXPECT_EQ(at, 0x801F3BECu);
    EXPECT_EQ(m.messages, (std::vector<uint32_t>{0x801F1CB8, 0x801F1D3C, 0x801F1D78, 0x801F1DD0, 0x801F1E60, 0x801F1FA4, 0x801F2070,
                                                 0x801F21A0, 0x801F22CC, 0x801F2348, 0x801F2370, 0x801F24E4, 0x801F2564, 0x801F25C0,
                                                 0x801F268C, 0x801F26E8, 0x801F27C0, 0x801F2814, 0x801F28FC, 0x801F29B0, 0x801F2A10}));
    // Only the number of wait steps is checked here; the next test ties the steps themselves to
    // the other scripts' thresholds.
    EXPECT_EQ(m.wait_tests.size(), 48u);
}

// Four scripts share the 100 triples, again one threshold for each: 40 for the camera, 10 for kind
// 41, 34 for kind 283 and 16 for kind 52.
TEST(Scene107Listing, EveryLongThresholdOnActor7IsAWaitStepButTheKind52Actors111) {
    const Seen m = seen<&long_message_script>();
    const std::set<int32_t> tests(m.wait_tests.begin(), m.wait_tests.end());
    const Seen camera = seen<&long_camera_script>(), kind41 = seen<&long_kind41_script>(), kind283 = seen<&long_kind283_script>(),
               kind52 = seen<&long_kind52_script>();
    // The camera sits out eight of the 48 exchanges, those at 75, 80, 91, 96, 115, 120, 131 and
    // 136; in these a single actor is the only partner.
    EXPECT_EQ(camera.thresholds, (std::vector<int32_t>{3,   8,   11,  14,  17,  22,  29,  34,  37,  42,  45,  48,  51,  56,
                                                       59,  64,  67,  72,  83,  88,  99,  104, 107, 112, 123, 128, 139, 144,
                                                       147, 152, 155, 158, 161, 166, 169, 174, 177, 182, 185, 190}));
    EXPECT_EQ(kind41.thresholds, (std::vector<int32_t>{3, 8, 37, 42, 99, 104, 147, 152, 155, 158}));
    EXPECT_EQ(kind283.thresholds.size(), 34u);
    EXPECT_EQ(kind52.thresholds, (std::vector<int32_t>{3, 8, 17, 22, 45, 48, 51, 56, 59, 64, 107, 111, 115, 120, 131, 136}));
    // Collects the thresholds that are no wait step and compares the list once, so the test fails
    // both when another stray one appears and when 111 is no longer one.
    std::vector<int32_t> other;
    for (const Seen* s : {&camera, &kind41, &kind283, &kind52})
        for (int32_t t : s->thresholds)
            if (!tests.count(t)) other.push_back(t);
    // The exchange's wait step is 112, which is the camera's threshold; the kind-52 actor's is one
    // step lower, yet its triple belongs to the same exchange.
    EXPECT_EQ(other, (std::vector<int32_t>{111})) << "the set step of the exchange 111-113";
}

}  // namespace scene_107_listing_test
