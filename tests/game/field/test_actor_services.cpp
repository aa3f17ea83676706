// The field actors' services: the key sound made only when the camera sees the
// actor, the camera eased toward targets, the talk's start, the solid shape,
// the parts vector, and the placement record's flags and mask.
#include <cmath>

#include "game/vram/field.h"
#include "tests/game/field/actor_fixture.h"
#include "tests/game/field/field_actors_golden.h"

namespace actor_services_test {

namespace fv = game::field::vram;
namespace af = game::field::actor_field;
namespace gv = game::vram;

// Tests the routines through which an actor reaches sound, camera, talk and story flags, by
// replacing the engine calls beneath them with recording fakes. SetUp places one actor at (10, 5,
// -30), since placement values are tenths, and gives it flag id 40. A test then writes the actor's
// slot, its placement record or the camera state, runs a routine, and reads back both memory and
// the arguments the fakes received. The sound fake and the blocked switch are shared by the key
// sound tests.
class ActorServices : public gametest::ActorTest {
protected:
    static constexpr uint32_t kKeys = 0x8017D250;

    void SetUp() override {
        ActorTest::SetUp();
        actor = ready_actor({.x = 100, .y = 50, .z = -300, .flag_b = 40, .flag_c = 0}, kRoutines + 0x100);
        sounds = &fake(gv::play_sound_at_position);
        // The callback captures this and reads blocked at each probe, so a test can change the
        // camera's view after SetUp without scripting the segments again.
        script_segments(gv::segment_hit_test, [this](const gametest::FieldSegment&) { return gametest::FieldHit{blocked}; });
    }
    // Sound key rows {key, sound}; a zero key ends the table.
    void keys(std::initializer_list<std::pair<uint16_t, uint16_t>> rows) {
        uint32_t at = kKeys;
        // Rows are 10 bytes apart, with the key at +0 and the sound at +2; the other 6 bytes are
        // not written.
        for (auto [k, s] : rows) mem().u16(at, k).u16(at + 2, s), at += 10;
    }
    void camera_at(gametest::FieldPoint eye, gametest::FieldPoint look, float fov) {
        set_camera(eye, look);
        mem().f32(kViewState + 0x1C, fov);
    }
    uint32_t actor = 0;
    bool blocked = false;
    gametest::Fake* sounds = nullptr;
};

TEST_F(ActorServices, TheKeySoundPlaysAtTheRootWhenTheCameraSeesTwoAboveIt) {
    set_camera({0.0f, 100.0f, -300.0f}, {0.0f, 0.0f, 0.0f});
    keys({{4, 600}, {9, 601}, {12, 602}, {0, 0}});
    // Key 5 is not in the table, so the search ends on the closing row, whose sound is 0, and
    // nothing plays. Key 9 is tried both open and blocked to separate a hidden actor from a
    // missing key.
    struct Case {
        uint16_t key;
        bool blocked;
        uint32_t sound;  // 0: nothing plays
    } cases[] = {{9, false, 601}, {4, false, 600}, {9, true, 0}, {5, false, 0}};
    for (const Case& c : cases) {
        mem().u16(slot(actor) + 0x1A, c.key);
        blocked = c.blocked;
        // The fake keeps its calls across rows, so the sound is counted as a difference, while the
        // segment list is emptied to hold this row's probe alone.
        const size_t before = sounds->count();
        segments.clear();
        run(fv::object_sound_if_seen, actor);
        ASSERT_EQ(segments.size(), 1u);
        EXPECT_EQ(segments[0].from, (gametest::FieldPoint{0.0f, 100.0f, -300.0f}));
        EXPECT_EQ(segments[0].to, (gametest::FieldPoint{10.0f, 7.0f, -30.0f})) << "2 above the root";
        ASSERT_EQ(sounds->count() - before, c.sound != 0 ? 1u : 0u) << c.key;
        if (c.sound == 0) continue;
        const gametest::FakeCall& call = sounds->calls().back();
        EXPECT_EQ(call.a[3], c.sound);
        EXPECT_EQ(call.f12, 10.0f);
        EXPECT_EQ(call.f14, 5.0f) << "placed at the root";
        EXPECT_EQ(call.a[2], bits(-30.0f));
        EXPECT_EQ(call.stack[0], bits(1.0f));
        EXPECT_EQ(call.stack[1], bits(1.0f));
    }
    // A key the table lacks plays the terminating row's sound; an empty table row 0's.
    keys({{4, 600}, {0, 777}});
    // Key 5 is missing again, but now the closing row carries a sound, which shows that the lookup
    // returns that row's value and has no separate answer for not found.
    mem().u16(slot(actor) + 0x1A, 5);
    run(fv::object_sound_if_seen, actor);
    EXPECT_EQ(sounds->calls().back().a[3], 777u);
    keys({{0, 778}});
    run(fv::object_sound_if_seen, actor);
    EXPECT_EQ(sounds->calls().back().a[3], 778u);
}

TEST_F(ActorServices, AKeyTableWithoutItsEndStopsAtRdramsEndAndPlaysNothing) {
    mem().u16(slot(actor) + 0x1A, 5);
    // Once the eye and the root are read, every row from the table to RDRAM's end
    // holds another key.
    fake(gv::segment_hit_test).does([this](uint8_t*, vuderu_context* c) {
        // The table is overwritten from inside the visibility probe because the fill runs over
        // everything up to the end of the 8 MB and would destroy state the routine reads earlier.
        // 0xBEEF is neither the wanted key 5 nor the closing 0, so only the memory bound can end
        // the search. The loop condition keeps the last halfword written inside RDRAM.
        for (uint32_t row = kKeys; row + 2 <= 0x80800000; row += 10) mem().u16(row, 0xBEEF);
        c->r2 = 0;
    });
    run(fv::object_sound_if_seen, actor);
    EXPECT_EQ(sounds->count(), 0u);
}

// Every golden row is played as a closed loop: the routine requests a step, the test moves the
// camera to the requested place, and the next call starts from there. Eye and fovy are compared
// bit for bit, so a rounding difference shows in the frame where it first appears.
TEST_F(ActorServices, EasingStepsEachValueByItsFractionAndArrivesWhenAllSevenStepsAreBelowTheTolerance) {
    auto& requests = camera({1});
    for (const auto& g : field_actors_oracle::kEases) {
        camera_at({g.eye[0], g.eye[1], g.eye[2]}, {g.look[0], g.look[1], g.look[2]}, g.fov);
        requests.calls.clear();
        int frames = 0;
        // The limit of 60 ends the loop if arrival is never reported. On arrival the break skips
        // the increment, which is why frames + 1 is compared afterwards.
        for (; frames < 60; ++frames) {
            const uint32_t arrived =
                run_args(fv::camera_ease_toward,
                         {actor, bits(g.tolerance), bits(g.eye_fraction), bits(g.eye_to[0]), bits(g.eye_to[1]),
                          bits(g.eye_to[2]), bits(g.look_fraction), bits(g.look_to[0]), bits(g.look_to[1]),
                          bits(g.look_to[2]), bits(g.fov_fraction), bits(g.fov_to)});
            const gametest::CameraRequest& r = requests.calls.back();
            EXPECT_EQ(r.owner, actor);
            EXPECT_EQ(r.kind, 0);
            EXPECT_EQ(r.mode, 1);
            EXPECT_EQ(r.eye_speed, 1.0f);
            EXPECT_EQ(r.look_speed, 1.0f);
            EXPECT_EQ(r.fov_step, 1.0f);
            EXPECT_EQ(r.roll_step, -1);
            EXPECT_EQ(r.roll, -1);
            // This must stop the test before the next lines, which use frames to index the golden
            // sequences.
            ASSERT_LT(frames, g.frames);
            EXPECT_EQ(bits(r.eye[0]), g.eye_x[frames]) << frames;
            EXPECT_EQ(bits(r.fov), g.fov_seq[frames]) << frames;
            // The camera follows the request at once.
            camera_at({r.eye[0], r.eye[1], r.eye[2]}, {r.look[0], r.look[1], r.look[2]}, r.fov);
            if (arrived) break;
        }
        EXPECT_EQ(frames + 1, g.frames) << g.tolerance;
    }
}

TEST_F(ActorServices, EasingAtTheTargetsArrivesAtOnceAndARefusedRequestStillReportsTheSteps) {
    auto& requests = camera({2});
    camera_at({1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}, 40.0f);
    // Eye and look already sit on their targets, leaving the fovy step to decide. With tolerance
    // 0.5, a fraction of 0.1 over the 50 from 40 to 90 is a step of 5 and blocks arrival, while a
    // fraction of 0 gives a step of 0. Since the requests are refused, every call starts again
    // from 40.
    const auto ease = [&](float fov_fraction, float fov) {
        return run_args(fv::camera_ease_toward, {actor, bits(0.5f), bits(1.0f), bits(1.0f), bits(2.0f), bits(3.0f),
                                                 bits(1.0f), bits(4.0f), bits(5.0f), bits(6.0f), bits(fov_fraction),
                                                 bits(fov)});
    };
    EXPECT_EQ(ease(1.0f, 40.0f), 1u);
    EXPECT_EQ(ease(0.0f, 90.0f), 1u) << "a fovy fraction of 0 never blocks";
    EXPECT_EQ(ease(0.1f, 90.0f), 0u);
    EXPECT_EQ(requests.calls.size(), 3u);
    EXPECT_EQ(vec(kViewState + 0x30).x, 1.0f) << "refused: nothing moved";
    // The caller's two tags, a3 0 and the request kind 1.
    gametest::Fake& raw = fake(gv::camera_move_request);
    ease(1.0f, 40.0f);
    ASSERT_EQ(raw.count(), 1u);
    EXPECT_EQ(raw.calls()[0].a[0], 0x80218870u);
    EXPECT_EQ(raw.calls()[0].a[1], 469u);
    EXPECT_EQ(raw.calls()[0].a[3], 0u);
    EXPECT_EQ(raw.calls()[0].stack[0], 1u);
}

// Relation 2 is the case where the player alone faces the actor, and it starts the talk silently.
// The halfwords are zeroed on each pass so that the ones read afterwards come from that pass. The
// sound players are saved for all three relations, voice or not.
TEST_F(ActorServices, TheTalkBeginsWithTheVoiceUnlessOnlyThePlayerFacedTheActor) {
    gametest::Fake& saves = fake(gv::save_sound_players);
    gametest::Fake& voice = fake(gv::actor_footstep_sound);
    for (uint8_t relation : {0, 1, 2}) {
        mem().u8(actor + af::relation, relation).u16(slot(actor) + 0x78, 0);
        mem().u16(0x801BBD7E, 0).u16(0x801BBD80, 0).u16(0x801BBD82, 0);
        const size_t voices = voice.count();
        run(fv::actor_talk_begin, actor);
        EXPECT_EQ(voice.count() - voices, relation != 2 ? 1u : 0u) << int(relation);
        if (relation != 2) {
            EXPECT_EQ(voice.calls().back().a[0], actor);
            EXPECT_EQ(voice.calls().back().a[1], 0u);
        }
        EXPECT_EQ(mem().u16(0x801BBD7E), 1);
        EXPECT_EQ(mem().u16(0x801BBD80), 1);
        EXPECT_EQ(mem().u16(0x801BBD82), 1);
        EXPECT_EQ(mem().u16(slot(actor) + 0x78), 1);
    }
    EXPECT_EQ(saves.count(), 3u);
}

TEST_F(ActorServices, TheSolidShapeAndThePartsVector) {
    // The two starting values tell a replaced word from a merged one: 0xFF at +0x54 becomes plain
    // 1, while the 0x8000 at +0x2C survives beside the added 0xB60.
    mem().u32(actor + 0x2C, 0x8000).u32(actor + 0x54, 0xFF);
    run(fv::object_make_solid, actor);
    EXPECT_EQ(mem().u32(actor + 0x54), 1u);
    EXPECT_EQ(mem().u32(actor + 0x2C), 0x8B60u);

    gametest::Fake& vectors = fake(gv::set_parts_vector);
    // The middle word ends in 1 so that the clearing is visible. It has to happen before the call,
    // as the third argument already carries 0x33330000.
    mem().words(game::field::actor_var::parts_vector, {0x11112222, 0x33330001, 0x55556666});
    run(fv::field_parts_vector_apply);
    EXPECT_EQ(mem().u32(game::field::actor_var::parts_vector + 4), 0x33330000u) << "only the low half cleared";
    ASSERT_EQ(vectors.count(), 1u);
    const gametest::FakeCall& c = vectors.calls()[0];
    EXPECT_EQ(c.a[0], kPartTable);
    EXPECT_EQ(c.a[1], 0x11112222u);
    EXPECT_EQ(c.a[2], 0x33330000u);
    EXPECT_EQ(c.a[3], 0x55556666u);
    EXPECT_EQ(c.stack[0], 0x1FFFFFu);
}

TEST_F(ActorServices, PlacementFlagTestsAndWrites) {
    // The low byte of mode decides: 1 sets the flag, 0 clears it and 2 leaves it as it was, still
    // reporting 1. An id of 0 means no flag, so the write returns 0 and the test reads 0. An actor
    // may not act when it is busy and its id C is 0; a nonzero C lets a busy one act.
    struct Case {
        uint16_t b, c;
        uint8_t busy;
        uint32_t mode;
        bool b_before;
        uint32_t write, b_after, test_after, c_zero, may_act;
    } cases[] = {
        {40, 0, 0, 1, false, 1, true, 1, 1, 1},   {40, 0, 1, 0, true, 1, false, 0, 1, 0},
        {40, 9, 1, 2, true, 1, true, 1, 0, 1},    {40, 9, 0, 0x102, false, 1, false, 0, 0, 1},
        {0, 0, 1, 1, false, 0, false, 0, 1, 0},   {40, 0, 0, 0x101, false, 1, true, 1, 1, 1},
    };
    for (const Case& k : cases) {
        const uint32_t r = mem().u32(actor + af::placement);
        mem().u16(r + 0x14, k.b).u16(r + 0x16, k.c).u8(actor + af::busy, k.busy);
        set_flag(40, k.b_before);
        // Flag 0 is cleared first so that the row with id 0 and mode 1 would show a stray write.
        set_flag(0, false);
        EXPECT_EQ(run(fv::placement_flag_b_write, actor, k.mode), k.write) << k.b << " " << k.mode;
        EXPECT_EQ(flag(40), k.b_after) << k.b << " " << k.mode;
        EXPECT_FALSE(flag(0)) << "flag 0 is never written";
        EXPECT_EQ(run(fv::placement_flag_b_test, actor), k.test_after);
        EXPECT_EQ(run(fv::placement_id_c_zero, actor), k.c_zero);
        EXPECT_EQ(run(fv::object_may_act, actor), k.may_act);
    }
    const uint32_t r = mem().u32(actor + af::placement);
    mem().u16(r + 0x10, 300);
    set_flag(300, false);
    EXPECT_EQ(run(fv::placement_flag_a_test, actor), 0u);
    set_flag(300);
    EXPECT_EQ(run(fv::placement_flag_a_test, actor), 1u);
    // Flag 300 is set at this point and the counter is still empty, so flag A itself is not part
    // of it.
    EXPECT_EQ(run(fv::placement_counter_empty, actor), 1u);
    set_flag(305);
    EXPECT_EQ(run(fv::placement_counter_empty, actor), 0u) << "flag A+5 holds 16";
}

TEST_F(ActorServices, TheSelectionMaskAllowsWhenItSharesNoBitWithTheSelectedObjectsMask) {
    gametest::Fake& active = fake(gv::listed_engaged_active);
    fake(gv::listed_engaged_index).returns({3});
    fake(gv::listed_engaged_side).returns({2});
    gametest::Fake& masks = fake(gv::listed_object_halfword);
    // The actor's own mask is 0x0104. A selected mask of 0x0004 shares a bit and is refused;
    // 0xFEFB is its exact complement and passes. 0xFFFF0000 passes because just the low halfword
    // is compared. With nothing active the answer is 0 even for an empty mask.
    mem().u16(mem().u32(actor + af::placement) + 0x1E, 0x0104);
    struct Case {
        uint32_t active, mask, allows;
    } cases[] = {{0, 0, 0}, {1, 0x0010, 1}, {1, 0x0004, 0}, {1, 0xFFFF0000, 1}, {1, 0xFEFB, 1}};
    for (const Case& c : cases) {
        active.returns({c.active});
        masks.returns({c.mask});
        EXPECT_EQ(run(fv::placement_mask_allows, actor), c.allows) << c.active << " " << c.mask;
    }
    // The index 3 and side 2 returned by the other two fakes must arrive here in that order, which
    // ties the mask to the selected object.
    EXPECT_EQ(masks.calls().back().a[0], 3u);
    EXPECT_EQ(masks.calls().back().a[1], 2u);
}

}  // namespace actor_services_test
