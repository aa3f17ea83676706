#pragma once
// Placed objects planted by hand: the effect fixture's object, part and compact
// record with a spawn record at object +0x38, the player's root part with its
// full state record, and a recorder of `spawn_param_object`'s 18 arguments.
#include <bit>
#include <vector>

#include "game/records/game_state.h"
#include "tests/game/state/effect_fixture.h"

namespace gametest {

// One particle asked of `spawn_param_object`: its 18 arguments.
struct Particle {
    float x, y, z, vx, vy, vz, gravity;
    uint8_t c1[3], c2[3], alpha;
    int32_t step;
    float scale;
    uint32_t type, flags;
};

class PlacedTest : public EffectTest {
protected:
    static constexpr uint32_t kSpawn = 0x80701000;
    static constexpr uint32_t kPlayerPart = 0x80702000, kPlayerRec = 0x80702100;

    std::vector<Particle> particles;
    uint32_t particle_answer = 1;

    void SetUp() override {
        EffectTest::SetUp();
        mem().fill(kSpawn, 0x20, 0).u32(kObject + 0x38, kSpawn);
        mem().fill(kPlayerPart, 0x40, 0).fill(kPlayerRec, 0xB8, 0).u32(kPlayerPart + 0x2C, kPlayerRec);
        mem().u32(game::gs::at(game::gs::player_root_part), kPlayerPart);
        run(game::vram::clear_event_flags);
        fake(game::vram::spawn_param_object).does([this](uint8_t* rdram, vuderu_context* c) {
            const uint32_t sp = static_cast<uint32_t>(c->r29);
            auto word = [&](unsigned n) { return vuderu::load_u32(rdram, sp + 0x10 + 4 * (n - 5)); };
            auto fl = [&](unsigned n) { return std::bit_cast<float>(word(n)); };
            Particle p{c->f12.fl, c->f14.fl, std::bit_cast<float>(static_cast<uint32_t>(c->r6)),
                       std::bit_cast<float>(static_cast<uint32_t>(c->r7)), fl(5), fl(6), fl(7),
                       {static_cast<uint8_t>(word(8)), static_cast<uint8_t>(word(9)), static_cast<uint8_t>(word(10))},
                       {static_cast<uint8_t>(word(11)), static_cast<uint8_t>(word(12)), static_cast<uint8_t>(word(13))},
                       static_cast<uint8_t>(word(14)), static_cast<int32_t>(word(15)), fl(16), word(17), word(18)};
            particles.push_back(p);
            c->r2 = particle_answer;
        });
    }
    void flag(uint16_t n, bool set) { run(set ? game::vram::event_flag_set : game::vram::event_flag_clear, n); }
    std::vector<uint32_t> states() const {
        std::vector<uint32_t> out;
        for (const auto& c : set_state->calls()) out.push_back(c.a[1]);
        return out;
    }
};

}  // namespace gametest
