// The effect objects' rows and scene 125's support rows of code file 25: every routine
// of the two groups once at its address (the groups as their interfaces list them), in
// address order, each a distinct function.
#include <map>
#include <set>

#include "tests/game/listing_check.h"
#include "tests/game/script_library/library_fixture.h"

namespace library_effect_listing_test {

namespace sl = game::script_library;
namespace v = sl::vram;

using gametest::Listed;
// Compares a handwritten list of routines with the table that sl::effect_routines() returns. FX
// builds a list entry from a name: the constant of that name in vram, the address typed here and
// the name as text for messages. The test first counts the table's rows by address and collects
// its function pointers, then walks the list against those counts, and last compares the sizes so
// that neither side can hold more than the other.
#define FX(name, address) Listed{v::name, address, #name}

TEST(ScriptLibraryEffectListing, EveryEffectAndSceneSupportRoutineAtItsAddressOnce) {
    // The entries must stay in ascending address order, because the loop below compares
    // neighbours. A new routine goes in at its address, and the total below changes with it.
    const std::vector<Listed> effects = {
        FX(point_sprite_run_state, 0x801C2BC4),
        FX(spawn_shared_point_sprite, 0x801C2C90),
        FX(shared_point_sprite_run_state, 0x801C2E9C),
        FX(fall_timer_start, 0x801C2EF8),
        FX(fall_timer_active, 0x801C2F4C),
        FX(fall_timer_distance, 0x801C2F60),
        FX(spawn_follow_sprite, 0x801C2FE0),
        FX(follow_sprite_setup_state, 0x801C30A4),
        FX(model_fade_start, 0x801C3370),
        FX(model_fade_step, 0x801C354C),
        FX(screen_fade_start, 0x801C3718),
        FX(screen_fade_restart, 0x801C3808),
        FX(screen_fade_setup_state, 0x801C38BC),
        FX(spawn_effect_model, 0x801C4028),
        FX(effect_model_run_state, 0x801C44F4),
        FX(sinking_model_setup_state, 0x801C46D0),
        FX(sinking_model_run_state, 0x801C480C),
        FX(link_strip_setup_state, 0x801C4E6C),
        FX(effect_map_set, 0x801C53E0),
        FX(spawn_effect_model_mapped, 0x801C5414),
        FX(effect_model_mapped_run_state, 0x801C595C),
        FX(screen_capture_build_state, 0x801C5BE4),
        FX(screen_capture_fade_state, 0x801C6294),
        FX(screen_capture_end_state, 0x801C640C),
        FX(spawn_sparkles, 0x801C645C),
        FX(sparkles_disable, 0x801C64E8),
        FX(sparkle_setup_state, 0x801C6580),
        FX(spawn_embers, 0x801C6C30),
        FX(spawn_ember, 0x801C6CC4),
        FX(ember_setup_state, 0x801C6D5C),
        FX(effect_random_seed_reset_c, 0x801C72B0),
        FX(effect_list_spawn_c, 0x801C72D0),
        FX(effect_random_seed_reset, 0x801C78C0),
        FX(effect_random_next, 0x801C78D0),
        FX(effect_random_unit, 0x801C78F8),
        FX(effect_random_reset, 0x801C7944),
        FX(triple_model_params_set, 0x801C7BA8),
        FX(tracked_effects_a_reset, 0x801C7DB4),
        FX(tracked_effect_a_stop, 0x801C7EC8),
        FX(spawn_tracked_effect_b, 0x801C7F74),
        FX(tracked_effect_b_stop, 0x801C8050),
        FX(spawn_flipbook_sprite_b, 0x801C815C),
        FX(effect_random_seed_reset_b, 0x801C8284),
        FX(burst_b_seed_reset, 0x801C839C),
        FX(effect_burst_reset, 0x801C84E0),
        FX(effect_burst_spawn, 0x801C851C),
        FX(spawn_point_effect, 0x801C8668),
        FX(spawn_flame_sprite, 0x801C86FC),
        FX(flame_sprites_kill_set, 0x801C8788),
        FX(arc_height, 0x801C87E0),
        FX(spawn_bubble, 0x801C88A4),
        FX(spawn_burst_particle, 0x801C8940),
        FX(lerp_nine_floats, 0x801C8AB8),
        FX(snow_flake_setup_state, 0x801C8B98),
        FX(triple_model_setup_state, 0x801C9194),
        FX(tracked_effect_a_run_state, 0x801C9E80),
        FX(tracked_effect_b_run_state, 0x801CA1EC),
        FX(flipbook_sprite_b_setup_state, 0x801CA628),
        FX(flipbook_sprite_c_run_state, 0x801CAC78),
        FX(debris_piece_run_state, 0x801CB048),
        FX(bubble_setup_state, 0x801CB22C),
        FX(model_dissolve_prepare, 0x801D3788),
        FX(euler_from_matrix_degrees, 0x801D4390),
        FX(angle_atan2_float, 0x801D44A4),
        FX(euler_from_matrix_units, 0x801D85D0),
    };
    // Stops the test at once when the list itself has the wrong length, since the comparisons
    // after it would then mislead.
    ASSERT_EQ(effects.size(), 61u + 4u) << "61 effect routines and 4 of scene 125's support";
    // Rows are counted, not just noted, so that an address registered twice shows up as 2.
    std::map<uint32_t, int> rows;
    std::set<void*> functions;
    for (const auto& r : sl::effect_routines()) {
        rows[r.vram] += 1;
        // insert reports false for a pointer already in the set, which catches one function
        // registered at two addresses.
        EXPECT_TRUE(functions.insert(reinterpret_cast<void*>(r.func)).second) << std::hex << r.vram;
    }
    uint32_t last = 0;
    for (const Listed& l : effects) {
        // The constant comes from the library's header and the address from this list, so a change
        // to either one alone fails here.
        EXPECT_EQ(l.constant, l.address) << l.name;
        // Looking up an address that the table lacks creates an entry of 0, so a missing row and a
        // doubled row both fail against 1.
        EXPECT_EQ(rows[l.address], 1) << l.name;
        // Strictly greater also rules out the same address listed twice.
        EXPECT_GT(l.address, last) << l.name << " in address order";
        last = l.address;
    }
    // The listed addresses are distinct and have one row each, so equal sizes leave no room for a
    // row that the list does not name.
    EXPECT_EQ(sl::effect_routines().size(), effects.size());
}

}  // namespace library_effect_listing_test
