// Code file 13's placed actor: the creator by mode, the near test, the
// reference direction helpers and the idler's idle sound and reactions.
#include "tests/game/area_00/area_00_fixture.h"

namespace idler_test {

using namespace gametest::area_modules;  // NOLINT

// Follows the placed actor from its creation by mode to the idle and reaction states. The fakes
// grant resources at once and make random draws predictable, so durations and the frame of a
// reaction are exact. Tests set the mode in the placement record, run a few frames until the idle
// state is installed, then move the player in or out of the near area; the chance variable decides
// whether a near player causes a reaction.
class Idler : public GateTest {
protected:
    static constexpr uint32_t kPlacedTemplate = 0x80246040, kIdle = 0x80246C94, kReaction = 0x80246CA0;
    Idler() {
        image_template(kPlacedTemplate, 0x504C4344, a0::func_80243070_11159E0);
        image_u32(kIdle, 0x01680200);
        image_u32(kReaction, 0x01680201);
        // Seeded with 1.0 so that the change to 2.5 is visible when the reaction begins.
        image_f32(kReaction + 8, 1.0f);
        image_f32(0x80249B60, 0.75f);
        image_f32(0x80249B64, 2.5f);
    }
    void SetUp() override {
        GateTest::SetUp();
        resources = &fake(vram::request_kind_resources).returns({1});
        fake(vram::model_blend_step).returns({0});
        fake(vram::play_sound_at_position).does([this](uint8_t*, vuderu_context* c) { at_sounds.push_back(static_cast<uint32_t>(c->r7)); });
        // r4 carries the bound and r2 the result. A draw out of 80 decides on a reaction and
        // follows the test's variable; other draws give 10, which makes the reaction's count 10 +
        // 60 = 70.
        randoms = &fake(vram::random_number).does([this](uint8_t*, vuderu_context* c) {
            c->r2 = static_cast<uint32_t>(c->r4) == 80 ? chance : 10;
        });
        mem().words(0x8017DC2C, {0x01680300, 0, 0});
    }
    uint32_t place_actor(uint16_t mode, int16_t x) {
        const uint32_t o = place(kPlacedTemplate, 6, x, 0, 0, 77);
        // The mode sits at +0x12 of the placement record and has to be there before the next
        // frame, since the creator acts on it in its first run.
        mem().u16(kPlacements + 0x20 * 6 + 0x12, mode);
        return o;
    }
    uint32_t chance = 1;
    std::vector<uint32_t> at_sounds;
    Fake *resources{}, *randoms{};
};

TEST_F(Idler, AModeAbove1WaitsWithoutAnActor) {
    const uint32_t o = place_actor(2, 0);
    // Resources are granted from the first request, so it is the mode that holds the creator here,
    // not loading.
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a0::func_80243070_11159E0);
    EXPECT_EQ(mem().u32(o + 0x5C), 0u);
}

// The placement's kind (u16 +2) made an actor with flags 2 and side 4 by the
// mode's routine: 0x8024310C for mode 0, 0x8024388C for mode 1.
TEST_F(Idler, TheCreatorMakesThePlacementsKindWithTheModesRoutine) {
    // With the maker faked, one frame is enough to see what each creator asks for. The first
    // object's mode is not written and counts as 0; the second gets 1.
    auto& makes = fake(vram::create_kind_actor_default);
    const uint32_t o0 = place(kPlacedTemplate, 6, 0, 0, 0, 0x0177);
    const uint32_t o1 = place(kPlacedTemplate, 7, 0, 0, 0, 0x0188);
    mem().u16(kPlacements + 0x20 * 7 + 0x12, 1);
    run(vram::main_frame);
    const std::pair<uint32_t, uint32_t> made[] = {{o0, 0x0177}, {o1, 0x0188}};
    const uint32_t routines[] = {a0::func_8024310C_1115A7C, a0::func_8024388C_11161FC};
    for (size_t i = 0; i < 2; ++i) {
        const auto& calls = makes.calls();
        // Calls are looked up by owner, so the order in which the two objects run does not matter.
        const auto c = std::find_if(calls.begin(), calls.end(), [&](const auto& k) { return k.a[0] == made[i].first; });
        ASSERT_NE(c, calls.end()) << i;
        EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [&](const auto& k) { return k.a[0] == made[i].first; }), 1) << i;
        EXPECT_EQ(c->a[1], made[i].second) << i << ": the kind";
        EXPECT_EQ(c->a[2], 2u) << i;
        EXPECT_EQ(c->a[3], 4u) << i;
        EXPECT_EQ(c->stack[0], routines[i]) << i;
    }
}

TEST_F(Idler, TheNearTestIsStrictOnBothAxes) {
    const uint32_t o = place_actor(1, 0);
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    ASSERT_EQ(state(o), a0::func_80243930_11162A0);
    struct Case {
        float x, z;
        uint32_t near;
    };
    // The actor is placed at z 0 but the idler holds it at -30, so the z cases are measured from
    // there.
    const float az = -30.0f;
    // The near area is a box, not a circle: (-49, -79) is about 69 away from (0, -30) and still
    // near, because each axis differs by 49. A difference of exactly 50 on one axis is enough to
    // be outside.
    for (const Case c : {Case{49.9f, az, 1}, Case{50.0f, az, 0}, Case{-50.0f, az, 0}, Case{0.0f, az + 50.0f, 0},
                         Case{-49.0f, az - 49.0f, 1}, Case{0.0f, az + 49.99f, 1}}) {
        place_player(c.x, 0, c.z, 0);
        EXPECT_EQ(run(a0::func_80242FD0_1115940, o), c.near) << c.x << " " << c.z;
    }
}

TEST_F(Idler, TheIdlerStaysAtZMinus30PlaysItsSoundAtPhase35AndReactsForItsCount) {
    const uint32_t o = place_actor(1, 40);
    place_player(300.0f, 0, 0, 0);  // far
    for (int i = 0; i < 2; ++i) run(vram::main_frame);  // resources and the actor, then ready
    ASSERT_EQ(state(o), a0::func_80243930_11162A0) << "installed, not yet run";
    const uint32_t s = mem().u32(mem().u32(o + 0x24) + 0x2C);
    EXPECT_EQ(f32(s + 4), 4.0f);
    EXPECT_EQ(f32(s + 12), -30.0f);
    // Phase 0 - 1 = 255, ... the first sound reads 245: the 12th idle frame.
    uint32_t frames = 0;
    // The phase is a byte counting down: frame 1 reads 0, frame 2 reads 255 and frame 12 reads
    // 245, which leaves 35 when divided by 70.
    while (at_sounds.empty() && frames < 100) {
        mem().f32(s + 12, 7.0f);  // pushed off the line: put back every frame
        run(vram::main_frame);
        ++frames;
        EXPECT_EQ(f32(s + 12), -30.0f);
    }
    EXPECT_EQ(frames, 12u);
    EXPECT_EQ(at_sounds[0], 1631u);
    // The next sound is due at phase 175, on frame 82, which is the last of these 70.
    for (int i = 0; i < 70; ++i) run(vram::main_frame);
    EXPECT_EQ(at_sounds.size(), 2u) << "every 70th frame";
    // Near, one chance in 80 (the test's draw of 0): a reaction of 10 + 60 frames.
    place_player(20.0f, 0, -30.0f, 0);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a0::func_80243930_11162A0) << "a draw of 1 is no reaction";
    chance = 0;
    run(vram::main_frame);
    ASSERT_EQ(state(o), a0::func_80243A70_11163E0);
    EXPECT_EQ(mem().u8(o + 0x92), 70u);
    EXPECT_EQ(f32(kReaction + 8), 2.5f) << "the reference changed in place";
    const size_t voices = sound_ids().size();
    // The value 25 at +0x70 cues a voice and is forced by hand. Two cues flip the toggle to 1 and
    // back, giving sounds 802 and 803; the 0 written afterwards takes the cue away for the
    // remaining frames.
    mem().u16(o + 0x70, 25);
    run(vram::main_frame);
    EXPECT_EQ(mem().u8(o + 0x91), 1u) << "the voice toggle";
    mem().u16(o + 0x70, 25);
    run(vram::main_frame);
    EXPECT_EQ(mem().u8(o + 0x91), 0u);
    mem().u16(o + 0x70, 0);
    std::vector<uint32_t> ids = sound_ids();
    EXPECT_EQ(std::vector<uint32_t>(ids.begin() + static_cast<long>(voices), ids.end()), (std::vector<uint32_t>{802, 803}));
    EXPECT_EQ(frames_in(o, a0::func_80243A70_11163E0), 68u) << "70 frames in all";
}

TEST_F(Idler, TheDirectionHelpersFollowTheFacingSide) {
    const uint32_t ref = 0x80246C64, actor = 0x80371800;
    // Zeroing the block makes the side at +0x95 start as 0. The value 0x0101 has bit 0x10 clear
    // and two others set, which shows that the helper changes that bit and leaves its neighbours.
    mem().fill(actor, 0xB4, 0).u16(ref + 6, 0x0101);
    run(a0::func_80242F80_11158F0, actor, ref);  // side 0: set
    EXPECT_EQ(mem().u16(ref + 6), 0x0111u);
    mem().u8(actor + 0x95, 1);
    run(a0::func_80242F80_11158F0, actor, ref);  // side 1: cleared
    EXPECT_EQ(mem().u16(ref + 6), 0x0101u);
}

}  // namespace idler_test
