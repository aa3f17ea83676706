// The characters' rows against the interfaces they were written from: the
// actor model build, stick control and animation pairs, the encounter hand-off,
// positional sound, the animation panel (main segment), the part contact pass
// (boot segment), each once at its address under the name of the routine's own
// description, in order; the addresses other descriptions name otherwise.
#include <map>
#include <span>
#include <string_view>

#include "game/boot_section.h"
#include "game/main_section.h"
#include "tests/game/game_fixture.h"

namespace {

struct CharacterRow {
    uint32_t vram;
    std::string_view name;
};

// In address order, as the interfaces list them.
constexpr CharacterRow kCharacterMain[] = {
    // encounter hand-off, positional sound
    {0x801270C0, "encounter_start"},
    {0x801271E4, "encounter_end_return_player"},
    {0x80127374, "player_wait_encounter_end"},
    {0x80127430, "play_sound_at_position"},
    // actor model build and the part enable table
    {0x801393D0, "part_template_list_build"},
    {0x801394CC, "part_enable_table_clear"},
    {0x801394F4, "part_enable_table_set_all"},
    {0x80139544, "part_enable_clear"},
    {0x80139894, "actor_model_build"},
    {0x8013A194, "actor_model_build_default"},
    // stick control, the animation panel, animation pairs
    {0x8013A5E8, "stick_move_root_part"},
    {0x8013A7D4, "animation_control_panel"},
    {0x8013ADD4, "stick_model_routine"},
    {0x8013AE20, "set_kind_animation_by_index"},
    // the face step the actor routines call
    {0x8013C608, "actor_face_tick"},
};
constexpr CharacterRow kCharacterBoot[] = {
    {0x80006AF0, "part_contact_pass"},      {0x80006F8C, "contact_gather"},
    {0x80007114, "contact_points_sample"},  {0x80007328, "contact_points_chain"},
    {0x8000736C, "contact_points_segment"}, {0x800073AC, "contact_test"},
    {0x800075B4, "contact_point_distance"}, {0x80007618, "vector_rotate_x"},
    {0x800076B0, "vector_rotate_z"},
};

// The listings' rows of the four folders, one entry a row (a table, so that a
// row costs the test no code of its own).
constexpr CharacterRow kListed[] = {
#define ROUTINE(vram, name) {vram, #name},
#define FAMILY(vram, name, ...) {vram, #name},
#include "game/dlist/dlist_routines.def"
#include "game/kernel/kernel_routines.def"
#include "game/shared/shared_routines.def"
#include "game/state/state_routines.def"
#undef ROUTINE
#undef FAMILY
};

TEST(CharactersListing, EveryRowOnceAtItsAddressInOrderUnderItsOwnName) {
    std::map<uint32_t, std::string_view> names;
    for (const CharacterRow& l : kListed) EXPECT_TRUE(names.emplace(l.vram, l.name).second) << l.name;
    std::map<uint32_t, int> boot, main;
    for (const auto& r : game::boot_section_routines()) ++boot[game::kBootVram + r.offset];
    for (const auto& r : game::main_section_routines()) ++main[game::kMainVram + r.offset];
    const auto check = [&](std::span<const CharacterRow> table, bool in_boot) {
        for (std::size_t i = 0; i < table.size(); ++i) {
            const CharacterRow& row = table[i];
            EXPECT_EQ(names[row.vram], row.name) << std::hex << row.vram;
            EXPECT_EQ((in_boot ? boot : main)[row.vram], 1) << row.name;
            EXPECT_EQ((in_boot ? main : boot).count(row.vram), 0u) << row.name;
            if (i > 0) {
                EXPECT_LT(table[i - 1].vram, row.vram) << row.name;
            }
        }
    };
    check(kCharacterMain, false);
    check(kCharacterBoot, true);
    EXPECT_EQ(std::size(kCharacterMain), 15u);
    EXPECT_EQ(std::size(kCharacterBoot), 9u);
    // Names other descriptions give these addresses are not registered.
    for (std::string_view other : {"encounter_overlay_draw", "point_distance_3d", "kind_actor_model_build",
                                   "part_mark_flags_clear", "kind_actor_idle"})
        for (const auto& [vram, name] : names) EXPECT_NE(name, other) << std::hex << vram;
}

}  // namespace
