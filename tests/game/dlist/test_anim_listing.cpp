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
#include "tests/game/listing_check.h"

namespace {

using namespace game;

using gametest::Listed;

// Boot segment: data and sampling, stepping and root motion, blending, trees and setters.
constexpr Listed kBoot[] = {
    LISTED(rom_read_flagged, 0x8000DDB0),
    LISTED(anim_file_rom_start, 0x8000E58C),
    LISTED(anim_header_load, 0x8000E5D4),
    LISTED(anim_frame_position, 0x8000E748),
    LISTED(anim_sample_channel, 0x8000EC9C),
    LISTED(anim_sample_track, 0x8000E980),
    LISTED(angles_mirror, 0x8000EB80),
    LISTED(state_angles_mirror, 0x8000EC64),
    LISTED(anim_last_frame, 0x8000E634),
    LISTED(anim_ref_frame, 0x800114D0),
    LISTED(scale_frame_count, 0x80011590),
    LISTED(model_animate, 0x80010550),
    LISTED(model_animate_opt, 0x80010454),
    LISTED(channels_build, 0x8000FE48),
    LISTED(channels_build_masked, 0x8000FD0C),
    LISTED(channels_build_single, 0x8000FF80),
    LISTED(channel_find, 0x8000FC60),
    LISTED(channel_append, 0x8000FCD0),
    LISTED(channel_sample, 0x80010068),
    LISTED(channel_step, 0x800101D8),
    LISTED(model_root_motion, 0x8000F458),
    LISTED(quantize_to_1024th, 0x8000F3D8),
    LISTED(model_animate_blend, 0x80011140),
    LISTED(model_animate_blend_masked, 0x80010D08),
    LISTED(part_pose_blend, 0x8001061C),
    LISTED(model_root_blend, 0x80010884),
    LISTED(model_build_parts, 0x8000DDF4),
    LISTED(part_set_state_flags, 0x8000F2B8),
    LISTED(part_tree_set_anim_ref, 0x8000F174),
    LISTED(part_tree_set_anim_speed, 0x8000F240),
    LISTED(model_anim_reset_time, 0x80011198),
    LISTED(model_anim_set_loop, 0x800111E0),
    LISTED(model_anim_clear_repeat, 0x80011258),
    LISTED(model_anim_set_backward, 0x800112B0),
    LISTED(model_anim_set_forward, 0x80011328),
    LISTED(model_anim_hold, 0x80011380),
    LISTED(model_anim_resume, 0x800113D0),
    LISTED(model_anim_set_mirror, 0x80011428),
    LISTED(model_anim_clear_mirror, 0x80011478),
};

// Main segment: frame sequences, kind entries and blend steps, references and points.
constexpr Listed kMain[] = {
    LISTED(part_frame_sequence_step, 0x8012D40C),
    LISTED(set_root_part_entry_pointer, 0x8012D844),
    LISTED(kind_entry_pointer, 0x8012C97C),
    LISTED(model_blend_step, 0x8012CE9C),
    LISTED(model_blend_step_ex, 0x8012CF10),
    LISTED(set_parts_vector, 0x8013A1B4),
    LISTED(set_parts_vector_18, 0x8013A28C),
    LISTED(set_parts_vector_24, 0x8013A2E0),
    LISTED(model_point_world_position, 0x8013A334),
    LISTED(part_mark_flag_set, 0x80139528),
    LISTED(part_records_set_vector, 0x8013955C),
    LISTED(model_measure_points, 0x801395E4),
    LISTED(model_animation_step, 0x8012D7A8),  // kept as it was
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
