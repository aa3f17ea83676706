// The cast controllers through the object pass on the fake kind actor: the
// common machine on the kind-50 controller and the fade on kind 45 (one table
// of cases), then what the other controllers do differently and their extras
// (a second table).
#include "tests/game/script_library/cast_fixture.h"

namespace cast_controllers_test {

namespace sl = game::script_library;
namespace v = sl::vram;
namespace gv = game::vram;
using sl::Cast;

// Both halves of each id are non-zero and differ between ids, so a comparison with an expected id
// fails if a half is lost or swapped.
constexpr uint32_t kAnimA = 0x00120034, kAnimB = 0x00560078, kAnimT = 0x009A00BC;
constexpr uint64_t kStepUs = 125'000;  // loop steps planted 1/8 s apart

// The checks are public member functions and not separate TEST_F bodies, so that the case table
// further down can hold pointers to them while they still use the fixture's helpers.
class CastMachine : public gametest::CastTest {
protected:
    const sl::Controller& k50 = row(Cast::k50);
    const sl::Controller& k45 = row(Cast::k45);
    uint32_t anim_done() { return run(v::cast_k50_anim_done); }
    // Word +0x5C of a part's state holds the id of the animation applied to it, so reading part 1
    // tells whether a request got as far as the model.
    uint32_t part1_anim(uint32_t o) { return mem().u32(actor_state(o, 1) + 0x5C); }

public:
    // Create, wait (re-installed until the model exists), attachment set-up, update.
    void creation_wait_and_attachment() {
        // Planted before the creation because the two groups are treated differently: the
        // attachment words survive it, while the loop and request words are cleared and the
        // finished word becomes 1. Visibility 0x101 has a low byte of 1, which tells a byte copy
        // from a word copy later on.
        mem().u32(k50.attachment.flag, 1).u32(k50.attachment.visibility, 0x101);
        mem().u32(k50.loops[0].word, 9).u32(k50.request, 0x80001234).u32(k50.finished, 0);
        // Keeps the controller in its wait state until the model is built by hand below.
        kind_actor.model_ready = false;
        const uint32_t o = make(Cast::k50);
        EXPECT_EQ(word(k50.actor), o);
        EXPECT_EQ(word(k50.request), 0u);
        EXPECT_EQ(word(k50.finished), 1u);
        EXPECT_EQ(word(k50.loops[0].word), 0u);
        EXPECT_EQ(word(k50.attachment.flag), 1u) << "the scene's attachment words are kept";
        // Ends the check here if no actor was made, as the next lines index the first one.
        ASSERT_EQ(made_actors_.size(), 1u);
        EXPECT_EQ(made_actors_[0].kind, 50u);
        EXPECT_EQ(made_actors_[0].flags, 0u);
        EXPECT_EQ(made_actors_[0].a3, 4u);
        EXPECT_EQ(made_actors_[0].next, v::cast_k50_wait);
        frames(o, 3);
        EXPECT_EQ(state(o), v::cast_k50_wait) << "no model yet";
        EXPECT_TRUE(entries_on(o).empty());
        // From here each state takes one frame: the wait sees the model, sets entry 0 of kind 50
        // and moves to the attachment state, and the frame after that makes the part and moves to
        // the update.
        build_kind_model(o);
        object_frame(o);
        EXPECT_EQ(state(o), v::cast_k50_attach);
        EXPECT_EQ(entries_on(o), (std::vector<std::array<uint32_t, 3>>{{50, 0, 0x40}}));
        object_frame(o);
        EXPECT_EQ(state(o), v::cast_k50_update);
        const uint32_t part = word(k50.attachment.part);
        // The part's address is dereferenced below, so a 0 has to stop the check.
        ASSERT_NE(part, 0u);
        EXPECT_EQ(mem().u32(part + 0x0C), actor_part(o, 12)) << "made under gathered part 12";
        // Word +0x2C of a part points to its state, where the model, scale and flags are read.
        const uint32_t s = mem().u32(part + 0x2C);
        EXPECT_EQ(mem().u32(s + 0x28), entry_marker(609, 0));
        // The fake kind data numbers its halfwords from the kind, so model 609 shows up as 1000 +
        // 609 here and 2000 + 609 at +0x2C.
        EXPECT_EQ(mem().u16(s + 0x00), 1609u);
        EXPECT_EQ(mem().u16(s + 0x2C), 2609u);
        EXPECT_EQ(f32(s + 0x18), 5.0f);
        EXPECT_EQ(f32(s + 0x20), 5.0f);
        // Masked, so other flag bits may be set without failing the check.
        EXPECT_EQ(mem().u32(s + 0x24) & 0x40015, 0x40015u);
        EXPECT_EQ(mem().u8(part + 0x22), 1u) << "the visibility word's low byte";
    }

    // Before the updates are enabled nothing is consumed; then the request is
    // applied and played to its end.
    void held_until_enabled() {
        const uint32_t o = make(Cast::k50);
        settle(o, Cast::k50);
        // Requested while updates are still off. The three frames that follow would be enough to
        // play it to its end, so the pending word shows that they did nothing with it.
        request(kAnimA);
        frames(o, 3);
        EXPECT_NE(word(k50.request), 0u);
        EXPECT_EQ(anim_done(), 0u);
        EXPECT_EQ(state(o), v::cast_k50_update);
        run(v::cast_enable_updates);
        object_frame(o);
        EXPECT_EQ(word(k50.request), 0u);
        EXPECT_EQ(part1_anim(o), kAnimA) << "applied to the parts";
        // The request word is already 0 here, but the finished word was cleared when the request
        // was applied, so the answer stays 0 until the animation has played out.
        EXPECT_EQ(anim_done(), 0u);
        object_frame(o);
        EXPECT_EQ(anim_done(), 0u);
        // The frame that applies the request counts as the first, which makes this the third.
        object_frame(o);
        EXPECT_EQ(anim_done(), 1u) << "played to its end on the third frame";
        EXPECT_EQ(f32(k50.position + 8), 9.0f) << "the root position of the last step";
    }

    // A request during a transition is applied first and the blend goes on;
    // the finished word and the copies wait for the transition's end.
    void request_during_transition() {
        const uint32_t o = ready(Cast::k50);
        // Gets animation A going and copied as the current one, so the checks below can tell a
        // kept copy from a new one.
        request(kAnimA, 5);
        object_frame(o);
        EXPECT_EQ(word(k50.finished), 0u);
        // A length of 3.0 becomes a count of 3 frames, both of which are checked on the first
        // blend call below.
        transition(kAnimT, 3.0f);
        object_frame(o);
        // Arrives after the first blend frame, so the next frame has both a request and a running
        // transition to deal with.
        request(kAnimB, 6);
        EXPECT_EQ(run(v::cast_k50_transition_pending), 1u);
        object_frame(o);
        EXPECT_EQ(word(k50.request), 0u) << "consumed while the blend runs";
        EXPECT_EQ(part1_anim(o), kAnimB);
        EXPECT_NE(word(k50.transition), 0u);
        // The current-animation copy belongs to the plain step, which does not run during the
        // blend; it still names A although part 1 already has B.
        EXPECT_EQ(mem().u32(k50.current), kAnimA) << "no plain step, no copy";
        object_frame(o);
        EXPECT_EQ(word(k50.transition), 0u) << "the blend's third frame ends it";
        EXPECT_EQ(word(k50.finished), 0u);
        // One blend call for each of the three frames. The assertion also guards the reads of the
        // first call.
        ASSERT_EQ(blend_fake_->count(), 3u);
        const auto& first = blend_fake_->calls()[0];
        EXPECT_EQ(first.a[2], kAnimT);
        EXPECT_EQ(first.stack[0], f32_of(3.0f)) << "the blend's length";
        EXPECT_EQ(first.stack[1], 3u) << "and its frame count";
        // The first frame after the blend takes the plain step, which now copies B and its
        // halfword 6.
        object_frame(o);
        EXPECT_EQ(mem().u32(k50.current), kAnimB);
        EXPECT_EQ(mem().u16(k50.current + 4), 6u);
        // With the frame above that makes three plain frames, the same length as an animation
        // without a transition.
        frames(o, 2);
        EXPECT_EQ(anim_done(), 1u);
    }

    // A request's three words (id; first and second halves; third) reach part 1's reference.
    void request_words_reach_the_parts() {
        const uint32_t o = ready(Cast::k50);
        // The 6 and the 0x21 travel as separate arguments and end up packed in one word: 6 in the
        // upper half and 0x21 in the lower, 0x00060021. The 2.5 is passed and stored as its float
        // bits.
        run_args(v::cast_request_anim, {0, kAnimB, 6, 0x21, f32_of(2.5f)});
        object_frame(o);
        EXPECT_EQ(part1_anim(o), kAnimB);
        EXPECT_EQ(mem().u32(actor_state(o, 1) + 0x60), 0x00060021u);
        EXPECT_EQ(mem().u32(actor_state(o, 1) + 0x64), f32_of(2.5f));
    }

    // anim_done answers 0 while either word is set, even with the finished word 1.
    void done_zero_while_a_word_is_set() {
        const uint32_t o = ready(Cast::k50);
        // Plays out what the controller started with, so the finished word is 1 before a
        // transition is added.
        frames(o, 3);
        ASSERT_EQ(anim_done(), 1u);
        // Starting a transition leaves the finished word at 1, so the 0 answered below can come
        // only from the transition word.
        transition(kAnimT, 2.0f);
        EXPECT_EQ(word(k50.finished), 1u);
        EXPECT_EQ(anim_done(), 0u);
        // A length of 2.0 takes two frames; after them the transition word is clear and the answer
        // is 1 again.
        frames(o, 2);
        EXPECT_EQ(run(v::cast_k50_transition_pending), 0u);
        EXPECT_EQ(anim_done(), 1u);
        run(v::cast_k50_set_attachment, 0);
        // The same for the request word: no frame has run since, so it is still pending while the
        // finished word reads 1.
        request(kAnimA);
        EXPECT_EQ(word(k50.finished), 1u);
        EXPECT_EQ(anim_done(), 0u);
    }

    // current_anim_is compares the copy's first word and its halfword +4 only.
    void current_anim_compares_two_fields() {
        const uint32_t o = ready(Cast::k50);
        // The 0x55 and the 2.0 are set but take no part in the comparison; the calls below match
        // without giving them.
        run_args(v::cast_request_anim, {0, kAnimA, 7, 0x55, f32_of(2.0f)});
        object_frame(o);
        EXPECT_EQ(run(v::cast_k50_current_anim_is, kAnimA, 7), 1u);
        // 0x10007 cut to its low 16 bits is 7, so it matches as well.
        EXPECT_EQ(run(v::cast_k50_current_anim_is, kAnimA, 0x10007), 1u) << "a1's low half";
        EXPECT_EQ(run(v::cast_k50_current_anim_is, kAnimA, 8), 0u);
        EXPECT_EQ(run(v::cast_k50_current_anim_is, kAnimB, 7), 0u);
    }

    // A selector outside 0..2 advances without an entry; one step a frame; the
    // next cycle is timed from the frame the last step fired.
    void loop_selectors_and_cycle() {
        const uint32_t o = ready(Cast::k50);
        // Fifteen steps, the first due 1/8 s after the start. Selector 7 at step 1 is the one
        // outside the range, so a full cycle sets 14 entries.
        plant_loop(k50.loops[0], {1, 7, 0, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2});
        // Drops the entries set while the controller was made ready, so the sizes below count loop
        // steps alone.
        entries_set_.clear();
        run(v::cast_k50_set_anim_loop, 1);
        EXPECT_EQ(word(k50.loops[0].word), 1u);
        EXPECT_EQ(word(k50.loops[0].index), 0u);
        object_frame(o);
        EXPECT_TRUE(entries_on(o).empty()) << "step 0 is not due yet";
        advance_us(kStepUs);
        object_frame(o);
        EXPECT_EQ(entries_on(o), (std::vector<std::array<uint32_t, 3>>{{50, 1, 0x40}}));
        advance_us(kStepUs);
        object_frame(o);
        // The index moves past selector 7 in its own time, although the entry count stays at 1.
        EXPECT_EQ(word(k50.loops[0].index), 2u);
        EXPECT_EQ(entries_on(o).size(), 1u) << "selector 7 sets nothing";
        // Jumps 2.5 s ahead, so that the remaining steps are overdue at once and only the limit of
        // one step a frame holds them back.
        advance_us(20 * kStepUs);
        // Thirteen frames for steps 2 to 14; with the one entry from step 0 that gives 14.
        for (int n = 2; n < 15; ++n) object_frame(o);
        EXPECT_EQ(entries_on(o).size(), 14u) << "one step a frame";
        EXPECT_EQ(entries_on(o)[1], (std::array<uint32_t, 3>{50, 0, 0x40}));
        EXPECT_EQ(entries_on(o)[2], (std::array<uint32_t, 3>{50, 2, 0x40}));
        // Step 14 was the last, so the index has wrapped to 0.
        EXPECT_EQ(word(k50.loops[0].index), 0u);
        // The clock has not moved since the last step. Were the cycle still timed from the first
        // start, step 0 would be overdue and a fifteenth entry would appear here.
        object_frame(o);
        EXPECT_EQ(entries_on(o).size(), 14u) << "the next cycle starts at the last step's frame";
        advance_us(kStepUs);
        object_frame(o);
        EXPECT_EQ(entries_on(o).size(), 15u);
    }

    // Stopping sets the base entry at once; starting again begins at step 0.
    void loop_stop_and_restart() {
        const uint32_t o = ready(Cast::k50);
        // Selector 2 throughout, so the entry 0 set by the stop cannot be mistaken for a loop
        // step.
        plant_loop(k50.loops[0], {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2});
        run(v::cast_k50_set_anim_loop, 1);
        // The comma makes both calls the loop's body: first the clock moves one step, then the
        // frame uses it.
        for (int n = 0; n < 3; ++n) advance_us(kStepUs), object_frame(o);
        EXPECT_EQ(word(k50.loops[0].index), 3u);
        entries_set_.clear();
        run(v::cast_k50_set_anim_loop, 0);
        // No frame has run since the stop, so the entry was set by the stopping call itself.
        EXPECT_EQ(entries_on(o), (std::vector<std::array<uint32_t, 3>>{{50, 0, 0x40}}));
        EXPECT_EQ(word(k50.loops[0].word), 0u);
        advance_us(kStepUs), object_frame(o);
        EXPECT_EQ(entries_on(o).size(), 1u) << "a stopped loop takes no step";
        run(v::cast_k50_set_anim_loop, 1);
        // The index stood at 3 when the loop was stopped; starting again puts it back to 0.
        EXPECT_EQ(word(k50.loops[0].index), 0u);
        // The clock has not advanced since the start, so reading it again gives the 64-bit time
        // that the start must have stored.
        run(v::scene_clock_elapsed_us);
        EXPECT_EQ(u64(k50.loops[0].start), result64());
    }

    // The flag set after the set-up makes no part; cleared, it stops the copy but keeps the part.
    void attachment_flag_after_setup() {
        const uint32_t o = ready(Cast::k50);
        // The flag was not set while the attachment state ran, and that state is the one that
        // makes the part.
        EXPECT_EQ(word(k50.attachment.part), 0u);
        run(v::cast_k50_set_attachment, 1);
        frames(o, 2);
        EXPECT_EQ(word(k50.attachment.part), 0u) << "no part, and no write through 0";
        // The flag has to be set before the next controller is made, because it is looked at
        // during the set-up.
        mem().u32(k50.attachment.flag, 1).u32(k50.attachment.visibility, 1);
        const uint32_t p = make(Cast::k50, 1);
        settle(p, Cast::k50);
        const uint32_t part = word(k50.attachment.part);
        ASSERT_NE(part, 0u);
        // The part was made with visibility 1, so the 0 read after one frame comes from the
        // update's copy.
        run(v::cast_k50_set_attachment_variant, 0);
        object_frame(p);
        EXPECT_EQ(mem().u8(part + 0x22), 0u) << "copied every frame";
        run(v::cast_k50_set_attachment, 0);
        // With the flag cleared the word goes back to 1 but the part's byte stays 0, which shows
        // that the copy has stopped. The part's address is still held.
        run(v::cast_k50_set_attachment_variant, 1);
        object_frame(p);
        EXPECT_EQ(mem().u8(part + 0x22), 0u);
        EXPECT_EQ(word(k50.attachment.part), part);
    }

    // Kind 45's fade: form B's words to model_fade_start, stepped by the update
    // until it ends; a start with a0 = 0 only clears the word.
    void fade_on_kind_45() {
        const uint32_t o = ready(Cast::k45);
        // Timer id 9, 2 seconds, alpha from 0x1FF to 0x100 and both list flags on. Just the low
        // bytes of the alphas count, so the fade runs from 255 to 0.
        run_args(v::cast_k45_fade_start, {1, 9, f32_of(2.0f), 0x1FF, 0x100, 1, 1});
        EXPECT_EQ(word(k45.fade.word), 1u);
        EXPECT_EQ(run(v::cast_k45_fade_done), 0u);
        EXPECT_EQ(mem().u32(o + 0x90), 9u) << "the fade's timer id";
        EXPECT_EQ(f32(o + 0x98), 255.0f) << "the start alpha's low byte";
        EXPECT_EQ(f32(o + 0x9C), 0.0f);
        EXPECT_EQ(mem().u32(o + 0xA0), 0u) << "part 2 keeps its alpha";
        const uint32_t s3 = actor_state(o, 3);
        EXPECT_EQ(mem().u32(s3 + 0x30), 0x40000000u | 0x801D9310u) << "both list flags forwarded";
        EXPECT_EQ(mem().u8(s3 + 0x4B), 255u);
        // One second of two: 255 * 0.5 = 127.5, stored as 127.
        advance_us(1'000'000);
        object_frame(o);
        EXPECT_EQ(word(k45.fade.word), 1u);
        EXPECT_EQ(mem().u8(s3 + 0x4B), 127u) << "halfway";
        // Clears the word at the halfway point, so the fade counts as done although its alpha
        // never reached 0.
        run_args(v::cast_k45_fade_start, {0, 9, f32_of(2.0f), 0xFF, 0, 0, 0});
        EXPECT_EQ(run(v::cast_k45_fade_done), 1u);
        advance_us(500'000);
        object_frame(o);
        EXPECT_EQ(mem().u8(s3 + 0x4B), 127u) << "no longer stepped";
        // A fresh start, this time left to run out by itself.
        run_args(v::cast_k45_fade_start, {1, 9, f32_of(2.0f), 0xFF, 0, 0, 0});
        // Two one-second frames cover the fade; the limit of three keeps a fade that does not end
        // from looping for ever and lets the check below fail instead.
        for (int n = 0; n < 3 && word(k45.fade.word) != 0; ++n) advance_us(1'000'000), object_frame(o);
        EXPECT_EQ(word(k45.fade.word), 0u) << "ended by model_fade_step";
    }
};

// One row of the table: the name shown for the test and the member function that checks it.
struct MachineCase {
    const char* name;
    void (CastMachine::*check)();
};
// The names become part of the gtest test names, so each must be unique and made of letters and
// digits alone. A new check runs only once it has a row here.
const MachineCase kMachine[] = {
    {"CreationWaitAndAttachment", &CastMachine::creation_wait_and_attachment},
    {"HeldUntilEnabled", &CastMachine::held_until_enabled},
    {"RequestDuringTransition", &CastMachine::request_during_transition},
    {"RequestWordsReachTheParts", &CastMachine::request_words_reach_the_parts},
    {"DoneZeroWhileAWordIsSet", &CastMachine::done_zero_while_a_word_is_set},
    {"CurrentAnimComparesTwoFields", &CastMachine::current_anim_compares_two_fields},
    {"LoopSelectorsAndCycle", &CastMachine::loop_selectors_and_cycle},
    {"LoopStopAndRestart", &CastMachine::loop_stop_and_restart},
    {"AttachmentFlagAfterSetUp", &CastMachine::attachment_flag_after_setup},
    {"FadeOnKind45", &CastMachine::fade_on_kind_45},
};

// Deriving from CastMachine lets the member pointer be called on the test object itself, so each
// row runs on a newly set up fixture and leaves nothing for the next.
class CastMachineCases : public CastMachine, public testing::WithParamInterface<MachineCase> {};
// The parentheses around the member pointer call are needed, since a plain call binds tighter than
// ->*.
TEST_P(CastMachineCases, AsTheCommonMachineGivesIt) { (this->*GetParam().check)(); }
INSTANTIATE_TEST_SUITE_P(Kind50AndKind45, CastMachineCases, testing::ValuesIn(kMachine),
                         [](const auto& info) { return std::string(info.param.name); });

using Entries = std::vector<std::array<uint32_t, 3>>;

// Built straight on the common fixture and not on CastMachine, as each check here picks its own
// controllers. The functions are public for the same reason as there: the table takes pointers to
// them.
class CastExtras : public gametest::CastTest {
public:
    // The kind-45 second controller's stopped loop keeps the entry it last set.
    void k45b_stop_keeps_its_entry() {
        const auto& k = row(Cast::k45b);
        const uint32_t o = ready(Cast::k45b);
        // The first step sets entry 2, which differs from the base entry 0 that a stop sets on
        // kind 50.
        plant_loop(k.loops[0], {2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
        entries_set_.clear();
        run(v::cast_k45b_set_anim_loop, 1);
        advance_us(kStepUs), object_frame(o);
        run(v::cast_k45b_set_anim_loop, 0);
        // One entry from the step and none from the stop.
        EXPECT_EQ(entries_on(o), (Entries{{45, 2, 0x40}}));
        EXPECT_EQ(word(k.loops[0].word), 0u);
    }
    // Kind 87's second controller answers its finished word while only a request is pending.
    void k87b_done_ignores_a_request() {
        // The two controllers run side by side under indexes 0 and 1, and the last argument of a
        // request or transition picks the one it is for.
        const uint32_t a = ready(Cast::k87b, 0);
        const uint32_t b = ready(Cast::k87, 1);
        // Three frames bring both to finished, so the requests below are the one thing that can
        // change the answers.
        frames(a, 3), frames(b, 3);
        request(kAnimA, 0, 1.0f, 0);
        request(kAnimA, 0, 1.0f, 1);
        EXPECT_EQ(run(v::cast_k87b_anim_done), 1u);
        EXPECT_EQ(run(v::cast_k87_anim_done), 0u);
        // A transition does hold back the second controller's answer, unlike a request.
        transition(kAnimT, 2.0f, 0);
        EXPECT_EQ(run(v::cast_k87b_anim_done), 0u);
    }
    // Kind 48's two loops run on their own clocks; the five-step one wraps at 5;
    // starting either writes the shared loop kind word.
    void k48_two_loops() {
        const auto& k = row(Cast::k48);
        const uint32_t o = ready(Cast::k48);
        // The loops set different entries and have different lengths, 15 steps and 5, so neither
        // can pass for the other.
        plant_loop(k.loops[0], {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
        plant_loop(k.loops[1], {2, 2, 2, 2, 2});
        run(v::cast_k48_set_anim_loop, 1);
        EXPECT_EQ(word(k.loops[0].kind_word), 0u);
        // The second loop starts half a step, 1/16 s, after the first, which is what sets the two
        // clocks apart.
        advance_us(kStepUs / 2);
        run(v::cast_k48_set_anim_loop2, 1);
        EXPECT_EQ(word(k.loops[1].kind_word), 1u);
        // Now 1/8 s after the first start but 1/16 s after the second, so only the first loop
        // takes a step.
        advance_us(kStepUs / 2), object_frame(o);
        EXPECT_EQ(word(k.loops[0].index), 1u);
        EXPECT_EQ(word(k.loops[1].index), 0u) << "its own start";
        // At 3/16 s the second loop has reached its first step, while the first loop's next one is
        // due at 1/4 s.
        advance_us(kStepUs / 2), object_frame(o);
        EXPECT_EQ(word(k.loops[1].index), 1u);
        // Four more steps for each: the second loop goes from 1 to 5 and wraps to 0, and the first
        // goes from 1 to 5 and carries on.
        for (int n = 0; n < 4; ++n) advance_us(kStepUs), object_frame(o);
        EXPECT_EQ(word(k.loops[1].index), 0u) << "five steps, then again from 0";
        EXPECT_EQ(word(k.loops[0].index), 5u);
    }
    // Kind 54's loops set entries 0 and 1 only.
    void k54_selector_2_sets_nothing() {
        const auto& k = row(Cast::k54);
        const uint32_t o = ready(Cast::k54);
        // Selector 2 comes first, so three frames give two entries: nothing, then 1, then 0.
        plant_loop(k.loops[1], {2, 1, 0, 1, 1});
        entries_set_.clear();
        run(v::cast_k54_set_anim_loop2, 1);
        for (int n = 0; n < 3; ++n) advance_us(kStepUs), object_frame(o);
        EXPECT_EQ(entries_on(o), (Entries{{54, 1, 0x40}, {54, 0, 0x40}}));
        EXPECT_EQ(word(k.loops[1].kind_word), 1u);
    }
    // Kind 44 waits, loops and stops on kind 40's entries 4 and 5.
    void k44_loops_on_entry_4() {
        const auto& k = row(Cast::k44);
        const uint32_t o = ready(Cast::k44);
        EXPECT_EQ(entries_on(o), (Entries{{40, 4, 0x40}}));
        // Selector 1 sets entry 5 and selector 0 sets entry 4, selector 2 sets nothing, and the
        // stop sets entry 4 once more, which gives the three entries below.
        plant_loop(k.loops[0], {1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        entries_set_.clear();
        run(v::cast_k44_set_anim_loop, 1);
        for (int n = 0; n < 3; ++n) advance_us(kStepUs), object_frame(o);
        run(v::cast_k44_set_anim_loop, 0);
        EXPECT_EQ(entries_on(o), (Entries{{40, 5, 0x40}, {40, 4, 0x40}, {40, 4, 0x40}}));
    }
    // Kind 41's alternate entries: selector 0 and 1 on entries 4 and 5, stopped on 4.
    void k41_alternate_entries() {
        const auto& k = row(Cast::k41);
        const uint32_t o = ready(Cast::k41);
        plant_loop(k.loops[0], {0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        entries_set_.clear();
        run(v::cast_k41_set_anim_loop, 1);
        // This step comes before the switch, so selector 0 still sets entry 0.
        advance_us(kStepUs), object_frame(o);
        run(v::cast_k41_set_alt_entries, 1);
        // After the switch selector 1 sets entry 5 and selector 2 sets nothing; the last entry 4
        // is from the stop.
        for (int n = 0; n < 2; ++n) advance_us(kStepUs), object_frame(o);
        run(v::cast_k41_set_anim_loop, 0);
        EXPECT_EQ(entries_on(o), (Entries{{40, 0, 0x40}, {40, 5, 0x40}, {40, 4, 0x40}}));
    }
    // Item models: kind 87's placed once at the wait, kind 41's every frame.
    void item_models() {
        // Set before the controller is made, because kind 87 places its items during the wait and
        // does not look again later.
        run(v::cast_k87_set_items, 1);
        const uint32_t a = ready(Cast::k87, 0);
        EXPECT_EQ(mem().u32(actor_state(a, 12) + 0x28), entry_marker(87, 6));
        // 2000 + 87 from the fake kind data: the halfword belongs to the same model as the marker
        // above.
        EXPECT_EQ(mem().u16(actor_state(a, 12) + 0x2C), 2087u);
        EXPECT_EQ(mem().u32(actor_state(a, 9) + 0x28), entry_marker(87, 7));
        // Wiping the placed model makes a second placement visible; two frames later the word is
        // still 0.
        mem().u32(actor_state(a, 12) + 0x28, 0);
        frames(a, 2);
        EXPECT_EQ(mem().u32(actor_state(a, 12) + 0x28), 0u) << "not placed again";
        // Byte +0x22 is a part's visibility, planted as 1 so that the hiding has something to
        // change.
        mem().u8(actor_part(a, 19) + 0x22, 1);
        run(v::cast_k87_hide_part19);
        EXPECT_EQ(mem().u8(actor_part(a, 19) + 0x22), 0u);
        const uint32_t b = ready(Cast::k41, 1);
        // Set after the controller is already updating, which is enough for kind 41 as it places
        // its item on each frame.
        run(v::cast_k41_set_item, 1);
        object_frame(b);
        EXPECT_EQ(mem().u32(actor_state(b, 12) + 0x28), entry_marker(55, 0));
        // Wiped as above, but here the next frame puts the model back even though it also applies
        // a request.
        mem().u32(actor_state(b, 12) + 0x28, 0);
        request(kAnimA, 0, 1.0f, 1);
        object_frame(b);
        EXPECT_EQ(mem().u32(actor_state(b, 12) + 0x28), entry_marker(55, 0)) << "placed again after a request";
    }
    // cast_k87b_hide_items acts only while its item-models word is set.
    void k87b_hide_items() {
        const uint32_t o = ready(Cast::k87b);
        // Both item parts start visible, so a hide that is ignored leaves the 1 in place.
        for (uint32_t i : {9u, 12u}) mem().u8(actor_part(o, i) + 0x22, 1);
        run(v::cast_k87b_hide_items, 1);
        EXPECT_EQ(mem().u8(actor_part(o, 12) + 0x22), 1u);
        // The same call as before now takes effect on parts 9 and 12; the one thing that has
        // changed is the item-models word.
        run(v::cast_k87b_set_items, 1);
        run(v::cast_k87b_hide_items, 1);
        EXPECT_EQ(mem().u8(actor_part(o, 12) + 0x22), 0u);
        EXPECT_EQ(mem().u8(actor_part(o, 9) + 0x22), 0u);
        // An argument of 0 shows the parts again.
        run(v::cast_k87b_hide_items, 0);
        EXPECT_EQ(mem().u8(actor_part(o, 9) + 0x22), 1u);
    }
    // Bobbing restarts from its initial state on every start and steps after the fade step.
    void k328_bobbing() {
        const uint32_t o = ready(Cast::k328);
        // The second start comes while bobbing is already on and with another non-zero value, and
        // it still runs the initialisation again, hence two calls.
        run(v::cast_k328_set_bobbing, 1);
        run(v::cast_k328_set_bobbing, 2);
        EXPECT_EQ(calls_of(sl::cast_uses::kBobMotionInit), 2u);
        // A running fade is needed so that both steps fall in the same frame and their order can
        // be compared.
        run_args(v::cast_k328_fade_start, {1, 3, f32_of(1.0f), 0xFF, 0, 0, 0});
        clear_order();
        object_frame(o);
        EXPECT_EQ(order(), (std::vector<uint32_t>{sl::cast_uses::kFadeStepA, sl::cast_uses::kBobMotionStep}));
        // The bobbing word is now 0, so the next frame must not call the motion step.
        run(v::cast_k328_set_bobbing, 0);
        clear_order();
        object_frame(o);
        EXPECT_EQ(calls_of(sl::cast_uses::kBobMotionStep), 0u);
    }
    // While a frozen word is set requests stay pending and anim_done answers 0.
    void frozen_words() {
        for (Cast c : {Cast::k328, Cast::k285}) {
            const auto& k = row(c);
            const uint32_t o = ready(c);
            // Lets the controller finish first, so the 0 from anim_done below does not come from
            // an animation still playing.
            frames(o, 3);
            mem().u32(k.frozen, 1);
            request(kAnimA);
            // Four frames, one more than an unfrozen controller needs to play an animation to its
            // end.
            frames(o, 4);
            EXPECT_NE(word(k.request), 0u) << k.kind;
            EXPECT_EQ(run(c == Cast::k328 ? v::cast_k328_anim_done : v::cast_k285_anim_done), 0u);
            // The request was kept and not dropped: the first frame after the word is cleared
            // takes it.
            mem().u32(k.frozen, 0);
            object_frame(o);
            EXPECT_EQ(word(k.request), 0u) << k.kind;
        }
    }
    // The action word runs its routine with the controller's a2 until it reports completion.
    void action_words() {
        const uint32_t o = ready(Cast::k44);
        run(v::cast_k44_set_action, 1);
        clear_order();
        frames(o, 2);
        // The routine is called once a frame for as long as it has not reported completion.
        EXPECT_EQ(calls_of(kActionRoutine), 2u);
        // The routine gets the object, 0xFF and a value that depends on the controller: 0x6E for
        // kind 44, and 0x40 for kind 87's second controller further down.
        const auto& last = action_->calls().back();
        EXPECT_EQ(last.a[0], o);
        EXPECT_EQ(last.a[1], 0xFFu);
        EXPECT_EQ(last.a[2], 0x6Eu);
        EXPECT_EQ(run(v::cast_k44_action_pending), 1u);
        // From now on the routine answers 1, which clears the action word in the same frame.
        answer(kActionRoutine, 1);
        object_frame(o);
        EXPECT_EQ(run(v::cast_k44_action_pending), 0u) << "cleared on completion";
        frames(o, 2);
        // Two calls before and one that completed; the two frames after it add none.
        EXPECT_EQ(calls_of(kActionRoutine), 3u);
        const uint32_t b = ready(Cast::k87b, 1);
        run(v::cast_k87b_set_action, 1);
        object_frame(b);
        EXPECT_EQ(action_->calls().back().a[2], 0x40u);
    }
    // Kind 328 made as kind 47; kind 87's second, 43 and 44 clear the axis halfword.
    void creation_variants() {
        // Has to come before the creation, which is where the kind is chosen.
        run(v::cast_k328_use_kind_47, 1);
        make(Cast::k328);
        // Planted after kind 328 has been made, so the 0 below is the work of kind 43's creation.
        mem().u16(sl::cast_uses::kAxisHalf, 7);
        make(Cast::k43, 1);
        ASSERT_EQ(made_actors_.size(), 2u);
        EXPECT_EQ(made_actors_[0].kind, 47u);
        EXPECT_EQ(made_actors_[1].kind, 43u);
        EXPECT_EQ(mem().u16(sl::cast_uses::kAxisHalf), 0u);
        const uint32_t o = make(Cast::k321, 2);
        EXPECT_EQ(word(row(Cast::k321).animator.index_word), 1u) << "the first part animator";
        settle(o, Cast::k321);
        // This controller sets two entries, both on kind 320, and the second one with flags 0x44
        // instead of 0x40.
        EXPECT_EQ(entries_on(o), (Entries{{320, 0, 0x40}, {320, 3, 0x44}}));
    }
    // How requests reach the parts: 18, 24 or kind 52's masked parts.
    void request_appliers() {
        // Enough parts for 18, 19 and 20 to exist, which are the ones that tell the three ways of
        // applying a request apart.
        kind_actor.parts = 24;
        // The flags say whether parts 18, 19 and 20 take the request: kind 50 stops after part 18,
        // kind 52 leaves out 19, and kind 285 reaches all three.
        const std::pair<Cast, std::array<bool, 3>> cases[] = {
            {Cast::k50, {true, false, false}}, {Cast::k52, {true, false, true}}, {Cast::k285, {true, true, true}}};
        uint32_t index = 0;
        for (const auto& [c, parts] : cases) {
            const uint32_t o = ready(c, index);
            // The index goes up only after the request has used it, so the request goes to the
            // controller made on the line before and the next case gets an index of its own.
            request(kAnimB, 0, 1.0f, index++);
            object_frame(o);
            for (uint32_t i = 0; i < 3; ++i)
                EXPECT_EQ(mem().u32(actor_state(o, 18 + i) + 0x5C) == kAnimB, parts[i]) << row(c).kind << " part " << 18 + i;
        }
    }
    // Kind 45's attachment: its own model, angle, flags, list and colours; alpha and list every frame.
    void k45_attachment() {
        const auto& k = row(Cast::k45);
        // Planted before the controller is made, since the attachment is made during its set-up.
        mem().u32(k.attachment.flag, 1).u32(k.attachment.visibility, 1);
        const uint32_t o = ready(Cast::k45);
        const uint32_t part = word(k.attachment.part);
        ASSERT_NE(part, 0u);
        // Hung under part 2 of the model, where kind 50 uses part 12.
        EXPECT_EQ(mem().u32(part + 0x0C), actor_part(o, 2));
        const uint32_t s = mem().u32(part + 0x2C);
        EXPECT_EQ(mem().u32(s + 0x28), entry_marker(1129, 0));
        EXPECT_EQ(f32(s + 0x1C), 100.0f);
        EXPECT_EQ(mem().u16(s + 0x14), 0x800u);
        EXPECT_EQ(mem().u32(s + 0x24), 0x40300u);
        EXPECT_EQ(mem().u32(s + 0x30), sl::cast_k45::kListA);
        EXPECT_EQ(mem().u8(s + 0x48), 0u);
        EXPECT_EQ(mem().u8(s + 0x4F), 0xFFu);
        // Only the low byte reaches the part: 0x1280 is stored as 0x80.
        run(v::cast_k45_set_attachment_alpha, 0x1280);
        run(v::cast_k45_set_attachment_list, 1);
        // Neither call above is checked against the part until a frame has run, as the update is
        // what copies alpha and list to it.
        object_frame(o);
        EXPECT_EQ(mem().u8(s + 0x4B), 0x80u);
        EXPECT_EQ(mem().u32(s + 0x30), sl::cast_k45::kListB);
        run(v::cast_k45_set_item, 1);
        object_frame(o);
        EXPECT_EQ(mem().u32(actor_state(o, 9) + 0x28), entry_marker(56, 0));
    }
    // Kind 41's fade lists and kind 286's translucent list on the listed parts.
    void list_switches() {
        const uint32_t a = ready(Cast::k41, 0);
        // The word at +0x5C leads to the model's header, whose second word points to a table with
        // one word per part; 0xFFFFFFFF there marks part 4 as not listed.
        const uint32_t header = mem().u32(a + 0x5C);
        mem().u32(mem().u32(header + 4) + 4 * 4, 0xFFFFFFFF);  // part 4 not listed
        mem().u8(actor_state(a, 2) + 0x27, 0x15);
        run(v::cast_k41_set_fade_lists, 1);
        // Lists are stored with bit 0x40000000 set in the address. Parts 2 and 3 each have their
        // own pair, one for the fade and one for when it is switched off.
        EXPECT_EQ(mem().u32(actor_state(a, 2) + 0x30), 0x40000000u | 0x801D91B8u);
        EXPECT_EQ(mem().u32(actor_state(a, 3) + 0x30), 0x40000000u | 0x801D92C0u);
        EXPECT_EQ(mem().u8(actor_state(a, 3) + 0x4B), 0xFFu);
        // Part 4 was taken out of the table above, so its list word stays 0.
        EXPECT_EQ(mem().u32(actor_state(a, 4) + 0x30), 0u);
        run(v::cast_k41_set_fade_lists, 0);
        EXPECT_EQ(mem().u32(actor_state(a, 2) + 0x30), 0x40000000u | 0x801D9160u);
        EXPECT_EQ(mem().u32(actor_state(a, 3) + 0x30), 0x40000000u | 0x801D9268u);
        const uint32_t b = ready(Cast::k286, 1);
        // The argument is an alpha cut to its low byte: 0x140 becomes 0x40.
        run(v::cast_k286_special, 0x140);
        // The same address marking as for kind 41, written out: 0x801DA138 with bit 0x40000000
        // set.
        EXPECT_EQ(mem().u32(actor_state(b, 5) + 0x30), 0xC01DA138u);
        EXPECT_EQ(mem().u8(actor_state(b, 5) + 0x4B), 0x40u);
        EXPECT_EQ(mem().u32(actor_state(b, 5) + 0x24) & 0x100, 0x100u);
        EXPECT_EQ(mem().u32(actor_state(b, 0) + 0x30), 0u) << "not the root";
    }
    // A model with fewer parts than the item's: the gathered entry past the
    // count is used as the game leaves it; a 0 entry is reported and skipped.
    void item_on_a_missing_part() {
        // Made first, while the fake still gives enough parts, because its part 12 is the one lent
        // to the smaller model below.
        const uint32_t stale = ready(Cast::k50, 1);
        // Leaves the next model with parts 0 to 9, so it has no part 12 for the item.
        kind_actor.parts = 10;
        const uint32_t o = ready(Cast::k41, 0);
        run(v::cast_k41_set_item, 1);
        // Puts the other actor's part into slot 12 of the gathered list, past the end of the new
        // model's own parts. The item is placed through the list without a check against the part
        // count, so it lands on that other actor.
        mem().u32(game::kernel::kGatheredParts + 4 * 12, actor_part(stale, 12));
        object_frame(o);
        EXPECT_EQ(mem().u32(actor_state(stale, 12) + 0x28), entry_marker(55, 0)) << "the stale entry, as the game";
        // With a 0 in the slot the frame still has to run through; the item word stays set, so the
        // item is not given up.
        mem().u32(game::kernel::kGatheredParts + 4 * 12, 0);
        object_frame(o);
        EXPECT_EQ(word(row(Cast::k41).item), 1u) << "no write through 0, the controller goes on";
    }
};

// The same kind of row as MachineCase, but pointing into CastExtras; the two pointer types cannot
// be mixed in one table.
struct ExtraCase {
    const char* name;
    void (CastExtras::*check)();
};
// A check added to CastExtras runs only if it is listed here, under a name that is unique and
// valid in a gtest name.
const ExtraCase kExtras[] = {
    {"Kind45SecondStopKeepsItsEntry", &CastExtras::k45b_stop_keeps_its_entry},
    {"Kind87SecondDoneIgnoresARequest", &CastExtras::k87b_done_ignores_a_request},
    {"Kind48TwoLoops", &CastExtras::k48_two_loops},
    {"Kind54Selector2SetsNothing", &CastExtras::k54_selector_2_sets_nothing},
    {"Kind44LoopsOnEntry4", &CastExtras::k44_loops_on_entry_4},
    {"Kind41AlternateEntries", &CastExtras::k41_alternate_entries},
    {"ItemModels", &CastExtras::item_models},
    {"Kind87SecondHideItems", &CastExtras::k87b_hide_items},
    {"Kind328Bobbing", &CastExtras::k328_bobbing},
    {"FrozenWords", &CastExtras::frozen_words},
    {"ActionWords", &CastExtras::action_words},
    {"CreationVariants", &CastExtras::creation_variants},
    {"RequestAppliers", &CastExtras::request_appliers},
    {"Kind45Attachment", &CastExtras::k45_attachment},
    {"ListSwitches", &CastExtras::list_switches},
    {"ItemOnAMissingPart", &CastExtras::item_on_a_missing_part},
};

// As with the machine cases, each row gets its own fixture, so made actors, planted words and
// recorded calls do not carry over between controllers.
class CastExtrasCases : public CastExtras, public testing::WithParamInterface<ExtraCase> {};
TEST_P(CastExtrasCases, AsTheControllersRowAndExtrasGiveIt) { (this->*GetParam().check)(); }
INSTANTIATE_TEST_SUITE_P(PerController, CastExtrasCases, testing::ValuesIn(kExtras),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace cast_controllers_test
