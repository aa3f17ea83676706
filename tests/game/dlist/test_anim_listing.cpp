// Every routine of model animation and the main segment's animation services at
// the address its interface gives, once per address, under the name of the
// routine's own description where two descriptions name an address differently.
#include <map>
#include <string_view>

#include "game/boot_section.h"
#include "game/main_section.h"
#include "game/vram/dlist.h"
#include "game/vram/state.h"
#include "tests/game/game_fixture.h"

namespace {

using namespace game;

struct Listed {
    uint32_t address;
    uint32_t constant;
    std::string_view name;
};

// Boot segment: data and sampling, stepping and root motion, blending, trees and setters.
constexpr Listed kBoot[] = {
    {0x8000DDB0, vram::rom_read_flagged, "rom_read_flagged"},
    {0x8000E58C, vram::anim_file_rom_start, "anim_file_rom_start"},
    {0x8000E5D4, vram::anim_header_load, "anim_header_load"},
    {0x8000E748, vram::anim_frame_position, "anim_frame_position"},
    {0x8000EC9C, vram::anim_sample_channel, "anim_sample_channel"},
    {0x8000E980, vram::anim_sample_track, "anim_sample_track"},
    {0x8000EB80, vram::angles_mirror, "angles_mirror"},
    {0x8000EC64, vram::state_angles_mirror, "state_angles_mirror"},
    {0x8000E634, vram::anim_last_frame, "anim_last_frame"},
    {0x800114D0, vram::anim_ref_frame, "anim_ref_frame"},
    {0x80011590, vram::scale_frame_count, "scale_frame_count"},
    {0x80010550, vram::model_animate, "model_animate"},
    {0x80010454, vram::model_animate_opt, "model_animate_opt"},
    {0x8000FE48, vram::channels_build, "channels_build"},
    {0x8000FD0C, vram::channels_build_masked, "channels_build_masked"},
    {0x8000FF80, vram::channels_build_single, "channels_build_single"},
    {0x8000FC60, vram::channel_find, "channel_find"},
    {0x8000FCD0, vram::channel_append, "channel_append"},
    {0x80010068, vram::channel_sample, "channel_sample"},
    {0x800101D8, vram::channel_step, "channel_step"},
    {0x8000F458, vram::model_root_motion, "model_root_motion"},
    {0x8000F3D8, vram::quantize_to_1024th, "quantize_to_1024th"},
    {0x80011140, vram::model_animate_blend, "model_animate_blend"},
    {0x80010D08, vram::model_animate_blend_masked, "model_animate_blend_masked"},
    {0x8001061C, vram::part_pose_blend, "part_pose_blend"},
    {0x80010884, vram::model_root_blend, "model_root_blend"},
    {0x8000DDF4, vram::model_build_parts, "model_build_parts"},
    {0x8000F2B8, vram::part_set_state_flags, "part_set_state_flags"},
    {0x8000F174, vram::part_tree_set_anim_ref, "part_tree_set_anim_ref"},
    {0x8000F240, vram::part_tree_set_anim_speed, "part_tree_set_anim_speed"},
    {0x80011198, vram::model_anim_reset_time, "model_anim_reset_time"},
    {0x800111E0, vram::model_anim_set_loop, "model_anim_set_loop"},
    {0x80011258, vram::model_anim_clear_repeat, "model_anim_clear_repeat"},
    {0x800112B0, vram::model_anim_set_backward, "model_anim_set_backward"},
    {0x80011328, vram::model_anim_set_forward, "model_anim_set_forward"},
    {0x80011380, vram::model_anim_hold, "model_anim_hold"},
    {0x800113D0, vram::model_anim_resume, "model_anim_resume"},
    {0x80011428, vram::model_anim_set_mirror, "model_anim_set_mirror"},
    {0x80011478, vram::model_anim_clear_mirror, "model_anim_clear_mirror"},
};

// Main segment: frame sequences, kind entries and blend steps, references and points.
constexpr Listed kMain[] = {
    {0x8012D40C, vram::part_frame_sequence_step, "part_frame_sequence_step"},
    {0x8012D844, vram::set_root_part_entry_pointer, "set_root_part_entry_pointer"},
    {0x8012C97C, vram::kind_entry_pointer, "kind_entry_pointer"},
    {0x8012CE9C, vram::model_blend_step, "model_blend_step"},
    {0x8012CF10, vram::model_blend_step_ex, "model_blend_step_ex"},
    {0x8013A1B4, vram::set_parts_vector, "set_parts_vector"},
    {0x8013A28C, vram::set_parts_vector_18, "set_parts_vector_18"},
    {0x8013A2E0, vram::set_parts_vector_24, "set_parts_vector_24"},
    {0x8013A334, vram::model_point_world_position, "model_point_world_position"},
    {0x80139528, vram::part_mark_flag_set, "part_mark_flag_set"},
    {0x8013955C, vram::part_records_set_vector, "part_records_set_vector"},
    {0x801395E4, vram::model_measure_points, "model_measure_points"},
    {0x8012D7A8, vram::model_animation_step, "model_animation_step"},  // kept as it was
};

TEST(AnimListing, EveryRoutineIsRegisteredOnceAtItsAddress) {
    std::map<uint32_t, int> boot, main;
    for (const auto& r : boot_section_routines()) {
        ++boot[kBootVram + r.offset];
        ASSERT_NE(r.func, nullptr);
    }
    for (const auto& r : main_section_routines()) {
        ++main[kMainVram + r.offset];
        ASSERT_NE(r.func, nullptr);
    }
    for (const Listed& l : kBoot) {
        EXPECT_EQ(l.constant, l.address) << l.name;
        EXPECT_EQ(boot[l.address], 1) << l.name;
        EXPECT_EQ(main.count(l.address), 0u) << l.name;
    }
    for (const Listed& l : kMain) {
        EXPECT_EQ(l.constant, l.address) << l.name;
        EXPECT_EQ(main[l.address], 1) << l.name;
    }
    EXPECT_EQ(std::size(kBoot), 39u);
    EXPECT_EQ(std::size(kMain), 13u);
}

// The listing rows carry the names: the address named twice by two descriptions
// is in the listing once, under the name of the routine's own description.
struct NamedRow {
    uint32_t vram;
    std::string_view name;
};
// The two listings' rows in their order, one entry a row.
constexpr NamedRow kNamedRows[] = {
#define ROUTINE(vram, name) {vram, #name},
#define FAMILY(vram, name, ...) {vram, #name},
#include "game/dlist/dlist_routines.def"
#include "game/state/state_routines.def"
#undef ROUTINE
#undef FAMILY
};

TEST(AnimListing, NameClashAddressesUseTheSpecifyingNames) {
    std::map<uint32_t, std::string_view> names;
    for (const NamedRow& r : kNamedRows) names.emplace(r.vram, r.name);
    EXPECT_EQ(names[0x80010D08], "model_animate_blend_masked");
    EXPECT_EQ(names[0x80139528], "part_mark_flag_set");
    EXPECT_EQ(names[0x8013955C], "part_records_set_vector");
    EXPECT_EQ(names[0x801395E4], "model_measure_points");
    EXPECT_EQ(names[0x8012D40C], "part_frame_sequence_step");
    EXPECT_EQ(names[0x8012D7A8], "model_animation_step");
    for (const Listed& l : kBoot) EXPECT_EQ(names[l.address], l.name);
    for (const Listed& l : kMain) EXPECT_EQ(names[l.address], l.name);
}

}  // namespace
