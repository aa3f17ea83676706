/*
 * Builds a mover in emulated memory and lets a test drive it one frame at a time. The constructor
 * plants the object, its parts, mode row and camera, then installs the fakes; a test adjusts these
 * with place, mode_row and set_flag and calls step. The fakes read their answers from the public
 * knobs at call time and compare them with the frame counter that step advances. Results are read
 * back from the timeline, the saved arguments and the mover's own memory.
 */
#pragma once
// A mover of code file 9 on the field tests' fixture: the movers' and hooks'
// rows at their addresses, a mover object with its placement record, a part
// table of three parts (compact state records), its row of the mode table, the
// camera view part, and recording fakes of the services a mover calls. Every
// call a fake receives goes into one timeline with the frame it came in.
#include <bit>
#include <string>
#include <vector>

#include "game/field/field.h"
#include "game/field_effects/movers.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/shared/listed_objects.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/field.h"
#include "game/vram/field_effects.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "tests/game/field_effects/field_effects_fixture.h"

namespace gametest {

namespace mv = game::field_effects::mover;

class MoverTest : public FieldEffectsTest {
protected:
    static constexpr uint32_t kMover = 0x80600000, kPlacement = 0x80600100, kPartTable = 0x80600200;
    // Each part clears 0x34 bytes and its record 0x50 bytes from +0x80, ending at +0xD0, so
    // neighbours 0x100 apart do not overlap.
    static constexpr uint32_t kParts = 0x80601000;  // part i at +0x100 i, its compact record at +0x80
    static constexpr uint32_t kView = 0x80602000, kCamera = 0x80602100;
    static constexpr uint32_t kMode = 5, kModeRow = game::listed::kTable + game::listed::kRowSize * kMode;
    static constexpr uint32_t kEventWord = 0x801BBD98, kEventCode = 0x801BBD94;

    MoverTest() {
        for (auto rows : {fe::movers_routines(), fe::hooks_routines(), game::field::field_routines()})
            for (const auto& row : rows) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
        // Clearing comes before the fields are set, as it would wipe them otherwise.
        mem().fill(kMover, 0xB4, 0).fill(kPlacement, 0x20, 0);
        mem().u32(kMover + 0x24, part(0)).u32(kMover + 0x38, kPlacement).u8(kMover + mv::kMode, kMode);
        mem().u16(kMover + mv::kKind, 77);
        for (uint32_t i = 0; i < 3; ++i) {
            mem().fill(part(i), 0x34, 0).fill(record(i), 0x50, 0);
            // Parts are found through this table; their +0x10 list links stay zero, so a walk from
            // the mover's first part ends after part 0.
            mem().u32(part(i) + 0x30, record(i)).u32(kPartTable + 4 * i, part(i));
        }
        place(100, 20, -50, 0);
        mode_row(3, 1.0f, 0);
        mem().u32(gs(game::gs::camera_view_part), kView).u32(kView + 0x2C, kCamera);
        // Gives the eye 1, 2, 3 and the look-at point 4, 5, 6, so a swapped component is visible.
        for (uint32_t i = 0; i < 3; ++i) mem().f32(kCamera + 0x30 + 4 * i, 1.0f + i).f32(kCamera + 0x3C + 4 * i, 4.0f + i);
        // Clears 100 bytes, so flags 0 to 799 start off.
        mem().fill(game::event_flags::kFirst, 100, 0);
        record_calls();
    }

    static constexpr uint32_t part(uint32_t i) { return kParts + 0x100 * i; }
    static constexpr uint32_t record(uint32_t i) { return part(i) + 0x80; }

    // The placement (tenths) and the first part there, with its heading.
    void place(int16_t x, int16_t y, int16_t z, int16_t heading) {
        // The cast keeps the sign bits: -50 is stored as 0xFFCE.
        mem().u16(kPlacement + 6, static_cast<uint16_t>(x)).u16(kPlacement + 8, static_cast<uint16_t>(y));
        mem().u16(kPlacement + 0xA, static_cast<uint16_t>(z));
        // All three parts get the same point in whole units, so 100 tenths become 10.0; only part
        // 0 gets the heading.
        for (uint32_t i = 0; i < 3; ++i)
            mem().f32(record(i) + 4, x / 10.0f).f32(record(i) + 8, y / 10.0f).f32(record(i) + 0xC, z / 10.0f);
        mem().u16(record(0) + 0x12, static_cast<uint16_t>(heading));
    }
    void mode_row(uint16_t travel, float speed, uint16_t sound, uint16_t first = 4, uint16_t second = 6) {
        mem().u16(kModeRow + 6, travel).f32(kModeRow + 8, speed).u16(kModeRow + 0xE, first).u16(kModeRow + 0x10, second);
        mem().u16(kModeRow + 0x12, sound);
    }
    void set_flag(uint32_t n, bool on = true) {
        const uint32_t a = game::event_flags::kFirst + (n >> 3);
        // Bits count from the lowest: flag 13 is byte 1, mask 0x20.
        const uint8_t bit = static_cast<uint8_t>(1u << (n & 7));
        mem().u8(a, on ? (mem().u8(a) | bit) : (mem().u8(a) & ~bit));
    }
    V3 at(uint32_t i) { return vec(record(i) + 4); }
    uint8_t phase() { return mem().u8(kMover + mv::kPhase); }

    // One call of the routine at `vram` with the mover and its part table; v0.
    uint32_t step(uint32_t vram) {
        // Counted before the call, so the first step is frame 1.
        ++frame;
        return run(vram, kMover, kPartTable);
    }

    // The services' fakes: each call noted as "<frame> <what>".
    void note(const std::string& s) { timeline.push_back(std::to_string(frame) + " " + s); }
    void record_calls() {
        using game::vram::sound_play;
        fake(game::vram::player_walk_to).does([this](uint8_t*, vuderu_context* c) {
            // Decided before the count drops: with walk_refusals at 2, two calls are refused and
            // the third is taken. The target is saved either way.
            const bool taken = walk_refusals == 0;
            if (!taken) --walk_refusals;
            note(std::string("walk ") + (taken ? "taken" : "refused"));
            walked_to = {c->f12.fl, c->f14.fl};
            c->r2 = taken ? 1 : 0;
        });
        fake(game::listed::player_request_action).does([this](uint8_t* r, vuderu_context* c) {
            std::string s = "action " + std::to_string(c->r4);
            // A null record leaves just the action number in the note.
            if (const uint32_t rec = static_cast<uint32_t>(c->r5); rec != 0) {
                char buf[64];
                std::snprintf(buf, sizeof buf, " %04X %08X %g %u", game::load_u16(r, rec), game::load_u32(r, rec + 4),
                              static_cast<double>(game::load_f32(r, rec + 8)), game::load_u16(r, rec + 0xC));
                s += buf;
            }
            note(s);
            c->r2 = 1;
        });
        fake(game::listed::player_action_get).does([this](uint8_t*, vuderu_context* c) {
            // With action_pending_until at 3, frames 1 and 2 answer 2 and frame 3 answers 0.
            c->r2 = frame < action_pending_until ? 2 : 0;
        });
        fake(game::listed::field_event_code_take).does([this](uint8_t*, vuderu_context* c) {
            c->r2 = frame == event_code_frame ? 4 : (frame == other_code_frame ? 1 : 0);
        });
        fake(game::vram::camera_move_request).does([this](uint8_t* r, vuderu_context* c) {
            std::vector<uint32_t> w{static_cast<uint32_t>(c->r4), static_cast<uint32_t>(c->r5), static_cast<uint32_t>(c->r6),
                                    static_cast<uint32_t>(c->r7)};
            // Stack arguments start at sp + 0x10, above the space kept for a0 to a3, so the fifth
            // argument is word 4 of the saved call.
            for (uint32_t i = 0; i < 13; ++i) w.push_back(game::load_u32(r, static_cast<uint32_t>(c->r29) + 0x10 + 4 * i));
            camera_calls.push_back(w);
            note("camera " + std::to_string(c->r5));
            c->r2 = camera_answer;
        });
        fake(game::vram::camera_return_start).does([this](uint8_t*, vuderu_context*) { note("view"); });
        fake(game::field::vram::sound_at_point_ranged).does([this](uint8_t* r, vuderu_context* c) {
            note("sound at door " + std::to_string(game::load_u32(r, static_cast<uint32_t>(c->r29) + 0x10)));
            // The third float arrives as raw bits in an integer register, hence the cast.
            sound_point = {c->f12.fl, c->f14.fl, std::bit_cast<float>(static_cast<uint32_t>(c->r6))};
        });
        fake(sound_play).does([this](uint8_t*, vuderu_context* c) { note("sound " + std::to_string(c->r4)); });
        fake(game::vram::func_8012FE50_1028620).does([this](uint8_t* r, vuderu_context* c) {
            note("area change " + std::to_string(c->r4) + " " + std::to_string(c->r5) + " " + std::to_string(c->r6) + " " +
                 std::to_string(c->r7) + " " + std::to_string(game::load_u32(r, static_cast<uint32_t>(c->r29) + 0x10)));
        });
        fake(game::vram::kind_entry_pointer).does([](uint8_t*, vuderu_context* c) {
            // Makes a distinct value for each kind and entry below 0x100: kind 77, entry 4 gives
            // 0x80704D04.
            c->r2 = 0x80700000 + 0x100 * static_cast<uint32_t>(c->r4) + static_cast<uint32_t>(c->r5);
        });
    }

    int frame = 0;
    std::vector<std::string> timeline;
    std::vector<std::vector<uint32_t>> camera_calls;  // a0..a3 and 13 stack words
    uint32_t camera_answer = 0;
    // By default walks are accepted at once, no action is pending and no event code comes, since
    // frame never equals -1.
    int walk_refusals = 0, event_code_frame = -1, other_code_frame = -1, action_pending_until = 0;
    std::array<float, 2> walked_to{};
    V3 sound_point{};
};

}  // namespace gametest
