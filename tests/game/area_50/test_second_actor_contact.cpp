// The second actor's contact routines in area 50: the arena camera while the
// beast is settled and the player beyond |x| + |z| = 40 (its eye a MIPS
// golden, oracle/arena_cameras_oracle.c), the throw strictly inside 30 (40
// for the ram's routine) in 3D with the level's halfword.
#include "game/area_50/second_actor.h"
#include "tests/game/area_50/area_50_fixture.h"

namespace arena_contact_test {

using namespace gametest::area_modules;  // NOLINT
namespace sa = game::area_50::second_actor;

// Calls the two contact routines directly on an actor placed by hand, with no state running, and
// checks the camera requests and throws they record. The near and the wide routine differ in throw
// radius, 30 against 40, and in the camera number they ask for.
class ArenaContact : public ArenaTest {
protected:
    // second_at takes only x and z, so the height and heading are written into the first part's
    // state afterwards.
    uint32_t actor_at(float x, float y, float z, int16_t heading) {
        run(vram::main_frame);  // the player's root part made
        const uint32_t o = second_at(x, z);
        const uint32_t s = mem().u32(part(o, 0) + 0x2C);
        mem().f32(s + 8, y).u16(s + 0x12, static_cast<uint16_t>(heading));
        return o;
    }
};

TEST_F(ArenaContact, TheArenaCameraRunsWhileSettledAndThePlayerIsBeyond40FromTheCentre) {
    struct Case {
        bool settled;
        float px, pz;
        bool asked;
    };
    // The actor stands far from every player position below, so no throw mixes in, and the camera
    // clearly depends on the player's distance from the centre, not from the actor.
    const uint32_t o = actor_at(300.0f, 0.0f, 300.0f, 0);
    // The limit is strict on |x| + |z|: 20 + 20 = 40 asks for nothing and 20.5 + 20 = 40.5 does.
    // The last row has the distance but not the settled beast.
    for (const Case& c : {Case{true, 30.0f, 40.0f, true}, Case{true, 20.0f, 20.0f, false}, Case{true, 0.0f, 0.0f, false},
                          Case{true, -20.5f, 20.0f, true}, Case{false, 30.0f, 40.0f, false}}) {
        mem().u8(arena::beast_settled, c.settled ? 1 : 0);
        place_player(c.px, 12.0f, c.pz, 0);
        const size_t before = requests->calls.size();
        for (const uint32_t routine : {a50::file18_second_actor_contact, a50::file18_second_actor_contact_wide})
            EXPECT_EQ(run(routine, o), 0u);
        ASSERT_EQ(requests->calls.size() - before, c.asked ? 2u : 0u) << c.px << " " << c.pz;
        if (!c.asked) continue;
        // The near routine ran first, so its request comes first of the two.
        const auto& near = requests->calls[before];
        const auto& wide = requests->calls[before + 1];
        EXPECT_EQ(near.site, 0x8025BF90u);
        EXPECT_EQ(near.number, 333u);
        EXPECT_EQ(wide.site, 0x8025BFC8u);
        EXPECT_EQ(wide.number, 361u);
        EXPECT_EQ(near.owner, o);
        EXPECT_EQ(near.mode, 1u);
        EXPECT_EQ(near.eye_speed, 4.0f);
        EXPECT_EQ(near.eye[1], 270.0f);
        EXPECT_EQ(near.look[0], c.px);
        // The look point is the player's place raised by 20: 12 + 20 = 32.
        EXPECT_EQ(near.look[1], 32.0f);
        EXPECT_EQ(near.look_speed, 4294967296.0f);
        // The eye is 120 from the player on the line through the centre. For (30, 40) the distance
        // is 50, so the eye is 30 - 120 * 0.6 = -42 and 40 - 120 * 0.8 = -56.
        if (c.px == 30.0f) {
            EXPECT_EQ(near.eye[0], -42.0f);
            EXPECT_EQ(near.eye[2], -56.0f);
        }
    }
}

// The oracle's bits (oracle/arena_cameras_oracle.c).
TEST(ArenaEye, TheArenaCameraEyeIsTheGamesSinglePrecisionResult) {
    // d is the player's distance from the centre as single-precision bits, handed to the helper as
    // it is, so only the eye's own arithmetic is under test. 0x42480000 in the first row is 50.
    struct Case {
        float x, z;
        uint32_t d, ex, ez;
    };
    const Case cases[] = {
        {30.0f, 40.0f, 0x42480000u, 0xC2280000u, 0xC2600000u},
        {-201.5f, 33.25f, 0x434C3993u, 0xC2A633C6u, 0x415B6748u},
        {25.0f, -15.5f, 0x41EB5231u, 0xC299FA05u, 0x423EEE59u},
    };
    for (const Case& c : cases) {
        const std::array<float, 3> e = sa::arena_eye(c.x, c.z, std::bit_cast<float>(c.d));
        EXPECT_EQ(std::bit_cast<uint32_t>(e[0]), c.ex) << c.x;
        EXPECT_EQ(std::bit_cast<uint32_t>(e[2]), c.ez) << c.z;
    }
}

// Strictly inside 30 in 3D (40 for the wide routine), every call; thrown along
// the actor's heading with the level's halfword at 0x8025C7E6.
TEST_F(ArenaContact, TheThrowIsStrictlyInsideItsRadiusIn3D) {
    struct Case {
        float dy;
        size_t near, wide;
    };
    // With the beast unsettled the camera part stays out and only the throw is left.
    mem().u8(arena::beast_settled, 0).u32(arena::second_actor_launch_word, 300);
    const uint32_t o = actor_at(100.0f, 0.0f, 100.0f, 1234);
    // The player differs from the actor in height alone, so dy is the whole distance. A test that
    // ignored y would throw in every row.
    for (const Case& c : {Case{29.9f, 1, 1}, Case{30.0f, 0, 1}, Case{39.9f, 0, 1}, Case{40.0f, 0, 0}}) {
        place_player(100.0f, c.dy, 100.0f, 0);
        const size_t before = launches->count();
        run(a50::file18_second_actor_contact, o);
        EXPECT_EQ(launches->count() - before, c.near) << c.dy;
        run(a50::file18_second_actor_contact_wide, o);
        // The count runs on from the near call, hence the sum: at 30 the near routine adds nothing
        // and the wide one adds 1.
        EXPECT_EQ(launches->count() - before, c.near + c.wide) << c.dy;
    }
    ASSERT_GE(launches->count(), 1u);
    // The first launch is the near routine's at 29.9; it carries the heading 1234 as it stands and
    // the 300 from the launch word.
    const auto& l = launches->calls()[0];
    EXPECT_EQ(l.a[0], 1234u);
    EXPECT_EQ(l.a[3], 300u);
    EXPECT_EQ(sounds_at->calls()[0].a[3], 1725u);
}

}  // namespace arena_contact_test
