// Scripted actors: spawn, the start and ready states, the command state with
// its handlers (the model's animation faked), the accessors and their refusals,
// and removal on the 31st frame.
#include <bit>

#include "game/records/kernel_records.h"
#include "game/shared/shared_callees.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"
#include "tests/game/camera_fixture.h"
#include "tests/game/main_fixture.h"

namespace {

using namespace gametest;
namespace vram = game::vram;
namespace gs = game::gs;

constexpr uint32_t kHeader = 0x80480000;  // the actor's model header (actor slot record)
constexpr uint32_t kParts = 0x80500000;   // a gathered-part table of the test's own
// Record of three words given to the command routines, which copy it into the actor from +0x98 on;
// the handlers pass its words to the model's animation.
constexpr uint32_t kReference = 0x80490000;
constexpr uint32_t kPartCount = 4;

using gametest::fbits;
uint32_t part(uint32_t i) { return 0x80510000 + 0x100 * i; }
uint32_t state(uint32_t i) { return 0x80520000 + 0x100 * i; }

// The tests call the actor's state routines directly with a part table, so one call stands for one
// frame. The last test goes through the object pass instead.
class ScriptedActors : public MainTest {
protected:
    void SetUp() override {
        plant_area(80, 60);
        mem().words(0x80183300, {0x41435452, 0x180, 0, vram::actor_start_state, 0});
        // Handlers indexed by the command byte at actor +0x91: 1 plays, 2 blends, 3 blends and
        // then plays. Entry 0 is null because command 0 means idle. The four words end exactly
        // where the template at 0x80183300 starts.
        mem().words(0x801832F0, {0, vram::actor_play_handler, vram::actor_blend_handler, vram::actor_blend_play_handler});
        mem().words(kReference, {0x00050002, 0x00000001, fbits(1.0f)});
    }
    // A spawned actor whose model is built: four linked parts with state
    // records, the header's part count, and the ready state run.
    uint32_t ready_actor(uint32_t kind = 0x123) {
        // The spawn leaves the actor loading, with 1 at +0x90. The steps after it supply by hand
        // what the model build would, since the ready state takes its part count from the header.
        const uint32_t actor = run(vram::actor_spawn, kind);
        for (uint32_t i = 0; i < kPartCount; ++i) {
            mem().fill(state(i), 0x80, 0).u32(part(i) + 0x2C, state(i));
            // The same parts can be reached through the +0x10 links and through the kParts table.
            // The last link is 0, which ends the list.
            mem().u32(part(i) + 0x10, i + 1 < kPartCount ? part(i + 1) : 0).u32(kParts + 4 * i, part(i));
        }
        mem().u32(actor + 0x24, part(0)).u32(actor + 0x5C, kHeader).u16(kHeader + 0x0C, kPartCount);
        run(vram::actor_ready_state, actor, kParts);
        return actor;
    }
    float f32(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
};

TEST_F(ScriptedActors, ASpawnedActorRefusesEverythingUntilItsModelIsReady) {
    const uint32_t actor = run(vram::actor_spawn, 0xABCD0123);
    ASSERT_NE(actor, 0u);
    EXPECT_EQ(mem().u32(actor + 0x0C), mem().u32(gs(gs::parent_class1))) << "class 1";
    EXPECT_EQ(mem().u16(actor + 0x28) & 2, 2u) << "the actor flag";
    EXPECT_EQ(mem().u8(actor + 0x90), 1u);
    EXPECT_EQ(mem().u8(actor + 0x91), 0u);
    EXPECT_EQ(mem().u32(actor + 0x2C) & 0x20, 0x20u);
    EXPECT_EQ(mem().u16(actor + 0x92), 0x0123u);
    for (uint32_t k = 0; k < 3; ++k) EXPECT_EQ(mem().u32(actor + 0x40 + 4 * k), 0u);
    // Commanded on the frame of its spawn: refused, no command.
    EXPECT_EQ(run(vram::actor_command_play, actor, kReference), 0u);
    EXPECT_EQ(mem().u8(actor + 0x91), 0u);
    EXPECT_EQ(run(vram::actor_is_ready, actor), 0u);
    EXPECT_EQ(run(vram::actor_is_busy, actor), 1u);
    // 0 is a valid heading, so the refusal value is 0xFFFF, which lies outside the 13-bit range.
    // The part count refuses with the same value.
    EXPECT_EQ(run(vram::actor_get_heading, actor), 0xFFFFu);
    EXPECT_EQ(run(vram::actor_get_part_count, actor), 0xFFFFu);
    // No object: 0.
    fake(vram::spawn_object_in_class).returns({0});
    // A failed spawn has to stop before the marking step, because there is no object to mark.
    Fake& mark = fake(vram::object_mark_actor);
    EXPECT_EQ(run(vram::actor_spawn, 5), 0u);
    EXPECT_EQ(mark.count(), 0u);
}

TEST_F(ScriptedActors, TheStartStateMakesTheActorAKindActorOfItsKind) {
    const uint32_t actor = run(vram::actor_spawn, 0x123);
    Fake& maker = fake(vram::create_kind_actor_default);
    run(vram::actor_start_state, actor, kParts);
    EXPECT_EQ(mem().u16(actor + 0x28) & 1, 1u) << "freezable";
    ASSERT_EQ(maker.count(), 1u);
    const FakeCall& c = maker.calls()[0];
    EXPECT_EQ(c.a[0], actor);
    EXPECT_EQ(c.a[1], 0x123u);
    EXPECT_EQ(c.a[2], 0u);
    EXPECT_EQ(c.a[3], 3u);
    EXPECT_EQ(c.stack[0], 0x80150DB4u);
}

TEST_F(ScriptedActors, TheReadyStateCentresTheActorAndMarksItsParts) {
    Fake& set_state = fake(vram::object_set_state);
    const uint32_t actor = run(vram::actor_spawn, 0x123);
    // Five parts are planted but the header says four. The fifth shows that the marking stops at
    // the header's count and does not run on through the table.
    for (uint32_t i = 0; i < 5; ++i) mem().u32(part(i) + 0x2C, state(i)).u32(kParts + 4 * i, part(i)).u32(state(i) + 0x24, 0x11);
    mem().u32(actor + 0x24, part(0)).u32(actor + 0x5C, kHeader).u16(kHeader + 0x0C, 4);
    // Stale values in the position, the command and the vector, so that the zeros checked below
    // can only come from the ready state. The position lives in the first part's state record.
    mem().f32(state(0) + 4, 3.0f).f32(state(0) + 8, 4.0f).f32(state(0) + 12, 5.0f).u8(actor + 0x91, 2);
    mem().f32(actor + 0x44, 9.0f);
    run(vram::actor_ready_state, actor, kParts);
    for (uint32_t k = 0; k < 3; ++k) EXPECT_EQ(mem().u32(state(0) + 4 + 4 * k), 0u);
    EXPECT_EQ(mem().u8(actor + 0x90), 0u);
    EXPECT_EQ(mem().u8(actor + 0x91), 0u);
    EXPECT_EQ(mem().u32(actor + 0x44), 0u);
    // 0x11 becomes 0x111: bit 8 is added and the earlier bits survive.
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(mem().u32(state(i) + 0x24), 0x111u) << i;
    EXPECT_EQ(mem().u32(state(4) + 0x24), 0x11u) << "four parts";
    ASSERT_EQ(set_state.count(), 1u);
    EXPECT_EQ(set_state.calls()[0].a[1], vram::actor_command_state);
    EXPECT_EQ(run(vram::actor_is_ready, actor), 1u);
    EXPECT_EQ(run(vram::actor_is_busy, actor), 0u);
}

TEST_F(ScriptedActors, AccessorsOfAReadyActor) {
    const uint32_t actor = ready_actor();
    // These numbers are exact in binary, so the sums can be compared for equality: 1.5 + 0.25 =
    // 1.75, -2 + 1 = -1 and 10 - 0.5 = 9.5.
    EXPECT_EQ(run(vram::actor_set_position, actor, fbits(1.5f), fbits(-2.0f), fbits(10.0f)), 1u);
    EXPECT_EQ(run(vram::actor_move_by, actor, fbits(0.25f), fbits(1.0f), fbits(-0.5f)), 1u);
    EXPECT_EQ(f32(state(0) + 4), 1.75f);
    EXPECT_EQ(f32(state(0) + 8), -1.0f);
    EXPECT_EQ(f32(state(0) + 12), 9.5f);
    EXPECT_EQ(run(vram::actor_get_position, actor, 0x80490100), 1u);
    EXPECT_EQ(mem().u32(0x80490104), fbits(-1.0f));
    EXPECT_EQ(run(vram::actor_set_vector, actor, 7, 8, 9), 1u);
    EXPECT_EQ(mem().u32(actor + 0x48), 9u);
    EXPECT_EQ(run(vram::actor_get_vector, actor, 0x80490200), 1u);
    EXPECT_EQ(mem().u32(0x80490200), 7u);
    // Headings: set, read, turned within 13 bits.
    const std::pair<uint32_t, uint32_t> turns[] = {{8000, 400}, {100, 0xFFFFFF9C}, {0, 0xFFFFFFFF}};
    // A full turn is 0x2000 units: 8000 + 400 = 8400 wraps to 208, 100 - 100 is 0, and 0 - 1 wraps
    // to 0x1FFF.
    const uint32_t ends[] = {208, 0, 0x1FFF};
    for (std::size_t n = 0; n < std::size(turns); ++n) {
        EXPECT_EQ(run(vram::actor_set_heading, actor, turns[n].first), 1u);
        EXPECT_EQ(run(vram::actor_turn_by, actor, turns[n].second), 1u);
        EXPECT_EQ(run(vram::actor_get_heading, actor), ends[n]);
    }
    // Parts: alpha and state word of part 2; index 4 is past the four parts.
    EXPECT_EQ(run(vram::actor_get_part_count, actor), 4u);
    EXPECT_EQ(run(vram::actor_set_part_alpha, actor, 2, 0x1C8), 1u);
    EXPECT_EQ(mem().u8(state(2) + 0x4B), 0xC8u);
    EXPECT_EQ(run(vram::actor_get_part_alpha, actor, 0x102), 0xC8u) << "the index is a byte";
    EXPECT_EQ(run(vram::actor_set_part_state_word, actor, 3, 0xDEADBEEF), 1u);
    EXPECT_EQ(mem().u32(state(3) + 0x30), 0xDEADBEEFu);
    // The setters refuse a bad index with 0. The alpha getter uses 0xFFFF, because 0 is a real
    // alpha value.
    EXPECT_EQ(run(vram::actor_set_part_alpha, actor, 4, 7), 0u);
    EXPECT_EQ(run(vram::actor_get_part_alpha, actor, 4), 0xFFFFu);
    EXPECT_EQ(run(vram::actor_set_part_state_word, actor, 4, 7), 0u);
}

TEST_F(ScriptedActors, EveryAccessorRefusesANullAnUnflaggedOrALoadingActor) {
    const uint32_t ready = ready_actor();
    const uint32_t unflagged = run(vram::actor_spawn, 9);
    // With +0x90 cleared and a header and parts supplied, the missing actor flag at +0x28 is the
    // one reason left for refusal.
    mem().u8(unflagged + 0x90, 0).u16(unflagged + 0x28, 0).u32(unflagged + 0x5C, kHeader).u32(unflagged + 0x24, part(0));
    const uint32_t loading = run(vram::actor_spawn, 9);
    // This actor keeps its flag and the 1 at +0x90 from the spawn, so it is refused for loading
    // and not for a missing model.
    mem().u32(loading + 0x5C, kHeader).u32(loading + 0x24, part(0));
    struct Case {
        uint32_t routine, refused;
    };
    // Routines that return a value refuse with 0xFFFF, those that return success with 0. Busy
    // answers 1, so a script waiting for idle keeps waiting on an actor that is still loading.
    const Case cases[] = {
        {vram::actor_command_play, 0},   {vram::actor_command_2, 0},      {vram::actor_command_3, 0},
        {vram::actor_clear_command, 0},  {vram::actor_set_position, 0},   {vram::actor_get_position, 0},
        {vram::actor_move_by, 0},        {vram::actor_set_heading, 0},    {vram::actor_get_heading, 0xFFFF},
        {vram::actor_turn_by, 0},        {vram::actor_set_vector, 0},     {vram::actor_get_vector, 0},
        {vram::actor_set_part_alpha, 0}, {vram::actor_get_part_alpha, 0xFFFF}, {vram::actor_get_part_count, 0xFFFF},
        {vram::actor_set_part_state_word, 0}, {vram::actor_is_busy, 1}, {vram::actor_is_ready, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.routine);
        // One argument list serves every routine. 0x80490300 is a record address to some; as a
        // byte-sized part index it is 0, an existing part, so the refusal does not come from the
        // range check.
        for (uint32_t actor : {0u, unflagged, loading}) EXPECT_EQ(run(c.routine, actor, 0x80490300, 1, 0), c.refused);
    }
    EXPECT_EQ(mem().u32(0x80490300), 0u) << "nothing read into the caller's record";
    EXPECT_EQ(run(vram::actor_remove, 0), 0u);
    EXPECT_EQ(run(vram::actor_remove, unflagged), 0u);
    EXPECT_EQ(run(vram::actor_attach_release, 0, ready), 0u);
    EXPECT_EQ(run(vram::actor_get_part_count, ready), 4u);
}

TEST_F(ScriptedActors, CommandsWriteTheirFields) {
    const uint32_t actor = ready_actor();
    EXPECT_EQ(run(vram::actor_command_2, actor, kReference, 0x10020), 1u);
    EXPECT_EQ(mem().u8(actor + 0x91), 2u);
    EXPECT_EQ(mem().u16(actor + 0x94), 0x20u);
    EXPECT_EQ(mem().u32(actor + 0x98), 0x00050002u);
    EXPECT_EQ(mem().u32(actor + 0xA0), fbits(1.0f));
    EXPECT_EQ(mem().u8(actor + 0x90), 0u) << "bit 1 untouched";
    EXPECT_EQ(run(vram::actor_is_busy, actor), 1u);
    // A new command is accepted while another is pending and replaces it; no clear is needed in
    // between.
    EXPECT_EQ(run(vram::actor_command_play, actor, kReference), 1u);
    EXPECT_EQ(mem().u8(actor + 0x91), 1u);
    // Bit 1 of +0x90 asks for the start step of a play. It stays set, even across a later command
    // 3, until the play handler has run that step.
    EXPECT_EQ(mem().u8(actor + 0x90), 2u);
    EXPECT_EQ(run(vram::actor_command_3, actor, kReference + 4, 7), 1u);
    EXPECT_EQ(mem().u8(actor + 0x91), 3u);
    EXPECT_EQ(mem().u8(actor + 0x90), 2u) << "bit 1 untouched";
    EXPECT_EQ(mem().u32(actor + 0x98), 0x00000001u);
    // Clearing resets the command byte and leaves the other fields alone, which is why the 7 is
    // still at +0x94.
    EXPECT_EQ(run(vram::actor_clear_command, actor), 1u);
    EXPECT_EQ(mem().u8(actor + 0x91), 0u);
    EXPECT_EQ(mem().u16(actor + 0x94), 7u);
}

TEST_F(ScriptedActors, ThePlayCommandRunsUntilTheAnimationEnds) {
    const uint32_t actor = ready_actor();
    Fake& vectors = fake(vram::set_parts_vector);
    Fake& animate = fake(vram::model_animate).returns({0, 0, 1});
    run(vram::actor_command_play, actor, kReference);
    for (int frame = 0; frame < 2; ++frame) {
        run(vram::actor_command_state, actor, kParts);
        EXPECT_EQ(mem().u8(actor + 0x91), 1u) << frame;
    }
    // The start step is the set_parts_vector call. The first frame makes it because bit 1 of +0x90
    // is set, then clears the bit, so the second frame goes straight to the animation.
    ASSERT_EQ(vectors.count(), 1u) << "the start only once";
    const FakeCall& v = vectors.calls()[0];
    EXPECT_EQ(v.a[0], kParts);
    EXPECT_EQ(v.a[1], 0x00050002u);
    EXPECT_EQ(v.a[3], fbits(1.0f));
    EXPECT_EQ(v.stack[0], 0x00FFFFFFu);
    EXPECT_EQ(mem().u8(actor + 0x90), 0u);
    run(vram::actor_command_state, actor, kParts);
    EXPECT_EQ(animate.count(), 3u);
    EXPECT_EQ(animate.calls()[0].a[1], kHeader);
    EXPECT_EQ(mem().u8(actor + 0x91), 0u);
    EXPECT_EQ(run(vram::actor_is_busy, actor), 0u);
}

TEST_F(ScriptedActors, BlendsEndOrTurnIntoAPlay) {
    const uint32_t actor = ready_actor();
    // The first two results serve command 2 and the last two command 3, so each blend is still
    // running on its first frame and completes on its second.
    Fake& blend = fake(vram::model_animate_blend).returns({0, 1, 0, 1});
    run(vram::actor_command_2, actor, kReference, 12);
    run(vram::actor_command_state, actor, kParts);
    EXPECT_EQ(mem().u8(actor + 0x91), 2u);
    const FakeCall& c = blend.calls()[0];
    EXPECT_EQ(c.a[0], kParts);
    EXPECT_EQ(c.a[1], kHeader);
    EXPECT_EQ(c.a[2], 0x00050002u);
    EXPECT_EQ(c.a[3], 1u);
    EXPECT_EQ(c.stack[0], fbits(1.0f));
    EXPECT_EQ(c.stack[1], 12u);
    run(vram::actor_command_state, actor, kParts);
    EXPECT_EQ(mem().u8(actor + 0x91), 0u) << "blend complete";
    run(vram::actor_command_3, actor, kReference, 5);
    run(vram::actor_command_state, actor, kParts);
    EXPECT_EQ(mem().u8(actor + 0x91), 3u);
    run(vram::actor_command_state, actor, kParts);
    // Command 3 does not go idle when its blend completes. It becomes command 1 with bit 1 of
    // +0x90 set, so the next frame would run the play's start step.
    EXPECT_EQ(mem().u8(actor + 0x91), 1u) << "then played";
    EXPECT_EQ(mem().u8(actor + 0x90), 2u);
    // A command without a handler is never cleared.
    mem().u32(0x801832F0 + 8, 0);
    // Handler entry 2 is null now, so the command state calls nothing: the blend count stays at 4
    // and the actor stays busy until it is cleared or given another command.
    run(vram::actor_command_2, actor, kReference, 5);
    for (int frame = 0; frame < 3; ++frame) run(vram::actor_command_state, actor, kParts);
    EXPECT_EQ(mem().u8(actor + 0x91), 2u);
    EXPECT_EQ(blend.count(), 4u);
}

TEST_F(ScriptedActors, RemovedOnTheThirtyFirstFrameAndUsableUntilThen) {
    const uint32_t actor = ready_actor();
    Fake& destroy = fake(vram::object_destroy);
    Fake& set_state = fake(vram::object_set_state);
    // A leftover count, to show that removal restarts the counter at +0x3C. Without the reset the
    // wait would not be 31 frames.
    mem().u16(actor + 0x3C, 77);
    EXPECT_EQ(run(vram::actor_remove, actor), 1u);
    EXPECT_EQ(mem().u16(actor + 0x3C), 0u);
    EXPECT_EQ(set_state.calls().at(0).a[1], vram::actor_remove_state);
    // Each run adds one to the counter, so it stands at 30 here, one short of the destroying
    // frame.
    for (int frame = 1; frame <= 30; ++frame) run(vram::actor_remove_state, actor, kParts);
    EXPECT_EQ(destroy.count(), 0u);
    EXPECT_EQ(run(vram::actor_set_heading, actor, 5), 1u) << "still an actor";
    run(vram::actor_remove_state, actor, kParts);
    ASSERT_EQ(destroy.count(), 1u);
    EXPECT_EQ(destroy.calls()[0].a[0], actor);
    EXPECT_EQ(mem().u16(actor + 0x3C), 31u);
}

TEST_F(ScriptedActors, AttachReleaseNamesTheKindReleaseRoutine) {
    const uint32_t actor = ready_actor();
    const uint32_t other = run(vram::actor_spawn, 4);
    // The 0x4242 shows that +0x72 is copied from the other actor. The 1 shows that bit 15 is added
    // to the flags and does not replace them: 1 becomes 0x8001.
    mem().u16(other + 0x72, 0x4242).u32(actor + 0x2C, 1);
    EXPECT_EQ(run(vram::actor_attach_release, actor, other), 1u);
    EXPECT_EQ(mem().u32(actor + 0x2C), 0x8001u);
    EXPECT_EQ(mem().u32(actor + 0x8C), 0x80126EACu);
    EXPECT_EQ(mem().u16(actor + 0x72), 0x4242u);
}

// An area routine spawns an actor of a synthetic kind, waits until it is
// ready, plays an animation, waits until it is idle and removes it, all
// through the object pass; the model build plants three parts as the kind's.
TEST_F(ScriptedActors, AnAreaRoutineDrivesAnActorThroughTheObjectPass) {
    namespace kp = game::kernel::part;
    plant_area(80, 60);
    // One kind record of 32 bytes. The halfword at +4, the top of the second word, is the kind
    // 0x0123; the record after it gets 0xFFFF in the same place.
    mem().words(0x8017D460, {0x80480100, 0x01230000, 0, 0, 0x03000000, 0, 0x80480200, 0});
    mem().u16(0x8017D460 + 32 + 4, 0xFFFF);
    fake(game::vram::part_enable_table_clear);
    Fake& build = fake(game::vram::actor_model_build).does([](uint8_t* r, vuderu_context* c) {
        const uint32_t actor = static_cast<uint32_t>(c->r4);
        for (uint32_t n = 0; n < 3; ++n) {
            const uint32_t p = 0x80560000 + 0x200 * n;
            for (uint32_t b = 0; b < 0x200; b += 4) vuderu::store_u32(r, p + b, 0);
            vuderu::store_u32(r, p + kp::state, p + 0x100);
            vuderu::store_u32(r, p + kp::owner, actor);
            vuderu::store_u32(r, p + kp::owner_next, n < 2 ? p + 0x200 : 0);
        }
        vuderu::store_u32(r, actor + 0x24, 0x80560000);
        game::call(r, c, vram::object_gather_parts, actor);
        c->r2 = 0;
    });
    fake(vram::set_parts_vector);
    Fake& animate = fake(vram::model_animate).returns({0, 0, 1});

    // The routine is entered afresh on each pass, so its progress is kept out here. The lambda
    // captures it and the frame number by reference, so both must outlive the last pass.
    struct Script {
        uint32_t actor = 0, phase = 0, ready_frame = 0, idle_frame = 0;
    } script;
    uint32_t frame = 0;
    fake(kRoutines + 0x40).does([&script, &frame](uint8_t* r, vuderu_context* c) {
        using game::call;
        switch (script.phase) {
        case 0:
            script.actor = call(r, c, vram::actor_spawn, 0x123);
            script.phase = 1;
            break;
        case 1:
            // The play is commanded only once the ready check passes. If either call fails the
            // phase stays 1, and both are tried again on the next frame.
            if (call(r, c, vram::actor_is_ready, script.actor) == 1 &&
                call(r, c, vram::actor_command_play, script.actor, kReference) == 1) {
                script.ready_frame = frame;
                script.phase = 2;
            }
            break;
        case 2:
            if (call(r, c, vram::actor_is_busy, script.actor) == 0) {
                script.idle_frame = frame;
                call(r, c, vram::actor_remove, script.actor);
                script.phase = 3;
            }
            break;
        }
    });
    run(vram::object_create, object_template(5, 0x41524541, 0x300, 0, kRoutines + 0x40));
    const uint32_t class1 = mem().u32(gs(gs::parent_class1));
    // Fifty passes leave room for the load, three frames of animation and 31 frames of removal.
    // The loop counts in the outer variable so that the script can note when each phase ended.
    for (frame = 1; frame <= 50; ++frame) run(vram::objects_run);
    ASSERT_EQ(script.phase, 3u);
    EXPECT_EQ(build.count(), 1u);
    EXPECT_EQ(mem().u16(0x80560100 + 0x6C) & 4, 4u) << "an opponent-side part";
    EXPECT_GT(script.ready_frame, 2u);
    EXPECT_EQ(animate.count(), 3u);
    EXPECT_GE(script.idle_frame, script.ready_frame + 3);
    EXPECT_TRUE(children(class1).empty()) << "destroyed after 31 frames of removal";
}

}  // namespace
