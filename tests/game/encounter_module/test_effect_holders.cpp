// The module's effect holders: the loop sound and its holder's wait, the
// shared wait for a holder's particles, the ring and aura holders and the
// projectile's first state.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "tests/game/encounter_module/module_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace gv = game::vram;
namespace h = em::holder;

// Checks how effect holders start, wait and end, and how they get their positions from the
// combatant, a model part or model points. A holder is an object hung under a combatant; its state
// word names the routine to run next, so the tests call one state and then read that word. Ending
// is a change of state first and a removal in a later state. The camera's eye and the three
// templates planted by the constructor are shared by the tests, while sounds and creators are
// faked where their calls matter.
class HolderTest : public ModuleTest {
protected:
    static constexpr uint32_t kView = 0x80312000, kCamera = 0x80312100;
    HolderTest() {
        // The eye is reached through two pointers, from the game state to the view part and from
        // its +0x2C to the camera state. It is placed at (1, 2, 3), on which the distances in the
        // volume test rest.
        mem().u32(game::gs::at(game::gs::camera_view_part), kView).u32(kView + 0x2C, kCamera);
        mem().f32(kCamera + 0x30, 1.0f).f32(kCamera + 0x34, 2.0f).f32(kCamera + 0x38, 3.0f);
        for (uint32_t t : {h::kSparkBurst, h::kRing, h::kAura}) plant_template(t, 0x80399990);
    }
    // Takes the newest child, and gives 0 when there is none so that the caller can assert before
    // reading through it.
    uint32_t holder_under(uint32_t combatant) {
        const auto c = children(combatant);
        return c.empty() ? 0 : c.back();
    }
};

TEST_F(HolderTest, LoopSoundVolumeIsTheWholeDistanceToTheEyeUpTo200) {
    struct Case {
        float x, y, z;
        // From the eye at (1, 2, 3), the point (4, 6, 3) is 3 and 4 away, so the distance is 5.
        // Fractions are cut, not rounded: 0.9 gives 0 and 199.9 gives 199. From 200 on the value
        // stays at 200, as for 201.5.
        uint32_t volume;
    } cases[] = {{4.0f, 6.0f, 3.0f, 5}, {1.0f, 2.0f, 3.9f, 0}, {1.0f, 2.0f, 202.9f, 199}, {1.0f, 2.0f, 204.5f, 200},
                 {-500.0f, 2.0f, 3.0f, 200}};
    for (const Case& c : cases) {
        Fake& voice = fake(gv::sound_queue_voice);
        place(kPlayerState, c.x, c.y, c.z, 0);
        run(em::vram::loop_sound_update, player());
        ASSERT_EQ(voice.count(), 1u);
        EXPECT_EQ(voice.calls()[0].a[0], 0x5C3u);
        EXPECT_EQ(voice.calls()[0].a[1], 1u);
        EXPECT_EQ(voice.calls()[0].a[2], c.volume) << c.z;
    }
}

TEST_F(HolderTest, LoopSoundHolderWaitsForTheSustainedStateWhileBothSidesStand) {
    struct Case {
        const char* what;
        uint8_t phase;
        int16_t own_strength, foe_strength;
        uint32_t own_status, foe_status;
        uint8_t sustained;
        // The ending rows all have the sustained value 2 in the status field at bit 3, so they
        // show that the ending conditions win over the start. Only value 2 starts the sound; value
        // 1 goes on waiting.
        int result;  // 0 waits, 1 starts the sound and aura, 2 ends
    } cases[] = {
        {"standing, not sustained", 5, 10, 10, 0, 0, 5, 0},
        {"sustained kind without the field", 5, 10, 10, 1u << 3, 0, 5, 0},
        {"sustained", 5, 10, 10, 2u << 3, 0, 5, 1},
        {"sustained in phase 15", 15, 10, 10, 2u << 3, 0, 5, 1},
        {"phase 11", 11, 10, 10, 2u << 3, 0, 5, 2},
        {"own strength 0", 5, 0, 10, 2u << 3, 0, 5, 2},
        {"foe knocked down", 5, 10, 10, 2u << 3, 1u << 29, 5, 2},
        {"own knocked down", 5, 10, 10, (2u << 3) | (2u << 29), 0, 5, 2},
        {"foe strength below 0", 5, 10, -3, 2u << 3, 0, 5, 2},
    };
    for (const Case& c : cases) {
        // The holder hangs under the opponent, so "own" is the opponent's side record and "foe"
        // the player's.
        const uint32_t holder = run(gv::object_create_child, other(), object_template(5, 0x70000005, 0x10));
        mem().u8(em::kPhase, c.phase);
        mem().u16(kOpponentSide + 2, static_cast<uint16_t>(c.own_strength)).u32(kOpponentSide + 0x30, c.own_status);
        mem().u8(kOpponentSide + 0x390, c.sustained);
        // The strength is stored as a halfword, and -3 becomes 0xFFFD; the routine must read it as
        // signed to see that it is below 0.
        mem().u16(kPlayerSide + 2, static_cast<uint16_t>(c.foe_strength)).u32(kPlayerSide + 0x30, c.foe_status);
        Fake& play = fake(gv::sound_play);
        Fake& update = fake(em::vram::loop_sound_update);
        Fake& aura = fake(em::vram::aura_holder_create);
        run(em::vram::loop_sound_wait_state, holder);
        switch (c.result) {
        case 0:
            // Waiting must have no effect at all: no sound, no aura, and a state word still at 0.
            EXPECT_EQ(play.count() + update.count() + aura.count(), 0u) << c.what;
            EXPECT_EQ(state_of(holder), 0u) << c.what;
            break;
        case 1:
            ASSERT_EQ(play.count(), 1u) << c.what;
            EXPECT_EQ(play.calls()[0].a[0], 0x5C3u);
            // The volume is set once in the same frame as the start, so the loop does not have to
            // wait for the next state to get its distance.
            ASSERT_EQ(update.count(), 1u);
            EXPECT_EQ(update.calls()[0].a[0], other());
            ASSERT_EQ(aura.count(), 1u);
            EXPECT_EQ(aura.calls()[0].a[0], other());
            EXPECT_EQ(aura.calls()[0].a[1], em::kGathered);
            EXPECT_EQ(state_of(holder), 0x80370884u) << c.what;
            break;
        // The end plays another sound and only selects the destroy state; the holder is still
        // there after this run.
        default:
            ASSERT_EQ(play.count(), 1u) << c.what;
            EXPECT_EQ(play.calls()[0].a[0], 0x6B8u);
            EXPECT_EQ(update.count() + aura.count(), 0u);
            EXPECT_EQ(state_of(holder), em::vram::loop_sound_holder_destroy) << c.what;
        }
    }
}

TEST_F(HolderTest, LoopSoundHolderDestroyRemovesIt) {
    const uint32_t holder = run(gv::object_create_child, player(), object_template(5, 0x70000005, 0x10));
    run(em::vram::loop_sound_holder_destroy, holder);
    EXPECT_TRUE(children(player()).empty());
}

TEST_F(HolderTest, HolderEndsOnceItsParticlesHaveEnded) {
    struct Case {
        uint16_t made, finished;
        // The holder ends when finished is not below made, so one that made nothing ends at once.
        // The counters compare as unsigned: with 2 made, 0x8000 finished is more than enough,
        // while as a signed number it would be negative and the holder would stay.
        bool ends;
    } cases[] = {{0, 0, true}, {3, 2, false}, {3, 3, true}, {2, 0x8000, true}, {0x8001, 0x8000, false}};
    for (const Case& c : cases) {
        const uint32_t holder = run(gv::object_create_child, player(), object_template(5, 0x70000005, 0x10));
        mem().u16(holder + h::made, c.made).u16(holder + h::finished, c.finished);
        run(em::vram::effect_holder_wait_children, holder);
        EXPECT_EQ(state_of(holder), c.ends ? 0x803711C8u : 0u) << c.made << " " << c.finished;
    }
}

TEST_F(HolderTest, RingHolderTakesTheSideRecordAndThePartsPosition) {
    constexpr uint32_t kRef = 0x80313000, kPart = 0x80313100, kPartState = 0x80313200;
    // The reference is a pointer to the part, and the part's +0x2C points to the state with the
    // position, so the routine has two links to follow before it can copy x, y and z.
    mem().u32(kRef, kPart).u32(kPart + 0x2C, kPartState);
    place(kPartState, 1.5f, -2.0f, 7.25f, 0);
    run(em::vram::spawn_ring_holder, other(), kRef);
    const uint32_t r = holder_under(other());
    ASSERT_NE(r, 0u);
    // The holder keeps the side record of the combatant it was made for, which must be the
    // opponent's here.
    EXPECT_EQ(mem().u32(r + h::side), kOpponentSide);
    EXPECT_EQ(f32(r + h::x), 1.5f);
    EXPECT_EQ(f32(r + h::y), -2.0f);
    EXPECT_EQ(f32(r + h::z), 7.25f);
    EXPECT_EQ(mem().u32(r + h::type), 0u);
    EXPECT_EQ(state_of(r), 0x80399990u);  // the template's first state
}

TEST_F(HolderTest, CreatorsWriteNothingWithThePoolExhausted) {
    // An answer of 0 stands for a full pool. The aura and spark burst creators hand the 0 on, and
    // callers can tell from it that no holder was made.
    Fake& create = fake(gv::object_create_child).returns({0});
    constexpr uint32_t kRef = 0x80313000;
    // The ring's reference still has to lead to planted memory, as its position is read through
    // it.
    mem().u32(kRef, 0x80313100).u32(0x80313100 + 0x2C, 0x80313200);
    run(em::vram::spawn_ring_holder, player(), kRef);
    EXPECT_EQ(run(em::vram::aura_holder_create, player(), em::kGathered), 0u);
    EXPECT_EQ(run(em::vram::func_803711E8_132BEB8, player()), 0u);
    ASSERT_EQ(create.count(), 3u);
    EXPECT_EQ(create.calls()[0].a[1], h::kRing);
    EXPECT_EQ(create.calls()[1].a[1], h::kAura);
    EXPECT_EQ(create.calls()[2].a[1], h::kSparkBurst);
    for (const auto& call : create.calls()) EXPECT_EQ(call.a[0], player());
}

TEST_F(HolderTest, AuraAnchorIsTheMidpointOfModelPoints9And12) {
    // Stands in for the model lookup: it writes one point to the address in r4, chosen by the
    // point number in r7, and returns that address in r2. Point 9 is (1, -3, 10) and the other (4,
    // 0.5, 11).
    Fake& point = fake(gv::model_point_world_position).does([](uint8_t* rdram, vuderu_context* c) {
        const uint32_t out = static_cast<uint32_t>(c->r4), n = static_cast<uint32_t>(c->r7);
        vuderu::store_f32(rdram, out, n == 9 ? 1.0f : 4.0f);
        vuderu::store_f32(rdram, out + 4, n == 9 ? -3.0f : 0.5f);
        vuderu::store_f32(rdram, out + 8, n == 9 ? 10.0f : 11.0f);
        c->r2 = c->r4;
    });
    constexpr uint32_t kOut = 0x80314000;
    run(em::vram::aura_anchor_point, kOut, player(), em::kGathered);
    ASSERT_EQ(point.count(), 2u);
    EXPECT_EQ(point.calls()[0].a[1], em::kGathered);
    EXPECT_EQ(point.calls()[0].a[2], kPlayerActor);
    EXPECT_EQ(point.calls()[0].a[3], 9u);
    EXPECT_EQ(point.calls()[1].a[3], 12u);
    EXPECT_NE(point.calls()[0].a[0], kOut);  // the points go to the routine's own stack
    // Each coordinate is half the sum of the two points: (1 + 4) / 2 is 2.5, (-3 + 0.5) / 2 is
    // -1.25 and (10 + 11) / 2 is 10.5.
    EXPECT_EQ(f32(kOut), 2.5f);
    EXPECT_EQ(f32(kOut + 4), -1.25f);
    EXPECT_EQ(f32(kOut + 8), 10.5f);
}

TEST_F(HolderTest, ProjectileFirstStateClearsItsCountersAndFlies) {
    const uint32_t p = run(gv::object_create_child, player(), object_template(5, 0x70000005, 0x10));
    // All fields start nonzero so that clearing shows. The byte at +0x40 must keep its 2, which
    // proves that the state does not wipe the whole range.
    mem().u16(p + 0x3C, 9).u16(p + h::finished, 3).u16(p + h::made, 4).u8(p + 0x7C, 1).u8(p + 0x7D, 1).u8(p + 0x40, 2);
    run(em::vram::projectile_first_state, p);
    EXPECT_EQ(mem().u16(p + 0x3C), 0u);
    EXPECT_EQ(mem().u16(p + h::finished), 0u);
    EXPECT_EQ(mem().u16(p + h::made), 0u);
    EXPECT_EQ(mem().u8(p + 0x7C), 0u);
    EXPECT_EQ(mem().u8(p + 0x7D), 0u);
    EXPECT_EQ(mem().u8(p + 0x40), 2u);
    EXPECT_EQ(state_of(p), 0x80372F8Cu);
}

}  // namespace
