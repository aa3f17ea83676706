#pragma once
// The sound driver's tests: the track records, the current track, and the
// synthesizer calls recorded by fakes at their game addresses.
#include "game/records/kernel_records.h"
#include "game/sdk/sdk_replaced.h"
#include "game/sdk_audio/audio_records.h"
#include "game/sound/sound_data.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk.h"
#include "game/vram/sdk_audio.h"
#include "game/vram/sound.h"
#include "tests/game/game_fixture.h"

namespace gametest {

class SoundTest : public GameTest {
protected:
    static constexpr uint32_t kSynth = 0x80091FD0;  // what the synthesizer word points at

    SoundTest() { mem().u32(game::sound::synth_word, kSynth); }

    static uint32_t track(uint32_t i) { return game::sound::track_addr(i); }
    static uint32_t voice(uint32_t i) { return game::sound::voice_addr(i); }
    // Makes track i the current track, as the sequencer does before a per-track routine.
    void select_track(uint32_t i) {
        mem().u32(game::sound::current_track, track(i));
        mem().u8(game::sound::current_track_index, static_cast<uint8_t>(i));
    }
    // Runs a per-track routine on track i.
    void run_on(uint32_t i, uint32_t vram) {
        select_track(i);
        run(vram);
    }
};

}  // namespace gametest
