// Code file 26's rows of the five-member cast's actors: 195 routines from
// 0x801EB468 to 0x801F070C, each registered once, contiguous, a constant step
// exactly where a routine is 16 bytes long, each script's steps 0, 1, 2...
#include <map>
#include <set>

#include "game/scene_100/cast5_actors.h"
#include "game/scene_100/cast5_cast.h"
#include "game/scene_100/cast5_fades_captions.h"
#include "game/scene_100/cast5_sounds.h"
#include "game/scene_100/cast5_stage.h"
#include "game/scene_100/scene_100.h"
#include "tests/game/listing_check.h"

namespace scene_100_cast5_listing_test {

using namespace game::scene_100;  // NOLINT

// One past the last routine: it stands in for the next address when the last one is measured,
// 0x801F071C - 0x801F070C = 16 bytes.
constexpr uint32_t kFirst = 0x801EB468, kEnd = 0x801F071C;  // the three-member cast's cut starts at kEnd

// Maps each routine's address to its step and constant flag, folding over the scripts given. The
// key is the address, so one listed twice keeps only its last entry and the map comes out smaller.
template <const auto&... S>
std::map<uint32_t, std::pair<int32_t, bool>> routines_of() {
    std::map<uint32_t, std::pair<int32_t, bool>> out;
    (
        [&] {
            // A row with a count covers routines 16 bytes apart with consecutive steps: count 3 at
            // index 4 gives vram, vram + 0x10 and vram + 0x20 as steps 4, 5 and 6.
            for (const auto& r : S.info())
                for (uint32_t k = 0; k < r.count; ++k) out[r.vram + 16 * k] = {r.index + static_cast<int32_t>(k), r.constant};
        }(),
        ...);
    return out;
}

TEST(Scene100Cast5Listing, The195RoutinesAreRegisteredOnceContiguousWithConstantsWhere16Bytes) {
    const auto scripts = routines_of<cast5_actor2_script, cast5_actor3_script, cast5_effect_script, cast5_setup_script,
                                     cast5_k321_script, cast5_k284_script, cast5_k87_script, cast5_k87b_script,
                                     cast5_fade_script, cast5_caption_script, cast5_sound_script>();
    // Fatal on a mismatch, since the next checks dereference the map's first and last entries.
    ASSERT_EQ(scripts.size(), 195u);
    EXPECT_EQ(scripts.begin()->first, kFirst);
    EXPECT_EQ(scripts.rbegin()->first, 0x801F070Cu);
    const auto rows = gametest::code_file_row_counts(kFile);
    // The set drops repeated function pointers while the counter takes every row, so the two agree
    // only when no routine is shared.
    std::set<vuderu_func*> funcs;
    size_t listed = 0;
    for (auto part : cast5_actors_routines())
        for (const auto& r : part) funcs.insert(r.func), ++listed;
    EXPECT_EQ(listed, 195u);
    EXPECT_EQ(funcs.size(), 195u) << "a routine of its own per address";
    int constants = 0;
    for (auto it = scripts.begin(); it != scripts.end(); ++it) {
        const uint32_t vram = it->first;
        const auto next = std::next(it);
        // Length is the distance to the next address, so a gap after a constant step makes it look
        // longer than 16 bytes and fails.
        const uint32_t end = next == scripts.end() ? kEnd : next->first;
        // An address absent from file 26 counts as 0 and fails with its address shown, where at()
        // alone would throw.
        EXPECT_EQ(rows.count(vram) ? rows.at(vram) : 0, 1) << std::hex << vram << ": in file 26 once";
        EXPECT_EQ(it->second.second, end - vram == 16) << std::hex << vram << ": a constant step is 16 bytes, any other longer";
        constants += it->second.second;
    }
    EXPECT_EQ(constants, 77) << "the 16-byte routines of the cast's scripts";
    // Steps as the tables give them: the scripts' last rows.
    for (const auto& [vram, step] : {std::pair{0x801EB5B4u, 4}, {0x801EC128u, 6}, {0x801EC224u, 4}, {0x801ECD68u, 25},
                                      {0x801ED9D4u, 29}, {0x801EE338u, 20}, {0x801EEEA4u, 25}, {0x801EF698u, 11},
                                      {0x801EF844u, 9}, {0x801EFD64u, 20}, {0x801F070Cu, 31}})
        EXPECT_EQ(scripts.at(vram).first, step) << std::hex << vram;
}

}  // namespace scene_100_cast5_listing_test
