// The sound system's start-up, the driver's registration as a synthesizer
// player, the tick's fixed order of work, and the one-time voice start-up.
#include <gmock/gmock.h>

#include <array>
#include <bit>
#include <map>
#include <string>

#include "game/boot_section.h"
#include "game/sound/audio_manager.h"
#include "tests/game/sound/sound_fixture.h"

using namespace game;
using namespace game::sound::mgr;
namespace snd = game::sound;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Replaces the routines the tick calls with fakes, so a test reads the order of work from log_ and
// does not depend on what those routines do.
class DriverTick : public gametest::SoundTest {
protected:
    // Fakes that log their name, in call order, for the other groups' routines.
    void SetUp() override {
        // The strings are the vocabulary of the expected logs below. A routine that the tick newly
        // calls needs a row here to show up in them.
        const std::pair<uint32_t, const char*> logged[] = {
            {vram::sound_driver_startup, "startup"}, {vram::sequence_load_step, "load"},
            {vram::sequence_fade_group, "fade"},     {vram::sequence_request, "request"},
            {vram::variant_queue_run, "variants"},   {vram::cue_queue_run, "cues"},
            {vram::sound_process_requests, "drain"}, {vram::sequencer_tick, "sequencer"},
        };
        for (auto [vram, name] : logged) {
            // The name is copied into a string that the lambda captures by value, because the fake
            // runs long after this loop variable is gone.
            std::string n = name;
            fakes_[n] = &fake(vram).does([this, n](uint8_t* r, vuderu_context* c) {
                // A fade gets its group in the first argument register, while a request gets its
                // sequence through current_request in memory. That word is therefore read at the
                // moment of the call, which also proves it was stored before the call.
                if (n == "fade") n_args_.push_back(static_cast<uint32_t>(c->r4));
                if (n == "request") n_args_.push_back(vuderu::load_u32(r, snd::current_request));
                log_.push_back(n);
            });
        }
    }
    // The argument is an arbitrary pattern, and no expectation in these tests depends on it.
    uint32_t tick() { return run(vram::sound_driver_tick, 0x12345678); }
    std::vector<std::string> tick_log() {
        // Only log_ is cleared, so the result holds one tick's calls. n_args_ keeps growing across
        // ticks until a test clears it.
        log_.clear();
        EXPECT_EQ(tick(), 5000u);
        return log_;
    }
    std::map<std::string, gametest::Fake*> fakes_;
    std::vector<std::string> log_;
    std::vector<uint32_t> n_args_;
};

}  // namespace

TEST_F(DriverTick, RegistrationResetsTheDriverAndAddsItsPlayer) {
    // Non-zero values go in first, so the zeros expected afterwards can only come from the
    // registration.
    for (uint32_t a : {0x800CBB21u, 0x800CBAB8u, 0x800CBAB5u, 0x800CBB22u, 0x800CBAB6u, 0x800CBAB7u}) mem().u8(a, 0x5A);
    mem().u16(snd::tick_counter, 0x1234).u32(kPlayer, 0xDEADBEEF);
    auto& add = fake(vram::synth_add_player);
    run(vram::sound_driver_register, kPlayer);
    // Eight is the countdown value at which the tick runs the voice start-up, so registering arms
    // it for the first tick.
    EXPECT_EQ(mem().u8(kCountdown), 8);
    for (uint32_t a : {0x800CBB21u, 0x800CBAB8u, 0x800CBAB5u, 0x800CBB22u, 0x800CBAB6u, 0x800CBAB7u})
        EXPECT_EQ(mem().u8(a), 0) << std::hex << a;
    EXPECT_EQ(mem().u16(snd::tick_counter), 0);
    EXPECT_EQ(mem().u32(kPlayer + 0), 0u);
    // The player's second word points back to the player itself and the third holds the address of
    // sound_driver_tick, 0x80020460.
    EXPECT_EQ(mem().u32(kPlayer + 4), kPlayer);
    EXPECT_EQ(mem().u32(kPlayer + 8), 0x80020460u);
    ASSERT_EQ(add.count(), 1u);
    EXPECT_EQ(add.calls()[0].a[0], kSynth);
    EXPECT_EQ(add.calls()[0].a[1], kPlayer);
}

// Eight ticks of start-up: the first runs the voice start-up, none runs
// anything else; requests queued meanwhile are drained on the ninth.
TEST_F(DriverTick, TheFirstEightTicksOnlyStartTheDriver) {
    mem().u8(kCountdown, 8).u16(snd::tick_counter, 0).u8(snd::request_count, 2);
    std::vector<std::vector<std::string>> logs;
    // The countdown goes from 8 to 0 over the first eight ticks, and the ninth finds 0 and does
    // the normal work.
    for (int i = 0; i < 9; ++i) logs.push_back(tick_log());
    EXPECT_THAT(logs[0], ElementsAre("startup"));
    for (int i = 1; i < 8; ++i) EXPECT_TRUE(logs[i].empty()) << i;
    EXPECT_THAT(logs[8], ElementsAre("drain", "sequencer"));
    EXPECT_EQ(mem().u8(kCountdown), 0);
    // Start-up ticks do not advance the tick counter. Only the ninth tick counted, so it reads 1
    // and not 9.
    EXPECT_EQ(mem().u16(snd::tick_counter), 1);
}

// A countdown left at another value (7 or less) only counts down.
TEST_F(DriverTick, StartUpRunsOnlyWhenTheCountdownIsEight) {
    mem().u8(kCountdown, 3);
    EXPECT_TRUE(tick_log().empty());
    EXPECT_EQ(mem().u8(kCountdown), 2);
}

TEST_F(DriverTick, ARunningTickWorksInItsFixedOrder) {
    struct Case {
        const char* name;
        // A non-zero pending sequence makes the tick run the load step and leave the group slots
        // alone, as the row with 0x0021 shows.
        uint16_t pending;
        // A slot of 0 is empty, 1 to 239 requests that sequence, and 240 upwards fades a group. At
        // most one slot is served per tick, the first non-zero one, and it is then cleared.
        std::array<uint8_t, 3> slots;
        // Non-zero variant and cue counts run their queues. A non-zero busy byte holds back the
        // drain but not the sequencer, which runs in each row.
        uint8_t variants, cues, busy;
        std::vector<std::string> log;
        std::array<uint8_t, 3> slots_after;
    };
    const Case cases[] = {
        {"idle", 0, {0, 0, 0}, 0, 0, 0, {"drain", "sequencer"}, {0, 0, 0}},
        {"all queues", 0, {0, 0, 0}, 2, 1, 0, {"variants", "cues", "drain", "sequencer"}, {0, 0, 0}},
        {"busy: no drain", 0, {0, 0, 0}, 0, 1, 0xFF, {"cues", "sequencer"}, {0, 0, 0}},
        {"pending load, slots wait", 0x0021, {7, 0, 0xF1}, 1, 0, 0, {"load", "variants", "drain", "sequencer"},
         {7, 0, 0xF1}},
        {"slot 1 first", 0, {9, 0, 0xF2}, 0, 0, 0, {"request", "drain", "sequencer"}, {0, 0, 0xF2}},
        {"slot 2", 0, {0, 239, 0}, 0, 0, 0, {"request", "drain", "sequencer"}, {0, 0, 0}},
        {"slot 3 fades", 0, {0, 0, 0xF3}, 0, 0, 0, {"fade", "drain", "sequencer"}, {0, 0, 0}},
        {"240 fades group 0", 0, {0, 240, 5}, 0, 0, 0, {"fade", "drain", "sequencer"}, {0, 0, 5}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The rows share one memory image, so the inputs a row depends on are written again here
        // and nothing carries over from the row before.
        mem().u8(kCountdown, 0).u16(snd::pending_sequence, k.pending).u8(snd::variant_count, k.variants);
        mem().u8(snd::cue_count, k.cues).u8(snd::busy, k.busy).u32(snd::current_request, 0xAAAAAAAA);
        for (uint32_t i = 0; i < 3; ++i) mem().u8(snd::group_slots + i, k.slots[i]);
        // Read before the tick, so the check is for a step of one whatever the earlier rows left
        // in the counter.
        const uint16_t ticks = mem().u16(snd::tick_counter);
        n_args_.clear();
        EXPECT_THAT(tick_log(), ElementsAreArray(k.log));
        for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(mem().u8(snd::group_slots + i), k.slots_after[i]) << i;
        EXPECT_EQ(mem().u16(snd::tick_counter), static_cast<uint16_t>(ticks + 1));
    }
}

TEST_F(DriverTick, GroupCommandsPassTheirValueOrGroup) {
    mem().u8(kCountdown, 0).u16(snd::tick_counter, 0xFFFF);
    // 0x2A (42) and 0x10 (16) are below 240 and pass unchanged as sequence ids. 0xFE is 254, and
    // 254 - 240 gives fade group 14, or 0x0E.
    mem().u8(snd::group_slots, 0x2A).u8(snd::group_slots + 1, 0xFE).u8(snd::group_slots + 2, 0x10);
    // Three ticks serve the three slots in turn and the fourth finds them empty, so three values
    // are logged. The counter goes 0xFFFF, 0, 1, 2, 3.
    for (int i = 0; i < 4; ++i) tick();
    EXPECT_THAT(n_args_, ElementsAre(0x2A, 0x0E, 0x10));  // sequence id, fade group, sequence id
    EXPECT_EQ(mem().u32(snd::current_request), 0x10u);  // the whole word: parameter bytes 0
    EXPECT_EQ(mem().u16(snd::tick_counter), 3);        // wrapped
}

namespace {

constexpr uint32_t kFile = 0x80191520, kBank = 0x80191600, kInstrument = 0x80191700, kSound = 0x80191800,
                   kTickWave = 0x80191900, kFxRef = 0x800A1230;

class DriverStartup : public gametest::SoundTest {
protected:
    void SetUp() override {
        // Plants the pointer chain for bank 0, program 0: first bank file, bank at +4, instrument
        // at +0x0C, sound at +0x10, wave table at +0x08. The start-up has to follow it to reach
        // kTickWave.
        mem().u32(snd::bank_files, kFile).u32(kFile + 4, kBank).u32(kBank + 0x0C, kInstrument);
        mem().u32(kInstrument + 0x10, kSound).u32(kSound + 0x08, kTickWave);
        alloc_ = &fake(vram::synth_alloc_voice).does([this](uint8_t* r, vuderu_context* c) {
            // The third argument points to a configuration record. It is copied during the call,
            // since that memory may hold something else by the time the test looks.
            const uint32_t cfg = static_cast<uint32_t>(c->r6);
            configs_.push_back({vuderu::load_u16(r, cfg), vuderu::load_u16(r, cfg + 2), vuderu::load_u8(r, cfg + 4)});
            order_.push_back("alloc");
        });
        start_ = &fake(vram::synth_start_voice_params).does([this](uint8_t*, vuderu_context*) {
            order_.push_back("start");
        });
        stop_ = &fake(vram::sound_stop_all).does([this](uint8_t*, vuderu_context*) { order_.push_back("stop"); });
        fx_ = &fake(vram::synth_get_fx_ref).returns({kFxRef});
    }
    std::vector<std::array<uint32_t, 3>> configs_;
    std::vector<std::string> order_;
    gametest::Fake *alloc_ = nullptr, *start_ = nullptr, *stop_ = nullptr, *fx_ = nullptr;
};

}  // namespace

TEST_F(DriverStartup, EveryVoiceTrackGetsAVoiceStartedSilentlyOnProgramZero) {
    for (uint32_t i = 0; i < 20; ++i) {
        mem().u8(track(i) + snd::trk::bank, 0).u8(track(i) + snd::trk::program, 0).u8(track(i) + snd::trk::voice_on, 0);
        // The sent values start non-zero, so the zeros expected on tracks 0 to 15 prove a write
        // and the old values on tracks 16 to 19 prove there was none.
        mem().u16(track(i) + snd::trk::volume_sent, 0x7777).u16(track(i) + snd::trk::ramp_sent, 0x8888);
    }
    mem().u8(track(3) + snd::trk::bank, 4).u8(track(3) + snd::trk::program, 9);  // reset to 0 before the lookup
    run(vram::sound_driver_startup);

    // There are 20 tracks but 16 voices. Tracks 16 to 19 are voiceless and get neither an
    // allocation nor a start.
    ASSERT_EQ(alloc_->count(), 16u);
    ASSERT_EQ(start_->count(), 16u);
    for (uint32_t i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(alloc_->calls()[i].a[0], kSynth);
        EXPECT_EQ(alloc_->calls()[i].a[1], voice(i));
        EXPECT_THAT(configs_[i], ElementsAre(10, 0, 0));
        const auto& s = start_->calls()[i];
        // The fourth argument is a float passed in an integer register, so it is compared by its
        // bit pattern. The remaining four arguments are on the stack.
        EXPECT_THAT((std::array<uint32_t, 4>{s.a[0], s.a[1], s.a[2], s.a[3]}),
                    ElementsAre(kSynth, voice(i), kTickWave, std::bit_cast<uint32_t>(1.0f)));
        EXPECT_THAT((std::array<uint32_t, 4>{s.stack[0], s.stack[1], s.stack[2], s.stack[3]}),
                    ElementsAre(0, 64, 0, 0));
        const uint32_t t = track(i);
        EXPECT_EQ(mem().u32(t + snd::trk::wave_table), kTickWave);
        EXPECT_EQ(mem().u8(t + snd::trk::bank), 0);
        EXPECT_EQ(mem().u8(t + snd::trk::program), 0);
        // The track remembers what its voice was started with, a ratio of 1.0 and a volume of 0,
        // so these fields agree with the start call above.
        EXPECT_EQ(mem().u32(t + snd::trk::ratio_sent), std::bit_cast<uint32_t>(1.0f));
        EXPECT_EQ(mem().u16(t + snd::trk::volume_sent), 0);
        EXPECT_EQ(mem().u16(t + snd::trk::ramp_sent), 0);
        EXPECT_EQ(mem().u8(t + snd::trk::voice_on), 1);
    }
    for (uint32_t i = 16; i < 20; ++i) {
        EXPECT_EQ(mem().u8(track(i) + snd::trk::voice_on), 0);
        EXPECT_EQ(mem().u16(track(i) + snd::trk::volume_sent), 0x7777);
    }
    // The loop leaves current_track on the last track it set up.
    EXPECT_EQ(mem().u32(snd::current_track), track(15));
    // 16 allocations, 16 starts and one stop make 33 calls, and the stop comes after the voices
    // exist.
    EXPECT_EQ(order_.size(), 33u);
    EXPECT_EQ(order_.back(), "stop");
    ASSERT_EQ(fx_->count(), 1u);
    EXPECT_THAT((std::array<uint32_t, 3>{fx_->calls()[0].a[0], fx_->calls()[0].a[1], fx_->calls()[0].a[2]}),
                ElementsAre(kSynth, 0, 0));
    EXPECT_EQ(mem().u32(snd::fx_ref), kFxRef);
}

namespace {

class SoundSystemInit : public gametest::SoundTest {
protected:
    void SetUp() override {
        heap_ = &fake(vram::audio_heap_init);
        banks_ = &fake(vram::bank_file_init);
        // Both configuration records are copied while audio_init runs. The byte at 0x1C is read
        // after the words, which is why it stands last in the expected list.
        init_ = &fake(vram::audio_init).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t s = static_cast<uint32_t>(c->r4), am = static_cast<uint32_t>(c->r6);
            for (uint32_t off : {0x00u, 0x04u, 0x08u, 0x10u, 0x14u, 0x18u, 0x20u})
                synth_config_.push_back(vuderu::load_u32(r, s + off));
            synth_config_.push_back(vuderu::load_u8(r, s + 0x1C));
            for (uint32_t off : {0x0u, 0x4u, 0x8u}) am_config_.push_back(vuderu::load_u32(r, am + off));
            // Registration must come after audio_init, so no register call may have happened yet.
            EXPECT_EQ(register_->count(), 0u);
        });
        register_ = &fake(vram::sound_driver_register);
    }
    gametest::Fake *heap_ = nullptr, *banks_ = nullptr, *init_ = nullptr, *register_ = nullptr;
    std::vector<uint32_t> synth_config_, am_config_;
};

}  // namespace

TEST_F(SoundSystemInit, LoadsTheBankFilesBackToBackAndStartsTheAudioThread) {
    const uint32_t starts[6] = {0x1000, 0x2000, 0x2000, 0x3000, 0x5000, 0x6000};
    // File 2 is empty, which tests that a zero length takes no room: files 2 and 3 both land at
    // kBankArea + 0x160.
    const uint32_t lengths[6] = {0x120, 0x40, 0, 0x200, 0x10, 0x88};
    auto& rom = this->rom();
    rom.resize(0x8000);
    // Neighbouring bytes differ by 13, so a copy shifted by a few bytes fails the comparison.
    for (uint32_t i = 0; i < rom.size(); ++i) rom[i] = static_cast<uint8_t>(i * 13 + 1);
    for (uint32_t i = 0; i < 6; ++i) {
        mem().u32(kBankRomStart + 4 * i, starts[i]).u32(kBankRomEnd + 4 * i, starts[i] + lengths[i]);
        mem().u32(kBankSampleTables + 4 * i, 0x00700000 + i);
    }
    // The six lengths add up to 0x3F8, so the last 8 bytes of this fill must survive and show
    // where writing stopped.
    mem().fill(kBankArea, 0x400, 0xCC);
    run(vram::sound_system_init);

    ASSERT_EQ(heap_->count(), 1u);
    EXPECT_THAT((std::array<uint32_t, 3>{heap_->calls()[0].a[0], heap_->calls()[0].a[1], heap_->calls()[0].a[2]}),
                ElementsAre(0x80096A88, 0x80096AB0, 0x35000));
    uint32_t dest = kBankArea;
    for (uint32_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(mem().u32(snd::bank_files + 4 * i), dest);
        for (uint32_t j = 0; j < lengths[i]; ++j) ASSERT_EQ(mem().u8(dest + j), rom[starts[i] + j]) << j;
        const auto& b = banks_->calls().at(i);
        EXPECT_EQ(b.a[0], dest);
        EXPECT_EQ(b.a[1], 0x00700000 + i);
        // Files are packed by their exact length, with no rounding up between them.
        dest += lengths[i];
    }
    EXPECT_EQ(mem().u8(dest), 0xCC);  // nothing past the last file
    EXPECT_THAT(synth_config_, ElementsAre(16, 16, 160, 0, 0x80096A88, 0, 0x800479C0, 6));
    EXPECT_THAT(am_config_, ElementsAre(44100, 1, 4096));
    ASSERT_EQ(init_->count(), 1u);
    EXPECT_EQ(init_->calls()[0].a[1], 12u);
    ASSERT_EQ(register_->count(), 1u);
    EXPECT_EQ(register_->calls()[0].a[0], 0x80096A70u);
}

// Each file's bytes are cleared before they are read.
TEST_F(SoundSystemInit, ABankFileIsClearedBeforeItIsRead) {
    for (uint32_t i = 0; i < 6; ++i) mem().u32(kBankRomStart + 4 * i, 0x100).u32(kBankRomEnd + 4 * i, 0x100);
    // File 2 alone has a length, 0x80, so the fake below can recognise its read by the size.
    mem().u32(kBankRomEnd + 4 * 2, 0x180);
    mem().fill(kBankArea, 0x80, 0xCC);
    std::vector<uint8_t> seen;
    // This fake copies nothing and only takes a snapshot of the destination. The 0xCC fill must
    // already have become zeros by then.
    fake(vram::rom_read).does([&](uint8_t* r, vuderu_context* c) {
        if (c->r6 == 0x80) seen = gametest::RdramImage(r).bytes(static_cast<uint32_t>(c->r5), 0x80);
    });
    run(vram::sound_system_init);
    EXPECT_EQ(seen, std::vector<uint8_t>(0x80, 0));
}

// Bank files that would reach past RAM stop the start-up with a report.
TEST_F(SoundSystemInit, ABankFileRunningPastRamEndsTheProcess) {
    // As an unsigned 32-bit number, 0x0FFF - 0x1000 is 0xFFFFFFFF, a length that cannot fit in
    // RAM.
    mem().u32(kBankRomStart, 0x1000).u32(kBankRomEnd, 0x0FFF);  // end before start
    fake(vram::rom_read);
    // The pattern is a regular expression matched against the dying process's error output, hence
    // the escaped brackets.
    EXPECT_DEATH(run(vram::sound_system_init), "sound_system_init \\(0x800201D0\\): bank file 0");
}

// The group's routines as its listing gives them.
TEST(SoundManagerListing, EveryRoutineIsAtItsAddress) {
    const uint32_t listed[] = {0x8001F8A0, 0x8001FBA8, 0x8001FD14, 0x8001FEBC, 0x8001FEFC, 0x80020078,
                               0x800200B0, 0x800201D0, 0x800203C4, 0x80020460, 0x8002059C};
    std::vector<uint32_t> have;
    for (const auto& row : game::sound_routines())
        if (row.vram >= 0x8001F8A0 && row.vram <= 0x8002059C) have.push_back(row.vram);
    // The comparison covers order and count as well as values, so a routine added in this address
    // range must be added to the list in its place.
    EXPECT_THAT(have, ElementsAreArray(listed));
    EXPECT_EQ(vram::audio_sample_dma, 0x8001FEFCu);
    EXPECT_EQ(vram::sound_driver_tick, 0x80020460u);
}
