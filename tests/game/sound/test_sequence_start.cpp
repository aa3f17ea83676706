// Sequence requests, loads and starts; the stop and fade-out routines.
#include <string>
#include <vector>

#include "game/vram/kernel.h"
#include "tests/game/lz_builder.h"
#include "tests/game/sound/start_fixture.h"

namespace {
using gametest::LzBlock;
using gametest::Fake;
using gametest::StartTest;
namespace vram = game::vram;
namespace snd = game::sound;
namespace trk = game::sound::trk;
namespace st = game::sound::start;

// Lowest ROM offset a planted sequence can get. plant_sequence first pads a shorter ROM up to
// here, so the start offsets it writes into the table are at least 0x2000 and differ from a zeroed
// table entry.
constexpr uint32_t kRomBase = 0x2000;

// Drives the sequence routines over the tables and tracks of the start fixture. A request either
// starts a sequence at once from a buffer already filled, or stops what plays and leaves an id and
// a wait in memory for sequence_load_step. That step later unpacks the ROM data and goes on to the
// start. pend() sets up the second half without a request, so the two halves can be tested apart.
class SequenceTest : public StartTest {
protected:
    // Sequence e as ROM data: one u16 stream offset per track, then the streams.
    void plant_sequence(uint32_t e, const std::vector<uint16_t>& offsets, uint8_t fill) {
        // The offsets are stored high byte first, so {4, 8} becomes 00 04 00 08. They count from
        // the start of the unpacked buffer, not from the end of this table: an offset of 4 is the
        // first byte behind a two-track table.
        std::vector<uint8_t> data;
        for (uint16_t o : offsets) data.push_back(static_cast<uint8_t>(o >> 8)), data.push_back(static_cast<uint8_t>(o));
        LzBlock block;
        block.literal(data).run(fill, 12);
        expected_ = block.output();
        const std::vector<uint8_t> range = gametest::lz_range({block.bytes()});
        // Only a ROM still shorter than the base is padded. A second planted sequence is appended
        // behind the first, and its start is the ROM size at that moment.
        if (rom().size() < kRomBase) rom().resize(kRomBase, 0x11);
        const uint32_t start = static_cast<uint32_t>(rom().size());
        rom().insert(rom().end(), range.begin(), range.end());
        // Both ROM tables begin at id 16, the lowest sequence id, so sequence 45 uses entry 29,
        // which is byte offset 116. The end is exclusive: end minus start is the size handed to
        // the decompressor.
        mem().u32(snd::sequence_rom_starts + 4 * (e - 16), start);
        mem().u32(snd::sequence_rom_ends + 4 * (e - 16), start + static_cast<uint32_t>(range.size()));
    }
    void pend(uint32_t e, uint8_t wait) { mem().u16(snd::pending_sequence, static_cast<uint16_t>(e)).u8(snd::pending_wait, wait); }
    uint16_t pending() { return mem().u16(snd::pending_sequence); }
    uint8_t wait() { return mem().u8(snd::pending_wait); }
    // Unpacked bytes of the sequence planted last. Each plant_sequence call overwrites them, so a
    // test that plants two must compare the first before planting the second.
    std::vector<uint8_t> expected_;
};

// ---- sequence_request -----------------------------------------------------------

TEST_F(SequenceTest, Request192StartsFromRows147And148) {
    // Request 192 takes its streams from a ready list in memory instead of a sequence buffer. Row
    // 147 supplies the track count 3 and bank 2 in its first two bytes, and row 148, four bytes
    // further on, holds the list's address.
    const uint32_t list = kStreams + 0x800;
    mem().words(list, {kStreams + 0x10, kStreams + 0x20, kStreams + 0x30});
    mem().u8(snd::sound_table + 4 * 147, 3).u8(snd::sound_table + 4 * 147 + 1, 2);
    mem().u32(snd::sound_table + 4 * 148, list);
    // A stale group of 7 is left in the start block so that the 0 expected below can only come
    // from the request writing it.
    mem().u8(kStart + st::group, 7);
    request(vram::sequence_request, 0x00010000 | 192);
    EXPECT_EQ(mem().u8(kStart + st::count), 3);
    EXPECT_EQ(mem().u8(kStart + st::first), 0);
    EXPECT_EQ(mem().u8(kStart + st::priority), 30);
    EXPECT_EQ(mem().u8(kStart + st::bank), 2);
    EXPECT_EQ(mem().u8(kStart + st::delay), 6);
    EXPECT_EQ(mem().u8(kStart + st::group), 0);
    for (uint32_t t = 0; t < 3; ++t) {
        // The whole request word, parameter bits included, reaches the tracks on this path. A
        // sequence started from a buffer gets the bare id instead, as the restart test further
        // down shows.
        EXPECT_EQ(word(t), 0x00010000u | 192) << t;
        EXPECT_EQ(priority(t), 30) << t;
        EXPECT_EQ(mem().u32(track(t) + trk::stream), kStreams + 0x10 * (t + 1)) << t;
    }
    // The list has three streams and the count is 3, so the track behind the last one must stay
    // free.
    EXPECT_EQ(word(3), 0u);
}

TEST_F(SequenceTest, RequestsOutsideTheSequencesDoNothing) {
    busy(0, 40, 30, 0, true);
    busy(5, 50, 30, 1, true);
    // 147 follows 146, an id that does load, 191 and 193 are the neighbours of the special id 192,
    // and 255 is the highest id that fits a byte.
    for (uint32_t e : {147u, 191u, 193u, 255u}) {
        // The arguments after the id are track count, bank, group and first track. Each rejected
        // id gets a usable row with one track, so the refusal has to come from the id and not from
        // an empty row.
        plant_row(e, 1, 0, 1, 0);
        request(vram::sequence_request, e);
        EXPECT_EQ(word(0), 40u) << e;
        EXPECT_EQ(word(5), 50u) << e;
        EXPECT_EQ(pending(), 0) << e;
    }
    // Tracks 0 and 5 have their voices on, so a stop would have shown up here as a volume ramp as
    // well as in the cleared words.
    EXPECT_EQ(set_volume_.count(), 0u);
}

TEST_F(SequenceTest, GroupedSequenceAlreadyPlayingChangesNothing) {
    plant_row(40, 2, 1, 2, 17);
    busy(17, 0x00030000 | 40, 30, 2);
    busy(18, 40, 30, 2);
    // An unrelated load is already waiting. Asking for the grouped sequence that plays must
    // neither replace that id nor restart its wait.
    pend(60, 3);
    request(vram::sequence_request, 40);
    EXPECT_EQ(word(17), 0x00030000u | 40);
    EXPECT_EQ(word(18), 40u);
    EXPECT_EQ(pending(), 60);
    EXPECT_EQ(wait(), 3);
}

TEST_F(SequenceTest, AnotherSequenceOfTheGroupStopsItAtOnceAndLoadsLater) {
    // Sequence 40 belongs to group 2 and would use tracks 17 and 18, which sequence 41 of the same
    // group holds. Track 19 plays a sequence of group 3 and must survive, so the stop goes by
    // group and not by track range.
    plant_row(40, 2, 1, 2, 17);
    busy(17, 41, 30, 2);
    busy(18, 41, 30, 2);
    busy(19, 50, 30, 3);
    busy(4, 300, 10, 2);  // an effect track with the same group byte
    request(vram::sequence_request, 40);
    EXPECT_EQ(word(17), 0u);
    EXPECT_EQ(word(18), 0u);
    EXPECT_EQ(word(19), 50u);
    EXPECT_EQ(word(4), 300u);
    EXPECT_EQ(pending(), 40);
    // The wait counts load steps: from 4, three steps only count down and the fourth unpacks.
    EXPECT_EQ(wait(), 4);
}

TEST_F(SequenceTest, MainSequenceStopsTheMusicAndLoadsLater) {
    plant_row(30, 2, 0, 0, 0);
    busy(0, 25, 30, 0, false);
    busy(1, 25, 30, 0, false);
    busy(9, 900, 12);
    // The last loaded sequence is 31, not 30, so the buffer of group 0 can't be reused and the
    // request has to go through the stop and the delayed load.
    mem().u8(snd::last_sequence, 31);
    // A running fade C is part of the music state, so stopping the music must end it. Left alone,
    // it would go on falling and call sound_stop_music on the new sequence.
    mem().u16(snd::fade_c_level, 0x4000);
    mem().u8(snd::fx_send_base + 1, 4);
    request(vram::sequence_request, 30);
    EXPECT_EQ(word(0), 0u);
    EXPECT_EQ(word(1), 0u);
    EXPECT_EQ(word(9), 900u);                      // effects go on
    EXPECT_EQ(mem().u8(snd::fx_send_base + 1), 4);  // not a stop-all
    EXPECT_EQ(mem().u16(snd::fade_c_level), 0);
    EXPECT_EQ(pending(), 30);
    EXPECT_EQ(wait(), 4);
}

TEST_F(SequenceTest, MainSequenceUnderFadeBStopsEverything) {
    plant_row(30, 2, 0, 0, 0);
    busy(9, 900, 12);
    busy(10, 286, 12);  // spared by fade B
    // A nonzero fade B level turns the stop into sound_stop_all: effect 900 ends and the effect
    // send is cleared, which the plain music stop above leaves alone. Sound 286 is one of the six
    // ids that survive while fade B runs.
    mem().u16(snd::fade_b_level, 0x3000);
    mem().u8(snd::fx_send_base + 1, 4);
    request(vram::sequence_request, 30);
    EXPECT_EQ(word(9), 0u);
    EXPECT_EQ(word(10), 286u);
    EXPECT_EQ(mem().u8(snd::fx_send_base + 1), 0);
    EXPECT_EQ(mem().u16(snd::fade_b_level), 0);
    EXPECT_EQ(pending(), 30);
}

TEST_F(SequenceTest, TheLastLoadedMainSequenceRestartsAtOnce) {
    plant_row(30, 2, 5, 0, 0);
    const uint32_t buf = snd::sequence_buffer(0);
    // The buffer is filled by hand as if sequence 30 had been unpacked earlier: offset 4 for the
    // first track, 0x20 for the second. Reuse rests on last_sequence matching the id and on the
    // buffer of group 0 still holding that data.
    mem().u16(buf, 4).u16(buf + 2, 0x20);
    // The sequence is still playing, yet it starts over. That differs from a grouped sequence,
    // where a request for the one already playing changes nothing.
    busy(0, 30, 30);
    busy(1, 30, 30);
    mem().u8(snd::last_sequence, 30);
    pend(0, 0);
    Fake& lz = fake(vram::lz_decompress);
    request(vram::sequence_request, 0x00020000 | 30);
    EXPECT_EQ(pending(), 0);
    EXPECT_EQ(lz.count(), 0u);
    for (uint32_t t : {0u, 1u}) {
        EXPECT_EQ(word(t), 30u) << t;  // the request word of a start carries no parameters
        // A restart uses a start delay of 6, while a start out of sequence_load_step uses 5.
        EXPECT_EQ(mem().u8(track(t) + trk::start_delay), 6) << t;
        EXPECT_EQ(mem().u8(track(t) + trk::bank), 5) << t;
    }
    EXPECT_EQ(mem().u32(track(0) + trk::stream), buf + 4);
    EXPECT_EQ(mem().u32(track(1) + trk::stream), buf + 0x20);
}

// ---- sequence_load_step ---------------------------------------------------------

TEST_F(SequenceTest, LoadWaitsItsTicksThenUnpacksAndStarts) {
    plant_row(45, 2, 3, 1, 6);
    plant_sequence(45, {4, 8}, 0x5C);
    pend(45, 4);
    // The wait is lowered before it is tested, so 4 gives 3, 2 and 1 with nothing started. The
    // load belongs to the step that would take 1 to 0.
    for (uint8_t left : {3, 2, 1}) {
        run(vram::sequence_load_step);
        EXPECT_EQ(wait(), left);
        EXPECT_EQ(pending(), 45);
        EXPECT_EQ(word(6), 0u);
    }
    run(vram::sequence_load_step);
    const uint32_t buf = snd::sequence_buffer(1);
    // The buffers lie 4096 bytes apart from 0x801B7600 on, one per group, so group 1 has
    // 0x801B8600.
    EXPECT_EQ(buf, 0x801B8600u);
    EXPECT_EQ(mem().bytes(buf, static_cast<uint32_t>(expected_.size())), expected_);
    EXPECT_EQ(pending(), 0);
    EXPECT_EQ(mem().u8(snd::last_sequence), 45);
    EXPECT_EQ(mem().u32(snd::current_request), 45u);
    for (uint32_t t : {6u, 7u}) {
        EXPECT_EQ(word(t), 45u) << t;
        EXPECT_EQ(priority(t), 30) << t;
        EXPECT_EQ(mem().u8(track(t) + trk::start_delay), 5) << t;
        EXPECT_EQ(mem().u8(track(t) + trk::group), 1) << t;
        EXPECT_EQ(mem().u8(track(t) + trk::bank), 3) << t;
    }
    // Offsets 4 and 8 from the planted table become absolute stream addresses by adding the buffer
    // address.
    EXPECT_EQ(mem().u32(track(6) + trk::stream), buf + 4);
    EXPECT_EQ(mem().u32(track(7) + trk::stream), buf + 8);
}

TEST_F(SequenceTest, LoadHandsTheRomRangeToTheDecompressor) {
    // With the decompressor faked nothing is unpacked, so only its arguments count here: ROM
    // start, buffer address, and the size 0x123990 - 0x123450 = 0x540.
    Fake& lz = fake(vram::lz_decompress);
    plant_row(146, 1, 0, 3, 4);
    // Entry 130 belongs to id 146, because the tables start at id 16.
    mem().u32(snd::sequence_rom_starts + 4 * 130, 0x123450).u32(snd::sequence_rom_ends + 4 * 130, 0x123990);
    pend(146, 1);
    run(vram::sequence_load_step);
    ASSERT_EQ(lz.count(), 1u);
    EXPECT_EQ(lz.calls()[0].a[0], 0x123450u);
    EXPECT_EQ(lz.calls()[0].a[1], 0x801B7600u + 3 * 4096);
    EXPECT_EQ(lz.calls()[0].a[2], 0x540u);
    // The start follows the decompressor call directly. Its track comes from the table row, so it
    // is right even though the buffer was not filled.
    EXPECT_EQ(word(4), 146u);
}

TEST_F(SequenceTest, LoadWaitsWhileTheFileLoaderReads) {
    plant_row(45, 1, 0, 0, 0);
    plant_sequence(45, {2}, 0x11);
    pend(45, 2);
    mem().u8(snd::file_load_busy, 1);
    // A busy file loader doesn't hold up the countdown itself: the wait still drops from 2 to 1.
    // Only the last step is held back.
    run(vram::sequence_load_step);
    EXPECT_EQ(wait(), 1);
    for (int tick = 0; tick < 3; ++tick) {  // each tick finds it busy again
        run(vram::sequence_load_step);
        EXPECT_EQ(wait(), 1);
        EXPECT_EQ(pending(), 45);
    }
    EXPECT_EQ(rom_reads().count(), 0u);
    // The held wait of 1 means a single step is enough once the loader is free. Neither the id nor
    // the countdown has to be set up again.
    mem().u8(snd::file_load_busy, 0);
    run(vram::sequence_load_step);
    EXPECT_EQ(pending(), 0);
    EXPECT_EQ(word(0), 45u);
    EXPECT_EQ(rom_reads().count(), 1u);
}

TEST_F(SequenceTest, ALoadStepWithNoWaitLeftWrapsTheWait) {
    Fake& lz = fake(vram::lz_decompress);
    // The wait is a byte that is lowered without a test for 0, so 0 becomes 255 and no load
    // happens in this step. The load is tied to a wait of 1, not to a wait of 0.
    pend(45, 0);
    run(vram::sequence_load_step);
    EXPECT_EQ(wait(), 255);
    EXPECT_EQ(lz.count(), 0u);
}

// ---- sequence_start -------------------------------------------------------------

TEST_F(SequenceTest, StartTakesItsStreamsFromTheGroupsBuffer) {
    // Groups 0 and 3 use the first and the last of the buffers seen in these tests. The second
    // round starts over tracks that the first one left busy.
    for (uint8_t group : {0, 3}) {
        plant_row(70, 3, 2, group, 12);
        const uint32_t buf = snd::sequence_buffer(group);
        // 0xFFFF checks that offsets are taken as unsigned. Read as signed it would be -1 and
        // point just below the buffer instead of 0xFFFF bytes into it.
        mem().u16(buf, 6).u16(buf + 2, 0x100).u16(buf + 4, 0xFFFF);
        // An old request word with parameters is left here. sequence_start must replace all of it
        // with the plain id 70, since the tracks take their word from the request.
        mem().u32(snd::current_request, 0x12340000 | 900);
        run(vram::sequence_start, 70, 9);
        EXPECT_EQ(mem().u8(kStart + st::count), 3) << int{group};
        EXPECT_EQ(mem().u8(kStart + st::first), 12) << int{group};
        EXPECT_EQ(mem().u8(kStart + st::group), group) << int{group};
        EXPECT_EQ(mem().u8(kStart + st::bank), 2) << int{group};
        EXPECT_EQ(mem().u8(kStart + st::delay), 9) << int{group};
        EXPECT_EQ(mem().u32(kStart + st::streams), snd::stream_list) << int{group};
        EXPECT_EQ(mem().u32(snd::current_request), 70u) << int{group};
        EXPECT_EQ(mem().u32(snd::stream_list), buf + 6) << int{group};
        EXPECT_EQ(mem().u32(snd::stream_list + 4), buf + 0x100) << int{group};
        EXPECT_EQ(mem().u32(snd::stream_list + 8), buf + 0xFFFF) << int{group};
        for (uint32_t t : {12u, 13u, 14u}) {
            EXPECT_EQ(word(t), 70u) << t;
            EXPECT_EQ(mem().u8(track(t) + trk::group), group) << t;
        }
    }
    EXPECT_EQ(snd::sequence_buffer(3), 0x801BA600u);
}

// ---- stops --------------------------------------------------------------------

TEST_F(SequenceTest, TrackStopAtFreesTheTrackAndRampsItsVoiceDown) {
    struct Case {
        uint32_t t;
        bool voice_on, ramp;
    };
    // Tracks 0-15 have voices and 16-19 do not. Track 15 is the last that can ramp, and track 17
    // must not ramp even with its voice flag set. Track 3 with the voice off has nothing to ramp
    // down.
    for (const Case c : {Case{3, true, true}, Case{3, false, false}, Case{15, true, true}, Case{17, true, false}}) {
        busy(c.t, 0x00050000 | 300, 20, 0, c.voice_on);
        // The 7 and the two patterns below are markers: they must survive where no ramp is due and
        // be replaced where one is.
        mem().u8(track(c.t) + trk::stop_countdown, 7);
        mem().u16(track(c.t) + trk::volume_sent, 0x1111).u16(track(c.t) + trk::ramp_sent, 0x2222);
        const std::size_t ramps = set_volume_.count();
        run(vram::track_stop_at, c.t);
        EXPECT_EQ(mem().u32(snd::current_track), track(c.t)) << c.t;
        EXPECT_EQ(word(c.t), 0u) << c.t;
        EXPECT_EQ(priority(c.t), 0) << c.t;
        // The voice flag stays as it was. The voice is ended later, when the sequencer tick has
        // run the stop countdown down to 0.
        EXPECT_EQ(mem().u8(track(c.t) + trk::voice_on), c.voice_on ? 1 : 0) << c.t;
        EXPECT_EQ(mem().u8(track(c.t) + trk::stop_countdown), c.ramp ? 2 : 7) << c.t;
        EXPECT_EQ(mem().u16(track(c.t) + trk::volume_sent), c.ramp ? 0 : 0x1111) << c.t;
        EXPECT_EQ(mem().u16(track(c.t) + trk::ramp_sent), c.ramp ? 0 : 0x2222) << c.t;
        // Calls pile up over the cases, so each one is checked against the count taken before its
        // own run.
        ASSERT_EQ(set_volume_.count(), ramps + (c.ramp ? 1 : 0)) << c.t;
        if (c.ramp) {
            const auto& v = set_volume_.calls().back();
            EXPECT_EQ(v.a[0], kSynth);
            EXPECT_EQ(v.a[1], voice(c.t));
            EXPECT_EQ(v.a[2], 0u);
            EXPECT_EQ(v.a[3], 5000u);
        }
    }
}

TEST_F(SequenceTest, TrackStopAtWithATrackOutsideRdramStopsNothing) {
    mem().u32(snd::current_track, track(2));
    testing::internal::CaptureStderr();
    // This track number gives an address beyond RDRAM. The routine reports it on stderr and
    // returns before it changes current_track, so the earlier track is still selected.
    run(vram::track_stop_at, 0x100000);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("track_stop_at (0x80022874): track 1048576"), std::string::npos) << err;
    EXPECT_EQ(mem().u32(snd::current_track), track(2));
}

TEST_F(SequenceTest, StopGroupStopsOnlyItsSequenceTracks) {
    busy(0, 20, 30, 1);
    busy(1, 20, 30, 2);
    busy(2, 300, 30, 1);   // an effect id
    busy(3, 0x00FF00FF, 30, 1);  // id 255 with parameter bytes
    busy(4, 15, 30, 1);    // a command id
    busy(17, 16, 30, 1);
    // 0x101 keeps only its low byte, 1. A track must match that group and hold an id from 16 to
    // 255, tested without the parameter bits: 15 and 300 fall outside, while 16 and 255 are the
    // two ends.
    run(vram::sequence_stop_group, 0x101);  // the group is a byte
    EXPECT_EQ(word(0), 0u);
    EXPECT_EQ(word(1), 20u);
    EXPECT_EQ(word(2), 300u);
    EXPECT_EQ(word(3), 0u);
    EXPECT_EQ(word(4), 15u);
    EXPECT_EQ(word(17), 0u);
}

TEST_F(SequenceTest, FadeGroupFadesTheFirstTrackOfTheGroup) {
    busy(1, 300, 30, 1);
    busy(2, 0x00040000 | 30, 30, 1);
    busy(5, 31, 30, 1);
    // With no match the routine must leave fade D free and not start a fade for id 0.
    run(vram::sequence_fade_group, 2);  // no track of group 2
    EXPECT_EQ(mem().u16(snd::fade_d_id), 0);
    // The search goes up through the tracks. Track 1 has the group but holds an effect, so
    // sequence 30 on track 2 is taken, and 31 on track 5 is not looked at. The fade gets the bare
    // id, without the parameter bits.
    run(vram::sequence_fade_group, 1);
    EXPECT_EQ(mem().u32(snd::current_request), 30u);
    EXPECT_EQ(mem().u16(snd::fade_d_id), 30);
    EXPECT_EQ(mem().u16(snd::fade_d_level), 0xFFFF);
    EXPECT_EQ(mem().u16(snd::fade_d_step), 1024);
    EXPECT_EQ(word(2), 0x00040000u | 30);  // still playing while it fades
}

TEST_F(SequenceTest, FadeOutTakesFadeDOnlyWhenItIsFree) {
    struct Case {
        const char* name;
        uint16_t fading, level;
        uint32_t word;
        uint16_t id_after, level_after;
    };
    const Case cases[] = {
        {"free", 0, 0, 0x00058123, 0x123, 0xFFFF},
        {"the same id", 0x123, 0x5000, 0x8123, 0x123, 0x5000},
        {"another id", 0x200, 0x5000, 0x8123, 0x200, 0x5000},
    };
    for (const Case& c : cases) {
        // The step of 7 is a marker: a routine that starts a fade writes 1024 over it, one that
        // finds fade D taken leaves it.
        mem().u16(snd::fade_d_id, c.fading).u16(snd::fade_d_level, c.level).u16(snd::fade_d_step, 7);
        request(vram::sound_fade_out, c.word);
        // The masked id is stored as the current request even when no fade starts.
        EXPECT_EQ(mem().u32(snd::current_request), 0x123u) << c.name;
        EXPECT_EQ(mem().u16(snd::fade_d_id), c.id_after) << c.name;
        EXPECT_EQ(mem().u16(snd::fade_d_level), c.level_after) << c.name;
        EXPECT_EQ(mem().u16(snd::fade_d_step), c.fading == 0 ? 1024 : 7) << c.name;
    }
}

TEST_F(SequenceTest, FadeFinishStopsTheFadedSound) {
    // Tracks are matched by the 15-bit id, so neither the parameter bits on track 4 nor bit 15 on
    // track 18 hides the sound. Each matching track is stopped, not just the first.
    busy(4, 0x00010000 | 0x123, 20, 0, true);
    busy(6, 0x124, 20, 0, true);
    busy(18, 0x8123, 20);
    mem().u16(snd::fade_d_id, 0x123).u16(snd::fade_d_level, 0x0800);
    run(vram::sound_fade_finish, 0);
    EXPECT_EQ(word(4), 0u);
    EXPECT_EQ(word(18), 0u);
    EXPECT_EQ(word(6), 0x124u);
    EXPECT_EQ(mem().u16(snd::fade_d_id), 0);
    EXPECT_EQ(mem().u16(snd::fade_d_level), 0);
    // Track 18 is freed too but has no voice, so track 4 alone gets a ramp.
    ASSERT_EQ(set_volume_.count(), 1u);
    EXPECT_EQ(set_volume_.calls()[0].a[1], voice(4));
}

// Music and driver state that the stops clear, all set.
void set_music_state(gametest::RdramImage& m) {
    // Nonzero values everywhere, so a field that a stop skips can't pass as cleared. The fade B
    // level is not among them: a nonzero one would make sound_stop_all spare some sounds.
    m.u8(snd::group_slots, 1).u8(snd::group_slots + 1, 2).u8(snd::group_slots + 2, 3);
    m.u16(snd::pending_sequence, 50).u8(snd::pending_wait, 3).u16(snd::fade_c_level, 0x4000);
    m.u16(snd::tempo_boost, 12).u8(snd::tempo_boost_steps, 4);
    m.u8(snd::fade_e_step, 0xFC).u8(snd::fade_e_level, 200).u8(snd::fade_a_step, 4).u8(snd::fade_a_level, 60);
    m.u8(snd::variant_count, 2).u8(snd::cue_count, 3).u8(snd::delayed_count, 4).u8(snd::delayed_head, 5);
    m.u8(snd::speech_flag, 2).u8(snd::value_request_count, 6).u8(snd::fx_send_base, 7).u8(snd::fx_send_base + 1, 8);
    m.u16(snd::fade_d_id, 0x300).u16(snd::fade_d_level, 0x9000).u16(snd::fade_b_step, 409);
}

TEST_F(SequenceTest, StopMusicClearsTheMusicStateAndSequenceTracks) {
    set_music_state(mem());
    // The music stop goes by id, whatever the group or the kind of track: 20, 255 and 100 end in
    // groups 0, 2 and 1, while effect 900 stays.
    busy(0, 20, 30, 0, true);
    busy(7, 255, 30, 2, true);
    busy(8, 900, 12, 0, true);
    busy(19, 0x00010000 | 100, 30, 1);
    run(vram::sound_stop_music);
    for (uint32_t g = 0; g < 3; ++g) EXPECT_EQ(mem().u8(snd::group_slots + g), 0) << g;
    EXPECT_EQ(pending(), 0);
    EXPECT_EQ(wait(), 0);
    for (uint32_t a : {snd::fade_c_level, snd::tempo_boost}) EXPECT_EQ(mem().u16(a), 0) << std::hex << a;
    for (uint32_t a : {snd::tempo_boost_steps, snd::fade_e_step, snd::fade_e_level, snd::fade_a_step,
                       snd::fade_a_level})
        EXPECT_EQ(mem().u8(a), 0) << std::hex << a;
    // Not music state: left alone.
    EXPECT_EQ(mem().u8(snd::variant_count), 2);
    EXPECT_EQ(mem().u8(snd::fx_send_base + 1), 8);
    EXPECT_EQ(mem().u16(snd::fade_d_id), 0x300);
    for (uint32_t t : {0u, 7u, 19u}) {
        EXPECT_EQ(word(t), 0u) << t;
        EXPECT_EQ(priority(t), 0) << t;
    }
    EXPECT_EQ(word(8), 900u);
    EXPECT_EQ(priority(8), 12);
    EXPECT_EQ(set_volume_.count(), 2u);  // tracks 0 and 7
}

TEST_F(SequenceTest, StopAllLeavesNoTrackBusy) {
    set_music_state(mem());
    // Every third track has no request but still a priority of 9, which must be cleared as well.
    // Track 9 is such a track with its voice on, and it is ramped down like track 2, which makes
    // the two calls counted at the end.
    for (uint32_t t = 0; t < snd::kTrackCount; ++t) busy(t, t % 3 == 0 ? 0 : 0x100 + t, 9, 0, t == 2 || t == 9);
    busy(5, 286, 9);  // spared only under fade B
    run(vram::sound_stop_all);
    for (uint32_t a : {snd::variant_count, snd::cue_count, snd::delayed_count, snd::delayed_head, snd::speech_flag,
                       snd::value_request_count, snd::fx_send_base, snd::fx_send_base + 1, snd::tempo_boost_steps,
                       snd::fade_a_level})
        EXPECT_EQ(mem().u8(a), 0) << std::hex << a;
    for (uint32_t a : {snd::fade_d_id, snd::fade_d_level, snd::fade_b_level, snd::pending_sequence})
        EXPECT_EQ(mem().u16(a), 0) << std::hex << a;
    for (uint32_t t = 0; t < snd::kTrackCount; ++t) {
        EXPECT_EQ(word(t), 0u) << t;
        EXPECT_EQ(priority(t), 0) << t;
    }
    EXPECT_EQ(set_volume_.count(), 2u);
}

TEST_F(SequenceTest, StopAllUnderFadeBSparesItsSixSounds) {
    const uint32_t spared[] = {286, 290, 293, 298, 531, 532};
    for (uint32_t i = 0; i < 6; ++i) busy(i, 0x00020000 | spared[i], 9);
    busy(6, 0x8000 | 290, 9);  // bit 15 is not part of the id
    busy(7, 287, 9);
    busy(8, 40, 30);
    busy(9, 0, 0);
    // The level must be looked at before it is cleared, since it decides which sounds are spared.
    // Afterwards it is 0, so a second stop would end these sounds too.
    mem().u16(snd::fade_b_level, 0x2000);
    run(vram::sound_stop_all);
    for (uint32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(word(i), 0x00020000u | spared[i]) << i;
        EXPECT_EQ(priority(i), 9) << i;
    }
    EXPECT_EQ(word(6), 0x8000u | 290);
    for (uint32_t t = 7; t < snd::kTrackCount; ++t) EXPECT_EQ(word(t), 0u) << t;
    EXPECT_EQ(mem().u16(snd::fade_b_level), 0);
}

}  // namespace
