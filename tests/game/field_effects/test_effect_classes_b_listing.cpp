// Code file 9's pillar, homing, limb, particle, circling, sprite and disc
// classes: every routine of their interfaces, in address order, at its
// address once among the file's rows, and each a function of its own.
#include <set>
#include <vector>

#include "game/field_effects/field_effects.h"
#include "game/vram/field_effects.h"
#include "tests/game/listing_check.h"

namespace effect_classes_b_listing_test {

using gametest::Listed;

// Sets the interface's named constant beside the same address written out as a number, so the two
// can be held against each other. The name is also kept as text, which lets a failed check say
// which routine it concerns. A name that the vram namespace lacks does not compile.
#define CLASS_LISTED(name, address) ::gametest::Listed{::game::field_effects::vram::name, address, #name}
// Written from the classes' interface tables.
const std::vector<Listed> kListed = {
    CLASS_LISTED(effect_part_wander, 0x801D2088),         CLASS_LISTED(effect_pillar_init, 0x801D2200),
    CLASS_LISTED(effect_pillar_appear, 0x801D22B4),       CLASS_LISTED(effect_pillar_wait, 0x801D2530),
    CLASS_LISTED(effect_pillar_vanish, 0x801D2638),       CLASS_LISTED(effect_pillar_fade, 0x801D277C),
    CLASS_LISTED(effect_homing_init, 0x801D2BC4),         CLASS_LISTED(effect_homing_step, 0x801D2C28),
    CLASS_LISTED(effect_homing_wait, 0x801D2F78),         CLASS_LISTED(model_random_limb_point, 0x801D3060),
    CLASS_LISTED(effect_limb_spark_init, 0x801D3200),     CLASS_LISTED(effect_limb_spark_step, 0x801D337C),
    CLASS_LISTED(effect_limb_rise_init, 0x801D35BC),      CLASS_LISTED(effect_limb_rise_step, 0x801D36C0),
    CLASS_LISTED(effect_pulse_init, 0x801D3950),          CLASS_LISTED(effect_pulse_step, 0x801D3998),
    CLASS_LISTED(effect_scatter_place, 0x801D3B78),       CLASS_LISTED(effect_scatter_init, 0x801D3CC8),
    CLASS_LISTED(effect_scatter_step, 0x801D3D5C),        CLASS_LISTED(effect_spiral_init, 0x801D3FE0),
    CLASS_LISTED(effect_spiral_step, 0x801D42BC),         CLASS_LISTED(effect_ring_init, 0x801D4618),
    CLASS_LISTED(effect_ring_step, 0x801D47E0),           CLASS_LISTED(effect_sprite_scatter_init, 0x801D49F0),
    CLASS_LISTED(effect_sprite_scatter_step, 0x801D4B68), CLASS_LISTED(effect_sprite_column_init, 0x801D4D74),
    CLASS_LISTED(effect_sprite_column_step, 0x801D4F88),  CLASS_LISTED(effect_grow_init, 0x801D51C0),
    CLASS_LISTED(effect_grow_step, 0x801D5208),           CLASS_LISTED(effect_sprite_follow_init, 0x801D52FC),
    CLASS_LISTED(effect_sprite_follow_step, 0x801D5380),  CLASS_LISTED(effect_contract_rings_init, 0x801D54F8),
    CLASS_LISTED(effect_contract_rings_step, 0x801D5664), CLASS_LISTED(effect_disc_ring_count, 0x801D58B8),
    CLASS_LISTED(effect_disc_rings_place, 0x801D59A8),    CLASS_LISTED(effect_disc_init, 0x801D5CA8),
    CLASS_LISTED(effect_disc_step, 0x801D5ED0),
};

// A routine added to these classes needs an entry in kListed at its place in address order, and
// the count of 37 raised with it.
TEST(EffectClassesBListing, EveryRoutineOfTheClassesIsARowInAddressOrderRegisteredOnce) {
    const auto rows = game::field_effects::effect_classes_b_routines();
    // Both sizes are asserted before the loop, since it indexes kListed by the row number and
    // would read past its end if there were more rows than entries.
    ASSERT_EQ(kListed.size(), 37u);
    ASSERT_EQ(rows.size(), kListed.size());
    // A set keeps equal pointers once, so two rows that name the same function leave it smaller
    // than the row count, 36 instead of 37.
    std::set<void (*)(uint8_t*, vuderu_context*)> functions;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].vram, kListed[i].address) << kListed[i].name;
        EXPECT_NE(rows[i].func, nullptr) << kListed[i].name;
        functions.insert(rows[i].func);
        if (i > 0) {
            // Strictly less, so a repeated address fails as well as a misplaced one. The rows are
            // held to the same order through the equality check above.
            EXPECT_LT(kListed[i - 1].address, kListed[i].address) << kListed[i].name;
        }
    }
    EXPECT_EQ(functions.size(), rows.size()) << "the two one-part inits are functions of their own";
    // The loop sees only this listing's own rows. This check is given the whole code file's
    // number, to cover its registration too.
    gametest::expect_registered_once(game::field_effects::kFile, kListed);
}

}  // namespace effect_classes_b_listing_test
