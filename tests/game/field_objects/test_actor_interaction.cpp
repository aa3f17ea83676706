// The player's interaction check with the field's actors: the short reach for
// any actor, then the long reach for the special class; the height test (below
// 3 whole units), the facing test (within 0x400 the shorter way round), the yaw
// normalised whenever the height test passes and turned to the actor when the
// answer is nonzero, and the id found kept at game state +0x244.
#include <bit>
#include <map>

#include "game/field_objects/field_objects.h"
#include "game/vram/field_objects.h"
#include "game/vram/shared.h"
#include "tests/game/field_player/player_fixture.h"
#include "tests/game/listing_check.h"

namespace actor_interaction_test {

namespace fo = game::field_objects;

// What the accessor fakes answer for one actor. Id 0 plays "nothing found", so a default Actor is
// an empty reach. The other defaults (class byte 3, row 10, same height, no flags) pass the short
// reach's tests, so a case names just what it changes.
struct Actor {
    uint32_t id = 0;
    uint8_t cls = 3, alt = 0;    // bytes +8 and +9
    bool flag1 = false, flags12 = false;
    float dy = 0.0f;             // above the player
    uint8_t row = 10;            // the class row's byte
};

class ActorInteraction : public gametest::PlayerTest {
protected:
    static constexpr uint32_t kFound = 0x801BBE34;
    static constexpr uint32_t kFacing = 0x0600;  // the angle routine's answer: f = 0x1800 - 0x600 = 0x1200

    // The fakes read near, far and the actor's position through this at the moment they are
    // called, so a test can change those members after construction and the next check sees the
    // new values.
    ActorInteraction() {
        place_player(10.0f, 2.0f, -5.0f, 0);
        find = &fake(game::vram::find_actor_at_sphere).does([this](uint8_t*, vuderu_context* c) {
            // The reach arrives as float bits in r7: 5.0 answers with the near actor, 8.0 with the
            // far one. Another reach yields id 0xDEAD, which no case expects, so a changed reach
            // shows up.
            const float reach = std::bit_cast<float>(static_cast<uint32_t>(c->r7));
            c->r2 = reach == 5.0f ? near.id : reach == 8.0f ? far.id : 0xDEAD;
        });
        // Picks the actor by the id passed in r4: with near.id 0 and far.id 9, id 9 falls through
        // to far.
        const auto of = [this](vuderu_context* c) -> const Actor& { return c->r4 == near.id ? near : far; };
        // The 0xAB is noise above the byte: class byte 0 comes back as 0xAB00 and must still count
        // as 0, so the check has to look at the low byte alone.
        fake(game::vram::actor_entry_byte8).does([of](uint8_t*, vuderu_context* c) { c->r2 = 0xAB00 | of(c).cls; });
        fake(game::vram::actor_entry_byte9).does([of](uint8_t*, vuderu_context* c) { c->r2 = 0xAB00 | of(c).alt; });
        fake(game::vram::actor_entry_flag1).does([of](uint8_t*, vuderu_context* c) { c->r2 = of(c).flag1; });
        fake(game::vram::actor_entry_flags_1_and_2).does([of](uint8_t*, vuderu_context* c) { c->r2 = of(c).flags12; });
        pose = &fake(game::vram::actor_entry_get_pose).does([this, of](uint8_t*, vuderu_context* c) {
            const uint32_t b = static_cast<uint32_t>(c->r5);
            // The pose goes to the buffer at r5: x, y and z as floats, then a halfword at +12. The
            // height builds on the 2.0 given to place_player, so dy is the very difference under
            // test; a new player height has to be changed here too.
            mem().f32(b, actor_x).f32(b + 4, 2.0f + of(c).dy).f32(b + 8, actor_z).u16(b + 12, 0x777);
            c->r2 = 1;
        });
        // Answers near.row for either actor, so setting far.row has no effect.
        side = &fake(game::vram::side_record_byte).does([this](uint8_t*, vuderu_context* c) { c->r2 = near.row; });
        // Taken before the next line puts the fake at the same address; in the other order this
        // would pick up the fake and use_real_angles would restore nothing.
        real_atan2 = get_function(static_cast<int32_t>(game::vram::angle_atan2));
        atan2 = &fake(game::vram::angle_atan2).returns({kFacing});
    }
    uint32_t check() { return run(fo::vram::player_actor_interaction_check); }
    float actor_x = 30.0f, actor_z = 7.0f;

    // The boot segment's own angle routine over the planted tables, in place of the fake.
    void use_real_angles() { vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::vram::angle_atan2), real_atan2); }

    Actor near, far;
    gametest::Fake *find, *pose, *side, *atan2;
    vuderu_func* real_atan2 = nullptr;
};

TEST_F(ActorInteraction, ShortThenLongReachWithTheHeightAndFacingTestsAndTheYawTurned) {
    struct Case {
        const char* what;
        Actor near, far;
        uint16_t yaw;
        // 0 for no interaction, 1 for an ordinary actor, 2 for the special class (alt 2), the one
        // the long reach accepts.
        uint32_t result;
        uint16_t yaw_after;
        uint16_t found;
        size_t searches;
    };
    // Written out rather than computed from kFacing, so the two have to change together.
    constexpr uint16_t f = 0x1200;
    // A full turn is 0x2000: 0x2345 normalises to 0x0345, and 0x2000 + f + 0x401 = 0x3601 to
    // 0x1601, which is 0x401 from f and refused. A failed height test leaves 0x2345 or 0x3000 as
    // it was. An actor found by the short reach ends the search even when refused: the class byte
    // 0 row has a far actor that would qualify, yet expects one search and id 7.
    const Case cases[] = {
        {"nothing in reach", {}, {}, 0x2345, 0, 0x2345, 0x0999, 2},
        {"short: class byte 0", {.id = 7, .cls = 0}, {.id = 9, .cls = 3, .alt = 2, .flag1 = true}, 0x2345, 0, 0x2345, 7, 1},
        {"short: 3.0 above", {.id = 7, .dy = 3.0f}, {}, 0x2345, 0, 0x2345, 7, 1},
        {"short: 3.0 below", {.id = 7, .dy = -3.0f}, {}, 0x2345, 0, 0x2345, 7, 1},
        {"short: 2.99 below, no flag 1: turned whatever the yaw", {.id = 7, .dy = -2.99f}, {}, 0x2345, 1, f, 7, 1},
        {"short: class row 99", {.id = 7, .row = 99}, {}, 0x2345, 0, 0x0345, 7, 1},
        {"short: class row 98", {.id = 7, .row = 98}, {}, 0x2345, 1, f, 7, 1},
        {"short: flags 1 and 2", {.id = 7, .flag1 = true, .flags12 = true}, {}, f, 0, f, 7, 1},
        {"short: facing within 0x400", {.id = 7, .flag1 = true}, {}, f + 0x400, 1, f, 7, 1},
        {"short: facing 0x401 away: the yaw is still normalised", {.id = 7, .flag1 = true}, {}, 0x2000 + f + 0x401, 0,
         f + 0x401, 7, 1},
        {"short: the other way round", {.id = 7, .flag1 = true}, {}, f - 0x400, 1, f, 7, 1},
        {"short: the special class", {.id = 7, .alt = 2, .flag1 = true}, {}, f, 2, f, 7, 1},
        {"long: the special class", {}, {.id = 9, .alt = 2, .flag1 = true}, 0x2000 + f - 0x3FF, 2, f, 9, 2},
        {"long: another class", {}, {.id = 9, .alt = 1, .flag1 = true}, f, 0, f, 9, 2},
        {"long: no flag 1", {}, {.id = 9, .alt = 2}, f, 0, f, 9, 2},
        {"long: class byte 0", {}, {.id = 9, .cls = 0, .alt = 2, .flag1 = true}, f, 0, f, 9, 2},
        {"long: flags 1 and 2", {}, {.id = 9, .alt = 2, .flag1 = true, .flags12 = true}, f, 0, f, 9, 2},
        {"long: too high", {}, {.id = 9, .alt = 2, .flag1 = true, .dy = 3.5f}, 0x3000, 0, 0x3000, 9, 2},
        {"long: facing 0x401 away", {}, {.id = 9, .alt = 2, .flag1 = true}, 0x4DFF, 0, 0x0DFF, 9, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        near = c.near;
        far = c.far;
        // 0x0999 marks the found id as unwritten: it survives in the row where both searches come
        // back empty.
        mem().u16(kFound, 0x0999).u16(kState + 0x12, c.yaw);
        // The fake's count runs on across the rows, hence the difference taken below.
        const size_t searches = find->count();
        EXPECT_EQ(check(), c.result);
        EXPECT_EQ(mem().u16(kState + 0x12), c.yaw_after);
        EXPECT_EQ(mem().u16(kFound), c.found);
        EXPECT_EQ(find->count() - searches, c.searches);
    }
}

TEST_F(ActorInteraction, TheSearchesAndTheFacingDirectionUseThePlayersPositionAndTheActors) {
    near = {.id = 7};
    check();
    ASSERT_EQ(find->count(), 1u);
    const auto& s = find->calls()[0];
    // The first two floats travel in f12 and f14 and the third as raw bits in a2, by the MIPS o32
    // convention, hence the bit_cast for z.
    EXPECT_EQ(s.f12, 10.0f);
    EXPECT_EQ(s.f14, 2.0f);
    EXPECT_EQ(std::bit_cast<float>(s.a[2]), -5.0f);
    ASSERT_EQ(atan2->count(), 1u);
    // Both differences are player minus actor, z first: -12 and -20 here. The facing is 0x1800
    // minus the routine's answer, so a swapped argument or sign would no longer fit that formula.
    EXPECT_EQ(atan2->calls()[0].f12, -5.0f - 7.0f) << "pz - az";
    EXPECT_EQ(atan2->calls()[0].f14, 10.0f - 30.0f) << "px - ax";
    // The fake answered 0xAB03; the bare 3 shows that the upper bits were dropped before the class
    // row was looked up.
    EXPECT_EQ(side->calls()[0].a[0], 3u) << "the class byte";
}

// The facing direction from the player toward the actor through the boot
// segment's angle routine: golden words from oracle/actor_interaction_oracle.c
// under the MIPS oracle (the same synthetic angle tables).
TEST_F(ActorInteraction, TheFacingDirectionTowardTheActorMatchesTheMipsGoldens) {
    struct Golden {
        float px, pz, ax, az;
        uint16_t facing;
    };
    // An actor straight toward +x is faced with 0x0800, one toward -z with 0x1000. In the fourth
    // row the routine gets 0 and -3 and answers a half turn, 0x1000, so the facing is 0x1800 -
    // 0x1000 = 0x0800.
    const Golden goldens[] = {
        {10.0f, -5.0f, 30.0f, 7.0f, 0x0540},         {0.0f, 0.0f, -3.5f, 2.25f, 0x1AEA},
        {-12.75f, 40.5f, -12.75f, 35.0f, 0x1000},    {1.0f, 1.0f, 4.0f, 1.0f, 0x0800},
        {100.300003f, -7.69999981f, 96.0999985f, -2.9000001f, 0x1C57},
    };
    // With the fake left in place its constant answer would make the facing 0x1200 in each row.
    use_real_angles();
    near = {.id = 7};  // no flag 1: turned toward the actor whatever the yaw
    for (const Golden& g : goldens) {
        place_player(g.px, 2.0f, g.pz, 0x1234);
        actor_x = g.ax;
        actor_z = g.az;
        EXPECT_EQ(check(), 1u);
        EXPECT_EQ(mem().u16(kState + 0x12), g.facing) << g.px << " " << g.pz;
    }
}

TEST(FieldObjectsListing, TheInteractionCheckIsCodeFile10sRowAtItsAddressOnce) {
    const auto rows = fo::field_objects_routines();
    // An ASSERT because rows 11 and 12 are read next. A routine added to the table needs this
    // count and the list below changed with it.
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(rows[11].vram, 0x80216550u);
    EXPECT_EQ(rows[12].vram, 0x802169ACu);
    const std::vector<gametest::Listed> listed = {
        gametest::Listed{fo::vram::lid_gimmick_reset, 0x80202BCC, "lid_gimmick_reset"},
        gametest::Listed{fo::vram::gimmick_counter_reset, 0x80202BE0, "gimmick_counter_reset"},
        gametest::Listed{fo::vram::gimmick_counter_reset_2, 0x80202BE8, "gimmick_counter_reset_2"},
        gametest::Listed{fo::vram::lid_gimmick_step, 0x80202BF0, "lid_gimmick_step"},
        gametest::Listed{fo::vram::lift_gimmick_step, 0x80203254, "lift_gimmick_step"},
        gametest::Listed{fo::vram::door_gimmick_step, 0x802033F8, "door_gimmick_step"},
        gametest::Listed{fo::vram::flag_barrier_init, 0x80205720, "flag_barrier_init"},
        gametest::Listed{fo::vram::flag_barrier_setup, 0x8020577C, "flag_barrier_setup"},
        gametest::Listed{fo::vram::flag_barrier_glow, 0x80205A60, "flag_barrier_glow"},
        gametest::Listed{fo::vram::flag_barrier_fade, 0x80206118, "flag_barrier_fade"},
        gametest::Listed{fo::vram::flag_barrier_idle, 0x80206180, "flag_barrier_idle"},
        gametest::Listed{fo::vram::player_actor_interaction_check, 0x80216550, "player_actor_interaction_check"},
        gametest::Listed{fo::vram::spawn_template_actor, 0x802169AC, "spawn_template_actor"}};
    gametest::expect_registered_once(fo::kFile, listed);
}

}  // namespace actor_interaction_test
