#pragma once
// Tests of a track's voice routines: recording fakes for the synthesizer calls,
// a faithful stand-in for the driver's pan output, synthetic game tables, and
// operand bytes planted at the stream read position.
#include <string>
#include <vector>

#include "game/sound/voice_common.h"
#include "game/vram/sdk_audio.h"
#include "game/vram/sound.h"
#include "tests/game/sound/sound_fixture.h"

namespace gametest {

class VoiceTest : public SoundTest {
protected:
    static constexpr uint32_t kTrack = 3;              // the track the tests work on
    static constexpr uint32_t kStream = 0x80300000;     // operand bytes of a command

    // One synth_set_fx_param call: the parameter number and the value it was handed.
    struct FxParam {
        uint32_t effect, param, value;
    };

    VoiceTest()
        : pitch_(fake(game::vram::synth_set_pitch)),
          volume_(fake(game::vram::synth_set_volume)),
          pan_(fake(game::vram::synth_set_pan)),
          fx_mix_(fake(game::vram::synth_set_fx_mix)),
          send_pan_(fake(game::vram::track_send_pan)) {
        // The driver's pan output: for tracks 0-15 it marks the volume and sends
        // 64 in mono, else control 2 + pan byte + control slide 2 / 256, clamped.
        send_pan_.does([](uint8_t* rdram, vuderu_context* ctx) {
            const uint32_t i = static_cast<uint32_t>(ctx->r4);
            if (i >= 16) return;
            const uint32_t t = vuderu::load_u32(rdram, game::sound::current_track);
            vuderu::store_u8(rdram, t + 6, vuderu::load_u8(rdram, t + 6) | 1);
            int32_t pan = 64;
            if (vuderu::load_u8(rdram, game::sound::mono) == 0) {
                pan = vuderu::load_s16(rdram, t + 0xAC) + ((vuderu::load_u16(rdram, t + 0x58) >> 8) & 0x7F) +
                      vuderu::load_s16(rdram, t + 0xCA) / 256;
                pan = pan < 0 ? 0 : pan > 127 ? 127 : pan;
            }
            game::call(rdram, ctx, game::vram::synth_set_pan, vuderu::load_u32(rdram, game::sound::synth_word),
                       game::sound::voice_addr(i), static_cast<uint32_t>(pan));
        });
        fake(game::vram::synth_set_fx_param).does([this](uint8_t* rdram, vuderu_context* ctx) {
            fx_params_.push_back({static_cast<uint32_t>(ctx->r5), static_cast<uint32_t>(ctx->r6),
                                  vuderu::load_u32(rdram, static_cast<uint32_t>(ctx->r7))});
            EXPECT_EQ(static_cast<uint32_t>(ctx->r4), kSynth);
        });
        select_track(kTrack);
    }

    static uint32_t t() { return track(kTrack); }
    static uint32_t v() { return voice(kTrack); }

    // Operand bytes at the read position.
    void operands(const std::vector<uint8_t>& bytes) {
        mem().bytes(kStream, bytes);
        mem().u32(game::sound::read_pos, kStream);
    }
    uint32_t read_pos() { return mem().u32(game::sound::read_pos); }

    // The time table T[i] = 1000 + 3i, i = 0..127 (stored downwards).
    static uint16_t time_value(int32_t i) { return static_cast<uint16_t>(1000 + 3 * i); }
    void plant_time_table() {
        for (int32_t i = 0; i < 128; ++i) mem().u16(game::voice::time_entry_addr(i), time_value(i));
    }
    // The ratio table F[k] = k: a ratio then reads as the pitch sum / 256.
    void plant_ratio_table() {
        for (uint32_t k = 0; k < 74; ++k) mem().f32(game::voice::kRatioTable + 4 * k, static_cast<float>(k));
    }

    int16_t s16(uint32_t a) { return static_cast<int16_t>(mem().u16(a)); }
    int32_t s32(uint32_t a) { return static_cast<int32_t>(mem().u32(a)); }
    float f32(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
    uint8_t flags() { return mem().u8(t() + game::sound::trk::flags); }

    Fake& pitch_;      // synth_set_pitch
    Fake& volume_;     // synth_set_volume
    Fake& pan_;        // synth_set_pan
    Fake& fx_mix_;     // synth_set_fx_mix
    Fake& send_pan_;   // track_send_pan
    std::vector<FxParam> fx_params_;
};

}  // namespace gametest
