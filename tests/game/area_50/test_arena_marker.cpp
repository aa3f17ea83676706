// The arena's marker in area 50: it waits for the second actor and kind 976's
// files, builds its flat part, shows on the enable word, walks toward the
// player (a new turn and speed only beyond 20, stopped within 5), stays
// inside +-390 and publishes x, y, z and the heading as a float; hidden but
// following while the enable word is 0.
#include "tests/game/area_50/area_50_fixture.h"

namespace arena_marker_test {

using namespace gametest::area_modules;  // NOLINT

// Steps the marker's chain of states one frame at a time and checks its two outputs, the part it
// draws and the four floats it publishes in arena memory. marker() only places the object, while
// shown_marker() also supplies the second actor and the enable word and leaves it in the follow
// state. From there the tests write the player, the part or the shared words between frames and
// read what the next frame made of them. The second actor has to be published before
// shown_marker() runs its frames, or the marker would still be in its set-up.
class ArenaMarker : public ArenaTest {
protected:
    uint32_t marker() {
        const uint32_t o = place(tmpl(kMarker), 9, 0, 0, 0, 976);
        return o;
    }
    uint32_t shown_marker() {
        second_at(0.0f, -300.0f);
        const uint32_t o = marker();
        // One frame for the set-up, whose file request the fixture answers with 1, and one for the
        // build; the marker then waits on the enable word, so the third frame below is the one
        // that shows it.
        run(vram::main_frame);
        run(vram::main_frame);
        mem().u32(arena::marker_enable, 1);
        run(vram::main_frame);
        EXPECT_EQ(state(o), a50::file18_marker_follow);
        return o;
    }
    // Indices 0 to 2 are x, y and z, and 3 is the heading; this reads the shared words, which can
    // differ from the part's own position after the same frame.
    float published(uint32_t i) { return f32(arena::marker_position + 4 * i); }
    uint8_t visible(uint32_t o) { return mem().u8(part(o, 0) + 0x22); }
};

TEST_F(ArenaMarker, ItWaitsForTheSecondActorThenBuildsItsFlatPart) {
    const uint32_t o = marker();
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(mem().u32(arena::marker_object), o);
    EXPECT_EQ(files->count(), 0u) << "no second actor: its halfword is not read";
    EXPECT_EQ(state(o), a50::file18_marker_setup);
    const uint32_t second = second_at(0.0f, -300.0f);
    // A recognisable value in the second actor's halfword, found again below as the third argument
    // of the file request.
    mem().u16(second + 0x72, 0x1234);
    // The first answer, 0, keeps the marker in its set-up for a frame; the second, 1, lets it go
    // on to the build.
    files->returns({0, 1});
    run(vram::main_frame);
    EXPECT_EQ(state(o), a50::file18_marker_setup);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a50::file18_marker_build);
    const auto& ask = files->calls().back();
    EXPECT_EQ(ask.a[1], vram::kind_release_routine);
    EXPECT_EQ(ask.a[2], 0x1234u);
    EXPECT_EQ(ask.a[3], 976u);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a50::file18_marker_wait_show);
    const uint32_t c = compact(o, 0);
    ASSERT_EQ(entries->count(), 1u);
    EXPECT_EQ(entries->calls()[0].a[1], c + 0x40);
    EXPECT_EQ(entries->calls()[0].a[2], 976u);
    // Three quarters of the 8192-unit turn, which tilts the part flat.
    EXPECT_EQ(mem().u16(c + 0x10), 6144u);
    // Both scales come from the marker size of 1.5 that the fixture plants in the module's data.
    EXPECT_EQ(f32(c + 0x18), 1.5f);
    EXPECT_EQ(f32(c + 0x20), 1.5f);
    EXPECT_EQ(mem().u32(c + 0x30), 0xC017B6C0u);
    EXPECT_EQ(mem().u32(c + 0x48), 0xFFFFFFFFu);
    EXPECT_NE(mem().u32(o + 0x2C) & 0x20, 0u);
    EXPECT_EQ(animations->calls().back().a[2], 3u);
    EXPECT_EQ(animations->calls().back().a[3], 2u);
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a50::file18_marker_wait_show) << "the enable word still 0";
    mem().u32(arena::marker_enable, 1);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a50::file18_marker_follow);
    EXPECT_EQ(visible(o), 1u);
    EXPECT_EQ(f32(c + 8), 200.0f);
}

// The player 100 away: it heads there at 3.0 a frame; at 10 it keeps the last
// velocity (no new turn); within 5 it stops. (Players stay below the
// fixture's wall at z = 40.)
TEST_F(ArenaMarker, ItWalksTowardThePlayerKeepsItsSpeedWithin20AndStopsWithin5) {
    const uint32_t o = shown_marker();
    place_player(0.0f, 0.0f, -80.0f, 0);  // standing on the fixture's floor
    run(vram::main_frame);
    // A turn is 8192 units, so one step of 256 down from heading 0 wraps to 8192 - 256 = 7936.
    EXPECT_EQ(published(3), 7936.0f) << "256 units toward the player, published as a float";
    const float vx = f32(o + 0x40), vz = f32(o + 0x48);
    EXPECT_NEAR(vx * vx + vz * vz, 9.0f, 1e-4f) << "3.0 along the new heading";
    // With the frame above this makes 16 steps of 256, 4096 units in all: exactly the half turn
    // that faces -z.
    for (int i = 0; i < 15; ++i) run(vram::main_frame);
    EXPECT_EQ(published(3), 4096.0f);
    EXPECT_EQ(f32(o + 0x48), -3.0f) << "heading 4096: all of it along -z";
    for (int i = 0; i < 5; ++i) run(vram::main_frame);
    EXPECT_LT(published(2), -10.0f) << "the velocity moves it";
    // Within 20, beyond 5: no new turn or speed.
    const uint32_t c = compact(o, 0);
    // The player stands at z = -80, so the marker is 10 away. The planted velocity and heading are
    // ones the walk would not produce (its speed is 3.0 and its heading would turn toward 4096),
    // so finding them unchanged shows that neither was computed again.
    mem().f32(c + 4, 0.0f).f32(c + 12, -70.0f).f32(o + 0x40, 1.25f).f32(o + 0x48, 0.5f).u16(c + 0x12, 700);
    run(vram::main_frame);
    EXPECT_EQ(f32(o + 0x40), 1.25f);
    EXPECT_EQ(mem().u16(c + 0x12), 700u);
    EXPECT_EQ(published(3), 700.0f) << "the heading as a float";
    // Now 3 from the player, inside the stopping distance, so the planted velocity must be
    // replaced by zero.
    mem().f32(c + 4, 0.0f).f32(c + 12, -77.0f);
    run(vram::main_frame);
    EXPECT_EQ(f32(o + 0x40), 0.0f);
    EXPECT_EQ(f32(o + 0x48), 0.0f);
}

TEST_F(ArenaMarker, ItIsKeptInsideTheRoomAndPublishesTheClampedPosition) {
    struct Case {
        float x, z, cx, cz;
    };
    const uint32_t o = shown_marker();
    place_player(0.0f, 0.0f, -80.0f, 0);
    const uint32_t c = compact(o, 0);
    // The first and third cases pass the limit on one axis and must leave the other axis alone;
    // the second sits on the limit in x and just inside it in z, and must come through unchanged.
    for (const Case& k : {Case{400.0f, 0.0f, 390.0f, 0.0f}, Case{-390.0f, 389.5f, -390.0f, 389.5f},
                          Case{10.0f, -1000.0f, 10.0f, -390.0f}}) {
        // Each case sets the position afresh, so it doesn't depend on where the last frame's
        // velocity left the marker.
        mem().f32(c + 4, k.x).f32(c + 12, k.z);
        run(vram::main_frame);
        EXPECT_EQ(published(0), k.cx) << "the clamped x, before the velocity step moves it on";
        EXPECT_EQ(published(2), k.cz);
        EXPECT_EQ(published(1), 200.0f);
        // The part may already be one velocity step past the published x, and a step is at most
        // 3.0 long.
        EXPECT_NEAR(f32(c + 4), k.cx, 3.0f);
    }
}

TEST_F(ArenaMarker, WithTheEnableWordClearedItIsHiddenButFollowsWhileTheSecondActorExists) {
    const uint32_t o = shown_marker();
    place_player(0.0f, 0.0f, -80.0f, 0);
    mem().u32(arena::marker_enable, 0);
    run(vram::main_frame);
    EXPECT_EQ(visible(o), 0u);
    const float z0 = published(2);
    for (int i = 0; i < 30; ++i) run(vram::main_frame);
    EXPECT_EQ(visible(o), 0u);
    EXPECT_LT(published(2), z0 - 10.0f) << "it follows unseen";
    mem().u32(arena::second_actor, 0);
    const float z1 = f32(compact(o, 0) + 12);
    // A value the marker's own z can't give here, since it has walked well below -10; any
    // publishing in the next frame would overwrite it.
    mem().f32(arena::marker_position + 8, -1.0f);
    // Set again while the second actor is gone, to show that visibility depends on this word
    // alone.
    mem().u32(arena::marker_enable, 1);
    run(vram::main_frame);
    EXPECT_EQ(visible(o), 1u);
    EXPECT_EQ(published(2), -1.0f) << "no second actor: nothing published";
    // Not a strict comparison, because the marker may have stopped near the player already or
    // still be moving toward -z.
    EXPECT_LE(f32(compact(o, 0) + 12), z1) << "only its old velocity moves it";
}

}  // namespace arena_marker_test
