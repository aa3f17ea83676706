#pragma once
// Area 71 with code file 20 in the slot: its room objects made from templates
// in the module's data, the player's requests taken by the field's real
// request routine (a test finishes an action by clearing the action code, as
// the player's own state routine does), sounds, fades, rumbles, part looks and
// area changes recorded.
#include <vector>

#include "game/area_70/area_70.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/shared/listed_objects.h"
#include "game/vram/area_70.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "tests/game/area_modules/area_fixture.h"

namespace gametest::area_modules {

namespace a70 = game::area_70::vram;

class File20Test : public AreaTest {
protected:
    static constexpr uint32_t kImage = 0x6370, kExtent = 0x6400;
    static constexpr uint32_t kBarrier = 0x80245800, kSwitchA = 0x80245814, kSwitchB = 0x80245828,
                              kScroll = 0x8024583C, kExit = 0x80245850, kLift = 0x80245864;  // templates
    static constexpr uint32_t kListed = 0x80380000;  // listed objects 0-7, 0xB4 bytes each
    static constexpr uint32_t kShape = 0x80372300;   // kind 644's entry 3

    explicit File20Test(uint16_t area = 71) : AreaTest(game::area_70::kFile, area, kImage, kExtent) {
        image_template(kBarrier, 0x42415252, a70::file20_barrier_setup);
        image_template(kSwitchA, 0x53574141, a70::file20_switch_a_setup);
        image_template(kSwitchB, 0x53574242, a70::file20_switch_b_setup);
        image_template(kScroll, 0x5343524C, a70::file20_scroll_part_setup);
        image_template(kExit, 0x45584954, a70::file20_exit_setup);
        image_template(kLift, 0x4C494654, a70::file20_lift_setup);
    }
    void SetUp() override {
        AreaTest::SetUp();
        resources = &fake(vram::request_kind_resources).returns({1});
        sounds = &fake(vram::sound_play);
        looks = &fake(vram::set_part_animation);
        fades = &fake(vram::screen_fade_begin);
        rumbles = &fake(vram::rumble_init_all);
        groups = &fake(vram::area_event_request).returns({1});
        encounter = &fake(vram::get_encounter_flag).returns({0});
        fake(vram::kind_entry_pointer).returns({kShape});
        changes = &fake(vram::func_8012FE50_1028620).returns({1});
        mem().fill(kListed, 0xB4 * 8, 0).u16(game::listed::kListLength, 8);
        for (uint32_t i = 0; i < 8; ++i) mem().u32(game::listed::kList + 4 * i, kListed + 0xB4 * i);
        plant_float_math();
    }
    uint32_t listed(uint32_t n) const { return kListed + 0xB4 * n; }
    uint32_t make(uint32_t tmpl) {
        const uint32_t o = place(tmpl, 2, 0, 0, 0, 0);
        run(vram::main_frame);
        return o;
    }
    void set_flag(uint32_t n) { run(vram::event_flag_set, n); }
    // The player puts the field in the request mode (as its state routine does
    // after a claim) and is then done with its action.
    void player_done() { mem().u16(gs::at(gs::player_action_code), 0); }
    uint16_t action_code() { return mem().u16(gs::at(gs::player_action_code)); }
    uint32_t action_u32(uint32_t at) { return mem().u32(gs::at(gs::player_action_record) + at); }
    uint16_t action_u16(uint32_t at) { return mem().u16(gs::at(gs::player_action_record) + at); }
    float action_f32(uint32_t at) { return fx(gs::at(gs::player_action_record) + at); }
    uint16_t field_mode() { return mem().u16(gs::at(gs::field_mode)); }
    void put_player(float x, float z, int16_t heading = 0) {
        mem().f32(player_state() + 4, x).f32(player_state() + 8, 0.0f).f32(player_state() + 12, z);
        mem().u16(player_state() + 0x12, static_cast<uint16_t>(heading));
        mem().u32(player + 0x20, 0);  // held where the test puts it
    }
    Fake *resources{}, *sounds{}, *looks{}, *fades{}, *rumbles{}, *groups{}, *encounter{}, *changes{};
};

}  // namespace gametest::area_modules
