// The audio thread's drain of the request queues: dispatch by id class, value
// requests and their scaling, the delayed ring, and the variant and cue queues.
#include <string>
#include <tuple>
#include <vector>

#include "game/sound/sound_requests.h"
#include "tests/game/sound/sound_fixture.h"

namespace {

using namespace game::sound;
using namespace game::sound::requests;
namespace vram = game::vram;

// One call of a neighbour: which one, the current request word and a0 / a1 then.
struct Event {
    std::string who;
    // Taken at the moment of the call. request is the whole word in current_request, parameters in
    // the upper half included.
    uint32_t request, a0, a1;
    // Lets whole logs be compared, so a wrong a0 or a1 fails a test just like a wrong routine.
    bool operator==(const Event&) const = default;
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Event.
void PrintTo(const Event& e, std::ostream* os) {
    *os << "{" << e.who << std::hex << " req=0x" << e.request << " a0=0x" << e.a0 << " a1=0x" << e.a1 << "}";
}

class SoundDispatch : public gametest::SoundTest {
protected:
    static constexpr uint32_t kCommandFakes = 0x80070000;  // where the test's command table points

    // One log for all recorders, which is what makes the order between different routines visible.
    std::vector<Event> log;

    // The recorder reads current_request while the call runs, so it shows what the routine itself
    // would find there. Giving the same address a new behaviour later replaces the recorder, as
    // the drain tests do.
    gametest::Fake& watch(uint32_t at, std::string who) {
        return fake(at).does([this, who](uint8_t*, vuderu_context* c) {
            log.push_back({who, mem().u32(current_request), static_cast<uint32_t>(c->r4),
                           static_cast<uint32_t>(c->r5)});
        });
    }
    // The neighbours of the dispatch, each faked as a recorder: the sequence request,
    // the sound effect start, the fade-out and fifteen command routines.
    void watch_dispatch() {
        watch(vram::sequence_request, "sequence");
        watch(vram::sound_effect_start, "effect");
        watch(vram::sound_fade_out, "fade_out");
        for (uint32_t i = 0; i < kCommandCount; ++i) {
            // Command ids start at 1, so id n uses entry n - 1: id 10 is entry 9, which points to
            // kCommandFakes + 0x90 and logs "cmd10".
            mem().u32(kCommandTable + 4 * i, kCommandFakes + 0x10 * i);
            watch(kCommandFakes + 0x10 * i, "cmd" + std::to_string(i + 1));
        }
    }
    void set_track_id(uint32_t t, uint32_t word) { mem().u32(track(t) + trk::request, word); }
    void occupy_all_tracks() {
        // Ids 0x7000 to 0x7013 are distinct, nonzero and not requested by the tests here, so a
        // routine that hits the wrong track shows up.
        for (uint32_t t = 0; t < kTrackCount; ++t) set_track_id(t, 0x7000 + t);
    }
    void queue(std::vector<uint32_t> words) {
        // Fills the queue from slot 0 and sets the count, replacing what was queued before.
        for (uint32_t i = 0; i < words.size(); ++i) mem().u32(request_queue + 4 * i, words[i]);
        mem().u8(request_count, static_cast<uint8_t>(words.size()));
    }
    void value_request(uint32_t k, uint16_t id, int16_t value, uint8_t ch) {
        // Writes entry k only. value_request_count stays as it is, so a test that goes through the
        // drain sets it itself.
        mem().u16(value_addr(k), id).u16(value_addr(k) + 2, static_cast<uint16_t>(value)).u8(value_addr(k) + 4, ch);
    }
    void cue(uint32_t n, uint16_t value, uint8_t kind, uint8_t length, int16_t target) {
        // Writes cue n only; cue_count is left to the test, because the queue runner and the
        // routines it calls read that count differently.
        mem().u16(cue_addr(n), value).u8(cue_addr(n) + 2, kind).u8(cue_addr(n) + 3, length);
        mem().u16(cue_addr(n) + 4, static_cast<uint16_t>(target));
    }
    // Memory reads are unsigned; offsets, targets and steps need their sign back before they are
    // compared.
    int16_t s16(uint32_t a) { return static_cast<int16_t>(mem().u16(a)); }
};

// ---- sound_process_requests: dispatch by id ------------------------------------

struct ClassCase {
    const char* name;
    uint32_t word;
    // The one call expected, with the word as the handler finds it.
    Event want;
};
class RequestClasses : public SoundDispatch, public ::testing::WithParamInterface<ClassCase> {};

// The class comes from the low halfword: 1 to 15 are commands, 16 to 255 sequences, 256 to 0x7FFF
// effects, and a set bit 15 means fade out. 0x0203000A is therefore command 10, yet its handler
// still sees the full word with the parameters. Comparing the whole log also rules out a second
// call.
TEST_P(RequestClasses, DispatchesByIdRange) {
    const ClassCase& c = GetParam();
    watch_dispatch();
    // Faked without a recorder, since the drain calls the ring each time and its entry would not
    // belong to the class under test.
    fake(vram::delayed_ring_service);
    log.clear();
    queue({c.word});
    run(vram::sound_process_requests);
    EXPECT_EQ(log, std::vector<Event>{c.want});
    EXPECT_EQ(mem().u8(request_count), 0);
}

// Routines without arguments see a0 as the register held it (0 here); the effect
// start gets a0 = 0.
INSTANTIATE_TEST_SUITE_P(
    Ids, RequestClasses,
    ::testing::Values(ClassCase{"cmd_1", 0x00000001, {"cmd1", 0x1, 0, 0}},
                      ClassCase{"cmd_10_with_parameters", 0x0203000A, {"cmd10", 0x0203000A, 0, 0}},
                      ClassCase{"cmd_15", 0x0000000F, {"cmd15", 0xF, 0, 0}},
                      ClassCase{"sequence_16", 0x00000010, {"sequence", 0x10, 0, 0}},
                      ClassCase{"sequence_255", 0x000000FF, {"sequence", 0xFF, 0, 0}},
                      ClassCase{"effect_256", 0x00000100, {"effect", 0x100, 0, 0}},
                      ClassCase{"effect_with_parameters", 0x05070123, {"effect", 0x05070123, 0, 0}},
                      ClassCase{"effect_7fff", 0x00007FFF, {"effect", 0x7FFF, 0, 0}},
                      ClassCase{"fade_8000", 0x00008000, {"fade_out", 0x8000, 0, 0}},
                      ClassCase{"fade_ffff", 0x0001FFFF, {"fade_out", 0x1FFFF, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundDispatch, DrainRunsRequestsInOrderThenTheRingThenValueRequests) {
    watch_dispatch();
    std::vector<uint8_t> counts;
    // Replaces the sequence recorder to sample the count as well. Of five requests the first
    // leaves 4, and the third, which is the second sequence, leaves 2.
    fake(vram::sequence_request).does([&](uint8_t*, vuderu_context*) {
        counts.push_back(mem().u8(request_count));
        log.push_back({"sequence", mem().u32(current_request), 0, 0});
    });
    watch(vram::delayed_ring_service, "ring");
    // Puts the remaining count in the request field. It reads 3, 2, 1 while the index goes 0, 1,
    // 2, so a value request is taken off the count after it is applied, unlike a queued request,
    // which is taken off before its handler runs.
    fake(vram::value_request_apply).does([&](uint8_t*, vuderu_context* c) {
        log.push_back({"value", mem().u8(value_request_count), static_cast<uint32_t>(c->r4), 0});
    });
    // One word of each class, in mixed order. The ring still sees 0x456 because current_request
    // keeps the last word.
    queue({0x20, 0x8123, 0x21, 0x3, 0x456});
    mem().u8(value_request_count, 3);
    run(vram::sound_process_requests);
    const std::vector<Event> want = {
        {"sequence", 0x20, 0, 0}, {"fade_out", 0x8123, 0, 0}, {"sequence", 0x21, 0, 0}, {"cmd3", 0x3, 0, 0},
        {"effect", 0x456, 0, 0},  {"ring", 0x456, 0, 0},      {"value", 3, 0, 0},       {"value", 2, 1, 0},
        {"value", 1, 2, 0},
    };
    // a0 of the routines without arguments is whatever the register held; compare it only
    // for the calls that take it.
    ASSERT_EQ(log.size(), want.size());
    // The size was asserted first, so the index stays within both logs.
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(log[i].who, want[i].who) << i;
        EXPECT_EQ(log[i].request, want[i].request) << i;
        if (want[i].who == "effect" || want[i].who == "value") {
            EXPECT_EQ(log[i].a0, want[i].a0) << i;
        }
    }
    EXPECT_EQ(counts, (std::vector<uint8_t>{4, 2})) << "the count is lowered before each handler";
    EXPECT_EQ(mem().u8(request_count), 0);
    EXPECT_EQ(mem().u8(value_request_count), 0);
}

TEST_F(SoundDispatch, TheCountIsReadAgainAfterEveryHandler) {
    watch_dispatch();
    fake(vram::delayed_ring_service);
    // A command that empties the queue (as a stop would) ends the drain there.
    fake(kCommandFakes + 0x10 * 4).does([&](uint8_t*, vuderu_context*) {
        // Takes the place of the cmd5 recorder, whose address is table entry 4.
        log.push_back({"cmd5", 0, 0, 0});
        mem().u8(request_count, 0);
    });
    // The effect runs, command 5 empties the queue, and 0x301 must not start. A drain working from
    // a count saved at its start would log a third call.
    queue({0x300, 0x5, 0x301});
    run(vram::sound_process_requests);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].who, "effect");
    EXPECT_EQ(log[1].who, "cmd5");
}

TEST_F(SoundDispatch, RequestId0RunsNoCommandAndIsReported) {
    watch_dispatch();
    fake(vram::delayed_ring_service);
    // Id 0 would index entry -1. With this word planted there, following the entry would jump to
    // an address that is no routine.
    mem().u32(kCommandTable - 4, 0x12345678);  // the word before the table: a value limit pair
    // The id is the low half, so 0x00050000 is id 0 despite its parameter. The request behind it
    // still has to run.
    queue({0x00050000, 0x300});
    testing::internal::CaptureStderr();
    run(vram::sound_process_requests);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("sound_process_requests (0x80020F60): request id 0"), std::string::npos) << err;
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].who, "effect");
    EXPECT_EQ(mem().u8(request_count), 0);
}

TEST_F(SoundDispatch, AnEmptyDrainStillServicesTheRing) {
    watch_dispatch();
    auto& ring = fake(vram::delayed_ring_service);
    auto& apply = fake(vram::value_request_apply);
    run(vram::sound_process_requests);
    // Delays are counted in drains, so the ring needs its call even when nothing is queued.
    EXPECT_EQ(ring.count(), 1u);
    EXPECT_EQ(apply.count(), 0u);
    EXPECT_TRUE(log.empty());
}

TEST_F(SoundDispatch, GameThreadRequestsReachTheirHandlersOnTheNextDrain) {
    watch_dispatch();
    occupy_all_tracks();
    // The voice request below needs a track that plays 0x300. The effect start is faked, so the
    // drain itself would not put that id on a track.
    set_track_id(11, 0x300);
    // Channel 2's limits, 4 bytes a channel: minimum -256 and maximum 256.
    mem().u16(kValueLimits + 8, 0xFF00).u16(kValueLimits + 10, 0x0100);
    // The parameter goes above the id: 5 and 0x300 become 0x00050300.
    run(vram::sound_play_param, 0x300, 5);
    run(vram::sound_play, 0x20);
    run(vram::sound_play_next, 0x321);
    run(vram::sound_play_delayed, 0x322, 10);
    run(vram::sound_queue_voice, 0x300, 2, 0x7FFF);
    // Drops whatever the game-side calls may have logged, so the checks see the drain alone.
    log.clear();
    run(vram::sound_process_requests);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].who, "effect");
    EXPECT_EQ(log[0].request, 0x00050300u);
    EXPECT_EQ(log[1].who, "sequence");
    EXPECT_EQ(log[1].request, 0x20u);
    EXPECT_EQ(log[2].who, "effect");
    EXPECT_EQ(log[2].request, 0x321u) << "the ring's head leaves at once, the next waits";
    // The target of channel 2 is the third halfword, hence + 4. The value 0x7FFF exceeds the
    // maximum and is cut to 256.
    EXPECT_EQ(s16(track(11) + trk::control_target + 4), 0x100) << "clamped to channel 2's maximum";
    EXPECT_EQ(mem().u8(request_count), 0);
    EXPECT_EQ(mem().u8(value_request_count), 0);
    // 0x322 stays behind with its delay, so one entry is left and the head has moved from 0 to 1.
    EXPECT_EQ(mem().u8(delayed_count), 1);
    EXPECT_EQ(mem().u8(delayed_head), 1);
}

// ---- value_request_scale ---------------------------------------------------------

struct ScaleCase {
    uint8_t ch, scale;
    // Signed, and for channel 0 it counts in units of 256, so -1 there means -256.
    int8_t base;
    int16_t value;
    int32_t want;  // from the MIPS oracle for the products and quotients
};
// Scale 0 returns the value as it is and ignores the base. Otherwise the result is value * scale /
// 10, cut toward zero, plus the base, which channel 0 multiplies by 256 first. Channel 0 with
// scale 1, base 2 and value 123 gives 12 + 512 = 524.
class ValueScale : public SoundDispatch, public ::testing::WithParamInterface<ScaleCase> {};
TEST_P(ValueScale, ScalesOnTheCurrentTrack) {
    const ScaleCase& c = GetParam();
    // Scale and base come from the current track, so it has to be selected before the call; the id
    // in the request plays no part here.
    select_track(4);
    mem().u8(track(4) + trk::control_scale + c.ch, c.scale).u8(track(4) + trk::control_base + c.ch, c.base);
    value_request(2, 0x300, c.value, c.ch);
    // The result is wider than a halfword, for example -32768 * 255 / 10 = -835584. Bringing it
    // into range is left to value_request_apply.
    EXPECT_EQ(static_cast<int32_t>(run(vram::value_request_scale, 2, c.ch)), c.want);
}
// Negative products show the rounding: -7 * 3 / 10 is -2, not -3, and -5 * 1 / 10 is 0. Likewise
// channel 2 with base 10 gives 10 + (-15 / 10) = 9.
INSTANTIATE_TEST_SUITE_P(
    Rows, ValueScale,
    ::testing::Values(ScaleCase{1, 0, 50, 1234, 1234}, ScaleCase{0, 0, -3, -32768, -32768},
                      ScaleCase{1, 3, 0, -7, -2}, ScaleCase{1, 3, 0, 7, 2}, ScaleCase{2, 1, 0, -5, 0},
                      ScaleCase{2, 3, 10, -5, 9}, ScaleCase{1, 255, 0, -32768, -835584},
                      ScaleCase{1, 255, 127, 32767, 835685}, ScaleCase{0, 1, 2, 123, 524},
                      ScaleCase{0, 255, -128, -7, -32946}, ScaleCase{0, 3, -1, 7, -254}));

// ---- value_request_apply ---------------------------------------------------------

struct ApplyCase {
    const char* name;
    uint8_t ch;
    int16_t value;
    uint8_t scale;
    // Signed limits of the channel, both inclusive.
    int16_t lo, hi;
    int16_t want;
};
class ValueApply : public SoundDispatch, public ::testing::WithParamInterface<ApplyCase> {};
// Sends one request to several tracks with the same id and checks that the scaled value is clamped
// before it is stored. The clamp has to work on the 32-bit result: -835584 cut to a halfword first
// would become 16384 and pass both limits.
TEST_P(ValueApply, SetsTheControlTargetWithinTheLimits) {
    const ApplyCase& c = GetParam();
    occupy_all_tracks();
    // The upper half holds parameters and is not compared, so this track plays id 0x345.
    set_track_id(2, 0x00010345);
    set_track_id(9, 0x8345);  // bit 15 is not part of the id
    set_track_id(17, 0x345);  // tracks 16-19 take no value requests
    for (uint32_t t : {2u, 9u, 17u}) {
        mem().u8(track(t) + trk::control_scale + c.ch, c.scale);
        // A marker that must be replaced on tracks 2 and 9 and survive on track 17.
        mem().u16(track(t) + trk::control_target + 2 * c.ch, 0x5A5A);
    }
    for (uint32_t ch = 0; ch < 3; ++ch)
        mem().u16(kValueLimits + 4 * ch, 0x8000 + ch).u16(kValueLimits + 4 * ch + 2, 0x7FF0 + ch);
    // Has to follow the loop, which gives the three channels wide limits of their own; a lookup
    // with the wrong channel would then clamp differently.
    mem().u16(kValueLimits + 4 * c.ch, static_cast<uint16_t>(c.lo)).u16(kValueLimits + 4 * c.ch + 2,
                                                                         static_cast<uint16_t>(c.hi));
    value_request(5, 0x345, c.value, c.ch);
    run(vram::value_request_apply, 5);
    EXPECT_EQ(s16(track(2) + trk::control_target + 2 * c.ch), c.want);
    EXPECT_EQ(s16(track(9) + trk::control_target + 2 * c.ch), c.want);
    EXPECT_EQ(mem().u16(track(17) + trk::control_target + 2 * c.ch), 0x5A5A);
    EXPECT_EQ(mem().u16(track(3) + trk::control_target + 2 * c.ch), 0) << "other ids untouched";
    for (uint32_t other = 0; other < 3; ++other) {
        if (other != c.ch) {
            EXPECT_EQ(mem().u16(track(2) + trk::control_target + 2 * other), 0) << other;
        }
    }
    // Selecting tracks goes through current_track and the old value is not restored, so a caller
    // cannot count on its selection after this.
    EXPECT_EQ(mem().u32(current_track), track(15)) << "the pointer is left on the last track visited";
}
INSTANTIATE_TEST_SUITE_P(
    Rows, ValueApply,
    ::testing::Values(ApplyCase{"within", 1, 100, 0, -200, 200, 100},
                      ApplyCase{"above_max", 1, 300, 0, -200, 200, 200},
                      ApplyCase{"below_min", 2, -300, 0, -200, 200, -200},
                      ApplyCase{"scaled_then_clamped", 0, 32767, 255, -30000, 30000, 30000},
                      ApplyCase{"scaled_past_s16_clamped_low", 0, -32768, 255, -32768, 32767, -32768},
                      ApplyCase{"limits_are_signed", 2, -1, 0, -5, -2, -2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundDispatch, AValueRequestForAnIdNoTrackPlaysChangesNothing) {
    occupy_all_tracks();
    // Channel 1 gets the full signed range, so the value 77 would be stored unchanged if a track
    // matched.
    mem().u16(kValueLimits + 4, 0x8000).u16(kValueLimits + 6, 0x7FFF);
    value_request(0, 0x999, 77, 1);
    // Taken after the setup and compared as a whole, which covers fields no other check names.
    const auto before = mem().bytes(track(0), kTrackSize * kTrackCount);
    run(vram::value_request_apply, 0);
    EXPECT_EQ(mem().bytes(track(0), kTrackSize * kTrackCount), before);
}

// ---- delayed_ring_service ---------------------------------------------------------

class RingService : public SoundDispatch {
protected:
    // Writes (id, delay) pairs from the head onward. The ring has 16 slots, so head 15 puts three
    // entries in slots 15, 0 and 1.
    void plant(uint8_t head, std::vector<std::pair<uint16_t, uint16_t>> entries) {
        mem().u8(delayed_head, head).u8(delayed_count, static_cast<uint8_t>(entries.size()));
        for (uint32_t n = 0; n < entries.size(); ++n) {
            const uint32_t at = delayed_addr((head + n) % 16);
            mem().u16(at, entries[n].first).u16(at + 2, entries[n].second);
        }
    }
};

TEST_F(RingService, DelaysCountDownAtTheHeadOnlyAndOneEntryLeavesPerDrain) {
    watch(vram::sound_effect_start, "effect");
    // The first entry counts 2, 1 and leaves on the third drain. The second has delay 0 and leaves
    // on the fourth. The third starts counting on the fifth and leaves on the sixth. A delay of n
    // thus costs n + 1 drains at the head.
    plant(15, {{900, 2}, {901, 0}, {902, 1}});  // at 15, 0, 1
    std::vector<std::pair<uint8_t, uint8_t>> states;  // (head, count) after each drain
    for (int i = 0; i < 6; ++i) {
        run(vram::delayed_ring_service);
        states.emplace_back(mem().u8(delayed_head), mem().u8(delayed_count));
    }
    // The head wraps from 15 to 0 when the first entry leaves.
    EXPECT_EQ(states, (std::vector<std::pair<uint8_t, uint8_t>>{{15, 3}, {15, 3}, {0, 2}, {1, 1}, {1, 1}, {2, 0}}));
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], (Event{"effect", 900, 0, 0}));
    EXPECT_EQ(log[1], (Event{"effect", 901, 0, 0}));
    EXPECT_EQ(log[2], (Event{"effect", 902, 0, 0}));
    EXPECT_EQ(mem().u16(delayed_addr(1) + 2), 0) << "the third entry counted only once at the head";
}

TEST_F(RingService, ACancelledEntryLeavesWithoutAStart) {
    watch(vram::sound_effect_start, "effect");
    // A marker: a cancelled entry must not become the current request.
    mem().u32(current_request, 0xCAFE);
    // Id 0 marks the cancelled entry. It still uses up the one departure of this drain, so 905
    // waits although its delay is 0.
    plant(3, {{0, 0}, {905, 0}});
    run(vram::delayed_ring_service);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(mem().u32(current_request), 0xCAFEu);
    EXPECT_EQ(mem().u8(delayed_head), 4);
    EXPECT_EQ(mem().u8(delayed_count), 1);
}

struct RingIdle {
    const char* name;
    // speech is the planted speech_flag, and either nonzero value holds the ring. count replaces
    // the count that plant() wrote.
    uint8_t speech, count;
};
class RingStandsStill : public RingService, public ::testing::WithParamInterface<RingIdle> {};
TEST_P(RingStandsStill, NothingMoves) {
    watch(vram::sound_effect_start, "effect");
    // The head entry has delay 0 and would leave at once if the ring were running.
    plant(6, {{910, 0}, {911, 3}});
    // Has to come after plant(), which sets the count to 2. In the empty case the slots still hold
    // data, so the count alone must stop the service.
    mem().u8(delayed_count, GetParam().count).u8(speech_flag, GetParam().speech);
    run(vram::delayed_ring_service);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(mem().u8(delayed_head), 6);
    EXPECT_EQ(mem().u8(delayed_count), GetParam().count);
}
INSTANTIATE_TEST_SUITE_P(Cases, RingStandsStill,
                         ::testing::Values(RingIdle{"speech_requested", 1, 2}, RingIdle{"speech_playing", 2, 2},
                                           RingIdle{"empty", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- variant_queue_run ---------------------------------------------------------------

struct VariantCase {
    const char* name;
    uint16_t f;
    // Counts in units of 256 and is signed, unlike the other two limits, which are plain bytes.
    int8_t limit0;
    uint8_t limit1, limit2;
    // Expected offsets, sign included.
    int16_t off0, off1, off2;
};
class VariantOffsets : public SoundDispatch, public ::testing::WithParamInterface<VariantCase> {};

// F = 0xFFF8 gives raw offsets 8191, 255, 127 before halving.
TEST_P(VariantOffsets, DrawsAndHalvesTheOffsets) {
    // The three offsets are overlapping fields of one halfword: f >> 3, the low 8 bits of f >> 6,
    // and f >> 9. Bits 0, 1 and 2 negate the first, second and third. 0x0242 gives 72, 9 and 1,
    // and its bit 1 turns the 9 into -9.
    const VariantCase& c = GetParam();
    const uint32_t rec = 0x80048900;
    // The variant record: id, then the three limits. An offset is halved until it is no larger
    // than its limit: with limit 1 * 256, 8191 goes through 4095, 2047, 1023 and 511 to 255. An
    // equal offset stays, and limit 0 leaves 0.
    mem().u16(rec, 0x0321).u8(rec + 2, static_cast<uint8_t>(c.limit0)).u8(rec + 3, c.limit1).u8(rec + 4, c.limit2);
    // The queue entry: the random halfword, the record's address at + 4 and the parameters at + 8,
    // which end up above the id as 0x0A0B0321.
    mem().u16(variant_addr(0), c.f).u32(variant_addr(0) + 4, rec).u16(variant_addr(0) + 8, 0x0A0B);
    mem().u8(variant_count, 1);
    std::vector<int16_t> offsets_at_start;
    // Samples the offsets inside the call, because the effect start needs them in place by then.
    fake(vram::sound_effect_start).does([&](uint8_t*, vuderu_context* x) {
        log.push_back({"effect", mem().u32(current_request), static_cast<uint32_t>(x->r4), 0});
        for (uint32_t i = 0; i < 3; ++i) offsets_at_start.push_back(s16(kStartOffsets + 2 * i));
    });
    run(vram::variant_queue_run);
    EXPECT_EQ(offsets_at_start, (std::vector<int16_t>{c.off0, c.off1, c.off2}));
    // a0 is 1 here, while the request drain passes 0; that tells the effect start it was called
    // for a variant.
    EXPECT_EQ(log, (std::vector<Event>{{"effect", 0x0A0B0321, 1, 0}}));
    EXPECT_EQ(mem().u8(variant_count), 0);
}
INSTANTIATE_TEST_SUITE_P(
    Rows, VariantOffsets,
    ::testing::Values(VariantCase{"no_limits", 0xFFF8, 0, 0, 0, 0, 0, 0},
                      VariantCase{"within_limits", 0xFFF8, 127, 255, 127, 8191, 255, 127},
                      VariantCase{"halved_into_limits", 0xFFF8, 1, 100, 10, 255, 63, 7},
                      VariantCase{"limit_equal_keeps", 0x0208, 1, 8, 1, 65, 8, 1},
                      VariantCase{"all_negated", 0xFFFF, 127, 255, 127, -8191, -255, -127},
                      VariantCase{"bit1_only", 0x0242, 127, 255, 127, 72, -9, 1},
                      VariantCase{"bit2_only_zero_offset", 0x0004, 127, 255, 127, 0, 0, 0},
                      VariantCase{"small_offsets", 0x0008, 1, 1, 1, 1, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundDispatch, VariantsRunLastQueuedFirstAndLowIdsStartNothing) {
    const uint32_t recs[3] = {0x80048900, 0x80048906, 0x8004890C};
    const uint16_t ids[3] = {0x300, 0x00FF, 0x8401};
    for (uint32_t i = 0; i < 3; ++i) {
        mem().u16(recs[i], ids[i]);
        // The parameters i + 1 show in the request word which entry a start came from.
        mem().u16(variant_addr(i), 0).u32(variant_addr(i) + 4, recs[i]).u16(variant_addr(i) + 8, i + 1);
    }
    mem().u8(variant_count, 3);
    watch(vram::sound_effect_start, "effect");
    run(vram::variant_queue_run);
    // Entry 2 runs first. Without bit 15 its id 0x8401 is 0x401 and starts an effect, with the bit
    // kept in the request word. 0x00FF is below 256 and is dropped, but the queue goes on.
    EXPECT_EQ(log, (std::vector<Event>{{"effect", 0x00038401, 1, 0}, {"effect", 0x00010300, 1, 0}}));
    EXPECT_EQ(mem().u32(current_request), 0x00010300u);
    EXPECT_EQ(mem().u8(variant_count), 0);
}

// Id 256 is the first that starts an effect (bit 15 aside); the three offsets
// are the start record's only halfwords written: +0x12 after them keeps its value.
TEST_F(SoundDispatch, Id256IsTheFirstEffectAndOnlyTheThreeOffsetsAreWritten) {
    const uint32_t recs[2] = {0x80048900, 0x80048906};
    // 0x80FF is 0xFF once bit 15 is taken off, so it starts nothing, although the whole halfword
    // is above 256.
    const uint16_t ids[2] = {0x0100, 0x80FF};
    for (uint32_t i = 0; i < 2; ++i) {
        mem().u16(recs[i], ids[i]).u8(recs[i] + 2, 127).u8(recs[i] + 3, 255).u8(recs[i] + 4, 127);
        // With the limits at their maximum, 0xFFF8 passes through unhalved and unnegated.
        mem().u16(variant_addr(i), 0xFFF8).u32(variant_addr(i) + 4, recs[i]).u16(variant_addr(i) + 8, i + 1);
    }
    mem().u16(kStartOffsets + 6, 0x5A5A);
    mem().u8(variant_count, 2);
    watch(vram::sound_effect_start, "effect");
    run(vram::variant_queue_run);
    EXPECT_EQ(log, (std::vector<Event>{{"effect", 0x00010100, 1, 0}}));
    EXPECT_EQ(s16(kStartOffsets), 8191);
    EXPECT_EQ(s16(kStartOffsets + 2), 255);
    EXPECT_EQ(s16(kStartOffsets + 4), 127);
    EXPECT_EQ(mem().u16(kStartOffsets + 6), 0x5A5Au);
}

TEST_F(SoundDispatch, ANegativeOffsetLimitIsReportedAndGivesOffset0) {
    const uint32_t rec = 0x80048900;
    // 0xFF is -1 as a signed byte, a limit of -256. Halving a positive offset ends at 0, which is
    // still above that, so this case needs its own way out.
    mem().u16(rec, 0x0321).u8(rec + 2, 0xFF).u8(rec + 3, 255).u8(rec + 4, 127);
    // Bit 0 is set, but negating the offset 0 leaves 0.
    mem().u16(variant_addr(0), 0xFFF9).u32(variant_addr(0) + 4, rec).u16(variant_addr(0) + 8, 0);
    mem().u8(variant_count, 1);
    std::vector<int16_t> offsets;
    fake(vram::sound_effect_start).does([&](uint8_t*, vuderu_context*) {
        for (uint32_t i = 0; i < 3; ++i) offsets.push_back(s16(kStartOffsets + 2 * i));
    });
    testing::internal::CaptureStderr();
    run(vram::variant_queue_run);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("variant_queue_run (0x800211B4): variant record 0x80048900 has the negative limit -256"),
              std::string::npos)
        << err;
    EXPECT_EQ(offsets, (std::vector<int16_t>{0, 255, 127})) << "the sound still starts, offset 0 at 0";
}

// ---- cue_queue_run ----------------------------------------------------------------------

TEST_F(SoundDispatch, CuesRunLastQueuedFirstByKind) {
    // The fade and slide routines are recorders here, so the test covers the routing of the cues
    // and not their effect on the tracks.
    watch_dispatch();
    watch(vram::cue_fade_tracks, "fade");
    watch(vram::cue_slide_tracks, "slide");
    cue(0, 0x0400, 0, 0, 0);     // A: start an effect
    cue(1, 0x0401, 1, 8, 0);     // B: fade
    cue(2, 0x0402, 2, 4, 256);   // C: slide channel 0
    cue(3, 0x0403, 3, 4, 256);   // slide channel 1
    cue(4, 0x0404, 4, 4, 256);   // slide channel 2
    cue(5, 0x0405, 5, 4, 256);   // kind 5: ignored
    cue(6, 0x0030, 0, 0, 0);     // sequence
    cue(7, 0x0007, 0, 0, 0);     // command 7
    // The marker has to be replaced by each start cue before its handler runs.
    mem().u8(cue_count, 8).u32(current_request, 0x11111111);
    run(vram::cue_queue_run);
    // Eight cues give seven calls, since kind 5 is taken off the queue without one.
    ASSERT_EQ(log.size(), 7u);
    EXPECT_EQ(log[0].who, "cmd7");
    EXPECT_EQ(log[0].request, 0x7u);
    EXPECT_EQ(log[1].who, "sequence");
    EXPECT_EQ(log[1].request, 0x30u);
    // The slide channel in a0 is the kind minus 2, and a1 is the cue's value, the id to slide.
    EXPECT_EQ((std::pair{log[2].who, log[2].a0}), (std::pair{std::string("slide"), 2u}));
    EXPECT_EQ(log[2].a1, 0x404u);
    EXPECT_EQ((std::pair{log[3].who, log[3].a0}), (std::pair{std::string("slide"), 1u}));
    EXPECT_EQ(log[3].a1, 0x403u);
    EXPECT_EQ((std::pair{log[4].who, log[4].a0}), (std::pair{std::string("slide"), 0u}));
    EXPECT_EQ(log[4].a1, 0x402u);
    EXPECT_EQ((std::pair{log[5].who, log[5].a0}), (std::pair{std::string("fade"), 0x401u}));
    // A start cue stores its value as the current request and passes 0 in a0, just as the request
    // drain does.
    EXPECT_EQ((std::tuple{log[6].who, log[6].request, log[6].a0}), (std::tuple{std::string("effect"), 0x400u, 0u}));
    EXPECT_EQ(mem().u8(cue_count), 0);
}

TEST_F(SoundDispatch, AStartCueWithBit15StartsAnEffectNotAFadeOut) {
    watch_dispatch();
    // In the request queue this same value would fade out 0x123. A cue has no fade-out class, and
    // the effect start gets the value with bit 15 still set.
    cue(0, 0x8123, 0, 0, 0);
    mem().u8(cue_count, 1);
    run(vram::cue_queue_run);
    EXPECT_EQ(log, (std::vector<Event>{{"effect", 0x8123, 0, 0}}));
}

TEST_F(SoundDispatch, AStartCueOfValue0RunsNoCommandAndIsReported) {
    watch_dispatch();
    // The same marker as in the drain test: value 0 would index the entry before the table.
    mem().u32(kCommandTable - 4, 0x12345678);
    cue(0, 0x0500, 0, 0, 0);
    // Queued last and therefore taken first, so the effect in cue 0 shows that the run goes on
    // behind it.
    cue(1, 0x0000, 0, 0, 0);
    mem().u8(cue_count, 2).u32(current_request, 0x99);
    testing::internal::CaptureStderr();
    run(vram::cue_queue_run);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cue_queue_run (0x800213DC): request id 0"), std::string::npos) << err;
    EXPECT_EQ(log, (std::vector<Event>{{"effect", 0x500, 0, 0}})) << "the next cue still runs";
}

// ---- cue_fade_tracks ----------------------------------------------------------------------

struct FadeCase {
    uint8_t length;
    // 256 / length, rounded down: 128 for 2, 85 for 3 and 1 for 255. Length 1 would give 256,
    // which does not fit the byte, and is expected as 1.
    uint8_t step;  // 0: no fade
};
class CueFade : public SoundDispatch, public ::testing::WithParamInterface<FadeCase> {};
// Unlike value requests and slides, a fade reaches tracks 16 to 19 too. Ids are compared without
// the parameters and without bit 15, so tracks 1 and 10 both match.
TEST_P(CueFade, FadesEveryTrackOfTheId) {
    occupy_all_tracks();
    for (uint32_t t : {1u, 15u, 16u, 19u}) set_track_id(t, 0x00020611);
    set_track_id(10, 0x611 | 0x8000);
    cue(3, 0x611, 1, GetParam().length, 0);
    // The queue runner lowers the count before it calls, so the routine finds its cue at index
    // cue_count, not at cue_count - 1.
    mem().u8(cue_count, 3);  // the index just taken
    run(vram::cue_fade_tracks, 0x611);
    for (uint32_t t = 0; t < kTrackCount; ++t) {
        const bool plays = t == 1 || t == 10 || t == 15 || t == 16 || t == 19;
        // Length 0 must leave the level at 0 as well; a level of 255 with step 0 would be a fade
        // that never ends.
        const bool fades = plays && GetParam().step != 0;
        EXPECT_EQ(mem().u8(track(t) + trk::fade_level), fades ? 255 : 0) << t;
        EXPECT_EQ(mem().u8(track(t) + trk::fade_step), fades ? GetParam().step : 0) << t;
    }
}
INSTANTIATE_TEST_SUITE_P(Lengths, CueFade,
                         ::testing::Values(FadeCase{0, 0}, FadeCase{1, 1}, FadeCase{2, 128}, FadeCase{3, 85},
                                           FadeCase{255, 1}));

// ---- cue_slide_tracks ---------------------------------------------------------------------

struct SlideCase {
    const char* name;
    uint8_t ch, length;
    int16_t value, target;
    // (target - value) / length, cut toward zero. The difference needs 32 bits: from -32768 to
    // 32767 over 2 ticks is 65535 / 2 = 32767, while a 16-bit difference would wrap to -1 and give
    // 0.
    int16_t step;
};
class CueSlide : public SoundDispatch, public ::testing::WithParamInterface<SlideCase> {};
TEST_P(CueSlide, SlidesTheChannelOfEveryVoiceTrackOfTheId) {
    const SlideCase& c = GetParam();
    occupy_all_tracks();
    // Track 18 plays the id too, and shows below that the walk ends before the control tracks.
    for (uint32_t t : {4u, 12u, 18u}) {
        set_track_id(t, 0x0713);
        mem().u16(track(t) + trk::slide_value + 2 * c.ch, static_cast<uint16_t>(c.value));
    }
    // Kinds 2 to 4 stand for channels 0 to 2.
    cue(6, 0x713, static_cast<uint8_t>(c.ch + 2), c.length, c.target);
    mem().u8(cue_count, 6);
    run(vram::cue_slide_tracks, c.ch, 0x713);
    for (uint32_t t : {4u, 12u}) {
        EXPECT_EQ(s16(track(t) + trk::slide_target + 2 * c.ch), c.target) << t;
        EXPECT_EQ(mem().u8(track(t) + trk::slide_ticks + c.ch), c.length) << t;
        EXPECT_EQ(s16(track(t) + trk::slide_step + 2 * c.ch), c.step) << t;
        // Only target, ticks and step are set here; moving the value is the work of later ticks.
        EXPECT_EQ(s16(track(t) + trk::slide_value + 2 * c.ch), c.value) << "the value itself is not moved";
    }
    EXPECT_EQ(mem().u8(track(18) + trk::slide_ticks + c.ch), 0) << "tracks 16-19 have no slides";
    EXPECT_EQ(mem().u16(track(18) + trk::slide_target + 2 * c.ch), 0);
}
// Quotients from the MIPS oracle: (100 - -30) / 7 = 18, (-100 - -30) / 7 = -10.
INSTANTIATE_TEST_SUITE_P(
    Rows, CueSlide,
    ::testing::Values(SlideCase{"up", 0, 7, -30, 100, 18}, SlideCase{"down", 1, 7, -30, -100, -10},
                      SlideCase{"one_tick", 2, 1, 0, 0x7F00, 0x7F00}, SlideCase{"wide", 0, 2, -32768, 32767, 32767},
                      SlideCase{"step_truncates_to_0", 1, 200, 5, 10, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundDispatch, ASlideToTheCurrentValueLeavesTheTrack) {
    set_track_id(3, 0x713);
    // Channel 1: halfword fields at + 2, byte fields at + 1. The value already equals the cue's
    // target of 0x200.
    mem().u16(track(3) + trk::slide_value + 2, 0x200).u16(track(3) + trk::slide_step + 2, 0x55);
    mem().u8(track(3) + trk::slide_ticks + 1, 9);
    cue(0, 0x713, 3, 4, 0x200);
    mem().u8(cue_count, 0);
    run(vram::cue_slide_tracks, 1, 0x713);
    EXPECT_EQ(mem().u16(track(3) + trk::slide_target + 2), 0);
    // The markers stay, so a slide already under way keeps its step and ticks.
    EXPECT_EQ(mem().u16(track(3) + trk::slide_step + 2), 0x55);
    EXPECT_EQ(mem().u8(track(3) + trk::slide_ticks + 1), 9);
}

// A slide of length 0 divides by zero in the game: the step is the divide's quotient
// for a zero divisor (-1 for a positive difference, 1 for a negative one), no ticks
// are set, so the slide never moves; each such track is reported.
struct ZeroCase {
    int16_t value, target, step;
};
class CueSlideLength0 : public SoundDispatch, public ::testing::WithParamInterface<ZeroCase> {};
TEST_P(CueSlideLength0, TakesTheZeroDivisorQuotientAndReports) {
    set_track_id(7, 0x720);
    mem().u16(track(7) + trk::slide_value + 4, static_cast<uint16_t>(GetParam().value));
    // Ticks of an earlier slide. The length 0 has to overwrite them, or the old count would run
    // with the new step.
    mem().u8(track(7) + trk::slide_ticks + 2, 3);
    // Kind 4 is channel 2, whose halfwords lie at + 4 and whose byte lies at + 2.
    cue(1, 0x720, 4, 0, GetParam().target);
    mem().u8(cue_count, 1);
    testing::internal::CaptureStderr();
    run(vram::cue_slide_tracks, 2, 0x720);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cue_slide_tracks (0x80021824): slide of length 0 on track 7"), std::string::npos) << err;
    // Division by zero is undefined in C++, so this quotient cannot come from a plain divide. From
    // -5 to 5 the difference is 10, positive, and the step is -1.
    EXPECT_EQ(s16(track(7) + trk::slide_step + 4), GetParam().step);
    EXPECT_EQ(mem().u8(track(7) + trk::slide_ticks + 2), 0);
    // The target is stored as for a normal slide, although nothing will move the value toward it.
    EXPECT_EQ(s16(track(7) + trk::slide_target + 4), GetParam().target);
    EXPECT_EQ(s16(track(7) + trk::slide_value + 4), GetParam().value);
}
INSTANTIATE_TEST_SUITE_P(Signs, CueSlideLength0,
                         ::testing::Values(ZeroCase{0, 0x100, -1}, ZeroCase{0x100, 0, 1}, ZeroCase{-5, 5, -1}));

}  // namespace
