// Code file 28's rows written so far against cut 1's Interfaces lists (typed
// apart from the tables): each script's routines in step order, the module's
// first routine, 419 rows each registered once; the conductor's 44 lists read
// the triples from 0x80205988 to 0x80205DA7 whole and in order and its fifteen
// messages come in order; every gate on the conductor keys on one of its wait
// tests but the two the cut names (the message start at 76, the fade
// script's 167), and each list holds as many triples as the gates keyed on
// the test that follows it.
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "game/code_files.h"
#include "game/scene_102/cut1_camera.h"
#include "game/scene_102/cut1_cast.h"
#include "game/scene_102/cut1_conductor.h"
#include "game/scene_102/cut1_fades.h"
#include "game/scene_102/cut1_members.h"
#include "game/scene_102/cut1_set_up.h"
#include "game/scene_102/scene_102.h"
#include "game/scene_102/scene_102_vram.h"
#include "tests/game/scene_102/scene_102_seen.h"
#include <gtest/gtest.h>

namespace scene_102_listing_test {

using namespace game::scene_102;  // NOLINT
using scene_102_seen::Seen;
using scene_102_seen::seen;

constexpr uint32_t kLights[] = {0x801E2C08, 0x801E2C44, 0x801E2CA8, 0x801E2CB8, 0x801E2D14, 0x801E2DA4, 0x801E2DF8, 0x801E2E4C, 0x801E2E98, 0x801E2EA8};
constexpr uint32_t kStage1[] = {0x801E2EB8, 0x801E2EEC, 0x801E2FE4, 0x801E2FF4, 0x801E3004};
constexpr uint32_t kStage2[] = {0x801E3014, 0x801E3068, 0x801E3484, 0x801E3494, 0x801E34A4};
constexpr uint32_t kWaitingA[] = {0x801E34B4, 0x801E34F8, 0x801E3508, 0x801E3518};
constexpr uint32_t kWaitingB[] = {0x801E3528, 0x801E356C, 0x801E357C, 0x801E358C};
constexpr uint32_t kWaitingC[] = {0x801E359C, 0x801E35E0, 0x801E35F0, 0x801E3600};
constexpr uint32_t kWaitingD[] = {0x801E3610, 0x801E3654, 0x801E3664, 0x801E3674};
constexpr uint32_t kWaitingE[] = {0x801E3684, 0x801E36C8, 0x801E36D8, 0x801E36E8};
constexpr uint32_t kCast[] = {0x801E36F8, 0x801E3814, 0x801E3938, 0x801E39F8, 0x801E3A28, 0x801E3A38, 0x801E3A90, 0x801E3CD8, 0x801E3D2C, 0x801E3D3C};
constexpr uint32_t kCamera[] = {0x801E1C00, 0x801E1C34, 0x801E1CF8, 0x801E1D08, 0x801E1D64, 0x801E1DC0, 0x801E1E7C, 0x801E1ED0, 0x801E1F2C, 0x801E1FD4, 0x801E2028, 0x801E207C, 0x801E20D8, 0x801E212C, 0x801E2180, 0x801E21D8, 0x801E222C, 0x801E2288, 0x801E233C, 0x801E2390, 0x801E23E4, 0x801E2440, 0x801E2494, 0x801E24E8, 0x801E2540, 0x801E2594, 0x801E25E8, 0x801E2638, 0x801E268C, 0x801E26E0, 0x801E2738, 0x801E278C, 0x801E27E0, 0x801E283C, 0x801E2890, 0x801E28EC, 0x801E2994, 0x801E29E8, 0x801E2A3C, 0x801E2A94, 0x801E2AE8, 0x801E2B3C, 0x801E2B94, 0x801E2BE8, 0x801E2BF8};
constexpr uint32_t kMember1[] = {0x801E3D4C, 0x801E3D90, 0x801E3E5C, 0x801E3E6C, 0x801E3E98, 0x801E3F20, 0x801E3F74, 0x801E3FC8, 0x801E4014, 0x801E40E8, 0x801E413C, 0x801E4190, 0x801E41BC, 0x801E4244, 0x801E4298, 0x801E42F0, 0x801E44EC, 0x801E4540, 0x801E4598, 0x801E4648, 0x801E469C, 0x801E46F0, 0x801E4738, 0x801E47C0, 0x801E4814, 0x801E4868, 0x801E492C, 0x801E493C, 0x801E4990, 0x801E49E4, 0x801E4AA0, 0x801E4AB0, 0x801E4B04, 0x801E4B58, 0x801E4B84, 0x801E4C0C, 0x801E4C60, 0x801E4CB4, 0x801E4CFC, 0x801E4D2C, 0x801E4D80, 0x801E4DD4, 0x801E4E1C, 0x801E4E4C, 0x801E4EA0, 0x801E4EF4, 0x801E4F20, 0x801E4FA8, 0x801E4FFC, 0x801E5050, 0x801E507C, 0x801E5104, 0x801E5158, 0x801E51AC, 0x801E51D8, 0x801E5260, 0x801E52B4, 0x801E5308, 0x801E5334, 0x801E53BC, 0x801E5410, 0x801E5420};
constexpr uint32_t kMember2[] = {0x801E5430, 0x801E5474, 0x801E554C, 0x801E555C, 0x801E55B0, 0x801E5684, 0x801E5694, 0x801E56E8, 0x801E56F8};
constexpr uint32_t kMember3[] = {0x801E5708, 0x801E574C, 0x801E5834, 0x801E5844, 0x801E5898, 0x801E597C, 0x801E598C, 0x801E59E0, 0x801E59F0};
constexpr uint32_t kMember4[] = {0x801E5A00, 0x801E5A44, 0x801E5B3C, 0x801E5B4C, 0x801E5BA0, 0x801E5C94, 0x801E5CA4, 0x801E5CB4};
constexpr uint32_t kMember5[] = {0x801E5CC4, 0x801E5D08, 0x801E5E10, 0x801E5E20, 0x801E5E74, 0x801E5F78, 0x801E5FA8, 0x801E5FFC, 0x801E606C, 0x801E609C, 0x801E60F0, 0x801E6100};
constexpr uint32_t kMember6[] = {0x801E6110, 0x801E6154, 0x801E626C, 0x801E627C, 0x801E62D0, 0x801E6404, 0x801E6434, 0x801E6488, 0x801E64E0, 0x801E65E4, 0x801E6638, 0x801E66A8, 0x801E66D8, 0x801E672C, 0x801E673C};
constexpr uint32_t kFades[] = {0x801E674C, 0x801E67B8, 0x801E67E8, 0x801E67F8, 0x801E684C, 0x801E68B8, 0x801E68E0, 0x801E6934, 0x801E6988, 0x801E69E0, 0x801E6A10, 0x801E6A64, 0x801E6AD0, 0x801E6AF8, 0x801E6B4C, 0x801E6BA0, 0x801E6C0C, 0x801E6C3C, 0x801E6C90, 0x801E6CE4, 0x801E6D50, 0x801E6D78, 0x801E6DCC, 0x801E6E20, 0x801E6E8C, 0x801E6EBC, 0x801E6F10, 0x801E6F50, 0x801E6FC4, 0x801E6FEC, 0x801E6FFC};
constexpr uint32_t kSound[] = {0x801E95C4, 0x801E95D4, 0x801E95E4, 0x801E95F4, 0x801E9648, 0x801E9674, 0x801E96C8, 0x801E96D8};
constexpr uint32_t kConductor[] = {0x801E700C, 0x801E7048, 0x801E7058, 0x801E708C, 0x801E70BC, 0x801E710C, 0x801E713C, 0x801E7164, 0x801E71B4, 0x801E71E4, 0x801E7218, 0x801E7248, 0x801E7270, 0x801E72C0, 0x801E72F0, 0x801E7318, 0x801E7380, 0x801E73B0, 0x801E73D8, 0x801E7440, 0x801E7470, 0x801E7498, 0x801E74E8, 0x801E7518, 0x801E754C, 0x801E757C, 0x801E75A4, 0x801E75F4, 0x801E7624, 0x801E764C, 0x801E769C, 0x801E76CC, 0x801E76F4, 0x801E775C, 0x801E778C, 0x801E77B4, 0x801E7804, 0x801E7834, 0x801E785C, 0x801E78C0, 0x801E78F0, 0x801E7918, 0x801E797C, 0x801E79AC, 0x801E79D4, 0x801E7A3C, 0x801E7A6C, 0x801E7AA0, 0x801E7AD0, 0x801E7AF8, 0x801E7B60, 0x801E7B90, 0x801E7BB8, 0x801E7C20, 0x801E7C50, 0x801E7C84, 0x801E7CB4, 0x801E7CDC, 0x801E7D44, 0x801E7D74, 0x801E7D9C, 0x801E7E04, 0x801E7E34, 0x801E7E5C, 0x801E7EC4, 0x801E7EF4, 0x801E7F1C, 0x801E7F80, 0x801E7FB0, 0x801E7FD8, 0x801E803C, 0x801E806C, 0x801E80A0, 0x801E80D0, 0x801E80F8, 0x801E8148, 0x801E8178, 0x801E81AC, 0x801E81DC, 0x801E8204, 0x801E8254, 0x801E8284, 0x801E82AC, 0x801E82FC, 0x801E832C, 0x801E8354, 0x801E83A4, 0x801E83D4, 0x801E83FC, 0x801E8460, 0x801E8490, 0x801E84B8, 0x801E851C, 0x801E854C, 0x801E8574, 0x801E85C4, 0x801E85F4, 0x801E8628, 0x801E8658, 0x801E8680, 0x801E86D0, 0x801E8700, 0x801E8728, 0x801E8790, 0x801E87C0, 0x801E87F4, 0x801E8824, 0x801E884C, 0x801E88B4, 0x801E88E4, 0x801E890C, 0x801E895C, 0x801E898C, 0x801E89C0, 0x801E89F0, 0x801E8A18, 0x801E8A68, 0x801E8A98, 0x801E8AC0, 0x801E8B28, 0x801E8B58, 0x801E8B8C, 0x801E8BBC, 0x801E8BE4, 0x801E8C4C, 0x801E8C7C, 0x801E8CA4, 0x801E8D08, 0x801E8D38, 0x801E8D60, 0x801E8DC4, 0x801E8DF4, 0x801E8E1C, 0x801E8E84, 0x801E8EB4, 0x801E8EDC, 0x801E8F44, 0x801E8F74, 0x801E8F9C, 0x801E8FAC, 0x801E8FBC, 0x801E8FF0, 0x801E9020, 0x801E9030, 0x801E9094, 0x801E90C4, 0x801E90F8, 0x801E9128, 0x801E9150, 0x801E91B4, 0x801E91E4, 0x801E920C, 0x801E9274, 0x801E92A4, 0x801E92D8, 0x801E9308, 0x801E9330, 0x801E9398, 0x801E93C8, 0x801E93F0, 0x801E9440, 0x801E9470, 0x801E94A4, 0x801E94D4, 0x801E94FC, 0x801E954C, 0x801E957C, 0x801E95A4, 0x801E95B4};

template <const auto* S>
std::vector<uint32_t> vrams() {
    const auto& v = game::steps::script_vrams<S>;
    return {v.begin(), v.end()};
}
std::vector<uint32_t> of(std::span<const uint32_t> s) { return {s.begin(), s.end()}; }

TEST(Scene102Listing, EachScriptsRoutinesAreTheListingsInStepOrder) {
    EXPECT_EQ(vrams<&cut1_camera_script>(), of(kCamera));
    EXPECT_EQ(vrams<&cut1_light_script>(), of(kLights));
    EXPECT_EQ(vrams<&cut1_stage1_script>(), of(kStage1));
    EXPECT_EQ(vrams<&cut1_stage2_script>(), of(kStage2));
    EXPECT_EQ(vrams<&cut1_waiting_a_script>(), of(kWaitingA));
    EXPECT_EQ(vrams<&cut1_waiting_b_script>(), of(kWaitingB));
    EXPECT_EQ(vrams<&cut1_waiting_c_script>(), of(kWaitingC));
    EXPECT_EQ(vrams<&cut1_waiting_d_script>(), of(kWaitingD));
    EXPECT_EQ(vrams<&cut1_waiting_e_script>(), of(kWaitingE));
    EXPECT_EQ(vrams<&cut1_cast_script>(), of(kCast));
    EXPECT_EQ(vrams<&cut1_member1_script>(), of(kMember1));
    EXPECT_EQ(vrams<&cut1_member2_script>(), of(kMember2));
    EXPECT_EQ(vrams<&cut1_member3_script>(), of(kMember3));
    EXPECT_EQ(vrams<&cut1_member4_script>(), of(kMember4));
    EXPECT_EQ(vrams<&cut1_member5_script>(), of(kMember5));
    EXPECT_EQ(vrams<&cut1_member6_script>(), of(kMember6));
    EXPECT_EQ(vrams<&cut1_fade_script>(), of(kFades));
    EXPECT_EQ(vrams<&cut1_conductor_script>(), of(kConductor));
    EXPECT_EQ(vrams<&cut1_sound_script>(), of(kSound));
    EXPECT_EQ(game::scene_102::vram::func_801E1BE0_1217350, 0x801E1BE0u);
}

TEST(Scene102Listing, File28HoldsCutOnesRoutinesEachOnceWithARoutineOfItsOwn) {
    std::vector<uint32_t> listed = {0x801E1BE0};
    for (auto l : {std::span<const uint32_t>(kCamera), std::span<const uint32_t>(kLights), std::span<const uint32_t>(kStage1),
                   std::span<const uint32_t>(kStage2), std::span<const uint32_t>(kWaitingA), std::span<const uint32_t>(kWaitingB),
                   std::span<const uint32_t>(kWaitingC), std::span<const uint32_t>(kWaitingD), std::span<const uint32_t>(kWaitingE),
                   std::span<const uint32_t>(kCast), std::span<const uint32_t>(kMember1), std::span<const uint32_t>(kMember2),
                   std::span<const uint32_t>(kMember3), std::span<const uint32_t>(kMember4), std::span<const uint32_t>(kMember5),
                   std::span<const uint32_t>(kMember6), std::span<const uint32_t>(kFades), std::span<const uint32_t>(kConductor),
                   std::span<const uint32_t>(kSound)})
        listed.insert(listed.end(), l.begin(), l.end());
    ASSERT_EQ(listed.size(), 419u);
    std::vector<uint32_t> rows;
    std::set<vuderu_func*> funcs;
    for (const auto part : game::code_file_rows(kFile))
        for (const auto& row : part) {
            rows.push_back(row.vram);
            funcs.insert(row.func);
        }
    EXPECT_EQ(rows.size(), 419u);
    EXPECT_EQ(funcs.size(), 419u) << "a routine of its own for each row";
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end())) << "rows in address order";
    EXPECT_EQ(rows.front(), 0x801E1BE0u);
    EXPECT_EQ(rows.back(), 0x801E96D8u) << "cut 1's last routine, the sound script's rest";
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(std::adjacent_find(rows.begin(), rows.end()), rows.end()) << "none twice";
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(rows, listed);
}

TEST(Scene102Listing, TheConductorsListsAndMessagesComeInOrder) {
    const Seen c = seen<&cut1_conductor_script>();
    ASSERT_EQ(c.lists.size(), 44u);
    uint32_t at = 0x80205988, triples = 0;
    for (const auto& [table, count] : c.lists) {
        EXPECT_EQ(table, at) << "no gap, no overlap";
        EXPECT_GE(count, 1u);
        EXPECT_LE(count, 6u);
        at += 12 * count;
        triples += count;
    }
    EXPECT_EQ(triples, 88u);
    EXPECT_EQ(at, 0x80205DA8u);
    const std::vector<uint32_t> messages = {0x80201140, 0x80201394, 0x80201518, 0x802015D0, 0x802016FC,
                                            0x8020186C, 0x80201A90, 0x80201C08, 0x80201E48, 0x80202018,
                                            0x802020B0, 0x80202254, 0x80202424, 0x8020261C, 0x80202870};
    EXPECT_EQ(c.messages, messages);
    EXPECT_EQ(c.wait_tests.size(), 44u) << "each list its own test";
}

// The gates keyed on each wait test: as many as the list published before it.
TEST(Scene102Listing, EveryGateOnTheConductorKeysOnAWaitTestButTheNamedOnes) {
    const Seen c = seen<&cut1_conductor_script>();
    const std::set<int32_t> tests(c.wait_tests.begin(), c.wait_tests.end());
    const std::vector<Seen> gated = {seen<&cut1_camera_script>(),  seen<&cut1_light_script>(),   seen<&cut1_cast_script>(),
                                     seen<&cut1_member1_script>(), seen<&cut1_member2_script>(), seen<&cut1_member3_script>(),
                                     seen<&cut1_member4_script>(), seen<&cut1_member5_script>(), seen<&cut1_member6_script>(),
                                     seen<&cut1_fade_script>(),    seen<&cut1_sound_script>()};
    std::vector<int32_t> other;
    std::map<int32_t, uint32_t> keyed;  // wait test -> gates
    size_t gates = 0;
    for (const Seen& s : gated)
        for (int32_t t : s.thresholds) {
            ++gates;
            if (!tests.count(t)) {
                other.push_back(t);
                if (t == 76) ++keyed[75];  // the message start after the test at 75: in step 74's list
            } else {
                ++keyed[t];
            }
        }
    EXPECT_EQ(other, (std::vector<int32_t>{76})) << "the camera's step 22, on the message start after the test at 75";
    EXPECT_EQ(gates, 88u) << "every triple a gate";
    ASSERT_EQ(c.lists.size(), c.wait_tests.size());
    for (size_t i = 0; i < c.lists.size(); ++i)
        EXPECT_EQ(keyed[c.wait_tests[i]], c.lists[i].second) << "the list of the wait test at " << c.wait_tests[i];
    // Step 26's threshold is read without the wait list.
    EXPECT_EQ(seen<&cut1_fade_script>().bare_thresholds, (std::vector<int32_t>{167}));
}

}  // namespace scene_102_listing_test
