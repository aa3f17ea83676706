#pragma once
// Code file 11 mapped over the main segment: its rows at their addresses, the
// object pools, two combatants (root part state records and actor slot
// records) in the game state's combatant words, both side records cleared, the
// stats blocks and a kind profile planted, and the clock driven by the test.
// Code file 57's and 12's routines are faked at their addresses by the tests
// that reach them; each fake logs its calls.
#include <bit>
#include <vector>

#include "game/code_files.h"
#include "game/encounter/encounter.h"
#include "game/encounter/encounter_callees.h"
#include "game/encounter/encounter_records.h"
#include "game/vram/encounter.h"
#include "runtime/overlays.h"
#include "tests/game/game_clock.h"
#include "tests/game/main_fixture.h"

namespace gametest {

namespace enc = game::encounter;

class EncounterTest : public WithGameClock<MainTest> {
protected:
    static constexpr uint32_t kPlayerSide = enc::kPlayerSide, kOpponentSide = enc::kOpponentSide;
    static constexpr uint32_t kPlayerRoot = 0x80310000, kPlayerState = 0x80310100, kPlayerSlot = 0x80310200;
    static constexpr uint32_t kOtherRoot = 0x80311000, kOtherState = 0x80311100, kOtherSlot = 0x80311200;
    static constexpr uint32_t kAnimationLists = 0x8023C8D0, kListArea = 0x80322000;
    static constexpr uint32_t kProfileRow = enc::kProfiles + 2 * enc::kProfileSize;  // the third row

    EncounterTest() {
        init_objects(80, 40, 8, 20, 20);
        for (auto part : game::code_file_rows(enc::kFile))
            for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
        make_combatants();
        mem().fill(kPlayerSide, enc::kSideRecordSize, 0).fill(kOpponentSide, enc::kSideRecordSize, 0);
        // The ten animation lists of 38 entries (empty: tests fill the ones they use).
        for (uint32_t i = 0; i < 10; ++i) mem().u32(kAnimationLists + 4 * i, kListArea + 0x100 * i);
        install_game_clock();
    }

    // The two combatants in the pools (made again by a test that resets the pools).
    void make_combatants() {
        player_ = run(game::vram::object_create, object_template(0, 0x70000000, 0x100));
        other_ = run(game::vram::object_create, object_template(1, 0x70000001, 0x100));
        mem().u32(enc::kPlayerCombatant, player_).u32(enc::kOpponentCombatant, other_);
        mem().u32(player_ + 0x24, kPlayerRoot).u32(kPlayerRoot + 0x2C, kPlayerState).u32(player_ + 0x5C, kPlayerSlot);
        mem().u32(other_ + 0x24, kOtherRoot).u32(kOtherRoot + 0x2C, kOtherState).u32(other_ + 0x5C, kOtherSlot);
        mem().u32(enc::kPlayerSlot, kPlayerSlot).u32(enc::kOpponentSlot, kOtherSlot);
        mem().u32(kPlayerSlot, player_).u32(kOtherSlot, other_).u32(gs(game::gs::player_root_part), kPlayerRoot);
    }

    uint32_t player() const { return player_; }
    uint32_t other() const { return other_; }
    // Ticks of the 46.875 MHz counter in `us` microseconds.
    static uint64_t ticks_for_us(uint64_t us) { return us * 3000 / 64; }

    uint8_t phase() { return mem().u8(enc::kPhase); }
    uint32_t state_of(uint32_t object) { return mem().u32(object + game::kernel::obj::state); }
    void place(uint32_t state_record, float x, float z) { mem().f32(state_record + 4, x).f32(state_record + 12, z); }
    float f32(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
    // A double of the file's data, big-endian.
    void plant_f64(uint32_t a, double v) {
        const uint64_t bits = std::bit_cast<uint64_t>(v);
        mem().u32(a, static_cast<uint32_t>(bits >> 32)).u32(a + 4, static_cast<uint32_t>(bits));
    }

    // A kind profile row: kind id, strength and cap, handedness, 29 move bytes.
    void plant_profile(uint32_t row, uint16_t kind, int16_t strength, int16_t cap, const std::vector<uint8_t>& moves) {
        mem().fill(row, enc::kProfileSize, 0);
        mem().u16(row + 0x4E, kind).u16(row + 0x1E, static_cast<uint16_t>(strength)).u16(row + 0x1C,
                                                                                       static_cast<uint16_t>(cap));
        mem().bytes(row + 0x66, moves);
    }

private:
    uint32_t player_ = 0, other_ = 0;
};

}  // namespace gametest
