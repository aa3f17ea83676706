// Code file 26 whole: the three-member cast's cut's 188 routines from
// 0x801F071C to 0x801FA1D4 against the scene's tables (each registered once,
// the step each table gives it, a constant step exactly where a routine is 16
// bytes), and the module's 608 routines from 0x801E1BE0 to 0x801FA1E3 from the
// three listings: contiguous, each registered once with a routine of its own,
// 207 of them constant steps of 16 bytes.
#include <map>
#include <set>
#include <span>

#include "game/scene_100/cast3_camera.h"
#include "game/scene_100/cast3_cast.h"
#include "game/scene_100/cast3_fades_sounds.h"
#include "game/scene_100/cast3_lights.h"
#include "game/scene_100/cast3_parts.h"
#include "game/scene_100/cast4_camera.h"
#include "game/scene_100/cast4_cast.h"
#include "game/scene_100/cast4_fades.h"
#include "game/scene_100/cast4_lights.h"
#include "game/scene_100/cast4_parts.h"
#include "game/scene_100/cast4_sounds.h"
#include "game/scene_100/cast4_stage.h"
#include "game/scene_100/cast5_camera.h"
#include "game/scene_100/cast5_cast.h"
#include "game/scene_100/cast5_fades_captions.h"
#include "game/scene_100/cast5_lights.h"
#include "game/scene_100/cast5_sounds.h"
#include "game/scene_100/cast5_stage.h"
#include "game/scene_100/gauge.h"
#include "game/scene_100/opening.h"
#include "game/scene_100/scene_100.h"
#include "tests/game/listing_check.h"
#include "tests/game/scene_steps/script_seen.h"

namespace scene_100_whole_listing_test {

using namespace game::scene_100;  // NOLINT

// The three-member cast's cut in the scene's tables: vram and the step the
// table gives (-1: none, or only suggested by the order).
constexpr std::pair<uint32_t, int32_t> kCut3[] = {
    {0x801F071C, 0}, {0x801F0940, 1}, {0x801F0AC8, 2}, {0x801F13A0, 3}, {0x801F1804, 4}, {0x801F1994, 5}, {0x801F1B04, 6},
    {0x801F1C90, 7}, {0x801F1EA0, 8}, {0x801F1FBC, 9}, {0x801F20DC, 10}, {0x801F21F8, 11}, {0x801F2458, 12}, {0x801F26C0, 13},
    {0x801F2C5C, 14}, {0x801F2D68, 15}, {0x801F2E3C, 16}, {0x801F2F64, 17}, {0x801F3034, 18}, {0x801F321C, 19}, {0x801F32B8, 20},
    {0x801F3420, 21}, {0x801F35A8, 22}, {0x801F38C4, 23}, {0x801F3A1C, 24}, {0x801F3A2C, -1}, {0x801F3A3C, -1}, {0x801F3A4C, 0},
    {0x801F3A88, 1}, {0x801F3AF8, 2}, {0x801F3EF0, 3}, {0x801F4134, 4}, {0x801F45C8, 5}, {0x801F484C, 6}, {0x801F4AD8, 7},
    {0x801F4F00, 8}, {0x801F5134, 9}, {0x801F5528, 10}, {0x801F57B8, 11}, {0x801F57C8, -1}, {0x801F57D8, 0}, {0x801F58D4, 1},
    {0x801F6074, 2}, {0x801F60D0, 3}, {0x801F60E0, -1}, {0x801F60F0, -1}, {0x801F6100, 0}, {0x801F6144, 1}, {0x801F61A0, 2},
    {0x801F6230, 3}, {0x801F62B0, 4}, {0x801F6348, 5}, {0x801F6358, -1}, {0x801F6368, -1}, {0x801F6378, -1}, {0x801F6388, 0},
    {0x801F63CC, 1}, {0x801F6458, 2}, {0x801F6468, -1}, {0x801F6478, -1}, {0x801F6488, -1}, {0x801F6498, 0}, {0x801F64DC, 1},
    {0x801F66E8, 2}, {0x801F6904, 3}, {0x801F6914, 4}, {0x801F69C0, 5}, {0x801F69D0, 0}, {0x801F6A14, 1}, {0x801F6AE4, 2},
    {0x801F6CDC, 3}, {0x801F6F00, 4}, {0x801F6F10, -1}, {0x801F6F20, 0}, {0x801F6F64, 1}, {0x801F6FE8, 2}, {0x801F70BC, 3},
    {0x801F70CC, -1}, {0x801F70DC, -1}, {0x801F70EC, 0}, {0x801F7130, 1}, {0x801F71CC, 2}, {0x801F71DC, -1}, {0x801F71EC, -1},
    {0x801F71FC, -1}, {0x801F720C, 0}, {0x801F7250, 1}, {0x801F72EC, 2}, {0x801F72FC, -1}, {0x801F730C, -1}, {0x801F731C, -1},
    {0x801F732C, 0}, {0x801F7370, 1}, {0x801F752C, 2}, {0x801F7768, 3}, {0x801F79EC, 4}, {0x801F79FC, -1}, {0x801F7A0C, 0},
    {0x801F7AB0, 1}, {0x801F7B54, 2}, {0x801F7C1C, 3}, {0x801F7C80, 4}, {0x801F7D58, 5}, {0x801F7D68, -1}, {0x801F7D78, 7},
    {0x801F7E4C, 8}, {0x801F7E88, 9}, {0x801F7F5C, 10}, {0x801F8030, 11}, {0x801F8078, 12}, {0x801F8144, 13}, {0x801F82C0, 14},
    {0x801F8300, 15}, {0x801F833C, 16}, {0x801F837C, 17}, {0x801F838C, 18}, {0x801F8544, 19}, {0x801F8554, 20}, {0x801F86E4, 21},
    {0x801F8744, 22}, {0x801F8820, 23}, {0x801F88C8, 24}, {0x801F89DC, 25}, {0x801F8A48, 26}, {0x801F8A58, 27}, {0x801F8A68, 28},
    {0x801F8AB8, 29}, {0x801F8AFC, -1}, {0x801F8B0C, 0}, {0x801F8B50, 1}, {0x801F8C28, 2}, {0x801F8D0C, 3}, {0x801F8DE8, 4},
    {0x801F8E30, 5}, {0x801F8EFC, 6}, {0x801F90D0, 7}, {0x801F9110, 8}, {0x801F914C, 9}, {0x801F918C, 10}, {0x801F9270, 11},
    {0x801F9354, 12}, {0x801F9438, 13}, {0x801F949C, 14}, {0x801F94AC, -1}, {0x801F94BC, -1}, {0x801F94CC, 0}, {0x801F9510, 1},
    {0x801F95F8, 2}, {0x801F965C, 3}, {0x801F9750, 4}, {0x801F9798, 5}, {0x801F97C8, 6}, {0x801F97D8, 7}, {0x801F97E8, -1},
    {0x801F97F8, -1}, {0x801F9808, -1}, {0x801F9818, -1}, {0x801F9828, -1}, {0x801F9838, 0}, {0x801F98C0, 1}, {0x801F98F0, 2},
    {0x801F9964, 3}, {0x801F998C, 4}, {0x801F9A14, 5}, {0x801F9A44, 6}, {0x801F9ACC, 7}, {0x801F9AF4, 8}, {0x801F9B04, 0},
    {0x801F9B54, 1}, {0x801F9BEC, 2}, {0x801F9C38, 3}, {0x801F9C84, 4}, {0x801F9CD0, 5}, {0x801F9D1C, 6}, {0x801F9D68, 7},
    {0x801F9DB4, 8}, {0x801F9E00, 9}, {0x801F9E5C, 10}, {0x801FA008, 11}, {0x801FA054, 12}, {0x801FA0EC, 13}, {0x801FA138, 14},
    {0x801FA184, 15}, {0x801FA194, -1}, {0x801FA1A4, -1}, {0x801FA1B4, -1}, {0x801FA1C4, -1}, {0x801FA1D4, -1},
};
// kEnd is exclusive, one past the module's last byte at 0x801FA1E3. It stands in for the next
// address wherever the last routine's size is worked out, so every size here is a plain difference
// between two addresses.
constexpr uint32_t kFirst = 0x801E1BE0, kCut3First = 0x801F071C, kEnd = 0x801FA1E4;

// What the scripts say about one routine. Its address is the key of the map that holds it, and its
// size is not stored: the tests derive that from the following address.
struct Routine {
    int32_t step;
    bool constant;
};

// Every routine of the module's scripts, from the three listings.
std::map<uint32_t, Routine> module_routines() {
    // Keyed by address, so iteration runs in address order whatever the order of the scripts in
    // the listings. The size checks and the first and last routine checks below depend on that.
    std::map<uint32_t, Routine> out;
    const auto add = [&](std::span<const game::steps::RowInfo> info) {
        // One row stands for r.count routines laid 16 bytes apart with rising steps. For example,
        // a row at 0x801F3A1C with index 24 and count 3 gives 0x801F3A1C step 24, 0x801F3A2C step
        // 25 and 0x801F3A3C step 26.
        for (const auto& r : info)
            for (uint32_t k = 0; k < r.count; ++k) {
                // This has to come before the assignment, which would overwrite an earlier entry
                // and lose all trace of the duplicate. The check does not stop the run, so every
                // address claimed twice is reported.
                EXPECT_FALSE(out.count(r.vram + 16 * k)) << std::hex << r.vram + 16 * k << " in two scripts";
                out[r.vram + 16 * k] = {r.index + static_cast<int32_t>(k), r.constant};
            }
    };
// The listings are included inside this function, so each entry expands to a statement here. Only
// SCRIPT entries add routines; the other two kinds fail the calling test. ADD_FAILURE is used
// because a fatal assertion cannot appear in a function that returns a value.
#define ROUTINE(...) ADD_FAILURE() << "a hand-written routine outside the scripts";
#define FAMILY(...) ADD_FAILURE() << "a family row outside the scripts";
// The address argument is dropped: addresses come from the script's own rows. The name must be
// visible here, which the using directive for game::scene_100 provides.
#define SCRIPT(vram, name) add(script_seen::info_of<&name>);
#include "game/scene_100/scene_100_routines.def"
#include "game/scene_100/cast5_actors_routines.def"
#include "game/scene_100/cast3_routines.def"
#undef ROUTINE
#undef FAMILY
#undef SCRIPT
    return out;
}

// Sets three sources against each other for each address: the table above, the rows registered for
// the code file and the scripts' own account.
TEST(Scene100WholeListing, TheThreeMemberCastsCutFollowsTheScenesTables) {
    ASSERT_EQ(std::size(kCut3), 188u);
    const auto rows = gametest::code_file_row_counts(kFile);
    const auto scripts = module_routines();
    for (size_t i = 0; i < std::size(kCut3); ++i) {
        const auto [vram, step] = kCut3[i];
        // The next table entry ends this routine, so the table must stay in ascending order with
        // no address left out. 0x801F071C runs to 0x801F0940, which is 548 bytes and so no
        // constant step; 0x801F3A1C runs to 0x801F3A2C, exactly 16.
        const uint32_t next = i + 1 < std::size(kCut3) ? kCut3[i + 1].first : kEnd;
        // An unregistered address counts as 0, so it fails here with its address printed instead
        // of making at() throw.
        EXPECT_EQ(rows.count(vram) ? rows.at(vram) : 0, 1) << std::hex << vram;
        // Fatal, because the at() calls below would throw for a missing address.
        ASSERT_TRUE(scripts.count(vram)) << std::hex << vram;
        // Entries marked -1 skip only the step comparison; their registration and size are still
        // checked.
        if (step >= 0) {
            EXPECT_EQ(scripts.at(vram).step, step) << std::hex << vram;
        }
        // Comparing the two booleans checks both directions: a flagged routine of another size
        // fails, and so does a 16-byte routine without the flag.
        EXPECT_EQ(scripts.at(vram).constant, next - vram == 16) << std::hex << vram << ": a constant step is 16 bytes";
    }
    size_t in_cut = 0;
    // The loop above found each table address among the scripts; an equal total from kCut3First
    // upwards then rules out extras.
    for (const auto& [vram, r] : scripts) in_cut += vram >= kCut3First;
    EXPECT_EQ(in_cut, 188u) << "no routine of the cut beyond the tables";
}

TEST(Scene100WholeListing, The608RoutinesAreContiguousRegisteredOnceAnd207AreConstantSteps) {
    const auto rows = gametest::code_file_row_counts(kFile);
    const auto scripts = module_routines();
    EXPECT_EQ(rows.size(), 608u);
    EXPECT_EQ(scripts.size(), 608u);
    // The set collapses repeats, so one function registered at two addresses would bring the size
    // below 608.
    std::set<vuderu_func*> funcs;
    for (auto part : game::code_file_rows(kFile))
        for (const auto& r : part) funcs.insert(r.func);
    EXPECT_EQ(funcs.size(), 608u) << "a routine of its own per address";
    // Fatal, since begin() and std::prev(end()) must not be dereferenced on an empty map.
    ASSERT_FALSE(scripts.empty());
    EXPECT_EQ(scripts.begin()->first, kFirst);
    int constants = 0;
    for (auto it = scripts.begin(); it != scripts.end(); ++it) {
        const uint32_t vram = it->first;
        const auto next = std::next(it);
        // The distance to the next known address serves as the size, with kEnd closing the last
        // routine.
        const uint32_t end = next == scripts.end() ? kEnd : next->first;
        EXPECT_EQ(rows.count(vram) ? rows.at(vram) : 0, 1) << std::hex << vram << " registered once";
        EXPECT_GE(end - vram, 16u) << std::hex << vram;
        // Only flagged routines are held to 16 bytes here; the total after the loop pins how many
        // carry the flag.
        if (it->second.constant) {
            EXPECT_EQ(end - vram, 16u) << std::hex << vram << ": a constant step is 16 bytes";
            ++constants;
        }
    }
    // kEnd - 16 is 0x801FA1D4, the same address that closes the table of the three-member cast's
    // cut.
    EXPECT_EQ(std::prev(scripts.end())->first, kEnd - 16) << "the module's last routine, a constant step";
    EXPECT_EQ(constants, 207);
}

}  // namespace scene_100_whole_listing_test
