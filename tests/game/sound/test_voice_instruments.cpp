// Program and bank changes, instrument entries, drum keys, the envelope commands
// and the envelope phases of a track.
#include <tuple>

#include "tests/game/sound/voice_fixture.h"

namespace gametest {
namespace {

using namespace game::sound;
using game::voice::kDrumRecords;
using game::voice::kEntryArrays;
using game::voice::kSharedEntry;

// Fixture for the tests that load instruments or run program, bank and envelope commands. A test
// plants the pointer chain and the 7-byte entries it needs, sets track fields, runs one routine on
// the track and compares the fields afterwards.
class Instruments : public VoiceTest {
protected:
    // Loads and envelope commands turn their bytes into durations through the time table, so it
    // has to be in place before any test body runs.
    Instruments() { plant_time_table(); }

    // The chain bank file -> bank -> instrument -> sound -> wave table of one
    // bank and program, each record in a block of its own.
    void plant_program(uint8_t bank, uint8_t program, uint32_t wave) {
        // Banks lie 0x4000 apart. Bank 4 would start at 0x80320000, which is kArray0, so a test
        // that plants both must keep to other banks; those here use 0, 1, 2 and 5.
        const uint32_t base = 0x80310000 + 0x4000u * bank;
        const uint32_t file = base, b = base + 0x100, inst = base + 0x1000 + 0x20u * program,
                       snd = base + 0x2000 + 0x10u * program;
        // The links as the loader follows them: the file word of the bank, the bank pointer at
        // file + 4, the instrument pointer at bank + 0x0C + 4 x program, the sound at instrument +
        // 0x10, the wave table at sound + 8.
        mem().u32(bank_files + 4u * bank, file).u32(file + 4, b).u32(b + 0x0C + 4u * program, inst);
        mem().u32(inst + 0x10, snd).u32(snd + 8, wave);
    }
    // Entry arrays of banks 0 and 1.
    static constexpr uint32_t kArray0 = 0x80320000, kArray1 = 0x80321000;
    // The two arrays are 0x1000 apart, which leaves room for 256 entries of 7 bytes (0x700) in
    // each.
    void plant_arrays() { mem().u32(kEntryArrays, kArray0).u32(kEntryArrays + 4, kArray1); }

    uint16_t u16(uint32_t off) { return mem().u16(t() + off); }
};

// Entry bytes: transpose, fine, attack, decay, sustain, release, pan.
struct EntryCase {
    std::vector<uint8_t> entry;
    // Transpose and fine are both signed: transpose x 256 + fine x 4, so {2, 3} gives 524 and
    // {0xFE, 0xFD} gives -524.
    int16_t tune;
    uint16_t attack, decay, drop, sustain, release, pan;
};

TEST_F(Instruments, EntryBytesGiveTuningEnvelopeTimesAndPan) {
    // T[-1] and T[-2] lie just above the table (signed attack and release bytes).
    mem().u16(game::voice::time_entry_addr(-1), 0x1111).u16(game::voice::time_entry_addr(-6), 0x2222);
    // Decay splits into nibbles: the high one picks time index 66 + 4 x n, the low one gives a
    // drop of 4 x n, so 0x35 means index 78 and drop 20. Release r uses index 2 + 4 x r: 4 gives
    // 18, and 0xFE, taken as -2, gives -6. Sustain 0 stays 0; any other s becomes the time of s
    // plus 1. Pan fills the high byte, so 0xFF gives 0xFF00.
    const EntryCase cases[] = {
        {{0, 0, 0, 0x00, 0, 0, 64}, 0, time_value(0), time_value(66), 0, 0, time_value(2), 0x4000},
        {{2, 3, 10, 0x35, 5, 4, 20}, 2 * 256 + 12, time_value(10), time_value(78), 20, uint16_t(time_value(5) + 1),
         time_value(18), 0x1400},
        {{0xFE, 0xFD, 0xFF, 0xFF, 127, 0xFE, 0xFF}, -2 * 256 - 12, 0x1111, time_value(126), 60,
         uint16_t(time_value(127) + 1), 0x2222, 0xFF00},
        {{0x80, 0x7F, 127, 0xF0, 1, 31, 0x7F}, static_cast<int16_t>(-128 * 256 + 127 * 4), time_value(127),
         time_value(126), 0, uint16_t(time_value(1) + 1), time_value(126), 0x7F00},
    };
    for (const auto& c : cases) {
        mem().bytes(0x80330000, c.entry);
        // A pan without bit 15 and a slide in progress: the load must replace the first and cancel
        // the second.
        mem().u16(t() + trk::pan, 0x3000).u8(t() + trk::pan_ticks, 5);
        run(game::vram::track_load_instrument, 0x80330000u);
        EXPECT_EQ(s16(t() + trk::instrument_tune), c.tune);
        EXPECT_EQ(u16(trk::attack_time), c.attack);
        EXPECT_EQ(u16(trk::decay_time), c.decay);
        EXPECT_EQ(u16(trk::decay_drop), c.drop);
        EXPECT_EQ(u16(trk::sustain_fade), c.sustain);
        EXPECT_EQ(u16(trk::release_time), c.release);
        EXPECT_EQ(u16(trk::pan), c.pan);
        EXPECT_EQ(mem().u8(t() + trk::pan_ticks), 0);
    }
}

TEST_F(Instruments, ProgramChangeLoadsTheWaveTableAndTheProgramsEntryOfBanks0And1) {
    plant_arrays();
    for (uint8_t bank : {0, 1}) {
        SCOPED_TRACE(bank);
        // Program 200 in bank 1 also shows that the program byte is unsigned when it indexes the
        // bank and the entry array.
        const uint8_t program = bank == 0 ? 9 : 200;
        plant_program(bank, program, 0x80400000u + bank);
        const uint32_t array = bank == 0 ? kArray0 : kArray1;
        mem().bytes(array + 7u * program, {1, 0, 3, 0x12, 0, 2, uint8_t(40 + bank)});
        // Bits 16-22 of the request are clear here; otherwise they would override the entry's pan.
        mem().u8(t() + trk::bank, bank).u32(t() + trk::request, 0x00000101);
        // 0xAA is a byte the command must leave unread; the read position may advance by one only.
        operands({program, 0xAA});
        run(game::vram::cmd_program);
        EXPECT_EQ(read_pos(), kStream + 1);
        EXPECT_EQ(mem().u8(t() + trk::program), program);
        EXPECT_EQ(mem().u32(t() + trk::wave_table), 0x80400000u + bank);
        EXPECT_EQ(s16(t() + trk::instrument_tune), 256);
        EXPECT_EQ(u16(trk::attack_time), time_value(3));
        // Decay byte 0x12 has low nibble 2, hence drop 8; release byte 2 selects index 2 + 4 x 2 =
        // 10.
        EXPECT_EQ(u16(trk::decay_drop), 8);
        EXPECT_EQ(u16(trk::release_time), time_value(10));
        EXPECT_EQ(u16(trk::pan), (40 + bank) * 256);
    }
    // Each load resends the pan through the driver's pan output for this track.
    ASSERT_EQ(send_pan_.count(), 2u);
    EXPECT_EQ(send_pan_.calls()[1].a[0], kTrack);
    // The fakes keep counting across the loop, so index 1 is the load of bank 1, whose pan byte
    // was 41.
    ASSERT_EQ(pan_.count(), 2u);
    EXPECT_EQ(pan_.calls()[1].a[1], v());
    EXPECT_EQ(pan_.calls()[1].a[2], 41u);
    EXPECT_TRUE(flags() & kFlagVolume);
}

TEST_F(Instruments, BanksFromTwoOnUseTheSharedEntryForEveryProgram) {
    plant_arrays();
    // Transpose 0xFF is -1, giving a tuning of -256; a stray read of program 4's entry in array 0
    // would show 5 x 256 and pan 99 instead.
    mem().bytes(kSharedEntry, {0xFF, 0, 0, 0, 0, 0, 30});
    mem().bytes(kArray0 + 7 * 4, {5, 0, 0, 0, 0, 0, 99});  // must not be read
    for (uint8_t bank : {2, 5}) {
        plant_program(bank, 4, 0x80500000u + bank);
        mem().u8(t() + trk::bank, bank);
        operands({4});
        run(game::vram::cmd_program);
        // Only the entry is shared: the wave table still comes from the chain of the bank itself.
        EXPECT_EQ(mem().u32(t() + trk::wave_table), 0x80500000u + bank);
        EXPECT_EQ(s16(t() + trk::instrument_tune), -256);
        EXPECT_EQ(u16(trk::pan), 30 * 256);
    }
}

TEST_F(Instruments, RequestParameterFixesThePanWithinTenTo117) {
    plant_arrays();
    plant_program(0, 2, 0x80400000);
    // Program 2's entry, at 2 x 7 bytes into the array.
    mem().bytes(kArray0 + 14, {0, 0, 0, 0, 0, 0, 50});
    // (request parameter byte, pan afterwards)
    const std::pair<uint8_t, uint16_t> cases[] = {
        {5, 10 * 256 | 0x8000}, {120, 117 * 256 | 0x8000}, {64, 64 * 256 | 0x8000},
        {10, 10 * 256 | 0x8000}, {117, 117 * 256 | 0x8000},
        {0, 50 * 256},     // no parameter: the entry's pan
        {0x80, 50 * 256},  // only bits 16-22 count
    };
    for (const auto& [param, pan] : cases) {
        SCOPED_TRACE(int(param));
        mem().u32(t() + trk::request, 0x00000101u | uint32_t{param} << 16);
        // Reset for each case: a fixed pan left by the case before would keep the entry's pan out
        // of the last two.
        mem().u16(t() + trk::pan, 0x2000).u8(t() + trk::pan_ticks, 3);
        operands({2});
        run(game::vram::cmd_program);
        EXPECT_EQ(u16(trk::pan), pan);
        EXPECT_EQ(mem().u8(t() + trk::pan_ticks), 0);
    }
}

TEST_F(Instruments, AFixedPanKeepsTheEntrysPanOutAndTheSlideRunning) {
    mem().bytes(0x80330000, {0, 0, 0, 0, 0, 0, 50});
    // 0x9000 has bit 15 set, so the load must touch neither this pan nor its slide counter.
    mem().u16(t() + trk::pan, 0x9000).u8(t() + trk::pan_ticks, 3);
    run(game::vram::track_load_instrument, 0x80330000u);
    EXPECT_EQ(u16(trk::pan), 0x9000);
    EXPECT_EQ(mem().u8(t() + trk::pan_ticks), 3);
}

TEST_F(Instruments, BankCommandTakesEffectAtTheNextProgramChange) {
    operands({3});
    run(game::vram::cmd_bank);
    EXPECT_EQ(mem().u8(t() + trk::bank), 3);
    EXPECT_EQ(read_pos(), kStream + 1);
    // Every instrument load sends the pan, so no call means that the command only stored the bank.
    EXPECT_EQ(send_pan_.count(), 0u);
}

TEST_F(Instruments, DrumKeyLoadsItsProgramAndEntryAndKeepsTheBank) {
    plant_program(1, 0x91, 0x80600000);
    // key 80: program 0x91, entry transpose -1, attack 4, pan 70
    mem().bytes(kDrumRecords + 8 * 80, {0x91, 0xFF, 0, 4, 0, 0, 0, 70});
    // The key is taken from the track's note, and the bank set here supplies the wave table.
    mem().u8(t() + trk::bank, 1).u8(t() + trk::note, 80);
    run(game::vram::track_load_drum);
    // Records are indexed by the key itself, without subtracting 72, so the base constant lies 72
    // records before the first one.
    EXPECT_EQ(kDrumRecords + 8 * 72, 0x8004889Cu);  // keys 72 and up
    EXPECT_EQ(mem().u8(t() + trk::program), 0x91);
    EXPECT_EQ(mem().u8(t() + trk::bank), 1);
    EXPECT_EQ(mem().u32(t() + trk::wave_table), 0x80600000u);
    EXPECT_EQ(s16(t() + trk::instrument_tune), -256);
    EXPECT_EQ(u16(trk::attack_time), time_value(4));
    EXPECT_EQ(u16(trk::pan), 70 * 256);
    EXPECT_EQ(send_pan_.count(), 1u);
}

// Host safety: a bank that was never loaded (its file word is 0) would make the
// chain read at address 4; the wave table is kept and the entry still loads.
TEST_F(Instruments, AnUnloadedBankKeepsTheWaveTableAndIsReported) {
    // A recognisable wave table value, to show that the failed chain does not overwrite it.
    mem().u32(t() + trk::wave_table, 0x80777000).u8(t() + trk::bank, 4).u8(t() + trk::program, 1);
    mem().bytes(0x80330000, {1, 0, 0, 0, 0, 0, 20});
    testing::internal::CaptureStderr();
    run(game::vram::track_load_instrument, 0x80330000u);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("track_load_instrument (0x80024614): bank 4 program 1 reaches 0x00000004 outside RDRAM"),
              std::string::npos)
        << err;
    EXPECT_EQ(mem().u32(t() + trk::wave_table), 0x80777000u);
    // Transpose 1 arrived from the entry although the wave table lookup was given up.
    EXPECT_EQ(s16(t() + trk::instrument_tune), 256);
    EXPECT_EQ(u16(trk::pan), 20 * 256);
    EXPECT_EQ(send_pan_.count(), 1u);
}

// Host safety: bank 0 or 1 without an entry array gives an entry address outside
// RDRAM; tuning, envelope times and pan keep their values.
TEST_F(Instruments, AnEntryOutsideRdramKeepsTheTrackFieldsAndIsReported) {
    plant_program(0, 6, 0x80400000);
    // With an array address of 0, program 6 gives the entry address 0 + 7 x 6 = 0x2A, the one in
    // the message.
    mem().u32(kEntryArrays, 0);
    mem().u16(t() + trk::instrument_tune, 0x0123).u16(t() + trk::attack_time, 77).u16(t() + trk::pan, 0x2100);
    operands({6});
    testing::internal::CaptureStderr();
    run(game::vram::cmd_program);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("track_load_instrument (0x80024614): the instrument entry at 0x0000002A lies outside RDRAM"),
              std::string::npos)
        << err;
    // The bank's chain is intact, so the wave table changes even though the entry is refused.
    EXPECT_EQ(mem().u32(t() + trk::wave_table), 0x80400000u);
    EXPECT_EQ(u16(trk::instrument_tune), 0x0123);
    EXPECT_EQ(u16(trk::attack_time), 77);
    EXPECT_EQ(u16(trk::pan), 0x2100);
    // The pan is still sent once, with its old value.
    EXPECT_EQ(send_pan_.count(), 1u);
}

TEST_F(Instruments, AttackDecayCommandSetsTimesAndDrop) {
    // (attack byte, decay byte) -> attack time index; decay index 66 + 4 x nibble, drop 4 x low nibble
    mem().u16(game::voice::time_entry_addr(200), 0x0C8C);  // an operand byte from 128 on reads below the table
    // The operand for attack is unsigned, unlike the signed attack byte of an entry: 200 looks up
    // index 200, not -56. Decay 0x2F gives index 66 + 4 x 2 = 74 and drop 4 x 15 = 60.
    const std::tuple<uint8_t, uint8_t, uint16_t, uint16_t, uint16_t> cases[] = {
        {0, 0x00, time_value(0), time_value(66), 0},
        {12, 0x2F, time_value(12), time_value(74), 60},
        {127, 0xF1, time_value(127), time_value(126), 4},
        {200, 0x10, 0x0C8C, time_value(70), 0},
    };
    for (const auto& [a, d, attack, decay, drop] : cases) {
        operands({a, d});
        run(game::vram::cmd_attack_decay);
        EXPECT_EQ(read_pos(), kStream + 2);
        EXPECT_EQ(u16(trk::attack_time), attack);
        EXPECT_EQ(u16(trk::decay_time), decay);
        EXPECT_EQ(u16(trk::decay_drop), drop);
    }
}

// One track state before the command and the fields after it. Gate 0 is a tied note; phases are 0
// attack, 1 decay, 2 sustain, 3 release. The field previous is the sustain fade already set, where
// 0 means the level is held.
struct SustainCase {
    uint8_t gate, phase;
    uint16_t previous;
    uint8_t s;
    uint16_t fade, ticks, level;  // afterwards
};

TEST_F(Instruments, SustainFadeCommandChangesATiedSustainAtOnce) {
    // The same rule as for the entry byte: the time of s plus 1, while s = 0 gives 0, a held
    // level.
    const uint16_t t9 = time_value(9) + 1;
    const SustainCase cases[] = {
        {0, 2, 0, 9, t9, t9, 0},          // tied, holding: fades from now, level 0
        {0, 2, 55, 9, t9, t9, 200},       // tied, already fading: new time, level kept
        {0, 2, 55, 0, 0, 0x7FFF, 200},    // tied, stop fading: the level holds
        {40, 2, 0, 9, t9, 33, 200},       // gated note: only the setting
        {0, 1, 0, 9, t9, 33, 200},        // tied but in decay: only the setting
        {0, 3, 55, 0, 0, 33, 200},        // tied but in release: only the setting
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.gate) << " " << int(c.phase) << " " << c.previous << " " << int(c.s));
        mem().u8(t() + trk::gate, c.gate).u8(t() + trk::env_phase, c.phase);
        // Ramp 33 and level 200 are markers: where they survive, the command changed only the
        // setting.
        mem().u16(t() + trk::sustain_fade, c.previous).u16(t() + trk::env_ticks, 33).u16(t() + trk::env_level, 200);
        operands({c.s});
        run(game::vram::cmd_sustain_fade);
        EXPECT_EQ(read_pos(), kStream + 1);
        EXPECT_EQ(u16(trk::sustain_fade), c.fade);
        EXPECT_EQ(u16(trk::env_ticks), c.ticks);
        EXPECT_EQ(u16(trk::env_level), c.level);
    }
    EXPECT_EQ(volume_.count(), 0u);  // nothing is sent by the command itself
}

TEST_F(Instruments, ReleaseTimeCommandChangesATiedReleaseAtOnce) {
    // (gate, phase, ramp afterwards)
    const std::tuple<uint8_t, uint8_t, uint16_t> cases[] = {
        {0, 3, time_value(22)}, {0, 2, 33}, {64, 3, 33}};
    for (const auto& [gate, phase, ticks] : cases) {
        mem().u8(t() + trk::gate, gate).u8(t() + trk::env_phase, phase).u16(t() + trk::env_ticks, 33);
        operands({5});
        run(game::vram::cmd_release_time);
        EXPECT_EQ(u16(trk::release_time), time_value(22));
        EXPECT_EQ(u16(trk::env_ticks), ticks);
    }
    EXPECT_EQ(volume_.count(), 0u);
}

// ---- Envelope phases ----------------------------------------------------------

// What the volume output saw at each call.
struct Output {
    uint8_t phase;
    uint16_t level, ticks;
    bool operator==(const Output&) const = default;
};
// Lets a failed comparison print readable outputs.
std::ostream& operator<<(std::ostream& os, const Output& o) {
    return os << "{phase " << int(o.phase) << ", level " << o.level << ", ramp " << o.ticks << "}";
}

// Fixture for the phase routines alone: the volume output is replaced by a recorder, and durations
// are written straight into the track, so no time table is needed.
class Envelope : public VoiceTest {
protected:
    Envelope() {
        // The fields are copied during the call because one routine may send twice, and reading
        // them after the run would show only the last state.
        fake(game::vram::track_output_volume).does([this](uint8_t*, vuderu_context*) {
            outputs.push_back({mem().u8(t() + trk::env_phase), mem().u16(t() + trk::env_level),
                               mem().u16(t() + trk::env_ticks)});
        });
    }
    void times(uint16_t attack, uint16_t decay, uint16_t drop, uint16_t sustain, uint16_t release) {
        mem().u16(t() + trk::attack_time, attack).u16(t() + trk::decay_time, decay);
        mem().u16(t() + trk::decay_drop, drop).u16(t() + trk::sustain_fade, sustain);
        mem().u16(t() + trk::release_time, release);
    }
    std::vector<Output> outputs;
};

struct StartCase {
    const char* what;
    uint16_t attack, drop, sustain;
    std::vector<Output> outputs;
    uint8_t phase;
};

TEST_F(Envelope, NoteOnRunsThePhasesThatHaveNoLength) {
    // An attack first jumps to 32, then ramps to 256. Without attack the jump goes straight to
    // 256; a drop of 8 then gives a decay to 248, and with no drop the decay is skipped. A held
    // sustain sends nothing more.
    const StartCase cases[] = {
        {"attack", 20, 8, 30, {{9, 32, 0}, {0, 256, 20}}, 0},
        {"no attack: full at once, then decay", 0, 8, 30, {{9, 256, 0}, {1, 248, 15}}, 1},
        {"no attack, no drop: sustain fades", 0, 0, 30, {{9, 256, 0}, {2, 0, 30}}, 2},
        {"no attack, no drop, held sustain", 0, 0, 0, {{9, 256, 0}}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        outputs.clear();
        times(c.attack, 15, c.drop, c.sustain, 40);
        // 9 is none of the phases 0 to 3, so an output that shows it was sent before the new phase
        // was stored. Ramp 77 and level 5 are stale values the start must replace.
        mem().u8(t() + trk::env_phase, 9).u16(t() + trk::env_ticks, 77).u16(t() + trk::env_level, 5);
        run(game::vram::envelope_start);
        EXPECT_EQ(outputs, c.outputs);
        EXPECT_EQ(mem().u8(t() + trk::env_phase), c.phase);
    }
}

TEST_F(Envelope, ReleaseAndQuickRelease) {
    times(0, 0, 0, 0, 40);
    mem().u16(t() + trk::env_level, 200).u8(t() + trk::env_phase, 2);
    run(game::vram::envelope_release);
    // Release aims at level 0 over the track's release time, here 40.
    EXPECT_EQ(outputs, (std::vector<Output>{{3, 0, 40}}));
    EXPECT_EQ(mem().u8(t() + trk::stop_countdown), 0);

    outputs.clear();
    mem().u16(t() + trk::env_level, 200).u8(t() + trk::env_phase, 1);
    run(game::vram::envelope_quick_release);
    // The quick form ignores that time: it takes one tick and also sets the stop countdown to 1.
    EXPECT_EQ(outputs, (std::vector<Output>{{3, 0, 1}}));
    EXPECT_EQ(mem().u8(t() + trk::stop_countdown), 1);
}

// The fields ticks and sent are env_ticks and ramp_sent, two counters that one step lowers
// together. With the output faked, sent_after shows only the step's own countdown.
struct StepCase {
    uint8_t phase;
    uint16_t ticks, sent;
    uint16_t ticks_after, sent_after;
    std::vector<Output> outputs;
    uint8_t phase_after;
};

TEST_F(Envelope, StepCountsTheRampAndMovesOnFromAttackAndDecay) {
    times(10, 15, 8, 30, 40);
    // In the third case the ramp reaches 0, so the same step enters decay: level 256 - 8 = 248
    // with ramp 15. The fourth goes on to sustain, aiming at 0 over 30 ticks.
    const StepCase cases[] = {
        {0, 5, 5, 4, 4, {}, 0},
        {0, 5, 0, 4, 0, {}, 0},                  // the ramp last sent stops at 0
        {0, 1, 1, 15, 0, {{1, 248, 15}}, 1},     // attack done: decay
        {1, 1, 1, 30, 0, {{2, 0, 30}}, 2},       // decay done: sustain
        {2, 1, 1, 0, 0, {}, 2},                  // sustain and release stay
        {3, 1, 7, 0, 6, {}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.phase) << " " << c.ticks);
        outputs.clear();
        mem().u8(t() + trk::env_phase, c.phase).u16(t() + trk::env_ticks, c.ticks);
        // Level 256 is planted for each case because the decay target is computed from the current
        // level.
        mem().u16(t() + trk::ramp_sent, c.sent).u16(t() + trk::env_level, 256);
        run(game::vram::envelope_step);
        EXPECT_EQ(outputs, c.outputs);
        EXPECT_EQ(mem().u16(t() + trk::env_ticks), c.ticks_after);
        EXPECT_EQ(mem().u16(t() + trk::ramp_sent), c.sent_after);
        EXPECT_EQ(mem().u8(t() + trk::env_phase), c.phase_after);
    }
}

TEST_F(Envelope, AWholeNoteRunsAttackDecayAndSustainFadeThenRelease) {
    times(3, 2, 64, 4, 5);
    run(game::vram::envelope_start);
    int ticks = 0;
    // A step that ends attack or decay loads the next ramp at once, so the counter reads 0 only
    // when the sustain fade is over. The limit turns an endless ramp into a failure instead of a
    // hang.
    while (mem().u16(t() + trk::env_ticks) != 0 && ticks < 100) {
        run(game::vram::envelope_step);
        ++ticks;
    }
    EXPECT_EQ(ticks, 3 + 2 + 4);
    // Decay aims at 256 - 64 = 192, and the fade then aims at 0.
    EXPECT_EQ(outputs, (std::vector<Output>{{0, 32, 0}, {0, 256, 3}, {1, 192, 2}, {2, 0, 4}}));
    run(game::vram::envelope_release);
    EXPECT_EQ(outputs.back(), (Output{3, 0, 5}));
}

// With the real volume output: the attack's jump and ramp reach the synthesizer.
TEST_F(VoiceTest, EnvelopeStartSendsTheJumpAndTheAttackRamp) {
    mem().u32(t() + trk::request, 0x0101);  // sound id 257
    // Full scale is velocity 100 times the high byte of the volume, 255: 25500.
    mem().u8(t() + trk::velocity, 100).u16(t() + trk::volume, 0xFF00).u16(t() + trk::attack_time, 6);
    mem().u16(t() + trk::ramp_sent, 0xFFFF);
    run(game::vram::envelope_start);
    ASSERT_EQ(volume_.count(), 2u);
    // The jump to level 32 of 256 gives 25500 x 32 / 256 = 3187, rounded down, with a ramp of 0.
    EXPECT_EQ(volume_.calls()[0].a[2], 25500u * 32 / 256);
    EXPECT_EQ(volume_.calls()[0].a[3], 0u);
    EXPECT_EQ(volume_.calls()[1].a[2], 25500u);
    // The ramp is passed on as 5000 per tick: 6 ticks give 30000.
    EXPECT_EQ(volume_.calls()[1].a[3], 6u * 5000);
    EXPECT_EQ(volume_.calls()[1].a[1], v());
}

}  // namespace
}  // namespace gametest
