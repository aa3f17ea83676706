// The ambient room controller of areas 30-39 (copies A and B, rows of one
// form) and the burst and jet emitters it makes through its spawners, placed
// in area 31 and run by the object pass: its camera view after 15 frames,
// the environment stepped toward its look, the x-follow below 180.0 until the
// stop bit and the blend back after it, the green cycle, the bursts on their
// random timer and the jets by the schedule (entry 0 twice after each wrap);
// the emitters' frame schedules and the jet's push.
#include <algorithm>
#include <bit>

#include "game/area_30/emitters.h"
#include "game/vram/field_control.h"
#include "game/vram/scene_module.h"
#include "game/vram/shared.h"
#include "tests/game/area_30/area_30_fixture.h"

namespace ambient_emitters_test {

using namespace gametest::area_modules;  // NOLINT

// Runs the controller and its two emitters against a planted data image, with particles, player
// launches and the stop bit replaced by recording fakes. The constructor fills the templates and
// tables, and SetUp then installs the fakes, so each test only has to spawn or place an object and
// step the object pass. Most checks count what the fakes saw per frame: an emitter's first pass is
// its set-up, and its own frame counter c starts at 0 on the next one. The last test skips the
// object pass and calls the controller's run routine directly, to isolate the jet schedule.
class AmbientEmitters : public Area30Test {
protected:
    static constexpr uint32_t kControllerA = 0x8024A300, kControllerB = 0x8024A314;
    static constexpr uint32_t kBurstTemplate = 0x802496DC, kJetTemplate = 0x802496F0;
    static constexpr uint32_t kScheduleA = 0x80249958, kPositionsA = 0x802497A8;
    AmbientEmitters() {
        image_template(kControllerA, 0x414D4241, a30::ambient_controller_init_a);
        image_template(kControllerB, 0x414D4242, a30::ambient_controller_init_b);
        image_template(kBurstTemplate, 0x42555253, a30::burst_emitter_init);
        image_template(kJetTemplate, 0x4A455420, a30::jet_emitter_init);
        // Copy A's schedule: positions 1, 2, 0 after 5, 7 and 9 frames, then the end.
        const uint32_t schedule[] = {0x01000005, 0x02000007, 0x00000009, 0x00000000};
        // Each word holds a position index in its top byte and a delay in its low half: 0x02000007
        // is position 2 and 7 frames. The zero word ends the list and sends the schedule back to
        // its start.
        for (uint32_t i = 0; i < 4; ++i) image_u32(kScheduleA + 4 * i, schedule[i]);
        // The x values all differ, so the schedule test can tell from x alone which position a jet
        // used. Only position 2 has another z (60.0 against -50.0), which is what makes its jet
        // take direction 1.
        const float positions[3][3] = {{10.0f, 1.0f, -50.0f}, {20.0f, 2.0f, -50.0f}, {30.0f, 3.0f, 60.0f}};
        for (uint32_t k = 0; k < 3; ++k)
            for (uint32_t i = 0; i < 3; ++i) image_f32(kPositionsA + 12 * k + 4 * i, positions[k][i]);
        // The controller test meets these again: -75.0 as the view's look z, 400.0 as its eye x
        // and 90.0 as the last register argument of the approach step.
        image_f32(0x8024EBE8, -75.0f);
        image_f32(0x8024EBEC, 400.0f);
        image_f32(0x8024EBF0, 90.0f);
        image_f32(0x8024EBF4, 0.25f);
        // The first std::pair fixes the element type of the list, so the other entries can be
        // plain braces. 10.0 and 0.5 are the divisor and base of the burst particle's size, and
        // 0.125 is the base size of the jet's side particle; the expected values below rest on
        // them.
        for (const auto& [at, v] : {std::pair{0x8024EC08u, 10.0}, {0x8024EC10u, 0.5}, {0x8024EC20u, 20.0}, {0x8024EC30u, 0.25},
                                    {0x8024EC38u, 40.0}, {0x8024EC40u, -3.0}, {0x8024EC48u, 0.75}, {0x8024EC50u, 3.0},
                                    {0x8024EC58u, 0.125}})
            image_f64(at, v);
        image_f32(0x8024EC18, -0.25f);
        image_f32(0x8024EC1C, 0.5f);
        image_f32(0x8024EC28, -0.125f);
        // The 7 sits in the upper half of the word, and the jet test expects it as the fourth
        // argument of each launch.
        image_u32(0x80249988, 0x00070000);  // the push value at level 0: 7
    }
    void SetUp() override {
        Area30Test::SetUp();
        fake(vram::request_kind_resources).returns({1});
        // Reads 0 until a test sets it to 1, which ends a jet and moves the controller from phase
        // 2 to phase 3.
        stop = &fake(vram::listed_engaged_active).returns({0});
        // The call's first four values (x, y, z and the vector's x) travel in registers, so stack
        // word 0 at sp + 0x10 is the vector's y, word 1 its z and word 12 the particle type. The
        // two lists grow in step, one entry per call.
        particles = &fake(vram::spawn_param_object).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t sp = static_cast<uint32_t>(c->r29);
            types.push_back(game::load_u32(r, sp + 0x10 + 4 * 12));
            vz.push_back(game::load_u32(r, sp + 0x14));
            c->r2 = 1;
        });
        launches = &fake(game::scene_module::vram::player_launch).returns({1});
    }
    // Counts direct children of the area whose type word matches the one planted in the template.
    // Objects no longer alive are left out, so 0 means that the emitters have ended.
    uint32_t children_of(uint32_t type) {
        uint32_t n = 0;
        for (uint32_t o : children(area))
            if (mem().u32(o + 0x10) == type && alive(o)) ++n;
        return n;
    }
    // Keeps the order of the area's child list. Callers take back() as the emitter just made, so
    // one must exist.
    std::vector<uint32_t> objects_of(uint32_t type) {
        std::vector<uint32_t> out;
        for (uint32_t o : children(area))
            if (mem().u32(o + 0x10) == type && alive(o)) out.push_back(o);
        return out;
    }
    // Spawns at (x, 5.0, 1.0). The 0xFF00 put above the direction is deliberate noise: the emitter
    // must keep only the low byte, as the jet test checks at +0x9C.
    uint32_t jet(float x, uint8_t direction) {
        ctx().f12.fl = x;
        ctx().f14.fl = 5.0f;
        run(a30::spawn_jet_emitter, 0, 0, std::bit_cast<uint32_t>(1.0f), 0xFF00u | direction);
        return objects_of(0x4A455420).back();
    }
    size_t count_type(uint32_t t) const { return static_cast<size_t>(std::count(types.begin(), types.end(), t)); }
    Fake *stop{}, *particles{}, *launches{};
    std::vector<uint32_t> types, vz;
};

TEST_F(AmbientEmitters, TheBurstEmitterThrowsTwoParticlesEverySecondFrameForNineFrames) {
    ctx().f12.fl = 1.0f;
    ctx().f14.fl = 2.0f;
    // x and y go in f12 and f14, so the list opens with two filler zeros; z 3.0 follows, then the
    // vector (0.5, 0.25, -0.75).
    run_args(a30::spawn_burst_emitter, {0, 0, std::bit_cast<uint32_t>(3.0f), std::bit_cast<uint32_t>(0.5f),
                                        std::bit_cast<uint32_t>(0.25f), std::bit_cast<uint32_t>(-0.75f)});
    const uint32_t b = objects_of(0x42555253).back();
    EXPECT_EQ(fx(b + 0x90), 1.0f);
    EXPECT_EQ(fx(b + 0x98), 3.0f);
    EXPECT_EQ(fx(b + 0x48), -0.75f);
    // Twelve passes cover the set-up, c = 0 to 8 and two more to show that nothing follows. The
    // five even values of c give ten particles, five of each type.
    std::vector<size_t> per_frame;
    for (int i = 0; i < 12; ++i) {
        const size_t before = types.size();
        run(vram::main_frame);
        per_frame.push_back(types.size() - before);
    }
    // The set-up's frame, then c = 0..8: particles on the even ones, gone after 8.
    EXPECT_EQ(per_frame, (std::vector<size_t>{0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 0}));
    EXPECT_EQ(count_type(13), 5u);
    EXPECT_EQ(count_type(9), 5u);
    EXPECT_EQ(children_of(0x42555253), 0u);
    EXPECT_EQ(std::bit_cast<float>(vz.back()), -0.75f) << "the second particle takes the emitter's vector";
}

// The burst's first particle from its six draws r1..r6 (the stand-in hands out
// 1, 8, 15, 22, 29, 36): x + (r1 - 25) / 10, y, z + (r2 - 25) / 10, the vector
// ((r3 - 100) / 100, r4 / 100 + 3, (r5 - 100) / 100), size D(0x8024EC10) + r6 / D(0x8024EC08).
TEST_F(AmbientEmitters, TheBurstsFirstParticleTakesItsSixDraws) {
    uint32_t n = 0;
    // Every draw differs, so a swapped pair would change the result. The modulo keeps a draw
    // within the range asked for, and the expected values use 1 to 36 unreduced.
    fake(vram::random_number).does([&n](uint8_t*, vuderu_context* c) { c->r2 = (7 * n++ + 1) % static_cast<uint32_t>(c->r4); });
    std::vector<std::array<float, 8>> made;
    // Takes the place of the recorder from SetUp, since this test needs the position, vector and
    // size as well; types and vz stay empty here.
    fake(vram::spawn_param_object).does([&made](uint8_t* r, vuderu_context* c) {
        const uint32_t sp = static_cast<uint32_t>(c->r29);
        const auto w = [&](uint32_t k) { return std::bit_cast<float>(game::load_u32(r, sp + 0x10 + 4 * k)); };
        made.push_back({c->f12.fl, c->f14.fl, std::bit_cast<float>(static_cast<uint32_t>(c->r6)),
                        std::bit_cast<float>(static_cast<uint32_t>(c->r7)), w(0), w(1), w(2), w(11)});
        c->r2 = 1;
    });
    ctx().f12.fl = 1.0f;
    ctx().f14.fl = 2.0f;
    run_args(a30::spawn_burst_emitter, {0, 0, std::bit_cast<uint32_t>(3.0f), 0, 0, 0});
    // Two passes are enough, the set-up and c = 0, and the loop stops as soon as something was
    // made.
    for (int i = 0; i < 2 && made.empty(); ++i) run(vram::main_frame);
    ASSERT_FALSE(made.empty());
    // With these draws x is 1.0 - 2.4 = -1.4, z is 3.0 - 1.7 = 1.3, the vector is (-0.85, 3.22,
    // -0.71) and the size is 0.5 + 3.6 = 4.1. The sums are done in double and narrowed once,
    // because the comparison is exact.
    EXPECT_EQ(made[0], (std::array<float, 8>{static_cast<float>(1.0 + (1 - 25) / 10.0), 2.0f,
                                             static_cast<float>(3.0 + (8 - 25) / 10.0), static_cast<float>((15 - 100) / 100.0),
                                             static_cast<float>(22 / 100.0 + 3.0), static_cast<float>((29 - 100) / 100.0), -0.5f,
                                             static_cast<float>(0.5 + 36 / 10.0)}));
}

// The jet's side particle C (vector z 7.0 for direction 0) with every draw 0:
// vector (-1.5, -1.0, 7.0), item 7 0.0, colours 255, 255, 255, 64, 64, 128, 200,
// -8, size 0 / 100.0 + D(0x8024EC58) (0.125 here), type 11; one on each even
// frame from c = 30 to 60.
TEST_F(AmbientEmitters, TheJetsSideParticleTakesItsVectorColoursAndSize) {
    fake(vram::random_number).returns({0});
    // Items are numbered from 1 over the whole call, the four register values first, so stack word
    // k is item k + 5: word 2 is item 7 and word 10 is item 15.
    struct Made {
        float vx, vy, vz, item7;
        uint32_t colours[7];
        int32_t item15;
        float size;
        uint32_t type;
    };
    std::vector<Made> side;
    fake(vram::spawn_param_object).does([&side](uint8_t* r, vuderu_context* c) {
        const uint32_t sp = static_cast<uint32_t>(c->r29);
        const auto w = [&](uint32_t k) { return game::load_u32(r, sp + 0x10 + 4 * k); };
        // The vector's z picks the side particles out of all that the jet emits; the others are
        // only acknowledged.
        if (std::bit_cast<float>(w(1)) == 7.0f) {
            Made m{std::bit_cast<float>(static_cast<uint32_t>(c->r7)), std::bit_cast<float>(w(0)), 7.0f,
                   std::bit_cast<float>(w(2)), {}, static_cast<int32_t>(w(10)), std::bit_cast<float>(w(11)), w(12)};
            for (uint32_t k = 0; k < 7; ++k) m.colours[k] = w(3 + k);
            side.push_back(m);
        }
        c->r2 = 1;
    });
    // 90.0 from the jet in x, well beyond the 9.0 within which it pushes.
    place_player(100.0f, 0.0f, 30.0f, 0);
    jet(10.0f, 0);
    // 62 passes: the set-up, then c = 0 to 60. The even frames from 30 to 60 give (60 - 30) / 2 +
    // 1 = 16 side particles.
    for (int c = 0; c <= 61; ++c) run(vram::main_frame);
    ASSERT_EQ(side.size(), 16u);
    for (const Made& m : side) {
        EXPECT_EQ(m.vx, static_cast<float>((0 - 150) / 100.0));
        EXPECT_EQ(m.vy, static_cast<float>((0 - 100) / 100.0));
        EXPECT_EQ(m.item7, 0.0f);
        const uint32_t colours[7] = {255, 255, 255, 64, 64, 128, 200};
        for (uint32_t k = 0; k < 7; ++k) EXPECT_EQ(m.colours[k], colours[k]) << k;
        EXPECT_EQ(m.item15, -8);
        EXPECT_EQ(m.size, static_cast<float>(0 / 100.0 + 0.125)) << "D(0x8024EC58)";
        EXPECT_EQ(m.type, 11u);
    }
}

TEST_F(AmbientEmitters, TheJetSpraysSixtyOneFramesBurstsAtThirtyAndPushesWithinNine) {
    Fake& sound = *sounds;
    for (uint8_t direction : {0, 1}) {
        SCOPED_TRACE(int{direction});
        types.clear();
        vz.clear();
        // Exactly 9.0 away in x, so the limit itself still counts as within reach. The player is
        // 29.0 away in z and is pushed all the same, so the reach is not a straight-line distance.
        place_player(10.0f + 9.0f, 0.0f, 30.0f, 0);
        const uint32_t j = jet(10.0f, direction);
        EXPECT_EQ(mem().u8(j + 0x9C), direction) << "the direction's low byte";
        // The launch recorder keeps its calls through both directions, so pushes are counted as a
        // difference, while types and vz are cleared for each.
        const size_t pushes = launches->count();
        run(vram::main_frame);  // the set-up
        for (int c = 0; c <= 60; ++c) {
            // Put back before every frame so that the distance is 9.0 each time the jet tests it.
            place_player(10.0f + 9.0f, 0.0f, 30.0f, 0);
            run(vram::main_frame);
        }
        EXPECT_EQ(children_of(0x4A455420), 0u) << "gone after c = 60";
        EXPECT_EQ(count_type(11), 31u + 16u) << "A on the 31 even frames, C on the 16 from 30";
        EXPECT_EQ(count_type(12), 6u) << "the burst of six";
        EXPECT_EQ(ids(&sound).back(), direction == 0 ? 0x302u : 0x301u);
        ASSERT_EQ(launches->count() - pushes, 25u) << "c = 36..60 at exactly X + 9.0";
        EXPECT_EQ(launches->calls().back().a[0], direction == 0 ? 0u : 0x1000u);
        EXPECT_EQ(launches->calls().back().a[3], 7u);
        EXPECT_EQ(std::bit_cast<float>(launches->calls().back().a[1]), 0.3f);
        EXPECT_EQ(std::bit_cast<float>(vz[0]), direction == 0 ? 1.0f : -1.0f);
    }
    // 9.01 away: no push; the stop bit ends it at once.
    const uint32_t j = jet(10.0f, 0);
    const size_t pushes = launches->count();
    // A whole life of the jet again, set-up included, so that every frame which could push is
    // covered.
    for (int c = 0; c <= 61; ++c) {
        place_player(19.01f, 0.0f, 0.0f, 0);
        run(vram::main_frame);
    }
    EXPECT_EQ(launches->count(), pushes);
    (void)j;
    types.clear();
    jet(10.0f, 0);
    stop->returns({1});
    // The first pass is the set-up; the second is the one in which the jet sees the stop bit,
    // before its first particles at c = 0.
    run(vram::main_frame);
    run(vram::main_frame);
    EXPECT_EQ(children_of(0x4A455420), 0u);
    EXPECT_TRUE(types.empty()) << "destroyed before emitting anything";
}

TEST_F(AmbientEmitters, TheControllerTakesItsViewFollowsThePlayerAndSpawnsByItsTimers) {
    place_player(100.0f, 0.0f, 0.0f, 0);
    const uint32_t o = place(kControllerA, 1, 0, 0, 0, 925);
    // One pass runs the controller's init, which hands over to the run routine; the frames counted
    // below therefore start at c = 0.
    run(vram::main_frame);
    ASSERT_EQ(state(o), a30::ambient_controller_run_a);
    const uint32_t c = compact(o, 0);
    EXPECT_EQ(mem().u32(c + 0x30), 0xC0249708u);
    // The second byte of this word, +0x4D, is the green. It starts at 0 here and is read again
    // after c = 15.
    EXPECT_EQ(mem().u32(c + 0x4C), 0x0000FFFFu);
    const size_t requests_before = requests->calls.size();
    uint32_t bursts = 0, first_burst = 0;
    // n equals the controller's c. first_burst uses 0 for none yet, and bursts adds up the live
    // emitters of every frame, so it is no count of emitters made and is only tested for being
    // above 0.
    for (uint32_t n = 0; n < 16; ++n) {
        run(vram::main_frame);
        const uint32_t b = children_of(0x42555253);
        if (b != 0 && first_burst == 0) first_burst = n;
        bursts += b;
    }
    ASSERT_EQ(requests->calls.size() - requests_before, 1u) << "one request at c = 15";
    const auto& r = requests->calls.back();
    EXPECT_EQ(r.site, 0x8024EB60u);
    EXPECT_EQ(r.number, 406u);
    EXPECT_EQ(r.eye[0], 400.0f);
    EXPECT_EQ(r.eye[1], 370.0f);
    EXPECT_EQ(r.look[0], 100.0f) << "min(px, 180.0)";
    EXPECT_EQ(r.look[2], -75.0f);
    EXPECT_EQ(r.fov, 35.0f);
    EXPECT_EQ(first_burst, 10u) << "the first burst emitter at c = 10";
    EXPECT_EQ(mem().u8(c + 0x4D), 7u) << "the green: trunc(15 * 0.5)";
    // Phase 1: one blend toward the look, then
    // phase 2 as the stop bit reads 0.
    EXPECT_EQ(mem().u8(o + 0x94), 1u);
    // Installed only now, so its count starts with the single blend of phase 1. Its answer of 0
    // does not hold the controller in that phase.
    Fake& blend = fake(game::field_control::vram::environment_blend_step).returns({0});
    run(vram::main_frame);
    EXPECT_EQ(mem().u8(o + 0x94), 2u);
    ASSERT_EQ(blend.count(), 1u);
    EXPECT_EQ(blend.calls()[0].a[0], 98u);
    EXPECT_EQ(blend.calls()[0].stack[3], 64u) << "byte 7 of the look";
    // Phase 2: above 180 no follow; below it the approach; the stop bit ends it.
    Fake& follow = fake(game::field_control::vram::camera_approach_step).returns({1});
    place_player(200.0f, 0.0f, 0.0f, 0);
    run(vram::main_frame);
    EXPECT_EQ(follow.count(), 0u) << "px above 180: no follow";
    place_player(120.0f, 0.0f, 0.0f, 0);
    run(vram::main_frame);
    ASSERT_EQ(follow.count(), 1u);
    EXPECT_EQ(follow.calls()[0].a[1], 0x4334199Au) << "the eye at 180.1";
    EXPECT_EQ(std::bit_cast<float>(follow.calls()[0].a[2]), 370.0f);
    EXPECT_EQ(std::bit_cast<float>(follow.calls()[0].a[3]), 90.0f);
    EXPECT_EQ(std::bit_cast<float>(follow.calls()[0].stack[0]), 120.0f) << "the look-at at the player's x";
    stop->returns({1});
    run(vram::main_frame);
    EXPECT_EQ(mem().u8(o + 0x94), 3u);
    // Phase 3: the area's own environment, byte step 4, float step 6.0, every frame.
    mem().u8(gs::at(0xF36), 77).u8(gs::at(0xF3C), 0xF0);
    mem().f32(gs::at(0x2A4), 8.0f).f32(gs::at(0x2A8), 900.0f);
    run(vram::main_frame);
    run(vram::main_frame);
    // One blend from phase 1 and one from each of the two frames just run. The frames of phase 2,
    // with the one that left it, added none.
    ASSERT_EQ(blend.count(), 3u);
    EXPECT_EQ(blend.calls()[2].a[0], 77u);
    EXPECT_EQ(static_cast<int32_t>(blend.calls()[2].stack[2]), -16) << "+0xF3C read signed";
    EXPECT_EQ(mem().u8(o + 0x94), 3u) << "final";
    EXPECT_GT(bursts, 0u);
}

TEST_F(AmbientEmitters, TheScheduleUsesEntryZeroTwiceAfterEveryWrap) {
    std::vector<float> xs;
    std::vector<uint32_t> dirs;
    // Records the x and direction of each jet without making an object; the burst spawner is faked
    // as well, so the controller runs alone.
    fake(a30::spawn_jet_emitter).does([&](uint8_t*, vuderu_context* c) {
        xs.push_back(c->f12.fl);
        dirs.push_back(static_cast<uint32_t>(c->r7));
    });
    fake(a30::spawn_burst_emitter);
    const uint32_t o = run(vram::object_create_child, area, kControllerA);
    // The init never runs here, so the fields are set by hand. With +0x92 at 0 the first jet comes
    // on frame 0, and 9 at +0x94 is none of the phases 1 to 3 checked in the test above.
    mem().u16(o + 0x90, 1000).u16(o + 0x92, 0).u8(o + 0x94, 9).u8(o + 0x9D, 0);
    // A delay of d puts the next jet d + 1 frames later: 5 gives frame 6, 7 gives 14 and 9 gives
    // 24. The wrap at 24 uses entry 0 and frame 30 uses it again before entry 1 at 36. The next
    // jet would fall on frame 60, just past the loop, so eight are expected.
    for (int i = 0; i < 60; ++i) run(a30::ambient_controller_run_a, o, am::kGatheredParts);
    // Delays 5, 7, 9: spawns on frames 0, 6, 14, 24 (the wrap: entry 0), 30, 36, 44, 54.
    EXPECT_EQ(xs, (std::vector<float>{20.0f, 30.0f, 10.0f, 20.0f, 20.0f, 30.0f, 10.0f, 20.0f}));
    EXPECT_EQ(dirs, (std::vector<uint32_t>{0, 1, 0, 0, 0, 1, 0, 0})) << "1 where z differs from entry 0's";
}

}  // namespace ambient_emitters_test
