// The four-member cast's cut, the set-ups of actors 2 and 3, the part scripts
// and the cast scripts through file 26's rows against the step kit's fakes.
#include "game/scene_100/cast4_cast.h"
#include "game/scene_100/cast4_parts.h"
#include "game/scene_100/cast4_stage.h"
#include "game/scene_100/cast5_stage.h"
#include "tests/game/scene_100/scene_100_steps.h"

namespace scene_100_parts_cast_test {

using namespace scene_100_test;
using namespace game::scene_100;  // NOLINT

using Cast4Parts = Scene100Steps;

// Actor 3's resources: eight kinds into the support records, two single
// files, the record counted only when the file loaded; the parts' fields.
TEST_F(Cast4Parts, Actor3sSetUpLoadsTenKindsAndPlacesSevenParts) {
    const auto t = table<&actor3_setup_script>();
    answer(sv::load_kind_file_first, 0);
    EXPECT_EQ(run_step(t[0]), 1);
    const auto kinds = calls_to(sv::load_kind_files);
    ASSERT_EQ(kinds.size(), 8u);
    const uint32_t expect[8] = {163, 602, 604, 605, 606, 607, 164, 167};
    for (uint32_t k = 0; k < 8; ++k) {
        EXPECT_EQ(kinds[k].a[0], expect[k]);
        EXPECT_EQ(kinds[k].a[1], 0x8038DD90 + 24 * k);
    }
    EXPECT_EQ(calls_to(sv::support_cast_resource_add).size(), 8u);
    EXPECT_EQ(calls_to(sv::support_file_record_add).size(), 0u) << "a failed load is not counted";
    EXPECT_EQ(mem().u32(0x8038DF74), 0x1000u);
    EXPECT_EQ(mem().u32(0x8038DF80), 0x4000u);
    EXPECT_EQ(calls_to(sv::load_kind_file_first).at(1).a[1], 0x8038DF7Cu);
    plant_driver(kActor3Pair, 3, 7);
    mem().f32(0x801FBFA0, 1.25f).f32(0x801FBFB8, -3.5f).u32(record(3, 0) + 8, 0xFFFFFFFF);
    clear_calls();
    EXPECT_EQ(run_step(t[1]), 2);
    EXPECT_EQ(calls_to(sv::part_create).size(), 7u);
    EXPECT_EQ(calls_to(sv::part_create).back().a[1], 0x8038D89Cu);
    const auto entry = calls_to(sv::kind_entry_address);
    ASSERT_EQ(entry.size(), 1u);
    EXPECT_EQ(args(entry[0], 4), (std::vector<uint32_t>{kDriverObjects + 0x300, record(3, 1) + 0x40, 603, 1}));
    EXPECT_EQ(f32(record(3, 0) + 4), 4096.0f);
    EXPECT_EQ(mem().u32(record(3, 0) + 8), 0u);
    EXPECT_EQ(mem().u32(record(3, 0) + 0x30), 0xC01FB068u);
    EXPECT_EQ(mem().u16(record(3, 1) + 0x12), 1183u);
    EXPECT_EQ(f32(record(3, 1) + 0x20), 1.25f);
    EXPECT_EQ(f32(record(3, 5) + 4), -3.5f);
    EXPECT_EQ(mem().u32(record(3, 6) + 0x30), 0xC01FB0C0u);
    EXPECT_EQ(run_step(t[2]), 2);
}

// Every part's fields as the set-up's table lists them: kind, position, angle
// and the three size floats (part 0's left alone), each constant of the
// module's data planted with a value of its own.
TEST_F(Cast4Parts, Actor3sSevenPartsGetTheirListedPlacesAnglesAndSizes) {
    plant_driver(kActor3Pair, 3, 7);
    const uint32_t consts[9] = {0x801FBFA0, 0x801FBFA4, 0x801FBFA8, 0x801FBFAC, 0x801FBFB0,
                                0x801FBFB4, 0x801FBFB8, 0x801FBFBC, 0x801FBFC0};
    for (uint32_t i = 0; i < 9; ++i) mem().f32(consts[i], 100.0f + static_cast<float>(i));
    const auto c = [](uint32_t a) { return 100.0f + static_cast<float>((a - 0x801FBFA0) / 4); };
    for (uint32_t k = 0; k < 7; ++k)
        for (uint32_t off : {0x04u, 0x08u, 0x0Cu, 0x18u, 0x1Cu, 0x20u}) mem().f32(record(3, k) + off, -9.0f);
    for (uint32_t k = 0; k < 7; ++k) mem().u16(record(3, k) + 0x12, 0x5555);
    EXPECT_EQ(run_step(table<&actor3_setup_script>()[1]), 2);
    struct Row {
        uint32_t kind;
        float x, y, z;
        uint16_t angle;
        float size;  // -9.0: not written
    };
    const Row rows[7] = {
        {163, 4096.0f, 0.0f, 0.0f, 0, -9.0f},
        {602, 18.0f, 11.0f, 11.0f, 1183, c(0x801FBFA0)},
        {604, 14.0f, c(0x801FBFAC), 10.0f, 0, c(0x801FBFA0)},
        {605, 0.0f, c(0x801FBFB0), c(0x801FBFB4), 0, c(0x801FBFA4)},
        {606, 0.0f, 0.0f, 0.0f, 0, 1.0f},
        {607, c(0x801FBFB8), c(0x801FBFBC), c(0x801FBFC0), 0, c(0x801FBFA8)},
        {164, 0.0f, 0.0f, 0.0f, 0, 1.0f},
    };
    const auto kinds = calls_to(sv::set_part_animation);
    ASSERT_EQ(kinds.size(), 7u);
    for (uint32_t k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        const Row& r = rows[k];
        const uint32_t rec = record(3, k);
        EXPECT_EQ(kinds[k].a[1], k);
        EXPECT_EQ(kinds[k].a[2], r.kind);
        EXPECT_EQ(kinds[k].a[3], 0u);
        EXPECT_EQ(f32(rec + 0x04), r.x);
        EXPECT_EQ(f32(rec + 0x08), r.y);
        EXPECT_EQ(f32(rec + 0x0C), r.z);
        EXPECT_EQ(mem().u16(rec + 0x12), r.angle);
        for (uint32_t off : {0x18u, 0x1Cu, 0x20u}) EXPECT_EQ(f32(rec + off), r.size) << std::hex << off;
    }
}

// With only four parts the set-up writes parts 0-3, reports part 4 and skips
// the rest; actor 2's part gets the main segment's word.
TEST_F(Cast4Parts, PartsPastTheOwnersCountAreSkippedAndActor2sPartIsSet) {
    plant_driver(kActor3Pair, 3, 4);
    mem().f32(record(3, 3) + 4, 9.0f).f32(record(3, 4) + 4, 9.0f);
    EXPECT_EQ(run_step(table<&actor3_setup_script>()[1]), 2);
    EXPECT_EQ(f32(record(3, 3) + 4), 0.0f);
    EXPECT_EQ(f32(record(3, 4) + 4), 9.0f) << "stale table entries are not written";
    plant_driver(kActor2Pair, 2, 1);
    const auto a2 = table<&actor2_setup_script>();
    EXPECT_EQ(run_step(a2[0]), 1);
    EXPECT_EQ(run_step(a2[1]), 2);
    EXPECT_EQ(mem().u32(record(2, 0) + 0x30), 0x8017AE98u);
    EXPECT_EQ(f32(record(2, 0) + 0x1C), 1.0f);
    EXPECT_EQ(run_step(a2[3]), 4);
    EXPECT_EQ(run_step(a2[4]), 0);
}

// Part scripts: each waits for actor 3's slot 0 at step 2; part 5 turns by
// the truncated float per frame, the turn made on the returning call too;
// eleven effects at once.
TEST_F(Cast4Parts, ThePartScriptsWaitForActor3AndTurnPlaceAndSpawn) {
    plant_driver(kActor3Pair, 3, 7);
    const auto turn = table<&part5_turn_script>();
    for (const auto& [step, next] : {std::pair{0, 0}, {1, 0}, {2, 1}, {5, 1}}) {
        set_slot_step(3, 0, step);
        set_slot_step(3, 1, 9);
        EXPECT_EQ(run_step(turn[0]), next) << step;
    }
    mem().f32(0x801FBFC4, 2.9f).f32(0x801FBFC8, -2.9f).u16(record(3, 5) + 0x12, 10);
    set_clock_us(66'299'999);
    EXPECT_EQ(run_step(turn[1]), 1);
    EXPECT_EQ(mem().u16(record(3, 5) + 0x12), 10u);
    set_clock_us(74'300'000);
    EXPECT_EQ(run_step(turn[1]), 2);
    EXPECT_EQ(mem().u16(record(3, 5) + 0x12), 8u);
    set_clock_us(113'970'000);
    EXPECT_EQ(run_step(turn[2]), 3);
    EXPECT_EQ(mem().u16(record(3, 5) + 0x12), 6u);
    const auto hold6 = table<&part6_hold_script>();
    set_clock_us(46'299'999);
    EXPECT_EQ(run_step(hold6[1]), 1);
    EXPECT_EQ(f32(record(3, 6) + 0x0C), 85.0f);
    EXPECT_EQ(mem().u16(record(3, 6) + 0x12), 280u);
    const auto fx = table<&effects_script>();
    clear_calls();
    set_clock_us(60'000'000);
    EXPECT_EQ(run_step(fx[1]), 2);
    const auto spawned = calls_to(sv::spawn_byte_effect);
    ASSERT_EQ(spawned.size(), 11u);
    EXPECT_EQ(args(spawned[0], 9), (std::vector<uint32_t>{74, 12, 77, 200, 200, 200, 67, 0x801D8E60, 360}));
    EXPECT_EQ(args(spawned[10], 9), (std::vector<uint32_t>{71, 9, 77, 200, 200, 200, 254, 0x801D8E60, 360}));
    const auto entry = table<&part1_entry_script>();
    clear_calls();
    set_clock_us(149'719'998);
    EXPECT_EQ(run_step(entry[1]), 1);
    EXPECT_EQ(calls_to(sv::kind_entry_address).at(0).a[3], 1u);
}

using Cast4Cast = Scene100Steps;

// The set-up: four kinds, request words bound, the chain of four controllers
// under the cast manager, options before the controllers that read them.
TEST_F(Cast4Cast, TheSetUpBindsTheRequestWordsAndChainsFourControllers) {
    const auto t = table<&cast_setup_script>();
    EXPECT_EQ(run_step(t[0]), 1);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::load_kind_files, sv::cast_resource_add, sv::cast_set_anim_request_slot,
                                               sv::load_kind_files, sv::cast_resource_add, sv::cast_set_anim_request_slot,
                                               sv::load_kind_files, sv::cast_resource_add, sv::cast_set_anim_request_slot,
                                               sv::cast_set_transition_request_slot, sv::load_kind_files,
                                               sv::cast_resource_add, sv::cast_set_anim_request_slot}));
    EXPECT_EQ(calls()[9].a[1], 0x801DAE00u);
    EXPECT_EQ(calls()[10].a[1], 0x801E0A90u);
    plant_cast(3);
    clear_calls();
    EXPECT_EQ(run_step(t[1]), 2);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::object_create_child, sv::cast_k45_set_attachment,
                                               sv::cast_k45_set_attachment_variant, sv::object_create_child,
                                               sv::object_create_child, sv::cast_k87_set_alt_parts,
                                               sv::cast_k87_set_attachment, sv::cast_k87_set_attachment_variant,
                                               sv::object_create_child, sv::cast_enable_updates}));
    const auto made = calls_to(sv::object_create_child);
    EXPECT_EQ(args(made[0], 2), (std::vector<uint32_t>{kCastManager, 0x801DB130}));
    EXPECT_EQ(args(made[3], 2), (std::vector<uint32_t>{controller(2), 0x801DAF04}));
    plant_cast(1);  // the chain ends after index 0: the later parents are missing
    clear_calls();
    EXPECT_EQ(run_step(t[1]), 2);
    EXPECT_EQ(calls_to(sv::object_create_child).size(), 2u) << "no child of a missing parent";
}

// Index 0: step 2 waits for the model before it asks the clock; step 3 places
// every frame before 47 s; step 5's sound on either animation frame; step 7 on
// actor 0's step 11.
TEST_F(Cast4Cast, CastIndexZeroWaitsForItsModelPlacesAndPlaysItsSound) {
    const auto t = table<&cast_setup_script>();
    plant_cast(0);
    set_clock_us(10'000'000);
    EXPECT_EQ(run_step(t[2]), 2);
    EXPECT_TRUE(calls_to(sv::scene_clock_passed).empty());
    plant_cast(4);
    EXPECT_EQ(run_step(t[2]), 3);
    EXPECT_EQ(args(calls_to(sv::cast_request_anim).at(0), 5),
              (std::vector<uint32_t>{0, 0x01B80001, 0, 256, std::bit_cast<uint32_t>(1.0f)}));
    mem().f32(0x801FBFCC, 3.0f).f32(0x801FBFD0, -4.0f);
    EXPECT_EQ(run_step(t[3]), 3);
    EXPECT_EQ(f32(cast_record(0) + 0x0C), -4.0f);
    mem().f32(cast_record(0) + 0x0C, 99.0f);
    EXPECT_EQ(run_step(t[3]), 3);
    EXPECT_EQ(f32(cast_record(0) + 0x0C), -4.0f) << "rewritten every frame";
    set_clock_us(47'000'000);
    EXPECT_EQ(run_step(t[3]), 4);
    EXPECT_EQ(mem().u16(cast_record(0) + 0x12), 0x800u);
    EXPECT_EQ(f32(cast_record(0) + 0x08), -1.0f);
    for (const auto& [answer_is, sounds] : {std::pair{0u, 0u}, {1u, 1u}}) {
        clear_calls();
        answer(sv::cast_k42.current_anim_is, answer_is);
        EXPECT_EQ(run_step(t[5]), 5);
        EXPECT_EQ(calls_to(sv::support_sound_play).size(), sounds);
    }
    clear_calls();
    set_clock_us(50'800'000);
    EXPECT_EQ(run_step(t[5]), 6);
    EXPECT_TRUE(calls_to(sv::support_sound_play).empty()) << "no sound on the frame it moves on";
    set_clock_us(0);
    set_slot_step(0, 0, 10);
    EXPECT_EQ(run_step(t[7]), 7);
    set_slot_step(0, 0, 11);
    EXPECT_EQ(run_step(t[7]), 8);
    clear_calls();
    EXPECT_EQ(run_step(t[11]), 11);
    set_clock_us(155'419'999);
    EXPECT_EQ(run_step(t[11]), 11);
}

// Index 2: the kind-48 sequence one state a frame, a state of 7 or more holds
// for good; index 1's two variants alternate.
TEST_F(Cast4Cast, TheKind48SequenceTakesOneStateAFrame) {
    plant_cast(4);
    const auto t = table<&cast2_script>();
    mem().u32(kKind48SequenceState, 0);
    answer(sv::cast_k48.anim_done, 1);
    answer(sv::cast_k48.transition_pending, 1);
    set_clock_us(110'970'000);
    std::vector<uint32_t> states;
    int32_t step = 3;
    for (int f = 0; f < 8 && step == 3; ++f) {
        step = run_step(t[3]);
        states.push_back(mem().u32(kKind48SequenceState));
        if (states.back() == 5) answer(sv::cast_k48.transition_pending, 0);
    }
    EXPECT_EQ(step, 4);
    EXPECT_EQ(states, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 6}));
    const auto requests = calls_to(sv::cast_request_anim_transition);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].a[1], 0x01B80005u);
    mem().u32(kKind48SequenceState, 7);
    clear_calls();
    EXPECT_EQ(run_step(t[3]), 3);
    EXPECT_TRUE(calls().empty());
    const auto one = table<&cast1_script>();
    answer(sv::cast_k45.anim_done, 1);
    EXPECT_EQ(run_step(one[2]), 3);
    EXPECT_EQ(run_step(one[3]), 2);
    EXPECT_EQ(calls_to(sv::cast_request_anim).at(0).a[3], 16u);
    EXPECT_EQ(calls_to(sv::cast_request_anim).at(1).a[3], 0u);
}

// Actor 2's one part in both cuts that give it one (kinds 601 and 0x260): the
// kind's files into record 0x8038DD68; the part from template 0x8038D830 on
// actor 2's object, gathered, its kind set on part 0 with entry 0; the part
// at the origin, angle 0, the three floats 1.0 and the word 0x8017AE98.
TEST_F(Cast4Parts, Actor2sPartInEitherCutIsTheListedOne) {
    struct Cut {
        const char* what;
        std::vector<uint32_t> steps;
        uint32_t kind;
    };
    const Cut cuts[] = {{"four-member cast", table<&actor2_setup_script>(), 601},
                        {"five-member cast", table<&cast5_actor2_script>(), 0x260}};
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.what);
        plant_driver(kActor2Pair, 2, 1);
        const uint32_t object = mem().u32(kActor2Pair), rec = record(2, 0);
        for (uint32_t off : {0x04u, 0x08u, 0x0Cu, 0x18u, 0x1Cu, 0x20u}) mem().f32(rec + off, -9.0f);
        mem().u16(rec + 0x12, 0x5555).u32(rec + 0x30, 0x12345678);
        clear_calls();
        EXPECT_EQ(run_step(c.steps[0]), 1);
        const auto load = calls_to(sv::load_kind_files);
        ASSERT_EQ(load.size(), 1u);
        EXPECT_EQ(args(load[0], 2), (std::vector<uint32_t>{c.kind, 0x8038DD68}));
        clear_calls();
        EXPECT_EQ(run_step(c.steps[1]), 2);
        EXPECT_EQ(called(), (std::vector<uint32_t>{sv::part_create, sv::object_gather_parts, sv::set_part_animation}));
        EXPECT_EQ(args(calls_to(sv::part_create)[0], 2), (std::vector<uint32_t>{object, 0x8038D830}));
        EXPECT_EQ(calls_to(sv::object_gather_parts)[0].a[0], object);
        EXPECT_EQ(args(calls_to(sv::set_part_animation)[0], 4), (std::vector<uint32_t>{object, 0, c.kind, 0}));
        for (uint32_t off : {0x04u, 0x08u, 0x0Cu}) EXPECT_EQ(mem().u32(rec + off), 0u) << std::hex << off;
        for (uint32_t off : {0x18u, 0x1Cu, 0x20u}) EXPECT_EQ(f32(rec + off), 1.0f) << std::hex << off;
        EXPECT_EQ(mem().u16(rec + 0x12), 0u);
        EXPECT_EQ(mem().u32(rec + 0x30), 0x8017AE98u);
    }
}

// Each state of the kind-48 sequence with its listed request on slot 2; state
// 4 waits for 110.97 s and turns the loop off after its transition.
TEST_F(Cast4Cast, EachKind48SequenceStateMakesItsListedRequest) {
    plant_cast(4);
    const auto t = table<&cast2_script>();
    answer(sv::cast_k48.anim_done, 1);
    answer(sv::cast_k48.transition_pending, 0);
    const uint32_t req = sv::cast_request_anim, tr = sv::cast_request_anim_transition;
    struct Row {
        uint32_t state, service, id;
        float speed;
    };
    const Row rows[] = {{0, req, 0x01B80003, 5.0f}, {1, req, 0x01B80004, 5.0f}, {2, req, 0x01B80004, 5.0f},
                        {3, req, 0x01B80004, 5.0f}, {4, tr, 0x01B80005, 3.0f},  {5, req, 0x01B80005, 7.0f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.state);
        mem().u32(kKind48SequenceState, r.state);
        set_clock_us(110'970'000);
        clear_calls();
        EXPECT_EQ(run_step(t[3]), 3);
        EXPECT_EQ(mem().u32(kKind48SequenceState), r.state + 1);
        const auto q = calls_to(r.service);
        ASSERT_EQ(q.size(), 1u);
        EXPECT_EQ(args(q[0], 5), (std::vector<uint32_t>{2, r.id, 0, 0x1000, std::bit_cast<uint32_t>(r.speed)}));
        EXPECT_EQ(calls_to(r.service == req ? tr : req).size(), 0u);
        const auto loop = calls_to(sv::cast_k48.set_anim_loop);
        ASSERT_EQ(loop.size(), r.state == 4 ? 1u : 0u);
        if (!loop.empty()) {
            EXPECT_EQ(loop[0].a[0], 0u);
        }
    }
    mem().u32(kKind48SequenceState, 4);
    set_clock_us(110'969'999);
    clear_calls();
    EXPECT_EQ(run_step(t[3]), 3);
    EXPECT_EQ(mem().u32(kKind48SequenceState), 4u) << "a microsecond early";
    EXPECT_TRUE(calls_to(tr).empty());
}

}  // namespace scene_100_parts_cast_test
