// The request entry points of game threads: the request queue, grouped sounds,
// value requests, the delayed ring, the effect send levels and the status queries.
#include <algorithm>
#include <set>
#include <vector>

#include "game/boot_section.h"
#include "game/sound/sound_requests.h"
#include "game/vram/sound.h"
#include "tests/game/sound/sound_fixture.h"

namespace {

using namespace game::sound;
using namespace game::sound::requests;
namespace vram = game::vram;

// Shared base of the suites below, which plant bytes in emulated memory, call a routine by its
// address through run() and read the memory back. The parameterized suites derive from it too, so
// they can use the same helpers.
class SoundRequestEntry : public gametest::SoundTest {
protected:
    // Reads just as many words as the count byte says, so stale words beyond the count don't show
    // up and an empty vector means that the count is 0.
    std::vector<uint32_t> queued() {
        std::vector<uint32_t> out;
        for (uint32_t i = 0; i < mem().u8(request_count); ++i) out.push_back(mem().u32(request_queue + 4 * i));
        return out;
    }
    // Writes the track's full 32-bit request word, not just the id. A test can therefore plant
    // parameter bytes in the upper half, or bit 15, and see whether a query ignores them.
    void set_track_id(uint32_t t, uint32_t word) { mem().u32(track(t) + trk::request, word); }
};

// ---- The listing ----------------------------------------------------------------

TEST(SoundRequestListing, EveryEntryAndDispatchRoutineIsRegisteredInAddressOrder) {
    // The expected addresses are in ascending order, and the comparison below depends on that
    // order. A routine inserted here must go in its sorted place.
    const std::vector<uint32_t> want = {
        0x80020718, 0x80020744, 0x80020770, 0x800207A0, 0x800207D0, 0x800208C4, 0x8002096C, 0x800209E4,
        0x80020A7C, 0x80020B98, 0x80020BE4, 0x80020BF8, 0x80020C20, 0x80020D2C, 0x80020D3C, 0x80020D4C,
        0x80020D6C, 0x80020DAC, 0x80020EA0, 0x80020F60, 0x80021094, 0x800211B4, 0x800213DC, 0x80021518,
        0x80021824, 0x80021D48, 0x80022930, 0x80022954, 0x80022978, 0x800229FC, 0x80022A84, 0x80022B6C,
        0x80022BE0, 0x80022C08, 0x80022C2C, 0x80022C44, 0x80022C68,
    };
    // The filter keeps the table's own order and any repeats, so a missing, doubled or misplaced
    // row makes the vectors differ. Rows whose address is not in the list are skipped, so the
    // table may hold other routines as well.
    std::vector<uint32_t> have;
    for (const auto& row : game::sound_routines())
        if (std::find(want.begin(), want.end(), row.vram) != want.end()) have.push_back(row.vram);
    EXPECT_EQ(have, want);  // all present, once each, in address order
}

// ---- sound_request and its wrappers --------------------------------------------

struct WordCase {
    // One call and the word it should leave in the queue. The word is the low half of a0, with a1
    // in bits 16-23 and a2 in bits 24-31: 0x8001, 3 and 4 give 0x04038001.
    const char* name;
    uint32_t entry;
    uint32_t a0, a1, a2;
    uint32_t word;  // 0: nothing queued
};

class SoundRequestWord : public SoundRequestEntry, public ::testing::WithParamInterface<WordCase> {};

TEST_P(SoundRequestWord, BuildsTheQueuedWord) {
    const WordCase& c = GetParam();
    mem().u8(busy, 0);
    run(c.entry, c.a0, c.a1, c.a2);
    // Zero can mark "nothing queued" because a request whose low 16 bits are 0 is ignored, so a
    // queued word is never 0.
    if (c.word == 0) {
        EXPECT_TRUE(queued().empty());
    } else {
        EXPECT_EQ(queued(), std::vector<uint32_t>{c.word});
    }
    EXPECT_EQ(mem().u8(busy), 0);
}

// The first parameter is stored up to 127 and left out from 128 on, while the second also takes
// larger values: 200 becomes 0xC8 in the top byte. The limit applies to the byte after masking, so
// 0x105 passes as 5. The play and twin rows put junk in a1 and a2 to show that these wrappers do
// not forward it.
INSTANTIATE_TEST_SUITE_P(
    Entries, SoundRequestWord,
    ::testing::Values(WordCase{"play", vram::sound_play, 0x123, 0x55, 0x66, 0x00000123},
                      WordCase{"play_takes_the_low_half_of_a0", vram::sound_play, 0xABCD0200, 0, 0, 0x00000200},
                      WordCase{"twin", vram::sound_play_twin, 0x2A0, 9, 9, 0x000002A0},
                      WordCase{"param_1", vram::sound_play_param, 0x300, 1, 0, 0x00010300},
                      WordCase{"param_127", vram::sound_play_param, 0x300, 127, 0, 0x007F0300},
                      WordCase{"param_128_not_stored", vram::sound_play_param, 0x300, 128, 0, 0x00000300},
                      WordCase{"param_255_not_stored", vram::sound_play_param, 0x300, 255, 0, 0x00000300},
                      WordCase{"param_byte_of_a_wider_value", vram::sound_play_param, 0x300, 0x105, 0, 0x00050300},
                      WordCase{"param2_any_nonzero", vram::sound_play_param2, 0x300, 200, 0, 0xC8000300},
                      WordCase{"request_both", vram::sound_request, 0x8001, 3, 4, 0x04038001},
                      WordCase{"request_second_only_with_high_first", vram::sound_request, 0x20, 0x90, 1, 0x01000020},
                      WordCase{"id_0_ignored", vram::sound_request, 0, 5, 5, 0},
                      WordCase{"id_0x10000_is_0", vram::sound_play, 0x10000, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Ids 0x100 to 0x107 fill the eight slots and 0x108 finds the queue full. The ids must differ,
// because a repeated one would be dropped as a duplicate before the queue filled up.
TEST_F(SoundRequestEntry, EightDifferentRequestsAreKeptAndANinthIsDropped) {
    for (uint32_t i = 0; i < 9; ++i) run(vram::sound_play, 0x100 + i);
    ASSERT_EQ(mem().u8(request_count), 8);
    for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(mem().u32(request_queue + 4 * i), 0x100 + i);
    EXPECT_EQ(mem().u32(request_queue + 4 * 8), 0u) << "nothing written past the queue";
    EXPECT_EQ(mem().u8(busy), 0);
}

// Duplicates are matched by id, not by the whole word: the third call would build 0x09090400, yet
// it is dropped because 0x00070400 already holds id 0x400. The first request wins, parameters
// included.
TEST_F(SoundRequestEntry, ARepeatedIdKeepsTheEarlierRequestWithItsParameters) {
    run(vram::sound_play_param, 0x400, 7);
    run(vram::sound_play, 0x401);
    run(vram::sound_request, 0x400, 9, 9);
    EXPECT_EQ(queued(), (std::vector<uint32_t>{0x00070400, 0x401}));
    EXPECT_EQ(mem().u8(busy), 0);
}

// With a count of 3 the new word goes to byte offset 4 * 3 = 12, replacing whatever was there.
// Entries past the count have no meaning to the writer.
TEST_F(SoundRequestEntry, NewRequestsAreAppendedAtTheCount) {
    mem().u8(request_count, 3).u32(request_queue + 12, 0xDEAD);  // stale word past the count
    run(vram::sound_play, 0x333);
    EXPECT_EQ(mem().u8(request_count), 4);
    EXPECT_EQ(mem().u32(request_queue + 12), 0x333u);
}

// An id and the speech flag expected after requesting it. The cases sit on both edges of the
// range: 1543 and 1587 set the flag, while 1542 and 1588 leave it at 0.
struct SpeechCase {
    uint32_t id;
    uint8_t flag;
};
class SoundRequestSpeech : public SoundRequestEntry, public ::testing::WithParamInterface<SpeechCase> {};
TEST_P(SoundRequestSpeech, SpeechIdsSetTheFlag) {
    run(vram::sound_play, GetParam().id);
    EXPECT_EQ(mem().u8(speech_flag), GetParam().flag);
}
INSTANTIATE_TEST_SUITE_P(Ids, SoundRequestSpeech,
                         ::testing::Values(SpeechCase{1542, 0}, SpeechCase{1543, 1}, SpeechCase{1560, 1},
                                           SpeechCase{1587, 1}, SpeechCase{1588, 0}));

// Id 1550 lies inside the speech range, but the eight earlier requests have filled the queue. The
// flag thus depends on the request being stored, not just on its id; otherwise it would announce
// speech that is not queued.
TEST_F(SoundRequestEntry, ADroppedSpeechRequestDoesNotSetTheFlag) {
    for (uint32_t i = 0; i < 8; ++i) run(vram::sound_play, 0x100 + i);
    run(vram::sound_play, 1550);
    EXPECT_EQ(mem().u8(speech_flag), 0);
}

// With sound_request faked, the recorded arguments show what the wrappers do themselves: they cut
// the id to 16 bits and the parameter to a byte. The 127 limit is not theirs, since 0x1FF arrives
// as 0xFF; sound_request applies it. The last wrapper passes its value as the third argument and 0
// as the second.
TEST_F(SoundRequestEntry, WrappersGoThroughSoundRequest) {
    auto& req = fake(vram::sound_request);
    run(vram::sound_play, 0x12345);
    run(vram::sound_play_twin, 0x222);
    run(vram::sound_play_param, 0x333, 0x1FF);
    run(vram::sound_play_param2, 0x444, 0x2AB);
    ASSERT_EQ(req.count(), 4u);
    const uint32_t want[4][3] = {{0x2345, 0, 0}, {0x222, 0, 0}, {0x333, 0xFF, 0}, {0x444, 0, 0xAB}};
    for (int i = 0; i < 4; ++i)
        for (int a = 0; a < 3; ++a) EXPECT_EQ(req.calls()[i].a[a], want[i][a]) << "call " << i << " arg " << a;
}

// ---- The busy byte -------------------------------------------------------------------

// Every queue writer leaves the busy byte at 0 (the tick's drain then runs); a call
// that is turned away before it writes anything leaves it as it was.
struct BusyCase {
    const char* name;
    uint32_t entry;
    uint32_t a0, a1, a2;
    // How full the three structures are before the call. The request and value queues are full at
    // 8 entries, the delayed ring at 16.
    uint8_t request_count, value_count, delayed_count;
    uint8_t busy_after;  // it starts at 0x5A
};
class BusyByte : public SoundRequestEntry, public ::testing::WithParamInterface<BusyCase> {};
TEST_P(BusyByte, IsClearedByWritersOnly) {
    const BusyCase& c = GetParam();
    // The group number is the byte at offset 2 of the sound's 4-byte table record, and 0 means no
    // group. Id 0x302 is left without one, so the same entry point takes its other path.
    mem().u8(sound_table + 4 * 0x301 + 2, 1);  // id 0x301 is grouped
    // The planted ids start at 0x200, so with three entries the request for 0x201 meets a
    // duplicate, while 0x300 never collides with a planted id.
    for (uint32_t i = 0; i < c.request_count; ++i) mem().u32(request_queue + 4 * i, 0x200 + i);
    mem().u8(request_count, c.request_count).u8(value_request_count, c.value_count);
    mem().u8(delayed_count, c.delayed_count).u8(busy, 0x5A);
    run(c.entry, c.a0, c.a1, c.a2);
    EXPECT_EQ(mem().u8(busy), c.busy_after);
}
// Being full is not handled alike everywhere: a full request queue or delayed ring still ends with
// the byte at 0, whereas a full value queue leaves 0x5A. Ids turned away at the start, 0 or 0x2FF
// for the delayed ring, leave it too.
INSTANTIATE_TEST_SUITE_P(
    Writers, BusyByte,
    ::testing::Values(BusyCase{"request_queued", vram::sound_request, 0x300, 0, 0, 0, 0, 0, 0},
                      BusyCase{"request_duplicate", vram::sound_request, 0x201, 0, 0, 3, 0, 0, 0},
                      BusyCase{"request_full", vram::sound_request, 0x300, 0, 0, 8, 0, 0, 0},
                      BusyCase{"request_id_0", vram::sound_request, 0, 1, 1, 0, 0, 0, 0x5A},
                      BusyCase{"grouped_parked", vram::sound_play_grouped, 0x301, 0, 0, 0, 0, 0, 0},
                      BusyCase{"grouped_queued", vram::sound_play_grouped, 0x302, 0, 0, 0, 0, 0, 0},
                      BusyCase{"grouped_id_0", vram::sound_play_grouped, 0, 0, 0, 0, 0, 0, 0x5A},
                      BusyCase{"voice_queued", vram::sound_queue_voice, 0x300, 1, 5, 0, 0, 0, 0},
                      BusyCase{"voice_full", vram::sound_queue_voice, 0x300, 1, 5, 0, 8, 0, 0x5A},
                      BusyCase{"delayed_queued", vram::sound_play_delayed, 0x300, 10, 0, 0, 0, 0, 0},
                      BusyCase{"delayed_full", vram::sound_play_delayed, 0x300, 10, 0, 0, 0, 16, 0},
                      BusyCase{"delayed_low_id", vram::sound_play_delayed, 0x2FF, 10, 0, 0, 0, 0, 0x5A},
                      BusyCase{"fx_send_is_no_queue", vram::sound_set_fx_send, 1, 5, 0, 0, 0, 0, 0x5A}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- sound_play_grouped ---------------------------------------------------------

TEST_F(SoundRequestEntry, AGroupedSoundIsParkedNotQueued) {
    // Group numbers start at 1, so group 2 uses slot index 1. The slots are one byte wide and keep
    // just the low byte of the id, here 0xF3 of 0x1F3.
    const uint32_t id = 0x1F3;
    mem().u8(sound_table + 4 * id + 2, 2).u8(busy, 0);
    auto& req = fake(vram::sound_request);
    run(vram::sound_play_grouped, id);
    EXPECT_EQ(req.count(), 0u);
    EXPECT_EQ(mem().u8(group_parked + 1), 0xF3);
    EXPECT_EQ(mem().u8(kGroupLast + 1), 0xF3);
    EXPECT_EQ(mem().u8(group_parked), 0);
    EXPECT_EQ(mem().u8(busy), 0);
}

// The fake records the memory at the moment sound_request is entered, which proves the order: the
// parked slots and the busy byte are already cleared when the request is made. Checking after the
// call could not tell this order from the reverse.
TEST_F(SoundRequestEntry, AnUngroupedSoundClearsTheParkedSlotsAndIsRequested) {
    mem().bytes(group_parked, {5, 6, 7}).bytes(kGroupLast, {8, 9, 10});
    std::vector<uint8_t> parked_at_call;
    // Starts at a nonzero value so that a callback that never ran can't pass for a cleared busy
    // byte.
    uint8_t busy_at_call = 0xAA;
    fake(vram::sound_request).does([&](uint8_t*, vuderu_context*) {
        parked_at_call = mem().bytes(group_parked, 3);
        busy_at_call = mem().u8(busy);
    });
    run(vram::sound_play_grouped, 0x250);
    EXPECT_EQ(parked_at_call, (std::vector<uint8_t>{0, 0, 0}));
    EXPECT_EQ(busy_at_call, 0) << "the busy byte is cleared before the request";
    EXPECT_EQ(mem().bytes(kGroupLast, 3), (std::vector<uint8_t>{8, 9, 10})) << "last ids stay";
}

// Group 5 would index slot 4, beyond the three group slots. Filling 12 bytes with 0x11 makes a
// stray write visible in the bytes behind the slots as well. The sound is neither parked nor
// requested, yet the busy byte still ends at 0.
TEST_F(SoundRequestEntry, AGroupNumberAboveThreeIsRefused) {
    const uint32_t id = 0x260;
    mem().u8(sound_table + 4 * id + 2, 5).fill(group_parked, 12, 0x11);
    auto& req = fake(vram::sound_request);
    run(vram::sound_play_grouped, id);
    EXPECT_EQ(req.count(), 0u);
    EXPECT_EQ(mem().bytes(group_parked, 12), std::vector<uint8_t>(12, 0x11)) << "no slot byte written";
    EXPECT_EQ(mem().u8(busy), 0);
}

// Id 0 must return before the ungrouped path, which would otherwise wipe the parked slots 5, 6, 7
// and clear the busy byte.
TEST_F(SoundRequestEntry, GroupedId0IsIgnored) {
    mem().bytes(group_parked, {5, 6, 7}).u8(busy, 0x33);
    auto& req = fake(vram::sound_request);
    run(vram::sound_play_grouped, 0);
    EXPECT_EQ(req.count(), 0u);
    EXPECT_EQ(mem().bytes(group_parked, 3), (std::vector<uint8_t>{5, 6, 7}));
    EXPECT_EQ(mem().u8(busy), 0x33);
}

// ---- sound_queue_voice ----------------------------------------------------------

struct VoiceCase {
    // A call to queue a value for a channel. The count before the call is also the index of the
    // record that an accepted call fills.
    const char* name;
    uint8_t count_before;
    uint32_t id, channel, value;
    bool stored;
};
class SoundQueueVoice : public SoundRequestEntry, public ::testing::WithParamInterface<VoiceCase> {};

TEST_P(SoundQueueVoice, QueuesOrRejects) {
    const VoiceCase& c = GetParam();
    mem().u8(value_request_count, c.count_before).u8(busy, 0xFF);
    run(vram::sound_queue_voice, c.id, c.channel, c.value);
    // The address comes from the old count because the call advances the count. The record holds
    // the id at offset 0, the low 16 bits of the value at 2 and the channel byte at 4; a value of
    // 0xFFFFFF80 is stored as 0xFF80.
    const uint32_t rec = value_addr(c.count_before);
    if (c.stored) {
        EXPECT_EQ(mem().u8(value_request_count), c.count_before + 1);
        EXPECT_EQ(mem().u16(rec), c.id & 0xFFFF);
        EXPECT_EQ(mem().u16(rec + 2), c.value & 0xFFFF);
        EXPECT_EQ(mem().u8(rec + 4), c.channel);
        EXPECT_EQ(mem().u8(busy), 0) << "it clears the busy byte it never set";
    } else {
        EXPECT_EQ(mem().u8(value_request_count), c.count_before);
        if (c.count_before < kValueSlots) {
            EXPECT_EQ(mem().u16(rec), 0);  // (past the eighth record lies the count itself)
        }
        EXPECT_EQ(mem().u8(busy), 0xFF) << "a rejected request leaves the busy byte";
    }
}

// Channels 0 to 2 are accepted and 3 is refused. A count of 7 still leaves the last slot free,
// while 8 means full. Id 0 is refused even when the queue is empty.
INSTANTIATE_TEST_SUITE_P(Cases, SoundQueueVoice,
                         ::testing::Values(VoiceCase{"first", 0, 0x300, 0, 0x1234, true},
                                           VoiceCase{"negative_value", 3, 0x301, 1, 0xFFFFFF80u, true},
                                           VoiceCase{"channel_2_last_slot", 7, 0x302, 2, 5, true},
                                           VoiceCase{"full", 8, 0x303, 0, 5, false},
                                           VoiceCase{"id_0", 0, 0, 0, 5, false},
                                           VoiceCase{"channel_3", 0, 0x303, 3, 5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- sound_play_delayed and the ring counters ----------------------------------

struct RingEntry {
    // One ring slot: the sound id, then the delay in ticks, both 16 bits wide. The defaulted
    // comparison covers both fields, so one check verifies the whole slot.
    uint16_t id, delay;
    bool operator==(const RingEntry&) const = default;
};
// GoogleTest finds this overload by argument-dependent lookup and prints a failed comparison as
// {id,delay} instead of raw bytes.
void PrintTo(const RingEntry& e, std::ostream* os) { *os << "{" << e.id << "," << e.delay << "}"; }

class DelayedRing : public SoundRequestEntry {
protected:
    // Lays the entries out from the head, wrapping modulo 16, and sets the count to match: head 14
    // with three entries fills slots 14, 15 and 0. Slots outside the entries keep their former
    // contents.
    void plant(uint8_t head, std::vector<RingEntry> entries) {
        mem().u8(delayed_head, head).u8(delayed_count, static_cast<uint8_t>(entries.size()));
        for (uint32_t n = 0; n < entries.size(); ++n) {
            const uint32_t at = delayed_addr((head + n) % 16);
            mem().u16(at, entries[n].id).u16(at + 2, entries[n].delay);
        }
    }
    // Takes the physical slot number, not a distance from the head, so tests must work out the
    // wrapped position themselves.
    RingEntry at(uint32_t i) { return {mem().u16(delayed_addr(i)), mem().u16(delayed_addr(i) + 2)}; }
};

struct DelayCase {
    uint32_t ms;
    uint16_t ticks;
};
class DelayedTicks : public DelayedRing, public ::testing::WithParamInterface<DelayCase> {};
// The delay is the low 16 bits of the milliseconds divided by 5, rounded down. So 4 gives 0, 12
// gives 2, 0xFFFF gives 13107, and 0x1000A is cut to 10 and gives 2.
TEST_P(DelayedTicks, DelayCountsFiveMillisecondTicks) {
    run(vram::sound_play_delayed, 800, GetParam().ms);
    EXPECT_EQ(at(0), (RingEntry{800, GetParam().ticks}));
    EXPECT_EQ(mem().u8(delayed_count), 1);
}
INSTANTIATE_TEST_SUITE_P(Ms, DelayedTicks,
                         ::testing::Values(DelayCase{0, 0}, DelayCase{4, 0}, DelayCase{12, 2}, DelayCase{15, 3},
                                           DelayCase{0xFFFF, 13107}, DelayCase{0x1000A, 2}));

// 767 is the highest id refused. Nothing is written for it, so the busy byte keeps its planted
// value.
TEST_F(DelayedRing, IdsBelow768AreIgnored) {
    mem().u8(busy, 0x44);
    run(vram::sound_play_delayed, 767, 10);
    EXPECT_EQ(mem().u8(delayed_count), 0);
    EXPECT_EQ(mem().u8(busy), 0x44);
}

// The write position is (head + count) % 16, here (14 + 2) % 16 = 0. Appending raises the count
// and leaves the head alone.
TEST_F(DelayedRing, NewEntriesWrapAroundAfterIndex15) {
    plant(14, {{900, 1}, {901, 1}});
    run(vram::sound_play_delayed, 902, 10);
    EXPECT_EQ(at(0), (RingEntry{902, 2}));
    EXPECT_EQ(mem().u8(delayed_count), 3);
    EXPECT_EQ(mem().u8(delayed_head), 14);
}

// The search for duplicates does not run with just three entries waiting, so both older copies of
// 900 survive. The new one lands in slot 3, its 5 ms turned into 1 tick.
TEST_F(DelayedRing, WithThreeEntriesADuplicateIsAccepted) {
    plant(0, {{900, 1}, {901, 1}, {900, 1}});
    run(vram::sound_play_delayed, 900, 5);
    EXPECT_EQ(at(0), (RingEntry{900, 1}));
    EXPECT_EQ(at(2), (RingEntry{900, 1}));
    EXPECT_EQ(at(3), (RingEntry{900, 1}));
    EXPECT_EQ(mem().u8(delayed_count), 4);
}

// From four waiting entries on, the search runs from the head and stops at the first match, slot
// 14. Cancelling zeroes the slot but does not close the gap, so it still counts and the total goes
// from 4 to 5. The new entry goes to (13 + 4) % 16 = 1 with 20 / 5 = 4 ticks.
TEST_F(DelayedRing, WithFourEntriesTheOldestDuplicateIsCancelledAcrossTheWrap) {
    plant(13, {{950, 3}, {900, 4}, {901, 5}, {900, 6}});  // at 13, 14, 15, 0
    run(vram::sound_play_delayed, 900, 20);
    EXPECT_EQ(at(13), (RingEntry{950, 3}));
    EXPECT_EQ(at(14), (RingEntry{0, 0})) << "oldest duplicate cancelled";
    EXPECT_EQ(at(0), (RingEntry{900, 6})) << "a later duplicate stays";
    EXPECT_EQ(at(1), (RingEntry{900, 4})) << "the new entry is still appended";
    EXPECT_EQ(mem().u8(delayed_count), 5);
}

TEST_F(DelayedRing, TheSearchStopsAtTheCount) {
    plant(0, {{901, 1}, {902, 1}, {903, 1}, {904, 1}});
    mem().u16(delayed_addr(4), 900).u16(delayed_addr(4) + 2, 9);  // stale entry past the count
    run(vram::sound_play_delayed, 900, 0);
    EXPECT_EQ(at(4), (RingEntry{900, 0})) << "overwritten by the new entry, not cancelled first";
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(at(i).id, 901 + i);
}

// The requested id 1000 equals the oldest entry on purpose. That entry must survive: a full ring
// turns the call away without cancelling a duplicate, or the waiting sound would be lost with
// nothing put in its place.
TEST_F(DelayedRing, AFullRingDropsTheNewEntryAndClearsTheBusyByte) {
    std::vector<RingEntry> full;
    for (uint16_t i = 0; i < 16; ++i) full.push_back({static_cast<uint16_t>(1000 + i), 1});
    plant(5, full);
    run(vram::sound_play_delayed, 1000, 50);
    EXPECT_EQ(mem().u8(delayed_count), 16);
    for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(at((5 + i) % 16), (RingEntry{static_cast<uint16_t>(1000 + i), 1}));
    EXPECT_EQ(mem().u8(busy), 0);
}

// The fake shows that the routine hands over to sound_play_delayed with the id cut to 16 bits and
// a delay of 0. The 99 in the second argument is not passed on.
TEST_F(DelayedRing, PlayNextQueuesWithoutDelay) {
    auto& delayed = fake(vram::sound_play_delayed);
    run(vram::sound_play_next, 0x10305, 99);
    ASSERT_EQ(delayed.count(), 1u);
    EXPECT_EQ(delayed.calls()[0].a[0], 0x305u);
    EXPECT_EQ(delayed.calls()[0].a[1], 0u);
}

// The pending count is the ring's count plus the speech flag taken as a number: 5 + 2 = 7, and 2
// once the ring has been cleared.
TEST_F(DelayedRing, CountsAndClear) {
    mem().u8(delayed_count, 5).u8(speech_flag, 2);
    EXPECT_EQ(run(vram::sound_delayed_count, 0), 5u);
    EXPECT_EQ(run(vram::sound_pending_count, 0), 7u);
    run(vram::sound_delayed_clear, 0);
    EXPECT_EQ(mem().u8(delayed_count), 0);
    EXPECT_EQ(mem().u8(delayed_head), 0);
    EXPECT_EQ(run(vram::sound_pending_count, 0), 2u);
    EXPECT_EQ(mem().u8(speech_flag), 2) << "clearing the ring leaves the speech flag";
}

// ---- Effect send levels ---------------------------------------------------------

struct FxCase {
    // The first value written is the seq level; the fx level follows it only if the low byte of
    // the flag is nonzero. The routine returns the level after limiting it.
    uint32_t flag, level;
    uint8_t seq, fx;
    uint32_t v0;
};
class FxSend : public SoundRequestEntry, public ::testing::WithParamInterface<FxCase> {};
TEST_P(FxSend, SetsTheBaseLevels) {
    const FxCase& c = GetParam();
    // 33 is above the limit of 20, so a level the routine leaves alone can't be mistaken for one
    // it has set.
    mem().u8(fx_send_base, 33).u8(fx_send_base + 1, 33);
    EXPECT_EQ(run(vram::sound_set_fx_send, c.flag, c.level), c.v0);
    EXPECT_EQ(mem().u8(fx_send_base), c.seq);
    EXPECT_EQ(mem().u8(fx_send_base + 1), c.fx);
}
// Levels are capped at 20, so 21 and 255 both become 20 in memory and in the return value. A flag
// of 0x100 acts like 0 and leaves the second level at 33.
INSTANTIATE_TEST_SUITE_P(Levels, FxSend,
                         ::testing::Values(FxCase{0, 7, 7, 33, 7}, FxCase{1, 7, 7, 7, 7}, FxCase{1, 20, 20, 20, 20},
                                           FxCase{1, 21, 20, 20, 20}, FxCase{0, 255, 20, 33, 20},
                                           FxCase{0x100, 3, 3, 33, 3}));

TEST_F(SoundRequestEntry, ClearFxSendZeroesBoth) {
    mem().u8(fx_send_base, 4).u8(fx_send_base + 1, 5);
    run(vram::sound_clear_fx_send);
    EXPECT_EQ(mem().u8(fx_send_base), 0);
    EXPECT_EQ(mem().u8(fx_send_base + 1), 0);
}

// ---- Status queries -------------------------------------------------------------

struct MusicCase {
    // The expected answer depends on two fade levels and track 0's request word. Nonzero fades
    // take precedence and their sum is returned; otherwise a word from 1 to 255 gives -1, and
    // other words give 0.
    const char* name;
    uint16_t fade_b, fade_c;
    uint32_t track0;
    uint32_t v0;
};
class MusicState : public SoundRequestEntry, public ::testing::WithParamInterface<MusicCase> {};
TEST_P(MusicState, ReportsFadesOrMusic) {
    const MusicCase& c = GetParam();
    mem().u16(fade_b_level, c.fade_b).u16(fade_c_level, c.fade_c);
    set_track_id(0, c.track0);
    EXPECT_EQ(run(vram::sound_music_state), c.v0);
}
// The fades are added as unsigned values without wrapping at 16 bits: 0xFFFF + 0x8000 = 0x17FFF,
// even though music id 0x30 is on the track. The music check uses the whole word, so 0x00010030
// does not count as music despite its id.
INSTANTIATE_TEST_SUITE_P(
    Cases, MusicState,
    ::testing::Values(MusicCase{"idle", 0, 0, 0, 0}, MusicCase{"music", 0, 0, 0x30, 0xFFFFFFFF},
                      MusicCase{"music_255", 0, 0, 255, 0xFFFFFFFF}, MusicCase{"effect_on_track_0", 0, 0, 256, 0},
                      MusicCase{"music_with_parameters", 0, 0, 0x00010030, 0},
                      MusicCase{"fades_added", 0xFFFF, 0x8000, 0x30, 0x17FFF},
                      MusicCase{"fade_c_alone", 0, 0x1000, 0, 0x1000}),
    [](const auto& info) { return std::string(info.param.name); });

// The stored word is reduced to its low 15 bits before comparing, so 0x00050444 matches 0x444. The
// id asked for is not reduced, which is why 0x8555 finds nothing. Track 3 comes before track 7, so
// its volume decides the answer, and 0 is raised to 1 because a result of 0 means not playing.
TEST_F(SoundRequestEntry, IsPlayingReportsTheFirstVoiceTrackOfTheId) {
    set_track_id(3, 0x00050444);
    mem().u16(track(3) + trk::volume_sent, 0);
    set_track_id(7, 0x444);
    mem().u16(track(7) + trk::volume_sent, 0x2000);
    set_track_id(8, 0x8555);  // bit 15 is not part of the id
    mem().u16(track(8) + trk::volume_sent, 0xFF80);
    set_track_id(17, 0x666);
    mem().u16(track(17) + trk::volume_sent, 0x100);
    // The other tracks get ids from 0x7000 up, which none of the queries ask for, so a match can
    // come only from the tracks planted above.
    for (uint32_t t = 0; t < 20; ++t)
        if (t != 3 && t != 7 && t != 8 && t != 17) set_track_id(t, 0x7000 + t);
    EXPECT_EQ(run(vram::sound_is_playing, 0x444), 1u) << "first match, volume 0 reported as 1";
    EXPECT_EQ(run(vram::sound_is_playing, 0x555), 0xFFFFFF80u) << "s16 volume, sign-extended";
    EXPECT_EQ(run(vram::sound_is_playing, 0x8555), 0u) << "bit 15 never matches";
    EXPECT_EQ(run(vram::sound_is_playing, 0x666), 0u) << "tracks 16-19 are not reported";
    EXPECT_EQ(run(vram::sound_is_playing, 0x777), 0u);
}

// Group 0 reports whatever track 0 holds. Groups 1 to 3 report their last id only while a voice
// track still carries it: 0x44 is found on track 12 despite its parameter bits, 0x55 sits only on
// track 18 and gives 0, and 0x66 is on no track at first.
TEST_F(SoundRequestEntry, GroupCurrent) {
    for (uint32_t t = 0; t < 20; ++t) set_track_id(t, 0x7000 + t);
    // The combined word is 0x0102D234. Keeping bits 0-14 drops the parameters and bit 15 and
    // leaves 0x5234, the value expected below.
    set_track_id(0, 0x0102C000 | 0x1234);
    mem().bytes(kGroupLast, {0x44, 0x55, 0x66});
    set_track_id(12, 0x00030044);
    set_track_id(18, 0x55);  // tracks 16-19 do not count
    EXPECT_EQ(run(vram::sound_group_current, 0), 0x4000u | 0x1234u) << "track 0's bits 0-14";
    EXPECT_EQ(run(vram::sound_group_current, 1), 0x44u);
    EXPECT_EQ(run(vram::sound_group_current, 2), 0u);
    EXPECT_EQ(run(vram::sound_group_current, 3), 0u);
    // The whole 15-bit id is compared with the stored low byte: 0x4066 is not 0x66.
    set_track_id(5, 0x4066);
    EXPECT_EQ(run(vram::sound_group_current, 3), 0u);
    set_track_id(6, 0x8066);
    EXPECT_EQ(run(vram::sound_group_current, 3), 0x66u) << "bit 15 is ignored";
}

}  // namespace
