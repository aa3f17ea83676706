// Kind files and file records, the cast manager's states, release, request
// slots, two-step requests and part animators, the scene lights' fade, changes
// and command copy, the float blend (MIPS results), and the asset manager.
#include <bit>

#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"
#include "tests/game/script_library/library_fixture.h"
#include "tests/game/script_library/library_oracle_golden.h"

namespace cast_lights_assets_test {

namespace sl = game::script_library;
namespace v = sl::vram;
namespace gv = game::vram;
using namespace sl;

constexpr uint32_t kRecord = 0x80397000;
constexpr uint32_t kObject = 0x80398000;

class Files : public gametest::LibraryTest {
protected:
    // Both callees are fakes in every test of this fixture, so no file or heap block has to exist;
    // the tests judge the arguments passed on.
    Files() {
        release_ = &neighbour(v::release_resource_file, 1);
        free_ = &neighbour(gv::heap_free);
    }
    // Lists the first argument of each call in call order, so comparing the whole list checks the
    // number and order of the releases as well as the ids.
    std::vector<uint32_t> released() {
        std::vector<uint32_t> out;
        for (const auto& c : release_->calls()) out.push_back(c.a[0]);
        return out;
    }
    std::vector<uint32_t> freed() {
        std::vector<uint32_t> out;
        for (const auto& c : free_->calls()) out.push_back(c.a[0]);
        return out;
    }
    gametest::Fake *release_ = nullptr, *free_ = nullptr;
};

// A kind record holds two ids at +0 and +4 and their addresses at +0x0C and +0x10. An address of 0
// means that file is not held: in the second case 0x11 is still in the record, but only 0x22 is
// released and only 0x80210000 freed. The answer is 1 even when nothing was held.
TEST_F(Files, KindFilesReleaseWhatTheRecordOwns) {
    struct Case {
        uint32_t address_a, address_b;
        std::vector<uint32_t> ids, addresses;
    } cases[] = {{0x80200000, 0x80210000, {0x11, 0x22}, {0x80200000, 0x80210000}},
                 {0, 0x80210000, {0x22}, {0x80210000}},
                 {0, 0, {}, {}}};
    for (const Case& c : cases) {
        // clear_order() empties the order log but not the calls kept by a fake, so both neighbours
        // are installed anew. Otherwise 0x11 and 0x22 from the first case would still be in the
        // list compared for the second.
        clear_order();
        release_ = &neighbour(v::release_resource_file, 1);
        free_ = &neighbour(gv::heap_free);
        mem().words(kRecord, {0x11, 0x22, 0, c.address_a, c.address_b, 0});
        EXPECT_EQ(run(v::release_kind_files, kRecord), 1u);
        EXPECT_EQ(released(), c.ids);
        EXPECT_EQ(freed(), c.addresses);
        // The addresses are cleared because they are the mark of ownership: a second release of
        // the same record finds 0 and frees nothing twice.
        EXPECT_EQ(mem().u32(kRecord + 0x0C), 0u);
        EXPECT_EQ(mem().u32(kRecord + 0x10), 0u);
        EXPECT_EQ(mem().u32(kRecord), 0x11u);  // the ids stay
        EXPECT_EQ(mem().u32(kRecord + 4), 0x22u);
    }
}

// In a file record the third word is the address that marks ownership. Unlike release_kind_files,
// this routine answers 0 when there is nothing to release, and it clears the second word together
// with the address.
TEST_F(Files, AFileRecordReleasesOnlyWhenItOwnsItsFile) {
    mem().words(kRecord, {0x33, 0x1180, 0x80220000});
    EXPECT_EQ(run(v::release_file_record, kRecord), 1u);
    EXPECT_EQ(order(), (std::vector<uint32_t>{v::release_resource_file, gv::heap_free}));
    EXPECT_EQ(released(), std::vector<uint32_t>{0x33});
    EXPECT_EQ(freed(), std::vector<uint32_t>{0x80220000});
    EXPECT_EQ(mem().u32(kRecord), 0x33u);
    EXPECT_EQ(mem().u32(kRecord + 4), 0u);
    EXPECT_EQ(mem().u32(kRecord + 8), 0u);
    clear_order();
    EXPECT_EQ(run(v::release_file_record, kRecord), 0u);
    EXPECT_TRUE(order().empty());
}

TEST_F(Files, RecordsInitAndTheFirstKindFile) {
    mem().fill(kRecord, 0x100, 0x55);
    run(v::cast_resource_records_init, 2, kRecord);
    for (uint32_t i = 0; i < 2; ++i) {
        const uint32_t r = kRecord + 24 * i;
        EXPECT_EQ((std::vector<uint32_t>{mem().u32(r), mem().u32(r + 4), mem().u32(r + 12), mem().u32(r + 16)}),
                  (std::vector<uint32_t>{0xFFFFFFFF, 0xFFFFFFFF, 0, 0}));
        EXPECT_EQ(mem().u32(r + 8), 0x55555555u);  // not used
    }
    EXPECT_EQ(mem().u32(kRecord + 48), 0x55555555u);
    // File records are 12 bytes long, so three of them from +0x80 end at +0xA4, still inside the
    // filled 0x100 bytes. The word at that end must keep the 0x55 pattern.
    run(v::file_records_init, 3, kRecord + 0x80);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ((std::vector<uint32_t>{mem().u32(kRecord + 0x80 + 12 * i), mem().u32(kRecord + 0x84 + 12 * i),
                                         mem().u32(kRecord + 0x88 + 12 * i)}),
                  (std::vector<uint32_t>{0xFFFFFFFF, 0, 0}));
    EXPECT_EQ(mem().u32(kRecord + 0x80 + 36), 0x55555555u);
    auto& load = neighbour(v::load_kind_file, 1);
    EXPECT_EQ(run(v::load_kind_file_first, 165, kRecord), 1u);
    EXPECT_EQ((std::vector<uint32_t>{load.calls()[0].a[0], load.calls()[0].a[1], load.calls()[0].a[2]}),
              (std::vector<uint32_t>{165, kRecord, 0}));
}

// The result goes by the new count, not by whether the add took place. From 8 the first call gives
// 9 and answers 1; the second gives 10 and answers 0, although the count did go up.
TEST_F(Files, CountsAddUpToTen) {
    struct Case {
        uint32_t count_word, vram;
    } cases[] = {{cast::kResourceCount, v::cast_resource_add}, {cast::kFileCount, v::scene_file_record_add}};
    for (const Case& c : cases) {
        mem().u32(c.count_word, 8);
        EXPECT_EQ(run(c.vram), 1u);
        EXPECT_EQ(run(c.vram), 0u);
        EXPECT_EQ(mem().u32(c.count_word), 10u);
    }
}

TEST_F(Files, ReleaseAllReleasesTheCountedRecordsThenResetsAndClearsTheSlots) {
    // Three resources are filled but two counted, and two files are filled but one counted. The
    // second address of each resource is 0, so it yields one id: 0x40 and 0x41, then 0x50 from the
    // files.
    for (uint32_t i = 0; i < 3; ++i) mem().words(cast::kResources + 24 * i, {0x40 + i, 0xFFFFFFFF, 0, 0x80230000 + i, 0, 0});
    mem().words(cast::kFiles, {0x50, 0x100, 0x80240000}).words(cast::kFiles + 12, {0x51, 0x100, 0x80250000});
    mem().u32(cast::kResourceCount, 2).u32(cast::kFileCount, 1);
    // The resets are faked, so the records keep what the release left in them. That lets the third
    // record's address be checked below, to show that the count bounds the walk.
    for (uint32_t a : {v::cast_resources_reset, v::cast_request_slots_reset, v::part_animators_reset}) neighbour(a);
    auto& zero = neighbour(gv::block_zero);
    run(v::cast_release_all);
    EXPECT_EQ(released(), (std::vector<uint32_t>{0x40, 0x41, 0x50}));
    EXPECT_EQ(mem().u32(cast::kResources + 48 + 12), 0x80230002u);  // not counted
    EXPECT_EQ(mem().u32(cast::kResourceCount), 0u);
    EXPECT_EQ(mem().u32(cast::kFileCount), 0u);
    // The releases and frees come before these five calls. The order matters, because the records
    // must still hold their addresses when the release reads them.
    std::vector<uint32_t> tail(order().end() - 5, order().end());
    EXPECT_EQ(tail, (std::vector<uint32_t>{v::cast_resources_reset, v::cast_request_slots_reset, v::part_animators_reset,
                                           gv::block_zero, gv::block_zero}));
    EXPECT_EQ((std::vector<uint32_t>{zero.calls()[0].a[0], zero.calls()[0].a[1], zero.calls()[1].a[0], zero.calls()[1].a[1]}),
              (std::vector<uint32_t>{0x801BEB00, 20, 0x801BD980, 20 * 224}));
}

class Cast : public gametest::LibraryTest {};

TEST_F(Cast, WaitStateMarksItselfAndStartsOnceTheDirectorRuns) {
    auto& running = neighbour(v::event_scene_running, 0);
    neighbour(gv::clear_actor_slots);
    auto& states = neighbour(gv::object_set_state);
    // With the answer 0 the state only marks the state word and asks once; it neither clears the
    // actor slots nor changes the state.
    run(v::cast_manager_wait_state, kObject);
    EXPECT_EQ(mem().u32(cast::kStateWord), 1u);
    EXPECT_EQ(order(), std::vector<uint32_t>{v::event_scene_running});
    EXPECT_EQ(run(v::cast_manager_state_word), 1u);
    answer(v::event_scene_running, 1);
    clear_order();
    run(v::cast_manager_wait_state, kObject);
    EXPECT_EQ(order(), (std::vector<uint32_t>{v::event_scene_running, gv::clear_actor_slots, gv::object_set_state}));
    EXPECT_EQ(states.calls()[0].a[0], kObject);
    EXPECT_EQ(states.calls()[0].a[1], v::cast_manager_run_state);
    // Two polls in all, one for each run of the wait state: clear_order() left the fake's own
    // count alone.
    EXPECT_EQ(running.count(), 2u);
    // The restart takes no argument and finds the object through this word, hence an address other
    // than kObject.
    mem().u32(cast::kManagerObject, 0x80399000);
    run(v::cast_manager_restart);
    EXPECT_EQ(states.calls()[1].a[0], 0x80399000u);
    EXPECT_EQ(states.calls()[1].a[1], v::cast_manager_wait_state);
}

TEST_F(Cast, RequestsFillTheSlotAndTellTheRegisteredWord) {
    const uint32_t word = 0x8039A000;
    // Each registration stores the address of a request word in a table of 4-byte entries, so
    // index 3 lands at +12. The two addresses differ so that mixed-up tables would show.
    EXPECT_EQ(run(v::cast_set_anim_request_slot, 3, word + 8), 1u);
    EXPECT_EQ(mem().u32(cast::kRequestWords + 12), word + 8);
    EXPECT_EQ(run(v::cast_set_transition_request_slot, 3, word), 1u);
    EXPECT_EQ(mem().u32(cast::kTransitionWords + 12), word);
    EXPECT_EQ(run_args(v::cast_request_anim_transition, {3, 0x01020304, 0x10005, 0x20006, std::bit_cast<uint32_t>(1.5f)}), 1u);
    // A transition slot is 12 bytes long, so slot 3 starts at 3 * 12 = 36. The registered word
    // receives the address of the slot, not the id.
    const uint32_t slot = cast::kTransitions + 36;
    EXPECT_EQ(mem().u32(word), slot);
    EXPECT_EQ(mem().u32(slot), 0x01020304u);
    // Both arguments are cut to 16 bits: 0x10005 is stored as 5 and 0x20006 as 6.
    EXPECT_EQ(mem().u16(slot + 4), 5u);
    EXPECT_EQ(mem().u16(slot + 6), 6u);
    EXPECT_EQ(f32(slot + 8), 1.5f);
    // No registered word: the slot is filled, nothing is stored at 0.
    mem().u32(0x80000000, 0x5A5A5A5A);
    EXPECT_EQ(run_args(v::cast_request_anim_transition, {4, 7, 0, 0, 0}), 1u);
    EXPECT_EQ(mem().u32(cast::kTransitions + 48), 7u);
    EXPECT_EQ(mem().u32(0x80000000), 0x5A5A5A5Au);
}

TEST_F(Cast, TheCastIsHeldUntilUpdatesAreEnabled) {
    // The query answers 1 while the cast is held and 0 once updates are enabled, so its result
    // reads the other way round from its name.
    EXPECT_EQ(run(v::cast_anims_enabled), 1u);
    run(v::cast_enable_updates);
    EXPECT_EQ(mem().u32(cast::kUpdatesEnabled), 1u);
    EXPECT_EQ(run(v::cast_anims_enabled), 0u);
}

TEST_F(Cast, TwoStepRequestsThenTransitionsThenAnswersOnceAtTheEnd) {
    auto& request = neighbour(v::cast_request_anim, 1);
    auto& transition = neighbour(v::cast_request_anim_transition, 1);
    auto& a = neighbour(kRoutines, 0);
    auto& b = neighbour(kRoutines + 0x10, 1);
    const std::initializer_list<uint32_t> args = {2, kRoutines, 0xA1, 11, 12, f32_of(0.5f), kRoutines + 0x10,
                                                  0xB2, 21, 22, f32_of(2.5f)};
    // Each row is one call. Call 1 issues the request without asking the first routine. Call 2
    // gets 0 from it and waits; call 3 gets 1 and issues the transition. Call 4 waits while the
    // second routine answers 1; call 5 gets 0 and answers 1 itself. Call 6 finds the end state,
    // asks nobody and answers 0. The first routine thus ends its step with a nonzero answer, the
    // second with 0.
    struct Frame {
        uint32_t a_answer, b_answer, result, state;
    } frames[] = {{0, 1, 0, 1}, {0, 1, 0, 1}, {1, 1, 0, 2}, {1, 1, 0, 2}, {1, 0, 1, 0xFFFFFFFF}, {1, 0, 0, 0xFFFFFFFF}};
    for (const Frame& f : frames) {
        answer(kRoutines, f.a_answer);
        answer(kRoutines + 0x10, f.b_answer);
        EXPECT_EQ(run_args(v::cast_anim_two_step, args), f.result);
        EXPECT_EQ(mem().u32(cast::kTwoStepStates + 8), f.state);
    }
    ASSERT_EQ(request.count(), 1u);
    const auto& r = request.calls()[0];
    EXPECT_EQ((std::vector<uint32_t>{r.a[0], r.a[1], r.a[2], r.a[3], r.stack[0]}),
              (std::vector<uint32_t>{2, 0xA1, 11, 12, f32_of(0.5f)}));
    ASSERT_EQ(transition.count(), 1u);
    const auto& t = transition.calls()[0];
    EXPECT_EQ((std::vector<uint32_t>{t.a[0], t.a[1], t.a[2], t.a[3], t.stack[0]}),
              (std::vector<uint32_t>{2, 0xB2, 21, 22, f32_of(2.5f)}));
    EXPECT_EQ(a.count(), 2u);
    EXPECT_EQ(b.count(), 2u);
    EXPECT_EQ(a.calls()[0].a[0], 2u);
}

TEST_F(Cast, PartAnimatorsAppendResetAndSwitchVariant) {
    mem().fill(animator::kRecords, 10 * 68, 0x55);
    run(v::part_animators_reset);
    EXPECT_EQ(mem().u32(cast::kAnimatorCount), 0u);
    for (uint32_t i = 0; i < 10; ++i)
        for (uint32_t o = 0; o < 68; o += 4)
            EXPECT_EQ(mem().u32(animator::kRecords + 68 * i + o), (o == 0x28 || o == 0x3C) ? 0xFFFFFFFFu : 0u);
    const uint32_t parts = 0x8039B000;
    mem().u32(kObject + 0x24, parts);
    // The result is the new count, which is also the one-based number of the new animator. n is
    // passed as the target too, so the second record gets 2 at +0x24.
    for (uint32_t n = 1; n <= 2; ++n)
        EXPECT_EQ(run_args(v::part_animator_add, {kObject, 320, 2, 320, 6, 321, 3, 321, 7, n, 1, 0}), n);
    // Checking the second record covers the 68-byte step as well. The four pairs of kind and entry
    // are stored in argument order from +4 to +0x20.
    const uint32_t r = animator::kRecords + 68;
    EXPECT_EQ((std::vector<uint32_t>{mem().u32(r), mem().u32(r + 4), mem().u32(r + 0x10), mem().u32(r + 0x20),
                                     mem().u32(r + 0x24), mem().u32(r + 0x28), mem().u32(r + 0x2C)}),
              (std::vector<uint32_t>{kObject, 320, 6, 7, 2, 1, 0}));
    EXPECT_EQ((std::vector<uint32_t>{mem().u32(r + 0x30), mem().u32(r + 0x34), mem().u32(r + 0x38),
                                     mem().u32(r + 0x3C), mem().u32(r + 0x40)}),
              (std::vector<uint32_t>{1, 0, 0, 0xFFFFFFFF, 0}));
    EXPECT_EQ(mem().u32(cast::kAnimatorCount), 2u);
    auto& one = neighbour(gv::set_root_part_entry_pointer);
    auto& two = neighbour(gv::set_root_part_entry_pointer2);
    run(v::part_animator_set_variant, 2, 5);  // target 2, variant 1: kind 321 entry 3
    EXPECT_EQ(mem().u32(r + 0x2C), 5u);
    ASSERT_EQ(two.count(), 1u);
    EXPECT_EQ((std::vector<uint32_t>{two.calls()[0].a[0], two.calls()[0].a[1], two.calls()[0].a[2]}),
              (std::vector<uint32_t>{kObject, 321, 3}));
    // With target 1 the same record goes through the other setter, and the value 0 picks its first
    // pair, 320 and 2.
    mem().u32(r + 0x24, 1);
    run(v::part_animator_set_variant, 2, 0);
    ASSERT_EQ(one.count(), 1u);
    EXPECT_EQ((std::vector<uint32_t>{one.calls()[0].a[1], one.calls()[0].a[2]}), (std::vector<uint32_t>{320, 2}));
    mem().u32(kObject + 0x24, 0);  // no parts: stored only
    run(v::part_animator_set_variant, 2, 1);
    EXPECT_EQ(mem().u32(r + 0x2C), 1u);
    EXPECT_EQ(one.count() + two.count(), 2u);
}

class Lights : public gametest::LibraryTest {
protected:
    Lights() {
        colour_ = &neighbour(v::scene_light_colour_set);
        direction_ = &neighbour(v::scene_light_direction_set);
    }
    static std::vector<uint32_t> args(const gametest::FakeCall& c) { return {c.a[0], c.a[1], c.a[2], c.a[3]}; }
    gametest::Fake *colour_ = nullptr, *direction_ = nullptr;
};

TEST_F(Lights, LerpFloatIsTheMipsBlend) {
    for (const auto& g : library_oracle::kLerps) {
        // The calling convention puts the first two floats in f12 and f14 and the third in a2, so
        // the two zeros given to run() only fill a0 and a1, and t travels as bits.
        ctx().f12.fl = std::bit_cast<float>(g.a);
        ctx().f14.fl = std::bit_cast<float>(g.b);
        run(v::lerp_float, 0, 0, g.t);
        // Bits are compared, not values: the last rounding has to match, and 0 and -0 count as
        // different.
        EXPECT_EQ(std::bit_cast<uint32_t>(ctx().f0.fl), g.result) << std::hex << g.a << " " << g.b << " " << g.t;
    }
}

TEST_F(Lights, ColourFadeMixesOnTheActorOneTimerThenStopsIt) {
    // With this scale the microseconds of the clock turn into seconds, so the fade of 3.0 ends at
    // 3000000.
    put_f64(clock::kTimerScale, 1000000.0);
    for (uint32_t i = 0; i < 32; ++i) mem().words(timers::kActor + 16 * i, {0xFFFFFFFF, 0xFFFFFFFF, 0, 0});
    mem().u32(timers::kActorCount, 0);
    run(v::actor_timer_start, 1, 0);
    const std::initializer_list<uint32_t> fade = {
        2, 0, f32_of(3.0f), f32_of(0.0f), f32_of(100.0f), f32_of(255.0f), f32_of(255.0f), f32_of(200.0f),
        f32_of(0.0f), f32_of(0.0f), f32_of(10.0f), f32_of(-100.0f), f32_of(0.0f), f32_of(-10.0f), f32_of(100.0f)};
    // Mixed values are cut towards zero. At half time 127.5 becomes 127; just before the end
    // 254.99 gives 254, 199.99 gives 199 and -9.99 gives -9 (0xFFFFFFF7), not -10.
    struct Case {
        uint64_t us;
        uint32_t result;
        std::vector<uint32_t> colour, direction;
    } cases[] = {{0, 0, {2, 0, 100, 255}, {2, 0, 10, 0xFFFFFF9C}},
                 {1500000, 0, {2, 127, 150, 127}, {2, 0, 0, 0}},
                 {2999999, 0, {2, 254, 199, 0}, {2, 0, 0xFFFFFFF7, 99}},
                 {3000000, 1, {}, {}}};
    for (const Case& c : cases) {
        set_us(c.us);
        const std::size_t before = colour_->count();
        EXPECT_EQ(run_args(v::scene_light_colour_fade, fade), c.result) << c.us;
        if (c.result == 1) {
            // The call that finds the time used up sets nothing, so the exact end values are not
            // passed on by it.
            EXPECT_EQ(colour_->count(), before);
            continue;
        }
        EXPECT_EQ(args(colour_->calls().back()), c.colour) << c.us;
        EXPECT_EQ(args(direction_->calls().back()), c.direction) << c.us;
    }
    EXPECT_EQ(mem().u32(timers::kActorCount), 0u);  // stopped
    EXPECT_EQ(mem().u32(timers::kActor), 0xFFFFFFFFu);
}

TEST_F(Lights, ChangesStepEachActiveAxisOneUnitTowardsItsTarget) {
    mem().fill(light_change::kRecords, 180, 0x55);
    run(v::light_changes_reset);
    for (uint32_t a = 0; a < 180; a += 4) EXPECT_EQ(mem().u32(light_change::kRecords + a), 0u);
    const uint32_t r1 = light_change::kRecords + 36, r3 = light_change::kRecords + 108;
    // Words +0, +4 and +8 switch the three axes on; their targets are at +0x10, +0x18 and +0x20.
    // Light 1 moves its first axis to 10 and its third to -3, light 3 its second to -128.
    mem().u32(r1, 1).u32(r1 + 0x10, 10).u32(r1 + 8, 1).u32(r1 + 0x20, static_cast<uint32_t>(-3));
    mem().u32(r3 + 4, 1).u32(r3 + 0x18, static_cast<uint32_t>(-128));
    mem().bytes(lights::kBlock + 0x10 + 16, {5, 0x20, 0xFD}).bytes(lights::kBlock + 0x10 + 48, {1, 0, 7});
    run(v::light_changes_step);
    // Lights without an active axis get no call. Light 1 goes from 5 to 6, keeps 0x20 because that
    // axis is off, and keeps -3 because it is already there. Light 3 goes from 0 to -1. The stored
    // bytes are passed on with their sign.
    ASSERT_EQ(direction_->count(), 2u);
    EXPECT_EQ(args(direction_->calls()[0]), (std::vector<uint32_t>{1, 6, 0x20, 0xFFFFFFFD}));
    EXPECT_EQ(args(direction_->calls()[1]), (std::vector<uint32_t>{3, 1, 0xFFFFFFFF, 7}));
}

TEST_F(Lights, BlockUpdateCopiesTheCountsCommandToItsSlot) {
    const uint32_t slot = 0x8039C000;
    mem().u32(lights::kCountSlotWord, slot).u32(lights::kCount, 3);
    // Each count has its own 8-byte command, so count 3 reads at 3 * 8 = 24.
    mem().words(lights::kCountCommands + 24, {0xDB020000, 0x00000030});
    run(v::scene_light_block_update);
    EXPECT_EQ(mem().u32(slot), 0xDB020000u);
    EXPECT_EQ(mem().u32(slot + 4), 0x30u);
    mem().u32(lights::kCountSlotWord, 0).u32(0x80000000, 0x12345678);
    run(v::scene_light_block_update);  // reported, nothing written
    EXPECT_EQ(mem().u32(0x80000000), 0x12345678u);
    mem().u32(lights::kReady, 1);
    EXPECT_EQ(run(v::scene_lights_ready), 1u);
}

class CastAssets : public gametest::LibraryTest {};

TEST_F(CastAssets, RunStateRunsActorFivesCommand) {
    auto& command = neighbour(v::actor_run_command, 1);
    // The run state keeps both arguments in the manager words. scene_assets_restart below takes no
    // argument and finds the object there, so it has to come after this call.
    run(v::scene_assets_run_state, kObject, 0x8008DA88);
    EXPECT_EQ(mem().u32(assets::kManagerObject), kObject);
    EXPECT_EQ(mem().u32(assets::kManagerParts), 0x8008DA88u);
    EXPECT_EQ((std::vector<uint32_t>{command.calls()[0].a[0], command.calls()[0].a[1], command.calls()[0].a[2]}),
              (std::vector<uint32_t>{0x801DABC0, 5, 0x801E1188}));
    mem().u32(assets::kReady, 1);
    EXPECT_EQ(run(v::scene_assets_ready), 1u);
    auto& states = neighbour(gv::object_set_state);
    run(v::scene_assets_restart);
    EXPECT_EQ(states.calls()[0].a[0], kObject);
    EXPECT_EQ(states.calls()[0].a[1], v::scene_assets_wait_state);
}

TEST_F(CastAssets, ReleaseAllEmptiesTheListsReleasesTheCountedRecordsAndResetsThem) {
    auto& release = neighbour(v::release_resource_file, 1);
    neighbour(gv::heap_free);
    mem().words(assets::kList1, {0x01020304, 5}).words(assets::kList2, {0x06070809, 5}).u32(assets::kWritePointer, 0);
    // Record 1 is counted but has no address, and record 2 has an address but lies beyond the
    // count of 2, so 0x70 is the one id to release.
    mem().words(assets::kFiles, {0x70, 0x1180, 0x80260000}).words(assets::kFiles + 12, {0x71, 0x100, 0});
    mem().words(assets::kFiles + 24, {0x72, 0x100, 0x80270000}).u32(assets::kCount, 2);
    EXPECT_EQ(run(v::scene_assets_release_all), 1u);
    EXPECT_EQ((std::vector<uint32_t>{mem().u32(assets::kList1), mem().u32(assets::kList1 + 4), mem().u32(assets::kList2),
                                     mem().u32(assets::kList2 + 4), mem().u32(assets::kWritePointer)}),
              (std::vector<uint32_t>{0xDF000000, 0, 0xDF000000, 0, 0x801E0F18}));
    ASSERT_EQ(release.count(), 1u);  // record 1 owns nothing, record 2 is not counted
    EXPECT_EQ(release.calls()[0].a[0], 0x70u);
    EXPECT_EQ(mem().u32(assets::kCount), 0u);
    // No reset is faked in this test, so all ten records really return to their empty form, record
    // 2 included, though it was not released.
    for (uint32_t i = 0; i < 10; ++i)
        EXPECT_EQ((std::vector<uint32_t>{mem().u32(assets::kFiles + 12 * i), mem().u32(assets::kFiles + 12 * i + 4),
                                         mem().u32(assets::kFiles + 12 * i + 8)}),
                  (std::vector<uint32_t>{0xFFFFFFFF, 0, 0}));
}

}  // namespace cast_lights_assets_test
