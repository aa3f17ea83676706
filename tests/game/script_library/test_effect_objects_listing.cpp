// The third listing of code file 25: the routines of the effect families and of scene
// 125's model effects, written out group by group as their interfaces list them; every
// one at its address once, in address order, each a distinct function.
#include <map>
#include <set>

#include "tests/game/listing_check.h"
#include "tests/game/script_library/library_fixture.h"

namespace effect_objects_listing_test {

namespace sl = game::script_library;
namespace v = sl::vram;

using gametest::Listed;
// Checks the table from sl::effect_objects_routines() against routines written out in named
// groups. A Group carries a name for the failure messages and its entries, whose addresses need
// not ascend, so address order is tested on the table's own rows. One pass over the table counts
// rows by address and collects the function pointers. A second pass over the groups compares
// constants and counts and adds up the group sizes for the final totals.
struct Group {
    const char* name;
    std::vector<Listed> routines;
};
// The name is used twice: as the constant looked up in vram and, through #name, as the text shown
// on failure. Misspelling it therefore fails to compile.
#define AT(name, address) Listed{v::name, address, #name}

TEST(ScriptLibraryEffectObjectsListing, EveryGroupsRoutinesAtTheirAddressesOnce) {
    // The grouping has no effect on the result beyond the messages. Entries may stand out of
    // address order inside a group, as flipbook_sprite_c_setup_state at 0x801CA9DC does before
    // flipbook_sprite_b_run_state at 0x801CA8C4.
    const std::vector<Group> groups = {
        {"tile offset and fall timer", {AT(effect_tile_offset_set, 0x801C28F0), AT(fall_timer_stop, 0x801C2F24)}},
        {"point, shared-point and follow sprites",
         {AT(spawn_point_sprite, 0x801C2980), AT(point_sprite_setup_state, 0x801C2A1C),
          AT(shared_point_sprite_setup_state, 0x801C2D38), AT(follow_sprite_run_state, 0x801C3260)}},
        {"screen fade",
         {AT(screen_fade_stop, 0x801C37F0), AT(screen_fade_running, 0x801C37FC), AT(screen_fade_load_state, 0x801C3940),
          AT(screen_fade_draw_state, 0x801C39E0)}},
        {"effect models",
         {AT(effect_model_setup_state, 0x801C4220), AT(spawn_sinking_model, 0x801C4644),
          AT(spawn_effect_model_b, 0x801C48A4), AT(effect_model_b_setup_state, 0x801C4A98),
          AT(effect_model_b_run_state, 0x801C4D3C), AT(effect_model_mapped_setup_state, 0x801C5644)}},
        {"link strip", {AT(spawn_link_strip, 0x801C4DD4), AT(link_strip_run_state, 0x801C51A0)}},
        {"screen capture",
         {AT(spawn_screen_capture, 0x801C5B2C), AT(screen_capture_done, 0x801C5BD4),
          AT(screen_capture_show_state, 0x801C61C4), AT(screen_capture_release_state, 0x801C63B4)}},
        {"sparkles and embers",
         {AT(sparkles_enable, 0x801C6434), AT(spawn_sparkle, 0x801C64F4), AT(sparkle_run_state, 0x801C699C),
          AT(ember_run_state, 0x801C70A0)}},
        {"flipbooks and flame sprite",
         {AT(spawn_flipbook_sprite_a, 0x801C80C8), AT(spawn_flipbook_sprite_c, 0x801C81F0),
          AT(flipbook_sprite_c_setup_state, 0x801CA9DC), AT(flipbook_sprite_b_run_state, 0x801CA8C4),
          AT(flame_sprite_setup_state, 0x801CBE3C), AT(flame_sprite_run_state, 0x801CBFE8)}},
        {"snowfall",
         {AT(snowfall_start, 0x801C7964), AT(snowfall_params_set, 0x801C7A74), AT(spawn_snow_flake, 0x801C8828),
          AT(snow_flake_fall_state, 0x801C8D28), AT(snow_flake_fade_state, 0x801C8F9C)}},
        {"debris and bubbles",
         {AT(debris_burst, 0x801C82A4), AT(spawn_debris_piece, 0x801C89DC), AT(debris_piece_setup_state, 0x801CAE5C),
          AT(bubble_burst, 0x801C83BC), AT(bubble_run_state, 0x801CB450), AT(arc_params_set, 0x801C8794)}},
        {"tracked sets",
         {AT(spawn_tracked_effect_a, 0x801C7DE8), AT(tracked_effects_a_stop_all, 0x801C7F10),
          AT(tracked_effects_b_reset, 0x801C7F40), AT(tracked_effects_b_stop_all, 0x801C8098),
          AT(tracked_effect_a_setup_state, 0x801C9C48), AT(tracked_effect_b_setup_state, 0x801C9FF0)}},
        {"steered objects of scenes 109 and 115",
         {AT(spawn_effect_pair, 0x801C7AB8), AT(effect_pair_stop, 0x801C7B24), AT(effect_pair_mode_set, 0x801C7B30),
          AT(spawn_triple_model, 0x801C7B3C), AT(triple_model_stop, 0x801C7B88), AT(triple_model_mode_set, 0x801C7B9C),
          AT(triple_model_blend_timer_start, 0x801C7BE4), AT(triple_model_blend_step, 0x801C7C08),
          AT(triple_model_run_state, 0x801C95AC), AT(spawn_shaking_effect, 0x801C7D0C)}},
        {"scene-125 dissolve",
         {AT(func_801D38B4_11DDED4, 0x801D38B4), AT(matrix_decompose_degrees, 0x801D4148),
          AT(cast_fade_step_a, 0x801D3FD8), AT(bob_motion_init, 0x801D4008), AT(bob_motion_step, 0x801D4068),
          AT(dissolve_noop_801D4388, 0x801D4388), AT(dissolve_noop_801D4454, 0x801D4454),
          AT(dissolve_noop_801D445C, 0x801D445C), AT(dissolve_noop_801D446C, 0x801D446C),
          AT(dissolve_noop_801D447C, 0x801D447C), AT(dissolve_noop_801D4494, 0x801D4494),
          AT(dissolve_noop_801D449C, 0x801D449C)}},
        {"scene-125 assembly",
         {AT(func_801D7798_11E1DB8, 0x801D7798), AT(model_assembly_prepare, 0x801D766C),
          AT(model_assembly_set_alpha, 0x801D82B8), AT(matrix_decompose_units, 0x801D83DC)}},
    };
    std::map<uint32_t, int> rows;
    std::set<void*> functions;
    // Starts below any real address, so the first row passes the order check.
    uint32_t last = 0;
    for (const auto& r : sl::effect_objects_routines()) {
        rows[r.vram] += 1;
        // The order is checked on the table as the library gives it. Strictly greater also refuses
        // two rows with the same address.
        EXPECT_GT(r.vram, last) << std::hex << r.vram << " in address order";
        last = r.vram;
        // A function pointer may appear once. This holds for the dissolve_noop routines too: seven
        // addresses need seven functions, and sharing one between them fails here.
        EXPECT_TRUE(functions.insert(reinterpret_cast<void*>(r.func)).second) << std::hex << r.vram;
    }
    std::size_t count = 0;
    for (const Group& g : groups) {
        for (const Listed& l : g.routines) {
            // Sets the constant from vram against the address typed in the group, so the two have
            // to be changed together.
            EXPECT_EQ(l.constant, l.address) << g.name << ": " << l.name;
            // An address without a row reads as 0 through the map's operator[], so missing and
            // repeated rows both differ from 1. The entry this adds does not disturb the size
            // check, which uses the table itself.
            EXPECT_EQ(rows[l.address], 1) << g.name << ": " << l.name;
        }
        // Adds up the groups for the two totals below, for example 2 for the first group and 4 for
        // the second, so 6 after both.
        count += g.routines.size();
    }
    // A fixed total notices a routine dropped from both the groups and the table, which the
    // comparison of the two sizes would let through.
    EXPECT_EQ(count, 75u);
    // Finds rows in the table that no group names: they raise its size above the listed count.
    EXPECT_EQ(sl::effect_objects_routines().size(), count);
}

}  // namespace effect_objects_listing_test
