#pragma once
// The sequencer's tests: the routines of the voice side (envelopes, pitch,
// volume, pan) and the synthesizer as recording stand-ins at their addresses,
// one trace of every call in order, a handler table layout of the test's own,
// and tracks started the way the sound start code leaves them.
#include <string>
#include <utility>
#include <vector>

#include "game/sound/sequencer.h"
#include "game/sound/track_access.h"
#include "game/vram/sdk_audio.h"
#include "tests/game/sound/sound_fixture.h"

namespace gametest {

class SequencerTest : public SoundTest {
protected:
    static constexpr uint32_t kStream = 0x80300000;

public:
    // Command bytes of the test's handler tables.
    enum : uint8_t {
        kTempo = 0xD0, kTempoSlide, kVolume, kProgram, kPan, kVolumeProgram, kVolumeProgramPan,
        kLoopAStart, kLoopAEnd, kLoopBStart, kLoopBEnd, kSetMark, kJumpMark, kSectionStart,
        kSectionEnd, kControlScale, kGroupRelease, kRandomVariant, kCueStart, kCueFade,
        kCueSlidePitch = 0xE5, kCueSlideVolume, kCueSlidePan, kClearSpeech, kSkip1, kSkip2,
        kSkip3A, kSkip3B, kRest = 0xF2, kTie = 0xF3, kEnd = 0xFF,
    };

protected:

    SequencerTest() {
        using namespace game;
        // Stand-ins whose effect the sequencer relies on do what their routine does
        // to the fields it reads back; the rest only record.
        stub(vram::track_output_pitch, "track_output_pitch", [](uint8_t* r, uint32_t t) {
            vuderu::store_u8(r, t + 6, vuderu::load_u8(r, t + 6) & ~2);
        });
        stub(vram::track_output_volume, "track_output_volume", [](uint8_t* r, uint32_t t) {
            vuderu::store_u8(r, t + 6, vuderu::load_u8(r, t + 6) & ~1);
        });
        stub(vram::envelope_step, "envelope_step", [](uint8_t* r, uint32_t t) {
            vuderu::store_u16(r, t + 0x4C, vuderu::load_u16(r, t + 0x4C) - 1);
        });
        stub(vram::envelope_quick_release, "envelope_quick_release",
             [](uint8_t* r, uint32_t t) { vuderu::store_u8(r, t + 0x0F, 1); });
        stub(vram::volume_slide_step, "volume_slide_step",
             [](uint8_t* r, uint32_t t) { vuderu::store_u8(r, t + 0x47, vuderu::load_u8(r, t + 0x47) - 1); });
        stub(vram::pan_slide_step, "pan_slide_step",
             [](uint8_t* r, uint32_t t) { vuderu::store_u8(r, t + 0x5B, vuderu::load_u8(r, t + 0x5B) - 1); });
        // One operand each.
        for (auto [addr, label] : {std::pair{vram::cmd_volume, "cmd_volume"}, std::pair{vram::cmd_program, "cmd_program"},
                                  std::pair{vram::cmd_pan, "cmd_pan"}})
            stub(addr, label, [](uint8_t* r, uint32_t) { consume(r, 1); });
        // A 0xE4 behind the note is consumed with its three operands.
        stub(vram::track_check_portamento, "track_check_portamento", [](uint8_t* r, uint32_t t) {
            const uint32_t pos = vuderu::load_u32(r, game::sound::read_pos);
            if (!game::sound::in_rdram(pos) || vuderu::load_u8(r, pos) != 0xE4) return;
            vuderu::store_u32(r, game::sound::read_pos, pos + 4);
            vuderu::store_u32(r, t + 8, pos + 4);
        });
        for (auto [addr, label] : std::initializer_list<std::pair<uint32_t, const char*>>{
                 {vram::track_send_pan, "track_send_pan"}, {vram::pitch_jitter_step, "pitch_jitter_step"},
                 {vram::sound_stop_all, "sound_stop_all"}, {vram::sound_stop_music, "sound_stop_music"},
                 {vram::sound_fade_finish, "sound_fade_finish"}, {vram::track_load_drum, "track_load_drum"},
                 {vram::portamento_note_start, "portamento_note_start"},
                 {vram::vibrato_note_reset, "vibrato_note_reset"}, {vram::envelope_start, "envelope_start"},
                 {vram::envelope_release, "envelope_release"}, {vram::portamento_tick, "portamento_tick"},
                 {vram::portamento_refresh, "portamento_refresh"}, {vram::vibrato_tick, "vibrato_tick"},
                 {vram::vibrato_step, "vibrato_step"}})
            stub(addr, label, nullptr);
        for (auto [addr, label] : {std::pair{vram::synth_stop_voice, "synth_stop_voice"},
                                  std::pair{vram::synth_start_voice, "synth_start_voice"},
                                  std::pair{vram::synth_set_volume, "synth_set_volume"}})
            synth(addr, label);
        install_handlers();
    }

    // Replaces one of the sequencer's own routines by a recording stand-in.
    Fake& stand_in(uint32_t vram, const char* name) { return stub(vram, name, nullptr); }

    // Plants the handler tables: the same layout for both kinds of track.
    void install_handlers() {
        using namespace game;
        const std::pair<uint8_t, uint32_t> rows[] = {
            {kTempo, vram::cmd_tempo}, {kTempoSlide, vram::cmd_tempo_slide}, {kVolume, vram::cmd_volume},
            {kProgram, vram::cmd_program}, {kPan, vram::cmd_pan}, {kVolumeProgram, vram::cmd_volume_program},
            {kVolumeProgramPan, vram::cmd_volume_program_pan}, {kLoopAStart, vram::cmd_loop_a_start},
            {kLoopAEnd, vram::cmd_loop_a_end}, {kLoopBStart, vram::cmd_loop_b_start}, {kLoopBEnd, vram::cmd_loop_b_end},
            {kSetMark, vram::cmd_set_mark}, {kJumpMark, vram::cmd_jump_mark}, {kSectionStart, vram::cmd_section_start},
            {kSectionEnd, vram::cmd_section_end}, {kControlScale, vram::cmd_control_scale},
            {kGroupRelease, vram::cmd_group_release}, {kRandomVariant, vram::cmd_random_variant},
            {kCueStart, vram::cmd_cue_start}, {kCueFade, vram::cmd_cue_fade},
            {kCueSlidePitch, vram::cmd_cue_slide_pitch}, {kCueSlideVolume, vram::cmd_cue_slide_volume},
            {kCueSlidePan, vram::cmd_cue_slide_pan}, {kClearSpeech, vram::cmd_clear_speech_flag},
            {kSkip1, vram::cmd_skip1}, {kSkip2, vram::cmd_skip2}, {kSkip3A, vram::cmd_skip3_a},
            {kSkip3B, vram::cmd_skip3_b}, {kRest, vram::cmd_rest}, {kTie, vram::cmd_tie}, {kEnd, vram::track_stop}};
        for (auto [byte, addr] : rows) {
            mem().u32(game::sound::handlers_voice + 4u * byte, addr);
            mem().u32(game::sound::handlers_control + 4u * byte, addr);
        }
    }

    // Track i as the start code leaves it: playing `id` from `stream` at tempo byte
    // `tempo`, its first musical tick reading the first event.
    void start_track(uint32_t i, uint32_t id, uint8_t tempo, const std::vector<uint8_t>& bytes,
                     uint32_t stream = kStream) {
        namespace trk = game::sound::trk;
        mem().u32(track(i) + trk::request, id);
        mem().u32(track(i) + trk::stream, stream);
        mem().u16(track(i) + trk::tempo, static_cast<uint16_t>(tempo << 8));
        mem().u8(track(i) + trk::event_ticks, 1);
        mem().u8(track(i) + trk::gate, 1);
        mem().bytes(stream, bytes);
    }

    // Runs a command handler on track i with its operands at the read position.
    uint32_t run_command(uint32_t i, uint32_t vram, const std::vector<uint8_t>& operands, uint32_t at = kStream) {
        mem().bytes(at, operands);
        mem().u32(game::sound::read_pos, at);
        run_on(i, vram);
        return mem().u32(game::sound::read_pos);
    }

    void tick(uint32_t n = 1) {
        for (uint32_t k = 0; k < n; ++k) {
            run(game::vram::sequencer_tick);
            mem().u16(game::sound::tick_counter, static_cast<uint16_t>(mem().u16(game::sound::tick_counter) + 1));
        }
    }

    std::vector<std::string> take_trace() { return std::exchange(trace_, {}); }
    const std::vector<std::string>& trace() const { return trace_; }

private:
    static void consume(uint8_t* r, uint32_t n) {
        vuderu::store_u32(r, game::sound::read_pos, vuderu::load_u32(r, game::sound::read_pos) + n);
    }

    Fake& stub(uint32_t vram, std::string name, void (*effect)(uint8_t*, uint32_t)) {
        return fake(vram).does([this, name, effect](uint8_t* r, vuderu_context*) {
            trace_.push_back(name);
            if (effect) effect(r, vuderu::load_u32(r, game::sound::current_track));
        });
    }
    // A synthesizer call: name, voice number and, for the volume, volume and ramp.
    void synth(uint32_t vram, std::string name) {
        fake(vram).does([this, name](uint8_t*, vuderu_context* c) {
            const uint32_t a0 = static_cast<uint32_t>(c->r4), a1 = static_cast<uint32_t>(c->r5);
            std::string line = name + " v" + std::to_string((a1 - game::sound::kVoices) / game::sound::kVoiceSize);
            if (a0 != kSynth) line += " bad-synth";
            if (name == "synth_set_volume")
                line += " " + std::to_string(static_cast<int32_t>(c->r6)) + "," + std::to_string(static_cast<uint32_t>(c->r7));
            if (name == "synth_start_voice") line += " wt" + std::to_string(static_cast<uint32_t>(c->r6) & 0xFFFF);
            trace_.push_back(line);
        });
    }

    std::vector<std::string> trace_;
};

}  // namespace gametest
