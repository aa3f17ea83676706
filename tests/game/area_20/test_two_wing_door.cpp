// File 15's two-wing door in area 21: the wings swing open over 91 counted
// frames under three viewpoints while the player walks up, the message, flag
// 111, the camera back behind the player; with flag 111 set the player is
// turned and pushed back and sees the same message. Through the object pass.
#include "tests/game/area_20/area_20_fixture.h"

namespace two_wing_door_test {

using namespace gametest::area_modules;  // NOLINT
namespace fcv = game::field_control::vram;

// Drives the door object by whole frames and reads the results back from emulated memory and from
// the logs of the fakes. The tests share the door's memory, the camera request log and the action
// log, so a test that reuses scripted answers or counts must clear the log first.
class TwoWingDoor : public Area20Test {
protected:
    // The loop gives each float word its own index as its value, so an expected number shows which
    // word was read: 0x80258218 holds (0x80258218 - 0x802581F0) / 4 = 10.0. The two words at
    // 0x80258220 and 0x80258224 are skipped because the double occupies them, and filling them
    // would destroy it.
    TwoWingDoor() {
        image_f32(0x802581F4, 30.0f);  // the trigger point (50.0, 30.0)
        image_f64(0x80258220, 30.0);   // the first viewpoint at count 30
        for (uint32_t a = 0x802581F8; a <= 0x8025827C; a += 4)
            if (a != 0x80258220 && a != 0x80258224) image_f32(a, static_cast<float>((a - 0x802581F0) / 4));
        image_f32(0x80258280, 0.25f);
    }
    void SetUp() override {
        Area20Test::SetUp();
        // Scripts the camera's return: 1 means still moving and 0 means in place, so the return
        // takes three frames.
        approach = &fake(fcv::camera_approach_step).returns({1, 1, 0});
        // The four colour bytes differ so that their order shows: 11, 22, 33, 44 are 0x0B, 0x16,
        // 0x21, 0x2C and come back as the word 0x0B16212C in each wing.
        mem().u8(0x801BCB22, 11).u8(0x801BCB23, 22).u8(0x801BCB24, 33).u8(0x801BCB25, 44);
    }
    // Runs the two frames a new door needs before it watches for the player. Flag 111 has to be
    // set or cleared before this call, because the wings already stand at their angle when it
    // returns. The checks are EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    uint32_t door_made() {
        const uint32_t o = place(kDoor, 0, 0, 0, 0, 0x286);
        run(vram::main_frame);
        EXPECT_EQ(state(o), a20::func_80240930_1126770);
        run(vram::main_frame);
        EXPECT_EQ(state(o), a20::func_80240C00_1126A40);
        return o;
    }
    // The angle is read as signed because the wings turn opposite ways: an open wing 0 stores
    // 0xF800, which must compare as -2048.
    int16_t wing(uint32_t o, uint32_t i) { return static_cast<int16_t>(mem().u16(compact(o, i) + 0x12)); }
    float player_f(uint32_t off) { return f32(mem().u32(mem().u32(gs::at(gs::player_root_part)) + 0x2C) + off); }
    Fake* approach{};
};

TEST_F(TwoWingDoor, TheWingsStandAtTheDoorInTheAreasColourAndAQuarterTurnOpenWithFlag111) {
    // Each pass destroys its door before the next is made. Two passes with two wings each give the
    // four animation calls counted after the loop.
    for (bool open : {false, true}) {
        run(open ? vram::event_flag_set : vram::event_flag_clear, 111);
        const uint32_t o = door_made();
        for (uint32_t i = 0; i < 2; ++i) {
            const uint32_t c = compact(o, i);
            ASSERT_NE(c, 0u);
            EXPECT_EQ(mem().u32(part(o, i) + 0x24), 0x80000C00u) << "the template's priority replaced";
            EXPECT_EQ(mem().u32(c + 0x24), 0x413u);
            EXPECT_EQ(f32(c + 4), 50.0f);
            EXPECT_EQ(f32(c + 8), 5.0f);
            EXPECT_EQ(f32(c + 12), 444.0f);
            EXPECT_EQ(f32(c + 0x1C), 1.0f);
            EXPECT_EQ(mem().u32(c + 0x4C), 0x0B16212Cu);
        }
        EXPECT_EQ(wing(o, 0), open ? -2048 : 0);
        EXPECT_EQ(wing(o, 1), open ? 2048 : 0);
        run(vram::object_destroy, o);
    }
    ASSERT_EQ(animations->count(), 4u);
    EXPECT_EQ(animations->calls()[1].a[1], 1u);
    EXPECT_EQ(animations->calls()[1].a[2], 0x286u);
    EXPECT_EQ(animations->calls()[1].a[3], 1u);
}

// The opening's timeline in counted frames (frames in which the player can
// take a request), with uncounted frames in between and field event codes.
TEST_F(TwoWingDoor, TheClosedDoorOpensOver91CountedFramesThenShowsTheMessageAndSetsFlag111) {
    const uint32_t o = door_made();
    hold_player();
    // At the origin the player is about 58.3 from the trigger point (50.0, 30.0), so the door must
    // stay in its waiting state.
    place_player(0.0f, 0.0f, 0.0f, 0);
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_80240C00_1126A40) << "the player not near the trigger";
    place_player(50.0f, 0.0f, 22.1f, 0);  // 7.9 from the trigger point
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_80240E14_1126C54);
    EXPECT_EQ(mem().u16(gs::at(gs::field_sub_mode)), 2u);
    const gametest::CameraRequest& first = last(0x8025808C);
    EXPECT_EQ(first.number, 246u);
    EXPECT_EQ(first.eye[0], 21.0f);
    EXPECT_EQ(first.look[1], 16.5f);
    EXPECT_EQ(mem().u16(mem().u32(mem().u32(gs::at(gs::player_root_part)) + 0x2C) + 0x12), 0u)
        << "facing the door's centre straight along +z";
    // The counted frames: the player's field mode is 2 from the frame after the
    // claim on; on every third counted frame the submode is not 2 for a frame.
    uint32_t counted = 0, frames = 0;
    std::vector<uint32_t> sound_at, walk_at, animation_at, first_view_at, second_view_at;
    while (state(o) == a20::func_80240E14_1126C54 && frames < 400) {
        // Frames 2, 5, 8 and so on are blocked, leaving two free frames in three. At that rate 106
        // counted frames take 158 real ones, well under the limit of 400.
        const bool hold = frames % 3 == 2;
        mem().u16(gs::at(gs::field_sub_mode), hold ? 1 : 2);
        // Codes are only written on free frames, so each one belongs to a known count. Code 3 at
        // count 40 is the negative case: it must leave no entry in the animation list.
        if (!hold && (counted == 30 || counted == 31 || counted == 60)) mem().u16(gs::at(gs::field_event_code), 4);
        if (!hold && counted == 40) mem().u16(gs::at(gs::field_event_code), 3);
        // Log sizes are taken before the frame, so that whatever is added during it can be
        // credited to the current count.
        const size_t s = sounds->count(), a = action_log.size(), v1 = count(0x802580C8), v2 = count(0x80258104);
        const uint16_t before = mem().u16(o + 0x3C);
        run(vram::main_frame);
        ++frames;
        // A frame counts if the door's counter at +0x3C moved or if the door left the state. The
        // second test matters for the last frame, which must be counted whatever the counter reads
        // after the change.
        if (mem().u16(o + 0x3C) == before && state(o) == a20::func_80240E14_1126C54) continue;  // not counted
        if (sounds->count() > s) sound_at.push_back(counted);
        for (size_t k = a; k < action_log.size(); ++k) (action_log[k].code == 2 ? walk_at : animation_at).push_back(counted);
        if (count(0x802580C8) > v1) first_view_at.push_back(counted);
        if (count(0x80258104) > v2) second_view_at.push_back(counted);
        // Raised after the recording above, so the recorded numbers start from zero: 15 means the
        // sixteenth counted frame.
        ++counted;
    }
    // Counts 0 to 105 make 106 frames.
    EXPECT_EQ(counted, 106u);
    EXPECT_GT(frames, counted) << "uncounted frames in between";
    EXPECT_EQ(sound_at, (std::vector<uint32_t>{15}));
    EXPECT_EQ(sounds->calls().at(0).a[0], 331u);
    EXPECT_EQ(sounds->count(), 1u);
    EXPECT_EQ(walk_at, (std::vector<uint32_t>{22}));
    EXPECT_EQ(animation_at, (std::vector<uint32_t>{30, 31, 60})) << "code 4 only, each time";
    EXPECT_EQ(first_view_at, (std::vector<uint32_t>{30}));
    const gametest::CameraRequest first_view = last(0x802580C8);
    EXPECT_EQ(first_view.number, 309u);
    EXPECT_EQ(first_view.eye[1], 30.0f);
    EXPECT_EQ(first_view.look[1], 28.5f);
    EXPECT_EQ(first_view.look[2], 450.0f);
    EXPECT_EQ(second_view_at, (std::vector<uint32_t>{46}));
    // 2002 is 91 steps of 22, for counts 15 to 105 inclusive. It stops short of the 2048 at which
    // a door made with flag 111 set stands.
    EXPECT_EQ(wing(o, 0), -2002);
    EXPECT_EQ(wing(o, 1), 2002);
    EXPECT_EQ(mem().u16(gs::at(gs::field_event_code)), 0u) << "taken";
    // The walk's record: 8.0 behind the player (heading 0), the module's float,
    // the reference and its halfwords.
    const Action& walk = action_log[0];
    EXPECT_EQ(walk.f32(0x00), 50.0f);
    EXPECT_EQ(walk.f32(0x04), 22.1f - 8.0f);
    EXPECT_EQ(walk.f32(0x08), static_cast<float>((0x80258218 - 0x802581F0) / 4));
    EXPECT_EQ(walk.u16(0x0C), 0x1102u);
    EXPECT_EQ(walk.u32(0x10), 0x01680003u);
    EXPECT_EQ(walk.f32(0x14), 1.0f);
    EXPECT_EQ(walk.u16(0x18), 0x1000u);
    EXPECT_EQ(walk.u16(0x1A), 0u);
    // Entry 0 is the walk from count 22, so entry 1 is the animation started at count 30.
    const Action& anim = action_log[1];
    EXPECT_EQ(anim.u16(0x00), 0u);
    EXPECT_EQ(anim.u32(0x04), 0x01680041u);
    EXPECT_EQ(anim.f32(0x08), 1.0f);
    EXPECT_EQ(anim.u16(0x0C), 20u);
    // The message viewpoint (one refusal), the message, its close, flag 111.
    ASSERT_EQ(state(o), a20::func_80241130_1126F70);
    // 1 refuses the request and 0 accepts it, so the message may only appear on the second frame.
    // Answers are matched to requests by position in the log, which is why the log is emptied
    // here; the later request counts also start from this point.
    requests->answers = {1, 0};
    requests->calls.clear();
    run(vram::main_frame);
    EXPECT_EQ(messages->count(), 0u);
    run(vram::main_frame);
    ASSERT_EQ(messages->count(), 1u);
    EXPECT_EQ(messages->calls()[0].a[0], 0x80252014u);
    ASSERT_EQ(state(o), a20::func_80241214_1127054);
    // The message stays open for two frames and closes on the third, and flag 111 must not be set
    // before that.
    idle->returns({0, 0, 1});
    for (int i = 0; i < 2; ++i) run(vram::main_frame);
    EXPECT_FALSE(flag(111));
    run(vram::main_frame);
    EXPECT_TRUE(flag(111));
    EXPECT_EQ(last(0x8025817C).kind, 2u);
    ASSERT_EQ(state(o), a20::func_802412F8_1127138);
    // The camera back behind the player: two frames moving, then in place.
    const uint32_t cam = mem().u32(mem().u32(gs::at(gs::camera_view_part)) + 0x2C);
    // Six different values at +0x30 of the camera's record, eye first and then look-at, so that a
    // swapped or shifted component would show in the request checked below.
    const float stands[6] = {31.0f, 32.0f, 33.0f, 34.0f, 35.0f, 36.0f};
    for (uint32_t k = 0; k < 6; ++k) mem().f32(cam + 0x30 + 4 * k, stands[k]);
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    ASSERT_EQ(approach->count(), 3u);
    const auto& step = approach->calls()[0];
    EXPECT_EQ(std::bit_cast<float>(step.a[1]), 50.0f);
    // The target lies 40.0 behind the player, who faces +z at heading 0: z is 22.1 - 40.0 = -17.9.
    // The arguments are raw register words, hence the bit casts.
    EXPECT_EQ(std::bit_cast<float>(step.a[3]), 22.1f - 40.0f);
    EXPECT_EQ(std::bit_cast<float>(step.stack[3]), 0.25f);
    EXPECT_EQ(count(0x802581B8), 1u);
    EXPECT_EQ(last(0x802581B8).kind, 2u);
    // Handed back at once from where the camera stands: its eye and look-at.
    const gametest::CameraRequest back = last(0x802581B8);
    EXPECT_EQ(back.number, 369u);
    EXPECT_EQ(back.mode, 1u);
    for (uint32_t k = 0; k < 3; ++k) {
        EXPECT_EQ(back.eye[k], stands[k]) << "eye " << k;
        EXPECT_EQ(back.look[k], stands[3 + k]) << "look " << k;
    }
    EXPECT_EQ(action_log.back().code, 1u);
    EXPECT_EQ(state(o), a20::func_80240C00_1126A40) << "armed again";
}

TEST_F(TwoWingDoor, TheOpenDoorTurnsAndPushesThePlayerOnceAndShowsTheSameMessage) {
    run(vram::event_flag_set, 111);
    const uint32_t o = door_made();
    hold_player();
    place_player(49.0f, 0.0f, 25.0f, 0);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_8024148C_11272CC);
    EXPECT_EQ(last(0x80258050).look[2], 450.0f);
    run(vram::main_frame);
    // One frame moves z from 25.0 to 35.0 and turns the heading from 0 to 4096. Both are checked
    // before the remaining frames run, and z again after them, to prove the push is not repeated.
    EXPECT_EQ(player_f(12), 35.0f) << "pushed 10.0";
    EXPECT_EQ(mem().u16(mem().u32(mem().u32(gs::at(gs::player_root_part)) + 0x2C) + 0x12), 4096u);
    // The frame already run above plus these 21 make 22.
    EXPECT_EQ(frames_in(o, a20::func_8024148C_11272CC), 21u) << "the 22nd frame of the state";
    EXPECT_EQ(player_f(12), 35.0f) << "once";
    ASSERT_EQ(action_log.size(), 1u);
    EXPECT_EQ(action_log[0].code, 3u);
    EXPECT_EQ(action_log[0].u16(0x0C), 10u);
    EXPECT_EQ(messages->count(), 1u);
    EXPECT_EQ(wing(o, 0), -2048) << "the wings never move";
    EXPECT_EQ(state(o), a20::func_80241214_1127054);
}

TEST_F(TwoWingDoor, TheFirstViewpointNeedsAWholeCountFrom15To105) {
    // 30.5 never equals a whole count, 10.0 comes before the range starts at 15, and 105.0 is its
    // last count, so only 105.0 may bring up the first viewpoint.
    for (double at : {30.5, 10.0, 105.0}) {
        // The double is stored high word first: 30.5 becomes 0x403E8000 followed by 0.
        mem().u32(0x80258220, static_cast<uint32_t>(std::bit_cast<uint64_t>(at) >> 32))
            .u32(0x80258224, static_cast<uint32_t>(std::bit_cast<uint64_t>(at)));
        run(vram::event_flag_clear, 111);
        const uint32_t o = door_made();
        hold_player();
        place_player(50.0f, 0.0f, 30.0f, 0);
        // Emptied on each pass so that the final count covers this value alone.
        requests->calls.clear();
        for (int i = 0; i < 300 && state(o) != a20::func_80241130_1126F70; ++i) {
            // Both modes are forced while the door opens, so that no frame is blocked and the
            // 300-frame limit is enough.
            if (state(o) == a20::func_80240E14_1126C54)  // the field held, as the first pass left the player
                mem().u16(gs::at(gs::field_sub_mode), 2).u16(gs::at(gs::field_mode), 2);
            run(vram::main_frame);
        }
        EXPECT_EQ(state(o), a20::func_80241130_1126F70) << at;
        EXPECT_EQ(count(0x802580C8), at == 105.0 ? 1u : 0u) << at;
        run(vram::object_destroy, o);
    }
}

}  // namespace two_wing_door_test
