// Area 41's event room end to end through the frame's object pass: creature
// event A, the flag sequence, the hovering object and the warp device made
// from file 17's templates. The test's field script sets flag 301, the
// creature appears and the encounter starts; the encounter's stand-in ends it
// and sets the end flag; the aftermath rewards by the completed flags; with
// 307-310 set the flag sequence sets 312, the hovering object talks and flies
// to flag 317, the warp device asks for area 41, and the code-set loader puts
// file 17 back in the slot with the creature words read 0.
#include "game/records/game_state.h"
#include "tests/game/area_40/creature_event_fixture.h"

namespace creature_event_program_test {

using namespace gametest::area_modules;  // NOLINT

class EventRoom : public CreatureEventFixture {
protected:
    static constexpr uint32_t kSequenceTpl = 0x80241200, kHoverTpl = 0x80241220, kWarpTpl = 0x80241240;
    EventRoom() : CreatureEventFixture(ce::copy_a) {
        image_template(kSequenceTpl, 0x464C4147, a40::flag_sequence_init);
        image_template(kHoverTpl, 0x484F5652, a40::hover_object_init);
        image_template(kWarpTpl, 0x57415250, a40::warp_device_init);
        for (uint32_t t : {0x802596E4u, 0x8025970Cu, 0x80259720u, 0x802596F8u, 0x8025975Cu, 0x80259734u, 0x80259748u})
            image_template(t, 0x43484C44, kEmpty);
        image_f32(0x8025DD98, 0.5f);
        image_f64(0x8025DCC0, 0.5);
        image_f64(0x8025DCC8, 0.5);
    }
    void SetUp() override {
        CreatureEventFixture::SetUp();
        fake(vram::request_kind_resources).returns({1});
        fake(vram::spawn_param_object).returns({1});
        fake(vram::rumble_start).returns({1});
        messages = &fake(vram::message_start);
        fake(vram::message_is_idle).returns({1});
        fake(vram::sound_play_grouped);
        fake(fcv::player_can_take_request).returns({1});
        fake(fcv::camera_orbit);
        // The encounter: its stand-in holds it for 30 frames, then clears the
        // encounter flag and sets the end flag the event recorded.
        encounters->does([this](uint8_t*, vuderu_context* c) {
            encounter = 1;
            encounter_frame = frame;
            c->r2 = 1;
        });
        sequence = place(kSequenceTpl, 20, 0, 0, 0, 0);
        hover = place(kHoverTpl, 21, 0, 0, 0, 0);
        warp = place(kWarpTpl, 22, 0, 0, 0, 0);
        step();
    }
    void frame_with_encounter() {
        step();
        if (encounter == 1 && frame - encounter_frame >= 30) {
            encounter = 0;
            run(vram::event_flag_set, mem().u16(gs::at(gs::handback_flag)));
        }
    }
    // Frames until `o` is in `s` (at most `limit`).
    uint32_t until(uint32_t o, uint32_t s, uint32_t limit) {
        uint32_t n = 0;
        while (state(o) != s && n < limit) frame_with_encounter(), ++n;
        return n;
    }
    uint32_t sequence = 0, hover = 0, warp = 0, encounter_frame = 0;
    Fake* messages{};
};

TEST_F(EventRoom, TheEventsRunToTheWarpAndTheAreaChangeReloadsFile17) {
    for (uint32_t f : {308u, 309u, 310u}) run(vram::event_flag_set, f);  // the other three events done before
    near_eye = 1;
    ASSERT_EQ(state(event), e.at.wait_trigger);
    for (int i = 0; i < 10; ++i) step();
    EXPECT_EQ(state(event), e.at.wait_trigger);
    run(vram::event_flag_set, 301);  // the test's field script
    ASSERT_LT(until(event, e.at.wait_encounter_end, 2000), 2000u);
    EXPECT_EQ(encounters->count(), 1u);
    EXPECT_EQ(mem().u16(gs::at(gs::handback_flag)), 307u);
    ASSERT_LT(until(event, e.at.reward, 200), 200u);
    EXPECT_TRUE(flag(307)) << "set by the encounter's end";
    ASSERT_LT(until(event, e.at.circle_player, 200), 200u);
    EXPECT_EQ(mem().u8(event + 0x99), 4u);
    EXPECT_EQ(action_log.back().code, 4u);
    EXPECT_EQ(action_log.back().animation, 0x01B80032u) << "the reward of four";
    ASSERT_LT(until(event, e.at.wait_close, 400), 400u);
    // The flag sequence counted its 600 frames meanwhile; the player stands at a spot.
    place_player(-76.0f, 0.0f, -12.0f, 0);
    ASSERT_LT(until(sequence, a40::flag_sequence_idle, 1200), 1200u);
    EXPECT_TRUE(flag(311));
    EXPECT_TRUE(flag(312));
    step();
    EXPECT_EQ(state(event), e.at.done) << "flag 312 hides part 1";
    // The hovering object's conversation and flight.
    ASSERT_LT(until(hover, a40::hover_object_done, 2000), 2000u);
    EXPECT_EQ(messages->count(), 6u);
    EXPECT_TRUE(flag(317));
    // The warp device's quake, glow and departure ask for area 41.
    ASSERT_LT(until(warp, a40::warp_device_depart, 400), 400u);
    for (int i = 0; i < 151; ++i) step();
    EXPECT_EQ(mem().u8(gs::at(gs::change_pending)), 1u);
    EXPECT_EQ(mem().u16(gs::at(gs::area_number)), 41u);
    EXPECT_EQ(mem().u8(gs::at(gs::transition_type)), 9u);
    EXPECT_NE(mem().u32(e.creature), 0u);
    // The change taken: file 17 loaded again, its variables behind the image zeroed.
    mem().u16(0x80175940 + 2 * 41, 4);
    run(vram::func_801251BC_101D98C, 41);
    for (uint32_t w : {0x8025DDE0u, 0x8025DDF0u, 0x8025DE00u, 0x8025DE10u, 0x8025DE20u, 0x8025DE24u})
        EXPECT_EQ(mem().u32(w), 0u) << std::hex << w;
}

}  // namespace creature_event_program_test
