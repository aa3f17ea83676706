// Area 80 with code file 21 in the slot: the arrival cut-in on event flag 416
// (tested once; the player object waited for without clearing the flag; the
// camera, the player's spot, the walk and the second action; the return
// camera at the current view with a3 = 2), triggers A and B (field request 5
// and its record, the answer, the scripts) and the kind-actor creators, each
// object made from its template by the object pass.
#include <array>
#include <bit>

#include "game/vram/area_80.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/field_objects.h"
#include "tests/game/area_80/area_80_fixture.h"

namespace file21_arrival_triggers_test {

using namespace gametest::area_modules;  // NOLINT
namespace fcv = game::field_control::vram;
namespace fov = game::field_objects::vram;
namespace fv = game::field::vram;

// The halfwords through which a trigger and the field talk: the trigger writes its request, then
// waits until the answer turns nonzero. kMode shows whether the field is taken, and kRecord is the
// record written along with the request.
constexpr uint32_t kRequest = 0x801BBD82, kAnswer = 0x801BBD86, kMode = 0x801BBD7E, kRecord = 0x801BCAF0;
// When a script starts, the word in kClass0 is copied to kCast1. kCast0 receives the trigger
// object itself, but only from trigger A.
constexpr uint32_t kCast0 = 0x801BCC78, kCast1 = 0x801BCC90, kClass0 = 0x801BBC30;
// Gives a float's bit pattern, for comparing floats that arrive in integer registers, on the stack
// or in records kept as words.
constexpr uint32_t b(float f) { return std::bit_cast<uint32_t>(f); }

class File21Arrival : public File21Test {
protected:
    // Each planted value is one the tests look for again in a camera request, an action record or
    // a field record, so a constant read from the wrong address shows up as a wrong number.
    File21Arrival() {
        image_f32(0x80256F30, 10.0f);  // the arrival eye
        image_f32(0x80256F34, 20.0f);
        image_f32(0x80256F38, 30.0f);
        image_f32(0x80256F3C, -40.0f);  // look-at y, z
        image_f32(0x80256F40, 50.0f);
        image_f32(0x80256F44, -590.0f);  // the walk's y
        image_f32(0x80256F7C, 100.0f);   // trigger A's squared bound
        image_f32(0x80256F80, 421.0f);
        image_f32(0x80256F84, 2.5f);
        image_f32(0x80256F88, 77.0f);  // trigger B's point x
        image_f32(0x80256F8C, 80.0f);
        image_f32(0x80256F90, -700.0f);
        image_f32(0x80256F94, 3.5f);
    }
    void SetUp() override {
        File21Test::SetUp();
        mem().u8(player + 0x3E, 0);  // the player stands where a test puts it
        // The record is copied during the call, since its memory may hold something else by the
        // time a test looks. A null address gives eight zeros, so records and calls keep the same
        // index.
        actions = &fake(fcv::player_request_action).does([this](uint8_t*, vuderu_context* c) {
            std::array<uint32_t, 8> rec{};
            const uint32_t at = static_cast<uint32_t>(c->r5);
            for (uint32_t i = 0; i < 8 && at != 0; ++i) rec[i] = mem().u32(at + 4 * i);
            records.push_back(rec);
            c->r2 = 1;
        });
        // The request fake does not touch pending, so a test must set it by hand: nonzero means
        // the player's action is still running, 0 that it has ended.
        fake(fcv::player_action_get).does([this](uint8_t*, vuderu_context* c) { c->r2 = pending; });
        modes = &fake(fcv::field_mode_set);
        submodes = &fake(fcv::field_submode_set);
        hides = &fake(fv::field_display_flag_clear);
        shows = &fake(fv::field_display_flag_set);
        inits = &fake(fov::field_script_init);
        readies = &fake(fov::field_script_cast_ready);
        frame();  // the player object made ready
    }
    void at_player(float x, float y, float z) {
        const uint32_t s = player_state();
        mem().f32(s + 4, x).f32(s + 8, y).f32(s + 12, z);
    }
    Fake *actions{}, *modes{}, *submodes{}, *hides{}, *shows{}, *inits{}, *readies{};
    std::vector<std::array<uint32_t, 8>> records;
    uint32_t pending = 0;
};

// The first frame alone decides. Flag 416 set afterwards stays set, which shows that the idle
// state does not consume it.
TEST_F(File21Arrival, WithoutFlag416ItGoesIdleAtOnceAndNeverTestsTheFlagAgain) {
    const uint32_t o = make(0, a80::file21_arrival_wait, 0, 0, 0, 0, 0);
    frame();
    EXPECT_EQ(state(o), a80::state_idle_80240C74);
    set_flag(416);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(state(o), a80::state_idle_80240C74);
    EXPECT_TRUE(flag(416)) << "nothing cleared it";
    EXPECT_EQ(hides->count(), 0u);
}

TEST_F(File21Arrival, WithoutThePlayerObjectItWaitsAndKeepsTheFlag) {
    const uint32_t o = make(0, a80::file21_arrival_wait, 0, 0, 0, 0, 0);
    set_flag(416);
    // The pointer is saved, zeroed and put back before the next whole frame. In between, the wait
    // routine is run directly, so that nothing else in the frame has to cope with a missing
    // player.
    const uint32_t player_word = mem().u32(gs::at(gs::player_object));
    mem().u32(gs::at(gs::player_object), 0);
    for (int i = 0; i < 3; ++i) run(a80::file21_arrival_wait, o, am::kGatheredParts);
    EXPECT_EQ(state(o), a80::file21_arrival_wait);
    EXPECT_TRUE(flag(416));
    EXPECT_EQ(hides->count(), 0u);
    mem().u32(gs::at(gs::player_object), player_word);
    frame();
    EXPECT_EQ(state(o), a80::file21_arrival_pose);
    EXPECT_FALSE(flag(416));
    EXPECT_EQ(hides->count(), 1u);
}

TEST_F(File21Arrival, TheCutInPlacesCameraAndPlayerWalksThenGivesControlBackAtTheCurrentView) {
    const uint32_t o = make(0, a80::file21_arrival_wait, 0, 0, 0, 0, 0);
    // A leftover count of 99 shows that the wait clears the counter itself when it hands over;
    // otherwise the frame numbers below would not start from 0.
    mem().u16(o + 0x3C, 99);
    set_flag(416);
    frame();  // frame 0
    ASSERT_EQ(state(o), a80::file21_arrival_pose);
    EXPECT_EQ(mem().u16(o + 0x3C), 0u);
    EXPECT_FALSE(flag(416));
    frame();  // frame 1: the counter only
    EXPECT_EQ(count(0x80256EB8), 0u);
    EXPECT_EQ(mem().u16(o + 0x3C), 1u);
    // The counter reads 1 after the last frame, and this frame brings it to 2, where the camera
    // cut, the player's new spot and the taking of control all happen together.
    frame();  // frame 2
    ASSERT_EQ(count(0x80256EB8), 1u);
    const auto& r = last(0x80256EB8);
    EXPECT_EQ(r.number, 153u);
    EXPECT_EQ(r.owner, o);
    EXPECT_EQ(r.kind, 0u) << "a3";
    EXPECT_EQ(r.mode, 1u);
    EXPECT_EQ(r.eye_speed, 0.0f);
    EXPECT_EQ(r.eye[0], 10.0f);
    EXPECT_EQ(r.eye[2], 30.0f);
    EXPECT_EQ(r.look[0], -231.0f);
    EXPECT_EQ(r.look[1], -40.0f);
    EXPECT_EQ(r.look[2], 50.0f);
    EXPECT_EQ(r.fov, 35.0f);
    EXPECT_EQ(r.roll_step, -1);
    EXPECT_EQ(mem().u8(0x801BC024), 1u);
    const uint32_t s = player_state();
    // The player is put at x -198, z 478, so that the walk requested later, to x -231, z 0, starts
    // from a known place.
    EXPECT_EQ(fx(s + 4), -198.0f);
    EXPECT_EQ(fx(s + 12), 478.0f);
    EXPECT_EQ(mem().u16(s + 0x12), 7168u);
    ASSERT_EQ(submodes->count(), 1u);
    EXPECT_EQ(submodes->calls()[0].a[0], 2u);
    ASSERT_EQ(modes->count(), 1u);
    EXPECT_EQ(modes->calls()[0].a[0], 1u);
    // Frames 3 to 30 only count. No action may be asked for before frame 31.
    for (int i = 3; i <= 30; ++i) frame();
    EXPECT_EQ(state(o), a80::file21_arrival_pose);
    EXPECT_EQ(actions->count(), 0u);
    // Set before the frame that requests the walk, so the finish state finds an action running
    // when it first looks. Left at 0, the walk would seem over at once.
    pending = 2;
    frame();  // frame 31
    ASSERT_EQ(state(o), a80::file21_arrival_finish);
    ASSERT_EQ(actions->count(), 1u);
    EXPECT_EQ(actions->calls()[0].a[0], 2u);
    // The record is compared as big-endian words, so the halfword 4352 at offset 0x0C sits in the
    // upper half of the fourth word. The y of -590 is the planted one.
    const std::array<uint32_t, 8> walk = {b(-231.0f), b(-590.0f), b(0.0f), 4352u << 16, 0x0168003E, b(1.0f), 150, 0};
    EXPECT_EQ(records[0], walk);
    EXPECT_EQ(count(0x80256EB8), 1u) << "one camera request";
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(state(o), a80::file21_arrival_finish) << "the walk goes on";
    EXPECT_EQ(actions->count(), 1u) << "requested once";
    // Ending the walk does two things in one frame: the state moves on and action 5 is requested.
    pending = 0;
    frame();
    ASSERT_EQ(state(o), a80::file21_control_return);
    ASSERT_EQ(actions->count(), 2u);
    EXPECT_EQ(actions->calls()[1].a[0], 5u);
    const std::array<uint32_t, 8> fifth = {4096u << 16, 0x0410002C, b(4.0f), 30u << 16, 0, 0, 0, 0};
    EXPECT_EQ(records[1], fifth);
    EXPECT_EQ(mem().u8(0x801BC024), 4u);
    // Action 5 now holds the control return, and the return camera must not be requested until it
    // ends.
    pending = 5;
    frame();
    EXPECT_EQ(state(o), a80::file21_control_return);
    EXPECT_EQ(count(0x80256EF4), 0u);
    // Wherever the camera stands now is where the return request sends it.
    const uint32_t view = mem().u32(mem().u32(gs::at(gs::camera_view_part)) + 0x2C);
    // The six floats from 0x30 are the eye, then the look-at point: 5, 6, 7 and 8, 9, 10. They are
    // changed after the cut-in, so the return request can only match if it reads the view at that
    // moment.
    for (uint32_t i = 0; i < 6; ++i) mem().f32(view + 0x30 + 4 * i, 5.0f + static_cast<float>(i));
    pending = 0;
    frame();
    EXPECT_EQ(state(o), a80::state_idle_80240C74);
    ASSERT_EQ(count(0x80256EF4), 1u);
    const auto& back = last(0x80256EF4);
    EXPECT_EQ(back.number, 212u);
    EXPECT_EQ(back.kind, 2u) << "a3 = 2";
    EXPECT_EQ(back.mode, 1u);
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.eye[i], 5.0f + static_cast<float>(i));
        EXPECT_EQ(back.look[i], 8.0f + static_cast<float>(i));
    }
    EXPECT_EQ(back.fov, 35.0f);
    // The third request, action 1 without a record, gives control back, and the display hidden at
    // the start is shown again once.
    ASSERT_EQ(actions->count(), 3u);
    EXPECT_EQ(actions->calls()[2].a[0], 1u);
    EXPECT_EQ(actions->calls()[2].a[1], 0u) << "no record";
    EXPECT_EQ(shows->count(), 1u);
    set_flag(416);
    frame();
    EXPECT_EQ(state(o), a80::state_idle_80240C74) << "once";
}

// The three creators: nothing while the kind's files are missing, then the
// actor of the placement's kind with the row's ready routine.
TEST_F(File21Arrival, TheCreatorsMakeTheirObjectTheKindActorOfItsPlacementOnceTheFilesAreResident) {
    // One creator and what sets it apart: whether it sets bit 0 of the object's halfword at 0x28,
    // the ready routine it hands to the actor maker, and a sound, where 0 means that none is
    // played.
    struct Row {
        const char* name;
        uint32_t setup;
        bool freezable;
        uint32_t ready;
        uint32_t sound;
    };
    const Row rows[] = {{"trigger A", a80::file21_trigger_a_create, true, a80::file21_trigger_a_wait, 0},
                        {"cast scene", a80::file21_scene_actor_create, false, 0x802411D0, 1476},
                        {"exit script", a80::file21_exit_actor_create, false, a80::state_script_start_80241FBC, 0}};
    uint32_t n = 0;
    bool resident = false;
    // The fake captures the flag by reference, so flipping resident between frames changes the
    // answer without replacing the fake.
    resources->does([&resident](uint8_t*, vuderu_context* c) { c->r2 = resident ? 1 : 0; });
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        resident = false;
        // The fakes live through all the rows, so their call counts keep growing. Each row
        // compares against the counts taken here.
        const size_t made = fake_at(vram::create_kind_actor_default)->count(), sounds = twins->count();
        const size_t asked = resources->count();
        // n picks the template and the placement record, and gives the kind 600 + n, so rows do
        // not share data. It is raised right after, which is why the kind is checked as 600 + n -
        // 1.
        const uint32_t o = make(n, r.setup, n, 0, 0, 0, static_cast<uint16_t>(600 + n));
        ++n;
        frame();
        // With the files missing, the creator leaves the object as it was: no actor, no routine at
        // 0x18, and the freezable bit still clear.
        EXPECT_EQ(fake_at(vram::create_kind_actor_default)->count(), made);
        EXPECT_EQ(mem().u32(o + 0x18), 0u);
        EXPECT_EQ(mem().u16(o + 0x28) & 1, 0u);
        resident = true;
        frame();
        // One request in each of the two frames: the creator asks again every frame until the
        // files are there.
        EXPECT_EQ(resources->count(), asked + 2);
        EXPECT_EQ(resources->calls().back().a[1], vram::release_kind_actor);
        const auto& calls = fake_at(vram::create_kind_actor_default)->calls();
        ASSERT_EQ(calls.size(), made + 1);
        EXPECT_EQ(calls.back().a[0], o);
        EXPECT_EQ(calls.back().a[1], 600u + n - 1) << "the placement's kind";
        EXPECT_EQ(calls.back().a[2], 2u);
        EXPECT_EQ(calls.back().a[3], 4u);
        EXPECT_EQ(calls.back().stack[0], r.ready);
        EXPECT_EQ(mem().u32(o + 0x18), 0x8012E5B0u);
        EXPECT_EQ(mem().u32(o + 0x20), 0x8012E6BCu);
        EXPECT_EQ((mem().u16(o + 0x28) & 1) != 0, r.freezable);
        if (r.sound != 0) {
            ASSERT_EQ(twins->count(), sounds + 1);
            EXPECT_EQ(twins->calls().back().a[0], r.sound);
        } else {
            EXPECT_EQ(twins->count(), sounds);
        }
        // The ready routines are other tests' business.
        run(vram::object_destroy, o);
    }
}

class File21Triggers : public File21Arrival {
protected:
    // Trigger A made the actor by its creator; its ready routine runs from the next frame.
    uint32_t trigger_a() {
        // Placement coordinates are in tenths, so this trigger stands at 430, -500, 128, the
        // numbers the tests use for the player.
        const uint32_t o = make(0, a80::file21_trigger_a_create, 0, 4300, -5000, 1280, 610);
        frame();
        frame();
        return o;
    }
    // Checks request 5 and its record for both triggers. They differ in the two points and in the
    // float at offset 4; the other fields have the same values for both.
    void check_record(float x, float z, float second_x, float second_z, float f04) {
        EXPECT_EQ(mem().u16(kRequest), 5u);
        EXPECT_EQ(fx(0x801BBD88), x);
        EXPECT_EQ(fx(0x801BBD90), z);
        EXPECT_EQ(mem().u16(kRecord), 4352u);
        EXPECT_EQ(fx(kRecord + 4), f04);
        EXPECT_EQ(fx(kRecord + 8), 1.0f);
        EXPECT_EQ(mem().u16(kRecord + 0x0C), 0u);
        EXPECT_EQ(mem().u32(kRecord + 0x10), 0x0168003Eu);
        EXPECT_EQ(fx(kRecord + 0x14), second_x);
        EXPECT_EQ(fx(kRecord + 0x18), second_z);
    }
};

TEST_F(File21Triggers, AFiresAtExactlyItsBoundWithTheFieldTakenAndStartsItsScriptOnTheAnswer) {
    // The player stands right on the trigger, so only the missing ready byte at 0x63 can keep it
    // from firing.
    at_player(430.0f, -500.0f, 128.0f);
    const uint32_t o = trigger_a();
    frame();
    EXPECT_NE(state(o), a80::file21_trigger_a_start) << "the player not ready";
    ASSERT_EQ(mem().u32(o + 0x64), a80::file21_trigger_a_wait) << "the actor's ready routine";
    mem().u8(player + 0x63, 1);
    // The player falls between frames: the distances are checked with the
    // player placed just before the routine runs.
    const auto wait = [&](float z) {
        at_player(430.0f, -500.0f, z);
        run(a80::file21_trigger_a_wait, o, am::kGatheredParts);
    };
    // The squared distance is compared: 138.5 is 10.5 from the trigger's z of 128, giving 110.25,
    // over the bound of 100. At 138.0 it is 10 squared, exactly the bound.
    wait(138.5f);  // 110.25 away
    EXPECT_NE(state(o), a80::file21_trigger_a_start);
    set_flag(417);
    wait(138.0f);  // exactly 100.0
    EXPECT_NE(state(o), a80::file21_trigger_a_start) << "disarmed by flag 417";
    set_flag(417, false);
    // The field is held on purpose: A must still fire, and the mode must remain 2 afterwards.
    field_held();
    // The 9 is there to be overwritten: check_record expects this halfword to be 0, so the trigger
    // has to clear it.
    mem().u16(kRecord + 0x0C, 9).u16(kAnswer, 0);
    wait(138.0f);
    ASSERT_EQ(state(o), a80::file21_trigger_a_start) << "the bound is inclusive; the mode is not tested";
    EXPECT_EQ(mem().u16(kMode), 2u) << "the claim changed nothing";
    check_record(421.0f, 177.0f, 382.0f, 169.0f, 2.5f);
    // Both cast words are emptied so that what is found in them later was written by the script
    // start.
    mem().u32(kClass0, 0x80371234).u32(kCast0, 0).u32(kCast1, 0);
    frame();
    EXPECT_EQ(inits->count(), 0u) << "no answer yet";
    mem().u16(kAnswer, 1);
    frame();
    EXPECT_EQ(state(o), a80::state_cast_wait_80240E94);
    ASSERT_EQ(inits->count(), 1u);
    EXPECT_EQ(inits->calls()[0].a[0], o);
    EXPECT_EQ(inits->calls()[0].a[1], 0x80245DFCu);
    EXPECT_EQ(mem().u32(kCast0), o);
    EXPECT_EQ(mem().u32(kCast1), 0x80371234u);
    EXPECT_EQ(mem().u16(kRequest), 5u) << "A leaves the request halfword";
}

TEST_F(File21Triggers, BWaitsForAFreeFieldAndItsSectorThenWrites1BeforeItsScriptWithoutTheCastWait) {
    // Counting calls to this fake shows the order of the tests: while the player, the field or
    // flag 423 stops the trigger, the sector must not be examined at all.
    Fake& sector = fake(vram::player_in_approach_sector).returns({0});
    const uint32_t o = make(1, a80::file21_trigger_b_wait, 1, 0, 0, 0, 0);
    frame();
    EXPECT_EQ(sector.count(), 0u) << "the player not ready";
    mem().u8(player + 0x63, 1);
    field_held();
    frame();
    EXPECT_EQ(sector.count(), 0u) << "the field is taken";
    // Both the mode and the sub mode are cleared to free the field again after field_held.
    mem().u16(gs::at(gs::field_mode), 0).u16(gs::at(gs::field_sub_mode), 0);
    set_flag(423);
    frame();
    EXPECT_EQ(sector.count(), 0u) << "flag 423";
    set_flag(423, false);
    frame();
    ASSERT_EQ(sector.count(), 1u);
    const auto& c = sector.calls()[0];
    // Under the calling convention the first two floats travel in f12 and f14, the next two as raw
    // bits in a2 and a3, and the rest on the stack, hence the b() comparisons.
    EXPECT_EQ(c.f12, 77.0f);
    EXPECT_EQ(c.f14, -364.0f);
    EXPECT_EQ(c.a[2], b(-739.0f));
    EXPECT_EQ(c.a[3], b(77.0f));
    EXPECT_EQ(c.stack[0], b(-720.0f));
    EXPECT_EQ(c.stack[1], b(30.0f));
    EXPECT_EQ(c.stack[2], 0u);
    EXPECT_EQ(state(o), a80::file21_trigger_b_wait);
    // Once the sector test succeeds, one frame claims the field, turning its mode from 0 to 1, and
    // writes the request. Trigger A leaves a held mode alone.
    sector.returns({1});
    mem().u16(kAnswer, 0);
    frame();
    ASSERT_EQ(state(o), a80::file21_trigger_b_answer);
    EXPECT_EQ(mem().u16(kMode), 1u) << "claimed";
    check_record(80.0f, -700.0f, 80.0f, -720.0f, 3.5f);
    frame();
    EXPECT_EQ(state(o), a80::file21_trigger_b_answer);
    EXPECT_EQ(mem().u16(o + 0x28) & 1, 1u) << "freezable while it waits";
    // Slot 0 gets a recognisable value, because B, unlike A, must leave it as it is.
    mem().u32(kClass0, 0x80371234).u32(kCast0, 0x80375555).u16(kAnswer, 1);
    // The answer takes two frames to act on: this one replaces request 5 with 1, and the next
    // starts the script. Starting it here would break the order the test fixes.
    frame();
    EXPECT_EQ(mem().u16(kRequest), 1u) << "1 before the script";
    EXPECT_EQ(inits->count(), 0u);
    frame();
    EXPECT_EQ(state(o), a80::state_script_run_802410C0);
    ASSERT_EQ(inits->count(), 1u);
    EXPECT_EQ(inits->calls()[0].a[1], 0x80247B48u);
    EXPECT_EQ(mem().u32(kCast1), 0x80371234u);
    EXPECT_EQ(mem().u32(kCast0), 0x80375555u) << "slot 0 not written by the trigger";
    // B reports its cast ready itself and goes straight to running the script, where A enters a
    // cast wait state first.
    EXPECT_EQ(readies->count(), 1u);
}

}  // namespace file21_arrival_triggers_test
