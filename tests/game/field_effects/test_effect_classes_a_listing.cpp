// The effect classes' listing: every row at its address once, in address
// order, inside code file 9's code, as the classes' interfaces list them, and
// no address shared with the file's other rows.
#include <map>

#include "game/field_control/field_control.h"
#include "tests/game/field_effects/effect_classes_a_listed.h"
#include "tests/game/field_effects/field_effects_fixture.h"

namespace effect_classes_a_listing_test {

constexpr uint32_t kFileStart = 0x801BF1A0, kVariables = 0x801E4010;

TEST(EffectClassesListing, TheRowsMatchTheInterfacesInOrderOncePerAddress) {
    const auto rows = game::field_effects::effect_classes_a_routines();
    const auto& listed = gametest::kEffectClassesAListed;
    ASSERT_EQ(rows.size(), 44u);
    ASSERT_EQ(rows.size(), listed.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].vram, listed[i].address) << "row " << i << " " << listed[i].name;
        EXPECT_NE(rows[i].func, nullptr) << listed[i].name;
        EXPECT_GE(rows[i].vram, kFileStart) << listed[i].name;
        EXPECT_LT(rows[i].vram, kVariables) << listed[i].name;
        if (i > 0) {
            EXPECT_LT(rows[i - 1].vram, rows[i].vram) << listed[i].name;
        }
    }
    gametest::expect_registered_once(game::field_effects::kFile, listed);
    // No address shared with the field control's or the other effect listings' rows.
    std::map<uint32_t, int> seen;
    for (auto part : {game::field_control::field_control_routines(), game::field_effects::field_effects_routines(),
                      game::field_effects::field_effects_b_routines(), rows})
        for (const auto& r : part) ++seen[r.vram];
    for (const auto& r : rows) EXPECT_EQ(seen[r.vram], 1) << std::hex << r.vram;
}

}  // namespace effect_classes_a_listing_test
