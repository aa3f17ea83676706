// The second actor's finale in area 50 (the actor a kind-248 actor of the
// fixture's model): the low camera strictly below 199.0 suspending start,
// hold and place; the placement keyed to counter value 63; the close shot;
// the marker's child at 64; the camera kept where it stands, stage 100 and
// the release.
#include "tests/game/area_50/area_50_fixture.h"

namespace arena_finale_test {

using namespace gametest::area_modules;  // NOLINT

// Steps the finale with the player pinned in place: the constructor plants the image words the
// views read, actor() puts an actor into the finale's first state, and frame() and held() run the
// kernel. The pinning matters because the player's height decides whether the low camera
// interrupts.
class ArenaFinale : public ArenaTest {
protected:
    ArenaFinale() {
        // Five different values, so a coordinate in a request shows which word it came from: the
        // low camera's eye z of 340 is the word at 0x8025C584.
        image_f32(0x8025C584, 340.0f);
        image_f32(0x8025C5C0, 300.0f);
        image_f32(0x8025C5C4, 310.0f);
        image_f32(0x8025C5C8, 320.0f);
        image_f32(0x8025C5CC, 330.0f);
        image_template(0x80258ECC, 0x4D4B4348, a50::routine_empty_80241D7C);  // the marker's child
    }
    uint32_t actor() {
        const uint32_t o = beast_in(0, 40.0f, 300.0f, 1000);
        // Nonzero values go into +0x54 and +0x2C so that the finale's clearing of them can be
        // seen; 0x3E0 holds all the bits of the 0x340 mask checked later.
        mem().u32(arena::second_actor, o).u32(o + 0x54, 0xE1).u32(o + 0x2C, 0x3E0);
        run(vram::object_set_state, o, a50::file18_finale_start);
        mem().u16(slot(o) + 0x78, 1);  // the ram's hand-over armed the blend
        place_player(150.0f, 200.0f, 250.0f, 0);
        return o;
    }
    // Frames in `st` with the player held at height y.
    uint32_t held(uint32_t o, uint32_t st, float y = 200.0f) {
        uint32_t n = 0;
        // The count includes the frame that leaves `st`. The cap of 1000 turns a state that is
        // stuck into a wrong count, not a hang.
        while (state(o) == st && n < 1000) {
            frame(y);
            ++n;
        }
        return n;
    }
    void frame(float y = 200.0f) {
        // The player is pinned before the frame runs, so a position the finale gives the player
        // during the frame is still there to be checked.
        hold_player(150.0f, y, 250.0f);
        run(vram::main_frame);
    }
};

TEST_F(ArenaFinale, TheLowCameraIsAskedOnlyStrictlyBelow199) {
    const uint32_t o = actor();
    for (const float y : {199.0f, 198.9f}) {
        place_player(150.0f, y, 250.0f, 0);
        const size_t before = requests->calls.size();
        const uint32_t r = run(a50::file18_second_actor_low_camera, o);
        EXPECT_EQ(r, y < 199.0f ? 1u : 0u) << y;
        ASSERT_EQ(requests->calls.size() - before, y < 199.0f ? 1u : 0u);
        // At 199.0 no request was added, so the last entry, if there is one, would not belong to
        // this call.
        if (r == 0) continue;
        const auto& q = requests->calls.back();
        EXPECT_EQ(q.site, 0x8025C000u);
        EXPECT_EQ(q.number, 386u);
        EXPECT_EQ(q.owner, o);
        EXPECT_EQ(q.eye[0], 37.0f);
        EXPECT_EQ(q.eye[2], 340.0f);
        EXPECT_EQ(q.look[1], 324.0f);
        EXPECT_EQ(q.look_speed, 4294967296.0f);
    }
}

TEST_F(ArenaFinale, TheFinalePlaysItsViewsPlacesOnceAndEndsInStage100AndTheRelease) {
    animation_frames = 6;
    const uint32_t marker = place(tmpl(kSecond), 9, 0, 0, 0, 976);
    const uint32_t o = actor();  // the beast's set-up reset the encounter's words

    // Written after actor(), whose set-up would wipe them. Both flags start at 1 so that their
    // clearing shows.
    mem().u32(arena::marker_object, marker).u32(arena::marker_enable, 1).u8(arena::beast_settled, 1);
    EXPECT_EQ(held(o, a50::file18_finale_start), 11u) << "the 10-frame blend into the finale's animation";
    EXPECT_EQ(requests->calls.back().number, 1216u);
    EXPECT_EQ(requests->calls.back().eye[2], 300.0f);
    EXPECT_EQ(requests->calls.back().look[0], kPoint6[0]);
    EXPECT_EQ(blended.back(), 0u) << "the module's reference 0x80258F78 (zeros here)";
    EXPECT_EQ(mem().u32(arena::marker_enable), 0u);
    EXPECT_EQ(mem().u8(arena::beast_settled), 0u);
    EXPECT_EQ(mem().u32(o + 0x2C) & 0x340, 0u);
    EXPECT_EQ(mem().u32(o + 0x54), 0u);
    ASSERT_EQ(state(o), a50::file18_finale_hold);
    EXPECT_EQ(held(o, a50::file18_finale_hold), 52u);
    EXPECT_EQ(requests->calls.back().number, 1240u);
    // The place state, suspended by a low player in its first frames: the
    // placement still happens once, on the frame its counter reads 63.
    for (int i = 0; i < 3; ++i) frame(150.0f);
    EXPECT_EQ(requests->calls.back().number, 386u);
    EXPECT_EQ(mem().u16(o + 0x90), 64u) << "the counter stands while suspended";
    // The counter resumes where it stood: this frame reads 64 and places nothing, the next reads
    // 63 and places.
    frame();
    EXPECT_EQ(f32(first_state(o) + 12), 300.0f) << "not yet placed";
    const uint32_t flags = mem().u32(o + 0x2C) | 0x7F;
    // The start already cleared +0x54, so it is filled again; the low seven bits of +0x2C are all
    // set so that clearing more than 0x60 would show.
    mem().u32(o + 0x2C, flags).u32(o + 0x54, 0x1234);
    frame();
    EXPECT_EQ(mem().u32(o + 0x2C), flags & ~0x60u) << "bits 0x60 cleared, no other";
    EXPECT_EQ(mem().u32(o + 0x54), 0u);
    EXPECT_EQ(f32(first_state(o) + 4), 0.0f);
    EXPECT_EQ(f32(first_state(o) + 12), 360.0f);
    EXPECT_EQ(heading(o), 0u);
    const uint32_t ps = mem().u32(mem().u32(gs::at(gs::player_root_part)) + 0x2C);
    EXPECT_EQ(f32(ps + 12), 300.0f);
    EXPECT_EQ(f32(ps + 4), 0.0f);
    // A second placement would put z back to 360, so 361 reveals it. The 63 frames left match
    // counter readings 62 down to 0.
    mem().f32(first_state(o) + 12, 361.0f);
    EXPECT_EQ(held(o, a50::file18_finale_place), 63u);
    EXPECT_EQ(f32(first_state(o) + 12), 361.0f) << "placed once";
    EXPECT_EQ(requests->calls.back().number, 1269u);
    ASSERT_EQ(state(o), a50::file18_finale_close);
    frame(100.0f);  // the close shot has no low camera
    EXPECT_EQ(requests->calls.back().number, 1285u);
    EXPECT_EQ(requests->calls.back().mode, 2u);
    EXPECT_EQ(requests->calls.back().look[2], 330.0f);
    {
        const gametest::CameraRequest& close = requests->calls.back();
        EXPECT_EQ(close.site, 0x8025C338u);
        EXPECT_EQ(close.eye_speed, 1.0f);
        EXPECT_EQ((std::array<float, 3>{close.eye[0], close.eye[1], close.eye[2]}), (std::array<float, 3>{-5.0f, 254.0f, 292.0f}));
        EXPECT_EQ(close.look_speed, 1.5f);
        EXPECT_EQ(close.look[0], -2.0f);
        EXPECT_EQ(close.look[1], 228.0f);
        EXPECT_EQ(close.kind, 0u);
        EXPECT_EQ(close.fov, 35.0f);
        EXPECT_EQ(close.roll, -1);
    }
    held(o, a50::file18_finale_close);
    ASSERT_EQ(state(o), a50::file18_finale_end);
    const size_t before = children(marker).size();
    // The frame counts fit a counter that runs down from 128: 64 frames read 128 to 65, the next
    // reads 64 and adds the child, and the last 64 read 63 to 0.
    for (int i = 0; i < 64; ++i) frame();
    EXPECT_EQ(children(marker).size(), before) << "the counter has not read 64 yet";
    frame();
    EXPECT_EQ(children(marker).size(), before + 1) << "the marker's child";
    const uint32_t view = mem().u32(mem().u32(gs::at(gs::camera_view_part)) + 0x2C);
    // Six different values planted midway through the state, so a request that carries them must
    // have read the camera's view after this point.
    mem().f32(view + 0x30, 11.0f).f32(view + 0x40, 22.0f);
    mem().f32(view + 0x34, 12.0f).f32(view + 0x38, 13.0f).f32(view + 0x3C, 21.0f).f32(view + 0x44, 23.0f);
    EXPECT_EQ(held(o, a50::file18_finale_end), 64u);
    const auto& end = requests->calls.back();
    EXPECT_EQ(end.number, 1313u);
    EXPECT_EQ(end.eye_speed, 10.0f);
    EXPECT_EQ(end.eye[0], 11.0f);
    EXPECT_EQ(end.look[1], 22.0f);
    EXPECT_EQ((std::array<float, 6>{end.eye[0], end.eye[1], end.eye[2], end.look[0], end.look[1], end.look[2]}),
              (std::array<float, 6>{11.0f, 12.0f, 13.0f, 21.0f, 22.0f, 23.0f}))
        << "the camera's current eye and look-at";
    EXPECT_EQ(end.roll_step, 0);
    EXPECT_EQ(mem().u8(arena::stage), 100u);
    EXPECT_EQ(mem().u32(arena::second_actor), 0u);
    EXPECT_EQ(mem().u16(gs::at(gs::handoff_step)), 2u);
    EXPECT_EQ(state(o), a50::file18_second_actor_release);
}

}  // namespace arena_finale_test
