#pragma once
// Code file 9 mapped over the main segment: its rows at their addresses, the
// angle tables, a player (object with its box bytes, mask and ready byte, a root
// part with a state record) and a synthetic probe direction table with k1 and k2.
#include <bit>

#include "game/field_control/field_control.h"
#include "game/field_control/field_control_vram.h"
#include "runtime/overlays.h"
#include "tests/game/camera_fixture.h"
#include "tests/game/main_fixture.h"

namespace gametest {

namespace fc = game::field_control;

class FieldTest : public MainTest {
protected:
    static constexpr uint32_t kPlayer = 0x80303000, kRoot = 0x80304000, kState = 0x80304100;
    static constexpr double kK1 = 1.5, kK2 = 0.75;

    FieldTest() {
        for (const auto& row : fc::field_control_routines())
            vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
        plant_camera_angle_data(mem());
        mem().u32(gs(game::gs::player_object), kPlayer).u32(gs(game::gs::player_root_part), kRoot);
        mem().u32(kPlayer + 0x24, kRoot).u32(kRoot + 0x2C, kState);
        mem().u8(kPlayer + 0x4C, 8).u8(kPlayer + 0x4D, 64).u8(kPlayer + 0x4E, 12).u8(kPlayer + 0x4F, 0xFC);  // W H D, B -4
        mem().u32(kPlayer + 0x54, 0xFFFF).u8(kPlayer + 0x63, 1);
        place_player(10.0f, 2.0f, -5.0f, 0);
        // Direction bit 1 << n uses probe 15 - n: the index comes from the table.
        for (uint32_t n = 0; n < 16; ++n) mem().u16(fc::kProbeDirections + 4 * n, 1u << n).u16(fc::kProbeDirections + 4 * n + 2, 15 - n);
        mem().u32(fc::kProbeDirections + 64, 0);
        put_f64(mem(), fc::kProbeDepthFactor, kK1);
        put_f64(mem(), fc::kProbeCornerFactor, kK2);
    }
    void place_player(float x, float y, float z, int16_t heading) {
        mem().f32(kState + 4, x).f32(kState + 8, y).f32(kState + 12, z).u16(kState + 0x12, static_cast<uint16_t>(heading));
    }
    float f32(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
};

}  // namespace gametest
