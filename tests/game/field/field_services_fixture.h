#pragma once
// The field service library over the player's fixture (code file 10's rows at
// their addresses, the angle tables, the camera view part): the camera's eye
// and look-at set per test, the file-10 constants of the distance laws, and the
// sound driver's two queues read back (requests, and voice values).
#include <bit>
#include <vector>

#include "game/support/routine.h"
#include "game/field/field.h"
#include "game/field/field_sounds.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/dlist.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/sound/sound_data.h"
#include "tests/game/field_player/player_fixture.h"

namespace gametest {

namespace fv = game::field::vram;

class FieldServicesTest : public PlayerTest {
protected:
    static constexpr uint32_t kRangedScale = 0x80218F68, kUnpannedScale = 0x80218F70, kFadeScale = 0x80218F78;

    FieldServicesTest() { clear_sound_queues(); }

    void put_double(uint32_t at, double v) { put_f64(mem(), at, v); }
    void clear_sound_queues() { mem().u8(game::sound::request_count, 0).u8(game::sound::value_request_count, 0); }
    // The request words queued since the last clear.
    std::vector<uint32_t> requests() {
        std::vector<uint32_t> out;
        for (uint32_t i = 0; i < mem().u8(game::sound::request_count); ++i) out.push_back(mem().u32(game::sound::request_queue + 4 * i));
        return out;
    }
    // The voice values queued since the last clear: {id, channel, value}.
    struct Voice {
        uint16_t id;
        uint8_t channel;
        int16_t value;
        bool operator==(const Voice&) const = default;
    };
    std::vector<Voice> voices() {
        std::vector<Voice> out;
        for (uint32_t i = 0; i < mem().u8(game::sound::value_request_count); ++i) {
            const uint32_t rec = game::sound::value_requests + 6 * i;
            out.push_back({mem().u16(rec), mem().u8(rec + 4), static_cast<int16_t>(mem().u16(rec + 2))});
        }
        return out;
    }
    // A routine with a point in f12, f14, a2, its fourth word in a3 and its
    // further words at sp + 0x10.
    uint32_t run_at_point(uint32_t vram, float x, float y, float z, uint32_t a3, uint32_t s5 = 0, uint32_t s6 = 0,
                          uint32_t s7 = 0, uint32_t s8 = 0) {
        ctx().f12.fl = x;
        ctx().f14.fl = y;
        return run_args(vram, {0, 0, std::bit_cast<uint32_t>(z), a3, s5, s6, s7, s8});
    }
    static constexpr auto* fb = &game::f32_bits;
};

}  // namespace gametest
