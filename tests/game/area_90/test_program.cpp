// Areas 90-93 in the program: area 90 entered in scene 4 loads code file 22;
// through main_frame and the object pass the storm flashes, event A turns into
// its actor and its script (Field VII's interpreter, planted in the module's
// data) signals the beacon, which loads kind 9 and builds its column, and
// collapse scene A plays its 600 frames to the change to area 91 (the real
// request, type 15). The area object hands over to the transition dispatcher,
// which gives it start_area: the code set brings file 22 back with the clocks
// behind its image cleared (file 56 beside it, new object pools), so scene
// B's timeline counts from 0 and asks for area 93 after 1020 frames. The new
// area object's own states are stood in for as the area-module fixture says.
#include <algorithm>

#include "game/area_modules/common_forms.h"
#include "game/records/kernel_records.h"
#include "game/vram/field_objects.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/splash_module.h"
#include "tests/game/area_90/area_90_fixture.h"

namespace area_90_program_test {

using namespace gametest::area_modules;  // NOLINT
namespace cm = game::area_modules::common;
namespace fo = game::field_objects::vram;

class Area90Program : public Area90Test {
protected:
    static constexpr uint32_t kScriptA = 0x80248D98, kBeaconTemplate = 0x80248AF0, kClass3Template = 0x80248ADC;
    static constexpr uint32_t kCall = 0x12340038, kEnd = 0x12340015;
    Area90Program() {
        image_template(tmpl(0), 0x53544F52, a90::file22_storm_setup);
        image_template(tmpl(1), 0x45564141, a90::file22_event_a_setup);
        image_template(tmpl(2), 0x434F4C41, a90::file22_collapse_a_setup);
        image_template(tmpl(3), 0x434F4C42, a90::file22_collapse_b_setup);
        image_template(kBeaconTemplate, 0x4245414E, a90::state_signal_kind_load_80240F78);
        image_template(kClass3Template, 0x434C5333, a90::routine_empty_80240904);
        // Event A's script: signal word A's object (the beacon) signalled, then the end.
        image_u32(kScriptA, kCall);
        image_u32(kScriptA + 20, a90::script_object_signal_802408F0);
        image_u32(kScriptA + 40, kEnd);
        // The pieces: scene A four coloured, scene B eleven scaled ones falling from -2.0.
        for (uint32_t i = 0; i < 4; ++i)
            for (uint32_t k = 0; k < 6; ++k) image[0x80250428 + 6 * i + k - kSlot] = k == 0 ? 3 : 100;
        for (uint32_t i = 0; i < 11; ++i)
            for (uint32_t k = 0; k < 7; ++k) image[0x80250454 + 7 * i + k - kSlot] = k == 0 ? 7 : k == 6 ? 0xFE : 0;
        image_f64(0x80252620, -0.25);
        image_f32(0x80252544, 100.0f);  // the beacon's band
        more_files.resize(45);
        more_files[55 - 12] = {std::vector<uint8_t>(0x100, 55), 0x100};  // the area-group screen's file
        more_files[56 - 12] = {std::vector<uint8_t>(0x100, 56), 0x100};  // the scene module
    }
    void SetUp() override {
        Area90Test::SetUp();
        real_request_flags_step();
        plant_kind(9, 310);
        fake(vram::load_resource_file_step).returns({0, 1});
        for (uint16_t a : {90, 91, 93}) mem().u16(0x80175940 + 2 * a, 4);
        fake(vram::request_kind_resources).returns({1});
        fake(vram::spawn_object_in_class).does([](uint8_t* r, vuderu_context* c) {
            const uint32_t o = game::call(r, c, vram::object_create_child, static_cast<uint32_t>(c->r4), kClass3Template);
            game::store_u8(r, o + 0x63, 1);
            c->r2 = o;
        });
        fake(vram::set_part_animation);
        fake(vram::set_part_animation_own_kind);
        fake(vram::set_model_animation_ex);
        fake(vram::part_set_priority);
        twins = &fake(vram::sound_play_twin);
        sounds = &fake(vram::sound_play);
        rumbles = &fake(vram::rumble_start);
        particles = &fake(vram::spawn_param_object).returns({1});
        // The area-change request runs; the fake around it records it.
        vuderu_func* real = main_routine(vram::func_8012FE50_1028620);
        changes = &fake(vram::func_8012FE50_1028620).does([real](uint8_t* r, vuderu_context* c) { real(r, c); });
        fake(game::splash_module::vram::area_records_load_group);
        fake(vram::high_resolution_active).returns({0});
        mem().u32(gs::at(0x40), player).u32(gs::at(gs::parent_class346), area);
        mem().u8(gs::at(0xF5), 1);
    }
    Fake *twins{}, *sounds{}, *rumbles{}, *particles{}, *changes{};
};

TEST_F(Area90Program, TheStormFlashesEventASignalsTheBeaconAndTheCollapsesPlayToArea91ThenArea93) {
    frame();  // the player object made ready
    mem().u8(player + 0x63, 1);
    const uint32_t storm = place(tmpl(0), 0, 0, 0, 0, 0);
    // Event A becomes a kind actor through the field area's stand-in for the
    // actor service (its model ready a frame later, the ready routine then).
    const uint32_t event = place(tmpl(1), 1, 0, 0, 0, 77);
    mem().u8(event + 0x63, 1);
    const uint32_t scene_a = place(tmpl(2), 2, 0, 0, 0, 0);
    EXPECT_EQ(mem().u16(0x802528A8), 0u) << "the load left the clock at 0";
    std::vector<uint32_t> flashes;
    uint32_t beacon = 0;
    for (int f = 0; f < 148; ++f) {
        frame();
        flashes.push_back(mem().u8(0x801BCB10));
        if (beacon == 0) beacon = mem().u32(cm::kSignalA);
    }
    EXPECT_NE(state(storm), a90::file22_storm_setup);
    EXPECT_EQ(fx(0x801BBE90), 1800.0f);
    EXPECT_NE(std::find(flashes.begin(), flashes.end(), 44u), flashes.end()) << "a flash's fourth step";
    EXPECT_NE(std::find(flashes.begin(), flashes.end(), 225u), flashes.end());
    // Event A: the actor, its script to the end, the beacon signalled and built.
    EXPECT_EQ(state(event), a90::state_idle_80240BB8);
    ASSERT_NE(beacon, 0u);
    EXPECT_NE(std::find(ids(twins).begin(), ids(twins).end(), 563u), ids(twins).end()) << "the beacon's build";
    EXPECT_EQ(state(beacon), a90::file22_beacon_rings);
    EXPECT_EQ(mem().u16(beacon + 0x36), 9u);
    // Scene A: 600 frames, the change to area 91 after the frame's steps.
    EXPECT_EQ(state(scene_a), a90::file22_collapse_a_run);
    int frames = 148;
    while (changes->count() == 0 && frames < 700) {
        frame();
        ++frames;
    }
    EXPECT_EQ(frames, 602) << "one set-up frame, then T 0..600";
    ASSERT_EQ(changes->count(), 1u);
    EXPECT_EQ(changes->calls()[0].a[0], 15u);
    EXPECT_EQ(changes->calls()[0].a[1], 91u);
    EXPECT_EQ(mem().u16(0x802528A8), 601u);
    EXPECT_EQ(sounds->calls().at(0).a[0], 624u);
    EXPECT_GT(particles->count(), 30u);
    EXPECT_GT(count(0x802525DC), 600u);
    // Area 91: file 22 loaded again; the words behind its image (both clocks) cleared.
    mem().u16(0x802528E6, 777);
    const uint32_t scene_a_type = mem().u32(scene_a + 0x10);
    hand_over();
    start_area(game::area_90::kFile);
    EXPECT_EQ(run(vram::object_find, scene_a_type), 0u) << "area 91 starts with new object pools";
    EXPECT_EQ(mem().u32(0x801BBC10), 0x803757E0u) << "file 56 beside file 22 at its link address";
    EXPECT_EQ(mem().u16(0x802528A8), 0u);
    EXPECT_EQ(mem().u16(0x802528E6), 0u);
    const uint32_t scene_b = place(tmpl(3), 3, 0, 0, 0, 0);
    frame();
    ASSERT_EQ(state(scene_b), a90::file22_collapse_b_run);
    EXPECT_EQ(fx(0x802528E8), -2.0f);
    frames = 0;
    while (changes->count() == 1 && frames < 1100) {
        frame();
        ++frames;
    }
    EXPECT_EQ(frames, 1021) << "T 0..1020";
    ASSERT_EQ(changes->count(), 2u);
    EXPECT_EQ(changes->calls()[1].a[1], 93u);
    EXPECT_EQ(mem().u16(gs::at(0x02)), 4u);
    EXPECT_EQ(sounds->calls().back().a[0], 1727u);
    EXPECT_LT(fx(compact(scene_b, 2) + 8), -100.0f) << "piece 2 fell from 270 on";
}

}  // namespace area_90_program_test
