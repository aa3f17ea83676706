// Sound effect and jingle starts, track allocation and the track start.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/sound/start_fixture.h"

namespace {
using gametest::Fake;
using gametest::StartTest;
namespace vram = game::vram;
namespace snd = game::sound;
namespace trk = game::sound::trk;
namespace st = game::sound::start;

using Priorities = std::vector<std::pair<uint32_t, uint8_t>>;
// Tracks first..last at priority p.
Priorities all(uint32_t first, uint32_t last, uint8_t p) {
    // With a first track above the last, the loop does not run and the list is empty.
    Priorities v;
    for (uint32_t t = first; t <= last; ++t) v.emplace_back(t, p);
    return v;
}
// Joins two lists with b behind a. The order matters, because the test applies entries in
// sequence: all(5, 15, 20) + {{7, 3}} leaves track 7 at 3.
Priorities operator+(Priorities a, const Priorities& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// ---- track_allocate ----------------------------------------------------------

TEST_F(StartTest, TrackAllocatePicksTheLeastImportantOfItsPool) {
    struct Case {
        const char* name;
        // 1 asks for one track from 5 to 15, 2 for the first track of a pair from 6 to 15, and 0
        // for a voiceless track from 16 to 19.
        uint32_t mode;
        Priorities priorities;  // later entries override earlier ones
        uint32_t expected;
    };
    // The lowest priority wins and a tie goes to the one checked later. A pair counts as its
    // higher track: with 14 and 15 at 0 and 20 and 12 and 13 at 10 and 10, pair 12 wins. A track
    // is returned even when all are at 31, so comparing with the request's own priority is left to
    // the caller.
    const Case cases[] = {
        {"one track, all free: the last", 1, {}, 15},
        {"one track, 15 busy: 14", 1, {{15, 5}}, 14},
        {"one track, all equal: the highest index", 1, all(5, 15, 9), 15},
        {"one track, the lowest, the later of two", 1, all(5, 15, 20) + Priorities{{7, 3}, {11, 3}}, 11},
        {"one track, only 5 lower", 1, all(5, 15, 31) + Priorities{{5, 30}}, 5},
        {"one track, 0-4 and 16-19 never", 1, all(5, 15, 10), 15},
        {"pair, all free: the last checked", 2, {}, 6},
        {"pair, the higher of its two tracks counts", 2,
         all(6, 15, 5) + Priorities{{14, 0}, {15, 1}, {12, 2}, {13, 0}}, 14},
        {"pair, equal: the later checked", 2, all(6, 15, 31) + Priorities{{12, 2}, {13, 2}, {8, 2}, {9, 1}}, 8},
        {"pair, a free first track does not make a pair free", 2,
         all(6, 15, 30) + Priorities{{14, 0}, {15, 20}, {12, 10}, {13, 10}}, 12},
        {"pair, all busy", 2, all(0, 19, 31), 6},
        {"voiceless, all free: 19", 0, {}, 19},
        {"voiceless, the lowest", 0, Priorities{{16, 4}, {17, 2}, {18, 3}, {19, 5}}, 17},
        {"voiceless, equal: the higher index", 0, Priorities{{16, 1}, {17, 1}, {18, 7}, {19, 7}}, 17},
        {"voiceless, all busy", 0, all(16, 19, 31), 19},
    };
    for (const Case& c : cases) {
        // Tracks a row does not mention must be free, so the priorities are set back to 0 before
        // the row's entries go in.
        for (uint32_t t = 0; t < snd::kTrackCount; ++t) mem().u8(track(t) + trk::priority, 0);
        for (auto [t, p] : c.priorities) mem().u8(track(t) + trk::priority, p);
        EXPECT_EQ(run(vram::track_allocate, c.mode), c.expected) << c.name;
    }
}

// ---- single-track effects (ids 768-1587) ---------------------------------------

constexpr uint32_t kSingle = 900;  // page 3

TEST_F(StartTest, SingleTrackEffectFillsTheStartRecordAndTheTrack) {
    // The planted entry has priority 12, one track, bank 3 and fixed track 9. These values should
    // turn up in the start record and then in track 9.
    plant_effect(kSingle, 12, 1, 3, 9, kStreams + 0x40);
    // The id sits in the low half of the word. The upper half carries parameter bytes, which play
    // no part in finding the table entry but are kept in the track's request word.
    request(vram::sound_effect_start, 0x01050000 | kSingle);
    EXPECT_EQ(mem().u8(kStart + st::count), 1);
    EXPECT_EQ(mem().u8(kStart + st::first), 9);
    EXPECT_EQ(mem().u8(kStart + st::priority), 12);
    EXPECT_EQ(mem().u8(kStart + st::bank), 3);
    EXPECT_EQ(mem().u8(kStart + st::delay), 6);
    EXPECT_EQ(mem().u8(kStart + st::group), 0);
    // A single-track entry holds the stream itself, so the start puts it into stream_list and
    // points the record there. track_start can then read a list whatever the track count.
    EXPECT_EQ(mem().u32(kStart + st::streams), snd::stream_list);
    EXPECT_EQ(mem().u32(snd::stream_list), kStreams + 0x40);
    EXPECT_EQ(word(9), 0x01050000u | kSingle);
    EXPECT_EQ(priority(9), 12);
    EXPECT_EQ(mem().u8(track(9) + trk::bank), 3);
    EXPECT_EQ(mem().u8(track(9) + trk::start_delay), 6);
    EXPECT_EQ(mem().u32(track(9) + trk::stream), kStreams + 0x40);
}

TEST_F(StartTest, SingleTrackEffectNeedsTheTracksPriority) {
    struct Case {
        uint8_t track_priority;
        bool starts;
    };
    // The request needs at least the priority of what is playing: 12 replaces 12, but 13 holds the
    // track.
    for (const Case c : {Case{0, true}, Case{11, true}, Case{12, true}, Case{13, false}, Case{31, false}}) {
        plant_effect(kSingle, 12, 1, 0, 9, kStreams);
        busy(9, 0x500, c.track_priority);
        request(vram::sound_effect_start, kSingle);
        // A dropped request leaves both the old request word and the old priority in place.
        EXPECT_EQ(word(9), c.starts ? kSingle : 0x500u) << int{c.track_priority};
        EXPECT_EQ(priority(9), c.starts ? 12 : c.track_priority) << int{c.track_priority};
    }
}

TEST_F(StartTest, SingleTrackEffectChoosesItsTrack) {
    struct Case {
        const char* name;
        BusyTracks tracks;
        int32_t expected;  // -1: dropped
    };
    // Without a fixed track, tracks 5 to 15 are first searched upwards for the same id, ignoring
    // parameter bytes, and only then is the least important track taken. A match settles the
    // choice: if it is above the request, the sound is dropped even though other tracks are free.
    const Case cases[] = {
        {"all free: 15", {}, 15},
        {"15 busy above: 14", {{15, 0x500, 20}}, 14},
        {"already on 9: 9, though others are free", {{9, kSingle, 10}}, 9},
        {"already on 9 with parameter bytes", {{9, 0x12340000 | kSingle, 10}}, 9},
        {"already on 9 above the request: dropped", {{9, kSingle, 20}}, -1},
        {"on 7 and 11: the first", {{7, kSingle, 1}, {11, kSingle, 1}}, 7},
        {"tracks 0-4 and 16-19 are not looked at", {{2, kSingle, 0}, {16, kSingle, 0}}, 15},
    };
    for (const Case& c : cases) {
        occupy(c.tracks);
        // A first track of 0 in the entry means that none is fixed, which is what sets off the
        // search.
        plant_effect(kSingle, 12, 1, 0, 0, kStreams);
        request(vram::sound_effect_start, kSingle);
        if (c.expected < 0) {
            expect_dropped(c.tracks, c.name);
        } else {
            EXPECT_EQ(mem().u8(kStart + st::first), c.expected) << c.name;
            EXPECT_EQ(word(static_cast<uint32_t>(c.expected)), kSingle) << c.name;
            EXPECT_EQ(priority(static_cast<uint32_t>(c.expected)), 12) << c.name;
        }
    }
}

TEST_F(StartTest, SpeechEffectsMarkTheSpeechFlagEvenWhenDropped) {
    plant_effect(1550, 5, 1, 0, 15, kStreams);
    request(vram::sound_effect_start, 1550);
    EXPECT_EQ(mem().u8(snd::speech_flag), 2);
    EXPECT_EQ(word(15), 1550u);

    // Priority 31 on the track beats the effect's 5, so the start is dropped. The flag still goes
    // from 1 to 2, so it is set without regard to the outcome.
    busy(15, 0x600, 31);
    mem().u8(snd::speech_flag, 1);
    request(vram::sound_effect_start, 1550);
    EXPECT_EQ(mem().u8(snd::speech_flag), 2);
    EXPECT_EQ(word(15), 0x600u);

    // Id 1542 starts but leaves the flag at 1, so being a single-track effect is not enough to
    // mark speech.
    plant_effect(1542, 5, 1, 0, 15, kStreams);
    mem().u8(snd::speech_flag, 1);
    busy(15, 0, 0);
    request(vram::sound_effect_start, 1542);
    EXPECT_EQ(mem().u8(snd::speech_flag), 1);
    EXPECT_EQ(word(15), 1542u);
}

// ---- multi-track effects (ids 256-767) ---------------------------------------

constexpr uint32_t kPair = 400, kTriple = 300;

TEST_F(StartTest, TwoTrackEffectChoosesAPairAndChecksBothTracks) {
    struct Case {
        const char* name;
        uint8_t fixed;
        BusyTracks tracks;
        int32_t expected;
    };
    // Only the first track of a pair is compared when looking for the same id, so 11 playing it
    // does not select pair 10. Whichever way the pair was found, both tracks must then be at or
    // below priority 8, and one at 9 drops the whole effect.
    const Case cases[] = {
        {"all free: pair 6", 0, {}, 6},
        {"already on 10 and 6: 10, checked first", 0, {{6, kPair, 3}, {10, kPair, 3}}, 10},
        {"a second track playing it is no pair", 0, {{11, kPair, 0}}, 6},
        {"reused pair with a track above the request: dropped", 0, {{10, kPair, 3}, {11, 0x500, 9}}, -1},
        {"fixed pair, one track above, the other free: dropped", 12, {{13, 0x500, 9}}, -1},
        {"fixed pair at equal priority", 12, {{12, 0x500, 8}, {13, 0x500, 8}}, 12},
        {"fixed pair 4/5", 4, {{4, 0x20, 1}}, 4},
    };
    // For several tracks the table entry points to a list of streams, one per track, and the start
    // record takes that address as it is.
    const uint32_t list = kStreams + 0x800;
    mem().words(list, {kStreams + 0x10, kStreams + 0x20});
    for (const Case& c : cases) {
        occupy(c.tracks);
        plant_effect(kPair, 8, 2, 1, c.fixed, list);
        request(vram::sound_effect_start, kPair);
        // Checked ahead of the dropped case on purpose: the count is already in the start record
        // when the priorities turn the effect away.
        EXPECT_EQ(mem().u8(kStart + st::count), 2) << c.name;
        if (c.expected < 0) {
            expect_dropped(c.tracks, c.name);
            continue;
        }
        const uint32_t t = static_cast<uint32_t>(c.expected);
        EXPECT_EQ(mem().u8(kStart + st::first), t) << c.name;
        EXPECT_EQ(mem().u32(kStart + st::streams), list) << c.name;
        EXPECT_EQ(word(t), kPair) << c.name;
        EXPECT_EQ(word(t + 1), kPair) << c.name;
        EXPECT_EQ(mem().u32(track(t) + trk::stream), kStreams + 0x10) << c.name;
        EXPECT_EQ(mem().u32(track(t + 1) + trk::stream), kStreams + 0x20) << c.name;
    }
}

TEST_F(StartTest, OtherMultiTrackEffectsTakeTheirFixedTracksWithoutAPriorityCheck) {
    const uint32_t list = kStreams + 0x800;
    mem().words(list, {kStreams + 0x10, kStreams + 0x20, kStreams + 0x30, kStreams + 0x40});
    // With the tracks at priority 31, an effect of priority 1 could not start if priorities were
    // compared, so its start proves that they are not.
    for (uint32_t t = 0; t < snd::kTrackCount; ++t) busy(t, 0x500, 31);

    plant_effect(kTriple, 1, 3, 2, 2, list);
    request(vram::sound_effect_start, kTriple);
    for (uint32_t t : {2u, 3u, 4u}) {
        EXPECT_EQ(word(t), kTriple) << t;
        EXPECT_EQ(priority(t), 1) << t;
        // Streams go out in track order: track 2 gets kStreams + 0x10, track 3 gets + 0x20 and
        // track 4 gets + 0x30.
        EXPECT_EQ(mem().u32(track(t) + trk::stream), kStreams + 0x10 * (t - 1)) << t;
    }
    // The tracks on either side of the three keep their old sound.
    EXPECT_EQ(word(1), 0x500u);
    EXPECT_EQ(word(5), 0x500u);

    // No first track: track 0 on; one track counts as "another number" here.
    plant_effect(kTriple + 1, 1, 4, 2, 0, list);
    request(vram::sound_effect_start, kTriple + 1);
    for (uint32_t t : {0u, 1u, 2u, 3u}) EXPECT_EQ(word(t), kTriple + 1) << t;
    // In this id range a count of 1 with no first track means track 0, not a search as for ids
    // from 768. Its priority of 0 also replaces the priority 1 left there by the start before.
    plant_effect(kTriple + 2, 0, 1, 0, 0, list);
    request(vram::sound_effect_start, kTriple + 2);
    EXPECT_EQ(word(0), kTriple + 2);
    EXPECT_EQ(mem().u8(kStart + st::count), 1);
}

TEST_F(StartTest, ControlOffsetsAreKeptOnlyWhenAsked) {
    plant_effect(kSingle, 5, 1, 0, 8, kStreams);
    const uint16_t offsets[3] = {0x0300, 0xFFFB, 0x0007};
    // The third request argument decides: 1 keeps the three offsets already in the start record, 0
    // clears them there before the tracks are filled.
    for (uint32_t keep : {1u, 0u}) {
        for (uint32_t c = 0; c < 3; ++c) mem().u16(kStart + st::offsets + 2 * c, offsets[c]);
        request(vram::sound_effect_start, kSingle, keep);
        for (uint32_t c = 0; c < 3; ++c) {
            const uint16_t expected = keep ? offsets[c] : 0;
            EXPECT_EQ(mem().u16(kStart + st::offsets + 2 * c), expected) << keep << c;
            // The offset goes into the control's target and its current value alike, so the two
            // agree from the start.
            EXPECT_EQ(mem().u16(track(8) + trk::control_target + 2 * c), expected) << keep << c;
            EXPECT_EQ(mem().u16(track(8) + trk::control_value + 2 * c), expected) << keep << c;
        }
    }
}

TEST_F(StartTest, StartingTheFadingSoundEndsFadeD) {
    plant_effect(kSingle, 5, 1, 0, 8, kStreams);
    // The fade is tied to one sound by its id. It belongs to the next id first, to show that
    // starting a different sound leaves it running.
    mem().u16(snd::fade_d_id, kSingle + 1).u16(snd::fade_d_level, 0x8000);
    request(vram::sound_effect_start, kSingle);
    EXPECT_EQ(mem().u16(snd::fade_d_id), kSingle + 1);  // another sound's fade goes on
    EXPECT_EQ(mem().u16(snd::fade_d_level), 0x8000);

    mem().u16(snd::fade_d_id, kSingle);
    busy(8, 0x500, 31);  // dropped: the fade goes on
    request(vram::sound_effect_start, kSingle);
    EXPECT_EQ(mem().u16(snd::fade_d_id), kSingle);

    // Now the track gives way and the ids match, so the start clears both the fade's id and its
    // level.
    busy(8, 0x500, 0);
    request(vram::sound_effect_start, kSingle);
    EXPECT_EQ(mem().u16(snd::fade_d_id), 0);
    EXPECT_EQ(mem().u16(snd::fade_d_level), 0);
}

TEST_F(StartTest, EffectWhoseTableEntryIsOutsideRdramIsNotStarted) {
    // Each page covers 256 ids, so id 900 is in page 3 as entry 132. A page address of 0 puts that
    // entry outside RDRAM.
    mem().u32(snd::effect_pages + 4 * 3, 0);  // page of ids 768-1023
    // A marker value. If it is still there afterwards, the start gave up before filling in the
    // record.
    mem().u8(kStart + st::priority, 0xEE);
    testing::internal::CaptureStderr();
    request(vram::sound_effect_start, kSingle);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("sound_effect_start (0x80021968): sound 900"), std::string::npos) << err;
    EXPECT_EQ(mem().u8(kStart + st::priority), 0xEE);
    for (uint32_t t = 0; t < snd::kTrackCount; ++t) EXPECT_EQ(word(t), 0u) << t;
}

// ---- jingles (ids 1588-1742) -------------------------------------------------

TEST_F(StartTest, IdsAboveTheEffectsGoToTheJingleStart) {
    Fake& jingle = fake(vram::jingle_start);
    // Page 6 covers ids 1536 to 1791, so it holds both the last effects and the ids of the
    // jingles. With its address at 0, reading the table for 1588 could not work.
    mem().u32(snd::effect_pages + 4 * 6, 0);  // the effect table is not read
    request(vram::sound_effect_start, 1588);
    request(vram::sound_effect_start, 0x8000 | 1700);  // bit 15 is not part of the id
    EXPECT_EQ(jingle.count(), 2u);
    plant_effect(1587, 1, 1, 0, 5, kStreams);
    // Pages are 0x800 bytes apart and begin with page 1, since effects start at id 256. Page 6 is
    // therefore five steps in.
    mem().u32(snd::effect_pages + 4 * 6, kPages + 0x800 * 5);
    request(vram::sound_effect_start, 1587);
    // Still two calls, so 1587 is the last id handled as an effect and 1588 the first passed on to
    // the jingle start.
    EXPECT_EQ(jingle.count(), 2u);
    EXPECT_EQ(word(5), 1587u);
}

TEST_F(StartTest, JingleStartsOnAVoicelessTrack) {
    struct Case {
        const char* name;
        // 0 lets the start choose among tracks 16 to 19, and another value n fixes track 15 + n,
        // so 1 is track 16 and 2 is track 17.
        uint8_t selector;
        BusyTracks tracks;
        int32_t expected;
    };
    // The choice follows the single-track effects: a track already playing the id, else the least
    // important one, then the priority comparison. Here the jingle has priority 6, so it replaces
    // a 6 but is dropped by a 7.
    const Case cases[] = {
        {"all free: 19", 0, {}, 19},
        {"already on 17: 17", 0, {{17, 1600, 4}}, 17},
        {"already on 17 above it: dropped", 0, {{17, 1600, 9}}, -1},
        {"the least important", 0, {{16, 0x700, 2}, {17, 0x700, 7}, {18, 0x700, 1}, {19, 0x700, 3}}, 18},
        {"all above: dropped", 0, {{16, 0x700, 9}, {17, 0x700, 9}, {18, 0x700, 9}, {19, 0x700, 9}}, -1},
        {"selector 2: track 17", 2, {{17, 0x700, 6}}, 17},
        {"selector 1 above: dropped", 1, {{16, 0x700, 7}}, -1},
    };
    for (const Case& c : cases) {
        occupy(c.tracks);
        plant_jingle(1600, 0xE6, c.selector, kStreams + 0x80);  // priority 6 under the top bits
        // The offsets are non-zero and the request below asks to keep them, so finding 0
        // afterwards shows that a jingle ignores that argument.
        for (uint32_t ch = 0; ch < 3; ++ch) mem().u16(kStart + st::offsets + 2 * ch, 0x1234);
        request(vram::sound_effect_start, 1600, 1);
        if (c.expected < 0) {
            expect_dropped(c.tracks, c.name);
            continue;
        }
        const uint32_t t = static_cast<uint32_t>(c.expected);
        EXPECT_EQ(mem().u8(kStart + st::first), t) << c.name;
        EXPECT_EQ(mem().u8(kStart + st::count), 1) << c.name;
        EXPECT_EQ(mem().u8(kStart + st::priority), 6) << c.name;
        EXPECT_EQ(mem().u8(kStart + st::bank), 0) << c.name;
        EXPECT_EQ(mem().u8(kStart + st::delay), 0) << c.name;
        EXPECT_EQ(mem().u32(kStart + st::streams), snd::stream_list) << c.name;
        EXPECT_EQ(mem().u16(kStart + st::offsets), 0) << c.name;  // always cleared
        EXPECT_EQ(word(t), 1600u) << c.name;
        EXPECT_EQ(priority(t), 6) << c.name;
        EXPECT_EQ(mem().u32(track(t) + trk::stream), kStreams + 0x80) << c.name;
        EXPECT_EQ(mem().u8(track(t) + trk::start_delay), 0) << c.name;
    }
}

TEST_F(StartTest, IdsPastTheJinglesStartNothing) {
    plant_jingle(1742, 0, 1, kStreams);
    mem().u8(kStart + st::count, 0xEE);
    request(vram::jingle_start, 1743);
    // 0x7FFF sets the 15 id bits, the largest id a request can carry, and like 1743 it leaves the
    // marker in the count alone.
    request(vram::sound_effect_start, 0x7FFF);
    EXPECT_EQ(mem().u8(kStart + st::count), 0xEE);
    // 1742 is the last jingle. Its selector 1 puts it on track 16.
    request(vram::sound_effect_start, 1742);
    EXPECT_EQ(word(16), 1742u);
}

// ---- track_start -------------------------------------------------------------

struct Field {
    // One expected write: where it lies within the track, its size in bytes (1, 2 or 4) and the
    // value it should hold.
    uint32_t offset, width, value;
};

TEST_F(StartTest, TrackStartWritesItsFieldsAndNothingElse) {
    mem().fill(track(3), snd::kTrackSize, 0xAA);  // voice on (0xAA), send 0xAA
    mem().u8(kStart + st::count, 1).u8(kStart + st::first, 3).u8(kStart + st::priority, 17);
    mem().u8(kStart + st::bank, 4).u8(kStart + st::delay, 9).u8(kStart + st::group, 2);
    mem().u32(kStart + st::streams, kStreams).u32(kStreams, kStreams + 0x100);
    mem().u16(kStart + st::offsets, 0x0102).u16(kStart + st::offsets + 2, 0xFFF0).u16(kStart + st::offsets + 4, 0x30);
    mem().u8(snd::fx_send_base, 5).u8(snd::fx_send_base + 1, 7);
    // The id is 0x20, a sequence, so the first send value, 5, applies and not the 7 for effects.
    // The upper half must reach the track's request word unchanged.
    mem().u32(snd::current_request, 0x00400020);
    // The argument 1 keeps the planted offsets, which are expected in the control fields below.
    run(vram::track_start, 1);

    std::vector<Field> fields = {
        {trk::request, 4, 0x00400020}, {trk::priority, 1, 17}, {trk::start_delay, 1, 9},
        {trk::stream, 4, kStreams + 0x100}, {trk::bank, 1, 4}, {trk::fx_sent, 1, 5}, {trk::stop_countdown, 1, 2},
        {trk::tempo, 2, 0x8000}, {trk::tick_acc, 2, 128}, {trk::event_ticks, 1, 1}, {trk::gate, 1, 1},
        {trk::fade_level, 1, 0}, {trk::group, 1, 2},
    };
    for (uint32_t f : {trk::fine_tune, trk::loop_b_pitch, trk::loop_b_volume, trk::transpose, trk::loop_a_pitch,
                       trk::loop_a_volume, trk::bend_interval, trk::jitter, trk::vib_depth, trk::pan})
        fields.push_back({f, 2, 0});
    for (uint32_t f : {trk::jitter_rate, trk::vib_fade, trk::tempo_ticks, trk::volume_ticks, trk::pan_ticks,
                       trk::porta_ticks})
        fields.push_back({f, 1, 0});
    const uint32_t offsets[3] = {0x0102, 0xFFF0, 0x30};
    for (uint32_t c = 0; c < 3; ++c) {
        fields.push_back({trk::control_target + 2 * c, 2, offsets[c]});
        fields.push_back({trk::control_value + 2 * c, 2, offsets[c]});
        fields.push_back({trk::control_scale + c, 1, 0});
        fields.push_back({trk::control_base + c, 1, 0});
        fields.push_back({trk::slide_value + 2 * c, 2, 0});
        fields.push_back({trk::slide_ticks + c, 1, 0});
    }
    // Collects the byte offsets covered by the list, so the last loop can demand that the rest of
    // the track is still 0xAA. A field that track_start newly writes must be added to the list, or
    // that loop fails.
    std::set<uint32_t> written;
    for (const Field& f : fields) {
        const uint32_t a = track(3) + f.offset;
        const uint32_t v = f.width == 4 ? mem().u32(a) : f.width == 2 ? mem().u16(a) : mem().u8(a);
        EXPECT_EQ(v, f.value) << "offset 0x" << std::hex << f.offset;
        for (uint32_t b = 0; b < f.width; ++b) written.insert(f.offset + b);
    }
    for (uint32_t b = 0; b < snd::kTrackSize; ++b) {
        if (!written.count(b)) {
            EXPECT_EQ(mem().u8(track(3) + b), 0xAA) << "offset 0x" << std::hex << b;
        }
    }

    ASSERT_EQ(fx_mix_.count(), 1u);
    EXPECT_EQ(fx_mix_.calls()[0].a[0], kSynth);
    EXPECT_EQ(fx_mix_.calls()[0].a[1], voice(3));
    EXPECT_EQ(fx_mix_.calls()[0].a[2], 5u);
    // The group is 2 and the voice is on, so the old sound is ramped to volume 0, with 5000 as the
    // last argument. The stop countdown of 2 in the list goes with this ramp.
    ASSERT_EQ(set_volume_.count(), 1u);
    const auto& v = set_volume_.calls()[0];
    EXPECT_EQ(v.a[0], kSynth);
    EXPECT_EQ(v.a[1], voice(3));
    EXPECT_EQ(v.a[2], 0u);
    EXPECT_EQ(v.a[3], 5000u);
}

TEST_F(StartTest, TrackStartEffectSendAndVoiceRampDown) {
    struct Case {
        const char* name;
        uint32_t id;
        uint8_t group, voice_on, sent;
        int32_t send;  // sent value expected, -1 none
        bool ramp;
    };
    // Ids up to 255 use the first send value, 3, and ids from 256 the second, 9. The synthesizer
    // is told only if that differs from the value last sent. The ramp needs the voice on and
    // either an effect id or a non-zero group.
    const Case cases[] = {
        {"sequence, same send, no group: nothing", 32, 0, 1, 3, -1, false},
        {"sequence of a group: ramp", 32, 1, 1, 3, -1, true},
        {"sequence: the sequence send", 32, 0, 0, 0, 3, false},
        {"effect: the effect send and a ramp", 300, 0, 1, 3, 9, true},
        {"effect, voice off: no ramp", 300, 0, 0, 9, -1, false},
        {"the last sequence id", 255, 0, 0, 9, 3, false},
        {"the first effect id", 256, 0, 0, 3, 9, false},
    };
    mem().u8(snd::fx_send_base, 3).u8(snd::fx_send_base + 1, 9);
    mem().u8(kStart + st::count, 1).u8(kStart + st::first, 12);
    mem().u32(kStart + st::streams, kStreams).u32(kStreams, kStreams + 0x100);
    for (const Case& c : cases) {
        // The fakes keep counting across rows, so each row compares with the totals from just
        // before its own call.
        const std::size_t sends = fx_mix_.count(), ramps = set_volume_.count();
        mem().u8(kStart + st::group, c.group);
        mem().u8(track(12) + trk::voice_on, c.voice_on).u8(track(12) + trk::fx_sent, c.sent);
        mem().u8(track(12) + trk::stop_countdown, 7);
        mem().u32(snd::current_request, c.id);
        run(vram::track_start, 0);
        EXPECT_EQ(fx_mix_.count(), sends + (c.send >= 0 ? 1 : 0)) << c.name;
        if (c.send >= 0) {
            EXPECT_EQ(fx_mix_.calls().back().a[1], voice(12)) << c.name;
            EXPECT_EQ(fx_mix_.calls().back().a[2], static_cast<uint32_t>(c.send)) << c.name;
        }
        EXPECT_EQ(mem().u8(track(12) + trk::fx_sent), c.send >= 0 ? c.send : c.sent) << c.name;
        EXPECT_EQ(set_volume_.count(), ramps + (c.ramp ? 1 : 0)) << c.name;
        // 7 is a marker: the countdown becomes 2 only together with a ramp and is otherwise left
        // alone.
        EXPECT_EQ(mem().u8(track(12) + trk::stop_countdown), c.ramp ? 2 : 7) << c.name;
        EXPECT_EQ(mem().u8(track(12) + trk::voice_on), c.voice_on) << c.name;
    }
}

TEST_F(StartTest, TrackStartOnVoicelessTracksClearsVoiceStateOnly) {
    const uint32_t list = kStreams + 0x800;
    mem().words(list, {kStreams + 0x10, kStreams + 0x20, kStreams + 0x30});
    mem().u8(kStart + st::count, 3).u8(kStart + st::first, 17).u8(kStart + st::group, 1);
    mem().u32(kStart + st::streams, list);
    // An effect id, a group and a new send value of 9 would cause a send and a ramp on a track
    // with a voice. Tracks 17 to 19 have none, so neither call may happen.
    mem().u8(snd::fx_send_base + 1, 9);
    for (uint32_t t : {17u, 18u, 19u})
        mem().u8(track(t) + trk::voice_on, 1).u8(track(t) + trk::stop_countdown, 5).u8(track(t) + trk::fx_sent, 1);
    mem().u32(snd::current_request, 1600);
    run(vram::track_start, 0);
    for (uint32_t t : {17u, 18u, 19u}) {
        EXPECT_EQ(mem().u8(track(t) + trk::voice_on), 0) << t;
        EXPECT_EQ(mem().u8(track(t) + trk::stop_countdown), 0) << t;
        // The sent value stays at 1, since nothing was passed to the synthesizer.
        EXPECT_EQ(mem().u8(track(t) + trk::fx_sent), 1) << t;
        EXPECT_EQ(mem().u32(track(t) + trk::stream), kStreams + 0x10 * (t - 16)) << t;
        EXPECT_EQ(word(t), 1600u) << t;
    }
    EXPECT_EQ(fx_mix_.count(), 0u);
    EXPECT_EQ(set_volume_.count(), 0u);
}

TEST_F(StartTest, TrackStartWithAStreamOutsideRdramStartsNothing) {
    struct Case {
        const char* name;
        uint32_t list;
        uint32_t second_stream;
        const char* report;
    };
    const uint32_t list = kStreams + 0x800;
    // Two tracks need a list of 8 bytes. At 0x807FFFFC only the first word lies below 0x80800000,
    // where 8 MB of RDRAM ends, so the whole list is refused.
    const Case cases[] = {
        {"list of 0", 0, kStreams, "the stream list of 2 tracks at 0x00000000"},
        {"list past RDRAM", 0x807FFFFC, kStreams, "the stream list of 2 tracks at 0x807FFFFC"},
        {"second stream 0", list, 0, "track 6's stream at 0x00000000"},
    };
    for (const Case& c : cases) {
        mem().words(list, {kStreams + 0x10, c.second_stream});
        mem().u8(kStart + st::count, 2).u8(kStart + st::first, 5).u32(kStart + st::streams, c.list);
        // Run with 0, track_start would clear this offset. Finding 0x55 afterwards shows that the
        // checks come before its first write.
        mem().u16(kStart + st::offsets, 0x55);
        mem().u32(snd::current_request, 300);
        testing::internal::CaptureStderr();
        run(vram::track_start, 0);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(std::string("track_start (0x80022214): ") + c.report), std::string::npos)
            << c.name << ": " << err;
        // Track 5 stays empty even in the last row, where its own stream is valid and only track
        // 6's is not. The streams are checked together before a track is started, so a sound never
        // starts in part.
        EXPECT_EQ(word(5), 0u) << c.name;
        EXPECT_EQ(word(6), 0u) << c.name;
        EXPECT_EQ(mem().u16(kStart + st::offsets), 0x55) << c.name;
    }
}

}  // namespace
