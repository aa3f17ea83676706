#pragma once
// Sound starts and stops under test: the synthesizer calls they make recorded by
// fakes, the effect, jingle and sound tables planted at their addresses, and
// tracks set up as playing a given sound.
#include "game/sound/sound_start.h"
#include "game/vram/sdk_audio.h"
#include "tests/game/sound/sound_fixture.h"

#include <tuple>
#include <vector>

namespace gametest {

class StartTest : public SoundTest {
protected:
    static constexpr uint32_t kPages = 0x80300000;    // effect pages 1-6, 0x800 bytes apart
    static constexpr uint32_t kStreams = 0x80310000;  // stream data and stream lists
    static constexpr uint32_t kStart = game::sound::start_record;

    StartTest()
        : fx_mix_(fake(game::vram::synth_set_fx_mix)), set_volume_(fake(game::vram::synth_set_volume)) {
        for (uint32_t p = 1; p <= 6; ++p) mem().u32(game::sound::effect_pages + 4 * p, kPages + 0x800 * (p - 1));
    }

    // The table entry of an effect id (256-1587).
    static uint32_t effect_entry(uint32_t id) { return kPages + 0x800 * ((id >> 8) - 1) + 8 * (id & 0xFF); }
    // Plants an effect: priority 0-31, track count 1-8 (ids below 768), bank, first track
    // (0 = the driver chooses) and the word at +4 (stream, or stream list below 768).
    void plant_effect(uint32_t id, uint8_t priority, uint8_t tracks, uint8_t bank, uint8_t first, uint32_t word) {
        const uint32_t e = effect_entry(id);
        mem().u8(e, static_cast<uint8_t>(priority | (tracks - 1) << 5));
        mem().u8(e + 1, static_cast<uint8_t>(bank | first << 4));
        mem().u32(e + 4, word);
    }
    void plant_jingle(uint32_t id, uint8_t priority, uint8_t selector, uint32_t stream) {
        const uint32_t e = game::sound::jingle_table + 8 * (id - 1588);
        mem().u8(e, priority).u8(e + 1, static_cast<uint8_t>(selector << 4)).u32(e + 4, stream);
    }
    // A sound table row: track count, bank, group, first track.
    void plant_row(uint32_t id, uint8_t count, uint8_t bank, uint8_t group, uint8_t first) {
        const uint32_t r = game::sound::sound_table + 4 * id;
        mem().u8(r, count).u8(r + 1, bank).u8(r + 2, group).u8(r + 3, first);
    }
    // Track t plays `word` at `priority` (group and voice state as given).
    void busy(uint32_t t, uint32_t word, uint8_t priority, uint8_t group = 0, bool voice_on = false) {
        namespace trk = game::sound::trk;
        mem().u32(track(t) + trk::request, word).u8(track(t) + trk::priority, priority);
        mem().u8(track(t) + trk::group, group).u8(track(t) + trk::voice_on, voice_on ? 1 : 0);
    }
    // Tracks playing before a start: track, word, priority.
    using BusyTracks = std::vector<std::tuple<uint32_t, uint32_t, uint8_t>>;
    // Every track free but `tracks`, and the start record's first track marked
    // 0xEE, to see whether a start touched it.
    void occupy(const BusyTracks& tracks) {
        for (uint32_t t = 0; t < game::sound::kTrackCount; ++t) busy(t, 0, 0);
        for (auto [t, w, p] : tracks) busy(t, w, p);
        mem().u8(kStart + game::sound::start::first, 0xEE);
    }
    // A dropped start: the start record's first track untouched and every busy
    // track keeping its word.
    void expect_dropped(const BusyTracks& tracks, const char* name) {
        EXPECT_EQ(mem().u8(kStart + game::sound::start::first), 0xEE) << name;
        for (auto [t, w, p] : tracks) EXPECT_EQ(word(t), w) << name;
    }
    uint32_t word(uint32_t t) { return mem().u32(track(t) + game::sound::trk::request); }
    uint8_t priority(uint32_t t) { return mem().u8(track(t) + game::sound::trk::priority); }
    // Runs a routine that reads the current request word.
    uint32_t request(uint32_t vram, uint32_t word_, uint32_t a0 = 0) {
        mem().u32(game::sound::current_request, word_);
        return run(vram, a0);
    }

    Fake& fx_mix_;
    Fake& set_volume_;
};

}  // namespace gametest
