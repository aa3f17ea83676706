// The objects the second actor throws, through the object pass and state by
// state: the drop's marker from its slot, its nine-frame wait and its flight
// with the knock-back and the beast's rage request; the volley's launch, rise,
// aim and flight; the landing's parts and the impact's timeline to the end
// freeing the slot; the sound indexes and sets; the colour cycle and particle
// places; the standing effect's set-up (retried after a full pool), its low
// camera frames, fades and column.
#include <bit>

#include "game/area_50/thrown.h"
#include "game/vram/field.h"
#include "tests/game/area_50/area_50_fixture.h"

namespace arena_thrown_test {

using namespace gametest::area_modules;  // NOLINT
namespace th = game::area_50::thrown;

// Shared base for the object tests. Objects are placed straight into the area, then advanced
// either by the whole object pass (vram::main_frame), where parts of the game run together, or by
// state_frame, which steps just the one object so that a test can overwrite its fields between
// frames. The slot's first byte links the tests: the helpers set it to 1, arrival makes it 2, and
// the object's end returns it to 0.
class ArenaThrown : public ArenaTest {
protected:
    static constexpr uint32_t kStanding = 0x80258EE0;
    // The standing effect's template goes into the image here, in the constructor, so it is
    // present before SetUp runs its first main frame. Its first state is the set-up routine, which
    // place() later starts from.
    ArenaThrown() { image_template(kStanding, 0x5354414E, a50::file18_standing_effect_setup); }
    void SetUp() override {
        ArenaTest::SetUp();
        // A lone 100 answers every draw. It is the neutral value for particles: particle_place
        // adds nothing to x and z for 100, so tests that ignore the random numbers get particles
        // centred on the ring.
        randoms = &fake(vram::random_number).returns({100});
        fades = &fake(game::field::vram::sound_fade_by_distance);
        pans = &fake(game::field::vram::sound_pan_by_angle);
        models = &fake(vram::set_model_animation_ex);
        run(vram::main_frame);  // the player made
        // Parked far from the origin, where the tests put most of their targets, so that no
        // knock-back is counted until a test moves the player close on purpose.
        hold_player(300.0f, 200.0f, 300.0f);
    }
    // A drop object for slot k, its target (x, y, z) and heading word.
    uint32_t drop(uint32_t k, int32_t x, int32_t y, int32_t z, uint32_t heading = 0) {
        // Slot layout used by the drop: byte 0 is the in-use mark, the words at 4, 8 and 12 are
        // the target as signed integers, and the word at 16 carries the heading in its low half.
        // The casts keep the two's complement bits, so a target of -35 survives the unsigned
        // store. The slot must be filled before the object's first frame, because set-up reads it.
        const uint32_t s = arena::drop_slot(k);
        mem().u8(s, 1).u32(s + 4, static_cast<uint32_t>(x)).u32(s + 8, static_cast<uint32_t>(y));
        mem().u32(s + 12, static_cast<uint32_t>(z)).u32(s + 16, heading);
        const uint32_t o = place(kDropTemplate, 12 + k, 0, 0, 0, 0);
        mem().u16(o + th::kSlot, static_cast<uint16_t>(k));
        return o;
    }
    uint32_t volley(uint32_t k, uint16_t index) {
        mem().u8(arena::drop_slot(k), 1);
        const uint32_t o = place(kVolleyTemplate, 12 + k, 0, 0, 0, 0);
        // The slot number and volley index are written after place() and before the first frame,
        // since the set-up state picks the spread angle from the index and marks its slot through
        // the number.
        mem().u16(o + th::kSlot, static_cast<uint16_t>(k)).u16(o + th::kVolleyIndex, index).u8(o + 0x3E, 25);
        return o;
    }
    // The object's state frame by frame until it leaves `st` (the object
    // destroyed counts as leaving).
    uint32_t run_state(uint32_t o, uint32_t st, uint32_t limit = 1000) {
        uint32_t n = 0;
        while (alive(o) && state(o) == st && n < limit) {
            state_frame(o);
            ++n;
        }
        return n;
    }
    uint8_t alpha(uint32_t o, uint32_t i) { return mem().u8(compact(o, i) + th::kAlpha); }
    float scale_x(uint32_t o, uint32_t i) { return f32(compact(o, i) + th::kScale); }
    float scale_y(uint32_t o, uint32_t i) { return f32(compact(o, i) + th::kScale + 4); }
    // An impact made by landing a drop (or a volley) object at (x, 200, z).
    uint32_t impact_at(bool is_drop, float x, float z) {
        // A shortcut past the wait and flight. The first state_frame runs the set-up so that the
        // parts exist, then part 1, the ring, gets the wanted place and heading, because the
        // landing takes the impact's position from it. The state is forced to landing and one more
        // frame runs it, leaving the object in its impact state with the timer at 64. Volley index
        // 1 is used because index 0 also publishes the focus point.
        const uint32_t o = is_drop ? drop(0, 0, 0, 0) : volley(0, 1);
        state_frame(o);
        const uint32_t ring = compact(o, 1);
        mem().f32(ring + 4, x).f32(ring + 8, 200.0f).f32(ring + 12, z).u16(ring + 0x12, 1000);
        run(vram::object_set_state, o, is_drop ? a50::file18_drop_land : a50::file18_volley_land);
        state_frame(o);
        return o;
    }
    Fake *randoms{}, *fades{}, *pans{}, *models{};
};

TEST_F(ArenaThrown, TheDropLaysItsMarkerWaitsNineFramesThenFliesFromPointSixAndLands) {
    const uint32_t actor = second_actor_in(a50::routine_empty_80241D7C, 0.0f, 0.0f, 0);
    mem().u32(arena::second_actor, actor);
    mem().u8(arena::sound_index_counter, 6);
    // The heading word 0x00011000 has a bit set in its upper half on purpose: the marker must get
    // 0x1000 = 4096, which shows that the upper half is dropped.
    const uint32_t o = drop(3, -35, 200, 120, 0x00011000);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a50::file18_drop_wait);
    uint32_t parts = 0;
    // The parts form a linked list: the object holds the head at 0x24 and each part holds the next
    // one at 0x10, with 0 ending it. Eleven is the full set, and the later part numbers in these
    // tests (0 to 10) index into it.
    for (uint32_t p = mem().u32(o + 0x24); p != 0; p = mem().u32(p + 0x10)) ++parts;
    EXPECT_EQ(parts, 11u);
    const uint32_t marker = compact(o, 1);
    EXPECT_EQ(f32(marker + 4), -35.0f);
    EXPECT_EQ(f32(marker + 8), 200.0f);
    EXPECT_EQ(f32(marker + 12), 120.0f);
    EXPECT_EQ(mem().u16(marker + 0x12), 4096u) << "the low half of the slot's word";
    EXPECT_EQ(mem().u16(marker + 0x10), 6144u);
    EXPECT_EQ(mem().u32(marker + 0x48), 0xFF0000FFu);
    EXPECT_EQ(mem().u32(marker + 0x30), th::kMarkerList);
    EXPECT_EQ(f32(marker + 0x18), 1.5f);
    // The index is the counter modulo 4, taken before it is stepped: 6 gives 2 and leaves 7. The
    // launch sound is then 1738 + 2 and the impact sound 1399 + 2 = 1401, as checked further down.
    EXPECT_EQ(mem().u16(o + th::kSoundIndex), 2u);
    EXPECT_EQ(mem().u8(arena::sound_index_counter), 7u);
    EXPECT_EQ(frames_in(o, a50::file18_drop_wait), 9u);
    EXPECT_EQ(mem().u8(arena::drop_slot(3)), 1u);
    EXPECT_NE(mem().u32(o + 0x2C) & 0x20, 0u);
    EXPECT_EQ(ids(twins), std::vector<uint32_t>{1738 + 2}) << "the launch sound after the intro";
    ASSERT_EQ(state(o), a50::file18_drop_flight);
    (void)actor;
    // The body started at point 6 of the thrower and flies at 8 a frame.
    const uint32_t body = compact(o, 0);
    // Flight is run through the whole pass. A trail copy is recognised by a new call to the model
    // setter during the frame, and the limit of 200 keeps a body that never arrives from hanging
    // the test.
    uint32_t frames = 0, trails = 0;
    float last_x = f32(body + 4);
    while (state(o) == a50::file18_drop_flight && frames < 200) {
        const size_t before = models->count();
        run(vram::main_frame);
        trails += models->count() != before ? 1 : 0;
        ++frames;
        // The arrival frame is left out of the movement check, because on it the body is put on
        // the marker instead of taking a normal step.
        if (state(o) == a50::file18_drop_flight) {
            EXPECT_NE(f32(body + 4), last_x);
        }
        last_x = f32(body + 4);
    }
    EXPECT_EQ(mem().u8(arena::drop_slot(3)), 2u) << "arrived";
    EXPECT_GT(frames, 20u);
    // The division rounds down, so the first copy belongs to the second frame and not the first: a
    // flight of 25 frames would leave 12 copies, where copies starting at once would leave 13.
    EXPECT_EQ(trails, (frames - 1 + 1) / 2) << "a trail copy every second frame of the flight";
    // One fade call for each flight frame, the arrival included, and none from the set-up or the
    // wait. The sound followed is the fifth argument, which the MIPS calling convention passes on
    // the stack, hence stack[0] below.
    EXPECT_EQ(fades->count(), frames);
    ASSERT_FALSE(fades->calls().empty());
    EXPECT_EQ(fades->calls().back().stack[0], 1740u);
    EXPECT_EQ(f32(body + 4), -35.0f) << "put on the marker";
    EXPECT_EQ(state(o), a50::file18_drop_land);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a50::file18_drop_impact);
    EXPECT_EQ(ids(twins), (std::vector<uint32_t>{1740, 1401}));
}

// Pins both radii as strict and horizontal. The first case stands exactly on 10 and 20 and must do
// nothing, the second is 0.01 inside both, and the third separates the two effects by having the
// player hit while the beast is out of range.
TEST_F(ArenaThrown, InFlightThePlayerStrictlyWithin10IsLaunchedAndABeastWithin20AsksForARageAtAnyHeight) {
    struct Case {
        float player_dx, beast_dx, beast_y;
        bool launched, rage;
    };
    const uint32_t beast_o = second_at(0.0f, 0.0f);  // a one-part stand-in, published as the beast
    // With no second actor the throw needs no thrower: the body starts at its own marker. The
    // beast is looked up through a separate pointer, so it can still be present.
    mem().u32(arena::second_actor, 0).u32(arena::beast_object, beast_o);
    for (const Case& c : {Case{10.0f, 20.0f, 0.0f, false, false}, Case{9.99f, 19.99f, 500.0f, true, true},
                          Case{0.0f, 50.0f, 0.0f, true, false}}) {
        const uint32_t o = drop(0, 100, 200, 0);
        state_frame(o);
        // Clearing the timer ends the nine-frame wait on the next frame, so the case reaches
        // flight in two steps.
        mem().u16(o + th::kTimer, 0);
        state_frame(o);
        ASSERT_EQ(state(o), a50::file18_drop_flight);
        const uint32_t body = compact(o, 0);
        // The body is moved to the origin, which makes the offsets in the case table the actual
        // distances. Heading 77 is an arbitrary mark, recognised later as the first argument of
        // the launch call.
        mem().f32(body + 4, 0.0f).f32(body + 8, 200.0f).f32(body + 12, 0.0f).u16(body + 0x12, 77);
        // The player stands 300 above the body. A test that counted height would never launch
        // here, so a launch in the second and third cases proves that y is ignored.
        hold_player(c.player_dx, 500.0f, 0.0f);
        mem().f32(first_state(beast_o) + 4, c.beast_dx).f32(first_state(beast_o) + 8, c.beast_y);
        mem().u8(arena::beast_rage_request, 0);
        // The call list grows over the whole loop, so each case compares against the count taken
        // just before its frame.
        const size_t before = launches->count();
        state_frame(o);
        EXPECT_EQ(launches->count() - before, c.launched ? 1u : 0u) << c.player_dx;
        if (c.launched) {
            ASSERT_FALSE(launches->calls().empty());
            EXPECT_EQ(launches->calls().back().a[0], 77u) << "the body's heading";
            ASSERT_FALSE(launches->calls().empty());
            EXPECT_EQ(launches->calls().back().a[3], 0u) << "the s16 at 0x8025C7E2";
        }
        EXPECT_EQ(mem().u8(arena::beast_rage_request), c.rage ? 1u : 0u) << c.beast_dx;
        // The object is removed before the next case takes slot 0 again.
        destroy(o);
    }
}

TEST_F(ArenaThrown, ASetUpWithoutItsElevenPartsDestroysItselfAndFreesTheSlot) {
    uint32_t made = 0;
    // The real routine has to be fetched before the fake takes its place in the function map,
    // otherwise the fake would end up calling itself.
    const auto real = get_function(static_cast<int32_t>(vram::part_create_b));
    fake(vram::part_create_b).does([&made, real](uint8_t* r, vuderu_context* c) {
        // Ten parts succeed and the eleventh comes back as 0 in r2, the MIPS return register. This
        // is the latest possible failure, so the object already owns ten parts when it must give
        // up and still has to clear its slot.
        if (++made == 11) {
            c->r2 = 0;
            return;
        }
        real(r, c);
    });
    const uint32_t o = drop(5, 0, 0, 0);
    run(vram::main_frame);
    EXPECT_FALSE(under(area, o));
    EXPECT_EQ(mem().u8(arena::drop_slot(5)), 0u);
    // The counter restarts so that the volley, too, fails on its own eleventh part and not on a
    // leftover count.
    made = 0;
    const uint32_t v = volley(6, 0);
    run(vram::main_frame);
    EXPECT_FALSE(under(area, v));
    EXPECT_EQ(mem().u8(arena::drop_slot(6)), 0u);
}

// The volley's launch velocity from the oracle (oracle/arena_thrown_oracle.c,
// its sines planted at the table's entries 156 and 1892).
TEST_F(ArenaThrown, TheVolleyLaunchesOnItsSpreadAngleRisesAimsAndFliesToItsPoint) {
    // A turn is 8192 steps and a quarter 2048. Heading 100 with index 0 launches at 100 - 256 =
    // -156, which is 8036 after masking. Its sine is minus entry 156 and its cosine is entry 2048
    // - 156 = 1892, so these two entries are the ones the launch reads. Both are multiplied by 10
    // to give the x and z velocities compared below.
    mem().u32(0x80044930 + 4 * 156, 0x3DF475C0u).u32(0x80044930 + 4 * 1892, 0x3F7E2B72u);
    const uint32_t actor = second_actor_in(a50::routine_empty_80241D7C, 0.0f, 0.0f, 100);
    mem().u32(arena::second_actor, actor);
    const uint32_t o = volley(2, 0);
    state_frame(o);
    ASSERT_EQ(state(o), a50::file18_volley_rise);
    EXPECT_EQ(mem().u32(o + th::kVelocity), 0xBF98C998u) << "angle 8036";
    EXPECT_EQ(mem().u32(o + th::kVelocity + 8), 0x411EDB27u);
    EXPECT_EQ(f32(o + th::kVelocity + 4), 10.0f);
    EXPECT_EQ(mem().u32(o + 0x2C) & 0x60, 0x60u);
    EXPECT_EQ(f32(compact(o, 0) + 4), 12.5f) << "point 6";
    EXPECT_EQ(mem().u8(arena::drop_slot(2)), 1u);
    EXPECT_TRUE(twins->calls().empty()) << "no sound while rising";
    (void)actor;
    // Rising through the object pass until velocity y is no longer above 0.
    hold_player(-50.0f, 200.0f, 70.0f);
    uint32_t rise = 0;
    while (state(o) == a50::file18_volley_rise && rise < 200) {
        // The height is read before the pass because the object publishes its position first and
        // moves afterwards. Reading it after the pass would compare against the next frame's
        // place.
        const float y = f32(compact(o, 0) + 8);
        run(vram::main_frame);
        ++rise;
        EXPECT_EQ(f32(arena::focus_point + 4), y) << "index 0 publishes the body's place before it moves";
    }
    ASSERT_EQ(state(o), a50::file18_volley_flight);
    EXPECT_LE(f32(o + th::kVelocity + 4), 0.0f);
    const uint32_t aim = compact(o, 1);
    EXPECT_EQ(f32(aim + 4), -50.0f);
    EXPECT_EQ(f32(aim + 8), 200.0f);
    EXPECT_EQ(f32(aim + 12), 70.0f);
    EXPECT_EQ(mem().u16(aim + 0x10), 6144u);
    EXPECT_EQ(ids(twins), std::vector<uint32_t>{1738});
    hold_player(300.0f, 200.0f, 300.0f);  // not followed
    // The player has moved away, yet the body must still come down at (-50, 70): the aim is taken
    // once, when the rise ends, and not refreshed during flight.
    for (int i = 0; i < 400 && state(o) == a50::file18_volley_flight; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a50::file18_volley_land);
    EXPECT_EQ(mem().u8(arena::drop_slot(2)), 2u);
    EXPECT_EQ(f32(compact(o, 0) + 4), -50.0f);
    EXPECT_EQ(f32(compact(o, 0) + 12), 70.0f);
}

TEST_F(ArenaThrown, IntroVolleysAimAlongTheLineAndOnlyIndexZeroPublishesTheFocusPoint) {
    // With the intro flag set the player's position is not used. Index i aims at (0, 200, 40 * i),
    // so the four volleys land in a row at z 0, 40, 80 and 120, and the launch sounds come from
    // the set starting at 1480 instead of 1738.
    mem().u8(arena::second_actor_intro, 1);
    for (uint16_t i = 0; i < 4; ++i) {
        const uint32_t o = volley(i, i);
        state_frame(o);
        // The rise lasts while the y velocity is above 0, so 0.0 ends it on the next frame. The -1
        // is a marker value: if it is still there afterwards, nothing was published.
        mem().f32(o + th::kVelocity + 4, 0.0f).f32(arena::focus_point, -1.0f);
        state_frame(o);
        ASSERT_EQ(state(o), a50::file18_volley_flight) << "velocity y 0.0 ends the rise at once";
        EXPECT_EQ(f32(compact(o, 1) + 4), 0.0f);
        EXPECT_EQ(f32(compact(o, 1) + 8), 200.0f);
        EXPECT_EQ(f32(compact(o, 1) + 12), 40.0f * i);
        EXPECT_EQ(f32(arena::focus_point) != -1.0f, i == 0) << i;
        ASSERT_FALSE(twins->calls().empty());
        EXPECT_EQ(twins->calls().back().a[0], 1480u + i % 4) << "the intro's launch set";
        destroy(o);
    }
}

TEST_F(ArenaThrown, FiveObjectsTakeConsecutiveSoundIndexesAcrossTheCountersWrap) {
    // Starting at 254 crosses the byte's wrap: 254 and 255 give 2 and 3, then the counter is 0 and
    // the sequence goes on with 0, 1, 2. It stays gapless because 256 is a multiple of 4.
    mem().u8(arena::sound_index_counter, 254);
    std::vector<uint32_t> got;
    for (uint32_t k = 0; k < 5; ++k) {
        const uint32_t o = drop(k, 0, 0, 0);
        state_frame(o);
        got.push_back(mem().u16(o + th::kSoundIndex));
        destroy(o);
    }
    EXPECT_EQ(got, (std::vector<uint32_t>{2, 3, 0, 1, 2}));
    EXPECT_EQ(mem().u8(arena::sound_index_counter), 3u);
    // A sound index above 3 plays and follows nothing.
    const uint32_t o = drop(5, 0, 0, 0);
    state_frame(o);
    // The set-up cannot produce 4, so the field is overwritten and the two sound routines are
    // called directly. Both must leave without a call, while 3, the last legal index, plays 1399 +
    // 3 = 1402.
    mem().u16(o + th::kSoundIndex, 4);
    const size_t played = twins->count(), followed = fades->count();
    run(a50::file18_impact_sound_play, o);
    run(a50::file18_launch_sound_follow, o);
    EXPECT_EQ(twins->count(), played);
    EXPECT_EQ(fades->count(), followed);
    mem().u16(o + th::kSoundIndex, 3);
    run(a50::file18_impact_sound_play, o);
    ASSERT_FALSE(twins->calls().empty());
    EXPECT_EQ(twins->calls().back().a[0], 1402u);
}

TEST_F(ArenaThrown, TheLandingDressesTheImpactAtTheRingAndTheImpactRunsItsTimeline) {
    const uint32_t o = impact_at(true, 30.0f, -40.0f);
    ASSERT_EQ(state(o), a50::file18_drop_impact);
    EXPECT_EQ(mem().u16(o + th::kTimer), 64u);
    EXPECT_EQ(mem().u16(o + th::kParticle), 6u);
    // The flight, which also marks the slot on arrival, was skipped by impact_at, so here the 2 is
    // written by the landing state itself.
    EXPECT_EQ(mem().u8(arena::drop_slot(0)), 2u);
    EXPECT_EQ(f32(compact(o, 0) + 4), 30.0f);
    EXPECT_EQ(mem().u16(compact(o, 0) + 0x12), 1000u);
    EXPECT_EQ(f32(compact(o, 4) + 8), 213.0f) << "the cap 13 above";
    EXPECT_EQ(f32(compact(o, 4) + 0x18), 1.25f);
    EXPECT_EQ(mem().u8(part(o, 2) + 0x22), 1u);
    EXPECT_EQ(mem().u8(part(o, 3) + 0x22), 1u);
    EXPECT_EQ(mem().u32(compact(o, 1) + 0x30), th::kListB);
    // The word holds red, green, blue and then alpha in its lowest byte. Shifting by 8 drops the
    // alpha, leaving the colour alone to be compared.
    EXPECT_EQ(mem().u32(compact(o, 3) + 0x4C) >> 8, 0xFF0000u);
    ASSERT_FALSE(twins->calls().empty());
    EXPECT_EQ(twins->calls().back().a[0], 1399u);
    // The impact: body alpha 255 - 16 a frame, 0 on the 16th; the second ring
    // 255 - 7 a frame while above 8; the column dressed on the frame the timer
    // reaches 56, rising from the next.
    std::vector<uint32_t> body, ring2;
    for (uint32_t f = 1; f <= 40; ++f) {
        state_frame(o);
        body.push_back(alpha(o, 0));
        ring2.push_back(alpha(o, 3));
        if (f == 7) {
            EXPECT_NE(mem().u32(compact(o, 5) + 0x30), th::kListA) << "not dressed yet";
        }
        if (f == 8) {
            EXPECT_EQ(mem().u16(o + th::kTimer), 56u);
            EXPECT_EQ(mem().u32(compact(o, 5) + 0x30), th::kListA);
            EXPECT_EQ(scale_y(o, 5), 0.0f);
            EXPECT_EQ(scale_x(o, 5), 1.75f);
            EXPECT_EQ(alpha(o, 5), 255u);
        }
        if (f == 9) {
            EXPECT_EQ(scale_y(o, 5), 0.5f);
        }
    }
    // After 15 frames the alpha is 255 - 15 * 16 = 15. Another full step would go below zero and
    // wrap to a bright value, so frame 16 sets 0 instead.
    EXPECT_EQ(body[14], 15u);
    EXPECT_EQ(body[15], 0u);
    // The body turns by 768 a frame, but for 15 frames and not 40: it stops turning once it has
    // faded out. The result is negative before the cast, which is the normal 16-bit wrap of a
    // heading.
    EXPECT_EQ(mem().u16(compact(o, 0) + 0x12), static_cast<uint16_t>(1000 - 15 * 768));
    EXPECT_EQ(ring2[0], 248u);
    // The second ring ends in the same way: 255 - 36 * 7 = 3 on frame 36, and since 3 is not above
    // 8 the next frame clears it to 0.
    EXPECT_EQ(ring2[35], 3u);
    EXPECT_EQ(ring2[36], 0u);
    EXPECT_EQ(scale_y(o, 5), 4.0f) << "stopped at its limit";
    EXPECT_EQ(scale_x(o, 1), 2.0f) << "the ring at its limit";
}

TEST_F(ArenaThrown, TheFadeAlternatesTheRadiiAndTheEndFreesTheSlotInTheSameFrame) {
    // A distance of 15 lies between the two hit radii, inside 20 and outside 10, so whether a
    // launch happens tells which radius the frame used.
    hold_player(45.0f, 200.0f, -40.0f);  // 15 from the column
    const uint32_t o = impact_at(true, 30.0f, -40.0f);
    // The timer starts at 64, so this runs it out. The column is dressed on frame 8 and can hit
    // from frame 9, giving 56 launches.
    for (int f = 0; f < 64; ++f) state_frame(o);
    EXPECT_EQ(mem().u16(o + th::kTimer), 0u);
    const size_t active = launches->count();
    EXPECT_EQ(active, 64u - 8u) << "within 20 on every active frame after the column is dressed at the ring";
    uint32_t frames = 0, fading = 0, launched = 0;
    while (under(area, o) && frames < 400) {
        // The timer is read before the frame because the frame itself changes it. A fading frame
        // starts at 0 and leaves it non-zero, so the next frame is an ordinary one with the wide
        // radius, and the two kinds alternate.
        const bool fade = mem().u16(o + th::kTimer) == 0;
        const size_t before = launches->count();
        state_frame(o);
        fading += fade ? 1 : 0;
        launched += launches->count() != before ? 1 : 0;
        if (fade) {
            EXPECT_EQ(launches->count(), before) << "within 10 only on fading frames";
        }
        ++frames;
    }
    EXPECT_FALSE(under(area, o));
    // Traced: 56 fading frames bring the alpha to 255 - 224 = 31, and the 57th finds it no longer
    // above 32 and ends the object. The 56 ordinary frames in between account for the 56 launches
    // on the next line.
    EXPECT_EQ(fading, 57u) << "255 - 4 a frame while above 32";
    EXPECT_EQ(launched, 56u);
    EXPECT_EQ(mem().u8(arena::drop_slot(0)), 0u);
}

TEST_F(ArenaThrown, AColumnAlphaOf32EndsAtOnceAndOnlyTheDropAsksTheBeastWithin30) {
    const uint32_t beast_o = second_at(30.0f, -10.5f);  // 29.5 from the column
    mem().u32(arena::second_actor, 0).u32(arena::beast_object, beast_o);
    for (bool is_drop : {true, false}) {
        const uint32_t o = impact_at(is_drop, 30.0f, -40.0f);
        mem().u8(arena::beast_rage_request, 0);
        // Eight frames dress the column and the ninth is the first on which it acts, so the
        // beast's request can be expected just after the extra frame.
        for (int f = 0; f < 8; ++f) state_frame(o);
        state_frame(o);
        EXPECT_EQ(mem().u8(arena::beast_rage_request), is_drop ? 1u : 0u) << is_drop;
        // Timer 0 makes the next frame a fading one. An alpha of exactly 32 is not above 32, so
        // that frame destroys the object and frees the slot without a further step.
        mem().u16(o + th::kTimer, 0).u8(compact(o, 5) + th::kAlpha, 32);
        state_frame(o);
        EXPECT_FALSE(under(area, o)) << is_drop;
        EXPECT_EQ(mem().u8(arena::drop_slot(0)), 0u);
    }
}

// The particle's place (oracle/arena_thrown_oracle.c).
TEST(ArenaThrownGolden, ParticlePlacesAreTheGamesDoubleResults) {
    struct Case {
        float x, y, z;
        uint32_t r1, r2, r3;
        double h;
        uint32_t px, py, pz;
    };
    // The rows follow base + (r - 100) / 5, with y raised by a further 10 and by h. So r = 100
    // leaves x at 10 and lifts y from 200 to 210, r = 0 gives 10 - 20 = -10, and r = 199 gives
    // 29.8. With h = 40 the fourth row's y is 150 + 10 + 40 = 200.
    for (const Case& c : {Case{10.0f, 200.0f, -35.0f, 100, 100, 100, 0.0, 0x41200000u, 0x43520000u, 0xC20C0000u},
                          Case{10.0f, 200.0f, -35.0f, 0, 0, 0, 0.0, 0xC1200000u, 0x433E0000u, 0xC25C0000u},
                          Case{10.0f, 200.0f, -35.0f, 199, 199, 199, 0.0, 0x41EE6666u, 0x4365CCCDu, 0xC1733333u},
                          Case{0.0f, 150.0f, 442.0f, 100, 100, 100, 40.0, 0x00000000u, 0x43480000u, 0x43DD0000u},
                          Case{-123.400002f, 201.300003f, 77.6999969f, 37, 151, 3, 0.0, 0xC3080000u, 0x435D8000u,
                               0x42693332u}}) {
        const th::Point p = th::particle_place({c.x, c.y, c.z}, c.r1, c.r2, c.r3, c.h);
        // Bit patterns are compared so that a change in where the double result is rounded to
        // float shows up even in the last bit.
        EXPECT_EQ(std::bit_cast<uint32_t>(p.x), c.px) << c.r1;
        EXPECT_EQ(std::bit_cast<uint32_t>(p.y), c.py) << c.r2;
        EXPECT_EQ(std::bit_cast<uint32_t>(p.z), c.pz) << c.r3;
    }
    struct Angle {
        int16_t heading;
        uint32_t spread;
        uint32_t masked;
    };
    // The four spreads add -256, -128, +128 and +256 to the heading: 100 becomes -156, which masks
    // to 8036, then -28 (8164), 228 and 356. The last row goes below the 16-bit range, -32700 -
    // 256, and must still come out right after the wrap.
    for (const Angle& a : {Angle{100, 0, 8036}, Angle{100, 1, 8164}, Angle{100, 2, 228}, Angle{100, 3, 356},
                           Angle{-32700, 0, 8004}}) {
        uint16_t got = 0;
        ASSERT_TRUE(th::launch_angle(a.heading, a.spread, &got));
        EXPECT_EQ(got & 0x1FFFu, a.masked) << a.heading << " " << a.spread;
    }
    // A spread past 3 is refused, and the caller's variable must keep its old value.
    uint16_t unchanged = 1234;
    EXPECT_FALSE(th::launch_angle(100, 4, &unchanged));
    EXPECT_EQ(unchanged, 1234u);
}

TEST_F(ArenaThrown, TheImpactsParticlesComeEveryThirdFrameAtTheRingWithTheSecondRingsAlphaAndCycle6To10) {
    randoms->returns({0, 100, 199});
    const uint32_t o = impact_at(false, 10.0f, -35.0f);
    std::vector<uint32_t> placed;
    for (int f = 0; f < 16; ++f) {
        // The index names the part the next particle will use, so it is saved before the frame. If
        // it has changed afterwards, the saved number is the part just placed.
        const uint16_t w = mem().u16(o + th::kParticle);
        // A different alpha for each frame makes sure that the particle's value is copied on that
        // frame and is not left over from an earlier one.
        mem().u8(compact(o, 3) + th::kAlpha, static_cast<uint8_t>(100 + f));
        const size_t models_before = models->count();
        state_frame(o);
        if (mem().u16(o + th::kParticle) == w) continue;
        placed.push_back(w);
        EXPECT_EQ(alpha(o, w), alpha(o, 3)) << "colour 1's alpha is part 3's, frame " << f;
        ASSERT_EQ(models->count(), models_before + 1) << f;
        EXPECT_EQ(models->calls().back().a[1], 976u) << "kind 976's entry 7";
        EXPECT_EQ(models->calls().back().a[2], 7u);
    }
    // The timer is tested after its step: 64 becomes 63 on the first frame, so particles come at
    // 63, 60, 57, 54, 51 and 48, six in 16 frames. After part 10 the index returns to 6, because
    // parts 0 to 5 belong to the impact itself.
    EXPECT_EQ(placed, (std::vector<uint32_t>{6, 7, 8, 9, 10, 6})) << "on frame counts divisible by 3";
    const uint32_t p = compact(o, 6);
    EXPECT_EQ(mem().u32(p + 0x30), th::kListA);
    EXPECT_EQ(f32(p + 0x18), 0.3f);
    // Placed on the last frame from the ring at (10, 200, -35) with r = 199
    // (the random answers' last one repeats): 19.8 off in x and z, 29.8 up.
    EXPECT_EQ(f32(p + 4), th::particle_place({10.0f, 200.0f, -35.0f}, 199, 199, 199, 0.0).x);
    EXPECT_EQ(f32(p + 4), 29.8f);
    EXPECT_EQ(f32(p + 8), th::particle_place({10.0f, 200.0f, -35.0f}, 199, 199, 199, 0.0).y);
    EXPECT_EQ(f32(p + 12), th::particle_place({10.0f, 200.0f, -35.0f}, 199, 199, 199, 0.0).z);
    // Part 7, placed on the fourth frame, has sunk 0.5 a frame for 12 frames.
    EXPECT_EQ(f32(compact(o, 7) + 8), th::particle_place({10.0f, 200.0f, -35.0f}, 199, 199, 199, 0.0).y - 6.0f);
    // The colour cycle on a part whose red is 20: 246.
    mem().u8(p + 0x4C, 20).u8(p + 0x4E, 250);
    th::colour_cycle(rdram(), o, am::kGatheredParts, "test", 0);
    EXPECT_EQ(mem().u8(p + 0x4C), 246u);
    EXPECT_EQ(mem().u8(p + 0x4E), 24u);
}

TEST_F(ArenaThrown, TheStandingEffectRetriesAFullPoolWithoutPassingElevenPartsAndRunsForever) {
    // The fourth request is refused once. The first frame therefore leaves three parts, and the
    // second must add just the missing eight; starting again from nothing would leave more than
    // eleven.
    uint32_t refuse_at = 4, calls = 0;
    const auto real = get_function(static_cast<int32_t>(vram::part_create_b));
    fake(vram::part_create_b).does([&](uint8_t* r, vuderu_context* c) {
        if (++calls == refuse_at) {
            c->r2 = 0;
            return;
        }
        real(r, c);
    });
    const uint32_t o = place(kStanding, 20, 0, 0, 0, 0);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a50::file18_standing_effect_setup) << "the pool ran out";
    run(vram::main_frame);
    ASSERT_EQ(state(o), a50::file18_standing_effect_run);
    uint32_t parts = 0;
    for (uint32_t p = mem().u32(o + 0x24); p != 0; p = mem().u32(p + 0x10)) ++parts;
    EXPECT_EQ(parts, 11u);
    EXPECT_EQ(ids(twins), std::vector<uint32_t>{568});
    EXPECT_EQ(f32(compact(o, 1) + 12), 442.0f);
    EXPECT_EQ(mem().u32(compact(o, 0) + 0x4C) >> 8, 0xFF00FFu);
    // A player at 198.9: the low camera and nothing else; at 199.0 the run.
    hold_player(0.0f, 198.9f, 300.0f);
    mem().f32(player + 0x44, 0.0f);
    const size_t queued = requests->calls.size();
    state_frame(o);
    EXPECT_EQ(requests->calls.size(), queued + 1);
    EXPECT_EQ(alpha(o, 0), 255u);
    EXPECT_EQ(mem().u16(o + th::kTimer), 64u);
    hold_player(0.0f, 199.0f, 300.0f);
    std::vector<uint32_t> body;
    for (int f = 0; f < 31; ++f) {
        state_frame(o);
        body.push_back(alpha(o, 0));
    }
    EXPECT_EQ(requests->calls.size(), queued + 1);
    // This body fades by 8 a frame, half the impact's rate: 255 - 30 * 8 = 15, then 0.
    EXPECT_EQ(body[29], 15u);
    EXPECT_EQ(body[30], 0u);
    EXPECT_EQ(f32(compact(o, 5) + 8), 150.0f) << "the column at part 1";
    EXPECT_EQ(scale_y(o, 5), 2.0f) << "grown to 2.0 in x and y, then stopped";
    EXPECT_EQ(scale_x(o, 5), 1.5f + 2.0f);
    // Together with the 31 frames above this passes the timer's 64, so the effect has reached its
    // endless phase, where the timer stays at 0 and the object is not destroyed.
    for (int f = 0; f < 40; ++f) state_frame(o);
    EXPECT_EQ(mem().u16(o + th::kTimer), 0u) << "stays 0";
    const float before = scale_y(o, 5);
    state_frame(o);
    // The column's height now closes one thirtieth of its gap to 1.5 each frame. The sum is done
    // in double and narrowed at the end, since doing it in float could differ in the last bit.
    EXPECT_EQ(scale_y(o, 5), static_cast<float>(static_cast<double>(before) + (1.5 - static_cast<double>(before)) / 30.0));
    EXPECT_EQ(alpha(o, 5), 255u);
    EXPECT_TRUE(alive(o));
}

// Without the second actor: the drop's body at its target marker, the
// volley's at the published marker with launch heading 0.
TEST_F(ArenaThrown, WithoutTheSecondActorTheBodiesStartAtTheMarkersAndTheVolleyTakesHeadingZero) {
    mem().u32(arena::second_actor, 0);
    // The planted values are not real sines but powers of two, so that the velocities come out
    // exact: 0.125 * 10 = 1.25 and 0.5 * 10 = 5.
    mem().u32(0x80044930 + 4 * 256, 0x3E000000u).u32(0x80044930 + 4 * 1792, 0x3F000000u);  // sin 256, sin 1792
    const uint32_t d = drop(0, -35, 200, 120);
    state_frame(d);
    mem().u16(d + th::kTimer, 0);
    state_frame(d);
    ASSERT_EQ(state(d), a50::file18_drop_flight);
    EXPECT_EQ(f32(compact(d, 0) + 4), -35.0f);
    EXPECT_EQ(f32(compact(d, 0) + 12), 120.0f);
    mem().f32(arena::marker_position, 60.0f).f32(arena::marker_position + 4, 200.0f).f32(arena::marker_position + 8, -70.0f);
    const uint32_t v = volley(1, 0);
    state_frame(v);
    ASSERT_EQ(state(v), a50::file18_volley_rise);
    EXPECT_EQ(f32(compact(v, 0) + 4), 60.0f);
    EXPECT_EQ(f32(compact(v, 0) + 12), -70.0f);
    EXPECT_EQ(f32(v + th::kVelocity), -1.25f) << "angle -256: -sin 256 x 10";
    EXPECT_EQ(f32(v + th::kVelocity + 8), 5.0f) << "cos -256 = sin 1792";
}

TEST_F(ArenaThrown, ASlotIndexPastTheEightIsNeverWritten) {
    // Slot numbers run from 0 to 7, so this address is the first byte behind the table. The value
    // planted there must survive.
    const uint32_t after = arena::drop_slot(8);
    mem().u8(after, 0x5A);
    const uint32_t o = drop(0, 0, 0, 0);
    // The number is changed before the set-up runs, so the set-up, the launch and the end of the
    // object are each tried with an index out of range.
    mem().u16(o + th::kSlot, 8);
    state_frame(o);
    mem().u16(o + th::kTimer, 0);
    state_frame(o);
    EXPECT_EQ(state(o), a50::file18_drop_flight);
    EXPECT_EQ(mem().u8(after), 0x5Au);
    // Alpha 0 together with timer 0 makes the forced impact state end on its first frame, which is
    // the step that would otherwise clear the slot.
    mem().u8(compact(o, 5) + th::kAlpha, 0);
    run(vram::object_set_state, o, a50::file18_drop_impact);
    mem().u16(o + th::kTimer, 0);
    state_frame(o);
    EXPECT_FALSE(under(area, o));
    EXPECT_EQ(mem().u8(after), 0x5Au);
}

}  // namespace arena_thrown_test
