// Actors' motion and model steps, their per-frame chains, and the game-state
// accessors and kind release: gravity, carry, velocity requests and the
// platform carry against the MIPS oracle's rows; the fade frame by frame; the
// attachment points; every chain's callees in order and its encounter gate for
// phases 0..15 with the flag 0 and 1; the group pause; the release of a kind
// actor; the listing of every routine.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <map>
#include <set>

#include "game/code_files.h"
#include "game/main_section.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/state/actor_chains.h"
#include "game/state/collision_probes.h"
#include "game/vram/collision.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "tests/game/collision_fixture.h"
#include "tests/game/listing_check.h"
#include "tests/game/state/actor_golden.h"

namespace gametest {
namespace {

using namespace game;
namespace ch = game::actor_chains;

// The attachment point test fakes this callee and expects it to get the part array and the slot
// record.
constexpr uint32_t kPointsFinish = game::field_effects::vram::model_extents_update;

// Sets up one actor with a slot record, a part list and up to 30 parts at fixed addresses, and a
// separate root part for the player. The chain and kind release fixtures build on it, so a changed
// offset or address here reaches their expectations too.
class ActorObjects : public CollisionTest {
protected:
    static constexpr uint32_t kActor = 0x80540000;      // the actor object
    // Slot records lie 224 bytes apart, so index 3 gives 0x801BD980 + 672 = 0x801BDC20. The same 3
    // goes into the actor's byte +0x60 and must agree with this address.
    static constexpr uint32_t kSlot = 0x801BD980 + 224 * 3;
    static constexpr uint32_t kPartList = 0x80541000;   // the model's part list words
    static constexpr uint32_t kPartArray = 0x80541800;  // the part array the routines get
    static constexpr uint32_t kParts = 0x80550000;      // part n at +0x100 n, its full record at +0x80
    static constexpr uint32_t kPlayerPart = 0x80548000;

    // Fake memory is written field by field because the routines under test read raw offsets. The
    // actor is cleared first, so a field that a test does not set starts at zero.
    ActorObjects() {
        mem().fill(kActor, 0x100, 0);
        // The actor names its slot twice, as a pointer at +0x5C and as an index at +0x60. The
        // release tests need both: the record is cleared, and the index picks the slot's byte at
        // 0x801BEB00 + 3.
        mem().u32(kActor + 0x5C, kSlot).u8(kActor + 0x60, 3);
        mem().fill(kSlot, 224, 0);
        mem().u32(kSlot + 4, kPartList);
        // With 26 parts, part 24 exists, which the seventh attachment point needs. With 22 parts
        // that point is dropped.
        parts(26);
        mem().fill(kPlayerPart, 0x200, 0);
        // The player's full record lies 0x100 past its part, not 0x80 as for the actor's parts.
        // The velocity test writes the heading there and the push-out test the position.
        mem().u32(kPlayerPart + 0x2C, kPlayerPart + 0x100).u32(gs(gs::player_root_part), kPlayerPart);
    }
    // Only the count in the slot record depends on n. All 30 parts are cleared and linked again
    // whatever n is, so a test can look at parts past the count, but a call also wipes part fields
    // set earlier.
    void parts(uint32_t n) {
        mem().u16(kSlot + 0x0C, static_cast<uint16_t>(n));
        for (uint32_t i = 0; i < 30; ++i) {
            const uint32_t p = kParts + 0x100 * i;
            mem().fill(p, 0x100, 0);
            // Each part points at its full record through +0x2C and back at the actor through
            // +0x18. The list word is the plain index with its top bit clear; the fade test sets
            // that bit to have a part skipped.
            mem().u32(p + 0x2C, p + 0x80).u32(p + 0x18, kActor).u32(kPartArray + 4 * i, p).u32(kPartList + 4 * i, i);
        }
        // The first part. The chains return before their first step when this word is zero.
        mem().u32(kActor + 0x24, kParts);
    }
    uint32_t part(uint32_t n) const { return kParts + 0x100 * n; }
    // The full record, where position, fade byte and attachment points lie. The visible byte +0x22
    // and the word +0x1C are in the part itself, so part(n) and state(n) must not be mixed up.
    uint32_t state(uint32_t n) const { return part(n) + 0x80; }
    uint32_t root() const { return state(0); }
    // Writes flag and phase together, so that a loop over phases never runs with a flag left from
    // the case before.
    void encounter(uint8_t flag, uint8_t phase) {
        mem().u8(gs(gs::encounter_flag), flag).u8(gs(gs::encounter_phase), phase);
    }
};

// ---- Motion steps ----------------------------------------------------------

TEST_F(ActorObjects, GravityStepMatchesTheOracle) {
    // Speeds go in and come out as raw 32-bit patterns, so a result that differs only in its last
    // bit fails.
    for (const auto& row : actor_golden::kGravity) {
        // Bit 0x40 of +0x2C switches gravity on, bit 4 of +0x30 is the settle case and +0x3E holds
        // the strength.
        mem().u32(kActor + 0x2C, 0x40).u32(kActor + 0x30, row.settle ? 4 : 0).u8(kActor + 0x3E, row.strength);
        mem().u32(kActor + 0x44, row.vy);
        run(vram::object_gravity_step, kActor);
        EXPECT_EQ(mem().u32(kActor + 0x44), row.out)
            << int(row.strength) << " " << std::bit_cast<float>(row.vy) << " " << row.settle;
    }
    // The Part's two examples, and no gravity bit.
    mem().u32(kActor + 0x30, 0).u8(kActor + 0x3E, 25).f32(kActor + 0x44, -9.95f);
    run(vram::object_gravity_step, kActor);
    EXPECT_EQ(f32(kActor + 0x44), -10.0f);
    // Even at strength 0 the settle bit changes the speed: -0.2 is expected to become -0.5.
    mem().u32(kActor + 0x30, 4).u8(kActor + 0x3E, 0).f32(kActor + 0x44, -0.2f);
    run(vram::object_gravity_step, kActor);
    EXPECT_EQ(f32(kActor + 0x44), -0.5f);
    // 0xBF is every bit of the low byte except 0x40, so no neighbouring bit can stand in for the
    // gravity bit. The speed stays at 1.0.
    mem().u32(kActor + 0x2C, 0xBF).u8(kActor + 0x3E, 25).f32(kActor + 0x44, 1.0f);
    run(vram::object_gravity_step, kActor);
    EXPECT_EQ(f32(kActor + 0x44), 1.0f);
}

TEST_F(ActorObjects, CarryStepSumsInDoubleAndPlatformCarryInSingle) {
    // Each row gives one position and one carry value, used for all three axes and run through
    // both routines. The expected bits are listed separately for each routine.
    for (const auto& row : actor_golden::kCarry) {
        // Bit 0x80 lets the object's own carry run; the check after the loop uses 0x7F to show
        // that the bits below it do not.
        mem().u32(kActor + 0x2C, 0x80);
        for (uint32_t i = 0; i < 3; ++i) mem().u32(root() + 4 + 4 * i, row.p).u32(probes::kCarry + 4 * i, row.c);
        run(vram::object_carry_step, kActor);
        for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(mem().u32(root() + 4 + 4 * i), row.double_sum);
        // The player side's actor on a platform.
        mem().u32(gs(gs::player_object), kActor).u32(kActor + 0x2C, 0);
        // The position is set back to row.p, or the second routine would add to the first one's
        // result. The platform's motion also comes from a different vector than the object's
        // carry.
        for (uint32_t i = 0; i < 3; ++i) mem().u32(root() + 4 + 4 * i, row.p).u32(gs(ch::kPlatformMotion) + 4 * i, row.c);
        // 40 is the one answer for which the next test sees the platform move the actor.
        fake(ch::kFieldPlayerAction).returns({40});
        run(vram::player_platform_carry, kActor);
        for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(mem().u32(root() + 4 + 4 * i), row.single_sum);
    }
    mem().u32(kActor + 0x2C, 0x7F).f32(root() + 4, 1.0f).f32(probes::kCarry, 5.0f);
    run(vram::object_carry_step, kActor);
    EXPECT_EQ(f32(root() + 4), 1.0f) << "without bit 0x80";
}

TEST_F(ActorObjects, PlatformCarryOnlyForThePlayerSideOnActionForty) {
    auto& action = fake(ch::kFieldPlayerAction);
    // Only the x motion is set, so x alone tells whether the carry ran: 2.0 when it did, 0.0 when
    // it did not.
    mem().f32(gs(ch::kPlatformMotion), 2.0f);
    struct Case {
        uint32_t player_object, answer;
        float x;
    } cases[] = {{kActor, 40, 2.0f}, {kActor, 39, 0.0f}, {kActor + 0x100, 40, 0.0f}, {0, 40, 0.0f}};
    // The first case meets both conditions. The others break one each: action 39, another object
    // as the player's, and no player object at all.
    for (const Case& c : cases) {
        mem().u32(gs(gs::player_object), c.player_object).f32(root() + 4, 0.0f);
        action.returns({c.answer});
        run(vram::player_platform_carry, kActor);
        EXPECT_EQ(f32(root() + 4), c.x) << std::hex << c.player_object << " " << std::dec << c.answer;
    }
}

TEST_F(ActorObjects, FadeOutAndInFrameByFrame) {
    parts(5);
    mem().u32(kPartList + 4 * 3, 0x80000000);  // part 3 is skipped
    // The byte at +0x4B falls by 25 a frame: 60, 35, 10. The third step would give -15, which as a
    // byte would be 241, so the step has to stop at 0.
    for (uint32_t n = 0; n < 5; ++n) mem().u8(state(n) + 0x4B, 60).u32(state(n) + 0x24, 0x11);
    // The slot's byte +0x9C is the fade mode: 1 fades out, 2 waits at the end, 3 fades in and 0 is
    // reached when the fade in is complete.
    mem().u8(kSlot + 0x9C, 1);
    const uint8_t out[] = {35, 10, 0};
    for (int f = 0; f < 3; ++f) {
        run(vram::actor_fade_step, kActor, kPartArray);
        for (uint32_t n : {1u, 2u, 4u}) {
            EXPECT_EQ(mem().u8(state(n) + 0x4B), out[f]) << "frame " << f << " part " << n;
            EXPECT_EQ(mem().u32(state(n) + 0x30), 0xC017BAD8u);
            // Bit 0x100 is added to the word and the bits already there are kept: 0x11 becomes
            // 0x111. Repeating it in later frames changes nothing.
            EXPECT_EQ(mem().u32(state(n) + 0x24), 0x111u);
        }
        // The mode moves on in the same frame in which the byte reaches 0, not one frame later.
        EXPECT_EQ(mem().u8(kSlot + 0x9C), f == 2 ? 2u : 1u);
    }
    // Part 0 is left out of the fade although its list word is clear; part 3 is left out because
    // of its top bit.
    for (uint32_t n : {0u, 3u}) {
        EXPECT_EQ(mem().u8(state(n) + 0x4B), 60u) << "part " << n << " never changes";
        EXPECT_EQ(mem().u32(state(n) + 0x24), 0x11u);
        EXPECT_EQ(mem().u32(state(n) + 0x30), 0u);
    }
    run(vram::actor_fade_step, kActor, kPartArray);
    EXPECT_EQ(mem().u8(state(1) + 0x4B), 0u) << "mode 2 waits";
    // In from 210: 235, then 255 with the mode back to 0.
    mem().u8(state(1) + 0x4B, 210).u8(kSlot + 0x9C, 3);
    run(vram::actor_fade_step, kActor, kPartArray);
    // Only part 1 was set to 210, while part 2 still held 0. Part 2 at 235 shows that the step
    // takes the value from part 1 and writes it to the other fading parts.
    EXPECT_EQ(mem().u8(state(2) + 0x4B), 235u);
    EXPECT_EQ(mem().u8(kSlot + 0x9C), 3u);
    run(vram::actor_fade_step, kActor, kPartArray);
    // 235 + 25 would be 260, so the step stops at 255, and the mode returns to 0 in that same
    // frame.
    EXPECT_EQ(mem().u8(state(2) + 0x4B), 255u);
    EXPECT_EQ(mem().u8(kSlot + 0x9C), 0u);
}

TEST_F(ActorObjects, FadeAdvancesInEncounterPhasesOneToNineOnly) {
    parts(3);
    // Flag 2 is included because the gate compares with 1 exactly: for 0 and 2 the fade runs in
    // every phase.
    for (uint8_t flag : {0, 1, 2})
        for (uint8_t phase = 0; phase < 16; ++phase) {
            encounter(flag, phase);
            // Byte and mode are set again for each pair of flag and phase, since a step that ran
            // has already lowered the byte. One step takes 100 to 75; a held one leaves 100.
            mem().u8(state(1) + 0x4B, 100).u8(kSlot + 0x9C, 1);
            run(vram::actor_fade_step, kActor, kPartArray);
            const bool runs = flag != 1 || (phase >= 1 && phase <= 9);
            EXPECT_EQ(mem().u8(state(1) + 0x4B), runs ? 75u : 100u) << int(flag) << " " << int(phase);
        }
}

TEST_F(ActorObjects, AttachmentPointsInTheirScenes) {
    auto& point = fake(vram::model_point_world_position);
    auto& finish = fake(kPointsFinish);
    // The three conditions for any point: a nonzero +0x1C and a visible byte +0x22 in the root
    // part, and the ready byte +0x63 in the actor. The later blocks take them away again.
    mem().u32(part(0) + 0x1C, 1).u8(part(0) + 0x22, 1).u8(kActor + 0x63, 1);
    // Three different values, so that a swapped axis shows. The routine copies the root position
    // into the slot record from +0xA4 on.
    mem().f32(root() + 4, 7).f32(root() + 8, 8).f32(root() + 12, 9);
    for (uint16_t scene = 0; scene < 20; ++scene) {
        // Cleared for each scene, or the 7.0 copied in scene 4 would still be there in scene 6 and
        // look like a copy.
        mem().u16(gs(gs::scene_id), scene).f32(kSlot + 0xA4, 0);
        const std::size_t before = point.count();
        run(vram::actor_point_positions, kPartArray, kSlot);
        const bool listed = scene == 4 || scene == 5 || scene == 10 || scene == 11 || scene == 15;
        EXPECT_EQ(point.count() > before, listed) << scene;
        EXPECT_EQ(f32(kSlot + 0xA4), listed ? 7.0f : 0.0f) << scene;
    }
    // Scene 4, 26 parts: seven points in order, the last for part 24; then the finish.
    mem().u16(gs(gs::scene_id), 4);
    // The fake keeps its calls from the scene loop above, so the checks count from here instead of
    // from zero.
    const std::size_t from = point.count();
    run(vram::actor_point_positions, kPartArray, kSlot);
    // Each pair is a part index and the number passed as the fourth argument. The order is the
    // routine's own and does not follow the part numbers, so the calls are compared one by one.
    const uint32_t want[][2] = {{9, 28}, {12, 29}, {15, 30}, {18, 31}, {6, 32}, {1, 25}, {24, 33}};
    ASSERT_EQ(point.count() - from, 7u);
    for (uint32_t i = 0; i < 7; ++i) {
        const FakeCall& c = point.calls()[from + i];
        // The first argument is the address of the point at +0xA4 in the part's full record, not
        // the part itself.
        EXPECT_EQ(c.a[0], state(want[i][0]) + 0xA4);
        EXPECT_EQ(c.a[1], kPartArray);
        EXPECT_EQ(c.a[2], kSlot);
        EXPECT_EQ(c.a[3], want[i][1]);
    }
    EXPECT_EQ(finish.calls().back().a[0], kPartArray);
    EXPECT_EQ(finish.calls().back().a[1], kSlot);
    EXPECT_EQ(mem().u32(kSlot + 0xA8), std::bit_cast<uint32_t>(8.0f));
    // 22 parts: six points.
    mem().u16(kSlot + 0x0C, 22);
    // Part 24 lies past a count of 22, so its point is dropped; the other six use parts up to 18.
    const std::size_t six = point.count();
    run(vram::actor_point_positions, kPartArray, kSlot);
    EXPECT_EQ(point.count() - six, 6u);
    // Not visible: the parts' +0x1C cleared, no points.
    mem().u8(part(0) + 0x22, 0);
    // 5 marks 25 parts while the count is still 22. Parts 0 to 21 must come back as 0 and parts 22
    // to 24 must keep the 5, which shows that the clearing follows the count.
    for (uint32_t n = 0; n < 25; ++n) mem().u32(part(n) + 0x1C, 5);
    const std::size_t none = point.count();
    run(vram::actor_point_positions, kPartArray, kSlot);
    EXPECT_EQ(point.count(), none);
    for (uint32_t n = 0; n < 25; ++n) EXPECT_EQ(mem().u32(part(n) + 0x1C), n < 22 ? 0u : 5u) << n;
    // Nothing without the ready byte, a root +0x1C, the record or the parts.
    mem().u8(part(0) + 0x22, 1).u32(part(0) + 0x1C, 1).u8(kActor + 0x63, 0);
    run(vram::actor_point_positions, kPartArray, kSlot);
    mem().u8(kActor + 0x63, 1).u32(part(0) + 0x1C, 0);
    run(vram::actor_point_positions, kPartArray, kSlot);
    run(vram::actor_point_positions, 0, kSlot);
    run(vram::actor_point_positions, kPartArray, 0);
    EXPECT_EQ(point.count(), none);
}

// ---- Velocity requests -----------------------------------------------------

TEST_F(ActorObjects, VelocityRequestsMatchTheOracle) {
    // The velocity routine reads its constants from memory, so they have to be in place before the
    // golden rows are run. The expected bits hold for these values only.
    mem().f32(0x8018D564, 4.5f).f32(0x8018D568, 3.5f).f32(0x8018D590, 1.75f);
    const double doubles[] = {1.1, 1.3, 0.7, 0.9, 1.7, 2.3};
    for (uint32_t i = 0; i < 6; ++i) {
        const uint64_t b = std::bit_cast<uint64_t>(doubles[i]);
        // A double is stored as two words, the high one at the lower address, in the big-endian
        // order of the MIPS.
        mem().u32(ch::kVelocityDoubles[i], static_cast<uint32_t>(b >> 32)).u32(ch::kVelocityDoubles[i] + 4, static_cast<uint32_t>(b));
    }
    for (const auto& row : actor_golden::kVelocity) {
        // The heading comes from the player's full record, not from the actor whose velocity is
        // set. The cast keeps the low 16 bits.
        mem().u16(kPlayerPart + 0x100 + 0x12, static_cast<uint16_t>(row.heading)).u16(gs(gs::field_sub_mode), static_cast<uint16_t>(row.sub_mode));
        // The velocity starts at values that are easy to recognise, so a component that a code
        // leaves alone has to come out with its old bits.
        mem().f32(kActor + 0x40, 9.0f).f32(kActor + 0x44, 0.3f).f32(kActor + 0x48, 9.0f).u8(kActor + 0x3F, static_cast<uint8_t>(row.code));
        run(vram::object_velocity_request_step, kActor);
        SCOPED_TRACE(::testing::Message() << "code " << row.code << " heading " << row.heading << " sub " << row.sub_mode);
        EXPECT_EQ(mem().u32(kActor + 0x40), row.x);
        EXPECT_EQ(mem().u32(kActor + 0x44), row.y);
        EXPECT_EQ(mem().u32(kActor + 0x48), row.z);
        // A request is used once: the code is cleared, or the next frame would apply it again.
        EXPECT_EQ(mem().u8(kActor + 0x3F), 0u);
    }
    // These codes leave the velocity alone, yet the code byte is still cleared.
    for (uint8_t code : {0, 12, 255}) {
        mem().f32(kActor + 0x40, 9.0f).f32(kActor + 0x44, 0.3f).u8(kActor + 0x3F, code);
        run(vram::object_velocity_request_step, kActor);
        EXPECT_EQ(f32(kActor + 0x40), 9.0f) << int(code);
        EXPECT_EQ(f32(kActor + 0x44), 0.3f) << int(code);
        EXPECT_EQ(mem().u8(kActor + 0x3F), 0u);
    }
}

// ---- Chains ------------------------------------------------------------------

// Every callee of the chains faked, recording the order of calls.
class ActorChains : public ActorObjects {
protected:
    ActorChains() {
        // The names are used in the expected lists. Similar ones stand for different routines:
        // probes9 is the field's probe builder, probes the object's own, and the same goes for
        // collision9 and collision.
        const std::pair<uint32_t, const char*> callees[] = {
            {vram::model_animation_step, "frames"},     {vram::encounter_pair_update, "pair"},
            {vram::object_velocity_request_step, "request"}, {vram::object_fall_step, "fall"},
            {vram::object_gravity_step, "gravity"},     {vram::object_apply_velocity, "velocity"},
            {vram::object_carry_step, "carry"},         {vram::player_platform_carry, "platform"},
            {vram::point_hit_test, "push"},             {ch::kBuildCollisionProbes, "probes9"},
            {ch::kFieldCollisionStep, "collision9"},    {vram::actor_fade_step, "fade"},
            {vram::actor_point_positions, "points"},    {vram::collision_shape_follow_part, "save"},
            {vram::object_pause_by_group, "pause"},     {vram::actor_face_tick, "face"},
            {ch::kActorRecordUpdate, "record9"},        {vram::object_build_probe_points, "probes"},
            {vram::object_collision_step, "collision"}, {ch::kEncounterSideUpdate, "side11"},
            {ch::kEncounterFieldUpdate, "encounter9"},
        };
        for (const auto& [at, name] : callees) {
            const std::string n = name;
            // The name is captured by value, because the loop's string is gone by the time the
            // fake is called.
            fakes[n] = &fake(at).does([this, n](uint8_t*, vuderu_context* c) {
                order.push_back(n);
                // r2 carries the return value. push_hit is read at call time, so a test can switch
                // the hit on between two runs; the other steps answer 0.
                c->r2 = n == "push" ? push_hit : 0;
            });
        }
    }
    // Runs one routine and returns the names of the steps it called. Only the order list is
    // cleared; each fake keeps its earlier calls, which is why the tests look at calls().back()
    // for arguments.
    std::vector<std::string> chain(uint32_t routine) {
        order.clear();
        run(routine, kActor, kPartArray);
        return order;
    }
    std::map<std::string, Fake*> fakes;
    std::vector<std::string> order;
    uint32_t push_hit = 0;
};

using Steps = std::vector<std::string>;

TEST_F(ActorChains, EachChainCallsItsStepsInOrder) {
    // The frames step comes first here and in the motion update, but next to last in routine C.
    // The order counts as much as the set of steps, so the whole list is compared.
    EXPECT_EQ(chain(vram::actor_field_update), (Steps{"frames", "pair", "request", "fall", "velocity", "carry", "platform",
                                                       "push", "probes9", "collision9", "fade"}));
    EXPECT_EQ(chain(vram::actor_routine_a), (Steps{"points", "save", "pause", "face", "record9"}));
    EXPECT_EQ(chain(vram::actor_routine_c),
              (Steps{"pair", "gravity", "velocity", "carry", "probes", "collision", "frames", "fade"}));
    EXPECT_EQ(chain(vram::actor_motion_update), (Steps{"frames", "gravity", "velocity", "carry", "probes", "collision"}));
    // Here the pause comes before the save; routine A above does them the other way round.
    EXPECT_EQ(chain(vram::object_pause_and_save), (Steps{"pause", "save"}));
    // Arguments: the field's probes in set 1, the record update with the slot record.
    EXPECT_EQ(fakes["probes9"]->calls().back().a[1], 1u);
    // The object's own probe builder also gets 1 as its second argument.
    EXPECT_EQ(fakes["probes"]->calls().back().a[1], 1u);
    EXPECT_EQ(fakes["record9"]->calls().back().a[1], kSlot);
    EXPECT_EQ(fakes["points"]->calls().back().a[0], kPartArray);
    EXPECT_EQ(fakes["points"]->calls().back().a[1], kSlot);
    EXPECT_EQ(fakes["fade"]->calls().back().a[1], kPartArray);
    // No first part: none of them does anything.
    mem().u32(kActor + 0x24, 0);
    // An empty list means that the routine returned before its first step.
    for (uint32_t r : {vram::actor_field_update, vram::actor_routine_a, vram::actor_routine_c, vram::actor_motion_update})
        EXPECT_TRUE(chain(r).empty()) << std::hex << r;
}

TEST_F(ActorChains, FieldUpdateWhileTheAreaWaitsStepsOnlyTheFrames) {
    // Bit 0x10 of the player's state bits makes the area wait.
    mem().u16(gs(gs::player_state_bits), 0x10);
    EXPECT_EQ(chain(vram::actor_field_update), (Steps{"frames"}));
    // Support update: the field's probes skipped while waiting; the vector still zeroed.
    mem().f32(gs(ch::kSupportVector), 5.0f);
    // The pause step still runs while the area waits. The 5.0 put in before makes the zeroing of
    // the support vector visible.
    EXPECT_EQ(chain(vram::actor_support_update), (Steps{"pause"}));
    EXPECT_EQ(f32(gs(ch::kSupportVector)), 0.0f);
    mem().u16(gs(gs::player_state_bits), 0);
    EXPECT_EQ(chain(vram::actor_support_update), (Steps{"pause", "probes9"}));
    // The support update passes 0 where the field update passes 1, so the two runs use different
    // probe sets.
    EXPECT_EQ(fakes["probes9"]->calls().back().a[1], 0u) << "set 0 of the field";
}

TEST_F(ActorChains, PushOutMovesThePlayerToTheResolvedPosition) {
    const uint32_t p = kPlayerPart + 0x100;
    mem().f32(p + 4, 1).f32(p + 8, 2).f32(p + 12, 3);
    // The resolved position is filled in before the first run too, so that run shows that it is
    // ignored without a hit.
    mem().f32(gs(gs::query_resolved), 4).f32(gs(gs::query_resolved) + 4, 5).f32(gs(gs::query_resolved) + 8, 6);
    chain(vram::actor_field_update);
    EXPECT_EQ(f32(p + 4), 1.0f) << "no hit";
    // The MIPS calling convention passes the first two floats in f12 and f14 and the third in the
    // integer register a2, so z is compared as raw bits.
    EXPECT_EQ(fakes["push"]->calls().back().f12, 1.0f);
    EXPECT_EQ(fakes["push"]->calls().back().f14, 2.0f);
    EXPECT_EQ(fakes["push"]->calls().back().a[2], std::bit_cast<uint32_t>(3.0f));
    push_hit = 1;
    // Only the hit answer has changed since the first run, so the move from 1, 2, 3 to 4, 5, 6
    // comes from it alone.
    chain(vram::actor_field_update);
    EXPECT_EQ(vec(p + 4).x, 4.0f);
    EXPECT_EQ(vec(p + 4).y, 5.0f);
    EXPECT_EQ(vec(p + 4).z, 6.0f);
}

TEST_F(ActorChains, EncounterGatesByPhase) {
    struct Gate {
        uint32_t routine;
        // A step that lies behind the routine's gate. Whether it appears in the chain tells
        // whether the gate was open.
        const char* after_gate;
        // The phases that open the gate while the encounter flag is 1. Routine A has phase 8 as
        // well, which the other two lack.
        std::set<int> phases;
    } gates[] = {
        {vram::actor_field_update, "fade", {5, 7, 10, 11}},
        {vram::actor_routine_a, "save", {5, 7, 8, 10, 11}},
        {vram::actor_routine_c, "gravity", {5, 7, 10, 11}},
    };
    for (const Gate& g : gates)
        for (uint8_t flag : {0, 1})
            for (uint8_t phase = 0; phase < 16; ++phase) {
                encounter(flag, phase);
                const Steps s = chain(g.routine);
                const bool called = std::find(s.begin(), s.end(), g.after_gate) != s.end();
                // With flag 0 the phase does not matter; with flag 1 only the listed phases let
                // the step run.
                EXPECT_EQ(called, flag == 0 || g.phases.count(phase) != 0)
                    << std::hex << g.routine << std::dec << " flag " << int(flag) << " phase " << int(phase);
            }
    // Motion update has no gate.
    encounter(1, 0);
    // Flag 1 in phase 0 closes the three gates above, yet all six steps of the motion update run.
    EXPECT_EQ(chain(vram::actor_motion_update).size(), 6u);
}

TEST_F(ActorChains, SupportVectorBetweenPartSixsPoints) {
    // The switch and the visible byte of part 0 must both be set for the vector to be computed.
    mem().u8(gs(gs::support_switch), 1).u8(part(0) + 0x22, 1);
    const float p[] = {1.0f, 16777216.0f, -3.0f}, q[] = {2.0f, 1.0f, 0.5f};
    // The vector is the midpoint of two points in part 6's full record, at +0x98 and +0xA4. For x
    // that is (1 + 2) / 2 = 1.5 and for z (-3 + 0.5) / 2 = -1.25.
    for (uint32_t i = 0; i < 3; ++i) mem().f32(state(6) + 0x98 + 4 * i, p[i]).f32(state(6) + 0xA4 + 4 * i, q[i]);
    for (uint8_t mode : {0, 1, 2, 4}) {
        // 99 is a leftover from an earlier frame. In modes 1 and 4 it must turn into 0, because
        // the vector is zeroed before the mode is looked at.
        mem().u8(kSlot + 0x74, mode).f32(gs(ch::kSupportVector), 99.0f);
        // The mode decides only about the vector; the calls are the same in all four modes.
        EXPECT_EQ(chain(vram::actor_support_update), (Steps{"pause", "probes9", "points", "face", "record9"}));
        const bool set = mode == 0 || mode == 2;
        EXPECT_EQ(f32(gs(ch::kSupportVector)), set ? 1.5f : 0.0f) << int(mode);
        EXPECT_EQ(f32(gs(ch::kSupportVector) + 4), set ? 8388608.0f : 0.0f) << "the sum in single: 2^24 + 1 is 2^24";
        EXPECT_EQ(f32(gs(ch::kSupportVector) + 8), set ? -1.25f : 0.0f);
    }
    mem().u8(part(0) + 0x22, 0).u8(kSlot + 0x74, 0);
    chain(vram::actor_support_update);
    EXPECT_EQ(f32(gs(ch::kSupportVector)), 0.0f) << "part 0 not visible";
    mem().u8(gs(gs::support_switch), 0);
    // With the switch off the chain ends after the probes, without points, face or record update.
    EXPECT_EQ(chain(vram::actor_support_update), (Steps{"pause", "probes9"}));
}

TEST_F(ActorObjects, EncounterPairUpdateNeedsBothSidesReady) {
    auto& side = fake(ch::kEncounterSideUpdate);
    auto& field = fake(ch::kEncounterFieldUpdate);
    const uint32_t other = 0x80545000;
    mem().fill(other, 0x100, 0);
    // Sets up a state in which the update runs. Each case starts from it and spoils one thing, so
    // a case that still makes a call points at that one condition.
    const auto ready = [&] {
        encounter(1, 5);
        mem().u8(kSlot + 0x74, 0).u32(gs(gs::player_object), kActor).u32(gs(gs::player_root_part), kPlayerPart);
        // The other root part is only a nonzero address here; this test puts no record behind it.
        mem().u32(gs(gs::other_object), other).u32(gs(ch::kOtherRootPart), 0x80546000);
        mem().u8(kActor + 0x63, 1).u8(other + 0x63, 1);
    };
    struct Case {
        const char* what;
        std::function<void()> spoil;
    } cases[] = {
        {"actor mode 4", [&] { mem().u8(kSlot + 0x74, 4); }},
        {"no encounter", [&] { encounter(0, 5); }},
        {"flag 2", [&] { encounter(2, 5); }},
        {"phase 0", [&] { encounter(1, 0); }},
        {"phase 14", [&] { encounter(1, 14); }},
        {"no player object", [&] { mem().u32(gs(gs::player_object), 0); }},
        {"no player root part", [&] { mem().u32(gs(gs::player_root_part), 0); }},
        {"no other object", [&] { mem().u32(gs(gs::other_object), 0); }},
        {"no other root part", [&] { mem().u32(gs(ch::kOtherRootPart), 0); }},
        {"player side not ready", [&] { mem().u8(kActor + 0x63, 0); }},
        {"other side not ready", [&] { mem().u8(other + 0x63, 0); }},
    };
    // The two counts are never reset, so once one case makes a call, the cases after it fail as
    // well. The first one reported is the one to look at.
    for (const Case& c : cases) {
        ready();
        c.spoil();
        run(vram::encounter_pair_update, kActor, kPartArray);
        EXPECT_EQ(side.count() + field.count(), 0u) << c.what;
    }
    // 1 and 13 are the ends of the accepted range; the cases above reject 0 and 14. Slot mode 2 is
    // accepted as well, unlike mode 4.
    for (uint8_t phase : {1, 13}) {
        ready();
        encounter(1, phase);
        mem().u8(kSlot + 0x74, 2);
        run(vram::encounter_pair_update, kActor, kPartArray);
    }
    ASSERT_EQ(side.count(), 2u);
    ASSERT_EQ(field.count(), 2u);
    EXPECT_EQ(side.calls()[0].a[0], kActor);
    EXPECT_EQ(side.calls()[0].a[1], kPartArray);
    EXPECT_EQ(field.calls()[0].a[1], kPartArray);
}

TEST_F(ActorObjects, PauseByGroup) {
    // An actor is paused when bit 0x8000 of its flags is set and its group shares a bit with the
    // mask. 3 & 2 = 2 pauses, 3 & 4 = 0 does not.
    struct Case {
        uint32_t flags;
        uint16_t mask, group;
        bool paused;
    } cases[] = {{0x8000, 0x0003, 0x0002, true}, {0x8000, 0x0003, 0x0004, false}, {0x8000, 0, 0xFFFF, false},
                 {0x0000, 0xFFFF, 0xFFFF, false}, {0x8100, 0x8000, 0x8000, true}};
    // Starting at 0xFFFE, the five cases count to 0xFFFF, 0, 1, 2 and 3, so the wrap of the 16-bit
    // counter falls inside the loop.
    uint16_t calls = 0xFFFE;
    mem().u16(gs(ch::kPauseCalls), calls);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.flags << " " << c.mask << " " << c.group);
        mem().u32(kActor + 0x2C, c.flags).u16(gs(gs::pause_mask), c.mask).u16(kActor + 0x72, c.group);
        mem().u32(kActor + 0x18, 0x80400000).u32(kActor + 0x1C, 0x80400010).u32(kActor + 0x20, 0x80400020);
        // The routine that takes the place of the state at +0x1C during a pause.
        mem().u32(kActor + 0x8C, 0x80400030);
        // The carry vector is filled again for each case, since an actor that is not paused has it
        // zeroed.
        mem().f32(probes::kCarry, 1).f32(probes::kCarry + 4, 2).f32(probes::kCarry + 8, 3);
        run(vram::object_pause_by_group, kActor);
        EXPECT_EQ(mem().u16(gs(ch::kPauseCalls)), static_cast<uint16_t>(++calls)) << "counted, wrapping";
        EXPECT_EQ(mem().u32(kActor + 0x18), 0x80400000u) << "routine A untouched";
        EXPECT_EQ(mem().u32(kActor + 0x1C), c.paused ? 0x80400030u : 0x80400010u);
        // The pause bit is 0x00800000: 0x80400020 becomes 0x80C00020. The address below it stays
        // readable, so clearing the bit brings routine C back.
        EXPECT_EQ(mem().u32(kActor + 0x20), c.paused ? 0x80C00020u : 0x80400020u);
        EXPECT_EQ(f32(probes::kCarry + 4), c.paused ? 2.0f : 0.0f);
    }
    // Resumed: both bits cleared even when never set; no first part: nothing but the count.
    mem().u32(kActor + 0x2C, 0).u32(kActor + 0x1C, 0x80C00010).u32(kActor + 0x20, 0x80C00020);
    // The flag word is 0, so this is the resume path: 0x80C00010 goes back to 0x80400010.
    run(vram::object_pause_by_group, kActor);
    EXPECT_EQ(mem().u32(kActor + 0x1C), 0x80400010u);
    EXPECT_EQ(mem().u32(kActor + 0x20), 0x80400020u);
    mem().u32(kActor + 0x24, 0).u32(kActor + 0x1C, 0x80C00010).f32(probes::kCarry, 1);
    // Without a first part the routine changes neither the state word nor the carry vector, so a
    // pause bit that is already set stays set.
    run(vram::object_pause_by_group, kActor);
    EXPECT_EQ(mem().u32(kActor + 0x1C), 0x80C00010u);
    EXPECT_EQ(f32(probes::kCarry), 1.0f);
}

TEST_F(ActorObjects, APausedRoutineIsNotRunByTheObjectPass) {
    // This test uses a really created object and the real object pass, to show that the words
    // written by the pause have the intended effect there.
    init_objects();
    auto& a = fake(kRoutines), &st = fake(kRoutines + 0x10), &c = fake(kRoutines + 0x20), &paused = fake(kRoutines + 0x30);
    const uint32_t o = run(vram::object_create, object_template(1, 0x41435452, 0x100, kRoutines, kRoutines + 0x10,
                                                                 kRoutines + 0x20));
    // A first part is needed, because the pause step leaves an object without one alone. Flag
    // 0x8000 and group 1 match the mask set next.
    mem().u32(o + 0x24, kParts).u32(o + 0x2C, 0x8000).u16(o + 0x72, 1).u32(o + 0x8C, kRoutines + 0x30);
    mem().u16(gs(gs::pause_mask), 1);
    run(vram::object_pause_by_group, o);
    run(vram::objects_run);
    // Routine A runs even during a pause, as its word is not touched.
    EXPECT_EQ(a.count(), 1u);
    EXPECT_EQ(st.count(), 0u);
    EXPECT_EQ(paused.count(), 1u) << "the pause routine as the state";
    EXPECT_EQ(c.count(), 0u) << "routine C carries the pause bit";
}

// ---- Game-state accessors and kind release -------------------------------------

TEST_F(ActorObjects, RestoreSoundPlayersReplaysTheFourSavedIds) {
    auto& play = fake(vram::sound_play_grouped);
    // The saved ids are 16-bit values, so the four lie two bytes apart.
    for (uint32_t p = 0; p < 4; ++p) mem().u16(gs(gs::sound_players) + 2 * p, static_cast<uint16_t>(0x100 + p));
    EXPECT_EQ(run(vram::restore_sound_players), 1u);
    ASSERT_EQ(play.count(), 4u);
    for (uint32_t p = 0; p < 4; ++p) EXPECT_EQ(play.calls()[p].a[0], 0x100 + p);
    for (uint32_t p = 0; p < 4; ++p) mem().u16(gs(gs::sound_players) + 2 * p, 0);
    EXPECT_EQ(run(vram::restore_sound_players), 1u) << "four saved zeros";
    // Calls 4 to 7 belong to the second run, because the fake keeps the first four.
    for (uint32_t p = 4; p < 8; ++p) EXPECT_EQ(play.calls()[p].a[0], 0u) << "the zeros go to the driver, which plays nothing";
}

TEST_F(ActorObjects, SmallAccessors) {
    // 0xFF shows that the byte is returned without sign: 255, not -1.
    for (uint8_t v : {0, 1, 0xFF}) {
        mem().u8(0x801BBF90, v);
        EXPECT_EQ(run(vram::get_encounter_flag), v);
    }
    mem().u32(0x8017AA90, 0x12345678);
    EXPECT_EQ(run(vram::frame_time_minimum_get), 0x12345678u);
    mem().fill(0x801BCDF8, 100, 0xFF);
    run(vram::event_flag3_clear, 9);
    // Flag 9 is bit 1 of byte 1, so 0xFF becomes 0xFD there. The other 99 bytes are compared too,
    // to catch a write in the wrong place.
    for (uint32_t b = 0; b < 100; ++b) EXPECT_EQ(mem().u8(0x801BCDF8 + b), b == 1 ? 0xFDu : 0xFFu) << b;
    mem().u8(0x801BCDF8, 0xFF);
    run(vram::event_flag3_clear, static_cast<uint32_t>(-1));  // remainder -1: a MIPS shift by 31
    EXPECT_EQ(mem().u8(0x801BCDF8), 0xFFu) << "bit 31 of the mask lies outside the byte";
    const uint32_t before = mem().u32(kActor);
    run(vram::object_idle_state, kActor, kPartArray);
    EXPECT_EQ(mem().u32(kActor), before);
}

// Fixture for releasing an actor of a kind: slot bytes in use, a slot record full of a pattern,
// and the destroy and spawn calls faked. As destroy is a fake, the actor's memory can be used
// again afterwards.
class KindRelease : public ActorObjects {
protected:
    KindRelease() {
        // One byte for each slot, here slots 0 to 3, with 1 for a slot in use.
        mem().u32(0x801BEB00, 0x01010101);
        // A nonzero pattern, so that a byte the release fails to clear is found.
        mem().fill(kSlot, 224, 0x5A);
        // The template for the object that takes over the release. The first test finds these five
        // words again as arguments of the spawn call.
        mem().words(0x80164E80, {0x52454C53, 0x100, 0, 0x80126F4C, 0});
        mem().u16(kActor + 0x36, 0x123).u8(gs(gs::kind_release), 0);
        destroy = &fake(vram::object_destroy);
        spawn = &fake(vram::spawn_object_in_class);
        mem().fill(kReleaser, 0x100, 0);
    }
    static constexpr uint32_t kReleaser = 0x80547000;
    Fake* destroy = nullptr;
    Fake* spawn = nullptr;
};

TEST_F(KindRelease, AnActorIsReleasedAndItsKindFilesLater) {
    // The fake answers with a prepared object, so the fields written after the spawn can be read
    // back.
    spawn->returns({kReleaser});
    run(vram::release_kind_actor, kActor, kPartArray);
    EXPECT_EQ(mem().u8(gs(gs::kind_release)), 1u);
    EXPECT_EQ(mem().u8(0x801BEB03), 0u) << "slot 3 free";
    // The neighbouring slot stays in use, so only the byte picked by the actor's index was
    // cleared.
    EXPECT_EQ(mem().u8(0x801BEB02), 1u);
    for (uint32_t b = 0; b < 224; ++b) ASSERT_EQ(mem().u8(kSlot + b), 0u) << b;
    ASSERT_EQ(destroy->count(), 1u);
    EXPECT_EQ(destroy->calls()[0].a[0], kActor);
    ASSERT_EQ(spawn->count(), 1u);
    const FakeCall& c = spawn->calls()[0];
    EXPECT_EQ(c.a[0], kActor);
    EXPECT_EQ(c.a[1], 0x52454C53u);
    EXPECT_EQ(c.a[2], 0x100u);
    EXPECT_EQ(c.a[3], 0u);
    // The first four arguments travel in registers and the rest on the stack, so stack[0] is the
    // fifth.
    EXPECT_EQ(c.stack[0], 0x80126F4Cu);
    EXPECT_EQ(c.stack[1], 0u);
    EXPECT_EQ(c.stack[2], 3u) << "class 3";
    // The kind number is handed on to the new object, as the actor that held it is being
    // destroyed.
    EXPECT_EQ(mem().u16(kReleaser + 0x36), 0x123u);
    EXPECT_EQ(mem().u16(kReleaser + 0x90), 5u);
}

TEST_F(KindRelease, KindZeroAndAFailedReleaseObject) {
    mem().u16(kActor + 0x36, 0);
    run(vram::release_kind_actor, kActor, kPartArray);
    EXPECT_EQ(mem().u8(gs(gs::kind_release)), 1u);
    // Kind 0 skips the spawn only; the actor is destroyed all the same.
    EXPECT_EQ(destroy->count(), 1u);
    EXPECT_EQ(spawn->count(), 0u) << "kind 0: nothing spawned";
    // The class-3 object cannot be made: the actor is still gone.
    mem().u16(kActor + 0x36, 7).u8(gs(gs::kind_release), 0);
    // An answer of 0 means that no object could be made.
    spawn->returns({0});
    run(vram::release_kind_actor, kActor, kPartArray);
    // The counts include the first half of the test: two destroyed actors, but a single spawn
    // attempt, the one that failed.
    EXPECT_EQ(destroy->count(), 2u);
    EXPECT_EQ(spawn->count(), 1u);
    EXPECT_EQ(mem().u8(gs(gs::kind_release)), 1u);
    // A slot byte of 20 or more frees nothing.
    mem().u8(kActor + 0x60, 20).fill(kSlot, 224, 0x5A).u32(0x801BEB00, 0x01010101);
    // Valid indices are 0 to 19. With 20 the routine still returns 1, but neither the slot bytes
    // nor the record change.
    EXPECT_EQ(run(vram::release_actor_slot, kActor), 1u);
    EXPECT_EQ(mem().u32(0x801BEB00), 0x01010101u);
    EXPECT_EQ(mem().u8(kSlot), 0x5Au);
}

TEST_F(ActorObjects, PlacedSpawnerWaitsForTheKindFiles) {
    // The files are not ready for two frames and ready in the third, so the state must change
    // exactly once, in the last run.
    auto& request = fake(vram::request_kind_resources).returns({0, 0, 1});
    auto& state = fake(vram::object_set_state);
    for (int f = 0; f < 3; ++f) run(vram::placed_spawner_wait_resources, kActor, kPartArray);
    ASSERT_EQ(request.count(), 3u);
    EXPECT_EQ(request.calls()[0].a[0], kActor);
    EXPECT_EQ(request.calls()[0].a[1], 0x80126EACu) << "the kind object release as the release routine";
    ASSERT_EQ(state.count(), 1u);
    EXPECT_EQ(state.calls()[0].a[1], 0x80133B00u);
}

// ---- Host safety -------------------------------------------------------------

TEST_F(ActorObjects, AProbeListWithoutItsEndStopsAtTheEndOfRdram) {
    // The fill runs to 0x80800000, the end of the 8 MB RDRAM, so no end mark is left for the loop
    // to find.
    mem().fill(probes::kList, 0x80800000 - probes::kList, 0x01);  // bit 0x0101, slot 0x0101 to the end
    // The fixture's actor lies above the list and is overwritten by the fill, so the test needs an
    // object of its own at a lower address.
    const uint32_t o = 0x80120000;  // an object below the list
    // The part is at +0x100 and its full record at +0x200, so +0x208 is the y position that the
    // last check compares.
    mem().fill(o, 0x300, 0).u32(o + 0x24, o + 0x100).u32(o + 0x100 + 0x2C, o + 0x200).f32(o + 0x208, 5.0f);
    // The mask copy lies in the list's way: as an entry it has bit 2, outside the mask.
    mem().u32(o + 0x2C, 0x100 | 0x200).u32(o + 0x54, 0x00020000);
    ::testing::internal::CaptureStderr();
    run(vram::object_build_probe_points, o, 1);
    const std::string log = ::testing::internal::GetCapturedStderr();
    // The loop must stop with a message that names the routine and the list, rather than read past
    // the end of memory.
    EXPECT_NE(log.find("object_build_probe_points (0x8012B1E4): the probe list at 0x80176020 runs to the end of RDRAM"),
              std::string::npos) << log;
    // The probe run clears the hit mask first, which ends the list there.
    EXPECT_EQ(run(vram::object_collision_probe, o), 0u);
    EXPECT_EQ(f32(o + 0x208), 5.0f);
}

TEST_F(ActorObjects, APartCountPastTheGatheredTableStopsAtItsEnd) {
    // The table holds 100 words, so the word at +400 is the first one outside it.
    const uint32_t table = kernel::kGatheredParts;
    mem().u32(table, part(0));
    // Entries 1 to 99 all name part 1. It still ends at 75 and not lower, because the step
    // computes the new value once and writes that value for each entry.
    for (uint32_t n = 1; n < 100; ++n) mem().u32(table + 4 * n, part(1));
    mem().u32(table + 400, part(2));  // the word after the table
    // The fixture sets only 30 list words. All 150 are cleared here so that no leftover top bit
    // makes the step skip an entry.
    mem().fill(kPartList, 4 * 150, 0).u16(kSlot + 0x0C, 150).u8(kSlot + 0x9C, 1);
    mem().u8(state(1) + 0x4B, 100).u8(state(2) + 0x4B, 100);
    ::testing::internal::CaptureStderr();
    run(vram::actor_fade_step, kActor, table);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(mem().u8(state(1) + 0x4B), 75u);
    EXPECT_EQ(mem().u8(state(2) + 0x4B), 100u) << "the word after the table is not a part";
    EXPECT_NE(log.find("actor_fade_step (0x8012E31C): part count 150 reaches past the gathered-part table"),
              std::string::npos) << log;
}

using ActorObjectsDeathTest = ActorObjects;
// A suite name ending in DeathTest makes googletest run it ahead of the ordinary suites.
TEST_F(ActorObjectsDeathTest, AnActorWithoutSlotRecordIsReportedByTheCheckedAccess) {
    // With a null slot pointer the read of the fade mode goes to 0 + 0x9C, the address in the
    // expected message.
    mem().u32(kActor + 0x5C, 0);
    EXPECT_DEATH(run(vram::actor_fade_step, kActor, kPartArray), "access at 0x0000009C lies outside RDRAM");
}

// ---- Listing -------------------------------------------------------------------

#define ROW LISTED
// Each row pairs a routine's name with the address it is expected at. The listing test also checks
// the number of rows, so a new row needs a new count there.
const Listed kListed[] = {
    // Collision probe points.
    ROW(object_build_probe_points, 0x8012B1E4), ROW(segment_blocked_filter3, 0x8012B81C),
    // Actor object routines.
    ROW(actor_field_update, 0x8012E454), ROW(actor_routine_a, 0x8012E5B0), ROW(actor_routine_c, 0x8012E6BC),
    ROW(actor_motion_update, 0x8012E654), ROW(actor_support_update, 0x8012E114), ROW(object_pause_and_save, 0x8012E584),
    ROW(encounter_pair_update, 0x8012E25C), ROW(object_velocity_request_step, 0x8012DA90),
    ROW(player_platform_carry, 0x8012DE58), ROW(object_pause_by_group, 0x8012E774),
    // Game-state accessors and kind release.
    ROW(get_encounter_flag, 0x80126944), ROW(restore_sound_players, 0x801269C0), ROW(event_flag3_clear, 0x801338B0),
    ROW(frame_time_minimum_get, 0x80133AA0), ROW(placed_spawner_wait_resources, 0x80133AC0),
    ROW(release_kind_actor, 0x80127014), ROW(object_idle_state, 0x801277B0),
    // Object collision probes and shapes.
    ROW(object_collision_probe, 0x8012B85C), ROW(object_collision_step, 0x8012BFA0),
    ROW(object_set_collision_shape, 0x8012C228), ROW(collision_shape_follow_part, 0x8012B7C0),
    // Actor motion and model steps.
    ROW(object_gravity_step, 0x8012CD28), ROW(object_carry_step, 0x8012CE10), ROW(actor_fade_step, 0x8012E31C),
    ROW(actor_point_positions, 0x8012DF38),
    // The routines they call.
    ROW(release_actor_slot, 0x8013B208), ROW(actor_face_tick, 0x8013C608), ROW(func_80133B00_102C2D0, 0x80133B00),
};
#undef ROW

TEST(ActorCollisionListing, EveryRoutineAtItsAddressOnceInCodeFileEight) {
    EXPECT_EQ(std::size(kListed), 30u);
    expect_registered_once(kMainFile, kListed);
    expect_in_main_section(kListed);
    // Sorted by address, which is what lets the loop below look up the next routine.
    const std::map<uint32_t, int> rows = code_file_row_counts(kMainFile);
    // The sizes the tables give reach the next routine (gap: whether the next
    // row is the neighbour written so far, or routines of other work lie between).
    struct Sized {
        uint32_t at, size;
        bool next_adjacent;
    } sized[] = {{0x8012CD28, 232, true}, {0x8012CE10, 140, true},   {0x8012E31C, 312, true},
                 {0x8012DF38, 476, true}, {0x8012B85C, 1860, true},  {0x8012BFA0, 424, true},
                 {0x8012C228, 180, false}, {0x8012B7C0, 92, true},   {0x80126944, 12, true},
                 {0x801269C0, 76, true},  {0x801338B0, 84, true},    {0x80133AA0, 12, true},
                 {0x80133AC0, 64, true},  {0x80127014, 172, false},  {0x801277B0, 12, false}};
    for (const Sized& s : sized) {
        // The first routine strictly after this one. The ASSERT that follows is needed because the
        // iterator is dereferenced right after it.
        auto next = rows.upper_bound(s.at);
        ASSERT_NE(next, rows.end());
        // A routine must not run into the next one. For 0x8012CD28 the size 232 is 0xE8, which
        // ends exactly at 0x8012CE10, the next row.
        EXPECT_LE(s.at + s.size, next->first) << std::hex << s.at;
        // A gap of up to 15 bytes can be padding. A larger one suggests an unregistered routine
        // between the two, unless the row is marked as having others in between.
        if (s.next_adjacent) {
            EXPECT_LT(next->first - (s.at + s.size), 16u) << std::hex << s.at << ": a routine missing?";
        }
    }
}

}  // namespace
}  // namespace gametest
