// The second actor's drop at the marker and its volley, state by state: the
// drop's facing window and the player near the marker, the slot and the drop
// object made; the volley's aim, its camera on point 6, the 32-frame wind-up,
// the four objects at the player over 41 frames, the settle into the watch,
// and the intro's volley without turning or the aim's and volley's cameras.
#include "game/area_50/second_actor.h"
#include "game/area_50/thrown.h"
#include "tests/game/area_50/area_50_fixture.h"

namespace arena_volley_test {

using namespace gametest::area_modules;  // NOLINT
namespace sa = game::area_50::second_actor;

// Runs the drop and volley states one state frame at a time, with the camera's eye, the random
// number and the image constants fixed. Spawning goes through a wrapper that still makes the real
// object and notes its address, so a test can inspect what was thrown and when. The thrown objects
// get an empty routine and stay as they were made, which keeps their slots taken until a test
// frees them.
class ArenaVolley : public ArenaTest {
protected:
    static constexpr uint32_t kCount = 0x80258FD8, kDropTemplate = 0x80258EA4, kVolleyTemplate = 0x80258EB8;
    // A stand-alone block for the camera's view part. Its word +0x2C points at +0x40 of the same
    // block, and the eye lies 0x30 into that, hence the 0x70 to 0x78 in eye().
    static constexpr uint32_t kViewPart = 0x80371400;
    ArenaVolley() {
        // 50 squared and strict, so a player exactly 50 away is already too far.
        image_f32(0x8025C5D0, 2500.0f);  // the player within 50 of the marker
        // The level of the drop's sound; the next constant is the wind-up's. They differ so that a
        // state reading the wrong one is caught.
        image_f32(0x8025C5D4, 0.5f);
        image_f32(0x8025C5D8, 0.75f);
        // Their objects wait (the objects' own routines: test_thrown.cpp).
        image_template(kDropTemplate, 0x44524F50, a50::routine_empty_80241D7C);
        image_template(kVolleyTemplate, 0x564F4C59, a50::routine_empty_80241D7C);
    }
    void SetUp() override {
        ArenaTest::SetUp();
        // The settle wait takes its timer from this, so 5 gives six frames.
        randoms = &fake(vram::random_number).returns({5});
        mem().u32(gs::at(gs::camera_view_part), kViewPart).u32(kViewPart + 0x2C, kViewPart + 0x40);
        eye(0.0f, 300.0f, -400.0f);
        // Fetched before the fake takes its place, because the wrapper below has to call the real
        // routine.
        const auto real = get_function(static_cast<int32_t>(vram::spawn_object_in_class));
        fake(vram::spawn_object_in_class).does([this, real](uint8_t* r, vuderu_context* c) {
            real(r, c);
            // A result of 0 means no object was made and is not noted.
            if (c->r2 != 0) made_objects.push_back(static_cast<uint32_t>(c->r2));
        });
    }
    void eye(float x, float y, float z) { mem().f32(kViewPart + 0x70, x).f32(kViewPart + 0x74, y).f32(kViewPart + 0x78, z); }
    uint32_t actor(uint32_t st, int16_t heading) { return second_actor_in(st, 0.0f, 0.0f, heading); }
    // The objects spawned since the actor was made.
    std::vector<uint32_t> thrown(uint32_t) { return made_objects; }
    // Grows for the whole test unless it is cleared; a test that compares counts per row must
    // clear it itself.
    std::vector<uint32_t> made_objects;
    // Frames of the state alone until it leaves `st`.
    uint32_t frames_in_state(uint32_t o, uint32_t st) {
        uint32_t n = 0;
        // The limit turns a state that never ends into a failed count instead of a hang.
        while (state(o) == st && n < 1000) {
            state_frame(o);
            ++n;
        }
        return n;
    }
    Fake* randoms{};
};

// The marker straight ahead at (0, 100): E is the heading itself.
TEST_F(ArenaVolley, TheDropNeedsTheWideWindowThePlayerNearTheMarkerAndAFreeSlot) {
    struct Case {
        const char* what;
        int16_t heading;
        float player_off;  // the player's x from the marker
        uint32_t taken;     // slots taken before
        bool dropped;
    };
    // The window takes 0 to 639 and begins again at 7553, which is 639 short of a full turn of
    // 8192. 8191 is nevertheless outside, so the upper side must not be simplified to a plain
    // wrap-around.
    const Case cases[] = {
        {"facing", 0, 10.0f, 0, true},
        {"edge of the window", 639, 10.0f, 0, true},
        {"outside the window", 640, 10.0f, 0, false},
        {"the other side", 7553, 10.0f, 0, true},
        {"one short of the other side", 7552, 10.0f, 0, false},
        {"8191 is not in it", 8191, 10.0f, 0, false},
        {"the player 50 from the marker", 0, 50.0f, 0, false},
        {"seven slots taken", 0, 10.0f, 7, true},
        {"all eight taken", 0, 10.0f, 8, false},
    };
    for (const Case& c : cases) {
        const uint32_t o = actor(a50::file18_second_actor_drop_at_marker, c.heading);
        made_objects.clear();
        // The first c.taken slots are busy, so the drop must land in slot number c.taken: with
        // seven taken it gets slot 7.
        for (uint32_t k = 0; k < 8; ++k) mem().u8(arena::drop_slot(k), k < c.taken ? 1 : 0);
        // The fractions are there to show the conversion: 200.75 becomes 200, and -1234.9 becomes
        // -1234 where rounding down would give -1235.
        mem().f32(arena::marker_position, 0.0f).f32(arena::marker_position + 4, 200.75f);
        mem().f32(arena::marker_position + 8, 100.0f).f32(arena::marker_position + 12, -1234.9f);
        hold_player(c.player_off, 0.0f, 100.0f);
        // Cleared so that the write of 1 shows; it is expected on every row, dropped or not.
        mem().u32(arena::marker_enable, 0);
        state_frame(o);
        EXPECT_EQ(mem().u32(arena::marker_enable), 1u) << c.what;
        EXPECT_EQ(state(o), c.dropped ? a50::file18_second_actor_drop_end : a50::file18_second_actor_drop_at_marker)
            << c.what;
        const auto objs = thrown(o);
        ASSERT_EQ(objs.size(), c.dropped ? 1u : 0u) << c.what;
        if (c.dropped) {
            const uint32_t k = c.taken;
            EXPECT_EQ(mem().u16(objs[0] + 0x90), k) << c.what;
            EXPECT_EQ(mem().u8(objs[0] + 0x34), 3u) << "class 3";
            const uint32_t s = arena::drop_slot(k);
            EXPECT_EQ(mem().u8(s), 1u);
            EXPECT_EQ(mem().u32(s + 4), 0u);
            EXPECT_EQ(mem().u32(s + 8), 200u) << "truncated";
            EXPECT_EQ(mem().u32(s + 12), 100u);
            EXPECT_EQ(static_cast<int32_t>(mem().u32(s + 16)), -1234) << "toward zero";
        } else if (c.heading != 0 && c.player_off < 50.0f && c.taken < 8) {
            EXPECT_NE(heading(o), static_cast<uint16_t>(c.heading)) << c.what << ": turned toward the player";
        }
        // The table's headings inside the window; a new row with another such heading must be
        // added here too. The blend is armed by facing alone, even where the player's distance or
        // the full slots prevent the drop.
        const bool facing = c.heading == 0 || c.heading == 639 || c.heading == 7553;
        EXPECT_EQ(mem().u16(slot(o) + 0x78), facing ? 1u : 0u) << c.what << ": the blend armed when facing";
        // The objects go as well as the actor, so nothing from this row runs on into the next.
        for (uint32_t d : made_objects) run(vram::object_destroy, d);
        destroy(o);
    }
}

TEST_F(ArenaVolley, TheDropEndSoundsOnceTheAnimationEndsAndWatches) {
    const uint32_t o = actor(a50::file18_second_actor_drop_end, 0);
    hold_player(300.0f, 0.0f, 300.0f);
    mem().u16(slot(o) + 0x78, 1);
    uint32_t n = 0;
    while (state(o) == a50::file18_second_actor_drop_end && n < 100) {
        state_frame(o);
        ++n;
        if (state(o) == a50::file18_second_actor_drop_end) {
            // The bit is held on each frame the state goes on and is gone once it has left.
            EXPECT_NE(mem().u32(o + 0x2C) & 0x80, 0u);
        }
    }
    EXPECT_EQ(n, 10u + animation_frames);
    EXPECT_EQ(state(o), a50::file18_second_actor_watch);
    // Comparing the whole list also proves that the sound is played once and not on every frame.
    EXPECT_EQ(sound_ids(), std::vector<uint32_t>{1737});
    ASSERT_FALSE(sounds_at->calls().empty());
    EXPECT_EQ(sounds_at->calls().back().stack[0], std::bit_cast<uint32_t>(0.5f));
    EXPECT_EQ(mem().u32(o + 0x2C) & 0x80, 0u);
}

TEST_F(ArenaVolley, TheVolleyAimsWindsUpThrowsFourAtThePlayerAndSettlesIntoTheWatch) {
    const uint32_t o = actor(a50::file18_second_actor_volley_aim, 600);  // outside the aim's window
    mem().f32(arena::marker_position, 0.0f).f32(arena::marker_position + 8, 100.0f);
    // Each of the three starts at a value the aim must change: the count and the marker switch on
    // the first frame, the settled flag only when the aim is done.
    mem().u32(kCount, 3).u32(arena::marker_enable, 1).u8(arena::beast_settled, 1);
    hold_player(200.0f, 200.0f, 0.0f);
    state_frame(o);
    EXPECT_EQ(mem().u32(kCount), 0u) << "reset on every frame";
    EXPECT_EQ(mem().u32(arena::marker_enable), 0u);
    EXPECT_EQ(state(o), a50::file18_second_actor_volley_aim);
    EXPECT_NE(heading(o), 600u) << "turning toward the player";
    // Moves the heading by hand from outside the aim's window to inside it, so the next frame goes
    // on to the wind-up.
    mem().u16(first_state(o) + 0x12, 511);
    state_frame(o);
    ASSERT_EQ(state(o), a50::file18_second_actor_volley_windup);
    EXPECT_EQ(mem().u16(o + 0x90), 32u);
    EXPECT_EQ(f32(arena::focus_point), 12.5f) << "point 6";
    EXPECT_EQ(mem().u8(arena::beast_settled), 0u);
    ASSERT_EQ(count(0x8025C414), 1u);
    EXPECT_EQ(last(0x8025C414).number, 1437u);
    EXPECT_EQ(last(0x8025C414).eye[2], -400.0f) << "the camera keeps its eye";
    EXPECT_EQ(last(0x8025C414).look[1], 40.0f);
    // The wind-up: a blend, then 33 frames counting 32 down; its camera each frame.
    uint32_t windup = 0;
    while (state(o) == a50::file18_second_actor_volley_windup && windup < 100) {
        state_frame(o);
        ++windup;
    }
    EXPECT_EQ(windup, 10u + 33u);
    EXPECT_EQ(count(0x8025C468), windup);
    EXPECT_EQ(sound_ids(), std::vector<uint32_t>{1737});
    ASSERT_FALSE(sounds_at->calls().empty());
    EXPECT_EQ(sounds_at->calls().back().stack[0], std::bit_cast<uint32_t>(0.75f));
    ASSERT_EQ(state(o), a50::file18_second_actor_volley);
    // The volley: 41 frames, an object on timer values 36, 24, 12 and 0, each
    // at the player as it stands then.
    uint32_t frames = 0;
    std::vector<uint32_t> spawned_at;
    while (state(o) == a50::file18_second_actor_volley && frames < 100) {
        // Read before the frame, since the state counts the timer down while it runs.
        const uint16_t t = mem().u16(o + 0x90);
        // The player moves one unit a frame. The timer starts at 40, so value 36 falls on frame 4
        // with x at 204, and the next throws, twelve frames apart, at 216, 228 and 240. A position
        // stored once at the start would not match.
        hold_player(200.0f + static_cast<float>(frames), 200.0f, -0.5f);
        mem().u16(player_state() + 0x12, static_cast<uint16_t>(-7));
        const size_t before = thrown(o).size();
        state_frame(o);
        if (thrown(o).size() != before) spawned_at.push_back(t);
        ++frames;
    }
    EXPECT_EQ(frames, 41u);
    EXPECT_EQ(spawned_at, (std::vector<uint32_t>{36, 24, 12, 0}));
    EXPECT_EQ(mem().u32(kCount), 4u);
    EXPECT_EQ(count(0x8025C4C0), 41u);
    const auto objs = thrown(o);
    ASSERT_EQ(objs.size(), 4u);
    for (uint32_t i = 0; i < 4; ++i) {
        // Both numbers equal i because the slots are filled from 0 and none is freed in between.
        EXPECT_EQ(mem().u16(objs[i] + 0x90), i);
        EXPECT_EQ(mem().u16(objs[i] + 0x9A), i);
        const uint32_t s = arena::drop_slot(i);
        EXPECT_EQ(mem().u8(s), 1u);
        EXPECT_EQ(mem().u32(s + 4), 204u + 12u * i) << "the player's x on that frame";
        EXPECT_EQ(mem().u32(s + 12), 0u) << "-0.5 toward zero";
        EXPECT_EQ(static_cast<int32_t>(mem().u32(s + 16)), -7) << "sign-extended";
    }
    EXPECT_EQ(static_cast<int16_t>(mem().u16(o + 0x90)), -1);
    ASSERT_EQ(state(o), a50::file18_second_actor_volley_end);
    EXPECT_EQ(frames_in_state(o, a50::file18_second_actor_volley_end), 1u) << "its animation ran through the volley";
    // The aim cleared this flag; it stays down through the volley and is raised again when the
    // volley ends.
    EXPECT_EQ(mem().u8(arena::beast_settled), 1u);
    EXPECT_EQ(mem().u32(o + 0x2C) & 0x80, 0u);
    ASSERT_EQ(state(o), a50::file18_second_actor_settle);
    EXPECT_EQ(frames_in_state(o, a50::file18_second_actor_settle), 11u);
    EXPECT_EQ(timer(o), 5) << "random(64)";
    ASSERT_FALSE(randoms->calls().empty());
    EXPECT_EQ(randoms->calls().back().a[0], 64u);
    // Timer 5 counts through 0 to -1, six frames.
    EXPECT_EQ(frames_in_state(o, a50::file18_second_actor_settle_wait), 6u);
    EXPECT_EQ(state(o), a50::file18_second_actor_watch);
    EXPECT_EQ(mem().u32(arena::marker_enable), 1u);
}

TEST_F(ArenaVolley, TheIntroVolleyNeitherTurnsNorAsksTheAimsOrTheVolleysCameraAndEndsInTheWaitForFlag320) {
    const uint32_t o = actor(a50::file18_second_actor_volley_aim, 3000);
    mem().u8(arena::second_actor_intro, 1);
    mem().f32(arena::focus_point, 0.0f).f32(arena::focus_point + 4, 0.0f).f32(arena::focus_point + 8, 0.0f);
    hold_player(200.0f, 200.0f, 0.0f);
    state_frame(o);
    ASSERT_EQ(state(o), a50::file18_second_actor_volley_windup) << "at once, whatever the heading";
    EXPECT_EQ(heading(o), 3000u);
    EXPECT_EQ(count(0x8025C414), 0u);
    state_frame(o);
    EXPECT_EQ(count(0x8025C468), 1u) << "the wind-up still asks";
    run(vram::object_set_state, o, a50::file18_second_actor_volley);
    // The volley was installed directly, so its timer is set by hand; 40 gives the full 41 frames.
    mem().u16(o + 0x90, 40);
    EXPECT_EQ(frames_in_state(o, a50::file18_second_actor_volley), 41u);
    EXPECT_EQ(count(0x8025C4C0), 0u);
    run(vram::object_set_state, o, a50::file18_second_actor_settle_wait);
    // Timer 0 runs out on the first frame. The marker switch starts at 0 and must stay there,
    // whereas the ordinary settle wait sets it to 1.
    mem().u16(o + sa::kTimer, 0).u32(arena::marker_enable, 0);
    state_frame(o);
    EXPECT_EQ(state(o), a50::file18_second_actor_wait_flag_320);
    EXPECT_EQ(mem().u32(arena::marker_enable), 0u);
}

TEST_F(ArenaVolley, WithEverySlotTakenOrNoObjectMadeTheVolleyThrowsNothingAndKeepsItsCount) {
    const uint32_t o = actor(a50::file18_second_actor_volley, 0);
    // With no free slot the volley still runs its full length; it only skips the throws.
    for (uint32_t k = 0; k < 8; ++k) mem().u8(arena::drop_slot(k), 1);
    mem().u16(o + 0x90, 40).u32(kCount, 0);
    EXPECT_EQ(frames_in_state(o, a50::file18_second_actor_volley), 41u);
    EXPECT_TRUE(thrown(o).empty());
    EXPECT_EQ(mem().u32(kCount), 0u);
    for (uint32_t k = 0; k < 8; ++k) mem().u8(arena::drop_slot(k), 0);
    // Replaces the wrapper from SetUp, so every spawn now fails although the slots are free.
    fake(vram::spawn_object_in_class).returns({0});
    run(vram::object_set_state, o, a50::file18_second_actor_volley);
    // Starting at 12 leaves two throw values, 12 and 0. Neither may raise the count or take a
    // slot, so both must be written only after the object is known to exist.
    mem().u16(o + 0x90, 12);
    EXPECT_EQ(frames_in_state(o, a50::file18_second_actor_volley), 13u);
    EXPECT_EQ(mem().u32(kCount), 0u);
    EXPECT_EQ(mem().u8(arena::drop_slot(0)), 0u) << "the slot stays free";
}

}  // namespace arena_volley_test
