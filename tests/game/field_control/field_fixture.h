#pragma once
// Code file 9 mapped over the main segment with a collision area (collision
// objects are added with `add_object`): its rows at their addresses, the
// angle tables, a player (object with its box bytes, mask and ready byte, a root
// part with a state record) and a synthetic probe direction table with k1 and k2.
#include <array>
#include <bit>
#include <functional>
#include <vector>

#include "game/field_control/field_control.h"
#include "game/vram/field_control.h"
#include "runtime/overlays.h"
#include "tests/game/camera_fixture.h"
#include "tests/game/collision_fixture.h"

namespace gametest {

namespace fc = game::field_control;

using FieldPoint = std::array<float, 3>;

// A segment a query was asked for, and what a scripted query leaves in the
// query result: hit type, normal, push D, contact point, resolved point R and
// the object hit. A miss leaves them all 0, as the collision core does.
struct FieldSegment {
    FieldPoint from, to;
};
struct FieldHit {
    bool hit = false;
    uint8_t type = 0;
    FieldPoint normal{}, delta{}, contact{}, resolved{};
    uint32_t object = 0;
};

class FieldTest : public CollisionTest {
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

    // The segment query at `vram` (start f12, f14, a2; end a3, +0x10, +0x14)
    // answered by `answer`; every segment asked for is kept in `segments`.
    void script_segments(uint32_t vram, std::function<FieldHit(const FieldSegment&)> answer) {
        segments.clear();
        fake(vram).does([this, answer = std::move(answer)](uint8_t* rdram, vuderu_context* c) {
            const auto fl = [](uint64_t r) { return std::bit_cast<float>(static_cast<uint32_t>(r)); };
            const uint32_t sp = static_cast<uint32_t>(c->r29);
            const FieldSegment s{{c->f12.fl, c->f14.fl, fl(c->r6)},
                                 {fl(c->r7), std::bit_cast<float>(game::load_u32(rdram, sp + 0x10)),
                                  std::bit_cast<float>(game::load_u32(rdram, sp + 0x14))}};
            segments.push_back(s);
            const FieldHit h = answer(s);
            mem().u8(kQueryType, h.hit ? h.type : 0).u32(kQueryObject, h.hit ? h.object : 0);
            for (uint32_t i = 0; i < 3; ++i)
                mem().f32(kQueryNormal + 4 * i, h.hit ? h.normal[i] : 0.0f).f32(kQueryDelta + 4 * i, h.hit ? h.delta[i] : 0.0f)
                    .f32(kQueryContact + 4 * i, h.hit ? h.contact[i] : 0.0f).f32(kQueryResolved + 4 * i, h.hit ? h.resolved[i] : 0.0f);
            c->r2 = h.hit ? 1 : 0;
        });
    }
    std::vector<FieldSegment> segments;
    static constexpr uint32_t kQueryType = 0x801BBF4A, kQueryNormal = 0x801BBF4C, kQueryDelta = 0x801BBF58;
    static constexpr uint32_t kQueryContact = 0x801BBF64, kQueryResolved = 0x801BBF70, kQueryObject = 0x801BBF7C;
};

}  // namespace gametest
